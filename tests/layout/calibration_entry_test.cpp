// The one reader and writer of a calibration line, without the program around it: the lines it
// writes read back whole, and the group apply's change keeps what stands before the fourth comma.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "layout/CalibrationEntry.h"

using calibration_entry::Values;

namespace calibration_entry {

// Found by gtest through the namespace of Values, so a failing EXPECT_EQ on Values prints all
// eleven values.
void PrintTo(const Values& v, std::ostream* os) {
  *os << "{" << v.x1 << "," << v.y1 << "," << v.x2 << "," << v.y2 << ",\"" << v.font << "\"," << v.size << ","
      << v.align << "," << v.bold << "," << v.italic << "," << v.underline << "," << v.strikeout << "}";
}

}  // namespace calibration_entry

namespace {

// One row of the round trip: the name and values given to Line with the marker, and the exact text
// that must come out.
struct LineCase {
  const char* what;
  std::string name;
  Values values;
  std::string marker;
  std::string line;
};

// The marker sits right after x1, before its comma, as in the first row's "492STR1 ZMIENNA:,683".
// The 32-bit limits are written in full, and a font's outer blanks are kept.
const LineCase kLines[] = {
    {"an entry of a factory file, its marker after x1",
     "ZMIENNA_Klasa_STR1_DATA_EDIT",
     {492, 683, 785, 710, "Times New Roman", 12, 1, 0, 0, 0, 0},
     "STR1 ZMIENNA:",
     "<ZMIENNA_Klasa_STR1_DATA_EDIT>492STR1 ZMIENNA:,683,785,710,Times New Roman,12,1,0,0,0,0"},
    {"an entry stored on its own: no marker",
     "STALY_Dyrektor_STR1_DATA_LABEL",
     {1, 2, 3, -5, "Liberation Sans", 13, 3, 1, 0, 0, 1},
     "",
     "<STALY_Dyrektor_STR1_DATA_LABEL>1,2,3,-5,Liberation Sans,13,3,1,0,0,1"},
    {"the limits of 32 bits and an unselected alignment",
     "GRAFIKA: RAMKA",
     {INT_MIN, INT_MAX, 0, -1, "Arial", -1, -1, 1, 1, 1, 1},
     "",
     "<GRAFIKA: RAMKA>-2147483648,2147483647,0,-1,Arial,-1,-1,1,1,1,1"},
    {"Polish letters, a font name with blanks at its ends",
     "ZMIENNA_Świadectwo_STR2_DATA_EDIT",
     {5, 6, 7, 8, " Czcionka Łódzka ", 9, 2, 0, 1, 0, 0},
     "STRONA2 ZMIENNA:",
     "<ZMIENNA_Świadectwo_STR2_DATA_EDIT>5STRONA2 ZMIENNA:,6,7,8, Czcionka Łódzka ,9,2,0,1,0,0"},
};

TEST(CalibrationEntryTest, WritesTheNameAndElevenValuesAndReadsThemBack) {
  for (const LineCase& c : kLines) {
    const std::string line = calibration_entry::Line(calibration_entry::Head(c.name), c.values, c.marker);
    EXPECT_EQ(line, c.line) << c.what;
    // Prefilled with other values, so each field the checks see was set by Parse and not left
    // over.
    std::string name = "stara";
    Values values{9, 9, 9, 9, "stara", 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(calibration_entry::Parse(line, name, values)) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
    EXPECT_EQ(values, c.values) << c.what;
  }
}

TEST(CalibrationEntryTest, NothingWrittenCanSplitTheLine) {
  const Values values{1, 2, 3, 4, "Times\r\nNew\tRoman\x1A", 12, 1, 0, 0, 0, 0};
  // The CR LF pair becomes one blank, the tab one blank and the trailing Ctrl-Z nothing, in the
  // head as in the font, so the entry stays one line.
  EXPECT_EQ(calibration_entry::Line("<A\nB>", values), "<A B>1,2,3,4,Times New Roman,12,1,0,0,0,0");
}

// Parse gives false and leaves both outputs untouched. The last line holds all eleven values but
// no name in brackets.
TEST(CalibrationEntryTest, ALineWithoutItsBracketChangesNothing) {
  for (const char* line : {"", "tekst bez znacznika, 1, 2, 3", "1,2,3,4,Arial,10,0,0,0,0,0"}) {
    std::string name = "stara";
    Values values = kLines[1].values;
    EXPECT_FALSE(calibration_entry::Parse(line, name, values)) << line;
    EXPECT_EQ(name, "stara");
    EXPECT_EQ(values, kLines[1].values);
  }
}

// Restyle keeps the text through the fourth comma and puts the style's font, size, alignment and
// four flags after it. The name's comma in "<A,B>" counts, so there y2's "4" is dropped.
TEST(CalibrationEntryTest, GroupApplyKeepsTheLineUpToItsFourthCommaAndGivesItTheStyle) {
  // Size 12, "DO PRAWEJ" and bold only; the rectangle of the style plays no part.
  const Values style{7, 7, 7, 7, "Liberation Serif", 12, 2, 1, 0, 0, 0};
  struct Case {
    const char* what;
    std::string line;
    // What Restyle must return: false when the line holds fewer than four commas, and then the
    // line stays as it was.
    bool rewritten;
    std::string after;
  };
  const Case cases[] = {
      {"a factory entry: name, x1 with its marker, y1, x2 and y2 stay", kLines[0].line, true,
       "<ZMIENNA_Klasa_STR1_DATA_EDIT>492STR1 ZMIENNA:,683,785,710,Liberation Serif,12,2,1,0,0,0"},
      {"a line of four commas and nothing after them", "<A>1STR1 ZMIENNA:,2,3,4,", true,
       "<A>1STR1 ZMIENNA:,2,3,4,Liberation Serif,12,2,1,0,0,0"},
      {"the commas are counted from the start of the line, the name's too", "<A,B>1STR1 ZMIENNA:,2,3,4,F,5,6,7,8,9,0",
       true, "<A,B>1STR1 ZMIENNA:,2,3,Liberation Serif,12,2,1,0,0,0"},
      {"three commas: no entry, left whole", "<A>1STR1 ZMIENNA:,2,3", false, "<A>1STR1 ZMIENNA:,2,3"},
      {"no comma", "STR1 ZMIENNA:", false, "STR1 ZMIENNA:"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(calibration_entry::Restyle(line, style), c.rewritten) << c.what;
    EXPECT_EQ(line, c.after) << c.what;
  }
}

// Groups 0 to 3 are "STR1 ZMIENNA:", "STRONA2 ZMIENNA:", "STRONA1 STALY:" and "STRONA2 STALY:",
// found anywhere in the line. Lowercase, the field name's "STR1" and "STRONA1 ZMIENNA:" match
// none.
TEST(CalibrationEntryTest, ALineIsInTheGroupWhoseMarkerItHoldsAnywhereWithExactCase) {
  struct Case {
    const char* line;
    int group;  // -1: none
  };
  const Case cases[] = {
      {"<A>1STR1 ZMIENNA:,2,3,4,F,1,1,0,0,0,0", 0},
      {"<A>1,2,3,4,F,1,1,0,0,0,0 STRONA2 ZMIENNA:", 1},
      {"STRONA1 STALY:", 2},
      {"<STRONA2 STALY:>1,2,3,4,F,1,1,0,0,0,0", 3},
      {"<A>1str1 zmienna:,2,3,4,F,1,1,0,0,0,0", -1},
      {"<ZMIENNA_A_STR1_DATA_EDIT>1,2,3,4,F,1,1,0,0,0,0", -1},
      {"<A>1STRONA1 ZMIENNA:,2,3,4,F,1,1,0,0,0,0", -1},
  };
  // Every line is asked of groups -1 to 4, and only its own group may say yes; -1 and 4 never do.
  for (const Case& c : cases)
    for (int group = -1; group <= 4; ++group)
      EXPECT_EQ(calibration_entry::InGroup(c.line, group), group >= 0 && group == c.group) << c.line << " " << group;
}

// A comma in the font would move the size and every later value one field on; an empty name fits.
TEST(CalibrationEntryTest, AFontNameFitsAnEntryOnlyWithoutAComma) {
  EXPECT_TRUE(calibration_entry::FontFits("Times New Roman"));
  EXPECT_TRUE(calibration_entry::FontFits(""));
  EXPECT_FALSE(calibration_entry::FontFits("Times, Bold"));
}

}  // namespace
