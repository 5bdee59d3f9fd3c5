/*
 * Builds the wait form: a black, borderless, stay-on-top 198x56 window centred on the screen,
 * holding one picture loaded by name.
 */
#include "app/WaitUnit.h"

#include "app/OProgramieUnit.h"

using namespace platform;

TFWait* FWait = nullptr;

TFWait::TFWait(TComponent* owner) : TForm(owner, "FWait") {
  SetBorderStyle(TBorderStyle::bsNone);
  SetStayOnTop(true);
  SetColor(0x000000);
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(198, 56);
  Image1 = new TImage(this, this, "Image1");
  Image1->SetBounds(2, 3, 193, 49);
  vFunWczytajObrazProgramu(Image1, "formularze/czekaj.png");
}
