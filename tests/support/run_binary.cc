// Running the scorgen binary in a directory of its own, as a user would.
#include "run_binary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

RunResult runBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::string& directory, const std::vector<std::string>& environment,
                    const std::string& input) {
  TempDir capture;
  const std::string outPath = capture.file("stdout");
  const std::string errPath = capture.file("stderr");
  const std::string inPath = capture.file("stdin");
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
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.output = readFile(outPath);
  result.errors = readFile(errPath);
  return result;
}

bool commandExists(const std::string& name) {
  const std::string command = "command -v '" + name + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace scorgen::testing
