// The grid model, the grid view with its formatters and the grid view's
// layout adapter: sizing the grid (bounded), finding and selecting cells,
// cells collecting, measuring and moving their nodes, the view sizing its
// grid on size changes, growing rows, columns, itself and the grid views
// around it, the guides, the text form of the sizes, and definitions read,
// written and round-tripped through the archive.
#include "NodeTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "UI_Grid.h"
#include "UI_GridView.h"
#include "UI_GridViewAdapter.h"
#include "UI_NodeArchive.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"

#include "PinxelInterfaces.h"
#include "PropList.h"
#include "UTFStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;
using zarntest::RaisesError;

namespace {

// Comparisons with NaN are false, so it slips through a check written as "value < 0"; infinity
// passes such a check as well. Both are used below against sizes, points and recommendations.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

UTF16String U(const char* text)
{
    return AsciiToUTF16(text);
}

// Gathers the heights so that a check compares the number of rows and their sizes at once.
std::vector<float> Heights(const UI_Grid& grid)
{
    std::vector<float> out;
    for (unsigned r = 0; r < grid.GetNumberOfRows(); ++r)
        out.push_back(grid.GetRowHeight(r));
    return out;
}

std::vector<float> Widths(const UI_Grid& grid)
{
    std::vector<float> out;
    for (unsigned c = 0; c < grid.GetNumberOfColumns(); ++c)
        out.push_back(grid.GetColumnWidth(c));
    return out;
}

// A subview that asks for a size of its own when measured.
class RecommendingView : public UI_SubView {
public:
    explicit RecommendingView(PointT<float> wanted) : mWanted(wanted) {}
    // The context is ignored and the answer is fixed, so expected sizes can be worked out by hand
    // without fonts or a real drawing surface.
    PointT<float> UI_GetRecommendedSize(Pinxel*) override { return mWanted; }

private:
    PointT<float> mWanted;
};

intrusive_ptr<UI_SubView> ViewAt(const RectT<float>& rect)
{
    intrusive_ptr<UI_SubView> view(new UI_SubView);
    view->UI_SetLocalRectF(rect);
    return view;
}

// The grid gets its counts from the size, and setting the rectangle is the view's first size
// change, so the view comes back initialized. A later size change outside edit mode therefore
// leaves its counts alone. A size of 200 x 70, for example, gives three rows and three columns.
intrusive_ptr<UI_GridView> GridViewAt(const RectT<float>& rect)
{
    intrusive_ptr<UI_GridView> view(new UI_GridView(PointT<float>(rect.width, rect.height)));
    view->UI_SetLocalRectF(rect);
    return view;
}

// The library's real supplier, for the steps that measure.
class WithSupplier : public ::testing::Test {
protected:
    WithSupplier() : supplier(pinxel::NewOSSupplier()) { zarntest::EnsureWindowClass(); }
    // The border state is static and would carry over into later tests, so it is switched off
    // after each test of this fixture.
    ~WithSupplier() override { UI_GridView::SetDrawCellBordersState(false); }

    // Declared before the supplier, so it is constructed first and destroyed last. Swapping the
    // two members would let the supplier outlive it.
    zarntest::GdiPlusRunning gdiplus;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
};

} // namespace

// ---- the model

TEST(GridModel, SizingAddsAndDropsRowsAndColumnsWithinItsBound)
{
    // Fits an unsigned int but not a signed 32-bit one, so a count that went through int on the
    // way to the clamp would turn negative.
    const unsigned kHuge = 4000000000u;
    struct Step {
        unsigned rows, columns;
    };
    // The steps of a case run in order on one grid; the counts are those expected after the last
    // step.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        unsigned rows, columns;
    } cases[] = {
        {"zero counts give one cell", {{0, 0}}, 1, 1},
        {"columns added to kept rows", {{3, 2}, {3, 4}}, 3, 4},
        {"rows dropped", {{3, 2}, {3, 4}, {1, 4}}, 1, 4},
        {"rows and columns at once", {{2, 2}, {5, 1}}, 5, 1},
        {"a huge count is clamped", {{kHuge, 3}}, UI_Grid::kMaxRows, 3},
        {"both huge", {{kHuge, kHuge}}, UI_Grid::kMaxRows, UI_Grid::kMaxColumns},
        {"growing past the bound later", {{2, 2}, {kHuge, kHuge}}, UI_Grid::kMaxRows, UI_Grid::kMaxColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Grid grid;
        for (const Step& s : c.steps)
            grid.SetGridSize(s.rows, s.columns);
        unsigned rows = 0, columns = 0;
        grid.GetGridSize(rows, columns);
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ(c.columns, columns);
        // Every row holds one separate cell per column, none beyond.
        for (unsigned r = 0; r < rows; ++r) {
            // Walks the whole grid, also at the maximum size, so a cell missing after a clamp
            // shows up here. Comparing with the left neighbour catches a row filled with one
            // shared cell.
            for (unsigned col = 0; col < columns; ++col) {
                const UI_CellP cell = grid.GetCell(r, col);
                ASSERT_TRUE(cell);
                EXPECT_TRUE(cell->IsVisible());
                EXPECT_FALSE(cell->IsSelected());
                if (col > 0) {
                    EXPECT_NE(cell, grid.GetCell(r, col - 1));
                }
            }
            // One past the last column, and below one past the last row, gives a null cell and no
            // error.
            EXPECT_FALSE(grid.GetCell(r, columns));
        }
        EXPECT_FALSE(grid.GetCell(rows, 0));
        // New rows are 32 high and new columns 90 wide. Many numbers in the tests below are built
        // on these two defaults.
        EXPECT_EQ(std::vector<float>(rows, 32.0f), Heights(grid));
        EXPECT_EQ(std::vector<float>(columns, 90.0f), Widths(grid));
    }
}

TEST(GridModel, RowsAndColumnsThatStayKeepTheirSizesAndCells)
{
    UI_Grid grid;
    grid.SetGridSize(3, 2);
    // Sizes other than the defaults, so that a row or column rebuilt on resizing can be told from
    // one that was kept.
    grid.SetRowHeight(1, 50);
    grid.SetColumnWidth(1, 70);
    const UI_CellP kept = grid.GetCell(1, 1);
    grid.SetGridSize(3, 4);
    EXPECT_EQ(kept, grid.GetCell(1, 1));
    EXPECT_EQ((std::vector<float>{32, 50, 32}), Heights(grid));
    EXPECT_EQ((std::vector<float>{90, 70, 90, 90}), Widths(grid));
    const UI_CellP dropped = grid.GetCell(2, 0);
    grid.SetGridSize(2, 4);
    EXPECT_EQ(kept, grid.GetCell(1, 1));
    EXPECT_FALSE(grid.GetCell(2, 0));
    // The grid has let go of the dropped cell, so the pointer held here is the last reference. A
    // cell that somebody holds outlives its row.
    EXPECT_EQ(1, dropped->GetReferenceCount());

    // Out of range: read as 0, ignored when set.
    EXPECT_EQ(0.0f, grid.GetRowHeight(5));
    // Two rows and four columns are left, so column 4 is exactly one past the end.
    EXPECT_EQ(0.0f, grid.GetColumnWidth(4));
    grid.SetRowHeight(5, 20);
    grid.SetColumnWidth(4, 20);
    EXPECT_EQ((std::vector<float>{32, 50}), Heights(grid));
    EXPECT_EQ(4u, grid.GetNumberOfColumns());

    // A copy shares the cells.
    const UI_Grid copy(grid);
    // The cell pointers are copied, not the cells: a node added to a cell through one grid is seen
    // through the other. The row heights are equal at the time of copying.
    EXPECT_EQ(grid.GetCell(0, 3), copy.GetCell(0, 3));
    EXPECT_EQ(Heights(grid), Heights(copy));
}

// Points are measured from the grid's own corner, without margins, and cells are half open. With
// rows 32 high, y = 32 is already row 1. Past the last row or column the index comes back as the
// count, 3 for y = 100 and 2 for x = 180, with a null cell. A caller must therefore test the cell
// before using the indices.
TEST(GridModel, FindsTheCellUnderAPointAndLeavesTheIndicesForNegativePoints)
{
    UI_Grid grid;
    grid.SetGridSize(3, 2);
    struct Case {
        const char* name;
        PointT<float> point;
        bool found;
        unsigned row, column; // 77 = left untouched
    } cases[] = {
        {"inside the second row", {10, 40}, true, 1, 0},
        {"on the first row's lower edge", {10, 32}, true, 1, 0},
        {"second column", {100, 5}, true, 0, 1},
        {"below the last row", {10, 100}, false, 3, 0},
        {"right of the last column", {180, 5}, false, 0, 2},
        {"negative x", {-1, 5}, false, 77, 77},
        {"negative y", {5, -0.5f}, false, 77, 77},
        {"not a number", {kNaN, 5}, false, 77, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that indices written by an earlier case cannot pass for
        // untouched ones.
        unsigned row = 77, column = 77;
        const UI_CellP cell = grid.GetCellForPoint(c.point, row, column);
        EXPECT_EQ(c.found, bool(cell));
        EXPECT_EQ(c.row, row);
        EXPECT_EQ(c.column, column);
        if (c.found) {
            EXPECT_EQ(grid.GetCell(row, column), cell);
        }
    }
}

// The selection is kept in two places, the grid's selected cell and a flag on the cell. SelectCell
// changes both together; SetGridSize clears the grid's side alone.
TEST(GridModel, SelectingMovesTheFlagAndResizingForgetsTheSelection)
{
    UI_Grid grid;
    grid.SetGridSize(2, 2);
    grid.SelectCell(PointT<float>(5, 5), false);
    const UI_CellP first = grid.GetCell(0, 0);
    EXPECT_EQ(first, grid.GetSelectedCell());
    EXPECT_TRUE(first->IsSelected());

    grid.SelectCell(PointT<float>(100, 40), true);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(grid.GetCell(1, 1)->IsSelected());

    // Beyond the grid: no selection at all.
    grid.SelectCell(PointT<float>(500, 5), false);
    EXPECT_FALSE(grid.GetSelectedCell());
    EXPECT_FALSE(grid.GetCell(1, 1)->IsSelected());

    grid.SelectCell(PointT<float>(5, 5), false);
    // Even an unchanged size drops the selection, while the cell that stays keeps its flag. Ask
    // the grid for the selected cell rather than rely on IsSelected of a cell after a resize.
    grid.SetGridSize(2, 2);
    EXPECT_FALSE(grid.GetSelectedCell());
    EXPECT_TRUE(first->IsSelected());
}

// A cell remembers for each node the distance from its own corner to the node's, taken when the
// node is added. With the cell at (10, 20), a node at (14, 24) gets (4, 4) and one at (5, 21) gets
// (-5, 1); an offset may be negative.
TEST(GridCell, AddsRemovesAndMovesNodesByTheirOffsets)
{
    UI_Cell cell;
    cell.SetLocalRectF(RectT<float>(10, 20, 90, 32));
    const intrusive_ptr<UI_SubView> a = ViewAt(RectT<float>(14, 24, 30, 10));
    const intrusive_ptr<UI_SubView> b = ViewAt(RectT<float>(40, 30, 30, 10));
    const intrusive_ptr<UI_SubView> c = ViewAt(RectT<float>(5, 21, 30, 10));
    cell.AddNode(a);
    cell.AddNode(b);
    cell.AddNode(c);
    // The node moves before it is added again, so a recomputed offset would read (50, 40) instead
    // of (4, 4).
    a->UI_SetLocalRectF(RectT<float>(60, 60, 30, 10));
    cell.AddNode(a); // already there: keeps its first offset
    ASSERT_EQ(3, cell.GetNodeCount());
    EXPECT_EQ(PointT<float>(4, 4), cell.GetNodeOffset(0));
    EXPECT_EQ(PointT<float>(-5, 1), cell.GetNodeOffset(2));

    cell.RemoveNode(a);
    cell.RemoveNode(ViewAt(RectT<float>())); // not in the cell
    ASSERT_EQ(2, cell.GetNodeCount());
    // Removal closes the gap, so indices held from before shift down; the offsets must shift
    // together with the nodes.
    EXPECT_EQ(b, cell.GetNode(0));
    EXPECT_EQ(PointT<float>(30, 10), cell.GetNodeOffset(0));
    cell.UpdateNodesPosition();
    EXPECT_EQ(RectT<float>(40, 30, 30, 10), b->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(5, 21, 30, 10), c->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(60, 60, 30, 10), a->UI_GetLocalRectF(true)); // removed: not moved

    // The rectangle moves the nodes only when asked to.
    cell.SetLocalRectF(RectT<float>(100, 200, 90, 32));
    EXPECT_EQ(RectT<float>(40, 30, 30, 10), b->UI_GetLocalRectF(true));
    // Each node goes to the cell's corner plus its offset: b to (100 + 30, 200 + 10) and c to (100
    // - 5, 200 + 1).
    cell.UpdateNodesPosition();
    EXPECT_EQ(RectT<float>(130, 210, 30, 10), b->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(95, 201, 30, 10), c->UI_GetLocalRectF(true));

    // A copy shares the nodes, not the reference count.
    const UI_CellP copy(new UI_Cell(cell));
    // The count must start afresh in the copy. One copied along with the other members would stand
    // too high, and the new cell would never be freed.
    EXPECT_EQ(1, copy->GetReferenceCount());
    ASSERT_EQ(2, copy->GetNodeCount());
    EXPECT_EQ(b, copy->GetNode(0));
}

// Only a child's top left corner decides. The left cell spans x from 4 up to 94 and y from 4 up to
// 36. The child at (93.5, 35.5) belongs to it although most of it lies outside, the one at x = 94
// goes to the right cell, and the one at y = 36 belongs to neither.
TEST(GridCell, FetchesTheChildrenWhoseCornerLiesInItHalfOpen)
{
    intrusive_ptr<UI_SubView> view(new UI_SubView);
    const intrusive_ptr<UI_SubView> onEdge = ViewAt(RectT<float>(94, 4, 10, 10));
    const intrusive_ptr<UI_SubView> inLeft = ViewAt(RectT<float>(93.5f, 35.5f, 10, 10));
    const intrusive_ptr<UI_SubView> below = ViewAt(RectT<float>(10, 36, 10, 10));
    view->ChildPushBack(onEdge);
    view->ChildPushBack(inLeft);
    view->ChildPushBack(below);
    UI_Cell left;
    left.SetLocalRectF(RectT<float>(4, 4, 90, 32));
    UI_Cell right;
    right.SetLocalRectF(RectT<float>(94, 4, 90, 32));
    // Fetching replaces the node list instead of adding to it, so nodes put in by hand do not
    // survive unless their corner lies in the cell.
    left.AddNode(below); // forgotten by the fetch
    left.FetchNodes(*view);
    right.FetchNodes(*view);
    ASSERT_EQ(1, left.GetNodeCount());
    EXPECT_EQ(inLeft, left.GetNode(0));
    EXPECT_EQ(PointT<float>(89.5f, 31.5f), left.GetNodeOffset(0));
    ASSERT_EQ(1, right.GetNodeCount());
    EXPECT_EQ(onEdge, right.GetNode(0));
    EXPECT_EQ(PointT<float>(0, 0), right.GetNodeOffset(0));
}

TEST(GridCell, RefusesNullNodesAndIndicesBeyondItsNodes)
{
    UI_Cell cell;
    // One node makes index 1 the first invalid one, and shows below that a refused call leaves the
    // list as it was.
    cell.AddNode(ViewAt(RectT<float>(4, 4, 10, 10)));
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"add null", [&] { cell.AddNode(intrusive_ptr<UI_Node>()); }},
        {"remove null", [&] { cell.RemoveNode(intrusive_ptr<UI_Node>()); }},
        {"node at the count", [&] { cell.GetNode(1); }},
        {"node at -1", [&] { cell.GetNode(-1); }},
        {"offset at the count", [&] { cell.GetNodeOffset(1); }},
        {"measure without a context", [&] { cell.RecalcCellSize(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(1, cell.GetNodeCount());
    }
}

// The result is the extent the nodes need, measured from the cell's corner: per axis, the largest
// offset plus size. The cell's own rectangle does not count, so a cell without nodes needs (0, 0).
TEST_F(WithSupplier, ACellMeasuresItsNodesAndGrowsThoseBelowTheirRecommendedSize)
{
    intrusive_ptr<pinxel::SurfaceInterface> surface(supplier->NewBitmapSurface(1, 1));
    // The context is needed because a null one is refused. One pixel is enough, as the views here
    // ignore what they are given.
    pinxel::Pinxel context(supplier.get(), surface.get());
    UI_Cell cell;
    cell.SetLocalRectF(RectT<float>(4, 4, 90, 32));
    EXPECT_EQ(PointT<float>(0, 0), cell.RecalcCellSize(&context));

    // Big enough already: left where it is.
    intrusive_ptr<UI_SubView> fits(new RecommendingView(PointT<float>(20, 10)));
    fits->UI_SetLocalRectF(RectT<float>(8, 8, 30, 12));
    cell.AddNode(fits);
    // The offset (4, 4) plus the actual size 30 x 12 gives (34, 16). The recommended 20 x 10 is a
    // minimum and does not shrink the node.
    EXPECT_EQ(PointT<float>(34, 16), cell.RecalcCellSize(&context));
    EXPECT_EQ(RectT<float>(8, 8, 30, 12), fits->UI_GetLocalRectF(true));

    // Too narrow: both dimensions become the recommended ones, at the
    // parent's origin, until the cell places it again.
    intrusive_ptr<UI_SubView> narrow(new RecommendingView(PointT<float>(100, 5)));
    narrow->UI_SetLocalRectF(RectT<float>(14, 24, 40, 30));
    cell.AddNode(narrow);
    // The offset is (10, 20), so the extent is 10 + 100 wide and 20 + 5 high. The height drops
    // from 30 to the recommended 5 although it was large enough, since one short dimension
    // replaces both.
    EXPECT_EQ(PointT<float>(110, 25), cell.RecalcCellSize(&context));
    EXPECT_EQ(RectT<float>(0, 0, 100, 5), narrow->UI_GetLocalRectF(true));
    // Must follow the measuring: the node lies at (0, 0) until the cell's corner and the stored
    // offset put it back at (14, 24).
    cell.UpdateNodesPosition();
    EXPECT_EQ(RectT<float>(14, 24, 100, 5), narrow->UI_GetLocalRectF(true));

    // A recommendation that is no size is not acted on.
    intrusive_ptr<UI_SubView> poison(new RecommendingView(PointT<float>(kNaN, kInf)));
    poison->UI_SetLocalRectF(RectT<float>(4, 4, 5, 5));
    cell.AddNode(poison);
    // The node still counts with its actual 5 x 5, which stays inside the extent the others need.
    // Neither NaN nor infinity gets into the result.
    EXPECT_EQ(PointT<float>(110, 25), cell.RecalcCellSize(&context));
    EXPECT_EQ(RectT<float>(4, 4, 5, 5), poison->UI_GetLocalRectF(true));
}

// ---- the view

TEST(GridView, SizesItsGridFromTheSizeItIsMadeWith)
{
    struct Case {
        const char* name;
        PointT<float> size;
        unsigned rows, columns;
    } cases[] = {
        {"the adapter's default", {278, 72}, 3, 4},
        {"nothing", {0, 0}, 1, 1},
        {"just below a step", {89.99f, 31.99f}, 1, 1},
        {"on a step", {90, 32}, 2, 2},
        {"negative", {-500, -500}, 1, 1},
        {"huge", {1e30f, 1e30f}, UI_Grid::kMaxRows, UI_Grid::kMaxColumns},
        {"infinite", {kInf, kInf}, UI_Grid::kMaxRows, UI_Grid::kMaxColumns},
        {"not a number", {kNaN, kNaN}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_GridView> view(new UI_GridView(c.size));
        EXPECT_EQ(c.rows, view->GetGrid().GetNumberOfRows());
        EXPECT_EQ(c.columns, view->GetGrid().GetNumberOfColumns());
        // The size passed in determines the grid and nothing else. The view has no rectangle yet
        // and still counts as uninitialized, so its first size change may choose the counts anew.
        EXPECT_EQ(RectT<float>(), view->UI_GetLocalRectF(true));
        EXPECT_EQ("UI_GridView", view->UI_GetNodeID());
        EXPECT_FALSE(view->IsInitialized());
    }
}

TEST(GridView, OnlyTheFirstSizeChangeSizesTheGridUnlessInEditMode)
{
    struct Case {
        const char* name;
        bool editMode;
        unsigned rows, columns;
    } cases[] = {
        {"outside edit mode", false, 4, 4},
        {"in edit mode", true, 10, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_GridView> view(new UI_GridView(PointT<float>(0, 0)));
        // The first size change: 300 / 90 gives four columns and 100 / 32 four rows. It also marks
        // the view as initialized.
        view->UI_SetLocalRectF(RectT<float>(0, 0, 300, 100));
        EXPECT_TRUE(view->IsInitialized());
        ASSERT_EQ(4u, view->GetGrid().GetNumberOfRows());
        ASSERT_EQ(4u, view->GetGrid().GetNumberOfColumns());
        view->GetGrid().SetRowHeight(1, 40);
        // Switched on after the first change, so the second one is where the two cases part. In
        // edit mode 600 x 300 gives seven columns and ten rows.
        view->SetEditMode(c.editMode);
        view->UI_SetLocalRectF(RectT<float>(0, 0, 600, 300));
        EXPECT_EQ(c.rows, view->GetGrid().GetNumberOfRows());
        EXPECT_EQ(c.columns, view->GetGrid().GetNumberOfColumns());
        // Resizing in edit mode goes through the existing grid and does not start a new one, so
        // the row set to 40 keeps its height and added rows get the default.
        EXPECT_EQ(40.0f, view->GetGrid().GetRowHeight(1));
        EXPECT_EQ(32.0f, view->GetGrid().GetRowHeight(c.rows - 1));
    }

    // A huge rectangle in edit mode asks for no more than the bound.
    const intrusive_ptr<UI_GridView> view(new UI_GridView(PointT<float>(0, 0)));
    view->SetEditMode(true);
    view->UI_SetLocalRectF(RectT<float>(0, 0, 1e9f, 1e9f));
    EXPECT_EQ(UI_Grid::kMaxRows, view->GetGrid().GetNumberOfRows());
    EXPECT_EQ(UI_Grid::kMaxColumns, view->GetGrid().GetNumberOfColumns());

    // A host that set its own counts keeps them.
    const intrusive_ptr<UI_GridView> kept(new UI_GridView(PointT<float>(0, 0)));
    kept->GetGrid().SetGridSize(2, 2);
    // This has to come before the rectangle is set. The first size change would otherwise replace
    // the 2 x 2 grid by the counts for 600 x 300.
    kept->SetIsInitialzed(true);
    kept->UI_SetLocalRectF(RectT<float>(0, 0, 600, 300));
    EXPECT_EQ(2u, kept->GetGrid().GetNumberOfRows());
}

TEST(GridView, EditModeKeepsChildrenFromFollowingTheirBindings)
{
    for (bool editMode : {false, true}) {
        SCOPED_TRACE(editMode ? "edit mode" : "normal");
        const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 400, 200));
        view->UI_SetLayoutsChildren(true);
        // A flow formatter does not place grid cells, so the child's width depends on its binding
        // alone.
        view->SetLayoutFormatter(new layout::UI_FlowLayoutFormatter);
        const intrusive_ptr<UI_SubView> child = ViewAt(RectT<float>(10, 10, 50, 20));
        child->UI_SetLayoutBinding(Flags<unsigned char>(UI_SubView::kBindRightToRight));
        view->ChildPushBack(child);
        view->UI_SetLocalRectF(RectT<float>(0, 0, 410, 200)); // marks the children laid out
        view->SetEditMode(editMode);
        view->UI_SetLocalRectF(RectT<float>(0, 0, 500, 200));
        // The binding follows the change from 410 to 500, so 50 + 90 = 140. The earlier step from
        // 400 to 410 adds nothing to the width.
        EXPECT_EQ(editMode ? 50.0f : 140.0f, child->UI_GetLocalRectF(true).width);
        // Edit mode suspends the layout of the children without clearing the view's own setting,
        // which applies again afterwards.
        EXPECT_TRUE(view->UI_GetLayoutsChildren());
    }
}

TEST(GridView, PlacesCellsRowByRowInsideTheMarginsAndMarksThoseOutside)
{
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(50, 60, 200, 60));
    view->SetMargins(10, 5);
    view->GetGrid().SetGridSize(3, 3);
    view->GetGrid().SetColumnWidth(0, 100);
    // Changed counts, margins and widths reach the cell rectangles only through a layout. A null
    // supplier is enough for placing; it just skips the measuring.
    view->RecalcLayout(nullptr);
    // Given in the view's own coordinates, so the view's position (50, 60) does not appear: the
    // margins are taken off both sides, 200 - 2 * 10 and 60 - 2 * 5.
    EXPECT_EQ(RectT<float>(10, 5, 180, 50), view->GetGridRectF());
    EXPECT_EQ(RectT<float>(10, 5, 100, 32), view->GetGrid().GetCell(0, 0)->GetLocalRectF());
    EXPECT_EQ(RectT<float>(110, 37, 90, 32), view->GetGrid().GetCell(1, 1)->GetLocalRectF());
    // Where a cell starts decides, not where it ends. The rectangle reaches to (190, 55); this
    // cell starts at (110, 37) and counts as visible although it extends to (200, 69). Column 2
    // starts at x = 200 and row 2 at y = 69, both outside.
    EXPECT_TRUE(view->GetGrid().GetCell(1, 1)->IsVisible());
    EXPECT_FALSE(view->GetGrid().GetCell(0, 2)->IsVisible()); // starts at the grid rectangle's right edge
    EXPECT_FALSE(view->GetGrid().GetCell(2, 0)->IsVisible());
    // Empty cells never grow the view.
    EXPECT_EQ(RectT<float>(50, 60, 200, 60), view->UI_GetLocalRectF(true));
}

// Traces growth from a child through two nested grid views. The child's size sets its column and
// row, these set the inner view's size, and the inner view is in turn a node in a cell of the
// outer one.
TEST_F(WithSupplier, AChildAskingForMoreRoomWidensItsColumnAndGrowsTheViewsAroundIt)
{
    const intrusive_ptr<UI_GridView> outer = GridViewAt(RectT<float>(0, 0, 100, 40));
    const intrusive_ptr<UI_GridView> inner = GridViewAt(RectT<float>(8, 8, 100, 40));
    outer->ChildPushBack(inner);
    // Puts the inner view into the outer view's first cell, without measuring, before the child
    // exists. The outer view's growth below is measured through that cell.
    outer->UpdateGrid(nullptr);
    ASSERT_EQ(inner, outer->GetGrid().GetCell(0, 0)->GetNode(0));
    const intrusive_ptr<UI_SubView> child(new RecommendingView(PointT<float>(100, 50)));
    child->UI_SetLocalRectF(RectT<float>(8, 8, 20, 10));
    inner->ChildPushBack(child);

    inner->UpdateGrid(supplier.get());
    // The child sits 4 inside its cell, so the column becomes 4 + 100 + 4 = 108 and the row 4 + 50
    // + 4 = 58. The second column and row hold nothing and keep their defaults.
    EXPECT_EQ((std::vector<float>{108, 90}), Widths(inner->GetGrid()));
    EXPECT_EQ((std::vector<float>{58, 32}), Heights(inner->GetGrid()));
    EXPECT_EQ(RectT<float>(8, 8, 100, 50), child->UI_GetLocalRectF(true));
    // The view takes the cells' extent plus its margins, in place.
    EXPECT_EQ(RectT<float>(8, 8, 120, 70), inner->UI_GetLocalRectF(true));
    // The enclosing view measured the grown one and grew in turn.
    EXPECT_EQ((std::vector<float>{128, 90}), Widths(outer->GetGrid()));
    EXPECT_EQ((std::vector<float>{78, 32}), Heights(outer->GetGrid()));
    EXPECT_EQ(RectT<float>(0, 0, 140, 90), outer->UI_GetLocalRectF(true));

    // Laid out again, nothing grows further.
    inner->UpdateGrid(supplier.get());
    outer->UpdateGrid(supplier.get());
    EXPECT_EQ((std::vector<float>{108, 90}), Widths(inner->GetGrid()));
    EXPECT_EQ(RectT<float>(0, 0, 140, 90), outer->UI_GetLocalRectF(true));

    // Without a supplier nothing is measured, but cells are placed.
    const intrusive_ptr<UI_GridView> unmeasured = GridViewAt(RectT<float>(0, 0, 100, 40));
    const intrusive_ptr<UI_SubView> big(new RecommendingView(PointT<float>(100, 50)));
    big->UI_SetLocalRectF(RectT<float>(8, 8, 20, 10));
    unmeasured->ChildPushBack(big);
    unmeasured->UpdateGrid(nullptr);
    EXPECT_EQ((std::vector<float>{90, 90}), Widths(unmeasured->GetGrid()));
    EXPECT_EQ(RectT<float>(8, 8, 20, 10), big->UI_GetLocalRectF(true));
}

TEST_F(WithSupplier, AFlowFormatterOrNoneStopsPlacingAndGrowing)
{
    for (bool none : {false, true}) {
        SCOPED_TRACE(none ? "no formatter" : "flow formatter");
        const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 100, 40));
        // Taken before the formatter is replaced, as the reference for a cell that must stay put.
        const RectT<float> before = view->GetGrid().GetCell(0, 1)->GetLocalRectF();
        view->SetLayoutFormatter(none ? nullptr : new layout::UI_FlowLayoutFormatter);
        const intrusive_ptr<UI_SubView> child(new RecommendingView(PointT<float>(100, 50)));
        child->UI_SetLocalRectF(RectT<float>(8, 8, 20, 10));
        view->ChildPushBack(child);
        // A grid layout would now move the second column's cell to x = 204, so an unchanged
        // rectangle proves that no placing took place.
        view->GetGrid().SetColumnWidth(0, 200);
        view->UpdateGrid(supplier.get());
        EXPECT_EQ(before, view->GetGrid().GetCell(0, 1)->GetLocalRectF());
        EXPECT_EQ(RectT<float>(0, 0, 100, 40), view->UI_GetLocalRectF(true));
        EXPECT_EQ(RectT<float>(8, 8, 20, 10), child->UI_GetLocalRectF(true));
    }
    // Handing in the formatter the view holds keeps it alive.
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 100, 40));
    view->SetLayoutFormatter(view->GetLayoutFormatter());
    view->RecalcLayout(supplier.get());
    EXPECT_NE(nullptr, view->GetLayoutFormatter());
}

TEST(GridView, RefusesNegativeAndNonFiniteSizesAndMargins)
{
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 200, 70));
    UI_Grid& grid = view->GetGrid();
    const UI_CellP cell = grid.GetCell(0, 0);
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"negative height", [&] { grid.SetRowHeight(0, -1); }},
        {"height not a number", [&] { grid.SetRowHeight(0, kNaN); }},
        {"infinite width", [&] { grid.SetColumnWidth(0, kInf); }},
        {"not a number beyond the grid", [&] { grid.SetColumnWidth(99, kNaN); }},
        {"cell rectangle not a number", [&] { cell->SetLocalRectF(RectT<float>(0, kNaN, 10, 10)); }},
        {"negative margin", [&] { view->SetMargins(-1, 4); }},
    };
    // All cases work on one view, and the checks after each call confirm that it is still in its
    // first state. A check that came after the assignment would spoil the following cases as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ((std::vector<float>{32, 32, 32}), Heights(grid));
        EXPECT_EQ((std::vector<float>{90, 90, 90}), Widths(grid));
        EXPECT_EQ(RectT<float>(4, 4, 90, 32), cell->GetLocalRectF());
        EXPECT_EQ(RectT<float>(4, 4, 192, 62), view->GetGridRectF());
    }
}

// 3e38 is just below the largest float, about 3.4e38. The children start in the first and the
// second column, so two such widths are added up and the sum would be infinite unless it is
// limited.
TEST_F(WithSupplier, NodesMeasuringPastEveryFloatLeaveTheGridPlaceable)
{
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 278, 72));
    for (float left : {8.0f, 98.0f}) {
        const intrusive_ptr<UI_SubView> child(new RecommendingView(PointT<float>(3e38f, 10)));
        child->UI_SetLocalRectF(RectT<float>(left, 8, 20, 10));
        view->ChildPushBack(child);
    }
    view->UpdateGrid(supplier.get());
    // The second pass starts from the sizes the first one grew to, where adding offsets and
    // margins again could overflow.
    view->UpdateGrid(supplier.get());
    const RectT<float> r = view->UI_GetLocalRectF(true);
    EXPECT_TRUE(std::isfinite(r.width) && std::isfinite(r.height));
    for (unsigned c = 0; c < view->GetGrid().GetNumberOfColumns(); ++c)
        EXPECT_TRUE(std::isfinite(view->GetGrid().GetColumnWidth(c)));
    EXPECT_EQ(RectT<float>(8, 8, 3e38f, 10), view->ChildGet(0)->UI_GetLocalRectF(true));
    // The third column starts beyond two huge ones. Its position must still compare as outside the
    // grid rectangle, which NaN would make unreliable.
    EXPECT_FALSE(view->GetGrid().GetCell(0, 2)->IsVisible());
}

// The index names the row or column that ends at the guide, -1 means none. The grid starts at 4,
// so the first row ends at 36 and is hit from 36 to 39; the first column ends at 94 and is hit
// from 92 to 95. The two ranges lie differently around their boundary. At x = 1 the point is left
// of the grid, so no row guide is found, and (93, 37) hits both kinds.
TEST(GridView, GuidesLieOnTheRowAndColumnBoundaries)
{
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 200, 200));
    struct Case {
        PointT<float> point;
        int row, column;
    } cases[] = {
        {{10, 36}, 0, -1}, {{10, 39}, 0, -1}, {{10, 35}, -1, -1}, {{10, 40}, -1, -1}, {{1, 37}, -1, -1},
        {{10, 68}, 1, -1}, {{92, 10}, -1, 0}, {{95, 10}, -1, 0},  {{91, 10}, -1, -1}, {{96, 10}, -1, -1},
        {{182, 10}, -1, 1}, {{93, 37}, 0, 0}, {{kNaN, kNaN}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(c.row, view->GetRowGuideForPosition(c.point));
        EXPECT_EQ(c.column, view->GetColumnGuideForPosition(c.point));
    }
}

TEST(GridView, MovesNodesBetweenCellsAndIntoTheSelectedCell)
{
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 278, 72));
    UI_Grid& grid = view->GetGrid();
    const UI_CellP from = grid.GetCell(0, 0); // (4, 4, 90, 32)
    const UI_CellP to = grid.GetCell(1, 1);   // (94, 36, 90, 32)
    const intrusive_ptr<UI_SubView> node = ViewAt(RectT<float>(10, 40, 20, 10));
    from->AddNode(node);
    // The axes are treated separately. x = 10 lies left of the target's corner at 94 and becomes
    // 94 + 4 = 98; y = 40 is already below 36 and stays. The node leaves its old cell and gets its
    // new offset from the corrected position.
    view->MoveNode(from, to, node);
    EXPECT_EQ(RectT<float>(98, 40, 20, 10), node->UI_GetLocalRectF(true));
    EXPECT_TRUE(from->IsEmpty());
    ASSERT_EQ(1, to->GetNodeCount());
    EXPECT_EQ(PointT<float>(4, 4), to->GetNodeOffset(0));

    // Already right of and below the corner: stays; the same cell keeps the
    // offset it had.
    node->UI_SetLocalRectF(RectT<float>(120, 50, 20, 10));
    view->MoveNode(to, to, node);
    EXPECT_EQ(RectT<float>(120, 50, 20, 10), node->UI_GetLocalRectF(true));
    // The node now lies 26 right of and 14 below the corner, but the stored offset still says (4,
    // 4). Moving a node within its own cell does not refresh the offset.
    EXPECT_EQ(PointT<float>(4, 4), to->GetNodeOffset(0));

    // From no cell, above the corner.
    const intrusive_ptr<UI_SubView> loose = ViewAt(RectT<float>(100, 0, 20, 10));
    // A null source cell is allowed, for a node that belongs to no cell yet; a null target is
    // refused further down. x = 100 stays and y becomes 36 + 4 = 40.
    view->MoveNode(UI_CellP(), to, loose);
    EXPECT_EQ(RectT<float>(100, 40, 20, 10), loose->UI_GetLocalRectF(true));
    EXPECT_EQ(2, to->GetNodeCount());

    // Into the selected cell, 4 inside its corner; nothing without one.
    const intrusive_ptr<UI_SubView> added = ViewAt(RectT<float>(0, 0, 20, 10));
    view->AddNodeToSelectedCell(added);
    EXPECT_EQ(RectT<float>(0, 0, 20, 10), added->UI_GetLocalRectF(true));
    // The point is relative to the grid, not the view, so x = 100 falls into the column from 90 to
    // 180. That cell lies at (94, 4) in the view, which puts the node at (98, 8).
    grid.SelectCell(PointT<float>(100, 5), false);
    view->AddNodeToSelectedCell(added);
    EXPECT_EQ(RectT<float>(98, 8, 20, 10), added->UI_GetLocalRectF(true));
    EXPECT_EQ(added, grid.GetCell(0, 1)->GetNode(0));

    struct Case {
        const char* name;
        std::function<void()> call;
    } misuse[] = {
        {"no target cell", [&] { view->MoveNode(from, UI_CellP(), node); }},
        {"no node to move", [&] { view->MoveNode(from, to, intrusive_ptr<UI_Node>()); }},
        {"no node to add", [&] { view->AddNodeToSelectedCell(intrusive_ptr<UI_Node>()); }},
        {"drawing without a context", [&] { UI_GridView::Draw(RectT<float>(), grid, nullptr); }},
    };
    // A refused call must not have moved the node or taken it out of its cell, so the null checks
    // have to come before any change.
    for (const Case& c : misuse) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(2, to->GetNodeCount());
        EXPECT_EQ(RectT<float>(120, 50, 20, 10), node->UI_GetLocalRectF(true));
    }
}

// Text n belongs to row n. A readable text sets its row, and an unreadable one, which includes
// empty, negative and non-finite numbers, takes the last readable value before it. With none
// before it the row stays as it was, so "x,30" leaves the first row at 32. Rows beyond the last
// text keep their heights, so "20" gives 20, 50, 32.
TEST(GridView, SizesReadFromTextRepeatTheLastReadableValue)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<float> heights; // on three rows, the second 50 before
    } cases[] = {
        {"one per row", "20,30,40", {20, 30, 40}},
        {"more texts than rows", "20,30,40,50", {20, 30, 40}},
        {"fewer texts", "20", {20, 50, 32}},
        {"no number repeats the one before", "20,x,40", {20, 20, 40}},
        {"empty", "", {32, 50, 32}},
        {"the first no number", "x,30", {32, 30, 32}},
        {"the first empty", ",30,", {32, 30, 30}},
        {"negative", "20,-5,40", {20, 20, 40}},
        {"negative first", "-1,60", {32, 60, 32}},
        {"out of range and not finite", "20,1e999,nan", {20, 20, 20}},
        {"blanks and trailing text", " 25.5 ,7px,  8", {25.5f, 7, 8}},
        {"beyond ASCII", "\xc3\xa9,12", {32, 12, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_GridView> view(new UI_GridView(PointT<float>(0, 0)));
        view->GetGrid().SetGridSize(3, 3);
        view->GetGrid().SetRowHeight(1, 50);
        view->GetGrid().SetColumnWidth(1, 50);
        UTF16String text = zarncore::utility::UTF8to16(c.text);
        view->SetRowHeightsFromString(text);
        EXPECT_EQ(c.heights, Heights(view->GetGrid()));
        view->SetColumnWidthsFromString(text);
        // Rows and columns share their expectations because the second of each was set to 50. They
        // differ in the default, so an expected 32 stands for an untouched row and becomes 90. A
        // case whose text contains 32 itself would break this.
        std::vector<float> widths = c.heights;
        for (std::size_t i = 0; i < widths.size(); ++i)
            if (widths[i] == 32)
                widths[i] = 90;
        EXPECT_EQ(widths, Widths(view->GetGrid()));
    }

    const intrusive_ptr<UI_GridView> view(new UI_GridView(PointT<float>(0, 0)));
    view->GetGrid().SetGridSize(2, 3);
    EXPECT_EQ(U("32,32"), view->GetRowHeightsAsString());
    EXPECT_EQ(U("90,90,90"), view->GetColumnWidthsAsString());
    view->GetGrid().SetRowHeight(1, 32.5f);
    view->GetGrid().SetColumnWidth(0, 1.0f / 3);
    EXPECT_EQ(U("32,32.5"), view->GetRowHeightsAsString());
    // Six significant digits are written, so a third does not come back as the same float. Sizes
    // meant to survive writing and reading exactly need a short decimal form, like 32.5.
    EXPECT_EQ(U("0.333333,90,90"), view->GetColumnWidthsAsString());
}

// ---- the adapter

namespace {

class GridViewAdapter : public WithSupplier {
protected:
    GridViewAdapter() { MakeLibraryAdapters(); }

    const UI_GridViewAdapter& adapter = *GetUI_GridViewAdapter();
    zarntest::TestNodeManager manager;
};

// Builds an archive section. A null text leaves the key out, while an empty text writes the key
// with an empty value; the reader has to cope with both.
PropList Section(std::initializer_list<std::pair<const char*, long>> counts, const char* heights,
                 const char* widths)
{
    PropList list;
    for (const auto& c : counts)
        list.SetInt32(c.first, std::int32_t(c.second));
    if (heights)
        list.SetUString("RowHeights", U(heights));
    if (widths)
        list.SetUString("ColumnWidths", U(widths));
    return list;
}

} // namespace

TEST_F(GridViewAdapter, IsRegisteredAsAChildHoldingSubviewThatMakesADefaultGridView)
{
    EXPECT_EQ(&adapter, UI_NodeAdapterBase::GetAdapterForName(U("zarnui::ui::UI_GridView")));
    EXPECT_EQ(GetUI_SubViewAdapter(), adapter.GetBaseAdapter());
    // The adapter says that it cannot create objects, yet CreateObject below works and makes a
    // view of the default size: 278 x 72 gives three rows and four columns.
    EXPECT_FALSE(adapter.CanCreateObject());
    EXPECT_TRUE(adapter.CanHaveChildren());
    EXPECT_EQ(PointT<float>(278, 72), adapter.GetDefaultSize());
    std::vector<UTF16String> names;
    adapter.GetPropertyNames(intrusive_ptr<UI_Node>(), names);
    // The order is compared as well as the names.
    EXPECT_EQ((std::vector<UTF16String>{U("NumberOfRows"), U("NumberOfColumns"), U("RowHeights"),
                                        U("ColumnWidths")}),
              names);
    const intrusive_ptr<UI_NodeTag> tag = adapter.CreateObject();
    const UI_GridView* view = dynamic_cast<const UI_GridView*>(tag->GetNode().get());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(3u, view->GetGrid().GetNumberOfRows());
    EXPECT_EQ(4u, view->GetGrid().GetNumberOfColumns());
}

// Every case starts from three rows and four columns with the second row at 40, so a kept value
// can be told from a default. Absent and negative counts leave the grid's count alone, zero gives
// one, and a huge count ends at the bound.
TEST_F(GridViewAdapter, ReadsCountsAndSizesKeepingWhatADefinitionCannotAskFor)
{
    struct Case {
        const char* name;
        PropList section;
        std::vector<float> heights, widths;
    } cases[] = {
        {"counts and sizes", Section({{"NumberOfRows", 2}, {"NumberOfColumns", 3}}, "20,30", "50,60,70"),
         {20, 30}, {50, 60, 70}},
        {"no keys keep everything", PropList(), {32, 40, 32}, {90, 90, 90, 90}},
        {"absent counts keep the grid's", Section({}, "20,x,40", ""), {20, 20, 40}, {90, 90, 90, 90}},
        {"negative counts keep the grid's", Section({{"NumberOfRows", -1}, {"NumberOfColumns", -7}}, "", "1"),
         {32, 40, 32}, {1, 90, 90, 90}},
        {"zero counts give one", Section({{"NumberOfRows", 0}, {"NumberOfColumns", 0}}, "", ""), {32}, {90}},
        {"huge counts are clamped", Section({{"NumberOfRows", 2147483647L}, {"NumberOfColumns", 1}}, "", ""),
         {}, {90}},
        {"an empty first size leaves the first row", Section({{"NumberOfRows", 2}}, ",10", ""), {32, 10},
         {90, 90, 90, 90}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_GridView> view(new UI_GridView(PointT<float>(278, 72)));
        view->GetGrid().SetRowHeight(1, 40);
        adapter.SetProperties(view, c.section);
        // An empty list stands for the maximum number of rows, where just the count and the kept
        // second row are checked.
        if (c.heights.empty()) {
            EXPECT_EQ(UI_Grid::kMaxRows, view->GetGrid().GetNumberOfRows());
            EXPECT_EQ(40.0f, view->GetGrid().GetRowHeight(1));
        } else {
            EXPECT_EQ(c.heights, Heights(view->GetGrid()));
        }
        EXPECT_EQ(c.widths, Widths(view->GetGrid()));
    }

    // Another class's node is left alone, and writes nothing.
    const intrusive_ptr<UI_SubView> other = ViewAt(RectT<float>(0, 0, 10, 10));
    // A plain subview does not match the adapter's class and null is no node at all; both calls
    // must return without an error and without writing the keys.
    adapter.SetProperties(other, Section({{"NumberOfRows", 2}}, "1", "1"));
    adapter.SetProperties(intrusive_ptr<UI_Node>(), Section({{"NumberOfRows", 2}}, "1", "1"));
    PropList written;
    adapter.GetProperties(other, written, true);
    adapter.GetProperties(intrusive_ptr<UI_Node>(), written, true);
    EXPECT_FALSE(written.Has("NumberOfRows"));
}

TEST_F(GridViewAdapter, ChildrenJoinTheViewAndLayItOutOnlyForGridViews)
{
    const intrusive_ptr<UI_GridView> view = GridViewAt(RectT<float>(0, 0, 278, 72));
    // The point (100, 40) is relative to the grid and selects the second row's second cell, whose
    // corner lies at (94, 36) in the view.
    view->GetGrid().SelectCell(PointT<float>(100, 40), false);
    // With this state on, a child pushed through the adapter goes into the selected cell instead
    // of staying where its own rectangle puts it.
    view->SetAddNodeToSelectedCellState(true);
    const intrusive_ptr<UI_SubView> child = ViewAt(RectT<float>(0, 0, 30, 10));
    adapter.ChildPushBack(view, child);
    ASSERT_EQ(1u, view->ChildSize());
    // Put into the selected cell, 4 inside its corner, and kept there by
    // the layout that followed.
    EXPECT_EQ(RectT<float>(98, 40, 30, 10), child->UI_GetLocalRectF(true));
    EXPECT_EQ(child, view->GetGrid().GetCell(1, 1)->GetNode(0));
    EXPECT_EQ(view->ChildBegin(), adapter.ChildBegin(view));
    EXPECT_EQ(view->ChildEnd(), adapter.ChildEnd(view));

    adapter.ChildRemove(view, child);
    EXPECT_EQ(0u, view->ChildSize());
    EXPECT_TRUE(view->GetGrid().GetCell(1, 1)->IsEmpty());
    // Both the view and the cell must have released the child, leaving the reference held here. A
    // cell that kept it would go on moving a node that is no longer in the view.
    EXPECT_EQ(1, child->GetReferenceCount());

    // Other parents, and missing nodes, are left alone.
    const intrusive_ptr<UI_SubView> other = ViewAt(RectT<float>(0, 0, 10, 10));
    adapter.ChildPushBack(other, child);
    adapter.ChildPushBack(view, intrusive_ptr<UI_Node>());
    adapter.ChildPushBack(intrusive_ptr<UI_Node>(), child);
    adapter.ChildRemove(intrusive_ptr<UI_Node>(), child);
    adapter.ChildRemove(view, intrusive_ptr<UI_Node>());
    EXPECT_EQ(0u, other->ChildSize());
    EXPECT_EQ(0u, view->ChildSize());
    // The parent now has a child, so an empty range shows that the adapter does not expose the
    // children of other classes.
    other->ChildPushBack(ViewAt(RectT<float>()));
    EXPECT_EQ(adapter.ChildBegin(other), adapter.ChildEnd(other));
    // Even without a parent the two iterators must compare equal, so that a loop over them ends at
    // once.
    EXPECT_EQ(adapter.ChildBegin(intrusive_ptr<UI_Node>()), adapter.ChildEnd(intrusive_ptr<UI_Node>()));

    // The automatic layout measures with the context's supplier and claims
    // every node.
    const intrusive_ptr<UI_SubView> big(new RecommendingView(PointT<float>(100, 50)));
    big->UI_SetLocalRectF(RectT<float>(8, 8, 20, 10));
    // Pushed into the view directly, not through the adapter, so that the layout steps below start
    // from unmeasured columns.
    view->ChildPushBack(big);
    intrusive_ptr<pinxel::SurfaceInterface> surface(supplier->NewBitmapSurface(1, 1));
    pinxel::Pinxel context(supplier.get(), surface.get());
    // Without a context there is no supplier and nothing is measured, so the column stays at 90.
    // With one the child's 100 gives 4 + 100 + 4 = 108. The result is true in both cases, and also
    // for other classes and null nodes.
    EXPECT_TRUE(adapter.AutoLayout(nullptr, view, intrusive_ptr<UI_Node>()));
    EXPECT_EQ(90.0f, view->GetGrid().GetColumnWidth(0));
    EXPECT_TRUE(adapter.AutoLayout(&context, view, intrusive_ptr<UI_Node>()));
    EXPECT_EQ(108.0f, view->GetGrid().GetColumnWidth(0));
    EXPECT_TRUE(adapter.AutoLayout(&context, other, intrusive_ptr<UI_Node>()));
    EXPECT_TRUE(adapter.AutoLayout(&context, intrusive_ptr<UI_Node>(), intrusive_ptr<UI_Node>()));
}

// The counts are those the view's rectangle gives, so that reading the
// bounds (which sizes a new view's grid from them) keeps them.
TEST_F(GridViewAdapter, AGridViewWithAChildSurvivesTheArchive)
{
    intrusive_ptr<UI_NodeTag> root = adapter.CreateObject();
    const intrusive_ptr<UI_GridView> view = boost::static_pointer_cast<UI_GridView>(root->GetNode());
    view->UI_SetLocalRectF(RectT<float>(0, 0, 300, 100));
    ASSERT_EQ(4u, view->GetGrid().GetNumberOfRows());
    view->GetGrid().SetRowHeight(0, 40.5f);
    view->GetGrid().SetColumnWidth(2, 60);
    // With the first row at 40.5, the second row's cells start at 4 + 40.5 = 44.5. The child at
    // (100, 50) then falls into the second cell of that row, which starts at x = 94.
    view->RecalcLayout(nullptr); // the cells follow the sizes before the child comes
    const intrusive_ptr<UI_SubView> child = ViewAt(RectT<float>(100, 50, 30, 10));
    child->UI_Show(true);
    const intrusive_ptr<UI_NodeTag> childTag(new UI_NodeTag(child, GetUI_SubViewAdapter(), UTF16String()));
    adapter.ChildPushBack(view, child);
    ASSERT_EQ(child, view->GetGrid().GetCell(1, 1)->GetNode(0));

    intrusive_ptr<UI_NodeArchive> first(new UI_NodeArchive(supplier.get(), false));
    first->BuildFromRootNode(root, UI_NodeIDNames());
    const UTF8String written = first->GetAsXML();

    intrusive_ptr<UI_NodeArchive> second(new UI_NodeArchive(supplier.get(), false));
    UI_NodeIDMap ids;
    second->BuildFromXML(written, ids, UI_NodeFactory());
    // An empty archive has to stop the test here, as the next line dereferences the first node.
    ASSERT_NE(second->NodeBegin(), second->NodeEnd());
    const UI_GridView* read = dynamic_cast<const UI_GridView*>((*second->NodeBegin())->GetNode().get());
    ASSERT_NE(nullptr, read);
    // The counts come from 300 x 100 and the text forms bring back the sizes; 40.5 is short enough
    // to be written exactly.
    EXPECT_EQ((std::vector<float>{40.5f, 32, 32, 32}), Heights(read->GetGrid()));
    EXPECT_EQ((std::vector<float>{90, 90, 60, 90}), Widths(read->GetGrid()));
    EXPECT_EQ(view->UI_GetLocalRectF(true), read->UI_GetLocalRectF(true));
    ASSERT_EQ(1u, read->ChildSize());
    EXPECT_EQ(RectT<float>(100, 50, 30, 10), read->ChildGet(0)->UI_GetLocalRectF(true));
    // The automatic layout at the end of the read put the child in its cell.
    ASSERT_EQ(1, read->GetGrid().GetCell(1, 1)->GetNodeCount());
    EXPECT_EQ(read->ChildGet(0), read->GetGrid().GetCell(1, 1)->GetNode(0));

    // Writing what was read must give the same text again, which also covers properties that the
    // checks above do not look at.
    second->BuildFromRootNode(*second->NodeBegin(), UI_NodeIDNames());
    EXPECT_EQ(written, second->GetAsXML());
}
