"""Pixmere's resident memory over render commands that load heavy pages and clear them again.

    taskset -c 6-9 python3 bench/e2e/render_memory_bench.py [--rounds 60] [--kinds pictures,clip,on-air] [--program PATH]

Pixmere runs at 1080i50. A round sends one render command that loads a page onto a layer and plays it, waits until the
page is on, then one that empties the layer. The pictures' pages each hold two stills of their own, of sizes from 1.1
to 8.3 million pixels, among twelve files that together hold more than the picture cache keeps, so that most rounds
decode their pictures afresh and free those of an earlier round. The clip's page holds a full HD clip, which plays
until a quarter of it has shown. VmRSS is read after a warm-up of three rounds, after every tenth round and after the
last clear; --program runs another build of Pixmere.
"""

import argparse
import os
import statistics
import sys
import time
import xml.etree.ElementTree as xml
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))

from harness import Desktop, wait_until  # noqa: E402
from render_client import DONE, REPLIED, RenderClient, find_server  # noqa: E402

LAYER = "#Layer_001"
CLIP_ID = 0x51
WARM_UP = 3
ON_AIR_S = 10
# Width and height of each still; four of them hold more than the picture cache's 64 MiB.
SIZES = [(3840, 2160), (2560, 1440), (1920, 1080), (3000, 2000), (1280, 860), (3200, 1800)]


def resident_mib(pid):
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines())
    return int(status["VmRSS"].split()[0]) / 1024


def make_pictures(desktop, folder):
    paths = []
    for index in range(2 * len(SIZES)):
        width, height = SIZES[index % len(SIZES)]
        path = folder / f"still{index}.png"
        desktop.run("ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc2=s={width}x{height}:r=1",
                    "-vf", f"hue=h={index * 30}", "-frames:v", "1", path)
        paths.append(path)
    return paths


def picture_pages(pictures):
    """The page of each round, in turn: two stills, each on half of the frame."""
    for index in range(len(pictures)):
        first, second = pictures[index], pictures[(index * 5 + 3) % len(pictures)]
        yield (f'<Layout><Obj_Image X="0" Y="0" W="960" H="1080" File="{first}"><Line Width="0" /></Obj_Image>'
               f'<Obj_Image X="960" Y="0" W="960" H="1080" File="{second}"><Line Width="0" /></Obj_Image></Layout>')


def make_clip(desktop):
    clip = desktop.folder / "clip.mov"
    desktop.run("ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=25:d=4", "-c:v", "libx264",
                "-preset", "veryfast", "-pix_fmt", "yuv420p", clip)
    return clip


def clip_pages(desktop):
    clip = make_clip(desktop)
    while True:
        yield (f'<Layout><Obj_Clip ID="{CLIP_ID:x}" X="0" Y="0" W="1920" H="1080" ClipFile="{clip}"><Line Width="0" />'
               "</Obj_Clip></Layout>")


def clip_position(client):
    """From 0 to 1 as the clip plays."""
    assert client.send_xml(f'<ObjGetEffectPos Wnd="{LAYER}" ID="{CLIP_ID:x}"/>') == REPLIED
    return float(xml.fromstring(client.block[4:].decode("utf-16-le", "replace").split("\0")[0]).get("Pos"))


def load(client, page):
    """Seconds until the render command that loads and plays the page is answered."""
    sent = time.monotonic()
    assert client.send_xml(f"<SetupEffect Wnd=\"{LAYER}\">{page}</SetupEffect><PlayEffect Wnd=\"{LAYER}\"/>") == DONE
    return time.monotonic() - sent


def clear(client):
    assert client.send_xml(f'<SetupEffect Wnd="{LAYER}"/>') == DONE


def cpu_and_faults(pid):
    """CPU seconds and minor page faults so far."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"), int(fields[7])


def on_air(client, pid, pictures, clip):
    """CPU seconds and minor faults a second, over ON_AIR_S, with a page of two stills and the clip looping."""
    page = next(picture_pages(pictures)).replace("</Layout>", f'<Obj_Clip X="480" Y="270" W="960" H="540" '
                                                 f'ClipFile="{clip}" ClipLoop="1"><Line Width="0" /></Obj_Clip></Layout>')
    load(client, page)
    wait_until(lambda: client.position(LAYER) == 1, "the page")
    time.sleep(1)
    (cpu, faults), started = cpu_and_faults(pid), time.monotonic()
    time.sleep(ON_AIR_S)
    (cpu_after, faults_after), seconds = cpu_and_faults(pid), time.monotonic() - started
    clear(client)
    return (cpu_after - cpu) / seconds, (faults_after - faults) / seconds


def rounds_of(client, pid, kind, pages, played, rounds):
    readings, loads = [], []
    for number in range(1, WARM_UP + rounds + 1):
        loads.append(load(client, next(pages)))
        wait_until(played, "the page")
        clear(client)
        done = number - WARM_UP
        if done == 0 or (done > 0 and done % 10 == 0):
            readings.append((done, resident_mib(pid)))
    return (f"{kind}: the load answered after {statistics.median(loads) * 1000:.0f} ms (median), MiB after round " +
            ", ".join(f"{done}: {mib:.1f}" for done, mib in readings))


def measure(program, kind, rounds):
    with Desktop() as desktop:
        (desktop.programs / "Config.cfg").write_text("[Output]\nVideo Standard=HD1080 i50\n")
        if program:
            os.link(program, desktop.programs / "Pixmere")
        server = desktop.start("Pixmere")
        wait_until(lambda: find_server(desktop.runtime), "the server")
        with RenderClient(desktop.runtime) as client:
            if kind == "on-air":
                cpu, faults = on_air(client, server.pid, make_pictures(desktop, desktop.folder), make_clip(desktop))
                report = f"on air: {cpu:.3f} CPU s a second, {faults:.0f} minor faults a second"
            elif kind == "clip":
                report = rounds_of(client, server.pid, kind, clip_pages(desktop),
                                   lambda: clip_position(client) >= 0.25, rounds)
            else:
                pages = list(picture_pages(make_pictures(desktop, desktop.folder)))
                report = rounds_of(client, server.pid, kind, iter(pages * (rounds // len(pages) + 2)),
                                   lambda: client.position(LAYER) == 1, rounds)
            client.send_xml("<SrvKill/>")
            server.wait(60)
    return report


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=60)
    parser.add_argument("--kinds", default="pictures,clip,on-air")
    parser.add_argument("--program", help="a Pixmere to run in place of the build's")
    arguments = parser.parse_args()
    print(f"load average {os.getloadavg()[0]:.1f}", flush=True)
    for kind in arguments.kinds.split(","):
        print(measure(arguments.program, kind, arguments.rounds), flush=True)
    print(f"load average {os.getloadavg()[0]:.1f}", flush=True)


if __name__ == "__main__":
    main()
