#include "DaneSzkoly.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Clock.h"
#include "Files.h"
#include "Funkcjeunit.h"
#include "Jpeg.h"
#include "SchoolTemplateTable.h"
#include "TextFile.h"

using namespace platform;
using layout_table::Kind;

TFDaneSzkoly* FDaneSzkoly = nullptr;

namespace {

constexpr int kClientWidth = 728, kClientHeight = 677, kPanelHeight = 41;
const char* const kPlik = "/dane_szkoly.set";
// Written beside the template and renamed over it, so a failed write leaves the old one whole.
const char* const kPlikTymczasowy = "/dane_szkoly.tmp";

bool bPoleSzablonu(const std::string& name) { return name.find("_DATA_EDIT") != std::string::npos; }

// Page units to pixels of the blank page shown in a tab.
QRect ToScan(const layout_table::Object& o) {
  const double sx = double(kSchoolTemplateScanWidth) / layout_table::kPageWidth;
  const double sy = double(kSchoolTemplateScanHeight) / layout_table::kPageHeight;
  const int x1 = int(o.x1 * sx + 0.5), y1 = int(o.y1 * sy + 0.5);
  const int x2 = int(o.x2 * sx + 0.5), y2 = int(o.y2 * sy + 0.5);
  return QRect(x1, y1, std::max(4, x2 - x1), std::max(4, y2 - y1));
}

// A label's printed size at the scale of the blank page.
TFont ScreenFont(const layout_table::Object& o) {
  TFont f;
  f.Name = o.font;
  const double sy = double(kSchoolTemplateScanHeight) / layout_table::kPageHeight;
  f.Height = -std::max(8, int(o.size * 96.0 / 72.0 * sy + 0.5));
  f.Bold = o.bold;
  f.Italic = o.italic;
  return f;
}

void ShowPicture(TImage* image, const std::string& path) {
  image->SetStretch(true);
  image->SetBounds(0, 0, kSchoolTemplateScanWidth, kSchoolTemplateScanHeight);
  TJPEGImage jpeg;
  // A missing picture leaves the boxes over an empty page; the template still works.
  if (jpeg.LoadFromFile(path)) image->SetPicture(jpeg.Image());
}

}  // namespace

TFDaneSzkoly::TFDaneSzkoly(TComponent* owner) : TForm(owner, "FDaneSzkoly") {
  SetCaption("Szablon danych");
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -11;
  SetFont(font);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(kClientWidth, kClientHeight);
  OnShow = [this](TObject* s) { FormShow(s); };

  Panel1 = new TPanel(this, this, "Panel1");
  Panel1->SetHeight(kPanelHeight);
  Panel1->SetAlign(TAlign::alBottom);
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  OKButton->SetBounds(kClientWidth - 176, 8, 80, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  AnulujButton = new TButton(this, Panel1, "AnulujButton", "Anuluj");
  AnulujButton->SetBounds(kClientWidth - 88, 8, 80, 25);
  AnulujButton->OnClick = [this](TObject* s) { AnulujButtonClick(s); };

  PageControl1 = new TPageControl(this, this, "PageControl1");
  PageControl1->SetAlign(TAlign::alClient);
  TabSheet1 = new TTabSheet(this, PageControl1, "TabSheet1", "Szablon danych szkoły");
  TabSheet2 = new TTabSheet(this, PageControl1, "TabSheet2", "Szablon strony głównej arkusza ocen");
  ScrollBox1 = new TScrollBox(this, TabSheet1, "ScrollBox1");
  ScrollBox1->SetAlign(TAlign::alClient);
  ScrollBox2 = new TScrollBox(this, TabSheet2, "ScrollBox2");
  ScrollBox2->SetAlign(TAlign::alClient);
  Image1 = new TImage(this, ScrollBox1, "Image1");
  Image2 = new TImage(this, ScrollBox2, "Image2");
  const std::string programFolder = classFunkcje().strFunSciezkaKataloguProgramu();
  ShowPicture(Image1, programFolder + "/formularze/szablon_str1.jpg");
  ShowPicture(Image2, programFolder + "/formularze/szablon_str2.jpg");

  // The table's boxes and labels, in its order: that is the form's component order.
  const layout_table::Table table = SchoolTemplateTable();
  std::vector<std::pair<int, QWidget*>> tabOrder[2];
  for (int i = 0; i < table.count; ++i) {
    const layout_table::Object& o = table.objects[i];
    TScrollBox* box = o.page == 2 ? ScrollBox2 : ScrollBox1;
    TControl* control = nullptr;
    if (o.kind == Kind::Edit) {
      auto* edit = new TEdit(this, box, o.name);
      edit->SetMaxLength(o.limit);
      tabOrder[o.page == 2 ? 1 : 0].emplace_back(o.tabOrder, edit->Widget());
      control = edit;
    } else if (o.kind == Kind::Label) {
      auto* label = new TLabel(this, box, o.name, o.text);
      label->SetTransparent(true);
      label->SetAlignment(o.align);
      label->SetFont(ScreenFont(o));
      control = label;
    }
    if (!control) continue;  // drawn into the picture
    const QRect r = ToScan(o);
    control->SetBounds(r.x(), r.y(), r.width(), r.height());
  }
  ScrollBox1->UpdateContentSize();
  ScrollBox2->UpdateContentSize();

  struct Pole {
    const char* name;
    TEdit* TFDaneSzkoly::*member;
  };
#define POLE(n) \
  { #n, &TFDaneSzkoly::n }
  const Pole pola[] = {
      POLE(ZMIENNA_SzkolaWoj_DATA_EDIT),
      POLE(ZMIENNA_SzkolaMiasto_DATA_EDIT),
      POLE(ZMIENNA_RokSzkolny2_DATA_EDIT),
      POLE(ZMIENNA_RokSzkolny1_DATA_EDIT),
      POLE(ZMIENNA_PromocjaDoKlasy_DATA_EDIT),
      POLE(ZMIENNA_Miejscowosc_DATA_EDIT),
      POLE(ZMIENNA_MiejscowoscRok_DATA_EDIT),
      POLE(ZMIENNA_MiejscowoscDnia_DATA_EDIT),
      POLE(ZMIENNA_Klasa_DATA_EDIT),
      POLE(ZMIENNA_ImieSzkoly1_DATA_EDIT),
      POLE(ZMIENNA_Szkola2_DATA_EDIT),
      POLE(ZMIENNA_Szkola1_DATA_EDIT),
      POLE(ZMIENNA_Nadobowiazkowe3_DATA_EDIT),
      POLE(ZMIENNA_Nadobowiazkowe2_DATA_EDIT),
      POLE(ZMIENNA_Nadobowiazkowe1_DATA_EDIT),
      POLE(ZMIENNA_ObowiazkoweEdu3_DATA_EDIT),
      POLE(ZMIENNA_ObowiazkoweEdu2_DATA_EDIT),
      POLE(ZMIENNA_ObowiazkoweEdu1_DATA_EDIT),
      POLE(ZMIENNA_ImieSzkoly2_DATA_EDIT),
      POLE(ZMIENNA_SzkolaWE_DATA_EDIT),
      POLE(ZMIENNA_KierunekWydzial_DATA_EDIT),
      POLE(ZMIENNA_OLetnim_DATA_EDIT),
      POLE(ZMIENNA_ObowiazkoweEdu4_DATA_EDIT),
      POLE(ZMIENNA_ObowiazkoweEdu5_DATA_EDIT),
      POLE(ZMIENNA_ObowiazkoweEdu6_DATA_EDIT),
      POLE(ZMIENNA_Nadobowiazkowe4_DATA_EDIT),
      POLE(ZMIENNA_Nadobowiazkowe5_DATA_EDIT),
      POLE(ZMIENNA_NazwaSzkoly_DATA_EDIT),
      POLE(ZMIENNA_NazwaSzkoly1_DATA_EDIT),
      POLE(ZMIENNA_NazwaSzkoly2_DATA_EDIT),
      POLE(ZMIENNA_NazwaSzkoly3_DATA_EDIT),
      POLE(ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT),
      POLE(ZMIENNA_SzkolaNiepPodNr_DATA_EDIT),
      POLE(ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT),
      POLE(ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT),
      POLE(ZMIENNA_DecyzjaNr_DATA_EDIT),
      POLE(ZMIENNA_DecyzjaZDnia_DATA_EDIT),
  };
#undef POLE
  for (const Pole& p : pola) {
    this->*p.member = dynamic_cast<TEdit*>(FindComponent(p.name));
    if (!(this->*p.member)) std::abort();  // the table and the members went out of step
  }

  // Tab order: each page's boxes in reading order, then the buttons.
  std::vector<QWidget*> chain = {PageControl1->Widget()};
  for (auto& page : tabOrder) {
    std::stable_sort(page.begin(), page.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& entry : page) chain.push_back(entry.second);
  }
  chain.push_back(OKButton->Widget());
  chain.push_back(AnulujButton->Widget());
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TFDaneSzkoly::FormShow(TObject*) {
  const int year = UtcNow().year;
  TFDaneSzkoly::vFunWyczyscFormularz();
  vFunWczytajSzablonDanychSzkoly();
  if (ZMIENNA_RokSzkolny1_DATA_EDIT->Text().empty()) ZMIENNA_RokSzkolny1_DATA_EDIT->SetText(std::to_string(year));
  if (ZMIENNA_RokSzkolny2_DATA_EDIT->Text().empty()) ZMIENNA_RokSzkolny2_DATA_EDIT->SetText(std::to_string(year + 1));
  classFunkcje().bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
}

void TFDaneSzkoly::OKButtonClick(TObject*) {
  vFunZapiszSzablonDanychSzkoly();
  // After a failed write the dialog closes too, once the report has been shown.
  Close();
}

void TFDaneSzkoly::AnulujButtonClick(TObject*) { Close(); }

void TFDaneSzkoly::vFunWyczyscFormularz() {
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    if (control && bPoleSzablonu(control->Name())) control->SetText("");
  }
}

void TFDaneSzkoly::vFunZapiszSzablonDanychSzkoly() {
  classFunkcje funkcje;
  const std::string folder = funkcje.strFunSciezkaGlownegoKatalogu();
  const std::string path = folder + kPlik;
  const std::string temp = folder + kPlikTymczasowy;
  auto report = [&](const std::string& code) {
    funkcje.vFunZglosBlad("Funkcja: vFunZapiszSzablonDanychSzkoly()\n\nBłąd otwarcia pliku do zapisu\n" + path +
                          "\nKod błędu: " + code);
  };

  TextWriter out;
  if (!out.Open(temp, TextWriter::Mode::Truncate)) {
    report(KodBledu());
    return;
  }
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    if (control && bPoleSzablonu(control->Name())) out.WriteLine("<" + control->Name() + ">" + control->Text());
  }
  if (!out.Close() || !ReplaceFile(temp, path)) {
    const std::string code = KodBledu();
    DeleteFile(temp);
    report(code);
    return;
  }
  Close();
}

void TFDaneSzkoly::vFunWczytajSzablonDanychSzkoly() {
  TFDaneSzkoly::vFunWyczyscFormularz();
  classFunkcje funkcje;
  const std::string path = funkcje.strFunSciezkaGlownegoKatalogu() + kPlik;
  TextReader in;
  if (!in.Open(path)) {
    funkcje.vFunZglosBlad("Funkcja: vFunWczytajSzablonDanychSzkoly()\n\nBłąd otwarcia pliku do odczytu\n" + path +
                          "\nKod błędu: " + KodBledu());
    return;
  }
  std::string line;
  while (in.ReadLine(line)) {
    const size_t gt = line.find('>');
    if (gt == std::string::npos) continue;
    const size_t lt = line.find('<');
    if (lt == std::string::npos) continue;
    const size_t end = line.find('>', lt + 1);
    if (end == std::string::npos) continue;
    const std::string name = line.substr(lt + 1, end - lt - 1);
    if (!bPoleSzablonu(name)) continue;
    if (auto* box = dynamic_cast<TControl*>(FindComponent(name))) box->SetText(line.substr(gt + 1));
  }
  in.Close();
}
