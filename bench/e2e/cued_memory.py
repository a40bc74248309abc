"""What the clip cued behind the one on air holds: Castora's resident memory with the channel's playlist looping, which
keeps the clip cued again behind itself, and with it played once, which cues nothing.

    python3 bench/e2e/cued_memory.py KIND... [--cores 1-4] [--receiver-cores 0] [--runs 3] [--option KEY=VALUE]

Plays the channel of channel_bench.py (1080i50, the three pages, the engine's own settings) from the clip of each kind,
both ways in turn, and reads the resident memory twice a second from the moment the clip plays until shortly before the
first clip of five seconds would end (4.5 seconds). Prints the median of each way's readings, the medians of the runs,
and the difference: what the cued clip holds, its decoder, its first frame and its packets.
"""

import argparse
import statistics
import time
from pathlib import Path

import station
from station import CLIPS, Readings, make_clip

from castora import clip
from harness import Desktop, wait_until

READINGS = 9
PERIOD = 0.5  # seconds


def resident(kind, folder, loop, cores, receiver_cores, options):
    with Desktop() as desktop:
        clip_path = make_clip(kind, folder)
        program = desktop.folder / "channel.qzpp"
        looping = ' Loop="-1"' if loop else ""
        program.write_text(f'<Block><Block{looping}>{clip(clip_path, DurR=CLIPS[kind].seconds * 1000)}</Block></Block>')
        castora = station.start_castora(desktop, program, cores, options)
        announcement = desktop.runtime / "video/NDI0"
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        desktop.spawn("taskset", "-c", receiver_cores, "ffmpeg", "-v", "error", "-i", url, "-f", "null", "-")
        castora.control.command("PLAY")
        castora.control.wait_state("playing", castora.control.item_ids()[0])
        readings = Readings(castora.process.pid)
        memory = []
        for _ in range(READINGS):
            time.sleep(PERIOD)
            memory.append(readings.resident_mib())
        castora.control.command("STOP")
        castora.disconnect()
        return statistics.median(memory)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kinds", nargs="+", choices=CLIPS)
    parser.add_argument("--cores", default="1-4")
    parser.add_argument("--receiver-cores", default="0")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--clips", default="/tmp/castora-bench-clips", help="where the clips are made once")
    parser.add_argument("--option", action="append", default=[], metavar="KEY=VALUE",
                        help="a setting of Castora's, e.g. Engine.Decode.Threads=1")
    arguments = parser.parse_args()
    folder = Path(arguments.clips)
    folder.mkdir(parents=True, exist_ok=True)
    options = [tuple(option.split("=", 1)) for option in arguments.option]
    print("kind            looping MiB  once MiB  cued clip MiB")
    for kind in arguments.kinds:
        runs = []
        for _ in range(arguments.runs):
            runs.append([resident(kind, folder, loop, arguments.cores, arguments.receiver_cores, options)
                         for loop in (True, False)])
            print(f"  {kind} run: looping {runs[-1][0]:.0f}, once {runs[-1][1]:.0f}")
        looping, once = (statistics.median(values) for values in zip(*runs))
        print(f"{kind:15} {looping:11.0f}  {once:8.0f}  {looping - once:13.0f}")


if __name__ == "__main__":
    main()
