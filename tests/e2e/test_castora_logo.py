"""The station logo of Castora's status bar, as the output shows it."""

import unittest

from castora import CastoraTest, make_page
from harness import wait_until

# "Logo" on the status bar, once the NET field before it counts the connection of the test.
LOGO_BUTTON = (335, 719)
NET_FIELD = (250, 712)


class LogoTest(CastoraTest):
    def test_the_logo_button_shows_and_clears_the_chosen_preset_and_clear_cg_clears_it_too(self):
        page = make_page(self.path("logo.kmy"), color="FF00FF00", top=0)
        castora = self.start([self.clip(0, 750, Loop=-1)],
                             settings={"Logo setup": {"Name_0": "Station", "File_0": page, "Plane_0": -1}})
        output = castora.receive()
        castora.control.command("PLAY")

        def logo_shows(frame):
            return frame.number is not None and frame.top[1] > 160 and frame.top[0] < 90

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


if __name__ == "__main__":
    unittest.main()
