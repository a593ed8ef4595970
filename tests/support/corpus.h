// The shared MIDI corpus (../shared/midi) and midicsv's lines about it, as
// the tests that convert, render or cross-check real files read them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace scorgen::testing {

/// The names of the regular files in `folder`, sorted; one empty name when
/// there is none, so that a parameterised test still has one case, which
/// then skips with the folder's name.
inline std::vector<std::string> corpusFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) names.push_back("");
  return names;
}

/// The fields of one midicsv line, without the blanks after each comma.
inline std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream split(line);
  for (std::string field; std::getline(split, field, ',');) {
    field.erase(0, field.find_first_not_of(' '));
    fields.push_back(field);
  }
  return fields;
}

}  // namespace scorgen::testing
