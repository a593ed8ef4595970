// One conversion of a MIDI file into a score and an orchestra: the run's
// outputs and the state of both, made fresh for every run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "driver/output_file.h"
#include "driver/run_clock.h"
#include "midi/chunk_reader.h"
#include "orchestra/orchestra.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/track_conversion.h"

namespace scorgen {

struct SoundFontPlan;

/// Notes of the run that the bar windows kept out of the score.
struct WindowReport {
  long notes = 0;
  int firstbar = 0;
  int lastbar = 0;
  bool mixed = false;  // they come from tracks of different windows

  /// Takes `count` notes kept out by the window of `track`.
  void add(long count, const TrackSettings& track);
  /// One console line when notes were left out, so that none goes missing unnoticed.
  void print() const;
};

/// The conversion of one MIDI file. The score and the orchestra are written
/// to new files, completed by finish and put in place with the other
/// outputs of the run by OutputGroup::place.
class Conversion {
 public:
  /// `midi` is the MIDI file, open for reading; it stays the caller's.
  Conversion(Settings& settings, const SoundFontPlan& soundFonts, std::FILE* midi, const RunClock& clock);
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  /// Creates the new score (with -a: from the existing one, up to its last
  /// end of score) and copies the score header file into it. False, after
  /// the message, when it cannot.
  bool openScore();
  /// Writes the score and the orchestra from the MIDI file.
  void convert();
  /// Completes the orchestra and the score and adds them to `outputs`, to
  /// be put in place together; false, after the message, when a write
  /// failed: then neither is added, both are dropped and the files of their
  /// names stay as they were.
  bool finish(OutputGroup& outputs);
  /// After finish: the files that hold the new score and orchestra, for a
  /// unified file made of them; null for an orchestra that was not begun.
  const char* scoreContents() const { return scoreFile_.contentsPath(); }
  const char* orchestraContents() const { return orchestraFile_.contentsPath(); }

  /// Some part of the job could not be done: the exit status is 1.
  bool failed() const { return failed_; }
  /// The MIDI file ended inside a track: the score stops there.
  bool midiEnded() const { return midiEnded_; }
  const WindowReport& windowReport() const { return report_; }
  /// The note statements written.
  long notes() const { return notes_; }

 private:
  void writeTitle();
  void writeHeaderComments(const MidiHeader& header);
  void convertFile();
  int convertFirstChunk(const MidiHeader& header);
  void convertTrackChunks(int tracksLeft);
  void convertListedTrack(int16_t trackNumber, int16_t chunk, int32_t length);
  bool holdsWithPedal() const;
  bool readPedals(const MidiHeader& header);
  void prepareTuning(int16_t trackNumber, ScoreWriter* score);
  void addInstrument(int16_t trackNumber);

  Settings& settings_;
  const RunClock& clock_;
  MidiStream midi_;
  OutputFile scoreFile_;
  OutputFile orchestraFile_;
  ScoreRun run_;
  OrchestraWriter orchestra_;
  TrackTally pending_;  // the first chunk's tally, counted with the next converted track
  int16_t chunks_ = 0;  // the track chunks read so far
  WindowReport report_;
  long notes_ = 0;
  bool failed_ = false;
  bool orchestraFailed_ = false;
  bool midiEnded_ = false;
};

}  // namespace scorgen
