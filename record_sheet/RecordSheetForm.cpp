/*
 * Builds a record-sheet page window. The constructor makes a fixed dialog holding one blank page:
 * a scroll box with the page picture, above a panel. vFunRozlozStrone then lays the page's
 * controls from its layout table over that picture, so it must run after construction has set
 * Panel1, ScrollBox1 and Picture. FormShow resizes the window on every showing.
 */
#include "record_sheet/RecordSheetForm.h"

#include "documents/BlankPageWindow.h"
#include "documents/Services.h"

using namespace platform;

TRecordSheetForm::TRecordSheetForm(TComponent* owner, const documents::DocumentType& type, const char* imageName,
                                   int clientWidth, int clientHeight, int panelHeight)
    : TDocumentForm(owner, type) {
  SetDialog(type.caption, clientWidth, clientHeight);
  SetNoTitleBarButtons();
  OnShow = [this](TObject* s) { FormShow(s); };
  // The blank page's picture is loaded from the program folder, using the type's scanPage1 file
  // name.
  const blank_pages::Pages pages = blank_pages::BuildSinglePage(
      *this, panelHeight, {"", imageName, documents::Program().ProgramFolder() + "/" + type.scanPage1});
  Panel1 = pages.panel;
  ScrollBox1 = pages.boxes[0];
  Picture = pages.images[0];
}

void TRecordSheetForm::vFunRozlozStrone(const std::vector<TControl*>& panel,
                                        const std::function<void(TComboBox&)>& fillCombo) {
  // LayControls takes a Pages bundle, so one is rebuilt from the members the constructor stored.
  blank_pages::Pages pages{};
  pages.panel = Panel1;
  pages.boxes[0] = ScrollBox1;
  pages.images[0] = Picture;
  const layout_table::Table table = Type().layout();
  // The scale maps scan pixels to page units on each axis; [0] is the tab chain of the single
  // page.
  auto chain = blank_pages::LayControls(
      *this, table, pages,
      {double(table.scanWidth) / layout_table::kPageWidth, double(table.scanHeight) / layout_table::kPageHeight},
      fillCombo)[0];
  // Null entries are skipped. The panel's controls come after the page's controls in the tab
  // order.
  for (TControl* c : panel)
    if (c) chain.push_back(c);
  ChainTabOrder(chain);
}

void TRecordSheetForm::FormShow(TObject*) {
  // The first showing centres the window; later ones keep its top edge near the top of the screen.
  if (bPierwszePokazanie_) {
    SetOuterHeightAndCenter(Screen::Height() - 100);
    bPierwszePokazanie_ = false;
  } else {
    SetPosition(TPosition::poDesigned);
    // Later showings keep the same height, with the top edge 20 pixels down.
    SetOuterHeightAndTop(Screen::Height() - 100, 20);
  }
  // Every showing starts at the top of the page, whatever was scrolled before.
  ScrollBox1->SetVertScrollPosition(0);
}
