"""A page that a render command loads holds neither Castora's control port nor a PLAY: both are answered while the
page is still loading, and the render command is answered when it has loaded. Clear CG does not wait for it either."""

import statistics
import threading
import time
import unittest

from castora import MOST_EXTRA_MS, CastoraTest, describe, make_page, make_slow_page, thread_cpu_seconds
from harness import SANITIZED, wait_until
from render_client import DONE, REFUSED, RenderClient, find_server

# From a click on Clear CG to the first frame without graphics, as the window's events and the output's lead allow.
MOST_FRAMES_TO_CLEAR = 12

# Laid out and drawn whole at the load: seconds of work (7 s here). A sanitizer's build lays text out about twenty
# times slower, past the render client's wait, so there a twentieth of the text still loads for seconds.
WORDS = 10_000 if SANITIZED else 200_000
LONG_TEXT = ('<Layout><Obj_Text X="0" Y="0" W="720" H="576" FSize="20">{}<Line Width="0" /><Face Color="FFFFFFFF" />'
             "</Obj_Text></Layout>").format("word " * WORDS)


class RenderLoadTest(CastoraTest):
    def test_the_control_port_and_a_play_are_answered_while_a_page_loads(self):
        castora = self.start([self.clip(0, 250, Loop=-1)])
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
                    asked = time.monotonic()
                    control.command("PLAY")
                    played = time.monotonic() - asked
                    played_while_loading = loading.is_alive()
            loading.join()
            took = time.monotonic() - started
        print(f"\na page of {len(LONG_TEXT):,} characters loaded in {took:.2f} s; meanwhile PLAY was answered in "
              f"{played * 1000:.0f} ms and the slowest heartbeat in {max(waits) * 1000:.0f} ms", flush=True)
        self.assertEqual(answers, [DONE])
        self.assertTrue(played_while_loading)
        self.assertEqual(control.state()[0], "playing")
        # Where the window thread loaded the page, one heartbeat waited about as long as the whole load.
        self.assertLess(max(waits), took / 4, f"{len(waits)} heartbeats during a load of {took:.2f} s")


class ClearWhileLoadingTest(CastoraTest):
    def test_clear_cg_empties_the_layers_at_once_while_a_page_loads_and_that_page_never_shows(self):
        castora = self.start([self.clip(0, 750, Loop=-1)])
        title, slow = make_page(self.path("title.kmy")), make_slow_page(self.path("slow.kmy"))
        output = castora.receive()
        poller = self.poll(castora)
        idle = self.idle_waits(poller)
        castora.control.command("PLAY")
        wait_until(lambda: find_server(self.desktop.runtime), "the layers")
        with RenderClient(self.desktop.runtime) as client:
            self.assertEqual(client.send_xml(f'<SetupEffect Wnd="#Layer_002" File="{title}"/>'
                                             '<PlayEffect Wnd="#Layer_002"/>'), DONE)
            output.wait_for(lambda frame: frame.number is not None and frame.has_title, "the title")
            answers = []
            loading = threading.Thread(target=lambda: answers.append(
                client.send_xml(f'<SetupEffect Wnd="#Layer_001" File="{slow}"/><PlayEffect Wnd="#Layer_001"/>')))
            spent = thread_cpu_seconds(castora.process.pid, "Render commands")
            loading.start()
            wait_until(lambda: thread_cpu_seconds(castora.process.pid, "Render commands") > spent + 0.3,
                       "the page's load under way")
            pressed, before = time.monotonic(), output.count()
            # Where the window waited for the load, the title stayed for the seconds of the page.
            frames_to_clear = output.frames_until(lambda: castora.press("clear cg"),
                                                  lambda frame: frame.number is not None and not frame.has_title)
            loading.join()
            answered = time.monotonic()
        wait_until(lambda: output.count() > before + 50, "two seconds more of frames")
        during = poller.between(pressed, answered)
        print(f"\nidle: {describe(idle)}; from Clear CG until the abandoned load was answered "
              f"({answered - pressed:.2f} s): {describe(during)}; the title went {frames_to_clear} frames after the "
              "press")
        self.assertLessEqual(frames_to_clear, MOST_FRAMES_TO_CLEAR)
        self.assertEqual(answers, [REFUSED])
        since = output.frames()[before:]
        self.assertFalse([index for index, frame in enumerate(since) if frame.has_slow_page])
        self.assertFalse([index for index, frame in enumerate(since) if frame.has_title][5:])
        numbers = [frame.number for frame in since if frame.number is not None]
        self.assertGreaterEqual(len(set(numbers)), len(since) * 0.95, "frames lost or repeated")
        if not SANITIZED:
            self.assertLess(max(during), statistics.median(idle) + MOST_EXTRA_MS)


if __name__ == "__main__":
    unittest.main()
