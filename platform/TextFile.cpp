#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Codec.h"
#include "platform/Files.h"

namespace platform {

namespace {
constexpr size_t kChunk = 64 * 1024;
constexpr char kCtrlZ = 0x1A;
}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& path) {
  Close();
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) {
    SetLastError(errno);
    return false;
  }
  // fopen succeeds on a folder; reading it fails, so refuse it here.
  if (DirectoryExists(path)) {
    std::fclose(file_);
    file_ = nullptr;
    SetLastError(EISDIR);
    return false;
  }
  eof_ = false;
  buffer_.clear();
  pos_ = 0;
  return true;
}

void TextReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  buffer_.clear();
  pos_ = 0;
  eof_ = true;
}

void TextReader::Rewind() {
  if (!file_) return;
  std::clearerr(file_);
  std::rewind(file_);
  eof_ = false;
  buffer_.clear();
  pos_ = 0;
}

bool TextReader::Fill() {
  if (eof_ || !file_) return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  char chunk[kChunk];
  const size_t n = std::fread(chunk, 1, kChunk, file_);
  if (n == 0) {
    eof_ = true;
    return false;
  }
  const char* end = static_cast<const char*>(std::memchr(chunk, kCtrlZ, n));
  if (end) {
    buffer_.append(chunk, end - chunk);
    eof_ = true;
  } else {
    buffer_.append(chunk, n);
  }
  return true;
}

bool TextReader::ReadLine(std::string& line) {
  std::string bytes;
  if (!ReadRawLine(bytes)) return false;
  line = FromCp1250(bytes);
  return true;
}

bool TextReader::ReadRawLine(std::string& line) {
  if (!file_) return false;
  size_t searchFrom = pos_;
  for (;;) {
    const size_t nl = buffer_.find('\n', searchFrom);
    if (nl != std::string::npos) {
      size_t len = nl - pos_;
      if (len > 0 && buffer_[nl - 1] == '\r') --len;
      line.assign(buffer_, pos_, len);
      pos_ = nl + 1;
      return true;
    }
    const size_t scanned = buffer_.size() - pos_;
    if (!Fill()) break;
    searchFrom = pos_ + scanned;
  }
  if (pos_ >= buffer_.size()) return false;
  // Last line without a line end.
  line.assign(buffer_, pos_, std::string::npos);
  pos_ = buffer_.size();
  return true;
}

TextWriter::~TextWriter() {
  if (file_) std::fclose(file_);
}

bool TextWriter::Open(const std::string& path, Mode mode) {
  if (file_) std::fclose(file_);
  errno = 0;
  file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
  good_ = file_ != nullptr;
  if (!file_) SetLastError(errno);
  return good_;
}

void TextWriter::Write(const std::string& text) {
  if (!file_) {
    good_ = false;
    return;
  }
  const std::string bytes = ToCp1250(text);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    SetLastError(errno);
    good_ = false;
  }
}

void TextWriter::WriteRawLine(const std::string& bytes) {
  if (!file_) {
    good_ = false;
    return;
  }
  if ((!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    SetLastError(errno);
    good_ = false;
  }
}

void TextWriter::WriteLine(const std::string& line) {
  Write(line);
  Write("\r\n");
}

bool TextWriter::Close() {
  if (!file_) return false;
  errno = 0;
  if (std::fflush(file_) != 0) {
    SetLastError(errno);
    good_ = false;
  }
  if (std::fclose(file_) != 0) {
    SetLastError(errno);
    good_ = false;
  }
  file_ = nullptr;
  return good_;
}

bool ReadAllLines(const std::string& path, std::vector<std::string>& lines) {
  TextReader reader;
  if (!reader.Open(path)) return false;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return true;
}

}  // namespace platform
