// The seven country sets and the question table that holds the set in play.
//
// Each set is a list of rows: the country's name in the Polish genitive, as it
// completes the question "Stolica ...", and its capital exactly as the player
// must type it (letter case, blanks and hyphens included). The texts are kept
// as they have always been asked, spellings included.
#include "questions/continents.h"

#include <new>
#include <span>

namespace globika::questions {

namespace {

// One row of a built-in set. Both members are plain pointers to string literals, so the sets can
// be compile-time constants, own no memory and stay valid for the whole run. The order of the two
// strings matters: they have the same type, so a swapped pair would still compile and would ask
// for the country by its capital. The number beside each row is its index in the array, and also
// its row in the question table once the set is loaded.
struct CountryCapital {
    // Must fit the 25 characters of QuestionEntry::country; the longest now is "Stanow
    // Zjednoczonych" with 20. Keep names distinct within a set, since the headless tour finds the
    // row by the name on the screen. The same name in two sets does no harm ("Litwy" is in Europe
    // and in the former Soviet Union), because a lookup covers only the rows of the set in play.
    const char* country;
    // Must fit 25 characters as well; the longest now is "forte-de-france" with 15. A capital does
    // not identify its row: "kingston" answers both "Jamajki" and "Saint Vincent", so look up from
    // country to capital and not the other way.
    const char* capital;
};

// Europe
constexpr CountryCapital kEurope[] = {
    {"Portugali", "lizbona"},        // 0
    {"Hiszpani", "madryt"},          // 1
    {"Andory", "andora"},            // 2
    {"Francji", "paryz"},            // 3
    {"Monako", "monako"},            // 4
    {"Szwajcari", "berno"},          // 5
    {"Lichtensteinu", "vaduz"},      // 6
    {"Austri", "wieden"},            // 7
    {"Belgi", "bruksela"},           // 8
    {"Holandi", "amsterdam"},        // 9
    {"Luksemburgu", "luksemburg"},   // 10
    {"Niemiec", "berlin"},           // 11
    {"Angli", "londyn"},             // 12
    {"Irlandi", "dublin"},           // 13
    {"Islandi", "reykjawik"},        // 14
    {"Norwegi", "oslo"},             // 15
    {"Szwecji", "sztokholm"},        // 16
    {"Dani", "kopenhaga"},           // 17
    {"Finlandi", "helsinki"},        // 18
    {"Rosji", "moskwa"},             // 19
    {"Litwy", "wilno"},              // 20
    {"Lotwy", "ryga"},               // 21
    {"Estoni", "tallin"},            // 22
    {"Polski", "warszawa"},          // 23
    {"Bialorusi", "minsk"},          // 24
    {"Ukarainy", "kijow"},           // 25
    {"Moldawia", "kiszyniow"},       // 26
    {"Czech", "praga"},              // 27
    {"Slowacji", "bratyslawa"},      // 28
    {"Wegier", "budapeszt"},         // 29
    {"Rumuni", "bukareszt"},         // 30
    {"Bulgari", "sofia"},            // 31
    {"Grecji", "ateny"},             // 32
    {"Albani", "tirana"},            // 33
    {"Sloweni", "lublana"},          // 34
    {"Chorwacji", "zagrzeb"},        // 35
    {"Bosni", "sarajewo"},           // 36
    {"Nowej Jugoslawi", "belgrad"},  // 37
    {"Macedoni", "skopie"},          // 38
    {"Wloch", "rzym"},               // 39
    {"San Marino", "san marino"},    // 40
    {"Malty", "valletta"},           // 41
};

// North America
constexpr CountryCapital kNorthAmerica[] = {
    {"Grenlandi", "nauuk"},                  // 0
    {"Kanady", "ottawa"},                    // 1
    {"Stanow Zjednoczonych", "waszyngton"},  // 2
};

// South and Central America
constexpr CountryCapital kSouthAndCentralAmerica[] = {
    {"Antigui i Barbudy", "saint john"},      // 0
    {"Argentyny", "buenos aires"},            // 1
    {"Aruby", "oranjenstad"},                 // 2
    {"Bahhamy", "nassau"},                    // 3
    {"Barbadosu", "bridgetown"},              // 4
    {"Belizy", "belmopan"},                   // 5
    {"Boliwi", "sucre"},                      // 6
    {"Brazyli", "brasilia"},                  // 7
    {"Chile", "santiago"},                    // 8
    {"Dominiki", "roseau"},                   // 9
    {"Dominikanu", "santo domingo"},          // 10
    {"Ekwadoru", "quito"},                    // 11
    {"Grenady", "saint george"},              // 12
    {"Gujany", "georgetown"},                 // 13
    {"Gujany Francuskiej", "cayenne"},        // 14
    {"Gwatameli", "gwatamela"},               // 15
    {"Haiti", "port-au-prince"},              // 16
    {"Hondurasu", "tegucigalpa"},             // 17
    {"Jamajki", "kingston"},                  // 18
    {"Kolumbi", "bagota"},                    // 19
    {"Kostaryki", "san jose"},                // 20
    {"Kuby", "hawana"},                       // 21
    {"Martyniki", "forte-de-france"},         // 22
    {"Meksyku", "meksyk"},                    // 23
    {"Panamy", "panama"},                     // 24
    {"Nikaragui", "managua"},                 // 25
    {"Paragwaju", "asuncion"},                // 26
    {"Peru", "lima"},                         // 27
    {"Saint Christopher", "basseterre"},      // 28
    {"Saint Luci", "castries"},               // 29
    {"Saint Vincent", "kingston"},            // 30
    {"Salwadoru", "san salwador"},            // 31
    {"Surinamu", "paramaribo"},               // 32
    {"Trynidadu i Tobago", "port of spain"},  // 33
    {"Urugwaju", "montevideo"},               // 34
    {"Wenezueli", "caracas"},                 // 35
};

// Africa
constexpr CountryCapital kAfrica[] = {
    {"Algierji", "algier"},           // 0
    {"Angoli", "luanda"},             // 1
    {"Beninu", "porto novo"},         // 2
    {"Botswany", "gaborone"},         // 3
    {"Burkiny Faso", "wagadugu"},     // 4
    {"Burundi", "bujumbura"},         // 5
    {"Czadu", "dzamena"},             // 6
    {"Egiptu", "kair"},               // 7
    {"Etiopi", "addis abeba"},        // 8
    {"Gabonu", "libreville"},         // 9
    {"Gambi", "bandzul"},             // 10
    {"Gwinei", "konakri"},            // 11
    {"Gwinei-Bissau", "bissau"},      // 12
    {"Gwinei Rownikowej", "malabo"},  // 13
    {"Kamerunu", "jaunde"},           // 14
    {"Keni", "nairobi"},              // 15
    {"Komory", "noroni"},             // 16
    {"Konga", "brazzaville"},         // 17
    {"Lesotho", "maseru"},            // 18
    {"Liberi", "monrowia"},           // 19
    {"Libi", "trypolis"},             // 20
    {"Madagaskaru", "antananarivo"},  // 21
    {"Majoty", "mamodzou"},           // 22
    {"Malawi", "liongwe"},            // 23
    {"Mali", "bamako"},               // 24
    {"Maroka", "rabat"},              // 25
    {"Mauretani", "nuaknot"},         // 26
    {"Mauritiusu", "port louis"},     // 27
    {"Mozambiku", "maputo"},          // 28
    {"Nambi", "windhuk"},             // 29
    {"Nigeru", "niamej"},             // 30
    {"Nigeri", "abuja"},              // 31
    {"RPA", "pretoria"},              // 32
    {"RSA", "bangui"},                // 33
    {"Rwandy", "kigali"},             // 34
    {"Senegalu", "dakar"},            // 35
    {"Seszele", "victoria"},          // 36
    {"Sierra Leone", "freetow"},      // 37
    {"Somali", "mogadisz"},           // 38
    {"Suazi", "mbabane"},             // 39
    {"Sudanu", "chartum"},            // 40
    {"Togo", "lome"},                 // 41
    {"Tunezji", "tunis"},             // 42
    {"Ugandy", "kampala"},            // 43
    {"Zairu", "kinszasa"},            // 44
    {"Zambi", "lusaka"},              // 45
};

// Asia
constexpr CountryCapital kAsia[] = {
    {"Afganistanu", "kabul"},           // 0
    {"Arabi Saudyjskiej", "ar-rijad"},  // 1
    {"Bahrianu", "al-manama"},          // 2
    {"Bangladeszu", "dhaka"},           // 3
    {"Brunei", "bandar seri"},          // 4
    {"Chin", "pekin"},                  // 5
    {"Cypru", "nikozja"},               // 6
    {"Filipiny", "manilia"},            // 7
    {"Indii", "delhi"},                 // 8
    {"Indonezji", "dzakarta"},          // 9
    {"Iraku", "bagdad"},                // 10
    {"Iranu", "teheran"},               // 11
    {"Izraelu", "telawiw"},             // 12
    {"Japoni", "tokio"},                // 13
    {"Jemenu", "sana"},                 // 14
    {"Kambodzy", "phnom-penh"},         // 15
    {"Kataru", "doha"},                 // 16
    {"Korei Poludniowej", "seul"},      // 17
    {"Kor.Rep.Lud.Dem.", "phenian"},    // 18
    {"Kuwejtu", "kuwejt"},              // 19
    {"Laosu", "wientian"},              // 20
    {"Libanu", "bejrut"},               // 21
    {"Malediw", "male"},                // 22
    {"Malezji", "kuala lumpur"},        // 23
    {"Mongoli", "ulan bator"},          // 24
    {"Manmaru", "rangun"},              // 25
    {"Omanu", "maskat"},                // 26
    {"Pakistanu", "islamabad"},         // 27
    {"Singapuru", "singapur"},          // 28
    {"Sri Lanki", "kolombo"},           // 29
    {"Syri", "damaszek"},               // 30
    {"Tajlandi", "bangkok"},            // 31
    {"Tajwanu", "tajpei"},              // 32
    {"Turcji", "ankara"},               // 33
    {"Wietnamu", "hanoi"},              // 34
    {"ZEA         ", "Abu-Zabi"},       // 35
};

// Australia and Oceania
constexpr CountryCapital kAustraliaAndOceania[] = {
    {"Fidzi", "suwa"},                 // 0
    {"Guamu", "tamuning"},             // 1
    {"Kiribati", "tarawa"},            // 2
    {"Nowej Zelandi", "wellington"},   // 3
    {"Nowej Gwinei", "port moresby"},  // 4
    {"Samoy", "apia"},                 // 5
    {"Tongi", "nuku alofa"},           // 6
    {"Tuvalu", "funafuti"},            // 7
    {"Vanuatu", "vila"},               // 8
};

// states formed from the Soviet Union
constexpr CountryCapital kFormerSovietUnion[] = {
    {"Rosji", "moskwa"},             // 0
    {"Bialorusi", "minsk"},          // 1
    {"Ukrainy", "kijow"},            // 2
    {"Moldawi", "kiszyniow"},        // 3
    {"Armeni", "erewen"},            // 4
    {"Azerbejdzanu", "baku"},        // 5
    {"Turkmenistanu", "aszchabad"},  // 6
    {"Uzbekistanu", "taszkient"},    // 7
    {"Kazachstanu", "alma-ata"},     // 8
    {"Kirgistanu", "biszkek"},       // 9
    {"Tadzykistanu", "duszanbe"},    // 10
    {"Litwy", "wilno"},              // 11
    {"Lotwy", "ryga"},               // 12
    {"Estoni", "tallin"},            // 13
    {"Gruzji", "tibilisi"},          // 14
};

// Ties a set's title to its rows. The set's number is not stored: it is the position in kSets plus
// one, so moving an entry there changes which set a given number loads.
struct ContinentSet {
    // Copied into QuestionBank::setTitle, which has room for 55 characters. The longest, that of
    // set 7, already takes 53.
    const char* title;
    // A view of one of the arrays above, which takes its length from the array: a row added there
    // is counted without further change. The sets now run from 3 rows (North America) to 46
    // (Africa), which leaves 5 of the table's 51 rows spare.
    std::span<const CountryCapital> rows;
};

// In Continent order, 1 to 7.
constexpr ContinentSet kSets[] = {
    {"Europa.", kEurope},
    {"Ameryka Polnocna.", kNorthAmerica},
    {"Ameryka poludniowa i srodkowa.", kSouthAndCentralAmerica},
    {"Afryka.", kAfrica},
    {"Azja.", kAsia},
    {"Australia.", kAustraliaAndOceania},
    {"Panstwa powstale wyniku rozpadu Zwiazku Radzieckiego.", kFormerSovietUnion},
};

}  // namespace

// Comes before the first LoadContinent, which writes into this block. The pointer is both stored
// in the bank and returned, so the caller can test the result at once. Call it only while the bank
// holds no block: the old pointer is overwritten, and nothing else here would release what it
// pointed to.
QuestionEntry* TakeQuestionTable(QuestionBank& bank) {
    // The nothrow form reports lack of memory as null instead of throwing bad_alloc. The size is
    // fixed and not that of one set, so the same block serves for each set loaded later.
    bank.questionTable = new (std::nothrow) QuestionEntry[kQuestionTableRows];
    return bank.questionTable;
}

// Ends the use of the table, not of the whole bank: setSize and setTitle keep their last values,
// so a loop up to setSize must not run after this. Copying a QuestionBank copies just the pointer,
// so of several copies only one may release the block.
void ReleaseQuestionTable(QuestionBank& bank) {
    // The array form matches the new[] in TakeQuestionTable. Deleting null does nothing, so this
    // also works when the block could not be had.
    delete[] bank.questionTable;
    // Makes a second release harmless and lets a later TakeQuestionTable start afresh. Pointers
    // kept from the earlier TakeQuestionTable call are not reset and must not be used any more.
    bank.questionTable = nullptr;
}

// Needs a table taken beforehand. Loading 1 and then 2 shows what stays behind: Europe fills rows
// 0 to 41, North America then overwrites rows 0 to 2 and sets setSize to 3, and rows 3 to 41 still
// hold European countries. Readers must therefore stop at setSize and not at kQuestionTableRows.
void LoadContinent(QuestionBank& bank, Continent continent) {
    // Tested before anything is written, so title, size and rows keep describing the same set. It
    // also keeps 0 from becoming index -1 below.
    if (continent < 1 || continent > kContinentCount) return;
    // Sets count from 1 and the array from 0: number 4 takes kSets[3], "Afryka.".
    const ContinentSet& set = kSets[continent - 1];
    bank.setTitle = set.title;
    // The cast loses nothing while sets fit the table, as 51 is far below 255.
    bank.setSize = static_cast<uint8_t>(set.rows.size());
    // Runs to the size of the set and does not look at the table's. A set that outgrows 51 rows
    // needs a larger kQuestionTableRows first, or the copy would run past the end of the block.
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
        // Rows keep their index: with set 5 loaded, row 13 holds "Japoni" and "tokio".
        bank.questionTable[r].country = set.rows[r].country;
        bank.questionTable[r].capital = set.rows[r].capital;
    }
}

}  // namespace globika::questions
