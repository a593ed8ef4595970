// Stand-in until the orchestra subsystem is built.
#include "orchestra/sample_tempo.h"
namespace scorgen {
double tempoFromSample(const std::string&, double) { return 0.0; }
}  // namespace scorgen
