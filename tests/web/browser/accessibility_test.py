"""What a screen reader and a first-time player find on the page.

The accessibility tree holds one application, named "GLOBIKA, gra", whose
element is in Polish, so that screen readers pass the keys through; the
focus is in a real text field inside it, which asks for no capitals,
corrections or spelling; on a touch screen the touch keys are buttons with
Polish names inside it too. The help line says that answers are typed in
lowercase, stands beside the screen, is read by the live region once, with
the first screen, and hides in full screen, where the screen takes its room.

    accessibility_test.py PAGE.html SITE_FOLDER PRINT_SET
"""

import os

from page import GamePage, check, page_url, run

FIELD_ATTRIBUTES = {"autocapitalize": "off", "autocomplete": "off", "autocorrect": "off",
                    "spellcheck": "false"}


def ax_tree(page):
    page.browser.command("Accessibility.enable")
    nodes = page.browser.command("Accessibility.getFullAXTree")["nodes"]
    return {node["nodeId"]: node for node in nodes if not node.get("ignored")}


def role(node):
    return node.get("role", {}).get("value")


def name(node):
    return node.get("name", {}).get("value")


def descendants(tree, node):
    found = []
    for child in node.get("childIds", []):
        if child in tree:
            found.append(tree[child])
            found += descendants(tree, tree[child])
    return found


def attributes(page, node):
    described = page.browser.command("DOM.describeNode",
                                     {"backendNodeId": node["backendDOMNodeId"]})["node"]
    flat = described.get("attributes", [])
    return dict(zip(flat[::2], flat[1::2]))


def overlaps(a, b):
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def check_tree(page, touch):
    tree = ax_tree(page)
    applications = [node for node in tree.values() if role(node) == "application"]
    check(len(applications) == 1, "%d applications in the accessibility tree" % len(applications))
    application = applications[0]
    check(name(application) == "GLOBIKA, gra", "the application is named %r" % name(application))
    check(attributes(page, application).get("lang") == "pl", "the application is not in Polish")
    inside = descendants(tree, application)
    focused = [node for node in inside if any(
        p["name"] == "focused" and p["value"].get("value") for p in node.get("properties", []))]
    check(len(focused) == 1 and role(focused[0]) == "textbox",
          "the focus is not on a text field inside the application: %s"
          % [(role(n), name(n)) for n in focused])
    field = attributes(page, focused[0])
    for attribute, value in FIELD_ATTRIBUTES.items():
        check(field.get(attribute) == value, "the text field's %s is %r, not %r"
              % (attribute, field.get(attribute), value))
    buttons = {name(node) for node in inside if role(node) == "button"}
    if touch:
        check({"Strzalka w gore", "Strzalka w dol", "Enter", "Escape", "F5",
               "Backspace"} <= buttons, "the touch keys are named %s" % sorted(buttons))
    else:
        check(not buttons, "touch keys show without a touch screen: %s" % sorted(buttons))


def test(page_path, site_folder, print_set):
    with GamePage(page_url(page_path), 390, 844) as page:
        page.browser.set_device(390, 844, 3, mobile=True, touch=True)
        page.open()
        check_tree(page, touch=True)

    with GamePage(page_url(page_path), 1366, 655) as page:
        page.open()
        check_tree(page, touch=False)

        help_text = page.js("document.getElementById('help').textContent")
        check("malymi literami" in help_text, "the help line does not say to type in lowercase: %r"
              % help_text)
        help_box, screen = page.rect("#help"), page.rect("#screen")
        check(help_box[2] > 0 and not overlaps(help_box, screen),
              "the help line %s is not beside the screen %s" % (help_box, screen))
        said = " ".join(help_text.split())
        check(page.js("liveLog[0]").startswith(said),
              "the live region does not begin with the help line: %r" % page.js("liveLog[0]"))
        page.key("ArrowDown")
        page.key("F5")
        check(not any(said in text for text in page.js("liveLog.slice(1)")),
              "the live region reads the help line again")

        page.browser.command("Runtime.evaluate", {
            "expression": "document.documentElement.requestFullscreen()",
            "userGesture": True, "awaitPromise": True})
        page.browser.wait_for("getComputedStyle(document.getElementById('help')).display"
                              " === 'none'", "the help line to hide in full screen")
        full = page.rect("#screen")
        check(full[3] >= screen[3], "the screen shrank in full screen: %s, was %s"
              % (full, screen))
        page.js("document.exitFullscreen()")
        page.browser.wait_for("getComputedStyle(document.getElementById('help')).display"
                              " !== 'none'", "the help line to come back after full screen")


run(os.path.basename(__file__), test)
