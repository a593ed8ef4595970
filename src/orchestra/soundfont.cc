// The SoundFont instrument: tracks that play from a General MIDI SoundFont
// through one FluidSynth engine of the orchestra (Csound's fluid opcodes).
#include "orchestra/soundfont.h"

#include <algorithm>
#include <cstring>

#include "orchestra/sound_files.h"
#include "orchestra/templates.h"
#include "project/line_reader.h"
#include "score/comments.h"
#include "score/statement_layout.h"

namespace scorgen {

namespace {

constexpr int drumChannel = 9;  // MIDI channel 10
constexpr int drumBank = 128;

uint32_t littleEndian32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// True when the stream starts with the RIFF header of form "sfbk".
bool readSoundFontHead(std::FILE* file) {
  unsigned char head[12];
  return std::fread(head, 1, sizeof head, file) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
         std::memcmp(head + 8, "sfbk", 4) == 0;
}

// The structure of a SoundFont as FluidSynth's loader checks it before it
// takes the file: the RIFF size is the file's, the lists INFO, sdta and pdta
// follow in that order inside it, every chunk lies inside its list, the
// version is 2 or 3, the sample data is there, and the nine tables of the
// pdta list come in order, whole records each, with indices that rise and
// end where the next table does, and references to instruments and samples
// that exist. Reads only headers and the pdta tables, never the samples.
class SoundFontCheck {
 public:
  SoundFontCheck(std::FILE* file, std::vector<uint16_t>& presets) : file_(file), presets_(presets) {}

  // Empty when FluidSynth loads the file; otherwise what is wrong.
  std::string run() {
    presets_.clear();
    if (std::fseek(file_, 0, SEEK_END) != 0) return "cannot be read";
    const long end = std::ftell(file_);
    if (end < 12 || std::fseek(file_, 0, SEEK_SET) != 0) return "is too short";
    unsigned char head[12];
    if (!read(head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0) {
      return "is not a SoundFont";
    }
    if (static_cast<long>(littleEndian32(head + 4)) != end - 8) return "has a RIFF size other than the file's";
    uint32_t left = littleEndian32(head + 4) - 4;
    uint32_t size = 0;
    if (!list("INFO", left, size)) return "has no INFO list where it belongs";
    if (const std::string info = readInfo(size); !info.empty()) return info;
    if (!list("sdta", left, size)) return "has no sdta list where it belongs";
    if (const std::string samples = readSampleData(size); !samples.empty()) return samples;
    if (!list("pdta", left, size)) return "has no pdta list where it belongs";
    return readTables(size);
  }

 private:
  struct Table {
    const char* id;
    uint32_t recordSize;
  };
  // The pdta tables in their order; each ends with a terminal record.
  static constexpr Table tables[] = {{"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4}, {"inst", 22},
                                     {"ibag", 4},  {"imod", 10}, {"igen", 4}, {"shdr", 46}};
  static constexpr uint32_t maxTableBytes = 1u << 26;

  bool read(unsigned char* out, std::size_t n) { return std::fread(out, 1, n, file_) == n; }
  bool skip(uint32_t n) { return std::fseek(file_, static_cast<long>(n), SEEK_CUR) == 0; }

  // A chunk header inside `left` bytes of its parent; its body must fit too.
  bool chunk(uint32_t& left, char id[4], uint32_t& size) {
    unsigned char header[8];
    if (left < 8 || !read(header, sizeof header)) return false;
    std::memcpy(id, header, 4);
    size = littleEndian32(header + 4);
    left -= 8;
    if (size > left) return false;
    left -= size;
    return true;
  }

  // A LIST chunk of type `type`; `size` is what follows the type.
  bool list(const char* type, uint32_t& left, uint32_t& size) {
    char id[4];
    unsigned char kind[4];
    if (!chunk(left, id, size) || std::memcmp(id, "LIST", 4) != 0 || size < 4 || !read(kind, 4)) return false;
    size -= 4;
    return std::memcmp(kind, type, 4) == 0;
  }

  std::string readInfo(uint32_t left) {
    bool version = false;
    while (left > 0) {
      char id[4];
      uint32_t size = 0;
      if (!chunk(left, id, size)) return "has an INFO chunk that does not fit its list";
      if (std::memcmp(id, "ifil", 4) == 0 || std::memcmp(id, "iver", 4) == 0) {
        unsigned char number[4];
        if (size != 4 || !read(number, 4)) return "has a version chunk of the wrong size";
        const int major = number[0] | number[1] << 8;
        if (id[1] == 'f') {
          if (major != 2 && major != 3) return "has a version other than 2 and 3";
          version = true;
        }
        continue;
      }
      if ((std::memcmp(id, "ICMT", 4) != 0 && size > 256) || size > 65536 || size % 2 != 0) {
        return "has an INFO text of a wrong size";
      }
      if (!skip(size)) return "cannot be read";
    }
    return version ? "" : "has no version (ifil)";
  }

  std::string readSampleData(uint32_t left) {
    char id[4];
    uint32_t size = 0;
    if (!chunk(left, id, size) || std::memcmp(id, "smpl", 4) != 0) return "has no sample data (smpl)";
    if (size < 2) return "has no sample data (smpl)";
    return skip(size + left) ? "" : "cannot be read";
  }

  std::string readTables(uint32_t left) {
    uint32_t counts[9] = {};
    std::vector<unsigned char> data[9];
    for (std::size_t t = 0; t < 9; ++t) {
      char id[4];
      uint32_t size = 0;
      if (!chunk(left, id, size) || std::memcmp(id, tables[t].id, 4) != 0) {
        return std::string("has no ") + tables[t].id + " table where it belongs";
      }
      if (size % tables[t].recordSize != 0 || size > maxTableBytes) {
        return std::string("has a ") + tables[t].id + " table that is not whole records";
      }
      data[t].resize(size);
      if (size > 0 && !read(data[t].data(), size)) return "cannot be read";
      counts[t] = size / tables[t].recordSize;
    }
    if (counts[0] < 1 || counts[8] < 1) return "has no preset or sample headers";
    // Presets, then instruments: headers with bag indices, bags with generator and
    // modulator indices, each rising and ending at the next table's size.
    if (const std::string presets = checkLevel(data[0], 38, 20 + 4, data[1], counts[2], counts[3], "preset");
        !presets.empty()) {
      return presets;
    }
    if (counts[4] < 1) return "has no instrument headers";
    if (const std::string instruments = checkLevel(data[4], 22, 20, data[5], counts[6], counts[7], "instrument");
        !instruments.empty()) {
      return instruments;
    }
    if (!referencesFit(data[3], 41, counts[4] - 1)) return "has a preset that names a missing instrument";
    if (!referencesFit(data[7], 53, counts[8] - 1)) return "has an instrument that names a missing sample";
    for (uint32_t i = 0; i + 1 < counts[0]; ++i) {
      const unsigned char* record = data[0].data() + i * 38;
      const int program = record[20] | record[21] << 8;
      const int bank = record[22] | record[23] << 8;
      if (program < 128 && bank <= drumBank) presets_.push_back(static_cast<uint16_t>(bank * 128 + program));
    }
    std::sort(presets_.begin(), presets_.end());
    return "";
  }

  static uint16_t word(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

  // Headers of `headerSize` bytes with their first bag index at `bagAt`; the
  // bags they take, whose generator and modulator indices must rise and end
  // at the tables' last (terminal) record or after it.
  static std::string checkLevel(const std::vector<unsigned char>& headers, uint32_t headerSize, uint32_t bagAt,
                                const std::vector<unsigned char>& bags, uint32_t modulators, uint32_t generators,
                                const char* what) {
    const uint32_t headerCount = static_cast<uint32_t>(headers.size() / headerSize);
    const uint32_t bagCount = static_cast<uint32_t>(bags.size() / 4);
    uint16_t previous = 0;
    for (uint32_t i = 0; i < headerCount; ++i) {
      const uint16_t bag = word(headers.data() + i * headerSize + bagAt);
      if (bag < previous) return std::string("has ") + what + " headers whose indices fall";
      previous = bag;
    }
    // The bags in use and the terminal one: exactly the bag table.
    if (bagCount != uint32_t{previous} + 1) return std::string("has a ") + what + " bag table of the wrong size";
    uint16_t generator = 0, modulator = 0;
    for (uint32_t i = 0; i < bagCount; ++i) {
      const uint16_t g = word(bags.data() + i * 4), m = word(bags.data() + i * 4 + 2);
      if (g < generator || m < modulator) return std::string("has ") + what + " bags whose indices fall";
      generator = g;
      modulator = m;
    }
    // FluidSynth takes the tables with or without their terminal record.
    if (generators != generator && generators != uint32_t{generator} + 1) {
      return std::string("has a ") + what + " generator table of the wrong size";
    }
    if (modulators != modulator && modulators != uint32_t{modulator} + 1) {
      return std::string("has a ") + what + " modulator table of the wrong size";
    }
    return "";
  }

  // True when every generator `kind` of the table names an entry below `count`.
  static bool referencesFit(const std::vector<unsigned char>& generators, int kind, uint32_t count) {
    for (std::size_t at = 0; at + 4 <= generators.size(); at += 4) {
      if (word(generators.data() + at) == kind && word(generators.data() + at + 2) >= count) return false;
    }
    return true;
  }

  std::FILE* file_;
  std::vector<uint16_t>& presets_;
};

bool hasPreset(const SoundFont& font, int bank, int program) {
  return std::binary_search(font.presets.begin(), font.presets.end(), static_cast<uint16_t>(bank * 128 + program));
}

enum class FontStatus { usable, missing, notSoundFont, unreadable, badName, macroName };

// `damage` says what is wrong with a file that is unreadable.
FontStatus loadFont(const std::string& name, SoundFont& font, std::string& damage) {
  const SoundFileLocation location = locateSoundFile(name);
  if (location.kind != SoundFileKind::regular) return FontStatus::missing;
  if (!isSoundFontFile(location.path)) return FontStatus::notSoundFont;
  // The path goes inside a string constant, where Csound must take it as
  // it is: no quote, no backslash (an escape there), no control character,
  // no 0xFF (Csound ends a line there), no "$" (a macro there).
  if (!quotableName(location.path) || location.path.find('\\') != std::string::npos) return FontStatus::badName;
  if (!literalInCsoundString(location.path)) return FontStatus::macroName;
  font.name = name;
  font.path = location.path;
  damage = checkSoundFont(location.path, font.presets);
  if (damage.empty() && font.presets.empty()) damage = "has no presets";
  return damage.empty() ? FontStatus::usable : FontStatus::unreadable;
}

// The message goes to the console and into an orchestra comment: the name
// is shown as comments show texts.
std::string statusMessage(FontStatus status, const std::string& projectName, const std::string& damage) {
  const std::string name = commentText(projectName);
  switch (status) {
    case FontStatus::missing: return "SoundFont >" + name + "< not found, neither as named nor below SSDIR";
    case FontStatus::notSoundFont: return "SoundFont >" + name + "< is not a SoundFont (RIFF sfbk) file";
    case FontStatus::unreadable: return "SoundFont >" + name + "< is damaged: it " + damage;
    case FontStatus::badName: return "SoundFont >" + name + "< has a quote, backslash or control character in its path";
    case FontStatus::macroName: return "SoundFont >" + name + "< has a \"$\" in its path, which Csound reads as a macro";
    case FontStatus::usable: break;
  }
  return {};
}

// Number (from 1) of the font with this path, added when new.
int16_t fontNumber(SoundFontPlan& plan, SoundFont&& font) {
  for (std::size_t i = 0; i < plan.fonts.size(); ++i) {
    if (plan.fonts[i].path == font.path) return static_cast<int16_t>(i + 1);
  }
  plan.fonts.push_back(std::move(font));
  return static_cast<int16_t>(plan.fonts.size());
}

// The engine's state that the channel messages need, kept here as FluidSynth
// keeps it, in the order the engine takes the messages: each channel's
// controllers and whether its data entry goes to an NRPN (98, 99) or an RPN
// (100, 101). The opcodes take the messages at their start.
void writeMessageOpcodes(std::FILE* orcFile, const SoundFontPlan& plan) {
  std::fprintf(orcFile, "; the presets of each SoundFont: SoundFont x 32768 + bank x 128 + program\n");
  std::fprintf(orcFile, "gisfpresets[]\tfillarray\t-1");
  for (std::size_t i = 0; i < plan.fonts.size(); ++i) {
    const std::vector<uint16_t>& presets = plan.fonts[i].presets;
    for (std::size_t k = 0; k < presets.size(); ++k) {
      std::fprintf(orcFile, k % 16 == 0 ? ", \\\n\t%zu" : ", %zu", (i + 1) * 32768 + presets[k]);
    }
  }
  std::fprintf(orcFile, "\n\n");
  std::fprintf(orcFile,
               "; each channel's controllers as the engine has them (parameter numbers 98 to 101\n"
               "; none, 127), whether its data entry goes to an NRPN (1) or an RPN (0), its bank for\n"
               "; the next program change and whether it is a drum part (channel 10)\n"
               "gisfcc[]\tinit\t16 * 128\n"
               "gisfnrpn[]\tinit\t16\n"
               "gisfbank[]\tinit\t16\n"
               "gisfdrum[]\tinit\t16\n"
               "; (a drum part's bank stays where it was, 128 for channel 10 as at the start)\n"
               "gisfdrum[%d]\t= 1\n"
               "gisfbank[%d]\t= %d\n"
               "; the bank-select style of the last reset: 0 GS, 1 GM, 2 XG\n"
               "gisfstyle\tinit\t0\n",
               drumChannel, drumChannel, drumBank);
  std::fprintf(orcFile,
               "ichannel\t= 0\n"
               "while ichannel < 16 do\n"
               "icontroller\t= 98\n"
               "while icontroller <= 101 do\n"
               "gisfcc[ichannel * 128 + icontroller]\t= 127\n"
               "icontroller\t+= 1\n"
               "od\n"
               "ichannel\t+= 1\n"
               "od\n\n");
  std::fprintf(orcFile,
               "; FluidSynth's player hands an event to its engine in the first 64-frame block whose\n"
               "; millisecond clock (the block's first frame, in whole milliseconds) has reached the\n"
               "; event's time, and the engine plays it from the next block on; the engine here renders\n"
               "; the same blocks and takes a message from the block after the control period that\n"
               "; sends it: sfPlace gives the control period (counted from the start) that sends an\n"
               "; event of time itime on to the block where FluidSynth plays it. Two notes of one key\n"
               "; thus lie as many frames apart as there, and the tail of the first adds to the second\n"
               "; in the same phase. A time here may lie up to 10 microseconds after the event's, as\n"
               "; the score prints beats to five places: it counts in the millisecond before (the player\n"
               "; too sends an event up to half a tick early)\n"
               "\topcode\tsfPlace, i, i\n"
               "itime\txin\n"
               "imilliseconds\t= ceil(itime * 1000 - 0.01)\n"
               "iblock\t= ceil(imilliseconds * sr / 64000 - 1e-9)\n"
               "\txout\tfloor(iblock * 64 / ksmps) + 1\n"
               "\tendop\n\n");
  std::fprintf(orcFile,
               "; channel pressure: FluidSynth's default modulator makes it vibrato, 50 cents of\n"
               "; vibLfoToPitch at full pressure; the fluid opcodes have no channel pressure, so it\n"
               "; goes in as an NRPN of generator 6 (vibLfoToPitch, 2 cents a step), and the\n"
               "; channel's own parameter numbers and data entry LSB are set again after it\n"
               "\topcode\tsfPressure, 0, ii\n"
               "ichannel, ipressure\txin\n"
               "idata\t= 8192 + round(ipressure * 25 / 127)\n"
               "ibase\t= ichannel * 128\n"
               "\tfluidCCi\tgisfengine, ichannel, 99, 120\n"
               "\tfluidCCi\tgisfengine, ichannel, 98, 6\n"
               "\tfluidCCi\tgisfengine, ichannel, 38, idata %% 128\n"
               "\tfluidCCi\tgisfengine, ichannel, 6, int(idata / 128)\n"
               "\tfluidCCi\tgisfengine, ichannel, 38, gisfcc[ibase + 38]\n"
               "\tfluidCCi\tgisfengine, ichannel, 99, gisfcc[ibase + 99]\n"
               "\tfluidCCi\tgisfengine, ichannel, 98, gisfcc[ibase + 98]\n"
               "if gisfnrpn[ichannel] == 0 then\n"
               "\tfluidCCi\tgisfengine, ichannel, 101, gisfcc[ibase + 101]\n"
               "endif\n"
               "\tendop\n\n");
  std::fprintf(orcFile,
               "; a control change, as FluidSynth takes it: 99 sets 98 to 0; reset all controllers\n"
               "; (121) sets data entry to 0, the parameter numbers to none and the pressure to 0\n"
               "\topcode\tsfControl, 0, iii\n"
               "ichannel, icontroller, ivalue\txin\n"
               "ibase\t= ichannel * 128\n"
               "\tfluidCCi\tgisfengine, ichannel, icontroller, ivalue\n"
               "gisfcc[ibase + icontroller]\t= ivalue\n"
               "if icontroller == 0 || icontroller == 32 then\n"
               "; bank select as FluidSynth takes it in the style of the last reset: GS (the\n"
               "; default) 0 sets the bank of a melodic channel, 32 does nothing, a drum part\n"
               "; keeps bank 128; GM ignores both; XG makes a channel a drum part with 0 at\n"
               "; 120 and more, melodic below, and 32 sets the bank\n"
               "if gisfstyle == 0 && icontroller == 0 && gisfdrum[ichannel] == 0 then\n"
               "gisfbank[ichannel]\t= ivalue\n"
               "elseif gisfstyle == 2 && icontroller == 0 then\n"
               "gisfdrum[ichannel]\t= (ivalue >= 120 ? 1 : 0)\n"
               "elseif gisfstyle == 2 then\n"
               "gisfbank[ichannel]\t= ivalue\n"
               "endif\n"
               "elseif icontroller == 98 || icontroller == 99 then\n"
               "gisfnrpn[ichannel]\t= 1\n"
               "if icontroller == 99 then\n"
               "gisfcc[ibase + 98]\t= 0\n"
               "endif\n"
               "elseif icontroller == 100 || icontroller == 101 then\n"
               "gisfnrpn[ichannel]\t= 0\n"
               "elseif icontroller == 121 then\n"
               "gisfcc[ibase + 38]\t= 0\n"
               "gisfcc[ibase + 98]\t= 127\n"
               "gisfcc[ibase + 99]\t= 127\n"
               "gisfcc[ibase + 100]\t= 127\n"
               "gisfcc[ibase + 101]\t= 127\n"
               "\tsfPressure\tichannel, 0\n"
               "endif\n"
               "\tendop\n\n");
  std::fprintf(orcFile,
               "; 1 when SoundFont ifont has program iprogram of bank ibank\n"
               "\topcode\tsfHasPreset, i, iii\n"
               "ifont, ibank, iprogram\txin\n"
               "ipreset\t= ifont * 32768 + ibank * 128 + iprogram\n"
               "ihas\t= 0\n"
               "index\t= 0\n"
               "while index < lenarray(gisfpresets) do\n"
               "if gisfpresets[index] == ipreset then\n"
               "ihas\t= 1\n"
               "endif\n"
               "index\t+= 1\n"
               "od\n"
               "\txout\tihas\n"
               "\tendop\n\n");
  std::fprintf(orcFile,
               "; a program change on the channel's bank, as FluidSynth resolves it: a drum part\n"
               "; plays bank 128 (kit 0 for a kit the SoundFont lacks), a melodic channel falls\n"
               "; back to bank 0, then to program 0 of bank 0\n"
               "\topcode\tsfProgram, 0, iii\n"
               "ichannel, iprogram, ifont\txin\n"
               "ibank\t= gisfbank[ichannel]\n"
               "if gisfdrum[ichannel] == 1 then\n"
               "ibank\t= %d\n"
               "if sfHasPreset(ifont, ibank, iprogram) == 0 && sfHasPreset(ifont, ibank, 0) == 1 then\n"
               "iprogram\t= 0\n"
               "endif\n"
               "elseif sfHasPreset(ifont, ibank, iprogram) == 0 then\n"
               "if sfHasPreset(ifont, 0, iprogram) == 1 then\n"
               "ibank\t= 0\n"
               "elseif sfHasPreset(ifont, 0, 0) == 1 then\n"
               "ibank\t= 0\n"
               "iprogram\t= 0\n"
               "endif\n"
               "endif\n"
               "\tfluidProgramSelect\tgisfengine, ichannel, gisoundfonts[ifont], ibank, iprogram\n"
               "\tendop\n\n",
               drumBank);
  std::fprintf(orcFile,
               "; the system-exclusive messages that FluidSynth acts on: GM System On (1), GS\n"
               "; reset (2) and XG System On (3) set the bank-select style and reset the engine\n"
               "; as FluidSynth's system reset does: every voice off, every channel's controllers,\n"
               "; bend range, drum part and program as at the start; the GS rhythm part (4) makes\n"
               "; channel ichannel a drum part (ivalue 1, 2) or melodic (0) and selects program 0\n"
               "\topcode\tsfSystem, 0, iiii\n"
               "ikind, ichannel, ivalue, ifont\txin\n"
               "if ikind == 4 then\n"
               "if gisfstyle == 0 then\n"
               "gisfdrum[ichannel]\t= (ivalue == 0 ? 0 : 1)\n"
               "\tsfProgram\tichannel, 0, ifont\n"
               "endif\n"
               "\tigoto\tsysdone\n"
               "endif\n"
               "gisfstyle\t= (ikind == 1 ? 1 : (ikind == 2 ? 0 : 2))\n"
               "index\t= 0\n"
               "while index < 16 do\n"
               "\tfluidCCi\tgisfengine, index, 120, 0\n"
               "index\t+= 1\n"
               "od\n"
               "index\t= 0\n"
               "while index < 16 do\n"
               "\tsfControl\tindex, 121, 0\n"
               "; what reset all controllers keeps: volume, pan, balance, bank, effects, sound controllers\n"
               "\tsfControl\tindex, 7, 100\n"
               "\tsfControl\tindex, 39, 0\n"
               "\tsfControl\tindex, 10, 64\n"
               "\tsfControl\tindex, 42, 0\n"
               "\tsfControl\tindex, 8, 64\n"
               "\tsfControl\tindex, 40, 0\n"
               "icontroller\t= 70\n"
               "while icontroller <= 95 do\n"
               "if icontroller <= 79 || icontroller >= 91 then\n"
               "\tsfControl\tindex, icontroller, 0\n"
               "endif\n"
               "icontroller\t+= 1\n"
               "od\n"
               "; the bend range of two semitones (RPN 0), then no parameter selected\n"
               "\tsfControl\tindex, 101, 0\n"
               "\tsfControl\tindex, 100, 0\n"
               "\tsfControl\tindex, 38, 0\n"
               "\tsfControl\tindex, 6, 2\n"
               "\tsfControl\tindex, 101, 127\n"
               "\tsfControl\tindex, 100, 127\n"
               "\tsfControl\tindex, 6, 0\n"
               "gisfcc[index * 128 + 6]\t= 0\n"
               "gisfnrpn[index]\t= 0\n"
               "gisfbank[index]\t= (index == %d ? %d : 0)\n"
               "gisfdrum[index]\t= (index == %d ? 1 : 0)\n"
               "\tsfProgram\tindex, 0, 1\n"
               "index\t+= 1\n"
               "od\n"
               "sysdone:\n"
               "\tendop\n\n",
               drumChannel, drumBank, drumChannel);
}

}  // namespace

bool isSoundFontFile(const std::string& path) {
  const InputFile in(path.c_str(), "rb");
  return in && readSoundFontHead(in.get());
}

std::string checkSoundFont(const std::string& path, std::vector<uint16_t>& presets) {
  presets.clear();
  const InputFile in(path.c_str(), "rb");
  if (!in) return "cannot be read";
  return SoundFontCheck(in.get(), presets).run();
}

SoundFontPlan planSoundFonts(Settings& settings) {
  const ProjectSettings& project = settings.project;
  SoundFontPlan plan;
  bool projectFontTried = false;
  int16_t projectFont = 0;
  for (int t = 1; t <= highestTrackNumber; ++t) {
    TrackSettings& track = settings.track(t);
    if (track.selected == 0) continue;
    int16_t number = 0;
    if (!track.sound.empty()) {
      // A sound of the track's own plays as a SoundFont only when it is one;
      // anything else goes to the other instrument kinds as before.
      SoundFont font;
      std::string damage;
      if (loadFont(track.sound, font, damage) == FontStatus::usable) number = fontNumber(plan, std::move(font));
    } else if (!project.soundfont.empty()) {
      if (!projectFontTried) {
        projectFontTried = true;
        SoundFont font;
        std::string damage;
        const FontStatus status = loadFont(project.soundfont, font, damage);
        if (status == FontStatus::usable) {
          projectFont = fontNumber(plan, std::move(font));
        } else {
          plan.missingMessage = statusMessage(status, project.soundfont, damage);
          std::printf("%s\n", plan.missingMessage.c_str());
        }
      }
      number = projectFont;
      plan.fontMissing[static_cast<std::size_t>(t)] = number == 0;
    }
    if (number == 0) {
      plan.otherInstruments.push_back(track.instrument);
      continue;
    }
    plan.fontOfTrack[static_cast<std::size_t>(t)] = number;
    track.params.fill(paramNone);
    for (int i = 0; i < soundFontNote.count; ++i) track.params[static_cast<std::size_t>(i)] = soundFontNote.fields[i];
    if (plan.messageInstrument == 0 || track.instrument < plan.messageInstrument) {
      plan.messageInstrument = track.instrument;
    }
  }
  std::sort(plan.otherInstruments.begin(), plan.otherInstruments.end());
  plan.otherInstruments.erase(std::unique(plan.otherInstruments.begin(), plan.otherInstruments.end()),
                              plan.otherInstruments.end());
  plan.gain = project.gain;
  return plan;
}

ProgramChoice chooseProgram(const SoundFont& font, int channel, int bank, int program) {
  if (channel == drumChannel) {
    if (hasPreset(font, drumBank, program) || !hasPreset(font, drumBank, 0)) return {drumBank, program};
    return {drumBank, 0};
  }
  if (hasPreset(font, bank, program)) return {bank, program};
  if (hasPreset(font, 0, program)) return {0, program};
  if (hasPreset(font, 0, 0)) return {0, 0};
  return {bank, program};
}

void writeSoundFontEngine(std::FILE* orcFile, const SoundFontPlan& plan, int16_t channels) {
  // FluidSynth's own 16 channels and 256 voices: with more voices than the
  // player has, old notes of dense passages sound on where it ends them.
  std::fprintf(orcFile, "\n; SoundFont engine: FluidSynth inside Csound, reverb and chorus off,\n"
                        "; 16 channels and 256 voices as in FluidSynth's player\n");
  std::fprintf(orcFile, "gisfengine\tfluidEngine\t0, 0, 16, 256\n");
  for (std::size_t i = 0; i < plan.fonts.size(); ++i) {
    std::fprintf(orcFile, "gisoundfont%zu\tfluidLoad\t\"%s\", gisfengine, 0\n", i + 1, plan.fonts[i].path.c_str());
  }
  std::fprintf(orcFile, "gisoundfonts[]\tfillarray\t0");
  for (std::size_t i = 0; i < plan.fonts.size(); ++i) std::fprintf(orcFile, ", gisoundfont%zu", i + 1);
  std::fprintf(orcFile, "\n");
  const SoundFont& first = plan.fonts.front();
  const ProgramChoice melodic = chooseProgram(first, 0, 0, 0);
  const ProgramChoice drums = chooseProgram(first, drumChannel, 0, 0);
  std::fprintf(orcFile, "; every channel starts on program %d of bank %d, channel 10 (drums) on bank %d\n",
               melodic.program, melodic.bank, drums.bank);
  std::fprintf(orcFile, "ichannel\t= 0\n");
  std::fprintf(orcFile, "while ichannel < 16 do\n");
  std::fprintf(orcFile, "\tfluidProgramSelect\tgisfengine, ichannel, gisoundfont1, (ichannel == 9 ? %d : %d), "
                        "(ichannel == 9 ? %d : %d)\n",
               drums.bank, melodic.bank, drums.program, melodic.program);
  std::fprintf(orcFile, "ichannel\t+= 1\n");
  std::fprintf(orcFile, "od\n\n");
  writeMessageOpcodes(orcFile, plan);
  std::fprintf(orcFile, "gksfbent\tinit\t0\n");
  std::fprintf(orcFile, "gksfpeak\tinit\t0\n\n");
  // A named instrument is numbered after every numbered one, so it renders
  // after all messages and notes of a control period have reached the engine.
  std::fprintf(orcFile, "\tinstr soundfontout\n\n");
  std::fprintf(orcFile, "; the engine's sound: FluidSynth's gain %g (the engine's own is 0.2), full scale at 0dbfs;\n"
                        "; above 80 percent of full scale a soft clip keeps the peaks of loud files inside it;\n"
                        "; gksfbent counts the samples it bends, gksfpeak is the peak of each control period\n",
               plan.gain);
  std::fprintf(orcFile, "igain\t= 0dbfs * %.17g / 0.2\n", plan.gain);
  std::fprintf(orcFile, "ibend\t= 0dbfs * 0.8\n");
  std::fprintf(orcFile, "aleft, aright\tfluidOut\tgisfengine\n");
  const auto countBent = [orcFile](const char* signal) {
    std::fprintf(orcFile,
                 "kindex\t= 0\n"
                 "while kindex < ksmps do\n"
                 "ksample\t= abs(vaget(kindex, %s))\n"
                 "gksfpeak\t= max(gksfpeak, ksample)\n"
                 "if ksample > ibend then\n"
                 "gksfbent\t+= 1\n"
                 "endif\n"
                 "kindex\t+= 1\n"
                 "od\n",
                 signal);
  };
  switch (channels) {
    case 1:
      std::fprintf(orcFile, "amono\t= (aleft + aright) * igain / 2\n");
      std::fprintf(orcFile, "gksfpeak\t= 0\n");
      countBent("amono");
      std::fprintf(orcFile, "amono\tclip\tamono, 0, 0dbfs, 0.8\n");
      std::fprintf(orcFile, "\tout\tamono\n");
      break;
    case 2:
      std::fprintf(orcFile, "aleft\t= aleft * igain\n");
      std::fprintf(orcFile, "aright\t= aright * igain\n");
      std::fprintf(orcFile, "gksfpeak\t= 0\n");
      countBent("aleft");
      countBent("aright");
      std::fprintf(orcFile, "aleft\tclip\taleft, 0, 0dbfs, 0.8\n");
      std::fprintf(orcFile, "aright\tclip\taright, 0, 0dbfs, 0.8\n");
      std::fprintf(orcFile, "\touts\taleft, aright\n");
      break;
    default: std::fprintf(orcFile, "\t; Only nchnls=1 mono and nchnls=2 stereo supported!\n"); break;
  }
  std::fprintf(orcFile, "\n\tendin\n\n");
  std::fprintf(orcFile, "\talwayson\t\"soundfontout\"\n\n");
  // Csound ends the performance with the score's last event; the engine's
  // voices ring on after their note-offs, so the score's last statement
  // starts this instrument, which holds the performance (xtratim) until
  // the engine has fallen silent.
  std::fprintf(orcFile,
               "\tinstr soundfonttail\n\n"
               "; the score's last statement, at the end of the last track: the performance runs\n"
               "; on while the engine sounds, until its output has stayed below -90 dBFS for 0.1 s\n"
               "; (at most p4 seconds)%s;\n"
               "; then it ends the performance and prints the count of bent samples; at its start\n"
               "; the pedals go up, as FluidSynth's player releases every note at the end of the file\n"
               "ichannel\t= 0\n"
               "while ichannel < 16 do\n"
               "\tsfControl\tichannel, 64, 0\n"
               "\tsfControl\tichannel, 66, 0\n"
               "ichannel\t+= 1\n"
               "od\n"
               "\txtratim\tp4\n"
               "ksilent\tinit\t0\n"
               "ksilent\t= (gksfpeak < 0dbfs * 10 ^ (-90 / 20) ? ksilent + 1 / kr : 0)\n"
               "kothers\t= 0",
               plan.otherInstruments.empty() ? "" : "\n; and the other tracks' instruments have ended");
  for (const int16_t instrument : plan.otherInstruments) std::fprintf(orcFile, " + active(%d)", instrument);
  std::fprintf(orcFile,
               "\n"
               "if kothers == 0 && (ksilent >= 0.1 || timeinsts() >= p3 + p4 - 1.5 / kr) then\n"
               "\tprintf\t\"SoundFont engine: %%d samples bent by the soft clip above 80 percent of full "
               "scale\\n\", 1, gksfbent\n"
               "\tevent\t\"e\", 0, 0\n"
               "endif\n\n"
               "\tendin\n\n");
}

void writeSoundFontInstrument(std::FILE* orcFile, const SoundFontPlan& plan, int16_t trackNumber, int instrument,
                              std::string& scoreLines) {
  using namespace channelMessage;
  const int font = plan.fontOfTrack[static_cast<std::size_t>(trackNumber)];
  const SoundFont& soundFont = plan.fonts[static_cast<std::size_t>(font - 1)];
  const int key = soundFontNote.field(paramMidikey);
  const int velocity = soundFontNote.field(paramMidivelocity);
  const int channel = soundFontNote.field(paramMidichannel);
  std::fprintf(orcFile, "; plays from the SoundFont >%s< (SoundFont %d)\n", soundFont.name.c_str(), font);
  std::fprintf(orcFile,
               "; a statement of the score starts its copy, p1 + 0.5, in the control period that\n"
               "; sfPlace gives, a note's copy lasting to the one of the note's end; the copy plays\n"
               "if frac(p1) != 0 goto placed\n"
               "inow\t= round(times:i() * kr)\n"
               "istart\tsfPlace\tp2\n"
               "iend\tsfPlace\tp2 + p3\n"
               "; (a message keeps its p3, its place among the messages of its time)\n"
               "ilength\t= (p%d >= %d ? p3 : (iend - istart) / kr)\n"
               "\tschedule\tp1 + 0.5, max(istart - inow, 0) / kr, ilength, p4, p5, p6, p7, p8\n"
               "\tturnoff\n"
               "\tgoto\tdone\n"
               "placed:\n",
               kindField, lowestKind);
  std::fprintf(orcFile, "if p%d >= %d goto message\n", kindField, lowestKind);
  std::fprintf(orcFile, "; a note: p%d MIDI key (69 sounds at 440 Hz), p%d velocity, p%d MIDI channel 1 to 16\n", key,
               velocity, channel);
  std::fprintf(orcFile, "\tfluidNote\tgisfengine, p%d - 1, p%d, p%d\n", channel, key, velocity);
  std::fprintf(orcFile, "\tgoto\tdone\n");
  std::fprintf(orcFile, "message:\n");
  std::fprintf(orcFile, "; a channel message for the engine, p%d MIDI channel 1 to 16:\n", channelField);
  std::fprintf(orcFile, "; p%d %d control change (p%d controller, p%d value), %d program change\n", kindField, control,
               firstDataField, secondDataField, program);
  std::fprintf(orcFile, "; (p%d program, p%d SoundFont), %d channel pressure (p%d), %d pitch bend\n",
               firstDataField, fontField, channelPressure, firstDataField, bend);
  std::fprintf(orcFile, "; (p%d, p%d data bytes), %d key pressure (p%d key, p%d pressure: the fluid opcodes pass\n"
                        "; it to no one, and FluidSynth's default modulators give it no effect either),\n"
                        "; %d system-exclusive message (p%d which, p%d its value, p%d SoundFont)\n",
               firstDataField, secondDataField, keyPressure, firstDataField, secondDataField, system, firstDataField,
               secondDataField, fontField);
  std::fprintf(orcFile, "ichannel\t= p%d - 1\n", channelField);
  std::fprintf(orcFile, "if p%d != %d goto program\n", kindField, control);
  std::fprintf(orcFile, "\tsfControl\tichannel, p%d, p%d\n", firstDataField, secondDataField);
  std::fprintf(orcFile, "\tgoto\tdone\n");
  std::fprintf(orcFile, "program:\n");
  std::fprintf(orcFile, "if p%d != %d goto pressure\n", kindField, program);
  std::fprintf(orcFile, "\tsfProgram\tichannel, p%d, p%d\n", firstDataField, fontField);
  std::fprintf(orcFile, "\tgoto\tdone\n");
  std::fprintf(orcFile, "pressure:\n");
  std::fprintf(orcFile, "if p%d != %d goto system\n", kindField, channelPressure);
  std::fprintf(orcFile, "\tsfPressure\tichannel, p%d\n", firstDataField);
  std::fprintf(orcFile, "\tgoto\tdone\n");
  std::fprintf(orcFile, "system:\n");
  std::fprintf(orcFile, "if p%d != %d goto bend\n", kindField, system);
  std::fprintf(orcFile, "\tsfSystem\tp%d, p%d - 1, p%d, p%d\n", firstDataField, channelField, secondDataField,
               fontField);
  std::fprintf(orcFile, "\tgoto\tdone\n");
  std::fprintf(orcFile, "bend:\n");
  std::fprintf(orcFile, "if p%d != %d && p%d != %d goto done\n", kindField, bend, kindField, keyPressure);
  std::fprintf(orcFile, "\txtratim\t1 / kr\t; one control period at least, for the message below\n");
  std::fprintf(orcFile, "\tfluidControl\tgisfengine, p%d, ichannel, p%d, p%d\n", kindField, firstDataField,
               secondDataField);
  std::fprintf(orcFile, "done:\n");

  appendFormatted(scoreLines, "\n; instr %d plays from the SoundFont >%s<: p%d MIDI key, p%d velocity, p%d MIDI channel\n\n",
                  instrument, soundFont.name.c_str(), key, velocity, channel);
}

}  // namespace scorgen
