"""Drives Debian's headless chromium through its DevTools protocol, for the
browser tests and the web figures.

The browser talks over a pair of pipes (--remote-debugging-pipe: it reads
commands on its descriptor 3 and writes replies and events on 4, each a JSON
message ended by a NUL byte), so no port is opened and the standard library
is all it takes. One page is attached in flat mode; its commands carry the
page's session id. Everything runs on the caller's thread: a command waits
for its reply, and the events that arrive meanwhile are kept for
wait_event().

Keys go in as the browser's own key events (Input.dispatchKeyEvent with the
key, code, key code and text a real keyboard gives), which also count as the
user gesture that lets the page's audio start. A phone is the page's size
with a device scale, mobile and touch emulated: taps are touch events
(Input.dispatchTouchEvent), and a soft keyboard's text goes into the focused
field as Input.insertText puts it, a word of an input method as
Input.imeSetComposition and then Input.insertText.
"""

import base64
import fcntl
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import zlib

CHROMIUM = "/usr/bin/chromium"
FLAGS = [
    "--headless=new",
    # Chromium's sandbox does not run as root, which CI is.
    "--no-sandbox",
    "--disable-gpu",
    # Nothing may reach the network: no updates, no sync, no QUIC probes.
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--mute-audio",
    # Containers often give /dev/shm too little room for a renderer.
    "--disable-dev-shm-usage",
    # Screenshots in plain sRGB, so that colours read back as painted.
    "--force-color-profile=srgb",
    # Timers at full speed, whatever chromium makes of the page's visibility.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--autoplay-policy=user-gesture-required",
]


class BrowserError(Exception):
    pass


# Keys by the name a test uses: (key, code, Windows key code, text).
# Printable characters are built by char_key() below.
NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Tab": ("Tab", "Tab", 9, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""),
    "PageUp": ("PageUp", "PageUp", 33, ""),
    "PageDown": ("PageDown", "PageDown", 34, ""),
    "Insert": ("Insert", "Insert", 45, ""),
    "Delete": ("Delete", "Delete", 46, ""),
}
for _n in range(1, 13):
    NAMED_KEYS["F%d" % _n] = ("F%d" % _n, "F%d" % _n, 111 + _n, "")

# Punctuation on a US keyboard: character -> (code, key code, shifted).
_PUNCTUATION = {
    " ": ("Space", 32, False), "-": ("Minus", 189, False), "_": ("Minus", 189, True),
    "=": ("Equal", 187, False), "+": ("Equal", 187, True), ",": ("Comma", 188, False),
    ".": ("Period", 190, False), "/": ("Slash", 191, False), "?": ("Slash", 191, True),
    ";": ("Semicolon", 186, False), ":": ("Semicolon", 186, True),
    "'": ("Quote", 222, False), '"': ("Quote", 222, True), "!": ("Digit1", 49, True),
    "(": ("Digit9", 57, True), ")": ("Digit0", 48, True),
}
SHIFT = 8
CTRL = 2


def wait_until(condition, what, timeout=10, error=BrowserError):
    """Polls until condition() is true; after timeout seconds raises error,
    naming what it waited for."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise error("timed out waiting for " + what)
        time.sleep(0.01)


def char_key(ch):
    """The key event fields for a printable character: (key, code, key code,
    text, modifiers)."""
    if "a" <= ch <= "z":
        return ch, "Key" + ch.upper(), ord(ch.upper()), ch, 0
    if "A" <= ch <= "Z":
        return ch, "Key" + ch, ord(ch), ch, SHIFT
    if "0" <= ch <= "9":
        return ch, "Digit" + ch, ord(ch), ch, 0
    if ch in _PUNCTUATION:
        code, key_code, shifted = _PUNCTUATION[ch]
        return ch, code, key_code, ch, SHIFT if shifted else 0
    # Anything else arrives as typed text with no physical key.
    return ch, "", 0, ch, 0


class Driver:
    """What the drivers of both browsers share. A driver starts its browser
    as the leader of a process group of its own (`process`), with a log and
    a profile folder (`log`, `profile`), and gives _send and _receive (one
    message out and in, each reply carrying its command's id), _failure (what
    went wrong, from a reply), js, press and close."""

    _next_id = 0

    def _exchange(self, message, timeout):
        """Sends a command (the message without its id) and returns the
        result of its reply; the events that arrive meanwhile go to _event."""
        self._next_id += 1
        self._send(dict(message, id=self._next_id))
        deadline = time.monotonic() + timeout
        while True:
            reply = self._receive(deadline)
            if reply is None:
                raise BrowserError("no reply to %s within %s s" % (message["method"], timeout))
            if reply.get("id") == self._next_id:
                failure = self._failure(reply)
                if failure:
                    raise BrowserError("%s: %s" % (message["method"], failure))
                return reply.get("result", {})
            if "method" in reply:
                self._event(reply)

    def _event(self, message):
        """An event that came while a command waited for its reply: dropped,
        unless the driver keeps it."""

    def wait_for(self, expression, what, timeout=10):
        """Waits until the expression is true in the page."""
        wait_until(lambda: self.js(expression), what, timeout)

    def type(self, text):
        for ch in text:
            self.press(ch)

    def _end(self):
        """Kills what is left of the browser's process group (helpers may
        outlive the browser for a moment) and removes its log and profile."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Browser(Driver):
    """One headless chromium with one page of width x height CSS pixels."""

    def __init__(self, width=720, height=400):
        self.profile = tempfile.mkdtemp(prefix="globika-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The browser's ends go to its descriptors 3 and 4; moved up out of
        # the way first, so that placing one cannot overwrite the other.
        high_r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD_CLOEXEC, 10)
        high_w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(to_browser_r)
        os.close(from_browser_w)

        def place_pipes():
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)
            os.setsid()

        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(
            [CHROMIUM, *FLAGS, "--user-data-dir=" + self.profile,
             "--remote-debugging-pipe", "--window-size=%d,%d" % (width, height), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            close_fds=False, preexec_fn=place_pipes)
        os.close(high_r)
        os.close(high_w)
        self._buffer = b""
        self._events = []
        self.session = None
        self.console = []

        try:
            targets = self.command("Target.getTargets", session=False)["targetInfos"]
            page = next((t for t in targets if t["type"] == "page"), None)
            target = page["targetId"] if page else self.command(
                "Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
            self.session = self.command("Target.attachToTarget",
                                        {"targetId": target, "flatten": True},
                                        session=False)["sessionId"]
            for domain in ("Page", "Runtime"):
                self.command(domain + ".enable")
            self.set_size(width, height)
        except BaseException:
            self.close()
            raise

    # --- the protocol -----------------------------------------------------

    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]

    def _receive(self, deadline):
        """The next message, or None once the deadline has passed."""
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                return None
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("chromium closed its pipe (see %s)" % self.log.name)
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        message = json.loads(raw)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        return message

    def command(self, method, params=None, session=True, timeout=30):
        """Sends one command (to the page's session unless told) and returns
        its result."""
        message = {"method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        return self._exchange(message, timeout)

    @staticmethod
    def _failure(reply):
        return reply["error"].get("message") if "error" in reply else None

    def _event(self, message):
        self._events.append(message)

    def wait_event(self, method, timeout=30):
        """The first event of this kind since the last one taken."""
        return self.wait_event_any((method,), timeout)[1]

    def wait_event_any(self, methods, timeout=30):
        """The first event of any of these kinds: (method, params)."""
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self._events):
                if event["method"] in methods:
                    del self._events[i]
                    return event["method"], event.get("params", {})
            message = self._receive(deadline)
            if message is None:
                raise BrowserError("none of %s within %s s" % (", ".join(methods), timeout))
            if "method" in message:
                self._events.append(message)

    def drop_events(self):
        self._events = []

    # --- the page -----------------------------------------------------------

    def set_size(self, width, height):
        self.command("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def set_device(self, width, height, scale=1, mobile=False, touch=False):
        """The page's size in CSS pixels, its device pixel ratio, whether it
        is a phone's (mobile) and whether its screen takes touches."""
        self.command("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": scale,
                      "mobile": mobile})
        self.command("Emulation.setTouchEmulationEnabled",
                     {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def open(self, url, timeout=30):
        """Loads url and waits for its load event."""
        self.drop_events()
        self.command("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired", timeout)

    def js(self, expression, timeout=30):
        """The value of a JavaScript expression in the page, promises awaited."""
        result = self.command("Runtime.evaluate",
                              {"expression": expression, "returnByValue": True,
                               "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError("%s: %s" % (expression, details.get("exception", {}).get(
                "description", details.get("text"))))
        return result["result"].get("value")

    def press(self, name):
        """One key, by its name in NAMED_KEYS or as the character it types."""
        if name in NAMED_KEYS:
            key, code, key_code, text = NAMED_KEYS[name]
            modifiers = 0
        else:
            key, code, key_code, text, modifiers = char_key(name)
        event = {"key": key, "code": code, "windowsVirtualKeyCode": key_code,
                 "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            self.command("Input.dispatchKeyEvent",
                         dict(event, type="keyDown", text=text, unmodifiedText=text))
        else:
            self.command("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
        self.command("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def press_with(self, name, modifiers):
        """One key with modifiers (CTRL, SHIFT, ...), as a shortcut: a key
        event that types no text."""
        if name in NAMED_KEYS:
            key, code, key_code, _ = NAMED_KEYS[name]
        else:
            key, code, key_code, _, _ = char_key(name)
        event = {"key": key, "code": code, "windowsVirtualKeyCode": key_code,
                 "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        self.command("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
        self.command("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def tap(self, x, y):
        """A finger's tap at (x, y), in CSS pixels."""
        self.command("Input.dispatchTouchEvent",
                     {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.command("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def insert_text(self, text):
        """Text as a soft keyboard puts it into the focused field."""
        self.command("Input.insertText", {"text": text})

    def compose(self, text):
        """The word an input method is composing, not yet committed (the
        next insert_text commits it)."""
        self.command("Input.imeSetComposition",
                     {"text": text, "selectionStart": len(text), "selectionEnd": len(text)})

    def soft_key(self, text):
        """A letter of an Android soft keyboard: a key of no name (229), then
        its text."""
        event = {"key": "Unidentified", "code": "", "windowsVirtualKeyCode": 229,
                 "nativeVirtualKeyCode": 229}
        self.command("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
        self.insert_text(text)
        self.command("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def screenshot(self, clip=None):
        """The page as it is painted, or the part of it in clip ({x, y, width,
        height} in CSS pixels): (width, height, rows of (r, g, b))."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.command("Page.captureScreenshot", params)["data"]
        return read_png(base64.b64decode(data))

    def close(self):
        if self.process.poll() is None:
            try:
                self.command("Browser.close", session=False, timeout=5)
                self.process.wait(timeout=5)
            except (BrowserError, OSError, subprocess.TimeoutExpired):
                pass
        os.close(self._to_browser)
        os.close(self._from_browser)
        self._end()


def read_png(data):
    """Decodes an 8-bit RGB or RGBA PNG, as chromium writes its screenshots,
    into (width, height, rows of (r, g, b) tuples)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise BrowserError("not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width = int.from_bytes(body[0:4], "big")
            height = int.from_bytes(body[4:8], "big")
            depth, colour_type, interlace = body[8], body[9], body[12]
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise BrowserError("unexpected PNG form")
            channels = 3 if colour_type == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                up_left = previous[i - channels] if i >= channels else 0
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + predictor) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows
