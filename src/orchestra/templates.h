// Instrument bodies: WAV and AIFF samples, orchestra fragments, sine oscillators.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace scorgen {

/// Each returns 1 when it wrote the body, 0 (having written nothing) when the
/// file does not open or is not of its kind.
int writeWavInstrument(std::FILE* orcFile, const std::string& path, int16_t trackNumber);
int writeAiffInstrument(std::FILE* orcFile, const std::string& path, int16_t trackNumber);
int includeOrcFragment(std::FILE* orcFile, const std::string& path, int16_t trackNumber);
/// Always writes a body; returns 1.
int writeSineInstrument(std::FILE* orcFile, int16_t trackNumber);

}  // namespace scorgen
