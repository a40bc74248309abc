"""How soon a command shows at a receiver of Castora's output, counted in frames."""

import statistics
import unittest

from castora import CastoraTest, command_latencies, make_page
from harness import wait_until
from render_client import RenderClient, find_server

# What the operator may wait from a command to its first frame at a receiver.
MOST_FRAMES = 3
TRIES = 3


class LatencyTest(CastoraTest):
    def test_play_jump_cued_play_and_pages_reach_the_receiver_within_three_frames(self):
        castora = self.start([self.clip(first, 750) for first in (0, 1000, 2000)])
        output = castora.receive()
        wait_until(lambda: find_server(self.desktop.runtime), "the layers")
        client = self.enterContext(RenderClient(self.desktop.runtime))
        page = make_page(self.path("title.kmy"))
        tries = [command_latencies(castora.control, output, client, page, "#Layer_001") for _ in range(TRIES)]
        latencies = {name: [each[name] for each in tries] for name in tries[0]}
        print(f"\nframes from the command to its effect: {latencies}")
        for name, frames in latencies.items():
            with self.subTest(name):
                self.assertLessEqual(statistics.median(frames), MOST_FRAMES)


if __name__ == "__main__":
    unittest.main()
