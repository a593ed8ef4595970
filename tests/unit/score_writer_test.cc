// The score writer: its text reaches the file complete and in order.
#include "score/score_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "hex_fixture.h"
#include "run_binary.h"

using namespace scorgen;
using scorgen::testing::readFile;
using scorgen::testing::streamContents;
using scorgen::testing::TempDir;
using scorgen::testing::writeFile;

namespace {

std::string printed(const char* format, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Lines of numbers with formatted lines and texts longer than a line and
// than a buffer among them, as a conversion writes them: `lines` lines in
// all, of 11 bytes each. Returns what the score must hold.
std::string writeMixed(ScoreWriter& score, int lines) {
  std::string expected;
  for (int i = 0; i < lines; ++i) {
    char* out = score.space(scoreLineRoom);
    out = score.putFixed(out, i * 0.37, 10, 5);
    *out++ = '\n';
    score.commit(out);
    expected += printed("%10.5f", i * 0.37) + "\n";
    if (i % 1000 == 999) {
      score.printf("; time: %02d/", i % 100);
      char text[32];
      std::snprintf(text, sizeof text, "; time: %02d/", i % 100);
      expected += text;
    }
    if (i % 150000 == 75000) {
      // A value outside the fast range in the middle of a line.
      char* at = putText(score.space(scoreLineRoom), "x");
      at = score.putFixed(at, -1e300, 11, 5);
      at = putText(at, "y\n");
      score.commit(at);
      expected += "x" + printed("%11.5f", -1e300) + "y\n";
      const std::string line(5000, 'a');
      score.printf("%s|\n", line.c_str());
      expected += line + "|\n";
      const std::string block(3 * ScoreWriter::capacity + 7, 'b');
      score.write(block);
      expected += block;
    }
  }
  score.write("\n");
  return expected + "\n";
}

// Short scores are written as they fill; long ones by a second thread,
// which the texts longer than a buffer stop and start again.
TEST(ScoreWriter, KeepsOrderAcrossFullBuffersFormattedAndLongTexts) {
  for (const int lines : {20000, 400000}) {
    SCOPED_TRACE(lines);
    TempDir dir;
    std::FILE* file = std::fopen(dir.file("song.sco").c_str(), "w+");
    ASSERT_NE(file, nullptr);
    // A line that went into the stream before it is attached stays first.
    std::fputs("; header\n", file);
    auto score = std::make_unique<ScoreWriter>();
    score->attach(file);
    const std::string expected = "; header\n" + writeMixed(*score, lines);
    score->flush();
    EXPECT_EQ(score->error(), 0);
    EXPECT_EQ(streamContents(file), expected);
    score->attach(nullptr);
    std::fclose(file);
  }
}

// A write that fails, by a thread or not, is the error of the whole score,
// with the system's reason; the run goes on to its end.
TEST(ScoreWriter, AFailedWriteIsKeptWithItsReason) {
  for (const int lines : {20000, 400000}) {
    SCOPED_TRACE(lines);
    TempDir dir;
    writeFile(dir.file("song.sco"), "");
    std::FILE* file = std::fopen(dir.file("song.sco").c_str(), "r");
    ASSERT_NE(file, nullptr);
    auto score = std::make_unique<ScoreWriter>();
    score->attach(file);
    writeMixed(*score, lines);
    score->flush();
    EXPECT_EQ(score->error(), EBADF);
    score->attach(nullptr);
    std::fclose(file);
    EXPECT_EQ(readFile(dir.file("song.sco")), "");
  }
}

TEST(ScoreWriter, WithoutAFileTheTextIsDropped) {
  auto score = std::make_unique<ScoreWriter>();
  score->write(std::string(2 * ScoreWriter::capacity, 'c'));
  score->printf("%d\n", 5);
  score->flush();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  score->attach(file);
  score->write("kept\n");
  score->flush();
  EXPECT_EQ(streamContents(file), "kept\n");
  std::fclose(file);
}

}  // namespace
