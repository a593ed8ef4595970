// Lines of the text input files: the line ends, long lines and the ends of
// the blocks that the reader reads ahead.
#include "project/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace scorgen;

namespace {

struct Line {
  std::string text;
  bool cut = false;
  bool operator==(const Line&) const = default;
};

// The lines by their definition, a byte at a time: "\n" or "\r\n" ends a
// line; past `maxLine` bytes the rest of a line is dropped.
std::vector<Line> expectedLines(const std::string& input, std::size_t maxLine) {
  std::vector<Line> lines;
  Line current;
  bool any = false;
  for (std::size_t i = 0; i < input.size(); ++i) {
    any = true;
    if (input[i] == '\n' || (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n')) {
      if (input[i] == '\r') ++i;
      lines.push_back(current);
      current = Line{};
      any = false;
      continue;
    }
    if (current.text.size() < maxLine) {
      current.text.push_back(input[i]);
    } else {
      current.cut = true;
    }
  }
  if (any) lines.push_back(current);
  return lines;
}

std::vector<Line> readLines(const std::string& input, std::size_t maxLine) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return {};
  std::fwrite(input.data(), 1, input.size(), file);
  std::rewind(file);
  std::vector<Line> lines;
  LineReader reader(file, maxLine);
  for (std::string text; reader.next(text);) lines.push_back({text, reader.cut()});
  std::fclose(file);
  return lines;
}

TEST(LineReader, EndsLinesAtFeedsAndReturnFeeds) {
  const std::vector<std::string> inputs = {
      "",
      "\n",
      "a",
      "a\nb\n",
      "a\r\nb\r\n",
      "a\rb\n",            // a lone return is part of the line
      "a\r\r\n",           // the last of two returns ends the line
      "a\r",               // a return at the end of the file stays
      "\r\n\r\n\n",        // empty lines
      std::string("n\0l\n", 4),  // a NUL byte is an ordinary byte
      "end without feed",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    EXPECT_EQ(readLines(input, 64), expectedLines(input, 64));
  }
}

// A line longer than the limit is cut once; its rest is never a line of its own.
TEST(LineReader, CutsLongLinesAndDropsTheirRest) {
  const std::string longLine(10000, 'x');
  const std::vector<Line> lines = readLines("ab\n" + longLine + "\r\ncd\n" + std::string(8, 'y') + "\r\n", 8);
  const std::vector<Line> expected = {{"ab"}, {std::string(8, 'x'), true}, {"cd"}, {std::string(8, 'y')}};
  EXPECT_EQ(lines, expected);
}

// Random texts rich in returns and feeds, longer than a block, so that a
// return, a feed or the limit falls on every kind of block end.
TEST(LineReader, MatchesTheDefinitionAcrossBlockEnds) {
  std::mt19937 random(7);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\0', ' '};
  for (int round = 0; round < 200; ++round) {
    std::string input;
    const std::size_t size = 4000 + random() % 20000;
    const bool longLines = round % 2 == 0;
    for (std::size_t i = 0; i < size; ++i) {
      const unsigned pick = random() % (longLines ? 400 : 6);
      input.push_back(pick < 6 ? alphabet[pick] : 'z');
    }
    const std::size_t maxLine = 1 + random() % 5000;
    SCOPED_TRACE(round);
    ASSERT_EQ(readLines(input, maxLine), expectedLines(input, maxLine));
  }
}

}  // namespace
