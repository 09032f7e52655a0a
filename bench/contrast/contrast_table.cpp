// Prints, for every colour pair the game shows (gathered by playing every
// screen headless) at 8 and at 16 colours, the contrast it has on each common
// terminal palette: drawn in its basic colours (before) and as the terminal
// backend draws it (after), the least over the ways the terminal may show
// bold, beside what the PC showed and what the pair needs. A ratio below the
// need is marked with "!". Figures only: nothing here passes or fails.
#include <algorithm>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "terminal/maps.h"
#include "terminal/palettes.h"
#include "tests/support/tour.h"

namespace globika::bench {

using namespace globika::terminal;

namespace {

const char* const kPcNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

const char* const kTerminalNames[16] = {
    "black",        "red",           "green",       "yellow",         "blue",
    "magenta",      "cyan",          "white",       "bright black",   "bright red",
    "bright green", "bright yellow", "bright blue", "bright magenta", "bright cyan",
    "bright white",
};

std::string Drawn(const Ink& ink) {
    return std::string(ink.bold ? "bold " : "") + kTerminalNames[ink.fg] + " on " +
           kTerminalNames[ink.bg];
}

std::string Ratio(double ratio, double needed) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f%s", ratio, ratio < needed ? "!" : "");
    return text;
}

}  // namespace

}  // namespace globika::bench

int main() {
    using namespace globika::bench;
    using namespace globika::tests;
    const std::vector<ShownPair> pairs = PairsOfEveryScreen();
    std::printf("| colours | text on background (where) | PC | needs | drawn before / after |");
    for (const Palette& palette : kTerminalPalettes)
        std::printf(" %s |", palette.name);
    std::printf("\n|---|---|---|---|---|");
    for (std::size_t i = 0; i < std::size(kTerminalPalettes); ++i)
        std::printf("---|");
    std::printf("\n");

    double worstBefore = 99, worstAfter = 99;
    std::string worstBeforeWhat, worstAfterWhat;
    for (const ColourDepth depth : {ColourDepth::k8, ColourDepth::k16}) {
        const char* depthName = depth == ColourDepth::k8 ? "8" : "16";
        for (const ShownPair& pair : pairs) {
            const Ink before = BasicInkOf(pair.fg, pair.bg, depth);
            const Ink after = InkOf(pair.fg, pair.bg, depth);
            const double needed = NeededContrast(pair.fg, pair.bg);
            const double pc =
                ContrastRatio(kVgaPalette.rgb[BasicInkOf(pair.fg, 0, ColourDepth::k16).fg],
                              kVgaPalette.rgb[BasicInkOf(0, pair.bg, ColourDepth::k16).bg]);
            std::printf("| %s | %s on %s (%s) | %.2f | %.2f | %s / %s |", depthName,
                        kPcNames[pair.fg], kPcNames[pair.bg], pair.where, pc, needed,
                        Drawn(before).c_str(), Drawn(after).c_str());
            for (const Palette& palette : kTerminalPalettes) {
                const double was = LeastContrast(before.fg, before.bg, before.bold, palette);
                const double is = LeastContrast(after.fg, after.bg, after.bold, palette);
                std::printf(" %s / %s |", Ratio(was, needed).c_str(), Ratio(is, needed).c_str());
                const std::string what = std::string(depthName) + " colours, " + kPcNames[pair.fg] +
                                         " on " + kPcNames[pair.bg] + ", " + palette.name;
                if (was / needed < worstBefore) {
                    worstBefore = was / needed;
                    worstBeforeWhat = what;
                }
                if (is / needed < worstAfter) {
                    worstAfter = is / needed;
                    worstAfterWhat = what;
                }
            }
            std::printf("\n");
        }
    }
    std::printf("\nLeast share of the needed contrast: before %.2f (%s), after %.2f (%s).\n",
                worstBefore, worstBeforeWhat.c_str(), worstAfter, worstAfterWhat.c_str());
    return 0;
}
