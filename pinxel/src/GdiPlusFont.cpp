#include "GdiPlusFont.h"

#include "GdiPlusObjectAccess.h"
#include "OSSurface.h"
#include "StringWidthCache.h"
#include "Threads.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

const UTF16Char kCR = 0x000D;
const UTF16Char kLF = 0x000A;

// The C locale's isdigit and ispunct, whatever locale the host set.
bool IsAsciiDigit(UTF16Char c) { return c >= '0' && c <= '9'; }
bool IsAsciiPunctuation(UTF16Char c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

const WCHAR* AsWide(const unsigned short* text) { return reinterpret_cast<const WCHAR*>(text); }

int ParseStyle(const unsigned short* style)
{
    if (!style)
        return FontStyleRegular;
    const UTF16String s(style);
    if (s == UTF16String(L"Bold"))
        return FontStyleBold;
    if (s == UTF16String(L"Italic"))
        return FontStyleItalic;
    if (s == UTF16String(L"Bold Italic"))
        return FontStyleBoldItalic;
    return FontStyleRegular;
}

// A 4 x 4 bitmap to measure on when no surface is at hand.
struct MeasuringContext {
    GdiPlusPtr<GpBitmap> bitmap;
    GdiPlusPtr<GpGraphics> graphics; // after the bitmap: deleted first

    MeasuringContext()
    {
        CheckGdiplusStatus(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRGB, nullptr, bitmap.out()),
                           errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
        GpImage* image = bitmap.get();
        CheckGdiplusStatus(GdipGetImageGraphicsContext(image, graphics.out()),
                           errors::kUnableToCreateImageBufferKey, errors::kUnableToCreateImageBuffer);
        CheckGdiplusStatus(GdipSetTextRenderingHint(graphics.get(), TextRenderingHintSystemDefault));
    }
};

// Made once and kept until the process ends: deleting it from a static
// destructor could run after the host has shut GDI+ down.
MeasuringContext* gSharedContext = nullptr;
zarncore::utility::OnceFlag gSharedContextOnce;
// GDI+ answers ObjectBusy for a graphics object in use on Windows but not
// under every implementation; this flag gives the same answer everywhere.
std::atomic_flag gSharedContextBusy = ATOMIC_FLAG_INIT;

MeasuringContext& SharedContext()
{
    zarncore::utility::CallOnce(gSharedContextOnce, [] { gSharedContext = new MeasuringContext; });
    return *gSharedContext;
}

GpStatus MeasureOnSharedContext(const OSFontInterface& font, const unsigned short* text, long length,
                                float layoutWidth, RectF* bounds)
{
    MeasuringContext& shared = SharedContext();
    if (gSharedContextBusy.test_and_set(std::memory_order_acquire))
        return ObjectBusy;
    GpStatus status = Ok;
    try {
        status = MeasureTextBounds(shared.graphics.get(), font, text, length, layoutWidth, bounds);
    } catch (...) {
        gSharedContextBusy.clear(std::memory_order_release);
        throw;
    }
    gSharedContextBusy.clear(std::memory_order_release);
    return status;
}

// The widths of single lines the fonts measured themselves, kept as the
// surfaces keep theirs (StringWidthCache.h): a truncated label is measured
// at every draw, and each measuring costs GDI+ a layout and a drawing of the
// label's ink (about 300 µs under Wine), ten times its drawing's share.
// Kept apart from the surfaces' widths, which other graphics measured.
struct FontWidths {
    std::mutex mutex;
    std::map<MSCKey, float> widths;
};

// A full cache starts over: the labels of one window's paint fit many times.
const std::size_t kMaxFontWidths = 1024;

FontWidths& KeptFontWidths()
{
    static FontWidths* kept = new FontWidths; // fonts may measure during static destruction
    return *kept;
}

// The font's own measuring: on the shared context, or on a private one
// while the shared one is in use.
float MeasureText(const OSFontInterface& font, const unsigned short* text, long length, float layoutWidth)
{
    const long measured = TextLength(text, length);
    const bool keep = layoutWidth == 0 && measured > 0;
    MSCKey key;
    if (keep) {
        key = MSCKey(UTF16String(text, std::size_t(measured)), font.GetFamilyName(), font.GetSize(),
                     font.GetStyle());
        FontWidths& kept = KeptFontWidths();
        std::lock_guard<std::mutex> lock(kept.mutex);
        const auto found = kept.widths.find(key);
        if (found != kept.widths.end())
            return found->second;
    }
    RectF bounds(0, 0, layoutWidth, 0);
    const GpStatus status = MeasureOnSharedContext(font, text, length, layoutWidth, &bounds);
    if (status == ObjectBusy) {
        MeasuringContext own;
        bounds = RectF(0, 0, layoutWidth, 0);
        CheckGdiplusStatus(MeasureTextBounds(own.graphics.get(), font, text, length, layoutWidth, &bounds));
    } else {
        CheckGdiplusStatus(status);
    }
    if (!keep)
        return bounds.Height;
    // Only a measuring that succeeded gets here: a failure is tried again.
    FontWidths& kept = KeptFontWidths();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.widths.size() >= kMaxFontWidths)
        kept.widths.clear();
    kept.widths.emplace(std::move(key), bounds.Width);
    return bounds.Width;
}

struct FreeBuffer {
    void operator()(void* p) const { std::free(p); }
};

// Draws the padded text shifted left by its typographic width into a bitmap
// a little wider than the text has units, and widens the bounds by the
// rightmost column that received ink.
GpStatus AddInkOverhang(const OSFontInterface& font, const UTF16String& padded, long length, RectF* bounds)
{
    const double rows = std::ceil(double(font.GetSize()));
    const double columns = double(length) + 2;
    if (!(rows >= 1))
        return InvalidParameter;
    const double stride = columns * 4;
    if (stride * rows > double(INT_MAX))
        return OutOfMemory;
    std::unique_ptr<void, FreeBuffer> buffer(std::calloc(std::size_t(stride * rows), 1));
    if (!buffer)
        return OutOfMemory;

    GdiPlusPtr<GpBitmap> bitmap;
    GpStatus status = GdipCreateBitmapFromScan0(INT(columns), INT(rows), INT(stride), PixelFormat32bppRGB,
                                                static_cast<BYTE*>(buffer.get()), bitmap.out());
    if (status != Ok)
        return status;
    GdiPlusPtr<GpGraphics> graphics;
    GpImage* image = bitmap.get();
    status = GdipGetImageGraphicsContext(image, graphics.out());
    if (status != Ok)
        return status;
    const TextRenderingHint hint = UseClearType(MatrixT<float>(true), true) ? TextRenderingHintClearTypeGridFit
                                                                            : TextRenderingHintAntiAliasGridFit;
    status = GdipSetTextRenderingHint(graphics.get(), hint);
    if (status != Ok)
        return status;
    GdiPlusPtr<GpSolidFill> white;
    status = GdipCreateSolidFill(0xFFFFFFFF, white.out());
    if (status != Ok)
        return status;

    const RectF layout(-bounds->Width, 0, 100000, 100000);
    status = GdipDrawString(graphics.get(), AsWide(padded.c_str()), INT(padded.size()), font.GetGdiplusFont(),
                            &layout, nullptr, white.get());
    if (status != Ok)
        return status;
    GdipFlush(graphics.get(), FlushIntentionSync);

    const UINT32* pixels = static_cast<const UINT32*>(buffer.get());
    const long width = long(columns);
    const long height = long(rows);
    long inked = 0;
    for (long x = width - 1; x >= 0 && inked == 0; --x)
        for (long y = 0; y < height; ++y)
            if ((pixels[y * width + x] & 0x00FFFFFF) != 0) {
                inked = x;
                break;
            }
    bounds->Width += REAL(inked);
    return Ok;
}

} // namespace

void DisposeFontWidths()
{
    FontWidths& kept = KeptFontWidths();
    std::lock_guard<std::mutex> lock(kept.mutex);
    std::map<MSCKey, float>().swap(kept.widths);
}

long TextLength(const unsigned short* text, long length)
{
    if (!text)
        return 0;
    if (length >= 0)
        return length;
    long n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

GpStringFormat* GenericTypographicFormat()
{
    GpStringFormat* format = nullptr;
    CheckGdiplusStatus(GdipStringFormatGetGenericTypographic(&format));
    return format;
}

bool LineBreaksAsLineFeeds(const unsigned short* text, long length, UTF16String* out)
{
    length = TextLength(text, length);
    long i = 0;
    while (i < length && text[i] != '\r')
        ++i;
    if (i == length)
        return false;
    if (!out)
        return true;
    out->assign(text, text + i);
    for (; i < length; ++i) {
        if (text[i] != '\r')
            out->push_back(text[i]);
        else if (i + 1 >= length || text[i + 1] != '\n')
            out->push_back('\n');
    }
    return true;
}

bool PadTextForLayout(const unsigned short* text, long length, UTF16String* padded)
{
    length = TextLength(text, length);
    if (length <= 3)
        return false;

    // A CR may only end the text, alone or before a final LF.
    for (long i = 0; i < length; ++i) {
        if (text[i] != kCR)
            continue;
        const bool last = i == length - 1;
        const bool beforeFinalLF = i == length - 2 && text[length - 1] == kLF;
        if (!last && !beforeFinalLF)
            return false;
        break;
    }

    // Short numbers (values, percentages, times) are drawn as they are.
    if (length <= 11) {
        bool digit = false;
        long i = 0;
        for (; i < length; ++i) {
            const UTF16Char c = text[i];
            if ((c >= 0x2200 && c <= 0x22FF) || (c >= 0xFF00 && c <= 0xFF1F))
                continue; // mathematical operators, full-width punctuation
            if (c > 0x00FE)
                break;
            if (IsAsciiDigit(c))
                digit = true;
            else if (!IsAsciiPunctuation(c))
                break;
        }
        if (i == length && digit)
            return false;
    }

    if (padded) {
        padded->assign(text, std::size_t(length));
        padded->append(std::size_t(length > 5 ? length : 5), UTF16Char(' '));
        padded->push_back(UTF16Char('.'));
    }
    return true;
}

bool UseClearType(const MatrixT<float>& transform, bool antiAlias)
{
    MatrixT<float> linear(transform);
    linear[2][0] = 0;
    linear[2][1] = 0;
    if (!linear.IsIdentityWithinEpsilon(0.001f) || !antiAlias)
        return false;
    BOOL smoothing = FALSE;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) || !smoothing)
        return false;
    UINT type = 0;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0))
        return false;
    return type == FE_FONTSMOOTHINGCLEARTYPE;
}

GpStatus MeasureTextBounds(GpGraphics* graphics, const OSFontInterface& font, const unsigned short* text,
                           long length, float layoutWidth, RectF* bounds)
{
    static const unsigned short kEmpty[1] = {0};
    length = TextLength(text, length);
    if (!text)
        text = kEmpty;

    if (layoutWidth != 0) {
        const RectF layout(0, 0, layoutWidth, 0);
        UTF16String lines;
        if (LineBreaksAsLineFeeds(text, length, &lines)) {
            text = lines.c_str();
            length = long(lines.size());
        }
        return GdipMeasureString(graphics, AsWide(text), INT(length), font.GetGdiplusFont(), &layout, nullptr,
                                 bounds, nullptr, nullptr);
    }

    const RectF origin(0, 0, 0, 0);
    const GpStatus status = GdipMeasureString(graphics, AsWide(text), INT(length), font.GetGdiplusFont(), &origin,
                                              GenericTypographicFormat(), bounds, nullptr, nullptr);
    if (length == 0 || status != Ok)
        return status;
    UTF16String padded;
    if (!PadTextForLayout(text, length, &padded))
        return Ok;
    return AddInkOverhang(font, padded, length, bounds);
}

namespace {

// The cores of the fonts alive, by the family asked for, the style and the
// size; a core goes with the last font that holds it.
struct FontCoreKey {
    UTF16String family;
    int style;
    float size;
    bool operator<(const FontCoreKey& o) const
    {
        if (style != o.style)
            return style < o.style;
        if (size != o.size)
            return size < o.size;
        return family < o.family;
    }
};

struct FontCores {
    std::mutex mutex;
    std::map<FontCoreKey, std::weak_ptr<const OSFontInterface::Core>> cores;
};

FontCores& LiveFontCores()
{
    static FontCores* cores = new FontCores; // fonts may outlive static destruction
    return *cores;
}

std::shared_ptr<const OSFontInterface::Core> MakeFontCore(const unsigned short* family, int style, float size)
{
    std::shared_ptr<OSFontInterface::Core> core(new OSFontInterface::Core);
    GdiPlusPtr<GpFontFamily> requested;
    GpStatus status = family ? GdipCreateFontFamilyFromName(AsWide(family), nullptr, requested.out())
                             : InvalidParameter;
    if (status != Ok)
        status = GdipGetGenericFontFamilySansSerif(requested.out());
    if (status == Ok)
        status = core->font.Record(GdipCreateFont(requested.get(), size, style, UnitPixel, core->font.out()));

    // GDI+ finds families without regard to case and falls back to another
    // face for unknown ones; only the face asked for is accepted.
    GdiPlusPtr<GpFontFamily> actual;
    if (status == Ok)
        status = GdipGetFamily(core->font.get(), actual.out());
    if (status == Ok) {
        WCHAR name[LF_FACESIZE] = {0};
        status = GdipGetFamilyName(actual.get(), name, 0);
        core->familyName = UTF16String(name);
    }
    if (status != Ok || !family || core->familyName != UTF16String(family))
        CheckGdiplusStatus(FontFamilyNotFound, errors::kUnableToCreateFontKey, errors::kUnableToCreateFont);

    UINT16 em = 0, ascent = 0, descent = 0;
    CheckGdiplusStatus(core->font.Record(GdipGetEmHeight(actual.get(), style, &em)));
    CheckGdiplusStatus(core->font.Record(GdipGetCellAscent(actual.get(), style, &ascent)));
    CheckGdiplusStatus(core->font.Record(GdipGetCellDescent(actual.get(), style, &descent)));
    core->emHeight = em;
    core->cellAscent = ascent;
    core->cellDescent = descent;
    return core;
}

} // namespace

OSFontInterface::OSFontInterface(const unsigned short* family, const unsigned short* style, float size)
    : mSize(size), mStyle(ParseStyle(style))
{
    FontCores& live = LiveFontCores();
    FontCoreKey key{family ? UTF16String(family) : UTF16String(), mStyle, size};
    if (family) {
        std::lock_guard<std::mutex> lock(live.mutex);
        const auto found = live.cores.find(key);
        if (found != live.cores.end())
            mCore = found->second.lock();
    }
    if (mCore)
        return;
    mCore = MakeFontCore(family, mStyle, size);
    std::lock_guard<std::mutex> lock(live.mutex);
    // Entries of cores gone are dropped as the map grows.
    if (live.cores.size() >= 64)
        for (auto it = live.cores.begin(); it != live.cores.end();)
            it = it->second.expired() ? live.cores.erase(it) : std::next(it);
    live.cores[key] = mCore;
}

OSFontInterface::~OSFontInterface() {}

float OSFontInterface::GetAscent() const
{
    return mCore->emHeight > 0 ? mCore->cellAscent * mSize / mCore->emHeight : 0;
}

float OSFontInterface::GetDescent() const
{
    return mCore->emHeight > 0 ? mCore->cellDescent * mSize / mCore->emHeight : 0;
}

float OSFontInterface::MeasureString(const unsigned short* text, long length) const
{
    return MeasureText(*this, text, length, 0);
}

float OSFontInterface::MeasureStringWithParameter(const unsigned short* text, float layoutWidth, long length) const
{
    return MeasureText(*this, text, length, layoutWidth);
}

// --- Surface measuring ------------------------------------------------------------------------

float OSSurfaceInterface::MeasureString(const FontInterface& font, const unsigned short* text, long length)
{
    const OSFontInterface& os = ToGdiPlusObject<OSFontInterface>(font);
    length = TextLength(text, length);
    if (length == 0)
        return 0;

    MSC::Get();
    const MSCKey key(UTF16String(text, std::size_t(length)), os.GetFamilyName(), os.GetSize(), os.GetStyle());
    float width = 0;
    if (MSC::Find(key, &width))
        return width;

    RectF bounds(0, 0, 0, 0);
    GpStatus status = Ok;
    // Measuring draws nothing: a drawing being recorded goes on.
    PushInternal();
    try {
        const PointT<long> offset = GetReferenceOffset();
        if (offset.x != 0 || offset.y != 0)
            mLastStatus = GdipTranslateWorldTransform(Graphics(), -REAL(offset.x), -REAL(offset.y), MatrixOrderAppend);
        CheckGdiplusStatus(GdipTranslateWorldTransform(Graphics(), -0.5f, -0.5f, MatrixOrderAppend));
        status = MeasureTextBounds(Graphics(), os, text, length, 0, &bounds);
    } catch (...) {
        try {
            PopInternal();
        } catch (...) {
        }
        throw;
    }
    PopInternal();
    // A failed measurement is not kept: the next one must try again
    // instead of serving a wrong width for the rest of the session.
    if (status == Ok)
        MSC::Insert(key, bounds.Width);
    return bounds.Width;
}

float OSSurfaceInterface::MeasureStringWithFont(const FontInterface& font, const unsigned short* text,
                                                float layoutWidth, long length)
{
    return font.MeasureStringWithParameter(text, layoutWidth, length);
}

} // namespace pinxel
} // namespace zarnui
