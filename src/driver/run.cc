// One conversion run: options, file names, the score frame and the track loop.
#include "driver/run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "driver/help.h"
#include "driver/options.h"
#include "driver/run_state.h"
#include "midi/channel_events.h"
#include "midi/chunk_reader.h"
#include "midi/system_events.h"
#include "orchestra/orchestra.h"
#include "orchestra/soundfont.h"
#include "project/line_reader.h"
#include "project/project_file.h"
#include "project/settings.h"
#include "score/channel_statements.h"
#include "score/comments.h"
#include "score/score_file.h"
#include "score/tuning.h"

namespace scorgen {

int16_t trackNumber = 1;
bool appendMode = false;

namespace {

constexpr int maxTracks = 45;
constexpr char endOfScoreMarker[] = "; end of score";

// The clock of the run; SOURCE_DATE_EPOCH, when set to a number of seconds,
// stands in for it so that a conversion can be reproduced byte for byte.
std::time_t clockNow() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (end != epoch && *end == '\0' && seconds >= 0) return static_cast<std::time_t>(seconds);
  }
  return std::time(nullptr);
}

std::tm localTime(std::time_t when) {
  std::tm result{};
  localtime_r(&when, &result);
  return result;
}

bool fileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// Closes the score file on every path out of the run.
struct ScoreFileCloser {
  ~ScoreFileCloser() {
    flushScoreBuffer();
    if (scoreFile != nullptr) std::fclose(scoreFile);
    scoreFile = nullptr;
  }
};

void resetRunState() {
  trackNumber = 1;
  appendMode = false;
  resetChunkReader();
  resetScoreBuffer();
  resetSystemEvents();
  resetTrackCounters();
  resetTuningTable();
  resetProjectParser();
  resetOrchestraWriter();
}

// Offset of the start of the last line that begins with "; end of score",
// or -1 when there is none.
long findEndOfScore(std::FILE* file) {
  const std::size_t markerLength = sizeof endOfScoreMarker - 1;
  long offset = 0;
  long lineStart = 0;
  long found = -1;
  std::size_t matched = 0;
  bool matching = true;
  for (int c; (c = std::getc(file)) != EOF; ++offset) {
    if (matching) {
      if (static_cast<char>(c) == endOfScoreMarker[matched]) {
        if (++matched == markerLength) {
          found = lineStart;
          matching = false;
        }
      } else {
        matching = false;
      }
    }
    if (c == '\n' || c == '\r') {
      lineStart = offset + 1;
      matched = 0;
      matching = true;
    }
  }
  return found;
}

// Opens the score for appending: the new text replaces the old end of score
// and whatever followed it; without one it goes after the end of the file.
std::FILE* openScoreForAppend(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "r+");
  if (file == nullptr) return nullptr;
  const long end = findEndOfScore(file);
  if (end >= 0) {
    std::fflush(file);
    std::error_code error;
    std::filesystem::resize_file(name, static_cast<std::uintmax_t>(end), error);
    std::fseek(file, end, SEEK_SET);
  } else {
    std::fseek(file, 0, SEEK_END);
  }
  return file;
}

void copyHeaderFile(const std::string& name) {
  if (name.empty()) return;
  InputFile header(name.c_str(), "r");
  if (!header) {
    if (name != "scorgen.hdr") std::printf("\nmissing headerfile >%s<\n\n", name.c_str());
    return;
  }
  char piece[4096];
  for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, header.get())) > 0;) {
    std::fwrite(piece, 1, n, scoreFile);
  }
}

// A MIDI file candidate opened for reading; a directory of that name is
// passed over (it opens, but holds no bytes to read).
std::FILE* openCandidate(const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) return nullptr;
  return std::fopen(name.c_str(), "rb");
}

// Tries the MIDI file candidates in order; returns the open file or null.
std::FILE* findMidiFile(const char* argument) {
  ProjectSettings& project = projectSettings;
  std::FILE* file = nullptr;
  if (argument != nullptr && (file = openCandidate(argument)) != nullptr) {
    project.midifile = argument;
    return file;
  }
  if ((file = openCandidate(project.midifile)) != nullptr) return file;
  if (argument == nullptr) return nullptr;
  const std::string typed = argument;
  if ((file = openCandidate(typed + ".mid")) != nullptr) {
    project.midifile = typed + ".mid";
    return file;
  }
  for (const char* suffix : {".smf", ".kar"}) {
    if ((file = openCandidate(typed + suffix)) != nullptr) {
      project.midifile = typed;
      return file;
    }
  }
  return nullptr;
}

// True when the two names reach the same file, existing or not.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
  if (error) return a == b;
  const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
  if (error) return a == b;
  return first == second;
}

// The score and the orchestra never replace a file that the run reads, nor
// each other: a project file or option naming the MIDI file as the score
// would otherwise destroy the MIDI file while it is being read. Prints the
// message and returns false when they would.
bool outputNamesAreFree(const ProjectSettings& project) {
  const struct {
    const std::string& name;
    const char* role;
  } inputs[] = {
      {project.midifile, "midifile"},
      {project.projectfile, "projectfile"},
      {project.scoreheader, "headerfile"},
  };
  for (const auto& input : inputs) {
    if (input.name.empty()) continue;
    if (sameFile(project.nameofscore, input.name)) {
      std::printf("scorefile %s is the %s - nothing converted\n", project.nameofscore.c_str(), input.role);
      return false;
    }
    if (project.nameoforc != "off" && sameFile(project.nameoforc, input.name)) {
      std::printf("orcfile %s is the %s - nothing converted\n", project.nameoforc.c_str(), input.role);
      return false;
    }
  }
  if (project.nameoforc != "off" && sameFile(project.nameoforc, project.nameofscore)) {
    std::printf("orcfile %s is the scorefile - nothing converted\n", project.nameoforc.c_str());
    return false;
  }
  return true;
}

void writeSeparatorBlock(const TrackSettings& track) {
  std::fprintf(scoreFile, "\n;--------------------------------------------\n");
  std::fprintf(scoreFile, "; %s     miditrack %d     instrument %d\n", track.name.c_str(), trackNumber,
               track.instrument);
  std::fprintf(scoreFile, ";--------------------------------------------\n");
}

// Converts the track chunks left after the header; returns false when a
// track header was unusable.
bool convertTracks(MidiStream& midi, int16_t tracksLeft, bool& orchestraFailed, const SoundFontPlan& plan,
                   MessageOrder& order) {
  while (tracksLeft > 0) {
    --tracksLeft;
    int32_t budget = readTrackHeader(midi);
    if (budget == 0) return false;
    TrackSettings& track = trackSettings(trackNumber);
    if (track.selected != 0) {
      writeSeparatorBlock(track);
      writeTrackLegend();
      if (fileExists(track.cpsfile)) {
        loadCpsFile(trackNumber);
      } else if (track.cpsfile != "scorgen.cps") {
        std::printf("Cpsfile %s for Track %d not found\n", track.cpsfile.c_str(), trackNumber);
      }
      if (writeTrackOrchestra(trackNumber, plan) == 0) orchestraFailed = true;
      convertTrack(midi, scoreFile, budget, plan, order);
      flushTempo();
      writeStatistics();
      resetTrackCounters();
      scoreComment("; end of track\n\n");
      if (track.separator != 0) {
        closeTempoSection();
        std::fprintf(scoreFile, "\ns\n\n");
        repeatTempoStatement();
      }
    } else {
      skipChunk(midi, budget);
    }
    ++trackNumber;
  }
  return true;
}

}  // namespace

std::string dateName(const std::tm& time) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d%02d%02d", (time.tm_year + 1900) % 100, time.tm_mon + 1,
                time.tm_mday);
  return text;
}

std::string timestampText(const std::tm& time) {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d\n", days[time.tm_wday % 7],
                months[time.tm_mon % 12], time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
                time.tm_year + 1900);
  return text;
}

std::string baseName(const std::string& fileName) {
  const std::size_t componentStart = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (componentStart != std::string::npos && dot < componentStart)) {
    return fileName;
  }
  return fileName.substr(0, dot);
}

int runScorgen(int argc, char** argv) {
  resetRunState();
  showBanner();
  if (argc > 1) {
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "-?") == 0) {
      showHelp();
      return 0;
    }
    if (std::strcmp(argv[1], "-k") == 0) {
      showFeatures();
      return 0;
    }
  }
  if (initSettings() == 0) return 1;
  const std::time_t startTime = clockNow();
  assignInstruments();
  ProjectSettings& project = projectSettings;
  readProjectFile(project.projectfile);

  int argument = 1;
  for (; argument < argc && argv[argument][0] == '-'; ++argument) applyOption(argv[argument]);
  const char* midiArgument = argument < argc ? argv[argument] : nullptr;

  if (project.sr % 10 != 0 && project.sr != static_cast<int32_t>(static_cast<uint32_t>(project.kr) *
                                                                  static_cast<uint32_t>(project.ksmps))) {
    std::printf("WARNING - samplerate sr expects to be a multiplication of kr and ksmps\n");
  }

  auto midi = std::make_unique<MidiStream>();
  midi->file = findMidiFile(midiArgument);
  if (midi->file == nullptr) {
    std::printf("missing midifile - %s\n", "scorgen [options] [midifile]");
    std::printf("For more help type 'scorgen -h'\n");
    return 1;
  }
  struct MidiCloser {
    std::FILE* file;
    ~MidiCloser() { std::fclose(file); }
  } midiCloser{midi->file};

  const std::string base = baseName(project.midifile);
  if (project.nameofscore.empty()) project.nameofscore = base + ".sco";
  if (project.nameoforc.empty()) project.nameoforc = base + ".orc";
  const std::tm startLocal = localTime(startTime);
  if (project.nameoforc == "date.orc") project.nameoforc = dateName(startLocal) + ".orc";
  if (project.nameofscore == "date.sco") project.nameofscore = dateName(startLocal) + ".sco";

  if (!outputNamesAreFree(project)) return 1;
  const SoundFontPlan soundFonts = planSoundFonts(project);
  MessageOrder messageOrder;

  ScoreFileCloser scoreCloser;
  if (appendMode) {
    scoreFile = openScoreForAppend(project.nameofscore);
    if (scoreFile == nullptr) {
      std::printf("can not open %s\n", project.nameofscore.c_str());
      return 1;
    }
  } else {
    scoreFile = std::fopen(project.nameofscore.c_str(), "w");
    if (scoreFile == nullptr) {
      std::printf("could not open scorefile %s\n", project.nameofscore.c_str());
      return 1;
    }
  }
  std::setvbuf(scoreFile, nullptr, _IOFBF, 1 << 18);
  copyHeaderFile(project.scoreheader);

  std::printf("\tmidifile\t: %s\n", project.midifile.c_str());
  if (fileExists(project.scoreheader)) std::printf("\theaderfile\t: %s\n", project.scoreheader.c_str());
  std::printf("\tscorefile\t: %s\n", project.nameofscore.c_str());
  std::printf("\torcfile\t\t: %s\n", project.nameoforc.c_str());

  std::string upperName = project.midifile;
  upperCase(upperName.data());
  std::fprintf(scoreFile, "; %s - Csound score\n; created by Scorgen 0.94u\n; %s\n", upperName.c_str(),
               timestampText(startLocal).c_str());

  int status = 0;
  try {
    HeaderStatus header;
    int16_t tracksLeft = readHeaderChunk(*midi, scoreFile, header, soundFonts, messageOrder);
    if (!header.usable || header.firstTrackFailed || header.orchestraFailed) status = 1;
    // A header that leaves no track (a format-1 file of one track, converted
    // with the header, or a format-0 file of none) ends the score here.
    if (header.usable && tracksLeft == 0) closeTempoSection();
    if (header.usable && tracksLeft != 0) {
      if (tracksLeft > maxTracks) {
        std::fprintf(scoreFile, "; %d tracks supported\n", maxTracks);
        std::printf("\n%d tracks supported\n", maxTracks);
        tracksLeft = maxTracks;
      }
      if (project.tempo != 0.0) {
        char text[512];
        std::snprintf(text, sizeof text, "\n; tempo setting from projectfile\nt 0 %f\n\n", project.tempo);
        std::fputs(text, scoreFile);
        setProjectTempoStatement(text);
      }
      bool orchestraFailed = false;
      if (!convertTracks(*midi, tracksLeft, orchestraFailed, soundFonts, messageOrder) || orchestraFailed) status = 1;
      closeTempoSection();
      const std::time_t endTime = clockNow();
      std::fprintf(scoreFile, "; conversion took %ld seconds\n", static_cast<long>(endTime - startTime));
      std::fprintf(scoreFile, "\n; end of score\ne\n");
    }
  } catch (const MidiFileEnded&) {
    return 1;
  }
  finishSettings();
  return status;
}

}  // namespace scorgen
