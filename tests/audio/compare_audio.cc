// compare-audio: how alike two renders of one piece sound.
//
//   compare-audio [--seconds N] [--max-lag-ms N] [--unmatched] REFERENCE.wav OTHER.wav
//
// Prints one measure a line, "name value...", for people and scripts alike;
// with --unmatched also the times of the onsets that found no partner.
// Exit status 0 when both files could be measured, 2 otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "audio_measures.h"

using namespace scorgen::audio;

namespace {

int usage() {
  std::fprintf(stderr, "usage: compare-audio [--seconds N] [--max-lag-ms N] [--unmatched] REFERENCE.wav OTHER.wav\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CompareOptions options;
  const char* files[2] = {nullptr, nullptr};
  int count = 0;
  bool unmatched = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--unmatched") {
      unmatched = true;
    } else if ((arg == "--seconds" || arg == "--max-lag-ms") && i + 1 < argc) {
      char* end = nullptr;
      const double value = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != '\0' || value < 0.0) return usage();
      if (arg == "--seconds") options.seconds = value;
      else options.maxLagMs = static_cast<int>(value);
    } else if (count < 2 && (arg.empty() || arg[0] != '-' || arg == "-")) {
      files[count++] = argv[i];
    } else {
      return usage();
    }
  }
  if (count != 2) return usage();
  try {
    const Signal a = readWav(files[0]), b = readWav(files[1]);
    const Comparison c = compareSignals(a, b, options);
    std::printf("lag_ms %d\n", c.lagMs);
    std::printf("seconds %.2f\n", c.seconds);
    std::printf("envelope %.4f\n", c.envelope);
    std::printf("chroma %.4f\n", c.chroma);
    std::printf("onsets %.4f %d %d %d\n", c.onsets, c.onsetsMatched, c.onsetsA, c.onsetsB);
    std::printf("loud_db %.2f %.2f %+.2f\n", c.loudA, c.loudB, c.loudB - c.loudA);
    std::printf("peak_db %.2f %.2f\n", c.peakA, c.peakB);
    if (unmatched) {
      const auto list = [](const char* name, const std::vector<double>& times) {
        std::printf("%s", name);
        for (double t : times) std::printf(" %.3f", t);
        std::printf("\n");
      };
      list("unmatched_reference", c.unmatchedA);
      list("unmatched_other", c.unmatchedB);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "compare-audio: cannot write the result\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "compare-audio: %s\n", e.what());
    return 2;
  }
  return 0;
}
