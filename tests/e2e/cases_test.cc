// End-to-end cases: each folder under tests/cases is one run of the real
// binary in a fresh directory, compared byte for byte with what it must give.
//
//   args        the arguments, one per line (absent: none)
//   env         extra environment, KEY=VALUE per line
//   stdin       standard input
//   in/         files put into the directory first; NAME.hex is written as
//               the binary file NAME (see hex_fixture.h)
//   stdout      what the program must print
//   status      its exit status
//   expected/   every file the run creates or changes, as it must be
//
// SCORGEN_UPDATE_CASES=1 rewrites stdout, status and expected/ from the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "hex_fixture.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SCORGEN_CASES_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  if (!fs::exists(path)) return lines;
  std::istringstream in(readFile(path.string()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Relative path -> contents of every regular file below `root`.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), root).string()] = readFile(entry.path().string());
    }
  }
  return files;
}

// Where two texts first differ, as a readable report.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, el));
    const bool ha = static_cast<bool>(std::getline(a, al));
    if (!he && !ha) return "texts differ only in their last line end";
    if (!he || !ha || el != al) {
      return "line " + std::to_string(line) + "\n  expected: " + (he ? "\"" + el + "\"" : "(end)") +
             "\n  actual:   " + (ha ? "\"" + al + "\"" : "(end)");
    }
  }
}

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, RunMatchesExpectedFiles) {
  const fs::path dir = fs::path(SCORGEN_CASES_DIR) / GetParam();
  TempDir work;

  // Inputs, with annotated byte files turned into binary ones.
  std::map<std::string, std::string> inputs;
  for (const auto& [name, contents] : filesBelow(dir / "in")) {
    std::string target = name;
    std::string data = contents;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".hex") {
      target = name.substr(0, name.size() - 4);
      data = bytesToString(parseHexFixture(contents));
    }
    fs::create_directories(fs::path(work.file(target)).parent_path());
    writeFile(work.file(target), data);
    inputs[target] = data;
  }

  const RunResult result = runBinary(SCORGEN_BINARY, readLines(dir / "args"), work.path(),
                                     readLines(dir / "env"), readFile((dir / "stdin").string()));
  EXPECT_EQ(result.errors, "") << "the program wrote to standard error";

  // Every file that the run created or changed.
  std::map<std::string, std::string> outputs;
  for (const auto& [name, contents] : filesBelow(work.path())) {
    auto input = inputs.find(name);
    if (input == inputs.end() || input->second != contents) outputs[name] = contents;
  }

  if (std::getenv("SCORGEN_UPDATE_CASES") != nullptr) {
    writeFile((dir / "stdout").string(), result.output);
    writeFile((dir / "status").string(), std::to_string(result.status) + "\n");
    fs::remove_all(dir / "expected");
    for (const auto& [name, contents] : outputs) {
      fs::create_directories((dir / "expected" / name).parent_path());
      writeFile((dir / "expected" / name).string(), contents);
    }
    GTEST_SKIP() << "expected files rewritten";
  }

  const std::string expectedOutput = readFile((dir / "stdout").string());
  EXPECT_EQ(expectedOutput, result.output) << "standard output, first difference at "
                                           << firstDifference(expectedOutput, result.output);
  EXPECT_EQ(readFile((dir / "status").string()), std::to_string(result.status) + "\n");

  const auto expected = filesBelow(dir / "expected");
  for (const auto& [name, contents] : expected) {
    auto actual = outputs.find(name);
    if (actual == outputs.end()) {
      ADD_FAILURE() << name << " was not written";
      continue;
    }
    EXPECT_TRUE(actual->second == contents) << name << ", first difference at "
                                            << firstDifference(contents, actual->second);
  }
  for (const auto& [name, contents] : outputs) {
    EXPECT_TRUE(expected.count(name)) << "unexpected file " << name << " was written";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
