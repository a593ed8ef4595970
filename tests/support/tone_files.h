// Sound files of a steady tone for the tests that render with Csound.
#pragma once

#include <string>

namespace scorgen::testing {

/// A 220 Hz sine tone at 44.1 kHz, 16 bits, the same in every channel, of
/// `seconds` (half a second unless said), as a WAV file.
std::string wavFile(int channels, double seconds = 0.5);

/// The tone as an AIFF file, or as an AIFF-C file laid out as Python's aifc
/// module writes it: a format version chunk, then a common chunk with the
/// compression type "NONE" and its name.
std::string aiffFile(int channels, bool compressedForm = false, double seconds = 0.5);

}  // namespace scorgen::testing
