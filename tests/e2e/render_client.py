"""A client of the render command channel, written from docs/render-commands.md and the pages that it names."""

import fcntl
import functools
import mmap
import operator
import os
import random
import socket
import struct
import xml.etree.ElementTree as xml

from harness import LIMIT

MESSAGE = b"E80F0383-194F-45da-9ECD-DC466BF3FE5B"
BLOCK_SIZE = 102400
DONE, REPLIED, REFUSED = 0, 8, 10


def find_server(runtime, instance=0):
    """The id of the server's message port; None when there is no such server."""
    try:
        with open(runtime / ("shm/CorvexServerHMark2003" + (f"-{instance:03d}" if instance else "")), "rb") as mark:
            try:
                fcntl.flock(mark, fcntl.LOCK_SH | fcntl.LOCK_NB)
            except BlockingIOError:
                return struct.unpack("<I", mark.read(4))[0]
    except FileNotFoundError:
        pass
    return None


def storage_node(name, value):
    """A dict gives children, a str a text and an int a u32."""
    children = value if isinstance(value, dict) else {}
    data = b"" if value is children else value.encode() + b"\0" if isinstance(value, str) else struct.pack("<I", value)
    return (struct.pack("<HH", 0xFFFF, len(name)) + name.encode() + struct.pack("<I", len(data)) + data +
            struct.pack("<BI", functools.reduce(operator.xor, data, 0), len(children)) +
            b"".join(storage_node(*child) for child in children.items()))


class RenderClient:
    def __init__(self, runtime, instance=0):
        self.port = runtime / f"port/{find_server(runtime, instance):08X}"
        self.id = random.getrandbits(31)
        self.file = open(runtime / (f"shm/Corvex{self.id:08X}" + (f"-{instance}" if instance else "")), "w+b")
        os.ftruncate(self.file.fileno(), BLOCK_SIZE)
        fcntl.flock(self.file, fcntl.LOCK_EX)
        self.block = mmap.mmap(self.file.fileno(), BLOCK_SIZE)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.block.close()
        self.file.close()

    def send(self, request, length=None):
        self.block[4:4 + len(request)] = request
        with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as port:
            port.settimeout(LIMIT)  # a server that hangs fails the test
            port.connect(str(self.port))
            port.send(struct.pack("<Iqq", 2, self.id, length or len(request)) + MESSAGE)
            return struct.unpack("<q", port.recv(8))[0]

    def send_xml(self, commands):
        return self.send(f"<Cmd>{commands}</Cmd>".encode("utf-16-le"))

    def send_tree(self, verb, **keys):
        return self.send(struct.pack("<I", 1) + storage_node("Cmd", {"Com": verb, **keys}))

    def scene(self):
        assert self.send_xml("<GetScene/>") == REPLIED
        return xml.fromstring(self.block[4:].decode("utf-16-le", "replace").split("\0")[0])

    def position(self, layer):
        assert self.send_tree("GetEffectPos", Wnd=layer) == REPLIED
        return struct.unpack_from("<f", self.block, 8)[0]
