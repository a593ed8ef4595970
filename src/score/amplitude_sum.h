// The sum of the amplitudes of the notes that sound at once, over the time
// of the score, and its peak: what the orchestra's master level is chosen by.
#pragma once

#include <cstddef>
#include <cstdint>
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
///
/// Per step the sum holds the amplitude that begins there minus the one
/// that ends there, added up in the order of the notes; the peak is the
/// largest of the running totals of the steps in time order. A score of a
/// few thousand notes keeps these changes as a list (two entries a note),
/// which touches a few pages of memory where a step for every 1/256 beat of
/// a long piece would touch a megabyte; past `listed` entries the steps are
/// held one by one. Both give the same sums to the last bit.
class AmplitudeSum {
 public:
  static constexpr int steps = 1 << 17;
  static constexpr double firstStepBeats = 1.0 / 256;
  static constexpr std::size_t listed = 16384;
  /// The listed changes are put in step order by groups of 2^groupBits steps.
  static constexpr unsigned groupBits = 9;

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
  /// Whether the changes are held step by step (past `listed` entries).
  bool stepByStep() const { return changes_ != nullptr; }

 private:
  // One step's change as it is held while listed.
  struct Listed {
    uint32_t step;
    double amount;
  };
  // Scratch space of the listed changes, taken at the first note: the list,
  // the order of its entries by step, the changes of one group of steps.
  struct Lists {
    Listed entries[listed];
    uint32_t order[listed];
    double group[1u << groupBits];
  };

  void change(long step, double amount);
  void lengthenSteps();
  void holdStepByStep();
  long stepOf(double beats) const;
  // Calls visit(step, change) for every step with a change, in step order,
  // each change added up in the order of the notes.
  template <typename Visit>
  void forEachStep(Visit&& visit) const;

  struct Free {
    void operator()(void* block) const { std::free(block); }
  };
  std::unique_ptr<Lists, Free> lists_;
  std::size_t count_ = 0;  // entries of lists_ in use
  // Held step by step: per step, the change there; allocated zeroed. Only
  // the first used_ can be other than 0.
  std::unique_ptr<double[], Free> changes_;
  std::size_t used_ = 0;
  double stepBeats_ = firstStepBeats;
  double peak_ = 0.0;            // of the sections ended
  bool empty_ = true;            // no note since the last section end
};

}  // namespace scorgen
