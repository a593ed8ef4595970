// Finding a track's sound file and reading the channel count of WAV and AIFF files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace scorgen {

enum class SoundFileKind { missing, directory, regular, other };

struct SoundFileLocation {
  std::string path;  // the name itself, or $SSDIR/name
  SoundFileKind kind = SoundFileKind::missing;
};

/// Looks for `sound` as named, then below the directory in SSDIR.
SoundFileLocation locateSoundFile(const std::string& sound);
/// Channels of a WAV file; 0 when it is not a readable WAV file.
int16_t wavChannels(const std::string& path);
/// Channels of an AIFF file (1 when the sound data comes first); 0 when not AIFF.
int16_t aiffChannels(const std::string& path);
/// Walks the chunks after "FORM", size, "AIFF"; the common chunk's channels or 0.
int16_t scanAiffChunks(std::FILE* stream);
/// Big-endian reads; a byte past the end of the file counts as 0xFF.
int16_t readBE16(std::FILE* stream);
int32_t readBE32(std::FILE* stream);
/// Fixed note duration for "duration sample", in 1/1000 beat; -1.0 on failure.
double sampleDuration(int16_t trackNumber);

}  // namespace scorgen
