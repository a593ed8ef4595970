// Settings of one conversion: run-wide values and the records of the 45 tracks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace scorgen {

/// Kinds of p-field from p4 on; any other value in a list adds no p-field.
enum ParamKind : int16_t {
  paramNone = 0,
  paramPch = 1,
  paramMidinote = 2,
  paramMidivelocity = 3,
  paramMidirelease = 4,
  paramAmplitude = 5,
  paramDB = 6,
  paramCps = 7,
  paramEff1 = 8,
  paramEff2 = 9,
  // The key as sent after transposing and folding, set only by the SoundFont
  // instrument (orchestra/soundfont.h), and the note's MIDI channel 1 to 16,
  // which the keyword p_channel asks for.
  paramMidikey = 10,
  paramMidichannel = 11,
};

constexpr int trackRecordCount = 45;  // records 0..44; record 0 also serves track 45
constexpr int highestTrackNumber = 45;
constexpr int paramSlotCount = 12;

/// A number that the orchestra or the score carries, and the range in which
/// Csound takes it: a header it accepts and a run that ends. 0 stands for
/// "not set" where the range begins with it.
struct CsoundRange {
  const char* keyword;
  long lowest;
  long highest;
  bool holds(long value) const { return value >= lowest && value <= highest; }
};
inline constexpr CsoundRange srRange{"sr", 0, 768000};
inline constexpr CsoundRange krRange{"kr", 0, 768000};
inline constexpr CsoundRange ksmpsRange{"ksmps", 0, 32768};
inline constexpr CsoundRange nchnlsRange{"nchnls", 0, 256};  // Csound fails beyond
inline constexpr CsoundRange instrumentRange{"instrument", 1, 32767};
inline constexpr CsoundRange durationRange{"duration", 0, 1000000};  // thousandths of a beat: 1000 beats

struct ProjectSettings {
  int32_t sr = 0;
  int32_t kr = 0;
  int32_t ksmps = 0;
  int16_t nchnls = 0;
  double givol = 0.0;
  double tempo = 0.0;
  std::string midifile = "scorgen.mid";
  std::string nameofscore;
  std::string nameoforc;
  std::optional<std::string> nameofcsd;  // unset: no unified file; "": the default name
  std::string scoreheader = "scorgen.hdr";
  std::string projectfile = "scorgen.pro";
  std::string soundfont;  // empty: no SoundFont for the tracks without a sound of their own
  double gain = 0.5;      // the SoundFont engine's gain, as fluidsynth -g takes it
};

struct TrackSettings {
  int16_t selected = 1;
  int16_t firstbar = 0;
  int16_t lastbar = 10000;
  int16_t instrument = 0;
  std::string name;
  int16_t transpose = 0;
  int32_t duration = 0;
  int32_t maxamplitude = 32500;
  int16_t fixeddB = -12;
  double eff1 = 0.0;
  double eff2 = 0.0;
  std::string cpsfile = "scorgen.cps";
  std::array<int16_t, paramSlotCount> params{};
  int16_t separator = 0;
  int16_t channelsplitting = 0;
  std::string sound;
  double relvolume = 1.0;
  double delay = 0.0;
  int16_t lowest = 0;
  int16_t highest = 128;
  double panning = 0.0;
  int16_t sustain = 0;  // notes released under the sustain pedal (CC64) sound on
  // The keyword expression: the built-in instrument follows its channel's
  // bend, vibrato, volume, expression and pan from the score's channel state.
  int16_t expression = 0;
  // The keyword tuning: the frequencies come from a Scala scale (`tuning`,
  // with the keyboard mapping `keymap`) or, without a scale, from equal
  // temperament at A = 440 Hz, in place of the cps table.
  int16_t tuned = 0;
  std::string tuning;
  std::string keymap;
};

struct TrackTable {
  std::array<TrackSettings, trackRecordCount> records;
  std::array<int16_t, highestTrackNumber + 1> map{};  // MIDI track number -> record
};

/// The settings of one conversion: the run-wide values, the records of the
/// 45 tracks and the run switches, every one at its default when made.
struct Settings {
  ProjectSettings project;
  TrackTable tracks;
  bool lessComments = false;
  int16_t quarterNoteDivisor = 1;
  bool appendMode = false;  // -a: the score is appended to an existing one
  // -q: the console shows only what went wrong, no echo of settings and files.
  bool quiet = false;

  Settings();
  /// The record of MIDI track `trackNumber` (0..45) through the index map.
  TrackSettings& track(int trackNumber);
  const TrackSettings& track(int trackNumber) const;
  /// Applies `change` to every record.
  template <typename Change>
  void forEveryTrack(Change change) {
    for (TrackSettings& record : tracks.records) change(record);
  }
};

/// Numbers the instruments of the selected tracks 1, 2, 3, ...
void assignInstruments(Settings& settings);
/// Warns when no track is selected.
void finishSettings(const Settings& settings);

}  // namespace scorgen
