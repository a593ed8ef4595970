// The orchestra file: header, pan variables and one instrument per track.
#pragma once

#include <cstdint>

namespace scorgen {

/// Resets the writer's run-wide counters for a new run.
void resetOrchestraWriter();
/// Adds the track's instrument to the orchestra file; 0 when it cannot be opened.
int writeTrackOrchestra(int16_t trackNumber);

}  // namespace scorgen
