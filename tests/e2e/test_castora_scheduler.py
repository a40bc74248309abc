"""Castora's scheduler, keys and remote loading, seen from outside."""

import time
import unittest

from castora import MENUS, CastoraTest, clip_row
from harness import wait_until


class SchedulerTest(CastoraTest):
    def start_with_break(self, main_items, schedule="", settings=None):
        """The scheduler gets one playlist, which shows the frames 1000 to 1024."""
        breaks = self.path("breaks.qzpp")
        breaks.write_text(f'<Block NoCont="1"><Block lst_Name="Break" {schedule}>{self.clip(1000, 25)}</Block></Block>')
        return self.start(main_items, settings={"OptionsSchd": {"Last Program": breaks}, **(settings or {})})

    def assert_resumes_after_the_break(self, output):
        wait_until(lambda: any(number >= 1000 for number in output.numbers()), "the break")
        output.wait_for(lambda frame: frame.number is not None and frame.number < 1000, "the main program")
        numbers = output.numbers()
        in_break = [index for index, number in enumerate(numbers) if number >= 1000]
        self.assertAlmostEqual(numbers[in_break[-1] + 1], numbers[in_break[0] - 1], delta=3)

    def test_a_playlist_scheduled_from_its_menu_takes_the_air_with_the_window_closed(self):
        castora = self.start_with_break([self.clip(0, 750, Loop=-1)])
        output = castora.receive()
        castora.window.key("space")
        castora.window.click(*MENUS["schedule"])
        window = self.desktop.window("^Scheduler$")
        window.click(100, 48, button=3)
        self.desktop.xdotool("key", *["Down"] * 6, "Return")
        wait_until(lambda: castora.control.program(scheduler=True)[0].get("SHType") == "1", "the schedule")
        window.request_close()
        window.wait_closed()
        self.assert_resumes_after_the_break(output)
        castora.wait_log("[SCHEDULER] AutoPlay scheduled list Break")

    def test_a_tone_heard_on_a_live_input_starts_a_playlist(self):
        now = time.localtime()
        schedule = f'SHType="1" SHTime="{(now.tm_hour * 60 + now.tm_min) * 6000}" CueSecStart="7200000"'
        # The input listens to Castora's own output. The tones lie between the clip's beeps.
        tones = "".join(f'<dtmf B="{start}" F="12345#" M="2" />' for start in range(1200, 30000, 4000))
        castora = self.start_with_break([self.clip(0, 750, content=f"<InE>{tones}</InE>", Loop=-1)], schedule,
                                        {"Input_01": {"Device": "NDI.NDI0", "CueControl.AudChMask": 2}})
        output = castora.receive()
        castora.control.command("PLAY")
        self.assert_resumes_after_the_break(output)

    def test_a_damaged_program_from_the_network_changes_nothing(self):
        castora = self.start([self.clip(0)])
        items = castora.control.item_ids()
        damaged = self.path("damaged.qzpp")
        damaged.write_text("<Block><Block><Clip")
        castora.control.command("PLAY", PrgFile=damaged, AbsIdx=2)
        self.assertEqual(castora.control.state(), ("idle", None))
        self.assertEqual(castora.control.item_ids(), items)
        self.assertEqual(castora.close(), 0)
        self.assertEqual(damaged.read_text(), "<Block><Block><Clip")

    def test_the_transport_keys_arrive_from_a_real_keyboard(self):
        castora = self.start([self.clip(first, 750) for first in (0, 1000)])
        first, second = castora.control.item_ids()
        castora.window.click(*clip_row(0))
        for key, state in (("space", ("playing", first)), ("ctrl+space", ("playing", second)),
                           ("alt+space", ("playing", first)), ("alt+n", ("playing", second)),
                           ("alt+q", ("paused", first)), ("alt+j", ("playing", first))):
            castora.window.key(key)
            castora.control.wait_state(*state)
        wait_until(lambda: castora.window.key("Escape", "Escape") or castora.control.state()[0] == "idle", "the stop")
        castora.window.key("ctrl+alt+space")
        castora.control.wait_state("paused", first)


if __name__ == "__main__":
    unittest.main()
