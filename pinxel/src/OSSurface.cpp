#include "OSSurface.h"

#include "DrawingCache_Private.h"
#include "GdiPlusObjectAccess.h"
#include "GdiPlusPath.h"
#include "NativeObjectCounts.h"
#include "UI_GeometryUtils.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

bool IsWhole(float v) { return std::fabs(v) < 16777216.0f && zarncore::detail::IsWhole(v); }

// Asking a display's device context for its bits per pixel goes to the
// display driver (under Wine about 80 µs, the cost of a whole button), so the
// display's answer is kept for a second; a memory context answers by its
// bitmap.
int DisplayBitsPerPixel(HDC dc)
{
    static int bits = 0;
    static DWORD asked = 0;
    const DWORD now = GetTickCount();
    if (bits == 0 || now - asked > 1000) {
        bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
        asked = now;
    }
    return bits;
}

std::size_t BitmapBytes(long width, long height)
{
    const double bytes = double(width) * double(height) * 4.0;
    if (bytes <= 0)
        return 0;
    return bytes >= double(SIZE_MAX) ? SIZE_MAX : std::size_t(bytes);
}

} // namespace

MatrixT<float> ReadWorldTransform(GpGraphics* graphics)
{
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix(m.out()));
    CheckGdiplusStatus(GdipGetWorldTransform(graphics, m.get()));
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    CheckGdiplusStatus(GdipGetMatrixElements(m.get(), e));
    return MatrixT<float>(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void WriteWorldTransform(GpGraphics* graphics, const MatrixT<float>& t)
{
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix2(t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1], m.out()));
    CheckGdiplusStatus(GdipSetWorldTransform(graphics, m.get()));
}

bool IsWholePixelTranslation(const MatrixT<float>& m)
{
    return m[0][0] == 1 && m[0][1] == 0 && m[1][0] == 0 && m[1][1] == 1 && IsWhole(m[2][0]) && IsWhole(m[2][1]);
}

bool HasPixelsOf32Bits(HDC dc)
{
    switch (GetObjectType(dc)) {
    case OBJ_MEMDC: {
        BITMAP bitmap = {};
        HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
        return selected && GetObjectW(selected, sizeof bitmap, &bitmap) &&
               bitmap.bmBitsPixel * bitmap.bmPlanes == 32;
    }
    case OBJ_DC:
        if (GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY)
            return DisplayBitsPerPixel(dc) == 32;
        return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) == 32;
    default:
        return false;
    }
}

OSSurfaceInterface::OSSurfaceInterface()
    : mGraphics(nullptr), mTarget(nullptr), mHasImage(false), mDirty(false), mClipRegion(nullptr),
      mDeviceContext(nullptr), mInverseInitialTransform(true), mClip{false, RectT<long>(), false, RectT<long>()},
      mLastStatus(Ok), mKeepsDrawings(false), mBatchLimit(0), mPlainDevice(false), mComplexRegion(false), mSavedDeviceState(0),
      mSolid{false, RectT<long>(), 0, {}}, mRecordingTransform(true),
      mRecordingClip{false, RectT<long>(), false, RectT<long>()}
{
}

OSSurfaceInterface::~OSSurfaceInterface()
{
    try {
        StopKeeping();
    } catch (...) {
    }
    try {
        Flush();
    } catch (...) {
    }
    mScratch.reset();
    mPutPixels.reset();
    if (mBatchLimit)
        GdiSetBatchLimit(mBatchLimit);
    if (mTarget)
        mTarget->PopQuietly();
    mStates.clear();
    // The graphics goes before the bitmap it draws into, and before the
    // device context gets its own clip back.
    mOwnedGraphics.reset();
    mImage.reset();
    if (mSavedDeviceState)
        RestoreDC(mDeviceContext, mSavedDeviceState);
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
    // The device's own coordinates, on which clip boxes and regions are
    // pixels.
    POINT viewport = {0, 0};
    POINT window = {0, 0};
    s->mPlainDevice = GetMapMode(dc) == MM_TEXT && GetGraphicsMode(dc) == GM_COMPATIBLE &&
                      GetViewportOrgEx(dc, &viewport) && GetWindowOrgEx(dc, &window) && viewport.x == 0 &&
                      viewport.y == 0 && window.x == 0 && window.y == 0 && HasPixelsOf32Bits(dc);
    RECT box = {0, 0, 0, 0};
    const int regionKind = region ? GetRgnBox(region, &box) : ERROR;
    if (regionKind == COMPLEXREGION && s->mPlainDevice) {
        // Handed to GDI+, a region of many rectangles costs every drawing
        // call its intersection with all of them; the device context clips
        // all it is given to it for the price of one. Chosen before the
        // graphics is made, which takes the context's clip as it finds it.
        const DWORD bytes = GetRegionData(region, 0, nullptr);
        std::vector<unsigned char> data(bytes);
        RGNDATA* rd = reinterpret_cast<RGNDATA*>(data.data());
        if (bytes >= sizeof(RGNDATAHEADER) && GetRegionData(region, bytes, rd) == bytes) {
            const RECT* rects = reinterpret_cast<const RECT*>(rd->Buffer);
            for (DWORD i = 0; i < rd->rdh.nCount; ++i)
                s->mRegionRects.push_back(RectT<long>(rects[i].left, rects[i].top, rects[i].right - rects[i].left,
                                                      rects[i].bottom - rects[i].top));
            s->mSavedDeviceState = SaveDC(dc);
            if (s->mSavedDeviceState)
                ExtSelectClipRgn(dc, region, RGN_AND);
        }
    }
    const GpStatus status = GdipCreateFromHDC(dc, s->mOwnedGraphics.out());
    if (status != Ok || !s->mOwnedGraphics)
        CheckGdiplusStatus(status != Ok ? status : GenericError, errors::kUnableToCreateSurfaceKey,
                           errors::kUnableToCreateSurface);
    s->mGraphics = s->mOwnedGraphics.get();
    s->mDeviceContext = dc;
    s->ApplyDefaultSettings();
    s->InvertInitialTransform();
    // GDI+ clips nothing yet; the device context clips what it clips to
    // drawing and copying alike.
    s->mClip.isRect = true;
    s->mClip.rect = RectT<long>(-kUnboundedClipEdge, -kUnboundedClipEdge, 2 * kUnboundedClipEdge, 2 * kUnboundedClipEdge);
    // On a device context whose logical coordinates are device pixels, what
    // GDI+ shows is the context's clip box: asking GDI+ would work the same
    // bounds out through regions, at many times the cost.
    if (s->mPlainDevice) {
        RECT clipBox = {0, 0, 0, 0};
        const int kind = GetClipBox(dc, &clipBox);
        if (kind != ERROR) {
            s->mClip.deviceBounds = kind == NULLREGION ? RectT<long>()
                                                       : RectT<long>(clipBox.left, clipBox.top,
                                                                     clipBox.right - clipBox.left,
                                                                     clipBox.bottom - clipBox.top);
            s->mClip.boundsKnown = true;
        }
    }
    if (region) {
        const bool simple = regionKind == SIMPLEREGION;
        const RectT<long> boxRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
        if (s->mSavedDeviceState) {
            s->mClipRegion = region;
            s->mComplexRegion = true;
            if (s->mClip.boundsKnown)
                s->mClip.deviceBounds = s->RegionBoundsWithin(s->mClip.deviceBounds);
        } else if (!simple || boxRect != s->GetClipBounds()) {
            CheckGdiplusStatus(GdipSetClipHrgn(s->Graphics(), region, CombineModeIntersect));
            s->mClipRegion = region;
            s->mComplexRegion = !simple;
            // A rectangle narrows the bounds to their intersection; a shape
            // of several leaves them to GDI+.
            if (simple && s->mClip.boundsKnown)
                s->mClip.deviceBounds.Intersect(boxRect);
            else
                s->mClip.boundsKnown = false;
        }
        // A region of more than one rectangle stays with the surface, which
        // applies it again wherever it copies pixels.
        s->mClip.rect = boxRect;
    }
    return s.release();
}

RectT<long> OSSurfaceInterface::RegionBoundsWithin(const RectT<long>& r) const
{
    long left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const RectT<long>& piece : mRegionRects) {
        RectT<long> overlap = piece;
        overlap.Intersect(r);
        if (overlap.width <= 0 || overlap.height <= 0)
            continue;
        if (!any) {
            left = overlap.left;
            top = overlap.top;
            right = overlap.left + overlap.width;
            bottom = overlap.top + overlap.height;
            any = true;
        } else {
            left = std::min(left, overlap.left);
            top = std::min(top, overlap.top);
            right = std::max(right, overlap.left + overlap.width);
            bottom = std::max(bottom, overlap.top + overlap.height);
        }
    }
    return any ? RectT<long>(left, top, right - left, bottom - top) : RectT<long>();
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
    // A layer starts from the target's pixels, which must show everything
    // drawn so far, and puts its own back.
    target->StopKeeping();
    target->ForgetSolid();
    std::unique_ptr<OSSurfaceInterface> s(new OSSurfaceInterface);
    // Held until the layer goes; from here on its destruction restores it.
    target->PushState();
    s->mTarget = target;
    RectT<long> rect = target->GetClipBounds();
    if (bounds)
        rect.Intersect(*bounds);
    if (rect.width <= 0 || rect.height <= 0) {
        // Nothing to composite: draw straight into the target.
        s->mGraphics = target->Graphics();
        return s.release();
    }
    s->mLayerRect = rect;
    s->MakeBitmap(rect.width, rect.height, 0, PixelFormat32bppPARGB, nullptr);
    s->CopySettingsFrom(target->Graphics());
    // Flushing replaces the target's pixels with the layer's, so the layer
    // starts from them: what nobody draws keeps its colour.
    target->CopyPixelsInto(s->Graphics(), rect);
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
    CheckGdiplusStatus(GdipSetSmoothingMode(Graphics(), SmoothingModeNone));
    CheckGdiplusStatus(GdipSetInterpolationMode(Graphics(), InterpolationModeNearestNeighbor));
    CheckGdiplusStatus(GdipSetTextRenderingHint(Graphics(), TextRenderingHintSystemDefault));
}

void OSSurfaceInterface::CopySettingsFrom(GpGraphics* source)
{
    SmoothingMode smoothing = SmoothingModeNone;
    InterpolationMode interpolation = InterpolationModeNearestNeighbor;
    TextRenderingHint hint = TextRenderingHintSystemDefault;
    CheckGdiplusStatus(GdipGetSmoothingMode(source, &smoothing));
    CheckGdiplusStatus(GdipSetSmoothingMode(Graphics(), smoothing));
    CheckGdiplusStatus(GdipGetInterpolationMode(source, &interpolation));
    CheckGdiplusStatus(GdipSetInterpolationMode(Graphics(), interpolation));
    CheckGdiplusStatus(GdipGetTextRenderingHint(source, &hint));
    CheckGdiplusStatus(GdipSetTextRenderingHint(Graphics(), hint));
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix(m.out()));
    CheckGdiplusStatus(GdipGetWorldTransform(source, m.get()));
    CheckGdiplusStatus(GdipSetWorldTransform(Graphics(), m.get()));
}

void OSSurfaceInterface::InvertInitialTransform()
{
    mInverseInitialTransform = ReadWorldTransform(Graphics());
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
        GdipFlush(Graphics(), FlushIntentionSync);
        source = mImage->GetGdiplusImage();
        const PointT<long> offset = GetReferenceOffset();
        at = PointT<long>(offset.x - rect.left, offset.y - rect.top);
    } else if (mDeviceContext) {
        GdipFlush(Graphics(), FlushIntentionSync);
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
    PushInternal();
    try {
        f();
    } catch (...) {
        try {
            PopInternal();
        } catch (...) {
        }
        throw;
    }
    PopInternal();
}

void OSSurfaceInterface::PopQuietly()
{
    try {
        PopState();
    } catch (...) {
    }
}

Gdiplus::GpGraphics* OSSurfaceInterface::GetOutputGraphics() const
{
    // Whoever takes the graphics may draw anything with it.
    ForgetSolid();
    // Drawing done with the graphics directly must come after what was
    // recorded.
    if (mRecorder)
        const_cast<OSSurfaceInterface*>(this)->StopKeeping();
    return Graphics();
}

void OSSurfaceInterface::NoteClipChangedDirectly()
{
    mClip.boundsKnown = false;
    mClip.isRect = false;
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
    if (mRecorder)
        StopKeeping();
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x == 0 && offset.y == 0)
        return;
    const REAL sign = inverse ? -1.0f : 1.0f;
    mLastStatus = GdipTranslateWorldTransform(Graphics(), sign * REAL(offset.x), sign * REAL(offset.y),
                                              MatrixOrderAppend);
}

void OSSurfaceInterface::ApplyLayerOffset()
{
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x == 0 && offset.y == 0)
        return;
    CheckGdiplusStatus(
        GdipTranslateWorldTransform(Graphics(), -REAL(offset.x), -REAL(offset.y), MatrixOrderAppend));
}

void OSSurfaceInterface::ApplyHalfPixelShift()
{
    if (mRecorder)
        StopKeeping();
    CheckGdiplusStatus(GdipTranslateWorldTransform(Graphics(), -0.5f, -0.5f, MatrixOrderAppend));
}

// --- State ---------------------------------------------------------------------------------

void OSSurfaceInterface::PushInternal()
{
    GraphicsState state = 0;
    mLastStatus = GdipSaveGraphics(Graphics(), &state);
    mStates.push_back(SavedState{state, mClip, false});
}

void OSSurfaceInterface::PopInternal()
{
    ZARN_REQUIRE(!mStates.empty() && !mStates.back().held);
    // Held calls all came after the newest state GDI+ saved: its restore
    // undoes them.
    mHeld.clear();
    const SavedState state = mStates.back();
    mStates.pop_back();
    mClip = state.clip;
    CheckGdiplusStatus(GdipRestoreGraphics(mGraphics, state.token));
}

bool OSSurfaceInterface::HoldsState() const
{
    // A layer's state is its target's too; recording happens only on device
    // contexts, but the rule stays plain.
    return mRecorder && !IsLayer();
}

void OSSurfaceInterface::ApplyHeldState()
{
    if (mHeld.empty())
        return;
    std::vector<HeldCall> held;
    held.swap(mHeld);
    // The held saves, in order, are the held states on top of the stack.
    std::size_t next = mStates.size();
    while (next > 0 && mStates[next - 1].held)
        --next;
    for (const HeldCall& c : held) {
        switch (c.kind) {
        case HeldCall::kPush: {
            GraphicsState token = 0;
            mLastStatus = GdipSaveGraphics(mGraphics, &token);
            mStates[next].token = token;
            mStates[next].held = false;
            ++next;
            break;
        }
        case HeldCall::kTransform: {
            GdiPlusPtr<GpMatrix> m;
            CheckGdiplusStatus(GdipCreateMatrix2(c.matrix[0][0], c.matrix[0][1], c.matrix[1][0], c.matrix[1][1],
                                                 c.matrix[2][0], c.matrix[2][1], m.out()));
            CheckGdiplusStatus(GdipMultiplyWorldTransform(mGraphics, m.get(), MatrixOrderPrepend));
            break;
        }
        case HeldCall::kClip: {
            // The path as it was when the clip was asked for.
            intrusive_ptr<PathInterface> path = c.path;
            const OSPathInterface& os = ToGdiPlusObject<OSPathInterface>(*path);
            if (os.GetCalls().size() != c.pathLength)
                path.reset(os.CopyOfFirstCalls(c.pathLength));
            GpPath* gdiplusPath = GetGdiplusPath(*path, nullptr);
            CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, ToGdiplusFillMode(c.fill)));
            CheckGdiplusStatus(GdipSetClipPath(mGraphics, gdiplusPath, CombineModeIntersect));
            break;
        }
        case HeldCall::kAntiAlias: {
            const AntiAliasPolicy policy = AntiAliasPolicy(c.option);
            CheckGdiplusStatus(GdipSetSmoothingMode(mGraphics, ToGdiplusSmoothingMode(policy)));
            CheckGdiplusStatus(GdipSetTextRenderingHint(mGraphics, ToGdiplusTextRenderingHint(policy)));
            break;
        }
        case HeldCall::kInterpolation:
            CheckGdiplusStatus(
                GdipSetInterpolationMode(mGraphics, ToGdiplusInterpolationMode(InterpolationPolicy(c.option))));
            break;
        }
    }
}

void OSSurfaceInterface::PushState()
{
    if (HoldsState()) {
        mStates.push_back(SavedState{0, mClip, true});
        mHeld.push_back(HeldCall{HeldCall::kPush, MatrixT<float>(true), nullptr, 0, kFillWinding, 0});
        mRecorder->Push();
        return;
    }
    PushInternal();
    if (mRecorder)
        mRecorder->Push();
}

void OSSurfaceInterface::PopState()
{
    if (!mStates.empty() && mStates.back().held) {
        // Its save and all after it never reached GDI+: they are dropped.
        while (!mHeld.empty()) {
            const bool push = mHeld.back().kind == HeldCall::kPush;
            mHeld.pop_back();
            if (push)
                break;
        }
        mClip = mStates.back().clip;
        mStates.pop_back();
        if (mRecorder)
            mRecorder->Pop();
        return;
    }
    // A pop below the state a recorded drawing began in ends the recording.
    if (mRecorder && !mStates.empty() && !mRecorder->Pop())
        StopKeeping();
    PopInternal();
}

// --- Drawing -----------------------------------------------------------------------------------

void OSSurfaceInterface::FillRect(const ColorRGBA& colour, const RectT<float>& rect)
{
    if (!(rect.width > 0 && rect.height > 0))
        return;
    if (mRecorder) {
        if (mRecorder->FillRect(colour, rect)) {
            mDirty = true;
            return;
        }
        StopKeeping();
    }
    if (FillRectOnDevice(colour, rect))
        return;
    ForgetSolid();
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
        CheckGdiplusStatus(GdipFillRectangle(Graphics(), brush.get(), rect.left, rect.top, rect.width, rect.height));
    });
    mDirty = true;
}

void OSSurfaceInterface::FillPath(const BrushInterface& brush, const PathInterface& path, FillType fill)
{
    GpBrush* gdiplusBrush = GetGdiplusBrush(brush);
    const FillMode mode = ToGdiplusFillMode(fill);
    // A recorded fill needs no GDI+ path.
    if (mRecorder) {
        if (mRecorder->FillPath(brush, ToGdiPlusObject<OSPathInterface>(path), fill)) {
            mDirty = true;
            return;
        }
        StopKeeping();
    }
    bool wholePixel = false;
    GpPath* gdiplusPath = GetGdiplusPath(path, &wholePixel);
    ForgetSolid();
    Saved([&] {
        ApplyLayerOffset();
        if (!wholePixel || GetAntiAliasPolicy() != kAntiAliasNone)
            ApplyHalfPixelShift();
        CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, mode));
        CheckGdiplusStatus(GdipFillPath(Graphics(), gdiplusBrush, gdiplusPath));
    });
    mDirty = true;
}

void OSSurfaceInterface::StrokePath(const PenInterface& pen, const PathInterface& path)
{
    GpPen* gdiplusPen = GetGdiplusPen(pen);
    if (mRecorder) {
        if (mRecorder->StrokePath(pen, ToGdiPlusObject<OSPathInterface>(path))) {
            mDirty = true;
            return;
        }
        StopKeeping();
    }
    bool wholePixel = false;
    GpPath* gdiplusPath = GetGdiplusPath(path, &wholePixel);
    ForgetSolid();
    Saved([&] {
        ApplyLayerOffset();
        if (!wholePixel || GetAntiAliasPolicy() != kAntiAliasNone)
            ApplyHalfPixelShift();
        // A figure too large for GDI+ is left undrawn rather than failing
        // the whole paint.
        const GpStatus status = GdipDrawPath(Graphics(), gdiplusPen, gdiplusPath);
        mLastStatus = status;
        if (status != ValueOverflow)
            CheckGdiplusStatus(status);
    });
    mDirty = true;
}

void OSSurfaceInterface::ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fill)
{
    GpBrush* gdiplusBrush = GetGdiplusBrush(shader);
    if (mRecorder) {
        if (mRecorder->ShadePath(shader, ToGdiPlusObject<OSPathInterface>(path), fill)) {
            mDirty = true;
            return;
        }
        StopKeeping();
    }
    GpPath* gdiplusPath = GetGdiplusPath(path, nullptr);
    ForgetSolid();
    Saved([&] {
        ApplyLayerOffset();
        ApplyHalfPixelShift();
        CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, FillModeWinding));
        const GpStatus status = GdipFillPath(Graphics(), gdiplusBrush, gdiplusPath);
        mLastStatus = status;
        if (status != ValueOverflow)
            CheckGdiplusStatus(status);
    });
    mDirty = true;
}

void OSSurfaceInterface::ClipToPath(const PathInterface& path, FillType fill)
{
    if (HoldsState()) {
        const OSPathInterface& os = ToGdiPlusObject<OSPathInterface>(path);
        ToGdiplusFillMode(fill);
        if (mRecorder->Clip(os, fill)) {
            NoteClip(path);
            mHeld.push_back(HeldCall{HeldCall::kClip, MatrixT<float>(true),
                                     intrusive_ptr<PathInterface>(const_cast<PathInterface*>(&path)),
                                     os.GetCalls().size(), fill, 0});
            return;
        }
        // A path that cannot be held is clipped with now, and what follows
        // is drawn straight on.
        StopKeeping();
    }
    GpPath* gdiplusPath = GetGdiplusPath(path, nullptr);
    const FillMode mode = ToGdiplusFillMode(fill);
    CheckGdiplusStatus(GdipSetPathFillMode(gdiplusPath, mode));
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x != 0 || offset.y != 0)
        mLastStatus = GdipTranslateWorldTransform(Graphics(), -REAL(offset.x), -REAL(offset.y), MatrixOrderAppend);
    const GpStatus status = GdipSetClipPath(Graphics(), gdiplusPath, CombineModeIntersect);
    if (offset.x != 0 || offset.y != 0)
        mLastStatus = GdipTranslateWorldTransform(Graphics(), REAL(offset.x), REAL(offset.y), MatrixOrderAppend);
    NoteClip(path);
    CheckGdiplusStatus(status);
    if (mRecorder && !mRecorder->Clip(ToGdiPlusObject<OSPathInterface>(path), fill))
        StopKeeping();
}

void OSSurfaceInterface::NoteClip(const PathInterface& path)
{
    const bool boundsKnown = mClip.boundsKnown;
    mClip.boundsKnown = false;
    if (!mClip.isRect)
        return;
    mClip.isRect = false;
    if (IsLayer())
        return;
    // A rectangle on whole device pixels narrows a rectangular clip to a
    // rectangle; anything else makes it a shape.
    const OSPathInterface& os = ToGdiPlusObject<OSPathInterface>(path);
    RectT<float> r;
    if (!os.IsRectangle(os.GetCalls().size(), &r))
        return;
    MatrixT<float> m(true);
    if (mHeld.empty() || !mRecorder) {
        m = ReadWorldTransform(Graphics());
    } else {
        // With calls held, GDI+ lags behind: the transform is the one the
        // recording began with and what the recorder saw since. Only
        // whole-pixel translations, which compose exactly, are worked out
        // here; any other clip counts as a shape.
        MatrixT<float> since = mRecorder->CurrentMatrix();
        if (!IsWholePixelTranslation(since) || !IsWholePixelTranslation(mRecordingTransform))
            return;
        since *= mRecordingTransform;
        m = since;
    }
    if (m[0][1] != 0 || m[1][0] != 0)
        return;
    const float x0 = r.left * m[0][0] + m[2][0];
    const float x1 = (r.left + r.width) * m[0][0] + m[2][0];
    const float y0 = r.top * m[1][1] + m[2][1];
    const float y1 = (r.top + r.height) * m[1][1] + m[2][1];
    if (!IsWhole(x0) || !IsWhole(x1) || !IsWhole(y0) || !IsWhole(y1))
        return;
    RectT<long> device(long(std::min(x0, x1)), long(std::min(y0, y1)), long(std::fabs(x1 - x0)),
                       long(std::fabs(y1 - y0)));
    device.Intersect(mClip.rect);
    if (device.width < 0 || device.height < 0)
        device = RectT<long>(device.left, device.top, 0, 0);
    mClip.rect = device;
    mClip.isRect = true;
    // Known bounds of a clip of rectangles narrow with the new one; beside a
    // region of several rectangles they are GDI+'s to work out.
    if (boundsKnown && (!mComplexRegion || mSavedDeviceState)) {
        mClip.deviceBounds.Intersect(device);
        if (mSavedDeviceState)
            mClip.deviceBounds = RegionBoundsWithin(mClip.deviceBounds);
        mClip.boundsKnown = true;
    }
}

bool OSSurfaceInterface::FillRectOnDevice(const ColorRGBA& colour, const RectT<float>& rect)
{
    const ARGB argb = ToGdiplusColor(colour);
    if (!mPlainDevice || IsLayer() || mHasImage || !mClip.isRect || (argb >> 24) != 0xFF ||
        !GetDrawingCacheEnabled())
        return false;
    const MatrixT<float> m = ReadWorldTransform(Graphics());
    if (!IsWholePixelTranslation(m))
        return false;
    const float left = rect.left + m[2][0];
    const float top = rect.top + m[2][1];
    const float right = left + rect.width;
    const float bottom = top + rect.height;
    const float limit = float(kUnboundedClipEdge);
    if (!(std::fabs(left) < limit && std::fabs(top) < limit && std::fabs(right) < limit &&
          std::fabs(bottom) < limit) ||
        !IsWhole(left) || !IsWhole(top) || !IsWhole(right) || !IsWhole(bottom))
        return false;
    RectT<long> device(long(left), long(top), long(right) - long(left), long(bottom) - long(top));
    device.Intersect(mClip.rect);
    if (device.width <= 0 || device.height <= 0)
        return true;
    ScBorrowedDC dc(Graphics());
    if (!dc.Get())
        return false;
    {
        // The rectangle is clipped already; only a region of the surface's
        // own needs the device context's clip, and the DC brush gets its
        // colour back.
        ScRegionClip clip(dc.Get(), RegionNotInDevice());
        const COLORREF brush =
            SetDCBrushColor(dc.Get(), RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
        const RECT r = {device.left, device.top, device.left + device.width, device.top + device.height};
        ::FillRect(dc.Get(), &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        if (brush != CLR_INVALID)
            SetDCBrushColor(dc.Get(), brush);
    }
    mDirty = true;
    // Beside a region of several rectangles the fill reached only part of
    // the rectangle. A region the device context clips to holds back every
    // later drawing from the rest as well (a window's paint with its native
    // children cut out), so there the fill is all a drawing can land on.
    if (mComplexRegion && !mSavedDeviceState) {
        ForgetSolid();
    } else {
        mSolid.valid = true;
        mSolid.rect = device;
        mSolid.colour = argb & 0x00FFFFFF;
        mSolid.holes.clear();
    }
    return true;
}

bool OSSurfaceInterface::DrawImageOnDevice(const OSImageInterface& source, const PointT<float>& point)
{
    // Under Wine every GDI+ image draw onto a device context makes a bitmap
    // of its own to blend from, tens of microseconds whatever its size.
    // Opaque pixels copied one to one are what it would draw; others are
    // blended from the surface's one scratch bitmap as it blends them.
    if (!mPlainDevice || IsLayer() || mHasImage || !mClip.isRect || !GetDrawingCacheEnabled())
        return false;
    const MatrixT<float> m = ReadWorldTransform(Graphics());
    if (!IsWholePixelTranslation(m))
        return false;
    const float left = point.x + m[2][0];
    const float top = point.y + m[2][1];
    const float limit = float(kUnboundedClipEdge);
    if (!(std::fabs(left) < limit && std::fabs(top) < limit) || !IsWhole(left) || !IsWhole(top))
        return false;
    GpBitmap* bitmap = source.GetGdiplusBitmap();
    Gdiplus::PixelFormat format = 0;
    if (!bitmap || GdipGetImagePixelFormat(bitmap, &format) != Ok || format != PixelFormat32bppPARGB)
        return false;
    const long width = source.GetWidth();
    const long height = source.GetHeight();
    RectT<long> device(long(left), long(top), width, height);
    device.Intersect(mClip.rect);
    // Only what the clip's bounds leave is looked at: a paint of a few
    // strips over the image reads and copies only them.
    const RectT<long> bounds = GetClipBounds();
    device.Intersect(RectT<long>(bounds.left + long(m[2][0]), bounds.top + long(m[2][1]), bounds.width, bounds.height));
    if (device.width <= 0 || device.height <= 0)
        return true;
    // The covered part of the image, read where it lies.
    const GpRect part(INT(device.left - long(left)), INT(device.top - long(top)), INT(device.width),
                      INT(device.height));
    BitmapData data = {};
    if (GdipBitmapLockBits(bitmap, &part, ImageLockModeRead, format, &data) != Ok)
        return false;
    bool drawn = data.Stride > 0;
    bool opaque = drawn;
    for (INT y = 0; y < part.Height && opaque; ++y) {
        const std::uint32_t* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        for (INT x = 0; x < part.Width; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (drawn && !opaque) {
        if (!mPutPixels)
            mPutPixels.reset(new ScratchPixels(mDeviceContext));
        drawn = mPutPixels->Reserve(part.Width, part.Height);
        for (INT y = 0; drawn && y < part.Height; ++y)
            std::memcpy(mPutPixels->Row(y), static_cast<const BYTE*>(data.Scan0) + y * data.Stride,
                        std::size_t(part.Width) * 4);
    }
    if (drawn) {
        ScBorrowedDC dc(Graphics());
        drawn = dc.Get() != nullptr;
        if (drawn) {
            ScRegionClip clip(dc.Get(), RegionNotInDevice());
            if (opaque) {
                PutRowsOnDevice(dc.Get(), device, static_cast<const std::uint32_t*>(data.Scan0), data.Stride / 4);
            } else {
                // The scratch holds premultiplied pixels, as the blend takes them.
                const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
                drawn = GdiAlphaBlend(dc.Get(), device.left, device.top, part.Width, part.Height,
                                      mPutPixels->GetDC(), 0, 0, part.Width, part.Height, blend) != FALSE;
            }
            mDirty = true;
        }
    }
    GdipBitmapUnlockBits(bitmap, &data);
    return drawn;
}

void OSSurfaceInterface::ForgetSolid() const
{
    mSolid.valid = false;
    mSolid.holes.clear();
}

bool OSSurfaceInterface::IsSolidBeneath(const RectT<long>& device, std::uint32_t* colour) const
{
    if (!mSolid.valid || device.width <= 0 || device.height <= 0)
        return false;
    RectT<long> inside = device;
    inside.Intersect(mSolid.rect);
    if (inside != device)
        return false;
    for (const RectT<long>& hole : mSolid.holes) {
        RectT<long> overlap = hole;
        overlap.Intersect(device);
        if (overlap.width > 0 && overlap.height > 0)
            return false;
    }
    *colour = mSolid.colour;
    return true;
}

RectT<long> OSSurfaceInterface::GetClipBounds() const
{
    // GDI+ works the visible clip out anew on every call. Under a whole-pixel
    // translation at scale 1 it is the clip's device bounds moved, which are
    // read once for each clip.
    if (!IsLayer()) {
        const MatrixT<float> m = ReadWorldTransform(Graphics());
        if (IsWholePixelTranslation(m)) {
            if (!mClip.boundsKnown) {
                GraphicsState saved = 0;
                CheckGdiplusStatus(GdipSaveGraphics(Graphics(), &saved));
                GpRect r;
                GpStatus status = GdipResetWorldTransform(Graphics());
                if (status == Ok)
                    status = GdipGetVisibleClipBoundsI(Graphics(), &r);
                const GpStatus restored = GdipRestoreGraphics(Graphics(), saved);
                CheckGdiplusStatus(status);
                CheckGdiplusStatus(restored);
                mClip.deviceBounds = RectT<long>(r.X, r.Y, r.Width, r.Height);
                // GDI+ may not see what the device context clips to.
                if (mSavedDeviceState)
                    mClip.deviceBounds = RegionBoundsWithin(mClip.deviceBounds);
                mClip.boundsKnown = true;
            }
            const RectT<long>& d = mClip.deviceBounds;
            return RectT<long>(d.left - long(m[2][0]), d.top - long(m[2][1]), d.width, d.height);
        }
    }
    RectT<long> bounds;
    OSSurfaceInterface* self = const_cast<OSSurfaceInterface*>(this);
    self->Saved([&] {
        self->ApplyLayerOffset();
        GpRect r;
        CheckGdiplusStatus(GdipGetVisibleClipBoundsI(Graphics(), &r));
        bounds = RectT<long>(r.X, r.Y, r.Width, r.Height);
    });
    return bounds;
}

bool OSSurfaceInterface::IsWithinClipBounds(const RectT<long>& r) const
{
    if (!SurfaceInterface::IsWithinClipBounds(r))
        return false;
    if (!mClipRegion && !(IsCompositingLayer() && mTarget->mClipRegion))
        return true;
    MatrixT<float> m = ReadWorldTransform(Graphics());
    m *= mInverseInitialTransform;
    RectT<float> mapped(float(r.left), float(r.top), float(r.width), float(r.height));
    m.TransformRect(&mapped);
    RectT<long> pixels;
    RoundRectToLong(pixels, mapped, kRoundOutward);
    return MeetsClipRegion(pixels);
}

bool OSSurfaceInterface::GetDeviceOffset(PointT<long>* offset) const
{
    ZARN_REQUIRE(offset != nullptr);
    MatrixT<float> m = ReadWorldTransform(Graphics());
    m *= mInverseInitialTransform;
    const float limit = float(kUnboundedClipEdge);
    if (!IsWholePixelTranslation(m) || !(std::fabs(m[2][0]) < limit && std::fabs(m[2][1]) < limit))
        return false;
    *offset = PointT<long>(long(m[2][0]), long(m[2][1]));
    return true;
}

bool OSSurfaceInterface::MeetsClipRegion(const RectT<long>& pixels) const
{
    HRGN region = mClipRegion;
    if (!region && IsCompositingLayer())
        region = mTarget->mClipRegion;
    if (!region)
        return true;
    // The region's own rectangles are at hand when the device context clips
    // to it: a test of each child of a paint then asks GDI nothing.
    if (region == mClipRegion && mSavedDeviceState) {
        for (const RectT<long>& piece : mRegionRects) {
            RectT<long> overlap = piece;
            overlap.Intersect(pixels);
            if (overlap.width > 0 && overlap.height > 0)
                return true;
        }
        return false;
    }
    const RECT native = {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
    return RectInRegion(region, &native) != FALSE;
}

void OSSurfaceInterface::Transform(const MatrixT<float>& matrix)
{
    if (HoldsState()) {
        mHeld.push_back(HeldCall{HeldCall::kTransform, matrix, nullptr, 0, kFillWinding, 0});
        mRecorder->Transform(matrix);
        return;
    }
    GdiPlusPtr<GpMatrix> m;
    CheckGdiplusStatus(GdipCreateMatrix2(matrix[0][0], matrix[0][1], matrix[1][0], matrix[1][1], matrix[2][0],
                                         matrix[2][1], m.out()));
    CheckGdiplusStatus(GdipMultiplyWorldTransform(Graphics(), m.get(), MatrixOrderPrepend));
    if (mRecorder)
        mRecorder->Transform(matrix);
}

void OSSurfaceInterface::GetTransform(MatrixT<float>& matrix) const
{
    matrix = ReadWorldTransform(Graphics());
    const PointT<long> offset = GetReferenceOffset();
    if (offset.x != 0 || offset.y != 0)
        matrix.Translate(PointT<float>(-float(offset.x), -float(offset.y)));
}

void OSSurfaceInterface::DrawImageAt(const ImageInterface& image, const PointT<float>& point, float opacity)
{
    if (!(opacity > 0 && opacity <= 1))
        return;
    const OSImageInterface& source = ToGdiPlusObject<OSImageInterface>(image);
    // An image's pixels may change under the same object: never kept.
    StopKeeping();
    ForgetSolid();
    if (opacity == 1 && DrawImageOnDevice(source, point))
        return;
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
        CheckGdiplusStatus(GdipDrawImageRectRect(Graphics(), source.GetGdiplusImage(), point.x, point.y, w, h, 0, 0,
                                                 w, h, UnitPixel, attributes.get(), nullptr, nullptr));
    });
    mDirty = true;
}

intrusive_ptr<ImageInterface> OSSurfaceInterface::GetImage()
{
    if (!mHasImage)
        ThrowDrawingError(errors::kInvalidSurfaceImageKey, errors::kInvalidSurfaceImage);
    GdipFlush(Graphics(), FlushIntentionSync);
    return intrusive_ptr<ImageInterface>(mImage.get());
}

void OSSurfaceInterface::SetInterpolationPolicy(InterpolationPolicy policy)
{
    const InterpolationMode mode = ToGdiplusInterpolationMode(policy);
    if (HoldsState()) {
        mHeld.push_back(HeldCall{HeldCall::kInterpolation, MatrixT<float>(true), nullptr, 0, kFillWinding,
                                 int(policy)});
        mRecorder->Interpolation(policy);
        return;
    }
    CheckGdiplusStatus(GdipSetInterpolationMode(Graphics(), mode));
    if (IsCompositingLayer())
        mTarget->SetInterpolationPolicy(policy);
    if (mRecorder)
        mRecorder->Interpolation(policy);
}

InterpolationPolicy OSSurfaceInterface::GetInterpolationPolicy() const
{
    for (std::size_t i = mHeld.size(); i-- > 0;)
        if (mHeld[i].kind == HeldCall::kInterpolation)
            return InterpolationPolicy(mHeld[i].option);
    InterpolationMode mode = InterpolationModeDefault;
    mLastStatus = GdipGetInterpolationMode(mGraphics, &mode);
    return FromGdiplusInterpolationMode(mode);
}

void OSSurfaceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy)
{
    const SmoothingMode smoothing = ToGdiplusSmoothingMode(policy);
    const TextRenderingHint hint = ToGdiplusTextRenderingHint(policy);
    if (HoldsState()) {
        mHeld.push_back(HeldCall{HeldCall::kAntiAlias, MatrixT<float>(true), nullptr, 0, kFillWinding, int(policy)});
        mRecorder->AntiAlias(policy);
        return;
    }
    CheckGdiplusStatus(GdipSetSmoothingMode(Graphics(), smoothing));
    CheckGdiplusStatus(GdipSetTextRenderingHint(Graphics(), hint));
    if (IsCompositingLayer())
        mTarget->SetAntiAliasPolicy(policy);
    if (mRecorder)
        mRecorder->AntiAlias(policy);
}

AntiAliasPolicy OSSurfaceInterface::GetAntiAliasPolicy() const
{
    for (std::size_t i = mHeld.size(); i-- > 0;)
        if (mHeld[i].kind == HeldCall::kAntiAlias)
            return AntiAliasPolicy(mHeld[i].option);
    SmoothingMode mode = SmoothingModeDefault;
    mLastStatus = GdipGetSmoothingMode(mGraphics, &mode);
    return FromGdiplusSmoothingMode(mode);
}

// --- Flush -------------------------------------------------------------------------------------

void OSSurfaceInterface::Flush()
{
    // Flushing shows what was drawn: recorded calls are drawn first.
    StopKeeping();
    if (!mDirty)
        return;
    mLastStatus = GdipFlush(Graphics(), FlushIntentionFlush);
    if (IsCompositingLayer())
        FlushLayer();
    mDirty = false;
}

void OSSurfaceInterface::FlushLayer()
{
    OSSurfaceInterface* target = mTarget;
    target->PushState();
    try {
        GpGraphics* g = target->Graphics();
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
    OSSurfaceInterface* surface;
    GpGraphics* graphics;
    HDC dc;
};

ScAcquireSurfaceHDC::ScAcquireSurfaceHDC(SurfaceInterface* surface) : mRecord(nullptr)
{
    OSSurfaceInterface* os =
        zarncore::CheckedCast<OSSurfaceInterface>(surface, errors::kForeignObjectKey, errors::kUnspecified);
    mRecord = new Record{os, os->GetOutputGraphics(), nullptr};
}

ScAcquireSurfaceHDC::~ScAcquireSurfaceHDC()
{
    if (mRecord->dc) {
        GdipReleaseDC(mRecord->graphics, mRecord->dc);
        utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
        // The borrower may have changed the device context's clip.
        mRecord->surface->NoteClipChangedDirectly();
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
