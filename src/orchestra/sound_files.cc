// Stand-in until the orchestra subsystem is built.
#include "orchestra/sound_files.h"
namespace scorgen {
double sampleDuration(int16_t) { return -1.0; }
}  // namespace scorgen
