// The Csound tempo statement: lossless reduction, bounded memory, and the
// choice of points when the map needs more than Csound reads.
//
// How the points are chosen. The reference is the statement of the lossless
// reduction: one constant stretch per tempo, a step (two points at one beat)
// at each change, the reference time known at the start of every stretch.
// Merging two neighbouring stretches replaces them by one linear ramp of the
// beat duration (what Csound's t plays between two points). Its two end
// tempos are bound by one condition, that the time at the end of the merged
// stretch is exactly the reference time there, so the times at all kept
// points stay exact and errors never add up along the piece; the one degree
// of freedom left is chosen to make the largest time error inside the
// stretch smallest (the error is convex in it: golden-section search). The
// merges are taken from a priority queue, smallest resulting error first,
// until the statement fits. Each merge saves the step between the two
// stretches (two points).
//
// Memory stays bounded: when `capacity` pieces are held, stretches are
// merged the same way down to a quarter of that, and every stretch then becomes
// a single piece (a ramp with the bound of its error), so later merges
// measure their error against these pieces and add the pieces' own bounds:
// the error reported stays a sound upper bound.
#include "midi/tempo_statement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <queue>

namespace scorgen {

namespace {

double asWritten(const char* format, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  return std::strtod(text, nullptr);
}

double writtenBpm(double bpm) { return asWritten("%.4f", bpm); }
double writtenBeat(double beat) { return asWritten("%.2f", beat); }

// Seconds per beat of a tempo as written.
double beatDuration(double bpm) { return 60.0 / bpm; }

// A merge of stretch `right` into the stretch before it.
struct Candidate {
  double cost;
  int right;
  unsigned leftVersion;
  unsigned rightVersion;
  bool operator<(const Candidate& other) const {
    // std::priority_queue keeps the largest on top: the smallest cost wins,
    // then the earliest stretch.
    if (cost != other.cost) return cost > other.cost;
    return right > other.right;
  }
};

// A ramp over [A, C] with beat durations r0 at A and r1 at C, timed from tA.
struct Ramp {
  double a;
  double c;
  double tA;
  double r0;
  double r1;
};

// Largest |ramp time - reference time| over pieces first..last (the last
// ending at ramp.c), each piece's own error bound added.
double rampError(const TempoStatement& st, int first, int last, const Ramp& ramp) {
  const double length = ramp.c - ramp.a;
  const double slope = length > 0 ? (ramp.r1 - ramp.r0) / length : 0.0;
  auto rampTime = [&](double b) {
    const double x = b - ramp.a;
    return ramp.tA + x * ramp.r0 + 0.5 * x * x * slope;
  };
  double worst = 0.0;
  for (int k = first; k <= last; ++k) {
    const TempoPiece& piece = st.pieces[static_cast<std::size_t>(k)];
    const double a = piece.beat;
    const double c = k < last ? st.pieces[static_cast<std::size_t>(k) + 1].beat : ramp.c;
    const double span = c - a;
    const double p0 = beatDuration(piece.v0);
    const double p1 = beatDuration(piece.v1);
    const double pieceSlope = span > 0 ? (p1 - p0) / span : 0.0;
    auto error = [&](double b) {
      const double y = b - a;
      return std::fabs(rampTime(b) - (piece.time + y * p0 + 0.5 * y * y * pieceSlope));
    };
    double e = error(a);
    if (span > 0) {
      e = std::max(e, error(c));
      // The difference is quadratic inside the piece: its turning point.
      const double alpha = ramp.r0 + (a - ramp.a) * slope - p0;
      const double beta = slope - pieceSlope;
      if (beta != 0.0) {
        const double turn = a - alpha / beta;
        if (turn > a && turn < c) e = std::max(e, error(turn));
      }
    }
    worst = std::max(worst, e + piece.err);
  }
  return worst;
}

struct MergeResult {
  double cost;
  double v0;
  double v1;
};

// The best ramp over stretches `left` and `right` together.
MergeResult evaluateMerge(const TempoStatement& st, int left, int right) {
  const TempoStretch& l = st.stretches[static_cast<std::size_t>(left)];
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const TempoPiece& start = st.pieces[static_cast<std::size_t>(l.first)];
  const TempoPiece& end = st.pieces[static_cast<std::size_t>(r.last) + 1];
  const double length = end.beat - start.beat;
  if (!(length > 0)) {
    // No beats in between: a step at one beat, which the two points keep.
    return {std::max(l.err, r.err), l.v0, r.v1};
  }
  const double mean = (end.time - start.time) / length;
  Ramp ramp{start.beat, end.beat, start.time, mean, mean};
  auto cost = [&](double delta) {
    ramp.r0 = mean + delta;
    ramp.r1 = mean - delta;
    return rampError(st, l.first, r.last, ramp);
  };
  // Both ends stay positive and finite: tempos within 1/1.95 and 20 times
  // the mean tempo of the stretch.
  double lo = -0.95 * mean;
  double hi = 0.95 * mean;
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double x1 = hi - ratio * (hi - lo);
  double x2 = lo + ratio * (hi - lo);
  double f1 = cost(x1);
  double f2 = cost(x2);
  for (int i = 0; i < 32; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - ratio * (hi - lo);
      f1 = cost(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + ratio * (hi - lo);
      f2 = cost(x2);
    }
  }
  const double delta = f1 <= f2 ? x1 : x2;
  // The tempos as they will be written, and the error they give.
  const double v0 = writtenBpm(60.0 / (mean + delta));
  const double v1 = writtenBpm(60.0 / (mean - delta));
  ramp.r0 = beatDuration(v0);
  ramp.r1 = beatDuration(v1);
  return {rampError(st, l.first, r.last, ramp), v0, v1};
}

int boundaryPoints(const TempoStatement& st, int left, int right) {
  if (left < 0 || right < 0) return 0;
  return st.stretches[static_cast<std::size_t>(left)].v1 == st.stretches[static_cast<std::size_t>(right)].v0 ? 1 : 2;
}

int countPoints(const TempoStatement& st) {
  int points = st.firstStretch < 0 ? 0 : 1;
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
    points += boundaryPoints(st, st.stretches[static_cast<std::size_t>(s)].prev, s);
  }
  return points;
}

// Whether stretch `right` may be merged into the one before it. The last
// stretch holds to the end and is never merged; while events still come,
// the last two stretches are single events that the lossless rules may
// still change, and they stay as they are.
bool mergeable(const TempoStatement& st, int right, bool online) {
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  if (r.prev < 0 || r.next < 0) return false;
  if (online && st.stretches[static_cast<std::size_t>(r.next)].next < 0) return false;
  return true;
}

void pushCandidate(const TempoStatement& st, std::priority_queue<Candidate>& queue, int right, bool online) {
  if (right < 0 || !mergeable(st, right, online)) return;
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const MergeResult result = evaluateMerge(st, r.prev, right);
  queue.push({result.cost, right, st.stretches[static_cast<std::size_t>(r.prev)].version, r.version});
}

// Merges stretches, smallest error first, until at most `maxStretches`
// remain (online) or the statement has at most `maxPoints` points.
void mergeStretches(TempoStatement& st, bool online, int maxStretches, int maxPoints) {
  int alive = 0;
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) ++alive;
  int points = countPoints(st);
  auto done = [&] { return online ? alive <= maxStretches : points <= maxPoints; };
  if (done()) return;
  std::priority_queue<Candidate> queue;
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
    pushCandidate(st, queue, s, online);
  }
  while (!done() && !queue.empty()) {
    const Candidate candidate = queue.top();
    queue.pop();
    TempoStretch& r = st.stretches[static_cast<std::size_t>(candidate.right)];
    if (r.version != candidate.rightVersion || r.prev < 0) continue;
    const int left = r.prev;
    TempoStretch& l = st.stretches[static_cast<std::size_t>(left)];
    if (l.version != candidate.leftVersion || !mergeable(st, candidate.right, online)) continue;

    const MergeResult result = evaluateMerge(st, left, candidate.right);
    points -= boundaryPoints(st, l.prev, left) + boundaryPoints(st, left, candidate.right) +
              boundaryPoints(st, candidate.right, r.next);
    l.last = r.last;
    l.v0 = result.v0;
    l.v1 = result.v1;
    l.err = result.cost;
    l.next = r.next;
    if (r.next >= 0) st.stretches[static_cast<std::size_t>(r.next)].prev = left;
    if (st.lastStretch == candidate.right) st.lastStretch = left;
    r.prev = r.next = -1;
    ++r.version;
    ++l.version;
    points += boundaryPoints(st, l.prev, left) + boundaryPoints(st, left, l.next);
    --alive;
    st.merged = true;
    pushCandidate(st, queue, left, online);
    pushCandidate(st, queue, l.next, online);
  }
}

void pushStretch(TempoStatement& st, int piece) {
  const TempoPiece& p = st.pieces[static_cast<std::size_t>(piece)];
  const int index = static_cast<int>(st.stretches.size());
  st.stretches.push_back({piece, piece, writtenBpm(p.v0), writtenBpm(p.v1), p.err, st.lastStretch, -1, 0});
  if (st.lastStretch >= 0) st.stretches[static_cast<std::size_t>(st.lastStretch)].next = index;
  if (st.firstStretch < 0) st.firstStretch = index;
  st.lastStretch = index;
}

// Online reduction: merge down to a quarter of the capacity, then hold every
// stretch as one piece.
void compact(TempoStatement& st) {
  mergeStretches(st, true, std::max(st.capacity / 4, 3), 0);
  std::vector<TempoPiece> pieces;
  pieces.reserve(static_cast<std::size_t>(st.capacity));
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
    const TempoStretch& stretch = st.stretches[static_cast<std::size_t>(s)];
    TempoPiece piece = st.pieces[static_cast<std::size_t>(stretch.first)];
    if (stretch.first != stretch.last) {
      piece.v0 = stretch.v0;
      piece.v1 = stretch.v1;
      piece.err = stretch.err;
    }
    pieces.push_back(piece);
  }
  st.pieces.swap(pieces);
  st.stretches.clear();
  st.firstStretch = st.lastStretch = -1;
  for (int p = 0; p < static_cast<int>(st.pieces.size()); ++p) pushStretch(st, p);
}

// The exact time at the written beat of an event's piece.
double exactTimeAtBeat(const TempoPiece& piece) {
  if (piece.beat >= piece.exactBeat) return piece.exactTime + (piece.beat - piece.exactBeat) * piece.exactDuration;
  return piece.exactTime - (piece.exactBeat - piece.beat) * piece.durationBefore;
}

void syncStretch(TempoStatement& st, int index) {
  const TempoPiece& piece = st.pieces[static_cast<std::size_t>(index)];
  TempoStretch& stretch = st.stretches[static_cast<std::size_t>(st.lastStretch)];
  TempoStretch& own = stretch.first == index ? stretch : st.stretches[static_cast<std::size_t>(stretch.prev)];
  own.v0 = writtenBpm(piece.v0);
  own.v1 = writtenBpm(piece.v1);
  own.err = piece.err;
}

// The last piece holds its tempo to the end; it strays from the exact map
// only between its written beat and the event.
void holdLastPiece(TempoStatement& st) {
  TempoPiece& last = st.pieces.back();
  last.v0 = last.v1 = last.tempo;
  last.err = std::fabs(last.exactBeat - last.beat) * std::fabs(last.exactDuration - last.durationBefore);
  syncStretch(st, static_cast<int>(st.pieces.size()) - 1);
}

// The piece before the last, a single event now followed by the next one:
// its tempo is the one that times both of its ends exactly.
void timeSecondLastPiece(TempoStatement& st) {
  if (st.pieces.size() < 2) return;
  const int index = static_cast<int>(st.pieces.size()) - 2;
  TempoPiece& piece = st.pieces[static_cast<std::size_t>(index)];
  const TempoPiece& next = st.pieces.back();
  const double length = next.beat - piece.beat;
  piece.v0 = piece.v1 = piece.tempo;
  piece.err = 0.0;
  if (length > 0) {
    const double duration = (next.time - piece.time) / length;
    if (std::isfinite(duration) && duration > 0) {
      piece.v0 = piece.v1 = 60.0 / duration;
      // The exact map turns at the events; the reference is straight between.
      for (const TempoPiece* event : {static_cast<const TempoPiece*>(&piece), &next}) {
        if (event->exactBeat > piece.beat && event->exactBeat < next.beat) {
          const double reference = piece.time + (event->exactBeat - piece.beat) * duration;
          piece.err = std::max(piece.err, std::fabs(reference - event->exactTime));
        }
      }
    }
  }
  syncStretch(st, index);
}

void appendPair(std::string& text, double beat, double bpm) {
  char pair[1100];
  std::snprintf(pair, sizeof pair, "%4.2f %.4f ", beat, bpm);
  text += pair;
}

}  // namespace

bool tempoStatementEmpty(const TempoStatement& statement) { return statement.pieces.empty(); }

void addTempoEvent(TempoStatement& st, double tick, double beat, double bpm) {
  ++st.events;
  const double tempo = writtenBpm(bpm);
  const double duration = 60.0 / bpm;
  if (st.pieces.empty()) {
    if (st.capacity < 8) st.capacity = 8;
    st.pieces.reserve(static_cast<std::size_t>(st.capacity));
    st.stretches.reserve(static_cast<std::size_t>(st.capacity));
    // The first tempo holds from beat 0, wherever its event stands.
    st.pieces.push_back({0.0, tempo, tempo, 0.0, 0.0, tempo, 0.0, 0.0, duration, duration});
    pushStretch(st, 0);
    st.lastTick = tick;
    return;
  }
  if (tick == st.lastTick) {
    // The same tick as the last point: its tempo is replaced; a step whose
    // new tempo is then its old one is removed.
    if (st.pieces.size() > 1 && st.pieces[st.pieces.size() - 2].tempo == tempo) {
      st.pieces.pop_back();
      const int removed = st.lastStretch;
      st.lastStretch = st.stretches[static_cast<std::size_t>(removed)].prev;
      st.stretches[static_cast<std::size_t>(st.lastStretch)].next = -1;
      st.stretches.pop_back();  // the last stretch is always the last one made
      st.lastTick = std::nan("");  // the point now last came from an earlier tick
      holdLastPiece(st);
      return;
    } else {
      TempoPiece& last = st.pieces.back();
      last.tempo = tempo;
      last.exactDuration = duration;
      if (st.pieces.size() == 1) last.durationBefore = duration;
      last.time = st.pieces.size() == 1 ? 0.0 : exactTimeAtBeat(last);
    }
    holdLastPiece(st);
    timeSecondLastPiece(st);
    return;
  }
  const TempoPiece& last = st.pieces.back();
  if (tempo == last.tempo) return;  // the current tempo as written: no point
  // Beats of one track do not fall; should the window's start move with a
  // time signature, the statement still never goes back.
  const double at = std::max(writtenBeat(beat), last.beat);
  const double exactBeat = std::max(beat, last.exactBeat);
  TempoPiece piece{at, tempo, tempo, 0.0, 0.0, tempo, exactBeat, 0.0, duration, last.exactDuration};
  piece.exactTime = last.exactTime + (exactBeat - last.exactBeat) * last.exactDuration;
  piece.time = exactTimeAtBeat(piece);
  st.pieces.push_back(piece);
  pushStretch(st, static_cast<int>(st.pieces.size()) - 1);
  st.lastTick = tick;
  holdLastPiece(st);
  timeSecondLastPiece(st);
  if (static_cast<int>(st.pieces.size()) >= st.capacity) compact(st);
}

namespace {

// Written tempos are rounded to four decimals: stretch by stretch, the end
// tempo of a stretch takes up what the rounding before it left, so that the
// time at every kept point stays exact. A tempo that is shared with a
// neighbouring point is left as it is.
// Returns the largest time left off at a point by the rounding.
double settleRounding(TempoStatement& st) {
  double time = 0.0;  // Csound's time at the start of stretch s
  double residual = 0.0;
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
    TempoStretch& stretch = st.stretches[static_cast<std::size_t>(s)];
    if (stretch.next < 0) break;
    const TempoStretch& next = st.stretches[static_cast<std::size_t>(stretch.next)];
    const TempoPiece& start = st.pieces[static_cast<std::size_t>(stretch.first)];
    const TempoPiece& end = st.pieces[static_cast<std::size_t>(next.first)];
    const double length = end.beat - start.beat;
    if (!(length > 0)) continue;
    const bool sharedStart = stretch.prev >= 0 && st.stretches[static_cast<std::size_t>(stretch.prev)].v1 == stretch.v0;
    const bool sharedEnd = stretch.v1 == next.v0;
    if (!sharedEnd) {
      const double wanted = end.time - time;
      const double d0 = 60.0 / stretch.v0;
      if (stretch.v0 == stretch.v1 && !sharedStart) {
        const double d = wanted / length;
        if (std::isfinite(d) && d > 0) stretch.v0 = stretch.v1 = writtenBpm(60.0 / d);
      } else {
        const double d1 = 2.0 * wanted / length - d0;
        if (std::isfinite(d1) && d1 > 0 && std::fabs(d1 - 60.0 / stretch.v1) < 0.01 * d0) {
          stretch.v1 = writtenBpm(60.0 / d1);
        }
      }
    }
    time += length * (30.0 / stretch.v0 + 30.0 / stretch.v1);
    residual = std::max(residual, std::fabs(time - end.time));
  }
  return residual;
}

}  // namespace

TempoStatementText finishTempoStatement(TempoStatement& st, int maxPoints) {
  TempoStatementText result;
  result.events = st.events;
  if (st.pieces.empty()) return result;
  mergeStretches(st, false, 0, std::max(maxPoints, 3));

  result.text = "; tempo\n";
  char opening[1100];
  const TempoStretch& first = st.stretches[static_cast<std::size_t>(st.firstStretch)];
  if (!st.merged) {
    // The lossless statement: every change a step of the tempos as written.
    std::snprintf(opening, sizeof opening, "t 0 %.4f ", st.pieces.front().tempo);
    result.text += opening;
    result.points = 1;
    for (std::size_t i = 1; i < st.pieces.size(); ++i) {
      appendPair(result.text, st.pieces[i].beat, st.pieces[i - 1].tempo);
      appendPair(result.text, st.pieces[i].beat, st.pieces[i].tempo);
      result.points += 2;
    }
  } else {
    const double residual = settleRounding(st);
    std::snprintf(opening, sizeof opening, "t 0 %.4f ", first.v0);
    result.text += opening;
    result.points = 1;
    double worst = first.err;
    for (int s = first.next; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
      const TempoStretch& stretch = st.stretches[static_cast<std::size_t>(s)];
      const TempoStretch& before = st.stretches[static_cast<std::size_t>(stretch.prev)];
      const double beat = st.pieces[static_cast<std::size_t>(stretch.first)].beat;
      if (before.v1 != stretch.v0) {
        appendPair(result.text, beat, before.v1);
        ++result.points;
      }
      appendPair(result.text, beat, stretch.v0);
      ++result.points;
      worst = std::max(worst, stretch.err);
    }
    result.merged = true;
    result.maxErrorMs = (worst + residual) * 1000.0;
  }

  const int capacity = st.capacity;
  st = TempoStatement{};
  st.capacity = capacity;
  return result;
}

double csoundTempoTime(const std::vector<std::pair<double, double>>& points, double beat) {
  if (points.empty()) return beat;  // Csound's default: 60 beats per minute
  double time = 0.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double a = points[i].first;
    const double c = points[i + 1].first;
    if (beat <= a) return time;
    const double d0 = 60.0 / points[i].second;
    const double d1 = 60.0 / points[i + 1].second;
    if (c <= a) continue;
    const double end = std::min(beat, c);
    const double x = end - a;
    time += x * d0 + 0.5 * x * x * (d1 - d0) / (c - a);
    if (beat <= c) return time;
  }
  const double a = points.back().first;
  if (beat > a) time += (beat - a) * 60.0 / points.back().second;
  return time;
}

std::vector<std::pair<double, double>> parseTempoStatement(const std::string& text) {
  std::vector<std::pair<double, double>> points;
  const std::size_t t = text.find("t ");
  if (t == std::string::npos) return points;
  const char* p = text.c_str() + t + 2;
  for (;;) {
    char* end = nullptr;
    const double beat = std::strtod(p, &end);
    if (end == p) break;
    p = end;
    const double bpm = std::strtod(p, &end);
    if (end == p) break;
    p = end;
    points.emplace_back(beat, bpm);
  }
  return points;
}

}  // namespace scorgen
