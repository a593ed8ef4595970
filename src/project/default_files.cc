// The commented default project file and cps file written where they are missing.
#include "project/default_files.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "midi/names.h"
#include "score/tuning.h"

namespace scorgen {

namespace {

namespace fs = std::filesystem;

bool pathExists(const char* name) {
  std::error_code error;
  return fs::exists(name, error);
}

// Any directory entry of that name, a dangling symbolic link included.
bool nameTaken(const std::string& name) {
  std::error_code error;
  return fs::symlink_status(name, error).type() != fs::file_type::not_found;
}

// A new file written under a temporary name in the directory of its final
// name and put into place only when it is complete, so that a run started
// meanwhile in the same directory sees either no file or the whole file.
// The temporary file is removed on every path.
class NewFile {
 public:
  explicit NewFile(const char* name) : name_(name) { create(); }
  ~NewFile() { discard(); }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }

  // Closes the file and gives it its name unless a file of that name has
  // appeared in the meantime, which is never replaced. True when the file
  // now stands under its name.
  bool commit() {
    if (file_ == nullptr) return false;
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    bool placed = false;
    if (written && closed) placed = place();
    discard();
    return placed;
  }

 private:
  // The temporary name carries a random part; "x" refuses a name that is
  // taken, so two runs never share a temporary file.
  void create() {
    uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      std::random_device device;
      seed ^= (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
      // Without an entropy source the clock alone seeds the name.
    }
    std::mt19937_64 random(seed);
    for (int attempt = 0; attempt < 16; ++attempt) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
      const std::string candidate = name_ + suffix;
      file_ = std::fopen(candidate.c_str(), "wx");
      if (file_ != nullptr) {
        temporary_ = candidate;
        return;
      }
      if (!pathExists(candidate.c_str())) return;  // the directory refuses new files
    }
  }

  // A hard link to the final name fails when that name exists, so it can
  // never replace a file that another run or the user put there. Where the
  // file system has no hard links, the name is tested right before a rename.
  bool place() {
    std::error_code error;
    fs::create_hard_link(temporary_, name_, error);
    if (!error) return true;
    if (error == std::errc::file_exists || nameTaken(name_)) return false;
    error.clear();
    fs::rename(temporary_, name_, error);
    if (error) return false;
    temporary_.clear();
    return true;
  }

  void discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) {
      std::error_code error;
      fs::remove(temporary_, error);
      temporary_.clear();
    }
  }

  std::string name_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

void writeTrackSection(std::FILE* out, int n) {
  std::fprintf(out, "miditrack\t%d\t;off\n\n", n);
  std::fprintf(out, "\t; sound <file>\t; soundpath (rel. or absolute WAV-, AIF- or ORCfile)\n");
  std::fprintf(out, "\t; name dummy\t; soundname\n");
  std::fprintf(out, "\t; relvolume 1.0\t; relative volume\n");
  std::fprintf(out, "\t; instrument %d\t; number of Csound instrument\n\n", n);
  std::fprintf(out, "\tscore\t; all score parameters and order are optional\n\n");
  std::fprintf(out, "\t\t; firstbar   0\n");
  std::fprintf(out, "\t\t; lastbar  1000\n");
  std::fprintf(out, "\t\t; duration 1000\t; fixed duration in milliseconds\n");
  std::fprintf(out, "\t\t; duration sample\t; fixed duration of used sample\n");
  std::fprintf(out, "\t\t; transpose 0\t; up or down in n halftone steps\n");
  std::fprintf(out, "\t\t; lowest c3\t; notes less than this will be transposed up\n");
  std::fprintf(out, "\t\t; highest c4\t; notes higher than this will be transposed down\n");
  std::fprintf(out, "\t\t; delay -0.3\t; the start parameter (p2) will be delayed\n\n");
  std::fprintf(out, "\t\t# --- parameters and succession ---\n");
  std::fprintf(out, "\t\t; p_pch\n");
  std::fprintf(out, "\t\t; p_midinote\n");
  std::fprintf(out, "\t\t; p_midivelocity\n");
  std::fprintf(out, "\t\t; p_midirelease\n");
  std::fprintf(out, "\t\t; p_maxamplitude 32000\n");
  std::fprintf(out, "\t\t; p_fixeddB -6\n");
  std::fprintf(out, "\t\t; p_cps scorgen.cps\n\n");
  std::fprintf(out, "\t\t; channelsplitting\tinstr will be instr + channel\n");
  std::fprintf(out, "\t\t# - if you want to use default parameters set limit with parameters -\n");
  std::fprintf(out, "\t\t; parameters 10\t; parameters has to be the last entry\n");
  std::fprintf(out, "\t\t               \t; in the score section (instr + start +\n");
  std::fprintf(out, "\t\t               \t; duration + the defined parameters)\n");
  std::fprintf(out, "\tendscore\n");
  std::fprintf(out, "\t; separator\n");
  std::fprintf(out, "endtrack\n\n");
}

}  // namespace

void writeDefaultProject() {
  if (pathExists("scorgen.pro")) return;
  NewFile file("scorgen.pro");
  if (!file) return;
  std::FILE* out = file.get();
  std::fprintf(out, "# SCORGEN PROJECT FILE 0.94    manual: man scorgen and README.md\n#\n");
  std::fprintf(out, "# This projectfile shows default options\n");
  std::fprintf(out, "# Change settings however you need\n");
  std::fprintf(out, "# (deleting semicolons, adding samplefiles, ...)\n");
  std::fprintf(out, "\n# --- PROJECT GLOBAL VALUES SECTION ---\n\n");
  std::fprintf(out, "midifile\tscorgen.mid\t; midifile (will be read)\n");
  std::fprintf(out, ";nameofscore\tscorgen.sco\t; score file (will be written)\n");
  std::fprintf(out, ";scoreheader\tscorgen.hdr\t; file to be included into scorefile (readonly)\n");
  std::fprintf(out, ";nameoforc\tscorgen.orc ;off\t; orchestra file (will be written)\n\n");
  std::fprintf(out, "# samplerate, mono/stereo, master volume, tempo\n");
  std::fprintf(out, "sr\t44100\t; samplerate\n");
  std::fprintf(out, "nchnls\t1\t; 1=mono 2=stereo\n");
  std::fprintf(out, "givol\t0.2\t; master volume\n");
  std::fprintf(out, ";tempo\tgroovesample\tbeats\t; easy looping and syncing!\n");
  std::fprintf(out, ";tempo\t120\n\n");
  std::fprintf(out, "# all tracks will be initialized by the following values\n\n");
  std::fprintf(out, "firstbar \t0\n");
  std::fprintf(out, "lastbar \t1000\n");
  std::fprintf(out, "; notrackpreselected\n");
  std::fprintf(out, "; transpose -24\n");
  std::fprintf(out, "; lesscomments\n");
  std::fprintf(out, "; separators\n\n");
  std::fprintf(out, "# - define default parameters and succession -\n\n");
  std::fprintf(out, "; p_pch\n");
  std::fprintf(out, "; p_midinote\n");
  std::fprintf(out, "; p_midivelocity\n");
  std::fprintf(out, "; p_midirelease\n");
  std::fprintf(out, "; p_cps scorgen.cps\n");
  std::fprintf(out, "; p_maxamplitude 32000\n");
  std::fprintf(out, "; p_fixeddB -6\n\n\n");
  std::fprintf(out, "# --- TRACK SECTION ---\n");
  std::fprintf(out, "# define individiual values for each track\n\n");
  for (int n = 1; n <= 3; ++n) writeTrackSection(out, n);
  std::fprintf(out, "endofproject\n");
  if (file.commit()) std::printf("please take a look at your new default projectfile >scorgen.pro<\n\n");
}

void writeDefaultCps() {
  if (pathExists("scorgen.cps")) return;
  NewFile file("scorgen.cps");
  if (!file) return;
  std::FILE* out = file.get();
  std::fprintf(out, "; SCORGEN - well tempered cycles per second\n");
  std::fprintf(out, "; midibyte  cyclespersecond         note\n");
  for (int i = 0; i < 128; ++i) {
    std::fprintf(out, "  %03d  %17.09f        ;  %3s%d\n", i, builtInFrequency(i), noteNames[i % 12],
                 i / 12 + 1);
  }
  if (file.commit()) std::printf("please take a look at your new default cpsfile >scorgen.cps<\n\n");
}

}  // namespace scorgen
