// The score file that every writer of the conversion appends to, and its buffer.
#include "score/score_file.h"

#include <algorithm>
#include <cstdarg>
#include <string>

namespace scorgen {

std::FILE* scoreFile = nullptr;
ScoreBuffer scoreBuffer;

void flushScoreBuffer() {
  if (scoreBuffer.used != 0 && scoreFile != nullptr) {
    std::fwrite(scoreBuffer.data, 1, scoreBuffer.used, scoreFile);
  }
  scoreBuffer.used = 0;
}

void resetScoreBuffer() { scoreBuffer.used = 0; }

void scoreWrite(std::string_view text) {
  if (text.size() > ScoreBuffer::capacity) {
    flushScoreBuffer();
    if (scoreFile != nullptr) std::fwrite(text.data(), 1, text.size(), scoreFile);
    return;
  }
  scoreCommit(putText(scoreSpace(text.size()), text));
}

void scoreBufferPrintf(const char* format, ...) {
  char* out = scoreSpace(scoreLineRoom);
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(out, scoreLineRoom, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<std::size_t>(length) < scoreLineRoom) {
    scoreCommit(out + length);
    return;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.pop_back();
  scoreWrite(text);
}

char* putFixedSlow(char* out, double value, int width, int precision) {
  char text[512];  // "%.9f" of the largest double takes 319 bytes
  const int length = std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
  scoreCommit(out);
  if (length > 0) scoreWrite(std::string_view(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1)));
  return scoreSpace(scoreLineRoom);
}

}  // namespace scorgen
