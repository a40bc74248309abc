"""Castora's resident memory over clip changes, read ten times a second.

    taskset -c 5-9 python3 bench/e2e/clip_change_memory.py [--seconds 90] [--operator]

The channel is the endurance run's: 1080i50 in real time with the engine's own settings, a looping playlist of eight
full HD clips of three seconds, each with a title, and a crawl over all, so a clip changes every three seconds. With
--operator a row is clicked and a button pressed at random every second, as in the second half of that run. After the
first sixth it prints the spread of the readings, and the mappings at the highest one grouped by what they hold: the
main heap, anonymous mappings by size (the other heaps and the pictures) and the largest libraries. The frames that a
receiver counted are printed beside the frames due.
"""

import argparse
import collections
import os
import random
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))

import endurance  # noqa: E402
from castora import FRAME_MS, Castora, clip_row  # noqa: E402

READINGS_PER_SECOND = 10


def resident_mib(pid):
    for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
        if line.startswith("Rss:"):
            return int(line.split()[1]) // 1024
    return 0


def mappings(pid):
    """Resident MiB by what a mapping holds, the largest first."""
    kib, count, name = collections.Counter(), collections.Counter(), ""
    for line in Path(f"/proc/{pid}/smaps").read_text().splitlines():
        fields = line.split()
        if "-" in fields[0] and not fields[0].endswith(":"):
            low, high = (int(address, 16) for address in fields[0].split("-"))
            path = fields[5] if len(fields) > 5 else ""
            if path == "[heap]":
                name = "main heap"
            elif ".so" in path:
                name = "library " + os.path.basename(path).split(".so")[0]
            elif path:
                name = path
            else:
                name = f"anonymous {(high - low) / 2**20:.1f} MiB" if high - low >= 2**20 else "anonymous, small"
            count[name] += 1
        elif fields[0] == "Rss:":
            kib[name] += int(fields[1])
    libraries = sum(size for key, size in kib.items() if key.startswith("library "))
    shown = {f"{key} x{count[key]}": size // 1024 for key, size in kib.most_common() if size >= 2048}
    return {"libraries together": libraries // 1024, **shown}


class ClipChangeMemory(endurance.EnduranceTest):
    SECONDS = 90
    OPERATOR = False

    def test_readings(self):
        options = {"Video Standard": "HD1080 i50", "Engine.Cache.Video.Frames": -1, "Engine.Cache.Audio.Frames": -1}
        castora = Castora(self.desktop, self.make_looping_program(), {"Options": options})
        self.addCleanup(castora.disconnect)
        receiver = castora.receive()
        first_count = len(receiver.frames())
        castora.control.command("PLAY")
        pid, readings, highest, at_highest = castora.process.pid, [], 0, None
        started = next_press = time.monotonic()
        while (elapsed := time.monotonic() - started) < self.SECONDS:
            readings.append(resident_mib(pid))
            if readings[-1] > highest:
                highest, at_highest = readings[-1], (elapsed, mappings(pid))
            if self.OPERATOR and time.monotonic() > next_press:
                castora.window.click(*clip_row(random.randint(0, endurance.CLIPS)))
                castora.press(random.choice(["play", "play", "pause", "stop", "next", "jump", "cue", "stop cue"]))
                next_press += 1
            time.sleep(1 / READINGS_PER_SECOND)
        due = (time.monotonic() - started) * 1000 / FRAME_MS
        print(f"\n{len(receiver.frames()) - first_count} frames of {due:.0f} due")
        warm = sorted(readings[len(readings) // 6:])
        print(f"resident MiB after the first sixth: lowest {warm[0]}, a fiftieth below {warm[len(warm) // 50]}, median "
              f"{warm[len(warm) // 2]}, a fiftieth above {warm[-1 - len(warm) // 50]}, highest {warm[-1]}")
        print(f"at the highest, {at_highest[0]:.1f} s in: {at_highest[1]}")
        castora.control.command("STOP")
        castora.control.wait_state("idle")
        self.assertEqual(castora.close(), 0)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=ClipChangeMemory.SECONDS)
    parser.add_argument("--operator", action="store_true")
    arguments = parser.parse_args()
    ClipChangeMemory.SECONDS, ClipChangeMemory.OPERATOR = arguments.seconds, arguments.operator
    unittest.main(argv=[sys.argv[0], "ClipChangeMemory.test_readings"])
