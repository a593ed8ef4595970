// The project file: keyword lines in a global section and per-track sections.
#include "project/project_file.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "orchestra/sample_tempo.h"
#include "orchestra/sound_files.h"
#include "orchestra/soundfont.h"
#include "project/line_reader.h"
#include "project/settings.h"
#include "score/comments.h"

namespace scorgen {

namespace {

constexpr std::size_t nameLength = 59;
constexpr std::size_t soundLength = 99;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool beginsWithLetter(const std::string& word) { return !word.empty() && isLetter(word[0]); }
bool beginsWithDigit(const std::string& word) { return !word.empty() && isDigit(word[0]); }

void reportOutOfRange(const CsoundRange& range, const std::string& word) {
  std::printf("%s %s is not in the range %ld to %ld - ignored\n", range.keyword, commentText(word).c_str(), range.lowest,
              range.highest);
}

int16_t clampToInt16(long value) {
  if (value < INT16_MIN) return INT16_MIN;
  if (value > INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(value);
}

// The decimal number at the start of `word` (after white space): sign,
// digits, point, digits, exponent. Empty when there are no digits, so that
// the words "inf", "nan" and hexadecimal numbers give no number.
std::string decimalPrefix(const std::string& word) {
  const std::size_t n = word.size();
  std::size_t i = 0;
  while (i < n && isSpace(word[i])) ++i;
  const std::size_t begin = i;
  if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < n && isDigit(word[i]); ++i) ++digits;
  if (i < n && word[i] == '.') {
    for (++i; i < n && isDigit(word[i]); ++i) ++digits;
  }
  if (digits == 0) return {};
  if (i < n && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (word[j] == '+' || word[j] == '-')) ++j;
    if (j < n && isDigit(word[j])) {
      while (j < n && isDigit(word[j])) ++j;
      i = j;
    }
  }
  return word.substr(begin, i - begin);
}

// What a keyword handler works on: the settings, the reader's section and
// track, and the words of the line.
struct LineContext {
  Settings& settings;
  ProjectReader& reader;
  const std::string& keyword;
  const std::string& argument;
  const std::string& second;
  ParamCounts& counts;

  ProjectSettings& project() { return settings.project; }
  TrackSettings& track() { return settings.track(reader.track()); }
  template <typename Change>
  void forEveryTrack(Change change) {
    settings.forEveryTrack(change);
  }
};

// Sets `field` to the line's number when Csound takes it; otherwise the
// message, and the field keeps its value.
template <typename Field>
void setInRange(const LineContext& line, const CsoundRange& range, Field& field) {
  const long value = longValue(line.argument);
  if (!range.holds(value)) {
    reportOutOfRange(range, line.argument);
    return;
  }
  field = static_cast<Field>(value);
}

// Refuses a p_ line once all entries of `params` are taken.
bool paramListFull(const std::string& keyword, int count) {
  if (count < paramSlotCount) return false;
  std::printf("more than %d p-fields in one list, %s ignored\n", paramSlotCount, keyword.c_str());
  return true;
}

// --- global section --------------------------------------------------------

struct GlobalKeyword {
  const char* name;
  ParamKind appends;  // kind added to every track's p-field list, or paramNone
  void (*apply)(LineContext&);
};

void globalMiditrack(LineContext& line) {
  line.reader.setSection(ProjectSection::track);
  if (!beginsWithLetter(line.argument)) {
    const int16_t number = integerValue(line.argument);
    if (number >= 0 && number <= highestTrackNumber) {
      line.reader.setTrack(number);
      line.track().selected = line.second == "off" ? 0 : 1;
      return;
    }
  }
  std::printf("Oops, %s is not a valid tracknumber!\n", line.argument.c_str());
}

void globalTempo(LineContext& line) {
  const double tempo =
      line.second.empty() ? realValue(line.argument) : tempoFromSample(line.argument, realValue(line.second), line.project().sr);
  line.project().tempo = std::isfinite(tempo) ? tempo : 0.0;
}

// "soundfont [FILE]": a word that does not begin with a letter, a digit, "/",
// "." or "_" (a comment, for instance) counts as no argument.
void globalSoundFont(LineContext& line) {
  const std::string& name = line.argument;
  const bool named = beginsWithLetter(name) || beginsWithDigit(name) ||
                     (!name.empty() && (name[0] == '/' || name[0] == '.' || name[0] == '_'));
  line.project().soundfont = named ? name : std::string(defaultSoundFont);
}

// "tuning [SCALE.scl [MAP.kbm]]" or "tuning off"; a word that opens a
// comment ends the line there.
void setTuning(TrackSettings& track, const std::string& scale, const std::string& map) {
  const bool noScale = isCommentLine(scale) != 0;
  track.tuned = scale == "off" ? 0 : 1;
  track.tuning = track.tuned != 0 && !noScale ? scale : std::string();
  track.keymap = track.tuned != 0 && !noScale && isCommentLine(map) == 0 ? map : std::string();
}

// "gain G": the SoundFont engine's gain, 0 to 10 as FluidSynth takes it.
void globalGain(LineContext& line) {
  const std::string& word = line.argument;
  const bool number = beginsWithDigit(word) || (word.size() > 1 && word[0] == '.');
  const double gain = number ? realValue(word) : -1.0;
  if (std::isfinite(gain) && gain >= 0.0 && gain <= 10.0) {
    line.project().gain = gain;
  } else {
    std::printf("gain %s is not a number from 0 to 10, %g kept\n", line.argument.c_str(), line.project().gain);
  }
}

const GlobalKeyword globalKeywords[] = {
    {"scoreheader", paramNone, [](LineContext& l) { l.project().scoreheader = l.argument; }},
    {"nameofscore", paramNone, [](LineContext& l) { l.project().nameofscore = l.argument; }},
    {"nameoforc", paramNone,
     [](LineContext& l) {
       l.project().nameoforc = l.argument == "off" || l.second == "off" ? "off" : l.argument;
     }},
    {"nameofcsd", paramNone,
     [](LineContext& l) {
       if (l.argument == "off") {
         l.project().nameofcsd.reset();
       } else {
         l.project().nameofcsd = l.argument;
       }
     }},
    {"midifile", paramNone, [](LineContext& l) { l.project().midifile = l.argument; }},
    {"miditrack", paramNone, globalMiditrack},
    {"givol", paramNone, [](LineContext& l) { l.project().givol = realValue(l.argument); }},
    {"tempo", paramNone, globalTempo},
    {"lesscomments", paramNone, [](LineContext& l) { l.settings.lessComments = true; }},
    {"firstbar", paramNone,
     [](LineContext& l) {
       const int16_t bar = integerValue(l.argument);
       l.forEveryTrack([bar](TrackSettings& t) { t.firstbar = bar; });
     }},
    {"lastbar", paramNone,
     [](LineContext& l) {
       const int16_t bar = integerValue(l.argument);
       l.forEveryTrack([bar](TrackSettings& t) { t.lastbar = bar; });
     }},
    {"transpose", paramNone,
     [](LineContext& l) {
       if (!beginsWithDigit(l.argument) && (l.argument.empty() || l.argument[0] != '-')) return;
       const int16_t steps = integerValue(l.argument);
       l.forEveryTrack([steps](TrackSettings& t) { t.transpose = clampToInt16(long{t.transpose} + steps); });
     }},
    {"channelsplitting", paramNone,
     [](LineContext& l) { l.forEveryTrack([](TrackSettings& t) { t.channelsplitting = 1; }); }},
    {"separators", paramNone, [](LineContext& l) { l.forEveryTrack([](TrackSettings& t) { t.separator = 1; }); }},
    {"sustain", paramNone, [](LineContext& l) { l.forEveryTrack([](TrackSettings& t) { t.sustain = 1; }); }},
    {"expression", paramNone,
     [](LineContext& l) { l.forEveryTrack([](TrackSettings& t) { t.expression = 1; }); }},
    {"p_pch", paramPch, nullptr},
    {"p_midinote", paramMidinote, nullptr},
    {"p_midivelocity", paramMidivelocity, nullptr},
    {"p_maxamplitude", paramAmplitude,
     [](LineContext& l) {
       if (beginsWithLetter(l.argument)) return;
       const int32_t amplitude = longValue(l.argument);
       l.forEveryTrack([amplitude](TrackSettings& t) { t.maxamplitude = amplitude; });
     }},
    {"p_midirelease", paramMidirelease, nullptr},
    {"p_channel", paramMidichannel, nullptr},
    {"p_cps", paramCps,
     [](LineContext& l) {
       if (!beginsWithLetter(l.argument)) return;
       l.forEveryTrack([&l](TrackSettings& t) { t.cpsfile = l.argument; });
     }},
    {"p_fixeddB", paramDB,
     [](LineContext& l) {
       const int16_t dB = integerValue(l.argument);
       l.forEveryTrack([dB](TrackSettings& t) { t.fixeddB = dB; });
     }},
    {"p_eff1", paramEff1,
     [](LineContext& l) {
       const double value = scannedFloat(l.argument);
       l.forEveryTrack([value](TrackSettings& t) { t.eff1 = value; });
     }},
    {"p_eff2", paramEff2,
     [](LineContext& l) {
       const double value = scannedFloat(l.argument);
       l.forEveryTrack([value](TrackSettings& t) { t.eff2 = value; });
     }},
    {"sr", paramNone, [](LineContext& l) { setInRange(l, srRange, l.project().sr); }},
    {"kr", paramNone, [](LineContext& l) { setInRange(l, krRange, l.project().kr); }},
    {"ksmps", paramNone, [](LineContext& l) { setInRange(l, ksmpsRange, l.project().ksmps); }},
    {"nchnls", paramNone, [](LineContext& l) { setInRange(l, nchnlsRange, l.project().nchnls); }},
    {"notrackpreselected", paramNone,
     [](LineContext& l) { l.forEveryTrack([](TrackSettings& t) { t.selected = 0; }); }},
    {"endofproject", paramNone, nullptr},
    {"soundfont", paramNone, globalSoundFont},
    {"tuning", paramNone,
     [](LineContext& l) { l.forEveryTrack([&l](TrackSettings& t) { setTuning(t, l.argument, l.second); }); }},
    {"gain", paramNone, globalGain},
};

// The first global p_ line of a file replaces every track's list; the
// following ones extend it.
void appendGlobalKind(LineContext& line, ParamKind kind) {
  const int entry = line.counts.global++;
  line.forEveryTrack([kind, entry](TrackSettings& t) {
    if (entry == 0) t.params.fill(paramNone);
    t.params[static_cast<std::size_t>(entry)] = kind;
  });
}

// --- track section ---------------------------------------------------------

struct TrackKeyword {
  const char* name;
  void (*apply)(LineContext&);
};

const TrackKeyword trackKeywords[] = {
    {"instrument",
     [](LineContext& l) {
       if (beginsWithLetter(l.argument)) return;
       // A number beyond 16 bits keeps its clamping to 32767, which plays.
       const int16_t instrument = integerValue(l.argument);
       if (!instrumentRange.holds(instrument)) {
         reportOutOfRange(instrumentRange, l.argument);
         return;
       }
       l.track().instrument = instrument;
       if (!l.settings.quiet) std::printf("\ttrack %d -> instr %d\n", l.reader.track(), l.track().instrument);
     }},
    {"name",
     [](LineContext& l) {
       // The name is written only into comments of the score and the orchestra.
       if (beginsWithLetter(l.argument) || beginsWithDigit(l.argument)) {
         l.track().name = commentText(l.argument.substr(0, nameLength));
       }
     }},
    {"score", [](LineContext& l) { l.reader.setSection(ProjectSection::score); }},
    {"orchestra", [](LineContext& l) { l.reader.setSection(ProjectSection::orchestra); }},
    {"sound",
     [](LineContext& l) {
       if (beginsWithLetter(l.argument) || beginsWithDigit(l.argument)) l.track().sound = l.argument.substr(0, soundLength);
     }},
    {"relvolume", [](LineContext& l) { l.track().relvolume = realValue(l.argument); }},
    {"off", [](LineContext& l) { l.track().selected = 0; }},
    {"separator", [](LineContext& l) { l.track().separator = 1; }},
    {"sustain", [](LineContext& l) { l.track().sustain = 1; }},
    {"expression", [](LineContext& l) { l.track().expression = 1; }},
    {"tuning", [](LineContext& l) { setTuning(l.track(), l.argument, l.second); }},
    {"endtrack", [](LineContext& l) { l.reader.setSection(ProjectSection::global); }},
};

// --- score section ---------------------------------------------------------

struct ScoreKeyword {
  const char* name;
  ParamKind appends;  // kind stored at the section's list position, or paramNone
  int (*apply)(LineContext&);  // 0 when the argument makes the line unacceptable
};

int scoreDuration(LineContext& line) {
  if (beginsWithDigit(line.argument)) {
    setInRange(line, durationRange, line.track().duration);
    return 1;
  }
  if (line.argument != "sample") return 0;
  const double length = sampleDuration(line.settings.project, line.track(), line.reader.track());
  if (!std::isfinite(length) || length <= -1.0) {
    std::printf("track %d option >duration sample< only works on WAV and AIFF-files\n", line.reader.track());
    return 1;
  }
  line.track().duration = length >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(length);
  return 1;
}

int scoreParameters(LineContext& line) {
  if (beginsWithLetter(line.argument)) {
    std::printf("syntax error '%s %s'?\n", line.keyword.c_str(), line.argument.c_str());
    return 1;
  }
  const int count = integerValue(line.argument);
  if (count <= 2) {
    std::printf("parameters is set to %d and must be > 2\n", count);
    return 1;
  }
  for (int entry = count - 3; entry < paramSlotCount; ++entry) {
    line.track().params[static_cast<std::size_t>(entry)] = paramNone;
  }
  return 1;
}

int16_t noteLimit(const std::string& argument) {
  const int16_t number = integerValue(argument);
  return number != 0 ? number : readNoteName(argument);
}

const ScoreKeyword scoreKeywords[] = {
    {"firstbar", paramNone,
     [](LineContext& l) {
       if (!beginsWithLetter(l.argument)) l.track().firstbar = integerValue(l.argument);
       return 1;
     }},
    {"lastbar", paramNone,
     [](LineContext& l) {
       if (!beginsWithLetter(l.argument)) l.track().lastbar = integerValue(l.argument);
       return 1;
     }},
    {"transpose", paramNone,
     [](LineContext& l) {
       if (beginsWithDigit(l.argument) || (!l.argument.empty() && l.argument[0] == '-')) {
         l.track().transpose = clampToInt16(long{l.track().transpose} + integerValue(l.argument));
       }
       return 1;
     }},
    {"duration", paramNone, scoreDuration},
    {"parameters", paramNone, scoreParameters},
    {"channelsplitting", paramNone,
     [](LineContext& l) {
       l.track().channelsplitting = 1;
       return 1;
     }},
    {"delay", paramNone,
     [](LineContext& l) {
       l.track().delay = realValue(l.argument);
       return 1;
     }},
    {"lowest", paramNone,
     [](LineContext& l) {
       l.track().lowest = noteLimit(l.argument);
       return 1;
     }},
    {"highest", paramNone,
     [](LineContext& l) {
       l.track().highest = noteLimit(l.argument);
       return 1;
     }},
    {"quantize", paramNone,
     [](LineContext&) {
       std::printf("quantize not implemented yet\n");
       return 1;
     }},
    {"panning", paramNone,
     [](LineContext& l) {
       l.track().panning = realValue(l.argument);
       return 1;
     }},
    {"p_pch", paramPch, nullptr},
    {"p_midinote", paramMidinote, nullptr},
    {"p_midivelocity", paramMidivelocity, nullptr},
    {"p_maxamplitude", paramAmplitude,
     [](LineContext& l) {
       if (!beginsWithLetter(l.argument)) l.track().maxamplitude = longValue(l.argument);
       return 1;
     }},
    {"p_eff1", paramEff1,
     [](LineContext& l) {
       l.track().eff1 = scannedFloat(l.argument);
       return 1;
     }},
    {"p_eff2", paramEff2,
     [](LineContext& l) {
       l.track().eff2 = scannedFloat(l.argument);
       return 1;
     }},
    {"p_midirelease", paramMidirelease, nullptr},
    {"p_channel", paramMidichannel, nullptr},
    {"p_cps", paramCps,
     [](LineContext& l) {
       l.track().cpsfile = l.argument;
       return 1;
     }},
    {"p_fixeddB", paramDB,
     [](LineContext& l) {
       if (!beginsWithLetter(l.argument)) l.track().fixeddB = integerValue(l.argument);
       return 1;
     }},
    {"endscore", paramNone,
     [](LineContext& l) {
       l.reader.setSection(ProjectSection::track);
       l.counts.score = 0;
       return 1;
     }},
};

// --- orchestra section -----------------------------------------------------

// Accepted for the orchestra sections of existing project files; they have
// no effect.
const char* const orchestraKeywords[] = {
    "effects", "delay",   "panning", "reverb",  "flanger", "chorus",  "effect1", "effect2",
    "effect3", "effect4", "effect5", "effect6", "effect7", "effect8", "effect9",
};

// Splits a line into keyword, argument and second argument at blanks and tabs.
std::array<std::string, 3> splitWords(const std::string& line) {
  std::array<std::string, 3> words;
  std::size_t i = 0;
  for (std::string& word : words) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    word = line.substr(begin, i - begin);
  }
  return words;
}

}  // namespace

// --- number conversions ----------------------------------------------------

int16_t integerValue(const std::string& word) {
  // strtol saturates at LONG_MIN/LONG_MAX, which clamp on to 16 bits.
  return clampToInt16(std::strtol(word.c_str(), nullptr, 10));
}

int32_t longValue(const std::string& word) {
  const long value = std::strtol(word.c_str(), nullptr, 10);
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

double realValue(const std::string& word) {
  const std::string number = decimalPrefix(word);
  if (number.empty()) return 0.0;
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

double scannedFloat(const std::string& word) {
  const std::string number = decimalPrefix(word);
  if (number.empty()) return 0.0;
  const float value = std::strtof(number.c_str(), nullptr);
  return std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

int16_t readNoteName(const std::string& word) {
  static const char* const names[] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
  static_assert(sizeof names / sizeof names[0] == 12);
  for (int semitone = 0; semitone < 12; ++semitone) {
    const std::string_view name = names[semitone];
    if (!word.starts_with(name)) continue;
    if (name.size() == 1 && word.size() > 1 && word[1] == '#') continue;
    // The first name that matches decides; without an octave there is no note.
    std::size_t pos = name.size();
    if (pos >= word.size() || !isDigit(word[pos])) return 0;
    int octave = word[pos] - '0';
    if (++pos < word.size() && isDigit(word[pos]) && octave * 10 + (word[pos] - '0') <= 10) {
      octave = octave * 10 + (word[pos] - '0');
    }
    return static_cast<int16_t>(semitone + 12 * octave);
  }
  return 0;
}

// --- parser ----------------------------------------------------------------

int isCommentLine(const std::string& keyword) {
  return keyword.empty() || keyword[0] == ';' || keyword[0] == '#' ? 1 : 0;
}

namespace {

// Section handlers: 1 when the keyword is theirs and the line accepted, else 0.

int parseGlobalKeyword(LineContext& line) {
  for (const GlobalKeyword& entry : globalKeywords) {
    if (line.keyword != entry.name) continue;
    if (entry.appends != paramNone && paramListFull(line.keyword, line.counts.global)) return 1;
    if (entry.apply != nullptr) entry.apply(line);
    if (entry.appends != paramNone) appendGlobalKind(line, entry.appends);
    return 1;
  }
  return 0;
}

int parseTrackKeyword(LineContext& line) {
  for (const TrackKeyword& entry : trackKeywords) {
    if (line.keyword != entry.name) continue;
    entry.apply(line);
    return 1;
  }
  return 0;
}

int parseScoreKeyword(LineContext& line) {
  for (const ScoreKeyword& entry : scoreKeywords) {
    if (line.keyword != entry.name) continue;
    if (entry.appends != paramNone && paramListFull(line.keyword, line.counts.score)) return 1;
    if (entry.apply != nullptr && entry.apply(line) == 0) return 0;
    if (entry.appends != paramNone) line.track().params[static_cast<std::size_t>(line.counts.score++)] = entry.appends;
    return 1;
  }
  return 0;
}

int parseOrchestraKeyword(LineContext& line) {
  if (line.keyword == "endorchestra") {
    line.reader.setSection(ProjectSection::track);
    return 1;
  }
  for (const char* name : orchestraKeywords) {
    if (line.keyword == name) return 1;
  }
  return 0;
}

// Far beyond any project file written by hand: a larger file is something
// else named by mistake.
constexpr long long maxProjectFileSize = 1 << 20;

}  // namespace

void ProjectReader::parseLine(const std::string& text, ParamCounts& counts) {
  const auto [keyword, argument, second] = splitWords(text);
  if (isCommentLine(keyword)) return;
  LineContext line{settings_, *this, keyword, argument, second, counts};
  int accepted = 0;
  switch (section_) {
    case ProjectSection::global: accepted = parseGlobalKeyword(line); break;
    case ProjectSection::track: accepted = parseTrackKeyword(line); break;
    case ProjectSection::score: accepted = parseScoreKeyword(line); break;
    case ProjectSection::orchestra: accepted = parseOrchestraKeyword(line); break;
  }
  if (accepted == 0) std::printf("syntax error '%s ...' missing endof...?\n", keyword.c_str());
}

void ProjectReader::readFile(const std::string& name) {
  InputFile file(name.c_str(), "r");
  if (file.kind() == InputKind::special) {
    std::printf("projectfile %s is not a regular file - not read\n", name.c_str());
    return;
  }
  // A directory holds no project: it is missing as much as no file is.
  if (!file) {
    std::printf("missing projectfile >%s<\n\n", name.c_str());
    return;
  }
  if (file.size() > maxProjectFileSize) {
    std::printf("projectfile %s is larger than %lld bytes - not read\n", name.c_str(), maxProjectFileSize);
    return;
  }
  if (!settings_.quiet) std::printf("\tprojectfile\t: %s\n", name.c_str());
  ParamCounts counts;
  LineReader reader(file.get());
  long number = 0;
  for (std::string line; reader.next(line);) {
    ++number;
    if (reader.cut()) {
      std::printf("projectfile %s: line %ld is longer than %zu characters - its end is skipped\n", name.c_str(),
                  number, LineReader::defaultMaxLine);
    }
    parseLine(line, counts);
  }
}

}  // namespace scorgen
