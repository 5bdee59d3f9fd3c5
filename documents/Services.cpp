/*
 * Keeps one global services pointer; Program throws std::logic_error while none is installed.
 */
#include "documents/Services.h"

#include <stdexcept>

namespace documents {

namespace {
Services* installed = nullptr;
}

Services& Program() {
  if (!installed) throw std::logic_error("no program services installed");
  return *installed;
}

void SetProgram(Services* services) { installed = services; }

}  // namespace documents
