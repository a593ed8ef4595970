// The table of 128 frequencies behind the cps p-field, and the cps file reader.
#pragma once

namespace scorgen {

extern double tuningTable[128];

/// Equal-tempered frequency of table index i (MIDI key i + 24), to 9 decimals.
double builtInFrequency(int index);
/// Restores the built-in values.
void resetTuningTable();
/// Loads the track's cps file once for every cps entry of its p-field list.
void loadCpsFile(int trackNumber);

}  // namespace scorgen
