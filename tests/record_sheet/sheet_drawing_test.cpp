// Drawing the record-sheet pages: the preview's second tab, a missing calibration file, and the
// print on paper of a filled page.
#include <algorithm>
#include <filesystem>
#include <map>

#include "../dialogs/PrintFixture.h"
#include "SheetFixture.h"
#include "dialogs/Drukowanie.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

class SheetDrawingTest : public SheetFixture {};

TEST_F(SheetDrawingTest, RecordSheetPagesHideTheSecondPreviewTabAndCertificatesShowItAgain) {
  OpenPupil();
  for (const char* document : {"arkusz ocen strona 1", "świad. ukończ. klasy II", "arkusz ocen strona 4",
                               "arkusz ocen strona 2", "świad. ukończ. klasy I"}) {
    FGlowna->TreeView->ClickNode(Node(document));
    EXPECT_EQ(FGlowna->TabSheet2->TabVisible(), std::string(document).rfind("arkusz", 0) != 0) << document;
  }
  EXPECT_TRUE(ui.messages.empty());
}

// Without its calibration file a page is reported, logged, draws nothing and offers nothing to print.
TEST_F(SheetDrawingTest, MissingCalibrationFileIsReportedAndNothingIsPrinted) {
  OpenPupil({{FArkuszStr3, {"ZMIENNA_Rok0_DATA_EDIT>2012 / 2013"}}});
  FGlowna->TreeView->ClickNode(Node("świad. ukończ. klasy II"));
  const QImage preview = FGlowna->Image1->Picture();
  const std::string path = Data("kalibracja/kalibracja_wendolia_arkusz_str3.set");
  fs::remove(path);
  const std::string report =
      "Funkcja: vFunRysujSwiadectwo()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" + path + "\nKod błędu :2";

  FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 3"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, report);
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, MB_ICONSTOP);
  EXPECT_TRUE(FGlowna->TabSheet2->TabVisible()) << "the preview stays as it was";
  EXPECT_EQ(FGlowna->Image1->Picture(), preview);

  FGlowna->DrukujToolButtonClick(nullptr);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, report);
  EXPECT_TRUE(ui.modalForms.empty()) << "no print dialog for an empty page";
  EXPECT_FALSE(FGlowna->bDrukowanie);
  EXPECT_TRUE(FGlowna->GrafikaRysowanie->MetafileStrona1->Items().empty());
  // Logged at each of the two tries, with its lines as the log writes them.
  const std::string log = ReadBytes(Data("logi.txt"));
  size_t logged = 0;
  for (size_t at = 0; (at = log.find(ToCp1250(path + "\r\nKod błędu :2"), at)) != std::string::npos; ++at) ++logged;
  EXPECT_EQ(logged, 2u);
}

class SheetPrintTest : public PrintFixture {
 protected:
  static TControl& Field(const std::string& name, const TForm* page = FArkuszStr2) {
    return *dynamic_cast<TControl*>(page->FindComponent(name));
  }
  // The printed fields of a page's calibration file in the data folder, by name.
  std::map<std::string, TRect> Entries(const std::string& file) {
    std::map<std::string, TRect> entries;
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadAllLines(Data("kalibracja/" + file), lines));
    for (const std::string& line : lines) {
      g->vFunWczytajUstawieniaPola(line);
      entries[g->strNazwaObiektu] = g->rectPole;
    }
    return entries;
  }
  // The factory margin set puts the page into 10..200 mm across and 8..290 mm down.
  static double MmX(int unit) { return 10 + unit * 190.0 / 885; }
  static double MmY(int unit) { return 8 + unit * 282.0 / 1314; }
  // Prints the page drawn last on the PDF printer and gives its words.
  std::vector<PdfWord> PrintedWords(const std::string& name) {
    const std::string pdf = folders.Root() + "/" + name;
    ui.printFileDialogs.push_back(pdf);
    Print(1);
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    return PdfWords(pdf);
  }
};

// A filled page printed on paper: the memo's lines stand one under another on their entries, the
// values and the fixed texts where the page's calibration file puts them.
TEST_F(SheetPrintTest, MemoLinesLandOnTheirEntriesOnPaper) {
  Field("ZMIENNA_Rok1_DATA_EDIT").SetText("2012 / 2013");
  Field("ZMIENNA_ObowiazkowyOpis3_DATA_EDIT").SetText("Fortepian");
  auto* memo = dynamic_cast<TMemo*>(FArkuszStr2->FindComponent("ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO"));
  memo->Lines().Clear();
  memo->Lines().Add("Wyróżnienie");
  memo->Lines().Add("Laureatka");
  FArkuszStr2->vFunRysujSwiadectwo(true);
  const auto words = PrintedWords("str2.pdf");
  std::map<std::string, TRect> entries = Entries("kalibracja_wendolia_arkusz_str2.set");
  const auto find = [&](const std::string& text) -> const PdfWord* {
    for (const PdfWord& w : words)
      if (w.text == text) return &w;
    return nullptr;
  };
  const PdfWord* first = find("Wyróżnienie");
  const PdfWord* second = find("Laureatka");
  const PdfWord* name = find("Fortepian");
  const PdfWord* caption = find("Szczególne");
  ASSERT_TRUE(first && second && name && caption);
  const TRect& line1 = entries["ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO1"];
  const TRect& line2 = entries["ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO2"];
  EXPECT_NEAR(first->left, MmX(line1.Left), 0.8);
  EXPECT_NEAR(second->left, MmX(line2.Left), 0.8);
  // Each line's text ends just above its entry's bottom edge, the two a line's height apart.
  EXPECT_NEAR(first->bottom, MmY(line1.Bottom), 1.5);
  EXPECT_NEAR(second->bottom, MmY(line2.Bottom), 1.5);
  EXPECT_NEAR(second->bottom - first->bottom, MmY(line2.Bottom) - MmY(line1.Bottom), 0.3);
  EXPECT_NEAR(name->left, MmX(entries["ZMIENNA_ObowiazkowyOpis3_DATA_EDIT"].Left), 0.8);
  EXPECT_NEAR(caption->left, MmX(entries["STALY_SzczegolneOsiagniecia_DATA_LABEL"].Left), 0.8);
  EXPECT_TRUE(ui.messages.empty());
}

// The widest birth dates, those of October's two-digit days, print whole on page 1: every word of
// the date lies within the field its calibration entry gives, on paper.
TEST_F(SheetPrintTest, LongestBirthDatePrintsWholeWithinItsFieldOnPageOne) {
  Field("ZMIENNA_DataUrodzenia_DATA_EDIT", FArkuszStr1).SetText("28 października 2014 r.");
  FArkuszStr1->vFunRysujSwiadectwo(true);
  const auto words = PrintedWords("str1.pdf");
  const TRect field = Entries("kalibracja_wendolia_arkusz_str1.set")["ZMIENNA_DataUrodzenia_DATA_EDIT"];
  for (const char* word : {"28", "października", "2014", "r."}) {
    const auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
    ASSERT_NE(it, words.end()) << word;
    EXPECT_GE(it->left, MmX(field.Left)) << word;
    EXPECT_LE(it->right, MmX(field.Right)) << word;
    EXPECT_GE(it->top, MmY(field.Top)) << word;
    EXPECT_LE(it->bottom, MmY(field.Bottom)) << word;
  }
  EXPECT_TRUE(ui.messages.empty());
}
