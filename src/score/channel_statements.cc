// Channel messages as score statements for the SoundFont engine: control
// changes, program changes and pitch bends, timed like the notes.
#include "score/channel_statements.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "midi/chunk_reader.h"
#include "midi/system_events.h"
#include "orchestra/soundfont.h"
#include "project/settings.h"
#include "score/score_file.h"

namespace scorgen {

namespace {

constexpr int controlKind = 176;
constexpr int programKind = 192;
constexpr int bendKind = 224;

// The place of a message that starts at `start` among the messages of that
// start: after those of the tracks before and those of its own track so far.
uint32_t takePlace(MessageOrder& order, double start) {
  const auto key = static_cast<int64_t>(std::llround(start * 1e5));  // p2 as printed
  auto& before = order.before;
  auto& merged = order.merged;
  while (order.cursor < before.size() && before[order.cursor].first < key) merged.push_back(before[order.cursor++]);
  if (!merged.empty() && merged.back().first == key) return merged.back().second++;
  uint32_t taken = 0;
  if (order.cursor < before.size() && before[order.cursor].first == key) taken = before[order.cursor++].second;
  merged.emplace_back(key, taken + 1);
  return taken;
}

// Places in p3 from 1e-9 up, 1e-9 apart and below 0.0001; later ones share
// the last. Not 0: an instance of p3 0 gets no control period, which a pitch
// bend needs.
constexpr uint32_t lastPlace = 99998;

// "i%02d %10.5f %11.9f" with the start of the current event, placed like a
// note's: the bar window shifts it, the delay adds to it, and an event before
// the window sets the channel at 0; p3 is the message's place among those of
// its start (from 1). Null when the event lies after the window.
char* statementStart(const ChannelStatements& state) {
  if (qticks == 0 || beatsPerBar == 0) return nullptr;
  const double beats = currentTicks / qticks;
  if (!(beats / beatsPerBar < state.lastbarPlusOne)) return nullptr;
  const int divisor = quarterNoteDivisor != 0 ? quarterNoteDivisor : 1;
  double start = (beats - state.firstbarNumber * beatsPerBar) / divisor + state.delay;
  if (!(start > 0.0)) start = 0.0;
  const uint32_t place = std::min(takePlace(*state.order, start), lastPlace);
  char* out = scoreSpace(scoreLineRoom);
  *out++ = 'i';
  out = putInt(out, state.instrument, 2, true);
  *out++ = ' ';
  out = putScoreFixed(out, start, 10, 5);
  *out++ = ' ';
  return putScoreFixed(out, (place + 1) * 1e-9, 11, 9);
}

char* putField(char* out, int value, int width) {
  *out++ = ' ';
  return putInt(out, value, width);
}

void message(const ChannelStatements& state, int kind, int channel, int data1, int data2) {
  char* out = statementStart(state);
  if (out == nullptr) return;
  out = putField(out, kind, 3);
  out = putField(out, channel + 1, 2);
  out = putField(out, data1 & 0x7F, 3);
  out = putField(out, data2 & 0x7F, 3);
  *out++ = '\n';
  scoreCommit(out);
}

}  // namespace

void beginChannelStatements(ChannelStatements& state, const SoundFontPlan& plan, MessageOrder& order,
                            int16_t trackNumber) {
  state = ChannelStatements{};
  const TrackSettings& track = trackSettings(trackNumber);
  if (!plan.active() || track.selected == 0) return;
  state.active = true;
  state.order = &order;
  order.merged.clear();
  order.cursor = 0;
  state.instrument = plan.messageInstrument;
  int font = 1;
  if (trackNumber >= 0 && trackNumber <= highestTrackNumber) {
    const int own = plan.fontOfTrack[static_cast<std::size_t>(trackNumber)];
    if (own != 0) font = own;
  }
  state.font = font;
  state.soundFont = &plan.fonts[static_cast<std::size_t>(font - 1)];
  state.lastbarPlusOne = static_cast<double>(int{track.lastbar} + 1);
  state.firstbarNumber = static_cast<double>(track.firstbar);
  state.delay = track.delay;
  scoreBufferPrintf("; channel messages go to instr %d and on to the SoundFont engine: p3 below 0.0001 keeps\n"
                    "; the order of the messages of one time (0.0000nnnnn for the n-th at that time);\n"
                    "; p4 176 control change, 192 program change, 224 pitch bend; p5 MIDI channel;\n"
                    "; p6 p7 controller value, program bank (p8 SoundFont %d), or the bend's two data bytes\n",
                    state.instrument, state.font);
}

void endChannelStatements(ChannelStatements& state) {
  if (!state.active) return;
  MessageOrder& order = *state.order;
  order.merged.insert(order.merged.end(), order.before.begin() + static_cast<std::ptrdiff_t>(order.cursor),
                      order.before.end());
  order.before.swap(order.merged);
  order.merged.clear();
  order.cursor = 0;
  state.active = false;
}

void controlStatement(ChannelStatements& state, int channel, int controller, int value) {
  if (!state.active) return;
  // Bank select as FluidSynth takes it by default (GS): controller 0 sets the
  // bank, controller 32 does nothing, and the drum channel keeps bank 128.
  if ((controller & 0x7F) == 0) state.bank[channel & 15] = static_cast<uint8_t>(value & 0x7F);
  message(state, controlKind, channel, controller, value);
}

void programStatement(ChannelStatements& state, int channel, int program) {
  if (!state.active) return;
  const ProgramChoice choice = chooseProgram(*state.soundFont, channel, state.bank[channel & 15], program & 0x7F);
  char* out = statementStart(state);
  if (out == nullptr) return;
  out = putField(out, programKind, 3);
  out = putField(out, channel + 1, 2);
  out = putField(out, choice.program, 3);
  out = putField(out, choice.bank, 3);
  out = putField(out, state.font, 1);
  *out++ = '\n';
  scoreCommit(out);
}

void bendStatement(ChannelStatements& state, int channel, int lsb, int msb) {
  if (!state.active) return;
  // The engine takes a pitch bend at performance time: the instrument
  // keeps the statement for one control period (xtratim).
  message(state, bendKind, channel, lsb, msb);
}

}  // namespace scorgen
