// Channel messages as score statements for the SoundFont engine: control
// changes, program changes and pitch bends, timed like the notes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace scorgen {

struct SoundFont;
struct SoundFontPlan;

/// The order of the channel messages of one start time over the whole run.
/// Csound orders statements of one time and instrument by p3, then by their
/// line in the score, which it counts in 16 bits: in a score of more than
/// 32767 lines that order is not the order of the file. So each message
/// carries its place among the messages of its start time, in file order
/// (track after track, as a MIDI player takes them), in a p3 below 0.0001.
struct MessageOrder {
  // (start in units of the printed p2, messages so far) of the tracks
  // converted before, and of those and the track being converted.
  std::vector<std::pair<int64_t, uint32_t>> before, merged;
  std::size_t cursor = 0;  // into `before`
};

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
  MessageOrder* order = nullptr;
};

/// Takes the settings of track `trackNumber` and writes the legend of the
/// message statements when they are active; the track's messages take their
/// places after those of the tracks before it in `order`.
void beginChannelStatements(ChannelStatements& state, const SoundFontPlan& plan, MessageOrder& order,
                            int16_t trackNumber);
/// Ends the track's part of `order`; convertTrack calls it after the last event.
void endChannelStatements(ChannelStatements& state);

/// The statements, each in the score buffer at currentTicks; data bytes are
/// taken as 7-bit values, as the engine does.
void controlStatement(ChannelStatements& state, int channel, int controller, int value);
void programStatement(ChannelStatements& state, int channel, int program);
void bendStatement(ChannelStatements& state, int channel, int lsb, int msb);

}  // namespace scorgen
