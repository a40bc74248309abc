"""Texts fed from files, long crawls and a crawl's pause, as a receiver of Castora's output sees them."""

import os
import random
import re
import threading
import time
import unittest

from castora import TIMELY_PIXEL_FORMAT, CastoraTest
from harness import SANITIZED, built_sanitizers, wait_until
from render_client import DONE, RenderClient, find_server

LAYER = "#Layer_001"
# The crawl's band of the PAL picture, which an opaque box keeps free of the clip under it.
BAND_TOP, BAND_HEIGHT = 460, 100
WIDTH = 720
MEASURED_SECONDS = 10
MOST_MEMORY = 100 << 20
# A page lays out and draws what shows of its fed text when it loads. Where it drew the whole text, that took about
# 5 s a megabyte here and twenty times as long in a sanitizer's build, past the render client's wait: there the texts
# are a sixty-fourth as long, which the whole text's drawing still takes seconds for.
TEXT_SCALE = 64 if SANITIZED else 1
# From sending a page with a fed text of 4 MB until a render command behind it is answered. Drawing the whole text
# took 22 s.
MOST_SHOW_S = 3
# A sanitizer's build delivers about half the frames due with any page on air, a short crawl as a fed text, and moves
# the long crawl in fewer of them: there the output and the crawl need only keep going, well above a stall. The real
# build's bounds are the ones that count.
LEAST_SHARE, LEAST_MOVED = (0.1, 0.1) if SANITIZED else (0.95, 0.9)


def words(size, seed):
    """About `size` bytes of lines of words."""
    rng = random.Random(seed)
    pool = ["news", "from", "the", "station", "weather", "market", "sport", "late", "update", "traffic"]
    lines, length = [], 0
    while length < size:
        line = " ".join(rng.choice(pool) for _ in range(10))
        lines.append(line)
        length += len(line) + 2
    return "\r\n".join(lines)


def write_atomically(path, text):
    temporary = path.with_suffix(".tmp")
    temporary.write_text(text)
    os.replace(temporary, path)


def fed_text_page(path, file, interval):
    path.write_text(f'<Layout><Obj_Text X="40" Y="40" FSize="20" ExtType="1" ExtFile="{file}" '
                    f'ExtUpdTime="{interval}"><Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text></Layout>')
    return path


def boxed_text_page(path, file=None):
    """An opaque box in the crawl's band, with a text fed from the file over it, when given, whose lines run on past
    the picture."""
    text = (f'<Obj_Text X="40" Y="{BAND_TOP + 8}" FSize="20" ExtType="1" ExtFile="{file}"><Line Width="0" />'
            '<Face Color="FFFFFFFF" /></Obj_Text>') if file else ""
    path.write_text(f'<Layout><Obj_Rect X="0" Y="{BAND_TOP}" W="{WIDTH}" H="{BAND_HEIGHT}"><Line Width="0" />'
                    f'<Face Color="FF000000" /></Obj_Rect>{text}</Layout>')
    return path


def crawl_page(path, speed, text="", file=None):
    source = f' ExtType="1" ExtFile="{file}"' if file else ""
    path.write_text(f'<Layout><Obj_Rect X="0" Y="{BAND_TOP}" W="{WIDTH}" H="{BAND_HEIGHT}"><Line Width="0" />'
                    f'<Face Color="FF000000" /></Obj_Rect><Obj_Crawl X="0" Y="{BAND_TOP + 10}" W="{WIDTH}" H="80" '
                    f'FSize="60" CrRoSpeed="{speed}" CrRoOff="1"{source}>{text}<Line Width="0" />'
                    f'<Face Color="FFFFFFFF" /></Obj_Crawl></Layout>')
    return path


def resident_bytes(process, profile):
    """The memory that the program itself holds: its resident set, or under the thread sanitizer that part of it which
    its heap, its own mappings and its files take, without the sanitizer's shadow and records (from the profile that
    the sanitizer writes ten times a second, in MiB). None under another sanitizer."""
    if built_sanitizers() == "thread":
        with open(f"{profile}.{process.pid}") as written:
            last = [line for line in written.read().splitlines() if "nthr=" in line][-1]
        kinds = dict(re.findall(r"(\w+):(\d+)", last))
        return sum(int(kinds[kind]) for kind in ("heap", "mmap", "file")) << 20
    if SANITIZED:
        return None
    with open(f"/proc/{process.pid}/status") as status:
        return next(int(line.split()[1]) << 10 for line in status if line.startswith("VmRSS:"))


class Band:
    """The crawl's band of every frame, in grey, from a receiver of its own."""

    def __init__(self, desktop):
        url = (desktop.runtime / "video" / "NDI0").read_text().strip()
        self._path = desktop.folder / f"band-{id(self)}.gray"
        self.process = desktop.spawn(
            "ffmpeg", "-v", "fatal", "-probesize", 32, "-i", url, "-map", "0:v",
            "-vf", f"crop={WIDTH}:{BAND_HEIGHT}:0:{BAND_TOP},format=gray", "-fps_mode", "passthrough",
            "-threads", 1, "-flush_packets", 1, "-f", "rawvideo", self._path)
        wait_until(lambda: self.count(), "the first band")

    def count(self):
        return self._path.stat().st_size // (WIDTH * BAND_HEIGHT) if self._path.exists() else 0

    def frames(self, first=0):
        size = WIDTH * BAND_HEIGHT
        with open(self._path, "rb") as file:
            file.seek(first * size)
            data = file.read()
        return [data[n * size:(n + 1) * size] for n in range(len(data) // size)]

    def stop(self):
        self.process.kill()
        self.process.wait()


def longest_hold(frames):
    """The longest row of frames that show the same band with text in it."""
    longest = held = 0
    for before, frame in zip([None] + frames, frames):
        held = held + 1 if frame == before and max(frame) > 128 else 1
        longest = max(longest, held)
    return longest


class FedTextTest(CastoraTest):
    def setUp(self):
        super().setUp()
        self.profile = self.path("memory")
        env = dict(self.desktop.env)
        env["TSAN_OPTIONS"] += f":profile_memory={self.profile}"
        self.castora = self.start([self.clip(0, 750, pixel_format=TIMELY_PIXEL_FORMAT, Loop=-1)], env=env)
        self.output = self.castora.receive()
        self.castora.control.command("PLAY")
        self.output.wait_for(lambda frame: frame.number is not None, "the clip")
        wait_until(lambda: find_server(self.desktop.runtime), "the layers")
        self.client = self.enterContext(RenderClient(self.desktop.runtime))

    def show(self, page):
        self.assertEqual(self.client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"/><PlayEffect Wnd="{LAYER}"/>'),
                         DONE)

    def share_of_frames(self, during, seconds=MEASURED_SECONDS):
        """The share of the frames due that reach the receiver while `during` runs and for `seconds` after."""
        start, before = time.monotonic(), self.output.count()
        during()
        time.sleep(seconds)
        return (self.output.count() - before) / ((time.monotonic() - start) * 25)

    def test_a_fed_text_costs_no_frames_however_large_and_however_often_rewritten(self):
        cases = (("1 MB", 1 << 20, 1000, False), ("4 MB", 4 << 20, 1000, False),
                 ("100 KB rewritten ten times a second", 100 << 10, 100, True))
        for number, (name, size, interval, rewritten) in enumerate(cases):
            size //= TEXT_SCALE
            with self.subTest(name, size=size):
                file = self.path(f"fed{number}.txt")
                write_atomically(file, words(size, 0))
                stop = threading.Event()

                def rewrite():
                    count = 0
                    while not stop.wait(0.1):
                        count += 1
                        write_atomically(file, words(size, count))

                writer = threading.Thread(target=rewrite)

                loaded = []

                def show():
                    sent = time.monotonic()
                    self.show(fed_text_page(self.path(f"fed{number}.kmy"), file, interval))
                    loaded.append(time.monotonic() - sent)
                    if rewritten:
                        writer.start()
                    else:
                        write_atomically(file, words(size, 1))

                share = self.share_of_frames(show)
                stop.set()
                if rewritten:
                    writer.join()
                print(f"\nfed text of {size:,} bytes ({name}{'' if TEXT_SCALE == 1 else f' / {TEXT_SCALE}'}): page loaded "
                      f"in {loaded[0]:.2f} s, {share:.3f} of the frames due")
                self.assertGreaterEqual(share, LEAST_SHARE)

    def test_a_page_with_a_fed_text_of_4_mb_shows_at_once_and_as_its_first_lines_do(self):
        band = Band(self.desktop)
        lines = words((4 << 20) // TEXT_SCALE, 0)
        long, start = self.path("long.txt"), self.path("start.txt")
        write_atomically(long, lines)
        write_atomically(start, "\r\n".join(lines.split("\r\n")[:200]))

        def steady_band():
            """The band, once two frames in a row show the same text in it."""
            return wait_until(lambda: (last := band.frames()[-2:]) and len(last) == 2 and last[0] == last[1] and
                              max(last[1]) > 128 and last[1], "a steady text in the band")

        self.show(boxed_text_page(self.path("start.kmy"), start))
        expected = steady_band()
        self.show(boxed_text_page(self.path("box.kmy")))
        wait_until(lambda: max(band.frames()[-1]) <= 128, "the box alone")
        sent = time.monotonic()
        self.show(boxed_text_page(self.path("long.kmy"), long))
        shown = time.monotonic() - sent
        self.assertEqual(self.client.send_xml("<GetScene/>"), 8)
        answered = time.monotonic() - sent
        shows = steady_band()
        band.stop()
        print(f"\nfed text of {len(lines):,} bytes{'' if TEXT_SCALE == 1 else f' (4 MB / {TEXT_SCALE})'}: page shown "
              f"in {shown:.2f} s, the render command behind it answered after {answered:.2f} s")
        self.assertLess(answered, MOST_SHOW_S)
        self.assertEqual(shows, expected)

    def test_a_crawl_of_a_million_characters_holds_little_memory_and_keeps_scrolling_and_answering(self):
        band = Band(self.desktop)
        self.show(crawl_page(self.path("empty.kmy"), 8, "News"))
        time.sleep(5)
        empty = resident_bytes(self.castora.process, self.profile)
        file = self.path("long.txt")
        write_atomically(file, words(1_000_000, 0).replace("\r\n", " "))
        longest_answer = 0
        most = empty

        def show():
            nonlocal longest_answer, most
            self.show(crawl_page(self.path("long.kmy"), 8, file=file))
            for _ in range(MEASURED_SECONDS * 2):
                asked = time.monotonic()
                self.castora.control.state()
                self.assertEqual(self.client.send_xml("<GetScene/>"), 8)
                longest_answer = max(longest_answer, time.monotonic() - asked)
                if empty is not None:
                    most = max(most, resident_bytes(self.castora.process, self.profile))
                time.sleep(0.5)

        first = band.count()
        share = self.share_of_frames(show, seconds=0)
        frames = band.frames(first)
        band.stop()
        changed = sum(a != b for a, b in zip(frames, frames[1:]))
        above = f"{(most - empty) / (1 << 20):.1f} MiB" if empty is not None else "(memory not measured)"
        print(f"\ncrawl of 1,000,000 characters: {above} above one of a word, "
              f"{share:.3f} of the frames due, {changed} of {len(frames)} bands moved, "
              f"slowest heartbeat and render command {longest_answer * 1000:.0f} ms")
        if empty is not None:
            self.assertLessEqual(most - empty, MOST_MEMORY)
        self.assertGreater(changed, len(frames) * LEAST_MOVED)
        self.assertLess(longest_answer, 1)

    def test_a_pause_mark_holds_a_crawl_for_its_milliseconds_at_every_speed(self):
        for speed in (4, 8, 40):
            with self.subTest(speed=speed):
                band = Band(self.desktop)
                first = band.count()
                self.show(crawl_page(self.path(f"pause{speed}.kmy"), speed, "&lt;#Pause=1500&gt;HH"))
                frames_due = (WIDTH + 80) / speed + 1500 / 40 + 50
                wait_until(lambda: band.count() - first > frames_due, "the crawl to pass")
                held = longest_hold(band.frames(first))
                band.stop()
                print(f"\npause of 1500 ms at speed {speed}: {held} frames")
                self.assertGreaterEqual(held, 36)
                self.assertLessEqual(held, 39)


if __name__ == "__main__":
    unittest.main()
