// The question bank against tests/questions/sets.txt, a transcription of the
// seven sets made by hand, and the limits that the game's screen puts on the
// texts: every capital can be typed into the answer field, and every question
// and correction fits the game box.
#include "questions/continents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/answer_editor.h"
#include "game/layout.h"
#include "tests/support/golden.h"

using namespace globika::game;
using namespace globika::questions;
using namespace globika::tests;

namespace {

struct Row {
    std::string country;
    std::string capital;
    bool operator==(const Row&) const = default;
};

struct ExpectedSet {
    std::string title;
    std::vector<Row> rows;
};

// The sets of the file, in Continent order. A line that does not read, a set
// out of order or a set whose rows differ from its size fails the test.
std::vector<ExpectedSet> ReadSets() {
    const std::string path = "tests/questions/sets.txt";
    std::ifstream in(SourcePath(path));
    std::vector<ExpectedSet> sets;
    std::vector<int> sizes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t open = line.find('|'), middle = line.find('|', open + 1);
        const std::size_t close = line.find('|', middle + 1);
        int number = 0, size = 0, row = 0;
        if (std::sscanf(line.c_str(), "set %d", &number) == 1 && middle != std::string::npos &&
            std::sscanf(line.c_str() + middle + 1, "%d", &size) == 1 &&
            number == static_cast<int>(sets.size()) + 1) {
            sets.push_back(ExpectedSet{line.substr(open + 1, middle - open - 1), {}});
            sizes.push_back(size);
        } else if (std::sscanf(line.c_str(), "%d", &row) == 1 && !sets.empty() &&
                   row == static_cast<int>(sets.back().rows.size()) && close == line.size() - 1) {
            sets.back().rows.push_back(Row{line.substr(open + 1, middle - open - 1),
                                           line.substr(middle + 1, close - middle - 1)});
        } else {
            ADD_FAILURE() << path << ": a line that does not read: " << line;
        }
    }
    EXPECT_EQ(sets.size(), 7u) << path;
    for (std::size_t s = 0; s < sets.size(); ++s)
        EXPECT_EQ(sets[s].rows.size(), static_cast<std::size_t>(sizes[s])) << "set " << s + 1;
    sets.resize(7);
    return sets;
}

const std::vector<ExpectedSet>& Expected() {
    static const std::vector<ExpectedSet> sets = ReadSets();
    return sets;
}

// Everything LoadContinent writes, read back: the title, the size and all 51
// rows (rows past the set keep whatever was there before).
struct Loaded {
    std::string title;
    int size;
    std::vector<Row> rows;
    bool operator==(const Loaded&) const = default;
};

class QuestionBankTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(TakeQuestionTable(bank), nullptr); }
    void TearDown() override { ReleaseQuestionTable(bank); }

    Loaded ReadBack() const {
        Loaded loaded{std::string(bank.setTitle.view()), bank.setSize, {}};
        for (int r = 0; r < kQuestionTableRows; ++r)
            loaded.rows.push_back(Row{std::string(bank.questionTable[r].country.view()),
                                      std::string(bank.questionTable[r].capital.view())});
        return loaded;
    }

    QuestionBank bank;
};

TEST_F(QuestionBankTest, EverySetLoadsItsTitleSizeAndRowsExactly) {
    for (Continent continent = 1; continent <= 7; ++continent) {
        SCOPED_TRACE(testing::Message() << "set " << int(continent));
        const ExpectedSet& expected = Expected()[continent - 1];
        LoadContinent(bank, continent);
        EXPECT_EQ(bank.setTitle.view(), expected.title);
        // Widened by one blank on each side, the title still fits its 55.
        EXPECT_LE(expected.title.size(), 53u);
        ASSERT_EQ(bank.setSize, expected.rows.size());
        for (std::size_t r = 0; r < expected.rows.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            EXPECT_EQ(bank.questionTable[r].country.view(), expected.rows[r].country);
            EXPECT_EQ(bank.questionTable[r].capital.view(), expected.rows[r].capital);
        }
    }
}

TEST_F(QuestionBankTest, AsiasLastRowKeepsItsBlanksAndItsCapitals) {
    LoadContinent(bank, 5);
    EXPECT_EQ(bank.questionTable[35].country.view(), "ZEA         ");
    EXPECT_EQ(bank.questionTable[35].capital.view(), "Abu-Zabi");
}

TEST_F(QuestionBankTest, SmallerSetOverwritesOnlyItsOwnRows) {
    LoadContinent(bank, 4);
    LoadContinent(bank, 2);
    EXPECT_EQ(bank.setTitle.view(), "Ameryka Polnocna.");
    EXPECT_EQ(bank.setSize, 3);
    const Loaded loaded = ReadBack();
    for (std::size_t r = 0; r < 46; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_EQ(loaded.rows[r], r < 3 ? Expected()[1].rows[r] : Expected()[3].rows[r]);
    }
}

TEST_F(QuestionBankTest, IdentifierOutsideOneToSevenChangesNothing) {
    LoadContinent(bank, 4);
    LoadContinent(bank, 6);  // rows 9-45 still Africa, so any stray write shows
    const Loaded before = ReadBack();
    for (Continent continent : {Continent{0}, Continent{8}, Continent{255}}) {
        SCOPED_TRACE(testing::Message() << "identifier " << int(continent));
        LoadContinent(bank, continent);
        EXPECT_EQ(ReadBack(), before);
    }
}

// Every capital can be typed: the answer editor takes each of its characters,
// and it fits the answer field.
TEST_F(QuestionBankTest, EveryCapitalCanBeTypedIntoTheAnswerField) {
    for (Continent continent = 1; continent <= 7; ++continent) {
        LoadContinent(bank, continent);
        for (int r = 0; r < bank.setSize; ++r) {
            const std::string_view capital = bank.questionTable[r].capital.view();
            SCOPED_TRACE(testing::Message() << "set " << int(continent) << ": " << capital);
            EXPECT_LE(capital.size(), std::size_t{kAnswerLength});
            for (char c : capital)
                EXPECT_TRUE(IsAnswerChar(static_cast<uint8_t>(c))) << "'" << c << "'";
        }
    }
}

// "Stolica " and the country end before the answer field, and the correction
// ends inside the game box, left of its right edge.
TEST_F(QuestionBankTest, EveryQuestionAndCorrectionFitsTheGameBox) {
    for (Continent continent = 1; continent <= 7; ++continent) {
        LoadContinent(bank, continent);
        for (int r = 0; r < bank.setSize; ++r) {
            const QuestionEntry& entry = bank.questionTable[r];
            const std::string question = "Stolica " + std::string(entry.country.view());
            const std::string correction =
                question + " jest " + std::string(entry.capital.view()) + ".";
            SCOPED_TRACE(testing::Message() << "set " << int(continent) << ": " << correction);
            EXPECT_LT(kQuestionColumn + static_cast<int>(question.size()) - 1, kAnswerColumn);
            EXPECT_LT(kQuestionColumn + static_cast<int>(correction.size()) - 1, kGameBox.x2);
        }
    }
}

}  // namespace
