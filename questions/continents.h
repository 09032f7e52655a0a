// The question bank: seven built-in country sets, and the one question table
// into which LoadContinent copies the set in play. The table and what was
// loaded into it are data the caller keeps and hands in.
#pragma once

#include <cstdint>

#include "console/bounded_text.h"

namespace globika::questions {

// A country set, 1 to 7: Europe, North America, South and Central America,
// Africa, Asia, Australia and Oceania, the states formed from the Soviet Union.
using Continent = uint8_t;
constexpr Continent kContinentCount = 7;

struct QuestionEntry {
    console::BoundedText<25> country;  // in the genitive: "Stolica " + country
    console::BoundedText<25> capital;  // exactly as it must be typed
};

// Rows in the table: room for the largest set.
constexpr int kQuestionTableRows = 51;

// The question table block, taken once at start and released at exit, and
// the set loaded into it last: its number of rows and its title.
struct QuestionBank {
    QuestionEntry* questionTable = nullptr;
    uint8_t setSize = 0;
    console::BoundedText<55> setTitle;
};

// Takes the table block; null when the memory cannot be had.
QuestionEntry* TakeQuestionTable(QuestionBank& bank);
void ReleaseQuestionTable(QuestionBank& bank);

// Copies set `continent` into rows 0 to its size - 1 and sets setSize and
// setTitle. Later rows keep what an earlier load left there. A number outside
// 1..7 changes nothing.
void LoadContinent(QuestionBank& bank, Continent continent);

}  // namespace globika::questions
