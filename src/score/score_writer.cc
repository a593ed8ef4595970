// The one path into the score file.
#include "score/score_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <exception>
#include <string>

namespace scorgen {

void ScoreWriter::attach(std::FILE* file) {
  flush();
  stopWriter();
  file_ = file;
  fd_ = -1;
  if (file_ == nullptr) return;
  // What went into the stream itself comes first; from here on the text
  // goes to its descriptor. A stream without one takes the text by fwrite.
  if (std::fflush(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  fd_ = fileno(file_);
}

void ScoreWriter::put(const char* data, std::size_t size) {
  if (file_ == nullptr || error_ != 0) return;
  if (fd_ < 0) {
    if (std::fwrite(data, 1, size, file_) != size) error_ = errno != 0 ? errno : EIO;
    return;
  }
  while (size > 0) {
    const ssize_t done = ::write(fd_, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return;
    }
    if (done == 0) {
      error_ = EIO;
      return;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
}

void ScoreWriter::handOver() {
  if (used_ == 0) return;
  handed_ += used_;
  if (!writer_.joinable() && (file_ == nullptr || handed_ <= threadedAfter || error_ != 0 || !startWriter())) {
    put(block_, used_);
    used_ = 0;
    return;
  }
  std::unique_lock<std::mutex> hold(lock_);
  sizes_[filled_ % blocks] = used_;
  ++filled_;
  changed_.notify_all();
  // The next block in turn is free once the writer has taken it out.
  changed_.wait(hold, [this] { return filled_ - written_ < blocks; });
  block_ = blockAt(filled_ % blocks);
  used_ = 0;
}

// The block being filled is the first of the turn (block_ is first_
// whenever no writer runs): it is handed over next. Without a thread (the
// system has none to give) the text is written in this one, as below the
// threshold.
bool ScoreWriter::startWriter() {
  filled_ = 0;
  written_ = 0;
  stopping_ = false;
  // The early write-back is for a file on disk; a pipe or a device has
  // no pages to write back.
  struct stat status {};
  writingBack_ = fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  unadvisedFrom_ = writingBack_ ? ::lseek(fd_, 0, SEEK_CUR) : 0;
  unadvised_ = 0;
  if (unadvisedFrom_ < 0) writingBack_ = false;
  try {
    if (!pool_) pool_ = std::make_unique_for_overwrite<char[]>((blocks - 1) * capacity);
    writer_ = std::thread(&ScoreWriter::writerLoop, this);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void ScoreWriter::writerLoop() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return written_ < filled_ || stopping_; });
    if (written_ == filled_) return;
    const std::size_t slot = written_ % blocks;
    const char* data = blockAt(slot);
    const std::size_t size = sizes_[slot];
    hold.unlock();
    put(data, size);
    if (writingBack_) startWriteBack(size);
    hold.lock();
    ++written_;
    changed_.notify_all();
  }
}

// A long score's pages would all be written out at the end, when the
// score replaces the old one (the file system writes a file's data out
// before it takes the place of another, so that a crash cannot leave it
// empty). The advice that the written stretch is not needed again starts
// its write-back now, in this thread, while the rest is formatted; pages
// still being written out stay in memory for a reader of the score. Only
// the stretch just written is named, so that what was written out before
// is not dropped.
void ScoreWriter::startWriteBack(std::size_t size) {
  unadvised_ += size;
  if (unadvised_ < writeBackStretch) return;
  ::posix_fadvise(fd_, unadvisedFrom_, static_cast<off_t>(unadvised_), POSIX_FADV_DONTNEED);
  unadvisedFrom_ += static_cast<off_t>(unadvised_);
  unadvised_ = 0;
}

void ScoreWriter::stopWriter() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
  block_ = first_;
}

void ScoreWriter::flush() {
  if (!writer_.joinable()) {
    put(block_, used_);
    handed_ += used_;
    used_ = 0;
    return;
  }
  handOver();
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [this] { return written_ == filled_; });
}

void ScoreWriter::write(std::string_view text) {
  if (text.size() > capacity) {
    flush();
    stopWriter();
    put(text.data(), text.size());
    handed_ += text.size();
    return;
  }
  commit(putText(space(text.size()), text));
}

void ScoreWriter::printf(const char* format, ...) {
  char* out = space(scoreLineRoom);
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(out, scoreLineRoom, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<std::size_t>(length) < scoreLineRoom) {
    commit(out + length);
    return;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.pop_back();
  write(text);
}

char* ScoreWriter::putFixedSlow(char* out, double value, int width, int precision) {
  char text[512];  // "%.9f" of the largest double takes 319 bytes
  const int length = std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
  commit(out);
  if (length > 0) write(std::string_view(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1)));
  return space(scoreLineRoom);
}

}  // namespace scorgen
