"""How soon a command shows at a receiver of Castora's output, counted in frames."""

import statistics
import unittest

from castora import CastoraTest, make_page
from harness import wait_until
from render_client import DONE, RenderClient, find_server

LAYER = "#Layer_001"
# What the operator may wait from a command to its first frame at a receiver.
MOST_FRAMES = 3
TRIES = 3


class LatencyTest(CastoraTest):
    def frames_until(self, output, give, shows):
        """The frames that arrive from the moment the command is given until the first one that shows its effect."""
        before = len(output.frames())
        give()
        wait_until(lambda: any(shows(frame) for frame in output.frames()[before:]), "the command's effect")
        return next(index for index, frame in enumerate(output.frames()[before:], 1) if shows(frame))

    def test_play_jump_and_pages_reach_the_receiver_within_three_frames(self):
        castora = self.start([self.clip(first, 750) for first in (0, 1000, 2000)])
        control, output = castora.control, castora.receive()
        ids = control.item_ids()
        wait_until(lambda: find_server(self.desktop.runtime), "the layers")
        client = self.enterContext(RenderClient(self.desktop.runtime))
        page = make_page(self.path("title.kmy"))

        def render(commands):
            self.assertEqual(client.send_xml(commands), DONE)

        def starts(first):
            return lambda frame: frame.number is not None and first <= frame.number < first + 10

        latencies = {name: [] for name in ("play", "jump", "show", "clear")}
        for _ in range(TRIES):
            latencies["play"].append(self.frames_until(output, lambda: control.command("PLAY"),
                                                       lambda frame: frame.number is not None))
            target = next(index for index, item in enumerate(ids) if item != control.state()[1])
            latencies["jump"].append(self.frames_until(output, lambda: control.jump(ids[target]),
                                                       starts(1000 * target)))
            latencies["show"].append(self.frames_until(
                output, lambda: render(f'<SetupEffect Wnd="{LAYER}" File="{page}"/><PlayEffect Wnd="{LAYER}"/>'),
                lambda frame: frame.has_title))
            latencies["clear"].append(self.frames_until(
                output, lambda: render(f'<SetupOUTEffect Wnd="{LAYER}"/><PlayEffect Wnd="{LAYER}"/>'),
                lambda frame: not frame.has_title))
            control.command("STOP")
            control.wait_state("idle")
            output.wait_for(lambda frame: frame.number is None, "black")
        print(f"\nframes from the command to its effect: {latencies}")
        for name, frames in latencies.items():
            with self.subTest(name):
                self.assertLessEqual(statistics.median(frames), MOST_FRAMES)


if __name__ == "__main__":
    unittest.main()
