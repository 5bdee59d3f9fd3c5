// The link from a document's row to the form that holds it.
#pragma once

#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"

TDocumentForm* FormaDokumentu(const documents::DocumentType& type);
