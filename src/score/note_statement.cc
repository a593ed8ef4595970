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

void writeNote(int16_t channel, double startTicks, double durationTicks, int key, int releaseVelocity) {
  const TrackSettings& track = trackSettings(trackNumber);
  if (track.selected == 0) return;
  const int note = foldNote(key + track.transpose, track.lowest, track.highest);

  if (track.duration != 0) {
    durationTicks = std::trunc(static_cast<double>(track.duration) * qticks / 1000.0);
  }
  const double beats = startTicks / qticks;
  const double bar = beats / beatsPerBar;
  if (!(bar < static_cast<double>(int{track.lastbar} + 1))) return;
  if (!(bar >= static_cast<double>(track.firstbar))) return;

  const int barNumber = static_cast<int>(std::trunc(bar));  // inside the window: fits
  if (barNumber > lastBarCommented) {
    std::fprintf(scoreFile, "; bar %d\n", barNumber);
    lastBarCommented = barNumber;
  }

  int instrument = track.instrument;
  if (track.channelsplitting == 1) instrument += channel;
  const int divisor = quarterNoteDivisor != 0 ? quarterNoteDivisor : 1;
  double start = (beats - windowStartBeats(track)) / divisor + track.delay;
  if (!(start > 0.0)) start = 0.0;
  const double duration = durationTicks / qticks;
  std::fprintf(scoreFile, "i%02d %10.5f %8.4f", instrument, start, duration);

  const int velocity = noteTable[channel][key].velocity;
  for (int16_t kind : track.params) {
    switch (kind) {
      case paramPch: std::fprintf(scoreFile, " %2d.%02d", note / 12, note % 12); break;
      case paramMidinote: std::fprintf(scoreFile, " %3d", note + 24); break;
      case paramMidivelocity: std::fprintf(scoreFile, " %3d", velocity); break;
      case paramMidirelease: std::fprintf(scoreFile, " %3d", releaseVelocity); break;
      case paramAmplitude:
        std::fprintf(scoreFile, " %6ld", static_cast<long>(track.maxamplitude / 128 * velocity));
        break;
      case paramDB: std::fprintf(scoreFile, " %3d", track.fixeddB); break;
      case paramCps: std::fprintf(scoreFile, " %11.05f", tuningTable[note]); break;
      case paramEff1: std::fprintf(scoreFile, " %8.4g", track.eff1); break;
      case paramEff2: std::fprintf(scoreFile, " %8.4g", track.eff2); break;
      default: break;
    }
  }
  std::fprintf(scoreFile, " ;%3s%d ch%02d ", noteNames[key % 12], key / 12 - 2, channel + 1);
  if (channel + 1 == 10) std::fputs(percussionName(key), scoreFile);
  std::fputs("\n", scoreFile);
}

}  // namespace scorgen
