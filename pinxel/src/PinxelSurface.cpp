// The surface operations every back end gets for free: text truncation,
// multi-line measuring, scaled image drawing and the searches for the
// visible part of a rectangle. All of them work through the surface's and the
// font's own virtual operations.
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"

#include "TextUtils.h"
#include "UI_GeometryUtils.h"

namespace zarnui {
namespace pinxel {

namespace {

const UTF16Char kEllipsis = 0x2026;

// The middle-shortened text of exactly n characters: the first seven, the
// ellipsis and the end; below eight characters the ellipsis and the end.
UTF16String PathCandidate(const UTF16String& text, std::size_t n)
{
    const std::size_t length = text.size();
    if (n == 0)
        return UTF16String();
    if (n >= length)
        return text;
    UTF16String result;
    if (n >= 8) {
        result.assign(text, 0, 7);
        result.push_back(kEllipsis);
        result.append(text, length - (n - 8), n - 8);
    } else {
        result.push_back(kEllipsis);
        result.append(text, length - (n - 1), n - 1);
    }
    return result;
}

UTF16String TruncateInMiddle(const FontInterface& font, const UTF16String& text, float width)
{
    // Lower bound: the first length whose candidate is at least as wide as
    // the width; the one before it is the longest that fits.
    std::size_t first = 0;
    std::size_t count = text.size() + 1;
    while (count > 0) {
        const std::size_t half = count / 2;
        const std::size_t mid = first + half;
        if (width > font.MeasureString(PathCandidate(text, mid).c_str(), -1)) {
            first = mid + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first == 0 ? UTF16String() : PathCandidate(text, first - 1);
}

UTF16String TruncateAtEnd(const FontInterface& font, const UTF16String& text, float width, bool ellipsis)
{
    // Lower bound over the positions: the first whose prefix (through that
    // position, the ellipsis in its place when asked for) does not fit.
    UTF16String work = text;
    std::size_t first = 0;
    std::size_t count = text.size();
    while (count > 0) {
        const std::size_t half = count / 2;
        const std::size_t mid = first + half;
        if (ellipsis)
            work[mid] = kEllipsis;
        const float measured = font.MeasureString(work.c_str(), long(mid + 1));
        if (ellipsis)
            work[mid] = text[mid];
        if (width > measured) {
            first = mid + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    UTF16String result(text, 0, first);
    if (ellipsis && first >= 1)
        result[first - 1] = kEllipsis;
    return result;
}

// Binary search over [lo, hi) for the first index whose span [lo, index]
// is visible; hi when none is.
template <class Visible>
long FirstVisible(long lo, long hi, Visible visible)
{
    while (lo != hi) {
        const long mid = lo + (hi - lo) / 2;
        if (visible(lo, mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Binary search over [lo, hi] for the last index whose span [index, hi] is
// visible.
template <class Visible>
long LastVisible(long lo, long hi, Visible visible)
{
    while (lo != hi) {
        const long mid = lo + (hi - lo + 1) / 2;
        if (visible(mid, hi))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

} // namespace

UTF16String TruncateString(const FontInterface& font, const unsigned short* text, TextTruncation truncation,
                           float width)
{
    if (!text)
        return UTF16String();
    const UTF16String whole(text);
    if (width >= font.MeasureString(text, -1))
        return whole;
    if (truncation == kTruncatePathEllipsis)
        return TruncateInMiddle(font, whole, width);
    return TruncateAtEnd(font, whole, width, truncation == kTruncateEndEllipsis);
}

void SurfaceInterface::DrawString(const BrushInterface& brush, const FontInterface& font,
                                  const unsigned short* text, const PointT<float>& point, TextAlignment alignment,
                                  TextTruncation truncation, float width)
{
    if (truncation == kTruncateNone || !text) {
        DoDrawString(brush, font, text, point, alignment);
        return;
    }
    const UTF16String shortened = TruncateString(font, text, truncation, width);
    DoDrawString(brush, font, shortened.c_str(), point, alignment);
}

void SurfaceInterface::DrawMultiLineString(const BrushInterface& brush, const FontInterface& font,
                                           const unsigned short* text, const RectT<float>& rect,
                                           TextAlignment alignment)
{
    DoDrawMultiLineString(brush, font, text, rect, alignment);
}

float SurfaceInterface::MeasureMaximumMultiLineStringWidth(const FontInterface& font, const UTF16String& text)
{
    const UTF16String separator = zarncore::utility::GetLineEnding(zarncore::utility::kLineEndingPlatform);
    float maximum = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find(separator, position);
        if (end == UTF16String::npos)
            end = text.size();
        if (end > position) {
            const float w = MeasureString(font, text.c_str() + position, long(end - position));
            if (w > maximum)
                maximum = w;
        }
        position = end + separator.size();
    }
    return maximum;
}

void SurfaceInterface::DrawImage(const SupplierInterface& supplier, const ImageInterface& image,
                                 const RectT<float>& destination, const RectT<float>* source, float opacity)
{
    if (destination.width <= 0 || destination.height <= 0)
        return;
    ScSaveSurfaceState saved(this);

    float sourceLeft = 0, sourceTop = 0, sourceWidth, sourceHeight;
    if (source) {
        sourceLeft = source->left;
        sourceTop = source->top;
        sourceWidth = source->width;
        sourceHeight = source->height;
    } else {
        sourceWidth = float(image.GetWidth());
        sourceHeight = float(image.GetHeight());
    }
    const float sx = destination.width / sourceWidth;
    const float sy = destination.height / sourceHeight;

    PathP clip(&supplier);
    clip->AddRect(destination);
    ClipToPath(*clip, kFillWinding);

    // The source's origin goes to the destination's top-left corner, so only
    // the source part of the image shows inside the clip.
    MatrixT<float> matrix(true);
    matrix.Translate(PointT<float>(-sourceLeft, -sourceTop));
    if (ApproxEqual(double(sx), 1.0, 1e-12) && ApproxEqual(double(sy), 1.0, 1e-12))
        SetAntiAliasPolicy(kAntiAliasNone);
    else
        matrix.Scale(sx, sy, 0, 0);
    matrix.Translate(PointT<float>(destination.left, destination.top));
    Transform(matrix);

    DrawImageAt(image, PointT<float>(0, 0), opacity);
}

bool SurfaceInterface::IsWithinClipBounds(const RectT<long>& r) const
{
    RectT<long> visible = GetClipBounds();
    visible.Intersect(r);
    return visible.width > 0 && visible.height > 0;
}

RectT<long> SurfaceInterface::GetMinimumHorizontalClipBounds(const RectT<long>& r) const
{
    const long right = r.left + r.width;
    if (r.width <= 0)
        return RectT<long>(right, r.top, 0, r.height);
    auto visible = [&](long from, long to) {
        return IsWithinClipBounds(RectT<long>(from, r.top, to - from + 1, r.height));
    };
    const long left = FirstVisible(r.left, right, visible);
    if (left == right)
        return RectT<long>(right, r.top, 0, r.height);
    const long last = LastVisible(left, right - 1, visible);
    return RectT<long>(left, r.top, last - left + 1, r.height);
}

RectT<long> SurfaceInterface::GetMinimumVerticalClipBounds(const RectT<long>& r) const
{
    const long bottom = r.top + r.height;
    if (r.height <= 0)
        return RectT<long>(r.left, bottom, r.width, 0);
    auto visible = [&](long from, long to) {
        return IsWithinClipBounds(RectT<long>(r.left, from, r.width, to - from + 1));
    };
    const long top = FirstVisible(r.top, bottom, visible);
    if (top == bottom)
        return RectT<long>(r.left, bottom, r.width, 0);
    const long last = LastVisible(top, bottom - 1, visible);
    return RectT<long>(r.left, top, r.width, last - top + 1);
}

RectT<long> SurfaceInterface::GetMinimumClipBounds(const RectT<long>& r) const
{
    return GetMinimumHorizontalClipBounds(GetMinimumVerticalClipBounds(r));
}

} // namespace pinxel
} // namespace zarnui
