// The tables the document families define (certificates/, record_sheet/) and the rows of the
// documents name. Each family's table file defines its own.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "documents/DocumentType.h"
#include "documents/LayoutTable.h"

// The plain class certificates I-V. The objects come in the form's component order: first the 76
// stored controls in the order the certificate section writes them, then the labels, the dotted
// lines, the pictures and the decorations of the blank pages.
layout_table::Table ClassCertificateTable();
// The class certificates with distinction I-V, in the same order.
layout_table::Table DistinctionCertificateTable();
// The school-leaving certificates, plain and with distinction, in the same order.
layout_table::Table SchoolLeavingTable();
layout_table::Table SchoolLeavingDistinctionTable();

// The record-sheet pages: the header page 1 and the year-column pages 2 to 4 (pages 2 and 4 are one
// design). Each holds its stored controls first, in the form's component order.
layout_table::Table RecordSheetPage1Table();
layout_table::Table RecordSheetPage2Table();
layout_table::Table RecordSheetPage3Table();
layout_table::Table RecordSheetPage4Table();

namespace family_tables {

extern const std::span<const documents::TemplatePair> kClassCertificateTemplate;
extern const std::span<const documents::TemplatePair> kDistinctionCertificateTemplate;
extern const std::span<const documents::TemplatePair> kSchoolLeavingTemplate;
// The personal fields of the certificates of classes I-V, plain and with distinction.
extern const std::span<const documents::PersonalField> kCertificatePersonalFields;
extern const std::span<const documents::PersonalField> kSchoolLeavingPersonalFields;

// Record-sheet page 1: the school lines of the template, and the pupil's data.
extern const std::span<const documents::TemplatePair> kRecordSheetTemplate;
extern const std::span<const documents::PersonalField> kRecordSheetPersonalFields;

// Copying a certificate into a year column of record-sheet pages 2 to 4: the class certificates,
// plain and with distinction, which share their component names, and the school-leaving ones.
extern const documents::ColumnCopy kClassCertificateCopy;
extern const documents::ColumnCopy kSchoolLeavingCopy;

// The calibration preview's sample texts of the forms it previews, each in the order they are set.
std::span<const documents::SampleValue> ClassCertificateSamples();        // class I, standing for I-V
std::span<const documents::SampleValue> DistinctionCertificateSamples();  // class I with distinction
std::span<const documents::SampleValue> SchoolLeavingSamples();           // both school-leaving certificates
std::span<const documents::SampleValue> RecordSheetHeaderSamples();       // record-sheet page 1
std::span<const documents::SampleValue> RecordSheetTwoColumnSamples();    // record-sheet pages 2 and 4
std::span<const documents::SampleValue> RecordSheetThreeColumnSamples();  // record-sheet page 3

// Sample texts built by rule, kept for the whole run.
class SampleList {
 public:
  explicit SampleList(const std::function<void(SampleList&)>& fill) { fill(*this); }
  SampleList(const SampleList&) = delete;
  SampleList& operator=(const SampleList&) = delete;
  void Add(std::string control, std::string text) {
    const std::string& c = strings_.emplace_back(std::move(control));
    const std::string& t = strings_.emplace_back(std::move(text));
    values_.push_back({c.c_str(), t.c_str()});
  }
  std::span<const documents::SampleValue> Values() const { return values_; }

 private:
  std::deque<std::string> strings_;  // never moves what it holds
  std::vector<documents::SampleValue> values_;
};

}  // namespace family_tables
