"""How long Castora's control port keeps a client waiting while a render command loads a heavy page.

    python3 bench/e2e/control_hold_bench.py [--cores 11-12] [--pages outline300,jpeg]

A client asks the control port for a heartbeat every 20 ms, from outside, and times each answer. Castora runs PAL with
a clip on air, on pinned cores. The longest answer over three idle seconds is the idle time; for each page, the longest
answer from the render command's sending until its answer came and one second after. The page is then cleared. The
render command's own time is given beside it, with Castora's CPU seconds over that time and its peak resident memory
so far.
"""

import argparse
import struct
import threading
import time

import station

from castora import Castora, Connection, clip, make_clip, write_program
from harness import Desktop, wait_until
from render_client import DONE, RenderClient, find_server

POLL_S = 0.02
IDLE_S = 3
AFTER_S = 1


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


class Poller:
    """Asks for a heartbeat every 20 ms and keeps (time sent, seconds to the answer)."""

    def __init__(self, port):
        self.answers = []
        self._socket = wait_until(lambda: Connection._connect(port), "the control port")
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        pending = b""
        while not self._stop.is_set():
            sent = time.monotonic()
            self._socket.sendall(b"<mos><heartbeat/></mos>")
            while b"</heartbeat>" not in pending and b"<heartbeat" not in pending:
                pending += self._socket.recv(65536)
            pending = pending[pending.index(b"heartbeat") + 9:]
            pending = pending[pending.find(b"</mos>") + 6:] if b"</mos>" in pending else b""
            answered = time.monotonic()
            self.answers.append((sent, answered - sent))
            time.sleep(max(POLL_S - (time.monotonic() - sent), 0))

    def longest(self, start, end):
        return max((took for sent, took in self.answers if start <= sent <= end), default=0)

    def close(self):
        self._stop.set()
        self._thread.join()
        self._socket.close()


def measure(cores, names):
    with Desktop() as desktop:
        paths = write_pages(desktop.folder)
        on_air = make_clip(desktop.folder / "clip.mov", 0, 1500)
        program = write_program(desktop.folder / "day.qzpp", [clip(on_air)])
        restore = station.pinned(cores)
        try:
            castora = Castora(desktop, program)
        finally:
            station.harness.Desktop.start = restore
        castora.control.command("PLAY")
        wait_until(lambda: find_server(desktop.runtime), "the layers")
        poller = Poller(castora.port)
        start = time.monotonic()
        time.sleep(IDLE_S)
        readings = station.Readings(castora.process.pid)
        results = {"idle": (poller.longest(start, time.monotonic()), 0, 0, peak_mib(castora.process.pid), "")}
        with RenderClient(desktop.runtime) as client:
            for name, path in paths.items():
                if names and not any(part in name for part in names):
                    continue
                start, cpu = time.monotonic(), readings.cpu()
                result = client.send_xml(f'<SetupEffect Wnd="#Layer_001" File="{path}"/>')
                took, cpu = time.monotonic() - start, readings.cpu() - cpu
                time.sleep(AFTER_S)
                results[name] = (poller.longest(start, time.monotonic()), took, cpu, peak_mib(castora.process.pid),
                                 result)
                assert client.send_xml('<SetupEffect Wnd="#Layer_001"/><PlayEffect Wnd="#Layer_001"/>') == DONE
                time.sleep(0.5)
        poller.close()
        castora.disconnect()
        return results


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cores", default="11-12")
    parser.add_argument("--pages", default="", help="parts of the pages' names, separated by commas")
    arguments = parser.parse_args()
    names = [name for name in arguments.pages.split(",") if name]
    print(f"{'page':40} {'control port held':>18} {'render command':>15} {'CPU':>7} {'peak':>9}  result")
    for name, (held, took, cpu, peak, result) in measure(arguments.cores, names).items():
        print(f"{name:40} {held * 1000:15.0f} ms {took * 1000:12.0f} ms {cpu:5.2f} s {peak:5.0f} MiB  {result}")


if __name__ == "__main__":
    main()
