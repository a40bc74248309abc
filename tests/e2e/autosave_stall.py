"""How long Castora's control port stalls while a program of 50,000 clips autosaves, too slow for the usual tests:
python3 tests/e2e/autosave_stall.py [runs, 3]

A client asks for a heartbeat again as soon as the last one is answered; the longest wait while the program is
saved is the stall. Prints each run's longest and middle wait, and the median of the longest ones."""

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
longest_waits = []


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


class AutosaveStall(CastoraTest):
    def test_the_control_port_answers_while_a_large_program_is_saved(self):
        for run in range(RUNS):
            with self.subTest(run=run):
                self.measure()
        print(f"longest stall, median of {RUNS}: {statistics.median(longest_waits):.0f} ms", file=sys.stderr)

    def measure(self):
        source = make_clip(self.path("clip.mov"), 0, 25)
        program = write_program(self.path("day.qzpp"), [clip(source, DurR=25 * FRAME_MS)] * CLIPS)
        castora = Castora(self.desktop, program, {"Options": {"Autosave": AUTOSAVE_SECONDS}})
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
            longest = max(beats.waits)
            longest_waits.append(longest)
            print(f"{len(beats.waits)} heartbeats: longest {longest:.1f} ms, median {statistics.median(beats.waits):.2f}"
                  f" ms; longest without a save {baseline:.1f} ms", file=sys.stderr)
            beats.socket.close()
        finally:
            castora.disconnect()
            castora.process.kill()
            castora.process.wait(LIMIT)


if __name__ == "__main__":
    unittest.main()
