/*
 * Builds the school template's layout table: edit boxes for the school's data on two pages, fixed
 * captions, a dotted line under most edits, and decorations for the emblem, title, frames and
 * subject-list outlines. The vector is built once on the first call of SchoolTemplateTable and
 * handed out as a pointer and count. Edits come first in kFields order, which matches the template
 * file, then labels, then dotted lines, then decorations. Tab order is computed from position
 * rather than from that file order.
 */
#include "app/SchoolTemplateTable.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using layout_table::Kind;
using layout_table::Object;

using namespace layout_table::writing;

// One edit box; page is 1 or 2, and box is its place on that page.
struct Field {
  const char* name;
  int page;
  Box box;
  int align;
  int limit;    // typing limit, 0 for none
  bool dotted;  // a dotted line runs under the value
};

// Page 1 keeps the certificate's places for the school's name and town; the subject lists of the
// certificate's second page follow below them.
constexpr int kRowHeight = 32;
// The subject lists' outline spans x 60 to 570; each row's value line is inset 10 on both sides,
// so it runs from 70 to 560.
constexpr int kListLeft = 60, kListRight = 570;
constexpr int kCompulsoryTop = 731, kExtraTop = 971;
// Row passes top + row × 32 − 6 as Line's third argument: Row(kCompulsoryTop, 1) gives 731 + 32 −
// 6 = 757, and Row(kCompulsoryTop, 6) gives 917.
constexpr Box Row(int top, int row) { return Line(kListLeft + 10, kListRight - 10, top + row * kRowHeight - 6); }

// Boxes in the order the template file stores them.
const Field kFields[] = {
    {"ZMIENNA_SzkolaWoj_DATA_EDIT", 1, Line(524, 785, 360), kCentre, 32, true},
    {"ZMIENNA_SzkolaMiasto_DATA_EDIT", 1, Line(136, 480, 360), kCentre, 30, true},
    {"ZMIENNA_RokSzkolny2_DATA_EDIT", 1, Line(436, 486, 500), kCentre, 4, true},
    {"ZMIENNA_RokSzkolny1_DATA_EDIT", 1, Line(376, 426, 500), kCentre, 4, true},
    {"ZMIENNA_PromocjaDoKlasy_DATA_EDIT", 1, Line(364, 785, 665), kCentre, 32, true},
    {"ZMIENNA_Miejscowosc_DATA_EDIT", 1, Line(100, 340, 1200), kCentre, 34, true},
    {"ZMIENNA_MiejscowoscRok_DATA_EDIT", 1, Line(566, 616, 1200), kCentre, 4, true},
    {"ZMIENNA_MiejscowoscDnia_DATA_EDIT", 1, Line(386, 560, 1200), kCentre, 20, true},
    {"ZMIENNA_Klasa_DATA_EDIT", 1, Line(556, 785, 500), kCentre, 18, true},
    {"ZMIENNA_ImieSzkoly1_DATA_EDIT", 1, Line(128, 785, 289), kCentre, 57, true},
    {"ZMIENNA_Szkola2_DATA_EDIT", 1, Line(100, 785, 237), kCentre, 72, true},
    {"ZMIENNA_Szkola1_DATA_EDIT", 1, Line(100, 785, 205), kCentre, 64, true},
    {"ZMIENNA_Nadobowiazkowe3_DATA_EDIT", 1, Row(kExtraTop, 3), kLeft, 40, true},
    {"ZMIENNA_Nadobowiazkowe2_DATA_EDIT", 1, Row(kExtraTop, 2), kLeft, 40, true},
    {"ZMIENNA_Nadobowiazkowe1_DATA_EDIT", 1, Row(kExtraTop, 1), kLeft, 40, true},
    {"ZMIENNA_ObowiazkoweEdu3_DATA_EDIT", 1, Row(kCompulsoryTop, 3), kLeft, 40, true},
    {"ZMIENNA_ObowiazkoweEdu2_DATA_EDIT", 1, Row(kCompulsoryTop, 2), kLeft, 40, true},
    {"ZMIENNA_ObowiazkoweEdu1_DATA_EDIT", 1, Row(kCompulsoryTop, 1), kLeft, 40, true},
    {"ZMIENNA_ImieSzkoly2_DATA_EDIT", 1, Line(100, 785, 321), kCentre, 57, true},
    {"ZMIENNA_SzkolaWE_DATA_EDIT", 1, Line(114, 134, 360), kLeft, 30, false},
    {"ZMIENNA_KierunekWydzial_DATA_EDIT", 1, Line(322, 785, 555), kCentre, 40, true},
    {"ZMIENNA_OLetnim_DATA_EDIT", 1, Line(114, 350, 610), kCentre, 32, true},
    {"ZMIENNA_ObowiazkoweEdu4_DATA_EDIT", 1, Row(kCompulsoryTop, 4), kLeft, 40, true},
    {"ZMIENNA_ObowiazkoweEdu5_DATA_EDIT", 1, Row(kCompulsoryTop, 5), kLeft, 40, true},
    {"ZMIENNA_ObowiazkoweEdu6_DATA_EDIT", 1, Row(kCompulsoryTop, 6), kLeft, 40, true},
    {"ZMIENNA_Nadobowiazkowe4_DATA_EDIT", 1, Row(kExtraTop, 4), kLeft, 40, true},
    {"ZMIENNA_Nadobowiazkowe5_DATA_EDIT", 1, Row(kExtraTop, 5), kLeft, 40, true},

    {"ZMIENNA_NazwaSzkoly_DATA_EDIT", 2, Line(100, 785, 170), kCentre, 0, true},
    {"ZMIENNA_NazwaSzkoly1_DATA_EDIT", 2, Line(100, 785, 225), kCentre, 0, true},
    {"ZMIENNA_NazwaSzkoly2_DATA_EDIT", 2, Line(100, 785, 260), kCentre, 0, true},
    {"ZMIENNA_NazwaSzkoly3_DATA_EDIT", 2, Line(100, 690, 295), kCentre, 0, true},
    {"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT", 2, Line(100, 785, 420), kCentre, 0, true},
    {"ZMIENNA_SzkolaNiepPodNr_DATA_EDIT", 2, Line(154, 450, 455), kCentre, 0, true},
    {"ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT", 2, Line(100, 785, 540), kCentre, 0, true},
    {"ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT", 2, Line(100, 785, 575), kCentre, 0, true},
    {"ZMIENNA_DecyzjaNr_DATA_EDIT", 2, Line(184, 450, 615), kCentre, 0, true},
    {"ZMIENNA_DecyzjaZDnia_DATA_EDIT", 2, Line(514, 785, 615), kCentre, 0, true},
};

// A fixed caption with its own size, style and text; labels take no tab order.
struct Label {
  const char* name;
  int page;
  Box box;
  int size;
  int align;
  bool bold, italic;
  const char* caption;
};

// Sizes come from kCaptionSize or kValueSize, except the record sheet's heading on page 2, which
// is 18 and bold.
const Label kLabels[] = {
    {"STALY_NazwaSzkoly_STR1_DATA_LABEL", 1, Caption(372, 512, 256), kCaptionSize, kCentre, false, false,
     "( nazwa szkoły )"},
    {"STALY_Im_STR1_DATA_LABEL", 1, Line(100, 126, 289), kValueSize, kLeft, false, false, "im."},
    {"STALY_SzkolaW_STR1_DATA_LABEL", 1, Line(98, 114, 360), kValueSize, kRight, false, false, "w"},
    {"STALY_SzkolaWoj_STR1_DATA_LABEL", 1, Line(488, 520, 360), kValueSize, kLeft, false, false, "woj."},
    {"STALY_WRokuSzkolnym_STR1_DATA_LABEL", 1, Line(100, 372, 500), kValueSize, kLeft, false, false,
     "uczęszczała/uczęszczał w roku szkolnym"},
    {"STALY_Slash_STR1_DATA_LABEL", 1, Line(426, 436, 500), kValueSize, kCentre, false, false, "/"},
    {"STALY_DoKlasy_STR1_DATA_LABEL", 1, Line(496, 552, 500), kValueSize, kLeft, false, false, "do klasy"},
    {"STALY_KierunekWydzial_STR1_DATA_LABEL", 1, Line(100, 318, 555), kValueSize, kLeft, false, false,
     "kierunek / wydział / specjalność"},
    {"STALY_OLetnim_STR1_DATA_LABEL", 1, Line(100, 112, 610), kValueSize, kLeft, false, false, "o"},
    {"STALY_OLetnimCyklu_STR1_DATA_LABEL", 1, Line(354, 530, 610), kValueSize, kLeft, false, false,
     "letnim cyklu kształcenia."},
    {"STALY_PromDoKlasy_STR1_DATA_LABEL", 1, Line(100, 360, 665), kValueSize, kLeft, false, false,
     "otrzymała/otrzymał promocję do klasy"},
    {"STALY_ObowiazkoweZajEdu_STR1_DATA_LABEL", 1, Line(70, 440, 725), kValueSize, kLeft, true, false,
     "Obowiązkowe zajęcia edukacyjne:"},
    {"STALY_NadobowiazkoweZajPozalekcyjne_STR1_DATA_LABEL", 1, Line(70, 440, 965), kValueSize, kLeft, true, false,
     "Nadobowiązkowe zajęcia pozalekcyjne"},
    {"STALY_Miejscowosc_STR1_DATA_LABEL", 1, Caption(170, 270, 1219), kCaptionSize, kCentre, false, false,
     "(miejscowość)"},
    {"STALY_MiejscowoscDnia_STR1_DATA_LABEL", 1, Line(346, 384, 1200), kValueSize, kLeft, false, false, "dnia"},
    {"STALY_MiejscowoscRok_STR1_DATA_LABEL", 1, Line(620, 636, 1200), kValueSize, kLeft, false, false, "r"},

    {"STALY_ArkuszOcenUcznia_DATA_LABEL", 2, {100, 70, 785, 110}, 18, kCentre, true, false, "ARKUSZ OCEN UCZNIA"},
    {"STALY_NazwaSzkoly_DATA_LABEL", 2, Caption(372, 512, 189), kCaptionSize, kCentre, false, false, "(nazwa szkoły)"},
    {"STALY_Szkoly_DATA_LABEL", 2, Line(696, 785, 295), kValueSize, kLeft, false, false, "SZKOŁY"},
    {"STALY_WypelniaSzkolaNiepubliczna_DATA_LABEL", 2, Caption(100, 400, 352), kCaptionSize, kLeft, false, true,
     "(wypełnia szkoła niepubliczna)"},
    {"STALY_SzkolaJestWpisanaDoEwidencji_DATA_LABEL", 2, Line(100, 785, 385), kValueSize, kLeft, false, false,
     "Szkoła wpisana jest do ewidencji szkół niepublicznych prowadzonej przez"},
    {"STALY_SzkolaNiepWpisanaPodNr_DATA_LABEL", 2, Line(100, 150, 455), kValueSize, kLeft, false, false, "pod nr"},
    {"STALY_SzkolaPosadaUprNadanePrzez_DATA_LABEL", 2, Line(100, 785, 505), kValueSize, kLeft, false, false,
     "Szkoła posiada uprawnienia szkoły publicznej nadane przez"},
    {"STALY_DecyzjaNr_DATA_LABEL", 2, Line(100, 180, 615), kValueSize, kLeft, false, false, "decyzją nr"},
    {"STALY_DecyzjaZDnia_DATA_LABEL", 2, Line(460, 510, 615), kValueSize, kLeft, false, false, "z dnia"},
};

// Generated names live as long as the program, like the literals beside them.
const char* Keep(std::string text) {
  // A deque never moves its elements on push_back, so c_str() pointers handed out earlier stay
  // valid; a vector could reallocate and leave them dangling.
  static std::deque<std::string> strings;
  strings.push_back(std::move(text));
  return strings.back().c_str();
}

// The arguments fill Object's members in declaration order, so this list must follow Object's
// layout; the members not taken as arguments get the constants written here.
Object Make(const char* name, Kind kind, int page, Box b, int size, int align, bool bold, bool italic, const char* text,
            int limit, int tabOrder) {
  return Object{name, kind,   page,  b.x1,  b.y1, b.x2,  b.y2, kFont,    size, align,
                bold, italic, false, false, text, limit, 0,    tabOrder, ""};
}

// "ZMIENNA_Klasa_DATA_EDIT" -> "STALY_Klasa_LINIA_Z_KROPEK"; the dots are 14 points high.
Object DottedLine(const Object& value) {
  std::string name = value.name;
  // Every field name begins with "ZMIENNA_" and contains "_DATA_", so the replace and the find
  // always match for names from kFields.
  name.replace(0, std::string("ZMIENNA_").size(), "STALY_");
  name.erase(name.find("_DATA_"));
  name += "_LINIA_Z_KROPEK";
  // The dots span the value's width, from 8 above its bottom edge to that edge, and take no tab
  // order.
  return Make(Keep(std::move(name)), Kind::DottedLine, value.page, {value.x1, value.y2 - 8, value.x2, value.y2}, 14,
              kLeft, false, false, "", 0, -1);
}

// A line or a rectangle outline; size is the pen width.
Object Rule(const char* name, int page, Box b, int penWidth) {
  // Rules carry no text and no tab order; the size slot holds the pen width.
  return Make(name, Kind::Decoration, page, b, penWidth, kLeft, false, false, "", 0, -1);
}

std::vector<Object> BuildTable() {
  std::vector<Object> out;
  // Tab order follows reading order: top to bottom, then left to right.
  std::vector<const Field*> reading;
  for (const Field& f : kFields) reading.push_back(&f);
  // Sorted by page, then bottom edge, then left edge; the stable sort keeps file order for boxes
  // equal in all three.
  std::stable_sort(reading.begin(), reading.end(), [](const Field* a, const Field* b) {
    if (a->page != b->page) return a->page < b->page;
    if (a->box.y2 != b->box.y2) return a->box.y2 < b->box.y2;
    return a->box.x1 < b->box.x1;
  });
  for (const Field& f : kFields) {
    int pageStart = 0;
    while (reading[pageStart]->page != f.page) ++pageStart;
    // Position in reading order minus the page's first index, so tab order restarts at 0 on each
    // page: page 1 holds 27 fields, so the first field of page 2 gets 0 rather than 27.
    const int order = static_cast<int>(std::find(reading.begin(), reading.end(), &f) - reading.begin()) - pageStart;
    // Edits all use kValueSize, plain style and empty text; their own alignment and typing limit
    // come from the field.
    out.push_back(Make(f.name, Kind::Edit, f.page, f.box, kValueSize, f.align, false, false, "", f.limit, order));
  }
  for (const Label& l : kLabels) {
    out.push_back(Make(l.name, Kind::Label, l.page, l.box, l.size, l.align, l.bold, l.italic, l.caption, 0, -1));
  }
  const size_t fieldCount = std::size(kFields);
  // The first fieldCount entries of out are the edits, made in kFields order, so out[i] is the
  // edit of kFields[i]; this must run after the edits are added and before anything is inserted
  // among them. Every field but ZMIENNA_SzkolaWE_DATA_EDIT is dotted, giving 36 lines.
  for (size_t i = 0; i < fieldCount; ++i) {
    if (kFields[i].dotted) out.push_back(DottedLine(out[i]));
  }

  out.push_back(
      Make("GRAFIKA: ORZELEK", Kind::Emblem, 1, {397, 38, 488, 150}, kValueSize, kCentre, false, false, "", 0, -1));
  out.push_back(Make("tytul swiadectwa", Kind::Decoration, 1, {150, 395, 735, 445}, 22, kCentre, true, false,
                     "ŚWIADECTWO SZKOLNE", 0, -1));
  // The inner frame lies 8 units inside the outer one on every side, and the outer one is drawn
  // with a pen twice as wide.
  out.push_back(Rule("ramka zewnetrzna", 1, {25, 25, 860, 1289}, 2));
  out.push_back(Rule("ramka wewnetrzna", 1, {33, 33, 852, 1281}, 1));
  // The outlines enclose exactly the rows used: 6 compulsory rows from 731 to 923 and 5 extra rows
  // from 971 to 1131.
  out.push_back(
      Rule("lista obowiazkowe", 1, {kListLeft, kCompulsoryTop, kListRight, kCompulsoryTop + 6 * kRowHeight}, 1));
  out.push_back(Rule("lista nadobowiazkowe", 1, {kListLeft, kExtraTop, kListRight, kExtraTop + 5 * kRowHeight}, 1));
  // The part of the record sheet's header that only non-public schools fill in.
  out.push_back(Rule("ramka szkola niepubliczna", 2, {80, 332, 805, 630}, 1));
  return out;
}

}  // namespace

layout_table::Table SchoolTemplateTable() {
  // Built on the first call only; the returned table points into this static vector, which lives
  // until the program ends.
  static const std::vector<Object> objects = BuildTable();
  return {objects.data(), static_cast<int>(objects.size())};
}
