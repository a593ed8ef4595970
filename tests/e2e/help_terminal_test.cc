// The help screen at a terminal: it waits for Enter only when standard input
// and standard output are both terminals. Redirected either way, it prints the
// whole text, prompt included, and ends without reading a key. (With neither
// a terminal, the cases help-* show the same text.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "hex_fixture.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

const std::string prompt = "press enter to continue\n";

std::string helpText() { return readFile((fs::path(SCORGEN_CASES_DIR) / "help-h" / "stdout").string()); }

// A pseudo-terminal whose slave side neither echoes nor turns "\n" into
// "\r\n", so that what the program writes arrives unchanged. The test holds
// the slave side open itself, so that the master side does not report a
// hang-up before the program has opened it.
struct Terminal {
  int master = -1;
  int slave = -1;
  std::string slaveName;
  Terminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slaveName = ptsname(master);
    slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    termios modes{};
    if (slave < 0 || tcgetattr(slave, &modes) != 0) return;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (tcsetattr(slave, TCSANOW, &modes) != 0) slaveName.clear();
  }
  ~Terminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  bool usable() const { return master >= 0 && slave >= 0 && !slaveName.empty(); }
};

// Runs `scorgen -h` with the terminal as standard input, standard output, or
// both. A side that is not the terminal is `inputPipe` (input, a pipe that
// the test keeps open and never writes to, so that a read would block) or the
// file `outputFile`.
pid_t startHelp(const Terminal& terminal, int inputPipe, const std::string& outputFile) {
  const pid_t child = fork();
  if (child != 0) return child;
  setsid();
  const int slave = open(terminal.slaveName.c_str(), O_RDWR);  // the program's controlling terminal
  if (slave < 0) _exit(126);
  const int in = inputPipe >= 0 ? inputPipe : slave;
  const int out = outputFile.empty() ? slave : open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(slave, 2);
  alarm(60);  // a run that waits for ever ends its test
  execl(SCORGEN_BINARY, SCORGEN_BINARY, "-h", static_cast<char*>(nullptr));
  _exit(127);
}

// Appends what the terminal delivers until `done(text)` holds or `seconds`
// have passed.
template <typename Done>
void readUntil(int master, std::string& text, Done done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done(text)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd watch{master, POLLIN, 0};
    const int ready = poll(&watch, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char piece[4096];
    const ssize_t n = read(master, piece, sizeof piece);
    if (n <= 0) return;
    text.append(piece, static_cast<std::size_t>(n));
  }
}

// Waits up to `seconds` for the child: its exit status, or -1 after killing it.
int waitFor(pid_t child, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

TEST(HelpAtTerminal, WaitsForEnterWhenBothSidesAreTerminals) {
  Terminal terminal;
  if (!terminal.usable()) GTEST_SKIP() << "no pseudo-terminal available";
  const std::string expected = helpText();
  const pid_t child = startHelp(terminal, -1, "");
  ASSERT_GT(child, 0);

  std::string shown;
  readUntil(terminal.master, shown, [](const std::string& t) { return t.find(prompt) != std::string::npos; }, 30);
  ASSERT_NE(shown.find(prompt), std::string::npos) << shown;
  // Nothing follows the prompt, and the program is still there, until Enter.
  readUntil(terminal.master, shown, [](const std::string&) { return false; }, 0.3);
  EXPECT_EQ(shown, expected.substr(0, expected.find(prompt) + prompt.size()));
  EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the help screen did not wait for Enter";

  ASSERT_EQ(write(terminal.master, "\n", 1), 1);
  readUntil(terminal.master, shown, [&](const std::string& t) { return t.size() >= expected.size(); }, 30);
  EXPECT_EQ(waitFor(child, 30), 0);
  EXPECT_EQ(shown, expected);
}

// `scorgen -h > help.txt` typed at a terminal, and `cmd | scorgen -h` shown
// on one: the whole text at once, without a key pressed.
TEST(HelpAtTerminal, OutputToFileEndsWithoutAKey) {
  Terminal terminal;
  if (!terminal.usable()) GTEST_SKIP() << "no pseudo-terminal available";
  TempDir work;
  const pid_t child = startHelp(terminal, -1, work.file("help.txt"));
  ASSERT_GT(child, 0);
  EXPECT_EQ(waitFor(child, 30), 0) << "the help screen waited for a key";
  EXPECT_EQ(readFile(work.file("help.txt")), helpText());
}

TEST(HelpAtTerminal, InputFromPipeEndsWithoutAKey) {
  Terminal terminal;
  if (!terminal.usable()) GTEST_SKIP() << "no pseudo-terminal available";
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  const pid_t child = startHelp(terminal, input[0], "");
  close(input[0]);
  ASSERT_GT(child, 0);
  const std::string expected = helpText();
  std::string shown;
  readUntil(terminal.master, shown, [&](const std::string& t) { return t.size() >= expected.size(); }, 30);
  EXPECT_EQ(waitFor(child, 30), 0) << "the help screen waited for a key";
  close(input[1]);
  EXPECT_EQ(shown, expected);
}

}  // namespace
