#include "certificates/ClassCertificateTable.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using layout_table::Kind;
using layout_table::Object;

constexpr const char* kVariables1 = "STR1 ZMIENNA:";
constexpr const char* kVariables2 = "STRONA2 ZMIENNA:";
constexpr const char* kFixed1 = "STRONA1 STALY:";
constexpr const char* kFixed2 = "STRONA2 STALY:";

using namespace layout_table::writing;

struct Control {
  const char* name;
  Kind kind;
  Box box;
  int align;
  const char* text;
  int limit;
  unsigned flags;
  bool dotted;  // a dotted line runs under the value
};

constexpr unsigned kDisabled = layout_table::kDisabled;
constexpr unsigned kReadOnly = layout_table::kReadOnly;

// Page 1 stored controls in tab order.
const Control kPage1Controls[] = {
    {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", Kind::Edit, Line(100, 785, 572), kCentre, "Imie i Nazwisko", 43,
     kDisabled | kReadOnly, true},
    {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", Kind::Edit, Line(100, 320, 640), kCentre, "data urodzenia", 28,
     kDisabled | kReadOnly, true},
    {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", Kind::Edit, Line(340, 560, 640), kCentre, "miejsce urodzenia", 28,
     kDisabled | kReadOnly, true},
    {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", Kind::Edit, Line(580, 785, 640), kCentre, "pesel", 28, kDisabled | kReadOnly,
     true},
    {"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", Kind::Edit, Line(170, 184, 710), kLeft, "a", 1, kDisabled, false},
    {"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", Kind::Edit, Line(310, 360, 710), kCentre, "2002", 4, 0, true},
    {"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", Kind::Edit, Line(370, 420, 710), kCentre, "2003", 4, 0, true},
    {"ZMIENNA_Klasa_STR1_DATA_EDIT", Kind::Edit, Line(492, 785, 710), kCentre, "klasa", 15, 0, true},
    {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", Kind::Edit, Line(100, 785, 205), kCentre,
     "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", 72, 0, true},
    {"ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT", Kind::Edit, Line(100, 785, 237), kCentre,
     "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT", 72, 0, true},
    {"ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT", Kind::Edit, Line(128, 785, 289), kCentre, "imie szkoly", 69, 0, true},
    {"ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT", Kind::Edit, Line(100, 785, 321), kCentre, "imie szkoly cd", 72, 0, true},
    {"ZMIENNA_SzkolaWE_STR1_DATA_EDIT", Kind::Edit, Line(114, 130, 360), kLeft, "a", 1, 0, false},
    {"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", Kind::Edit, Line(136, 480, 360), kCentre, "miasto szkoly", 32, 0, true},
    {"ZMIENNA_SzkolaWoj_STR1_DATA_EDIT", Kind::Edit, Line(524, 785, 360), kCentre, "woj szkoly", 32, 0, true},
    {"ZMIENNA_KierunekWydzial_STR1_DATA_EDIT", Kind::Edit, Line(314, 785, 765), kCentre, "a", 40, 0, true},
    {"ZMIENNA_OLetnim_STR1_DATA_EDIT", Kind::Edit, Line(114, 350, 820), kCentre, "letnim cyklu", 32, 0, true},
    {"ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", Kind::Edit, Line(342, 540, 885), kCentre, "uchwala dnia", 23, 0, true},
    {"ZMIENNA_UchwalaRok_STR1_DATA_EDIT", Kind::Edit, Line(546, 596, 885), kCentre, "1980", 4, 0, true},
    {"ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT", Kind::Edit, Line(98, 126, 940), kRight, "imie szkoly", 3, 0, false},
    {"ZMIENNA_OtrzymalA_STR1_DATA_EDIT", Kind::Edit, Line(188, 202, 940), kLeft, "imie szkoly", 1, kDisabled, false},
    {"ZMIENNA_PromocjiE_STR1_DATA_EDIT", Kind::Edit, Line(262, 276, 940), kLeft, "imie szkoly", 1, 0, false},
    {"ZMIENNA_PromDoKlasy_STR1_DATA_EDIT", Kind::Edit, Line(346, 785, 940), kCentre, "promocja klasa", 32, 0, true},
    {"ZMIENNA_Miejscowosc_STR1_DATA_EDIT", Kind::Edit, Line(100, 340, 1010), kCentre, "miejscowosc", 33, 0, true},
    {"ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT", Kind::Edit, Line(386, 560, 1010), kCentre, "dnia", 23, 0, true},
    {"ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT", Kind::Edit, Line(566, 616, 1010), kCentre, "1980", 4, 0, true},
    {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Kind::Edit, Line(390, 525, 502), kCentre, "12345", 11, kReadOnly, true},
};

struct Label {
  const char* name;
  int page;
  Box box;
  int size;
  int align;
  bool bold;
  const char* caption;
};

const Label kLabels[] = {
    {"STALY_SwiadectwoSzkolne_STR1_DATA_LABEL", 1, {150, 405, 735, 455}, 22, kCentre, true, "ŚWIADECTWO SZKOLNE"},
    {"STALY_ImieNazwisko_STR1_DATA_LABEL", 1, Caption(372, 512, 591), kCaptionSize, kCentre, false,
     "imię (imiona) i nazwisko"},
    {"STALY_DataUrodzenia_STR1_DATA_LABEL", 1, Caption(150, 270, 659), kCaptionSize, kCentre, false, "data urodzenia"},
    {"STALY_MiejsceUrodzenia_STR1_DATA_LABEL", 1, Caption(390, 510, 659), kCaptionSize, kCentre, false,
     "miejsce urodzenia"},
    {"STALY_NumerPESEL_STR1_DATA_LABEL", 1, Caption(622, 742, 659), kCaptionSize, kCentre, false, "numer PESEL"},
    {"STALY_Uczeszczal_STR1_DATA_LABEL", 1, Line(98, 170, 710), kValueSize, kRight, false, "uczęszczał"},
    {"STALY_WRokuSzkolnym_STR1_DATA_LABEL", 1, Line(190, 306, 710), kValueSize, kLeft, false, "w roku szkolnym"},
    {"STALY_Slash_STR1_DATA_LABEL", 1, Line(360, 370, 710), kValueSize, kCentre, false, "/"},
    {"STALY_DoKlasy_STR1_DATA_LABEL", 1, Line(428, 488, 710), kValueSize, kLeft, false, "do klasy"},
    {"STALY_NazwaSzkoly_STR1_DATA_LABEL", 1, Caption(372, 512, 256), kCaptionSize, kCentre, false, "( nazwa szkoły )"},
    {"STALY_Im_STR1_DATA_LABEL", 1, Line(100, 126, 289), kValueSize, kLeft, false, "im."},
    {"STALY_SzkolaW_STR1_DATA_LABEL", 1, Line(98, 114, 360), kValueSize, kRight, false, "w"},
    {"STALY_SzkolaWoj_STR1_DATA_LABEL", 1, Line(488, 520, 360), kValueSize, kLeft, false, "woj."},
    {"STALY_KierunekWydzial_STR1_DATA_LABEL", 1, Line(100, 310, 765), kValueSize, kLeft, false,
     "kierunek / wydział / specjalność"},
    {"STALY_OLetnim_STR1_DATA_LABEL", 1, Line(100, 112, 820), kValueSize, kLeft, false, "o"},
    {"STALY_OLetnimCyklu_STR1_DATA_LABEL", 1, Line(354, 520, 820), kValueSize, kLeft, false,
     "letnim cyklu kształcenia."},
    {"STALY_UchwalaRadyPedagogicznej_STR1_DATA_LABEL", 1, Line(100, 340, 885), kValueSize, kLeft, false,
     "Uchwałą Rady Pedagogicznej z dnia"},
    {"STALY_UchwalaR_STR1_DATA_LABEL", 1, Line(600, 616, 885), kValueSize, kLeft, false, "r."},
    {"STALY_Otrzymal_STR1_DATA_LABEL", 1, Line(130, 188, 940), kValueSize, kLeft, false, "otrzymał"},
    {"STALY_Promocji_STR1_DATA_LABEL", 1, Line(207, 262, 940), kValueSize, kLeft, false, "promocj"},
    {"STALY_PromDoKlasy_STR1_DATA_LABEL", 1, Line(283, 342, 940), kValueSize, kLeft, false, "do klasy"},
    {"STALY_Miejscowosc_STR1_DATA_LABEL", 1, Caption(170, 270, 1029), kCaptionSize, kCentre, false, "( miejscowość )"},
    {"STALY_MiejscowoscDnia_STR1_DATA_LABEL", 1, Line(342, 384, 1010), kValueSize, kLeft, false, ", dnia"},
    {"STALY_MiejscowoscRok_STR1_DATA_LABEL", 1, Line(620, 636, 1010), kValueSize, kLeft, false, "r."},
    {"STALY_NrNaSwiadectwie_STR1_DATA_LABEL", 1, Line(360, 386, 502), kValueSize, kRight, false, "Nr"},
    {"STALY_Dyrektor_STR1_DATA_LABEL", 1, Line(560, 785, 1117), kValueSize, kCentre, false, "DYREKTOR"},
    {"STALY_PieczecIPodpis_STR1_DATA_LABEL", 1, Caption(602, 742, 1196), kCaptionSize, kCentre, false,
     "( pieczęć, podpis )"},
    {"STALY_MENiS_STR1_DATA_LABEL", 1, {50, 45, 200, 70}, 10, kLeft, false, "ART-II/205/3"},
    {"STALY_WynikiKlasyfikacjiKoncowoRocznej_STR2_DATA_LABEL",
     2,
     {100, 60, 785, 95},
     14,
     kCentre,
     true,
     "WYNIKI KLASYFIKACJI KOŃCOWOROCZNEJ"},
    {"STALY_ObowiazkoweZajEduArt_STR2_DATA_LABEL", 2, Line(70, 440, 145), kValueSize, kLeft, true,
     "Obowiązkowe zajęcia edukacyjne artystyczne"},
    {"STALY_NadobowiazkoweZajPozalekcyjne_STR2_DATA_LABEL", 2, Line(70, 400, 734), kValueSize, kLeft, true,
     "Nadobowiązkowe zajęcia pozalekcyjne"},
    {"STALY_SzczegolneOsiagniecia_STR2_DATA_LABEL", 2, Line(70, 300, 940), kValueSize, kLeft, true,
     "Szczególne osiągnięcia"},
    {"STALY_Nauczyciel_STR2_DATA_LABEL", 2, Line(560, 800, 1150), kValueSize, kCentre, false, "NAUCZYCIEL*"},
    {"STALY_SkalaOcen1_STR2_DATA_LABEL", 2, Caption(60, 420, 1238), kCaptionSize, kLeft, false,
     "Skala ocen z zajęć edukacyjnych: celujący, bardzo dobry,"},
    {"STALY_SkalaOcen2_STR2_DATA_LABEL", 2, Caption(60, 420, 1255), kCaptionSize, kLeft, false,
     "dobry, dostateczny, dopuszczający, niedostateczny."},
    {"STALY_SkalaOcen3_STR2_DATA_LABEL", 2, Caption(60, 420, 1272), kCaptionSize, kLeft, false,
     "* W szkołach muzycznych - podpis nauczyciela przedmiotu głównego."},
};

// Page 2: three tables of rows, each row a name box (and a grade box) over dotted lines.
constexpr int kRowHeight = 32;
constexpr int kTableLeft = 60, kTableRight = 825, kColumnRule = 570;
constexpr int kCompulsoryTop = 150, kCompulsoryRows = 17;
constexpr int kExtraTop = 740, kExtraRows = 5;
constexpr int kAchievementTop = 946, kAchievementRows = 5;

constexpr Box NameCell(int top, int row) { return Line(kTableLeft + 10, kColumnRule - 10, top + row * kRowHeight - 6); }
constexpr Box GradeCell(int top, int row) {
  return Line(kColumnRule + 10, kTableRight - 10, top + row * kRowHeight - 6);
}
constexpr Box WideCell(int top, int row) { return Line(kTableLeft + 10, kTableRight - 10, top + row * kRowHeight - 6); }

// The stored controls in the order the form creates them, which is the order of the section lines.
const char* const kComponentOrder[] = {
    "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT",
    "ZMIENNA_DataUrodzenia_STR1_DATA_EDIT",
    "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT",
    "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT",
    "ZMIENNA_Klasa_STR1_DATA_EDIT",
    "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT",
    "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT",
    "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT",
    "ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT",
    "ZMIENNA_Miejscowosc_STR1_DATA_EDIT",
    "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT",
    "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT",
    "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT",
    "ZMIENNA_UczeszczalA_STR1_DATA_EDIT",
    "ZMIENNA_OLetnim_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaWE_STR1_DATA_EDIT",
    "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT",
    "ZMIENNA_NumerPESEL_STR1_DATA_EDIT",
    "ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT",
    "ZMIENNA_OtrzymalA_STR1_DATA_EDIT",
    "ZMIENNA_PromocjiE_STR1_DATA_EDIT",
    "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT",
    "ZMIENNA_KierunekWydzial_STR1_DATA_EDIT",
    "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT",
    "ZMIENNA_UchwalaRok_STR1_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis2_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis3_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis4_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn2_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn3_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn3_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn4_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX",
    "ZMIENNA_Szczegolne1_STR2_DATA_EDIT",
    "ZMIENNA_Szczegolne2_STR2_DATA_EDIT",
    "ZMIENNA_Szczegolne3_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis4_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis5_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis6_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn4_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn5_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn6_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOpis7_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis8_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis9_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis10_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis11_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis12_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn7_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn8_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn9_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn10_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn11_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn12_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOpis17_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis16_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis15_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis14_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis13_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn13_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn14_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn15_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn16_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn17_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweOpis1_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis2_STR2_DATA_EDIT",
    "ZMIENNA_NadopowiazkoweOcn1_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn2_STR2_DATA_COMBOBOX",
    "ZMIENNA_Szczegolne4_STR2_DATA_EDIT",
    "ZMIENNA_Szczegolne5_STR2_DATA_EDIT",
};

const char* const kExtraDesignTexts[] = {"dod zaj edukacyjne 1", "dod zaj edukacyjne 2", "dod zaj edukacyjne 1",
                                         "dod zaj edukacyjne 2", "dod zaj edukacyjne 3"};
const char* const kAchievementDesignTexts[] = {"Szczegolne1", "Szczegolne2", "Szczegolne3", "Szczegolne2",
                                               "Szczegolne3"};
const char* const kCompulsoryDesignTexts[] = {"dod.1 przedmiot", "dod.2 przedmiot", "dod.3 przedmiot"};

// 50 dots: the signature line that the window shows over the blank page.
constexpr const char* kSignatureDots = "..................................................";

// Generated names live as long as the program, like the literals beside them.
const char* Keep(std::string text) {
  static std::deque<std::string> strings;
  strings.push_back(std::move(text));
  return strings.back().c_str();
}

Object Make(const char* name, Kind kind, int page, Box b, int size, int align, bool bold, const char* text, int limit,
            unsigned flags, int tabOrder, const char* group) {
  return Object{name, kind,  page,  b.x1,  b.y1, b.x2,  b.y2,  kFont,    size, align,
                bold, false, false, false, text, limit, flags, tabOrder, group};
}

class Builder {
 public:
  void AddControl(const Control& c, int page, int tabOrder) {
    controls_.push_back(Make(c.name, c.kind, page, c.box, kValueSize, c.align, false, c.text, c.limit, c.flags,
                             tabOrder, page == 1 ? kVariables1 : kVariables2));
    if (c.dotted) dotted_.push_back(controls_.back());
  }

  std::vector<Object> Build() {
    const std::vector<Object> byTab = controls_;
    std::vector<Object> out;
    for (const char* name : kComponentOrder) {
      bool found = false;
      for (const Object& o : byTab) {
        if (std::strcmp(o.name, name) == 0) {
          out.push_back(o);
          found = true;
        }
      }
      if (!found) std::abort();  // the two lists of controls went out of step
    }
    if (out.size() != byTab.size()) std::abort();

    for (const Label& l : kLabels) {
      out.push_back(Make(l.name, Kind::Label, l.page, l.box, l.size, l.align, l.bold, l.caption, 0, 0, -1,
                         l.page == 1 ? kFixed1 : kFixed2));
    }
    // Dotted signature lines shown in the window only.
    out.push_back(Make("Label56", Kind::ScreenLabel, 1, Line(560, 785, 1177), kValueSize, kCentre, false,
                       kSignatureDots, 0, 0, -1, ""));
    out.push_back(Make("Label58", Kind::ScreenLabel, 2, Line(560, 800, 1200), kValueSize, kCentre, false,
                       kSignatureDots, 0, 0, -1, ""));

    for (const Object& value : dotted_) out.push_back(DottedLine(value));

    out.push_back(
        Make("GRAFIKA: ORZELEK", Kind::Emblem, 1, {397, 38, 488, 150}, kValueSize, kCentre, false, "", 0, 0, -1, ""));
    out.push_back(Make("GRAFIKA: PIECZATKA", Kind::Stamp, 1, {150, 1075, 310, 1235}, kValueSize, kCentre, false, "", 0,
                       0, -1, ""));

    for (int page = 1; page <= 2; ++page) {
      out.push_back(Decoration("ramka zewnetrzna", page, {25, 25, 860, 1289}, 2));
      out.push_back(Decoration("ramka wewnetrzna", page, {33, 33, 852, 1281}, 1));
    }
    AddTableGrid(out, "tabela obowiazkowe", kCompulsoryTop, kCompulsoryRows, true);
    AddTableGrid(out, "tabela nadobowiazkowe", kExtraTop, kExtraRows, true);
    AddTableGrid(out, "tabela osiagniecia", kAchievementTop, kAchievementRows, false);
    return out;
  }

 private:
  // Named after the value it underlines: "ZMIENNA_Klasa_STR1_DATA_EDIT" gets
  // "STALY_Klasa_STR1_LINIA_Z_KROPEK". The dots are drawn 14 points high whatever the font.
  static Object DottedLine(const Object& value) {
    std::string name = value.name;
    name.replace(0, std::strlen("ZMIENNA_"), "STALY_");
    name.erase(name.find("_DATA_"));
    name += "_LINIA_Z_KROPEK";
    return Make(Keep(std::move(name)), Kind::DottedLine, value.page, {value.x1, value.y2 - 8, value.x2, value.y2}, 14,
                kLeft, false, "", 0, 0, -1, "");
  }

  // Drawn into the blank pages only; size is the pen width.
  static Object Decoration(const char* name, int page, Box b, int penWidth) {
    return Make(name, Kind::Decoration, page, b, penWidth, kLeft, false, "", 0, 0, -1, "");
  }

  static void AddTableGrid(std::vector<Object>& out, const char* name, int top, int rows, bool gradeColumn) {
    const int bottom = top + rows * kRowHeight;
    out.push_back(Decoration(name, 2, {kTableLeft, top, kTableRight, bottom}, 1));
    if (gradeColumn) out.push_back(Decoration(name, 2, {kColumnRule, top, kColumnRule, bottom}, 1));
  }

  std::vector<Object> controls_;
  std::vector<Object> dotted_;
};

std::vector<Object> BuildTable() {
  Builder builder;
  int tab = 0;
  for (const Control& c : kPage1Controls) builder.AddControl(c, 1, tab++);

  tab = 0;
  for (int row = 1; row <= kCompulsoryRows; ++row) {
    const std::string n = std::to_string(row);
    const char* text = kCompulsoryDesignTexts[(row - 1) % 3];
    builder.AddControl({Keep("ZMIENNA_ObowiazkowyEduOpis" + n + "_STR2_DATA_EDIT"), Kind::Edit,
                        NameCell(kCompulsoryTop, row), kLeft, text, 42, 0, true},
                       2, tab++);
    builder.AddControl({Keep("ZMIENNA_ObowiazkowyEduOcn" + n + "_STR2_DATA_COMBOBOX"), Kind::Combo,
                        GradeCell(kCompulsoryTop, row), kCentre, "", 31, 0, true},
                       2, tab++);
  }
  for (int row = 1; row <= kExtraRows; ++row) {
    const std::string n = std::to_string(row);
    builder.AddControl({Keep("ZMIENNA_NadobowiazkoweOpis" + n + "_STR2_DATA_EDIT"), Kind::Edit,
                        NameCell(kExtraTop, row), kLeft, kExtraDesignTexts[row - 1], 42, 0, true},
                       2, tab++);
    // The grade boxes of these rows are spelled with "p".
    builder.AddControl({Keep("ZMIENNA_NadopowiazkoweOcn" + n + "_STR2_DATA_COMBOBOX"), Kind::Combo,
                        GradeCell(kExtraTop, row), kCentre, "", 31, 0, true},
                       2, tab++);
  }
  for (int row = 1; row <= kAchievementRows; ++row) {
    const std::string n = std::to_string(row);
    builder.AddControl({Keep("ZMIENNA_Szczegolne" + n + "_STR2_DATA_EDIT"), Kind::Edit, WideCell(kAchievementTop, row),
                        kLeft, kAchievementDesignTexts[row - 1], 100, 0, true},
                       2, tab++);
  }
  return builder.Build();
}

}  // namespace

layout_table::Table ClassCertificateTable() {
  static const std::vector<Object> objects = BuildTable();
  return {objects.data(), static_cast<int>(objects.size())};
}

namespace {
// Template field -> certificate control.
const documents::TemplatePair kTemplatePairs[] = {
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

using documents::Personal;
const documents::PersonalField kPersonalFields[] = {
    {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", Personal::Name},
    {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", Personal::BirthDate},
    {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", Personal::BirthPlace},
    {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", Personal::Pesel},
    {"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", Personal::EndingA},
    {"ZMIENNA_OtrzymalA_STR1_DATA_EDIT", Personal::EndingA},
    {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Personal::RegisterNumber},
};
}  // namespace

namespace family_tables {
const std::span<const documents::TemplatePair> kClassCertificateTemplate = kTemplatePairs;
const std::span<const documents::PersonalField> kCertificatePersonalFields = kPersonalFields;
}  // namespace family_tables
