// MIDI chunk structure: header chunk, track headers, and bytes and delta times
// counted against the budget of the current track chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace scorgen {

/// Buffered forward reader over the MIDI file; all MIDI input passes through it.
struct MidiStream {
  std::FILE* file = nullptr;
  std::size_t pos = 0;
  std::size_t len = 0;
  unsigned char buffer[1 << 16];

  /// Copies up to `count` bytes into `out`; returns how many arrived.
  std::size_t read(unsigned char* out, std::size_t count);
  /// Refills the buffer; false at end of file.
  bool refill();
};

/// Thrown when the MIDI file ends inside a track chunk; the run ends with it.
struct MidiFileEnded : std::runtime_error {
  MidiFileEnded() : std::runtime_error("unexpected end of midifile") {}
};

extern double currentTicks;  // ticks since the start of the current track
extern int16_t qticks;       // ticks per quarter note (per second for SMPTE files)
extern bool smpteTiming;     // the header gave an SMPTE division

/// Outcome of the header chunk beyond the number of tracks left.
struct HeaderStatus {
  bool usable = false;            // false: the file could not be read as a MIDI file
  bool firstTrackFailed = false;  // format 1: the first track header was unusable
  bool orchestraFailed = false;   // format 1 of one track: its orchestra could not be opened
};

/// Resets the reader's run-wide state (ticks, division) for a new run.
void resetChunkReader();

class OutputFile;

/// Reads the header chunk; for format 1 also converts the first track chunk
/// (whose instrument, when it is the only track, goes into `orchestra`).
/// Returns the number of track chunks the caller still has to read.
int16_t readHeaderChunk(MidiStream& midi, std::FILE* score, OutputFile& orchestra, HeaderStatus& status);
/// Reads a track chunk header; returns its length, 0 when it is unusable.
int32_t readTrackHeader(MidiStream& midi);
/// Reads a variable-length quantity whose first byte has been read already.
double readDeltaTime(MidiStream& midi, int32_t& budget, int firstByte);
/// Consumes the rest of the chunk without looking at it.
void skipChunk(MidiStream& midi, int32_t& budget);

int32_t bigEndian32(const unsigned char* bytes);
int16_t bigEndian16(const unsigned char* bytes);
/// Turns a..z into A..Z in place; every other byte stays.
char* upperCase(char* text);

/// Called by readByte when its buffer is empty: refills it, or reports the
/// end of the file inside a track and throws MidiFileEnded.
int readByteRefill(MidiStream& midi);

/// One byte of the current chunk; 0xF7 without reading once the budget is spent.
inline int readByte(MidiStream& midi, int32_t& budget) {
  if (budget <= 0) return 0xF7;
  --budget;
  if (midi.pos < midi.len) return midi.buffer[midi.pos++];
  return readByteRefill(midi);
}

}  // namespace scorgen
