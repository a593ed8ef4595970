// Proof that what scorgen writes plays: each case converts a MIDI file with a
// project file, renders score and orchestra with a real Csound, and demands a
// log without errors and a rendered file that is not silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "hex_fixture.h"
#include "run_binary.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const fs::path examples = SCORGEN_EXAMPLES_DIR;
const fs::path validFolder = fs::path(SCORGEN_SHARED_DIR) / "midi" / "valid";

void put16le(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32le(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Half a second of a 220 Hz tone at 44.1 kHz, 16 bits, in every channel.
std::vector<int> toneSamples(int channels) {
  std::vector<int> samples;
  const int frames = 22050;
  for (int i = 0; i < frames; ++i) {
    const int value = static_cast<int>(12000 * std::sin(2 * M_PI * 220 * i / 44100.0));
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

std::string wavFile(int channels) {
  const std::vector<int> samples = toneSamples(channels);
  std::string data;
  for (int s : samples) put16le(data, s);
  std::string out = "RIFF";
  put32le(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  put32le(out, 16);
  put16le(out, 1);
  put16le(out, channels);
  put32le(out, 44100);
  put32le(out, 44100 * 2 * channels);
  put16le(out, 2 * channels);
  put16le(out, 16);
  out += "data";
  put32le(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

std::string aiffFile(int channels) {
  const std::vector<int> samples = toneSamples(channels);
  std::string data;
  for (int s : samples) data += be16(static_cast<uint16_t>(s));
  std::string comm = "COMM";
  comm += be32(18);
  comm += be16(static_cast<uint16_t>(channels));
  comm += be32(static_cast<uint32_t>(samples.size() / channels));
  comm += be16(static_cast<uint16_t>(16));
  comm += std::string("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10);  // 44100 as 80-bit extended
  std::string ssnd = "SSND";
  ssnd += be32(static_cast<uint32_t>(8 + data.size()));
  ssnd += be32(0);
  ssnd += be32(0);
  ssnd += data;
  std::string out = "FORM";
  out += be32(static_cast<uint32_t>(4 + comm.size() + ssnd.size()));
  return out + "AIFF" + comm + ssnd;
}

// Peak of the 16-bit samples of a WAV file; -1 when it cannot be read.
int wavPeak(const std::string& wav) {
  if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0) return -1;
  for (std::size_t pos = 12; pos + 8 <= wav.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(wav[i])); };
    const uint32_t size = byte(pos + 4) | byte(pos + 5) << 8 | byte(pos + 6) << 16 | byte(pos + 7) << 24;
    if (wav.compare(pos, 4, "data") == 0) {
      int peak = 0;
      for (std::size_t i = pos + 8; i + 1 < wav.size() && i < pos + 8 + size; i += 2) {
        const auto v = static_cast<int16_t>(byte(i) | byte(i + 1) << 8);
        peak = std::max(peak, std::abs(int{v}));
      }
      return peak;
    }
    pos += 8 + size + (size & 1);
  }
  return -1;
}

// Lines of a Csound log that show a problem the exit status does not.
std::vector<std::string> logProblems(const std::string& log) {
  static const char* const bad[] = {"error",     "illegal",         "sread:",     "swrite:", "undefined",
                                    "is given", "excess channels", "unexpected", "flushed"};
  const std::string outOfRange = "samples out of range:";
  std::vector<std::string> problems;
  bool clean = false;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line == "0 errors in performance") {
      clean = true;
      continue;
    }
    const std::size_t count = line.find(outOfRange);
    if (count != std::string::npos) {
      if (std::strtol(line.c_str() + count + outOfRange.size(), nullptr, 10) != 0) problems.push_back(line);
      continue;
    }
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* pattern : bad) {
      if (lower.find(pattern) != std::string::npos) {
        problems.push_back(line);
        break;
      }
    }
  }
  if (!clean) problems.push_back("(no line \"0 errors in performance\")");
  return problems;
}

struct RenderCase {
  const char* name;
  const char* midi;     // file under examples/ or the valid corpus
  const char* project;  // the project file
  const char* header;   // scorgen.hdr, or null
  bool stereo;
};

const char* const fragment =
    ";ORC a fragment of an orchestra\n"
    "aright\toscils\tp5, p4, 0\n"
    "aleft\t=\taright\n";

const RenderCase renderCases[] = {
    {"example_sine_mono", "example.mid", "sr 44100\nnchnls 1\ngivol 0.2\n", nullptr, false},
    {"example_sine_stereo", "example.mid", "sr 44100\nksmps 32\nnchnls 2\ngivol 0.2\n", nullptr, true},
    {"wav_mono", "example.mid", "sr 44100\nnchnls 1\ngivol 0.3\nmiditrack 1\nsound tone-mono.wav\nendtrack\n", nullptr, false},
    {"wav_stereo", "example.mid", "sr 44100\nnchnls 2\ngivol 0.3\nmiditrack 1\nsound tone-stereo.wav\nendtrack\n", nullptr, true},
    {"aiff_mono", "example.mid", "sr 44100\nnchnls 1\ngivol 0.3\nmiditrack 2\nsound bass_c2.aif\nendtrack\n", nullptr, false},
    {"aiff_stereo", "example.mid", "sr 44100\nnchnls 2\ngivol 0.3\nmiditrack 1\nsound piano_c4-stereo.aif\nendtrack\n", nullptr, true},
    {"fragment", "example.mid", "sr 44100\nnchnls 2\ngivol 0.2\np_cps\np_maxamplitude 32000\nmiditrack 1\nsound frag.orc\nendtrack\n", nullptr, true},
    {"panning_wav", "example.mid",
     "sr 44100\nnchnls 2\ngivol 0.3\nmiditrack 1\nsound tone-mono.wav\nscore\npanning 0.5\nendscore\nendtrack\n",
     "f1 0 8193 10 1\n", true},
    {"panning_aiff", "example.mid",
     "sr 44100\nnchnls 2\ngivol 0.3\nmiditrack 2\nsound bass_c2.aif\nscore\npanning 2\nendscore\nendtrack\n",
     "f1 0 8193 10 1\n", true},
    {"corpus_clementi", "Clementi.mid", "sr 44100\nnchnls 2\ngivol 0.05\nlastbar 8\n", nullptr, true},
    {"corpus_bach_846", "bach_846.mid", "sr 44100\nnchnls 1\ngivol 0.05\nlastbar 4\n", nullptr, false},
    {"corpus_percussion", "test-all-gm-percussion.mid", "sr 44100\nnchnls 2\ngivol 0.1\nlastbar 4\n", nullptr, true},
    {"corpus_twinkle", "twinkle.kar", "sr 44100\nnchnls 2\ngivol 0.05\nlastbar 4\n", nullptr, true},
    {"corpus_format1", "MIDIOkFormat1.mid", "sr 44100\nnchnls 1\ngivol 0.1\n", nullptr, false},
    {"corpus_format1_single_track", "MIDIOkFormat1-lyrics.mid", "sr 44100\nnchnls 2\ngivol 0.1\n", nullptr, true},
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

class Render : public ::testing::TestWithParam<RenderCase> {};

TEST_P(Render, PlaysInCsound) {
  const RenderCase& c = GetParam();
  const std::string csound = commandPath("csound");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  fs::path midi = examples / c.midi;
  if (!fs::exists(midi)) midi = validFolder / c.midi;
  if (!fs::exists(midi)) GTEST_SKIP() << "MIDI corpus not found at " << validFolder;

  TempDir work;
  writeFile(work.file("scorgen.pro"), c.project);
  writeFile(work.file("scorgen.cps"), "");
  if (c.header) writeFile(work.file("scorgen.hdr"), c.header);
  writeFile(work.file("tone-mono.wav"), wavFile(1));
  writeFile(work.file("tone-stereo.wav"), wavFile(2));
  writeFile(work.file("bass_c2.aif"), aiffFile(1));
  writeFile(work.file("piano_c4-stereo.aif"), aiffFile(2));
  writeFile(work.file("frag.orc"), fragment);
  fs::copy_file(midi, work.file("song.mid"));

  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const RunResult rendered = runBinary(csound,
                                      {"-d", "-W", "-s", "-o", "out.wav", "-+msg_color=0", "-m135",
                                       "--env:SSDIR=" + work.path(), "song.orc", "song.sco"},
                                      work.path());
  const std::string log = rendered.output + rendered.errors;
  EXPECT_EQ(rendered.status, 0) << log;
  const std::vector<std::string> problems = logProblems(log);
  EXPECT_TRUE(problems.empty()) << "first problem: " << (problems.empty() ? "" : problems.front()) << "\n"
                                << readFile(work.file("song.orc"));
  const std::string wav = readFile(work.file("out.wav"));
  EXPECT_GT(wavPeak(wav), 100) << "the rendered file is silent";
  ASSERT_GT(wav.size(), 24u);
  EXPECT_EQ(wav[22], c.stereo ? 2 : 1) << "channels of the rendered file";
}

INSTANTIATE_TEST_SUITE_P(Csound, Render, ::testing::ValuesIn(renderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
