// Output files that are written whole or not at all.
#include "driver/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace scorgen {

namespace {

// Every signal whose default action ends the process, but for SIGPIPE and
// SIGXFSZ: those the program ignores where nothing else was arranged for
// them, so that a write to a closed pipe or beyond the file-size limit fails
// and is reported like any other failed write.
constexpr int handledSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
constexpr int ignoredSignals[] = {SIGPIPE, SIGXFSZ};

// The handled signals, the real-time ones included (their default action
// ends the process too).
sigset_t handledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : handledSignals) sigaddset(&set, signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&set, signalNumber);
  return set;
}

// The temporary files that exist at this moment. A signal handler can reach
// nothing but static storage, so this table is the one place where the
// names live; every change to it is made with the handled signals blocked.
struct TemporaryName {
  volatile std::sig_atomic_t used = 0;
  char path[PATH_MAX + 16] = {};
};

TemporaryName temporaries[8];

extern "C" void removeTemporaries(int signalNumber) {
  for (TemporaryName& temporary : temporaries) {
    if (temporary.used != 0) unlink(temporary.path);
  }
  // The handler was installed to run once: the signal, raised again, ends
  // the process as it would have without the handler.
  raise(signalNumber);
}

// True when the action is the default one: the signal is not ignored and
// has no handler of its own (a test harness, a sanitizer), which it keeps.
bool isDefaultAction(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

// True when nothing else was arranged for the signal.
bool keepsDefaultAction(int signalNumber) {
  struct sigaction current {};
  return sigaction(signalNumber, nullptr, &current) == 0 && isDefaultAction(current);
}

}  // namespace

void ignoreWriteSignals() {
  for (int signalNumber : ignoredSignals) {
    if (!keepsDefaultAction(signalNumber)) continue;
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
}

namespace {

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ignoreWriteSignals();
  // One call a signal: the handler goes in, and where something else was
  // arranged for the signal, that goes back. The signals stay blocked
  // meanwhile, so that none reaches the handler before it is put back; a
  // signal that came meanwhile is then taken as arranged (an ignored one
  // is dropped).
  const sigset_t handled = handledSet();
  sigset_t saved;
  sigprocmask(SIG_BLOCK, &handled, &saved);
  struct sigaction action {};
  action.sa_handler = removeTemporaries;
  action.sa_mask = handled;
  action.sa_flags = SA_RESETHAND;
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (sigismember(&handled, signalNumber) != 1) continue;
    struct sigaction previous {};
    if (sigaction(signalNumber, &action, &previous) != 0) continue;
    if (!isDefaultAction(previous)) sigaction(signalNumber, &previous, nullptr);
  }
  sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// Keeps the handled signals back while the table and the files it names change.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t held = handledSet();
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

bool linkMayBeFollowed(uid_t follower, uid_t linkOwner, uid_t directoryOwner, unsigned directoryMode) {
  const bool shared = (directoryMode & S_ISVTX) != 0 && (directoryMode & S_IWOTH) != 0;
  return !shared || linkOwner == follower || linkOwner == directoryOwner;
}

void reportRefusedLink(const OutputFile& file) {
  if (!file.linkRefused()) return;
  std::printf("%s is a symbolic link of another user in a shared folder - not followed\n", file.name().c_str());
}

namespace {

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string lastComponent(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name with the symbolic links of its last component followed, so that
// writing "through" a link replaces the file it points to, even one that
// does not exist yet. Links in the directory part need no following: the
// new file is renamed within the directory they lead to. A link that the
// system would not follow for this user (see linkMayBeFollowed) stops the
// walk: `refused` is then set and the link itself is returned.
std::string followLinks(const std::string& name, bool& refused) {
  refused = false;
  std::string current = name;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    struct stat directory {};
    if (stat(directoryOf(current).c_str(), &directory) != 0 ||
        !linkMayBeFollowed(geteuid(), status.st_uid, directory.st_uid, directory.st_mode)) {
      refused = true;
      return current;
    }
    char link[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), link, sizeof link);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link) return current;
    const std::string target(link, static_cast<std::size_t>(length));
    if (target[0] == '/' || current.find('/') == std::string::npos) {
      current = target;
    } else {
      current = current.substr(0, current.find_last_of('/') + 1) + target;
    }
  }
  return current;  // a loop: the system reports it on the next use of the name
}

bool nameTaken(const std::string& name) {
  struct stat status {};
  return lstat(name.c_str(), &status) == 0;
}

}  // namespace

bool OutputFile::create(const std::string& name, Placing placing) {
  discard();
  name_ = name;
  placing_ = placing;
  error_ = 0;
  direct_ = false;
  linkRefused_ = false;
  struct stat status {};
  // The name itself first: the system follows links that no path spells,
  // such as /dev/stdout to a pipe.
  if (placing == Placing::replace && stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    file_ = std::fopen(name.c_str(), "w");
    if (file_ == nullptr) {
      error_ = errno;
      return false;
    }
    direct_ = true;
    return true;
  }
  target_ = name;
  if (placing == Placing::replace) {
    target_ = followLinks(name, linkRefused_);
    if (linkRefused_) {
      error_ = EACCES;
      return false;
    }
  }
  if (stat(target_.c_str(), &status) == 0) {
    if (placing == Placing::never) {
      error_ = EEXIST;
      return false;
    }
    if (!S_ISREG(status.st_mode)) {
      error_ = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
      return false;
    }
    // A file that the user could not overwrite is not replaced either.
    if (access(target_.c_str(), W_OK) != 0) {
      error_ = errno;
      return false;
    }
    return beginTemporary(status.st_mode & 07777);
  }
  if (errno != ENOENT) {
    error_ = errno;
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  return beginTemporary(0666 & ~mask);
}

bool OutputFile::createForAppend(const std::string& name) {
  discard();
  name_ = name;
  placing_ = Placing::replace;
  error_ = 0;
  direct_ = false;
  linkRefused_ = false;
  target_ = followLinks(name, linkRefused_);
  if (linkRefused_) {
    error_ = EACCES;
    return false;
  }
  // The lock is taken on the file that stands under the name. An append
  // that held it before may have replaced that file meanwhile: then the
  // lock is taken again on the new one, so that no append is lost.
  for (int attempt = 0; attempt < 10000; ++attempt) {
    // Without waiting: a pipe of that name has no writer to wait for, and
    // is refused below.
    const int fd = open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      error_ = errno;
      return false;
    }
    struct stat locked {};
    if (fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
      error_ = S_ISDIR(locked.st_mode) ? EISDIR : EINVAL;
      close(fd);
      return false;
    }
    int result;
    while ((result = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
      error_ = errno;
      close(fd);
      return false;
    }
    struct stat current {};
    if (stat(target_.c_str(), &current) != 0 || current.st_dev != locked.st_dev ||
        current.st_ino != locked.st_ino) {
      close(fd);
      continue;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      error_ = errno;
      close(fd);
      return false;
    }
    previous_ = fdopen(fd, "r");
    if (previous_ == nullptr) {
      error_ = errno;
      close(fd);
      return false;
    }
    if (access(target_.c_str(), W_OK) != 0) {
      error_ = errno;
      releasePrevious();
      return false;
    }
    if (beginTemporary(current.st_mode & 07777)) return true;
    releasePrevious();
    return false;
  }
  error_ = EAGAIN;
  return false;
}

bool OutputFile::beginTemporary(unsigned mode) {
  // The temporary file is named after the file it becomes; a name too long
  // for that takes a short one in the same directory.
  const std::string pattern = lastComponent(target_).size() + 7 <= NAME_MAX ? target_ + ".XXXXXX"
                                                                             : directoryOf(target_) + "/scorgen.XXXXXX";
  installHandlers();
  SignalsHeld held;
  int slot = 0;
  while (slot < static_cast<int>(sizeof temporaries / sizeof temporaries[0]) && temporaries[slot].used != 0) ++slot;
  if (slot == static_cast<int>(sizeof temporaries / sizeof temporaries[0])) {
    error_ = EMFILE;
    return false;
  }
  if (pattern.size() >= sizeof temporaries[slot].path) {
    error_ = ENAMETOOLONG;
    return false;
  }
  TemporaryName& temporary = temporaries[slot];
  std::memcpy(temporary.path, pattern.c_str(), pattern.size() + 1);
  const int fd = mkstemp(temporary.path);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  temporary.used = 1;
  slot_ = slot;
  if (fchmod(fd, static_cast<mode_t>(mode)) != 0 || (file_ = fdopen(fd, "w")) == nullptr) {
    error_ = errno;
    close(fd);
    unlink(temporary.path);
    temporary.used = 0;
    slot_ = -1;
    return false;
  }
  return true;
}

bool OutputFile::commit() { return finish() && place(); }

bool OutputFile::finish() {
  if (file_ == nullptr) {
    if (error_ == 0) error_ = EBADF;
    discard();
    return false;
  }
  // The error indicator of the stream is sticky: a write that failed
  // anywhere in the run shows here. The flush repeats what is still
  // buffered and so names the reason.
  int failure = 0;
  if (std::fflush(file_) != 0) {
    failure = errno;
  } else if (std::ferror(file_) != 0) {
    failure = EIO;
  }
  if (std::fclose(file_) != 0 && failure == 0) failure = errno;
  file_ = nullptr;
  if (failure != 0) {
    error_ = failure;
    discard();
    return false;
  }
  finished_ = true;
  return true;
}

const char* OutputFile::contentsPath() const {
  if (!finished_) return nullptr;
  return direct_ ? name_.c_str() : temporaries[slot_].path;
}

bool OutputFile::place() {
  if (!finished_) {
    if (error_ == 0) error_ = EBADF;
    discard();
    return false;
  }
  int failure = 0;
  if (!direct_) {
    SignalsHeld held;
    const char* temporary = temporaries[slot_].path;
    if (placing_ == Placing::replace) {
      if (rename(temporary, target_.c_str()) != 0) failure = errno;
    } else if (link(temporary, target_.c_str()) == 0) {
      unlink(temporary);
    } else if (errno == EEXIST || nameTaken(target_)) {
      failure = EEXIST;
    } else if (rename(temporary, target_.c_str()) != 0) {
      // A file system without hard links: the name was free a moment ago.
      failure = errno;
    }
    if (failure == 0) {
      temporaries[slot_].used = 0;
      slot_ = -1;
    }
  }
  if (failure != 0) error_ = failure;
  discard();
  return failure == 0;
}

void OutputFile::discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  finished_ = false;
  if (slot_ >= 0) {
    SignalsHeld held;
    unlink(temporaries[slot_].path);
    temporaries[slot_].used = 0;
    slot_ = -1;
  }
  releasePrevious();
}

void OutputFile::releasePrevious() {
  if (previous_ != nullptr) std::fclose(previous_);  // closing it releases the lock
  previous_ = nullptr;
}

namespace {

// Holds an exclusive lock on every directory that the outputs of a group
// are renamed into, taken in the order of their device and inode numbers,
// so that two groups never wait for each other the other way round. A
// directory that cannot be locked (a file system without locks) is passed
// over: the outputs are placed all the same.
class DirectoryLocks {
 public:
  explicit DirectoryLocks(const std::vector<std::string>& directories) {
    struct Locked {
      dev_t device;
      ino_t inode;
      int fd;
    };
    std::vector<Locked> opened;
    for (const std::string& directory : directories) {
      const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat status {};
      if (fd < 0) continue;
      if (fstat(fd, &status) != 0) {
        close(fd);
        continue;
      }
      bool known = false;
      for (const Locked& other : opened) known = known || (other.device == status.st_dev && other.inode == status.st_ino);
      if (known) {
        close(fd);
        continue;
      }
      opened.push_back({status.st_dev, status.st_ino, fd});
    }
    std::sort(opened.begin(), opened.end(), [](const Locked& a, const Locked& b) {
      return a.device != b.device ? a.device < b.device : a.inode < b.inode;
    });
    for (const Locked& directory : opened) {
      while (flock(directory.fd, LOCK_EX) != 0 && errno == EINTR) {
      }
      fds_.push_back(directory.fd);
    }
  }
  ~DirectoryLocks() {
    for (int fd : fds_) close(fd);  // closing releases the lock
  }
  DirectoryLocks(const DirectoryLocks&) = delete;
  DirectoryLocks& operator=(const DirectoryLocks&) = delete;

 private:
  std::vector<int> fds_;
};

}  // namespace

void OutputGroup::add(OutputFile& file, const char* role) { files_.push_back({&file, role}); }

bool OutputGroup::place() {
  std::vector<std::string> directories;
  for (const Member& member : files_) {
    if (member.file->finished() && !member.file->direct_) directories.push_back(directoryOf(member.file->target_));
  }
  bool placed = true;
  {
    const DirectoryLocks locks(directories);
    for (const Member& member : files_) {
      if (member.file->place()) continue;
      placed = false;
      std::printf("could not write %s %s: %s\n", member.role, member.file->name().c_str(),
                  std::strerror(member.file->error()));
    }
  }
  files_.clear();
  return placed;
}

void OutputGroup::discard() {
  for (const Member& member : files_) member.file->discard();
  files_.clear();
}

namespace {

// What a name reaches: the file itself, or, where none exists yet, the
// directory entry it would take.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string entry;  // for a missing file: its last component
};

FileIdentity identify(const std::string& name) {
  FileIdentity identity;
  bool refused = false;
  const std::string target = followLinks(name, refused);
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) {
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return identity;
  }
  identity.entry = lastComponent(target);
  if (stat(directoryOf(target).c_str(), &status) == 0) {
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
  } else {
    identity.entry = target;  // no directory to tell by: the spelling decides
  }
  return identity;
}

// Whether two identities (FileIdentity, or a run's cached ones) are one file.
template <typename Identity>
bool sameIdentity(const Identity& first, const Identity& second) {
  if (first.exists != second.exists) return false;
  return first.device == second.device && first.inode == second.inode && first.entry == second.entry;
}

}  // namespace

// The lookups are moments apart. Another run may meanwhile put a new file
// in place of `a` and the inode of the file it replaced may go to a new
// file under `b`: `a` is looked up once more, and a file that it did not
// keep over the lookup of `b` is no match.
bool sameFile(const std::string& a, const std::string& b) {
  const FileIdentity first = identify(a);
  if (!sameIdentity(first, identify(b))) return false;
  return sameIdentity(first, identify(a));
}

const SameFileCache::Known& SameFileCache::identity(const std::string& name) {
  for (const Known& known : known_) {
    if (known.name == name) return known;
  }
  FileIdentity found = identify(name);
  known_.push_back({name, found.exists, static_cast<unsigned long long>(found.device),
                    static_cast<unsigned long long>(found.inode), std::move(found.entry)});
  return known_.back();
}

// A name's file as first looked up may have been replaced since, and its
// inode number gone to another file: a match is looked up again before it
// counts. Matches are the rare case (a run that is refused).
bool SameFileCache::operator()(const std::string& a, const std::string& b) {
  const Known first = identity(a);  // a copy: the second lookup may grow the list
  return sameIdentity(first, identity(b)) && sameFile(a, b);
}

}  // namespace scorgen
