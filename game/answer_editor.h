// The answer editor: one line typed at a fixed place, limited to the
// characters capitals are written with.
#pragma once

#include <cstdint>

#include "console/bounded_text.h"
#include "game/flow.h"

namespace globika::game {

// Letters, digits, the blank and the hyphen.
bool IsAnswerChar(uint8_t code);

struct Answer {
    Flow flow = Flow::Go;  // Go with the text on Enter; Quit on ESC, Restart on F5
    console::BoundedText<255> text;
};

// Reads an answer of at most `maxLength` characters from (x,y), echoed in
// `colour` on the background in force. While the field is not full, ESC and
// F5 end the edit; once it is full only Backspace and Enter act. A maximum
// above 80 is refused: the editor returns an empty text without reading. The
// field keeps to row y of the window: a maximum that would run past its last
// column, or into its bottom-right cell, counts only the cells there are.
Answer EditAnswer(uint8_t x, uint8_t y, int16_t maxLength, uint8_t colour);

}  // namespace globika::game
