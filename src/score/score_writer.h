// The one path into the score file: a buffer that the writers append to
// with plain stores, handed to the file when it is full and at the end.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "score/number_text.h"

namespace scorgen {

/// Room that a writer asks for to write one line of numbers and short names.
constexpr std::size_t scoreLineRoom = 1024;

/// Copies `text` to `out` (inside space given by ScoreWriter::space); returns the end.
inline char* putText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

/// Every byte of the score goes through one ScoreWriter, in the order of
/// the calls. A write to the stream that fails is remembered with the
/// system's reason (error), which the end of the run reports.
///
/// The text goes to the stream's file descriptor itself, without a copy
/// into the stream's buffer. Once a score has grown past `threadedAfter`
/// bytes, a second thread writes the full buffers while the next one is
/// filled, so that formatting and writing overlap on long scores; shorter
/// ones never start it.
class ScoreWriter {
 public:
  static constexpr std::size_t capacity = 1 << 17;
  static constexpr std::size_t threadedAfter = 4 * capacity;

  ScoreWriter() = default;
  ~ScoreWriter() { stopWriter(); }
  ScoreWriter(const ScoreWriter&) = delete;
  ScoreWriter& operator=(const ScoreWriter&) = delete;

  /// The stream that the text goes to; null (the start) drops it. A stream
  /// attached before is written out to its end first.
  void attach(std::FILE* file);

  /// Returns where the next `count` bytes (at most the capacity) go; commit
  /// what was written there with commit.
  char* space(std::size_t count) {
    if (capacity - used_ < count) handOver();
    return block_ + used_;
  }
  void commit(char* end) { used_ = static_cast<std::size_t>(end - block_); }

  /// Appends any amount of text.
  void write(std::string_view text);
  /// Appends the formatted text (any length).
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  /// Writes `value` as "%*.*f" would at `out`, which has scoreLineRoom bytes
  /// of space; returns the end, again with scoreLineRoom bytes of space
  /// after it. Values outside putFixed's range take snprintf.
  char* putFixed(char* out, double value, int width, int precision) {
    if (char* end = scorgen::putFixed(out, value, width, precision)) return end;
    return putFixedSlow(out, value, width, precision);
  }
  char* putFixedSlow(char* out, double value, int width, int precision);

  /// Writes every byte appended so far to the stream and waits until it is
  /// written.
  void flush();
  /// The system's error number of the first write that failed; 0 when none
  /// did. Complete after flush.
  int error() const { return error_; }

 private:
  static constexpr int blocks = 4;  // buffers in turn while the writing thread runs
  static constexpr std::size_t writeBackStretch = 32 * capacity;  // written before its write-back starts

  // The full buffer goes to the stream, and a free one takes its place.
  void handOver();
  // Writes `size` bytes to the stream in this thread.
  void put(const char* data, std::size_t size);
  bool startWriter();
  void stopWriter();
  void writerLoop();
  // In the writing thread: counts `size` bytes written, and once a stretch
  // is complete starts writing it out to the disk.
  void startWriteBack(std::size_t size);
  // Block `slot` of the turn: the first one inline, the others in the pool.
  char* blockAt(std::size_t slot) { return slot == 0 ? first_ : pool_.get() + (slot - 1) * capacity; }

  std::FILE* file_ = nullptr;
  int fd_ = -1;
  int error_ = 0;
  std::size_t used_ = 0;
  std::size_t handed_ = 0;  // bytes handed to the stream so far
  char* block_ = first_;

  // The writing thread: block n % blocks is filled n-th; the writer takes
  // them in that order. `filled_` and `written_` count blocks, under `lock_`.
  std::unique_ptr<char[]> pool_;
  std::thread writer_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::size_t sizes_[blocks] = {};
  unsigned long filled_ = 0;
  unsigned long written_ = 0;
  bool stopping_ = false;
  // The writing thread's early write-back: on for a regular file; the
  // stretch from `unadvisedFrom_` (`unadvised_` bytes) is not yet started.
  bool writingBack_ = false;
  off_t unadvisedFrom_ = 0;
  std::size_t unadvised_ = 0;

  char first_[capacity];
};

}  // namespace scorgen
