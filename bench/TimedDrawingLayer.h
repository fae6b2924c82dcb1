// A drawing supplier and surface that forward every call to real ones and
// add up the time and count of each call in a tally: where a control's paint
// spends its time inside the drawing layer. Only these two are decorated.
// Pens, brushes, shaders, fonts, paths and images pass through as the real
// objects, because the GDI+ surface downcasts each one it is handed (and
// refuses an object of another back end); a surface handed back to the
// supplier, such as a layer's target, is unwrapped for the same reason.
// Work the real surface does inside a call (the string-width measuring in
// DrawString, the state saved around text) is part of that call's time.
#pragma once

#include "PinxelInterfaces.h"

#include <windows.h>

namespace zarnbench {

namespace timed {

using zarnui::PointT;
using zarnui::RectT;
using zarnui::MatrixT;
using zarnui::UTF16String;
using zarnui::intrusive_ptr;
namespace pinxel = zarnui::pinxel;

// Every enumerator is used as an index: a wrapper method names its own call, ScTimeCall adds the
// elapsed ticks and one count to that slot of the shared Tally, and CallName turns the same number
// into a label. The values therefore have to run from 0 without gaps, and an entry added, moved or
// removed here needs the same change at the same place in kNames. The supplier's calls take 0 to
// 13 and the surface's 14 to 42.
enum Call {
    // The supplier's.
    kNewLayerSurface,
    kNewBitmapSurface,
    kNewImageSurface,
    kNewPen,
    kNewBrush,
    kSupportsLinearShaders,
    kNewLinearShader,
    kSupportsRadialShaders,
    kNewRadialShader,
    kHasCapability,
    kNewFont,
    kNewFileImage,
    kNewBufferImage,
    kNewPath,
    // The surface's.
    kPushState,
    kPopState,
    kFillRect,
    kFillPath,
    kStrokePath,
    kShadePath,
    kClipToPath,
    kGetClipBounds,
    kGetMinimumClipBounds,
    kGetMinimumHorizontalClipBounds,
    kGetMinimumVerticalClipBounds,
    kIsWithinClipBounds,
    kTransform,
    kGetTransform,
    kDrawString,
    kDrawMultiLineString,
    kMeasureString,
    kMeasureStringWithFont,
    kMeasureMaximumMultiLineStringWidth,
    kDrawImage,
    kDrawImageAt,
    kGetImage,
    kSetInterpolationPolicy,
    kGetInterpolationPolicy,
    kSetAntiAliasPolicy,
    kGetAntiAliasPolicy,
    kFlush,
    // This slot and the next count just the calls made on the wrapper. A call the real surface
    // makes to its own DoDrawString goes to the real object, not back through TimedSurface, so its
    // time stays in the slot of the outer call.
    kDoDrawString,
    kDoDrawMultiLineString,
    // Not a call but the number of them, 43 with the list as it stands. It sizes the tally's
    // arrays and ends their loops, so it has to stay last.
    kCallCount
};

// The argument must be a real call: kCallCount itself would read one past the end of the table.
// The returned text is a string literal, so it stays valid for the whole run and is not freed.
inline const char* CallName(Call c)
{
    static const char* const kNames[] = {
        "NewLayerSurface",
        "NewBitmapSurface",
        "NewImageSurface",
        "NewPen",
        "NewBrush",
        "SupportsLinearShaders",
        "NewLinearShader",
        "SupportsRadialShaders",
        "NewRadialShader",
        "HasCapability",
        "NewFont",
        "NewFileImage",
        "NewBufferImage",
        "NewPath",
        "PushState",
        "PopState",
        "FillRect",
        "FillPath",
        "StrokePath",
        "ShadePath",
        "ClipToPath",
        "GetClipBounds",
        "GetMinimumClipBounds",
        "GetMinimumHorizontalClipBounds",
        "GetMinimumVerticalClipBounds",
        "IsWithinClipBounds",
        "Transform",
        "GetTransform",
        "DrawString",
        "DrawMultiLineString",
        "MeasureString",
        "MeasureStringWithFont",
        "MeasureMaximumMultiLineStringWidth",
        "DrawImage",
        "DrawImageAt",
        "GetImage",
        "SetInterpolationPolicy",
        "GetInterpolationPolicy",
        "SetAntiAliasPolicy",
        "GetAntiAliasPolicy",
        "Flush",
        "DoDrawString",
        "DoDrawMultiLineString",
    };
    // Compares the number of names with the number of calls, not their order. A missing name stops
    // the build, but two swapped names would compile and put times under the wrong label.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kCallCount, "a name for every call");
    return kNames[c];
}

// A single reading means nothing by itself; just the difference between two readings is used.
// Divided by TicksPerSecond it gives seconds: at 10,000,000 ticks a second, a difference of 25,000
// is 0.0025 s, or 2.5 ms.
inline long long Ticks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// The system fixes this frequency at boot, so a report can fetch it once and use it for every
// slot. It is returned as a double so that dividing whole ticks by it keeps the fraction.
inline double TicksPerSecond()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(frequency.QuadPart);
}

// Time (in counter ticks) and count per call since the last reset.
struct Tally {
    // Indexed by Call. Each slot holds the sum over all calls of that kind, so the mean is
    // ticks[c] / count[c], which needs a check for a count of 0 first.
    long long ticks[kCallCount];
    long count[kCallCount];

    // The arrays have no initial values of their own, and the timers only add to them, so they
    // must be cleared before the first call is timed.
    Tally() { Reset(); }
    // Call this between paints, not from inside a timed call: a ScTimeCall still open at that
    // moment would later add its full time, including the part before the reset, to the cleared
    // tally.
    void Reset()
    {
        for (int i = 0; i < kCallCount; ++i) {
            ticks[i] = 0;
            count[i] = 0;
        }
    }
    // Adds the slots as they are, without taking out nested time. Should one timed call run inside
    // another, the inner time counts twice: an outer call of 100 ticks containing an inner one of
    // 40 gives 140.
    long long TotalTicks() const
    {
        long long sum = 0;
        for (int i = 0; i < kCallCount; ++i)
            sum += ticks[i];
        return sum;
    }
};

// Adds the time of its scope to one call of the tally, also when an error
// passes.
class ScTimeCall {
public:
    ScTimeCall(Tally* tally, Call call) : mTally(tally), mCall(call), mStart(Ticks()) {}
    // Runs after the forwarded call has returned and its result has been built, or while an
    // exception unwinds the scope. A call that throws is thus counted like one that succeeds.
    ~ScTimeCall()
    {
        mTally->ticks[mCall] += Ticks() - mStart;
        ++mTally->count[mCall];
    }
    // A copy would have its own destructor and add the same scope to the tally a second time.
    ScTimeCall(const ScTimeCall&) = delete;
    ScTimeCall& operator=(const ScTimeCall&) = delete;

private:
    // Borrowed, so the tally has to outlive the scope being timed.
    Tally* mTally;
    Call mCall;
    // Declared last so that it is initialized last: members are set in the order of their
    // declaration, and the clock is read once the other two are stored.
    long long mStart;
};

class TimedSupplier;

// Holds the real surface for as long as it lives.
class TimedSurface : public pinxel::SurfaceInterface {
public:
    // Takes a reference on the real surface but just borrows the tally. The tally must outlive
    // every surface that writes to it, including one still held after the supplier that made it is
    // gone.
    TimedSurface(pinxel::SurfaceInterface* inner, Tally* tally) : mInner(inner), mTally(tally) {}
    TimedSurface(const TimedSurface&) = delete;
    TimedSurface& operator=(const TimedSurface&) = delete;

    // Lends the real surface without adding a reference for the caller, so the pointer is good
    // only while this wrapper or another holder keeps the surface alive. NewLayerSurface uses it
    // to unwrap its target.
    pinxel::SurfaceInterface* Inner() const { return mInner.get(); }

    void PushState() override
    {
        // The timer has to be a named local declared before the forwarded call, here and in the
        // methods below. An unnamed temporary would be destroyed at the end of its own statement
        // and would time nothing.
        ScTimeCall t(mTally, kPushState);
        mInner->PushState();
    }
    void PopState() override
    {
        ScTimeCall t(mTally, kPopState);
        mInner->PopState();
    }
    void FillRect(const pinxel::ColorRGBA& colour, const RectT<float>& rect) override
    {
        ScTimeCall t(mTally, kFillRect);
        mInner->FillRect(colour, rect);
    }
    void FillPath(const pinxel::BrushInterface& brush, const pinxel::PathInterface& path,
                  pinxel::FillType fill) override
    {
        ScTimeCall t(mTally, kFillPath);
        mInner->FillPath(brush, path, fill);
    }
    void StrokePath(const pinxel::PenInterface& pen, const pinxel::PathInterface& path) override
    {
        ScTimeCall t(mTally, kStrokePath);
        mInner->StrokePath(pen, path);
    }
    void ShadePath(const pinxel::ShaderInterface& shader, const pinxel::PathInterface& path,
                   pinxel::FillType fill) override
    {
        ScTimeCall t(mTally, kShadePath);
        mInner->ShadePath(shader, path, fill);
    }
    void ClipToPath(const pinxel::PathInterface& path, pinxel::FillType fill) override
    {
        ScTimeCall t(mTally, kClipToPath);
        mInner->ClipToPath(path, fill);
    }
    RectT<long> GetClipBounds() const override
    {
        // A const method can still record its time, because const protects the pointer mTally and
        // not the tally it points to.
        ScTimeCall t(mTally, kGetClipBounds);
        // The return value is made before the local timer is destroyed, so the forwarded call
        // falls inside the measured time even though it stands in the return statement.
        return mInner->GetClipBounds();
    }
    RectT<long> GetMinimumClipBounds(const RectT<long>& r) const override
    {
        ScTimeCall t(mTally, kGetMinimumClipBounds);
        return mInner->GetMinimumClipBounds(r);
    }
    RectT<long> GetMinimumHorizontalClipBounds(const RectT<long>& r) const override
    {
        ScTimeCall t(mTally, kGetMinimumHorizontalClipBounds);
        return mInner->GetMinimumHorizontalClipBounds(r);
    }
    RectT<long> GetMinimumVerticalClipBounds(const RectT<long>& r) const override
    {
        ScTimeCall t(mTally, kGetMinimumVerticalClipBounds);
        return mInner->GetMinimumVerticalClipBounds(r);
    }
    bool IsWithinClipBounds(const RectT<long>& r) const override
    {
        ScTimeCall t(mTally, kIsWithinClipBounds);
        return mInner->IsWithinClipBounds(r);
    }
    void Transform(const MatrixT<float>& matrix) override
    {
        ScTimeCall t(mTally, kTransform);
        mInner->Transform(matrix);
    }
    void GetTransform(MatrixT<float>& matrix) const override
    {
        ScTimeCall t(mTally, kGetTransform);
        mInner->GetTransform(matrix);
    }
    void DrawString(const pinxel::BrushInterface& brush, const pinxel::FontInterface& font,
                    const unsigned short* text, const PointT<float>& point, pinxel::TextAlignment alignment,
                    pinxel::TextTruncation truncation, float width) override
    {
        ScTimeCall t(mTally, kDrawString);
        mInner->DrawString(brush, font, text, point, alignment, truncation, width);
    }
    void DrawMultiLineString(const pinxel::BrushInterface& brush, const pinxel::FontInterface& font,
                             const unsigned short* text, const RectT<float>& rect,
                             pinxel::TextAlignment alignment) override
    {
        ScTimeCall t(mTally, kDrawMultiLineString);
        mInner->DrawMultiLineString(brush, font, text, rect, alignment);
    }
    float MeasureString(const pinxel::FontInterface& font, const unsigned short* text, long length) override
    {
        ScTimeCall t(mTally, kMeasureString);
        return mInner->MeasureString(font, text, length);
    }
    float MeasureStringWithFont(const pinxel::FontInterface& font, const unsigned short* text, float layoutWidth,
                                long length) override
    {
        ScTimeCall t(mTally, kMeasureStringWithFont);
        return mInner->MeasureStringWithFont(font, text, layoutWidth, length);
    }
    float MeasureMaximumMultiLineStringWidth(const pinxel::FontInterface& font, const UTF16String& text) override
    {
        ScTimeCall t(mTally, kMeasureMaximumMultiLineStringWidth);
        return mInner->MeasureMaximumMultiLineStringWidth(font, text);
    }
    // Defined below TimedSupplier, because unwrapping the supplier argument needs that class to be
    // complete for the dynamic_cast and for Inner().
    void DrawImage(const pinxel::SupplierInterface& supplier, const pinxel::ImageInterface& image,
                   const RectT<float>& destination, const RectT<float>* source, float opacity) override;
    void DrawImageAt(const pinxel::ImageInterface& image, const PointT<float>& point, float opacity) override
    {
        ScTimeCall t(mTally, kDrawImageAt);
        mInner->DrawImageAt(image, point, opacity);
    }
    // The image comes back as the real object, not a wrapper, so it can be handed straight to
    // DrawImage or DrawImageAt.
    intrusive_ptr<pinxel::ImageInterface> GetImage() override
    {
        ScTimeCall t(mTally, kGetImage);
        return mInner->GetImage();
    }
    void SetInterpolationPolicy(pinxel::InterpolationPolicy policy) override
    {
        ScTimeCall t(mTally, kSetInterpolationPolicy);
        mInner->SetInterpolationPolicy(policy);
    }
    pinxel::InterpolationPolicy GetInterpolationPolicy() const override
    {
        ScTimeCall t(mTally, kGetInterpolationPolicy);
        return mInner->GetInterpolationPolicy();
    }
    void SetAntiAliasPolicy(pinxel::AntiAliasPolicy policy) override
    {
        ScTimeCall t(mTally, kSetAntiAliasPolicy);
        mInner->SetAntiAliasPolicy(policy);
    }
    pinxel::AntiAliasPolicy GetAntiAliasPolicy() const override
    {
        ScTimeCall t(mTally, kGetAntiAliasPolicy);
        return mInner->GetAntiAliasPolicy();
    }
    void Flush() override
    {
        ScTimeCall t(mTally, kFlush);
        mInner->Flush();
    }
    void DoDrawString(const pinxel::BrushInterface& brush, const pinxel::FontInterface& font,
                      const unsigned short* text, const PointT<float>& point,
                      pinxel::TextAlignment alignment) override
    {
        ScTimeCall t(mTally, kDoDrawString);
        mInner->DoDrawString(brush, font, text, point, alignment);
    }
    void DoDrawMultiLineString(const pinxel::BrushInterface& brush, const pinxel::FontInterface& font,
                               const unsigned short* text, const RectT<float>& rect,
                               pinxel::TextAlignment alignment) override
    {
        ScTimeCall t(mTally, kDoDrawMultiLineString);
        mInner->DoDrawMultiLineString(brush, font, text, rect, alignment);
    }

private:
    intrusive_ptr<pinxel::SurfaceInterface> mInner;
    Tally* mTally;
};

// Borrows the real supplier, which must outlive it. The surfaces it makes
// are timed into the same tally.
class TimedSupplier : public pinxel::SupplierInterface {
public:
    TimedSupplier(const pinxel::SupplierInterface* inner, Tally* tally) : mInner(inner), mTally(tally)
    {
        // The setting is read once, here, and set on this object. A later change on the real
        // supplier is not carried over, so make it before constructing the wrapper or make it on
        // both.
        SetShadersEnabled(inner->GetShadersEnabled());
    }
    TimedSupplier(const TimedSupplier&) = delete;
    TimedSupplier& operator=(const TimedSupplier&) = delete;

    const pinxel::SupplierInterface* Inner() const { return mInner; }

    pinxel::SurfaceInterface* NewLayerSurface(pinxel::SurfaceInterface* target, int flag,
                                              const RectT<long>* bounds) const override
    {
        // The timer covers the whole body, so the figures for the three surface-making calls also
        // include the small cost of making the TimedSurface.
        ScTimeCall t(mTally, kNewLayerSurface);
        // The cast gives null both for a null target and for a surface that is not wrapped. In
        // either case the target is passed on as it came, and only a TimedSurface is replaced by
        // the real surface inside it.
        TimedSurface* timed = dynamic_cast<TimedSurface*>(target);
        return Wrap(mInner->NewLayerSurface(timed ? timed->Inner() : target, flag, bounds));
    }
    pinxel::SurfaceInterface* NewBitmapSurface(long width, long height) const override
    {
        ScTimeCall t(mTally, kNewBitmapSurface);
        return Wrap(mInner->NewBitmapSurface(width, height));
    }
    pinxel::SurfaceInterface* NewImageSurface(long width, long height, long stride, pinxel::PixelFormat format,
                                              void* pixels) const override
    {
        ScTimeCall t(mTally, kNewImageSurface);
        return Wrap(mInner->NewImageSurface(width, height, stride, format, pixels));
    }
    // What the real supplier returns is passed on untouched, and no reference is kept here, so the
    // caller handles its lifetime just as it would without the wrapper.
    pinxel::PenInterface* NewPen(const pinxel::ColorRGBA& colour, float width) const override
    {
        ScTimeCall t(mTally, kNewPen);
        return mInner->NewPen(colour, width);
    }
    pinxel::BrushInterface* NewBrush(const pinxel::ColorRGBA& colour) const override
    {
        ScTimeCall t(mTally, kNewBrush);
        return mInner->NewBrush(colour);
    }
    bool SupportsLinearShaders() const override
    {
        ScTimeCall t(mTally, kSupportsLinearShaders);
        // This asks the real supplier on every call and does not consult the setting copied in the
        // constructor.
        return mInner->SupportsLinearShaders();
    }
    pinxel::LinearShaderInterface* NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                   const pinxel::ColorRGBA* colours, const float* positions,
                                                   long count) const override
    {
        ScTimeCall t(mTally, kNewLinearShader);
        return mInner->NewLinearShader(start, end, colours, positions, count);
    }
    bool SupportsRadialShaders() const override
    {
        ScTimeCall t(mTally, kSupportsRadialShaders);
        return mInner->SupportsRadialShaders();
    }
    pinxel::RadialShaderInterface* NewRadialShader(const PointT<float>& centre, const PointT<float>& pointOnCircle,
                                                   const pinxel::ColorRGBA& centreColour,
                                                   const pinxel::ColorRGBA& surroundColour) const override
    {
        ScTimeCall t(mTally, kNewRadialShader);
        return mInner->NewRadialShader(centre, pointOnCircle, centreColour, surroundColour);
    }
    bool HasCapability() const override
    {
        ScTimeCall t(mTally, kHasCapability);
        return mInner->HasCapability();
    }
    pinxel::FontInterface* NewFont(const unsigned short* family, const unsigned short* style,
                                   float size) const override
    {
        ScTimeCall t(mTally, kNewFont);
        return mInner->NewFont(family, style, size);
    }
    pinxel::ImageInterface* NewFileImage(pinxel::ImageFileType kind, const void* data, long size) const override
    {
        ScTimeCall t(mTally, kNewFileImage);
        return mInner->NewFileImage(kind, data, size);
    }
    pinxel::ImageInterface* NewBufferImage(long width, long height, long stride, pinxel::PixelFormat format,
                                           void* pixels) const override
    {
        ScTimeCall t(mTally, kNewBufferImage);
        return mInner->NewBufferImage(width, height, stride, format, pixels);
    }
    pinxel::PathInterface* NewPath() const override
    {
        ScTimeCall t(mTally, kNewPath);
        return mInner->NewPath();
    }

    using pinxel::SupplierInterface::NewLinearShader;

private:
    // The wrapper takes over the real surface (count 0); null stays null.
    pinxel::SurfaceInterface* Wrap(pinxel::SurfaceInterface* surface) const
    {
        // Without this check a failed creation would come back as a non-null wrapper around
        // nothing, the caller's null test would pass, and the first drawing call would dereference
        // null.
        if (!surface)
            return nullptr;
        // The count goes from 0 to 1 here, to 2 when the wrapper takes its own reference, and back
        // to 1 when this holder leaves the scope, so the wrapper ends as the one owner. If the
        // allocation throws, the count falls from 1 to 0 instead.
        intrusive_ptr<pinxel::SurfaceInterface> hold(surface); // deleted should the wrapper not be made
        return new TimedSurface(surface, mTally);
    }

    // A plain pointer that adds no reference, unlike the surface's mInner.
    const pinxel::SupplierInterface* mInner;
    Tally* mTally;
};

// The real surface must be given the real supplier, so a TimedSupplier is unwrapped first and any
// other supplier is passed on unchanged. Calls the real surface makes on that supplier while
// drawing are therefore not tallied separately; their time is part of DrawImage.
inline void TimedSurface::DrawImage(const pinxel::SupplierInterface& supplier, const pinxel::ImageInterface& image,
                                    const RectT<float>& destination, const RectT<float>* source, float opacity)
{
    ScTimeCall t(mTally, kDrawImage);
    // Casting the address rather than the reference makes a mismatch give null, where a reference
    // cast would throw std::bad_cast.
    const TimedSupplier* timed = dynamic_cast<const TimedSupplier*>(&supplier);
    // Both branches are lvalues of the same const interface type, so the conditional yields a
    // reference and copies no supplier.
    mInner->DrawImage(timed ? *timed->Inner() : supplier, image, destination, source, opacity);
}

} // namespace timed

} // namespace zarnbench
