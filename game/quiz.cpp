// One game: the game screen, the name dialog, then 23 questions drawn at
// random from the loaded set. Each verdict stacks a mark in its column and
// sounds its tone; a wrong answer also shows the stored capital for a while.
#include "game/quiz.h"

#include "console/console.h"
#include "game/answer_editor.h"
#include "game/rating.h"
#include "game/text_out.h"
#include "questions/continents.h"
#include "screenkit/frames.h"
#include "screenkit/windows.h"

namespace {

constexpr int kQuestions = 23;

enum class MarkKind : uint8_t { Right = 1, Wrong = 2 };

void PutBlanks(int count) {
    for (int i = 0; i < count; ++i)
        PutChar(' ');
}

void ShowNameHint(uint8_t colour) {
    WriteAt(30, 25, "Wpisz swoje imie?", colour);
}

// Opens the name box in the look that the game box and the rating box then
// share, reads the name into `playerName`, and wipes the box and its shadow.
void AskPlayerName(WindowSpec& dialogSpec, BoundedText<20>& playerName) {
    dialogSpec.frameColour = kWhite;
    dialogSpec.shadowColour = kBlack;
    dialogSpec.background = kLightGrey;
    dialogSpec.titleColour = kWhite;
    dialogSpec.frameStyle = FrameStyle::Double;
    dialogSpec.screenType = ScreenType::Rows25;
    dialogSpec.titleAlign = TitleAlign::Middle;
    dialogSpec.title = " Imie ";
    OpenTitledWindow({15, 10, 60, 12}, dialogSpec);
    WriteAt(17, 11, "Podaj swoje imie: ", kWhite);
    SetWindow(35, 11, 57, 11);
    ReadLineInto(playerName, 20);
    SetBackground(kBlue);
    SetTextColour(kWhite);
    SetWindow(15, 10, 62, 13);
    ClearWindow();
    SetWindow(1, 1, kScreenWidth, kScreenHeight);
}

uint8_t PickQuestion(uint8_t setSize) {
    return static_cast<uint8_t>(RandomBelow(setSize));
}

void ShowQuestion(const QuestionEntry& entry) {
    SetBackground(kLightGrey);
    SetTextColour(kWhite);
    MoveCursor(12, 12);
    PutText("Stolica ");
    PutText(entry.country);
}

// `count` is that kind's count so far, 1 to 23; a kind without a name writes
// nothing.
void MarkResult(MarkKind kind, uint8_t count) {
    SetBackground(kLightGreen);  // shows as green
    SetTextColour(kWhite);
    if (kind == MarkKind::Right) {
        MoveCursor(2, 25 - count);
        PutText("Dobrze");
    } else if (kind == MarkKind::Wrong) {
        MoveCursor(73, 25 - count);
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
    DrawFrame({1, 1, 8, 25}, FrameStyle::Double, kWhite, kLightBlue, ScreenType::Rows25);
    DrawFrame({72, 1, 79, 25}, FrameStyle::Double, kWhite, kLightBlue, ScreenType::Rows25);
    DrawFrame({9, 1, 71, 3}, FrameStyle::Double, kWhite, kLightBlue, ScreenType::Rows25);
    WriteAt(static_cast<uint8_t>(40 - (length / 2 + 1)), 1, title, kLightCyan);
    WriteAt(2, 1, "Dobrze", kLightCyan);
    WriteAt(74, 1, " Zle ", kLightCyan);
    DrawHLine(9, 24, 71, LineStyle::Single, kWhite);
    ShowNameHint(kYellow);
}

Flow PlayGame(GameState& game) {
    const QuestionBank& questions = game.questions;
    DrawGameScreen(questions.setTitle);
    AskPlayerName(game.dialogSpec, game.playerName);
    SetBackground(kBlue);
    WriteAt(11, 2, "Imie i nazwisko zawodnika: ", kWhite);
    WriteAt(38, 2, game.playerName, kWhite);
    game.dialogSpec.title = "Gra";
    OpenTitledWindow({10, 11, 69, 15}, game.dialogSpec);
    DrawHLine(11, 13, 68, LineStyle::Double, kWhite);
    SetBackground(kBlue);
    ShowNameHint(kBlue);
    WriteAt(20, 25, "ESC - Wyjdz            F5 - Od nowa", kYellow);

    uint8_t rightCount = 0;
    uint8_t wrongCount = 0;
    for (int questionCount = 1; questionCount <= kQuestions; ++questionCount) {
        const QuestionEntry& entry = questions.questionTable[PickQuestion(questions.setSize)];
        ShowQuestion(entry);
        const Answer answer = EditAnswer(40, 12, 28, kWhite);
        if (answer.flow != Flow::Go) return answer.flow;
        if (answer.text.view() == entry.capital.view()) {
            ++rightCount;
            MarkResult(MarkKind::Right, rightCount);
            StartTone(600);
            Pause(400);
            StopTone();
        } else {
            ++wrongCount;
            MoveCursor(12, 14);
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
            SetBackground(kLightGrey);
            MoveCursor(12, 14);
            PutBlanks(57);
        }
        // Blanks over the whole inside of the question's row.
        SetBackground(kLightGrey);
        MoveCursor(11, 12);
        PutBlanks(58);
    }
    return ShowRating(game.dialogSpec, game.playerName, rightCount);
}
