import time
import unittest
from pathlib import Path

from castora import Castora, make_page
from harness import LIMIT, SANITIZED, DesktopTest, wait_until
from render_client import BLOCK_SIZE, DONE, REFUSED, RenderClient, find_server

LAYER = "#Layer_001"
BLACK, BLUE, WHITE = (0, 0, 0), (0, 0, 255), (255, 255, 255)
# Each still's width and height: two pages' stills hold more than the picture cache keeps, so that the pages decode
# their stills afresh, and each is smaller than the C library's largest threshold for handing blocks back to the system.
STILLS = [(3840, 2160), (2560, 1440), (1920, 1080), (3000, 2000), (1280, 860), (3200, 1800)]
# The stills that no page shows which the picture cache may keep.
CACHED_STILLS_MIB = 64
# Resident MiB after a turn of the stills' pages, above the level before them and above the first turn's. With freed
# pictures kept in the C library's heaps: 134 to 229 and 22 to 78; given back at once, 72 to 78 and none.
HELD_ABOVE_CACHE_MIB = 32
GROWTH_MIB = 16
PAGE = """<Layout>
  <Obj_Rect X="0" Y="0" W="720" H="576"><Line Width="0"/><Face Color="FF0000FF"/></Obj_Rect>
  <Obj_Text Tag="Name" X="0" Y="0" Font="DejaVu Sans" FSize="400">.<Line Width="0"/><Face Color="FFFFFFFF"/></Obj_Text>
</Layout>"""


class PixmereTest(DesktopTest):
    def start(self, instance=0):
        server = self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, instance), f"server {instance}")
        return server, self.enterContext(RenderClient(self.desktop.runtime, instance))

    def test_a_client_plays_a_tagged_page_that_is_fitted_to_the_window(self):
        server, client = self.start()
        window = self.desktop.window("^Pixmere$")
        page = self.desktop.folder / "page.kmy"
        page.write_text(PAGE)

        self.assertEqual(client.send_tree("SetTags", Wnd=LAYER, **{"0": {"TNm": "Name", "TVl": "█"}}), DONE)
        self.assertEqual(client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"><Eff><Fade Dur="300"/></Eff>'
                                         f'</SetupEffect><PlayEffect Wnd="{LAYER}"/>'), DONE)
        wait_until(lambda: client.position(LAYER) == 1 and window.pixel(700, 550) == BLUE, "the page")
        self.assertEqual(window.pixel(200, 150), WHITE)
        self.assertEqual([layer.get("Name") for layer in client.scene() if layer.get("Items")], [LAYER])
        self.assertEqual(client.send(b"", BLOCK_SIZE), REFUSED)

        window.drag((716, 300), (1436, 300))
        wait_until(lambda: [window.pixel(x, 550) for x in (340, 380, 1060, 1100)] == [BLACK, BLUE, BLUE, BLACK], "bars")
        self.assertEqual(client.send_xml("<SrvKill/>"), DONE)
        self.assertEqual(server.wait(LIMIT), 0)

    def test_a_page_with_a_fed_text_of_4_mb_shows_at_once(self):
        server, client = self.start()
        window = self.desktop.window("^Pixmere$")
        fed = self.desktop.folder / "fed.txt"
        fed.write_text("<size=400>█\r\n" + "\r\n".join(["news from the station at ten"] * ((4 << 20) // 30)))
        page = self.desktop.folder / "page.kmy"
        page.write_text(PAGE.replace('Tag="Name"', f'ExtType="1" ExtFile="{fed}"').replace(">.<", "><"))
        sent = time.monotonic()
        self.assertEqual(client.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"/><PlayEffect Wnd="{LAYER}"/>'),
                         DONE)
        self.assertEqual([layer.get("Name") for layer in client.scene() if layer.get("Items")], [LAYER])
        answered = time.monotonic() - sent
        wait_until(lambda: window.pixel(700, 550) == BLUE and window.pixel(200, 150) == WHITE, "the page")
        print(f"\na page with a fed text of {fed.stat().st_size:,} bytes answered after {answered:.2f} s", flush=True)
        # Where the whole text was drawn, that took about 20 s.
        self.assertLess(answered, 3)

    @unittest.skipIf(SANITIZED, "a sanitizer's allocator keeps what was freed for a while")
    def test_pages_of_large_stills_loaded_and_cleared_all_day_hold_no_more_memory(self):
        (self.desktop.programs / "Config.cfg").write_text("[Output]\nVideo Standard=HD1080 i50\n")
        server, client = self.start()
        stills = []
        for index in range(2 * len(STILLS)):
            width, height = STILLS[index % len(STILLS)]
            stills.append(self.desktop.folder / f"still{index}.png")
            self.desktop.run("ffmpeg", "-v", "error", "-f", "lavfi", "-i", f"testsrc2=s={width}x{height}:r=1",
                             "-vf", f"hue=h={index * 30}", "-frames:v", "1", stills[-1])
        # Two stills a page, each on half of the frame; a turn shows each still twice.
        pages = [f'<Layout><Obj_Image X="0" Y="0" W="960" H="1080" File="{first}"><Line Width="0" /></Obj_Image>'
                 f'<Obj_Image X="960" Y="0" W="960" H="1080" File="{stills[(index * 5 + 3) % len(stills)]}">'
                 '<Line Width="0" /></Obj_Image></Layout>' for index, first in enumerate(stills)]

        def resident_mib_after(pages):
            for page in pages:
                self.assertEqual(client.send_xml(f"<SetupEffect Wnd=\"{LAYER}\">{page}</SetupEffect>"
                                                 f'<PlayEffect Wnd="{LAYER}"/>'), DONE)
                wait_until(lambda: client.position(LAYER) == 1, "the page")
                self.assertEqual(client.send_xml(f'<SetupEffect Wnd="{LAYER}"/>'), DONE)
            status = Path(f"/proc/{server.pid}/status").read_text()
            return int(next(line for line in status.splitlines() if line.startswith("VmRSS:")).split()[1]) / 1024

        # A page of a small still first, so that what the first page of all sets up counts in that level.
        small = self.desktop.folder / "small.png"
        self.desktop.run("ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc2=s=64x64:r=1", "-frames:v", "1", small)
        before = resident_mib_after([f'<Layout><Obj_Image X="0" Y="0" W="64" H="64" File="{small}"><Line Width="0" />'
                                     "</Obj_Image></Layout>"])
        # Each turn leaves the same stills in the cache.
        turns = [resident_mib_after(pages) for _ in range(5)]
        print(f"\nresident MiB before the stills {before:.1f}, after each turn of them "
              f"{', '.join(f'{mib:.1f}' for mib in turns)}", flush=True)
        self.assertLessEqual(max(turns), before + CACHED_STILLS_MIB + HELD_ABOVE_CACHE_MIB)
        self.assertLessEqual(max(turns[1:]), turns[0] + GROWTH_MIB)

    def test_a_killed_servers_instance_is_taken_by_the_next(self):
        first, _ = self.start(0)
        self.start(1)
        first.kill()
        first.wait()
        self.assertIsNone(find_server(self.desktop.runtime, 0))
        _, client = self.start(0)
        self.assertEqual(len(client.scene()), 11)

    def test_the_standard_and_the_place_come_back_after_a_restart(self):
        server, client = self.start()
        window = self.desktop.window("^Pixmere$")
        window.drag((300, 300), (400, 350))
        wait_until(lambda: window.geometry() == (100, 50, 720, 576), "the move")
        window.click(50, 50, button=3)
        self.desktop.wait_for_menu()
        self.desktop.xdotool("key", "Down", "Down", "Right", "Down", "Return")
        wait_until(lambda: client.scene()[0].get("w") == "1024", "the new standard")
        client.send_xml("<SrvKill/>")
        server.wait(LIMIT)

        _, client = self.start()
        self.assertEqual(client.scene()[0].get("w"), "1024")
        self.assertEqual(self.desktop.window("^Pixmere$").geometry(), (100, 50, 720, 576))

    def test_a_block_of_nuls_in_the_settings_loses_no_key_and_the_runtime_folder_is_made_private(self):
        settings = self.desktop.programs / "Config.cfg"
        block = b"\0" * 4096
        settings.write_bytes(b"[Screen]\r\nLock=0\r\n" + block + b"[Output]\r\nVideo Standard=HD1080 i50\r\n")
        self.desktop.runtime.mkdir(mode=0o777)
        self.desktop.runtime.chmod(0o777)
        server, client = self.start()
        self.assertEqual(client.scene()[0].get("w"), "1920")
        self.assertEqual(self.desktop.runtime.stat().st_mode & 0o777, 0o700)
        client.send_xml("<SrvKill/>")
        self.assertEqual(server.wait(LIMIT), 0)
        content = settings.read_bytes()
        self.assertIn(block + b"[Output]\r\nVideo Standard=HD1080 i50\r\n", content)

    def test_an_unknown_standard_is_named_on_screen(self):
        (self.desktop.programs / "Config.cfg").write_text("[Output]\nVideo Standard=PAL-X\n")
        server = self.desktop.start("Pixmere")
        box = self.desktop.window("^ERROR$")
        box.key("Return")
        self.assertEqual(server.wait(LIMIT), 1)
        self.assertIn('Cannot start with the video standard "PAL-X".',
                      (self.desktop.programs / "CG Errors.txt").read_bytes().decode("utf-16-le"))

    def test_castoras_output_shows_in_a_live_window(self):
        castora = Castora(self.desktop, settings={"Options": {"Program.Channel.Name": "One"}, "MEM.Server": {"On": 1}})
        self.addCleanup(castora.disconnect)
        wait_until(lambda: find_server(self.desktop.runtime), "Castora's layers")
        with RenderClient(self.desktop.runtime) as on_air:
            page = make_page(self.desktop.folder / "bar.kmy", "FF00FF00")
            on_air.send_xml(f'<SetupEffect Wnd="{LAYER}" File="{page}"/><PlayEffect Wnd="{LAYER}"/>')

        (self.desktop.programs / "Config.cfg").write_text("[Input_01]\nDevice=MediaLink.One\n")
        _, client = self.start(1)
        client.send_xml(f'<SetupEffect Wnd="{LAYER}"><Layout><Obj_Live X="0" Y="0" W="360" H="288"/></Layout>'
                        f'</SetupEffect><PlayEffect Wnd="{LAYER}"/>')
        window = self.desktop.window("^Pixmere$")
        wait_until(lambda: (color := window.pixel(180, 264))[1] > 240 and max(color[0], color[2]) < 16, "the picture")
        self.assertEqual(window.pixel(180, 300), BLACK)

    def test_a_server_without_a_graphics_driver_says_so_in_one_error_box_and_ends(self):
        self.desktop.env["__EGL_VENDOR_LIBRARY_FILENAMES"] = str(self.desktop.folder / "no-driver.json")
        server = self.desktop.start("Pixmere")

        def shows_the_error_icon(box):
            # In the box's top left corner, wherever the length of its text puts it. The error icon is red where the
            # warning icon is yellow.
            left, top, width, height = box.geometry()
            corner = self.desktop.run("import", "-silent", "-window", "root", "-crop",
                                      f"{min(width, 80)}x{min(height, 80)}+{left}+{top}", "-depth", 8, "rgb:-")
            return any(red > 160 and max(green, blue) < 100
                       for red, green, blue in zip(corner[0::3], corner[1::3], corner[2::3]))

        # The box may show before it has painted. By the time it has, any other box of the failure would show too: its
        # news came before the paint.
        box = wait_until(lambda: next(filter(shows_the_error_icon, self.desktop.windows("^ERROR$")), None),
                         "the error icon")
        self.assertEqual(len(self.desktop.windows("^ERROR$")), 1)
        errors = (self.desktop.programs / "CG Errors.txt").read_bytes().decode("utf-16-le")
        self.assertIn("A problem occured initializing hardware: Error creating OpenGL engine. No usable OpenGL driver "
                      "was found. Please check your drivers.", errors)
        box.key("Return")
        self.assertEqual(server.wait(LIMIT), 1)


if __name__ == "__main__":
    unittest.main()
