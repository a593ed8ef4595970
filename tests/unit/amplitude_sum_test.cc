// The summed amplitudes of the notes over the score's time, and the master
// level chosen from their peak.
#include "score/amplitude_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "orchestra/orchestra.h"

namespace scorgen {
namespace {

struct Note {
  double start, duration, amplitude;
};

struct SumCase {
  const char* name;
  std::vector<Note> notes;
  double peak;
};

void PrintTo(const SumCase& c, std::ostream* out) { *out << c.name; }

const SumCase sumCases[] = {
    {"chord_adds_up", {{0, 2, 100}, {0, 2, 200}, {0, 2, 300}}, 600},
    {"legato_line_never_adds", {{0, 1, 100}, {1, 1, 100}, {2, 1, 100}}, 100},
    {"legato_between_steps_never_adds", {{0.3, 0.2001, 100}, {0.5001, 0.3, 100}}, 100},
    {"overlap_adds", {{0, 1, 100}, {0.5, 1, 50}, {1.25, 1, 25}}, 150},
    {"order_does_not_matter", {{1.25, 1, 25}, {0.5, 1, 50}, {0, 1, 100}}, 150},
    {"note_shorter_than_a_step_counts", {{7, 0.0001, 100}}, 100},
    {"silent_notes_count_nothing", {{0, 0, 100}, {0, 1, 0}, {0, 1, -5}, {0, -1, 100}}, 0},
    {"negative_start_counts_from_zero", {{-1, 2, 100}, {0.5, 1, 10}}, 110},
    // Far past the first steps, which are lengthened: the notes before and
    // after keep their sums, and a legato line stays one note at a time.
    {"late_notes_lengthen_the_steps",
     {{0, 1, 100}, {0, 1, 100}, {3000.1, 0.2, 50}, {3000.3, 0.2, 50}, {100000, 1, 120}},
     200},
    {"chord_after_lengthening", {{100000, 1, 120}, {100000.5, 1, 120}, {0, 1, 100}}, 240},
    {"note_without_end", {{5, 1e300, 100}, {6, 1, 100}}, 200},
};

class Sum : public ::testing::TestWithParam<SumCase> {};

TEST_P(Sum, PeakIsTheLargestSumOfNotesSoundingAtOnce) {
  AmplitudeSum sum;
  for (const Note& note : GetParam().notes) sum.add(note.start, note.duration, note.amplitude);
  EXPECT_DOUBLE_EQ(sum.peak(), GetParam().peak);
}

INSTANTIATE_TEST_SUITE_P(AmplitudeSum, Sum, ::testing::ValuesIn(sumCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AmplitudeSum, SectionsDoNotMeetAndKeepTheirPeak) {
  AmplitudeSum sum;
  sum.add(0, 1, 100);
  sum.add(0, 1, 100);
  sum.endSection();
  EXPECT_DOUBLE_EQ(sum.peak(), 200);
  sum.add(0, 1, 150);  // at the time of the notes before, in a section of its own
  EXPECT_DOUBLE_EQ(sum.peak(), 200);
  sum.add(0.5, 1, 100);
  EXPECT_DOUBLE_EQ(sum.peak(), 250);
  sum.endSection();
  sum.endSection();
  EXPECT_DOUBLE_EQ(sum.peak(), 250);
}

TEST(AmplitudeSum, StepsStayShortForAPieceOfUsualLength) {
  AmplitudeSum sum;
  sum.add(0, 500, 1);
  EXPECT_DOUBLE_EQ(sum.stepBeats(), AmplitudeSum::firstStepBeats);
  sum.add(600, 1, 1);
  EXPECT_DOUBLE_EQ(sum.stepBeats(), 2 * AmplitudeSum::firstStepBeats);
}

// The sum as its definition gives it: one change per step, every step of
// the score held, the running total over all of them. Whatever the sum
// holds inside, its peak must be this one to the last bit, which is what
// keeps the orchestra's level the same.
class StepByStepSum {
 public:
  void add(double start, double duration, double amplitude) {
    if (!(amplitude > 0.0) || !(duration > 0.0)) return;
    const double end = start + duration;
    while (stepOf(end) >= AmplitudeSum::steps) {
      const std::size_t used = (used_ + 1) / 2;
      for (std::size_t i = 0; i < used; ++i) changes_[i] = changes_[2 * i] + (2 * i + 1 < used_ ? changes_[2 * i + 1] : 0.0);
      std::fill(changes_.begin() + static_cast<long>(used), changes_.end(), 0.0);
      used_ = used;
      stepBeats_ *= 2;
    }
    const long first = stepOf(start);
    const long last = std::max(stepOf(end), first + 1);
    changes_[static_cast<std::size_t>(first)] += amplitude;
    used_ = std::max(used_, static_cast<std::size_t>(first) + 1);
    if (last < AmplitudeSum::steps) {
      changes_[static_cast<std::size_t>(last)] -= amplitude;
      used_ = std::max(used_, static_cast<std::size_t>(last) + 1);
    }
  }
  void endSection() {
    peak_ = peak();
    std::fill(changes_.begin(), changes_.end(), 0.0);
    used_ = 0;
  }
  double peak() const {
    double sum = 0.0, highest = peak_;
    for (std::size_t i = 0; i < used_; ++i) {
      sum += changes_[i];
      highest = std::max(highest, sum);
    }
    return highest;
  }

 private:
  long stepOf(double beats) const {
    return beats > 0.0 ? static_cast<long>(std::floor(std::min(beats, 1e12) / stepBeats_)) : 0;
  }
  std::vector<double> changes_ = std::vector<double>(AmplitudeSum::steps, 0.0);
  std::size_t used_ = 0;
  double stepBeats_ = AmplitudeSum::firstStepBeats;
  double peak_ = 0.0;
};

// Random scores of amplitudes that round when added (so that any other
// order of the additions shows), short and long enough to lengthen the
// steps, with section ends, below and beyond the changes that are listed.
TEST(AmplitudeSum, PeakIsBitForBitTheStepByStepSum) {
  struct Shape {
    const char* name;
    int notes;
    double beats;    // the notes start within this many beats
    int sections;
    int farNoteAt;   // after this many notes of a section, one far on (the steps lengthen); -1: none
  };
  const Shape shapes[] = {
      {"few notes", 40, 30, 1, -1},
      {"a piece", 3000, 400, 1, -1},
      {"lengthened midway", 8000, 100, 1, 4000},
      {"a long piece", 6000, 5000, 1, -1},
      {"sections", 5000, 900, 3, 1000},
      {"past the list", 20000, 300, 1, -1},
      {"past the list, lengthened", 30000, 450, 2, 5000},
      {"far notes", 200, 1e7, 1, -1},
  };
  std::mt19937 random(1234);
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    AmplitudeSum sum;
    StepByStepSum reference;
    std::uniform_real_distribution<double> start(0.0, shape.beats), length(0.0, 6.0), amplitude(1.0, 9000.0);
    const int notes = shape.notes / shape.sections;
    for (int section = 0; section < shape.sections; ++section) {
      for (int n = 0; n < notes; ++n) {
        // Many notes begin and end in one step, and in neighbouring ones:
        // starts and lengths on grids of 1/256 and 1/64 beat, and free.
        double at = start(random), duration = length(random);
        if (n % 3 == 0) {
          at = std::floor(at * 256) / 256;
          duration = std::ceil(duration * 256) / 256;
        } else if (n % 3 == 1) {
          at = std::floor(at * 64) / 64;
          duration = std::ceil(duration * 64) / 64;
        }
        const double level = amplitude(random) / 3.0;
        sum.add(at, duration, level);
        reference.add(at, duration, level);
        if (n == shape.farNoteAt) {
          const double far = std::max(3 * shape.beats, 1000.0);
          sum.add(far, 1, level);
          reference.add(far, 1, level);
        }
      }
      EXPECT_EQ(sum.peak(), reference.peak());
      sum.endSection();
      reference.endSection();
    }
    EXPECT_EQ(sum.peak(), reference.peak());
    EXPECT_EQ(sum.stepByStep(), 2 * notes > static_cast<int>(AmplitudeSum::listed));
  }
}

TEST(MasterLevel, ChosenSoThatThePeakLiesOneDecibelBelowFullScale) {
  // Four notes of velocity 127 and one of 64 at the default maxamplitude.
  const double peak = 4 * 253 * 127 + 253 * 64;
  const MasterLevel level = masterLevel(0.0, peak);
  EXPECT_TRUE(level.chosen);
  EXPECT_DOUBLE_EQ(level.givol, 0.201);  // 0.2018, three digits rounded down
  EXPECT_NEAR(20 * std::log10(level.peak), -1.0, 0.05);
  EXPECT_LE(20 * std::log10(level.peak), -1.0);
  // Rounded down whatever the magnitude.
  EXPECT_DOUBLE_EQ(masterLevel(0.0, 253 * 127).givol, 0.908);
  EXPECT_DOUBLE_EQ(masterLevel(0.0, 1e9).givol, 2.92e-05);
}

TEST(MasterLevel, TheProjectsGivolIsKept) {
  const double peak = 4 * 253 * 127 + 253 * 64;
  const MasterLevel loud = masterLevel(0.5, peak);
  EXPECT_FALSE(loud.chosen);
  EXPECT_DOUBLE_EQ(loud.givol, 0.5);
  EXPECT_DOUBLE_EQ(loud.peak, 0.5 * peak / fullScale);  // above 1: it can clip
  const MasterLevel quiet = masterLevel(0.1, peak);
  EXPECT_DOUBLE_EQ(quiet.givol, 0.1);
  EXPECT_LT(quiet.peak, 1.0);
}

TEST(MasterLevel, WithoutNotesTheLevelIsTheOldDefault) {
  const MasterLevel level = masterLevel(0.0, 0.0);
  EXPECT_FALSE(level.chosen);
  EXPECT_DOUBLE_EQ(level.givol, 0.3);
  EXPECT_DOUBLE_EQ(level.peak, 0.0);
}

}  // namespace
}  // namespace scorgen
