// The insides of kept drawings (PinxelDrawingCache.h): the record of one
// node's drawing calls on a GDI+ surface, the looks a cache keeps, and the
// small 32-bit bitmap a surface reads and writes kept pixels through.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelDrawingCache.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace zarnui {
namespace pinxel {

// A graphics' world transform as the drawing layer's matrix, and back.
MatrixT<float> ReadWorldTransform(Gdiplus::GpGraphics* graphics);
void WriteWorldTransform(Gdiplus::GpGraphics* graphics, const MatrixT<float>& matrix);
// A translation by whole pixels at scale 1, which moves pixels without
// changing them.
bool IsWholePixelTranslation(const MatrixT<float>& m);

// True when the device context's pixels have 32 bits (the display's depth
// is asked at most once a second).
bool HasPixelsOf32Bits(HDC dc);

// The graphics' device context, borrowed until the scope ends; Get() is null
// when GDI+ lends none.
class ScBorrowedDC {
public:
    explicit ScBorrowedDC(Gdiplus::GpGraphics* graphics);
    ~ScBorrowedDC();
    ScBorrowedDC(const ScBorrowedDC&) = delete;
    ScBorrowedDC& operator=(const ScBorrowedDC&) = delete;
    HDC Get() const { return mDC; }

private:
    Gdiplus::GpGraphics* mGraphics;
    HDC mDC;
};

// The device context clipped to the region as well until the scope ends;
// nothing for no region.
class ScRegionClip {
public:
    ScRegionClip(HDC dc, HRGN region);
    ~ScRegionClip();
    ScRegionClip(const ScRegionClip&) = delete;
    ScRegionClip& operator=(const ScRegionClip&) = delete;

private:
    HDC mDC;
    int mSaved;
};

// Top-down rows of 32-bit pixels, stride pixels apart, from first on, onto
// the device rectangle of the device context.
void PutRowsOnDevice(HDC dc, const RectT<long>& device, const std::uint32_t* first, long stride);

// Far beyond any device: the clip rectangle of a surface that GDI+ does not
// clip.
const long kUnboundedClipEdge = LONG_MAX / 4;

class OSSurfaceInterface;
class OSPathInterface;
class OSPenInterface;
class OSFontInterface;
class OSBrushInterface;

// The GDI+ settings a drawing starts from, read off the surface's graphics,
// and the system's text smoothing, which text drawing follows.
struct DrawingSettings {
    Gdiplus::SmoothingMode smoothing;
    Gdiplus::InterpolationMode interpolation;
    Gdiplus::TextRenderingHint textHint;
    UINT textContrast;
    Gdiplus::CompositingMode compositingMode;
    Gdiplus::CompositingQuality compositingQuality;
    Gdiplus::PixelOffsetMode pixelOffset;
    UINT fontSmoothing[4]; // on, type, contrast, orientation

    void ReadFrom(Gdiplus::GpGraphics* graphics);
    void ApplyTo(Gdiplus::GpGraphics* graphics) const;
    void Describe(std::vector<std::uint32_t>& words) const;
};

// One node's drawing, recorded call by call while the surface applies its
// state calls (saves, transforms, clips, policies) at once, so that what the
// node asks of the surface is answered as before; the drawing calls wait.
// The words describe every call exactly; two records with the same words
// draw the same pixels over the same pixels.
class DrawingRecorder {
public:
    // bounds: where the drawing may reach, in the coordinates it starts in.
    DrawingRecorder(const RectT<long>& bounds, const DrawingSettings& settings);
    ~DrawingRecorder();
    DrawingRecorder(const DrawingRecorder&) = delete;
    DrawingRecorder& operator=(const DrawingRecorder&) = delete;

    // State calls. Pop answers false (and records nothing) for a pop below
    // the state the drawing began in; Clip answers false for a path it
    // cannot hold, and the drawing must go straight on from there.
    void Push();
    bool Pop();
    void Transform(const MatrixT<float>& matrix);
    void AntiAlias(AntiAliasPolicy policy);
    void Interpolation(InterpolationPolicy policy);
    bool Clip(const OSPathInterface& path, FillType fill);
    // The transform since the drawing began (prepended to the one it began
    // with).
    const MatrixT<float>& CurrentMatrix() const { return mMatrices.back(); }

    // Drawing calls: true when recorded; false when this one cannot be (its
    // objects cannot be held, or it could reach beyond the bounds), and the
    // drawing must go straight onto the surface from here on.
    bool FillRect(const ColorRGBA& colour, const RectT<float>& rect);
    bool FillPath(const BrushInterface& brush, const OSPathInterface& path, FillType fill);
    bool StrokePath(const PenInterface& pen, const OSPathInterface& path);
    bool ShadePath(const ShaderInterface& shader, const OSPathInterface& path, FillType fill);
    bool Text(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
              const PointT<float>& point, TextAlignment alignment);
    bool MultiLineText(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                       const RectT<float>& rect, TextAlignment alignment);

    bool HasDrawing() const { return mDrawings > 0; }
    const std::vector<std::uint32_t>& GetWords() const { return mWords; }
    const RectT<long>& GetBounds() const { return mBounds; }
    const DrawingSettings& GetSettings() const { return mSettings; }

    // Makes every recorded call on the target, which must stand where the
    // drawing began (the same coordinates and settings).
    void Replay(OSSurfaceInterface& target) const;
    // The fonts the drawing drew with.
    void CollectFonts(std::vector<intrusive_ptr<FontInterface>>* fonts) const;

private:
    struct Call;

    bool Reaches(const OSPathInterface& path, std::size_t length, RectT<float>* device) const;
    // A fill or shading of the path with what the brush describes; null when
    // it cannot be recorded.
    // A line or block of text with the brush and font, its place still to
    // come; null when it cannot be recorded.
    Call* AddText(int kind, const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                  TextAlignment alignment);
    Call* AddFill(int kind, const OSBrushInterface& os, const RefCountedObject& fill, const OSPathInterface& path,
                  FillType type);
    bool IsBounded() const { return mBounded.back(); }
    void DescribePath(const OSPathInterface& path);
    void DescribeFont(const OSFontInterface& font);
    void DescribeText(const unsigned short* text);
    Call& Add(int kind);

    RectT<long> mBounds;
    DrawingSettings mSettings;
    std::vector<Call> mCalls;
    std::vector<std::uint32_t> mWords;
    // Per saved state: the transform from the current coordinates to those
    // the drawing began in, and whether a clip inside the bounds holds.
    std::vector<MatrixT<float>> mMatrices;
    std::vector<bool> mBounded;
    long mDrawings;
};

// One look a cache keeps: the record's words, the pixels it was drawn over
// (one colour when they were all alike) and the pixels it left, row by row,
// 0x00RRGGBB.
struct KeptLook {
    std::vector<std::uint32_t> words;
    long width;
    long height;
    bool uniformBeneath;
    std::uint32_t beneathColour;
    std::vector<std::uint32_t> beneath;
    std::vector<std::uint32_t> pixels;
    // The fonts it was drawn with, held so that the node's next fonts of the
    // same family, style and size share their GDI+ font instead of making
    // it again.
    std::vector<intrusive_ptr<FontInterface>> fonts;

    std::uint32_t Beneath(long x, long y) const
    {
        return uniformBeneath ? beneathColour : beneath[std::size_t(y * width + x)];
    }
    std::size_t Bytes() const
    {
        return sizeof(*this) + (words.size() + beneath.size() + pixels.size()) * sizeof(std::uint32_t);
    }
};

// The looks kept for one node (declared in PinxelDrawingCache.h).
class DrawingCache {
public:
    DrawingCache() : mStraightRuns(0), mSkipped(0) {}

    // The look with these words and this size, moved to the front; null
    // when there is none.
    KeptLook* Find(const std::vector<std::uint32_t>& words, long width, long height);
    // Puts the look in front, letting go of the oldest beyond kMaxKeptLooks.
    void Keep(KeptLook&& look);
    std::size_t Looks() const { return mLooks.size(); }
    std::size_t Bytes() const;

    // Whether the drawings went straight onto the surface: after a few in a
    // row, most are no longer recorded.
    void NoteDrawnStraight() { ++mStraightRuns; }
    void NoteKept() { mStraightRuns = 0; mSkipped = 0; }
    bool SkipsRecording();

private:
    static const unsigned kStraightRunsBeforeSkipping = 2;
    static const unsigned kRetryAfterSkipping = 16;

    std::vector<KeptLook> mLooks; // most recent first
    unsigned mStraightRuns;
    unsigned mSkipped;
};

// A 32-bit device-independent bitmap in a memory device context, as wide
// and high as the device pixels drawn through it reach: GDI+ draws into it as
// it draws onto a window (8 bits a channel, no alpha), at the very device
// coordinates it would draw at there. GDI+ rounds device coordinates after
// adding the transform's translation, so only the same coordinates give the
// same pixels. Pixels are read and written in place; the memory is committed
// page by page as rows are touched.
class ScratchPixels {
public:
    // The most pixels it may span.
    static const long kMaxPixels = 3840 * 2160;

    explicit ScratchPixels(HDC like);
    ~ScratchPixels();
    ScratchPixels(const ScratchPixels&) = delete;
    ScratchPixels& operator=(const ScratchPixels&) = delete;

    // Makes it reach device pixel (right - 1, bottom - 1); false when it
    // cannot (beyond kMaxPixels, or out of memory).
    bool Reserve(long right, long bottom);
    HDC GetDC() const { return mDC; }
    // Device row y.
    std::uint32_t* Row(long y) const { return mBits + std::size_t(y) * std::size_t(mWidth); }

private:
    void Release();

    HDC mLike;
    HDC mDC;
    HBITMAP mBitmap;
    HGDIOBJ mOld;
    std::uint32_t* mBits;
    long mWidth;
    long mHeight;
};

} // namespace pinxel
} // namespace zarnui
