// scorgen's SoundFont performance sounds like FluidSynth's render of the same
// file: files of the corpus are converted with the line "soundfont SF2",
// rendered by Csound and compared with FluidSynth's render of a copy of the
// file at one tempo (the fluidsynth-compare script), by the loudness envelope,
// the chroma and the onsets, and by the level of the loud passages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hex_fixture.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const fs::path corpus = fs::path(SCORGEN_SHARED_DIR) / "midi" / "valid";
const char* const soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char* const python = "/usr/bin/python3";
// Long files are rendered and compared over their first minute only.
const char* const seconds = "60";
constexpr int parallelRuns = 4;

// A missing tool skips the test here and fails it in CI.
#define SKIP_OR_FAIL(message)                         \
  do {                                                \
    if (std::getenv("CI") != nullptr) FAIL() << message; \
    GTEST_SKIP() << message;                          \
  } while (0)

struct File {
  const char* name;
  const char* covers;
};

const File files[] = {
    {"claire_de_lune.mid", "piano with the sustain pedal"},
    {"du_am.mid", "format 0, a band of ten channels with drums"},
    {"concerto_for_orchestra_1.mid", "format 1, an orchestra of 36 tracks"},
    {"test-all-xg-sounds.mid", "a program change and bank select every 2.7 s in one track"},
    {"twinkle.kar", "a program change on the drum channel after its first notes"},
    {"Schubert_Standchen.mid", "three channels with the pedal"},
    {"city_blues_redfarn.mid", "band with drums and pedal"},
    {"midnight_snow_run.mid", "six channels with drums"},
    {"ttsong_iii_imuh3.mid", "fast notes, drums"},
    {"Clementi.mid", "two piano tracks"},
};

struct Figures {
  double envelope = -1, chroma = -1, onsets = -1, loudDiff = 0, peak = 0;
  long outOfRange = -1;
};

Figures parse(const std::string& output) {
  Figures f;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "envelope") words >> f.envelope;
    else if (key == "chroma") words >> f.chroma;
    else if (key == "onsets") words >> f.onsets;
    else if (key == "loud_db") {
      double a, b;
      words >> a >> b >> f.loudDiff;
    } else if (key == "peak_db") {
      double a;
      words >> a >> f.peak;
    } else if (key == "out_of_range") words >> f.outOfRange;
  }
  return f;
}

// "" when scorgen takes the soundfont line, otherwise what it said.
std::string soundfontKeywordProblem() {
  TempDir dir;
  writeFile(dir.file("scorgen.pro"), std::string("soundfont ") + soundfont + "\n");
  writeFile(dir.file("scorgen.cps"), "");
  fs::copy_file(corpus / "test-c-major-scale.mid", dir.file("song.mid"));
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, dir.path());
  if (run.status != 0) return "scorgen failed: " + run.output;
  const std::size_t error = run.output.find("syntax error 'soundfont");
  return error == std::string::npos ? "" : run.output.substr(error, run.output.find('\n', error) - error);
}

TEST(SoundFont, PlaysLikeFluidSynth) {
  if (!fs::exists(corpus / "claire_de_lune.mid")) GTEST_SKIP() << "MIDI corpus not found at " << corpus;
  if (!commandExists("fluidsynth")) SKIP_OR_FAIL("fluidsynth is not installed (Debian package fluidsynth)");
  if (!commandExists("csound")) SKIP_OR_FAIL("csound is not installed (Debian package csound)");
  if (!fs::exists(soundfont)) SKIP_OR_FAIL(soundfont << " not found (Debian package timgm6mb-soundfont)");
  {
    TempDir dir;
    if (!fs::exists(python) || runBinary(python, {"-c", "import mido"}, dir.path()).status != 0)
      SKIP_OR_FAIL("python3 with mido not found (Debian package python3-mido)");
    const RunResult opcodes = runBinary("/bin/sh", {"-c", "csound -z1 2>&1 | grep -c fluidEngine"}, dir.path());
    if (opcodes.output.empty() || opcodes.output[0] == '0')
      SKIP_OR_FAIL("Csound lacks the fluid opcodes (Debian package csound-plugins)");
  }
  const std::string problem = soundfontKeywordProblem();
  if (!problem.empty()) GTEST_SKIP() << "needs the soundfont keyword (" << problem << ")";

  std::map<std::string, Figures> results;
  TempDir work;
  const std::size_t count = std::size(files);
  for (std::size_t first = 0; first < count; first += parallelRuns) {
    std::vector<RunningBinary> runs;
    for (std::size_t i = first; i < std::min(count, first + parallelRuns); ++i)
      runs.push_back(startBinary(FLUIDSYNTH_COMPARE,
                                 {"--seconds", seconds, "--scorgen", SCORGEN_BINARY, "--compare", COMPARE_AUDIO,
                                  "--soundfont", soundfont, (corpus / files[i].name).string()},
                                 work.path()));
    for (std::size_t i = first; i < first + runs.size(); ++i) {
      const RunResult run = finishBinary(runs[i - first]);
      ASSERT_EQ(run.status, 0) << files[i].name << ":\n" << run.output << run.errors;
      results[files[i].name] = parse(run.output);
    }
  }

  double envelope = 0, chroma = 0, onsets = 0;
  std::string table = "file                               envelope chroma onsets loud-diff-dB csound-peak-dB\n";
  for (const File& file : files) {
    const Figures& f = results[file.name];
    char row[200];
    std::snprintf(row, sizeof row, "%-34s %8.4f %6.4f %6.4f %+12.2f %14.2f\n", file.name, f.envelope, f.chroma,
                  f.onsets, f.loudDiff, f.peak);
    table += row;
    envelope += f.envelope;
    chroma += f.chroma;
    onsets += f.onsets;
    SCOPED_TRACE(std::string(file.name) + " (" + file.covers + ")");
    EXPECT_GE(f.envelope, 0.95);
    EXPECT_GE(f.chroma, 0.97);
    EXPECT_GE(f.onsets, 0.75);
    EXPECT_EQ(f.outOfRange, 0) << "samples out of range in Csound's render";
    EXPECT_LE(std::abs(f.loudDiff), 3.0) << "loud passages, Csound against FluidSynth, dB";
  }
  const double n = static_cast<double>(count);
  std::printf("%smean %.4f %.4f %.4f\n", table.c_str(), envelope / n, chroma / n, onsets / n);
  EXPECT_GE(envelope / n, 0.99) << table;
  EXPECT_GE(chroma / n, 0.99) << table;
  EXPECT_GE(onsets / n, 0.97) << table;
}

}  // namespace
