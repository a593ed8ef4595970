// The orchestra file: header, pan variables and one instrument per track.
#pragma once

#include <cstdint>
#include <cstdio>

namespace scorgen {

struct SoundFontPlan;

// Run state of the orchestra writer; resetOrchestraWriter gives the start values.
extern bool orcHeaderPending;      // the orchestra file has not been created yet
extern int16_t nextPanInstrument;  // next panning instrument, from 100 down
extern int16_t nextTableNumber;    // next function table of this subsystem, from 100 down

/// Resets the writer's run-wide counters for a new run.
void resetOrchestraWriter();
/// Adds the track's instrument to the orchestra file; 0 when it cannot be opened.
/// `plan` tells the SoundFont tracks and the engine of the header.
int writeTrackOrchestra(int16_t trackNumber, const SoundFontPlan& plan);
/// Writes sr, kr, ksmps, nchnls and givol; always 1.
int writeOrchestraHeader(std::FILE* orcFile);
/// Panning instrument (with its held note in the score), comment block and
/// instrument of one track; always 1.
int writeTrackInstrument(std::FILE* orcFile, int16_t trackNumber, const SoundFontPlan* plan = nullptr);

/// The project's nchnls as the bodies and the pan declarations use it: 0 (not
/// set) counts as the 2 channels that the header announces.
int16_t orchestraChannels();
/// Formatted text into the score file; nothing when it is not open.
void scorePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace scorgen
