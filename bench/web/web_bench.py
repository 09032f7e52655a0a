"""Figures of the web page in headless chromium (and firefox-esr, for one),
printed as rows of the figures table (measure | median | least | ratio |
target):

- size: the single-file page, and the same gzipped (level 9);
- site: the bytes of all the files of the site's folder (site/ beside
  PAGE), and gzipped (level 9), each file by itself as a server sends it;
- load: from the start of the navigation to the first animation frame in
  which the program waits at its complete first screen;
- idle: 10 s at the menu, after 2.5 s of rest, and 10 s more: the calls
  into the page's code that the browser's timeline records (timers,
  animation frames, events, anything that runs a script) and the script
  time the renderer reports, over the 20 s; the renderer's CPU time in each
  10 s, beside an empty page's;
- response: from a key event's time stamp to the first animation frame in
  which the program, having taken the key, waits again (its screen then
  painted in that frame), and how many frames that took; the same on a phone
  (390x844 at a device scale of 3, touch emulated) from a touch key's
  pointerdown (and how long after its time stamp the page got it), and from
  a soft keyboard's text (the field's input event);
- evenness: at each window of tests/web/browser/strokes.py, the ink of the
  main screen's one-pixel strokes, the largest over the smallest;
- Firefox: the CPU time of firefox-esr's content processes (/proc) over
  10 s at the menu, once the cursor has stopped blinking and after 2.5 s
  more: on the page just opened, and after a whole game (game_steps.py,
  which print_set answers).

    web_bench.py PAGE.html [runs] [PRINT_SET]
"""

import glob
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web", "browser"))
from bidi import Firefox  # noqa: E402
from game_steps import play_whole_game  # noqa: E402
from page import GamePage, page_url, read_golden  # noqa: E402
from strokes import MOST, WINDOWS, evenness, stroke_inks  # noqa: E402

FRAME_MS = 1000 / 60

# Installed before the page's own scripts: notes the first animation frame in
# which the program waits for a key.
LOAD_PROBE = """
window.firstScreenAt = null;
(function look() {
    if (window.globikaTest && globikaTest.keyWaits >= 1) firstScreenAt = performance.now();
    else requestAnimationFrame(look);
})();
"""

# Set in the page for the response figures: watchResponse(name, event)
# notes, for an input event, the time from it to the first animation frame
# after the program waits again, and how many frames that took.
WATCH_RESPONSE = """
window.responses = [];
window.looking = 0;
window.watchResponse = (name, e) => {
    const waits = globikaTest.keyWaits;
    let frames = 0;
    const look = () => {
        frames++;
        if (globikaTest.keyWaits > waits) {
            responses.push({key: name, ms: performance.now() - e.timeStamp, frames});
            looking--;
        } else {
            requestAnimationFrame(look);
        }
    };
    looking++;
    requestAnimationFrame(look);
};
"""

# For each key, by its name.
RESPONSE_PROBE = WATCH_RESPONSE + """
addEventListener('keydown', e => watchResponse(e.key, e), true);
"""


def row(measure, median, target, least="", ratio=""):
    print("| web: %s | %s | %s | %s | %s |" % (measure, median, least, ratio, target))


def size(page_path):
    with open(page_path, "rb") as page:
        data = page.read()
    row("size of the single-file page", "%s bytes, %s gzipped"
        % (format(len(data), ","), format(len(gzip.compress(data, 9)), ",")),
        "≤ 150 KB gzipped")


def site_size(page_path):
    folder = os.path.join(os.path.dirname(page_path), "site")
    names = sorted(os.listdir(folder))
    total = packed = 0
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        total += len(data)
        packed += len(gzip.compress(data, 9))
    row("size of the site (%s)" % ", ".join(names),
        "%s bytes, %s gzipped" % (format(total, ","), format(packed, ",")), "")


def load(page_path, runs):
    golden = read_golden()
    times = []
    with GamePage(page_url(page_path)) as page:
        page.browser.command("Page.addScriptToEvaluateOnNewDocument", {"source": LOAD_PROBE})
        for _ in range(runs):
            page.browser.open("about:blank")
            page.browser.open(page.url)
            page.browser.wait_for("firstScreenAt !== null", "the first screen")
            shown = page.screen()
            if any(shown[k] != golden[k] for k in ("text", "fg", "bg")):
                sys.exit("web_bench: the first screen is not the main screen")
            times.append(page.js("firstScreenAt"))
    row("load to the complete first screen (file://, %d loads)" % runs,
        "%.0f ms (least %.0f)" % (statistics.median(times), min(times)), "≤ 300 ms")


def renderer_cpu_ms(browser):
    """CPU time so far of the browser's renderer processes, in ms."""
    total = 0
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(stat[:-4] + "cmdline", "rb") as f:
                command = f.read()
        except OSError:
            continue
        # fields[3] is the session, which the browser leads.
        if int(fields[3]) == browser.process.pid and b"--type=renderer" in command:
            total += (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")
    return total


def script_ms(browser):
    metrics = browser.command("Performance.getMetrics")["metrics"]
    return 1000 * next(m["value"] for m in metrics if m["name"] == "ScriptDuration")


def end_trace(browser):
    """Ends the browser's timeline recording and returns its events."""
    browser.command("Tracing.end")
    events = []
    while True:
        method, params = browser.wait_event_any(("Tracing.dataCollected",
                                                 "Tracing.tracingComplete"))
        if method == "Tracing.tracingComplete":
            return events
        events += params["value"]


def idle(page_path, seconds=10):
    with GamePage(page_url(page_path)) as page:
        page.open()
        browser = page.browser
        browser.command("Performance.enable")
        time.sleep(2.5)
        script_before = script_ms(browser)
        cpu = [renderer_cpu_ms(browser)]
        browser.drop_events()
        browser.command("Tracing.start", {"categories": "devtools.timeline,v8.execute",
                                          "transferMode": "ReportEvents"})
        for _ in range(2):
            time.sleep(seconds)
            cpu.append(renderer_cpu_ms(browser))
        events = end_trace(browser)
        script = script_ms(browser) - script_before
    # What a renderer spends of its own, on an empty page.
    with GamePage("about:blank") as empty:
        empty.browser.open("about:blank")
        time.sleep(2.5)
        empty_before = renderer_cpu_ms(empty.browser)
        time.sleep(seconds)
        empty_cpu = renderer_cpu_ms(empty.browser) - empty_before
    # Every entry into a script from the browser (a timer, an animation
    # frame, an event, a promise's callback) is a FunctionCall.
    calls = sum(1 for e in events if e.get("name") == "FunctionCall" and e.get("ph") in ("X", "B"))
    row("idle %d s at the menu, and %d s more" % (seconds, seconds),
        "%d calls into the page's code, %.1f ms script in the %d s; renderer %.0f ms CPU, "
        "then %.0f ms (an empty page %.0f ms)"
        % (calls, script, 2 * seconds, cpu[1] - cpu[0], cpu[2] - cpu[1], empty_cpu),
        "0 wake-ups")


# The same for a phone: from a touch key's pointerdown, or the text field's
# input event, named by the event's type.
TOUCH_PROBE = WATCH_RESPONSE + """
window.late = [];
for (const type of ['pointerdown', 'input']) addEventListener(type, e => {
    late.push({key: type, ms: performance.now() - e.timeStamp});
    watchResponse(type, e);
}, true);
"""


def response(page_path, runs):
    with GamePage(page_url(page_path)) as page:
        page.open()
        page.js(RESPONSE_PROBE)
        # The first key also starts the page's audio.
        page.key("ArrowDown")
        report_response(page, "ArrowDown", 1, "the first key (Down on the menu)")
        forget_responses(page)
        # Down on the menu, round and round its seven entries.
        for _ in range(runs):
            page.key("ArrowDown")
        report_response(page, "ArrowDown", runs, "Down on the menu")

        for _ in range(-(runs + 1) % 7):
            page.key("ArrowDown")
        page.key("Enter")
        page.type("Ola")
        page.key("Enter")
        # Letters in the answer field, taken back before the field fills.
        forget_responses(page)
        for _ in range(0, runs, 4):
            page.type("aaaa")
            for _ in range(4):
                page.key("Backspace")
        report_response(page, "a", runs + -runs % 4, "a letter in the answer field")


def touch_response(page_path, runs):
    with GamePage(page_url(page_path), 390, 844) as page:
        page.browser.set_device(390, 844, 3, mobile=True, touch=True)
        page.open()
        page.js(TOUCH_PROBE)
        for _ in range(runs):
            page.tap_key("ArrowDown")
        # Touches reach the page later than keys: through the compositor.
        late = statistics.median(page.js("late.filter(l => l.key === 'pointerdown')"
                                         ".map(l => l.ms)"))
        report_response(page, "pointerdown", runs, "Down on the menu (touch key, 390x844 at 3; "
                        "the page gets the touch %.1f ms after it)" % late,
                        "tap to painted screen")
        page.tap_key("Enter")
        page.tap_screen()
        page.insert("Ola")
        page.tap_key("Enter")
        forget_responses(page)
        for _ in range(0, runs, 4):
            for _ in range(4):
                page.insert("a")
            for _ in range(4):
                page.tap_key("Backspace")
        report_response(page, "input", runs + -runs % 4,
                        "a letter in the answer field (390x844 at 3)",
                        "soft keyboard's text to painted screen")


def stroke_evenness(page_path):
    for width, height, ratio in WINDOWS:
        with GamePage(page_url(page_path), width, height) as page:
            page.browser.set_device(width, height, ratio)
            page.open()
            row("stroke evenness at %dx%d, device pixel ratio %g" % (width, height, ratio),
                "%.3f (the strokes' ink, largest over smallest)" % evenness(
                    stroke_inks(page.browser)), "≤ %.2f" % MOST)


def forget_responses(page):
    page.browser.wait_for("looking === 0", "the frames after the keys")
    page.js("responses = []")


def report_response(page, key, count, what, measure="key to painted screen"):
    page.browser.wait_for("looking === 0", "the frames after the keys")
    responses = page.js("responses.filter(r => r.key === '%s')" % key)
    if len(responses) != count:
        sys.exit("web_bench: %d frames seen after %d keys" % (len(responses), count))
    ms = [r["ms"] for r in responses]
    next_frame = sum(1 for r in responses if r["frames"] == 1)
    if len(ms) == 1:
        median = "%.1f ms (%s)" % (ms[0], "the next frame" if next_frame else
                                   "%d frames later" % responses[0]["frames"])
    else:
        median = "%.1f ms (the next frame for %d of %d keys; most %.1f ms)" % (
            statistics.median(ms), next_frame, len(ms), max(ms))
    row("%s: %s" % (measure, what), median, "within one frame (%.1f ms)" % FRAME_MS)


def cpu_ms(pids):
    """CPU time so far of these processes, in ms."""
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")
    return total


def firefox_idle(page, seconds):
    """The content processes' CPU time over the seconds, once the cursor's
    blink has stopped and after 2.5 s more of rest."""
    page.browser.wait_for("document.getAnimations().every(a => a.playState !== 'running')",
                          "the cursor's blink to stop", timeout=30)
    time.sleep(2.5)
    pids = page.browser.content_processes()
    before = cpu_ms(pids)
    time.sleep(seconds)
    return cpu_ms(pids) - before


def firefox_after_game(page_path, print_set, seconds=10):
    with GamePage(page_url(page_path), driver=Firefox) as page:
        page.open()
        fresh = firefox_idle(page, seconds)
        play_whole_game(page, print_set)
        after = firefox_idle(page, seconds)
    row("Firefox: content processes' CPU in %d s at the menu after a whole game" % seconds,
        "%.0f ms (on the page just opened %.0f ms)" % (after, fresh),
        "as on the page just opened")


def main():
    page_path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    size(page_path)
    site_size(page_path)
    load(page_path, runs * 4)
    idle(page_path)
    response(page_path, runs * 4)
    touch_response(page_path, runs * 4)
    stroke_evenness(page_path)
    if len(sys.argv) > 3:
        firefox_after_game(page_path, sys.argv[3])


main()
