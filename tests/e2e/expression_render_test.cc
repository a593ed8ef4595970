// The keyword expression in a real Csound: generated files whose bends,
// vibrato, swells and pan sweeps are known are converted, rendered, and the
// pitch, level and pan of the audio are measured against what the file asks
// for; the real files that bend render clean and without clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "audio_measures.h"
#include "corpus.h"
#include "hex_fixture.h"
#include "run_binary.h"
#include "tone_files.h"
#include "tool_check.h"

using namespace scorgen::testing;
using scorgen::audio::Signal;

namespace {

// 480 ticks to the beat at 120 beats per minute: 960 ticks a second.
constexpr int division = 480;
constexpr double ticksPerSecond = 960.0;
int ticks(double seconds) { return static_cast<int>(std::lround(seconds * ticksPerSecond)); }

std::string vlq(uint32_t value) {
  std::string bytes(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) > 0) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  return bytes;
}

// The events of one track, at any tick in any order; the chunk sorts them,
// keeping the order of those of one tick.
class TrackEvents {
 public:
  void add(int tick, std::initializer_list<int> bytes) {
    std::string event;
    for (int b : bytes) event += static_cast<char>(b);
    events_.push_back({tick, static_cast<int>(events_.size()), event});
  }
  void control(int tick, int channel, int controller, int value) { add(tick, {0xB0 | channel, controller, value}); }
  // A bend of -8192 to 8191.
  void bend(int tick, int channel, int value) {
    const int raw = value + 8192;
    add(tick, {0xE0 | channel, raw & 0x7F, raw >> 7});
  }
  void rangeRpn(int tick, int channel, int semitones) {
    control(tick, channel, 101, 0);
    control(tick, channel, 100, 0);
    control(tick, channel, 6, semitones);
    control(tick, channel, 38, 0);
    control(tick, channel, 101, 127);
    control(tick, channel, 100, 127);
  }
  void note(int tick, int length, int channel, int key) {
    add(tick, {0x90 | channel, key, 100});
    add(tick + length, {0x80 | channel, key, 0});
  }
  std::string chunk() const {
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
    std::string data;
    int now = 0;
    for (const Event& e : sorted) {
      data += vlq(static_cast<uint32_t>(e.tick - now)) + e.bytes;
      now = e.tick;
    }
    data += std::string("\x00\xFF\x2F\x00", 4);
    return "MTrk" + be32(static_cast<uint32_t>(data.size())) + data;
  }

 private:
  struct Event {
    int tick;
    int order;
    std::string bytes;
  };
  std::vector<Event> events_;
};

// A format-1 file: a tempo track (120 beats per minute) and `track`.
std::string midiFile(const TrackEvents& track) {
  const std::string tempo("\x00\xFF\x51\x03\x07\xA1\x20\x00\xFF\x2F\x00", 11);
  return "MThd" + be32(6) + be16(1) + be16(2) + be16(division) + "MTrk" + be32(static_cast<uint32_t>(tempo.size())) +
         tempo + track.chunk();
}

// Lines of a Csound log that show a problem: errors, warnings, samples out of range.
std::vector<std::string> logProblems(const std::string& log) {
  std::vector<std::string> problems;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t range = lower.find("samples out of range:");
    if (range != std::string::npos) {
      if (std::strtol(lower.c_str() + range + 21, nullptr, 10) != 0) problems.push_back(line);
      continue;
    }
    if (lower == "0 errors in performance") continue;
    for (const char* bad : {"error", "warning", "illegal", "undefined", "not found", "replacing"}) {
      if (lower.find(bad) != std::string::npos) {
        problems.push_back(line);
        break;
      }
    }
  }
  return problems;
}

// The channels of a render, each in -1..1.
struct Render {
  int rate = 44100;
  std::vector<Signal> channels;
  std::string score;
  std::string orchestra;
};

// Renders score and orchestra of `work` (named song) as raw 32-bit floats;
// a change of the orchestra text can be made before.
void renderInCsound(const TempDir& work, int nchnls, Render& out) {
  const std::string csound = commandPath("csound");
  const RunResult rendered =
      runBinary(csound, {"-d", "-h", "-f", "-o", "out.raw", "-+msg_color=0", "-m135", "song.orc", "song.sco"}, work.path());
  const std::string log = rendered.output + rendered.errors;
  ASSERT_EQ(rendered.status, 0) << log;
  const std::vector<std::string> problems = logProblems(log);
  EXPECT_TRUE(problems.empty()) << "first problem: " << (problems.empty() ? "" : problems.front());
  const std::string raw = readFile(work.file("out.raw"));
  const std::size_t frames = raw.size() / sizeof(float) / static_cast<std::size_t>(nchnls);
  out.channels.assign(static_cast<std::size_t>(nchnls), Signal{out.rate, std::vector<float>(frames)});
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < nchnls; ++c) {
      float value;
      std::memcpy(&value, raw.data() + (i * static_cast<std::size_t>(nchnls) + static_cast<std::size_t>(c)) * sizeof value,
                  sizeof value);
      out.channels[static_cast<std::size_t>(c)].samples[i] = value;
    }
  }
}

// The instrument of the track: the sine, an AIFF sample, a WAV sample.
enum class Sound { sine, aiff, wav };

// The instrument in mono or stereo.
struct Player {
  const char* name;
  Sound sound;
  int nchnls;
};

// Converts `midi` with expression (at givol 0.5 unless `chosenLevel`, which
// leaves the level to scorgen) and renders it, after `editOrchestra` where given.
Render convertAndRender(const TempDir& work, const std::string& midi, const Player& player,
                        const std::function<void(std::string&)>& editOrchestra = {}, bool chosenLevel = false) {
  Render result;
  writeFile(work.file("song.mid"), midi);
  writeFile(work.file("scorgen.cps"), "");
  std::string project = "sr 44100\nkr 4410\n" + std::string(chosenLevel ? "" : "givol 0.5\n") + "expression\nnchnls " +
                        std::to_string(player.nchnls) + "\n";
  // Eight seconds of 220 Hz, an AIFF sample played at a3: long enough for
  // every note, also bent an octave up.
  if (player.sound == Sound::aiff) {
    writeFile(work.file("tone_a3.aif"), aiffFile(1, false, 8.0));
    project += "miditrack 2\nsound tone_a3.aif\nendtrack\n";
  } else if (player.sound == Sound::wav) {
    writeFile(work.file("tone.wav"), wavFile(1, 8.0));
    project += "miditrack 2\nsound tone.wav\nendtrack\n";
  }
  writeFile(work.file("scorgen.pro"), project);
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  EXPECT_EQ(run.status, 0) << run.output;
  result.score = readFile(work.file("song.sco"));
  result.orchestra = readFile(work.file("song.orc"));
  if (editOrchestra) {
    editOrchestra(result.orchestra);
    writeFile(work.file("song.orc"), result.orchestra);
  }
  renderInCsound(work, player.nchnls, result);
  return result;
}

double cents(double ratio) { return 1200.0 * std::log2(ratio); }

double rmsDb(const Signal& signal, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * signal.rate);
  const auto end = std::min(signal.samples.size(), static_cast<std::size_t>(to * signal.rate));
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += double{signal.samples[i]} * signal.samples[i];
  return end > begin ? 10.0 * std::log10(std::max(sum / static_cast<double>(end - begin), 1e-30)) : -300.0;
}

// The Hann-windowed stretch of a signal from `from` to `to` seconds, and its
// power (in dB) at any frequency.
class Stretch {
 public:
  Stretch(const Signal& signal, double from, double to) : rate_(signal.rate) {
    const auto begin = static_cast<std::size_t>(from * signal.rate);
    const auto end = std::min(signal.samples.size(), static_cast<std::size_t>(to * signal.rate));
    const std::size_t n = end > begin ? end - begin : 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n));
      samples_.push_back(signal.samples[begin + i] * window);
    }
  }
  double powerDb(double hz) const {
    const double step = 2 * M_PI * hz / rate_;
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      re += samples_[i] * std::cos(step * static_cast<double>(i));
      im += samples_[i] * std::sin(step * static_cast<double>(i));
    }
    return 10 * std::log10(re * re + im * im + 1e-300);
  }
  // The loudest frequency between lowHz and highHz, to a fraction of a cent:
  // a scan in steps of one cent, refined by a parabola through the peak.
  double peakFrequency(double lowHz, double highHz) const {
    const double cent = std::pow(2.0, 1.0 / 1200);
    std::vector<double> powers;
    std::size_t at = 0;
    for (double hz = lowHz; hz <= highHz; hz *= cent) {
      powers.push_back(powerDb(hz));
      if (powers.back() > powers[at]) at = powers.size() - 1;
    }
    const double best = lowHz * std::pow(cent, static_cast<double>(at));
    if (at == 0 || at + 1 >= powers.size()) return best;
    const double a = powers[at - 1], b = powers[at], c = powers[at + 1];
    return best * std::pow(cent, 0.5 * (a - c) / (a - 2 * b + c));
  }

 private:
  int rate_;
  std::vector<double> samples_;
};

// The p4 (the sine's frequency) of the note statements of a score, in order.
std::vector<double> noteFrequencies(const std::string& score) {
  std::vector<double> found;
  std::istringstream lines(score);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("i0", 0) != 0) continue;
    std::istringstream fields(line);
    std::string instrument;
    double start, duration, hz;
    if (fields >> instrument >> start >> duration >> hz) found.push_back(hz);
  }
  return found;
}

class ExpressionRender : public ::testing::TestWithParam<Player> {};

void PrintTo(const Player& s, std::ostream* out) { *out << s.name; }

// Bend staircases over ranges of 2 and 12 semitones, each set by RPN 0,
// during one held note: every step sounds within 5 cents of the file's
// pitch from 10 ms after it on.
TEST_P(ExpressionRender, PitchFollowsTheBendAndItsRange) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  const Player& player = GetParam();
  TrackEvents track;
  const int steps[] = {-8192, -4096, 2048, 8191, 0, -1000};
  const double hold = 0.15;
  struct Expected {
    double at, cents;
  };
  std::vector<Expected> expected;
  std::vector<double> references;
  double t = 0.0;
  for (const int range : {2, 12}) {
    track.rangeRpn(ticks(t), 0, range);
    const double start = t + 0.05;
    references.push_back(start + 0.05);
    double at = start + 0.3;
    for (const int value : steps) {
      track.bend(ticks(at), 0, value);
      expected.push_back({at, value / 8192.0 * range * 100.0});
      at += hold;
    }
    track.note(ticks(start), ticks(at - start), 0, 57);
    track.bend(ticks(at + 0.05), 0, 0);
    t = at + 0.2;
  }
  TempDir work;
  const Render render = convertAndRender(work, midiFile(track), player);
  const Signal& left = render.channels[0];
  for (std::size_t r = 0; r < 2; ++r) {
    const double reference = scorgen::audio::zeroCrossingFrequency(left, references[r], references[r] + 0.2);
    ASSERT_GT(reference, 0.0);
    for (std::size_t i = r * 6; i < r * 6 + 6; ++i) {
      const double hz = scorgen::audio::zeroCrossingFrequency(left, expected[i].at + 0.010, expected[i].at + hold - 0.002);
      EXPECT_NEAR(cents(hz / reference), expected[i].cents, 5.0)
          << "range " << (r == 0 ? 2 : 12) << ", step at " << expected[i].at << " s";
    }
  }
}

// Modulation (CC1) and channel pressure each give a vibrato of 50 cents at
// 127 (half at 64) at 5 Hz from the note's start: the pitch of every 20 ms
// follows the file's curve within 5 cents.
TEST_P(ExpressionRender, ModulationAndPressureGiveVibrato) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  const Player& player = GetParam();
  TrackEvents track;
  struct Part {
    double start, depth;
  };
  const Part parts[] = {{0.1, 50.0}, {1.4, 50.0}, {2.7, 25.2}};
  track.note(ticks(0.0), ticks(0.05), 0, 57);  // a plain note, the reference
  track.control(ticks(0.09), 0, 1, 127);
  track.note(ticks(parts[0].start), ticks(1.1), 0, 57);
  track.control(ticks(1.3), 0, 1, 0);
  track.add(ticks(1.3), {0xD0, 127});
  track.note(ticks(parts[1].start), ticks(1.1), 0, 57);
  track.add(ticks(2.6), {0xD0, 64});
  track.note(ticks(parts[2].start), ticks(1.1), 0, 57);
  TempDir work;
  const Render render = convertAndRender(work, midiFile(track), player);
  const Signal& left = render.channels[0];
  const double reference = scorgen::audio::zeroCrossingFrequency(left, 0.005, 0.045);
  ASSERT_GT(reference, 0.0);
  for (const Part& part : parts) {
    for (double at = part.start + 0.1; at < part.start + 1.0; at += 0.02) {
      // The file's curve, averaged over the window as the measure averages it.
      double curve = 0.0;
      for (int i = 0; i < 100; ++i) curve += part.depth * std::sin(2 * M_PI * 5.0 * (at + 0.0002 * i - part.start));
      curve /= 100;
      const double hz = scorgen::audio::zeroCrossingFrequency(left, at, at + 0.02);
      EXPECT_NEAR(cents(hz / reference), curve, 5.0) << "depth " << part.depth << " at " << at << " s";
    }
  }
}

// Swells of volume (CC7) and expression (CC11): each level holds within 1 dB
// of 40 log10(value/127) dB for each, from 10 ms after its change on.
class ExpressionLevel : public ::testing::TestWithParam<Player> {};

// A WAV sample's gate holds its level for the first 80 percent of a note:
// the notes here last past that.
TEST_P(ExpressionLevel, LevelFollowsVolumeTimesExpression) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  const Player& player = GetParam();
  struct Step {
    int volume, expression;
  };
  const Step steps[] = {{127, 127}, {100, 127}, {64, 127}, {32, 127}, {127, 90}, {127, 40}, {80, 80}, {127, 127}};
  TrackEvents track;
  const double hold = 0.2;
  track.control(0, 0, 7, 127);
  track.note(ticks(0.05), ticks(2.3), 0, 57);
  for (std::size_t i = 0; i < 8; ++i) {
    const int at = ticks(0.1 + hold * static_cast<double>(i));
    track.control(at, 0, 7, steps[i].volume);
    track.control(at, 0, 11, steps[i].expression);
  }
  TempDir work;
  const Render render = convertAndRender(work, midiFile(track), player);
  for (const Signal& channel : render.channels) {
    const double full = rmsDb(channel, 0.1 + 0.01, 0.1 + hold);
    for (std::size_t i = 0; i < 8; ++i) {
      const double at = 0.1 + hold * static_cast<double>(i);
      const double want = 40 * std::log10(steps[i].volume / 127.0) + 40 * std::log10(steps[i].expression / 127.0);
      EXPECT_NEAR(rmsDb(channel, at + 0.01, at + hold), full + want, 1.0)
          << "volume " << steps[i].volume << ", expression " << steps[i].expression;
    }
  }
}

// Jumps of volume, expression, pan and bend on a low note, whose own
// waveform makes small steps: no sample-to-sample step exceeds the largest
// that the note makes before the jumps, raised by what the jumps allow (a
// pitch 2 semitones higher; in stereo a whole voice on one side, twice the
// level of the centre).
TEST_P(ExpressionRender, JumpsOfTheControllersMakeNoClick) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  const Player& player = GetParam();
  TrackEvents track;
  track.control(0, 0, 7, 127);  // the loudest the note will be
  track.note(ticks(0.05), ticks(2.0), 0, 33);
  track.control(ticks(0.5), 0, 7, 30);
  track.control(ticks(0.7), 0, 11, 50);
  track.control(ticks(0.9), 0, 7, 127);
  track.control(ticks(0.9), 0, 11, 127);
  track.control(ticks(1.1), 0, 10, 0);
  track.control(ticks(1.3), 0, 10, 127);
  track.bend(ticks(1.5), 0, 8191);
  track.bend(ticks(1.7), 0, -8192);
  track.control(ticks(1.8), 0, 7, 0);
  TempDir work;
  const Render render = convertAndRender(work, midiFile(track), player);
  for (const Signal& channel : render.channels) {
    double at = 0.0;
    const auto largestStep = [&](double from, double to) {
      double largest = 0.0;
      for (auto i = static_cast<std::size_t>(from * channel.rate); i < static_cast<std::size_t>(to * channel.rate); ++i) {
        const double step = std::fabs(double{channel.samples[i]} - channel.samples[i - 1]);
        if (step > largest) {
          largest = step;
          at = static_cast<double>(i) / channel.rate;
        }
      }
      return largest;
    };
    const double plain = largestStep(0.1, 0.5);
    ASSERT_GT(plain, 0.0);
    const double allowed = plain * std::pow(2.0, 2.0 / 12) * (player.nchnls == 2 ? 2.0 : 1.0) * 1.05;
    EXPECT_LE(largestStep(0.5, 2.0), allowed) << "at " << at << " s; the note's own largest step is " << plain;
  }
}

INSTANTIATE_TEST_SUITE_P(Csound, ExpressionRender,
                         ::testing::Values(Player{"sine_mono", Sound::sine, 1}, Player{"sine_stereo", Sound::sine, 2},
                                           Player{"aiff_mono", Sound::aiff, 1}, Player{"aiff_stereo", Sound::aiff, 2}),
                         [](const ::testing::TestParamInfo<Player>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Csound, ExpressionLevel,
                         ::testing::Values(Player{"sine_mono", Sound::sine, 1}, Player{"sine_stereo", Sound::sine, 2},
                                           Player{"aiff_mono", Sound::aiff, 1}, Player{"aiff_stereo", Sound::aiff, 2},
                                           Player{"wav_mono", Sound::wav, 1}, Player{"wav_stereo", Sound::wav, 2}),
                         [](const ::testing::TestParamInfo<Player>& info) { return std::string(info.param.name); });

// A pan sweep in stereo: left and right follow 1 - p and p of the place p
// (0 at pan 0, 0.5 at 64, 1 at 127) within 1 dB, the silent side stays silent.
TEST(ExpressionPan, LeftAndRightFollowThePanController) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  const int pans[] = {64, 0, 32, 96, 127, 64};
  for (const Sound sound : {Sound::sine, Sound::aiff, Sound::wav}) {
    const char* const name = sound == Sound::sine ? "sine" : sound == Sound::aiff ? "aiff" : "wav";
    TrackEvents track;
    const double hold = 0.2;
    track.note(ticks(0.05), ticks(2.0), 0, 57);
    for (std::size_t i = 0; i < 6; ++i) track.control(ticks(0.1 + hold * static_cast<double>(i)), 0, 10, pans[i]);
    TempDir work;
    const Render render = convertAndRender(work, midiFile(track), Player{"pan", sound, 2});
    ASSERT_EQ(render.channels.size(), 2u);
    const double centre = rmsDb(render.channels[0], 0.11, 0.1 + hold);
    EXPECT_NEAR(rmsDb(render.channels[1], 0.11, 0.1 + hold), centre, 0.1);
    for (std::size_t i = 1; i < 6; ++i) {
      const double at = 0.1 + hold * static_cast<double>(i);
      const double place = pans[i] <= 64 ? pans[i] / 128.0 : 0.5 + (pans[i] - 64) / 126.0;
      const double gains[] = {1 - place, place};
      for (std::size_t c = 0; c < 2; ++c) {
        const double level = rmsDb(render.channels[c], at + 0.01, at + hold);
        if (gains[c] == 0.0) {
          EXPECT_LT(level, centre - 80.0) << name << " channel " << c << " at pan " << pans[i];
        } else {
          EXPECT_NEAR(level, centre + 20 * std::log10(gains[c] / 0.5), 1.0)
              << name << " channel " << c << " at pan " << pans[i];
        }
      }
    }
  }
}

// What the statements of instr channelstate make of the channel: a probe
// instrument, added to the orchestra, prints the state at times between
// them. RPN 0 with its fine part, an NRPN that leaves the range alone, the
// bend kept in step with a new range, reset all controllers as FluidSynth
// takes it, and edited statements out of range, which change nothing.
TEST(ChannelState, StatementsSetTheStateAsAGeneralMidiSynthesizer) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  TrackEvents track;
  track.control(ticks(0.0), 0, 101, 0);
  track.control(ticks(0.0), 0, 100, 0);
  track.control(ticks(0.0), 0, 6, 12);
  track.control(ticks(0.0), 0, 38, 50);
  track.bend(ticks(0.2), 0, 8191);
  track.control(ticks(0.3), 0, 99, 1);
  track.control(ticks(0.3), 0, 98, 2);
  track.control(ticks(0.3), 0, 6, 3);
  track.control(ticks(0.4), 0, 101, 0);
  track.control(ticks(0.4), 0, 100, 0);
  track.control(ticks(0.4), 0, 6, 5);
  for (const auto& [controller, value] : {std::pair{7, 30}, {11, 40}, {10, 10}, {1, 90}, {64, 127}}) {
    track.control(ticks(0.45), 0, controller, value);
  }
  track.add(ticks(0.45), {0xD0, 70});
  track.add(ticks(0.45), {0xA0, 60, 55});
  track.control(ticks(0.5), 0, 121, 0);
  track.note(ticks(0.0), ticks(0.8), 0, 57);
  TempDir work;
  writeFile(work.file("song.mid"), midiFile(track));
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("scorgen.pro"), "sr 44100\nkr 4410\nnchnls 1\ngivol 0.1\nexpression\n");
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  ASSERT_EQ(run.status, 0) << run.output;
  std::string orchestra = readFile(work.file("song.orc"));
  orchestra +=
      "\tinstr 900\n"
      "printf_i \"state %g %g %g %g %g %g %g %g %g %g %g %g\\n\", 1, p4, i(gkmidibendrange, 1), i(gkmidibend, 1), "
      "i(gkmidicontrol, 1, 7), i(gkmidicontrol, 1, 11), i(gkmidicontrol, 1, 10), i(gkmidicontrol, 1, 1), "
      "i(gkmidicontrol, 1, 64), i(gkmidicontrol, 1, 101), i(gkmidipressure, 1), i(gkmidikeypressure, 1, 60), "
      "i(gkmidicontrol, 2, 7)\n"
      "\tendin\n";
  writeFile(work.file("song.orc"), orchestra);
  std::string score = readFile(work.file("song.sco"));
  const std::size_t end = score.rfind("\ne\n");
  ASSERT_NE(end, std::string::npos);
  // Beats at 120 per minute: twice the seconds. The edits: channel 17, controller 200, value 300.
  score.insert(end + 1,
               "i900 0.2 0.01 1\ni900 0.5 0.01 2\ni900 0.7 0.01 3\ni900 0.9 0.01 4\ni900 1.05 0.01 5\n"
               "i \"channelstate\" 1.2 0.000000001 176 17 7 1\ni \"channelstate\" 1.2 0.000000002 176 1 200 5\n"
               "i \"channelstate\" 1.2 0.000000003 176 1 7 300\ni900 1.3 0.01 6\n");
  writeFile(work.file("song.sco"), score);
  const RunResult rendered =
      runBinary(commandPath("csound"), {"-d", "-n", "-+msg_color=0", "-m0", "song.orc", "song.sco"}, work.path());
  const std::string log = rendered.output + rendered.errors;
  ASSERT_EQ(rendered.status, 0) << log;
  EXPECT_TRUE(logProblems(log).empty()) << logProblems(log).front();
  std::map<int, std::vector<double>> probes;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("state ", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    std::vector<double> values;
    for (double v; fields >> v;) values.push_back(v);
    if (!values.empty()) probes[static_cast<int>(values[0])] = std::vector<double>(values.begin() + 1, values.end());
  }
  const double top = 8191.0 / 8192;
  // range, bend, volume, expression, pan, modulation, pedal, RPN MSB, pressure, key pressure 60, volume of channel 2
  const std::map<int, std::vector<double>> expected = {
      {1, {12.5, 0, 100, 127, 64, 0, 0, 0, 0, 0, 100}},             // RPN 0: 12 semitones and 50 cents
      {2, {12.5, top * 12.5, 100, 127, 64, 0, 0, 0, 0, 0, 100}},    // bent to the top
      {3, {12.5, top * 12.5, 100, 127, 64, 0, 0, 0, 0, 0, 100}},    // data entry of an NRPN leaves the range
      {4, {5, top * 5, 30, 40, 10, 90, 127, 0, 70, 55, 100}},         // a new range bends the bend with it
      {5, {5, 0, 30, 127, 10, 0, 0, 127, 0, 0, 100}},                 // reset all controllers
      {6, {5, 0, 30, 127, 10, 0, 0, 127, 0, 0, 100}},                 // the edits out of range change nothing
  };
  for (const auto& [probe, want] : expected) {
    ASSERT_EQ(probes[probe].size(), want.size()) << "probe " << probe << " in\n" << log;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(probes[probe][i], want[i], 1e-4) << "probe " << probe << ", value " << i;
    }
  }
}

// An MPE chord: each note on a channel of its own bends its own way while
// the others hold, and one of them swells down: every note is found at its
// own pitch and level.
TEST(ExpressionMpe, EachNoteOfAChordBendsAndSwellsOnItsOwnChannel) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  struct Voice {
    int channel, key, bend, volume;
  };
  const Voice voices[] = {{1, 45, -8192, 100}, {2, 57, 0, 64}, {3, 69, 8191, 100}};
  TrackEvents track;
  for (const Voice& v : voices) {
    track.note(ticks(0.05), ticks(1.0), v.channel, v.key);
    track.bend(ticks(0.5), v.channel, v.bend);
    track.control(ticks(0.5), v.channel, 7, v.volume);
  }
  TempDir work;
  const Render render = convertAndRender(work, midiFile(track), Player{"mpe", Sound::sine, 1});
  const std::vector<double> frequencies = noteFrequencies(render.score);
  ASSERT_EQ(frequencies.size(), 3u) << render.score;
  const Stretch before(render.channels[0], 0.1, 0.45);
  const Stretch after(render.channels[0], 0.56, 0.95);
  for (std::size_t i = 0; i < 3; ++i) {
    const Voice& v = voices[i];
    const double semitone = std::pow(2.0, 1.0 / 12);
    const double was = before.peakFrequency(frequencies[i] / semitone, frequencies[i] * semitone);
    EXPECT_NEAR(cents(was / frequencies[i]), 0.0, 2.0) << "channel " << v.channel + 1;
    const double now = after.peakFrequency(was / semitone / semitone / semitone, was * semitone * semitone * semitone);
    EXPECT_NEAR(cents(now / was), v.bend / 8192.0 * 200.0, 5.0) << "channel " << v.channel + 1;
    // The windows differ in length: the levels compare per second.
    const double swell = after.powerDb(now) - before.powerDb(was) - 20 * std::log10(0.39 / 0.35);
    EXPECT_NEAR(swell, 40 * std::log10(v.volume / 100.0), 1.0) << "channel " << v.channel + 1;
  }
}

}  // namespace

namespace {

// The real files that bend, converted with expression for sine tracks and
// rendered: no error or warning, and no click. A click is a sample-to-sample
// step larger than the notes' own waveforms have: the same score is played
// a second time by an orchestra whose sine instrument writes, in place of
// its tone, the largest step that its tone can make at every sample (its
// level times 2 pi f / sr, f bent as it is, plus the slope of its release
// over a control period: Csound ends a note at the control period nearest
// its end, so the last sample of a release may stand that high), so that
// the sum of the notes bounds every step of the first render.
class RealFileRender : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFileRender, BendsAndControllersPlayWithoutClicks) {
  SCORGEN_NEED_TOOL(!commandPath("csound").empty(), "csound", "csound");
  const std::filesystem::path midi = corpusFile("valid", GetParam());
  if (midi.empty()) GTEST_SKIP() << missingCorpusFile("valid", GetParam());
  TempDir work;
  const Player player{"sine", Sound::sine, 1};
  const Render played = convertAndRender(work, readFile(midi.string()), player, {}, true);
  ASSERT_NE(played.score.find("\"channelstate\""), std::string::npos);
  const Render bound = convertAndRender(work, readFile(midi.string()), player, [](std::string& orchestra) {
    const std::string tone = "asig\toscil\tamp, icps*kpitch, ";
    for (std::size_t at = orchestra.find(tone); at != std::string::npos; at = orchestra.find(tone, at)) {
      const std::size_t end = orchestra.find('\n', at);
      orchestra.replace(at, end - at, "asig\t= amp*6.283185307*icps*kpitch/sr + iamp*ksmps/(0.02*sr)");
    }
  }, true);
  const std::vector<float>& x = played.channels[0].samples;
  const std::vector<float>& limit = bound.channels[0].samples;
  ASSERT_EQ(x.size(), limit.size());
  std::size_t worst = 1;
  double worstRatio = 0.0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const double step = std::fabs(double{x[i]} - x[i - 1]);
    const double allowed = std::max(limit[i], limit[i - 1]);
    const double ratio = step / (allowed + 1e-7);
    if (ratio > worstRatio) {
      worstRatio = ratio;
      worst = i;
    }
  }
  EXPECT_LE(worstRatio, 1.05) << "a step of " << std::fabs(double{x[worst]} - x[worst - 1]) << " at "
                              << static_cast<double>(worst) / played.rate << " s, where the notes allow "
                              << std::max(limit[worst], limit[worst - 1]);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealFileRender,
                         ::testing::Values("test-rpn-00-00-pitch-bend-range.mid", "midnight_snow_run.mid",
                                           "concerto_for_orchestra_1.mid"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
