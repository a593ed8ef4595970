// The score and the orchestra are written whole or not at all: a full file
// system, a kill or a concurrent run never leaves a half-written or mixed
// file under an output's name, an output never replaces a file the run
// reads, and no text of the project, the command line or a file name gets
// out of its comment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hex_fixture.h"
#include "run_binary.h"
#include "tool_check.h"

namespace fs = std::filesystem;
using namespace scorgen::testing;

namespace {

// A format-1 song: a tempo track and `tracks` tracks of `notes` notes each.
std::string song(int tracks, int notes) {
  auto chunk = [](const std::string& events) {
    return "MTrk" + be32(static_cast<uint32_t>(events.size())) + events;
  };
  const std::string endOfTrack = bytesToString(parseHexFixture("00 FF 2F 00"));
  std::string file = "MThd" + be32(6) + be16(1) + be16(static_cast<uint16_t>(tracks + 1)) + be16(96);
  file += chunk(bytesToString(parseHexFixture("00 FF 51 03 07 A1 20")) + endOfTrack);
  for (int t = 0; t < tracks; ++t) {
    std::string events;
    for (int n = 0; n < notes; ++n) {
      const char key = static_cast<char>(48 + (n + t) % 24);
      events += std::string{0x00, static_cast<char>(0x90 | t % 16), key, 0x40};
      events += std::string{0x30, static_cast<char>(0x80 | t % 16), key, 0x40};
    }
    file += chunk(events + endOfTrack);
  }
  return file;
}

// Name -> contents of every entry of the directory (links by their target).
std::map<std::string, std::string> snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      files[name] = readFile(entry.path().string());
    } else {
      files[name] = "(other)";
    }
  }
  return files;
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A run of the binary through the shell, for a file-size limit or an
// environment that overrides the fixed one of runBinary.
RunResult runThroughShell(const std::string& dir, const std::string& prefix, std::vector<std::string> args) {
  args.insert(args.begin(), {"-c", prefix + " exec \"$0\" \"$@\"", SCORGEN_BINARY});
  return runBinary("/bin/sh", args, dir);
}

// A FIFO of the work folder whose reader goes away while a run writes into
// it: a write that fails in the middle, as on a full device, without a
// device of the machine. The test holds both ends and fills the FIFO, so
// that the run's first write waits; once the run has the FIFO open, the
// test closes its ends, and the waiting write fails with EPIPE (the run
// ignores SIGPIPE).
class StalledFifo {
 public:
  explicit StalledFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) != 0) return;
    fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd_ < 0 || fstat(fd_, &status) != 0) return;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    fcntl(fd_, F_SETPIPE_SZ, 4096);
    while (write(fd_, "x", 1) == 1) {
    }
  }
  ~StalledFifo() {
    if (fd_ >= 0) close(fd_);
  }
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;

  bool usable() const { return fd_ >= 0; }

  /// Waits up to 20 s for process `pid` to open the FIFO for writing (the
  /// test's own descriptor, which the process holds between fork and exec,
  /// is open for both), then closes the test's ends; false when the process
  /// did not open it.
  bool closeOnceOpenedBy(int pid) {
    const fs::path proc = "/proc/" + std::to_string(pid);
    bool opened = false;
    for (int i = 0; i < 2000 && !opened; ++i) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(proc / "fd", error)) {
        struct stat status {};
        if (stat(entry.path().c_str(), &status) != 0 || status.st_dev != device_ || status.st_ino != inode_) continue;
        std::istringstream info(readFile((proc / "fdinfo" / entry.path().filename()).string()));
        std::string key;
        std::string flags;
        while (info >> key >> flags && key != "flags:") {
        }
        if (key == "flags:" && (std::stoi(flags, nullptr, 8) & O_ACCMODE) == O_WRONLY) opened = true;
      }
      if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(fd_);
    fd_ = -1;
    return opened;
  }

 private:
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

void writeInputs(const TempDir& work, const std::string& project, const std::string& midi) {
  writeFile(work.file("scorgen.pro"), project);
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file("song.mid"), midi);
}

// --- write failures -------------------------------------------------------

struct WriteFailure {
  const char* name;
  std::function<void(const TempDir&)> setUp;
  const char* shellPrefix;  // null: a plain run
  std::vector<std::string> args;
  const char* message;
  const char* keptFile;      // the output whose old contents must stay, or null
  const char* stalledFifo;   // an output that is a StalledFifo, or null
};

const char* const oldScore = "; an earlier score\ni1 0 1\n; conversion took 0 seconds\n\n; end of score\ne\n";

std::vector<WriteFailure> writeFailures() {
  return {
      // Through a link to the FIFO, which is written in place.
      {"ScoreIntoAFifoWithoutReader", [](const TempDir& w) { fs::create_symlink("pipe", w.file("pipe.sco")); },
       "trap '' PIPE;", {"-opipe.sco", "song"}, "could not write scorefile pipe.sco: Broken pipe\n", nullptr,
       "pipe"},
      {"OrchestraIntoAFifoWithoutReader",
       [](const TempDir& w) { writeFile(w.file("scorgen.pro"), "nameoforc pipe.orc\n"); }, "trap '' PIPE;",
       {"song"}, "could not write orcfile pipe.orc: Broken pipe\n", nullptr, "pipe.orc"},
      {"UnifiedFileIntoAFifoWithoutReader",
       [](const TempDir& w) { writeFile(w.file("scorgen.pro"), "nameoforc off\nnameofcsd pipe.csd\n"); },
       "trap '' PIPE;", {"song"}, "could not write csdfile pipe.csd: Broken pipe\n", nullptr, "pipe.csd"},
      {"ScoreOverFileSizeLimit", [](const TempDir& w) { writeFile(w.file("song.sco"), oldScore); },
       "ulimit -f 16; trap '' XFSZ;", {"song"}, "could not write scorefile song.sco: File too large\n", "song.sco",
       nullptr},
      // Without the trap the limit raises SIGXFSZ, which would end the run
      // without a word.
      {"ScoreOverFileSizeLimitAndItsSignal", [](const TempDir& w) { writeFile(w.file("song.sco"), oldScore); },
       "ulimit -f 16;", {"song"}, "could not write scorefile song.sco: File too large\n", "song.sco",
       nullptr},
      // The orchestra fits under the limit, the score does not: the new
      // orchestra must not go in place beside the old score.
      {"OrchestraOfAScoreOverFileSizeLimit",
       [](const TempDir& w) {
         writeFile(w.file("scorgen.pro"), "");
         writeFile(w.file("song.sco"), oldScore);
         writeFile(w.file("song.orc"), "; an earlier orchestra\n");
       },
       "ulimit -f 16;", {"song"}, "could not write scorefile song.sco: File too large\n", "song.orc",
       nullptr},
      {"AppendOverFileSizeLimit", [](const TempDir& w) { writeFile(w.file("song.sco"), oldScore); },
       "ulimit -f 16; trap '' XFSZ;", {"-a", "song"}, "could not write scorefile song.sco: File too large\n",
       "song.sco", nullptr},
  };
}

void PrintTo(const WriteFailure& c, std::ostream* out) { *out << c.name; }

class WriteFailures : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(WriteFailures, EndWithTheReasonAndKeepTheOldFile) {
  const WriteFailure& c = GetParam();
  TempDir work;
  writeInputs(work, "nameoforc off\n", song(4, 2000));
  c.setUp(work);
  std::optional<StalledFifo> fifo;
  if (c.stalledFifo != nullptr) {
    fifo.emplace(work.file(c.stalledFifo));
    ASSERT_TRUE(fifo->usable()) << std::strerror(errno);
  }
  const auto before = snapshot(work.path());
  RunResult result;
  if (fifo) {
    std::vector<std::string> args = {"-c", std::string(c.shellPrefix) + " exec \"$0\" \"$@\"", SCORGEN_BINARY};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunningBinary running = startBinary("/bin/sh", args, work.path());
    const bool opened = fifo->closeOnceOpenedBy(running.pid);
    if (!opened) kill(running.pid, SIGKILL);  // it would wait for a reader for ever
    result = finishBinary(running);
    EXPECT_TRUE(opened) << "the run never opened the FIFO";
  } else {
    result = c.shellPrefix == nullptr ? runBinary(SCORGEN_BINARY, c.args, work.path())
                                      : runThroughShell(work.path(), c.shellPrefix, c.args);
  }
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  const auto after = snapshot(work.path());
  if (c.keptFile != nullptr) {
    EXPECT_EQ(after.at(c.keptFile), before.at(c.keptFile));
  }
  for (const auto& [name, contents] : after) {
    EXPECT_TRUE(before.count(name) || name == "song.sco") << "left behind: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, WriteFailures, ::testing::ValuesIn(writeFailures()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteFailures, ADefaultFileThatCannotBeWrittenEndsTheRun) {
  TempDir work;
  writeFile(work.file("song.mid"), song(1, 3));
  const RunResult result = runThroughShell(work.path(), "ulimit -f 4; trap '' XFSZ;", {"song"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("could not write default projectfile scorgen.pro: File too large\n"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("could not write default cpsfile scorgen.cps: File too large\n"), std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("scorefile"), std::string::npos) << "nothing is converted";
  EXPECT_EQ(namesIn(work.path()), std::vector<std::string>{"song.mid"}) << "no temporary file is left";
}

// A file system that fills up: a 16 KiB tmpfs, where the test may mount one.
TEST(WriteFailures, FullFileSystemKeepsTheOldScore) {
  TempDir work;
  const std::string small = work.file("small");
  fs::create_directory(small);
  const std::string mount = "mount -t tmpfs -o size=16k tmpfs '" + small + "' 2>/dev/null";
  if (geteuid() != 0 || std::system(mount.c_str()) != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here; the file-size limit and FIFO cases stand in";
  }
  writeInputs(work, "", song(4, 2000));
  writeFile(small + "/song.sco", oldScore);
  const RunResult result = runBinary(SCORGEN_BINARY, {"-osmall/song.sco", "song"}, work.path());
  const auto after = snapshot(small);
  std::system(("umount '" + small + "'").c_str());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("could not write scorefile small/song.sco: No space left on device\n"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(after.size(), 1u) << "no temporary file is left";
  EXPECT_EQ(after.at("song.sco"), oldScore);
}

// --- kills ----------------------------------------------------------------

void waitForEntry(const std::string& dir, const std::string& prefix, std::size_t minimumSize, int pid) {
  for (int i = 0; i < 20000; ++i) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      std::error_code error;
      if (name.rfind(prefix, 0) == 0 && fs::file_size(entry.path(), error) >= minimumSize && !error) return;
    }
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT), 0);
    ASSERT_EQ(info.si_pid, 0) << "the run ended before it could be killed";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FAIL() << "no temporary file " << prefix << "* appeared";
}

class Kill : public ::testing::TestWithParam<int> {};

// The signal comes in the middle of a large conversion, once the new score
// has grown to 1 MiB; every signal whose default action ends the process
// ends it there, the old files stay and no temporary file is left (a core
// dump is switched off).
TEST_P(Kill, InTheMiddleOfALargeConversionLeavesTheOldFiles) {
  const int signalNumber = GetParam();
  TempDir work;
  writeInputs(work, "", song(16, 40000));
  writeFile(work.file("song.sco"), oldScore);
  writeFile(work.file("song.orc"), "; an earlier orchestra\n");
  const auto before = snapshot(work.path());
  RunningBinary running =
      startBinary("/bin/sh", {"-c", "ulimit -c 0; exec \"$0\" \"$@\"", SCORGEN_BINARY, "song"}, work.path());
  waitForEntry(work.path(), "song.sco.", 1 << 20, running.pid);
  kill(running.pid, signalNumber);
  const RunResult result = finishBinary(running);
  EXPECT_EQ(result.signal, signalNumber);
  EXPECT_EQ(snapshot(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, Kill,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                           SIGPROF, SIGXCPU, SIGPWR, SIGRTMIN + 2, SIGRTMAX),
                         [](const auto& info) {
                           const char* name = sigabbrev_np(info.param);
                           return name != nullptr ? std::string(name) : "RT" + std::to_string(info.param);
                         });

// A signal that the caller ignores (nohup, a shell's trap) stays ignored:
// the run goes on to its end and puts its outputs in place.
TEST(Kill, AnIgnoredSignalLeavesTheRunGoingOn) {
  TempDir work;
  writeInputs(work, "", song(16, 40000));
  writeFile(work.file("song.sco"), oldScore);
  RunningBinary running =
      startBinary("/bin/sh", {"-c", "trap '' HUP USR1; exec \"$0\" \"$@\"", SCORGEN_BINARY, "song"}, work.path());
  waitForEntry(work.path(), "song.sco.", 1 << 20, running.pid);
  kill(running.pid, SIGHUP);
  kill(running.pid, SIGUSR1);
  const RunResult result = finishBinary(running);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(readFile(work.file("song.sco")).ends_with("\n; end of score\ne\n"));
}

// --- concurrent runs ------------------------------------------------------

// Starts a run for each argument list; they wait at a gate until all of
// them have started.
std::vector<RunResult> runTogether(const std::vector<std::vector<std::string>>& argLists, const std::string& dir) {
  TempDir gateDir;
  const std::string gate = gateDir.file("gate");
  writeFile(gate, "");
  const int gateFd = open(gate.c_str(), O_RDONLY);
  EXPECT_GE(gateFd, 0);
  EXPECT_EQ(flock(gateFd, LOCK_EX), 0);
  std::vector<RunningBinary> running;
  for (const auto& args : argLists) running.push_back(startBinary(SCORGEN_BINARY, args, dir, {}, "", gate));
  close(gateFd);
  std::vector<RunResult> results;
  for (RunningBinary& run : running) results.push_back(finishBinary(run));
  return results;
}

std::vector<RunResult> runTogether(int count, const std::vector<std::string>& args, const std::string& dir) {
  return runTogether(std::vector<std::vector<std::string>>(static_cast<std::size_t>(count), args), dir);
}

TEST(ConcurrentRuns, SixteenRunsOfOneFileGiveTheSerialOutputs) {
  TempDir serial, together;
  for (const TempDir* work : {&serial, &together}) writeInputs(*work, "", song(6, 200));
  ASSERT_EQ(runBinary(SCORGEN_BINARY, {"song"}, serial.path()).status, 0);
  const auto expected = snapshot(serial.path());
  for (const RunResult& result : runTogether(16, {"song"}, together.path())) EXPECT_EQ(result.status, 0);
  const auto actual = snapshot(together.path());
  EXPECT_EQ(namesIn(together.path()), namesIn(serial.path()));
  EXPECT_TRUE(actual.at("song.sco") == expected.at("song.sco"));
  EXPECT_TRUE(actual.at("song.orc") == expected.at("song.orc"));
}

// Eight runs of different instruments at the same time, again and again:
// the score and the orchestra left behind always come from the same run.
TEST(ConcurrentRuns, ScoreAndOrchestraComeFromOneRun) {
  TempDir work;
  writeInputs(work, "", song(1, 3000));
  std::vector<std::vector<std::string>> argLists;
  for (int instrument = 11; instrument <= 18; ++instrument) argLists.push_back({"-i1," + std::to_string(instrument), "song"});
  for (int trial = 0; trial < 12; ++trial) {
    for (const RunResult& result : runTogether(argLists, work.path())) ASSERT_EQ(result.status, 0) << result.output;
    const std::string score = readFile(work.file("song.sco"));
    const std::size_t note = score.find("\ni");
    ASSERT_NE(note, std::string::npos);
    const std::string instrument = score.substr(note + 2, 2);
    EXPECT_NE(readFile(work.file("song.orc")).find("\n\tinstr " + instrument + "\n"), std::string::npos)
        << "trial " << trial << ": the score plays instrument " << instrument;
    EXPECT_EQ(namesIn(work.path()), (std::vector<std::string>{"scorgen.cps", "scorgen.pro", "song.mid", "song.orc",
                                                               "song.sco"}));
  }
}

TEST(ConcurrentRuns, EightAppendsAllLand) {
  TempDir serial, together;
  for (const TempDir* work : {&serial, &together}) {
    writeInputs(*work, "", song(3, 50));
    writeFile(work->file("song.sco"), oldScore);
  }
  for (int i = 0; i < 8; ++i) ASSERT_EQ(runBinary(SCORGEN_BINARY, {"-a", "song"}, serial.path()).status, 0);
  for (const RunResult& result : runTogether(8, {"-a", "song"}, together.path())) EXPECT_EQ(result.status, 0);
  const std::string score = readFile(together.file("song.sco"));
  int conversions = 0;
  for (std::size_t at = score.find("; SONG.MID - Csound score"); at != std::string::npos;
       at = score.find("; SONG.MID - Csound score", at + 1)) {
    ++conversions;
  }
  EXPECT_EQ(conversions, 8);
  EXPECT_TRUE(score == readFile(serial.file("song.sco")));
  EXPECT_EQ(namesIn(together.path()), namesIn(serial.path()));
}

// --- names that reach an input --------------------------------------------

struct GuardedName {
  const char* name;
  const char* project;
  std::function<void(const TempDir&)> setUp;
  std::vector<std::string> args;
  const char* message;
};

std::vector<GuardedName> guardedNames() {
  const auto none = [](const TempDir&) {};
  return {
      {"HardLinkToTheMidiFile", "",
       [](const TempDir& w) { fs::create_hard_link(w.file("song.mid"), w.file("song.sco")); }, {"song.mid"},
       "scorefile song.sco is the midifile - nothing converted\n"},
      {"SymbolicLinkToTheMidiFile", "", [](const TempDir& w) { fs::create_symlink("song.mid", w.file("l.sco")); },
       {"-ol.sco", "song"}, "scorefile l.sco is the midifile - nothing converted\n"},
      {"MidiFileFoundWithSmf", "", [](const TempDir& w) { fs::rename(w.file("song.mid"), w.file("song.smf")); },
       {"-osong.smf", "song"}, "scorefile song.smf is the midifile - nothing converted\n"},
      {"ProjectFileReadWithR", "", [](const TempDir& w) { writeFile(w.file("my.pro"), "lastbar 10\n"); },
       {"-rmy.pro", "-omy.pro", "song"}, "scorefile my.pro is the projectfile - nothing converted\n"},
      {"DefaultCpsFile", "", none, {"-oscorgen.cps", "song"},
       "scorefile scorgen.cps is the cpsfile - nothing converted\n"},
      {"HeaderFile", "", [](const TempDir& w) { writeFile(w.file("head.hdr"), "; head\n"); },
       {"-fhead.hdr", "-o./head.hdr", "song"}, "scorefile ./head.hdr is the headerfile - nothing converted\n"},
      {"SoundFileAsScore", "nameofscore kick.wav\nmiditrack 1\nsound kick.wav\nendtrack\n",
       [](const TempDir& w) { writeFile(w.file("kick.wav"), "RIFF"); }, {"song"},
       "scorefile kick.wav is the soundfile - nothing converted\n"},
      {"SoundFontAsOrchestra", "soundfont gm.sf2\nnameoforc gm.sf2\n",
       [](const TempDir& w) { writeFile(w.file("gm.sf2"), "RIFF\4\0\0\0sfbk"); }, {"song"},
       "orcfile gm.sf2 is the soundfile - nothing converted\n"},
      {"FragmentAsOrchestra", "nameoforc frag.orc\nmiditrack 1\nsound frag.orc\nendtrack\n",
       [](const TempDir& w) { writeFile(w.file("frag.orc"), ";ORC\naright = 0\naleft = 0\n"); }, {"song"},
       "orcfile frag.orc is the soundfile - nothing converted\n"},
      {"OrchestraIsTheScoreByHardLink", "nameoforc b.orc\n",
       [](const TempDir& w) {
         writeFile(w.file("a.sco"), oldScore);
         fs::create_hard_link(w.file("a.sco"), w.file("b.orc"));
       },
       {"-oa.sco", "song"}, "orcfile b.orc is the scorefile - nothing converted\n"},
      {"OrchestraIsTheScoreNotYetWritten", "nameoforc ./new.sco\n", none, {"-onew.sco", "song"},
       "orcfile ./new.sco is the scorefile - nothing converted\n"},
  };
}

void PrintTo(const GuardedName& c, std::ostream* out) { *out << c.name; }

class GuardedNames : public ::testing::TestWithParam<GuardedName> {};

TEST_P(GuardedNames, AreRefusedAndNothingIsWritten) {
  const GuardedName& c = GetParam();
  TempDir work;
  writeInputs(work, c.project, song(2, 10));
  c.setUp(work);
  const auto before = snapshot(work.path());
  const RunResult result = runBinary(SCORGEN_BINARY, c.args, work.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  EXPECT_EQ(snapshot(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, GuardedNames, ::testing::ValuesIn(guardedNames()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- links planted in a shared folder ------------------------------------

// Another user plants the score's name in a sticky folder as a link to a
// file of the user who converts there: the run refuses it, as the system
// would refuse to open through it, and the file stays as it was. The run
// goes as another user where the test runs as root and has setpriv; the
// rule itself is tested on its own among the unit tests.
TEST(SharedFolder, APlantedLinkIsRefused) {
  const std::string setpriv = commandPath("setpriv");
  if (geteuid() != 0 || setpriv.empty()) GTEST_SKIP() << "needs root and setpriv (Debian package util-linux)";
  const uid_t victim = 65534, attacker = 12345;
  TempDir work;
  ASSERT_EQ(chmod(work.path().c_str(), 0755), 0);
  const std::string shared = work.file("shared");
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  writeFile(work.file("important.txt"), "the victim's own\n");
  // The victim's own folder, which holds the file and the shared folder.
  for (const std::string& path : {work.path(), work.file("important.txt")}) {
    ASSERT_EQ(chown(path.c_str(), victim, victim), 0);
  }
  const struct {
    const char* link;
    std::vector<std::string> args;
  } cases[] = {{"song.sco", {"song"}}, {"song.orc", {"song"}}, {"song.sco", {"-a", "song"}},
               {"song.csd", {"-rcsd.pro", "song"}}};
  for (const auto& c : cases) {
    for (const auto& entry : fs::directory_iterator(shared)) fs::remove(entry.path());
    writeFile(shared + "/scorgen.pro", "");
    writeFile(shared + "/scorgen.cps", "");
    writeFile(shared + "/csd.pro", "nameofcsd\n");
    writeFile(shared + "/song.mid", song(1, 3));
    for (const auto& entry : fs::directory_iterator(shared)) ASSERT_EQ(chown(entry.path().c_str(), victim, victim), 0);
    const std::string link = shared + "/" + c.link;
    fs::create_symlink(work.file("important.txt"), link);
    ASSERT_EQ(lchown(link.c_str(), attacker, attacker), 0);
    std::vector<std::string> args{"--reuid=65534", "--regid=65534", "--clear-groups", SCORGEN_BINARY};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult result = runBinary(setpriv, args, shared);
    EXPECT_EQ(result.status, 1) << c.link << "\n" << result.output;
    EXPECT_NE(result.output.find(std::string(c.link) + " is a symbolic link of another user in a shared folder - "
                                 "not followed\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(readFile(work.file("important.txt")), "the victim's own\n") << c.link;
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// --- texts that would leave their comment ---------------------------------

// A control byte other than a line end or a tab, 0x7F or 0xFF.
bool hasCommentBreaker(const std::string& text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F || c == 0xFF) return true;
  }
  return false;
}

struct HostileText {
  const char* name;
  std::string separator;
};

void PrintTo(const HostileText& c, std::ostream* out) { *out << c.name; }

class HostileTexts : public ::testing::TestWithParam<HostileText> {};

// Each value carries Csound code behind the separator (a blank would end
// the value); none of it may become a statement, and Csound plays the
// result without running it.
TEST_P(HostileTexts, StayInTheirComments) {
  const std::string cut = GetParam().separator;
  const bool nameable = cut.find('\0') == std::string::npos;  // a file name can hold it
  const std::string code = "gi1=system_i(1,\">pwned\")";
  const std::string cpsName = "c" + cut + "e.cps";
  const std::string midiName = nameable ? "song" + cut + "B 100 ;.mid" : "song.mid";
  const std::string orcName = nameable ? "song" + cut + "B 100 ;.orc" : "song.orc";
  TempDir work;
  writeFile(work.file("scorgen.cps"), "");
  writeFile(work.file(nameable ? cpsName : "c"), "  069  440.000000000        ;  a4\n");
  writeFile(work.file(nameable ? "frag" + cut + "x.orc" : "frag"), ";ORC\naright = 0\naleft = 0\n");
  writeFile(work.file("scorgen.pro"),
            "miditrack 1\nname x" + cut + code + "\nscore\np_cps " + cpsName + "\np_maxamplitude 1000\n"
            "endscore\nendtrack\n"
            "miditrack 2\nname y" + cut + "e\nsound s" + cut + "e.wav\nendtrack\n"
            "miditrack 3\nsound frag" + cut + "x.orc\nendtrack\n");
  writeFile(work.file(midiName), song(3, 4));
  const RunResult result = runBinary(SCORGEN_BINARY, {"-osong.sco", midiName}, work.path());
  const std::string score = readFile(work.file("song.sco"));
  const std::string orchestra = readFile(work.file(orcName));
  ASSERT_FALSE(score.empty()) << result.output;
  ASSERT_FALSE(orchestra.empty()) << result.output;
  EXPECT_FALSE(hasCommentBreaker(score)) << score;
  EXPECT_FALSE(hasCommentBreaker(orchestra)) << orchestra;
  EXPECT_NE(result.output.find("holds a control character or a double quote - not used\n"), std::string::npos)
      << result.output;
  EXPECT_EQ(orchestra.find("soundin"), std::string::npos) << "a refused sound file is not played";
  EXPECT_EQ(orchestra.find("included from"), std::string::npos) << "a refused fragment is not copied";

  const std::string csound = commandPath("csound");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  fs::rename(work.file(orcName), work.file("play.orc"));
  const RunResult played = runBinary(csound, {"-d", "-n", "-+msg_color=0", "play.orc", "song.sco"}, work.path());
  EXPECT_EQ(played.status, 0) << played.output << played.errors;
  EXPECT_FALSE(fs::exists(work.file("pwned")));
}

INSTANTIATE_TEST_SUITE_P(Outputs, HostileTexts,
                         ::testing::Values(HostileText{"CarriageReturn", "\r"}, HostileText{"Byte0xFF", "\xff"},
                                           HostileText{"Nul", std::string(1, '\0')},
                                           HostileText{"DoubleQuote", "\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- names that Csound reads otherwise ------------------------------------

// In a Csound string "$" begins a macro and a backslash an escape: a sample
// or SoundFont named with either is refused, and Csound reads what is
// written without a complaint.
TEST(CsoundNames, WithDollarOrBackslashAreRefused) {
  const std::string wav = bytesToString(parseHexFixture(
      "\"RIFF\" 24 00 00 00 \"WAVE\" \"fmt \" 10 00 00 00 01 00 01 00 44 AC 00 00 88 58 01 00 02 00 10 00 "
      "\"data\" 00 00 00 00"));
  TempDir work;
  writeInputs(work,
              "miditrack 1\nsound a$b.wav\nendtrack\nmiditrack 2\nsound c\\d.wav\nendtrack\n"
              "miditrack 3\nsound frag$.orc\nendtrack\n",
              song(3, 4));
  writeFile(work.file("a$b.wav"), wav);
  writeFile(work.file("c\\d.wav"), wav);
  writeFile(work.file("frag$.orc"), ";ORC\naright = 0\naleft = 0\n");
  const RunResult result = runBinary(SCORGEN_BINARY, {"song"}, work.path());
  EXPECT_EQ(result.status, 0) << result.output;
  for (const char* name : {"a$b.wav", "c\\d.wav"}) {
    EXPECT_NE(result.output.find(std::string("soundfile >") + name +
                                 "< holds a \"$\" or a backslash, which Csound reads otherwise - not used\n"),
              std::string::npos)
        << result.output;
  }
  const std::string orchestra = readFile(work.file("song.orc"));
  EXPECT_EQ(orchestra.find("soundin"), std::string::npos) << "a refused sample is not played";
  EXPECT_NE(orchestra.find("included from"), std::string::npos) << "a fragment's name is only a comment";

  const std::string csound = commandPath("csound");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  const char* const soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  SCORGEN_NEED_TOOL(fs::exists(soundFont), soundFont, "timgm6mb-soundfont");
  TempDir fonts;
  writeInputs(fonts, "soundfont g$m.sf2\n", song(1, 4));
  fs::create_symlink(soundFont, fonts.file("g$m.sf2"));
  const RunResult font = runBinary(SCORGEN_BINARY, {"song"}, fonts.path());
  EXPECT_NE(font.output.find("SoundFont >g$m.sf2< has a \"$\" in its path, which Csound reads as a macro\n"),
            std::string::npos)
      << font.output;
  for (const TempDir* dir : {&work, &fonts}) {
    const RunResult played = runBinary(csound, {"-d", "-n", "-+msg_color=0", "song.orc", "song.sco"}, dir->path());
    EXPECT_EQ(played.status, 0) << played.output << played.errors;
    for (const char* complaint : {"macro", "INIT ERROR", "failed to open", "error:"}) {
      EXPECT_EQ(played.errors.find(complaint), std::string::npos) << played.errors;
    }
  }
}

// Numbers that Csound would refuse, crash on or play for ever are refused
// with their messages; what is written plays and ends.
TEST(CsoundNumbers, OutsideTheirRangeLeaveAnOrchestraThatPlays) {
  TempDir work;
  writeInputs(work,
              "sr 44100\nnchnls 32768\nksmps -4\nkr 99999999\nmiditrack 1\ninstrument 0\nscore\nduration 5000000\n"
              "endscore\nendtrack\nmiditrack 2\ninstrument -x\nendtrack\n",
              song(2, 4));
  const RunResult result = runBinary(SCORGEN_BINARY, {"-i2,-1", "-d2,-100", "song"}, work.path());
  EXPECT_EQ(result.status, 0) << result.output;
  for (const char* message :
       {"nchnls 32768 is not in the range 0 to 256 - ignored\n", "ksmps -4 is not in the range 0 to 32768 - ignored\n",
        "kr 99999999 is not in the range 0 to 768000 - ignored\n",
        "instrument 0 is not in the range 1 to 32767 - ignored\n",
        "duration 5000000 is not in the range 0 to 1000000 - ignored\n",
        "instrument -x is not in the range 1 to 32767 - ignored\n",
        "\ttrack   2\t\t: instr -1 is not in the range 1 to 32767 - ignored\n",
        "\ttrack   2\t\t: duration -100 is not in the range 0 to 1000000 - ignored\n"}) {
    EXPECT_NE(result.output.find(message), std::string::npos) << message << result.output;
  }
  const std::string csound = commandPath("csound");
  SCORGEN_NEED_TOOL(!csound.empty(), "csound", "csound");
  const RunResult played =
      runBinary(commandPath("timeout"), {"60", csound, "-d", "-n", "-+msg_color=0", "song.orc", "song.sco"}, work.path());
  EXPECT_EQ(played.status, 0) << played.errors;
  EXPECT_EQ(played.errors.find("INIT ERROR"), std::string::npos) << played.errors;
}

// --- the clock --------------------------------------------------------------

TEST(SourceDateEpoch, GivesTheSameBytesInEveryTimeZone) {
  std::string first;
  for (const char* zone : {"UTC", "JST-9", "XYZ+13"}) {
    TempDir work;
    writeInputs(work, "nameofscore date.sco\n", song(1, 3));
    const RunResult result = runThroughShell(work.path(), std::string("TZ=") + zone + " SOURCE_DATE_EPOCH=" + testEpoch, {"song"});
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string score = readFile(work.file("961221.sco"));
    EXPECT_NE(score.find("; Sat Dec 21 12:18:52 1996\n"), std::string::npos) << zone;
    if (first.empty()) first = score;
    EXPECT_TRUE(score == first) << zone;
  }
}

TEST(SourceDateEpoch, LastSecondOfTheYear9999IsTaken) {
  TempDir work;
  writeInputs(work, "", song(1, 3));
  const RunResult result = runThroughShell(work.path(), "SOURCE_DATE_EPOCH=253402300799", {"song"});
  EXPECT_EQ(result.output.find("SOURCE_DATE_EPOCH"), std::string::npos) << result.output;
  EXPECT_NE(readFile(work.file("song.sco")).find("; Fri Dec 31 23:59:59 9999\n"), std::string::npos);
}

// True when a line of `score` is a timestamp of this century, as the
// machine's clock gives it: "; Www Mmm dd hh:mm:ss 20yy".
bool hasClockLine(const std::string& score) {
  const std::string shape = "; Aaa Aaa 99 99:99:99 2099";  // A upper, a lower, 9 digit
  std::istringstream lines(score);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() != shape.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < shape.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      switch (shape[i]) {
        case 'A': same = std::isupper(c) != 0; break;
        case 'a': same = std::islower(c) != 0; break;
        case '9': same = std::isdigit(c) != 0; break;
        default: same = line[i] == shape[i];
      }
    }
    if (same) return true;
  }
  return false;
}

TEST(SourceDateEpoch, ValuesOutsideItsRangeAreIgnored) {
  for (const char* value : {"67768036191676799", "253402300800", "-1", "12abc", "1e9", ""}) {
    TempDir work;
    writeInputs(work, "", song(1, 3));
    const RunResult result =
        runThroughShell(work.path(), std::string("SOURCE_DATE_EPOCH='") + value + "'", {"song"});
    EXPECT_EQ(result.status, 0) << value;
    EXPECT_NE(result.output.find(std::string("SOURCE_DATE_EPOCH ") + value +
                                 " is not a number of seconds from 1970 to the year 9999 - ignored\n"),
              std::string::npos)
        << result.output;
    // The clock of the machine, as without the variable.
    const std::string score = readFile(work.file("song.sco"));
    EXPECT_TRUE(hasClockLine(score)) << value << "\n" << score.substr(0, 200);
  }
}

}  // namespace
