"""Glyphon puts its pages on a render server's window and takes them off."""
import unittest

from castora import CastoraTest
from harness import SOURCE, DesktopTest, wait_until
from render_client import find_server
from test_glyphon import TOOLS, at, play_until, start_with_box

WHITE = (255, 255, 255)
# In the designer's window: the buttons of the object control page that a selected timer brings.
CONTROLS = {"Start": (913, 292), "Pause": (974, 292)}


def is_green(pixel):
    red, green, _ = pixel
    return green > 180 and red < 120


class OnAirTest(DesktopTest):
    def start_both(self):
        """Pixmere, its output window, and a designer started once the server is there."""
        server = self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, 0), "the server")
        output = self.desktop.window("^Pixmere$")
        self.desktop.start("Glyphon")
        return server, output, self.desktop.window("^Glyphon$")

    def test_the_keypad_puts_the_page_on_the_servers_window_and_takes_it_off(self):
        server, output, window = self.start_both()
        window.click(*TOOLS["Box"])
        window.drag(at(100, 100), at(250, 200), steps=2)
        self.assertNotEqual(output.pixel(200, 150), WHITE)

        # The designer finds the server by itself, soon after it starts; until then the key does nothing.
        def played():
            window.key("KP_Enter")
            return output.pixel(200, 150) == WHITE and output.pixel(50, 50) != WHITE
        wait_until(played, "the page on air")
        window.key("KP_Subtract")
        wait_until(lambda: output.pixel(200, 150) != WHITE, "the page off air")

        server.kill()
        server.wait()
        window.key("KP_Enter")
        self.assertTrue(window.is_shown(), "a designer without its server goes on")

    def test_the_samples_lower_third_shows_whole_in_the_designer_and_on_air(self):
        self.desktop.run(SOURCE / "tools/sample-channel.sh", self.desktop.programs)
        self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, 0), "the server")
        output = self.desktop.window("^Pixmere$")
        self.desktop.start("Glyphon", self.desktop.programs / "Sample/Lower third.kmy")
        window = self.desktop.window("^Glyphon - ")
        # The bottom of the green mark at the left of the bar, which lies near the bottom of the page.
        wait_until(lambda: is_green(window.pixel(158, 452)), "the whole page in the work area")

        # The server keeps the window's size and fits the frame into it.
        def played():
            window.key("KP_Enter")
            return is_green(output.pixel(50, 435))
        wait_until(played, "the whole page on air")

    def test_a_timer_on_air_obeys_the_object_controls(self):
        server, output, window = self.start_both()
        window.click(*TOOLS["Timer"])
        window.drag(at(20, 100), at(200, 140), steps=2)

        area = self.area(20, 100, 200, 40)
        black = area()
        def played():
            window.key("KP_Enter")
            return area() != black
        wait_until(played, "the timer on air")
        for button in ("Start", "Pause", "Start"):
            window.click(*CONTROLS[button])
            if button == "Start":
                shown = area()
                wait_until(lambda: area() != shown, "the timer counting")
            else:
                wait_until(lambda: area() == area(), "the timer standing")
        server.kill()
        server.wait()


    def area(self, left, top, width, height):
        """What the screen shows there, as a function to call again."""
        return lambda: self.desktop.run("import", "-silent", "-window", "root", "-crop",
                                        f"{width}x{height}+{left}+{top}", "rgb:-")


class OnCastoraTest(CastoraTest):
    def test_castora_shows_the_page_over_its_program(self):
        castora = self.start()
        output = castora.receive()
        # Over the top right corner, which the receiver watches.
        window = start_with_box(self.desktop, (600, 0), (719, 90))
        play_until(window, lambda: output.frames()[-1].top == WHITE, "the page on air")
        window.key("KP_Subtract")
        output.wait_for(lambda frame: frame.top != WHITE, "the page off air")


if __name__ == "__main__":
    unittest.main()
