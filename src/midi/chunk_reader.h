// MIDI chunk structure: the header chunk, track headers, and bytes and delta
// times counted against the budget of the current track chunk.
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
  // The console messages of the chunks and events are left out: a pass
  // that only looks ahead at the file, which the conversion reads again.
  bool quiet = false;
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

/// What the header chunk gave, as far as it could be read. The console
/// lines of the header (its format, and what made it unusable) are printed
/// while it is read.
struct MidiHeader {
  bool usable = false;    // format 0 or 1 with a time base: the tracks can be converted
  int format = -1;        // 0 or 1 once an accepted format was read, -1 before
  int tracks = 0;         // track chunks declared (an unsigned 16-bit field)
  bool smpte = false;     // the division is an SMPTE frame rate
  int16_t division = 0;   // ticks per quarter note (for SMPTE: per second); 0 when unusable
};

/// Reads the header chunk.
MidiHeader readHeaderChunk(MidiStream& midi, bool echo = true);
/// Reads a track chunk header, passing over chunks of other types; returns
/// its length, 0 when it is unusable.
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
