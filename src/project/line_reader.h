// Line-by-line reading of the program's text input files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace scorgen {

/// Gives the lines of a text file whole, up to `maxLine` characters; a line
/// end is "\n" or "\r\n" and is not part of the line. Of a longer line the
/// rest is read and dropped, never taken for a line of its own, and cut()
/// tells so. The file is read ahead in blocks: nothing else reads it while
/// the reader is in use.
class LineReader {
 public:
  /// Longest line kept by default: far beyond any line of a project or cps file.
  static constexpr std::size_t defaultMaxLine = 65536;

  explicit LineReader(std::FILE* file, std::size_t maxLine = defaultMaxLine) : file_(file), maxLine_(maxLine) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  /// The next line; false at the end of the file.
  bool next(std::string& line);
  /// The line that next() gave last was longer than maxLine and was cut.
  bool cut() const { return cut_; }

 private:
  // Appends `count` bytes to the line, as far as maxLine allows.
  void keep(std::string& line, const char* text, std::size_t count);

  std::FILE* file_;
  std::size_t maxLine_;
  bool cut_ = false;
  std::size_t begin_ = 0;  // the unread bytes of the block: begin_ to end_
  std::size_t end_ = 0;
  char block_[4096];
};

/// What stands under the name of an input file.
enum class InputKind {
  regular,    // a regular file: it opened
  missing,    // nothing, or nothing that can be read
  directory,  // a directory
  special,    // a pipe, a device or a socket: not opened, so not waited for
};

/// Opens `name` as InputFile does and hands the stream over (null when it
/// is not a regular file); `kind` tells what stands under the name, `size`
/// the size of the file that opened.
std::FILE* openRegularFile(const char* name, const char* mode, InputKind& kind, long long& size);

/// Owns an open stdio stream of a regular file and closes it on every path.
/// The name is opened without waiting (a pipe without a writer would hold
/// the run for ever) and kept open only when it is a regular file: a
/// directory reads as nothing, a device such as /dev/zero never ends.
class InputFile {
 public:
  InputFile(const char* name, const char* mode) : file_(openRegularFile(name, mode, kind_, size_)) {}
  ~InputFile() {
    if (file_) std::fclose(file_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::FILE* get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }
  InputKind kind() const { return kind_; }
  /// Size in bytes of the regular file when it opened.
  long long size() const { return size_; }

 private:
  // Before file_: the opening that initializes file_ sets them.
  InputKind kind_ = InputKind::missing;
  long long size_ = 0;
  std::FILE* file_;
};

}  // namespace scorgen
