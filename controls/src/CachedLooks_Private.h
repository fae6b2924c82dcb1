// What the level meter and the progress bar share: two looks of the whole
// control (empty and full) rendered once per size and theme into bitmap
// surfaces, each paint cutting them by the bar end. A control too large for
// two such bitmaps draws its looks straight onto the surface instead, clipped
// the same way, so it costs more per paint but never gigabytes of memory.
#pragma once

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"

#include <functional>

namespace zarnui {
namespace controls {
namespace cachedlooks {

// The most pixels one cached look may have (4 MB of 32-bit pixels); two are
// kept per control.
const double kMaxCachedLookPixels = 1024.0 * 1024.0;

// The pixel size a look of the rectangle takes (rounded outward); false when
// it is empty.
bool LookSize(const RectT<float>& rect, long* width, long* height);
bool FitsCache(long width, long height);

// A pair of cached looks.
class LookPair {
public:
    // Both surfaces are there and have this size.
    bool Matches(long width, long height) const;
    bool IsMade() const { return mFirst.get() && mSecond.get(); }
    // Makes both surfaces anew at the size.
    void Make(const pinxel::SupplierInterface& supplier, long width, long height);
    void Drop();
    pinxel::SurfaceInterface* First() const { return mFirst.get(); }
    pinxel::SurfaceInterface* Second() const { return mSecond.get(); }

private:
    pinxel::SurfaceP mFirst;
    pinxel::SurfaceP mSecond;
};

// Up to two rectangles one part of the control shows through; those of no
// area are left out.
struct Part {
    RectT<float> rects[2];
    int count = 0;

    void Add(const RectT<float>& r);
    bool IsEmpty() const { return count == 0; }
};

// Draws the cached image with its top-left corner at origin, clipped to the
// part. Nothing when the part is empty or lies outside the surface's clip,
// or when the cache has no image.
void DrawCachedPart(pinxel::Pinxel* context, pinxel::SurfaceInterface* cache, const PointT<float>& origin,
                    const Part& part);
// Clipped to the part, lets render draw the look straight onto the surface.
void DrawStraightPart(pinxel::Pinxel* context, const Part& part, const std::function<void(pinxel::Pinxel*)>& render);
// Lets render draw onto the cached surface, from its start.
void RenderInto(const pinxel::SupplierInterface& supplier, pinxel::SurfaceInterface* cache,
                const std::function<void(pinxel::Pinxel*)>& render);

// trunc(v) bounded as FloorToLong bounds it: NaN gives 0.
long TruncToLong(double v);

} // namespace cachedlooks
} // namespace controls
} // namespace zarnui
