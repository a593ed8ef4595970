// Pairing of note-on and note-off events into notes with start and duration.
#include "score/note_table.h"

#include <cstdio>

#include "midi/chunk_reader.h"
#include "score/comments.h"
#include "score/note_statement.h"
#include "score/score_file.h"

namespace scorgen {

NoteTable noteTable;

namespace {

// Ends the held note of a slot now and empties the slot.
void endHeldNote(int16_t channel, int key) {
  NoteSlot& slot = noteTable[channel][key];
  writeNote(channel, slot.startTicks, currentTicks - slot.startTicks, key, slot.velocity);
  slot = NoteSlot{};
}

void endHeldNotesOf(int16_t channel) {
  for (int key = 0; key < 128; ++key) {
    if (noteTable[channel][key].held) endHeldNote(channel, key);
  }
}

}  // namespace

int16_t noteEvent(int16_t channel, int key, int velocity, int on, const SustainPedals* pedals) {
  if (on == 1 && velocity == 0) on = 0;
  if (on != 0 && on != 1) {
    scoreWrite("; cannothappen TurnOnOff!!!\n");
    return 1;
  }
  // Only a damaged file (or the 0xF7 that stands in for bytes past the end
  // of a chunk) has data bytes of 128 and more; such an event is dropped.
  if (key > 127 || velocity > 127 || channel < 0 || channel > 15) {
    // Counted all the same, as a note-on of velocity above 0 or a note-off.
    if (on == 1) {
      ++eventCounters.noteon;
    } else {
      ++eventCounters.noteoff;
    }
    if (trackCommentOpen()) {
      scoreBufferPrintf("; note %s with key %d velocity %d out of range ignored\n", on ? "on" : "off", key, velocity);
    }
    return 1;
  }
  NoteSlot& slot = noteTable[channel][key];
  if (on == 1) {
    ++eventCounters.noteon;
    // Sequencers write a repeated note as the new note-on before the old
    // note's note-off at one tick: the earlier note ends here, and that
    // note-off is then taken as its own, not as the end of the new note.
    // A held note has had its note-off already.
    slot.restruck = slot.held ? int16_t{0} : slot.sounding;
    slot.held = 0;
    if (slot.sounding) writeNote(channel, slot.startTicks, currentTicks - slot.startTicks, key, slot.velocity);
    slot.sounding = 1;
    slot.velocity = static_cast<uint8_t>(velocity);
    slot.startTicks = currentTicks;
    return 1;
  }
  ++eventCounters.noteoff;
  if (slot.restruck == 1) {
    slot.restruck = 0;
    if (slot.sounding == 1 && slot.startTicks == currentTicks) return 1;
  }
  if (slot.sounding == 1 && slot.held == 0 && pedals != nullptr && pedals->down[channel]) {
    slot.held = 1;
    return 1;
  }
  if (slot.sounding == 1 && slot.held == 0) {
    slot.sounding = 0;
    writeNote(channel, slot.startTicks, currentTicks - slot.startTicks, key, slot.velocity);
    slot.velocity = 0;
    slot.startTicks = 0.0;
    return 1;
  }
  if (trackCommentOpen()) {
    // "; single note off  ch%2d  %3d (0x%02x)  %3d (0x%02x)\n"
    char* out = scoreSpace(scoreLineRoom);
    out = putText(out, "; single note off  ch");
    out = putInt(out, channel + 1, 2);
    out = putText(out, "  ");
    out = putInt(out, key, 3);
    out = putText(out, " (0x");
    out = putHex(out, static_cast<unsigned>(key), 2);
    out = putText(out, ")  ");
    out = putInt(out, velocity, 3);
    out = putText(out, " (0x");
    out = putHex(out, static_cast<unsigned>(velocity), 2);
    out = putText(out, ")\n");
    scoreCommit(out);
  }
  return 0;
}

void sustainControl(SustainPedals& pedals, int channel, int controller, int value) {
  if (channel < 0 || channel > 15) return;
  const auto ch = static_cast<int16_t>(channel);
  switch (controller) {
    case 64: {
      const bool down = value >= 64;
      if (pedals.down[channel] && !down) endHeldNotesOf(ch);
      pedals.down[channel] = down;
      return;
    }
    case 121:  // reset all controllers: the pedal is released
      pedals.down[channel] = false;
      endHeldNotesOf(ch);
      return;
    case 120:  // all sound off
    case 123:  // all notes off
      endHeldNotesOf(ch);
      return;
    default:
      return;
  }
}

void endHeldNotes() {
  for (int16_t channel = 0; channel < 16; ++channel) endHeldNotesOf(channel);
}

void resetNoteTable() {
  for (auto& channel : noteTable) {
    for (NoteSlot& slot : channel) slot = NoteSlot{};
  }
}

void listLostNotes() {
  bool any = false;
  for (const auto& channel : noteTable) {
    for (const NoteSlot& slot : channel) any = any || slot.sounding != 0;
  }
  if (!any) return;
  scoreWrite("; list of lost midi note on events in this track\n");
  for (int16_t channel = 0; channel < 16; ++channel) {
    for (int key = 0; key < 128; ++key) {
      const NoteSlot& slot = noteTable[channel][key];
      if (slot.sounding) writeNote(channel, slot.startTicks, currentTicks - slot.startTicks, key, slot.velocity);
    }
  }
  scoreWrite("; end of list of lost midi note on events in this track\n");
}

}  // namespace scorgen
