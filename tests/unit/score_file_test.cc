// The score buffer: its text reaches scoreFile complete and in order.
#include "score/score_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace scorgen;

namespace {

std::string printed(const char* format, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(ScoreBuffer, KeepsOrderAcrossFlushesDirectWritesAndLongTexts) {
  scoreFile = std::tmpfile();
  ASSERT_NE(scoreFile, nullptr);
  resetScoreBuffer();
  std::string expected;

  // Lines enough to fill the buffer many times, with direct writes between
  // them as the system event handlers make them.
  for (int i = 0; i < 20000; ++i) {
    char* out = scoreSpace(scoreLineRoom);
    out = putScoreFixed(out, i * 0.37, 10, 5);
    *out++ = '\n';
    scoreCommit(out);
    expected += printed("%10.5f", i * 0.37) + "\n";
    if (i % 1000 == 999) {
      flushScoreBuffer();
      std::fputs("; direct\n", scoreFile);
      expected += "; direct\n";
    }
  }
  // A value outside the fast range in the middle of a line.
  char* out = putText(scoreSpace(scoreLineRoom), "x");
  out = putScoreFixed(out, -1e300, 11, 5);
  out = putText(out, "y\n");
  scoreCommit(out);
  expected += "x" + printed("%11.5f", -1e300) + "y\n";
  // Texts longer than a line and longer than the buffer.
  const std::string line(5000, 'a');
  scoreBufferPrintf("%s|\n", line.c_str());
  expected += line + "|\n";
  const std::string block(3 * ScoreBuffer::capacity + 7, 'b');
  scoreWrite(block);
  expected += block;
  scoreWrite("\n");
  expected += "\n";
  flushScoreBuffer();

  EXPECT_EQ(contents(scoreFile), expected);
  std::fclose(scoreFile);
  scoreFile = nullptr;
}

}  // namespace
