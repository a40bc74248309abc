"""Pages that need the card, with video windows or larger than the processor draws, taken on air over a playing
channel, as a receiver that times each frame sees them."""

import os
import subprocess
import threading
import time
import unittest

from castora import COLUMNS, FRAME_MS, CastoraTest, make_clip, read_number
from harness import SANITIZED, wait_until
from render_client import DONE, RenderClient, find_server

LAYER = "#Layer_001"
# A layer above it.
UPPER = "#Layer_002"
ROWS = 6
# Frames read before and after the take.
BEFORE, AFTER = 100, 150
# Later than this behind its time, a frame has missed its slot at a receiver that shows it as it comes.
MOST_LATENESS_MS = FRAME_MS
# Showings of a page after its first, which they are compared with.
LATER_SHOWINGS = 3


class TimedReceiver:
    """Reads the output's pictures from ffmpeg's pipe as they come, each with the monotonic time of its arrival and
    the test clip's number in its middle row; the top row at the right edge tells a window's red from black. The
    pictures themselves, ROWS rows of COLUMNS pixels, are kept in `pictures`, which is never shorter."""

    def __init__(self, desktop, name="NDI0"):
        announcement = desktop.runtime / "video" / name
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        self.process = desktop.spawn(
            "ffmpeg", "-v", "fatal", "-probesize", 32, "-fflags", "nobuffer", "-i", url, "-map", "0:v",
            "-vf", f"scale={COLUMNS}:{ROWS}:flags=neighbor+full_chroma_int", "-pix_fmt", "rgb24",
            "-fps_mode", "passthrough", "-threads", 1, "-flush_packets", 1, "-f", "rawvideo", "-",
            stdout=subprocess.PIPE)
        self.frames = []  # (arrival, number, whether the window shows)
        self.pictures = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        size, row = COLUMNS * ROWS * 3, COLUMNS * 3
        while len(picture := self.process.stdout.read(size)) == size:
            self.pictures.append(picture)
            red, green, _ = picture[row - 3:row]
            self.frames.append((time.monotonic(), read_number(picture[row * (ROWS // 2):][:row]),
                                red > 160 and green < 90))


def lateness(arrivals):
    """How many ms each frame came behind its slot, which runs from the earliest that the BEFORE frames before the
    take allow."""
    origin = min(arrival - index * FRAME_MS / 1000 for index, arrival in enumerate(arrivals[:BEFORE]))
    return [(arrival - origin) * 1000 - index * FRAME_MS for index, arrival in enumerate(arrivals)]


def late_frames(arrivals):
    """The frames, counted from the take, that came more than a period behind their slot, and by how many ms."""
    return [(index - BEFORE, round(ms)) for index, ms in enumerate(lateness(arrivals)) if ms > MOST_LATENESS_MS]


def make_red_clip(path, size, field_order):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"color=c=red:s={size[0]}x{size[1]}:r=25:d=4",
                    "-pix_fmt", "yuv420p" if field_order == "progressive" else "yuv422p", "-c:v", "libx264",
                    "-preset", "ultrafast", "-field_order", field_order, str(path)], check=True)
    return path


def maps_renderer(pid):
    """Whether the process has the software renderer's driver mapped, which opening the card loads."""
    with open(f"/proc/{pid}/maps") as maps:
        return any(line.rstrip().endswith("_dri.so") for line in maps)


def window_page(path, clip, box):
    left, top, right, bottom = box
    path.write_text(f'<Layout><Obj_Clip X="{left}" Y="{top}" W="{right - left}" H="{bottom - top}" ClipFile="{clip}" '
                    'ClipLoop="1" ClipScale="1"><Line Width="0" /></Obj_Clip></Layout>')
    return path


class VideoPageTest(CastoraTest):
    def play_channel(self):
        """Castora playing a numbered channel, and a receiver that has timed BEFORE frames of it; the card is closed."""
        # A sanitizer's build keeps no real time on one core: there the tests check the threads of the take alone.
        cores = os.sched_getaffinity(0) if SANITIZED else {max(os.sched_getaffinity(0))}
        channel = make_clip(self.path("channel.mov"), 0, 1000)
        castora = self.start([f'<Clip File="{channel}" DurR="{1000 * FRAME_MS}" />'],
                             preexec_fn=lambda: os.sched_setaffinity(0, cores))
        wait_until(lambda: find_server(self.desktop.runtime), "the layers")
        output = TimedReceiver(self.desktop)
        castora.control.command("PLAY")
        wait_until(lambda: sum(number is not None for _, number, _ in output.frames) > BEFORE, "the clip")
        self.assertFalse(maps_renderer(castora.process.pid), "the card was open before the page")
        return castora, output

    def stop_channel(self, castora, output):
        castora.control.command("STOP")
        castora.control.wait_state("idle")
        self.assertEqual(castora.close(), 0)
        output.process.kill()
        output.process.wait()

    def test_a_page_with_video_goes_on_air_without_a_late_missing_or_repeated_frame_on_one_core(self):
        # The channel starts without the card, which the page's loader and the window's producer open beside the
        # frames: opened where they are composed, it would hold them back by far more than a frame.
        cases = [("a progressive 4:2:0 window, pixel for pixel", (720, 96), "progressive", (0, 0, 720, 96)),
                 ("an interlaced 4:2:2 window, enlarged over the top half", (352, 96), "tt", (0, 0, 720, 288))]
        for name, size, field_order, box in cases:
            with self.subTest(name):
                # This machine's shader cache may hold the renderer's machine code already: an empty one is that of a
                # machine that shows such a page for the first time.
                self.desktop.env["MESA_SHADER_CACHE_DIR"] = str(self.path(f"shader-cache-{field_order}"))
                page = window_page(self.path("window.kmy"), make_red_clip(self.path(f"red-{field_order}.mkv"), size,
                                                                          field_order), box)
                castora, output = self.play_channel()
                taken = len(output.frames)
                with RenderClient(self.desktop.runtime) as client:
                    self.assertEqual(client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"/>'
                                                     f'<PlayEffect Wnd="{LAYER}"/>'), DONE)
                wait_until(lambda: len(output.frames) > taken + AFTER, "the frames after the take")
                frames = output.frames[taken - BEFORE:taken + AFTER]
                self.assertTrue(maps_renderer(castora.process.pid), "the card was not opened for the page")
                self.stop_channel(castora, output)

                late = late_frames([arrival for arrival, _, _ in frames])
                numbers = [number for _, number, _ in frames]
                self.assertTrue(any(shows for _, _, shows in frames), "the window's video never showed")
                if SANITIZED:
                    continue
                self.assertEqual(late, [], "frames (from the take) and how late they came, in ms")
                self.assertEqual(numbers, list(range(numbers[0], numbers[0] + len(frames))))

    def test_the_first_page_larger_than_the_processor_draws_shows_as_soon_as_later_ones_without_a_late_frame(self):
        # Over a box on the lower half, which the processor draws, a page of two boxes over the lower two thirds, the
        # nearer one a gradient into half transparency: the two layers are more at once than the processor usually
        # draws, so that the card draws them once open. The third of the receiver's rows tells the page from the
        # channel at its right edge; the top one, where the channel's numbers are read, stays clear.
        under = self.path("under.kmy")
        under.write_text('<Layout><Obj_Rect X="0" Y="288" W="720" H="288"><Line Width="0" /><Face Color="FF20A040" />'
                         '</Obj_Rect></Layout>')
        page = self.path("large.kmy")
        page.write_text('<Layout><Obj_Rect X="0" Y="192" W="720" H="384"><Line Width="0" /><Face Color="FF2040A0" />'
                        '</Obj_Rect><Obj_Rect X="0" Y="384" W="720" H="192"><Line Width="0" /><Face ClrType="Gradient" '
                        'ColorA="FFFF0000" ColorB="80FFFF00" /></Obj_Rect></Layout>')
        row = COLUMNS * 3
        page_rows = slice(row * 2, row * ROWS)

        def shows(picture):
            red, green, blue = picture[row * 3 - 3:row * 3]
            return blue > 120 and red < 90 and green < 110

        castora, output = self.play_channel()
        client = self.enterContext(RenderClient(self.desktop.runtime))
        self.assertEqual(client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{under}"/><PlayEffect Wnd="{LAYER}"/>'),
                         DONE)
        wait_until(lambda: output.pictures[-1][row * ROWS - 3:][1] > 120, "the box under the page")
        self.assertFalse(maps_renderer(castora.process.pid), "the card was opened for the box under the page")
        takes, shown, first_take = [], [], None
        for attempt in range(1 + LATER_SHOWINGS):
            taken = len(output.pictures)
            self.assertEqual(client.send_xml(f'<SetupEffect Wnd="{UPPER}" File="{page}"/><PlayEffect Wnd="{UPPER}"/>'),
                             DONE)
            at = wait_until(lambda: next((index for index in range(taken, len(output.pictures))
                                          if shows(output.pictures[index])), None), "the page")
            takes.append(at - taken + 1)
            shown.append(output.pictures[at][page_rows])
            if attempt == 0:
                first_take = taken
                wait_until(lambda: len(output.frames) > taken + AFTER, "the frames after the take")
            self.assertEqual(client.send_xml(f'<SetupOUTEffect Wnd="{UPPER}"/><PlayEffect Wnd="{UPPER}"/>'), DONE)
            wait_until(lambda: not shows(output.pictures[-1]), "the page cleared")
        self.assertTrue(maps_renderer(castora.process.pid), "the card was not opened for the page")
        self.stop_channel(castora, output)

        print(f"\nframes from the command to the page, the first time and after: {takes}")
        # The first showing is drawn on the processor while the card opens, the later ones by the card.
        self.assertLessEqual(takes[0], max(takes[1:]) + 1, "frames from the command to the page")
        for later in shown[1:]:
            self.assertEqual(later, shown[0], "the page's pixels, drawn by the card, against the first showing's")
        if SANITIZED:
            return
        frames = output.frames[first_take - BEFORE:first_take + AFTER]
        print(f"the latest frame after the first take: {max(lateness([arrival for arrival, _, _ in frames])[BEFORE:]):.1f}"
              " ms behind its slot")
        self.assertEqual(late_frames([arrival for arrival, _, _ in frames]), [],
                         "frames (from the first take) and how late they came, in ms")
        numbers = [read_number(picture[:row]) for picture in output.pictures[first_take - BEFORE:first_take + AFTER]]
        self.assertEqual(numbers, list(range(numbers[0], numbers[0] + len(numbers))))


if __name__ == "__main__":
    unittest.main()
