// Benchmark driver: converts MIDI files with scorgen and dumps them with
// midicsv, alternating, and reports medians, their ratio, peak memory and
// scorgen's instructions per MIDI event.
//
//   bench [--runs N] [--midicsv PATH] [--no-callgrind] [--default-only] [--sequence NAME] SCORGEN MIDIFILE...
//
// Each file is converted twice over: with the default settings (no project
// file; the first run writes the default one) and with a project file that
// asks for six p-fields including cps (left out with --default-only). The work happens in a fresh folder
// under $TMPDIR (or /tmp), which is removed at the end.
//
// Each measured run of scorgen is compared with the I/O floor too: a child
// that reads the MIDI file once and writes as many bytes as the score has
// once. With --sequence, the files are one shape NAME: a run converts every
// file once, one after the other (each in its folder), and midicsv dumps
// them likewise; the files that midicsv does not read are left out of both.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Measurement {
  double seconds = 0.0;
  long peakKiB = 0;  // peak resident set size of the child
  bool ok = false;
};

// Runs `args` in `folder`; measures wall time and the child's peak resident
// memory. Its standard output and error go to a pipe that is read and
// dropped, as a terminal takes them: a file there would be replaced at
// every run, a cost of the measurement, not of the program.
Measurement runProgram(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Measurement result;
  int console[2];
  if (pipe(console) != 0) return result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    close(console[0]);
    close(console[1]);
    return result;
  }
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    dup2(console[1], 1);
    dup2(console[1], 2);
    close(console[0]);
    close(console[1]);
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(console[1]);
  static char dropped[4096];
  while (read(console[0], dropped, sizeof dropped) > 0) {
  }
  close(console[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKiB = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) != 127;
  return result;
}

// The I/O floor of a conversion: reads `input` once through a 64 KiB buffer
// and writes `bytes` bytes into `output` once, in a forked child like the
// programs, so that the same process costs are counted. `replacing`: the
// bytes go to a new file beside `output` that a rename then puts over it,
// as scorgen puts its outputs in place (the old file stays whole until the
// new one is), instead of into `output` truncated.
Measurement runFloor(const fs::path& input, const fs::path& output, uintmax_t bytes, bool replacing) {
  Measurement result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    static char buffer[65536] = {};
    const int in = open(input.c_str(), O_RDONLY);
    if (in < 0) _exit(127);
    while (read(in, buffer, sizeof buffer) > 0) {
    }
    close(in);
    const std::string fresh = output.string() + ".new";
    const char* const written = replacing ? fresh.c_str() : output.c_str();
    const int out = open(written, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(127);
    for (uintmax_t left = bytes; left > 0;) {
      const std::size_t piece = left < sizeof buffer ? static_cast<std::size_t>(left) : sizeof buffer;
      if (write(out, buffer, piece) != static_cast<ssize_t>(piece)) _exit(127);
      left -= piece;
    }
    if (close(out) != 0) _exit(127);
    _exit(!replacing || rename(written, output.c_str()) == 0 ? 0 : 127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKiB = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// A wall time as the report shows it: milliseconds below a tenth of a second.
std::string timeText(double seconds) {
  char text[32];
  if (seconds < 0.1) {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1000.0);
  } else {
    std::snprintf(text, sizeof text, "%.3f s", seconds);
  }
  return text;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// MIDI events of the file as midicsv lists them: every record but the file
// header, the track starts and the end of file.
long countEvents(const fs::path& csv) {
  std::ifstream in(csv);
  long events = 0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find(',');
    const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos) continue;
    std::size_t type = second + 1;
    while (type < line.size() && line[type] == ' ') ++type;
    const std::string kind = line.substr(type, line.find(',', type) - type);
    if (kind != "Header" && kind != "Start_track" && kind != "End_of_file") ++events;
  }
  return events;
}

// Instructions executed by `args` under callgrind; 0 when it did not run.
double countInstructions(const std::vector<std::string>& args, const fs::path& folder) {
  const fs::path out = folder / "callgrind.out";
  std::vector<std::string> command{"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string()};
  command.insert(command.end(), args.begin(), args.end());
  if (!runProgram(command, folder).ok) return 0.0;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
      return std::strtod(line.c_str() + line.find(':') + 1, nullptr);
    }
  }
  return 0.0;
}

const char sixFieldProject[] =
    "p_pch\n"
    "p_midinote\n"
    "p_midivelocity\n"
    "p_maxamplitude 32000\n"
    "p_cps scorgen.cps\n"
    "p_fixeddB -6\n";

struct Setting {
  const char* name;
  const char* project;  // null: the default settings
};

void usage(const char* program) {
  std::printf(
      "usage: %s [--runs N] [--midicsv PATH] [--no-callgrind] [--default-only] [--sequence NAME] SCORGEN "
      "MIDIFILE...\n",
      program);
}

struct Options {
  int runs = 5;
  std::string midicsv = "/usr/bin/midicsv";
  bool callgrind = true;
  bool defaultOnly = false;
  std::string sequence;  // empty: each file is a shape of its own
  std::string scorgen;
  std::vector<fs::path> midis;
};

// A folder of its own for one file and setting, with the file as bench.mid.
fs::path prepareFolder(const fs::path& work, const std::string& name, const fs::path& midi, const Setting& setting) {
  const fs::path folder = work / name;
  fs::create_directories(folder);
  fs::copy_file(midi, folder / "bench.mid", fs::copy_options::overwrite_existing);
  if (setting.project) std::ofstream(folder / "scorgen.pro") << setting.project;
  return folder;
}

uintmax_t scoreSize(const fs::path& folder) {
  std::error_code error;
  const uintmax_t bytes = fs::file_size(folder / "bench.sco", error);
  return error ? uintmax_t{0} : bytes;
}

// Every file by itself: medians of alternating runs of scorgen, midicsv and
// the I/O floor; returns the number of failures.
int measureFiles(const Options& options, const fs::path& work) {
  static const Setting settings[] = {{"default", nullptr}, {"six p-fields", sixFieldProject}};
  int failures = 0;
  for (std::size_t f = 0; f < options.midis.size(); ++f) {
    const fs::path& midi = options.midis[f];
    std::printf("%s (%ju bytes)\n", midi.filename().c_str(), static_cast<uintmax_t>(fs::file_size(midi)));
    for (const Setting& setting : settings) {
      if (options.defaultOnly && setting.project != nullptr) continue;
      const fs::path folder =
          prepareFolder(work, std::to_string(f + 1) + "-" + (setting.project ? "six" : "default"), midi, setting);
      const std::vector<std::string> convert{options.scorgen, "bench.mid"};
      const std::vector<std::string> dump{options.midicsv, "bench.mid", "bench.csv"};
      // One run each first: it writes the default files and fills the page cache.
      runProgram(convert, folder);
      runProgram(dump, folder);
      const uintmax_t scoreBytes = scoreSize(folder);

      std::vector<double> ours, theirs, floors, replacingFloors;
      long oursPeak = 0, theirsPeak = 0;
      for (int run = 0; run < options.runs; ++run) {
        const Measurement a = runProgram(convert, folder);
        const Measurement b = runProgram(dump, folder);
        const Measurement c = runFloor(folder / "bench.mid", folder / "floor.out", scoreBytes, false);
        const Measurement d = runFloor(folder / "bench.mid", folder / "floor-replaced.out", scoreBytes, true);
        if (!a.ok || !b.ok || !c.ok || !d.ok) {
          std::printf("  %s: a program did not run\n", setting.name);
          ++failures;
          break;
        }
        ours.push_back(a.seconds);
        theirs.push_back(b.seconds);
        floors.push_back(c.seconds);
        replacingFloors.push_back(d.seconds);
        oursPeak = std::max(oursPeak, a.peakKiB);
        theirsPeak = std::max(theirsPeak, b.peakKiB);
      }
      fs::remove(folder / "floor.out");
      fs::remove(folder / "floor-replaced.out");
      if (ours.empty()) continue;
      const long events = countEvents(folder / "bench.csv");
      const double oursMedian = median(ours), theirsMedian = median(theirs), floorMedian = median(floors);
      const double replacingMedian = median(replacingFloors);
      std::printf("  %-13s scorgen %s  midicsv %s  ratio %.2f  I/O floor %s  scorgen / floor %.2f"
                  "  replacing %s  scorgen / that %.2f"
                  "  peak RSS scorgen %ld KiB  midicsv %ld KiB  (%d runs each, %ld events, score %ju bytes)\n",
                  setting.name, timeText(oursMedian).c_str(), timeText(theirsMedian).c_str(),
                  oursMedian / theirsMedian, timeText(floorMedian).c_str(), oursMedian / floorMedian,
                  timeText(replacingMedian).c_str(), oursMedian / replacingMedian, oursPeak, theirsPeak, options.runs,
                  events, scoreBytes);
      if (options.callgrind && events > 0) {
        const double ir = countInstructions(convert, folder);
        const double irDump = countInstructions(dump, folder);
        std::printf("  %-13s instructions: scorgen %.0f  midicsv %.0f;  per event: scorgen %.0f  midicsv %.0f\n",
                    setting.name, ir, irDump, ir / events, irDump / events);
      }
      std::fflush(stdout);
    }
  }
  return failures;
}

// The files as one shape with the default settings: a run converts them all
// once, one after the other, and midicsv dumps them likewise. Only the files
// that midicsv reads count; returns the number of failures.
int measureSequence(const Options& options, const fs::path& work) {
  const Setting setting{"default", nullptr};
  std::vector<fs::path> folders;
  std::size_t left = 0;
  for (std::size_t f = 0; f < options.midis.size(); ++f) {
    const fs::path folder = prepareFolder(work, "sequence-" + std::to_string(f + 1), options.midis[f], setting);
    // One run each first, as for a single file; a file midicsv does not read
    // (an error, or no end within 10 seconds) is left out.
    runProgram({options.scorgen, "bench.mid"}, folder);
    int status = 0;
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      alarm(10);  // some damaged files keep midicsv reading forever: it does not read those
      execl(options.midicsv.c_str(), options.midicsv.c_str(), "bench.mid", "bench.csv", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++left;
      continue;
    }
    folders.push_back(folder);
  }
  std::printf("%s: %zu files, one run each in sequence (%zu more that midicsv does not read left out)\n",
              options.sequence.c_str(), folders.size(), left);
  std::vector<double> ours, theirs;
  for (int run = 0; run < options.runs; ++run) {
    double a = 0.0, b = 0.0;
    for (const fs::path& folder : folders) {
      const Measurement m = runProgram({options.scorgen, "bench.mid"}, folder);
      if (!m.ok) return 1;
      a += m.seconds;
    }
    for (const fs::path& folder : folders) {
      const Measurement m = runProgram({options.midicsv, "bench.mid", "bench.csv"}, folder);
      if (!m.ok) return 1;
      b += m.seconds;
    }
    ours.push_back(a);
    theirs.push_back(b);
  }
  long events = 0;
  for (const fs::path& folder : folders) events += countEvents(folder / "bench.csv");
  const double oursMedian = median(ours), theirsMedian = median(theirs);
  std::printf("  %-13s scorgen %s  midicsv %s  ratio %.2f  (%d runs each, %ld events)\n", setting.name,
              timeText(oursMedian).c_str(), timeText(theirsMedian).c_str(), oursMedian / theirsMedian, options.runs,
              events);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--midicsv" && i + 1 < argc) {
      options.midicsv = argv[++i];
    } else if (arg == "--no-callgrind") {
      options.callgrind = false;
    } else if (arg == "--default-only") {
      options.defaultOnly = true;
    } else if (arg == "--sequence" && i + 1 < argc) {
      options.sequence = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      usage(argv[0]);
      return 2;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 2) {
    usage(argv[0]);
    return 2;
  }
  options.scorgen = fs::absolute(positional[0]).string();
  for (std::size_t f = 1; f < positional.size(); ++f) options.midis.push_back(fs::absolute(positional[f]));

  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/scorgen-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::printf("cannot create a work folder\n");
    return 1;
  }
  const fs::path work = pattern;
  const int failures = options.sequence.empty() ? measureFiles(options, work) : measureSequence(options, work);
  std::error_code error;
  fs::remove_all(work, error);
  return failures == 0 ? 0 : 1;
}
