/*
 * Edits one pupil's data in a dialog whose boxes are named with "_DATA_EDIT" or "_DATA_COMBOBOX",
 * the suffixes by which clearing, saving and loading find them. A pupil's key is the surname, a
 * space and the first name. FormShow keeps the key the form holds when shown. OK validates the
 * fields, capitalises the names and then renames, replaces or adds the record through
 * classWczytajZapiszDane and the main window. The fields are written to and read from one section,
 * and can be imported from a Tesselary section whose names partly differ.
 */
#include "app/DaneUczniaUnit.h"

#include <vector>

#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"
#include "app/TesselaryFile.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "documents/DocumentForm.h"
#include "platform/Codec.h"

using namespace platform;

TFDaneUcznia* FDaneUcznia = nullptr;

namespace {

// The section name under which vFunZapiszSekcje writes the fields and vFunCzytajSekcje finds them
// again.
const char* const kSekcja = "DANE UCZNIA WENDOLIA";

bool bZawiera(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool bPoleDanych(const std::string& name) { return bZawiera(name, "_DATA_EDIT") || bZawiera(name, "_DATA_COMBOBOX"); }

std::string strPierwszaDuza(std::string text) {
  // Only ASCII a to z are raised: "kowalski" becomes "Kowalski", while a name starting with a
  // Polish letter such as "ł" stays as typed.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Characters, not bytes: the files hold one byte per character, so "ą" counts as one.
size_t iDlugosc(const std::string& text) {
  size_t n = 0;
  // A UTF-8 continuation byte has the form 10xxxxxx, so only lead and ASCII bytes count: "ąb" is
  // three bytes but length 2.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string strPytanieCzyZastapic(const std::string& key) {
  return "Uczeń \"" + key +
         "\" już istnieje.\nCzy chcesz zastąpić istniejącego ucznia ?\n\nUwaga wszystkie dane zostaną nadpisane.";
}

// On a failed open the error names the calling function and the list keeps its old items;
// otherwise the items are replaced by the file's lines, one item per line.
void vFunWczytajListe(TComboBox* box, const std::string& file, const std::string& function) {
  const std::string path = FGlowna->Funkcje->strFunSciezkaGlownegoKatalogu() + "/" + file;
  TextReader in;
  if (!in.Open(path)) {
    FGlowna->Funkcje->vFunZglosBlad("Funkcja: " + function + "()\n\nBłąd otwarcia pliku do odczytu\n" + path +
                                    "\nKod błędu: " + KodBledu());
    return;
  }
  box->Items().Clear();
  std::string line;
  while (in.ReadLine(line)) box->Items().Add(line);
}

}  // namespace

TFDaneUcznia::TFDaneUcznia(TComponent* owner) : TForm(owner, "FDaneUcznia") {
  SetDialog("Dane ucznia", 411, 321);
  // Every tree click loads a pupil into the form; its widgets wait until it is shown.
  MakeWidgetsLate();

  // Created in the design's component order: it is the order of the section's lines.
  Imie_DATA_EDIT = new TEdit(this, this, "Imie_DATA_EDIT");
  UrodzonyDnia_DATA_EDIT = new TEdit(this, this, "UrodzonyDnia_DATA_EDIT");
  Plec_DATA_COMBOBOX = new TComboBox(this, this, "Plec_DATA_COMBOBOX", TComboBoxStyle::csDropDownList);
  UrodzonyRok_DATA_COMBOBOX = new TComboBox(this, this, "UrodzonyRok_DATA_COMBOBOX");
  UrodzonyMiasto_DATA_COMBOBOX = new TComboBox(this, this, "UrodzonyMiasto_DATA_COMBOBOX");
  UrodzonyWoj_DATA_COMBOBOX = new TComboBox(this, this, "UrodzonyWoj_DATA_COMBOBOX");
  NrDziennika_DATA_EDIT = new TEdit(this, this, "NrDziennika_DATA_EDIT");
  Nazwisko_DATA_EDIT = new TEdit(this, this, "Nazwisko_DATA_EDIT");
  NrPesel_DATA_EDIT = new TEdit(this, this, "NrPesel_DATA_EDIT");

  // PESEL at 11 matches the length OK requires, so a number that passes has exactly 11 characters.
  Imie_DATA_EDIT->SetMaxLength(48);
  UrodzonyDnia_DATA_EDIT->SetMaxLength(46);
  NrDziennika_DATA_EDIT->SetMaxLength(48);
  Nazwisko_DATA_EDIT->SetMaxLength(48);
  NrPesel_DATA_EDIT->SetMaxLength(11);
  Plec_DATA_COMBOBOX->Items().Add("kobieta");
  Plec_DATA_COMBOBOX->Items().Add("mężczyzna");
  for (int year = 1990; year <= 2010; ++year) UrodzonyRok_DATA_COMBOBOX->Items().Add(std::to_string(year) + " r.");

  // One row per field, top to bottom in tab order.
  struct Wiersz {
    TControl* control;
    const char* label;
    const char* caption;
  };
  const Wiersz rows[] = {
      {Nazwisko_DATA_EDIT, "Label1", "nazwisko"},
      {Imie_DATA_EDIT, "Label2", "imię"},
      {Plec_DATA_COMBOBOX, "Label3", "płeć"},
      {UrodzonyDnia_DATA_EDIT, "dnia", "urodzony dnia"},
      {UrodzonyRok_DATA_COMBOBOX, "Label4", "urodzony w roku"},
      {UrodzonyMiasto_DATA_COMBOBOX, "Label5", "urodzony w (miasto)"},
      {UrodzonyWoj_DATA_COMBOBOX, "Label6", "urodzony (województwo)"},
      {NrDziennika_DATA_EDIT, "Label7", "nr ucznia na świadectwie"},
      {NrPesel_DATA_EDIT, "PeselLabel", "PESEL"},
  };
  // Rows are 28 pixels apart starting at 14, so the ninth row, PESEL, sits at 238. Labels span 16
  // to 166 and controls 176 to 394.
  int top = 14;
  for (const auto& row : rows) {
    auto* label = new TLabel(this, this, row.label, row.caption);
    label->SetBounds(16, top + 3, 150, 16);
    label->SetAlignment(2);
    row.control->SetBounds(176, top, 218, 21);
    top += 28;
  }

  OKButton = new TButton(this, this, "OKButton", "OK");
  OKButton->SetBounds(232, 282, 75, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  AnulujButton = new TButton(this, this, "AnulujButton", "Anuluj");
  AnulujButton->SetBounds(319, 282, 75, 25);
  AnulujButton->OnClick = [this](TObject* s) { AnulujButtonClick(s); };

  // Focus follows the rows, not the creation order above, so the section's line order and the
  // focus order differ.
  std::vector<TControl*> chain;
  for (const auto& row : rows) chain.push_back(row.control);
  chain.push_back(OKButton);
  chain.push_back(AnulujButton);
  ChainTabOrder(chain);

  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFDaneUcznia::FormShow(TObject*) {
  // The key comes from what the form holds when shown, so a caller editing a pupil must fill the
  // boxes before showing it; edit mode compares the new key with this one.
  strKluczPoczatkowy = Nazwisko_DATA_EDIT->Text() + " " + Imie_DATA_EDIT->Text();
  vFunWczytajMiasta();
  vFunWczytajWoj();
}

void TFDaneUcznia::vFunWczytajMiasta() {
  vFunWczytajListe(UrodzonyMiasto_DATA_COMBOBOX, "lista_miast.txt", "vFunWczytajMiasta");
}

void TFDaneUcznia::vFunWczytajWoj() { vFunWczytajListe(UrodzonyWoj_DATA_COMBOBOX, "lista_woj.txt", "vFunWczytajWoj"); }

void TFDaneUcznia::vFunWyczyscFormularz() {
  // A new pupil usually shares these with the one entered before.
  const std::string rok = UrodzonyRok_DATA_COMBOBOX->Text();
  const std::string miasto = UrodzonyMiasto_DATA_COMBOBOX->Text();
  const std::string woj = UrodzonyWoj_DATA_COMBOBOX->Text();
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    if (control && bPoleDanych(control->Name())) control->SetText("");
  }
  UrodzonyRok_DATA_COMBOBOX->SetText(rok);
  UrodzonyMiasto_DATA_COMBOBOX->SetText(miasto);
  UrodzonyWoj_DATA_COMBOBOX->SetText(woj);
}

void TFDaneUcznia::OKButtonClick(TObject*) {
  // Shows the warning and moves focus to the field. It returns void, so each check can return it
  // and stop at the first missing value, in the order surname, first name, sex, PESEL.
  auto brak = [](const char* text, TControl* control) {
    Ui().MessageBox(text, "Brak danych", MB_ICONWARNING);
    control->SetFocus();
  };
  if (Nazwisko_DATA_EDIT->Text().empty()) return brak("Nazwisko ucznia jest wymagane", Nazwisko_DATA_EDIT);
  if (Imie_DATA_EDIT->Text().empty()) return brak("Imię ucznia jest wymagane", Imie_DATA_EDIT);
  if (Plec_DATA_COMBOBOX->ItemIndex() < 0) return brak("Płeć ucznia jest wymagana", Plec_DATA_COMBOBOX);
  if (iDlugosc(NrPesel_DATA_EDIT->Text()) < 11) return brak("Numer PESEL jest wymagany", NrPesel_DATA_EDIT);

  Imie_DATA_EDIT->SetText(strPierwszaDuza(Imie_DATA_EDIT->Text()));
  Nazwisko_DATA_EDIT->SetText(strPierwszaDuza(Nazwisko_DATA_EDIT->Text()));
  // For surname "nowak" and first name "jan" the key becomes "Nowak Jan".
  strKluczUcznia = Nazwisko_DATA_EDIT->Text() + " " + Imie_DATA_EDIT->Text();

  classWczytajZapiszDane& store = *FGlowna->WczytajZapiszDane;
  // A modal showing ends with mrOk for the caller; otherwise the window is simply closed.
  auto zamknij = [this] {
    if (Modal())
      SetModalResult(mrOk);
    else
      Close();
  };

  // Editing "Nowak Jan" into "NOWAK Jan" compares equal in upper case, so no question is asked.
  // Editing it into "Kowal Jan" while that pupil exists asks first and deletes that record. Either
  // way the save uses the key the form was shown with.
  if (bTrybEdycji) {
    // Keys ignore the case of a to z. Renaming onto another pupil's key would leave two records of one key: ask first,
    // as adding does.
    if (UpperAscii(strKluczUcznia) != UpperAscii(strKluczPoczatkowy) && store.bFunSprawdzCzyInstnieje(strKluczUcznia)) {
      if (Ui().MessageBox(strPytanieCzyZastapic(strKluczUcznia), "Edycja", MB_YESNO | MB_ICONWARNING) != IDYES) return;
      // The store has reported a failed delete; replacing now would still leave two records.
      if (!store.bFunUsunUcznia(strKluczUcznia)) return;
    }
    FGlowna->vFunZapiszUcznia(strKluczPoczatkowy);
    zamknij();
    return;
  }

  // After a yes, adding over an existing key saves with that key.
  if (store.bFunSprawdzCzyInstnieje(strKluczUcznia)) {
    if (Ui().MessageBox(strPytanieCzyZastapic(strKluczUcznia), "Edycja", MB_YESNO | MB_ICONWARNING) != IDYES) return;
    FGlowna->vFunZapiszUcznia(strKluczUcznia);
    zamknij();
    return;
  }
  // A failed append is reported, yet the list is reloaded and the dialog closes all the same; if
  // reloading fails, the status bar text is emptied.
  if (!store.bFunDopiszUcznia(strKluczUcznia))
    FGlowna->Funkcje->vFunZglosBlad("Funkcja: OKButtonClick()\n\nBłąd podczas próby zapisu danych ucznia\nKod błędu: " +
                                    KodBledu());
  if (!FGlowna->bFunWczytajListeUczniow()) FGlowna->StatusBar->SetSimpleText("");
  zamknij();
}

void TFDaneUcznia::AnulujButtonClick(TObject*) { Close(); }

void TFDaneUcznia::vFunZapiszDoPliku(TextWriter& out) {
  vFunZapiszSekcje(*this, out, kSekcja, {"_DATA_EDIT", "_DATA_COMBOBOX"});
}

void TFDaneUcznia::vFunWczytajZPliku(TextReader& in) {
  vFunWyczyscFormularz();
  // Names without a data suffix are ignored, as are names with no component.
  vFunCzytajSekcje(in, kSekcja, [this](const std::string& name, const std::string& value) {
    if (!bPoleDanych(name)) return;
    if (bZawiera(name, "Plec_DATA_COMBOBOX")) {
      // The list shows the sex; anything but exactly "mężczyzna" reads as "kobieta".
      Plec_DATA_COMBOBOX->SetItemIndex(value == "mężczyzna" ? 1 : 0);
      return;
    }
    if (auto* control = dynamic_cast<TControl*>(FindComponent(name))) control->SetText(value);
  });
  strKluczUcznia = Nazwisko_DATA_EDIT->Text() + " " + Imie_DATA_EDIT->Text();
}

void TFDaneUcznia::vFunImportujZPliku(TextReader& in) {
  vFunWyczyscFormularz();
  vFunCzytajSekcjeTesselary(in, [this](const std::string& nazwa, const std::string& wartosc) {
    // Tested first because this name also contains "_DATA_EDIT". The imported number is called
    // NumerPesel while this form's box is NrPesel, so a lookup by name would find nothing.
    if (bZawiera(nazwa, "NumerPesel_DATA_EDIT")) {
      NrPesel_DATA_EDIT->SetText(wartosc);
    } else if (bZawiera(nazwa, "_DATA_EDIT")) {
      // Names are matched to components exactly; a name whose component is missing or of another
      // type is dropped.
      if (auto* edit = dynamic_cast<TEdit*>(FindComponent(nazwa))) edit->SetText(wartosc);
    } else if (bZawiera(nazwa, "_DATA_COMBOBOX")) {
      if (bZawiera(nazwa, "Plec_DATA_COMBOBOX"))
        Plec_DATA_COMBOBOX->SetItemIndex(wartosc == "mężczyzna" ? 1 : 0);
      else if (auto* lista = dynamic_cast<TComboBox*>(FindComponent(nazwa)))
        lista->SetText(wartosc);
    }
  });
  strKluczUcznia = Nazwisko_DATA_EDIT->Text() + " " + Imie_DATA_EDIT->Text();
}
