// What every GDI+ drawing object shares: the drawing errors (facility 101),
// the one routine that turns a failing GDI+ status into an error, the
// conversions between the drawing layer's values and GDI+'s, and the owner
// of one flat-API GDI+ object.
#pragma once

#include "NativeObjectCounts.h"
#include "PinxelTypes.h"
#include "ZarnUIAPI.h"

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

namespace zarnui {
namespace pinxel {

// Keys of the drawing errors; the codes are the names' suffixes.
namespace errors {

constexpr const char kInitializationKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/GDIPlus/Intitialization=Unable to initialize GDI+.";
constexpr const char kNotInitializedKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/GDIPlus/NotIntitialized=GDI+ not initialized.";
constexpr const char kUnsupportedPixelFormatKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnsupportedPixelFormat=Unsupported Pixel Format.";
constexpr const char kUnknownAntiAliasPolicyKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnknownAntiAliasPolicy=Unknown Anti-Alias Policy.";
constexpr const char kUnknownInterpolationPolicyKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnknownInterpolationPolicy=Unknown Interpolation Policy.";
constexpr const char kUnknownFillTypeKey[] = "$$$/zarn/pinxel/Error/OSSupplier/UnknownFillType=Unknown Fill Type.";
constexpr const char kUnknownLineCapKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnknownLineCapType=Unknown Line Cap Type.";
constexpr const char kUnknownLineJoinKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnknownLineJoinType=Unknown Line Join Type.";
constexpr const char kUnableToReadImageFileKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnableToReadImageFile=Unable to read image file.";
constexpr const char kUnableToCreateImageBufferKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnableToCreateImageBuffer=Unable to create image buffer.";
constexpr const char kUnspecifiedKey[] = "$$$/zarn/pinxel/Error/OSSupplier/Unspecified=Unspecified drawing error.";
// A drawing object of another back end handed to a GDI+ one.
constexpr const char kForeignObjectKey[] =
    "$$$/zarnui/pinxel/Error/OSSupplier/Unspecified=Unspecified drawing error.";
constexpr const char kUnableToCreateSurfaceKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/UnableToCreateSurface=Unable to create drawing surface.";
constexpr const char kUnableToCreateFontKey[] = "$$$/zarn/pinxel/Error/OSSupplier/UnableToCreateFont=Unable to create font.";
constexpr const char kInvalidSurfaceImageKey[] =
    "$$$/zarn/pinxel/Error/OSSupplier/InvalidSurfaceImage=Invalid surface image.";

enum {
    kInitialization = 20,
    kNotInitialized = 21,
    kUnsupportedPixelFormat = 22,
    kUnknownAntiAliasPolicy = 23,
    kUnknownInterpolationPolicy = 24,
    kUnknownFillType = 25,
    kUnknownLineCap = 26,
    kUnknownLineJoin = 27,
    kUnableToReadImageFile = 28,
    kUnableToCreateImageBuffer = 29,
    kUnspecified = 30,
    kUnableToCreateSurface = 31,
    kUnableToCreateFont = 34,
    kInvalidSurfaceImage = 35
};

} // namespace errors

// Nothing for Ok; any other status raises the key and code (level 1,
// facility 101), reported unless the process runs over a remote desktop
// connection.
ZARNUI_API void CheckGdiplusStatus(Gdiplus::GpStatus status, const char* key = errors::kUnspecifiedKey,
                                   long code = errors::kUnspecified);

// Raises the conversion errors of the tables below (level 1, facility 101,
// reported).
[[noreturn]] ZARNUI_API void ThrowDrawingError(const char* key, long code);

// The caller's drawing object as the GDI+ class it must be; an object of
// another back end raises 101/30 with the foreign-object key.
template <class To, class From>
const To& ToGdiPlusObject(const From& object)
{
    return *zarncore::CheckedCast<const To>(&object, errors::kForeignObjectKey, errors::kUnspecified);
}
template <class To, class From>
To& ToGdiPlusObject(From& object)
{
    return *zarncore::CheckedCast<To>(&object, errors::kForeignObjectKey, errors::kUnspecified);
}

// Each component times 255, halves upward, low 8 bits kept; not clamped.
ZARNUI_API Gdiplus::ARGB ToGdiplusColor(const ColorRGBA& colour);

// 101/22 for a value outside the drawing layer's table.
ZARNUI_API Gdiplus::PixelFormat ToGdiplusPixelFormat(PixelFormat format);

// 101/23 for a policy outside the table.
ZARNUI_API Gdiplus::SmoothingMode ToGdiplusSmoothingMode(AntiAliasPolicy policy);
ZARNUI_API Gdiplus::TextRenderingHint ToGdiplusTextRenderingHint(AntiAliasPolicy policy);
// Every documented smoothing mode maps to the nearest policy (high speed is
// none, 8 x 8 anti-aliasing is anti-alias); anything else raises 101/23.
ZARNUI_API AntiAliasPolicy FromGdiplusSmoothingMode(Gdiplus::SmoothingMode mode);

// 101/24 for a policy outside the table.
ZARNUI_API Gdiplus::InterpolationMode ToGdiplusInterpolationMode(InterpolationPolicy policy);
// Every documented mode maps to the nearest policy: the bicubic ones are the
// kernel GDI+ uses for high quality (and what GDI+ may report after high
// quality was set), high-quality bilinear is high quality too. Invalid and
// undocumented values raise 101/24.
ZARNUI_API InterpolationPolicy FromGdiplusInterpolationMode(Gdiplus::InterpolationMode mode);

// 101/25 for a fill type other than 0 or 1.
ZARNUI_API Gdiplus::FillMode ToGdiplusFillMode(FillType fill);

// 101/26 both ways for a cap outside the table.
ZARNUI_API Gdiplus::LineCap ToGdiplusLineCap(LineCap cap);
ZARNUI_API LineCap FromGdiplusLineCap(Gdiplus::LineCap cap);

// 101/27 both ways for a join outside the table.
ZARNUI_API Gdiplus::LineJoin ToGdiplusLineJoin(LineJoin join);
ZARNUI_API LineJoin FromGdiplusLineJoin(Gdiplus::LineJoin join);

// Which native count each kind of flat-API object belongs to.
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpGraphics*) { return utility::kGdiPlusGraphics; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpImage*) { return utility::kGdiPlusImage; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpBrush*) { return utility::kGdiPlusBrush; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpPen*) { return utility::kGdiPlusPen; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpPath*) { return utility::kGdiPlusPath; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpFont*) { return utility::kGdiPlusFont; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpFontFamily*) { return utility::kGdiPlusFontFamily; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpStringFormat*) { return utility::kGdiPlusStringFormat; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpMatrix*) { return utility::kGdiPlusMatrix; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpRegion*) { return utility::kGdiPlusRegion; }
inline utility::NativeObjectKind NativeKindOf(Gdiplus::GpImageAttributes*)
{
    return utility::kGdiPlusImageAttributes;
}

// How each kind of flat-API object is deleted.
inline void DeleteGdiPlusObject(Gdiplus::GpGraphics* p) { Gdiplus::DllExports::GdipDeleteGraphics(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpImage* p) { Gdiplus::DllExports::GdipDisposeImage(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpBitmap* p) { Gdiplus::DllExports::GdipDisposeImage(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpBrush* p) { Gdiplus::DllExports::GdipDeleteBrush(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpSolidFill* p) { Gdiplus::DllExports::GdipDeleteBrush(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpLineGradient* p) { Gdiplus::DllExports::GdipDeleteBrush(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpPathGradient* p) { Gdiplus::DllExports::GdipDeleteBrush(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpPen* p) { Gdiplus::DllExports::GdipDeletePen(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpPath* p) { Gdiplus::DllExports::GdipDeletePath(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpFont* p) { Gdiplus::DllExports::GdipDeleteFont(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpFontFamily* p) { Gdiplus::DllExports::GdipDeleteFontFamily(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpStringFormat* p) { Gdiplus::DllExports::GdipDeleteStringFormat(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpMatrix* p) { Gdiplus::DllExports::GdipDeleteMatrix(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpRegion* p) { Gdiplus::DllExports::GdipDeleteRegion(p); }
inline void DeleteGdiPlusObject(Gdiplus::GpImageAttributes* p) { Gdiplus::DllExports::GdipDisposeImageAttributes(p); }

// Sole owner of one flat-API GDI+ object, with the last status a call on it
// returned (for the getters, which record a failure instead of raising).
// What a creation call leaves in out() is counted created, what the holder
// deletes counted released (NativeObjectCounts.h); an object handed over
// through the constructor or reset() is one already counted, such as one
// another holder released.
template <class T>
class GdiPlusPtr {
public:
    // The out parameter of one creation call: once the call's whole
    // expression has run (or an error passes it), an object left in the
    // holder is counted.
    class Out {
    public:
        explicit Out(T** slot) : mSlot(slot) {}
        ~Out()
        {
            if (*mSlot)
                utility::CountNativeObjectCreated(NativeKindOf(*mSlot));
        }
        Out(const Out&) = delete;
        Out& operator=(const Out&) = delete;
        operator T**() const { return mSlot; }

    private:
        T** mSlot;
    };

    GdiPlusPtr() : mObject(nullptr), mLastStatus(Gdiplus::Ok) {}
    explicit GdiPlusPtr(T* p) : mObject(p), mLastStatus(Gdiplus::Ok) {}
    ~GdiPlusPtr() { reset(); }

    GdiPlusPtr(const GdiPlusPtr&) = delete;
    GdiPlusPtr& operator=(const GdiPlusPtr&) = delete;

    T* get() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    void reset(T* p = nullptr)
    {
        if (p == mObject)
            return;
        T* old = mObject;
        mObject = p;
        if (old) {
            DeleteGdiPlusObject(old);
            utility::CountNativeObjectReleased(NativeKindOf(old));
        }
    }
    T* release()
    {
        T* p = mObject;
        mObject = nullptr;
        return p;
    }
    // For the creation functions' out parameter; deletes what was held.
    Out out()
    {
        reset();
        return Out(&mObject);
    }

    // Keeps the status and hands it back, so calls read
    // CheckGdiplusStatus(holder.Record(GdipSomething(holder.get(), ...))).
    Gdiplus::GpStatus Record(Gdiplus::GpStatus status) const
    {
        mLastStatus = status;
        return status;
    }
    Gdiplus::GpStatus GetLastStatus() const { return mLastStatus; }

private:
    T* mObject;
    mutable Gdiplus::GpStatus mLastStatus;
};

} // namespace pinxel
} // namespace zarnui
