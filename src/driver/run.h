// One conversion run: options, file names, the score frame and the track loop.
#pragma once

#include <ctime>
#include <string>

namespace scorgen {

/// Runs one conversion as the program does; returns the exit status (0 on
/// success, 1 when the run could not do its job). Safe to call repeatedly.
int runScorgen(int argc, char** argv);

/// The six-digit date name YYMMDD.
std::string dateName(const std::tm& time);
/// The timestamp text "Wed May 15 18:38:52 1996\n".
std::string timestampText(const std::tm& time);
/// The file name up to its last "." within the last path component.
std::string baseName(const std::string& fileName);

}  // namespace scorgen
