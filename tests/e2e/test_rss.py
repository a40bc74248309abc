"""Binds a text to an RSS feed in the real designer."""
import functools
import http.server
import select
import socket
import threading
import time
import unittest

from harness import DesktopTest, wait_until
from render_client import DONE, RenderClient, find_server

FEED = "<rss><channel><title>News</title><item><title>{}</title></item></channel></rss>"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


class TricklingServer:
    """Answers every request on the loopback address with a feed that comes one byte every `interval` seconds, and
    notes when each request came and when its client gave up."""

    def __init__(self, interval):
        self.interval = interval
        self.requests, self.ends = [], []
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.url = f"http://127.0.0.1:{self._listener.getsockname()[1]}/feed.rss"
        threading.Thread(target=self._serve, daemon=True).start()

    def close(self):
        self._listener.close()

    def _serve(self):
        try:
            while True:
                client, _ = self._listener.accept()
                with client:
                    self._trickle(client)
        except OSError:
            pass

    def _trickle(self, client):
        request = b""
        while b"\r\n\r\n" not in request:
            request += client.recv(4096) or b"\r\n\r\n"
        self.requests.append(time.monotonic())
        try:
            client.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")
            while not select.select([client], [], [], self.interval)[0]:
                client.sendall(b" ")
            client.recv(4096)
        except OSError:
            pass
        self.ends.append(time.monotonic())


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
        # Until the reader writes its UTF-16 output, the file may still hold the feed that the dialog fetched.
        wait_until(lambda: "Newer".encode("utf-16-le") in output.read_bytes(), "the new headline")

    def test_a_trickling_feed_is_given_up_within_30_s_and_tried_again_after_its_period(self):
        server = TricklingServer(10)
        self.addCleanup(server.close)
        (self.desktop.programs / "VeltCG RSS.cfg").write_text(
            f'<Root><Sources><Source Link="{server.url}" Refresh="1" /></Sources></Root>')
        self.desktop.start("Glyphon")
        self.desktop.window("^Glyphon$").click(215, 10)
        self.desktop.xdotool("key", "Up", "Return")
        self.desktop.window("^RSS Reader$").click(13, 45)
        wait_until(lambda: len(server.requests) >= 2, "the second request", limit=45)
        given_up = server.ends[0] - server.requests[0]
        again = server.requests[1] - server.ends[0]
        self.assertLess(given_up, 31)
        self.assertGreater(given_up, 29)
        self.assertGreater(again, 0.9)
        self.assertLess(again, 3)
        print(f"\nThe source gave up after {given_up:.2f} s of a byte every 10 s, and asked again {again:.2f} s "
              "later", flush=True)

    def test_a_crawl_on_air_picks_up_the_new_headline(self):
        """The upper half blocks of the first headline give way to the lower half blocks of the next one."""
        feed, folder = self.desktop.folder / "feed.rss", self.desktop.folder / "news"
        folder.mkdir()
        feed.write_text(FEED.format("▀" * 12), encoding="utf-8")
        (self.desktop.programs / "VeltCG RSS.cfg").write_text(
            f'<Root><Sources><Source Link="{self.serve()}feed.rss" Refresh="1"><Out Type="1" Loc="{folder}" />'
            '</Source></Sources></Root>')
        self.desktop.start("Glyphon")
        self.desktop.window("^Glyphon$").click(215, 10)
        self.desktop.xdotool("key", "Up", "Return")
        self.desktop.window("^RSS Reader$").click(13, 45)
        text = folder / "News\u200e.txt"
        wait_until(text.exists, "the text output")

        page = self.desktop.folder / "crawl.kmy"
        page.write_text(f'<Layout><Obj_Crawl X="0" Y="100" W="720" H="100" Font="DejaVu Sans" FSize="60" '
                        f'CrRoSpeed="40" CrRoLoop="1" ExtType="1" ExtFile="{text}"><Line Width="0"/>'
                        '<Face Color="FFFFFFFF"/></Obj_Crawl></Layout>', encoding="utf-16")
        self.desktop.start("Pixmere")
        wait_until(lambda: find_server(self.desktop.runtime, 0), "the server")
        output = self.desktop.window("^Pixmere$")
        client = self.enterContext(RenderClient(self.desktop.runtime, 0))
        self.assertEqual(client.send_xml(f'<SetupEffect Wnd="#Layer_001" File="{page}"/><PlayEffect Wnd="#Layer_001"/>'),
                         DONE)

        def lowest_ink():
            """The lowest row of the crawl's band that shows any white, or -1."""
            self.desktop.xdotool("windowraise", output.id)
            left, top, _, _ = output.geometry()
            band = self.desktop.run("import", "-silent", "-window", "root", "-crop", f"720x100+{left}+{top + 100}",
                                    "-depth", 8, "gray:-")
            rows = [row for row in range(100) if max(band[row * 720:(row + 1) * 720]) > 200]
            return rows[-1] if rows else -1
        old = wait_until(lambda: max(lowest_ink() for _ in range(3)) + 1, "the first headline") - 1
        feed.write_text(FEED.format("▄" * 12), encoding="utf-8")
        wait_until(lambda: lowest_ink() > old + 10, "the new headline on air")


if __name__ == "__main__":
    unittest.main()
