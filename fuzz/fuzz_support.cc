// Helpers shared by the fuzz targets: a scratch directory and whole runs.
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "driver/run.h"

namespace scorgen::fuzzing {

namespace {

namespace fs = std::filesystem;

fs::path scratch;

void removeScratch() {
  std::error_code error;
  if (!scratch.empty()) fs::remove_all(scratch, error);
}

}  // namespace

void enterScratchDirectory() {
  std::string pattern = (fs::temp_directory_path() / "scorgen-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("scratch directory");
    std::abort();
  }
  scratch = pattern;
  std::atexit(removeScratch);
  setenv("SOURCE_DATE_EPOCH", "851170732", 1);
  setenv("TZ", "UTC", 1);
  unsetenv("SSDIR");
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

void clearScratchDirectory(const std::vector<std::string>& keep) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    bool kept = false;
    for (const std::string& k : keep) kept = kept || name == k;
    if (!kept) fs::remove_all(entry.path(), error);
  }
}

void writeBytes(const std::string& name, const unsigned char* data, std::size_t size) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

int runConversion(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {"scorgen"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int status = runScorgen(static_cast<int>(words.size()), argv.data());
  std::fflush(stdout);
  return status;
}

}  // namespace scorgen::fuzzing
