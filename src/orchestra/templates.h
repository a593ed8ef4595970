// Instrument bodies: WAV and AIFF samples, orchestra fragments, sine oscillators.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "project/settings.h"

namespace scorgen {

class TableNumbers;

/// What a body is written with: the orchestra, the score lines that the
/// instrument needs (f statements, comments), the track and the orchestra's
/// channel count.
struct InstrumentBody {
  std::FILE* orc;
  std::string& scoreLines;
  TrackSettings& track;
  int16_t trackNumber;
  int16_t channels;
  TableNumbers& tables;
};

/// Each returns 1 when it wrote the body, 0 (having written nothing) when the
/// file does not open or is not of its kind.
int writeWavInstrument(InstrumentBody& body, const std::string& path);
int writeAiffInstrument(InstrumentBody& body, const std::string& path);
int includeOrcFragment(InstrumentBody& body, const std::string& path);
/// Always writes a body; returns 1.
int writeSineInstrument(InstrumentBody& body);

/// The templates that read fixed p-fields (the fragment reads none).
enum class FieldTemplate { none, wav, aiff, tunedAiff, sine };
/// Gives the first p-fields of `params` the kinds that the template reads
/// (with `expression`, the note's MIDI channel after them); true when the
/// list lacked them and was changed.
bool setTemplateFields(std::array<int16_t, paramSlotCount>& params, FieldTemplate kind, bool expression = false);
/// The template that a sound file at `path` (a regular file) is played with
/// on a track with or without the keyword tuning.
FieldTemplate fieldTemplateOf(const std::string& path, bool tuned);

/// Appends the formatted text to `lines`.
void appendFormatted(std::string& lines, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace scorgen
