"""Runs the built programs as a user would: on a private display, from a scratch folder, driven by xdotool."""

import ctypes
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("CASTORA_BUILD_DIR", SOURCE / "build"))
LIMIT = 60  # seconds; only a failing test waits this long


def built_sanitizers():
    """The sanitizers that the programs were built with, as in "thread"; empty for a plain build."""
    cache = BUILD / "CMakeCache.txt"
    lines = cache.read_text().splitlines() if cache.exists() else []
    return next((line.split("=", 1)[1] for line in lines if line.startswith("CASTORA_SANITIZE:")), "")


# An instrumented program costs several times the CPU of a plain one, so its share of a core says little.
SANITIZED = bool(built_sanitizers())


def wait_until(condition, what="the condition", limit=LIMIT):
    """Polls until the condition gives a true value, and returns that."""
    deadline = time.monotonic() + limit
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.02)
    return value


def wait_while_moving(condition, progress, what="the condition", limit=LIMIT):
    """Polls until the condition gives a true value, and returns that, for as long as `progress` gives new values: it
    gives up once that has stood still for `limit` seconds. For a wait whose length follows the channel's own pace."""
    last, deadline = progress(), time.monotonic() + limit
    while not (value := condition()):
        if (now := progress()) != last:
            last, deadline = now, time.monotonic() + limit
        elif time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}, which stood still for {limit} s")
        time.sleep(0.02)
    return value


def free_ports(count=1):
    """The first of `count` free ports in a row, below the range that the system hands out by itself."""
    while True:
        first = 10000 + int.from_bytes(os.urandom(2), "little") % 20000
        try:
            for port in range(first, first + count):
                with socket.socket() as probe:
                    probe.bind(("", port))
            return first
        except OSError:
            continue


class Window:
    """A top-level window. Positions are in pixels from its top left corner."""

    def __init__(self, desktop, window_id):
        self.desktop = desktop
        self.id = window_id

    def title(self):
        return self.desktop.xdotool("getwindowname", self.id, check=False)

    def is_shown(self):
        return "IsViewable" in self.desktop.run("xwininfo", "-id", self.id, check=False).decode(errors="replace")

    def wait_closed(self):
        wait_until(lambda: not self.is_shown(), "a window to close")

    def request_close(self):
        """Sends what a window manager sends for the close box."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        display = ctypes.c_void_p(x11.XOpenDisplay(self.desktop.env["DISPLAY"].encode()))
        protocols, delete = (x11.XInternAtom(display, name, 0) for name in (b"WM_PROTOCOLS", b"WM_DELETE_WINDOW"))
        client_message = 33
        # Its kind, serial number, "sent" flag, display, window, message type, bits per value and first value.
        event = (ctypes.c_long * 24)(client_message, 0, 1, display.value, int(self.id), protocols, 32, delete)
        x11.XSendEvent(display, ctypes.c_ulong(int(self.id)), 0, ctypes.c_long(0), event)
        x11.XCloseDisplay(display)

    def geometry(self):
        """(left, top, width, height) on the screen."""
        lines = self.desktop.run("xwininfo", "-id", self.id).decode(errors="replace").splitlines()
        fields = dict(line.strip().split(":", 1) for line in lines if ":" in line)
        return tuple(int(fields[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def point(self, x, y):
        left, top, _, _ = self.geometry()
        self.desktop.xdotool("mousemove", left + x, top + y)

    def click(self, x, y, button=1, repeat=1):
        self.point(x, y)
        self.desktop.xdotool("click", "--repeat", repeat, "--delay", 20, button)

    def drag(self, start, end, steps=8):
        left, top, _, _ = self.geometry()  # once, since the drag may move the window
        self.point(*start)
        self.desktop.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            x, y = (a + (b - a) * step // steps for a, b in zip(start, end))
            self.desktop.xdotool("mousemove", left + x, top + y)
        self.desktop.xdotool("mouseup", 1)

    def focus(self):
        if self.desktop.xdotool("getwindowfocus", "-f", check=False) != self.id:
            self.desktop.xdotool("windowfocus", "--sync", self.id)

    def key(self, *keys):
        self.focus()
        self.desktop.xdotool("key", *keys)

    def type(self, text):
        self.focus()
        self.desktop.xdotool("type", "--delay", 2, "--", text)

    def pixel(self, x, y):
        """(red, green, blue)"""
        left, top, _, _ = self.geometry()
        crop = f"1x1+{left + x}+{top + y}"
        return tuple(self.desktop.run("import", "-silent", "-window", "root", "-crop", crop, "-depth", 8, "rgb:-"))

    def screenshot(self, path):
        left, top, width, height = self.geometry()
        self.desktop.run("import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage", path)


class Desktop:
    """A display, a runtime folder and a scratch folder. Closing it ends every process that it started."""

    def __init__(self, size="1600x1000", window_manager=False):
        self.folder = Path(tempfile.mkdtemp(prefix="castora-"))
        self.programs = self.folder / "bin"  # settings and logs lie here, beside the programs
        self.programs.mkdir()
        self.runtime = self.folder / "runtime"
        self.env = dict(os.environ, CASTORA_RUNTIME_DIR=str(self.runtime), HOME=str(self.folder), LC_ALL="C.UTF-8",
                        XDG_RUNTIME_DIR=str(self.folder), QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy")
        self.env["LSAN_OPTIONS"] = f"suppressions={SOURCE}/tests/e2e/leaks.txt:print_suppressions=0"
        self.env["TSAN_OPTIONS"] = f"suppressions={SOURCE}/tests/e2e/races.txt:suppress_equal_addresses=0"
        self._processes = []

        server = self.spawn("Xvfb", "-displayfd", 1, "-screen", 0, f"{size}x24", "-nolisten", "tcp", "-noreset",
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.env["DISPLAY"] = ":" + server.stdout.readline().decode().strip()
        if window_manager:
            self.spawn("openbox", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: b"window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), "openbox")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        for process in reversed(self._processes):
            # The display server needs a gentle end to remove its socket.
            process.terminate() if process is self._processes[0] else process.kill()
            with process:
                pass
        shutil.rmtree(self.folder, ignore_errors=True)

    def spawn(self, *command, **options):
        options = {"env": self.env, "cwd": self.folder, "stdin": subprocess.DEVNULL, **options}
        self._processes.append(subprocess.Popen(list(map(str, command)), **options))
        return self._processes[-1]

    def run(self, *command, check=True, **options):
        """Runs a tool to its end and returns its output."""
        result = subprocess.run(list(map(str, command)), env=self.env, cwd=self.folder, capture_output=True,
                                timeout=5 * LIMIT, **options)
        if check and result.returncode:
            raise AssertionError(f"{command} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout

    def xdotool(self, *arguments, check=True):
        return self.run("xdotool", *arguments, check=check).decode().strip()

    def install(self, program):
        """Puts a built program ("Castora", or a path below the build folder) into the scratch folder."""
        source = BUILD / (program if "/" in program else f"bin/{program}")
        target = self.programs / source.name
        if not target.exists():
            try:
                os.link(source, target)
            except OSError:
                shutil.copy2(source, target)
        return target

    def start(self, program, *arguments, **options):
        return self.spawn(self.install(program), *arguments, **options)

    def windows(self, title):
        """The shown windows whose title matches the regular expression."""
        found = self.xdotool("search", "--onlyvisible", "--name", title, check=False)
        return [Window(self, window_id) for window_id in found.split()]

    def window(self, title):
        return wait_until(lambda: self.windows(title), f"the window {title!r}")[-1]

    def menus(self):
        """The popup menus, drop-downs and tips that are open."""
        shown = (Window(self, each) for each in self.xdotool("search", "--onlyvisible", "--class", ".", check=False).split())
        return [each for each in shown if b"Redirect State: yes" in self.run("xwininfo", "-id", each.id, check=False)]

    def wait_for_menu(self):
        return wait_until(self.menus, "a menu")[-1]

    def clipboard(self):
        return self.run("xclip", "-selection", "clipboard", "-o", check=False).decode()

    def screenshot(self, path):
        self.run("import", "-silent", "-window", "root", path)


class DesktopTest(unittest.TestCase):
    """Gives each test a fresh `self.desktop`."""

    window_manager = False

    def setUp(self):
        self.desktop = self.enterContext(Desktop(window_manager=self.window_manager))
