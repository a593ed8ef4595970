// The base note of a sample from its file name, with its console line.
#include "orchestra/sample_pitch.h"

#include <gtest/gtest.h>

#include <ostream>

namespace scorgen {
namespace {

// The expected console line is part of each case, because the default note 36 equals c3 and the
// number alone cannot show whether a name matched.
struct PitchCase {
  const char* path;
  int16_t note;
  const char* printed;
};

// GoogleTest finds this function by argument-dependent lookup. Without it a failing case would be
// shown as the raw bytes of the struct, pointers included.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class SamplePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SamplePitch, ReadsTheNoteFromTheName) {
  const PitchCase& c = GetParam();
  ::testing::internal::CaptureStdout();
  // The note is looked for in the last path component alone, after either kind of slash, and that
  // component is also what gets printed.
  EXPECT_EQ(samplePitch(c.path), c.note);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
}

// Shared by the generated names below, where the rest of the line is built from the name and the
// note.
const char* const atStart = " (note at beginning of samplename's prefix)\n";

// At the start of the name one octave digit is read, so e10 is 1 * 12 + 4 = 16; at the end two are
// possible, so piano_c10 is 10 * 12 = 120. The start is tried first, and an octave is required in
// both places. Directory names never count: /x/c4/loop.aif gives the default.
INSTANTIATE_TEST_SUITE_P(
    Names, SamplePitch,
    ::testing::Values(
        PitchCase{"c3.aif", 36, "c3.aif = 36 (note at beginning of samplename's prefix)\n"},
        PitchCase{"C3.aif", 36, "C3.aif = 36 (note at beginning of samplename's prefix)\n"},
        PitchCase{"c5.aif", 60, "c5.aif = 60 (note at beginning of samplename's prefix)\n"},
        PitchCase{"c#4piano.aif", 49, "c#4piano.aif = 49 (note at beginning of samplename's prefix)\n"},
        PitchCase{"C#4PIANO.AIF", 49, "C#4PIANO.AIF = 49 (note at beginning of samplename's prefix)\n"},
        PitchCase{"b0.aif", 11, "b0.aif = 11 (note at beginning of samplename's prefix)\n"},
        PitchCase{"e10.aif", 16, "e10.aif = 16 (note at beginning of samplename's prefix)\n"},
        PitchCase{"piano_c3.aif", 36, "piano_c3.aif = 36 (c3 at end of samplename's prefix)\n"},
        PitchCase{"piano_c10.aif", 120, "piano_c10.aif = 120 (c10 at end of samplename's prefix)\n"},
        PitchCase{"strings_a#2.aif", 34, "strings_a#2.aif = 34 (a#2 at end of samplename's prefix)\n"},
        PitchCase{"Strings_G#1.aiff", 20, "Strings_G#1.aiff = 20 (G#1 at end of samplename's prefix)\n"},
        PitchCase{"bass.aif", 36, "bass.aif = 36 (default, no match)\n"},
        PitchCase{"bass1.aif", 36, "bass1.aif = 36 (default, no match)\n"},
        // b matches at the start, the end search then looks at "ass_e2"
        PitchCase{"bass_e2.aif", 28, "bass_e2.aif = 28 (e2 at end of samplename's prefix)\n"},
        PitchCase{"loop.aif", 36, "loop.aif = 36 (default, no match)\n"},
        PitchCase{"samples/c3.aif", 36, "c3.aif = 36 (note at beginning of samplename's prefix)\n"},
        PitchCase{"c:\\samples\\d2.aif", 26, "d2.aif = 26 (note at beginning of samplename's prefix)\n"},
        PitchCase{"/x/c4/loop.aif", 36, "loop.aif = 36 (default, no match)\n"},
        PitchCase{"..a4.aif", 57, "..a4.aif = 57 (a4 at end of samplename's prefix)\n"},
        PitchCase{"...", 36, "... = 36 (default, no match)\n"},
        PitchCase{"", 36, " = 36 (default, no match)\n"},
        PitchCase{"c", 36, "c = 36 (default, no match)\n"},
        PitchCase{"f#", 36, "f# = 36 (default, no match)\n"},
        // d matches at the start without an octave; the end search then reads "b3"
        PitchCase{"db3.aif", 47, "db3.aif = 47 (b3 at end of samplename's prefix)\n"},
        PitchCase{"piano.c3.aif", 36, "piano.c3.aif = 36 (default, no match)\n"}));

TEST(SamplePitchTable, EveryNoteAndOctaveAtTheStart) {
  const char* const notes[] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b",
                               "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  // The second half of the table repeats the notes in capitals, so i % 12 is the semitone for
  // both: A#9 is 9 * 12 + 10 = 118. Octaves end at 9 because a second digit is not read at the
  // start.
  for (int i = 0; i < 24; ++i) {
    for (int octave = 0; octave <= 9; ++octave) {
      const std::string name = std::string(notes[i]) + std::to_string(octave) + ".aif";
      ::testing::internal::CaptureStdout();
      EXPECT_EQ(samplePitch(name), octave * 12 + i % 12) << name;
      EXPECT_EQ(::testing::internal::GetCapturedStdout(), name + " = " + std::to_string(octave * 12 + i % 12) + atStart);
      // x is no note name, so the start search fails and the same note has to be found at the end.
      const std::string atEnd = "x_" + name;
      ::testing::internal::CaptureStdout();
      // The output is captured here only to keep the console quiet; its text is not compared.
      EXPECT_EQ(samplePitch(atEnd), octave * 12 + i % 12) << atEnd;
      ::testing::internal::GetCapturedStdout();
    }
  }
}

}  // namespace
}  // namespace scorgen
