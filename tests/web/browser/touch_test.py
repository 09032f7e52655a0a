"""A whole game on a phone, played only with taps on the page's touch keys
and with text from a soft keyboard, in portrait (390x844) and in landscape
(844x390), at a device scale of 3 with touch emulated.

The touch keys show beside the screen (below it in portrait, at its side in
landscape), each at least 44 CSS px square, all in view and none over the
screen or the help line; so too once a soft keyboard has opened over the
lower part of the page. A key acts as the finger lands. The menu is worked
with the moving keys; a tap on
the screen focuses the text field, which takes the name (a slip taken back
with the Backspace key, a letter as an Android keyboard sends it: a key of
no name, then its text) and the answers: the first composed by an input
method, the word growing, losing a letter and committed, and typed once;
the second ended by a new line; the third wrong; the rest ended with the
Enter key. Then the rating, F5 back to the menu, ESC, which leaves no
cursor, and Enter, which starts the program again.

    touch_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from page import GamePage, check, expect_screen, page_url, read_golden, read_set, run

# The page's size, and its height while a soft keyboard covers the rest.
CASES = [("portrait", 390, 844, 500), ("landscape", 844, 390, 200)]
KEYS = {"ArrowUp", "ArrowDown", "Enter", "Escape", "F5", "Backspace", "Home", "End",
        "PageUp", "PageDown"}

# Taps on the menu and the row each leaves the highlight on: from Europa to
# Ameryka Polnocna (set 2).
MENU_TAPS = [("End", 20), ("PageUp", 14), ("PageDown", 20), ("Home", 14), ("ArrowUp", 20),
             ("ArrowDown", 14), ("ArrowDown", 15)]


def overlaps(a, b):
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def inside(box, width, height):
    return box[0] >= 0 and box[1] >= 0 and box[0] + box[2] <= width and box[1] + box[3] <= height


def check_layout(page, orientation, width, height):
    screen = page.rect("#screen")
    check(inside(screen, width, height), "%s at %dx%d: the screen %s is not all in view"
          % (orientation, width, height, screen))
    buttons = page.js("[...document.querySelectorAll('#keys button')].map(b => {"
                      " const r = b.getBoundingClientRect();"
                      " return [b.dataset.key, [r.left, r.top, r.width, r.height]]; })")
    shown = {key for key, _ in buttons}
    check(KEYS <= shown, "%s: no touch keys for %s" % (orientation, sorted(KEYS - shown)))
    help_box = page.rect("#help")
    check(inside(help_box, width, height) and not overlaps(help_box, screen),
          "%s: the help line %s is not in view beside the screen %s"
          % (orientation, help_box, screen))
    for key, box in buttons:
        what = "%s: the %s key at %s" % (orientation, key, box)
        check(box[2] >= 44 and box[3] >= 44, what + " is smaller than 44x44")
        check(inside(box, width, height), what + " is not all in view")
        check(not overlaps(box, screen), what + " covers the screen at %s" % (screen,))
        check(not overlaps(box, help_box), what + " covers the help line")
        if orientation == "portrait":
            check(box[1] >= screen[1] + screen[3], what + " is not below the screen")
        else:
            check(box[0] >= screen[0] + screen[2], what + " is not beside the screen")
    # The screen as large as the keys leave room for.
    if orientation == "portrait":
        check(screen[2] == width, "portrait: the screen is %g wide, not %d" % (screen[2], width))
    else:
        check(screen[3] == height, "landscape: the screen is %g high, not %d" % (screen[3], height))


def answer_field(page):
    return page.row(12, 40, 67).rstrip()


def compose_answer(page, right):
    """The answer as an input method composes it: the word grows, gets a
    wrong letter, loses it, grows to its end and is committed."""
    steps = [right[:2], right[:2] + "x", right[:2], right]
    shown = ""
    for text in steps:
        if len(text) > len(shown):
            keys = len(text) - len(shown)
        else:
            keys = len(shown) - len(text)
        page.until_waits(lambda: page.browser.compose(text), keys, "the composed " + repr(text))
        check(answer_field(page) == text, "the field shows %r while %r is composed"
              % (answer_field(page), text))
        shown = text
    page.browser.insert_text(right)  # the commit, which types nothing more


def play(page, print_set, orientation, width, keyboard_height):
    golden = read_golden()
    capitals = read_set(print_set, 2)
    # A key acts as the finger lands, not when it lifts.
    x, y, w, h = page.rect("#keys button[data-key=ArrowDown]")
    page.until_waits(lambda: page.browser.command("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": x + w / 2, "y": y + h / 2}]}),
        1, orientation + ": a finger on Down")
    page.browser.command("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    check(page.cursor() == [26, 15], orientation + ": Down moved the cursor to %s" % page.cursor())
    for key, row in MENU_TAPS:
        page.tap_key(key)
        check(page.cursor() == [26, row], "%s: after %s the cursor is at %s, not on row %d"
              % (orientation, key, page.cursor(), row))
    page.tap_key("Enter")
    check("Podaj swoje imie:" in page.row(11), orientation + ": no name dialog")

    page.tap_screen()
    check(page.js("document.activeElement.id") == "typing",
          orientation + ": a tap on the screen does not focus the text field")
    # The soft keyboard opens: what is left of the page shows the screen and
    # the keys, and the game is played so.
    page.browser.set_device(width, keyboard_height, 3, mobile=True, touch=True)
    page.js("new Promise(done => requestAnimationFrame(done))")
    check_layout(page, orientation, width, keyboard_height)
    page.insert("Olo")
    page.tap_key("Backspace")
    page.until_waits(lambda: page.browser.soft_key("a"), 1, "an Android keyboard's letter")
    page.tap_key("Enter")
    check("Ola" in page.row(2), orientation + ": the name is not Ola: %r" % page.row(2))

    rights = wrongs = 0
    for question in range(1, 24):
        what = "%s: question %d" % (orientation, question)
        country = page.row(12, 20, 39).rstrip()
        check(country in capitals, "%s: no capital for %r" % (what, country))
        right = capitals[country][0]
        if question == 1:
            compose_answer(page, right)
            page.tap_key("Enter")
        elif question == 2:
            page.insert(right + "\n")
        elif question == 3:
            page.insert("nie")
            page.tap_key("Enter")
        else:
            page.insert(right)
            page.tap_key("Enter")
        if question == 3:
            wrongs += 1
            check(page.row(25 - wrongs, 73, 78) == " Zle  ", what + ": no Zle mark")
        else:
            rights += 1
            check(page.row(25 - rights, 2, 7) == "Dobrze", what + ": no Dobrze mark for %r"
                  % right)
    check("Zdobylas punktow 22." in page.row(11), orientation + ": the rating reads %r"
          % page.row(11))

    page.tap_key("F5")
    expect_screen(page.screen(), golden, orientation + ": the main screen after F5",
                  fg_columns=79)
    x, y, w, h = page.rect("#keys button[data-key=Escape]")
    page.browser.tap(x + w / 2, y + h / 2)
    page.wait_until(page.ended, orientation + ": ESC to end the program")
    check(page.js("getComputedStyle(document.getElementById('cursor')).display") == "none",
          orientation + ": the cursor shows after ESC")
    page.tap_key("Enter")
    check(not page.ended(), orientation + ": Enter did not start the program again")
    expect_screen(page.screen(), golden, orientation + ": the main screen after Enter")


def test(page_path, site_folder, print_set):
    for orientation, width, height, keyboard_height in CASES:
        with GamePage(page_url(page_path), width, height) as page:
            page.browser.set_device(width, height, 3, mobile=True, touch=True)
            page.open()
            check(page.js("matchMedia('(pointer: coarse)').matches"),
                  orientation + ": touch emulation does not make the pointer coarse")
            check_layout(page, orientation, width, height)
            play(page, print_set, orientation, width, keyboard_height)


run(os.path.basename(__file__), test)
