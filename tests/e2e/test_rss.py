"""Binds a text to an RSS feed in the real designer."""
import functools
import http.server
import threading
import unittest

from harness import DesktopTest, wait_until

FEED = "<rss><channel><title>News</title><item><title>{}</title></item></channel></rss>"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


class RssTest(DesktopTest):
    window_manager = True

    def serve(self):
        server = http.server.HTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=self.desktop.folder))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return f"http://127.0.0.1:{server.server_port}/"

    def test_a_row_dragged_from_the_xml_output_becomes_a_text(self):
        feed, output = self.desktop.folder / "feed.rss", self.desktop.folder / "out.xml"
        feed.write_text(FEED.format("HHHHHHHH"))
        (self.desktop.programs / "VeltCG RSS.cfg").write_text(
            f'<Root><Sources><Source Link="{self.serve()}feed.rss"><Out Type="3" OFL="{output}" /></Source></Sources></Root>')
        self.desktop.start("Glyphon")
        designer = self.desktop.window("^Glyphon$")
        designer.click(215, 10)
        self.desktop.xdotool("key", "Up", "Return")
        reader = self.desktop.window("^RSS Reader$")
        reader.click(100, 45)
        reader.click(95, reader.geometry()[3] - 12)

        dialog = self.desktop.window("^Setup xml output$")
        dialog.click(30, 56)
        wait_until(output.exists, "the download")
        left, top = (a - b for a, b in zip(designer.geometry()[:2], dialog.geometry()))
        dialog.drag((100, 161), (left + 130, top + 60))
        wait_until(lambda: any(designer.pixel(x, 75) == (255, 255, 0) for x in range(132, 140)), "the yellow text")
        dialog.key("Return")

        feed.write_text(FEED.format("Newer"))
        self.desktop.window("^RSS Reader$").click(13, 45)
        wait_until(lambda: "Newer" in output.read_text("utf-16", errors="ignore"), "the new headline")


if __name__ == "__main__":
    unittest.main()
