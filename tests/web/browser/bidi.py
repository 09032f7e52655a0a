"""Drives Debian's headless firefox-esr through WebDriver BiDi, for the
browser tests and the web figures: the same calls as devtools.Browser
(open, js, wait_for, press, type, screenshot, console, close), so that
page.GamePage plays the game in either browser.

Firefox serves BiDi on a websocket at ws://127.0.0.1:PORT/session, which
python3-websocket (Debian's, so /usr/bin/python3) reaches; Firefox answers
400 to a client that sends an Origin header, so none is sent. One session,
one browsing context (the first tab); the console's messages and the page's
uncaught errors arrive as log.entryAdded events and are kept in `console`.

Keys go in through input.performActions as WebDriver key values (Enter is
U+E007, F5 U+E035), a shifted character with Shift held around it as a
keyboard would; they count as user activation, so the page's audio may
start.
"""

import base64
import json
import os
import socket
import subprocess
import tempfile
import time

import websocket

from devtools import SHIFT, BrowserError, Driver, char_key, read_png

FIREFOX = "/usr/bin/firefox-esr"

# WebDriver's key values for the keys devtools.NAMED_KEYS names.
KEY_VALUES = {
    "Enter": "\ue007", "Escape": "\ue00c", "Backspace": "\ue003", "Tab": "\ue004",
    "ArrowUp": "\ue013", "ArrowDown": "\ue015", "ArrowLeft": "\ue012", "ArrowRight": "\ue014",
    "Home": "\ue011", "End": "\ue010", "PageUp": "\ue00e", "PageDown": "\ue00f",
    "Insert": "\ue016", "Delete": "\ue017",
}
for _n in range(1, 13):
    KEY_VALUES["F%d" % _n] = chr(0xE030 + _n)
SHIFT_KEY = "\ue008"

# The profile's preferences: nothing may reach the network or ask anything
# of the user. (Firefox under remote control sets most of this itself.)
PREFERENCES = {
    "app.update.disabledForTesting": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    # No sound device, wherever this runs (as on a machine without one): an
    # audio context then never starts, which the page must take in its
    # stride.
    "media.cubeb.force_null_context": True,
}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def python_value(remote):
    """A BiDi RemoteValue as a Python value, as chromium's values by value
    give it: None for what JSON cannot hold (a function, a node)."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number" and isinstance(value, str):
        return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                "-Infinity": float("-inf")}[value]
    if kind in ("string", "number", "boolean"):
        return value
    if kind in ("array", "set"):
        return [python_value(item) for item in value]
    if kind in ("object", "map"):
        return {key if isinstance(key, str) else python_value(key): python_value(item)
                for key, item in value}
    return None


class Firefox(Driver):
    """One headless firefox-esr with one page of width x height CSS pixels."""

    def __init__(self, width=720, height=400):
        self.profile = tempfile.mkdtemp(prefix="globika-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        port = free_port()
        self.log = open(os.path.join(self.profile, "firefox.log"), "wb")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--remote-debugging-port=%d" % port,
             "--profile", self.profile, "--no-remote"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, start_new_session=True)
        self.console = []
        self._socket = None
        try:
            deadline = time.monotonic() + 60
            while self._socket is None:
                try:
                    self._socket = websocket.create_connection(
                        "ws://127.0.0.1:%d/session" % port, suppress_origin=True, timeout=5)
                except (OSError, websocket.WebSocketException):
                    if self.process.poll() is not None or time.monotonic() > deadline:
                        raise BrowserError("firefox did not open its BiDi port (see %s)"
                                           % self.log.name)
                    time.sleep(0.1)
            self.command("session.new", {"capabilities": {}})
            self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
            self.command("session.subscribe", {"events": ["log.entryAdded"]})
            self.set_size(width, height)
        except BaseException:
            self.close()
            raise

    # --- the protocol -----------------------------------------------------

    def _receive(self, deadline):
        """The next message, or None once the deadline has passed."""
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        self._socket.settimeout(left)
        try:
            message = json.loads(self._socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        except (OSError, websocket.WebSocketException) as error:
            raise BrowserError("firefox closed its BiDi socket: %s (see %s)"
                               % (error, self.log.name))
        if message.get("method") == "log.entryAdded":
            entry = message["params"]
            self.console.append("%s %s: %s" % (entry.get("type"), entry.get("level"),
                                               entry.get("text")))
        return message

    def _send(self, message):
        self._socket.send(json.dumps(message))

    @staticmethod
    def _failure(reply):
        if reply.get("type") != "error":
            return None
        return "%s: %s" % (reply.get("error"), reply.get("message"))

    def command(self, method, params=None, timeout=30):
        """Sends one command and returns its result."""
        return self._exchange({"method": method, "params": params or {}}, timeout)

    # --- the page -----------------------------------------------------------

    def set_size(self, width, height):
        self.command("browsingContext.setViewport",
                     {"context": self.context, "viewport": {"width": width, "height": height}})

    def open(self, url, timeout=30):
        """Loads url and waits for its load event."""
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"}, timeout)

    def js(self, expression, timeout=30):
        """The value of a JavaScript expression in the page, promises awaited."""
        result = self.command("script.evaluate",
                              {"expression": expression, "target": {"context": self.context},
                               "awaitPromise": True, "resultOwnership": "none"}, timeout)
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BrowserError("%s: %s" % (expression, details.get("text")))
        return python_value(result["result"])

    def press(self, name):
        """One key, by its name in devtools.NAMED_KEYS or as the character it
        types."""
        if name in KEY_VALUES:
            value, shifted = KEY_VALUES[name], False
        else:
            value, _, _, _, modifiers = char_key(name)
            shifted = modifiers == SHIFT
        keys = [value]
        if shifted:
            keys = [SHIFT_KEY] + keys
        actions = [{"type": "keyDown", "value": key} for key in keys]
        actions += [{"type": "keyUp", "value": key} for key in reversed(keys)]
        self.command("input.performActions",
                     {"context": self.context,
                      "actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def screenshot(self, clip=None):
        """The page as it is painted, or the part of it in clip ({x, y, width,
        height} in CSS pixels): (width, height, rows of (r, g, b))."""
        params = {"context": self.context, "origin": "viewport"}
        if clip:
            params["clip"] = dict(clip, type="box")
        data = self.command("browsingContext.captureScreenshot", params)["data"]
        return read_png(base64.b64decode(data))

    def content_processes(self):
        """The process ids of firefox's content processes (those that run
        pages)."""
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    session = int(f.read().rsplit(")", 1)[1].split()[3])
                # Forked from firefox's fork server, a process holds its
                # whole command line in its first argument.
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    words = f.read().replace(b"\0", b" ").split()
            except (OSError, IndexError, ValueError):
                continue
            if session == self.process.pid and b"-contentproc" in words and words[-1] == b"tab":
                pids.append(int(entry))
        return pids

    def close(self):
        if self._socket is not None:
            try:
                self.command("browser.close", {}, timeout=5)
            except (BrowserError, OSError, websocket.WebSocketException):
                pass
            self._socket.close()
            self._socket = None
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        # Its content processes too, which may outlive it for a moment.
        self._end()
