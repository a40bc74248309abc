"""The property pages, the picture board and the KXA builder in the real designer."""
import unittest
import xml.etree.ElementTree as ElementTree

from castora import CastoraTest, make_clip
from harness import wait_until
from test_glyphon import at

MENUS = {"File": 15, "Edit": 46, "Tools": 214}
TOOLS = {"Anim": (75, 137), "Clip": (25, 154)}
KINDS = ["Rect", "Circle", "Line", "Paragraf", "Crawl", "TextClock", "Clock", "Timer", "KXA", "Clip", "Image", "Live"]

# The kind to select; a point in the strip of pages; then the entry of its menu, the text to type, a picture to open
# (as a one-element list), or nothing; and what the saved file gains. An analog clock's hand switches are not part of
# the XML form, so its hand picture stands for its page.
EDITS = [
    ("Rect", (55, 23), "7", 'X="7"'),
    ("Rect", (144, 25), "9", '="9"'),
    ("Rect", (266, 24), 2, "<Shadow"),
    ("Rect", (348, 24), 6, 'Width="5"'),
    ("Rect", (556, 65), None, "Gradient"),
    ("Circle", (166, 59), "9", '="9"'),
    ("Line", (166, 10), 10, '="9"'),
    ("Paragraf", (136, 45), "9", '="9"'),
    ("Crawl", (189, 114), None, 'Loop="1"'),
    ("TextClock", (304, 115), None, ""),
    ("Timer", (286, 25), 3, "Hide="),
    ("Clock", (223, 24), ["hand.png"], 'ImgFile="'),
    ("KXA", (156, 25), None, "Loop"),
    ("Clip", (156, 25), None, "Loop"),
    ("Image", (126, 81), "9", '="9"'),
    ("Live", (102, 61), 2, '="90"'),
]


# What an object holds besides its frame. A timer takes the width of its digits: a small face keeps it in its cell.
CONTENT = {"Timer": '<TFrmt><TxtStyle FSize="12" /></TFrmt>'}


def cell(kind):
    """The top left corner of the part of the page that holds the object of that kind."""
    return 180 * (KINDS.index(kind) % 4), 180 * (KINDS.index(kind) // 4)


class PagesTest(CastoraTest):
    def open(self, objects=""):
        self.layout = self.desktop.programs / "page.kmy"
        self.layout.write_text(f"<Layout>{objects}</Layout>")
        self.start_designer()

    def start_designer(self):
        self.designer = self.desktop.start("Glyphon", self.layout)
        self.window = self.desktop.window("page.kmy$")

    def click_panel(self, x, y, **options):
        self.window.click(136 + x, self.window.geometry()[3] - 146 + y, **options)

    def choose(self, entry, *keys):
        self.desktop.wait_for_menu()
        self.desktop.xdotool("key", *["Down"] * entry, *keys, "Return")
        wait_until(lambda: not self.desktop.menus(), "the menu to close")

    def choose_from_bar(self, menu, entry):
        self.window.click(MENUS[menu], 10)
        self.choose(entry)

    def save(self):
        before = self.layout.stat().st_mtime_ns
        self.choose_from_bar("File", 3)
        wait_until(lambda: self.layout.stat().st_mtime_ns != before, "the layout to be saved")
        return self.layout.read_text("utf-16")

    def pick_file(self, name):
        dialog = self.desktop.window("^Open$")
        dialog.click(300, dialog.geometry()[3] - 14)
        dialog.type(name)
        dialog.click(300, 28)
        dialog.key("Return")
        dialog.wait_closed()

    def test_a_change_on_each_page_is_saved_and_undone(self):
        self.desktop.run("convert", "-size", "20x20", "xc:#0000ff", self.desktop.programs / "hand.png")
        self.open("".join(f'<Obj_{kind} X="{cell(kind)[0] + 30}" Y="{cell(kind)[1] + 50}" W="100" H="60">'
                          f'{CONTENT.get(kind, "")}</Obj_{kind}>' for kind in KINDS))
        original = self.save()
        for kind, point, answer, gained in EDITS:
            with self.subTest(kind=kind, point=point):
                x, y = cell(kind)
                self.window.drag(at(x + 2, y + 2), at(x + 175, y + 175), steps=2)
                self.click_panel(*point)
                if isinstance(answer, str):
                    self.window.key("ctrl+a", answer)
                elif isinstance(answer, list):
                    self.pick_file(*answer)
                elif answer:
                    self.choose(answer)
                elif kind == "TextClock":
                    self.choose(1, "Right")
                changed = self.save()
                self.assertNotEqual(changed, original)
                if gained:
                    self.assertGreater(changed.count(gained), original.count(gained))
                self.choose_from_bar("Edit", 1)
                self.assertEqual(self.save(), original)

    def test_an_edit_of_two_objects_leaves_what_differs_alone(self):
        """Each rectangle gets an outline of its own, then a width for both: the joins stay, and undo parts them."""
        self.open('<Obj_Rect X="30" Y="50" W="100" H="60" /><Obj_Rect X="210" Y="50" W="100" H="60" />')
        outline_width, outline_join = (348, 24), (348, 40)
        for left, button, entry in [(30, outline_join, 2), (210, outline_width, 4)]:
            self.window.click(*at(left + 50, 80))
            self.click_panel(*button)
            self.choose(entry)
        self.window.drag(at(2, 2), at(355, 175), steps=2)
        self.click_panel(*outline_width)
        self.choose(6)

        def outlines():
            return [(line.get("Width"), line.get("Join"))
                    for line in (rect.find("Line") for rect in ElementTree.fromstring(self.save()).iter("Obj_Rect"))]
        self.assertEqual(outlines(), [("5", "Bevel"), ("5", None)])
        self.choose_from_bar("Edit", 1)
        self.assertEqual(outlines(), [(None, "Bevel"), ("3", None)])

    def test_the_picture_board_survives_a_restart(self):
        self.desktop.run("convert", "-size", "20x20", "xc:#00ff00", self.desktop.programs / "green.png")
        self.open('<Obj_Rect X="100" Y="100" W="200" H="100" />')
        self.click_panel(-20, 28)
        self.click_panel(25, 20, button=3)
        self.pick_file("green.png")
        wait_until((self.desktop.programs / "Thumbs.ktz").exists, "the thumbnails")
        self.window.request_close()
        self.designer.wait()

        self.start_designer()
        self.window.click(*at(200, 150))
        self.click_panel(-20, 28)
        wait_until(lambda: self.window.pixel(160, self.window.geometry()[3] - 126) == (0, 255, 0), "the thumbnail")
        self.click_panel(25, 20)
        wait_until(lambda: self.window.pixel(*at(200, 150)) == (0, 255, 0), "the fill")

    def test_a_full_width_bar_is_built_and_plays_on_air(self):
        self.build_and_play("rectangle 0,0 719,95", left=0)

    def test_a_moving_sprite_is_built_and_plays_on_air(self):
        self.build_and_play("rectangle 624,0 719,95 fill white line 624,0 719,95", left=624)

    def build_and_play(self, shape, left):
        """A red shape, which reaches from `left` to the right edge, jumps between the bottom and the top."""
        for number, top in enumerate([480] * 3 + [0] * 3):
            self.desktop.run("convert", "-size", "720x576", "xc:none", "-fill", "red", "+antialias", "-draw",
                             f"translate 0,{top} {shape}", f"PNG32:{self.desktop.programs}/shape{number}.png")
        make_clip(self.desktop.programs / "clip.mov", 0, 2)
        self.open()
        self.choose_from_bar("Tools", 1)
        self.pick_file("shape0.png")
        builder = self.desktop.window("^KXA Builder$")
        wait_until(lambda: builder.pixel(346, 252) != (64, 64, 64), "Save to be enabled")
        builder.click(366, 258)
        self.desktop.window("^Save As$").key("Return")
        builder.wait_closed()

        for tool, place, name in [("Clip", (0, 200), "clip.mov"), ("Anim", (left, 0), "shape.kxa")]:
            self.window.click(*TOOLS[tool])
            self.window.click(*at(*place))
            self.pick_file(name)
        self.click_panel(156, 25)
        clip, animation = (ElementTree.fromstring(self.save()).find(f"Obj_{kind}") for kind in ("Clip", "KXA"))
        self.assertEqual([int(item.get("W")) for item in (clip, animation)], [224, 720 - left])

        castora = self.start([f'<Event Event="3" EPlane="2" File="{self.layout}" />', self.clip(0, Loop=-1)])
        output = castora.receive()
        castora.control.command("PLAY")
        for on_top in (True, False, True):
            output.wait_for(lambda frame: (frame.top[0] > 160 > frame.top[1]) == on_top != frame.has_title, "the shape")


if __name__ == "__main__":
    unittest.main()
