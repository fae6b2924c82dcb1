#include "GdiPlusSupport.h"

#include <cmath>

namespace zarnui {
namespace pinxel {

using namespace zarncore::config;

void CheckGdiplusStatus(Gdiplus::GpStatus status, const char* key, long code)
{
    if (status == Gdiplus::Ok)
        return;
    // Over a remote desktop connection drawing fails for reasons of the
    // session (a locked or disconnected console), not of the program.
    const bool report = GetSystemMetrics(SM_REMOTESESSION) == 0;
    ThrowError(kErrorLevelError, key, kFacilityDrawing, code, report);
}

void ThrowDrawingError(const char* key, long code)
{
    ThrowError(kErrorLevelError, key, kFacilityDrawing, code, true);
}

namespace {

Gdiplus::ARGB ToByte(float component)
{
    return Gdiplus::ARGB(long(zarncore::detail::Floor(double(component) * 255.0 + 0.5))) & 0xFF;
}

} // namespace

Gdiplus::ARGB ToGdiplusColor(const ColorRGBA& colour)
{
    return ToByte(colour.alpha) << 24 | ToByte(colour.red) << 16 | ToByte(colour.green) << 8 | ToByte(colour.blue);
}

Gdiplus::PixelFormat ToGdiplusPixelFormat(PixelFormat format)
{
    switch (format) {
    case kPixelFormatRGB24:
        return PixelFormat24bppRGB;
    case kPixelFormatRGB32:
        return PixelFormat32bppRGB;
    case kPixelFormatARGB32:
        return PixelFormat32bppARGB;
    case kPixelFormatPARGB32:
        return PixelFormat32bppPARGB;
    }
    ThrowDrawingError(errors::kUnsupportedPixelFormatKey, errors::kUnsupportedPixelFormat);
}

Gdiplus::SmoothingMode ToGdiplusSmoothingMode(AntiAliasPolicy policy)
{
    switch (policy) {
    case kAntiAliasNone:
        return Gdiplus::SmoothingModeNone;
    case kAntiAlias:
        return Gdiplus::SmoothingModeAntiAlias;
    case kAntiAliasHighQuality:
        return Gdiplus::SmoothingModeHighQuality;
    }
    ThrowDrawingError(errors::kUnknownAntiAliasPolicyKey, errors::kUnknownAntiAliasPolicy);
}

Gdiplus::TextRenderingHint ToGdiplusTextRenderingHint(AntiAliasPolicy policy)
{
    switch (policy) {
    case kAntiAliasNone:
        return Gdiplus::TextRenderingHintSingleBitPerPixelGridFit;
    case kAntiAlias:
    case kAntiAliasHighQuality:
        return Gdiplus::TextRenderingHintAntiAliasGridFit;
    }
    ThrowDrawingError(errors::kUnknownAntiAliasPolicyKey, errors::kUnknownAntiAliasPolicy);
}

AntiAliasPolicy FromGdiplusSmoothingMode(Gdiplus::SmoothingMode mode)
{
    switch (int(mode)) {
    case Gdiplus::SmoothingModeDefault:
    case Gdiplus::SmoothingModeHighSpeed:
    case Gdiplus::SmoothingModeNone:
        return kAntiAliasNone;
    case Gdiplus::SmoothingModeAntiAlias:
    case Gdiplus::SmoothingModeAntiAlias8x8:
        return kAntiAlias;
    case Gdiplus::SmoothingModeHighQuality:
        return kAntiAliasHighQuality;
    }
    ThrowDrawingError(errors::kUnknownAntiAliasPolicyKey, errors::kUnknownAntiAliasPolicy);
}

Gdiplus::InterpolationMode ToGdiplusInterpolationMode(InterpolationPolicy policy)
{
    switch (policy) {
    case kInterpolationNearestNeighbor:
        return Gdiplus::InterpolationModeNearestNeighbor;
    case kInterpolationLowQuality:
        return Gdiplus::InterpolationModeLowQuality;
    case kInterpolationHighQuality:
        return Gdiplus::InterpolationModeHighQuality;
    }
    ThrowDrawingError(errors::kUnknownInterpolationPolicyKey, errors::kUnknownInterpolationPolicy);
}

InterpolationPolicy FromGdiplusInterpolationMode(Gdiplus::InterpolationMode mode)
{
    switch (int(mode)) {
    case Gdiplus::InterpolationModeDefault:
    case Gdiplus::InterpolationModeNearestNeighbor:
        return kInterpolationNearestNeighbor;
    case Gdiplus::InterpolationModeLowQuality:
    case Gdiplus::InterpolationModeBilinear:
        return kInterpolationLowQuality;
    case Gdiplus::InterpolationModeHighQuality:
    case Gdiplus::InterpolationModeBicubic:
    case Gdiplus::InterpolationModeHighQualityBilinear:
    case Gdiplus::InterpolationModeHighQualityBicubic:
        return kInterpolationHighQuality;
    }
    ThrowDrawingError(errors::kUnknownInterpolationPolicyKey, errors::kUnknownInterpolationPolicy);
}

Gdiplus::FillMode ToGdiplusFillMode(FillType fill)
{
    switch (fill) {
    case kFillAlternate:
        return Gdiplus::FillModeAlternate;
    case kFillWinding:
        return Gdiplus::FillModeWinding;
    }
    ThrowDrawingError(errors::kUnknownFillTypeKey, errors::kUnknownFillType);
}

Gdiplus::LineCap ToGdiplusLineCap(LineCap cap)
{
    switch (cap) {
    case kLineCapFlat:
        return Gdiplus::LineCapFlat;
    case kLineCapRound:
        return Gdiplus::LineCapRound;
    case kLineCapSquare:
        return Gdiplus::LineCapSquare;
    }
    ThrowDrawingError(errors::kUnknownLineCapKey, errors::kUnknownLineCap);
}

LineCap FromGdiplusLineCap(Gdiplus::LineCap cap)
{
    switch (int(cap)) {
    case Gdiplus::LineCapFlat:
        return kLineCapFlat;
    case Gdiplus::LineCapRound:
        return kLineCapRound;
    case Gdiplus::LineCapSquare:
        return kLineCapSquare;
    }
    ThrowDrawingError(errors::kUnknownLineCapKey, errors::kUnknownLineCap);
}

Gdiplus::LineJoin ToGdiplusLineJoin(LineJoin join)
{
    switch (join) {
    case kLineJoinMiter:
        return Gdiplus::LineJoinMiter;
    case kLineJoinBevel:
        return Gdiplus::LineJoinBevel;
    case kLineJoinRound:
        return Gdiplus::LineJoinRound;
    }
    ThrowDrawingError(errors::kUnknownLineJoinKey, errors::kUnknownLineJoin);
}

LineJoin FromGdiplusLineJoin(Gdiplus::LineJoin join)
{
    switch (int(join)) {
    case Gdiplus::LineJoinMiter:
        return kLineJoinMiter;
    case Gdiplus::LineJoinBevel:
        return kLineJoinBevel;
    case Gdiplus::LineJoinRound:
        return kLineJoinRound;
    }
    ThrowDrawingError(errors::kUnknownLineJoinKey, errors::kUnknownLineJoin);
}

} // namespace pinxel
} // namespace zarnui
