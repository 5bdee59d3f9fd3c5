// The one draw loop with the certificate and the record-sheet rules, on calibration files and
// field texts of the test's own: no form, no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "documents/DrawDocument.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Codec.h"

using namespace platform;
using documents::DocumentType;

namespace {

// Field source backed by two maps: Text answers from texts and Lines from memos. A name that is
// absent returns false and leaves the output argument untouched.
class MapFields : public documents::FieldSource {
 public:
  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<std::string>> memos;
  bool Text(const std::string& name, std::string& text) const override {
    const auto it = texts.find(name);
    if (it == texts.end()) return false;
    text = it->second;
    return true;
  }
  bool Lines(const std::string& name, std::vector<std::string>& lines) const override {
    const auto it = memos.find(name);
    if (it == memos.end()) return false;
    lines = it->second;
    return true;
  }
};

// The page count is 2 only when the family's drawing shows page 2. The calibration file is always
// test.set, the file that Calibration writes.
DocumentType Row(const documents::Family& family) {
  return {.treeText = "test",
          .formName = "FTest",
          .caption = "Test",
          .pages = family.drawing.showsPage2 ? 2 : 1,
          .family = family,
          .calibrationFile = "test.set",
          .previewPage1 = "",
          .scanPage1 = ""};
}

class DrawDocumentTest : public ::testing::Test {
 protected:
  TestFolders folders;
  ScriptedUi ui;
  classGrafikaRysowanie g;
  MapFields fields;
  std::vector<std::string> reports;

  // The kalibracja folder must exist before Calibration writes into it. KatalogDanych points the
  // engine at this test's data folder so it finds kalibracja/test.set, and ZglosBlad keeps only
  // each error's text so tests can compare it.
  void SetUp() override {
    std::filesystem::create_directories(folders.DataFolder() + "/kalibracja");
    g.vFunUtworzMetapliki();
    g.KatalogDanych = [this] { return folders.DataFolder(); };
    g.ZglosBlad = [this](const std::string& text, const std::string&, int) { reports.push_back(text); };
  }
  // Joins the lines with CRLF and writes them in CP1250, replacing the previous file, so each loop
  // case draws from its own file only.
  void Calibration(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(folders.DataFolder() + "/kalibracja/test.set", ToCp1250(text));
  }
  // Draws for printing and gives the texts drawn on a page, in order, with their bottom edges (a row
  // of dots gives each dot).
  std::vector<std::pair<std::string, int>> Draw(const documents::Family& family, int page = 1,
                                                documents::DrawOptions options = {}) {
    // Printing is forced on whatever the caller passed.
    options.print = true;
    EXPECT_TRUE(documents::DrawDocument(Row(family), fields, g, options));
    std::vector<std::pair<std::string, int>> out;
    // A text item gives one pair. A row item gives Count copies of its text and bottom, so a row
    // of 45 dots yields 45 (".", bottom) pairs.
    for (const TDrawItem& item : (page == 1 ? g.MetafileStrona1 : g.MetafileStrona2)->Items())
      if (const auto* t = std::get_if<TTextItem>(&item))
        out.push_back({t->Text, t->Rect.Bottom});
      else if (const auto* row = std::get_if<TTextRowItem>(&item))
        out.insert(out.end(), static_cast<size_t>(row->Count), {row->Text, row->Rect.Bottom});
    return out;
  }
  // Counts the items of a page that match the predicate, as the last draw left them.
  size_t Count(int page, auto pred) {
    const auto& items = (page == 1 ? g.MetafileStrona1 : g.MetafileStrona2)->Items();
    return std::count_if(items.begin(), items.end(), pred);
  }
};

// Builds a calibration line for a 10,0,300,y2 box in Times New Roman 12; y2 is the bottom that
// Draw reports. For example, Entry("X", 100) gives "<X>10,0,300,100,Times New Roman,12,0,0,0,0,0".
std::string Entry(const std::string& name, int y2) {
  return "<" + name + ">10,0,300," + std::to_string(y2) + ",Times New Roman,12,0,0,0,0,0";
}

}  // namespace

// Memo entries are the memo's name plus one character, and that character plays no part in the
// order. The nth entry of a memo takes its nth line in file order, lines beyond the entries are
// dropped, an entry of another memo restarts the count, and a label between entries does not.
TEST_F(DrawDocumentTest, MemoLinesGoToTheMemosEntriesInFileOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, int>> drawn;
  } cases[] = {
      {"three entries, three lines",
       {Entry("ZMIENNA_A_DATA_MEMOa", 100), Entry("ZMIENNA_A_DATA_MEMOb", 200), Entry("ZMIENNA_A_DATA_MEMOc", 300)},
       {{"a0", 100}, {"a1", 200}, {"a2", 300}}},
      {"five lines under two entries: the rest is not drawn",
       {Entry("ZMIENNA_C_DATA_MEMO1", 100), Entry("ZMIENNA_C_DATA_MEMO2", 200)},
       {{"c0", 100}, {"c1", 200}}},
      {"memo A, memo B, memo A again: A starts over",
       {Entry("ZMIENNA_A_DATA_MEMO1", 100), Entry("ZMIENNA_B_DATA_MEMO1", 200), Entry("ZMIENNA_A_DATA_MEMO2", 300)},
       {{"a0", 100}, {"b0", 200}, {"a0", 300}}},
      {"a label between entries of one memo: the count goes on",
       {Entry("ZMIENNA_A_DATA_MEMO1", 100), Entry("STALY_L_DATA_LABEL", 150), Entry("ZMIENNA_A_DATA_MEMO2", 200)},
       {{"a0", 100}, {"etykieta", 150}, {"a1", 200}}},
  };
  // Memos are keyed by the name without the entry's last character.
  fields.memos = {{"ZMIENNA_A_DATA_MEMO", {"a0", "a1", "a2"}},
                  {"ZMIENNA_B_DATA_MEMO", {"b0"}},
                  {"ZMIENNA_C_DATA_MEMO", {"c0", "c1", "c2", "c3", "c4"}}};
  fields.texts = {{"STALY_L_DATA_LABEL", "etykieta"}};
  for (const Case& c : cases) {
    Calibration(c.lines);
    EXPECT_EQ(Draw(documents::kRecordSheetColumns), c.drawn) << c.what;
  }
}

// The third entry has no line to draw, so each draw gives two texts. The missing line becomes one
// line item only when crossOutEmpty is set.
TEST_F(DrawDocumentTest, MissingMemoLinesAreCrossedOutLikeAnyEmptyText) {
  fields.memos = {{"ZMIENNA_A_DATA_MEMO", {"a0", "a1"}}};
  Calibration(
      {Entry("ZMIENNA_A_DATA_MEMO1", 100), Entry("ZMIENNA_A_DATA_MEMO2", 200), Entry("ZMIENNA_A_DATA_MEMO3", 300)});
  const auto isLine = [](const TDrawItem& i) { return std::holds_alternative<TLineItem>(i); };
  for (bool crossOut : {false, true}) {
    documents::DrawOptions options;
    options.crossOutEmpty = crossOut;
    EXPECT_EQ(Draw(documents::kRecordSheetColumns, 1, options).size(), 2u);
    EXPECT_EQ(Count(1, isLine), crossOut ? 1u : 0u);
  }
}

// A RAMKA frame becomes one rectangle and an ORZELEK entry draws nothing without reporting an
// error. The header family skips the memo entry, the column family draws it, and neither touches
// page 2.
TEST_F(DrawDocumentTest, RecordSheetPagesDrawFramesAndEverythingOnPageOne) {
  fields.texts = {{"ZMIENNA_X_STR2_DATA_EDIT", "x"}};
  fields.memos = {{"ZMIENNA_A_DATA_MEMO", {"a0"}}};
  Calibration({"<GRAFIKA: RAMKA 1>10,20,300,400,Arial,10,0,0,0,0,0", Entry("ZMIENNA_X_STR2_DATA_EDIT", 500),
               "<GRAFIKA: ORZELEK>10,20,300,400,Arial,10,0,0,0,0,0", Entry("ZMIENNA_A_DATA_MEMO1", 600)});
  const auto isRect = [](const TDrawItem& i) { return std::holds_alternative<TRectangleItem>(i); };
  documents::DrawOptions print;
  print.printMode = true;
  // The header page knows no memo lines.
  EXPECT_EQ(Draw(documents::kRecordSheetHeader, 1, print), (std::vector<std::pair<std::string, int>>{{"x", 500}}));
  EXPECT_EQ(Count(1, isRect), 1u);
  EXPECT_EQ(Draw(documents::kRecordSheetColumns, 1, print),
            (std::vector<std::pair<std::string, int>>{{"x", 500}, {"a0", 600}}));
  EXPECT_TRUE(g.MetafileStrona2->Items().empty());
  EXPECT_TRUE(reports.empty()) << "no emblem on a record-sheet page";
}

// The name of the first entry holds both STR2 and STR1; STR2 comes first, so it lands on page 2.
// The blank calibration line is skipped, and the dotted-line entry fills page 1 with only dots.
TEST_F(DrawDocumentTest, CertificateRulesPickThePageByTheFirstMatchingPart) {
  fields.texts = {{"STALY_A_STR2_DATA_LABEL_STR1_DATA_EDIT", "etykieta"},
                  {"ZMIENNA_SzkolaWE_STR1_DATA_EDIT", ""},
                  {"ZMIENNA_Inne_STR1_DATA_EDIT", ""},
                  {"ZMIENNA_B_STR2_DATA_COMBOBOX", "dobry"}};
  Calibration({Entry("STALY_A_STR2_DATA_LABEL_STR1_DATA_EDIT", 100), "", Entry("ZMIENNA_SzkolaWE_STR1_DATA_EDIT", 200),
               Entry("ZMIENNA_Inne_STR1_DATA_EDIT", 300), Entry("ZMIENNA_B_STR2_DATA_COMBOBOX", 400),
               Entry("ZMIENNA_Brak_STR1_DATA_EDIT", 500), Entry("STALY_K_STR1_LINIA_Z_KROPEK", 600)});
  documents::DrawOptions options;
  options.crossOutEmpty = true;
  const auto page2 = Draw(documents::kCertificate, 2, options);
  EXPECT_EQ(page2, (std::vector<std::pair<std::string, int>>{{"etykieta", 100}, {"dobry", 400}}))
      << "a blank line draws nothing";
  // Page 1: the empty SzkolaWE box prints nothing at all; the other empty box is crossed out.
  const auto isLine = [](const TDrawItem& i) { return std::holds_alternative<TLineItem>(i); };
  // This reads page 1 as left by the page-2 draw above, since one draw fills both pages.
  EXPECT_EQ(Count(1, isLine), 1u);
  const auto dots = Draw(documents::kCertificate, 1, options);
  EXPECT_GT(dots.size(), 40u);
  EXPECT_TRUE(std::all_of(dots.begin(), dots.end(), [](const auto& d) { return d.first == "."; }));
}

// Without test.set the draw fails, and a single report names the function, the path and error code
// 2. Both canvases stay null and page 1 stays empty.
TEST_F(DrawDocumentTest, MissingCalibrationFileIsReportedAndLeavesEmptyPages) {
  EXPECT_FALSE(documents::DrawDocument(Row(documents::kCertificate), fields, g, {}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Funkcja: vFunRysujSwiadectwo()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" +
                            folders.DataFolder() + "/kalibracja/test.set\nKod błędu :2");
  EXPECT_FALSE(g.CanvasStrona1);
  EXPECT_FALSE(g.CanvasStrona2);
  EXPECT_TRUE(g.MetafileStrona1->Items().empty());
}
