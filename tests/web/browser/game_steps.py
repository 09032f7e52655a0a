"""The steps of a whole game in a real browser, played with real key events
on the single-file page, shared by the game tests of each browser: Tab and
F1, which the menu ignores and the page keeps from the browser; set 5 (Azja)
from the menu, a name typed with a slip taken back, then 23 questions, each
read off the screen and answered from the set's own rows. Questions 1, 2 and 12 are answered wrong (nothing, the capital in
capitals, the capital and a blank), the rest right.

Each answer is checked on the screen (the marks stacking in the side columns,
the correction on row 14 while the pause lasts), in the live region (the
question as it appears; after a wrong answer, the verdict and the
correction) and in the tone log: 600 Hz for 400 ms after a right answer,
100 Hz for 600 ms and 300 ms more of silence after a wrong one. Then the
rating box; F5 back to the main screen without reloading the page; the
about box; ESC, which ends the program and leaves the page saying so;
Enter, which starts it again.
"""

from page import check, expect_screen, read_golden, read_set, screen_differences

# How far a time in the page may stray from its figure: a pause or a tone may
# not end early (beyond the clock's coarseness), and may end late by what a
# busy machine's timers allow.
EARLY_MS = 2
LATE_MS = 100

# Rows 10-14 of the rating screen (columns 1-79) for Ola with 20 points.
RATING_ROWS = [
    "║Dobrze║           ╔═════════════════Ocena════════════════╗            ║      ║",
    "║Dobrze║           ║        Zdobylas punktow 20.          ║██          ║      ║",
    "║Dobrze║           ║            Wysmienicie !!!           ║██          ║      ║",
    "║Dobrze║           ╚══════════════════════════════════════╝██          ║      ║",
    "║Dobrze║             ████████████████████████████████████████          ║      ║",
]


def words(text):
    """The text as a screen reader reads it: runs of blanks count as one."""
    return " ".join(text.split())


def expect_between(value, low, high, what):
    check(low <= value <= high, "%s: %.1f ms, expected %.0f to %.0f" % (what, value, low, high))


def expect_tone(tones, hz, length, silence_after, enter_at, next_wait_at, what):
    """The tones logged for one answer: hz from shortly after Enter for
    length ms, then silence for silence_after ms more until the program
    waits for the next key."""
    check(len(tones) == 2 and tones[0]["hz"] == hz and tones[1]["hz"] == 0,
          "%s: tones %s, expected %d Hz then silence" % (what, tones, hz))
    start, stop = tones[0]["atMs"], tones[1]["atMs"]
    expect_between(start - enter_at, 0, LATE_MS, what + ": Enter to the tone")
    expect_between(stop - start, length - EARLY_MS, length + LATE_MS, what + ": the tone")
    expect_between(next_wait_at - stop, silence_after - EARLY_MS, silence_after + LATE_MS,
                   what + ": the silence after it")


def play_whole_game(page, print_set):
    """Plays the game described above on the page (a page.GamePage, not yet
    opened), in whichever browser drives it."""
    capitals = read_set(print_set, 5)
    golden = read_golden()
    page.open()
    expect_screen(page.screen(), golden, "the first screen")
    page.js("window.loadedOnce = 'yes'")

    # Keys the menu ignores leave it as it is, and the page keeps the
    # browser from acting on them: Tab would move the focus away, F1
    # open help.
    for name in ("Tab", "F1"):
        page.key(name)
        check(page.last_key()["prevented"], "the page lets the browser act on " + name)
    expect_screen(page.screen(), golden, "the first screen after Tab and F1")

    page.key("ArrowDown")
    check("Ameryka Polnocna" in page.live(),
          "the live region does not read the highlighted entry: %r" % page.live())
    for _ in range(3):
        page.key("ArrowDown")
    check(page.cursor() == [26, 18], "the highlight is not on Azja: cursor %s" % page.cursor())
    page.key("Enter")
    check("Podaj swoje imie:" in page.row(11), "no name dialog")
    page.type("Olo")
    page.key("Backspace")
    page.type("a")
    page.key("Enter")

    rights = wrongs = 0
    for question in range(1, 24):
        what = "question %d" % question
        check(page.cursor() == [40, 12], "%s: cursor at %s, not in the answer field"
              % (what, page.cursor()))
        line = page.row(12, 11, 68)
        check(line.startswith(" Stolica "), "%s: row 12 holds %r" % (what, line))
        check(not line[29:].strip(), "%s: the answer field is not empty: %r" % (what, line))
        check(not page.row(14, 11, 68).strip(), "%s: row 14 is not blank" % what)
        country = line[9:29].rstrip()
        check(country in capitals, "%s: no capital for %r in set 5" % (what, country))
        check(words("Stolica " + country) in words(page.live()),
              "%s: the live region does not read the question: %r" % (what, page.live()))
        right, stored = capitals[country]

        typed = {1: "", 2: right.upper(), 12: right + " "}.get(question, right)
        if question == 5:
            page.type(right + "x")
            page.key("Backspace")
        else:
            page.type(typed)

        tones_before = len(page.tones())
        live_before = page.js("liveLog.length")
        waits = page.key_waits()
        page.browser.press("Enter")
        # Until the next question: its time, and what row 14 showed.
        page.js("window.untilNext = null;"
                "untilWait(%d, 14, 11, 68).then(seen => untilNext = seen), 0" % waits)
        page.wait_until(lambda: page.js("untilNext") is not None, what + ": the next key")
        until_next = page.js("untilNext")
        enter_at = [k["atMs"] for k in page.js("keyLog") if k["key"] == "Enter"][-1]
        tones = page.tones()[tones_before:]
        shown_live = page.js("liveLog.slice(%d)" % live_before)
        if typed == right:
            rights += 1
            check(page.row(25 - rights, 2, 7) == "Dobrze",
                  "%s: no Dobrze on row %d" % (what, 25 - rights))
            check(page.screen()["bg"][24 - rights][1:7] == "222222",
                  "%s: the mark is not on green" % what)
            expect_tone(tones, 600, 400, 0, enter_at, until_next["atMs"], what)
        else:
            wrongs += 1
            check(page.row(25 - wrongs, 73, 78) == " Zle  ",
                  "%s: no Zle on row %d" % (what, 25 - wrongs))
            correction = " Stolica %s jest %s." % (stored, right)
            check(correction.ljust(58) in until_next["rows"],
                  "%s: row 14 showed %s, not the correction %r"
                  % (what, until_next["rows"], correction))
            check(any("Zle" in text for text in shown_live) and
                  any(words(correction) in words(text) for text in shown_live),
                  "%s: the live region read %s, not Zle and the correction %r"
                  % (what, shown_live, correction))
            expect_tone(tones, 100, 600, 300, enter_at, until_next["atMs"], what)
    check((rights, wrongs) == (20, 3), "%d right, %d wrong" % (rights, wrongs))

    shown = page.screen()
    for y, expected in enumerate(RATING_ROWS, 10):
        check(shown["text"][y - 1][:79] == expected,
              "the rating screen's row %d holds\n%s\nexpected\n%s"
              % (y, shown["text"][y - 1], expected))
    for y in range(5, 25):
        check(shown["text"][y - 1][1:7] == "Dobrze", "no Dobrze on row %d" % y)
    for y in range(22, 25):
        check(shown["text"][y - 1][72:78] == " Zle  ", "no Zle on row %d" % y)
    live = page.live()
    check("Zdobylas punktow 20." in live and "Wysmienicie !!!" in live,
          "the live region does not read the rating: %r" % live)

    # F5 goes back to the menu inside the page: a reload would lose the
    # marker set on the window. (The blanks of column 80 keep the text
    # colour of the game screen, which does not show.)
    page.key("F5")
    expect_screen(page.screen(), golden, "the main screen after F5", fg_columns=79)
    check(page.js("window.loadedOnce") == "yes", "F5 reloaded the page")
    check(page.last_key()["prevented"], "the page lets the browser reload on F5")

    page.key("F5")
    check("GLOBIKA - stolice panstw" in page.row(13, 37, 70), "no about box")
    check(all(page.screen()["bg"][y - 1][36:70] == "6" * 34 for y in range(12, 19)),
          "the about box is not brown on rows 12-18, columns 37-70")
    page.key("x")
    shown = page.screen()
    check(shown["text"][:23] == golden["text"][:23] and shown["bg"] == golden["bg"],
          "the about box did not give way to the main screen")

    page.browser.press("Escape")
    page.wait_until(page.ended, "the page to show that the program has ended")
    shown = page.screen()
    check(all(row == " " * 80 for row in shown["text"]) and
          all(row == "7" * 80 for row in shown["fg"]) and
          all(row == "0" * 80 for row in shown["bg"]),
          "ESC did not leave the screen cleared to light grey on black")
    check("Enter" in page.live(),
          "the live region does not say how to start again: %r" % page.live())

    page.browser.press("Enter")
    page.wait_until(lambda: not page.ended() and not screen_differences(page.screen(), golden),
                    "Enter to start the program again")
    check(page.js("window.loadedOnce") == "yes", "Enter reloaded the page")



def expect_rest_after_game(page, connected):
    """After the game: the audio context not running, just the audio nodes
    named (by kind) still connected, and not one message on the browser's
    console all along."""
    audio = page.js("globikaTest.audio()")
    check(audio["state"] != "running", "the audio context is left running")
    check(audio["connected"] == connected, "audio nodes left connected: %s, expected %s"
          % (audio["connected"], connected))
    check(not page.browser.console, "the console shows:\n" + "\n".join(page.browser.console))
