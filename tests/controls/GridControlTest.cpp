// Grid controls on a plain node tree: how many columns and rows a width,
// a cell size and an item count give (also when the vertical bar takes part
// of the width), indices and (row, column) pairs both ways with the pairs
// that must reach no item, which index a press hands the host (0 off the
// items), a drag that an Escape puts back, the order in which removals are
// reported and what a remove-item function that uses the grid sees, rows
// and columns kept once the last item went, a paint that asks only for the
// cells the clip meets and survives a host that removes items while
// drawing, and hosts' mistakes refused with nothing changed.
#include "../pinxel/FakeDrawing.h"
#include "ControlTestSupport.h"
#include "GridControlTestSupport.h"

#include "UI_GridControl.h"
#include "UI_ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_GridControl;
using zarnui::controls::UI_GridControlInnerView;
namespace pinxel = zarnui::pinxel;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class TestGrid : public UI_GridControl {
public:
    TestGrid(int w, int h, bool reorder) : UI_GridControl(w, h, reorder) {}

    Log log;
    std::vector<int> drawn;
    int orderChanges = 0;
    std::function<void(int)> onDraw;

    void DrawCell(pinxel::Pinxel*, RectT<float> r, int index) override
    {
        drawn.push_back(index);
        log.push_back("draw " + std::to_string(index) + " " + Fmt(r.left) + "," + Fmt(r.top));
        if (onDraw)
            onDraw(index);
    }
    using UI_GridControl::GetCellIndexFromPoint;

    // A tip per cell: the index under the last point the host was told of.
    int tipIndex = 0;
    zarnui::UTF16String UI_GetToolTip() override
    {
        return tipIndex ? zarnui::UTF16String(L"cell ") + zarnui::UTF16String(std::to_wstring(tipIndex).c_str())
                        : zarnui::UTF16String();
    }

private:
    void OnLButtonDown(int index, const PointT<float>& p) override
    {
        log.push_back("left " + std::to_string(index) + " " + Fmt(p.x) + "," + Fmt(p.y));
    }
    void OnRButtonDown(int index, const PointT<float>& p) override
    {
        log.push_back("right " + std::to_string(index) + " " + Fmt(p.x) + "," + Fmt(p.y));
    }
    void GridOrderChanged() override { ++orderChanges; }
};

// What the remove-item function saw: "tag@index" and the grid's item count
// at that moment.
Log gRemoved;
TestGrid* gGrid = nullptr;
std::function<void()> gOnRemove;
void LogRemoval(void* item, int index)
{
    gRemoved.push_back(std::to_string(GridTagOf(item)) + "@" + std::to_string(index) + " n" +
                       std::to_string(gGrid ? gGrid->GetNumItems() : -1));
    if (gOnRemove)
        gOnRemove();
}

// A 175 x 300 grid of 50 x 50 cells at the top left of a 400 x 400 root.
class GridControlTest : public ::testing::Test {
protected:
    GridControlTest() { Make(175, 300, 0, false); }
    ~GridControlTest() override
    {
        manager.EndInputCapture(true);
        gOnRemove = nullptr;
        if (grid)
            root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(grid));
        grid.reset();
        gGrid = nullptr;
        gRemoved.clear();
    }

    void Make(float width, float height, int items, bool reorder, int cell = 50)
    {
        if (grid)
            root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(grid));
        grid = intrusive_ptr<TestGrid>(new TestGrid(cell, cell, reorder));
        grid->UI_SetLocalRectF(RectT<float>(0, 0, width, height));
        grid->UI_Show(true);
        root->ChildPushBack(grid);
        for (int i = 1; i <= items; ++i)
            grid->AddItem(GridItem(i));
        gGrid = grid.get();
        gRemoved.clear();
    }
    std::string Order() const { return GridOrder(*grid); }
    UI_GridControlInnerView& Inner() { return *grid->GetInnerView(); }
    void Press(float x, float y, int button = MouseEvent::kLeftButton)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, x, y, button), false);
    }
    void MoveTo(float x, float y)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, MouseEvent::kLeftButton, 0), false);
    }
    void Release(float x, float y, int button = MouseEvent::kLeftButton)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, x, y, button), false);
    }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }

    TestNodeManager manager;
    TimerRootP root{new TimerRoot};
    intrusive_ptr<TestGrid> grid;
};

} // namespace

TEST_F(GridControlTest, ColumnsFollowTheViewedWidthAndRowsTheItemCount)
{
    struct Case {
        const char* name;
        float width, height;
        int cell, items;
        int columns, rows;
    } cases[] = {
        {"175 wide with 50-unit cells holds three columns", 175, 300, 50, 7, 3, 3},
        {"a count that fills its rows gives no extra row", 175, 300, 50, 6, 3, 2},
        {"one item", 175, 300, 50, 1, 3, 1},
        {"exactly four cells wide", 200, 300, 50, 9, 4, 3},
        {"narrower than one cell still gives one column", 30, 300, 50, 4, 1, 4},
        // Fifteen rows do not fit: the bar takes its width off the 160 and
        // leaves room for two columns only.
        {"the vertical bar's width counts", 160, 300, 50, 30, 2, 15},
        {"cells of one unit", 175, 300, 1, 500, 175, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.width, c.height, c.items, false, c.cell);
        EXPECT_EQ(c.columns, grid->GetNumCols());
        EXPECT_EQ(c.rows, grid->GetNumRows());
        const RectT<float> viewed = grid->GetScrollView()->GetViewedContentRectF();
        EXPECT_EQ(std::max(1, int(viewed.width) / c.cell), grid->GetNumCols());
        EXPECT_EQ(float(c.rows * c.cell), grid->GetScrollView()->GetContentRectF().height);
    }
}

TEST_F(GridControlTest, IndicesAndCellPositionsConvertBothWays)
{
    Make(175, 300, 7, false);
    struct Case {
        int index, row, column;
    } cells[] = {{1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {6, 2, 3}, {7, 3, 1}};
    for (const Case& c : cells) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(std::make_pair(c.row, c.column), Inner().GetCellPosition(c.index));
        EXPECT_EQ(GridItem(c.index), grid->GetCellData(c.row, c.column));
        const RectT<float> r = Inner().GetCellRect(c.row, c.column);
        EXPECT_EQ(RectT<float>(float(c.column - 1) * 50, float(c.row - 1) * 50, 50, 50), r);
        EXPECT_EQ(c.index, grid->GetCellIndexFromPoint(PointT<float>(r.left + 25, r.top + 25), false));
        EXPECT_EQ(c.index, grid->GetCellIndexFromPoint(PointT<float>(r.left, r.top), false));
    }

    struct Point {
        const char* name;
        float x, y;
        int index;
    } points[] = {
        {"last unit of the first row", 149.9f, 0, 3},
        {"right of the last column", 150, 10, 0},
        {"below the last item of a short row", 60, 110, 0},
        {"below the last row", 10, 160, 0},
        {"just left of the first column", -0.5f, 10, 0},
        {"just above the first row", 10, -0.5f, 0},
        {"far beyond any int", 1e30f, 1e30f, 0},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.index, grid->GetCellIndexFromPoint(PointT<float>(p.x, p.y), false));
    }

    struct Pair {
        const char* name;
        int row, column;
        void* item;
    } pairs[] = {
        {"row 0", 0, 1, nullptr},
        {"column 0", 1, 0, nullptr},
        {"a column past the last reaches into the next row", 1, 4, GridItem(4)},
        {"a negative column reaches back into the row before", 2, -1, GridItem(2)},
        {"a negative pair lands before the first item", -1, 3, nullptr},
        {"a negative pair far outside", -5, -5, nullptr},
        {"past the last item", 3, 2, nullptr},
        {"pairs that would overflow an int", INT_MAX, INT_MAX, nullptr},
        {"the most negative pair", INT_MIN, INT_MIN, nullptr},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.item, grid->GetCellData(p.row, p.column));
    }
    for (int index : {0, -1, 8, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(nullptr, grid->GetCellData(index));
    }
}

TEST_F(GridControlTest, PressesTellTheHostTheIndexAndThePointInTheVisibleArea)
{
    Make(175, 300, 7, false);
    struct Case {
        const char* name;
        float x, y;
        int button;
        const char* logged;
    } cases[] = {
        {"left on the first cell", 10, 20, MouseEvent::kLeftButton, "left 1 10,20"},
        {"left on the last cell", 30, 120, MouseEvent::kLeftButton, "left 7 30,120"},
        {"left below the last item", 60, 110, MouseEvent::kLeftButton, "left 0 60,110"},
        {"left right of the last column", 160, 10, MouseEvent::kLeftButton, "left 0 160,10"},
        {"right on the sixth cell", 140, 60, MouseEvent::kRightButton, "right 6 140,60"},
        {"right off the items", 100, 280, MouseEvent::kRightButton, "right 0 100,280"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->log.clear();
        Press(c.x, c.y, c.button);
        Release(c.x, c.y, c.button);
        EXPECT_EQ(Log{c.logged}, grid->log);
        EXPECT_FALSE(Captured());
    }

    // Scrolled down by 100, a press at the visible area's y 20 lands on row
    // 3, and the host gets the point as it shows, not in content units.
    Make(175, 300, 30, false);
    grid->GetScrollView()->OffsetScroll(PointT<float>(0, -100), nullptr, nullptr, false);
    ASSERT_EQ(100, grid->GetScrollView()->GetViewedContentRectF().top);
    grid->log.clear();
    Press(10, 20);
    Release(10, 20);
    EXPECT_EQ(Log{"left 7 10,20"}, grid->log);
    EXPECT_EQ(7, grid->GetCellIndexFromPoint(PointT<float>(10, 20), true));
    EXPECT_EQ(1, grid->GetCellIndexFromPoint(PointT<float>(10, 20), false));
}

TEST_F(GridControlTest, AnEscapedDragPutsTheItemBackAndTellsNobody)
{
    Make(175, 300, 7, true);
    Press(25, 25);
    ASSERT_TRUE(Captured());
    MoveTo(75, 25);
    MoveTo(125, 25);
    EXPECT_EQ("2 3 1 4 5 6 7", Order());
    manager.EndInputCapture(true);
    EXPECT_EQ("1 2 3 4 5 6 7", Order());
    EXPECT_EQ(0, grid->orderChanges);

    // A drag that begins off the items moves nothing.
    Press(60, 110);
    MoveTo(25, 25);
    Release(25, 25);
    EXPECT_EQ("1 2 3 4 5 6 7", Order());
    EXPECT_EQ(0, grid->orderChanges);
}

TEST_F(GridControlTest, RemovalsAreReportedInOrderAfterTheItemsLeftTheGrid)
{
    Make(175, 300, 5, false);
    grid->RegisterRemoveItemFn(&LogRemoval);

    EXPECT_FALSE(grid->RemoveItem(0));
    EXPECT_FALSE(grid->RemoveItem(6));
    EXPECT_FALSE(grid->RemoveItem(-1));
    EXPECT_TRUE(gRemoved.empty());

    EXPECT_TRUE(grid->RemoveItem(2));
    EXPECT_EQ(Log{"2@2 n4"}, gRemoved);
    EXPECT_EQ("1 3 4 5", Order());

    gRemoved.clear();
    EXPECT_TRUE(grid->RemoveAllItems());
    EXPECT_EQ((Log{"1@1 n0", "3@2 n0", "4@3 n0", "5@4 n0"}), gRemoved);
    EXPECT_EQ(0, grid->GetNumItems());

    // A function that removes again finds nothing left; one that adds keeps
    // what it added.
    for (int i = 1; i <= 3; ++i)
        grid->AddItem(GridItem(i));
    gRemoved.clear();
    bool reentered = false;
    gOnRemove = [&] {
        if (reentered)
            return;
        reentered = true;
        EXPECT_FALSE(grid->RemoveItem(1));
        EXPECT_TRUE(grid->RemoveAllItems());
        EXPECT_EQ(nullptr, grid->GetCellData(1));
        grid->AddItem(GridItem(9));
    };
    EXPECT_TRUE(grid->RemoveAllItems());
    EXPECT_EQ((Log{"1@1 n0", "2@2 n1", "3@3 n1"}), gRemoved);
    EXPECT_EQ("9", Order());

    // A function that removes the next item while the one before is reported.
    gOnRemove = nullptr;
    grid->RemoveAllItems();
    for (int i = 1; i <= 3; ++i)
        grid->AddItem(GridItem(i));
    gRemoved.clear();
    reentered = false;
    gOnRemove = [&] {
        if (reentered)
            return;
        reentered = true;
        EXPECT_TRUE(grid->RemoveItem(1));
    };
    EXPECT_TRUE(grid->RemoveItem(2));
    EXPECT_EQ((Log{"2@2 n2", "1@1 n1"}), gRemoved);
    EXPECT_EQ("3", Order());

    // Letting the grid go reports whatever it still held.
    gOnRemove = nullptr;
    gRemoved.clear();
    gGrid = nullptr;
    root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(grid));
    grid.reset();
    EXPECT_EQ((Log{"3@1 n-1"}), gRemoved);
}

TEST_F(GridControlTest, RemovingTheLastItemKeepsRowsColumnsAndTheContentSize)
{
    Make(175, 300, 7, false);
    const RectT<float> content = grid->GetScrollView()->GetContentRectF();
    const RectT<float> inner = Inner().UI_GetLocalRectF(true);
    grid->RemoveAllItems();
    EXPECT_EQ(3, grid->GetNumRows());
    EXPECT_EQ(3, grid->GetNumCols());
    EXPECT_EQ(content, grid->GetScrollView()->GetContentRectF());
    EXPECT_EQ(inner, Inner().UI_GetLocalRectF(true));
    // Nothing lies under any point of an empty grid.
    EXPECT_EQ(0, grid->GetCellIndexFromPoint(PointT<float>(10, 10), false));
    EXPECT_FALSE(grid->MakeCellVisible(1, UI_GridControl::DisplayPos::kDisplayPosTop,
                                       UI_GridControl::DisplayPos::kDisplayPosTop));
}

TEST_F(GridControlTest, CellSizesBelowOneAreRefusedAndOthersLayTheGridOutAgain)
{
    Make(175, 300, 7, false);
    for (int bad : {0, -1, INT_MIN}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(grid->SetCellWidth(bad));
        EXPECT_FALSE(grid->SetCellHeight(bad));
        EXPECT_EQ(50, grid->GetCellWidth());
        EXPECT_EQ(50, grid->GetCellHeight());
        EXPECT_EQ(3, grid->GetNumCols());
        EXPECT_EQ(3, grid->GetNumRows());
    }
    EXPECT_TRUE(grid->SetCellWidth(80));
    EXPECT_EQ(2, grid->GetNumCols());
    EXPECT_EQ(4, grid->GetNumRows());
    EXPECT_TRUE(grid->SetCellHeight(20));
    EXPECT_EQ(80, grid->GetScrollView()->GetContentRectF().height);
    EXPECT_EQ(7, grid->GetCellIndexFromPoint(PointT<float>(5, 65), false));
}

TEST_F(GridControlTest, APaintAsksOnlyForTheCellsTheClipMeets)
{
    Make(175, 300, 40, false);
    FakeSupplier supplier;
    FakeSurface surface;
    pinxel::Pinxel context(&supplier, &surface);

    struct Case {
        const char* name;
        RectT<long> clip;
        std::vector<int> cells;
    } cases[] = {
        {"rows 3 and 4", RectT<long>(0, 120, 175, 60), {7, 8, 9, 10, 11, 12}},
        {"the middle column of row 2", RectT<long>(60, 60, 20, 20), {5}},
        {"a strip along a cell's edge touches one row", RectT<long>(0, 50, 175, 1), {4, 5, 6}},
        {"the last row, which is short", RectT<long>(0, 660, 175, 100), {40}},
        {"below the content", RectT<long>(0, 700, 175, 100), {}},
        {"the strip right of the last column", RectT<long>(152, 0, 23, 700), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.clip = c.clip;
        grid->drawn.clear();
        Inner().UI_Draw(&context);
        EXPECT_EQ(c.cells, grid->drawn);
        EXPECT_EQ(surface.pushes, surface.pops);
    }

    // A host that removes items while drawing: the pass stops where the
    // items now end.
    surface.clip = RectT<long>(0, 0, 175, 300);
    grid->drawn.clear();
    grid->onDraw = [this](int index) {
        if (index == 2)
            while (grid->GetNumItems() > 4)
                grid->RemoveItem(grid->GetNumItems());
    };
    Inner().UI_Draw(&context);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), grid->drawn);
}

TEST_F(GridControlTest, PointerMovesGiveTheInnerViewTheControlsTooltip)
{
    Make(175, 300, 7, false);
    grid->tipIndex = 5;
    MoveTo(75, 75);
    EXPECT_EQ(zarnui::UTF16String(L"cell 5"), Inner().UI_GetToolTip());
    grid->tipIndex = 0;
    MoveTo(75, 125);
    EXPECT_EQ(zarnui::UTF16String(), Inner().UI_GetToolTip());
}

TEST_F(GridControlTest, AnInnerViewAHostKeepsOutlivesItsGridSafely)
{
    Make(175, 300, 4, true);
    grid->RegisterRemoveItemFn(&LogRemoval);
    const intrusive_ptr<UI_GridControlInnerView> inner(grid->GetInnerView());
    gGrid = nullptr;
    root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(grid));
    grid.reset();
    EXPECT_EQ(nullptr, inner->GetControl());
    EXPECT_EQ(nullptr, inner->GetScrollView());
    EXPECT_TRUE(gRemoved.empty());

    FakeSupplier supplier;
    FakeSurface surface;
    pinxel::Pinxel context(&supplier, &surface);
    inner->UI_Draw(&context);
    EXPECT_FALSE(inner->UI_DoMouseEvent(inner.get(), Mouse(MouseEvent::kActionDown, 10, 10)));
    EXPECT_FALSE(Captured());
    // Without a scroll view the view lays itself out in its own width.
    inner->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
    EXPECT_TRUE(inner->AddItem(GridItem(5)));
    EXPECT_EQ(2, inner->GetNumCols());
    EXPECT_EQ(3, inner->GetNumRows());
    EXPECT_EQ(RectT<float>(0, 0, 100, 150), inner->UI_GetLocalRectF(true));
    EXPECT_TRUE(inner->RemoveItem(1));
    EXPECT_EQ(Log{"1@1 n-1"}, gRemoved);
}

TEST_F(GridControlTest, HostMistakesAreRefusedAndChangeNothing)
{
    Make(175, 300, 3, true);
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a cell width of 0", [] { TestGrid g(0, 50, false); }},
        {"a cell height of 0", [] { TestGrid g(50, 0, false); }},
        {"negative cell sizes", [] { TestGrid g(-1, -1, false); }},
        {"an inner view with a cell width of 0", [] { intrusive_ptr<UI_GridControlInnerView> v(
                                                          new UI_GridControlInnerView(nullptr, 0, 5, false)); }},
        {"a null item", [this] { grid->AddItem(nullptr); }},
        {"a point that is not a number", [this] { grid->GetCellIndexFromPoint(PointT<float>(kNaN, 3), false); }},
        {"a capture without an inner view",
         [] { UI_GridControlInnerView::GridInputCapture c(nullptr, Mouse(MouseEvent::kActionDown, 1, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ("1 2 3", Order());
        EXPECT_EQ(3, grid->GetNumCols());
    }
    for (int index : {0, -1, 4, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(grid->MakeCellVisible(index, UI_GridControl::DisplayPos::kDisplayPosNearest,
                                           UI_GridControl::DisplayPos::kDisplayPosNearest));
    }
}
