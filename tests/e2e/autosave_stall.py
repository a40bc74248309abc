"""How long Castora's control port stalls while a program of 50,000 clips autosaves, too slow for the usual tests:
python3 tests/e2e/autosave_stall.py [runs, 3] [AutosaveStall.test_...]

A client asks for a heartbeat again as soon as the last one is answered; the longest wait while the program is
saved is the stall. Prints each run's longest and middle wait, and the median of the longest ones. One case edits the
program once and waits for its save; another has the clip checker look at every clip of a freshly loaded program,
whose sizes are all wrong, so that the program changes all the while it is copied and written; the last measures the
first seconds after such a program is loaded, saves included."""

import os
import re
import socket
import statistics
import sys
import time
import unittest

from castora import FRAME_MS, Castora, CastoraTest, clip, make_clip, write_program
from harness import LIMIT, wait_until

RUNS = int(sys.argv.pop(1)) if sys.argv[1:] and sys.argv[1].isdigit() else 3
CLIPS = 50_000
AUTOSAVE_SECONDS = 4
FIRST_SECONDS = 10


class Heartbeats:
    """Back-to-back heartbeats on a connection of its own; `waits` holds each round trip in ms."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port))
        self.pending = b""
        self.waits = []

    def ask(self):
        started = time.monotonic()
        self.socket.sendall(b"<mos><heartbeat/></mos>")
        while b"</heartbeat>" not in self.pending:
            self.pending += self.socket.recv(65536)
        self.pending = self.pending[self.pending.index(b"</heartbeat>") + 12:]
        self.waits.append((time.monotonic() - started) * 1000)


def report(beats, where="", after=""):
    """Prints a run's longest and middle wait, and gives the longest."""
    longest = max(beats.waits)
    print(f"{len(beats.waits)} heartbeats{where}: longest {longest:.1f} ms, median {statistics.median(beats.waits):.2f}"
          f" ms{after}", file=sys.stderr)
    return longest


class AutosaveStall(CastoraTest):
    def test_the_control_port_answers_while_a_large_program_is_saved(self):
        self.runs(self.measure_one_edit)

    def test_the_control_port_answers_while_a_program_that_keeps_changing_is_saved(self):
        self.runs(self.measure_while_checked)

    def test_the_control_port_answers_in_the_first_seconds_after_a_large_program_is_loaded(self):
        self.runs(self.measure_first_seconds)

    def runs(self, measure):
        longest_waits = []
        for run in range(RUNS):
            with self.subTest(run=run):
                longest_waits.append(measure())
        print(f"longest stall, median of {RUNS}: {statistics.median(longest_waits):.1f} ms", file=sys.stderr)

    def start(self, clips, settings):
        source = make_clip(self.path("clip.mov"), 0, 25)
        program = write_program(self.path("day.qzpp"), [clip(source, DurR=25 * FRAME_MS, **clips)] * CLIPS)
        return program, Castora(self.desktop, program, {"Options": {"Autosave": AUTOSAVE_SECONDS, **settings}})

    def stop(self, castora, beats):
        beats.socket.close()
        castora.disconnect()
        castora.process.kill()
        castora.process.wait(LIMIT)

    def measure_one_edit(self):
        program, castora = self.start({}, {})
        try:
            status = castora.control.ask("<heartbeat/>", "heartbeat").find("znrstat/System/List00")
            root = f"{int(status.get('ID'), 16):08X}"
            beats = Heartbeats(castora.port)
            saves = castora.log().count("Program autosaved")
            # The same time without a save, to compare.
            quiet = time.monotonic() + AUTOSAVE_SECONDS
            while time.monotonic() < quiet:
                beats.ask()
            baseline, beats.waits = max(beats.waits), []
            # The edit itself times the whole program again; the stall counted is the save's.
            castora.control.ask(f'<ElementAction operation="PROPERTIES"><target ID="{root}" Note="edited" />'
                                "</ElementAction>", "ElementAction")
            deadline = time.monotonic() + LIMIT
            while castora.log().count("Program autosaved") == saves and time.monotonic() < deadline:
                beats.ask()
            for _ in range(50):  # a little beyond the save
                beats.ask()
            self.assertGreater(castora.log().count("Program autosaved"), saves)
            return report(beats, after=f"; longest without a save {baseline:.1f} ms")
        finally:
            self.stop(castora, beats)

    def measure_while_checked(self):
        """Every clip's file size is wrong, so the checker corrects one clip after another, each a change of the
        program, at its own pace and under the program's lock, while the saves go on."""
        program, castora = self.start({"FSize": "1"}, {"Check.Files.Interval": 1})
        saves = []
        try:
            castora.control.ask("<heartbeat/>", "heartbeat")
            beats = Heartbeats(castora.port)
            first = os.stat(program).st_ino
            deadline = time.monotonic() + LIMIT + 4 * AUTOSAVE_SECONDS
            # Two saves while the checker works. The second is measured from the end of the first, so wholly, and
            # without the one long wait that comes, save or not, when the window first times the whole program.
            while len(saves) < 2 and time.monotonic() < deadline:
                beats.ask()
                written = os.stat(program).st_ino
                if written != ([first] + saves)[-1]:
                    saves.append(written)
                    saved = program.read_text(encoding="utf-16")
                    if len(saves) == 1:
                        before, beats.waits = max(beats.waits), []
            self.assertEqual(len(saves), 2, "the program was not saved twice")
            # A whole program, with the checker part of the way through it: a moment of a program being changed.
            self.assertEqual(saved.count("<Clip "), CLIPS)
            corrected = len(re.findall(r'FSize="(?!1")', saved))
            self.assertTrue(0 < corrected < CLIPS, corrected)
            return report(beats, after=f"; the second save holds {corrected} clips that the checker had corrected;"
                                       f" longest until the first save {before:.1f} ms")
        finally:
            self.stop(castora, beats)

    def measure_first_seconds(self):
        """From the first answer after the load on: the window's first timings of the whole program, the checker's first
        rounds over it, correcting clip after clip, and the first two saves."""
        program, castora = self.start({"FSize": "1"}, {"Check.Files.Interval": 1})
        try:
            castora.control.ask("<heartbeat/>", "heartbeat")
            beats = Heartbeats(castora.port)
            first = os.stat(program).st_ino
            end = time.monotonic() + FIRST_SECONDS
            while time.monotonic() < end:
                beats.ask()
            self.assertNotEqual(os.stat(program).st_ino, first, "the program was not saved")
            return report(beats, where=f" in the first {FIRST_SECONDS} s")
        finally:
            self.stop(castora, beats)


if __name__ == "__main__":
    unittest.main()
