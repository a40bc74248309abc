"""One channel in real time at 1080i50 with a lower third, a logo and a crawl, against ffmpeg doing the same work.

    python3 bench/e2e/channel_bench.py [h264 mpeg2 prores] [--cores 0-3] [--runs 3] [--seconds 30]

Both sides run on the same pinned cores and send UYVY with their sound as NUT over TCP to an ffmpeg receiver on other
cores: Castora from a looping playlist of the clip with the three pages shown by render command, ffmpeg with `-re`,
decoding the clip and putting three pictures of the pages' sizes over it, the crawl moving. For each side it gives the
CPU seconds for each second of output and the median and peak of its resident memory, as medians over the runs.
"""

import argparse
import subprocess
import time
from pathlib import Path

import station
from station import Readings, make_clip, median_of

from castora import clip
from harness import Desktop, free_ports, wait_until

WARM_UP = 8  # seconds: the clips ahead are opened and the crawl runs
OVERLAYS = (("1200x140", "160:800"), ("180x180", "1660:60"), ("3840x64", "x='-mod(t*225,1920)':y=980"))


def castora_run(kind, folder, cores, receiver_cores, seconds, options=()):
    with Desktop() as desktop:
        clip_path = make_clip(kind, folder)
        program = desktop.folder / "channel.qzpp"
        program.write_text(f'<Block><Block Loop="-1">{clip(clip_path, DurR=30000)}</Block></Block>')
        castora = station.start_castora(desktop, program, cores, options)
        announcement = desktop.runtime / "video/NDI0"
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        desktop.spawn("taskset", "-c", receiver_cores, "ffmpeg", "-v", "error", "-i", url, "-f", "null", "-")
        castora.control.command("PLAY")
        castora.control.wait_state("playing", castora.control.item_ids()[0])
        time.sleep(WARM_UP)
        readings = Readings(castora.process.pid)
        readings.follow(seconds)
        result = readings.result()
        castora.control.command("STOP")
        castora.disconnect()
        return result


def is_listening(port):
    """Whether a socket listens on that port of the loopback address."""
    rows = Path("/proc/net/tcp").read_text().splitlines()[1:]
    return any(row.split()[1] == f"0100007F:{port:04X}" and row.split()[3] == "0A" for row in rows)


def ffmpeg_run(kind, folder, cores, receiver_cores, seconds):
    clip_path = make_clip(kind, folder)
    inputs, chain, last = [], [], "0:v"
    for index, (size, place) in enumerate(OVERLAYS, 1):
        picture = folder / f"overlay-{size}.png"
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"color=navy@0.75:s={size},format=rgba",
                        "-frames", "1", str(picture)], check=True)
        inputs += ["-loop", "1", "-i", str(picture)]
        chain.append(f"[{last}][{index}:v]overlay={place}" + (f"[o{index}]" if index < len(OVERLAYS) else ""))
        last = f"o{index}"
    port = free_ports()
    receiver = subprocess.Popen(["taskset", "-c", receiver_cores, "ffmpeg", "-v", "error", "-i",
                                 f"tcp://127.0.0.1:{port}?listen=1", "-f", "null", "-"])
    # The sender gives up at once when nobody listens yet.
    wait_until(lambda: is_listening(port), "the receiver")
    sender = subprocess.Popen(["taskset", "-c", cores, "ffmpeg", "-v", "error", "-re", "-stream_loop", "-1", "-i",
                               str(clip_path), *inputs, "-filter_complex", ";".join(chain) + ",format=uyvy422[v]",
                               "-map", "[v]", "-map", "0:a", "-c:v", "rawvideo", "-c:a", "pcm_s16le", "-f", "nut",
                               f"tcp://127.0.0.1:{port}"], stdin=subprocess.DEVNULL)
    try:
        time.sleep(WARM_UP)
        readings = Readings(sender.pid)
        readings.follow(seconds)
        return readings.result()
    finally:
        for process in (sender, receiver):
            process.terminate()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kinds", nargs="*", default=list(station.CLIPS))
    parser.add_argument("--cores", default="0-3")
    parser.add_argument("--receiver-cores", default="4-5")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--clips", default="/tmp/castora-bench-clips", help="where the clips are made once")
    parser.add_argument("--option", action="append", default=[], metavar="KEY=VALUE",
                        help="a setting of Castora's Options section, e.g. Engine.Cache.Video.Frames=5")
    arguments = parser.parse_args()
    folder = station.Path(arguments.clips)
    folder.mkdir(parents=True, exist_ok=True)
    print("kind     side     cpu s/s  resident MiB median  peak")
    for kind in arguments.kinds:
        runs = {"Castora": [], "ffmpeg": []}
        for _ in range(arguments.runs):
            options = [option.split("=", 1) for option in arguments.option]
            for side, run in (("Castora", lambda *common: castora_run(*common, options)), ("ffmpeg", ffmpeg_run)):
                runs[side].append(run(kind, folder, arguments.cores, arguments.receiver_cores, arguments.seconds))
                print(f"  {kind} {side} run: {runs[side][-1][0]:.3f} {runs[side][-1][1]:.0f} {runs[side][-1][2]:.0f}",
                      flush=True)
        figures = {side: median_of(results) for side, results in runs.items()}
        for side, (cpu, memory, peak) in figures.items():
            print(f"{kind:8} {side:8} {cpu:7.3f}  {memory:19.0f}  {peak:4.0f}")
        print(f"{kind:8} ratio    {figures['Castora'][0] / figures['ffmpeg'][0]:7.3f}", flush=True)


if __name__ == "__main__":
    main()
