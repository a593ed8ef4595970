// The keyword sustain: a note released while its channel's sustain pedal is
// down, in whatever track the pedal is, ends when the pedal goes up (or at a
// re-strike of its key, at CC120, CC121 or CC123 of its channel, or at the
// end of the file). An independent decoder
// (Debian's python3-mido) gives the ticks at which each note of the file
// starts and ends so; Csound renders the score with an orchestra of the
// test's own that prints every note's key, start and end in seconds, and
// times marks put at those ticks, so that every start and end is compared in
// Csound's timing, within 1 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "corpus.h"
#include "hex_fixture.h"
#include "run_binary.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const std::string csound = commandPath("csound");
const std::string& python = midoPython();

// Prints the ticks per beat, then "<key> <start> <end> <released>" in ticks
// for every note of the file, paired track by track, as a sustain pedal
// holds them: the events of all tracks merged as a synthesizer plays them
// (by tick, at one tick track by track), so that a channel's pedal holds
// its notes in every track, past the end of their own track too, to the
// end of the file. A note that no note-off ended ends with its track.
// <released> is the tick of the note's own note-off (its end when nothing
// held it).
const char* const midoScript = R"(import sys, mido
m = mido.MidiFile(sys.argv[1], clip=True)
print(m.ticks_per_beat)
events = []
file_end = 0
for index, track in enumerate(m.tracks):
    t = 0
    for order, msg in enumerate(track):
        t += msg.time
        events.append((t, index, order, msg))
    events.append((t, index, len(track), None))
    file_end = max(file_end, t)
events.sort(key=lambda e: e[:3])
slots = {}
pedal = [False] * 16
def end(note, t):
    s = slots.pop(note)
    print(note[2], s['start'], t, s['released'] if s['held'] else t)
def end_held(channel, t):
    for note in sorted(n for n in slots if n[1] == channel and slots[n]['held']):
        end(note, t)
for t, index, order, msg in events:
    if msg is None:
        for note in sorted(n for n in slots if n[0] == index and not slots[n]['held']):
            end(note, t)
    elif msg.type in ('note_on', 'note_off'):
        note = (index, msg.channel, msg.note)
        s = slots.get(note)
        if msg.type == 'note_on' and msg.velocity > 0:
            restruck = s is not None and not s['held']
            if s is not None:
                end(note, t)
            slots[note] = {'start': t, 'held': False, 'restruck': t if restruck else None, 'released': None}
            continue
        if s is None:
            continue
        earlier = s['restruck'] == t
        s['restruck'] = None
        if earlier or s['held']:
            continue
        if pedal[msg.channel]:
            s['held'] = True; s['released'] = t
        else:
            end(note, t)
    elif msg.type == 'control_change':
        if msg.control == 64:
            if pedal[msg.channel] and msg.value < 64:
                end_held(msg.channel, t)
            pedal[msg.channel] = msg.value >= 64
        elif msg.control == 121:
            pedal[msg.channel] = False
            end_held(msg.channel, t)
        elif msg.control in (120, 123):
            end_held(msg.channel, t)
for channel in range(16):
    end_held(channel, file_end)
)";

struct Note {
  int key;
  double start;
  double end;
  bool held = false;  // the pedal held it: it ends past its note-off
  bool operator<(const Note& other) const {
    return std::tie(key, start, end) < std::tie(other.key, other.start, other.end);
  }
};

struct Comparison {
  std::vector<Note> midi;    // Csound's times of the ticks that mido gives
  std::vector<Note> csound;  // the notes as Csound plays them
  int held = 0;              // notes of the file that the pedal holds
  std::string problem;
};

// Converts the MIDI file with `project`, decodes the file and renders the
// score with the marks of the decoded ticks.
Comparison convertDecodeAndRender(const std::string& midi, const std::string& project) {
  Comparison c;
  TempDir work;
  writeFile(work.file("scorgen.pro"), project);
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("song.mid"), midi);
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  if (run.status != 0) {
    c.problem = "scorgen failed: " + run.output;
    return c;
  }
  writeFile(work.file("notes.py"), midoScript);
  const RunResult decoded = runBinary(python, {"notes.py", "song.mid"}, work.path());
  if (decoded.status != 0) {
    c.problem = "mido could not read the file: " + decoded.errors;
    return c;
  }
  std::istringstream notes(decoded.output);
  double ticksPerBeat = 0.0;
  notes >> ticksPerBeat;
  struct Ticks {
    int key;
    long start, end, released;
  };
  std::vector<Ticks> ticks;
  for (Ticks t{}; notes >> t.key >> t.start >> t.end >> t.released;) {
    ticks.push_back(t);
    if (t.end != t.released) ++c.held;
  }

  // Marks at the start and the end of every decoded note, in the last
  // section of the score, where its tempo statement stands.
  std::string score = readFile(work.file("song.sco"));
  std::string marks;
  char line[128];
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    for (int side = 0; side < 2; ++side) {
      const long at = side == 0 ? ticks[i].start : ticks[i].end;
      std::snprintf(line, sizeof line, "i9999 %.9f 0 %zu %d\n", at / ticksPerBeat, i, side);
      marks += line;
    }
  }
  const std::size_t end = score.rfind("\n; end of score\n");
  if (end == std::string::npos) {
    c.problem = "the score has no end";
    return c;
  }
  score.insert(end + 1, marks);
  writeFile(work.file("song.sco"), score);

  std::set<int> instruments;
  std::istringstream lines(score);
  for (std::string text; std::getline(lines, text);) {
    if (!text.empty() && text[0] == 'i') instruments.insert(std::atoi(text.c_str() + 1));
  }
  instruments.erase(9999);
  // p4 is the MIDI note (key + 24); p2 and p3 are seconds inside an instrument.
  std::string orchestra = "sr = 100\nksmps = 1\nnchnls = 1\n0dbfs = 1\n";
  for (int i : instruments) {
    orchestra += "instr " + std::to_string(i) + "\nprints \"NOTE %d %.9f %.9f\\n\", p4 - 24, p2, p2 + p3\nendin\n";
  }
  orchestra += "instr 9999\nprints \"MARK %d %d %.9f\\n\", p4, p5, p2\nendin\n";
  writeFile(work.file("t.orc"), orchestra);
  const RunResult rendered =
      runBinary(csound, {"-d", "-n", "-m135", "-+msg_color=0", "t.orc", "song.sco"}, work.path());
  c.midi.assign(ticks.size(), Note{});
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    c.midi[i].key = ticks[i].key;
    c.midi[i].held = ticks[i].end != ticks[i].released;
  }
  std::istringstream out(rendered.output + rendered.errors);
  for (std::string text; std::getline(out, text);) {
    std::istringstream fields(text.substr(std::min<std::size_t>(5, text.size())));
    if (text.rfind("NOTE ", 0) == 0) {
      Note note{};
      if (fields >> note.key >> note.start >> note.end) c.csound.push_back(note);
    } else if (text.rfind("MARK ", 0) == 0) {
      std::size_t index = 0;
      int side = 0;
      double seconds = 0.0;
      if (fields >> index >> side >> seconds && index < c.midi.size()) {
        (side == 0 ? c.midi[index].start : c.midi[index].end) = seconds;
      }
    }
  }
  return c;
}

// Every note of the file sounds in Csound from its start to the end that
// the pedal gives it, both within 1 ms; the ends of the held notes are
// also told apart, as the largest error that the pedal's hold could make.
void expectSameNotes(Comparison c) {
  EXPECT_EQ(c.problem, "");
  std::sort(c.midi.begin(), c.midi.end());
  std::sort(c.csound.begin(), c.csound.end());
  EXPECT_EQ(c.csound.size(), c.midi.size()) << "notes that Csound played, against the notes of the file";
  double worstMs = 0.0;
  double worstHeldEndMs = 0.0;
  for (std::size_t i = 0; i < std::min(c.midi.size(), c.csound.size()); ++i) {
    EXPECT_EQ(c.csound[i].key, c.midi[i].key) << "note " << i;
    const double endMs = std::fabs(c.csound[i].end - c.midi[i].end) * 1000;
    worstMs = std::max({worstMs, std::fabs(c.csound[i].start - c.midi[i].start) * 1000, endMs});
    if (c.midi[i].held) worstHeldEndMs = std::max(worstHeldEndMs, endMs);
  }
  EXPECT_LT(worstHeldEndMs, 1.0) << "largest difference of the end of a note that the pedal held, in milliseconds";
  EXPECT_LT(worstMs, 1.0) << "largest difference of a start or an end, in milliseconds";
}

class Sustain : public ::testing::Test {
 protected:
  void SetUp() override {
    SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
    SCORGEN_NEED_TOOL(haveMido(), "python3-mido", "python3-mido");
  }
};

TEST_F(Sustain, FixtureNotesEndWithThePedalTheRestrikeTheControllersAndTheTrack) {
  const fs::path fixture = fs::path(SCORGEN_CASES_DIR) / "notes-sustain" / "in" / "song.mid.hex";
  const std::string midi = bytesToString(parseHexFixture(readFile(fixture.string())));
  // The global keyword; the case notes-sustain uses the track keyword.
  const Comparison c = convertDecodeAndRender(midi, "nameoforc off\nsustain\np_midinote\n");
  EXPECT_EQ(c.held, 5) << "notes held by the pedal";
  expectSameNotes(c);
}

// The pedal in another track than the notes it holds, in the first track
// too; the pedal of another channel holds none of them.
TEST_F(Sustain, FixturePedalOfAnotherTrackHoldsTheChannelsNotes) {
  const fs::path fixture = fs::path(SCORGEN_CASES_DIR) / "notes-sustain-other-track" / "in" / "song.mid.hex";
  const std::string midi = bytesToString(parseHexFixture(readFile(fixture.string())));
  const Comparison c = convertDecodeAndRender(midi, "nameoforc off\nsustain\np_midinote\n");
  EXPECT_EQ(c.held, 4) << "notes held by the pedal past their note-off";
  expectSameNotes(c);
}

// Piano files whose pedal is in another track than the notes of its channel.
struct PianoFile {
  const char* name;
  int held;  // at least so many notes held by the pedal
};

void PrintTo(const PianoFile& file, std::ostream* out) { *out << file.name; }

class SustainPiano : public Sustain, public ::testing::WithParamInterface<PianoFile> {};

TEST_P(SustainPiano, NotesEndWhenTheirChannelsPedalGoesUp) {
  const fs::path midi = corpusFile("valid", GetParam().name);
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", GetParam().name);
  const Comparison c = convertDecodeAndRender(readFile(midi.string()), "nameoforc off\nsustain\np_midinote\n");
  EXPECT_GT(c.held, GetParam().held) << "notes held by the pedal";
  expectSameNotes(c);
}

INSTANTIATE_TEST_SUITE_P(Files, SustainPiano,
                         ::testing::Values(PianoFile{"claire_de_lune.mid", 1000}, PianoFile{"bach_846.mid", 400}),
                         [](const ::testing::TestParamInfo<PianoFile>& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
