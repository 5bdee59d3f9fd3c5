#include "app/IndeksRekordow.h"

#include <cstring>

#include "platform/Codec.h"

using namespace platform;

namespace {
// A line of the pupil list holds this, as written.
constexpr std::string_view kZnacznikListy = "<DANE SWIADECTW DLA:";
// A line the load may take as a header holds this with any letter case.
constexpr std::string_view kZnacznikWielkimi = "<DANE SWIADECTW DLA: ";
}  // namespace

bool bFunZawieraWielkimi(std::string_view raw, std::string_view target) {
  if (target.empty()) return true;
  if (raw.size() < target.size()) return false;
  const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  // The first character of every target here is "<", which has no other case.
  for (size_t pos = raw.find(target[0]); pos != std::string_view::npos && pos + target.size() <= raw.size();
       pos = raw.find(target[0], pos + 1)) {
    size_t k = 1;
    while (k < target.size() && up(raw[pos + k]) == target[k]) ++k;
    if (k == target.size()) return true;
  }
  return false;
}

bool classLinieBloku::Next(TextLine& line, bool& colon) {
  if (!lines_.Next(line)) return false;
  if (colon_ == std::string_view::npos || colon_ < line.begin) {
    const auto* at = static_cast<const char*>(std::memchr(block_.data() + line.begin, ':', block_.size() - line.begin));
    colon_ = at ? static_cast<size_t>(at - block_.data()) : block_.size();
  }
  colon = colon_ < line.begin + line.text.size();
  return true;
}

void classIndeksRekordow::vFunWyczysc() {
  valid_ = false;
  path_.clear();
  names_.clear();
  headers_.clear();
  text_ = {};
}

bool classIndeksRekordow::bFunAktualny(const std::string& path, const FileStamp& stamp) const {
  return valid_ && path == path_ && stamp == text_.stamp;
}

void classIndeksRekordow::vFunZacznij(const std::string& path) {
  vFunWyczysc();
  path_ = path;
}

void classIndeksRekordow::vFunLinia(std::string_view text, uint64_t offset) {
  // The list's name is the line without its 21-character marker and its last character; in the
  // file's bytes one character is one byte.
  if (text.find(kZnacznikListy) != std::string_view::npos)
    names_.push_back(text.size() > 22 ? FromCp1250(text.substr(21, text.size() - 22)) : std::string());
  if (bFunZawieraWielkimi(text, kZnacznikWielkimi)) headers_.push_back({offset, std::string(text)});
}

bool classIndeksRekordow::bFunDokoncz(const std::string& path, uint64_t offset) {
  TextBlockReader in;
  if (path != path_ || !in.Open(path, offset)) {
    vFunWyczysc();
    return false;
  }
  std::string_view block;
  uint64_t at = 0;
  while (in.Next(block, at)) {
    classLinieBloku lines(block);
    TextLine line;
    bool colon = false;
    while (lines.Next(line, colon))
      if (colon) vFunLinia(line.text, at + line.begin);
  }
  if (in.Failed()) {
    vFunWyczysc();
    return false;
  }
  text_ = {in.Stamp(), in.TextEnd(), in.LastLineEnded()};
  valid_ = true;
  return true;
}

bool classIndeksRekordow::bFunZbuduj(const std::string& path) {
  vFunZacznij(path);
  return bFunDokoncz(path, 0);
}
