"""Files that stand where clips should, and that must hold no program: pipes, devices, playlists naming them, noise."""

import os
import subprocess
import threading
import time
import unittest
import xml.etree.ElementTree as xml

from castora import TIMELY_PIXEL_FORMAT, Castora, CastoraTest, Control, clip, make_clip
from harness import LIMIT

UP = "/".join([".."] * 12)
LOOPS = 3


class HostileClipTest(CastoraTest):
    def setUp(self):
        super().setUp()
        folder = self.desktop.folder
        os.mkfifo(folder / "pipe.ts")
        (folder / "folder.mov").mkdir()
        (folder / "list.m3u8").write_text("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\npipe.ts\n#EXT-X-ENDLIST\n")
        (folder / "noise.mov").write_bytes(os.urandom(1 << 20))
        half = make_clip(folder / "half.mov", 900, 50).read_bytes()
        (folder / "half.mov").write_bytes(half[:len(half) // 2])
        self.hostile = [folder / "pipe.ts", "/dev/zero", folder / "list.m3u8", folder / "noise.mov", folder / "half.mov",
                        f"{folder}/sub/{UP}/dev/zero", folder / "missing.mov", folder / "folder.mov"]

    def test_a_looping_channel_plays_every_good_clip_at_full_rate_and_answers_throughout(self):
        firsts = (100, 200, 300)
        # They must keep time under a sanitizer too, or the hostile files' opens would have that much longer.
        good = [self.clip(first, 25, pixel_format=TIMELY_PIXEL_FORMAT) for first in firsts]
        items = [good[0], *(clip(path, DurR=1000) for path in self.hostile[:4]), good[1],
                 *(clip(path, DurR=1000) for path in self.hostile[4:]), good[2]]
        self.path("day.qzpp").write_text(f'<Block><Block Loop="-1">{"".join(items)}</Block></Block>')
        castora = Castora(self.desktop, self.path("day.qzpp"))
        self.addCleanup(castora.disconnect)
        castora.control.command("PLAY")

        latencies = []
        beating = threading.Event()
        beating.set()

        def beat():
            heart = Control(castora.port)
            while beating.is_set():
                started = time.monotonic()
                heart.ask("<heartbeat/>", "heartbeat")
                latencies.append(time.monotonic() - started)
                heart.received.clear()
                time.sleep(0.05)
            heart.close()

        beater = threading.Thread(target=beat, daemon=True)
        beater.start()
        output = castora.receive()
        loop = [number for first in firsts for number in range(first, first + 25)]
        expected = loop * LOOPS
        output.wait_for(lambda _: len(output.numbers()) >= len(expected) + 2 * len(loop), "three whole loops")
        beating.clear()
        beater.join(LIMIT)

        frames = output.frames()
        first_shown = next(index for index, frame in enumerate(frames) if frame.number == 100)
        window = frames[first_shown:first_shown + len(expected)]
        self.assertEqual([frame.number for frame in window], expected, "no black or held frame between the clips")
        # A heartbeat every 50 ms or so while the loops played, unless one went unanswered.
        self.assertGreater(len(latencies), 100)
        self.assertLess(max(latencies), 1.0, f"{len(latencies)} heartbeats")
        for path in self.hostile:
            castora.wait_log(f"Cannot open {path}", "sys")

    def test_a_hidden_batch_grades_each_and_the_trimmer_turns_the_playlist_down(self):
        good = make_clip(self.path("good.mov"), 0, 25)
        request = self.path("night.qcin")
        files = [good, *self.hostile]
        request.write_text("<Velt_QC Hide='1'>" + "".join(f"<Clip File='{path}'/>" for path in files) + "</Velt_QC>")
        bare = {name: value for name, value in self.desktop.env.items() if name.endswith("SAN_OPTIONS")}
        result = subprocess.run([self.desktop.install("Probexa"), request], env=bare, capture_output=True, timeout=LIMIT)
        self.assertEqual(result.returncode, 0)

        answer = xml.fromstring(request.with_suffix(".qcout").read_text("utf-16").removesuffix("\0"))
        clips, checks = answer[0::2], answer[1::2]
        self.assertEqual([element.get("File") for element in clips], list(map(str, files)))
        self.assertEqual([check.get("Score") for check in checks], ["5/5 "] + ["0/5 "] * len(self.hostile))

        trimmer = self.desktop.start("Snipora", self.path("list.m3u8"))
        self.desktop.window("^Error$").key("Return")
        self.assertEqual(trimmer.wait(LIMIT), 1)


if __name__ == "__main__":
    unittest.main()
