/*
 * Loads expected screens from text files under the source directory and compares them with a
 * region of the screen, the characters and both colour maps each as one joined string. Faults in a
 * file are reported as test failures, and the caller still gets whatever was collected, even if
 * that is nothing.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace globika::tests {

std::string SourcePath(const std::string& path) {
    return std::string(GLOBIKA_SOURCE_DIR) + "/" + path;
}

GoldenScreen ReadGoldenScreen(const std::string& path) {
    GoldenScreen golden;
    std::ifstream in(SourcePath(path));
    if (!in) {
        ADD_FAILURE() << path << ": no such file";
        return golden;
    }
    std::vector<std::string>* section = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "text") {
            section = &golden.text;
        } else if (line == "foreground") {
            section = &golden.foreground;
        } else if (line == "background") {
            section = &golden.background;
        } else if (line.size() >= 2 && line.front() == '|' && line.back() == '|' && section) {
            // The bars keep blanks at a row's ends: "|ab |" gives "ab ". A row before the first
            // heading has no section and fails below as a stray line.
            section->push_back(line.substr(1, line.size() - 2));
        } else if (std::sscanf(line.c_str(), "cursor %d %d", &golden.cursorX, &golden.cursorY) !=
                   2) {
            ADD_FAILURE() << path << ": a line of no section: " << line;
        }
    }
    // Only the numbers of rows are compared here, not their widths.
    if (golden.text.empty() || golden.foreground.size() != golden.text.size() ||
        golden.background.size() != golden.text.size())
        ADD_FAILURE() << path << ": the text and the two colour maps need the same rows";
    return golden;
}

std::string JoinRows(const std::vector<std::string>& rows) {
    std::string joined;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Newlines go between rows only, so two rows give one newline.
        if (i > 0) joined += '\n';
        joined += rows[i];
    }
    return joined;
}

void ExpectScreenRegion(Region region, const GoldenScreen& golden) {
    const auto [x1, y1, x2, y2] = region;
    EXPECT_EQ(ScreenText(x1, y1, x2, y2), JoinRows(golden.text));
    EXPECT_EQ(ScreenForeground(x1, y1, x2, y2), JoinRows(golden.foreground));
    EXPECT_EQ(ScreenBackground(x1, y1, x2, y2), JoinRows(golden.background));
    // A column of 0 or less leaves the cursor unchecked.
    if (golden.cursorX > 0) {
        EXPECT_EQ(CursorPosition(), std::make_pair(golden.cursorX, golden.cursorY));
    }
}

}  // namespace globika::tests
