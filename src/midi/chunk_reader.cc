// MIDI chunk structure: header chunk, track headers, bytes and delta times.
#include "midi/chunk_reader.h"

#include <algorithm>
#include <cstring>

namespace scorgen {

namespace {

// A variable-length quantity of a damaged file can run on for millions of
// bytes; past this value it stops growing so that every time stays finite.
constexpr double longestDeltaTime = 9007199254740992.0;  // 2^53

bool isPrintable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// Chunk tags taken from the file are shown with unprintable bytes as blanks.
char shown(unsigned char c) { return isPrintable(c) ? static_cast<char>(c) : ' '; }

bool isChunkTag(const unsigned char* tag) {
  return std::all_of(tag, tag + 4, isPrintable);
}

// Ticks per quarter note that an SMPTE division gives: frames per second
// times ticks per frame, so that a beat lasts one second. 0 when unusable.
int smpteTicksPerSecond(unsigned char rateByte, unsigned char ticksPerFrame) {
  int framesPerSecond = 0;
  switch (static_cast<int8_t>(rateByte)) {
    case -24: framesPerSecond = 24; break;
    case -25: framesPerSecond = 25; break;
    case -29: framesPerSecond = 30; break;  // drop-frame, counted as 30
    case -30: framesPerSecond = 30; break;
    default: return 0;
  }
  return framesPerSecond * ticksPerFrame;
}

}  // namespace

std::size_t MidiStream::read(unsigned char* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (pos == len && !refill()) break;
    std::size_t n = std::min(count - done, len - pos);
    std::memcpy(out + done, buffer + pos, n);
    pos += n;
    done += n;
  }
  return done;
}

bool MidiStream::refill() {
  pos = 0;
  len = file ? std::fread(buffer, 1, sizeof buffer, file) : 0;
  return len > 0;
}

int32_t bigEndian32(const unsigned char* bytes) {
  uint32_t value = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                   (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
  return static_cast<int32_t>(value);
}

int16_t bigEndian16(const unsigned char* bytes) {
  return static_cast<int16_t>((uint16_t{bytes[0]} << 8) | uint16_t{bytes[1]});
}

char* upperCase(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return text;
}

int readByteRefill(MidiStream& midi) {
  if (midi.refill()) return midi.buffer[midi.pos++];
  if (!midi.quiet) std::printf("\nERROR - unexpected end of midifile\n");
  throw MidiFileEnded();
}

double readDeltaTime(MidiStream& midi, int32_t& budget, int firstByte) {
  if ((firstByte & 0x80) == 0) return firstByte;
  double value = firstByte & 0x7F;
  int byte;
  do {
    byte = readByte(midi, budget);
    if (value < longestDeltaTime) value = value * 128.0 + (byte & 0x7F);
  } while ((byte & 0x80) != 0 && budget > 0);
  return value;
}

void skipChunk(MidiStream& midi, int32_t& budget) {
  while (budget > 0) {
    if (midi.pos == midi.len) {
      --budget;
      readByteRefill(midi);
      continue;
    }
    std::size_t n = std::min<std::size_t>(midi.len - midi.pos, static_cast<std::size_t>(budget));
    midi.pos += n;
    budget -= static_cast<int32_t>(n);
  }
}

int32_t readTrackHeader(MidiStream& midi) {
  for (;;) {
    unsigned char header[8];
    if (midi.read(header, 4) < 4) {
      if (!midi.quiet) std::printf("unexpected end of midifile (CheckMidiTrack fread < 4Bytes)\n");
      return 0;
    }
    const bool isTrack = std::memcmp(header, "MTrk", 4) == 0;
    if (!isTrack && !isChunkTag(header)) {
      if (!midi.quiet) {
        std::printf("%x %x %x %x is not an MTrk\n", header[0], header[1], header[2], header[3]);
        std::printf("something strange happened\n");
      }
      return 0;
    }
    if (midi.read(header + 4, 4) < 4) {
      if (!midi.quiet) std::printf("unexpected end of midifile (CheckMidiTrack fread < 4Bytes)\n");
      return 0;
    }
    const int32_t length = bigEndian32(header + 4);
    if (length <= 0 && !(length == 0 && !isTrack)) {
      if (!midi.quiet) std::printf("improper chunksize %ld in midifile\n", static_cast<long>(length));
      return 0;
    }
    if (isTrack) {
      if (length >= 100000) {
        if (!midi.quiet) std::printf("WARNING - track contains %ld bytes\n", static_cast<long>(length));
      }
      return length;
    }
    // A chunk of another type carries nothing for us; MIDI readers skip it.
    if (!midi.quiet) {
      std::printf("skipping chunk '%c%c%c%c' of %ld bytes\n", header[0], header[1], header[2], header[3],
                  static_cast<long>(length));
    }
    unsigned char scratch[4096];
    for (int32_t left = length; left > 0;) {
      std::size_t n = std::min<std::size_t>(sizeof scratch, static_cast<std::size_t>(left));
      if (midi.read(scratch, n) < n) {
        if (!midi.quiet) std::printf("unexpected end of midifile (CheckMidiTrack fread < 4Bytes)\n");
        return 0;
      }
      left -= static_cast<int32_t>(n);
    }
  }
}

MidiHeader readHeaderChunk(MidiStream& midi, bool echo) {
  MidiHeader result;
  unsigned char chunk[8];
  if (midi.read(chunk, 8) < 8) {
    std::printf("unexpected end of midifile while reading header\n");
    return result;
  }
  if (std::memcmp(chunk, "MThd", 4) != 0) {
    std::printf("'%c%c%c%c' is not a correct midifile's header chunk\n", shown(chunk[0]),
                shown(chunk[1]), shown(chunk[2]), shown(chunk[3]));
    return result;
  }
  const int32_t length = bigEndian32(chunk + 4);
  if (length < 6 || length > 16) {
    std::printf("bad header length %ld in midifile\n", static_cast<long>(length));
    return result;
  }
  unsigned char header[16];
  if (midi.read(header, static_cast<std::size_t>(length)) < static_cast<std::size_t>(length)) {
    std::printf("unexpected end of midifile\n");
    return result;
  }
  const int16_t format = bigEndian16(header);
  if (format != 0 && format != 1) {
    std::printf("midifile format %d is not supported\n", format);
    return result;
  }
  if (echo) std::printf("\tformat\t\t: %5d\n", format);
  result.format = format;
  // The count is an unsigned 16-bit field: a file that declares 32768
  // tracks or more has that many, not a negative number of them.
  result.tracks = static_cast<uint16_t>(bigEndian16(header + 2));
  if (header[4] & 0x80) {
    result.smpte = true;
    const int ticks = smpteTicksPerSecond(header[4], header[5]);
    if (ticks == 0) {
      std::printf("SMPTE division %d frames x %d ticks gives no time base\n",
                  -static_cast<int8_t>(header[4]), header[5]);
      return result;
    }
    result.division = static_cast<int16_t>(ticks);
  } else {
    result.division = bigEndian16(header + 4);
    if (result.division == 0) {
      std::printf("division of 0 ticks per quarter note gives no time base\n");
      return result;
    }
  }
  result.usable = true;
  return result;
}

}  // namespace scorgen
