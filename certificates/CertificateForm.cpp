#include "CertificateForm.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "DaneSzkoly.h"
#include "DaneUczniaUnit.h"
#include "Files.h"
#include "Graphics.h"
#include "Jpeg.h"
#include "Funkcjeunit.h"
#include "GlownaUnit.h"
#include "Wczytajzapiszdaneunit.h"

using namespace platform;
using layout_table::Kind;

const std::initializer_list<const char*> kStoredKinds = {"_STR1_DATA_EDIT", "_STR2_DATA_EDIT", "_STR1_DATA_COMBOBOX",
                                                         "_STR2_DATA_COMBOBOX"};

namespace {
constexpr int kClientWidth = 745, kClientHeight = 732, kPanelHeight = 41;

const char* const kGrades[] = {"celujący",       "bardzo dobry",     "dobry",          "dostateczny",
                               "dopuszczający",  "niedostateczny",   "uczęszczała",    "nie uczęszczała",
                               "uczęszczał",     "nie uczęszczał",   "uczestniczyła",  "nie uczestniczyła",
                               "uczestniczył ",  "nie uczestniczył", "zwolniona",      "zwolniony"};

bool IsStored(const std::string& name) {
  return std::any_of(kStoredKinds.begin(), kStoredKinds.end(),
                     [&](const char* kind) { return name.find(kind) != std::string::npos; });
}

// Page units to pixels of the scanned page shown in the window.
QRect ToScan(const layout_table::Object& o) {
  const double sx = double(layout_table::kScanWidth) / layout_table::kPageWidth;
  const double sy = double(layout_table::kScanHeight) / layout_table::kPageHeight;
  const int x1 = int(o.x1 * sx + 0.5), y1 = int(o.y1 * sy + 0.5);
  const int x2 = int(o.x2 * sx + 0.5), y2 = int(o.y2 * sy + 0.5);
  return QRect(x1, y1, std::max(4, x2 - x1), std::max(4, y2 - y1));
}

TFont ScreenFont(const layout_table::Object& o) {
  TFont f;
  f.Name = o.font && *o.font ? o.font : "Times New Roman";
  // The label's printed size, at the scale of the scanned page.
  const double sy = double(layout_table::kScanHeight) / layout_table::kPageHeight;
  f.Height = -std::max(8, int(o.size * 96.0 / 72.0 * sy + 0.5));
  f.Bold = o.bold;
  f.Italic = o.italic;
  return f;
}
}  // namespace

TCertificateForm::TCertificateForm(TComponent* owner, std::string name, const layout_table::Table& table,
                                   const CertificateMembers& members)
    : TDocumentForm(owner, std::move(name), members.sectionTag), members_(members) {
  vFunZbudujOkno(table);
}

void TCertificateForm::vFunZbudujOkno(const layout_table::Table& table) {
  SetCaption(members_.caption);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(kClientWidth, kClientHeight);
  OnShow = [this](TObject* s) { FormShow(s); };

  Panel1 = new TPanel(this, this, "Panel1");
  Panel1->SetHeight(kPanelHeight);
  Panel1->SetAlign(TAlign::alBottom);
  LoadSchoolDataButton = new TButton(this, Panel1, "LoadSchoolDataButton", "Załaduj szablon danych szkoły");
  LoadSchoolDataButton->SetBounds(8, 8, 220, 25);
  LoadSchoolDataButton->OnClick = [this](TObject* s) { LoadSchoolDataButtonClick(s); };
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  OKButton->SetBounds(kClientWidth - 176, 8, 80, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  CancelButton = new TButton(this, Panel1, "CancelButton", "Anuluj");
  CancelButton->SetBounds(kClientWidth - 88, 8, 80, 25);
  CancelButton->OnClick = [this](TObject* s) { CancelButtonClick(s); };

  PageControl1 = new TPageControl(this, this, "PageControl1");
  PageControl1->SetAlign(TAlign::alClient);
  TabSheet1 = new TTabSheet(this, PageControl1, "TabSheet1", "Strona 1");
  TabSheet2 = new TTabSheet(this, PageControl1, "TabSheet2", "Strona2");
  ScrollBox1 = new TScrollBox(this, TabSheet1, "ScrollBox1");
  ScrollBox1->SetAlign(TAlign::alClient);
  ScrollBox2 = new TScrollBox(this, TabSheet2, "ScrollBox2");
  ScrollBox2->SetAlign(TAlign::alClient);
  ImageSide1 = new TImage(this, ScrollBox1, "ImageSide1");
  ImageSide2 = new TImage(this, ScrollBox2, "ImageSide2");
  const std::string programFolder = classFunkcje().strFunSciezkaKataloguProgramu();
  for (auto [image, scan] : {std::pair{ImageSide1, members_.scanPage1}, std::pair{ImageSide2, members_.scanPage2}}) {
    TJPEGImage jpeg;
    if (jpeg.LoadFromFile(programFolder + "/" + scan)) image->SetPicture(jpeg.Image());
  }

  // The table's controls and labels, in its order: that is the form's component order.
  std::vector<std::pair<int, QWidget*>> tabOrder[2];
  for (int i = 0; i < table.count; ++i) {
    const layout_table::Object& o = table.objects[i];
    TScrollBox* box = o.page == 2 ? ScrollBox2 : ScrollBox1;
    const QRect r = ToScan(o);
    TControl* control = nullptr;
    switch (o.kind) {
      case Kind::Edit: {
        auto* edit = new TEdit(this, box, o.name);
        edit->SetMaxLength(o.limit);
        edit->SetText(o.text);
        edit->SetReadOnly(o.flags & layout_table::kReadOnly);
        control = edit;
        break;
      }
      case Kind::Combo: {
        auto* combo = new TComboBox(this, box, o.name);
        combo->SetMaxLength(o.limit);
        for (const char* grade : kGrades) combo->Items().Add(grade);
        if (members_.firstClassGradeOrder) {
          // This form lists the last two grades the other way round.
          combo->Items().Clear();
          for (int g = 0; g < 14; ++g) combo->Items().Add(kGrades[g]);
          combo->Items().Add("zwolniony");
          combo->Items().Add("zwolniona");
        }
        combo->SetText(o.text);
        control = combo;
        break;
      }
      case Kind::Label:
      case Kind::ScreenLabel: {
        auto* label = new TLabel(this, box, o.name, o.text);
        label->SetTransparent(true);
        label->SetAlignment(o.align == 1 || o.align == 3 ? 1 : o.align);
        label->SetFont(ScreenFont(o));
        control = label;
        break;
      }
      default:
        break;  // drawn or printed only
    }
    if (!control) continue;
    control->SetBounds(r.x(), r.y(), r.width(), r.height());
    if (o.flags & layout_table::kDisabled) control->SetEnabled(false);
    if (o.tabOrder >= 0 && (o.kind == Kind::Edit || o.kind == Kind::Combo))
      tabOrder[o.page == 2 ? 1 : 0].emplace_back(o.tabOrder, control->Widget());
  }
  ScrollBox1->UpdateContentSize();
  ScrollBox2->UpdateContentSize();

  // Tab order: the bottom panel and the page control in the form's order, each page's controls in
  // the order of reading.
  std::vector<QWidget*> chain;
  std::vector<QWidget*> panel = {LoadSchoolDataButton->Widget(), OKButton->Widget(), CancelButton->Widget()};
  std::vector<QWidget*> pages = {PageControl1->Widget()};
  for (auto& page : tabOrder) {
    std::stable_sort(page.begin(), page.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, widget] : page) pages.push_back(widget);
  }
  if (members_.pageControlFirstInTabOrder) {
    chain = pages;
    chain.insert(chain.end(), panel.begin(), panel.end());
  } else {
    chain = panel;
    chain.insert(chain.end(), pages.begin(), pages.end());
  }
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

TControl* TCertificateForm::StoredControl(const std::string& name) const {
  auto* control = dynamic_cast<TControl*>(FindComponent(name));
  return control && IsStored(control->Name()) ? control : nullptr;
}

void TCertificateForm::FormShow(TObject*) { SetOuterHeightAndCenter(Screen::Height() - 50); }

void TCertificateForm::OKButtonClick(TObject*) {
  const std::string key = FDaneUcznia->strKluczUcznia;
  FGlowna->WczytajZapiszDane->vFunZastapUcznia(key);
  SetModalResult(mrOk);
  Close();
}

void TCertificateForm::CancelButtonClick(TObject*) { Close(); }

void TCertificateForm::LoadSchoolDataButtonClick(TObject*) {
  // Template field -> certificate control; every pair is copied, an empty field empties its control.
  static const std::pair<const char*, const char*> kPary[] = {
      {"ZMIENNA_RokSzkolny1_DATA_EDIT", "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"},
      {"ZMIENNA_RokSzkolny2_DATA_EDIT", "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"},
      {"ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Klasa_STR1_DATA_EDIT"},
      {"ZMIENNA_Szkola1_DATA_EDIT", "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT"},
      {"ZMIENNA_Szkola2_DATA_EDIT", "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT"},
      {"ZMIENNA_ImieSzkoly1_DATA_EDIT", "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT"},
      {"ZMIENNA_ImieSzkoly2_DATA_EDIT", "ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT"},
      {"ZMIENNA_SzkolaWE_DATA_EDIT", "ZMIENNA_SzkolaWE_STR1_DATA_EDIT"},
      {"ZMIENNA_SzkolaMiasto_DATA_EDIT", "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT"},
      {"ZMIENNA_SzkolaWoj_DATA_EDIT", "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT"},
      {"ZMIENNA_KierunekWydzial_DATA_EDIT", "ZMIENNA_KierunekWydzial_STR1_DATA_EDIT"},
      {"ZMIENNA_OLetnim_DATA_EDIT", "ZMIENNA_OLetnim_STR1_DATA_EDIT"},
      {"ZMIENNA_PromocjaDoKlasy_DATA_EDIT", "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT"},
      {"ZMIENNA_Miejscowosc_DATA_EDIT", "ZMIENNA_Miejscowosc_STR1_DATA_EDIT"},
      {"ZMIENNA_MiejscowoscDnia_DATA_EDIT", "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT"},
      {"ZMIENNA_MiejscowoscRok_DATA_EDIT", "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT"},
      {"ZMIENNA_ObowiazkoweEdu1_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT"},
      {"ZMIENNA_ObowiazkoweEdu2_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis2_STR2_DATA_EDIT"},
      {"ZMIENNA_ObowiazkoweEdu3_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis3_STR2_DATA_EDIT"},
      {"ZMIENNA_ObowiazkoweEdu4_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis4_STR2_DATA_EDIT"},
      {"ZMIENNA_ObowiazkoweEdu5_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis5_STR2_DATA_EDIT"},
      {"ZMIENNA_ObowiazkoweEdu6_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis6_STR2_DATA_EDIT"},
      {"ZMIENNA_Nadobowiazkowe1_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis1_STR2_DATA_EDIT"},
      {"ZMIENNA_Nadobowiazkowe2_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis2_STR2_DATA_EDIT"},
      {"ZMIENNA_Nadobowiazkowe3_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT"},
      {"ZMIENNA_Nadobowiazkowe4_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis4_STR2_DATA_EDIT"},
      {"ZMIENNA_Nadobowiazkowe5_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT"},
  };
  FDaneSzkoly->vFunWyczyscFormularz();
  FDaneSzkoly->vFunWczytajSzablonDanychSzkoly();
  for (const auto& [zrodlo, cel] : kPary) {
    auto* from = dynamic_cast<TControl*>(FDaneSzkoly->FindComponent(zrodlo));
    if (TControl* to = StoredControl(cel)) to->SetText(from ? from->Text() : "");
  }
}

void TCertificateForm::vFunWyczyscFormularz() {
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    if (!control) continue;
    for (const char* kind : kStoredKinds)
      if (control->Name().find(kind) != std::string::npos) control->SetText("");
  }
}

void TCertificateForm::vFunZapiszDoPliku(TextWriter& out) {
  if (!bMaSekcje()) return;
  vFunZapiszSekcje(*this, out, strSekcja, kStoredKinds);
}

void TCertificateForm::vFunWczytajZPliku(TextReader& in) {
  if (!bMaSekcje()) return;
  vFunWyczyscFormularz();
  vFunCzytajSekcje(in, strSekcja, [this](const std::string& name, const std::string& value) {
    if (TControl* control = StoredControl(name)) control->SetText(value);
  });
  vFunWypelnijDaneOsobowe();
}

void TCertificateForm::vFunWypelnijDaneOsobowe() {
  auto set = [this](const char* name, const std::string& value) {
    if (TControl* control = StoredControl(name)) control->SetText(value);
  };
  const TFDaneUcznia& p = *FDaneUcznia;
  const std::string ending = p.Plec_DATA_COMBOBOX->Text() == "mężczyzna" ? "" : "a";
  set("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", p.Imie_DATA_EDIT->Text() + " " + p.Nazwisko_DATA_EDIT->Text());
  set("ZMIENNA_DataUrodzenia_STR1_DATA_EDIT",
      p.UrodzonyDnia_DATA_EDIT->Text() + " " + p.UrodzonyRok_DATA_COMBOBOX->Text());
  set("ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", p.UrodzonyMiasto_DATA_COMBOBOX->Text());
  set("ZMIENNA_NumerPESEL_STR1_DATA_EDIT", p.NrPesel_DATA_EDIT->Text());
  set("ZMIENNA_UczeszczalA_STR1_DATA_EDIT", ending);
  set("ZMIENNA_OtrzymalA_STR1_DATA_EDIT", ending);
  set("ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", p.NrDziennika_DATA_EDIT->Text());
}

void TCertificateForm::vFunRysujSwiadectwo(bool bDrukuj) {
  classGrafikaRysowanie& g = *FGlowna->GrafikaRysowanie;
  classFunkcje& f = *FGlowna->Funkcje;
  g.vFunPrzygotujStrony();
  const std::string folder = f.strFunSciezkaGlownegoKatalogu();
  const std::string path = folder + "/kalibracja/" + members_.calibrationFile;
  TextReader in;
  if (!in.Open(path)) {
    const std::string report = "Funkcja: vFunRysujSwiadectwo()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" + path +
                               "\nKod błędu :" + KodBledu();
    f.vFunZapiszLog(report);
    g.CanvasStrona1.reset();
    g.CanvasStrona2.reset();
    Ui().MessageBox(report, "Błąd", MB_ICONSTOP);
    return;
  }
  // Which page a name part draws on, in the order the tests are made: the first that matches wins.
  struct Rodzaj {
    const char* czesc;
    int strona;
    bool linia;
  };
  static const Rodzaj kRodzaje[] = {
      {"_STR1_DATA_LABEL", 1, false},     {"_STR2_DATA_LABEL", 2, false},    {"_STR1_DATA_EDIT", 1, false},
      {"_STR2_DATA_EDIT", 2, false},      {"_STR1_DATA_COMBOBOX", 1, false}, {"_STR2_DATA_COMBOBOX", 2, false},
      {"_STR1_LINIA_Z_KROPEK", 1, true}, {"_STR2_LINIA_Z_KROPEK", 2, true},
  };
  std::string line;
  while (in.ReadLine(line)) {
    // A line that is no entry (a blank line) draws nothing, rather than the entry before it again.
    if (line.find('>') == std::string::npos) continue;
    g.vFunWczytajUstawieniaPola(line);
    if (line.find("GRAFIKA: ORZELEK") != std::string::npos) g.vFunRysujOrzelka(g.rectPole, g.CanvasStrona1.get());
    if (line.find("GRAFIKA: PIECZATKA") != std::string::npos) g.vFunRysujPieczatke(g.rectPole, g.CanvasStrona1.get());
    const std::string& name = g.strNazwaObiektu;
    for (const Rodzaj& r : kRodzaje) {
      if (name.find(r.czesc) == std::string::npos) continue;
      TCanvas* canvas = r.strona == 1 ? g.CanvasStrona1.get() : g.CanvasStrona2.get();
      if (r.linia) {
        g.vFunRysujLinieZKropek(g.rectPole, canvas);
      } else if (auto* control = dynamic_cast<TControl*>(FindComponent(name))) {
        // The one-letter box after "w" prints nothing at all while it is empty.
        const bool skip = r.czesc == std::string("_STR1_DATA_EDIT") &&
                          name.find("ZMIENNA_SzkolaWE") != std::string::npos && control->Text().empty();
        if (!skip) g.vFunRysujTekst(g.rectPole, control->Text(), canvas);
      }
      break;  // an entry naming no control of this form is skipped
    }
  }
  in.Close();
  FGlowna->TabSheet2->SetTabVisible(true);
  if (bDrukuj) {
    g.CanvasStrona1.reset();
    g.CanvasStrona2.reset();
    return;
  }
  TBitmap tlo;
  if (FileExists(folder + "/grafika/" + members_.previewPage1) && tlo.LoadFromFile(folder + "/grafika/" + members_.previewPage1))
    FGlowna->Image1->SetPicture(tlo.Image());
  if (FileExists(folder + "/grafika/" + members_.previewPage2) && tlo.LoadFromFile(folder + "/grafika/" + members_.previewPage2))
    FGlowna->Image2->SetPicture(tlo.Image());
  g.vFunPokazPodglad();
}
