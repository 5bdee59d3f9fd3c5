/*
 * Print dialog for the two certificate pages. It chooses a printer, forces A4, portrait and
 * simplex or duplex on it, and stretches the engine's page metafiles into rectangles set by eight
 * edge values in millimetres, four per page. The edges come from named sets kept one per line, as
 * "<name>" followed by eight comma-separated values, in marginesy.set in the data folder. The
 * dialog lists, loads, adds, rewrites, deletes and resets these sets, and stores the chosen name
 * under "<MARGINESY>". Sixteen arrow and size buttons nudge the edges through kPrzyciski.
 * vFunZbudujOkno builds the window once, and FormShow refills the printers and sets each time the
 * dialog is shown.
 */
#include "dialogs/Drukowanie.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "documents/Services.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/Printers.h"
#include "platform/SysUtils.h"
#include "platform/TextFile.h"

using namespace platform;

TFDrukuj* FDrukuj = nullptr;

namespace {

// Setting key under which the last chosen set's name is stored and read back.
const char* const kKluczMarginesow = "<MARGINESY>";

documents::Services& Funkcje() { return documents::Program(); }

// Reports an error headed by the function's name, e.g. "Funkcja: bFunSkasujWpis()", then a blank
// line and the message.
void vFunZglos(const std::string& strFunkcja, const std::string& strTresc) {
  Funkcje().Report("Funkcja: " + strFunkcja + "()\n\n" + strTresc);
}

std::string strBladOdczytu(const std::string& strSciezka) {
  return "Błąd otwarcia pliku do odczytu\n" + strSciezka + "\nKod błędu: " + KodBledu();
}

// What a nudge button does: two edges (indexes of the eight edits), each with its change and
// whether the value 1 stops the handler there.
struct Przesuniecie {
  int krawedz1, zmiana1;
  bool stop1;
  int krawedz2, zmiana2;
  bool stop2;
};
// L1 to D2 are 0 to 7, the order of Krawedz's array, so L1 picks Strona1LewyEdit and D2 picks
// Strona2DolnyEdit; kPrzyciski names edges by them.
enum { L1, P1, G1, D1, L2, P2, G2, D2 };
// Indexed by button number; entry 0 unused.
constexpr Przesuniecie kPrzyciski[17] = {
    {},
    {G1, -1, true, D1, -1, false},   // page 1 up
    {L1, -1, true, P1, -1, true},    // page 1 left
    {G1, +1, false, D1, +1, false},  // page 1 down
    {L1, +1, false, P1, +1, false},  // page 1 right
    {G2, -1, true, D2, -1, false},   // page 2 up
    {L2, -1, true, P2, -1, false},   // page 2 left
    {G2, +1, false, D2, +1, false},  // page 2 down
    {L2, +1, false, P2, +1, false},  // page 2 right
    {L1, -1, true, P1, +1, false},   // page 1 wider
    {P1, -1, true, L1, +1, false},   // page 1 narrower
    {G1, -1, true, D1, +1, false},   // page 1 taller
    {G1, +1, false, D1, -1, true},   // page 1 shorter
    {L2, -1, true, P2, +1, false},   // page 2 wider
    {L2, +1, false, P2, -1, false},  // page 2 narrower
    {G2, +1, false, D2, -1, false},  // page 2 shorter
    {G2, -1, true, D2, +1, false},   // page 2 taller
};

}  // namespace

// Turns a millimetre distance from the paper's edge into a printer-canvas coordinate. For example,
// 100 mm at 600 dpi gives 2362.2, truncated to 2362, and an offset of 50 leaves 2312. Truncation
// goes toward zero, so negative values round up.
int iFunMilimetryNaPiksele(int iMilimetry, int iPikseliNaCal, int iPrzesuniecie) {
  // Times the reciprocal of 254, not divided by it: some exact products come out a pixel less.
  const double piksele = static_cast<double>(iMilimetry) * 10.0 * (1.0 / 254.0) * iPikseliNaCal;
  // The physical offset is the unprintable strip before the canvas origin; it is subtracted so the
  // distance stays measured from the paper's edge.
  const int64_t wynik = static_cast<int64_t>(std::trunc(piksele)) - iPrzesuniecie;
  // Kept in 64 bits until clamped, so a very large millimetre value yields INT_MAX rather than
  // wrapping.
  return static_cast<int>(std::clamp<int64_t>(wynik, INT_MIN, INT_MAX));
}

// Sets the caption and the 608 by 282 size, builds every widget, then hooks FormShow so the lists
// are filled each time the dialog appears.
TFDrukuj::TFDrukuj(TComponent* owner) : TForm(owner, "FDrukuj") {
  SetDialog("Drukowanie", 608, 282);
  vFunZbudujOkno();
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFDrukuj::vFunZbudujOkno() {
  // Opened only to print: its boxes and labels wait until it is.
  MakeWidgetsLate();
  // Makes a button owned by the form under the given parent and routes its click to the given
  // member handler through a pointer to member.
  const auto przycisk = [this](TWinControl* parent, const char* name, const char* caption, int x, int y, int w, int h,
                               void (TFDrukuj::*handler)(TObject*)) {
    auto* b = new TButton(this, parent, name, caption);
    b->SetBounds(x, y, w, h);
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    return b;
  };

  Label1 = new TLabel(this, this, "Label1", "Nazwa drukarki:");
  Label1->SetBounds(8, 8, 185, 13);
  DrukarkiComboBox = new TComboBox(this, this, "DrukarkiComboBox", TComboBoxStyle::csDropDownList);
  DrukarkiComboBox->SetBounds(8, 24, 185, 21);
  DrukarkiComboBox->OnChange = [this](TObject* s) { DrukarkiComboBoxChange(s); };
  DuplexCheck = new TCheckBox(this, this, "DuplexCheck", "Drukuj w trybie duplex");
  DuplexCheck->SetBounds(8, 52, 185, 17);
  Label3 = new TLabel(this, this, "Label3", "Ustawienia wydruku");
  Label3->SetBounds(8, 80, 185, 13);
  MarginesyComboBox = new TComboBox(this, this, "MarginesyComboBox", TComboBoxStyle::csDropDownList);
  MarginesyComboBox->SetBounds(8, 96, 185, 21);
  MarginesyComboBox->OnChange = [this](TObject* s) { MarginesyComboBoxChange(s); };
  ZapiszButton =
      przycisk(this, "ZapiszButton", "Zapisz jako nowe ustawienia", 8, 124, 185, 25, &TFDrukuj::ZapiszButtonClick);
  BitBtn1 = przycisk(this, "BitBtn1", "Zapisz edycje ustawień", 8, 152, 185, 25, &TFDrukuj::BitBtn1Click);
  BitBtn2 = przycisk(this, "BitBtn2", "Usuń ustawienia", 8, 180, 185, 25, &TFDrukuj::BitBtn2Click);
  ResetButton =
      przycisk(this, "ResetButton", "Przywróć oryginalne ustawienia", 8, 208, 185, 25, &TFDrukuj::ResetButtonClick);

  // A page's position: its edges as a cross with the arrows between them.
  struct Pozycja {
    TGroupBox** grupa;
    const char *nazwa, *tytul, *strona;
    int x;
    TEdit **lewy, **prawy, **gorny, **dolny;
    TSpeedButton **gora, **lewo, **dol, **prawo;
    const char *nGora, *nLewo, *nDol, *nPrawo;
    void (TFDrukuj::*hGora)(TObject*);
    void (TFDrukuj::*hLewo)(TObject*);
    void (TFDrukuj::*hDol)(TObject*);
    void (TFDrukuj::*hPrawo)(TObject*);
  };
  const Pozycja pozycje[] = {
      {&GroupBox1,
       "GroupBox1",
       " Pozycjonowanie wydruku str 1 ",
       "Strona1",
       204,
       &Strona1LewyEdit,
       &Strona1PrawyEdit,
       &Strona1GornyEdit,
       &Strona1DolnyEdit,
       &SpeedButton1,
       &SpeedButton2,
       &SpeedButton3,
       &SpeedButton4,
       "SpeedButton1",
       "SpeedButton2",
       "SpeedButton3",
       "SpeedButton4",
       &TFDrukuj::SpeedButton1Click,
       &TFDrukuj::SpeedButton2Click,
       &TFDrukuj::SpeedButton3Click,
       &TFDrukuj::SpeedButton4Click},
      {&GroupBox3,
       "GroupBox3",
       " Pozycjonowanie wydruku str 2 ",
       "Strona2",
       408,
       &Strona2LewyEdit,
       &Strona2PrawyEdit,
       &Strona2GornyEdit,
       &Strona2DolnyEdit,
       &SpeedButton5,
       &SpeedButton6,
       &SpeedButton7,
       &SpeedButton8,
       "SpeedButton5",
       "SpeedButton6",
       "SpeedButton7",
       "SpeedButton8",
       &TFDrukuj::SpeedButton5Click,
       &TFDrukuj::SpeedButton6Click,
       &TFDrukuj::SpeedButton7Click,
       &TFDrukuj::SpeedButton8Click},
  };
  // Each edge edit is named from the page prefix and the edge, e.g. "Strona1" + "Gorny" + "Edit".
  // It starts at "0" and is read-only and disabled, so its text changes only through SetText from
  // a loaded set or a nudge. The arrows up, left, down and right map to buttons 1–4 on page 1 and
  // 5–8 on page 2, as in kPrzyciski.
  for (const Pozycja& p : pozycje) {
    auto* grupa = new TGroupBox(this, this, p.nazwa, p.tytul);
    grupa->SetBounds(p.x, 4, 192, 144);
    *p.grupa = grupa;
    const auto pole = [&](TEdit** edit, const char* krawedz, int x, int y) {
      *edit = new TEdit(this, grupa, std::string(p.strona) + krawedz + "Edit");
      (*edit)->SetBounds(x, y, 50, 21);
      (*edit)->SetText("0");
      (*edit)->SetReadOnly(true);
      (*edit)->SetEnabled(false);
    };
    pole(p.gorny, "Gorny", 71, 18);
    pole(p.lewy, "Lewy", 8, 64);
    pole(p.prawy, "Prawy", 134, 64);
    pole(p.dolny, "Dolny", 71, 112);
    *p.gora = przycisk(grupa, p.nGora, "▲", 87, 42, 18, 18, p.hGora);
    *p.lewo = przycisk(grupa, p.nLewo, "◀", 62, 65, 18, 18, p.hLewo);
    *p.dol = przycisk(grupa, p.nDol, "▼", 87, 88, 18, 18, p.hDol);
    *p.prawo = przycisk(grupa, p.nPrawo, "▶", 112, 65, 18, 18, p.hPrawo);
  }

  // A page's size: plus and minus for the width and the height.
  struct Rozmiar {
    TGroupBox** grupa;
    const char *nazwa, *tytul;
    int x;
    TLabel **szerokosc, **wysokosc;
    const char *nSzerokosc, *nWysokosc;
    TSpeedButton **szerPlus, **szerMinus, **wysPlus, **wysMinus;
    const char *nSzerPlus, *nSzerMinus, *nWysPlus, *nWysMinus;
    void (TFDrukuj::*hSzerPlus)(TObject*);
    void (TFDrukuj::*hSzerMinus)(TObject*);
    void (TFDrukuj::*hWysPlus)(TObject*);
    void (TFDrukuj::*hWysMinus)(TObject*);
  };
  // On page 1, width plus and minus are buttons 9 and 10, and height plus and minus are 11 and 12.
  // On page 2, height plus is button 16 and minus is 15, which matches kPrzyciski, where 15 makes
  // page 2 shorter and 16 taller.
  const Rozmiar rozmiary[] = {
      {&GroupBox2,
       "GroupBox2",
       " Szerokość / wysokość wydruku str 1",
       204,
       &Label2,
       &Label4,
       "Label2",
       "Label4",
       &SpeedButton9,
       &SpeedButton10,
       &SpeedButton11,
       &SpeedButton12,
       "SpeedButton9",
       "SpeedButton10",
       "SpeedButton11",
       "SpeedButton12",
       &TFDrukuj::SpeedButton9Click,
       &TFDrukuj::SpeedButton10Click,
       &TFDrukuj::SpeedButton11Click,
       &TFDrukuj::SpeedButton12Click},
      {&GroupBox4,
       "GroupBox4",
       " Szerokość / wysokość wydruku str 2",
       408,
       &Label5,
       &Label6,
       "Label5",
       "Label6",
       &SpeedButton13,
       &SpeedButton14,
       &SpeedButton16,
       &SpeedButton15,
       "SpeedButton13",
       "SpeedButton14",
       "SpeedButton16",
       "SpeedButton15",
       &TFDrukuj::SpeedButton13Click,
       &TFDrukuj::SpeedButton14Click,
       &TFDrukuj::SpeedButton16Click,
       &TFDrukuj::SpeedButton15Click},
  };
  for (const Rozmiar& r : rozmiary) {
    auto* grupa = new TGroupBox(this, this, r.nazwa, r.tytul);
    grupa->SetBounds(r.x, 152, 192, 84);
    *r.grupa = grupa;
    *r.szerokosc = new TLabel(this, grupa, r.nSzerokosc, "Szerokość");
    (*r.szerokosc)->SetBounds(12, 26, 80, 13);
    *r.szerPlus = przycisk(grupa, r.nSzerPlus, "+", 110, 22, 22, 22, r.hSzerPlus);
    *r.szerMinus = przycisk(grupa, r.nSzerMinus, "−", 136, 22, 22, 22, r.hSzerMinus);
    *r.wysokosc = new TLabel(this, grupa, r.nWysokosc, "Wysokość");
    (*r.wysokosc)->SetBounds(12, 54, 80, 13);
    *r.wysPlus = przycisk(grupa, r.nWysPlus, "+", 110, 50, 22, 22, r.hWysPlus);
    *r.wysMinus = przycisk(grupa, r.nWysMinus, "−", 136, 50, 22, 22, r.hWysMinus);
  }

  PomocButton = przycisk(this, "PomocButton", "Pomoc", 8, 248, 89, 25, &TFDrukuj::PomocButtonClick);
  DrukujButton = przycisk(this, "DrukujButton", "Drukuj", 416, 248, 89, 25, &TFDrukuj::DrukujButtonClick);
  AnulujButton = przycisk(this, "AnulujButton", "Anuluj", 511, 248, 89, 25, &TFDrukuj::AnulujButtonClick);
}

// iIndeks 0–3 gives page 1's left, right, top and bottom, and 4–7 gives page 2's. Values outside
// 0–7 index outside the array. The array is rebuilt from the members on each call, so it always
// holds the current pointers.
TEdit* TFDrukuj::Krawedz(int iIndeks) const {
  TEdit* const krawedzie[] = {Strona1LewyEdit, Strona1PrawyEdit, Strona1GornyEdit, Strona1DolnyEdit,
                              Strona2LewyEdit, Strona2PrawyEdit, Strona2GornyEdit, Strona2DolnyEdit};
  return krawedzie[iIndeks];
}

// The user's set file; ResetButtonClick copies the program folder's file of the same name over it.
std::string TFDrukuj::strFunSciezkaMarginesow() { return Funkcje().DataFolder() + "/marginesy.set"; }

// ---- Printer and print

void TFDrukuj::FormShow(TObject*) {
  // The list is refilled on each showing, then set to the printer's current index. Loading the
  // sets afterwards also loads the selected set's edges.
  DrukarkiComboBox->Items().Clear();
  for (const std::string& nazwa : Printer()->Printers()) DrukarkiComboBox->Items().Add(nazwa);
  DrukarkiComboBox->SetItemIndex(Printer()->PrinterIndex());
  bFunWczytajListeUstawienMarginesow();
}

void TFDrukuj::DrukarkiComboBoxChange(TObject*) {
  // The new printer gets the A4, portrait and duplex settings at once, not only when printing.
  Printer()->SetPrinterIndex(DrukarkiComboBox->ItemIndex());
  vFunUstawDrukarke();
}

void TFDrukuj::vFunUstawDrukarke() {
  // Reads the selected printer's device mode, changes paper, orientation and duplex, and writes it
  // back with an empty port. DrukujButtonClick calls it again, so the checkbox state at the moment
  // of the click is what counts.
  std::string urzadzenie, sterownik, port;
  TDeviceMode tryb;
  Printer()->GetPrinter(urzadzenie, sterownik, port, tryb);
  tryb.dmPaperSize = DMPAPER_A4;
  tryb.dmOrientation = DMORIENT_PORTRAIT;
  tryb.dmDuplex = DuplexCheck->Checked() ? DMDUP_VERTICAL : DMDUP_SIMPLEX;
  Printer()->SetPrinter(urzadzenie, sterownik, "", tryb);
}

void TFDrukuj::DrukujButtonClick(TObject*) {
  TPrinter& drukarka = *Printer();
  vFunUstawDrukarke();
  // The offsets and resolutions are read after vFunUstawDrukarke, so they belong to the A4
  // portrait mode just set.
  const int przesuniecieX = drukarka.GetDeviceCaps(PHYSICALOFFSETX);
  const int przesuniecieY = drukarka.GetDeviceCaps(PHYSICALOFFSETY);
  const int dpiX = drukarka.GetDeviceCaps(LOGPIXELSX);
  const int dpiY = drukarka.GetDeviceCaps(LOGPIXELSY);
  // Any page count other than 1 or 2 closes the dialog without printing.
  if (iLiczbaStron != 1 && iLiczbaStron != 2) {
    Close();
    return;
  }
  // Every edge the print uses is converted before a job begins, so a bad value stops the print with
  // nothing begun; a one-page print uses page 1's edges only.
  TRect strony[2];
  for (int s = 0; s < iLiczbaStron; ++s) {
    const int lewy = StrToInt(Krawedz(4 * s)->Text()), prawy = StrToInt(Krawedz(4 * s + 1)->Text());
    const int gorny = StrToInt(Krawedz(4 * s + 2)->Text()), dolny = StrToInt(Krawedz(4 * s + 3)->Text());
    // TRect takes left, top, right, bottom, so the right and bottom edges are distances from the
    // paper's left and top edges, not margins from its right and bottom. For example, with left 10
    // and right 200 at 600 dpi and an offset of 50, the rectangle runs from 236 − 50 = 186 to 4724
    // − 50 = 4674.
    strony[s] = {iFunMilimetryNaPiksele(lewy, dpiX, przesuniecieX), iFunMilimetryNaPiksele(gorny, dpiY, przesuniecieY),
                 iFunMilimetryNaPiksele(prawy, dpiX, przesuniecieX),
                 iFunMilimetryNaPiksele(dolny, dpiY, przesuniecieY)};
  }
  classGrafikaRysowanie& g = documents::Program().Engine();
  // When a page has no metafile, nothing is drawn for it, though the job and the page break still
  // happen.
  const auto strona = [&](int numer) {
    const auto& metaplik = numer == 1 ? g.MetafileStrona1 : g.MetafileStrona2;
    if (metaplik) drukarka.Canvas().StretchDraw(strony[numer - 1], *metaplik);
  };
  try {
    // There are three paths. With duplex, both pages go in one job split by NewPage; one page is
    // one job; two pages without duplex are two jobs, with the user turning the sheet between
    // them. Each return after BeginDoc leaves the dialog open.
    if (iLiczbaStron == 2 && DuplexCheck->Checked()) {
      drukarka.BeginDoc();
      if (!drukarka.Printing()) return;  // no file chosen for the PDF printer
      strona(1);
      drukarka.NewPage();
      strona(2);
      drukarka.EndDoc();
    } else if (iLiczbaStron == 1) {
      drukarka.BeginDoc();
      if (!drukarka.Printing()) return;
      strona(1);
      drukarka.EndDoc();
    } else {
      drukarka.BeginDoc();
      if (!drukarka.Printing()) return;
      strona(1);
      drukarka.EndDoc();
      // Shown after the first job ends, so the user can turn the sheet before the second job
      // begins.
      Ui().MessageBox("Gdy zakończy się drukowanie pierwszej strony, proszę odwrócić \n świadectwo i nacisnąć OK",
                      "Alert", MB_OK | MB_ICONWARNING);
      drukarka.BeginDoc();
      if (!drukarka.Printing()) return;
      strona(2);
      drukarka.EndDoc();
    }
  } catch (...) {
    // A failed job is never left open.
    drukarka.Abort();
    // The error is passed on, so Close below is skipped and the dialog stays open.
    throw;
  }
  Close();
}

void TFDrukuj::AnulujButtonClick(TObject*) { Close(); }

void TFDrukuj::PomocButtonClick(TObject*) {
  // The help file is looked for in the program folder and opened maximised.
  Ui().ShellOpen(Funkcje().ProgramFolder() + "/norwel.chm", SW_SHOWMAXIMIZED);
}

// ---- Margin sets

int TFDrukuj::iFunSprawdzCzyIstnieje(std::string strKlucz) {
  const std::string sciezka = strFunSciezkaMarginesow();
  TextReader plik;
  if (!plik.Open(sciezka)) {
    vFunZglos("iFunSprawdzCzyIstnieje", strBladOdczytu(sciezka));
    return -1;
  }
  std::string linia;
  while (plik.ReadLine(linia))
    if (linia.find(strKlucz) != std::string::npos) return 1;
  return 0;
}

bool TFDrukuj::bFunWczytajListeUstawienMarginesow() {
  MarginesyComboBox->Items().Clear();
  const std::string sciezka = strFunSciezkaMarginesow();
  TextReader plik;
  if (!plik.Open(sciezka)) {
    vFunZglos("bFunWczytajListeUstawienMarginesow", strBladOdczytu(sciezka));
    return false;
  }
  std::string linia;
  while (plik.ReadLine(linia)) {
    // A line without '>' is skipped. For "<A4 lewy>10,200,..." the text before '>' is "<A4 lewy",
    // which lists as "A4 lewy".
    const size_t znacznik = linia.find('>');
    if (znacznik == std::string::npos) continue;
    // The first character is dropped whatever it is (a whole character, not its first byte).
    MarginesyComboBox->Items().Add(WithoutFirstChar(std::string_view(linia).substr(0, znacznik)));
  }
  plik.Close();

  const std::string zapamietane = Funkcje().ReadSetting(kKluczMarginesow);
  TStrings& pozycje = MarginesyComboBox->Items();
  // The remembered name is selected if it is listed; otherwise the first set is chosen, and -1
  // when the file holds none. The change handler then loads that set's edges and stores its name,
  // and does nothing at -1.
  int wybrana = pozycje.Count() > 0 ? 0 : -1;
  for (int i = 0; i < pozycje.Count(); ++i)
    if (pozycje.Strings(i) == zapamietane) {
      wybrana = i;
      break;
    }
  MarginesyComboBox->SetItemIndex(wybrana);
  MarginesyComboBoxChange(this);
  return true;
}

bool TFDrukuj::bFunWczytajWybraneMarginesy(std::string strKlucz) {
  const std::string sciezka = strFunSciezkaMarginesow();
  TextReader plik;
  if (!plik.Open(sciezka)) {
    vFunZglos("bFunWczytajWybraneMarginesy", strBladOdczytu(sciezka));
    return false;
  }
  std::string linia;
  while (plik.ReadLine(linia)) {
    // Every line containing the key is applied, so with duplicates the last one wins. A key found
    // nowhere leaves the edges as they were and still returns true.
    if (linia.find(strKlucz) == std::string::npos) continue;
    std::string reszta = linia.substr(linia.find('>') + 1);
    // With no comma left, the rest goes into every later edge and stays as it is.
    for (int i = 0; i < 7; ++i) {
      const size_t przecinek = reszta.find(',');
      if (przecinek == std::string::npos) {
        Krawedz(i)->SetText(reszta);
        continue;
      }
      Krawedz(i)->SetText(reszta.substr(0, przecinek));
      reszta.erase(0, przecinek + 1);
    }
    Krawedz(7)->SetText(reszta);
  }
  return true;
}

// Deleting is a rewrite with no new line.
bool TFDrukuj::bFunSkasujWpis(std::string strNazwa) { return bFunPrzepiszMarginesy(strNazwa, nullptr); }

std::string TFDrukuj::strFunLiniaMarginesow(const std::string& strNazwa) const {
  // A name typed with a line break, or any edit's text, can never split the set's line.
  std::string linia = "<" + OneLineText(strNazwa) + ">";
  // Eight values in Krawedz's order, comma-joined after the name, as in
  // "<A4>10,200,15,280,10,200,15,280".
  for (int i = 0; i < 8; ++i) linia += (i ? "," : "") + OneLineText(Krawedz(i)->Text());
  return linia;
}

// Copies every line not containing "<strNazwa>" to both the backup and the new file, then appends
// strNowaLinia when it is given, so every line of that name goes, duplicates included. Every
// failure returns false and is reported under the name bFunSkasujWpis, whichever caller it came
// from.
bool TFDrukuj::bFunPrzepiszMarginesy(const std::string& strNazwa, const std::string* strNowaLinia) {
  const std::string katalog = Funkcje().DataFolder();
  const std::string sciezka = katalog + "/marginesy.set";
  const std::string kopia = katalog + "/marginesy.bak";
  TextReader wejscie;
  if (!wejscie.Open(sciezka)) {
    vFunZglos("bFunSkasujWpis", strBladOdczytu(sciezka));
    return false;
  }
  // marginesy.bak keeps the file without the set, as a delete always left it.
  TextWriter bez;
  if (!bez.Open(kopia, TextWriter::Mode::Draft)) {
    vFunZglos("bFunSkasujWpis", "Błąd otwarcia pliku do zapisu\n" + kopia + "\nKod błędu: " + KodBledu());
    return false;
  }
  // The sets themselves are written anew and take the old file's place only when complete: an
  // edited set is removed and added again in one step.
  TextWriter nowe;
  if (!nowe.Open(sciezka, TextWriter::Mode::Rewrite)) {
    vFunZglos("bFunSkasujWpis", "Błąd otwarcia pliku do zapisu\n" + sciezka + "\nKod błędu: " + KodBledu());
    return false;
  }
  const std::string klucz = "<" + strNazwa + ">";
  std::string linia;
  while (wejscie.ReadLine(linia)) {
    if (linia.find(klucz) != std::string::npos) continue;
    bez.WriteLine(linia);
    nowe.WriteLine(linia);
  }
  // The reader is closed before nowe.Close, which puts the new file in place of the one just read.
  wejscie.Close();
  if (!bez.Close()) {
    vFunZglos("bFunSkasujWpis", "Błąd zapisu pliku\n" + kopia + "\nKod błędu: " + KodBledu());
    return false;
  }
  if (strNowaLinia) nowe.WriteLine(*strNowaLinia);
  if (!nowe.Close()) {
    vFunZglos("bFunSkasujWpis",
              nowe.FailedStep() == RewriteStep::Replace
                  ? "Błąd kopiowania pliku z\n" + kopia + "\ndo\n" + sciezka + "\nKod błędu: " + KodBledu()
                  : "Błąd zapisu pliku\n" + sciezka + "\nKod błędu: " + KodBledu());
    return false;
  }
  return true;
}

bool TFDrukuj::bFunZapiszUstawieniaMarginesow(std::string strNazwa) {
  const std::string sciezka = strFunSciezkaMarginesow();
  // The file is written anew with the set at its end, so a failure part-way leaves no torn set.
  TextWriter plik;
  if (!plik.Open(sciezka, TextWriter::Mode::Extend)) {
    vFunZglos("bFunZapiszUstawieniaMarginesow",
              "Błąd otwarcia pliku do zapisu\n" + sciezka + "\nKod błędu :" + KodBledu());
    return false;
  }
  // Appended even when the name already exists; ZapiszButtonClick checks for that first.
  plik.WriteLine(strFunLiniaMarginesow(strNazwa));
  if (!plik.Close()) {
    vFunZglos(
        "bFunZapiszUstawieniaMarginesow",
        (plik.FailedStep() == RewriteStep::Replace ? "Błąd podczas próby zastąpienia pliku\n" : "Błąd zapisu pliku\n") +
            sciezka + "\nKod błędu :" + KodBledu());
    return false;
  }
  return true;
}

void TFDrukuj::MarginesyComboBoxChange(TObject*) {
  const int wybrana = MarginesyComboBox->ItemIndex();
  // Nothing is selected when the list is empty.
  if (wybrana < 0) return;
  const std::string nazwa = MarginesyComboBox->Items().Strings(wybrana);
  // The name is remembered only when the file could be read; a name that matches no line still
  // counts as read.
  if (bFunWczytajWybraneMarginesy("<" + nazwa + ">")) Funkcje().WriteSetting(kKluczMarginesow, nazwa);
}

void TFDrukuj::ZapiszButtonClick(TObject*) {
  std::string nazwa = "marginesy";
  // Cancelling the prompt does nothing; "marginesy" is the suggested name.
  if (!Ui().InputQuery("Nowe ustawienia", "Nazwa", nazwa)) return;
  const int istnieje = iFunSprawdzCzyIstnieje("<" + nazwa + ">");
  if (istnieje == -1) return;
  // When the name already exists, nothing is written and no message is shown. In both cases the
  // list is reloaded, which selects the remembered set and loads its edges over the current edits.
  if (istnieje == 0) bFunZapiszUstawieniaMarginesow(nazwa);
  bFunWczytajListeUstawienMarginesow();
}

void TFDrukuj::BitBtn1Click(TObject*) {
  // The combo's text names the set to replace. The list is not reloaded, and the rewritten line
  // now sits at the end of the file.
  const std::string nazwa = MarginesyComboBox->Text();
  // The set's lines go and its new line is added at the end in one rewrite: a failure leaves the
  // set as it was, never half-written.
  const std::string linia = strFunLiniaMarginesow(nazwa);
  bFunPrzepiszMarginesy(nazwa, &linia);
}

void TFDrukuj::BitBtn2Click(TObject*) {
  // The list is reloaded only after a successful delete. If the deleted set was the remembered
  // one, its name is no longer listed, so the first set is chosen.
  if (bFunSkasujWpis(MarginesyComboBox->Text())) bFunWczytajListeUstawienMarginesow();
}

void TFDrukuj::ResetButtonClick(TObject*) {
  const std::string katalog = Funkcje().DataFolder();
  const std::string fabryczny = Funkcje().ProgramFolder() + "/marginesy.set";
  const std::string sciezka = katalog + "/marginesy.set";
  // The copy is a rewrite of the user's file: a failed copy leaves it whole.
  if (!CopyFile(fabryczny, sciezka, false)) {
    vFunZglos("ResetButtonClick",
              "Błąd kopiowania plik z\n" + fabryczny + "\ndo\n" + sciezka + "\nKod błędu :" + KodBledu());
    return;
  }
  // Reloading picks the remembered set from the restored file.
  bFunWczytajListeUstawienMarginesow();
}

// ---- Nudge buttons

void TFDrukuj::vFunPrzesun(int iPrzycisk) {
  // iPrzycisk is 1–16, one per nudge handler; entry 0 is never used.
  const Przesuniecie& p = kPrzyciski[iPrzycisk];
  // One edge after the other: a stop on the second leaves the first changed.
  const auto krok = [this](int krawedz, int zmiana, bool stop) {
    TEdit* edit = Krawedz(krawedz);
    const int wartosc = StrToInt(edit->Text());
    // Only exactly 1 stops, so the starting "0" still goes down to -1.
    if (stop && wartosc == 1) return false;
    // Summed in 64 bits, so 2147483647 + 1 is written as "2147483648" instead of wrapping.
    edit->SetText(std::to_string(int64_t{wartosc} + zmiana));
    return true;
  };
  // Example, button 12 (page 1 shorter): a top of 10 becomes 11, then a bottom of 1 stays because
  // D1's stop applies. Button 2 stops at the first edge, so with a left of 1 neither edge moves.
  if (krok(p.krawedz1, p.zmiana1, p.stop1)) krok(p.krawedz2, p.zmiana2, p.stop2);
}

// Each handler passes its own number to kPrzyciski; which widget calls which handler is fixed in
// vFunZbudujOkno.
void TFDrukuj::SpeedButton1Click(TObject*) { vFunPrzesun(1); }
void TFDrukuj::SpeedButton2Click(TObject*) { vFunPrzesun(2); }
void TFDrukuj::SpeedButton3Click(TObject*) { vFunPrzesun(3); }
void TFDrukuj::SpeedButton4Click(TObject*) { vFunPrzesun(4); }
void TFDrukuj::SpeedButton5Click(TObject*) { vFunPrzesun(5); }
void TFDrukuj::SpeedButton6Click(TObject*) { vFunPrzesun(6); }
void TFDrukuj::SpeedButton7Click(TObject*) { vFunPrzesun(7); }
void TFDrukuj::SpeedButton8Click(TObject*) { vFunPrzesun(8); }
void TFDrukuj::SpeedButton9Click(TObject*) { vFunPrzesun(9); }
void TFDrukuj::SpeedButton10Click(TObject*) { vFunPrzesun(10); }
void TFDrukuj::SpeedButton11Click(TObject*) { vFunPrzesun(11); }
void TFDrukuj::SpeedButton12Click(TObject*) { vFunPrzesun(12); }
void TFDrukuj::SpeedButton13Click(TObject*) { vFunPrzesun(13); }
void TFDrukuj::SpeedButton14Click(TObject*) { vFunPrzesun(14); }
void TFDrukuj::SpeedButton15Click(TObject*) { vFunPrzesun(15); }
void TFDrukuj::SpeedButton16Click(TObject*) { vFunPrzesun(16); }
