"""Glyphon puts its pages on a render server's window and takes them off."""
import unittest

from castora import CastoraTest
from harness import DesktopTest, wait_until
from render_client import find_server
from test_glyphon import TOOLS, at

WHITE = (255, 255, 255)


class OnAirTest(DesktopTest):
    def test_the_keypad_puts_the_page_on_the_servers_window_and_takes_it_off(self):
        server = self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, 0), "the server")
        output = self.desktop.window("^Pixmere$")
        self.desktop.start("Glyphon")
        window = self.desktop.window("^Glyphon$")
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


class OnCastoraTest(CastoraTest):
    def test_castora_shows_the_page_over_its_program(self):
        castora = self.start()
        output = castora.receive()
        self.desktop.start("Glyphon")
        window = self.desktop.window("^Glyphon$")
        window.click(*TOOLS["Box"])
        # Over the top right corner, which the receiver watches.
        window.drag(at(600, 0), at(719, 90), steps=2)

        def played():
            window.key("KP_Enter")
            return output.frames()[-1].top == WHITE
        wait_until(played, "the page on air")
        window.key("KP_Subtract")
        output.wait_for(lambda frame: frame.top != WHITE, "the page off air")


if __name__ == "__main__":
    unittest.main()
