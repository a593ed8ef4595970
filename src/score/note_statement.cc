// The Csound i statement of one finished note.
#include "score/note_statement.h"

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "midi/names.h"
#include "score/amplitude_sum.h"
#include "score/comments.h"
#include "score/score_writer.h"
#include "score/tuning.h"
#include "score/tuning_messages.h"

namespace scorgen {

namespace {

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

template <int width, int precision>
char* putCachedFixed(ScoreWriter& score, char* out, FixedTexts& cache, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int slot = static_cast<int>((bits * 0x9E3779B97F4A7C15ULL) >> 58);
  Piece& piece = cache.text[slot];
  if (cache.bits[slot] == bits && piece.length >= 0) return putPiece(out, piece);
  char* end = putPositiveFixed<width, precision>(out, value);
  if (end == nullptr) end = putFixed(out, value, width, precision);
  if (end == nullptr) return score.putFixedSlow(out, value, width, precision);
  std::memcpy(piece.text, out, sizeof piece.text);
  piece.length = static_cast<int>(end - out);
  cache.bits[slot] = bits;
  return end;
}

// The length, in steps of 0.0001, that ends on or before the end as a
// start there prints (steps of 0.00001): start and end rounded as printed,
// their difference cut down to the length's precision.
double lengthWithinEnd(double start, double duration) {
  const double first = std::round(start * 1e5);
  const double end = std::round((start + duration) * 1e5);
  return std::floor((end - first) / 10.0) / 1e4;
}

bool listHas(const int* kinds, int count, int kind) {
  for (int i = 0; i < count; ++i) {
    if (kinds[i] == kind) return true;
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

NoteWriter::NoteWriter(const TrackSettings& track, const TimeBase& time, const TuningTable& tuning, NoteTexts& texts,
                       TrackTally& tally, AmplitudeSum& amplitudes, double amplitudeScale, const bool* mappedKeys,
                       const TuningChanges* changes, bool engineNotes)
    : time_(time),
      tuning_(tuning),
      texts_(texts),
      tally_(tally),
      amplitudes_(amplitudes),
      mappedKeys_(mappedKeys),
      changes_(changes) {
  selected_ = track.selected != 0;
  transpose_ = track.transpose;
  lowest_ = track.lowest;
  highest_ = track.highest;
  fixedDuration_ = track.duration != 0;
  fixedTicks_ = std::trunc(static_cast<double>(track.duration) * time.division / 1000.0);
  lastbarPlusOne_ = static_cast<double>(int{track.lastbar} + 1);
  firstbar_ = static_cast<double>(track.firstbar);
  firstbarNumber_ = track.firstbar;
  delay_ = track.delay;
  engineNotes_ = engineNotes;
  for (int16_t kind : track.params) {
    if (kind >= paramPch && kind <= paramMidichannel) kinds_[kindCount_++] = kind;
  }
  firstInstrument_ = track.instrument;
  channelsplitting_ = track.channelsplitting == 1;
  maxamplitude_ = track.maxamplitude;
  fixeddB_ = track.fixeddB;
  eff1Value_ = track.eff1;
  eff2Value_ = track.eff2;
  amplitudeScale_ = amplitudeScale;
  counted_ = amplitudeScale > 0.0;
}

// The tables of the track's p-fields, formatted when its first note is
// written. The integer and fixed-point writers write what printf writes.
void NoteWriter::formatTables() {
  tablesReady_ = true;
  char text[96];  // the writers may store up to numberTextRoom bytes past the text
  const auto set = [&text](Piece& piece, const char* end) {
    const int length = static_cast<int>(end - text);
    if (length >= static_cast<int>(sizeof piece.text)) {
      piece.length = -1;
      return;
    }
    std::memcpy(piece.text, text, static_cast<std::size_t>(length));
    piece.text[length] = '\0';
    piece.length = length;
  };
  for (int channel = 0; channel < 16; ++channel) {
    const int instrument = firstInstrument_ + (channelsplitting_ ? channel : 0);
    text[0] = 'i';
    char* end = putInt(text + 1, instrument, 2, true);
    *end++ = ' ';
    set(instrument_[channel], end);
    text[0] = ' ';
    set(channel_[channel], putInt(text + 1, channel + 1, 2));
  }
  const auto has = [this](int kind) { return listHas(kinds_, kindCount_, kind); };
  const bool pch = has(paramPch);
  const bool midinote = has(paramMidinote);
  const bool cps = has(paramCps);
  const bool velocity = has(paramMidivelocity) || has(paramMidirelease) || has(paramMidikey);
  const bool amplitude = has(paramAmplitude);
  const int32_t amplitudeStep = maxamplitude_ / 128;
  text[0] = ' ';
  for (int value = 0; value < 128; ++value) {
    if (pch) {
      char* end = putInt(text + 1, value / 12, 2);
      *end++ = '.';
      set(pch_[value], putInt(end, value % 12, 2, true));
    }
    if (midinote) set(midinote_[value], putInt(text + 1, value + 24, 3));
    if (cps) {
      char* const end = putFixed(text + 1, tuning_.hz[value], 11, 5);
      if (end != nullptr) {
        set(cps_[value], end);
      } else {
        formatPiece(cps_[value], " %11.05f", tuning_.hz[value]);
      }
    }
    if (velocity) set(velocity_[value], putInt(text + 1, value, 3));
    if (amplitude) set(amplitude_[value], putInt(text + 1, static_cast<long>(amplitudeStep * value), 6));
    level_[value] = std::fabs(static_cast<double>(amplitudeStep * value)) * amplitudeScale_;
  }
  set(dB_, putInt(text + 1, fixeddB_, 3));
  formatPiece(eff1_, " %8.4g", eff1Value_);
  formatPiece(eff2_, " %8.4g", eff2Value_);
}

// The p-fields of the track's list from p4 on. The release velocity is that
// of the note-on, as every statement carries it. When `retuned`, the cps
// field is `hz` in place of the table's.
template <bool retuned>
inline char* NoteWriter::putFields(ScoreWriter& score, char* out, int note, int velocity, int16_t channel,
                                   double hz) {
  for (int i = 0; i < kindCount_; ++i) {
    switch (kinds_[i]) {
      case paramPch: out = putPiece(out, pch_[note]); break;
      case paramMidinote: out = putPiece(out, midinote_[note]); break;
      case paramMidivelocity: out = putPiece(out, velocity_[velocity]); break;
      case paramMidirelease: out = putPiece(out, velocity_[velocity]); break;
      case paramAmplitude: out = putPiece(out, amplitude_[velocity]); break;
      case paramDB: out = putPiece(out, dB_); break;
      case paramCps:
        if constexpr (retuned) {
          *out++ = ' ';
          out = score.putFixed(out, hz, 11, 5);
        } else if (cps_[note].length >= 0) {
          out = putPiece(out, cps_[note]);
        } else {
          *out++ = ' ';
          out = score.putFixed(out, tuning_.hz[note], 11, 5);
        }
        break;
      case paramEff1: out = putPiece(out, eff1_); break;
      case paramEff2: out = putPiece(out, eff2_); break;
      case paramMidikey: out = putPiece(out, velocity_[note]); break;
      case paramMidichannel: out = putPiece(out, channel_[channel]); break;
      default: break;
    }
  }
  return out;
}

void NoteWriter::write(ScoreWriter& score, const FinishedNote& finished) {
  static const CommentPieces comment;
  if (!selected_) return;
  if (!tablesReady_) formatTables();
  const int16_t channel = finished.channel;
  const int key = finished.key;
  const int note = foldNote(key + transpose_, lowest_, highest_);

  const double durationTicks = fixedDuration_ ? fixedTicks_ : finished.durationTicks;
  const double beats = finished.startTicks / time_.division;
  const double bar = beats / time_.beatsPerBar;
  if (!(bar < lastbarPlusOne_) || !(bar >= firstbar_)) {
    ++tally_.outsideWindow;
    return;
  }
  double retuned = 0.0;  // above 0: the frequency that a tuning message gives the note
  if (mappedKeys_ != nullptr) {
    if (!changes_->empty()) retuned = changes_->frequency(note, channel, finished.startTicks, tuning_.hz[note]);
    if (!mappedKeys_[note] && !(retuned > 0.0)) {
      ++tally_.unmapped;
      return;
    }
  }

  ++tally_.notes;
  char* out = score.space(scoreLineRoom);
  const int barNumber = static_cast<int>(bar);  // inside the window: fits, and converts by truncation
  if (barNumber > tally_.lastBarCommented) {
    out = putText(out, "; bar ");
    out = putInt(out, barNumber, 0);
    *out++ = '\n';
    tally_.lastBarCommented = barNumber;
  }

  const double windowStart = static_cast<double>(firstbarNumber_ * int{time_.beatsPerBar});
  double start = (beats - windowStart) / time_.startDivisor() + delay_;
  if (!(start > 0.0)) start = 0.0;
  double duration = durationTicks / time_.division;
  if (engineNotes_) duration = lengthWithinEnd(start, duration);
  // "i%02d %10.5f %8.4f"
  out = putPiece(out, instrument_[channel]);
  out = putCachedFixed<10, 5>(score, out, texts_.starts, start);
  *out++ = ' ';
  out = putCachedFixed<8, 4>(score, out, texts_.durations, duration);
  if (counted_) amplitudes_.add(start, duration, level_[finished.velocity]);

  out = retuned > 0.0 ? putFields<true>(score, out, note, finished.velocity, channel, retuned)
                      : putFields<false>(score, out, note, finished.velocity, channel, 0.0);
  // " ;%3s%d ch%02d ", then the drum name on channel 10
  out = putPiece(out, comment.key[key]);
  out = putPiece(out, comment.channel[channel]);
  if (channel + 1 == 10) out = putText(out, percussionName(key));
  *out++ = '\n';
  score.commit(out);
}

}  // namespace scorgen
