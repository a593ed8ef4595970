// Tests that need an external tool (Csound, midicsv, mido, groff): where the
// tool is missing they skip with the Debian package to install, except when
// the environment variable CI is set, where they fail with that hint, so that
// a green CI run means that they ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "run_binary.h"

namespace scorgen::testing {

/// True when CI is set to anything but "", "0" or "false".
inline bool toolsRequired() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::strcmp(ci, "0") != 0 && std::strcmp(ci, "false") != 0;
}

/// The python3 for scripts that use mido: Debian's own interpreter, for
/// which python3-mido is installed, before a python3 found first in PATH (a
/// virtual environment, say). Empty when there is none.
inline const std::string& midoPython() {
  static const std::string python =
      commandExists("/usr/bin/python3") ? std::string("/usr/bin/python3") : commandPath("python3");
  return python;
}

/// True when midoPython can import mido.
inline bool haveMido() {
  if (midoPython().empty()) return false;
  TempDir dir;
  return runBinary(midoPython(), {"-c", "import mido"}, dir.path()).status == 0;
}

inline std::string missingToolMessage(const std::string& tool, const std::string& package) {
  return tool + " is not installed (Debian package " + package + ": apt-get install " + package + ")" +
         (toolsRequired() ? "; CI is set, so the test fails instead of skipping" : "");
}

}  // namespace scorgen::testing

/// Ends the current test (or the void helper it stands in) when `available`
/// is false: a skip, or a failure where CI is set.
#define SCORGEN_NEED_TOOL(available, tool, package)                                      \
  do {                                                                                   \
    if (!(available)) {                                                                  \
      const std::string scorgenMissing = ::scorgen::testing::missingToolMessage(tool, package); \
      if (::scorgen::testing::toolsRequired()) GTEST_FAIL() << scorgenMissing;           \
      GTEST_SKIP() << scorgenMissing;                                                    \
    }                                                                                    \
  } while (false)
