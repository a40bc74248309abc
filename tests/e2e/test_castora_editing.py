"""Building a day in Castora as an operator would: the item menus, their dialogs, a drag, the clipboard between the
two windows, saving, and a restart that brings it all back."""

import unittest

from castora import MENUS, Castora, CastoraTest, clip_row, write_program
from harness import wait_until

# The rows of the clip list's menu, and those of its "Insert event" submenu, counted from 0.
INSERT_LIVE, INSERT_EVENT, INSERT_NOTE = 2, 3, 4
STOP, WAIT, GPI_OUT, TCP = 0, 1, 7, 8
# The program buttons of the two windows, and the first row of the scheduler's clip list.
PROGRAM_BUTTON, SCHEDULER_PROGRAM_BUTTON = (10, 174), (10, 10)
SCHEDULER_ROW = (300, 47)


class EditingTest(CastoraTest):
    def dialog(self, title):
        return self.desktop.window(f"^{title}$")

    def menu_at(self, window, point, *keys):
        window.click(*point, button=3)
        self.desktop.wait_for_menu()
        self.desktop.xdotool("key", *keys, "Return")

    def insert(self, window, row, *submenu):
        """Chooses an entry of the clip menu at that row: a row of the menu, or "Insert event" and one of its rows."""
        entry, *rest = submenu
        keys = ["Down"] * (entry + 1)
        if rest:
            keys += ["Right"] + ["Down"] * rest[0]
        self.menu_at(window, clip_row(row), *keys)

    def confirm(self, title, *typed, refused=False):
        """Fills the dialog's fields from the first, in Tab order, and presses its OK in the bottom right corner. A
        refused OK has corrected the field, which the next one takes."""
        dialog = self.dialog(title)
        for index, text in enumerate(typed):
            if index:
                dialog.key("Tab")
            dialog.type(text)
        _, _, width, height = dialog.geometry()
        dialog.click(width - 29, height - 15)
        if refused:
            self.assertTrue(dialog.is_shown())
            dialog.click(width - 29, height - 15)
        dialog.wait_closed()

    def choose_save(self, window, button):
        window.click(*button)
        self.desktop.wait_for_menu()
        self.desktop.xdotool("key", "Down", "Down", "Down", "Return")  # New, Open, Save

    @staticmethod
    def read(path):
        data = path.read_bytes()
        return data.decode("utf-16" if data.startswith(b"\xff\xfe") else "utf-8", errors="replace")

    @staticmethod
    def items(program):
        return [(item.tag, item.get("Event"), (item.text or "").strip()) for playlist in program for item in playlist]

    def test_a_day_built_by_hand_comes_back_after_a_restart(self):
        breaks = write_program(self.path("breaks.qzpp"), [])
        castora = self.start([], settings={"OptionsSchd": {"Last Program": breaks}})
        main = castora.window

        # Each goes in before the selected row, which stays the summary row at the end.
        self.insert(main, 0, INSERT_EVENT, STOP)
        self.insert(main, 1, INSERT_EVENT, WAIT)
        self.confirm("Set Wait event", refused=True)  # a wait of 0 becomes the least, 1 s
        self.insert(main, 2, INSERT_EVENT, GPI_OUT)
        self.confirm("Set GPI Out event")
        self.insert(main, 3, INSERT_EVENT, TCP)
        self.confirm("Set TCP Event", "127.0.0.1", "6000", "cue")
        self.insert(main, 4, INSERT_LIVE)
        self.confirm("Set Live event")
        self.insert(main, 5, INSERT_NOTE)
        self.confirm("Set Note", "Hello")
        kinds = [("Event", "0", ""), ("Event", "1", ""), ("Event", "7", ""), ("Event", "8", "cue"),
                 ("Live", None, ""), ("Note", None, "Hello")]
        wait_until(lambda: self.items(castora.control.program()) == kinds, "the six items")

        # The note, selected as the last inserted row, goes to the top by a drag.
        x, y = clip_row(0)
        main.drag(clip_row(5), (x, y - 8))
        kinds.insert(0, kinds.pop())
        wait_until(lambda: self.items(castora.control.program()) == kinds, "the note on top")

        # Two rows by the clipboard into the scheduler's playlist.
        main.click(*clip_row(0))
        self.desktop.xdotool("keydown", "shift")
        main.click(*clip_row(1))
        self.desktop.xdotool("keyup", "shift")
        main.key("ctrl+c")
        main.click(*MENUS["schedule"])
        scheduler = self.desktop.window("^Scheduler$")
        scheduler.click(*SCHEDULER_ROW)
        scheduler.key("ctrl+v")
        wait_until(lambda: self.items(castora.control.program(scheduler=True)) == kinds[:2], "the pasted rows")

        # The scheduler's window may lie over the main one.
        self.choose_save(scheduler, SCHEDULER_PROGRAM_BUTTON)
        scheduler.request_close()
        scheduler.wait_closed()
        self.choose_save(main, PROGRAM_BUTTON)
        wait_until(lambda: "Hello" in self.read(self.path("day.qzpp")), "the saved day")
        wait_until(lambda: "Event" in self.read(self.path("breaks.qzpp")), "the saved breaks")
        self.assertEqual(castora.close(), 0)

        again = Castora(self.desktop)
        self.addCleanup(again.disconnect)
        self.assertEqual(self.items(again.control.program()), kinds)
        self.assertEqual(self.items(again.control.program(scheduler=True)), kinds[:2])


if __name__ == "__main__":
    unittest.main()
