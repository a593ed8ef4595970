// Byte and text dumps over many reads of the MIDI file: long system-exclusive
// messages, texts and other meta events that cross the boundaries of the
// reader's buffer at every kind of place, written exactly as printf writes
// their entries, each line of a dump as long as it should be.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hex_fixture.h"
#include "run_binary.h"

using namespace scorgen::testing;

namespace {

// Data bytes of every value but 0xF7 (which ends a system-exclusive dump).
unsigned char dataByte(std::size_t i, std::size_t seed) {
  const auto byte = static_cast<unsigned char>((i * 7 + seed * 13) % 256);
  return byte == 0xF7 ? 0x11 : byte;
}

// The dump of `bytes` with "0x%02x ", 11 on the first line and 12 on every
// further one.
std::string dumpText(const std::string& bytes) {
  std::string text;
  int onLine = 0;
  for (unsigned char byte : bytes) {
    if (onLine++ > 10) {
      text += "\n; ";
      onLine = 0;
    }
    char entry[8];
    std::snprintf(entry, sizeof entry, "0x%02x ", byte);
    text += entry;
  }
  return text;
}

TEST(Dumps, AcrossTheReadBufferAsPrintfWritesThem) {
  std::string events = bytesToString(parseHexFixture("00 90 3C 40  60 80 3C 40"));
  std::vector<std::string> expected;
  for (std::size_t k = 0; k < 300; ++k) {
    // A lyric of 100 to 249 bytes, control bytes and 0xFF among them.
    std::string lyric;
    for (std::size_t i = 0; i < 100 + k % 150; ++i) {
      const std::size_t c = (i + k) % 97;
      lyric.push_back(c == 0 ? '\x01' : c == 1 ? '\x7F' : c == 2 ? '\xFF' : static_cast<char>('0' + c % 60));
    }
    events += std::string("\0\xFF\x05", 3) + static_cast<char>(lyric.size()) + lyric;
    std::string shown = lyric;
    for (char& c : shown) {
      if (c == '\x01' || c == '\x7F' || c == '\xFF') c = ' ';
    }
    expected.push_back("; Lyric: " + shown + "\n");

    // A system-exclusive message of 200 to 11,300 bytes and its closing 0xF7.
    std::string sysex;
    for (std::size_t i = 0; i < 200 + 37 * k; ++i) sysex.push_back(static_cast<char>(dataByte(i, k)));
    sysex.push_back('\xF7');
    events += std::string("\0\xF0\x05\x43", 4) + sysex;
    expected.push_back("; System Exclusive Data / Yamaha\n; " + dumpText(sysex) + "\n");

    if (k % 50 == 0) {
      // Another meta event with every byte value: " 0x%x" each.
      std::string line = "; meta event 0x60 -";
      events += std::string("\0\xFF\x60\xFF", 4);
      for (int byte = 0; byte < 255; ++byte) {
        events.push_back(static_cast<char>(byte));
        char entry[8];
        std::snprintf(entry, sizeof entry, " 0x%x", byte);
        line += entry;
      }
      expected.push_back(line + "\n");
    }
  }
  // The last message has no 0xF7: its dump ends with the chunk.
  std::string open;
  for (std::size_t i = 0; i < 70000; ++i) open.push_back(static_cast<char>(dataByte(i, 5)));
  events += std::string("\0\xF0\x05\x43", 4) + open;
  expected.push_back("; System Exclusive Data / Yamaha\n; " + dumpText(open) + "\n");

  TempDir work;
  writeFile(work.file("scorgen.pro"), "");
  writeFile(work.file("song.mid"), "MThd" + be32(6) + be16(0) + be16(1) + be16(96) + "MTrk" +
                                       be32(static_cast<uint32_t>(events.size())) + events);
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string score = readFile(work.file("song.sco"));
  std::size_t at = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::size_t found = score.find(expected[i], at);
    ASSERT_NE(found, std::string::npos) << "dump " << i << " not found after byte " << at;
    EXPECT_EQ(found, at == 0 ? found : at) << "dump " << i << " does not follow the one before";
    at = found + expected[i].size();
  }
}

}  // namespace
