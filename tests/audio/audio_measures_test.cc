// The render-comparison measures on synthetic signals whose answer is known:
// a melody of decaying harmonic tones against itself, a delayed or quieter
// copy, silence, noise, the melody a tritone up and the melody with every
// other note late.
#include "audio_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "hex_fixture.h"
#include "run_binary.h"

using namespace scorgen::audio;
using namespace scorgen::testing;

namespace {

// At this rate an envelope frame is 882 samples and an onset step 441, both without rounding.
constexpr int rate = 44100;

struct Note {
  double start;  // seconds
  int key;       // MIDI key
};

// Twelve notes of 0.3 s with gaps, on keys that cover all of a scale.
const Note melody[] = {{0.20, 60}, {0.55, 64}, {0.90, 67}, {1.25, 72}, {1.60, 62}, {1.95, 65},
                       {2.30, 69}, {2.65, 71}, {3.20, 60}, {3.55, 67}, {3.90, 64}, {4.25, 57}};

// Four harmonics, a 5 ms attack, an exponential decay and a 20 ms release.
Signal render(int transpose = 0, double lateEveryOther = 0.0, double gain = 0.5, double delay = 0.0) {
  Signal s;
  s.rate = rate;
  s.samples.assign(static_cast<std::size_t>(4.8 * rate), 0.0f);
  int index = 0;
  for (const Note& note : melody) {
    // `index` advances with every note, so the second, fourth and so on are the late ones, while
    // `delay` moves them all.
    const double start = note.start + delay + (index++ % 2 ? lateEveryOther : 0.0);
    const double hz = 440.0 * std::pow(2.0, (note.key + transpose - 69) / 12.0);
    const long first = std::lround(start * rate);
    for (long i = 0; i < static_cast<long>(0.3 * rate); ++i) {
      // `first` must not be negative, as the cast would turn it into a huge index. The first note
      // starts at 0.20 s, which leaves room for the early copy of -0.060 s used below.
      const std::size_t at = static_cast<std::size_t>(first + i);
      if (at >= s.samples.size()) break;
      const double t = static_cast<double>(i) / rate;
      // The smallest of the three is the ramp in force: at 2.5 ms the attack gives 0.5, and in the
      // last 20 ms the third term falls to 0. Without ramps the note edges would click and add
      // onsets of their own.
      const double envelope = std::min({1.0, t / 0.005, (0.3 - t) / 0.02}) * std::exp(-t / 0.12);
      double v = 0.0;
      for (int h = 1; h <= 4; ++h) v += std::sin(2 * M_PI * hz * h * t) / h;
      // Adds instead of assigning because a late note can overlap the next one: the second, 80 ms
      // late, lasts until 0.93 s, and the third starts at 0.90 s. The harmonics sum to at most
      // 2.09, so the default gain stays below full scale.
      s.samples[at] += static_cast<float>(gain * 0.5 * envelope * v);
    }
  }
  return s;
}

// As long as the melody, so that a comparison covers all of it.
Signal silence() {
  Signal s;
  s.rate = rate;
  s.samples.assign(static_cast<std::size_t>(4.8 * rate), 0.0f);
  return s;
}

Signal noise() {
  Signal s = silence();
  // The fixed seed gives the same noise on every run, so the limits tested against it do not
  // flicker.
  std::mt19937 random(17);
  std::uniform_real_distribution<float> uniform(-0.3f, 0.3f);
  for (float& v : s.samples) v = uniform(random);
  return s;
}

TEST(Measures, IdenticalSignalsScoreOne) {
  const Signal a = render();
  const Comparison c = compareSignals(a, a);
  // Lag 0 is tried first, and a later lag must be clearly better to replace it.
  EXPECT_EQ(c.lagMs, 0);
  EXPECT_DOUBLE_EQ(c.envelope, 1.0);
  EXPECT_NEAR(c.chroma, 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(c.onsets, 1.0);
  EXPECT_EQ(c.onsetsA, 12) << "one onset a note";
  EXPECT_DOUBLE_EQ(c.loudA, c.loudB);
  EXPECT_DOUBLE_EQ(c.peakA, c.peakB);
}

TEST(Measures, DelayWithinTheLagRangeIsAlignedAway) {
  const Signal a = render();
  // All three lie within the default search range of 100 ms; the negative one makes the second
  // signal early, which cuts the start of the first instead.
  for (double delay : {0.037, -0.060, 0.095}) {
    SCOPED_TRACE(delay);
    const Comparison c = compareSignals(a, render(0, 0.0, 0.5, delay));
    EXPECT_NEAR(c.lagMs, delay * 1000, 1.0);
    EXPECT_GT(c.envelope, 0.99);
    EXPECT_GT(c.chroma, 0.99);
    EXPECT_DOUBLE_EQ(c.onsets, 1.0);
  }
}

// Half the gain is 20 * log10(0.5) = -6.02 dB. It must appear in both level measures but leave the
// other scores alone, because correlation ignores a constant offset in dB and chroma and onsets
// use signals of equal loudness.
TEST(Measures, QuieterCopyKeepsTheShapeAndShowsTheLevel) {
  const Comparison c = compareSignals(render(), render(0, 0.0, 0.25));
  EXPECT_GT(c.envelope, 0.999);
  EXPECT_GT(c.chroma, 0.999);
  EXPECT_DOUBLE_EQ(c.onsets, 1.0);
  EXPECT_NEAR(c.loudB - c.loudA, -6.02, 0.05);
  EXPECT_NEAR(c.peakB - c.peakA, -6.02, 0.05);
}

TEST(Measures, SilenceAndNoiseScoreLow) {
  const Signal a = render();
  const Comparison quiet = compareSignals(a, silence());
  // Exactly 0, not just small: silence has a constant envelope, and pearson returns 0 when only
  // one side is constant.
  EXPECT_EQ(quiet.envelope, 0.0);
  EXPECT_EQ(quiet.chroma, 0.0) << "no frame where both sound";
  // Silence has no flux and so no onsets, which leaves every note of the melody without a partner.
  EXPECT_EQ(quiet.onsets, 0.0);
  EXPECT_DOUBLE_EQ(quiet.peakB, silenceFloorDb);

  const Comparison noisy = compareSignals(a, noise());
  EXPECT_LT(noisy.envelope, 0.5);
  EXPECT_LT(noisy.chroma, 0.6);
  EXPECT_LT(noisy.onsets, 0.5);
}

TEST(Measures, OtherPitchesGiveLowChromaOnly) {
  // A semitone and a tritone: both move the notes to other pitch classes but keep their timing.
  for (int transpose : {1, 6}) {
    SCOPED_TRACE(transpose);
    const Comparison c = compareSignals(render(), render(transpose));
    EXPECT_LT(c.chroma, 0.3);
    EXPECT_GT(c.envelope, 0.95) << "the same notes at the same times";
    EXPECT_GT(c.onsets, 0.95);
  }
}

TEST(Measures, OnsetsLateBeyondTheToleranceGiveLowF) {
  // No single shift can repair this: aligned at 0, half the notes are 80 ms off, and a shift of 40
  // ms leaves all of them 40 ms off, beyond the tolerance of 30 ms. Six pairs out of 12 notes on
  // each side give 2 * 6 / 24 = 0.5.
  const Comparison late = compareSignals(render(), render(0, 0.080));
  EXPECT_LT(late.onsets, 0.7);
  EXPECT_GT(late.chroma, 0.8) << "the same pitches";
  const Comparison close = compareSignals(render(), render(0, 0.015));
  EXPECT_GT(close.onsets, 0.95) << "15 ms is within the tolerance";
}

TEST(Measures, EnvelopeIsRmsInDecibelsPerFrameWithAFloor) {
  Signal s = silence();
  s.samples.resize(static_cast<std::size_t>(rate * 0.1));  // five frames
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    // Alternating signs at full scale have an RMS of 1, hence 0 dB. The constant 0.5 gives -6.02
    // dB, and 1e-7 would be -140 dB, which the floor raises to -100. Frames 2 and 3 stay at zero.
    if (i < 882) s.samples[i] = i % 2 ? 1.0f : -1.0f;  // frame 0: full scale
    else if (i < 1764) s.samples[i] = 0.5f;            // frame 1: half
    else if (i >= 3528) s.samples[i] = 1e-7f;          // frame 4: below the floor
  }
  const std::vector<double> env = loudnessEnvelope(s);
  ASSERT_EQ(env.size(), 5u);
  EXPECT_NEAR(env[0], 0.0, 1e-6);
  EXPECT_NEAR(env[1], -6.0206, 1e-3);
  EXPECT_EQ(env[2], silenceFloorDb);
  EXPECT_EQ(env[4], silenceFloorDb);
}

TEST(Measures, ChromaPutsATuningAInPitchClassNine) {
  Signal s = silence();
  // 220 Hz is MIDI key 57, and 57 % 12 = 9.
  for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 220.0 * i / rate));
  // Centred one second in, so the whole window lies inside the tone and no edge spreads energy to
  // other pitch classes.
  const std::vector<double> chroma = chromaVector(s, rate);
  for (int k = 0; k < 12; ++k) {
    if (k != 9) {
      EXPECT_LT(chroma[k], 0.05 * chroma[9]) << "pitch class " << k;
    }
  }
}

TEST(Measures, OnsetMatchingIsOneToOneWithinTheTolerance) {
  struct Case {
    std::vector<double> a, b;
    double f;
  };
  // The expected values are twice the pairs over the total number of onsets. 1.031 misses 1.0 by
  // just over the 30 ms tolerance, so one pair among four onsets gives 0.5; in the last case two
  // pairs among six give 2/3.
  const Case cases[] = {
      {{}, {}, 1.0},
      {{1.0}, {}, 0.0},
      {{1.0, 2.0}, {1.02, 1.975}, 1.0},
      {{1.0, 2.0}, {1.031, 2.0}, 0.5},
      {{1.0, 1.01}, {1.005}, 2.0 / 3.0},  // one onset matches one onset
      {{0.5, 1.0, 1.5, 2.0}, {1.0, 2.0}, 2.0 / 3.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(onsetFMeasure(c.a, c.b, onsetToleranceSeconds), c.f, 1e-12);
}

TEST(Measures, DifferentRatesAreRefused) {
  Signal other = render();
  // Only the label changes, so the samples are the same and the rate alone must cause the refusal.
  other.rate = 48000;
  EXPECT_THROW(compareSignals(render(), other), std::invalid_argument);
}

// WAV bytes: a fmt chunk of `format` (0xFFFE: extensible with `sub`) and the
// given data; a LIST chunk before the data must be skipped.
std::string wav(int format, int channels, int bits, const std::string& data, int sub = 0, bool finished = true) {
  const auto le = [](uint32_t v, int bytes) {
    std::string o;
    for (int i = 0; i < bytes; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
    return o;
  };
  const int align = channels * bits / 8;
  std::string fmt = le(static_cast<uint32_t>(format), 2) + le(static_cast<uint32_t>(channels), 2) + le(8000, 4) +
                    le(static_cast<uint32_t>(8000 * align), 4) + le(static_cast<uint32_t>(align), 2) +
                    le(static_cast<uint32_t>(bits), 2);
  // These 24 bytes bring the chunk to the 40 that the extensible form needs, with `sub` at offset
  // 24, where the decoder looks for it.
  if (format == 0xFFFE) fmt += le(22, 2) + le(static_cast<uint32_t>(bits), 2) + le(3, 4) + le(static_cast<uint32_t>(sub), 2) + std::string(14, 'g');
  // The LIST chunk has an odd size of 3 and a padding byte after it, so a reader that ignores
  // padding would miss the data chunk. An unfinished file is imitated by a data size of 0.
  std::string body = "WAVEfmt " + le(static_cast<uint32_t>(fmt.size()), 4) + fmt + "LIST" + le(3, 4) + "abc" + std::string(1, '\0') +
                     "data" + le(finished ? static_cast<uint32_t>(data.size()) : 0, 4) + data;
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST(Wav, DecodesEverySampleFormatToMono) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<float> expected;
  };
  const auto f32 = [](float a) {
    std::string o(4, '\0');
    std::memcpy(o.data(), &a, 4);
    return o;
  };
  const auto f64 = [](double a) {
    std::string o(8, '\0');
    std::memcpy(o.data(), &a, 8);
    return o;
  };
  // Sample bytes are little-endian: in the first case 00 40 is 0.5 and 00 C0 is -0.5, which
  // average to 0, and the second frame averages 0.5 and 0.25 to 0.375.
  const Case cases[] = {
      {"pcm16 stereo", wav(1, 2, 16, bytesToString(parseHexFixture("00 40 00 C0  00 40 00 20"))), {0.0f, 0.375f}},
      {"pcm24 mono", wav(1, 1, 24, bytesToString(parseHexFixture("00 00 40  00 00 C0  FF FF 7F"))), {0.5f, -0.5f, 1.0f}},
      {"pcm32 mono", wav(1, 1, 32, bytesToString(parseHexFixture("00 00 00 40  00 00 00 80"))), {0.5f, -1.0f}},
      {"pcm8 mono", wav(1, 1, 8, bytesToString(parseHexFixture("80 C0 00"))), {0.0f, 0.5f, -1.0f}},
      {"float32 stereo", wav(3, 2, 32, f32(0.25f) + f32(0.75f) + f32(-1.0f) + f32(0.0f)), {0.5f, -0.5f}},
      {"float64 mono", wav(3, 1, 64, f64(0.125) + f64(-0.25)), {0.125f, -0.25f}},
      {"extensible pcm24", wav(0xFFFE, 1, 24, bytesToString(parseHexFixture("00 00 20")), 1), {0.25f}},
      {"extensible float", wav(0xFFFE, 1, 32, f32(0.5f), 3), {0.5f}},
      {"unfinished data size", wav(1, 1, 16, bytesToString(parseHexFixture("00 40 00 C0")), 0, false), {0.5f, -0.5f}},
      {"partial last frame", wav(1, 2, 16, bytesToString(parseHexFixture("00 40 00 40 00 40"))), {0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Signal s = decodeWav(c.bytes);
    EXPECT_EQ(s.rate, 8000);
    ASSERT_EQ(s.samples.size(), c.expected.size());
    // The tolerance is one step of 24-bit PCM: the largest such sample, FF FF 7F, is 1 - 1/2^23,
    // yet the table expects 1.0.
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(s.samples[i], c.expected[i], 1.0 / (1 << 23)) << i;
  }
}

TEST(Wav, RefusesWhatItCannotRead) {
  const std::string data = bytesToString(parseHexFixture("00 40"));
  const std::string good = wav(1, 1, 16, data);
  std::string overlong = good;
  // Offset 16 is the low byte of the fmt size, after the 12-byte file header and the tag. It
  // becomes 127, more than the whole file holds.
  overlong[16] = '\x7F';  // fmt chunk size beyond the end
  // Each case fails at a different check: too short, wrong form type, unknown format, unsupported
  // width, no channels, no data (36 bytes end right after the fmt chunk) and an oversized chunk.
  const std::string cases[] = {"", "RIFF....WAVX", wav(2, 1, 4, data), wav(1, 1, 12, data), wav(1, 0, 16, data),
                               good.substr(0, 36) /* no data chunk */, overlong};
  for (const std::string& bytes : cases) EXPECT_THROW(decodeWav(bytes), WavError) << bytes.size();
  EXPECT_THROW(readWav("/nonexistent/x.wav"), WavError);
}

TEST(Tool, PrintsTheMeasuresOfTwoFiles) {
  TempDir dir;
  writeFile(dir.file("a.wav"), encodeWav16(render()));
  // Half the gain and 20 ms late, so the expected output is known: a lag of 20, all 12 onsets
  // matched and a level difference of -6.02 dB.
  writeFile(dir.file("b.wav"), encodeWav16(render(0, 0.0, 0.25, 0.020)));
  const RunResult run = runBinary(COMPARE_AUDIO, {"a.wav", "b.wav"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("lag_ms 20\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\nonsets 1.0000 12 12 12\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" -6.02\npeak_db "), std::string::npos) << run.output;

  const RunResult cut = runBinary(COMPARE_AUDIO, {"--seconds", "1", "a.wav", "b.wav"}, dir.path());
  // Of the one second kept from each file, the alignment by 20 ms takes 0.02 s, which leaves 0.98.
  EXPECT_NE(cut.output.find("seconds 0.98\n"), std::string::npos) << cut.output;

  const RunResult missing = runBinary(COMPARE_AUDIO, {"a.wav", "none.wav"}, dir.path());
  // A file that cannot be opened and a missing argument both end with status 2.
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.errors.find("cannot open none.wav"), std::string::npos) << missing.errors;
  EXPECT_EQ(runBinary(COMPARE_AUDIO, {"a.wav"}, dir.path()).status, 2);
}

}  // namespace
