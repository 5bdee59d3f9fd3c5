// Drawing the record-sheet pages: the preview's second tab, a missing calibration file, and the
// print on paper of a filled page.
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
  static TControl& Field(const std::string& name) { return *dynamic_cast<TControl*>(FArkuszStr2->FindComponent(name)); }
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
  ui.printFileDialogs.push_back(folders.Root() + "/str2.pdf");
  Print(1);
  const std::string pdf = folders.Root() + "/str2.pdf";
  ASSERT_EQ(PdfInfo(pdf, "Pages"), "1");

  std::map<std::string, TRect> entries;
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(Data("kalibracja/kalibracja_wendolia_arkusz_str2.set"), lines));
  for (const std::string& line : lines) {
    g->vFunWczytajUstawieniaPola(line);
    entries[g->strNazwaObiektu] = g->rectPole;
  }
  // The factory margin set puts the page into 10..200 mm across and 8..290 mm down.
  const auto mmX = [](int unit) { return 10 + unit * 190.0 / 885; };
  const auto mmY = [](int unit) { return 8 + unit * 282.0 / 1314; };
  const auto words = PdfWords(pdf);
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
  EXPECT_NEAR(first->left, mmX(line1.Left), 0.8);
  EXPECT_NEAR(second->left, mmX(line2.Left), 0.8);
  // Each line's text ends just above its entry's bottom edge, the two a line's height apart.
  EXPECT_NEAR(first->bottom, mmY(line1.Bottom), 1.5);
  EXPECT_NEAR(second->bottom, mmY(line2.Bottom), 1.5);
  EXPECT_NEAR(second->bottom - first->bottom, mmY(line2.Bottom) - mmY(line1.Bottom), 0.3);
  EXPECT_NEAR(name->left, mmX(entries["ZMIENNA_ObowiazkowyOpis3_DATA_EDIT"].Left), 0.8);
  EXPECT_NEAR(caption->left, mmX(entries["STALY_SzczegolneOsiagniecia_DATA_LABEL"].Left), 0.8);
  EXPECT_TRUE(ui.messages.empty());
}
