/*
 * Turns a certificate Design into the flat object list of the layout table. Build feeds page 1's
 * controls and the generated grade-page rows through a Builder. The Builder numbers tab order per
 * page and makes a dotted line under each dotted value. Build then reorders the controls into
 * component order and appends labels, signature dots, dotted lines, graphics and frames. The line
 * helpers give each family the shared page-1 lines at its own heights, and Keep holds names made
 * at run time so that objects can store plain char pointers.
 */
#include "certificates/CertificateTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace certificate_table {

namespace {

// Group names: Builder::Add gives a stored control the first or second by its page, and Build does
// the same for labels with the STALY ones.
constexpr const char* kVariables1 = "STR1 ZMIENNA:";
constexpr const char* kVariables2 = "STRONA2 ZMIENNA:";
constexpr const char* kFixed1 = "STRONA1 STALY:";
constexpr const char* kFixed2 = "STRONA2 STALY:";

// Page 1's places that every certificate keeps.
constexpr Box kEmblem{397, 38, 488, 150};
constexpr Box kStamp{330, 1075, 490, 1235};
// Across the inner frame's top right corner, clear of every text.
constexpr Box kBand{722, 33, 852, 163};
constexpr int kBandWidth = 30;

// Page 2: three tables of rows, each row a name box (and a grade box) over dotted lines. The
// compulsory table has room for 17 rows whatever a family fills, so that one blank grade page
// serves every certificate.
constexpr int kRowHeight = 32;
// Page 2's table frame runs from x 60 to 825, and the rule at 570 parts the name column from the
// grade column.
constexpr int kTableLeft = 60, kTableRight = 825, kColumnRule = 570;
// Frames end at top + rows*32: the compulsory one at 150 + 17*32 = 694, the extra one at 900, the
// achievement one at 1106.
constexpr int kCompulsoryTop = 150, kCompulsoryRoom = 17;
constexpr int kExtraTop = 740, kExtraRows = 5;
constexpr int kAchievementTop = 946, kAchievementRows = 5;

// Row n's box gets y = top + n*32 - 6, just above the row's lower edge, 10 inside the frame or the
// rule: compulsory row 1 gets 176, row 17 gets 688.
constexpr Box NameCell(int top, int row) { return Line(kTableLeft + 10, kColumnRule - 10, top + row * kRowHeight - 6); }
constexpr Box GradeCell(int top, int row) {
  return Line(kColumnRule + 10, kTableRight - 10, top + row * kRowHeight - 6);
}
constexpr Box WideCell(int top, int row) { return Line(kTableLeft + 10, kTableRight - 10, top + row * kRowHeight - 6); }

// The signature lines the window shows over the blank pages: between "DYREKTOR" and its caption,
// and under the teacher's title on page 2.
constexpr const char* kDirectorDots = "..............................................................";
constexpr const char* kTeacherDots = "............................................................";
constexpr Box kDirectorSignature = Line(540, 805, 1177);
constexpr Box kTeacherSignature = Line(555, 805, 1200);

// Compulsory rows cycle through these three by index % 3; the extra and achievement rows take
// their list's entry at row - 1.
const char* const kCompulsoryDesignTexts[] = {"dod.1 przedmiot", "dod.2 przedmiot", "dod.3 przedmiot"};
const char* const kExtraDesignTexts[] = {"dod zaj edukacyjne 1", "dod zaj edukacyjne 2", "dod zaj edukacyjne 1",
                                         "dod zaj edukacyjne 2", "dod zaj edukacyjne 3"};
const char* const kAchievementDesignTexts[] = {"Szczegolne1", "Szczegolne2", "Szczegolne3", "Szczegolne2",
                                               "Szczegolne3"};

// Name stems of the grade page's rows; the grade boxes of the extra rows are spelled with "p".
constexpr const char* kCompulsory = "ZMIENNA_ObowiazkowyEduOpis";
constexpr const char* kCompulsoryGrade = "ZMIENNA_ObowiazkowyEduOcn";
constexpr const char* kExtra = "ZMIENNA_NadobowiazkoweOpis";
constexpr const char* kExtraGrade = "ZMIENNA_NadopowiazkoweOcn";
constexpr const char* kAchievement = "ZMIENNA_Szczegolne";

const char* const kGradeList[] = {"celujący",      "bardzo dobry",     "dobry",         "dostateczny",
                                  "dopuszczający", "niedostateczny",   "uczęszczała",   "nie uczęszczała",
                                  "uczęszczał",    "nie uczęszczał",   "uczestniczyła", "nie uczestniczyła",
                                  "uczestniczył ", "nie uczestniczył", "zwolniona",     "zwolniony"};

// Compares addresses, not text: only the kCompulsoryGrade and kExtraGrade pointers themselves
// count, which holds because every caller passes these constants.
bool IsGrade(const char* stem) { return stem == kCompulsoryGrade || stem == kExtraGrade; }

std::string RowName(const char* stem, int row) {
  // Grade stems get the combo suffix, others the edit one: RowName(kExtraGrade, 4) is
  // "ZMIENNA_NadopowiazkoweOcn4_STR2_DATA_COMBOBOX".
  return stem + std::to_string(row) + (IsGrade(stem) ? "_STR2_DATA_COMBOBOX" : "_STR2_DATA_EDIT");
}

// Page 2's stored controls in the form's component order: runs of rows of one kind ("to" below
// "from" counts down).
std::vector<std::string> GradePageOrder(int rows) {
  // With rows = 17, {kCompulsory, rows, 13} yields 17 down to 13 and {kCompulsoryGrade, 13, rows}
  // yields 13 up to 17, so the runs name 17 + 17 + 5 + 5 + 5 = 49 controls, each once. With rows =
  // 12, the first of those runs names 12 and 13, Build makes no row 13, and InOrder aborts.
  const struct {
    const char* stem;
    int from, to;
  } runs[] = {{kCompulsory, 1, 3},       {kExtra, 3, 5},          {kCompulsoryGrade, 1, 3},     {kExtraGrade, 3, 5},
              {kAchievement, 1, 3},      {kCompulsory, 4, 6},     {kCompulsoryGrade, 4, 6},     {kCompulsory, 7, 12},
              {kCompulsoryGrade, 7, 12}, {kCompulsory, rows, 13}, {kCompulsoryGrade, 13, rows}, {kExtra, 1, 2},
              {kExtraGrade, 1, 2},       {kAchievement, 4, 5}};
  std::vector<std::string> names;
  for (const auto& run : runs) {
    const int step = run.to < run.from ? -1 : 1;
    // run.to + step lies one past the run's last row in its direction, so from == to yields a
    // single row and {kCompulsory, 17, 13} ends when row reaches 12.
    for (int row = run.from; row != run.to + step; row += step) names.push_back(RowName(run.stem, row));
  }
  return names;
}

Object Make(const char* name, Kind kind, int page, Box b, int size, int align, bool bold, const char* text, int limit,
            unsigned flags, int tabOrder, const char* group) {
  return Object{name, kind,  page,  b.x1,  b.y1, b.x2,  b.y2,  kFont,    size, align,
                bold, false, false, false, text, limit, flags, tabOrder, group};
}

// Named after the value it underlines: "ZMIENNA_Klasa_STR1_DATA_EDIT" gets
// "STALY_Klasa_STR1_LINIA_Z_KROPEK". The dots are drawn 14 points high whatever the font.
Object DottedLine(const Object& value) {
  std::string name = value.name;
  // The first 8 characters are replaced whatever they are, and the erase cuts "_DATA_EDIT". A name
  // without "_DATA_" makes find return npos, and erase then throws std::out_of_range.
  name.replace(0, std::strlen("ZMIENNA_"), "STALY_");
  name.erase(name.find("_DATA_"));
  name += "_LINIA_Z_KROPEK";
  // The line spans the value's own width and its lowest 8 units, y2 - 8 to y2, with tab order -1
  // and no group.
  return Make(Keep(std::move(name)), Kind::DottedLine, value.page, {value.x1, value.y2 - 8, value.x2, value.y2}, 14,
              kLeft, false, "", 0, 0, -1, "");
}

// Drawn into the blank pages only; size is the pen width.
Object Decoration(const char* name, int page, Box b, int penWidth) {
  return Make(name, Kind::Decoration, page, b, penWidth, kLeft, false, "", 0, 0, -1, "");
}

void AddTableGrid(std::vector<Object>& out, const char* name, int top, int rows, bool gradeColumn) {
  // Only the outline is drawn, plus, for two-column tables, the column rule as a zero-width box at
  // x 570; no row rules are drawn here.
  const int bottom = top + rows * kRowHeight;
  out.push_back(Decoration(name, 2, {kTableLeft, top, kTableRight, bottom}, 1));
  if (gradeColumn) out.push_back(Decoration(name, 2, {kColumnRule, top, kColumnRule, bottom}, 1));
}

class Builder {
 public:
  void Add(const char* name, Kind kind, int page, Box box, int align, const char* text, int limit, unsigned flags,
           bool dotted) {
    // Tab numbers count from 0 separately on each page, in the order Add is called, which Build
    // keeps to the family's reading order.
    int& tab = page == 1 ? tab1_ : tab2_;
    controls_.push_back(Make(name, kind, page, box, kValueSize, align, false, text, limit, flags, tab++,
                             page == 1 ? kVariables1 : kVariables2));
    if (dotted) dotted_.push_back(DottedLine(controls_.back()));
  }
  void AddRow(const char* stem, int row, Box box, int align, const char* text, int limit) {
    // Every page-2 row is dotted; the stem alone decides combo or edit, through IsGrade.
    Add(Keep(RowName(stem, row)), IsGrade(stem) ? Kind::Combo : Kind::Edit, 2, box, align, text, limit, 0, true);
  }

  // The stored controls in the given order; every control must be named once.
  std::vector<Object> InOrder(const std::vector<std::string>& order) const {
    std::vector<Object> out;
    for (const std::string& name : order) {
      const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const Object& o) { return name == o.name; });
      if (it == controls_.end()) std::abort();  // the order and the controls went out of step
      out.push_back(*it);
    }
    // A control the order never names leaves out shorter than controls_ and aborts here.
    if (out.size() != controls_.size()) std::abort();
    return out;
  }
  const std::vector<Object>& Dotted() const { return dotted_; }

 private:
  std::vector<Object> controls_;  // in tab order
  std::vector<Object> dotted_;
  int tab1_ = 0, tab2_ = 0;
};

}  // namespace

const char* Keep(std::string text) {
  // A deque keeps earlier elements in place when it grows at the back, so every pointer handed out
  // stays valid; the strings are never freed.
  static std::deque<std::string> strings;
  strings.push_back(std::move(text));
  return strings.back().c_str();
}

// Appends after page1's present controls, so the order of the Add calls sets their tab order.
void Design::Add(const Lines& lines) {
  page1.insert(page1.end(), lines.controls.begin(), lines.controls.end());
  labels.insert(labels.end(), lines.labels.begin(), lines.labels.end());
}

void Design::Add(std::span<const Control> controls) { page1.insert(page1.end(), controls.begin(), controls.end()); }

// The pupil's data is flagged both disabled and read-only, matching the PersonalFields that fill
// it from the pupil form.
constexpr unsigned kPersonal = kDisabled | kReadOnly;

Lines PupilLines(int nameLine, int birthLine, int nameOrder, int birthDateOrder, int birthPlaceOrder, int peselOrder) {
  // Captions sit 19 below their value line; for example, birthLine 400 puts all three birth
  // captions at 419.
  const int captions = birthLine + 19;
  return {{{"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", Line(100, 785, nameLine), kCentre, "Imie i Nazwisko", 43, kPersonal,
            true, nameOrder},
           {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", Line(100, 320, birthLine), kCentre, "data urodzenia", 28, kPersonal,
            true, birthDateOrder},
           {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", Line(340, 560, birthLine), kCentre, "miejsce urodzenia", 28,
            kPersonal, true, birthPlaceOrder},
           {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", Line(580, 785, birthLine), kCentre, "pesel", 28, kPersonal, true,
            peselOrder}},
          {{"STALY_ImieNazwisko_STR1_DATA_LABEL", 1, Caption(372, 512, nameLine + 19), kCaptionSize, kCentre, false,
            "imię (imiona) i nazwisko"},
           {"STALY_DataUrodzenia_STR1_DATA_LABEL", 1, Caption(150, 270, captions), kCaptionSize, kCentre, false,
            "data urodzenia"},
           {"STALY_MiejsceUrodzenia_STR1_DATA_LABEL", 1, Caption(390, 510, captions), kCaptionSize, kCentre, false,
            "miejsce urodzenia"},
           {"STALY_NumerPESEL_STR1_DATA_LABEL", 1, Caption(622, 742, captions), kCaptionSize, kCentre, false,
            "numer PESEL"}}};
}

Lines PatronLine(int line, int order) {
  // The patron value starts at 128, right after the "im." label spanning 100-126, and takes up to
  // 69 characters.
  return {{{"ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT", Line(128, 785, line), kCentre, "imie szkoly", 69, 0, true, order}},
          {{"STALY_Im_STR1_DATA_LABEL", 1, Line(100, 126, line), kValueSize, kLeft, false, "im."}}};
}

Lines TownLine(int line, int letterOrder, int townOrder, int voivodeshipOrder) {
  // "w" stands right-aligned against its letter.
  return {
      {{"ZMIENNA_SzkolaWE_STR1_DATA_EDIT", Line(114, 128, line), kLeft, "a", 1, 0, false, letterOrder},
       {"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", Line(134, 480, line), kCentre, "miasto szkoly", 32, 0, true, townOrder},
       {"ZMIENNA_SzkolaWoj_STR1_DATA_EDIT", Line(524, 785, line), kCentre, "woj szkoly", 32, 0, true,
        voivodeshipOrder}},
      {{"STALY_SzkolaW_STR1_DATA_LABEL", 1, Line(98, 114, line), kValueSize, kRight, false, "w"},
       {"STALY_SzkolaWoj_STR1_DATA_LABEL", 1, Line(488, 520, line), kValueSize, kLeft, false, "woj."}}};
}

Lines CycleLine(int line, const char* word, int order) {
  return {{{"ZMIENNA_OLetnim_STR1_DATA_EDIT", Line(114, 350, line), kCentre, "letnim cyklu", 32, 0, true, order}},
          {{"STALY_OLetnim_STR1_DATA_LABEL", 1, Line(100, 112, line), kValueSize, kLeft, false, word},
           {"STALY_OLetnimCyklu_STR1_DATA_LABEL", 1, Line(354, 520, line), kValueSize, kLeft, false,
            "letnim cyklu kształcenia."}}};
}

Lines PlaceLine(int line, int placeOrder, int dayOrder, int yearOrder) {
  return {
      {{"ZMIENNA_Miejscowosc_STR1_DATA_EDIT", Line(100, 340, line), kCentre, "miejscowosc", 33, 0, true, placeOrder},
       {"ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT", Line(386, 560, line), kCentre, "dnia", 23, 0, true, dayOrder},
       {"ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT", Line(566, 616, line), kCentre, "1980", 4, 0, true, yearOrder}},
      {{"STALY_Miejscowosc_STR1_DATA_LABEL", 1, Caption(170, 270, line + 19), kCaptionSize, kCentre, false,
        "( miejscowość )"},
       {"STALY_MiejscowoscDnia_STR1_DATA_LABEL", 1, Line(342, 384, line), kValueSize, kLeft, false, ", dnia"},
       {"STALY_MiejscowoscRok_STR1_DATA_LABEL", 1, Line(620, 636, line), kValueSize, kLeft, false, "r."}}};
}

std::vector<documents::PersonalField> PersonalFields(std::initializer_list<const char*> endings) {
  using documents::Personal;
  std::vector<documents::PersonalField> fields = {
      {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", Personal::Name},
      {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", Personal::BirthDate},
      {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", Personal::BirthPlace},
      {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", Personal::Pesel},
  };
  // The order is fixed: the four basic fields, each given ending in turn, then the register
  // number; PersonalFields({a, b}) gives seven fields.
  for (const char* ending : endings) fields.push_back({ending, Personal::EndingA});
  fields.push_back({"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Personal::RegisterNumber});
  return fields;
}

// Spans all 16 entries of kGradeList; the class-I form reads only the first 14 and adds the last
// two itself.
const std::span<const char* const> kGrades = kGradeList;

Box TeacherLine(int line) { return Line(560, 800, 1145 + line * kLineHeight); }

std::vector<Label> GradePageLabels() {
  // Each heading sits just above its table: 145 over the frame at 150, 734 over 740, 940 over 946;
  // the scale lines fall below the last frame's bottom at 1106.
  return {
      {"STALY_ObowiazkoweZajEduArt_STR2_DATA_LABEL", 2, Line(70, 440, 145), kValueSize, kLeft, true,
       "Obowiązkowe zajęcia edukacyjne artystyczne"},
      {"STALY_NadobowiazkoweZajPozalekcyjne_STR2_DATA_LABEL", 2, Line(70, 400, 734), kValueSize, kLeft, true,
       "Nadobowiązkowe zajęcia pozalekcyjne"},
      {"STALY_SzczegolneOsiagniecia_STR2_DATA_LABEL", 2, Line(70, 300, 940), kValueSize, kLeft, true,
       "Szczególne osiągnięcia"},
      {"STALY_SkalaOcen1_STR2_DATA_LABEL", 2, Caption(60, 420, 1238), kCaptionSize, kLeft, false,
       "Skala ocen z zajęć edukacyjnych: celujący, bardzo dobry,"},
      {"STALY_SkalaOcen2_STR2_DATA_LABEL", 2, Caption(60, 420, 1255), kCaptionSize, kLeft, false,
       "dobry, dostateczny, dopuszczający, niedostateczny."},
  };
}

std::vector<Object> Build(const Design& design) {
  Builder builder;
  // Page 1 goes first, so its tab numbers follow design.page1's order, and all its controls are
  // edits.
  for (const Control& c : design.page1)
    builder.Add(c.name, Kind::Edit, 1, c.box, c.align, c.text, c.limit, c.flags, c.dotted);

  for (int row = 1; row <= design.compulsoryRows; ++row) {
    // The design text index is row - 1, or row itself from row 13 when shifted: row 13 gets "dod.1
    // przedmiot" (12 % 3 = 0) when plain and "dod.2 przedmiot" (13 % 3 = 1) when shifted.
    const int text = design.laterRowsShifted && row >= 13 ? row : row - 1;
    builder.AddRow(kCompulsory, row, NameCell(kCompulsoryTop, row), kLeft, kCompulsoryDesignTexts[text % 3], 42);
    builder.AddRow(kCompulsoryGrade, row, GradeCell(kCompulsoryTop, row), kCentre, "", 31);
  }
  for (int row = 1; row <= kExtraRows; ++row) {
    builder.AddRow(kExtra, row, NameCell(kExtraTop, row), kLeft, kExtraDesignTexts[row - 1], 42);
    builder.AddRow(kExtraGrade, row, GradeCell(kExtraTop, row), kCentre, "", 31);
  }
  for (int row = 1; row <= kAchievementRows; ++row)
    builder.AddRow(kAchievement, row, WideCell(kAchievementTop, row), kLeft, kAchievementDesignTexts[row - 1], 100);

  std::vector<const Control*> page1;
  for (const Control& c : design.page1) page1.push_back(&c);
  // Stable, so controls with equal order keep their tab order.
  std::stable_sort(page1.begin(), page1.end(), [](const Control* a, const Control* b) { return a->order < b->order; });
  std::vector<std::string> order;
  for (const Control* c : page1) order.push_back(c->name);
  // Page 2 follows in GradePageOrder's fixed sequence, not in its tab order, which runs row by
  // row.
  for (std::string& name : GradePageOrder(design.compulsoryRows)) order.push_back(std::move(name));

  std::vector<Object> out = builder.InOrder(order);
  for (const Label& l : design.labels) {
    // Labels carry no limit, flags or tab order (-1) and take the STALY group of their page.
    out.push_back(Make(l.name, Kind::Label, l.page, l.box, l.size, l.align, l.bold, l.caption, 0, 0, -1,
                       l.page == 1 ? kFixed1 : kFixed2));
  }
  out.push_back(Make("STALY_Dyrektor_STR1_DATA_LABEL", Kind::Label, 1, Line(560, 785, 1117), kValueSize, kCentre, false,
                     "DYREKTOR", 0, 0, -1, kFixed1));
  out.push_back(Make("STALY_PieczecIPodpis_STR1_DATA_LABEL", Kind::Label, 1, Caption(602, 742, 1196), kCaptionSize,
                     kCentre, false, "( pieczęć, podpis )", 0, 0, -1, kFixed1));
  out.push_back(Make("Label56", Kind::ScreenLabel, 1, kDirectorSignature, kValueSize, kCentre, false, kDirectorDots, 0,
                     0, -1, ""));
  out.push_back(
      Make("Label58", Kind::ScreenLabel, 2, kTeacherSignature, kValueSize, kCentre, false, kTeacherDots, 0, 0, -1, ""));
  // Dotted lines follow in the order their controls were added, which is tab order, not component
  // order.
  for (const Object& dots : builder.Dotted()) out.push_back(dots);

  out.push_back(Make("GRAFIKA: ORZELEK", Kind::Emblem, 1, kEmblem, kValueSize, kCentre, false, "", 0, 0, -1, ""));
  out.push_back(Make("GRAFIKA: PIECZATKA", Kind::Stamp, 1, kStamp, kValueSize, kCentre, false, "", 0, 0, -1, ""));
  if (design.distinction)
    out.push_back(Make("pasek wyroznienia", Kind::Band, 1, kBand, kBandWidth, kLeft, false, "", 0, 0, -1, ""));
  for (int page = 1; page <= 2; ++page) {
    // The inner frame lies 8 inside the outer one on every side, drawn with pens 2 and 1.
    out.push_back(Decoration("ramka zewnetrzna", page, {25, 25, 860, 1289}, 2));
    out.push_back(Decoration("ramka wewnetrzna", page, {33, 33, 852, 1281}, 1));
  }
  AddTableGrid(out, "tabela obowiazkowe", kCompulsoryTop, kCompulsoryRoom, true);
  AddTableGrid(out, "tabela nadobowiazkowe", kExtraTop, kExtraRows, true);
  AddTableGrid(out, "tabela osiagniecia", kAchievementTop, kAchievementRows, false);
  return out;
}

layout_table::Table AsTable(const std::vector<Object>& objects, int scanWidth) {
  // The first field is objects.data(), a pointer into the vector's storage: growing or destroying
  // the vector afterwards invalidates it.
  return {objects.data(), static_cast<int>(objects.size()), scanWidth};
}

}  // namespace certificate_table
