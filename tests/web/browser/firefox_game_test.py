"""A whole game in headless firefox-esr, driven through WebDriver BiDi, on
the single-file page, as game_steps.py plays it. Firefox runs without a
sound device (bidi.py sees to it) and leaves an audio context suspended for
good: the page gives its audio up, so that after the game no audio node is
left connected.

    firefox_game_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from bidi import Firefox
from game_steps import expect_rest_after_game, play_whole_game
from page import GamePage, page_url, run


def test(page_path, site_folder, print_set):
    with GamePage(page_url(page_path), driver=Firefox) as page:
        play_whole_game(page, print_set)
        expect_rest_after_game(page, [])


run(os.path.basename(__file__), test)
