// The project file: keyword lines in a global section and per-track sections.
#pragma once

#include <string>

namespace scorgen {

/// Resets the parser state that carries over from one project file to the next.
void resetProjectParser();
/// Reads a project file on top of the current settings.
void readProjectFile(const std::string& name);

}  // namespace scorgen
