/*
 * Builds one certificate type's window over its two scanned blank pages. The constructor does all
 * the work at once: the dialog size, the picture pages loaded from the program folder, three
 * buttons on the bottom panel, then the layout's controls laid on the pictures, with every grade
 * combo filled from the shared list. The tab chain is set last, once every control exists.
 */
#include "certificates/CertificateForm.h"

#include <vector>

#include "certificates/CertificateTable.h"
#include "documents/BlankPageWindow.h"
#include "documents/Services.h"

using namespace platform;

namespace {
constexpr int kClientWidth = 745, kClientHeight = 732;
}  // namespace

TCertificateForm::TCertificateForm(TComponent* owner, const documents::DocumentType& type)
    : TDocumentForm(owner, type) {
  vFunZbudujOkno();
}

void TCertificateForm::vFunZbudujOkno() {
  const documents::DocumentType& type = Type();
  SetDialog(type.caption, kClientWidth, kClientHeight);
  OnShow = [this](TObject* s) { FormShow(s); };

  const std::string programFolder = documents::Program().ProgramFolder();
  const blank_pages::Pages pages =
      blank_pages::BuildPages(*this, {"Strona 1", "ImageSide1", programFolder + "/" + type.scanPage1},
                              {"Strona2", "ImageSide2", programFolder + "/" + type.scanPage2});
  // Panel1 comes from BuildPages and must be set before the buttons below are parented to it.
  Panel1 = pages.panel;
  PageControl1 = pages.pageControl;
  TabSheet1 = pages.tabs[0];
  TabSheet2 = pages.tabs[1];
  ScrollBox1 = pages.boxes[0];
  ScrollBox2 = pages.boxes[1];
  ImageSide1 = pages.images[0];
  ImageSide2 = pages.images[1];

  LoadSchoolDataButton = new TButton(this, Panel1, "LoadSchoolDataButton", "Załaduj szablon danych szkoły");
  LoadSchoolDataButton->SetBounds(8, 8, 220, 25);
  LoadSchoolDataButton->OnClick = [this](TObject* s) { LoadSchoolDataButtonClick(s); };
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  // OK and Cancel are 80 wide with 8 between them: Cancel ends at 737, which is 8 short of the 745
  // client width.
  OKButton->SetBounds(kClientWidth - 176, 8, 80, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  CancelButton = new TButton(this, Panel1, "CancelButton", "Anuluj");
  CancelButton->SetBounds(kClientWidth - 88, 8, 80, 25);
  CancelButton->OnClick = [this](TObject* s) { CancelButtonClick(s); };

  const bool firstClassOrder = type.grades == documents::GradeList::FirstClass;
  // A blank page shared with other certificates may be of another size than this design's own.
  const auto tabOrder =
      blank_pages::LayControlsOnPictures(*this, type.layout(), pages, [firstClassOrder](TComboBox& combo) {
        const auto grades = certificate_table::kGrades;
        for (const char* grade : grades) combo.Items().Add(grade);
        if (firstClassOrder) {
          // This form lists the last two grades the other way round.
          combo.Items().Clear();
          // Relies on kGrades holding at least 14 entries; it holds 16, so only the last two
          // change places.
          for (int g = 0; g < 14; ++g) combo.Items().Add(grades[g]);
          combo.Items().Add("zwolniony");
          combo.Items().Add("zwolniona");
        }
      });

  // Tab order: the bottom panel and the page control in the form's order, each page's boxes in the
  // order of reading.
  std::vector<TControl*> panel = {LoadSchoolDataButton, OKButton, CancelButton};
  std::vector<TControl*> chain = {PageControl1};
  for (const auto& page : tabOrder) chain.insert(chain.end(), page.begin(), page.end());
  // With pageControlFirstInTabOrder the chain runs page control, page boxes, then the three
  // buttons; otherwise the buttons come first.
  chain.insert(type.pageControlFirstInTabOrder ? chain.end() : chain.begin(), panel.begin(), panel.end());
  ChainTabOrder(chain);
}

// Runs on every showing, so the window follows the screen height less 50.
void TCertificateForm::FormShow(TObject*) { SetOuterHeightAndCenter(Screen::Height() - 50); }
