#include "app/DocumentForms.h"

#include "platform/Application.h"

TDocumentForm* FormaDokumentu(const documents::DocumentType& type) {
  // Every form is owned by the application under its global's name.
  return dynamic_cast<TDocumentForm*>(platform::Application->FindComponent(type.formName));
}
