#include "certificates/CertificateForm.h"

#include "documents/BlankPageWindow.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Jpeg.h"
#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"

using namespace platform;
using layout_table::Kind;

const std::initializer_list<const char*> kStoredKinds = {"_STR1_DATA_EDIT", "_STR2_DATA_EDIT", "_STR1_DATA_COMBOBOX",
                                                         "_STR2_DATA_COMBOBOX"};

namespace {
constexpr int kClientWidth = 745, kClientHeight = 732;

const char* const kGrades[] = {"celujący",       "bardzo dobry",     "dobry",          "dostateczny",
                               "dopuszczający",  "niedostateczny",   "uczęszczała",    "nie uczęszczała",
                               "uczęszczał",     "nie uczęszczał",   "uczestniczyła",  "nie uczestniczyła",
                               "uczestniczył ",  "nie uczestniczył", "zwolniona",      "zwolniony"};

bool IsStored(const std::string& name) {
  return std::any_of(kStoredKinds.begin(), kStoredKinds.end(),
                     [&](const char* kind) { return name.find(kind) != std::string::npos; });
}

}  // namespace

TCertificateForm::TCertificateForm(TComponent* owner, std::string name, const layout_table::Table& table,
                                   const CertificateMembers& members)
    : TDocumentForm(owner, std::move(name), members.sectionTag), members_(members) {
  vFunZbudujOkno(table);
}

void TCertificateForm::vFunZbudujOkno(const layout_table::Table& table) {
  SetDialog(members_.caption, kClientWidth, kClientHeight);
  OnShow = [this](TObject* s) { FormShow(s); };

  const std::string programFolder = classFunkcje().strFunSciezkaKataloguProgramu();
  const blank_pages::Pages pages =
      blank_pages::BuildPages(*this, {"Strona 1", "ImageSide1", programFolder + "/" + members_.scanPage1},
                              {"Strona2", "ImageSide2", programFolder + "/" + members_.scanPage2});
  Panel1 = pages.panel;
  PageControl1 = pages.pageControl;
  TabSheet1 = pages.tabs[0];
  TabSheet2 = pages.tabs[1];
  ScrollBox1 = pages.boxes[0];
  ScrollBox2 = pages.boxes[1];
  ImageSide1 = pages.images[0];
  ImageSide2 = pages.images[1];

  LoadSchoolDataButton = new TButton(this, Panel1, "LoadSchoolDataButton", "Załaduj szablon danych szkoły");
  LoadSchoolDataButton->SetBounds(8, 8, 220, 25);
  LoadSchoolDataButton->OnClick = [this](TObject* s) { LoadSchoolDataButtonClick(s); };
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  OKButton->SetBounds(kClientWidth - 176, 8, 80, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  CancelButton = new TButton(this, Panel1, "CancelButton", "Anuluj");
  CancelButton->SetBounds(kClientWidth - 88, 8, 80, 25);
  CancelButton->OnClick = [this](TObject* s) { CancelButtonClick(s); };

  const bool firstClassOrder = members_.firstClassGradeOrder;
  const auto tabOrder = blank_pages::LayControls(
      *this, table, pages,
      {double(layout_table::kScanWidth) / layout_table::kPageWidth,
       double(layout_table::kScanHeight) / layout_table::kPageHeight},
      [firstClassOrder](TComboBox& combo) {
        for (const char* grade : kGrades) combo.Items().Add(grade);
        if (firstClassOrder) {
          // This form lists the last two grades the other way round.
          combo.Items().Clear();
          for (int g = 0; g < 14; ++g) combo.Items().Add(kGrades[g]);
          combo.Items().Add("zwolniony");
          combo.Items().Add("zwolniona");
        }
      });

  // Tab order: the bottom panel and the page control in the form's order, each page's boxes in the
  // order of reading.
  std::vector<QWidget*> panel = {LoadSchoolDataButton->Widget(), OKButton->Widget(), CancelButton->Widget()};
  std::vector<QWidget*> chain = {PageControl1->Widget()};
  for (const auto& page : tabOrder) chain.insert(chain.end(), page.begin(), page.end());
  chain.insert(members_.pageControlFirstInTabOrder ? chain.end() : chain.begin(), panel.begin(), panel.end());
  blank_pages::ChainTabOrder(chain);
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
