// Pairing of note-on and note-off events into notes with start and
// duration, and the sustain pedals that hold released notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scorgen {

/// A note that has ended: what its statement is made of.
struct FinishedNote {
  int16_t channel;
  int key;
  double startTicks;
  double durationTicks;
  int velocity;  // of the note-on that started it
};

/// The sounding note of one channel and key.
struct NoteSlot {
  double startTicks = 0.0;
  uint8_t velocity = 0;
  int16_t sounding = 0;
  // 1 after a note-on struck the key again while it sounded: a note-off of
  // the key at that same tick belongs to the earlier note, ended already.
  int16_t restruck = 0;
  // 1 when the note-off came while the sustain pedal was down: the note
  // sounds on until the pedal goes up.
  int16_t held = 0;
};

/// The sustain pedal (CC64) of every channel, in a track converted with the
/// keyword sustain.
struct SustainPedals {
  bool down[16] = {};

  /// A control change on `channel` (0 to 15); true when the notes that the
  /// channel's pedal holds end now: CC64 going up, CC120 (all sound off),
  /// CC123 (all notes off) and CC121 (reset all controllers, which also
  /// releases the pedal).
  bool control(int channel, int controller, int value);
};

/// A control change that the sustain pedal of a channel answers to (CC64,
/// CC120, CC121, CC123), as one track chunk of the file gives it.
struct PedalEvent {
  double ticks;
  int16_t chunk;  // the track chunk, counted from 0 in the order of the file
  uint8_t channel;
  uint8_t controller;
  uint8_t value;  // as read: a damaged file can give 128 and more
};

/// The pedal events of every track chunk of the file, read ahead of the
/// conversion, so that a channel's pedal holds its notes in every track. A
/// synthesizer that plays the file meets them by tick and, at one tick,
/// track by track, each track's in its own order; they are kept in that
/// order. Only these events are kept: 16 bytes each.
class PedalTimeline {
 public:
  /// A control change of `chunk` at `ticks`; the ones that the pedal does
  /// not answer to are left out. The chunks come in the order of the file.
  void control(int16_t chunk, int channel, int controller, int value, double ticks);
  /// A chunk read ahead ended (or the file did inside it) at `ticks`.
  void chunkEnded(double ticks);
  /// After the last chunk: puts the events in the order they are played.
  void finish();

  const std::vector<PedalEvent>& events() const { return events_; }
  /// The time of the last event of the file, in ticks: 0 when not read.
  double endTicks() const { return endTicks_; }

 private:
  std::vector<PedalEvent> events_;
  double endTicks_ = 0.0;
};

/// The sustain pedals as the conversion of one track chunk meets them: the
/// chunk's own pedal events as it reads them, and those of the other
/// chunks from the timeline, each at its place in the order of the file.
class ChannelPedals {
 public:
  ChannelPedals(const PedalTimeline& timeline, int16_t chunk) : timeline_(timeline), chunk_(chunk) {}

  bool down(int channel) const { return pedals_.down[channel]; }
  /// A control change of the chunk itself, as SustainPedals::control.
  bool control(int channel, int controller, int value) { return pedals_.control(channel, controller, value); }

  /// Takes the other chunks' events that come before an event of this
  /// chunk at `ticks`: those of earlier ticks, and at that tick those of
  /// earlier chunks. `release(channel, ticks)` is called for each that
  /// ends the held notes of its channel.
  template <typename Release>
  void catchUp(double ticks, Release&& release) {
    const std::vector<PedalEvent>& events = timeline_.events();
    for (; next_ < events.size(); ++next_) {
      const PedalEvent& event = events[next_];
      if (event.ticks > ticks || (event.ticks == ticks && event.chunk >= chunk_)) return;
      take(event, release);
    }
  }

  /// After the chunk's last event: takes the events of the file left while
  /// `anyHeld()` says that notes are held.
  template <typename Holding, typename Release>
  void playOut(Holding&& anyHeld, Release&& release) {
    const std::vector<PedalEvent>& events = timeline_.events();
    for (; next_ < events.size() && anyHeld(); ++next_) take(events[next_], release);
  }

 private:
  // The chunk's own events came as it was read.
  template <typename Release>
  void take(const PedalEvent& event, Release& release) {
    if (event.chunk != chunk_ && pedals_.control(event.channel, event.controller, event.value)) {
      release(static_cast<int16_t>(event.channel), event.ticks);
    }
  }

  const PedalTimeline& timeline_;
  int16_t chunk_;
  std::size_t next_ = 0;  // the first event of the timeline not taken
  SustainPedals pedals_;
};

/// What a note-off did.
enum class Release {
  ended,     // the sounding note ended
  held,      // the pedal holds it
  restrike,  // the note-off of a note that a re-strike at the same tick ended already
  nothing,   // no note sounded there
};

/// The notes of one track, by channel (0 to 15) and key (0 to 127). Every
/// note that ends goes to the sink given, a callable taking a FinishedNote.
class NoteTable {
 public:
  /// A note-on of velocity above 0 at `ticks`. Sequencers write a repeated
  /// note as the new note-on before the old note's note-off at one tick:
  /// the earlier note ends here, and that note-off is then taken as its
  /// own, not as the end of the new note. A held note has had its note-off.
  template <typename Sink>
  void strike(int16_t channel, int key, int velocity, double ticks, Sink&& ended) {
    NoteSlot& slot = slots_[channel][key];
    held_[channel] -= slot.held;
    slot.restruck = slot.held ? int16_t{0} : slot.sounding;
    slot.held = 0;
    if (slot.sounding) ended(finished(channel, key, ticks));
    slot.sounding = 1;
    slot.velocity = static_cast<uint8_t>(velocity);
    slot.startTicks = ticks;
  }

  /// A note-off (or a note-on of velocity 0) at `ticks`; with `pedalDown`
  /// the note is held instead of ended.
  template <typename Sink>
  Release release(int16_t channel, int key, double ticks, bool pedalDown, Sink&& ended) {
    NoteSlot& slot = slots_[channel][key];
    if (slot.restruck == 1) {
      slot.restruck = 0;
      if (slot.sounding == 1 && slot.startTicks == ticks) return Release::restrike;
    }
    if (slot.sounding == 1 && slot.held == 0 && pedalDown) {
      slot.held = 1;
      ++held_[channel];
      return Release::held;
    }
    if (slot.sounding == 1 && slot.held == 0) {
      slot.sounding = 0;
      ended(finished(channel, key, ticks));
      slot.velocity = 0;
      slot.startTicks = 0.0;
      return Release::ended;
    }
    return Release::nothing;
  }

  /// Ends the notes that the pedal holds on `channel`, key by key.
  template <typename Sink>
  void endHeld(int16_t channel, double ticks, Sink&& ended) {
    for (int key = 0; held_[channel] > 0 && key < 128; ++key) {
      NoteSlot& slot = slots_[channel][key];
      if (!slot.held) continue;
      ended(finished(channel, key, ticks));
      slot = NoteSlot{};
      --held_[channel];
    }
  }

  /// True when the pedal holds a note anywhere.
  bool anyHeld() const;

  /// True when a note sounds anywhere.
  bool anySounding() const;

  /// Gives every note still sounding, channel by channel and key by key, as
  /// ended at `ticks`; the slots stay as they are.
  template <typename Sink>
  void endSounding(double ticks, Sink&& ended) const {
    for (int16_t channel = 0; channel < 16; ++channel) {
      for (int key = 0; key < 128; ++key) {
        if (slots_[channel][key].sounding) ended(finished(channel, key, ticks));
      }
    }
  }

  const NoteSlot& slot(int channel, int key) const { return slots_[channel][key]; }

 private:
  FinishedNote finished(int16_t channel, int key, double ticks) const {
    const NoteSlot& slot = slots_[channel][key];
    return {channel, key, slot.startTicks, ticks - slot.startTicks, slot.velocity};
  }

  NoteSlot slots_[16][128];
  int held_[16] = {};  // the held notes of each channel
};

}  // namespace scorgen
