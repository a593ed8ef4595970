// The keyed queue: the smallest key first, of equal keys the smallest item,
// while keys change and items leave where they stand.
#include "score/keyed_queue.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace scorgen {
namespace {

// Random keys set, changed up and down, and removed anywhere in the heap,
// against an ordered set of the same (key, item) pairs; the keys are drawn
// from few values so that equal keys are common.
TEST(KeyedQueue, FollowsAnOrderedSetUnderRandomChanges) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 random(seed);
    const std::size_t count = 1 + random() % 200;
    KeyedQueue queue;
    queue.reset(count);
    std::set<std::pair<double, std::size_t>> reference;
    std::vector<double> keys(count, -1.0);  // -1: not queued
    for (int step = 0; step < 5000; ++step) {
      const unsigned what = random() % 8;
      if (what == 7) {  // the first one leaves
        if (reference.empty()) continue;
        const std::size_t first = queue.top();
        reference.erase({keys[first], first});
        keys[first] = -1.0;
        queue.remove(first);
      } else {
        const std::size_t item = random() % count;
        if (keys[item] >= 0) reference.erase({keys[item], item});
        keys[item] = what < 5 ? static_cast<double>(random() % 16) : -1.0;
        if (keys[item] >= 0) {
          queue.set(item, keys[item]);
          reference.insert({keys[item], item});
        } else {
          queue.remove(item);
        }
        ASSERT_EQ(queue.queued(item), keys[item] >= 0) << "seed " << seed << " step " << step;
      }
      ASSERT_EQ(queue.empty(), reference.empty()) << "seed " << seed << " step " << step;
      if (!reference.empty()) {
        ASSERT_EQ(queue.top(), reference.begin()->second) << "seed " << seed << " step " << step;
        ASSERT_EQ(queue.topKey(), reference.begin()->first) << "seed " << seed << " step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace scorgen
