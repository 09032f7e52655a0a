#include "web/progress.h"

#include <string_view>

#include "game/layout.h"

namespace globika::web {

namespace {

// Whether row y (1-based) holds `text` from column x on.
bool HoldsAt(const ScreenCells& cells, int x, int y, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (cells[y - 1][x - 1 + i].ch != static_cast<uint8_t>(text[i])) return false;
    return true;
}

// Whether row y holds `text` anywhere between columns x1 and x2.
bool HoldsWithin(const ScreenCells& cells, int x1, int x2, int y, std::string_view text) {
    for (int x = x1; x + static_cast<int>(text.size()) - 1 <= x2; ++x)
        if (HoldsAt(cells, x, y, text)) return true;
    return false;
}

}  // namespace

bool GameInProgress(const ScreenCells& cells) {
    // Each title stands on the top edge of its box.
    using namespace globika::game;
    const bool gameScreen = HoldsAt(cells, kRightTitleColumn, kRightMarks.y1, kRightTitle) &&
                            HoldsAt(cells, kWrongTitleColumn, kWrongMarks.y1, kWrongTitle);
    const bool rating =
        HoldsWithin(cells, kRatingBox.x1, kRatingBox.x2, kRatingBox.y1, kRatingTitle);
    return gameScreen && !rating;
}

}  // namespace globika::web
