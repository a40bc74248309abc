"""The list and the file dialogs under a real mouse and keyboard, in the gallery."""

import unittest

from harness import LIMIT, DesktopTest, wait_until

LEFT = 108 + 2  # of the list's inside, beyond the gallery's index and the border
HEADER = 10
OPEN, SAVE_AS = (170, 320), (170, 346)


def row(index):
    return LEFT + 100, 2 + 16 + 20 * index + 10


class ListsTest(DesktopTest):
    def start(self):
        self.log = self.desktop.folder / "gallery.log"
        with self.log.open("w") as output:
            self.process = self.desktop.start("tests/bin/gallery", "Lists", stdout=output)
        self.window = self.desktop.window("^Gallery$")

    def lines(self, word):
        return [line for line in self.log.read_text().splitlines() if line.startswith(word)]

    def stored_columns(self):
        self.window.click(20, 14)  # another page, which destroys the list
        ini = self.desktop.folder / "gallery.ini"
        wait_until(lambda: ini.exists() and ini.read_text().count("=") == 3, "the stored layout")
        return sorted(ini.read_text().split("]")[1].strip().splitlines())

    def test_dragging_two_rows_to_the_top_asks_for_both_moves(self):
        self.start()
        self.window.click(*row(1))
        self.desktop.xdotool("keydown", "ctrl")
        self.window.click(*row(3))
        self.desktop.xdotool("keyup", "ctrl")
        self.window.drag(row(1), (LEFT + 200, 21))
        wait_until(lambda: len(self.lines("move")) == 2, "two moves")
        self.assertEqual(self.lines("move"), ["move 1 0", "move 3 1"])

    def test_a_drag_that_rests_at_the_edge_scrolls(self):
        self.start()
        self.window.point(*row(2))
        self.desktop.xdotool("mousedown", 1)
        for y in (100, 200, 280, 293):
            self.window.point(LEFT + 100, y)
        wait_until(lambda: "top 5" in self.lines("top"), "the list to scroll")

    def test_a_dragged_columns_order_and_width_come_back(self):
        self.start()
        self.window.drag((LEFT + 259, HEADER), (LEFT + 160, HEADER))
        self.window.drag((LEFT + 210, HEADER), (LEFT + 5, HEADER))
        self.assertEqual(self.stored_columns(), ["0=1 1 60", "1=2 1 100", "2=0 1 80"])
        self.process.kill()
        self.process.wait(LIMIT)

        self.start()
        self.window.drag((LEFT + 239, HEADER), (LEFT + 260, HEADER))
        (self.desktop.folder / "gallery.ini").unlink()
        self.assertEqual(self.stored_columns(), ["0=1 1 60", "1=2 1 120", "2=0 1 80"])

    def test_opening_and_saving_files(self):
        for name in ("news.avi", "take10.avi", "take2.avi"):
            (self.desktop.folder / name).touch()
        self.start()
        self.window.click(*OPEN)
        dialog = self.desktop.window("^Open$")
        dialog.type("TAK")
        dialog.key("Down", "Down", "Return")
        dialog.wait_closed()

        self.window.click(*SAVE_AS)
        dialog = self.desktop.window("^Save As$")
        dialog.type("news")
        dialog.key("Return")
        self.desktop.window("^Confirm Overwrite$").key("Left", "Return")
        wait_until(lambda: len(self.lines("file")) == 2, "both files")
        self.assertEqual(self.lines("file"), [f"file {self.desktop.folder / name}" for name in ("take2.avi", "news.avi")])


if __name__ == "__main__":
    unittest.main()
