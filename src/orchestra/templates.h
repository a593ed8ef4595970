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

/// The templates that read fixed p-fields (the fragment reads none).
enum class FieldTemplate { none, wav, aiff, sine };
/// Gives p4 (and p5) of the track's list the kinds that the template reads;
/// true when the list lacked them and was changed.
bool setTemplateFields(std::int16_t trackNumber, FieldTemplate kind);
/// The template that a sound file at `path` (a regular file) is played with.
FieldTemplate fieldTemplateOf(const std::string& path);

}  // namespace scorgen
