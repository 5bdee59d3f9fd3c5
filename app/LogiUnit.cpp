/*
 * Shows the log file logi.txt from the main data folder in a rich edit, reloaded each time the
 * form is shown; the button closes it.
 */
#include "app/LogiUnit.h"

#include "app/GlownaUnit.h"
#include "platform/TextFile.h"

using namespace platform;

TFLogi* FLogi = nullptr;

TFLogi::TFLogi(TComponent* owner) : TForm(owner, "FLogi") {
  SetDialog("Logi programu", 818, 450);
  SetWithoutBorderIcons();
  RichEdit1 = new TRichEdit(this, this, "RichEdit1");
  RichEdit1->SetBounds(8, 8, 801, 401);
  RichEdit1->SetText("RichEdit1");
  BitBtn1 = new TBitBtn(this, this, "BitBtn1", "Zamknij");
  BitBtn1->SetBounds(734, 417, 75, 25);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFLogi::FormShow(TObject*) {
  RichEdit1->Lines().Clear();
  std::vector<std::string> linie;
  // A missing or unreadable log leaves the editor empty, since it was cleared just before.
  if (!ReadAllLines(FGlowna->Funkcje->strFunSciezkaGlownegoKatalogu() + "/logi.txt", linie)) return;
  // One text for the whole log: adding line by line grows slow with a long log.
  std::string tekst;
  // Lines are joined with "\n" between them and none after the last: lines a, b, c give "a\nb\nc".
  for (size_t i = 0; i < linie.size(); ++i) tekst += (i ? "\n" : "") + linie[i];
  RichEdit1->SetText(tekst);
}

void TFLogi::BitBtn1Click(TObject*) { Close(); }
