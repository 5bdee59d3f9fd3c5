// The tables the document families define (certificates/, record_sheet/) and the rows of the
// documents name. Each family's table file defines its own.
#pragma once

#include <span>

#include "documents/DocumentType.h"
#include "documents/LayoutTable.h"

// The plain class certificates I-V. The objects come in the form's component order: first the 76
// stored controls in the order the certificate section writes them, then the labels, the dotted
// lines, the pictures and the decorations of the blank pages.
layout_table::Table ClassCertificateTable();

namespace family_tables {

extern const std::span<const documents::TemplatePair> kClassCertificateTemplate;
// The personal fields of the certificates of classes I-V, plain and with distinction.
extern const std::span<const documents::PersonalField> kCertificatePersonalFields;

}  // namespace family_tables
