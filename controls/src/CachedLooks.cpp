#include "CachedLooks_Private.h"

#include "UI_GeometryUtils.h"
#include "UI_ThemeGeneration_Private.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

namespace zarnui {
namespace controls {
namespace cachedlooks {

using pinxel::ImageInterface;
using pinxel::Pinxel;
using pinxel::ScSaveSurfaceState;
using pinxel::SurfaceInterface;

namespace {

RectT<long> Outward(const RectT<float>& r)
{
    RectT<long> pixels;
    RoundRectToLong(pixels, r, kRoundOutward);
    return pixels;
}

// False when nothing of the part can show on the surface.
bool ClipToPart(Pinxel* context, const Part& part)
{
    SurfaceInterface* surface = context->GetSurface();
    bool visible = false;
    for (int i = 0; i < part.count && !visible; ++i)
        visible = surface->IsWithinClipBounds(Outward(part.rects[i]));
    if (!visible)
        return false;
    pinxel::PathP path(context->GetSupplier());
    for (int i = 0; i < part.count; ++i)
        path->AddRect(part.rects[i]);
    surface->ClipToPath(*path, pinxel::kFillWinding);
    return true;
}

// The pixel size a look of the rectangle takes; false when it is empty.
bool LookSize(const RectT<float>& rect, long* width, long* height)
{
    const RectT<long> pixels = Outward(rect);
    *width = pixels.width;
    *height = pixels.height;
    return pixels.width > 0 && pixels.height > 0;
}

bool FitsCache(long width, long height)
{
    return double(width) * double(height) <= kMaxCachedLookPixels;
}

// Draws the cached image with its top-left corner at origin, clipped to the
// part. Nothing when the part is empty or lies outside the surface's clip.
void DrawCachedPart(Pinxel* context, SurfaceInterface* cache, const PointT<float>& origin, const Part& part)
{
    if (part.IsEmpty())
        return;
    const intrusive_ptr<ImageInterface> image = cache->GetImage();
    if (!image)
        return;
    ScSaveSurfaceState saved(context->GetSurface());
    if (ClipToPart(context, part))
        context->GetSurface()->DrawImageAt(*image, origin, 1.0f);
}

void DrawStraightPart(Pinxel* context, const RectT<float>& rect, const Part& part, const RenderFunction& render,
                      bool second)
{
    if (part.IsEmpty())
        return;
    ScSaveSurfaceState saved(context->GetSurface());
    if (ClipToPart(context, part))
        render(context, rect, second);
}

void RenderInto(const pinxel::SupplierInterface& supplier, SurfaceInterface* cache, const RectT<float>& rect,
                const RenderFunction& render, bool second)
{
    Pinxel context(const_cast<pinxel::SupplierInterface*>(&supplier), cache);
    render(&context, RectT<float>(0, 0, rect.width, rect.height), second);
    cache->Flush();
}

// The looks controls share, by what they were rendered for: the owner's
// words, then the supplier, size, which look and the theme's generation.
// Held weakly: a look goes with the last control showing it. Made once and
// never destroyed (controls may go during static destruction).
class SharedLooks {
public:
    std::shared_ptr<LookPair::Rendered> Find(const std::vector<std::uint32_t>& key)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto it = mLooks.find(key);
        return it == mLooks.end() ? nullptr : it->second.lock();
    }
    void Add(const std::vector<std::uint32_t>& key, const std::shared_ptr<LookPair::Rendered>& look)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Looks no control holds any more are let go of as the store grows.
        if (mLooks.size() >= mPruneAt) {
            for (auto it = mLooks.begin(); it != mLooks.end();)
                it = it->second.expired() ? mLooks.erase(it) : std::next(it);
            mPruneAt = std::max<std::size_t>(64, 2 * mLooks.size());
        }
        mLooks[key] = look;
    }
    std::size_t Alive()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::size_t alive = 0;
        for (const auto& entry : mLooks)
            alive += entry.second.expired() ? 0 : 1;
        return alive;
    }

private:
    std::mutex mMutex;
    std::map<std::vector<std::uint32_t>, std::weak_ptr<LookPair::Rendered>> mLooks;
    std::size_t mPruneAt = 64;
};

SharedLooks& TheSharedLooks()
{
    static SharedLooks* looks = new SharedLooks;
    return *looks;
}

} // namespace

std::size_t SharedLookCount() { return TheSharedLooks().Alive(); }

void LookPair::ShareBy(const std::vector<std::uint32_t>& words)
{
    if (words == mShareWords)
        return;
    Drop();
    mShareWords = words;
}

void LookPair::Init(const pinxel::SupplierInterface* supplier, const RectT<float>& rect, const RenderFunction&)
{
    long width, height;
    if (!supplier || !LookSize(rect, &width, &height) || Matches(width, height))
        return;
    Drop();
    if (!FitsCache(width, height))
        return;
    mCached = true;
    mWidth = width;
    mHeight = height;
}

void LookPair::Render(const pinxel::SupplierInterface*, const RectT<float>&, const RenderFunction&)
{
    // A shared look is never rendered over: the pair lets go of it.
    for (Look& look : mLooks) {
        look.rendered = false;
        look.shared.reset();
    }
}

void LookPair::Drop()
{
    mCached = false;
    mWidth = mHeight = 0;
    for (Look& look : mLooks)
        look = Look();
}

SurfaceInterface* LookPair::Ready(Pinxel* context, const RectT<float>& rect, const RenderFunction& render,
                                  bool second)
{
    Look& look = mLooks[second ? 1 : 0];
    if (!mShareWords.empty()) {
        const pinxel::SupplierInterface* supplier = context->GetSupplier();
        const unsigned long generation = ui::detail::ThemeGeneration();
        // The words and size drop the looks when they change; a look found
        // for another supplier or theme is given up for the one they name.
        if (look.shared && look.sharedSupplier == supplier && look.sharedGeneration == generation)
            return look.shared->surface.get();
        std::vector<std::uint32_t> key = mShareWords;
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(supplier);
        key.push_back(std::uint32_t(address));
        key.push_back(std::uint32_t(std::uint64_t(address) >> 32));
        key.push_back(std::uint32_t(mWidth));
        key.push_back(std::uint32_t(mHeight));
        key.push_back(second ? 1u : 0u);
        key.push_back(std::uint32_t(generation));
        look.shared = TheSharedLooks().Find(key);
        if (!look.shared) {
            std::shared_ptr<Rendered> made = std::make_shared<Rendered>();
            made->surface = pinxel::SurfaceP(context->GetSupplier()->NewBitmapSurface(mWidth, mHeight));
            RenderInto(*context->GetSupplier(), made->surface.get(), rect, render, second);
            TheSharedLooks().Add(key, made);
            look.shared = made;
        }
        look.sharedSupplier = supplier;
        look.sharedGeneration = generation;
        return look.shared->surface.get();
    }
    if (!look.surface.get())
        look.surface = pinxel::SurfaceP(context->GetSupplier()->NewBitmapSurface(mWidth, mHeight));
    if (!look.rendered) {
        RenderInto(*context->GetSupplier(), look.surface.get(), rect, render, second);
        look.rendered = true;
    }
    return look.surface.get();
}

void LookPair::Draw(Pinxel* context, const RectT<float>& rect, const Part& first, const Part& second,
                    const RenderFunction& render)
{
    if (!IsMade())
        Init(context->GetSupplier(), rect, render);
    if (IsMade()) {
        const PointT<float> origin(rect.left, rect.top);
        if (!first.IsEmpty())
            DrawCachedPart(context, Ready(context, rect, render, false), origin, first);
        if (!second.IsEmpty())
            DrawCachedPart(context, Ready(context, rect, render, true), origin, second);
    } else {
        DrawStraightPart(context, rect, first, render, false);
        DrawStraightPart(context, rect, second, render, true);
    }
}

void Part::Add(const RectT<float>& r)
{
    if (count < 2 && r.width > 0 && r.height > 0)
        rects[count++] = r;
}

long TruncToLong(double v)
{
    return v < 0 ? zarncore::detail::CeilToLong(v) : zarncore::detail::FloorToLong(v);
}

} // namespace cachedlooks
} // namespace controls
} // namespace zarnui
