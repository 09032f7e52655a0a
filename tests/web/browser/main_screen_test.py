"""The main screen in a real browser equals the golden main screen of the
headless tests, cell for cell, with the cursor after the highlighted entry:
from the single-file page opened as a file, and from the page's folder served
over HTTP as a static host would serve it.

    main_screen_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from page import GamePage, expect_screen, page_url, read_golden, run, serve


def test(page_path, site_folder, print_set):
    golden = read_golden()
    with GamePage(page_url(page_path)) as page:
        page.open()
        expect_screen(page.screen(), golden, "the main screen from " + page_path)

    server = serve(site_folder)
    try:
        url = "http://127.0.0.1:%d/?test" % server.server_address[1]
        with GamePage(url) as page:
            page.open()
            expect_screen(page.screen(), golden, "the main screen from " + url)
    finally:
        server.shutdown()
        server.server_close()


run(os.path.basename(__file__), test)
