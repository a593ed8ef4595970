// The sum of the amplitudes of the notes that sound at once, and its peak.
#include "score/amplitude_sum.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace scorgen {

namespace {

// Past this many beats a time counts as this many: no score reaches it, and
// the steps stay finite.
constexpr double farthestBeats = 1e12;

}  // namespace

long AmplitudeSum::stepOf(double beats) const {
  if (!(beats > 0.0)) return 0;
  return static_cast<long>(std::floor(std::min(beats, farthestBeats) / stepBeats_));
}

void AmplitudeSum::lengthenSteps() {
  // Step i of the longer steps covers steps 2i and 2i+1: the notes that
  // begin or end in either now begin or end in it.
  const std::size_t used = (used_ + 1) / 2;
  for (std::size_t i = 0; i < used; ++i) changes_[i] = changes_[2 * i] + (2 * i + 1 < used_ ? changes_[2 * i + 1] : 0.0);
  std::fill(changes_.get() + used, changes_.get() + used_, 0.0);
  used_ = used;
  stepBeats_ *= 2;
}

void AmplitudeSum::add(double start, double duration, double amplitude) {
  if (!(amplitude > 0.0) || !(duration > 0.0)) return;
  if (!changes_) {
    // calloc takes fresh zero pages from the system for a block this large.
    changes_.reset(static_cast<double*>(std::calloc(steps, sizeof(double))));
    if (!changes_) throw std::bad_alloc();
  }
  const double end = start + duration;
  while (stepOf(end) >= steps) lengthenSteps();
  const long first = stepOf(start);
  const long last = std::max(stepOf(end), first + 1);  // the step after the note's last
  changes_[static_cast<std::size_t>(first)] += amplitude;
  used_ = std::max(used_, static_cast<std::size_t>(first) + 1);
  if (last < steps) {
    changes_[static_cast<std::size_t>(last)] -= amplitude;
    used_ = std::max(used_, static_cast<std::size_t>(last) + 1);
  }
  empty_ = false;
}

void AmplitudeSum::endSection() {
  peak_ = peak();
  if (changes_) std::fill(changes_.get(), changes_.get() + used_, 0.0);
  used_ = 0;
  empty_ = true;
}

double AmplitudeSum::peak() const {
  if (empty_) return peak_;
  double sum = 0.0;
  double highest = peak_;
  for (std::size_t i = 0; i < used_; ++i) {
    sum += changes_[i];
    highest = std::max(highest, sum);
  }
  return highest;
}

}  // namespace scorgen
