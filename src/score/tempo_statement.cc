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
// stretch smallest (the error is convex in it, see evaluateMerge). The
// merges are taken from a priority queue, smallest resulting error first,
// until the statement fits; it holds one merge for each stretch, queued anew
// when a merge next to it changes its stretches. A merge is queued at a
// lower bound of its error and evaluated only when that comes first (see
// mergeStretches). Each merge saves the step between the two stretches (two
// points).
//
// Memory stays bounded: when `capacity` pieces are held, stretches are
// merged the same way down to half of that, and every stretch then becomes
// a single piece (a ramp with the bound of its error), so later merges
// measure their error against these pieces and add the pieces' own bounds:
// the error reported stays a sound upper bound. From then on, the events
// written at one beat are held as one piece: the one that starts there, with
// the earliest and the latest time of the others (takeIntoBeat), so that the
// pieces held fill with beats rather than with events.
#include "score/tempo_statement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "score/keyed_queue.h"
#include "score/number_text.h"

namespace scorgen {

namespace {

// The value as the statement writes it with `precision` decimals and Csound
// reads it back.
double asWritten(double value, int precision) {
  // The product with 10^precision is off the exact one by half a unit at
  // most, far less than 2^-7 below 2^43: away from a tie it rounds as the
  // exact product does, and the quotient is the one decimalRounding takes.
  const double scale = static_cast<double>(numberText::powersOfTen[precision]);
  const double product = value * scale;
  if (value > 0.0 && product < 0x1p43) {
    const double whole = std::floor(product);
    const double fraction = product - whole;
    if (std::fabs(fraction - 0.5) > 0x1p-7) return (fraction > 0.5 ? whole + 1.0 : whole) / scale;
  }
  double rounded = 0.0;
  if (decimalRounding(value, precision, rounded)) return rounded;
  char text[512];  // values beyond the exact rounding: through the text
  std::snprintf(text, sizeof text, "%.*f", precision, value);
  return std::strtod(text, nullptr);
}

double writtenBpm(double bpm) { return asWritten(bpm, 4); }    // "%.4f"
double writtenBeat(double beat) { return asWritten(beat, 2); } // "%4.2f"

// Seconds per beat of a tempo as written.
double beatDuration(double bpm) { return 60.0 / bpm; }

// The tempo of a piece as written: its event's tempo is written already, and
// writing a written value gives it back.
double writtenTempo(const TempoPiece& piece, double bpm) { return bpm == piece.tempo ? bpm : writtenBpm(bpm); }

// A piece of the reference, as the error of a ramp over the merged stretch
// needs it. The ramp starts at beat A with the mean beat duration m of the
// stretch (which times its end exactly) and departs from it by p x + q x^2 at
// x beats from A; the difference of the two times inside the piece is then
// a quadratic in the beat, known from its value and its slope at the start.
//
// Pieces of no beats (events whose beats are written alike) only count at
// their beat: consecutive ones at one beat are held as one point, by the
// largest and the smallest of their differences with their error bounds.
// A point is held with the piece that starts at its beat, where there is
// one: the two share the ramp's departure there.
//
// A span without a point has high -inf and low +inf, a point without a
// piece err -inf, so that the part it lacks is below every error and
// rampError takes each span alike, without a branch on its kind.
struct ReferenceSpan {
  enum Kind : unsigned char { piece, point, pointThenPiece };
  double xa;      // beats from A to the start of the piece
  double xc;      // beats from A to its end
  double ua;      // time of the mean ramp less the reference time, at the start
  double uc;      // the same at the end
  double slope0;  // m less the reference's beat duration at the start
  double curve;   // the reference's change of beat duration per beat
  double err;     // the piece's own error bound
  double high;    // the point: the largest of its differences
  double low;     // and the smallest
  Kind kind;
};

// A piece of the reference on its own: from beat `a` for `span` beats, with
// beat duration p0 at a changing by `curve` a beat, the reference time at
// both ends and the piece's own error bound. The pieces do not change while
// stretches are merged: their shapes are taken once.
//
// Pieces of no beats and no error that follow each other stand at one beat
// and make one point of the spans: each such piece also holds the end of its
// run and the earliest and latest time from it to that end, so that a merge
// takes the run at once.
struct PieceShape {
  double a;
  double span;
  double p0;
  double curve;
  double time;
  double timeEnd;
  double err;
  double earliest;        // the events taken into its beat (TempoPiece)
  double latest;
  double errAhead;        // its own error at the start, the events taken into its beat
  double errBehind;       // included, with a ramp ahead of its time and behind it
  int runEnd = -1;        // last piece of the run from here; -1: not in a run
  double runLow = 0.0;    // earliest time from here to runEnd
  double runHigh = 0.0;   // latest time from here to runEnd
};

void takeShapes(const TempoStatement& st, std::vector<PieceShape>& shapes) {
  shapes.clear();
  const std::size_t count = st.pieces.size();
  for (std::size_t k = 0; k < count; ++k) {
    const TempoPiece& piece = st.pieces[k];
    // The last piece holds to the end; it is never inside a merge.
    const double span = k + 1 < count ? st.pieces[k + 1].beat - piece.beat : 0.0;
    const double p0 = beatDuration(piece.v0);
    const double p1 = beatDuration(piece.v1);
    const double curve = span > 0 ? (p1 - p0) / span : 0.0;
    shapes.push_back({piece.beat, span, p0, curve, piece.time, piece.time + span * p0 + 0.5 * span * span * curve,
                      piece.err, piece.earliest, piece.latest, std::max(piece.err, piece.time - piece.earliest),
                      std::max(piece.err, piece.latest - piece.time)});
  }
  for (std::size_t k = count; k-- > 1;) {
    PieceShape& shape = shapes[k - 1];
    if (shape.span != 0.0 || shape.err != 0.0 || shape.earliest <= shape.latest) continue;
    const PieceShape& next = shapes[k];
    const bool continues = next.runEnd >= 0;
    shape.runEnd = continues ? next.runEnd : static_cast<int>(k - 1);
    shape.runLow = continues ? std::min(shape.time, next.runLow) : shape.time;
    shape.runHigh = continues ? std::max(shape.time, next.runHigh) : shape.time;
  }
}

// Scratch space for the spans of one merge: it only grows, so that taking
// the spans of a merge writes them and nothing else. They are the spans of
// the pieces first..last (the pieces do not change while stretches are
// merged), so that a merge taken right after its evaluation finds them there.
struct SpanBuffer {
  std::vector<ReferenceSpan> spans;
  std::size_t count = 0;
  int first = -1;
  int last = -1;
};

// The pieces first..last under a ramp from the beat `start` (timed `startTime`)
// with mean beat duration `mean`, into `buffer`. The ramp is always the one
// from piece `first` to piece `last + 1`: spans already in the buffer for the
// same pieces are left as they are.
void gatherSpans(const std::vector<PieceShape>& shapes, int first, int last, double start, double startTime,
                 double mean, SpanBuffer& buffer) {
  if (buffer.first == first && buffer.last == last) return;
  buffer.first = first;
  buffer.last = last;
  const std::size_t most = static_cast<std::size_t>(last - first + 1);
  if (buffer.spans.size() < most) buffer.spans.resize(std::max(most, 2 * buffer.spans.size()));
  constexpr double infinity = std::numeric_limits<double>::infinity();
  ReferenceSpan* const begin = buffer.spans.data();
  ReferenceSpan* out = begin;
  // The span just written when it is a point at `xa`, else null.
  const auto pointAt = [&](double xa) -> ReferenceSpan* {
    if (out == begin) return nullptr;
    ReferenceSpan* point = out - 1;
    return point->kind == ReferenceSpan::point && point->xa == xa ? point : nullptr;
  };
  // A point at `xa` between `high` and `low`, or the point there widened to them.
  const auto addPoint = [&](double xa, double high, double low) {
    if (ReferenceSpan* point = pointAt(xa)) {
      point->high = std::max(point->high, high);
      point->low = std::min(point->low, low);
    } else {
      *out++ = {xa, xa, 0.0, 0.0, 0.0, 0.0, -infinity, high, low, ReferenceSpan::point};
    }
  };
  for (int k = first; k <= last; ++k) {
    const PieceShape& piece = shapes[static_cast<std::size_t>(k)];
    const double xa = piece.a - start;
    const double xc = xa + piece.span;
    const double u = startTime + xa * mean - piece.time;
    if (piece.runEnd >= 0 && piece.runEnd <= last) {
      // A run at one beat: as the pieces one by one would give it, the
      // difference being monotonic in the time.
      addPoint(xa, startTime + xa * mean - piece.runLow, startTime + xa * mean - piece.runHigh);
      k = piece.runEnd;
      continue;
    }
    if (piece.earliest <= piece.latest) {
      // The events taken into its beat: a point before the piece.
      addPoint(xa, startTime + xa * mean - piece.earliest, startTime + xa * mean - piece.latest);
    }
    if (!(xc > xa)) {
      addPoint(xa, u + piece.err, u - piece.err);
      continue;
    }
    ReferenceSpan* point = pointAt(xa);
    const bool joined = point != nullptr;
    if (!joined) point = out++;
    *point = {xa,   xc,           u,
              startTime + xc * mean - piece.timeEnd,
              mean - piece.p0,
              piece.curve,
              piece.err,
              joined ? point->high : -infinity,
              joined ? point->low : infinity,
              joined ? ReferenceSpan::pointThenPiece : ReferenceSpan::piece};
  }
  buffer.count = static_cast<std::size_t>(out - begin);
}

// The terms of one span for the ramp of the departure p x + q x^2: the
// differences of the ramp and the reference at the point (up and down, the
// largest either way), at the start and the end of the piece (da, dc) and at
// its turning point, y beats in (dt), where the difference, quadratic inside
// the piece, turns. The span's error is the largest of them, its own error
// bound added to those of the piece.
struct SpanTerms {
  double up;
  double down;
  double da;
  double dc;
  double y;
  double dt;
  double pointError;
  double pieceError;
};

inline SpanTerms spanTerms(const ReferenceSpan& s, double p, double q) {
  SpanTerms t;
  const double departure = s.xa * (p + q * s.xa);
  t.up = s.high + departure;
  t.down = -(s.low + departure);
  t.pointError = std::max(t.up, t.down);
  t.da = s.ua + departure;
  t.dc = s.uc + s.xc * (p + q * s.xc);
  const double d1 = s.slope0 + p + 2.0 * q * s.xa;
  const double d2 = 2.0 * q - s.curve;
  // At y = -d1 / d2 beats into the piece; tested without the division. With
  // no turning point inside, y = 0 gives the start again, which is no larger.
  const bool turns = (d1 * d2 < 0) & (std::fabs(d1) < std::fabs(d2) * (s.xc - s.xa));
  t.y = turns ? -d1 / d2 : 0.0;
  t.dt = t.da + 0.5 * d1 * t.y;
  t.pieceError = std::max(std::max(std::fabs(t.da), std::fabs(t.dc)), std::fabs(t.dt)) + s.err;
  return t;
}

// Largest |ramp time - reference time| over the spans for the ramp of the
// departure p x + q x^2, each span's own error bound added. With `gradient`
// it also gives the derivative of that largest error along the merge's free
// parameter (p = delta, q = -delta / length) where it is taken.
//
// Every span is taken alike (see ReferenceSpan), and the loop keeps only the
// largest error and its span, without branches on which term is the
// largest: they would go either way at random. The error is taken where it
// is first the largest: at the first span of the largest error, there at the
// point, then the start, the end and the turning point of the piece, each
// where it is larger than every one before it; only that span is looked at
// again for the beat and the sign of its difference.
double rampError(const SpanBuffer& spans, double p, double q, double length, double* gradient = nullptr) {
  double worst = 0.0;
  std::size_t worstSpan = spans.count;
  for (std::size_t k = 0; k < spans.count; ++k) {
    const SpanTerms t = spanTerms(spans.spans[k], p, q);
    const double value = std::max(t.pointError, t.pieceError);
    worstSpan = value > worst ? k : worstSpan;
    worst = std::max(worst, value);
  }
  if (gradient != nullptr) {
    double x = 0.0;
    double sign = 0.0;
    if (worstSpan < spans.count) {
      const ReferenceSpan& s = spans.spans[worstSpan];
      const SpanTerms t = spanTerms(s, p, q);
      x = s.xa;
      sign = t.up >= t.down ? 1.0 : -1.0;
      if (t.pieceError > t.pointError) {
        const double e = std::max(std::fabs(t.da), std::fabs(t.dc));
        if (std::fabs(t.dt) > e) {
          x = s.xa + t.y;
          sign = t.dt;
        } else if (std::fabs(t.dc) > std::fabs(t.da)) {
          x = s.xc;
          sign = t.dc;
        } else {
          sign = t.da;
        }
      }
    }
    const double along = x - x * x / length;
    *gradient = sign > 0 ? along : sign < 0 ? -along : 0.0;
  }
  return worst;
}

struct MergeResult {
  double cost;
  double v0;
  double v1;
};

// The best ramp over stretches `left` and `right` together, as the delta of
// its durations from the mean and the largest error it gives before its
// tempos are rounded to what is written (settleMerge); `spans` is scratch
// space.
//
// The ramp's end durations are mean + delta and mean - delta; the largest
// error is convex in delta, and its derivative is known wherever it is
// taken. The search keeps an interval whose ends slope down and up, and
// probes where the tangents at the two ends meet, which also bounds the
// smallest error from below: it stops once the best error found is within
// `tolerance` of that bound.
struct MergeChoice {
  double cost;
  double delta;
};

// One value of the merge's free parameter: the largest error and its slope.
struct Probe {
  double delta;
  double value;
  double slope;
};

Probe probeRamp(const SpanBuffer& spans, double length, double delta) {
  Probe result{delta, 0.0, 0.0};
  result.value = rampError(spans, delta, -delta / length, length, &result.slope);
  return result;
}

// The search starts from the mean tempo held throughout (`flat`), then tries
// where its tangent reaches no error at all (the error cannot be smaller
// there), and the end of the range on that side only when the error still
// falls. Both ends stay positive and finite: tempos within 1/1.95 and 20
// times the mean tempo of the stretch. Sets the interval found and the best
// probe so far.
void bracketRamp(const SpanBuffer& spans, double length, double mean, const Probe& flat, Probe& low, Probe& high,
                 Probe& best) {
  low = high = best = flat;
  if (flat.slope == 0) return;
  const double limit = flat.slope < 0 ? 0.95 * mean : -0.95 * mean;
  double guess = -flat.value / flat.slope;
  if (!(std::fabs(guess) < std::fabs(limit))) guess = limit;
  Probe next = probeRamp(spans, length, guess);
  if (next.delta != limit && (next.slope < 0) == (flat.slope < 0)) {
    if (next.value < best.value) best = next;
    (flat.slope < 0 ? low : high) = next;
    next = probeRamp(spans, length, limit);
  }
  (flat.slope < 0 ? high : low) = next;
  if (next.value < best.value) best = next;
}

MergeChoice evaluateMerge(const TempoStatement& st, const std::vector<PieceShape>& shapes, int left, int right,
                          SpanBuffer& spans) {
  const TempoStretch& l = st.stretches[static_cast<std::size_t>(left)];
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const TempoPiece& start = st.pieces[static_cast<std::size_t>(l.first)];
  const TempoPiece& end = st.pieces[static_cast<std::size_t>(r.last) + 1];
  const double length = end.beat - start.beat;
  if (!(length > 0)) {
    // No beats in between: a step at one beat, which the two points keep.
    return {std::max(l.err, r.err), 0.0};
  }
  const double mean = (end.time - start.time) / length;
  gatherSpans(shapes, l.first, r.last, start.beat, start.time, mean, spans);

  constexpr double tolerance = 1e-8;  // seconds
  Probe low{}, high{}, best{};
  bracketRamp(spans, length, mean, probeRamp(spans, length, 0.0), low, high, best);
  for (int i = 0; i < 100 && low.slope < 0 && high.slope > 0; ++i) {
    const double width = high.delta - low.delta;
    double meet = (high.value - low.value + low.slope * low.delta - high.slope * high.delta) / (low.slope - high.slope);
    const double bound = low.value + low.slope * (meet - low.delta);
    if (!(best.value - bound > tolerance) || !(width > 1e-12 * mean)) break;
    // Away from the ends, so that the interval always shrinks.
    meet = std::clamp(meet, low.delta + width / 32, high.delta - width / 32);
    const Probe next = probeRamp(spans, length, meet);
    if (next.value < best.value) best = next;
    if (next.slope < 0) {
      low = next;
    } else if (next.slope > 0) {
      high = next;
    } else {
      break;
    }
  }
  return {best.value, best.delta};
}

// A lower bound of the error that evaluateMerge finds for the merge of
// `right` into `left`, from one pass over the pieces and no search.
//
// Each term of rampError is the difference at one beat x (or the point's
// largest difference either way) with the piece's own bound, and it is
// linear in the merge's free parameter: departing by delta w(x), with
// w(x) = x - x^2 / length. At a trial delta, the largest term with the ramp
// ahead of the reference and the largest with it behind give two lines in
// delta, one rising and one falling, each below the largest error of its
// side wherever delta is taken: the error of every ramp, the one found
// included, is at least the height where the two lines cross. The trial is
// the ramp that also times the boundary of the two stretches exactly, most
// often close to the best one, whose largest terms then give the lines and
// a bound close to the error. Each piece gives the terms at its start and at
// its turning point, or at its end where it has none inside.
double mergeLowerBound(const TempoStatement& st, const std::vector<PieceShape>& shapes, int left, int right) {
  const TempoStretch& l = st.stretches[static_cast<std::size_t>(left)];
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const TempoPiece& start = st.pieces[static_cast<std::size_t>(l.first)];
  const TempoPiece& boundary = st.pieces[static_cast<std::size_t>(r.first)];
  const TempoPiece& end = st.pieces[static_cast<std::size_t>(r.last) + 1];
  const double length = end.beat - start.beat;
  if (!(length > 0)) return std::max(l.err, r.err);  // what evaluateMerge gives
  const double mean = (end.time - start.time) / length;
  const double before = boundary.beat - start.beat;
  double delta = 0.0;
  if (before > 0 && before < length) {
    const double trial = (boundary.time - start.time) / before - (end.time - boundary.time) / (length - before);
    if (std::fabs(trial) < 0.95 * mean) delta = trial;
  }
  const double p = delta;
  const double q = -delta / length;
  // The largest term of the ramp ahead of the reference, the largest with it
  // behind, and their beats; none below zero, as no error is.
  double ahead = 0.0;
  double aheadX = 0.0;
  double behind = 0.0;
  double behindX = 0.0;
  const auto take = [&](double x, double up, double down) {
    aheadX = up > ahead ? x : aheadX;
    ahead = up > ahead ? up : ahead;
    behindX = down > behind ? x : behindX;
    behind = down > behind ? down : behind;
  };
  const double slope = mean + p;  // the trial ramp's beat duration at the start
  const double q2 = 2.0 * q;
  for (int k = l.first; k <= r.last; ++k) {
    const PieceShape& piece = shapes[static_cast<std::size_t>(k)];
    const double xa = piece.a - start.beat;
    const double at = start.time + xa * (slope + q * xa);  // the trial ramp's time at xa
    if (piece.runEnd >= 0 && piece.runEnd <= r.last) {
      take(xa, at - piece.runLow, piece.runHigh - at);
      k = piece.runEnd;
      continue;
    }
    // The start of the piece, with the events taken into its beat.
    const double da = at - piece.time;
    take(xa, da + piece.errAhead, piece.errBehind - da);
    // The turning point of the difference inside the piece where rampError
    // finds one, else its end: d = da + d1 y + d2 y^2 / 2 at y beats in.
    const double d1 = slope - piece.p0 + q2 * xa;
    const double d2 = q2 - piece.curve;
    const bool turns = d1 * d2 < 0 && std::fabs(d1) < std::fabs(d2) * piece.span;
    const double y = turns ? -d1 / d2 : piece.span;
    const double d = da + y * (d1 + 0.5 * d2 * y);
    take(xa + y, d + piece.err, piece.err - d);
  }
  // Rounding may put a w a little below zero at the ends.
  const double aheadWeight = std::max(aheadX - aheadX * aheadX / length, 0.0);
  const double behindWeight = std::max(behindX - behindX * behindX / length, 0.0);
  const double weights = aheadWeight + behindWeight;
  const double bound =
      weights > 0 ? (ahead * behindWeight + behind * aheadWeight) / weights : std::max(ahead, behind);
  // Room for the rounding of the terms, here and in rampError.
  const double margin = 1e-9 + 1e-12 * end.time;
  return std::max(0.0, bound - margin);
}

// The merge chosen with `delta`: the tempos as they will be written, and the
// error they give.
MergeResult settleMerge(const TempoStatement& st, const std::vector<PieceShape>& shapes, int left, int right,
                        double delta, SpanBuffer& spans) {
  const TempoStretch& l = st.stretches[static_cast<std::size_t>(left)];
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const TempoPiece& start = st.pieces[static_cast<std::size_t>(l.first)];
  const TempoPiece& end = st.pieces[static_cast<std::size_t>(r.last) + 1];
  const double length = end.beat - start.beat;
  if (!(length > 0)) return {std::max(l.err, r.err), l.v0, r.v1};
  const double mean = (end.time - start.time) / length;
  gatherSpans(shapes, l.first, r.last, start.beat, start.time, mean, spans);
  const double v0 = writtenBpm(60.0 / (mean + delta));
  const double v1 = writtenBpm(60.0 / (mean - delta));
  const double r0 = beatDuration(v0);
  const double r1 = beatDuration(v1);
  return {rampError(spans, r0 - mean, 0.5 * (r1 - r0) / length, length), v0, v1};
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

// A merge of a stretch into the one before it, as queued: with the ramp it
// was evaluated to (see evaluateMerge), or, until it is evaluated, at a lower
// bound of its error (see mergeLowerBound).
struct QueuedMerge {
  double delta = 0.0;
  bool evaluated = false;
};

// The merges queued, one for each stretch that may be merged into the one
// before it, keyed by their error or its bound; the shapes of the pieces and
// the spans of the merge being evaluated.
struct MergeScratch {
  KeyedQueue queue;
  std::vector<QueuedMerge> merges;  // by stretch
  std::vector<PieceShape> shapes;
  SpanBuffer spans;
};

// Evaluates the merge of `right` into `left` and queues it at its error.
void evaluateQueued(const TempoStatement& st, int left, int right, MergeScratch& scratch) {
  const MergeChoice choice = evaluateMerge(st, scratch.shapes, left, right, scratch.spans);
  QueuedMerge& merge = scratch.merges[static_cast<std::size_t>(right)];
  merge.delta = choice.delta;
  merge.evaluated = true;
  scratch.queue.set(static_cast<std::size_t>(right), choice.cost);
}

// Queues the merge of `right` into the stretch before it anew, or takes it
// out of the queue where it may not be merged: at a lower bound of its error,
// to be evaluated when it comes first (see mergeStretches), or evaluated at
// once unless the merges are lazy.
void queueMerge(const TempoStatement& st, int right, bool online, MergeScratch& scratch) {
  if (right < 0) return;
  const std::size_t item = static_cast<std::size_t>(right);
  if (!mergeable(st, right, online)) {
    scratch.queue.remove(item);
    return;
  }
  const int left = st.stretches[item].prev;
  if (!st.lazyMerges) {
    evaluateQueued(st, left, right, scratch);
    return;
  }
  scratch.merges[item].evaluated = false;
  scratch.queue.set(item, mergeLowerBound(st, scratch.shapes, left, right));
}

// Stretch `right` taken into the one before it, with the ramp from v0 to v1
// and its error; `points` follows the points of the statement.
void joinStretches(TempoStatement& st, int right, double v0, double v1, double err, int& points) {
  TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const int left = r.prev;
  TempoStretch& l = st.stretches[static_cast<std::size_t>(left)];
  points -= boundaryPoints(st, l.prev, left) + boundaryPoints(st, left, right) + boundaryPoints(st, right, r.next);
  l.last = r.last;
  l.v0 = v0;
  l.v1 = v1;
  l.err = err;
  l.next = r.next;
  if (r.next >= 0) st.stretches[static_cast<std::size_t>(r.next)].prev = left;
  if (st.lastStretch == right) st.lastStretch = left;
  r.prev = r.next = -1;
  points += boundaryPoints(st, l.prev, left) + boundaryPoints(st, left, l.next);
  st.merged = true;
}

// Whether stretch `right` and the one before it lie at one beat and carry no
// error: their merge costs nothing.
bool freeMerge(const TempoStatement& st, int right) {
  const TempoStretch& r = st.stretches[static_cast<std::size_t>(right)];
  const TempoStretch& l = st.stretches[static_cast<std::size_t>(r.prev)];
  return l.err == 0.0 && r.err == 0.0 &&
         st.pieces[static_cast<std::size_t>(l.first)].beat == st.pieces[static_cast<std::size_t>(r.last) + 1].beat;
}

// Merges stretches, smallest error first, until at most `maxStretches`
// remain (online) or the statement has at most `maxPoints` points.
//
// The merges that cost nothing come first in that order, and among
// themselves by the stretch merged in, which is the order of the stretches
// (each stretch is one piece when the merging starts): they are taken in one
// sweep before any merge is evaluated. Evaluating the others first would
// only see most of them queued anew after these merges at once.
//
// The others are queued, one for each stretch, and queued anew as the merges
// next to them change their stretches. Each is queued at a lower bound of
// its error and evaluated only when the bound comes first: most merges
// queued are queued anew after a merge next to them, or are still queued
// when the merging ends, before they come first. The merges taken are the
// ones that evaluating each as it is queued would take, in the same order:
// a merge evaluated comes first only when every other, evaluated or not, has
// a larger error or the same and a later stretch.
void mergeStretches(TempoStatement& st, bool online, int maxStretches, int maxPoints) {
  int alive = 0;
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) ++alive;
  int points = countPoints(st);
  auto done = [&] { return online ? alive <= maxStretches : points <= maxPoints; };
  if (done()) return;
  for (int s = st.firstStretch; s >= 0 && !done();) {
    const int next = st.stretches[static_cast<std::size_t>(s)].next;
    if (mergeable(st, s, online) && freeMerge(st, s)) {
      const TempoStretch& r = st.stretches[static_cast<std::size_t>(s)];
      joinStretches(st, s, st.stretches[static_cast<std::size_t>(r.prev)].v0, r.v1, 0.0, points);
      --alive;
    }
    s = next;
  }
  if (done()) return;
  MergeScratch scratch;
  takeShapes(st, scratch.shapes);
  scratch.queue.reset(st.stretches.size());
  scratch.merges.assign(st.stretches.size(), QueuedMerge{});
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
    queueMerge(st, s, online, scratch);
  }
  while (!done() && !scratch.queue.empty()) {
    const int right = static_cast<int>(scratch.queue.top());
    if (!mergeable(st, right, online)) {
      // A merge taken queues its neighbours anew, which keeps every merge
      // queued one that may be taken; a guard all the same.
      scratch.queue.remove(static_cast<std::size_t>(right));
      continue;
    }
    const QueuedMerge& merge = scratch.merges[static_cast<std::size_t>(right)];
    const int left = st.stretches[static_cast<std::size_t>(right)].prev;
    if (!merge.evaluated) {
      // Queued at a lower bound: evaluated now that the bound comes first,
      // and queued at its error, which may still come first.
      evaluateQueued(st, left, right, scratch);
      continue;
    }
    scratch.queue.remove(static_cast<std::size_t>(right));
    const MergeResult result = settleMerge(st, scratch.shapes, left, right, merge.delta, scratch.spans);
    joinStretches(st, right, result.v0, result.v1, result.cost, points);
    --alive;
    queueMerge(st, left, online, scratch);
    queueMerge(st, st.stretches[static_cast<std::size_t>(left)].next, online, scratch);
  }
}

// The error of a piece on its own: its events taken into its beat are timed
// as the piece starts.
double pieceError(const TempoPiece& p) {
  if (!(p.earliest <= p.latest)) return p.err;
  return std::max({p.err, p.time - p.earliest, p.latest - p.time});
}

void pushStretch(TempoStatement& st, int piece) {
  const TempoPiece& p = st.pieces[static_cast<std::size_t>(piece)];
  const int index = static_cast<int>(st.stretches.size());
  const double v0 = writtenTempo(p, p.v0);
  const double v1 = p.v1 == p.v0 ? v0 : writtenBpm(p.v1);
  st.stretches.push_back({piece, piece, v0, v1, pieceError(p), st.lastStretch, -1});
  if (st.lastStretch >= 0) st.stretches[static_cast<std::size_t>(st.lastStretch)].next = index;
  if (st.firstStretch < 0) st.firstStretch = index;
  st.lastStretch = index;
}

// Online reduction: merge down to half the capacity, then hold every
// stretch as one piece.
void compact(TempoStatement& st) {
  mergeStretches(st, true, std::max(st.capacity / 2, 3), 0);
  std::vector<TempoPiece> pieces;
  pieces.reserve(static_cast<std::size_t>(st.capacity));
  for (int s = st.firstStretch; s >= 0; s = st.stretches[static_cast<std::size_t>(s)].next) {
    const TempoStretch& stretch = st.stretches[static_cast<std::size_t>(s)];
    TempoPiece piece = st.pieces[static_cast<std::size_t>(stretch.first)];
    if (stretch.first != stretch.last) {
      // The stretch's error covers the events taken into its first beat.
      piece.v0 = stretch.v0;
      piece.v1 = stretch.v1;
      piece.err = stretch.err;
      piece.earliest = TempoPiece{}.earliest;
      piece.latest = TempoPiece{}.latest;
    }
    pieces.push_back(piece);
  }
  st.pieces.swap(pieces);
  st.reduced = true;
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
  own.v0 = writtenTempo(piece, piece.v0);
  own.v1 = piece.v1 == piece.v0 ? own.v0 : writtenBpm(piece.v1);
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

// Once the map is reduced online: the pieces of no beats before the newest
// piece that the lossless rules no longer change (the third from the end)
// are taken into it as the events of its beat, so that a beat holds one
// piece however many events are written at it.
void takeIntoBeat(TempoStatement& st) {
  const std::size_t count = st.pieces.size();
  if (count < 5) return;
  const std::size_t target = count - 3;
  const double beat = st.pieces[target].beat;
  std::size_t from = target;
  while (from > 1 && st.pieces[from - 1].beat == beat) --from;
  if (from == target) return;
  TempoPiece& piece = st.pieces[target];
  for (std::size_t k = from; k < target; ++k) {
    const TempoPiece& taken = st.pieces[k];
    piece.earliest = std::min({piece.earliest, taken.earliest, taken.time - taken.err});
    piece.latest = std::max({piece.latest, taken.latest, taken.time + taken.err});
  }
  const std::size_t left = count - (target - from);
  std::move(st.pieces.begin() + static_cast<std::ptrdiff_t>(target), st.pieces.end(),
            st.pieces.begin() + static_cast<std::ptrdiff_t>(from));
  st.pieces.resize(left);
  // Between reductions every stretch is one piece, in the order of the pieces.
  for (std::size_t k = from; k < left; ++k) {
    TempoStretch& stretch = st.stretches[k];
    stretch = st.stretches[k + (target - from)];
    stretch.first = stretch.last = static_cast<int>(k);
    stretch.prev = static_cast<int>(k) - 1;
    stretch.next = k + 1 < left ? static_cast<int>(k) + 1 : -1;
  }
  st.stretches[from].err = pieceError(st.pieces[from]);
  st.stretches[from - 1].next = static_cast<int>(from);
  st.stretches.resize(left);
  st.lastStretch = static_cast<int>(left) - 1;
}

// "%4.2f %.4f " of a beat and its tempo; the exact writer takes the values
// it can (never a negative zero, which it would write without its sign).
void appendPair(std::string& text, double beat, double bpm) {
  char pair[1100];
  if (!std::signbit(beat) && !std::signbit(bpm)) {
    if (char* out = putFixed(pair, beat, 4, 2)) {
      *out++ = ' ';
      if (char* end = putFixed(out, bpm, 0, 4)) {
        *end++ = ' ';
        text.append(pair, end);
        return;
      }
    }
  }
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
  if (st.reduced) takeIntoBeat(st);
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
  const bool lazyMerges = st.lazyMerges;
  st = TempoStatement{};
  st.capacity = capacity;
  st.lazyMerges = lazyMerges;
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
