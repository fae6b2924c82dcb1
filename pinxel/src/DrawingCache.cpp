// Kept drawings on GDI+ surfaces: the record of one node's drawing calls,
// the looks a node's cache keeps, and how a surface on a device context puts
// a kept look back or draws and keeps a new one.
#include "DrawingCache_Private.h"

#include "GdiPlusBrush.h"
#include "GdiPlusFont.h"
#include "GdiPlusObjectAccess.h"
#include "GdiPlusPath.h"
#include "GdiPlusPen.h"
#include "OSSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

DrawingCacheCounts gCounts = {0, 0, 0};
bool gEnabled = true;

enum CallKind {
    kCallPush = 1,
    kCallPop,
    kCallTransform,
    kCallAntiAlias,
    kCallInterpolation,
    kCallClip,
    kCallFillRect,
    kCallFillPath,
    kCallStrokePath,
    kCallShadePath,
    kCallText,
    kCallMultiLineText
};

void Word(std::vector<std::uint32_t>& words, float v) { DescribeFloat(words, v); }

// A caller's object can be held until the recorded call is drawn only when
// somebody holds it already: taking and dropping the first reference would
// delete it.
bool CanHold(const RefCountedObject& object) { return object.GetReferenceCount() > 0 && !object.IsBeingDeleted(); }

ColorRGBA FromArgb(ARGB argb)
{
    return ColorRGBA(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float((argb >> 24) & 0xFF) / 255.0f);
}

// The rectangle's corners mapped, as bounds.
RectT<float> MapBounds(const MatrixT<float>& m, RectT<float> r)
{
    m.TransformRect(&r);
    return r;
}

bool Inside(const RectT<float>& r, const RectT<long>& bounds)
{
    return r.left >= float(bounds.left) && r.top >= float(bounds.top) &&
           r.left + r.width <= float(bounds.left + bounds.width) && r.top + r.height <= float(bounds.top + bounds.height);
}

} // namespace

// --- Settings -----------------------------------------------------------------------------------

void DrawingSettings::ReadFrom(GpGraphics* graphics)
{
    smoothing = SmoothingModeDefault;
    interpolation = InterpolationModeDefault;
    textHint = TextRenderingHintSystemDefault;
    textContrast = 0;
    compositingMode = CompositingModeSourceOver;
    compositingQuality = CompositingQualityDefault;
    pixelOffset = PixelOffsetModeDefault;
    CheckGdiplusStatus(GdipGetSmoothingMode(graphics, &smoothing));
    CheckGdiplusStatus(GdipGetInterpolationMode(graphics, &interpolation));
    CheckGdiplusStatus(GdipGetTextRenderingHint(graphics, &textHint));
    CheckGdiplusStatus(GdipGetTextContrast(graphics, &textContrast));
    CheckGdiplusStatus(GdipGetCompositingMode(graphics, &compositingMode));
    CheckGdiplusStatus(GdipGetCompositingQuality(graphics, &compositingQuality));
    CheckGdiplusStatus(GdipGetPixelOffsetMode(graphics, &pixelOffset));
    // Text follows the system's smoothing, which may change between paints.
    BOOL on = FALSE;
    fontSmoothing[0] = SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0) ? UINT(on) : 0xFFFFFFFFu;
    const UINT kinds[3] = {SPI_GETFONTSMOOTHINGTYPE, SPI_GETFONTSMOOTHINGCONTRAST, SPI_GETFONTSMOOTHINGORIENTATION};
    for (int i = 0; i < 3; ++i) {
        UINT v = 0;
        fontSmoothing[i + 1] = SystemParametersInfoW(kinds[i], 0, &v, 0) ? v : 0xFFFFFFFFu;
    }
}

void DrawingSettings::ApplyTo(GpGraphics* graphics) const
{
    CheckGdiplusStatus(GdipSetSmoothingMode(graphics, smoothing));
    CheckGdiplusStatus(GdipSetInterpolationMode(graphics, interpolation));
    CheckGdiplusStatus(GdipSetTextRenderingHint(graphics, textHint));
    CheckGdiplusStatus(GdipSetTextContrast(graphics, textContrast));
    CheckGdiplusStatus(GdipSetCompositingMode(graphics, compositingMode));
    CheckGdiplusStatus(GdipSetCompositingQuality(graphics, compositingQuality));
    CheckGdiplusStatus(GdipSetPixelOffsetMode(graphics, pixelOffset));
}

void DrawingSettings::Describe(std::vector<std::uint32_t>& words) const
{
    words.push_back(std::uint32_t(smoothing));
    words.push_back(std::uint32_t(interpolation));
    words.push_back(std::uint32_t(textHint));
    words.push_back(textContrast);
    words.push_back(std::uint32_t(compositingMode));
    words.push_back(std::uint32_t(compositingQuality));
    words.push_back(std::uint32_t(pixelOffset));
    words.insert(words.end(), fontSmoothing, fontSmoothing + 4);
}

// --- The record ----------------------------------------------------------------------------------

struct DrawingRecorder::Call {
    int kind = 0;
    int option = 0; // fill type, policy or alignment
    MatrixT<float> matrix;
    RectT<float> rect;
    PointT<float> point;
    ColorRGBA colour;
    intrusive_ptr<PathInterface> path;
    std::size_t pathLength = 0;
    intrusive_ptr<BrushInterface> brush;
    intrusive_ptr<ShaderInterface> shader;
    intrusive_ptr<PenInterface> pen;
    unsigned long penChanges = 0;
    ARGB penColour = 0;
    float penWidth = 0;
    float penMiter = 0;
    LineJoin penJoin = kLineJoinMiter;
    LineCap penCap = kLineCapFlat;
    std::vector<float> penDashes;
    intrusive_ptr<FontInterface> font;
    UTF16String text;
};

DrawingRecorder::DrawingRecorder(const RectT<long>& bounds, const DrawingSettings& settings)
    : mBounds(bounds), mSettings(settings), mDrawings(0)
{
    mMatrices.push_back(MatrixT<float>(true));
    mBounded.push_back(false);
    mWords.reserve(512);
    mWords.push_back(std::uint32_t(bounds.left));
    mWords.push_back(std::uint32_t(bounds.top));
    mWords.push_back(std::uint32_t(bounds.width));
    mWords.push_back(std::uint32_t(bounds.height));
    mSettings.Describe(mWords);
}

DrawingRecorder::~DrawingRecorder() {}

DrawingRecorder::Call& DrawingRecorder::Add(int kind)
{
    mCalls.emplace_back();
    mCalls.back().kind = kind;
    mWords.push_back(std::uint32_t(kind));
    return mCalls.back();
}

void DrawingRecorder::Push()
{
    Add(kCallPush);
    mMatrices.push_back(mMatrices.back());
    mBounded.push_back(mBounded.back());
}

bool DrawingRecorder::Pop()
{
    if (mMatrices.size() <= 1)
        return false;
    Add(kCallPop);
    mMatrices.pop_back();
    mBounded.pop_back();
    return true;
}

void DrawingRecorder::Transform(const MatrixT<float>& matrix)
{
    Call& c = Add(kCallTransform);
    c.matrix = matrix;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            Word(mWords, matrix[r][k]);
    // Prepended: the new coordinates go through the matrix first.
    MatrixT<float> m = matrix;
    m *= mMatrices.back();
    mMatrices.back() = m;
}

void DrawingRecorder::AntiAlias(AntiAliasPolicy policy)
{
    Add(kCallAntiAlias).option = int(policy);
    mWords.push_back(std::uint32_t(policy));
}

void DrawingRecorder::Interpolation(InterpolationPolicy policy)
{
    Add(kCallInterpolation).option = int(policy);
    mWords.push_back(std::uint32_t(policy));
}

bool DrawingRecorder::Reaches(const OSPathInterface& path, std::size_t length, RectT<float>* device) const
{
    RectT<float> reach;
    if (!path.GetReach(length, &reach))
        return false;
    *device = MapBounds(mMatrices.back(), reach);
    return true;
}

void DrawingRecorder::DescribePath(const OSPathInterface& path)
{
    const std::vector<float>& calls = path.GetCalls();
    mWords.push_back(std::uint32_t(calls.size()));
    for (float v : calls)
        Word(mWords, v);
}

void DrawingRecorder::DescribeFont(const OSFontInterface& font)
{
    Word(mWords, font.GetSize());
    mWords.push_back(std::uint32_t(font.GetStyle()));
    DescribeText(font.GetFamilyName().c_str());
}

void DrawingRecorder::DescribeText(const unsigned short* text)
{
    const std::size_t at = mWords.size();
    mWords.push_back(0);
    std::uint32_t n = 0;
    for (const unsigned short* p = text; *p; ++p, ++n)
        mWords.push_back(*p);
    mWords[at] = n;
}

// A clip makes the drawing bounded when every pixel it lets through lies
// inside the bounds.
bool DrawingRecorder::Clip(const OSPathInterface& path, FillType fill)
{
    if (!CanHold(path))
        return false;
    Call& c = Add(kCallClip);
    c.option = int(fill);
    c.path.reset(const_cast<OSPathInterface*>(&path));
    c.pathLength = path.GetCalls().size();
    mWords.push_back(std::uint32_t(fill));
    DescribePath(path);
    RectT<float> device;
    if (!mBounded.back() && Reaches(path, c.pathLength, &device) && Inside(device, mBounds))
        mBounded.back() = true;
    return true;
}

bool DrawingRecorder::FillRect(const ColorRGBA& colour, const RectT<float>& rect)
{
    // Unclipped, the rectangle must stay a pixel away from the edges: with
    // the half-pixel shift it may touch the pixels around it.
    const RectT<float> reach(rect.left - 1, rect.top - 1, rect.width + 2, rect.height + 2);
    if (!mBounded.back() && !Inside(MapBounds(mMatrices.back(), reach), mBounds))
        return false;
    Call& c = Add(kCallFillRect);
    c.colour = colour;
    c.rect = rect;
    mWords.push_back(ToGdiplusColor(colour));
    Word(mWords, rect.left);
    Word(mWords, rect.top);
    Word(mWords, rect.width);
    Word(mWords, rect.height);
    ++mDrawings;
    return true;
}

DrawingRecorder::Call* DrawingRecorder::AddFill(int kind, const OSBrushInterface& os, const RefCountedObject& fill,
                                                const OSPathInterface& path, FillType type)
{
    if (os.GetDescription().empty() || !CanHold(fill) || !CanHold(path))
        return nullptr;
    RectT<float> device;
    if (!mBounded.back() &&
        !(Reaches(path, path.GetCalls().size(), &device) &&
          Inside(RectT<float>(device.left - 1, device.top - 1, device.width + 2, device.height + 2), mBounds)))
        return nullptr;
    Call& c = Add(kind);
    c.option = int(type);
    c.path.reset(const_cast<OSPathInterface*>(&path));
    c.pathLength = path.GetCalls().size();
    mWords.push_back(std::uint32_t(type));
    mWords.insert(mWords.end(), os.GetDescription().begin(), os.GetDescription().end());
    DescribePath(path);
    ++mDrawings;
    return &c;
}

bool DrawingRecorder::FillPath(const BrushInterface& brush, const OSPathInterface& path, FillType fill)
{
    Call* c = AddFill(kCallFillPath, ToGdiPlusObject<OSBrushInterface>(brush), brush, path, fill);
    if (c)
        c->brush.reset(const_cast<BrushInterface*>(&brush));
    return c != nullptr;
}

bool DrawingRecorder::StrokePath(const PenInterface& pen, const OSPathInterface& path)
{
    // A stroke reaches beyond its path by its width and its joins: kept
    // only inside a bounding clip.
    if (!mBounded.back() || !CanHold(pen) || !CanHold(path))
        return false;
    const OSPenInterface& os = ToGdiPlusObject<OSPenInterface>(pen);
    Call& c = Add(kCallStrokePath);
    c.pen.reset(const_cast<PenInterface*>(&pen));
    c.penChanges = os.GetChangeCount();
    c.penColour = os.GetColour();
    c.penWidth = os.GetWidth();
    c.penMiter = os.GetMiterLimit();
    c.penJoin = os.GetLineJoin();
    c.penCap = os.GetLineCap();
    const long dashes = os.GetDashCount();
    if (dashes > 0) {
        c.penDashes.resize(std::size_t(dashes));
        os.GetDashArray(dashes, c.penDashes.data());
    }
    c.path.reset(const_cast<OSPathInterface*>(&path));
    c.pathLength = path.GetCalls().size();
    mWords.push_back(c.penColour);
    Word(mWords, c.penWidth);
    Word(mWords, c.penMiter);
    mWords.push_back(std::uint32_t(c.penJoin));
    mWords.push_back(std::uint32_t(c.penCap));
    mWords.push_back(std::uint32_t(dashes));
    for (float d : c.penDashes)
        Word(mWords, d);
    DescribePath(path);
    ++mDrawings;
    return true;
}

bool DrawingRecorder::ShadePath(const ShaderInterface& shader, const OSPathInterface& path, FillType fill)
{
    Call* c = AddFill(kCallShadePath, ToGdiPlusObject<OSBrushInterface>(shader), shader, path, fill);
    if (c)
        c->shader.reset(const_cast<ShaderInterface*>(&shader));
    return c != nullptr;
}

DrawingRecorder::Call* DrawingRecorder::AddText(int kind, const BrushInterface& brush, const FontInterface& font,
                                                const unsigned short* text, TextAlignment alignment)
{
    const OSBrushInterface& os = ToGdiPlusObject<OSBrushInterface>(brush);
    if (!mBounded.back() || os.GetDescription().empty() || !CanHold(brush) || !CanHold(font))
        return nullptr;
    Call& c = Add(kind);
    c.option = int(alignment);
    c.brush.reset(const_cast<BrushInterface*>(&brush));
    c.font.reset(const_cast<FontInterface*>(&font));
    c.text = UTF16String(text);
    mWords.push_back(std::uint32_t(alignment));
    mWords.insert(mWords.end(), os.GetDescription().begin(), os.GetDescription().end());
    DescribeFont(ToGdiPlusObject<OSFontInterface>(font));
    DescribeText(text);
    ++mDrawings;
    return &c;
}

bool DrawingRecorder::Text(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                           const PointT<float>& point, TextAlignment alignment)
{
    Call* c = AddText(kCallText, brush, font, text, alignment);
    if (!c)
        return false;
    c->point = point;
    Word(mWords, point.x);
    Word(mWords, point.y);
    return true;
}

bool DrawingRecorder::MultiLineText(const BrushInterface& brush, const FontInterface& font,
                                    const unsigned short* text, const RectT<float>& rect, TextAlignment alignment)
{
    Call* c = AddText(kCallMultiLineText, brush, font, text, alignment);
    if (!c)
        return false;
    c->rect = rect;
    Word(mWords, rect.left);
    Word(mWords, rect.top);
    Word(mWords, rect.width);
    Word(mWords, rect.height);
    return true;
}

void DrawingRecorder::CollectFonts(std::vector<intrusive_ptr<FontInterface>>* fonts) const
{
    for (const Call& c : mCalls)
        if (c.font && std::find(fonts->begin(), fonts->end(), c.font) == fonts->end())
            fonts->push_back(c.font);
}

void DrawingRecorder::Replay(OSSurfaceInterface& target) const
{
    for (const Call& c : mCalls) {
        // A path or pen changed after the call is drawn as it was then.
        intrusive_ptr<PathInterface> path = c.path;
        if (path) {
            const OSPathInterface& os = static_cast<const OSPathInterface&>(*path);
            if (os.GetCalls().size() != c.pathLength)
                path.reset(os.CopyOfFirstCalls(c.pathLength));
        }
        switch (c.kind) {
        case kCallPush:
            target.PushState();
            break;
        case kCallPop:
            target.PopState();
            break;
        case kCallTransform:
            target.Transform(c.matrix);
            break;
        case kCallAntiAlias:
            target.SetAntiAliasPolicy(AntiAliasPolicy(c.option));
            break;
        case kCallInterpolation:
            target.SetInterpolationPolicy(InterpolationPolicy(c.option));
            break;
        case kCallClip:
            target.ClipToPath(*path, FillType(c.option));
            break;
        case kCallFillRect:
            target.FillRect(c.colour, c.rect);
            break;
        case kCallFillPath:
            target.FillPath(*c.brush, *path, FillType(c.option));
            break;
        case kCallStrokePath: {
            intrusive_ptr<PenInterface> pen = c.pen;
            if (static_cast<const OSPenInterface&>(*pen).GetChangeCount() != c.penChanges) {
                pen.reset(new OSPenInterface(FromArgb(c.penColour), c.penWidth));
                pen->SetMiterLimit(c.penMiter);
                pen->SetLineJoin(c.penJoin);
                pen->SetLineCap(c.penCap);
                if (!c.penDashes.empty())
                    pen->SetDashArray(c.penDashes.data(), long(c.penDashes.size()));
            }
            target.StrokePath(*pen, *path);
            break;
        }
        case kCallShadePath:
            target.ShadePath(*c.shader, *path, FillType(c.option));
            break;
        case kCallText:
            target.DoDrawString(*c.brush, *c.font, c.text.c_str(), c.point, TextAlignment(c.option));
            break;
        case kCallMultiLineText:
            target.DoDrawMultiLineString(*c.brush, *c.font, c.text.c_str(), c.rect, TextAlignment(c.option));
            break;
        default:
            break;
        }
    }
}

// --- The cache ------------------------------------------------------------------------------------

KeptLook* DrawingCache::Find(const std::vector<std::uint32_t>& words, long width, long height)
{
    for (std::size_t i = 0; i < mLooks.size(); ++i) {
        KeptLook& look = mLooks[i];
        if (look.width != width || look.height != height || look.words != words)
            continue;
        if (i != 0)
            std::rotate(mLooks.begin(), mLooks.begin() + long(i), mLooks.begin() + long(i) + 1);
        return &mLooks.front();
    }
    return nullptr;
}

void DrawingCache::Keep(KeptLook&& look)
{
    // The same calls over other pixels replace the look they made before.
    mLooks.erase(std::remove_if(mLooks.begin(), mLooks.end(),
                                [&](const KeptLook& kept) {
                                    return kept.width == look.width && kept.height == look.height &&
                                           kept.words == look.words;
                                }),
                 mLooks.end());
    mLooks.insert(mLooks.begin(), std::move(look));
    if (mLooks.size() > kMaxKeptLooks)
        mLooks.resize(kMaxKeptLooks);
}

bool DrawingCache::SkipsRecording()
{
    if (mStraightRuns < kStraightRunsBeforeSkipping)
        return false;
    // Now and then it is tried again: its look may have changed.
    return ++mSkipped % kRetryAfterSkipping != 0;
}

std::size_t DrawingCache::Bytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const KeptLook& look : mLooks)
        bytes += look.Bytes();
    return bytes;
}

void DrawingCacheDeleter::operator()(DrawingCache* cache) const { delete cache; }

// --- The scratch bitmap -----------------------------------------------------------------------------

ScratchPixels::ScratchPixels(HDC like)
    : mLike(like), mDC(nullptr), mBitmap(nullptr), mOld(nullptr), mBits(nullptr), mWidth(0), mHeight(0)
{
}

ScratchPixels::~ScratchPixels() { Release(); }

void ScratchPixels::Release()
{
    if (mDC) {
        SelectObject(mDC, mOld);
        DeleteDC(mDC);
        utility::CountNativeObjectReleased(utility::kGdiMemoryDC);
        mDC = nullptr;
    }
    if (mBitmap) {
        DeleteObject(mBitmap);
        utility::CountNativeObjectReleased(utility::kGdiBitmap);
        mBitmap = nullptr;
    }
    mBits = nullptr;
    mWidth = mHeight = 0;
}

bool ScratchPixels::Reserve(long right, long bottom)
{
    if (mBits && right <= mWidth && bottom <= mHeight)
        return true;
    const long w = std::max(right, mWidth);
    const long h = std::max(bottom, mHeight);
    if (w <= 0 || h <= 0 || double(w) * double(h) > double(kMaxPixels))
        return false;
    Release();
    // Explicit masks: GDI+ takes a plain 32-bit bitmap for one with alpha and
    // would draw into it otherwise than onto a window.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = w;
    info.header.biHeight = -h;
    info.header.biPlanes = 1;
    info.header.biBitCount = 32;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0x00FF0000;
    info.masks[1] = 0x0000FF00;
    info.masks[2] = 0x000000FF;
    void* bits = nullptr;
    mBitmap = CreateDIBSection(mLike, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!mBitmap)
        return false;
    utility::CountNativeObjectCreated(utility::kGdiBitmap);
    mDC = CreateCompatibleDC(mLike);
    if (!mDC) {
        Release();
        return false;
    }
    utility::CountNativeObjectCreated(utility::kGdiMemoryDC);
    mOld = SelectObject(mDC, mBitmap);
    mBits = static_cast<std::uint32_t*>(bits);
    mWidth = w;
    mHeight = h;
    return true;
}

// --- The surface's side -------------------------------------------------------------------------------

void OSSurfaceInterface::SetKeepsDrawings(bool keeps)
{
    // Only pixels of 8 bits a channel are read back as they were drawn.
    if (keeps && (!mDeviceContext || IsLayer() || !HasPixelsOf32Bits(mDeviceContext)))
        keeps = false;
    if (!keeps)
        StopKeeping();
    // Kept pixels are read and written in bitmaps in memory right after GDI
    // calls: with the thread's batching off, each call is done when it
    // returns, where GdiFlush would be needed otherwise (under Wine it also
    // pushes every window's pixels to the display, at about 50 µs a time).
    if (keeps && !mBatchLimit)
        mBatchLimit = GdiSetBatchLimit(1);
    else if (!keeps && mBatchLimit) {
        GdiSetBatchLimit(mBatchLimit);
        mBatchLimit = 0;
    }
    mKeepsDrawings = keeps;
}

bool OSSurfaceInterface::BeginKeeping(const RectT<long>& bounds)
{
    if (!mKeepsDrawings || mRecorder || !mClip.isRect)
        return false;
    if (bounds.width <= 0 || bounds.height <= 0 || double(bounds.width) * double(bounds.height) > kMaxKeptPixels)
        return false;
    const MatrixT<float> transform = ReadWorldTransform(Graphics());
    // Pixels drawn elsewhere are the same pixels moved only by whole pixels.
    if (!IsWholePixelTranslation(transform))
        return false;
    // Kept pixels pass through a bitmap from the device's corner on; one
    // that starts above or left of the device is drawn there moved onto it.
    const double x = std::max(double(transform[2][0]) + double(bounds.left), 0.0);
    const double y = std::max(double(transform[2][1]) + double(bounds.top), 0.0);
    const double right = x + double(bounds.width);
    const double bottom = y + double(bounds.height);
    if (right * bottom > double(ScratchPixels::kMaxPixels))
        return false;
    DrawingSettings settings;
    settings.ReadFrom(Graphics());
    mRecorder.reset(new DrawingRecorder(bounds, settings));
    mRecordingTransform = transform;
    mRecordingClip = mClip;
    return true;
}

void OSSurfaceInterface::StopKeeping()
{
    if (!mRecorder)
        return;
    // The drawing goes on on GDI+'s own state.
    ApplyHeldState();
    std::unique_ptr<DrawingRecorder> record(std::move(mRecorder));
    ++gCounts.drawn;
    if (!record->HasDrawing())
        return;
    // What was drawn before the recording reaches the device context first.
    GdipFlush(Graphics(), FlushIntentionSync);
    ForgetSolid();
    std::unique_ptr<OSSurfaceInterface> replay(NewReplaySurface(*record));
    record->Replay(*replay);
}

OSSurfaceInterface* OSSurfaceInterface::NewReplaySurface(const DrawingRecorder& record) const
{
    // The region this surface kept is the one it clips with (a region it
    // did not keep clipped nothing the device context does not).
    std::unique_ptr<OSSurfaceInterface> s(NewDeviceContextSurface(mDeviceContext, nullptr));
    if (mClipRegion && !mSavedDeviceState)
        CheckGdiplusStatus(GdipSetClipHrgn(s->Graphics(), mClipRegion, CombineModeIntersect));
    record.GetSettings().ApplyTo(s->Graphics());
    const RectT<long>& r = mRecordingClip.rect;
    if (r.left != -kUnboundedClipEdge || r.width != 2 * kUnboundedClipEdge) {
        CheckGdiplusStatus(GdipSetClipRectI(s->Graphics(), INT(r.left), INT(r.top), INT(r.width), INT(r.height),
                                            CombineModeIntersect));
    }
    WriteWorldTransform(s->Graphics(), mRecordingTransform);
    s->mClip.boundsKnown = false;
    s->mClip.isRect = false;
    return s.release();
}

void OSSurfaceInterface::EndKeeping(DrawingCache& cache)
{
    if (!mRecorder)
        return; // stopped on the way: drawn already
    // What the drawing left saved or transformed stays so after it.
    ApplyHeldState();
    if (!mRecorder->HasDrawing()) {
        mRecorder.reset();
        return;
    }
    GdipFlush(Graphics(), FlushIntentionSync);
    bool put = false;
    {
        ScBorrowedDC dc(Graphics());
        if (!dc.Get()) {
            StopKeeping();
            return;
        }
        std::unique_ptr<DrawingRecorder> record(std::move(mRecorder));
        try {
            PutKeptPixels(cache, *record, dc.Get());
            put = true;
        } catch (...) {
        }
        if (!put)
            mRecorder = std::move(record);
    }
    if (!put) {
        // Whatever went wrong on the way, the drawing still reaches the
        // surface, and its errors with it.
        StopKeeping();
    }
}

ScBorrowedDC::ScBorrowedDC(GpGraphics* graphics) : mGraphics(graphics), mDC(nullptr)
{
    if (GdipGetDC(graphics, &mDC) != Ok || !mDC)
        mDC = nullptr;
    else
        utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
}

ScBorrowedDC::~ScBorrowedDC()
{
    if (mDC) {
        GdipReleaseDC(mGraphics, mDC);
        utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
    }
}

ScRegionClip::ScRegionClip(HDC dc, HRGN region) : mDC(dc), mSaved(0)
{
    if (region) {
        mSaved = SaveDC(dc);
        ExtSelectClipRgn(dc, region, RGN_AND);
    }
}

ScRegionClip::~ScRegionClip()
{
    if (mSaved)
        RestoreDC(mDC, mSaved);
}

void PutRowsOnDevice(HDC dc, const RectT<long>& device, const std::uint32_t* first, long stride)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = stride;
    info.bmiHeader.biHeight = -device.height; // top-down, from the first row on
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, int(device.left), int(device.top), DWORD(device.width), DWORD(device.height), 0, 0, 0,
                      UINT(device.height), first, &info, DIB_RGB_COLORS);
}

namespace {

// The look's pixels from the point on, as many as the device rectangle
// holds, onto the device context, clipped to the region when given.
void PutPixels(HDC dc, const KeptLook& look, const RectT<long>& device, const PointT<long>& from, HRGN region)
{
    ScRegionClip clip(dc, region);
    PutRowsOnDevice(dc, device, &look.pixels[std::size_t(from.y * look.width + from.x)], look.width);
}

void PutScratch(HDC dc, HDC scratch, const RectT<long>& device, const PointT<long>& from, HRGN region)
{
    ScRegionClip clip(dc, region);
    BitBlt(dc, int(device.left), int(device.top), int(device.width), int(device.height), scratch, int(from.x),
           int(from.y), SRCCOPY);
}

} // namespace

void OSSurfaceInterface::PutKeptPixels(DrawingCache& cache, const DrawingRecorder& record, HDC dc)
{
    const RectT<long>& b = record.GetBounds();
    const long ox = long(mRecordingTransform[2][0]) + b.left;
    const long oy = long(mRecordingTransform[2][1]) + b.top;
    // Only pixels inside the clip would have changed; beside a region of
    // several rectangles (a scrolled strip and a scroll bar's thumb), only
    // those inside them.
    RectT<long> visible(ox, oy, b.width, b.height);
    visible.Intersect(mRecordingClip.rect);
    if (mSavedDeviceState)
        visible = RegionBoundsWithin(visible);
    if (visible.width <= 0 || visible.height <= 0)
        return;
    const long vx = visible.left - ox;
    const long vy = visible.top - oy;
    // The parts of r the paint writes: the region's rectangles in it, or r.
    const auto ForEachPainted = [this](const RectT<long>& r, const auto& f) {
        if (!mSavedDeviceState) {
            f(r);
            return;
        }
        for (const RectT<long>& piece : mRegionRects) {
            RectT<long> part = piece;
            part.Intersect(r);
            if (part.width > 0 && part.height > 0)
                f(part);
        }
    };

    // The pixels beneath need no reading where a solid fill is known to lie.
    std::uint32_t solid = 0;
    const bool visibleSolid = IsSolidBeneath(visible, &solid);
    // What is put back is no longer the solid fill.
    struct ScHole {
        const OSSurfaceInterface* surface;
        const RectT<long>& area;
        ~ScHole()
        {
            if (!surface->mSolid.valid)
                return;
            if (surface->mSolid.holes.size() >= kMaxSolidHoles)
                surface->ForgetSolid();
            else
                surface->mSolid.holes.push_back(area);
        }
    } hole{this, visible};

    if (KeptLook* look = cache.Find(record.GetWords(), b.width, b.height)) {
        // Over a known solid fill the kept pixels go straight from memory to
        // the device context: no bitmap is made for them.
        if (visibleSolid && look->uniformBeneath && look->beneathColour == solid) {
            PutPixels(dc, *look, visible, PointT<long>(vx, vy), RegionNotInDevice());
            ++gCounts.reused;
            return;
        }
        // Otherwise they pass through a bitmap of the visible part alone,
        // made once for the paint: unlike drawing, putting back needs no
        // bitmap at the device's own coordinates.
        if (!mPutPixels)
            mPutPixels.reset(new ScratchPixels(dc));
        if (!mPutPixels->Reserve(visible.width, visible.height))
            ThrowDrawingError(errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
        bool same = true;
        if (visibleSolid) {
            for (long y = vy; same && y < vy + visible.height; ++y)
                for (long x = vx; x < vx + visible.width; ++x)
                    if (look->Beneath(x, y) != solid) {
                        same = false;
                        break;
                    }
        } else {
            BitBlt(mPutPixels->GetDC(), 0, 0, int(visible.width), int(visible.height), dc, int(visible.left),
                   int(visible.top), SRCCOPY);
            // Pixels outside the region are never written: whatever they
            // show (pixels a scroll moved, say) is no reason to draw anew.
            ForEachPainted(visible, [&](const RectT<long>& part) {
                for (long y = part.top; same && y < part.top + part.height; ++y) {
                    const std::uint32_t* row = mPutPixels->Row(y - visible.top);
                    for (long x = part.left; x < part.left + part.width; ++x)
                        if ((row[x - visible.left] & 0x00FFFFFF) != look->Beneath(x - ox, y - oy)) {
                            same = false;
                            break;
                        }
                }
            });
        }
        if (same) {
            for (long y = 0; y < visible.height; ++y)
                std::memcpy(mPutPixels->Row(y), &look->pixels[std::size_t((vy + y) * b.width + vx)],
                            std::size_t(visible.width) * sizeof(std::uint32_t));
            PutScratch(dc, mPutPixels->GetDC(), visible, PointT<long>(0, 0), RegionNotInDevice());
            ++gCounts.reused;
            return;
        }
    }
    if (!mScratch)
        mScratch.reset(new ScratchPixels(dc));
    // Where the drawing lies in the bitmap: where it lies on the device, or
    // moved right and down by whole pixels onto the bitmap when it starts
    // above or left of the device. Moved by whole pixels, a drawing leaves
    // the same pixels, as every look put back elsewhere does.
    const long sx = std::max(ox, 0L) - ox;
    const long sy = std::max(oy, 0L) - oy;
    const long sox = ox + sx;
    const long soy = oy + sy;
    // Made once for what the paint can reach, not again for each drawing.
    RECT reach = {0, 0, 0, 0};
    GetClipBox(dc, &reach);
    if (!mScratch->Reserve(std::max(sox + b.width, long(reach.right)), std::max(soy + b.height, long(reach.bottom))) &&
        !mScratch->Reserve(sox + b.width, soy + b.height))
        ThrowDrawingError(errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
    HDC scratch = mScratch->GetDC();

    // Drawn anew over what lies beneath the whole drawing. Where all the
    // painted pixels beneath are one colour, the whole drawing is made over
    // that colour: a control half hidden at a view's edge is kept as it
    // looks whole, and put back as it is when it scrolls into view. Else,
    // outside the painted pixels those beneath are whatever the device
    // context holds, and the pixels drawn there are never put back where
    // they differ.
    bool uniform = visibleSolid;
    std::uint32_t colour = solid;
    if (!uniform) {
        // Only what lies on the device is read.
        const long cx = std::max(ox, 0L), cy = std::max(oy, 0L);
        BitBlt(scratch, int(cx + sx), int(cy + sy), int(ox + b.width - cx), int(oy + b.height - cy), dc, int(cx),
               int(cy), SRCCOPY);
        colour = mScratch->Row(visible.top + sy)[visible.left + sx] & 0x00FFFFFF;
        uniform = true;
        ForEachPainted(visible, [&](const RectT<long>& part) {
            for (long y = part.top; uniform && y < part.top + part.height; ++y) {
                const std::uint32_t* row = mScratch->Row(y + sy) + sx;
                for (long x = part.left; x < part.left + part.width; ++x)
                    if ((row[x] & 0x00FFFFFF) != colour) {
                        uniform = false;
                        break;
                    }
            }
        });
    }
    if (uniform) {
        for (long y = 0; y < b.height; ++y)
            std::fill_n(mScratch->Row(soy + y) + sox, std::size_t(b.width), colour);
    }
    KeptLook look;
    look.words = record.GetWords();
    record.CollectFonts(&look.fonts);
    look.width = b.width;
    look.height = b.height;
    look.beneathColour = mScratch->Row(soy)[sox] & 0x00FFFFFF;
    look.uniformBeneath = true;
    for (long y = 0; look.uniformBeneath && y < b.height; ++y) {
        const std::uint32_t* row = mScratch->Row(soy + y) + sox;
        for (long x = 0; x < b.width; ++x)
            if ((row[x] & 0x00FFFFFF) != look.beneathColour) {
                look.uniformBeneath = false;
                break;
            }
    }
    if (!look.uniformBeneath) {
        look.beneath.resize(std::size_t(b.width * b.height));
        for (long y = 0; y < b.height; ++y) {
            const std::uint32_t* row = mScratch->Row(soy + y) + sox;
            for (long x = 0; x < b.width; ++x)
                look.beneath[std::size_t(y * b.width + x)] = row[x] & 0x00FFFFFF;
        }
    }
    {
        // The same transform as on the device context, so the same device
        // coordinates, moved onto the bitmap.
        std::unique_ptr<OSSurfaceInterface> replay(NewDeviceContextSurface(scratch, nullptr));
        record.GetSettings().ApplyTo(replay->Graphics());
        MatrixT<float> transform = mRecordingTransform;
        transform.Translate(PointT<float>(float(sx), float(sy)));
        WriteWorldTransform(replay->Graphics(), transform);
        record.Replay(*replay);
    }
    look.pixels.resize(std::size_t(b.width * b.height));
    for (long y = 0; y < b.height; ++y)
        std::memcpy(&look.pixels[std::size_t(y * b.width)], mScratch->Row(soy + y) + sox,
                    std::size_t(b.width) * sizeof(std::uint32_t));
    PutScratch(dc, scratch, visible, PointT<long>(visible.left + sx, visible.top + sy), RegionNotInDevice());
    cache.Keep(std::move(look));
    ++gCounts.kept;
}

// --- The public calls --------------------------------------------------------------------------------

void DrawThroughCache(Pinxel* context, const RectT<long>& bounds, DrawingCacheP* cache,
                      const std::function<void()>& draw)
{
    ZARN_REQUIRE(context != nullptr && cache != nullptr && draw);
    OSSurfaceInterface* os = gEnabled ? dynamic_cast<OSSurfaceInterface*>(context->GetSurface()) : nullptr;
    if (!os || !os->KeepsDrawings() || os->IsRecording()) {
        draw();
        return;
    }
    // A drawing that could not be kept the last times is drawn straight on
    // for a while rather than recorded in vain.
    if ((*cache && (*cache)->SkipsRecording()) || !os->BeginKeeping(bounds)) {
        ++gCounts.drawn;
        draw();
        return;
    }
    try {
        draw();
    } catch (...) {
        try {
            os->StopKeeping();
        } catch (...) {
        }
        throw;
    }
    if (!*cache)
        cache->reset(new DrawingCache);
    if (!os->IsRecording()) {
        (*cache)->NoteDrawnStraight();
        return;
    }
    (*cache)->NoteKept();
    os->EndKeeping(**cache);
}

void SetKeepsDrawings(SurfaceInterface* surface, bool keeps)
{
    if (OSSurfaceInterface* os = dynamic_cast<OSSurfaceInterface*>(surface))
        os->SetKeepsDrawings(keeps);
}

std::size_t GetDrawingCacheLooks(const DrawingCache* cache) { return cache ? cache->Looks() : 0; }

std::size_t GetDrawingCacheBytes(const DrawingCache* cache) { return cache ? cache->Bytes() : 0; }

DrawingCacheCounts GetDrawingCacheCounts() { return gCounts; }

void SetDrawingCacheEnabled(bool enabled) { gEnabled = enabled; }

bool GetDrawingCacheEnabled() { return gEnabled; }

} // namespace pinxel
} // namespace zarnui

