"""The user's guide as one HTML page: guide_html.py CMARK_GFM GUIDE.md GUIDE.html.

cmark-gfm, GitHub's own Markdown parser, reads the guide as GitHub shows it (lists
whose items hold code blocks and tables by a two-space indent, which Python-Markdown
reads otherwise). GitHub adds the headings' ids after it, so this does too, by GitHub's
rule, and the guide's own links (#the-circuit) land in both. The page stands alone,
offline: its style is inline and it loads nothing.
"""

import html
import re
import subprocess
import sys

STYLE = """
body { max-width: 50em; margin: 0 auto; padding: 0 1em 2em; font: 16px/1.5 sans-serif;
       color: #1b1b1b; background: #fff; }
h1, h2, h3 { line-height: 1.25; }
h2 { border-bottom: 1px solid #ccc; padding-bottom: 0.2em; margin-top: 2em; }
code, pre { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: 0.9em; }
pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; line-height: 1.2; }
code { background: #f4f4f4; padding: 0 0.2em; }
pre code { background: none; padding: 0; }
table { border-collapse: collapse; margin: 0.5em 0; display: block; overflow-x: auto; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; }
th { background: #f4f4f4; }
"""

HEADING = re.compile(r"<h([1-6])>(.*?)</h\1>", re.DOTALL)


def github_slug(text):
    """GitHub's id of a heading: its text in lower case, punctuation dropped and each
    blank a hyphen (a run of blanks a run of hyphens)."""
    return re.sub(r"[^\w\- ]", "", text.strip().lower()).replace(" ", "-")


def with_ids(body):
    """Each heading with GitHub's id; a repeated one takes -1, -2 ... as there."""
    used = {}

    def identify(match):
        text = html.unescape(re.sub(r"<[^>]+>", "", match.group(2)))
        slug = github_slug(text)
        count = used.get(slug, 0)
        used[slug] = count + 1
        if count:
            slug = f"{slug}-{count}"
        level = match.group(1)
        return f'<h{level} id="{html.escape(slug)}">{match.group(2)}</h{level}>'

    return HEADING.sub(identify, body)


def main(cmark, source, target):
    body = subprocess.run(
        [cmark, "--extension", "table", source], check=True, capture_output=True, text=True
    ).stdout
    title = HEADING.search(body)
    title = html.unescape(re.sub(r"<[^>]+>", "", title.group(2))) if title else "seiler"
    page = (
        "<!DOCTYPE html>\n"
        '<html lang="en">\n<head>\n<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n"
        f"<body>\n{with_ids(body)}</body>\n</html>\n"
    )
    with open(target, "w", encoding="utf-8", newline="\n") as file:
        file.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: guide_html.py CMARK_GFM GUIDE.md GUIDE.html")
    main(*sys.argv[1:])
