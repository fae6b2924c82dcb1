// The one decimal-number scanner behind StringToNumber, Calculate and the
// UTF-16 input stream, so that all three read numbers alike. Private to
// zarncore.
#pragma once

#include "UTFStrings.h"

namespace zarncore {
namespace utility {
namespace detail {

inline bool IsAsciiDigit(UTF16Char c) { return c >= '0' && c <= '9'; }
inline bool IsBlank(UTF16Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Reads the longest unsigned decimal number at begin: digits with an optional
// point and fraction (".5" and "5." count), then an exponent ("e", optional
// sign, digits) when digits follow the "e". With allowGroups a "," between
// two digits of the integer part is a group separator and skipped. Returns
// the position after the number, or begin when no number starts there. An
// overflowing number gives infinity, one too small for a double gives 0.
const UTF16Char* ScanUnsignedDecimal(const UTF16Char* begin, const UTF16Char* end, bool allowGroups,
                                     double& value);

} // namespace detail
} // namespace utility
} // namespace zarncore
