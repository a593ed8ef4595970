// Text of the score's number formats, byte for byte as the printf family writes it.
#include "score/number_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace scorgen {

namespace {

constexpr uint64_t powersOfTen[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// Right-aligns the `length` bytes at `text` (after an optional sign) in
// `width` columns, as printf pads a number without flags.
char* padded(char* out, const char* text, int length, bool negative, int width) {
  for (int column = length + (negative ? 1 : 0); column < width; ++column) *out++ = ' ';
  if (negative) *out++ = '-';
  std::memcpy(out, text, static_cast<std::size_t>(length));
  return out + length;
}

}  // namespace

char* putInt(char* out, long value, int width, bool zeroPad) {
  char digits[24];
  char* const end = digits + sizeof digits;
  char* first = end;
  const bool negative = value < 0;
  unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int length = static_cast<int>(end - first);
  if (!zeroPad) return padded(out, first, length, negative, width);
  // "%05d" of -42 is "-0042": the sign, then zeros up to the width.
  if (negative) *out++ = '-';
  for (int column = length + (negative ? 1 : 0); column < width; ++column) *out++ = '0';
  std::memcpy(out, first, static_cast<std::size_t>(length));
  return out + length;
}

char* putHex(char* out, unsigned long value, int width) {
  char digits[24];
  char* const end = digits + sizeof digits;
  char* first = end;
  do {
    *--first = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  const int length = static_cast<int>(end - first);
  for (int column = length; column < width; ++column) *out++ = '0';
  std::memcpy(out, first, static_cast<std::size_t>(length));
  return out + length;
}

char* putFixed(char* out, double value, int width, int precision) {
  if (!(value > -1e9 && value < 1e9)) return nullptr;  // also NaN
  if (precision < 0 || precision > 9 || width > 24) return nullptr;

  // The value is mantissa / 2^shift exactly.
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;  // printf shows the sign of -0.0 too
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int shift = 1074;
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    shift = 1075 - biased;  // at least 23, as the magnitude is below 2^30
  }

  // scaled = |value| x 10^precision, rounded to nearest with ties to even,
  // from the exact product: below 2^83, so it fits 128 bits, and for a shift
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

  char digits[32];
  char* const end = digits + sizeof digits;
  char* first = end;
  for (int i = 0; i < precision; ++i) {
    *--first = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (precision > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled != 0);
  return padded(out, first, static_cast<int>(end - first), negative, width);
}

}  // namespace scorgen
