"""The designer's play list puts its pages on a render server one after the other, each for its own time."""
import time
import unittest

from harness import DesktopTest, wait_until
from render_client import find_server
from test_glyphon import TOOLS, at

BLACK = (0, 0, 0)
FIRST = (120, 95)  # inside the first page's box, and the second's, on the server's window
SECOND = (450, 475)
FIRST_STAY = 2  # seconds
# In the window as it opens at the top left corner of the screen.
NEW_PAGE = (10, 173)
PLAYLIST_TAB = (344, 9)
STAY_CELLS = [(433, 44), (433, 59)]
FIRST_ROW = (130, 44)
PLAY = (125, 681)


class PlaylistTest(DesktopTest):
    def test_the_pages_air_one_after_the_other(self):
        self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, 0), "the server")
        output = self.desktop.window("^Pixmere$")
        layout = self.desktop.programs / "first.kmy"
        layout.write_text('<Layout><Obj_Rect X="20" Y="20" W="200" H="150" /></Layout>')
        self.desktop.start("Glyphon", layout)
        designer = self.desktop.window("first.kmy$")
        self.desktop.xdotool("windowmove", designer.id, 0, 0)
        self.desktop.xdotool("windowmove", output.id, designer.geometry()[2] + 8, 0)

        designer.click(*NEW_PAGE)
        designer.click(*TOOLS["Box"])
        designer.drag(at(350, 400), at(550, 550), steps=2)
        designer.click(*PLAYLIST_TAB)
        for cell, stay in zip(STAY_CELLS, (FIRST_STAY, 1)):
            designer.click(*cell)
            designer.type(str(stay))
            designer.key("Return")
        self.assertEqual(output.pixel(*FIRST), BLACK)

        # The designer finds the server within a second of its start; a list played before that airs nothing.
        pressed = None

        def played():
            designer.click(*FIRST_ROW)
            nonlocal pressed
            pressed = time.monotonic()
            designer.click(*PLAY)
            try:
                return wait_until(lambda: output.pixel(*FIRST) != BLACK, limit=FIRST_STAY)
            except AssertionError:
                designer.click(*PLAY)
                return False
        wait_until(played, "the first page on air")
        self.assertEqual(output.pixel(*SECOND), BLACK)
        wait_until(lambda: output.pixel(*SECOND) != BLACK, "the second page on air")
        self.assertGreater(time.monotonic() - pressed, FIRST_STAY, "the first page stays its time")
        self.assertEqual(output.pixel(*FIRST), BLACK, "the second page takes the first one's plane")


if __name__ == "__main__":
    unittest.main()
