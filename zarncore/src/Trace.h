// Diagnostic tracing. Nothing is traced unless the host switches a category
// on; the text goes to the debugger (OutputDebugString) and to the host's
// sink when it set one.
#pragma once

#include "ZarnCoreAPI.h"

#include <boost/function.hpp>

namespace zarncore {
namespace utility {

// Whether a trace of `category` at `level` should be written: `flag` is the
// caller's own switch for this trace, and the host must have switched the
// category on up to at least `level` (a higher level is more detail). False
// for a null category.
ZARNCORE_API bool TraceEnabled(const char* category, int level, bool flag);

// Switches a category on for levels up to maxLevel; a negative maxLevel
// switches it off. Categories are compared exactly (case-sensitive).
ZARNCORE_API void SetTraceEnabled(const char* category, int maxLevel);
// Switches every category off.
ZARNCORE_API void ClearTraceSettings();

// Writes one line of trace text. Never raises: a sink that raises is cut
// short and the error dropped. A null text writes nothing.
ZARNCORE_API void Trace(const char* text);

typedef boost::function<void(const char* text)> TraceSink;
// The host's sink (an empty function removes it); called on the tracing
// thread, outside every lock of the library.
ZARNCORE_API void SetTraceSink(const TraceSink& sink);

} // namespace utility
} // namespace zarncore
