// Channel messages as score statements for the SoundFont engine: control
// changes, program changes and pitch bends, timed like the notes.
#pragma once

#include <cstdint>

namespace scorgen {

struct SoundFont;
struct SoundFontPlan;

/// The statements' state for the track being decoded.
struct ChannelStatements {
  bool active = false;  // the run has a SoundFont engine and the track is selected
  int instrument = 0;   // the instrument that passes the messages to the engine
  int font = 0;         // SoundFont of the track's program changes, from 1
  const SoundFont* soundFont = nullptr;
  uint8_t bank[16] = {};  // each channel's bank (controller 0), for the track's program changes
  double lastbarPlusOne = 0.0;
  double firstbarNumber = 0.0;
  double delay = 0.0;
};

/// Takes the settings of track `trackNumber` and writes the legend of the
/// message statements when they are active.
void beginChannelStatements(ChannelStatements& state, const SoundFontPlan& plan, int16_t trackNumber);

/// The statements, each in the score buffer at currentTicks; data bytes are
/// taken as 7-bit values, as the engine does.
void controlStatement(ChannelStatements& state, int channel, int controller, int value);
void programStatement(ChannelStatements& state, int channel, int program);
void bendStatement(ChannelStatements& state, int channel, int lsb, int msb);

}  // namespace scorgen
