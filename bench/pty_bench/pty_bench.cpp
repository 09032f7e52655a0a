// Benchmarks of the real program in a pseudo-terminal of 80x25: the bytes it
// sends for each kind of update beside the least they could be, its CPU time
// and wake-ups while it waits, its memory over a game and over restarts, its
// start-up and key response times, and the pauses after an answer. Prints
// table rows of medians; it passes or fails nothing.
//
//   pty_bench PROGRAM startup RUNS    start-up time and the first screen
//   pty_bench PROGRAM game RUNS       menu moves, answers, whole games, pauses
//   pty_bench PROGRAM pauses RUNS     the pauses only, typing as a player does
//   pty_bench PROGRAM idle RUNS       10 s at the menu, the answer, the rating
//   pty_bench PROGRAM memory RESTARTS memory after 1 and after RESTARTS restarts
//   pty_bench tones RECORDING         the tones in a recording of the sound
//
// The terminal is xterm-256color (or $BENCH_TERM) in a UTF-8 locale. The
// answers come from the question bank itself: the bench reads the country off
// the screen, where the game's layout puts it, and looks its capital up in
// set 1.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/pty_bench/least_bytes.h"
#include "bench/pty_bench/process_stats.h"
#include "bench/pty_bench/program_run.h"
#include "bench/tone_check/tone_analysis.h"
#include "game/layout.h"
#include "questions/continents.h"
#include "tests/support/game_driver.h"

namespace globika::bench {

using namespace globika::game;
using namespace globika::questions;

namespace {

constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kF5 = "\x1b[15~";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEscape = "\x1b";
constexpr int kWaitMs = 5000;
// How long the output must rest before an update counts as complete.
constexpr int kQuietMs = 15;

const char* program = nullptr;
const char* term = "xterm-256color";
QuestionBank set1;  // the set every game here plays

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void Row(const std::string& measure, const std::string& figure, const std::string& least,
         const std::string& ratio, const std::string& target) {
    std::printf("| %s | %s | %s | %s | %s |\n", measure.c_str(), figure.c_str(), least.c_str(),
                ratio.c_str(), target.c_str());
    std::fflush(stdout);
}

[[noreturn]] void Fail(const ProgramRun& run, const char* what) {
    std::fprintf(stderr, "pty_bench: timed out waiting for %s; the screen:\n", what);
    for (int row = 1; row <= kRows; ++row)
        std::fprintf(stderr, "%s\n", Text(run, row, 1, kColumns).c_str());
    std::exit(1);
}

int64_t Await(ProgramRun& run, const char* what, auto until) {
    const int64_t at = ReadUntil(run, kWaitMs, until);
    if (at < 0) Fail(run, what);
    return at;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The cursor stands right of the highlighted label, under the heading.
bool MenuShown(const ProgramRun& run, int entry) {
    const int width = kMenuLabels.x2 - kMenuLabels.x1 + 1;
    return CursorAt(run, kMenuLabels.x2 + 1, kMenuLabels.y1 - 1 + entry) &&
           Text(run, kHeadingRow, kMenuLabels.x1, width).find("WYBIERZ KONTYNENT") !=
               std::string::npos;
}

// The cursor stands at the start of the name field, after the prompt.
bool NameAsked(const ProgramRun& run) {
    return CursorAt(run, kNameField.x1, kNameField.y1) &&
           Text(run, kNameField.y1, kNameField.x1 - 18, 18) == "Podaj swoje imie: ";
}

// The cursor stands at the start of an empty answer field.
bool QuestionShown(const ProgramRun& run) {
    return CursorAt(run, kAnswerColumn, kQuestionRow) &&
           Text(run, kQuestionRow, kQuestionColumn, 8) == "Stolica " &&
           Trimmed(Text(run, kQuestionRow, kAnswerColumn, kAnswerLength)).empty();
}

// The cursor stands after the comment, of 29 characters, the last thing drawn.
bool RatingShown(const ProgramRun& run) {
    return CursorAt(run, kCommentColumn + 29, kCommentRow) &&
           Text(run, kScoreRow, kScoreColumn, 6) == "Zdobyl";
}

// The capital of the country asked on the screen, from set 1.
std::string CapitalAsked(const ProgramRun& run) {
    const std::string country = tests::CountryOfQuestion(
        Text(run, kQuestionRow, kQuestionColumn, kAnswerColumn - kQuestionColumn));
    const int row = tests::RowOfCountry(set1, country);
    if (row >= 0) return std::string(set1.questionTable[row].capital.view());
    std::fprintf(stderr, "pty_bench: no capital for \"%s\" in set 1\n", country.c_str());
    std::exit(1);
}

// The updates read so far, for the bytes and the least of the next one.
struct Tracker {
    ModelScreen shown;  // as the last update left the screen
    Pen pen;            // as the least encoding of the last update left it
    long bytes = 0;
    long toneBytes = 0;
    long writes = 0;
};

struct Update {
    long bytes = 0;
    long toneBytes = 0;  // of them, a tone's
    long least = 0;
    long writes = 0;
};

Tracker TrackFrom(const ProgramRun& run) {
    Tracker tracker;
    tracker.shown = TakeSnapshot(run);
    tracker.bytes = run.bytes;
    tracker.toneBytes = run.toneBytes;
    tracker.writes = ReadProcessStats(run.pid).writeCalls;
    return tracker;
}

// Reads until the output rests, and closes the update there.
Update NextUpdate(ProgramRun& run, Tracker& tracker) {
    Settle(run, kQuietMs);
    const ModelScreen now = TakeSnapshot(run);
    Update update;
    update.bytes = run.bytes - tracker.bytes;
    update.toneBytes = run.toneBytes - tracker.toneBytes;
    update.least = LeastBytes(tracker.shown, now, tracker.pen);
    const long writes = ReadProcessStats(run.pid).writeCalls;
    update.writes = writes - tracker.writes;
    tracker.shown = now;
    tracker.bytes = run.bytes;
    tracker.toneBytes = run.toneBytes;
    tracker.writes = writes;
    return update;
}

void Add(Update& total, const Update& update) {
    total.bytes += update.bytes;
    total.least += update.least;
    total.writes += update.writes;
}

void Start(ProgramRun& run, int64_t* startNs = nullptr) {
    if (!StartProgram(run, program, term, startNs)) {
        std::perror("pty_bench: forkpty");
        std::exit(1);
    }
}

void Quit(ProgramRun& run) {
    SendKeys(run, kEscape);
    ReadUntil(run, kWaitMs, [&] { return run.ended; });
    StopProgram(run);
}

std::string Ratio(double bytes, double least) {
    return least > 0 ? Format("%.2f", bytes / least) : "-";
}

// ---- start-up

void MeasureStartup(int runs) {
    ModelScreen reference;
    std::vector<double> startup, firstByte, bytes, least, writes;
    for (int i = 0; i <= runs; ++i) {
        ProgramRun run;
        int64_t startNs = 0;
        Start(run, &startNs);
        int64_t shownNs;
        if (i == 0) {
            // A first run to learn what the complete first screen is.
            Await(run, "the menu", [&] { return MenuShown(run, 1); });
            Settle(run, 200);
            reference = TakeSnapshot(run);
            Quit(run);
            continue;
        }
        shownNs = Await(run, "the first screen", [&] {
            const ModelScreen now = TakeSnapshot(run);
            return std::memcmp(&now, &reference, sizeof now) == 0;
        });
        startup.push_back(Ms(shownNs - startNs));
        firstByte.push_back(Ms(run.firstReadNs - startNs));
        Settle(run, 50);
        bytes.push_back(static_cast<double>(run.bytes));
        writes.push_back(static_cast<double>(ReadProcessStats(run.pid).writeCalls));
        Pen pen;
        least.push_back(static_cast<double>(LeastBytes(ModelScreen{}, TakeSnapshot(run), pen)));
        Quit(run);
    }
    const double b = Median(bytes), l = Median(least);
    Row("bytes: first screen", Format("%.0f", b) + Format(" in %.0f writes", Median(writes)),
        Format("%.0f", l), Ratio(b, l), "ratio <= 1.1");
    Row("start-up: exec to the complete first screen",
        Format("%.1f ms", Median(startup)) + Format(" (first byte at %.1f ms)", Median(firstByte)),
        "-", "-", "<= 30 ms");
}

// ---- games

// The update whose bytes for the screen (a tone's left out) came furthest
// above the least they could be.
struct Worst {
    double ratio = 0;
    Update update;
    std::string what;
};

void Note(Worst& worst, const Update& update, const char* what) {
    if (update.least <= 0) return;
    const double ratio =
        static_cast<double>(update.bytes - update.toneBytes) / static_cast<double>(update.least);
    if (ratio > worst.ratio) worst = Worst{ratio, update, what};
}

struct GameFigures {
    std::vector<double> moveBytes, moveLeast, moveWrites, moveResponse;
    std::vector<double> echoResponse;
    // Six-letter answers: all bytes from the first letter to the next
    // question, the least for those updates, the least for the echoes alone.
    std::vector<double> rightBytes, rightLeast, rightLetters, rightWrites;
    std::vector<double> wrongBytes, wrongLeast, wrongLetters, wrongWrites;
    std::vector<double> rightPause, wrongPause;      // Enter to the next question
    std::vector<double> rightShowing, wrongShowing;  // verdict on screen to the next question
    std::vector<double> gameBytes, gameLeast, gameWrites, peakRss;
    Worst worst;
};

// Plays a whole game of set 1 after two rounds of the menu, answering with
// the capital where it has six letters and with a wrong six-letter word
// elsewhere; `paceMs` between keys, as a player types, or none.
void PlayGame(GameFigures& figures, int paceMs) {
    ProgramRun run;
    Start(run);
    Await(run, "the menu", [&] { return MenuShown(run, 1); });
    Tracker tracker = TrackFrom(run);
    NextUpdate(run, tracker);

    // Two rounds of the menu.
    for (int i = 0; i < 14; ++i) {
        const int next = (i + 1) % 7 + 1;
        const int64_t sent = SendKeys(run, kDown);
        const int64_t shown = Await(run, "a menu move", [&] { return MenuShown(run, next); });
        figures.moveResponse.push_back(Ms(shown - sent));
        const Update update = NextUpdate(run, tracker);
        Note(figures.worst, update, "a menu move");
        figures.moveBytes.push_back(static_cast<double>(update.bytes));
        figures.moveLeast.push_back(static_cast<double>(update.least));
        figures.moveWrites.push_back(static_cast<double>(update.writes));
    }

    Update game;
    // Each update of the game counts towards the whole and the worst.
    auto next = [&](const char* what) {
        const Update update = NextUpdate(run, tracker);
        Note(figures.worst, update, what);
        return update;
    };
    SendKeys(run, kEnter);
    Await(run, "the name dialog", [&] { return NameAsked(run); });
    Add(game, next("the name dialog"));
    for (int i = 0; i < 3; ++i) {
        SendKeys(run, std::string_view("Ala" + i, 1));
        Await(run, "the name's echo",
              [&] { return CursorAt(run, kNameField.x1 + 1 + i, kNameField.y1); });
        Add(game, next("a letter of the name"));
    }
    SendKeys(run, kEnter);
    Await(run, "the first question", [&] { return QuestionShown(run); });
    Add(game, next("the first question"));

    int right = 0, wrong = 0;
    for (int question = 1; question <= 23; ++question) {
        const std::string capital = CapitalAsked(run);
        const std::string answer = capital.size() == 6 ? capital : "qwerty";
        Update all, letters;
        for (size_t i = 0; i < answer.size(); ++i) {
            const int64_t sent = SendKeys(run, std::string_view(answer).substr(i, 1));
            const int64_t shown = Await(run, "an echoed letter", [&] {
                return CursorAt(run, kAnswerColumn + 1 + static_cast<int>(i), kQuestionRow);
            });
            figures.echoResponse.push_back(Ms(shown - sent));
            const Update update = next("a letter of an answer");
            Add(letters, update);
            Add(all, update);
            ReadFor(run, paceMs);
        }
        const bool isRight = answer == capital;
        isRight ? ++right : ++wrong;
        const int64_t entered = SendKeys(run, kEnter);
        // The cursor stands after the new mark.
        const int64_t verdict = Await(run, "the verdict", [&] {
            return isRight ? CursorAt(run, kRightMarks.x2, MarkRow(kRightMarks, right))
                           : CursorAt(run, kWrongMarks.x2, MarkRow(kWrongMarks, wrong));
        });
        Add(all, next(isRight ? "a right answer's verdict" : "a wrong answer's verdict"));
        const int64_t shown =
            question < 23 ? Await(run, "the next question", [&] { return QuestionShown(run); })
                          : Await(run, "the rating", [&] { return RatingShown(run); });
        if (question < 23) {
            (isRight ? figures.rightPause : figures.wrongPause).push_back(Ms(shown - entered));
            (isRight ? figures.rightShowing : figures.wrongShowing).push_back(Ms(shown - verdict));
        }
        Add(all, next(question < 23 ? "the next question" : "the rating"));
        Add(game, all);
        if (question < 23) {
            (isRight ? figures.rightBytes : figures.wrongBytes)
                .push_back(static_cast<double>(all.bytes));
            (isRight ? figures.rightLeast : figures.wrongLeast)
                .push_back(static_cast<double>(all.least));
            (isRight ? figures.rightLetters : figures.wrongLetters)
                .push_back(static_cast<double>(letters.least));
            (isRight ? figures.rightWrites : figures.wrongWrites)
                .push_back(static_cast<double>(all.writes));
        }
    }
    figures.gameBytes.push_back(static_cast<double>(game.bytes));
    figures.gameLeast.push_back(static_cast<double>(game.least));
    figures.gameWrites.push_back(static_cast<double>(game.writes));
    figures.peakRss.push_back(static_cast<double>(ReadProcessStats(run.pid).peakRssKiB));
    Quit(run);
}

void AnswerRows(const char* kind, const std::vector<double>& bytes,
                const std::vector<double>& least, const std::vector<double>& letters,
                const std::vector<double>& writes) {
    if (bytes.empty()) {
        Row(std::string("bytes: ") + kind, "no sample", "-", "-", "-");
        return;
    }
    const double b = Median(bytes), l = Median(least), e = Median(letters);
    Row(std::string("bytes: ") + kind,
        Format("%.0f", b) + Format(", %.0f beyond the echoes' least", b - e) +
            Format(" (%.0f writes)", Median(writes)),
        Format("%.0f", l), Ratio(b, l), "<= 400 beyond the echoes, ratio <= 1.1");
}

void PauseRows(const GameFigures& figures) {
    const double draw = Median(figures.echoResponse);
    auto pause = [&](const char* kind, const std::vector<double>& entered,
                     const std::vector<double>& showing, const char* target) {
        if (entered.empty()) {
            Row(kind, "no sample", "-", "-", target);
            return;
        }
        Row(kind,
            Format("%.1f ms", Median(entered) - draw) +
                Format(" (Enter to next question %.1f ms", Median(entered)) +
                Format(", verdict shown %.1f ms)", Median(showing)),
            "-", "-", target);
    };
    pause("pause after a right answer", figures.rightPause, figures.rightShowing, "400 +- 5 ms");
    pause("pause after a wrong answer", figures.wrongPause, figures.wrongShowing, "900 +- 5 ms");
}

void MeasurePauses(int runs) {
    GameFigures figures;
    for (int i = 0; i < runs; ++i)
        PlayGame(figures, 150);
    PauseRows(figures);
}

void MeasureGames(int runs) {
    GameFigures figures;
    for (int i = 0; i < runs; ++i)
        PlayGame(figures, 0);
    const double moveBytes = Median(figures.moveBytes), moveLeast = Median(figures.moveLeast);
    Row("bytes: one menu move",
        Format("%.0f", moveBytes) + Format(" in %.0f writes", Median(figures.moveWrites)),
        Format("%.0f", moveLeast), Ratio(moveBytes, moveLeast), "<= 80, ratio <= 1.1");
    AnswerRows("a right answer (6 letters, Enter, verdict, blanking)", figures.rightBytes,
               figures.rightLeast, figures.rightLetters, figures.rightWrites);
    AnswerRows("a wrong answer (6 letters, Enter, verdict, correction, blanking)",
               figures.wrongBytes, figures.wrongLeast, figures.wrongLetters, figures.wrongWrites);
    const double gameBytes = Median(figures.gameBytes), gameLeast = Median(figures.gameLeast);
    Row("bytes: a whole game (name, 23 answers, rating)",
        Format("%.0f", gameBytes) + Format(" in %.0f writes", Median(figures.gameWrites)),
        Format("%.0f", gameLeast), Ratio(gameBytes, gameLeast), "ratio <= 1.1");
    const Worst& worst = figures.worst;
    const Update& w = worst.update;
    Row("bytes: the worst update, " + worst.what,
        Format("%.0f", static_cast<double>(w.bytes - w.toneBytes)) +
            (w.toneBytes > 0 ? Format(" and a tone's %.0f", static_cast<double>(w.toneBytes))
                             : std::string()) +
            Format(" in %.0f writes", static_cast<double>(w.writes)),
        Format("%.0f", static_cast<double>(w.least)), Format("%.2f", worst.ratio), "ratio <= 1.25");
    Row("memory: peak resident, a whole game", Format("%.0f KiB", Median(figures.peakRss)), "-",
        "-", "< 12 MiB");
    const double draw = Median(figures.echoResponse);
    Row("response: Down on the menu to the screen", Format("%.2f ms", Median(figures.moveResponse)),
        "-", "-", "<= 5 ms");
    Row("response: a letter to its echo", Format("%.2f ms", draw), "-", "-", "<= 5 ms");
    PauseRows(figures);
}

// ---- idle

struct IdleFigures {
    double cpuMs = 0;
    long wakeUps = 0;
    long involuntary = 0;
    int threads = 0;
};

IdleFigures Idle(ProgramRun& run, int seconds) {
    // What the last update and the sound left to finish.
    Settle(run, 100);
    ReadFor(run, 2500);
    const ProcessStats before = ReadProcessStats(run.pid);
    ReadFor(run, seconds * 1000);
    const ProcessStats after = ReadProcessStats(run.pid);
    return IdleFigures{Ms(after.cpuNs - before.cpuNs), after.wakeUps - before.wakeUps,
                       after.involuntary - before.involuntary, after.threads};
}

void AnswerRight(ProgramRun& run, int question) {
    const std::string capital = CapitalAsked(run);
    for (size_t i = 0; i < capital.size(); ++i) {
        SendKeys(run, std::string_view(capital).substr(i, 1));
        Await(run, "an echoed letter",
              [&] { return CursorAt(run, kAnswerColumn + 1 + static_cast<int>(i), kQuestionRow); });
    }
    SendKeys(run, kEnter);
    const int markColumn = kRightMarks.x1 + 1;
    if (question < 23)
        Await(run, "the next question", [&] {
            return QuestionShown(run) &&
                   Trimmed(Text(run, MarkRow(kRightMarks, 1), markColumn, 6)) != "" &&
                   Text(run, MarkRow(kRightMarks, question), markColumn, 6) == "Dobrze";
        });
    else
        Await(run, "the rating", [&] { return RatingShown(run); });
}

void MeasureIdle(int runs) {
    constexpr int kSeconds = 10;
    std::vector<IdleFigures> menu, answer, rating;
    for (int i = 0; i < runs; ++i) {
        ProgramRun run;
        Start(run);
        Await(run, "the menu", [&] { return MenuShown(run, 1); });
        menu.push_back(Idle(run, kSeconds));
        SendKeys(run, kEnter);
        Await(run, "the name dialog", [&] { return NameAsked(run); });
        SendKeys(run, "A");
        Await(run, "the name's echo",
              [&] { return CursorAt(run, kNameField.x1 + 1, kNameField.y1); });
        SendKeys(run, kEnter);
        Await(run, "the first question", [&] { return QuestionShown(run); });
        // Tones first, so that the sound has been used and let go.
        AnswerRight(run, 1);
        AnswerRight(run, 2);
        answer.push_back(Idle(run, kSeconds));
        for (int question = 3; question <= 23; ++question)
            AnswerRight(run, question);
        rating.push_back(Idle(run, kSeconds));
        Quit(run);
    }
    auto rows = [&](const char* place, const std::vector<IdleFigures>& all) {
        std::vector<double> cpu, wakeUps, involuntary, threads;
        for (const IdleFigures& f : all) {
            cpu.push_back(f.cpuMs);
            wakeUps.push_back(static_cast<double>(f.wakeUps));
            involuntary.push_back(static_cast<double>(f.involuntary));
            threads.push_back(f.threads);
        }
        Row(std::string("idle 10 s ") + place,
            Format("%.2f ms CPU, ", Median(cpu)) + Format("%.0f wake-ups", Median(wakeUps)) +
                Format(" (%.0f involuntary switches, ", Median(involuntary)) +
                Format("%.0f threads)", Median(threads)),
            "-", "-", "0 wake-ups");
    };
    rows("at the menu", menu);
    rows("in the answer field", answer);
    rows("in the rating box", rating);
}

// ---- memory

void MeasureMemory(int restarts) {
    ProgramRun run;
    Start(run);
    Await(run, "the menu", [&] { return MenuShown(run, 1); });
    auto toAnswer = [&] {
        SendKeys(run, kEnter);
        Await(run, "the name dialog", [&] { return NameAsked(run); });
        SendKeys(run, "A");
        Await(run, "the name's echo",
              [&] { return CursorAt(run, kNameField.x1 + 1, kNameField.y1); });
        SendKeys(run, kEnter);
        Await(run, "the question", [&] { return QuestionShown(run); });
    };
    toAnswer();
    long afterOne = 0;
    const int64_t begun = NowNs();
    for (int i = 1; i <= restarts; ++i) {
        SendKeys(run, kF5);
        Await(run, "the menu after F5", [&] { return MenuShown(run, 1); });
        toAnswer();
        if (i == 1) {
            Settle(run, 50);
            afterOne = ReadProcessStats(run.pid).rssKiB;
        }
    }
    Settle(run, 50);
    const ProcessStats last = ReadProcessStats(run.pid);
    Row("memory: resident after 1 restart from the answer field", Format("%.0f KiB", afterOne), "-",
        "-", "-");
    Row(Format("memory: resident after %.0f restarts", restarts),
        Format("%.0f KiB", last.rssKiB) + Format(" (%+.0f KiB; ", last.rssKiB - afterOne) +
            Format("%.2f ms a restart)", Ms(NowNs() - begun) / restarts),
        "-", "-", "growth <= 64 KiB");
    Quit(run);
}

// ---- tones

void MeasureTones(const char* path) {
    std::vector<int16_t> samples;
    if (!ReadRecording(path, samples)) {
        std::perror(path);
        std::exit(2);
    }
    std::vector<double> highLength, highHz, lowLength, lowHz;
    for (const Tone& tone : FindTones(samples)) {
        const bool high = tone.hz > 350;
        (high ? highLength : lowLength).push_back(tone.lengthMs);
        (high ? highHz : lowHz).push_back(tone.hz);
    }
    auto row = [](const char* kind, const std::vector<double>& hz,
                  const std::vector<double>& length, const char* target) {
        if (hz.empty()) {
            Row(kind, "none recorded", "-", "-", target);
            return;
        }
        Row(std::string(kind) + Format(" (%.0f recorded)", static_cast<double>(hz.size())),
            Format("%.2f Hz, ", Median(hz)) + Format("%.1f ms", Median(length)) +
                Format(" (%.1f", *std::min_element(length.begin(), length.end())) +
                Format(" to %.1f ms)", *std::max_element(length.begin(), length.end())),
            "-", "-", target);
    };
    row("tone after a right answer", highHz, highLength, "600 Hz, 400 ms");
    row("tone after a wrong answer", lowHz, lowLength, "100 Hz, 600 ms");
}

int Count(const char* text) {
    const int n = std::atoi(text);
    return n > 0 ? n : 1;
}

}  // namespace

}  // namespace globika::bench

int main(int argc, char** argv) {
    using namespace globika::bench;
    signal(SIGPIPE, SIG_IGN);
    if (argc == 3 && std::strcmp(argv[1], "tones") == 0) {
        MeasureTones(argv[2]);
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: pty_bench PROGRAM startup|game|pauses|idle|memory COUNT\n"
                     "       pty_bench tones RECORDING\n");
        return 2;
    }
    program = argv[1];
    if (const char* chosen = std::getenv("BENCH_TERM")) term = chosen;
    if (TakeQuestionTable(set1) == nullptr) return 1;
    LoadContinent(set1, 1);
    const std::string_view what = argv[2];
    const int count = Count(argv[3]);
    if (what == "startup")
        MeasureStartup(count);
    else if (what == "game")
        MeasureGames(count);
    else if (what == "pauses")
        MeasurePauses(count);
    else if (what == "idle")
        MeasureIdle(count);
    else if (what == "memory")
        MeasureMemory(count);
    else
        return 2;
    return 0;
}
