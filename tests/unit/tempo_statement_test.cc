// The tempo statement: lossless reduction, the bound of 998 points, bounded
// memory, the time kept at every point, the error that is reported.
#include "score/tempo_statement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "score/score_writer.h"
#include "score/tempo_map.h"

namespace scorgen {
namespace {

using Points = std::vector<std::pair<double, double>>;

// A step map as the MIDI file gives it: (beat, bpm) from that beat on.
struct ExactMap {
  std::vector<std::pair<double, double>> changes;
  mutable std::vector<double> starts;  // time at each change
  double time(double beat) const {
    if (starts.size() != changes.size()) {
      starts.assign(changes.size(), 0.0);
      for (std::size_t i = 1; i < changes.size(); ++i) {
        starts[i] = starts[i - 1] + (changes[i].first - changes[i - 1].first) * 60.0 / changes[i - 1].second;
      }
    }
    auto after = std::upper_bound(changes.begin(), changes.end(), beat,
                                  [](double b, const auto& change) { return b < change.first; });
    if (after == changes.begin()) return beat * 60.0 / changes.front().second;
    const std::size_t i = static_cast<std::size_t>(after - changes.begin()) - 1;
    return starts[i] + (beat - changes[i].first) * 60.0 / changes[i].second;
  }
};

// Feeds changes at ticks (qticks per beat) and the exact map alongside.
TempoStatementText feed(const ExactMap& map, int maxPoints, int capacity = 8192, int qticks = 480) {
  TempoStatement st;
  st.capacity = capacity;
  for (const auto& [beat, bpm] : map.changes) addTempoEvent(st, beat * qticks, beat, bpm);
  return finishTempoStatement(st, maxPoints);
}

TEST(TempoStatement, TwoTemposGiveAStepAtTheBeatOfTheSecond) {
  TempoStatement st;
  addTempoEvent(st, 0, 0, 60000000.0 / 500000);
  addTempoEvent(st, 8 * 96, 8, 60000000.0 / 600000);
  const TempoStatementText text = finishTempoStatement(st);
  EXPECT_EQ(text.text, "; tempo\nt 0 120.0000 8.00 120.0000 8.00 100.0000 ");
  EXPECT_EQ(text.points, 3);
  EXPECT_FALSE(text.merged);
  EXPECT_TRUE(tempoStatementEmpty(st));
}

TEST(TempoStatement, EqualTextAddsNoPoint) {
  TempoStatement st;
  addTempoEvent(st, 0, 0, 120.0);
  addTempoEvent(st, 96, 1, 120.00001);  // "120.0000" as written
  addTempoEvent(st, 192, 2, 100.0);
  addTempoEvent(st, 288, 3, 100.0);
  EXPECT_EQ(finishTempoStatement(st).text, "; tempo\nt 0 120.0000 2.00 120.0000 2.00 100.0000 ");
}

TEST(TempoStatement, SameTickReplacesTheOpening) {
  TempoStatement st;
  addTempoEvent(st, 10, 0.5, 120.0);  // the opening stands at beat 0 whatever its tick
  addTempoEvent(st, 10, 0.5, 90.0);
  addTempoEvent(st, 10, 0.5, 80.0);
  EXPECT_EQ(finishTempoStatement(st).text, "; tempo\nt 0 80.0000 ");
}

TEST(TempoStatement, SameTickReplacesTheNewTempoOfAStep) {
  TempoStatement st;
  addTempoEvent(st, 0, 0, 120.0);
  addTempoEvent(st, 960, 2, 100.0);
  addTempoEvent(st, 960, 2, 90.0);
  EXPECT_EQ(finishTempoStatement(st).text, "; tempo\nt 0 120.0000 2.00 120.0000 2.00 90.0000 ");
}

TEST(TempoStatement, StepBackToTheOldTempoIsRemoved) {
  TempoStatement st;
  addTempoEvent(st, 0, 0, 120.0);
  addTempoEvent(st, 960, 2, 100.0);
  addTempoEvent(st, 960, 2, 120.0);  // old == new: no step
  EXPECT_EQ(finishTempoStatement(st).text, "; tempo\nt 0 120.0000 ");
  // The point now last is the opening, from an earlier tick: a further event
  // at tick 960 is a step again, not a replacement of the opening.
  addTempoEvent(st, 0, 0, 120.0);
  addTempoEvent(st, 960, 2, 100.0);
  addTempoEvent(st, 960, 2, 120.0);
  addTempoEvent(st, 960, 2, 60.0);
  EXPECT_EQ(finishTempoStatement(st).text, "; tempo\nt 0 120.0000 2.00 120.0000 2.00 60.0000 ");
}

TEST(TempoStatement, BeatsAreWrittenWithTwoDecimals) {
  TempoStatement st;
  addTempoEvent(st, 0, 0, 60.0);
  addTempoEvent(st, 1000, 1000.0 / 480, 75.0);  // 2.0833 written 2.08
  EXPECT_EQ(finishTempoStatement(st).text, "; tempo\nt 0 60.0000 2.08 60.0000 2.08 75.0000 ");
}

ExactMap randomMap(int changes, unsigned seed, double meanBpm = 90.0, double spread = 0.15) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> factor(1.0 - spread, 1.0 + spread);
  std::uniform_int_distribution<int> gap(1, 8);
  ExactMap map;
  double bpm = meanBpm;
  double beat = 0.0;
  for (int i = 0; i < changes; ++i) {
    map.changes.emplace_back(beat, bpm);
    beat += gap(random) * 0.25;
    bpm = std::clamp(bpm * factor(random), 20.0, 300.0);
  }
  return map;
}

// Largest |Csound time - exact time| at the changes and between them.
double largestError(const ExactMap& map, const Points& points) {
  double worst = 0.0;
  for (std::size_t i = 0; i < map.changes.size(); ++i) {
    const double beat = map.changes[i].first;
    const double next = i + 1 < map.changes.size() ? map.changes[i + 1].first : beat + 4;
    for (double b : {beat, 0.25 * beat + 0.75 * next, 0.5 * (beat + next), 0.75 * beat + 0.25 * next}) {
      worst = std::max(worst, std::fabs(csoundTempoTime(points, b) - map.time(b)));
    }
  }
  return worst;
}

TEST(TempoStatement, FitsInTheBoundAndKeepsTheTimeAtEveryPoint) {
  const ExactMap map = randomMap(2000, 7);
  const TempoStatementText text = feed(map, maxTempoPoints);
  EXPECT_TRUE(text.merged);
  EXPECT_LE(text.points, maxTempoPoints);
  const Points points = parseTempoStatement(text.text);
  EXPECT_EQ(static_cast<int>(points.size()), text.points);
  EXPECT_EQ(text.events, 2000);
  // Times at every point written are the exact ones (beats on the grid).
  for (const auto& [beat, bpm] : points) {
    ASSERT_TRUE(std::isfinite(bpm) && bpm > 0);
    EXPECT_NEAR(csoundTempoTime(points, beat), map.time(beat), 5e-5) << "beat " << beat;  // four decimals of tempo
  }
  // The error reported bounds the real one.
  const double error = largestError(map, points);
  EXPECT_GT(text.maxErrorMs, 0.0);
  EXPECT_LE(error * 1000.0, text.maxErrorMs + 1e-3);
}

TEST(TempoStatement, ErrorGrowsAsPointsShrink) {
  const ExactMap map = randomMap(600, 11);
  double previous = 0.0;
  for (int maxPoints : {998, 600, 300, 100, 20, 3}) {
    const TempoStatementText text = feed(map, maxPoints);
    const Points points = parseTempoStatement(text.text);
    EXPECT_LE(text.points, maxPoints);
    const double error = largestError(map, points) * 1000.0;
    EXPECT_LE(error, text.maxErrorMs + 1e-3) << maxPoints << " points";
    EXPECT_GE(text.maxErrorMs + 1e-9, previous) << maxPoints << " points";
    previous = text.maxErrorMs;
  }
}

TEST(TempoStatement, AnAccelerandoBecomesRampsThatStayOnTime) {
  // 1000 small steps from 60 to 160 beats per minute, one a beat: the
  // reduced statement keeps every note start within a millisecond.
  ExactMap map;
  for (int i = 0; i < 1000; ++i) map.changes.emplace_back(i, 60.0 + 0.1 * i);
  const TempoStatementText text = feed(map, maxTempoPoints);
  EXPECT_LE(text.points, maxTempoPoints);
  const double error = largestError(map, parseTempoStatement(text.text));
  EXPECT_LT(error, 0.001);
  EXPECT_LE(error * 1000.0, text.maxErrorMs + 1e-3);
}

TEST(TempoStatement, MemoryStaysBoundedAndTheBoundHolds) {
  const ExactMap map = randomMap(100000, 3);
  TempoStatement st;
  st.capacity = 256;
  std::size_t most = 0;
  for (const auto& [beat, bpm] : map.changes) {
    addTempoEvent(st, beat * 480, beat, bpm);
    most = std::max({most, st.pieces.size(), st.stretches.size()});
  }
  EXPECT_LE(most, 256u);
  const TempoStatementText text = finishTempoStatement(st);
  EXPECT_LE(text.points, maxTempoPoints);
  const Points points = parseTempoStatement(text.text);
  for (const auto& [beat, bpm] : points) {
    ASSERT_TRUE(std::isfinite(bpm) && bpm > 0);
    // Long stretches: the four decimals of a tempo leave up to the bound.
    EXPECT_NEAR(csoundTempoTime(points, beat), map.time(beat), text.maxErrorMs / 1000.0) << "beat " << beat;
  }
  EXPECT_LE(largestError(map, points) * 1000.0, text.maxErrorMs + 1e-3);
}

// Stale merges, taken at the priority of stretches that no longer exist,
// made these reductions several times worse (224, 207 and 62 ms); the
// merges in order of their real error stay well below.
TEST(TempoStatement, MergesAreTakenInTheOrderOfTheirError) {
  struct Case {
    int changes;
    unsigned seed;
    int maxPoints;
    double limitMs;
  };
  for (const Case& c : {Case{2000, 7, maxTempoPoints, 100.0}, Case{600, 11, 300, 120.0}, Case{600, 11, 600, 35.0}}) {
    const ExactMap map = randomMap(c.changes, c.seed);
    const TempoStatementText text = feed(map, c.maxPoints);
    const double error = largestError(map, parseTempoStatement(text.text)) * 1000.0;
    EXPECT_LT(text.maxErrorMs, c.limitMs) << c.changes << " changes to " << c.maxPoints << " points";
    EXPECT_LE(error, text.maxErrorMs + 1e-3);
  }
}

// Largest |Csound time - exact time| on a grid of `steps` beats between the
// changes and four beats past the last: where a note may start.
double bruteForceError(const ExactMap& map, const Points& points, int steps = 64) {
  double worst = 0.0;
  const double end = map.changes.back().first + 4.0;
  for (int i = 0; i <= steps * static_cast<int>(end + 1); ++i) {
    const double beat = std::min(end, i / static_cast<double>(steps));
    worst = std::max(worst, std::fabs(csoundTempoTime(points, beat) - map.time(beat)));
  }
  return std::max(worst, largestError(map, points));
}

// Maps that make the reduction work hard.
struct HardMap {
  const char* name;
  ExactMap map;
  int qticks;
};

std::vector<HardMap> hardMaps() {
  std::vector<HardMap> cases;
  {
    ExactMap map;  // two tempos by turns, a change every quarter beat
    for (int i = 0; i < 6000; ++i) map.changes.emplace_back(i * 0.25, i % 2 == 0 ? 60.0 : 180.0);
    cases.push_back({"alternating", map, 480});
  }
  {
    ExactMap map;  // a long accelerando, then a ritardando
    for (int i = 0; i < 6000; ++i) map.changes.emplace_back(i * 0.125, i < 3000 ? 40.0 + 0.05 * i : 190.0 - 0.05 * (i - 3000));
    cases.push_back({"ramps", map, 480});
  }
  {
    ExactMap map;  // one huge jump in the middle of small steps
    for (int i = 0; i < 6000; ++i) map.changes.emplace_back(i * 0.25, (i < 3000 ? 100.0 : 0.2) + 0.001 * (i % 7));
    cases.push_back({"huge jump", map, 480});
  }
  {
    ExactMap map;  // two changes at one tick, all along
    for (int i = 0; i < 6000; ++i) {
      map.changes.emplace_back(i * 0.5, 80.0 + (i % 5));
      map.changes.emplace_back(i * 0.5, 95.0 + (i % 3));
    }
    cases.push_back({"two at one tick", map, 480});
  }
  {
    ExactMap map;  // a change every 4 ticks of 1920: several at each written beat
    for (int i = 0; i < 20000; ++i) map.changes.emplace_back(i * 4 / 1920.0, 120.0 + 30.0 * std::sin(i * 0.001) + (i * 7919 % 13));
    cases.push_back({"denser than the beats written", map, 1920});
  }
  {
    ExactMap map;  // the same, two tempos far apart by turns: the events at one beat are timed far apart
    for (int i = 0; i < 20000; ++i) map.changes.emplace_back(i * 4 / 1920.0, i % 2 == 0 ? 40.0 : 240.0);
    cases.push_back({"far apart at one written beat", map, 1920});
  }
  {
    ExactMap map = randomMap(2000, 5);  // then a dense tail past the notes
    const double last = map.changes.back().first;
    for (int i = 1; i <= 4000; ++i) map.changes.emplace_back(last + i * 0.01, 100.0 + (i % 11));
    cases.push_back({"dense tail", map, 480});
  }
  return cases;
}

// The maps that make the reduction work hard, with a small capacity so that
// the online reduction runs many times: the bound reported holds on every
// note start, the statement fits and its tempos stay finite and positive.
TEST(TempoStatement, BoundHoldsOnAdversarialMaps) {
  for (const HardMap& c : hardMaps()) {
    const TempoStatementText text = feed(c.map, maxTempoPoints, 512, c.qticks);
    const Points points = parseTempoStatement(text.text);
    EXPECT_TRUE(text.merged) << c.name;
    EXPECT_LE(text.points, maxTempoPoints) << c.name;
    EXPECT_EQ(static_cast<int>(points.size()), text.points) << c.name;
    for (const auto& [beat, bpm] : points) ASSERT_TRUE(std::isfinite(bpm) && bpm > 0) << c.name << " beat " << beat;
    ASSERT_TRUE(std::isfinite(text.maxErrorMs)) << c.name;
    EXPECT_LE(bruteForceError(c.map, points) * 1000.0, text.maxErrorMs + 1e-3) << c.name;
  }
}

// Merges queued at a lower bound of their error and evaluated when they
// come first are the merges of evaluating each at once: a bound above the
// error would take a worse merge first and change the statement.
TEST(TempoStatement, LazyMergesAreTheEagerOnes) {
  const auto both = [](const ExactMap& map, int maxPoints, int capacity, int qticks, const std::string& name) {
    TempoStatementText texts[2];
    for (bool lazy : {false, true}) {
      TempoStatement st;
      st.capacity = capacity;
      st.lazyMerges = lazy;
      for (const auto& [beat, bpm] : map.changes) addTempoEvent(st, beat * qticks, beat, bpm);
      texts[lazy] = finishTempoStatement(st, maxPoints);
    }
    EXPECT_TRUE(texts[1].merged) << name;
    EXPECT_EQ(texts[1].text, texts[0].text) << name;
    EXPECT_EQ(texts[1].maxErrorMs, texts[0].maxErrorMs) << name;
  };
  for (const HardMap& c : hardMaps()) both(c.map, maxTempoPoints, 512, c.qticks, c.name);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const ExactMap map = randomMap(300 + 100 * static_cast<int>(seed), seed);
    for (int maxPoints : {300, 60, 9}) {
      for (int capacity : {8192, 64}) {
        both(map, maxPoints, capacity, seed % 2 == 0 ? 1920 : 480, "seed " + std::to_string(seed));
      }
    }
  }
}

// Small random maps reduced to few points, with and without the online
// reduction, some with several changes at one written beat: the bound holds
// against the error found by brute force, and a map that needs no reduction
// is written exactly.
TEST(TempoStatement, BoundHoldsAgainstBruteForceOnSmallRandomMaps) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    ExactMap map;
    const int changes = 40 + static_cast<int>(random() % 200);
    const double step = seed % 3 == 0 ? 4 / 1920.0 : 0.25 * (1 + random() % 4);
    double bpm = 60.0 + random() % 120;
    for (int i = 0; i < changes; ++i) {
      map.changes.emplace_back(i * step, bpm);
      bpm = std::clamp(bpm * (0.8 + 0.4 * std::uniform_real_distribution<double>()(random)), 20.0, 300.0);
    }
    const int qticks = seed % 3 == 0 ? 1920 : 480;
    for (int maxPoints : {maxTempoPoints, 40, 9}) {
      for (int capacity : {8192, 16}) {
        const TempoStatementText text = feed(map, maxPoints, capacity, qticks);
        const Points points = parseTempoStatement(text.text);
        EXPECT_LE(text.points, std::max(maxPoints, 3)) << "seed " << seed;
        const double error = bruteForceError(map, points) * 1000.0;
        if (text.merged) {
          EXPECT_LE(error, text.maxErrorMs + 1e-3) << "seed " << seed << ", " << maxPoints << " points";
        } else {
          // Only the rounding of what is written: tempos to four decimals,
          // and the beats of a dense map to 0.01 beat.
          EXPECT_LT(error, seed % 3 == 0 ? 10.0 : 0.1) << "seed " << seed;
        }
      }
    }
  }
}

TEST(TempoStatement, ExtremeTemposStayFiniteAndPositive) {
  ExactMap map;
  for (int i = 0; i < 3000; ++i) {
    const double microseconds = i % 3 == 0 ? 1.0 : i % 3 == 1 ? 16777215.0 : 500000.0;
    map.changes.emplace_back(i * 0.01, 60000000.0 / microseconds);
  }
  const TempoStatementText text = feed(map, maxTempoPoints, 512);
  EXPECT_LE(text.points, maxTempoPoints);
  EXPECT_EQ(text.text.find("inf"), std::string::npos);
  EXPECT_EQ(text.text.find("nan"), std::string::npos);
  for (const auto& [beat, bpm] : parseTempoStatement(text.text)) EXPECT_TRUE(std::isfinite(bpm) && bpm > 0) << beat;
  EXPECT_TRUE(std::isfinite(text.maxErrorMs));
}

TEST(TempoStatement, CsoundTimeGlidesTheBeatDuration) {
  // Checked with Csound 6.18: t 0 60 4 120 puts beat 1 at 0.9375 s, beat 4 at 3 s.
  const Points points = {{0, 60}, {4, 120}, {4, 60}, {8, 60}, {8, 90}};
  EXPECT_DOUBLE_EQ(csoundTempoTime(points, 1), 0.9375);
  EXPECT_DOUBLE_EQ(csoundTempoTime(points, 4), 3.0);
  EXPECT_DOUBLE_EQ(csoundTempoTime(points, 6), 5.0);
  EXPECT_NEAR(csoundTempoTime(points, 10), 7.0 + 4.0 / 3.0, 1e-12);
}

// The statement written after a track and repeated after a section end.
TEST(TempoStatement, RepeatAfterSectionEndIsTheBoundedStatement) {
  TimeBase time;
  time.division = 96;
  TempoMap tempo(0.0, time);
  const TrackSettings track;
  std::FILE* score = std::tmpfile();
  ASSERT_NE(score, nullptr);
  auto writer = std::make_unique<ScoreWriter>();
  writer->attach(score);
  for (int i = 0; i < 1500; ++i) {
    const uint32_t microseconds = 400000 + static_cast<uint32_t>((i * 7919) % 300000);
    tempo.event(*writer, track, 96.0 * i, microseconds);
  }
  writer->flush();
  const long before = std::ftell(score);
  ::testing::internal::CaptureStdout();
  tempo.flush(*writer);
  ::testing::internal::GetCapturedStdout();
  writer->flush();
  const long flushed = std::ftell(score);
  tempo.repeat(*writer);
  writer->flush();
  std::fflush(score);
  std::string text(static_cast<std::size_t>(std::ftell(score)), '\0');
  std::rewind(score);
  ASSERT_EQ(std::fread(text.data(), 1, text.size(), score), text.size());
  std::fclose(score);

  const std::string written = text.substr(static_cast<std::size_t>(before), static_cast<std::size_t>(flushed - before));
  const std::string repeated = text.substr(static_cast<std::size_t>(flushed));
  ASSERT_EQ(written.rfind("; tempo map of 1500 tempo events written with ", 0), 0u) << written.substr(0, 200);
  const std::string statement = written.substr(written.find("; tempo\nt 0 "));
  EXPECT_EQ(repeated, statement + "\n");
  EXPECT_LE(parseTempoStatement(statement).size(), static_cast<std::size_t>(maxTempoPoints));
}

}  // namespace
}  // namespace scorgen
