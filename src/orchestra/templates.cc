// Instrument bodies: WAV and AIFF samples, orchestra fragments, sine oscillators.
#include "orchestra/templates.h"

#include <cstdarg>
#include <cstring>

#include "orchestra/orchestra.h"
#include "orchestra/sample_pitch.h"
#include "orchestra/sound_files.h"
#include "project/line_reader.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/statement_layout.h"

namespace scorgen {

namespace {

// Longest marker line of a fragment; the rest of a longer first line is
// copied as the fragment's first line.
constexpr int fragmentMarkerLimit = 99;

void writeWavSignal(std::FILE* orc, const TrackSettings& track, int t, int16_t channels, int16_t nchnls) {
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

// `reference` is the base note's frequency as loscil compares icps with it.
void writeAiffSignal(std::FILE* orc, const TrackSettings& track, int t, int16_t channels, int16_t nchnls,
                     const char* reference) {
  const int right = 2 * t;
  const int left = 2 * t + 1;
  if (channels == 1) {
    std::fprintf(orc, "a1\tloscil\tkamp, icps, ifno, %s\n\n", reference);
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
    std::fprintf(orc, "a1,a2\tloscil kamp, icps, ifno, %s\n\n", reference);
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

// With the keyword expression: the channel's level (again) is on every
// voice already; in stereo the first output takes 1 - kpan of it and the
// second kpan, as the panning instrument shares a voice between them. A
// track with panning of its own keeps it. The signal is aright (and aleft
// for a stereo sound).
void writeExpressionOutput(std::FILE* orc, const TrackSettings& track, int t, int16_t nchnls, bool stereoSound) {
  const int right = 2 * t;
  const int left = 2 * t + 1;
  const char* second = stereoSound ? "aleft" : "aright";
  if (nchnls == 1) {
    std::fprintf(orc, stereoSound ? "\tout\t(aright+aleft)/2\n" : "\tout\taright\n");
  } else if (nchnls == 2 && track.panning != 0.0) {
    std::fprintf(orc, "\tgapan%d\t= gapan%d + aright\n", right, right);
    std::fprintf(orc, "\tgapan%d\t= gapan%d + %s\n", left, left, second);
  } else if (nchnls == 2) {
    std::fprintf(orc, "\touts\taright*(1-apan), %s*apan\n", second);
  }
}

// The channel's state as the note hears it: pitch ratio, level and, where
// the output is stereo and the track has no panning of its own, the pan,
// the last two at audio rate, interpolated within each control period from
// the first period's own value on (no ramp up from 0).
void writeExpressionFollower(std::FILE* orc, int channelField, bool followsPan) {
  std::fprintf(orc, "ichannel\t= p%d\t; the note's MIDI channel, whose state it follows\n", channelField);
  std::fprintf(orc, "kpitch, kgain, kpan\tchannelperformance\tichannel\n");
  std::fprintf(orc, "again\tinterp\tkgain, 0, 1\n");
  if (followsPan) std::fprintf(orc, "apan\tinterp\tkpan, 0, 1\n");
  std::fprintf(orc, "\n");
}

bool followsPan(const TrackSettings& track, int16_t nchnls) { return nchnls == 2 && track.panning == 0.0; }

void writeWavExpressionSignal(std::FILE* orc, const TrackSettings& track, int t, int16_t channels, int16_t nchnls) {
  const char* sound = track.sound.c_str();
  std::fprintf(orc, "; soundin plays the sample at its own pitch: bend and vibrato do not reach it\n");
  if (channels == 1) {
    std::fprintf(orc, "a1\tsoundin\t\"%s\", 0, 0\n\n", sound);
    std::fprintf(orc, "\taright\t= a1*kgate*again\n");
  } else if (channels == 2) {
    std::fprintf(orc, "a1,a2\tsoundin\t\"%s\", 0, 0\n\n", sound);
    std::fprintf(orc, "\taright\t= a1*kgate*again\n");
    std::fprintf(orc, "\taleft\t= a2*kgate*again\n");
  } else {
    return;
  }
  writeExpressionOutput(orc, track, t, nchnls, channels == 2);
}

void writeAiffExpressionSignal(std::FILE* orc, const TrackSettings& track, int t, int16_t channels, int16_t nchnls,
                               const char* reference) {
  if (channels == 1) {
    std::fprintf(orc, "a1\tloscil\tkamp, icps*kpitch, ifno, %s\n\n", reference);
    std::fprintf(orc, "\taright\t= a1*again\n");
  } else if (channels == 2) {
    std::fprintf(orc, "a1,a2\tloscil kamp, icps*kpitch, ifno, %s\n\n", reference);
    std::fprintf(orc, "\taright\t= a1*again\n");
    std::fprintf(orc, "\taleft\t= a2*again\n");
  } else {
    return;
  }
  writeExpressionOutput(orc, track, t, nchnls, channels == 2);
}

}  // namespace

namespace {

constexpr NoteLayout wavExpressionNote = withChannel(wavNote);
constexpr NoteLayout aiffExpressionNote = withChannel(aiffNote);
constexpr NoteLayout tunedAiffExpressionNote = withChannel(tunedAiffNote);
constexpr NoteLayout sineExpressionNote = withChannel(sineNote);

const NoteLayout* layoutOf(FieldTemplate kind, bool expression) {
  switch (kind) {
    case FieldTemplate::wav: return expression ? &wavExpressionNote : &wavNote;
    case FieldTemplate::aiff: return expression ? &aiffExpressionNote : &aiffNote;
    case FieldTemplate::tunedAiff: return expression ? &tunedAiffExpressionNote : &tunedAiffNote;
    case FieldTemplate::sine: return expression ? &sineExpressionNote : &sineNote;
    case FieldTemplate::none: return nullptr;
  }
  return nullptr;
}

}  // namespace

bool setTemplateFields(std::array<int16_t, paramSlotCount>& params, FieldTemplate kind, bool expression) {
  const NoteLayout* layout = layoutOf(kind, expression);
  if (layout == nullptr) return false;
  bool present = true;
  for (int i = 0; i < layout->count; ++i) present = present && params[static_cast<std::size_t>(i)] == layout->fields[i];
  if (present) return false;
  for (int i = 0; i < layout->count; ++i) params[static_cast<std::size_t>(i)] = layout->fields[i];
  return true;
}

void appendFormatted(std::string& lines, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char text[1024];
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<std::size_t>(length) < sizeof text) {
    lines.append(text, static_cast<std::size_t>(length));
    return;
  }
  std::string longer(static_cast<std::size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(longer.data(), longer.size(), format, args);
  va_end(args);
  lines.append(longer, 0, static_cast<std::size_t>(length));
}

FieldTemplate fieldTemplateOf(const std::string& path, bool tuned) {
  // The order of writeTrackInstrument: AIFF, then WAV; anything else gets
  // the fragment's body or none, and neither reads fixed p-fields.
  {
    InputFile aiff(path.c_str(), "rb");
    if (!aiff) return FieldTemplate::none;
    if (readAiffStart(aiff.get()) != AiffForm::none) return tuned ? FieldTemplate::tunedAiff : FieldTemplate::aiff;
  }
  InputFile wav(path.c_str(), "rb");
  int16_t channels = 0;
  if (wav && readWavHeader(wav.get(), channels) == WavHeader::wav) return FieldTemplate::wav;
  return FieldTemplate::none;
}

int writeWavInstrument(InstrumentBody& body, const std::string& path) {
  InputFile wav(path.c_str(), "rb");
  if (!wav) {
    std::printf("could not open file %s for format check WAV\n", path.c_str());
    return 0;
  }
  int16_t channels = 0;
  const WavHeader header = readWavHeader(wav.get(), channels);
  if (header == WavHeader::cut) std::printf("could not read wavfile %s\n", path.c_str());
  if (header != WavHeader::wav) return 0;

  std::FILE* const orc = body.orc;
  const TrackSettings& track = body.track;
  const bool expression = track.expression != 0;
  if (setTemplateFields(body.track.params, FieldTemplate::wav, expression)) {
    const char* const needs = expression ? "the parameters amplitude and channel" : "parameter amplitude";
    std::fprintf(orc, "; WAV sample instrument of track %d needs %s\n", body.trackNumber, needs);
    std::fprintf(orc, "; not specified but set automatically by SCORGEN\n\n");
    appendFormatted(body.scoreLines, "; WAV sample instrument of track %d needs %s\n", body.trackNumber,
                    expression ? "the parameters p_amplitude and p_channel" : "parameter p_amplitude");
    body.scoreLines += "; not specified in projectfile but set automatically by SCORGEN\n\n";
  }
  std::fprintf(orc, "iamp\t= givol*(p%d/32767)\n\n", wavNote.field(paramAmplitude));
  std::fprintf(orc, "kgate\texpseg\tiamp*%.2f,p3*.8,iamp*%.2f,p3*.2,.001\n\n", track.relvolume, track.relvolume);
  if (expression) {
    writeExpressionFollower(orc, withChannel(wavNote).field(paramMidichannel), followsPan(track, body.channels));
    writeWavExpressionSignal(orc, track, body.trackNumber, channels, body.channels);
    return 1;
  }
  writeWavSignal(orc, track, body.trackNumber, channels, body.channels);
  return 1;
}

int writeAiffInstrument(InstrumentBody& body, const std::string& path) {
  InputFile aiff(path.c_str(), "rb");
  if (!aiff) {
    std::printf("could not open AIF-file %s\n", path.c_str());
    return 0;
  }
  const AiffForm form = readAiffStart(aiff.get());
  if (form == AiffForm::none) return 0;
  const int16_t channels = scanAiffChunks(aiff.get(), form);

  std::FILE* const orc = body.orc;
  std::string& score = body.scoreLines;
  const TrackSettings& track = body.track;
  const bool tuned = track.tuned != 0;
  const bool expression = track.expression != 0;
  if (setTemplateFields(body.track.params, tuned ? FieldTemplate::tunedAiff : FieldTemplate::aiff, expression)) {
    const char* needs = tuned ? "the three parameters p_pitch, p_amplitude and p_cps"
                              : "the two parameters p_pitch and p_amplitude";
    if (expression) {
      needs = tuned ? "the four parameters p_pitch, p_amplitude, p_cps and p_channel"
                    : "the three parameters p_pitch, p_amplitude and p_channel";
    }
    std::fprintf(orc, "; AIF sample instrument of track %d needs %s\n", body.trackNumber, needs);
    std::fprintf(orc, "; not specified in projectfile but set automatically by SCORGEN\n\n");
    appendFormatted(score, "; AIF sample instrument of track %d needs %s\n", body.trackNumber, needs);
    score += "; not specified in projectfile but set automatically by SCORGEN\n\n";
  }
  const int base = samplePitch(path);

  const int pch = aiffNote.field(paramPch);
  const int table = body.tables.take(3);
  std::fprintf(orc, "imidi   = (int(p%d)-1)*12+frac(p%d)*100\n\n", pch, pch);
  std::fprintf(orc, "ifno\ttable\timidi, %d\t;map notnum to ftables\n", table);
  appendFormatted(score, "\nf%d 0 128 -17 0 %d %d\t;map notnum to ftables\n", table, table - 2, base);
  std::fprintf(orc, "ibasno\ttable\timidi, %d\t;map notnum to ftable basenot\n\n", table - 1);
  appendFormatted(score, "f%d 0 128 -17 0 %d %d\t;map notnum to ftable basenot\n", table - 1, base, base);
  appendFormatted(score, "f%d 0 0 1 \"%s\" 0 4 0 ; %d\n\n", table - 2, track.sound.c_str(), base);
  std::fprintf(orc, "ibasoct\t= ibasno/12.+1.\n");
  // Untuned, cpspch of the pch field and cpsoct(ibasoct) of the base note both
  // lie three octaves below concert pitch; a tuned frequency is concert
  // pitch, so the base note is taken three octaves higher to match it.
  if (tuned) {
    std::fprintf(orc, "icps\t= p%d\t; the frequency of the key in the tuning\n", tunedAiffNote.field(paramCps));
  } else {
    std::fprintf(orc, "icps\t= cpspch(p%d)\n", pch);
  }
  std::fprintf(orc, "iamp\t= givol*(p%d)\n\n", aiffNote.field(paramAmplitude));
  // With expression a note shorter than the release fades over its whole length.
  std::fprintf(orc, expression ? "kamp\tlinen\tiamp*%.2f, -1, p3, min(.02, p3)\n\n" : "kamp\tlinen\tiamp*%.2f, -1, p3, .02\n\n",
               track.relvolume);
  const char* const reference = tuned ? "cpsoct(ibasoct+3)" : "cpsoct(ibasoct)";
  if (expression) {
    writeExpressionFollower(orc, withChannel(tuned ? tunedAiffNote : aiffNote).field(paramMidichannel),
                            followsPan(track, body.channels));
    writeAiffExpressionSignal(orc, track, body.trackNumber, channels, body.channels, reference);
    return 1;
  }
  writeAiffSignal(orc, track, body.trackNumber, channels, body.channels, reference);
  return 1;
}

namespace {

void writeSineTable(InstrumentBody& body, int table) {
  body.scoreLines += "\n; simple sine function\n";
  appendFormatted(body.scoreLines, "f%d 0 2048 10 1\n\n", table);
}

}  // namespace

int writeSineInstrument(InstrumentBody& body) {
  std::FILE* const orc = body.orc;
  const int cps = sineNote.field(paramCps);
  const int amplitude = sineNote.field(paramAmplitude);
  const bool expression = body.track.expression != 0;
  const int channel = withChannel(sineNote).field(paramMidichannel);
  if (setTemplateFields(body.track.params, FieldTemplate::sine, expression)) {
    std::fprintf(orc, "; sinewave instruments need %s parameters\n", expression ? "three" : "two");
    std::fprintf(orc, "; a) p%d - cycles per second\n", cps);
    std::fprintf(orc, "; b) p%d - amplitude\n", amplitude);
    if (expression) std::fprintf(orc, "; c) p%d - MIDI channel\n", channel);
    std::fprintf(orc, "; not specified but set automatically by SCORGEN\n\n");
  }
  const int table = body.tables.take(1);
  std::fprintf(orc, "idur\t= p3\n");
  std::fprintf(orc, "icps\t= p%d\n", cps);
  std::fprintf(orc, "iamp\t= p%d\n\n", amplitude);
  if (expression) {
    // A note shorter than the release fades over its whole length.
    std::fprintf(orc, "amp\tlinen iamp, -1, idur, min(.02, idur)\n");
    writeExpressionFollower(orc, channel, body.channels == 2);
    std::fprintf(orc, "asig\toscil\tamp, icps*kpitch, %d\n", table);
    std::fprintf(orc, "a1\t= asig * givol * again\n");
    if (body.channels == 1) {
      std::fprintf(orc, "\n\tout a1\n");
    } else if (body.channels == 2) {
      std::fprintf(orc, "\n\touts a1*(1-apan), a1*apan\n");
    } else {
      std::fprintf(orc, "\n\t; Only nchnls=1 mono and nchnls=2 stereo supported!\n");
    }
    writeSineTable(body, table);
    return 1;
  }
  std::fprintf(orc, "amp\tlinen iamp, -1, idur, .02\n");
  std::fprintf(orc, "asig\toscil\tamp, icps, %d\n", table);
  std::fprintf(orc, "a1\t= asig * givol\n");
  if (body.channels == 1) {
    std::fprintf(orc, "\n\tout a1\n");
  } else if (body.channels == 2) {
    std::fprintf(orc, "a2\t= asig * givol\n");
    std::fprintf(orc, "\n\touts a1, a2\n");
  } else {
    std::fprintf(orc, "\n\t; Only nchnls=1 mono and nchnls=2 stereo supported!\n");
  }
  writeSineTable(body, table);
  return 1;
}

int includeOrcFragment(InstrumentBody& body, const std::string& path) {
  InputFile fragment(path.c_str(), "r");
  if (!fragment) {
    std::printf("could not open ORC-file %s\n", path.c_str());
    return 0;
  }
  char marker[fragmentMarkerLimit + 1];
  if (std::fgets(marker, sizeof marker, fragment.get()) == nullptr || std::strncmp(marker, ";ORC", 4) != 0) {
    return 0;
  }
  std::FILE* const orc = body.orc;
  std::fprintf(orc, "; ------- included from %s ------\n", commentText(path).c_str());
  char piece[4096];
  for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, fragment.get())) > 0;) {
    std::fwrite(piece, 1, n, orc);
  }
  std::fprintf(orc, "; ------- end include ------\n");

  const double relvolume = body.track.relvolume;
  if (body.channels == 1) {
    std::fprintf(orc, "\n\tout aright*(givol*%.2f)\n", relvolume);
  } else if (body.channels == 2) {
    std::fprintf(orc, "\n\touts aright*(givol*%.2f), aleft*(givol*%.2f)\n", relvolume, relvolume);
  } else {
    std::fprintf(orc, "\n\t; Only nchnls=1 mono and nchnls=2 stereo supported!\n");
  }
  return 1;
}

}  // namespace scorgen
