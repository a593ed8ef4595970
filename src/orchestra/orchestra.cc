// The orchestra file: header, pan variables and one instrument per track.
#include "orchestra/orchestra.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "driver/output_file.h"
#include "orchestra/sound_files.h"
#include "orchestra/templates.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/score_file.h"

namespace scorgen {

bool orcHeaderPending = true;
int16_t nextPanInstrument = 100;
int16_t nextTableNumber = 100;

namespace {

constexpr int firstStartValue = 100;

// Track numbers whose pan variables are declared, from the top down; 45
// is included (it shares record 0) so that every pan variable a body
// writes is declared.
constexpr int highestPanTrack = highestTrackNumber;

// Control rate for the header when kr is not set: sr / ksmps when ksmps is
// set, so that Csound finds sr = kr * ksmps, and sr / 10 otherwise. The
// quotient is written exactly (44100 / 32 is 1378.125): a rounded control
// rate makes Csound refuse the header as inconsistent.
double derivedControlRate(int32_t sr, int32_t ksmps) {
  return static_cast<double>(sr) / (ksmps != 0 ? ksmps : 10);
}

void writePanDeclarations(std::FILE* orcFile) {
  const ProjectSettings& project = projectSettings;
  for (int c = highestPanTrack; c >= 1; --c) {
    const TrackSettings& track = trackSettings(c);
    if (track.panning == 0.0) continue;
    if (orchestraChannels() != 2) {
      std::printf("no panning if channels are set to %d\n", project.nchnls);
    }
    std::fprintf(orcFile, "\n; panvar. for '%s' (track %d)\n", track.name.c_str(), c);
    std::fprintf(orcFile, "gapan%d\tinit 0\n", 2 * c);
    std::fprintf(orcFile, "gapan%d\tinit 0\n\n", 2 * c + 1);
  }
}

void writePanningInstrument(std::FILE* orcFile, const TrackSettings& track, int t) {
  const int p = nextPanInstrument;
  std::fprintf(orcFile, "\n\tinstr %d ; panning for instr %d\n\n", p, track.instrument);
  std::fprintf(orcFile, "k1 oscili .49,%f,1\n", track.panning);
  std::fprintf(orcFile, "k2 = .5+k1\n");
  std::fprintf(orcFile, "k3 = 1-k2\n");
  std::fprintf(orcFile, "aright = k2*gapan%d\n", 2 * t);
  std::fprintf(orcFile, "aleft = gapan%d*k3*(-1)\n", 2 * t + 1);
  std::fprintf(orcFile, "outs aright, aleft\n");
  std::fprintf(orcFile, "gapan%d=0\n", 2 * t);
  std::fprintf(orcFile, "gapan%d=0\n\n", 2 * t + 1);
  std::fprintf(orcFile, "\tendin\n\n");
  scorePrintf("i%d 0 -1\n", p);
  nextPanInstrument = static_cast<int16_t>(p - 1);
}

void writeBody(std::FILE* orcFile, const TrackSettings& track, int16_t trackNumber) {
  if (track.sound.empty()) {
    writeSineInstrument(orcFile, trackNumber);
    return;
  }
  // The name goes into the instrument between double quotes, where Csound
  // opens it: a name that would end the string or the line is not used.
  if (!quotableName(track.sound)) {
    const std::string shown = commentText(track.sound);
    std::fprintf(orcFile, "; soundfile >%s< holds a control character or a double quote - not used\n",
                 shown.c_str());
    std::printf("soundfile >%s< holds a control character or a double quote - not used\n", shown.c_str());
    return;
  }
  const SoundFileLocation location = locateSoundFile(track.sound);
  switch (location.kind) {
    case SoundFileKind::missing:
      std::fprintf(orcFile,
                   "; soundfile >%s< should be an absolute path or a relative path to your sampledirectory\n",
                   track.sound.c_str());
      std::printf("soundfile >%s< should be an absolute path or a relative path to your sampledirectory\n",
                  track.sound.c_str());
      return;
    case SoundFileKind::directory:
      std::fprintf(orcFile, "; %s is a directory\n", commentText(location.path).c_str());
      return;
    case SoundFileKind::regular:
      if (writeAiffInstrument(orcFile, location.path, trackNumber) == 1) return;
      if (writeWavInstrument(orcFile, location.path, trackNumber) == 1) return;
      if (includeOrcFragment(orcFile, location.path, trackNumber) == 1) return;
      std::printf("No AIF, WAV or ORC-file >%s< for track %d found\n", location.path.c_str(), trackNumber);
      return;
    case SoundFileKind::other:
      return;
  }
}

}  // namespace

void resetOrchestraWriter() {
  orcHeaderPending = true;
  nextPanInstrument = firstStartValue;
  nextTableNumber = firstStartValue;
}

int16_t takeTableNumbers(int count) {
  // Table 1 is the panning table, 0 is no table and a negative number in an
  // f statement deletes a table: the numbers go on in the high range.
  if (nextTableNumber - (count - 1) <= 1) nextTableNumber = highTableStart;
  const int16_t first = nextTableNumber;
  nextTableNumber = static_cast<int16_t>(first - count);
  return first;
}

int16_t orchestraChannels() {
  const int16_t nchnls = projectSettings.nchnls;
  return nchnls == 0 ? int16_t{2} : nchnls;
}

void scorePrintf(const char* format, ...) {
  if (scoreFile == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(scoreFile, format, arguments);
  va_end(arguments);
}

int writeOrchestraHeader(std::FILE* orcFile) {
  const ProjectSettings& project = projectSettings;
  // Csound refuses "sr = 0" and "kr = 0"; without them it takes its own defaults.
  if (project.sr != 0) std::fprintf(orcFile, "sr = %ld\n", static_cast<long>(project.sr));
  if (project.kr != 0) {
    std::fprintf(orcFile, "kr = %ld\n", static_cast<long>(project.kr));
  } else if (project.sr != 0) {
    std::fprintf(orcFile, "kr = %.17g\n", derivedControlRate(project.sr, project.ksmps));
  }
  if (project.ksmps != 0) {
    std::fprintf(orcFile, "ksmps = %ld\n", static_cast<long>(project.ksmps));
  } else {
    std::fprintf(orcFile, "ksmps = 10\n");
  }
  if (project.nchnls != 0) {
    std::fprintf(orcFile, "nchnls = %d\n\n", project.nchnls);
  } else {
    std::fprintf(orcFile, "nchnls = 2\n\n");
  }
  std::fprintf(orcFile, "; global volume\n");
  if (project.givol != 0.0) {
    std::fprintf(orcFile, "givol = %g\n\n", project.givol);
  } else {
    std::fprintf(orcFile, "givol = 0.3\n\n");
  }
  return 1;
}

int writeTrackInstrument(std::FILE* orcFile, int16_t trackNumber) {
  const TrackSettings& track = trackSettings(trackNumber);
  if (track.panning != 0.0) writePanningInstrument(orcFile, track, trackNumber);
  std::fprintf(orcFile, "\n;--------------------------------------------\n");
  std::fprintf(orcFile, "; %s     instrument for miditrack %d\n", track.name.c_str(), trackNumber);
  std::fprintf(orcFile, ";--------------------------------------------\n");
  std::fprintf(orcFile, "\n\tinstr %d\n\n", track.instrument);
  writeBody(orcFile, track, trackNumber);
  std::fprintf(orcFile, "\n\tendin\n\n");
  return 1;
}

namespace {

// The orchestra's stream: created as `orchestra` (one new file for the whole
// run) with its header and pan declarations the first time. Null (after the
// message) when it cannot be created.
std::FILE* openOrchestra(OutputFile& orchestra) {
  const std::string& name = projectSettings.nameoforc;
  if (!orchestra.isOpen() && !orchestra.create(name)) {
    std::printf("could not open ORC-file %s\n", name.c_str());
    return nullptr;
  }
  std::FILE* orcFile = orchestra.stream();
  if (orcHeaderPending) {
    writeOrchestraHeader(orcFile);
    writePanDeclarations(orcFile);
    orcHeaderPending = false;
  }
  return orcFile;
}

}  // namespace

int writeTrackOrchestra(OutputFile& orchestra, int16_t trackNumber) {
  if (projectSettings.nameoforc == "off") return 1;
  std::FILE* orcFile = openOrchestra(orchestra);
  if (orcFile == nullptr) return 0;
  writeTrackInstrument(orcFile, trackNumber);
  return 1;
}

void presetTrackFields(int16_t trackNumber) {
  if (projectSettings.nameoforc == "off") return;
  const TrackSettings& track = trackSettings(trackNumber);
  if (track.selected == 0) return;
  if (track.sound.empty()) {
    setTemplateFields(trackNumber, FieldTemplate::sine);
    return;
  }
  const SoundFileLocation location = locateSoundFile(track.sound);
  if (location.kind == SoundFileKind::regular) setTemplateFields(trackNumber, fieldTemplateOf(location.path));
}

int beginOrchestra(OutputFile& orchestra) {
  if (projectSettings.nameoforc == "off" || !orcHeaderPending) return 1;
  return openOrchestra(orchestra) == nullptr ? 0 : 1;
}

bool finishOrchestra(OutputFile& orchestra) {
  if (!orchestra.isOpen()) return true;
  if (orchestra.commit()) return true;
  std::printf("could not write orcfile %s: %s\n", orchestra.name().c_str(), std::strerror(orchestra.error()));
  return false;
}

}  // namespace scorgen
