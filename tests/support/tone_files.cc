// Sound files of a steady tone for the tests that render with Csound.
#include "tone_files.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "hex_fixture.h"

namespace scorgen::testing {

namespace {

void put16le(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32le(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::vector<int> toneSamples(int channels, double seconds) {
  std::vector<int> samples;
  const int frames = static_cast<int>(seconds * 44100);
  for (int i = 0; i < frames; ++i) {
    const int value = static_cast<int>(12000 * std::sin(2 * M_PI * 220 * i / 44100.0));
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

}  // namespace

std::string wavFile(int channels, double seconds) {
  const std::vector<int> samples = toneSamples(channels, seconds);
  std::string data;
  for (int s : samples) put16le(data, s);
  std::string out = "RIFF";
  put32le(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  put32le(out, 16);
  put16le(out, 1);
  put16le(out, channels);
  put32le(out, 44100);
  put32le(out, 44100 * 2 * channels);
  put16le(out, 2 * channels);
  put16le(out, 16);
  out += "data";
  put32le(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

std::string aiffFile(int channels, bool compressedForm, double seconds) {
  const std::vector<int> samples = toneSamples(channels, seconds);
  std::string data;
  for (int s : samples) data += be16(static_cast<uint16_t>(s));
  const std::string name = "not compressed";
  std::string comm = "COMM";
  comm += be32(static_cast<uint32_t>(compressedForm ? 18 + 4 + 1 + name.size() + 1 : 18));
  comm += be16(static_cast<uint16_t>(channels));
  comm += be32(static_cast<uint32_t>(samples.size() / channels));
  comm += be16(static_cast<uint16_t>(16));
  comm += std::string("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10);  // 44100 as 80-bit extended
  std::string fver;
  if (compressedForm) {
    comm += "NONE";
    comm += static_cast<char>(name.size());
    comm += name;
    comm += '\0';  // the name's pad byte
    fver = "FVER";
    fver += be32(4);
    fver += be32(0xA2805140);
  }
  std::string ssnd = "SSND";
  ssnd += be32(static_cast<uint32_t>(8 + data.size()));
  ssnd += be32(0);
  ssnd += be32(0);
  ssnd += data;
  std::string out = "FORM";
  out += be32(static_cast<uint32_t>(4 + fver.size() + comm.size() + ssnd.size()));
  return out + (compressedForm ? "AIFC" : "AIFF") + fver + comm + ssnd;
}

}  // namespace scorgen::testing
