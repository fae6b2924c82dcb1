// Not part of the API: the input checks the hot-text painter and controls
// share.
#pragma once

#include "PinxelTypes.h"

namespace zarnui {
namespace controls {

inline bool IsTextTruncation(pinxel::TextTruncation t)
{
    return t == pinxel::kTruncateNone || t == pinxel::kTruncateEnd || t == pinxel::kTruncateEndEllipsis ||
           t == pinxel::kTruncatePathEllipsis;
}

} // namespace controls
} // namespace zarnui
