#include "OS_ColorConversions.h"

#include <cmath>

namespace zarnui {
namespace utility {

namespace {

unsigned long ToByte(float component)
{
    // NaN fails both tests and becomes 0.
    if (!(component > 0.0f))
        return 0;
    if (!(component < 1.0f))
        return 255;
    return static_cast<unsigned long>(std::floor(component * 255.0f + 0.5f)) & 0xFFu;
}

} // namespace

unsigned long ZARNtoWIN(const pinxel::ColorRGBA& colour)
{
    return ToByte(colour.red) | (ToByte(colour.green) << 8) | (ToByte(colour.blue) << 16);
}

pinxel::ColorRGBA WINtoZARN(unsigned long colour)
{
    return pinxel::ColorRGBA(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                             float((colour >> 16) & 0xFF) / 255.0f, 1.0f);
}

} // namespace utility
} // namespace zarnui
