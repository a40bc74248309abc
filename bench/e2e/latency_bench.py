"""How many frames a receiver of Castora's 1080i50 output takes in from a command to the first frame that shows it.

    python3 bench/e2e/latency_bench.py [--tries 10] [--cores 0-3] [--codec h264] [--page-fade MS]

The channel plays numbered full HD clips under the news graphics of station.py, on pinned cores. Each command is given
`tries` times: PLAY from idle, JUMP to another clip, PLAY of a cued clip, and a page shown and cleared by render
command. A frame at the receiver is 40 ms; one frame is the limit, as the next frame to be made is already on its way.
The clips are H.264 (long-GOP, a thread for each picture), or with `--codec` DNxHR (pictures that stand alone, whose
cued clip lets go of its decoder, and whose threads share each picture), MPEG-2 (long-GOP, threads that share each
picture) or HEVC (long-GOP, a thread for each picture). With `--page-fade` the page fades in over that many ms, which
the card draws.
"""

import argparse
import statistics

import station

from castora import clip, command_latencies, make_clip, make_page
from harness import Desktop
from render_client import RenderClient

CLIP_FRAMES = 750
CODECS = {
    "h264": ["-c:v", "libx264", "-preset", "veryfast"],
    "dnxhr": ["-c:v", "dnxhd", "-profile:v", "dnxhr_lb", "-pix_fmt", "yuv422p"],
    "mpeg2": ["-c:v", "mpeg2video", "-pix_fmt", "yuv422p", "-b:v", "50M", "-g", "12", "-bf", "2"],
    "hevc": ["-c:v", "libx265", "-preset", "veryfast", "-tag:v", "hvc1", "-x265-params", "log-level=error"],
}


def make_full_hd_clip(desktop, first, codec):
    small = make_clip(desktop.folder / f"small{first}.mov", first, CLIP_FRAMES)
    full = desktop.folder / f"full{first}.mov"
    desktop.run("ffmpeg", "-i", small, "-s", "1920x1080", "-aspect", "16:9", "-sws_flags", "neighbor", *CODECS[codec],
                "-c:a", "copy", full)
    return full


def measure(tries, cores, codec, fade):
    with Desktop() as desktop:
        items = [clip(make_full_hd_clip(desktop, first, codec), DurR=CLIP_FRAMES * 40) for first in (0, 1000, 2000)]
        program = desktop.folder / "latency.qzpp"
        program.write_text(f'<Block><Block>{"".join(items)}</Block></Block>')
        castora = station.start_castora(desktop, program, cores)
        output = castora.receive()
        # A red bar over the bottom of the picture, where the receiver looks, above the crawl.
        page = make_page(desktop.folder / "bar.kmy", top=900)
        page.write_text(page.read_text().replace('W="720" H="96"', 'W="1920" H="180"'))
        effects = f'<Eff><Fade Dur="{fade}" /></Eff>' if fade else ""
        with RenderClient(desktop.runtime) as client:
            runs = [command_latencies(castora.control, output, client, page, "#Layer_003", effects)
                    for _ in range(tries)]
        castora.disconnect()
        return {name: [run[name] for run in runs] for name in runs[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tries", type=int, default=10)
    parser.add_argument("--cores", default="0-3")
    parser.add_argument("--codec", choices=CODECS, default="h264")
    parser.add_argument("--page-fade", type=int, default=0, metavar="MS")
    arguments = parser.parse_args()
    print("command               median  most  (frames from the command to the receiver)")
    latencies = measure(arguments.tries, arguments.cores, arguments.codec, arguments.page_fade)
    for name, frames in latencies.items():
        print(f"{name:20} {statistics.median(frames):7}  {max(frames):4}   {frames}")


if __name__ == "__main__":
    main()
