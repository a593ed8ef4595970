// The Csound i statement of one finished note.
#include "score/note_statement.h"

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "driver/run_state.h"
#include "midi/chunk_reader.h"
#include "midi/names.h"
#include "midi/system_events.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/note_table.h"
#include "score/score_file.h"
#include "score/tuning.h"

namespace scorgen {

namespace {

// A short formatted text, copied into the score with fixed-size moves.
struct Piece {
  char text[32];
  int length = -1;  // -1: the text did not fit and is formatted when used
};

char* putPiece(char* out, const Piece& piece) {
  std::memcpy(out, piece.text, sizeof piece.text);
  return out + piece.length;
}

// Formats one piece with snprintf, so that it is the text printf would write.
void formatPiece(Piece& piece, const char* format, ...) __attribute__((format(printf, 2, 3)));
void formatPiece(Piece& piece, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(piece.text, sizeof piece.text, format, args);
  va_end(args);
  piece.length = length >= 0 && length < static_cast<int>(sizeof piece.text) ? length : -1;
}

// The current track's settings as the statements need them, taken once per
// track by beginTrackNotes so that a note costs no lookup; the p-fields that
// depend only on the folded note or on the velocity are formatted for all
// 128 values.
struct TrackNotes {
  bool selected = false;
  int transpose = 0;
  int lowest = 0;
  int highest = 0;
  bool fixedDuration = false;
  double fixedTicks = 0.0;  // the fixed duration in whole ticks
  double lastbarPlusOne = 0.0;
  double firstbar = 0.0;
  int firstbarNumber = 0;
  double delay = 0.0;
  int kinds[paramSlotCount] = {};  // the p-field kinds 1 to 9 of the list, in order
  int kindCount = 0;
  Piece instrument[16];  // "i%02d " by channel index
  Piece pch[128];        // " %2d.%02d" by folded note
  Piece midinote[128];   // " %3d" of the folded note + 24
  Piece cps[128];        // " %11.05f" of the tuning table entry of the folded note
  Piece velocity[128];   // " %3d"
  Piece amplitude[128];  // " %6ld" of maxamplitude / 128 x velocity, in 32 bits
  Piece dB;              // " %3d" of fixeddB
  Piece eff1;            // " %8.4g"
  Piece eff2;
};

TrackNotes notes;

// " ;%3s%d" of every key (its name and octave) and " ch%02d " of every
// channel index, as the comment of a statement shows them.
struct CommentPieces {
  Piece key[128];
  Piece channel[16];
  CommentPieces() {
    for (int k = 0; k < 128; ++k) formatPiece(key[k], " ;%3s%d", noteNames[k % 12], k / 12 - 2);
    for (int c = 0; c < 16; ++c) formatPiece(channel[c], " ch%02d ", c + 1);
  }
};

// The texts of recently written values of one fixed-point format. Notes
// share starts and lengths often (chords, repeated note values), and a value
// always prints the same, so a text found here is the one printf would write.
struct FixedTexts {
  static constexpr int size = 64;
  uint64_t bits[size] = {};
  Piece text[size];
};

char* putCachedFixed(char* out, FixedTexts& cache, double value, int width, int precision) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int slot = static_cast<int>((bits * 0x9E3779B97F4A7C15ULL) >> 58);
  Piece& piece = cache.text[slot];
  if (cache.bits[slot] == bits && piece.length >= 0) return putPiece(out, piece);
  char* const end = putFixed(out, value, width, precision);
  if (end == nullptr) return putFixedSlow(out, value, width, precision);
  std::memcpy(piece.text, out, sizeof piece.text);
  piece.length = static_cast<int>(end - out);
  cache.bits[slot] = bits;
  return end;
}

FixedTexts startTexts;     // "%10.5f"
FixedTexts durationTexts;  // "%8.4f"

bool listHas(int kind) {
  for (int i = 0; i < notes.kindCount; ++i) {
    if (notes.kinds[i] == kind) return true;
  }
  return false;
}

}  // namespace

int foldNote(int note, int lowest, int highest) {
  // One budget of 10 for both loops: at most 9 octave steps. Once the first
  // loop has spent it, the second never meets 0 again and runs to the end.
  int budget = 10;
  while (note > highest) {
    if (--budget == 0) break;
    note -= 12;
  }
  while (note < lowest) {
    if (--budget == 0) break;
    note += 12;
  }
  while (note > 127) note -= 12;
  while (note < 0) note += 12;
  return note;
}

void beginTrackNotes() {
  const TrackSettings& track = trackSettings(trackNumber);
  notes.selected = track.selected != 0;
  notes.transpose = track.transpose;
  notes.lowest = track.lowest;
  notes.highest = track.highest;
  notes.fixedDuration = track.duration != 0;
  notes.fixedTicks = std::trunc(static_cast<double>(track.duration) * qticks / 1000.0);
  notes.lastbarPlusOne = static_cast<double>(int{track.lastbar} + 1);
  notes.firstbar = static_cast<double>(track.firstbar);
  notes.firstbarNumber = track.firstbar;
  notes.delay = track.delay;
  notes.kindCount = 0;
  for (int16_t kind : track.params) {
    if (kind >= paramPch && kind <= paramEff2) notes.kinds[notes.kindCount++] = kind;
  }
  if (!notes.selected) return;

  for (int channel = 0; channel < 16; ++channel) {
    const int instrument = track.instrument + (track.channelsplitting == 1 ? channel : 0);
    formatPiece(notes.instrument[channel], "i%02d ", instrument);
  }
  const int32_t amplitudeStep = track.maxamplitude / 128;
  for (int value = 0; value < 128; ++value) {
    if (listHas(paramPch)) formatPiece(notes.pch[value], " %2d.%02d", value / 12, value % 12);
    if (listHas(paramMidinote)) formatPiece(notes.midinote[value], " %3d", value + 24);
    if (listHas(paramCps)) formatPiece(notes.cps[value], " %11.05f", tuningTable[value]);
    if (listHas(paramMidivelocity) || listHas(paramMidirelease)) formatPiece(notes.velocity[value], " %3d", value);
    if (listHas(paramAmplitude)) formatPiece(notes.amplitude[value], " %6ld", static_cast<long>(amplitudeStep * value));
  }
  formatPiece(notes.dB, " %3d", track.fixeddB);
  formatPiece(notes.eff1, " %8.4g", track.eff1);
  formatPiece(notes.eff2, " %8.4g", track.eff2);
}

void writeNote(int16_t channel, double startTicks, double durationTicks, int key, int releaseVelocity) {
  static const CommentPieces comment;
  if (!notes.selected) return;
  const int note = foldNote(key + notes.transpose, notes.lowest, notes.highest);

  if (notes.fixedDuration) durationTicks = notes.fixedTicks;
  const double beats = startTicks / qticks;
  const double bar = beats / beatsPerBar;
  if (!(bar < notes.lastbarPlusOne) || !(bar >= notes.firstbar)) {
    ++eventCounters.outsideWindow;
    return;
  }

  char* out = scoreSpace(scoreLineRoom);
  const int barNumber = static_cast<int>(std::trunc(bar));  // inside the window: fits
  if (barNumber > lastBarCommented) {
    out = putText(out, "; bar ");
    out = putInt(out, barNumber, 0);
    *out++ = '\n';
    lastBarCommented = barNumber;
  }

  const int divisor = quarterNoteDivisor != 0 ? quarterNoteDivisor : 1;
  const double windowStart = static_cast<double>(notes.firstbarNumber * int{beatsPerBar});
  double start = (beats - windowStart) / divisor + notes.delay;
  if (!(start > 0.0)) start = 0.0;
  const double duration = durationTicks / qticks;
  // "i%02d %10.5f %8.4f"
  out = putPiece(out, notes.instrument[channel]);
  out = putCachedFixed(out, startTexts, start, 10, 5);
  *out++ = ' ';
  out = putCachedFixed(out, durationTexts, duration, 8, 4);

  const int velocity = noteTable[channel][key].velocity;
  for (int i = 0; i < notes.kindCount; ++i) {
    switch (notes.kinds[i]) {
      case paramPch: out = putPiece(out, notes.pch[note]); break;
      case paramMidinote: out = putPiece(out, notes.midinote[note]); break;
      case paramMidivelocity: out = putPiece(out, notes.velocity[velocity]); break;
      case paramMidirelease:
        if (releaseVelocity >= 0 && releaseVelocity < 128) {
          out = putPiece(out, notes.velocity[releaseVelocity]);
        } else {
          *out++ = ' ';
          out = putInt(out, releaseVelocity, 3);
        }
        break;
      case paramAmplitude: out = putPiece(out, notes.amplitude[velocity]); break;
      case paramDB: out = putPiece(out, notes.dB); break;
      case paramCps:
        if (notes.cps[note].length >= 0) {
          out = putPiece(out, notes.cps[note]);
        } else {
          *out++ = ' ';
          out = putScoreFixed(out, tuningTable[note], 11, 5);
        }
        break;
      case paramEff1: out = putPiece(out, notes.eff1); break;
      case paramEff2: out = putPiece(out, notes.eff2); break;
      default: break;
    }
  }
  // " ;%3s%d ch%02d ", then the drum name on channel 10
  out = putPiece(out, comment.key[key]);
  out = putPiece(out, comment.channel[channel]);
  if (channel + 1 == 10) out = putText(out, percussionName(key));
  *out++ = '\n';
  scoreCommit(out);
}

}  // namespace scorgen
