"""Trimming a clip of Castora's playlist in Snipora, and what comes back."""

import os
import signal
import unittest
from pathlib import Path

from castora import CastoraTest, clip_row
from harness import wait_until

TRIMMER = "^Velt Trimmer$"


def running(process):
    """Whether a process runs still: one that has ended but has not yet been waited for is a zombie."""
    try:
        state = Path(f"/proc/{process}/stat").read_text().rpartition(")")[2].split()[0]
    except OSError:
        return False
    return state not in "ZX"


class TrimTest(CastoraTest):
    def setUp(self):
        super().setUp()
        self.desktop.install("Snipora")
        self.castora = self.start([self.clip(0, 250)])
        self.control = self.castora.control
        self.castora.window.click(*clip_row(0))

    def open_trimmer(self):
        """Opens the trimmer on the first clip, and gives its window and process id."""
        before = {window.id for window in self.desktop.windows(TRIMMER)}
        # The keys, since a trimmer may cover the list.
        self.castora.window.key("alt+Return")
        window = wait_until(lambda: [each for each in self.desktop.windows(TRIMMER) if each.id not in before],
                            "a new trimmer")[0]
        # It takes the focus only after it shows: keys meant for Castora must not reach it on the way.
        wait_until(lambda: self.desktop.xdotool("getwindowfocus", "-f", check=False) == window.id,
                   "the trimmer to take the focus")
        return window, self.trimmer_processes()[-1]

    @staticmethod
    def wait_ended(window, process):
        """Castora counts a trimmer until its process has ended, and the display may take the window away later still,
        and then give the next trimmer's window the same id."""
        wait_until(lambda: not running(process), "the trimmer to end")
        window.wait_closed()

    def trimmer_processes(self):
        command = f"{self.desktop.programs / 'Snipora'}\0".encode()

        def started(entry):
            """The start time of a trimmer's process; None for any other and for one that has ended meanwhile."""
            try:
                return entry.stat().st_ctime if (entry / "cmdline").read_bytes().startswith(command) else None
            except OSError:
                return None

        found = [(time, int(entry.name)) for entry in Path("/proc").glob("[0-9]*") if (time := started(entry))]
        return [process for _, process in sorted(found)]

    def trims(self):
        """(TrimI, TrimO) of each clip, in milliseconds; a missing one is 0."""
        return [(int(item.get("TrimI", 0)), int(item.get("TrimO", 0))) for item in self.control.program()[0]]

    def test_escape_and_a_killed_trimmer_change_nothing_and_free_their_slot(self):
        window, process = self.open_trimmer()
        window.key("Right", "i", "Escape")
        self.wait_ended(window, process)
        window, process = self.open_trimmer()
        os.kill(process, signal.SIGKILL)
        self.wait_ended(window, process)

        # Both slots are free again.
        windows = [self.open_trimmer()[0] for _ in range(2)]
        for window in windows:
            window.key("Escape")
            window.wait_closed()
        self.assertEqual(self.trims(), [(0, 0)])
        self.assertNotIn("Max process limit", self.castora.log())

    def test_three_segments_come_back_as_parts_that_play_frame_exactly(self):
        window, process = self.open_trimmer()
        # Seconds as the step, a split at 2 s, the second part chosen, and a split at 5 s.
        window.key("Up", "Right", "Right", "semicolon", "KP_Multiply", "Right", "Right", "Right", "semicolon", "Return")
        wait_until(lambda: not running(process), "the trimmer to end")
        wait_until(lambda: len(self.trims()) == 3, "the parts")
        self.assertEqual(self.trims(), [(0, 2000), (2000, 5000), (5000, 0)])

        output = self.castora.receive()
        self.control.command("PLAY")
        output.wait_for_number(249)
        output.wait_for(lambda frame: frame.number is None, "the end of the clip")
        numbers = output.numbers()
        # Frame 0 may show for a while before the start.
        self.assertEqual(numbers[len(numbers) - numbers[::-1].index(0) - 1:], list(range(250)))


if __name__ == "__main__":
    unittest.main()
