// Command-line options that change the settings after the project file.
#pragma once

namespace scorgen {

/// Applies one argument that begins with "-" and echoes what it did.
void applyOption(const char* argument);

}  // namespace scorgen
