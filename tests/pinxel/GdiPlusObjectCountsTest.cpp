// The native objects the GDI+ drawing layer holds, by the library's own
// counts: each drawing object holds exactly its GDI+ (and GDI) objects while
// it lives and gives every one back when it goes, and drawing operations
// release what they make for themselves.
#include "NativeObjectCountsSupport.h"
#include "PinxelTestSupport.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zarntest {
namespace {

using namespace zarnui::utility;

const unsigned short* U(const wchar_t* text) { return reinterpret_cast<const unsigned short*>(text); }

template <class T>
std::shared_ptr<void> Hold(T object)
{
    return std::make_shared<T>(std::move(object));
}

typedef std::vector<std::pair<NativeObjectKind, long>> Held;

::testing::AssertionResult Holds(const NativeObjectSnapshot& before, const Held& held)
{
    const NativeObjectSnapshot now;
    for (int k = 0; k < kNativeObjectKindCount; ++k) {
        const NativeObjectKind kind = NativeObjectKind(k);
        long expected = 0;
        for (const auto& h : held)
            if (h.first == kind)
                expected = h.second;
        if (now.Live(kind) - before.Live(kind) != expected)
            return ::testing::AssertionFailure() << GetNativeObjectKindName(kind) << " held "
                                                 << now.Live(kind) - before.Live(kind) << ", expected " << expected
                                                 << " (" << now.ChangesSince(before) << ")";
    }
    return ::testing::AssertionSuccess();
}

class GdiPlusObjectCounts : public GdiPlusTest {};

TEST_F(GdiPlusObjectCounts, EachDrawingObjectHoldsItsObjectsUntilItGoes)
{
    const std::string png = EncodeImage(std::vector<Gdiplus::ARGB>(4, 0xFF00FF00), 2, 2, L"image/png");
    std::vector<Gdiplus::ARGB> pixels(16, 0xFF0000FF);
    DibContext dib(20, 20);
    const ColorRGBA red(1, 0, 0, 1);
    struct Case {
        const char* name;
        Held held;
        std::function<std::shared_ptr<void>()> make;
    };
    const Case cases[] = {
        {"bitmap surface", {{kGdiPlusGraphics, 1}, {kGdiPlusImage, 1}}, [&] { return Hold(NewBitmap(8, 8)); }},
        {"surface over the caller's pixels",
         {{kGdiPlusGraphics, 1}, {kGdiPlusImage, 1}},
         [&] {
             return Hold(SurfaceP(Supplier()->NewImageSurface(4, 4, 16, kPixelFormatARGB32, pixels.data())));
         }},
        {"surface on a device context", {{kGdiPlusGraphics, 1}},
         [&] { return std::shared_ptr<void>(std::make_shared<OSSurfaceP>(Supplier(), dib.Dc(), nullptr)); }},
        {"layer over a bitmap surface",
         {{kGdiPlusGraphics, 2}, {kGdiPlusImage, 2}},
         [&] {
             SurfaceP target = NewBitmap(8, 8);
             SurfaceP layer(Supplier()->NewLayerSurface(target.get(), 1, nullptr));
             return Hold(std::make_pair(target, layer));
         }},
        {"layer over a device context (its pixels copied through GDI)",
         {{kGdiPlusGraphics, 2}, {kGdiPlusImage, 1}},
         [&] {
             auto target = std::make_shared<OSSurfaceP>(Supplier(), dib.Dc(), nullptr);
             SurfaceP layer(Supplier()->NewLayerSurface(target->get(), 1, nullptr));
             // The layer goes first: it gives the target back its state.
             return Hold(std::make_pair(target, layer));
         }},
        {"device context lent by a surface",
         {{kGdiPlusGraphics, 1}, {kGdiPlusImage, 1}, {kGdiBorrowedDC, 1}},
         [&] {
             SurfaceP s = NewBitmap(8, 8);
             auto lent = std::make_shared<std::pair<SurfaceP, std::unique_ptr<ScAcquireSurfaceHDC>>>(
                 s, std::unique_ptr<ScAcquireSurfaceHDC>(new ScAcquireSurfaceHDC(s.get())));
             EXPECT_NE(nullptr, HDC(*lent->second));
             return std::shared_ptr<void>(lent);
         }},
        {"pen", {{kGdiPlusPen, 1}}, [&] { return Hold(PenP(Supplier(), red, 2)); }},
        {"brush", {{kGdiPlusBrush, 1}}, [&] { return Hold(BrushP(Supplier(), red)); }},
        {"linear shader", {{kGdiPlusBrush, 1}},
         [&] { return Hold(LinearShaderP(Supplier(), PointT<float>(0, 0), PointT<float>(9, 0), red, red)); }},
        {"radial shader (a brush and its circle)",
         {{kGdiPlusBrush, 1}, {kGdiPlusPath, 1}},
         [&] { return Hold(RadialShaderP(Supplier(), PointT<float>(5, 5), PointT<float>(9, 5), red, red)); }},
        {"path", {{kGdiPlusPath, 1}}, [&] { return Hold(PathP(Supplier())); }},
        // The families it looks up are let go at once.
        {"font", {{kGdiPlusFont, 1}}, [&] { return Hold(FontP(Supplier(), U(L"Tahoma"), nullptr, 11)); }},
        {"decoded image", {{kGdiPlusImage, 1}},
         [&] { return Hold(FileImageP(Supplier(), kImageFilePNG, png.data(), long(png.size()))); }},
        {"image over the caller's pixels", {{kGdiPlusImage, 1}},
         [&] { return Hold(BufferImageP(Supplier(), 4, 4, 16, kPixelFormatARGB32, pixels.data())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NativeObjectSnapshot before;
        std::shared_ptr<void> object = c.make();
        EXPECT_TRUE(Holds(before, c.held));
        object.reset();
        EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
    }
}

TEST_F(GdiPlusObjectCounts, DrawingReleasesWhatItMakesForItself)
{
    const std::string png = EncodeImage(std::vector<Gdiplus::ARGB>(4, 0xFFFF0000), 2, 2, L"image/png");
    SurfaceP surface = NewBitmap(60, 30);
    FontP font(Supplier(), U(L"Tahoma"), nullptr, 11);
    BrushP brush(Supplier(), ColorRGBA(0, 0, 0, 1));
    PenP pen(Supplier(), ColorRGBA(0, 0, 0, 1), 1);
    PathP path(Supplier());
    path->AddRect(RectT<float>(2, 2, 20, 10));
    FileImageP image(Supplier(), kImageFilePNG, png.data(), long(png.size()));
    DibContext dib(20, 20);
    OSSurfaceP dcSurface(Supplier(), dib.Dc(), nullptr);

    struct Case {
        const char* name;
        std::vector<NativeObjectKind> made; // each made at least once, and released
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a short line of text", {kGdiPlusStringFormat},
         [&] { surface->DrawString(*brush, *font, U(L"ab"), PointT<float>(2, 12), kTextAlignLeft, kTruncateNone, 0); }},
        {"a longer line, measured by its ink", {kGdiPlusStringFormat, kGdiPlusImage, kGdiPlusGraphics, kGdiPlusBrush},
         [&] {
             surface->DrawString(*brush, *font, U(L"Hello world"), PointT<float>(2, 12), kTextAlignCenter,
                                 kTruncateNone, 0);
         }},
        {"wrapped text", {kGdiPlusStringFormat},
         [&] {
             surface->DrawMultiLineString(*brush, *font, U(L"one two three"), RectT<float>(0, 0, 30, 30),
                                          kTextAlignLeft);
         }},
        {"a filled rectangle", {kGdiPlusBrush},
         [&] { surface->FillRect(ColorRGBA(1, 0, 0, 1), RectT<float>(1, 1, 5, 5)); }},
        {"an image at half opacity", {kGdiPlusImageAttributes},
         [&] { surface->DrawImageAt(*image, PointT<float>(1, 1), 0.5f); }},
        {"a transform and its reading", {kGdiPlusMatrix},
         [&] {
             surface->Transform(MatrixT<float>(2, 0, 0, 2, 1, 1));
             MatrixT<float> m;
             surface->GetTransform(m);
         }},
        {"a path filled, stroked and clipped to", {},
         [&] {
             surface->FillPath(*brush, *path, kFillWinding);
             surface->StrokePath(*pen, *path);
             surface->ClipToPath(*path, kFillWinding);
         }},
        {"a layer over a device context", {kGdiBitmap, kGdiMemoryDC, kGdiPlusImage, kGdiPlusGraphics},
         [&] {
             SurfaceP layer(Supplier()->NewLayerSurface(dcSurface.get(), 1, nullptr));
             layer->FillRect(ColorRGBA(1, 0, 0, 1), RectT<float>(1, 1, 5, 5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface->PushState();
        const NativeObjectSnapshot before;
        c.draw();
        surface->Flush();
        const NativeObjectSnapshot after;
        EXPECT_EQ("", after.ChangesSince(before));
        for (NativeObjectKind kind : c.made) {
            SCOPED_TRACE(GetNativeObjectKindName(kind));
            EXPECT_GT(after.Created(kind), before.Created(kind));
        }
        surface->PopState();
    }
}

// The fonts' own measuring keeps one small bitmap and its graphics for the
// rest of the process, made on first use: a cache that the leak tests warm
// up. Nothing else stays.
TEST_F(GdiPlusObjectCounts, MeasuringWithoutASurfaceKeepsOneContextForTheProcess)
{
    FontP font(Supplier(), U(L"Tahoma"), nullptr, 11);
    const NativeObjectSnapshot before;
    const float width = font->MeasureString(U(L"abcd"), -1);
    EXPECT_GT(width, 0);
    const long kept = NativeObjectSnapshot().Live(kGdiPlusGraphics) - before.Live(kGdiPlusGraphics);
    EXPECT_LE(kept, 1);
    EXPECT_TRUE(Holds(before, {{kGdiPlusGraphics, kept}, {kGdiPlusImage, kept}}));

    const NativeObjectSnapshot warm;
    EXPECT_EQ(width, font->MeasureString(U(L"abcd"), -1));
    font->MeasureStringWithParameter(U(L"one two three"), 20, -1);
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(warm));
}

} // namespace
} // namespace zarntest
