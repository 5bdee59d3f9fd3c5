/*
 * Edits the school data template in a dialog of two pages. Each page shows a scanned form image
 * with the edit boxes of SchoolTemplateTable laid on it, and those boxes are bound by name to the
 * ZMIENNA_..._DATA_EDIT members. Showing the dialog clears the boxes and fills them from
 * dane_szkoly.set. It then puts default school years into empty year boxes and writes TRUE under
 * the setting "<SZABLON DANYCH SZKOLY>". OK writes each box as one "<name>value" line; loading
 * matches lines to boxes by name, so their order does not matter when reading.
 */
#include "app/DaneSzkoly.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/Funkcjeunit.h"
#include "app/SchoolTemplateTable.h"
#include "documents/BlankPageWindow.h"
#include "platform/Clock.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "platform/TextFile.h"

using namespace platform;
using layout_table::Kind;

TFDaneSzkoly* FDaneSzkoly = nullptr;

namespace {

// The buttons are placed from the right edge: with a width of 728, OK spans 552 to 632 and Anuluj
// 640 to 720, leaving 8 pixels between them and at the edge.
constexpr int kClientWidth = 728, kClientHeight = 677;
const char* const kPlik = "/dane_szkoly.set";
// Written beside the template and renamed over it, so a failed write leaves the old one whole.

bool bPoleSzablonu(const std::string& name) { return name.find("_DATA_EDIT") != std::string::npos; }

}  // namespace

TFDaneSzkoly::TFDaneSzkoly(TComponent* owner) : TForm(owner, "FDaneSzkoly") {
  SetDialog("Szablon danych", kClientWidth, kClientHeight);
  OnShow = [this](TObject* s) { FormShow(s); };

  const std::string programFolder = classFunkcje().strFunSciezkaKataloguProgramu();
  const blank_pages::Pages pages = blank_pages::BuildPages(
      *this, {"Szablon danych szkoły", "Image1", programFolder + "/formularze/szablon_str1.jpg"},
      {"Szablon strony głównej arkusza ocen", "Image2", programFolder + "/formularze/szablon_str2.jpg"});
  Panel1 = pages.panel;
  PageControl1 = pages.pageControl;
  TabSheet1 = pages.tabs[0];
  TabSheet2 = pages.tabs[1];
  ScrollBox1 = pages.boxes[0];
  ScrollBox2 = pages.boxes[1];
  Image1 = pages.images[0];
  Image2 = pages.images[1];
  OKButton = new TButton(this, Panel1, "OKButton", "OK");
  OKButton->SetBounds(kClientWidth - 176, 8, 80, 25);
  OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
  AnulujButton = new TButton(this, Panel1, "AnulujButton", "Anuluj");
  AnulujButton->SetBounds(kClientWidth - 88, 8, 80, 25);
  AnulujButton->OnClick = [this](TObject* s) { AnulujButtonClick(s); };

  // The table's boxes and labels, in its order: that is the form's component order.
  const auto tabOrder = blank_pages::LayControls(*this, SchoolTemplateTable(), pages,
                                                 {double(kSchoolTemplateScanWidth) / layout_table::kPageWidth,
                                                  double(kSchoolTemplateScanHeight) / layout_table::kPageHeight});

  // Each entry pairs a member with the component name its box got from the table. The macro takes
  // that name from the member's own spelling, so a box in the table must carry exactly that name.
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
  // A member left out of this list is not set here. A name the table lacks, or a component that is
  // not a TEdit, ends the program at once instead of leaving a null pointer for later use.
  for (const Pole& p : pola) {
    this->*p.member = dynamic_cast<TEdit*>(FindComponent(p.name));
    if (!(this->*p.member)) std::abort();  // the table and the members went out of step
  }

  // Tab order: each page's boxes in reading order, then the buttons.
  std::vector<TControl*> chain = {PageControl1};
  // tabOrder holds one list of controls per page, so page one's boxes come before page two's, with
  // PageControl1 leading the chain.
  for (const auto& page : tabOrder) chain.insert(chain.end(), page.begin(), page.end());
  chain.push_back(OKButton);
  chain.push_back(AnulujButton);
  ChainTabOrder(chain);
}

void TFDaneSzkoly::FormShow(TObject*) {
  // In year Y, RokSzkolny1 gets Y and RokSzkolny2 gets Y+1, but only where the box is still empty
  // after the template has been loaded, so saved years are kept.
  const int year = UtcNow().year;
  TFDaneSzkoly::vFunWyczyscFormularz();
  vFunWczytajSzablonDanychSzkoly();
  if (ZMIENNA_RokSzkolny1_DATA_EDIT->Text().empty()) ZMIENNA_RokSzkolny1_DATA_EDIT->SetText(std::to_string(year));
  if (ZMIENNA_RokSzkolny2_DATA_EDIT->Text().empty()) ZMIENNA_RokSzkolny2_DATA_EDIT->SetText(std::to_string(year + 1));
  // Written on each showing, whether or not the template file could be read.
  classFunkcje().bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
}

// vFunZapiszSzablonDanychSzkoly closes the dialog itself on success; on failure it returns after
// its report.
void TFDaneSzkoly::OKButtonClick(TObject*) {
  vFunZapiszSzablonDanychSzkoly();
  // After a failed write the dialog closes too, once the report has been shown.
  Close();
}

void TFDaneSzkoly::AnulujButtonClick(TObject*) { Close(); }

// Only controls whose name contains "_DATA_EDIT" are touched, so labels, buttons and the page
// controls keep their text.
void TFDaneSzkoly::vFunWyczyscFormularz() {
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    if (control && bPoleSzablonu(control->Name())) control->SetText("");
  }
}

void TFDaneSzkoly::vFunZapiszSzablonDanychSzkoly() {
  classFunkcje funkcje;
  const std::string path = funkcje.strFunSciezkaGlownegoKatalogu() + kPlik;
  // The template is written anew beside itself and takes the old one's place only when complete.
  TextWriter out;
  if (out.Open(path, TextWriter::Mode::Rewrite)) {
    for (int i = 0; i < ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(Components(i));
      // Lines go out in component order, which the constructor takes from the table. Each text
      // passes through OneLineText, since the loader reads exactly one value per line.
      if (control && bPoleSzablonu(control->Name()))
        out.WriteLine("<" + control->Name() + ">" + OneLineText(control->Text()));
    }
    if (out.Close()) {
      Close();
      return;
    }
  }
  // FailedStep tells which stage broke: a write, or the replacement of the old file; any other
  // step is reported as a failure to open.
  const char* sentence = out.FailedStep() == RewriteStep::Write     ? "Błąd zapisu pliku\n"
                         : out.FailedStep() == RewriteStep::Replace ? "Błąd podczas próby zastąpienia pliku\n"
                                                                    : "Błąd otwarcia pliku do zapisu\n";
  funkcje.vFunZglosBlad("Funkcja: vFunZapiszSzablonDanychSzkoly()\n\n" + std::string(sentence) + path +
                        "\nKod błędu: " + KodBledu());
}

void TFDaneSzkoly::vFunWczytajSzablonDanychSzkoly() {
  TFDaneSzkoly::vFunWyczyscFormularz();
  classFunkcje funkcje;
  const std::string path = funkcje.strFunSciezkaGlownegoKatalogu() + kPlik;
  TextReader in;
  // If the file cannot be opened, the error is reported and the boxes stay empty, since they were
  // cleared first.
  if (!in.Open(path)) {
    funkcje.vFunZglosBlad("Funkcja: vFunWczytajSzablonDanychSzkoly()\n\nBłąd otwarcia pliku do odczytu\n" + path +
                          "\nKod błędu: " + KodBledu());
    return;
  }
  std::string line;
  while (in.ReadLine(line)) {
    // The value is everything after the first '>' in the line, and the name lies between the first
    // '<' and the next '>' after it. For "<ZMIENNA_Klasa_DATA_EDIT>3a" that gives the name
    // ZMIENNA_Klasa_DATA_EDIT and the value "3a"; a later '>' stays in the value.
    const size_t gt = line.find('>');
    if (gt == std::string::npos) continue;
    const size_t lt = line.find('<');
    if (lt == std::string::npos) continue;
    const size_t end = line.find('>', lt + 1);
    if (end == std::string::npos) continue;
    const std::string name = line.substr(lt + 1, end - lt - 1);
    // Lines for other names, or for names with no component, are skipped without a report.
    if (!bPoleSzablonu(name)) continue;
    if (auto* box = dynamic_cast<TControl*>(FindComponent(name))) box->SetText(line.substr(gt + 1));
  }
  in.Close();
}
