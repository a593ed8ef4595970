// Decoding of one track chunk: delta times, running status, channel messages.
#pragma once

#include <cstdint>
#include <cstdio>

#include "midi/chunk_reader.h"

namespace scorgen {

/// Decodes every event of a track chunk of `length` bytes (> 0); returns 1.
int convertTrack(MidiStream& midi, std::FILE* score, int32_t length);

}  // namespace scorgen
