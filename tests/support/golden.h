// Golden screens kept in files beside the tests that use them. A file holds
// one region of the screen: the section "text" with its rows, then the
// sections "foreground" and "background" with one hex digit per cell (16
// colours fit one digit), each row between bars so that its blanks show, and
// perhaps a line "cursor X Y" (absolute, 1-based). Blank lines and lines
// starting with '#' are comments. tests/game/main_screen.txt is one; the
// browser tests read it too.
#pragma once

#include <string>
#include <vector>

#include "tests/support/screen.h"

namespace globika::tests {

struct GoldenScreen {
    std::vector<std::string> text, foreground, background;
    int cursorX = 0, cursorY = 0;  // 0 when the file gives no cursor
};

// The path of a file named from the top of the source tree.
std::string SourcePath(const std::string& path);

// Reads a golden file, named from the top of the source tree. A file that is
// missing, or whose three sections differ in their number of rows, fails the
// test that reads it.
GoldenScreen ReadGoldenScreen(const std::string& path);

// The rows joined one per line, as the screen readers of screen.h give them.
std::string JoinRows(const std::vector<std::string>& rows);

// Expects the screen to show `golden` in `region`: its text and both colour
// maps, and the cursor where the file gives one.
void ExpectScreenRegion(Region region, const GoldenScreen& golden);

}  // namespace globika::tests
