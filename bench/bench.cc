// Benchmark driver: converts MIDI files with scorgen and dumps them with
// midicsv, alternating, and reports medians, their ratio, peak memory and
// scorgen's instructions per MIDI event.
//
//   bench [--runs N] [--midicsv PATH] [--no-callgrind] [--default-only] SCORGEN MIDIFILE...
//
// Each file is converted twice over: with the default settings (no project
// file; the first run writes the default one) and with a project file that
// asks for six p-fields including cps (left out with --default-only). The work happens in a fresh folder
// under $TMPDIR (or /tmp), which is removed at the end.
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

// Runs `args` in `folder` with standard output into `stdoutFile`; measures
// wall time and the child's peak resident memory.
Measurement runProgram(const std::vector<std::string>& args, const fs::path& folder, const fs::path& stdoutFile) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Measurement result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(127);
    dup2(out, 1);
    dup2(out, 2);
    close(out);
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKiB = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) != 127;
  return result;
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
  if (!runProgram(command, folder, folder / "callgrind.log").ok) return 0.0;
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
  std::printf("usage: %s [--runs N] [--midicsv PATH] [--no-callgrind] [--default-only] SCORGEN MIDIFILE...\n",
              program);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string midicsv = "/usr/bin/midicsv";
  bool callgrind = true;
  bool defaultOnly = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--midicsv" && i + 1 < argc) {
      midicsv = argv[++i];
    } else if (arg == "--no-callgrind") {
      callgrind = false;
    } else if (arg == "--default-only") {
      defaultOnly = true;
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
  const std::string scorgen = fs::absolute(positional[0]).string();

  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/scorgen-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::printf("cannot create a work folder\n");
    return 1;
  }
  const fs::path work = pattern;

  static const Setting settings[] = {{"default", nullptr}, {"six p-fields", sixFieldProject}};
  int failures = 0;
  for (std::size_t f = 1; f < positional.size(); ++f) {
    const fs::path midi = fs::absolute(positional[f]);
    std::printf("%s (%ju bytes)\n", midi.filename().c_str(), static_cast<uintmax_t>(fs::file_size(midi)));
    for (const Setting& setting : settings) {
      if (defaultOnly && setting.project != nullptr) continue;
      const fs::path folder = work / (std::to_string(f) + "-" + (setting.project ? "six" : "default"));
      fs::create_directories(folder);
      fs::copy_file(midi, folder / "bench.mid", fs::copy_options::overwrite_existing);
      if (setting.project) std::ofstream(folder / "scorgen.pro") << setting.project;

      const std::vector<std::string> convert{scorgen, "bench.mid"};
      const std::vector<std::string> dump{midicsv, "bench.mid", "bench.csv"};
      // One run each first: it writes the default files and fills the page cache.
      runProgram(convert, folder, folder / "console.txt");
      runProgram(dump, folder, folder / "midicsv.txt");

      std::vector<double> ours, theirs;
      long oursPeak = 0, theirsPeak = 0;
      for (int run = 0; run < runs; ++run) {
        const Measurement a = runProgram(convert, folder, folder / "console.txt");
        const Measurement b = runProgram(dump, folder, folder / "midicsv.txt");
        if (!a.ok || !b.ok) {
          std::printf("  %s: a program did not run\n", setting.name);
          ++failures;
          break;
        }
        ours.push_back(a.seconds);
        theirs.push_back(b.seconds);
        oursPeak = std::max(oursPeak, a.peakKiB);
        theirsPeak = std::max(theirsPeak, b.peakKiB);
      }
      if (ours.empty()) continue;
      const long events = countEvents(folder / "bench.csv");
      std::error_code sizeError;
      const uintmax_t scoreBytes = fs::file_size(folder / "bench.sco", sizeError);
      const double oursMedian = median(ours), theirsMedian = median(theirs);
      std::printf("  %-13s scorgen %.3f s  midicsv %.3f s  ratio %.2f  peak RSS scorgen %ld KiB  midicsv %ld KiB"
                  "  (%d runs each, %ld events, score %ju bytes)\n",
                  setting.name, oursMedian, theirsMedian, oursMedian / theirsMedian, oursPeak, theirsPeak, runs,
                  events, sizeError ? uintmax_t{0} : scoreBytes);
      if (callgrind && events > 0) {
        const double ir = countInstructions(convert, folder);
        const double irDump = countInstructions(dump, folder);
        std::printf("  %-13s instructions per event: scorgen %.0f  midicsv %.0f\n", setting.name, ir / events,
                    irDump / events);
      }
      std::fflush(stdout);
    }
  }
  std::error_code error;
  fs::remove_all(work, error);
  return failures == 0 ? 0 : 1;
}
