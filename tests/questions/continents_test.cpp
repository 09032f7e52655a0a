// The question bank against a transcription of the seven sets made by hand,
// one "country|capital" line per row in row order, blanks kept exactly.
#include "questions/continents.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct ExpectedSet {
    std::string_view title;
    std::string_view rows;
};

constexpr ExpectedSet kExpected[] = {
    {"Europa.", R"(Portugali|lizbona
Hiszpani|madryt
Andory|andora
Francji|paryz
Monako|monako
Szwajcari|berno
Lichtensteinu|vaduz
Austri|wieden
Belgi|bruksela
Holandi|amsterdam
Luksemburgu|luksemburg
Niemiec|berlin
Angli|londyn
Irlandi|dublin
Islandi|reykjawik
Norwegi|oslo
Szwecji|sztokholm
Dani|kopenhaga
Finlandi|helsinki
Rosji|moskwa
Litwy|wilno
Lotwy|ryga
Estoni|tallin
Polski|warszawa
Bialorusi|minsk
Ukarainy|kijow
Moldawia|kiszyniow
Czech|praga
Slowacji|bratyslawa
Wegier|budapeszt
Rumuni|bukareszt
Bulgari|sofia
Grecji|ateny
Albani|tirana
Sloweni|lublana
Chorwacji|zagrzeb
Bosni|sarajewo
Nowej Jugoslawi|belgrad
Macedoni|skopie
Wloch|rzym
San Marino|san marino
Malty|valletta)"},
    {"Ameryka Polnocna.", R"(Grenlandi|nauuk
Kanady|ottawa
Stanow Zjednoczonych|waszyngton)"},
    {"Ameryka poludniowa i srodkowa.", R"(Antigui i Barbudy|saint john
Argentyny|buenos aires
Aruby|oranjenstad
Bahhamy|nassau
Barbadosu|bridgetown
Belizy|belmopan
Boliwi|sucre
Brazyli|brasilia
Chile|santiago
Dominiki|roseau
Dominikanu|santo domingo
Ekwadoru|quito
Grenady|saint george
Gujany|georgetown
Gujany Francuskiej|cayenne
Gwatameli|gwatamela
Haiti|port-au-prince
Hondurasu|tegucigalpa
Jamajki|kingston
Kolumbi|bagota
Kostaryki|san jose
Kuby|hawana
Martyniki|forte-de-france
Meksyku|meksyk
Panamy|panama
Nikaragui|managua
Paragwaju|asuncion
Peru|lima
Saint Christopher|basseterre
Saint Luci|castries
Saint Vincent|kingston
Salwadoru|san salwador
Surinamu|paramaribo
Trynidadu i Tobago|port of spain
Urugwaju|montevideo
Wenezueli|caracas)"},
    {"Afryka.", R"(Algierji|algier
Angoli|luanda
Beninu|porto novo
Botswany|gaborone
Burkiny Faso|wagadugu
Burundi|bujumbura
Czadu|dzamena
Egiptu|kair
Etiopi|addis abeba
Gabonu|libreville
Gambi|bandzul
Gwinei|konakri
Gwinei-Bissau|bissau
Gwinei Rownikowej|malabo
Kamerunu|jaunde
Keni|nairobi
Komory|noroni
Konga|brazzaville
Lesotho|maseru
Liberi|monrowia
Libi|trypolis
Madagaskaru|antananarivo
Majoty|mamodzou
Malawi|liongwe
Mali|bamako
Maroka|rabat
Mauretani|nuaknot
Mauritiusu|port louis
Mozambiku|maputo
Nambi|windhuk
Nigeru|niamej
Nigeri|abuja
RPA|pretoria
RSA|bangui
Rwandy|kigali
Senegalu|dakar
Seszele|victoria
Sierra Leone|freetow
Somali|mogadisz
Suazi|mbabane
Sudanu|chartum
Togo|lome
Tunezji|tunis
Ugandy|kampala
Zairu|kinszasa
Zambi|lusaka)"},
    {"Azja.", R"(Afganistanu|kabul
Arabi Saudyjskiej|ar-rijad
Bahrianu|al-manama
Bangladeszu|dhaka
Brunei|bandar seri
Chin|pekin
Cypru|nikozja
Filipiny|manilia
Indii|delhi
Indonezji|dzakarta
Iraku|bagdad
Iranu|teheran
Izraelu|telawiw
Japoni|tokio
Jemenu|sana
Kambodzy|phnom-penh
Kataru|doha
Korei Poludniowej|seul
Kor.Rep.Lud.Dem.|phenian
Kuwejtu|kuwejt
Laosu|wientian
Libanu|bejrut
Malediw|male
Malezji|kuala lumpur
Mongoli|ulan bator
Manmaru|rangun
Omanu|maskat
Pakistanu|islamabad
Singapuru|singapur
Sri Lanki|kolombo
Syri|damaszek
Tajlandi|bangkok
Tajwanu|tajpei
Turcji|ankara
Wietnamu|hanoi
ZEA         |Abu-Zabi)"},
    {"Australia.", R"(Fidzi|suwa
Guamu|tamuning
Kiribati|tarawa
Nowej Zelandi|wellington
Nowej Gwinei|port moresby
Samoy|apia
Tongi|nuku alofa
Tuvalu|funafuti
Vanuatu|vila)"},
    {"Panstwa powstale wyniku rozpadu Zwiazku Radzieckiego.", R"(Rosji|moskwa
Bialorusi|minsk
Ukrainy|kijow
Moldawi|kiszyniow
Armeni|erewen
Azerbejdzanu|baku
Turkmenistanu|aszchabad
Uzbekistanu|taszkient
Kazachstanu|alma-ata
Kirgistanu|biszkek
Tadzykistanu|duszanbe
Litwy|wilno
Lotwy|ryga
Estoni|tallin
Gruzji|tibilisi)"},
};

struct Row {
    std::string country;
    std::string capital;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(std::string_view block) {
    std::vector<Row> rows;
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        const std::string_view line = block.substr(0, end);
        const std::size_t bar = line.find('|');
        rows.push_back(Row{std::string(line.substr(0, bar)), std::string(line.substr(bar + 1))});
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
    }
    return rows;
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
    constexpr int kSizes[] = {42, 3, 36, 46, 36, 9, 15};
    for (Continent continent = 1; continent <= 7; ++continent) {
        SCOPED_TRACE(testing::Message() << "set " << int(continent));
        const ExpectedSet& expected = kExpected[continent - 1];
        const std::vector<Row> rows = Rows(expected.rows);
        ASSERT_EQ(rows.size(), std::size_t(kSizes[continent - 1]));

        LoadContinent(bank, continent);
        EXPECT_EQ(bank.setTitle.view(), expected.title);
        // Widened by one blank on each side, the title still fits its 55.
        EXPECT_LE(bank.setTitle.size(), 53u);
        ASSERT_EQ(bank.setSize, rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            EXPECT_EQ(bank.questionTable[r].country.view(), rows[r].country);
            EXPECT_EQ(bank.questionTable[r].capital.view(), rows[r].capital);
            // Equal to the text in full, so within the bound and nothing cut.
            EXPECT_LE(rows[r].country.size(), 25u);
            EXPECT_LE(rows[r].capital.size(), 25u);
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
    const std::vector<Row> africa = Rows(kExpected[3].rows);
    const std::vector<Row> northAmerica = Rows(kExpected[1].rows);
    LoadContinent(bank, 2);

    EXPECT_EQ(bank.setTitle.view(), "Ameryka Polnocna.");
    EXPECT_EQ(bank.setSize, 3);
    const Loaded loaded = ReadBack();
    for (std::size_t r = 0; r < 46; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_EQ(loaded.rows[r], r < 3 ? northAmerica[r] : africa[r]);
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

}  // namespace
