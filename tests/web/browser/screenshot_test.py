"""The main screen as the browser paints it, read back from a screenshot:
the VGA palette's colours at known cells (the yellow banner, the blue page,
the white frame, the cyan highlight bar), 9-pixel cells whose ninth column
repeats the eighth for the line-drawing codes 192-223 so that lines join,
and stays background for every other code; the cursor blinking as an
underline in its cell; black around the screen.

The cells are found through the canvas's place on the page, and each is
read pixel by pixel from the middle of where the page paints that pixel.

    screenshot_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os
import time

from page import GamePage, check, page_url, read_golden, run

VGA = {
    "black": (0x00, 0x00, 0x00), "blue": (0x00, 0x00, 0xAA), "cyan": (0x00, 0xAA, 0xAA),
    "light grey": (0xAA, 0xAA, 0xAA), "yellow": (0xFF, 0xFF, 0x55),
    "white": (0xFF, 0xFF, 0xFF),
}
NAMES = {rgb: name for name, rgb in VGA.items()}

# Pages on which the 4:3 screen is 1440 pixels wide, so that each pixel of
# the text screen is two page pixels wide and 2.7 high, and the middle of
# each shows its own colour unblended: one with room for the help line below
# the screen, and a wider one, with black at both sides.
SIZES = [(1440, 1120), (1760, 1080)]


def colour_name(rgb):
    return NAMES.get(tuple(rgb), "rgb(%d,%d,%d)" % tuple(rgb))


class Shot:
    """A screenshot of the page, or of the page's pixels under a box of the
    text screen (its corner pixels), read in the text screen's own pixels.
    rect is the canvas's place on the page, when known."""

    def __init__(self, page, rect=None, corners=None):
        self.rect = rect or Shot.canvas_rect(page)
        self.origin = (0, 0)
        clip = None
        if corners:
            (x1, y1), (x2, y2) = self.place(*corners[0]), self.place(*corners[1])
            self.origin = (int(x1), int(y1))
            clip = {"x": int(x1), "y": int(y1), "width": int(x2) + 1 - int(x1),
                    "height": int(y2) + 1 - int(y1)}
        self.width, self.height, self.rows = page.browser.screenshot(clip)

    @staticmethod
    def canvas_rect(page):
        """The canvas's place on the page: [left, top, width, height]."""
        return page.js("(() => { const r = document.querySelector('canvas')"
                       ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")

    def place(self, x, y):
        """Where the middle of pixel (x, y) of the 720x400 text screen is
        painted on the page."""
        left, top, width, height = self.rect
        return left + (x + 0.5) * width / 720, top + (y + 0.5) * height / 400

    def pixel(self, x, y):
        """The colour of pixel (x, y) of the text screen."""
        px, py = self.place(x, y)
        return self.rows[int(py) - self.origin[1]][int(px) - self.origin[0]]

    def cell(self, column, row):
        """The 9x16 pixels of a cell (1-based), as rows of colours."""
        return [[self.pixel((column - 1) * 9 + dx, (row - 1) * 16 + dy) for dx in range(9)]
                for dy in range(16)]


def colours(cell):
    return {colour_name(rgb) for line in cell for rgb in line}


def expect_colours(shot, column, row, expected, what):
    shown = colours(shot.cell(column, row))
    check(shown == set(expected), "%s at column %d, row %d shows %s, expected %s"
          % (what, column, row, sorted(shown), sorted(expected)))


def expect_blinking_cursor(page, rect, column, row):
    """The cursor blinks at (column, row) as an underline on scan lines 13
    and 14 of the cell, in the cell's text colour (white there): the cell is
    read again and again until it has shown both with and without it."""
    corners = [((column - 1) * 9, (row - 1) * 16), (column * 9 - 1, row * 16 - 1)]
    blue = ["blue"] * 9
    lit = [["white"] * 9 if line in (13, 14) else blue for line in range(16)]
    unlit = [blue] * 16
    seen = []
    for _ in range(60):
        cell = [[colour_name(rgb) for rgb in line]
                for line in Shot(page, rect, corners).cell(column, row)]
        check(cell in (lit, unlit), "the cursor's cell at column %d, row %d shows %s"
              % (column, row, cell))
        if cell not in seen:
            seen.append(cell)
        if len(seen) == 2:
            return
        time.sleep(0.05)
    check(False, "the cursor at column %d, row %d does not blink: only %s seen"
          % (column, row, "the underline" if seen == [lit] else "the blank cell"))


def test(page_path, site_folder, print_set):
    golden = read_golden()
    for width, height in SIZES:
        with GamePage(page_url(page_path), width, height) as page:
            page.open()
            rect = Shot.canvas_rect(page)
            # The cursor first: it blinks for some seconds after the screen
            # changes, and then stays lit.
            expect_blinking_cursor(page, rect, *golden["cursor"])
            shot = Shot(page, rect)
            left, top, shown_width, shown_height = shot.rect
            size = "%dx%d" % (width, height)
            check(abs(shown_width - 1440) < 0.01 and abs(shown_width / shown_height - 4 / 3) < 0.01,
                  "%s: the screen is shown %gx%g, not 1440 wide at 4:3"
                  % (size, shown_width, shown_height))

            # The banner: a lit cell of the G, yellow on blue; the page blue;
            # the frame white on blue; the highlight bar cyan under Europa.
            expect_colours(shot, 19, 2, ["yellow", "blue"], size + ": the banner")
            expect_colours(shot, 40, 20, ["blue"], size + ": a blank cell")
            expect_colours(shot, 1, 1, ["white", "blue"], size + ": the frame's corner")
            expect_colours(shot, 10, 14, ["white", "cyan"], size + ": Europa on the bar")

            # Column 9 of every cell: the eighth again for codes 192-223 (the
            # frame's top row, the rules), background for the rest (the
            # frame's sides, letters).
            # (The cursor's cell is left to the check below.)
            for row in range(1, 26):
                for column in range(1, 81):
                    if [column, row] == golden["cursor"]:
                        continue
                    ch = golden["text"][row - 1][column - 1]
                    code = ch.encode("cp437")[0]
                    cell = shot.cell(column, row)
                    ninth = [line[8] for line in cell]
                    background = VGA["blue"] if golden["bg"][row - 1][column - 1] == "1" else (
                        VGA["cyan"])
                    if 192 <= code <= 223:
                        expected = [line[7] for line in cell]
                    else:
                        expected = [background] * 16
                    check(ninth == expected,
                          "%s: column 9 of %r at column %d, row %d shows %s, expected %s"
                          % (size, ch, column, row, [colour_name(c) for c in ninth],
                             [colour_name(c) for c in expected]))

            # A line drawn across cells joins: the frame's top row is white
            # without a gap from its second cell to its last.
            line_rows = [dy for dy in range(16) if shot.cell(2, 1)[dy][0] == VGA["white"]]
            check(line_rows, size + ": the frame's top row draws no line")
            for dy in line_rows:
                gaps = [x for x in range(9, 78 * 9) if shot.pixel(x, dy) != VGA["white"]]
                check(not gaps, "%s: the frame's top line breaks at pixels %s of row %d"
                      % (size, gaps[:8], dy))

            if shown_width < width:
                check(colour_name(shot.rows[height // 2][0]) == "black" and
                      colour_name(shot.rows[height // 2][width - 1]) == "black",
                      size + ": no black beside the screen")


run(os.path.basename(__file__), test)
