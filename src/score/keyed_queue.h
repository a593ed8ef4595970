// A priority queue of items 0..count-1, each queued at most once, whose keys
// change where they stand: a binary heap that knows the place of each item.
// The tempo statement queues one merge for each stretch in it, and changes
// the merge's key when a merge next to it changes the stretches it joins.
#pragma once

#include <cstddef>
#include <vector>

namespace scorgen {

/// Items 0..count-1, each queued at most once at a key: the smallest key
/// comes first, and of equal keys the smallest item.
class KeyedQueue {
 public:
  /// Empties the queue, for items below `count`.
  void reset(std::size_t count) {
    heap_.clear();
    heap_.reserve(count);
    place_.assign(count, none());
  }

  bool empty() const { return heap_.empty(); }
  bool queued(std::size_t item) const { return place_[item] != none(); }

  /// The first item and its key; the queue must not be empty.
  std::size_t top() const { return heap_.front().item; }
  double topKey() const { return heap_.front().key; }

  /// Queues `item` at `key`, or moves it to `key` where it is queued.
  void set(std::size_t item, double key) {
    if (place_[item] == none()) {
      heap_.push_back({key, item});
      up(heap_.size() - 1);
    } else {
      const std::size_t at = place_[item];
      heap_[at].key = key;
      if (!up(at)) down(at);
    }
  }

  /// Takes `item` out of the queue, where it is queued.
  void remove(std::size_t item) {
    const std::size_t at = place_[item];
    if (at == none()) return;
    place_[item] = none();
    const Entry last = heap_.back();
    heap_.pop_back();
    if (at == heap_.size()) return;
    heap_[at] = last;
    place_[last.item] = at;
    if (!up(at)) down(at);
  }

 private:
  static constexpr std::size_t none() { return static_cast<std::size_t>(-1); }

  struct Entry {
    double key;
    std::size_t item;
  };

  static bool before(const Entry& a, const Entry& b) {
    return a.key < b.key || (a.key == b.key && a.item < b.item);
  }

  // The entry at `at` moved towards the root as far as it goes; whether it moved.
  bool up(std::size_t at) {
    const Entry entry = heap_[at];
    const std::size_t from = at;
    while (at > 0) {
      const std::size_t parent = (at - 1) / 2;
      if (!before(entry, heap_[parent])) break;
      heap_[at] = heap_[parent];
      place_[heap_[at].item] = at;
      at = parent;
    }
    heap_[at] = entry;
    place_[entry.item] = at;
    return at != from;
  }

  // The entry at `at` moved away from the root as far as it goes.
  void down(std::size_t at) {
    const Entry entry = heap_[at];
    const std::size_t count = heap_.size();
    for (;;) {
      std::size_t child = 2 * at + 1;
      if (child >= count) break;
      if (child + 1 < count && before(heap_[child + 1], heap_[child])) ++child;
      if (!before(heap_[child], entry)) break;
      heap_[at] = heap_[child];
      place_[heap_[at].item] = at;
      at = child;
    }
    heap_[at] = entry;
    place_[entry.item] = at;
  }

  std::vector<Entry> heap_;
  std::vector<std::size_t> place_;  // of each item in heap_, none() when not queued
};

}  // namespace scorgen
