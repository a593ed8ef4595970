// The orchestra file: header, pan variables and one instrument per track.
#pragma once

#include <cstdint>
#include <cstdio>

namespace scorgen {

class OutputFile;

// Run state of the orchestra writer; resetOrchestraWriter gives the start values.
extern bool orcHeaderPending;      // the orchestra file has not been created yet
extern int16_t nextPanInstrument;  // next panning instrument, from 100 down
extern int16_t nextTableNumber;    // next function table of this subsystem, from 100 down

/// First table number of the high range, taken when the tables from 100
/// down would reach 1 (the panning table) or below; 45 tracks of at most
/// three tables each keep it above 865, clear of the tables below 101.
constexpr int16_t highTableStart = 1000;

/// Takes `count` table numbers for one instrument: the returned T and the
/// numbers below it down to T - count + 1, which all stay above 1.
int16_t takeTableNumbers(int count);

/// Resets the writer's run-wide counters for a new run.
void resetOrchestraWriter();
/// Adds the track's instrument to the orchestra, which the first call
/// creates as `orchestra` (one new file for the whole run); 0 when it
/// cannot be created.
int writeTrackOrchestra(OutputFile& orchestra, int16_t trackNumber);
/// Gives the track's p-field list what its instrument will set when it is
/// written, without writing anything: the notes of a format-1 file's first
/// chunk, converted before track 1's instrument, then carry its p-fields.
void presetTrackFields(int16_t trackNumber);
/// After the tracks: a run that wrote no instrument still gets the orchestra
/// with its header, so that its score plays. 0 when it cannot be created.
int beginOrchestra(OutputFile& orchestra);
/// Puts the orchestra begun by writeTrackOrchestra in place; false, with
/// the message, when a write failed (the old orchestra then stays).
bool finishOrchestra(OutputFile& orchestra);
/// Writes sr, kr, ksmps, nchnls and givol; always 1.
int writeOrchestraHeader(std::FILE* orcFile);
/// Panning instrument (with its held note in the score), comment block and
/// instrument of one track; always 1.
int writeTrackInstrument(std::FILE* orcFile, int16_t trackNumber);

/// The project's nchnls as the bodies and the pan declarations use it: 0 (not
/// set) counts as the 2 channels that the header announces.
int16_t orchestraChannels();
/// Formatted text into the score file; nothing when it is not open.
void scorePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace scorgen
