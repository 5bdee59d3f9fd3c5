// The certificates with distinction and the school-leaving certificates: their sections in the
// pupil record, their template pairs, their personal fields and their drawing.
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <map>
#include <set>

#include "AppFixture.h"
#include "app/DaneUczniaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "certificates/ClassCertificateTable.h"
#include "certificates/Klasa1Unit.h"
#include "certificates/Klasa1wyrUnit.h"
#include "certificates/Klasa2wyrUnit.h"
#include "certificates/Klasa3wyrUnit.h"
#include "certificates/Klasa4wyrUnit.h"
#include "certificates/Klasa5Unit.h"
#include "certificates/Klasa5wyrUnit.h"
#include "certificates/KoniecUnit.h"
#include "certificates/KoniecwyrUnit.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The lines of what the program wrote: every one ended by CR LF.
std::vector<std::string> WholeLines(const std::string& bytes) {
  // Requires every line, including the last, to end in CR LF before splitting, so a final line
  // without its line ending is reported instead of being counted.
  EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "bytes after the last CR LF";
  return CrLfLines(bytes);
}

// Gathers, in component order, the controls the form reports as stored and skips components that
// are not TControl. The tests compare this order with the layout table row by row.
std::vector<TControl*> Stored(TCertificateForm* form) {
  std::vector<TControl*> out;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(form->Components(i)); c && form->StoredControl(c->Name())) out.push_back(c);
  return out;
}

}  // namespace

class CertificateFamiliesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    // Dropping the start-up messages means any later check on ui.messages sees only what the test
    // itself caused.
    ui.messages.clear();
    FDaneUcznia->Imie_DATA_EDIT->SetText("Jan");
    FDaneUcznia->Nazwisko_DATA_EDIT->SetText("Nowak");
    FDaneUcznia->UrodzonyDnia_DATA_EDIT->SetText("1 maja");
    FDaneUcznia->UrodzonyRok_DATA_COMBOBOX->SetText("2008 r.");
    FDaneUcznia->UrodzonyMiasto_DATA_COMBOBOX->SetText("Kraków");
    FDaneUcznia->NrPesel_DATA_EDIT->SetText("08250112345");
    FDaneUcznia->NrDziennika_DATA_EDIT->SetText("17");
    FDaneUcznia->Plec_DATA_COMBOBOX->SetText("mężczyzna");
    // This key must match the name passed to bFunDopiszUcznia and bFunWczytajUcznia below, or the
    // store and load calls find no pupil.
    FDaneUcznia->strKluczUcznia = "Nowak Jan";
  }
  classWczytajZapiszDane& Store() { return *FGlowna->WczytajZapiszDane; }
  static std::string Text(TCertificateForm* form, const std::string& name) {
    // The name must exist on the form and be a TControl, because the cast result is used directly.
    return dynamic_cast<TControl*>(form->FindComponent(name))->Text();
  }
  static void Set(TCertificateForm* form, const std::string& name, const std::string& value) {
    dynamic_cast<TControl*>(form->FindComponent(name))->SetText(value);
  }
  // Stores the pupil into an empty working copy and gives its bytes.
  std::string StorePupil() {
    // Emptying the working copy first means the bytes returned hold only this pupil's record, so
    // line searches cannot match leftovers.
    WriteBytes(Data("data_temp.tmp"), "");
    EXPECT_TRUE(Store().bFunDopiszUcznia("Nowak Jan"));
    return ReadBytes(Data("data_temp.tmp"));
  }
  static std::vector<TCertificateForm*> Certificates() {
    std::vector<TCertificateForm*> out;
    // Follows the DocumentTypes order and skips any type whose form is missing or is not a
    // TCertificateForm.
    for (const auto& type : documents::DocumentTypes())
      if (auto* form = dynamic_cast<TCertificateForm*>(Application->FindComponent(type.formName))) out.push_back(form);
    return out;
  }
};

TEST_F(CertificateFamiliesTest, WithDistinctionSectionFollowsThePlainOneAndReloadsByteForByte) {
  const auto stored = Stored(FKlasa2wyr);
  // The index arithmetic below depends on this count. The opening line is at plainEnd + 1, the 74
  // values at plainEnd + 2 to plainEnd + 75, the closing line at + 76, and the next section at +
  // 77.
  ASSERT_EQ(stored.size(), 74u);
  std::map<std::string, std::string> values;
  // Each value carries its index, a non-ASCII letter and angle brackets, so order, encoding and
  // raw markup all show in the written lines. For example, control 38 gets "ząb 38 a<b>c".
  for (size_t i = 0; i < stored.size(); ++i) values[stored[i]->Name()] = "ząb " + std::to_string(i) + " a<b>c";
  // These overrides test a grade with a trailing space, a value made only of brackets, and an
  // empty class field. All three must come back unchanged.
  values["ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX"] = "uczestniczył ";
  values["ZMIENNA_Szczegolne1_STR2_DATA_EDIT"] = "a<b>c";
  values["ZMIENNA_Klasa_STR1_DATA_EDIT"] = "";
  for (TControl* c : stored) c->SetText(values[c->Name()]);

  const std::vector<std::string> lines = WholeLines(StorePupil());
  // The with-distinction class-II section must come directly after the closing line of the plain
  // class-II section.
  const auto plainEnd = std::find(lines.begin(), lines.end(), "\t</KLASA II WENDOLIA>");
  ASSERT_NE(plainEnd, lines.end());
  ASSERT_EQ(*(plainEnd + 1), "\t<KLASA II WYR. WENDOLIA>");
  const layout_table::Table table = DistinctionCertificateTable();
  for (int i = 0; i < 74; ++i) {
    const std::string name = table.objects[i].name;
    // The personal fields are written as the form holds them; a load refills them.
    EXPECT_EQ(*(plainEnd + 2 + i), ToCp1250("\t\t<" + name + ">" + stored[i]->Text())) << i;
    // Checks that the stored component order is the same as the order of the
    // distinction-certificate table.
    EXPECT_EQ(stored[i]->Name(), name);
  }
  EXPECT_EQ(*(plainEnd + 76), "\t</KLASA II WYR. WENDOLIA>");
  EXPECT_EQ(*(plainEnd + 77), "\t<KLASA III WENDOLIA>");
  // Windows-1250 on the disk: "ą" is one byte, 0xB9.
  EXPECT_EQ(*(plainEnd + 2 + 38),
            "\t\t<ZMIENNA_Szczegolne2_STR2_DATA_EDIT>z\xB9"
            "b 38 a<b>c");

  // Clearing every certificate form first proves that the values checked below came from the file
  // and not from what the forms already held.
  for (TCertificateForm* form : Certificates()) form->vFunWyczyscFormularz();
  ASSERT_TRUE(Store().bFunWczytajUcznia("Nowak Jan"));
  for (TControl* c : stored) {
    const std::string& name = c->Name();
    // The personal fields come from the pupil form; "mężczyzna" takes no endings.
    const std::map<std::string, std::string> personal = {{"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", "Jan Nowak"},
                                                         {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", "1 maja 2008 r."},
                                                         {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", "Kraków"},
                                                         {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", "08250112345"},
                                                         {"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", ""},
                                                         {"ZMIENNA_OtrzymalA_STR1_DATA_EDIT", ""},
                                                         {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "17"}};
    // Personal fields must match the pupil form. UczeszczalA and OtrzymalA are empty because the
    // sex is "mężczyzna". Every other field must return exactly as written, including the empty
    // class field and the trailing space.
    const auto it = personal.find(name);
    EXPECT_EQ(c->Text(), it != personal.end() ? it->second : values[name]) << name;
  }
}

TEST_F(CertificateFamiliesTest, TheThreeSectionsOfOneTagLoadEachIntoItsOwnForm) {
  // These three forms share the tag "KLASA I WENDOLIA". Each gets its own year, so a section
  // loaded into the wrong form shows up as a wrong year.
  const std::pair<TCertificateForm*, const char*> forms[] = {
      {FKlasa1, "2001"}, {FKoniec, "2002"}, {FKoniecwyr, "2003"}};
  for (const auto& [form, year] : forms) {
    Set(form, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", year);
    Set(form, "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT", std::string("fortepian ") + year);
  }
  const std::vector<std::string> lines = WholeLines(StorePupil());
  // Class I, then the school-leaving certificates after the class-IV one with distinction and
  // before the record sheet.
  std::vector<size_t> openings;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "\t<KLASA I WENDOLIA>") openings.push_back(i);
  // Exactly three sections open with the class-I tag. The first belongs to FKlasa1, and the next
  // two are the school-leaving pair, placed as the checks below require.
  ASSERT_EQ(openings.size(), 3u);
  EXPECT_EQ(lines[openings[1] - 1], "\t</KLASA IV WYR. WENDOLIA>");
  EXPECT_EQ(lines[openings[2] - 1], "\t</KLASA I WENDOLIA>");
  EXPECT_EQ(openings[2] - openings[1], 67u);  // the opening line, 65 values and the closing line
  // The last section closes 66 lines after it opens, and the record-sheet section starts on the
  // very next line.
  EXPECT_EQ(lines[openings[2] + 66], "\t</KLASA I WENDOLIA>");
  EXPECT_EQ(lines[openings[2] + 67], "\t<ARKUSZ OCEN STR 1 WENDOLIA>");

  for (TCertificateForm* form : Certificates()) form->vFunWyczyscFormularz();
  ASSERT_TRUE(Store().bFunWczytajUcznia("Nowak Jan"));
  for (const auto& [form, year] : forms) {
    // Only the position of each same-tag section can decide which form it fills, and the distinct
    // years prove that each form got its own section back.
    EXPECT_EQ(Text(form, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"), year) << form->Name();
    EXPECT_EQ(Text(form, "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT"), std::string("fortepian ") + year);
  }
  // Six personal fields, one ending.
  EXPECT_EQ(Text(FKoniec, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), "Jan Nowak");
  EXPECT_EQ(Text(FKoniecwyr, "ZMIENNA_NumerPESEL_STR1_DATA_EDIT"), "08250112345");
  // The ending is empty because the fixture's sex is still "mężczyzna".
  EXPECT_EQ(Text(FKoniecwyr, "ZMIENNA_UkonczylA_STR1_DATA_EDIT"), "");
}

TEST_F(CertificateFamiliesTest, SchoolLeavingEndingAndPersonalFieldsComeFromThePupilForm) {
  struct Case {
    const char* sex;
    const char* ending;
  };
  // Only the exact text "mężczyzna" gives an empty ending. An empty sex and the capitalised
  // "Mężczyzna" both give "a".
  for (const Case& c : {Case{"mężczyzna", ""}, Case{"kobieta", "a"}, Case{"", "a"}, Case{"Mężczyzna", "a"}}) {
    FDaneUcznia->Plec_DATA_COMBOBOX->SetText(c.sex);
    // The fragment ends at the class-I closing line, which the school-leaving form reads up to.
    // Its personal values "x" and "zapisane" are wrong on purpose, so a refill from the pupil form
    // is visible.
    WriteBytes(Data("sekcja.txt"), ToCp1250("\t\t<ZMIENNA_UkonczylA_STR1_DATA_EDIT>x\r\n"
                                            "\t\t<ZMIENNA_ImieNazwisko_STR1_DATA_EDIT>zapisane\r\n"
                                            "\t\t<ZMIENNA_UchwalaDnia_STR1_DATA_EDIT>20 czerwca\r\n"
                                            "\t</KLASA I WENDOLIA>\r\n"));
    TextReader in(Data("sekcja.txt"));
    FKoniec->vFunWczytajZPliku(in);
    EXPECT_EQ(Text(FKoniec, "ZMIENNA_UkonczylA_STR1_DATA_EDIT"), c.ending) << c.sex;
    EXPECT_EQ(Text(FKoniec, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), "Jan Nowak");
    EXPECT_EQ(Text(FKoniec, "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT"), "Kraków");
    EXPECT_EQ(Text(FKoniec, "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT"), "17");
    // A field that is not personal keeps the value read from the file.
    EXPECT_EQ(Text(FKoniec, "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT"), "20 czerwca");
  }
}

// Class V with distinction has no section: loading a pupil fills its personal fields, as for the
// plain class-V form, and keeps what was typed into it.
TEST_F(CertificateFamiliesTest, ClassFiveFormsShowTheLoadedPupilAndKeepTheirValues) {
  // Both class-V forms get a typed value, to see whether storing and loading keep it.
  for (TCertificateForm* form : {static_cast<TCertificateForm*>(FKlasa5), static_cast<TCertificateForm*>(FKlasa5wyr)})
    Set(form, "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT", "VI wpisane");
  StorePupil();
  // The first name is changed after storing, so "Jan Nowak" below can only come from the stored
  // pupil that the load brings back.
  FDaneUcznia->Imie_DATA_EDIT->SetText("ktoś inny");
  ASSERT_TRUE(Store().bFunWczytajUcznia("Nowak Jan"));
  for (TCertificateForm* form : {static_cast<TCertificateForm*>(FKlasa5), static_cast<TCertificateForm*>(FKlasa5wyr)}) {
    EXPECT_FALSE(form->bMaSekcje());
    EXPECT_EQ(Text(form, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), "Jan Nowak") << form->Name();
    EXPECT_EQ(Text(form, "ZMIENNA_OtrzymalA_STR1_DATA_EDIT"), "");
    EXPECT_EQ(Text(form, "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT"), "VI wpisane");
  }
  // The typed value never reaches the working copy, because these forms have no section. It
  // survives the load only because the load does not clear these forms.
  EXPECT_EQ(ReadBytes(Data("data_temp.tmp")).find("ZMIENNA_PromDoKlasy_STR1_DATA_EDIT>VI"), std::string::npos);
}

TEST_F(CertificateFamiliesTest, GradeBoxesOfferTheGradeListEndingWithZwolnionaZwolniony) {
  for (TCertificateForm* form : {static_cast<TCertificateForm*>(FKlasa3wyr), static_cast<TCertificateForm*>(FKoniec),
                                 static_cast<TCertificateForm*>(FKoniecwyr)}) {
    auto* grade = dynamic_cast<TComboBox*>(form->FindComponent("ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX"));
    ASSERT_NE(grade, nullptr) << form->Name();
    // These forms offer 16 grades, ending with "zwolniona" then "zwolniony". This is the reverse
    // of the class-I list, and each box starts empty.
    ASSERT_EQ(grade->Items().Count(), 16);
    EXPECT_EQ(grade->Items().Strings(12), "uczestniczył ");
    EXPECT_EQ(grade->Items().Strings(14), "zwolniona");
    EXPECT_EQ(grade->Items().Strings(15), "zwolniony");
    EXPECT_EQ(grade->Text(), "");
  }
}

TEST_F(CertificateFamiliesTest, WindowsFollowTheScreenKeepTheirTabAndIgnoreEnterAndEsc) {
  // Fakes a 1024 by 768 screen so the window height can be checked. The size is reset to 0, 0 at
  // the end of the test.
  Screen::SetSizeForTesting(1024, 768);
  for (TCertificateForm* form : {static_cast<TCertificateForm*>(FKlasa3wyr), static_cast<TCertificateForm*>(FKoniec),
                                 static_cast<TCertificateForm*>(FKoniecwyr)}) {
    EXPECT_EQ(form->Caption(), documents::FindDocumentType(form->Name())->caption);
    EXPECT_EQ(form->TabSheet2->Caption(), "Strona2");
    int oks = 0;
    // Counting OK clicks shows whether Enter ever triggered the OK button.
    form->OKButton->OnClick = [&](TObject*) { ++oks; };
    ui.modalActions.push_back([&](TForm& f) {
      // The height is checked within 40 pixels of 718. Return and Escape pressed in an edit must
      // leave ModalResult at mrNone. Tab 1 is then made active for the second showing.
      EXPECT_NEAR(f.Widget()->frameGeometry().height(), 718, 40) << f.Name();
      EXPECT_EQ(form->PageControl1->ActivePageIndex(), 0);
      auto* edit = dynamic_cast<TEdit*>(form->FindComponent("ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"));
      QTest::keyClick(edit->LineEdit(), Qt::Key_Return);
      QTest::keyClick(edit->LineEdit(), Qt::Key_Escape);
      EXPECT_EQ(f.ModalResult(), mrNone) << f.Name();
      form->PageControl1->SetActivePageIndex(1);
    });
    form->ShowModal();
    EXPECT_EQ(oks, 0) << form->Name();
    // Shown again, it opens on the tab last used.
    ui.modalActions.push_back([&](TForm&) { EXPECT_EQ(form->PageControl1->ActivePageIndex(), 1) << form->Name(); });
    form->ShowModal();
  }
  Screen::SetSizeForTesting(0, 0);
}

// ---- Drawing

class CertificateFamiliesDrawingTest : public CertificateFamiliesTest {
 protected:
  // The main form's drawing object, which holds the page-1 and page-2 metafiles that the helpers
  // below read.
  classGrafikaRysowanie& G() { return *FGlowna->GrafikaRysowanie; }
  // Text items of one page, in drawing order; any page number other than 1 selects page 2.
  std::vector<TTextItem> Texts(int page) {
    std::vector<TTextItem> out;
    for (const auto& item : (page == 1 ? G().MetafileStrona1 : G().MetafileStrona2)->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) out.push_back(*t);
    return out;
  }
  std::vector<TLineItem> Lines(int page) {
    std::vector<TLineItem> out;
    for (const auto& item : (page == 1 ? G().MetafileStrona1 : G().MetafileStrona2)->Items())
      if (const auto* l = std::get_if<TLineItem>(&item)) out.push_back(*l);
    return out;
  }
  // The field of a calibration entry of a factory file.
  TRect Entry(const std::string& file, const std::string& name) {
    std::vector<std::string> lines;
    ReadAllLines(Data("kalibracja/" + file), lines);
    // A fresh parser reads one line at a time, setting strNazwaObiektu and rectPole from it. The
    // first entry with the name wins, and a missing name fails the test and returns an empty rect.
    classGrafikaRysowanie parser;
    for (const auto& line : lines) {
      parser.vFunWczytajUstawieniaPola(line);
      if (parser.strNazwaObiektu == name) return parser.rectPole;
    }
    ADD_FAILURE() << name;
    return {};
  }
  bool Printed(int page, const std::string& text) {
    for (const TTextItem& t : Texts(page))
      if (t.Text == text) return true;
    return false;
  }
  // A field counts as crossed out when page 1 has a line spanning exactly its left-to-right width,
  // 10 units above its bottom.
  bool CrossedOut(const TRect& field) {
    for (const TLineItem& l : Lines(1))
      if (l.From.X == field.Left && l.To.X == field.Right && l.From.Y == field.Bottom - 10) return true;
    return false;
  }
  // Preview backgrounds of one colour each, to tell them apart: page 1 plain blue, page 1 with
  // distinction green, page 2 yellow.
  void WriteColouredBackgrounds() {
    const std::pair<const char*, QColor> backgrounds[] = {{"grafika/sw_str1_prw.bmp", Qt::blue},
                                                          {"grafika/sw_str1_prw_wyr.bmp", Qt::green},
                                                          {"grafika/sw_str2_prw.bmp", Qt::yellow}};
    for (const auto& [file, colour] : backgrounds) {
      // Each background is a single-colour 1031 by 1462 bitmap, so pixel (5, 5) of a preview tells
      // which file was used. A failed save ends only this helper, which is why callers wrap it in
      // ASSERT_NO_FATAL_FAILURE.
      QImage image(1031, 1462, QImage::Format_RGB32);
      image.fill(colour);
      ASSERT_TRUE(image.save(QString::fromStdString(Data(file)), "BMP"));
    }
  }
};

TEST_F(CertificateFamiliesDrawingTest, SchoolLeavingFormsPrintTheirOwnCodeAndCrossOutAllButTheSchoolLetter) {
  // The drawing below runs with this option on. The test expects every empty field except the
  // school letter to be crossed out.
  FGlowna->WykreskujPusteCheckBox->SetChecked(true);
  struct Case {
    TCertificateForm* form;
    const char* file;
    const char* code;
    bool distinction;
  };
  for (const Case& c : {Case{FKoniec, "kalibracja_wendolia_koniec.set", "ART-II/221/3", false},
                        Case{FKoniecwyr, "kalibracja_wendolia_koniec_wyr.set", "ART-II/221-w/3", true}}) {
    // After clearing, every field is empty, so the school letter is the one field the test expects
    // to stay uncrossed, while the empty UkonczylA is crossed out.
    c.form->vFunWyczyscFormularz();
    c.form->vFunRysujSwiadectwo(true);
    EXPECT_TRUE(Printed(1, c.code)) << c.file;
    EXPECT_EQ(Printed(1, "z wyróżnieniem"), c.distinction) << c.file;
    EXPECT_TRUE(Printed(1, "ŚWIADECTWO UKOŃCZENIA")) << c.file;
    EXPECT_TRUE(Printed(2, "PRZEDMIOTU GŁÓWNEGO")) << c.file;
    EXPECT_FALSE(CrossedOut(Entry(c.file, "ZMIENNA_SzkolaWE_STR1_DATA_EDIT"))) << c.file;
    EXPECT_TRUE(CrossedOut(Entry(c.file, "ZMIENNA_UkonczylA_STR1_DATA_EDIT"))) << c.file;
    // Once the school letter holds "e", that text must be printed on page 1.
    Set(c.form, "ZMIENNA_SzkolaWE_STR1_DATA_EDIT", "e");
    c.form->vFunRysujSwiadectwo(true);
    EXPECT_TRUE(Printed(1, "e")) << c.file;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CertificateFamiliesDrawingTest, PreviewGoesOverEachFormsOwnBackgrounds) {
  ASSERT_NO_FATAL_FAILURE(WriteColouredBackgrounds());
  const std::pair<TCertificateForm*, QColor> cases[] = {
      {FKlasa2wyr, Qt::green}, {FKlasa5wyr, Qt::green}, {FKoniec, Qt::blue}, {FKoniecwyr, Qt::green}};
  for (const auto& [form, page1] : cases) {
    // The second tab is hidden first, so the check after the preview proves that the preview makes
    // it visible again.
    FGlowna->TabSheet2->SetTabVisible(false);
    // With false the pages are drawn over the preview backgrounds. Page 1 is green for the
    // with-distinction forms and blue for plain FKoniec, and page 2 is always yellow.
    form->vFunRysujSwiadectwo(false);
    EXPECT_EQ(FGlowna->Image1->Picture().pixelColor(5, 5), page1) << form->Name();
    EXPECT_EQ(FGlowna->Image2->Picture().pixelColor(5, 5), QColor(Qt::yellow)) << form->Name();
    EXPECT_TRUE(FGlowna->TabSheet2->TabVisible()) << form->Name();
  }
  EXPECT_TRUE(ui.messages.empty());
}

// A certificate's design follows its name, whatever its place: one whose caption ends "z
// wyróżnieniem" prints its kind's form code marked "-w", draws from its kind's calibration file
// marked "_wyr" and over the page-1 background with distinction; its plain twin, of the same caption
// without those words, does none of it.
TEST_F(CertificateFamiliesDrawingTest, ACertificateWithDistinctionHasThatDesignAndItsPlainTwinDoesNot) {
  const std::string kDistinction = " z wyróżnieniem";
  // With the factory files: the form code each prints on page 1.
  std::map<std::string, std::string> code;
  // A first pass with the factory calibration files records the "ART-II/" code each certificate
  // prints on page 1, keyed by caption. Twelve captions must be found.
  for (TCertificateForm* form : Certificates()) {
    form->vFunRysujSwiadectwo(true);
    for (const TTextItem& t : Texts(1))
      if (t.Text.rfind("ART-II/", 0) == 0) code[form->Caption()] = t.Text;
  }
  ASSERT_EQ(code.size(), 12u);

  // Each calibration file draws the name field at an x1 of its own.
  const std::string files[] = {"kalibracja_wendolia_klasaI-V.set", "kalibracja_wendolia_klasaI-V_wyr.set",
                               "kalibracja_wendolia_koniec.set", "kalibracja_wendolia_koniec_wyr.set"};
  // Each of the four calibration files is replaced by a single entry that puts the name field at
  // its own x of 10 to 13. For example, text drawn at Left 12 came from files[2], the plain
  // school-leaving file.
  for (int i = 0; i < 4; ++i)
    WriteBytes(Data("kalibracja/" + files[i]),
               "<ZMIENNA_ImieNazwisko_STR1_DATA_EDIT>" + std::to_string(10 + i) + ",0,800,140,Arial,12,0,0,0,0,0\r\n");
  ASSERT_NO_FATAL_FAILURE(WriteColouredBackgrounds());
  std::map<std::string, std::string> drawnFrom;
  std::map<std::string, QColor> page1;
  for (TCertificateForm* form : Certificates()) {
    Set(form, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", "Jan Nowak");
    form->vFunRysujSwiadectwo(false);
    for (const TTextItem& t : Texts(1))
      if (t.Text == "Jan Nowak" && t.Rect.Left >= 10 && t.Rect.Left < 14)
        drawnFrom[form->Caption()] = files[t.Rect.Left - 10];
    // The page-1 preview colour shows which background each form used.
    page1[form->Caption()] = FGlowna->Image1->Picture().pixelColor(5, 5);
    EXPECT_EQ(FGlowna->Image2->Picture().pixelColor(5, 5), QColor(Qt::yellow)) << form->Name();
  }

  ASSERT_EQ(drawnFrom.size(), 12u) << "every certificate drew from one of the four files";
  int twins = 0;
  // Distinction is decided by the " z wyróżnieniem" caption suffix alone, then code, file and
  // background must all agree with it. A twin's code "ART-II/221/3" loses "/3" and gains "-w/3",
  // and its file loses ".set" and gains "_wyr.set".
  for (const auto& [caption, printed] : code) {
    const bool distinction = caption.ends_with(kDistinction);
    EXPECT_EQ(printed.ends_with("-w/3"), distinction) << caption << ": " << printed;
    EXPECT_EQ(drawnFrom[caption].ends_with("_wyr.set"), distinction) << caption << ": " << drawnFrom[caption];
    EXPECT_EQ(page1[caption], distinction ? QColor(Qt::green) : QColor(Qt::blue)) << caption;
    if (!distinction) continue;
    const std::string twin = caption.substr(0, caption.size() - kDistinction.size());
    ASSERT_TRUE(code.count(twin)) << caption;
    EXPECT_EQ(printed, code[twin].substr(0, code[twin].size() - 2) + "-w/3") << caption;
    EXPECT_EQ(drawnFrom[caption], drawnFrom[twin].substr(0, drawnFrom[twin].size() - 4) + "_wyr.set") << caption;
    ++twins;
  }
  // Six of the twelve captions carry the distinction suffix, and each one has a plain twin.
  EXPECT_EQ(twins, 6);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CertificateFamiliesDrawingTest, MissingCalibrationFileIsReportedLoggedAndNothingIsPrinted) {
  const std::pair<TCertificateForm*, const char*> cases[] = {{FKlasa1wyr, "kalibracja_wendolia_klasaI-V_wyr.set"},
                                                             {FKlasa4wyr, "kalibracja_wendolia_klasaI-V_wyr.set"},
                                                             {FKlasa5wyr, "kalibracja_wendolia_klasaI-V_wyr.set"},
                                                             {FKoniec, "kalibracja_wendolia_koniec.set"},
                                                             {FKoniecwyr, "kalibracja_wendolia_koniec_wyr.set"}};
  for (const auto& [form, file] : cases) {
    const std::string path = Data(std::string("kalibracja/") + file);
    // Removes the one calibration file that this form needs.
    fs::remove(path);
    // Something is drawn first, so the empty metafiles checked below show that the failed drawing
    // cleared the pages rather than leaving older content.
    FKlasa1->vFunRysujSwiadectwo(true);  // something on the pages before
    ui.messages.clear();
    // The flag is on only while the failing form draws and is reset right after, so each case
    // starts with it off.
    FGlowna->bDrukowanie = true;
    form->vFunRysujSwiadectwo(true);
    FGlowna->bDrukowanie = false;
    const std::string report =
        "Funkcja: vFunRysujSwiadectwo()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" + path + "\nKod błędu :2";
    // Exactly one message box appears, with this text, caption and flags.
    ASSERT_EQ(ui.messages.size(), 1u) << file;
    EXPECT_EQ(ui.messages[0].text, report);
    EXPECT_EQ(ui.messages[0].caption, "Błąd");
    EXPECT_EQ(ui.messages[0].flags, 16);
    EXPECT_TRUE(G().MetafileStrona1->Empty()) << file;
    EXPECT_TRUE(G().MetafileStrona2->Empty()) << file;
    // The log holds the report line by line.
    const std::string log = ReadBytes(Data("logi.txt"));
    // The log writes the report in Windows-1250 with CR LF line breaks, so the path and the
    // error-code line appear as consecutive lines.
    EXPECT_NE(log.find(ToCp1250(path + "\r\nKod błędu :2")), std::string::npos) << file;
  }
}
