// The project file: keyword lines in a global section and per-track sections.
#pragma once

#include <cstdint>
#include <string>

namespace scorgen {

enum class ProjectSection { global, track, score, orchestra };

/// Parser state that carries over from one project file to the next.
extern ProjectSection projectSection;
extern int16_t projectTrack;  // MIDI track named by the last accepted miditrack line

/// Resets the parser state that carries over from one project file to the next.
void resetProjectParser();
/// Reads a project file on top of the current settings.
void readProjectFile(const std::string& name);
/// Parses one line (at most 255 characters) with the counters of the file being read.
void parseProjectLine(const std::string& line, int& scoreParamCount, int& globalParamCount);

/// Section handlers: 1 when the keyword is theirs and the line accepted, else 0.
int parseGlobalKeyword(const std::string& keyword, const std::string& argument, const std::string& second,
                       int& globalParamCount);
int parseTrackKeyword(const std::string& keyword, const std::string& argument);
int parseScoreKeyword(const std::string& keyword, const std::string& argument, int& scoreParamCount);
int parseOrchestraKeyword(const std::string& keyword);
/// 1 for an empty first word or one that begins with ";" or "#".
int isCommentLine(const std::string& keyword);

/// Note number of a name such as "c3", "c#3" or "a#10" (semitone + 12 * octave); 0 when none.
int16_t readNoteName(const std::string& word);

// Number conversions of words. Leading white space and a sign are allowed;
// what follows the number is ignored; a word without a number gives 0.
// Integers too large for their type are clamped to its range; a real number
// that is out of range or not finite counts as no number.

/// Decimal integer clamped to signed 16 bits.
int16_t integerValue(const std::string& word);
/// Decimal integer clamped to signed 32 bits.
int32_t longValue(const std::string& word);
/// Decimal floating-point number in double precision.
double realValue(const std::string& word);
/// Decimal floating-point number in single precision, widened to double.
double scannedFloat(const std::string& word);

}  // namespace scorgen
