// The p-fields of the statements that the orchestra's instruments read: the
// notes of each built-in instrument and the channel messages for the
// SoundFont engine. The score writes them and the orchestra reads them
// from these definitions alone.
#pragma once

#include <cstddef>

#include "project/settings.h"

namespace scorgen {

/// The p-fields from p4 on that an instrument's notes carry, in order.
struct NoteLayout {
  ParamKind fields[4];
  int count;

  /// The p-field number of `kind` in the layout; 0 when it has none.
  constexpr int field(ParamKind kind) const {
    for (int i = 0; i < count; ++i) {
      if (fields[i] == kind) return 4 + i;
    }
    return 0;
  }
};

inline constexpr NoteLayout wavNote{{paramAmplitude}, 1};
inline constexpr NoteLayout aiffNote{{paramPch, paramAmplitude}, 2};
// An AIFF track with the keyword tuning plays the tuned frequency of p6.
inline constexpr NoteLayout tunedAiffNote{{paramPch, paramAmplitude, paramCps}, 3};
inline constexpr NoteLayout sineNote{{paramCps, paramAmplitude}, 2};
inline constexpr NoteLayout soundFontNote{{paramMidikey, paramMidivelocity, paramMidichannel}, 3};

/// The layout of a built-in instrument that follows its channel's state
/// (the keyword expression): its own fields, then the note's MIDI channel.
constexpr NoteLayout withChannel(NoteLayout layout) {
  layout.fields[layout.count++] = paramMidichannel;
  return layout;
}

/// The instrument of the channel-state statements, which set what the
/// instruments of a run with the keyword expression read; its statements
/// have the p-fields of the channel messages below.
inline constexpr const char* channelStateInstrument = "channelstate";

/// A channel message for the SoundFont engine, sent to the instrument of a
/// SoundFont track: p4 its kind (above 127, so that it is no note's key), p5
/// the MIDI channel 1 to 16, p6 and p7 its data, p8 the SoundFont of a
/// program change. The orchestra keeps each channel's bank, so that a
/// program change takes the bank that the engine has at its time, whatever
/// track selected it.
namespace channelMessage {
inline constexpr int kindField = 4;
inline constexpr int channelField = 5;
inline constexpr int firstDataField = 6;
inline constexpr int secondDataField = 7;
inline constexpr int fontField = 8;
inline constexpr int lowestKind = 128;  // a note's p4 (its key) is below it
inline constexpr int keyPressure = 160;      // p6 key, p7 pressure
inline constexpr int control = 176;          // p6 controller, p7 value
inline constexpr int program = 192;          // p6 program, p7 0, p8 SoundFont (the bank is the channel's)
inline constexpr int channelPressure = 208;  // p6 pressure, p7 0
inline constexpr int bend = 224;             // p6, p7 the bend's two data bytes
inline constexpr int system = 240;           // p6 one of the system messages below, p7 its value
// The system-exclusive messages that FluidSynth acts on, as p6 of a system
// statement: a reset to a bank-select style, and the GS rhythm part, which
// makes the channel of p5 a drum part (p7 1 or 2) or melodic (p7 0).
inline constexpr int gmSystemOn = 1;
inline constexpr int gsReset = 2;
inline constexpr int xgSystemOn = 3;
inline constexpr int rhythmPart = 4;
static_assert(kindField == soundFontNote.field(paramMidikey), "a message's kind stands where a note's key does");
}  // namespace channelMessage

}  // namespace scorgen
