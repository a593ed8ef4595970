// Stand-in until the orchestra subsystem is built.
#include "orchestra/sample_pitch.h"
