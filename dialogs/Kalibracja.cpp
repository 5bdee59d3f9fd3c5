#include "dialogs/Kalibracja.h"

#include <cstdint>

#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"
#include "documents/Services.h"
#include "layout/CalibrationEntry.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"
#include "platform/TextFile.h"

using namespace platform;
using documents::Program;

TFKalibracja* FKalibracja = nullptr;

namespace {

// The four groups: the button's caption and the end of its question.
struct Grupa {
  const char* przycisk;
  const char* pytanie;
};
const Grupa kGrupy[4] = {
    {"Zastosuj do wszystkich zmiennych na pierwszej stronie świadectwa", "zmiennych strony 1 na świadectwie ?"},
    {"Zastosuj do wszystkich zmiennych na drugiej stronie świadectwa", "zmiennych strony 2 na świadectwie ?"},
    {"Zastosuj do wszystkich stałych na pierwszej stronie świadectwa", "stałych strony 1 na świadectwie ?"},
    {"Zastosuj do wszystkich stałych na drugiej stronie świadectwa", "stałych strony 2 na świadectwie ?"},
};

// The document of a calibration type, or nullptr. The types, their texts and their order come from
// the document table.
const documents::DocumentType* Dokument(int iTyp) { return documents::FindCalibrationType(iTyp); }

TDocumentForm* Formularz(int iTyp) {
  const documents::DocumentType* type = Dokument(iTyp);
  if (!type || !Application) return nullptr;
  return dynamic_cast<TDocumentForm*>(Application->FindComponent(type->formName));
}

classGrafikaRysowanie& Silnik() { return Program().Engine(); }

std::string Liczba(int v) { return std::to_string(v); }

}  // namespace

TFKalibracja::TFKalibracja(TComponent* owner) : TForm(owner, "FKalibracja") {
  SetDialog("Formatowanie", 358, 527);
  SetWithoutBorderIcons();
  // Placed at the screen's left edge (the main window sets Left), clear of the preview.
  SetPosition(TPosition::poDesigned);
  SetBounds(5, 100, 358, 527);
  vFunZbudujOkno();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TFKalibracja::vFunZbudujOkno() {
  // Seldom opened: its boxes and labels wait until it is.
  MakeWidgetsLate();
  const auto etykieta = [this](TWinControl* parent, const char* name, const char* caption, int x, int y, int w) {
    auto* l = new TLabel(this, parent, name, caption);
    l->SetBounds(x, y, w, 13);
    return l;
  };
  const auto przycisk = [this](TWinControl* parent, const char* name, const char* caption, int x, int y, int w, int h,
                               void (TFKalibracja::*handler)(TObject*)) {
    auto* b = new TButton(this, parent, name, caption);
    b->SetBounds(x, y, w, h);
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    return b;
  };
  const auto liczba = [this](TWinControl* parent, const char* name, int x, int y, int w) {
    auto* e = new TEdit(this, parent, name);
    e->SetBounds(x, y, w, 21);
    e->SetText("0");
    return e;
  };

  Label1 = etykieta(this, "Label1", "Typ świadectwa:", 8, 8, 337);
  TypZuzevidaraComboBox = new TComboBox(this, this, "TypZuzevidaraComboBox", TComboBoxStyle::csDropDownList);
  TypZuzevidaraComboBox->SetBounds(8, 24, 337, 21);
  for (int typ = 0; const documents::DocumentType* type = Dokument(typ); ++typ)
    TypZuzevidaraComboBox->Items().Add(type->calibrationText);
  TypZuzevidaraComboBox->OnChange = [this](TObject* s) { TypZuzevidaraComboBoxChange(s); };
  Label2 = etykieta(this, "Label2", "Obiekt na świadectwie:", 8, 52, 337);
  VariableComboBox = new TComboBox(this, this, "VariableComboBox", TComboBoxStyle::csDropDownList);
  VariableComboBox->SetBounds(8, 68, 337, 21);
  VariableComboBox->OnChange = [this](TObject* s) { VariableComboBoxChange(s); };

  GroupBox1 = new TGroupBox(this, this, "GroupBox1", " Współrzędne położenia obiektu ");
  GroupBox1->SetBounds(8, 98, 337, 106);
  LabelX1 = etykieta(GroupBox1, "LabelX1", "X1", 12, 28, 18);
  X1Edit = liczba(GroupBox1, "X1Edit", 32, 24, 60);
  X1Edit->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { X1EditKeyDown(s, k, sh); };
  LabelY1 = etykieta(GroupBox1, "LabelY1", "Y1", 104, 28, 18);
  Y1Edit = liczba(GroupBox1, "Y1Edit", 124, 24, 60);
  LabelX2 = etykieta(GroupBox1, "LabelX2", "X2", 12, 64, 18);
  X2Edit = liczba(GroupBox1, "X2Edit", 32, 60, 60);
  LabelY2 = etykieta(GroupBox1, "LabelY2", "Y2", 104, 64, 18);
  Y2Edit = liczba(GroupBox1, "Y2Edit", 124, 60, 60);
  Label3 = etykieta(GroupBox1, "Label3", "Pozycja ( prawo/lewo )", 196, 18, 136);
  LeftSpeedButton = przycisk(GroupBox1, "LeftSpeedButton", "◀", 226, 34, 23, 22, &TFKalibracja::LeftSpeedButtonClick);
  RightSpeedButton =
      przycisk(GroupBox1, "RightSpeedButton", "▶", 254, 34, 23, 22, &TFKalibracja::RightSpeedButtonClick);
  Label4 = etykieta(GroupBox1, "Label4", "Pozycja ( góra/dół )", 196, 62, 136);
  UpSpeedButton = przycisk(GroupBox1, "UpSpeedButton", "▲", 226, 78, 23, 22, &TFKalibracja::UpSpeedButtonClick);
  DownSpeedButton = przycisk(GroupBox1, "DownSpeedButton", "▼", 254, 78, 23, 22, &TFKalibracja::DownSpeedButtonClick);

  GroupBox2 = new TGroupBox(this, this, "GroupBox2", " Ustawienia czcionki ");
  GroupBox2->SetBounds(8, 210, 337, 118);
  Label5 = etykieta(GroupBox2, "Label5", "Rozmiar czcionki:", 12, 20, 100);
  UpFontSizeSpeedButton =
      przycisk(GroupBox2, "UpFontSizeSpeedButton", "▲", 12, 36, 23, 22, &TFKalibracja::UpFontSizeSpeedButtonClick);
  FontSizeEdit = liczba(GroupBox2, "FontSizeEdit", 38, 36, 40);
  FontSizeEdit->SetReadOnly(true);  // the two buttons change it
  DownFontSizeSpeedButton =
      przycisk(GroupBox2, "DownFontSizeSpeedButton", "▼", 81, 36, 23, 22, &TFKalibracja::DownFontSizeSpeedButtnClick);
  Label6 = etykieta(GroupBox2, "Label6", "Nazwa czcionki:", 120, 20, 205);
  FontsNameComboBox = new TComboBox(this, GroupBox2, "FontsNameComboBox", TComboBoxStyle::csDropDown);
  FontsNameComboBox->SetBounds(120, 36, 205, 21);
  Label7 = etykieta(GroupBox2, "Label7", "Wyrównanie:", 12, 68, 122);
  AdjustmentComboBox = new TComboBox(this, GroupBox2, "AdjustmentComboBox", TComboBoxStyle::csDropDownList);
  AdjustmentComboBox->SetBounds(12, 84, 122, 21);
  // The item's index is the alignment code.
  for (const char* item : {"DO LEWEJ", "DO ŚRODKA", "DO PRAWEJ", "JUSTYFIKACJA"}) AdjustmentComboBox->Items().Add(item);
  const auto styl = [this](const char* name, const char* caption, int x, int y) {
    auto* c = new TCheckBox(this, GroupBox2, name, caption);
    c->SetBounds(x, y, 94, 17);
    return c;
  };
  PogrubienieCheckBox = styl("PogrubienieCheckBox", "Pogrubienie", 142, 68);
  KursywaCheckBox = styl("KursywaCheckBox", "Kursywa", 142, 88);
  PodkreslenieCheckBox = styl("PodkreslenieCheckBox", "Podkreślenie", 236, 68);
  PrzekreslenieCheckBox = styl("PrzekreslenieCheckBox", "Przekreślenie", 236, 88);

  PrzywrocUstawieniaButton = przycisk(this, "PrzywrocUstawieniaButton", "Przywróć oryginalne ustawienia fomatowania", 8,
                                      336, 337, 25, &TFKalibracja::PrzywrocUstawieniaButtonClick);
  TFont pogrubiona;
  pogrubiona.Bold = true;
  PrzywrocUstawieniaButton->SetFont(pogrubiona);
  SaveButton = przycisk(this, "SaveButton", "Zastosuj", 8, 368, 164, 25, &TFKalibracja::SaveButtonClick);
  SaveButton->SetDefault(true);
  CloseButton = przycisk(this, "CloseButton", "Zamknij", 181, 368, 164, 25, &TFKalibracja::CloseButtonClick);

  TButton** grupy[4] = {&ZastosujGrupa0Button, &ZastosujGrupa1Button, &ZastosujGrupa2Button, &ZastosujGrupa3Button};
  void (TFKalibracja::*obsluga[4])(TObject*) = {
      &TFKalibracja::ZastosujGrupa0ButtonClick, &TFKalibracja::ZastosujGrupa1ButtonClick,
      &TFKalibracja::ZastosujGrupa2ButtonClick, &TFKalibracja::ZastosujGrupa3ButtonClick};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "ZastosujGrupa" + Liczba(i) + "Button";
    *grupy[i] = przycisk(this, name.c_str(), kGrupy[i].przycisk, 8, 404 + 30 * i, 337, 25, obsluga[i]);
  }
}

// ---- Paths and preview

std::string TFKalibracja::strFunSciezkaPlikuKalibracji(int iTyp) {
  const documents::DocumentType* type = Dokument(iTyp);
  return type ? Program().DataFolder() + "/kalibracja/" + type->calibrationFile : std::string();
}

void TFKalibracja::vFunOdswiezPodglad(int iTyp) {
  if (TDocumentForm* form = Formularz(iTyp)) form->vFunRysujSwiadectwo(false);
}

// ---- Opening and closing

void TFKalibracja::vFunWczytajCzcionki() {
  FontsNameComboBox->Items().Clear();
  for (const std::string& font : Screen::Fonts()) FontsNameComboBox->Items().Add(font);
}

void TFKalibracja::FormShow(TObject*) {
  vFunWczytajCzcionki();
  TypZuzevidaraComboBox->SetItemIndex(0);
  TypZuzevidaraComboBoxChange(this);
  VariableComboBox->SetItemIndex(0);
  VariableComboBoxChange(this);
  // The previews show sample values from the next redraw on; they stay in the forms until a
  // pupil is loaded into them again.
  for (int typ = 0; Dokument(typ); ++typ)
    if (TDocumentForm* form = Formularz(typ)) form->vFunWypelnijDanymiTestowymi();
}

void TFKalibracja::CloseButtonClick(TObject*) {
  // The forms hold sample values now: the tree loses its selection, so that the next click loads
  // the pupil again. The main window rebuilds it once more when the dialog has closed.
  Program().ReloadPupilList();
  Close();
}

void TFKalibracja::FormClose(TObject*, TCloseAction&) { Program().BlankPreview(); }

// ---- Choosing a type and an object

void TFKalibracja::vFunWczytajZmienneKalibracji() {
  VariableComboBox->Items().Clear();
  const std::string path = strFunSciezkaPlikuKalibracji(TypZuzevidaraComboBox->ItemIndex());
  TextReader in;
  if (!in.Open(path)) {
    Program().Report("Funckcja: vFunWczytajZmienneKalibracji()\n\nBłąd otwarcia pliku do odczytu\n" + path +
                     "\nKod błędu: " + KodBledu());
    return;
  }
  std::string line, name;
  calibration_entry::Values values;
  while (in.ReadLine(line)) {
    // The name as the drawing reads it, so that the chosen object is the one framed.
    if (!calibration_entry::Parse(line, name, values)) continue;
    if (!bWszystkieObiekty && line.find("ZMIENNA") == std::string::npos) continue;
    VariableComboBox->Items().Add(name);
  }
}

void TFKalibracja::TypZuzevidaraComboBoxChange(TObject*) {
  vFunWczytajZmienneKalibracji();
  VariableComboBox->SetItemIndex(0);
  VariableComboBoxChange(this);
  // Page 2 has groups of its own only on the two-page documents; the fixed texts are offered in
  // the advanced mode only.
  const documents::DocumentType* type = Dokument(TypZuzevidaraComboBox->ItemIndex());
  const bool dwieStrony = type && type->pages == 2;
  ZastosujGrupa0Button->SetEnabled(true);
  ZastosujGrupa1Button->SetEnabled(dwieStrony);
  ZastosujGrupa2Button->SetEnabled(bWszystkieObiekty);
  ZastosujGrupa3Button->SetEnabled(dwieStrony && bWszystkieObiekty);
}

void TFKalibracja::VariableComboBoxChange(TObject*) {
  const int typ = TypZuzevidaraComboBox->ItemIndex();
  const std::string path = strFunSciezkaPlikuKalibracji(typ);
  TextReader in;
  if (!in.Open(path)) {
    Program().Report("Funkcja: VariableComboBoxChange()\n\nBłąd otwarcia pliku do odczytu\n" + path +
                     "\nKod błędu: " + KodBledu());
    return;
  }
  // The first line that holds the name anywhere is the object's entry.
  const std::string name = VariableComboBox->Text();
  std::string line;
  while (in.ReadLine(line)) {
    if (line.find(name) == std::string::npos) continue;
    classGrafikaRysowanie& g = Silnik();
    g.vFunWczytajUstawieniaPola(line);
    X1Edit->SetText(Liczba(g.rectPole.Left));
    Y1Edit->SetText(Liczba(g.rectPole.Top));
    X2Edit->SetText(Liczba(g.rectPole.Right));
    Y2Edit->SetText(Liczba(g.rectPole.Bottom));
    FontSizeEdit->SetText(Liczba(g.iRozmiarCzcionki));
    FontsNameComboBox->SetText(g.strNazwaCzcionki);
    AdjustmentComboBox->SetItemIndex(g.iWyrownanie >= 0 && g.iWyrownanie <= 3 ? g.iWyrownanie : -1);
    PogrubienieCheckBox->SetChecked(g.iPogrubienie != 0);
    KursywaCheckBox->SetChecked(g.iKursywa != 0);
    PodkreslenieCheckBox->SetChecked(g.iPodkreslenie != 0);
    PrzekreslenieCheckBox->SetChecked(g.iPrzekreslenie != 0);
    break;
  }
  in.Close();
  vFunOdswiezPodglad(typ);
}

// ---- Moving and sizing

void TFKalibracja::vFunZmien(TEdit* Edit1, TEdit* Edit2, int iZmiana) {
  // Both numbers are read before either changes: a box that holds no number changes nothing.
  const int v1 = StrToInt(Edit1->Text());
  const int v2 = Edit2 ? StrToInt(Edit2->Text()) : 0;
  Edit1->SetText(std::to_string(int64_t{v1} + iZmiana));
  if (Edit2) Edit2->SetText(std::to_string(int64_t{v2} + iZmiana));
}

void TFKalibracja::LeftSpeedButtonClick(TObject*) { vFunZmien(X1Edit, X2Edit, -1); }
void TFKalibracja::RightSpeedButtonClick(TObject*) { vFunZmien(X1Edit, X2Edit, +1); }
void TFKalibracja::UpSpeedButtonClick(TObject*) { vFunZmien(Y1Edit, Y2Edit, -1); }
void TFKalibracja::DownSpeedButtonClick(TObject*) { vFunZmien(Y1Edit, Y2Edit, +1); }
void TFKalibracja::UpFontSizeSpeedButtonClick(TObject*) { vFunZmien(FontSizeEdit, nullptr, +1); }
void TFKalibracja::DownFontSizeSpeedButtnClick(TObject*) { vFunZmien(FontSizeEdit, nullptr, -1); }

void TFKalibracja::X1EditKeyDown(TObject*, uint16_t& Key, TShiftState) {
  // One press moves the object by one page unit, stores it and redraws; the key still moves the
  // caret as usual.
  void (TFKalibracja::*przesun)(TObject*) = nullptr;
  switch (Key) {
    case VK_LEFT:
      przesun = &TFKalibracja::LeftSpeedButtonClick;
      break;
    case VK_UP:
      przesun = &TFKalibracja::UpSpeedButtonClick;
      break;
    case VK_RIGHT:
      przesun = &TFKalibracja::RightSpeedButtonClick;
      break;
    case VK_DOWN:
      przesun = &TFKalibracja::DownSpeedButtonClick;
      break;
    default:
      return;
  }
  (this->*przesun)(this);
  SaveButtonClick(this);
  X1Edit->SetFocus();
}

// ---- Storing

bool TFKalibracja::bFunCzcionkaDoZapisu() {
  // A comma would end the font's field early and shift every later value of the entry.
  if (calibration_entry::FontFits(FontsNameComboBox->Text())) return true;
  Ui().MessageBox("Nazwa czcionki nie może zawierać przecinka.", "Nazwa czcionki", MB_ICONWARNING);
  return false;
}

void TFKalibracja::SaveButtonClick(TObject*) {
  const int typ = TypZuzevidaraComboBox->ItemIndex();
  const std::string path = strFunSciezkaPlikuKalibracji(typ);
  // Every number is read before anything is stored.
  const TRect pole{StrToInt(X1Edit->Text()), StrToInt(Y1Edit->Text()), StrToInt(X2Edit->Text()),
                   StrToInt(Y2Edit->Text())};
  const int rozmiar = StrToInt(FontSizeEdit->Text());
  if (!bFunCzcionkaDoZapisu()) return;
  classGrafikaRysowanie& g = Silnik();
  g.strNazwaObiektu = "<" + VariableComboBox->Text() + ">";
  g.rectPole = pole;
  g.strNazwaCzcionki = FontsNameComboBox->Text();
  g.iRozmiarCzcionki = rozmiar;
  g.iWyrownanie = AdjustmentComboBox->ItemIndex();
  g.iPogrubienie = PogrubienieCheckBox->Checked() ? 1 : 0;
  g.iKursywa = KursywaCheckBox->Checked() ? 1 : 0;
  g.iPodkreslenie = PodkreslenieCheckBox->Checked() ? 1 : 0;
  g.iPrzekreslenie = PrzekreslenieCheckBox->Checked() ? 1 : 0;
  g.bFunZapiszUstawieniaPola(path);  // reports its own failures
  vFunOdswiezPodglad(typ);
}

// ---- Group apply and factory reset

void TFKalibracja::vFunZastosujGrupowo(int iGrupa) {
  if (iGrupa < 0 || iGrupa > 3) {
    Ui().MessageBox("Błąd wyboru grupy", Application ? Application->Title : std::string(), MB_OK);
    return;
  }
  if (!bFunCzcionkaDoZapisu()) return;
  if (Ui().MessageBox(std::string("Czy na pewno chcesz zmienić ustawienia typu:\n-rozmiar czcionki\n-typ (nazwa) "
                                  "czcionki\n-wyrównanie\n-krój czcionki\ndla wszystkich ") +
                          kGrupy[iGrupa].pytanie,
                      "Zmiana grupowa", MB_YESNO | MB_ICONQUESTION) == IDNO)
    return;
  // The style every entry of the group takes; the size is read before any file is touched.
  calibration_entry::Values styl;
  styl.font = FontsNameComboBox->Text();
  styl.size = StrToInt(FontSizeEdit->Text());
  styl.align = AdjustmentComboBox->ItemIndex();
  styl.bold = PogrubienieCheckBox->Checked() ? 1 : 0;
  styl.italic = KursywaCheckBox->Checked() ? 1 : 0;
  styl.underline = PodkreslenieCheckBox->Checked() ? 1 : 0;
  styl.strikeout = PrzekreslenieCheckBox->Checked() ? 1 : 0;
  const int typ = TypZuzevidaraComboBox->ItemIndex();
  const std::string sciezka = strFunSciezkaPlikuKalibracji(typ);
  const std::string naglowek = "Funkcja: vFunZastosujGrupowo()\n\n";
  TextReader in;
  if (!in.Open(sciezka)) {
    Program().Report("Błąd otwarcia pliku do odczytu\n" + sciezka + "\nKod błędu: " + KodBledu());
    return;
  }
  // The file is written anew in the data folder's pos.tmp and takes the old one's place only when
  // complete, so that a failure at any step leaves it whole.
  TextWriter out;
  if (!out.Open(sciezka, TextWriter::Mode::Rewrite, {.staging = Program().DataFolder() + "/pos.tmp"})) {
    Program().Report(naglowek + "Błąd otwarcia pliku do zapisu\n" + out.TemporaryPath() + "\nKod błędu: " + KodBledu());
    return;
  }
  std::string line;
  while (in.ReadLine(line)) {
    // Name and rectangle stay; a line too short to be an entry stays whole.
    if (calibration_entry::InGroup(line, iGrupa)) calibration_entry::Restyle(line, styl);
    out.WriteLine(line);
  }
  in.Close();
  if (!out.Close()) {
    Program().Report(naglowek + (out.FailedStep() == RewriteStep::Replace
                                     ? "Błąd podczas próby zastąpienia pliku\nCel: " + sciezka +
                                           "\nŹródło: " + out.TemporaryPath() + "\nKod błędu: " + KodBledu()
                                     : "Błąd zapisu pliku\n" + out.TemporaryPath() + "\nKod błędu: " + KodBledu()));
    return;
  }
  vFunOdswiezPodglad(typ);
  Program().ShowPreviewPage(iGrupa % 2);  // groups 1 and 3 are on page 2
}

void TFKalibracja::ZastosujGrupa0ButtonClick(TObject*) { vFunZastosujGrupowo(0); }
void TFKalibracja::ZastosujGrupa1ButtonClick(TObject*) { vFunZastosujGrupowo(1); }
void TFKalibracja::ZastosujGrupa2ButtonClick(TObject*) { vFunZastosujGrupowo(2); }
void TFKalibracja::ZastosujGrupa3ButtonClick(TObject*) { vFunZastosujGrupowo(3); }

void TFKalibracja::PrzywrocUstawieniaButtonClick(TObject*) {
  const int typ = TypZuzevidaraComboBox->ItemIndex();
  const documents::DocumentType* type = Dokument(typ);
  if (!type) return;
  if (Ui().MessageBox(std::string("Czy na pewno chcesz przywrócić orginalne ustawienia kalibracji dla świadectw\n") +
                          type->resetText + "\n\n",
                      "Reset", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const std::string cel = strFunSciezkaPlikuKalibracji(typ);
  const std::string zrodlo = Program().ProgramFolder() + "/kalibracja/" + type->calibrationFile;
  // The copy takes the user's file's place only when it is whole: a failed reset leaves the file as
  // it was, never the document type without its calibration.
  if (!CopyFile(zrodlo, cel, false)) {
    Program().Report("Funkcja: PrzywrocUstawieniaButtonClick()\n\nBłąd kopiowania pliku\nCel: " + cel +
                         "\nŹródło: " + zrodlo + "\nKod błędu: " + KodBledu(),
                     "Bład");
    return;
  }
  TypZuzevidaraComboBoxChange(this);
  VariableComboBox->SetItemIndex(3);
  VariableComboBoxChange(this);
}
