#include "record_sheet/RecordSheetTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

namespace {

using layout_table::Kind;
using layout_table::Object;
using layout_table::TextHeight;

constexpr const char* kTimes = "Times New Roman";
constexpr const char* kArial = "Arial";
// A record-sheet page is one sheet: its values and fixed texts are the groups of page 1.
constexpr const char* kVariables = "STR1 ZMIENNA:";
constexpr const char* kFixed = "STRONA1 STALY:";
constexpr int kLeft = 0, kCentre = 1, kRight = 2;

// Generated names live as long as the program, like the literals beside them.
const char* Keep(std::string text) {
  static std::deque<std::string> strings;
  strings.push_back(std::move(text));
  return strings.back().c_str();
}

// The designs are drawn in pixels of the blank-page picture; the table holds page units.
struct Pixels {
  int width, height;
  int X(int px) const { return static_cast<int>(std::lround(px * double(layout_table::kPageWidth) / width)); }
  int Y(int px) const { return static_cast<int>(std::lround(px * double(layout_table::kPageHeight) / height)); }
};
constexpr Pixels kHeaderPixels{record_sheet::kHeaderScanWidth, record_sheet::kHeaderScanHeight};
constexpr Pixels kColumnsPixels{record_sheet::kColumnsScanWidth, record_sheet::kColumnsScanHeight};

struct Style {
  const char* font;
  int size;
  int align;
  bool bold = false, italic = false;
};

Object Make(const char* name, Kind kind, int x1, int y1, int x2, int y2, const Style& s, const char* text, int limit,
            unsigned flags, int tabOrder, const char* group) {
  return Object{name,   kind,     1,     x1,    y1,   x2,    y2,    s.font,   s.size, s.align,
                s.bold, s.italic, false, false, text, limit, flags, tabOrder, group};
}

// Across the page in pixels.
struct Across {
  int left, right;
};

// A control of the window at its pixel box, printed over the same box or, where `printed` is given,
// from its left to its right edge.
Object Control(const Pixels& px, const char* name, Kind kind, const record_sheet::Box& b, const Style& s, int limit,
               unsigned flags, int tabOrder, Across printed = {}) {
  const bool own = printed.left < printed.right;
  const Across box{b.left, b.left + b.width}, paper = own ? printed : box;
  Object o = Make(name, kind, px.X(paper.left), px.Y(b.top), px.X(paper.right), px.Y(b.top + b.height), s, "", limit,
                  flags, tabOrder, kind == Kind::Memo ? "" : kVariables);
  if (own) o.window = {px.X(box.left), px.X(box.right)};
  return o;
}

// A fixed text in its pixel box: its text stands on the box's bottom, and the box is at least as
// tall as the font needs.
Object Label(const Pixels& px, const char* name, const char* caption, const record_sheet::Box& b, const Style& s,
             Kind kind = Kind::Label) {
  const int y2 = px.Y(b.top + b.height);
  return Make(name, kind, px.X(b.left), std::min(px.Y(b.top), y2 - TextHeight(s.size)), px.X(b.left + b.width), y2, s,
              caption, 0, 0, -1, kind == Kind::Label ? kFixed : "");
}

// Dots under a value, named after it: "ZMIENNA_Pesel_DATA_EDIT" gets "STALY_Pesel_LINIA_Z_KROPEK".
// They stand a little above the value's bottom edge, just under the written line, so that a caption
// under the line or the rule of a table cell stays clear of them.
Object DottedLine(const Object& value, const std::string& stem) {
  constexpr int kRaise = 1;
  return Make(Keep("STALY_" + stem + "_LINIA_Z_KROPEK"), Kind::DottedLine, value.x1, value.y2 - kRaise - 8, value.x2,
              value.y2 - kRaise, {kTimes, 14, kLeft}, "", 0, 0, -1, "");
}

std::string Stem(const char* name) {
  std::string stem = name;
  stem.erase(0, std::strlen("ZMIENNA_"));
  return stem.substr(0, stem.find("_DATA_"));
}

// Frames are printed and drawn into the blank pages; each has a name of its own.
Object Frame(const Pixels& px, int number, int left, int top, int right, int bottom) {
  return Make(Keep("GRAFIKA: RAMKA " + std::to_string(number)), Kind::Frame, px.X(left), px.Y(top), px.X(right),
              px.Y(bottom), {kTimes, 10, kLeft}, "", 0, 0, -1, "");
}

// ---- Page 1: the header page

struct HeaderField {
  const char* name;
  record_sheet::Box box;
  bool enabled;  // the personal fields are filled from the pupil form, not typed
  int tabOrder;
  int align;
  // Where the value is printed, when not across its box in the window: a value the program composes
  // can be wider than the box, and the field beside it then makes room.
  Across printed = {};
};

// In component order, which is the order of the section's lines.
const HeaderField kHeaderFields[] = {
    {"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT", {46, 139, 363, 21}, true, 0, kLeft},
    {"ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT", {343, 181, 66, 21}, true, 2, kLeft},
    {"ZMIENNA_SzkolaNiepPodNr_DATA_EDIT", {82, 160, 327, 21}, true, 1, kLeft},
    {"ZMIENNA_NazwaSzkoly1_DATA_EDIT", {440, 137, 316, 21}, true, 7, kCentre},
    {"ZMIENNA_NazwaSzkoly2_DATA_EDIT", {440, 160, 316, 21}, true, 8, kCentre},
    {"ZMIENNA_NazwaSzkoly3_DATA_EDIT", {440, 183, 316, 21}, true, 9, kCentre},
    {"ZMIENNA_ImieNazwisko_DATA_EDIT", {33, 308, 721, 21}, false, 10, kCentre},
    {"ZMIENNA_PrzyjetyA_DATA_EDIT", {67, 343, 19, 21}, false, 11, kLeft},
    {"ZMIENNA_RokSzkolny1_DATA_EDIT", {174, 343, 108, 21}, true, 12, kCentre},
    {"ZMIENNA_RokSzkolny2_DATA_EDIT", {296, 343, 107, 21}, true, 13, kCentre},
    {"ZMIENNA_DoKlasy_DATA_EDIT", {454, 343, 300, 21}, true, 14, kLeft},
    {"ZMIENNA_InformacjaOIndywidualnymProgramie1_DATA_EDIT", {298, 681, 457, 21}, true, 27, kLeft},
    {"ZMIENNA_InformacjaOIndywidualnymProgramie2_DATA_EDIT", {38, 706, 716, 21}, true, 28, kLeft},
    {"ZMIENNA_DokonanoSprostowaniaZuzevidara_DATA_EDIT", {275, 754, 479, 21}, true, 30, kLeft},
    {"ZMIENNA_WydanoSwiadectwoUkonczeniaSzkoly_DATA_EDIT", {280, 784, 474, 21}, true, 31, kLeft},
    {"ZMIENNA_WydanoDuplikatZuzevidara1_DATA_EDIT", {232, 816, 522, 21}, true, 32, kLeft},
    {"ZMIENNA_WydanoDuplikatZuzevidara2_DATA_EDIT", {37, 840, 717, 21}, true, 33, kLeft},
    {"ZMIENNA_SporzadzonoOdpisArkuszaOcen_DATA_EDIT", {203, 872, 551, 21}, true, 34, kLeft},
    {"ZMIENNA_DataPrzyczynaOpuszczeniaSzkoly1_DATA_EDIT", {223, 904, 531, 21}, true, 35, kLeft},
    {"ZMIENNA_DataPrzyczynaOpuszczeniaSzkoly2_DATA_EDIT", {37, 929, 717, 21}, true, 36, kLeft},
    {"ZMIENNA_DecyzjaNr_DATA_EDIT", {104, 223, 129, 21}, true, 4, kLeft},
    {"ZMIENNA_DecyzjaZDnia_DATA_EDIT", {272, 223, 136, 21}, true, 5, kLeft},
    {"ZMIENNA_CyklWydzialSpec_DATA_EDIT", {170, 366, 294, 21}, true, 15, kLeft},
    {"ZMIENNA_NazwaSzkoly_DATA_EDIT", {504, 107, 249, 21}, true, 6, kCentre},
    {"ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT", {46, 202, 363, 21}, true, 3, kLeft},
    {"ZMIENNA_Specjalizacja_DATA_EDIT", {530, 366, 224, 21}, true, 16, kLeft},
    // "28 października 2014 r." and the like, and the birthplace made room for it.
    {"ZMIENNA_DataUrodzenia_DATA_EDIT", {33, 389, 119, 21}, false, 17, kCentre, {33, 166}},
    {"ZMIENNA_MiejsceUrodzenia_DATA_EDIT", {159, 389, 364, 21}, false, 18, kCentre, {173, 523}},
    {"ZMIENNA_Pesel_DATA_EDIT", {530, 389, 224, 21}, false, 19, kCentre},
    {"ZMIENNA_Wojewodztwo_DATA_EDIT", {56, 422, 224, 21}, false, 20, kLeft},
    {"ZMIENNA_WpisanyA_DATA_EDIT", {320, 422, 18, 21}, false, 21, kLeft},
    {"ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT", {504, 422, 250, 21}, true, 22, kLeft},
    {"ZMIENNA_AdresZamieszkaniaUcznia_DATA_EDIT", {168, 446, 586, 21}, true, 23, kLeft},
    {"ZMIENNA_ImionaNazwiskaRodzicow1_DATA_EDIT", {399, 470, 355, 21}, true, 24, kLeft},
    {"ZMIENNA_ImionaNazwiskaRodzicow2_DATA_EDIT", {33, 494, 721, 21}, true, 25, kLeft},
    {"ZMIENNA_ImionaNazwiskaRodzicow3_DATA_EDIT", {33, 518, 721, 21}, true, 26, kLeft},
    {"ZMIENNA_InformacjaOIndywidualnymProgramie3_DATA_EDIT", {38, 730, 716, 21}, true, 29, kLeft},
};

struct HeaderLabel {
  const char* name;
  int left, width, top;
  int bottom;  // the line the text stands on, in pixels: the bottom of the value beside it, or, for
               // a small caption under a line, low enough to stay clear of the line's dots
  int size;
  bool bold, italic;
  const char* caption;
  int align = kLeft;  // the words the gender endings complete end where their box ends
};

// In component order. The two rows of dots mark the places of the director's signature and of the
// school's stamp in the window only.
const HeaderLabel kHeaderLabels[] = {
    {"STALY_DataPodpisDyrSzkoly1_DATA_LABEL", 352, 150, 949, 965, 8, false, false, "(data i podpis dyrektora szkoły)"},
    {"STALY_DataPrzyczynaOpuszczeniaSzkoly_DATA_LABEL", 38, 181, 907, 925, 9, false, false,
     "Data i przyczyna opuszczenia szkoły"},
    {"STALY_DataPodpisDyrSzkoly_DATA_LABEL", 402, 150, 892, 908, 8, false, false, "(data i podpis dyrektora szkoły)"},
    {"STALY_SporzadzonoOdpisArkuszaOcen_DATA_LABEL", 38, 163, 875, 893, 9, false, false,
     "Sporządzono odpis arkusza ocen"},
    {"STALY_DataTozsamoscOsobyOdbierajacejDuplikat_DATA_LABEL", 177, 500, 860, 876, 8, false, false,
     "(data, tożsamość osoby odbierającej duplikat i oznaczenie dokumentu tożsamości oraz podpis dyrektora szkoły)"},
    {"STALY_WydanoDuplikatZuzevidara_DATA_LABEL", 38, 192, 818, 837, 9, false, false,
     "Wydano duplikat dyplomu / świadectwa"},
    {"STALY_WydanoSwiadectwoUkonczeniaSzkoly_DATA_LABEL", 38, 239, 787, 805, 9, false, false,
     "Wydano świadectwo / dyplom ukończenia szkoły"},
    {"STALY_DataIPodpisDyrSzkoly_DATA_LABEL", 473, 150, 773, 789, 8, false, false, "(data i podpis dyrektora szkoły)"},
    {"STALY_DokonanoSprostowaniaZuzevidara_DATA_LABEL", 38, 234, 757, 775, 9, false, false,
     "Dokonano sprostowania świadectwa szkolnego"},
    {"STALY_InformacjaOIndywidualnymProgramie_DATA_LABEL", 38, 258, 683, 702, 9, false, false,
     "Informacja o indywidualnym programie lub toku nauki"},
    {"STALY_PieczecPodpisDyrektora_DATA_LABEL", 627, 90, 633, 649, 8, false, false, "(pieczęć, podpis)"},
    {"Label16", 562, 192, 621, 640, 9, false, false,
     "................................................................"},
    {"STALY_SkalaOcen1_DATA_LABEL", 40, 520, 1072, 1088, 8, false, false,
     "Skala ocen z zajęć edukacyjnych: celujący, bardzo dobry, dobry, dostateczny, dopuszczający, niedostateczny."},
    {"STALY_DoKlasy_DATA_LABEL", 409, 44, 345, 364, 9, false, false, "do klasy"},
    {"STALY_CyklWydzialSpec_DATA_LABEL", 33, 136, 369, 387, 9, false, false, "Cykl / wydział / specjalność"},
    {"STALY_Przyjety_DATA_LABEL", 33, 33, 345, 364, 9, false, false, "Przyjęt", kRight},
    {"STALY_WRokuSzkolnym_DATA_LABEL", 89, 84, 345, 364, 9, false, false, "w roku szkolnym"},
    {"STALY_RokSzkolnySlash_DATA_LABEL", 287, 9, 344, 364, 9, false, false, "/"},
    {"STALY_ImieNazwisko_DATA_LABEL", 346, 118, 328, 344, 8, false, false, "imię (imiona) i nazwisko"},
    {"STALY_NazwaSzkoly_DATA_LABEL", 566, 75, 204, 220, 8, false, false, "(nazwa szkoły)"},
    {"STALY_WypelniaSzkolaNiepubliczna_DATA_LABEL", 165, 140, 245, 261, 8, false, true,
     "(wypełnia szkoła niepubliczna)"},
    {"STALY_SzkolaNiepWpisanaPodNr_DATA_LABEL", 47, 33, 163, 181, 9, false, false, "pod nr"},
    {"STALY_SzkolaJestWpisanaDoEwidencji_DATA_LABEL", 47, 362, 123, 139, 9, false, false,
     "Szkoła wpisana jest do ewidencji szkół niepublicznych prowadzonej przez"},
    {"STALY_ArkuszOcenUcznia_DATA_LABEL", 494, 200, 83, 103, 14, true, false, "ARKUSZ OCEN UCZNIA"},
    {"STALY_Szkoly_DATA_LABEL", 436, 67, 106, 128, 14, true, false, "SZKOŁY"},
    {"Label42", 36, 192, 86, 105, 9, false, false, "................................................................"},
    {"STALY_PieczecPodlSzkoly_DATA_LABEL", 73, 120, 98, 114, 8, false, false, "(pieczęć podłużna szkoły)"},
    {"STALY_SzkolaPosadaUprNadanePrzez_DATA_LABEL", 47, 294, 183, 202, 9, false, false,
     "Szkoła posiada uprawnienia szkoły publicznej nadane przez"},
    {"STALY_DecyzjaNr_DATA_LABEL", 47, 54, 226, 244, 9, false, false, "decyzją nr"},
    {"STALY_DecyzjaZDnia_DATA_LABEL", 238, 32, 226, 244, 9, false, false, "z dnia"},
    {"STALY_MENiS_DATA_LABEL", 42, 90, 1120, 1136, 11, false, false, "ART-II/283/3"},
    {"STALY_Strona1_DATA_LABEL", 698, 40, 1120, 1136, 11, false, false, "str. 1"},
    {"STALY_Specjalizacja_DATA_LABEL", 465, 64, 368, 387, 9, false, false, "specjalizacja"},
    {"STALY_DataUrodzenia_DATA_LABEL", 64, 80, 408, 424, 8, false, false, "data urodzenia"},
    {"STALY_MiejsceUrodzenia_DATA_LABEL", 312, 90, 408, 424, 8, false, false, "miejsce urodzenia"},
    {"STALY_Pesel_DATA_LABEL", 616, 75, 408, 424, 8, false, false, "numer PESEL"},
    {"STALY_Woj_DATA_LABEL", 33, 22, 424, 443, 9, false, false, "woj."},
    {"STALY_Wpisan_DATA_LABEL", 281, 38, 424, 443, 9, false, false, "wpisan", kRight},
    {"STALY_DoKsiegiUczniowPodNr_DATA_LABEL", 345, 158, 424, 443, 9, false, false, "do księgi uczniów pod numerem"},
    {"STALY_AdresZamieszkaniaUcznia_DATA_LABEL", 33, 134, 448, 467, 9, false, false, "Adres zamieszkania ucznia"},
    {"STALY_ImionaNazwiskaRodzicow_DATA_LABEL", 33, 364, 472, 491, 9, false, false,
     "Imiona i nazwiska rodziców (prawnych opiekunów) i adresy zamieszkania"},
    {"STALY_DataIPodpisWychowawcyKlasy_DATA_LABEL", 475, 150, 804, 820, 8, false, false,
     "(data i podpis dyrektora szkoły)"},
    {"STALY_DYREKTOR_DATA_LABEL", 622, 110, 559, 579, 14, false, false, "DYREKTOR"},
};

// The school's block (filled by a non-public school), the pupil's data and the later entries.
constexpr record_sheet::Box kHeaderFrames[] = {
    {40, 118, 374, 144},
    {28, 300, 732, 245},
    {32, 676, 728, 292},
};

std::vector<Object> BuildHeader() {
  const Pixels& px = kHeaderPixels;
  std::vector<Object> out;
  for (const HeaderField& f : kHeaderFields) {
    out.push_back(Control(px, f.name, Kind::Edit, f.box, {kTimes, 11, f.align}, 0,
                          f.enabled ? 0u : unsigned{layout_table::kDisabled}, f.tabOrder, f.printed));
  }
  for (const HeaderLabel& l : kHeaderLabels) {
    const bool screen = std::strncmp(l.name, "STALY_", 6) != 0;
    out.push_back(Label(px, l.name, l.caption, {l.left, l.top, l.width, l.bottom - l.top},
                        {kArial, l.size, l.align, l.bold, l.italic}, screen ? Kind::ScreenLabel : Kind::Label));
  }
  // Dots under every value but the one-letter endings.
  for (const HeaderField& f : kHeaderFields) {
    if (f.box.width < 30) continue;
    for (const Object& o : out)
      if (o.name == f.name) out.push_back(DottedLine(o, Stem(f.name)));
  }
  int frame = 0;
  for (const record_sheet::Box& b : kHeaderFrames)
    out.push_back(Frame(px, ++frame, b.left, b.top, b.left + b.width, b.top + b.height));
  return out;
}

// ---- Pages 2 to 4: year columns

// A data control of slot s has its left edge at 54 + 256 s; memos one pixel further left.
constexpr int kSlotLeft = 54, kSlotStep = 256, kBoxWidth = 254, kMemoWidth = 255, kRowHeight = 22, kBoxHeight = 21;
constexpr int kTableLeft = 28, kLpRight = 53, kTableTop = 20, kTableBottom = 1250;
constexpr int kCompulsoryTop = 131, kCompulsoryRows = 21;
constexpr int kAdditionalTop = 615, kAdditionalRows = 13;
constexpr int kHoursSplit = 220;
// The subject names start a little right of the column's rule, as written names do.
constexpr int kNameLeft = kSlotLeft + 3,
              kNameWidth = kBoxWidth - 3;  // in the name column: "Liczba opuszczonych godzin" | "ogółem" / "w tym ..."

constexpr int SlotLeft(int slot) { return kSlotLeft + kSlotStep * slot; }
constexpr int CompulsoryTop(int row) { return kCompulsoryTop + kRowHeight * (row - 1); }
constexpr int AdditionalTop(int row) { return kAdditionalTop + kRowHeight * (row - 1); }

// The boxes of a year column, top to bottom, and the memos with their printed lines.
struct ColumnBox {
  const char* stem;
  Kind kind;
  int top, height;
  int align;
};
const ColumnBox kHead[] = {
    {"ZMIENNA_Rok", Kind::Edit, 21, kBoxHeight, kCentre},
    {"ZMIENNA_Klasa", Kind::Edit, 43, kBoxHeight, kCentre},
    {"ZMIENNA_NrDziennika", Kind::Edit, 65, kBoxHeight, kCentre},
};
const ColumnBox kTail[] = {
    {"ZMIENNA_SzczegolneOsiagniecia", Kind::Memo, 901, 69, kLeft},
    {"ZMIENNA_GodzOgolem", Kind::Edit, 971, kBoxHeight, kCentre},
    {"ZMIENNA_GodzNieusp", Kind::Edit, 993, kBoxHeight, kCentre},
    {"ZMIENNA_InfoOEgzam", Kind::Memo, 1034, 79, kLeft},
    {"ZMIENNA_DataUchwaly", Kind::Memo, 1114, 92, kLeft},
};

// The lines a memo keeps, and so prints.
int MemoLines(const record_sheet::ColumnsPage& page, const std::string& stem) {
  for (const record_sheet::MemoField& m : page.memos)
    if (stem == m.stem) return m.lines;
  return 1;
}

// The printed size of a memo's lines: as large as the lines leave room for.
int MemoLineSize(int linePixels) { return linePixels >= 22 ? 10 : linePixels >= 18 ? 9 : 8; }

struct CaptionLabel {
  const char* name;
  const char* caption;
  int left, right;
  int top, bottom;  // pixels
  int size;
  bool bold;
};

// The captions of the subject-name column of pages 2 and 4, in component order. A caption of one
// row shares the row's box, so that it stands on the line of the values beside it.
const CaptionLabel kNameColumnLabels[] = {
    {"STALY_RokSzkolny_DATA_LABEL", "Rok szkolny", 62, 306, 21, 42, 8, false},
    {"STALY_KlasaSemestr_DATA_LABEL", "Klasa", 62, 306, 43, 64, 8, false},
    {"STALY_NrKolejnyWDzienniku_DATA_LABEL", "Numer kolejny w dzienniku lekcyjnym", 62, 306, 65, 86, 8, false},
    {"STALY_ObowiazkoweZajeciaEdukacyjne_DATA_LABEL", "Obowiązkowe zajęcia edukacyjne", 66, 306, 109, 130, 8, true},
    {"STALY_NadobowiazkoweZajPozalekcyjne_DATA_LABEL", "Nadobowiązkowe zajęcia pozalekcyjne", 66, 306, 593, 614, 8,
     true},
    {"STALY_SzczegolneOsiagniecia_DATA_LABEL", "Szczególne osiągnięcia", 58, 306, 919, 940, 8, true},
    {"STALY_LiczbaGodzinOpis1_DATA_LABEL", "Liczba", 58, 218, 975, 991, 8, false},
    {"STALY_LiczbaGodzinOpis2_DATA_LABEL", "opuszczonych", 58, 218, 991, 1007, 8, false},
    {"STALY_LiczbaGodzinOpis3_DATA_LABEL", "godzin", 58, 218, 1007, 1023, 8, false},
    {"STALY_Ogolem_DATA_LABEL", "ogółem", 224, 306, 971, 987, 8, false},
    {"STALY_Nieusp1_DATA_LABEL", "w tym", 224, 306, 993, 1005, 7, false},
    {"STALY_Nieusp2_DATA_LABEL", "nieusprawiedli-", 224, 306, 1005, 1017, 7, false},
    {"STALY_Nieusp3_DATA_LABEL", "wionych", 224, 306, 1017, 1029, 7, false},
    {"STALY_InfoOEgzam1_DATA_LABEL", "Informacje o egzaminach:", 58, 306, 1039, 1055, 8, false},
    {"STALY_InfoOEgzam2_DATA_LABEL", "1) klasyfikacyjnych", 58, 306, 1055, 1071, 8, false},
    {"STALY_InfoOEgzam3_DATA_LABEL", "2) poprawkowych", 58, 306, 1071, 1087, 8, false},
    {"STALY_InfoOEgzam4_DATA_LABEL", "(zajęcia edukacyjne, ocena, data)", 58, 306, 1087, 1103, 8, false},
    {"STALY_DataUchwaly1_DATA_LABEL", "Data uchwały rady pedagogicznej:", 58, 306, 1117, 1133, 8, false},
    {"STALY_DataUchwaly2_DATA_LABEL", "- promowany (z wyróżnieniem)", 58, 306, 1133, 1149, 8, false},
    {"STALY_DataUchwaly3_DATA_LABEL", "- niepromowany", 58, 306, 1149, 1165, 8, false},
    {"STALY_DataUchwaly4_DATA_LABEL", "- ukończył szkołę (z wyróżnieniem)", 58, 306, 1165, 1181, 8, false},
    {"STALY_DataUchwaly5_DATA_LABEL", "- nie ukończył szkoły", 58, 306, 1181, 1197, 8, false},
    {"STALY_PodpisNauczyciela1_DATA_LABEL", "Data i podpis nauczyciela (w szkołach", 58, 306, 1208, 1220, 7, false},
    {"STALY_PodpisNauczyciela2_DATA_LABEL", "muzycznych - podpis nauczyciela", 58, 306, 1222, 1234, 7, false},
    {"STALY_PodpisNauczyciela3_DATA_LABEL", "przedmiotu głównego)", 58, 306, 1236, 1248, 7, false},
};

// Where the row numbers 35 to 39 stand: the special achievements, hours, examinations, decisions
// and the teacher's signature.
constexpr int kLastRowLabelTops[] = {923, 994, 1065, 1152, 1224};

// Whether a stored control belongs to year column `slot`: its name ends, before the kind, in the
// slot's digit, after a stem of a year column.
bool InColumn(const std::string& name, int slot) {
  for (const char* kind : {"_DATA_EDIT", "_DATA_COMBOBOX", "_DATA_MEMO"}) {
    const size_t at = name.find(kind);
    if (at == std::string::npos || at == 0) continue;
    if (name[at - 1] != char('0' + slot)) return false;
    return name.find("Opis") == std::string::npos;  // the subject names carry a row number only
  }
  return false;
}

struct Built {
  std::vector<Object> objects;
  std::vector<int> slots;  // the year column an object belongs to, -1 for none
};

Built BuildColumns(const record_sheet::ColumnsPage& page) {
  const Pixels& px = kColumnsPixels;
  const documents::YearColumnPage& columns = page.columns;
  const Style value{kTimes, 10, kCentre};
  const Style name{kTimes, 10, kLeft};
  Built b;
  const auto add = [&b](const Object& o, int slot) {
    b.objects.push_back(o);
    b.slots.push_back(slot);
  };

  // The stored controls by name, tab order running down the name column, then down each year column.
  std::map<std::string, Object> controls;
  int tab = 0;
  const auto control = [&](std::string n, Kind kind, int left, int top, int width, int height, const Style& s) {
    const char* kept = Keep(std::move(n));
    controls.emplace(kept,
                     Control(px, kept, kind, {left, top, width, height}, s, kind == Kind::Memo ? 0 : 40, 0, tab++));
  };
  if (columns.names) {
    for (int r = 1; r <= kCompulsoryRows; ++r)
      control("ZMIENNA_ObowiazkowyOpis" + std::to_string(r) + "_DATA_EDIT", Kind::Edit, kNameLeft, CompulsoryTop(r),
              kNameWidth, kBoxHeight, name);
    for (int r = 1; r <= kAdditionalRows; ++r)
      control("ZMIENNA_NadobowiazkoweZajOpis" + std::to_string(r) + "_DATA_EDIT", Kind::Edit, kNameLeft,
              AdditionalTop(r), kNameWidth, kBoxHeight, name);
  }
  for (int c = 1; c <= columns.columns; ++c) {
    const int slot = columns.firstSuffix + c - 1;
    const std::string s = std::to_string(slot);
    for (const ColumnBox& box : kHead)
      control(box.stem + s + "_DATA_EDIT", box.kind, SlotLeft(slot), box.top, kBoxWidth, box.height, value);
    for (int r = 1; r <= kCompulsoryRows; ++r)
      control("ZMIENNA_ObowiazkoweOcn" + std::to_string(r) + s + "_DATA_COMBOBOX", Kind::Combo, SlotLeft(slot),
              CompulsoryTop(r), kBoxWidth, kBoxHeight, value);
    for (int r = 1; r <= kAdditionalRows; ++r)
      control("ZMIENNA_NadobowiazkoweZajOcn" + std::to_string(r) + s + "_DATA_COMBOBOX", Kind::Combo, SlotLeft(slot),
              AdditionalTop(r), kBoxWidth, kBoxHeight, value);
    for (const ColumnBox& box : kTail) {
      const bool memo = box.kind == Kind::Memo;
      control(box.stem + s + (memo ? "_DATA_MEMO" : "_DATA_EDIT"), box.kind, SlotLeft(slot) - (memo ? 1 : 0), box.top,
              memo ? kMemoWidth : kBoxWidth, box.height, memo ? Style{kTimes, 10, kLeft} : value);
    }
  }
  // In the form's order; the page table and the boxes above must name the same controls.
  for (const char* n : page.order) {
    const auto it = controls.find(n);
    if (it == controls.end()) std::abort();
    int slot = -1;
    for (int c = 1; c <= columns.columns; ++c)
      if (InColumn(n, columns.firstSuffix + c - 1)) slot = columns.firstSuffix + c - 1;
    add(it->second, slot);
    controls.erase(it);
  }
  if (!controls.empty()) std::abort();

  // Labels: "Lp.", the row numbers, the subject-name column's captions, the page number and the
  // heading of every year column.
  const auto rowLabel = [&](const char* n, const char* caption, int left, int right, int top, int bottom, int size,
                            bool bold) {
    add(Label(px, n, caption, {left, top, right - left, bottom - top}, {kArial, size, kLeft, bold}), -1);
  };
  rowLabel("STALY_Lp_DATA_LABEL", "Lp.", 31, 52, 43, 64, 8, false);
  for (int n = 1; n <= 39; ++n) {
    int top;
    if (n <= kCompulsoryRows)
      top = CompulsoryTop(n);
    else if (n <= kCompulsoryRows + kAdditionalRows)
      top = AdditionalTop(n - kCompulsoryRows);
    else
      top = kLastRowLabelTops[n - kCompulsoryRows - kAdditionalRows - 1] - 4;
    rowLabel(Keep("STALY_Lp" + std::to_string(n) + "_DATA_LABEL"), Keep(std::to_string(n)), n <= 9 ? 35 : 31, 52, top,
             top + kBoxHeight, 8, false);
  }
  if (columns.names)
    for (const CaptionLabel& l : kNameColumnLabels)
      rowLabel(l.name, l.caption, l.left, l.right, l.top, l.bottom, l.size, l.bold);
  rowLabel(page.pageLabel, page.pageCaption, 796, 838, 1252, 1266, 8, false);
  for (int c = 1; c <= columns.columns; ++c) {
    const int k = columns.firstSuffix + c - 1;
    rowLabel(Keep("STALY_WynikiKlasyfikacji" + std::to_string(k) + "_DATA_LABEL"), "Wyniki klasyfikacji końcoworocznej",
             88 + 264 * k, 88 + 264 * k + 200, 86, 108, 8, false);
  }

  // Memo lines: each memo of a year column prints its lines one under another over its box, each
  // on a dotted line. An entry is the memo's name and the line's number.
  for (int c = 1; c <= columns.columns; ++c) {
    const int slot = columns.firstSuffix + c - 1;
    for (const ColumnBox& box : kTail) {
      if (box.kind != Kind::Memo) continue;
      const std::string memo = box.stem + std::to_string(slot) + "_DATA_MEMO";
      const int lines = MemoLines(page, box.stem);
      for (int l = 1; l <= lines; ++l) {
        const int bottom = box.top + box.height * l / lines;
        const int size = MemoLineSize(box.height / lines);
        const int y2 = px.Y(bottom);
        const Object line =
            Make(Keep(memo + std::to_string(l)), Kind::MemoLine, px.X(SlotLeft(slot) + 4), y2 - TextHeight(size),
                 px.X(SlotLeft(slot) + kBoxWidth - 2), y2, {kTimes, size, kLeft}, "", 0, 0, -1, kVariables);
        add(line, slot);
        add(DottedLine(line, Stem(memo.c_str()) + "_" + std::to_string(l)), slot);
      }
    }
  }

  // The ruling: a frame around every row across the table and one around every column down it.
  int frame = 0;
  const int right = SlotLeft(2) + kSlotStep - 1;
  std::vector<int> rules = {kTableTop, 42, 64, 86, 108, 130};
  for (int r = 1; r <= kCompulsoryRows; ++r) rules.push_back(CompulsoryTop(r) - 1 + kRowHeight);
  rules.push_back(AdditionalTop(1) - 1);
  for (int r = 1; r <= kAdditionalRows; ++r) rules.push_back(AdditionalTop(r) - 1 + kRowHeight);
  for (int y : {970, 1033, 1113, 1206, kTableBottom}) rules.push_back(y);
  for (size_t i = 1; i < rules.size(); ++i) add(Frame(px, ++frame, kTableLeft, rules[i - 1], right, rules[i]), -1);
  add(Frame(px, ++frame, kTableLeft, kTableTop, kLpRight, kTableBottom), -1);
  for (int slot = 0; slot < 3; ++slot)
    add(Frame(px, ++frame, SlotLeft(slot) - 1, kTableTop, SlotLeft(slot) + kSlotStep - 1, kTableBottom), -1);
  // The hours row is split into the total and the unexcused hours.
  const int split = columns.names ? kHoursSplit : kLpRight;
  add(Frame(px, ++frame, split, 970, right, 992), -1);
  if (columns.names) add(Frame(px, ++frame, split, 992, right, 1033), -1);
  return b;
}

// ---- The page tables

// The stored controls of pages 2 and 4 in the order the page holds them.
const char* const kOrder24[] = {
    "ZMIENNA_Rok1_DATA_EDIT",
    "ZMIENNA_Rok2_DATA_EDIT",
    "ZMIENNA_Klasa1_DATA_EDIT",
    "ZMIENNA_Klasa2_DATA_EDIT",
    "ZMIENNA_NrDziennika1_DATA_EDIT",
    "ZMIENNA_NrDziennika2_DATA_EDIT",
    "ZMIENNA_ObowiazkoweOcn11_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn12_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn21_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn22_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn31_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn32_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn41_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn42_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn51_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn52_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn61_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn62_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn71_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn72_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn81_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn82_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn91_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn92_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn101_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn102_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn111_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn112_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn121_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn122_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn131_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn132_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn141_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn142_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn151_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn152_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn161_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn162_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn171_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn172_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyOpis15_DATA_EDIT",
    "ZMIENNA_ObowiazkoweOcn181_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn182_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyOpis16_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis17_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis18_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis3_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis4_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis5_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis6_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis7_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis8_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis9_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis10_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis11_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis12_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis13_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis14_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis19_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis20_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis21_DATA_EDIT",
    "ZMIENNA_ObowiazkoweOcn191_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn201_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn211_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn192_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn202_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkoweOcn212_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyOpis1_DATA_EDIT",
    "ZMIENNA_ObowiazkowyOpis2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis13_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis12_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis11_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis10_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis9_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis8_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis7_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis6_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis5_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis4_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis3_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOpis1_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweZajOcn11_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn21_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn31_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn41_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn51_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn61_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn71_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn81_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn91_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn101_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn111_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn121_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn131_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn12_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn22_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn32_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn42_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn52_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn62_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn72_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn82_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn92_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn102_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn112_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn122_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweZajOcn132_DATA_COMBOBOX",
    "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO",
    "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO",
    "ZMIENNA_GodzOgolem1_DATA_EDIT",
    "ZMIENNA_GodzOgolem2_DATA_EDIT",
    "ZMIENNA_GodzNieusp1_DATA_EDIT",
    "ZMIENNA_GodzNieusp2_DATA_EDIT",
    "ZMIENNA_InfoOEgzam1_DATA_MEMO",
    "ZMIENNA_InfoOEgzam2_DATA_MEMO",
    "ZMIENNA_DataUchwaly1_DATA_MEMO",
    "ZMIENNA_DataUchwaly2_DATA_MEMO",
};
// Page 3 holds the controls of its columns with suffixes 1 and 2 as pages 2 and 4 hold theirs, and
// then those of its first column (suffix 0) in the column's row order.
std::span<const char* const> Order3() {
  static const std::vector<const char*> order = [] {
    std::vector<const char*> out;
    for (const char* name : kOrder24)
      if (!std::strstr(name, "Opis")) out.push_back(name);
    const auto add = [&out](std::string name) { out.push_back(Keep(std::move(name))); };
    for (const char* stem : {"ZMIENNA_Rok", "ZMIENNA_Klasa", "ZMIENNA_NrDziennika"})
      add(stem + std::string("0_DATA_EDIT"));
    for (int r = 1; r <= kCompulsoryRows; ++r) add("ZMIENNA_ObowiazkoweOcn" + std::to_string(r) + "0_DATA_COMBOBOX");
    for (int r = 1; r <= kAdditionalRows; ++r)
      add("ZMIENNA_NadobowiazkoweZajOcn" + std::to_string(r) + "0_DATA_COMBOBOX");
    for (const char* name :
         {"ZMIENNA_SzczegolneOsiagniecia0_DATA_MEMO", "ZMIENNA_GodzOgolem0_DATA_EDIT", "ZMIENNA_GodzNieusp0_DATA_EDIT",
          "ZMIENNA_InfoOEgzam0_DATA_MEMO", "ZMIENNA_DataUchwaly0_DATA_MEMO"})
      out.push_back(name);
    return out;
  }();
  return order;
}

// Special achievements, examinations, decision dates: pages 2 and 4 keep five decision dates, page 3 six.
const record_sheet::MemoField kMemos24[] = {
    {"ZMIENNA_SzczegolneOsiagniecia", 3}, {"ZMIENNA_InfoOEgzam", 4}, {"ZMIENNA_DataUchwaly", 5}};
const record_sheet::MemoField kMemos3[] = {
    {"ZMIENNA_SzczegolneOsiagniecia", 3}, {"ZMIENNA_InfoOEgzam", 4}, {"ZMIENNA_DataUchwaly", 6}};

const documents::YearColumnPage& YearColumns(int page) { return *documents::FindYearColumnPage(page); }

// The names check box is wider than the design's, so that its caption shows whole.
// clang-format off
const record_sheet::ColumnsPage kPages[] = {
    {YearColumns(2), 861, 620, 67,
     {8, 8, 89, 21}, {101, 8, 65, 21}, {173, 8, 175, 17}, {8, 32, 318, 28},
     {549, 16, 92, 25}, {688, 16, 75, 25}, {768, 16, 75, 25},
     "Wyczyść arkusz", kMemos24, "STALY_Strona2_DATA_LABEL", "str. 2", kOrder24, RecordSheetPage2Table},
    {YearColumns(3), 862, 730, 83,
     {8, 8, 89, 21}, {101, 8, 65, 21}, {0, 0, 0, 0}, {8, 32, 209, 28},
     {520, 24, 89, 25}, {624, 24, 75, 25}, {704, 24, 75, 25},
     "Wyczyść dane", kMemos3, "STALY_Strona3_DATA_LABEL", "str. 3", Order3(), RecordSheetPage3Table},
    {YearColumns(4), 862, 707, 75,
     {8, 8, 89, 21}, {101, 8, 65, 21}, {173, 8, 175, 17}, {8, 32, 209, 28},
     {549, 8, 92, 25}, {680, 8, 75, 25}, {760, 8, 75, 25},
     "Wyczyść arkusz", kMemos24, "STALY_Strona4_DATA_LABEL", "str. 4", kOrder24, RecordSheetPage4Table},
};
// clang-format on

const Built& ColumnsPageObjects(int page) {
  static std::map<int, Built> built;
  auto it = built.find(page);
  if (it == built.end()) it = built.emplace(page, BuildColumns(*record_sheet::FindColumnsPage(page))).first;
  return it->second;
}

layout_table::Table ColumnsTable(int page) {
  const std::vector<Object>& objects = ColumnsPageObjects(page).objects;
  return {objects.data(), static_cast<int>(objects.size()), record_sheet::kColumnsScanWidth,
          record_sheet::kColumnsScanHeight};
}

const char* const kConduct[] = {"wzorowe", "bardzo dobre", "dobre", "poprawne", "nieodpowiednie", "naganne"};
const char* const kAttendance[] = {"celujący",       "bardzo dobry",    "dobry",           "dostateczny",
                                   "dopuszczający",  "niedostateczny",  "nie uczęszczała", "nie uczestniczyła",
                                   "nie uczęszczał", "nie uczestniczył"};

// Record-sheet page 1: template field -> page control, the same names on both.
const documents::TemplatePair kTemplatePairs[] = {
    {"ZMIENNA_NazwaSzkoly_DATA_EDIT", "ZMIENNA_NazwaSzkoly_DATA_EDIT"},
    {"ZMIENNA_NazwaSzkoly1_DATA_EDIT", "ZMIENNA_NazwaSzkoly1_DATA_EDIT"},
    {"ZMIENNA_NazwaSzkoly2_DATA_EDIT", "ZMIENNA_NazwaSzkoly2_DATA_EDIT"},
    {"ZMIENNA_NazwaSzkoly3_DATA_EDIT", "ZMIENNA_NazwaSzkoly3_DATA_EDIT"},
    {"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT", "ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT"},
    {"ZMIENNA_SzkolaNiepPodNr_DATA_EDIT", "ZMIENNA_SzkolaNiepPodNr_DATA_EDIT"},
    {"ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT", "ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT"},
    {"ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT", "ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT"},
    {"ZMIENNA_DecyzjaNr_DATA_EDIT", "ZMIENNA_DecyzjaNr_DATA_EDIT"},
    {"ZMIENNA_DecyzjaZDnia_DATA_EDIT", "ZMIENNA_DecyzjaZDnia_DATA_EDIT"},
};

using documents::Personal;
// A birthplace stored with the page stays; the others follow the pupil form at every load, the
// number in the pupils' book too: it is the pupil's register number, which every certificate prints.
const documents::PersonalField kPersonalFields[] = {
    {"ZMIENNA_ImieNazwisko_DATA_EDIT", Personal::Name},
    {"ZMIENNA_PrzyjetyA_DATA_EDIT", Personal::EndingYA},
    {"ZMIENNA_WpisanyA_DATA_EDIT", Personal::EndingYA},
    {"ZMIENNA_DataUrodzenia_DATA_EDIT", Personal::BirthDate},
    {"ZMIENNA_MiejsceUrodzenia_DATA_EDIT", Personal::BirthPlace, true},
    {"ZMIENNA_Wojewodztwo_DATA_EDIT", Personal::Voivodeship},
    {"ZMIENNA_Pesel_DATA_EDIT", Personal::Pesel},
    {"ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT", Personal::RegisterNumber},
};

}  // namespace

layout_table::Table RecordSheetPage1Table() {
  static const std::vector<Object> objects = BuildHeader();
  return {objects.data(), static_cast<int>(objects.size()), record_sheet::kHeaderScanWidth,
          record_sheet::kHeaderScanHeight};
}
layout_table::Table RecordSheetPage2Table() { return ColumnsTable(2); }
layout_table::Table RecordSheetPage3Table() { return ColumnsTable(3); }
layout_table::Table RecordSheetPage4Table() { return ColumnsTable(4); }

namespace family_tables {
const std::span<const documents::TemplatePair> kRecordSheetTemplate = kTemplatePairs;
const std::span<const documents::PersonalField> kRecordSheetPersonalFields = kPersonalFields;
}  // namespace family_tables

namespace record_sheet {

const ColumnsPage* FindColumnsPage(int page) {
  for (const ColumnsPage& p : kPages)
    if (p.columns.page == page) return &p;
  return nullptr;
}

const std::span<const char* const> kConductGrades = kConduct;
const std::span<const char* const> kAttendanceGrades = kAttendance;
const std::span<const char* const> kGrades = std::span<const char* const>(kAttendance).first(6);

std::vector<ColumnVariant> ColumnVariants() {
  std::vector<ColumnVariant> out;
  for (const ColumnsPage& page : kPages) {
    for (int c = 1; c <= page.columns.columns; ++c) {
      static std::deque<std::vector<Object>> tables;
      const Built& built = ColumnsPageObjects(page.columns.page);
      std::vector<Object>& column = tables.emplace_back();
      for (size_t i = 0; i < built.objects.size(); ++i)
        if (built.slots[i] == page.columns.firstSuffix + c - 1) column.push_back(built.objects[i]);
      out.push_back(
          {"kalibracja_wendolia_arkusz_str" + std::to_string(page.columns.page) + "_kol" + std::to_string(c) + ".set",
           {column.data(), static_cast<int>(column.size()), kColumnsScanWidth, kColumnsScanHeight}});
    }
  }
  return out;
}

}  // namespace record_sheet
