"""What one channel at 1080i50 with a lower third, a logo and a crawl holds before it plays anything, and what a
receiver that stops reading costs it while it plays.

    python3 bench/e2e/idle_bench.py [--cores 0-3] [--receiver-cores 4] [--runs 3] [--seconds 20] [--mappings 8]

Idle: Castora with an empty program and the three pages on air, an ffmpeg receiver taking the output; after the warm-up
it gives the CPU seconds for each second and the median and peak of the resident memory. With --mappings it also gives,
at the end of each idle run, the resident memory by kind (anonymous, the heaps among it, and pages of files) and the
files that hold the most, each with its pages written by the process (relocated data, for a library). Stalled: the
H.264 station clip plays in a loop; a second receiver connects and reads nothing for 8 seconds, then leaves; it gives
the resident memory before, the peak while it stalls, and the low level and the last reading in the 10 seconds after
it has gone.
"""

import argparse
import collections
import re
import socket
import statistics
import time

import station
from station import Readings, make_clip

from castora import clip
from harness import Desktop, wait_until

WARM_UP = 8  # seconds
STALL = 8  # seconds: below the ten after which the sender drops a receiver that takes nothing
AFTER = 10  # seconds


def start(desktop, program, cores, receiver_cores):
    castora = station.start_castora(desktop, program, cores)
    announcement = desktop.runtime / "video/NDI0"
    url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
    desktop.spawn("taskset", "-c", receiver_cores, "ffmpeg", "-v", "error", "-i", url, "-f", "null", "-")
    return castora, url


def print_mappings(pid, most):
    """The resident KiB by kind, and of the files that hold the most, from the process's smaps."""
    kinds, files, name = collections.Counter(), collections.defaultdict(collections.Counter), None
    for line in open(f"/proc/{pid}/smaps"):
        head = re.match(r"[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)", line)
        if head:
            name = head.group(1).strip()
            continue
        key, _, value = line.partition(":")
        if key in ("Rss", "Private_Dirty", "Anonymous"):
            files[name][key] += int(value.split()[0])
    for file, counts in files.items():
        kinds["anonymous"] += counts["Anonymous"]
        kinds["files"] += counts["Rss"] - counts["Anonymous"]
    print("    resident MiB: {:.1f} anonymous, {:.1f} of files".format(kinds["anonymous"] / 1024, kinds["files"] / 1024))
    named = [(counts["Rss"], counts["Private_Dirty"], file) for file, counts in files.items() if file.startswith("/")]
    for resident, written, file in sorted(named, reverse=True)[:most]:
        print(f"    {resident / 1024:6.1f} MiB, {written / 1024:5.1f} written  {file}")


def idle_run(cores, receiver_cores, seconds, mappings=0):
    with Desktop() as desktop:
        program = desktop.folder / "empty.qzpp"
        program.write_text("<Block></Block>")
        castora, _ = start(desktop, program, cores, receiver_cores)
        time.sleep(WARM_UP)
        readings = Readings(castora.process.pid)
        readings.follow(seconds)
        if mappings:
            print_mappings(castora.process.pid, mappings)
        castora.disconnect()
        return readings.result()


def follow(readings, seconds):
    """The resident MiB, twice a second for that long."""
    values, end = [], time.monotonic() + seconds
    while time.monotonic() < end:
        values.append(readings.resident_mib())
        time.sleep(0.5)
    return values


def stall_run(folder, cores, receiver_cores):
    with Desktop() as desktop:
        program = desktop.folder / "channel.qzpp"
        program.write_text(f'<Block><Block Loop="-1">{clip(make_clip("h264", folder), DurR=30000)}</Block></Block>')
        castora, url = start(desktop, program, cores, receiver_cores)
        castora.control.command("PLAY")
        castora.control.wait_state("playing", castora.control.item_ids()[0])
        time.sleep(WARM_UP)
        readings = Readings(castora.process.pid)
        before = statistics.median(follow(readings, WARM_UP))
        host, port = re.match(r"tcp://([^:/]+):(\d+)", url).groups()
        with socket.create_connection((host, int(port))):
            stalled = max(follow(readings, STALL))
        after = follow(readings, AFTER)
        castora.control.command("STOP")
        castora.disconnect()
        return before, stalled, min(after), after[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cores", default="0-3")
    parser.add_argument("--receiver-cores", default="4")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--mappings", type=int, default=0, metavar="N", help="the N files that hold the most, by smaps")
    parser.add_argument("--clips", default="/tmp/castora-bench-clips", help="where the clips are made once")
    arguments = parser.parse_args()
    folder = station.Path(arguments.clips)
    folder.mkdir(parents=True, exist_ok=True)
    idle, stalls = [], []
    for _ in range(arguments.runs):
        idle.append(idle_run(arguments.cores, arguments.receiver_cores, arguments.seconds, arguments.mappings))
        print(f"  idle run: {idle[-1][0]:.3f} cpu s/s, {idle[-1][1]:.0f} MiB, peak {idle[-1][2]:.0f}", flush=True)
        stalls.append(stall_run(folder, arguments.cores, arguments.receiver_cores))
        print("  stall run: before {:.0f}, stalled {:.0f}, after {:.0f} at least and {:.0f} last".format(*stalls[-1]),
              flush=True)
    cpu, memory, peak = station.median_of(idle)
    print(f"idle     cpu s/s {cpu:.3f}  resident MiB median {memory:.0f}  peak {peak:.0f}")
    print("stalled  resident MiB before {:.0f}  stalled {:.0f}  after {:.0f} at least, {:.0f} last".format(
        *station.median_of(stalls)))


if __name__ == "__main__":
    main()
