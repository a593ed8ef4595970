// The Csound i statement of one finished note.
#pragma once

#include <cstdint>

namespace scorgen {

/// Takes the current track's settings for the statements that follow;
/// convertTrack calls it before the first event of a track.
void beginTrackNotes();

/// Writes the statement of a note of the current track, with its pitch
/// folded, its p-fields and its comment, when it lies in the bar window.
/// The statement goes into the score buffer (score_file.h).
void writeNote(int16_t channel, double startTicks, double durationTicks, int key, int releaseVelocity);

/// Folds a note into [lowest, highest] by octaves (at most 9 steps in all),
/// then into the MIDI range 0..127.
int foldNote(int note, int lowest, int highest);

}  // namespace scorgen
