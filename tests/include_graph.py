#!/usr/bin/env python3
"""Checks the project's own #include graph: no cycle between its modules, each
folder including only the folders below it, and each platform's headers only
in the backend that is built on that platform.

A module is a header with its source file (game/quiz.h and game/quiz.cpp), so
that two sources that include each other's headers count as a cycle. Data
flows one way, game -> screenkit -> console -> backend: the game's library
(console, screenkit, questions, game) never reaches up, the question bank knows
nothing of the screen, and a backend knows the console and, as a front end,
only the game's entry point and its layout. The tests and the benchmarks may
include anything of the project.

Usage: include_graph.py SOURCE_DIR. Prints every fault and exits 1 on any.
"""
import os
import re
import sys

from cpp_sources import FOLDERS, read_sources


# What the files of each folder may include: folders (ending in "/") or files.
ALLOWED = {
    "console": ["console/"],
    "screenkit": ["screenkit/", "console/"],
    "questions": ["questions/", "console/bounded_text.h"],
    "game": ["game/", "screenkit/", "console/", "questions/"],
    "headless": ["headless/", "console/"],
    "terminal": ["terminal/", "console/", "game/program.h"],
    "web": ["web/", "console/", "game/program.h", "game/layout.h"],
    "tests": [folder + "/" for folder in FOLDERS],
    "bench": [folder + "/" for folder in FOLDERS],
}

# Platform headers (the start of the name in <>) and where they may appear.
PLATFORM = [
    (("curses.h", "ncurses", "term.h"),
     ["terminal/", "tests/terminal/", "tests/support/encoder_check."]),
    (("alsa/",), ["terminal/"]),
    (("emscripten",), ["web/"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_tree(root):
    """{path from the root: [(kind, name)]} for every C++ file of FOLDERS."""
    return {path: INCLUDE.findall(text) for path, text in read_sources(root).items()}

def module(path):
    return os.path.splitext(path)[0]


def tangles(edges):
    """The groups of modules that reach each other through includes (the
    strongly connected components of more than one module), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in edges.get(node, ()):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return sorted(groups)


def faults(files):
    found = []
    edges = {}
    for path, includes in sorted(files.items()):
        folder = path.split("/")[0]
        for kind, name in includes:
            if kind == "<":
                for prefixes, places in PLATFORM:
                    if name.startswith(prefixes) and not path.startswith(tuple(places)):
                        found.append(f"{path}: includes <{name}>, which belongs to "
                                     f"{' or '.join(places)}")
                continue
            if name not in files:
                continue  # generated, or of another library
            if not name.startswith(tuple(ALLOWED[folder])):
                found.append(f"{path}: includes {name}, which {folder}/ may not")
            if module(name) != module(path):
                edges.setdefault(module(path), set()).add(module(name))
    for group in tangles(edges):
        found.append("modules that include each other: " + ", ".join(group))
    return found


def check_the_checker():
    """The checker finds the faults of a small made-up tree: two sources that
    include each other's headers, a layer reaching up, a platform header
    outside its backend."""
    tree = {
        "game/a.h": [], "game/a.cpp": [('"', "game/a.h"), ('"', "game/b.h")],
        "game/b.h": [], "game/b.cpp": [('"', "game/b.h"), ('"', "game/a.h")],
        "console/c.cpp": [('"', "game/a.h")],
        "screenkit/d.cpp": [("<", "curses.h")],
    }
    found = faults(tree)
    expected = ["console/c.cpp: includes game/a.h",
                "screenkit/d.cpp: includes <curses.h>",
                "modules that include each other: game/a, game/b"]
    for fault in expected:
        if not any(line.startswith(fault) for line in found):
            sys.exit(f"include_graph.py: the check missed its own example: {fault}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: include_graph.py SOURCE_DIR")
    check_the_checker()
    files = read_tree(sys.argv[1])
    found = faults(files)
    for fault in found:
        print(fault)
    print(f"{len(files)} files, {len(found)} faults")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
