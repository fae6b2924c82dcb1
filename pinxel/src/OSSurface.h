// The GDI+ surface. One class serves four kinds of surface that differ only
// in how they are made: on a native device context (clipped to a region),
// into a new bitmap, into a bitmap of a chosen pixel format (optionally over
// the caller's pixels), and the layer: an offscreen copy of part of another
// surface that flushing copies back. A layer over an empty part of its
// target has no bitmap and draws straight into the target.
#pragma once

#include "GdiPlusSupport.h"
#include "OSImage.h"
#include "PinxelInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarnui {
namespace pinxel {

class DrawingCache;
class DrawingRecorder;
class ScratchPixels;

class ZARNUI_API OSSurfaceInterface : public SurfaceInterface {
public:
    // The factories; each surface comes back with count 0.
    // Raises 101/21 when GDI+ is not running and 101/31 when GDI+ refuses
    // the device context. The region is borrowed and must outlive the surface.
    static OSSurfaceInterface* NewDeviceContextSurface(HDC dc, HRGN region);
    // A 32-bit premultiplied ARGB bitmap; 101/29 when it cannot be made.
    static OSSurfaceInterface* NewBitmapSurface(long width, long height);
    // 101/22 for an unsupported format; the caller's pixels (when given)
    // must outlive the surface.
    static OSSurfaceInterface* NewImageSurface(long width, long height, long stride, PixelFormat format,
                                               void* pixels);
    // A layer over the part of the target that is visible, within the bounds
    // when given. It saves the target's state for as long as it lives; the
    // target must outlive it.
    static OSSurfaceInterface* NewLayerSurface(OSSurfaceInterface* target, const RectT<long>* bounds);

    ~OSSurfaceInterface() override;

    void PushState() override;
    void PopState() override;
    void FillRect(const ColorRGBA& colour, const RectT<float>& rect) override;
    void FillPath(const BrushInterface& brush, const PathInterface& path, FillType fill) override;
    void StrokePath(const PenInterface& pen, const PathInterface& path) override;
    void ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fill) override;
    void ClipToPath(const PathInterface& path, FillType fill) override;
    RectT<long> GetClipBounds() const override;
    // Narrowed by the native clip region when the surface has one.
    bool IsWithinClipBounds(const RectT<long>& r) const override;
    // For many tests under one transform (a parent testing its children):
    // the device offset of the current coordinates when they are device
    // pixels moved by whole pixels at scale 1, false otherwise; and whether
    // a rectangle of device pixels meets the region the surface clips to
    // (true without one). A rectangle of the current coordinates inside
    // the clip bounds, moved by the offset, meets the region exactly when
    // IsWithinClipBounds answers true for it.
    bool GetDeviceOffset(PointT<long>* offset) const;
    bool MeetsClipRegion(const RectT<long>& device) const;
    void Transform(const MatrixT<float>& matrix) override;
    void GetTransform(MatrixT<float>& matrix) const override;
    float MeasureString(const FontInterface& font, const unsigned short* text, long length) override;
    float MeasureStringWithFont(const FontInterface& font, const unsigned short* text, float layoutWidth,
                                long length) override;
    void DrawImageAt(const ImageInterface& image, const PointT<float>& point, float opacity) override;
    intrusive_ptr<ImageInterface> GetImage() override;
    void SetInterpolationPolicy(InterpolationPolicy policy) override;
    InterpolationPolicy GetInterpolationPolicy() const override;
    void SetAntiAliasPolicy(AntiAliasPolicy policy) override;
    AntiAliasPolicy GetAntiAliasPolicy() const override;
    void Flush() override;
    void DoDrawString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                      const PointT<float>& point, TextAlignment alignment) override;
    void DoDrawMultiLineString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                               const RectT<float>& rect, TextAlignment alignment) override;

    // The GDI+ graphics object every operation draws with. Whoever draws
    // with it directly gets a surface on which everything drawn before has
    // reached the graphics.
    Gdiplus::GpGraphics* GetOutputGraphics() const;
    // Where the surface's bitmap sits in its target's device pixels: the
    // layer rectangle's corner for a layer, (0, 0) for other surfaces.
    PointT<long> GetReferenceOffset() const;
    // Appends the translation by the reference offset (or by its negative
    // when inverse is set), which maps what is drawn in the target's
    // coordinates into the layer's bitmap; nothing for other surfaces.
    void ApplyReferenceTransform(bool inverse);
    // Drawing done outside this class (text) marks the surface.
    void SetDirty() { mDirty = true; }
    bool IsDirty() const { return mDirty; }

    bool IsLayer() const { return mTarget != nullptr; }
    bool IsCompositingLayer() const { return mTarget != nullptr && mImage; }
    // For a layer: the part of the target it covers, in the target's device
    // pixels; zero for other surfaces.
    const RectT<long>& GetLayerRect() const { return mLayerRect; }
    // The native clip region kept from construction, if any.
    HRGN GetClipRegion() const { return mClipRegion; }

    // Appends the translation by (-0.5, -0.5) that centres GDI+'s sampling
    // on pixel centres.
    void ApplyHalfPixelShift();
    // Whoever changes the clip of the output graphics directly says so: the
    // surface then forgets what it knew of the clip.
    void NoteClipChangedDirectly();

    // Kept drawings (PinxelDrawingCache.h). A surface on a device context
    // with 32-bit pixels can keep them; others ignore the setting.
    void SetKeepsDrawings(bool keeps);
    bool KeepsDrawings() const { return mKeepsDrawings; }
    // Starts recording one drawing that stays inside bounds (current
    // coordinates); false when this surface cannot keep it now.
    bool BeginKeeping(const RectT<long>& bounds);
    // Puts the recorded drawing onto the surface, from the cache's pixels or
    // drawn and kept there.
    void EndKeeping(DrawingCache& cache);
    // Draws what was recorded so far straight onto the surface; the rest of
    // the drawing goes straight on too. Nothing when not recording.
    void StopKeeping();
    bool IsRecording() const { return mRecorder != nullptr; }

private:
    // What a saved state restores besides GDI+'s own state: what is known of
    // the clip.
    struct ClipFacts {
        // deviceBounds holds GDI+'s visible clip bounds at the identity
        // transform: with a whole-pixel translation at scale 1 the bounds in
        // current coordinates are these, moved.
        bool boundsKnown;
        RectT<long> deviceBounds;
        // The clip is the rectangle rect of device pixels (besides the
        // clip region the surface was made with).
        bool isRect;
        RectT<long> rect;
    };
    struct SavedState {
        Gdiplus::GraphicsState token;
        ClipFacts clip;
        // Saved only in the record so far: no GDI+ state stands for it yet.
        bool held;
    };
    // A state call of a recorded drawing that GDI+ has not been given yet.
    // Recording costs GDI+ nothing when a drawing saves, transforms, clips
    // and restores in pairs: the calls are held, and a restore drops its
    // save and everything after it. Whatever asks GDI+ first gets the held
    // calls made (Graphics()).
    struct HeldCall {
        enum Kind { kPush, kTransform, kClip, kAntiAlias, kInterpolation } kind;
        MatrixT<float> matrix;
        intrusive_ptr<PathInterface> path;
        std::size_t pathLength;
        FillType fill;
        int option; // a policy
    };
    // An area of device pixels known to hold one colour (0x00RRGGBB) since a
    // solid fill, but for the holes kept drawings were put into since: a
    // kept drawing over it needs no reading of the pixels beneath. Any other
    // drawing forgets it.
    struct SolidArea {
        bool valid;
        RectT<long> rect;
        std::uint32_t colour;
        std::vector<RectT<long>> holes;
    };
    static const std::size_t kMaxSolidHoles = 4096;

    OSSurfaceInterface();

    // Runs f between a PushState and its PopState; the pop also runs when
    // an error passes.
    template <class F>
    void Saved(F f);

    void MakeBitmap(long width, long height, long stride, Gdiplus::PixelFormat format, void* pixels);
    void ApplyDefaultSettings();
    void CopySettingsFrom(Gdiplus::GpGraphics* source);
    void InvertInitialTransform();
    // The layer offset of the drawing operations.
    void ApplyLayerOffset();
    // Puts this surface's pixels of the rectangle (in its reference device
    // pixels) into the graphics, replacing what is there.
    void CopyPixelsInto(Gdiplus::GpGraphics* destination, const RectT<long>& rect);
    void FlushLayer();
    void PopQuietly();
    // Saves and restores without recording: the surface's own brackets
    // around one operation.
    void PushInternal();
    void PopInternal();
    // After the clip was narrowed by the path (in current coordinates).
    void NoteClip(const PathInterface& path);
    // Fills an opaque rectangle of whole device pixels through the device
    // context, which sets exactly the pixels GDI+ would at a fraction of its
    // cost; false when the fill is not such a one.
    bool FillRectOnDevice(const ColorRGBA& colour, const RectT<float>& rect);
    // Copies an image's covered pixels straight to the device context when
    // all of them are opaque and land one to one; false leaves it to GDI+.
    // The region copies to the device context must clip to themselves: none
    // when the context clips to it already.
    HRGN RegionNotInDevice() const { return mSavedDeviceState ? nullptr : mClipRegion; }
    // The bounds of what the region of several rectangles leaves of r.
    RectT<long> RegionBoundsWithin(const RectT<long>& r) const;
    // Puts a premultiplied image's covered pixels onto the device context
    // when they land one to one: copied when all are opaque, else blended;
    // false leaves the drawing to GDI+.
    bool DrawImageOnDevice(const OSImageInterface& source, const PointT<float>& point);
    // The drawing graphics, with every held state call made on it.
    Gdiplus::GpGraphics* Graphics() const
    {
        if (!mHeld.empty())
            const_cast<OSSurfaceInterface*>(this)->ApplyHeldState();
        return mGraphics;
    }
    void ApplyHeldState();
    // True when the state calls of the drawing being recorded can be held.
    bool HoldsState() const;
    void ForgetSolid() const;
    // True when every pixel of the device rectangle is known to be the
    // colour given back.
    bool IsSolidBeneath(const RectT<long>& device, std::uint32_t* colour) const;
    // Puts recorded pixels back or draws them, with the device context lent.
    void PutKeptPixels(DrawingCache& cache, const DrawingRecorder& record, HDC dc);
    // A surface on the same device context, clip region and clip rectangle,
    // in the settings and transform the recorded drawing began with.
    OSSurfaceInterface* NewReplaySurface(const DrawingRecorder& record) const;

    GdiPlusPtr<Gdiplus::GpGraphics> mOwnedGraphics;
    Gdiplus::GpGraphics* mGraphics;
    OSSurfaceInterface* mTarget;
    intrusive_ptr<OSImageInterface> mImage;
    RectT<long> mLayerRect;
    bool mHasImage;
    bool mDirty;
    HRGN mClipRegion;
    HDC mDeviceContext;
    MatrixT<float> mInverseInitialTransform;
    std::vector<SavedState> mStates;
    std::vector<HeldCall> mHeld;
    mutable ClipFacts mClip;
    mutable Gdiplus::GpStatus mLastStatus;
    bool mKeepsDrawings;
    // The thread's GDI batch limit before keeping drawings turned batching
    // off; 0 while batching is as it was.
    DWORD mBatchLimit;
    // A device context of 32-bit pixels whose logical coordinates are its
    // device pixels, and whether the region given at creation was more than
    // one rectangle.
    bool mPlainDevice;
    bool mComplexRegion;
    // A region of several rectangles on a plain device clips through the
    // device context, whose state is saved until the surface goes; its
    // rectangles narrow the bounds of rectangle clips.
    int mSavedDeviceState;
    std::vector<RectT<long>> mRegionRects;
    mutable SolidArea mSolid;
    // While one node's drawing is recorded, and the recording's start.
    std::unique_ptr<DrawingRecorder> mRecorder;
    MatrixT<float> mRecordingTransform;
    ClipFacts mRecordingClip;
    // The bitmap kept pixels pass through; made when first needed.
    std::unique_ptr<ScratchPixels> mScratch;
    // The bitmap kept pixels are put back through.
    std::unique_ptr<ScratchPixels> mPutPixels;
};

// Lends the native device context of a surface for as long as it lives.
// While it is out, GDI+ refuses other drawing on that surface.
class ZARNUI_API ScAcquireSurfaceHDC {
public:
    // 101/30 for a surface of another back end.
    explicit ScAcquireSurfaceHDC(SurfaceInterface* surface);
    ~ScAcquireSurfaceHDC();

    ScAcquireSurfaceHDC(const ScAcquireSurfaceHDC&) = delete;
    ScAcquireSurfaceHDC& operator=(const ScAcquireSurfaceHDC&) = delete;

    // Obtained on first use, then the same every time (null when GDI+
    // refuses it).
    operator HDC();

private:
    struct Record;
    Record* mRecord;
};

} // namespace pinxel
} // namespace zarnui
