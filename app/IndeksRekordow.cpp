#include "app/IndeksRekordow.h"

#include <unistd.h>

#include <cstring>

#include "platform/Codec.h"
#include "platform/FileRewrite.h"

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

void classIndeksRekordow::vFunBlok(std::string_view block, uint64_t offset) {
  // Every line the index takes holds a ':', and few others do: only the lines around a ':' are
  // looked at, so that a large file costs a search of its bytes rather than a walk of its lines.
  const char* const base = block.data();
  const char* const end = base + block.size();
  const char* at = base;  // the start of a line
  while (at < end) {
    const auto* colon = static_cast<const char*>(std::memchr(at, ':', static_cast<size_t>(end - at)));
    if (!colon) break;
    const auto* before = static_cast<const char*>(::memrchr(at, '\n', static_cast<size_t>(colon - at)));
    const char* start = before ? before + 1 : at;
    const auto* nl = static_cast<const char*>(std::memchr(colon, '\n', static_cast<size_t>(end - colon)));
    // As a reader gives the line: a CR before its LF dropped; a last line without its end whole.
    size_t length = static_cast<size_t>((nl ? nl : end) - start);
    if (nl && length > 0 && start[length - 1] == '\r') --length;
    vFunLinia(std::string_view(start, length), offset + static_cast<uint64_t>(start - base));
    if (!nl) break;
    at = nl + 1;
  }
}

bool classIndeksRekordow::bFunDokoncz(const std::string& path, uint64_t offset) {
  TextBlockReader in;
  if (path != path_ || !in.Open(path, offset)) {
    vFunWyczysc();
    return false;
  }
  std::string_view block;
  uint64_t at = 0;
  while (in.Next(block, at)) vFunBlok(block, at);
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

bool classIndeksRekordow::bFunKopiuj(const std::string& source, const std::string& path) {
  vFunZacznij(path);
  const int from = OpenRegularFile(source);
  if (from < 0) return false;
  FileRewrite kopia;
  if (!kopia.Begin(path, false)) {
    ::close(from);
    return false;
  }
  // The kernel copies the whole file, bytes after a Ctrl-Z too, up to its end as it stands then.
  uint64_t copied = 0;
  const bool ok = kopia.CopyFrom(from, 0, UINT64_MAX, &copied);
  const int code = LastError();
  ::close(from);
  if (!ok) {
    kopia.Abandon();
    SetLastError(code);
    vFunWyczysc();
    return false;
  }
  if (!kopia.Commit()) {
    vFunWyczysc();
    return false;
  }
  // The copy read back, still in the page cache: the index describes the copy's own bytes,
  // whatever happened to the source meanwhile. Where it cannot, it is made when first needed.
  if (!bFunDokoncz(path, 0)) vFunWyczysc();
  return true;
}
