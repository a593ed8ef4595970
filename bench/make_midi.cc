// Writes large Standard MIDI Files for the benchmark.
//
//   make_midi OUTPUT [NOTES [SEED]]        note-heavy: a conductor track with a
//                                          tempo map and 15 instrument tracks
//   make_midi --tracks N OUTPUT [NOTES [SEED]]   the same with N tracks in all
//   make_midi --tempo EVENTS OUTPUT [DIVISION]   tempo-dense: a tempo change every
//                                          4 ticks (ticks per quarter note 1920)
//   make_midi --dumps OUTPUT               long system-exclusive messages and texts
//
// The music is random but reproducible from the seed: overlapping chords and
// legato lines, drums on channel 10, controllers, pitch-bend runs, program
// changes, channel pressure, key pressure, system-exclusive messages, lyrics
// and markers, written with running status as sequencers write it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int ticksPerQuarter = 480;
constexpr int defaultInstrumentTracks = 15;
constexpr int tempoChanges = 300;

// A small fixed generator, so that every platform writes the same file.
struct Random {
  uint64_t state;
  uint32_t next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool chance(int percent) { return below(100) < percent; }
};

struct Event {
  int64_t tick;
  int order;  // at the same tick: note-offs (0) before everything else (1)
  std::vector<uint8_t> bytes;
};

struct Track {
  std::vector<Event> events;
  void add(int64_t tick, std::vector<uint8_t> bytes, int order = 1) {
    events.push_back({tick, order, std::move(bytes)});
  }
  void meta(int64_t tick, uint8_t type, const std::string& text) {
    std::vector<uint8_t> bytes{0xFF, type, static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    add(tick, std::move(bytes));
  }
};

void putNumber(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putVariable(std::vector<uint8_t>& out, uint64_t value) {
  uint8_t groups[10];
  int count = 0;
  do {
    groups[count++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

// Sorts the events by time and encodes them as a track chunk, leaving out a
// channel status byte wherever it repeats the one before (running status).
std::vector<uint8_t> encodeTrack(Track& track) {
  std::stable_sort(track.events.begin(), track.events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  int64_t last = 0;
  int running = 0;
  for (const Event& event : track.events) {
    putVariable(body, static_cast<uint64_t>(event.tick - last));
    last = event.tick;
    const uint8_t status = event.bytes[0];
    std::size_t from = 0;
    if (status < 0xF0) {
      if (status == running) from = 1;
      running = status;
    } else {
      running = 0;  // sequencers restart running status after system and meta events
      if (status == 0xF0) {
        // System exclusive: F0, length, data up to and with F7.
        body.push_back(0xF0);
        putVariable(body, event.bytes.size() - 1);
        from = 1;
      }
    }
    body.insert(body.end(), event.bytes.begin() + static_cast<long>(from), event.bytes.end());
  }
  putVariable(body, 0);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
  putNumber(chunk, body.size(), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

Track conductorTrack(Random& random, int64_t length) {
  Track track;
  track.meta(0, 0x03, "Conductor");
  track.meta(0, 0x02, "(c) benchmark data, free to use");
  track.add(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
  track.add(0, {0xFF, 0x59, 0x02, 0xFE, 0});
  for (int i = 0; i < tempoChanges; ++i) {
    const int64_t tick = length * i / tempoChanges;
    const uint32_t microseconds = static_cast<uint32_t>(random.between(300000, 900000));
    track.add(tick, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                     static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)});
  }
  for (int i = 1; i < 40; ++i) {
    const int64_t tick = length * i / 40 / (4 * ticksPerQuarter) * (4 * ticksPerQuarter);
    track.meta(tick, 0x06, "Section " + std::to_string(i));
    if (i % 10 == 5) track.add(tick, {0xFF, 0x58, 0x04, 3, 2, 24, 8});
    if (i % 10 == 6) track.add(tick, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
  }
  return track;
}

const char* const lyricWords[] = {"la", "da", "so", "mi", "oh", "night", "rain", "home", "away", "light"};

// One instrument track of `notes` notes on `channel`; returns the tick of its last event.
int64_t instrumentTrack(Random& random, Track& track, int channel, long notes) {
  const bool drums = channel == 9;
  const bool noteOffMessages = channel % 3 == 0;  // the others end notes with velocity 0
  const uint8_t on = static_cast<uint8_t>(0x90 | channel);
  const uint8_t off = static_cast<uint8_t>(0x80 | channel);
  auto control = [&](int64_t tick, int number, int value) {
    track.add(tick, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(number),
                     static_cast<uint8_t>(value)});
  };

  track.meta(0, 0x03, "Track " + std::to_string(channel + 1));
  track.meta(0, 0x04, drums ? "Drum Kit" : "Instrument " + std::to_string(channel + 1));
  track.add(0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});  // General MIDI on
  track.add(0, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(random.below(128))});
  control(0, 7, random.between(70, 120));
  control(0, 10, random.below(128));
  control(0, 91, random.between(20, 60));

  int64_t tick = ticksPerQuarter;
  int64_t end = tick;
  int center = random.between(40, 76);
  long written = 0;
  int64_t keyEnd[128] = {};  // when the last note of each key ends
  while (written < notes) {
    // A chord or a single note, sometimes legato (overlapping the next one).
    const int voices = drums ? random.between(1, 3) : (random.chance(40) ? random.between(2, 4) : 1);
    const int length = drums ? random.between(20, 120) : ticksPerQuarter / 8 * random.between(1, 6);
    for (int v = 0; v < voices && written < notes; ++v, ++written) {
      // A key that is still sounding is mostly avoided; now and then it is
      // struck again, which ends the sounding note early.
      int key = 0;
      for (int attempt = 0; attempt < 4; ++attempt) {
        key = drums ? random.between(35, 81) : std::clamp(center + random.between(-12, 12), 0, 127);
        if (keyEnd[key] <= tick) break;
      }
      const int velocity = random.between(30, 127);
      const int64_t stop = tick + length + (random.chance(20) ? random.between(0, 240) : 0);
      track.add(tick, {on, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
      if (noteOffMessages) {
        track.add(stop, {off, static_cast<uint8_t>(key), static_cast<uint8_t>(random.between(0, 127))}, 0);
      } else {
        track.add(stop, {on, static_cast<uint8_t>(key), 0}, 0);
      }
      keyEnd[key] = std::max(keyEnd[key], stop);
      end = std::max(end, stop);
    }
    center = std::clamp(center + random.between(-3, 3), 30, 90);

    if (random.chance(6)) {  // a controller move
      static const int numbers[] = {1, 7, 10, 11, 64, 64, 91, 93, 74, 71};
      control(tick + random.below(60), numbers[random.below(10)], random.below(128));
    }
    if (!drums && random.chance(3)) {  // a pitch-bend run
      int bend = 8192;
      for (int i = 0; i < 12; ++i) {
        bend = std::clamp(bend + random.between(-600, 600), 0, 16383);
        track.add(tick + i * 10, {static_cast<uint8_t>(0xE0 | channel), static_cast<uint8_t>(bend & 0x7F),
                                  static_cast<uint8_t>(bend >> 7)});
      }
      track.add(tick + 130, {static_cast<uint8_t>(0xE0 | channel), 0x00, 0x40});
    }
    if (random.chance(1)) {
      track.add(tick, {static_cast<uint8_t>(0xD0 | channel), static_cast<uint8_t>(random.below(128))});
    }
    if (random.below(1000) == 0) {
      track.add(tick, {static_cast<uint8_t>(0xA0 | channel), static_cast<uint8_t>(center),
                       static_cast<uint8_t>(random.below(128))});
    }
    if (random.below(2000) == 0) {
      track.add(tick, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(random.below(128))});
    }
    if (random.below(5000) == 0) {
      track.add(tick, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});  // GS reset
    }
    if (random.below(400) == 0) track.meta(tick, 0x05, lyricWords[random.below(10)]);
    if (random.below(3000) == 0) track.meta(tick, 0x01, "benchmark text event");

    // The next chord comes soon, so that notes overlap; a million notes then
    // fill about 900 bars, inside the default bar window of 1000 bars.
    tick += ticksPerQuarter / 16 * random.between(1, 2);
  }
  return end;
}

// Appends the file header and the encoded tracks to `file`; returns the events.
std::size_t encodeFile(std::vector<uint8_t>& file, std::vector<Track>& tracks, int division = ticksPerQuarter) {
  file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  putNumber(file, tracks.size(), 2);
  putNumber(file, static_cast<uint64_t>(division), 2);
  std::size_t events = 0;
  for (Track& track : tracks) {
    events += track.events.size() + 1;
    const std::vector<uint8_t> chunk = encodeTrack(track);
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return events;
}

// A conductor track of `events` tempo changes, one every 4 ticks, each to a
// tempo other than the one before (a slow sweep with jitter), and a track
// with a note on every beat, so that the note starts show the tempo map. The
// default division is such that a million changes still lie inside the
// default bar window (1,000 bars of 4 beats); 30,000 keeps 30 million there.
std::vector<Track> tempoDenseFile(long events, int division) {
  Random random{987654321};
  std::vector<Track> tracks(2);
  Track& conductor = tracks[0];
  conductor.meta(0, 0x03, "Tempo map");
  uint32_t previous = 0;
  for (long i = 0; i < events; ++i) {
    const double sweep = 150000.0 * std::sin(static_cast<double>(i) * 0.0007);
    uint32_t microseconds = static_cast<uint32_t>(500000 + static_cast<int>(sweep) + random.between(-3000, 3000));
    if (microseconds == previous) ++microseconds;
    previous = microseconds;
    conductor.add(4 * i, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                          static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)});
  }
  Track& notes = tracks[1];
  notes.meta(0, 0x03, "Beats");
  const int64_t length = 4 * static_cast<int64_t>(events);
  for (int64_t tick = 0; tick < length; tick += division) {
    notes.add(tick, {0x90, 60, 100});
    notes.add(tick + division / 4, {0x80, 60, 64}, 0);
  }
  return tracks;
}

// 1,000 system-exclusive messages of 16 KiB and 20,000 text events of 127
// bytes (texts, lyrics, markers, cue points, instrument names), with some
// sequencer-specific and unknown meta events, all inside the default bar
// window. Meta lengths stay below 128: a one-byte length in every reader.
std::vector<Track> dumpHeavyFile() {
  Random random{24680};
  std::vector<Track> tracks(2);
  Track& dumps = tracks[0];
  dumps.meta(0, 0x03, "Dumps");
  for (int i = 0; i < 1000; ++i) {
    std::vector<uint8_t> bytes{0xF0, 0x43};
    for (int k = 0; k < 16 * 1024 - 3; ++k) bytes.push_back(static_cast<uint8_t>(random.below(128)));
    bytes.push_back(0xF7);
    dumps.add(i * 60, std::move(bytes));
    std::vector<uint8_t> specific{0xFF, 0x7F, 120};
    std::vector<uint8_t> other{0xFF, static_cast<uint8_t>(0x60 + i % 8), 100};
    for (int k = 0; k < 120; ++k) specific.push_back(static_cast<uint8_t>(random.below(256)));
    for (int k = 0; k < 100; ++k) other.push_back(static_cast<uint8_t>(random.below(256)));
    dumps.add(i * 60 + 30, std::move(specific));
    dumps.add(i * 60 + 30, std::move(other));
  }
  Track& texts = tracks[1];
  static const uint8_t kinds[] = {0x01, 0x05, 0x06, 0x07, 0x04};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int k = 0; k < 127; ++k) text += static_cast<char>(random.between(0x20, 0x7E));
    texts.meta(i * 3, kinds[i % 5], text);
    if (i % 20 == 0) {
      texts.add(i * 3, {0x90, 60, 100});
      texts.add(i * 3 + 2, {0x80, 60, 64}, 0);
    }
  }
  return tracks;
}

void usage(const char* program) {
  std::printf("usage: %s [--tracks N] OUTPUT [NOTES [SEED]]\n"
              "       %s --tempo EVENTS OUTPUT [DIVISION]\n"
              "       %s --dumps OUTPUT\n",
              program, program, program);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint8_t> file;
  std::size_t events = 0;
  long notes = 0;
  int trackCount = defaultInstrumentTracks + 1;
  const char* output = nullptr;
  if (argc >= 2 && std::string(argv[1]) == "--tempo") {
    const int division = argc == 5 ? std::atoi(argv[4]) : 1920;
    if ((argc != 4 && argc != 5) || std::strtol(argv[2], nullptr, 10) <= 0 || division < 4 || division > 32767) {
      usage(argv[0]);
      return 2;
    }
    output = argv[3];
    std::vector<Track> tracks = tempoDenseFile(std::strtol(argv[2], nullptr, 10), division);
    trackCount = static_cast<int>(tracks.size());
    notes = static_cast<long>(tracks[1].events.size() / 2);
    events = encodeFile(file, tracks, division);
  } else if (argc >= 2 && std::string(argv[1]) == "--dumps") {
    if (argc != 3) {
      usage(argv[0]);
      return 2;
    }
    output = argv[2];
    std::vector<Track> tracks = dumpHeavyFile();
    trackCount = static_cast<int>(tracks.size());
    notes = 1000;
    events = encodeFile(file, tracks);
  } else {
    int first = 1;
    if (argc >= 3 && std::string(argv[1]) == "--tracks") {
      trackCount = std::atoi(argv[2]);
      first = 3;
    }
    const int rest = argc - first;
    if (rest < 1 || rest > 3 || trackCount < 2 || trackCount > 65535) {
      usage(argv[0]);
      return 2;
    }
    output = argv[first];
    notes = rest > 1 ? std::strtol(argv[first + 1], nullptr, 10) : 1000000;
    const uint64_t seed = rest > 2 ? std::strtoull(argv[first + 2], nullptr, 10) : 1;
    if (notes < 0) {
      std::printf("NOTES must not be negative\n");
      return 2;
    }
    Random random{seed * 2654435761ULL + 12345};

    const int instrumentTracks = trackCount - 1;
    std::vector<Track> tracks(static_cast<std::size_t>(trackCount));
    int64_t length = 0;
    for (int i = 0; i < instrumentTracks; ++i) {
      // Channels 1 to 9 and 11 to 15, and the drums on channel 10 last of
      // every 15 tracks.
      const int slot = i % 15;
      const int channel = slot == 14 ? 9 : (slot < 9 ? slot : slot + 1);
      const long share = notes / instrumentTracks + (i < notes % instrumentTracks ? 1 : 0);
      length = std::max(length, instrumentTrack(random, tracks[static_cast<std::size_t>(i) + 1], channel, share));
    }
    tracks[0] = conductorTrack(random, length);
    events = encodeFile(file, tracks);
  }

  std::FILE* out = std::fopen(output, "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
    std::printf("cannot write %s\n", output);
    return 1;
  }
  std::printf("%s: %zu bytes, %d tracks, %ld notes, %zu events\n", output, file.size(), trackCount, notes, events);
  return 0;
}
