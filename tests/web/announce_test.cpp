// What the live region reads out, heard at every wait of whole runs of the
// program: the screen is looked at whenever the program waits, as the page
// paints it, and each look gives what a screen-reader user hears then; and
// what the text field then holds for the reader to read back.
#include "web/announce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/layout.h"
#include "game/program.h"
#include "headless/headless.h"
#include "questions/continents.h"
#include "tests/support/game_driver.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::questions;
using namespace globika::tests;
using namespace globika::web;

namespace {

struct Listener {
    ScreenCells shown{};  // what the page showed before the program began
    std::vector<std::string> heard;

    // What is heard as the program waits now.
    void Look() {
        heard.push_back(AnnouncementOf(shown, console::state.cells, console::state.cursorX,
                                       console::state.cursorY));
        std::memcpy(&shown, &console::state.cells, sizeof shown);
    }
};

// Runs the program on a fresh console: at each key wait the screen is looked
// at and `next` presses one key (or none, which ends the run with ESC).
// Pauses are looked at too. Gives all that was heard, a line a wait.
template <typename Next>
std::vector<std::string> Listen(GameState& game, Next next) {
    Listener listener;
    HeadlessReset();
    int waits = 0;
    HeadlessWhenPausing([&](uint16_t) { listener.Look(); });
    HeadlessWhenKeysRunOut([&] {
        listener.Look();
        if (++waits > 500 || !next()) HeadlessPress(kKeyEscape);
    });
    RunProgram(game);
    listener.Look();
    HeadlessWhenKeysRunOut(nullptr);
    HeadlessWhenPausing(nullptr);
    return listener.heard;
}

constexpr Key Ext(uint8_t scan) {
    return Key{scan, true};
}
constexpr Key Code(uint8_t code) {
    return Key{code, false};
}

void Press(Key key) {
    key.extended ? HeadlessPressExtended(key.code) : HeadlessPress(key.code);
}

const std::string kMenuHeard = "WYBIERZ KONTYNENT\nEuropa, 1 z 7\nESC - Wyjdz F5 - o programie";
const std::string kFirstNote =
    "^ - w ta opcje wchodza wszystkie panstwa Ameryki Polnocnej i Ameryki Srodkowej.";
const std::string kSecondNote =
    "^^ - w ta opcje wchodza panstwa powstale wyniku rozpadu Zwiazku Socjalistycznych "
    "Republik Radzieckich.";
const std::string kAboutHeard =
    "GLOBIKA - stolice panstw\nGra edukacyjna z geografii\nSiedem zestawow, 23 pytania\n"
    "Milej zabawy i nauki!\nNacisnij jakis klawisz...";

TEST(LiveRegion, ReadsTheMenuItsNotesAndTheAboutBox) {
    struct Step {
        Key key;            // pressed on the screen before
        std::string heard;  // then, at the next wait
    };
    const std::vector<Step> steps = {
        {Ext(kScanDown), "Ameryka Polnocna, 2 z 7"},
        {Ext(kScanDown), "Ameryka Poludniowa^, 3 z 7\n" + kFirstNote},
        {Ext(kScanF5), kAboutHeard},
        // The box closed: the entry again, with the key hints drawn again.
        {Code('x'), "Ameryka Poludniowa^, 3 z 7\n" + kFirstNote + "\nESC - Wyjdz F5 - o programie"},
        {Code('x'), ""},  // a key the menu ignores changes nothing
        {Ext(kScanEnd), "Zwiazek Radziecki^^, 7 z 7\n" + kSecondNote},
        {Ext(kScanDown), "Europa, 1 z 7"},
        {Ext(kScanF5), kAboutHeard},
        // Down closes the box with its first code and moves with its second.
        {Ext(kScanDown), "Ameryka Polnocna, 2 z 7\nESC - Wyjdz F5 - o programie"},
        {Code(kKeyEscape), ""},  // the screen cleared at the end holds nothing to read
    };
    std::size_t pressed = 0;
    GameState game;
    const std::vector<std::string> heard = Listen(game, [&] {
        if (pressed == steps.size()) return false;
        Press(steps[pressed++].key);
        return true;
    });
    ASSERT_EQ(heard.size(), steps.size() + 1);
    EXPECT_EQ(heard[0], kMenuHeard);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(heard[i + 1], steps[i].heard) << "after step " << i + 1;
}

// A whole game: the name, 15 right answers and 8 wrong ones, typed one key at
// a time; then F5 back to the menu.
TEST(LiveRegion, ReadsTheQuestionsTheVerdictsAndTheScore) {
    std::string typing;  // keys still to type, one per wait
    int answered = 0;
    bool started = false, rated = false, back = false;
    std::vector<std::string> corrections;  // what a wrong answer should show
    std::vector<std::string> questions;
    GameState game;
    const std::vector<std::string> heard = Listen(game, [&] {
        if (!typing.empty()) {
            HeadlessPress(static_cast<uint8_t>(typing[0]));
            typing.erase(0, 1);
            return true;
        }
        if (!started) {
            started = true;
            typing = "Ola\r";
            HeadlessPress(kKeyEnter);  // Europe
            return true;
        }
        if (answered == 23) {
            if (rated) return false;
            rated = back = true;
            HeadlessPressExtended(kScanF5);
            return true;
        }
        const int row = AskedRow(game.questions);
        if (row < 0) return false;
        const QuestionEntry& entry = game.questions.questionTable[row];
        questions.push_back("Stolica " + std::string(entry.country.view()));
        const bool right = answered < 15;
        if (!right) {
            corrections.push_back("Zle\nStolica " + std::string(entry.country.view()) + " jest " +
                                  std::string(entry.capital.view()) + ".");
        }
        typing = std::string(right ? entry.capital.view() : "xyz") + "\r";
        ++answered;
        HeadlessPress(static_cast<uint8_t>(typing[0]));
        typing.erase(0, 1);
        return true;
    });
    ASSERT_EQ(answered, 23);
    ASSERT_TRUE(back);

    // What is heard at each wait, but the blank ones of typing.
    std::vector<std::string> expected = {
        kMenuHeard,
        "Europa.\nImie\nPodaj swoje imie:\nWpisz swoje imie?",
        "Imie i nazwisko zawodnika: Ola\nGra\n" + questions[0] + "\nESC - Wyjdz F5 - Od nowa",
    };
    for (int q = 0; q < 23; ++q) {
        if (q < 15) {
            expected.push_back("Dobrze");
        } else {
            expected.push_back(corrections[q - 15]);
            expected.push_back("");  // the correction stays a while longer
        }
        expected.push_back(q < 22 ? questions[q + 1]
                                  : "Ocena\nZdobylas punktow 15.\nNo, no, no calkiem niezle.\n"
                                    "ESC - Wyjdz F5 - Od nowa");
    }
    expected.push_back(kMenuHeard);
    expected.push_back("");

    // Typing echoes nothing: each typed key's wait is heard as blank.
    std::vector<std::string> spoken;
    for (const std::string& line : heard)
        if (!line.empty() || (!spoken.empty() && spoken.back().rfind("Zle", 0) == 0))
            spoken.push_back(line);
    spoken.push_back("");
    EXPECT_EQ(spoken, expected);
}

// What the page's text field holds, step by step through the name dialog, the
// questions (one typed into with keys the field refuses, one typed full, the
// rest answered "x"), the rating, whose cursor stands on the answer field's
// row, and the menu after F5.
TEST(TextField, HoldsWhatTheGamesFieldShows) {
    struct Step {
        Key key;            // pressed on the screen before
        std::string field;  // then, at the next wait
    };
    std::vector<Step> steps = {
        {Ext(kScanF5), ""},  // the about box
        {Code('x'), ""},
        {Code(kKeyEnter), ""},  // the name dialog
        {Code('O'), "O"},
        {Code('l'), "Ol"},
        {Code('o'), "Olo"},
        {Code(kKeyBackspace), "Ol"},
        {Ext(kScanF5), "Ol"},    // the name dialog takes no F5
        {Code(kKeyEscape), ""},  // but ESC takes back the line
        {Code('A'), "A"},
        {Code('l'), "Al"},
        {Code(' '), "Al "},
        {Code(kKeyEnter), ""},  // the first question
        {Code('w'), "w"},
        {Code('!'), "w"},  // no answer holds it
        {Code(' '), "w "},
        {Code('-'), "w -"},
        {Code(kKeyBackspace), "w "},
        {Code(kKeyEnter), ""},  // judged wrong: the second question
    };
    for (int i = 1; i <= kAnswerLength; ++i)
        steps.push_back({Code('a'), std::string(i, 'a')});
    steps.push_back({Code('b'), std::string(kAnswerLength, 'a')});  // the field is full
    steps.push_back({Code(kKeyEnter), ""});
    for (int question = 3; question <= 23; ++question) {
        steps.push_back({Code('x'), "x"});
        steps.push_back({Code(kKeyEnter), ""});  // the next question, or the rating
    }
    steps.push_back({Ext(kScanF5), ""});  // the menu

    HeadlessReset();
    std::size_t step = 0;
    HeadlessWhenKeysRunOut([&] {
        if (step > 0) {
            EXPECT_EQ(
                FieldText(console::state.cells, console::state.cursorX, console::state.cursorY),
                steps[step - 1].field)
                << "after step " << step;
        }
        if (step == steps.size()) {
            HeadlessPress(kKeyEscape);
            return;
        }
        Press(steps[step++].key);
    });
    GameState game;
    RunProgram(game);
    HeadlessWhenKeysRunOut(nullptr);
    EXPECT_EQ(step, steps.size());
    EXPECT_EQ(game.playerName.view(), "Al ");
}

// The words (runs of letters and digits) that the screen shows on the
// backgrounds the reader watches: the dialog boxes, the marks, the menu's
// highlight and the about box, wherever the game put them.
std::vector<std::string> WordsOnWatchedBackgrounds() {
    const auto watched = [](const Cell& cell) {
        for (uint8_t background :
             {kDialogBackground, kMarkBackground, kMenuHighlight, kAboutBackground})
            if (cell.bg == background % 8 && cell.fg != cell.bg) return true;
        return false;
    };
    const auto letterOrDigit = [](uint8_t ch) {
        return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    };
    std::vector<std::string> words;
    for (const auto& row : console::state.cells) {
        std::string word;
        for (const Cell& cell : row) {
            if (watched(cell) && letterOrDigit(cell.ch)) {
                word += static_cast<char>(cell.ch);
                continue;
            }
            if (!word.empty()) words.push_back(word);
            word.clear();
        }
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

// Whatever the game writes in its boxes, marks and highlight is read out, at
// every wait of a run through every screen: read from a blank screen, each of
// those words is heard. A reader that looked elsewhere than the game draws
// would miss them.
TEST(LiveRegion, ReadsEveryWordOfTheBoxesMarksAndHighlight) {
    GameState game;
    const ScreenCells blank{};
    int looks = 0;
    const auto look = [&] {
        ++looks;
        const std::string heard = AnnouncementOf(blank, console::state.cells,
                                                 console::state.cursorX, console::state.cursorY);
        for (const std::string& word : WordsOnWatchedBackgrounds())
            EXPECT_NE(heard.find(word), std::string::npos)
                << "\"" << word << "\" is not read at look " << looks << "; heard:\n"
                << heard;
    };
    std::vector<std::function<void()>> steps = {
        [] { HeadlessPressExtended(kScanEnd); }, [] { HeadlessPressExtended(kScanDown); },
        [] { HeadlessPressExtended(kScanF5); },  [] { HeadlessPress('x'); },
        [] { HeadlessPress(kKeyEnter); },        [] { HeadlessType("Ola\r"); },
        [&] { AnswerRight(game.questions); },
    };
    for (int question = 2; question <= 23; ++question)
        steps.push_back([] { HeadlessType("xyz\r"); });
    steps.push_back([] { HeadlessPressExtended(kScanF5); });
    std::size_t next = 0;
    HeadlessReset();
    HeadlessWhenPausing([&](uint16_t) { look(); });
    HeadlessWhenKeysRunOut([&] {
        look();
        if (next < steps.size())
            steps[next++]();
        else
            HeadlessPress(kKeyEscape);
    });
    RunProgram(game);
    HeadlessWhenKeysRunOut(nullptr);
    HeadlessWhenPausing(nullptr);
    EXPECT_EQ(next, steps.size());
    EXPECT_GT(looks, 40);
}

}  // namespace
