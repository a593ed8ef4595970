// Scale: a MIDI file of 200 MB converts in memory that does not grow with
// the file, and conversions started at once in one directory give what the
// same conversions give one after the other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hex_fixture.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

std::string hex(const char* fixture) { return bytesToString(parseHexFixture(fixture)); }

// One block of the huge file: a note around a sysex of about a megabyte, a
// run of 1000 pitch bends in running status and 50 tempo changes, one tick
// apart (the tempo map of the whole file outgrows what is held at once).
std::string hugeFileBlock() {
  std::string block = hex("00 90 3C 40  00 F0 7F 7D");
  block.append(1000000, '\x11');
  block += hex("F7  00 E0 00 40");
  for (int i = 1; i < 1000; ++i) block += hex("00 00 40");
  for (int i = 0; i < 50; ++i) {
    const uint32_t microseconds = 400000 + 1000 * static_cast<uint32_t>(i);
    block += hex("01 FF 51 03") + be32(microseconds).substr(1);
  }
  block += hex("60 80 3C 40");
  return block;
}

// A format-0 file of `blocks` blocks, written without holding it in memory.
void writeHugeFile(const std::string& path, int blocks) {
  const std::string block = hugeFileBlock();
  const std::string end = hex("00 FF 2F 00");
  const uint64_t length = static_cast<uint64_t>(block.size()) * static_cast<uint64_t>(blocks) + end.size();
  ASSERT_LT(length, uint64_t{INT32_MAX});
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string head = hex("\"MThd\" 00 00 00 06  00 00  00 01  00 60  \"MTrk\"") + be32(static_cast<uint32_t>(length));
  std::fwrite(head.data(), 1, head.size(), out);
  for (int i = 0; i < blocks; ++i) std::fwrite(block.data(), 1, block.size(), out);
  std::fwrite(end.data(), 1, end.size(), out);
  ASSERT_EQ(std::fclose(out), 0);
}

struct HugeRun {
  RunResult run;
  std::size_t notes = 0;
  bool complete = false;
};

HugeRun convertHugeFile(int blocks) {
  TempDir work;
  writeFile(work.file("scorgen.pro"), "");
  writeFile(work.file("scorgen.cps"), "");
  writeHugeFile(work.file("song.mid"), blocks);
  HugeRun result;
  result.run = runBinary(SCORGEN_BINARY, {"-l", "song.mid"}, work.path());
  const std::string score = readFile(work.file("song.sco"));
  for (std::size_t at = 0; (at = score.find("\ni01 ", at)) != std::string::npos; ++at) ++result.notes;
  result.complete = score.ends_with("\n; end of score\ne\n");
  return result;
}

TEST(Scale, HugeFileConvertsInMemoryThatDoesNotGrowWithIt) {
  const HugeRun small = convertHugeFile(2);
  const HugeRun huge = convertHugeFile(200);  // 200.6 MB
  for (const HugeRun* r : {&small, &huge}) {
    EXPECT_EQ(r->run.status, 0);
    EXPECT_EQ(r->run.errors, "");
    EXPECT_TRUE(r->complete);
  }
  EXPECT_EQ(small.notes, 2u);
  EXPECT_EQ(huge.notes, 200u);
  std::printf("peak resident size: %ld KiB for 2 MB, %ld KiB for 200 MB\n", small.run.peakRssKb,
              huge.run.peakRssKb);
  // The peak of a child counts the pages it was forked with, so it is never
  // below the size of this process, which the sanitizers' allocator makes
  // grow from run to run; there only the bound applies.
#ifdef SCORGEN_SANITIZED
  EXPECT_LT(huge.run.peakRssKb, 64 * 1024);
#else
  EXPECT_LT(huge.run.peakRssKb, 32 * 1024);
  // A hundred times the input may cost no more than a few pages of bookkeeping.
  EXPECT_LT(huge.run.peakRssKb - small.run.peakRssKb, 4 * 1024);
#endif
}

// MIDI file number `n`: a tempo track and a track of notes, both depending on n.
std::string songFile(int n) {
  std::string tempoTrack = hex("00 FF 58 04 03 02 18 08  00 FF 51 03 07");
  tempoTrack += static_cast<char>(0x10 + n);
  tempoTrack += hex("20  00 FF 2F 00");
  std::string notes = hex("00 FF 03 04 \"song\"  00 C0") + std::string(1, static_cast<char>(n));
  for (int k = 0; k < 10 + n; ++k) {
    const char key = static_cast<char>(40 + (k * 7 + n) % 40);
    notes += std::string("\x00\x90", 2) + key + '\x40';
    notes += std::string(1, static_cast<char>(0x18 + (k + n) % 0x40)) + '\x80' + key + '\x40';
  }
  notes += hex("00 FF 2F 00");
  return hex("\"MThd\" 00 00 00 06  00 01  00 02  00 60") + "MTrk" + be32(static_cast<uint32_t>(tempoTrack.size())) +
         tempoTrack + "MTrk" + be32(static_cast<uint32_t>(notes.size())) + notes;
}

std::string songName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "song%02d.mid", n);
  return name;
}

std::map<std::string, std::string> filesIn(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = readFile(entry.path().string());
  }
  return files;
}

constexpr const char* newProjectMessage = "please take a look at your new default projectfile >scorgen.pro<\n\n";
constexpr const char* newCpsMessage = "please take a look at your new default cpsfile >scorgen.cps<\n\n";

// The output without the notices of the default files, which only the run
// that wrote them gives.
std::string withoutNotices(std::string output, int& notices) {
  for (const char* notice : {newProjectMessage, newCpsMessage}) {
    if (const std::size_t at = output.find(notice); at != std::string::npos) {
      output.erase(at, std::string(notice).size());
      ++notices;
    }
  }
  return output;
}

constexpr int songCount = 32;

TEST(Scale, ConversionsAtOnceGiveWhatTheyGiveOneAfterTheOther) {
  TempDir sequential;
  for (int n = 0; n < songCount; ++n) writeFile(sequential.file(songName(n)), songFile(n));
  std::vector<RunResult> expected;
  for (int n = 0; n < songCount; ++n) {
    expected.push_back(runBinary(SCORGEN_BINARY, {songName(n)}, sequential.path()));
  }
  const auto expectedFiles = filesIn(sequential.path());
  ASSERT_EQ(expectedFiles.size(), 3u * songCount + 2);  // song, score, orchestra; the two default files

  // A few rounds, each in a fresh directory without the default files, so
  // that all runs race to write them.
  for (int round = 0; round < 3; ++round) {
    TempDir parallel;
    for (int n = 0; n < songCount; ++n) writeFile(parallel.file(songName(n)), songFile(n));
    // The runs wait at a gate until all have been started.
    TempDir gateDir;
    const std::string gate = gateDir.file("gate");
    writeFile(gate, "");
    const int gateFd = open(gate.c_str(), O_RDONLY);
    ASSERT_GE(gateFd, 0);
    ASSERT_EQ(flock(gateFd, LOCK_EX), 0);
    std::vector<RunningBinary> running;
    for (int n = 0; n < songCount; ++n) {
      running.push_back(startBinary(SCORGEN_BINARY, {songName(n)}, parallel.path(), {}, "", gate));
    }
    close(gateFd);
    int notices = 0;
    int expectedNotices = 0;
    for (int n = 0; n < songCount; ++n) {
      const RunResult run = finishBinary(running[static_cast<std::size_t>(n)]);
      EXPECT_EQ(run.status, expected[static_cast<std::size_t>(n)].status) << songName(n);
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(withoutNotices(run.output, notices), withoutNotices(expected[static_cast<std::size_t>(n)].output, expectedNotices))
          << songName(n);
    }
    EXPECT_EQ(notices, 2) << "each default file is announced by the one run that wrote it";
    const auto files = filesIn(parallel.path());
    EXPECT_EQ(files.size(), expectedFiles.size()) << "no temporary file is left behind";
    for (const auto& [name, contents] : expectedFiles) {
      const auto found = files.find(name);
      ASSERT_NE(found, files.end()) << name;
      EXPECT_TRUE(found->second == contents) << name << " differs";
    }
  }
}

}  // namespace
