"""A whole game in headless chromium on the single-file page, as
game_steps.py plays it. Chromium has an audio device of its own here, so
the page keeps its audio: after the game, the volume stays connected to a
suspended context, and no tone's oscillator is left.

    game_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from game_steps import expect_rest_after_game, play_whole_game
from page import GamePage, page_url, run


def test(page_path, site_folder, print_set):
    with GamePage(page_url(page_path)) as page:
        play_whole_game(page, print_set)
        expect_rest_after_game(page, ["GainNode"])


run(os.path.basename(__file__), test)
