// System-exclusive, system and meta events, the time signature and the
// Csound tempo statement collected from the tempo events.
#pragma once

#include <cstdint>
#include <cstdio>

#include "midi/chunk_reader.h"

namespace scorgen {

extern int16_t beatsPerBar;  // quarter notes per bar, from the last valid time signature

/// Resets the run-wide state (bar length, tempo statement) for a new run.
void resetSystemEvents();

/// Reads and handles one event whose status byte (0xF0..0xFF) has been read.
void handleSystemEvent(int status, int32_t& budget, MidiStream& midi);

/// Copies the tempo statement collected during the track into the score.
void flushTempo();

/// Writes the tempo statement of the score again, after a section end.
void repeatTempoStatement();

/// Ends a section of the score: one that holds no tempo statement gets the
/// MIDI default tempo (120 beats per minute).
void closeTempoSection();

/// Remembers the project-tempo lines as the statement to repeat after a section end.
void setProjectTempoStatement(const char* text);

}  // namespace scorgen
