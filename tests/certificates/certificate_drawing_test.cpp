/*
 * Checks how the class II certificate is drawn into its two page metafiles against the field
 * rectangles in the class I–V calibration file. The fixture starts the application, then parses
 * each line of that file with its own classGrafikaRysowanie and keeps every field's name and
 * rectangle in `entries`. Tests change form controls, the drawing option or the calibration file,
 * call vFunRysujSwiadectwo, and then inspect the text and line items that Texts and Lines pull
 * from a page's metafile, along with the preview images, messages and log. The last test loads a
 * pupil from a data file and reads the class five form's fields.
 */
#include <filesystem>
#include <map>

#include "AppFixture.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "certificates/Klasa2Unit.h"
#include "certificates/Klasa5Unit.h"
#include "platform/TextFile.h"
#include "app/Wczytajzapiszdaneunit.h"

using namespace platform;
namespace fs = std::filesystem;

class CertificateDrawingTest : public AppFixture {
 protected:
  struct Entry {
    std::string name;
    TRect rect;
  };
  // Keyed by field name; if a name appears twice in the file, the later line wins.
  std::map<std::string, Entry> entries;  // calibration entries by name

  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    std::vector<std::string> lines;
    ReadAllLines(Data("kalibracja/kalibracja_wendolia_klasaI-V.set"), lines);
    classGrafikaRysowanie parser;
    for (const auto& line : lines) {
      // One parser is reused for every line; each call sets the name and rectangle that are read
      // right after it.
      parser.vFunWczytajUstawieniaPola(line);
      entries[parser.strNazwaObiektu] = {parser.strNazwaObiektu, parser.rectPole};
    }
  }
  classGrafikaRysowanie& G() { return *FGlowna->GrafikaRysowanie; }
  std::vector<TTextItem> Texts(int page) {
    std::vector<TTextItem> out;
    // Any page number other than 1 reads page 2.
    const auto& metafile = page == 1 ? G().MetafileStrona1 : G().MetafileStrona2;
    for (const auto& item : metafile->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) out.push_back(*t);
    return out;
  }
  std::vector<TLineItem> Lines(int page) {
    std::vector<TLineItem> out;
    const auto& metafile = page == 1 ? G().MetafileStrona1 : G().MetafileStrona2;
    for (const auto& item : metafile->Items())
      if (const auto* l = std::get_if<TLineItem>(&item)) out.push_back(*l);
    return out;
  }
};

TEST_F(CertificateDrawingTest, EveryStoredControlLandsAtItsEntry) {
  // Give every stored control its own name as text, so each can be found on the page.
  for (int i = 0; i < FKlasa2->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(FKlasa2->Components(i));
    // Only stored controls get their own name as text; the others keep whatever text they already
    // had.
    if (c && FKlasa2->StoredControl(c->Name())) c->SetText(c->Name());
  }
  FKlasa2->vFunRysujSwiadectwo(true);
  int found = 0;
  for (int page = 1; page <= 2; ++page) {
    for (const TTextItem& t : Texts(page)) {
      auto it = entries.find(t.Text);
      if (it == entries.end()) continue;
      ++found;
      const TRect& e = it->second.rect;
      // Fields whose names contain _STR1_ must land on page 1, and those with _STR2_ on page 2.
      EXPECT_EQ(t.Text.find(page == 1 ? "_STR1_" : "_STR2_") != std::string::npos, true) << t.Text;
      ASSERT_TRUE(t.Clip.has_value()) << t.Text;
      // Only the clip's left, right and bottom edges are compared with the calibration rectangle.
      EXPECT_EQ(t.Clip->Left, e.Left) << t.Text;
      EXPECT_EQ(t.Clip->Right, e.Right) << t.Text;
      EXPECT_EQ(t.Clip->Bottom, e.Bottom) << t.Text;
    }
  }
  // The number of drawn texts, across both pages, that match calibration entry names.
  EXPECT_EQ(found, 76);
}

TEST_F(CertificateDrawingTest, EmptyFieldsAreCrossedOutOnlyWithTheOption) {
  FKlasa2->vFunWyczyscFormularz();
  FKlasa2->vFunRysujSwiadectwo(false);
  // Counts page 2's lines for an empty form without the option, as the baseline.
  const size_t plain = Lines(2).size();
  FGlowna->WykreskujPusteCheckBox->SetChecked(true);
  FKlasa2->vFunRysujSwiadectwo(false);
  const auto crossed = Lines(2);
  EXPECT_GT(crossed.size(), plain);
  const TRect& grade = entries.at("ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX").rect;
  bool found = false;
  for (const TLineItem& l : crossed)
    found |= l.From.X == grade.Left && l.To.X == grade.Right && l.From.Y == grade.Bottom - 10;
  EXPECT_TRUE(found);
}

TEST_F(CertificateDrawingTest, EmptySchoolLetterIsNeitherDrawnNorCrossedOut) {
  FGlowna->WykreskujPusteCheckBox->SetChecked(true);
  FKlasa2->vFunWyczyscFormularz();
  FKlasa2->vFunRysujSwiadectwo(false);
  const TRect& we = entries.at("ZMIENNA_SzkolaWE_STR1_DATA_EDIT").rect;
  // The empty school letter field gets no crossing-out line at its left edge, 10 units above its
  // bottom.
  for (const TLineItem& l : Lines(1)) EXPECT_FALSE(l.From.X == we.Left && l.From.Y == we.Bottom - 10);
}

TEST_F(CertificateDrawingTest, PreviewShowsBothPagesOverTheirBackgrounds) {
  FKlasa2->vFunRysujSwiadectwo(false);
  EXPECT_GE(FGlowna->Image1->Picture().width(), 957);
  EXPECT_GE(FGlowna->Image1->Picture().height(), 1388);
  EXPECT_TRUE(FGlowna->TabSheet2->TabVisible());
  EXPECT_TRUE(ui.messages.empty());
  // The previews are saved into the test's root folder, so they can be looked at after a run.
  EXPECT_TRUE(FGlowna->Image1->Picture().save(QString::fromStdString(folders.Root() + "/klasa2_podglad1.png")));
  EXPECT_TRUE(FGlowna->Image2->Picture().save(QString::fromStdString(folders.Root() + "/klasa2_podglad2.png")));
}

TEST_F(CertificateDrawingTest, MissingCalibrationFileIsReportedAndThePreviewStays) {
  FKlasa2->vFunRysujSwiadectwo(false);
  const QImage before = FGlowna->Image1->Picture();
  // The tab is hidden first, so the test can see that a failed drawing does not show it again.
  FGlowna->TabSheet2->SetTabVisible(false);
  fs::remove(Data("kalibracja/kalibracja_wendolia_klasaI-V.set"));
  FKlasa2->vFunRysujSwiadectwo(false);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: vFunRysujSwiadectwo()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" +
                                     Data("kalibracja/kalibracja_wendolia_klasaI-V.set") + "\nKod błędu :2");
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  // A failed drawing keeps the earlier preview image and leaves page 1's metafile empty.
  EXPECT_EQ(FGlowna->Image1->Picture(), before);
  EXPECT_FALSE(FGlowna->TabSheet2->TabVisible());
  EXPECT_TRUE(G().MetafileStrona1->Empty());
  EXPECT_NE(ReadBytes(Data("logi.txt")).find("vFunRysujSwiadectwo"), std::string::npos);
}

TEST_F(CertificateDrawingTest, UnknownNamesAndBlankLinesDrawNothingNew) {
  // The calibration file is rewritten in CP1250 with CRLF line endings. Of its four lines, only
  // the Klasa entry names a field with text, so "II a" is the only text drawn; the other entries
  // and the blank line add nothing.
  WriteBytes(Data("kalibracja/kalibracja_wendolia_klasaI-V.set"),
             ToCp1250("<ZMIENNA_Brak_STR1_DATA_EDIT>10,10,100,40,Arial,12,0,0,0,0,0\r\n"
                      "<ZMIENNA_Klasa_STR1_DATA_EDIT>100,100,300,130,Arial,12,0,0,0,0,0\r\n"
                      "\r\n"
                      "<ZMIENNA_TestMemo_STR1_DATA_MEMO>10,10,100,40,Arial,12,0,0,0,0,0\r\n"));
  FKlasa2->vFunWyczyscFormularz();
  dynamic_cast<TControl*>(FKlasa2->FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->SetText("II a");
  FKlasa2->vFunRysujSwiadectwo(true);
  const auto texts = Texts(1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "II a");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CertificateDrawingTest, ClassFiveShowsTheLoadedPupilsPersonalData) {
  // The data file holds one pupil, Nowak Jan, with first name, surname and sex.
  WriteBytes(Data("data_temp.tmp"),
             ToCp1250("<DANE SWIADECTW DLA: Nowak Jan>\r\n\t<DANE UCZNIA WENDOLIA>\r\n"
                      "\t\t<Imie_DATA_EDIT>Jan\r\n\t\t<Nazwisko_DATA_EDIT>Nowak\r\n"
                      "\t\t<Plec_DATA_COMBOBOX>mężczyzna\r\n\t</DANE UCZNIA WENDOLIA>\r\n</KONIEC DANYCH SWIADECTW>\r\n"));
  ASSERT_TRUE(FGlowna->WczytajZapiszDane->bFunWczytajUcznia("Nowak Jan"));
  // The class five form joins the pupil's first name and surname, in that order, into one field.
  EXPECT_EQ(dynamic_cast<TControl*>(FKlasa5->FindComponent("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"))->Text(),
            "Jan Nowak");
  // A field the file gives no value for stays empty.
  EXPECT_EQ(dynamic_cast<TControl*>(FKlasa5->FindComponent("ZMIENNA_UczeszczalA_STR1_DATA_EDIT"))->Text(), "");
}
