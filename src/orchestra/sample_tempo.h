// The tempo at which a sample lasts a given number of beats.
#pragma once

#include <string>

namespace scorgen {

/// Beats per minute from the sample's size, channels and the project's sr; 0 on failure.
double tempoFromSample(const std::string& sampleName, double beats);

}  // namespace scorgen
