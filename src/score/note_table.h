// Pairing of note-on and note-off events into notes with start and duration.
#pragma once

#include <cstdint>

namespace scorgen {

/// The sounding note of one channel and key.
struct NoteSlot {
  uint8_t velocity = 0;
  double startTicks = 0.0;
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
};

using NoteTable = NoteSlot[16][128];
extern NoteTable noteTable;

/// Handles a note-on (`on` 1) or note-off (`on` 0) at currentTicks; a note-on
/// of velocity 0 ends the note. Returns 0 for a note-off with nothing sounding.
/// With `pedals`, a note released while its channel's pedal is down is held.
int16_t noteEvent(int16_t channel, int key, int velocity, int on, const SustainPedals* pedals = nullptr);
/// A control change of a track with sustain: CC64 moves the pedal, and its
/// release ends the channel's held notes, as do CC120, CC123 and CC121
/// (which also releases the pedal).
void sustainControl(SustainPedals& pedals, int channel, int controller, int value);
/// Ends the notes that the pedal still holds at the end of the track.
void endHeldNotes();
void resetNoteTable();
/// Writes the notes still sounding at the end of the track.
void listLostNotes();

}  // namespace scorgen
