// Helpers shared by the fuzz targets: a scratch directory and whole runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace scorgen::fuzzing {

/// Creates a fresh scratch directory, makes it the working directory for the
/// rest of the process and sends standard output to /dev/null. The clock is
/// fixed so that every run of an input does the same.
void enterScratchDirectory();

/// Removes every entry of the working directory except the names in `keep`.
void clearScratchDirectory(const std::vector<std::string>& keep = {});

/// Writes `size` bytes to the file `name` in the working directory.
void writeBytes(const std::string& name, const unsigned char* data, std::size_t size);

/// Runs one conversion with the given arguments after the program name.
int runConversion(const std::vector<std::string>& arguments);

}  // namespace scorgen::fuzzing
