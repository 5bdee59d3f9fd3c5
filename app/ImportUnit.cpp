/*
 * Builds the import dialog: a list box, three buttons and an open dialog limited to *.tsl files.
 * Loading a file fills the list with the pupil keys read from it and keeps its path in
 * strPlikImportu. Importing clears the pupil form and every document form, opens that same path
 * again, seeks the chosen key's record and lets the pupil form read from there, then shows the
 * pupil form. Import depends on the path kept by the last load, so loading must come first.
 */
#include "app/ImportUnit.h"

#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/GlownaUnit.h"
#include "app/TesselaryFile.h"
#include "platform/TextFile.h"

using namespace platform;

TFImport* FImport = nullptr;

// The three buttons are 85 wide with 6-pixel gaps (8, 99, 190), so the last ends at 275, level
// with the list's right edge (8 + 267).
TFImport::TFImport(TComponent* owner) : TForm(owner, "FImport") {
  SetDialog("Importuj dane uczniów", 283, 346);
  SetWithoutBorderIcons();
  ListaUczniowListBox = new TListBox(this, this, "ListaUczniowListBox");
  ListaUczniowListBox->SetBounds(8, 8, 267, 297);
  WczytajPlikButton = new TButton(this, this, "WczytajPlikButton", "Wczytaj plik");
  WczytajPlikButton->SetBounds(8, 313, 85, 25);
  WczytajPlikButton->OnClick = [this](TObject* s) { WczytajPlikButtonClick(s); };
  AddButton = new TButton(this, this, "AddButton", "Importuj dane");
  AddButton->SetBounds(99, 313, 85, 25);
  AddButton->OnClick = [this](TObject* s) { AddButtonClick(s); };
  Button3 = new TButton(this, this, "Button3", "Zamknij");
  Button3->SetBounds(190, 313, 85, 25);
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  OpenDialog1 = new TOpenDialog(this, "OpenDialog1");
  OpenDialog1->Filter = "Tesselary|*.tsl";
  OpenDialog1->DefaultExt = "*.tsl";
}

void TFImport::WczytajPlikButtonClick(TObject*) {
  // The list is emptied before the dialog opens, so a cancelled or unreadable file leaves it empty
  // and a later import only reports that nothing is chosen.
  ListaUczniowListBox->Items().Clear();
  if (!OpenDialog1->Execute()) return;
  strPlikImportu = OpenDialog1->FileName;
  TextReader plik;
  if (!plik.Open(strPlikImportu)) return;
  for (const std::string& klucz : KluczeUczniowTsl(plik)) ListaUczniowListBox->Items().Add(klucz);
}

void TFImport::AddButtonClick(TObject*) {
  const int wybrany = ListaUczniowListBox->ItemIndex();
  if (wybrany < 0) {
    Ui().MessageBox("Zaznacz ucznia którego dane mają zostać importowane", "Brak wyboru", MB_OK);
    return;
  }
  // As adding a pupil does: the pupil the form stores is a change of the data file.
  FGlowna->bZmiany = true;
  const std::string klucz = ListaUczniowListBox->Items().Strings(wybrany);
  FDaneUcznia->vFunWyczyscFormularz();
  // Every document form is cleared as well as the pupil form, so no data of the previous pupil
  // stays behind the imported one.
  for (const auto& dokument : ListaDokumentow()) FormaDokumentu(dokument)->vFunWyczyscFormularz();
  FGlowna->vFunFormularzeWyczyszczone();
  FDaneUcznia->bTrybEdycji = false;

  TextReader plik;
  // If the file cannot be reopened or the key is not found again, the pupil form is shown cleared,
  // and bZmiany is already set.
  if (plik.Open(strPlikImportu) && bFunZnajdzUczniaTsl(plik, klucz)) FDaneUcznia->vFunImportujZPliku(plik);
  plik.Close();
  // Not modal: the import stays open behind the pupil form for the next pupil.
  FDaneUcznia->Show();
}

void TFImport::Button3Click(TObject*) { Close(); }
