// Decoding of one track chunk: delta times, running status, channel messages.
#include "midi/channel_events.h"

#include <string_view>

#include "driver/run_state.h"
#include "midi/names.h"
#include "midi/system_events.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/note_statement.h"
#include "score/note_table.h"
#include "score/score_file.h"

namespace scorgen {

namespace {

// Appends `text`, `value` as "%d" and a line end to the score buffer.
void numberLine(std::string_view text, int value) {
  char* out = putText(scoreSpace(scoreLineRoom), text);
  out = putInt(out, value, 0);
  *out++ = '\n';
  scoreCommit(out);
}

// Appends "`first`%d`second`%d\n" with the two data bytes of a message.
void twoNumberLine(std::string_view first, int byte1, std::string_view second, int byte2) {
  char* out = putText(scoreSpace(scoreLineRoom), first);
  out = putInt(out, byte1, 0);
  out = putText(out, second);
  out = putInt(out, byte2, 0);
  *out++ = '\n';
  scoreCommit(out);
}

// The comment of a control change, written when the track's comment gate is open.
void controlChange(int controller, int value) {
  if (!trackCommentOpen()) return;
  switch (controller) {
    case 1: numberLine("; modulation control ", value); return;
    case 7: numberLine("; volume control ", value); return;
    case 10: numberLine("; pan control ", value); return;
    case 11: numberLine("; expression control ", value); return;
    case 64: numberLine("; sustain control ", value); return;
    case 121: numberLine("; reset all controllers ", value); return;
    case 122:
      if (value == 127) scoreWrite("; local midicontrol on\n");
      else if (value == 0) scoreWrite("; local midicontrol off\n");
      return;
    case 123:
      if (value == 0) scoreWrite("; all notes off command\n");
      else scoreWrite("; all notes off shit can not happen!\n");
      return;
    case 124: scoreWrite("; OMNI mode off\n"); return;
    case 125:
      if (value == 0) scoreWrite("; OMNI mode on\n");
      return;
    case 126: numberLine("; MONO mode on, byte2 ", value); return;
    case 127: scoreWrite("; POLY mode on\n"); return;
    default: {  // "; control change message byte1 %03d byte2 %03d\n"
      char* out = putText(scoreSpace(scoreLineRoom), "; control change message byte1 ");
      out = putInt(out, controller, 3, true);
      out = putText(out, " byte2 ");
      out = putInt(out, value, 3, true);
      *out++ = '\n';
      scoreCommit(out);
      return;
    }
  }
}

}  // namespace

// The comments and statements of the events go into the score buffer in
// front of scoreFile (the `score` stream); it is flushed before every system
// event, whose handlers write to scoreFile directly, and at the end.
int convertTrack(MidiStream& midi, std::FILE* /*score*/, int32_t length) {
  resetNoteTable();
  beginTrackNotes();
  beginTrackComments();
  const bool commentsWithoutStatus = !lessComments || trackSettings(trackNumber).selected != 0;
  SustainPedals pedals;
  SustainPedals* const sustain = trackSettings(trackNumber).sustain != 0 ? &pedals : nullptr;
  int runningKind = 0;
  int runningChannel = -1;
  int channelKind = 0;  // kind of the last channel message, while running status holds
  int32_t budget = length;
  do {
    currentTicks += readDeltaTime(midi, budget, readByte(midi, budget));
    const int byte = readByte(midi, budget);
    const bool statusByte = (byte & 0x80) != 0;
    if (statusByte) {
      runningKind = byte & 0xF0;
      if (byte < 0xF0) {
        runningChannel = byte & 0x0F;
        channelKind = runningKind;
      } else if (byte != 0xFF) {
        channelKind = 0;
      }
    }
    // Under running status the byte read where the status was due is the
    // first data byte of the repeated message.
    const auto firstData = [&] { return statusByte ? readByte(midi, budget) : byte; };

    switch (runningKind) {
      case 0x80:
      case 0x90: {
        const int key = firstData();
        const int velocity = readByte(midi, budget);
        noteEvent(static_cast<int16_t>(runningChannel), key, velocity, runningKind == 0x90 ? 1 : 0, sustain);
        break;
      }
      case 0xA0: {
        ++eventCounters.polyaft;
        const int first = firstData();
        const int second = readByte(midi, budget);
        twoNumberLine("; aftertouch data byte1 ", first, " byte2 ", second);
        break;
      }
      case 0xB0: {
        ++eventCounters.control;
        const int controller = firstData();
        const int value = readByte(midi, budget);
        controlChange(controller, value);
        if (sustain != nullptr) sustainControl(*sustain, runningChannel, controller, value);
        break;
      }
      case 0xC0: {
        ++eventCounters.program;
        const int program = firstData();
        // "; program number %d (GM %s)\n"
        char* out = putText(scoreSpace(scoreLineRoom), "; program number ");
        out = putInt(out, program, 0);
        out = putText(out, " (GM ");
        out = putText(out, programName(program));
        out = putText(out, ")\n");
        scoreCommit(out);
        break;
      }
      case 0xD0: {
        ++eventCounters.chnpres;
        numberLine("; channel pressure data ", firstData());
        break;
      }
      case 0xE0: {
        ++eventCounters.pchbend;
        const int first = firstData();
        const int second = readByte(midi, budget);
        twoNumberLine("; pitch bend data byte1 ", first, " byte2 ", second);
        break;
      }
      case 0xF0:
        ++eventCounters.systems;
        if (!statusByte) {
          scoreBufferPrintf("; cannot happen, system type 0x%x\n", byte);
        } else {
          flushScoreBuffer();  // the handlers write to scoreFile directly
          handleSystemEvent(byte, budget, midi);
          // Files put meta events (lyrics, markers, tempo) in the middle of
          // running-status runs, and MIDI readers carry the running status
          // across them; system-exclusive and system messages still end it.
          if (byte == 0xFF && channelKind != 0) runningKind = channelKind;
        }
        break;
      default:  // a data byte before any status byte of the track
        if (commentsWithoutStatus) scoreBufferPrintf("; type %d (decimal) %x (hex) not realised\n", byte, byte);
        break;
    }
  } while (budget > 0);
  if (sustain != nullptr) endHeldNotes();
  listLostNotes();
  flushScoreBuffer();
  return 1;
}

}  // namespace scorgen
