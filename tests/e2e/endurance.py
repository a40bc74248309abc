"""Long runs of the programs, too slow for the usual tests: python3 tests/e2e/endurance.py [minutes on air, 30]"""

import itertools
import random
import sys
import time
import unittest
import xml.etree.ElementTree as xml
from pathlib import Path

from castora import FRAME_MS, Castora, CastoraTest, clip, clip_row, make_clip, make_page, write_program
from harness import LIMIT, DesktopTest, wait_until
from render_client import DONE, RenderClient, find_server
from test_glyphon import at

MINUTES = float(sys.argv.pop(1)) if sys.argv[1:] and sys.argv[1][0].isdigit() else 30
CLIPS, CLIP_FRAMES = 8, 75
CRAWL = """<Layout><Obj_Crawl X="0" Y="984" W="1920" H="56" FSize="44" CrRoSpeed="9" CrRoLoop="1">Markets close higher +
<Line Width="0" /><Face Color="FFFFFF00" /></Obj_Crawl></Layout>"""
MOST_MIB = 1536
# One channel at 1080i50 with its graphics.
CHANNEL_MOST_MIB = 350
# How far the low level of a later sixth may lie above that of an earlier one: MiB (sixteen full HD pictures), threads
# and descriptors.
GROWTH = (64, 2, 2)
# Threads that the window library starts and ends by itself, at most one for each core.
POOLED = "Thread (pooled)"


def make_full_hd_clips(desktop, folder):
    """Full HD clips whose numbers follow each other."""
    paths = []
    for index in range(CLIPS):
        small, full = make_clip(folder / "small.mov", index * CLIP_FRAMES, CLIP_FRAMES), folder / f"{index}.mov"
        desktop.run("ffmpeg", "-i", small, "-s", "1920x1080", "-aspect", "16:9", "-sws_flags", "neighbor",
                    "-preset", "veryfast", "-c:a", "copy", full)
        paths.append(full)
    return paths


class Readings:
    """What a process holds, read once a second: resident MiB, threads and descriptors."""

    NAMES = ("memory", "threads", "descriptors")

    def __init__(self, process):
        self.folder = Path(f"/proc/{process.pid}")
        self.samples = []

    def take(self):
        status = dict(line.split(":", 1) for line in (self.folder / "status").read_text().splitlines())
        names = []
        for task in (self.folder / "task").iterdir():
            try:
                names.append((task / "comm").read_text().strip())
            except OSError:
                pass  # it has ended since
        self.samples.append((int(status["VmRSS"].split()[0]) // 1024, len(names) - names.count(POOLED),
                             len(list((self.folder / "fd").iterdir()))))

    def sixths(self):
        size = len(self.samples) // 6
        return [self.samples[part * size:(part + 1) * size] for part in range(6)]

    @staticmethod
    def low_level(samples):
        """What a fiftieth of the samples lie at or below, for each reading."""
        return tuple(sorted(values)[len(values) // 50] for values in zip(*samples))

    def report(self):
        levels, peaks = ([pick(part) for part in self.sixths()] for pick in (self.low_level, self.peak))
        return f"low level and peak (MiB, threads, descriptors) in each sixth: {levels}; {peaks}"

    @staticmethod
    def peak(samples):
        return tuple(map(max, zip(*samples)))


class EnduranceTest(CastoraTest):
    def make_looping_program(self):
        """Full HD clips whose numbers follow each other, each with a title of its own."""
        title = make_page(self.path("title.kmy"), top=860)
        self.path("crawl.kmy").write_text(CRAWL)
        items = [f'<Event Event="3" File="{self.path("crawl.kmy")}" EPlane="2"/>']
        for full in make_full_hd_clips(self.desktop, self.desktop.folder):
            items.append(clip(full, f'<InE><cg B="400" D="1500" F="{title}" P="1"/></InE>', DurR=CLIP_FRAMES * FRAME_MS))
        self.path("day.qzpp").write_text(f'<Block><Block Loop="-1">{"".join(items)}</Block></Block>')
        return self.path("day.qzpp")

    def edit_over_the_network(self, control, playlist):
        news = control.ask(f'<ElementAction operation="INSERT"><target Into="{playlist}"/>'
                           "<sources><Note>late</Note></sources></ElementAction>", "ElementAction")
        note = news.find("ElementAction/sources/Note").get("ID")
        control.ask(f'<ElementAction operation="DELETE"><sources><Src itemID="{note}"/></sources></ElementAction>',
                    "ElementAction")
        control.received.clear()

    def test_on_air(self):
        """The first half must give every frame in order; in the second an operator presses buttons at random."""
        # With the engine's own depths, as a station runs it.
        options = {"Video Standard": "HD1080 i50", "Engine.Cache.Video.Frames": -1, "Engine.Cache.Audio.Frames": -1}
        castora = Castora(self.desktop, self.make_looping_program(), {"Options": options})
        self.addCleanup(castora.disconnect)
        playlist = castora.control.program()[0].get("ID")
        receiver = castora.receive()
        first_count, started = len(receiver.frames()), time.monotonic()
        castora.control.command("PLAY")

        readings, orderly_count = Readings(castora.process), None
        while (progress := (time.monotonic() - started) / 60 / MINUTES) < 1:
            self.edit_over_the_network(castora.control, playlist)
            if progress > 0.5:
                orderly_count = orderly_count or len(receiver.frames())
                castora.window.click(*clip_row(random.randint(0, CLIPS)))
                castora.press(random.choice(["play", "play", "pause", "stop", "next", "jump", "cue", "stop cue"]))
            readings.take()
            time.sleep(1)
        due = (time.monotonic() - started) * 1000 / FRAME_MS
        frames = receiver.frames()

        numbers = list(itertools.dropwhile(lambda number: number is None, (f.number for f in frames[:orderly_count])))
        breaks = [(a, b) for a, b in itertools.pairwise(numbers) if a is None or b != (a + 1) % (CLIPS * CLIP_FRAMES)]
        print(f"\n{len(frames) - first_count} frames of {due:.0f} due; {len(breaks)} breaks in {len(numbers)} frames"
              f" {breaks[:5]}; {readings.report()}")
        self.assertEqual(breaks, [])
        self.assertAlmostEqual(len(frames) - first_count, due, delta=25)
        # The first sixth of each half is its warm-up.
        assert_flat(self, readings, (1, 2), (4, 5), most_mib=CHANNEL_MOST_MIB)
        castora.control.command("STOP")
        castora.control.wait_state("idle")
        self.assertEqual(castora.close(), 0)

    def test_a_kill_during_a_save_leaves_a_whole_program(self):
        count = 50_000
        path = write_program(self.path("day.qzpp"), [f"<Note>story {number}</Note>" for number in range(count)])
        for attempt in range(10):
            castora = Castora(self.desktop, path)
            program = castora.control.ask("<heartbeat/>", "heartbeat").find("znrstat/System/List00").get("ID")
            castora.control.send(f'<ElementAction operation="PROPERTIES"><target ID="{int(program, 16):08X}" '
                                 f'Note="{attempt}"/></ElementAction>')
            # The temporary file has no name until its last moment, so the open descriptors give the save away.
            descriptors, changed = Path(f"/proc/{castora.process.pid}/fd"), path.stat().st_mtime_ns
            while path.stat().st_mtime_ns == changed and not self.is_saving(descriptors):
                pass
            castora.process.kill()
            castora.process.wait()
            castora.disconnect()
            castora.window.wait_closed()
            data = path.read_bytes()
            text = data.decode("utf-16").removesuffix("\0") if data.startswith(b"\xff\xfe") else data
            self.assertEqual(len(xml.fromstring(text)[0]), count)

    def is_saving(self, descriptors):
        return is_writing_in(self.desktop.folder, descriptors)


class RenderServerEnduranceTest(DesktopTest):
    def test_clips_on_air(self):
        """A page with another clip every few seconds, faded in over a crawl."""
        clips = make_full_hd_clips(self.desktop, self.desktop.folder)
        (self.desktop.programs / "Config.cfg").write_text("[Output]\nVideo Standard=HD1080 i50\n")
        server = self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime), "the server")
        client = self.enterContext(RenderClient(self.desktop.runtime))
        crawl = self.desktop.folder / "crawl.kmy"
        crawl.write_text(CRAWL)
        self.assertEqual(client.send_xml(f'<SetupEffect Wnd="#Layer_002" File="{crawl}"/><PlayEffect Wnd="#Layer_002"/>'),
                         DONE)

        readings, started = Readings(server), time.monotonic()
        for path in itertools.cycle(clips):
            if time.monotonic() - started > MINUTES * 60:
                break
            page = (f'<Layout><Obj_Clip X="0" Y="0" W="1920" H="1080" ClipFile="{path}" ClipLoop="1"><Line Width="0" />'
                    "</Obj_Clip></Layout>")
            self.assertEqual(client.send_xml(f'<SetupEffect Wnd="#Layer_001">{page}<Eff><Fade Dur="300" /></Eff>'
                                             '</SetupEffect><PlayEffect Wnd="#Layer_001"/>'), DONE)
            for _ in range(CLIP_FRAMES * FRAME_MS // 1000):
                readings.take()
                time.sleep(1)
        print(f"\n{readings.report()}")
        assert_flat(self, readings, (1, 5))
        self.assertEqual(client.send_xml("<SrvKill/>"), DONE)
        self.assertEqual(server.wait(LIMIT), 0)


class DesignerEnduranceTest(DesktopTest):
    def test_clips_on_a_page_that_is_edited(self):
        """Undo and redo give the page new objects, which open their clips again."""
        clips = make_full_hd_clips(self.desktop, self.desktop.folder)[:3]
        windows = "".join(f'<Obj_Clip X="{40 + 220 * index}" Y="40" W="192" H="108" ClipFile="{path}"><Line Width="0" />'
                          "</Obj_Clip>" for index, path in enumerate(clips))
        page = self.desktop.folder / "clips.kmy"
        page.write_text(f"<Layout>{windows}</Layout>")
        designer = self.desktop.start("Glyphon", page)
        window = self.desktop.window("clips.kmy$")
        # The first column of each clip's picture is white.
        wait_until(lambda: window.pixel(*at(44, 90)) == (255, 255, 255), "the first clip's picture")
        window.click(*at(100, 90))

        readings, started = Readings(designer), time.monotonic()
        while time.monotonic() - started < MINUTES * 60:
            readings.take()  # a second after the last keys, when the clips have opened again
            for key in ("Right", "ctrl+z", "ctrl+y", "Left"):
                window.key(key)
            time.sleep(1)
        print(f"\n{readings.report()}")
        assert_flat(self, readings, (1, 5))
        wait_until(lambda: window.pixel(*at(484, 90)) == (255, 255, 255), "the last clip's picture")

    def test_a_kill_during_a_save_leaves_a_whole_page(self):
        count = 20_000
        path = self.desktop.folder / "busy.kmy"
        squares = (f'<Obj_Rect X="{number % 700}" Y="{number % 500}" W="8" H="8"><Line Width="0" />'
                   '<Face Color="FF00FF00" /></Obj_Rect>' for number in range(count))
        path.write_text(f"<Layout>{''.join(squares)}</Layout>")
        for _ in range(5):
            process = self.desktop.start("Glyphon", path)
            window = self.desktop.window("^Glyphon")
            # File, Save.
            window.click(15, 10)
            self.desktop.xdotool("key", "Down", "Down", "Down", "Return")
            descriptors, changed, deadline = Path(f"/proc/{process.pid}/fd"), path.stat().st_mtime_ns, time.monotonic() + LIMIT
            while path.stat().st_mtime_ns == changed and not is_writing_in(self.desktop.folder, descriptors):
                self.assertLess(time.monotonic(), deadline, "the save")
            process.kill()
            process.wait()
            window.wait_closed()
            data = path.read_bytes()
            text = data.decode("utf-16").removesuffix("\0") if data.startswith(b"\xff\xfe") else data
            self.assertEqual(sum(1 for each in xml.fromstring(text).iter() if each.tag.startswith("Obj_")), count)


def assert_flat(test, readings, *spans, most_mib=MOST_MIB):
    """Memory stays under the limit, and from the first to the last sixth of each span the process does not grow.

    Peaks come and go with the clips that happen to be open at once. A clip holds our decoding thread, its file reader
    and the decoder's two frame threads until it has decoded its last frame. Castora's player decodes the clip on air
    and the next, and closes those that leave on a thread of its own, so after a jump the old clips may still be closing
    while the new ones start: the peak of a sixth varies by two or three clips' threads and their memory. What leaks
    stays, and lifts the level that the process keeps coming back to when the fewest clips are open (Castora is idle
    in about a tenth of the random half): the reading that a fiftieth of a sixth lies at or below. That level may rise
    by less than one clip's threads, and by less memory than a picture kept at every clip change would take within a
    minute."""
    levels = [readings.low_level(part) for part in readings.sixths()]
    test.assertLess(max(sample[0] for sample in readings.samples), most_mib)
    for first, last in spans:
        for name, earlier, later, room in zip(Readings.NAMES, levels[first], levels[last], GROWTH):
            test.assertLessEqual(later, earlier + room, f"{name} grew from sixth {first + 1} to {last + 1}")


def is_writing_in(folder, descriptors):
    """Whether the process holds a file of that folder open: a save's temporary file has no name until it is whole."""
    try:
        return any(each.readlink().parent == folder for each in descriptors.iterdir())
    except FileNotFoundError:
        return False


if __name__ == "__main__":
    unittest.main()
