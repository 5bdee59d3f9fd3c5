// Every printed field that the program fills from its own lists or compositions holds the longest of
// them in its factory calibration entry: the pupil's birth date, birthplace and voivodeship, the
// gender endings, the grades of the drop-down boxes and of a certificate copied into the record
// sheet, the school years that copy joins, and the calibration preview's sample texts. Each is
// measured as the engine measures it, in the entry's font on the page canvas. Typed texts (names,
// addresses, numbers, the school template, which has no default values) are left out. No form.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "certificates/CertificateTable.h"
#include "documents/DocumentType.h"
#include "layout/CalibrationEntry.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Metafile.h"
#include "platform/TextFile.h"
#include "record_sheet/RecordSheetTable.h"

using documents::DocumentType;
using documents::Personal;

namespace {

using Values = std::vector<std::string>;

// The day and month are typed into the pupil form, the month in the genitive; the year is an item of
// the form's list ("2006 r."). Every two-digit day of every month, with a year of each digit written
// four times, so that the widest digits are among them.
const char* const kMonths[] = {"stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
                               "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};

Values BirthDates() {
  Values out;
  for (int day = 10; day <= 31; ++day)
    for (const char* month : kMonths)
      for (char digit = '0'; digit <= '9'; ++digit)
        out.push_back(std::to_string(day) + " " + month + " " + std::string(4, digit) + " r.");
  return out;
}

// A certificate's two school years, of four letters each, joined by " / ".
Values SchoolYears() {
  Values out;
  for (char a = '0'; a <= '9'; ++a)
    for (char b = '0'; b <= '9'; ++b) out.push_back(std::string(4, a) + " / " + std::string(4, b));
  return out;
}

Values Shipped(const char* file) {
  Values lines;
  EXPECT_TRUE(platform::ReadAllLines(FactoryFile(file), lines)) << file;
  EXPECT_FALSE(lines.empty()) << file;
  return lines;
}

// What the pupil form gives a personal field; nothing for what is typed.
Values PersonalValues(Personal source) {
  switch (source) {
    case Personal::BirthDate:
      return BirthDates();
    case Personal::BirthPlace:
      return Shipped("lista_miast.txt");
    case Personal::Voivodeship:
      return Shipped("lista_woj.txt");
    case Personal::EndingA:
      return {"", "a"};
    case Personal::EndingYA:
      return {"y", "a"};
    case Personal::Name:
    case Personal::Pesel:
    case Personal::RegisterNumber:
      break;
  }
  return {};
}

Values List(std::initializer_list<std::span<const char* const>> lists) {
  Values out;
  for (const auto& list : lists) out.insert(out.end(), list.begin(), list.end());
  return out;
}

// A calibration file's entries by name, each its whole line.
using Entries = std::map<std::string, std::string>;

Entries ReadEntries(const std::string& file) {
  std::vector<std::string> lines;
  EXPECT_TRUE(platform::ReadAllLines(FactoryFile("kalibracja/" + file), lines)) << file;
  Entries entries;
  for (const std::string& line : lines) {
    std::string name;
    calibration_entry::Values values;
    if (calibration_entry::Parse(line, name, values)) entries[name] = line;
  }
  return entries;
}

// A field of a calibration file, what feeds it, and every value it can get. A memo's values go to
// each of its line entries (its name and one more character).
struct Field {
  std::set<std::string> sources;
  Values values;
};
using Fields = std::map<std::pair<std::string, std::string>, Field>;

void Add(Fields& fields, const std::string& file, const std::string& name, const char* source, const Values& values) {
  if (values.empty()) return;
  Field& f = fields[{file, name}];
  f.sources.insert(source);
  f.values.insert(f.values.end(), values.begin(), values.end());
}

// Every list-fed field of the sixteen documents, from their rows: what the pupil form fills in, the
// preview's samples, what the drop-down boxes offer (every box of a calibration file whose name
// says it is one) and what a certificate copied into a year column of the record sheet brings.
Fields ListFedFields(const std::map<std::string, Entries>& files) {
  Fields fields;
  for (const DocumentType& type : documents::DocumentTypes()) {
    if (!type.layout) continue;
    const std::string file = type.calibrationFile;
    for (const documents::PersonalField& p : type.personalFields)
      Add(fields, file, p.control, "pupil form", PersonalValues(p.source));
    if (type.calibrationType >= 0)
      for (const documents::SampleValue& s : type.samples) Add(fields, file, s.control, "preview sample", {s.text});
    const Values offered = type.grades != documents::GradeList::None
                               ? List({certificate_table::kGrades})
                               : List({record_sheet::kConductGrades, record_sheet::kAttendanceGrades});
    for (const auto& [name, line] : files.at(file))
      if (name.find("_DATA_COMBOBOX") != std::string::npos) Add(fields, file, name, "drop-down list", offered);
    if (!type.copy) continue;
    for (const documents::YearColumnPage& page : documents::kYearColumnPages) {
      const std::string sheet = documents::FindDocumentType(page.formName)->calibrationFile;
      for (int c = 0; c < page.columns; ++c) {
        const std::string suffix = std::to_string(page.firstSuffix + c);
        for (const documents::CopyStep& step : type.copy->steps) {
          if (step.what == documents::Copy::Joined)
            Add(fields, sheet, step.target + suffix + step.targetKind, "a certificate's school years", SchoolYears());
          if (step.what == documents::Copy::Grades)
            for (int r = 1; r <= step.rows; ++r)
              Add(fields, sheet, step.target + std::to_string(r) + suffix + step.targetKind, "a certificate's grades",
                  List({certificate_table::kGrades}));
        }
      }
    }
  }
  return fields;
}

// The entry's field width, and the widest of the values in the entry's font, set on a page canvas
// as the engine sets it to draw a text.
struct Measured {
  int field, widest;
  std::string value;
};
Measured Measure(const std::string& line, const Values& values) {
  classGrafikaRysowanie engine;
  engine.vFunWczytajUstawieniaPola(line);
  platform::TMetafile page;
  platform::TMetafileCanvas canvas(page);
  engine.vFunUstawStylCzcionki(&canvas);
  canvas.Font.Size = engine.iRozmiarCzcionki;
  canvas.Font.Name = engine.strNazwaCzcionki;
  Measured m{engine.rectPole.Right - engine.rectPole.Left, 0, ""};
  for (const std::string& v : values)
    if (const int width = canvas.TextWidth(v); width > m.widest) m = {m.field, width, v};
  return m;
}

}  // namespace

TEST(ListValuesTest, EveryListFedFieldHoldsItsLongestValue) {
  std::map<std::string, Entries> files;
  for (const DocumentType& type : documents::DocumentTypes())
    if (type.layout && !files.count(type.calibrationFile))
      files[type.calibrationFile] = ReadEntries(type.calibrationFile);

  std::set<std::pair<std::string, std::string>> measured;
  for (const auto& [key, f] : ListFedFields(files)) {
    const auto& [file, field] = key;
    const bool memo = field.find("_DATA_MEMO") != std::string::npos;
    std::string sources;
    for (const std::string& s : f.sources) sources += (sources.empty() ? "" : ", ") + s;
    int entries = 0;
    for (const auto& [name, line] : files.at(file)) {
      if (name != field && !(memo && name.size() == field.size() + 1 && name.rfind(field, 0) == 0)) continue;
      ++entries;
      const Measured m = Measure(line, f.values);
      EXPECT_LE(m.widest, m.field) << file << ": " << name << " (" << sources << ") prints \"" << m.value << "\" "
                                   << m.widest << " units wide in a field of " << m.field;
      measured.insert({file, name});
    }
    EXPECT_GT(entries, 0) << file << ": no entry prints " << field;
  }

  // What the rows must have led to: a field of each kind of source.
  const std::pair<std::string, std::string> some[] = {
      {"kalibracja_wendolia_arkusz_str1.set", "ZMIENNA_DataUrodzenia_DATA_EDIT"},
      {"kalibracja_wendolia_arkusz_str1.set", "ZMIENNA_Wojewodztwo_DATA_EDIT"},
      {"kalibracja_wendolia_koniec_wyr.set", "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT"},
      {"kalibracja_wendolia_klasaI-V.set", "ZMIENNA_OtrzymalA_STR1_DATA_EDIT"},
      {"kalibracja_wendolia_klasaI-V_wyr.set", "ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX"},
      {"kalibracja_wendolia_arkusz_str3.set", "ZMIENNA_ObowiazkoweOcn210_DATA_COMBOBOX"},
      {"kalibracja_wendolia_arkusz_str4.set", "ZMIENNA_Rok2_DATA_EDIT"},
      {"kalibracja_wendolia_arkusz_str2.set", "ZMIENNA_DataUchwaly1_DATA_MEMO5"},
  };
  for (const auto& field : some) EXPECT_TRUE(measured.count(field)) << field.first << ": " << field.second;
}
