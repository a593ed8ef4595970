// Byte readers of the MIDI chunk structure.
#include "midi/chunk_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "hex_fixture.h"

namespace scorgen {
namespace {

// A MIDI stream over bytes held in memory.
struct MemoryMidi {
  explicit MemoryMidi(const std::vector<unsigned char>& bytes) {
    file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    stream = std::make_unique<MidiStream>();
    stream->file = file;
  }
  ~MemoryMidi() { std::fclose(file); }
  std::FILE* file;
  std::unique_ptr<MidiStream> stream;
};

TEST(BigEndian, AssemblesInFileOrder) {
  const unsigned char bytes[] = {0x80, 0x00, 0x01, 0x02};
  EXPECT_EQ(bigEndian32(bytes), static_cast<int32_t>(0x80000102u));
  EXPECT_EQ(bigEndian16(bytes + 2), 0x0102);
  const unsigned char negative[] = {0xFF, 0xFE};
  EXPECT_EQ(bigEndian16(negative), -2);
}

TEST(UpperCase, ChangesOnlyAsciiLetters) {
  char text[] = "song-1.mid \xe9t\xe9";
  EXPECT_STREQ(upperCase(text), "SONG-1.MID \xe9T\xe9");
}

struct DeltaCase {
  const char* bytes;
  double value;
  int32_t budgetLeft;
};

class DeltaTime : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaTime, ReadsVariableLengthQuantity) {
  const DeltaCase& c = GetParam();
  const auto bytes = testing::parseHexFixture(c.bytes);
  MemoryMidi midi(bytes);
  int32_t budget = static_cast<int32_t>(bytes.size());
  const int first = readByte(*midi.stream, budget);
  EXPECT_EQ(readDeltaTime(*midi.stream, budget, first), c.value);
  EXPECT_EQ(budget, c.budgetLeft);
}

INSTANTIATE_TEST_SUITE_P(Quantities, DeltaTime,
                         ::testing::Values(DeltaCase{"7F", 127, 0}, DeltaCase{"81 80 00", 16384, 0},
                                           DeltaCase{"FF FF FF 7F", 268435455, 0},
                                           DeltaCase{"00 90", 0, 1},
                                           // runs to the end of the chunk and stops there
                                           DeltaCase{"81 81 81", 16513, 0}));

TEST(DeltaTime, EndlessQuantityStaysFinite) {
  const std::vector<unsigned char> bytes(10000, 0xFF);
  MemoryMidi midi(bytes);
  int32_t budget = static_cast<int32_t>(bytes.size());
  const int first = readByte(*midi.stream, budget);
  const double value = readDeltaTime(*midi.stream, budget, first);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_EQ(budget, 0);
}

TEST(ReadByte, SpentBudgetGivesF7WithoutReading) {
  MemoryMidi midi({0x12, 0x34});
  int32_t budget = 0;
  EXPECT_EQ(readByte(*midi.stream, budget), 0xF7);
  budget = 1;
  EXPECT_EQ(readByte(*midi.stream, budget), 0x12);
  EXPECT_EQ(readByte(*midi.stream, budget), 0xF7);
}

TEST(ReadByte, EndOfFileInsideChunkThrows) {
  MemoryMidi midi({0x12});
  int32_t budget = 5;
  EXPECT_EQ(readByte(*midi.stream, budget), 0x12);
  ::testing::internal::CaptureStdout();
  EXPECT_THROW(readByte(*midi.stream, budget), MidiFileEnded);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nERROR - unexpected end of midifile\n");
}

}  // namespace
}  // namespace scorgen
