"""Draws, edits and saves pages in the real designer."""
import unittest
import xml.etree.ElementTree as ElementTree

from harness import LIMIT, SOURCE, DesktopTest, wait_until

TOOLS = {"Line": (25, 48), "Box": (75, 48), "Circle": (25, 66), "PText": (75, 83), "Clock": (25, 119),
         "A.Clock": (75, 119), "Timer": (25, 137), "Live": (75, 154)}
MENUS = {"File": 15, "Selection": 92}
DATE = (900, 712, 40, 16)
PAGE_LIST = (49, 229)  # the first page's picture in the list of pages  # in the status bar, where the clock's date shows and "Initializing..." does not reach


def at(x, y):
    """A place on the page, in the window as it first opens."""
    return 106 + x * 16 // 15, 31 + y * 15 // 16


def start_with_box(desktop, start, end):
    """A designer whose page holds a box from `start` to `end`, in page pixels."""
    desktop.start("Glyphon")
    window = desktop.window("^Glyphon$")
    window.click(*TOOLS["Box"])
    window.drag(at(*start), at(*end), steps=2)
    return window


def play_until(window, condition, what):
    """Presses the keypad's Enter until the condition holds. The designer finds its server by itself, soon after it
    starts; until then the key does nothing."""
    def played():
        window.key("KP_Enter")
        return condition()
    wait_until(played, what)


def shows_clock(designer):
    """Whether the designer's status bar shows the date. Until then the designer has not looked for a server yet."""
    left, top, _, _ = designer.geometry()
    x, y, width, height = DATE
    pixels = designer.desktop.run("import", "-silent", "-window", "root", "-crop",
                                  f"{width}x{height}+{left + x}+{top + y}", "-depth", 8, "rgb:-")
    row = width * 3
    # The bar's gradient alone gives each row one colour.
    return any(len({pixels[i:i + 3] for i in range(start, start + row, 3)}) > 1 for start in range(0, len(pixels), row))


def places(parent):
    """(kind, x, y, width, height) of each object in an element of a layout file."""
    return [(child.tag[4:], *(float(child.get(name)) for name in "XYWH"))
            for child in parent if child.tag.startswith("Obj_")]


class GlyphonTest(DesktopTest):
    def start(self, *arguments, title="^Glyphon$"):
        self.desktop.start("Glyphon", *arguments)
        return self.desktop.window(title)

    def draw(self, window, tool, start, end):
        window.click(*TOOLS[tool])
        window.drag(at(*start), at(*end), steps=2)

    def choose(self, window, menu, *keys):
        window.click(MENUS[menu], 10)
        self.desktop.xdotool("key", *keys)

    def save(self, window, name, *keys):
        self.choose(window, "File", *keys, "Return")
        dialog = self.desktop.window("^Save")
        path = self.desktop.programs / name
        dialog.type(name)
        dialog.key("Return")
        wait_until(path.exists, name)
        return path

    def export_layout(self, window, name):
        return ElementTree.parse(self.save(window, name, "Up", "Up", "Up", "Right", "Down")).getroot()

    def test_a_page_is_drawn_edited_and_exported(self):
        window = self.start()
        self.draw(window, "Box", (30, 32), (180, 112))
        window.drag(at(60, 64), at(120, 96), steps=2)
        right, middle = at(240, 104)
        window.drag((right + 7, middle), (right + 7 + 161, middle), steps=2)
        window.key("Delete", "ctrl+z", "ctrl+z", "ctrl+y")
        window.click(*at(120, 96), button=3)
        self.desktop.xdotool("key", "Down", "Return")
        window.drag(at(120, 96), at(300, 320), steps=2)

        self.draw(window, "Circle", (30, 192), (120, 288))
        self.draw(window, "Line", (150, 288), (300, 192))
        window.drag(at(0, 160), at(330, 320), steps=2)
        self.choose(window, "Selection", "Up", "Up", "Return")
        for row, tool in enumerate(["PText", "Clock", "A.Clock", "Timer", "Live"]):
            self.draw(window, tool, (450, 32 + 96 * row), (600, 96 + 96 * row))

        layout = self.export_layout(window, "page.kmy")
        self.assertEqual([kind for kind, *_ in places(layout)],
                         ["Rect", "Group", "Paragraf", "TextClock", "Clock", "Timer", "Live"])
        self.assertEqual(places(layout)[0], ("Rect", 90, 64, 300, 80))
        self.assertEqual(layout.find("Obj_Rect").get("Lock"), "1")
        self.assertEqual(places(layout.find("Obj_Group/Group")), [("Circle", 0, 0, 90, 96), ("Line", 120, 0, 150, 96)])
        self.assertEqual(places(layout)[-1], ("Live", 450, 416, 150, 64))

        picture = self.save(window, "page.png", "Up", "Up", "Up", "Right", "Up")
        pixels = self.desktop.run("convert", picture, "-depth", 8, "rgba:-")
        for (x, y), expected in {(380, 100): 255, (75, 240): 255, (225, 240): 255, (400, 100): 0}.items():
            self.assertEqual(pixels[(y * 720 + x) * 4:][:4], bytes([expected] * 4), (x, y))

    def test_a_window_moved_as_it_opens_takes_clicks_where_it_shows(self):
        # The designer is busy as it opens, and may hear of the move only after the click.
        window = self.start()
        self.desktop.xdotool("windowmove", window.id, 0, 0)
        window.click(MENUS["File"], 10)
        self.desktop.wait_for_menu()

    def test_objects_are_copied_to_another_designer(self):
        first = self.start()
        self.draw(first, "Box", (30, 32), (180, 112))
        first.key("ctrl+c")
        wait_until(lambda: b"image/png" in self.desktop.run("xclip", "-selection", "clipboard", "-o", "-t", "TARGETS",
                                                            check=False), "a picture on the clipboard")
        layout = self.save(first, "first.kly", "Up", "Up", "Up", "Right", "Down")

        second = self.start(f"bin/{layout.name}", title="first.kly$")
        second.key("ctrl+v", "Right")
        self.assertEqual(places(self.export_layout(second, "second.kmy")),
                         [("Rect", 30, 32, 150, 80), ("Rect", 31, 32, 150, 80)])

    def test_copied_objects_outlive_their_designer(self):
        page = self.desktop.programs / "first.kmy"
        page.write_text('<Layout><Obj_Rect X="30" Y="32" W="150" H="80"><Line Width="0" /></Obj_Rect></Layout>')
        process = self.desktop.start("Glyphon", page)
        first = self.desktop.window("first.kmy$")
        first.click(*at(100, 70))
        first.key("ctrl+c")
        wait_until(lambda: b"image/png" in self.desktop.run("xclip", "-selection", "clipboard", "-o", "-t", "TARGETS",
                                                            check=False), "a picture on the clipboard")
        first.request_close()
        self.assertEqual(process.wait(LIMIT), 0)

        second = self.start()
        second.key("ctrl+v", "Right")
        self.assertEqual(places(self.export_layout(second, "second.kmy")), [("Rect", 31, 32, 150, 80)])
    def test_a_page_whose_file_has_gone_is_saved_again(self):
        page = self.desktop.programs / "first.kmy"
        page.write_text('<Layout><Obj_Rect X="30" Y="32" W="150" H="80"><Line Width="0" /></Obj_Rect></Layout>')
        window = self.start(page, title="first.kmy$")
        page.unlink()
        self.choose(window, "File", "Down", "Down", "Down", "Return")
        wait_until(page.exists, "the page written again")
        self.assertEqual(places(ElementTree.parse(page).getroot()), [("Rect", 30, 32, 150, 80)])

    def test_a_layout_that_gained_a_page_keeps_its_own_page_on_disk(self):
        self.desktop.run(SOURCE / "tools/sample-channel.sh", self.desktop.programs)
        layout = self.desktop.programs / "Sample/Lower third.kmy"

        def objects():
            return [(child.tag, child.get("X"), child.get("Y")) for child in
                    ElementTree.parse(layout).getroot() if child.tag.startswith("Obj_")]

        original = objects()
        self.assertTrue(original)
        process = self.desktop.start("Glyphon", layout)
        window = self.desktop.window("Lower third.kmy$")
        window.click(*PAGE_LIST, button=3)
        self.desktop.wait_for_menu()
        self.desktop.xdotool("key", "Down", "Return")  # "Insert NEW"
        wait_until(lambda: not self.desktop.menus(), "the menu to close")
        self.choose(window, "File", *["Down"] * 7, "Return")  # "Exit"
        # "Changes not saved!" Yes; then whether to make the two pages a library: No.
        for keys in (["Return"], ["Tab", "Return"]):
            box = self.desktop.window("^Glyphon$")
            box.key(*keys)
            box.wait_closed()
        self.assertEqual(process.wait(LIMIT), 0)
        self.assertEqual(objects(), original)

    def test_a_damaged_page_named_on_the_command_line_is_an_error(self):
        page = self.desktop.programs / "broken.kmy"
        page.write_text("<Layout><Obj_Rect X=")
        process = self.desktop.start("Glyphon", page)
        box = self.desktop.window("^ERROR$")
        box.key("Return")
        box.wait_closed()
        window = self.desktop.window("^Glyphon")
        self.assertNotIn("broken.kmy", window.title())
        self.assertIsNone(process.poll())


if __name__ == "__main__":
    unittest.main()
