#include "app/ImportUnit.h"

#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/GlownaUnit.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

using namespace platform;

TFImport* FImport = nullptr;

namespace {
const char* const kNaglowek = "<DANE SWIADECTW DLA:";
}  // namespace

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
  ListaUczniowListBox->Items().Clear();
  if (!OpenDialog1->Execute()) return;
  strPlikImportu = OpenDialog1->FileName;
  TextReader plik;
  if (!plik.Open(strPlikImportu)) return;
  std::string linia;
  while (plik.ReadRawLine(linia)) {
    if (linia.find(kNaglowek) == std::string::npos) continue;
    // The key is the header without its 21-character marker and its closing character; in the
    // file's bytes one character is one byte.
    ListaUczniowListBox->Items().Add(linia.size() >= 22 ? FromCp1250(linia.substr(21, linia.size() - 22)) : "");
  }
}

void TFImport::AddButtonClick(TObject*) {
  const int wybrany = ListaUczniowListBox->ItemIndex();
  if (wybrany < 0) {
    Ui().MessageBox("Zaznacz ucznia którego dane mają zostać importowane", "Brak wyboru", MB_OK);
    return;
  }
  // As adding a pupil does: the pupil the form stores is a change of the data file.
  FGlowna->bZmiany = true;
  const std::string klucz = UpperAscii(ListaUczniowListBox->Items().Strings(wybrany));
  FDaneUcznia->vFunWyczyscFormularz();
  for (const auto& dokument : ListaDokumentow()) FormaDokumentu(dokument)->vFunWyczyscFormularz();
  FGlowna->vFunFormularzeWyczyszczone();
  FDaneUcznia->bTrybEdycji = false;

  TextReader plik;
  if (plik.Open(strPlikImportu)) {
    const std::string naglowek = "<DANE SWIADECTW DLA: " + klucz + ">";
    std::string linia;
    while (plik.ReadLine(linia)) {
      if (UpperAscii(linia).find(naglowek) == std::string::npos) continue;
      FDaneUcznia->vFunImportujZPliku(plik);
      break;
    }
    plik.Close();
  }
  // Not modal: the import stays open behind the pupil form for the next pupil.
  FDaneUcznia->Show();
}

void TFImport::Button3Click(TObject*) { Close(); }
