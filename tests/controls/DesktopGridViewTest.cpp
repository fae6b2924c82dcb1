// Grid views in a native window: with the cell-border switch on, every
// visible cell's border, the selected cell's three units wide, and the grid
// rectangle's frame are drawn in the grid colour and nothing outside the
// grid rectangle's one-unit rim; with it off only the children are drawn.
// Windows of grid views with children, laid out and painted with the
// borders on, made and destroyed over and over, give back what they took.
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "UI_GridView.h"
#include "UI_GridViewAdapter.h"

#include "PinxelInterfaces.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace zarntest;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::intrusive_ptr;
using zarnui::ui::UI_GridView;
using zarnui::ui::UI_SubView;
namespace pinxel = zarnui::pinxel;

namespace {

const unsigned kRed = 0xFF0000;

// The grid colour (0.2, 0.2, 0.5): blue 127.5 may round either way.
bool IsGridColour(unsigned rgb)
{
    const unsigned r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return r == 51 && g == 51 && (b == 127 || b == 128);
}

// A child that fills itself red.
class RedView : public UI_SubView {
public:
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(pinxel::ColorRGBA(1, 0, 0, 1), UI_GetLocalRectF(false));
        UI_SubView::UI_Draw(context);
    }
};

int gLiveViews = 0;

class CountedGridView : public UI_GridView {
public:
    CountedGridView() : UI_GridView(PointT<float>(0, 0)) { ++gLiveViews; }
    ~CountedGridView() override { --gLiveViews; }
};

class DesktopGridView : public DesktopHostFixture {
protected:
    // The view's place in the host window.
    static const int kLeft = 20;
    static const int kTop = 30;

    DesktopGridView() : view(new UI_GridView(PointT<float>(278, 72)))
    {
        CreateHost(L"grid view");
        AddToHost(view, RectT<float>(kLeft, kTop, 278, 72));
        child = intrusive_ptr<UI_SubView>(new RedView);
        child->UI_SetLocalRectF(RectT<float>(8, 8, 20, 10));
        child->UI_Show(true);
        zarnui::ui::GetUI_GridViewAdapter()->ChildPushBack(view, child);
        // The second row's second cell: (94, 36, 90, 32) in the view.
        view->GetGrid().SelectCell(PointT<float>(100, 40), false);
        ShowHost();
    }
    ~DesktopGridView() override
    {
        UI_GridView::SetDrawCellBordersState(false);
        CloseHost();
    }

    // How many pixels in the run from (x, y) by (dx, dy), count long, in
    // view coordinates, have the grid colour.
    int GridPixels(int x, int y, int dx, int dy, int count) const
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
            if (IsGridColour(pixels->At(kLeft + x + i * dx, kTop + y + i * dy)))
                ++n;
        return n;
    }

    int GridPixelsIn(const RectT<long>& r) const
    {
        int n = 0;
        for (long y = r.top; y < r.top + r.height; ++y)
            n += GridPixels(int(r.left), int(y), 1, 0, int(r.width));
        return n;
    }

    intrusive_ptr<UI_GridView> view;
    intrusive_ptr<UI_SubView> child;
};

} // namespace

TEST_F(DesktopGridView, BordersAreDrawnOnlyWhileTheSwitchIsOn)
{
    ASSERT_FALSE(UI_GridView::CanDrawCellBorders());
    Capture();
    EXPECT_EQ(0, GridPixelsIn(RectT<long>(-2, -2, 282, 76)));
    EXPECT_TRUE(Has(RectT<long>(kLeft + 8, kTop + 8, 20, 10), kRed));

    UI_GridView::SetDrawCellBordersState(true);
    view->UI_Invalidate(nullptr);
    Capture();
    EXPECT_TRUE(Has(RectT<long>(kLeft + 8, kTop + 8, 20, 10), kRed));
    struct Case {
        const char* name;
        int x, y, dx, dy; // a run across the edge, in the view
        int width;        // grid-coloured pixels across it
    } cases[] = {
        {"frame and first row's top", 50, 1, 0, 1, 1},
        {"frame and first column's left", 1, 20, 1, 0, 1},
        {"between the first rows", 50, 33, 0, 1, 1},
        {"between the first columns", 91, 20, 1, 0, 1},
        {"the selected cell's top", 139, 32, 0, 1, 3},
        {"the selected cell's left", 90, 52, 1, 0, 3},
        {"the selected cell's right", 180, 52, 1, 0, 3},
        {"between the second and third columns of the first row", 181, 20, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.width, GridPixels(c.x, c.y, c.dx, c.dy, 7));
    }
    // Inside the cells nothing is drawn, and nothing outside the rim of
    // the grid rectangle (the rows and columns beyond it are not visible).
    EXPECT_EQ(0, GridPixelsIn(RectT<long>(10, 10, 70, 20)));
    EXPECT_EQ(0, GridPixelsIn(RectT<long>(100, 42, 70, 20)));
    EXPECT_EQ(0, GridPixelsIn(RectT<long>(276, 0, 4, 72)));
    EXPECT_EQ(0, GridPixelsIn(RectT<long>(0, 70, 278, 4)));

    UI_GridView::SetDrawCellBordersState(false);
    view->UI_Invalidate(nullptr);
    Capture();
    EXPECT_EQ(0, GridPixelsIn(RectT<long>(-2, -2, 282, 76)));
    EXPECT_TRUE(Has(RectT<long>(kLeft + 8, kTop + 8, 20, 10), kRed));
}

TEST_F(DesktopGridView, WindowsOfGridViewsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 20;
    UI_GridView::SetDrawCellBordersState(true);
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        intrusive_ptr<UI_GridView> outer(new CountedGridView);
        outer->UI_SetLocalRectF(RectT<float>(4, 4, 200, 100));
        outer->UI_Show(true);
        window->ChildPushBack(outer);
        for (int i = 0; i < 4; ++i) {
            intrusive_ptr<UI_GridView> inner(new CountedGridView);
            inner->UI_SetLocalRectF(RectT<float>(float(8 + (i % 2) * 90), float(8 + (i / 2) * 32), 100, 40));
            inner->UI_Show(true);
            zarnui::ui::GetUI_GridViewAdapter()->ChildPushBack(outer, inner);
            intrusive_ptr<UI_SubView> leaf(new RedView);
            leaf->UI_SetLocalRectF(RectT<float>(8, 8, 10 + round, 10));
            leaf->UI_Show(true);
            zarnui::ui::GetUI_GridViewAdapter()->ChildPushBack(inner, leaf);
        }
        outer->GetGrid().SelectCell(PointT<float>(5, 5), false);
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        outer.reset();
        ASSERT_TRUE(EndRound(window, 0, gLiveViews, rounds)) << "round " << round;
    }
    const NativeObjectSnapshot atEnd;
    EXPECT_GE(atEnd.Created(zarnui::utility::kGdiPlusPath) - rounds.First().Created(zarnui::utility::kGdiPlusPath),
              unsigned(kRounds - 1));
}
