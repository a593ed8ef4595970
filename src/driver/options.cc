// Command-line options that change the settings after the project file.
#include "driver/options.h"

#include <cstdio>

namespace scorgen {

void applyOption(const char* /*argument*/) { std::printf("unknown option\n"); }

}  // namespace scorgen
