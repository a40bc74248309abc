"""Building a day in Castora as an operator would: the item menus, their dialogs, a drag, the clipboard between the
two windows, saving, and a restart that brings it all back."""

import unittest

import re
import xml.etree.ElementTree as ElementTree

from castora import MENUS, Castora, CastoraTest, Control, clip_row, make_clip, make_page, write_program
from harness import wait_until

# The rows of the clip list's menu, and those of its "Insert event" submenu, counted from 0.
INSERT_LIVE, INSERT_EVENT, INSERT_NOTE = 2, 3, 4
STOP, WAIT, GPI_OUT, TCP = 0, 1, 7, 8
# The program buttons of the two windows, and the first row of the scheduler's clip list.
PROGRAM_BUTTON, SCHEDULER_PROGRAM_BUTTON = (10, 174), (10, 10)
SCHEDULER_ROW = (300, 47)
CG_SHOW, CG_CLEAR, DTMF_TONE, LIVE_PASSTHRU = 3, 4, 5, 2


def without_ids(element):
    return re.sub(r' (ID|Ver)="[0-9A-Fa-f]+"', "", ElementTree.tostring(element).decode())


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

    def open_file(self, name):
        """In the open dialog, which starts in the program's folder: the first file whose name begins so."""
        dialog = self.dialog("Open")
        dialog.type(name)
        dialog.key("Down", "Down", "Return")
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


    def test_clips_and_graphics_from_the_keys_come_back_and_a_move_on_air_changes_what_follows(self):
        for first, frames in ((0, 750), (1000, 50), (2000, 50)):
            make_clip(self.desktop.programs / f"clip{first}.mov", first, frames)
        make_page(self.desktop.programs / "title.kmy")
        castora = self.start([])
        main, control = castora.window, castora.control

        main.click(620, 300)
        for first in (0, 1000, 2000):
            main.key("Insert")
            self.open_file(f"clip{first}.")
        # The keys that append, and the graphics and tone events of the menu, each before the summary row.
        main.key("shift+ctrl+s")
        main.key("shift+ctrl+g")
        self.confirm("Set GPI Out event")
        main.key("shift+ctrl+n")
        self.confirm("Set Note", "hello")
        self.insert(main, 6, INSERT_EVENT, CG_SHOW)
        self.open_file("title.")
        self.confirm("Set CG event")
        self.insert(main, 7, INSERT_EVENT, CG_CLEAR)
        self.confirm("Set CG event")
        self.insert(main, 8, INSERT_EVENT, DTMF_TONE)
        self.confirm("Set DTMF tone", "123#")
        self.insert(main, 9, INSERT_EVENT, LIVE_PASSTHRU)
        self.confirm("Set Live event", "00:00:02")
        kinds = [("Clip", None, "")] * 3 + [("Event", code, "") for code in ("0", "7")] + [("Note", None, "hello")]
        kinds += [("Event", code, "") for code in ("3", "4", "15", "1")]
        wait_until(lambda: self.items(control.program()) == kinds, "every item")
        program = control.program()

        self.choose_save(main, PROGRAM_BUTTON)
        self.assertEqual(castora.close(), 0)
        castora = Castora(self.desktop)
        self.addCleanup(castora.disconnect)
        main, control = castora.window, castora.control
        self.assertEqual(without_ids(control.program()), without_ids(program))

        # While the first clip is on air, the third moves before the second, and is the one that follows.
        output = castora.receive()
        main.click(*clip_row(0))
        castora.press("play")
        output.wait_for(lambda frame: (frame.number or 0) > 10, "the first clip")
        x, y = clip_row(1)
        main.drag(clip_row(2), (x, y - 8))
        wait_until(lambda: control.program()[0][1].get("File").endswith("clip2000.mov"), "the move")
        castora.press("next")
        output.wait_for(lambda frame: (frame.number or 0) >= 2000, "the third clip")
        self.assertFalse([number for number in output.numbers() if 1000 <= number < 2000])

    def test_every_client_hears_an_edit_once_whether_the_window_or_a_client_made_it(self):
        castora = self.start([self.clip(0), self.clip(1000), self.clip(2000)])
        main, asking = castora.window, castora.control
        other = Control(castora.port)
        self.addCleanup(other.close)
        other.state()
        first, second, third = asking.item_ids()

        def heard(client, since):
            """The operations told to the client since then: all that came before the answer to a heartbeat."""
            client.state()
            return [action.get("operation") for envelope in client.received[since:]
                    for action in envelope.iter("ElementAction")]

        seen = len(other.received), len(asking.received)
        x, y = clip_row(1)
        main.drag(clip_row(2), (x, y - 8))
        wait_until(lambda: asking.item_ids() == [first, third, second], "the move")
        self.assertEqual(heard(other, seen[0]), ["MOVE"])
        self.assertEqual(heard(asking, seen[1]), ["MOVE"])

        seen = len(other.received), len(asking.received)
        asking.ask(f'<ElementAction operation="DELETE"><sources><Src itemID="{first}"/></sources></ElementAction>',
                   "ElementAction")
        self.assertEqual(heard(other, seen[0]), ["DELETE"])
        self.assertEqual(heard(asking, seen[1]), ["DELETE"])
        self.assertEqual(asking.item_ids(), [third, second])


if __name__ == "__main__":
    unittest.main()
