// One conversion run: options, file names, the score frame and the track loop.
#include "driver/run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "driver/csd_file.h"
#include "driver/help.h"
#include "driver/options.h"
#include "driver/output_file.h"
#include "driver/run_state.h"
#include "midi/channel_events.h"
#include "midi/chunk_reader.h"
#include "midi/system_events.h"
#include "orchestra/orchestra.h"
#include "orchestra/sound_files.h"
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

// The clock of the run. SOURCE_DATE_EPOCH, when set to a number of seconds
// since 1970 in UTC, stands in for it so that a conversion can be
// reproduced byte for byte; the dates it gives are then written in UTC, so
// that they are the same in every time zone.
struct RunClock {
  std::time_t start = 0;
  bool fixed = false;  // SOURCE_DATE_EPOCH holds the time
};

// 9999-12-31 23:59:59 UTC: a later time has no four-digit year.
constexpr long long lastEpochSecond = 253402300799LL;

RunClock startClock() {
  RunClock clock;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    bool valid = *epoch != '\0';
    long long seconds = 0;
    for (const char* c = epoch; valid && *c != '\0'; ++c) {
      if (*c < '0' || *c > '9') {
        valid = false;
      } else if (seconds <= lastEpochSecond) {
        seconds = seconds * 10 + (*c - '0');
      }
    }
    if (valid && seconds <= lastEpochSecond) {
      clock.start = static_cast<std::time_t>(seconds);
      clock.fixed = true;
      return clock;
    }
    std::printf("SOURCE_DATE_EPOCH %s is not a number of seconds from 1970 to the year 9999 - ignored\n",
                commentText(epoch).c_str());
  }
  clock.start = std::time(nullptr);
  return clock;
}

std::time_t clockNow(const RunClock& clock) { return clock.fixed ? clock.start : std::time(nullptr); }

std::tm calendarTime(const RunClock& clock) {
  std::tm result{};
  if (clock.fixed) {
    gmtime_r(&clock.start, &result);
  } else {
    localtime_r(&clock.start, &result);
  }
  return result;
}

bool fileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// Leaves no stream of the run behind in scoreFile, whichever way the run ends.
struct ScoreFileReset {
  ~ScoreFileReset() { scoreFile = nullptr; }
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

// Offset of the last end of score: the line "; end of score" followed by
// the line "e", as the end of the score writes them (with LF or CR LF line
// ends). -1 when there is none. A line of MIDI text reads "; end of score"
// at most, never followed by "e".
long long findEndOfScore(std::FILE* file) {
  const std::size_t markerLength = sizeof endOfScoreMarker - 1;
  long long offset = 0;
  long long lineStart = 0;
  long long markerStart = -1;  // start of the line before, when it was the marker
  long long found = -1;
  char line[markerLength + 2];
  std::size_t length = 0;
  bool longer = false;
  const auto endLine = [&] {
    std::size_t n = length;
    if (!longer && n > 0 && line[n - 1] == '\r') --n;
    const bool marker = !longer && n == markerLength && std::memcmp(line, endOfScoreMarker, n) == 0;
    const bool endStatement = !longer && n == 1 && line[0] == 'e';
    if (endStatement && markerStart >= 0) found = markerStart;
    markerStart = marker ? lineStart : -1;
  };
  for (int c; (c = std::getc(file)) != EOF;) {
    ++offset;
    if (c == '\n') {
      endLine();
      lineStart = offset;
      length = 0;
      longer = false;
    } else if (length < sizeof line) {
      line[length++] = static_cast<char>(c);
    } else {
      longer = true;
    }
  }
  if (length > 0 || longer) endLine();
  return found;
}

// Copies the part of the old score that an append keeps into the new one:
// everything before its last end of score, or all of it when it has none.
// False, after the message, when the old score cannot be read.
bool copyKeptScore(OutputFile& score) {
  std::FILE* old = score.previous();
  const long long end = findEndOfScore(old);
  if (std::ferror(old) == 0) {
    std::rewind(old);
    char piece[1 << 16];
    long long left = end;
    for (;;) {
      std::size_t want = sizeof piece;
      if (end >= 0 && static_cast<unsigned long long>(left) < want) want = static_cast<std::size_t>(left);
      if (want == 0) break;
      const std::size_t n = std::fread(piece, 1, want, old);
      if (n == 0) break;
      std::fwrite(piece, 1, n, score.stream());
      left -= static_cast<long long>(n);
    }
  }
  if (std::ferror(old) == 0) return true;
  std::printf("could not read scorefile %s: %s\n", score.name().c_str(), std::strerror(errno));
  return false;
}

// Puts the score in place; false, after the message, when a write failed
// (the file of that name then stays as it was).
bool finishScore(OutputFile& score) {
  flushScoreBuffer();
  scoreFile = nullptr;
  if (score.commit()) return true;
  std::printf("could not write scorefile %s: %s\n", score.name().c_str(), std::strerror(score.error()));
  return false;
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

// Tries the MIDI file candidates in order; returns the open file or null,
// and the name under which it opened in `opened`.
std::FILE* findMidiFile(const char* argument, std::string& opened) {
  ProjectSettings& project = projectSettings;
  std::FILE* file = nullptr;
  if (argument != nullptr && (file = openCandidate(argument)) != nullptr) {
    project.midifile = argument;
    opened = argument;
    return file;
  }
  if ((file = openCandidate(project.midifile)) != nullptr) {
    opened = project.midifile;
    return file;
  }
  if (argument == nullptr) return nullptr;
  const std::string typed = argument;
  if ((file = openCandidate(typed + ".mid")) != nullptr) {
    project.midifile = typed + ".mid";
    opened = project.midifile;
    return file;
  }
  for (const char* suffix : {".smf", ".kar"}) {
    if ((file = openCandidate(typed + suffix)) != nullptr) {
      project.midifile = typed;
      opened = typed + suffix;
      return file;
    }
  }
  return nullptr;
}

// Every file the run reads or may read: the MIDI file as it opened, the
// project files (also those read with -r), the header file, the cps files
// and the sound files and orchestra fragments of the tracks, the SoundFont.
std::vector<RunFile> runInputs(const ProjectSettings& project, const std::string& midiName,
                               const std::vector<std::string>& extraProjectFiles) {
  std::vector<RunFile> inputs{{midiName, "midifile"}, {project.projectfile, "projectfile"}};
  for (const std::string& name : extraProjectFiles) inputs.push_back({name, "projectfile"});
  inputs.push_back({project.scoreheader, "headerfile"});
  for (int t = 1; t <= highestTrackNumber; ++t) {
    const TrackSettings& track = trackSettings(t);
    inputs.push_back({track.cpsfile, "cpsfile", t});
    if (!track.sound.empty()) inputs.push_back({locateSoundFile(track.sound).path, "soundfile", t});
  }
  if (!project.soundfont.empty()) inputs.push_back({locateSoundFile(project.soundfont).path, "soundfile"});
  return inputs;
}

// The score and the orchestra never replace a file that the run reads, nor
// each other: a project file or option naming the MIDI file as the score
// would otherwise destroy the MIDI file while it is being read. Names are
// compared as files, so that a hard or symbolic link is found out too.
// Prints the message and returns false when they would.
bool outputNamesAreFree(const ProjectSettings& project, const std::vector<RunFile>& inputs) {
  for (const RunFile& input : inputs) {
    if (input.name.empty()) continue;
    if (sameFile(project.nameofscore, input.name)) {
      std::printf("scorefile %s is the %s - nothing converted\n", project.nameofscore.c_str(), input.role.c_str());
      return false;
    }
    if (project.nameoforc != "off" && sameFile(project.nameoforc, input.name)) {
      std::printf("orcfile %s is the %s - nothing converted\n", project.nameoforc.c_str(), input.role.c_str());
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

// Notes of the run that the bar windows kept out of the score.
struct WindowReport {
  long notes = 0;
  int firstbar = 0;
  int lastbar = 0;
  bool mixed = false;  // they come from tracks of different windows
};

// Takes the notes that the current counters hold as kept out by `track`'s window.
void addOutsideNotes(WindowReport& report, const TrackSettings& track) {
  const long notes = eventCounters.outsideWindow;
  if (notes == 0) return;
  if (report.notes == 0) {
    report.firstbar = track.firstbar;
    report.lastbar = track.lastbar;
  } else if (report.firstbar != track.firstbar || report.lastbar != track.lastbar) {
    report.mixed = true;
  }
  report.notes += notes;
  eventCounters.outsideWindow = 0;
}

// One console line when notes were left out, so that none goes missing unnoticed.
void printWindowReport(const WindowReport& report) {
  if (report.notes == 0) return;
  const char* const notes = report.notes == 1 ? "note" : "notes";
  if (report.mixed) {
    std::printf("%ld %s outside the bar windows of their tracks not converted (firstbar/lastbar)\n", report.notes,
                notes);
  } else {
    std::printf("%ld %s outside bars %d to %d not converted (firstbar/lastbar)\n", report.notes, notes,
                report.firstbar, report.lastbar);
  }
}

// Converts the track chunks left after the header; returns false when a
// track header was unusable.
bool convertTracks(MidiStream& midi, OutputFile& orchestra, int16_t tracksLeft, bool& orchestraFailed,
                   WindowReport& report, const SoundFontPlan& plan, MessageOrder& order) {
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
      if (writeTrackOrchestra(orchestra, trackNumber, plan) == 0) orchestraFailed = true;
      convertTrack(midi, scoreFile, budget, plan, order);
      flushTempo();
      writeStatistics();
      addOutsideNotes(report, track);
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
  const RunClock clock = startClock();
  assignInstruments();
  ProjectSettings& project = projectSettings;
  readProjectFile(project.projectfile);

  std::vector<std::string> extraProjectFiles;  // read with -r
  int argument = 1;
  for (; argument < argc && argv[argument][0] == '-'; ++argument) {
    if (argv[argument][1] == 'r') extraProjectFiles.emplace_back(argv[argument] + 2);
    applyOption(argv[argument]);
  }
  const char* midiArgument = argument < argc ? argv[argument] : nullptr;

  if (project.sr % 10 != 0 && project.sr != static_cast<int32_t>(static_cast<uint32_t>(project.kr) *
                                                                  static_cast<uint32_t>(project.ksmps))) {
    std::printf("WARNING - samplerate sr expects to be a multiplication of kr and ksmps\n");
  }

  auto midi = std::make_unique<MidiStream>();
  std::string midiName;
  midi->file = findMidiFile(midiArgument, midiName);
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
  const std::tm startCalendar = calendarTime(clock);
  if (project.nameoforc == "date.orc") project.nameoforc = dateName(startCalendar) + ".orc";
  if (project.nameofscore == "date.sco") project.nameofscore = dateName(startCalendar) + ".sco";

  std::vector<RunFile> files = runInputs(project, midiName, extraProjectFiles);
  if (!outputNamesAreFree(project, files)) return 1;
  CsdNames csd;
  if (project.nameofcsd) {
    files.push_back({project.nameofscore, "scorefile"});
    if (project.nameoforc != "off") files.push_back({project.nameoforc, "orcfile"});
    csd = csdNames(*project.nameofcsd, project.nameofscore);
    if (!csdNamesAreFree(csd, files, sameFile)) return 1;
  }
  const SoundFontPlan soundFonts = planSoundFonts(project);
  MessageOrder messageOrder;

  // Both outputs are written to new files and put in place at the end.
  OutputFile orchestra;
  OutputFile score;
  ScoreFileReset scoreReset;
  if (appendMode) {
    if (!score.createForAppend(project.nameofscore)) {
      std::printf("can not open %s\n", project.nameofscore.c_str());
      return 1;
    }
  } else if (!score.create(project.nameofscore)) {
    std::printf("could not open scorefile %s\n", project.nameofscore.c_str());
    return 1;
  }
  scoreFile = score.stream();
  std::setvbuf(scoreFile, nullptr, _IOFBF, 1 << 18);
  if (appendMode && !copyKeptScore(score)) return 1;
  copyHeaderFile(project.scoreheader);

  std::printf("\tmidifile\t: %s\n", project.midifile.c_str());
  if (fileExists(project.scoreheader)) std::printf("\theaderfile\t: %s\n", project.scoreheader.c_str());
  std::printf("\tscorefile\t: %s\n", project.nameofscore.c_str());
  std::printf("\torcfile\t\t: %s\n", project.nameoforc.c_str());
  if (project.nameofcsd) std::printf("\tcsdfile\t\t: %s\n", csd.csd.c_str());

  std::string upperName = project.midifile;
  upperCase(upperName.data());
  std::fprintf(scoreFile, "; %s - Csound score\n; created by Scorgen 0.94u\n; %s\n", commentText(upperName).c_str(),
               timestampText(startCalendar).c_str());

  int status = 0;
  bool midiEnded = false;
  WindowReport windowReport;
  try {
    HeaderStatus header;
    int16_t tracksLeft = readHeaderChunk(*midi, scoreFile, orchestra, header, soundFonts, messageOrder);
    if (!header.usable || header.firstTrackFailed || header.orchestraFailed) status = 1;
    bool orchestraFailed = header.orchestraFailed;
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
      if (!convertTracks(*midi, orchestra, tracksLeft, orchestraFailed, windowReport, soundFonts, messageOrder) ||
          orchestraFailed) {
        status = 1;
      }
      closeTempoSection();
      const std::time_t endTime = clockNow(clock);
      std::fprintf(scoreFile, "; conversion took %ld seconds\n", static_cast<long>(endTime - clock.start));
      std::fprintf(scoreFile, "\n; end of score\ne\n");
    }
    // The first chunk of a format-1 file counts with track 1.
    addOutsideNotes(windowReport, trackSettings(1));
    // A run without instruments (no track chunk, no selected track) still
    // gets its orchestra, unless opening it has failed already.
    if (header.usable && !orchestraFailed && beginOrchestra(orchestra, soundFonts) == 0) status = 1;
  } catch (const MidiFileEnded&) {
    // The score keeps the events decoded so far and says why it stops.
    midiEnded = true;
    status = 1;
  }
  const bool orchestraWritten = finishOrchestra(orchestra);
  const bool scoreWritten = finishScore(score);
  if (!orchestraWritten || !scoreWritten) status = 1;
  if (status == 0 && project.nameofcsd) {
    // The unified file copies the score and the orchestra as they are on
    // disk once complete; with -a that is the whole score appended to.
    const bool orchestraOnDisk = project.nameoforc != "off" && !orcHeaderPending;
    const CsdContents contents{orchestraOnDisk ? project.nameoforc : std::string(),
                               project.nameoforc == "off" ? "no orchestra: nameoforc is off"
                                                          : "no orchestra: no track was converted",
                               project.nameofscore};
    if (!writeCsdFile(csd, contents)) status = 1;
  }
  if (!midiEnded) {
    printWindowReport(windowReport);
    finishSettings();
  }
  return status;
}

}  // namespace scorgen
