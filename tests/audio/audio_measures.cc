/*
 * Decodes WAV bytes to one mono signal, encodes such signals back, and scores how alike two of
 * them are. A comparison runs in a fixed order: cut both signals to a time limit, find the delay
 * from their loudness envelopes, cut both to the aligned common part, then take levels, envelope
 * correlation, chroma and onsets. Chroma and onsets work on copies brought to one loudness, while
 * the levels and peaks come from the unscaled samples. The spectral measures share one windowed
 * FFT, and the level measures share one decibel conversion with a floor, so silence gives a finite
 * number. Every measure works on its arguments alone; the only data kept between calls are two
 * constant window tables.
 */
#include "audio_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace scorgen::audio {

namespace {

// Reads a little-endian number of up to four bytes, starting with the highest byte: 34 12 gives
// 0x12, then 0x1234. The cast to unsigned char keeps a byte of 0x80 or more from being
// sign-extended over the bits above it. Nothing here checks bounds, so the caller must know that
// `at + bytes` lies within the string.
uint32_t le(const std::string& b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Full scale (1.0) gives 0 dB, 0.5 gives about -6.02 dB, and 1e-5 or less gives the floor of -100
// dB. The test for zero comes first because log10(0) is minus infinity, which would spoil the
// means and correlations built on these values.
double dB(double amplitude) {
  if (amplitude <= 0.0) return silenceFloorDb;
  return std::max(silenceFloorDb, 20.0 * std::log10(amplitude));
}

// At least one sample, since callers divide by this length and step their loops by it; 0 would
// hang or crash them. At 44100 Hz, 20 ms gives 882 samples and 1 ms gives 44.
long frameLength(int rate, double seconds) { return std::max(1L, std::lround(rate * seconds)); }

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& x) {
  // Bit-reversal reordering: `j` counts along with `i` but carries from the top bit downwards, so
  // for n = 8 the indexes 1, 2, 3 go with 4, 2, 6. The test `i < j` swaps each pair once; without
  // it the second visit would undo the first.
  const std::size_t n = x.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Joins neighbouring transforms of len / 2 points into ones of len points, doubling until the
  // whole array is one transform. This works in place because each butterfly reads its two
  // elements before it writes them.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * M_PI / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Periodic Hann window: dividing by n, not n - 1, makes it start at 0 and reach 1 exactly at n /
// 2. Its values add up to n / 2, which the scaling in onsetTimes depends on.
std::vector<double> hann(std::size_t n) {
  std::vector<double> w(n);
  for (std::size_t i = 0; i < n; ++i) w[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
  return w;
}

// Magnitude spectrum (bins 0..n/2) of the windowed samples starting at
// `start`; samples outside the signal count as 0.
void magnitudes(const Signal& s, long start, const std::vector<double>& window, std::vector<std::complex<double>>& work,
                std::vector<double>& out) {
  // The window length sets the FFT size, so it must be a power of two. `work` and `out` belong to
  // the caller and are overwritten in full, so a loop can reuse them without allocating for each
  // frame.
  const std::size_t n = window.size();
  work.assign(n, {0.0, 0.0});
  const long size = static_cast<long>(s.samples.size());
  for (std::size_t i = 0; i < n; ++i) {
    const long at = start + static_cast<long>(i);
    if (at >= 0 && at < size) work[i] = s.samples[static_cast<std::size_t>(at)] * window[i];
  }
  fft(work);
  // For real input the bins above n / 2 mirror those below, so only n / 2 + 1 of them carry
  // information.
  out.resize(n / 2 + 1);
  for (std::size_t k = 0; k <= n / 2; ++k) out[k] = std::abs(work[k]);
}

double rmsDb(const Signal& s, long start, long length) {
  const long size = static_cast<long>(s.samples.size());
  double sum = 0.0;
  for (long i = std::max(0L, start); i < std::min(size, start + length); ++i) {
    const double v = s.samples[static_cast<std::size_t>(i)];
    sum += v * v;
  }
  // Divides by the full `length` even where the range reaches past the signal, so the samples
  // outside count as silence.
  return dB(std::sqrt(sum / static_cast<double>(length)));
}

Signal slice(const Signal& s, long start, long length) {
  Signal out;
  out.rate = s.rate;
  const long size = static_cast<long>(s.samples.size());
  // `start` is clamped first because the limit for `length` depends on it. A negative or too large
  // request thus gives a shorter or empty signal instead of an invalid range.
  start = std::clamp(start, 0L, size);
  length = std::clamp(length, 0L, size - start);
  out.samples.assign(s.samples.begin() + start, s.samples.begin() + start + length);
  return out;
}

// The signal scaled so that its loud passages (95th percentile of the
// envelope) sit at -20 dB, so that the chroma and onset measures, with their
// fixed thresholds, see two renders of different levels alike. A signal that
// is all but silent stays as it is.
Signal normalised(const Signal& s, double loudDb) {
  if (loudDb < -90.0) return s;
  Signal out = s;
  // For example, a loud level of -40 dB gives a gain of 10^(20/20) = 10. Without the return above,
  // a level at the -100 dB floor would be raised 10000 times, and faint noise would count as
  // music.
  const float gain = static_cast<float>(std::pow(10.0, (-20.0 - loudDb) / 20.0));
  for (float& v : out.samples) v *= gain;
  return out;
}

}  // namespace

Signal decodeWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) throw WavError("not a RIFF WAVE file");
  int format = -1, channels = 0, bits = 0;
  long rate = 0;
  std::size_t dataAt = 0, dataSize = 0;
  bool haveData = false;
  // The condition guarantees that a whole chunk header can be read and that `body` is not beyond
  // the end, so `b.size() - body` below cannot wrap around.
  for (std::size_t pos = 12; pos + 8 <= b.size();) {
    const std::string tag = b.substr(pos, 4);
    std::size_t size = le(b, pos + 4, 4);
    const std::size_t body = pos + 8;
    if (tag == "data") {
      // A file whose writer did not finish has a size of 0 or beyond the end.
      if (size == 0 || size > b.size() - body) size = b.size() - body;
      dataAt = body;
      dataSize = size;
      haveData = true;
      // Stops at the first data chunk, so a fmt chunk counts only if it comes before the data.
      break;
    }
    // Compares with the bytes that remain rather than adding `size` to `body`. Unlike a data
    // chunk, which is cut to what is there, any other chunk must be complete.
    if (size > b.size() - body) throw WavError("chunk '" + tag + "' runs past the end of the file");
    if (tag == "fmt ") {
      if (size < 16) throw WavError("fmt chunk too short");
      format = static_cast<int>(le(b, body, 2));
      channels = static_cast<int>(le(b, body + 2, 2));
      rate = static_cast<long>(le(b, body + 4, 4));
      bits = static_cast<int>(le(b, body + 14, 2));
      if (format == 0xFFFE) {
        if (size < 40) throw WavError("extensible fmt chunk too short");
        // The extensible form holds its real sample format in the first two bytes of the
        // sub-format field, 24 bytes into the chunk. From here on it is handled like a plain fmt
        // chunk.
        format = static_cast<int>(le(b, body + 24, 2));
      }
    }
    // Chunks start at even offsets, so one of odd size is followed by a padding byte that its size
    // does not count: 3 bytes of body advance by 4.
    pos = body + size + (size & 1);
  }
  if (format < 0) throw WavError("no fmt chunk");
  if (!haveData) throw WavError("no data chunk");
  if (channels < 1 || rate < 1 || rate > 1000000) throw WavError("bad channel count or sample rate");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool ieee = format == 3 && (bits == 32 || bits == 64);
  if (!pcm && !ieee) throw WavError("unsupported sample format " + std::to_string(format) + " of " + std::to_string(bits) + " bits");

  const std::size_t width = static_cast<std::size_t>(bits / 8);
  // The division drops an incomplete last frame: 6 bytes of 16-bit stereo give one frame. It also
  // keeps every read in the loop below within the data. Channel count and width were checked
  // above, so the divisor is not zero.
  const std::size_t frames = dataSize / (width * static_cast<std::size_t>(channels));
  Signal out;
  out.rate = static_cast<int>(rate);
  out.samples.resize(frames);
  // Maps signed integers to -1..1, for example 1/32768 for 16 bits. Floats are already in that
  // scale, and 8-bit samples are scaled in their own branch.
  const double scale = pcm && bits > 8 ? 1.0 / static_cast<double>(1ULL << (bits - 1)) : 1.0;
  std::size_t at = dataAt;
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0.0;
    for (int c = 0; c < channels; ++c, at += width) {
      double v;
      if (ieee && bits == 32) {
        const uint32_t raw = le(b, at, 4);
        float x;
        std::memcpy(&x, &raw, 4);
        v = x;
      } else if (ieee) {
        // `le` returns 32 bits, so a double is put together from two halves, the upper one stored
        // last.
        const uint64_t raw = static_cast<uint64_t>(le(b, at + 4, 4)) << 32 | le(b, at, 4);
        double x;
        std::memcpy(&x, &raw, 8);
        v = x;
      } else if (bits == 8) {
        // WAV samples of 8 bits are unsigned with silence at 128: 0xC0 is 192 and gives (192 -
        // 128) / 128 = 0.5.
        v = (static_cast<double>(static_cast<unsigned char>(b[at])) - 128.0) / 128.0;
      } else {
        const uint32_t raw = le(b, at, static_cast<int>(width));
        const int shift = 32 - bits;
        // Moves the sample's sign bit up to bit 31 and back again, which fills the upper bits with
        // the sign. For 24 bits, 0xC00000 becomes -4194304, and times 1/8388608 that is -0.5.
        v = static_cast<double>(static_cast<int32_t>(raw << shift) >> shift) * scale;
      }
      // A NaN or infinity in a float file counts as 0; a single one would otherwise spread through
      // every sum it enters.
      sum += std::isfinite(v) ? v : 0.0;
    }
    out.samples[f] = static_cast<float>(sum / channels);
  }
  return out;
}

Signal readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WavError("cannot open " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw WavError("cannot read " + path);
  try {
    return decodeWav(bytes);
  } catch (const WavError& e) {
    // Throws the error again with the path in front, since decodeWav sees only bytes and cannot
    // say which file is bad.
    throw WavError(path + ": " + e.what());
  }
}

std::string encodeWav16(const Signal& s) {
  std::string data;
  data.reserve(s.samples.size() * 2);
  for (float v : s.samples) {
    // Clamping comes before the scaling so that samples beyond full scale stick at the limit
    // instead of wrapping to the other sign. The range is symmetric, -32767..32767.
    const long q = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
    data += static_cast<char>(q & 0xFF);
    data += static_cast<char>((q >> 8) & 0xFF);
  }
  const auto put = [](std::string& o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk with its header and
  // 8 for the data header make 36, plus the samples.
  put(out, static_cast<uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, static_cast<uint32_t>(s.rate), 4);
  put(out, static_cast<uint32_t>(s.rate * 2), 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out += "data";
  put(out, static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

std::vector<double> loudnessEnvelope(const Signal& s) {
  // Frames do not overlap, and samples after the last whole frame are left out. A signal shorter
  // than one frame gives an empty envelope.
  const long frame = frameLength(s.rate, envelopeFrameSeconds);
  std::vector<double> env;
  for (long start = 0; start + frame <= static_cast<long>(s.samples.size()); start += frame)
    env.push_back(rmsDb(s, start, frame));
  return env;
}

double pearson(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) return 0.0;
  double ma = 0.0, mb = 0.0;
  for (std::size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
  ma /= static_cast<double>(n);
  mb /= static_cast<double>(n);
  double sab = 0.0, saa = 0.0, sbb = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  // The limit grows with n because the sums do, so it stands for a variance of 1e-12. Below it a
  // list counts as constant, and dividing by its spread would only magnify rounding noise.
  const double tiny = 1e-12 * static_cast<double>(n);
  if (saa <= tiny && sbb <= tiny) return std::fabs(ma - mb) < 1e-9 ? 1.0 : 0.0;
  if (saa <= tiny || sbb <= tiny) return 0.0;
  return sab / std::sqrt(saa * sbb);
}

int bestLagMs(const Signal& reference, const Signal& other, int maxLagMs) {
  if (reference.rate != other.rate) throw std::invalid_argument("the two signals have different sample rates");
  // Energy of each millisecond; an envelope frame is the sum of 20 of them,
  // so every lag in whole milliseconds costs one pass over the frames.
  const auto blocks = [](const Signal& s) {
    const long ms = frameLength(s.rate, 0.001);
    std::vector<double> e(s.samples.size() / static_cast<std::size_t>(ms), 0.0);
    for (std::size_t i = 0; i < e.size(); ++i)
      for (long j = 0; j < ms; ++j) {
        const double v = s.samples[i * static_cast<std::size_t>(ms) + static_cast<std::size_t>(j)];
        e[i] += v * v;
      }
    return e;
  };
  const std::vector<double> ea = blocks(reference), eb = blocks(other);
  // 20 blocks of a millisecond for each envelope frame.
  const long frameMs = std::lround(envelopeFrameSeconds * 1000);
  const double perFrame = static_cast<double>(frameLength(reference.rate, envelopeFrameSeconds));
  const auto envelope = [&](const std::vector<double>& e, long offset, long frames) {
    std::vector<double> env(static_cast<std::size_t>(frames));
    for (long f = 0; f < frames; ++f) {
      double sum = 0.0;
      for (long j = 0; j < frameMs; ++j) sum += e[static_cast<std::size_t>(offset + f * frameMs + j)];
      env[static_cast<std::size_t>(f)] = dB(std::sqrt(sum / perFrame));
    }
    return env;
  };
  int best = 0;
  // Lower than any correlation can be, so the first lag with enough frames is accepted.
  double bestCorrelation = -2.0;
  // Smaller lags first, so that a tie keeps the smallest shift.
  for (int step = 0; step <= 2 * maxLagMs; ++step) {
    // Runs through 0, 1, -1, 2, -2 and so on: step 3 gives +2, step 4 gives -2.
    const int lag = (step % 2 ? 1 : -1) * ((step + 1) / 2);
    // A positive lag means `other` is late, so its first `lag` milliseconds are skipped; a
    // negative one skips the start of `reference`.
    const long startA = lag < 0 ? -lag : 0, startB = lag > 0 ? lag : 0;
    const long common = std::min(static_cast<long>(ea.size()) - startA, static_cast<long>(eb.size()) - startB);
    const long frames = common / frameMs;
    // A correlation needs at least two points. This also catches lags longer than a signal, where
    // the count is zero or negative; if no lag is left, the result is 0.
    if (frames < 2) continue;
    const double r = pearson(envelope(ea, startA, frames), envelope(eb, startB, frames));
    // The small margin keeps a rounding difference from replacing an earlier, smaller shift.
    if (r > bestCorrelation + 1e-12) {
      bestCorrelation = r;
      best = lag;
    }
  }
  return best;
}

std::vector<double> chromaVector(const Signal& s, long centre) {
  static constexpr std::size_t size = 8192;
  // Computed on the first call and kept, since every call uses the same size.
  static const std::vector<double> window = hann(size);
  std::vector<std::complex<double>> work;
  std::vector<double> mag;
  magnitudes(s, centre - static_cast<long>(size / 2), window, work, mag);
  std::vector<double> chroma(12, 0.0);
  const double binHz = static_cast<double>(s.rate) / static_cast<double>(size);
  // Starts at 1 because bin 0 is the constant offset, whose frequency of 0 has no logarithm. At
  // 44100 Hz the bins lie about 5.4 Hz apart.
  for (std::size_t k = 1; k < mag.size(); ++k) {
    const double hz = binHz * static_cast<double>(k);
    // Below 50 Hz neighbouring bins are several semitones apart and could not be assigned to a
    // pitch.
    if (hz < 50.0 || hz > 5000.0) continue;
    // MIDI key of the bin's frequency, rounded to the nearest semitone.
    const long key = std::lround(69.0 + 12.0 * std::log2(hz / 440.0));
    chroma[static_cast<std::size_t>(((key % 12) + 12) % 12)] += mag[k];
  }
  return chroma;
}

double chromaSimilarity(const Signal& a, const Signal& b) {
  // Takes the rate from `a` for both signals, so they must share it and be aligned already. The
  // chroma window of 8192 samples is longer than a frame at 44100 Hz and reaches into the frames
  // around it.
  const long frame = frameLength(a.rate, chromaFrameSeconds);
  const long length = std::min(a.samples.size(), b.samples.size());
  double sum = 0.0;
  long counted = 0;
  for (long start = 0; start + frame <= length; start += frame) {
    // Both must sound: a silent frame has no harmony to compare, and counting it as 0 would punish
    // differences in note length, which the envelope measures.
    if (rmsDb(a, start, frame) < chromaSilenceDb || rmsDb(b, start, frame) < chromaSilenceDb) continue;
    const std::vector<double> ca = chromaVector(a, start + frame / 2), cb = chromaVector(b, start + frame / 2);
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (int k = 0; k < 12; ++k) ab += ca[k] * cb[k], aa += ca[k] * ca[k], bb += cb[k] * cb[k];
    if (aa <= 0.0 || bb <= 0.0) continue;
    sum += ab / std::sqrt(aa * bb);
    ++counted;
  }
  return counted ? sum / static_cast<double>(counted) : 0.0;
}

std::vector<double> onsetTimes(const Signal& s) {
  // 46 ms windows every 10 ms (shorter windows make the flux of soft, low
  // notes too unsteady to compare two engines); the magnitudes are scaled so
  // that a full-scale sine gives about 1, then compressed logarithmically.
  static constexpr std::size_t size = 2048;
  static const std::vector<double> window = hann(size);
  const long hop = frameLength(s.rate, 0.010);
  // A sine of amplitude 1 gives a peak of half the window's sum, which is size / 4; times 4 / size
  // that is 1.
  const double scale = 4.0 / static_cast<double>(size);
  const long frames = static_cast<long>(s.samples.size()) / hop + 1;
  std::vector<double> flux(static_cast<std::size_t>(frames), 0.0);
  std::vector<std::complex<double>> work;
  std::vector<double> mag, previous;
  for (long f = 0; f < frames; ++f) {
    magnitudes(s, f * hop - static_cast<long>(size / 2), window, work, mag);
    // The compression lets soft attacks count beside loud ones: a scaled magnitude of 1 gives
    // about 6.9, and one of 0.001 still gives about 0.69.
    for (double& m : mag) m = std::log1p(1000.0 * m * scale);
    // The first frame has nothing before it and keeps a flux of 0. Only rises are added, so a
    // decaying note does not count as an onset.
    if (!previous.empty())
      for (std::size_t k = 0; k < mag.size(); ++k) flux[static_cast<std::size_t>(f)] += std::max(0.0, mag[k] - previous[k]);
    previous.swap(mag);
  }
  // Flux relative to its 99th percentile over the frames that have any.
  std::vector<double> positive;
  for (double v : flux)
    if (v > 0.0) positive.push_back(v);
  if (positive.empty()) return {};
  // The percentile, not the maximum, sets the scale, so that one extreme attack does not push the
  // others below the threshold.
  const double top = percentile(positive, 0.99);
  if (top <= 0.0) return {};
  for (double& v : flux) v /= top;

  // A peak is the largest value within 30 ms on both sides, above the mean
  // of the last 100 ms and the next 30 ms by delta, at least 30 ms after the
  // onset before it.
  const long around = 3, before = 10, after = 3, gap = 3;
  const double delta = 0.1;
  std::vector<double> onsets;
  // Far enough back that the gap test accepts a peak even in frame 0.
  long last = -gap - 1;
  for (long n = 0; n < frames; ++n) {
    const double v = flux[static_cast<std::size_t>(n)];
    // Skips the searches early: the mean is never negative, so such a value could not pass the
    // test below.
    if (v <= delta) continue;
    bool peak = true;
    for (long j = std::max(0L, n - around); j <= std::min(frames - 1, n + around) && peak; ++j)
      if (flux[static_cast<std::size_t>(j)] > v) peak = false;
    if (!peak) continue;
    double mean = 0.0;
    long count = 0;
    for (long j = std::max(0L, n - before); j <= std::min(frames - 1, n + after); ++j, ++count)
      mean += flux[static_cast<std::size_t>(j)];
    mean /= static_cast<double>(count);
    // Equal neighbours both pass the peak test above, and the gap then keeps only the first. A
    // peak three frames or fewer after the last accepted one is dropped.
    if (v < mean + delta || n - last <= gap) continue;
    onsets.push_back(static_cast<double>(n * hop) / s.rate);
    last = n;
  }
  return onsets;
}

double onsetFMeasure(const std::vector<double>& a, const std::vector<double>& b, double tolerance, int* matched,
                     std::vector<double>* unmatchedA, std::vector<double>* unmatchedB) {
  // Walks both lists at once, which needs them sorted. Onsets within the tolerance are paired and
  // used up; otherwise the earlier one is left over, since all that follows in the other list is
  // later still. {1.0, 1.01} against {1.005} pairs 1.0, leaves 1.01 and gives 2 * 1 / 3.
  std::size_t i = 0, j = 0;
  int pairs = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && std::fabs(a[i] - b[j]) <= tolerance) {
      ++pairs, ++i, ++j;
    } else if (j >= b.size() || (i < a.size() && a[i] < b[j])) {
      if (unmatchedA) unmatchedA->push_back(a[i]);
      ++i;
    } else {
      if (unmatchedB) unmatchedB->push_back(b[j]);
      ++j;
    }
  }
  if (matched) *matched = pairs;
  // Two empty lists agree fully; the formula below would divide 0 by 0.
  if (a.empty() && b.empty()) return 1.0;
  return 2.0 * pairs / static_cast<double>(a.size() + b.size());
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // A position between two sorted values: for {10, 20, 30} and 0.95 it is 1.9, which gives 20 + 10
  // * 0.9 = 29. `values` is a copy, so sorting leaves the caller's order alone.
  const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const std::size_t low = static_cast<std::size_t>(at);
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

double peakDb(const Signal& s) {
  float peak = 0.0f;
  for (float v : s.samples) peak = std::max(peak, std::fabs(v));
  return dB(peak);
}

Comparison compareSignals(const Signal& a, const Signal& b, const CompareOptions& options) {
  if (a.rate != b.rate) throw std::invalid_argument("the two signals have different sample rates (" + std::to_string(a.rate) +
                                                    " and " + std::to_string(b.rate) + " Hz)");
  // -1 stands for no limit.
  const long limit = options.seconds > 0.0 ? std::lround(options.seconds * a.rate) : -1;
  const Signal ca = limit >= 0 ? slice(a, 0, limit) : a;
  const Signal cb = limit >= 0 ? slice(b, 0, limit) : b;
  Comparison c;
  c.lagMs = bestLagMs(ca, cb, options.maxLagMs);
  // From milliseconds to samples: a lag of 20 at 44100 Hz is 882. The signs below follow
  // bestLagMs: a positive lag cuts the start of `b`.
  const long shift = std::lround(std::abs(c.lagMs) * a.rate / 1000.0);
  const long startA = c.lagMs < 0 ? shift : 0, startB = c.lagMs > 0 ? shift : 0;
  const long common = std::min(static_cast<long>(ca.samples.size()) - startA, static_cast<long>(cb.samples.size()) - startB);
  const Signal sa = slice(ca, startA, common), sb = slice(cb, startB, common);
  c.seconds = static_cast<double>(sa.samples.size()) / a.rate;
  const std::vector<double> ea = loudnessEnvelope(sa), eb = loudnessEnvelope(sb);
  c.envelope = pearson(ea, eb);
  // Must be taken before the scaling below, which needs these levels and would make them equal.
  c.loudA = percentile(ea, 0.95);
  c.loudB = percentile(eb, 0.95);
  const Signal na = normalised(sa, c.loudA), nb = normalised(sb, c.loudB);
  c.chroma = chromaSimilarity(na, nb);
  const std::vector<double> oa = onsetTimes(na), ob = onsetTimes(nb);
  c.onsets = onsetFMeasure(oa, ob, onsetToleranceSeconds, &c.onsetsMatched, &c.unmatchedA, &c.unmatchedB);
  // Onset times count from the start of the aligned parts. Adding back what was cut turns them
  // into times in each signal as it was passed in; with a lag of 20, those of `b` grow by 0.02 s.
  const double offsetA = static_cast<double>(startA) / a.rate, offsetB = static_cast<double>(startB) / a.rate;
  for (double& t : c.unmatchedA) t += offsetA;
  for (double& t : c.unmatchedB) t += offsetB;
  c.onsetsA = static_cast<int>(oa.size());
  c.onsetsB = static_cast<int>(ob.size());
  c.peakA = peakDb(sa);
  c.peakB = peakDb(sb);
  return c;
}

// The frequency of the signal between `from` and `to` seconds: the time
// between the first and the last upward zero crossing (each found between
// two samples by linear interpolation), over the whole periods between them.
// A crossing counts only after the signal has gone below a tenth of its
// peak, so that the small steps of a table lookup near zero do not.
double zeroCrossingFrequency(const Signal& signal, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * signal.rate);
  const auto end = std::min(signal.samples.size(), static_cast<std::size_t>(to * signal.rate));
  float peak = 0.0f;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(signal.samples[i]));
  if (peak <= 0.0f) return 0.0;
  double first = -1.0;
  double last = -1.0;
  // Starts at -1 because n crossings enclose n - 1 periods.
  int periods = -1;
  bool armed = false;
  for (std::size_t i = begin + 1; i < end; ++i) {
    const float a = signal.samples[i - 1];
    const float b = signal.samples[i];
    if (b < -0.1f * peak) armed = true;
    if (!armed || !(a < 0.0f && b >= 0.0f)) continue;
    // Disarmed until the signal dips again, so jitter around zero counts once for each period.
    armed = false;
    // With a = -0.25 and b = 0.75 the crossing lies 0.25 of a sample after i - 1.
    const double crossing = static_cast<double>(i - 1) + a / (a - b);
    if (first < 0.0) first = crossing;
    last = crossing;
    ++periods;
  }
  // 10 periods over 1000 samples at 44100 Hz give 441 Hz. With fewer than two crossings there is
  // no whole period, and the result is 0.
  return periods > 0 ? periods * signal.rate / (last - first) : 0.0;
}

}  // namespace scorgen::audio
