"""A cut to a clip whose file is slow to open, and a play of a large program file: the control port answers throughout,
and what is on air plays on until the new clip goes on air cleanly.

The slow file is made by a small library that the test builds and preloads: it holds every open of a file whose path
holds a marker, as a share that hardly answers would."""

import os
import statistics
import subprocess
import time
import unittest

from castora import FRAME_MS, MOST_EXTRA_MS, CastoraTest, Control, clip, clip_row, describe, make_clip
from harness import SANITIZED, wait_until

SLOW_OPEN_MS = 1500
# What the control port may answer later than when idle while a program of 200,000 clips on air is edited.
MOST_EDIT_EXTRA_MS = 100

SLOW_OPEN_SOURCE = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void hold(const char* path) {
    const char* marker = getenv("SLOW_OPEN_MARKER");
    if (!marker || !*marker || !path || !strstr(path, marker))
        return;
    const long ms = atol(getenv("SLOW_OPEN_MS"));
    const struct timespec wait = {ms / 1000, ms % 1000 * 1000000L};
    nanosleep(&wait, NULL);
}

static mode_t mode_of(int flags, va_list arguments) {
    return flags & (O_CREAT | O_TMPFILE) ? va_arg(arguments, int) : 0;
}

#define AT_PATH(name) \
    int name(const char* path, int flags, ...) { \
        va_list arguments; \
        va_start(arguments, flags); \
        const mode_t mode = mode_of(flags, arguments); \
        va_end(arguments); \
        hold(path); \
        static int (*real)(const char*, int, ...); \
        if (!real) \
            real = dlsym(RTLD_NEXT, #name); \
        return real(path, flags, mode); \
    }
#define AT_FOLDER(name) \
    int name(int folder, const char* path, int flags, ...) { \
        va_list arguments; \
        va_start(arguments, flags); \
        const mode_t mode = mode_of(flags, arguments); \
        va_end(arguments); \
        hold(path); \
        static int (*real)(int, const char*, int, ...); \
        if (!real) \
            real = dlsym(RTLD_NEXT, #name); \
        return real(folder, path, flags, mode); \
    }
AT_PATH(open)
AT_PATH(open64)
AT_FOLDER(openat)
AT_FOLDER(openat64)
"""


def queued_ids(control):
    position = control.ask("<heartbeat/>", "heartbeat").find("znrstat/Pos")
    return [int(each, 16) for each in position.get("QueID", "").split(",") if each]


def cpu_seconds(process):
    with open(f"/proc/{process.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_mib(process):
    with open(f"/proc/{process.pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM")) / 1024


class CutTest(CastoraTest):
    def slow_open_env(self):
        """The environment in which every open of a file named slow-share* is held SLOW_OPEN_MS."""
        library = self.path("slow_open.so")
        source = self.path("slow_open.c")
        source.write_text(SLOW_OPEN_SOURCE)
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", library, source, "-ldl"], check=True)
        return dict(self.desktop.env, LD_PRELOAD=str(library), SLOW_OPEN_MARKER="slow-share",
                    SLOW_OPEN_MS=str(SLOW_OPEN_MS))

    @unittest.skipIf(SANITIZED, "a sanitizer's runtime must be the first library loaded")
    def test_a_cut_to_a_slow_clip_keeps_the_air_and_the_control_port_until_it_goes_on_air_cleanly(self):
        env = self.slow_open_env()
        slow = make_clip(self.path("slow-share.mov"), 3000, 100)
        castora = self.start([self.clip(0, 375), clip(slow, DurR=100 * FRAME_MS)], env=env)
        control, output = castora.control, castora.receive()
        first, target = control.item_ids()
        control.command("PLAY")
        output.wait_for(lambda frame: (frame.number or 0) >= 10, "the first clip")
        # The player asks for what follows at once, which opens the slow clip a first time.
        wait_until(lambda: int(target, 16) in queued_ids(control), "the slow clip queued next")
        poller = self.poll(castora)
        idle = self.idle_waits(poller)

        before = len(output.frames())
        cpu = cpu_seconds(castora.process)
        sent = time.monotonic()
        control.jump(target)
        answered = time.monotonic()
        cpu = cpu_seconds(castora.process) - cpu
        output.wait_for(lambda frame: (frame.number or 0) >= 3050, "the slow clip on air")
        during = poller.between(sent, answered)
        frames = output.frames()[before:]
        numbers = [frame.number for frame in frames]
        switch = numbers.index(3000)
        print(f"\nidle: {describe(idle)}; while the cut waited {answered - sent:.2f} s for its clip: "
              f"{describe(during)}; {switch} frames of the first clip meanwhile; {cpu:.2f} s of CPU, peak "
              f"{peak_mib(castora.process):.0f} MiB", flush=True)

        self.assertGreater(answered - sent, SLOW_OPEN_MS / 1000 - 0.1, "the answer came before the clip was open")
        self.assertLess(max(during), statistics.median(idle) + MOST_EXTRA_MS)
        # What was on air played on, frame after frame, and the cut came straight to the slow clip's first frame.
        self.assertEqual(numbers[:switch], list(range(numbers[0], numbers[0] + switch)))
        self.assertGreater(switch, (SLOW_OPEN_MS - 200) / FRAME_MS)
        self.assertEqual(numbers[switch:switch + 51], list(range(3000, 3051)))
        self.assertEqual(control.state(), ("playing", target))

    @unittest.skipIf(SANITIZED, "a sanitizer's runtime must be the first library loaded")
    def test_a_play_from_idle_and_a_cue_wait_for_a_slow_clip_with_the_control_port_answering(self):
        env = self.slow_open_env()
        slow = make_clip(self.path("slow-share.mov"), 3000, 100)
        castora = self.start([clip(slow, DurR=100 * FRAME_MS), self.clip(0, 375)], env=env)
        control, output = castora.control, castora.receive()
        target, other = control.item_ids()
        poller = self.poll(castora)
        idle = self.idle_waits(poller)

        # PLAY from idle: the player stays idle until the clip is open, and the answer comes then.
        def acked(seen):
            return [status.text for envelope in control.received[seen:] for status in envelope.findall("roAck/status")]

        seen = len(control.received)
        sent = time.monotonic()
        control.send("<roCtrl><command>PLAY</command></roCtrl>")
        states = []
        wait_until(lambda: states.append(control.state()) or acked(seen), "the answer to PLAY")
        playing = time.monotonic()
        play_wait = playing - sent
        during_play = poller.between(sent, playing)
        self.assertEqual(acked(seen), ["PLAY"])
        self.assertGreater(play_wait, SLOW_OPEN_MS / 1000 - 0.1, "answered before the clip was open")
        self.assertEqual(set(states[:-1]), {("idle", None)})
        self.assertEqual(control.state(), ("playing", target))
        output.wait_for(lambda frame: (frame.number or 0) >= 3010, "the slow clip's frames")
        numbers = [frame.number for frame in output.frames() if frame.number is not None]
        self.assertEqual(numbers[:11], list(range(3000, 3011)))

        # A network CUE of the slow clip while the other plays: queued behind what plays once it is open again.
        control.jump(other)
        control.wait_state("playing", other)
        queued = queued_ids(control).count(int(target, 16))
        seen = len(control.received)
        sent = time.monotonic()
        control.send(f'<roCtrl><command>CUE</command><qzp itemID="{target}"/></roCtrl>')
        wait_until(lambda: acked(seen), "the answer to CUE")
        cued = time.monotonic()
        during_cue = poller.between(sent, cued)
        self.assertEqual(acked(seen), ["CUE"])
        self.assertEqual(queued_ids(control).count(int(target, 16)), queued + 1)
        self.assertEqual(control.state(), ("playing", other))
        print(f"\nidle: {describe(idle)}; while PLAY from idle waited {play_wait:.2f} s for its clip: "
              f"{describe(during_play)}; while CUE waited {cued - sent:.2f} s: {describe(during_cue)}; peak "
              f"{peak_mib(castora.process):.0f} MiB", flush=True)
        self.assertGreater(cued - sent, SLOW_OPEN_MS / 1000 - 0.1, "queued before the clip was open")
        for during in (during_play, during_cue):
            self.assertLess(max(during), statistics.median(idle) + MOST_EXTRA_MS)

    def test_a_play_of_a_large_program_file_leaves_the_control_port_answering(self):
        path = make_clip(self.path("clip.mov"), 2000, 50)
        # The scheduler's program holds a break of a second, whose frames count from 1000, to be timed later.
        breaks = self.path("breaks.qzpp")
        breaks.write_text(f'<Block NoCont="1"><Block lst_Name="Break">{self.clip(1000, 25)}</Block></Block>')
        castora = self.castora = self.start([self.clip(0, 750)], settings={"OptionsSchd": {"Last Program": breaks}})
        control, output = castora.control, castora.receive()
        self.output = output
        control.command("PLAY")
        output.wait_for(lambda frame: (frame.number or 0) >= 10, "the first clip")
        poller = self.poll(castora)
        idle = self.idle_waits(poller)
        # The read and the take-over are off the window thread at any size, and after each change of the program
        # the window times it in one walk, which gives the time to the next stop and the lengths on the same pass.
        for count in (50_000, 200_000):
            program = self.path(f"large{count}.qzpp")
            program.write_text(f'<Block><Block lst_Name="Large">{clip(path, DurR=2000) * count}</Block></Block>')
            seen = len(control.received)
            cpu = cpu_seconds(castora.process)
            sent = time.monotonic()
            control.send(f'<roCtrl><command>PLAY</command><qzp PrgFile="{program}" AbsIdx="2"/></roCtrl>')
            wait_until(lambda: any(envelope.find("roAck") is not None for envelope in control.received[seen:]),
                       "the answer")
            answered = time.monotonic()
            time.sleep(1)
            during = poller.between(sent, time.monotonic())
            cpu = cpu_seconds(castora.process) - cpu
            statuses = [status.text for envelope in control.received[seen:] for status in envelope.findall("roAck/status")]
            print(f"\nidle: {describe(idle)}; while {count} clips were read and played ({answered - sent:.2f} s, and "
                  f"a second after): {describe(during)}; {cpu:.2f} s of CPU, peak {peak_mib(castora.process):.0f} MiB",
                  flush=True)
            self.assertEqual(statuses, ["PLAY"])
            output.wait_for(lambda frame: 2000 <= (frame.number or 0) < 3000, "the program's first clip")
            # A sanitizer's build does the window's own work on the program many times slower; the bound is the
            # real build's. At 200,000 clips the window still times the program in one walk after the take-over, and
            # on a machine busy with other work its waits have reached 120 ms; the bound there is for a read or a
            # take-over that holds the window thread, which took 1.4 s.
            if not SANITIZED:
                most = MOST_EXTRA_MS if count <= 50_000 else 250
                self.assertLess(max(during), statistics.median(idle) + most, count)
        self.check_edits_on_air(control, poller, idle)

    @unittest.skipIf(SANITIZED, "a sanitizer's runtime must be the first library loaded")
    def test_a_clip_on_a_slow_share_chosen_in_the_insert_dialog_leaves_the_control_port_answering(self):
        """The Insert key on the clip list, while a clip plays, and in its dialog a clip that takes 1.5 s to open: the
        clip is opened off the window thread, and goes in before the row selected once it is open."""
        env = self.slow_open_env()
        make_clip(self.desktop.programs / "slow-share.mov", 3000, 100)
        castora, poller, idle = self.play_and_poll(env)
        main = castora.window
        # The summary row, so that the clip goes in behind the one on air.
        main.click(*clip_row(1))
        main.key("Insert")
        dialog = self.desktop.window("^Open$")
        dialog.type("slow-share.")
        # From the choice on: the dialog may be seen closed only once what follows it has run.
        chosen = time.monotonic()
        dialog.key("Down", "Down", "Return")
        dialog.wait_closed()
        cpu = cpu_seconds(castora.process)
        castora.wait_log("INSERT Clip: slow-share, in Playlist List 1")
        self.check_put_in_answering(castora, poller, idle, chosen, cpu, ["slow-share.mov"])

    @unittest.skipIf(SANITIZED, "a sanitizer's runtime must be the first library loaded")
    def test_a_network_insert_of_clips_on_a_slow_share_leaves_the_control_port_answering(self):
        """A client inserts three clips that take 1.5 s each to open behind the clip on air: they are opened off the
        window thread, and go in once open; the news of the insert is that client's answer."""
        env = self.slow_open_env()
        slow = [make_clip(self.desktop.programs / f"slow-share{index}.mov", 3000 + 100 * index, 50)
                for index in range(3)]
        castora, poller, idle = self.play_and_poll(env)
        control = castora.control
        playlist = control.program()[0]
        sources = "".join(clip(path, DurR=50 * FRAME_MS) for path in slow)
        seen = len(control.received)
        cpu = cpu_seconds(castora.process)
        sent = time.monotonic()
        control.send(f'<ElementAction operation="INSERT"><target Into="{playlist.get("ID")}" '
                     f'After="{playlist[0].get("ID")}"/><sources>{sources}</sources></ElementAction>')
        self.wait_for_news(control, seen)
        self.check_put_in_answering(castora, poller, idle, sent, cpu, [path.name for path in slow])

    def play_and_poll(self, env):
        """Castora in that environment, playing a clip of 30 s, whose control port's heartbeats are timed: the
        Castora, the poller and the idle waits."""
        castora = self.start([self.clip(0, 750)], env=env)
        castora.control.command("PLAY")
        castora.receive().wait_for(lambda frame: (frame.number or 0) >= 10, "the first clip")
        poller = self.poll(castora)
        return castora, poller, self.idle_waits(poller)

    def check_put_in_answering(self, castora, poller, idle, asked, cpu, files):
        """Called once the clips of those files are in, behind the one on air: they went in only once open, and the
        control port answered from when they were asked for to a second after. `cpu` is Castora's when they were."""
        inserted = time.monotonic()
        end = inserted + 1
        # A heartbeat still unanswered at the end counts too.
        wait_until(lambda: poller.waits[-1][0] > end, "a heartbeat sent after the insert")
        during = poller.between(asked, end)
        cpu = cpu_seconds(castora.process) - cpu
        print(f"\nidle: {describe(idle)}; while {len(files)} clips were opened and put in ({inserted - asked:.2f} s, "
              f"and a second after): {describe(during)}; {cpu:.2f} s of CPU, peak {peak_mib(castora.process):.0f} MiB",
              flush=True)
        self.assertEqual([os.path.basename(item.get("File")) for item in castora.control.program()[0]],
                         ["clip0.mov"] + files)
        self.assertGreater(inserted - asked, len(files) * SLOW_OPEN_MS / 1000 - 0.1,
                           "put in before the clips were open")
        self.assertLess(max(during), statistics.median(idle) + MOST_EXTRA_MS)

    def check_edits_on_air(self, control, poller, idle):
        """Changes the length of a clip behind the one on air from each source that can: each edit keeps the
        program's times, lengths and time to the stop as a whole walk would find them, without the walk, and the
        queue follows it. Then the clock starts a scheduled break, which leaves the large program and comes back to
        it. The longest wait is taken from the first edit to a second after the news of the last, or the return."""
        sources = (("network", "trimmed a clip behind the one on air", self.trim_over_the_network),
                   ("trimmer", "trimmed a clip behind the one on air", self.trim_in_the_trimmer),
                   ("clock", "took the air for a break and gave it back", self.break_by_the_clock))
        for source, what, edit in sources:
            sent = time.monotonic()
            edit(control)
            time.sleep(1)
            during = poller.between(sent, time.monotonic())
            print(f"\nwhile the {source} {what} in the large program: {describe(during)}", flush=True)
            if not SANITIZED:
                self.assertLess(max(during), statistics.median(idle) + MOST_EDIT_EXTRA_MS, source)

    @staticmethod
    def wait_for_news(control, seen):
        # Every client is told of the edit, the one that asked included.
        wait_until(lambda: any(next(envelope.iter("ElementAction"), None) is not None
                               for envelope in control.received[seen:]), "the news of the edit")

    def trim_over_the_network(self, control):
        """Trims the queued clip and back, three times."""
        queued = f"{queued_ids(control)[0]:08X}"
        for trim in (1000, 0) * 3:
            seen = len(control.received)
            control.send(f'<ElementAction operation="PROPERTIES"><target ID="{queued}" TrimIn="{trim}"/></ElementAction>')
            self.wait_for_news(control, seen)

    def break_by_the_clock(self, control):
        """Schedules the break for two seconds from now over the network, and waits for it to come and go."""
        playlist = control.program(scheduler=True)[0]
        now = time.localtime(time.time() + 2)
        start = ((now.tm_hour * 60 + now.tm_min) * 60 + now.tm_sec) * 100
        control.send(f'<ElementAction operation="PROPERTIES"><target ID="{playlist.get("ID")}" SHType="1" '
                     f'SHTime="{start}"/></ElementAction>')
        self.output.wait_for(lambda frame: (frame.number or 0) >= 1000, "the break")
        self.output.wait_for(lambda frame: 2000 <= (frame.number or 0) < 3000, "the large program again")

    def trim_in_the_trimmer(self, control):
        """The trimmer, opened from the window on a clip five or six behind the one on air, which the list keeps at
        its top, so that the clip is still to come when the trimmer answers: its in point one second on, which its
        Return sends back. Twice, on two clips."""
        self.desktop.install("Snipora")
        main = self.castora.window
        for row in (5, 6):
            seen = len(control.received)
            main.click(*clip_row(row))
            main.key("alt+Return")
            trimmer = self.desktop.window("^Velt Trimmer$")
            wait_until(lambda: self.desktop.xdotool("getwindowfocus", "-f", check=False) == trimmer.id,
                       "the trimmer to take the focus")
            # Seconds as the step, one step on, the in point there.
            trimmer.key("Up", "Right", "i")
            trimmer.key("Return")
            trimmer.wait_closed()
            self.wait_for_news(control, seen)


if __name__ == "__main__":
    unittest.main()
