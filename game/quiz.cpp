#include "game/quiz.h"

#include <string_view>

#include "console/console.h"
#include "game/answer_editor.h"
#include "game/rating.h"
#include "game/text_out.h"
#include "questions/continents.h"
#include "screenkit/frames.h"

BoundedText<20> playerName;
WindowSpec dialogSpec;

namespace {

constexpr int kQuestions = 23;

void PutBlanks(int count) {
    for (int i = 0; i < count; ++i)
        PutChar(' ');
}

}  // namespace

void DrawGameScreen() {
    BoundedText<55> widened;
    widened = " ";
    for (char c : setTitle.view())
        widened.push_back(c);
    widened.push_back(' ');
    setTitle = widened;
    const int length = setTitle.size();

    SetBackground(1);
    SetTextColour(15);
    ClearWindow();
    DrawFrame({1, 1, 8, 25}, FrameStyle::Double, 15, 9, ScreenType::Rows25);
    DrawFrame({72, 1, 79, 25}, FrameStyle::Double, 15, 9, ScreenType::Rows25);
    DrawFrame({9, 1, 71, 3}, FrameStyle::Double, 15, 9, ScreenType::Rows25);
    WriteAt(static_cast<uint8_t>(40 - (length / 2 + 1)), 1, setTitle, 11);
    WriteAt(2, 1, "Dobrze", 11);
    WriteAt(74, 1, " Zle ", 11);
    DrawHLine(9, 24, 71, LineStyle::Single, 15);
    WriteAt(30, 25, "Wpisz swoje imie?", 14);
}

void AskPlayerName() {
    dialogSpec.frameColour = 15;
    dialogSpec.shadowColour = 0;
    dialogSpec.background = 7;
    dialogSpec.titleColour = 15;
    dialogSpec.frameStyle = FrameStyle::Double;
    dialogSpec.screenType = ScreenType::Rows25;
    dialogSpec.titleAlign = TitleAlign::Middle;
    dialogSpec.title = " Imie ";
    OpenTitledWindow({15, 10, 60, 12}, dialogSpec);
    WriteAt(17, 11, "Podaj swoje imie: ", 15);
    SetWindow(35, 11, 57, 11);
    ReadLineInto(playerName, 20);
    SetBackground(1);
    SetTextColour(15);
    SetWindow(15, 10, 62, 13);
    ClearWindow();
    SetWindow(1, 1, 80, 25);
}

uint8_t PickQuestion() {
    return static_cast<uint8_t>(RandomBelow(setSize));
}

void ShowQuestion(uint8_t row) {
    SetBackground(7);
    SetTextColour(15);
    MoveCursor(12, 12);
    PutText("Stolica ");
    PutText(questionTable[row].country);
}

void MarkResult(uint8_t kind, uint8_t count) {
    SetBackground(10);
    SetTextColour(15);
    if (kind == 1) {
        MoveCursor(2, 25 - count);
        PutText("Dobrze");
    } else if (kind == 2) {
        MoveCursor(73, 25 - count);
        PutText(" Zle  ");
    }
}

Flow PlayGame() {
    DrawGameScreen();
    AskPlayerName();
    SetBackground(1);
    WriteAt(11, 2, "Imie i nazwisko zawodnika: ", 15);
    WriteAt(38, 2, playerName, 15);
    dialogSpec.title = "Gra";
    OpenTitledWindow({10, 11, 69, 15}, dialogSpec);
    DrawHLine(11, 13, 68, LineStyle::Double, 15);
    SetBackground(1);
    WriteAt(30, 25, "Wpisz swoje imie?", 1);
    WriteAt(20, 25, "ESC - Wyjdz            F5 - Od nowa", 14);

    uint8_t rightCount = 0;
    uint8_t wrongCount = 0;
    for (int questionCount = 1; questionCount <= kQuestions; ++questionCount) {
        const uint8_t row = PickQuestion();
        ShowQuestion(row);
        const Answer answer = EditAnswer(40, 12, 28, 15);
        if (answer.flow != Flow::Go) return answer.flow;
        const QuestionEntry& entry = questionTable[row];
        if (answer.text.view() == entry.capital.view()) {
            ++rightCount;
            MarkResult(1, rightCount);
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
            MarkResult(2, wrongCount);
            StartTone(100);
            Pause(600);
            StopTone();
            Pause(300);
            SetBackground(7);
            MoveCursor(12, 14);
            PutBlanks(57);
        }
        SetBackground(7);
        MoveCursor(11, 12);
        PutBlanks(58);
    }
    return ShowRating(rightCount);
}
