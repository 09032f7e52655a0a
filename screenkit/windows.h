// Titled windows: a cleared, framed box with a title set into its top border
// and a solid shadow below and to the right of it.
#pragma once

#include <cstdint>

#include "console/bounded_text.h"
#include "console/console.h"
#include "screenkit/frames.h"

namespace globika::screenkit {

// Where the title stands in the top border: from the column after the
// top-left corner, from one column left of the middle (whatever its length),
// or ending in the column before the top-right corner; any other value
// draws no title.
enum class TitleAlign : uint8_t { Left = 1, Middle = 2, Right = 3 };

// How a titled window looks. The caller owns it and fills every field.
struct WindowSpec {
    console::BoundedText<80> title;
    uint8_t frameColour = console::kWhite;
    uint8_t shadowColour = console::kBlack;
    uint8_t background = console::kLightGrey;
    uint8_t titleColour = console::kWhite;
    FrameStyle frameStyle = FrameStyle::Double;
    ScreenType screenType = ScreenType::Rows25;  // NoBorder and above: a plain window
    TitleAlign titleAlign = TitleAlign::Middle;
};

// Opens `box`, border included, in absolute positions. For screen types
// Rows25 and Rows50 the whole screen is the window afterwards, with the text
// colour `shadowColour` and the background `background` in force; for the
// others the window stays on the cleared box, with `frameColour` on
// `background`.
void OpenTitledWindow(Box box, const WindowSpec& spec);

// `box` with the shadow that OpenTitledWindow gives it on `screenType` (none
// for a plain window): the whole area the window covers.
Box WithShadow(Box box, ScreenType screenType);

// Clears `box` in the current background; the whole screen is the window
// afterwards.
void ClearBox(Box box);

}  // namespace globika::screenkit
