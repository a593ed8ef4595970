// Channel messages as score statements for the SoundFont engine: control
// changes, program changes and pitch bends, timed like the notes.
#include "score/channel_statements.h"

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

// "i%02d %10.5f %8.4f" with the start of the current event, placed like a
// note's: the bar window shifts it, the delay adds to it, and an event before
// the window sets the channel at 0. Null when the event lies after the window.
char* statementStart(const ChannelStatements& state, double duration) {
  if (qticks == 0 || beatsPerBar == 0) return nullptr;
  const double beats = currentTicks / qticks;
  if (!(beats / beatsPerBar < state.lastbarPlusOne)) return nullptr;
  const int divisor = quarterNoteDivisor != 0 ? quarterNoteDivisor : 1;
  double start = (beats - state.firstbarNumber * beatsPerBar) / divisor + state.delay;
  if (!(start > 0.0)) start = 0.0;
  char* out = scoreSpace(scoreLineRoom);
  *out++ = 'i';
  out = putInt(out, state.instrument, 2, true);
  *out++ = ' ';
  out = putScoreFixed(out, start, 10, 5);
  *out++ = ' ';
  return putScoreFixed(out, duration, 8, 4);
}

char* putField(char* out, int value, int width) {
  *out++ = ' ';
  return putInt(out, value, width);
}

void message(const ChannelStatements& state, double duration, int kind, int channel, int data1, int data2) {
  char* out = statementStart(state, duration);
  if (out == nullptr) return;
  out = putField(out, kind, 3);
  out = putField(out, channel + 1, 2);
  out = putField(out, data1 & 0x7F, 3);
  out = putField(out, data2 & 0x7F, 3);
  *out++ = '\n';
  scoreCommit(out);
}

}  // namespace

void beginChannelStatements(ChannelStatements& state, const SoundFontPlan& plan, int16_t trackNumber) {
  state = ChannelStatements{};
  const TrackSettings& track = trackSettings(trackNumber);
  if (!plan.active() || track.selected == 0) return;
  state.active = true;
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
  scoreBufferPrintf("; channel messages go to instr %d (p3 0, pitch bend 0.0001) and on to the SoundFont engine:\n"
                    "; p4 176 control change, 192 program change, 224 pitch bend; p5 MIDI channel;\n"
                    "; p6 p7 controller value, program bank (p8 SoundFont %d), or the bend's two data bytes\n",
                    state.instrument, state.font);
}

void controlStatement(ChannelStatements& state, int channel, int controller, int value) {
  if (!state.active) return;
  // Bank select as FluidSynth takes it by default (GS): controller 0 sets the
  // bank, controller 32 does nothing, and the drum channel keeps bank 128.
  if ((controller & 0x7F) == 0) state.bank[channel & 15] = static_cast<uint8_t>(value & 0x7F);
  message(state, 0.0, controlKind, channel, controller, value);
}

void programStatement(ChannelStatements& state, int channel, int program) {
  if (!state.active) return;
  const ProgramChoice choice = chooseProgram(*state.soundFont, channel, state.bank[channel & 15], program & 0x7F);
  char* out = statementStart(state, 0.0);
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
  // The engine takes a pitch bend at performance time, so the statement
  // lasts one control period at least.
  message(state, 0.0001, bendKind, channel, lsb, msb);
}

}  // namespace scorgen
