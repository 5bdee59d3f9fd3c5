/*
 * Builds and drives the main window. The constructor creates the helper objects, wires the drawing
 * helper back to them, then lays out the toolbar, tree, two preview pages and menus, routing each
 * control's click to a member handler. The open data file's working copy lives in the temporary
 * file: opening copies the chosen file there, saving copies it back, and the status bar's text is
 * the path it saves to. The tree lists pupils sorted by a folded key, each with its documents as
 * children, and is patched rather than rebuilt when the store's list changes by a few names.
 * Commands first make sure the forms hold the selected pupil, then show the document form, preview
 * or print dialog.
 */
#include "app/GlownaUnit.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <algorithm>
#include <tuple>

#include "app/AktualizacjaUnit.h"
#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/ImportUnit.h"
#include "app/LogiUnit.h"
#include "app/OProgramieUnit.h"
#include "app/ProgramServices.h"
#include "app/Version.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "dialogs/Drukowanie.h"
#include "dialogs/Kalibracja.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Printers.h"
#include "platform/TextFile.h"
#include "platform/Threads.h"

using namespace platform;

TFGlowna* FGlowna = nullptr;

namespace {
// The desktop theme's icon, else our own picture from the program folder, else Qt's own; without
// a theme name our own picture comes first.
QIcon ToolIcon(const char* themeName, QStyle::StandardPixmap fallback, const char* ownPicture = nullptr) {
  // With no theme name the theme is not asked, so our own picture is tried first; each later step
  // runs only while the icon is still null.
  QIcon icon = themeName ? QIcon::fromTheme(themeName) : QIcon();
  if (icon.isNull() && ownPicture) {
    TBitmap picture;
    // A temporary classFunkcje only names the program folder; a picture that fails to load leaves
    // the icon null for the style's fallback.
    if (picture.LoadFromFile(classFunkcje().strFunSciezkaKataloguProgramu() + "/" + ownPicture))
      icon = QIcon(QPixmap::fromImage(picture.Image()));
  }
  if (icon.isNull()) icon = QApplication::style()->standardIcon(fallback);
  return icon;
}
}  // namespace

TFGlowna::TFGlowna(TComponent* owner) : TForm(owner, "FGlowna") {
  // Funkcje is made first because WczytajZapiszDane takes it by reference; the drawing helper
  // reaches the data folder and the error report through lambdas over this window's Funkcje.
  Funkcje = new classFunkcje;
  WczytajZapiszDane = new classWczytajZapiszDane(*Funkcje);
  GrafikaRysowanie = new classGrafikaRysowanie;
  GrafikaRysowanie->KatalogDanych = [this] { return Funkcje->strFunSciezkaGlownegoKatalogu(); };
  GrafikaRysowanie->ZglosBlad = [this](const std::string& tekst, const std::string& tytul, int flagi) {
    Funkcje->vFunZglosBlad(tekst, tytul, flagi);
  };
  vFunUstawUslugiProgramu();
  vFunZbudujOkno();
}

TFGlowna::~TFGlowna() {
  // The owned components go first, then the three helpers made in the constructor.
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
  // Each row is theme name, style fallback and own picture; a row's index is the image index the
  // tool buttons below pass, so the order must stay (e.g. ToolButton11 uses 10, the address-book
  // row).
  const std::tuple<const char*, QStyle::StandardPixmap, const char*> icons[] = {
      {"document-new", QStyle::SP_FileIcon, nullptr},
      {"document-open", QStyle::SP_DialogOpenButton, nullptr},
      {"document-save", QStyle::SP_DialogSaveButton, nullptr},
      {"contact-new", QStyle::SP_FileDialogNewFolder, "ikony/dodaj_ucznia.png"},
      {"document-properties", QStyle::SP_FileDialogDetailedView, nullptr},
      {"edit-delete", QStyle::SP_TrashIcon, nullptr},
      {"accessories-text-editor", QStyle::SP_FileDialogContentsView, nullptr},
      {"document-print", QStyle::SP_ComputerIcon, "ikony/drukuj.png"},
      // The theme's and the style's help pictures are a red and white lifebuoy, which a new user
      // takes for "close" or "delete"; ours is a question mark.
      {nullptr, QStyle::SP_DialogHelpButton, "ikony/pomoc.png"},
      {"mail-send", QStyle::SP_ArrowForward, nullptr},
      {"x-office-address-book", QStyle::SP_FileDialogInfoView, nullptr},
      {"document-import", QStyle::SP_ArrowDown, nullptr},
  };
  for (const auto& [name, fallback, own] : icons) ImageList->Add(ToolIcon(name, fallback, own));

  ToolBar1 = new TToolBar(this, this, "ToolBar1");
  ToolBar1->SetImages(ImageList);
  ToolBar1->SetButtonSize(41, 39);
  ToolBar1->SetHeight(48);
  ToolBar1->SetAlign(TAlign::alTop);
  // Each tool button forwards its click to a member handler through a pointer to member, and an
  // 8-pixel separator follows it.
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
  // Image 11 and no hint; its click opens the import dialog.
  ToolButton14 = button("ToolButton14", 11, "", &TFGlowna::ToolButton14Click);
  WykreskujPusteCheckBox = new TCheckBox(this, ToolBar1, "WykreskujPusteCheckBox", "Wykreskuj puste pola");
  WykreskujPusteCheckBox->SetWidth(133);
  // Ticked at design; start-up sets it from the settings, which writes a missing key back.
  WykreskujPusteCheckBox->SetChecked(true);
  // Connected after SetChecked(true), so the design-time tick writes nothing to the settings; only
  // the start-up's SetChecked reaches the handler.
  WykreskujPusteCheckBox->OnClick = [this](TObject* s) { WykreskujPusteCheckBoxClick(s); };

  // Its simple text is the path of the open data file; saving tests it with FileExists to choose
  // between saving in place and asking for a name.
  StatusBar = new TStatusBar(this, this, "StatusBar");
  StatusBar->SetHeight(22);
  StatusBar->SetAlign(TAlign::alTop);

  TreeViewPopupMenu = new TPopupMenu(this, "TreeViewPopupMenu");
  // A null handler makes an item with no click, used for the "-" separators.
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
  // A right-click selects a node without the tree's click: the items follow it all the same.
  TreeViewPopupMenu->OnPopup = [this](TObject*) { vFunUstawMenuDrzewa(); };

  // Pupils are root nodes and their documents the children; the popup menu and the click handler
  // both read the selection through strFunWybranyElementDrzewa.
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
  // Separator items get numbered names Separator1, Separator2 and so on, whatever name is passed,
  // so every component name stays distinct.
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

  // Ticks every 1000 ms, but AktualizacjaTimerTimer disables it on the first tick, so each
  // enabling shows the update dialog once.
  AktualizacjaTimer = new TTimer(this, "AktualizacjaTimer");
  AktualizacjaTimer->SetInterval(1000);
  AktualizacjaTimer->OnTimer = [this](TObject* s) { AktualizacjaTimerTimer(s); };

  // Both dialogs list only .wdl files; the save dialog's name is reset to "nowy" before each use.
  OpenDialog = new TOpenDialog(this, "OpenDialog");
  OpenDialog->Filter = "Wendolia|*.wdl";
  SaveDialog = new TSaveDialog(this, "SaveDialog");
  SaveDialog->Filter = "Wendolia|*.wdl";
  SaveDialog->DefaultExt = "wdl";
  SaveDialog->FileName = "nowy";
}

// ---- Start-up and closing

void TFGlowna::vFunInicjalizujProgram() {
  // A factory file or folder that could not be supplied ends the program before anything else;
  // bZamknijProgram makes FormClose free the window without questions.
  if (!Funkcje->bFunSprawdzPlikiKatalogi()) {
    bZamknijProgram = true;
    Close();
    return;
  }
  // The order follows the data folder's setup: missing factory files first, then files an update
  // replaced, then the file-type registration.
  Funkcje->vFunSprawdzZmanePlikowKatalogow();
  Funkcje->vFunUstawSkojarzeniePlikow();
  vFunUstawTytulOkna();
  // Any value other than TRUE, a missing key included, unticks the box.
  const bool tick = Funkcje->strFunWczytajDanaZPlikuUstawien("<WYKRESKUJ_PUSTE>") == "TRUE";
  // A change of the box's state runs its click handler, which writes the setting back.
  WykreskujPusteCheckBox->SetChecked(tick);
  GrafikaRysowanie->vFunUtworzMetapliki();
  // Cleared after the settings writes above, so the start-up counts as no change and no close
  // request.
  bZamknijProgram = false;
  bZmiany = false;
  vFunUstawMenuDrzewa();
  // A working copy left by an earlier run is deleted, so the program starts with no file open.
  Funkcje->bFunSkasujPlikTymczasowy();
  const std::string folder = Funkcje->strFunSciezkaGlownegoKatalogu();
  // With it go the new files of rewrites a killed program left unfinished (of the working copy or
  // any other file): they hold pupils' data, and no one will finish them.
  RemoveRewriteLeftovers(folder);
  // A print job waits in the data folder, which is this program's alone; one a killed program left
  // there goes now, like the working copy.
  UsePrintSpoolFolder(folder + "/wydruk");
  // Start-up passes true here; the menu command passes false.
  vFunRozpocznijSprawdzanieAktualizacji(true);
}

void TFGlowna::vFunUstawTytulOkna() {
  SetCaption("Drukowanie świadectw - szkoła wendolia, wersja: " + strFunWersja(WersjaProgramu()));
}

void TFGlowna::FormClose(TObject*, TCloseAction& Action) {
  // Set by a failed start-up or by the update dialog, this skips both questions. Otherwise the
  // user may save first, and a No to the second question keeps the window open even after saving.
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
  // Clearing the flag makes Close ask the save and quit questions just as the window's own close
  // button does.
  bZamknijProgram = false;
  Close();
}

// ---- Tree and preview

namespace {
// Sort key of a pupil name: a-z upper-cased and the Polish letters folded to their base letters,
// compared as Windows-1250 bytes.
std::string SortKey(const std::string& name) {
  // Folding works on Windows-1250 bytes, one byte per letter; upper-casing covers only a-z, and
  // the switch maps both cases of each listed letter onto one base capital, so "ala" and "Ala"
  // both give "ALA".
  std::string key = ToCp1250(name);
  for (char& ch : key) {
    const auto b = static_cast<unsigned char>(ch);
    char m = ch;
    if (b >= 'a' && b <= 'z') m = static_cast<char>(b - 32);
    switch (b) {
      case 0xB9:
      case 0xA5:
        m = 'A';
        break;
      case 0xE6:
      case 0xC6:
        m = 'C';
        break;
      case 0xEA:
      case 0xCA:
        m = 'E';
        break;
      case 0xB3:
      case 0xA3:
        m = 'L';
        break;
      case 0xF1:
      case 0xD1:
        m = 'N';
        break;
      case 0x9C:
      case 0x8C:
        m = 'S';
        break;
      case 0xF3:
      case 0xD3:
        m = 'O';
        break;
      case 0xBF:
      case 0xAF:
      case 0x9F:
      case 0x8F:
        m = 'Z';
        break;
      default:
        break;
    }
    ch = m;
  }
  return key;
}

// True when a sorts after b; e.g. Greater("B", "A") is true, and a shorter prefix sorts first, so
// Greater("AB", "A") is true.
bool Greater(const std::string& a, const std::string& b) {
  // Byte-wise, bytes as unsigned values, like strcmp.
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}
}  // namespace

namespace {
// When removed plus appended names exceed this, the tree is rebuilt rather than patched node by
// node.
constexpr size_t kNajwiecejZmianWDrzewie = 64;

// Each pupil node gets one child per document type, in the list's order, labelled with its tree
// text.
void DodajDokumenty(TTreeView* tree, TTreeNode* pupil) {
  for (const auto& doc : ListaDokumentow()) tree->AddChild(pupil, doc.treeText);
}

// Where a key's nodes begin (lower) or end (upper) among the tree's sorted pupil nodes.
int MiejsceWDrzewie(TTreeView* tree, const std::string& key, bool upper) {
  int lo = 0, hi = tree->RootCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const std::string at = SortKey(tree->Root(mid)->Text());
    if (upper ? !Greater(at, key) : Greater(key, at))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}
}  // namespace

void TFGlowna::vFunWypelnijDrzewoUczniow(std::vector<std::string>& names, int count) {
  // The first count names are kept for display and as the last list; names is then overwritten in
  // place with their keys, so the caller's vector changes.
  std::vector<std::string> display(names.begin(), names.begin() + count);
  strListaUczniow = display;
  // Marks the tree as matching strListaUczniow, which vFunUaktualnijDrzewo needs before it may
  // patch.
  bDrzewoZListy = true;
  for (int i = 0; i < count; ++i) names[i] = SortKey(names[i]);
  // A stable sort: names with equal keys keep the order of the file.
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  // Ascending by key: keys B, A, B at file places 0, 1, 2 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Greater(names[b], names[a]); });
  TreeView->BeginUpdate();
  TreeView->Clear();
  for (int i : order) DodajDokumenty(TreeView, TreeView->AddChild(nullptr, display[i]));
  TreeView->EndUpdate();
}

void TFGlowna::vFunWyczyscDrzewo() {
  // An empty tree matches the empty list, so a later update may patch it by appending.
  TreeView->Clear();
  strListaUczniow.clear();
  bDrzewoZListy = true;
}

void TFGlowna::vFunUaktualnijDrzewo(const std::vector<std::string>& names) {
  // The new list is the old one with some names gone and some appended (a store's change always
  // is): walk both, what does not match is gone, what is left over at the end was appended.
  const std::vector<std::string>& old = strListaUczniow;
  std::vector<size_t> gone;
  size_t kept = 0;
  // Example: old A, B, C, D and new A, C, D, E. B fails to match names[1] = C, so it is gone; C
  // and D then match, giving kept = 3 and gone = {1}, and E from index 3 on is appended.
  for (size_t i = 0; i < old.size(); ++i) {
    if (kept < names.size() && old[i] == names[kept])
      ++kept;
    else
      gone.push_back(i);
  }
  // A tree not built from the last list, or more than 64 changes, is rebuilt, from a copy so that
  // names is not overwritten with keys.
  if (!bDrzewoZListy || gone.size() + names.size() - kept > kNajwiecejZmianWDrzewie) {
    std::vector<std::string> copy = names;
    vFunWypelnijDrzewoUczniow(copy, static_cast<int>(copy.size()));
    return;
  }
  // The tree is sorted by key, equal keys in file order: a name that went is found by its key and
  // its place among the names of that key; an appended one goes after every name of its key.
  std::vector<std::string> keys;
  for (const std::string& name : old) keys.push_back(SortKey(name));
  // Whether any old name after r shares r's key, i.e. whether r's node is not the last of its key.
  const auto laterOfKey = [&](size_t r) {
    for (size_t k = r + 1; k < old.size(); ++k)
      if (keys[k] == keys[r]) return true;
    return false;
  };
  // A pupil stored again under the same name and last of its key in the file stays where it was,
  // and so does its node with what the user opened of it.
  const bool sameNode =
      gone.size() == 1 && kept + 1 == names.size() && old[gone[0]] == names.back() && !laterOfKey(gone[0]);
  TreeView->BeginUpdate();
  if (!sameNode) {
    // Removed from the back so the old names before *r are all still in the tree: the place is the
    // key's first node plus the same-key names before r. With keys A, B, B, removing index 2 gives
    // 1 + 1 = 2.
    for (auto r = gone.rbegin(); r != gone.rend(); ++r) {
      int place = MiejsceWDrzewie(TreeView, keys[*r], false);
      for (size_t k = 0; k < *r; ++k) place += keys[k] == keys[*r];
      TreeView->Delete(TreeView->Root(place));
    }
    // Each appended name goes after every node of its key, so equal keys stay in file order.
    for (size_t k = kept; k < names.size(); ++k)
      DodajDokumenty(TreeView, TreeView->InsertRoot(MiejsceWDrzewie(TreeView, SortKey(names[k]), true), names[k]));
  }
  TreeView->EndUpdate();
  strListaUczniow = names;
  // As after a rebuild, nothing is selected.
  TreeView->SetSelected(nullptr);
}

// Mode 1 gives the selected pupil, either the node itself or a document's parent; any other mode
// gives the document's text, or "" when a pupil node is selected. No selection gives "".
std::string TFGlowna::strFunWybranyElementDrzewa(int mode) {
  TTreeNode* node = TreeView->Selected();
  if (!node) return "";
  if (node->HasChildren()) return mode == 1 ? node->Text() : "";
  if (mode == 1) return node->Parent() ? node->Parent()->Text() : "";
  return node->Text();
}

void TFGlowna::vFunUstawMenuDrzewa() {
  // Pupil items need a pupil or one of its documents selected; document items need a document.
  const bool pupil = !strFunWybranyElementDrzewa(1).empty();
  const bool document = !strFunWybranyElementDrzewa(0).empty();
  Edytujdaneucznia1->SetEnabled(pupil);
  Usudaneucznia1->SetEnabled(pupil);
  Edytujdokument1->SetEnabled(document);
  Drukujwybranewiadectwo2->SetEnabled(document);
}

void TFGlowna::TreeViewClick(TObject*) {
  // The pupil is remembered as in the forms only when loading succeeds; a pupil node then draws
  // nothing, and a document node draws its preview with bDrukowanie off.
  const std::string pupil = strFunWybranyElementDrzewa(1);
  if (!pupil.empty() && WczytajZapiszDane->bFunWczytajUcznia(pupil)) strUczenWFormularzach = pupil;
  const std::string document = strFunWybranyElementDrzewa(0);
  for (const auto& doc : ListaDokumentow()) {
    if (document == doc.treeText) {
      bDrukowanie = false;
      FormaDokumentu(doc)->vFunRysujSwiadectwo(false);
      break;
    }
  }
  vFunUstawMenuDrzewa();
}

void TFGlowna::FormMouseWheel(TObject*, int WheelDelta, bool&) {
  // Both pages scroll together, whichever is shown; a positive delta moves up.
  ScrollBox1->SetVertScrollPosition(ScrollBox1->VertScrollPosition() - WheelDelta);
  ScrollBox2->SetVertScrollPosition(ScrollBox2->VertScrollPosition() - WheelDelta);
}

void TFGlowna::WykreskujPusteCheckBoxClick(TObject*) {
  // Saves the option, then redraws the selected document through TreeViewClick so the preview
  // shows the change.
  Funkcje->bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", WykreskujPusteCheckBox->Checked() ? "TRUE" : "FALSE");
  TreeViewClick(nullptr);
}

// ---- Data file

void TFGlowna::NowyPlikToolButtonClick(TObject*) {
  if (!bZmiany) {
    vFunNowyPlik();
    return;
  }
  // With unsaved changes, a No discards them; a Yes whose save fails or is cancelled keeps the
  // current file.
  if (Ui().MessageBox("Czy chcesz zapisać zmiany ?", "Edycja", MB_YESNO | MB_ICONQUESTION) == IDNO) {
    vFunNowyPlik();
    return;
  }
  const bool saved =
      FileExists(StatusBar->SimpleText()) ? bFunZapiszIstniejacyPlikSwiadectw() : vFunZapiszNowyPlikSwiadectw();
  if (saved) vFunNowyPlik();
}

void TFGlowna::vFunNowyPlik() {
  // Clears the tree, the path and the working copy, then the forms marked clearedByNew and the
  // pupil form, and previews the first document type.
  vFunWyczyscDrzewo();
  StatusBar->SetSimpleText("");
  StatusBar->Repaint();
  Funkcje->bFunSkasujPlikTymczasowy();
  for (const auto& doc : ListaDokumentow())
    if (doc.clearedByNew) FormaDokumentu(doc)->vFunWyczyscFormularz();
  FDaneUcznia->vFunWyczyscFormularz();
  strUczenWFormularzach.clear();
  FormaDokumentu(ListaDokumentow().front())->vFunRysujSwiadectwo(false);
}

void TFGlowna::OtworzPlikToolButtonClick(TObject*) {
  // Unlike a new file, a declined or failed save here does not stop the opening.
  if (bZmiany && Ui().MessageBox("Czy chcesz zapisać zmiany ?", "", MB_YESNO) == IDYES) Zapisz1Click(this);
  if (!OpenDialog->Execute()) return;
  // A cancelled dialog changes nothing; a failed open leaves no file, with the path, working copy
  // and tree all cleared.
  if (bFunOtworzPlikSwiadectw(OpenDialog->FileName)) {
    StatusBar->SetSimpleText(OpenDialog->FileName);
    StatusBar->Repaint();
  } else {
    StatusBar->SetSimpleText("");
    StatusBar->Repaint();
    Funkcje->bFunSkasujPlikTymczasowy();
    vFunWyczyscDrzewo();
  }
}

bool TFGlowna::bFunOtworzPlikSwiadectw(std::string strSciezka) {
  const std::string temp = Funkcje->strFunSciezkaPlikuTymczasowego();
  // An old working copy that cannot be deleted stops the opening before the store reads the chosen
  // file.
  if (PathExists(temp)) {
    Funkcje->bFunUsunAtrybutyPliku(temp);
    if (!DeleteFile(temp)) {
      Funkcje->vFunZglosBlad("Błąd kasowania pliku\n" + temp + "\nKod błędu: " + KodBledu() +
                             "\nDane świadectw nie zostały wczytane.");
      return false;
    }
  }
  if (!WczytajZapiszDane->bFunWczytajPlik(strSciezka)) {
    Funkcje->vFunZglosBlad("Błąd kopiowania pliku\nz :" + strSciezka + "\ndo :" + temp + "\nKod błędu: " + KodBledu() +
                           "\nDane świadectw nie zostały wczytane.");
    return false;
  }
  // Both the opened file and its working copy have their attributes cleared; a failure is only
  // reported and does not fail the open.
  for (const std::string& path : {strSciezka, temp}) {
    if (!Funkcje->bFunUsunAtrybutyPliku(path))
      Funkcje->vFunZglosBlad("Błąd podczas próby sprawdzenia atrybutów pliku.\n" + path +
                             "\nJeśli plik posiada atrybut \"tylko do odczytu\" zapis danych nie będzie możliwy." +
                             "\nKod błędu: " + KodBledu());
  }
  strUczenWFormularzach.clear();
  // Another file: its tree is built anew.
  bDrzewoZListy = false;
  // With bDrzewoZListy off, this builds the tree anew for the new file.
  bFunWczytajListeUczniow();
  return true;
}

void TFGlowna::Zapisz1Click(TObject*) {
  const bool saved =
      FileExists(StatusBar->SimpleText()) ? bFunZapiszIstniejacyPlikSwiadectw() : vFunZapiszNowyPlikSwiadectw();
  // bZmiany is cleared only when the save succeeded.
  if (saved) bZmiany = false;
}

bool TFGlowna::bFunZapiszIstniejacyPlikSwiadectw() {
  const std::string target = StatusBar->SimpleText();
  const std::string temp = Funkcje->strFunSciezkaPlikuTymczasowego();
  const std::string header = "Funkcja: bFunZapiszIstniejacyPlikSwiadectw()\n\n";
  // The read-only mark is cleared; every other mode bit stays as the file had it.
  if (!Funkcje->bFunUsunAtrybutyPliku(target))
    Funkcje->vFunZglosBlad(
        header + "Błąd podczas próby sprawdzenia atrybutów pliku\n" + target +
            "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie możliwy.\nKod błędu: " + KodBledu(),
        "Atrybuty", MB_ICONWARNING);
  // The copy is a rewrite of the file (platform/FileRewrite.h): a failed save never leaves it torn.
  if (!CopyFile(temp, target, false)) {
    Funkcje->vFunZglosBlad(header + "Błąd kopiowania pliku z\n" + temp + "\ndo:\n" + target +
                           "\nKod błędu: " + KodBledu() + "\n\nDane nie zostały zapisane.");
    return false;
  }
  return true;
}

// Its result is not used, so bZmiany stays as it was.
void TFGlowna::Zapiszjako1Click(TObject*) { vFunZapiszNowyPlikSwiadectw(); }

bool TFGlowna::vFunZapiszNowyPlikSwiadectw() {
  const std::string temp = Funkcje->strFunSciezkaPlikuTymczasowego();
  SaveDialog->FileName = "nowy";
  // A cancel returns false. Only after a successful copy does the status bar take the new path,
  // which sends later saves there.
  if (!SaveDialog->Execute()) return false;
  std::string target = SaveDialog->FileName;
  // A name typed without an extension gets the default one.
  const auto slash = target.find_last_of('/');
  // Only a dot after the last slash counts: "/home/a.b/nowy" gets ".wdl", "/home/x/nowy.txt" stays
  // as it is.
  if (target.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) target += ".wdl";
  const std::string header = "Funkcja: vFunZapiszNowyPlikSwiadectw()\n\n";
  if (PathExists(target)) {
    if (Ui().MessageBox("Wybrany plik już istnieje.\nCzy chcesz zastąpić istniejący plik ?", "Zapisz",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    if (!Funkcje->bFunUsunAtrybutyPliku(target))
      Funkcje->vFunZglosBlad(
          header + "Błąd podczas próby sprawdzenia atrybutów pliku\n" + target +
              "\nJeśli plik ma atrybut \"tylko do odczytu\"\nzapis danych nie będzie możliwy.\nKod błędu: " +
              KodBledu(),
          "Atrybuty", MB_ICONWARNING);
  }
  if (!CopyFile(temp, target, false)) {
    Funkcje->vFunZglosBlad(header + "Błąd podczas próby kopiowania pliku\nz\n" + temp + "\ndo\n" + target +
                           "\nKod błędu: " + KodBledu() + "\n\nDane nie zostały zapisane.");
    return false;
  }
  StatusBar->SetSimpleText(target);
  return true;
}

bool TFGlowna::bFunWczytajListeUczniow() {
  // The names come from the store's last pass over the working copy, read again only when the
  // file has changed since.
  std::vector<std::string> names;
  if (!WczytajZapiszDane->bFunPobierzListeUczniow(names)) {
    Funkcje->vFunZglosBlad("Funkcja: bFunWczytajListeUczniow()\n\nBłąd otwarcia pliku do odczytu:\n" +
                           Funkcje->strFunSciezkaPlikuTymczasowego() + "\nKod błędu: " + KodBledu());
    return false;
  }
  // The tree is patched against the previous list, or rebuilt when bDrzewoZListy is off or the
  // change is large.
  vFunUaktualnijDrzewo(names);
  return true;
}

// ---- Commands

namespace {
const char* const kBrakWyboru = "Brak wyboru";

// The maker's web addresses come from the settings; only web addresses are opened.
void OtworzStrone(const std::string& adres) {
  if (adres.rfind("http://", 0) == 0 || adres.rfind("https://", 0) == 0) Ui().ShellOpen(adres, SW_SHOWNORMAL);
}

// Pupils are compared by UpperAscii of their names, so names that differ only in the case it folds
// count as the same pupil.
std::string Klucz(const std::string& name) { return UpperAscii(name); }
}  // namespace

void TFGlowna::vFunZapewnijUcznia(const std::string& strUczen) {
  // The forms must hold the selected pupil's values: a keyboard selection loads nothing, and the
  // calibration dialog leaves sample values behind.
  if (strUczen.empty() || Klucz(strUczen) == Klucz(strUczenWFormularzach)) return;
  if (WczytajZapiszDane->bFunWczytajUcznia(strUczen)) strUczenWFormularzach = strUczen;
}

void TFGlowna::DodajUczniaToolButtonClick(TObject*) {
  // The change flag is set whatever the dialog's outcome; every form is cleared so the new pupil
  // starts empty, and the list is reloaded afterwards.
  bZmiany = true;
  FDaneUcznia->bTrybEdycji = false;
  FDaneUcznia->vFunWyczyscFormularz();
  for (const auto& doc : ListaDokumentow()) FormaDokumentu(doc)->vFunWyczyscFormularz();
  strUczenWFormularzach.clear();
  FDaneUcznia->ShowModal();
  bFunWczytajListeUczniow();
}

void TFGlowna::EdytujDaneUczniaToolButtonClick(TObject*) {
  bZmiany = true;
  const std::string uczen = strFunWybranyElementDrzewa(1);
  if (uczen.empty()) {
    Ui().MessageBox("Nie wybrano ucznia z listy", kBrakWyboru, MB_ICONWARNING);
    return;
  }
  // The selected pupil's values are loaded first, so the edit-mode form opens over them.
  vFunZapewnijUcznia(uczen);
  FDaneUcznia->bTrybEdycji = true;
  FDaneUcznia->ShowModal();
}

void TFGlowna::UsunUczniaToolButtonClick(TObject*) {
  bZmiany = true;
  const std::string uczen = strFunWybranyElementDrzewa(1);
  if (uczen.empty()) {
    Ui().MessageBox("Nie wybrano ucznia z listy", kBrakWyboru, MB_ICONWARNING);
    return;
  }
  // Only a Yes deletes; the list is reloaded either way.
  if (Ui().MessageBox("Czy na pewno chcesz skasować dane ucznia:\n" + uczen, "Usuń", MB_YESNO | MB_ICONWARNING) ==
      IDYES)
    WczytajZapiszDane->bFunUsunUcznia(uczen);
  bFunWczytajListeUczniow();
}

void TFGlowna::EdytujSwiadectwoToolButtonClick(TObject*) {
  const std::string szablon = Funkcje->strFunWczytajDanaZPlikuUstawien("<SZABLON DANYCH SZKOLY>");
  // A missing or FALSE template setting offers to create the school template, and the edit goes on
  // whatever the answer.
  if (szablon == "FALSE" || szablon.empty()) {
    if (Ui().MessageBox("Szablon danych szkoły nie został jeszcze utworzony.\nCzy chcesz utworzyć szablon teraz ?",
                        "Szablon", MB_YESNO | MB_ICONQUESTION) == IDYES)
      FDaneSzkoly->ShowModal();
  }
  bZmiany = true;
  strWybranyUczen = strFunWybranyElementDrzewa(1);
  strWybranyDokument = strFunWybranyElementDrzewa(0);
  if (strWybranyDokument.empty()) {
    Ui().MessageBox("Nie wybrano świadectwa z listy", kBrakWyboru, MB_ICONWARNING);
    return;
  }
  for (const auto& doc : ListaDokumentow()) {
    if (strWybranyDokument != doc.treeText) continue;
    vFunZapewnijUcznia(strWybranyUczen);
    FormaDokumentu(doc)->ShowModal();
    break;
  }
  // Select the edited node again and show what the working copy now holds.
  TTreeNode* found = nullptr;
  // The document search starts at the selected pupil's node, so it finds that pupil's document
  // rather than an earlier pupil's. A pupil not found leaves i at Count, and nothing is selected.
  int i = 0;
  for (; i < TreeView->Count(); ++i)
    if (TreeView->Item(i)->Text() == strWybranyUczen) break;
  for (; i < TreeView->Count(); ++i) {
    if (TreeView->Item(i)->Text() == strWybranyDokument) {
      found = TreeView->Item(i);
      break;
    }
  }
  if (!found) return;
  TreeView->SetSelected(found);
  // Reloads the pupil from the working copy and redraws the preview.
  TreeViewClick(nullptr);
}

void TFGlowna::DrukujToolButtonClick(TObject*) {
  const std::string dokument = strFunWybranyElementDrzewa(0);
  if (dokument.empty()) {
    Ui().MessageBox("Zaznacz świadectwo które chciesz wydrukować", kBrakWyboru, MB_ICONWARNING);
    return;
  }
  for (const auto& doc : ListaDokumentow()) {
    if (dokument != doc.treeText) continue;
    vFunZapewnijUcznia(strFunWybranyElementDrzewa(1));
    // bDrukowanie stays on only while the document draws for the printer and the print dialog
    // runs, and is off afterwards whatever happened.
    bDrukowanie = true;
    // A document that could not be drawn (its failure already reported) offers no empty page to print.
    if (FormaDokumentu(doc)->vFunRysujSwiadectwo(true)) {
      // The print dialog takes its page count from the document type.
      FDrukuj->iLiczbaStron = doc.pages;
      FDrukuj->ShowModal();
    }
    break;
  }
  bDrukowanie = false;
}

void TFGlowna::vFunKalibracja(bool bWszystkie) {
  // bKalibracja marks drawing as calibration while the dialog is open; the dialog moves to x = 5,
  // keeping its top and size.
  GrafikaRysowanie->bKalibracja = true;
  FKalibracja->bWszystkieObiekty = bWszystkie;
  FKalibracja->SetBounds(5, FKalibracja->Top(), FKalibracja->Width(), FKalibracja->Height());
  FKalibracja->SetCaption(bWszystkie ? "Formatowanie zaawansowane" : "Formatowanie podstawowe");
  FKalibracja->ShowModal();
  GrafikaRysowanie->bKalibracja = false;
  strUczenWFormularzach.clear();  // the dialog leaves sample values in the forms
  // Forgetting the pupil makes the next vFunZapewnijUcznia load it again over the sample values.
  bFunWczytajListeUczniow();
}

void TFGlowna::Ustawieniaczcionki1Click(TObject*) { vFunKalibracja(true); }
void TFGlowna::Formatowaniewiadectwapodstawowe1Click(TObject*) { vFunKalibracja(false); }
void TFGlowna::Szablondanychszkoy1Click(TObject*) { FDaneSzkoly->ShowModal(); }

void TFGlowna::Instrukcjaobsugi1Click(TObject*) {
  Ui().ShellOpen(Funkcje->strFunSciezkaKataloguProgramu() + "/Zuzevidara.chm", SW_SHOWMAXIMIZED);
}

void TFGlowna::Oprogramie1Click(TObject*) { FOProgramie->ShowModal(); }

void TFGlowna::KontaktButtonClick(TObject*) {
  // The contact page path is appended to the maker's address; OtworzStrone opens the result only
  // if it is a web address.
  OtworzStrone(Funkcje->strFunWczytajDanaZPlikuUstawien("<ADRES PRODUCENTA>") + "/index.php?strona=norwel/kontakt.php");
}

void TFGlowna::Logiprogramu1Click(TObject*) { FLogi->ShowModal(); }

void TFGlowna::Brevalon1Click(TObject*) { OtworzStrone(Funkcje->strFunWczytajDanaZPlikuUstawien("<ADRES DZIENNIKA>")); }

void TFGlowna::ToolButton14Click(TObject*) { FImport->ShowModal(); }

void TFGlowna::Sprawdczyjestnowawersja1Click(TObject*) { vFunRozpocznijSprawdzanieAktualizacji(false); }

void TFGlowna::AktualizacjaTimerTimer(TObject*) {
  // Disabled before the modal dialog, so no further tick shows it again; a close the dialog asks
  // for through bZamknijProgram skips FormClose's questions.
  AktualizacjaTimer->SetEnabled(false);
  FAktualizacja->ShowModal();
  if (bZamknijProgram) Close();
}

// The tree, menus and commands all walk this list, and a node matches a type by its treeText.
const std::vector<documents::DocumentType>& ListaDokumentow() { return documents::DocumentTypes(); }

void TFGlowna::vFunZapiszUcznia(const std::string& strKlucz) {
  // Replaces the pupil in the working copy, then refreshes the tree, which leaves in place the
  // node of a pupil stored again under the same name.
  WczytajZapiszDane->vFunZastapUcznia(strKlucz);
  bFunWczytajListeUczniow();
}

void TFGlowna::vFunPokazDokument(const documents::DocumentType& typ, bool bPodglad) {
  // Page 2's tab shows only for types whose drawing uses it; backgrounds are loaded only for a
  // preview, and a type with no picture name for a page skips that page.
  TabSheet2->SetTabVisible(typ.family.drawing.showsPage2);
  if (bPodglad) {
    const std::string folder = Funkcje->strFunSciezkaGlownegoKatalogu() + "/grafika/";
    QImage tlo;
    // A missing background leaves the picture as it was. The pages are drawn over a copy of the
    // kept background, and the picture is shown once they are.
    const auto wczytaj = [&](const char* plik, TImage* obraz) {
      if (*plik && TlaPodgladu.Load(folder + plik, tlo)) obraz->SetPicture(tlo);
    };
    wczytaj(typ.previewPage1, Image1);
    wczytaj(typ.previewPage2, Image2);
    GrafikaRysowanie->vFunPokazPodglad(Image1, Image2);
  }
  vFunZastosujWidok();
}

void TFGlowna::vFunZastosujWidok() {
  const auto& widok = GrafikaRysowanie->widok;
  // A negative value in the kept view leaves that page or scroll position unchanged.
  if (widok.iStrona >= 0) PageControl->SetActivePageIndex(widok.iStrona);
  if (widok.iPrzewiniecie1 >= 0) ScrollBox1->SetVertScrollPosition(widok.iPrzewiniecie1);
  if (widok.iPrzewiniecie2 >= 0) ScrollBox2->SetVertScrollPosition(widok.iPrzewiniecie2);
}
