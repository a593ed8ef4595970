// The default project file read back by the project parser changes only what it names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "hex_fixture.h"
#include "project/project_file.h"
#include "fresh_settings.h"
#include "project/settings.h"
#include "run_binary.h"

namespace scorgen {
namespace {

using testing::describe;

namespace fs = std::filesystem;

// Works in a fresh directory and goes back on every path out of the test.
struct InFreshDirectory {
  InFreshDirectory() : previous(fs::current_path()) { fs::current_path(dir.path()); }
  ~InFreshDirectory() { fs::current_path(previous); }
  testing::TempDir dir;
  fs::path previous;
};

TEST(DefaultProjectReadBack, SetsExactlyTheValuesItNames) {
  InFreshDirectory here;

  ::testing::internal::CaptureStdout();
  ASSERT_EQ(initSettings(), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "please take a look at your new default projectfile >scorgen.pro<\n\n"
            "please take a look at your new default cpsfile >scorgen.cps<\n\n");
  assignInstruments();
  resetProjectParser();
  ProjectSettings expectedProject = projectSettings;
  TrackTable expectedTracks = trackTable;

  // No syntax error, no instrument echo: every line but the few settings is a
  // comment, and the sections open and close in pairs.
  ::testing::internal::CaptureStdout();
  readProjectFile("scorgen.pro");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\tprojectfile\t: scorgen.pro\n");

  expectedProject.midifile = "scorgen.mid";
  expectedProject.sr = 44100;
  expectedProject.nchnls = 1;
  expectedProject.givol = 0.2;
  EXPECT_EQ(describe(projectSettings), describe(expectedProject));
  // Tracks 1 to 3 stay selected: their "miditrack n ;off" lines keep ";off" a comment.
  for (int r = 0; r < trackRecordCount; ++r) {
    expectedTracks.records[r].firstbar = 0;
    expectedTracks.records[r].lastbar = 1000;
    EXPECT_EQ(describe(trackTable.records[r]), describe(expectedTracks.records[r])) << "record " << r;
  }
  EXPECT_FALSE(lessComments);

  // The file leaves the parser in the global section: a global line that
  // follows in a further file is taken as one.
  testing::writeFile("more.pro", "kr 4410\n");
  ::testing::internal::CaptureStdout();
  readProjectFile("more.pro");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\tprojectfile\t: more.pro\n");
  EXPECT_EQ(projectSettings.kr, 4410);
}

}  // namespace
}  // namespace scorgen
