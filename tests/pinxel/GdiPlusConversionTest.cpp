// The GDI+ back end's conversions and its drawing errors, by code.
#include "PinxelTestSupport.h"

#include "GdiPlusSupport.h"

namespace zarntest {
namespace {

const long kDrawing = 101;

TEST(GdiPlusConversion, ColoursRoundHalvesUpAndKeepTheLowBits)
{
    struct Case {
        const char* name;
        ColorRGBA colour;
        Gdiplus::ARGB argb;
    };
    const Case cases[] = {
        {"orange, 127.5 rounds up", ColorRGBA(1, 0.5f, 0, 1), 0xFFFF8000},
        {"transparent black", ColorRGBA(0, 0, 0, 0), 0x00000000},
        {"alpha in the top byte", ColorRGBA(0, 0, 1, 0.2f), 0x330000FF},
        {"out of range is not clamped", ColorRGBA(2, 0, 0, 1), 0xFFFE0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.argb, ToGdiplusColor(c.colour));
    }
}

TEST(GdiPlusConversion, ValuesOutsideTheTablesRaiseTheirCodes)
{
    struct Case {
        const char* name;
        void (*f)();
        long code;
    };
    const Case cases[] = {
        {"pixel format 2", [] { ToGdiplusPixelFormat(PixelFormat(2)); }, 22},
        {"anti-alias policy 3", [] { ToGdiplusSmoothingMode(AntiAliasPolicy(3)); }, 23},
        {"text hint of policy -1", [] { ToGdiplusTextRenderingHint(AntiAliasPolicy(-1)); }, 23},
        {"smoothing mode invalid", [] { FromGdiplusSmoothingMode(Gdiplus::SmoothingModeInvalid); }, 23},
        {"interpolation policy 3", [] { ToGdiplusInterpolationMode(InterpolationPolicy(3)); }, 24},
        {"interpolation mode invalid", [] { FromGdiplusInterpolationMode(Gdiplus::InterpolationModeInvalid); }, 24},
        {"interpolation mode 8", [] { FromGdiplusInterpolationMode(Gdiplus::InterpolationMode(8)); }, 24},
        {"fill type 2", [] { ToGdiplusFillMode(FillType(2)); }, 25},
        {"line cap 3", [] { ToGdiplusLineCap(LineCap(3)); }, 26},
        {"triangle cap from GDI+", [] { FromGdiplusLineCap(Gdiplus::LineCapTriangle); }, 26},
        {"line join 3", [] { ToGdiplusLineJoin(LineJoin(3)); }, 27},
        {"clipped miter from GDI+", [] { FromGdiplusLineJoin(Gdiplus::LineJoinMiterClipped); }, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.f, kDrawing, c.code));
    }
}

TEST(GdiPlusConversion, EveryDocumentedModeReadsBackAsTheNearestPolicy)
{
    using namespace Gdiplus;
    EXPECT_EQ(kAntiAliasNone, FromGdiplusSmoothingMode(SmoothingModeDefault));
    EXPECT_EQ(kAntiAliasNone, FromGdiplusSmoothingMode(SmoothingModeNone));
    EXPECT_EQ(kAntiAliasNone, FromGdiplusSmoothingMode(SmoothingModeHighSpeed));
    EXPECT_EQ(kAntiAlias, FromGdiplusSmoothingMode(SmoothingModeAntiAlias));
    EXPECT_EQ(kAntiAlias, FromGdiplusSmoothingMode(SmoothingModeAntiAlias8x8));
    EXPECT_EQ(kAntiAliasHighQuality, FromGdiplusSmoothingMode(SmoothingModeHighQuality));

    EXPECT_EQ(kInterpolationNearestNeighbor, FromGdiplusInterpolationMode(InterpolationModeDefault));
    EXPECT_EQ(kInterpolationNearestNeighbor, FromGdiplusInterpolationMode(InterpolationModeNearestNeighbor));
    EXPECT_EQ(kInterpolationLowQuality, FromGdiplusInterpolationMode(InterpolationModeLowQuality));
    EXPECT_EQ(kInterpolationLowQuality, FromGdiplusInterpolationMode(InterpolationModeBilinear));
    EXPECT_EQ(kInterpolationHighQuality, FromGdiplusInterpolationMode(InterpolationModeHighQuality));
    EXPECT_EQ(kInterpolationHighQuality, FromGdiplusInterpolationMode(InterpolationModeBicubic));
    EXPECT_EQ(kInterpolationHighQuality, FromGdiplusInterpolationMode(InterpolationModeHighQualityBilinear));
    EXPECT_EQ(kInterpolationHighQuality, FromGdiplusInterpolationMode(InterpolationModeHighQualityBicubic));

    EXPECT_EQ(PixelFormat24bppRGB, ToGdiplusPixelFormat(kPixelFormatRGB24));
    EXPECT_EQ(PixelFormat32bppPARGB, ToGdiplusPixelFormat(kPixelFormatPARGB32));
    EXPECT_EQ(LineCapSquare, ToGdiplusLineCap(kLineCapSquare));
    EXPECT_EQ(kLineCapRound, FromGdiplusLineCap(LineCapRound));
    EXPECT_EQ(kLineJoinRound, FromGdiplusLineJoin(ToGdiplusLineJoin(kLineJoinRound)));
    EXPECT_EQ(TextRenderingHintSingleBitPerPixelGridFit, ToGdiplusTextRenderingHint(kAntiAliasNone));
    EXPECT_EQ(TextRenderingHintAntiAliasGridFit, ToGdiplusTextRenderingHint(kAntiAliasHighQuality));
}

TEST(GdiPlusConversion, StatusCheckRaisesTheGivenKeyAndCode)
{
    EXPECT_NO_THROW(CheckGdiplusStatus(Gdiplus::Ok, errors::kUnspecifiedKey, 30));
    try {
        CheckGdiplusStatus(Gdiplus::OutOfMemory, errors::kUnableToCreateSurfaceKey, errors::kUnableToCreateSurface);
        FAIL() << "raised nothing";
    } catch (const zarncore::config::ZarnError& e) {
        EXPECT_EQ(101, e.GetFacility());
        EXPECT_EQ(31, e.GetCode());
        EXPECT_EQ(zarncore::config::kErrorLevelError, e.GetLevel());
        EXPECT_EQ(std::string(errors::kUnableToCreateSurfaceKey), e.GetKey());
        // Not a remote desktop session here.
        EXPECT_TRUE(e.GetReport());
    }
    EXPECT_TRUE(RaisesError([] { CheckGdiplusStatus(Gdiplus::GenericError); }, kDrawing, 30));
}

} // namespace
} // namespace zarntest
