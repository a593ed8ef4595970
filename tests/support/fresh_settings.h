// Base of in-process tests of the settings: each test runs in a fresh
// directory (with the default project and cps files), with settings of its
// own and a project reader over them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "project/default_files.h"
#include "project/project_file.h"
#include "project/settings.h"
#include "run_binary.h"

namespace scorgen::testing {

namespace describing {
inline std::string line(const char* name, const std::string& value) { return std::string(name) + " " + value + "\n"; }
inline std::string real(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
}  // namespace describing

/// Every field of the settings, one per line, so that a failed comparison
/// shows which fields differ.
inline std::string describe(const ProjectSettings& p) {
  using describing::line, describing::real;
  return line("sr", std::to_string(p.sr)) + line("kr", std::to_string(p.kr)) + line("ksmps", std::to_string(p.ksmps)) +
         line("nchnls", std::to_string(p.nchnls)) + line("givol", real(p.givol)) + line("tempo", real(p.tempo)) +
         line("midifile", p.midifile) + line("nameofscore", p.nameofscore) + line("nameoforc", p.nameoforc) +
         line("nameofcsd", p.nameofcsd ? "\"" + *p.nameofcsd + "\"" : "(none)") +
         line("scoreheader", p.scoreheader) + line("projectfile", p.projectfile);
}

inline std::string describe(const TrackSettings& t) {
  using describing::line, describing::real;
  std::string params;
  for (int16_t kind : t.params) params += std::to_string(kind) + " ";
  return line("selected", std::to_string(t.selected)) + line("firstbar", std::to_string(t.firstbar)) +
         line("lastbar", std::to_string(t.lastbar)) + line("instrument", std::to_string(t.instrument)) +
         line("name", t.name) + line("transpose", std::to_string(t.transpose)) +
         line("duration", std::to_string(t.duration)) + line("maxamplitude", std::to_string(t.maxamplitude)) +
         line("fixeddB", std::to_string(t.fixeddB)) + line("eff1", real(t.eff1)) + line("eff2", real(t.eff2)) +
         line("cpsfile", t.cpsfile) + line("params", params) + line("separator", std::to_string(t.separator)) +
         line("channelsplitting", std::to_string(t.channelsplitting)) + line("sound", t.sound) +
         line("relvolume", real(t.relvolume)) + line("delay", real(t.delay)) + line("lowest", std::to_string(t.lowest)) +
         line("highest", std::to_string(t.highest)) + line("panning", real(t.panning)) +
         line("sustain", std::to_string(t.sustain)) + line("expression", std::to_string(t.expression)) +
         line("tuned", std::to_string(t.tuned)) + line("tuning", t.tuning) + line("keymap", t.keymap);
}

class FreshSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    writeDefaultProject();
    writeDefaultCps();
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  Settings settings;
  ProjectReader reader{settings};

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace scorgen::testing
