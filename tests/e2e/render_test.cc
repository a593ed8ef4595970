// Proof that what scorgen writes plays: each case converts a MIDI file with a
// project file, renders score and orchestra with a real Csound, and demands a
// log without errors and a rendered file that is not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <tuple>

#include "audio_measures.h"
#include "hex_fixture.h"
#include "corpus.h"
#include "run_binary.h"
#include "tone_files.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const fs::path examples = SCORGEN_EXAMPLES_DIR;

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
    {"aiff_compressed_form", "example.mid", "sr 44100\nnchnls 2\ngivol 0.3\nmiditrack 1\nsound cello_c3.aifc\nendtrack\n", nullptr, true},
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
  if (!fs::exists(midi)) midi = corpusFile("valid", c.midi);
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", c.midi);

  TempDir work;
  writeFile(work.file("scorgen.pro"), c.project);
  writeFile(work.file("scorgen.cps"), "");
  if (c.header) writeFile(work.file("scorgen.hdr"), c.header);
  writeFile(work.file("tone-mono.wav"), wavFile(1));
  writeFile(work.file("tone-stereo.wav"), wavFile(2));
  writeFile(work.file("bass_c2.aif"), aiffFile(1));
  writeFile(work.file("piano_c4-stereo.aif"), aiffFile(2));
  writeFile(work.file("cello_c3.aifc"), aiffFile(1, true));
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

namespace {

// --- Every note sounds: the notes that Csound starts, counted against the
// note-ons of the MIDI file.

struct NoteCountCase {
  const char* name;
  const char* midi;   // a file of the valid corpus, or a case's fixture (in/song.mid.hex)
  const char* sound;  // the sound of every track; null for the sine instrument
};

const NoteCountCase noteCountCases[] = {
    {"du_am_sine", "du_am.mid", nullptr},
    {"du_am_wav", "du_am.mid", "tone-mono.wav"},
    {"du_am_aiff", "du_am.mid", "bass_c2.aif"},
    {"concerto_sine", "concerto_for_orchestra_1.mid", nullptr},
    {"concerto_wav", "concerto_for_orchestra_1.mid", "tone-mono.wav"},
    {"concerto_aiff", "concerto_for_orchestra_1.mid", "bass_c2.aif"},
    {"outsmpte_sine", "outsmpte.mid", nullptr},
    {"outsmpte_wav", "outsmpte.mid", "tone-mono.wav"},
    {"outsmpte_aiff", "outsmpte.mid", "bass_c2.aif"},
    {"aiff_45_tracks", "orchestra-aiff-45-tracks", "bass_c2.aif"},
};

void PrintTo(const NoteCountCase& c, std::ostream* out) { *out << c.name; }

// What midicsv shows of a file's notes: the note-ons (velocity above 0) and
// those of them that last 0 ticks, a note-on and a note-off of a key that
// was not sounding at one tick. A note-on of a sounding key ends the earlier
// note, and a note-off at that tick is the earlier note's.
struct MidiNotes {
  long noteOns = 0;
  long zeroLength = 0;
};

MidiNotes midiNotes(const std::string& csv) {
  MidiNotes notes;
  struct Key {
    bool sounding = false;
    long start = -1;
    long restruck = -1;  // tick of a note-on that struck the sounding key again
  };
  std::map<std::tuple<int, int, int>, Key> keys;  // (track, channel, key)
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> fields = csvFields(line);
    if (fields.size() < 6 || (fields[2] != "Note_on_c" && fields[2] != "Note_off_c")) continue;
    const long time = std::stol(fields[1]);
    Key& key = keys[{std::stoi(fields[0]), std::stoi(fields[3]), std::stoi(fields[4])}];
    if (fields[2] == "Note_on_c" && std::stoi(fields[5]) > 0) {
      ++notes.noteOns;
      key.restruck = key.sounding ? time : -1;
      key.sounding = true;
      key.start = time;
      continue;
    }
    const bool ownedByEarlierNote = key.restruck == time;
    key.restruck = -1;
    if (ownedByEarlierNote || !key.sounding) continue;
    if (key.start == time) ++notes.zeroLength;
    key.sounding = false;
  }
  return notes;
}

// Statements of the score whose duration field reads 0.
long zeroLengthStatements(const std::string& score) {
  long count = 0;
  std::istringstream lines(score);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string instrument, start, duration;
    if (line.empty() || line[0] != 'i' || !(fields >> instrument >> start >> duration)) continue;
    if (duration == "0.0000") ++count;
  }
  return count;
}

// The numbers of the instruments that the orchestra defines.
std::vector<int> instrumentNumbers(const std::string& orchestra) {
  std::vector<int> numbers;
  std::istringstream lines(orchestra);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("instr ");
    if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
    numbers.push_back(std::atoi(line.c_str() + at + 6));
  }
  return numbers;
}

// An orchestra around the converted one whose extra instrument prints, each
// time it changes, how many notes of the converted instruments have started.
std::string countingOrchestra(const std::vector<int>& instruments) {
  std::string text = "#include \"song.orc\"\n\n\tinstr 9999\nkstarted = 0\n";
  for (int n : instruments) {
    text += "kn" + std::to_string(n) + " active " + std::to_string(n) + ", 1\n";
    text += "kstarted = kstarted + kn" + std::to_string(n) + "\n";
  }
  return text + "printk2 kstarted\n\tendin\n\nalwayson 9999\n";
}

long startedNotes(const std::string& log) {
  long started = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("i9999 ");
    if (at != std::string::npos) started = std::atol(line.c_str() + at + 6);
  }
  return started;
}

// Warnings that the instrument bodies give for some notes whatever the
// conversion: the envelope of a note shorter than its 20 ms decay, and a
// sample without loop points.
bool knownTemplateWarning(const std::string& line) {
  return line.find("p3 too short in linen") != std::string::npos ||
         line.find("loscil: sustain defers to non-looping source") != std::string::npos;
}

class NoteCount : public ::testing::TestWithParam<NoteCountCase> {};

TEST_P(NoteCount, CsoundStartsEveryNoteOfTheFile) {
  const NoteCountCase& c = GetParam();
  const std::string csound = commandPath("csound");
  const std::string midicsv = commandPath("midicsv");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  SCORGEN_NEED_TOOL(!midicsv.empty(), "midicsv", "midicsv");
  TempDir work;
  const fs::path fixture = fs::path(SCORGEN_CASES_DIR) / c.midi / "in" / "song.mid.hex";
  if (fs::exists(fixture)) {
    writeFile(work.file("song.mid"), bytesToString(parseHexFixture(readFile(fixture.string()))));
  } else {
    const fs::path midi = corpusFile("valid", c.midi);
    if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", c.midi);
    fs::copy_file(midi, work.file("song.mid"));
  }
  std::string project = "sr 44100\nnchnls 1\ngivol 0.02\n";
  for (int track = 1; c.sound != nullptr && track <= 45; ++track) {
    project += "miditrack " + std::to_string(track) + "\nsound " + c.sound + "\nendtrack\n";
  }
  writeFile(work.file("scorgen.pro"), project);
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("tone-mono.wav"), wavFile(1));
  writeFile(work.file("bass_c2.aif"), aiffFile(1));

  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(runBinary(midicsv, {"song.mid", "song.csv"}, work.path()).status, 0);
  const MidiNotes notes = midiNotes(readFile(work.file("song.csv")));
  ASSERT_GT(notes.noteOns, 0);
  // Every note that lasts in the MIDI file lasts in the score.
  EXPECT_EQ(zeroLengthStatements(readFile(work.file("song.sco"))), notes.zeroLength);

  writeFile(work.file("count.orc"), countingOrchestra(instrumentNumbers(readFile(work.file("song.orc")))));
  const RunResult rendered =
      runBinary(csound, {"-d", "-W", "-s", "-o", "out.wav", "-+msg_color=0", "-m135", "count.orc", "song.sco"},
                work.path());
  const std::string log = rendered.output + rendered.errors;
  EXPECT_EQ(rendered.status, 0) << log;
  EXPECT_EQ(startedNotes(log), notes.noteOns) << "notes that Csound started, against the note-ons of the file";
  std::vector<std::string> problems = logProblems(log);
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if ((line.find("WARNING") != std::string::npos || line.find("INIT ERROR") != std::string::npos) &&
        !knownTemplateWarning(line)) {
      problems.push_back(line);
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: "
                                << (problems.empty() ? "" : problems.front());
  EXPECT_GT(wavPeak(readFile(work.file("out.wav"))), 100) << "the rendered file is silent";
}

INSTANTIATE_TEST_SUITE_P(Csound, NoteCount, ::testing::ValuesIn(noteCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --- The first render is clean: the master level that scorgen chooses keeps
// a dense file's loudest moment within full scale and within 12 dB of it.

// Appends a variable-length quantity.
void putDelta(std::string& out, uint32_t value) {
  std::string bytes(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) != 0) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  out += bytes;
}

// A format-1 file of eight tracks of three-note chords, one a beat for 16
// beats, from low to high, at velocities from 90 to 127: 24 notes sound at
// every moment.
std::string denseMidiFile() {
  const int division = 96;
  std::string file = "MThd" + be32(6) + be16(1) + be16(9) + be16(division);
  std::string tempo;
  putDelta(tempo, 0);
  tempo += std::string("\xFF\x51\x03\x07\xA1\x20", 6);
  putDelta(tempo, 0);
  tempo += std::string("\xFF\x2F\x00", 3);
  file += "MTrk" + be32(static_cast<uint32_t>(tempo.size())) + tempo;
  for (int track = 0; track < 8; ++track) {
    std::string events;
    const int channel = track;
    for (int beat = 0; beat < 16; ++beat) {
      const int root = 36 + 6 * track + (beat % 4) * 2;
      const int velocity = 90 + (track * 5 + beat * 3) % 38;
      for (int i = 0; i < 3; ++i) {
        putDelta(events, 0);
        events += static_cast<char>(0x90 | channel);
        events += static_cast<char>(root + 4 * i);
        events += static_cast<char>(velocity);
      }
      for (int i = 0; i < 3; ++i) {
        putDelta(events, i == 0 ? division : 0);
        events += static_cast<char>(0x80 | channel);
        events += static_cast<char>(root + 4 * i);
        events += static_cast<char>(64);
      }
    }
    putDelta(events, 0);
    events += std::string("\xFF\x2F\x00", 3);
    file += "MTrk" + be32(static_cast<uint32_t>(events.size())) + events;
  }
  return file;
}

struct LevelCase {
  const char* name;
  const char* project;  // null: none, so that scorgen writes its default project file
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

const LevelCase levelCases[] = {
    {"default_project", nullptr},
    {"empty_project", ""},
    {"samples", "nchnls 2\nmiditrack 2\nsound tone-mono.wav\nrelvolume 1.5\nendtrack\n"
                "miditrack 3\nsound bass_c2.aif\nendtrack\nmiditrack 4\nsound piano_c4-stereo.aif\nrelvolume 0.5\nendtrack\n"},
};

class RenderLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RenderLevel, DenseFileStaysWithinTwelveDecibelsBelowFullScale) {
  const LevelCase& c = GetParam();
  const std::string csound = commandPath("csound");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  TempDir work;
  if (c.project != nullptr) writeFile(work.file("scorgen.pro"), c.project);
  writeFile(work.file("tone-mono.wav"), wavFile(1));
  writeFile(work.file("bass_c2.aif"), aiffFile(1));
  writeFile(work.file("piano_c4-stereo.aif"), aiffFile(2));
  writeFile(work.file("song.mid"), denseMidiFile());

  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\tgivol\t\t: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(chosen: the loudest moment of the notes at -1.0 dB of full scale)"), std::string::npos)
      << run.output;
  const RunResult rendered = runBinary(
      csound, {"-d", "-W", "-o", "out.wav", "-+msg_color=0", "-m135", "song.orc", "song.sco"}, work.path());
  const std::string log = rendered.output + rendered.errors;
  EXPECT_EQ(rendered.status, 0) << log;
  const std::vector<std::string> problems = logProblems(log);  // a sample out of range is one
  EXPECT_TRUE(problems.empty()) << "first problem: " << (problems.empty() ? "" : problems.front());
  const int peak = wavPeak(readFile(work.file("out.wav")));
  ASSERT_GT(peak, 0);
  const double peakDb = 20 * std::log10(peak / 32768.0);
  EXPECT_LE(peakDb, -0.5) << "the loudest moment reaches full scale";
  EXPECT_GE(peakDb, -12.0) << "the loudest moment lies more than 12 dB below full scale";
}

INSTANTIATE_TEST_SUITE_P(Csound, RenderLevel, ::testing::ValuesIn(levelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// --- A tuned file sounds at its tuning: 19 equal steps to the octave from
// middle C, played by a sine track and an AIFF track; the pitch of every
// note is measured from the rendered audio.

namespace {

constexpr double ticksPerBeat = 96.0;
constexpr double secondsPerBeat = 0.5;  // 120 beats per minute
constexpr double noteBeats = 1.0;
constexpr double stepBeats = 1.5;  // a note and half a beat of rest

const int sineKeys[] = {60, 61, 63, 67, 72, 79, 41, 98};
const int aiffKeys[] = {50, 53, 56, 60};
constexpr int aiffStart = 8;  // the AIFF track begins after the eight notes of the sine track

double nineteenEqual(int key) { return 261.6255653005986 * std::pow(2.0, (key - 60) / 19.0); }

std::string vlq(int value) {
  std::string bytes(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) > 0) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  return bytes;
}

// The events of one track: its keys one after another on `channel`, each
// for noteBeats, from step `first` on.
std::string noteTrack(const int* keys, int count, int channel, int first) {
  std::string events;
  const int rest = static_cast<int>((stepBeats - noteBeats) * ticksPerBeat);
  for (int i = 0; i < count; ++i) {
    const int delta = i == 0 ? static_cast<int>(first * stepBeats * ticksPerBeat) : rest;
    events += vlq(delta) + std::string{static_cast<char>(0x90 | channel), static_cast<char>(keys[i]), 100};
    events += vlq(static_cast<int>(noteBeats * ticksPerBeat)) +
              std::string{static_cast<char>(0x80 | channel), static_cast<char>(keys[i]), 64};
  }
  events += std::string("\x00\xFF\x2F\x00", 4);
  return "MTrk" + be32(static_cast<uint32_t>(events.size())) + events;
}

std::string tunedSong() {
  const std::string tempo("\x00\xFF\x51\x03\x07\xA1\x20\x00\xFF\x2F\x00", 11);
  return "MThd" + be32(6) + be16(1) + be16(3) + be16(static_cast<uint16_t>(ticksPerBeat)) + "MTrk" +
         be32(static_cast<uint32_t>(tempo.size())) + tempo + noteTrack(sineKeys, 8, 0, 0) +
         noteTrack(aiffKeys, 4, 1, aiffStart);
}

std::string nineteenEqualScale() {
  std::string scale = "! 19-edo.scl\n!\n19 equal steps to the octave\n 19\n!\n";
  for (int step = 1; step < 19; ++step) scale += " " + std::to_string(step * 1200.0 / 19) + "\n";
  return scale + " 2/1\n";
}

TEST(TunedRender, NineteenEqualStepsSoundWithinOneCent) {
  const std::string csound = commandPath("csound");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  TempDir work;
  writeFile(work.file("song.mid"), tunedSong());
  writeFile(work.file("19-edo.scl"), nineteenEqualScale());
  // 220 Hz, the A below middle C: the sample's name says a3.
  writeFile(work.file("tone_a3.aif"), aiffFile(1));
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("scorgen.pro"),
            "sr 44100\nkr 4410\nnchnls 1\ngivol 0.2\ntuning 19-edo.scl\nmiditrack 2\nsound tone_a3.aif\nendtrack\n");
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const RunResult rendered = runBinary(
      csound, {"-d", "-W", "-f", "-o", "out.wav", "-+msg_color=0", "-m135", "song.orc", "song.sco"}, work.path());
  const std::string log = rendered.output + rendered.errors;
  ASSERT_EQ(rendered.status, 0) << log;
  const std::vector<std::string> problems = logProblems(log);
  EXPECT_TRUE(problems.empty()) << "first problem: " << (problems.empty() ? "" : problems.front());

  const scorgen::audio::Signal signal = scorgen::audio::readWav(work.file("out.wav"));
  const auto expectPitch = [&](int key, int step, double from, double to) {
    const double start = step * stepBeats * secondsPerBeat;
    const double hz = scorgen::audio::zeroCrossingFrequency(signal, start + from, start + to);
    ASSERT_GT(hz, 0.0) << "key " << key << " is silent";
    EXPECT_NEAR(1200.0 * std::log2(hz / nineteenEqual(key)), 0.0, 1.0)
        << "key " << key << ": " << hz << " Hz for " << nineteenEqual(key) << " Hz";
  };
  // The middle of each half-second note, past its attack and before its release.
  for (int i = 0; i < 8; ++i) expectPitch(sineKeys[i], i, 0.1, 0.4);
  // The half-second sample lasts 0.42 s at the fastest of these keys.
  for (int i = 0; i < 4; ++i) expectPitch(aiffKeys[i], aiffStart + i, 0.08, 0.33);
}

}  // namespace
