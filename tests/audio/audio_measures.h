// Measures that say how alike two renders of one piece sound, made to
// tolerate two different synthesis engines: the loudness envelope, the
// harmony (chroma) and the note attacks (onsets), after the two signals have
// been aligned in time, plus the level of the loud passages and the peak.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace scorgen::audio {

/// A signal mixed down to one channel, samples in -1..1 of full scale.
struct Signal {
  int rate = 0;
  std::vector<float> samples;
};

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Decodes a RIFF WAVE file (PCM of 8, 16, 24 or 32 bits, IEEE float of 32
/// or 64 bits, plain or WAVE_FORMAT_EXTENSIBLE, any number of channels) and
/// mixes its channels to one by averaging them. Throws WavError with the
/// reason when the bytes are not such a file.
Signal decodeWav(const std::string& bytes);
Signal readWav(const std::string& path);

/// Writes a 16-bit mono WAV (used by the tests to make fixtures).
std::string encodeWav16(const Signal& signal);

// The frames of the measures.
inline constexpr double envelopeFrameSeconds = 0.020;
inline constexpr double chromaFrameSeconds = 0.100;
inline constexpr double onsetToleranceSeconds = 0.030;
inline constexpr double silenceFloorDb = -100.0;
inline constexpr double chromaSilenceDb = -60.0;

/// RMS level in dB of full scale of each 20 ms frame, never below -100 dB.
std::vector<double> loudnessEnvelope(const Signal& signal);

/// Pearson correlation of the first min(a, b) values; 1 when both are
/// constant and equal, 0 when only one of them is constant.
double pearson(const std::vector<double>& a, const std::vector<double>& b);

/// The delay in whole milliseconds of `other` behind `reference` (negative:
/// `other` is early), within +-maxLagMs, that gives the highest correlation
/// of the loudness envelopes.
int bestLagMs(const Signal& reference, const Signal& other, int maxLagMs);

/// Mean cosine of the 12-bin chroma vectors of each 100 ms frame, over the
/// frames where neither signal is below -60 dB; 0 when there is no such frame.
double chromaSimilarity(const Signal& a, const Signal& b);

/// The 12 pitch classes (C = 0) of one frame centred at `centre` (samples).
std::vector<double> chromaVector(const Signal& signal, long centre);

/// Times in seconds of the onsets found by peak-picking the spectral flux
/// with an adaptive threshold.
std::vector<double> onsetTimes(const Signal& signal);

/// F-measure of two sorted onset lists matched one to one within
/// `tolerance` seconds; 1 when both are empty. `matched` receives the number
/// of matched pairs, `unmatchedA` and `unmatchedB` the onsets left over.
double onsetFMeasure(const std::vector<double>& a, const std::vector<double>& b, double tolerance, int* matched = nullptr,
                     std::vector<double>* unmatchedA = nullptr, std::vector<double>* unmatchedB = nullptr);

/// The value at `fraction` (0..1) of the sorted values.
double percentile(std::vector<double> values, double fraction);

/// Largest absolute sample in dB of full scale (-100 for silence).
double peakDb(const Signal& signal);

struct Comparison {
  int lagMs = 0;          // delay of the second signal behind the first, removed before measuring
  double seconds = 0.0;   // length measured, after alignment
  double envelope = 0.0;  // Pearson correlation of the loudness envelopes
  double chroma = 0.0;    // mean chroma cosine
  double onsets = 0.0;    // onset F-measure
  int onsetsA = 0, onsetsB = 0, onsetsMatched = 0;
  double loudA = 0.0, loudB = 0.0;  // 95th percentile of the envelope, dB
  double peakA = 0.0, peakB = 0.0;  // dBFS
  std::vector<double> unmatchedA, unmatchedB;  // onsets without a partner, seconds of each signal's own time
};

struct CompareOptions {
  int maxLagMs = 100;
  double seconds = 0.0;  // measure only the first seconds of each signal; 0: all of the shorter one
};

/// Aligns `b` to `a` and measures both over their common length. The two
/// signals must have the same sample rate (throws std::invalid_argument).
Comparison compareSignals(const Signal& a, const Signal& b, const CompareOptions& options = {});

/// The frequency of a steady tone between `from` and `to` seconds, from its
/// upward zero crossings (see the definition); 0 for silence.
double zeroCrossingFrequency(const Signal& signal, double from, double to);

}  // namespace scorgen::audio
