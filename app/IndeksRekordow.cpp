#include "app/IndeksRekordow.h"

#include <unistd.h>

#include <cstring>
#include <system_error>
#include <thread>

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
  vFunZakoncz({in.Stamp(), in.TextEnd(), in.LastLineEnded()});
  return true;
}

void classIndeksRekordow::vFunZakoncz(const KnownText& text) {
  text_ = text;
  valid_ = true;
}

bool classIndeksRekordow::bFunZbuduj(const std::string& path) {
  vFunZacznij(path);
  return bFunDokoncz(path, 0);
}

bool classIndeksRekordow::bFunKopiuj(const std::string& source, const std::string& path) {
  vFunZacznij(path);
  const int from = OpenRegularFile(source);
  if (from < 0) return false;
  FileStamp stamp;
  GetFileStamp(from, stamp);
  FileRewrite kopia;
  if (!kopia.Begin(path, false)) {
    ::close(from);
    return false;
  }
  // The kernel copies the file, whole, bytes after a Ctrl-Z too, and meanwhile another thread reads
  // the copy back behind it and notes its lines: so the index describes the copy's own bytes,
  // whatever happens to the source meanwhile.
  WrittenSoFar written;
  TextBlockReader back;
  bool read = false;
  std::thread pass;
  const int fd = kopia.OpenNewContent();
  if (fd >= 0 && back.Open(fd, written, stamp.size)) {
    try {
      pass = std::thread([&] {
        std::string_view block;
        uint64_t at = 0;
        while (back.Next(block, at)) vFunBlok(block, at);
        read = !back.Failed();
      });
    } catch (const std::system_error&) {
      // No thread to spare: the copy alone.
    }
  }
  // In pieces, which the reading follows closely.
  constexpr uint64_t kKawalek = 8 << 20;
  uint64_t size = 0;
  bool copied = true;
  for (bool more = true; more;) {
    uint64_t piece = 0;
    copied = kopia.CopyFrom(from, size, kKawalek, &piece);
    size += piece;
    more = copied && piece == kKawalek;
    written.Set(size, !more);
  }
  const int code = LastError();
  if (pass.joinable()) pass.join();
  ::close(from);
  if (!copied) {
    kopia.Abandon();
    SetLastError(code);
    vFunWyczysc();
    return false;
  }
  if (!kopia.Commit()) {
    vFunWyczysc();
    return false;
  }
  // Valid where the pass read the whole copy and the file at `path` is that copy.
  if (read && GetFileStamp(path, stamp) && stamp.device == back.Stamp().device && stamp.inode == back.Stamp().inode &&
      stamp.size == size)
    vFunZakoncz({stamp, back.TextEnd(), back.LastLineEnded()});
  else
    vFunWyczysc();
  return true;
}
