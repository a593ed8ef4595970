// The sum of the amplitudes of the notes that sound at once, and its peak.
#include "score/amplitude_sum.h"

#include <algorithm>
#include <new>
#include <vector>

namespace scorgen {

namespace {

// Past this many beats a time counts as this many: no score reaches it, and
// the steps stay finite.
constexpr double farthestBeats = 1e12;

// The listed changes are put in step order by groups of steps, each group
// added up in a scratch row of its own size.
constexpr unsigned groupSize = 1u << AmplitudeSum::groupBits;
constexpr unsigned groups = AmplitudeSum::steps >> AmplitudeSum::groupBits;

}  // namespace

long AmplitudeSum::stepOf(double beats) const {
  if (!(beats > 0.0)) return 0;
  // Positive and below 2^63: the conversion rounds down, as floor would.
  return static_cast<long>(std::min(beats, farthestBeats) / stepBeats_);
}

template <typename Visit>
void AmplitudeSum::forEachStep(Visit&& visit) const {
  // A counting sort by group keeps the order of the notes inside each group,
  // so that a step's change is added up as the steps one by one add it.
  const Listed* const entries = lists_->entries;
  uint32_t start[groups + 1] = {};
  for (std::size_t i = 0; i < count_; ++i) ++start[(entries[i].step >> groupBits) + 1];
  for (unsigned g = 0; g < groups; ++g) start[g + 1] += start[g];
  uint32_t next[groups];
  std::copy(start, start + groups, next);
  uint32_t* const order = lists_->order;
  for (std::size_t i = 0; i < count_; ++i) order[next[entries[i].step >> groupBits]++] = static_cast<uint32_t>(i);

  double* const row = lists_->group;  // zero between groups
  for (unsigned g = 0; g < groups; ++g) {
    if (start[g] == start[g + 1]) continue;
    unsigned low = groupSize, high = 0;
    for (uint32_t k = start[g]; k < start[g + 1]; ++k) {
      const Listed& entry = entries[order[k]];
      const unsigned at = entry.step & (groupSize - 1);
      row[at] += entry.amount;
      low = std::min(low, at);
      high = std::max(high, at);
    }
    // A step whose changes cancel to 0 changes no running total: left out.
    for (unsigned at = low; at <= high; ++at) {
      if (row[at] != 0.0) visit((g << groupBits) + at, row[at]);
      row[at] = 0.0;
    }
  }
}

void AmplitudeSum::holdStepByStep() {
  // calloc takes fresh zero pages from the system for a block this large.
  changes_.reset(static_cast<double*>(std::calloc(steps, sizeof(double))));
  if (!changes_) throw std::bad_alloc();
  // The list in its order: each step's change added up as it was listed.
  for (std::size_t i = 0; i < count_; ++i) changes_[lists_->entries[i].step] += lists_->entries[i].amount;
  lists_.reset();
  count_ = 0;
}

inline void AmplitudeSum::change(long step, double amount) {
  if (!changes_) {
    if (count_ < listed) {
      lists_->entries[count_++] = {static_cast<uint32_t>(step), amount};
      return;
    }
    holdStepByStep();
  }
  changes_[static_cast<std::size_t>(step)] += amount;
}

void AmplitudeSum::lengthenSteps() {
  // Step i of the longer steps covers steps 2i and 2i+1: the notes that
  // begin or end in either now begin or end in it, with the change of 2i
  // plus the change of 2i+1.
  const std::size_t used = (used_ + 1) / 2;
  if (changes_) {
    for (std::size_t i = 0; i < used; ++i) changes_[i] = changes_[2 * i] + (2 * i + 1 < used_ ? changes_[2 * i + 1] : 0.0);
    std::fill(changes_.get() + used, changes_.get() + used_, 0.0);
  } else if (count_ > 0) {
    // The list becomes one entry for each step of the longer ones, in step
    // order; the notes after it add to these.
    std::vector<Listed> merged;
    merged.reserve(count_);
    forEachStep([&merged](uint32_t step, double amount) {
      if (!merged.empty() && merged.back().step == step / 2) {
        merged.back().amount = merged.back().amount + amount;
      } else {
        merged.push_back({step / 2, amount});
      }
    });
    std::copy(merged.begin(), merged.end(), lists_->entries);
    count_ = merged.size();
  }
  used_ = used;
  stepBeats_ *= 2;
}

void AmplitudeSum::add(double start, double duration, double amplitude) {
  if (!(amplitude > 0.0) || !(duration > 0.0)) return;
  if (!changes_ && !lists_) {
    lists_.reset(static_cast<Lists*>(std::calloc(1, sizeof(Lists))));
    if (!lists_) throw std::bad_alloc();
  }
  const double end = start + duration;
  long endStep = stepOf(end);
  while (endStep >= steps) {
    lengthenSteps();
    endStep = stepOf(end);
  }
  const long first = stepOf(start);
  const long last = std::max(endStep, first + 1);  // the step after the note's last
  change(first, amplitude);
  used_ = std::max(used_, static_cast<std::size_t>(first) + 1);
  if (last < steps) {
    change(last, -amplitude);
    used_ = std::max(used_, static_cast<std::size_t>(last) + 1);
  }
  empty_ = false;
}

void AmplitudeSum::endSection() {
  peak_ = peak();
  if (changes_) std::fill(changes_.get(), changes_.get() + used_, 0.0);
  count_ = 0;
  used_ = 0;
  empty_ = true;
}

double AmplitudeSum::peak() const {
  if (empty_) return peak_;
  double sum = 0.0;
  double highest = peak_;
  if (changes_) {
    for (std::size_t i = 0; i < used_; ++i) {
      sum += changes_[i];
      highest = std::max(highest, sum);
    }
  } else {
    forEachStep([&](uint32_t, double amount) {
      sum += amount;
      highest = std::max(highest, sum);
    });
  }
  return highest;
}

}  // namespace scorgen
