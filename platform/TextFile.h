// Text files as the program keeps them: Windows-1250 on disk, UTF-8 in memory, lines written with
// CR LF, a CR before LF dropped on reading, reading stopped at a Ctrl-Z byte, lines of any length.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
  void Close();

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  bool eof_ = false;
  std::string buffer_;
  size_t pos_ = 0;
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
  // `staging`: for a rewrite, the new file's own name (see FileRewrite::Begin).
  bool Open(const std::string& path, Mode mode, const std::string& staging = {});
  bool IsOpen() const;
  // Writes the UTF-8 text encoded to Windows-1250, then CR LF.
  void WriteLine(const std::string& line);
  // Writes the text encoded, with no line end.
  void Write(const std::string& text);
  // Writes Windows-1250 bytes as they are, then CR LF.
  void WriteRawLine(const std::string& bytes);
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
  void Put(const std::string& bytes);
  // Puts a file's text (up to a Ctrl-Z, its last line ended); false when it cannot be read.
  bool CopyText(const std::string& path);

  std::FILE* file_ = nullptr;
  std::unique_ptr<FileRewrite> rewrite_;
  RewriteStep step_;
  bool good_ = true;
};

// Reads a whole file's lines; false when it cannot be opened.
bool ReadAllLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace platform
