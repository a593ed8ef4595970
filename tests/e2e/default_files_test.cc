// Default files written by runs that start at the same time in one directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hex_fixture.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// However the runs interleave, exactly one of them puts each file into place,
// every run reads a whole project file, and no temporary file is left.
TEST(DefaultFiles, ConcurrentRunsShareOneWholeFile) {
  const fs::path golden = fs::path(SCORGEN_CASES_DIR) / "defaults-empty-dir" / "expected";
  const std::string project = readFile((golden / "scorgen.pro").string());
  const std::string cps = readFile((golden / "scorgen.cps").string());
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(cps.empty());
  constexpr int rounds = 5;
  constexpr int runs = 8;
  for (int round = 0; round < rounds; ++round) {
    TempDir work;
    std::vector<RunResult> results(runs);
    std::vector<std::thread> threads;
    for (int r = 0; r < runs; ++r) {
      threads.emplace_back([&, r] { results[r] = runBinary(SCORGEN_BINARY, {}, work.path()); });
    }
    for (std::thread& t : threads) t.join();

    int projectMessages = 0, cpsMessages = 0;
    for (const RunResult& result : results) {
      projectMessages += occurrences(result.output, "please take a look at your new default projectfile >scorgen.pro<\n\n");
      cpsMessages += occurrences(result.output, "please take a look at your new default cpsfile >scorgen.cps<\n\n");
      EXPECT_EQ(occurrences(result.output, "\tprojectfile\t: scorgen.pro\n"), 1) << result.output;
    }
    EXPECT_EQ(projectMessages, 1) << "round " << round;
    EXPECT_EQ(cpsMessages, 1) << "round " << round;

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"scorgen.cps", "scorgen.pro"})) << "round " << round;
    EXPECT_TRUE(readFile(work.file("scorgen.pro")) == project) << "round " << round;
    EXPECT_TRUE(readFile(work.file("scorgen.cps")) == cps) << "round " << round;
  }
}

}  // namespace
