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

#include "corpus.h"
#include "hex_fixture.h"
#include "run_binary.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const char* const soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const std::string& python = midoPython();

// The SoundFonts of the comparison, each with its Debian package.
struct Font {
  const char* path;
  const char* package;
};
const Font fonts[] = {{"/usr/share/sounds/sf2/TimGM6mb.sf2", "timgm6mb-soundfont"},
                      {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "fluid-soundfont-gm"}};

// Files are rendered and compared over their whole length, tails included;
// test-all-xg-sounds.mid (52 minutes of one pattern, a program change and a
// bank select every 2.7 s) over its first five minutes.
const char* secondsOf(const std::string& name) { return name == "test-all-xg-sounds.mid" ? "300" : "0"; }
// Renders at the same time: Csound and FluidSynth each take one core.
constexpr std::size_t parallelRuns = 4;

// Files of valid/ that the comparison leaves out, and why.
struct Left {
  const char* name;
  const char* why;
};
const Left leftOut[] = {
    {"test-non-midi-track.mid", "mido does not read it (and FluidSynth plays nothing of it)"},
    {"test-empty.mid", "no notes"},
    {"gouryella__tenshi_v2__bamford.mid", "no notes"},
    {"xavier_rudd-no_woman_no_cry.mid", "no notes"},
    {"outsmpte.mid", "an SMPTE division, which the copy at one tempo does not follow"},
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


// Every event of a file with its time in seconds, from mido's own reading of
// the tempo map, into NAME.events ("seconds event" per line, tempo events
// left out); then the events of the two files paired in order of content and
// time: "events N M largest shift S".
const char* const eventsScript = R"(import sys, mido
lists = []
for name in sys.argv[1:3]:
    now = 0.0
    events = []
    for msg in mido.MidiFile(name, clip=True):
        now += msg.time
        if msg.type not in ('set_tempo', 'end_of_track'):
            events.append((str(msg.copy(time=0)), now))
    with open(name + '.events', 'w') as out:
        out.writelines('%.6f %s\n' % (when, text) for text, when in events)
    lists.append(sorted(events))
a, b = lists
same = all(x[0] == y[0] for x, y in zip(a, b))
shift = max((abs(x[1] - y[1]) for x, y in zip(a, b)), default=0.0)
print('events', len(a), len(b) if same else -1, 'largest shift', '%.6f' % shift)
)";

TEST(Harness, CopiesKeepEveryEventAtItsTime) {
  const fs::path midi = corpusFile("valid", "bach_846.mid");
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", "bach_846.mid");
  SCORGEN_NEED_TOOL(haveMido(), "python3 with mido", "python3-mido");
  TempDir dir;
  writeFile(dir.file("events.py"), eventsScript);
  // 358 tempo changes; ended after 20 s, within a held note.
  const std::string source = midi.string();
  ASSERT_EQ(runBinary(python, {PREPARE_MIDI, source, "20", "cut.mid", "retimed.mid"}, dir.path()).status, 0);
  const RunResult events = runBinary(python, {"events.py", "cut.mid", "retimed.mid"}, dir.path());
  ASSERT_EQ(events.status, 0) << events.errors;
  std::istringstream report(events.output);
  std::string word;
  long cutEvents = 0, retimedEvents = 0;
  double shift = 1.0;
  report >> word >> cutEvents >> retimedEvents >> word >> word >> shift;
  EXPECT_GT(cutEvents, 250);
  EXPECT_EQ(retimedEvents, cutEvents) << "the copy at one tempo lost, added or changed events";
  EXPECT_LE(shift, 0.0000082) << "an event of the copy moved by more than half a tick of 1/61440 s";
  const std::string cut = readFile(dir.file("cut.mid.events"));

  // The cut file: nothing after 20 s, and the notes sounding then end there.
  std::istringstream lines(cut);
  std::map<std::string, int> sounding;
  double last = 0;
  int endedAtCut = 0;
  for (std::string line; std::getline(lines, line);) {
    const double when = std::stod(line);
    last = std::max(last, when);
    const std::size_t note = line.find(" note=");
    if (note == std::string::npos) continue;
    const std::string key = line.substr(line.find("channel="), line.find(' ', note + 1) - line.find("channel="));
    const bool on = line.find("note_on") != std::string::npos && line.find("velocity=0") == std::string::npos;
    sounding[key] += on ? 1 : -1;
    if (!on && when > 19.99) ++endedAtCut;
  }
  EXPECT_LE(last, 20.0);
  EXPECT_GT(last, 19.99);
  EXPECT_GT(endedAtCut, 0);
  for (const auto& [key, count] : sounding) EXPECT_LE(count, 0) << key << " still sounds at the end";

  // A file that ends before the cut is handed on byte for byte.
  ASSERT_EQ(runBinary(python, {PREPARE_MIDI, source, "400", "whole.mid", "retimed.mid"}, dir.path()).status, 0);
  EXPECT_EQ(readFile(dir.file("whole.mid")), readFile(source));
}

// The harness end to end on renders whose answer is known: FluidSynth's
// render at half the gain, and scorgen's sine instruments, once loud enough
// to clip.
TEST(Harness, MeasuresAGivenRenderAndScorgensOwn) {
  const fs::path midi = corpusFile("valid", "twinkle.kar");
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", "twinkle.kar");
  SCORGEN_NEED_TOOL(commandExists("fluidsynth"), "fluidsynth", "fluidsynth");
  SCORGEN_NEED_TOOL(fs::exists(soundfont), std::string(soundfont), "timgm6mb-soundfont");
  SCORGEN_NEED_TOOL(haveMido(), "python3 with mido", "python3-mido");
  SCORGEN_NEED_TOOL(commandExists("csound"), "csound", "csound");
  TempDir dir;
  const std::string source = midi.string();
  const std::vector<std::string> common = {"--seconds", "15", "--scorgen", SCORGEN_BINARY, "--compare", COMPARE_AUDIO};
  const auto harness = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = common;
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(source);
    return runBinary(FLUIDSYNTH_COMPARE, args, dir.path());
  };

  writeFile(dir.file("quiet.pro"), "sr 44100\nnchnls 2\ngivol 0.02\n");
  const RunResult first = harness({"--keep", dir.file("kept"), "--project", dir.file("quiet.pro")});
  ASSERT_EQ(first.status, 0) << first.output << first.errors;
  ASSERT_EQ(runBinary("/bin/sh",
                      {"-c", std::string("fluidsynth -ni -g 0.25 -R 0 -C 0 -r 44100 -F quiet.wav ") + soundfont +
                                 " kept/retimed.mid >/dev/null 2>&1"},
                      dir.path())
                .status,
            0);
  const RunResult given = harness({"--csound-wav", dir.file("quiet.wav")});
  ASSERT_EQ(given.status, 0) << given.output << given.errors;
  const Figures same = parse(given.output);
  EXPECT_GE(same.envelope, 0.999) << given.output;
  EXPECT_GE(same.chroma, 0.999) << given.output;
  EXPECT_GE(same.onsets, 0.99) << given.output;
  EXPECT_NEAR(same.loudDiff, -6.02, 0.1) << given.output;
  EXPECT_EQ(same.outOfRange, 0);

  // scorgen's sine tones are no FluidSynth: a lower chroma, and a givol
  // that clips shows in the count from Csound's log.
  const Figures sine = parse(first.output);
  EXPECT_LT(sine.chroma, 0.97) << first.output;
  EXPECT_EQ(sine.outOfRange, 0) << first.output;
  writeFile(dir.file("loud.pro"), "sr 44100\nnchnls 2\ngivol 30\n");
  const RunResult loud = harness({"--project", dir.file("loud.pro")});
  ASSERT_EQ(loud.status, 0) << loud.output << loud.errors;
  EXPECT_GT(parse(loud.output).outOfRange, 1000) << loud.output;
  EXPECT_NE(loud.output.find("\nsummary twinkle.kar envelope "), std::string::npos) << loud.output;
}

// "" when scorgen takes the soundfont line, otherwise what it said.
std::string soundfontKeywordProblem() {
  TempDir dir;
  writeFile(dir.file("scorgen.pro"), std::string("soundfont ") + soundfont + "\n");
  writeFile(dir.file("scorgen.cps"), "");
  const fs::path midi = corpusFile("valid", "test-c-major-scale.mid");
  if (midi.empty()) return missingCorpusFile("valid", "test-c-major-scale.mid");
  fs::copy_file(midi, dir.file("song.mid"));
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, dir.path());
  if (run.status != 0) return "scorgen failed: " + run.output;
  const std::size_t error = run.output.find("syntax error 'soundfont");
  return error == std::string::npos ? "" : run.output.substr(error, run.output.find('\n', error) - error);
}

// Every file of valid/ with notes, with each SoundFont; all pairs of file
// and font are compared, parallelRuns at a time.
TEST(SoundFont, PlaysLikeFluidSynth) {
  std::vector<fs::path> paths;
  for (const std::string& name : corpusFiles("valid")) {
    const bool left = std::any_of(std::begin(leftOut), std::end(leftOut),
                                  [&](const Left& l) { return name == l.name; });
    if (!name.empty() && !left) paths.push_back(corpusFile("valid", name));
  }
  if (paths.empty()) GTEST_SKIP() << missingCorpusFile("valid", "");
  SCORGEN_NEED_TOOL(commandExists("fluidsynth"), "fluidsynth", "fluidsynth");
  SCORGEN_NEED_TOOL(commandExists("csound"), "csound", "csound");
  for (const Font& font : fonts) SCORGEN_NEED_TOOL(fs::exists(font.path), std::string(font.path), font.package);
  {
    TempDir dir;
    SCORGEN_NEED_TOOL(haveMido(), "python3 with mido", "python3-mido");
    const RunResult opcodes = runBinary(commandPath("csound"), {"-z1"}, dir.path());
    SCORGEN_NEED_TOOL((opcodes.output + opcodes.errors).find("fluidEngine") != std::string::npos,
                      "Csound's fluid opcodes", "csound-plugins");
  }
  const std::string problem = soundfontKeywordProblem();
  ASSERT_TRUE(problem.empty()) << "scorgen does not take the soundfont keyword: " << problem;

  struct Job {
    const Font* font;
    const fs::path* midi;
    Figures figures;
  };
  std::vector<Job> jobs;
  for (const Font& font : fonts) {
    for (const fs::path& midi : paths) jobs.push_back({&font, &midi, {}});
  }
  TempDir work;
  // A window of running comparisons: the oldest is waited for before the next starts.
  std::vector<std::pair<std::size_t, RunningBinary>> running;
  const auto finishOldest = [&]() {
    const std::size_t i = running.front().first;
    const RunResult run = finishBinary(running.front().second);
    running.erase(running.begin());
    EXPECT_EQ(run.status, 0) << jobs[i].midi->filename() << " with " << jobs[i].font->path << ":\n"
                             << run.output << run.errors;
    jobs[i].figures = parse(run.output);
  };
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (running.size() == parallelRuns) finishOldest();
    running.emplace_back(i, startBinary(FLUIDSYNTH_COMPARE,
                                        {"--seconds", secondsOf(jobs[i].midi->filename().string()), "--scorgen", SCORGEN_BINARY, "--compare", COMPARE_AUDIO,
                                         "--soundfont", jobs[i].font->path, jobs[i].midi->string()},
                                        work.path()));
  }
  while (!running.empty()) finishOldest();

  for (const Font& font : fonts) {
    SCOPED_TRACE(font.path);
    double envelope = 0, chroma = 0, onsets = 0, count = 0;
    std::string table = std::string(font.path) +
                        "\nfile                                         envelope chroma onsets loud-diff-dB "
                        "csound-peak-dB\n";
    for (const Job& job : jobs) {
      if (job.font != &font) continue;
      const Figures& f = job.figures;
      const std::string name = job.midi->filename().string();
      char row[240];
      std::snprintf(row, sizeof row, "%-44s %8.4f %6.4f %6.4f %+12.2f %14.2f\n", name.c_str(), f.envelope,
                    f.chroma, f.onsets, f.loudDiff, f.peak);
      table += row;
      envelope += f.envelope;
      chroma += f.chroma;
      onsets += f.onsets;
      ++count;
      SCOPED_TRACE(name);
      EXPECT_GE(f.envelope, 0.99);
      EXPECT_GE(f.chroma, 0.99);
      EXPECT_GE(f.onsets, 0.90);
      EXPECT_EQ(f.outOfRange, 0) << "samples out of range in Csound's render";
      EXPECT_LE(std::abs(f.loudDiff), 1.0) << "loud passages, Csound against FluidSynth, dB";
    }
    std::printf("%smean %.4f %.4f %.4f\n\n", table.c_str(), envelope / count, chroma / count, onsets / count);
    EXPECT_GE(envelope / count, 0.997) << table;
    EXPECT_GE(chroma / count, 0.997) << table;
    EXPECT_GE(onsets / count, 0.985) << table;
  }
}

}  // namespace
