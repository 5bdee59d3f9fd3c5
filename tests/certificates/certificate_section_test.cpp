/*
 * Tests how a single certificate form writes and reads its section. A form writes its stored
 * controls between an opening tag line and a closing tag line, and reading them back refills the
 * personal fields from the pupil form. The fixture fills the pupil form with one pupil and sends
 * all writing and reading through one scratch file, sekcja.txt, using the Write and Read helpers.
 * Later tests cover tolerant loading of hand-edited sections, clearing, grade lists, typing
 * limits, the class-V form that has no section, and window height.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "certificates/ClassCertificateTable.h"
#include "app/DaneUczniaUnit.h"
#include "certificates/Klasa1Unit.h"
#include "certificates/Klasa2Unit.h"
#include "certificates/Klasa3Unit.h"
#include "certificates/Klasa5Unit.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

using namespace platform;

class CertificateTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    FDaneUcznia->Imie_DATA_EDIT->SetText("Anna");
    FDaneUcznia->Nazwisko_DATA_EDIT->SetText("Kowalska");
    FDaneUcznia->UrodzonyDnia_DATA_EDIT->SetText("3 lutego");
    FDaneUcznia->UrodzonyRok_DATA_COMBOBOX->SetText("2005 r.");
    FDaneUcznia->UrodzonyMiasto_DATA_COMBOBOX->SetText("Łódź");
    FDaneUcznia->NrPesel_DATA_EDIT->SetText("05220312345");
    FDaneUcznia->NrDziennika_DATA_EDIT->SetText("17");
    // Item index 0 gives the "a" endings expected below, and index 1 gives none, as
    // GenderEndingsAreEmptyOnlyForMezczyzna shows.
    FDaneUcznia->Plec_DATA_COMBOBOX->SetItemIndex(0);
  }
  std::string Path() { return folders.Root() + "/sekcja.txt"; }
  // Rewrites the scratch file with the form's section and closes the writer before reading the
  // lines back.
  std::vector<std::string> Write(TCertificateForm* form) {
    TextWriter out(Path(), TextWriter::Mode::Rewrite);
    form->vFunZapiszDoPliku(out);
    out.Close();
    std::vector<std::string> lines;
    ReadAllLines(Path(), lines);
    return lines;
  }
  // Puts the text on disk in Windows-1250, as the program stores it, then loads the form from the
  // start of the file.
  void Read(TCertificateForm* form, const std::string& text) {
    WriteBytes(Path(), ToCp1250(text));
    TextReader in(Path());
    form->vFunWczytajZPliku(in);
  }
  std::string Text(TCertificateForm* form, const char* name) {
    return dynamic_cast<TControl*>(form->FindComponent(name))->Text();
  }
  void Set(TCertificateForm* form, const char* name, const std::string& value) {
    dynamic_cast<TControl*>(form->FindComponent(name))->SetText(value);
  }
};

TEST_F(CertificateTest, SectionHasItsTagsAndTheStoredControlsInComponentOrder) {
  Set(FKlasa2, "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX", "uczestniczył ");
  Set(FKlasa2, "ZMIENNA_Szczegolne1_STR2_DATA_EDIT", "<b>laureat</b> > 1.");
  const auto lines = Write(FKlasa2);
  // 78 lines: the opening line, one line for each of the 76 stored controls, and the closing line.
  ASSERT_EQ(lines.size(), 78u);
  EXPECT_EQ(lines.front(), "\t<KLASA II WENDOLIA>");
  EXPECT_EQ(lines.back(), "\t</KLASA II WENDOLIA>");
  const layout_table::Table table = ClassCertificateTable();
  // Each value line starts with its control's name in tag form, in the order of the
  // class-certificate table.
  for (int i = 0; i < 76; ++i) EXPECT_EQ(lines[i + 1].rfind(std::string("\t\t<") + table.objects[i].name + ">", 0), 0u) << i;
  EXPECT_EQ(lines[1], "\t\t<ZMIENNA_ImieNazwisko_STR1_DATA_EDIT>Imie i Nazwisko");
  EXPECT_EQ(lines[34], "\t\t<ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX>uczestniczył ");

  // Read back into another form: values whole, personal fields from the pupil form.
  WriteBytes(Path(), "");
  {
    TextWriter out(Path(), TextWriter::Mode::Rewrite);
    FKlasa2->vFunZapiszDoPliku(out);
    // A foreign line is added after the section so the test can check that reading stops just past
    // the closing line and does not consume the next section.
    out.WriteLine("\t<NASTEPNA>");
    ASSERT_TRUE(out.Close());
  }
  TextReader in(Path());
  FKlasa2->vFunWyczyscFormularz();
  FKlasa2->vFunWczytajZPliku(in);
  std::string next;
  ASSERT_TRUE(in.ReadLine(next));
  EXPECT_EQ(next, "\t<NASTEPNA>");  // the stream stands after the closing line
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX"), "uczestniczył ");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_Szczegolne1_STR2_DATA_EDIT"), "<b>laureat</b> > 1.");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), "Anna Kowalska");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_DataUrodzenia_STR1_DATA_EDIT"), "3 lutego 2005 r.");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT"), "Łódź");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_NumerPESEL_STR1_DATA_EDIT"), "05220312345");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT"), "17");
  // The endings come out as "a" because the fixture picks item 0, not "mężczyzna".
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_UczeszczalA_STR1_DATA_EDIT"), "a");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_OtrzymalA_STR1_DATA_EDIT"), "a");
}

TEST_F(CertificateTest, GenderEndingsAreEmptyOnlyForMezczyzna) {
  FDaneUcznia->Plec_DATA_COMBOBOX->SetItemIndex(1);
  Read(FKlasa3, "\t</KLASA III WENDOLIA>\r\n");
  EXPECT_EQ(Text(FKlasa3, "ZMIENNA_UczeszczalA_STR1_DATA_EDIT"), "");
  EXPECT_EQ(Text(FKlasa3, "ZMIENNA_OtrzymalA_STR1_DATA_EDIT"), "");
  // With no item selected the sex text is empty, and anything other than "mężczyzna" gives the
  // ending "a".
  FDaneUcznia->Plec_DATA_COMBOBOX->SetItemIndex(-1);
  Read(FKlasa3, "\t</KLASA III WENDOLIA>\r\n");
  EXPECT_EQ(Text(FKlasa3, "ZMIENNA_UczeszczalA_STR1_DATA_EDIT"), "a");
}

TEST_F(CertificateTest, HandEditedSectionLoadsWhatItCan) {
  // Covers these cases: a duplicate line (the last value wins), a line with no tag, an unknown
  // name, a fixed label, a name in lower case (it still matches), and a line after the closing tag
  // (not read, so "II b" stays).
  Read(FKlasa2,
       "\t<KLASA II WENDOLIA>\r\n"
       "\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>II a\r\n"
       "\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>II b\r\n"
       "linia bez znacznika\r\n"
       "\t\t<ZMIENNA_Nieznana_STR1_DATA_EDIT>x\r\n"
       "\t\t<STALY_DoKlasy_STR1_DATA_LABEL>zmieniony napis\r\n"
       "\t\t<zmienna_rokszkolny1_str1_data_edit>2024\r\n"
       "\t</KLASA II WENDOLIA>\r\n"
       "\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>poza sekcją\r\n");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_Klasa_STR1_DATA_EDIT"), "II b");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"), "2024");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"), "");  // missing line: empty
  EXPECT_EQ(Text(FKlasa2, "STALY_DoKlasy_STR1_DATA_LABEL"), "do klasy");
}

TEST_F(CertificateTest, SectionWithoutClosingTagReadsToTheEnd) {
  // With no closing line, reading stops at end of file and the personal fields are still refilled
  // afterwards.
  Read(FKlasa2, "\t<KLASA II WENDOLIA>\r\n\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>II\r\n");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_Klasa_STR1_DATA_EDIT"), "II");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"), "Anna Kowalska");
}

TEST_F(CertificateTest, AValueHoldingTheClosingTagDoesNotEndTheSection) {
  // Only a line that is exactly the closing tag ends the section, so the tag inside a value
  // neither cuts that value short nor stops the read.
  Read(FKlasa2,
       "\t<KLASA II WENDOLIA>\r\n"
       "\t\t<ZMIENNA_Szczegolne1_STR2_DATA_EDIT>tekst </KLASA II WENDOLIA> w środku\r\n"
       "\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>II\r\n"
       "\t</KLASA II WENDOLIA>\r\n");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_Szczegolne1_STR2_DATA_EDIT"), "tekst </KLASA II WENDOLIA> w środku");
  EXPECT_EQ(Text(FKlasa2, "ZMIENNA_Klasa_STR1_DATA_EDIT"), "II");
}

TEST_F(CertificateTest, ClearEmptiesExactlyTheStoredControls) {
  FKlasa2->vFunWyczyscFormularz();
  int stored = 0;
  for (int i = 0; i < FKlasa2->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(FKlasa2->Components(i));
    if (!c || !FKlasa2->StoredControl(c->Name())) continue;
    ++stored;
    EXPECT_EQ(c->Text(), "") << c->Name();
  }
  // The class-II form stores 76 controls, the same count that Write produced above. Labels are not
  // stored, so clearing leaves their fixed text.
  EXPECT_EQ(stored, 76);
  EXPECT_EQ(Text(FKlasa2, "STALY_SwiadectwoSzkolne_STR1_DATA_LABEL"), "ŚWIADECTWO SZKOLNE");
}

TEST_F(CertificateTest, GradeListsAndTypedGrades) {
  auto* g1 = dynamic_cast<TComboBox*>(FKlasa1->FindComponent("ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX"));
  auto* g3 = dynamic_cast<TComboBox*>(FKlasa3->FindComponent("ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX"));
  ASSERT_EQ(g1->Items().Count(), 16);
  ASSERT_EQ(g3->Items().Count(), 16);
  EXPECT_EQ(g1->Items().Strings(14), "zwolniony");
  EXPECT_EQ(g1->Items().Strings(15), "zwolniona");
  EXPECT_EQ(g3->Items().Strings(14), "zwolniona");
  EXPECT_EQ(g3->Items().Strings(15), "zwolniony");
  EXPECT_EQ(g3->Items().Strings(12), "uczestniczył ");
  g3->SetText("");
  FKlasa3->Show();
  QTest::keyClicks(g3->Combo()->lineEdit(), "ocena opisowa spoza listy, bardzo dluga");
  EXPECT_EQ(g3->Text(), "ocena opisowa spoza listy, bard");  // 31 characters typed at most
}

TEST_F(CertificateTest, TypingIsHeldToTheLimitButStoredTextsLoadWhole) {
  auto* we = dynamic_cast<TEdit*>(FKlasa2->FindComponent("ZMIENNA_SzkolaWE_STR1_DATA_EDIT"));
  FKlasa2->Show();
  we->SetText("");
  QTest::keyClicks(we->LineEdit(), "ew");
  // The school-letter field takes only one typed character, yet a loaded 29-character value is
  // kept whole and written back whole.
  EXPECT_EQ(we->Text(), "e");
  Read(FKlasa2, "\t\t<ZMIENNA_SzkolaWE_STR1_DATA_EDIT>trzydzieści znaków w tym polu\r\n\t</KLASA II WENDOLIA>\r\n");
  EXPECT_EQ(we->Text(), "trzydzieści znaków w tym polu");
  const auto lines = Write(FKlasa2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t<ZMIENNA_SzkolaWE_STR1_DATA_EDIT>trzydzieści znaków w tym polu"),
            lines.end());
}

TEST_F(CertificateTest, ClassFiveHasNoSectionAndKeepsItsValues) {
  Set(FKlasa5, "ZMIENNA_Klasa_STR1_DATA_EDIT", "V");
  // The class-V form writes no lines at all, so anything typed into it never reaches the file.
  const auto lines = Write(FKlasa5);
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(FKlasa5->bMaSekcje());
}

TEST_F(CertificateTest, WindowHeightFollowsTheScreen) {
  Screen::SetSizeForTesting(1024, 768);
  ui.modalActions.push_back([](TForm& f) {
    EXPECT_NEAR(f.Widget()->frameGeometry().height(), 718, 40);
    // Besides the height, OK must not be the default button, so Enter in a field cannot close the
    // window through it.
    EXPECT_FALSE(dynamic_cast<TCertificateForm&>(f).OKButton->Button()->isDefault());
  });
  FKlasa2->ShowModal();
  Screen::SetSizeForTesting(0, 0);
}
