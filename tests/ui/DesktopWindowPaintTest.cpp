// Window painting read back from the window's pixels: the tree drawn through
// GDI+ where its nodes are, the same drawing into a device context the
// platform supplies, double buffering, the debug redraw flash, and a failing
// draw that ends the paint cleanly.
#include "WindowTestSupport.h"

#include "OSImage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zarntest;
using zarnui::pinxel::ColorRGBA;
using zarnui::pinxel::Pinxel;

namespace {

const unsigned kBlue = 0x0000FF;
const unsigned kRed = 0xFF0000;
const unsigned kYellow = 0xFFFF00;
const unsigned kWhite = 0xFFFFFF;
const unsigned kGreen = 0x00FF00;

class DesktopWindowPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        supplier.reset(zarnui::pinxel::NewOSSupplier());
        w = new TestWindow;
        w->pinxel = true;
        w->supplier = supplier.get();
        w->Create(RectT<long>(60, 60, 200, 120));
        red = new InputNode("red", RectT<float>(20, 10, 60, 40), &records);
        red->fill = ColorRGBA(1, 0, 0, 1);
        w->ChildPushBack(red);
        ASSERT_TRUE(w->Handle());
        SetForegroundWindow(w->Handle());
        Repaint();
    }
    void TearDown() override
    {
        zarnui::pinxel::SetRedrawDebugFlashDelay(0);
        w->DeleteChildren();
        w.reset();
        PumpFor(0);
    }

    void Repaint(const RECT* area = nullptr)
    {
        InvalidateRect(w->Handle(), area, FALSE);
        UpdateWindow(w->Handle());
    }

    GdiPlusRunning gdiPlus;
    TestNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestWindowP w;
    InputNodeP red;
    std::vector<InputRecord> records;
};

TEST_F(DesktopWindowPaintTest, PaintDrawsTheTreeWhereItsNodesAre)
{
    InputNodeP scaled(new InputNode("scaled", RectT<float>(0, 0, 15, 10), &records));
    scaled->SetMatrix(ScaleMatrixT<float>(120, 60, 2, 3)); // covers 120..150, 60..90
    scaled->fill = ColorRGBA(1, 1, 0, 1);
    InputNodeP hidden(new InputNode("hidden", RectT<float>(0, 0, 200, 120), &records));
    hidden->fill = ColorRGBA(1, 1, 1, 1);
    hidden->UI_Show(false);
    w->ChildPushBack(scaled);
    w->ChildPushBack(hidden);
    Repaint();

    const WindowPixels px(w->Handle());
    struct Probe {
        int x, y;
        unsigned colour;
    };
    const Probe probes[] = {{5, 5, kBlue},    {25, 15, kRed},    {78, 48, kRed},      {82, 30, kBlue},
                            {125, 65, kYellow}, {148, 88, kYellow}, {152, 70, kBlue}, {190, 110, kBlue}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(p.colour, px.At(p.x, p.y));
    }
    // A paint message for a clean window reaches nothing: the region is valid.
    EXPECT_FALSE(GetUpdateRect(w->Handle(), nullptr, FALSE));
}

TEST_F(DesktopWindowPaintTest, PrintClientDrawsTheSameTreeIntoTheGivenContext)
{
    zarnui::pinxel::SetRedrawDebugFlashDelay(200); // never flashes a print
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 200;
    info.bmiHeader.biHeight = -120;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    const DWORD* p = static_cast<const DWORD*>(bits);
    unsigned beforeTree = 1;
    w->beforeDraw = [&](Pinxel*) {
        GdiFlush();
        beforeTree = p[5 * 200 + 5] & 0xFFFFFF;
    };
    SendMessageW(w->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    EXPECT_EQ(0u, beforeTree); // not flashed green
    EXPECT_EQ(kBlue, p[5 * 200 + 5] & 0xFFFFFF);
    EXPECT_EQ(kRed, p[20 * 200 + 30] & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(DesktopWindowPaintTest, DoubleBufferedTreeReachesTheWindowInOneStep)
{
    // The white node is on screen; then it turns red and a later node looks
    // at the window while the paint is under way.
    red->fill = ColorRGBA(1, 1, 1, 1);
    Repaint();
    ASSERT_EQ(kWhite, WindowPixels(w->Handle()).At(30, 20));

    InputNodeP watcher(new InputNode("watcher", RectT<float>(150, 0, 10, 10), &records));
    unsigned seen = 0;
    // (Flushing a layer would put it onto the window: only GDI's own batch
    // is flushed here.)
    watcher->onDraw = [&](Pinxel*) {
        GdiFlush();
        seen = WindowPixels(w->Handle()).At(30, 20);
    };
    w->ChildPushBack(watcher);

    struct Case {
        const char* name;
        bool offscreen;
        ColorRGBA fill;
        unsigned seenDuringPaint;
        unsigned after;
    };
    const Case cases[] = {
        {"through one layer", true, ColorRGBA(1, 0, 0, 1), kWhite, kRed},
        {"straight onto the window", false, ColorRGBA(1, 1, 0, 1), kYellow, kYellow},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        w->offscreen = k.offscreen;
        red->fill = k.fill;
        seen = 0;
        Repaint();
        EXPECT_EQ(k.seenDuringPaint, seen);
        EXPECT_EQ(k.after, WindowPixels(w->Handle()).At(30, 20));
    }
}

TEST_F(DesktopWindowPaintTest, RedrawFlashShowsTheRepaintedAreaGreenFirst)
{
    unsigned inside = 0, outside = 0;
    w->beforeDraw = [&](Pinxel*) {
        const WindowPixels px(w->Handle());
        inside = px.At(45, 45);
        outside = px.At(100, 100);
    };
    const RECT area = {40, 40, 60, 60};
    zarnui::pinxel::SetRedrawDebugFlashDelay(200);
    Repaint(&area);
    EXPECT_EQ(kGreen, inside);  // the repainted area, before the tree draws
    EXPECT_EQ(kBlue, outside);  // the rest was not repainted
    EXPECT_EQ(kRed, WindowPixels(w->Handle()).At(45, 45));

    zarnui::pinxel::SetRedrawDebugFlashDelay(0);
    Repaint(&area);
    EXPECT_EQ(kRed, inside); // no flash: the previous paint's colour
}

TEST_F(DesktopWindowPaintTest, FailingDrawIsReportedAndThePaintEnds)
{
    std::vector<zarncore::config::ErrorReport> reports;
    zarncore::config::ErrorManager::Get().SetReportSink(
        [&](const zarncore::config::ErrorReport& r) { reports.push_back(r); });
    red->onDraw = [](Pinxel*) { throw std::runtime_error("draw failed"); };
    Repaint();
    ASSERT_EQ(1u, reports.size());
    EXPECT_FALSE(zarncore::config::ErrorManager::Get().IsPainting()); // the bracket closed
    EXPECT_FALSE(GetUpdateRect(w->Handle(), nullptr, FALSE));           // the paint ended
    red->onDraw = nullptr;
    red->fill = ColorRGBA(1, 1, 0, 1);
    Repaint();
    EXPECT_EQ(kYellow, WindowPixels(w->Handle()).At(30, 20));
    EXPECT_EQ(1u, reports.size());
    zarncore::config::ErrorManager::Get().SetReportSink(zarncore::config::ErrorManager::ReportSink());
}

} // namespace
