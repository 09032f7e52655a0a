"""What a screen reader hears and reads back through a whole game on the
single-file page, played with real key events.

The live region reads each highlighted entry with its place in the menu and,
for an entry with a mark, the note that the mark refers to; the about box,
and the entry again once it closes; the name dialog, each question, the
verdicts with the correction, the rating with the keys that act on it. The
text field, which the screen reader reads back and echoes, holds at every
key wait what the game's field shows on the screen: the name while it is
asked, the answer while a question waits, nothing elsewhere, whatever keys
the game refused or took for something else, and once an input method's
word is committed.

    screen_reader_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from page import GamePage, check, page_url, read_set, run

MENU = "WYBIERZ KONTYNENT\nEuropa, 1 z 7\nESC - Wyjdz F5 - o programie"
FIRST_NOTE = "^ - w ta opcje wchodza wszystkie panstwa Ameryki Polnocnej i Ameryki Srodkowej."
SECOND_NOTE = ("^^ - w ta opcje wchodza panstwa powstale wyniku rozpadu Zwiazku"
               " Socjalistycznych Republik Radzieckich.")
ABOUT = ("GLOBIKA - stolice panstw\nGra edukacyjna z geografii\nSiedem zestawow, 23 pytania\n"
         "Milej zabawy i nauki!\nNacisnij jakis klawisz...")
HINTS = "ESC - Wyjdz F5 - o programie"
LEGEND = "ESC - Wyjdz F5 - Od nowa"

# Keys on the menu, and what the live region then holds.
MENU_STEPS = [
    ("ArrowDown", "Ameryka Polnocna, 2 z 7"),
    ("ArrowDown", "Ameryka Poludniowa^, 3 z 7\n" + FIRST_NOTE),
    ("End", "Zwiazek Radziecki^^, 7 z 7\n" + SECOND_NOTE),
    ("F5", ABOUT),
    ("x", "Zwiazek Radziecki^^, 7 z 7\n" + SECOND_NOTE + "\n" + HINTS),
    ("Home", "Europa, 1 z 7"),
    ("Enter", "Europa.\nImie\nPodaj swoje imie:\nWpisz swoje imie?"),
]

# Keys in the name dialog, and the name the field then holds: F5 and
# the arrows are no keys of the name's, ESC takes back the whole line.
NAME_STEPS = [("O", "O"), ("l", "Ol"), ("o", "Olo"), ("Backspace", "Ol"), ("F5", "Ol"),
              ("ArrowUp", "Ol"), ("Escape", ""), ("O", "O"), ("l", "Ol"), ("a", "Ola")]


def field_value(page):
    return page.js("document.getElementById('typing').value")


def shown_field(page):
    """The game's field as the screen shows it: the cells from the name's
    or the answer's first column up to the cursor; None elsewhere."""
    shown = page.screen()
    x, y = shown["cursor"]
    row = shown["text"][y - 1]
    if y == 11 and 35 <= x <= 58:
        return row[34:x - 1]
    if y == 12 and 40 <= x <= 68 and row[11:19] == "Stolica ":
        return row[39:x - 1]
    return None


def expect_field(page, expected, what):
    value, shown = field_value(page), shown_field(page)
    check(value == expected, "%s: the text field holds %r, not %r" % (what, value, expected))
    check(value == (shown or ""), "%s: the text field holds %r, the screen's field %r"
          % (what, value, shown))


def expect_live(page, expected, what):
    live = page.live()
    check(live == expected, "%s: the live region reads\n%s\nnot\n%s" % (what, live, expected))


def live_since(page, count):
    return page.js("liveLog.slice(%d)" % count)


def test(page_path, site_folder, print_set):
    capitals = read_set(print_set, 1)
    with GamePage(page_url(page_path)) as page:
        page.open()
        check(page.js("liveLog[0]").endswith("\n" + MENU),
              "the first screen reads %r" % page.js("liveLog[0]"))
        expect_field(page, "", "the menu")
        page.key("q")  # a letter the menu ignores
        expect_field(page, "", "the menu after a letter")
        for key, heard in MENU_STEPS:
            page.key(key)
            expect_live(page, heard, "after " + key)
            expect_field(page, "", "after " + key)

        for key, name in NAME_STEPS:
            page.key(key)
            expect_field(page, name, "the name after " + key)
        page.key("Enter")

        for question in range(1, 24):
            what = "question %d" % question
            country = page.row(12, 20, 39).rstrip()
            check(country in capitals, "%s: no capital for %r" % (what, country))
            right, stored = capitals[country]
            asked = "Stolica " + " ".join(country.split())
            expect_live(page, "Imie i nazwisko zawodnika: Ola\nGra\n%s\n%s" % (asked, LEGEND)
                        if question == 1 else asked, what)
            expect_field(page, "", what)
            typed = "zle" if question == 1 else right
            start = 0
            if question == 2:
                # An input method's word with a letter that no answer holds:
                # the text field keeps the word until it is committed, then
                # takes the game's field.
                page.until_waits(lambda: page.browser.compose(right[:2]), 2, "a composed word")
                page.until_waits(lambda: page.browser.compose(right[:2] + "é"), 1, "é composed")
                page.browser.insert_text(right[:2] + "é")
                page.wait_until(lambda: field_value(page) == right[:2],
                                what + ": the committed word to give way to the game's field")
                expect_field(page, right[:2], what + " after the committed word")
                start = 2
            for n in range(start, len(typed)):
                page.key(typed[n])
                expect_field(page, typed[:n + 1], "%s after %r" % (what, typed[n]))
            page.key("!")  # no answer's character either
            expect_field(page, typed, what + " after '!'")
            before = page.js("liveLog.length")
            page.key("Enter", timeout=10)
            heard = live_since(page, before)
            if question == 1:
                correction = "Zle\nStolica %s jest %s." % (" ".join(stored.split()), right)
                check(correction in heard, "%s: the live region read %s, not %r"
                      % (what, heard, correction))
            else:
                check("Dobrze" in heard, "%s: the live region read %s" % (what, heard))

        expect_live(page, "Ocena\nZdobylas punktow 22.\nNiezle !!!\n" + LEGEND, "the rating")
        expect_field(page, "", "the rating")
        page.key("F5")
        expect_live(page, MENU, "the menu after the rating")
        expect_field(page, "", "the menu after the rating")


run(os.path.basename(__file__), test)
