// Running the scorgen binary in a directory of its own, as a user would.
#pragma once

#include <string>
#include <vector>

namespace scorgen::testing {

struct RunResult {
  int status = -1;     // exit status, or -1 when the program did not exit normally
  int signal = 0;      // the signal that ended the program, or 0
  std::string output;  // everything it printed on standard output
  std::string errors;  // standard error (the program never writes there)
  long peakRssKb = 0;  // peak resident set size of the run, in KiB
};

/// A run started by startBinary and not yet waited for.
struct RunningBinary {
  int pid = -1;
  std::string captureDir;  // holds stdout, stderr and stdin of the run
};

/// Runs `binary` with `args` in `directory`, with `environment` added
/// (KEY=VALUE) to a fixed base (TZ=UTC, SOURCE_DATE_EPOCH) and `input` as
/// standard input.
RunResult runBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::string& directory, const std::vector<std::string>& environment = {},
                    const std::string& input = "");

/// The two halves of runBinary, for runs that go on at the same time: the
/// child is started at once; finishBinary waits for it and removes
/// `running.captureDir`. With a `startGate` file, the child waits for a
/// shared lock on it before it runs the binary, so that runs held back by an
/// exclusive lock of the caller all begin when it is released.
RunningBinary startBinary(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& directory, const std::vector<std::string>& environment = {},
                          const std::string& input = "", const std::string& startGate = "");
RunResult finishBinary(RunningBinary& running);

/// A fresh temporary directory, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// The fixed clock of the test runs: Sat Dec 21 12:18:52 1996 UTC.
inline constexpr const char* testEpoch = "851170732";

/// The program file that the command `name` runs: `name` itself when it holds
/// a "/", otherwise the first executable regular file of that name in the
/// directories of PATH. Empty when there is none. Looked up directly, without
/// a shell, so that a busy machine cannot make an installed tool look absent.
std::string commandPath(const std::string& name);

/// True when commandPath finds the command.
bool commandExists(const std::string& name);

}  // namespace scorgen::testing
