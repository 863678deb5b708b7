"""The README's commands for the page run as written, from the top of the tree: its
block's make web, then its web server, which gives back every file of the page's
folder as it is at the address that the README names.

    /usr/bin/python3 tests/web/test_readme_commands.py

It builds build-web/ with make web's defaults and needs the README's port free; the
packages (the block's apt-get line) are left to whoever runs it.
"""

import os
import re
import shlex
import subprocess
import sys
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WAIT_SECONDS = 10


def readme_block():
    """The lines of the first shell block of the README's section on the page."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = text[text.index("\n## In a web page\n"):]
    section = section[:section.index("\n## ", 1)]
    block = section[section.index("```sh\n") + len("```sh\n"):]
    return block[:block.index("```")].splitlines()


def fetch(url):
    with urllib.request.urlopen(url, timeout=WAIT_SECONDS) as answer:
        return answer.read()


class ReadmeCommandsTest(unittest.TestCase):
    def test_build_and_serve_as_written(self):
        lines = [line for line in readme_block() if not line.startswith("sudo apt-get")]
        build, serve = (line.split(" #", 1)[0].strip() for line in lines)
        url = re.search(r"http://\S+", lines[1]).group(0)
        self.assertEqual(build, "make web")
        subprocess.run(build, shell=True, cwd=ROOT, check=True)

        words = shlex.split(serve)
        folder = os.path.join(ROOT, words[words.index("-d") + 1])
        server = subprocess.Popen(["bash", "-c", "exec " + serve], cwd=ROOT,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.addCleanup(server.wait)
        self.addCleanup(server.kill)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            if server.poll() is not None:
                self.fail(f"{serve!r} ended: {server.stderr.read()}")
            try:
                page = fetch(url)
                break
            except urllib.error.URLError:
                self.assertLess(time.monotonic(), deadline, f"{url} never answered")
                time.sleep(0.1)
        with open(os.path.join(folder, "index.html"), "rb") as index:
            self.assertEqual(page, index.read())
        for name in sorted(os.listdir(folder)):
            with self.subTest(name), open(os.path.join(folder, name), "rb") as file:
                self.assertEqual(fetch(url + name), file.read())


if __name__ == "__main__":
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(ReadmeCommandsTest))
    sys.exit(0 if result.wasSuccessful() else 1)
