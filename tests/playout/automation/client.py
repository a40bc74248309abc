"""An automation client that shares no code with the server. Usage: client.py PORT CHUNK_SIZE"""

import re
import socket
import struct
import sys
import xml.etree.ElementTree as xml
import zlib

PORT, CHUNK = map(int, sys.argv[1:])
MARKER = bytes.fromhex("117733D3EF71C3A3BBE03557AE5FE855")


class Client:
    def __init__(self):
        self.socket = socket.create_connection(("127.0.0.1", PORT), timeout=120)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.stream = self.socket.makefile("rb")

    def send(self, message):
        data = f"<mos><mosID>Ž</mosID>{message}</mos>".encode()
        for start in range(0, len(data), CHUNK):
            self.socket.sendall(data[start:start + CHUNK])

    def read(self):
        text = self.stream.read(1)
        if text == MARKER[:1]:
            assert text + self.stream.read(15) == MARKER
            plain, packed = struct.unpack("<II", self.stream.read(8))
            text = zlib.decompress(self.stream.read(packed))
            assert len(text) == plain
        while not re.search(rb"</(mos|znr)>\r\n$", text):
            text += self.stream.readline() or sys.exit("the server hung up")
        return xml.fromstring(text)

    def ask(self, message):
        self.send(message)
        return self.read()


def edit(operation, target, sources):
    news = editor.ask(f"<ElementAction operation='{operation}'>{target}<sources>{sources}</sources></ElementAction>")
    assert xml.tostring(watcher.read().find("ElementAction")) == xml.tostring(news.find("ElementAction"))
    return news.find("ElementAction")


def refused(operation, target, sources):
    """An edit that changes nothing is answered ERROR, and the other clients hear nothing of it."""
    answer = editor.ask(f"<ElementAction operation='{operation}'>{target}<sources>{sources}</sources></ElementAction>")
    assert answer.findtext("roAck/status") == "ERROR", xml.tostring(answer)


def named(*ids):
    return "".join(f"<Src itemID='{each}'/>" for each in ids)


def program(number=0):
    return editor.ask(f"<getlist List='{number}' Proto='{number}'/>").find("retlist/Block")


def notes(number=0):
    return "".join(note.text for note in program(number).iter("Note"))


editor, watcher, deaf = Client(), Client(), Client()
assert watcher.ask("<heartbeat/>").findtext("messageID") == "1"

for garbage in (b"\0\xff</a><<>>" * 100, b"<a>" * 100000, b"<mos><getlist List='"):
    with socket.create_connection(("127.0.0.1", PORT)) as vandal:
        vandal.sendall(garbage)

info = editor.ask("<reqMachInfo/>")
assert [each.text for each in info.findall("listMachInfo/ID")] == [None, "Ž"]
assert info.find("znrstat").get("Play") == "1"
assert info.find("znrstat/Pos").attrib == dict(ID="ab", QueID="ab,c", TRel="1500", TIn="0", TOut="5000", TTot="6000")

for command, status in (
    ("<command>play</command>", "play"),
    ("<command>EXECUTE</command><qzp itemID='1F' Pos='500'/>", "EXECUTE"),
    ("<command itemID='2' Pos=''>JUMP</command>", "JUMP"),
    ("<command>CUE</command><qzp itemID='3' Pos='7'/>", "CUE"),
    ("<command>DECUE</command>", "ERROR"),
    ("<command>dance</command>", "dance"),
    ("<command>PLAY</command><qzp PrgFile='a.qzpp' AbsIdx='2'/>", "ERROR"),
):
    assert editor.ask(f"<roCtrl>{command}</roCtrl>").findtext("roAck/status") == status
assert editor.read().findtext("roAck/status") == "PLAY"

main, scheduler = program(0).get("ID"), program(1).get("ID")
playlist = edit("INSERT", f"<target Into='{main}'/>", "<Block><Note>c</Note></Block>").find("sources/Block").get("ID")
added = edit("INSERT", f"<target Into='{playlist}' After='{playlist}'/>", "<Note>a</Note><Note>b</Note>")
a, b = (note.get("ID") for note in added.iter("Note"))
c = program().find("Block")[2].get("ID")
assert notes() == "abc"

edit("MOVE", f"<target Into='{playlist}' After='{c}'/>", named(b, a))
assert notes() == "cba"
edit("MOVE", f"<target Into='{playlist}'/>", named(playlist, main))
refused("MOVE", f"<target Into='{a}'/>", named(b))
refused("INSERT", f"<target Into='{a}'/>", "<Note>x</Note>")
refused("INSERT", "<target Into='0000FFFF'/>", "<Note>x</Note>")
assert notes() == "cba"

# What the program has on air keeps its block; the rest of the edit is carried out and passed on.
busy = edit("INSERT", f"<target Into='{playlist}'/>", "<Note Note='on air'>d</Note>").find("sources/Note").get("ID")
refused("DELETE", "", named(busy))
refused("MOVE", f"<target Into='{main}'/>", named(busy))
edit("MOVE", f"<target Into='{playlist}' After='{playlist}'/>", named(busy))
assert notes() == "dcba"
deleting = editor.ask(f"<ElementAction operation='DELETE'><sources>{named(busy, c)}</sources></ElementAction>")
assert deleting.findtext("roAck/status") == "ERROR"
news = editor.read().find("ElementAction")
assert [each.get("itemID") for each in news.iter("Src")] == [c]
assert xml.tostring(watcher.read().find("ElementAction")) == xml.tostring(news)
assert notes() == "dba"

edit("PROPERTIES", f"<target ID='{b}' INote='B'/>", "")
assert editor.ask(f"<getitem source='{b}'/>").findtext("retitem/Note") == "B"
edit("DELETE", "", named("00000000", a))
edit("MOVE", f"<target Into='{scheduler}'/>", named(playlist))
assert (notes(0), notes(1)) == ("", "dB")
