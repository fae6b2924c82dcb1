// What the level meter and the progress bar share: two looks of the whole
// control (empty and full) rendered once per size and theme into bitmap
// surfaces, each paint cutting them by the bar end. A control too large for
// two such bitmaps draws its looks straight onto the surface instead, clipped
// the same way, so it costs more per paint but never gigabytes of memory.
#pragma once

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"

#include "ZarnUIAPI.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zarnui {
namespace controls {
namespace cachedlooks {

// The most pixels one cached look may have (4 MB of 32-bit pixels); two are
// kept per control.
const double kMaxCachedLookPixels = 1024.0 * 1024.0;

// Up to two rectangles one part of the control shows through; those of no
// area are left out.
struct Part {
    RectT<float> rects[2];
    int count = 0;

    void Add(const RectT<float>& r);
    bool IsEmpty() const { return count == 0; }
};

// Draws the first look (second false) or the second of the whole control
// into the rectangle.
typedef std::function<void(pinxel::Pinxel*, const RectT<float>&, bool second)> RenderFunction;

// A control's pair of cached looks. Each look is made and rendered the
// first time a paint shows it, so a control that shows one look at a time
// (a slider is either active or dimmed) never pays for the other.
class LookPair {
public:
    // Sets the looks' size for the rectangle unless they have it already,
    // dropping looks of another size. Nothing without a supplier or for an
    // empty rectangle; for one too large to cache the looks are drawn
    // straight.
    void Init(const pinxel::SupplierInterface* supplier, const RectT<float>& rect, const RenderFunction& render);
    // The looks are rendered again when they next show.
    void Render(const pinxel::SupplierInterface* supplier, const RectT<float>& rect, const RenderFunction& render);
    void Drop();
    // Shows the first look through the first part and the second through
    // the second: from the cache (made with the context's supplier when
    // missing or out of date), or straight when the control is too large
    // for one.
    void Draw(pinxel::Pinxel* context, const RectT<float>& rect, const Part& first, const Part& second,
              const RenderFunction& render);
    // Controls whose looks are the same for the same words (a slider's
    // direction, frame and track place) share them: a look of that size,
    // supplier and theme rendered for one is shown by all, and lives while
    // any of them holds it. A change of the words drops the looks held.
    // Empty words (the default) keep the looks the pair's own.
    void ShareBy(const std::vector<std::uint32_t>& words);

    struct Rendered {
        pinxel::SurfaceP surface;
    };

private:
    struct Look {
        pinxel::SurfaceP surface;
        bool rendered = false;
        // A shared look, with the supplier and theme generation it was
        // found for: the pair's words and size drop it when they change.
        std::shared_ptr<Rendered> shared;
        const pinxel::SupplierInterface* sharedSupplier = nullptr;
        unsigned long sharedGeneration = 0;
    };

    bool IsMade() const { return mCached; }
    bool Matches(long width, long height) const { return mCached && mWidth == width && mHeight == height; }
    // The look with its pixels up to date.
    pinxel::SurfaceInterface* Ready(pinxel::Pinxel* context, const RectT<float>& rect, const RenderFunction& render,
                            bool second);

    bool mCached = false;
    long mWidth = 0;
    long mHeight = 0;
    Look mLooks[2];
    std::vector<std::uint32_t> mShareWords;
};

// How many shared looks are alive, for tests.
ZARNUI_API std::size_t SharedLookCount();

// trunc(v) bounded as FloorToLong bounds it: NaN gives 0.
long TruncToLong(double v);

} // namespace cachedlooks
} // namespace controls
} // namespace zarnui
