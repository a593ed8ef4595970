// Text of the score's number formats, byte for byte as the printf family writes it.
#include "score/number_text.h"

#include <cstdint>
#include <cstring>

namespace scorgen {

char* putInt(char* out, long value, int width, bool zeroPad) {
  char digits[64];  // the text ends at 32; copyShort may read 32 bytes from its start
  char* const end = digits + 32;
  const bool negative = value < 0;
  const unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  const char* first = numberText::digitsBefore(end, magnitude, 1);
  const int length = static_cast<int>(end - first);
  const int fill = width - length - (negative ? 1 : 0);
  if (zeroPad) {
    // "%05d" of -42 is "-0042": the sign, then zeros up to the width.
    if (negative) *out++ = '-';
    out = numberText::fillBytes(out, '0', fill);
  } else {
    out = numberText::fillBytes(out, ' ', fill);
    if (negative) *out++ = '-';
  }
  return numberText::copyShort(out, first, length);
}

char* putHex(char* out, unsigned long value, int width) {
  char digits[64];  // the text ends at 32; copyShort may read 32 bytes from its start
  char* const end = digits + 32;
  char* first = end;
  do {
    *--first = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  const int length = static_cast<int>(end - first);
  out = numberText::fillBytes(out, '0', width - length);
  return numberText::copyShort(out, first, length);
}

}  // namespace scorgen
