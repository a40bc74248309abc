"""What airs when the running order changes on air: the same edits from the operator's window, a network client and
the trimmer's reply, each made with seconds left of the clip on air and again in its last second, judged at the
receiver.

Each clip shows its own numbers: c0 counts from 0 for 8 s, c1, c2, c3 and c5 from 500, 1000, 1500 and 2500 for 2 s.
The player keeps one clip queued behind the one on air. An edit in the last second leaves that clip, which the player
may be taking already, so the edit shows from the clip after it. Run by hand, it prints the table of
docs/performance.md:
    python3 tests/e2e/test_castora_edits_on_air.py -v
"""

import unittest
from dataclasses import dataclass, field

from castora import FRAME_MS, TIMELY_PIXEL_FORMAT, CastoraTest, clip, clip_row, make_clip
from harness import wait_until

LONG, SHORT = 200, 50
FIRST = {0: 0, 1: 500, 2: 1000, 3: 1500, 5: 2500}
CLIP_OF = {first: name for name, first in FIRST.items()}
SPACING = 500
# The moments of an edit, as the time left of the clip on air in milliseconds.
EARLY, LAST_SECOND = (2000, 4000), (250, 750)


@dataclass
class Case:
    name: str
    playlist: list  # the clips, by their names' numbers
    on_air: int  # the clip played first
    # What airs, in order, each with its first number: with seconds left, and in the last second.
    early: list
    last: list
    network: object = None  # (castora's control, ids by clip) -> the message
    window: object = None  # (test, ids) -> an action that is prepared now and returns what completes it
    trimmer: bool = False
    rows: dict = field(default_factory=dict)


def target(ids, into, after):
    return f'<target Into="{ids[into]}" After="{ids[after]}"/>'


def action(operation, body):
    return f'<ElementAction operation="{operation}">{body}</ElementAction>'


CASES = [
    Case("insert after the clip on air", [0, 1, 2, 5], 0,
         early=[0, 3, 1, 2, 5], last=[0, 1, 2, 5],
         network=lambda test, ids: action("INSERT", target(ids, "list", 0) +
                                          f"<sources>{test.element(3)}</sources>"),
         window=lambda test, ids: test.window_insert(3, before_row=1)),
    Case("insert at the end while the last clip plays", [2, 0], 0,
         early=[0, 3], last=[0, 3],
         network=lambda test, ids: action("INSERT", target(ids, "list", 0) +
                                          f"<sources>{test.element(3)}</sources>"),
         window=lambda test, ids: test.window_insert(3, before_row=2)),
    Case("move a later clip to next", [0, 1, 2, 5], 0,
         early=[0, 5, 1, 2], last=[0, 1, 2],
         network=lambda test, ids: action("MOVE", target(ids, "list", 0) +
                                          f'<sources><Src itemID="{ids[5]}"/></sources>'),
         window=lambda test, ids: test.window_move(3, before_row=1)),
    Case("move the next clip away", [0, 1, 2, 5], 0,
         early=[0, 2, 5, 1], last=[0, 1],
         network=lambda test, ids: action("MOVE", target(ids, "list", 5) +
                                          f'<sources><Src itemID="{ids[1]}"/></sources>'),
         window=lambda test, ids: test.window_move(1, before_row=4)),
    Case("trim the next clip to start at 1 s", [0, 1, 2, 5], 0,
         early=[0, (1, 25), 2, 5], last=[0, 1, 2, 5],
         network=lambda test, ids: action("PROPERTIES", f'<target ID="{ids[1]}" TrimIn="1000"/>'),
         trimmer=True),
    Case("delete the clip two ahead", [0, 1, 2, 5], 0,
         early=[0, 1, 5], last=[0, 1, 5],
         network=lambda test, ids: action("DELETE", f'<sources><Src itemID="{ids[2]}"/></sources>'),
         window=lambda test, ids: test.window_delete(2)),
]


def runs(numbers):
    """The clips that aired, in order, as (first number, last number, frames), from the first numbered frame on. None
    stands for black."""
    first = next(index for index, number in enumerate(numbers) if number is not None)
    found = []
    for number in numbers[first:]:
        clip_of = None if number is None else CLIP_OF.get(number // SPACING * SPACING)
        if found and found[-1][0] == clip_of:
            found[-1][2].append(number)
        else:
            found.append((clip_of, number, [number]))
    return found


class EditsOnAirTest(CastoraTest):
    """One Castora for each source; each case loads its program by network PLAY."""

    table = {}

    def setUp(self):
        super().setUp()
        for name, first in FIRST.items():
            make_clip(self.clip_path(name), first, LONG if name == 0 else SHORT, pixel_format=TIMELY_PIXEL_FORMAT)
        # One clip queued behind the one on air, so that the last second's rule shows alone.
        self.castora = self.start(settings={"Options": {"Engine.Cue.Dur.Min": 1}})
        self.control, self.output = self.castora.control, self.castora.receive()

    def clip_path(self, name):
        """Beside the program, where the window's file dialog starts."""
        return self.desktop.programs / f"clip{FIRST[name]}.mov"

    def element(self, name):
        frames = LONG if name == 0 else SHORT
        return clip(self.clip_path(name), DurR=frames * FRAME_MS)

    # The operator's window -----------------------------------------------------------------------------------------

    def window_insert(self, name, before_row):
        """The Insert key's file dialog, which starts in the program's folder, with the clip chosen; its Return
        inserts."""
        main = self.castora.window
        main.click(*clip_row(before_row))
        main.key("Insert")
        dialog = self.desktop.window("^Open$")
        dialog.type(f"clip{FIRST[name]}.")
        dialog.key("Down", "Down")
        return lambda: (dialog.key("Return"), dialog.wait_closed())

    def window_move(self, row, before_row):
        """A drag of the row, held above the upper half of the other; letting go moves it."""
        main = self.castora.window
        left, top, _, _ = main.geometry()
        start = clip_row(row)
        end = (start[0], clip_row(before_row)[1] - 8)
        main.point(*start)
        self.desktop.xdotool("mousedown", 1)
        for step in range(1, 9):
            x, y = (a + (b - a) * step // 8 for a, b in zip(start, end))
            self.desktop.xdotool("mousemove", left + x, top + y)
        return lambda: self.desktop.xdotool("mouseup", 1)

    def window_delete(self, row):
        self.castora.window.click(*clip_row(row))
        return lambda: self.castora.window.key("shift+Delete")

    # The trimmer's reply -------------------------------------------------------------------------------------------

    def trim_next(self):
        """Snipora on the clip queued next, its trim in set at 1 s; its Return sends the reply."""
        self.desktop.install("Snipora")
        main = self.castora.window
        main.click(*clip_row(1))
        main.key("alt+Return")
        window = self.desktop.window("^Velt Trimmer$")
        wait_until(lambda: self.desktop.xdotool("getwindowfocus", "-f", check=False) == window.id,
                   "the trimmer to take the focus")
        # Seconds as the step, one step on, trim in there.
        window.key("Up", "Right", "i")
        return lambda: (window.key("Return"), window.wait_closed())

    # -------------------------------------------------------------------------------------------------------------

    def time_left(self, item_id):
        """Of the clip on air, while it is that one."""
        position = self.control.ask("<heartbeat/>", "heartbeat").find("znrstat/Pos")
        if int(position.get("ID", "0"), 16) != int(item_id, 16):
            return None
        return int(position.get("TOut")) - int(position.get("TRel"))

    def ids(self, case):
        playlist = self.control.program()[0]
        ids = {"list": playlist.get("ID")}
        ids.update({name: item.get("ID") for name, item in zip(case.playlist, playlist)})
        return ids

    def run_case(self, case, source, moment):
        program = self.path(f"{source}.qzpp")
        items = "".join(self.element(name) for name in case.playlist)
        program.write_text(f'<Block lst_Name="day"><Block lst_Name="list">{items}</Block></Block>')
        before = self.output.count()
        index = 2 + case.playlist.index(case.on_air)
        self.control.send(f'<roCtrl><command>PLAY</command><qzp PrgFile="{program}" AbsIdx="{index}"/></roCtrl>')
        self.output.wait_for(lambda frame: frame.number is not None and
                             FIRST[case.on_air] + 5 < frame.number < FIRST[case.on_air] + SPACING, "the clip on air")
        ids = self.ids(case)
        if source == "network":
            message = case.network(self, ids)
            complete = lambda: self.control.send(message)
        elif source == "window":
            complete = case.window(self, ids)
        else:
            complete = self.trim_next()
        low, high = moment
        left = wait_until(lambda: (left := self.time_left(ids[case.on_air])) is not None and low < left < high and left,
                          f"{low} to {high} ms left", limit=20)
        self.assertLess(left, high)
        complete()
        expected = case.early if moment == EARLY else case.last
        # Until black follows what aired: the end of the playlist, or the edit's fault.
        wait_until(lambda: len(frames := self.output.frames()[before:]) > 25 and
                   all(frame.number is None for frame in frames[-25:]) and
                   any(frame.number is not None for frame in frames), "a second of black after the playlist", limit=40)
        numbers = [frame.number for frame in self.output.frames()[before:]]
        aired = runs(numbers)
        # Black only at the end, each clip from its first number (or its trim) to its last, frame by frame.
        while aired and aired[-1][0] is None:
            aired.pop()
        shown = [(clip_of, first) for clip_of, first, _ in aired]
        wanted = [(each[0], FIRST[each[0]] + each[1]) if isinstance(each, tuple) else (each, FIRST[each])
                  for each in expected]
        # The clip on air was played from its start, which may show before the play does.
        if shown and wanted and shown[0][0] == wanted[0][0]:
            shown[0] = wanted[0]
        gaps = sum(1 for clip_of, _, _ in aired if clip_of is None)
        faults = sum(sum(1 for a, b in zip(frames, frames[1:]) if b != a + 1) for clip_of, _, frames in aired[1:]
                     if clip_of is not None)
        self.table[(case.name, source, moment == EARLY)] = (shown == wanted and not gaps and not faults,
                                                            [first for _, first in shown], gaps, faults, left)
        self.assertEqual(shown, wanted, f"{case.name} from the {source}, {left} ms left: "
                                        f"{[(clip_of, first, len(frames)) for clip_of, first, frames in aired]}")
        self.assertEqual((gaps, faults), (0, 0), f"{case.name} from the {source}: black or a repeated or skipped frame")

    def run_source(self, source):
        for case in CASES:
            if (source == "network" and case.network) or (source == "window" and case.window) or \
                    (source == "trimmer" and case.trimmer):
                for moment in (EARLY, LAST_SECOND):
                    with self.subTest(case=case.name, moment=moment):
                        self.run_case(case, source, moment)

    def test_network(self):
        self.run_source("network")

    def test_window(self):
        self.run_source("window")

    def test_trimmer(self):
        self.run_source("trimmer")

    @classmethod
    def tearDownClass(cls):
        print("\n| edit | source | with seconds left | in the last second |\n|---|---|---|---|")
        for case in CASES:
            for source in ("window", "network", "trimmer"):
                cells = []
                for early in (True, False):
                    found = cls.table.get((case.name, source, early))
                    cells.append("" if not found else
                                 f"{'as edited' if found[0] else 'WRONG'}: {', '.join(map(str, found[1]))}"
                                 f" ({found[4]} ms left)")
                if any(cells):
                    print(f"| {case.name} | {source} | {cells[0]} | {cells[1]} |")


if __name__ == "__main__":
    unittest.main()
