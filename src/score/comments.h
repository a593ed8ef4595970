// The comment gate, the p-field legend and the per-track event statistics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scorgen {

/// A byte of text that goes into a comment of the score or the orchestra.
/// Csound ends a comment line at a control byte such as CR, at 0x7F and at
/// 0xFF (and a NUL stops its reader), so each of these becomes a blank.
inline int commentByte(int byte) { return byte < 0x20 || byte == 0x7F || byte == 0xFF ? ' ' : byte; }
/// `text` as it may stand in a comment: commentByte applied to every byte.
std::string commentText(std::string_view text);
/// True when `name` can stand between double quotes in Csound code as a
/// file name: no byte that commentByte changes and no double quote.
bool quotableName(std::string_view name);

/// Events of the track being converted, by kind, for its statistics block.
struct EventCounters {
  long noteoff = 0;
  long noteon = 0;
  long polyaft = 0;
  long control = 0;
  long program = 0;
  long chnpres = 0;
  long pchbend = 0;
  long systems = 0;
  long defs = 0;  // no event raises it; printed for the layout of the block
  long outsideWindow = 0;  // notes that the bar window kept out of the score; not printed
};

extern EventCounters eventCounters;
extern int lastBarCommented;  // highest bar that got a "; bar" comment in this track

struct TrackSettings;

/// Bar position of the current event: ticks / qticks / beatsPerBar, from 0.
double currentBarPosition();
/// Beats before the track's bar window: firstbar x beatsPerBar, formed wide.
double windowStartBeats(const TrackSettings& track);

/// Writes the formatted text into the score when the current track is
/// selected, lessComments is off and the event lies in the track's bar window.
void scoreComment(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// True when scoreComment would write now.
bool commentGateOpen();

/// Takes the current track's gate settings for trackCommentOpen;
/// convertTrack calls it before the first event of a track.
void beginTrackComments();
/// The gate of scoreComment for the track that convertTrack is decoding, with
/// the settings taken by beginTrackComments. The event writers that use it
/// append to the score buffer (score_file.h).
bool trackCommentOpen();

void writeTrackLegend();
void writeStatistics();
void resetTrackCounters();

}  // namespace scorgen
