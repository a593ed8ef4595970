// Text of the score's number formats, byte for byte as the printf family writes it.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scorgen {

/// Space that putInt, putHex and putFixed need at `out`: for speed they may
/// store up to this many bytes, also past the end of the text they return.
constexpr std::size_t numberTextRoom = 48;

/// Writes `value` as "%*ld" (or "%0*ld" when `zeroPad`) with `width` (0 to 24)
/// would; returns the end of the text.
char* putInt(char* out, long value, int width, bool zeroPad = false);

/// Writes `value` as "%0*x" with `width` (0 to 24) would; returns the end.
char* putHex(char* out, unsigned long value, int width);

/// Writes `value` as "%*.*f" with `width` (0 to 24) and `precision` (0 to 9)
/// would in the default rounding mode: the exact binary value rounded to
/// nearest, ties to even. Covers finite values below 1e9 in magnitude and
/// returns the end of the text; for any other value it writes nothing and
/// returns nullptr, and the caller formats with snprintf.
inline char* putFixed(char* out, double value, int width, int precision);

namespace numberText {

inline constexpr uint64_t powersOfTen[] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99", for writing two digits at a time.
inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of `value` so that they end just before `end`, at least
// `minimum` of them (with leading zeros); returns the first.
inline char* digitsBefore(char* end, uint64_t value, int minimum) {
  char* first = end;
  while (value >= 100 || minimum > 2) {
    const uint64_t pair = value % 100;
    value /= 100;
    first -= 2;
    std::memcpy(first, digitPairs + 2 * pair, 2);
    minimum -= 2;
  }
  if (value >= 10 || minimum == 2) {
    first -= 2;
    std::memcpy(first, digitPairs + 2 * value, 2);
  } else {
    *--first = static_cast<char>('0' + value);
  }
  return first;
}

// Writes `fill` bytes of `pad` (at most 24); the space after `out` holds them.
inline char* fillBytes(char* out, char pad, int fill) {
  if (fill <= 0) return out;
  std::memset(out, pad, 24);  // a fixed size: a few stores, no call
  return out + fill;
}

// Copies the `length` (at most 32) bytes at `text` to `out` with fixed-size moves.
inline char* copyShort(char* out, const char* text, int length) {
  std::memcpy(out, text, 16);
  if (length > 16) std::memcpy(out + 16, text + 16, 16);
  return out + length;
}

}  // namespace numberText

namespace numberText {

// |value| x 10^precision rounded to nearest with ties to even, from the
// exact binary value, for finite values below 1e9 in magnitude and precisions
// of 0 to 9 (the caller checks). `negative` is the sign bit (printf shows
// the sign of -0.0 too).
inline uint64_t scaledDecimal(double value, int precision, bool& negative) {
  // The value is mantissa / 2^shift exactly.
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int shift = 1074;
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    shift = 1075 - biased;  // at least 23, as the magnitude is below 2^30
  }

  // The exact product is below 2^83, so it fits 128 bits, and for a shift
  // of 120 or more it is below half a unit and rounds to 0.
  uint64_t scaled = 0;
  if (shift < 120) {
    using Wide = unsigned __int128;
    const Wide product = Wide{mantissa} * powersOfTen[precision];
    scaled = static_cast<uint64_t>(product >> shift);
    const Wide rest = product - (Wide{scaled} << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
  }
  return scaled;
}

}  // namespace numberText

/// The number that "%.*f" with `precision` (0 to 9) writes for `value`, as
/// strtod reads that text back: the double nearest to the decimal. Covers the
/// values that putFixed covers whose digits, read as one integer, stay below
/// 2^53, and returns true; for any other value it returns false and the
/// caller goes through the text.
inline bool decimalRounding(double value, int precision, double& rounded) {
  if (!(value > -1e9 && value < 1e9) || precision < 0 || precision > 9) return false;
  bool negative = false;
  const uint64_t scaled = numberText::scaledDecimal(value, precision, negative);
  if (scaled >= (uint64_t{1} << 53)) return false;
  // Both operands are exact and the quotient is rounded once, to nearest:
  // the double nearest to scaled / 10^precision, which is what strtod gives.
  const double magnitude = static_cast<double>(scaled) / static_cast<double>(numberText::powersOfTen[precision]);
  rounded = negative ? -magnitude : magnitude;
  return true;
}

inline char* putFixed(char* out, double value, int width, int precision) {
  if (!(value > -1e9 && value < 1e9)) return nullptr;  // also NaN
  if (precision < 0 || precision > 9 || width > 24) return nullptr;

  // scaled = |value| x 10^precision, rounded as printf rounds.
  bool negative = false;
  uint64_t scaled = numberText::scaledDecimal(value, precision, negative);

  // At most 10 digits before the point and 9 after it.
  char digits[64];  // the text ends at 32; copyShort may read 32 bytes from its start
  char* const end = digits + 32;
  char* first = end;
  if (precision > 0) {
    first = numberText::digitsBefore(end, scaled % numberText::powersOfTen[precision], precision);
    *--first = '.';
    scaled /= numberText::powersOfTen[precision];
  }
  first = numberText::digitsBefore(first, scaled, 1);
  const int length = static_cast<int>(end - first);
  out = numberText::fillBytes(out, ' ', width - length - (negative ? 1 : 0));
  if (negative) *out++ = '-';
  return numberText::copyShort(out, first, length);
}

/// putFixed for the note starts ("%10.5f") and durations ("%8.4f"): a
/// positive value whose rounding the product with 10^precision tells for
/// certain (below 2^43 that product is off the exact one by at most 2^-10,
/// so away from a tie it rounds as the exact one does), written with the
/// decimals unrolled. Returns null for any other value, which putFixed then
/// writes.
template <int width, int precision>
inline char* putPositiveFixed(char* out, double value) {
  static_assert(precision == 4 || precision == 5);
  constexpr uint64_t unit = numberText::powersOfTen[precision];
  const double product = value * static_cast<double>(unit);
  if (!(value > 0.0 && product < 0x1p43)) return nullptr;
  const double whole = static_cast<double>(static_cast<uint64_t>(product));  // floor: positive, below 2^43
  const double fraction = product - whole;
  if (!(std::fabs(fraction - 0.5) > 0x1p-7)) return nullptr;
  const uint64_t scaled = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  const uint64_t decimals = scaled % unit;
  const uint64_t units = scaled / unit;  // below 10^9
  // The text goes straight to its place: read back from a buffer of its
  // own, the narrow stores of the digits would stall the wide load.
  int wholeDigits = 1;
  while (wholeDigits < 9 && units >= numberText::powersOfTen[wholeDigits]) ++wholeDigits;
  const int length = wholeDigits + 1 + precision;
  out = numberText::fillBytes(out, ' ', width - length);
  char* const point = out + wholeDigits;
  numberText::digitsBefore(point, units, 1);
  // The decimals: two pairs, and a last digit for five.
  const uint64_t high = decimals / (unit / 100);
  const uint64_t low = decimals % (unit / 100);
  point[0] = '.';
  std::memcpy(point + 1, numberText::digitPairs + 2 * high, 2);
  if constexpr (precision == 5) {
    std::memcpy(point + 3, numberText::digitPairs + 2 * (low / 10), 2);
    point[5] = static_cast<char>('0' + low % 10);
  } else {
    std::memcpy(point + 3, numberText::digitPairs + 2 * low, 2);
  }
  return out + length;
}

}  // namespace scorgen
