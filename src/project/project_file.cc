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
#include "project/line_reader.h"
#include "project/settings.h"
#include "score/comments.h"

namespace scorgen {

ProjectSection projectSection = ProjectSection::global;
int16_t projectTrack = 0;

namespace {

constexpr std::size_t nameLength = 59;
constexpr std::size_t soundLength = 99;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool beginsWithLetter(const std::string& word) { return !word.empty() && isLetter(word[0]); }
bool beginsWithDigit(const std::string& word) { return !word.empty() && isDigit(word[0]); }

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

template <typename Change>
void forEveryTrack(Change change) {
  for (TrackSettings& track : trackTable.records) change(track);
}

// Refuses a p_ line once all entries of `params` are taken.
bool paramListFull(const std::string& keyword, int count) {
  if (count < paramSlotCount) return false;
  std::printf("more than %d p-fields in one list, %s ignored\n", paramSlotCount, keyword.c_str());
  return true;
}

// --- global section --------------------------------------------------------

struct GlobalLine {
  const std::string& argument;
  const std::string& second;
};

struct GlobalKeyword {
  const char* name;
  ParamKind appends;  // kind added to every track's p-field list, or paramNone
  void (*apply)(const GlobalLine&);
};

void globalMiditrack(const GlobalLine& line) {
  projectSection = ProjectSection::track;
  if (!beginsWithLetter(line.argument)) {
    const int16_t number = integerValue(line.argument);
    if (number >= 0 && number <= highestTrackNumber) {
      projectTrack = number;
      trackSettings(projectTrack).selected = line.second == "off" ? 0 : 1;
      return;
    }
  }
  std::printf("Oops, %s is not a valid tracknumber!\n", line.argument.c_str());
}

void globalTempo(const GlobalLine& line) {
  const double tempo =
      line.second.empty() ? realValue(line.argument) : tempoFromSample(line.argument, realValue(line.second));
  projectSettings.tempo = std::isfinite(tempo) ? tempo : 0.0;
}

const GlobalKeyword globalKeywords[] = {
    {"scoreheader", paramNone, [](const GlobalLine& l) { projectSettings.scoreheader = l.argument; }},
    {"nameofscore", paramNone, [](const GlobalLine& l) { projectSettings.nameofscore = l.argument; }},
    {"nameoforc", paramNone,
     [](const GlobalLine& l) {
       projectSettings.nameoforc = l.argument == "off" || l.second == "off" ? "off" : l.argument;
     }},
    {"nameofcsd", paramNone,
     [](const GlobalLine& l) {
       if (l.argument == "off") {
         projectSettings.nameofcsd.reset();
       } else {
         projectSettings.nameofcsd = l.argument;
       }
     }},
    {"midifile", paramNone, [](const GlobalLine& l) { projectSettings.midifile = l.argument; }},
    {"miditrack", paramNone, globalMiditrack},
    {"givol", paramNone, [](const GlobalLine& l) { projectSettings.givol = realValue(l.argument); }},
    {"tempo", paramNone, globalTempo},
    {"lesscomments", paramNone, [](const GlobalLine&) { lessComments = true; }},
    {"firstbar", paramNone,
     [](const GlobalLine& l) {
       const int16_t bar = integerValue(l.argument);
       forEveryTrack([bar](TrackSettings& t) { t.firstbar = bar; });
     }},
    {"lastbar", paramNone,
     [](const GlobalLine& l) {
       const int16_t bar = integerValue(l.argument);
       forEveryTrack([bar](TrackSettings& t) { t.lastbar = bar; });
     }},
    {"transpose", paramNone,
     [](const GlobalLine& l) {
       if (!beginsWithDigit(l.argument) && (l.argument.empty() || l.argument[0] != '-')) return;
       const int16_t steps = integerValue(l.argument);
       forEveryTrack([steps](TrackSettings& t) { t.transpose = clampToInt16(long{t.transpose} + steps); });
     }},
    {"channelsplitting", paramNone,
     [](const GlobalLine&) { forEveryTrack([](TrackSettings& t) { t.channelsplitting = 1; }); }},
    {"separators", paramNone, [](const GlobalLine&) { forEveryTrack([](TrackSettings& t) { t.separator = 1; }); }},
    {"sustain", paramNone, [](const GlobalLine&) { forEveryTrack([](TrackSettings& t) { t.sustain = 1; }); }},
    {"p_pch", paramPch, nullptr},
    {"p_midinote", paramMidinote, nullptr},
    {"p_midivelocity", paramMidivelocity, nullptr},
    {"p_maxamplitude", paramAmplitude,
     [](const GlobalLine& l) {
       if (beginsWithLetter(l.argument)) return;
       const int32_t amplitude = longValue(l.argument);
       forEveryTrack([amplitude](TrackSettings& t) { t.maxamplitude = amplitude; });
     }},
    {"p_midirelease", paramMidirelease, nullptr},
    {"p_cps", paramCps,
     [](const GlobalLine& l) {
       if (!beginsWithLetter(l.argument)) return;
       forEveryTrack([&l](TrackSettings& t) { t.cpsfile = l.argument; });
     }},
    {"p_fixeddB", paramDB,
     [](const GlobalLine& l) {
       const int16_t dB = integerValue(l.argument);
       forEveryTrack([dB](TrackSettings& t) { t.fixeddB = dB; });
     }},
    {"p_eff1", paramEff1,
     [](const GlobalLine& l) {
       const double value = scannedFloat(l.argument);
       forEveryTrack([value](TrackSettings& t) { t.eff1 = value; });
     }},
    {"p_eff2", paramEff2,
     [](const GlobalLine& l) {
       const double value = scannedFloat(l.argument);
       forEveryTrack([value](TrackSettings& t) { t.eff2 = value; });
     }},
    {"sr", paramNone, [](const GlobalLine& l) { projectSettings.sr = longValue(l.argument); }},
    {"kr", paramNone, [](const GlobalLine& l) { projectSettings.kr = longValue(l.argument); }},
    {"ksmps", paramNone, [](const GlobalLine& l) { projectSettings.ksmps = longValue(l.argument); }},
    {"nchnls", paramNone, [](const GlobalLine& l) { projectSettings.nchnls = integerValue(l.argument); }},
    {"notrackpreselected", paramNone,
     [](const GlobalLine&) { forEveryTrack([](TrackSettings& t) { t.selected = 0; }); }},
    {"endofproject", paramNone, nullptr},
};

// The first global p_ line of a file replaces every track's list; the
// following ones extend it.
void appendGlobalKind(ParamKind kind, int& count) {
  const int entry = count;
  forEveryTrack([kind, entry](TrackSettings& t) {
    if (entry == 0) t.params.fill(paramNone);
    t.params[static_cast<std::size_t>(entry)] = kind;
  });
  ++count;
}

// --- track section ---------------------------------------------------------

struct TrackLine {
  const std::string& argument;
  TrackSettings& track;
};

struct TrackKeyword {
  const char* name;
  void (*apply)(const TrackLine&);
};

const TrackKeyword trackKeywords[] = {
    {"instrument",
     [](const TrackLine& l) {
       if (beginsWithLetter(l.argument)) return;
       l.track.instrument = integerValue(l.argument);
       std::printf("\ttrack %d -> instr %d\n", projectTrack, l.track.instrument);
     }},
    {"name",
     [](const TrackLine& l) {
       // The name is written only into comments of the score and the orchestra.
       if (beginsWithLetter(l.argument) || beginsWithDigit(l.argument)) {
         l.track.name = commentText(l.argument.substr(0, nameLength));
       }
     }},
    {"score", [](const TrackLine&) { projectSection = ProjectSection::score; }},
    {"orchestra", [](const TrackLine&) { projectSection = ProjectSection::orchestra; }},
    {"sound",
     [](const TrackLine& l) {
       if (beginsWithLetter(l.argument) || beginsWithDigit(l.argument)) l.track.sound = l.argument.substr(0, soundLength);
     }},
    {"relvolume", [](const TrackLine& l) { l.track.relvolume = realValue(l.argument); }},
    {"off", [](const TrackLine& l) { l.track.selected = 0; }},
    {"separator", [](const TrackLine& l) { l.track.separator = 1; }},
    {"sustain", [](const TrackLine& l) { l.track.sustain = 1; }},
    {"endtrack", [](const TrackLine&) { projectSection = ProjectSection::global; }},
};

// --- score section ---------------------------------------------------------

struct ScoreLine {
  const std::string& keyword;
  const std::string& argument;
  TrackSettings& track;
  int& paramCount;
};

struct ScoreKeyword {
  const char* name;
  ParamKind appends;  // kind stored at the section's list position, or paramNone
  int (*apply)(const ScoreLine&);  // 0 when the argument makes the line unacceptable
};

int scoreDuration(const ScoreLine& line) {
  if (beginsWithDigit(line.argument)) {
    line.track.duration = longValue(line.argument);
    return 1;
  }
  if (line.argument != "sample") return 0;
  const double length = sampleDuration(projectTrack);
  if (!std::isfinite(length) || length <= -1.0) {
    std::printf("track %d option >duration sample< only works on WAV and AIFF-files\n", projectTrack);
    return 1;
  }
  line.track.duration = length >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(length);
  return 1;
}

int scoreParameters(const ScoreLine& line) {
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
    line.track.params[static_cast<std::size_t>(entry)] = paramNone;
  }
  return 1;
}

int16_t noteLimit(const std::string& argument) {
  const int16_t number = integerValue(argument);
  return number != 0 ? number : readNoteName(argument);
}

const ScoreKeyword scoreKeywords[] = {
    {"firstbar", paramNone,
     [](const ScoreLine& l) {
       if (!beginsWithLetter(l.argument)) l.track.firstbar = integerValue(l.argument);
       return 1;
     }},
    {"lastbar", paramNone,
     [](const ScoreLine& l) {
       if (!beginsWithLetter(l.argument)) l.track.lastbar = integerValue(l.argument);
       return 1;
     }},
    {"transpose", paramNone,
     [](const ScoreLine& l) {
       if (beginsWithDigit(l.argument) || (!l.argument.empty() && l.argument[0] == '-')) {
         l.track.transpose = clampToInt16(long{l.track.transpose} + integerValue(l.argument));
       }
       return 1;
     }},
    {"duration", paramNone, scoreDuration},
    {"parameters", paramNone, scoreParameters},
    {"channelsplitting", paramNone,
     [](const ScoreLine& l) {
       l.track.channelsplitting = 1;
       return 1;
     }},
    {"delay", paramNone,
     [](const ScoreLine& l) {
       l.track.delay = realValue(l.argument);
       return 1;
     }},
    {"lowest", paramNone,
     [](const ScoreLine& l) {
       l.track.lowest = noteLimit(l.argument);
       return 1;
     }},
    {"highest", paramNone,
     [](const ScoreLine& l) {
       l.track.highest = noteLimit(l.argument);
       return 1;
     }},
    {"quantize", paramNone,
     [](const ScoreLine&) {
       std::printf("quantize not implemented yet\n");
       return 1;
     }},
    {"panning", paramNone,
     [](const ScoreLine& l) {
       l.track.panning = realValue(l.argument);
       return 1;
     }},
    {"p_pch", paramPch, nullptr},
    {"p_midinote", paramMidinote, nullptr},
    {"p_midivelocity", paramMidivelocity, nullptr},
    {"p_maxamplitude", paramAmplitude,
     [](const ScoreLine& l) {
       if (!beginsWithLetter(l.argument)) l.track.maxamplitude = longValue(l.argument);
       return 1;
     }},
    {"p_eff1", paramEff1,
     [](const ScoreLine& l) {
       l.track.eff1 = scannedFloat(l.argument);
       return 1;
     }},
    {"p_eff2", paramEff2,
     [](const ScoreLine& l) {
       l.track.eff2 = scannedFloat(l.argument);
       return 1;
     }},
    {"p_midirelease", paramMidirelease, nullptr},
    {"p_cps", paramCps,
     [](const ScoreLine& l) {
       l.track.cpsfile = l.argument;
       return 1;
     }},
    {"p_fixeddB", paramDB,
     [](const ScoreLine& l) {
       if (!beginsWithLetter(l.argument)) l.track.fixeddB = integerValue(l.argument);
       return 1;
     }},
    {"endscore", paramNone,
     [](const ScoreLine& l) {
       projectSection = ProjectSection::track;
       l.paramCount = 0;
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

void resetProjectParser() {
  projectSection = ProjectSection::global;
  projectTrack = 0;
}

int isCommentLine(const std::string& keyword) {
  return keyword.empty() || keyword[0] == ';' || keyword[0] == '#' ? 1 : 0;
}

int parseGlobalKeyword(const std::string& keyword, const std::string& argument, const std::string& second,
                       int& globalParamCount) {
  for (const GlobalKeyword& entry : globalKeywords) {
    if (keyword != entry.name) continue;
    if (entry.appends != paramNone && paramListFull(keyword, globalParamCount)) return 1;
    if (entry.apply != nullptr) entry.apply(GlobalLine{argument, second});
    if (entry.appends != paramNone) appendGlobalKind(entry.appends, globalParamCount);
    return 1;
  }
  return 0;
}

int parseTrackKeyword(const std::string& keyword, const std::string& argument) {
  for (const TrackKeyword& entry : trackKeywords) {
    if (keyword != entry.name) continue;
    entry.apply(TrackLine{argument, trackSettings(projectTrack)});
    return 1;
  }
  return 0;
}

int parseScoreKeyword(const std::string& keyword, const std::string& argument, int& scoreParamCount) {
  for (const ScoreKeyword& entry : scoreKeywords) {
    if (keyword != entry.name) continue;
    if (entry.appends != paramNone && paramListFull(keyword, scoreParamCount)) return 1;
    TrackSettings& track = trackSettings(projectTrack);
    if (entry.apply != nullptr && entry.apply(ScoreLine{keyword, argument, track, scoreParamCount}) == 0) {
      return 0;
    }
    if (entry.appends != paramNone) track.params[static_cast<std::size_t>(scoreParamCount++)] = entry.appends;
    return 1;
  }
  return 0;
}

int parseOrchestraKeyword(const std::string& keyword) {
  if (keyword == "endorchestra") {
    projectSection = ProjectSection::track;
    return 1;
  }
  for (const char* name : orchestraKeywords) {
    if (keyword == name) return 1;
  }
  return 0;
}

void parseProjectLine(const std::string& line, int& scoreParamCount, int& globalParamCount) {
  const auto [keyword, argument, second] = splitWords(line);
  if (isCommentLine(keyword)) return;
  int accepted = 0;
  switch (projectSection) {
    case ProjectSection::global:
      accepted = parseGlobalKeyword(keyword, argument, second, globalParamCount);
      break;
    case ProjectSection::track: accepted = parseTrackKeyword(keyword, argument); break;
    case ProjectSection::score: accepted = parseScoreKeyword(keyword, argument, scoreParamCount); break;
    case ProjectSection::orchestra: accepted = parseOrchestraKeyword(keyword); break;
  }
  if (accepted == 0) std::printf("syntax error '%s ...' missing endof...?\n", keyword.c_str());
}

void readProjectFile(const std::string& name) {
  InputFile file(name.c_str(), "r");
  if (!file) {
    std::printf("missing projectfile >%s<\n\n", name.c_str());
    return;
  }
  std::printf("\tprojectfile\t: %s\n", name.c_str());
  int scoreParamCount = 0;
  int globalParamCount = 0;
  LineReader reader(file.get());
  for (std::string line; reader.next(line);) parseProjectLine(line, scoreParamCount, globalParamCount);
}

}  // namespace scorgen
