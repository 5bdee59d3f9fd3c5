// The Windows-1250 codec and the line reader: any file round-trips byte for byte, what a box holds
// is one line, and the reader's lines never hold a line end or a Ctrl-Z.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ScratchFile.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

namespace {
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = platform::FromCp1250(bytes);
  if (platform::ToCp1250(text) != bytes) Broken("Windows-1250 round trip");

  const std::string line = platform::OneLineText(text);
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Broken("control character in one line");
  if (platform::OneLineText(line) != line) Broken("cleaning twice changes the text");
  // Bytes that are no valid UTF-8 still encode, and what comes out decodes again.
  platform::FromCp1250(platform::ToCp1250(bytes));

  if (!fuzz::WriteScratchFile(bytes)) return 0;
  platform::TextReader in(fuzz::ScratchFile());
  std::string read;
  size_t total = 0;
  while (in.ReadRawLine(read)) {
    if (read.find('\n') != std::string::npos || read.find('\x1A') != std::string::npos) Broken("line end in a line");
    total += read.size() + 1;
    if (total > bytes.size() + 1) Broken("more text than bytes");
  }
  return 0;
}
