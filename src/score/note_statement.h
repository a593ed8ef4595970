// The Csound i statement of one finished note.
#pragma once

#include <cstdint>

#include "project/settings.h"
#include "score/note_table.h"
#include "score/time_base.h"

namespace scorgen {

class AmplitudeSum;
class ScoreWriter;
struct TrackTally;
struct TuningTable;
class TuningChanges;

/// A short formatted text, copied into the score with fixed-size moves.
struct Piece {
  char text[32];
  int length = -1;  // -1: the text did not fit and is formatted when used
};

/// The texts of recently written values of one fixed-point format. Notes
/// share starts and lengths often (chords, repeated note values), and a value
/// always prints the same, so a text found here is the one printf would write.
struct FixedTexts {
  static constexpr int size = 64;
  uint64_t bits[size] = {};
  Piece text[size];
};

/// The texts of the note starts ("%10.5f") and durations ("%8.4f") of a run.
struct NoteTexts {
  FixedTexts starts;
  FixedTexts durations;
};

/// Writes the statements of one track's notes. The track's settings are
/// taken once, so that a note costs no lookup, and the p-fields that depend
/// only on the folded note or on the velocity are formatted for all 128
/// values when the track's first note is written (a track without notes
/// never formats them). Every statement's amplitude, times `amplitudeScale`
/// (what the track's instrument makes of it; 0: not counted), goes into
/// `amplitudes` over the time that the note sounds.
class NoteWriter {
 public:
  /// With `mappedKeys` (a track with the keyword tuning; `changes` then
  /// too), the notes of keys that it marks false get no statement and are
  /// counted in the tally as unmapped, and the cps field is the frequency
  /// that the tuning messages give the note at its start, where one applies.
  /// `engineNotes`: the track plays through the SoundFont engine, whose
  /// note-off of a key releases every voice of that key; a note's length is
  /// then cut so that, as printed, it never ends after the start of a note
  /// that begins where it ends.
  NoteWriter(const TrackSettings& track, const TimeBase& time, const TuningTable& tuning, NoteTexts& texts,
             TrackTally& tally, AmplitudeSum& amplitudes, double amplitudeScale, const bool* mappedKeys = nullptr,
             const TuningChanges* changes = nullptr, bool engineNotes = false);

  /// Writes the statement of a note of the track, with its pitch folded,
  /// its p-fields and its comment, when it starts inside the bar window
  /// (after a "; bar" comment when it reaches a bar not commented yet);
  /// counts it in the tally as outside otherwise.
  void write(ScoreWriter& score, const FinishedNote& note);

 private:
  template <bool retuned>
  char* putFields(ScoreWriter& score, char* out, int note, int velocity, int16_t channel, double hz);
  void formatTables();

  const TimeBase& time_;
  const TuningTable& tuning_;
  NoteTexts& texts_;
  TrackTally& tally_;
  AmplitudeSum& amplitudes_;
  bool counted_ = false;  // the notes' amplitudes go into amplitudes_
  const bool* mappedKeys_;
  const TuningChanges* changes_;
  bool selected_ = false;
  int transpose_ = 0;
  int lowest_ = 0;
  int highest_ = 0;
  bool fixedDuration_ = false;
  double fixedTicks_ = 0.0;  // the fixed duration in whole ticks
  double lastbarPlusOne_ = 0.0;
  double firstbar_ = 0.0;
  int firstbarNumber_ = 0;
  double delay_ = 0.0;
  bool engineNotes_ = false;
  int kinds_[paramSlotCount] = {};  // the p-field kinds 1 to 11 of the list, in order
  int kindCount_ = 0;
  bool tablesReady_ = false;
  // What formatTables needs of the track's settings.
  int16_t firstInstrument_ = 0;
  bool channelsplitting_ = false;
  int32_t maxamplitude_ = 0;
  int16_t fixeddB_ = 0;
  double eff1Value_ = 0.0;
  double eff2Value_ = 0.0;
  double amplitudeScale_ = 0.0;  // what the instrument makes of an amplitude
  Piece instrument_[16];  // "i%02d " by channel index
  Piece channel_[16];     // " %2d" of the MIDI channel 1 to 16, by channel index
  Piece pch_[128];        // " %2d.%02d" by folded note
  Piece midinote_[128];   // " %3d" of the folded note + 24
  Piece cps_[128];        // " %11.05f" of the tuning table entry of the folded note
  Piece velocity_[128];   // " %3d", also of the folded note as midikey
  Piece amplitude_[128];  // " %6ld" of maxamplitude / 128 x velocity, in 32 bits
  double level_[128];     // that amplitude at the output of the instrument, by velocity
  Piece dB_;              // " %3d" of fixeddB
  Piece eff1_;            // " %8.4g"
  Piece eff2_;
};

/// Folds a note into [lowest, highest] by octaves (at most 9 steps in all),
/// then into the MIDI range 0..127.
int foldNote(int note, int lowest, int highest);

}  // namespace scorgen
