"""Castora on air, as ffmpeg and a network client see it."""

import socket
import unittest

from castora import Castora, CastoraTest, clip, clip_row, make_page
from harness import LIMIT, SOURCE, wait_until

PLAYING_ROW = (51, 77, 153)
# A page is on time when it is read within the player's lead, and the first one is slow on a busy machine.
LONG_LEAD = {"Engine.Cache.Video.Frames": 40, "Engine.Cache.Audio.Frames": 40}


def cg_event(page):
    return f'<Event Event="3" EPlane="2" File="{page}" />'


def tcp_event(server, command):
    return f'<Event Event="8" File="127.0.0.1:{server.getsockname()[1]}">{command}</Event>'


class OnAirTest(CastoraTest):
    def play_to_end(self, castora, last):
        """The frames from the first numbered one to the last."""
        output = castora.receive()
        castora.control.command("PLAY")
        castora.control.wait_state("idle")
        output.wait_for_number(last)
        output.wait_for(lambda frame: frame.number is None, "the end of the program")
        frames = output.frames()
        numbered = [index for index, frame in enumerate(frames) if frame.number is not None]
        return frames[numbered[0]:numbered[-1] + 1]

    def test_plays_every_frame_with_its_sound_and_its_title(self):
        page = make_page(self.path("title.kmy"))
        items = [self.clip(100, TrimI=400, TrimO=1600), '<Event Event="1" DurR="400" sMod="1" />', "<Note>News</Note>",
                 clip(self.path("missing.mov"), DurR=1000), cg_event(page), self.clip(200, TrimO=1200),
                 '<Event Event="4" EPlane="2" />']
        titled = self.clip(300, 75, f'<InE><cg B="400" D="800" F="{page}" P="1" /></InE>', TrimI=800)
        for old_blending in (0, 1):
            with self.subTest(old_blending=old_blending):
                options = {**LONG_LEAD, "Engine.CG.Blend.Old": old_blending}
                castora = self.start(items, [titled], settings={"Options": options})
                frames = self.play_to_end(castora, 374)
                self.assertEqual(castora.close(), 0)

                self.assertEqual([frame.number for frame in frames],
                                 [*range(110, 140), *[None] * 10, *range(200, 230), *range(320, 375)])
                self.assertEqual([frame.number for frame in frames if frame.has_title],
                                 [*range(200, 230), *range(330, 350)])
                self.assertEqual([frame.number for frame in frames if frame.beeps], [125, 200, 225, 325, 350])

    def test_follows_the_buttons_and_the_control_port(self):
        castora = self.start([self.clip(first, 750, TrimI=400) for first in (0, 1000, 2000)])
        control, output, stream = castora.control, castora.receive(), castora.status_stream()
        first, second, third = control.item_ids()

        def jump_by_button():
            castora.window.click(*clip_row(2))
            castora.press("jump")

        for source, give, jump in ((".Gui", lambda name: castora.press(name.lower()), jump_by_button),
                                   (".Net", control.command, lambda: control.jump(third))):
            castora.window.click(*clip_row(0))
            wait_until(lambda: castora.window.pixel(620, 203) == (255, 0, 0), "the selection")
            give("CUE")
            control.wait_state("paused", first)
            output.wait_for(lambda frame: frame.number == 10)
            give("PLAY")
            output.wait_for(lambda frame: (frame.number or 0) > 20)
            give("PAUSE")
            control.wait_state("paused", first)
            give("NEXT")
            output.wait_for(lambda frame: frame.number == 1010)
            wait_until(lambda: castora.window.pixel(*clip_row(1)) == PLAYING_ROW, "the row on air")
            wait_until(lambda: stream.received and stream.received[-1].attrib.items() >=
                       {"Play": "2", "ID": second.lstrip("0"), "TIn": "400"}.items(), "the status stream")
            jump()
            control.wait_state("playing", third)
            output.wait_for(lambda frame: (frame.number or 0) > 2010)
            give("STOP")
            control.wait_state("idle")
            output.wait_for(lambda frame: frame.number is None)
            for command in ("CUE", "PLAY", "PAUSE", "NEXT", "STOP"):
                castora.wait_log(f"[MAIN] {command}{source}")

        reported = [command.text for envelope in control.received for command in envelope.findall("roCtrl/command")]
        self.assertEqual(reported, ["EXECUTE", "PAUSE", "NEXT", "JUMP", "STOP"])

    def test_changes_clips_on_time_behind_a_menu_a_dialog_and_a_silent_host(self):
        with socket.create_server(("127.0.0.1", 0), backlog=0) as silent, socket.create_server(("127.0.0.1", 0)) as heard:
            filler = self.enterContext(socket.create_connection(silent.getsockname()))
            inside = f'<InE><tcp B="200" F="127.0.0.1:{heard.getsockname()[1]}" C="inside" /></InE>'
            castora = self.start([self.clip(0, 40), tcp_event(silent, "lost"), self.clip(40, 40, inside),
                                  tcp_event(heard, "item"), self.clip(80, 40)],
                                 settings={"Options": {"Engine.Cue.Dur.Min": 1}})
            expected = list(range(120))

            def is_menu_open():
                return min(castora.window.pixel(484, 92)) > 100  # in the dark gap between the counters

            castora.window.click(480, 60, button=3)
            wait_until(is_menu_open, "the menu")
            self.assertEqual([frame.number for frame in self.play_to_end(castora, 119)], expected)
            self.desktop.xdotool("key", "Escape")
            wait_until(lambda: not is_menu_open(), "the menu to close")

            castora.window.click(200, 720)
            self.desktop.window("Setup NDI Out")
            self.assertEqual([frame.number for frame in self.play_to_end(castora, 119)], expected)

            heard.settimeout(LIMIT)
            for command in (b"inside", b"item"):
                with heard.accept()[0] as connection:
                    self.assertEqual(connection.recv(100), command)
            castora.wait_log(f"TCPOut Error connecting 127.0.0.1:{filler.getpeername()[1]}", "sys")

    def test_closes_only_when_idle(self):
        castora = self.start([self.clip(0, Loop=-1), cg_event(make_page(self.path("title.kmy")))],
                             settings={"Options": {"Check.Files.Interval": 1}, "MEM.Server": {"On": 1}})
        castora.status_stream()
        castora.control.command("PLAY")
        castora.window.request_close()
        refusal = self.desktop.window("^Error$")
        refusal.key("Return")
        refusal.wait_closed()
        self.assertEqual(castora.control.state()[0], "playing")

        castora.control.command("STOP")
        castora.wait_log("Program autosaved")
        self.assertEqual(castora.close(), 0)
        self.assertIn("----END Castora NDI", castora.log("sys"))
        self.assertEqual(castora.settings()["Options"]["Last Program"], str(self.path("day.qzpp")))

    def test_plays_a_live_input_and_template_subtitles_and_serves_a_preview(self):
        subtitles = self.path("clip.srt")
        subtitles.write_text("1\n00:00:00,400 --> 00:00:00,800\nHello\n")
        castora = self.start([self.clip(0, 30, Subtitles=subtitles), '<Live InpNo="1" DurR="400" />', self.clip(100, 10)],
                             settings={"Subtitle_Setup": {"Mode": 1, "File_Target": make_page(self.path("sub.kmy"))},
                                       "Input_02": {"Device": "Virtual.Bars"}, "Options": LONG_LEAD})
        frames = self.play_to_end(castora, 109)
        self.assertEqual(len(frames), 50)
        self.assertEqual([frame.number for frame in frames[:30] if frame.has_title], list(range(10, 20)))
        self.assertTrue(self.desktop.run("ffmpeg", "-f", "mjpeg", "-probesize", 32, "-i", f"tcp://127.0.0.1:{castora.port + 1}",
                                         "-frames:v", 1, "-f", "rawvideo", "-"))

    def test_the_sample_channel_plays_with_its_title(self):
        self.desktop.run(SOURCE / "tools/sample-channel.sh", self.desktop.programs)
        castora = Castora(self.desktop)
        self.addCleanup(castora.disconnect)
        first_clip = castora.control.item_ids()[1]
        castora.control.command("PLAY")
        castora.control.wait_state("playing", first_clip)
        wait_until(lambda: castora.window.pixel(17, 138)[1] > 180, "the lower third in the preview")
        self.assertNotIn("Cannot", castora.log("sys"))


if __name__ == "__main__":
    unittest.main()
