"""Even pixels on the windows people have: at each size and device pixel
ratio of the table (strokes.py), the canvas lies on whole device pixels and holds exactly
as many pixels as it covers (so the browser scales nothing again), the
screen is 4:3 and as large as the window allows beside the help line, and
every one-pixel stroke of the main screen's frame and rules carries the same
ink within 12 % (strokes.py); the largest over the smallest is printed.
Each size is measured on a page opened at it, and once more on a page that
changes to it from the size before (a window resized, or moved to another
screen, or zoomed), which has to lay the screen out afresh. (A change of the
device pixel ratio alone reaches the page through a resolution media query,
whose change DevTools' emulation does not signal.)

    pixels_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from page import GamePage, check, page_url, run
from strokes import MOST, WINDOWS, canvas_place, evenness, stroke_inks


def whole(value):
    return abs(value - round(value)) < 0.01


def check_even(page, width, height, ratio, how):
    size = "%dx%d @%g, %s" % (width, height, ratio, how)
    (left, top, shown_width, shown_height), got_ratio = canvas_place(page.browser)
    check(got_ratio == ratio, "%s: the page sees a device pixel ratio of %g" % (size, got_ratio))
    edges = [v * ratio for v in (left, top, shown_width, shown_height)]
    check(all(whole(v) for v in edges),
          "%s: the canvas lies at %s device pixels, not on whole ones" % (size, edges))
    bitmap = page.js("[document.getElementById('screen').width,"
                     " document.getElementById('screen').height]")
    check(bitmap == [round(edges[2]), round(edges[3])],
          "%s: the canvas holds %s pixels on %s device pixels" % (size, bitmap, edges[2:]))
    check(abs(shown_width / shown_height - 4 / 3) < 0.005,
          "%s: the screen is %gx%g, not 4:3" % (size, shown_width, shown_height))
    check(max(shown_width / width, shown_height / height) > 0.94,
          "%s: the screen is only %gx%g" % (size, shown_width, shown_height))
    inks = stroke_inks(page.browser)
    found = evenness(inks)
    print("%s: strokes %.3f (largest over smallest)" % (size, found))
    check(found <= MOST, "%s: the strokes' ink ranges %.3f times, beyond %g: %s"
          % (size, found, MOST, inks))


def test(page_path, site_folder, print_set):
    for width, height, ratio in WINDOWS:
        with GamePage(page_url(page_path), width, height) as page:
            page.browser.set_device(width, height, ratio)
            page.open()
            check_even(page, width, height, ratio, "opened")
    with GamePage(page_url(page_path)) as page:
        page.open()
        for width, height, ratio in WINDOWS:
            page.browser.set_device(width, height, ratio)
            # The page lays out before the next frame is drawn.
            page.js("new Promise(done => requestAnimationFrame(done))")
            check_even(page, width, height, ratio, "changed to")


run(os.path.basename(__file__), test)
