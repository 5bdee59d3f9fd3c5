// The calibration dialog over the whole program: choosing types and objects, moving and restyling
// an object into its calibration file, the live preview, group apply and factory reset.
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>
#include <set>

#include "AppFixture.h"
#include "certificates/Klasa1Unit.h"
#include "dialogs/Kalibracja.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/StdCtrls.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Calibration file of type 0. Data() gives the working copy the dialog edits, and Program() gives
// the factory copy that a reset copies back.
const char* const kKlasa = "kalibracja/kalibracja_wendolia_klasaI-V.set";

// A report as the log holds it.
std::string Logged(const std::string& report) {
  std::string bytes;
  // The log stores CP1250 with CRLF line ends, so a report is converted the same way before it is
  // searched for in logi.txt.
  for (char c : ToCp1250(report)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

// Takes the text between the leading '<' and the first '>'. For example,
// "<ZMIENNA_A_STR1_DATA_EDIT>1,2,…" gives "ZMIENNA_A_STR1_DATA_EDIT".
std::string ObjectName(const std::string& line) { return FromCp1250(line.substr(1, line.find('>') - 1)); }

}  // namespace

class CalibrationDialogTest : public AppFixture {
 protected:
  // The calibration dialog, set in SetUp and used by every helper.
  TFKalibracja* k = nullptr;

  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    k = FKalibracja;
  }
  void TearDown() override {
    // The injected folder, rewrite and temporary-name settings are global, so they are reset here
    // to keep one test's failure from reaching the next.
    SetUnwritableFolderForTesting("");
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    SetTemporaryNamesForTesting({});
    if (k->Visible()) k->Hide();
    AppFixture::TearDown();
  }
  // Opens the dialog as the main window does, without waiting for the user.
  void Open(bool all) {
    // The flag the main window sets before it shows the dialog for calibration.
    FGlowna->GrafikaRysowanie->bKalibracja = true;
    // true lists every object in the file (advanced mode). false lists only the lines holding
    // "ZMIENNA".
    k->bWszystkieObiekty = all;
    k->Show();
  }
  void Choose(const std::string& object) {
    k->VariableComboBox->SetText(object);
    // Fails if the combo box did not take the text, which happens when the object is not among its
    // items.
    ASSERT_EQ(k->VariableComboBox->Text(), object);
    // The change handler is called directly, as a user's choice would call it, so the chosen
    // object's line gets loaded.
    k->VariableComboBoxChange(k->VariableComboBox);
  }
  std::vector<std::string> Items(TComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->Items().Count(); ++i) items.push_back(box->Items().Strings(i));
    return items;
  }
  std::vector<std::string> Boxes() {
    // Order x1, y1, x2, y2, font size, the same order as the numbers in a file entry.
    return {k->X1Edit->Text(), k->Y1Edit->Text(), k->X2Edit->Text(), k->Y2Edit->Text(), k->FontSizeEdit->Text()};
  }
  // The texts drawn on a page of the preview, and whether anything there is framed in red.
  std::vector<std::string> Drawn(int page = 1) {
    std::vector<std::string> texts;
    const auto& metafile =
        page == 1 ? FGlowna->GrafikaRysowanie->MetafileStrona1 : FGlowna->GrafikaRysowanie->MetafileStrona2;
    // Only text items count. Rectangles and other drawing items are skipped.
    for (const auto& item : metafile->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) texts.push_back(t->Text);
    return texts;
  }
  bool Framed(int page = 1) {
    const auto& metafile =
        page == 1 ? FGlowna->GrafikaRysowanie->MetafileStrona1 : FGlowna->GrafikaRysowanie->MetafileStrona2;
    for (const auto& item : metafile->Items())
      if (const auto* r = std::get_if<TRectangleItem>(&item); r && r->Pen.Color == clRed) return true;
    return false;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Returns null when the name is not a control on FKlasa1.
  TControl* Klasa1(const char* name) { return dynamic_cast<TControl*>(FKlasa1->FindComponent(name)); }
};

TEST_F(CalibrationDialogTest, OpeningShowsTypeZeroWithItsFirstObjectFramedThenSampleValues) {
  // Read before Open, so the list can be rebuilt from the file as it stood.
  const std::vector<std::string> lines = CrLfLines(ReadBytes(Data(kKlasa)));
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "advanced" : "basic");
    ui.messages.clear();
    // A real value, used to show the first preview is drawn from the form before the sample values
    // replace it.
    Klasa1("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT")->SetText("Jan Kowalski");
    Open(all);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Items(k->TypZuzevidaraComboBox),
              (std::vector<std::string>{"Świadectwo dla klasy I-V", "Świadectwo dla klasy I-V z wyr.",
                                        "Świadectwo ukończenia", "Świadectwo ukończenia z wyr.", "Arkusz ocen str. 1",
                                        "Arkusz ocen str. 2", "Arkusz ocen str. 3", "Arkusz ocen str. 4"}));
    EXPECT_EQ(k->TypZuzevidaraComboBox->ItemIndex(), 0);
    // The objects in file order; the basic mode lists the entries holding "ZMIENNA" only.
    std::vector<std::string> objects;
    for (const std::string& line : lines)
      if (all || line.find("ZMIENNA") != std::string::npos) objects.push_back(ObjectName(line));
    EXPECT_EQ(Items(k->VariableComboBox), objects);
    // In advanced mode the list may hold every line. In basic mode it must be strictly shorter, so
    // the file has at least one line without "ZMIENNA".
    EXPECT_LT(objects.size(), lines.size() + (all ? 1 : 0));
    EXPECT_EQ(Items(k->FontsNameComboBox), Screen::Fonts());
    // The first object's entry is in the boxes: "<name>x1[marker],y1,x2,y2,font,size,align,b,i,u,s".
    ASSERT_EQ(k->VariableComboBox->ItemIndex(), 0);
    EXPECT_EQ(k->VariableComboBox->Text(), "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT");
    // The group marker "STR1 ZMIENNA:" follows x1. The boxes below show 100, so the marker is
    // dropped when the entry is loaded, and alignment 1 reads "DO ŚRODKA".
    EXPECT_EQ(lines[0],
              "<ZMIENNA_ImieNazwisko_STR1_DATA_EDIT>100STR1 ZMIENNA:,545,785,572,Times New Roman,12,1,0,0,0,0");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"100", "545", "785", "572", "12"}));
    EXPECT_EQ(k->FontsNameComboBox->Text(), "Times New Roman");
    EXPECT_EQ(k->AdjustmentComboBox->Text(), "DO ŚRODKA");
    EXPECT_FALSE(k->PogrubienieCheckBox->Checked());
    // The preview was drawn before the sample values went in, the object framed.
    EXPECT_TRUE(Has(Drawn(), "Jan Kowalski"));
    EXPECT_TRUE(Framed());
    // After the first drawing, the form's text has been overwritten by the sample.
    EXPECT_EQ(Klasa1("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT")->Text(), "imię nazwisko");
    EXPECT_TRUE(k->ZastosujGrupa0Button->Enabled());
    EXPECT_TRUE(k->ZastosujGrupa1Button->Enabled());
    // Groups 2 and 3 (the fixed texts) can only be applied in advanced mode.
    EXPECT_EQ(k->ZastosujGrupa2Button->Enabled(), all);
    EXPECT_EQ(k->ZastosujGrupa3Button->Enabled(), all);
    // The next redraw shows them.
    k->SaveButton->Click();
    EXPECT_TRUE(Has(Drawn(), "imię nazwisko"));
    EXPECT_FALSE(Has(Drawn(), "Jan Kowalski"));
    EXPECT_TRUE(Has(Drawn(2), "obowiązkowe zaj. edu. 17"));
    // An unchanged object stores what it had, as the name and its eleven values: out of its group.
    std::vector<std::string> stored = lines;
    // Saving an unchanged object writes its line without the marker, which takes it out of its
    // group.
    stored[0] = "<ZMIENNA_ImieNazwisko_STR1_DATA_EDIT>100,545,785,572,Times New Roman,12,1,0,0,0,0";
    EXPECT_EQ(CrLfLines(ReadBytes(Data(kKlasa))), stored);
    // The factory file is put back so that the second mode starts from the same lines.
    WriteBytes(Data(kKlasa), ReadBytes(Program(kKlasa)));
    k->Hide();
  }
}

TEST_F(CalibrationDialogTest, ObjectLoadTakesTheFirstLineHoldingTheNameAndShowsOddValuesAsTheyAre) {
  // A fixed label, then an entry whose name contains "ZMIENNA_A_STR1_DATA_EDIT", then the entry
  // with that exact name.
  WriteBytes(Data(kKlasa),
             "<STALY_Napis_STR1_DATA_LABEL>5,6,7,8,Arial,10,2,0,1,0,0\r\n"
             "<XZMIENNA_A_STR1_DATA_EDIT>11,12,13,14,Nie Ma Takiej,9,7,2,0,-1,0\r\n"
             "<ZMIENNA_A_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,1\r\n");
  Open(false);
  EXPECT_EQ(Items(k->VariableComboBox),
            (std::vector<std::string>{"XZMIENNA_A_STR1_DATA_EDIT", "ZMIENNA_A_STR1_DATA_EDIT"}));
  // An alignment outside 0-3 selects none; any flag but 0 is ticked; an unknown font stays as text.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"11", "12", "13", "14", "9"}));
  EXPECT_EQ(k->FontsNameComboBox->Text(), "Nie Ma Takiej");
  EXPECT_EQ(k->AdjustmentComboBox->ItemIndex(), -1);
  EXPECT_TRUE(k->PogrubienieCheckBox->Checked());
  EXPECT_FALSE(k->KursywaCheckBox->Checked());
  EXPECT_TRUE(k->PodkreslenieCheckBox->Checked());
  EXPECT_FALSE(k->PrzekreslenieCheckBox->Checked());
  // "ZMIENNA_A_STR1_DATA_EDIT" stands inside the line before its own: that line is loaded.
  Choose("ZMIENNA_A_STR1_DATA_EDIT");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"11", "12", "13", "14", "9"}));
  k->Hide();
  Open(true);
  // Advanced mode lists the label as well, and selects it first.
  EXPECT_EQ(Items(k->VariableComboBox).front(), "STALY_Napis_STR1_DATA_LABEL");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"5", "6", "7", "8", "10"}));
  // Alignment 2 reads "DO PRAWEJ", and italic 1 is ticked.
  EXPECT_EQ(k->AdjustmentComboBox->Text(), "DO PRAWEJ");
  EXPECT_TRUE(k->KursywaCheckBox->Checked());
  // Applying the unselected alignment writes -1, drawn centred.
  Choose("XZMIENNA_A_STR1_DATA_EDIT");
  k->SaveButton->Click();
  // Saving normalises the flags: bold 2 and underline -1 are written as 1, and the unselected
  // alignment is written as -1.
  EXPECT_EQ(CrLfLines(ReadBytes(Data(kKlasa)))[1], "<XZMIENNA_A_STR1_DATA_EDIT>11,12,13,14,Nie Ma Takiej,9,-1,1,0,1,0");
}

TEST_F(CalibrationDialogTest, MoveAndSizeButtonsChangeOnlyTheBoxesWithoutBounds) {
  Open(true);
  const std::string before = ReadBytes(Data(kKlasa));
  const size_t drawn = FGlowna->GrafikaRysowanie->MetafileStrona1->Items().size();
  struct Case {
    TButton* button;
    std::vector<std::string> after;  // x1, y1, x2, y2, size
  };
  // Every box starts at 1, so each step below can be traced from a known value.
  for (TEdit* e : {k->X1Edit, k->Y1Edit, k->X2Edit, k->Y2Edit, k->FontSizeEdit}) e->SetText("1");
  // Left and Right shift x1 and x2 together by one, and Up and Down shift y1 and y2. The size
  // buttons change only the size. Nothing stops at 0: 1 goes to 0 and then to -1.
  const Case cases[] = {
      {k->LeftSpeedButton, {"0", "1", "0", "1", "1"}},          {k->LeftSpeedButton, {"-1", "1", "-1", "1", "1"}},
      {k->RightSpeedButton, {"0", "1", "0", "1", "1"}},         {k->UpSpeedButton, {"0", "0", "0", "0", "1"}},
      {k->DownSpeedButton, {"0", "1", "0", "1", "1"}},          {k->DownFontSizeSpeedButton, {"0", "1", "0", "1", "0"}},
      {k->DownFontSizeSpeedButton, {"0", "1", "0", "1", "-1"}}, {k->UpFontSizeSpeedButton, {"0", "1", "0", "1", "0"}},
  };
  for (const Case& c : cases) {
    c.button->Click();
    EXPECT_EQ(Boxes(), c.after) << c.button->Name();
  }
  EXPECT_TRUE(ui.messages.empty());
  // The buttons edit only the boxes. The file is not written and, as checked next, the preview is
  // not redrawn.
  EXPECT_EQ(ReadBytes(Data(kKlasa)), before);
  EXPECT_EQ(FGlowna->GrafikaRysowanie->MetafileStrona1->Items().size(), drawn) << "nothing redrawn";
  // A box without a whole number stops the button with the conversion error; nothing changes.
  k->X2Edit->SetText("3O");
  k->RightSpeedButton->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "'3O' is not a valid integer value");
  // x1 still reads 0, so the failed click changed no box, not even one checked before x2.
  EXPECT_EQ(k->X1Edit->Text(), "0");
  ui.messages.clear();
  // Saving hits the same conversion error, and the file stays as it was.
  k->SaveButton->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ReadBytes(Data(kKlasa)), before);
}

TEST_F(CalibrationDialogTest, ArrowKeyInX1MovesStoresAndRedrawsTheObjectAtOnce) {
  // Lines around the entry: a fixed label and a line that is not an entry. Both must come through
  // the rewrite byte for byte.
  const std::string others =
      "<STALY_Nr_STR1_DATA_LABEL>60STRONA1 STALY:,200,90,230,Times New Roman,12,0,0,0,0,0\r\n"
      "pi\xB3ka \x98\x81 ;-)\r\n";
  const std::string entry = "<ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT>100,200,300,230,Times New Roman,12,1,0,0,0,0\r\n";
  WriteBytes(Data(kKlasa), others + entry + others);
  Klasa1("ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT")->SetText("77");
  // Basic mode leaves out the STALY line, so the entry is the first object and is chosen on
  // opening.
  Open(false);
  k->Widget()->activateWindow();
  // Key clicks reach the edit only once the dialog's window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(k->Widget()));
  ASSERT_EQ(k->VariableComboBox->Text(), "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT");
  struct Case {
    Qt::Key key;
    const char* line;
  };
  // Each arrow shifts a coordinate pair by one and writes at once. Right and Down are undone by
  // Left and Up, so the last line matches the start again.
  const Case cases[] = {
      {Qt::Key_Right, "<ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT>101,200,301,230,Times New Roman,12,1,0,0,0,0\r\n"},
      {Qt::Key_Down, "<ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT>101,201,301,231,Times New Roman,12,1,0,0,0,0\r\n"},
      {Qt::Key_Left, "<ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT>100,201,300,231,Times New Roman,12,1,0,0,0,0\r\n"},
      {Qt::Key_Up, "<ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT>100,200,300,230,Times New Roman,12,1,0,0,0,0\r\n"},
  };
  for (const Case& c : cases) {
    k->X1Edit->SetFocus();
    QTest::keyClick(k->X1Edit->LineEdit(), c.key);
    // The whole file is compared, so only the entry line may change.
    EXPECT_EQ(ReadBytes(Data(kKlasa)), others + c.line + others) << c.line;
    EXPECT_TRUE(k->X1Edit->Focused());
    // "14" is the sample value for this object, so the redraw used the samples and not the "77"
    // set on the form.
    EXPECT_TRUE(Has(Drawn(), "14")) << "redrawn with the sample values";
    EXPECT_TRUE(Framed());
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(PathExists(Data("temp.tmp")));
  // Any temporary file the write makes must be gone afterwards.
  for (const auto& entry : fs::directory_iterator(Data("kalibracja")))
    EXPECT_NE(entry.path().extension(), ".tmp") << "no new file left behind: " << entry.path();
  // Another key only edits the box.
  QTest::keyClick(k->X1Edit->LineEdit(), Qt::Key_5);
  EXPECT_EQ(ReadBytes(Data(kKlasa)), others + entry + others);
}

TEST_F(CalibrationDialogTest, EnterAppliesTheBoxesToTheChosenObjectOnly) {
  Open(true);
  k->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(k->Widget()));
  // A fixed label whose factory line carries a group marker.
  Choose("STALY_Dyrektor_STR1_DATA_LABEL");
  const std::vector<std::string> before = CrLfLines(ReadBytes(Data(kKlasa)));
  k->X1Edit->SetText("1");
  k->Y2Edit->SetText("-5");
  k->FontsNameComboBox->SetText("Liberation Sans");
  // The size rises by one from the label's size, which is read back from the box below.
  k->UpFontSizeSpeedButton->Click();
  k->AdjustmentComboBox->SetItemIndex(3);
  k->PogrubienieCheckBox->SetChecked(true);
  k->PrzekreslenieCheckBox->SetChecked(true);
  k->Y1Edit->SetFocus();
  QTest::keyClick(k->Y1Edit->LineEdit(), Qt::Key_Return);
  const std::vector<std::string> after = CrLfLines(ReadBytes(Data(kKlasa)));
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  // Exactly one line may differ, and it is rebuilt entirely from the boxes: alignment 3 and bold
  // and strike as 1, with no marker after x1.
  for (size_t i = 0; i < before.size(); ++i) {
    if (after[i] == before[i]) continue;
    ++changed;
    // The whole line from the boxes: the fixed text's group marker is gone.
    EXPECT_EQ(after[i], "<STALY_Dyrektor_STR1_DATA_LABEL>1," + k->Y1Edit->Text() + "," + k->X2Edit->Text() +
                            ",-5,Liberation Sans," + k->FontSizeEdit->Text() + ",3,1,0,0,1");
  }
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CalibrationDialogTest, AFontNameWithACommaIsRefusedBeforeAnythingIsWritten) {
  Open(true);
  const std::string before = ReadBytes(Data(kKlasa));
  // A comma would split the entry's comma-separated values, so the name is refused.
  k->FontsNameComboBox->SetText("Times, Bold");
  k->SaveButton->Click();
  // YES is queued, but no group question should be asked.
  ui.answers = {IDYES};
  k->vFunZastosujGrupowo(0);
  // Both the save and the group apply show the refusal, and nothing else is shown.
  ASSERT_EQ(ui.messages.size(), 2u) << "no group question either";
  for (const ShownMessage& m : ui.messages) {
    EXPECT_EQ(m.text, "Nazwa czcionki nie może zawierać przecinka.");
    EXPECT_EQ(m.caption, "Nazwa czcionki");
    EXPECT_EQ(m.flags, 48);
  }
  EXPECT_EQ(ReadBytes(Data(kKlasa)), before);
}

TEST_F(CalibrationDialogTest, GroupApplyRestylesItsGroupOnlyAfterYes) {
  Open(true);
  const std::string factory = ReadBytes(Data(kKlasa));
  k->FontsNameComboBox->SetText("Liberation Serif");
  k->FontSizeEdit->SetText("14");
  k->AdjustmentComboBox->SetItemIndex(2);
  k->PogrubienieCheckBox->SetChecked(true);
  // Each group is checked twice, first answered No and then Yes, on a fresh copy of the factory
  // file.
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE(group);
    WriteBytes(Data(kKlasa), factory);
    ui.messages.clear();
    ui.answers = {IDNO};
    k->vFunZastosujGrupowo(group);
    ASSERT_EQ(ui.messages.size(), 1u);
    static const char* const endings[] = {"zmiennych strony 1", "zmiennych strony 2", "stałych strony 1",
                                          "stałych strony 2"};
    EXPECT_EQ(ui.messages[0].text, std::string("Czy na pewno chcesz zmienić ustawienia typu:\n-rozmiar czcionki\n"
                                               "-typ (nazwa) czcionki\n-wyrównanie\n-krój czcionki\ndla wszystkich ") +
                                       endings[group] + " na świadectwie ?");
    EXPECT_EQ(ui.messages[0].caption, "Zmiana grupowa");
    EXPECT_EQ(ui.messages[0].flags, 36);
    EXPECT_EQ(ReadBytes(Data(kKlasa)), factory) << "No changes nothing";

    ui.answers = {IDYES};
    // The page opposite to the group's is made active, so the check below proves the apply
    // switched pages. Groups 0 and 2 go to page index 0, and groups 1 and 3 to index 1.
    FGlowna->PageControl->SetActivePageIndex(1 - group % 2);
    k->vFunZastosujGrupowo(group);
    static const char* const markers[] = {"STR1 ZMIENNA:", "STRONA2 ZMIENNA:", "STRONA1 STALY:", "STRONA2 STALY:"};
    const std::vector<std::string> before = CrLfLines(factory), after = CrLfLines(ReadBytes(Data(kKlasa)));
    ASSERT_EQ(after.size(), before.size());
    int inGroup = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      // Lines without the group's marker come through unchanged.
      if (before[i].find(markers[group]) == std::string::npos) {
        EXPECT_EQ(after[i], before[i]);
        continue;
      }
      ++inGroup;
      // Name, rectangle and marker stay; the rest is the dialog's.
      size_t fourth = 0;
      for (int c = 0; c < 4; ++c) fourth = before[i].find(',', fourth) + 1;
      EXPECT_EQ(after[i], before[i].substr(0, fourth) + "Liberation Serif,14,2,1,0,0,0");
    }
    EXPECT_GT(inGroup, 3);
    // Both questions, No and Yes, and no other message, because ui.messages was not cleared
    // between them.
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_FALSE(PathExists(Data("pos.tmp")));
    EXPECT_EQ(FGlowna->PageControl->ActivePageIndex(), group % 2) << "the group's page is shown";
  }
}

TEST_F(CalibrationDialogTest, GroupApplyLeavesOddLinesAndReportsFilesItCannotUse) {
  Open(true);
  k->FontsNameComboBox->SetText("F");
  k->FontSizeEdit->SetText("9");
  k->AdjustmentComboBox->SetItemIndex(-1);
  // An entry with too few values, an empty line, and one complete entry, all in group 0.
  const std::string odd =
      "<ZMIENNA_A_STR1_DATA_EDIT>1STR1 ZMIENNA:,2,3\r\n"
      "\r\n"
      "<ZMIENNA_B_STR1_DATA_EDIT>1STR1 ZMIENNA:,2,3,4,Arial,10,0,0,0,0,0\r\n";
  WriteBytes(Data(kKlasa), odd);
  ui.answers = {IDYES};
  k->vFunZastosujGrupowo(0);
  // Only the complete entry is restyled. Its unselected alignment is written as -1, and the other
  // two lines are kept as they were.
  EXPECT_EQ(ReadBytes(Data(kKlasa)),
            "<ZMIENNA_A_STR1_DATA_EDIT>1STR1 ZMIENNA:,2,3\r\n\r\n<ZMIENNA_B_STR1_DATA_EDIT>1STR1 "
            "ZMIENNA:,2,3,4,F,9,-1,0,0,0,0\r\n");

  // The new file beside the calibration file, under the name the rewrite is given here.
  const std::string fresh = Data("pos.tmp");
  // 3000 bytes of padding, so the output outgrows the 1000-byte size limit of the third case.
  const std::string odd3000 = odd + std::string(3000, 'x');
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string report;
    rlim_t limit = 0;
  } cases[] = {
      {"new file cannot be made", [] { SetRewriteFailureForTesting(RewriteStep::Open, 28); },
       "Funkcja: vFunZastosujGrupowo()\n\nBłąd otwarcia pliku do zapisu\n" + fresh + "\nKod błędu: 28"},
      {"calibration file cannot be read", [&] { fs::remove(Data(kKlasa)); },
       "Błąd otwarcia pliku do odczytu\n" + Data(kKlasa) + "\nKod błędu: 2"},
      {"write fails part-way", [] {},
       "Funkcja: vFunZastosujGrupowo()\n\nBłąd zapisu pliku\n" + fresh + "\nKod błędu: 27", 1000},
      {"new file cannot replace the old one", [] { SetRewriteFailureForTesting(RewriteStep::Replace, 18); },
       "Funkcja: vFunZastosujGrupowo()\n\nBłąd podczas próby zastąpienia pliku\nCel: " + Data(kKlasa) +
           "\nŹródło: " + fresh + "\nKod błędu: 18"},
      {"a folder where pos.tmp is written", [&] { fs::create_directory(Data("pos.tmp")); },
       "Funkcja: vFunZastosujGrupowo()\n\nBłąd otwarcia pliku do zapisu\n" + fresh + "\nKod błędu: 17"},
      // What a killed group apply left behind is no obstacle: a file, or a link (its target stays).
      {"a leftover pos.tmp", [&] { WriteBytes(fresh, "stare"); }, ""},
      {"a link planted at pos.tmp", [&] { fs::create_symlink(Data("obcy.txt"), fresh); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Data(kKlasa), odd3000);
    SetTemporaryNamesForTesting({"nowy"});
    c.arrange();
    ui.messages.clear();
    ui.answers = {IDYES};
    {
      // The size limit lasts only for the group apply, so the file reads and log checks afterwards
      // are not limited.
      std::unique_ptr<FileSizeLimit> limit;
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      k->vFunZastosujGrupowo(0);
    }
    // The injected failure and names are reset before the checks, so a failed ASSERT cannot carry
    // them on to the next case.
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    SetTemporaryNamesForTesting({});
    // Leftover cases: the rewrite succeeds, pos.tmp is gone, the link's target was never created,
    // and only the question was shown.
    if (c.report.empty()) {
      EXPECT_FALSE(PathExists(fresh));
      EXPECT_FALSE(PathExists(Data("obcy.txt")));
      EXPECT_EQ(ui.messages.size(), 1u) << "the question only";
      EXPECT_NE(ReadBytes(Data(kKlasa)), odd3000);
      continue;
    }
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, c.report);
    EXPECT_EQ(ui.messages[1].caption, "Błąd");
    EXPECT_EQ(ui.messages[1].flags, 16);
    // The read-failure case removed the file. Wherever it still exists it must be untouched.
    if (FileExists(Data(kKlasa))) {
      EXPECT_EQ(ReadBytes(Data(kKlasa)), odd3000);
    }
    EXPECT_NE(ReadBytes(Data("logi.txt")).find(Logged(c.report)), std::string::npos);
    EXPECT_FALSE(FileExists(fresh));
    // remove_all also clears the folder the fifth case made, before the next case starts.
    fs::remove_all(fresh);
  }
  ui.messages.clear();
  // Groups run from 0 to 3, so 4 is refused with a plain message.
  k->vFunZastosujGrupowo(4);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Błąd wyboru grupy");
  EXPECT_EQ(ui.messages[0].flags, 0);
}

// "Zastosuj" writes the object's line whole from the boxes, without the marker of its group: a later
// group apply restyles the rest of the group and leaves it alone.
TEST_F(CalibrationDialogTest, AnObjectStoredOnItsOwnLeavesItsGroup) {
  Open(false);
  const std::vector<std::string> factory = CrLfLines(ReadBytes(Data(kKlasa)));
  // Basic mode lists this object too, and its factory line carries the STR1 ZMIENNA marker.
  Choose("ZMIENNA_Klasa_STR1_DATA_EDIT");
  k->RightSpeedButton->Click();
  // Saved with x1 and x2 shifted right by one, and without the marker.
  k->SaveButton->Click();
  const std::string own = "<ZMIENNA_Klasa_STR1_DATA_EDIT>493,683,786,710,Times New Roman,12,1,0,0,0,0";
  k->FontSizeEdit->SetText("20");
  ui.answers = {IDYES};
  // The apply uses the style now in the boxes: the class's font, alignment and flags, with size
  // 20.
  k->vFunZastosujGrupowo(0);
  const std::vector<std::string> after = CrLfLines(ReadBytes(Data(kKlasa)));
  ASSERT_EQ(after.size(), factory.size());
  int restyled = 0;
  for (size_t i = 0; i < factory.size(); ++i) {
    // rfind with position 0 is a prefix test on the object's name.
    if (factory[i].rfind("<ZMIENNA_Klasa_STR1_DATA_EDIT>", 0) == 0) {
      EXPECT_EQ(after[i], own);
    } else if (factory[i].find("STR1 ZMIENNA:") != std::string::npos) {
      // Every other marked line takes the new size together with the boxes' style.
      EXPECT_NE(after[i].find(",Times New Roman,20,1,0,0,0,0"), std::string::npos) << after[i];
      ++restyled;
    } else {
      EXPECT_EQ(after[i], factory[i]);
    }
  }
  EXPECT_GT(restyled, 3);
}

TEST_F(CalibrationDialogTest, GroupButtonsFollowTheTypeAndTheMode) {
  for (bool all : {false, true}) {
    Open(all);
    // Types 0 to 3 are certificates. Only certificates have a page-2 group, so groups 1 and 3 need
    // a certificate, and groups 2 and 3 need advanced mode.
    for (int type = 0; type < 8; ++type) {
      SCOPED_TRACE(type);
      k->TypZuzevidaraComboBox->SetItemIndex(type);
      k->TypZuzevidaraComboBoxChange(k->TypZuzevidaraComboBox);
      const bool certificate = type < 4;
      EXPECT_TRUE(k->ZastosujGrupa0Button->Enabled());
      EXPECT_EQ(k->ZastosujGrupa1Button->Enabled(), certificate);
      EXPECT_EQ(k->ZastosujGrupa2Button->Enabled(), all);
      EXPECT_EQ(k->ZastosujGrupa3Button->Enabled(), certificate && all);
      for (const documents::DocumentType& t : documents::DocumentTypes())
        if (t.calibrationType == type) {
          // Each type's path is the data calibration folder plus the file its document type names.
          EXPECT_EQ(k->strFunSciezkaPlikuKalibracji(type), Data("kalibracja/") + t.calibrationFile);
        }
    }
    k->Hide();
  }
  // Numbers outside 0 to 7 give an empty path.
  EXPECT_EQ(k->strFunSciezkaPlikuKalibracji(8), "");
  EXPECT_EQ(k->strFunSciezkaPlikuKalibracji(-1), "");
}

TEST_F(CalibrationDialogTest, FactoryResetAsksThenCopiesTheFactoryFileAndFramesTheFourthObject) {
  Open(true);
  const std::string changed = "<ZMIENNA_A_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,0\r\n";
  WriteBytes(Data(kKlasa), changed);
  ui.answers = {IDNO};
  // Answered No: the question is shown and the file keeps its changes.
  k->PrzywrocUstawieniaButton->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Czy na pewno chcesz przywrócić orginalne ustawienia kalibracji dla świadectw\nWendolia klasa I-V\n\n");
  EXPECT_EQ(ui.messages[0].caption, "Reset");
  EXPECT_EQ(ui.messages[0].flags, 36);
  EXPECT_EQ(ReadBytes(Data(kKlasa)), changed);

  ui.messages.clear();
  ui.answers = {IDYES};
  k->PrzywrocUstawieniaButton->Click();
  EXPECT_EQ(ui.messages.size(), 1u) << "nothing but the question";
  // Answered Yes: the factory copy replaces the file, and no message follows the question.
  EXPECT_EQ(ReadBytes(Data(kKlasa)), ReadBytes(Program(kKlasa)));
  EXPECT_EQ(k->VariableComboBox->ItemIndex(), 3);
  const std::string fourth = CrLfLines(ReadBytes(Data(kKlasa)))[3];
  EXPECT_EQ(k->VariableComboBox->Text(), ObjectName(fourth));
  // x1 is the number at the start of the fourth entry's values, read by atoi, so a marker after it
  // is ignored. For example, "100STR1 ZMIENNA:" gives 100.
  EXPECT_EQ(k->X1Edit->Text(), std::to_string(std::atoi(fourth.c_str() + fourth.find('>') + 1)));
  // The preview highlights the object the list now shows.
  EXPECT_EQ(FGlowna->GrafikaRysowanie->strPodswietlanyObiekt, k->VariableComboBox->Text());
}

TEST_F(CalibrationDialogTest, TheResetQuestionNamesTheChosenType) {
  // The names the reset question uses, which differ from the type combo box's items.
  const char* const labels[] = {
      "Wendolia klasa I-V",
      "Wendolia klasa I-V z wyróżnieniem",
      "Świadectwo ukończenia szkoły",
      "Świadectwo ukończenia szkoły z wyróżnieniem",
      "Arkusz ocen str 1",
      "Arkusz ocen str 2",
      "Arkusz ocen str 3",
      "Arkusz ocen str 4",
  };
  Open(true);
  for (int type = 0; type < 8; ++type) {
    SCOPED_TRACE(type);
    k->TypZuzevidaraComboBox->SetItemIndex(type);
    k->TypZuzevidaraComboBoxChange(k->TypZuzevidaraComboBox);
    ui.messages.clear();
    ui.answers = {IDNO};
    k->PrzywrocUstawieniaButton->Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              std::string("Czy na pewno chcesz przywrócić orginalne ustawienia kalibracji dla świadectw\n") +
                  labels[type] + "\n\n");
  }
}

// Every document type's reset restores that type's file alone and, without its factory copy, names
// that type's two files in its report.
TEST_F(CalibrationDialogTest, FactoryResetOfEveryTypeRestoresItsOwnFileAndNamesItInItsReport) {
  const char* const files[] = {
      "kalibracja/kalibracja_wendolia_klasaI-V.set",    "kalibracja/kalibracja_wendolia_klasaI-V_wyr.set",
      "kalibracja/kalibracja_wendolia_koniec.set",      "kalibracja/kalibracja_wendolia_koniec_wyr.set",
      "kalibracja/kalibracja_wendolia_arkusz_str1.set", "kalibracja/kalibracja_wendolia_arkusz_str2.set",
      "kalibracja/kalibracja_wendolia_arkusz_str3.set", "kalibracja/kalibracja_wendolia_arkusz_str4.set",
  };
  const std::string changed = "<ZMIENNA_A_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,0\r\n";
  Open(true);
  for (int type = 0; type < 8; ++type) {
    SCOPED_TRACE(type);
    const std::string file = files[type];
    k->TypZuzevidaraComboBox->SetItemIndex(type);
    k->TypZuzevidaraComboBoxChange(k->TypZuzevidaraComboBox);
    // Every type's file is overwritten, so a reset that touched the wrong file would show.
    for (const char* any : files) WriteBytes(Data(any), changed);

    ui.messages.clear();
    ui.answers = {IDYES};
    k->PrzywrocUstawieniaButton->Click();
    EXPECT_EQ(ui.messages.size(), 1u) << "nothing but the question";
    for (const char* any : files)
      EXPECT_EQ(ReadBytes(Data(any)), any == file ? ReadBytes(Program(any)) : changed) << any;

    const std::string factory = ReadBytes(Program(file));
    // Without the factory copy, the reset reports a copy error naming the target and the source.
    fs::remove(Program(file));
    ui.messages.clear();
    ui.answers = {IDYES};
    k->PrzywrocUstawieniaButton->Click();
    // The factory copy is written back before the assertions, so a failing ASSERT cannot leave it
    // missing for later types.
    WriteBytes(Program(file), factory);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "Funkcja: PrzywrocUstawieniaButtonClick()\n\nBłąd kopiowania pliku\nCel: " +
                                       Data(file) + "\nŹródło: " + Program(file) + "\nKod błędu: 2");
    EXPECT_EQ(ui.messages[1].caption, "Bład");
  }
}

// The sample values go into the forms of the eight types and into no other document.
TEST_F(CalibrationDialogTest, OpeningFillsTheFormOfEachTypeWithSamples) {
  const std::set<std::string> previewed = {"FKlasa1",     "FKlasa1wyr",  "FKoniec",     "FKoniecwyr",
                                           "FArkuszStr1", "FArkuszStr2", "FArkuszStr3", "FArkuszStr4"};
  // Counts the filled data controls, skipping labels and any name that does not start with
  // "ZMIENNA_".
  const auto filled = [](const TComponent& form) {
    int n = 0;
    for (int i = 0; i < form.ComponentCount(); ++i) {
      const std::string name = form.Components(i)->Name();
      if (name.find("ZMIENNA_") != 0 || name.find("_DATA_LABEL") != std::string::npos) continue;
      if (auto* c = dynamic_cast<const TControl*>(form.Components(i)); c && !c->Text().empty()) ++n;
    }
    return n;
  };
  for (const documents::DocumentType& type : documents::DocumentTypes()) {
    auto* form = dynamic_cast<TDocumentForm*>(app->FindComponent(type.formName));
    ASSERT_NE(form, nullptr) << type.formName;
    // Every form is cleared first, so any text found afterwards came from opening the dialog.
    form->vFunWyczyscFormularz();
  }
  Open(false);
  for (const documents::DocumentType& type : documents::DocumentTypes())
    EXPECT_EQ(filled(*app->FindComponent(type.formName)) > 0, previewed.count(type.formName) == 1) << type.formName;
}

TEST_F(CalibrationDialogTest, AFailedFactoryResetKeepsTheUsersFile) {
  Open(true);
  const std::string changed = "<ZMIENNA_A_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,0\r\n";
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int code;
  } cases[] = {
      {"the copy cannot take the file's place", [] { SetRewriteFailureForTesting(RewriteStep::Replace, 18); }, 18},
      {"no factory copy", [&] { fs::remove(Program(kKlasa)); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Data(kKlasa), changed);
    c.arrange();
    ui.messages.clear();
    ui.answers = {IDYES};
    k->PrzywrocUstawieniaButton->Click();
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    const std::string report =
        "Funkcja: PrzywrocUstawieniaButtonClick()\n\nBłąd kopiowania pliku\nCel: " + Data(kKlasa) +
        "\nŹródło: " + Program(kKlasa) + "\nKod błędu: " + std::to_string(c.code);
    EXPECT_EQ(ui.messages[1].text, report);
    EXPECT_EQ(ui.messages[1].caption, "Bład");
    EXPECT_EQ(ui.messages[1].flags, 16);
    // The user's file keeps its changes, and the report is both shown and logged.
    EXPECT_EQ(ReadBytes(Data(kKlasa)), changed);
    EXPECT_NE(ReadBytes(Data("logi.txt")).find(Logged(report)), std::string::npos);
    EXPECT_EQ(k->VariableComboBox->Text(), "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT") << "the dialog is not refreshed";
  }
}

TEST_F(CalibrationDialogTest, AMissingCalibrationFileIsReportedByTheListAndEachLoad) {
  fs::remove(Data(kKlasa));
  Open(true);
  // Three reports: one from building the list, then two from loads of the missing file through
  // VariableComboBoxChange.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "Funckcja: vFunWczytajZmienneKalibracji()\n\nBłąd otwarcia pliku do odczytu\n" +
                                     Data(kKlasa) + "\nKod błędu: 2");
  for (int i : {1, 2})
    EXPECT_EQ(ui.messages[i].text, "Funkcja: VariableComboBoxChange()\n\nBłąd otwarcia pliku do odczytu\n" +
                                       Data(kKlasa) + "\nKod błędu: 2");
  // The list stays empty when the file cannot be read.
  EXPECT_EQ(k->VariableComboBox->Items().Count(), 0);
}
