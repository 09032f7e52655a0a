"""The site's folder as a static host serves it, from a folder below the
host's root (gry/globika/), in headless chromium:

- installable: chromium reads its manifest without an error and finds
  nothing that keeps it from being installed; the icons are the sizes the
  manifest says;
- offline: once its service worker controls the page, the worker's cache
  holds every file of the site, and with the network off and the host gone
  a reload still shows the main screen;
- a new release (a file changed, the service worker stamped again as the
  build stamps it) replaces the old one once no page of the old one is
  open: the page comes from the new release, and its cache is the only one
  left.

    site_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os
import shutil
import subprocess
import tempfile

from devtools import read_png
from page import GamePage, SOURCE_DIR, check, expect_screen, read_golden, run, serve

SUB_PATH = "gry/globika/"
WORKER = "service-worker.js"
# Marks the new release's page.
RELEASE_MARK = '<meta name="globika-test-release" content="2">'


def expect_installable(page, folder):
    manifest = page.browser.command("Page.getAppManifest")
    check(manifest.get("url", "").endswith("/" + SUB_PATH + "globika.webmanifest"),
          "the page links no manifest of its folder: %s" % manifest.get("url"))
    check(not manifest["errors"], "the manifest has errors: %s" % manifest["errors"])
    errors = page.browser.command("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not errors, "chromium would not install the site: %s" % errors)
    icons = page.js("fetch('globika.webmanifest').then(r => r.json()).then(m => m.icons)")
    check(sorted(icon["sizes"] for icon in icons) == ["192x192", "512x512"],
          "the manifest's icons: %s" % icons)
    for icon in icons:
        with open(os.path.join(folder, icon["src"]), "rb") as png:
            width, height, _ = read_png(png.read())
        check("%dx%d" % (width, height) == icon["sizes"],
              "%s is %dx%d, not %s" % (icon["src"], width, height, icon["sizes"]))


def caches(page):
    """The page's origin's caches: {name: [the paths of what each holds]}."""
    return page.js("""(async () => {
        const all = {};
        for (const name of await caches.keys())
            all[name] = (await (await caches.open(name)).keys()).map(r => new URL(r.url).pathname);
        return all;
    })()""")


def wait_for_worker(page):
    """Waits until a service worker controls the page (it does from the
    second load on)."""
    page.js("navigator.serviceWorker.ready.then(() => true)")
    page.open()
    check(page.js("navigator.serviceWorker.controller !== null"),
          "no service worker controls the page on its second load")


def stamp_new_release(folder):
    """Changes the page and stamps the service worker again, as a build that
    changed the page would."""
    index = os.path.join(folder, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    with open(index, "w", encoding="utf-8") as f:
        f.write(html.replace("</title>", "</title>\n" + RELEASE_MARK, 1))
    files = sorted(name for name in os.listdir(folder) if name != WORKER)
    subprocess.run([shutil.which("cmake"),
                    "-DTEMPLATE=" + os.path.join(SOURCE_DIR, "web", "page", WORKER),
                    "-DSITE=" + folder, "-DFILES=" + ",".join(files),
                    "-P", os.path.join(SOURCE_DIR, "web", "page", "stamp.cmake")], check=True)


def test(page_path, site_folder, print_set):
    golden = read_golden()
    root = tempfile.mkdtemp(prefix="globika-site-")
    try:
        folder = os.path.join(root, SUB_PATH)
        shutil.copytree(site_folder, folder)
        # A page of the host outside the site, from which to watch the site's
        # service worker while no page of the site is open.
        with open(os.path.join(root, "outside.html"), "w") as f:
            f.write("<!DOCTYPE html><title>outside</title>\n")
        server = serve(root)
        port = server.server_address[1]
        host = "http://127.0.0.1:%d/" % port
        with GamePage(host + SUB_PATH + "?test") as page:
            page.open()
            expect_installable(page, folder)
            wait_for_worker(page)
            kept = caches(page)
            check(len(kept) == 1, "caches after the first visit: %s" % sorted(kept))
            (first_cache, kept_files), = kept.items()
            # (The page is kept as the folder.)
            site_files = sorted("/" + SUB_PATH + (name if name != "index.html" else "")
                                for name in os.listdir(folder) if name != WORKER)
            check(sorted(kept_files) == site_files,
                  "the cache holds %s, not the site's files %s" % (sorted(kept_files), site_files))

            server.shutdown()
            server.server_close()
            page.browser.command("Network.enable")
            page.browser.command("Network.emulateNetworkConditions",
                                 {"offline": True, "latency": 0, "downloadThroughput": -1,
                                  "uploadThroughput": -1})
            page.open()
            expect_screen(page.screen(), golden, "the main screen offline")
            page.browser.command("Network.emulateNetworkConditions",
                                 {"offline": False, "latency": 0, "downloadThroughput": -1,
                                  "uploadThroughput": -1})

            stamp_new_release(folder)
            server = serve(root, port)
            page.js("navigator.serviceWorker.getRegistration().then(r => r.update())"
                    ".then(() => true)")
            page.browser.wait_for("navigator.serviceWorker.getRegistration()"
                                  ".then(r => r.waiting !== null)", "the new release to install")
            check(RELEASE_MARK not in page.js("document.head.innerHTML"),
                  "the new release took over a page of the old one")
            page.browser.open(host + "outside.html")
            page.browser.wait_for(
                "navigator.serviceWorker.getRegistration('/%s').then(r => r.waiting === null"
                " && r.active.state === 'activated')" % SUB_PATH,
                "the new release to take over")
            page.open()
            check(RELEASE_MARK in page.js("document.head.innerHTML"),
                  "the page does not come from the new release")
            expect_screen(page.screen(), golden, "the main screen of the new release")
            kept = caches(page)
            check(len(kept) == 1 and first_cache not in kept,
                  "caches after the new release: %s (the old one: %s)"
                  % (sorted(kept), first_cache))
            check(not page.browser.console,
                  "the console shows:\n" + "\n".join(page.browser.console))
        server.shutdown()
        server.server_close()
    finally:
        shutil.rmtree(root, ignore_errors=True)


run(os.path.basename(__file__), test)
