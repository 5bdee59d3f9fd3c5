/*
 * Reads and writes the program's text files. TextReader pulls 64 KiB chunks through stdio into a
 * string and hands out one line at a time, dropping consumed bytes on each refill. TextBlockReader
 * reads a raw descriptor into a growing buffer and hands out blocks that end on a line end, which
 * TextLines then splits without copying. TextWriter either appends to a file in place through
 * stdio or, in every other mode, sends its bytes through a FileRewrite that Close commits. A
 * writer's good_ flag turns false at the first failure and stays so until the next Open.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"

namespace platform {

namespace {
// TextReader's read size; TextBlockReader starts its buffer between kMinBlock and kBlock bytes and
// doubles it only for a line longer than the buffer.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kBlock = 1 << 20;
constexpr size_t kMinBlock = 4096;
constexpr char kCtrlZ = 0x1A;
// Test-only read failure, shared by every TextBlockReader in the process and armed by
// SetReadFailureForTesting.
int g_readFailCode = 0;
int g_readFailSkip = 0;
}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& path) {
  Close();
  // Only a regular file is read: a pipe would block the program, a folder reads as nothing.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  // From here the FILE owns the descriptor; only when fdopen fails is it closed by hand.
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    // The error is recorded before close, which could overwrite errno.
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

bool TextReader::Seek(uint64_t offset) {
  if (!file_) return false;
  std::clearerr(file_);
  // Buffered bytes belong to the old position, so a successful seek drops them and clears the end
  // flag.
  if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    SetLastError(errno);
    return false;
  }
  eof_ = false;
  buffer_.clear();
  pos_ = 0;
  return true;
}

bool TextReader::Stamp(FileStamp& stamp) const { return file_ && GetFileStamp(::fileno(file_), stamp); }

// Drops the bytes already handed out, then appends one chunk; false when nothing was added, and
// once a Ctrl-Z is met eof_ stops any later read past it.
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
  // Bytes already searched are not searched again: with pos_ 10 and 100 bytes held without an LF,
  // 90 are scanned, Fill shifts them to the front, and the search resumes at 90.
  size_t searchFrom = pos_;
  for (;;) {
    const size_t nl = buffer_.find('\n', searchFrom);
    if (nl != std::string::npos) {
      size_t len = nl - pos_;
      // Only a CR right before the LF is dropped; a CR elsewhere stays in the line.
      if (len > 0 && buffer_[nl - 1] == '\r') --len;
      line.assign(buffer_, pos_, len);
      pos_ = nl + 1;
      return true;
    }
    const size_t scanned = buffer_.size() - pos_;
    if (!Fill()) break;
    searchFrom = pos_ + scanned;
  }
  // At the end with nothing left, an empty file included, there is no line; a read error also ends
  // here, as Fill reports it like the end.
  if (pos_ >= buffer_.size()) return false;
  // Last line without a line end.
  line.assign(buffer_, pos_, std::string::npos);
  pos_ = buffer_.size();
  return true;
}

TextBlockReader::~TextBlockReader() { Close(); }

void TextBlockReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = next_ = 0;
}

bool TextBlockReader::Open(const std::string& path, uint64_t offset) {
  Close();
  fd_ = OpenRegularFile(path);
  if (fd_ < 0) return false;
  // The stamp is taken before any byte is read, and the seek places the first read at offset.
  if (!GetFileStamp(fd_, stamp_) || (offset > 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)) {
    // errno is saved first, since Close calls close, which may change it.
    const int code = errno;
    Close();
    SetLastError(code);
    return false;
  }
  // A block, or the file's rest and a byte to see its end in one read: a small file costs no
  // zero-filled megabyte on every open. A file that grows meanwhile widens the buffer as a long line does.
  const uint64_t rest = stamp_.size > offset ? stamp_.size - offset : 0;
  // The +1 keeps a rest that fits exactly from filling the buffer, which would double it before
  // the read that returns zero: a 1000-byte file gets 4096 bytes, a 10 MiB one gets 1 MiB.
  const size_t wanted = static_cast<size_t>(std::clamp<uint64_t>(rest + 1, kMinBlock, kBlock));
  // The buffer only grows and is kept from one Open to the next.
  if (buffer_.size() < wanted) buffer_.resize(wanted);
  offset_ = textEnd_ = offset;
  ended_ = failed_ = false;
  lineEnded_ = true;  // a text read from a line's start: what came before it ended its line
  return true;
}

bool TextBlockReader::Next(std::string_view& block, uint64_t& offset) {
  if (fd_ < 0 || failed_) return false;
  // What was handed out goes; the start of a line that the last block cut off comes to the front.
  if (next_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + next_, size_ - next_);
    size_ -= next_;
    // offset_ moves with the shift, so buffer_[0] stays at file offset offset_.
    offset_ += next_;
    next_ = 0;
  }
  for (;;) {
    if (!ended_) {
      if (size_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than a block
      ssize_t n;
      // The injected failure lets skip reads through and then fails once: with skip 2 the third
      // read fails, and the code is cleared so later reads work.
      if (g_readFailCode && g_readFailSkip-- <= 0) {
        errno = g_readFailCode;
        g_readFailCode = 0;
        n = -1;
      } else {
        n = ::read(fd_, buffer_.data() + size_, buffer_.size() - size_);
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failed_ = true;
        SetLastError(errno);
        return false;
      }
      const char* fresh = buffer_.data() + size_;
      const auto* ctrlZ = static_cast<const char*>(std::memchr(fresh, kCtrlZ, static_cast<size_t>(n)));
      const size_t taken = ctrlZ ? static_cast<size_t>(ctrlZ - fresh) : static_cast<size_t>(n);
      // Only new bytes update lineEnded_, so the final zero-byte read keeps what the text's last
      // byte showed.
      if (taken > 0) lineEnded_ = fresh[taken - 1] == '\n';
      size_ += taken;
      // A zero-byte read or a Ctrl-Z ends the text; textEnd_ is then the file offset just past its
      // last byte.
      if (n == 0 || ctrlZ) {
        ended_ = true;
        textEnd_ = offset_ + size_;
      }
    }
    // Before the end the block stops after the last LF held, so the cut-off tail waits in the
    // buffer; once ended, all held bytes go, an unended last line too. With no LF yet the loop
    // reads again, and an ended empty buffer gives false.
    const auto* last = static_cast<const char*>(::memrchr(buffer_.data(), '\n', size_));
    if (last || (ended_ && size_ > 0)) {
      next_ = last && !ended_ ? static_cast<size_t>(last - buffer_.data()) + 1 : size_;
      block = std::string_view(buffer_.data(), next_);
      offset = offset_;
      return true;
    }
    if (ended_) return false;
  }
}

// For the block "ab\r\ncd" the first call gives text "ab", begin 0, end 4, crlf true; the second
// text "cd", begin 4, end 6, crlf false; a third returns false.
bool TextLines::Next(TextLine& line) {
  if (pos_ >= block_.size()) return false;
  const char* base = block_.data();
  line.begin = pos_;
  const auto* nl = static_cast<const char*>(std::memchr(base + pos_, '\n', block_.size() - pos_));
  if (!nl) {
    // The text's last line, without its end.
    line.text = block_.substr(pos_);
    line.end = pos_ = block_.size();
    line.crlf = false;
    return true;
  }
  const auto end = static_cast<size_t>(nl - base);
  size_t length = end - pos_;
  line.crlf = length > 0 && base[end - 1] == '\r';
  if (line.crlf) --length;
  line.text = std::string_view(base + pos_, length);
  line.end = pos_ = end + 1;
  return true;
}

// A code of 0 leaves reads untouched.
void SetReadFailureForTesting(int code, int skip) {
  g_readFailCode = code;
  g_readFailSkip = skip;
}

TextWriter::TextWriter() : step_(RewriteStep::None) {}

TextWriter::TextWriter(const std::string& path, Mode mode) : step_(RewriteStep::None) { Open(path, mode); }

TextWriter::~TextWriter() {
  if (file_) std::fclose(file_);
}

// Each Open first drops what the writer held: an open append file is closed unchecked, any earlier
// rewrite released, and the flags and position reset.
bool TextWriter::Open(const std::string& path, Mode mode, const Options& options) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  rewrite_.reset();
  step_ = RewriteStep::None;
  good_ = true;
  position_ = 0;
  if (mode == Mode::Append) {
    // A file made here is the user's alone; only a regular file is added to (a pipe would block),
    // and never through a link (the log lies in the private data folder): a link in its place is
    // replaced by a new file.
    const auto open = [&] {
      // O_NOFOLLOW makes the open fail with ELOOP on a symbolic link, O_NONBLOCK keeps the open of
      // a FIFO from waiting for a reader, and 0600 applies only to a file made here.
      return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    };
    int fd = open();
    // The link itself is removed and the open tried once more, which then creates a regular file.
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) fd = open();
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      // errno is set after close so the caller sees EISDIR for a folder and EINVAL for any other
      // non-regular file or a failed fstat.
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
  // Every mode but Append goes through a FileRewrite; only Rewrite and Extend without scratch ask
  // it to flush to the disk.
  rewrite_ = std::make_unique<FileRewrite>();
  if (!rewrite_->Begin(path, mode != Mode::Draft && !options.scratch, options.staging)) {
    step_ = rewrite_->FailedStep();
    good_ = false;
    return false;  // the rewrite stays for its paths
  }
  if (options.keepWhenUnchanged) rewrite_->KeepWhenUnchanged();
  // Extend copies the current text of the rewrite's target, the file behind any link, before any
  // new line is written.
  if (mode == Mode::Extend && !CopyText(rewrite_->Target(), options.known)) {
    // The code is kept because Abandon may change the last error; the failure is reported as the
    // Open step.
    const int code = LastError();
    rewrite_->Abandon();
    step_ = RewriteStep::Open;
    SetLastError(code);
    good_ = false;
    return false;
  }
  return true;
}

// Fills the new content through Put or CopyFrom; *known is overwritten on the read path and when
// the file is missing, and left as it was on the fast path.
bool TextWriter::CopyText(const std::string& path, KnownText* known) {
  KnownText found;
  const int fd = OpenRegularFile(path);
  if (fd < 0) {
    if (known) *known = found;
    // A missing file is an empty text with a default KnownText (length 0, last line ended); any
    // other open error fails.
    return LastError() == ENOENT;  // no file yet: no text
  }
  GetFileStamp(fd, found.stamp);
  // The fast path needs the same stamp and a known length no larger than the file.
  if (known && known->stamp == found.stamp && known->length <= found.stamp.size) {
    // The text is known: the kernel copies it, nothing reads it.
    if (!rewrite_->CopyFrom(fd, 0, known->length)) good_ = false;
    ::close(fd);
    // CopyFrom bypasses Put, so position_ is advanced here by the copied length.
    position_ += known->length;
    if (!known->lineEnded) Put("\r\n");
    return true;
  }
  // What follows a Ctrl-Z is no text, and a last line without its end would take the next one.
  std::string chunk(1 << 20, '\0');
  // Starting at LF means an empty text counts as ended and gets no CR LF.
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
      Put(std::string_view(chunk.data(), size));
      found.length += size;
      // The last text byte is tracked across chunks; bytes from the Ctrl-Z on are neither written
      // nor counted.
      last = chunk[size - 1];
    }
    if (ctrlZ) break;
  }
  ::close(fd);
  found.lineEnded = last == '\n';
  // An unended last line gets CR LF so the first new line does not run into it; found.length
  // excludes those two bytes.
  if (!found.lineEnded) Put("\r\n");
  if (known) *known = found;
  return true;
}

bool TextWriter::IsOpen() const { return file_ != nullptr || (rewrite_ && rewrite_->Active()); }

// Once good_ is false every later write is dropped; position_ counts the bytes before they are
// written.
void TextWriter::Put(std::string_view bytes) {
  if (!good_ || bytes.empty()) return;
  position_ += bytes.size();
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

void TextWriter::WriteRawLine(std::string_view bytes) {
  if (!IsOpen()) {
    good_ = false;
    return;
  }
  Put(bytes);
  Put("\r\n");
}

void TextWriter::WriteRaw(std::string_view bytes) {
  if (!IsOpen()) {
    good_ = false;
    return;
  }
  Put(bytes);
}

void TextWriter::WriteLine(const std::string& line) {
  Write(line);
  Write("\r\n");
}

bool TextWriter::Close() {
  if (rewrite_) {
    // step_ takes the rewrite's failed step whether or not Commit succeeded.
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
  // The result also reflects any earlier failed write, since good_ is never reset here.
  return good_;
}

// For an append writer only good_ changes: later writes are dropped, and the file stays open until
// Close or the destructor.
void TextWriter::Abandon() {
  if (rewrite_) rewrite_->Abandon();
  good_ = false;
}

RewriteStep TextWriter::FailedStep() const { return step_; }
std::string TextWriter::TargetPath() const { return rewrite_ ? rewrite_->Target() : std::string(); }
std::string TextWriter::TemporaryPath() const { return rewrite_ ? rewrite_->TemporaryPath() : std::string(); }

// Lines are appended to what the vector already holds; a read error part-way ends the loop like
// the end of the file, and the result is still true.
bool ReadAllLines(const std::string& path, std::vector<std::string>& lines) {
  TextReader reader;
  if (!reader.Open(path)) return false;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return true;
}

}  // namespace platform
