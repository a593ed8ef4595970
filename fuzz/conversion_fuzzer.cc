// Fuzz target: the whole conversion of one MIDI file with the default settings.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

using namespace scorgen::fuzzing;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterScratchDirectory();
  return 0;
}

// The first run writes the default project and cps files; every later run
// reads them as they are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeBytes("song.mid", data, size);
  const int status = runConversion({"song.mid"});
  if (status != 0 && status != 1) __builtin_trap();
  return 0;
}
