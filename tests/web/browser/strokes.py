"""How evenly the page draws the text screen's pixels, measured on the main
screen as the browser paints it.

The frame and the rules of the main screen are drawn with one-pixel
horizontal strokes: scan lines 6 and 8 of the double line in rows 1 and 25,
scan line 7 of the single rule in rows 9, 11 and 23. However the screen is
scaled, each stroke should carry the same ink: summed across the stroke
(white counting 1, the blue page 0), the device pixels of every stroke should
add up to the same height. A stroke's ink is summed over the device pixels
whose middles lie within half a text-screen pixel of it, which takes in
whatever a smooth scaling spreads to either side and nothing of the next
stroke.

The screenshot is taken in device pixels: strips one CSS pixel wide down the
middle of three cells, from the top of the page.
"""

import base64

from devtools import read_png

# Windows people have, as CSS width, height and device pixel ratio: a
# Chromebook, 1080p laptops at 125 % and a 1280x800 one at 150 %, 1080p and
# 1600x1200 desktops, a phone.
WINDOWS = [(1366, 655, 1), (1536, 730, 1.25), (1280, 689, 1.5), (1920, 937, 1),
           (1600, 1100, 1), (390, 844, 3)]
# How far the strokes' ink may range: the largest over the smallest.
MOST = 1.12

# (row, scan line) of every one-pixel stroke of the frame and the rules.
STROKES = [(1, 6), (1, 8), (9, 7), (11, 7), (23, 7), (25, 6), (25, 8)]
COLUMNS = (10, 40, 70)


def canvas_place(browser):
    """The canvas's place in CSS pixels [left, top, width, height], and the
    device pixel ratio."""
    return browser.js("(() => { const r = document.getElementById('screen')"
                      ".getBoundingClientRect(); return [[r.left, r.top, r.width, r.height],"
                      " devicePixelRatio]; })()")


def stroke_inks(browser):
    """The ink of every stroke at every column: [(row, scan line, column, ink
    in device pixels)]."""
    (left, top, width, height), ratio = canvas_place(browser)
    scale = height * ratio / 400  # device pixels per text-screen pixel, down
    inks = []
    for column in COLUMNS:
        x = int(left + (column - 0.5) * 9 * width / 720)
        clip = {"x": x, "y": 0, "width": 1, "height": int(top + height) + 1, "scale": 1}
        data = browser.command("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
        _, _, rows = read_png(base64.b64decode(data))
        reds = [row[0][0] for row in rows]
        for row, line in STROKES:
            y = (row - 1) * 16 + line
            low, high = top * ratio + (y - 0.5) * scale, top * ratio + (y + 1.5) * scale
            ink = sum(red for d, red in enumerate(reds) if low <= d + 0.5 < high) / 255
            inks.append((row, line, column, ink))
    return inks


def evenness(inks):
    """The largest ink over the smallest."""
    values = [ink for _, _, _, ink in inks]
    return max(values) / min(values)
