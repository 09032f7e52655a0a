"""The project's C++ sources as the source checks (include_graph.py,
type_names.py) read them: every .cpp and .h file of its folders."""
import os

FOLDERS = ["console", "screenkit", "questions", "game", "headless", "terminal", "web",
           "tests", "bench"]


def read_sources(root):
    """{path from the root: text} for every C++ file of FOLDERS."""
    files = {}
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as f:
                    files[os.path.relpath(path, root)] = f.read()
    return files
