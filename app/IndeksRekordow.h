// Where the pupils' records lie in the working copy, learnt in one pass over the file: the names
// the pupil list shows and every line the load could take as a record's header, with its place in
// the file. It describes one state of the file only (its stamp); the store makes it anew when the
// file has changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

// Whether the line's bytes, with a-z upper-cased, contain `target` (upper-cased already).
bool bFunZawieraWielkimi(std::string_view raw, std::string_view target);

class classIndeksRekordow {
 public:
  // A line that holds the header marker in any letter case: the load may take it as a header.
  struct Naglowek {
    uint64_t offset;    // where the line begins in the file
    std::string bytes;  // its Windows-1250 bytes, without its line end
  };

  // Describes nothing.
  void vFunWyczysc();
  // Whether it describes the file at `path` in the state of `stamp`.
  bool bFunAktualny(const std::string& path, const platform::FileStamp& stamp) const;
  // A whole pass over the file; false (nothing described) when it cannot be read.
  bool bFunZbuduj(const std::string& path);
  // Makes the file at `path` a copy of the file at `source`, byte for byte, through a rewrite
  // (platform/FileRewrite.h), and describes the copy by a pass over it. False (errno in LastError()) when
  // the source cannot be read or the copy written: `path` is then as it was. A copy that could not
  // be described leaves the index not valid.
  bool bFunKopiuj(const std::string& source, const std::string& path);

  // Describing a file while it is written: start, one line at a time (its text and its place in
  // the file; only lines that hold a ':' are needed), then what follows `offset` is read from the
  // file itself and its stamp taken. The same completes an index after its file was extended.
  void vFunZacznij(const std::string& path);
  void vFunLinia(std::string_view text, uint64_t offset);
  // The same for a block of whole lines (a TextBlockReader's) that begins at `offset`.
  void vFunBlok(std::string_view block, uint64_t offset);
  bool bFunDokoncz(const std::string& path, uint64_t offset);

  bool Wazny() const { return valid_; }
  // The names of the pupil list, in file order.
  const std::vector<std::string>& Nazwy() const { return names_; }
  const std::vector<Naglowek>& Naglowki() const { return headers_; }
  // The file's stamp and text, for an extension that need not read it.
  const platform::KnownText& Tekst() const { return text_; }

 private:
  std::string path_;
  bool valid_ = false;
  std::vector<std::string> names_;
  std::vector<Naglowek> headers_;
  platform::KnownText text_;
};

// The lines of a block, each with a quick answer to whether it holds a ':' (every header does,
// and few other lines), so that a pass looks closer only at those.
class classLinieBloku {
 public:
  explicit classLinieBloku(std::string_view block) : block_(block), lines_(block) {}
  bool Next(platform::TextLine& line, bool& colon);

 private:
  std::string_view block_;
  platform::TextLines lines_;
  size_t colon_ = std::string_view::npos;  // the next ':' at or after the current line
};
