// The comment gate, the p-field legend and the per-track event statistics.
#include "score/comments.h"

#include <cstdarg>
#include <cstdio>

#include "driver/run_state.h"
#include "midi/chunk_reader.h"
#include "midi/system_events.h"
#include "project/settings.h"
#include "score/score_file.h"

namespace scorgen {

std::string commentText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) c = static_cast<char>(commentByte(static_cast<unsigned char>(c)));
  return shown;
}

bool quotableName(std::string_view name) {
  for (const char c : name) {
    const int byte = static_cast<unsigned char>(c);
    if (commentByte(byte) != byte || byte == '"') return false;
  }
  return true;
}

EventCounters eventCounters;
int lastBarCommented = 0;

double currentBarPosition() {
  if (qticks == 0 || beatsPerBar == 0) return 0.0;
  return currentTicks / static_cast<double>(qticks) / static_cast<double>(beatsPerBar);
}

double windowStartBeats(const TrackSettings& track) {
  return static_cast<double>(int{track.firstbar} * int{beatsPerBar});
}

bool commentGateOpen() {
  const TrackSettings& track = trackSettings(trackNumber);
  if (track.selected == 0 || lessComments) return false;
  const double bar = currentBarPosition();
  // lastbar + 1 is formed wide, so lastbar 32767 does not wrap.
  return bar < static_cast<double>(int{track.lastbar} + 1) &&
         bar >= static_cast<double>(track.firstbar);
}

namespace {

// The gate settings of the track being decoded, as beginTrackComments took them.
struct TrackGate {
  bool enabled = false;  // selected and lessComments off
  double lastbarPlusOne = 0.0;
  double firstbar = 0.0;
};

TrackGate trackGate;

}  // namespace

void beginTrackComments() {
  const TrackSettings& track = trackSettings(trackNumber);
  trackGate.enabled = track.selected != 0 && !lessComments;
  trackGate.lastbarPlusOne = static_cast<double>(int{track.lastbar} + 1);
  trackGate.firstbar = static_cast<double>(track.firstbar);
}

bool trackCommentOpen() {
  if (!trackGate.enabled) return false;
  const double bar = currentBarPosition();
  return bar < trackGate.lastbarPlusOne && bar >= trackGate.firstbar;
}

void scoreComment(const char* format, ...) {
  if (scoreFile == nullptr || !commentGateOpen()) return;
  flushScoreBuffer();  // text of the events before this one goes first
  va_list args;
  va_start(args, format);
  std::vfprintf(scoreFile, format, args);
  va_end(args);
}

void writeTrackLegend() {
  static const char* const legendNames[] = {
      nullptr, "pch", "midinote", "midivelocity", "midirelease", "amplitude", "dB", "cps", "eff1", "eff2",
  };
  static_assert(sizeof legendNames / sizeof legendNames[0] == paramEff2 + 1);

  const TrackSettings& track = trackSettings(trackNumber);
  std::fprintf(scoreFile, "; p1 = instr\n; p2 = start\n; p3 = duration\n");
  int number = 4;
  for (int16_t kind : track.params) {
    if (kind < paramPch || kind > paramEff2) continue;
    std::fprintf(scoreFile, "; p%d = %s\n", number++, legendNames[kind]);
  }
  if (track.channelsplitting != 0) {
    std::fprintf(scoreFile, "; channelsplitting ON - every instr will be instr + channel\n");
  }
}

void writeStatistics() {
  if (lessComments) return;
  const EventCounters& c = eventCounters;
  std::fprintf(scoreFile, "\n; noteoff = %5ld   noteon  = %5ld   polyaft = %5ld\n", c.noteoff,
               c.noteon, c.polyaft);
  std::fprintf(scoreFile, "; control = %5ld   program = %5ld   chnpres = %5ld\n", c.control,
               c.program, c.chnpres);
  std::fprintf(scoreFile, "; pchbend = %5ld   systems = %5ld   defs    = %5ld\n\n", c.pchbend,
               c.systems, c.defs);
}

void resetTrackCounters() {
  eventCounters = EventCounters{};
  lastBarCommented = 0;
}

}  // namespace scorgen
