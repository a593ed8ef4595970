// The Csound tempo statement of a MIDI file's tempo map: collected event by
// event with the lossless reduction, held in bounded memory, and reduced to
// at most maxTempoPoints tempo points when it is written.
//
// Csound's t statement interpolates the beat duration (60 / tempo) linearly
// between two points, so the time of a stretch from beat a to beat c with
// tempos v0 and v1 at its ends is (c - a) * (30 / v0 + 30 / v1) seconds
// (checked with Csound 6.18). A MIDI tempo change is a step: two points at
// one beat. The reference of the reduction is the statement as the lossless
// reduction writes it (every change a step); where the points must be fewer,
// neighbouring stretches are merged into one ramp whose end tempos keep the
// time at both of its ends exactly that of the MIDI file (the reference is
// then timed exactly at every written beat, see TempoPiece).
#pragma once

#include <limits>
#include <string>
#include <vector>

namespace scorgen {

inline constexpr int maxTempoPoints = 998;  // 1996 numbers after the t: Csound reads 1997

/// A stretch of the reference from `beat` (as written, "%4.2f") to the beat
/// of the next piece (the last piece holds to the end): tempo v0 at its
/// start, v1 at its end, `time` the exact time at `beat` in seconds, `err` a
/// bound of how far the reference strays from the exact map inside. A piece
/// of one tempo event is timed exactly at both ends (its tempo compensates
/// the rounding of the beats); `tempo` is that event's tempo as written and
/// the exact* fields are the event itself, kept for the lossless rules.
struct TempoPiece {
  double beat;
  double v0;
  double v1;
  double time;
  double err;
  double tempo = 0.0;
  double exactBeat = 0.0;      // beat of the event, unrounded
  double exactTime = 0.0;      // exact time at exactBeat
  double exactDuration = 0.0;  // seconds per beat of the event's tempo
  double durationBefore = 0.0; // seconds per beat before the event
  // Events taken into the piece's beat (once the map has been reduced
  // online, the events written at one beat before the piece that starts
  // there): the earliest and the latest of their times, their bounds
  // included. Empty while earliest > latest.
  double earliest = std::numeric_limits<double>::infinity();
  double latest = -std::numeric_limits<double>::infinity();
};

/// A stretch of the statement being built: pieces first..last under one ramp.
struct TempoStretch {
  int first;
  int last;
  double v0;
  double v1;
  double err;
  int prev;
  int next;
};

struct TempoStatement {
  std::vector<TempoPiece> pieces;      // in beat order; the last two are single tempo events
  std::vector<TempoStretch> stretches; // one per piece after each compaction, then merged
  int firstStretch = -1;
  int lastStretch = -1;
  double lastTick = 0.0;   // tick of the event that gave the last piece
  long events = 0;         // tempo events handed to the statement
  bool merged = false;     // points had to be merged beyond the lossless reduction
  double maxError = 0.0;   // bound of the time change of any beat, seconds
  int capacity = 8192;     // pieces held before an online reduction
  bool reduced = false;    // the online reduction has run
  // Merges are queued at a lower bound of their error and evaluated when
  // they come first; false evaluates each as it is queued, which takes the
  // same merges with more work.
  bool lazyMerges = true;
};

/// The statement as written and what it took.
struct TempoStatementText {
  std::string text;        // "; tempo\nt 0 %.4f " followed by "%4.2f %.4f " pairs
  int points = 0;          // tempo points, the opening one included
  long events = 0;
  bool merged = false;
  double maxErrorMs = 0.0; // largest change of the time of any beat, ms
};

/// True when no tempo event has been collected.
bool tempoStatementEmpty(const TempoStatement& statement);

/// Adds the tempo event at `tick` (beat `beat` of the window) with `bpm`
/// beats per minute. The first event opens the statement at beat 0.
void addTempoEvent(TempoStatement& statement, double tick, double beat, double bpm);

/// Reduces the statement to at most `maxPoints` points, formats it and
/// empties `statement` (its capacity and lazyMerges kept).
TempoStatementText finishTempoStatement(TempoStatement& statement, int maxPoints = maxTempoPoints);

/// Csound's time in seconds at `beat` for a statement given as (beat, bpm)
/// points, as Csound 6.18 computes it (linear beat duration between points).
double csoundTempoTime(const std::vector<std::pair<double, double>>& points, double beat);

/// The (beat, bpm) points of a statement text as written by finishTempoStatement.
std::vector<std::pair<double, double>> parseTempoStatement(const std::string& text);

}  // namespace scorgen
