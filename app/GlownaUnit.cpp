#include "GlownaUnit.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "Files.h"
#include "Threads.h"
#include "Version.h"
#include "Wczytajzapiszdaneunit.h"

using namespace platform;

TFGlowna* FGlowna = nullptr;

namespace {
QIcon ToolIcon(const char* themeName, QStyle::StandardPixmap fallback) {
  QIcon icon = QIcon::fromTheme(themeName);
  if (icon.isNull()) icon = QApplication::style()->standardIcon(fallback);
  return icon;
}
}  // namespace

TFGlowna::TFGlowna(TComponent* owner) : TForm(owner, "FGlowna") {
  WczytajZapiszDane = new classWczytajZapiszDane;
  GrafikaRysowanie = new classGrafikaRysowanie;
  Funkcje = new classFunkcje;
  vFunZbudujOkno();
}

TFGlowna::~TFGlowna() {
  DestroyComponents();
  delete Funkcje;
  delete GrafikaRysowanie;
  delete WczytajZapiszDane;
}

void TFGlowna::vFunZbudujOkno() {
  SetCaption("Norwel - Wendolia");
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -11;
  SetFont(font);
  SetBounds(347, 140, 871, 515);
  SetClientSize(871, 515);
  SetWindowState(TWindowState::wsMaximized);
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnMouseWheel = [this](TObject* s, int d, bool& h) { FormMouseWheel(s, d, h); };

  ImageList = new TImageList(this, "ImageList");
  const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
      {"document-new", QStyle::SP_FileIcon},
      {"document-open", QStyle::SP_DialogOpenButton},
      {"document-save", QStyle::SP_DialogSaveButton},
      {"contact-new", QStyle::SP_FileDialogNewFolder},
      {"document-properties", QStyle::SP_FileDialogDetailedView},
      {"edit-delete", QStyle::SP_TrashIcon},
      {"accessories-text-editor", QStyle::SP_FileDialogContentsView},
      {"document-print", QStyle::SP_ComputerIcon},
      {"help-browser", QStyle::SP_DialogHelpButton},
      {"mail-send", QStyle::SP_ArrowForward},
      {"x-office-address-book", QStyle::SP_FileDialogInfoView},
      {"document-import", QStyle::SP_ArrowDown},
  };
  for (const auto& [name, fallback] : icons) ImageList->Add(ToolIcon(name, fallback));

  ToolBar1 = new TToolBar(this, this, "ToolBar1");
  ToolBar1->SetImages(ImageList);
  ToolBar1->SetButtonSize(41, 39);
  ToolBar1->SetHeight(48);
  ToolBar1->SetAlign(TAlign::alTop);
  auto button = [&](const char* name, int image, const char* hint, void (TFGlowna::*handler)(TObject*)) {
    auto* b = new TToolButton(this, ToolBar1, name, image, hint);
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    ToolBar1->AddSeparator(8);
    return b;
  };
  NowyPlikToolButton = button("NowyPlikToolButton", 0, "Nowy plik świadectw", &TFGlowna::NowyPlikToolButtonClick);
  OtworzPlikToolButton =
      button("OtworzPlikToolButton", 1, "Otwórz plik z świadectwami", &TFGlowna::OtworzPlikToolButtonClick);
  SaveButton = button("SaveButton", 2, "Zapisz", &TFGlowna::Zapisz1Click);
  ToolButton11 = button("ToolButton11", 10, "Szablon danych szkoły", &TFGlowna::Szablondanychszkoy1Click);
  DodajUczniaToolButton =
      button("DodajUczniaToolButton", 3, "Dodaj nowego ucznia", &TFGlowna::DodajUczniaToolButtonClick);
  EdytujDaneUczniaToolButton = button("EdytujDaneUczniaToolButton", 4, "Edytuj dane wybranego ucznia",
                                      &TFGlowna::EdytujDaneUczniaToolButtonClick);
  UsunUczniaToolButton =
      button("UsunUczniaToolButton", 5, "Usuń dane wybranego ucznia", &TFGlowna::UsunUczniaToolButtonClick);
  EdytujSwiadectwoToolButton = button("EdytujSwiadectwoToolButton", 6, "Edytuj wybrane świadectwo / dokument",
                                      &TFGlowna::EdytujSwiadectwoToolButtonClick);
  DrukujToolButton = button("DrukujToolButton", 7, "Drukuj świadectwo / dokument", &TFGlowna::DrukujToolButtonClick);
  PomocToolButton = button("PomocToolButton", 8, "Pomoc", &TFGlowna::Instrukcjaobsugi1Click);
  KontaktButton = button("KontaktButton", 9, "Wyślij wiadomość", &TFGlowna::KontaktButtonClick);
  ToolButton14 = button("ToolButton14", 11, "", &TFGlowna::ToolButton14Click);
  WykreskujPusteCheckBox = new TCheckBox(this, ToolBar1, "WykreskujPusteCheckBox", "Wykreskuj puste pola");
  WykreskujPusteCheckBox->SetWidth(133);
  // Ticked at design; start-up sets it from the settings, which writes a missing key back.
  WykreskujPusteCheckBox->SetChecked(true);
  WykreskujPusteCheckBox->OnClick = [this](TObject* s) { WykreskujPusteCheckBoxClick(s); };

  StatusBar = new TStatusBar(this, this, "StatusBar");
  StatusBar->SetHeight(22);
  StatusBar->SetAlign(TAlign::alTop);

  TreeViewPopupMenu = new TPopupMenu(this, "TreeViewPopupMenu");
  auto popupItem = [&](const char* name, const char* caption, void (TFGlowna::*handler)(TObject*)) {
    auto* item = new TMenuItem(this, name, caption);
    if (handler) item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    TreeViewPopupMenu->Add(item);
    return item;
  };
  Dodajucznia1 = popupItem("Dodajucznia1", "Dodaj ucznia", &TFGlowna::DodajUczniaToolButtonClick);
  Edytujdaneucznia1 = popupItem("Edytujdaneucznia1", "Edytuj dane ucznia", &TFGlowna::EdytujDaneUczniaToolButtonClick);
  Usudaneucznia1 = popupItem("Usudaneucznia1", "Usuń dane ucznia", &TFGlowna::UsunUczniaToolButtonClick);
  popupItem("N1", "-", nullptr);
  Edytujdokument1 =
      popupItem("Edytujdokument1", "Edytuj wybrane świadectwo", &TFGlowna::EdytujSwiadectwoToolButtonClick);
  popupItem("N2", "-", nullptr);
  Drukujwybranewiadectwo2 =
      popupItem("Drukujwybranewiadectwo2", "Drukuj wybrane świadectwo", &TFGlowna::DrukujToolButtonClick);

  TreeView = new TTreeView(this, this, "TreeView");
  TreeView->SetWidth(217);
  TreeView->SetAlign(TAlign::alLeft);
  TreeView->SetIndent(19);
  TreeView->SetPopupMenu(TreeViewPopupMenu);
  TreeView->OnClick = [this](TObject* s) { TreeViewClick(s); };

  PageControl = new TPageControl(this, this, "PageControl");
  PageControl->SetAlign(TAlign::alClient);
  TabSheet1 = new TTabSheet(this, PageControl, "TabSheet1", "Strona 1");
  ScrollBox1 = new TScrollBox(this, TabSheet1, "ScrollBox1");
  ScrollBox1->SetAlign(TAlign::alClient);
  Image1 = new TImage(this, ScrollBox1, "Image1");
  TabSheet2 = new TTabSheet(this, PageControl, "TabSheet2", "Strona 2");
  ScrollBox2 = new TScrollBox(this, TabSheet2, "ScrollBox2");
  ScrollBox2->SetAlign(TAlign::alClient);
  Image2 = new TImage(this, ScrollBox2, "Image2");

  MainMenu1 = new TMainMenu(this, "MainMenu1");
  auto menu = [&](const char* name, const char* caption) {
    auto* m = new TMenuItem(this, name, caption);
    MainMenu1->Add(m);
    return m;
  };
  int separator = 0;
  auto item = [&](TMenuItem* parent, const char* name, const char* caption, void (TFGlowna::*handler)(TObject*)) {
    auto* i = new TMenuItem(this, handler ? name : "Separator" + std::to_string(++separator), caption);
    if (handler) i->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    parent->Add(i);
    return i;
  };
  TMenuItem* plik = menu("Plik1", "Plik");
  item(plik, "Nowyplik1", "Nowy plik", &TFGlowna::NowyPlikToolButtonClick);
  item(plik, "Otworzplik1", "Otwórz plik", &TFGlowna::OtworzPlikToolButtonClick);
  item(plik, "", "-", nullptr);
  item(plik, "Zapisz1", "Zapisz", &TFGlowna::Zapisz1Click);
  item(plik, "Zapiszjako1", "Zapisz jako", &TFGlowna::Zapiszjako1Click);
  item(plik, "", "-", nullptr);
  item(plik, "Szablondanychszkoy1", "Szablon danych szkoły", &TFGlowna::Szablondanychszkoy1Click);
  item(plik, "", "-", nullptr);
  item(plik, "Koniec1", "Koniec", &TFGlowna::Koniec1Click);
  TMenuItem* uczniowie = menu("Uczniowie1", "Uczniowie");
  item(uczniowie, "Dodajnowegoucznia1", "Dodaj nowego ucznia", &TFGlowna::DodajUczniaToolButtonClick);
  item(uczniowie, "Edytujdanewybranegoucznia1", "Edytuj dane wybranego ucznia",
       &TFGlowna::EdytujDaneUczniaToolButtonClick);
  item(uczniowie, "Usuwybranegoucznia1", "Usuń wybranego ucznia", &TFGlowna::UsunUczniaToolButtonClick);
  TMenuItem* swiadectwa = menu("wiadectwa1", "Świadectwa");
  item(swiadectwa, "Edytujwybranewiadectwo1", "Edytuj wybrane świadectwo / dokument",
       &TFGlowna::EdytujSwiadectwoToolButtonClick);
  item(swiadectwa, "Drukujwybranewiadectwo1", "Drukuj wybrane świadectwo", &TFGlowna::DrukujToolButtonClick);
  TMenuItem* ustawienia = menu("Ustawienia1", "Ustawienia");
  item(ustawienia, "Formatowaniewiadectwapodstawowe1", "Formatowanie podstawowe ( tylko zmienne )",
       &TFGlowna::Formatowaniewiadectwapodstawowe1Click);
  item(ustawienia, "Ustawieniaczcionki1", "Formatowanie zaawansowane ( wszystkie obiekty )",
       &TFGlowna::Ustawieniaczcionki1Click);
  TMenuItem* pomoc = menu("Pomoc1", "Pomoc");
  item(pomoc, "Oprogramie1", "O programie", &TFGlowna::Oprogramie1Click);
  item(pomoc, "Sprawdczyjestnowawersja1", "Sprawdź czy jest nowa wersja", &TFGlowna::Sprawdczyjestnowawersja1Click);
  item(pomoc, "", "-", nullptr);
  item(pomoc, "Instrukcjaobsugi1", "Instrukcja obsługi", &TFGlowna::Instrukcjaobsugi1Click);
  item(pomoc, "", "-", nullptr);
  item(pomoc, "Wylijwiadomo1", "Wyślij wiadomość", &TFGlowna::KontaktButtonClick);
  item(pomoc, "", "-", nullptr);
  item(pomoc, "Logiprogramu1", "Logi programu", &TFGlowna::Logiprogramu1Click);
  item(pomoc, "", "-", nullptr);
  item(pomoc, "Brevalon1", "Brevalon", &TFGlowna::Brevalon1Click);
  SetMenu(MainMenu1);

  AktualizacjaTimer = new TTimer(this, "AktualizacjaTimer");
  AktualizacjaTimer->SetInterval(1000);
  AktualizacjaTimer->OnTimer = [this](TObject* s) { AktualizacjaTimerTimer(s); };

  OpenDialog = new TOpenDialog(this, "OpenDialog");
  OpenDialog->Filter = "Wendolia|*.wdl";
  SaveDialog = new TSaveDialog(this, "SaveDialog");
  SaveDialog->Filter = "Wendolia|*.wdl";
  SaveDialog->DefaultExt = "wdl";
  SaveDialog->FileName = "nowy";
}

// ---- Start-up and closing

void TFGlowna::vFunInicjalizujProgram() {
  if (!Funkcje->bFunSprawdzPlikiKatalogi()) {
    bZamknijProgram = true;
    Close();
    return;
  }
  Funkcje->vFunSprawdzZmanePlikowKatalogow();
  // The file association of the Windows shell has no counterpart here: the desktop's own
  // registration of the installed program handles the file type.
  vFunUstawTytulOkna();
  const bool tick = Funkcje->strFunWczytajDanaZPlikuUstawien("<WYKRESKUJ_PUSTE>") == "TRUE";
  // A change of the box's state runs its click handler, which writes the setting back.
  WykreskujPusteCheckBox->SetChecked(tick);
  GrafikaRysowanie->vFunUtworzMetapliki();
  bZamknijProgram = false;
  bZmiany = false;
  vFunUstawMenuDrzewa();
  Funkcje->bFunSkasujPlikTymczasowy();
  StartThread([] { vFunSprawdzAktualizacje(1); });
}

void TFGlowna::vFunUstawTytulOkna() {
  SetCaption("Drukowanie świadectw - szkoła wendolia, wersja: " + std::to_string(wendolia::kVersionMajor) + "." +
             std::to_string(wendolia::kVersionMinor) + "." + std::to_string(wendolia::kVersionRelease));
}

void TFGlowna::FormClose(TObject*, TCloseAction& Action) {
  if (bZamknijProgram) {
    Action = TCloseAction::caFree;
    return;
  }
  if (bZmiany && Ui().MessageBox("Czy chcesz zapisać zmiany ?", "", MB_YESNO) == IDYES) Zapisz1Click(this);
  if (Ui().MessageBox("Czy na pewno chcesz zakończyć pracę ?", "Koniec", MB_YESNO | MB_ICONQUESTION) == IDYES)
    Action = TCloseAction::caFree;
  else
    Action = TCloseAction::caNone;
}

void TFGlowna::Koniec1Click(TObject*) {
  bZamknijProgram = false;
  Close();
}

// ---- Tree and preview

void TFGlowna::vFunWypelnijDrzewoUczniow(std::vector<std::string>&, int) {}
std::string TFGlowna::strFunWybranyElementDrzewa(int) { return ""; }
void TFGlowna::vFunUstawMenuDrzewa() {}
void TFGlowna::TreeViewClick(TObject*) {}
void TFGlowna::FormMouseWheel(TObject*, int, bool&) {}

void TFGlowna::WykreskujPusteCheckBoxClick(TObject*) {
  Funkcje->bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", WykreskujPusteCheckBox->Checked() ? "TRUE" : "FALSE");
  TreeViewClick(nullptr);
}

// ---- Commands that arrive later

void TFGlowna::NowyPlikToolButtonClick(TObject*) {}
void TFGlowna::OtworzPlikToolButtonClick(TObject*) {}
void TFGlowna::Zapisz1Click(TObject*) {}
void TFGlowna::Zapiszjako1Click(TObject*) {}
bool TFGlowna::bFunOtworzPlikSwiadectw(std::string) { return false; }
bool TFGlowna::bFunZapiszIstniejacyPlikSwiadectw() { return false; }
bool TFGlowna::vFunZapiszNowyPlikSwiadectw() { return false; }
void TFGlowna::vFunNowyPlik() {}
bool TFGlowna::bFunWczytajListeUczniow() { return false; }
void TFGlowna::DodajUczniaToolButtonClick(TObject*) {}
void TFGlowna::EdytujDaneUczniaToolButtonClick(TObject*) {}
void TFGlowna::UsunUczniaToolButtonClick(TObject*) {}
void TFGlowna::EdytujSwiadectwoToolButtonClick(TObject*) {}
void TFGlowna::DrukujToolButtonClick(TObject*) {}
void TFGlowna::Ustawieniaczcionki1Click(TObject*) {}
void TFGlowna::Formatowaniewiadectwapodstawowe1Click(TObject*) {}
void TFGlowna::Szablondanychszkoy1Click(TObject*) {}
void TFGlowna::Instrukcjaobsugi1Click(TObject*) {}
void TFGlowna::Oprogramie1Click(TObject*) {}
void TFGlowna::KontaktButtonClick(TObject*) {}
void TFGlowna::Logiprogramu1Click(TObject*) {}
void TFGlowna::Brevalon1Click(TObject*) {}
void TFGlowna::ToolButton14Click(TObject*) {}
void TFGlowna::Sprawdczyjestnowawersja1Click(TObject*) {}
void TFGlowna::AktualizacjaTimerTimer(TObject*) {}

void vFunSprawdzAktualizacje(int) {}

const std::vector<DokumentListy>& ListaDokumentow() {
  static const std::vector<DokumentListy> list;
  return list;
}
