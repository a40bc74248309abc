"""Castora's and Pixmere's pictures as a waveform monitor sees them: edges, levels, fields and damaged clips."""

import contextlib
import subprocess
import unittest

from castora import COLUMNS, CastoraTest, clip, make_clip
from harness import wait_until
from render_client import RenderClient, find_server

LAYER = "#Layer_001"
SIZES = {"PAL": (720, 576), "PAL p50": (720, 576), "HD1080 i50": (1920, 1080), "HD1080 p25": (1920, 1080)}
# What the stream says of itself in each standard: matrix, range and field order.
TAGS = {"PAL": ("bt470bg", "tv", "tt"), "PAL p50": ("bt470bg", "tv", "progressive"),
        "HD1080 i50": ("bt709", "tv", "tt"), "HD1080 p25": ("bt709", "tv", "progressive")}
BLACK_Y, WHITE_Y = 16, 235
# A white box on a page, at whole pixels.
BOX = (100, 300, 300, 400)


def box_page(path, box=BOX, cover=None):
    """A page with a white box; `cover` adds a transparent rectangle of that size over the whole picture."""
    left, top, right, bottom = box
    clear = (f'<Obj_Rect X="0" Y="0" W="{cover[0]}" H="{cover[1]}"><Line Width="0" /><Face Color="00000000" />'
             "</Obj_Rect>" if cover else "")
    path.write_text(f'<Layout>{clear}<Obj_Rect X="{left}" Y="{top}" W="{right - left}" H="{bottom - top}">'
                    '<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Rect></Layout>')
    return path


class RawReceiver:
    """Takes the sender's frames as they are sent, without converting them."""

    def __init__(self, desktop, size, pixel_bytes=2, name="NDI0"):
        announcement = desktop.runtime / "video" / name
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        self.size, self.frame_bytes = size, size[0] * size[1] * pixel_bytes
        self._path = desktop.folder / f"raw-{id(self)}.bin"
        self.process = desktop.spawn("ffmpeg", "-v", "fatal", "-probesize", 32, "-i", url, "-map", "0:v",
                                     "-c:v", "copy", "-flush_packets", 1, "-f", "rawvideo", self._path)

    def count(self):
        return self._path.stat().st_size // self.frame_bytes if self._path.exists() else 0

    def frame(self, index):
        with open(self._path, "rb") as file:
            file.seek(index * self.frame_bytes)
            return file.read(self.frame_bytes)

    def next_frame(self, condition=lambda frame: True, what="a frame"):
        """The first frame from now on that meets the condition."""
        seen = self.count()

        def find():
            nonlocal seen
            while seen < self.count():
                seen += 1
                if condition(frame := self.frame(seen - 1)):
                    return frame
            return None

        return wait_until(find, what)

    def close(self):
        self.process.kill()
        self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def luma(frame, width, x, y):
    """Y of a UYVY frame."""
    return frame[(y * width + x) * 2 + 1]


def make_still(path, size, source="smptehdbars", seconds=4):
    """A lossless clip of one picture, 4:2:2, so that the output carries its samples unchanged."""
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"{source}=s={size[0]}x{size[1]}:r=25:d=1",
                    "-vf", f"loop=-1:1,trim=duration={seconds},setsar=16/15", "-pix_fmt", "yuv422p", "-c:v", "ffv1",
                    str(path)], check=True)
    return path


def make_fields(path, rate, field_order, lines, size=(720, 576), pix_fmt="yuv422p", codec="ffv1"):
    """A lossless clip, PAL-sized unless told otherwise, whose pictures alternate between the two 8-bit levels of
    `lines`, or, interlaced (`field_order` tt or bb), whose lines do; a 10-bit format has them four times as high. A
    progressive one larger than HD is drawn at an eighth of its size and enlarged, since its pictures are even."""
    scale = 4 if pix_fmt.endswith("10le") else 1
    bright, dark = (level * scale for level in lines)
    level = f"if(mod(N,2),{dark},{bright})" if field_order == "progressive" else f"if(mod(Y,2),{dark},{bright})"
    aspect = "16/15" if size == (720, 576) else "1"
    drawn = (size[0] // 8, size[1] // 8) if field_order == "progressive" and size[0] > 1920 else size
    enlarged = f"scale={size[0]}:{size[1]}:flags=neighbor," if drawn != size else ""
    lossless = ["-preset", "ultrafast", "-qp", "0"] if codec == "libx264" else []
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"color=s={drawn[0]}x{drawn[1]}:r={rate}:d=4",
                    "-vf", f"format={pix_fmt},geq=lum='{level}':cb={128 * scale}:cr={128 * scale},{enlarged}"
                    f"setsar={aspect}", "-pix_fmt", pix_fmt, "-c:v", codec, *lossless, "-field_order", field_order,
                    str(path)], check=True)
    return path


def field_levels(frame, width, height, x):
    """The distinct Y levels of the even rows and of the odd rows in one column."""
    column = [luma(frame, width, x, y) for y in range(2, height - 2)]
    return sorted(set(column[0::2])), sorted(set(column[1::2]))


def make_numbered(path, first, frames, codec):
    """A numbered clip as make_clip writes, in another codec, without sound."""
    rows = b"".join(bytes(255 * ((number << 1 | 1) >> column & 1) for column in range(COLUMNS))
                    for number in range(first, first + frames))
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gray", "-s", f"{COLUMNS}x1",
                    "-r", "25", "-i", "-", "-s", "224x180", "-sws_flags", "neighbor", "-aspect", "4:3", "-c:v", codec,
                    "-g", "12", "-bf", "2", "-pix_fmt", "yuv420p", str(path)], input=rows, check=True)
    return path


def damage(path, share=0.2):
    """Overwrites that share of the file's middle with noise that is the same at every run."""
    data = bytearray(path.read_bytes())
    start, length = int(len(data) * (0.5 - share / 2)), int(len(data) * share)
    seed = 1
    for index in range(start, start + length):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        data[index] = seed >> 16 & 255
    path.write_bytes(bytes(data))
    return path


def reference_uyvy(path):
    """The first picture of a clip, in UYVY, as ffmpeg reads it."""
    return subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), "-frames:v", "1", "-pix_fmt", "uyvy422",
                           "-f", "rawvideo", "-"], check=True, capture_output=True).stdout


def make_grid(path, size):
    """A lossless grey clip with a white line of one pixel every 10 rows and columns, from its top left."""
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    f"color=c=0x808080:s={size[0]}x{size[1]}:r=25:d=4,drawgrid=w=10:h=10:t=1:c=white",
                    "-pix_fmt", "yuv422p", "-c:v", "ffv1", str(path)], check=True)
    return path


def grid_level(luma_value):
    """0 for black, 1 for the grid's grey, 2 for its lines."""
    return 0 if luma_value < 60 else 1 if luma_value < 190 else 2


def expected_grid_level(window, x, y):
    left, top, right, bottom = window
    if not (left <= x < right and top <= y < bottom):
        return 0
    return 2 if (x - left) % 10 == 0 or (y - top) % 10 == 0 else 1


class PictureTest(CastoraTest):
    @contextlib.contextmanager
    def castora(self, standard, *playlists, **options):
        """A Castora of that standard serving its layers; one that the block has not closed is ended after it."""
        castora = self.start(*playlists, settings={"Options": {"Video Standard": standard, **options}})
        try:
            wait_until(lambda: find_server(self.desktop.runtime), "Castora's layers")
            yield castora
        finally:
            castora.disconnect()
            if castora.process.poll() is None:
                castora.process.kill()
                castora.process.wait()

    def show(self, page):
        with RenderClient(self.desktop.runtime) as client:
            client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"/><PlayEffect Wnd="{LAYER}"/>')

    def test_a_box_at_whole_pixels_arrives_with_sharp_edges_in_every_standard(self):
        page = box_page(self.path("box.kmy"))
        left, top, right, bottom = BOX
        for standard, (width, height) in SIZES.items():
            with self.subTest(standard=standard), self.castora(standard) as castora:
                receiver = self.enterContext(RawReceiver(self.desktop, (width, height)))
                self.show(page)
                frame = receiver.next_frame(lambda frame: luma(frame, width, 200, 350) == WHITE_Y, "the box")
                across = [luma(frame, width, x, 350) for x in (left - 1, left, right - 1, right)]
                down = [luma(frame, width, 200, y) for y in (top - 1, top, bottom - 1, bottom)]
                self.assertEqual(across, [BLACK_Y, WHITE_Y, WHITE_Y, BLACK_Y])
                self.assertEqual(down, [BLACK_Y, WHITE_Y, WHITE_Y, BLACK_Y])
                receiver.close()
                url = (self.desktop.runtime / "video" / "NDI0").read_text().strip()
                probed = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                                         "stream_tags=colorspace,color_range,field_order", "-of", "csv=p=0", url],
                                        capture_output=True, text=True, timeout=60).stdout.strip()
                self.assertEqual(tuple(sorted(probed.split(","))), tuple(sorted(TAGS[standard])))
                self.assertEqual(castora.close(), 0)

    def test_a_clip_window_shows_its_clip_pixel_for_pixel_where_it_lies(self):
        width, height = 1280, 720
        full = make_grid(self.path("full.mkv"), (width, height))
        small = make_grid(self.path("small.mkv"), (320, 180))
        cases = [("full frame", full, (0, 0, width, height)), ("320 x 180 at 100, 100", small, (100, 100, 420, 280))]
        with self.castora("HD720 p25"):
            receiver = self.enterContext(RawReceiver(self.desktop, (width, height)))
            for name, clip_file, window in cases:
                with self.subTest(name):
                    left, top, right, bottom = window
                    page = self.path(f"{clip_file.stem}.kmy")
                    page.write_text(f'<Layout><Obj_Clip X="{left}" Y="{top}" W="{right - left}" H="{bottom - top}" '
                                    f'ClipFile="{clip_file}" ClipScale="1" /></Layout>')
                    self.show(page)
                    probes = [(left + 5, top + 5), (5, height - 5)]
                    frame = receiver.next_frame(lambda frame: all(
                        grid_level(luma(frame, width, x, y)) == expected_grid_level(window, x, y) for x, y in probes),
                                                "the grid")
                    # Every column along a row between the grid's lines, and every row down such a column, with a
                    # margin of black where the window is smaller than the picture.
                    across = [(x, top + 5) for x in range(width)]
                    down = [(left + 5, y) for y in range(height)]
                    wrong = [(x, y, luma(frame, width, x, y)) for x, y in across + down
                             if grid_level(luma(frame, width, x, y)) != expected_grid_level(window, x, y)]
                    self.assertEqual(wrong[:8], [])

    def test_video_under_a_transparent_page_stays_bit_exact_with_either_blend(self):
        size = SIZES["PAL"]
        still = make_still(self.path("bars.mkv"), size)
        expected = reference_uyvy(still)
        page = box_page(self.path("box.kmy"), cover=size)
        left, top, right, bottom = BOX
        outside = [(x, y) for y in range(0, size[1], 7) for x in range(0, size[0], 3)
                   if not (left <= x < right and top <= y < bottom)]
        for old_blending, pixel_bytes in ((0, 2), (1, 4)):
            with self.subTest(old_blending=old_blending), self.castora(
                    "PAL", [f'<Clip File="{still}" DurR="4000" />'], **{"Engine.CG.Blend.Old": old_blending}) as castora:
                receiver = self.enterContext(RawReceiver(self.desktop, size, pixel_bytes))
                castora.control.command("PLAY")

                def differences(frame, other):
                    """Where two frames differ outside the box, and how, at most the first five."""
                    at = ((x, y, (y * size[0] + x) * pixel_bytes) for x, y in outside)
                    return [(x, y, frame[i:i + pixel_bytes].hex(), other[i:i + pixel_bytes].hex()) for x, y, i in at
                            if frame[i:i + pixel_bytes] != other[i:i + pixel_bytes]][:5]

                def shows_box(frame):
                    """Y, or green, of white."""
                    return frame[(350 * size[0] + 200) * pixel_bytes + 1] > 220

                before = receiver.next_frame(lambda frame: frame[(50 * size[0] + 50) * pixel_bytes + 1] > BLACK_Y,
                                             "the clip")
                if pixel_bytes == 2:
                    self.assertEqual(differences(before, expected), [])
                self.show(page)
                during = receiver.next_frame(shows_box, "the page")
                self.assertEqual(differences(during, before), [])
                receiver.close()
                castora.control.wait_state("idle")
                self.assertEqual(castora.close(), 0)


    def test_each_field_of_the_output_comes_from_its_own_field_or_picture(self):
        bright, dark = 200, 60
        hd = (1920, 1080)
        # 10-bit HD of the frame's size is made 8-bit frames as it is decoded, a 50p one a frame of both pictures; so is
        # 2160p50, scaled.
        cases = [("576i top first into 1080i50", "HD1080 i50", 25, "tt", ([bright], [dark]), {}),
                 ("576i bottom first into 1080i50", "HD1080 i50", 25, "bb", ([dark], [bright]), {}),
                 ("50p into 1080i50", "HD1080 i50", 50, "progressive", ([bright], [dark]), {}),
                 ("50p into PAL", "PAL", 50, "progressive", ([bright], [dark]), {}),
                 ("576i top first into PAL", "PAL", 25, "tt", ([bright], [dark]), {}),
                 ("10-bit 4:2:0 1080p50 into 1080i50", "HD1080 i50", 50, "progressive", ([bright], [dark]),
                  {"size": hd, "pix_fmt": "yuv420p10le"}),
                 ("10-bit 4:2:2 1080i bottom first into 1080i50", "HD1080 i50", 25, "bb", ([dark], [bright]),
                  {"size": hd, "pix_fmt": "yuv422p10le"}),
                 ("2160p50 into 1080i50", "HD1080 i50", 50, "progressive", ([bright], [dark]),
                  {"size": (3840, 2160), "pix_fmt": "yuv420p", "codec": "libx264"})]
        for name, standard, rate, order, expected, clip_format in cases:
            clip_path = make_fields(self.path(f"fields-{rate}-{order}-{len(clip_format)}.mkv"), rate, order,
                                    (bright, dark), **clip_format)
            width, height = SIZES[standard]
            with self.subTest(name), self.castora(standard, [f'<Clip File="{clip_path}" DurR="4000" />']) as castora:
                receiver = self.enterContext(RawReceiver(self.desktop, (width, height)))
                castora.control.command("PLAY")
                receiver.next_frame(lambda frame: luma(frame, width, width // 2, height // 2) > BLACK_Y, "the clip")
                for _ in range(5):
                    self.assertEqual(field_levels(receiver.next_frame(), width, height, width // 2), expected)
                receiver.close()
                castora.control.wait_state("idle")
                self.assertEqual(castora.close(), 0)


    def test_a_damaged_clip_never_airs_an_earlier_picture_and_keeps_its_schedule(self):
        frames = 150
        after = clip(make_clip(self.path("after.mov"), 1000, 25), DurR=1000)
        for name, codec in (("mpeg2.ts", "mpeg2video"), ("h264.ts", "libx264"), ("h264.mp4", "libx264")):
            damaged = damage(make_numbered(self.path(name), 0, frames, codec))
            with self.subTest(name), self.castora("PAL", [clip(damaged, DurR=frames * 40), after]) as castora:
                receiver = castora.receive()
                castora.control.command("PLAY")
                receiver.wait_for_number(1024)
                castora.control.wait_state("idle")
                numbers = [frame.number for frame in receiver.frames()]
                start = next(index for index, number in enumerate(numbers) if number is not None and number < 1000)
                shown = [number for number in numbers[start:start + frames] if number is not None]
                self.assertEqual(shown, sorted(shown), f"the numbers that aired: {shown}")
                self.assertEqual(numbers[start + frames], 1000, f"the frames after the clip: {numbers[start + frames - 3:]}")
                self.assertRegex(castora.log("sys"), r"Damaged pictures: held the last good one for \d+ from")
                self.assertEqual(castora.close(), 0)

    def test_a_still_under_a_moving_crawl_changes_whole_on_one_frame(self):
        # Every frame redraws the crawl's band over the still bar; a new bar must come out whole on the frame that
        # first shows it, in both fields, with nothing of the old one left under the crawl. White text over the new
        # grey never comes as dark as the old grey, or as the black video.
        width, height = SIZES["HD1080 i50"]
        bar_top, band_top, band_bottom, bar_bottom = 980, 984, 1040, 1044

        def crawl_page(path, grey):
            path.write_text(f'<Layout><Obj_Rect X="0" Y="{bar_top}" W="{width}" H="{bar_bottom - bar_top}">'
                            f'<Line Width="0" /><Face Color="FF{grey:02X}{grey:02X}{grey:02X}" /></Obj_Rect>'
                            f'<Obj_Crawl X="0" Y="{band_top}" W="{width}" H="{band_bottom - band_top}" FSize="44" '
                            'CrRoSpeed="9" CrRoLoop="1" CrRoOff="0">Markets close higher as the weather turns mild + '
                            '<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Crawl></Layout>')
            return path

        def level(grey):
            return round(BLACK_Y + (WHITE_Y - BLACK_Y) * grey / 255)

        old, new = level(0x40), level(0x80)
        with self.castora("HD1080 i50"):
            receiver = self.enterContext(RawReceiver(self.desktop, (width, height)))
            self.show(crawl_page(self.path("old.kmy"), 0x40))
            receiver.next_frame(lambda frame: abs(luma(frame, width, 5, bar_top) - old) <= 1, "the old bar")
            self.show(crawl_page(self.path("new.kmy"), 0x80))
            frame = receiver.next_frame(lambda frame: abs(luma(frame, width, 5, bar_top) - new) <= 1, "the new bar")
            edges = [(x, y, luma(frame, width, x, y)) for y in (bar_top, bar_top + 1, bar_bottom - 2, bar_bottom - 1)
                     for x in range(width) if abs(luma(frame, width, x, y) - new) > 1]
            self.assertEqual(edges[:5], [])
            dark = [(x, y, luma(frame, width, x, y)) for y in range(band_top, band_bottom) for x in range(width)
                    if luma(frame, width, x, y) < new - 1]
            self.assertEqual(dark[:5], [])


class PixmerePictureTest(CastoraTest):
    def test_a_box_at_whole_pixels_shows_with_sharp_edges(self):
        self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime), "the server")
        window = self.desktop.window("^Pixmere$")
        page = box_page(self.path("box.kmy"))
        with RenderClient(self.desktop.runtime) as client:
            client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"/><PlayEffect Wnd="{LAYER}"/>')
        left, top, right, bottom = BOX
        wait_until(lambda: window.pixel(200, 350) == (255, 255, 255), "the box")
        across = [window.pixel(x, 350) for x in (left - 1, left, right - 1, right)]
        down = [window.pixel(200, y) for y in (top - 1, top, bottom - 1, bottom)]
        black, white = (0, 0, 0), (255, 255, 255)
        self.assertEqual(across, [black, white, white, black])
        self.assertEqual(down, [black, white, white, black])


if __name__ == "__main__":
    unittest.main()
