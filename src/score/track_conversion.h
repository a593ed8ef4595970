// What the events of a track become in the score: comments, note
// statements, held notes, SoundFont messages and the tempo and meter of the
// run. The reader decodes; each event is handed to the consumers that take
// its kind.
#pragma once

#include <cstdint>

#include "midi/track_reader.h"
#include "project/settings.h"
#include "score/amplitude_sum.h"
#include "score/channel_statements.h"
#include "score/comments.h"
#include "score/event_comments.h"
#include "score/note_statement.h"
#include "score/note_table.h"
#include "score/score_writer.h"
#include "score/tempo_map.h"
#include "score/time_base.h"
#include "score/tuning.h"
#include "score/tuning_messages.h"

namespace scorgen {

struct SoundFontPlan;

/// What the score side of a conversion keeps from one track to the next.
struct ScoreRun {
  ScoreRun(const Settings& settings, const SoundFontPlan& soundFonts);
  ScoreRun(const ScoreRun&) = delete;
  ScoreRun& operator=(const ScoreRun&) = delete;

  const Settings& settings;
  const SoundFontPlan& soundFonts;
  ScoreWriter score;
  TimeBase time;
  TempoMap tempo;
  MessageOrder messages;
  // With the keyword expression on a track that plays a built-in instrument
  // or a fragment, the channel messages of every converted track set the
  // channel state, in an order of their own.
  bool performance = false;
  MessageOrder performanceOrder;
  TuningTable tuning;
  KeyTunings keyTunings;
  // With the keyword tuning on any track, the tuning messages of every
  // converted track retune the tuned tracks from their time on.
  bool usesTuning = false;
  TuningChanges tuningChanges;
  NoteTexts noteTexts;
  AmplitudeSum amplitudes;  // the notes' amplitudes at the orchestra's output, over the score's time
  // With the keyword sustain on a track, the pedal events of every track
  // chunk, read ahead: a channel's pedal holds its notes in every track.
  PedalTimeline pedals;
};

/// The conversion of track chunk `chunk` (counted from 0 in the order of
/// the file) under the settings of MIDI track `trackNumber`. Made fresh for
/// every chunk, with the run's state in `run`, what the track's instrument
/// makes of a unit of amplitude (0: its notes are not counted in the run's
/// amplitudes) and the tally that an earlier chunk left to be counted with
/// this one.
class TrackConversion {
 public:
  TrackConversion(ScoreRun& run, int16_t trackNumber, int16_t chunk, double amplitudeScale,
                  const TrackTally& carried = {});
  TrackConversion(const TrackConversion&) = delete;
  TrackConversion& operator=(const TrackConversion&) = delete;

  /// Converts every event that `reader` gives, then ends the track: the
  /// notes that the pedal holds, the message order, the notes left
  /// sounding. When the file ends inside the chunk, the gated comment says
  /// so and MidiFileEnded goes on to the caller.
  void convert(TrackReader& reader);

  const TrackTally& tally() const { return tally_; }

  /// The consumers of each kind of event, to which the reader hands them:
  /// notes, the other channel messages, and the rest (system-exclusive,
  /// system, meta, stray data), whose data the consumers read through the
  /// reader.
  void note(bool on, int16_t channel, int key, int velocity, double ticks);
  void channelMessage(const MidiEvent& event);
  void otherEvent(const MidiEvent& event, TrackReader& reader);

  void control(const MidiEvent& event);
  void meta(const MidiEvent& event, TrackReader& reader);
  /// After the last event, at `ticks`.
  void endTrack(double ticks);

 private:
  bool gateOpen(double ticks) const { return gate_.open(run_.time.barAt(ticks)); }
  void writeNote(const FinishedNote& note) { statements_.write(score_, note); }
  void endHeldNotes(int16_t channel, double ticks);
  // The pedal events of the other chunks that come before an event at `ticks`.
  void catchUpPedals(double ticks);
  void systemExclusive(const MidiEvent& event, TrackReader& reader);

  ScoreRun& run_;
  ScoreWriter& score_;
  const TrackSettings& track_;
  int16_t trackNumber_;
  CommentGate gate_;
  bool commentsWithoutStatus_;  // stray data bytes are documented
  bool sustain_;                // notes released under the pedal sound on
  TrackTally tally_;
  EventCounters& counters_ = tally_.events;
  NoteTable notes_;
  ChannelPedals pedals_;
  const KeyTuning* keyTuning_;  // null: the cps table
  NoteWriter statements_;
  ChannelStatements messages_;     // to the SoundFont engine
  ChannelStatements performance_;  // to the channel state
  SysexBytes sysex_;            // a system-exclusive message, while the run has tuned tracks
  TuningMessage tuningMessage_;  // and what it says
};

}  // namespace scorgen
