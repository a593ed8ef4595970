// One conversion of a MIDI file into a score and an orchestra.
#include "driver/conversion.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/types.h>

#include "midi/track_reader.h"
#include "orchestra/soundfont.h"
#include "project/line_reader.h"
#include "score/tuning.h"

namespace scorgen {

namespace {

constexpr int maxTracks = 45;
constexpr char endOfScoreMarker[] = "; end of score";

// What stands under a name, without opening it.
InputKind inputKind(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (error || !std::filesystem::exists(status)) return InputKind::missing;
  if (std::filesystem::is_regular_file(status)) return InputKind::regular;
  return std::filesystem::is_directory(status) ? InputKind::directory : InputKind::special;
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
bool copyKeptScore(OutputFile& score, ScoreWriter& writer) {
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
      writer.write(std::string_view(piece, n));
      left -= static_cast<long long>(n);
    }
  }
  if (std::ferror(old) == 0) return true;
  std::printf("could not read scorefile %s: %s\n", score.name().c_str(), std::strerror(errno));
  return false;
}

void copyHeaderFile(const std::string& name, ScoreWriter& score) {
  if (name.empty()) return;
  InputFile header(name.c_str(), "r");
  if (header.kind() == InputKind::special) {
    std::printf("headerfile %s is not a regular file - not copied\n", name.c_str());
    return;
  }
  // A directory holds no header: it is missing as much as no file is.
  if (!header) {
    if (name != "scorgen.hdr") std::printf("\nmissing headerfile >%s<\n\n", name.c_str());
    return;
  }
  char piece[4096];
  for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, header.get())) > 0;) {
    score.write(std::string_view(piece, n));
  }
}

// Says what master level the orchestra plays at.
void echoLevel(const MasterLevel& level, bool projectLevel, double peakDb) {
  if (level.chosen) {
    std::printf("\tgivol\t\t: %g (chosen: the loudest moment of the notes at %.1f dB of full scale)\n", level.givol,
                peakDb);
  } else if (!projectLevel) {
    std::printf("\tgivol\t\t: %g (no note of a known level to choose it by)\n", level.givol);
  } else if (level.peak == 0.0) {
    std::printf("\tgivol\t\t: %g (from the project)\n", level.givol);
  } else {
    std::printf("\tgivol\t\t: %g (from the project: the loudest moment of the notes at %+.1f dB of full scale)\n",
                level.givol, peakDb);
  }
}

// The level (unless quiet), and a warning when a givol of the project lets
// the notes add up past full scale.
void reportLevel(const MasterLevel& level, bool projectLevel, double amplitudePeak, bool quiet) {
  const double peakDb = level.peak > 0.0 ? 20 * std::log10(level.peak) : 0.0;
  if (!quiet) echoLevel(level, projectLevel, peakDb);
  if (level.peak > 1.0) {
    std::printf("WARNING - with givol %g the notes can add up to %.1f dB above full scale, where Csound clips them; "
                "givol %g keeps them within it (or leave givol out to have it chosen)\n",
                level.givol, peakDb, masterLevel(0.0, amplitudePeak).givol);
  }
}

// Takes the control changes of a chunk read ahead into the timeline of the
// pedals; every other event is passed over.
struct PedalReader {
  PedalTimeline& timeline;
  int16_t chunk;

  void note(bool, int16_t, int, int, double) {}
  void channelMessage(const MidiEvent& event) {
    if (event.kind == EventKind::control) timeline.control(chunk, event.channel, event.data1, event.data2, event.ticks);
  }
  void otherEvent(const MidiEvent&, TrackReader&) {}
};

void writeSeparatorBlock(ScoreWriter& score, const TrackSettings& track, int16_t trackNumber) {
  score.write("\n;--------------------------------------------\n");
  score.printf("; %s     miditrack %d     instrument %d\n", track.name.c_str(), trackNumber, track.instrument);
  score.write(";--------------------------------------------\n");
}

}  // namespace

void WindowReport::add(long count, const TrackSettings& track) {
  if (count == 0) return;
  if (notes == 0) {
    firstbar = track.firstbar;
    lastbar = track.lastbar;
  } else if (firstbar != track.firstbar || lastbar != track.lastbar) {
    mixed = true;
  }
  notes += count;
}

void WindowReport::print() const {
  if (notes == 0) return;
  const char* const noun = notes == 1 ? "note" : "notes";
  if (mixed) {
    std::printf("%ld %s outside the bar windows of their tracks not converted (firstbar/lastbar)\n", notes, noun);
  } else {
    std::printf("%ld %s outside bars %d to %d not converted (firstbar/lastbar)\n", notes, noun, firstbar, lastbar);
  }
}

Conversion::Conversion(Settings& settings, const SoundFontPlan& soundFonts, std::FILE* midi, const RunClock& clock)
    : settings_(settings), clock_(clock), run_(settings, soundFonts), orchestra_(settings, soundFonts, orchestraFile_) {
  midi_.file = midi;
}

bool Conversion::openScore() {
  const std::string& name = settings_.project.nameofscore;
  if (settings_.appendMode) {
    if (!scoreFile_.createForAppend(name)) {
      reportRefusedLink(scoreFile_);
      std::printf("can not open %s\n", name.c_str());
      return false;
    }
  } else if (!scoreFile_.create(name)) {
    reportRefusedLink(scoreFile_);
    std::printf("could not open scorefile %s\n", name.c_str());
    return false;
  }
  run_.score.attach(scoreFile_.stream());
  if (settings_.appendMode && !copyKeptScore(scoreFile_, run_.score)) return false;
  copyHeaderFile(settings_.project.scoreheader, run_.score);
  return true;
}

void Conversion::writeTitle() {
  std::string upperName = settings_.project.midifile;
  upperCase(upperName.data());
  run_.score.printf("; %s - Csound score\n; created by Scorgen 0.94u\n; %s\n", commentText(upperName).c_str(),
                    timestampText(calendarTime(clock_)).c_str());
}

void Conversion::convert() {
  writeTitle();
  try {
    convertFile();
  } catch (const MidiFileEnded&) {
    // The score keeps the events decoded so far and says why it stops.
    midiEnded_ = true;
    failed_ = true;
  }
}

void Conversion::writeHeaderComments(const MidiHeader& header) {
  if (header.format < 0) return;
  if (header.format == 0) {
    run_.score.write("; midifiles with format 0 often have no TIME event\n");
    run_.score.write("; so bar comments are set to the worlds default of 4/4\n");
  }
  if (header.smpte) {
    run_.score.write("; SMPTE timing\n");
  } else {
    run_.score.printf("; qticks: %d\n", header.division);
  }
}

void Conversion::convertFile() {
  const MidiHeader header = readHeaderChunk(midi_, !settings_.quiet);
  writeHeaderComments(header);
  if (!header.usable) {
    failed_ = true;
    return;
  }
  run_.time.division = header.division;
  run_.time.smpte = header.smpte;
  if (holdsWithPedal() && !readPedals(header)) return;
  const int tracksLeft = convertFirstChunk(header);
  // A header that leaves no track (a format-1 file of one track, converted
  // with the header, or a format-0 file of none) ends the score here.
  if (tracksLeft == 0) {
    run_.tempo.closeSection(run_.score);
  } else {
    convertTrackChunks(tracksLeft);
  }
  // The first chunk of a format-1 file counts with track 1.
  report_.add(pending_.outsideWindow, settings_.track(1));
  notes_ += pending_.notes;
  // A run without instruments (no track chunk, no selected track) still
  // gets its orchestra, unless opening it has failed already.
  if (!orchestraFailed_ && !orchestra_.begin()) failed_ = true;
}

// The track chunks after the header: for a format-1 file the first of them
// (usually the one with tempo and time signature) is converted here under
// track number 1, with an instrument only when it is the file's only track.
// Returns the number of track chunks left.
int Conversion::convertFirstChunk(const MidiHeader& header) {
  if (header.format == 0) {
    if (!settings_.quiet) std::printf("\ttracks \t\t: %5d\n", header.tracks);
    return std::min(header.tracks, int{INT16_MAX});
  }
  // A header that declares no track chunk has none to convert here.
  const bool hasFirstTrack = header.tracks > 0;
  const int tracks = header.tracks - 1;
  const int32_t length = hasFirstTrack ? readTrackHeader(midi_) : 0;
  if (!settings_.quiet) std::printf("\ttracks \t\t: %5d\n", tracks);
  if (hasFirstTrack && length == 0) failed_ = true;
  if (length > 0) {
    ++chunks_;
    // Otherwise the next track brings instrument 1 to the orchestra, and
    // the chunk's notes get the p-fields that its instrument will read; the
    // list goes back as it was, so that the instrument writes its text
    // when it comes.
    prepareTuning(1, nullptr);
    if (tracks == 0) addInstrument(1);
    TrackSettings& first = settings_.track(1);
    const auto listed = first.params;
    if (tracks > 0) orchestra_.presetTrackFields(1);
    TrackReader reader(midi_, length, !settings_.lessComments);
    TrackConversion chunk(run_, 1, 0, orchestra_.amplitudeScale(1));
    chunk.convert(reader);
    pending_ = chunk.tally();
    first.params = listed;
    run_.tempo.flush(run_.score);
  }
  if (!settings_.quiet) std::printf("\n");
  return std::min(tracks, int{INT16_MAX});
}

void Conversion::convertTrackChunks(int tracksLeft) {
  if (tracksLeft > maxTracks) {
    run_.score.printf("; %d tracks supported\n", maxTracks);
    std::printf("\n%d tracks supported\n", maxTracks);
    tracksLeft = maxTracks;
  }
  if (settings_.project.tempo != 0.0) {
    char text[512];
    std::snprintf(text, sizeof text, "\n; tempo setting from projectfile\nt 0 %f\n\n", settings_.project.tempo);
    run_.score.write(text);
    run_.tempo.setProjectStatement(text);
  }
  for (int16_t trackNumber = 1; tracksLeft > 0; --tracksLeft, ++trackNumber) {
    int32_t length = readTrackHeader(midi_);
    if (length == 0) {
      failed_ = true;
      break;
    }
    const int16_t chunk = chunks_++;
    if (settings_.track(trackNumber).selected != 0) {
      convertListedTrack(trackNumber, chunk, length);
    } else {
      skipChunk(midi_, length);
    }
  }
  run_.tempo.closeSection(run_.score);
  writeSoundFontTail(run_.score, run_.soundFonts, run_.messages);
  run_.score.printf("; conversion took %ld seconds\n", static_cast<long>(clockNow(clock_) - clock_.start));
  run_.score.write("\n; end of score\ne\n");
}

// A selected track: its separator block and legend, the cps comment, the
// score lines of its instrument, its events, the tempo statement collected
// during it, its statistics, "; end of track" and, when asked, a section end.
void Conversion::convertListedTrack(int16_t trackNumber, int16_t chunk, int32_t length) {
  ScoreWriter& score = run_.score;
  const TrackSettings& track = settings_.track(trackNumber);
  writeSeparatorBlock(score, track, trackNumber);
  writeTrackLegend(score, track);
  const InputKind cps = inputKind(track.cpsfile);
  if (cps == InputKind::regular) {
    loadCpsFile(run_.tuning, score, track);
  } else if (cps == InputKind::special) {
    std::printf("Cpsfile %s for Track %d is not a regular file - not read\n", track.cpsfile.c_str(), trackNumber);
  } else if (track.cpsfile != "scorgen.cps") {
    std::printf("Cpsfile %s for Track %d not found\n", track.cpsfile.c_str(), trackNumber);
  }
  prepareTuning(trackNumber, &score);
  addInstrument(trackNumber);
  TrackReader reader(midi_, length, !settings_.lessComments);
  TrackConversion conversion(run_, trackNumber, chunk, orchestra_.amplitudeScale(trackNumber), pending_);
  conversion.convert(reader);
  pending_ = TrackTally{};
  run_.tempo.flush(score);
  if (const long unmapped = conversion.tally().unmapped; unmapped > 0) {
    const char* const noun = unmapped == 1 ? "note" : "notes";
    score.printf("; %ld %s on unmapped keys left out\n", unmapped, noun);
    std::printf("track %d: %ld %s on keys that its tuning leaves unmapped not converted\n", trackNumber, unmapped,
                noun);
  }
  writeStatistics(score, conversion.tally().events, settings_.lessComments);
  report_.add(conversion.tally().outsideWindow, track);
  notes_ += conversion.tally().notes;
  if (CommentGate(track, settings_.lessComments).open(run_.time.barAt(reader.ticks()))) {
    score.write("; end of track\n\n");
  }
  if (track.separator != 0) {
    run_.tempo.closeSection(score);
    score.write("\ns\n\n");
    run_.amplitudes.endSection();
    run_.tempo.repeat(score);
  }
}

// A track that the keyword sustain lets the pedal hold, other than a
// SoundFont track, whose engine takes the pedal itself.
bool Conversion::holdsWithPedal() const {
  for (int16_t trackNumber = 0; trackNumber <= highestTrackNumber; ++trackNumber) {
    if (settings_.track(trackNumber).sustain != 0 &&
        run_.soundFonts.fontOfTrack[static_cast<std::size_t>(trackNumber)] == 0) {
      return true;
    }
  }
  return false;
}

// Reads the pedal events of the track chunks ahead, going over the chunks
// as convertFirstChunk and convertTrackChunks do, silently, and returns to
// the first track chunk. A damaged file gives what it holds up to where the
// conversion stops too. A file whose place cannot be told is converted
// without the timeline: each track's pedal holds its own notes. False,
// after the message, when the file cannot be read again.
bool Conversion::readPedals(const MidiHeader& header) {
  const off_t position = ftello(midi_.file);
  if (position < 0) return true;
  const off_t start = position - static_cast<off_t>(midi_.len - midi_.pos);
  PedalTimeline& timeline = run_.pedals;
  int16_t chunk = 0;
  // False when the file ends inside the chunk.
  const auto readChunk = [&](int32_t length) {
    TrackReader reader(midi_, length, !settings_.lessComments);
    PedalReader pedals{timeline, chunk++};
    try {
      reader.readEvents(pedals);
    } catch (const MidiFileEnded&) {
      timeline.chunkEnded(reader.ticks());
      return false;
    }
    timeline.chunkEnded(reader.ticks());
    return true;
  };
  midi_.quiet = true;
  int tracksLeft = std::min(header.tracks, int{INT16_MAX});
  bool more = true;
  if (header.format != 0) {
    const int32_t length = header.tracks > 0 ? readTrackHeader(midi_) : 0;
    if (length > 0) more = readChunk(length);
    tracksLeft = std::min(header.tracks - 1, int{INT16_MAX});
  }
  for (tracksLeft = std::min(tracksLeft, maxTracks); more && tracksLeft > 0; --tracksLeft) {
    const int32_t length = readTrackHeader(midi_);
    if (length == 0) break;
    more = readChunk(length);
  }
  midi_.quiet = false;
  timeline.finish();
  midi_.pos = 0;
  midi_.len = 0;
  if (fseeko(midi_.file, start, SEEK_SET) == 0) return true;
  std::printf("ERROR - could not return to the first track of the midifile: %s\n", std::strerror(errno));
  failed_ = true;
  return false;
}

bool Conversion::finish(OutputGroup& outputs) {
  const double amplitudePeak = run_.amplitudes.peak();
  const MasterLevel level = masterLevel(settings_.project.givol, amplitudePeak);
  if (orchestra_.levelUsed()) reportLevel(level, settings_.project.givol != 0.0, amplitudePeak, settings_.quiet);
  const bool orchestraWritten = orchestra_.finish(level);
  run_.score.flush();
  run_.score.attach(nullptr);
  // A write that failed on the way leaves the old score in place; its
  // reason is the one that the system gave for that write.
  int error = run_.score.error();
  if (error != 0) {
    scoreFile_.discard();
  } else if (!scoreFile_.finish()) {
    error = scoreFile_.error();
  }
  const bool scoreWritten = error == 0;
  if (!scoreWritten) std::printf("could not write scorefile %s: %s\n", scoreFile_.name().c_str(), std::strerror(error));
  // Neither goes in place without the other: an orchestra beside the score
  // of another run would not play it.
  if (!orchestraWritten || !scoreWritten) {
    orchestraFile_.discard();
    scoreFile_.discard();
    return false;
  }
  if (orchestraFile_.finished()) outputs.add(orchestraFile_, "orcfile");
  outputs.add(scoreFile_, "scorefile");
  return true;
}

// A track with the keyword tuning whose files cannot be used keeps the cps
// table: from here on it is converted, orchestra included, as if it had no
// tuning. With `score`, the comment that names the tuning goes into it.
void Conversion::prepareTuning(int16_t trackNumber, ScoreWriter* score) {
  TrackSettings& track = settings_.track(trackNumber);
  if (track.tuned == 0 && track.tuning.empty()) return;  // no tuning, or "tuning off"
  const KeyTuning* tuning = track.tuned != 0 ? run_.keyTunings.of(track) : nullptr;
  if (tuning == nullptr) {  // now or for an earlier chunk of the track
    if (score != nullptr) {
      score->printf("; tuning %s not usable, cps table kept\n", commentText(tuningName(track)).c_str());
    }
    track.tuned = 0;
    return;
  }
  if (score != nullptr) score->write(tuning->comment);
}

void Conversion::addInstrument(int16_t trackNumber) {
  std::string scoreLines;
  if (!orchestra_.addTrack(trackNumber, scoreLines)) {
    orchestraFailed_ = true;
    failed_ = true;
  }
  run_.score.write(scoreLines);
}

}  // namespace scorgen
