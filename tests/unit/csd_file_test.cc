// The unified file's pure pieces: the text that could end a section early,
// and the names of the file and its WAV file.
#include "driver/csd_file.h"

#include <gtest/gtest.h>

#include <string>

using namespace scorgen;

namespace {

std::string safe(std::string_view text, std::string_view tag = "</CsScore>") {
  SectionText section(tag);
  std::string out;
  section.add(text, out);
  section.finish(out);
  return out;
}

// The same text handed over one byte at a time.
std::string safeByBytes(std::string_view text, std::string_view tag = "</CsScore>") {
  SectionText section(tag);
  std::string out;
  for (const char c : text) section.add(std::string_view(&c, 1), out);
  section.finish(out);
  return out;
}

TEST(SectionText, ChangesOnlyTheLinesThatCsoundWouldTakeForTheClosingTag) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      // Csound closes the section at these.
      {"</CsScore>\n", "<!CsScore>\n"},
      {"  \t</CsScore>\n", "  \t<!CsScore>\n"},
      {"</CsScore> i1 0 1\n", "<!CsScore> i1 0 1\n"},
      {"; text\r</CsScore>\r\n", "; text\r<!CsScore>\r\n"},
      {"i1 0 1\n</CsScore></CsScore>\n", "i1 0 1\n<!CsScore></CsScore>\n"},
      // And not at these.
      {"; </CsScore>\n", "; </CsScore>\n"},
      {"i1 0 1 </CsScore>\n", "i1 0 1 </CsScore>\n"},
      {"</csscore>\n", "</csscore>\n"},
      {"</CsScore\n", "</CsScore\n"},
      {"</CsScor</CsScore>\n", "</CsScor</CsScore>\n"},
      {"\v</CsScore>\n", "\v</CsScore>\n"},
      {"</CsInstruments>\n", "</CsInstruments>\n"},
      // A text that does not end its last line gets a line end.
      {"e", "e\n"},
      {"</CsScore>", "<!CsScore>\n"},
      {"</CsSc", "</CsSc\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(safe(c.text), c.expected) << c.text;
    EXPECT_EQ(safeByBytes(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(safe("\t</CsInstruments>\n</CsScore>\n", "</CsInstruments>"), "\t<!CsInstruments>\n</CsScore>\n");
}

// Csound reads a long line in pieces of 4095 characters, each taken for a line.
TEST(SectionText, TheClosingTagAtThePieceOfALongLine) {
  const std::size_t piece = SectionText::csoundLinePiece;
  const std::string comment = "; " + std::string(piece - 2, 'x');
  EXPECT_EQ(safe(comment + "</CsScore>\n"), comment + "<!CsScore>\n");
  EXPECT_EQ(safeByBytes(comment + "  </CsScore>\n"), comment + "  <!CsScore>\n");
  EXPECT_EQ(safe(comment + comment + "</CsScore>\n"), comment + comment + "<!CsScore>\n");
  // One character off either way, the tag is not at the start of a piece,
  // and a tag cut by the end of a piece is not one either.
  EXPECT_EQ(safe(comment + "x</CsScore>\n"), comment + "x</CsScore>\n");
  EXPECT_EQ(safe(comment.substr(1) + "</CsScore>\n"), comment.substr(1) + "</CsScore>\n");
  EXPECT_EQ(safe(comment.substr(5) + "</CsScore>\n"), comment.substr(5) + "</CsScore>\n");
  // A line end counts from the start again.
  EXPECT_EQ(safe(comment + "\n</CsScore>\n"), comment + "\n<!CsScore>\n");
}

TEST(CsdNames, DefaultFromTheScoreAndTheWavFromTheUnifiedFile) {
  const struct {
    const char* nameofcsd;
    const char* score;
    const char* csd;
    const char* wav;
  } cases[] = {
      {"", "song.sco", "song.csd", "song.wav"},
      {"", "out/my.song.sco", "out/my.song.csd", "out/my.song.wav"},
      {"", "my.dir/song", "my.dir/song.csd", "my.dir/song.wav"},
      {"piece.csd", "song.sco", "piece.csd", "piece.wav"},
      {"piece", "song.sco", "piece", "piece.wav"},
  };
  for (const auto& c : cases) {
    const CsdNames names = csdNames(c.nameofcsd, c.score);
    EXPECT_EQ(names.csd, c.csd) << c.nameofcsd << " " << c.score;
    EXPECT_EQ(names.wav, c.wav) << c.nameofcsd << " " << c.score;
  }
}

bool sameName(const std::string& a, const std::string& b) { return a == b; }

TEST(CsdNames, WavNamesThatTheOptionsCannotHoldAreRefused) {
  const struct {
    const char* csd;
    bool free;
  } cases[] = {
      {"song.csd", true},   {"/tmp/song.csd", true}, {"-x.csd", true},       {"a#b;c.csd", true},
      {"my song.csd", false}, {"a\"b.csd", false},     {"a\\b.csd", false},    {"tab\t.csd", false},
      {";song.csd", false},  {"#song.csd", false},   {"//song.csd", false},  {"/*song.csd", false},
      {"new\nline.csd", false},
  };
  for (const auto& c : cases) {
    const CsdNames names = csdNames(c.csd, "song.sco");
    testing::internal::CaptureStdout();
    EXPECT_EQ(csdNamesAreFree(names, {}, sameName), c.free) << c.csd;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.empty(), c.free) << printed;
  }
}

}  // namespace
