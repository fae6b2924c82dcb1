// Where a control places its content along each axis of its rectangle: the
// same value means the left edge horizontally and the top edge vertically.
// Static texts and hot texts take it; layout definitions store it by the
// names "LeftTop", "Center" and "RightBottom".
#pragma once

#include <cstdint>

namespace zarnui {
namespace controls {

enum ControlAlignment : std::int32_t {
    kControlAlignLeftTop = 0,
    kControlAlignCenter = 1,
    kControlAlignRightBottom = 2
};

inline bool IsControlAlignment(ControlAlignment alignment)
{
    return alignment == kControlAlignLeftTop || alignment == kControlAlignCenter ||
           alignment == kControlAlignRightBottom;
}

} // namespace controls
} // namespace zarnui
