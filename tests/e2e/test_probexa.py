import filecmp
import hashlib
import os
import subprocess
import unittest
import xml.etree.ElementTree as xml

from harness import LIMIT, DesktopTest, wait_until


class ProbexaTest(DesktopTest):
    def make_clip(self, name, *options):
        path = self.desktop.folder / name
        path.parent.mkdir(exist_ok=True)
        self.desktop.run("ffmpeg", "-f", "lavfi", "-i", "testsrc2=s=320x180:r=25:d=2", "-f", "lavfi", "-i",
                         "sine=r=48000:d=2", "-metadata:s:a", "language=eng", *options, path)
        return path

    def write_request(self, hide, *clips):
        path = self.desktop.folder / "night job.qcin"
        path.write_text(f"<Velt_QC Hide='{hide}'>" + "".join(f"<Clip File='{clip}'/>" for clip in clips) + "</Velt_QC>")
        return path

    def read_answer(self, request):
        return xml.fromstring(request.with_suffix(".qcout").read_text("utf-16").removesuffix("\0"))

    def test_a_hidden_batch_answers_without_a_display_or_a_word(self):
        sound = self.make_clip("sound.mp4")
        request = self.write_request(1, sound, sound, "/nowhere/missing.mov")
        # Nothing but what a sanitizer build needs to know of the libraries that it must bear.
        bare = {name: value for name, value in self.desktop.env.items() if name.endswith("SAN_OPTIONS")}
        result = subprocess.run([self.desktop.install("Probexa"), request], env=bare, capture_output=True, timeout=LIMIT)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))

        clip, check, _, missing = self.read_answer(request)
        self.assertEqual(clip.find("File").get("Hash256"), hashlib.sha256(sound.read_bytes()).hexdigest().upper())
        self.assertEqual([stream.get("Format") for stream in clip.find("Media")], ["320,180,25,1,1,1", "1,48000,eng"])
        self.assertEqual((check.get("Score"), missing.get("Score")), ("5/5 ", "0/5 "))
        self.assertEqual(missing.find("File/Critical").get("Text"), "Couldn't get file attributes")

    def test_a_batch_ends_by_itself_and_says_when_it_could_not_answer(self):
        request = self.write_request(0, self.make_clip("sound.mov", "-c:v", "prores", "-c:a", "pcm_s16le"))
        self.assertEqual(self.desktop.start("Probexa", request).wait(LIMIT), 0)
        self.assertEqual(self.read_answer(request).find("QCheck").get("Score"), "5/5 ")

        self.assertEqual(self.desktop.start("Probexa", self.write_request(0)).wait(LIMIT), 0)
        self.assertEqual(len(self.read_answer(request)), 0)
        self.assertEqual(self.desktop.start("Probexa", "/nowhere/job.qcin").wait(LIMIT), 1)

    def test_a_request_that_cannot_be_read_fails_and_gets_no_answer(self):
        request = self.desktop.folder / "night job.qcin"
        whole = f"<Velt_QC Hide='1'><Clip File='{self.make_clip('sound.mp4')}'/></Velt_QC>"
        for name, text in (("cut off", whole[:-5]), ("random", os.urandom(300).decode("latin-1")),
                           ("too deep", "<a>" * 300 + "</a>" * 300), ("no request", "<Other Hide='1'/>")):
            with self.subTest(name):
                request.write_text(text, "latin-1")
                request.with_suffix(".qcout").unlink(missing_ok=True)
                self.assertEqual(self.desktop.start("Probexa", request).wait(LIMIT), 1)
                self.assertFalse(request.with_suffix(".qcout").exists())
                logs = (self.desktop.programs / "LogsQC").glob("QC *.log")
                log = "".join(path.read_bytes().decode("utf-16-le") for path in logs)
                self.assertIn(f"Cannot read the request {request}", log)

    def test_the_watch_job_loses_no_clip_when_it_is_killed_during_a_move(self):
        folder = self.desktop.folder
        (folder / "bad").mkdir()
        (folder / "in").mkdir()
        clip = folder / "in/noise.mp4"
        clip.write_bytes(os.urandom(1 << 20) * 200)
        os.link(clip, folder / "kept")
        (self.desktop.programs / "Probexa.ini").write_text(
            f"[Job00]\nEnabled=1\nSource.Folder={folder}/in\nBad.Move.Enable=1\nBad.Move.Folder={folder}/bad\n")

        for stage in (lambda: any((folder / "bad").iterdir()), lambda: not clip.exists()):
            job = self.desktop.start("Probexa", "--watch")
            window = self.desktop.window("^Velt Quality Check v")
            window.click(25, 14)
            wait_until(stage, "the move")
            job.kill()
            window.wait_closed()
            whole = [*folder.glob("in/*.mp4"), *folder.glob("bad/*.mp4")]
            self.assertTrue(whole and all(filecmp.cmp(each, folder / "kept", shallow=False) for each in whole))


if __name__ == "__main__":
    unittest.main()
