/*
 * Checks the engine's lenient reader of a calibration line through EngineFixture's engine. Before
 * each case all twelve fields are set to kBefore, one line is parsed, and the fields are read back
 * as a Record and compared whole. It also checks how the value after a marker is taken.
 */
#include <climits>
#include <ostream>

#include "EngineFixture.h"

namespace {

// The engine's parsed fields side by side, compared with the defaulted == and printed by PrintTo
// when a case fails.
struct Record {
  std::string name;
  int x1, y1, x2, y2;
  std::string font;
  int size, align, bold, italic, underline, strikeout;
  bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* os) {
  *os << "{\"" << r.name << "\" " << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2 << ",\"" << r.font << "\","
      << r.size << "," << r.align << "," << r.bold << "," << r.italic << "," << r.underline << "," << r.strikeout
      << "}";
}

// The field rectangle gives x1 to y2 as its Left, Top, Right and Bottom.
Record Read(const classGrafikaRysowanie& g) {
  return {g.strNazwaObiektu,  g.rectPole.Left, g.rectPole.Top, g.rectPole.Right, g.rectPole.Bottom, g.strNazwaCzcionki,
          g.iRozmiarCzcionki, g.iWyrownanie,   g.iPogrubienie, g.iKursywa,       g.iPodkreslenie,   g.iPrzekreslenie};
}

void Write(classGrafikaRysowanie& g, const Record& r) {
  g.strNazwaObiektu = r.name;
  g.rectPole = {r.x1, r.y1, r.x2, r.y2};
  g.strNazwaCzcionki = r.font;
  g.iRozmiarCzcionki = r.size;
  g.iWyrownanie = r.align;
  g.iPogrubienie = r.bold;
  g.iKursywa = r.italic;
  g.iPodkreslenie = r.underline;
  g.iPrzekreslenie = r.strikeout;
}

// What every field holds before a case, so what a line leaves alone shows as these values. An
// empty line, or one without a bracket, leaves all of them.
const Record kBefore{"Stare", 1, 2, 3, 4, "Arial", 10, 2, 1, 1, 1, 1};

struct ParseCase {
  const char* what;
  std::string line;
  Record expected;
};

}  // namespace

class CalibrationLineTest : public EngineFixture {};

// A name is the text from the second character to the first '>', so " <N>" gives "<N". Blanks
// before a number are skipped and junk reads as 0, with "  7x" read as 7. Numbers past 32 bits
// stop at INT_MAX or INT_MIN.
TEST_F(CalibrationLineTest, ParsesEveryEntryAsTheLenientRulesSay) {
  const ParseCase cases[] = {
      {"complete entry",
       "<ZMIENNA_Klasa_STR1_DATA_EDIT>492,683,785,710,Times New Roman,12,1,0,1,0,1",
       {"ZMIENNA_Klasa_STR1_DATA_EDIT", 492, 683, 785, 710, "Times New Roman", 12, 1, 0, 1, 0, 1}},
      {"name only", "<Nazwa>", {"Nazwa", 1, 2, 3, 4, "Arial", 10, 2, 1, 1, 1, 0}},
      {"two numbers", "<N>1,2", {"N", 1, 2, 3, 4, "Arial", 10, 2, 1, 1, 1, 2}},
      {"values missing after the size",
       "<N>5,6,7,8,Courier New,9",
       {"N", 5, 6, 7, 8, "Courier New", 10, 2, 1, 1, 1, 9}},
      {"group marker after the digits",
       "<N>100STR1 ZMIENNA:,545,785,572,Times New Roman,12,1,0,0,0,0",
       {"N", 100, 545, 785, 572, "Times New Roman", 12, 1, 0, 0, 0, 0}},
      {"empty line", "", kBefore},
      {"text without a bracket", "tekst bez znacznika, 1, 2", kBefore},
      {"line beginning with the bracket", ">9,8,7,6,F,5,4,3,2,1,0", {"", 9, 8, 7, 6, "F", 5, 4, 3, 2, 1, 0}},
      {"blank before the opening bracket", " <N>1,2,3,4,F,5,6,7,8,9,10", {"<N", 1, 2, 3, 4, "F", 5, 6, 7, 8, 9, 10}},
      {"signs, blanks, junk and numbers beyond 32 bits",
       "<N>-5, \t-17,99999999999,-99999999999,F,+3,abc,,  7x,-0,2147483648",
       {"N", -5, -17, INT_MAX, INT_MIN, "F", 3, 0, 0, 7, 0, INT_MAX}},
      {"font name with blanks kept whole",
       "<N>1,2,3,4, Times New Roman ,12,0,0,0,0, 1",
       {"N", 1, 2, 3, 4, " Times New Roman ", 12, 0, 0, 0, 0, 1}},
      {"second bracket belongs to the values",
       "<A>B>1,2,3,4,F,5,6,7,8,9,10",
       {"A", 0, 2, 3, 4, "F", 5, 6, 7, 8, 9, 10}},
  };
  // Each case starts from kBefore, so none sees what the previous one parsed.
  for (const ParseCase& c : cases) {
    Write(*g, kBefore);
    g->vFunWczytajUstawieniaPola(c.line);
    EXPECT_EQ(Read(*g), c.expected) << c.what;
  }
}

// The value is the text after the first '>', or the whole line when there is none. It is empty for
// "<A>" or an empty line.
TEST_F(CalibrationLineTest, ValueAfterTheMarkerIsTheRestOfTheLineOrTheWholeLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<WYKRESKUJ_PUSTE>TRUE", "TRUE"}, {"<A>b>c", "b>c"}, {"bez znacznika", "bez znacznika"}, {"<A>", ""}, {"", ""}};
  for (const auto& [line, value] : cases) EXPECT_EQ(g->strFunWartoscZaZnacznikiem(line), value) << line;
}
