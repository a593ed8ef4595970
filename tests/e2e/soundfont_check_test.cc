// The check of a SoundFont before the orchestra names it: damaged copies of a
// small complete SoundFont are taken only when FluidSynth loads them too, and
// a damaged SoundFont gets scorgen's message and the fallback of a missing one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hex_fixture.h"
#include "orchestra/soundfont.h"
#include "run_binary.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen;
using namespace scorgen::testing;

namespace {

std::string smallFont() {
  return bytesToString(parseHexFixture(readFile(std::string(SCORGEN_CASES_DIR) + "/soundfont-tracks/in/gm.sf2.hex")));
}

// One note on channel 1, format 0.
std::string oneNote() {
  const std::string track = std::string("\x00\x90\x3C\x64\x60\x80\x3C\x40\x00\xFF\x2F\x00", 12);
  return "MThd" + be32(6) + be16(0) + be16(1) + be16(96) + "MTrk" + be32(static_cast<uint32_t>(track.size())) + track;
}

// True when FluidSynth loads the SoundFont and plays a note from it without an error.
bool fluidSynthLoads(const TempDir& work, const std::string& font) {
  const std::string command = "cd '" + work.path() + "' && fluidsynth -ni -q -F fluid.wav '" + font +
                              "' note.mid > fluid.log 2>&1";
  const int status = std::system(command.c_str());
  return status == 0 && readFile(work.file("fluid.log")).find("error") == std::string::npos;
}

TEST(SoundFontCheck, TakesNoDamagedCopyThatFluidSynthRefuses) {
  SCORGEN_NEED_TOOL(commandExists("fluidsynth"), "fluidsynth", "fluidsynth");
  TempDir work;
  writeFile(work.file("note.mid"), oneNote());
  const std::string font = smallFont();
  std::vector<uint16_t> presets;
  writeFile(work.file("font.sf2"), font);
  ASSERT_EQ(checkSoundFont(work.file("font.sf2"), presets), "");
  EXPECT_EQ(presets.size(), 4u);
  ASSERT_TRUE(fluidSynthLoads(work, "font.sf2"));
  // Every byte of the headers and tables flipped in turn, and the file cut short.
  std::vector<std::string> copies;
  for (std::size_t at = 0; at < font.size(); at += at < 40 ? 1 : 5) {
    std::string copy = font;
    copy[at] = static_cast<char>(copy[at] ^ (at % 2 == 0 ? 0xFF : 0x01));
    copies.push_back(copy);
  }
  for (std::size_t length : {0, 11, 12, 100, 300, 669}) copies.push_back(font.substr(0, length));
  int taken = 0, refused = 0;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    writeFile(work.file("copy.sf2"), copies[i]);
    if (!checkSoundFont(work.file("copy.sf2"), presets).empty()) {
      ++refused;
      continue;
    }
    ++taken;
    EXPECT_TRUE(fluidSynthLoads(work, "copy.sf2")) << "copy " << i << " taken, FluidSynth says:\n"
                                                     << readFile(work.file("fluid.log"));
  }
  EXPECT_GT(refused, 40) << "of " << copies.size();
  EXPECT_GT(taken, 20) << "flips of names and unused bytes harm nothing";
}

// Debian's SoundFonts pass the check (their sample data is not read).
TEST(SoundFontCheck, TakesDebiansSoundFonts) {
  int checked = 0;
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
    if (!fs::exists(path)) continue;
    std::vector<uint16_t> presets;
    EXPECT_EQ(checkSoundFont(path, presets), "") << path;
    EXPECT_GT(presets.size(), 128u) << path;
    ++checked;
  }
  SCORGEN_NEED_TOOL(checked > 0, "a General MIDI SoundFont", "timgm6mb-soundfont");
}

// A damaged SoundFont is named with what is wrong, and the tracks fall back
// to the other instruments as for a missing one.
TEST(SoundFontCheck, DamagedFontGetsItsMessageAndTheFallback) {
  TempDir work;
  std::string font = smallFont();
  font.resize(font.size() - 2);  // the RIFF size no longer matches
  writeFile(work.file("gm.sf2"), font);
  writeFile(work.file("scorgen.pro"), "soundfont gm.sf2\n");
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("song.mid"), oneNote());
  const RunResult run = runBinary(SCORGEN_BINARY, {"song.mid"}, work.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("SoundFont >gm.sf2< is damaged: it has a RIFF size other than the file's"),
            std::string::npos)
      << run.output;
  const std::string orc = readFile(work.file("song.orc"));
  EXPECT_EQ(orc.find("fluidEngine"), std::string::npos) << orc;
}

}  // namespace
