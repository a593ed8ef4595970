// System-exclusive, system and meta events, the time signature and the
// Csound tempo statement collected from the tempo events.
#include "midi/system_events.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "driver/run_state.h"
#include "midi/names.h"
#include "midi/tempo_statement.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/score_file.h"

namespace scorgen {

int16_t beatsPerBar = 4;

namespace {

struct TempoState {
  bool firstTempo = true;      // no statement has been begun in this run
  TempoStatement statement;    // the statement collected in the current track
  std::string written;         // the statement as copied into the score
  bool sectionHasTempo = false; // the current section of the score holds a t statement
};

TempoState tempo;

// The dumps below append to the score buffer, which convertTrack has flushed
// before the event: nothing of the event goes to scoreFile directly after
// them. Every byte is committed as soon as it is written, so that what was
// dumped before an unexpected end of the file reaches the score.

// Room for one entry of a dump: a line break and the longest writer's stores.
constexpr std::size_t dumpRoom = 8 + numberTextRoom;

// The entries of the byte dumps for every byte value, eight bytes apiece so
// that one store writes an entry: "0x%02x " (five bytes used) and " 0x%x"
// (four or five, in shortHexLength).
struct DumpEntries {
  char hex[256][8];
  char shortHex[256][8];
  unsigned char shortHexLength[256];
};

constexpr DumpEntries makeDumpEntries() {
  DumpEntries entries{};
  const char* const digits = "0123456789abcdef";
  for (int byte = 0; byte < 256; ++byte) {
    char* hex = entries.hex[byte];
    hex[0] = '0';
    hex[1] = 'x';
    hex[2] = digits[byte >> 4];
    hex[3] = digits[byte & 0xF];
    hex[4] = ' ';
    char* shortHex = entries.shortHex[byte];
    shortHex[0] = ' ';
    shortHex[1] = '0';
    shortHex[2] = 'x';
    int length = 3;
    if (byte >= 16) shortHex[length++] = digits[byte >> 4];
    shortHex[length++] = digits[byte & 0xF];
    entries.shortHexLength[byte] = static_cast<unsigned char>(length);
  }
  return entries;
}

constexpr DumpEntries dumpEntries = makeDumpEntries();

// Writes the stored entry and returns the end of its `length` bytes.
inline char* putEntry(char* out, const char (&entry)[8], std::size_t length) {
  std::memcpy(out, entry, sizeof entry);
  return out + length;
}

inline void writeDump(int& lineCount, int byte) {
  // "0x%02x ", 11 bytes on the first line and 12 on every further one.
  char* out = scoreSpace(dumpRoom);
  if (lineCount++ > 10) {
    out = putText(out, "\n; ");
    lineCount = 0;
  }
  scoreCommit(putEntry(out, dumpEntries.hex[byte & 0xFF], 5));
}

void writeTextBytes(int32_t& budget, MidiStream& midi, int length) {
  if (length > 0 && budget >= length && midi.len - midi.pos >= static_cast<std::size_t>(length)) {
    // All of the text is in the read buffer: no end of the file can come
    // inside it, and it is copied in one go.
    const unsigned char* in = midi.buffer + midi.pos;
    char* const start = scoreSpace(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) start[i] = static_cast<char>(commentByte(in[i]));
    scoreCommit(start + length);
    midi.pos += static_cast<std::size_t>(length);
    budget -= length;
    return;
  }
  for (int i = 0; i < length; ++i) {
    const int byte = commentByte(readByte(midi, budget));
    char* out = scoreSpace(1);
    *out++ = static_cast<char>(byte);
    scoreCommit(out);
  }
}

// Dumps the bytes of a system-exclusive message that are already in the read
// buffer, as writeDump would one by one: no end of the file can come among
// them, so each run of them is committed at once. True when the dump has
// ended (after a byte 0xF7 or with the chunk budget spent); false when the
// buffer is empty and the next byte has to be read the ordinary way.
bool dumpBuffered(int32_t& budget, MidiStream& midi, int& lineCount) {
  constexpr std::size_t run = 1024;  // entries at most 8 bytes apiece: 8 KiB of the score buffer
  while (budget > 0 && midi.pos < midi.len) {
    const std::size_t count = std::min({midi.len - midi.pos, static_cast<std::size_t>(budget), run});
    char* out = scoreSpace(8 * count + 8);
    const unsigned char* const in = midi.buffer + midi.pos;
    std::size_t taken = 0;
    bool ended = false;
    while (taken < count) {
      const int byte = in[taken++];
      if (lineCount++ > 10) {
        out = putText(out, "\n; ");
        lineCount = 0;
      }
      out = putEntry(out, dumpEntries.hex[byte], 5);
      if (byte == 0xF7) {
        ended = true;
        break;
      }
    }
    scoreCommit(out);
    midi.pos += taken;
    budget -= static_cast<int32_t>(taken);
    if (ended || budget <= 0) return true;
  }
  return false;
}

void systemExclusive(int32_t& budget, MidiStream& midi) {
  if (!lessComments) {
    readByte(midi, budget);  // the length byte
    const int id = readByte(midi, budget);
    scoreWrite("; System Exclusive Data / ");
    scoreWrite(manufacturerName(id));
    scoreWrite("\n; ");
  }
  int lineCount = 0;
  for (;;) {
    if (!lessComments && dumpBuffered(budget, midi, lineCount)) break;
    const int byte = readByte(midi, budget);
    if (!lessComments) writeDump(lineCount, byte);
    if (byte == 0xF7 || budget <= 0) break;
  }
  scoreWrite("\n");
}

bool inTempoWindow() {
  const TrackSettings& track = trackSettings(trackNumber);
  const double bar = currentBarPosition();
  return !(bar > track.lastbar || bar < track.firstbar);
}

void tempoEvent(uint32_t microseconds) {
  if (!inTempoWindow()) return;
  if (microseconds == 0) {
    std::printf("tempo event of 0 microseconds per quarter note ignored\n");
    return;
  }
  const TrackSettings& track = trackSettings(trackNumber);
  const double bpm = 60000000.0 / microseconds;
  const double beat = currentTicks / qticks - windowStartBeats(track);

  // The statement of the run is begun once; tempo events that come after it
  // has been copied into the score, with a project tempo or in an SMPTE file
  // (whose beats are seconds) are documented where they stand.
  if (projectSettings.tempo != 0.0 || smpteTiming || (!tempo.firstTempo && tempoStatementEmpty(tempo.statement))) {
    std::fprintf(scoreFile, "; t %4.2f %.4f  ; tempo\n", beat, bpm);
    return;
  }
  tempo.firstTempo = false;
  addTempoEvent(tempo.statement, currentTicks, beat, bpm);
}

void timeSignature(int32_t& budget, MidiStream& midi) {
  const int numerator = readByte(midi, budget);
  std::fprintf(scoreFile, "; time: %02d/", numerator);
  const int exponent = readByte(midi, budget);
  const int16_t denominator = exponent < 16 ? static_cast<int16_t>(1u << exponent) : 0;
  std::fprintf(scoreFile, "%02d beat\n", denominator);
  std::fprintf(scoreFile, "; time: %02d clocks per quarter note\n", readByte(midi, budget));
  std::fprintf(scoreFile, "; time: %02d notated 32-nd notes in a MIDI quarter-note\n",
               readByte(midi, budget));
  if (numerator != 0 && denominator != 0) {
    beatsPerBar = static_cast<int16_t>(numerator);
  } else {
    std::printf("\ncorrupted time event nom=%02d denom=%02d\n\n", numerator, denominator);
  }
}

void gatedByteDump(int32_t& budget, MidiStream& midi, int length) {
  const bool open = commentGateOpen();
  if (open) scoreWrite("; specific event:\n; ");
  int lineCount = 0;
  for (int i = 0; i < length; ++i) {
    const int byte = readByte(midi, budget);
    if (open) writeDump(lineCount, byte);
  }
  if (open) scoreWrite("\n");
}

void otherMetaEvent(int32_t& budget, MidiStream& midi, int type, int length) {
  const bool open = commentGateOpen();
  if (open) {
    // "; meta event 0x%x -"
    char* out = putText(scoreSpace(dumpRoom), "; meta event 0x");
    out = putHex(out, static_cast<unsigned long>(type), 0);
    scoreCommit(putText(out, " -"));
  }
  for (int i = 0; i < length; ++i) {
    const int byte = readByte(midi, budget);
    if (open) {
      // " 0x%x"
      const int value = byte & 0xFF;
      scoreCommit(putEntry(scoreSpace(dumpRoom), dumpEntries.shortHex[value], dumpEntries.shortHexLength[value]));
    }
  }
  if (open) scoreWrite("\n");
}

void metaEvent(int32_t& budget, MidiStream& midi) {
  const int type = readByte(midi, budget);
  const int length = readByte(midi, budget);
  switch (type) {
    case 0x00:
      if (length != 2) {
        std::printf("SEQUENCE_EVENT else shit\n");
        return;
      } else {
        const long high = readByte(midi, budget);
        std::printf("%ld\n", high << 8 | readByte(midi, budget));
      }
      return;
    case 0x01: {
      // The text ends at its first NUL byte; all its bytes are read.
      char text[256];
      int kept = 0;
      bool ended = false;
      for (int i = 0; i < length; ++i) {
        const int byte = readByte(midi, budget);
        if (byte == 0) ended = true;
        if (!ended) text[kept++] = static_cast<char>(commentByte(byte));
      }
      text[kept] = '\0';
      if (!lessComments || trackSettings(trackNumber).selected != 0) {
        scoreWrite("; ");
        scoreWrite(std::string_view(text, static_cast<std::size_t>(kept)));
        scoreWrite("\n");
      }
      return;
    }
    case 0x02:
      scoreWrite("\n; Copyright Notice: ");
      writeTextBytes(budget, midi, length);
      scoreWrite("\n\n");
      return;
    case 0x03:
      scoreWrite("; trackname: ");
      std::printf("\t%02d. ", trackNumber);
      for (int i = 0; i < length; ++i) {
        int byte = readByte(midi, budget);
        if (byte < 0x20 || byte > 0x7E) byte = ' ';
        char* out = scoreSpace(1);
        *out++ = static_cast<char>(byte);
        scoreCommit(out);
        std::putchar(byte);
      }
      std::printf("\n");
      scoreWrite("\n");
      return;
    case 0x04:
      scoreWrite("; Instrument Name: ");
      writeTextBytes(budget, midi, length);
      scoreWrite("\n");
      return;
    case 0x05:
      scoreWrite("; Lyric: ");
      writeTextBytes(budget, midi, length);
      scoreWrite("\n");
      return;
    case 0x06:
      scoreWrite("; Text Marker: ");
      writeTextBytes(budget, midi, length);
      scoreWrite("\n");
      return;
    case 0x07:
      scoreWrite("; Cue Point: ");
      writeTextBytes(budget, midi, length);
      scoreWrite("\n");
      return;
    case 0x21:
      if (length != 1) {
        std::printf("corrupted MIDIPORT_EVENT\n");
        return;
      }
      std::fprintf(scoreFile, "; midiport %d (0 is first MIDI port)\n", readByte(midi, budget));
      return;
    case 0x2F:
      if (length != 0) std::printf("shit 0x2F\n");
      return;
    case 0x51: {
      if (length != 3) {
        std::printf("shit 0x03\n");
        return;
      }
      uint32_t microseconds = 0;
      for (int i = 0; i < 3; ++i) microseconds = microseconds << 8 | static_cast<uint32_t>(readByte(midi, budget));
      tempoEvent(microseconds);
      return;
    }
    case 0x54: {
      if (length != 5) {
        std::printf("shit 0x03\n");
        return;
      }
      std::fputs("; SMPTE Offset: ", scoreFile);
      std::fprintf(scoreFile, "hr%02d:", readByte(midi, budget));
      std::fprintf(scoreFile, "mn%02d:", readByte(midi, budget));
      std::fprintf(scoreFile, "se%02d-", readByte(midi, budget));
      std::fprintf(scoreFile, "fr%02d:", readByte(midi, budget));
      std::fprintf(scoreFile, "ff%02d\n", readByte(midi, budget));
      return;
    }
    case 0x58:
      if (length != 4) {
        std::printf("can not happen TIME_EVENT, send message to QUENMAR\n");
        return;
      }
      timeSignature(budget, midi);
      return;
    case 0x59: {
      if (length != 2) {
        std::printf("shit KEY_EVENT\n");
        return;
      }
      const int sharps = static_cast<int8_t>(readByte(midi, budget));
      const int mode = readByte(midi, budget);
      std::fprintf(scoreFile, "; key signature sf=%d mi=%d\n", sharps, mode);
      std::fputs(";\t(sf: -7=7flats  -1=1flat  0=key of C  1=1sharp  7=7sharps\n", scoreFile);
      std::fputs(";\tmi: 0=major key  1=minor key)\n", scoreFile);
      return;
    }
    case 0x7F:
      gatedByteDump(budget, midi, length);
      return;
    default:
      otherMetaEvent(budget, midi, type, length);
      return;
  }
}

}  // namespace

void resetSystemEvents() {
  beatsPerBar = 4;
  tempo = TempoState{};
}

void handleSystemEvent(int status, int32_t& budget, MidiStream& midi) {
  switch (status) {
    case 0xF0: systemExclusive(budget, midi); return;
    case 0xF1: std::fputs("; system message 0x01 not defined\n", scoreFile); return;
    case 0xF2: std::fputs("; song position pointer\n", scoreFile); return;
    case 0xF3: std::fputs("; song select\n", scoreFile); return;
    case 0xF4:
    case 0xF5: std::fputs("; not defined system\n", scoreFile); return;
    case 0xF6: scoreComment("; not realized system type %d (decimal) %x (hex) ?\n", status, status); return;
    case 0xF7: std::fputs("; end of system exclusive\n", scoreFile); return;
    case 0xF8: scoreComment("; timing clock\n"); return;
    case 0xF9: scoreComment("; 0x9 is a not defined system message\n"); return;
    case 0xFA: scoreComment("; start realtime\n"); return;
    case 0xFB: scoreComment("; continue realtime\n"); return;
    case 0xFC: scoreComment("; stop realtime\n"); return;
    case 0xFD: scoreComment("; 0xD is a not defined system message\n"); return;
    case 0xFE: scoreComment("; active sensing\n"); return;
    default: metaEvent(budget, midi); return;
  }
}

void flushTempo() {
  if (tempoStatementEmpty(tempo.statement)) return;
  TempoStatementText statement = finishTempoStatement(tempo.statement);
  if (statement.merged) {
    // The map needed more points than Csound reads in one statement.
    char report[256];
    std::snprintf(report, sizeof report,
                  "tempo map of %ld tempo events written with %d tempo points; note starts move by at most %.2f ms\n",
                  statement.events, statement.points, statement.maxErrorMs);
    std::fputs(report, stdout);
    std::fprintf(scoreFile, "; %s", report);
  }
  std::fputs(statement.text.c_str(), scoreFile);
  tempo.written = std::move(statement.text);
  tempo.sectionHasTempo = true;
}

void setProjectTempoStatement(const char* text) {
  tempo.written = text;
  tempo.sectionHasTempo = true;
}

void repeatTempoStatement() {
  if (tempo.written.empty()) return;
  std::fputs(tempo.written.c_str(), scoreFile);
  std::fputs("\n", scoreFile);
  tempo.sectionHasTempo = true;
}

void closeTempoSection() {
  // A MIDI file plays at 120 beats per minute until its first tempo event,
  // Csound at 60: a section that no tempo statement reached gets MIDI's.
  // Beats of an SMPTE file are seconds, which is Csound's own default.
  if (!tempo.sectionHasTempo && projectSettings.tempo == 0.0 && !smpteTiming) {
    std::fputs("; no tempo event: the MIDI default tempo\nt 0 120.0000\n", scoreFile);
  }
  tempo.sectionHasTempo = false;
}

}  // namespace scorgen
