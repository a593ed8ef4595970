// Decoding of one track chunk: delta times, running status, channel messages.
#pragma once

#include <cstdint>
#include <cstdio>

#include "midi/chunk_reader.h"

namespace scorgen {

struct SoundFontPlan;
struct MessageOrder;

/// Decodes every event of a track chunk of `length` bytes (> 0); returns 1.
/// With a SoundFont engine in `plan`, the channel messages also become
/// statements for it, in the order that `order` keeps over the run.
int convertTrack(MidiStream& midi, std::FILE* score, int32_t length, const SoundFontPlan& plan,
                 MessageOrder& order);

}  // namespace scorgen
