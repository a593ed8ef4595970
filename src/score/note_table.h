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
};

using NoteTable = NoteSlot[16][128];
extern NoteTable noteTable;

/// Handles a note-on (`on` 1) or note-off (`on` 0) at currentTicks; a note-on
/// of velocity 0 ends the note. Returns 0 for a note-off with nothing sounding.
int16_t noteEvent(int16_t channel, int key, int velocity, int on);
void resetNoteTable();
/// Writes the notes still sounding at the end of the track.
void listLostNotes();

}  // namespace scorgen
