// The drawing interfaces' own behaviour, on the fake back end: colours,
// handles, the state guard, text truncation, multi-line measuring, scaled
// image drawing and the clip searches.
#include "FakeDrawing.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace zarntest {
namespace {

UTF16String U(const char* text) { return zarncore::utility::AsciiToUTF16(text); }

const UTF16Char kEllipsis = 0x2026;

TEST(ColorRGBA, ScaleRGBClampsAboveOneOnlyAndKeepsAlpha)
{
    ColorRGBA c(1, 0.5f, 0, 0.7f);
    c.ScaleRGB(0.5f);
    EXPECT_EQ(ColorRGBA(0.5f, 0.25f, 0, 0.7f), c);

    ColorRGBA bright(1.5f, 0.2f, 1, 0.3f);
    EXPECT_EQ(ColorRGBA(1, 0.2f, 1, 0.3f), bright.ScaleRGB(1));

    ColorRGBA negative(-0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(-1.0f, negative.ScaleRGB(2).red);
    EXPECT_NE(ColorRGBA(0, 0, 0, 1), ColorRGBA(0, 0, 0, 0.5f));
}

TEST(SharedPImpl, SetImplHoldsOneReference)
{
    bool deleted = false;
    FakeImage* image = new FakeImage(4, 4, &deleted);
    {
        ImageP handle(image);
        EXPECT_EQ(1, image->GetReferenceCount());
        handle.SetImpl(image);
        EXPECT_EQ(1, image->GetReferenceCount());
        {
            ImageP copy = handle;
            EXPECT_EQ(2, image->GetReferenceCount());
        }
        EXPECT_EQ(1, image->GetReferenceCount());
        handle.SetImpl(nullptr);
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(handle);
    }

    bool keptDeleted = false;
    FakeImage* kept = new FakeImage(4, 4, &keptDeleted);
    kept->SetKeepAlive(true);
    {
        ImageP handle(kept);
    }
    EXPECT_FALSE(keptDeleted);
    delete kept;
}

TEST(SupplierInterface, TwoColourShaderPassesStopsAtExactlyZeroAndOne)
{
    FakeSupplier supplier;
    EXPECT_TRUE(supplier.SupportsLinearShaders());
    supplier.NewLinearShader(PointT<float>(0, 0), PointT<float>(10, 0), ColorRGBA(1, 0, 0, 1), ColorRGBA(0, 0, 1, 1));
    ASSERT_EQ(2u, supplier.shaderPositions.size());
    EXPECT_EQ(0.0f, supplier.shaderPositions[0]);
    EXPECT_EQ(1.0f, supplier.shaderPositions[1]);
    EXPECT_EQ(ColorRGBA(0, 0, 1, 1), supplier.shaderColours[1]);

    supplier.SetShadersEnabled(false);
    EXPECT_FALSE(supplier.SupportsLinearShaders());
    FakeSupplier copy(supplier);
    EXPECT_FALSE(copy.GetShadersEnabled());
}

TEST(PathInterface, IntegerOverloadsReachTheFloatOnes)
{
    FakePath path;
    path.AddRect(RectT<long>(1, 2, 3, 4));
    path.MoveTo(PointT<long>(5, 6));
    path.BezierTo(PointT<long>(1, 1), PointT<long>(2, 2), PointT<long>(3, 3));
    ASSERT_EQ(1u, path.rects.size());
    EXPECT_EQ(RectT<float>(1, 2, 3, 4), path.rects[0]);
    ASSERT_EQ(4u, path.points.size());
    EXPECT_EQ(PointT<float>(5, 6), path.points[0]);
    EXPECT_EQ(PointT<float>(3, 3), path.points[3]);
}

TEST(ScSaveSurfaceState, RestoresTheTransformAlsoWhenAnErrorPasses)
{
    FakeSurface surface;
    try {
        ScSaveSurfaceState save(&surface);
        surface.Transform(MatrixT<float>(2, 0, 0, 2, 5, 5));
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(1, surface.pushes);
    EXPECT_EQ(1, surface.pops);
    EXPECT_EQ(MatrixT<float>(true), surface.transform);
}

// --- Truncation ---------------------------------------------------------------------

TEST(TruncateString, TableOfModes)
{
    const UTF16String twenty = U("abcdefghijklmnopqrst"); // 200 wide
    UTF16String pathTen = U("abcdefg");
    pathTen += kEllipsis;
    pathTen += U("st");
    UTF16String pathFive(1, kEllipsis);
    pathFive += U("qrst");
    UTF16String endEllipsisTen = U("abcdefghi");
    endEllipsisTen += kEllipsis;
    UTF16String lastReplaced = U("abc");
    lastReplaced += kEllipsis;

    struct Case {
        const char* name;
        UTF16String text;
        TextTruncation mode;
        float width;
        UTF16String expected;
        float wideW; // width of 'W'
    };
    const Case cases[] = {
        {"exact width, path", twenty, kTruncatePathEllipsis, 200, twenty, 10},
        {"exact width, end", twenty, kTruncateEnd, 200, twenty, 10},
        {"exact width, end ellipsis", twenty, kTruncateEndEllipsis, 200, twenty, 10},
        {"exact width, none", twenty, kTruncateNone, 200, twenty, 10},
        {"path to ten", twenty, kTruncatePathEllipsis, 101, pathTen, 10},
        {"path to five", twenty, kTruncatePathEllipsis, 55, pathFive, 10},
        {"end to ten", twenty, kTruncateEnd, 101, U("abcdefghij"), 10},
        {"none shortens at the end", twenty, kTruncateNone, 101, U("abcdefghij"), 10},
        {"end ellipsis to ten", twenty, kTruncateEndEllipsis, 101, endEllipsisTen, 10},
        {"end ellipsis, ellipsis alone too wide", twenty, kTruncateEndEllipsis, 5, UTF16String(), 10},
        {"end ellipsis, only the last character too wide", U("abcW"), kTruncateEndEllipsis, 45, lastReplaced, 30},
        {"zero width, path", twenty, kTruncatePathEllipsis, 0, UTF16String(), 10},
        {"zero width, end", twenty, kTruncateEnd, 0, UTF16String(), 10},
        {"negative width, end ellipsis", twenty, kTruncateEndEllipsis, -5, UTF16String(), 10},
        {"negative width, none", twenty, kTruncateNone, -5, UTF16String(), 10},
        {"empty text", UTF16String(), kTruncateEndEllipsis, 0, UTF16String(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFont font;
        font.widths['W'] = c.wideW;
        const UTF16String result = TruncateString(font, c.text.c_str(), c.mode, c.width);
        EXPECT_EQ(c.expected, result);
        if (c.text.size() > 0 && c.width < font.MeasureString(c.text.c_str(), -1)) {
            EXPECT_LT(font.MeasureString(result.c_str(), -1), std::max(c.width, 1.0f));
        }
    }
}

TEST(TruncateString, MeasuresOnlyLogarithmicallyManyCandidates)
{
    const UTF16String text(1000, 'x');
    for (TextTruncation mode : {kTruncateEnd, kTruncateEndEllipsis, kTruncatePathEllipsis}) {
        SCOPED_TRACE(int(mode));
        FakeFont font;
        const UTF16String result = TruncateString(font, text.c_str(), mode, 333);
        EXPECT_EQ(33u, result.size());
        EXPECT_LE(font.measureCount, 1 + 11);
    }
}

TEST(SurfaceInterface, DrawStringTruncatesOnlyWhenAsked)
{
    FakeSurface surface;
    FakeFont font;
    FakeBrush brush;
    const UTF16String text = U("abcdefghij");
    surface.DrawString(brush, font, text.c_str(), PointT<float>(0, 10), kTextAlignLeft, kTruncateNone, 20);
    EXPECT_EQ(0, font.measureCount);
    surface.DrawString(brush, font, text.c_str(), PointT<float>(0, 10), kTextAlignLeft, kTruncateEnd, 35);
    ASSERT_EQ(2u, surface.drawn.size());
    EXPECT_EQ(text, surface.drawn[0]);
    EXPECT_EQ(U("abc"), surface.drawn[1]);
}

TEST(SurfaceInterface, MaximumMultiLineWidthMeasuresNonEmptyLinesOnly)
{
    struct Case {
        const char* name;
        const char* text;
        float width;
        size_t measures;
    };
    const Case cases[] = {
        {"two lines around an empty one", "a\r\n\r\nbbb", 30, 2},
        {"widest first", "bbbb\r\nc", 40, 2},
        {"separators only", "\r\n\r\n", 0, 0},
        {"empty", "", 0, 0},
        {"no separator", "abcde", 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface;
        FakeFont font;
        EXPECT_EQ(c.width, surface.MeasureMaximumMultiLineStringWidth(font, U(c.text)));
        EXPECT_EQ(c.measures, surface.measured.size());
    }
    FakeSurface surface;
    FakeFont font;
    surface.MeasureMaximumMultiLineStringWidth(font, U("a\r\n\r\nbbb"));
    EXPECT_EQ(U("a"), surface.measured[0]);
    EXPECT_EQ(U("bbb"), surface.measured[1]);
}

// --- Image scaling ------------------------------------------------------------------

PointT<float> Map(const MatrixT<float>& m, float x, float y)
{
    PointT<float> p(x, y);
    m.TransformPoint(&p);
    return p;
}

TEST(SurfaceInterface, DrawImageMapsTheSourceOntoTheDestination)
{
    FakeSupplier supplier;
    FakeImage image(40, 40);
    {
        SCOPED_TRACE("source with an origin");
        FakeSurface surface;
        const RectT<float> source(5, 5, 10, 10);
        surface.DrawImage(supplier, image, RectT<float>(100, 50, 20, 20), &source, 0.5f);
        ASSERT_EQ(1u, surface.images.size());
        const FakeSurface::ImageDraw& d = surface.images[0];
        EXPECT_EQ(PointT<float>(0, 0), d.point);
        EXPECT_EQ(0.5f, d.opacity);
        EXPECT_EQ(PointT<float>(100, 50), Map(d.transform, 5, 5));
        EXPECT_EQ(PointT<float>(120, 70), Map(d.transform, 15, 15));
        ASSERT_EQ(1u, surface.clipRects.size());
        EXPECT_EQ(RectT<float>(100, 50, 20, 20), surface.clipRects[0]);
        EXPECT_EQ(surface.pushes, surface.pops);
        EXPECT_EQ(MatrixT<float>(true), surface.transform);
        EXPECT_EQ(kAntiAlias, surface.antiAlias);
    }
    {
        SCOPED_TRACE("whole image at its own size");
        FakeSurface surface;
        surface.DrawImage(supplier, image, RectT<float>(3, 4, 40, 40), nullptr, 1);
        ASSERT_EQ(1u, surface.images.size());
        EXPECT_EQ(PointT<float>(3, 4), Map(surface.images[0].transform, 0, 0));
        EXPECT_EQ(PointT<float>(43, 44), Map(surface.images[0].transform, 40, 40));
        EXPECT_EQ(kAntiAliasNone, surface.antiAlias);
    }
    {
        SCOPED_TRACE("empty destination");
        FakeSurface surface;
        surface.DrawImage(supplier, image, RectT<float>(3, 4, 0, 40), nullptr, 1);
        surface.DrawImage(supplier, image, RectT<float>(3, 4, 10, -1), nullptr, 1);
        EXPECT_EQ(0, surface.pushes);
        EXPECT_TRUE(surface.images.empty());
    }
    {
        SCOPED_TRACE("an error passes");
        FakeSurface surface;
        surface.failImageDraw = true;
        EXPECT_THROW(surface.DrawImage(supplier, image, RectT<float>(0, 0, 20, 20), nullptr, 1), std::runtime_error);
        EXPECT_EQ(1, surface.pushes);
        EXPECT_EQ(1, surface.pops);
        EXPECT_EQ(MatrixT<float>(true), surface.transform);
    }
}

// --- Clip searches ---------------------------------------------------------------------

TEST(SurfaceInterface, MinimumClipBoundsTable)
{
    struct Case {
        const char* name;
        RectT<long> clip;
        RectT<long> r;
        RectT<long> horizontal;
        RectT<long> vertical;
        RectT<long> both;
    };
    const RectT<long> r(10, 10, 10, 5);
    const Case cases[] = {
        {"fully visible", RectT<long>(0, 0, 100, 100), r, r, r, r},
        {"only the first column", RectT<long>(10, 0, 1, 100), r, RectT<long>(10, 10, 1, 5), r,
         RectT<long>(10, 10, 1, 5)},
        {"only the last column", RectT<long>(19, 0, 1, 100), r, RectT<long>(19, 10, 1, 5), r,
         RectT<long>(19, 10, 1, 5)},
        {"only one row", RectT<long>(0, 14, 100, 1), r, r, RectT<long>(10, 14, 10, 1), RectT<long>(10, 14, 10, 1)},
        {"a corner", RectT<long>(12, 11, 3, 2), r, RectT<long>(12, 10, 3, 5), RectT<long>(10, 11, 10, 2),
         RectT<long>(12, 11, 3, 2)},
        {"nothing visible", RectT<long>(50, 50, 5, 5), r, RectT<long>(20, 10, 0, 5), RectT<long>(10, 15, 10, 0),
         RectT<long>(20, 15, 0, 0)},
        {"empty rectangle", RectT<long>(0, 0, 100, 100), RectT<long>(10, 10, 0, 5), RectT<long>(10, 10, 0, 5),
         RectT<long>(10, 15, 0, 0), RectT<long>(10, 15, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface;
        surface.clip = c.clip;
        EXPECT_EQ(c.horizontal, surface.GetMinimumHorizontalClipBounds(c.r));
        EXPECT_EQ(c.vertical, surface.GetMinimumVerticalClipBounds(c.r));
        EXPECT_EQ(c.both, surface.GetMinimumClipBounds(c.r));
    }
}

TEST(SurfaceInterface, ClipSearchesTestLogarithmicallyManyRectangles)
{
    FakeSurface surface;
    surface.clip = RectT<long>(500, 0, 1, 10);
    EXPECT_EQ(RectT<long>(500, 0, 1, 10), surface.GetMinimumHorizontalClipBounds(RectT<long>(0, 0, 1024, 10)));
    EXPECT_LE(surface.clipTests, 2 * 11);
}

} // namespace
} // namespace zarntest
