// Channel messages as score statements, timed like the notes: control
// changes, program changes, pressure and pitch bends for the SoundFont
// engine, and control changes, pressure and pitch bends for the channel state
// that the instruments of a run with the keyword expression read.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "project/settings.h"
#include "score/time_base.h"

namespace scorgen {

class ScoreWriter;
struct SoundFont;
struct SoundFontPlan;

/// The order of the channel messages of one start time over the whole run.
/// Csound orders statements of one time and instrument by p3, then by their
/// line in the score, which it counts in 16 bits: in a score of more than
/// 32767 lines that order is not the order of the file. So each message
/// carries its place among the messages of its start time, in file order
/// (track after track, as a MIDI player takes them), in a p3 below 0.0001.
class MessageOrder {
 public:
  /// Begins the messages of the next track: they come after those of the tracks before.
  void beginTrack();
  /// The place (from 0) of a message that starts at `start` among the
  /// messages of that start: after those of the tracks before and those of
  /// its own track so far.
  uint32_t takePlace(double start);
  /// Ends the track's part, whose last event starts at `end` (in units of p2).
  void endTrack(double end);
  /// The latest end of the tracks so far; 0 before the first.
  double end() const { return end_; }

 private:
  // (start in units of the printed p2, messages so far) of the tracks
  // converted before, and of those and the track being converted.
  std::vector<std::pair<int64_t, uint32_t>> before_, merged_;
  std::size_t cursor_ = 0;  // into before_
  double end_ = 0.0;
};

/// What FluidSynth makes of a system-exclusive message whose bytes from the
/// manufacturer ID on are `bytes`: one of the channelMessage system kinds
/// (gmSystemOn ...), with the channel (0 to 15) and value of a rhythm part;
/// 0 for a message it does not act on.
struct SystemMessage {
  int kind = 0;
  int channel = 0;
  int value = 0;
};
SystemMessage systemMessage(const unsigned char* bytes, std::size_t count);

/// Where a track's message statements go.
enum class MessageTarget {
  none,          // nowhere: the statements write nothing
  soundFont,     // the SoundFont engine, through the lowest SoundFont track's instrument
  channelState,  // the channel state (instr channelstate): no program changes, no system messages
};

/// The message statements of one track. Inactive, they write nothing.
class ChannelStatements {
 public:
  /// Takes the settings of track `trackNumber` and writes the legend of the
  /// message statements when `target` is not none and the track is
  /// selected; the track's messages take their places in `order` after
  /// those of the tracks before it.
  ChannelStatements(ScoreWriter& score, MessageTarget target, const SoundFontPlan& plan, MessageOrder& order,
                    const TimeBase& time, const TrackSettings& track, int16_t trackNumber);
  ChannelStatements(const ChannelStatements&) = delete;
  ChannelStatements& operator=(const ChannelStatements&) = delete;
  /// Ends the track's part of the order, after its last event at `ticks`.
  void finish(double ticks);

  bool active() const { return active_; }

  /// The statements at `ticks`; data bytes are taken as 7-bit values, as
  /// the engine does.
  void control(double ticks, int channel, int controller, int value);
  void program(double ticks, int channel, int program);
  void bend(double ticks, int channel, int lsb, int msb);
  void channelPressure(double ticks, int channel, int pressure);
  void keyPressure(double ticks, int channel, int key, int pressure);
  /// A system-exclusive message of which `bytes` are the first, from the
  /// manufacturer ID on: the resets and the GS rhythm part become statements.
  void systemExclusive(double ticks, const unsigned char* bytes, std::size_t count);

 private:
  double start(double ticks) const;
  char* statementStart(double ticks);
  // One statement: kind, channel (from 0; -1 writes 0), two data bytes as
  // 7-bit values and, when not 0, the SoundFont's number.
  void message(double ticks, int kind, int channel, int data1, int data2, int font = 0);

  void writeSoundFontLegend();
  void writeChannelStateLegend();

  ScoreWriter& score_;
  MessageOrder& order_;
  const TimeBase& time_;
  bool active_ = false;
  bool soundFont_ = false;  // to the engine, which takes program changes and system messages too
  bool legendPending_ = false;  // the channel state's legend, before the track's first message
  int instrument_ = 0;  // the instrument that passes the messages to the engine
  int font_ = 0;        // SoundFont of the track's program changes, from 1
  double lastbarPlusOne_ = 0.0;
  double firstbarNumber_ = 0.0;
  double delay_ = 0.0;
};

/// The score's last statement in a run with a SoundFont engine: the
/// instrument that holds the performance until the engine has fallen
/// silent, from the end of the last track on.
void writeSoundFontTail(ScoreWriter& score, const SoundFontPlan& plan, const MessageOrder& order);

}  // namespace scorgen
