"""Where Castora's CPU time goes while it plays one of the channel bench's clips: CPU seconds per second by thread name,
and each thread's page faults a second.

    python3 bench/e2e/thread_load.py KIND|idle [--seconds 10] [--cores 1-4] [--receiver-cores 0] [--perf FILE]
                                     [--perf-event page-faults]

Castora plays the clip in a loop at 1080i50 under the bench's three pages, as channel_bench.py does (`idle`: nothing
plays, the pages stay on air over black, as in idle_bench.py). After the warm-up
it reads each thread's CPU time and page faults from /proc twice, and with --perf records `perf record -g` of the
process meanwhile (of its CPU cycles, or of another event: `--perf-event page-faults` tells where each page is first
touched). Threads that end in between (a clip's decoding threads, at each loop) are not counted by name, so the sum is
below the whole; the last line gives the whole process's, which keeps theirs.
"""

import argparse
import os
import subprocess
import time

import station
from station import CLIPS, make_clip

from castora import clip
from harness import Desktop, wait_until

WARM_UP = 8  # seconds, as in channel_bench.py


def cpu_and_faults(stat):
    """User and system CPU seconds and page faults from a /proc stat file, of a thread or of a whole process."""
    fields = open(stat).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"), int(fields[7]) + int(fields[9])


def thread_times(pid):
    """CPU seconds and page faults by thread id, with the thread's name."""
    times = {}
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            name = open(f"/proc/{pid}/task/{thread}/comm").read().strip()
            times[thread] = (name, *cpu_and_faults(f"/proc/{pid}/task/{thread}/stat"))
        except OSError:
            continue
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=[*CLIPS, "idle"])
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--cores", default="1-4")
    parser.add_argument("--receiver-cores", default="0")
    parser.add_argument("--clips", default="/tmp/castora-bench-clips")
    parser.add_argument("--perf", help="where perf writes its record")
    parser.add_argument("--perf-event", default="cycles", help="what perf samples")
    arguments = parser.parse_args()
    os.makedirs(arguments.clips, exist_ok=True)
    with Desktop() as desktop:
        program = desktop.folder / "channel.qzpp"
        idle = arguments.kind == "idle"
        if idle:
            program.write_text("<Block></Block>")
        else:
            length = CLIPS[arguments.kind].seconds * 1000
            program.write_text(f'<Block><Block Loop="-1">{clip(make_clip(arguments.kind, arguments.clips), DurR=length)}'
                               '</Block></Block>')
        castora = station.start_castora(desktop, program, arguments.cores)
        announcement = desktop.runtime / "video/NDI0"
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        desktop.spawn("taskset", "-c", arguments.receiver_cores, "ffmpeg", "-v", "error", "-i", url, "-f", "null", "-")
        if not idle:
            castora.control.command("PLAY")
            castora.control.wait_state("playing", castora.control.item_ids()[0])
        time.sleep(WARM_UP)
        pid = castora.process.pid
        before, whole, started = thread_times(pid), cpu_and_faults(f"/proc/{pid}/stat"), time.monotonic()
        if arguments.perf:
            subprocess.run(["perf", "record", "-e", arguments.perf_event, "-g", "-o", arguments.perf, "-p", str(pid),
                            "--", "sleep", str(arguments.seconds)], capture_output=True, check=False)
        else:
            time.sleep(arguments.seconds)
        took = time.monotonic() - started
        whole = [(now - then) / took for now, then in zip(cpu_and_faults(f"/proc/{pid}/stat"), whole)]
        loads, faults = {}, {}
        for thread, (name, seconds, faulted) in thread_times(pid).items():
            _, seconds_before, faulted_before = before.get(thread, (name, 0, 0))
            loads.setdefault(name, []).append((seconds - seconds_before) / took)
            faults[name] = faults.get(name, 0) + (faulted - faulted_before) / took
        print(f"{'thread':20} {'CPU s/s':>7}  {'faults/s':>8}")
        for name, values in sorted(loads.items(), key=lambda item: -sum(item[1])):
            if sum(values) >= 0.005 or faults[name] >= 50:
                print(f"{name:20} {sum(values):7.3f}  {faults[name]:8.0f}  ({len(values)} threads)")
        print(f"{'whole process':20} {whole[0]:7.3f}  {whole[1]:8.0f}")
        if not idle:
            castora.control.command("STOP")
        castora.disconnect()


if __name__ == "__main__":
    main()
