"""Castora's setup dialogs and its recorder, judged by what ffmpeg receives."""

import socket
import subprocess
import unittest

from castora import COLUMNS, SETTINGS_FILE, CastoraTest, Control
from harness import LIMIT, free_ports, wait_until

# Each dialog's title, and its place in the Settings menu.
VIDEO, AUDIO = ("Video setup", 1), ("Setup engine audio", 2)
OUTPUT, DELAY, RECORD = ("Setup NDI Out", -4), ("Setup output audio delay", -3), ("^Record$", -1)
REC, STOP = (28, 22), (28, 53)

READ_NUMBERS = ["-an", "-vf", f"scale={COLUMNS}:1:flags=neighbor", "-fps_mode", "passthrough", "-pix_fmt", "gray",
                "-flush_packets", "1", "-f", "rawvideo"]


def to_numbers(rows):
    """The numbers of the test clip's frames among what READ_NUMBERS wrote."""
    columns = (sum((value > 128) << column for column, value in enumerate(rows[start:start + COLUMNS]))
               for start in range(0, len(rows) - COLUMNS + 1, COLUMNS))
    return [bits >> 1 for bits in columns if bits & 1]


class SetupTest(CastoraTest):
    def open(self, dialog):
        title, position = dialog
        self.castora.choose("settings", position)
        return self.desktop.window(title)

    def sound_is(self, condition, what):
        """Waits for a second in which the clip's one beep meets the condition, given (its delay in frames, its peak)."""
        seen = len(self.output.frames())

        def beep():
            second = self.output.frames()[seen:][-25:]
            if len(second) < 25 or any(frame.number is None for frame in second):
                return False
            loudest = max(second, key=lambda frame: frame.peak)
            return condition(loudest.number % 25, loudest.peak)

        wait_until(beep, what)

    def cancel(self, dialog):
        dialog.key("Escape")
        dialog.wait_closed()
        self.sound_is(lambda delay, peak: delay == 0 and 15000 < peak < 17500, "picture and sound as at first")

    def test_a_block_of_nuls_in_the_settings_loses_no_key(self):
        # A power cut can leave such a block; Castora rewrites its settings at every start.
        port = free_ports(3)
        block = b"\0" * 4096
        after = f"[Net.Server]\r\nOn=1\r\nPort={port}\r\n[Options]\r\nProgram.Channel.Name=After the block\r\n"
        settings = self.desktop.programs / SETTINGS_FILE
        settings.write_bytes(b"[Options]\r\nCheck Files=0\r\n" + block + after.encode())
        self.desktop.runtime.mkdir(mode=0o777)
        self.desktop.runtime.chmod(0o777)
        castora = self.desktop.start("Castora")
        self.desktop.window("^Castora NDI - After the block$")
        control = Control(port)
        self.addCleanup(control.close)
        control.state()
        self.assertEqual(self.desktop.runtime.stat().st_mode & 0o777, 0o700)
        content = settings.read_bytes()
        self.assertIn(b"Check.Files.Interval=0", content)  # the start has written the file
        self.assertIn(block + after.encode(), content)
        castora.kill()

    def test_live_settings_show_in_the_output_and_cancel_undoes_them(self):
        self.castora = self.start([self.clip(0, 250, Loop=-1)])
        self.output = self.castora.receive()
        self.castora.control.command("PLAY")

        dialog = self.open(DELAY)
        dialog.drag((150, 50), (299, 50), steps=2)
        self.sound_is(lambda delay, peak: delay in (12, 13), "sound half a second late")
        self.cancel(dialog)

        for what, drag in (("master", ((20, 114), (20, 200))), ("channel", ((100, 114), (100, 200)))):
            dialog = self.open(AUDIO)
            dialog.drag(*drag, steps=2)
            self.sound_is(lambda delay, peak: 200 < peak < 3000, f"a lower {what} level")
            self.cancel(dialog)

        dialog = self.open(AUDIO)
        dialog.drag((464, 100), (584, 30), steps=2)
        self.sound_is(lambda delay, peak: peak == 0, "a silent channel in the first one's place")
        self.cancel(dialog)

        dialog = self.open(VIDEO)
        dialog.click(126, 86)
        dialog.click(170, 86, repeat=2)
        dialog.type("50")
        self.output.wait_for(lambda frame: frame.number is None, "a narrower picture")
        self.cancel(dialog)

    def test_a_new_standard_shows_in_the_output(self):
        self.castora = self.start()

        def size():
            announcement = self.desktop.runtime / "video" / "NDI0"
            url = announcement.exists() and announcement.read_text().strip()
            return url and self.desktop.run("ffprobe", "-v", "fatal", "-probesize", 32, "-select_streams", "v",
                                            "-show_entries", "stream=height", "-of", "csv=p=0", url, check=False).strip()

        for ending, heights in (("Escape", (b"576",)), ("Return", (b"480", b"486"))):
            dialog = self.open(OUTPUT)
            before = dialog.pixel(70, 60)
            dialog.click(150, 38)
            wait_until(lambda: dialog.pixel(70, 60) != before, "the menu")
            self.desktop.xdotool("key", "Down", "Down", "Right", "Return")
            dialog.key(ending)
            dialog.wait_closed()
            wait_until(lambda: size() in heights, f"a picture of {heights} lines")

    def record(self, frames, profile):
        """Records the playing of a clip of that many frames, with the profile's attributes."""
        (self.desktop.programs / "Ombrix Ndi_REC.cfg").write_text(
            f'<Rec_0 Video.Codec="mpeg2video" Video.BitRate="2000000" {profile} />', encoding="utf-16")
        self.castora = self.start([self.clip(0, frames)])
        window = self.open(RECORD)
        window.click(*REC)
        self.castora.wait_log("Recording started")
        output = self.castora.receive()
        self.castora.control.command("PLAY")
        output.wait_for_number(frames - 1)
        return window

    def test_a_split_recording_has_every_frame(self):
        window = self.record(100, f'Folder="{self.desktop.folder}" NameFlags="0" Split="10000000"')
        window.click(*STOP)
        self.castora.wait_log("Recording stopped")
        files = sorted(self.desktop.folder.glob("Record_*.ts"))
        self.assertGreaterEqual(len(files), 4)
        rows = b"".join(subprocess.run(["ffmpeg", "-v", "error", "-i", file, *READ_NUMBERS, "-"], check=True,
                                       stdout=subprocess.PIPE, timeout=LIMIT).stdout for file in files)
        self.assertEqual(to_numbers(rows), list(range(100)))

    def test_a_udp_stream_has_every_frame(self):
        with socket.socket(type=socket.SOCK_DGRAM) as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        received = self.path("stream.gray")
        self.desktop.spawn("ffmpeg", "-v", "fatal", "-analyzeduration", 500000, "-i",
                           f"udp://127.0.0.1:{port}?buffer_size=4000000", *READ_NUMBERS, received)
        self.record(75, f'Format="1" Port="{port}"')
        wait_until(lambda: received.exists() and 74 in to_numbers(received.read_bytes()), "the last frame")
        self.assertEqual(to_numbers(received.read_bytes()), list(range(75)))


if __name__ == "__main__":
    unittest.main()
