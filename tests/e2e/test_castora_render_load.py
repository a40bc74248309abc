"""A page that a render command loads holds neither Castora's control port nor a PLAY: both are answered while the
page is still loading, and the render command is answered when it has loaded."""

import threading
import time
import unittest

from castora import CastoraTest
from harness import wait_until
from render_client import DONE, RenderClient, find_server

# Laid out and drawn whole at the load: seconds of work.
LONG_TEXT = ('<Layout><Obj_Text X="0" Y="0" W="720" H="576" FSize="20">{}<Line Width="0" /><Face Color="FFFFFFFF" />'
             "</Obj_Text></Layout>").format("word " * 200_000)


class RenderLoadTest(CastoraTest):
    def test_the_control_port_and_a_play_are_answered_while_a_page_loads(self):
        castora = self.start([self.clip(0, 250)])
        page = self.path("long.kmy")
        page.write_text(LONG_TEXT)
        wait_until(lambda: find_server(self.desktop.runtime), "the layers")
        control = castora.control
        answers = []
        with RenderClient(self.desktop.runtime) as client:
            loading = threading.Thread(
                target=lambda: answers.append(client.send_xml(f'<SetupEffect Wnd="#Layer_001" File="{page}"/>')))
            started = time.monotonic()
            loading.start()
            waits = []
            played_while_loading = None
            while loading.is_alive():
                sent = time.monotonic()
                control.state()
                waits.append(time.monotonic() - sent)
                if len(waits) == 3:
                    control.command("PLAY")
                    played_while_loading = loading.is_alive()
            loading.join()
            took = time.monotonic() - started
        self.assertEqual(answers, [DONE])
        self.assertTrue(played_while_loading)
        self.assertEqual(control.state()[0], "playing")
        # Where the window thread loaded the page, one heartbeat waited about as long as the whole load.
        self.assertLess(max(waits), took / 4, f"{len(waits)} heartbeats during a load of {took:.2f} s")


if __name__ == "__main__":
    unittest.main()
