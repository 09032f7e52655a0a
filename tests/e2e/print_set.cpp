// Prints one country set as the game loads it, a row a line: the country, a
// tab, the capital. The end-to-end game test answers its questions from here,
// so it never holds a copy of the sets.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "questions/continents.h"

using namespace globika::questions;

namespace {

void PrintText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int continent = argc == 2 ? std::atoi(argv[1]) : 0;
    if (continent < 1 || continent > kContinentCount) {
        std::fputs("usage: print_set CONTINENT (1-7)\n", stderr);
        return 2;
    }
    QuestionBank questions;
    if (TakeQuestionTable(questions) == nullptr) return 1;
    LoadContinent(questions, static_cast<Continent>(continent));
    for (int row = 0; row < questions.setSize; ++row) {
        PrintText(questions.questionTable[row].country);
        std::putchar('\t');
        PrintText(questions.questionTable[row].capital);
        std::putchar('\n');
    }
    ReleaseQuestionTable(questions);
    return 0;
}
