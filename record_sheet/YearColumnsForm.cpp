/*
 * Builds the window of record-sheet pages 2 to 4 from the page's table. The constructor looks up
 * the ColumnsPage by form name, creates the bottom panel's controls and places them at the table's
 * boxes. It hands them, with a grade-filling callback, to vFunRozlozStrone. It then hooks the
 * memos of every year column so that none holds more lines than its field allows. The load button
 * finds the certificate chosen in SwiadectwoComboBox among the application's components by its
 * form name, and asks it to fill the chosen column of this page.
 */
#include "record_sheet/YearColumnsForm.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.h"

using namespace platform;

namespace {

// The form name is matched against the year-column pages. An unknown name throws std::logic_error,
// so the constructor fails before any control is built.
const record_sheet::ColumnsPage& PageOf(const char* formName) {
  for (const documents::YearColumnPage& p : documents::kYearColumnPages)
    if (std::string(p.formName) == formName) return *record_sheet::FindColumnsPage(p.page);
  throw std::logic_error(std::string("no record-sheet page ") + formName);
}

// Row 1 of a year column lists the conduct grades, row 2 the grades and the "did not attend"
// entries, every other grade box the six grades.
void FillGrades(const documents::YearColumnPage& columns, TComboBox& combo) {
  // Every combo box starts with the six grades, and only grade boxes 1 and 2 of a column switch
  // lists. Example: with firstSuffix 5 and 3 columns the suffixes are 5, 6 and 7, so
  // "ZMIENNA_ObowiazkoweOcn27_DATA_COMBOBOX" gets the attendance grades.
  auto list = record_sheet::kGrades;
  for (int c = 1; c <= columns.columns; ++c) {
    const std::string s = std::to_string(columns.firstSuffix + c - 1);
    if (combo.Name() == "ZMIENNA_ObowiazkoweOcn1" + s + "_DATA_COMBOBOX") list = record_sheet::kConductGrades;
    if (combo.Name() == "ZMIENNA_ObowiazkoweOcn2" + s + "_DATA_COMBOBOX") list = record_sheet::kAttendanceGrades;
  }
  for (const char* item : list) combo.Items().Add(item);
}

// Returns the control so that it can be placed inside the list passed to vFunRozlozStrone.
TControl* Placed(TControl* control, const record_sheet::Box& b) {
  control->SetBounds(b.left, b.top, b.width, b.height);
  return control;
}

}  // namespace

// PageOf runs for each base-class argument and again for page_. page_ refers to the entry that
// FindColumnsPage returns, not to a copy.
TYearColumnsForm::TYearColumnsForm(TComponent* owner, const char* formName)
    : TRecordSheetForm(owner, *documents::FindDocumentType(formName), "Image1", PageOf(formName).clientWidth,
                       PageOf(formName).clientHeight, PageOf(formName).panelHeight),
      page_(PageOf(formName)) {
  // A drop-down list only lets the user pick a listed item, so the chosen index always maps to a
  // certificate of SheetChoices.
  SwiadectwoComboBox = new TComboBox(this, Panel1, "SwiadectwoComboBox", TComboBoxStyle::csDropDownList);
  // The certificates in the order of the document table.
  for (const documents::DocumentType* certificate : documents::SheetChoices())
    SwiadectwoComboBox->Items().Add(certificate->sheetChoice);
  KolumnaComboBox = new TComboBox(this, Panel1, "KolumnaComboBox", TComboBoxStyle::csDropDownList);
  // The items are "kol. 1" to "kol. N". Item index i stands for column i + 1, which the load
  // button passes on.
  for (int c = 1; c <= page_.columns.columns; ++c) KolumnaComboBox->Items().Add("kol. " + std::to_string(c));
  // Only pages whose column table has names get the check box. Elsewhere it stays nullptr, and a
  // nullptr entry goes into the placement list.
  NazwyCheckBox =
      page_.columns.names ? new TCheckBox(this, Panel1, "NazwyCheckBox", "Wczytaj nazwy przedmiotów") : nullptr;
  WczytajDaneZZuzevidaraButton =
      new TButton(this, Panel1, "WczytajDaneZZuzevidaraButton", "Wczytaj dane z wybranego świadectwa");
  WczytajDaneZZuzevidaraButton->OnClick = [this](TObject* s) { WczytajDaneZZuzevidaraButtonClick(s); };
  WyczyscDaneButton = new TButton(this, Panel1, "WyczyscDaneButton", page_.clearCaption);
  WyczyscDaneButton->OnClick = [this](TObject* s) { WyczyscDaneButtonClick(s); };
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  AnulujButton = new TButton(this, Panel1, "AnulujButton", "Anuluj");
  AnulujButton->OnClick = [this](TObject* s) { AnulujButtonClick(s); };
  vFunRozlozStrone(
      {Placed(SwiadectwoComboBox, page_.certificate), Placed(KolumnaComboBox, page_.column),
       NazwyCheckBox ? Placed(NazwyCheckBox, page_.names) : nullptr, Placed(WczytajDaneZZuzevidaraButton, page_.load),
       Placed(WyczyscDaneButton, page_.clear), Placed(OKButton, page_.ok), Placed(AnulujButton, page_.cancel)},
      [this](TComboBox& combo) { FillGrades(page_.columns, combo); });

  // Every memo keeps its field's number of lines, whatever changes it; Enter does nothing when full.
  for (int c = 1; c <= page_.columns.columns; ++c) {
    const std::string s = std::to_string(page_.columns.firstSuffix + c - 1);
    for (const record_sheet::MemoField& field : page_.memos) {
      // The memo name is stem + suffix + "_DATA_MEMO". A field the page has no memo for is
      // skipped.
      auto* memo = dynamic_cast<TMemo*>(FindComponent(field.stem + s + "_DATA_MEMO"));
      if (!memo) continue;
      const int lines = field.lines;
      memo->SetHorizontalScrollBar(true);
      // Any change that leaves too many lines is trimmed back. For example, pasting five lines
      // into a three-line field keeps the first three.
      memo->OnChange = [memo, lines](TObject*) {
        if (memo->Lines().Count() > lines) vFunPrzytnijLinieMemo(*memo, lines);
      };
      // Clearing the key when the memo is already full stops Enter from starting another line.
      memo->OnKeyPress = [memo, lines](TObject*, char& key) {
        if (key == '\r' && memo->Lines().Count() == lines) key = 0;
      };
    }
  }
}

// Copies at most iLinie lines and then rewrites the memo with them. With iLinie at zero or below
// the memo ends up empty.
void TYearColumnsForm::vFunPrzytnijLinieMemo(TMemo& memo, int iLinie) {
  std::vector<std::string> lines;
  for (int i = 0; i < iLinie && i < memo.Lines().Count(); ++i) lines.push_back(memo.Lines().Strings(i));
  memo.Lines().Clear();
  for (const std::string& line : lines) memo.Lines().Add(line);
}

void TYearColumnsForm::FormShow(TObject* Sender) {
  TRecordSheetForm::FormShow(Sender);
  // Each time the window is shown it selects the first certificate and column 1 again.
  SwiadectwoComboBox->SetItemIndex(0);
  KolumnaComboBox->SetItemIndex(0);
}

void TYearColumnsForm::WczytajDaneZZuzevidaraButtonClick(TObject*) {
  const std::vector<const documents::DocumentType*> choices = documents::SheetChoices();
  const int index = SwiadectwoComboBox->ItemIndex();
  // An index of -1 (nothing chosen) or one past the list does nothing. The combo box items and the
  // choices both come from SheetChoices, so their indexes agree.
  if (index < 0 || index >= static_cast<int>(choices.size())) return;
  // If the certificate form is missing or is not a TDocumentForm, nothing is copied.
  auto* certificate = dynamic_cast<TDocumentForm*>(Application->FindComponent(choices[index]->formName));
  if (!certificate) return;
  // ItemIndex + 1 gives the 1-based column number. Names are copied only when the page has the
  // check box and it is checked.
  certificate->vFunKopiujDoArkusza(KolumnaComboBox->ItemIndex() + 1, page_.columns.page,
                                   NazwyCheckBox && NazwyCheckBox->Checked());
}
