"""The game's web page under test: opened with its test hook (the query
parameter `test`), read through `window.globikaTest`, and driven one real
key at a time.

The hook gives the screen as the headless tests read it (`screen()`: 25 rows
of 80 characters, code page 437 shown as Unicode, the text colour and the
background as one hex digit per cell, the cursor as 1-based column and row),
the tones with their times (`tones`: {atMs, hz}, hz 0 for silence), how often
the program has begun to wait for a key (`keyWaits`), whether the page shows
that the program has ended (`ended`) and the text of the live region
(`live()`).
"""

import functools
import http.server
import os
import subprocess
import sys
import threading
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, BrowserError, wait_until  # noqa: E402

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
MAIN_SCREEN_FILE = os.path.join(SOURCE_DIR, "tests", "game", "main_screen.txt")

# Set in the page before a test presses keys, so that what shows only for a
# moment is seen however slowly the test looks:
# - keyLog: each keydown as it reaches the page, and whether the page kept
#   the browser from acting on it (a listener on the window, added last,
#   hears the event last);
# - liveLog: every text the live region has held;
# - untilWait(n, y, x1, x2): once the program begins to wait for a key for
#   the (n + 1)th time, the time of that, and the texts that row y showed
#   from column x1 to x2 meanwhile.
INSTRUMENT = """
window.keyLog = [];
addEventListener('keydown', e => keyLog.push({key: e.key, atMs: performance.now()}), true);
addEventListener('keydown', e => keyLog[keyLog.length - 1].prevented = e.defaultPrevented);
window.liveLog = [globikaTest.live()];
new MutationObserver(() => liveLog.push(globikaTest.live())).observe(
    document.getElementById('live'), {childList: true, subtree: true, characterData: true});
window.untilWait = (n, y, x1, x2) => new Promise(resolve => {
    const rows = [];
    const look = () => {
        const row = globikaTest.screen().text[y - 1].slice(x1 - 1, x2);
        if (rows[rows.length - 1] !== row) rows.push(row);
        if (globikaTest.keyWaits > n) resolve({atMs: performance.now(), rows: rows});
        else setTimeout(look, 1);
    };
    look();
});
"""


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def read_golden(path=MAIN_SCREEN_FILE):
    """A golden screen file: {"text", "fg", "bg": 25 rows each, "cursor": [x, y]}."""
    screen = {"text": [], "fg": [], "bg": [], "cursor": None}
    sections = {"text": "text", "foreground": "fg", "background": "bg"}
    section = None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line in sections:
                section = sections[line]
            elif len(line) >= 2 and line[0] == "|" and line[-1] == "|" and section:
                screen[section].append(line[1:-1])
            elif line.startswith("cursor "):
                screen["cursor"] = [int(v) for v in line.split()[1:3]]
            else:
                raise TestFailure("%s: a line of no section: %s" % (path, line))
    check(all(len(screen[k]) == 25 for k in ("text", "fg", "bg")) and screen["cursor"],
          path + " is incomplete")
    return screen


def read_set(print_set, continent):
    """The set's rows by country as the screen shows it (trailing blanks
    dropped): (the capital, the country as stored)."""
    output = subprocess.run([print_set, str(continent)], check=True, capture_output=True).stdout
    rows = {}
    for line in output.decode("cp437").splitlines():
        country, capital = line.split("\t")
        rows[country.rstrip()] = (capital, country)
    check(rows, "print_set gave no rows for set %d" % continent)
    return rows


def page_url(path):
    return "file://" + os.path.abspath(path) + "?test"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder, port=0):
    """Serves folder on 127.0.0.1, as a static host would, on the port given
    or a free one; returns the server (its port: server.server_address[1]).
    Stop it with server.shutdown() and server.server_close()."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class GamePage:
    """The page in a browser of its own (chromium, or the driver given, such
    as bidi.Firefox); use in a `with` block."""

    def __init__(self, url, width=720, height=400, driver=Browser):
        self.browser = driver(width, height)
        self.url = url

    def __enter__(self):
        return self

    def __exit__(self, exc_type, *exc):
        if exc_type is not None:
            self.dump()
        self.browser.close()

    def dump(self):
        """Shows what the page showed, for a failing test."""
        try:
            shown = self.screen()
            print("--- screen (cursor at %s) ---" % (shown["cursor"],), file=sys.stderr)
            for row in shown["text"]:
                print(row.rstrip(), file=sys.stderr)
            print("--- live region ---\n" + self.live(), file=sys.stderr)
        except BrowserError as error:
            print("--- no screen: %s" % error, file=sys.stderr)
        if self.browser.console:
            print("--- console ---\n" + "\n".join(self.browser.console), file=sys.stderr)

    def open(self):
        """Loads the page and waits until the program waits for its first key."""
        self.browser.open(self.url)
        self.browser.wait_for("window.globikaTest !== undefined && globikaTest.keyWaits >= 1",
                              "the program's first key wait")
        self.browser.js(INSTRUMENT)

    def js(self, expression):
        return self.browser.js(expression)

    # --- reading ------------------------------------------------------------

    def screen(self):
        return self.js("globikaTest.screen()")

    def rows(self):
        return self.screen()["text"]

    def row(self, y, x1=1, x2=80):
        """Row y from column x1 to x2, 1-based, corners included."""
        return self.rows()[y - 1][x1 - 1:x2]

    def cursor(self):
        return self.screen()["cursor"]

    def key_waits(self):
        return self.js("globikaTest.keyWaits")

    def tones(self):
        return self.js("globikaTest.tones")

    def live(self):
        return self.js("globikaTest.live()")

    def ended(self):
        return self.js("globikaTest.ended")

    def wait_until(self, condition, what, timeout=10):
        wait_until(condition, what, timeout, TestFailure)

    # --- keys ---------------------------------------------------------------

    def key(self, name, timeout=10):
        """Presses one key and waits until the program has taken it and waits
        for the next one."""
        self.until_waits(lambda: self.browser.press(name), 1, repr(name), timeout)

    def type(self, text):
        for ch in text:
            self.key(ch)

    def until_waits(self, act, count, what, timeout=10):
        """Does act() and waits until the program has begun to wait for a
        key count times more."""
        waits = self.key_waits()
        act()
        self.wait_until(lambda: self.key_waits() >= waits + count,
                        "the program to take " + what, timeout)

    # --- touch ----------------------------------------------------------------

    def rect(self, selector):
        """An element's box on the page: [left, top, width, height] in CSS px."""
        return self.js("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                       " return [r.left, r.top, r.width, r.height]; })()" % selector)

    def tap_key(self, key, timeout=10):
        """Taps the touch key that gives `key` (KeyboardEvent.key) in its
        middle, and waits until the program waits again."""
        left, top, width, height = self.rect("#keys button[data-key=%s]" % key)
        self.until_waits(lambda: self.browser.tap(left + width / 2, top + height / 2), 1,
                         "the tapped " + key, timeout)

    def tap_screen(self):
        left, top, width, height = self.rect("#screen")
        self.browser.tap(left + width / 2, top + height / 2)

    def insert(self, text, keys=None):
        """Text from a soft keyboard, which the program takes as `keys` keys
        (one a character unless told)."""
        self.until_waits(lambda: self.browser.insert_text(text),
                         len(text) if keys is None else keys, repr(text))

    def last_key(self):
        """The last keydown the page heard: {key, atMs, prevented}."""
        return self.js("keyLog[keyLog.length - 1]")


def screen_differences(actual, expected, fg_columns=80):
    """The rows in which two screens differ, the text colour compared in the
    first fg_columns columns only."""
    differences = []
    for part in ("text", "fg", "bg"):
        width = fg_columns if part == "fg" else 80
        for y in range(25):
            if actual[part][y][:width] != expected[part][y][:width]:
                differences.append("%s row %d:\n  shown    |%s|\n  expected |%s|"
                                   % (part, y + 1, actual[part][y], expected[part][y]))
    if list(actual["cursor"]) != list(expected["cursor"]):
        differences.append("cursor at %s, expected %s" % (actual["cursor"], expected["cursor"]))
    return differences


def expect_screen(actual, expected, what, fg_columns=80):
    """Compares two screens cell for cell and names the first rows that differ."""
    differences = screen_differences(actual, expected, fg_columns)
    check(not differences, what + " differs:\n" + "\n".join(differences[:12]))


def run(name, test):
    """Runs test(page_path, *args) as a script: exits 0 when it passes, 1 with
    the reason, the screen and the browser's console otherwise."""
    try:
        test(*sys.argv[1:])
    except (TestFailure, BrowserError, AssertionError) as failure:
        print("%s: %s" % (name, failure), file=sys.stderr)
        traceback.print_exc(limit=-3)
        sys.exit(1)
    sys.exit(0)
