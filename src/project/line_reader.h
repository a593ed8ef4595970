// Line-by-line reading of the program's text input files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace scorgen {

/// Gives the lines of a text file in pieces of at most `maxPiece` characters;
/// a line end is "\n" or "\r\n" and is not part of the piece. A longer line
/// comes as several pieces, each of which its reader takes as a line.
class LineReader {
 public:
  explicit LineReader(std::FILE* file, std::size_t maxPiece = 255) : file_(file), maxPiece_(maxPiece) {}
  /// The next piece; false at the end of the file.
  bool next(std::string& piece);

 private:
  std::FILE* file_;
  std::size_t maxPiece_;
};

/// Owns an open stdio stream and closes it on every path.
class InputFile {
 public:
  InputFile(const char* name, const char* mode) : file_(std::fopen(name, mode)) {}
  ~InputFile() {
    if (file_) std::fclose(file_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::FILE* get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }

 private:
  std::FILE* file_;
};

}  // namespace scorgen
