// libFuzzer target: the record index over any data file. Opening copies the file and notes its
// records from the copy read back in blocks; that must agree with a plain reading of
// the file line by line: the same names for the pupil list, every line the load may take as a
// header at its place, and where the text ends. A pass over a file of its own must agree too.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/IndeksRekordow.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// A folder per process in $TMPDIR (a memory file system in the fuzz runs), removed at the end.
const std::string& Scratch() {
  // Never destroyed: the exit handler that removes the folder runs after the statics are gone.
  static const std::string* folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    auto* name = new std::string(std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/wendolia-fuzz-index-XXXXXX");
    if (!::mkdtemp(name->data())) Broken("no scratch folder");
    platform::SetDiskFlushForTesting(false);  // costs only time here
    std::atexit([] {
      for (const char* file : {"/szkola.wdl", "/data_temp.tmp"}) std::remove((Scratch() + file).c_str());
      ::rmdir(Scratch().c_str());
    });
    return name;
  }();
  return *folder;
}

struct Expected {
  std::vector<std::string> names;
  std::vector<classIndeksRekordow::Naglowek> headers;
  std::vector<std::string> lines;
  uint64_t length = 0;
  bool lineEnded = true;
};

// The file read plainly: the text up to a Ctrl-Z, lines ending at LF, a CR before it dropped.
Expected ReadPlainly(std::string_view bytes) {
  Expected e;
  const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
  for (size_t pos = 0; pos < text.size();) {
    const size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, (nl == std::string_view::npos ? text.size() : nl) - pos);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    e.lines.emplace_back(line);
    if (line.find("<DANE SWIADECTW DLA:") != std::string_view::npos)
      e.names.push_back(line.size() > 22 ? platform::FromCp1250(line.substr(21, line.size() - 22)) : "");
    if (bFunZawieraWielkimi(line, "<DANE SWIADECTW DLA: ")) e.headers.push_back({pos, std::string(line)});
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  e.length = text.size();
  e.lineEnded = text.empty() || text.back() == '\n';
  return e;
}

void Check(const classIndeksRekordow& index, const Expected& e, const std::string& path) {
  if (!index.Wazny()) Broken("no index");
  if (index.Nazwy() != e.names) Broken("names differ");
  if (index.Naglowki().size() != e.headers.size()) Broken("headers differ");
  for (size_t i = 0; i < e.headers.size(); ++i)
    if (index.Naglowki()[i].offset != e.headers[i].offset || index.Naglowki()[i].bytes != e.headers[i].bytes)
      Broken("a header differs");
  platform::FileStamp stamp;
  if (!platform::GetFileStamp(path, stamp) || !(index.Tekst().stamp == stamp)) Broken("not the file's stamp");
  if (index.Tekst().length != e.length || index.Tekst().lineEnded != e.lineEnded) Broken("the text's end differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string source = Scratch() + "/szkola.wdl", copy = Scratch() + "/data_temp.tmp";
  if (!platform::WriteFileBytes(source, bytes)) Broken("the file not written");
  const Expected e = ReadPlainly(bytes);
  // The plain reading is the load's: its lines are the reader's.
  platform::TextReader reader(source);
  std::string line;
  size_t n = 0;
  while (reader.ReadRawLine(line))
    if (n >= e.lines.size() || e.lines[n++] != line) Broken("the reader's lines differ");
  if (n != e.lines.size()) Broken("the reader's lines differ");

  classIndeksRekordow opened;
  if (!opened.bFunKopiuj(source, copy)) Broken("the copy failed");
  std::string copied;
  if (!platform::ReadFileBytes(copy, copied) || copied != bytes) Broken("the copy differs from the file");
  Check(opened, e, copy);
  classIndeksRekordow pass;
  if (!pass.bFunZbuduj(copy)) Broken("the pass failed");
  Check(pass, e, copy);
  return 0;
}
