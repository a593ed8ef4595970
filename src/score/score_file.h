// The score file that every writer of the conversion appends to, and the
// buffer through which the writers of a track's events reach it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "score/number_text.h"

namespace scorgen {

/// Open from the creation of the score to the end of the run; null otherwise.
extern std::FILE* scoreFile;

/// Score text that the writers of a track's events (note statements, bar
/// comments, channel-message comments) have produced and not yet handed to
/// scoreFile. They append with plain stores instead of a stdio call per piece.
///
/// Text written to scoreFile with stdio goes out before the text held here,
/// so the buffer must be flushed before such a write while it may hold text.
/// convertTrack flushes it before every system and meta event and at the end
/// of the track, and scoreComment flushes it before it writes: code outside
/// the event loop, and the system and meta event handlers, find it empty and
/// write to scoreFile as before. The byte and text dumps of those handlers
/// append to the buffer instead, and write nothing to scoreFile after it.
struct ScoreBuffer {
  static constexpr std::size_t capacity = 1 << 16;
  std::size_t used = 0;
  char data[capacity];
};

extern ScoreBuffer scoreBuffer;

/// Room that a writer asks for to write one line of numbers and short names.
constexpr std::size_t scoreLineRoom = 1024;

/// Hands the buffered text to scoreFile and empties the buffer.
void flushScoreBuffer();
/// Drops the buffered text (at the start of a run).
void resetScoreBuffer();

/// Returns where the next `count` bytes (at most the capacity) go; commit
/// what was written with scoreCommit.
inline char* scoreSpace(std::size_t count) {
  if (ScoreBuffer::capacity - scoreBuffer.used < count) flushScoreBuffer();
  return scoreBuffer.data + scoreBuffer.used;
}

inline void scoreCommit(char* end) { scoreBuffer.used = static_cast<std::size_t>(end - scoreBuffer.data); }

/// Copies `text` to `out` (inside space given by scoreSpace); returns the end.
inline char* putText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

/// Appends any amount of text.
void scoreWrite(std::string_view text);

/// Appends the formatted text (any length) to the buffer.
void scoreBufferPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes `value` as "%*.*f" would at `out`, which has scoreLineRoom bytes
/// of space; returns the end, again with scoreLineRoom bytes of space after
/// it. Values outside putFixed's range take snprintf.
char* putFixedSlow(char* out, double value, int width, int precision);
inline char* putScoreFixed(char* out, double value, int width, int precision) {
  if (char* end = putFixed(out, value, width, precision)) return end;
  return putFixedSlow(out, value, width, precision);
}

}  // namespace scorgen
