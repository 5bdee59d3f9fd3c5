// The table of documents, and one suite run over every document whose form is built: its section
// round trip, its factory calibration file, and where each stored control is printed.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "DocumentsFixture.h"
#include "documents/DrawDocument.h"
#include "platform/StdCtrls.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;
using documents::DocumentType;
using documents::DocumentTypes;

namespace {

// True when part occurs anywhere in text, not only as a whole name.
bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The name of a calibration line ("" for a line that is no entry) and its eleven fields.
bool Entry(const std::string& line, std::string& name, std::vector<std::string>& fields) {
  // A line that is no entry leaves name and fields as they were.
  if (line.size() < 2 || line[0] != '<' || line.find('>') == std::string::npos) return false;
  const size_t gt = line.find('>');
  name = line.substr(1, gt - 1);
  fields.clear();
  std::string rest = line.substr(gt + 1);
  // Each pass takes the text before the next comma and erases it along with the comma. The push
  // after the loop keeps the text after the last comma, so n commas give n+1 fields. For example,
  // "<A>1,2,3" gives the name "A" and the fields "1", "2" and "3", and "<A>" gives one empty
  // field.
  for (size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
    fields.push_back(rest.substr(0, comma));
  fields.push_back(rest);
  return true;
}

}  // namespace

// The table alone: no form is built.
class DocumentTableTest : public ::testing::Test {};
// The table against all sixteen forms.
class DocumentFormsTest : public DocumentsFixture {};

// Builds all sixteen forms. Form throws for a row whose form is missing, so every row is checked
// against a real form.
TEST_F(DocumentFormsTest, RowsNameSixteenDistinctDocumentsWithTheirForms) {
  const auto& types = DocumentTypes();
  ASSERT_EQ(types.size(), 16u);
  std::set<std::string> texts, forms;
  for (const DocumentType& type : types) {
    EXPECT_TRUE(texts.insert(type.treeText).second) << type.treeText;
    EXPECT_TRUE(forms.insert(type.formName).second) << type.formName;
    EXPECT_EQ(Form(type).Name(), type.formName);
    EXPECT_EQ(Form(type).Caption(), type.caption);
    // The lookup by name must return this very row, not an equal copy.
    EXPECT_EQ(documents::FindDocumentType(type.formName), &type);
    // Certificates print two pages, record-sheet pages one.
    EXPECT_EQ(type.pages, type.family.drawing.showsPage2 ? 2 : 1) << type.formName;
  }
}

// Needs only the table: it has no fixture, so no form is built.
TEST_F(DocumentTableTest, SectionsFollowTheTreeAndOnlyThePlaceTellsTheSharedTagApart) {
  const auto order = documents::SectionOrder();
  ASSERT_EQ(order.size(), 14u) << "every document but the two class-V certificates";
  std::map<std::string, std::vector<const DocumentType*>> byTag;
  // Groups the section order by tag, keeping each group in section order.
  for (const DocumentType* type : order) byTag[type->sectionTag].push_back(type);
  for (const auto& [tag, types] : byTag) {
    if (types.size() == 1) continue;
    // One tag for the class-I certificate and both school-leaving ones, the class-I one first.
    EXPECT_EQ(types.size(), 3u) << tag;
    // Row 0 is the class-I certificate, so it must lead its shared-tag group.
    EXPECT_EQ(types[0], &DocumentTypes()[0]) << tag;
  }
  // There are 14 sections and one tag serves 3 of them, so 14 - 3 + 1 = 12 distinct tags.
  EXPECT_EQ(byTag.size(), 12u);
  // The order is the tree's: each section's document comes later in the tree than the one before.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]);
}

// A calibration type below zero means the row has none, and such rows are skipped.
TEST_F(DocumentTableTest, EachCalibrationTypeHasOneDocumentAndItsOwnFile) {
  std::map<int, const DocumentType*> types;
  std::set<std::string> files;
  for (const DocumentType& type : DocumentTypes()) {
    if (type.calibrationType < 0) continue;
    // emplace fails on a type seen before, and the insert fails on a file seen before.
    EXPECT_TRUE(types.emplace(type.calibrationType, &type).second) << type.calibrationType;
    EXPECT_TRUE(files.insert(type.calibrationFile).second) << type.calibrationFile;
  }
  // Eight distinct integers running from 0 to 7 can only be 0 through 7, each once.
  ASSERT_EQ(types.size(), 8u);
  EXPECT_EQ(types.begin()->first, 0);
  EXPECT_EQ(types.rbegin()->first, 7);
  // Every document is drawn from one of the eight files.
  for (const DocumentType& type : DocumentTypes()) EXPECT_TRUE(files.count(type.calibrationFile)) << type.formName;
}

// Each document as the school's papers have it, written out here rather than read from the table:
// a row given another document's design, section or calibration file fails here by name. Needs the
// table only.
TEST(DocumentRowsTest, EachDocumentHasItsTreeTextSectionCalibrationFileAndBackgrounds) {
  // One row of expected values, written in the same order as the table.
  struct Row {
    const char* form;
    const char* treeText;
    const char* caption;
    const char* tag;  // "" for none
    const char* calibration;
    const char* background1;
    const char* background2;  // "" for none
    int pages;
    int calibrationType;  // -1 for none
  };
  // File names shared by several rows, so that each row below stays short.
  const char* const kPlain = "kalibracja_wendolia_klasaI-V.set";
  const char* const kWyr = "kalibracja_wendolia_klasaI-V_wyr.set";
  const char* const kPrw = "sw_str1_prw.bmp";
  const char* const kPrwWyr = "sw_str1_prw_wyr.bmp";
  const char* const kPrw2 = "sw_str2_prw.bmp";
  const char* const kSheet = "arkusz_prw.bmp";
  const Row rows[] = {
      {"FKlasa1", "świad. ukończ. klasy I", "Świadectwo ukończenia I klasy szkoły muzycznej", "KLASA I WENDOLIA",
       kPlain, kPrw, kPrw2, 2, 0},
      {"FKlasa1wyr", "świad. ukończ. klasy I z wyr.", "Świadectwo ukończenia I klasy szkoły muzycznej z wyróżnieniem",
       "KLASA I WYR. WENDOLIA", kWyr, kPrwWyr, kPrw2, 2, 1},
      {"FKlasa2", "świad. ukończ. klasy II", "Świadectwo ukończenia II klasy szkoły muzycznej", "KLASA II WENDOLIA",
       kPlain, kPrw, kPrw2, 2, -1},
      {"FKlasa2wyr", "świad. ukończ. klasy II z wyr.", "Świadectwo ukończenia II klasy szkoły muzycznej z wyróżnieniem",
       "KLASA II WYR. WENDOLIA", kWyr, kPrwWyr, kPrw2, 2, -1},
      {"FKlasa3", "świad. ukończ. klasy III", "Świadectwo ukończenia III klasy szkoły muzycznej", "KLASA III WENDOLIA",
       kPlain, kPrw, kPrw2, 2, -1},
      {"FKlasa3wyr", "świad. ukończ. klasy III z wyr.",
       "Świadectwo ukończenia III klasy szkoły muzycznej z wyróżnieniem", "KLASA III WYR. WENDOLIA", kWyr, kPrwWyr,
       kPrw2, 2, -1},
      {"FKlasa4", "świad. ukończ. klasy IV", "Świadectwo ukończenia IV klasy szkoły muzycznej", "KLASA IV WENDOLIA",
       kPlain, kPrw, kPrw2, 2, -1},
      {"FKlasa4wyr", "świad. ukończ. klasy IV z wyr.", "Świadectwo ukończenia IV klasy szkoły muzycznej z wyróżnieniem",
       "KLASA IV WYR. WENDOLIA", kWyr, kPrwWyr, kPrw2, 2, -1},
      {"FKlasa5", "świad. ukończ. klasy V", "Świadectwo ukończenia V klasy szkoły muzycznej", "", kPlain, kPrw, kPrw2,
       2, -1},
      {"FKlasa5wyr", "świad. ukończ. klasy V z wyr.", "Świadectwo ukończenia V klasy szkoły muzycznej z wyróżnieniem",
       "", kWyr, kPrwWyr, kPrw2, 2, -1},
      {"FKoniec", "świad. ukończenia szkoły", "Świadectwo ukończenia szkoły muzycznej", "KLASA I WENDOLIA",
       "kalibracja_wendolia_koniec.set", kPrw, kPrw2, 2, 2},
      {"FKoniecwyr", "świad. ukończenia szkoły z wyr.", "Świadectwo ukończenia szkoły muzycznej z wyróżnieniem",
       "KLASA I WENDOLIA", "kalibracja_wendolia_koniec_wyr.set", kPrwWyr, kPrw2, 2, 3},
      {"FArkuszStr1", "arkusz ocen strona 1", "Arkusz ocen", "ARKUSZ OCEN STR 1 WENDOLIA",
       "kalibracja_wendolia_arkusz_str1.set", kSheet, "", 1, 4},
      {"FArkuszStr2", "arkusz ocen strona 2", "Arkusz - wkładka str 2", "ARKUSZ OCEN STR 2 WENDOLIA",
       "kalibracja_wendolia_arkusz_str2.set", kSheet, "", 1, 5},
      {"FArkuszStr3", "arkusz ocen strona 3", "Arkusz - wkładka str 3", "ARKUSZ OCEN STR 3 WENDOLIA",
       "kalibracja_wendolia_arkusz_str3.set", kSheet, "", 1, 6},
      {"FArkuszStr4", "arkusz ocen strona 4", "Arkusz - wkładka str 4", "ARKUSZ OCEN STR 4 WENDOLIA",
       "kalibracja_wendolia_arkusz_str4.set", kSheet, "", 1, 7},
  };
  const auto& types = DocumentTypes();
  // The counts must match before rows are compared place by place.
  ASSERT_EQ(types.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const DocumentType& t = types[i];
    // The form name is checked first and reports the place, so a shifted row shows where it went
    // wrong.
    EXPECT_STREQ(t.formName, r.form) << "place " << i;
    EXPECT_STREQ(t.treeText, r.treeText) << r.form;
    EXPECT_STREQ(t.caption, r.caption) << r.form;
    EXPECT_STREQ(t.sectionTag, r.tag) << r.form;
    EXPECT_STREQ(t.calibrationFile, r.calibration) << r.form;
    EXPECT_STREQ(t.previewPage1, r.background1) << r.form;
    EXPECT_STREQ(t.previewPage2, r.background2) << r.form;
    EXPECT_EQ(t.pages, r.pages) << r.form;
    EXPECT_EQ(t.calibrationType, r.calibrationType) << r.form;
  }
}

// What a new document needs beyond its row is taken from the rows: the record sheet's certificate
// list and the calibration dialog's types. A row that offers one half without the other is a fault.
TEST(DocumentRowsTest, CopyableRowsAreTheSheetsChoicesAndCalibrationTypesHaveTheirTexts) {
  // SCOPED_TRACE labels every failure in this loop with the form name.
  for (const DocumentType& type : DocumentTypes()) {
    SCOPED_TRACE(type.formName);
    // A row has a copy function exactly when it has a non-empty sheet choice text.
    EXPECT_EQ(type.copy != nullptr, *type.sheetChoice != '\0');
    EXPECT_EQ(type.calibrationType >= 0, *type.calibrationText != '\0');
    EXPECT_EQ(type.calibrationType >= 0, *type.resetText != '\0');
    if (type.calibrationType >= 0) {
      // Each calibration type must lead back to its own row.
      EXPECT_EQ(documents::FindCalibrationType(type.calibrationType), &type);
    }
  }
  // Types just outside 0..7 on both sides find no row.
  EXPECT_EQ(documents::FindCalibrationType(-1), nullptr);
  EXPECT_EQ(documents::FindCalibrationType(8), nullptr);
  const auto choices = documents::SheetChoices();
  // SheetChoices must hold exactly rows 0 to 11 of the table, in table order.
  ASSERT_EQ(choices.size(), 12u);
  // The first twelve documents of the tree, in its order.
  for (size_t i = 0; i < choices.size(); ++i) EXPECT_EQ(choices[i], &DocumentTypes()[i]);
}

// ---- Every built document

class BuiltDocumentTest : public DocumentsFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The parameter is an index into the table.
  const DocumentType& Type() const { return DocumentTypes()[GetParam()]; }
  // Its own form only.
  std::vector<const DocumentType*> Forms() const override { return {&Type()}; }
  TDocumentForm& F() const { return Form(Type()); }

  // The form's components that are controls and that the form's bFunZapisywany accepts by name.
  std::vector<TControl*> Stored() const {
    std::vector<TControl*> out;
    for (int i = 0; i < F().ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TControl*>(F().Components(i)); c && F().bFunZapisywany(c->Name())) out.push_back(c);
    return out;
  }
  // True when the name is the control of one of the row's personal fields.
  bool Personal(const std::string& name) const {
    return std::any_of(Type().personalFields.begin(), Type().personalFields.end(),
                       [&](const documents::PersonalField& f) { return name == f.control; });
  }
};

// Indices of the rows that have a layout. Only these rows are run through the form suites below.
std::vector<int> BuiltDocuments() {
  std::vector<int> out;
  for (size_t i = 0; i < DocumentTypes().size(); ++i)
    if (DocumentTypes()[i].layout) out.push_back(static_cast<int>(i));
  return out;
}

// Names each case after the row's form name. The names are distinct, as the first test checks.
std::string ParamName(const ::testing::TestParamInfo<int>& info) { return DocumentTypes()[info.param].formName; }

// Skips a form that has no section, since bMaSekcje returns false for it.
TEST_P(BuiltDocumentTest, SectionWritesEveryStoredControlAndReadsItBackWhole) {
  if (!F().bMaSekcje()) GTEST_SKIP() << "no section";
  const auto stored = Stored();
  ASSERT_FALSE(stored.empty());
  for (size_t i = 0; i < stored.size(); ++i) {
    // A value may hold the section's own brackets and a trailing blank.
    if (auto* memo = dynamic_cast<TMemo*>(stored[i])) {
      memo->Lines().Clear();
      memo->Lines().Add("a<b>c ");
      memo->Lines().Add(std::to_string(i));
    } else {
      stored[i]->SetText("a<b>c " + std::to_string(i) + " ");
    }
  }
  // Personal fields take their values from this pupil rather than from the section, so they are
  // left out of the comparison below.
  services.pupil = {"Jan", "Nowak", "1 maja", "2008 r.", "Kraków", "małopolskie", "08250112345", "17", "mężczyzna"};
  const std::string path = folders.Root() + "/sekcja.txt";
  {
    // The writer lives in its own block, so the file is closed, and the close checked, before it
    // is read.
    TextWriter out(path, TextWriter::Mode::Rewrite);
    F().vFunZapiszDoPliku(out);
    ASSERT_TRUE(out.Close());
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(path, lines));
  // The section opens and closes with its tag, indented by a tab.
  EXPECT_EQ(lines.front(), std::string("\t<") + Type().sectionTag + ">");
  EXPECT_EQ(lines.back(), std::string("\t</") + Type().sectionTag + ">");
  // Clearing must empty every stored control, otherwise the read below would prove nothing.
  F().vFunWyczyscFormularz();
  for (TControl* c : stored) EXPECT_EQ(c->Text(), "") << c->Name();
  {
    TextReader in(path);
    F().vFunWczytajZPliku(in);
  }
  for (size_t i = 0; i < stored.size(); ++i) {
    const std::string& name = stored[i]->Name();
    if (Personal(name)) continue;  // filled from the pupil form after the read
    // For a memo only the line count is compared, not the text of its lines.
    if (auto* memo = dynamic_cast<TMemo*>(stored[i]))
      EXPECT_EQ(memo->Lines().Count(), 2) << name;
    else
      EXPECT_EQ(stored[i]->Text(), "a<b>c " + std::to_string(i) + " ") << name;
  }
}

// Reads the file shipped in the program folder, not the copy in the data folder.
TEST_P(BuiltDocumentTest, FactoryCalibrationFileHoldsEntriesNamingOnlyThisFormsControls) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(folders.ProgramFolder() + "/kalibracja/" + Type().calibrationFile, lines));
  ASSERT_FALSE(lines.empty());
  std::string name;
  std::vector<std::string> fields;
  int named = 0;
  for (const std::string& line : lines) {
    // Every line of the file must parse as an entry.
    ASSERT_TRUE(Entry(line, name, fields)) << line;
    // Eleven fields means ten commas.
    EXPECT_EQ(fields.size(), 11u) << line;
    // The first rule whose part occurs in the name decides what the entry is, because of the break
    // below, so the order of the chain matters. A Text entry names a control directly. A MemoLine
    // entry names its memo plus one trailing character.
    for (const documents::NameRule& rule : Type().family.drawing.chain) {
      if (!Holds(name, rule.part)) continue;
      if (rule.action == documents::Draw::Text) {
        EXPECT_NE(F().FindComponent(name), nullptr) << line;
        ++named;
      } else if (rule.action == documents::Draw::MemoLine) {
        EXPECT_NE(F().FindComponent(name.substr(0, name.size() - 1)), nullptr) << line;
      }
      break;
    }
  }
  // At least one entry must name a control of this form directly.
  EXPECT_GT(named, 0);
}

// Fills each control with its own name, and each memo with eight numbered lines ("Name#0" to
// "Name#7"), so every printed text tells which control it came from.
TEST_P(BuiltDocumentTest, EveryStoredControlIsPrintedWhereItsFactoryEntrySays) {
  const auto stored = Stored();
  std::set<std::string> texts;
  for (TControl* c : stored) {
    if (auto* memo = dynamic_cast<TMemo*>(c)) {
      memo->Lines().Clear();
      for (int l = 0; l < 8; ++l) memo->Lines().Add(c->Name() + "#" + std::to_string(l));
    } else {
      c->SetText(c->Name());
    }
  }
  documents::DrawOptions options;
  options.print = true;
  // Draws for printing with default options otherwise, from the form's fields into the services'
  // engine.
  ASSERT_TRUE(documents::DrawDocument(Type(), documents::FormFields(F()), services.engine, options));

  // Where each text was printed, by its text.
  std::map<std::string, std::pair<int, TRect>> printed;
  // Collects text items from both page metafiles, keyed by text. A repeated text keeps the last
  // place it was drawn.
  for (int page = 1; page <= 2; ++page)
    for (const TDrawItem& item :
         (page == 1 ? services.engine.MetafileStrona1 : services.engine.MetafileStrona2)->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) printed[t->Text] = {page, t->Rect};

  std::vector<std::string> lines;
  // Reads the copy that SetUp put in the data folder.
  ASSERT_TRUE(ReadAllLines(services.DataFolder() + "/kalibracja/" + Type().calibrationFile, lines));
  std::map<std::string, int> memoLine;
  std::string name;
  std::vector<std::string> fields;
  int checked = 0;
  for (const std::string& line : lines) {
    if (!Entry(line, name, fields)) continue;
    std::string text = name;
    // A name that no stored control has is taken as a memo line entry. memoLine counts the entries
    // seen per memo, so the second entry for memo M is matched with the text "M#1".
    if (!F().StoredControl(name)) {
      // A memo's line entry: the memo's name and one more character.
      const std::string memo = name.substr(0, name.size() - 1);
      if (!dynamic_cast<TMemo*>(F().StoredControl(memo))) continue;
      text = memo + "#" + std::to_string(memoLine[memo]++);
    }
    const auto it = printed.find(text);
    ASSERT_NE(it, printed.end()) << line;
    // An entry belongs on page 2 exactly when its name holds "_STR2_".
    const bool page2 = Holds(name, "_STR2_");
    EXPECT_EQ(it->second.first, page2 ? 2 : 1) << line;
    const TRect& r = it->second.second;
    // Fields 0, 2 and 3 give the left, right and bottom edges. Field 1 is not compared.
    EXPECT_EQ(r.Left, std::stoi(fields[0])) << line;
    EXPECT_EQ(r.Right, std::stoi(fields[2])) << line;
    EXPECT_EQ(r.Bottom, std::stoi(fields[3])) << line;
    ++checked;
  }
  EXPECT_GT(checked, 0);
  // Drawing must not show any message box.
  EXPECT_TRUE(ui.messages.empty());
}

// The factory files of every built document, read where the build lays them out: no form.
class BuiltDocumentFilesTest : public ::testing::TestWithParam<int> {
 protected:
  // The parameter is an index into the table, as in BuiltDocumentTest. No form is built.
  const DocumentType& Type() const { return DocumentTypes()[GetParam()]; }
};

TEST_P(BuiltDocumentFilesTest, EveryFactoryObjectIsTheFirstLineThatHoldsItsName) {
  // The calibration dialog loads an object from the first line that holds its name anywhere, and
  // stores it into every line that holds "<name>": a name inside another line would move the wrong
  // object.
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(FactoryFile(std::string("kalibracja/") + Type().calibrationFile), lines));
  for (size_t i = 0; i < lines.size(); ++i) {
    // The name is the text between the leading '<' and the first '>'.
    const std::string name = lines[i].substr(1, lines[i].find('>') - 1);
    for (size_t j = 0; j < lines.size(); ++j) {
      // No earlier line may hold the name anywhere, and no other line may hold it in brackets.
      if (j < i) {
        EXPECT_EQ(lines[j].find(name), std::string::npos) << name << " inside " << lines[j];
      }
      if (j != i) {
        EXPECT_EQ(lines[j].find("<" + name + ">"), std::string::npos) << name << " twice";
      }
    }
  }
}

// The built documents the calibration dialog previews.
class PreviewedDocumentTest : public BuiltDocumentTest {};

// The built documents that have sample values.
std::vector<int> PreviewedDocuments() {
  std::vector<int> out;
  for (int i : BuiltDocuments())
    if (!DocumentTypes()[i].samples.empty()) out.push_back(i);
  return out;
}

// Every stored control starts out non-empty, so clearing and keeping can be told apart.
TEST_P(PreviewedDocumentTest, SampleValuesGoIntoTheirOwnControlsOnly) {
  // What the form held before: the samples replace it on the record-sheet pages, and leave what
  // they do not name on the certificates.
  for (TControl* c : Stored()) {
    if (auto* memo = dynamic_cast<TMemo*>(c))
      memo->Lines().Add("stara linia");
    else
      c->SetText("stare");
  }
  // Sample texts by control name. Going through FindComponent requires each sample to name a
  // control of this form. Several samples for one control build up in order.
  std::map<std::string, std::vector<std::string>> expected;
  for (const documents::SampleValue& sample : Type().samples) {
    auto* control = dynamic_cast<TControl*>(F().FindComponent(sample.control));
    ASSERT_NE(control, nullptr) << sample.control;
    expected[control->Name()].push_back(sample.text);
  }
  // A second round checks that a repeated fill gives the same result, for example that memo lines
  // are replaced rather than added.
  for (int round = 0; round < 2; ++round) {
    F().vFunWypelnijDanymiTestowymi();
    for (TControl* c : Stored()) {
      const auto it = expected.find(c->Name());
      if (auto* memo = dynamic_cast<TMemo*>(c)) {
        std::vector<std::string> lines;
        for (int l = 0; l < memo->Lines().Count(); ++l) lines.push_back(memo->Lines().Strings(l));
        // A memo ends up with exactly its samples or no lines at all, so its earlier line is gone
        // either way.
        EXPECT_EQ(lines, it == expected.end() ? std::vector<std::string>{} : it->second) << c->Name();
      } else if (it != expected.end()) {
        // A plain control takes its one sample, and more than one sample for it fails.
        EXPECT_EQ(c->Text(), it->second.back()) << c->Name();
        EXPECT_EQ(it->second.size(), 1u) << c->Name();
      } else {
        // samplesOnEmptyForm decides whether controls with no sample are cleared or keep their
        // earlier text.
        EXPECT_EQ(c->Text(), Type().family.samplesOnEmptyForm ? "" : "stare") << c->Name();
      }
    }
  }
  // Filling samples must neither draw the document nor save the pupil.
  EXPECT_TRUE(services.drawn.empty()) << "nothing drawn";
  EXPECT_EQ(services.saves, 0) << "nothing stored";
}

// The data folder gets its files through the completeness list: a file the document draws from or
// over that the list does not name never reaches the user.
TEST_P(BuiltDocumentFilesTest, ItsDataFolderFilesAreInTheCompletenessList) {
  // Each line of the list is compared whole, as a set member.
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(FactoryFile("pliki_katalogi.set"), lines));
  const std::set<std::string> listed(lines.begin(), lines.end());
  // Each needed file is written as a list line: "<PLIK>", then a path relative to the data folder.
  // A missing second preview adds no line.
  std::vector<std::string> needed = {std::string("<PLIK>kalibracja/") + Type().calibrationFile};
  for (const char* preview : {Type().previewPage1, Type().previewPage2})
    if (*preview) needed.push_back(std::string("<PLIK>grafika/") + preview);
  for (const std::string& line : needed) {
    EXPECT_TRUE(listed.count(line)) << line;
    // substr(6) removes the six characters of "<PLIK>", leaving the path that FactoryFile
    // resolves.
    EXPECT_TRUE(fs::exists(FactoryFile(line.substr(6)))) << line;
  }
}

// The built documents run the form suite and the file suite, and the previewed ones run the sample
// suite.
INSTANTIATE_TEST_SUITE_P(Documents, BuiltDocumentTest, ::testing::ValuesIn(BuiltDocuments()), ParamName);
INSTANTIATE_TEST_SUITE_P(Documents, BuiltDocumentFilesTest, ::testing::ValuesIn(BuiltDocuments()), ParamName);
INSTANTIATE_TEST_SUITE_P(Documents, PreviewedDocumentTest, ::testing::ValuesIn(PreviewedDocuments()), ParamName);

// ---- The calibration preview's sample texts, as the eight previewed documents give them

namespace {

// Collects the samples of every row with the given calibration type, keyed by control name. Since
// each type has one row, this is that row's samples, with repeated controls gathered into one
// list.
std::map<std::string, std::vector<std::string>> Samples(int calibrationType) {
  std::map<std::string, std::vector<std::string>> byControl;
  for (const DocumentType& type : DocumentTypes())
    if (type.calibrationType == calibrationType)
      for (const documents::SampleValue& s : type.samples) byControl[s.control].push_back(s.text);
  return byControl;
}

}  // namespace

// The number of distinct controls given samples, for calibration types 0 to 7 in turn.
TEST(SampleValuesTest, EachPreviewedDocumentSetsItsNumberOfControls) {
  const size_t controls[8] = {75, 73, 64, 64, 37, 118, 126, 118};
  for (int type = 0; type < 8; ++type) EXPECT_EQ(Samples(type).size(), controls[type]) << type;
  // A row has samples exactly when it has a calibration type.
  for (const DocumentType& type : DocumentTypes())
    EXPECT_EQ(type.samples.empty(), type.calibrationType < 0) << type.formName;
}

// An empty list of texts means the control gets no sample at all.
TEST(SampleValuesTest, TextsAreWordedAsSchoolsKnowThem) {
  struct Case {
    int type;
    const char* control;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {0, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", {"imię nazwisko"}},
      {0, "ZMIENNA_PromocjiE_STR1_DATA_EDIT", {"e"}},
      {0, "ZMIENNA_ObowiazkowyEduOpis17_STR2_DATA_EDIT", {"obowiązkowe zaj. edu. 17"}},
      {0, "ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX", {"celujacy"}},
      {1, "ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT", {}},
      {1, "ZMIENNA_Szczegolne5_STR2_DATA_EDIT", {"szczegolne 5"}},
      {2, "ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT", {"zakres gry na"}},
      {3, "ZMIENNA_UkonczylA_STR1_DATA_EDIT", {"a"}},
      {3, "ZMIENNA_ObowiazkowyEduOpis16_STR2_DATA_EDIT", {}},
      {0, "ZMIENNA_OLetnim_STR1_DATA_EDIT", {}},
      {4, "ZMIENNA_DecyzjaZDnia_DATA_EDIT", {"1 stcznia 1980"}},
      {4, "ZMIENNA_CyklWydzialSpec_DATA_EDIT", {"cykl / wydział / specjaloność"}},
      {5, "ZMIENNA_Rok2_DATA_EDIT", {"Rok2"}},
      {5, "ZMIENNA_ObowiazkowyOpis21_DATA_EDIT", {"obowiązkowe opis 1"}},
      {5, "ZMIENNA_ObowiazkoweOcn212_DATA_COMBOBOX", {"ob. 21 ocena 2"}},
      {5, "ZMIENNA_NadobowiazkoweZajOcn131_DATA_COMBOBOX", {"nadob. ocena 113"}},
      {5,
       "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO",
       {"szczególne 2 linia 1", "szczególne 2 linia 2", "szczególne 2 linia 3"}},
      {5, "ZMIENNA_GodzNieusp1_DATA_EDIT", {"nieusp. 1"}},
      {6, "ZMIENNA_Rok0_DATA_EDIT", {"Rok1"}},
      {6, "ZMIENNA_Rok2_DATA_EDIT", {"Rok3"}},
      {6, "ZMIENNA_ObowiazkoweOcn52_DATA_COMBOBOX", {"ob. 5 ocena 3"}},
      {6, "ZMIENNA_NadobowiazkoweZajOcn132_DATA_COMBOBOX", {"nadob. ocena 3 13"}},
      {6,
       "ZMIENNA_DataUchwaly2_DATA_MEMO",
       {"egzaminy 3 linia 1", "egzaminy 3 linia 2", "egzaminy 3 linia 3", "egzaminy 3 linia 4", "egzaminy 3 linia 5"}},
      {6, "ZMIENNA_ObowiazkowyOpis1_DATA_EDIT", {}},
  };
  // A control with no samples is compared as an empty list.
  for (const Case& c : cases) {
    const auto samples = Samples(c.type);
    const auto it = samples.find(c.control);
    EXPECT_EQ(it == samples.end() ? std::vector<std::string>{} : it->second, c.texts) << c.type << " " << c.control;
  }
  // Whole maps are compared, so every control and every text must match.
  EXPECT_EQ(Samples(5), Samples(7)) << "pages 2 and 4 alike";
  EXPECT_EQ(Samples(2), Samples(3)) << "both school-leaving certificates alike";
  // The order is the documents': on page 2 each description just before its grade.
  const DocumentType& klasa1 = DocumentTypes()[0];
  // 75 samples against 75 distinct controls for type 0 means no control in row 0 gets two samples.
  ASSERT_EQ(klasa1.samples.size(), 75u);
  // Spot checks on the order: the first sample, the last page-1 sample at index 25, the first
  // page-2 description and grade at 26 and 27, and the last sample at 74.
  EXPECT_STREQ(klasa1.samples[0].control, "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT");
  EXPECT_STREQ(klasa1.samples[25].control, "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT");
  EXPECT_STREQ(klasa1.samples[26].control, "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT");
  EXPECT_STREQ(klasa1.samples[27].control, "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX");
  EXPECT_STREQ(klasa1.samples[74].control, "ZMIENNA_Szczegolne5_STR2_DATA_EDIT");
}
