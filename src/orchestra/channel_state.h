// The channel state of a run with the keyword expression: what the score's
// channel messages have set on each of the 16 MIDI channels (bend,
// controllers, pressure), kept in global arrays of the orchestra for its
// instruments, and how the built-in instruments follow it.
#pragma once

#include <cstdio>

#include "project/settings.h"

namespace scorgen {

struct SoundFontPlan;

/// True when a selected track with the keyword expression plays another
/// instrument than the SoundFont engine (which follows the messages itself):
/// the run then keeps the channel state.
bool playsPerformance(const Settings& settings, const SoundFontPlan& plan);

/// How the built-in instruments hear the channel state: the vibrato that
/// modulation (CC1) and channel pressure each give at 127, as FluidSynth's
/// default modulators do, its rate, and the time over which every change
/// glides.
inline constexpr double vibratoCentsAtFull = 50.0;
inline constexpr double vibratoHz = 5.0;
inline constexpr double glideSeconds = 0.005;

/// Writes the global arrays of the channel state with their values at the
/// start (those of a General MIDI synthesizer), the opcodes with which the
/// built-in instruments follow them, and instr channelstate, which plays the
/// score's channel messages.
void writeChannelState(std::FILE* orc);

}  // namespace scorgen
