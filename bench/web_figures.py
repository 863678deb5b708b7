"""Figures of the web page: the size of each file it loads, plain and gzip-compressed;
the time from navigation to the whole title screen in headless Chromium; the
main-thread time the page spends over 5 s while the program waits for a key, at each
kind of screen (the cursor blinks in a number entry); how long a paste of
100,000 menu keys takes to settle, how long the page meanwhile leaves a script
unanswered and paints no frame, and how much goes to the terminal emulator for it.

    make web && /usr/bin/python3 bench/web_figures.py build-web
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import harness  # noqa: E402

FOLDER = os.path.join(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web"), "site")
FILES = ["seiler.wasm", "seiler.js", "xterm.js", "unifont-cp437.otf", "xterm.css", "page.js",
         "page.css", "index.html"]
LOADS = 7
IDLE_SECONDS = 5
IDLE_METRICS = ("TaskDuration", "ScriptDuration", "LayoutDuration", "RecalcStyleDuration")
# Title, analysis menu, back to the title, ..., and at last the design menu, which
# shows nowhere before: its screen says that every key has been taken.
MENU_PASTE = "a6" * 50000 + "d"
PASTES = 3
PASTE_SECONDS = 90


def sizes():
    print(f"{'file':<20}{'bytes':>10}{'gzip -9':>10}")
    plain = packed = 0
    for name in FILES:
        data = open(os.path.join(FOLDER, name), "rb").read()
        compressed = len(gzip.compress(data, 9))
        plain += len(data)
        packed += compressed
        print(f"{name:<20}{len(data):>10}{compressed:>10}")
    print(f"{'all':<20}{plain:>10}{packed:>10}")


def title_shown(web):
    rows = web.rows()
    return "Q U A R N E L" in rows[3] and "F - Fin del Programa" in rows[17]


def load_times(browser, url):
    times = []
    for _ in range(LOADS):
        web = harness.WebProgram(browser, url)
        harness.wait_until(lambda: title_shown(web), "showed the title")
        harness.settled(web.rows)
        # When the emulator had parsed the title's frame, from the start of navigation.
        times.append(web.script("return seilerPage.lastFrameAt"))
    print(f"load to whole title: median {statistics.median(times):.0f} ms, "
          f"min {min(times):.0f}, max {max(times):.0f} ({LOADS} loads, cache warm after the first)")


def idle_cost(browser, url, where, steps):
    web = harness.WebProgram(browser, url)
    harness.wait_until(lambda: title_shown(web), "showed the title")
    harness.walk(web, steps)
    time.sleep(1)  # past the emulator's deferred work after the last frame
    driver = web.driver
    driver.execute_cdp_cmd("Performance.enable", {})

    def metrics():
        values = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return {m["name"]: m["value"] for m in values}

    before = metrics()
    time.sleep(IDLE_SECONDS)
    after = metrics()
    spent = {name: (after[name] - before[name]) * 1000 for name in IDLE_METRICS}
    print(f"{where:<24}" + "".join(f"{spent[name]:>14.1f}" for name in IDLE_METRICS))


def paste_settle(browser, url):
    for _ in range(PASTES):
        web = harness.WebProgram(browser, url)
        harness.wait_until(lambda: title_shown(web), "showed the title")
        harness.settled(web.rows)
        web.console_errors()
        # Counts what reaches the emulator, the most it has not parsed yet, and the
        # longest time between two frames that the browser painted.
        web.script("""
            const terminal = seilerPage.terminal;
            const write = terminal.write.bind(terminal);
            window.pasteFigures = { written: 0, unparsed: 0, mostUnparsed: 0, paintGap: 0 };
            let painted = performance.now();
            const paint = (now) => {
              window.pasteFigures.paintGap = Math.max(window.pasteFigures.paintGap, now - painted);
              painted = now;
              if (!window.pasteFigures.done) requestAnimationFrame(paint);
            };
            requestAnimationFrame(paint);
            terminal.write = (data, parsed) => {
              const figures = window.pasteFigures;
              figures.written += data.length;
              figures.unparsed += data.length;
              figures.mostUnparsed = Math.max(figures.mostUnparsed, figures.unparsed);
              write(data, () => { figures.unparsed -= data.length; if (parsed) parsed(); });
            };""")
        start = time.monotonic()
        # A task of its own, as the browser's paste event is, so that the call returns
        # at once if the page can answer at all.
        web.script("setTimeout(() => seilerPage.terminal.paste(arguments[0]))", MENU_PASTE)
        longest = time.monotonic() - start
        settle = None
        while time.monotonic() - start < PASTE_SECONDS:
            asked = time.monotonic()
            shown = "FASE DE CALCULO" in "".join(web.rows())
            longest = max(longest, time.monotonic() - asked)
            if shown:
                settle = time.monotonic() - start
                break
            time.sleep(0.02)
        figures = web.script("window.pasteFigures.done = true; return window.pasteFigures")
        settled = f"{settle * 1000:.0f} ms" if settle is not None else f"not within {PASTE_SECONDS} s"
        print(f"paste of {len(MENU_PASTE)} menu keys: settled {settled}; a script unanswered "
              f"{longest * 1000:.0f} ms at most, no frame painted for {figures['paintGap']:.0f} ms "
              f"at most; {figures['written']} bytes to the emulator, {figures['mostUnparsed']} "
              f"unparsed at most; {len(web.console_errors())} console errors")


def main():
    sizes()
    server = harness.Server(FOLDER)
    browser = harness.Browser()
    try:
        load_times(browser, server.url)
        print(f"ms of main-thread time over {IDLE_SECONDS} s idle at each kind of screen:")
        print(f"{'':<24}" + "".join(f"{name.replace('Duration', ''):>14}" for name in IDLE_METRICS))
        for where, steps in harness.WAITING_SCREENS:
            idle_cost(browser, server.url, where, steps)
        paste_settle(browser, server.url)
    finally:
        browser.quit()
        server.stop()


if __name__ == "__main__":
    main()
