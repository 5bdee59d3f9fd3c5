// The section of the year-column pages: the exact bytes written, a round trip, and the line limits
// of their memos however the lines arrive.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "SheetFixture.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

using namespace platform;

namespace {

// The stored controls of pages 2 and 4 in the order the page holds them.
const char* const kPage2Order[] = {
    "ZMIENNA_Rok1_DATA_EDIT",
    "ZMIENNA_Rok2_DATA_EDIT",
    "ZMIENNA_Klasa1_DATA_EDIT",
    "ZMIENNA_Klasa2_DATA_EDIT",
    "ZMIENNA_NrDziennika1_DATA_EDIT",
    "ZMIENNA_NrDziennika2_DATA_EDIT",
    "ZMIENNA_ObowiazkoweOcn11_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn12_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn21_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn22_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn31_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn32_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn41_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn42_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn51_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn52_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn61_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn62_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn71_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn72_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn81_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn82_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn91_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn92_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn101_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn102_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn111_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn112_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn121_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn122_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn131_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn132_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn141_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn142_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn151_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn152_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn161_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn162_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn171_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn172_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyOpis15_DATA_EDIT",
    "ZMIENNA_ObowiazkoweOcn181_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn182_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyOpis16_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis17_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis18_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis3_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis4_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis5_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis6_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis7_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis8_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis9_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis10_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis11_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis12_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis13_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis14_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis19_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis20_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis21_DATA_EDIT",
    "ZMIENNA_ObowiazkoweOcn191_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn201_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn211_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn192_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn202_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn212_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyOpis1_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis13_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis12_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis11_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis10_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis9_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis8_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis7_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis6_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis5_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis4_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis3_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis1_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOcn11_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn21_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn31_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn41_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn51_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn61_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn71_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn81_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn91_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn101_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn111_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn121_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn131_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn12_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn22_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn32_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn42_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn52_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn62_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn72_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn82_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn92_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn102_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn112_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn122_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn132_DATA_COMBOBOX",
    "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
    "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO",
    "ZMIENNA_GodzOgolem1_DATA_EDIT",
    "ZMIENNA_GodzOgolem2_DATA_EDIT",
    "ZMIENNA_GodzNieusp1_DATA_EDIT",
    "ZMIENNA_GodzNieusp2_DATA_EDIT",
    "ZMIENNA_InfoOEgzam1_DATA_MEMO",
    "ZMIENNA_InfoOEgzam2_DATA_MEMO",
    "ZMIENNA_DataUchwaly1_DATA_MEMO",
    "ZMIENNA_DataUchwaly2_DATA_MEMO",
};

}  // namespace

// Adds two helpers that run a page's section through a real file under the test root, so encoding
// and line endings are checked as bytes.
class SheetSectionTest : public SheetFixture {
 protected:
  // Rewrites the named file with the form's section, expects Close to succeed, and returns the raw
  // bytes that were written.
  std::string Write(TDocumentForm& form, const std::string& name) {
    const std::string path = folders.Root() + "/" + name;
    TextWriter out(path, TextWriter::Mode::Rewrite);
    form.vFunZapiszDoPliku(out);
    EXPECT_TRUE(out.Close());
    return ReadBytes(path);
  }
  // Each call overwrites the same wczytaj.txt with the given bytes and then has the form read its
  // section from that file.
  void Read(TDocumentForm& form, const std::string& bytes) {
    const std::string path = folders.Root() + "/wczytaj.txt";
    WriteBytes(path, bytes);
    TextReader in(path);
    form.vFunWczytajZPliku(in);
  }
};

TEST_F(SheetSectionTest, Page2SectionIsItsTagAndEveryControlInOrderAsWindows1250Lines) {
  TYearColumnsForm& page = *FArkuszStr2;
  // Clearing first makes every control that is not set below write an empty value.
  page.vFunWyczyscFormularz();
  Control(page, "ZMIENNA_Rok1_DATA_EDIT").SetText("2012 / 2013");
  Control(page, "ZMIENNA_ObowiazkoweOcn21_DATA_COMBOBOX").SetText("nie uczęszczała");
  // A memo with two lines, one of them holding typographic quotes that must survive the encoding.
  SetLines(Memo(page, "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO"),
           {"I miejsce w konkursie „Młody pianista”", "udział w koncercie szkolnym"});

  // The tag lines carry one tab and the control lines two, and every line ends with CRLF.
  std::string expected = "\t<ARKUSZ OCEN STR 2 WENDOLIA>\r\n";
  for (const char* name : kPage2Order) {
    const std::string n = name;
    // A memo writes one line per memo line, each under the same tag.
    if (n == "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO") {
      expected += "\t\t<" + n + ">I miejsce w konkursie „Młody pianista”\r\n";
      expected += "\t\t<" + n + ">udział w koncercie szkolnym\r\n";
    } else if (n.find("_DATA_MEMO") == std::string::npos) {
      const std::string value = n == "ZMIENNA_Rok1_DATA_EDIT"                   ? "2012 / 2013"
                                : n == "ZMIENNA_ObowiazkoweOcn21_DATA_COMBOBOX" ? "nie uczęszczała"
                                                                                : "";
      expected += "\t\t<" + n + ">" + value + "\r\n";
    }
  }
  expected += "\t</ARKUSZ OCEN STR 2 WENDOLIA>\r\n";
  const std::string bytes = Write(page, "str2.txt");
  EXPECT_EQ(bytes, ToCp1250(expected));
  // Checks the encoded byte of one Polish letter directly, so the check does not rest on ToCp1250
  // alone.
  EXPECT_NE(bytes.find("udzia\xB3 w koncercie"), std::string::npos) << "Windows-1250";
  // 112 single-line controls, the two lines of the one filled memo, and the opening and closing
  // tags make 116 line ends. The five empty memos add none.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 112 + 2 + 2);

  // Read back into an emptied page and written again: the same bytes.
  page.vFunWyczyscFormularz();
  Read(page, bytes);
  EXPECT_EQ(Control(page, "ZMIENNA_Rok1_DATA_EDIT").Text(), "2012 / 2013");
  // Reading the bytes back into the cleared page and writing again gives identical bytes, so the
  // format round-trips.
  EXPECT_EQ(Write(page, "str2-znowu.txt"), bytes);
}

// Loading a section resets every control first, so values left from the previous pupil do not leak
// through.
TEST_F(SheetSectionTest, ReadingEmptiesWhatTheSectionDoesNotName) {
  TYearColumnsForm& page = *FArkuszStr3;
  Control(page, "ZMIENNA_Klasa0_DATA_EDIT").SetText("poprzedni uczeń");
  SetLines(Memo(page, "ZMIENNA_InfoOEgzam2_DATA_MEMO"), {"poprzedni"});
  // The value "a>b<c" tests that only the first '>' ends the tag. The unknown tag line must be
  // skipped without harm.
  Read(page, ToCp1250("\t<ARKUSZ OCEN STR 3 WENDOLIA>\r\n\t\t<ZMIENNA_Rok0_DATA_EDIT>a>b<c\r\n"
                      "\t\t<ZMIENNA_Nieznany_DATA_EDIT>x\r\n\t</ARKUSZ OCEN STR 3 WENDOLIA>\r\n"));
  EXPECT_EQ(Control(page, "ZMIENNA_Rok0_DATA_EDIT").Text(), "a>b<c");
  // Klasa0 is absent from the section, so it ends up empty even though it was filled before.
  EXPECT_EQ(Control(page, "ZMIENNA_Klasa0_DATA_EDIT").Text(), "");
  EXPECT_TRUE(Lines(Memo(page, "ZMIENNA_InfoOEgzam2_DATA_MEMO")).empty());
}

// Pupils loaded one after another: each load leaves the page holding exactly its own section,
// whatever the one before left behind, a memo over its limit cut back every time.
TEST_F(SheetSectionTest, EachLoadLeavesItsOwnSectionWhateverCameBefore) {
  // Each step gives the value lines of one section and what the year box, the class box and the
  // achievements memo must hold after reading it.
  struct Step {
    std::vector<std::string> lines;  // value lines of the section
    std::string rok, klasa;
    std::vector<std::string> memo;
  };
  const std::string m = "\t\t<ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO>";
  // The first two steps are identical and each cuts five memo lines to three. The third drops the
  // class, the fourth changes the middle memo line, and the last names only the class, so the year
  // and the memo must empty.
  const Step steps[] = {
      {{"\t\t<ZMIENNA_Rok1_DATA_EDIT>2012", "\t\t<ZMIENNA_Klasa1_DATA_EDIT>I", m + "1", m + "2", m + "3", m + "4",
        m + "5"},
       "2012",
       "I",
       {"1", "2", "3"}},
      {{"\t\t<ZMIENNA_Rok1_DATA_EDIT>2012", "\t\t<ZMIENNA_Klasa1_DATA_EDIT>I", m + "1", m + "2", m + "3", m + "4",
        m + "5"},
       "2012",
       "I",
       {"1", "2", "3"}},
      {{"\t\t<ZMIENNA_Rok1_DATA_EDIT>2013", m + "1", m + "2", m + "3"}, "2013", "", {"1", "2", "3"}},
      {{"\t\t<ZMIENNA_Rok1_DATA_EDIT>2013", m + "1", m + "x", m + "3"}, "2013", "", {"1", "x", "3"}},
      {{"\t\t<ZMIENNA_Klasa1_DATA_EDIT>I"}, "", "I", {}},
  };
  // The same page is read again and again without clearing in between, which is the point of the
  // test.
  TYearColumnsForm& page = *FArkuszStr2;
  int step = 0;
  for (const Step& s : steps) {
    std::string section = "\t<ARKUSZ OCEN STR 2 WENDOLIA>\r\n";
    for (const std::string& line : s.lines) section += line + "\r\n";
    Read(page, ToCp1250(section + "\t</ARKUSZ OCEN STR 2 WENDOLIA>\r\n"));
    EXPECT_EQ(Control(page, "ZMIENNA_Rok1_DATA_EDIT").Text(), s.rok) << "step " << step;
    EXPECT_EQ(Control(page, "ZMIENNA_Klasa1_DATA_EDIT").Text(), s.klasa) << "step " << step;
    EXPECT_EQ(Lines(Memo(page, "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO")), s.memo) << "step " << step;
    ++step;
  }
}

// A memo keeps the lines of its field however they arrive: pasted, typed or read from the file.
TEST_F(SheetSectionTest, MemosKeepTheirLineLimit) {
  // How the lines reach the memo: by paste, by Return with or without Shift, by typing a letter,
  // or by reading a stored section.
  enum class Way { Paste, Enter, ShiftEnter, Type, Stored };
  struct Case {
    const char* what;
    int page;
    const char* memo;
    std::vector<std::string> before;
    Way way;
    std::vector<std::string> after;
  };
  // Six lines, for the memos whose limit is six.
  const std::vector<std::string> six = {"1", "2", "3", "4", "5", "6"};
  // The limits traced are three for special achievements, four for the examinations memo, five for
  // page-2 decision dates and six for page-3 decision dates. Pasting at the end of a full memo
  // only joins "1" onto its last line.
  const Case cases[] = {
      {"six lines pasted into special achievements keep the first three",
       2,
       "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
       {},
       Way::Paste,
       {"1", "2", "3"}},
      {"examinations keep four", 4, "ZMIENNA_InfoOEgzam2_DATA_MEMO", {}, Way::Paste, {"1", "2", "3", "4"}},
      {"decision dates of page 2 keep five",
       2,
       "ZMIENNA_DataUchwaly2_DATA_MEMO",
       {},
       Way::Paste,
       {"1", "2", "3", "4", "5"}},
      {"decision dates of page 3 keep six", 3, "ZMIENNA_DataUchwaly0_DATA_MEMO", {}, Way::Paste, six},
      {"pasting below the end of a full memo adds nothing",
       3,
       "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO",
       {"a", "b", "c"},
       Way::Paste,
       {"a", "b", "c1"}},
      {"Enter at the limit does nothing",
       2,
       "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
       {"a", "b", "c"},
       Way::Enter,
       {"a", "b", "c"}},
      {"Shift+Enter at the limit does nothing either",
       4,
       "ZMIENNA_InfoOEgzam1_DATA_MEMO",
       {"a", "b", "c", "d"},
       Way::ShiftEnter,
       {"a", "b", "c", "d"}},
      {"Enter below the limit starts a line",
       2,
       "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
       {"a", "b"},
       Way::Enter,
       {"a", "b", ""}},
      {"Shift+Enter below the limit starts a line of its own",
       2,
       "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
       {"a", "b"},
       Way::ShiftEnter,
       {"a", "b", ""}},
      {"typing at the limit goes on on the last line",
       2,
       "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
       {"a", "b", "c"},
       Way::Type,
       {"a", "b", "cx"}},
      {"a stored section with seven lines loads three",
       4,
       "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
       {},
       Way::Stored,
       {"1", "2", "3"}},
      {"a stored page-3 decision memo loads six of seven", 3, "ZMIENNA_DataUchwaly1_DATA_MEMO", {}, Way::Stored, six},
  };
  for (const Case& c : cases) {
    // Each case clears its page, fills the memo with the lines given before the action, and puts
    // the cursor at the very end.
    TYearColumnsForm& page = Page(c.page);
    page.vFunWyczyscFormularz();
    TMemo& memo = Memo(page, c.memo);
    SetLines(memo, c.before);
    memo.Edit()->moveCursor(QTextCursor::End);
    switch (c.way) {
      case Way::Paste:
        // Inserting six newline-separated lines at the cursor stands for a paste.
        memo.Edit()->insertPlainText("1\n2\n3\n4\n5\n6");
        break;
      case Way::Enter:
        // A real key event goes through the memo's key handling, as a user's keystroke would.
        QTest::keyClick(memo.Edit(), Qt::Key_Return);
        break;
      case Way::ShiftEnter:
        QTest::keyClick(memo.Edit(), Qt::Key_Return, Qt::ShiftModifier);
        break;
      case Way::Type:
        QTest::keyClick(memo.Edit(), Qt::Key_X);
        break;
      // Builds a section in the page's own tag holding seven lines for the memo and reads it, so
      // the limit must also hold when loading.
      case Way::Stored: {
        std::string section = std::string("\t<") + page.Type().sectionTag + ">\r\n";
        for (int i = 1; i <= 7; ++i) section += std::string("\t\t<") + c.memo + ">" + std::to_string(i) + "\r\n";
        Read(page, section + "\t</" + page.Type().sectionTag + ">\r\n");
        break;
      }
    }
    // The lines left in the memo must be exactly the expected ones, with nothing added beyond the
    // limit.
    EXPECT_EQ(Lines(memo), c.after) << c.what;
  }
}
