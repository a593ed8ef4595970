// Running the scorgen binary in a directory of its own, as a user would.
#include "run_binary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "hex_fixture.h"

extern char** environ;

namespace scorgen::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scorgen-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

RunningBinary startBinary(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& directory, const std::vector<std::string>& environment,
                          const std::string& input, const std::string& startGate) {
  std::string capture = (std::filesystem::temp_directory_path() / "scorgen-run-XXXXXX").string();
  if (mkdtemp(capture.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::string outPath = capture + "/stdout";
  const std::string errPath = capture + "/stderr";
  const std::string inPath = capture + "/stdin";
  writeFile(inPath, input);

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SSDIR=", 0) == 0 || entry.rfind("TZ=", 0) == 0 || entry.rfind("SOURCE_DATE_EPOCH=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  env.push_back("TZ=UTC");
  env.push_back(std::string("SOURCE_DATE_EPOCH=") + testEpoch);
  for (const std::string& e : environment) env.push_back(e);

  std::vector<char*> argv;
  std::string program = binary;
  argv.push_back(program.data());
  std::vector<std::string> argsCopy = args;
  for (std::string& a : argsCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(127);
    alarm(300);  // a run that hangs is killed and fails its test
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!startGate.empty()) {
      // The caller's descriptors go first: one of them holds the lock.
      for (int fd = 3; fd < 1024; ++fd) close(fd);
      const int gate = open(startGate.c_str(), O_RDONLY);
      if (gate < 0 || flock(gate, LOCK_SH) != 0) _exit(127);
      close(gate);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return RunningBinary{child, capture};
}

RunResult finishBinary(RunningBinary& running) {
  int wstatus = 0;
  struct rusage usage {};
  while (wait4(running.pid, &wstatus, 0, &usage) < 0 && errno == EINTR) {
  }
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  result.peakRssKb = usage.ru_maxrss;
  result.output = readFile(running.captureDir + "/stdout");
  result.errors = readFile(running.captureDir + "/stderr");
  std::error_code error;
  std::filesystem::remove_all(running.captureDir, error);
  running.pid = -1;
  return result;
}

RunResult runBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::string& directory, const std::vector<std::string>& environment,
                    const std::string& input) {
  RunningBinary running = startBinary(binary, args, directory, environment, input);
  return finishBinary(running);
}

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string commandPath(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return isExecutableFile(name) ? name : "";
  const char* path = std::getenv("PATH");
  const std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = directories.find(':', start);
    const std::string directory = directories.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty entry stands for the current directory.
    const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

bool commandExists(const std::string& name) { return !commandPath(name).empty(); }

}  // namespace scorgen::testing
