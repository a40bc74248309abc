"""What the end-to-end tests of Castora share: starting it, its control port, its logs and its output."""

import array
import configparser
import os
import re
import socket
import statistics
import subprocess
import threading
import time
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass

from harness import LIMIT, SANITIZED, DesktopTest, free_ports, wait_until, wait_while_moving
from render_client import DONE

SETTINGS_FILE = "Ombrix Ndi.ini"
FRAME_MS = 40
SAMPLES_PER_FRAME = 1920
POLL_SECONDS = 0.02
# What the control port may answer later than it does when idle.
MOST_EXTRA_MS = 40

# A test clip shows its frame's number in columns: a white one, the bits from the lowest up, and a black one.
BITS = 12
COLUMNS = BITS + 2
# The pixel format of the clips of a script that needs its channel to keep time. Our own scaler fits 4:2:0 clips into
# the frame, and a sanitizer's build checks each access of its loops, which under the thread sanitizer holds the
# channel to about a fifth of real time. There these clips are 4:4:4, which libswscale fits, unchecked.
TIMELY_PIXEL_FORMAT = "yuv444p" if SANITIZED else "yuv420p"

# Where things lie in the main window at its first size.
BUTTONS = {"play": (48, 614), "pause": (120, 590), "stop": (168, 590), "next": (120, 638), "jump": (168, 638),
           "cue": (24, 686), "clear cg": (96, 686), "stop cue": (168, 686)}
MENUS = {"system": (24, 10), "schedule": (76, 10), "view": (118, 10), "settings": (162, 10), "help": (990, 10)}


def clip_row(row):
    """The middle of a row of the clip list, in its Name column."""
    return 620, 212 + 20 * row


def make_clip(path, first, frames, beep_every=25, pixel_format="yuv420p"):
    """Writes a 25 fps clip whose frames count from `first`. It beeps during every number that `beep_every` divides."""
    rows = b"".join(bytes(255 * ((number << 1 | 1) >> column & 1) for column in range(COLUMNS))
                    for number in range(first, first + frames))
    sound = f"0.5*lt(mod(t*25+{first}+1e-6,{beep_every}),1)*cos(2*PI*750*t)"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gray", "-s", f"{COLUMNS}x1",
                    "-r", "25", "-i", "-", "-f", "lavfi", "-i", f"aevalsrc='{sound}':s=48000:d={frames / 25}",
                    "-s", "224x180", "-sws_flags", "neighbor", "-aspect", "4:3", "-c:v", "libx264",
                    "-preset", "veryfast", "-g", "12", "-pix_fmt", pixel_format, "-c:a", "pcm_s16le", str(path)],
                   input=rows, check=True)
    return path


def make_page(path, color="FFFF0000", top=480):
    """Writes a page that covers 96 lines of a PAL picture, by default its last, in one colour (AARRGGBB)."""
    path.write_text(f'<Layout><Obj_Rect X="0" Y="{top}" W="720" H="96"><Line Width="0" /><Face Color="{color}" />'
                    "</Obj_Rect></Layout>")
    return path


def make_slow_page(path, color="FF0000FF", characters=1_000_000):
    """Writes a page that covers the top sixth of a PAL picture in one colour (AARRGGBB), with a text of that many
    characters below it that takes seconds to lay out and draw. The text stays clear of the rows that Frame reads."""
    words = ("word " * (characters // 5 + 1))[:characters]
    path.write_text(f'<Layout><Obj_Text X="0" Y="110" W="720" H="140" FSize="20">{words}<Line Width="0" />'
                    f'<Face Color="FFFFFFFF" /></Obj_Text><Obj_Rect X="0" Y="0" W="720" H="96"><Line Width="0" />'
                    f'<Face Color="{color}" /></Obj_Rect></Layout>')
    return path


def clip(path, content="", **attributes):
    """A clip's element; `attributes` are those of docs/playlists.md."""
    extra = "".join(f' {name}="{value}"' for name, value in attributes.items())
    return f'<Clip File="{path}"{extra}>{content}</Clip>'


def write_program(path, *playlists):
    """Each playlist is a list of item elements."""
    blocks = (f'<Block lst_Name="List {number}">{"".join(items)}</Block>' for number, items in enumerate(playlists, 1))
    path.write_text(f'<Block lst_Name="{path.stem}">{"".join(blocks)}</Block>')
    return path


def read_number(row):
    """The number that a test clip shows in a row of RGB pixels, one to a column; None where none shows."""
    columns = sum((row[column * 3 + 1] > 128) << column for column in range(COLUMNS))
    return columns >> 1 if columns & 1 and not columns >> (COLUMNS - 1) else None


@dataclass
class Frame:
    number: int | None  # None where no test clip shows
    top: tuple  # the colour (red, green, blue) of the top sixth of the picture, at its right edge
    bottom: tuple  # and that of the bottom sixth
    beeps: bool  # during its whole length, in the first channel
    peak: int  # of that channel

    @property
    def has_title(self):
        """Whether the red page of make_page shows."""
        return self.bottom[0] > 160 and self.bottom[1] < 90

    @property
    def has_slow_page(self):
        """Whether the blue page of make_slow_page shows."""
        return self.top[2] > 160 and self.top[0] < 90 and self.top[1] < 90


class Receiver:
    """Takes an output with ffmpeg, from the moment it is made."""

    ROWS = 6

    def __init__(self, desktop, name="NDI0"):
        announcement = desktop.runtime / "video" / name
        url = wait_until(lambda: announcement.exists() and announcement.read_text().strip(), "the output")
        stem = desktop.folder / f"received-{id(self)}"
        self._pictures, self._sound = stem.with_suffix(".rgb"), stem.with_suffix(".pcm")
        self.process = desktop.spawn(
            "ffmpeg", "-v", "fatal", "-probesize", 32, "-i", url,
            "-map", "0:v", "-vf", f"scale={COLUMNS}:{self.ROWS}:flags=neighbor+full_chroma_int", "-pix_fmt", "rgb24",
            "-fps_mode", "passthrough", "-threads", 1, "-flush_packets", 1, "-f", "rawvideo", self._pictures,
            "-map", "0:a", "-af", "pan=mono|c0=c0", "-flush_packets", 1, "-f", "s16le", self._sound)
        wait_until(self.frames, "the first frame")

    def frames(self):
        """All that have arrived. The sound is cut into frames at 25 a second."""
        pictures, sound = (path.read_bytes() if path.exists() else b"" for path in (self._pictures, self._sound))
        size = COLUMNS * self.ROWS * 3
        samples = array.array("h", sound[:len(sound) // 2 * 2])
        count = min(len(pictures) // size, len(samples) // SAMPLES_PER_FRAME)
        return [self._read(pictures[n * size:(n + 1) * size], samples[n * SAMPLES_PER_FRAME:(n + 1) * SAMPLES_PER_FRAME])
                for n in range(count)]

    def count(self):
        """How many frames have arrived, without reading them."""
        pictures, sound = (path.stat().st_size if path.exists() else 0 for path in (self._pictures, self._sound))
        return min(pictures // (COLUMNS * self.ROWS * 3), sound // 2 // SAMPLES_PER_FRAME)

    def numbers(self):
        """The numbers of the frames that showed a test clip."""
        return [frame.number for frame in self.frames() if frame.number is not None]

    def wait_for(self, condition, what="a frame"):
        """Waits until the newest frame meets the condition, and returns it."""
        return wait_until(lambda: condition(frame := self.frames()[-1]) and frame, what)

    def wait_for_number(self, number):
        wait_until(lambda: number in self.numbers(), f"frame {number}")

    def frames_until(self, give, shows):
        """Gives a command and counts the frames that arrive from then on, up to the first that shows its effect."""
        before = len(self.frames())
        give()
        wait_until(lambda: any(shows(frame) for frame in self.frames()[before:]), "the command's effect")
        return next(index for index, frame in enumerate(self.frames()[before:], 1) if shows(frame))

    def _read(self, picture, samples):
        def pixel(column, row):
            return tuple(picture[(row * COLUMNS + column) * 3:][:3])

        middle = picture[COLUMNS * (self.ROWS // 2) * 3:][:COLUMNS * 3]
        beeps = all(max(part) > 4000 for part in (samples[:100], samples[-100:]))
        return Frame(read_number(middle), pixel(COLUMNS - 1, 0), pixel(COLUMNS - 1, self.ROWS - 1), beeps, max(samples))


class Connection:
    """Collects the elements that a port of Castora sends: each matches `pattern` and ends with a match of `end`."""

    # Longer than any match of an end, so that one split between two reads is still found.
    END_OVERLAP = 16

    def __init__(self, port, pattern, end):
        self.received = []
        self._socket = wait_until(lambda: self._connect(port), f"port {port}")
        threading.Thread(target=self._read, args=(re.compile(pattern, re.S), re.compile(end)), daemon=True).start()

    def close(self):
        self._socket.close()

    @staticmethod
    def _connect(port):
        try:
            return socket.create_connection(("127.0.0.1", port))
        except OSError:
            return None

    def _read(self, pattern, end):
        """A long element comes in many reads: only one that brings an end makes the whole text be searched again."""
        pending = bytearray()
        try:
            while data := self._socket.recv(65536):
                pending += data
                if not end.search(pending, max(len(pending) - len(data) - self.END_OVERLAP, 0)):
                    continue
                consumed = 0
                while match := pattern.search(pending, consumed):
                    self.received.append(ElementTree.fromstring(bytes(match[0])))
                    consumed = match.end()
                del pending[:consumed]
        except OSError:
            pass


class Control(Connection):
    """A client of the control port; see docs/network.md. `received` holds the envelopes."""

    def __init__(self, port):
        super().__init__(port, rb"<(mos|znr)>.*?</\1>", rb"</(?:mos|znr)>")

    def send(self, xml):
        self._socket.sendall(f"<mos>{xml}</mos>".encode())

    def ask(self, xml, answer):
        """Sends a request and returns the first new envelope that holds the element `answer`."""
        seen = len(self.received)
        self.send(xml)
        return wait_until(lambda: [envelope for envelope in self.received[seen:] if envelope.find(answer) is not None],
                          f"the answer {answer}")[0]

    def command(self, name, **qzp):
        """PLAY, PAUSE ... with the attributes of its qzp element. Returns when it has been carried out."""
        extension = "<qzp " + " ".join(f'{key}="{value}"' for key, value in qzp.items()) + "/>" if qzp else ""
        return self.ask(f"<roCtrl><command>{name}</command>{extension}</roCtrl>", "roAck")

    def jump(self, item_id):
        return self.ask(f'<roCtrl><command itemID="{item_id}">JUMP</command></roCtrl>', "roAck")

    def program(self, scheduler=False):
        """The program's element, with ids."""
        return self.ask(f'<getlist List="{int(scheduler)}" Proto="0"/>', "retlist").find("retlist/Block")

    def item_ids(self, scheduler=False):
        return [item.get("ID") for playlist in self.program(scheduler) for item in playlist]

    def status(self):
        """("idle", "playing" or "paused", the current item's id or None, its time in ms)"""
        status = self.ask("<heartbeat/>", "heartbeat").find("znrstat")
        position = status.find("Pos")
        item = int(position.get("ID", "0"), 16) if position is not None else 0
        time_in = int(position.get("TRel", "0")) if position is not None else 0
        return ("idle", "playing", "paused")[int(status.get("Play"))], f"{item:08X}" if item else None, time_in

    def state(self):
        """("idle", "playing" or "paused", the current item's id or None)"""
        return self.status()[:2]

    def wait_state(self, state, item_id=None):
        """A sanitizer's build may play at a fraction of real time (see TIMELY_PIXEL_FORMAT), so there the wait lasts for
        as long as the channel's item or its time moves on; the real build keeps the harness's limit."""
        what = f"the state {state} {item_id}"
        if not SANITIZED:
            wait_until(lambda: self.state() == (state, item_id), what)
            return
        latest = self.status()

        def reached():
            nonlocal latest
            latest = self.status()
            return latest[:2] == (state, item_id)

        wait_while_moving(reached, lambda: latest[1:], what)


class Poller:
    """Asks for a heartbeat every 20 ms on a connection of its own; `waits` holds (sent, round trip in ms)."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port))
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.waits = []
        self.running = True
        self.thread = threading.Thread(target=self._poll, daemon=True)
        self.thread.start()

    def _poll(self):
        pending = b""
        while self.running:
            sent = time.monotonic()
            self.socket.sendall(b"<mos><heartbeat/></mos>")
            while b"</heartbeat>" not in pending:
                pending += self.socket.recv(65536)
            pending = pending[pending.index(b"</heartbeat>") + 12:]
            self.waits.append((sent, (time.monotonic() - sent) * 1000))
            time.sleep(POLL_SECONDS)

    def between(self, start, end):
        return [wait for sent, wait in self.waits if start <= sent <= end]

    def stop(self):
        self.running = False
        self.thread.join()
        self.socket.close()


def thread_cpu_seconds(pid, name):
    """The CPU seconds that the process's threads of that name have spent."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as stat:
                comm, fields = stat.read().split(" (", 1)[1].rsplit(") ", 1)
        except FileNotFoundError:
            continue
        if comm == name:
            total += sum(int(field) for field in fields.split()[11:13])
    return total / os.sysconf("SC_CLK_TCK")


def describe(waits):
    return f"{len(waits)} heartbeats, median {statistics.median(waits):.1f} ms, longest {max(waits):.1f} ms"


class Castora:
    """A running Castora with a PAL output and its network servers on.

    `settings` is {section: {key: value}}. It is added to the settings file, so a restart keeps the rest. `options`
    go to subprocess.Popen.
    """

    def __init__(self, desktop, program=None, settings=None, **options):
        self.desktop = desktop
        self.port = free_ports(3)
        stored = self.settings()
        # The clip on air is decoded further ahead than usual, so that a busy machine repeats no frame.
        stored.read_dict({"Options": {"Engine.Cache.Video.Frames": 15, "Engine.Cache.Audio.Frames": 15}})
        stored.read_dict({"Net.Server": {"On": 1, "Port": self.port}})
        stored.read_dict({"Options": {"Last Program": program}} if program else {})
        stored.read_dict(settings or {})
        with open(desktop.programs / SETTINGS_FILE, "w") as file:
            stored.write(file, space_around_delimiters=False)
        self.process = desktop.start("Castora", **options)
        self.window = desktop.window("^Castora NDI")
        self._connections = []
        self._control = None

    def settings(self):
        """The settings file as it is now."""
        parser = configparser.ConfigParser(interpolation=None, delimiters="=")
        parser.optionxform = str
        parser.read(self.desktop.programs / SETTINGS_FILE, encoding="utf-8-sig")
        return parser

    @property
    def control(self):
        """Connects on first use, which waits for the start-up to end."""
        if not self._control:
            self._control = Control(self.port)
            self._connections.append(self._control)
        return self._control

    def status_stream(self):
        self._connections.append(Connection(self.port + 2, rb"<eos .*?/>", rb"/>"))
        return self._connections[-1]

    def receive(self, name="NDI0"):
        return Receiver(self.desktop, name)

    def press(self, button):
        self.window.click(*BUTTONS[button])

    def choose(self, menu, position):
        """Runs an entry of a menu of MENUS; positions count from 0 at the top, or from -1 at the bottom."""
        x, y = MENUS[menu]
        before = self.window.pixel(x + 10, y + 40)
        self.window.click(x, y)
        wait_until(lambda: self.window.pixel(x + 10, y + 40) != before, "the menu")
        self.desktop.xdotool("key", *(["Down"] * (position + 1) if position >= 0 else ["Up"] * -position), "Return")

    def log(self, suffix="usr"):
        files = sorted((self.desktop.programs / "Logs").glob(f"*.{suffix}"))
        return "".join(path.read_bytes().decode("utf-16-le", errors="replace") for path in files)

    def wait_log(self, text, suffix="usr"):
        wait_until(lambda: text in self.log(suffix), f"{text!r} in the log")

    def close(self):
        """Closes the idle program and returns its exit code."""
        self.window.request_close()
        return self.process.wait(LIMIT)

    def disconnect(self):
        for connection in self._connections:
            connection.close()


def command_latencies(control, output, client, page, layer, effects=""):
    """The frames that each command takes to reach the receiver, on a program of clips that count from 0, 1000 and
    2000, with `page` shown, with the transitions of `effects` (an `Eff` element) if any, and cleared on `layer` by the
    render client. It leaves the player idle."""
    def render(commands):
        assert client.send_xml(commands) == DONE

    def starts(first):
        return lambda frame: frame.number is not None and first <= frame.number < first + 10

    ids = control.item_ids()
    latencies = {"PLAY from idle": output.frames_until(lambda: control.command("PLAY"),
                                                       lambda frame: frame.number is not None)}
    target = next(index for index, item in enumerate(ids) if item != control.state()[1])
    latencies["JUMP"] = output.frames_until(lambda: control.jump(ids[target]), starts(1000 * target))
    latencies["page shown"] = output.frames_until(
        lambda: render(f'<SetupEffect Wnd="{layer}" File="{page}">{effects}</SetupEffect>'
                       f'<PlayEffect Wnd="{layer}"/>'),
        lambda frame: frame.has_title)
    latencies["page cleared"] = output.frames_until(
        lambda: render(f'<SetupOUTEffect Wnd="{layer}"/><PlayEffect Wnd="{layer}"/>'), lambda frame: not frame.has_title)
    control.command("STOP")
    control.wait_state("idle")
    control.command("CUE", itemID=ids[0])
    control.wait_state("paused", ids[0])
    output.wait_for(lambda frame: frame.number == 0, "the cued picture")
    # The cued picture is on air already: its beep tells it apart once it plays.
    latencies["PLAY of a cued clip"] = output.frames_until(
        lambda: control.command("PLAY"), lambda frame: frame.number is not None and (frame.number > 0 or frame.beeps))
    control.command("STOP")
    control.wait_state("idle")
    output.wait_for(lambda frame: frame.number is None, "black")
    return latencies


class CastoraTest(DesktopTest):
    def start(self, *playlists, settings=None, **options):
        """Starts Castora, with a program of these playlists if there are any, and waits until it serves."""
        program = write_program(self.path("day.qzpp"), *playlists) if playlists else None
        castora = Castora(self.desktop, program, settings, **options)
        self.addCleanup(castora.disconnect)
        castora.control.state()
        return castora

    def path(self, name):
        return self.desktop.folder / name

    def poll(self, castora):
        """Times the control port's heartbeats until the test ends."""
        poller = Poller(castora.port)
        self.addCleanup(poller.stop)
        return poller

    @staticmethod
    def idle_waits(poller, seconds=2):
        """The heartbeats' round trips in ms over that many seconds in which the test does nothing."""
        start = time.monotonic()
        time.sleep(seconds)
        return poller.between(start, time.monotonic())

    def clip(self, first, frames=50, content="", pixel_format="yuv420p", **attributes):
        """The element of a new test clip."""
        path = make_clip(self.path(f"clip{first}.mov"), first, frames, pixel_format=pixel_format)
        return clip(path, content, DurR=frames * FRAME_MS, **attributes)
