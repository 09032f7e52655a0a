// One game: the game screen, the name dialog, then 23 questions drawn at
// random from the loaded set. Each verdict stacks a mark in its column and
// sounds its tone; a wrong answer also shows the stored capital for a while.
#include "game/quiz.h"

#include "console/console.h"
#include "game/answer_editor.h"
#include "game/layout.h"
#include "game/rating.h"
#include "game/text_out.h"
#include "questions/continents.h"
#include "screenkit/frames.h"
#include "screenkit/windows.h"

namespace globika::game {

using namespace globika::console;
using namespace globika::screenkit;

namespace {

constexpr int kQuestions = 23;
static_assert(MarkRow(kRightMarks, kQuestions) == kRightMarks.y1 + 1 &&
                  MarkRow(kWrongMarks, kQuestions) == kWrongMarks.y1 + 1,
              "each mark column holds a mark for every question");

enum class MarkKind : uint8_t { Right = 1, Wrong = 2 };

void PutBlanks(int count) {
    for (int i = 0; i < count; ++i)
        PutChar(' ');
}

void ShowNameHint(uint8_t colour) {
    WriteAt(30, kGameHintRow, "Wpisz swoje imie?", colour);
}

// Opens the name box in the look that the game box and the rating box then
// share, reads the name into `playerName`, and wipes the box and its shadow.
void AskPlayerName(WindowSpec& dialogSpec, BoundedText<20>& playerName) {
    dialogSpec.frameColour = kWhite;
    dialogSpec.shadowColour = kBlack;
    dialogSpec.background = kDialogBackground;
    dialogSpec.titleColour = kWhite;
    dialogSpec.frameStyle = FrameStyle::Double;
    dialogSpec.screenType = ScreenType::Rows25;
    dialogSpec.titleAlign = TitleAlign::Middle;
    dialogSpec.title = " Imie ";
    OpenTitledWindow(kNameBox, dialogSpec);
    WriteAt(kNameBox.x1 + 2, kNameBox.y1 + 1, "Podaj swoje imie: ", kWhite);
    SetWindow(kNameField.x1, kNameField.y1, kNameField.x2, kNameField.y2);
    ReadLineInto(playerName, 20);
    SetBackground(kBlue);
    SetTextColour(kWhite);
    ClearBox(WithShadow(kNameBox, dialogSpec.screenType));
}

uint8_t PickQuestion(uint8_t setSize) {
    return static_cast<uint8_t>(RandomBelow(setSize));
}

void ShowQuestion(const questions::QuestionEntry& entry) {
    SetBackground(kDialogBackground);
    SetTextColour(kWhite);
    MoveCursor(kQuestionColumn, kQuestionRow);
    PutText("Stolica ");
    PutText(entry.country);
}

// `count` is that kind's count so far, 1 to 23; a kind without a name writes
// nothing.
void MarkResult(MarkKind kind, uint8_t count) {
    SetBackground(kMarkBackground);
    SetTextColour(kWhite);
    if (kind == MarkKind::Right) {
        MoveCursor(kRightMarks.x1 + 1, MarkRow(kRightMarks, count));
        PutText("Dobrze");
    } else if (kind == MarkKind::Wrong) {
        MoveCursor(kWrongMarks.x1 + 1, MarkRow(kWrongMarks, count));
        PutText(" Zle  ");
    }
}

}  // namespace

void DrawGameScreen(std::string_view setTitle) {
    // The title with a blank either side, within the 55 characters a set's
    // title has room for.
    BoundedText<55> title = " ";
    for (char c : setTitle)
        title.push_back(c);
    title.push_back(' ');
    const int length = title.size();

    SetBackground(kBlue);
    SetTextColour(kWhite);
    ClearWindow();
    // The frames' light blue background shows as blue.
    DrawFrame(kRightMarks, FrameStyle::Double, kWhite, kLightBlue, ScreenType::Rows25);
    DrawFrame(kWrongMarks, FrameStyle::Double, kWhite, kLightBlue, ScreenType::Rows25);
    DrawFrame(kTitleBar, FrameStyle::Double, kWhite, kLightBlue, ScreenType::Rows25);
    WriteAt(static_cast<uint8_t>(40 - (length / 2 + 1)), kTitleBar.y1, title, kLightCyan);
    WriteAt(kRightTitleColumn, kRightMarks.y1, kRightTitle, kLightCyan);
    WriteAt(kWrongTitleColumn, kWrongMarks.y1, kWrongTitle, kLightCyan);
    DrawHLine(9, 24, 71, LineStyle::Single, kWhite);
    ShowNameHint(kYellow);
}

Flow PlayGame(GameState& game) {
    const questions::QuestionBank& bank = game.questions;
    DrawGameScreen(bank.setTitle);
    AskPlayerName(game.dialogSpec, game.playerName);
    SetBackground(kBlue);
    WriteAt(kTitleBar.x1 + 2, kTitleBar.y1 + 1, "Imie i nazwisko zawodnika: ", kWhite);
    WriteAt(kTitleBar.x1 + 29, kTitleBar.y1 + 1, game.playerName, kWhite);
    game.dialogSpec.title = "Gra";
    OpenTitledWindow(kGameBox, game.dialogSpec);
    DrawHLine(kGameBox.x1 + 1, kGameBox.y1 + 2, kGameBox.x2 - 1, LineStyle::Double, kWhite);
    SetBackground(kBlue);
    ShowNameHint(kBlue);
    WriteAt(20, kGameHintRow, "ESC - Wyjdz            F5 - Od nowa", kYellow);

    uint8_t rightCount = 0;
    uint8_t wrongCount = 0;
    for (int questionCount = 1; questionCount <= kQuestions; ++questionCount) {
        const questions::QuestionEntry& entry = bank.questionTable[PickQuestion(bank.setSize)];
        ShowQuestion(entry);
        const Answer answer = EditAnswer(kAnswerColumn, kQuestionRow, kAnswerLength, kWhite);
        if (answer.flow != Flow::Go) return answer.flow;
        if (answer.text.view() == entry.capital.view()) {
            ++rightCount;
            MarkResult(MarkKind::Right, rightCount);
            StartTone(600);
            Pause(400);
            StopTone();
        } else {
            ++wrongCount;
            MoveCursor(kQuestionColumn, kCorrectionRow);
            PutText("Stolica ");
            PutText(entry.country);
            PutText(" jest ");
            PutText(entry.capital);
            PutText(".");
            MarkResult(MarkKind::Wrong, wrongCount);
            StartTone(100);
            Pause(600);
            StopTone();
            Pause(300);
            // Blanks from the correction's start to the box's right edge.
            SetBackground(kDialogBackground);
            MoveCursor(kQuestionColumn, kCorrectionRow);
            PutBlanks(kGameBox.x2 - kQuestionColumn);
        }
        // Blanks over the whole inside of the question's row.
        SetBackground(kDialogBackground);
        MoveCursor(kGameBox.x1 + 1, kQuestionRow);
        PutBlanks(kGameBox.x2 - kGameBox.x1 - 1);
    }
    return ShowRating(game.dialogSpec, game.playerName, rightCount);
}

}  // namespace globika::game
