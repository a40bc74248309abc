"""What a network client can and cannot do to Castora on air: commands that would take the channel off air, a flood
of connections, and random edits and commands against a looping program, after each of which what airs follows the
list.

The random run is seeded; a long one is run by hand:
    CASTORA_CONTROL_SEED=7 CASTORA_CONTROL_STEPS=3000 python3 tests/e2e/test_castora_control.py -k random
"""

import os
import random
import resource
import socket
import time
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from castora import TIMELY_PIXEL_FORMAT, Castora, CastoraTest, Control, clip, make_clip
from harness import SANITIZED, wait_until

STEPS = int(os.environ.get("CASTORA_CONTROL_STEPS", 150))
SEED = int(os.environ.get("CASTORA_CONTROL_SEED", 29))
DESCRIPTORS = 1024
CONNECTIONS = 1100


def sources(*ids):
    return "".join(f'<Src itemID="{each}"/>' for each in ids)


def statuses(control, message):
    """Sends a message and returns the statuses of the roAck answers that came before the heartbeat behind it."""
    seen = len(control.received)
    control.send(message + "<heartbeat/>")
    envelopes = wait_until(lambda: [e for e in control.received[seen:] if e.find("heartbeat") is not None] and
                           control.received[seen:], "the heartbeat behind the message")
    answered = envelopes[:[e.find("heartbeat") is not None for e in envelopes].index(True)]
    return [status.text for envelope in answered for status in envelope.findall("roAck/status")]


def delete(control, *ids):
    return statuses(control, f'<ElementAction operation="DELETE"><sources>{sources(*ids)}</sources></ElementAction>')


def play_file(control, path, index):
    """The statuses of the answers, which come once the file has been read and its clip opened, and end with PLAY."""
    seen = len(control.received)
    control.send(f'<roCtrl><command>PLAY</command><qzp PrgFile="{path}" AbsIdx="{index}"/></roCtrl>')
    answered = lambda: [status.text for envelope in control.received[seen:] for status in envelope.findall("roAck/status")]
    return wait_until(lambda: "PLAY" in answered() and answered(), "the answer PLAY")


def on_air(envelope):
    """The ids of the item on air and of those queued, from an envelope's status."""
    position = envelope.find("znrstat/Pos")
    current = int(position.get("ID", "0"), 16)
    queued = [int(each, 16) for each in position.get("QueID", "").split(",") if each]
    return current, queued


def cpu_seconds(process):
    with open(f"/proc/{process.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def read_cpu(process, seconds):
    """The share of a core that the process used over that time."""
    start, wall = cpu_seconds(process), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(process) - start) / (time.monotonic() - wall)


def read_program(path):
    """A program file as Castora writes it: UTF-16 with a NUL at the end."""
    data = path.read_bytes()
    text = data.decode("utf-16" if data.startswith(b"\xff\xfe") else "utf-8")
    return ElementTree.fromstring(text.rstrip("\0"))


def item_ids(block):
    return [element.get("ID") for element in block.iter() if element.get("ID")]


def clip_files(block):
    return [element.get("File") for element in block.iter("Clip")]


def next_play_item(item, parents):
    """The item that plays after `item` in the program's element, as the player's walk finds it; None where play
    stops. `parents` maps each element to its parent."""
    def is_block(element):
        return element.tag == "Block"

    def loops(element):
        return int(element.get("Loop", "0")) != 0

    current, leaving = item, False
    while True:
        if not leaving:
            if not is_block(current) and loops(current):
                return current
            if is_block(current) and len(current):
                current = current[0]
                if not is_block(current):
                    return current
                continue
        parent = parents.get(current)
        if parent is None or parent.get("NoCont") == "1":
            return None
        index = list(parent).index(current)
        if index + 1 < len(parent):
            current, leaving = parent[index + 1], False
            if not is_block(current):
                return current
        elif loops(parent):
            current, leaving = parent[0], False
            if not is_block(current):
                return current
        else:
            current, leaving = parent, True


def next_playable(program, item_id, missing):
    """The id of the clip that the list plays after the item, passing over clips whose file is missing; None when
    there is none."""
    parents = {child: parent for parent in program.iter() for child in parent}
    start = next((element for element in program.iter() if element.get("ID") == item_id), None)
    current, seen = start, 0
    while current is not None and seen <= len(parents):
        current, seen = next_play_item(current, parents), seen + 1
        if current is not None and current.tag == "Clip" and current.get("File") != missing:
            return current.get("ID")
    return None


def first_number(path):
    return int(path.stem.removeprefix("clip"))


class RandomClient:
    """Edits and commands a looping program at random, and checks after each that the channel is still on air, that
    what is queued behind the clip on air is what the list plays next, and in the end that each clip the receiver saw
    followed the one before it as the list then said."""

    # The clips are longer than the second at their end, in which an edit leaves the queue alone.
    CLIP_FRAMES = 75
    SPACING = 500  # between the first numbers of two clips

    def __init__(self, test, control, output, pool, seed):
        self.test, self.control, self.output, self.pool = test, control, output, pool
        self.random = random.Random(seed)
        self.frames = output.count()
        self.program = self.control.program()
        self.missing = str(test.path("missing.mov"))
        # The pairs of files (by first number) that may follow each other on air: the clip on air and what was queued
        # behind it, or a clip that a command put on air.
        self.followers = set()
        self.commanded = set()
        self.queue_checks = 0

    def step(self):
        kinds = [self.insert] * 3 + [self.move] * 3 + [self.delete] * 3 + [self.cue, self.play, self.jump,
                                                                           self.play_file]
        # Whether an edit changed the program, after which nothing that a command queued may stay behind the clip on
        # air.
        self.edited = False
        self.random.choice(kinds)()
        self.check()

    def pick(self, tag=None):
        """Any item or playlist of the program, or an id that names nothing."""
        elements = [element for element in self.program.iter() if element.get("ID") and
                    (tag is None or element.tag == tag)]
        return self.random.choice(elements).get("ID") if elements and self.random.random() > 0.05 else "0000FFFF"

    def blocks(self):
        return [self.program, *self.program.iter("Block")]

    def insert(self):
        target = self.random.choice(self.blocks())
        after = self.random.choice([*target, target]).get("ID")
        file = self.random.choice(self.pool + [self.test.path("missing.mov")])
        self.edit("INSERT", f'<target Into="{target.get("ID")}" After="{after}"/>',
                  clip(file, DurR=self.CLIP_FRAMES * 40), True)

    def move(self):
        target = self.random.choice(self.blocks())
        after = self.random.choice([*target, target]).get("ID")
        moved = self.pick()
        is_clip = any(element.get("ID") == moved for element in self.program.iter("Clip"))
        self.edit("MOVE", f'<target Into="{target.get("ID")}" After="{after}"/>', sources(moved),
                  is_clip and moved != after)

    def delete(self):
        # The channel would end for want of clips.
        if len(clip_files(self.program)) > 4:
            deleted = self.pick()
            self.edit("DELETE", "", sources(deleted), deleted != "0000FFFF")

    def cue(self):
        self.command("CUE", f'<qzp itemID="{self.named(self.pick("Clip"))}"/>')

    def play(self):
        self.command("PLAY", f'<qzp itemID="{self.named(self.pick("Clip"))}"/>')

    def named(self, item_id):
        """A clip that a command puts on air, or queues."""
        self.commanded.add(self.file_of(item_id))
        return item_id

    def play_file(self):
        file = self.random.choice([self.test.path("missing.qzpp"), self.test.path("day.qzpp")])
        statuses(self.control, f'<roCtrl><command>PLAY</command><qzp PrgFile="{file}" AbsIdx="9999"/></roCtrl>')

    def jump(self):
        self.control.ask(f'<roCtrl><command itemID="{self.named(self.pick("Clip"))}">JUMP</command></roCtrl>',
                         "roAck")

    def edit(self, operation, target, items, changes=False):
        answers = statuses(self.control, f'<ElementAction operation="{operation}">{target}<sources>{items}</sources>'
                                         "</ElementAction>")
        self.edited = changes and "ERROR" not in answers

    def command(self, name, extension):
        self.control.ask(f"<roCtrl><command>{name}</command>{extension}</roCtrl>", "roAck")

    def file_of(self, item_id):
        element = next((each for each in self.program.iter() if each.get("ID") == item_id), None)
        return None if element is None or element.get("File") in (None, self.missing) else \
            first_number(Path(element.get("File")))

    def check(self):
        envelope = self.control.ask('<getlist List="0" Proto="0"/>', "retlist")
        self.program = envelope.find("retlist/Block")
        status = envelope.find("znrstat")
        self.test.assertEqual(status.get("Play"), "1", "the channel has stopped")
        present = {int(each, 16) for each in item_ids(self.program)}
        current, queued = on_air(envelope)
        self.test.assertTrue({current, *queued} <= present, f"{current:X} {queued} on air but not in the program")
        position = status.find("Pos")
        left = int(position.get("TOut")) - int(position.get("TRel"))
        if self.edited and left > 1200:
            # The edit came with more than a second left: the queue follows it, once the next clip is open.
            current_id = f"{current:08X}"
            wanted = next_playable(self.program, current_id, self.missing)

            def follows():
                now = on_air(self.control.ask("<heartbeat/>", "heartbeat"))
                return now[0] != current or [f"{each:08X}" for each in now[1][1:2]] == ([wanted] if wanted else [])
            wait_until(follows, f"the queue behind {current_id} to hold {wanted}")
            self.queue_checks += 1
        self.record(current, queued)
        self.frames = wait_until(lambda: self.output.count() > self.frames and self.output.count(), "the next frame")
        self.test.assertEqual(read_program(self.test.path("day.qzpp")).tag, "Block")

    def record(self, current, queued):
        on = self.file_of(f"{current:08X}")
        if queued[1:]:
            self.followers.add((on, self.file_of(f"{queued[1]:08X}")))

    def check_air(self):
        """Each change from one clip to another at the receiver was to what the queue then held behind the clip, or to
        a clip that a command put on air."""
        numbers = [frame.number for frame in self.output.frames() if frame.number is not None]
        changes = {(a // self.SPACING * self.SPACING, b // self.SPACING * self.SPACING)
                   for a, b in zip(numbers, numbers[1:]) if b != a + 1}
        unexplained = {(a, b) for a, b in changes if (a, b) not in self.followers and b not in self.commanded}
        self.test.assertFalse(unexplained, "clips that followed others where neither the queue nor a command put them")
        print(f"\n{len(numbers)} numbered frames, {len(changes)} kinds of clip change on air; the queue followed the list "
              f"after {self.queue_checks} edits", flush=True)


class ControlTest(CastoraTest):
    def test_a_command_that_would_take_the_channel_off_air_is_refused_and_it_plays_on(self):
        # Its clips keep time under a sanitizer too, so that the wait for the fourth one's frames holds there.
        castora = self.start([self.clip(first, 150, pixel_format=TIMELY_PIXEL_FORMAT)
                              for first in (0, 1000, 2000, 3000)])
        control, output = castora.control, castora.receive()
        playlist = control.program()[0]
        first, second, third, fourth = (item.get("ID") for item in playlist)
        control.command("PLAY")
        output.wait_for(lambda frame: (frame.number or 0) > 10, "the first clip")
        current, queued = on_air(control.ask("<heartbeat/>", "heartbeat"))
        self.assertEqual((current, queued), (int(first, 16), [int(first, 16), int(second, 16)]))
        damaged = self.path("damaged.qzpp")
        damaged.write_text("<Block><Block lst_Name=")
        for path, index in ((self.path("missing.qzpp"), 2), (damaged, 2), (self.path("day.qzpp"), 99)):
            self.assertIn("ERROR", play_file(control, path, index))
        for refused in (first, second, playlist.get("ID")):
            self.assertEqual(delete(control, refused), ["ERROR"])
        self.assertEqual(delete(control, third), [])
        self.assertEqual([item.get("ID") for item in control.program()[0]], [first, second, fourth])

        output.wait_for_number(3010)
        numbers = [frame.number for frame in output.frames()]
        self.assertEqual(numbers[numbers.index(11):numbers.index(3010) + 1],
                         [*range(11, 150), *range(1000, 1150), *range(3000, 3011)])
        self.assertEqual(control.state(), ("playing", fourth))
        self.assertIn(f"NETCmd Cannot delete {first} - it is on air, queued or held", castora.log())

    def test_plays_on_through_more_connections_than_it_has_descriptors(self):
        hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
        limited = (DESCRIPTORS, DESCRIPTORS)
        # It counts the frames of three seconds, so under a sanitizer too its clips must keep time.
        castora = self.start([self.clip(first, 50, pixel_format=TIMELY_PIXEL_FORMAT) for first in (0, 1000)],
                             preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, limited))
        control, output = castora.control, castora.receive()
        control.ask('<ElementAction operation="PROPERTIES"><target ID="%s" Loop="-1"/></ElementAction>' %
                    control.program()[0].get("ID"), "ElementAction")
        control.command("PLAY")
        output.wait_for_number(1010)
        counted = len(output.frames())
        quiet = read_cpu(castora.process, 2)
        quiet_rate = (len(output.frames()) - counted) / 2

        flood = [socket.create_connection(("127.0.0.1", castora.port)) for _ in range(CONNECTIONS)]
        castora.wait_log("NetSrv Closes the connection silent longest for each new one: 64 clients are the most it "
                         "serves at once", "sys")
        # Silent connections never keep out a client that speaks.
        begun = time.monotonic()
        fresh = Control(castora.port)
        self.addCleanup(fresh.close)
        fresh.ask("<heartbeat/>", "heartbeat")
        answered = time.monotonic() - begun
        self.assertLess(answered, 1)
        before = len(output.frames())
        flooded = read_cpu(castora.process, 3)
        during = [frame.number for frame in output.frames()[before:]]
        arrived = len(during)
        # Connections that were accepted again and again, or a listener that stayed ready, would cost a core more.
        self.assertLess(flooded, quiet + 0.4)
        if not SANITIZED:
            self.assertLess(flooded, 0.5)
        # A sanitizer's build keeps a little below 25 frames a second even with those clips: there the flood's
        # seconds are held to the channel's own pace before it.
        self.assertGreater(arrived, 3 * (quiet_rate if SANITIZED else 25) * 0.8, f"{quiet_rate} a second before")
        # Each clip is two seconds long, so the next one was opened meanwhile.
        self.assertNotIn(None, during)
        self.assertEqual({number // 1000 for number in during}, {0, 1})
        self.assertEqual(control.state()[0], "playing")

        for connection in flood:
            connection.close()

        def room_again():
            """A client that the server takes before it has seen the last of those go is served as at the cap, in
            place of one that went: one that comes after finds room. Each is answered and leaves."""
            again = Control(castora.port)
            try:
                again.ask("<heartbeat/>", "heartbeat")
            finally:
                again.close()
            return "NetSrv Has room for new connections again" in castora.log("sys")

        wait_until(room_again, "room for new connections again")
        latest = output.numbers()[-1]
        output.wait_for(lambda frame: frame.number is not None and frame.number != latest, "more frames")
        numbers = [frame.number for frame in output.frames()]
        self.assertNotIn(None, numbers[numbers.index(1010):], "a frame without a clip")
        log = castora.log("sys")
        self.assertEqual(log.count("NetSrv Closes the connection silent longest"), 1)
        self.assertNotIn("NetSrv Closes new connections", log)
        self.assertNotIn("Cannot accept", log)
        self.assertEqual(fresh.state()[0], "playing")
        print(f"\nCPU of a core: {quiet:.2f} playing, {flooded:.2f} with {CONNECTIONS} connections held; "
              f"{arrived} frames in 3 s, {quiet_rate:.1f} a second before; "
              f"a new client answered in {answered * 1000:.0f} ms", flush=True)

    def test_random_edits_and_commands_never_take_a_looping_program_off_air(self):
        pool = [make_clip(self.path(f"clip{first}.mov"), first, RandomClient.CLIP_FRAMES)
                for first in range(0, 4000, RandomClient.SPACING)]
        program = self.path("day.qzpp")
        playlists = (pool[:3], pool[3:6])
        duration = RandomClient.CLIP_FRAMES * 40
        blocks = "".join(f'<Block lst_Name="List {number}">{"".join(clip(path, DurR=duration) for path in paths)}'
                         "</Block>" for number, paths in enumerate(playlists, 1))
        program.write_text(f'<Block lst_Name="day" Loop="-1">{blocks}</Block>')
        castora = Castora(self.desktop, program)
        self.addCleanup(castora.disconnect)
        output = castora.receive()
        castora.control.command("PLAY")
        output.wait_for(lambda frame: frame.number is not None, "the first clip")

        client = RandomClient(self, castora.control, output, pool, SEED)
        for step in range(STEPS):
            try:
                client.step()
            except AssertionError as failure:
                raise AssertionError(f"step {step} of seed {SEED}: {failure}") from failure
        # What is on disk is what plays.
        wait_until(lambda: clip_files(read_program(program)) == clip_files(castora.control.program()),
                   "the saved program")
        numbers = [frame.number for frame in output.frames()]
        self.assertNotIn(None, numbers[numbers.index(next(n for n in numbers if n is not None)):])
        client.check_air()


if __name__ == "__main__":
    unittest.main()
