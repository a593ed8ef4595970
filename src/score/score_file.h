// The score file that every writer of the conversion appends to.
#pragma once

#include <cstdio>

namespace scorgen {

/// Open from the creation of the score to the end of the run; null otherwise.
extern std::FILE* scoreFile;

}  // namespace scorgen
