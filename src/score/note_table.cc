// Pairing of note-on and note-off events, and the sustain pedals.
#include "score/note_table.h"

#include <algorithm>

namespace scorgen {

bool SustainPedals::control(int channel, int controller, int value) {
  switch (controller) {
    case 64: {
      const bool wasDown = down[channel];
      down[channel] = value >= 64;
      return wasDown && !down[channel];
    }
    case 121:  // reset all controllers: the pedal is released
      down[channel] = false;
      return true;
    case 120:  // all sound off
    case 123:  // all notes off
      return true;
    default:
      return false;
  }
}

void PedalTimeline::control(int16_t chunk, int channel, int controller, int value, double ticks) {
  if (controller != 64 && (controller < 120 || controller > 123 || controller == 122)) return;
  events_.push_back({ticks, chunk, static_cast<uint8_t>(channel), static_cast<uint8_t>(controller),
                     static_cast<uint8_t>(value)});
}

void PedalTimeline::chunkEnded(double ticks) { endTicks_ = std::max(endTicks_, ticks); }

void PedalTimeline::finish() {
  // Each chunk's events came in tick order, chunk after chunk: a stable
  // sort by tick keeps the chunks' order at one tick, and each chunk's own.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const PedalEvent& a, const PedalEvent& b) { return a.ticks < b.ticks; });
}

bool NoteTable::anyHeld() const {
  return std::any_of(std::begin(held_), std::end(held_), [](int count) { return count > 0; });
}

bool NoteTable::anySounding() const {
  for (const auto& channel : slots_) {
    for (const NoteSlot& slot : channel) {
      if (slot.sounding != 0) return true;
    }
  }
  return false;
}

}  // namespace scorgen
