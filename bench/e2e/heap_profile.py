"""Where a playing channel's memory goes: Castora under heaptrack, and the largest holders at its peak.

    python3 bench/e2e/heap_profile.py KIND [--cores 1-4] [--seconds 20] [--once] [--clips /tmp/castora-bench-clips]
        [--record /tmp/castora-heap-KIND]

Plays the channel of channel_bench.py from the clip of that kind (1080i50, the three pages, a looping playlist, the
engine's own settings) with Castora started under heaptrack, for that many seconds, then prints what heaptrack_print
gives as the peak's consumers: the allocating stacks, the largest first. The decoders' pictures show as FFmpeg's
buffer pools, the player's as CXFramePool. heaptrack slows every allocation, so the channel may lose frames meanwhile;
what it holds is the same. With `--once` the playlist plays the clip once, so that no clip is cued behind it: what the
clip on air holds alone (give the station clips of five seconds `--seconds 5`). The record is kept as
/tmp/castora-heap-KIND.zst, or the `--record` path with `.zst` added.
"""

import argparse
import subprocess
import time
from pathlib import Path

import station
from station import make_clip

from castora import clip
from harness import Desktop, wait_until


def traced(record):
    """Makes start_castora start Castora under heaptrack, which writes its record to that file."""

    def pinned(cores):
        start = station.harness.Desktop.start

        def start_traced(self, program, *arguments, **options):
            return self.spawn("taskset", "-c", cores, "heaptrack", "-o", record, self.install(program), *arguments,
                              **options)

        station.harness.Desktop.start = start_traced
        return start

    station.pinned = pinned


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=station.CLIPS)
    parser.add_argument("--cores", default="1-4")
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--once", action="store_true", help="no loop, and so no clip cued behind the one on air")
    parser.add_argument("--clips", default="/tmp/castora-bench-clips", help="where the clips are made once")
    parser.add_argument("--record", help="where heaptrack writes, without `.zst` (default /tmp/castora-heap-KIND)")
    arguments = parser.parse_args()
    folder = Path(arguments.clips)
    folder.mkdir(parents=True, exist_ok=True)
    record = Path(arguments.record or f"/tmp/castora-heap-{arguments.kind}")
    traced(record)
    with Desktop() as desktop:
        clip_path = make_clip(arguments.kind, folder)
        program = desktop.folder / "channel.qzpp"
        length = station.CLIPS[arguments.kind].seconds * 1000
        loop = "" if arguments.once else ' Loop="-1"'
        program.write_text(f'<Block><Block{loop}>{clip(clip_path, DurR=length)}</Block></Block>')
        castora = station.start_castora(desktop, program, arguments.cores)
        announcement = desktop.runtime / "video/NDI0"
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        desktop.spawn("ffmpeg", "-v", "error", "-i", url, "-f", "null", "-")
        castora.control.command("PLAY")
        time.sleep(arguments.seconds)
        castora.control.command("STOP")
        castora.disconnect()
    written = record.with_suffix(".zst")
    report = subprocess.run(["heaptrack_print", "-f", written, "--print-peaks", "1", "--print-allocators", "0",
                             "--print-temporary", "0", "--print-leaks", "0", "-n", "12", "-s", "8"],
                            capture_output=True, text=True, check=True).stdout
    print(f"{written}:\n{report}")


if __name__ == "__main__":
    main()
