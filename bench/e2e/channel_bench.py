"""One channel in real time at 1080i50 with a lower third, a logo and a crawl, against ffmpeg doing the same work.

    python3 bench/e2e/channel_bench.py [h264 mpeg2 prores | --stations] [--cores 1-4] [--receiver-cores 0] [--runs 3]
                                       [--seconds 30]

Both sides run on the same pinned cores and send UYVY with their sound as NUT over TCP to an ffmpeg receiver on other
cores: Castora from a looping playlist of the clip with the three pages shown by render command, ffmpeg with `-re`,
decoding the clip, fitting it to 1080i50 and putting pictures of the pages' sizes over it, the crawl moving. There are
two ffmpeg references: the channel's first one, which reads its three pictures again for every frame, and a leaner one
that holds four still pictures (the crawl's bar and its text apart) and sends eight channels of sound, as Castora does.
A third run of ffmpeg only decodes the clip in real time, which is what no player can go below. For each side it gives
the CPU seconds for each second of output, the median and peak of its resident memory and its page faults a second
(each a page of memory touched for the first time, or given back and touched again), as medians over the runs, and
the three ratios of Castora's CPU time to the others'. The sides take turns within each run. Castora's receiver
hashes every picture and the script says how many came while it measured and how many were the same as the one before
(a held picture, where a frame came late: the clips' grain makes every frame of them differ).
"""

import argparse
import subprocess
import time
from pathlib import Path

import station
from station import CLIPS, Readings, make_clip, median_of

from castora import clip
from harness import Desktop, free_ports, wait_until

WARM_UP = 8  # seconds: the clips ahead are opened and the crawl runs
OVERLAYS = (("1200x140", "160:800"), ("180x180", "1660:60"), ("3840x64", "x='-mod(t*225,1920)':y=980"))
# The lean reference's stills, with the colours of the pages; the crawl's text moves by 9 pixels a frame.
STILLS = (("1200x140", "0x204080@0.85", "160:800"), ("180x180", "0xFF4000@0.75", "1660:60"),
          ("1920x64", "black@0.75", "0:980"), ("3000x56", "yellow@0.9", "x='W-mod(n*9,W+w)':y=984:eval=frame"))
SIDES = ("Castora", "ffmpeg", "lean", "decode")


def castora_run(kind, folder, cores, receiver_cores, seconds, options=()):
    with Desktop() as desktop:
        clip_path = make_clip(kind, folder)
        program = desktop.folder / "channel.qzpp"
        length = CLIPS[kind].seconds * 1000
        program.write_text(f'<Block><Block Loop="-1">{clip(clip_path, DurR=length)}</Block></Block>')
        castora = station.start_castora(desktop, program, cores, options)
        announcement = desktop.runtime / "video/NDI0"
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        # The receiver keeps a hash of every picture, to tell whether any came again in place of a new one.
        hashes = desktop.folder / "frames.md5"
        desktop.spawn("taskset", "-c", receiver_cores, "ffmpeg", "-v", "error", "-i", url, "-map", "0:v",
                      "-flush_packets", "1", "-f", "framemd5", str(hashes))
        castora.control.command("PLAY")
        castora.control.wait_state("playing", castora.control.item_ids()[0])
        time.sleep(WARM_UP)
        readings = Readings(castora.process.pid)
        received = len(picture_hashes(hashes))
        readings.follow(seconds)
        result = (*readings.result(), readings.faults_per_second())
        shown = picture_hashes(hashes)[received:]
        repeated = sum(earlier == later for earlier, later in zip(shown, shown[1:]))
        print(f"  {kind} Castora: {len(shown)} pictures received while measured, {repeated} the same as the one before")
        castora.control.command("STOP")
        castora.disconnect()
        return result


def picture_hashes(path):
    """The hashes of the pictures that the receiver has written so far; the last line may be unfinished."""
    lines = path.read_text().splitlines()[:-1] if path.exists() else []
    return [line.rsplit(",", 1)[1].strip() for line in lines if not line.startswith("#") and "," in line]


def is_listening(port):
    """Whether a socket listens on that port of the loopback address."""
    rows = Path("/proc/net/tcp").read_text().splitlines()[1:]
    return any(row.split()[1] == f"0100007F:{port:04X}" and row.split()[3] == "0A" for row in rows)


def picture(folder, size, colour):
    """A still of one colour, made once."""
    path = folder / f"still-{size}-{colour.replace('@', '-')}.png"
    if not path.exists():
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"color={colour}:s={size},format=rgba",
                        "-frames", "1", str(path)], check=True)
    return path


def overlay_chain(kind, folder, lean):
    """The inputs after the clip's and the filters that fit the clip and put the pictures over it."""
    inputs, chain, last = [], [], "0:v"
    fit = CLIPS[kind].fit
    if fit:
        chain.append(f"[0:v]{fit}[fit]")
        last = "fit"
    pictures = [(size, colour, place) for size, colour, place in STILLS] if lean else \
        [(size, "navy@0.75", place) for size, place in OVERLAYS]
    for index, (size, colour, place) in enumerate(pictures, 1):
        # The channel's first reference reads its pictures again for every frame; the lean one holds each still.
        inputs += ([] if lean else ["-loop", "1"]) + ["-i", str(picture(folder, size, colour))]
        chain.append(f"[{last}][{index}:v]overlay={place}[o{index}]")
        last = f"o{index}"
    chain[-1] = chain[-1].rsplit("[", 1)[0] + ",format=uyvy422[v]"
    return inputs, ";".join(chain)


def ffmpeg_run(kind, folder, cores, receiver_cores, seconds, lean=False):
    clip_path = make_clip(kind, folder)
    inputs, chain = overlay_chain(kind, folder, lean)
    sound = ["-ac", "8"] if lean else []
    port = free_ports()
    receiver = subprocess.Popen(["taskset", "-c", receiver_cores, "ffmpeg", "-v", "error", "-i",
                                 f"tcp://127.0.0.1:{port}?listen=1", "-f", "null", "-"])
    # The sender gives up at once when nobody listens yet.
    wait_until(lambda: is_listening(port), "the receiver")
    sender = subprocess.Popen(["taskset", "-c", cores, "ffmpeg", "-v", "error", "-re", "-stream_loop", "-1", "-i",
                               str(clip_path), *inputs, "-filter_complex", chain, "-map", "[v]", "-map", "0:a",
                               "-c:v", "rawvideo", "-c:a", "pcm_s16le", *sound, "-f", "nut",
                               f"tcp://127.0.0.1:{port}"], stdin=subprocess.DEVNULL)
    try:
        return follow(sender, seconds)
    finally:
        for process in (sender, receiver):
            process.terminate()
            process.wait()


def decode_run(kind, folder, cores, receiver_cores, seconds):
    """ffmpeg decoding the clip's picture and sound in real time, and nothing more."""
    sender = subprocess.Popen(["taskset", "-c", cores, "ffmpeg", "-v", "error", "-re", "-stream_loop", "-1", "-i",
                               str(make_clip(kind, folder)), "-f", "null", "-"], stdin=subprocess.DEVNULL)
    try:
        return follow(sender, seconds)
    finally:
        sender.terminate()
        sender.wait()


def follow(process, seconds):
    time.sleep(WARM_UP)
    readings = Readings(process.pid)
    readings.follow(seconds)
    if process.poll() is not None:
        raise RuntimeError(f"ffmpeg ended early: {process.args}")
    return (*readings.result(), readings.faults_per_second())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kinds", nargs="*", default=["h264", "mpeg2", "prores"])
    parser.add_argument("--stations", action="store_true", help="the stations' clips, " + " ".join(station.STATION_CLIPS))
    parser.add_argument("--cores", default="1-4")
    parser.add_argument("--receiver-cores", default="0")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--clips", default="/tmp/castora-bench-clips", help="where the clips are made once")
    parser.add_argument("--option", action="append", default=[], metavar="KEY=VALUE",
                        help="a setting of Castora's Options section, e.g. Engine.Cache.Video.Frames=5")
    parser.add_argument("--sides", default=",".join(SIDES),
                        help="the sides to run, comma-separated; the ratios need all four")
    arguments = parser.parse_args()
    kinds = station.STATION_CLIPS if arguments.stations else arguments.kinds
    folder = Path(arguments.clips)
    folder.mkdir(parents=True, exist_ok=True)
    options = [option.split("=", 1) for option in arguments.option]
    run_of = {"Castora": lambda *common: castora_run(*common, options), "ffmpeg": ffmpeg_run,
              "lean": lambda *common: ffmpeg_run(*common, lean=True), "decode": decode_run}
    common = (folder, arguments.cores, arguments.receiver_cores, arguments.seconds)
    summary = []
    print("kind            side     cpu s/s  resident MiB median  peak  page faults/s")
    for kind in kinds:
        make_clip(kind, folder)
        sides = [side for side in SIDES if side in arguments.sides.split(",")]
        runs = {side: [] for side in sides}
        for _ in range(arguments.runs):
            for side in sides:
                runs[side].append(run_of[side](kind, *common))
                print("  {} {} run: {:.3f} {:.0f} {:.0f} {:.0f}".format(kind, side, *runs[side][-1]), flush=True)
        figures = {side: median_of(results) for side, results in runs.items()}
        for side, (cpu, memory, peak, faults) in figures.items():
            print(f"{kind:15} {side:8} {cpu:7.3f}  {memory:19.0f}  {peak:4.0f}  {faults:13.0f}")
        if len(sides) < len(SIDES):
            continue
        castora = figures["Castora"]
        line = (f"{kind:15} ratio to ffmpeg {castora[0] / figures['ffmpeg'][0]:.3f}, to the lean one "
                f"{castora[0] / figures['lean'][0]:.3f}, above decoding {castora[0] - figures['decode'][0]:+.3f} s/s; "
                f"memory to the lean one's {castora[2] / figures['lean'][2]:.2f} (peaks)")
        print(line, flush=True)
        summary.append(line)
    print("\n".join(summary))


if __name__ == "__main__":
    main()
