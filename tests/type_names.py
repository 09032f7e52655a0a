#!/usr/bin/env python3
"""Checks that no two of the project's types share a name, and that each
library's types lie in its own namespace.

Every struct, class, union, enum and type alias of the project's C++ files is
listed by its name, with the namespaces and classes it lies in. A name given
two different definitions is a fault wherever the two lie: a reader, a
debugger's type names and one program's anonymous namespaces would all meet
both. An alias written out alike in two files is one definition, whether or
not it qualifies the names in it: they are the project's, so each names one
type. The files of the tests' own programs (*_test.cpp, *_fuzz.cpp) keep their
helpers to themselves and are left out.

Usage: type_names.py SOURCE_DIR [--list]. Prints every fault (with --list,
every type first) and exits 1 on any.
"""
import re
import sys

from cpp_sources import read_sources


# The namespace of each library, by the start of its files' paths. Other files
# of tests/ (the test and fuzz programs, and headers that only they share)
# may keep their types anywhere.
NAMESPACES = {
    "console/": "globika::console",
    "screenkit/": "globika::screenkit",
    "questions/": "globika::questions",
    "game/": "globika::game",
    "headless/": "globika::headless",
    "terminal/": "globika::terminal",
    "web/": "globika::web",
    "tests/support/": "globika::tests",
    "bench/": "globika::bench",
}

# Comments and literals, which are blanked out before anything is read. A
# quote between digits is a digit separator (1'000), not a character.
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"'
                   r"|(?<![0-9A-Fa-f])'(?:\\.[^']*|[^'\\])'", re.S)
TYPE = re.compile(r"\b(struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)\s*(?::[^;{}()]*)?\{")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([^;]*);|\btypedef\s+([^;]*?)\s*\b(\w+)\s*;")
NAMESPACE = re.compile(r"\bnamespace\s*([\w:]*)\s*$")
QUALIFIER = re.compile(r"\b\w+::|::")


def blank(match):
    """The match as blanks, keeping its newlines so that lines still count."""
    return re.sub(r"[^\n]", " ", match.group(0))


def types_of(path, text):
    """[(name, scope, definition, place)] for every type the file defines; the
    scope is the enclosing namespaces and classes, joined by ::."""
    text = NOISE.sub(blank, text)
    found = []
    type_at = {}  # the position of a type's opening brace: its name
    for match in TYPE.finditer(text):
        opening = match.end() - 1
        depth, end = 0, opening
        for end in range(opening, len(text)):
            depth += {"{": 1, "}": -1}.get(text[end], 0)
            if depth == 0:
                break
        body = " ".join(QUALIFIER.sub("", text[opening:end + 1]).split())
        kind = " ".join(match.group(1).split())
        type_at[opening] = match.group(2)
        found.append((match.start(), match.group(2), f"{kind} {body}"))
    for match in ALIAS.finditer(text):
        name = match.group(1) or match.group(4)
        target = match.group(2) if match.group(1) else match.group(3)
        found.append((match.start(), name, "= " + " ".join(QUALIFIER.sub("", target).split())))

    # The scope at each definition: the namespaces and types whose braces
    # are open there (other braces, of functions and initialisers, are not
    # named).
    scopes, stack, at = [], [], 0
    for position, name, definition in sorted(found):
        for i in range(at, position):
            if text[i] == "{":
                opened = NAMESPACE.search(text[max(0, i - 100):i])
                if i in type_at:
                    stack.append(type_at[i])
                elif opened:
                    stack.append(opened.group(1) or "(anonymous)")
                else:
                    stack.append(None)
            elif text[i] == "}" and stack:
                stack.pop()
        at = position
        scope = "::".join(part for part in stack if part)
        place = f"{path}:{text.count(chr(10), 0, position) + 1}"
        scopes.append((name, scope, definition, place))
    return scopes


def read_tree(root):
    """{path from the root: text} for every C++ file of FOLDERS."""
    return read_sources(root)

def faults(files, listing=None):
    found = []
    by_name = {}
    for path, text in sorted(files.items()):
        if path.endswith(("_test.cpp", "_fuzz.cpp")):
            continue  # a test's own helpers
        for name, scope, definition, place in types_of(path, text):
            qualified = f"{scope}::{name}" if scope else name
            if listing is not None:
                listing.append(f"{qualified}  {place}")
            by_name.setdefault(name, []).append((definition, qualified, place))
            for start, namespace in NAMESPACES.items():
                if path.startswith(start) and not (scope + "::").startswith(namespace + "::"):
                    found.append(f"{place}: {qualified} lies outside {namespace}")
    for name, definitions in sorted(by_name.items()):
        if len({definition for definition, _, _ in definitions}) > 1:
            found.append(f"{name} has {len(definitions)} definitions: " +
                         ", ".join(f"{qualified} ({place})" for _, qualified, place in definitions))
    return found


def check_the_checker():
    """The checker finds the faults of a small made-up tree: one name for two
    types in two libraries, one of them file-local; a type outside its
    library's namespace. It leaves alone an alias written alike twice, the
    helpers of a test, and what comments and literals hold."""
    tree = {
        "console/a.h": "namespace globika::console {\n// struct Fake { int no; };\n"
                       "struct Key {\n    int code;\n};\nusing Cells = Key[2];\n}\n",
        "web/b.cpp": 'namespace globika::web {\nnamespace {\nconst char* s = "struct Fake {";\n'
                     "struct Key { bool down; };\n}  // namespace\n}\n",
        "tests/support/c.h": "namespace globika::tests {\nusing Cells = console::Key[2];\n}\n",
        "bench/d.cpp": "namespace {\nstruct Loose {};\n}\n",
        "tests/e_test.cpp": "struct Key {};\n",
    }
    found = faults(tree)
    expected = ["bench/d.cpp:2: (anonymous)::Loose lies outside globika::bench",
                "Key has 2 definitions: globika::console::Key (console/a.h:3), "
                "globika::web::(anonymous)::Key (web/b.cpp:4)"]
    if sorted(found) != sorted(expected):
        sys.exit("type_names.py: the check went wrong on its own example:\n" +
                 "\n".join(found))


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["--list"]):
        sys.exit("usage: type_names.py SOURCE_DIR [--list]")
    check_the_checker()
    files = read_tree(sys.argv[1])
    listing = []
    found = faults(files, listing)
    if sys.argv[2:]:
        print("\n".join(listing))
    for fault in found:
        print(fault)
    print(f"{len(listing)} types in {len(files)} files, {len(found)} faults")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
