"""The example session of docs/network.md, sent to a running Castora as it stands there, with the answers checked
against the ones written below it. A client written from the docs works if this passes."""

import re
import socket
import unittest
import xml.etree.ElementTree as ElementTree

from castora import CastoraTest
from harness import LIMIT, SOURCE, wait_until

# What differs from run to run, or from the example's machine to the test's.
VARYING = {"time", "opTime", "Time", "SN", "Ver", "TRel", "ALv", "File"}
ENVELOPE = re.compile(rb"<(mos|znr)>.*?</\1>\r\n", re.S)


def example_blocks():
    """The fenced blocks of the section "An example session", in order."""
    text = (SOURCE / "docs" / "network.md").read_text(encoding="utf-8")
    section = text.split("## An example session", 1)[1]
    return re.findall(r"```\n(.*?)```", section, re.S)


def differences(documented, actual, path=""):
    """Where `actual` lacks what `documented` shows: its attributes, its text, and its children in their order."""
    path = f"{path}/{documented.tag}"
    if actual.tag != documented.tag:
        return [f"{path}: {actual.tag} was sent"]
    found = [f"{path}@{name}: {actual.get(name)!r} was sent, not {value!r}"
             for name, value in documented.attrib.items()
             if actual.get(name) is None or (name not in VARYING and actual.get(name) != value)]
    text = (documented.text or "").strip()
    if text and documented.tag not in VARYING and text != (actual.text or "").strip():
        found.append(f"{path}: {actual.text!r} was sent, not {documented.text!r}")
    rest = list(actual)
    for child in documented:
        same = [sent for sent in rest if sent.tag == child.tag]
        match = next((sent for sent in same if not differences(child, sent, path)), None)
        if match is None:
            return found + (differences(child, same[0], path) if same else [f"{path}/{child.tag}: not sent"])
        rest = rest[rest.index(match) + 1:]
    return found


class NetworkDocsTest(CastoraTest):
    def test_the_example_session_gets_the_documented_answers(self):
        session, status_line = example_blocks()[:2]
        castora = self.start([self.clip(0, frames=50), self.clip(100, frames=50)])
        status = castora.status_stream()
        client = socket.create_connection(("127.0.0.1", castora.port), timeout=LIMIT)
        self.addCleanup(client.close)
        pending = b""

        def next_envelope():
            nonlocal pending
            while not (match := ENVELOPE.match(pending)):
                data = client.recv(65536)
                self.assertTrue(data, "Castora hung up")
                pending += data
            pending = pending[match.end():]
            return ElementTree.fromstring(match[0])

        lines = [line for line in session.splitlines() if line.strip()]
        self.assertTrue(lines)
        for line in lines:
            kind, text = line.split(": ", 1)
            if kind == "C":
                client.sendall(text.encode())
            else:
                self.assertEqual(kind, "S")
                documented, sent = ElementTree.fromstring(text), next_envelope()
                self.assertEqual(differences(documented, sent), [], ElementTree.tostring(sent).decode())

        documented = ElementTree.fromstring(status_line.strip())
        playing = wait_until(lambda: [line for line in status.received if line.get("Play") == "1"], "a playing status")
        self.assertEqual(differences(documented, playing[0]), [])


if __name__ == "__main__":
    unittest.main()
