"""Long runs of Castora and Glyphon, too slow for the usual tests: python3 tests/e2e/endurance.py [minutes on air, 30]"""

import itertools
import random
import sys
import time
import unittest
import xml.etree.ElementTree as xml
from pathlib import Path

from castora import FRAME_MS, Castora, CastoraTest, clip, clip_row, make_clip, make_page, write_program
from harness import LIMIT, DesktopTest, wait_until

MINUTES = float(sys.argv.pop(1)) if sys.argv[1:] and sys.argv[1][0].isdigit() else 30
CLIPS, CLIP_FRAMES = 8, 75
CRAWL = """<Layout><Obj_Crawl X="0" Y="984" W="1920" H="56" FSize="44" CrRoSpeed="9" CrRoLoop="1">Markets close higher +
<Line Width="0" /><Face Color="FFFFFF00" /></Obj_Crawl></Layout>"""


def measure(process):
    """(resident MiB, threads, descriptors)"""
    folder = Path(f"/proc/{process.pid}")
    status = dict(line.split(":") for line in (folder / "status").read_text().splitlines())
    return int(status["VmRSS"].split()[0]) // 1024, int(status["Threads"]), len(list((folder / "fd").iterdir()))


class EnduranceTest(CastoraTest):
    def make_looping_program(self):
        """Full HD clips whose numbers follow each other, each with a title of its own."""
        title = make_page(self.path("title.kmy"), top=860)
        self.path("crawl.kmy").write_text(CRAWL)
        items = [f'<Event Event="3" File="{self.path("crawl.kmy")}" EPlane="2"/>']
        for index in range(CLIPS):
            small, full = make_clip(self.path("small.mov"), index * CLIP_FRAMES, CLIP_FRAMES), self.path(f"{index}.mov")
            self.desktop.run("ffmpeg", "-i", small, "-s", "1920x1080", "-aspect", "16:9", "-sws_flags", "neighbor",
                             "-preset", "veryfast", "-c:a", "copy", full)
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
        castora = Castora(self.desktop, self.make_looping_program(), {"Options": {"Video Standard": "HD1080 i50"}})
        self.addCleanup(castora.disconnect)
        playlist = castora.control.program()[0].get("ID")
        receiver = castora.receive()
        first_count, started = len(receiver.frames()), time.monotonic()
        castora.control.command("PLAY")

        samples, orderly_count = [], None
        while (progress := (time.monotonic() - started) / 60 / MINUTES) < 1:
            self.edit_over_the_network(castora.control, playlist)
            if progress > 0.5:
                orderly_count = orderly_count or len(receiver.frames())
                castora.window.click(*clip_row(random.randint(0, CLIPS)))
                castora.press(random.choice(["play", "play", "pause", "stop", "next", "jump", "cue", "stop cue"]))
            samples.append(measure(castora.process))
            time.sleep(1)
        due = (time.monotonic() - started) * 1000 / FRAME_MS
        frames = receiver.frames()

        numbers = list(itertools.dropwhile(lambda number: number is None, (f.number for f in frames[:orderly_count])))
        breaks = [(a, b) for a, b in itertools.pairwise(numbers) if a is None or b != (a + 1) % (CLIPS * CLIP_FRAMES)]
        sixth = len(samples) // 6
        peaks = [tuple(map(max, zip(*samples[part * sixth:(part + 1) * sixth]))) for part in range(6)]
        print(f"\n{len(frames) - first_count} frames of {due:.0f} due; {len(breaks)} breaks in {len(numbers)} frames"
              f" {breaks[:5]}; peak (MiB, threads, descriptors) in each sixth: {peaks}")
        self.assertEqual(breaks, [])
        self.assertAlmostEqual(len(frames) - first_count, due, delta=25)
        self.assertLess(max(samples)[0], 1536)
        for earlier, later in ((peaks[1], peaks[2]), (peaks[4], peaks[5])):
            self.assertTrue(all(b <= a * 1.25 for a, b in zip(earlier, later)), "the process grows")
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


class DesignerEnduranceTest(DesktopTest):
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


def is_writing_in(folder, descriptors):
    """Whether the process holds a file of that folder open: a save's temporary file has no name until it is whole."""
    try:
        return any(each.readlink().parent == folder for each in descriptors.iterdir())
    except FileNotFoundError:
        return False


if __name__ == "__main__":
    unittest.main()
