// State of the conversion run that the other subsystems read.
#pragma once

#include <cstdint>

namespace scorgen {

extern int16_t trackNumber;  // track chunk being converted, from 1
extern bool appendMode;      // -a: the score is appended to an existing one

}  // namespace scorgen
