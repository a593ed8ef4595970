// The orchestra file: header, pan variables and one instrument per track.
#include "orchestra/orchestra.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/output_file.h"
#include "orchestra/channel_state.h"
#include "orchestra/sound_files.h"
#include "orchestra/soundfont.h"
#include "orchestra/templates.h"
#include "score/comments.h"

namespace scorgen {

namespace {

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

// The relative volume as the sample bodies write it, with two decimals.
double writtenRelvolume(const TrackSettings& track) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", track.relvolume);
  return std::fabs(std::strtod(text, nullptr));
}

}  // namespace

int16_t TableNumbers::take(int count) {
  // Table 1 is the panning table, 0 is no table and a negative number in an
  // f statement deletes a table: the numbers go on in the high range.
  if (next_ - (count - 1) <= 1) next_ = highStart;
  const int16_t first = next_;
  next_ = static_cast<int16_t>(first - count);
  return first;
}

int16_t orchestraChannels(const ProjectSettings& project) {
  return project.nchnls == 0 ? int16_t{2} : project.nchnls;
}

MasterLevel masterLevel(double projectGivol, double amplitudePeak) {
  MasterLevel level;
  if (projectGivol != 0.0) {
    level.givol = projectGivol;
  } else if (amplitudePeak > 0.0) {
    // Three significant digits, rounded down, so that the value reads
    // plainly and the loudest moment stays at the aim or just below it.
    const double exact = std::pow(10.0, chosenPeakDb / 20) * fullScale / amplitudePeak;
    const double unit = std::pow(10.0, std::floor(std::log10(exact)) - 2);
    level.givol = std::floor(exact / unit) * unit;
    if (!(level.givol > 0.0)) level.givol = exact;
    level.chosen = true;
  }
  level.peak = std::fabs(level.givol) * amplitudePeak / fullScale;
  return level;
}

void writeOrchestraHeader(std::FILE* orcFile, const ProjectSettings& project, const MasterLevel& level) {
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
  if (level.chosen) {
    std::fprintf(orcFile, "; global volume, chosen so that the loudest moment of the notes is %.0f dB below full scale\n",
                 -chosenPeakDb);
  } else {
    std::fprintf(orcFile, "; global volume\n");
  }
  std::fprintf(orcFile, "givol = %g\n\n", level.givol);
}

void OrchestraWriter::writePanDeclarations(std::FILE* orcFile) {
  const ProjectSettings& project = settings_.project;
  for (int c = highestPanTrack; c >= 1; --c) {
    const TrackSettings& track = settings_.track(c);
    if (track.panning == 0.0) continue;
    if (orchestraChannels(project) != 2) {
      std::printf("no panning if channels are set to %d\n", project.nchnls);
    }
    std::fprintf(orcFile, "\n; panvar. for '%s' (track %d)\n", track.name.c_str(), c);
    std::fprintf(orcFile, "gapan%d\tinit 0\n", 2 * c);
    std::fprintf(orcFile, "gapan%d\tinit 0\n\n", 2 * c + 1);
  }
}

void OrchestraWriter::writePanningInstrument(std::FILE* orcFile, const TrackSettings& track, int t,
                                             std::string& scoreLines) {
  const int p = nextPanInstrument_;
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
  appendFormatted(scoreLines, "i%d 0 -1\n", p);
  nextPanInstrument_ = static_cast<int16_t>(p - 1);
}

void OrchestraWriter::writeBody(std::FILE* orcFile, TrackSettings& track, int16_t trackNumber,
                                std::string& scoreLines) {
  if (trackNumber >= 0 && trackNumber <= highestTrackNumber) {
    const auto t = static_cast<std::size_t>(trackNumber);
    if (plan_.fontOfTrack[t] != 0) {
      writeSoundFontInstrument(orcFile, plan_, trackNumber, track.instrument, scoreLines);
      return;
    }
    if (plan_.fontMissing[t]) {  // as for a sound file that is not there: no body
      std::fprintf(orcFile, "; %s\n", plan_.missingMessage.c_str());
      return;
    }
  }
  InstrumentBody body{orcFile, scoreLines, track, trackNumber, orchestraChannels(settings_.project), tables_};
  if (track.sound.empty()) {
    writeSineInstrument(body);
    levelUsed_ = true;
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
      // A sample's name goes into a Csound string; a fragment's is only
      // named in a comment.
      if (!literalInCsoundString(track.sound) &&
          fieldTemplateOf(location.path, track.tuned != 0) != FieldTemplate::none) {
        std::fprintf(orcFile, "; soundfile >%s< holds a \"$\" or a backslash, which Csound reads otherwise - not used\n",
                     track.sound.c_str());
        std::printf("soundfile >%s< holds a \"$\" or a backslash, which Csound reads otherwise - not used\n",
                    track.sound.c_str());
        return;
      }
      if (writeAiffInstrument(body, location.path) == 1 || writeWavInstrument(body, location.path) == 1 ||
          includeOrcFragment(body, location.path) == 1) {
        levelUsed_ = true;
        return;
      }
      std::printf("No AIF, WAV or ORC-file >%s< for track %d found\n", location.path.c_str(), trackNumber);
      return;
    case SoundFileKind::other:
      return;
  }
}

void OrchestraWriter::writeTrackInstrument(std::FILE* orcFile, int16_t trackNumber, std::string& scoreLines) {
  TrackSettings& track = settings_.track(trackNumber);
  if (track.panning != 0.0) writePanningInstrument(orcFile, track, trackNumber, scoreLines);
  std::fprintf(orcFile, "\n;--------------------------------------------\n");
  std::fprintf(orcFile, "; %s     instrument for miditrack %d\n", track.name.c_str(), trackNumber);
  std::fprintf(orcFile, ";--------------------------------------------\n");
  std::fprintf(orcFile, "\n\tinstr %d\n\n", track.instrument);
  writeBody(orcFile, track, trackNumber, scoreLines);
  std::fprintf(orcFile, "\n\tendin\n\n");
}

OrchestraWriter::~OrchestraWriter() {
  if (body_ != nullptr) std::fclose(body_);
  std::free(bodyText_);
}

// The stream of what follows the header: the file (one new file for the
// whole run) is created, and the pan declarations and (for SoundFont
// tracks) the engine are written, the first time. Null (after the message)
// when it cannot be created.
std::FILE* OrchestraWriter::open() {
  const std::string& name = settings_.project.nameoforc;
  if (!file_.isOpen() && !file_.create(name)) {
    reportRefusedLink(file_);
    std::printf("could not open ORC-file %s\n", name.c_str());
    return nullptr;
  }
  if (body_ == nullptr && (body_ = open_memstream(&bodyText_, &bodySize_)) == nullptr) {
    std::printf("could not open ORC-file %s: %s\n", name.c_str(), std::strerror(errno));
    file_.discard();
    return nullptr;
  }
  if (headerPending_) {
    writePanDeclarations(body_);
    if (playsPerformance(settings_, plan_)) writeChannelState(body_);
    if (plan_.active()) writeSoundFontEngine(body_, plan_, orchestraChannels(settings_.project));
    headerPending_ = false;
  }
  return body_;
}

bool OrchestraWriter::addTrack(int16_t trackNumber, std::string& scoreLines) {
  if (settings_.project.nameoforc == "off") return true;
  std::FILE* orcFile = open();
  if (orcFile == nullptr) return false;
  writeTrackInstrument(orcFile, trackNumber, scoreLines);
  return true;
}

void OrchestraWriter::presetTrackFields(int16_t trackNumber) {
  if (settings_.project.nameoforc == "off") return;
  TrackSettings& track = settings_.track(trackNumber);
  if (track.selected == 0) return;
  if (trackNumber >= 0 && trackNumber <= highestTrackNumber) {
    const auto t = static_cast<std::size_t>(trackNumber);
    if (plan_.fontOfTrack[t] != 0 || plan_.fontMissing[t]) return;
  }
  if (track.sound.empty()) {
    setTemplateFields(track.params, FieldTemplate::sine, track.expression != 0);
    return;
  }
  const SoundFileLocation location = locateSoundFile(track.sound);
  if (location.kind == SoundFileKind::regular) {
    setTemplateFields(track.params, fieldTemplateOf(location.path, track.tuned != 0), track.expression != 0);
  }
}

bool OrchestraWriter::begin() {
  if (settings_.project.nameoforc == "off" || !headerPending_) return true;
  return open() != nullptr;
}

bool OrchestraWriter::finish(const MasterLevel& level) {
  if (!file_.isOpen()) return true;
  std::FILE* orcFile = file_.stream();
  writeOrchestraHeader(orcFile, settings_.project, level);
  // The memory stream fails only when memory runs out; its text is complete
  // once it is closed.
  int bodyError = 0;
  if (body_ != nullptr) {
    if (std::ferror(body_) != 0) bodyError = ENOMEM;
    if (std::fclose(body_) != 0 && bodyError == 0) bodyError = errno != 0 ? errno : ENOMEM;
    body_ = nullptr;
    // A short write sets the stream's error indicator, which finish reports.
    if (bodyError == 0 && bodySize_ > 0) std::fwrite(bodyText_, 1, bodySize_, orcFile);
  }
  if (bodyError == 0 && file_.finish()) return true;
  const int error = bodyError != 0 ? bodyError : file_.error();
  file_.discard();
  std::printf("could not write orcfile %s: %s\n", file_.name().c_str(), std::strerror(error));
  return false;
}

double OrchestraWriter::amplitudeScale(int16_t trackNumber) const {
  if (settings_.project.nameoforc == "off") return 0.0;
  const TrackSettings& track = settings_.track(trackNumber);
  if (trackNumber >= 0 && trackNumber <= highestTrackNumber) {
    const auto t = static_cast<std::size_t>(trackNumber);
    if (plan_.fontOfTrack[t] != 0 || plan_.fontMissing[t]) return 0.0;
  }
  if (track.sound.empty()) return 1.0;
  if (!quotableName(track.sound)) return 0.0;
  const SoundFileLocation location = locateSoundFile(track.sound);
  if (location.kind != SoundFileKind::regular) return 0.0;
  switch (fieldTemplateOf(location.path, track.tuned != 0)) {
    case FieldTemplate::aiff:
    case FieldTemplate::tunedAiff: return writtenRelvolume(track);
    // soundin plays a sample of full scale at 0dbfs; the body divides the
    // amplitude by 32767.
    case FieldTemplate::wav: return writtenRelvolume(track) * wavPeak(location.path) * fullScale / 32767.0;
    case FieldTemplate::sine:
    case FieldTemplate::none: return 0.0;
  }
  return 0.0;
}

}  // namespace scorgen
