/*
 * Builds the first record-sheet page as a TRecordSheetForm for the FArkuszStr1 document type: the
 * constructor adds three buttons to Panel1, wires each OnClick to its member handler through a
 * lambda capturing this, and passes all three to vFunRozlozStrone.
 */
#include "record_sheet/ArkuszStr1Unit.h"

using namespace platform;

TFArkuszStr1* FArkuszStr1 = nullptr;

TFArkuszStr1::TFArkuszStr1(TComponent* owner)
    : TRecordSheetForm(owner, *documents::FindDocumentType("FArkuszStr1"), "ImageSide1", 794, 708, 41) {
  WczytajSzablonButton = new TButton(this, Panel1, "WczytajSzablonButton", "Wczytaj szablon arkusza");
  WczytajSzablonButton->SetBounds(24, 8, 193, 25);
  WczytajSzablonButton->OnClick = [this](TObject* s) { WczytajSzablonButtonClick(s); };
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  OKButton->SetBounds(592, 8, 75, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  BitBtn1 = new TButton(this, Panel1, "BitBtn1", "Anuluj");
  BitBtn1->SetBounds(672, 8, 75, 25);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  vFunRozlozStrone({WczytajSzablonButton, OKButton, BitBtn1});
}
