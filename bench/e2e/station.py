"""What the real-time benches share: clips that look like a station's, its graphics, and readings of a process."""

import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))

import harness  # noqa: E402

# Grain that moves from frame to frame, over pictures that move too: what a camera gives, and what costs a decoder.
PICTURE = "testsrc2=s={size}:r={rate}:d={seconds},noise=alls=24:allf=t+u"
SOUND = "sine=f=1000:r=48000:d={seconds}"
HD = "1920x1080"
X264 = ["-c:v", "libx264", "-preset", "veryfast"]
INTERLACED = ["-flags", "+ildct+ilme", "-top", "1"]


def rate(bits):
    """A constant bit rate for the encoders that take one, e.g. "20M"."""
    return ["-b:v", bits, "-minrate", bits, "-maxrate", bits, "-bufsize", bits]


class Clip:
    """How a clip of one kind is made, and the filters that put it into 1080i50 at the start of ffmpeg's chain."""

    def __init__(self, container, options, size=HD, rate=25, seconds=30, fit=""):
        self.container, self.options, self.size, self.rate, self.seconds = container, options, size, rate, seconds
        self.fit = fit


# Two pictures of 50p become the two fields of a frame; a smaller or larger picture is scaled field by field.
INTERLACE = "tinterlace=interleave_top,setfield=tff"
SCALE_FIELDS = "scale=1920:1080:interl=1:flags=bilinear"
CLIPS = {
    "h264": Clip("mov", [*X264, *rate("20M"), "-flags", "+ildct+ilme", "-x264-params", "tff=1", "-pix_fmt", "yuv420p"]),
    "mpeg2": Clip("mxf", ["-c:v", "mpeg2video", "-pix_fmt", "yuv422p", "-b:v", "50M", "-minrate", "50M", "-maxrate",
                          "50M", "-bufsize", "17M", "-g", "12", "-bf", "2", *INTERLACED]),
    "prores": Clip("mov", ["-c:v", "prores_ks", "-profile:v", "3", "-pix_fmt", "yuv422p10le"]),
    # The stations' clips, a few seconds each, played in a loop.
    "h264-422-intra": Clip("mxf", [*X264, *rate("100M"), "-profile:v", "high422", "-pix_fmt", "yuv422p10le",
                                   "-x264-params", "keyint=1:tff=1", "-flags", "+ildct+ilme"], seconds=5),
    "dnxhd": Clip("mov", ["-c:v", "dnxhd", "-b:v", "185M", "-pix_fmt", "yuv422p", *INTERLACED], seconds=5),
    "hevc-1080p50": Clip("mov", ["-c:v", "libx265", "-preset", "veryfast", "-pix_fmt", "yuv420p10le", "-b:v", "25M",
                                 "-tag:v", "hvc1", "-x265-params", "log-level=error"], rate=50, seconds=5,
                         fit=INTERLACE),
    "mpeg2-xdcam": Clip("mxf", ["-c:v", "mpeg2video", "-pix_fmt", "yuv422p", *rate("50M"), "-bufsize", "17M", "-g",
                                "12", "-bf", "2", *INTERLACED], seconds=5),
    "h264-720p50": Clip("mov", [*X264, *rate("15M"), "-pix_fmt", "yuv420p"], size="1280x720", rate=50, seconds=5,
                        fit=f"{INTERLACE},{SCALE_FIELDS}"),
    "dv-576i": Clip("dv", ["-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-aspect", "4:3"], size="720x576", seconds=5,
                    fit="setfield=bff,fieldorder=tff,scale=1440:1080:interl=1:flags=bilinear:in_color_matrix=bt601"
                        ":out_color_matrix=bt709,pad=1920:1080:240:0,setsar=1"),
    "h264-2160p50": Clip("mov", [*X264, *rate("60M"), "-pix_fmt", "yuv420p"], size="3840x2160", rate=50, seconds=5,
                         fit=f"{INTERLACE},{SCALE_FIELDS}"),
}
# The first three are the channel's own clips; the others those of the stations' table in docs/performance.md.
STATION_CLIPS = [kind for kind in CLIPS if CLIPS[kind].seconds < 30] + ["h264"]
# Beside the table: 10-bit 4:2:2 intra at 720p50, as cameras record it, scaled.
CLIPS["h264-422-intra-720p50"] = Clip("mxf", [*X264, *rate("100M"), "-profile:v", "high422", "-pix_fmt", "yuv422p10le",
                                              "-x264-params", "keyint=1"], size="1280x720", rate=50, seconds=5,
                                      fit=f"{INTERLACE},{SCALE_FIELDS}")

LOWER_THIRD = """<Layout>
<Obj_Rect X="160" Y="800" W="1200" H="140"><Line Width="0" /><Face ClrType="Gradient" ColorA="E0102060" ColorB="A04080C0" /></Obj_Rect>
<Obj_Text X="190" Y="820" FSize="72">The evening news<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text></Layout>"""
LOGO = """<Layout>
<Obj_Circle X="1660" Y="60" W="180" H="180"><Line Color="FFFFFFFF" Width="6" /><Face Color="C0FF4000" /></Obj_Circle></Layout>"""
CRAWL = """<Layout>
<Obj_Rect X="0" Y="980" W="1920" H="64"><Line Width="0" /><Face Color="C0000000" /></Obj_Rect>
<Obj_Crawl X="0" Y="984" W="1920" H="56" FSize="44" CrRoSpeed="9" CrRoLoop="1" CrRoOff="0">Markets close higher as the weather
turns mild across the country + <Line Width="0" /><Face Color="FFFFFF00" /></Obj_Crawl></Layout>"""
# The layers that the three pages go to, bottom to top.
GRAPHICS = {"#Layer_001": LOWER_THIRD, "#Layer_002": CRAWL, "#Logo_0": LOGO}


def make_clip(kind, folder):
    """A clip of that kind with stereo sound, made once for each folder."""
    clip = CLIPS[kind]
    path = Path(folder) / f"{kind}-{clip.seconds}.{clip.container}"
    if not path.exists():
        picture = PICTURE.format(size=clip.size, rate=clip.rate, seconds=clip.seconds)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i",
                        SOUND.format(seconds=clip.seconds), *clip.options, "-c:a", "pcm_s16le", "-ac", "2", str(path)],
                       check=True)
    return path


def write_pages(folder):
    """The news graphics as page files, by layer."""
    pages = {}
    for layer, page in GRAPHICS.items():
        pages[layer] = Path(folder) / f"{layer.strip('#')}.kmy"
        pages[layer].write_text(page)
    return pages


def start_castora(desktop, program, cores, options=()):
    """Castora at 1080i50 with the engine's own settings, on these cores, with the news graphics on air."""
    from castora import Castora
    from render_client import DONE, RenderClient, find_server

    restore = pinned(cores)
    try:
        castora = Castora(desktop, program, {"Options": {"Video Standard": "HD1080 i50", "Engine.Cache.Video.Frames": -1,
                                                        "Engine.Cache.Audio.Frames": -1, **dict(options)}})
    finally:
        harness.Desktop.start = restore
    harness.wait_until(lambda: find_server(desktop.runtime), "the layers")
    with RenderClient(desktop.runtime) as client:
        for layer, page in write_pages(desktop.folder).items():
            assert client.send_xml(f'<SetupEffect Wnd="{layer}" File="{page}"/><PlayEffect Wnd="{layer}"/>') == DONE
    return castora


def pinned(cores):
    """Makes the programs that a desktop starts run on these cores only, e.g. "0-3"."""
    start = harness.Desktop.start

    def start_pinned(self, program, *arguments, **options):
        return self.spawn("taskset", "-c", cores, self.install(program), *arguments, **options)

    harness.Desktop.start = start_pinned
    return start


class Readings:
    """CPU seconds and resident memory of a process and its threads, from the moment it is made."""

    TICKS = os.sysconf("SC_CLK_TCK")

    def __init__(self, pid):
        self.folder = Path(f"/proc/{pid}")
        self.started, self.cpu_at_start, self.faults_at_start = time.monotonic(), self.cpu(), self.faults()
        self.memory = []

    def stat(self):
        """The fields of the process's stat after its name, its threads that ended included."""
        return (self.folder / "stat").read_text().rsplit(")", 1)[1].split()

    def cpu(self):
        fields = self.stat()
        return (int(fields[11]) + int(fields[12])) / self.TICKS

    def faults(self):
        """Page faults so far, minor and major."""
        fields = self.stat()
        return int(fields[7]) + int(fields[9])

    def faults_per_second(self):
        return (self.faults() - self.faults_at_start) / (time.monotonic() - self.started)

    def resident_mib(self):
        status = dict(line.split(":", 1) for line in (self.folder / "status").read_text().splitlines())
        return int(status["VmRSS"].split()[0]) / 1024

    def follow(self, seconds):
        """Reads the memory once a second for that long."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.memory.append(self.resident_mib())
            time.sleep(1)

    def result(self):
        """CPU seconds per second, the median and the peak of the resident MiB."""
        load = (self.cpu() - self.cpu_at_start) / (time.monotonic() - self.started)
        return load, statistics.median(self.memory), max(self.memory)


def median_of(runs):
    """Each figure's median over runs of tuples."""
    return tuple(statistics.median(values) for values in zip(*runs))
