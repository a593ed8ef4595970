// Every file of the MIDI corpus: the valid ones convert into a
// complete score, the damaged ones end with their message and exit status,
// none crashes, hangs or trips a sanitizer, and the keyword sustain changes
// no more than the durations of notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "corpus.h"
#include "hex_fixture.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

struct Converted {
  RunResult run;
  std::string score;
};

Converted convert(const fs::path& midi, const std::string& project = "") {
  TempDir work;
  writeFile(work.file("scorgen.pro"), project);
  writeFile(work.file("scorgen.cps"), "");
  fs::copy_file(midi, work.file("song.mid"));
  Converted result;
  result.run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  result.score = readFile(work.file("song.sco"));
  return result;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// A number printed as inf or nan: a word of its own, in a statement or a comment.
bool hasNonFiniteNumber(const std::string& text) {
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (word[0] == '+' || word[0] == '-') word.erase(0, 1);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "inf" || word == "nan") return true;
  }
  return false;
}

// Separator blocks: a rule, the line with name, track and instrument, a rule,
// and the legend that follows.
int separatorBlocks(const std::string& score) {
  const std::string rule(";--------------------------------------------");
  std::vector<std::string> lines;
  std::istringstream in(score);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int blocks = 0;
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    const std::string& title = lines[i + 1];
    if (lines[i] == rule && title.rfind("; ", 0) == 0 &&
        title.find("     miditrack ") != std::string::npos && title.find("     instrument ") != std::string::npos &&
        lines[i + 2] == rule && lines[i + 3] == "; p1 = instr") {
      ++blocks;
    }
  }
  return blocks;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.empty() ? "absent" : info.param;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class ValidFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ValidFile, ConvertsIntoCompleteScore) {
  const fs::path midi = corpusFile("valid", GetParam());
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", GetParam());
  const Converted c = convert(midi);
  EXPECT_EQ(c.run.status, 0) << c.run.output;
  EXPECT_EQ(c.run.errors, "");
  EXPECT_EQ(c.score.rfind("; SONG.MID - Csound score\n; created by Scorgen 0.94u\n; Sat Dec 21 12:18:52 1996\n\n", 0), 0u);
  // Header comments of the header chunk.
  EXPECT_TRUE(c.score.find("; qticks: ") != std::string::npos || c.score.find("; SMPTE timing\n") != std::string::npos);
  EXPECT_FALSE(hasNonFiniteNumber(c.score));
  // One separator block per converted track, each closed by its end of track.
  const int blocks = separatorBlocks(c.score);
  EXPECT_EQ(count(c.score, "; end of track\n"), blocks);
  // A format-1 file of one track is converted with the header and ends
  // without an end of score; every other file ends with one.
  const bool singleFormat1 = blocks == 0 && c.score.find("; midifiles with format 0") == std::string::npos;
  if (!singleFormat1) {
    EXPECT_NE(c.score.find("; conversion took 0 seconds\n\n; end of score\ne\n"), std::string::npos);
    EXPECT_GE(blocks, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ValidFile, ::testing::ValuesIn(corpusFiles("valid")), testName);

// The damaged files: exit status and the last line the program prints.
const std::map<std::string, std::pair<int, std::string>> damagedOutcome = {
    {"7thguest.mid", {0, ""}},
    {"Beethoven.rmi", {1, "'RIFF' is not a correct midifile's header chunk"}},
    {"BrahmsWltz3.mid", {0, ""}},
    {"ENTERTN.MID", {0, "can not happen TIME_EVENT, send message to QUENMAR"}},
    {"JAZZ18.MID", {1, "something strange happened"}},
    {"LOBET.MID", {0, "shit 0x2F"}},
    {"MIDIBadHeaderChunk.mid", {1, "'MT0d' is not a correct midifile's header chunk"}},
    {"MIDIBadHeaderFormat.mid", {1, "midifile format 3 is not supported"}},
    {"MIDIBadHeaderLength.mid", {1, "bad header length 22 in midifile"}},
    {"MIDIBadHeaderSMTPE.mid", {1, "SMPTE division 16 frames x 96 ticks gives no time base"}},
    {"MIDIBadHeaderTracksNum.mid", {1, "unexpected end of midifile (CheckMidiTrack fread < 4Bytes)"}},
    {"MIDIBadTrackHdr.mid", {1, "unexpected end of midifile (CheckMidiTrack fread < 4Bytes)"}},
    {"MIDIBadTrackLength.mid", {1, "ERROR - unexpected end of midifile"}},
    {"MIDIOkFormat2.mid", {1, "midifile format 2 is not supported"}},
    {"PiDamaged.mid", {1, "ERROR - unexpected end of midifile"}},
    {"Promenade-2-The-Old-Castle.mid", {0, ""}},
    {"SailAway.mid", {1, "' MTh' is not a correct midifile's header chunk"}},
    {"SysExTest.mid", {1, "improper chunksize 0 in midifile"}},
    {"adamsbd.mid", {0, "SEQUENCE_EVENT else shit"}},
    {"arkanoid_modified.mid", {0, ""}},
    {"beet51a.mid", {1, "something strange happened"}},
    {"candyluv.mid", {0, ""}},
    {"dannyboy3.mid", {0, ""}},
    {"dixie-nw.mid", {1, "something strange happened"}},
    {"gersh2.mid", {1, "'  GE' is not a correct midifile's header chunk"}},
    {"keizi.MID", {1, "'<HTM' is not a correct midifile's header chunk"}},
    {"march4.mid", {0, ""}},
    {"possible.mid", {1, "midifile format 28673 is not supported"}},
    {"sober3.mid", {1, "ERROR - unexpected end of midifile"}},
    {"test-2-tracks-type-0.mid", {0, ""}},
    {"test-2-tracks-type-2.mid", {1, "midifile format 2 is not supported"}},
    {"test-corrupt-file-extra-byte.mid", {0, ""}},
    {"test-corrupt-file-missing-byte.mid", {1, "ERROR - unexpected end of midifile"}},
    {"test-empty-file.mid", {1, "unexpected end of midifile while reading header"}},
    {"test-illegal-message-all.mid", {0, ""}},
    {"test-illegal-message-fe.mid", {0, ""}},
    {"test-not-a-midi-file.mid", {1, "'not ' is not a correct midifile's header chunk"}},
    {"test-running-status-sysex.mid", {0, ""}},
};

class DamagedFile : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedFile, EndsWithItsMessageAndStatus) {
  const fs::path midi = corpusFile("damaged", GetParam());
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("damaged", GetParam());
  const Converted c = convert(midi);
  EXPECT_EQ(c.run.errors, "") << "crash or sanitizer report";
  auto expected = damagedOutcome.find(GetParam());
  ASSERT_NE(expected, damagedOutcome.end()) << "new damaged file: add its outcome to the table";
  EXPECT_EQ(c.run.status, expected->second.first);
  if (!expected->second.second.empty()) {
    EXPECT_NE(c.run.output.find(expected->second.second + "\n"), std::string::npos) << c.run.output;
  }
  EXPECT_FALSE(hasNonFiniteNumber(c.score));
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedFile, ::testing::ValuesIn(corpusFiles("damaged")), testName);

// A score apart: its note statements by everything but their duration
// (p3), with the durations of each sorted, and its other lines, sorted.
struct ScoreParts {
  std::map<std::string, std::vector<double>> durations;
  std::vector<std::string> others;
};

ScoreParts scoreParts(const std::string& score) {
  ScoreParts parts;
  std::istringstream lines(score);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line.substr(0, line.find(';')));
    std::string instrument, start, duration;
    if (line.size() > 1 && line[0] == 'i' && std::isdigit(static_cast<unsigned char>(line[1])) &&
        fields >> instrument >> start >> duration) {
      std::string rest;
      std::getline(fields, rest);
      parts.durations[instrument + " " + start + rest + line.substr(std::min(line.size(), line.find(';')))]
          .push_back(std::stod(duration));
    } else {
      parts.others.push_back(line);
    }
  }
  for (auto& [note, durations] : parts.durations) std::sort(durations.begin(), durations.end());
  std::sort(parts.others.begin(), parts.others.end());
  return parts;
}

// Every file, valid or damaged, as "part/name".
std::vector<std::string> everyCorpusFile() {
  std::vector<std::string> files;
  for (const std::string part : {"valid", "damaged"}) {
    for (const std::string& name : corpusFiles(part)) {
      if (!name.empty()) files.push_back(part + "/" + name);
    }
  }
  if (files.empty()) files.emplace_back();
  return files;
}

class AnyFile : public ::testing::TestWithParam<std::string> {};

// With the keyword sustain the pedal events of every track are read ahead,
// silently, and the conversion goes on from the first track: the console,
// the exit status and the score's lines other than note statements stay as
// without it, and so do the notes, but for durations that only grow.
TEST_P(AnyFile, SustainLengthensNotesAndChangesNothingElse) {
  const std::string part = GetParam().substr(0, GetParam().find('/'));
  const std::string name = GetParam().substr(GetParam().find('/') + 1);
  const fs::path midi = corpusFile(part, name);
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile(part, name);
  const Converted plain = convert(midi, "nameoforc off\n");
  const Converted held = convert(midi, "nameoforc off\nsustain\n");
  EXPECT_EQ(held.run.errors, "") << "crash or sanitizer report";
  EXPECT_EQ(held.run.status, plain.run.status);
  EXPECT_EQ(held.run.output, plain.run.output);
  const ScoreParts before = scoreParts(plain.score);
  const ScoreParts after = scoreParts(held.score);
  EXPECT_EQ(after.others, before.others);
  ASSERT_EQ(after.durations.size(), before.durations.size()) << "notes of other keys, starts or fields";
  for (const auto& [note, durations] : before.durations) {
    const auto found = after.durations.find(note);
    ASSERT_NE(found, after.durations.end()) << note;
    ASSERT_EQ(found->second.size(), durations.size()) << note;
    for (std::size_t i = 0; i < durations.size(); ++i) EXPECT_GE(found->second[i], durations[i]) << note;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, AnyFile, ::testing::ValuesIn(everyCorpusFile()), testName);

}  // namespace
