// Decoding of one track chunk: delta times, running status, channel messages.
#include "midi/channel_events.h"

#include "driver/run_state.h"
#include "midi/names.h"
#include "midi/system_events.h"
#include "project/settings.h"
#include "score/comments.h"
#include "score/note_table.h"

namespace scorgen {

namespace {

void controlChange(int controller, int value) {
  switch (controller) {
    case 1: scoreComment("; modulation control %d\n", value); return;
    case 7: scoreComment("; volume control %d\n", value); return;
    case 10: scoreComment("; pan control %d\n", value); return;
    case 11: scoreComment("; expression control %d\n", value); return;
    case 64: scoreComment("; sustain control %d\n", value); return;
    case 121: scoreComment("; reset all controllers %d\n", value); return;
    case 122:
      if (value == 127) scoreComment("; local midicontrol on\n");
      else if (value == 0) scoreComment("; local midicontrol off\n");
      return;
    case 123:
      if (value == 0) scoreComment("; all notes off command\n");
      else scoreComment("; all notes off shit can not happen!\n");
      return;
    case 124: scoreComment("; OMNI mode off\n"); return;
    case 125:
      if (value == 0) scoreComment("; OMNI mode on\n");
      return;
    case 126: scoreComment("; MONO mode on, byte2 %d\n", value); return;
    case 127: scoreComment("; POLY mode on\n"); return;
    default: scoreComment("; control change message byte1 %03d byte2 %03d\n", controller, value); return;
  }
}

}  // namespace

int convertTrack(MidiStream& midi, std::FILE* score, int32_t length) {
  resetNoteTable();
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
        noteEvent(static_cast<int16_t>(runningChannel), key, velocity, runningKind == 0x90 ? 1 : 0);
        break;
      }
      case 0xA0: {
        ++eventCounters.polyaft;
        const int first = firstData();
        const int second = readByte(midi, budget);
        std::fprintf(score, "; aftertouch data byte1 %d byte2 %d\n", first, second);
        break;
      }
      case 0xB0: {
        ++eventCounters.control;
        const int controller = firstData();
        controlChange(controller, readByte(midi, budget));
        break;
      }
      case 0xC0: {
        ++eventCounters.program;
        const int program = firstData();
        std::fprintf(score, "; program number %d (GM %s)\n", program, programName(program));
        break;
      }
      case 0xD0: {
        ++eventCounters.chnpres;
        std::fprintf(score, "; channel pressure data %d\n", firstData());
        break;
      }
      case 0xE0: {
        ++eventCounters.pchbend;
        const int first = firstData();
        const int second = readByte(midi, budget);
        std::fprintf(score, "; pitch bend data byte1 %d byte2 %d\n", first, second);
        break;
      }
      case 0xF0:
        ++eventCounters.systems;
        if (!statusByte) {
          std::fprintf(score, "; cannot happen, system type 0x%x\n", byte);
        } else {
          handleSystemEvent(byte, budget, midi);
          // Files put meta events (lyrics, markers, tempo) in the middle of
          // running-status runs, and MIDI readers carry the running status
          // across them; system-exclusive and system messages still end it.
          if (byte == 0xFF && channelKind != 0) runningKind = channelKind;
        }
        break;
      default:  // a data byte before any status byte of the track
        if (!lessComments || trackSettings(trackNumber).selected != 0) {
          std::fprintf(score, "; type %d (decimal) %x (hex) not realised\n", byte, byte);
        }
        break;
    }
  } while (budget > 0);
  listLostNotes();
  return 1;
}

}  // namespace scorgen
