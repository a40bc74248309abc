"""Snipora's requests and replies, with a stand-in for the program that calls it."""

import fcntl
import socket
import struct
import unittest
import xml.etree.ElementTree as ElementTree
from array import array
from pathlib import Path

from harness import LIMIT, DesktopTest, wait_until

TITLE = "^Velt Trimmer$"
PORT = 0x5E1F
SECOND = 10_000_000


def segments(reply):
    return [segment.attrib for segment in ElementTree.fromstring(reply).iter("Seg")]


class SniporaTest(DesktopTest):
    def setUp(self):
        super().setUp()
        # Each channel holds a level of its own: 1000 to 4000 in the first stream, 5000 and 6000 in the second.
        self.clip = self.desktop.folder / "a & b.mov"
        levels = ("1000/32768|2000/32768|3000/32768|4000/32768:c=quad", "5000/32768|6000/32768")
        sounds = [word for level in levels for word in ("-f", "lavfi", "-i", f"aevalsrc={level}:s=48000")]
        self.desktop.run("ffmpeg", "-f", "lavfi", "-i", "testsrc=s=160x90:r=25", *sounds, "-map", 0, "-map", 1,
                         "-map", 2, "-t", 20, "-c:v", "mpeg2video", "-c:a", "pcm_s16le", self.clip)

    def call(self, content="", spare=1000):
        """Starts the trimmer on a block that is only a little larger than the request."""
        path = str(self.clip).replace("&", "&amp;")
        self.request = (f'<Velt_Trimmer HWNDCaller="{PORT:x}"><File ID="1A2b" Path="{path}">{content}</File>'
                        "</Velt_Trimmer>").encode("utf-16-le") + bytes(2 + spare)
        for folder in ("", "shm", "port"):
            (self.desktop.runtime / folder).mkdir(0o700, exist_ok=True)
        self.block = self.desktop.runtime / "shm/request"
        self.block.write_bytes(self.request)
        fcntl.flock(self.enterContext(self.block.open("rb")), fcntl.LOCK_EX)
        self.port = self.enterContext(socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET))
        self.port.bind(str(self.desktop.runtime / f"port/{PORT:08X}"))
        self.port.listen()
        self.port.setblocking(False)
        self.trimmer = self.desktop.start("Snipora", "MEM:request")
        return self.desktop.window(TITLE)

    def expect_error(self, process):
        self.desktop.window("^Error$").key("Return")
        self.assertEqual(process.wait(LIMIT), 1)

    def expect_no_reply(self):
        self.assertEqual(self.block.read_bytes(), self.request)
        self.assertRaises(BlockingIOError, self.port.accept)

    def test_the_reply_goes_back_through_the_block(self):
        self.call(f'<Seg D="7" I="{SECOND}"/>').key("KP_Enter", "Up", "Right", "semicolon", "KP_Multiply", "Right",
                                                     "KP_Subtract", "Return")
        self.assertEqual(self.trimmer.wait(LIMIT), 0)
        with self.port.accept()[0] as connection:
            packet = connection.recv(100)
        kind, process, size = struct.unpack_from("<Iqq", packet)
        self.assertEqual((kind, process, packet[20:]), (1, self.trimmer.pid, b"QZPTrimReturn"))
        reply = self.block.read_bytes()[:size].decode("utf-16-le")
        self.assertEqual(reply[-1], "\0")
        self.assertEqual(ElementTree.fromstring(reply[:-1])[0].attrib, {"ID": "1A2b", "Path": str(self.clip)})
        self.assertEqual(segments(reply[:-1]),
                         [{"D": "7", "I": str(SECOND), "O": str(2 * SECOND)}, {"D": "7", "I": str(3 * SECOND)}])

    def test_escape_replies_nothing(self):
        self.call().key("Right", "i", "Escape")
        self.assertEqual(self.trimmer.wait(LIMIT), 0)
        self.expect_no_reply()

    def test_a_reply_that_does_not_fit_is_an_error(self):
        self.call(spare=0).key("Right", "semicolon", "Return")
        self.expect_error(self.trimmer)
        self.expect_no_reply()

    def test_a_caller_that_is_gone_is_an_error(self):
        window = self.call()
        self.port.close()
        window.key("Return")
        self.expect_error(self.trimmer)

    def test_a_clip_that_cannot_be_opened_is_an_error(self):
        self.expect_error(self.desktop.start("Snipora", "mem:"))

    def test_a_reply_stays_on_the_clipboard_and_serves_as_the_next_request(self):
        def holders():
            command = f"{self.desktop.install('Snipora')}\0--hold-clipboard\0".encode()
            return [entry for entry in Path("/proc").glob("[0-9]*") if read_command(entry) == command]

        def read_command(entry):
            try:
                return (entry / "cmdline").read_bytes()
            except OSError:
                return None

        for arguments, expected in (([self.clip], 400_000), ([], 800_000)):
            trimmer = self.desktop.start("Snipora", *arguments)
            self.desktop.window(TITLE).key("Right", "i", "Return")
            self.assertEqual(trimmer.wait(LIMIT), 0)
            self.assertEqual(segments(self.desktop.clipboard()), [{"I": str(expected)}])
            wait_until(lambda: len(holders()) == 1, "the earlier holder to end")

    def test_the_chosen_channels_are_heard(self):
        sound = self.desktop.folder / "sound.raw"
        self.desktop.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(sound))
        self.desktop.start("Snipora", self.clip)
        window = self.desktop.window(TITLE)

        def hear(left, right):
            wait_until(lambda: array("h", [left, right] * 100).tobytes() in sound.read_bytes(), f"{left} and {right}")

        def choose(x, item):
            window.click(x, 307)
            self.desktop.xdotool("key", *["Down"] * item, "Return")

        window.key("space")
        hear(1000, 2000)
        choose(755, 2)
        hear(3000, 4000)
        choose(755, 1)
        choose(640, 3)
        window.key("space")
        hear(5000, 6000)


if __name__ == "__main__":
    unittest.main()
