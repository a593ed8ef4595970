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
};

constexpr int trackRecordCount = 45;  // records 0..44; record 0 also serves track 45
constexpr int highestTrackNumber = 45;
constexpr int paramSlotCount = 12;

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
};

struct TrackTable {
  std::array<TrackSettings, trackRecordCount> records;
  std::array<int16_t, highestTrackNumber + 1> map{};  // MIDI track number -> record
};

extern ProjectSettings projectSettings;
extern TrackTable trackTable;
extern bool lessComments;
extern int16_t quarterNoteDivisor;

/// The record of MIDI track `trackNumber` (0..45) through the index map.
TrackSettings& trackSettings(int trackNumber);

/// Gives every setting and run switch its default.
void resetSettings();
/// resetSettings, then writes the default files that are missing; 1 on success.
int initSettings();
/// Numbers the instruments of the selected tracks 1, 2, 3, ...
void assignInstruments();
/// Warns when no track is selected.
void finishSettings();

}  // namespace scorgen
