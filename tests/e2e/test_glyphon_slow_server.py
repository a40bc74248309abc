"""Glyphon's window goes on while a render server takes long over a page, and the commands keep their order."""
import fcntl
import os
import socket
import struct
import threading
import unittest

from harness import DesktopTest, wait_until
from render_client import MESSAGE
from test_glyphon import MENUS, play_until, start_with_box

HOLD_S = 20  # how long the server sits on a page at most


class SlowServer:
    """A render server of docs/render-commands.md that answers every command at once, but a SetupEffect only when
    released, or after HOLD_S. It notes the verbs in the order they came."""

    def __init__(self, runtime):
        self.verbs = []
        self.released = threading.Event()
        self.holding = threading.Event()
        self.port_id = int.from_bytes(os.urandom(3), "little") + 1
        (runtime / "port").mkdir(parents=True, exist_ok=True, mode=0o700)
        (runtime / "shm").mkdir(parents=True, exist_ok=True, mode=0o700)
        self.runtime = runtime
        self.mark = open(runtime / "shm/CorvexServerHMark2003", "w+b")
        fcntl.flock(self.mark, fcntl.LOCK_EX)
        self.mark.write(struct.pack("<I", self.port_id).ljust(102400, b"\0"))
        self.mark.flush()
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        self.socket.bind(str(runtime / f"port/{self.port_id:08X}"))
        self.socket.listen(64)
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            caller, _ = self.socket.accept()
            threading.Thread(target=self._answer, args=(caller,), daemon=True).start()

    def _answer(self, caller):
        with caller:
            packet = caller.recv(4096)
            kind, client, length = struct.unpack_from("<Iqq", packet)
            if kind == 3:
                caller.send(bytes(8) + b"Slow")
                return
            if kind != 2 or packet[20:] != MESSAGE:
                return
            with open(self.runtime / f"shm/Corvex{client:08X}", "rb") as block:
                request = block.read(4 + length)[4:]
            verb = next(name for name in (b"SetupOUTEffect", b"SetupEffect", b"PlayEffect", b"AddWindow", b"Clr")
                        if name in request)
            self.verbs.append(verb.decode())
            if verb == b"SetupEffect":
                self.holding.set()
                self.released.wait(HOLD_S)
                self.holding.clear()
            caller.send(struct.pack("<q", 0))

    def close(self):
        self.released.set()
        self.socket.close()
        self.mark.close()


class SlowServerTest(DesktopTest):
    def test_the_window_answers_while_the_server_loads_and_the_play_follows_the_load(self):
        server = SlowServer(self.desktop.runtime)
        self.addCleanup(server.close)
        window = start_with_box(self.desktop, (100, 100), (250, 200))
        play_until(window, lambda: server.holding.wait(0.5), "the page at the server")
        window.click(MENUS["File"], 10)
        self.desktop.wait_for_menu()
        self.assertTrue(server.holding.is_set(), "the menu came only after the server answered")
        window.key("Escape")
        server.released.set()
        wait_until(lambda: "PlayEffect" in server.verbs, "the play")
        verbs = [verb for verb in server.verbs if verb != "AddWindow"]
        self.assertEqual(verbs[:4], ["SetupEffect", "Clr", "Clr", "PlayEffect"])


if __name__ == "__main__":
    unittest.main()
