// GDI+ fonts, text measuring, the string-width cache and text drawing, in
// "Tahoma" (11 px: "abcd" 26, "W" 10, "Hello world" 58 typographic pixels).
// Drawn text is checked by the box its ink falls in, never by single edge
// pixels.
#include "PinxelTestSupport.h"

#include "GdiPlusFont.h"
#include "NativeObjectCountsSupport.h"
#include "StringWidthCache.h"

#include <algorithm>
#include <cmath>

namespace zarntest {
namespace {

const long kDrawing = 101;
const ColorRGBA kBlack(0, 0, 0, 1);
const ColorRGBA kWhite(1, 1, 1, 1);

const unsigned short* U(const wchar_t* text) { return reinterpret_cast<const unsigned short*>(text); }

// The pixels darker than mid-grey on a white surface.
struct Ink {
    long left = 0, top = 0, right = -1, bottom = -1; // inclusive; right < left when none
    long count = 0;

    bool Any() const { return count > 0; }
    long Width() const { return count ? right - left + 1 : 0; }
};

Ink InkIn(SurfaceInterface* surface, long width, long height, long fromRow = 0, long toRow = -1)
{
    if (toRow < 0)
        toRow = height - 1;
    surface->Flush();
    intrusive_ptr<ImageInterface> image = surface->GetImage();
    Ink ink;
    for (long y = fromRow; y <= toRow; ++y)
        for (long x = 0; x < width; ++x) {
            if ((PixelAt(*image, int(x), int(y)) & 0xFF) >= 128)
                continue;
            if (ink.count == 0) {
                ink.left = ink.right = x;
                ink.top = ink.bottom = y;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.count;
        }
    return ink;
}

class FontsTextTest : public GdiPlusTest {
protected:
    FontsTextTest() : mFont(Supplier(), U(L"Tahoma"), nullptr, 11), mBlack(Supplier(), kBlack)
    {
        MSC::Dispose();
    }

    SurfaceP WhiteBitmap(long width, long height) const
    {
        SurfaceP s = NewBitmap(width, height);
        s->FillRect(kWhite, RectT<float>(0, 0, float(width), float(height)));
        s->Flush();
        return s;
    }

    // GDI+'s own typographic width, without the ink measurement.
    static float TypographicWidth(const FontInterface& font, const wchar_t* text)
    {
        Gdiplus::GpBitmap* bitmap = nullptr;
        Gdiplus::DllExports::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRGB, nullptr, &bitmap);
        Gdiplus::GpGraphics* graphics = nullptr;
        Gdiplus::DllExports::GdipGetImageGraphicsContext(bitmap, &graphics);
        const Gdiplus::RectF origin(0, 0, 0, 0);
        Gdiplus::RectF box;
        Gdiplus::DllExports::GdipMeasureString(graphics, text, -1,
                                               dynamic_cast<const OSFontInterface&>(font).GetGdiplusFont(), &origin,
                                               GenericTypographicFormat(), &box, nullptr, nullptr);
        Gdiplus::DllExports::GdipDeleteGraphics(graphics);
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
        return box.Width;
    }

    FontP mFont;
    BrushP mBlack;
};

TEST_F(FontsTextTest, FontsAreMadeOnlyWithExactlyTheFamilyAskedFor)
{
    struct Case {
        const char* name;
        const wchar_t* style;
        int bits;
    };
    const Case styles[] = {
        {"none", nullptr, 0},     {"empty", L"", 0},           {"Bold", L"Bold", 1},
        {"Italic", L"Italic", 2}, {"Bold Italic", L"Bold Italic", 3}, {"lower-case bold", L"bold", 0},
    };
    for (const Case& c : styles) {
        SCOPED_TRACE(c.name);
        FontP font(Supplier(), U(L"Tahoma"), c.style ? U(c.style) : nullptr, 11);
        const OSFontInterface& os = dynamic_cast<const OSFontInterface&>(*font);
        EXPECT_EQ(c.bits, os.GetStyle());
        EXPECT_EQ(UTF16String(L"Tahoma"), os.GetFamilyName());
        EXPECT_FLOAT_EQ(11, os.GetSize());
    }

    struct Bad {
        const char* name;
        const wchar_t* family;
    };
    // GDI+ would find "tahoma" without regard to case and replace an unknown
    // family by its sans-serif face.
    const Bad families[] = {{"other case", L"tahoma"}, {"unknown", L"No Such Family Zarn"}, {"none", nullptr}};
    for (const Bad& c : families) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(
            [&] { FontP font(Supplier(), c.family ? U(c.family) : nullptr, nullptr, 11); }, kDrawing, 34));
    }
}

TEST_F(FontsTextTest, FontsOfOneFamilyStyleAndSizeShareOneGdiplusFontWhileOneLives)
{
    using zarnui::utility::kGdiPlusFont;
    auto gdiplus = [](const FontP& font) { return dynamic_cast<const OSFontInterface&>(*font).GetGdiplusFont(); };
    const NativeObjectSnapshot before;
    {
        FontP a(Supplier(), U(L"Tahoma"), U(L"Bold"), 13);
        FontP b(Supplier(), U(L"Tahoma"), U(L"Bold"), 13);
        FontP italic(Supplier(), U(L"Tahoma"), U(L"Italic"), 13);
        FontP larger(Supplier(), U(L"Tahoma"), U(L"Bold"), 14);
        EXPECT_EQ(gdiplus(a), gdiplus(b));
        EXPECT_NE(gdiplus(a), gdiplus(italic));
        EXPECT_NE(gdiplus(a), gdiplus(larger));
        EXPECT_EQ(3u, NativeObjectSnapshot().Created(kGdiPlusFont) - before.Created(kGdiPlusFont));
        // Each is a font of its own for its holder.
        EXPECT_NE(a.get(), b.get());
        EXPECT_FLOAT_EQ(a->GetAscent(), b->GetAscent());
    }
    // The last font of the three lets its GDI+ font go.
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
    FontP again(Supplier(), U(L"Tahoma"), U(L"Bold"), 13);
    EXPECT_EQ(4u, NativeObjectSnapshot().Created(kGdiPlusFont) - before.Created(kGdiPlusFont));
    // A family refused is refused again: nothing of it is kept.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(RaisesError([&] { FontP font(Supplier(), U(L"No Such Family Zarn"), nullptr, 13); }, kDrawing, 34));
}

TEST_F(FontsTextTest, AscentAndDescentFollowTheFamilysDesignUnits)
{
    // Tahoma's cells: ascent 2049 and descent 423 of 2048 units.
    EXPECT_NEAR(11 * 2049.0 / 2048.0, mFont->GetAscent(), 0.01);
    EXPECT_NEAR(11 * 423.0 / 2048.0, mFont->GetDescent(), 0.01);
    FontP large(Supplier(), U(L"Tahoma"), nullptr, 22);
    EXPECT_NEAR(2 * mFont->GetAscent(), large->GetAscent(), 0.01);
}

TEST_F(FontsTextTest, FontsAndSurfacesMeasureTheSameWidths)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        float width;
    };
    const Case cases[] = {{"empty", L"", 0}, {"W", L"W", 10}, {"abcd", L"abcd", 26}, {"Hello world", L"Hello world", 58}};
    SurfaceP s = NewBitmap(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.width, mFont->MeasureString(U(c.text), -1));
        EXPECT_FLOAT_EQ(c.width, s->MeasureString(*mFont, U(c.text), -1));
    }
    // A length measures that many units; null measures as empty.
    EXPECT_FLOAT_EQ(mFont->MeasureString(U(L"Hello"), -1), mFont->MeasureString(U(L"Hello world"), 5));
    EXPECT_FLOAT_EQ(mFont->MeasureString(U(L"Hello"), -1), s->MeasureString(*mFont, U(L"Hello world"), 5));
    EXPECT_FLOAT_EQ(0, mFont->MeasureString(nullptr, -1));
    EXPECT_FLOAT_EQ(0, s->MeasureString(*mFont, nullptr, -1));
}

TEST_F(FontsTextTest, ItalicWidthsIncludeTheInkBeyondTheTypographicWidth)
{
    FontP italic(Supplier(), U(L"Tahoma"), U(L"Italic"), 11);
    const float typographic = TypographicWidth(*italic, L"abcd");
    const float measured = italic->MeasureString(U(L"abcd"), -1);
    EXPECT_GT(measured, typographic);
    EXPECT_LE(measured, typographic + 5); // at most the bitmap's extra columns
    EXPECT_FLOAT_EQ(measured - typographic, std::floor(measured - typographic));
    // Three units or fewer are never ink-measured.
    EXPECT_FLOAT_EQ(TypographicWidth(*italic, L"abc"), italic->MeasureString(U(L"abc"), -1));
}

TEST_F(FontsTextTest, WrappedMeasuringGivesTheHeightOfTheLines)
{
    const unsigned short* text = U(L"Hello world and more");
    EXPECT_FLOAT_EQ(mFont->MeasureString(text, -1), mFont->MeasureStringWithParameter(text, 0, -1));
    const float four = mFont->MeasureStringWithParameter(text, 50, -1);
    const float eight = mFont->MeasureStringWithParameter(U(L"Hello world and more words and more words"), 50, -1);
    const float one = mFont->MeasureStringWithParameter(U(L"Hello"), 50, -1);
    EXPECT_NEAR(4 * one, four, 1);
    EXPECT_GT(eight, four + 2 * one);
    SurfaceP s = NewBitmap(10, 10);
    EXPECT_FLOAT_EQ(four, s->MeasureStringWithFont(*mFont, text, 50, -1));
}

TEST(PadTextForLayout, TableOfTexts)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        bool padded;
    };
    const Case cases[] = {
        {"three units", L"abc", false},
        {"four letters", L"abcd", true},
        {"percentage", L"12.5%", false},
        {"number with unit", L"-3 dB", true},
        {"twelve digits", L"123456789012", true},
        {"eleven digits", L"12345678901", false},
        {"operator and full-width colon", L"1\x2212" L"2\xFF1A" L"3", false},
        {"only punctuation", L"-.-.", true},
        {"CR in the middle", L"ab\r\ncd", false},
        {"CR LF at the end", L"abcd\r\n", true},
        {"CR at the end", L"abcd\r", true},
        {"CR before the last two", L"abcd\rxy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.padded, zarnui::pinxel::PadTextForLayout(U(c.text), -1, nullptr));
    }

    UTF16String padded;
    ASSERT_TRUE(zarnui::pinxel::PadTextForLayout(U(L"abcd"), -1, &padded));
    EXPECT_EQ(UTF16String(L"abcd     ."), padded);
    ASSERT_TRUE(zarnui::pinxel::PadTextForLayout(U(L"abcdefgh"), 7, &padded));
    EXPECT_EQ(UTF16String(L"abcdefg       ."), padded);
}

TEST(UseClearType, OnlyUnscaledUnrotatedAntiAliasedTextCanUseIt)
{
    MatrixT<float> rotated(0, 1, -1, 0, 0, 0);
    MatrixT<float> scaled(2, 0, 0, 2, 0, 0);
    MatrixT<float> moved(1, 0, 0, 1, 30, 40);
    EXPECT_FALSE(zarnui::pinxel::UseClearType(rotated, true));
    EXPECT_FALSE(zarnui::pinxel::UseClearType(scaled, true));
    EXPECT_FALSE(zarnui::pinxel::UseClearType(moved, false));

    BOOL smoothing = FALSE;
    UINT type = 0;
    const bool systemClearType = SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) && smoothing &&
                                 SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) &&
                                 type == FE_FONTSMOOTHINGCLEARTYPE;
    EXPECT_EQ(systemClearType, zarnui::pinxel::UseClearType(moved, true));
}

// --- The string-width cache ---------------------------------------------------------------

TEST_F(FontsTextTest, SurfaceMeasurementsAreCachedByTextAndFont)
{
    SurfaceP s = NewBitmap(10, 10);
    const float width = s->MeasureString(*mFont, U(L"Hello world"), -1);
    EXPECT_EQ(1u, MSC::GetSize());
    float cached = 0;
    ASSERT_TRUE(MSC::Find(MSCKey(UTF16String(L"Hello world"), UTF16String(L"Tahoma"), 11, 0), &cached));
    EXPECT_FLOAT_EQ(width, cached);

    // A stored width is served without measuring again.
    MSC::Insert(MSCKey(UTF16String(L"abcd"), UTF16String(L"Tahoma"), 11, 0), 99);
    EXPECT_FLOAT_EQ(99, s->MeasureString(*mFont, U(L"abcd"), -1));
    EXPECT_FLOAT_EQ(width, s->MeasureString(*mFont, U(L"Hello world"), -1));
    EXPECT_EQ(2u, MSC::GetSize());

    // Any other size or style is another key; the font's own measuring
    // never touches the cache.
    FontP bold(Supplier(), U(L"Tahoma"), U(L"Bold"), 11);
    FontP larger(Supplier(), U(L"Tahoma"), nullptr, 12);
    EXPECT_NE(width, s->MeasureString(*bold, U(L"Hello world"), -1));
    EXPECT_NE(width, s->MeasureString(*larger, U(L"Hello world"), -1));
    EXPECT_FLOAT_EQ(26, mFont->MeasureString(U(L"abcd"), -1));
    EXPECT_EQ(4u, MSC::GetSize());
}

TEST_F(FontsTextTest, FontsKeepTheWidthsTheyMeasureApartForEachTextLengthStyleAndSize)
{
    struct Case {
        const wchar_t* text;
        long length;
        const wchar_t* style;
        float size;
    };
    const Case cases[] = {
        {L"Hello world", 5, nullptr, 11},  {L"Hello world", -1, nullptr, 11}, {L"Hello world", -1, L"Bold", 11},
        {L"Hello world", -1, nullptr, 14}, {L"abcd", -1, L"Italic", 11},      {L"12", -1, nullptr, 11},
    };
    std::vector<float> fresh;
    for (const Case& c : cases) {
        zarnui::pinxel::DisposeFontWidths();
        FontP font(Supplier(), U(L"Tahoma"), c.style ? U(c.style) : nullptr, c.size);
        fresh.push_back(font->MeasureString(U(c.text), c.length));
    }
    EXPECT_FLOAT_EQ(58, fresh[1]);
    // All kept at once, each is served its own width, last to first and
    // again.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = sizeof cases / sizeof cases[0]; i-- > 0;) {
            SCOPED_TRACE(i);
            FontP font(Supplier(), U(L"Tahoma"), cases[i].style ? U(cases[i].style) : nullptr, cases[i].size);
            EXPECT_FLOAT_EQ(fresh[i], font->MeasureString(U(cases[i].text), cases[i].length));
        }
    // Many more texts than are kept: the widths stay right as the store
    // starts over.
    for (int i = 0; i < 1100; ++i)
        mFont->MeasureString(U(std::to_wstring(i).c_str()), -1);
    EXPECT_FLOAT_EQ(fresh[1], mFont->MeasureString(U(L"Hello world"), -1));
    EXPECT_FLOAT_EQ(26, mFont->MeasureString(U(L"abcd"), -1));
}

TEST_F(FontsTextTest, DestroyingAnySupplierEmptiesTheCache)
{
    SurfaceP s = NewBitmap(10, 10);
    s->MeasureString(*mFont, U(L"Hello world"), -1);
    ASSERT_EQ(1u, MSC::GetSize());
    {
        intrusive_ptr<SupplierInterface> other(NewOSSupplier());
    }
    EXPECT_EQ(0u, MSC::GetSize());
    s->MeasureString(*mFont, U(L"Hello world"), -1);
    EXPECT_EQ(1u, MSC::GetSize());
}

TEST_F(FontsTextTest, FailedMeasurementIsNotCached)
{
    // Far too large for the bitmap the ink is measured in: the measuring
    // fails without raising on a surface, and must be tried again next time.
    FontP huge(Supplier(), U(L"Tahoma"), nullptr, 1e9f);
    SurfaceP s = NewBitmap(10, 10);
    s->MeasureString(*huge, U(L"abcd"), -1);
    EXPECT_EQ(0u, MSC::GetSize());
    EXPECT_FALSE(MSC::Find(MSCKey(UTF16String(L"abcd"), UTF16String(L"Tahoma"), 1e9f, 0), nullptr));
    s->MeasureString(*huge, U(L"abcd"), -1);
    EXPECT_EQ(0u, MSC::GetSize());
    // The font's own measuring reports the failure.
    EXPECT_TRUE(RaisesError([&] { huge->MeasureString(U(L"abcd"), -1); }, kDrawing, 30));
    // Short texts need no ink measurement and are cached as usual.
    s->MeasureString(*huge, U(L"abc"), -1);
    EXPECT_EQ(1u, MSC::GetSize());
}

TEST(MSCKey, OrdersByTextThenStyleThenSizeThenFamily)
{
    const UTF16String a(L"a"), ab(L"ab"), b(L"b"), tahoma(L"Tahoma"), verdana(L"Verdana");
    struct Case {
        const char* name;
        MSCKey less, more;
    };
    const Case cases[] = {
        {"shorter prefix first", MSCKey(a, verdana, 20, 3), MSCKey(ab, tahoma, 10, 0)},
        {"text before style", MSCKey(a, verdana, 20, 3), MSCKey(b, tahoma, 10, 0)},
        {"style before size", MSCKey(a, verdana, 20, 0), MSCKey(a, tahoma, 10, 1)},
        {"size before family", MSCKey(a, verdana, 10, 0), MSCKey(a, tahoma, 20, 0)},
        {"family last", MSCKey(a, tahoma, 10, 0), MSCKey(a, verdana, 10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.less < c.more);
        EXPECT_FALSE(c.more < c.less);
    }
    const MSCKey k(a, tahoma, 10, 0);
    EXPECT_FALSE(k < k);
}

TEST(MSC, AFullCacheLosesEveryThirdEntryBeforeTheNextInsertion)
{
    MSC::Dispose();
    auto key = [](int i) {
        // Three digits, so that the numbers are in key order.
        UTF16String text;
        text.push_back(UTF16Char('0' + i / 100));
        text.push_back(UTF16Char('0' + i / 10 % 10));
        text.push_back(UTF16Char('0' + i % 10));
        return MSCKey(text, UTF16String(L"Tahoma"), 11, 0);
    };
    for (int i = 0; i < 129; ++i)
        MSC::Insert(key(i), float(i));
    EXPECT_EQ(129u, MSC::GetSize());
    MSC::Insert(key(129), 129);
    EXPECT_EQ(87u, MSC::GetSize());
    // The 1st, 4th, 7th, ... went; the others and the new one stayed.
    EXPECT_FALSE(MSC::Find(key(0), nullptr));
    EXPECT_TRUE(MSC::Find(key(1), nullptr));
    EXPECT_TRUE(MSC::Find(key(2), nullptr));
    EXPECT_FALSE(MSC::Find(key(126), nullptr));
    EXPECT_TRUE(MSC::Find(key(128), nullptr));
    EXPECT_TRUE(MSC::Find(key(129), nullptr));

    // An equal key keeps its first width.
    float width = 0;
    MSC::Insert(key(1), 500);
    ASSERT_TRUE(MSC::Find(key(1), &width));
    EXPECT_FLOAT_EQ(1, width);
    MSC::Dispose();
    EXPECT_EQ(0u, MSC::GetSize());
}

// --- Drawing text -------------------------------------------------------------------------

TEST_F(FontsTextTest, LineSitsOnItsBaselineFromTheAnchor)
{
    SurfaceP s = WhiteBitmap(100, 40);
    s->DrawString(*mBlack, *mFont, U(L"Hello world"), PointT<float>(10, 24), kTextAlignLeft, kTruncateNone, 0);
    const Ink ink = InkIn(s.get(), 100, 40);
    ASSERT_GT(ink.count, 60);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 11);
    EXPECT_LE(ink.right, 10 + 58);
    EXPECT_GE(ink.right, 10 + 58 - 3);
    // Capitals and ascenders above the baseline, nothing below it: the
    // text has no descenders.
    EXPECT_GE(ink.top, 24 - 11);
    EXPECT_LE(ink.top, 24 - 6);
    EXPECT_LE(ink.bottom, 24);
    EXPECT_GE(ink.bottom, 24 - 2);
}

TEST_F(FontsTextTest, AlignmentPlacesTheLineAtItsAnchor)
{
    // "Hello" is drawn padded and placed by its cached width, "12.5" (a
    // short number) by the string format.
    struct Case {
        const char* name;
        const wchar_t* text;
        TextAlignment alignment;
    };
    const Case cases[] = {
        {"padded left", L"Hello", kTextAlignLeft},     {"padded centre", L"Hello", kTextAlignCenter},
        {"padded right", L"Hello", kTextAlignRight},   {"number left", L"12.5", kTextAlignLeft},
        {"number centre", L"12.5", kTextAlignCenter}, {"number right", L"12.5", kTextAlignRight},
    };
    const float anchor = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceP s = WhiteBitmap(120, 30);
        s->DrawString(*mBlack, *mFont, U(c.text), PointT<float>(anchor, 20), c.alignment, kTruncateNone, 0);
        const Ink ink = InkIn(s.get(), 120, 30);
        ASSERT_TRUE(ink.Any());
        // The ink is as wide as the text: the padding is clipped away.
        const float width = mFont->MeasureString(U(c.text), -1);
        EXPECT_NEAR(width, float(ink.Width()), 3);
        switch (c.alignment) {
        case kTextAlignLeft: // glyphs start a bearing after the anchor
            EXPECT_GE(ink.left, anchor);
            EXPECT_LE(ink.left, anchor + 3);
            break;
        case kTextAlignCenter:
            EXPECT_NEAR(anchor, 0.5 * (ink.left + ink.right + 1), 2);
            break;
        case kTextAlignRight:
            EXPECT_LT(ink.right, anchor);
            EXPECT_GE(ink.right, anchor - 3);
            break;
        }
    }
}

TEST_F(FontsTextTest, PaddedLineIsPlacedByItsCachedWidth)
{
    // With a width of 40 on record for "Hello", right alignment at 80 starts
    // the line where left alignment at 40 does, whatever GDI+ would measure.
    MSC::Insert(MSCKey(UTF16String(L"Hello"), UTF16String(L"Tahoma"), 11, 0), 40);
    SurfaceP right = WhiteBitmap(120, 30);
    right->DrawString(*mBlack, *mFont, U(L"Hello"), PointT<float>(80, 20), kTextAlignRight, kTruncateNone, 0);
    SurfaceP left = WhiteBitmap(120, 30);
    left->DrawString(*mBlack, *mFont, U(L"Hello"), PointT<float>(40, 20), kTextAlignLeft, kTruncateNone, 0);
    const Ink fromRight = InkIn(right.get(), 120, 30);
    const Ink fromLeft = InkIn(left.get(), 120, 30);
    ASSERT_TRUE(fromRight.Any());
    EXPECT_EQ(fromLeft.left, fromRight.left);
    EXPECT_EQ(fromLeft.right, fromRight.right);
    EXPECT_EQ(fromLeft.count, fromRight.count);
}

TEST_F(FontsTextTest, TruncatedLineStaysWithinItsWidth)
{
    SurfaceP shortened = WhiteBitmap(120, 30);
    shortened->DrawString(*mBlack, *mFont, U(L"Hello world"), PointT<float>(10, 20), kTextAlignLeft,
                          kTruncateEndEllipsis, 30);
    const Ink ink = InkIn(shortened.get(), 120, 30);
    ASSERT_TRUE(ink.Any());
    EXPECT_LE(ink.right, 10 + 30);

    SurfaceP whole = WhiteBitmap(120, 30);
    whole->DrawString(*mBlack, *mFont, U(L"Hello world"), PointT<float>(10, 20), kTextAlignLeft, kTruncateNone, 30);
    EXPECT_GT(InkIn(whole.get(), 120, 30).right, 10 + 50);
}

TEST_F(FontsTextTest, MultiLineTextWrapsInsideItsRectangleFromItsTop)
{
    const unsigned short* text = U(L"Hello world and more");
    const float lineHeight = mFont->MeasureStringWithParameter(U(L"Hello"), 50, -1);
    SurfaceP s = WhiteBitmap(100, 80);
    s->DrawMultiLineString(*mBlack, *mFont, text, RectT<float>(5, 10, 50, 70), kTextAlignLeft);
    const Ink ink = InkIn(s.get(), 100, 80);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.top, 10 + 5);
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 5 + 50);
    // Four lines ("Hello", "world", "and", "more").
    EXPECT_GT(ink.bottom, 10 + 3 * lineHeight);
    EXPECT_LE(ink.bottom, 10 + 4 * lineHeight);

    // Right alignment puts each line against the rectangle's right edge.
    SurfaceP right = WhiteBitmap(100, 80);
    right->DrawMultiLineString(*mBlack, *mFont, text, RectT<float>(5, 10, 50, 70), kTextAlignRight);
    const Ink firstLine = InkIn(right.get(), 100, 80, 10, long(10 + lineHeight) - 1);
    ASSERT_TRUE(firstLine.Any());
    EXPECT_GE(firstLine.right, 5 + 50 - 4);
    EXPECT_GT(firstLine.left, 5 + 10);
}

// Lines of a text may end in CR LF, LF or a lone CR (a static text's
// several lines come as CR LF): all three break the line and draw nothing of
// their own, and measure alike.
TEST_F(FontsTextTest, EveryLineEndingBreaksALineAndDrawsNothingOfItsOwn)
{
    const RectT<float> box(5, 4, 90, 70);
    SurfaceP plain = WhiteBitmap(100, 80);
    plain->DrawMultiLineString(*mBlack, *mFont, U(L"Several\nlines"), box, kTextAlignLeft);
    const float height = mFont->MeasureStringWithParameter(U(L"Several\nlines"), 90, -1);
    const wchar_t* const endings[] = {L"Several\r\nlines", L"Several\rlines"};
    for (const wchar_t* text : endings) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        SurfaceP s = WhiteBitmap(100, 80);
        s->DrawMultiLineString(*mBlack, *mFont, U(text), box, kTextAlignLeft);
        for (long y = 0; y < 80; ++y)
            for (long x = 0; x < 100; ++x)
                ASSERT_EQ(PixelAt(plain.get(), x, y), PixelAt(s.get(), x, y)) << x << ", " << y;
        EXPECT_FLOAT_EQ(height, mFont->MeasureStringWithParameter(U(text), 90, -1));
    }

    UTF16String lines;
    EXPECT_FALSE(zarnui::pinxel::LineBreaksAsLineFeeds(U(L"no break\n"), -1, &lines));
    ASSERT_TRUE(zarnui::pinxel::LineBreaksAsLineFeeds(U(L"a\r\nb\rc\r"), -1, &lines));
    EXPECT_EQ(UTF16String(L"a\nb\nc\n"), lines);
    EXPECT_TRUE(zarnui::pinxel::LineBreaksAsLineFeeds(U(L"a\rb"), -1, nullptr));
    EXPECT_FALSE(zarnui::pinxel::LineBreaksAsLineFeeds(nullptr, -1, &lines));
    EXPECT_FALSE(zarnui::pinxel::LineBreaksAsLineFeeds(U(L"a\rb"), 1, &lines));
}

TEST_F(FontsTextTest, EmptyTextsAndBoxesWithoutWidthDrawNothing)
{
    OSSurfaceInterface* os = nullptr;
    SurfaceP s = NewBitmap(40, 20);
    os = dynamic_cast<OSSurfaceInterface*>(s.get());
    ASSERT_FALSE(os->IsDirty());
    s->DrawString(*mBlack, *mFont, U(L""), PointT<float>(5, 15), kTextAlignLeft, kTruncateNone, 0);
    s->DoDrawString(*mBlack, *mFont, nullptr, PointT<float>(5, 15), kTextAlignLeft);
    s->DrawMultiLineString(*mBlack, *mFont, U(L"Hello"), RectT<float>(5, 5, 0, 20), kTextAlignLeft);
    EXPECT_FALSE(os->IsDirty());
    s->DrawString(*mBlack, *mFont, U(L"Hello"), PointT<float>(5, 15), kTextAlignLeft, kTruncateNone, 0);
    EXPECT_TRUE(os->IsDirty());
}

TEST_F(FontsTextTest, DrawingLeavesTheSurfaceSettingsAsTheyWere)
{
    using namespace Gdiplus::DllExports;
    SurfaceP s = WhiteBitmap(100, 40);
    s->SetAntiAliasPolicy(kAntiAlias);
    MatrixT<float> move(1, 0, 0, 1, 3, 4);
    s->Transform(move);
    Gdiplus::GpGraphics* g = dynamic_cast<OSSurfaceInterface*>(s.get())->GetOutputGraphics();

    struct Settings {
        UINT contrast = 0;
        Gdiplus::CompositingQuality quality = Gdiplus::CompositingQualityDefault;
        Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
        MatrixT<float> transform;
        RectT<long> clip;
    };
    auto read = [&] {
        Settings v;
        GdipGetTextContrast(g, &v.contrast);
        GdipGetCompositingQuality(g, &v.quality);
        GdipGetTextRenderingHint(g, &v.hint);
        s->GetTransform(v.transform);
        v.clip = s->GetClipBounds();
        return v;
    };
    const Settings before = read();
    s->DrawString(*mBlack, *mFont, U(L"Hello world"), PointT<float>(5, 20), kTextAlignCenter, kTruncateNone, 0);
    s->DrawString(*mBlack, *mFont, U(L"12.5"), PointT<float>(50, 20), kTextAlignRight, kTruncateNone, 0);
    s->DrawMultiLineString(*mBlack, *mFont, U(L"Hello world"), RectT<float>(5, 5, 40, 30), kTextAlignLeft);
    const Settings after = read();
    EXPECT_EQ(before.contrast, after.contrast);
    EXPECT_EQ(before.quality, after.quality);
    EXPECT_EQ(before.hint, after.hint);
    EXPECT_EQ(before.transform, after.transform);
    EXPECT_EQ(before.clip, after.clip);
}

TEST_F(FontsTextTest, TextOnALayerLandsWhereItWasDrawnInTheTarget)
{
    SurfaceP target = WhiteBitmap(120, 40);
    const RectT<long> bounds(40, 0, 80, 40);
    {
        SurfaceP layer(Supplier()->NewLayerSurface(target.get(), 0, &bounds));
        layer->DrawString(*mBlack, *mFont, U(L"Hello"), PointT<float>(50, 25), kTextAlignLeft, kTruncateNone, 0);
        layer->Flush();
    }
    const Ink ink = InkIn(target.get(), 120, 40);
    ASSERT_TRUE(ink.Any());
    EXPECT_NEAR(50, ink.left, 1.5);
    EXPECT_LE(ink.bottom, 25);
    EXPECT_GE(ink.top, 25 - 11);
}

} // namespace
} // namespace zarntest
