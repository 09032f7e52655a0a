#!/usr/bin/python3
"""The font converter takes each character only from a glyph that lists it
first, from the first font that has one, and fails on a code no font has."""

import gzip
import os
import subprocess
import sys
import tempfile
import unittest

CONVERTER = os.path.join(os.path.dirname(__file__), "..", "..", "web", "font", "psf_to_cp437.py")

# The codes that matter here show these characters; every other code shows a
# private-use character of its own, U+E000 + code.
SPECIAL = {201: 0x2554, 218: 0x250C, 16: 0x25BA, 0: 0x0020}


def code_point(code):
    return SPECIAL.get(code, 0xE000 + code)


def cp437_txt():
    """The table in the form of console/cp437.txt, comments and blank lines
    among the codes."""
    lines = ["# code page 437", ""]
    lines += ["0x%02X U+%04X  # %d" % (c, code_point(c), c) for c in range(256)]
    lines.insert(100, "   # a comment of its own, indented")
    return "\n".join(lines) + "\n"


def psf1(glyph_lists):
    """A 512-glyph PSF1 font with a Unicode table; glyph i has rows i % 256
    and i // 256, then blanks, and glyph_lists[i] lists the characters it
    serves (sequences as tuples)."""
    data = bytearray(b"\x36\x04\x03\x10")
    for i in range(512):
        data += bytes([i % 256, i // 256]) + bytes(14)
    for i in range(512):
        for entry in glyph_lists.get(i, []):
            if isinstance(entry, tuple):
                data += (0xFFFE).to_bytes(2, "little")
                for point in entry:
                    data += point.to_bytes(2, "little")
            else:
                data += entry.to_bytes(2, "little")
        data += (0xFFFF).to_bytes(2, "little")
    return gzip.compress(bytes(data))


class Converter(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data.encode() if isinstance(data, str) else data)
        return path

    def convert(self, charset, *fonts):
        out = os.path.join(self.dir.name, "font.cpp")
        run = subprocess.run([sys.executable, CONVERTER, charset, out, *fonts],
                             capture_output=True, text=True)
        glyphs = {}
        if run.returncode == 0:
            with open(out) as f:
                for line in f:
                    if line.startswith("    {"):
                        code = int(line.split("//")[1].split()[0])
                        rows = line.split("}")[0].strip(" {").split(",")
                        glyphs[code] = int(rows[0], 16) + 256 * int(rows[1], 16)
        return run, glyphs

    def test_a_character_comes_only_from_a_glyph_that_lists_it_first(self):
        # The first font draws the private-use codes with glyphs 256 on, and
        # serves the double corner with its single corner (glyph 1) and in a
        # sequence (glyph 2); only the second font has the double corner's own
        # glyph (5). The pointer comes from the triangle's glyph (3).
        first = {1: [0x250C, 0x2554], 2: [(0x2554, 0x0301)], 3: [0x25B6], 4: [0x0020]}
        for code in range(256):
            if code not in SPECIAL:
                first[256 + code] = [code_point(code)]
        second = {5: [0x2554], 6: [0x250C], 7: [0xE000 + 65]}
        run, glyphs = self.convert(self.write("cp437.txt", cp437_txt()),
                                   self.write("first.psf.gz", psf1(first)),
                                   self.write("second.psf.gz", psf1(second)))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(len(glyphs), 256)
        self.assertEqual(glyphs[218], 1)  # the single corner, from the first font
        self.assertEqual(glyphs[201], 5)  # the double corner's own glyph
        self.assertEqual(glyphs[16], 3)
        self.assertEqual(glyphs[0], 4)
        self.assertEqual(glyphs[65], 256 + 65)  # the first font that has it

    def test_a_code_that_no_font_has_fails(self):
        fonts = {1: [0x250C], 2: [0x2554], 3: [0x25B6], 4: [0x0020]}
        for code in range(256):
            if code not in SPECIAL and code != 200:
                fonts[256 + code] = [code_point(code)]
        fonts[9] = [0x0041, code_point(200)]  # only as a stand-in
        run, _ = self.convert(self.write("cp437.txt", cp437_txt()),
                              self.write("font.psf.gz", psf1(fonts)))
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("U+E0C8 (code 200)", run.stderr)

    def test_a_table_that_would_shift_a_code_fails(self):
        table = cp437_txt()
        cases = [
            (table.replace("0x41 U+E041", "", 1), "0x42 U+E042 comes where code 0x41 should"),
            (table.replace("0x42 U+E042", "0x41 U+E042", 1), "0x41 U+E042 comes where code 0x42"),
            (table[: table.index("0xFF ")], "255 codes, not 256"),
            (table.replace("0x41 U+E041", "0x41 U+E041 0x42", 1), "not a code and its character"),
            (table.replace("0x41 U+E041", "0x41 E041", 1), "not a code and its character"),
        ]
        for broken, message in cases:
            with self.subTest(message):
                run, _ = self.convert(self.write("cp437.txt", broken),
                                      self.write("font.psf.gz", psf1({})))
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(message, run.stderr)


if __name__ == "__main__":
    unittest.main()
