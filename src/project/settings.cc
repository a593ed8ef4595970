// Defaults of the run's settings, the track index map and instrument numbering.
#include "project/settings.h"

#include <cstdio>

#include "project/default_files.h"

namespace scorgen {

ProjectSettings projectSettings;
TrackTable trackTable;
bool lessComments = false;
int16_t quarterNoteDivisor = 1;

TrackSettings& trackSettings(int trackNumber) {
  // Every caller passes 0..45; anything else falls back to record 0 rather
  // than reaching outside the map.
  if (trackNumber < 0 || trackNumber > highestTrackNumber) trackNumber = 0;
  return trackTable.records[trackTable.map[trackNumber]];
}

void resetSettings() {
  for (int t = 0; t < trackRecordCount; ++t) {
    trackTable.map[t] = static_cast<int16_t>(t);
    trackTable.records[t] = TrackSettings{};
    trackTable.records[t].instrument = static_cast<int16_t>(t);
  }
  trackTable.map[highestTrackNumber] = 0;
  trackTable.records[0].instrument = highestTrackNumber;

  projectSettings = ProjectSettings{};
  lessComments = false;
  quarterNoteDivisor = 1;
}

int initSettings() {
  resetSettings();
  const bool project = writeDefaultProject();
  const bool cps = writeDefaultCps();
  return project && cps ? 1 : 0;
}

void assignInstruments() {
  int16_t next = 1;
  for (int t = 1; t <= highestTrackNumber; ++t) {
    TrackSettings& track = trackSettings(t);
    if (track.selected != 0) track.instrument = next++;
  }
}

void finishSettings() {
  for (const TrackSettings& track : trackTable.records) {
    if (track.selected == 1) return;
  }
  std::printf("no track selected\n");
  std::printf("take a look at your projectfile\n");
}

}  // namespace scorgen
