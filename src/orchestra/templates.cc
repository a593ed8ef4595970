// Instrument bodies: WAV and AIFF samples, orchestra fragments, sine oscillators.
#include "orchestra/templates.h"

#include <cstring>

#include "orchestra/orchestra.h"
#include "orchestra/sample_pitch.h"
#include "orchestra/sound_files.h"
#include "project/line_reader.h"
#include "project/settings.h"
#include "score/comments.h"

namespace scorgen {

namespace {

// Longest marker line of a fragment; the rest of a longer first line is
// copied as the fragment's first line.
constexpr int fragmentMarkerLimit = 99;

void writeWavSignal(std::FILE* orc, const TrackSettings& track, int t, int16_t channels) {
  const int16_t nchnls = orchestraChannels();
  const char* sound = track.sound.c_str();
  const int right = 2 * t;
  const int left = 2 * t + 1;
  if (channels == 1) {
    std::fprintf(orc, "a1\tsoundin\t\"%s\", 0, 0\n\n", sound);
    if (track.panning != 0.0) {
      // Added, not assigned: the panning instrument clears them every
      // cycle, and every voice of a chord must be heard.
      std::fprintf(orc, "\tgapan%d\t= gapan%d + a1*kgate\n", right, right);
      std::fprintf(orc, "\tgapan%d\t= gapan%d + a1*kgate\n", left, left);
      return;
    }
    std::fprintf(orc, "\taright\t= a1*kgate\n");
    if (nchnls == 1) std::fprintf(orc, "\tout\taright\n");
    if (nchnls == 2) std::fprintf(orc, "\touts\taright, aright\n");
  } else if (channels == 2) {
    std::fprintf(orc, "a1,a2\tsoundin\t\"%s\", 0, 0\n\n", sound);
    if (track.panning != 0.0) {
      std::fprintf(orc, "\tgapan%d\t= gapan%d + a1*kgate\n", right, right);
      std::fprintf(orc, "\tgapan%d\t= gapan%d + a2*kgate\n", left, left);
      return;
    }
    std::fprintf(orc, "\taright\t= a1*kgate\n");
    std::fprintf(orc, "\taleft\t= a2*kgate\n");
    if (nchnls == 1) std::fprintf(orc, "\tout\t(aright+aleft)/2\n");
    if (nchnls == 2) std::fprintf(orc, "\touts\taright, aleft\n");
  }
}

void writeAiffSignal(std::FILE* orc, const TrackSettings& track, int t, int16_t channels) {
  const int16_t nchnls = orchestraChannels();
  const int right = 2 * t;
  const int left = 2 * t + 1;
  if (channels == 1) {
    std::fprintf(orc, "a1\tloscil\tkamp, icps, ifno, cpsoct(ibasoct)\n\n");
    std::fprintf(orc, "\taright\t= a1\n");
    if (nchnls == 1) {
      std::fprintf(orc, "\tout\taright\n");
    } else if (nchnls == 2 && track.panning != 0.0) {
      std::fprintf(orc, "\tgapan%d\t= gapan%d + aright\n", right, right);
      std::fprintf(orc, "\tgapan%d\t= gapan%d + aright\n", left, left);
    } else if (nchnls == 2) {
      std::fprintf(orc, "\touts\taright, aright\n");
    }
  } else if (channels == 2) {
    std::fprintf(orc, "a1,a2\tloscil kamp, icps, ifno, cpsoct(ibasoct)\n\n");
    std::fprintf(orc, "\taright\t= a1\n");
    std::fprintf(orc, "\taleft\t= a2\n");
    if (nchnls == 1) {
      std::fprintf(orc, "\tout\t(aright+aleft)/2\n");
    } else if (nchnls == 2 && track.panning != 0.0) {
      std::fprintf(orc, "\tgapan%d\t= gapan%d + aright\n", right, right);
      std::fprintf(orc, "\tgapan%d\t= gapan%d + aleft\n", left, left);
    } else if (nchnls == 2) {
      std::fprintf(orc, "\touts\taright, aleft\n");
    }
  }
}

}  // namespace

bool setTemplateFields(int16_t trackNumber, FieldTemplate kind) {
  auto& params = trackSettings(trackNumber).params;
  switch (kind) {
    case FieldTemplate::wav:
      if (params[0] == paramAmplitude) return false;
      params[0] = paramAmplitude;
      return true;
    case FieldTemplate::aiff:
      if (params[0] == paramPch && params[1] == paramAmplitude) return false;
      params[0] = paramPch;
      params[1] = paramAmplitude;
      return true;
    case FieldTemplate::sine:
      if (params[0] == paramCps && params[1] == paramAmplitude) return false;
      params[0] = paramCps;
      params[1] = paramAmplitude;
      return true;
    case FieldTemplate::none:
      return false;
  }
  return false;
}

FieldTemplate fieldTemplateOf(const std::string& path) {
  // The order of writeTrackInstrument: AIFF, then WAV; anything else gets
  // the fragment's body or none, and neither reads fixed p-fields.
  {
    InputFile aiff(path.c_str(), "rb");
    if (!aiff) return FieldTemplate::none;
    if (readAiffStart(aiff.get()) != AiffForm::none) return FieldTemplate::aiff;
  }
  InputFile wav(path.c_str(), "rb");
  int16_t channels = 0;
  if (wav && readWavHeader(wav.get(), channels) == WavHeader::wav) return FieldTemplate::wav;
  return FieldTemplate::none;
}

int writeWavInstrument(std::FILE* orc, const std::string& path, int16_t trackNumber) {
  InputFile wav(path.c_str(), "rb");
  if (!wav) {
    std::printf("could not open file %s for format check WAV\n", path.c_str());
    return 0;
  }
  int16_t channels = 0;
  const WavHeader header = readWavHeader(wav.get(), channels);
  if (header == WavHeader::cut) std::printf("could not read wavfile %s\n", path.c_str());
  if (header != WavHeader::wav) return 0;

  const TrackSettings& track = trackSettings(trackNumber);
  if (setTemplateFields(trackNumber, FieldTemplate::wav)) {
    std::fprintf(orc, "; WAV sample instrument of track %d needs parameter amplitude\n", trackNumber);
    std::fprintf(orc, "; not specified but set automatically by SCORGEN\n\n");
    scorePrintf("; WAV sample instrument of track %d needs parameter p_amplitude\n", trackNumber);
    scorePrintf("; not specified in projectfile but set automatically by SCORGEN\n\n");
  }
  std::fprintf(orc, "iamp\t= givol*(p4/32767)\n\n");
  std::fprintf(orc, "kgate\texpseg\tiamp*%.2f,p3*.8,iamp*%.2f,p3*.2,.001\n\n", track.relvolume, track.relvolume);
  writeWavSignal(orc, track, trackNumber, channels);
  return 1;
}

int writeAiffInstrument(std::FILE* orc, const std::string& path, int16_t trackNumber) {
  InputFile aiff(path.c_str(), "rb");
  if (!aiff) {
    std::printf("could not open AIF-file %s\n", path.c_str());
    return 0;
  }
  const AiffForm form = readAiffStart(aiff.get());
  if (form == AiffForm::none) return 0;
  const int16_t channels = scanAiffChunks(aiff.get(), form);

  const TrackSettings& track = trackSettings(trackNumber);
  if (setTemplateFields(trackNumber, FieldTemplate::aiff)) {
    std::fprintf(orc, "; AIF sample instrument of track %d needs the two parameters p_pitch and p_amplitude\n",
                 trackNumber);
    std::fprintf(orc, "; not specified in projectfile but set automatically by SCORGEN\n\n");
    scorePrintf("; AIF sample instrument of track %d needs the two parameters p_pitch and p_amplitude\n",
                trackNumber);
    scorePrintf("; not specified in projectfile but set automatically by SCORGEN\n\n");
  }
  const int base = samplePitch(path);

  const int table = takeTableNumbers(3);
  std::fprintf(orc, "imidi   = (int(p4)-1)*12+frac(p4)*100\n\n");
  std::fprintf(orc, "ifno\ttable\timidi, %d\t;map notnum to ftables\n", table);
  scorePrintf("\nf%d 0 128 -17 0 %d %d\t;map notnum to ftables\n", table, table - 2, base);
  std::fprintf(orc, "ibasno\ttable\timidi, %d\t;map notnum to ftable basenot\n\n", table - 1);
  scorePrintf("f%d 0 128 -17 0 %d %d\t;map notnum to ftable basenot\n", table - 1, base, base);
  scorePrintf("f%d 0 0 1 \"%s\" 0 4 0 ; %d\n\n", table - 2, track.sound.c_str(), base);
  std::fprintf(orc, "ibasoct\t= ibasno/12.+1.\n");
  std::fprintf(orc, "icps\t= cpspch(p4)\n");
  std::fprintf(orc, "iamp\t= givol*(p5)\n\n");
  std::fprintf(orc, "kamp\tlinen\tiamp*%.2f, -1, p3, .02\n\n", track.relvolume);
  writeAiffSignal(orc, track, trackNumber, channels);
  return 1;
}

int writeSineInstrument(std::FILE* orc, int16_t trackNumber) {
  if (setTemplateFields(trackNumber, FieldTemplate::sine)) {
    std::fprintf(orc, "; sinewave instruments need two parameters\n");
    std::fprintf(orc, "; a) p4 - cycles per second\n");
    std::fprintf(orc, "; b) p5 - amplitude\n");
    std::fprintf(orc, "; not specified but set automatically by SCORGEN\n\n");
  }
  const int table = takeTableNumbers(1);
  std::fprintf(orc, "idur\t= p3\n");
  std::fprintf(orc, "icps\t= p4\n");
  std::fprintf(orc, "iamp\t= p5\n\n");
  std::fprintf(orc, "amp\tlinen iamp, -1, idur, .02\n");
  std::fprintf(orc, "asig\toscil\tamp, icps, %d\n", table);
  std::fprintf(orc, "a1\t= asig * givol\n");
  const int16_t nchnls = orchestraChannels();
  if (nchnls == 1) {
    std::fprintf(orc, "\n\tout a1\n");
  } else if (nchnls == 2) {
    std::fprintf(orc, "a2\t= asig * givol\n");
    std::fprintf(orc, "\n\touts a1, a2\n");
  } else {
    std::fprintf(orc, "\n\t; Only nchnls=1 mono and nchnls=2 stereo supported!\n");
  }
  scorePrintf("\n; simple sine function\n");
  scorePrintf("f%d 0 2048 10 1\n\n", table);
  return 1;
}

int includeOrcFragment(std::FILE* orc, const std::string& path, int16_t trackNumber) {
  InputFile fragment(path.c_str(), "r");
  if (!fragment) {
    std::printf("could not open ORC-file %s\n", path.c_str());
    return 0;
  }
  char marker[fragmentMarkerLimit + 1];
  if (std::fgets(marker, sizeof marker, fragment.get()) == nullptr || std::strncmp(marker, ";ORC", 4) != 0) {
    return 0;
  }
  std::fprintf(orc, "; ------- included from %s ------\n", commentText(path).c_str());
  char piece[4096];
  for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, fragment.get())) > 0;) {
    std::fwrite(piece, 1, n, orc);
  }
  std::fprintf(orc, "; ------- end include ------\n");

  const TrackSettings& track = trackSettings(trackNumber);
  const int16_t nchnls = orchestraChannels();
  if (nchnls == 1) {
    std::fprintf(orc, "\n\tout aright*(givol*%.2f)\n", track.relvolume);
  } else if (nchnls == 2) {
    std::fprintf(orc, "\n\touts aright*(givol*%.2f), aleft*(givol*%.2f)\n", track.relvolume, track.relvolume);
  } else {
    std::fprintf(orc, "\n\t; Only nchnls=1 mono and nchnls=2 stereo supported!\n");
  }
  return 1;
}

}  // namespace scorgen
