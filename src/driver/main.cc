// Program entry of scorgen, the MIDI file to Csound converter.
#include "driver/run.h"

int main(int argc, char** argv) { return scorgen::runScorgen(argc, argv); }
