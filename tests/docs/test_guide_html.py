"""GUIDE.html as the build made it: test_guide_html.py GUIDE.html SOURCE_DIR.

Every link in it lands on an id of its own, as do the README's links into the guide;
it loads nothing from elsewhere and names no file beside it, since it ships alone; and
every code block and table of GUIDE.md came through as one, not as running text.
"""

import re
import sys
from pathlib import Path

page_path, source = Path(sys.argv[1]), Path(sys.argv[2])
page = page_path.read_text(encoding="utf-8")
guide = (source / "docs/GUIDE.md").read_text(encoding="utf-8")
readme = (source / "README.md").read_text(encoding="utf-8")
failures = []

ids = re.findall(r'\sid="([^"]*)"', page)
for repeated in sorted({i for i in ids if ids.count(i) > 1}):
    failures.append(f'id "{repeated}" given more than once')
ids = set(ids)

links = re.findall(r'\shref="([^"]*)"', page)
if not any(link.startswith("#") for link in links):
    failures.append("no in-page link at all: the contents are missing")
for link in links:
    if link.startswith("#"):
        if link[1:] not in ids:
            failures.append(f'link "{link}" has no id="{link[1:]}"')
    elif not re.match(r"https?://", link):
        failures.append(f'link "{link}" names a file that does not ship beside the page')

for anchor in re.findall(r"GUIDE\.md#([^)\s]+)\)", readme):
    if anchor not in ids:
        failures.append(f'the README links to GUIDE.md#{anchor}, which the page has no id for')

for loads in (r"<script", r"<link", r"\ssrc=", r"url\(", r"@import"):
    if re.search(loads, page):
        failures.append(f"it loads something ({loads.lstrip(chr(92))})")

fences = sum(1 for line in guide.splitlines() if line.lstrip().startswith("```")) // 2
tables = sum(1 for line in guide.splitlines() if re.fullmatch(r"\s*\|(\s*:?-+:?\s*\|)+\s*", line))
for name, wanted, found in (
    ("code blocks", fences, page.count("<pre")),
    ("tables", tables, page.count("<table")),
):
    if found != wanted:
        failures.append(f"{name}: GUIDE.md has {wanted}, the page {found}")

for failure in failures:
    print(f"FAIL: {failure}")
print(f"{page_path.name}: {len(ids)} ids, {len(links)} links, {fences} code blocks, {tables} tables")
sys.exit(1 if failures else 0)
