// Whole quiz games in the headless console: the player's name, answers typed
// from the loaded set (right or wrong on purpose), the marks, corrections,
// tones and the score handed to the rating screen.
#include "game/quiz.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"
#include "questions/continents.h"
#include "tests/support/game_driver.h"
#include "tests/support/golden.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::questions;
using namespace globika::tests;

namespace {

// A fresh console, and a game with set `continent` loaded into a question
// table of this file's own, which nothing needs to release.
GameState LoadSet(Continent continent) {
    // Static, so the pointer stored in the returned state stays valid after this function ends.
    // The games of this file share the one table, and a later load writes over the rows of an
    // earlier one.
    static QuestionEntry table[kQuestionTableRows];
    // Callers queue their keys and set their hooks after this reset, so a test loads its set first
    // and types second.
    HeadlessReset();
    GameState game;
    game.questions.questionTable = table;
    LoadContinent(game.questions, continent);
    return game;
}

// Europe cut down to its first row, so that every question is "Stolica
// Portugali" and the screen does not depend on the draws.
GameState LoadPortugalOnly() {
    GameState game = LoadSet(1);
    // Europe's other rows stay in the table; the smaller size alone keeps the draws on row 0.
    game.questions.setSize = 1;
    return game;
}

// The answer to type to question `index` (from 0) about `entry`, or nothing
// to press ESC there instead.
using Answerer = std::function<std::optional<std::string>(int index, const QuestionEntry& entry)>;

// rowsAsked and askedAtMs grow together, one entry for each question recognised on the screen,
// including one then left with ESC. scoreLine stays empty when the game ends before the rating
// screen.
struct GameLog {
    Flow flow = Flow::Go;
    // Table rows counted from 0, in the order asked. A full game asks 23 questions, so a small set
    // repeats rows.
    std::vector<int> rowsAsked;
    std::vector<uint64_t> askedAtMs;  // the clock when each question waited for a key
    std::string scoreLine;            // row 11 of the rating box, from column 29, trimmed
};

// Plays the loaded set: types `name` in the name box, answers each question
// as `answer` says, and leaves the rating screen with ESC.
GameLog Play(GameState& game, std::string_view name, const Answerer& answer) {
    GameLog log;
    // The name and its Enter are queued before PlayGame runs, so the name box is already served
    // when the hook below first fires, at the first question.
    HeadlessType(name);
    HeadlessType("\r");
    const QuestionBank& questions = game.questions;
    // Decides from the screen what to press each time the game waits with no keys queued. The
    // rating title is looked for first, because the step after it reports a screen without a known
    // question as a failure.
    HeadlessWhenKeysRunOut([&] {
        if (RowText(10, 38, 42) == "Ocena") {
            // Twenty columns, just enough for "Zdobyles punktow 23."; a score of one digit leaves
            // a blank at the end, which the loop removes.
            log.scoreLine = RowText(11, 29, 48);
            while (!log.scoreLine.empty() && log.scoreLine.back() == ' ')
                log.scoreLine.pop_back();
            HeadlessPress(kKeyEscape);
            return;
        }
        const int row = AskedRow(questions);
        if (row < 0) {
            ADD_FAILURE() << "no question of the loaded set on row 12: " << RowText(12);
            // ESC lets the game end after the failure instead of waiting for keys that nothing
            // will queue.
            HeadlessPress(kKeyEscape);
            return;
        }
        // Logged before the answer is asked for, so the index passed on is the size less one: 0
        // for the first question, 22 for the last of a full game.
        log.rowsAsked.push_back(row);
        log.askedAtMs.push_back(HeadlessNowMs());
        const std::optional<std::string> typed =
            answer(static_cast<int>(log.rowsAsked.size()) - 1, questions.questionTable[row]);
        // No value means ESC. An empty string is still an answer: it types nothing and sends just
        // Enter.
        if (!typed) {
            HeadlessPress(kKeyEscape);
            return;
        }
        HeadlessType(*typed);
        HeadlessType("\r");
    });
    log.flow = PlayGame(game);
    // The hooks hold references, this one to locals of Play and the pausing one to locals of the
    // calling test, so neither may outlive its owner. A test must therefore set its pausing hook
    // again before each Play.
    HeadlessWhenKeysRunOut(nullptr);
    HeadlessWhenPausing(nullptr);
    return log;
}

// Returns the capital exactly as stored, because an answer that differs in case or by a blank
// counts as wrong.
std::string Right(const QuestionEntry& entry) {
    return std::string(entry.capital.view());
}

// The two side columns, (1-8) and (72-79), side by side on each row.
std::string SideColumns(std::string (*read)(int, int, int, int)) {
    std::string out;
    // Each row gives 16 cells, 8 from the left column and 8 from the right, and newlines stand
    // between rows but not after the last, to match JoinRows.
    for (int y = 1; y <= 25; ++y)
        out += read(1, y, 8, y) + read(72, y, 79, y) + (y < 25 ? "\n" : "");
    return out;
}

// The golden file holds just these 16 columns of each row. The three screen readers share one
// signature, so SideColumns cuts text and both colours the same way.
void ExpectSideColumns(const char* goldenFile) {
    const GoldenScreen golden = ReadGoldenScreen(goldenFile);
    EXPECT_EQ(SideColumns(ScreenText), JoinRows(golden.text));
    EXPECT_EQ(SideColumns(ScreenForeground), JoinRows(golden.foreground));
    EXPECT_EQ(SideColumns(ScreenBackground), JoinRows(golden.background));
}

TEST(Quiz, FiveRightThenThreeWrongStackTheMarksFromTheBottom) {
    GameState game = LoadSet(1);
    // Set only at the ninth question, so a game that ends earlier fails the test instead of
    // skipping the comparison.
    bool checked = false;
    Play(game, "Ola", [&](int index, const QuestionEntry& entry) -> std::optional<std::string> {
        if (index < 5) return Right(entry);
        if (index < 8) return "x";
        // Index 8 is the ninth question: answers 0-4 were right and 5-7 wrong, and all eight marks
        // are on the screen by now.
        ExpectSideColumns("tests/game/quiz_marks_5_right_3_wrong.txt");
        checked = true;
        return std::nullopt;
    });
    EXPECT_TRUE(checked);
}

TEST(Quiz, TwentyThreeRightAnswersFillTheLeftColumn) {
    GameState game = LoadSet(1);
    const GameLog log =
        Play(game, "Jan", [](int, const QuestionEntry& entry) { return Right(entry); });
    EXPECT_EQ(log.rowsAsked.size(), 23u);
    EXPECT_EQ(log.scoreLine, "Zdobyles punktow 23.");
    ExpectSideColumns("tests/game/quiz_marks_23_right.txt");
    // Play leaves the rating screen with ESC, which PlayGame reports as Quit.
    EXPECT_EQ(log.flow, Flow::Quit);
}

TEST(Quiz, TwentyThreeWrongAnswersShowEachCorrectionInTurn) {
    GameState game = LoadSet(1);
    const QuestionEntry* const table = game.questions.questionTable;
    // What row 14 shows at each pause, after the pause's length.
    std::vector<std::string> atPauses;
    // Runs at each pause of the game. A wrong answer pauses twice, so 23 of them give 46 entries,
    // and the correction must be readable in both.
    HeadlessWhenPausing([&](uint16_t ms) {
        atPauses.push_back(std::to_string(ms) + " " + RowText(14, 11, 68));
        EXPECT_EQ(ScreenForeground(11, 14, 68, 14), std::string(58, 'f'));
        EXPECT_EQ(ScreenBackground(11, 14, 68, 14), std::string(58, '7'));
    });
    const GameLog log = Play(game, "Jan", [&](int index, const QuestionEntry&) {
        // The correction must be gone from row 14 by the time the next question waits for its
        // answer.
        EXPECT_EQ(RowText(14, 11, 68), std::string(58, ' ')) << "question " << index;
        return "Nie wiem";
    });
    ASSERT_EQ(log.rowsAsked.size(), 23u);
    std::vector<std::string> expected;
    // The draws are not known beforehand, so the expected corrections are built afterwards from
    // the rows the game asked.
    for (int row : log.rowsAsked) {
        std::string correction = " Stolica " + std::string(table[row].country.view()) + " jest " +
                                 std::string(table[row].capital.view()) + ".";
        // Pads to the 58 columns 11-68 that the hook reads: " Stolica Portugali jest lizbona." has
        // 32 characters and gets 26 blanks.
        correction.resize(58, ' ');
        expected.push_back("600 " + correction);
        expected.push_back("300 " + correction);
    }
    EXPECT_EQ(atPauses, expected);
    EXPECT_EQ(log.scoreLine, "Zdobyles punktow 0.");
    ExpectSideColumns("tests/game/quiz_marks_23_wrong.txt");
}

TEST(Quiz, TheThreeRowsOfSet2AreAllThatIsAsked) {
    // Europe first, so that rows 3 and up of the table hold its countries.
    GameState game = LoadSet(1);
    // Loaded straight into the same bank, without LoadSet, so the table is not replaced and the
    // rows past the third keep Europe's entries.
    LoadContinent(game.questions, 2);
    const GameLog log =
        Play(game, "Jan", [](int, const QuestionEntry& entry) { return Right(entry); });
    ASSERT_EQ(log.rowsAsked.size(), 23u);
    std::vector<int> times(3);
    for (int row : log.rowsAsked) {
        // Stops the test at once, since a row above 2 would index past the three counters.
        ASSERT_LT(row, 3);
        ++times[row];
    }
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(times[row], 0) << "row " << row << " never asked";
    EXPECT_EQ(log.scoreLine, "Zdobyles punktow 23.");
}

// Answers to "Stolica Portugali" (stored "lizbona"): only the exact text wins.
TEST(Quiz, OnlyTheStoredCapitalCharacterForCharacterIsRight) {
    struct Case {
        const char* typed;
        uint16_t tone;  // 600 right, 100 wrong
    };
    const Case cases[] = {
        {"lizbona", 600},  {"Lizbona", 100},  {"LIZBONA", 100}, {"", 100},
        {"lizbona ", 100}, {" lizbona", 100}, {"lizbon", 100},  {"lizbona-", 100},
    };
    GameState game = LoadPortugalOnly();
    Play(game, "Jan", [&](int index, const QuestionEntry&) -> std::optional<std::string> {
        // After the eight cases the ninth question is left with ESC, which sounds no tone.
        if (index == static_cast<int>(std::size(cases))) return std::nullopt;
        return cases[index].typed;
    });
    std::vector<uint16_t> tones;
    // Events of 0 Hz are the silences after the tones. Without them one tone is left for each
    // answer, so tone i belongs to case i.
    for (const ToneEvent& tone : HeadlessTones())
        if (tone.hz != 0) tones.push_back(tone.hz);
    // Must hold before the loop, which indexes both lists by the same number.
    ASSERT_EQ(tones.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].typed);
        EXPECT_EQ(tones[i], cases[i].tone);
    }
}

TEST(Quiz, TheCorrectionShowsTheStoredCapital) {
    GameState game = LoadPortugalOnly();
    const GoldenScreen golden = ReadGoldenScreen("tests/game/quiz_correction.txt");
    int shown = 0;
    HeadlessWhenPausing([&](uint16_t ms) {
        // A wrong answer pauses for 600 ms and then for 300 ms with the same correction showing.
        // Looking at the first pause alone makes `shown` count corrections.
        if (ms != 600) return;
        ExpectScreenRegion({9, 10, 72, 17}, golden);
        ++shown;
    });
    Play(game, "Jan", [](int index, const QuestionEntry&) -> std::optional<std::string> {
        if (index == 0) return "Lizbona";
        return std::nullopt;
    });
    EXPECT_EQ(shown, 1);
}

TEST(Quiz, TheNameLineShowsAtMost20Characters) {
    struct Case {
        const char* typed;
        const char* line;  // row 2, columns 9-71
    };
    const Case cases[] = {
        {"Aleksandra Magdalena Kowalska",
         "║ Imie i nazwisko zawodnika: Aleksandra Magdalena             ║"},
        {"Ola", "║ Imie i nazwisko zawodnika: Ola                              ║"},
        {"", "║ Imie i nazwisko zawodnika:                                  ║"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GameState game = LoadSet(1);
        Play(game, c.typed, [&](int, const QuestionEntry&) -> std::optional<std::string> {
            EXPECT_EQ(RowText(2, 9, 71), c.line);
            EXPECT_EQ(ScreenForeground(9, 2, 71, 2), std::string(63, 'f'));
            EXPECT_EQ(ScreenBackground(9, 2, 71, 2), std::string(63, '1'));
            return std::nullopt;
        });
        // The name is cut in the state as well as on the screen: "Aleksandra Magdalena" is exactly
        // 20 characters. For a shorter or empty name substr returns the whole of it.
        EXPECT_EQ(game.playerName.view(), std::string_view(c.typed).substr(0, 20));
    }
}

TEST(Quiz, TheSetTitleStandsOnTheTopEdgeWithABlankEitherSide) {
    struct Case {
        Continent continent;
        const char* text;  // row 1, columns 9-71
        const char* fg;
    };
    // The blanks around a title carry its colour too. The title of set 7 takes 55 of the 63
    // columns with them, leaving 3 cells of the edge before it and 5 after.
    const Case cases[] = {
        {1, "╔═════════════════════════ Europa. ═══════════════════════════╗",
         "ffffffffffffffffffffffffffbbbbbbbbbffffffffffffffffffffffffffff"},
        {5, "╔══════════════════════════ Azja. ════════════════════════════╗",
         "fffffffffffffffffffffffffffbbbbbbbfffffffffffffffffffffffffffff"},
        {7, "╔══ Panstwa powstale wyniku rozpadu Zwiazku Radzieckiego. ════╗",
         "fffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbfffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.continent));
        const GameState game = LoadSet(c.continent);
        // Draws the screen directly, with no game played, so no keys are needed.
        DrawGameScreen(game.questions.setTitle);
        EXPECT_EQ(RowText(1, 9, 71), c.text);
        EXPECT_EQ(ScreenForeground(9, 1, 71, 1), c.fg);
        EXPECT_EQ(ScreenBackground(9, 1, 71, 1), std::string(63, '1'));
    }
}

TEST(Quiz, GameScreenBetweenTwoQuestions) {
    GameState game = LoadPortugalOnly();
    bool checked = false;
    Play(game, "Ola", [&](int index, const QuestionEntry& entry) -> std::optional<std::string> {
        // One right and one wrong answer, then the screen as the third
        // question stands on it.
        if (index == 0) return Right(entry);
        if (index == 1) return "nie wiem ale chyba madryt";
        ExpectScreenRegion({1, 1, 80, 25}, ReadGoldenScreen("tests/game/quiz_screen.txt"));
        checked = true;
        return std::nullopt;
    });
    EXPECT_TRUE(checked);
}

TEST(Quiz, NameBoxWhileTheNameIsAsked) {
    GameState game = LoadSet(1);
    const std::vector<GoldenRow> kHint = {
        {"╚══════╝                     Wpisz swoje imie?                         ╚══════╝ ",
         "fffffffffffffffffffffffffffffeeeeeeeeeeeeeeeeeffffffffffffffffffffffffffffffffff",
         "11111111111111111111111111111111111111111111111111111111111111111111111111111111"}};
    int asked = 0;
    // Typed without Enter, so the game waits inside the name box with the name showing. Play
    // cannot be used here, because it sends the Enter at once.
    HeadlessType("Ola");
    HeadlessWhenKeysRunOut([&] {
        // The first wait is the name box and the second the first question; the count checked at
        // the end shows that both were reached.
        if (++asked > 1) {
            HeadlessPress(kKeyEscape);  // at the first question
            return;
        }
        ExpectScreenRegion({13, 9, 64, 14}, ReadGoldenScreen("tests/game/quiz_name_box.txt"));
        EXPECT_EQ(RowText(25), GoldenText(kHint));
        EXPECT_EQ(ScreenForeground(1, 25, 80, 25), GoldenForeground(kHint));
        EXPECT_EQ(ScreenBackground(1, 25, 80, 25), GoldenBackground(kHint));
        HeadlessPress(kKeyEnter);
    });
    EXPECT_EQ(PlayGame(game), Flow::Quit);
    EXPECT_EQ(asked, 2);
}

// The tones as "hz@ms", 0 for silence.
std::string ToneLog() {
    std::string out;
    for (const ToneEvent& tone : HeadlessTones())
        out += std::to_string(tone.hz) + "@" + std::to_string(tone.atMs) + " ";
    return out;
}

TEST(Quiz, RightSounds600HzFor400MsWrong100HzFor600MsThen300MsSilence) {
    GameState game = LoadPortugalOnly();
    std::vector<std::string> pauses;  // "ms@clock", each with the question still shown
    HeadlessWhenPausing([&](uint16_t ms) {
        pauses.push_back(std::to_string(ms) + "@" + std::to_string(HeadlessNowMs()));
        EXPECT_EQ(RowText(12, 12, 28), "Stolica Portugali");
    });
    const GameLog log =
        Play(game, "Jan", [](int index, const QuestionEntry& entry) -> std::optional<std::string> {
            if (index == 0) return Right(entry);
            if (index == 1) return "x";
            return std::nullopt;
        });
    // The right answer sounds from 0 to 400 ms, the wrong one from 400 to 1000. Each event adds a
    // blank, hence the one at the end.
    EXPECT_EQ(ToneLog(), "600@0 0@400 100@400 0@1000 ");
    EXPECT_EQ(pauses, (std::vector<std::string>{"400@0", "600@400", "300@1000"}));
    // The third question waits at 1300 ms: 400 for the right answer, then 600 and 300 for the
    // wrong one.
    EXPECT_EQ(log.askedAtMs, (std::vector<uint64_t>{0, 400, 1300}));
}

// ESC with a half-typed answer ends the whole run at once: no rating, and
// the screen given back blank in light grey on black.
TEST(Quiz, EscInTheAnswerFieldEndsTheRun) {
    HeadlessReset();
    GameState game;
    int questions = 0;
    bool rated = false;
    HeadlessWhenKeysRunOut([&] {
        // The menu is answered just once. If it came back after a question, the last branch would
        // press ESC instead of starting another game.
        if (RowText(10, 7, 23) == "WYBIERZ KONTYNENT" && questions == 0) {
            HeadlessType("\rOla\r");
        } else if (AskedRow(game.questions) >= 0 && questions++ == 0) {
            HeadlessType("lizb\x1b");
        } else {
            // Not reached when ESC works as expected. A second question would also land here,
            // after raising the count to 2, and fail the check on `questions`.
            rated = RowText(10, 38, 42) == "Ocena";
            HeadlessPress(kKeyEscape);
        }
    });
    EXPECT_EQ(RunProgram(game), 0);
    HeadlessWhenKeysRunOut(nullptr);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(rated);
    std::string blank, grey, black;
    for (int y = 1; y <= 25; ++y) {
        const char* end = y < 25 ? "\n" : "";
        blank += std::string(80, ' ') + end;
        grey += std::string(80, '7') + end;
        black += std::string(80, '0') + end;
    }
    EXPECT_EQ(ScreenText(), blank);
    EXPECT_EQ(ScreenForeground(), grey);
    EXPECT_EQ(ScreenBackground(), black);
}

}  // namespace
