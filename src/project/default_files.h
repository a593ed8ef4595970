// The commented default project file and cps file written where they are missing.
#pragma once

namespace scorgen {

/// Writes "scorgen.pro" in the working directory when no such file exists.
void writeDefaultProject();
/// Writes "scorgen.cps" in the working directory when no such file exists.
void writeDefaultCps();

}  // namespace scorgen
