// The base note of a sample, read from its file name.
#include "orchestra/sample_pitch.h"

#include <cstdio>
#include <string_view>

namespace scorgen {

namespace {

// Searched in this order; the pitch class of entry i is i mod 12.
const char* const sampleNoteNames[] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b",
                                       "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
static_assert(sizeof sampleNoteNames / sizeof sampleNoteNames[0] == 24, "two rows of twelve pitch classes");

// Searched in this order, so a single digit is tried before 10; entry j is octave j.
const char* const sampleOctaveNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
static_assert(sizeof sampleOctaveNames / sizeof sampleOctaveNames[0] == 11, "octaves 0 to 10");

constexpr int16_t defaultBaseNote = 36;

int16_t keyOf(int octave, int noteEntry) { return static_cast<int16_t>(octave * 12 + noteEntry % 12); }

// A note name at the start of `name`; a one-letter name does not count when
// '#' follows it, so that c# is not read as c. -1 when none matches.
int noteAtStart(std::string_view name) {
  for (int i = 0; i < 24; ++i) {
    const std::string_view note = sampleNoteNames[i];
    if (!name.starts_with(note)) continue;
    if (note.size() == 1 && name.size() > 1 && name[1] == '#') continue;
    return i;
  }
  return -1;
}

// The first run of characters without '.', leading dots skipped.
std::string_view firstPrefix(std::string_view name) {
  const std::size_t start = name.find_first_not_of('.');
  if (start == std::string_view::npos) return {};
  const std::size_t end = name.find('.', start);
  return name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

int16_t samplePitch(const std::string& path) {
  std::string_view name = path;
  const std::size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  std::printf("%.*s ", static_cast<int>(name.size()), name.data());

  const int first = noteAtStart(name);
  if (first >= 0) {
    name.remove_prefix(std::string_view(sampleNoteNames[first]).size());
    for (int j = 0; j < 11; ++j) {
      if (!name.starts_with(sampleOctaveNames[j])) continue;
      const int16_t result = keyOf(j, first);
      std::printf("= %d (note at beginning of samplename's prefix)\n", result);
      return result;
    }
  }

  const std::string_view prefix = firstPrefix(name);
  for (int j = 0; j < 11 && !prefix.empty(); ++j) {
    const std::string_view octave = sampleOctaveNames[j];
    if (!prefix.ends_with(octave)) continue;
    const std::string_view beforeOctave = prefix.substr(0, prefix.size() - octave.size());
    for (int i = 0; i < 24; ++i) {
      const std::string_view note = sampleNoteNames[i];
      if (!beforeOctave.ends_with(note)) continue;
      const int16_t result = keyOf(j, i);
      const std::string_view ending = prefix.substr(beforeOctave.size() - note.size());
      std::printf("= %d (%.*s at end of samplename's prefix)\n", result, static_cast<int>(ending.size()),
                  ending.data());
      return result;
    }
  }

  std::printf("= %d (default, no match)\n", defaultBaseNote);
  return defaultBaseNote;
}

}  // namespace scorgen
