"""The commands of README.md's first hour, run as they stand there."""

import re
import subprocess
import unittest

from castora import CastoraTest
from harness import SOURCE


def readme_line(start):
    """The first line of a shell block in README.md that begins so."""
    text = (SOURCE / "README.md").read_text(encoding="utf-8")
    return next(line for block in re.findall(r"```sh\n(.*?)```", text, re.S) for line in block.splitlines()
                if line.startswith(start))


class ReadmeTest(CastoraTest):
    def shell(self, command):
        return subprocess.run(["bash", "-c", command], cwd=SOURCE, env=self.desktop.env, capture_output=True,
                              text=True)

    def test_the_stream_command_finds_the_running_castoras_output_alone(self):
        castora = self.start()
        announced = (self.desktop.runtime / "video" / "NDI0").read_text().strip()
        # Left behind by programs that ran without a runtime folder of their own, and by one that has ended.
        for folder in (self.desktop.folder / "castora" / "video", self.desktop.runtime / "video"):
            folder.mkdir(parents=True, exist_ok=True)
        (self.desktop.folder / "castora" / "video" / "NDI0").write_text("tcp://127.0.0.1:1\n")
        (self.desktop.runtime / "video" / "NDI9").write_text("tcp://127.0.0.1:2\n")

        found = self.shell(readme_line("url=") + '\nprintf %s "$url"')
        self.assertEqual((found.returncode, found.stdout), (0, announced), found.stderr)
        ended = self.shell("tools/output-url.sh NDI9")
        self.assertEqual((ended.returncode, ended.stdout), (1, ""))
        self.assertIn("No sender named NDI9 is running", ended.stderr)
        castora.close()


if __name__ == "__main__":
    unittest.main()
