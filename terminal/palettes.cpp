/*
 * Works out text legibility in steps: channel values become linear light, weighted into a
 * luminance, two luminances give a ratio, and a palette's bold rule picks which ratio counts.
 */
#include "terminal/palettes.h"

#include <algorithm>
#include <cmath>

namespace globika::terminal {

double Luminance(uint32_t rgb) {
    const auto linear = [](uint32_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
           0.0722 * linear(rgb & 0xFF);
}

double ContrastRatio(uint32_t rgbA, uint32_t rgbB) {
    const double a = Luminance(rgbA);
    const double b = Luminance(rgbB);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double LeastContrast(int fg, int bg, bool bold, const Palette& palette) {
    const uint32_t background = palette.rgb[bg & 15];
    if (!bold || fg >= 8) return ContrastRatio(palette.rgb[fg & 15], background);
    const double bright = ContrastRatio(palette.rgb[fg + 8], background);
    if (palette.bold == BoldColour::kBright) return bright;
    // The user's setting is unknown here, so the worse of the two looks counts.
    return std::min(bright, ContrastRatio(palette.rgb[fg], background));
}

}  // namespace globika::terminal
