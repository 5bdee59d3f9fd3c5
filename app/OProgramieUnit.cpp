/*
 * Builds the about box: a picture loaded from the program folder, a column of labels made from a
 * table of name, text and boldness, and a close button. The version label's text is built at run
 * time from WersjaProgramu().
 */
#include "app/OProgramieUnit.h"

#include "app/Funkcjeunit.h"
#include "app/Version.h"
#include "platform/Graphics.h"

using namespace platform;

TFOProgramie* FOProgramie = nullptr;

// The path is the program folder, "/" and the relative name; when LoadFromFile fails the image
// keeps whatever it had.
void vFunWczytajObrazProgramu(TImage* image, const std::string& strPlik) {
  TBitmap obraz;
  if (obraz.LoadFromFile(classFunkcje().strFunSciezkaKataloguProgramu() + "/" + strPlik))
    image->SetPicture(obraz.Image());
}

TFOProgramie::TFOProgramie(TComponent* owner) : TForm(owner, "FOProgramie") {
  SetDialog("O programie", 316, 291);
  SetWithoutBorderIcons();
  Image1 = new TImage(this, this, "Image1");
  Image1->SetBounds(275, 8, 33, 33);
  // The picture sits at 275 to 308, 8 pixels inside the right edge of the 316-wide dialog.
  vFunWczytajObrazProgramu(Image1, "formularze/o_programie.png");

  struct Linia {
    const char* nazwa;
    std::string tekst;
    bool pogrubiona;
  };
  const Linia linie[] = {
      {"NazwaLabel", "Wendolia", true},
      {"OpisLabel", "Drukowanie świadectw szkoły muzycznej I stopnia", false},
      {"WersjaLabel", "wersja " + strFunWersja(WersjaProgramu()), false},
      {"ProducentLabel", "Producent:", true},
      {"FirmaLabel", "Norwel - oprogramowanie dla szkół", false},
      {"AdresLabel", "ul. Przykładowa 1, 00-000 Przykładowo", false},
      {"TelefonLabel", "tel. 00 000 00 00, faks 00 000 00 01", false},
      {"AutorLabel", "Autor: Jan Przykładowy", false},
      {"EmailLabel", "e-mail: autor@norwel.example", false},
      {"StronaLabel", "http://norwel.example", false},
  };
  // Labels step down 20 pixels, or 30 after WersjaLabel and TelefonLabel: tops 14, 34, 54, then
  // 84, and so on to 214 for the last, whose bottom at 230 leaves room above the button at 256.
  int top = 14;
  for (const Linia& l : linie) {
    auto* label = new TLabel(this, this, l.nazwa, l.tekst);
    label->SetBounds(16, top, 255, 16);
    if (l.pogrubiona) {
      // A fresh TFont with only Bold set is passed, so a bold label gets TFont's defaults for
      // everything else.
      TFont font;
      font.Bold = true;
      label->SetFont(font);
    }
    // A gap after the program's lines and after the maker's address.
    top += (std::string(l.nazwa) == "WersjaLabel" || std::string(l.nazwa) == "TelefonLabel") ? 30 : 20;
  }
  ZamknijButton = new TButton(this, this, "ZamknijButton", "Zamknij");
  ZamknijButton->SetBounds(120, 256, 75, 25);
  ZamknijButton->OnClick = [this](TObject* s) { ZamknijButtonClick(s); };
}

void TFOProgramie::ZamknijButtonClick(TObject*) { Close(); }
