"""The page's manners towards the browser and the player: the keys the game
never uses (F11, F12, the zoom keys) are left to the browser, every key the
game uses is kept from it, in the menu and in the name dialog; the browser
asks before a reload only while a game is in progress, from the name dialog
until the rating; after ESC no cursor shows.

    manners_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os
import time

from page import GamePage, check, page_url, read_set, run
from devtools import CTRL, SHIFT

# Keys with their modifiers, which the browser acts on.
BROWSERS_KEYS = [("F11", 0), ("F12", 0), ("=", CTRL), ("+", CTRL | SHIFT), ("-", CTRL),
                 ("0", CTRL)]
# Keys the menu uses (each moves the highlight, or does nothing visible).
MENU_KEYS = ["ArrowDown", "ArrowUp", "End", "Home", "PageDown", "PageUp", "Backspace", "Tab"]
# Keys of the name dialog's line input, with Ctrl.
LINE_KEYS = ["s", "a", "d", "f"]


def reload_asks(page):
    """Reloads the page: True when the browser asked first (and was told to
    stay), False when the page simply loaded again."""
    page.browser.drop_events()
    page.browser.command("Page.reload")
    method, params = page.browser.wait_event_any(("Page.javascriptDialogOpening",
                                                  "Page.loadEventFired"))
    if method == "Page.loadEventFired":
        return False
    check(params["type"] == "beforeunload", "a %s dialog on reload" % params["type"])
    page.browser.command("Page.handleJavaScriptDialog", {"accept": False})
    return True


def check_keys(page):
    for name, modifiers in BROWSERS_KEYS:
        page.browser.press_with(name, modifiers)
        check(not page.last_key()["prevented"], "the page keeps %s (%d) from the browser"
              % (name, modifiers))
    for name in MENU_KEYS:
        page.key(name)
        check(page.last_key()["prevented"], "the page lets the browser act on " + name)
    page.key("F5")
    check(page.last_key()["prevented"], "the page lets the browser reload on F5")
    page.key("x")  # closes the about box
    page.key("Enter")
    check(page.last_key()["prevented"], "the page lets the browser act on Enter")
    page.type("Olaf")
    check("Olaf" in page.row(11), "letters typed do not reach the name dialog")
    for letter in LINE_KEYS:
        page.until_waits(lambda: page.browser.press_with(letter, CTRL), 1, "Ctrl+" + letter)
        check(page.last_key()["prevented"], "the page lets the browser act on Ctrl+" + letter)


def test(page_path, site_folder, print_set):
    capitals = read_set(print_set, 1)
    with GamePage(page_url(page_path)) as page:
        page.open()
        check_keys(page)

    with GamePage(page_url(page_path)) as page:
        page.open()
        page.key("ArrowDown")
        check(not page.js("globikaTest.guarded"), "the menu guards against leaving")
        check(not reload_asks(page), "a reload at the menu asks first")
        page.open()
        page.key("Enter")
        check(page.js("globikaTest.guarded"), "the name dialog does not guard against leaving")
        page.js("window.stayed = true")
        check(reload_asks(page), "a reload in the name dialog does not ask first")
        check(page.js("window.stayed") and "Podaj swoje imie:" in page.row(11),
              "the page did not stay in the name dialog")
        page.type("Ola")
        page.key("Enter")
        for question in range(23):
            check(page.js("globikaTest.guarded"), "question %d does not guard" % (question + 1))
            page.type(capitals[page.row(12, 20, 39).rstrip()][0])
            page.key("Enter")
        check("Ocena" in page.row(10), "no rating after 23 questions")
        check(not page.js("globikaTest.guarded"), "the rating guards against leaving")
        check(not reload_asks(page), "a reload at the rating asks first")

    with GamePage(page_url(page_path)) as page:
        page.open()
        page.key("Enter")
        page.browser.press("Escape")  # in the name dialog: erases the line
        page.key("Enter")
        check(page.js("globikaTest.guarded"), "the game does not guard against leaving")
        page.browser.press("Escape")  # in the answer field: ends the program
        page.wait_until(page.ended, "ESC to end the program")
        check(not page.js("globikaTest.guarded"), "the ended program guards against leaving")
        # The cursor stood on the cleared screen's first cell.
        left, top, width, height = page.rect("#screen")
        clip = {"x": left, "y": top, "width": width / 80, "height": height / 25}
        for _ in range(10):
            _, _, rows = page.browser.screenshot(clip)
            lit = {pixel for row in rows for pixel in row} - {(0, 0, 0)}
            check(not lit, "a cursor shows after ESC: %s" % sorted(lit))
            time.sleep(0.05)


run(os.path.basename(__file__), test)
