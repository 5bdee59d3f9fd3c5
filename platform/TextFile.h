// Text files as the program keeps them: Windows-1250 on disk, UTF-8 in memory, lines written with
// CR LF, a CR before LF dropped on reading, reading stopped at a Ctrl-Z byte, lines of any length.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace platform {

enum class RewriteStep;

class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path) { Open(path); }
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // False when the file cannot be opened; LastError() then holds errno.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // Next line without its line end, decoded to UTF-8; false at the end of the text.
  bool ReadLine(std::string& line);
  // The same line as the file's Windows-1250 bytes, not decoded (for scanning large files; decode
  // with FromCp1250 what is needed).
  bool ReadRawLine(std::string& bytes);
  // Back to the first line.
  void Rewind();
  // On to the line that begins at `offset` bytes into the file.
  bool Seek(uint64_t offset);
  // The open file's stamp (platform/Files.h).
  bool Stamp(FileStamp& stamp) const;
  void Close();

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  bool eof_ = false;
  std::string buffer_;
  size_t pos_ = 0;
};

// A text file read in large blocks, for one quick pass over a large file. Each block holds whole
// lines as the file's bytes, line ends included (only the text's last line may lack its end); the
// text ends at a Ctrl-Z, as for TextReader. TextLines splits a block into the lines TextReader
// would give.
class TextBlockReader {
 public:
  TextBlockReader() = default;
  ~TextBlockReader();
  TextBlockReader(const TextBlockReader&) = delete;
  TextBlockReader& operator=(const TextBlockReader&) = delete;

  // Opens a regular file, to be read from `offset` (the start of a line); false when it cannot be
  // opened, LastError() then holds errno.
  bool Open(const std::string& path, uint64_t offset = 0);
  // The open file's stamp, taken when it was opened.
  const FileStamp& Stamp() const { return stamp_; }
  // The next block and where it begins in the file; false at the end of the text, or when reading
  // failed (Failed(), errno in LastError()).
  bool Next(std::string_view& block, uint64_t& offset);
  bool Failed() const { return failed_; }
  // Once the text has ended: where it ends in the file, and whether its last line has its end.
  uint64_t TextEnd() const { return textEnd_; }
  bool LastLineEnded() const { return lineEnded_; }
  void Close();

 private:
  int fd_ = -1;
  FileStamp stamp_;
  std::string buffer_;
  size_t size_ = 0, next_ = 0;  // bytes held, and where the part not yet handed out begins
  uint64_t offset_ = 0;         // the file offset of buffer_[0]
  uint64_t textEnd_ = 0;
  bool ended_ = false, failed_ = false, lineEnded_ = true;
};

// One line of a block: the text TextReader gives for it, and its bytes in the block.
struct TextLine {
  std::string_view text;      // without its line end (a CR before the LF dropped)
  size_t begin = 0, end = 0;  // the line's bytes in the block, its line end included
  bool crlf = false;          // it ends in CR LF: its bytes are its text and CR LF, as a writer puts them
};

class TextLines {
 public:
  explicit TextLines(std::string_view block) : block_(block) {}
  bool Next(TextLine& line);

 private:
  std::string_view block_;
  size_t pos_ = 0;
};

// Tests: makes a TextBlockReader's read fail with `code`, after `skip` reads have passed (0: off).
void SetReadFailureForTesting(int code, int skip = 0);

// What a pass over a file learnt of its text, so that a later extension of the same file (the
// same stamp) need not read it again: where the text ends and whether its last line has its end.
struct KnownText {
  FileStamp stamp;
  uint64_t length = 0;
  bool lineEnded = true;
};

class FileRewrite;

class TextWriter {
 public:
  enum class Mode {
    Rewrite,  // a whole new content, through a rewrite (platform/FileRewrite.h)
    Draft,    // the same for a file kept only for show: not flushed to the disk
    Extend,   // the file's text (up to a Ctrl-Z, its last line ended) and then new lines, through a
              // rewrite, so that a failure part-way leaves the file as it was
    Append,   // new lines added to the file in place (the log, which only grows)
  };
  TextWriter();
  TextWriter(const std::string& path, Mode mode);
  ~TextWriter();  // an unfinished rewrite is abandoned
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // False when the file cannot be opened (or the rewrite begun); LastError() then holds errno.
  struct Options {
    // For Extend: what the file's text is, so that it is copied without reading it (when the file
    // still has that stamp); it is set to what was copied.
    KnownText* known = nullptr;
    // For a rewrite: the new file's own name (see FileRewrite::Begin).
    std::string staging = {};
    // A rewrite of the working copy, which no start of the program reads again: not flushed to
    // the disk.
    bool scratch = false;
    // A rewrite whose bytes come out as the file's own leaves the file as it is.
    bool keepWhenUnchanged = false;
  };
  bool Open(const std::string& path, Mode mode, const Options& options);
  bool Open(const std::string& path, Mode mode) { return Open(path, mode, Options{}); }
  bool IsOpen() const;
  // Writes the UTF-8 text encoded to Windows-1250, then CR LF.
  void WriteLine(const std::string& line);
  // Writes the text encoded, with no line end.
  void Write(const std::string& text);
  // Writes Windows-1250 bytes as they are, then CR LF.
  void WriteRawLine(std::string_view bytes);
  // Writes bytes as they are: whole lines with their CR LF.
  void WriteRaw(std::string_view bytes);
  // How many bytes have been written (for a rewrite or an extension: the new content's size).
  uint64_t Position() const { return position_; }
  // True while every write so far succeeded.
  bool Good() const { return good_; }
  // Flushes and closes (a rewrite: puts the new file in the target's place); false when any write
  // or the close failed (errno in LastError(), the failed step in FailedStep()).
  bool Close();
  // Drops a rewrite's new content: the file stays as it was.
  void Abandon();
  // Which step of a rewrite failed (RewriteStep::None for an append or no failure).
  RewriteStep FailedStep() const;
  // The file a rewrite writes (behind any link) and its new file beside it.
  std::string TargetPath() const;
  std::string TemporaryPath() const;

 private:
  void Put(std::string_view bytes);
  // Puts a file's text (up to a Ctrl-Z, its last line ended); false when it cannot be read.
  bool CopyText(const std::string& path, KnownText* known);

  std::FILE* file_ = nullptr;
  std::unique_ptr<FileRewrite> rewrite_;
  RewriteStep step_;
  bool good_ = true;
  uint64_t position_ = 0;
};

// Reads a whole file's lines; false when it cannot be opened.
bool ReadAllLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace platform
