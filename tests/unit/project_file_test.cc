// The project file parser: conversions, note names, sections and keywords.
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fresh_settings.h"
#include "hex_fixture.h"
#include "project/settings.h"
#include "run_binary.h"

namespace scorgen {
namespace {

using testing::describe;

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Each test works in a fresh directory with default settings and a parser
// in its initial state.
class ProjectFile : public testing::FreshSettingsTest {
 protected:
  // Reads `text` as the project file `name`; returns what was printed.
  std::string read(const std::string& text, const std::string& name = "test.pro") {
    // The parser opens its input by name, so the text goes to disk first. Capturing starts only
    // afterwards, which keeps the returned string to what readFile prints.
    testing::writeFile(name, text);
    CaptureStdout();
    reader.readFile(name);
    return GetCapturedStdout();
  }

  // Parses the lines as one reading; returns what was printed.
  std::string parse(const std::vector<std::string>& lines) {
    // One ParamCounts serves all lines of a call, so p-field keywords fill the list one slot after
    // another. A new call counts from the first slot again, while the section and the track live
    // in the reader and survive from call to call.
    ParamCounts counts;
    CaptureStdout();
    for (const std::string& line : lines) reader.parseLine(line, counts);
    return GetCapturedStdout();
  }
};

// Only the first word of the refused line shows up in this message, so tests pass the bare keyword
// even when the line had arguments.
std::string syntaxError(const std::string& keyword) { return "syntax error '" + keyword + " ...' missing endof...?\n"; }

// --- pure pieces -------------------------------------------------------------

TEST(NoteName, ReadsNameAndOctave) {
  // The value is octave * 12 plus the semitone: a#10 is 10 * 12 + 10 = 130, while a#11 falls back
  // to octave 1 and gives 12 + 10 = 22. Text after a valid name is ignored, so f4xyz is 4 * 12 + 5
  // = 53. Anything unreadable gives 0, as c0 would; capitals and flats count as unreadable here.
  const struct {
    const char* word;
    int note;
  } cases[] = {
      {"c3", 36},  {"c#3", 37}, {"b2", 35},  {"a#10", 130}, {"d10", 122}, {"b10", 131},
      {"g#0", 8},  {"a#11", 22},  // 11 is no octave: the longest that fits is 1
      {"e#3", 0},                 // "e" does not match before "#", and "e#" is no name
      {"48", 0},   {"C3", 0},   {"db3", 0},  {"c", 0},      {"c#", 0},    {"x3", 0},
      {"", 0},     {"f4xyz", 53},
  };
  for (const auto& c : cases) EXPECT_EQ(readNoteName(c.word), c.note) << c.word;
}

// Conversion skips leading blanks, takes a sign and stops at the first character that is no digit.
// A value beyond the type stops at its limit instead of wrapping: integerValue has the 16-bit
// range, longValue the 32-bit one.
TEST(Conversion, IntegersClampToTheirType) {
  EXPECT_EQ(integerValue(" -12abc"), -12);
  EXPECT_EQ(integerValue("+5"), 5);
  EXPECT_EQ(integerValue(""), 0);
  EXPECT_EQ(integerValue("x12"), 0);
  EXPECT_EQ(integerValue("32767"), 32767);
  EXPECT_EQ(integerValue("32768"), 32767);
  EXPECT_EQ(integerValue("-99999"), -32768);
  // Three hundred digits overflow every built-in integer type, so the clamp has to act while
  // digits are being read, or the accumulated value would already be wrong.
  EXPECT_EQ(integerValue(std::string(300, '9')), 32767);
  // There is no hexadecimal form: reading stops at the x and leaves the 0 before it.
  EXPECT_EQ(integerValue("0x10"), 0);
  EXPECT_EQ(longValue("3000000000"), INT32_MAX);
  EXPECT_EQ(longValue("-3000000000"), INT32_MIN);
  EXPECT_EQ(longValue("44100 ; samplerate"), 44100);
  EXPECT_EQ(longValue("-" + std::string(300, '9')), INT32_MIN);
}

// An exponent without digits is dropped, so 1e is 1 and 3e+ is 3. Words such as inf and nan give
// 0, and so does a number too large for a double: 1e999 must not become infinity, because the
// settings are meant to hold finite values.
TEST(Conversion, RealsAreDecimalAndFinite) {
  const struct {
    const char* word;
    double value;
  } cases[] = {
      {"1.5e3", 1500.0}, {"-.5", -0.5}, {"2.", 2.0},  {" 7x", 7.0}, {"1e", 1.0},   {"3e+", 3.0},
      {".", 0.0},        {"-", 0.0},    {"", 0.0},    {"e5", 0.0},  {"inf", 0.0},  {"-infinity", 0.0},
      {"nan", 0.0},      {"0x10", 0.0}, {"1e999", 0.0}, {"-1e999", 0.0}, {"1e-999", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(realValue(c.word), c.value) << c.word;
  // A long fraction is neither cut nor refused; the result is the double nearest to the whole
  // number.
  EXPECT_EQ(realValue("0." + std::string(400, '1')), 0.11111111111111111);
}

// The result is a double that holds a value rounded to float. 0.1 therefore differs from the
// double 0.1 and needs the cast on the expected side, while -2.5 is exact in both. 1e39 would fit
// a double but exceeds the float maximum of about 3.4e38, so it reads as 0.
TEST(Conversion, ScannedFloatsAreSinglePrecision) {
  EXPECT_EQ(scannedFloat("0.1"), static_cast<double>(0.1f));
  EXPECT_EQ(scannedFloat("-2.5"), -2.5);
  EXPECT_EQ(scannedFloat("1e39"), 0.0);  // beyond single precision
  EXPECT_EQ(scannedFloat("1e300"), 0.0);
  EXPECT_EQ(scannedFloat("nan"), 0.0);
  EXPECT_EQ(scannedFloat("abc"), 0.0);
  EXPECT_EQ(scannedFloat(""), 0.0);
}

// Only the start of the line decides. A semicolon further on does not make it a comment, which is
// why sr; counts as a line to parse.
TEST(CommentLine, EmptySemicolonOrHash) {
  EXPECT_EQ(isCommentLine(""), 1);
  EXPECT_EQ(isCommentLine(";sr"), 1);
  EXPECT_EQ(isCommentLine("#"), 1);
  EXPECT_EQ(isCommentLine("sr;"), 0);
}

// --- whole files ---------------------------------------------------------------

// Every keyword of every section once; everything that is not listed here
// must keep its default.
TEST_F(ProjectFile, EveryKeywordChangesExactlyItsSetting) {
  // Copied before the read, because the parser changes the records in place. The expected values
  // further down start from these defaults.
  const std::vector<TrackSettings> before(settings.tracks.records.begin(), settings.tracks.records.end());
  // The order of the lines matters: global lines set every record, and the sections after them
  // then change single tracks. Keywords like delay and panning occur in both score and orchestra
  // and are told apart by the open section.
  const std::string output = read(
      "# every keyword\n"
      "scoreheader head.hdr\nnameofscore out.sco\nnameoforc orc.orc\nmidifile song.mid\n"
      "givol 0.5\ntempo 96\nlesscomments\nfirstbar 2\nlastbar 20\ntranspose 3\nchannelsplitting\n"
      "separators\np_pch\np_midinote\np_midivelocity\np_maxamplitude 16000\np_midirelease\n"
      "p_cps tune.cps\np_fixeddB -6\np_eff1 0.25\np_eff2 1.5\np_pch\nsr 44100\nkr 4410\nksmps 10\n"
      "nchnls 2\nnotrackpreselected\nendofproject\n"
      "miditrack 3\n"
      "\tinstrument 7\n\tname Piano\n\tsound piano.wav\n\trelvolume 0.8\n\tseparator\n"
      "\tscore\n"
      "\t\tfirstbar 4\n\t\tlastbar 8\n\t\ttranspose -2\n\t\tduration 250\n\t\tchannelsplitting\n"
      "\t\tdelay 0.5\n\t\tlowest c3\n\t\thighest 96\n\t\tquantize\n\t\tpanning 0.3\n"
      "\t\tp_midinote\n\t\tp_pch\n\t\tp_midivelocity\n\t\tp_maxamplitude 20000\n\t\tp_eff1 0.75\n"
      "\t\tp_eff2 2.5\n\t\tp_midirelease\n\t\tp_cps track.cps\n\t\tp_fixeddB -3\n\t\tparameters 12\n"
      "\tendscore\n"
      "\torchestra\n"
      "\t\teffects\n\t\tdelay\n\t\tpanning\n\t\treverb\n\t\tflanger\n\t\tchorus\n\t\teffect1\n\t\teffect2\n"
      "\t\teffect3\n\t\teffect4\n\t\teffect5\n\t\teffect6\n\t\teffect7\n\t\teffect8\n\t\teffect9\n"
      "\tendorchestra\n"
      "endtrack\n"
      "miditrack 5\noff\nendtrack\n"
      "miditrack 45\nendtrack\n",
      "every.pro");
  // Apart from the file's name, only the changed instrument number and quantize print something;
  // every other accepted line is silent.
  EXPECT_EQ(output, "\tprojectfile\t: every.pro\n\ttrack 3 -> instr 7\nquantize not implemented yet\n");

  ProjectSettings project;
  project.scoreheader = "head.hdr";
  project.nameofscore = "out.sco";
  project.nameoforc = "orc.orc";
  project.midifile = "song.mid";
  project.givol = 0.5;
  project.tempo = 96.0;
  project.sr = 44100;
  project.kr = 4410;
  project.ksmps = 10;
  project.nchnls = 2;
  EXPECT_EQ(describe(settings.project), describe(project));
  EXPECT_TRUE(settings.lessComments);

  // The loop runs over records, not track numbers. Tracks 1 to 44 use the record of their own
  // number.
  for (int record = 0; record < trackRecordCount; ++record) {
    TrackSettings expected = before[static_cast<std::size_t>(record)];
    // notrackpreselected clears every record, then miditrack selects 3, 5 and 45, and off takes 5
    // out again. Only records 3 and 0 remain selected.
    expected.selected = record == 0 ? 1 : 0;  // record 0 is track 45's
    expected.firstbar = 2;
    expected.lastbar = 20;
    expected.transpose = 3;
    expected.channelsplitting = 1;
    expected.separator = 1;
    // The list follows the order of the global lines, not a fixed order of kinds. p_pch stands
    // there twice and takes two slots, so ten of the twelve are filled.
    expected.params = {paramPch, paramMidinote, paramMidivelocity, paramAmplitude, paramMidirelease, paramCps,
                       paramDB,  paramEff1,     paramEff2,         paramPch,       paramNone,        paramNone};
    expected.maxamplitude = 16000;
    expected.cpsfile = "tune.cps";
    expected.fixeddB = -6;
    expected.eff1 = 0.25;
    expected.eff2 = 1.5;
    if (record == 3) {
      expected.selected = 1;
      expected.instrument = 7;
      expected.name = "Piano";
      expected.sound = "piano.wav";
      expected.relvolume = 0.8;
      expected.firstbar = 4;
      expected.lastbar = 8;
      // transpose adds to what the track already has: the global 3 and the score's -2 make 1. The
      // other settings in this block replace the global value.
      expected.transpose = 1;
      expected.duration = 250;
      expected.delay = 0.5;
      expected.lowest = 36;
      expected.highest = 96;
      expected.panning = 0.3;
      // The score list overwrites nine entries; parameters 12 cuts the tenth.
      expected.params = {paramMidinote,    paramPch, paramMidivelocity, paramAmplitude, paramEff1, paramEff2,
                         paramMidirelease, paramCps, paramDB,           paramNone,      paramNone, paramNone};
      expected.maxamplitude = 20000;
      expected.eff1 = 0.75;
      expected.eff2 = 2.5;
      expected.cpsfile = "track.cps";
      expected.fixeddB = -3;
    }
    EXPECT_EQ(describe(settings.tracks.records[static_cast<std::size_t>(record)]), describe(expected))
        << "record " << record;
  }
  // endtrack returns to the global section but does not reset the track number, so the last one
  // named is still reported.
  EXPECT_EQ(reader.section(), ProjectSection::global);
  EXPECT_EQ(reader.track(), 45);
}

TEST_F(ProjectFile, MissingFileChangesNothing) {
  // Leaves the reader inside a track section, so that a failed read which reset the section would
  // be noticed below.
  parse({"miditrack 4"});
  const std::string before = describe(settings.track(4)) + describe(settings.project);
  // The fixture's read() would create the file first, so the missing one is read directly.
  CaptureStdout();
  reader.readFile("nope.pro");
  EXPECT_EQ(GetCapturedStdout(), "missing projectfile >nope.pro<\n\n");
  EXPECT_EQ(describe(settings.track(4)) + describe(settings.project), before);
  EXPECT_EQ(reader.section(), ProjectSection::track);
}

TEST_F(ProjectFile, CarriageReturnBelongsToTheLineEnd) {
  // Without the carriage return being dropped, the name would end up as Bass with an invisible
  // character behind it.
  read("midifile song.mid\r\nmiditrack 2\r\nname Bass\r\n");
  EXPECT_EQ(settings.project.midifile, "song.mid");
  EXPECT_EQ(settings.track(2).name, "Bass");
}

TEST_F(ProjectFile, LongLinesAreReadWhole) {
  // Past 255 characters a line goes on: neither the comment's nor the
  // setting's tail is a line of its own.
  const std::string comment = "; " + std::string(300, 'x') + " nameofscore hijacked.sco";
  // Blanks fill the line up to 300 characters, so ksmps 10 begins beyond character 255. As part of
  // the same line it is merely surplus words behind nchnls 2, and ksmps stays 0. A reader working
  // in 255-character pieces would set it to 10.
  std::string setting = "nchnls 2";
  setting.resize(300, ' ');
  setting += "ksmps 10";
  const std::string name = std::string(400, 'n') + ".sco";
  EXPECT_EQ(read(comment + "\n" + setting + "\nscoreheader " + name + "\n"), "\tprojectfile\t: test.pro\n");
  EXPECT_EQ(settings.project.nameofscore, "");
  EXPECT_EQ(settings.project.nchnls, 2);
  EXPECT_EQ(settings.project.ksmps, 0);
  EXPECT_EQ(settings.project.scoreheader, name);
}

TEST_F(ProjectFile, HugeLineIsCutWithAWarning) {
  const std::string output =
      read(std::string(100000, 'x') + "\nmiditrack 4\nsound " + std::string(100000, 'a') + " nchnls 2\n");
  EXPECT_EQ(output, "\tprojectfile\t: test.pro\n"
                    "projectfile test.pro: line 1 is longer than 65536 characters - its end is skipped\n" +
                        syntaxError(std::string(65536, 'x')) +
                        "projectfile test.pro: line 3 is longer than 65536 characters - its end is skipped\n");
  // Two limits apply in turn: the line is cut first, then sound keeps 99 characters. The nchnls 2
  // at the far end was in the discarded part, so the channel count stays 0.
  EXPECT_EQ(settings.track(4).sound, std::string(99, 'a'));
  EXPECT_EQ(settings.project.nchnls, 0);
}

// The first file ends inside track 3's score section without closing it. The second file's lastbar
// is therefore a score line and changes track 3 alone; read as a global line it would also have
// replaced track 4's 10000.
TEST_F(ProjectFile, StateCarriesOverToTheNextFile) {
  read("miditrack 3\nscore\n", "first.pro");
  EXPECT_EQ(read("lastbar 9\nendscore\nname Flute\n", "second.pro"), "\tprojectfile\t: second.pro\n");
  EXPECT_EQ(settings.track(3).lastbar, 9);
  EXPECT_EQ(settings.track(3).name, "Flute");
  EXPECT_EQ(settings.track(4).lastbar, 10000);
  // Section and track number belong to the reader, not to Settings: a second reader on the same
  // settings starts from the beginning.
  const ProjectReader fresh(settings);
  EXPECT_EQ(fresh.section(), ProjectSection::global);
  EXPECT_EQ(fresh.track(), 0);
}

// A score section writes over the list the track got from the global lines, slot by slot from the
// first. One p_cps in track 2 replaces p_pch and leaves the two entries behind it standing.
TEST_F(ProjectFile, EachFileStartsNewGlobalList) {
  read("p_pch\np_midinote\np_midivelocity\nmiditrack 2\nscore\np_cps\nendscore\nendtrack\n");
  // Slots not named here are zero, which is what an unused slot holds.
  const std::array<int16_t, paramSlotCount> global{paramPch, paramMidinote, paramMidivelocity};
  const std::array<int16_t, paramSlotCount> track2{paramCps, paramMidinote, paramMidivelocity};
  EXPECT_EQ(settings.track(1).params, global);
  EXPECT_EQ(settings.track(2).params, track2);

  // parameters counts from p1, and the list describes p4 onwards, so 4 keeps 4 - 3 = 1 entry.
  parse({"miditrack 2", "score", "parameters 4"});
  const std::array<int16_t, paramSlotCount> cut{paramCps};
  EXPECT_EQ(settings.track(2).params, cut);

  // The reader still stands in track 2's score section, so both sections must be closed before
  // p_eff1 counts as global. The first global p-field of a new file empties the old list in every
  // record, track 2's included; a score list, by contrast, leaves the old tail in place.
  read("endscore\nendtrack\np_eff1 0.5\n", "again.pro");
  const std::array<int16_t, paramSlotCount> again{paramEff1};
  EXPECT_EQ(settings.track(1).params, again);
  EXPECT_EQ(settings.track(2).params, again);
}

TEST_F(ProjectFile, ThirteenthKindIsIgnored) {
  // Twelve keywords fill all slots. The next one is refused together with its argument, so
  // maxamplitude keeps its default instead of becoming 7.
  std::vector<std::string> lines(12, "p_pch");
  lines.push_back("p_maxamplitude 7");
  EXPECT_EQ(parse(lines), "more than 12 p-fields in one list, p_maxamplitude ignored\n");
  std::array<int16_t, paramSlotCount> all;
  all.fill(paramPch);
  EXPECT_EQ(settings.track(9).params, all);
  EXPECT_EQ(settings.track(9).maxamplitude, 32500);

  // The score list has its own count: its twelve entries fit although the global list was filled
  // before, and only the thirteenth is refused.
  std::vector<std::string> score{"miditrack 6", "score"};
  score.insert(score.end(), 12, "p_midinote");
  score.push_back("p_fixeddB 3");
  EXPECT_EQ(parse(score), "more than 12 p-fields in one list, p_fixeddB ignored\n");
  all.fill(paramMidinote);
  EXPECT_EQ(settings.track(6).params, all);
  EXPECT_EQ(settings.track(6).fixeddB, -12);
  // endscore starts the next score section's list at its first entry again.
  parse({"endscore", "score", "p_cps"});
  EXPECT_EQ(settings.track(6).params[0], paramCps);
}

// --- lines -------------------------------------------------------------------

TEST_F(ProjectFile, WordsAreSplitAtBlanksAndTabs) {
  // The first word is the keyword, the second its argument, and these keywords ignore the rest.
  // Runs of blanks and tabs separate words, also before the keyword, and a line of nothing but
  // blanks is skipped silently.
  EXPECT_EQ(parse({"sr 44100 ; samplerate", "  kr\t \t4410", "ksmps 10 extra words here", "; nchnls 2",
                   "#nchnls 2", "", " \t ", "nameofscore x.sco"}),
            "");
  EXPECT_EQ(settings.project.sr, 44100);
  EXPECT_EQ(settings.project.kr, 4410);
  EXPECT_EQ(settings.project.ksmps, 10);
  EXPECT_EQ(settings.project.nchnls, 0);
  EXPECT_EQ(settings.project.nameofscore, "x.sco");
  // Keywords are compared exactly.
  EXPECT_EQ(parse({"SR 1", "sr;"}), syntaxError("SR") + syntaxError("sr;"));
  EXPECT_EQ(settings.project.sr, 44100);
}

TEST_F(ProjectFile, NameOfOrcOff) {
  // The word off wins even behind a file name, but only when it stands alone as a word: in ;off
  // the semicolon belongs to it, so x.orc stays. A missing argument clears the name.
  const struct {
    const char* line;
    const char* name;
  } cases[] = {{"nameoforc x.orc off", "off"}, {"nameoforc off", "off"}, {"nameoforc x.orc ;off", "x.orc"},
               {"nameoforc", ""}};
  for (const auto& c : cases) {
    parse({c.line});
    EXPECT_EQ(settings.project.nameoforc, c.name) << c.line;
  }
}

// A later line wins, so that a further project file can take the unified
// file back or rename it.
TEST_F(ProjectFile, NameOfCsd) {
  // No value means no unified file, and an empty string means one without a given name. The two
  // must stay distinct.
  EXPECT_FALSE(settings.project.nameofcsd.has_value());
  // The rows build on each other: off takes back the piece.csd of the row before. Unlike
  // nameoforc, only the first argument is looked at, so an off behind the name changes nothing,
  // and a semicolon at its start is part of the name.
  const struct {
    const char* line;
    const char* name;  // null: no unified file
  } cases[] = {{"nameofcsd", ""}, {"nameofcsd piece.csd ; comment", "piece.csd"}, {"nameofcsd off", nullptr},
               {"nameofcsd\t;piece.csd", ";piece.csd"}, {"nameofcsd piece.csd off", "piece.csd"}};
  for (const auto& c : cases) {
    EXPECT_EQ(parse({c.line}), "") << c.line;
    EXPECT_EQ(settings.project.nameofcsd.has_value(), c.name != nullptr) << c.line;
    // EXPECT does not end the test, so the value is checked again before it is dereferenced.
    if (c.name != nullptr && settings.project.nameofcsd) {
      EXPECT_EQ(*settings.project.nameofcsd, c.name) << c.line;
    }
  }
}

TEST_F(ProjectFile, SectionTransitions) {
  using S = ProjectSection;
  // Sections nest strictly: a track must be closed by endtrack before the next miditrack, and
  // score and orchestra lead back only to their track. A line from the wrong section is a syntax
  // error and leaves the section as it was.
  const struct {
    S from;
    const char* line;
    S to;
    bool accepted;
  } cases[] = {
      {S::global, "miditrack 2", S::track, true},     {S::track, "score", S::score, true},
      {S::track, "orchestra", S::orchestra, true},    {S::track, "endtrack", S::global, true},
      {S::score, "endscore", S::track, true},         {S::orchestra, "endorchestra", S::track, true},
      {S::global, "score", S::global, false},         {S::global, "endtrack", S::global, false},
      {S::track, "firstbar 2", S::track, false},      {S::track, "on", S::track, false},
      {S::track, "solo", S::track, false},            {S::track, "miditrack 3", S::track, false},
      {S::score, "endtrack", S::score, false},        {S::score, "instrument 3", S::score, false},
      {S::orchestra, "endscore", S::orchestra, false}, {S::orchestra, "off", S::orchestra, false},
      {S::orchestra, "effect10", S::orchestra, false}, {S::global, "endofproject", S::global, true},
  };
  for (const auto& c : cases) {
    // Set anew for each row, so a row does not depend on where the previous one ended.
    reader.setSection(c.from);
    const std::string output = parse({c.line});
    EXPECT_EQ(reader.section(), c.to) << c.line;
    // For a line without a blank, find returns npos and substr then yields the whole line.
    const std::string keyword = std::string(c.line).substr(0, std::string(c.line).find(' '));
    EXPECT_EQ(output, c.accepted ? "" : syntaxError(keyword)) << c.line;
  }
}

TEST_F(ProjectFile, LinesAfterEndOfProjectAreRead) {
  // endofproject is accepted but ends nothing; the following lines still count as global ones.
  parse({"endofproject", "sr 22050"});
  EXPECT_EQ(settings.project.sr, 22050);
}

TEST_F(ProjectFile, MiditrackSelectsOrRefuses) {
  // The off behind the number opens the track and makes it the current one, yet leaves it
  // unselected. The same line without off selects it again.
  EXPECT_EQ(parse({"miditrack 3 off"}), "");
  EXPECT_EQ(settings.track(3).selected, 0);
  EXPECT_EQ(reader.track(), 3);
  parse({"endtrack", "miditrack 3"});
  EXPECT_EQ(settings.track(3).selected, 1);

  // piano reads as 0, which is refused although a record 0 exists. 65539 is 65536 + 3 and would
  // turn into track 3 if it wrapped to 16 bits. The message repeats the word as written, not the
  // number read from it.
  for (const char* number : {"piano", "46", "-1", "99999", "65539"}) {
    // Needed in each round, because even a refused miditrack opens a track section, where the next
    // miditrack would be a syntax error.
    reader.setSection(ProjectSection::global);
    settings.track(3).selected = 0;
    EXPECT_EQ(parse({std::string("miditrack ") + number}),
              std::string("Oops, ") + number + " is not a valid tracknumber!\n");
    EXPECT_EQ(reader.section(), ProjectSection::track);
    EXPECT_EQ(reader.track(), 3) << number;
  }
  // The lines after a refused miditrack act on the track named before.
  parse({"name Kept"});
  EXPECT_EQ(settings.track(3).name, "Kept");

  parse({"endtrack", "miditrack 45", "name Last"});
  EXPECT_EQ(settings.track(0).name, "Last");  // track 45 shares record 0
  EXPECT_EQ(settings.track(45).name, "Last");
}

TEST_F(ProjectFile, TrackKeywordsTestTheirArgument) {
  // A word that is no number reads as 0, which Csound has no instrument for.
  EXPECT_EQ(parse({"miditrack 5", "instrument", "instrument -x"}),
            "instrument  is not in the range 1 to 32767 - ignored\n"
            "instrument -x is not in the range 1 to 32767 - ignored\n");
  // The instrument defaults to the track's own number, so a refused line leaves 5.
  EXPECT_EQ(settings.track(5).instrument, 5);
  // A word that begins with a letter is passed over without a message, unlike -x above; only the
  // change to 3 is printed.
  EXPECT_EQ(parse({"instrument piano", "instrument 3"}), "\ttrack 5 -> instr 3\n");
  EXPECT_EQ(settings.track(5).instrument, 3);

  // A leading dot is not accepted for either keyword, and a missing argument sets nothing. A
  // leading digit is accepted, as 2nd shows below.
  parse({"name .hidden", "sound ..\\piano.wav", "name", "sound"});
  EXPECT_EQ(settings.track(5).name, "");
  EXPECT_EQ(settings.track(5).sound, "");
  parse({"name 2nd", "sound piano.wav"});
  EXPECT_EQ(settings.track(5).name, "2nd");
  EXPECT_EQ(settings.track(5).sound, "piano.wav");
  // The stored texts have different limits, 59 characters for name and 99 for sound; longer words
  // are cut, not refused.
  parse({"name " + std::string(200, 'n'), "sound " + std::string(200, 's')});
  EXPECT_EQ(settings.track(5).name, std::string(59, 'n'));
  EXPECT_EQ(settings.track(5).sound, std::string(99, 's'));

  parse({"relvolume 1e999", "separator", "off"});
  EXPECT_EQ(settings.track(5).relvolume, 0.0);
  EXPECT_EQ(settings.track(5).separator, 1);
  EXPECT_EQ(settings.track(5).selected, 0);
  EXPECT_EQ(settings.track(6).separator, 0);
}

TEST_F(ProjectFile, TransposeAddsSignedNumbersOnly) {
  // 12 - 12 leaves 0. The +5 adds nothing because a plus sign is not taken, and neither a word nor
  // a missing argument changes the sum.
  parse({"transpose 12", "transpose -12", "transpose +5", "transpose x", "transpose"});
  EXPECT_EQ(settings.track(1).transpose, 0);
  // Track 2 starts from the global 7 and -3 makes it 4. Adding 30000 twice would pass the 16-bit
  // limit, so the sum stops at 32767. Track 1 keeps the plain global 7.
  parse({"transpose 7", "miditrack 2", "score", "transpose -3", "transpose +5", "transpose 30000",
         "transpose 30000"});
  EXPECT_EQ(settings.track(1).transpose, 7);
  EXPECT_EQ(settings.track(2).transpose, 32767);
}

// The global and the score forms test their arguments differently.
TEST_F(ProjectFile, GlobalAndScoreFormsTestArgumentsDifferently) {
  // The global firstbar, lastbar and p_fixeddB convert whatever they get, so x stores 0. p_cps and
  // p_maxamplitude do test their argument and keep the defaults here.
  parse({"firstbar x", "lastbar x", "p_fixeddB x", "p_cps 1.cps", "p_maxamplitude loud"});
  EXPECT_EQ(settings.track(1).firstbar, 0);
  EXPECT_EQ(settings.track(1).lastbar, 0);
  EXPECT_EQ(settings.track(1).fixeddB, 0);
  EXPECT_EQ(settings.track(1).cpsfile, "scorgen.cps");
  EXPECT_EQ(settings.track(1).maxamplitude, 32500);
  // A refused argument does not cancel the p-field itself: its kind is still entered in the list.
  const std::array<int16_t, paramSlotCount> global{paramDB, paramCps, paramAmplitude};
  EXPECT_EQ(settings.track(1).params, global);

  // Puts the defaults back, so that values left by the global lines cannot pass for results of the
  // score lines.
  settings = Settings{};
  parse({"miditrack 2", "score", "firstbar x", "lastbar x", "p_fixeddB x", "p_cps", "p_maxamplitude loud",
         "p_maxamplitude"});
  const TrackSettings& t = settings.track(2);
  EXPECT_EQ(t.firstbar, 0);
  // The score form skips an argument that is no number, so lastbar and fixeddB keep their
  // defaults, where the global form stored 0. A p_cps without argument, however, clears the file
  // name.
  EXPECT_EQ(t.lastbar, 10000);
  EXPECT_EQ(t.fixeddB, -12);
  EXPECT_EQ(t.cpsfile, "");
  EXPECT_EQ(t.maxamplitude, 0);  // an empty argument does not begin with a letter
  const std::array<int16_t, paramSlotCount> score{paramDB, paramCps, paramAmplitude, paramAmplitude};
  EXPECT_EQ(t.params, score);
}

TEST_F(ProjectFile, ParametersCutsTheList) {
  parse({"p_pch", "p_midinote", "p_midivelocity", "p_cps", "miditrack 2", "score"});
  // Only the numbers are range-checked; a word gets its own message. 100 is accepted silently and
  // cuts nothing, as the list is shorter than that. After all four lines the list is still whole.
  EXPECT_EQ(parse({"parameters x", "parameters 2", "parameters -4", "parameters 100"}),
            "syntax error 'parameters x'?\n"
            "parameters is set to 2 and must be > 2\n"
            "parameters is set to -4 and must be > 2\n");
  const std::array<int16_t, paramSlotCount> all{paramPch, paramMidinote, paramMidivelocity, paramCps};
  EXPECT_EQ(settings.track(2).params, all);
  // The cut takes effect on the track's list at once: 5 - 3 leaves two entries, and 3 further down
  // leaves none. Track 3 keeps the global list.
  parse({"parameters 5"});
  const std::array<int16_t, paramSlotCount> two{paramPch, paramMidinote};
  EXPECT_EQ(settings.track(2).params, two);
  parse({"parameters 3"});
  EXPECT_EQ(settings.track(2).params, (std::array<int16_t, paramSlotCount>{}));
  EXPECT_EQ(settings.track(3).params, all);
}

// Numbers that the orchestra's header or the score carries stay in the
// range that Csound takes, at both of its ends; a value beyond it is named
// with its keyword and the range, and the setting keeps its value.
TEST_F(ProjectFile, NumbersOutsideWhatCsoundTakesAreRefused) {
  // Zero lies inside each range and is accepted. The message quotes the number as written, so
  // 99999999999 appears in full although its conversion is clamped.
  const struct {
    const char* line;
    bool taken;
    const char* range;
  } cases[] = {
      {"sr 768000", true, ""},       {"sr 768001", false, "0 to 768000"},    {"sr -1", false, "0 to 768000"},
      {"kr 768000", true, ""},       {"kr -10", false, "0 to 768000"},       {"ksmps 32768", true, ""},
      {"ksmps 32769", false, "0 to 32768"}, {"ksmps -1", false, "0 to 32768"}, {"nchnls 256", true, ""},
      {"nchnls 257", false, "0 to 256"}, {"nchnls 32768", false, "0 to 256"}, {"nchnls 0", true, ""},
      {"sr 99999999999", false, "0 to 768000"},
  };
  for (const auto& c : cases) {
    // The whole project is compared before and after, so a refused line may not disturb a
    // neighbouring setting either.
    const std::string before = describe(settings.project);
    const std::string output = parse({c.line});
    if (c.taken) {
      EXPECT_EQ(output, "") << c.line;
    } else {
      EXPECT_EQ(output, std::string(c.line) + " is not in the range " + c.range + " - ignored\n");
      EXPECT_EQ(describe(settings.project), before) << c.line;
    }
  }
  EXPECT_EQ(settings.project.sr, 768000);
  EXPECT_EQ(settings.project.kr, 768000);
  EXPECT_EQ(settings.project.ksmps, 32768);
  // The last accepted nchnls row was 0, which replaced the 256.
  EXPECT_EQ(settings.project.nchnls, 0);
  // duration is refused one above its limit and keeps the earlier value, whereas an instrument
  // number beyond 16 bits is clamped first and then passes the range test.
  parse({"miditrack 2", "score", "duration 1000000", "duration 1000001"});
  EXPECT_EQ(settings.track(2).duration, 1000000);
  parse({"endscore", "instrument 40000"});  // clamped to 32767, which plays
  EXPECT_EQ(settings.track(2).instrument, 32767);
}

TEST_F(ProjectFile, DurationTakesNumberOrSample) {
  parse({"miditrack 7", "score"});
  EXPECT_EQ(parse({"duration 500"}), "");
  EXPECT_EQ(settings.track(7).duration, 500);
  // The argument has to begin with a digit or be exactly sample in lower case. A minus sign,
  // nothing at all and Sample are syntax errors, while a number that is merely too large gets the
  // range message.
  EXPECT_EQ(parse({"duration -5", "duration", "duration Sample"}),
            syntaxError("duration") + syntaxError("duration") + syntaxError("duration"));
  EXPECT_EQ(settings.track(7).duration, 500);
  EXPECT_EQ(parse({"duration 99999999999"}), "duration 99999999999 is not in the range 0 to 1000000 - ignored\n");
  EXPECT_EQ(settings.track(7).duration, 500);

  // Track 7 has no sound file, so the duration cannot come from one and
  // keeps its value.
  parse({"duration 500"});
  const std::string output = parse({"duration sample"});
  const std::string message = "track 7 option >duration sample< only works on WAV and AIFF-files\n";
  // This must stop the test on failure: with a shorter output the unsigned subtraction below would
  // wrap. Only the end is compared, so other lines may be printed before the message.
  ASSERT_GE(output.size(), message.size());
  EXPECT_EQ(output.substr(output.size() - message.size()), message);
  EXPECT_EQ(settings.track(7).duration, 500);
}

TEST_F(ProjectFile, LowestAndHighestTakeNumbersOrNoteNames) {
  parse({"miditrack 2", "score"});
  const struct {
    const char* argument;
    // c3 is 3 * 12 = 36. Unreadable or missing arguments store 0 without a message, and -7 is
    // stored as given, since no range is tested here.
    int note;
  } cases[] = {{"48", 48}, {"c3", 36}, {"C3", 0}, {"a#10", 130}, {"-7", -7}, {"0", 0}, {"", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(parse({std::string("lowest ") + c.argument, std::string("highest ") + c.argument}), "");
    EXPECT_EQ(settings.track(2).lowest, c.note) << c.argument;
    EXPECT_EQ(settings.track(2).highest, c.note) << c.argument;
  }
}

TEST_F(ProjectFile, TempoGivenOrFromSample) {
  parse({"tempo 120"});
  EXPECT_EQ(settings.project.tempo, 120.0);
  parse({"tempo nan"});
  EXPECT_EQ(settings.project.tempo, 0.0);
  // Back to 120, so that the 0 expected next must come from the line after it.
  parse({"tempo 120"});
  // A second word makes it the sample form; "120" is no sample, so no tempo.
  parse({"tempo 120 ; fast"});
  EXPECT_EQ(settings.project.tempo, 0.0);
}

TEST_F(ProjectFile, TuningGlobalThenPerTrack) {
  // The global line reaches all tracks first, and each section then replaces it whole: track 4's
  // bare tuning stays tuned but drops 19-edo.scl. The second word is the key map. A word starting
  // with a semicolon ends the arguments, so track 5 ends up like track 4.
  EXPECT_EQ(parse({"tuning 19-edo.scl ; a comment", "miditrack 2", "tuning just.scl white.kbm", "endtrack",
                   "miditrack 3", "tuning off", "endtrack", "miditrack 4", "tuning", "endtrack", "miditrack 5",
                   "tuning ; equal temperament", "endtrack"}),
            "");
  struct Expected {
    int track;
    int16_t tuned;
    const char* scale;
    const char* map;
  };
  const Expected expected[] = {{1, 1, "19-edo.scl", ""}, {2, 1, "just.scl", "white.kbm"}, {3, 0, "", ""},
                               {4, 1, "", ""},           {5, 1, "", ""},                   {45, 1, "19-edo.scl", ""}};
  for (const Expected& e : expected) {
    const TrackSettings& t = settings.track(e.track);
    EXPECT_EQ(t.tuned, e.tuned) << "track " << e.track;
    EXPECT_EQ(t.tuning, e.scale) << "track " << e.track;
    EXPECT_EQ(t.keymap, e.map) << "track " << e.track;
  }
  // A later global line sets every track again.
  parse({"tuning off"});
  for (const TrackSettings& t : settings.tracks.records) EXPECT_EQ(t.tuned, 0);
}

// The SoundFont engine's gain: 0 to 10, as FluidSynth takes it; anything
// else is named and leaves the gain as it was.
TEST_F(ProjectFile, GainFromZeroToTen) {
  struct Case {
    const char* line;
    double gain;
    bool refused;
  };
  const Case cases[] = {
      {"gain 0.8", 0.8, false}, {"gain .25", 0.25, false}, {"gain 0", 0.0, false}, {"gain 10", 10.0, false},
      {"gain 10.5", 0.5, true}, {"gain -1", 0.5, true},    {"gain", 0.5, true},    {"gain loud", 0.5, true},
      {"gain inf", 0.5, true},  {"gain nan", 0.5, true},
  };
  for (const Case& c : cases) {
    // Reset for each row, so that a refused line shows as 0.5 and not as the gain of the row
    // before.
    settings.project.gain = 0.5;
    const std::string printed = parse({c.line});
    EXPECT_EQ(settings.project.gain, c.gain) << c.line;
    // Words are refused here, not read as 0: realValue gives 0.0 for nan, which would lie inside
    // the range and silence the engine.
    EXPECT_EQ(printed.find("is not a number from 0 to 10, 0.5 kept") != std::string::npos, c.refused)
        << c.line << ": " << printed;
  }
}

// expression for every track or for one; p_channel adds the note's channel
// to the global list and to a track's score list.
TEST_F(ProjectFile, ExpressionAndTheChannelField) {
  read("expression\np_channel\np_cps\n", "all.pro");
  for (const TrackSettings& t : settings.tracks.records) {
    EXPECT_EQ(t.expression, 1);
    EXPECT_EQ(t.params[0], paramMidichannel);
    EXPECT_EQ(t.params[1], paramCps);
  }
  // The reader keeps working on the same object after this assignment, and the global expression
  // of the first file is gone.
  settings = Settings();
  read("miditrack 2\nexpression\nscore\np_midinote\np_channel\nendscore\nendtrack\n", "one.pro");
  for (int track = 1; track <= highestTrackNumber; ++track) {
    EXPECT_EQ(settings.track(track).expression, track == 2 ? 1 : 0) << "track " << track;
  }
  EXPECT_EQ(settings.track(2).params[0], paramMidinote);
  EXPECT_EQ(settings.track(2).params[1], paramMidichannel);
  // Track 3 has no list of its own and no global one was given, so the channel field has not
  // spread beyond track 2.
  EXPECT_EQ(settings.track(3).params[1], paramNone);
}

TEST_F(ProjectFile, GlobalSwitchesReachEveryRecord) {
  // Out-of-range values follow their conversions: 99999 is clamped to 32767, while 1e40 is too
  // large for single precision and inf is no number, so both become 0.
  parse({"channelsplitting", "separators", "notrackpreselected", "firstbar 3", "lastbar 99999", "p_eff2 1e40",
         "givol inf"});
  for (const TrackSettings& t : settings.tracks.records) {
    EXPECT_EQ(t.channelsplitting, 1);
    EXPECT_EQ(t.separator, 1);
    EXPECT_EQ(t.selected, 0);
    EXPECT_EQ(t.firstbar, 3);
    EXPECT_EQ(t.lastbar, 32767);
    EXPECT_EQ(t.eff2, 0.0);
  }
  EXPECT_EQ(settings.project.givol, 0.0);
}

}  // namespace
}  // namespace scorgen
