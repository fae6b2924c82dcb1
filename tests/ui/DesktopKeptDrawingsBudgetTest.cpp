// The drawings window paints keep for nodes stay within one budget for all
// of them: a window that shows ever new nodes (a long list scrolled from end
// to end) keeps the looks drawn last and lets the oldest go, and a node
// whose look went is drawn anew, exactly as before.
#include "WindowTestSupport.h"

#include "DesktopFrame.h"
#include "PaintingWindow.h"
#include "PinxelDrawingCache.h"
#include "PixelDifference.h"
#include "UI_KeptDrawings.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

using namespace zarntest;
using zarnui::pinxel::ColorRGBA;
using zarnui::pinxel::Pinxel;
using zarnui::ui::UI_SubView;

namespace {

// A tile as large as a kept drawing may be, in a colour of its own.
class Tile : public UI_SubView {
public:
    explicit Tile(unsigned seed)
        : mFill(float(seed * 37u % 256u) / 255.0f, float(seed * 91u % 256u) / 255.0f,
                float((seed * 53u + 90u) % 256u) / 255.0f, 1)
    {
    }
    void UI_Draw(Pinxel* p) const override
    {
        zarnui::pinxel::ScSaveSurfaceState saved(p->GetSurface());
        UI_ClipToSelf(p);
        const RectT<float> r = UI_GetLocalRectF(false);
        p->GetSurface()->FillRect(mFill, r);
        p->GetSurface()->FillRect(ColorRGBA(1, 1, 1, 1), RectT<float>(r.left + 10, r.top + 10, 20, 20));
    }

private:
    ColorRGBA mFill;
};

const int kColumns = 4;
const int kRows = 3;
const float kTile = 120; // 14,400 pixels: under the largest drawing kept
const int kScreens = 60; // 720 tiles, about 41 MB of kept pixels without a budget

TEST(DesktopKeptDrawingsBudget, NewNodesShownScreenAfterScreenKeepTheLatestWithinTheBudget)
{
    GdiPlusRunning gdiPlus;
    TestNodeManager manager;
    EnsureWindowClass();
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    intrusive_ptr<PaintingWindow> host(new PaintingWindow(supplier.get()));
    host->UI_CreateWindow(zarnui::UTF16String(L"kept drawings budget"), DesktopFrame(),
                          RectT<long>(8, 8, long(kColumns * kTile), long(kRows * kTile)),
                          WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
    const HWND hwnd = host->GetPlatformWindow();
    host->UI_Show(true);
    SetWindowPos(DesktopFrame(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const std::size_t bytesBefore = zarnui::ui::UI_GetKeptDrawingsBytes();

    std::vector<intrusive_ptr<Tile>> tiles;
    for (int i = 0; i < kScreens * kColumns * kRows; ++i) {
        intrusive_ptr<Tile> tile(new Tile(unsigned(i)));
        const int place = i % (kColumns * kRows);
        tile->UI_SetLocalRectF(RectT<float>(float(place % kColumns) * kTile, float(place / kColumns) * kTile, kTile, kTile));
        tile->UI_Show(false);
        host->ChildPushBack(tile);
        tiles.push_back(tile);
    }
    const auto ShowScreen = [&](int screen) {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            tiles[i]->UI_Show(int(i) / (kColumns * kRows) == screen);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        GdiFlush();
    };
    std::size_t mostBytes = 0;
    for (int screen = 0; screen < kScreens; ++screen) {
        ShowScreen(screen);
        mostBytes = std::max(mostBytes, zarnui::ui::UI_GetKeptDrawingsBytes());
    }
    EXPECT_LE(mostBytes, zarnui::ui::kKeptDrawingsBudget);
    // Most of what was drawn is still kept: the budget is used, not undercut.
    EXPECT_GT(mostBytes, zarnui::ui::kKeptDrawingsBudget / 2);
    EXPECT_LT(zarnui::ui::UI_GetKeptDrawingsNodes(), tiles.size());

    // The screen drawn last is put back from what it kept.
    const unsigned long reused = zarnui::pinxel::GetDrawingCacheCounts().reused;
    ShowScreen(kScreens - 1);
    EXPECT_EQ(reused + kColumns * kRows, zarnui::pinxel::GetDrawingCacheCounts().reused);

    // The first screen's looks went; shown again it is drawn anew, as a
    // repaint call by call draws it.
    ShowScreen(0);
    const WindowPixels kept(hwnd);
    zarnui::pinxel::SetDrawingCacheEnabled(false);
    ShowScreen(0);
    zarnui::pinxel::SetDrawingCacheEnabled(true);
    EXPECT_EQ("", FirstPixelDifference(kept, WindowPixels(hwnd)));
    EXPECT_EQ(0xFFFFFFu & kept.At(15, 15), 0xFFFFFFu);

    // The nodes take their looks with them.
    host->DeleteChildren();
    tiles.clear();
    EXPECT_LE(zarnui::ui::UI_GetKeptDrawingsBytes(), bytesBefore);
    host.reset();
    PumpFor(0);
}

} // namespace
