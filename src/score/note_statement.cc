// The Csound i statement of one finished note.
#include "score/note_statement.h"

#include <cmath>
#include <cstdio>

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

// The current track's settings as the statements need them, taken once per
// track by beginTrackNotes so that a note costs no lookup.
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
  int instrument = 0;
  bool channelsplitting = false;
  double delay = 0.0;
  int kinds[paramSlotCount] = {};  // the p-field kinds 1 to 9 of the list, in order
  int kindCount = 0;
  long amplitudeStep = 0;  // maxamplitude / 128, truncated
  char dB[16] = {};        // " %3d" of fixeddB
  char eff1[64] = {};      // " %8.4g" of eff1
  char eff2[64] = {};
};

TrackNotes notes;

// " ;%3s%d" of every key: its name and octave as the statement comment shows them.
struct KeyTexts {
  char text[128][16];
  KeyTexts() {
    for (int key = 0; key < 128; ++key) {
      std::snprintf(text[key], sizeof text[key], " ;%3s%d", noteNames[key % 12], key / 12 - 2);
    }
  }
};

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
  notes.instrument = track.instrument;
  notes.channelsplitting = track.channelsplitting == 1;
  notes.delay = track.delay;
  notes.kindCount = 0;
  for (int16_t kind : track.params) {
    if (kind >= paramPch && kind <= paramEff2) notes.kinds[notes.kindCount++] = kind;
  }
  notes.amplitudeStep = track.maxamplitude / 128;
  std::snprintf(notes.dB, sizeof notes.dB, " %3d", track.fixeddB);
  std::snprintf(notes.eff1, sizeof notes.eff1, " %8.4g", track.eff1);
  std::snprintf(notes.eff2, sizeof notes.eff2, " %8.4g", track.eff2);
}

void writeNote(int16_t channel, double startTicks, double durationTicks, int key, int releaseVelocity) {
  static const KeyTexts keyTexts;
  if (!notes.selected) return;
  const int note = foldNote(key + notes.transpose, notes.lowest, notes.highest);

  if (notes.fixedDuration) durationTicks = notes.fixedTicks;
  const double beats = startTicks / qticks;
  const double bar = beats / beatsPerBar;
  if (!(bar < notes.lastbarPlusOne)) return;
  if (!(bar >= notes.firstbar)) return;

  char* out = scoreSpace(scoreLineRoom);
  const int barNumber = static_cast<int>(std::trunc(bar));  // inside the window: fits
  if (barNumber > lastBarCommented) {
    out = putText(out, "; bar ");
    out = putInt(out, barNumber, 0);
    *out++ = '\n';
    lastBarCommented = barNumber;
  }

  int instrument = notes.instrument;
  if (notes.channelsplitting) instrument += channel;
  const int divisor = quarterNoteDivisor != 0 ? quarterNoteDivisor : 1;
  const double windowStart = static_cast<double>(notes.firstbarNumber * int{beatsPerBar});
  double start = (beats - windowStart) / divisor + notes.delay;
  if (!(start > 0.0)) start = 0.0;
  const double duration = durationTicks / qticks;
  // "i%02d %10.5f %8.4f"
  *out++ = 'i';
  out = putInt(out, instrument, 2, true);
  *out++ = ' ';
  out = putScoreFixed(out, start, 10, 5);
  *out++ = ' ';
  out = putScoreFixed(out, duration, 8, 4);

  const int velocity = noteTable[channel][key].velocity;
  for (int i = 0; i < notes.kindCount; ++i) {
    switch (notes.kinds[i]) {
      case paramPch:  // " %2d.%02d"
        *out++ = ' ';
        out = putInt(out, note / 12, 2);
        *out++ = '.';
        out = putInt(out, note % 12, 2, true);
        break;
      case paramMidinote:
        *out++ = ' ';
        out = putInt(out, note + 24, 3);
        break;
      case paramMidivelocity:
        *out++ = ' ';
        out = putInt(out, velocity, 3);
        break;
      case paramMidirelease:
        *out++ = ' ';
        out = putInt(out, releaseVelocity, 3);
        break;
      case paramAmplitude:  // " %6ld" of maxamplitude / 128 x velocity, in 32 bits
        *out++ = ' ';
        out = putInt(out, static_cast<int32_t>(notes.amplitudeStep) * velocity, 6);
        break;
      case paramDB: out = putText(out, notes.dB); break;
      case paramCps:  // " %11.05f"
        *out++ = ' ';
        out = putScoreFixed(out, tuningTable[note], 11, 5);
        break;
      case paramEff1: out = putText(out, notes.eff1); break;
      case paramEff2: out = putText(out, notes.eff2); break;
      default: break;
    }
  }
  // " ;%3s%d ch%02d ", then the drum name on channel 10
  out = putText(out, keyTexts.text[key]);
  out = putText(out, " ch");
  out = putInt(out, channel + 1, 2, true);
  *out++ = ' ';
  if (channel + 1 == 10) out = putText(out, percussionName(key));
  *out++ = '\n';
  scoreCommit(out);
}

}  // namespace scorgen
