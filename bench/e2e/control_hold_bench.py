"""How long Castora's control port keeps a client waiting while a heavy page loads: by render command, as a clip's
logo, and while Clear CG comes during the load.

    python3 bench/e2e/control_hold_bench.py [--cores 11-12] [--pages outline300,jpeg] [--cases render,logo,clear]

A client asks the control port for a heartbeat every 20 ms, from outside, and times each answer. Castora runs PAL with
a clip on air, on pinned cores. The longest answer over three idle seconds is the idle time.

- render: for each page, the longest answer from the render command's sending until its answer came and one second
  after. The page is then cleared. The render command's own time is given beside it, with Castora's CPU seconds over
  that time and its peak resident memory so far.
- logo: a program of clips, each with one of the pages as its logo, behind a clip without one; for each page, the
  longest wait of a heartbeat answered while its clip played, with the CPU seconds over the clip.
- clear: for each page, Clear CG is pressed once the render command's load is under way; the longest answer from the
  press until the command was answered and one second after, the command's answer and how long it came after the
  press. A page that loads before the press can come is left out.
"""

import argparse
import struct
import threading
import time

import station

from castora import Castora, Poller, clip, make_clip, thread_cpu_seconds, write_program
from harness import Desktop, wait_until
from render_client import DONE, RenderClient, find_server

IDLE_S = 3
AFTER_S = 1
# Each logo's clip: longer than the slowest page takes.
LOGO_CLIP_S = 9
# The render command's thread has spent this much on a load before Clear CG is pressed.
LOAD_UNDER_WAY_S = 0.05


def text_objects(count):
    """That many text objects with a 3-px outline, in rows over the picture."""
    objects = "".join(f'<Obj_Text X="{index % 12 * 60}" Y="{index // 12 % 48 * 12}" FSize="24">Text {index}'
                      '<Line Color="FF000000" Width="3" /><Face Color="FFFFFFFF" /></Obj_Text>'
                      for index in range(count))
    return f"<Layout>{objects}</Layout>"


def long_text(characters):
    words = ("word " * (characters // 5 + 1))[:characters]
    return (f'<Layout><Obj_Text X="0" Y="0" W="720" H="576" FSize="20">{words}'
            '<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text></Layout>')


def fed_text(folder, size):
    """A text object fed from a file of about that many bytes of lines of ten words, which run on past the picture."""
    line = "news from the station weather market sport late update traffic now"
    file = folder / f"fed{size}.txt"
    file.write_text("\r\n".join([line] * (size // (len(line) + 2) + 1)))
    return (f'<Layout><Obj_Text X="40" Y="40" FSize="20" ExtType="1" ExtFile="{file}"><Line Width="0" />'
            '<Face Color="FFFFFFFF" /></Obj_Text></Layout>')


def declaring_jpeg(path, width, height):
    """A small JPEG whose frame header claims that size."""
    path.write_bytes(b"")
    station.subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=64x64", "-frames:v", "1",
                            str(path)], check=True)
    data = bytearray(path.read_bytes())
    frame = data.index(b"\xff\xc0")
    data[frame + 5:frame + 9] = struct.pack(">HH", height, width)
    path.write_bytes(data)
    return path


def declaring_bmp(path, width, height):
    """A 24-bit BMP header that claims that size, followed by a few rows only."""
    rows = b"\x00\x00\xff" * width * 4
    header = struct.pack("<2sIHHI", b"BM", 54 + width * height * 3, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, width * height * 3, 2835, 2835, 0, 0)
    path.write_bytes(header + info + rows)
    return path


def image_page(picture):
    return (f'<Layout><Obj_Image X="0" Y="0" W="720" H="576" File="{picture}"><Line Width="0" /></Obj_Image>'
            "</Layout>")


def write_pages(folder):
    pages = {
        "300 text objects with a 3-px outline": text_objects(300),
        "1,000 of them": text_objects(1000),
        "3,000 of them": text_objects(3000),
        "a text of 1,000,000 characters": long_text(1_000_000),
        "a text fed from a 4 MB file": fed_text(folder, 4 << 20),
        "a text fed from a 64 MB file": fed_text(folder, 64 << 20),
        "a JPEG declaring 23000 x 23000": image_page(declaring_jpeg(folder / "huge.jpg", 23000, 23000)),
        "a BMP declaring 23000 x 23000": image_page(declaring_bmp(folder / "huge.bmp", 23000, 23000)),
    }
    paths = {}
    for index, (name, page) in enumerate(pages.items()):
        paths[name] = folder / f"page{index}.kmy"
        paths[name].write_text(page)
    return paths


def peak_mib(pid):
    status = dict(line.split(":", 1) for line in open(f"/proc/{pid}/status").read().splitlines())
    return int(status["VmHWM"].split()[0]) / 1024


def longest(poller, start, end):
    """In seconds, of the heartbeats sent between the two times."""
    return max(poller.between(start, end), default=0) / 1000


def longest_answered(poller, start, end):
    """In seconds, of the heartbeats answered between the two times."""
    return max((wait for sent, wait in poller.waits if start <= sent + wait / 1000 <= end), default=0) / 1000


def start(desktop, cores, playlist, settings=None):
    program = write_program(desktop.folder / "day.qzpp", playlist)
    restore = station.pinned(cores)
    try:
        castora = Castora(desktop, program, settings)
    finally:
        station.harness.Desktop.start = restore
    castora.control.command("PLAY")
    wait_until(lambda: find_server(desktop.runtime), "the layers")
    return castora


def idle_row(castora, poller):
    start = time.monotonic()
    time.sleep(IDLE_S)
    return longest(poller, start, time.monotonic()), 0, 0, peak_mib(castora.process.pid), ""


def measure_render(desktop, cores, paths):
    castora = start(desktop, cores, [clip(make_clip(desktop.folder / "clip.mov", 0, 1500))])
    poller = Poller(castora.port)
    results = {"idle": idle_row(castora, poller)}
    readings = station.Readings(castora.process.pid)
    with RenderClient(desktop.runtime) as client:
        for name, path in paths.items():
            start_time, cpu = time.monotonic(), readings.cpu()
            result = client.send_xml(f'<SetupEffect Wnd="#Layer_001" File="{path}"/>')
            took, cpu = time.monotonic() - start_time, readings.cpu() - cpu
            time.sleep(AFTER_S)
            results[name] = (longest(poller, start_time, time.monotonic()), took, cpu, peak_mib(castora.process.pid),
                             result)
            assert client.send_xml('<SetupEffect Wnd="#Layer_001"/><PlayEffect Wnd="#Layer_001"/>') == DONE
            time.sleep(0.5)
    poller.stop()
    castora.disconnect()
    return results


def measure_logos(desktop, cores, paths):
    presets = {"LP_Size": max(10, len(paths))}
    for index, path in enumerate(paths.values()):
        presets.update({f"Name_{index}": f"Page {index}", f"File_{index}": path, f"Plane_{index}": -1})
    clips = [clip(make_clip(desktop.folder / "first.mov", 0, IDLE_S * 50), SLogo=-1)]
    logo_clip = make_clip(desktop.folder / "logo.mov", 1000, LOGO_CLIP_S * 25)
    clips += [clip(logo_clip, SLogo=index + 1) for index in range(len(paths))]
    castora = start(desktop, cores, clips, {"Logo setup": presets})
    ids = castora.control.item_ids()
    poller = Poller(castora.port)
    results = {"idle": idle_row(castora, poller)}
    readings = station.Readings(castora.process.pid)
    wait_until(lambda: castora.control.state()[1] == ids[1], "the first logo's clip", limit=IDLE_S * 4)
    # The clips follow each other by the output's clock, which a held control port would not tell in time. A clip's
    # logo may hold the heartbeat sent just before the clip change is seen, so the heartbeats count by their answers.
    began = time.monotonic()
    for index, name in enumerate(paths):
        start_time, cpu = began + index * LOGO_CLIP_S, readings.cpu()
        time.sleep(max(start_time + LOGO_CLIP_S - time.monotonic(), 0))
        held = longest_answered(poller, start_time, start_time + LOGO_CLIP_S)
        results[name] = (held, LOGO_CLIP_S, readings.cpu() - cpu, peak_mib(castora.process.pid), "")
    poller.stop()
    castora.disconnect()
    return results


def measure_clear(desktop, cores, paths):
    castora = start(desktop, cores, [clip(make_clip(desktop.folder / "clip.mov", 0, 1500))])
    poller = Poller(castora.port)
    results = {"idle": idle_row(castora, poller)}
    pid = castora.process.pid
    with RenderClient(desktop.runtime) as client:
        for name, path in paths.items():
            answers = []
            command = f'<SetupEffect Wnd="#Layer_001" File="{path}"/><PlayEffect Wnd="#Layer_001"/>'
            loading = threading.Thread(target=lambda: answers.append(client.send_xml(command)))
            spent = thread_cpu_seconds(pid, "Render commands")
            loading.start()
            wait_until(lambda: not loading.is_alive() or thread_cpu_seconds(pid, "Render commands") > spent +
                       LOAD_UNDER_WAY_S, "the load under way")
            if not loading.is_alive():
                assert client.send_xml('<SetupEffect Wnd="#Layer_001"/><PlayEffect Wnd="#Layer_001"/>') == DONE
                continue
            pressed = time.monotonic()
            castora.press("clear cg")
            loading.join()
            answered = time.monotonic()
            time.sleep(AFTER_S)
            results[name] = (longest(poller, pressed, time.monotonic()), answered - pressed, 0, peak_mib(pid), answers[0])
    poller.stop()
    castora.disconnect()
    return results


CASES = {"render": ("render command", measure_render), "logo": ("its clip", measure_logos),
         "clear": ("answer after the press", measure_clear)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cores", default="11-12")
    parser.add_argument("--pages", default="", help="parts of the pages' names, separated by commas")
    parser.add_argument("--cases", default=",".join(CASES), help="of render, logo and clear, separated by commas")
    arguments = parser.parse_args()
    names = [name for name in arguments.pages.split(",") if name]
    for case in arguments.cases.split(","):
        what, measure = CASES[case]
        with Desktop() as desktop:
            paths = {name: path for name, path in write_pages(desktop.folder).items()
                     if not names or any(part in name for part in names)}
            results = measure(desktop, arguments.cores, paths)
        print(f"\n{case}\n{'page':40} {'control port held':>18} {what:>23} {'CPU':>7} {'peak':>9}  result")
        for name, (held, took, cpu, peak, result) in results.items():
            print(f"{name:40} {held * 1000:15.0f} ms {took * 1000:20.0f} ms {cpu:5.2f} s {peak:5.0f} MiB  {result}")

if __name__ == "__main__":
    main()
