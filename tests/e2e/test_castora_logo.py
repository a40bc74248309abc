"""The station logo of Castora's status bar and the logos of clips, as the output shows them."""

import statistics
import time
import unittest

from castora import MOST_EXTRA_MS, TIMELY_PIXEL_FORMAT, CastoraTest, describe, make_page, make_slow_page
from harness import SANITIZED, wait_until

# "Logo" on the status bar, once the NET field before it counts the connection of the test.
LOGO_BUTTON = (335, 719)
NET_FIELD = (250, 712)
# A logo that is read at once is on air within this many frames of its clip, as is the end of one that goes.
MOST_FRAMES_LATE = 5


def green_logo(frame):
    return frame.top[1] > 160 and frame.top[0] < 90


class LogoTest(CastoraTest):
    def test_the_logo_button_shows_and_clears_the_chosen_preset_and_clear_cg_clears_it_too(self):
        page = make_page(self.path("logo.kmy"), color="FF00FF00", top=0)
        castora = self.start([self.clip(0, 750, Loop=-1)],
                             settings={"Logo setup": {"Name_0": "Station", "File_0": page, "Plane_0": -1}})
        output = castora.receive()
        castora.control.command("PLAY")

        def logo_shows(frame):
            return frame.number is not None and green_logo(frame)

        output.wait_for(lambda frame: frame.number is not None and not logo_shows(frame), "the clip without a logo")
        wait_until(lambda: min(castora.window.pixel(*NET_FIELD)) > 128, "the connection on the NET field")
        for press in ("logo on", "logo off", "logo on", "clear cg"):
            if press == "clear cg":
                castora.press("clear cg")
            else:
                castora.window.click(*LOGO_BUTTON)
            shown = press == "logo on"
            output.wait_for(lambda frame: frame.number is not None and logo_shows(frame) == shown, press)
        self.assertEqual(castora.settings()["Logo setup"]["Master.On"], "1")

    def test_each_clip_shows_its_own_logo_and_a_slow_one_comes_late_holding_neither_the_port_nor_the_frames(self):
        station = make_page(self.path("station.kmy"), color="FF00FF00", top=0)
        # The heavy logo takes seconds: it comes late on the long clip, and the short one ends before it is ready,
        # so that its page is still being drawn when the clip after it brings the station's logo. A sanitizer's
        # build draws it several times slower. Its clip is 20 s long: drawn in 5 to 8 s on a quiet machine, the page
        # took longer than 10 s once every core was busy.
        heavy = make_slow_page(self.path("heavy.kmy"), characters=100_000 if SANITIZED else 1_000_000)
        clips = [(0, 75, 1), (1000, 500, 2), (2000, 50, -1), (3000, 25, 2), (4000, 100, 1)]
        # The clips keep time under a sanitizer too, so that the logos' lateness is measured against a channel on time.
        castora = self.start([self.clip(first, frames, pixel_format=TIMELY_PIXEL_FORMAT, SLogo=logo)
                              for first, frames, logo in clips],
                             settings={"Logo setup": {"Name_0": "Station", "File_0": station, "Plane_0": -1,
                                                      "Name_1": "Heavy", "File_1": heavy, "Plane_1": -2}})
        output = castora.receive()
        poller = self.poll(castora)
        idle = self.idle_waits(poller)
        played = time.monotonic()
        castora.control.command("PLAY")
        output.wait_for(lambda frame: (frame.number or 0) >= 4000, "the last clip")
        castora.control.wait_state("idle")
        during = poller.between(played, time.monotonic())
        print(f"\nidle: {describe(idle)}; while the clips and their logos played: {describe(during)}")
        if not SANITIZED:
            self.assertLess(max(during), statistics.median(idle) + MOST_EXTRA_MS)

        frames = [frame for frame in output.frames() if frame.number is not None]
        for first, length, logo in clips:
            mine = [frame for frame in frames if first <= frame.number < first + length]
            settled = [frame for frame in mine if frame.number - first >= MOST_FRAMES_LATE]
            with self.subTest(clip=first):
                self.assertGreaterEqual(len({frame.number for frame in mine}), length * 0.95, "frames lost or repeated")
                # No logo outlives its clip, nor does a page that was still being drawn when its clip ended.
                self.assertFalse([frame.number for frame in settled if green_logo(frame) and logo != 1])
                if logo != 2:
                    self.assertFalse([frame.number for frame in settled if frame.has_slow_page])
                if logo == 1:
                    self.assertTrue(all(green_logo(frame) for frame in settled), "the station's logo")
                    came = next(frame.number - first for frame in mine if green_logo(frame))
                    print(f"the station's logo came {came} frames into clip {first}")
                if length == 500:
                    came = next((frame.number - first for frame in mine if frame.has_slow_page), None)
                    # Where a sanitizer slows the drawing down, the page may not come within its clip at all.
                    if came is not None or not SANITIZED:
                        self.assertIsNotNone(came, "the heavy logo on its own clip")
                        self.assertTrue(all(frame.has_slow_page for frame in mine if frame.number - first >= came))
                        print(f"the heavy logo came {came} frames into its clip")


if __name__ == "__main__":
    unittest.main()
