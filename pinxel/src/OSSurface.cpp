#include "OSSurface.h"

#include "GdiPlusObjectAccess.h"
#include "UI_GeometryUtils.h"

#include <climits>
#include <memory>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// GDI+ matrices as the drawing layer's, and back.
MatrixT<float> ReadWorldTransform(GpGraphics* graphics)
{
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix(m.out()));
    CheckGdiplusStatus(GdipGetWorldTransform(graphics, m.get()));
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    CheckGdiplusStatus(GdipGetMatrixElements(m.get(), e));
    return MatrixT<float>(e[0], e[1], e[2], e[3], e[4], e[5]);
}

std::size_t BitmapBytes(long width, long height)
{
    const double bytes = double(width) * double(height) * 4.0;
    if (bytes <= 0)
        return 0;
    return bytes >= double(SIZE_MAX) ? SIZE_MAX : std::size_t(bytes);
}

} // namespace

OSSurfaceInterface::OSSurfaceInterface()
    : mGraphics(nullptr), mTarget(nullptr), mHasImage(false), mDirty(false), mClipRegion(nullptr),
      mDeviceContext(nullptr), mInverseInitialTransform(true), mLastStatus(Ok)
{
}

OSSurfaceInterface::~OSSurfaceInterface()
{
    try {
        Flush();
    } catch (...) {
    }
    if (mTarget)
        mTarget->PopQuietly();
    mStates.clear();
    // The graphics goes before the bitmap it draws into.
    mOwnedGraphics.reset();
    mImage.reset();
}

// --- Construction ---------------------------------------------------------------------

OSSurfaceInterface* OSSurfaceInterface::NewDeviceContextSurface(HDC dc, HRGN region)
{
    std::unique_ptr<OSSurfaceInterface> s(new OSSurfaceInterface);
    // GDI+'s allocator gives nothing while GDI+ is not running.
    void* probe = GdipAlloc(sizeof(void*));
    if (!probe)
        CheckGdiplusStatus(GdiplusNotInitialized, errors::kNotInitializedKey, errors::kNotInitialized);
    GdipFree(probe);
    const GpStatus status = GdipCreateFromHDC(dc, s->mOwnedGraphics.out());
    if (status != Ok || !s->mOwnedGraphics)
        CheckGdiplusStatus(status != Ok ? status : GenericError, errors::kUnableToCreateSurfaceKey,
                           errors::kUnableToCreateSurface);
    s->mGraphics = s->mOwnedGraphics.get();
    s->mDeviceContext = dc;
    s->ApplyDefaultSettings();
    s->InvertInitialTransform();
    if (region) {
        RECT box;
        const bool simple = GetRgnBox(region, &box) == SIMPLEREGION;
        const RectT<long> boxRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
        if (!simple || boxRect != s->GetClipBounds()) {
            CheckGdiplusStatus(GdipSetClipHrgn(s->mGraphics, region, CombineModeIntersect));
            s->mClipRegion = region;
        }
    }
    return s.release();
}

OSSurfaceInterface* OSSurfaceInterface::NewBitmapSurface(long width, long height)
{
    std::unique_ptr<OSSurfaceInterface> s(new OSSurfaceInterface);
    s->mHasImage = true;
    s->MakeBitmap(width, height, 0, PixelFormat32bppPARGB, nullptr);
    s->ApplyDefaultSettings();
    s->InvertInitialTransform();
    return s.release();
}

OSSurfaceInterface* OSSurfaceInterface::NewImageSurface(long width, long height, long stride, PixelFormat format,
                                                        void* pixels)
{
    const Gdiplus::PixelFormat gdiplusFormat = ToGdiplusPixelFormat(format);
    std::unique_ptr<OSSurfaceInterface> s(new OSSurfaceInterface);
    s->mHasImage = true;
    s->MakeBitmap(width, height, stride, gdiplusFormat, pixels);
    s->ApplyDefaultSettings();
    s->InvertInitialTransform();
    return s.release();
}

OSSurfaceInterface* OSSurfaceInterface::NewLayerSurface(OSSurfaceInterface* target, const RectT<long>* bounds)
{
    ZARN_REQUIRE(target != nullptr);
    std::unique_ptr<OSSurfaceInterface> s(new OSSurfaceInterface);
    // Held until the layer goes; from here on its destruction restores it.
    target->PushState();
    s->mTarget = target;
    RectT<long> rect = target->GetClipBounds();
    if (bounds)
        rect.Intersect(*bounds);
    if (rect.width <= 0 || rect.height <= 0) {
        // Nothing to composite: draw straight into the target.
        s->mGraphics = target->mGraphics;
        return s.release();
    }
    s->mLayerRect = rect;
    s->MakeBitmap(rect.width, rect.height, 0, PixelFormat32bppPARGB, nullptr);
    s->CopySettingsFrom(target->mGraphics);
    // Flushing replaces the target's pixels with the layer's, so the layer
    // starts from them: what nobody draws keeps its colour.
    target->CopyPixelsInto(s->mGraphics, rect);
    return s.release();
}

void OSSurfaceInterface::MakeBitmap(long width, long height, long stride, Gdiplus::PixelFormat format, void* pixels)
{
    const std::size_t bytes = BitmapBytes(width, height);
    GdiPlusPtr<GpBitmap> bitmap;
    RetryOnLowMemory(bytes, [&] {
        GpStatus status = GdipCreateBitmapFromScan0(INT(width), INT(height), INT(pixels ? stride : 0), format,
                                                    static_cast<BYTE*>(pixels), bitmap.out());
        if (status == Ok && !bitmap)
            status = OutOfMemory;
        if (status != Ok)
            bitmap.reset();
        CheckGdiplusStatus(status, errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
    }, 3);
    mImage = intrusive_ptr<OSImageInterface>(new OSImageInterface(bitmap.get()));
    GpBitmap* held = bitmap.release();
    RetryOnLowMemory(bytes, [&] {
        GpStatus status = GdipGetImageGraphicsContext(held, mOwnedGraphics.out());
        if (status == Ok && !mOwnedGraphics)
            status = OutOfMemory;
        if (status != Ok)
            mOwnedGraphics.reset();
        CheckGdiplusStatus(status, errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
    }, 3);
    mGraphics = mOwnedGraphics.get();
}

void OSSurfaceInterface::ApplyDefaultSettings()
{
    CheckGdiplusStatus(GdipSetSmoothingMode(mGraphics, SmoothingModeNone));
    CheckGdiplusStatus(GdipSetInterpolationMode(mGraphics, InterpolationModeNearestNeighbor));
    CheckGdiplusStatus(GdipSetTextRenderingHint(mGraphics, TextRenderingHintSystemDefault));
}

void OSSurfaceInterface::CopySettingsFrom(GpGraphics* source)
{
    SmoothingMode smoothing = SmoothingModeNone;
    InterpolationMode interpolation = InterpolationModeNearestNeighbor;
    TextRenderingHint hint = TextRenderingHintSystemDefault;
    CheckGdiplusStatus(GdipGetSmoothingMode(source, &smoothing));
    CheckGdiplusStatus(GdipSetSmoothingMode(mGraphics, smoothing));
    CheckGdiplusStatus(GdipGetInterpolationMode(source, &interpolation));
    CheckGdiplusStatus(GdipSetInterpolationMode(mGraphics, interpolation));
    CheckGdiplusStatus(GdipGetTextRenderingHint(source, &hint));
    CheckGdiplusStatus(GdipSetTextRenderingHint(mGraphics, hint));
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix(m.out()));
    CheckGdiplusStatus(GdipGetWorldTransform(source, m.get()));
    CheckGdiplusStatus(GdipSetWorldTransform(mGraphics, m.get()));
}

void OSSurfaceInterface::InvertInitialTransform()
{
    mInverseInitialTransform = ReadWorldTransform(mGraphics);
    mInverseInitialTransform.Invert(true);
}

void OSSurfaceInterface::CopyPixelsInto(GpGraphics* destination, const RectT<long>& rect)
{
    if (!mImage && mTarget) {
        mTarget->CopyPixelsInto(destination, rect);
        return;
    }
    GdiPlusPtr<GpBitmap> dcPixels;
    GpImage* source = nullptr;
    PointT<long> at;
    HBITMAP dib = nullptr;
    if (mImage) {
        GdipFlush(mGraphics, FlushIntentionSync);
        source = mImage->GetGdiplusImage();
        const PointT<long> offset = GetReferenceOffset();
        at = PointT<long>(offset.x - rect.left, offset.y - rect.top);
    } else if (mDeviceContext) {
        GdipFlush(mGraphics, FlushIntentionSync);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = rect.width;
        info.bmiHeader.biHeight = -rect.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dib = CreateDIBSection(mDeviceContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dib)
            return;
        utility::CountNativeObjectCreated(utility::kGdiBitmap);
        HDC memory = CreateCompatibleDC(mDeviceContext);
        if (memory) {
            utility::CountNativeObjectCreated(utility::kGdiMemoryDC);
            HGDIOBJ old = SelectObject(memory, dib);
            BitBlt(memory, 0, 0, rect.width, rect.height, mDeviceContext, rect.left, rect.top, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            utility::CountNativeObjectReleased(utility::kGdiMemoryDC);
            GdiFlush();
            if (GdipCreateBitmapFromScan0(INT(rect.width), INT(rect.height), INT(rect.width * 4),
                                          PixelFormat32bppRGB, static_cast<BYTE*>(bits), dcPixels.out()) != Ok)
                dcPixels.reset();
        }
        source = dcPixels.get();
    }
    if (source) {
        // A copy, not a blend: the layer's pixels become exactly these.
        GraphicsState state = 0;
        GdipSaveGraphics(destination, &state);
        GdipResetWorldTransform(destination);
        GdipSetCompositingMode(destination, CompositingModeSourceCopy);
        GdipSetInterpolationMode(destination, InterpolationModeNearestNeighbor);
        GdipSetPixelOffsetMode(destination, PixelOffsetModeHighSpeed);
        mLastStatus = GdipDrawImageI(destination, source, INT(at.x), INT(at.y));
        GdipRestoreGraphics(destination, state);
    }
    dcPixels.reset();
    if (dib) {
        DeleteObject(dib);
        utility::CountNativeObjectReleased(utility::kGdiBitmap);
    }
}

// --- Helpers of the drawing operations --------------------------------------------------

template <class F>
void OSSurfaceInterface::Saved(F f)
{
    PushState();
    try {
        f();
    } catch (...) {
        PopQuietly();
        throw;
    }
    PopState();
}

void OSSurfaceInterface::PopQuietly()
{
    try {
        PopState();
    } catch (...) {
    }
}

PointT<long> OSSurfaceInterface::GetReferenceOffset() const
{
    if (mImage && mTarget)
        return PointT<long>(mLayerRect.left, mLayerRect.top);
    // A pass-through layer draws with its target's graphics, and so in its
    // target's bitmap.
    if (mTarget)
        return mTarget->GetReferenceOffset();
    return PointT<long>(0, 0);
}

void OSSurfaceInterface::ApplyReferenceTransform(bool inverse)
{
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x == 0 && offset.y == 0)
        return;
    const REAL sign = inverse ? -1.0f : 1.0f;
    mLastStatus = GdipTranslateWorldTransform(mGraphics, sign * REAL(offset.x), sign * REAL(offset.y),
                                              MatrixOrderAppend);
}

void OSSurfaceInterface::ApplyLayerOffset()
{
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x == 0 && offset.y == 0)
        return;
    CheckGdiplusStatus(
        GdipTranslateWorldTransform(mGraphics, -REAL(offset.x), -REAL(offset.y), MatrixOrderAppend));
}

void OSSurfaceInterface::ApplyHalfPixelShift()
{
    CheckGdiplusStatus(GdipTranslateWorldTransform(mGraphics, -0.5f, -0.5f, MatrixOrderAppend));
}

// --- State ---------------------------------------------------------------------------------

void OSSurfaceInterface::PushState()
{
    GraphicsState state = 0;
    mLastStatus = GdipSaveGraphics(mGraphics, &state);
    mStates.push_back(state);
}

void OSSurfaceInterface::PopState()
{
    ZARN_REQUIRE(!mStates.empty());
    const GraphicsState state = mStates.back();
    mStates.pop_back();
    CheckGdiplusStatus(GdipRestoreGraphics(mGraphics, state));
}

// --- Drawing -----------------------------------------------------------------------------------

void OSSurfaceInterface::FillRect(const ColorRGBA& colour, const RectT<float>& rect)
{
    if (!(rect.width > 0 && rect.height > 0))
        return;
    GdiPlusPtr<GpSolidFill> brush;
    CheckGdiplusStatus(GdipCreateSolidFill(ToGdiplusColor(colour), brush.out()));
    Saved([&] {
        ApplyLayerOffset();
        RectT<long> pixels;
        RoundRectToLong(pixels, rect, kRoundOutward);
        const bool wholePixels =
            RectT<float>(float(pixels.left), float(pixels.top), float(pixels.width), float(pixels.height)) == rect;
        if (!wholePixels || GetAntiAliasPolicy() != kAntiAliasNone)
            ApplyHalfPixelShift();
        CheckGdiplusStatus(GdipFillRectangle(mGraphics, brush.get(), rect.left, rect.top, rect.width, rect.height));
    });
    mDirty = true;
}

void OSSurfaceInterface::FillPath(const BrushInterface& brush, const PathInterface& path, FillType fill)
{
    GpBrush* gdiplusBrush = GetGdiplusBrush(brush);
    bool wholePixel = false;
    GpPath* gdiplusPath = GetGdiplusPath(path, &wholePixel);
    const FillMode mode = ToGdiplusFillMode(fill);
    Saved([&] {
        ApplyLayerOffset();
        if (!wholePixel || GetAntiAliasPolicy() != kAntiAliasNone)
            ApplyHalfPixelShift();
        CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, mode));
        CheckGdiplusStatus(GdipFillPath(mGraphics, gdiplusBrush, gdiplusPath));
    });
    mDirty = true;
}

void OSSurfaceInterface::StrokePath(const PenInterface& pen, const PathInterface& path)
{
    GpPen* gdiplusPen = GetGdiplusPen(pen);
    bool wholePixel = false;
    GpPath* gdiplusPath = GetGdiplusPath(path, &wholePixel);
    Saved([&] {
        ApplyLayerOffset();
        if (!wholePixel || GetAntiAliasPolicy() != kAntiAliasNone)
            ApplyHalfPixelShift();
        // A figure too large for GDI+ is left undrawn rather than failing
        // the whole paint.
        const GpStatus status = GdipDrawPath(mGraphics, gdiplusPen, gdiplusPath);
        mLastStatus = status;
        if (status != ValueOverflow)
            CheckGdiplusStatus(status);
    });
    mDirty = true;
}

void OSSurfaceInterface::ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType)
{
    GpBrush* gdiplusBrush = GetGdiplusBrush(shader);
    GpPath* gdiplusPath = GetGdiplusPath(path, nullptr);
    Saved([&] {
        ApplyLayerOffset();
        ApplyHalfPixelShift();
        CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, FillModeWinding));
        const GpStatus status = GdipFillPath(mGraphics, gdiplusBrush, gdiplusPath);
        mLastStatus = status;
        if (status != ValueOverflow)
            CheckGdiplusStatus(status);
    });
    mDirty = true;
}

void OSSurfaceInterface::ClipToPath(const PathInterface& path, FillType fill)
{
    GpPath* gdiplusPath = GetGdiplusPath(path, nullptr);
    const FillMode mode = ToGdiplusFillMode(fill);
    CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, mode));
    ApplyReferenceTransform(true);
    const GpStatus status = GdipSetClipPath(mGraphics, gdiplusPath, CombineModeIntersect);
    ApplyReferenceTransform(false);
    CheckGdiplusStatus(status);
}

RectT<long> OSSurfaceInterface::GetClipBounds() const
{
    RectT<long> bounds;
    OSSurfaceInterface* self = const_cast<OSSurfaceInterface*>(this);
    self->Saved([&] {
        self->ApplyLayerOffset();
        GpRect r;
        CheckGdiplusStatus(GdipGetVisibleClipBoundsI(mGraphics, &r));
        bounds = RectT<long>(r.X, r.Y, r.Width, r.Height);
    });
    return bounds;
}

bool OSSurfaceInterface::IsWithinClipBounds(const RectT<long>& r) const
{
    if (!SurfaceInterface::IsWithinClipBounds(r))
        return false;
    HRGN region = mClipRegion;
    if (!region && IsCompositingLayer())
        region = mTarget->mClipRegion;
    if (!region)
        return true;
    MatrixT<float> m = ReadWorldTransform(mGraphics);
    m *= mInverseInitialTransform;
    RectT<float> mapped(float(r.left), float(r.top), float(r.width), float(r.height));
    m.TransformRect(&mapped);
    RectT<long> pixels;
    RoundRectToLong(pixels, mapped, kRoundOutward);
    const RECT native = {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
    return RectInRegion(region, &native) != FALSE;
}

void OSSurfaceInterface::Transform(const MatrixT<float>& matrix)
{
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix2(matrix[0][0], matrix[0][1], matrix[1][0], matrix[1][1], matrix[2][0],
                                         matrix[2][1], m.out()));
    CheckGdiplusStatus(GdipMultiplyWorldTransform(mGraphics, m.get(), MatrixOrderPrepend));
}

void OSSurfaceInterface::GetTransform(MatrixT<float>& matrix) const
{
    matrix = ReadWorldTransform(mGraphics);
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x != 0 || offset.y != 0)
        matrix.Translate(PointT<float>(-float(offset.x), -float(offset.y)));
}

void OSSurfaceInterface::DrawImageAt(const ImageInterface& image, const PointT<float>& point, float opacity)
{
    if (!(opacity > 0 && opacity <= 1))
        return;
    const OSImageInterface& source = ToGdiPlusObject<OSImageInterface>(image);
    Saved([&] {
        ApplyLayerOffset();
        GdiPlusPtr<GpImageAttributes> attributes;
        if (opacity != 1) {
            CheckGdiplusStatus(GdipCreateImageAttributes(attributes.out()));
            ColorMatrix cm = {};
            for (int i = 0; i < 5; ++i)
                cm.m[i][i] = 1;
            cm.m[3][3] = opacity;
            CheckGdiplusStatus(GdipSetImageAttributesColorMatrix(attributes.get(), ColorAdjustTypeDefault, TRUE, &cm,
                                                                 nullptr, ColorMatrixFlagsDefault));
        }
        const REAL w = REAL(source.GetWidth());
        const REAL h = REAL(source.GetHeight());
        CheckGdiplusStatus(GdipDrawImageRectRect(mGraphics, source.GetGdiplusImage(), point.x, point.y, w, h, 0, 0,
                                                 w, h, UnitPixel, attributes.get(), nullptr, nullptr));
    });
    mDirty = true;
}

intrusive_ptr<ImageInterface> OSSurfaceInterface::GetImage()
{
    if (!mHasImage)
        ThrowDrawingError(errors::kInvalidSurfaceImageKey, errors::kInvalidSurfaceImage);
    GdipFlush(mGraphics, FlushIntentionSync);
    return intrusive_ptr<ImageInterface>(mImage.get());
}

void OSSurfaceInterface::SetInterpolationPolicy(InterpolationPolicy policy)
{
    const InterpolationMode mode = ToGdiplusInterpolationMode(policy);
    CheckGdiplusStatus(GdipSetInterpolationMode(mGraphics, mode));
    if (IsCompositingLayer())
        mTarget->SetInterpolationPolicy(policy);
}

InterpolationPolicy OSSurfaceInterface::GetInterpolationPolicy() const
{
    InterpolationMode mode = InterpolationModeDefault;
    mLastStatus = GdipGetInterpolationMode(mGraphics, &mode);
    return FromGdiplusInterpolationMode(mode);
}

void OSSurfaceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy)
{
    const SmoothingMode smoothing = ToGdiplusSmoothingMode(policy);
    const TextRenderingHint hint = ToGdiplusTextRenderingHint(policy);
    CheckGdiplusStatus(GdipSetSmoothingMode(mGraphics, smoothing));
    CheckGdiplusStatus(GdipSetTextRenderingHint(mGraphics, hint));
    if (IsCompositingLayer())
        mTarget->SetAntiAliasPolicy(policy);
}

AntiAliasPolicy OSSurfaceInterface::GetAntiAliasPolicy() const
{
    SmoothingMode mode = SmoothingModeDefault;
    mLastStatus = GdipGetSmoothingMode(mGraphics, &mode);
    return FromGdiplusSmoothingMode(mode);
}

// --- Flush -------------------------------------------------------------------------------------

void OSSurfaceInterface::Flush()
{
    if (!mDirty)
        return;
    mLastStatus = GdipFlush(mGraphics, FlushIntentionFlush);
    if (IsCompositingLayer())
        FlushLayer();
    mDirty = false;
}

void OSSurfaceInterface::FlushLayer()
{
    OSSurfaceInterface* target = mTarget;
    target->PushState();
    try {
        GpGraphics* g = target->mGraphics;
        CheckGdiplusStatus(GdipResetWorldTransform(g));
        CheckGdiplusStatus(GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor));
        CheckGdiplusStatus(GdipSetCompositingMode(g, CompositingModeSourceCopy));
        CheckGdiplusStatus(GdipSetCompositingQuality(g, CompositingQualityHighSpeed));
        CheckGdiplusStatus(GdipSetPixelOffsetMode(g, PixelOffsetModeHighSpeed));
        // The target's own bitmap may itself sit at an offset.
        const PointT<long> to = target->GetReferenceOffset();
        CheckGdiplusStatus(GdipDrawImageI(g, mImage->GetGdiplusImage(), INT(mLayerRect.left - to.x),
                                          INT(mLayerRect.top - to.y)));
        target->mDirty = true;
        target->Flush();
    } catch (...) {
        target->PopQuietly();
        throw;
    }
    target->PopState();
}

// --- ScAcquireSurfaceHDC ---------------------------------------------------------------------------

struct ScAcquireSurfaceHDC::Record {
    GpGraphics* graphics;
    HDC dc;
};

ScAcquireSurfaceHDC::ScAcquireSurfaceHDC(SurfaceInterface* surface) : mRecord(nullptr)
{
    OSSurfaceInterface* os =
        zarncore::CheckedCast<OSSurfaceInterface>(surface, errors::kForeignObjectKey, errors::kUnspecified);
    mRecord = new Record{os->GetOutputGraphics(), nullptr};
}

ScAcquireSurfaceHDC::~ScAcquireSurfaceHDC()
{
    if (mRecord->dc) {
        GdipReleaseDC(mRecord->graphics, mRecord->dc);
        utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
    }
    delete mRecord;
}

ScAcquireSurfaceHDC::operator HDC()
{
    if (!mRecord->dc) {
        HDC dc = nullptr;
        if (GdipGetDC(mRecord->graphics, &dc) == Ok && dc) {
            mRecord->dc = dc;
            utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
        }
    }
    return mRecord->dc;
}

} // namespace pinxel
} // namespace zarnui
