// The one draw loop: any document, drawn from its calibration file onto the engine's two pages.
#pragma once

#include <string>
#include <vector>

#include "documents/DocumentType.h"
#include "platform/Application.h"

class classGrafikaRysowanie;

namespace documents {

// Where the drawn texts come from.
class FieldSource {
 public:
  virtual ~FieldSource() = default;
  // The displayed text of the control of that name; false when there is no such control.
  virtual bool Text(const std::string& name, std::string& text) const = 0;
  // The lines of the memo of that name; false when there is no such memo.
  virtual bool Lines(const std::string& name, std::vector<std::string>& lines) const = 0;
};

// The controls of a form, found by name with letter case ignored.
class FormFields : public FieldSource {
 public:
  explicit FormFields(const platform::TComponent& form) : form_(form) {}
  bool Text(const std::string& name, std::string& text) const override;
  bool Lines(const std::string& name, std::vector<std::string>& lines) const override;

 private:
  const platform::TComponent& form_;
};

struct DrawOptions {
  bool print = false;          // end with the pages complete for the printer, not for the preview
  bool printMode = false;      // the emblem and the stamp place are drawn
  bool crossOutEmpty = false;  // an empty field is crossed out
  bool calibrating = false;    // the calibration dialog is open: its chosen object is framed in red
  std::string highlight;       // the object chosen there
};

// Begins the pages, draws every entry of the document's calibration file and completes the pages.
// A calibration file that cannot be opened is reported (logged and shown), the pages are left
// empty and the result is false.
bool DrawDocument(const DocumentType& type, const FieldSource& fields, classGrafikaRysowanie& engine,
                  const DrawOptions& options);

}  // namespace documents
