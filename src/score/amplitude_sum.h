// The sum of the amplitudes of the notes that sound at once, over the time
// of the score, and its peak: what the orchestra's master level is chosen by.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace scorgen {

/// Notes are added in any order, as (start, duration, amplitude) in score
/// beats. Time is cut into a fixed number of equal steps: a note counts in
/// every step from the one of its start up to, not including, the one of
/// its end, so that a note ending where the next begins never adds to it,
/// whatever the step. When a note lies beyond the last step, the steps are
/// made twice as long, pairwise; the memory stays the same for every file,
/// and a note costs two additions (amortised, with the rare doubling).
class AmplitudeSum {
 public:
  static constexpr int steps = 1 << 17;
  static constexpr double firstStepBeats = 1.0 / 256;

  AmplitudeSum() = default;

  /// A note of `amplitude` (0 or less: none) sounding from `start` for
  /// `duration` beats (a note of no duration sounds not at all). A note
  /// shorter than a step counts in its step.
  void add(double start, double duration, double amplitude);
  /// The score's time begins again at 0 (a section end): the peak so far is
  /// kept and the notes after it no longer meet those before.
  void endSection();
  /// The largest sum of amplitudes at any moment of the score.
  double peak() const;
  /// The length of one step now, in beats.
  double stepBeats() const { return stepBeats_; }

 private:
  void lengthenSteps();
  long stepOf(double beats) const;

  struct Free {
    void operator()(double* steps) const { std::free(steps); }
  };
  // Per step: the amplitude that begins minus the amplitude that ends there;
  // allocated zeroed at the first note. Only the first used_ can be other than 0.
  std::unique_ptr<double[], Free> changes_;
  std::size_t used_ = 0;
  double stepBeats_ = firstStepBeats;
  double peak_ = 0.0;            // of the sections ended
  bool empty_ = true;            // no note since the last section end
};

}  // namespace scorgen
