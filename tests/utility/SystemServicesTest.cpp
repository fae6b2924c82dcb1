// Small platform services: the version string, colour conversions to and
// from native colour values, region rectangles, the window-destroying guard,
// window coordinate conversions and the GDI+ start-up object.
#include "GdiPlusSupport.h"
#include "OS_ColorConversions.h"
#include "OS_WindowUtils.h"
#include "PinxelInterfaces.h"
#include "StartupShutdownGdiPlus.h"
#include "TestSupport.h"
#include "ZarnUIVersion.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

using zarnui::intrusive_ptr;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::pinxel::ColorRGBA;
namespace utility = zarnui::utility;

namespace {

TEST(Version, NumberPointAndBuildName)
{
    const zarnui::UTF16String version = zarnui::config::GetVersionString();
    EXPECT_EQ(zarnui::UTF16String(L"2.0.0.Vantle"), version);
    EXPECT_EQ(12u, version.size());
}

// --- colours ---------------------------------------------------------------------

TEST(NativeColors, ToNative)
{
    struct Case {
        const char* name;
        ColorRGBA colour;
        unsigned long native;
    };
    const Case cases[] = {
        {"red, half green, alpha dropped", ColorRGBA(1.0f, 0.5f, 0.0f, 0.25f), 0x000080FFul},
        {"black", ColorRGBA(0, 0, 0, 1), 0},
        {"white", ColorRGBA(1, 1, 1, 0), 0x00FFFFFFul},
        {"halves round up", ColorRGBA(0.2f, 0.4f, 0.6f), 0x00996633ul}, // 51.5, 102.5, 153.5
        {"just under a half rounds down", ColorRGBA(0.5f / 255.0f - 1e-4f, 0, 1), 0x00FF0000ul},
        {"blue alone", ColorRGBA(0, 0, 1), 0x00FF0000ul},
        // An overshoot must not wrap round to a dark colour.
        {"above one is full", ColorRGBA(1.004f, 1.5f, 2.0f), 0x00FFFFFFul},
        {"below zero is none", ColorRGBA(-0.001f, -1.0f, 0.0f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.native, utility::ZARNtoWIN(c.colour));
    }
}

TEST(NativeColors, FromNativeAndBack)
{
    const ColorRGBA c = utility::WINtoZARN(0x000080FFul);
    EXPECT_EQ(ColorRGBA(1.0f, 128.0f / 255.0f, 0.0f, 1.0f), c);
    // The high byte is no colour.
    EXPECT_EQ(ColorRGBA(0, 0, 1, 1), utility::WINtoZARN(0xFFFF0000ul));

    for (unsigned long v = 0; v < 256; ++v) {
        const unsigned long native = v | ((255 - v) << 8) | ((v * 7 % 256) << 16);
        ASSERT_EQ(native, utility::ZARNtoWIN(utility::WINtoZARN(native))) << v;
    }
}

// --- regions ---------------------------------------------------------------------

class ScRegion {
public:
    explicit ScRegion(HRGN region) : mRegion(region) {}
    ~ScRegion() { DeleteObject(mRegion); }
    HRGN get() const { return mRegion; }

private:
    HRGN mRegion;
};

HRGN Union(HRGN a, HRGN b)
{
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(out, a, b, RGN_OR);
    DeleteObject(a);
    DeleteObject(b);
    return out;
}

TEST(RegionData, SimpleRegionIsItsRectangle)
{
    ScRegion region(CreateRectRgn(10, 20, 40, 25));
    EXPECT_EQ(std::vector<RectT<long>>({RectT<long>(10, 20, 30, 5)}), utility::GetRegionData(region.get()));
}

TEST(RegionData, ComplexRegionInTheSystemsOrder)
{
    // Two squares side by side and a bar below them: one band of two
    // rectangles, then one of one.
    ScRegion region(Union(Union(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(20, 0, 30, 10)),
                          CreateRectRgn(0, 15, 30, 20)));
    const std::vector<RectT<long>> expected = {RectT<long>(0, 0, 10, 10), RectT<long>(20, 0, 10, 10),
                                               RectT<long>(0, 15, 30, 5)};
    EXPECT_EQ(expected, utility::GetRegionData(region.get()));
}

TEST(RegionData, EllipseIsCoveredExactly)
{
    ScRegion region(CreateEllipticRgn(3, 5, 40, 29));
    const std::vector<RectT<long>> rects = utility::GetRegionData(region.get());
    ASSERT_GT(rects.size(), 4u);

    long area = 0;
    for (const RectT<long>& r : rects) {
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        area += r.width * r.height;
    }
    // The rectangles are disjoint and cover the region: their area is the
    // region's pixel count, and each pixel of the region lies in one.
    long pixels = 0;
    for (long y = 0; y < 40; ++y)
        for (long x = 0; x < 50; ++x)
            if (PtInRegion(region.get(), x, y)) {
                ++pixels;
                const long hits = std::count_if(rects.begin(), rects.end(), [&](const RectT<long>& r) {
                    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
                });
                ASSERT_EQ(1, hits) << x << "," << y;
            }
    EXPECT_EQ(pixels, area);
}

TEST(RegionData, NothingToReadGivesNoRectangles)
{
    ScRegion empty(CreateRectRgn(5, 5, 5, 5));
    EXPECT_TRUE(utility::GetRegionData(empty.get()).empty());
    EXPECT_TRUE(utility::GetRegionData(nullptr).empty());

    HRGN deleted = CreateRectRgn(0, 0, 10, 10);
    DeleteObject(deleted);
    EXPECT_TRUE(utility::GetRegionData(deleted).empty());
}

// --- windows ---------------------------------------------------------------------

HWND NewPopup(int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

TEST(ScDestroyWindow, DestroysWhatItHolds)
{
    HWND first = NewPopup(0, 0, 10, 10);
    HWND second = NewPopup(0, 0, 10, 10);
    ASSERT_TRUE(first && second);
    {
        utility::ScDestroyWindow guard(first);
        EXPECT_EQ(first, guard.Get());
        guard.Set(first); // the same window is kept, not destroyed
        EXPECT_TRUE(IsWindow(first));
        guard.Set(second);
        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(second, guard.Get());
        EXPECT_TRUE(IsWindow(second));
    }
    EXPECT_FALSE(IsWindow(second));
}

TEST(ScDestroyWindow, EmptyGuardDestroysNothing)
{
    HWND window = NewPopup(0, 0, 10, 10);
    ASSERT_TRUE(window);
    {
        utility::ScDestroyWindow guard;
        EXPECT_EQ(nullptr, guard.Get());
        guard.Set(nullptr);
        guard.Set(window);
        guard.Set(nullptr); // destroys the window, then holds none
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(nullptr, guard.Get());
    }
}

TEST(WindowCoordinates, ClientAndScreen)
{
    utility::ScDestroyWindow window(NewPopup(100, 200, 300, 150));
    ASSERT_TRUE(window.Get());
    POINT origin = {0, 0};
    ClientToScreen(window.Get(), &origin);
    ASSERT_EQ(100, origin.x); // a popup without frame: the client starts at the window
    ASSERT_EQ(200, origin.y);

    EXPECT_EQ(PointT<long>(5, -7), utility::GlobalToLocal(window.Get(), PointT<long>(105, 193)));
    EXPECT_EQ(PointT<long>(105, 193), utility::LocalToGlobal(window.Get(), PointT<long>(5, -7)));
    EXPECT_EQ(RectT<long>(-10, 20, 30, 40), utility::GlobalToLocal(window.Get(), RectT<long>(90, 220, 30, 40)));
    EXPECT_EQ(RectT<long>(90, 220, 30, 40), utility::LocalToGlobal(window.Get(), RectT<long>(-10, 20, 30, 40)));
}

// --- GDI+ -----------------------------------------------------------------------

TEST(StartupShutdownGdiPlus, RunsGdiPlusWhileItLives)
{
    utility::StartupShutdownGdiPlus gdiplus;
    const intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    const intrusive_ptr<zarnui::pinxel::SurfaceInterface> surface(supplier->NewBitmapSurface(4, 3));
    ASSERT_TRUE(surface);
    surface->FillRect(ColorRGBA(1, 0, 0, 1), RectT<float>(0, 0, 4, 3));
    EXPECT_EQ(4, surface->GetImage()->GetWidth());
}

TEST(StartupShutdownGdiPlus, RefusedStartRaises)
{
    for (unsigned int version : {0u, 99u}) {
        SCOPED_TRACE(version);
        try {
            utility::StartupShutdownGdiPlus gdiplus(version);
            ADD_FAILURE() << "GDI+ started";
        } catch (const zarncore::config::ZarnError& e) {
            EXPECT_EQ(101, e.GetFacility());
            EXPECT_EQ(20, e.GetCode());
            EXPECT_EQ(zarncore::config::kErrorLevelError, e.GetLevel());
            EXPECT_EQ(std::string(zarnui::pinxel::errors::kInitializationKey), e.GetKey());
        }
    }
}

} // namespace
