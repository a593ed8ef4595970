// The commented default project file and cps file written where they are missing.
#pragma once

namespace scorgen {

/// Writes "scorgen.pro" in the working directory when no such file exists;
/// false, after the message, when a write failed.
bool writeDefaultProject();
/// Writes "scorgen.cps" in the working directory when no such file exists;
/// false, after the message, when a write failed.
bool writeDefaultCps();

}  // namespace scorgen
