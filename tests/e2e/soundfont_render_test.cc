// The SoundFont performance heard: small MIDI files converted with the
// project keyword soundfont, rendered by Csound through its FluidSynth
// opcodes with TimGM6mb, and each channel message's effect measured in the
// audio (a pitch, a level, a pan, a silence after the pedal goes up).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hex_fixture.h"
#include "run_binary.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const char* const soundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int rate = 44100;
constexpr int ticksPerBeat = 96;  // at 120 beats a minute: a beat is half a second

// --- MIDI files --------------------------------------------------------------

struct Event {
  uint32_t tick;
  std::string bytes;
};

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

Event note(uint32_t tick, int channel, int key, int velocity) { return {tick, bytes({0x90 | channel, key, velocity})}; }
Event noteOff(uint32_t tick, int channel, int key) { return {tick, bytes({0x80 | channel, key, 64})}; }
Event control(uint32_t tick, int channel, int controller, int value) {
  return {tick, bytes({0xB0 | channel, controller, value})};
}
Event program(uint32_t tick, int channel, int number) { return {tick, bytes({0xC0 | channel, number})}; }
Event bend(uint32_t tick, int channel, int lsb, int msb) { return {tick, bytes({0xE0 | channel, lsb, msb})}; }
Event channelPressure(uint32_t tick, int channel, int value) { return {tick, bytes({0xD0 | channel, value})}; }
Event keyPressure(uint32_t tick, int channel, int key, int value) {
  return {tick, bytes({0xA0 | channel, key, value})};
}

std::string variableLength(uint32_t value) {
  std::string out(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) != 0) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  return out;
}

// A track chunk of the events in the order given (their ticks must not fall),
// at `tempo` microseconds a beat.
std::string track(const std::vector<Event>& events, uint32_t tempo = 500000) {
  std::string data = variableLength(0) + bytes({0xFF, 0x51, 0x03, static_cast<int>(tempo >> 16),
                                                static_cast<int>(tempo >> 8 & 0xFF), static_cast<int>(tempo & 0xFF)});
  uint32_t now = 0;
  for (const Event& e : events) {
    data += variableLength(e.tick - now) + e.bytes;
    now = e.tick;
  }
  data += variableLength(ticksPerBeat) + bytes({0xFF, 0x2F, 0x00});
  return "MTrk" + be32(static_cast<uint32_t>(data.size())) + data;
}

// Format 0 for one track; format 1 for more, with an empty first track
// (converted with the header) so that the tracks count from 1.
std::string midiFile(const std::vector<std::vector<Event>>& tracks, uint32_t tempo = 500000) {
  std::string body;
  if (tracks.size() > 1) body += track({}, tempo);
  for (const auto& t : tracks) body += track(t, tempo);
  const uint16_t count = static_cast<uint16_t>(tracks.size() > 1 ? tracks.size() + 1 : 1);
  return "MThd" + be32(6) + be16(tracks.size() > 1 ? 1 : 0) + be16(count) + be16(ticksPerBeat) + body;
}

// --- rendering and measuring ---------------------------------------------------

struct Audio {
  std::vector<float> left, right;  // full scale 1
  std::string score;               // the score it was rendered from
  std::string log;                 // Csound's messages
};

// The frames from `from` to `to` seconds.
std::pair<std::size_t, std::size_t> frames(const Audio& a, double from, double to) {
  const std::size_t begin = std::min(a.left.size(), static_cast<std::size_t>(from * rate));
  const std::size_t end = std::min(a.left.size(), static_cast<std::size_t>(to * rate));
  return {begin, std::max(begin, end)};
}

double toDb(double power) { return 10.0 * std::log10(power + 1e-20); }

// Level in dB full scale of one channel (0 left, 1 right) or of both (-1).
double level(const Audio& a, double from, double to, int channel = -1) {
  const auto [begin, end] = frames(a, from, to);
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const double l = a.left[i], r = a.right[i];
    sum += channel == 0 ? l * l : channel == 1 ? r * r : (l * l + r * r) / 2;
  }
  return toDb(end > begin ? sum / static_cast<double>(end - begin) : 0.0);
}

// Fundamental in Hz by autocorrelation of the mono signal, 60 to 1500 Hz.
double pitch(const Audio& a, double from, double to) {
  const auto [begin, end] = frames(a, from, to);
  std::vector<double> x;
  for (std::size_t i = begin; i < end; ++i) x.push_back(a.left[i] + a.right[i]);
  const int minLag = rate / 1500, maxLag = rate / 60;
  if (x.size() < static_cast<std::size_t>(2 * maxLag)) return 0.0;
  const std::size_t n = x.size() - static_cast<std::size_t>(maxLag);
  std::vector<double> r(static_cast<std::size_t>(maxLag + 1));
  for (int lag = 0; lag <= maxLag; ++lag) {
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i) s += x[i] * x[i + static_cast<std::size_t>(lag)];
    r[static_cast<std::size_t>(lag)] = s;
  }
  // The first lag whose correlation comes near the best one: the period, not a multiple of it.
  const double best = *std::max_element(r.begin() + minLag, r.end());
  for (int lag = minLag + 1; lag < maxLag; ++lag) {
    const double v = r[static_cast<std::size_t>(lag)];
    if (v >= 0.9 * best && v >= r[static_cast<std::size_t>(lag - 1)] && v >= r[static_cast<std::size_t>(lag + 1)]) {
      // Parabolic refinement of the peak.
      const double y0 = r[static_cast<std::size_t>(lag - 1)], y2 = r[static_cast<std::size_t>(lag + 1)];
      const double shift = 0.5 * (y0 - y2) / (y0 - 2 * v + y2);
      return rate / (lag + (std::isfinite(shift) ? shift : 0.0));
    }
  }
  return 0.0;
}

// Sign changes a second of the mono signal: high for noise, low for a low tone.
double crossingsPerSecond(const Audio& a, double from, double to) {
  const auto [begin, end] = frames(a, from, to);
  int changes = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    if ((a.left[i - 1] + a.right[i - 1] < 0) != (a.left[i] + a.right[i] < 0)) ++changes;
  }
  return end > begin ? changes * static_cast<double>(rate) / static_cast<double>(end - begin) : 0.0;
}

Audio readWav(const std::string& wav) {
  Audio a;
  const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(wav[i])); };
  for (std::size_t pos = 12; pos + 8 <= wav.size();) {
    const uint32_t size = byte(pos + 4) | byte(pos + 5) << 8 | byte(pos + 6) << 16 | byte(pos + 7) << 24;
    if (wav.compare(pos, 4, "data") == 0) {
      for (std::size_t i = pos + 8; i + 3 < wav.size() && i + 3 < pos + 8 + size; i += 4) {
        a.left.push_back(static_cast<int16_t>(byte(i) | byte(i + 1) << 8) / 32768.0f);
        a.right.push_back(static_cast<int16_t>(byte(i + 2) | byte(i + 3) << 8) / 32768.0f);
      }
      break;
    }
    pos += 8 + size + (size & 1);
  }
  return a;
}

// True when Csound lists the fluid opcodes (Debian package csound-plugins).
bool haveFluidOpcodes() {
  const std::string csound = commandPath("csound");
  if (csound.empty()) return false;
  TempDir dir;
  const RunResult list = runBinary(csound, {"-z1"}, dir.path());
  return (list.output + list.errors).find("fluidEngine") != std::string::npos;
}

// Csound with its fluid opcodes and the SoundFont, or a skip (a failure
// where CI is set) that names the package to install.
#define REQUIRE_TOOLS()                                                                              \
  do {                                                                                               \
    SCORGEN_NEED_TOOL(commandExists("csound"), "csound", "csound");                                  \
    SCORGEN_NEED_TOOL(haveFluidOpcodes(), "Csound's fluid opcodes", "csound-plugins");               \
    SCORGEN_NEED_TOOL(fs::exists(soundFontPath), std::string(soundFontPath), "timgm6mb-soundfont"); \
  } while (0)

// Converts the file with "soundfont" and the extra project lines, renders it
// in stereo at 44.1 kHz, and checks that Csound reports nothing wrong. A
// non-empty `engine` replaces the first two arguments of fluidEngine (chorus
// and reverb) in the orchestra, as a user editing it would.
Audio render(const std::string& midi, const std::string& project = "", const std::string& engine = "",
             const std::string& font = soundFontPath) {
  TempDir work;
  writeFile(work.file("song.mid"), midi);
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("scorgen.pro"), "sr 44100\nnchnls 2\nsoundfont " + font + "\n" + project);
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  EXPECT_EQ(run.status, 0) << run.output;
  if (!engine.empty()) {
    std::string orc = readFile(work.file("song.orc"));
    const std::string line = "fluidEngine\t0, 0,";
    const std::size_t at = orc.find(line);
    EXPECT_NE(at, std::string::npos) << orc;
    if (at != std::string::npos) orc.replace(at, line.size(), "fluidEngine\t" + engine + ",");
    writeFile(work.file("song.orc"), orc);
  }
  // Debian's FluidSynth loads samples on OpenMP threads, which still spin
  // when a short render ends; without a passive wait Csound then crashes at
  // times when it unloads the library.
  const std::string command = "cd '" + work.path() +
                              "' && OMP_WAIT_POLICY=PASSIVE csound -d -W -s -o out.wav -+msg_color=0 song.orc song.sco "
                              "> csound.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << readFile(work.file("csound.log"));
  const std::string log = readFile(work.file("csound.log"));
  EXPECT_NE(log.find("0 errors in performance"), std::string::npos) << log;
  EXPECT_EQ(log.find("error:"), std::string::npos) << log;
  EXPECT_NE(log.find("overall samples out of range:        0        0"), std::string::npos) << log;
  Audio audio = readWav(readFile(work.file("out.wav")));
  audio.score = readFile(work.file("song.sco"));
  audio.log = log;
  EXPECT_GE(audio.left.size(), static_cast<std::size_t>(rate / 2)) << "nothing rendered";
  return audio;
}

// FluidSynth's own render of the file, as the engine inside Csound is set:
// gain 0.5, reverb and chorus off.
Audio fluidSynthRender(const std::string& midi, const std::string& font = soundFontPath) {
  TempDir work;
  writeFile(work.file("song.mid"), midi);
  const std::string command = "cd '" + work.path() + "' && fluidsynth -ni -q -g 0.5 -R 0 -C 0 -r 44100 -F fluid.wav " +
                              font + " song.mid > fluid.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << readFile(work.file("fluid.log"));
  return readWav(readFile(work.file("fluid.wav")));
}

#define REQUIRE_FLUIDSYNTH() SCORGEN_NEED_TOOL(commandExists("fluidsynth"), "fluidsynth", "fluidsynth")

constexpr int flute = 73;
constexpr int organ = 19;  // holds its level while the key is down

// --- the cases -----------------------------------------------------------------

TEST(SoundFontRender, KeyAsSentAndVelocityAsLevel) {
  REQUIRE_TOOLS();
  const Audio a = render(midiFile({{program(0, 0, flute), note(0, 0, 69, 110), noteOff(192, 0, 69),
                                    note(192, 0, 69, 40), noteOff(384, 0, 69)}}));
  EXPECT_NEAR(pitch(a, 0.3, 0.8), 440.0, 440.0 * 0.01) << "key 69 sounds at 440 Hz";
  EXPECT_GT(level(a, 0.3, 0.8) - level(a, 1.3, 1.8), 6.0) << "velocity 40 is quieter than 110";
}

// A program change acts on the notes that start at its own tick, also when it
// comes after them in the file, in a later track (and so later in the score),
// and at a tick after the start, when the instrument of the later track has
// the higher number; of two program changes at one tick, the later one in
// the file wins, however long the score.
TEST(SoundFontRender, ProgramChangeAtTheNotesTickInAnyTrack) {
  REQUIRE_TOOLS();
  struct Case {
    const char* what;
    std::vector<std::vector<Event>> tracks;
    double start;  // seconds: the note whose program is heard, 2 s long
  };
  const std::vector<Event> notes = {note(0, 0, 69, 100), noteOff(384, 0, 69)};
  const std::vector<Event> later = {note(0, 0, 64, 100), noteOff(96, 0, 64), note(96, 0, 69, 100),
                                    noteOff(480, 0, 69)};
  const Audio piano = render(midiFile({notes}));
  // The piano fades while the key is held, the organ does not.
  EXPECT_GT(level(piano, 0.1, 0.3) - level(piano, 1.5, 1.9), 8.0);
  // 17,000 controller messages without effect on channel 16: two score lines
  // each, so that the last track's lines lie beyond 32767, where Csound's
  // count of the score's lines wraps.
  std::vector<Event> filler;
  for (uint32_t i = 0; i < 17000; ++i) filler.push_back(control(i / 50, 15, 2, 0));
  const Case cases[] = {
      {"same track, after the note", {{note(0, 0, 69, 100), program(0, 0, organ), noteOff(384, 0, 69)}}, 0.0},
      {"a track after more than 32767 score lines, over the first track's program",
       {{program(0, 0, 0), note(0, 0, 69, 100), noteOff(384, 0, 69)}, filler, {program(0, 0, organ)}}, 0.0},
      {"later track", {notes, {program(0, 0, organ)}}, 0.0},
      {"later track, at beat 2", {later, {program(96, 0, organ)}}, 0.5},
      {"later track, bank and program after the note",
       {later, {control(96, 0, 0, 0), program(96, 0, organ)}}, 0.5},
  };
  for (const Case& c : cases) {
    const Audio a = render(midiFile(c.tracks));
    EXPECT_LT(std::abs(level(a, c.start + 0.1, c.start + 0.3) - level(a, c.start + 1.5, c.start + 1.9)), 3.0)
        << c.what << "\n" << a.score;
  }
}

// TimGM6mb has bank 0 and 128 only: a program of another bank falls back to
// bank 0 as FluidSynth does, and the drum channel keeps bank 128.
TEST(SoundFontRender, BankSelectFallsBackLikeFluidSynth) {
  REQUIRE_TOOLS();
  const Audio a = render(midiFile({{control(0, 0, 0, 8), control(0, 0, 32, 1), program(0, 0, organ),
                                    note(0, 0, 69, 100), noteOff(384, 0, 69)}}));
  EXPECT_LT(std::abs(level(a, 0.1, 0.3) - level(a, 1.5, 1.9)), 3.0) << "plays the organ of bank 0";
}

// Level of the signal's first difference against the signal's own: about
// -24 dB for a sine at 440 Hz, higher for a tone with overtones.
double brightness(const Audio& a, double from, double to) {
  Audio difference = a;
  for (std::size_t i = 1; i < a.left.size(); ++i) {
    difference.left[i] = a.left[i] - a.left[i - 1];
    difference.right[i] = a.right[i] - a.right[i - 1];
  }
  return level(difference, from, to) - level(a, from, to);
}

// The engine keeps each channel's bank, whatever track selected it and in
// the file's time order, as FluidSynth does: with FluidR3_GM, program 80 is a
// square lead in bank 0 and a sine in bank 8.
TEST(SoundFontRender, BankSelectOfAnyTrackInTimeOrder) {
  REQUIRE_TOOLS();
  REQUIRE_FLUIDSYNTH();
  const std::string fluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  SCORGEN_NEED_TOOL(fs::exists(fluidR3), fluidR3, "fluid-soundfont-gm");
  struct Case {
    const char* what;
    std::vector<std::vector<Event>> tracks;  // the lead plays from 0.5 s to 1.5 s
    bool sine;
  };
  const std::vector<Event> lead = {program(48, 0, 80), note(48, 0, 69, 100), noteOff(144, 0, 69)};
  std::vector<Event> ownBank = {control(0, 0, 0, 8)};
  ownBank.insert(ownBank.end(), lead.begin(), lead.end());
  const Case cases[] = {
      {"no bank select", {lead}, false},
      {"bank 8 in the same track", {ownBank}, true},
      {"bank 8 in a later track, before the program change", {lead, {control(0, 0, 0, 8)}}, true},
      {"bank 8 in an earlier track", {{control(0, 0, 0, 8)}, lead}, true},
      {"bank 0 from another track after the track's own bank 8", {ownBank, {control(24, 0, 0, 0)}}, false},
      {"bank 8 in a later track after the program change", {lead, {control(96, 0, 0, 8)}}, false},
  };
  for (const Case& c : cases) {
    const std::string midi = midiFile(c.tracks);
    const Audio engine = render(midi, "", "", fluidR3);
    const double heard = brightness(engine, 0.7, 1.4);
    EXPECT_NEAR(heard, brightness(fluidSynthRender(midi, fluidR3), 0.7, 1.4), 1.0) << c.what << "\n" << engine.score;
    if (c.sine) {
      EXPECT_LT(heard, -20.0) << c.what;
    } else {
      EXPECT_GT(heard, -18.0) << c.what;
    }
  }
}

// A system-exclusive message: 0xF0, its length and the bytes after 0xF0.
Event sysex(uint32_t tick, std::initializer_list<int> values) {
  return {tick, bytes({0xF0, static_cast<int>(values.size())}) + bytes(values)};
}

// GM System On, GS reset and XG System On reset the engine as FluidSynth
// does (volume 40 back to 100, program 0); a GS rhythm-part message makes
// channel 1 a drum part and channel 10 melodic, keeping its bank 128; other
// system-exclusive messages change nothing.
TEST(SoundFontRender, SystemMessagesAsInFluidSynth) {
  REQUIRE_TOOLS();
  REQUIRE_FLUIDSYNTH();
  struct Case {
    const char* what;
    Event message;  // at 1 s, between a soft organ note and a note of channel 1, then of channel 10
    bool resets;
  };
  // FluidSynth takes the messages for its device ID, 0, and for every device, 127.
  const Case cases[] = {
      {"GM System On", sysex(192, {0x7E, 0x7F, 0x09, 0x01, 0xF7}), true},
      {"GS reset", sysex(192, {0x41, 0x7F, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}), true},
      {"XG System On", sysex(192, {0x43, 0x00, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), true},
      {"GS reset with a wrong checksum", sysex(192, {0x41, 0x7F, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x42, 0xF7}),
       false},
      {"GS reset for device 16", sysex(192, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}), false},
      {"GS rhythm part on channel 1",
       sysex(192, {0x41, 0x7F, 0x42, 0x12, 0x40, 0x11, 0x15, 0x02, 0x18, 0xF7}), false},
      {"GS melodic channel 10", sysex(192, {0x41, 0x7F, 0x42, 0x12, 0x40, 0x10, 0x15, 0x00, 0x1B, 0xF7}), false},
  };
  for (const Case& c : cases) {
    const std::string midi =
        midiFile({{program(0, 0, organ), control(0, 0, 7, 40), note(0, 0, 60, 100), noteOff(96, 0, 60), c.message,
                   note(192, 0, 48, 110), noteOff(288, 0, 48), note(384, 9, 48, 110), noteOff(480, 9, 48)}});
    const Audio engine = render(midi);
    const Audio fluid = fluidSynthRender(midi);
    for (const double at : {1.0, 2.0}) {
      EXPECT_NEAR(level(engine, at + 0.05, at + 0.4), level(fluid, at + 0.05, at + 0.4), 1.0) << c.what << " at " << at;
      EXPECT_NEAR(brightness(engine, at + 0.05, at + 0.4), brightness(fluid, at + 0.05, at + 0.4), 1.0)
          << c.what << " at " << at;
    }
    if (c.resets) {
      EXPECT_GT(level(engine, 1.05, 1.4) - level(engine, 0.05, 0.4), 5.0) << c.what << ": volume 100 again";
    }
  }
}

TEST(SoundFontRender, VolumeExpressionAndResetSetTheLevel) {
  REQUIRE_TOOLS();
  // An organ held for 8 beats: volume 40 at beat 2, back to 100 (the start
  // value) at beat 4, expression 40 at beat 5, and reset all controllers
  // (expression 127 again, volume kept) at beat 7.
  const Audio a = render(midiFile({{program(0, 0, organ), note(0, 0, 69, 100), control(192, 0, 7, 40),
                                    control(384, 0, 7, 100), control(480, 0, 11, 40), control(672, 0, 121, 0),
                                    noteOff(768, 0, 69)}}));
  const double full = level(a, 0.4, 0.9);
  EXPECT_GT(full - level(a, 1.1, 1.9), 12.0) << "volume 40";
  EXPECT_LT(std::abs(full - level(a, 2.1, 2.4)), 2.0) << "volume 100 again";
  EXPECT_GT(full - level(a, 2.6, 3.4), 12.0) << "expression 40";
  EXPECT_LT(std::abs(full - level(a, 3.6, 3.9)), 2.0) << "reset all controllers";
}

TEST(SoundFontRender, PanSendsTheNoteToOneSide) {
  REQUIRE_TOOLS();
  const Audio a = render(midiFile({{program(0, 0, organ), control(0, 0, 10, 0), note(0, 0, 69, 100),
                                    noteOff(192, 0, 69), control(192, 0, 10, 127), note(192, 0, 69, 100),
                                    noteOff(384, 0, 69)}}));
  EXPECT_GT(level(a, 0.2, 0.8, 0) - level(a, 0.2, 0.8, 1), 15.0) << "pan 0: left";
  EXPECT_GT(level(a, 1.2, 1.8, 1) - level(a, 1.2, 1.8, 0), 15.0) << "pan 127: right";
}

// Seconds from the start to the last sample above -90 dB full scale.
double lastSound(const Audio& a) {
  for (std::size_t i = a.left.size(); i-- > 0;) {
    if (std::max(std::abs(a.left[i]), std::abs(a.right[i])) > 3.2e-5f) return static_cast<double>(i) / rate;
  }
  return 0.0;
}

// The performance runs on after the last note-off while the SoundFont's
// release sounds, as long as FluidSynth's does, and ends soon after it; a
// pedal still down at the end holds nothing, as FluidSynth's player
// releases every note at the end of the file.
TEST(SoundFontRender, PerformanceEndsAfterTheDecay) {
  REQUIRE_TOOLS();
  REQUIRE_FLUIDSYNTH();
  struct Case {
    int instrument;
    bool pedal;
  };
  for (const Case c : {Case{0, false}, Case{flute, false}, Case{organ, false}, Case{organ, true}}) {
    std::vector<Event> events = {program(0, 0, c.instrument), note(0, 0, 60, 110), note(0, 0, 64, 110),
                                 noteOff(96, 0, 60), noteOff(96, 0, 64)};
    if (c.pedal) events.insert(events.begin() + 1, control(0, 0, 64, 127));
    const std::string midi = midiFile({events});
    const Audio engine = render(midi);
    const double fluidEnd = lastSound(fluidSynthRender(midi));
    const double length = static_cast<double>(engine.left.size()) / rate;
    const std::string what = "program " + std::to_string(c.instrument) + (c.pedal ? " with the pedal" : "");
    EXPECT_GT(fluidEnd, 0.7) << "a release after the note-off at 0.5 s, " << what;
    EXPECT_NEAR(lastSound(engine), fluidEnd, 0.05) << what;
    EXPECT_GE(length, fluidEnd) << what;
    EXPECT_LT(length, fluidEnd + 0.5) << what;
  }
}

// The output's soft clip bends the peaks above 80 percent of full scale and
// Csound prints how many samples it bent; the keyword gain sets the level.
TEST(SoundFontRender, GainSetsTheLevelAndBentSamplesAreCounted) {
  REQUIRE_TOOLS();
  std::vector<Event> chord = {program(0, 0, organ)};
  for (int key = 48; key <= 72; key += 3) chord.push_back(note(0, 0, key, 127));
  for (int key = 48; key <= 72; key += 3) chord.push_back(noteOff(192, 0, key));
  const std::string midi = midiFile({chord});
  const auto bent = [](const Audio& a) {
    const std::string text = "SoundFont engine: ";
    const std::size_t at = a.log.find(text);
    return at == std::string::npos ? -1L : std::atol(a.log.c_str() + at + text.size());
  };
  const Audio loud = render(midi, "gain 3\n");
  const Audio soft = render(midi, "gain 0.05\n");
  EXPECT_GT(bent(loud), 1000) << loud.log;
  EXPECT_EQ(bent(soft), 0) << soft.log;
  EXPECT_NE(soft.log.find("0 samples bent by the soft clip above 80 percent of full scale"), std::string::npos);
  // A tenth of the gain: 20 dB quieter where the clip does not bend.
  const Audio quiet = render(midi, "gain 0.005\n");
  EXPECT_NEAR(level(soft, 0.2, 0.8) - level(quiet, 0.2, 0.8), 20.0, 0.5);
}

// Lowest and highest fundamental in 50 ms windows from `from` to `to` seconds.
std::pair<double, double> pitchRange(const Audio& a, double from, double to) {
  double low = 1e9, high = 0.0;
  for (double t = from; t + 0.05 <= to; t += 0.025) {
    const double hz = pitch(a, t, t + 0.05);
    low = std::min(low, hz);
    high = std::max(high, hz);
  }
  return {low, high};
}

// The modulation wheel adds the SoundFont's vibrato: the flute's pitch swings
// by about 40 cents each way instead of staying within a few hertz.
TEST(SoundFontRender, ModulationWheelAddsVibrato) {
  REQUIRE_TOOLS();
  const auto flute = [](std::vector<Event> before) {
    before.insert(before.begin(), program(0, 0, ::flute));
    before.insert(before.end(), {note(0, 0, 69, 100), noteOff(384, 0, 69)});
    return render(midiFile({before}));
  };
  const auto [plainLow, plainHigh] = pitchRange(flute({}), 0.3, 1.8);
  const auto [low, high] = pitchRange(flute({control(0, 0, 1, 127)}), 0.3, 1.8);
  EXPECT_LT(plainHigh - plainLow, 8.0);
  EXPECT_LT(low, 436.0);
  EXPECT_GT(high, 450.0);
}

// Channel pressure adds the vibrato of FluidSynth's default modulator, as
// deep as in FluidSynth's own render, on a note already sounding and after
// an RPN that the pressure must leave selected; key pressure changes
// nothing, in FluidSynth as in the engine.
TEST(SoundFontRender, PressureAsInFluidSynth) {
  REQUIRE_TOOLS();
  REQUIRE_FLUIDSYNTH();
  struct Case {
    const char* what;
    std::vector<Event> events;  // before a flute's A4, from 0 to 2 s
  };
  const Case cases[] = {
      {"no pressure", {}},
      {"full pressure", {channelPressure(0, 0, 127)}},
      {"half pressure on a sounding note", {channelPressure(48, 0, 64)}},
      {"key pressure", {keyPressure(48, 0, 69, 127)}},
      // The bend range set after the pressure still goes to RPN 0.
      {"pressure between RPN 0 and its data entry",
       {control(0, 0, 101, 0), control(0, 0, 100, 0), channelPressure(0, 0, 100), control(0, 0, 6, 12),
        bend(0, 0, 0, 80)}},
  };
  for (const Case& c : cases) {
    std::vector<Event> events = {program(0, 0, flute)};
    events.insert(events.end(), c.events.begin(), c.events.end());
    events.insert(events.begin() + 1, note(0, 0, 69, 100));
    events.push_back(noteOff(384, 0, 69));
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
    const std::string midi = midiFile({events});
    const auto [low, high] = pitchRange(render(midi), 0.6, 1.8);
    const auto [fluidLow, fluidHigh] = pitchRange(fluidSynthRender(midi), 0.6, 1.8);
    EXPECT_NEAR(low, fluidLow, 1.5) << c.what;
    EXPECT_NEAR(high, fluidHigh, 1.5) << c.what;
  }
}

// Reverb and chorus sends (91, 93) and the soft pedal (67) reach the engine.
// As written, the engine has reverb and chorus off like the FluidSynth render
// it is compared with (-R 0 -C 0), and FluidSynth gives the soft pedal no
// effect: the sound is the same. With reverb or chorus switched on in the
// orchestra, the sends are heard: a reverb tail after the note, a chorus that
// changes the sound while it plays.
TEST(SoundFontRender, EffectSendsAndSoftPedal) {
  REQUIRE_TOOLS();
  // A flute for half a second; a reset of the modulation wheel at 2 s keeps
  // the score going for the tail.
  const auto flute = [](int controller, int value, const std::string& engine = "") {
    return render(midiFile({{program(0, 0, ::flute), control(0, 0, controller, value), note(0, 0, 69, 100),
                             noteOff(96, 0, 69), control(384, 0, 1, 0)}}),
                  "", engine);
  };
  const Audio dry = flute(91, 0);
  for (const int controller : {91, 93, 67}) {
    const Audio sent = flute(controller, 127);
    EXPECT_NE(sent.score.find(" 176  1  " + std::to_string(controller) + " 127\n"), std::string::npos) << sent.score;
    EXPECT_LT(std::abs(level(sent, 0.1, 0.5) - level(dry, 0.1, 0.5)), 0.1) << "controller " << controller;
  }
  const Audio reverbDry = flute(91, 0, "0, 1"), reverb = flute(91, 127, "0, 1");
  // Reverb on: a tail after the release, which the full send makes louder.
  EXPECT_GT(level(reverbDry, 0.9, 1.3) - level(dry, 0.9, 1.3), 15.0) << "a reverb tail";
  EXPECT_GT(level(reverb, 0.9, 1.3) - level(reverbDry, 0.9, 1.3), 4.0) << "a louder tail with send 127";
  const Audio chorusDry = flute(93, 0, "1, 0"), chorus = flute(93, 127, "1, 0");
  Audio difference = chorus;
  for (std::size_t i = 0; i < std::min(chorus.left.size(), chorusDry.left.size()); ++i) {
    difference.left[i] -= chorusDry.left[i];
    difference.right[i] -= chorusDry.right[i];
  }
  EXPECT_GT(level(difference, 0.1, 0.5) - level(chorusDry, 0.1, 0.5), -10.0) << "the chorus changes the sound";
}

// A note released under a pedal sounds on until the pedal goes up, then
// falls silent; all notes off and all sound off end a held note.
TEST(SoundFontRender, PedalsHoldAndNotesOffEnd) {
  REQUIRE_TOOLS();
  struct Held {
    const char* what;
    std::vector<Event> events;  // an organ key down from tick 0
    double endsAfter;           // seconds: the note must be silent 0.4 s after this
  };
  const Held cases[] = {
      {"sustain", {control(0, 0, 64, 127), noteOff(96, 0, 69), control(288, 0, 64, 0)}, 1.5},
      {"sostenuto", {control(48, 0, 66, 127), noteOff(96, 0, 69), control(288, 0, 66, 0)}, 1.5},
      {"all notes off", {control(288, 0, 123, 0), noteOff(480, 0, 69)}, 1.5},
      {"all sound off", {control(288, 0, 120, 0), noteOff(480, 0, 69)}, 1.5},
  };
  for (const Held& c : cases) {
    std::vector<Event> events = {program(0, 0, organ), note(0, 0, 69, 100)};
    events.insert(events.end(), c.events.begin(), c.events.end());
    const Audio a = render(midiFile({events}));
    const double sounding = level(a, 0.1, 0.4);
    EXPECT_LT(sounding - level(a, 0.9, 1.3), 3.0) << c.what << ": still held";
    EXPECT_GT(sounding - level(a, c.endsAfter + 0.4, c.endsAfter + 0.9), 50.0) << c.what << ": silent after\n"
                                                                                << a.score;
  }
}

TEST(SoundFontRender, PitchBendFollowsTheBendRange) {
  REQUIRE_TOOLS();
  // Key 57 (220 Hz) bent to the top: two semitones by default, twelve after
  // RPN 0 (101, 100, then data entry 6 and 38) sets the range to 12.
  const std::vector<Event> bent = {bend(0, 0, 127, 127), note(0, 0, 57, 100), noteOff(192, 0, 57)};
  std::vector<Event> wide = {control(0, 0, 101, 0), control(0, 0, 100, 0), control(0, 0, 6, 12),
                             control(0, 0, 38, 0)};
  wide.insert(wide.end(), bent.begin(), bent.end());
  for (auto [events, hz] : {std::pair{bent, 220.0 * std::pow(2.0, 2.0 / 12)}, std::pair{wide, 440.0}}) {
    events.insert(events.begin(), program(0, 0, flute));
    const Audio a = render(midiFile({events}));
    EXPECT_NEAR(pitch(a, 0.3, 0.8), hz, hz * 0.01) << a.score;
  }
  // A bend alone at its time, in the middle of a note, and one from another
  // track that sets the range back to 2 at the note's start (after the bend,
  // in file order, as a player takes the tracks).
  const Audio later = render(midiFile({{program(0, 0, flute), note(0, 0, 57, 100), bend(96, 0, 0, 64),
                                        bend(192, 0, 127, 127), noteOff(384, 0, 57)}}));
  EXPECT_NEAR(pitch(later, 0.1, 0.4), 220.0, 2.2) << later.score;
  EXPECT_NEAR(pitch(later, 1.2, 1.8), 220.0 * std::pow(2.0, 2.0 / 12), 2.5) << later.score;
  const Audio reset = render(midiFile({wide, {control(0, 0, 101, 0), control(0, 0, 100, 0), control(0, 0, 6, 2)}}));
  EXPECT_NEAR(pitch(reset, 0.3, 0.8), 220.0 * std::pow(2.0, 2.0 / 12), 2.5) << reset.score;
  // Data entry after an NRPN (99, 98) leaves the bend range alone.
  std::vector<Event> nrpn = {program(0, 0, flute), control(0, 0, 99, 0), control(0, 0, 98, 0), control(0, 0, 6, 12)};
  nrpn.insert(nrpn.end(), bent.begin(), bent.end());
  const Audio unchanged = render(midiFile({nrpn}));
  EXPECT_NEAR(pitch(unchanged, 0.3, 0.8), 220.0 * std::pow(2.0, 2.0 / 12), 2.5) << unchanged.score;
}

// A key struck again while its note sounds, or while its release rings, has
// the tail of the previous note under it, as in FluidSynth's render: the two
// voices of one sample add in the phase that their distance in frames gives,
// so the level after the new note-on depends on where each note starts in
// the engine's blocks of 64 frames. The file's ticks are milliseconds (96 a
// beat of 96 ms), so that FluidSynth's player, which rounds its clock to the
// nearest tick, sends each event in the block of its exact time.
TEST(SoundFontRender, KeyStruckAgainSoundsLikeFluidSynth) {
  REQUIRE_TOOLS();
  REQUIRE_FLUIDSYNTH();
  constexpr int vibraphone = 11;  // a long release
  const uint32_t tempo = 96000;
  // (tick = ms) Struck again after a note-off of the same tick, during the
  // note without a note-off, and 40 ms after its note-off. At these times a
  // note placed in the control period of its start (not in FluidSynth's
  // block) lies a block nearer to or farther from the previous one than in
  // FluidSynth's render: 1.2 to 2.8 dB less.
  const std::vector<Event> events = {
      program(0, 0, vibraphone), note(12094, 0, 64, 110), noteOff(12623, 0, 64), note(12623, 0, 64, 110),
      noteOff(13123, 0, 64),     note(16397, 0, 64, 110), note(17013, 0, 64, 110), noteOff(17513, 0, 64),
      note(20848, 0, 64, 110),   noteOff(21482, 0, 64),  note(21522, 0, 64, 110), noteOff(22022, 0, 64)};
  const std::string midi = midiFile({events}, tempo);
  const Audio ours = render(midi);
  const Audio theirs = fluidSynthRender(midi);
  for (const double struck : {12.623, 17.013, 21.522}) {
    const double ourLevel = level(ours, struck, struck + 0.3);
    EXPECT_NEAR(ourLevel, level(theirs, struck, struck + 0.3), 1.0) << "struck again at " << struck << " s";
    EXPECT_GT(ourLevel, -40.0) << "struck again at " << struck << " s";
  }
}

TEST(SoundFontRender, ChannelTenPlaysTheDrumKit) {
  REQUIRE_TOOLS();
  // Key 38 after program 19: on channel 1 a low organ D (73 Hz), on channel
  // 10 a snare of the drum kit (bank 128 has no program 19: its kit 0 plays).
  const Audio drum = render(midiFile({{program(0, 9, organ), note(0, 9, 38, 110), noteOff(96, 9, 38)}}));
  const Audio tone = render(midiFile({{program(0, 0, organ), note(0, 0, 38, 110), noteOff(96, 0, 38)}}));
  EXPECT_GT(crossingsPerSecond(drum, 0.02, 0.2), 4 * crossingsPerSecond(tone, 0.02, 0.2));
  EXPECT_NE(drum.score.find(" 38 110 10 ;  D1 ch10 Acoustic Snare"), std::string::npos) << drum.score;
}

}  // namespace
