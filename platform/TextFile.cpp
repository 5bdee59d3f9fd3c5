#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"

namespace platform {

namespace {
constexpr size_t kChunk = 64 * 1024;
constexpr char kCtrlZ = 0x1A;
}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& path) {
  Close();
  // Only a regular file is read: a pipe would block the program, a folder reads as nothing.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    SetLastError(errno);
    ::close(fd);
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

TextWriter::TextWriter() : step_(RewriteStep::None) {}

TextWriter::TextWriter(const std::string& path, Mode mode) : step_(RewriteStep::None) { Open(path, mode); }

TextWriter::~TextWriter() {
  if (file_) std::fclose(file_);
}

bool TextWriter::Open(const std::string& path, Mode mode, const std::string& staging) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  rewrite_.reset();
  step_ = RewriteStep::None;
  good_ = true;
  if (mode == Mode::Append) {
    // A file made here is the user's alone; only a regular file is added to (a pipe would block).
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else if (fd >= 0) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      file_ = ::fdopen(fd, "ab");
      if (!file_) ::close(fd);
    }
    good_ = file_ != nullptr;
    if (!file_) SetLastError(errno);
    return good_;
  }
  rewrite_ = std::make_unique<FileRewrite>();
  if (!rewrite_->Begin(path, mode != Mode::Draft, staging)) {
    step_ = rewrite_->FailedStep();
    good_ = false;
    return false;  // the rewrite stays for its paths
  }
  if (mode == Mode::Extend && !CopyText(rewrite_->Target())) {
    const int code = LastError();
    rewrite_->Abandon();
    step_ = RewriteStep::Open;
    SetLastError(code);
    good_ = false;
    return false;
  }
  return true;
}

bool TextWriter::CopyText(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return LastError() == ENOENT;  // no file yet: no text
  // What follows a Ctrl-Z is no text, and a last line without its end would take the next one.
  std::string chunk(1 << 20, '\0');
  char last = '\n';
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    const void* ctrlZ = std::memchr(chunk.data(), '\x1A', static_cast<size_t>(n));
    const size_t size =
        ctrlZ ? static_cast<size_t>(static_cast<const char*>(ctrlZ) - chunk.data()) : static_cast<size_t>(n);
    if (size > 0) {
      Put(chunk.substr(0, size));
      last = chunk[size - 1];
    }
    if (ctrlZ) break;
  }
  ::close(fd);
  if (last != '\n') Put("\r\n");
  return true;
}

bool TextWriter::IsOpen() const { return file_ != nullptr || (rewrite_ && rewrite_->Active()); }

void TextWriter::Put(const std::string& bytes) {
  if (!good_ || bytes.empty()) return;
  if (rewrite_) {
    if (!rewrite_->Write(bytes)) good_ = false;
  } else if (!file_ || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    SetLastError(errno);
    good_ = false;
  }
}

void TextWriter::Write(const std::string& text) {
  if (!IsOpen()) {
    good_ = false;
    return;
  }
  Put(ToCp1250(text));
}

void TextWriter::WriteRawLine(const std::string& bytes) {
  if (!IsOpen()) {
    good_ = false;
    return;
  }
  Put(bytes);
  Put("\r\n");
}

void TextWriter::WriteLine(const std::string& line) {
  Write(line);
  Write("\r\n");
}

bool TextWriter::Close() {
  if (rewrite_) {
    const bool ok = rewrite_->Commit();
    step_ = rewrite_->FailedStep();
    if (!ok) {
      SetLastError(rewrite_->Error());
      good_ = false;
    }
    // Kept for its paths until the next Open.
    return ok;
  }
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

void TextWriter::Abandon() {
  if (rewrite_) rewrite_->Abandon();
  good_ = false;
}

RewriteStep TextWriter::FailedStep() const { return step_; }
std::string TextWriter::TargetPath() const { return rewrite_ ? rewrite_->Target() : std::string(); }
std::string TextWriter::TemporaryPath() const { return rewrite_ ? rewrite_->TemporaryPath() : std::string(); }

bool ReadAllLines(const std::string& path, std::vector<std::string>& lines) {
  TextReader reader;
  if (!reader.Open(path)) return false;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return true;
}

}  // namespace platform
