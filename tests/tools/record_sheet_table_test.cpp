// The layout tables of the record-sheet pages: what each holds, where the window puts it, and that
// the printed objects fit their page and each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "record_sheet/RecordSheetTable.h"

namespace {

using layout_table::Kind;
using layout_table::Object;

// Copies the table's first count objects into a vector, so the tests can loop over them and search
// them with standard algorithms.
std::vector<Object> Objects(const layout_table::Table& table) {
  return std::vector<Object>(table.objects, table.objects + table.count);
}

// The kinds that the window shows as its own controls; the first test expects exactly these kinds
// in the stored prefix of each table.
bool Window(Kind kind) { return kind == Kind::Edit || kind == Kind::Combo || kind == Kind::Memo; }

// Expected totals for one page. stored always equals edits + combos + memos, the number of window
// controls, e.g. 44 + 68 + 6 = 118 on page 2, and those must come first in the table.
struct Page {
  int number;
  layout_table::Table (*table)();
  int edits, combos, memos, labels, stored;
};
const Page kPages[] = {
    {1, RecordSheetPage1Table, 37, 0, 0, 41, 37},
    {2, RecordSheetPage2Table, 44, 68, 6, 68, 118},
    {3, RecordSheetPage3Table, 15, 102, 9, 44, 126},
    {4, RecordSheetPage4Table, 44, 68, 6, 68, 118},
};

// Where the window shows a control: the table's page units at the scale of the page's picture.
struct Pixels {
  int left, top, right, bottom;
};
// x and y are scaled separately by picture size over page size and rounded by adding 0.5 and
// truncating. With a ratio of 0.5, page unit 101 gives int(50.5 + 0.5) = 51. Across the page the
// span comes from WindowSpan, not x1..x2, so a control printed wider or narrower than its box
// still gets its window box.
Pixels InWindow(const layout_table::Table& t, const Object& o) {
  const double sx = double(t.scanWidth) / layout_table::kPageWidth,
               sy = double(t.scanHeight) / layout_table::kPageHeight;
  const layout_table::Span across = layout_table::WindowSpan(o);
  return {int(across.x1 * sx + 0.5), int(o.y1 * sy + 0.5), int(across.x2 * sx + 0.5), int(o.y2 * sy + 0.5)};
}

}  // namespace

// For every page this checks the per-kind counts, that no emblem or stamp and at least one frame
// is present, that window controls form exactly the stored prefix, and that names are unique and
// free of "_STR".
TEST(RecordSheetTableTest, EachPageHoldsItsControlsAndLabelsWithTheStoredOnesFirst) {
  for (const Page& p : kPages) {
    const auto objects = Objects(p.table());
    std::map<Kind, int> count;
    for (const Object& o : objects) ++count[o.kind];
    EXPECT_EQ(count[Kind::Edit], p.edits) << p.number;
    EXPECT_EQ(count[Kind::Combo], p.combos) << p.number;
    EXPECT_EQ(count[Kind::Memo], p.memos) << p.number;
    EXPECT_EQ(count[Kind::Label], p.labels) << p.number;
    EXPECT_EQ(count[Kind::Emblem] + count[Kind::Stamp], 0) << p.number;
    EXPECT_GT(count[Kind::Frame], 0) << p.number;
    for (int i = 0; i < p.stored; ++i) EXPECT_TRUE(Window(objects[i].kind)) << p.number << " " << objects[i].name;
    for (size_t i = p.stored; i < objects.size(); ++i) EXPECT_FALSE(Window(objects[i].kind)) << objects[i].name;
    std::set<std::string> names;
    for (const Object& o : objects) {
      // set::insert reports false for a name it already holds, so any duplicate name fails here.
      EXPECT_TRUE(names.insert(o.name).second) << "twice: " << o.name;
      EXPECT_EQ(std::string(o.name).find("_STR"), std::string::npos) << o.name;
    }
  }
}

// The window places the controls where the page's design has them, in pixels of its picture, also
// those printed wider or narrower than their boxes.
TEST(RecordSheetTableTest, WindowPutsControlsWhereTheDesignHasThem) {
  struct Case {
    layout_table::Table (*table)();
    const char* name;
    Pixels at;
  };
  // Expected pixel rectangles in the page picture; each edge may differ by 1 pixel to allow for
  // rounding.
  const Case cases[] = {
      {RecordSheetPage1Table, "ZMIENNA_ImieNazwisko_DATA_EDIT", {33, 308, 754, 329}},
      {RecordSheetPage1Table, "ZMIENNA_PrzyjetyA_DATA_EDIT", {67, 343, 86, 364}},
      {RecordSheetPage1Table, "ZMIENNA_DataPrzyczynaOpuszczeniaSzkoly2_DATA_EDIT", {37, 929, 754, 950}},
      {RecordSheetPage1Table, "ZMIENNA_DataUrodzenia_DATA_EDIT", {33, 389, 152, 410}},
      {RecordSheetPage1Table, "ZMIENNA_MiejsceUrodzenia_DATA_EDIT", {159, 389, 523, 410}},
      {RecordSheetPage2Table, "ZMIENNA_Rok1_DATA_EDIT", {310, 21, 564, 42}},
      {RecordSheetPage2Table, "ZMIENNA_ObowiazkoweOcn122_DATA_COMBOBOX", {566, 373, 820, 394}},
      {RecordSheetPage2Table, "ZMIENNA_NadobowiazkoweZajOcn131_DATA_COMBOBOX", {310, 879, 564, 900}},
      {RecordSheetPage2Table, "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO", {565, 901, 820, 970}},
      {RecordSheetPage3Table, "ZMIENNA_Rok0_DATA_EDIT", {54, 21, 308, 42}},
      {RecordSheetPage3Table, "ZMIENNA_GodzNieusp2_DATA_EDIT", {566, 993, 820, 1014}},
      {RecordSheetPage3Table, "ZMIENNA_DataUchwaly0_DATA_MEMO", {53, 1114, 308, 1206}},
      {RecordSheetPage4Table, "ZMIENNA_InfoOEgzam1_DATA_MEMO", {309, 1034, 564, 1113}},
  };
  for (const Case& c : cases) {
    const layout_table::Table t = c.table();
    const auto objects = Objects(t);
    const auto it =
        std::find_if(objects.begin(), objects.end(), [&](const Object& o) { return c.name == std::string(o.name); });
    // ASSERT ends the test at a missing name, because dereferencing end() on the next line would
    // be invalid.
    ASSERT_NE(it, objects.end()) << c.name;
    const Pixels p = InWindow(t, *it);
    EXPECT_NEAR(p.left, c.at.left, 1) << c.name;
    EXPECT_NEAR(p.top, c.at.top, 1) << c.name;
    EXPECT_NEAR(p.right, c.at.right, 1) << c.name;
    EXPECT_NEAR(p.bottom, c.at.bottom, 1) << c.name;
  }
}

// Window controls must not cover each other, in the window nor on paper; every object lies on its
// page; a printed text has the height its font needs.
TEST(RecordSheetTableTest, ObjectsFitTheirPageAndTheWindowsControlsDoNotOverlap) {
  // Every object must sit on page 1 of its own table, have ordered corners and stay within the
  // page. Text kinds must be at least as tall as their font needs. Each pair of window controls is
  // checked once (j > i) for overlap.
  for (const Page& p : kPages) {
    const auto objects = Objects(p.table());
    for (size_t i = 0; i < objects.size(); ++i) {
      const Object& a = objects[i];
      EXPECT_EQ(a.page, 1) << a.name;
      EXPECT_TRUE(a.x1 >= 0 && a.y1 >= 0 && a.x1 <= a.x2 && a.y1 <= a.y2) << a.name;
      EXPECT_LE(a.x2, layout_table::kPageWidth) << a.name;
      EXPECT_LE(a.y2, layout_table::kPageHeight) << a.name;
      if (a.kind == Kind::Edit || a.kind == Kind::Combo || a.kind == Kind::MemoLine || a.kind == Kind::Label) {
        EXPECT_GE(a.y2 - a.y1, layout_table::TextHeight(a.size)) << a.name;
      }
      if (!Window(a.kind)) continue;
      for (size_t j = i + 1; j < objects.size(); ++j) {
        const Object& b = objects[j];
        if (!Window(b.kind)) continue;
        const layout_table::Span wa = layout_table::WindowSpan(a), wb = layout_table::WindowSpan(b);
        const bool across = a.y1 < b.y2 && b.y1 < a.y2;
        EXPECT_FALSE(across && a.x1 < b.x2 && b.x1 < a.x2) << a.name << " and " << b.name << " on paper";
        // The window check uses WindowSpan, because a control's window box can reach past its
        // printed x1..x2.
        EXPECT_FALSE(across && wa.x1 < wb.x2 && wb.x1 < wa.x2) << a.name << " and " << b.name << " in the window";
      }
    }
  }
}

// The blank page's dots under a value of page 1 run where the value is printed, whatever its box in
// the window; the one-letter endings have none.
TEST(RecordSheetTableTest, PageOneDotsRunUnderThePrintedValues) {
  const auto objects = Objects(RecordSheetPage1Table());
  int dotted = 0;
  for (const Object& value : objects) {
    if (value.kind != Kind::Edit) continue;
    std::string name = value.name;
    // Drops the 8 characters before the stem and everything from "_DATA_" on.
    // "ZMIENNA_DataUrodzenia_DATA_EDIT" becomes "STALY_DataUrodzenia_LINIA_Z_KROPEK".
    name = "STALY_" + name.substr(8, name.find("_DATA_") - 8) + "_LINIA_Z_KROPEK";
    const auto dots =
        std::find_if(objects.begin(), objects.end(), [&](const Object& o) { return name == std::string(o.name); });
    // Edits without a dotted line are skipped, and the count below pins how many must have one.
    if (dots == objects.end()) continue;
    ++dotted;
    EXPECT_EQ(dots->x1, value.x1) << name;
    EXPECT_EQ(dots->x2, value.x2) << name;
    // The dots share the printed x range exactly, and their bottom must fall inside (y1, y2] of
    // the value.
    EXPECT_TRUE(dots->y2 <= value.y2 && dots->y2 > value.y1) << name;
  }
  EXPECT_EQ(dotted, 35);
}

// A memo prints one line per entry: its name and one more character, as many as the memo keeps,
// one under another within the memo's box.
TEST(RecordSheetTableTest, MemoLinesFollowTheirMemosLimits) {
  // A memo's lines are the MemoLine objects named as the memo plus one character. Their number
  // must equal the lines of the MemoField whose stem starts the memo name. They must stay within
  // the memo's box, with 1 unit of slack, in table order without climbing over the previous line.
  for (int page : {2, 3, 4}) {
    const record_sheet::ColumnsPage& columns = *record_sheet::FindColumnsPage(page);
    const auto objects = Objects(columns.layout());
    for (const Object& memo : objects) {
      if (memo.kind != Kind::Memo) continue;
      const std::string name = memo.name;
      std::vector<Object> lines;
      for (const Object& o : objects)
        if (o.kind == Kind::MemoLine && std::string(o.name).size() == name.size() + 1 &&
            std::string(o.name).compare(0, name.size(), name) == 0)
          lines.push_back(o);
      int limit = 0;
      for (const record_sheet::MemoField& field : columns.memos)
        if (name.rfind(field.stem, 0) == 0) limit = field.lines;
      EXPECT_EQ(int(lines.size()), limit) << name;
      for (size_t l = 0; l < lines.size(); ++l) {
        EXPECT_GE(lines[l].y1, memo.y1 - 1) << lines[l].name;
        EXPECT_LE(lines[l].y2, memo.y2 + 1) << lines[l].name;
        if (l > 0) {
          EXPECT_GE(lines[l].y1, lines[l - 1].y2 - 1) << lines[l].name;
        }
      }
    }
    EXPECT_EQ(columns.memos.back().lines, page == 3 ? 6 : 5);
  }
}

TEST(RecordSheetTableTest, EachColumnVariantHoldsItsYearColumnAlone) {
  const auto variants = record_sheet::ColumnVariants();
  ASSERT_EQ(variants.size(), 7u);
  for (const auto& variant : variants) {
    // The page digit sits right after the fixed prefix. The column digit sits just before ".set",
    // 5 characters from the end. For a name ending "_str3_kol2.set": page 3, column 2, so suffix
    // is 1, as page 3's names count from 0.
    const int page = variant.file[std::string("kalibracja_wendolia_arkusz_str").size()] - '0';
    const int column = variant.file[variant.file.size() - 5] - '0';
    const int suffix = page == 3 ? column - 1 : column;
    // Rebuilding the name from the two digits shows they were read from the right places.
    EXPECT_EQ(variant.file,
              "kalibracja_wendolia_arkusz_str" + std::to_string(page) + "_kol" + std::to_string(column) + ".set");
    int values = 0;
    for (const Object& o : Objects(variant.table)) {
      const std::string name = o.name;
      EXPECT_FALSE(name.find("Opis") != std::string::npos) << variant.file << ": " << name;
      if (o.kind == Kind::Edit || o.kind == Kind::Combo) {
        ++values;
        // Every edit and combo name must end, before "_DATA_", in this variant's column digit.
        EXPECT_EQ(name[name.find("_DATA_") - 1], '0' + suffix) << variant.file << ": " << name;
      }
    }
    // 39 values per variant, made of 3 + 21 + 13 + 2.
    EXPECT_EQ(values, 3 + 21 + 13 + 2) << variant.file;
  }
}
