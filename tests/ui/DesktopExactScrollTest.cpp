// A view that scrolls its children by moving the window's pixels: what the
// window shows after the move and the repaint of what it uncovered is, pixel
// for pixel, what a repaint of the whole window shows, for moves along both
// axes, with repaints still pending, and where moving cannot be exact (a
// fraction of a pixel, a scale, a native window or a node over the area),
// when the view repaints instead.
#include "WindowTestSupport.h"

#include "DesktopFrame.h"
#include "PixelDifference.h"
#include "PaintingWindow.h"
#include "PinxelDrawingCache.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::pinxel::ColorRGBA;
using zarnui::pinxel::Pinxel;
using zarnui::ui::UI_SubView;

namespace {

int gTileDraws = 0;

// A tile of the scrolled content: a fill, a frame of another colour and a
// round spot, all its own, so that a tile drawn one pixel off shows. Its
// drawing is kept (PinxelDrawingCache.h) and put back where it moved to.
class Tile : public UI_SubView {
public:
    explicit Tile(unsigned seed)
        : mFill(Channel(seed * 37u), Channel(seed * 91u + 40u), Channel(seed * 53u + 90u), 1),
          mSpot(Channel(seed * 17u + 200u), Channel(seed * 29u), Channel(seed * 71u + 10u), 1)
    {
    }
    void SetFill(const ColorRGBA& c) { mFill = c; }
    void UI_Draw(Pinxel* p) const override
    {
        ++gTileDraws;
        // Clipped to itself, the tile's drawing can be kept and put back.
        zarnui::pinxel::ScSaveSurfaceState saved(p->GetSurface());
        UI_ClipToSelf(p);
        const RectT<float> r = UI_GetLocalRectF(false);
        p->GetSurface()->FillRect(mSpot, r);
        p->GetSurface()->FillRect(mFill, RectT<float>(r.left + 2, r.top + 1, r.width - 4, r.height - 3));
        intrusive_ptr<zarnui::pinxel::PathInterface> spot(p->GetSupplier()->NewPath());
        spot->AddArc(PointT<float>(r.width * 0.6f, r.height * 0.45f), r.height * 0.3f, 0, 360);
        spot->Close();
        intrusive_ptr<zarnui::pinxel::BrushInterface> brush(p->GetSupplier()->NewBrush(mSpot));
        p->GetSurface()->FillPath(*brush, *spot, zarnui::pinxel::kFillWinding);
    }

private:
    static float Channel(unsigned v) { return float(v % 256u) / 255.0f; }
    ColorRGBA mFill;
    ColorRGBA mSpot;
};

// The scrolling area: it clips its children to itself and draws nothing of
// its own, as the contract of a scrolling view asks. A wheel step moves it
// to the matrix the test chose, with what the test asks done around it.
class Viewport : public UI_SubView {
public:
    void UI_Draw(Pinxel* p) const override
    {
        zarnui::pinxel::ScSaveSurfaceState saved(p->GetSurface());
        UI_ClipToSelf(p);
        UI_SubView::UI_Draw(p);
    }
    bool UI_DoMouseEvent(zarnui::ui::UI_Node*, const zarnui::ui::MouseEvent& event) override
    {
        if (event.GetAction() != zarnui::ui::MouseEvent::kActionWheel)
            return false;
        ++wheelSteps;
        if (beforeMove)
            beforeMove();
        UI_ScrollToMatrix(next);
        if (afterMove)
            afterMove();
        return true;
    }

    ScaleMatrixT<float> next;
    std::function<void()> beforeMove;
    std::function<void()> afterMove;
    int wheelSteps = 0;
};

// A plain node over the window's other nodes.
class Badge : public UI_SubView {
public:
    void UI_Draw(Pinxel* p) const override
    {
        p->GetSurface()->FillRect(ColorRGBA(0.2f, 0.8f, 0.1f, 1), UI_GetLocalRectF(false));
    }
};

const RectT<float> kViewportRect(20, 16, 200, 150);
const int kColumns = 14;
const int kRows = 16;
const float kTileWidth = 23;
const float kTileHeight = 17;
// Where each case starts: scrolled into the middle of the content.
const ScaleMatrixT<float> kStart(-61, -44, 1, 1);

// The pixels of the update region.
long UpdateArea(HWND hwnd)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, region, FALSE);
    long area = 0;
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> bytes(size);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (size && GetRegionData(region, size, data)) {
        const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; ++i)
            area += (rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
    }
    DeleteObject(region);
    return area;
}

class DesktopExactScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWindowClass();
        supplier.reset(zarnui::pinxel::NewOSSupplier());
        host.reset(new PaintingWindow(supplier.get()));
        host->UI_CreateWindow(zarnui::UTF16String(L"exact scroll"), DesktopFrame(), RectT<long>(8, 8, 300, 220),
                              WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
        hwnd = host->GetPlatformWindow();
        viewport.reset(new Viewport);
        viewport->UI_SetLocalRectF(kViewportRect);
        viewport->UI_Show(true);
        host->ChildPushBack(viewport);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                intrusive_ptr<Tile> tile(new Tile(unsigned(row * kColumns + column)));
                tile->UI_SetLocalRectF(RectT<float>(column * kTileWidth, row * kTileHeight, kTileWidth, kTileHeight));
                tile->UI_Show(true);
                viewport->ChildPushBack(tile);
                tiles.push_back(tile);
            }
        viewport->UI_SetMatrix(kStart);
        host->UI_Show(true);
        SetWindowPos(DesktopFrame(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        RepaintAll();
    }
    void TearDown() override
    {
        host->DeleteChildren();
        host.reset();
        PumpFor(0);
    }

    void RepaintAll()
    {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        GdiFlush();
    }
    // The whole window drawn call by call, no kept drawing put back: what
    // the moved pixels and the strips are compared with.
    void RepaintAllDrawnAnew()
    {
        zarnui::pinxel::SetDrawingCacheEnabled(false);
        RepaintAll();
        zarnui::pinxel::SetDrawingCacheEnabled(true);
    }

    // Scrolls the viewport to the matrix, paints what that left to paint and
    // checks the pixels against those of a repaint of the whole window.
    void ScrollAndCompare(const ScaleMatrixT<float>& to, bool expectMoved, const RECT& hole = RECT{0, 0, 0, 0})
    {
        gTileDraws = 0;
        EXPECT_EQ(expectMoved, viewport->UI_ScrollToMatrix(to));
        EXPECT_EQ(to, viewport->UI_GetMatrix());
        UpdateWindow(hwnd);
        GdiFlush();
        scrollDraws = gTileDraws;
        const WindowPixels scrolled(hwnd);
        RepaintAllDrawnAnew();
        const WindowPixels repainted(hwnd);
        EXPECT_EQ("", FirstPixelDifference(scrolled, repainted, hole));
    }

    // A native window of the frame over the lower part of the view, on top;
    // cover is where it lies in the window's client area.
    HWND CoverPartOfTheView(RECT* cover)
    {
        POINT origin = {0, 0};
        MapWindowPoints(hwnd, DesktopFrame(), &origin, 1);
        *cover = RECT{LONG(kViewportRect.left) + 30, LONG(kViewportRect.top) + 100, LONG(kViewportRect.left) + 130,
                      LONG(kViewportRect.top) + 140};
        HWND over = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, origin.x + cover->left,
                                    origin.y + cover->top, cover->right - cover->left, cover->bottom - cover->top,
                                    DesktopFrame(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (over) {
            SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            UpdateWindow(over);
        }
        return over;
    }
    // One notch of the wheel over the viewport, sent to the window as the
    // platform sends it; the viewport moves to the matrix.
    void Wheel(const ScaleMatrixT<float>& to)
    {
        viewport->next = to;
        POINT p = {LONG(kViewportRect.left + kViewportRect.width / 2), LONG(kViewportRect.top + 20)};
        ClientToScreen(hwnd, &p);
        const int steps = viewport->wheelSteps;
        SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-WHEEL_DELTA))), MAKELPARAM(p.x, p.y));
        ASSERT_EQ(steps + 1, viewport->wheelSteps) << "the wheel did not reach the viewport";
    }
    // What a wheel step left after its message, then after the platform's
    // paint, against a repaint of the whole window drawn anew.
    void WheelAndCompare(const ScaleMatrixT<float>& to, long expectPendingAfterMessage,
                         const RECT& hole = RECT{0, 0, 0, 0})
    {
        Wheel(to);
        EXPECT_EQ(to, viewport->UI_GetMatrix());
        if (expectPendingAfterMessage >= 0) {
            EXPECT_EQ(expectPendingAfterMessage, UpdateArea(hwnd));
        }
        UpdateWindow(hwnd);
        GdiFlush();
        const WindowPixels stepped(hwnd);
        RepaintAllDrawnAnew();
        EXPECT_EQ("", FirstPixelDifference(stepped, WindowPixels(hwnd), hole));
    }

    GdiPlusRunning gdiPlus;
    TestNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<PaintingWindow> host;
    HWND hwnd = nullptr;
    intrusive_ptr<Viewport> viewport;
    std::vector<intrusive_ptr<Tile>> tiles;
    int scrollDraws = 0;
};

TEST_F(DesktopExactScrollTest, MovedPixelsAndTheRepaintedStripEqualAWholeRepaint)
{
    struct Case {
        const char* name;
        float dx, dy;
        bool moved;
    };
    const Case cases[] = {
        {"one line down", 0, -7, true},   {"one line up", 0, 11, true},      {"left", -13, 0, true},
        {"right", 9, 0, true},            {"both axes", -5, 8, true},        {"one pixel", 1, -1, true},
        {"farther than the view", 0, -160, true}, {"no move", 0, 0, true},
        {"a fraction of a pixel", -3.5f, 0, false}, {"a fraction on the other axis", 0, 2.25f, false},
    };
    unsigned long stripReuses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewport->UI_SetMatrix(kStart);
        RepaintAll();
        const int wholeDraws = [&] {
            gTileDraws = 0;
            RepaintAll();
            return gTileDraws;
        }();
        const ScaleMatrixT<float> to(kStart.xOffset + c.dx, kStart.yOffset + c.dy, 1, 1);
        const unsigned long reusedBefore = zarnui::pinxel::GetDrawingCacheCounts().reused;
        gTileDraws = 0;
        ASSERT_EQ(c.moved, viewport->UI_ScrollToMatrix(to));
        const long pending = UpdateArea(hwnd);
        if (c.moved && std::fabs(c.dx) < kViewportRect.width && std::fabs(c.dy) < kViewportRect.height) {
            // Only the uncovered strip waits for a paint.
            EXPECT_EQ(long(std::fabs(c.dx) * kViewportRect.height + std::fabs(c.dy) * kViewportRect.width -
                           std::fabs(c.dx * c.dy)),
                      pending);
        } else {
            EXPECT_EQ(long(kViewportRect.width * kViewportRect.height), pending);
        }
        UpdateWindow(hwnd);
        GdiFlush();
        const int stripDraws = gTileDraws;
        if (c.moved && c.dx == 0 && std::fabs(c.dy) < 20) {
            EXPECT_LT(stripDraws * 2, wholeDraws) << "a strip of tiles is drawn, not the view's";
        }
        stripReuses += zarnui::pinxel::GetDrawingCacheCounts().reused - reusedBefore;
        const WindowPixels scrolled(hwnd);
        RepaintAllDrawnAnew();
        EXPECT_EQ("", FirstPixelDifference(scrolled, WindowPixels(hwnd)));
    }
    // Tiles of the strips came from their kept drawings too, put back where
    // they had moved to.
    EXPECT_GT(stripReuses, 0ul);
}

TEST_F(DesktopExactScrollTest, RepaintsPendingBeforeTheMoveLandWhereTheirNodesWent)
{
    // Tiles whose new look waits for a paint when the view moves: one that
    // stays in view, one that leaves it and one that comes into it.
    struct Case {
        const char* name;
        int tile;
        float dx, dy;
    };
    const Case cases[] = {
        {"stays in view", 4 * kColumns + 5, 0, -9},
        {"moves out of view", 3 * kColumns + 3, 0, -30},
        {"moves into view", 12 * kColumns + 6, -4, -20},
        {"straddles the edge", 9 * kColumns + 4, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewport->UI_SetMatrix(kStart);
        RepaintAll();
        tiles[size_t(c.tile)]->SetFill(ColorRGBA(1, 0, 1, 1));
        tiles[size_t(c.tile)]->UI_Invalidate(nullptr);
        ScrollAndCompare(ScaleMatrixT<float>(kStart.xOffset + c.dx, kStart.yOffset + c.dy, 1, 1), true);
        tiles[size_t(c.tile)]->SetFill(ColorRGBA(0.5f, 0.5f, 0.5f, 1));
    }
}

TEST_F(DesktopExactScrollTest, WhereMovingCannotBeExactTheViewIsRepainted)
{
    struct Case {
        const char* name;
        ScaleMatrixT<float> start;
        ScaleMatrixT<float> to;
        bool nativeChild;
        bool badge;
        bool hidden;
    };
    const Case cases[] = {
        {"content scaled", ScaleMatrixT<float>(-61, -44, 1.5f, 1.5f), ScaleMatrixT<float>(-61, -50, 1.5f, 1.5f),
         false, false, false},
        {"scale changes", kStart, ScaleMatrixT<float>(-61, -50, 2, 2), false, false, false},
        {"started at a fraction", ScaleMatrixT<float>(-61.5f, -44, 1, 1), ScaleMatrixT<float>(-61.5f, -50, 1, 1),
         false, false, false},
        {"native window inside", kStart, ScaleMatrixT<float>(-61, -52, 1, 1), true, false, false},
        {"node over the view", kStart, ScaleMatrixT<float>(-70, -44, 1, 1), false, true, false},
        {"window hidden", kStart, ScaleMatrixT<float>(-61, -30, 1, 1), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewport->UI_SetMatrix(c.start);
        HWND child = nullptr;
        if (c.nativeChild)
            child = CreateWindowExW(0, L"STATIC", L"native", WS_CHILD | WS_VISIBLE, 90, 70, 50, 30, hwnd, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        intrusive_ptr<Badge> badge;
        if (c.badge) {
            badge.reset(new Badge);
            badge->UI_SetLocalRectF(RectT<float>(200, 150, 40, 30)); // over the view's lower right corner
            badge->UI_Show(true);
            host->ChildPushBack(badge);
        }
        RepaintAll();
        if (c.hidden) {
            // Shown again before the paint: what it shows then is all new.
            host->UI_Show(false);
            EXPECT_FALSE(viewport->UI_ScrollToMatrix(c.to));
            host->UI_Show(true);
            UpdateWindow(hwnd);
            const WindowPixels shown(hwnd);
            RepaintAll();
            EXPECT_EQ("", FirstPixelDifference(shown, WindowPixels(hwnd)));
            continue;
        }
        ScrollAndCompare(c.to, false);
        if (child)
            DestroyWindow(child);
        if (badge)
            host->ChildRemove(badge);
    }
}

TEST_F(DesktopExactScrollTest, PixelsUnderAnotherWindowAreRepaintedNotMoved)
{
    // A native window of the frame over the lower part of the view: moving
    // the content up brings what lay under it into sight.
    RECT cover = {0, 0, 0, 0};
    HWND over = CoverPartOfTheView(&cover);
    ASSERT_TRUE(over != nullptr);
    RepaintAll();
    ScrollAndCompare(ScaleMatrixT<float>(kStart.xOffset, kStart.yOffset - 30, 1, 1), true, cover);
    DestroyWindow(over);
}

// A wheel step paints before its message returns: the strip and what its
// handlers changed, with nothing left for the platform to paint.
TEST_F(DesktopExactScrollTest, AWheelStepIsPaintedBeforeItsMessageReturns)
{
    struct Case {
        const char* name;
        float dx, dy;
    };
    const Case cases[] = {{"down", 0, -7}, {"up", 0, 11}, {"left", -13, 0}, {"both axes", -5, 8}, {"one pixel", 1, -1},
                          {"farther than the view", 0, -160}, {"a fraction", 0, -2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewport->UI_SetMatrix(kStart);
        RepaintAll();
        // A tile changed by the step itself, before and after the move.
        viewport->beforeMove = [&] {
            tiles[5 * kColumns + 4]->SetFill(ColorRGBA(1, 0, 1, 1));
            tiles[5 * kColumns + 4]->UI_Invalidate(nullptr);
        };
        viewport->afterMove = [&] {
            tiles[7 * kColumns + 6]->SetFill(ColorRGBA(0, 1, 1, 1));
            tiles[7 * kColumns + 6]->UI_Invalidate(nullptr);
        };
        WheelAndCompare(ScaleMatrixT<float>(kStart.xOffset + c.dx, kStart.yOffset + c.dy, 1, 1), 0);
        viewport->beforeMove = nullptr;
        viewport->afterMove = nullptr;
        tiles[5 * kColumns + 4]->SetFill(ColorRGBA(0.5f, 0.5f, 0.5f, 1));
        tiles[7 * kColumns + 6]->SetFill(ColorRGBA(0.5f, 0.5f, 0.5f, 1));
    }
}

// Where the step cannot know what the platform would show, the platform
// paints it, and what shows is still what a whole repaint shows.
TEST_F(DesktopExactScrollTest, AWheelStepHandsOverWhatItCannotPaintItself)
{
    const ScaleMatrixT<float> to(kStart.xOffset, kStart.yOffset - 9, 1, 1);
    {
        SCOPED_TRACE("a repaint waiting in the platform inside the view");
        viewport->UI_SetMatrix(kStart);
        RepaintAll();
        tiles[6 * kColumns + 5]->SetFill(ColorRGBA(1, 0, 1, 1));
        tiles[6 * kColumns + 5]->UI_Invalidate(nullptr);
        ASSERT_GT(UpdateArea(hwnd), 0);
        WheelAndCompare(to, -1);
        tiles[6 * kColumns + 5]->SetFill(ColorRGBA(0.5f, 0.5f, 0.5f, 1));
    }
    {
        SCOPED_TRACE("a message to the window while the step runs");
        viewport->UI_SetMatrix(kStart);
        RepaintAll();
        viewport->afterMove = [&] { SendMessageW(hwnd, WM_NULL, 0, 0); };
        WheelAndCompare(to, -1);
        viewport->afterMove = nullptr;
    }
    // Its pixels are neither read nor written, also when the window does
    // not clip its children (a whole repaint then paints over the child).
    for (const bool clipsChildren : {true, false}) {
        SCOPED_TRACE(clipsChildren ? "a native window of the host's inside the view"
                                   : "the same in a window that does not clip its children");
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        if (!clipsChildren)
            SetWindowLongW(hwnd, GWL_STYLE, style & ~WS_CLIPCHILDREN);
        viewport->UI_SetMatrix(kStart);
        const RECT place = {90, 70, 140, 100};
        HWND child = CreateWindowExW(0, L"STATIC", L"native", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, place.left,
                                     place.top, place.right - place.left, place.bottom - place.top, hwnd, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(child != nullptr);
        RepaintAll();
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        GdiFlush();
        const unsigned childColour = WindowPixels(hwnd).At(place.left + 20, place.top + 15);
        Wheel(to);
        UpdateWindow(hwnd);
        GdiFlush();
        const WindowPixels stepped(hwnd);
        EXPECT_EQ(childColour, stepped.At(place.left + 20, place.top + 15)) << "the child was painted over";
        RepaintAllDrawnAnew();
        EXPECT_EQ("", FirstPixelDifference(stepped, WindowPixels(hwnd), place));
        DestroyWindow(child);
        SetWindowLongW(hwnd, GWL_STYLE, style);
    }
    {
        SCOPED_TRACE("a window over part of the view");
        viewport->UI_SetMatrix(kStart);
        RECT cover = {0, 0, 0, 0};
        HWND over = CoverPartOfTheView(&cover);
        ASSERT_TRUE(over != nullptr);
        RepaintAll();
        WheelAndCompare(ScaleMatrixT<float>(kStart.xOffset, kStart.yOffset - 30, 1, 1), -1, cover);
        DestroyWindow(over);
    }
}

// A handler may end the window the step paints: nothing is painted on it
// afterwards and nothing fails.
TEST_F(DesktopExactScrollTest, AWindowDestroyedInsideAWheelStepIsLeftAlone)
{
    viewport->UI_SetMatrix(kStart);
    RepaintAll();
    viewport->afterMove = [&] { DestroyWindow(hwnd); };
    Wheel(ScaleMatrixT<float>(kStart.xOffset, kStart.yOffset - 9, 1, 1));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, host->GetPlatformWindow());
    viewport->afterMove = nullptr;
}

TEST_F(DesktopExactScrollTest, AMatrixThatIsNotFiniteIsRefusedAndChangesNothing)
{
    const float nan = std::nanf("");
    const ScaleMatrixT<float> bad[] = {ScaleMatrixT<float>(nan, 0, 1, 1), ScaleMatrixT<float>(0, INFINITY, 1, 1),
                                       ScaleMatrixT<float>(0, 0, nan, 1), ScaleMatrixT<float>(0, 0, 1, -INFINITY)};
    for (const ScaleMatrixT<float>& m : bad) {
        EXPECT_TRUE(RaisesError([&] { viewport->UI_ScrollToMatrix(m); }, 105, 25));
        EXPECT_EQ(kStart, viewport->UI_GetMatrix());
        EXPECT_EQ(0, UpdateArea(hwnd));
    }
    const RectT<long> badAreas[] = {RectT<long>(10, 10, -1, 20), RectT<long>(10, 10, 20, -1)};
    for (const RectT<long>& area : badAreas) {
        EXPECT_TRUE(RaisesError([&] { host->UI_ScrollArea(area, PointT<long>(0, 5)); }, 105, 25));
        EXPECT_EQ(0, UpdateArea(hwnd));
    }
}

} // namespace
