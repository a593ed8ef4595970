// Line-by-line reading of the program's text input files.
#include "project/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace scorgen {

void LineReader::keep(std::string& line, const char* text, std::size_t count) {
  const std::size_t room = maxLine_ - line.size();
  if (count > room) {
    cut_ = true;
    count = room;
  }
  line.append(text, count);
}

bool LineReader::next(std::string& line) {
  line.clear();
  cut_ = false;
  bool any = false;
  // A carriage return at the end of a block waits for the next byte: before
  // a line feed it is part of the line end.
  bool heldReturn = false;
  for (;;) {
    if (begin_ == end_) {
      begin_ = 0;
      end_ = std::fread(block_, 1, sizeof block_, file_);
      if (end_ == 0) {
        if (heldReturn) keep(line, "\r", 1);
        return any;
      }
    }
    any = true;
    const char* const start = block_ + begin_;
    const std::size_t available = end_ - begin_;
    const char* const feed = static_cast<const char*>(std::memchr(start, '\n', available));
    if (feed != nullptr) {
      std::size_t length = static_cast<std::size_t>(feed - start);
      begin_ += length + 1;
      // A held return is an ordinary byte unless the feed follows it.
      if (heldReturn && length > 0) keep(line, "\r", 1);
      if (length > 0 && start[length - 1] == '\r') --length;
      keep(line, start, length);
      return true;
    }
    if (heldReturn) keep(line, "\r", 1);
    heldReturn = start[available - 1] == '\r';
    keep(line, start, available - (heldReturn ? 1 : 0));
    begin_ = end_;
  }
}

std::FILE* openRegularFile(const char* name, const char* mode, InputKind& kind, long long& size) {
  kind = InputKind::missing;
  size = 0;
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENXIO) kind = InputKind::special;  // a socket, or a device without its hardware
    return nullptr;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    kind = S_ISDIR(status.st_mode) ? InputKind::directory : InputKind::special;
    close(fd);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* file = nullptr;
  if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (file = fdopen(fd, mode)) == nullptr) {
    close(fd);
    return nullptr;
  }
  kind = InputKind::regular;
  size = static_cast<long long>(status.st_size);
  return file;
}

}  // namespace scorgen
