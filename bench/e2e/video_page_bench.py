"""A page with a video window taken on air over a 1080i50 channel with the news graphics: what the frames around the
take do at a receiver, how soon the window's video shows, and the memory it costs.

    python3 bench/e2e/video_page_bench.py [--cores 1-4] [--receiver-cores 0] [--runs 3] [--cache empty|warm]

The window is an interlaced 4:2:2 clip enlarged over the top half of the frame, whose fill and key the card makes. The
renderer keeps the machine code that it compiles in its shader cache on disk: `empty` gives each run a cache of its
own, as on a machine that shows such a page for the first time; `warm` one that a run before has filled. Each run gives
the frames that came more than a frame period behind their time (from the earliest that the 100 frames before the take
allow) and the latest of them, the ms from the take to the first frame that shows the window, and the resident and
anonymous memory before the take and 6 s after it, with the peak.
"""

import argparse
import os
import statistics
import tempfile
import time

import station

from castora import FRAME_MS, make_clip
from harness import Desktop, wait_until
from render_client import DONE, RenderClient
from test_castora_video_pages import BEFORE, MOST_LATENESS_MS, TimedReceiver, make_red_clip, window_page

AFTER = 100  # frames


def status_mib(pid):
    fields = dict(line.split(":", 1) for line in open(f"/proc/{pid}/status").read().splitlines())
    return {key: int(fields[key].split()[0]) / 1024 for key in ("VmRSS", "RssAnon", "VmHWM")}


def run(cores, receiver_cores, cache):
    with Desktop() as desktop:
        desktop.env["MESA_SHADER_CACHE_DIR"] = cache
        channel = make_clip(desktop.folder / "channel.mov", 0, 1000)
        program = desktop.folder / "day.qzpp"
        program.write_text(f'<Block lst_Name="day"><Block lst_Name="List 1"><Clip File="{channel}" '
                           f'DurR="{1000 * FRAME_MS}" /></Block></Block>')
        page = window_page(desktop.folder / "window.kmy",
                           make_red_clip(desktop.folder / "red.mkv", (960, 270), "tt"), (0, 0, 1920, 540))
        castora = station.start_castora(desktop, program, cores)
        own = os.sched_getaffinity(0)
        os.sched_setaffinity(0, {int(core) for core in receiver_cores.split(",")})
        try:
            output = TimedReceiver(desktop)
        finally:
            os.sched_setaffinity(0, own)
        castora.control.command("PLAY")
        wait_until(lambda: len(output.frames) > BEFORE + 50, "the frames before the take")
        before = status_mib(castora.process.pid)
        taken, started = len(output.frames), time.monotonic()
        with RenderClient(desktop.runtime) as client:
            assert client.send_xml(f'<SetupEffect Wnd="#Layer_003" File="{page}"/><PlayEffect Wnd="#Layer_003"/>') == DONE
        wait_until(lambda: len(output.frames) > taken + AFTER, "the frames after the take")
        time.sleep(2)
        after = status_mib(castora.process.pid)
        frames = output.frames[taken - BEFORE:taken + AFTER]
        origin = min(arrival - index * FRAME_MS / 1000 for index, (arrival, _, _) in enumerate(frames[:BEFORE]))
        lateness = [(arrival - origin) * 1000 - index * FRAME_MS for index, (arrival, _, _) in enumerate(frames)]
        shown = next((arrival for arrival, _, shows in output.frames[taken:] if shows), None)
        castora.disconnect()
        return {"late": sum(each > MOST_LATENESS_MS for each in lateness), "latest": max(lateness),
                "shown": (shown - started) * 1000 if shown else float("nan"), "before": before, "after": after}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cores", default="1-4")
    parser.add_argument("--receiver-cores", default="0")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cache", choices=("empty", "warm"), default="empty")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as shared:
        if arguments.cache == "warm":
            run(arguments.cores, arguments.receiver_cores, shared)
        results = []
        for _ in range(arguments.runs):
            cache = shared if arguments.cache == "warm" else tempfile.mkdtemp(dir=shared)
            results.append(result := run(arguments.cores, arguments.receiver_cores, cache))
            print(f"late {result['late']}, latest {result['latest']:.0f} ms, window shown after {result['shown']:.0f} ms; "
                  "MiB before: {VmRSS:.1f} resident, {RssAnon:.1f} anonymous; ".format(**result["before"]) +
                  "after: {VmRSS:.1f}, {RssAnon:.1f}, peak {VmHWM:.1f}".format(**result["after"]), flush=True)
    print("medians: late {}, latest {:.0f} ms, shown after {:.0f} ms, resident after {:.1f}, anonymous after {:.1f}, "
          "peak {:.1f}".format(*(statistics.median(each) for each in (
              [r["late"] for r in results], [r["latest"] for r in results], [r["shown"] for r in results],
              [r["after"]["VmRSS"] for r in results], [r["after"]["RssAnon"] for r in results],
              [r["after"]["VmHWM"] for r in results]))))


if __name__ == "__main__":
    main()
