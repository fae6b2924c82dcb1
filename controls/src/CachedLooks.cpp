#include "CachedLooks_Private.h"

#include "UI_GeometryUtils.h"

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

} // namespace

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

bool LookPair::Matches(long width, long height) const
{
    if (!IsMade())
        return false;
    const intrusive_ptr<ImageInterface> image = mFirst->GetImage();
    return image && image->GetWidth() == width && image->GetHeight() == height;
}

void LookPair::Make(const pinxel::SupplierInterface& supplier, long width, long height)
{
    Drop();
    pinxel::SurfaceP first(supplier.NewBitmapSurface(width, height));
    pinxel::SurfaceP second(supplier.NewBitmapSurface(width, height));
    mFirst = first;
    mSecond = second;
}

void LookPair::Drop()
{
    mFirst = pinxel::SurfaceP();
    mSecond = pinxel::SurfaceP();
}

void Part::Add(const RectT<float>& r)
{
    if (count < 2 && r.width > 0 && r.height > 0)
        rects[count++] = r;
}

void DrawCachedPart(Pinxel* context, SurfaceInterface* cache, const PointT<float>& origin, const Part& part)
{
    if (!cache || part.IsEmpty())
        return;
    const intrusive_ptr<ImageInterface> image = cache->GetImage();
    if (!image)
        return;
    ScSaveSurfaceState saved(context->GetSurface());
    if (ClipToPart(context, part))
        context->GetSurface()->DrawImageAt(*image, origin, 1.0f);
}

void DrawStraightPart(Pinxel* context, const Part& part, const std::function<void(Pinxel*)>& render)
{
    if (part.IsEmpty())
        return;
    ScSaveSurfaceState saved(context->GetSurface());
    if (ClipToPart(context, part))
        render(context);
}

void RenderInto(const pinxel::SupplierInterface& supplier, SurfaceInterface* cache,
                const std::function<void(Pinxel*)>& render)
{
    Pinxel context(const_cast<pinxel::SupplierInterface*>(&supplier), cache);
    render(&context);
    cache->Flush();
}

long TruncToLong(double v)
{
    return v < 0 ? zarncore::detail::CeilToLong(v) : zarncore::detail::FloorToLong(v);
}

} // namespace cachedlooks
} // namespace controls
} // namespace zarnui
