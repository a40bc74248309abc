"""The designer's object controls drive a timer and a crawl on a render server, Pixmere or Castora, and its status
bar follows the server."""
import time
import unittest

from castora import CastoraTest
from harness import wait_until
from render_client import find_server
from test_glyphon import at, shows_clock

# A running timer and a crawl, each in a band of its own, without the identifiers that the designer would give them.
LAYOUT = """<Layout>
<Obj_Timer X="40" Y="40" W="360" H="90"><TFrmt Start="3723000"><Face Color="FFFFFFFF" /><TxtStyle FSize="64" />
</TFrmt></Obj_Timer>
<Obj_Crawl X="0" Y="420" W="720" H="64" FSize="48" CrRoSpeed="4" CrRoLoop="1">Markets close higher and higher<Line
Width="0" /><Face Color="FFFFFF00" /></Obj_Crawl>
</Layout>"""
PAGE = (720, 576)
TIMER = (40, 40, 360, 90)
CRAWL = (0, 420, 720, 64)
SERVER_FIELD = (80, 712, 220, 16)  # of the designer's status bar
CONTROLS_TOP = 264  # the object controls' panel, in the right column
STILL = 1.2  # seconds in which a running timer or crawl always changes


class ControlTest(CastoraTest):
    def crop(self, window, area):
        left, top, _, _ = window.geometry()
        x, y, width, height = area
        return self.desktop.run("import", "-silent", "-window", "root", "-crop",
                                f"{width}x{height}+{left + x}+{top + y}", "-depth", 8, "rgb:-")

    def moves(self, look, area):
        before = look(area)
        return lambda: look(area) != before

    def rests(self, look, area):
        """True once the area has stayed the same for a while; a paused object does, a running one never."""
        before = look(area)
        time.sleep(STILL)
        return look(area) == before

    def open_designer(self):
        layout = self.desktop.programs / "page.kmy"
        layout.write_text(LAYOUT)
        self.desktop.start("Glyphon", layout)
        designer = self.desktop.window("page.kmy$")
        wait_until(lambda: shows_clock(designer), "the designer's clock")
        self.desktop.xdotool("windowmove", designer.id, 0, 0)
        return designer

    def press(self, designer, left):
        """The left or the right button of the first row of the control page."""
        width = designer.geometry()[2]
        designer.click(width - 128 + (32 if left else 96), CONTROLS_TOP + 26)

    def play_and_control(self, designer, look):
        designer.click(*at(200, 80))
        blank = look(TIMER)

        def played():
            designer.key("KP_Enter")
            return look(TIMER) != blank
        wait_until(played, "the page on air")
        wait_until(self.moves(look, TIMER), "the timer to run")

        self.press(designer, left=False)
        wait_until(lambda: self.rests(look, TIMER), "the timer to stop")
        self.press(designer, left=True)
        wait_until(self.moves(look, TIMER), "the timer to run again")

        designer.click(*at(360, 450))
        wait_until(self.moves(look, CRAWL), "the crawl to run")
        self.press(designer, left=True)
        wait_until(lambda: self.rests(look, CRAWL), "the crawl to pause")
        self.assertFalse(self.rests(look, TIMER), "the timer runs on")
        self.press(designer, left=False)
        wait_until(self.moves(look, CRAWL), "the crawl to resume")

    def test_pixmere_obeys_the_controls_and_the_status_follows_it(self):
        designer = self.open_designer()
        down = self.crop(designer, SERVER_FIELD)
        server = self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, 0), "the server")
        output = self.desktop.window("^Pixmere$")
        self.desktop.xdotool("windowmove", output.id, designer.geometry()[2] + 8, 0)
        wait_until(lambda: self.crop(designer, SERVER_FIELD) != down, "the status to show the server")
        connected = self.crop(designer, SERVER_FIELD)

        self.play_and_control(designer, lambda area: self.crop(output, area))

        server.kill()
        server.wait()
        # The designer may have seen it go before the kill returns, so the field is compared with its connected look.
        wait_until(lambda: self.crop(designer, SERVER_FIELD) != connected, "the status to show it gone")

    def test_castora_obeys_the_controls(self):
        self.start()
        url = (self.desktop.runtime / "video" / "NDI0").read_text().strip()

        def look(area):
            """That part of the page in the newest picture of the output, whatever the output's size."""
            x, y, width, height = area
            crop = f"crop=iw*{width}/{PAGE[0]}:ih*{height}/{PAGE[1]}:iw*{x}/{PAGE[0]}:ih*{y}/{PAGE[1]}"
            return self.desktop.run("ffmpeg", "-v", "fatal", "-probesize", 32, "-i", url, "-frames:v", 1,
                                    "-vf", crop, "-pix_fmt", "rgb24", "-f", "rawvideo", "-")
        self.play_and_control(self.open_designer(), look)


if __name__ == "__main__":
    unittest.main()
