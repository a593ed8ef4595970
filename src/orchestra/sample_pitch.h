// The base note of a sample, read from its file name.
#pragma once

#include <cstdint>
#include <string>

namespace scorgen {

/// MIDI key of the note named at the start or the end of the file name's
/// prefix (c3 gives 36); 36 when there is none. Prints one console line.
int16_t samplePitch(const std::string& path);

}  // namespace scorgen
