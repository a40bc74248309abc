"""The window layer on a real display, with and without a window manager."""

import unittest

from harness import LIMIT, DesktopTest, wait_until

COUNT, ASK, MENU, OWN_EDIT, STOCK_EDIT, DROP_DOWN, DRAG = ((70, 20 + 30 * row) for row in range(7))


class WindowsTest(DesktopTest):
    def start(self):
        self.log = self.desktop.folder / "probe.log"
        with self.log.open("w") as output:
            self.process = self.desktop.start("tests/bin/window_probe", stdout=output)
        self.window = self.desktop.window("^Probe$")
        self.wait_running()

    def count(self, line):
        return self.log.read_text().splitlines().count(line)

    def wait_for(self, line, times=1):
        wait_until(lambda: self.count(line) >= times, f"{times} of {line!r}")

    def wait_running(self):
        for line in ("tick", "posted"):
            self.wait_for(line, self.count(line) + 3)

    def end(self):
        self.window.key("Escape")
        self.assertEqual(self.process.wait(LIMIT), 0)

    def placement(self):
        return (self.desktop.folder / "probe.ini").read_text().split("MAIN=")[1].strip()

    def store_placement(self, text):
        (self.desktop.folder / "probe.ini").write_text(f"[WindowsSize]\nMAIN={text}\n")

    def test_a_question_blocks_its_parent_but_not_the_parents_timer(self):
        self.start()
        self.window.click(*ASK)
        box = self.desktop.window("^Question$")
        box.key("Escape")
        self.window.click(*COUNT)
        self.wait_running()
        self.assertTrue(box.is_shown())
        box.key("Return")
        self.wait_for("answer 6")
        self.assertEqual(self.count("count"), 0)

    def test_a_menu_blocks_its_parent_but_not_the_parents_timer(self):
        self.start()
        self.window.click(*MENU)
        self.wait_for("menu open")
        self.wait_running()
        self.window.click(*COUNT)
        self.wait_for("menu 0")
        for opened, (keys, answer) in enumerate(((["Down"], "menu -1"), (["Down", "Down"], "menu 200000")), 2):
            self.window.click(*MENU)
            self.wait_for("menu open", opened)
            self.wait_running()
            self.desktop.xdotool("key", *keys, "Return")
            self.wait_for(answer)
        self.assertEqual(self.count("count"), 0)

    def test_a_placement_survives_three_rounds(self):
        for stored in ("130, 90, 520, 410", "-1, 130, 90, 520, 410"):
            self.store_placement(stored)
            for _ in range(3):
                self.start()
                if not stored.startswith("-1"):
                    self.assertEqual(self.window.geometry(), (138, 120, 504, 372))
                self.end()
                self.assertEqual(self.placement(), stored)

    def test_the_users_resizing_is_laid_out_and_stored(self):
        self.start()
        self.desktop.xdotool("windowsize", self.window.id, 600, 450)
        self.wait_for("size 600 450")
        self.end()
        self.assertTrue(self.placement().endswith(", 616, 488"))

    def test_two_fast_clicks_are_two_commands(self):
        self.start()
        self.window.click(*COUNT, repeat=2)
        self.wait_for("count", 2)

    def test_text_copied_from_an_edit_reaches_other_programs(self):
        self.start()
        for row, edit, text in ((3, OWN_EDIT, "Own #1"), (4, STOCK_EDIT, "Stock & more")):
            self.window.click(*edit)
            self.wait_for(f"focus row {row}")  # a window manager holds clicks back, and keys would overtake them
            self.window.type(text + "x")
            self.window.key("BackSpace", "ctrl+a", "ctrl+c")
            wait_until(lambda: self.desktop.clipboard() == text, text)

    def test_a_floating_window_with_the_capture_hears_of_clicks_anywhere(self):
        self.start()
        places = (((250, 50), "drop-down inside"), ((-100, -100), "drop-down outside"))
        for opened, (place, line) in enumerate(places, 1):
            self.window.click(*DROP_DOWN)
            self.wait_for("drop-down open", opened)
            self.wait_running()
            self.window.click(*place)
            self.wait_for(line)

    def test_a_drag_carries_its_data_while_the_timer_runs(self):
        self.start()
        self.window.point(*DRAG)
        self.desktop.xdotool("mousedown", 1)
        for x in (80, 150, 250, 260):
            self.window.point(x, DRAG[1])
            self.wait_running()
        self.wait_for("drag over")
        self.desktop.xdotool("mouseup", 1)
        self.wait_for("dropped 1,2 /clips/a b.mxf")
        self.wait_for("dragged 2")


class ManagedWindowsTest(WindowsTest):
    window_manager = True


if __name__ == "__main__":
    unittest.main()
