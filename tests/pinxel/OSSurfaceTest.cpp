// GDI+ surfaces drawn into and read back: fills, transforms, saved states,
// policies, surfaces on device contexts with clip regions, image surfaces
// over the caller's pixels, and layers.
#include "PinxelTestSupport.h"

#include "FakeDrawing.h"
#include "PinxelDrawingCache.h"

#include <functional>
#include <stdexcept>

namespace zarntest {
namespace {

// The first number that RaisesError expects for an error raised by surfaces. The second number is
// the error code, which tells the causes apart. The cache test further down expects 105 for its
// missing arguments instead.
const long kDrawing = 101;
// Pixel values have alpha in the top byte, then red, green and blue, so an exact comparison also
// checks opacity. kNone is what a new bitmap surface holds where nothing was painted.
const Gdiplus::ARGB kRed = 0xFFFF0000;
const Gdiplus::ARGB kBlue = 0xFF0000FF;
const Gdiplus::ARGB kGreen = 0xFF00FF00;
const Gdiplus::ARGB kNone = 0x00000000;
// The same colours as fractions from 0 to 1 in the order red, green, blue, alpha. Filling with
// kRedColour must read back as kRed.
const ColorRGBA kRedColour(1, 0, 0, 1);
const ColorRGBA kBlueColour(0, 0, 1, 1);
const ColorRGBA kGreenColour(0, 1, 0, 1);

// Reaches the calls that SurfaceInterface lacks, such as IsDirty and the layer queries. The cast
// gives null for a surface of another kind, and the callers use the result unchecked, so pass only
// surfaces made by the real supplier.
OSSurfaceInterface* OS(const SurfaceP& s) { return dynamic_cast<OSSurfaceInterface*>(s.get()); }

class OSSurfaceTest : public GdiPlusTest {
protected:
    // Returns an owning handle by value. In a call such as ClipToPath(*RectPath(r), ...) the
    // temporary handle lives until the end of the whole statement, so the path exists during the
    // call but not after it.
    PathP RectPath(const RectT<float>& r) const
    {
        PathP path(Supplier());
        path->AddRect(r);
        return path;
    }
};

// Each case samples one pixel well inside and one well outside the rectangle. The half-pixel
// rectangle runs from 2.5 to 12.5, so columns 2 and 12 depend on rounding; the test looks at
// columns 7 and 1 instead.
TEST_F(OSSurfaceTest, FillRectPaintsExactColoursInsideOnly)
{
    struct Case {
        const char* name;
        RectT<float> rect;
        AntiAliasPolicy policy;
        int insideX, insideY, outsideX, outsideY;
    };
    const Case cases[] = {
        {"whole pixels", RectT<float>(2, 3, 10, 4), kAntiAliasNone, 6, 5, 6, 9},
        {"half pixels", RectT<float>(2.5f, 3, 10, 4), kAntiAliasNone, 7, 5, 1, 5},
        {"anti-aliased", RectT<float>(2, 3, 10, 4), kAntiAlias, 6, 5, 14, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh surface for each case, so that paint from the case before can't satisfy the
        // inside check or spoil the outside one.
        SurfaceP s = NewBitmap(20, 20);
        s->SetAntiAliasPolicy(c.policy);
        s->FillRect(kRedColour, c.rect);
        EXPECT_EQ(kRed, PixelAt(s.get(), c.insideX, c.insideY));
        EXPECT_EQ(kNone, PixelAt(s.get(), c.outsideX, c.outsideY));
    }

    // Half green is 0.5 * 255 = 127.5, which must round up to 0x80 for the exact check on the
    // opaque fill.
    SurfaceP s = NewBitmap(20, 20);
    s->FillRect(ColorRGBA(1, 0.5f, 0, 1), RectT<float>(0, 0, 20, 20));
    s->FillRect(ColorRGBA(0, 0, 1, 0.5f), RectT<float>(10, 10, 10, 10));
    EXPECT_EQ(0xFFFF8000, PixelAt(s.get(), 5, 5));
    // Half-transparent blue over opaque orange: still opaque, blended.
    const Gdiplus::ARGB blended = PixelAt(s.get(), 15, 15);
    // With alpha about 128 of 255, the orange's red drops from 255 to about 127 and the blue rises
    // to about 128. The margin of 2 allows for rounding in the blend, while alpha must stay at
    // exactly 0xFF.
    EXPECT_EQ(0xFFu, blended >> 24);
    EXPECT_NEAR(0x80, int(blended >> 16 & 0xFF), 2);
    EXPECT_NEAR(0x80, int(blended & 0xFF), 2);
}

// A zero width and a negative height both count as empty. The surface must not even mark itself
// dirty, which a pixel check alone would not reveal.
TEST_F(OSSurfaceTest, EmptyRectanglesDrawNothing)
{
    SurfaceP s = NewBitmap(10, 10);
    s->FillRect(kRedColour, RectT<float>(1, 1, 0, 5));
    s->FillRect(kRedColour, RectT<float>(1, 1, 5, -2));
    EXPECT_FALSE(OS(s)->IsDirty());
    EXPECT_EQ(kNone, PixelAt(s.get(), 2, 2));
}

// A new matrix acts on the coordinates before the one already set. Here a point is first doubled
// and then moved by (10, 5), so the corner (4, 4) lands on (18, 13). In the opposite order the
// offset would be doubled as well, to (20, 10).
TEST_F(OSSurfaceTest, TransformsApplyBeforeTheCurrentOne)
{
    SurfaceP s = NewBitmap(40, 40);
    s->Transform(MatrixT<float>(1, 0, 0, 1, 10, 5));
    s->Transform(MatrixT<float>(2, 0, 0, 2, 0, 0));
    MatrixT<float> m;
    s->GetTransform(m);
    EXPECT_EQ(MatrixT<float>(2, 0, 0, 2, 10, 5), m);
    s->FillRect(kBlueColour, RectT<float>(0, 0, 4, 4)); // lands on (10, 5, 8, 8)
    EXPECT_EQ(kBlue, PixelAt(s.get(), 12, 7));
    EXPECT_EQ(kBlue, PixelAt(s.get(), 16, 11));
    EXPECT_EQ(kNone, PixelAt(s.get(), 2, 2));
    // The square ends before column 18, so column 20 stays empty. Pixel (2, 2) would be blue if
    // the translation had been lost.
    EXPECT_EQ(kNone, PixelAt(s.get(), 20, 7));
}

// Covers both ways back to a saved state: a plain PushState and PopState pair, and
// ScSaveSurfaceState, whose destructor restores while an exception unwinds the scope.
TEST_F(OSSurfaceTest, SavedStateComesBackAlsoWhenAnErrorPasses)
{
    SurfaceP s = NewBitmap(20, 20);
    s->PushState();
    s->Transform(MatrixT<float>(1, 0, 0, 1, 10, 10));
    s->SetAntiAliasPolicy(kAntiAliasHighQuality);
    s->PopState();
    MatrixT<float> m;
    s->GetTransform(m);
    // MatrixT<float>(true) is the identity, which is also the transform a new surface starts with.
    EXPECT_EQ(MatrixT<float>(true), m);
    EXPECT_EQ(kAntiAliasNone, s->GetAntiAliasPolicy());

    FakeImage foreign;
    try {
        // Declared inside the try block, so its destructor has already run when the handler is
        // entered and the checks after it see the restored state.
        ScSaveSurfaceState save(s.get());
        s->Transform(MatrixT<float>(1, 0, 0, 1, 10, 10));
        s->DrawImageAt(foreign, PointT<float>(0, 0), 1);
        // Reached only if the foreign image is accepted. FAIL also returns from the test, so the
        // checks below don't run in that case.
        FAIL() << "a foreign image was drawn";
    } catch (const zarncore::config::ZarnError& e) {
        EXPECT_EQ(30, e.GetCode());
        EXPECT_EQ(std::string(errors::kForeignObjectKey), e.GetKey());
    }
    s->GetTransform(m);
    EXPECT_EQ(MatrixT<float>(true), m);
    EXPECT_FALSE(OS(s)->IsDirty());
    // Drawing confirms what GetTransform reports. With the translation still in force the square
    // would cover (10, 10) to (13, 13), and pixel (12, 12) would be red.
    s->FillRect(kRedColour, RectT<float>(0, 0, 4, 4));
    EXPECT_EQ(kRed, PixelAt(s.get(), 1, 1));
    EXPECT_EQ(kNone, PixelAt(s.get(), 12, 12));
}

// Each policy is set and read back in turn, with the default last in both lists. Values outside
// the enumerations must raise an error, with a separate code for each kind of policy.
TEST_F(OSSurfaceTest, PoliciesReadBack)
{
    SurfaceP s = NewBitmap(4, 4);
    EXPECT_EQ(kAntiAliasNone, s->GetAntiAliasPolicy());
    EXPECT_EQ(kInterpolationNearestNeighbor, s->GetInterpolationPolicy());
    for (AntiAliasPolicy p : {kAntiAlias, kAntiAliasHighQuality, kAntiAliasNone}) {
        s->SetAntiAliasPolicy(p);
        EXPECT_EQ(p, s->GetAntiAliasPolicy());
    }
    // GDI+ may report high quality as high-quality bicubic.
    for (InterpolationPolicy p : {kInterpolationLowQuality, kInterpolationHighQuality, kInterpolationNearestNeighbor}) {
        s->SetInterpolationPolicy(p);
        EXPECT_EQ(p, s->GetInterpolationPolicy());
    }
    EXPECT_TRUE(RaisesError([&] { s->SetAntiAliasPolicy(AntiAliasPolicy(7)); }, kDrawing, 23));
    EXPECT_TRUE(RaisesError([&] { s->SetInterpolationPolicy(InterpolationPolicy(7)); }, kDrawing, 24));
}

// Zero and negative sizes are refused with the same code, whichever side is wrong. The results are
// wrapped in SurfaceP so that a surface made against expectation would still be released.
TEST_F(OSSurfaceTest, BitmapSurfacesHaveTheirImageAndBadSizesRaise)
{
    SurfaceP s = NewBitmap(30, 12);
    intrusive_ptr<ImageInterface> image = s->GetImage();
    EXPECT_EQ(30, image->GetWidth());
    EXPECT_EQ(12, image->GetHeight());
    EXPECT_TRUE(RaisesError([&] { SurfaceP(Supplier()->NewBitmapSurface(0, 5)); }, kDrawing, 29));
    EXPECT_TRUE(RaisesError([&] { SurfaceP(Supplier()->NewBitmapSurface(5, -1)); }, kDrawing, 29));
    // The size is valid and the stride fits it, 4 pixels of 4 bytes being 16, which leaves the
    // format value as the thing refused. It has its own code, apart from the one for bad sizes.
    EXPECT_TRUE(RaisesError([&] { SurfaceP(Supplier()->NewImageSurface(4, 4, 16, PixelFormat(2), nullptr)); },
                            kDrawing, 22));
}

TEST_F(OSSurfaceTest, ImageSurfaceDrawsIntoTheCallersPixels)
{
    // Eight by four pixels of four bytes each, all zero. The buffer is declared outside the block
    // because the surface draws straight into it and must be gone before the memory is.
    std::vector<unsigned char> pixels(8 * 4 * 4, 0);
    {
        SurfaceP s(Supplier()->NewImageSurface(8, 4, 8 * 4, kPixelFormatARGB32, pixels.data()));
        s->FillRect(ColorRGBA(1, 0.5f, 0, 1), RectT<float>(2, 1, 4, 2));
        // Completes any pending drawing before the bytes are read without going through the
        // surface.
        s->Flush();
    }
    // Pixel (3, 1) is number 1 * 8 + 3 = 11 and starts at byte 44. It lies inside the rectangle,
    // which covers columns 2 to 5 and rows 1 and 2. A 32-bit ARGB value is stored low byte first,
    // so blue comes before green, red and alpha.
    const unsigned char* p = &pixels[(1 * 8 + 3) * 4];
    EXPECT_EQ(0x00, p[0]); // blue
    EXPECT_EQ(0x80, p[1]); // green
    EXPECT_EQ(0xFF, p[2]); // red
    EXPECT_EQ(0xFF, p[3]); // alpha
    // The alpha byte of pixel (0, 0), which is outside the rectangle and must keep the caller's
    // zero.
    EXPECT_EQ(0x00, pixels[3]);

    // With no pixels and a stride of 0 the surface works on memory of its own. The format has no
    // alpha, yet the pixel must read back as opaque.
    SurfaceP rgb(Supplier()->NewImageSurface(5, 5, 0, kPixelFormatRGB24, nullptr));
    rgb->FillRect(kGreenColour, RectT<float>(0, 0, 5, 5));
    EXPECT_EQ(kGreen, PixelAt(rgb.get(), 2, 2));
}

TEST_F(OSSurfaceTest, DrawImageAtHonoursOpacity)
{
    // Row by row: red and green on top, blue and white below. Four different colours make a
    // flipped or transposed image show up in the checks.
    std::vector<Gdiplus::ARGB> pixels = {kRed, kGreen, kBlue, 0xFFFFFFFF};
    BufferImageP image(Supplier(), 2, 2, 8, kPixelFormatARGB32, pixels.data());

    SurfaceP s = NewBitmap(10, 10);
    // An opacity of 0 draws nothing, and neither does 1.5: a value above 1 is not cut down to 1
    // but skips the drawing, without an error and without marking the surface dirty.
    s->DrawImageAt(*image, PointT<float>(4, 5), 0);
    s->DrawImageAt(*image, PointT<float>(4, 5), 1.5f);
    EXPECT_FALSE(OS(s)->IsDirty());
    s->DrawImageAt(*image, PointT<float>(4, 5), 1);
    EXPECT_EQ(kRed, PixelAt(s.get(), 4, 5));
    EXPECT_EQ(kGreen, PixelAt(s.get(), 5, 5));
    EXPECT_EQ(kBlue, PixelAt(s.get(), 4, 6));
    EXPECT_EQ(0xFFFFFFFF, PixelAt(s.get(), 5, 6));
    EXPECT_EQ(kNone, PixelAt(s.get(), 3, 5));

    SurfaceP faded = NewBitmap(10, 10);
    faded->DrawImageAt(*image, PointT<float>(0, 0), 0.5f);
    // Half of 255 is 127.5, so the alpha must be near 0x80. The margin of 2 covers rounding.
    EXPECT_NEAR(0x80, int(PixelAt(faded.get(), 0, 0) >> 24), 2);
}

TEST_F(OSSurfaceTest, DrawImageStartsAtTheSourceOrigin)
{
    // A 4 x 4 image whose pixel (x, y) has red x * 60 and green y * 60.
    std::vector<Gdiplus::ARGB> pixels;
    // Rows form the outer loop because the image expects its pixels row by row, 16 bytes to a row.
    // The largest channel value is 3 * 60 = 180, so it can't spill into its neighbour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(0xFF000000 | Gdiplus::ARGB(x * 60) << 16 | Gdiplus::ARGB(y * 60) << 8);
    BufferImageP image(Supplier(), 4, 4, 16, kPixelFormatARGB32, pixels.data());
    SurfaceP s = NewBitmap(20, 20);
    // Takes the 2 x 2 block whose corner is (1, 2). Source and destination have the same size, so
    // nothing is scaled: (10, 10) shows source pixel (1, 2) with red 60 and green 120, and (11,
    // 11) shows (2, 3) with 120 and 180.
    const RectT<float> source(1, 2, 2, 2);
    s->DrawImage(*Supplier(), *image, RectT<float>(10, 10, 2, 2), &source, 1);
    EXPECT_EQ(0xFF000000 | 60 << 16 | 120 << 8, PixelAt(s.get(), 10, 10));
    EXPECT_EQ(0xFF000000 | 120 << 16 | 180 << 8, PixelAt(s.get(), 11, 11));
    EXPECT_EQ(kNone, PixelAt(s.get(), 9, 9));
    EXPECT_EQ(kNone, PixelAt(s.get(), 12, 12));
}

// The fakes implement the interfaces but don't come from this supplier. A surface must recognise
// that for images, brushes, paths, layer targets and suppliers alike, raise code 30, and leave
// itself undrawn.
TEST_F(OSSurfaceTest, ForeignObjectsRaiseBeforeAnythingIsDrawn)
{
    SurfaceP s = NewBitmap(10, 10);
    FakeImage image;
    FakeBrush brush;
    FakePath path;
    FakeSurface target;
    EXPECT_TRUE(RaisesError([&] { s->DrawImageAt(image, PointT<float>(0, 0), 1); }, kDrawing, 30));
    EXPECT_TRUE(RaisesError([&] { s->FillPath(brush, path, kFillWinding); }, kDrawing, 30));
    EXPECT_TRUE(RaisesError([&] { s->ClipToPath(path, kFillWinding); }, kDrawing, 30));
    EXPECT_TRUE(RaisesError([&] { SurfaceP(Supplier()->NewLayerSurface(&target, 0, nullptr)); }, kDrawing, 30));
    FakeSupplier fake;
    // The device context is null here too, which with a real supplier raises code 31. Getting 30
    // shows that the supplier is checked first.
    EXPECT_TRUE(RaisesError([&] { OSSurfaceP p(&fake, nullptr, nullptr); }, kDrawing, 30));
    EXPECT_FALSE(OS(s)->IsDirty());
}

TEST_F(OSSurfaceTest, ClipToPathNarrowsUntilTheStateIsRestored)
{
    SurfaceP s = NewBitmap(30, 30);
    {
        ScSaveSurfaceState save(s.get());
        s->Transform(MatrixT<float>(1, 0, 0, 1, 5, 5));
        // Clip bounds are reported in the current coordinates. After the move by (5, 5) the clip
        // covers pixels 5 to 14 of the bitmap, yet GetClipBounds still answers (0, 0, 10, 10).
        s->ClipToPath(*RectPath(RectT<float>(0, 0, 10, 10)), kFillWinding);
        EXPECT_EQ(RectT<long>(0, 0, 10, 10), s->GetClipBounds());
        // Covers the whole bitmap once translated, from 0 to 30, so what stays unpainted is the
        // clip's doing.
        s->FillRect(kRedColour, RectT<float>(-5, -5, 30, 30));
        // The question is whether a rectangle touches the clip, not whether it fits inside. The
        // first one shares just pixel (9, 9) with it; the second starts at column 10, the first
        // one past the edge.
        EXPECT_TRUE(s->IsWithinClipBounds(RectT<long>(9, 9, 3, 3)));
        EXPECT_FALSE(s->IsWithinClipBounds(RectT<long>(10, 0, 3, 3)));
    }
    EXPECT_EQ(kRed, PixelAt(s.get(), 10, 10));
    EXPECT_EQ(kNone, PixelAt(s.get(), 3, 3));
    EXPECT_EQ(kNone, PixelAt(s.get(), 16, 10));
    EXPECT_EQ(RectT<long>(0, 0, 30, 30), s->GetClipBounds());

    // An error inside the scope restores the clip too.
    FakeImage foreign;
    try {
        ScSaveSurfaceState save(s.get());
        s->ClipToPath(*RectPath(RectT<float>(0, 0, 2, 2)), kFillAlternate);
        // Raises on purpose, to leave the scope by an exception with the narrow clip in force. The
        // fill afterwards reaches (20, 20) only if the clip was restored.
        s->DrawImageAt(foreign, PointT<float>(0, 0), 1);
    } catch (const zarncore::config::ZarnError&) {
    }
    s->FillRect(kBlueColour, RectT<float>(0, 0, 30, 30));
    EXPECT_EQ(kBlue, PixelAt(s.get(), 20, 20));
    EXPECT_TRUE(RaisesError([&] { s->ClipToPath(*RectPath(RectT<float>(0, 0, 2, 2)), FillType(2)); }, kDrawing, 25));
}

// The layer takes target coordinates although its bounds start at (10, 10). Its own clip limits
// the fill to pixels 20 to 24; (15, 15) and (27, 22) are inside the layer but outside that clip,
// so the target's red must survive there.
TEST_F(OSSurfaceTest, LayerClipsAndFillsInTheTargetsCoordinates)
{
    SurfaceP target = NewBitmap(40, 40);
    target->FillRect(kRedColour, RectT<float>(0, 0, 40, 40));
    const RectT<long> bounds(10, 10, 20, 20);
    {
        SurfaceP layer(Supplier()->NewLayerSurface(target.get(), 0, &bounds));
        layer->ClipToPath(*RectPath(RectT<float>(20, 20, 5, 5)), kFillWinding);
        EXPECT_EQ(RectT<long>(20, 20, 5, 5), layer->GetClipBounds());
        layer->FillRect(kBlueColour, RectT<float>(0, 0, 40, 40));
    }
    EXPECT_EQ(kBlue, PixelAt(target.get(), 22, 22));
    EXPECT_EQ(kRed, PixelAt(target.get(), 15, 15));
    EXPECT_EQ(kRed, PixelAt(target.get(), 27, 22));
}

// --- Device contexts ------------------------------------------------------------------

TEST_F(OSSurfaceTest, DeviceContextSurfaceIsClippedToItsRegion)
{
    // Declared before the surface, so the context outlives the surface drawing on it. The same
    // order is used throughout these tests.
    DibContext dib(40, 40);
    dib.Fill(RGB(255, 255, 255));
    // CreateRectRgn takes two corners, not a size, so this region is 10 x 10 pixels.
    HRGN region = CreateRectRgn(10, 10, 20, 20);
    {
        OSSurfaceP surface(Supplier(), dib.Dc(), region);
        // The surface hands back the very handle it was given and makes no copy for this answer.
        // The region is therefore deleted only after the surface is gone.
        EXPECT_EQ(region, dynamic_cast<OSSurfaceInterface*>(surface.get())->GetClipRegion());
        EXPECT_EQ(RectT<long>(10, 10, 10, 10), surface->GetClipBounds());
        surface->FillRect(kRedColour, RectT<float>(0, 0, 40, 40));
        // A surface on a device context has no image to give, so this raises an error; it does not
        // return null.
        EXPECT_TRUE(RaisesError([&] { surface->GetImage(); }, kDrawing, 35));
        surface->Flush();
    }
    // Pixel gives red in the high byte, the opposite of a COLORREF: RGB(255, 0, 0) is 0x0000FF,
    // but red reads here as 0xFF0000.
    EXPECT_EQ(0xFF0000u, dib.Pixel(15, 15));
    EXPECT_EQ(0xFFFFFFu, dib.Pixel(5, 5));
    EXPECT_EQ(0xFFFFFFu, dib.Pixel(25, 15));
    DeleteObject(region);
}

TEST_F(OSSurfaceTest, RegionNarrowsTheClipTests)
{
    DibContext dib(40, 40);
    HRGN left = CreateRectRgn(0, 0, 10, 40);
    HRGN right = CreateRectRgn(30, 0, 40, 40);
    // CombineRgn needs an existing region to write its result into. The 1 x 1 rectangle is just a
    // placeholder and is replaced.
    HRGN both = CreateRectRgn(0, 0, 1, 1);
    CombineRgn(both, left, right, RGN_OR);
    {
        OSSurfaceP surface(Supplier(), dib.Dc(), both);
        EXPECT_TRUE(surface->IsWithinClipBounds(RectT<long>(2, 2, 3, 3)));
        // This rectangle lies in the gap between the strips, columns 10 to 29. A test against the
        // region's bounding box would wrongly accept it, so the region itself has to be asked.
        EXPECT_FALSE(surface->IsWithinClipBounds(RectT<long>(15, 5, 5, 5)));
        // The rectangle spans columns 12 to 34 and meets only the right strip, which begins at 30,
        // leaving 5 columns at full height. The next call ends one column earlier and so keeps 4.
        EXPECT_EQ(RectT<long>(30, 0, 5, 10), surface->GetMinimumHorizontalClipBounds(RectT<long>(12, 0, 23, 10)));
        EXPECT_EQ(RectT<long>(30, 3, 4, 5), surface->GetMinimumClipBounds(RectT<long>(12, 3, 22, 5)));
    }
    {
        // A region that is just the device context's own clip is forgotten.
        HRGN all = CreateRectRgn(0, 0, 40, 40);
        OSSurfaceP surface(Supplier(), dib.Dc(), all);
        EXPECT_EQ(nullptr, dynamic_cast<OSSurfaceInterface*>(surface.get())->GetClipRegion());
        EXPECT_TRUE(surface->IsWithinClipBounds(RectT<long>(15, 5, 5, 5)));
        // The surface is still alive when this region is deleted, which works out because it kept
        // no handle to it.
        DeleteObject(all);
    }
    DeleteObject(left);
    DeleteObject(right);
    DeleteObject(both);
}

// The surface works the clip bounds of a device context out itself, from
// the context's clip box and the rectangles clipped to since: the visible
// clip GDI+ documents, its clip within the device context's. GDI+ asked on
// the same context with the same clips gives the same bounds, but for a clip
// region selected into the context, which Wine's GDI+ leaves out of its
// visible bounds (it still clips the drawing to it).
TEST_F(OSSurfaceTest, ClipBoundsAreWhatGdiPlusShowsOnTheDeviceContext)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    DibContext dib(60, 50);
    HRGN appClip = CreateRectRgn(4, 6, 50, 44);
    HRGN twoRects = CreateRectRgn(0, 0, 1, 1);
    HRGN a = CreateRectRgn(0, 0, 20, 50);
    HRGN b = CreateRectRgn(40, 10, 60, 30);
    CombineRgn(twoRects, a, b, RGN_OR);
    struct Case {
        const char* name;
        HRGN dcClip;            // selected into the device context
        HRGN region;            // given to the surface
        RectT<float> clip;      // clipped to, after a translation by (3, 2); empty: none
        RectT<long> bounds;     // in the translated coordinates; empty: none
    };
    // For the second case, the context's clip from (4, 6) to (50, 44) less the translation gives
    // (1, 4, 46, 38). In the third, the rectangle's rows 1 to 31 are cut to begin at 4, leaving
    // 27. In the fourth, the rectangle meets both parts of the region, so the box around the two
    // pieces is the whole rectangle again, gap included.
    const Case cases[] = {
        {"nothing", nullptr, nullptr, RectT<float>(), RectT<long>(-3, -2, 60, 50)},
        {"the context's own clip", appClip, nullptr, RectT<float>(), RectT<long>(1, 4, 46, 38)},
        {"its clip and a rectangle", appClip, nullptr, RectT<float>(10, 1, 20, 30), RectT<long>(10, 4, 20, 27)},
        {"a region of two rectangles and a rectangle", nullptr, twoRects, RectT<float>(5, 5, 45, 20),
         RectT<long>(5, 5, 45, 20)},
        {"a rectangle outside everything", appClip, nullptr, RectT<float>(70, 70, 5, 5), RectT<long>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The context takes a copy of the region. Null removes the clip, so a case without one
        // doesn't inherit the clip of the case before.
        SelectClipRgn(dib.Dc(), c.dcClip);
        RectT<long> ours;
        {
            OSSurfaceP surface(Supplier(), dib.Dc(), c.region);
            surface->Transform(MatrixT<float>(1, 0, 0, 1, 3, 2));
            if (c.clip.width > 0) {
                PathP path(Supplier());
                path->AddRect(c.clip);
                surface->ClipToPath(*path, kFillWinding);
            }
            // Read in the translated coordinates and kept outside the block, so that the surface
            // has let go of the context before GDI+ is asked about it.
            ours = surface->GetClipBounds();
        }
        // Empty bounds are compared by size alone, because the position of an empty rectangle
        // carries no meaning.
        if (c.bounds.width > 0)
            EXPECT_EQ(c.bounds, ours);
        else
            EXPECT_TRUE(ours.width <= 0 || ours.height <= 0);
        if (c.dcClip)
            continue;
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(Ok, GdipCreateFromHDC(dib.Dc(), &graphics));
        if (c.region)
            GdipSetClipHrgn(graphics, c.region, CombineModeIntersect);
        // The order follows the surface's own. The region is in device coordinates, unaffected by
        // the transform, while the rectangle set next is read in the translated ones and would
        // land (3, 2) off if it came first.
        GdipTranslateWorldTransform(graphics, 3, 2, MatrixOrderPrepend);
        if (c.clip.width > 0)
            GdipSetClipRect(graphics, c.clip.left, c.clip.top, c.clip.width, c.clip.height, CombineModeIntersect);
        GpRect visible;
        ASSERT_EQ(Ok, GdipGetVisibleClipBoundsI(graphics, &visible));
        GdipDeleteGraphics(graphics);
        if (visible.Width <= 0 || visible.Height <= 0)
            EXPECT_TRUE(ours.width <= 0 || ours.height <= 0);
        else
            EXPECT_EQ(RectT<long>(visible.X, visible.Y, visible.Width, visible.Height), ours);
    }
    SelectClipRgn(dib.Dc(), nullptr);
    DeleteObject(appClip);
    DeleteObject(twoRects);
    DeleteObject(a);
    DeleteObject(b);
}

// Images drawn onto a device context: opaque pixels that land one to one go
// to the context straight, everything else through GDI+. Either way the
// pixels are those GDI+ alone draws (the drawing cache switched off), and a
// region of several rectangles the surface clips with through the context
// leaves the context's own clip as it was.
TEST_F(OSSurfaceTest, ImagesOnADeviceContextLandAsGdiPlusDrawsThem)
{
    std::vector<Gdiplus::ARGB> opaque(8 * 6);
    // Gives each of the 48 pixels its own colour, so a shifted copy shows. The largest index, 47,
    // makes the channels 235, 141 and 47; none overflows, and the alpha stays 0xFF.
    for (std::size_t i = 0; i < opaque.size(); ++i)
        opaque[i] = 0xFF000000u | Gdiplus::ARGB(i * 0x050301u);
    std::vector<Gdiplus::ARGB> seeThrough = opaque;
    // Index 9 is pixel (1, 1), 10 is (2, 1) and 17 is (1, 2). Their colour channels don't exceed
    // their alpha, as premultiplied pixels require.
    seeThrough[9] = 0x80402010u;  // premultiplied, half seen through
    seeThrough[10] = 0x00000000u; // not there at all
    seeThrough[17] = 0x10080808u;
    BufferImageP opaqueImage(Supplier(), 8, 6, 32, kPixelFormatPARGB32, opaque.data());
    BufferImageP seeThroughImage(Supplier(), 8, 6, 32, kPixelFormatPARGB32, seeThrough.data());
    // Straight alpha goes to GDI+ as it is.
    BufferImageP straightImage(Supplier(), 8, 6, 32, kPixelFormatARGB32, seeThrough.data());

    // Leaves rows 3, 4 and 6 open. An image drawn at (3, 2) covers rows 2 to 7, so the strips cut
    // it above, below and in the middle.
    HRGN strips = CreateRectRgn(0, 0, 1, 1);
    HRGN top = CreateRectRgn(0, 3, 40, 5);
    HRGN lower = CreateRectRgn(0, 6, 40, 7);
    CombineRgn(strips, top, lower, RGN_OR);
    struct Case {
        const char* name;
        const ImageInterface* image;
        PointT<float> at;
        RectT<float> clip; // empty: none
        HRGN region;
        float opacity;
    };
    // The list mixes plain opaque copies with each reason to blend or resample: partial alpha,
    // straight alpha, a half-pixel offset and a faded image. In the clipped see-through case the
    // image starts at (-2, -1), so the clip shows its columns 3 to 5 and rows 2 to 4, where every
    // pixel is opaque although the image as a whole is not.
    const Case cases[] = {
        {"opaque", opaqueImage.get(), PointT<float>(3, 2), RectT<float>(), nullptr, 1},
        {"opaque, clipped", opaqueImage.get(), PointT<float>(3, 2), RectT<float>(5, 3, 4, 3), nullptr, 1},
        {"opaque, in strips of a region", opaqueImage.get(), PointT<float>(3, 2), RectT<float>(), strips, 1},
        {"opaque, strips and a clip", opaqueImage.get(), PointT<float>(3, 2), RectT<float>(0, 0, 7, 20), strips, 1},
        {"pixels seen through", seeThroughImage.get(), PointT<float>(3, 2), RectT<float>(), nullptr, 1},
        {"pixels seen through, strips", seeThroughImage.get(), PointT<float>(3, 2), RectT<float>(), strips, 1},
        {"pixels seen through, clipped", seeThroughImage.get(), PointT<float>(-2, -1), RectT<float>(1, 1, 3, 3),
         nullptr, 1},
        {"straight alpha", straightImage.get(), PointT<float>(3, 2), RectT<float>(), nullptr, 1},
        {"half a pixel off", opaqueImage.get(), PointT<float>(3.5f, 2), RectT<float>(), nullptr, 1},
        {"faded", opaqueImage.get(), PointT<float>(3, 2), RectT<float>(), strips, 0.5f},
        {"outside the clip", opaqueImage.get(), PointT<float>(3, 2), RectT<float>(20, 0, 5, 5), nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long drawn[2][16][20];
        // The first round, with the cache off, supplies the reference that the second is compared
        // with. Each round has its own context with the same background, since blended results
        // depend on what lies beneath.
        for (int cached = 0; cached < 2; ++cached) {
            SetDrawingCacheEnabled(cached == 1);
            DibContext dib(20, 16);
            dib.Fill(RGB(20, 200, 90));
            {
                OSSurfaceP surface(Supplier(), dib.Dc(), c.region);
                if (c.clip.width > 0)
                    surface->ClipToPath(*RectPath(c.clip), kFillWinding);
                surface->DrawImageAt(*c.image, c.at, c.opacity);
            }
            HRGN left = CreateRectRgn(0, 0, 1, 1);
            // GetClipRgn returns 0 when the context has no clip of its own and 1 when it has. None
            // was set before the drawing, so 0 means that the surface removed whatever it
            // selected.
            EXPECT_EQ(0, GetClipRgn(dib.Dc(), left)) << "the context keeps a clip of the surface's";
            DeleteObject(left);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 20; ++x)
                    drawn[cached][y][x] = dib.Pixel(x, y);
        }
        SetDrawingCacheEnabled(true);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(drawn[0][y][x], drawn[1][y][x]) << x << ", " << y;
    }
    // The region's strips are all that changed.
    DibContext dib(20, 16);
    dib.Fill(RGB(20, 200, 90));
    {
        OSSurfaceP surface(Supplier(), dib.Dc(), strips);
        surface->DrawImageAt(*opaqueImage, PointT<float>(3, 2), 1);
    }
    // The background RGB(20, 200, 90) reads as 0x14C85A. Column 4 is within the image, which
    // covers columns 3 to 10, so rows 5 and 7 keep the background only because the strips leave
    // them out.
    EXPECT_NE(0x14C85Au, dib.Pixel(4, 3));
    EXPECT_EQ(0x14C85Au, dib.Pixel(4, 5));
    EXPECT_NE(0x14C85Au, dib.Pixel(4, 6));
    EXPECT_EQ(0x14C85Au, dib.Pixel(4, 7));
    DeleteObject(strips);
    DeleteObject(top);
    DeleteObject(lower);
}

TEST_F(OSSurfaceTest, DeviceContextThatGdiPlusRefusesRaises)
{
    EXPECT_TRUE(RaisesError([&] { OSSurfaceP surface(Supplier(), nullptr, nullptr); }, kDrawing, 31));
}

TEST_F(OSSurfaceTest, AcquiredDeviceContextDrawsIntoTheSurface)
{
    // Made without caller's pixels, so the device context acquired below draws into the surface's
    // own memory.
    SurfaceP s(Supplier()->NewImageSurface(10, 10, 0, kPixelFormatRGB32, nullptr));
    s->FillRect(kRedColour, RectT<float>(0, 0, 10, 10));
    {
        // Holds the device context until the end of the block. The pixel checks come after it,
        // once the surface can be used through GDI+ again.
        ScAcquireSurfaceHDC acquired(s.get());
        HDC dc = acquired;
        ASSERT_NE(nullptr, dc);
        // Converting a second time must give the same handle, not acquire another device context.
        EXPECT_EQ(dc, HDC(acquired));
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        // Right and bottom are exclusive, so GDI paints pixels 2 to 4 in both directions. Pixel
        // (3, 3) shows its blue and (7, 7) the earlier red.
        RECT r = {2, 2, 5, 5};
        ::FillRect(dc, &r, brush);
        DeleteObject(brush);
        // GDI+ refuses to draw while the device context is out.
        EXPECT_TRUE(RaisesError([&] { s->FillRect(kGreenColour, RectT<float>(0, 0, 10, 10)); }, kDrawing, 30));
    }
    EXPECT_EQ(kBlue, PixelAt(s.get(), 3, 3));
    EXPECT_EQ(kRed, PixelAt(s.get(), 7, 7));
    FakeSurface foreign;
    EXPECT_TRUE(RaisesError([&] { ScAcquireSurfaceHDC acquired(&foreign); }, kDrawing, 30));
}

// What a host can get wrong with kept drawings: missing arguments raise the
// input contract error; surfaces that keep nothing just draw; an error of the
// drawing passes out.
TEST_F(OSSurfaceTest, DrawingThroughACacheRefusesWhatIsMissingAndOtherwiseDraws)
{
    intrusive_ptr<SurfaceInterface> surface(Supplier()->NewBitmapSurface(20, 20));
    // Pinxel takes a supplier it may change, while the fixture hands out a const one, hence the
    // cast.
    Pinxel context(const_cast<SupplierInterface*>(Supplier()), surface.get());
    DrawingCacheP cache;
    int draws = 0;
    const std::function<void()> draw = [&] { ++draws; };
    const RectT<long> bounds(0, 0, 10, 10);
    EXPECT_TRUE(RaisesError([&] { DrawThroughCache(nullptr, bounds, &cache, draw); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { DrawThroughCache(&context, bounds, nullptr, draw); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { DrawThroughCache(&context, bounds, &cache, std::function<void()>()); }, 105, 25));
    // The arguments are checked before the drawing is called, so a refused call has no side
    // effects.
    EXPECT_EQ(0, draws);
    // A bitmap surface keeps nothing, whatever it is asked.
    SetKeepsDrawings(surface.get(), true);
    // A null surface is accepted and ignored, unlike the null arguments to DrawThroughCache above.
    SetKeepsDrawings(nullptr, true);
    // Ordinary, negative and huge bounds must each lead to exactly one call of the drawing, making
    // 3 in all, and must leave the cache handle empty.
    for (const RectT<long>& b : {bounds, RectT<long>(0, 0, -5, 10), RectT<long>(0, 0, 100000, 100000)})
        DrawThroughCache(&context, b, &cache, draw);
    EXPECT_EQ(3, draws);
    EXPECT_FALSE(cache);
    EXPECT_EQ(0u, GetDrawingCacheLooks(nullptr));
    EXPECT_EQ(0u, GetDrawingCacheBytes(nullptr));
    // The caller's own exception type must arrive unchanged, neither swallowed nor turned into a
    // ZarnError.
    EXPECT_THROW(DrawThroughCache(&context, bounds, &cache, [] { throw std::runtime_error("draw"); }),
                 std::runtime_error);
}

// While a drawing is recorded, its saves, transforms, clips and policies
// reach GDI+ only when something asks for them. Drawings that ask the
// surface between state calls, leave states open or clip with a path nobody
// holds must see, leave and draw exactly what drawing call by call gives:
// each is drawn both ways onto device contexts, twice through the cache
// (kept, then put back), and the answers, the pixels and the state after
// the drawing compared.
TEST_F(OSSurfaceTest, StateCallsOfAKeptDrawingActAsTheyWouldCallByCall)
{
    typedef std::function<void(SurfaceInterface*, const SupplierInterface*, std::vector<float>*)> Drawing;
    // Appends the scale, translation, clip bounds, both policies and one clip test as eleven plain
    // numbers, so that whole histories can be compared as vectors. Its queries also make the
    // surface bring postponed state up to date at that moment.
    auto note = [](SurfaceInterface* s, std::vector<float>* out) {
        MatrixT<float> m(true);
        s->GetTransform(m);
        const RectT<long> clip = s->GetClipBounds();
        for (float v : {m[0][0], m[1][1], m[2][0], m[2][1], float(clip.left), float(clip.top), float(clip.width),
                        float(clip.height), float(s->GetAntiAliasPolicy()), float(s->GetInterpolationPolicy()),
                        float(s->IsWithinClipBounds(RectT<long>(1, 1, 2, 2)))})
            out->push_back(v);
    };
    // Builds a closed outline with four quarter arcs of radius 3, clockwise from the top edge; 270
    // degrees is the top because y grows downwards. Callers pass the result as a temporary that is
    // released when their statement ends, so a postponed clip can't count on the caller to keep
    // the path.
    auto rounded = [](const SupplierInterface* supplier, const RectT<float>& r) {
        PathP path(supplier);
        path->MoveTo(PointT<float>(r.left + 3, r.top));
        path->AddArc(PointT<float>(r.left + r.width - 3, r.top + 3), 3, 270, 90);
        path->AddArc(PointT<float>(r.left + r.width - 3, r.top + r.height - 3), 3, 0, 90);
        path->AddArc(PointT<float>(r.left + 3, r.top + r.height - 3), 3, 90, 90);
        path->AddArc(PointT<float>(r.left + 3, r.top + 3), 3, 180, 90);
        path->Close();
        return path;
    };
    const std::vector<std::pair<const char*, Drawing>> drawings = {
        {"saves, moves, clips and smooths in pairs",
         [&](SurfaceInterface* s, const SupplierInterface* supplier, std::vector<float>* out) {
             s->PushState();
             MatrixT<float> m(true);
             m.Translate(PointT<float>(3, 2));
             s->Transform(m);
             s->SetAntiAliasPolicy(kAntiAlias);
             // The clip lands on (3, 2, 14, 12) of the context. The fill below reaches past it on
             // all sides, so the painted edge is the smoothed edge of the clip.
             s->ClipToPath(*rounded(supplier, RectT<float>(0, 0, 14, 12)), kFillWinding);
             note(s, out);
             BrushP brush(supplier, kRedColour);
             s->FillPath(*brush, *rounded(supplier, RectT<float>(-2, -2, 20, 20)), kFillWinding);
             s->PopState();
             note(s, out);
         }},
        {"asks between every call and nests",
         [&](SurfaceInterface* s, const SupplierInterface* supplier, std::vector<float>* out) {
             note(s, out);
             s->PushState();
             MatrixT<float> half(true);
             half.Scale(0.5f, 0.5f, 0, 0);
             s->Transform(half);
             note(s, out);
             s->PushState();
             s->SetInterpolationPolicy(kInterpolationHighQuality);
             PathP box(supplier);
             box->AddRect(RectT<float>(2, 2, 20, 16));
             // Under the half scale this box covers (1, 1, 10, 8) of the context, columns 1 to 10.
             // It belongs to the inner save and must end with it.
             s->ClipToPath(*box, kFillAlternate);
             note(s, out);
             BrushP blue(supplier, kBlueColour);
             s->FillPath(*blue, *rounded(supplier, RectT<float>(0, 0, 30, 30)), kFillWinding);
             s->PopState();
             note(s, out);
             BrushP green(supplier, kGreenColour);
             // Lands on (10, 2, 4, 4) after halving. If the inner clip outlasted its PopState,
             // only column 10 of the green would appear.
             s->FillPath(*green, *rounded(supplier, RectT<float>(20, 4, 8, 8)), kFillWinding);
             s->PopState();
             note(s, out);
         }},
        {"leaves a state open and moves outside any save",
         [&](SurfaceInterface* s, const SupplierInterface* supplier, std::vector<float>* out) {
             MatrixT<float> m(true);
             m.Translate(PointT<float>(1, 1));
             s->Transform(m);
             // This save is never popped within the drawing. The translation before it and the
             // clip after it are therefore still in force when the drawing returns, and the
             // comparison of the state afterwards must find them.
             s->PushState();
             s->ClipToPath(*rounded(supplier, RectT<float>(0, 0, 10, 10)), kFillWinding);
             BrushP brush(supplier, kRedColour);
             s->FillPath(*brush, *rounded(supplier, RectT<float>(0, 0, 16, 16)), kFillWinding);
             note(s, out);
         }},
        {"clips with a path nobody holds",
         [&](SurfaceInterface* s, const SupplierInterface* supplier, std::vector<float>* out) {
             // A raw pointer with no handle around it. The drawing deletes the path itself, so the
             // surface must have finished with it by then, even if the clip was postponed.
             PathInterface* loose = supplier->NewPath();
             loose->AddRect(RectT<float>(4, 4, 8, 8));
             s->PushState();
             s->ClipToPath(*loose, kFillWinding);
             BrushP brush(supplier, kBlueColour);
             s->FillPath(*brush, *rounded(supplier, RectT<float>(0, 0, 16, 16)), kFillWinding);
             s->PopState();
             // Still the caller's, with nobody's reference taken.
             out->push_back(float(loose->GetReferenceCount()));
             delete loose;
             note(s, out);
         }},
    };
    const long kSize = 24;
    for (const auto& entry : drawings) {
        SCOPED_TRACE(entry.first);
        std::vector<float> straightAnswers;
        std::vector<float> straightAfter;
        DibContext straight(kSize, kSize);
        straight.Fill(RGB(255, 255, 255));
        {
            OSSurfaceP surface(Supplier(), straight.Dc(), nullptr);
            entry.second(surface.get(), Supplier(), &straightAnswers);
            // The state is read while the surface still exists, because the transform, clip and
            // policies go away with it.
            note(surface.get(), &straightAfter);
            surface->Flush();
        }
        // Shared by both passes: the first can fill it and the second finds what was kept. Every
        // drawing starts with an empty one.
        DrawingCacheP cache;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "kept" : "put back");
            // Empty at the start of each pass. All the drawings note answers, so the comparison
            // below also requires the drawing function to run in the second pass, when the cache
            // may already be filled.
            std::vector<float> answers;
            std::vector<float> after;
            DibContext kept(kSize, kSize);
            kept.Fill(RGB(255, 255, 255));
            {
                OSSurfaceP surface(Supplier(), kept.Dc(), nullptr);
                SetKeepsDrawings(surface.get(), true);
                Pinxel context(const_cast<SupplierInterface*>(Supplier()), surface.get());
                DrawThroughCache(&context, RectT<long>(0, 0, kSize, kSize), &cache,
                                 [&] { entry.second(surface.get(), Supplier(), &answers); });
                note(surface.get(), &after);
                surface->Flush();
            }
            EXPECT_EQ(straightAnswers, answers);
            EXPECT_EQ(straightAfter, after);
            // Counts the differences and checks once, so a mismatch gives one number and not up to
            // 24 * 24 = 576 separate failures.
            int differing = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    differing += straight.Pixel(x, y) != kept.Pixel(x, y);
            EXPECT_EQ(0, differing);
        }
    }
}

TEST_F(OSSurfaceTest, OSSurfacePReplacesItsSurface)
{
    DibContext dib(10, 10);
    OSSurfaceP handle;
    EXPECT_FALSE(handle);
    handle.New(Supplier(), dib.Dc(), nullptr);
    SurfaceInterface* first = handle.get();
    ASSERT_NE(nullptr, first);
    // Replaces a surface that is still held, on the same context. Comparing the new pointer with
    // first would prove nothing, since the new surface may be given the old address; the clip
    // bounds show instead that the new one works.
    handle.New(Supplier(), dib.Dc(), nullptr);
    EXPECT_NE(nullptr, handle.get());
    EXPECT_EQ(RectT<long>(0, 0, 10, 10), handle->GetClipBounds());
}

// --- Layers ------------------------------------------------------------------------------

TEST_F(OSSurfaceTest, LayerKeepsWhatNobodyDrew)
{
    SurfaceP target = NewBitmap(40, 40);
    target->FillRect(kRedColour, RectT<float>(0, 0, 40, 40));
    const RectT<long> bounds(10, 10, 20, 20);
    {
        // The bounds are in the target's coordinates, and the layer composites when it goes out of
        // scope.
        SurfaceP layer(Supplier()->NewLayerSurface(target.get(), 1, &bounds));
        OSSurfaceInterface* os = OS(layer);
        EXPECT_TRUE(os->IsCompositingLayer());
        EXPECT_EQ(bounds, os->GetLayerRect());
        EXPECT_EQ(bounds, layer->GetClipBounds());
        MatrixT<float> m;
        layer->GetTransform(m);
        // The layer's own pixels begin at the corner of its bounds. The offset of (-10, -10) puts
        // target point (12, 12) on the layer's pixel (2, 2), so callers go on using target
        // coordinates.
        EXPECT_EQ(MatrixT<float>(1, 0, 0, 1, -10, -10), m);
        EXPECT_TRUE(RaisesError([&] { layer->GetImage(); }, kDrawing, 35));
        layer->FillRect(kBlueColour, RectT<float>(12, 12, 4, 4));
        // Nothing reaches the target before the layer is flushed.
        EXPECT_EQ(kRed, PixelAt(target.get(), 13, 13));
    }
    EXPECT_EQ(kBlue, PixelAt(target.get(), 13, 13));
    EXPECT_EQ(kRed, PixelAt(target.get(), 25, 25));
    // Pixel (11, 11) is inside the layer but was never drawn on, so compositing must leave the
    // target's red there.
    EXPECT_EQ(kRed, PixelAt(target.get(), 11, 11));
    EXPECT_EQ(kRed, PixelAt(target.get(), 5, 5));
}

TEST_F(OSSurfaceTest, LayerOverADeviceContextKeepsItsPixels)
{
    DibContext dib(30, 30);
    dib.Fill(RGB(0, 255, 0));
    {
        OSSurfaceP surface(Supplier(), dib.Dc(), nullptr);
        const RectT<long> bounds(5, 5, 10, 10);
        // Declared after the surface it draws onto, so it is destroyed first, while its target
        // still exists.
        SurfaceP layer(Supplier()->NewLayerSurface(surface.get(), 0, &bounds));
        layer->FillRect(kBlueColour, RectT<float>(6, 6, 2, 2));
        layer->Flush();
    }
    EXPECT_EQ(0x0000FFu, dib.Pixel(6, 6));
    // Inside the layer but not drawn on. It would lose its green if the layer were copied whole
    // instead of composited.
    EXPECT_EQ(0x00FF00u, dib.Pixel(12, 12));
    EXPECT_EQ(0x00FF00u, dib.Pixel(2, 2));
}

TEST_F(OSSurfaceTest, LayerOutsideTheClipDrawsStraightIntoTheTarget)
{
    SurfaceP target = NewBitmap(20, 20);
    const RectT<long> bounds(100, 100, 10, 10);
    {
        // The bounds miss the 20 x 20 target entirely. The result is still a layer, but one that
        // doesn't composite: it has no offset and passes its drawing on directly.
        SurfaceP layer(Supplier()->NewLayerSurface(target.get(), 0, &bounds));
        OSSurfaceInterface* os = OS(layer);
        EXPECT_TRUE(os->IsLayer());
        EXPECT_FALSE(os->IsCompositingLayer());
        EXPECT_EQ(PointT<long>(0, 0), os->GetReferenceOffset());
        layer->Transform(MatrixT<float>(1, 0, 0, 1, 5, 5));
        layer->FillRect(kBlueColour, RectT<float>(0, 0, 3, 3));
        // Checked while the layer is alive and without a flush, which shows that the drawing went
        // straight to the target.
        EXPECT_EQ(kBlue, PixelAt(target.get(), 6, 6));
    }
    // The translation set through the layer acted on the target itself, so the end of the layer
    // must take it back.
    MatrixT<float> m;
    target->GetTransform(m);
    EXPECT_EQ(MatrixT<float>(true), m);
}

TEST_F(OSSurfaceTest, LayerCompositesOnlyWhatWasDrawnSinceItsLastFlush)
{
    SurfaceP target = NewBitmap(20, 20);
    target->FillRect(kRedColour, RectT<float>(0, 0, 20, 20));
    {
        SurfaceP layer(Supplier()->NewLayerSurface(target.get(), 0, nullptr));
        layer->FillRect(kBlueColour, RectT<float>(2, 2, 4, 4));
        layer->Flush();
        EXPECT_EQ(kBlue, PixelAt(target.get(), 3, 3));
        target->FillRect(kGreenColour, RectT<float>(0, 0, 20, 20));
        // Nothing was drawn on the layer since its last flush. Had it kept the blue square, this
        // flush would paint it over the green again.
        layer->Flush();
        EXPECT_EQ(kGreen, PixelAt(target.get(), 3, 3));

        // A policy set on the layer also reaches its target, but just for the layer's lifetime;
        // the default must be back afterwards.
        layer->SetAntiAliasPolicy(kAntiAliasHighQuality);
        EXPECT_EQ(kAntiAliasHighQuality, target->GetAntiAliasPolicy());
    }
    EXPECT_EQ(kGreen, PixelAt(target.get(), 3, 3));
    EXPECT_EQ(kAntiAliasNone, target->GetAntiAliasPolicy());
}

TEST_F(OSSurfaceTest, NestedLayersLandWhereTheyWereDrawn)
{
    SurfaceP target = NewBitmap(40, 40);
    target->FillRect(kRedColour, RectT<float>(0, 0, 40, 40));
    const RectT<long> outer(10, 10, 20, 20);
    // Given in the coordinates of the outermost target, not relative to the outer layer.
    const RectT<long> inner(15, 15, 5, 5);
    {
        SurfaceP first(Supplier()->NewLayerSurface(target.get(), 0, &outer));
        {
            // The inner block ends first, so this layer composites into the first one, which then
            // carries the result on to the target. Each step undoes one offset, and a slip in
            // either would move the blue away from (16, 16).
            SurfaceP second(Supplier()->NewLayerSurface(first.get(), 0, &inner));
            EXPECT_EQ(inner, second->GetClipBounds());
            second->FillRect(kBlueColour, RectT<float>(16, 16, 2, 2));
        }
    }
    EXPECT_EQ(kBlue, PixelAt(target.get(), 16, 16));
    EXPECT_EQ(kBlue, PixelAt(target.get(), 17, 17));
    EXPECT_EQ(kRed, PixelAt(target.get(), 19, 19));
    EXPECT_EQ(kRed, PixelAt(target.get(), 12, 12));
}

} // namespace
} // namespace zarntest
