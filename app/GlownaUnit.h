// The main window: pupil tree, preview pages, toolbar and menus; owner of the program's shared
// objects and flags.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Funkcjeunit.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/BitmapCache.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

class classWczytajZapiszDane;

// The sixteen documents of a pupil, in the order of the tree.
const std::vector<documents::DocumentType>& ListaDokumentow();

class TFGlowna : public platform::TForm {
 public:
  explicit TFGlowna(platform::TComponent* owner);
  ~TFGlowna() override;

  // Designed components.
  platform::TImageList* ImageList;
  platform::TToolBar* ToolBar1;
  platform::TToolButton *NowyPlikToolButton, *OtworzPlikToolButton, *SaveButton, *ToolButton11, *DodajUczniaToolButton,
      *EdytujDaneUczniaToolButton, *UsunUczniaToolButton, *EdytujSwiadectwoToolButton, *DrukujToolButton,
      *PomocToolButton, *KontaktButton, *ToolButton14;
  platform::TCheckBox* WykreskujPusteCheckBox;
  platform::TStatusBar* StatusBar;
  platform::TTreeView* TreeView;
  platform::TPageControl* PageControl;
  platform::TTabSheet *TabSheet1, *TabSheet2;
  platform::TScrollBox *ScrollBox1, *ScrollBox2;
  platform::TImage *Image1, *Image2;
  platform::TMainMenu* MainMenu1;
  platform::TPopupMenu* TreeViewPopupMenu;
  platform::TMenuItem *Dodajucznia1, *Edytujdaneucznia1, *Usudaneucznia1, *Edytujdokument1, *Drukujwybranewiadectwo2;
  platform::TTimer* AktualizacjaTimer;
  platform::TOpenDialog* OpenDialog;
  platform::TSaveDialog* SaveDialog;

  // Members shared with the rest of the program.
  bool bDrukowanie = false;
  bool bZamknijProgram = false;
  bool bZmiany = false;
  classWczytajZapiszDane* WczytajZapiszDane;
  classGrafikaRysowanie* GrafikaRysowanie;
  classFunkcje* Funkcje;
  std::string strWybranyUczen;
  std::string strWybranyDokument;

  // Start-up and closing.
  void vFunInicjalizujProgram();
  void vFunUstawTytulOkna();
  void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
  void Koniec1Click(platform::TObject* Sender);

  // Tree and preview.
  void vFunWypelnijDrzewoUczniow(std::vector<std::string>& names, int count);
  std::string strFunWybranyElementDrzewa(int mode);
  void vFunUstawMenuDrzewa();
  void TreeViewClick(platform::TObject* Sender);
  void FormMouseWheel(platform::TObject* Sender, int WheelDelta, bool& Handled);
  void WykreskujPusteCheckBoxClick(platform::TObject* Sender);

  // Data file.
  void NowyPlikToolButtonClick(platform::TObject* Sender);
  void OtworzPlikToolButtonClick(platform::TObject* Sender);
  void Zapisz1Click(platform::TObject* Sender);
  void Zapiszjako1Click(platform::TObject* Sender);
  bool bFunOtworzPlikSwiadectw(std::string strSciezka);
  bool bFunZapiszIstniejacyPlikSwiadectw();
  bool vFunZapiszNowyPlikSwiadectw();
  void vFunNowyPlik();
  bool bFunWczytajListeUczniow();
  // Stores the pupil of the forms in place of the record of that key, then shows the new list.
  void vFunZapiszUcznia(const std::string& strKlucz);
  // A document was drawn: shows its pages over the preview pictures (preview) and the page and
  // place the drawing asks for.
  void vFunPokazDokument(const documents::DocumentType& typ, bool bPodglad);
  // Switches to the page and scrolls to the place the last drawing asks for.
  void vFunZastosujWidok();

  // Commands.
  void DodajUczniaToolButtonClick(platform::TObject* Sender);
  void EdytujDaneUczniaToolButtonClick(platform::TObject* Sender);
  void UsunUczniaToolButtonClick(platform::TObject* Sender);
  void EdytujSwiadectwoToolButtonClick(platform::TObject* Sender);
  void DrukujToolButtonClick(platform::TObject* Sender);
  void Ustawieniaczcionki1Click(platform::TObject* Sender);
  void Formatowaniewiadectwapodstawowe1Click(platform::TObject* Sender);
  void Szablondanychszkoy1Click(platform::TObject* Sender);
  void Instrukcjaobsugi1Click(platform::TObject* Sender);
  void Oprogramie1Click(platform::TObject* Sender);
  void KontaktButtonClick(platform::TObject* Sender);
  void Logiprogramu1Click(platform::TObject* Sender);
  void Brevalon1Click(platform::TObject* Sender);
  void ToolButton14Click(platform::TObject* Sender);
  void Sprawdczyjestnowawersja1Click(platform::TObject* Sender);
  void AktualizacjaTimerTimer(platform::TObject* Sender);

  // The document forms were emptied (the import): they no longer hold the pupil loaded last.
  void vFunFormularzeWyczyszczone() { strUczenWFormularzach.clear(); }

 private:
  void vFunZbudujOkno();
  void vFunKalibracja(bool bWszystkie);
  // Loads the pupil into the forms unless they hold that pupil's values already.
  void vFunZapewnijUcznia(const std::string& strUczen);
  // Brings the tree to the pupil list (names in file order): node by node where the list differs
  // from the tree's by a few names, else built anew; nothing is selected afterwards.
  void vFunUaktualnijDrzewo(const std::vector<std::string>& names);
  // Empties the tree.
  void vFunWyczyscDrzewo();
  // The names the tree shows, in file order, and whether the tree holds them (else it is built
  // anew at the next list).
  std::vector<std::string> strListaUczniow;
  bool bDrzewoZListy = true;
  // Key of the pupil whose record the forms hold ("" when they hold none).
  std::string strUczenWFormularzach;
  // The preview backgrounds, decoded once while their files stay the same.
  platform::TBitmapCache TlaPodgladu;
};

extern TFGlowna* FGlowna;
