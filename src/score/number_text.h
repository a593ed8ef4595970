// Text of the score's number formats, byte for byte as the printf family writes it.
#pragma once

#include <cstddef>

namespace scorgen {

/// Most bytes that putInt, putHex and a successful putFixed write, for widths up to 24.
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
char* putFixed(char* out, double value, int width, int precision);

}  // namespace scorgen
