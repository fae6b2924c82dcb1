// Grid controls in a native window under injected input: a cell dragged
// across three others changes the order live, cell by cell, and reports it
// once at the release, while a drag that ends where it began reports
// nothing; left and right presses reach the host with the cell's index (0
// off the items); the cells the host draws show in the window where the
// layout puts them, also after scrolling; a paint of ten thousand items
// asks the host only for the cells in view; and windows of grids made and
// destroyed many times give back every node and native object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "GridControlTestSupport.h"
#include "ThemeColoursSupport.h"

#include "UI_GridControl.h"
#include "UI_ScrollView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_GridControl;
using zarnui::controls::UI_GridControlInnerView;
namespace pinxel = zarnui::pinxel;

namespace {

// A colour of its own for each tag, none of them the window's background.
unsigned RgbOf(int tag)
{
    return unsigned((40 + tag * 37 % 200) << 16 | (40 + tag * 91 % 200) << 8 | (40 + tag * 53 % 200));
}

int gLiveNodes = 0;
int gRemoved = 0;
void CountRemoval(void*, int) { ++gRemoved; }

// Fills each cell, two units in from its edges, with its item's colour.
class PaintedGrid : public UI_GridControl {
public:
    explicit PaintedGrid(bool reorder = true) : UI_GridControl(50, 50, reorder) { ++gLiveNodes; }
    ~PaintedGrid() override { --gLiveNodes; }

    Log log;
    int drawCalls = 0;
    int firstDrawn = 0;
    int lastDrawn = 0;
    int orderChanges = 0;

    void DrawCell(pinxel::Pinxel* context, RectT<float> r, int index) override
    {
        if (drawCalls++ == 0)
            firstDrawn = index;
        lastDrawn = index;
        context->GetSurface()->FillRect(OpaqueRgb(RgbOf(GridTagOf(GetCellData(index)))),
                                        RectT<float>(r.left + 2, r.top + 2, r.width - 4, r.height - 4));
    }

private:
    void OnLButtonDown(int index, const PointT<float>&) override { log.push_back("left " + std::to_string(index)); }
    void OnRButtonDown(int index, const PointT<float>&) override { log.push_back("right " + std::to_string(index)); }
    void GridOrderChanged() override { ++orderChanges; }
};

// A grid 175 x 260 at (10, 10) of the host: three columns of 50 x 50 cells
// and five rows and a bit in view.
class DesktopGrid : public DesktopHostFixture {
protected:
    DesktopGrid()
    {
        CreateHost(L"grid");
        grid = intrusive_ptr<PaintedGrid>(new PaintedGrid);
        AddToHost(grid, RectT<float>(10, 10, 175, 260));
        ShowHost();
        SetFocus(hwnd);
        MovePointerTo(*host, 470, 290);
        PumpFor(50);
    }
    ~DesktopGrid() override { CloseHost(); }

    void Fill(int count)
    {
        grid->RemoveAllItems();
        for (int i = 1; i <= count; ++i)
            grid->AddItem(GridItem(i));
        UpdateWindow(hwnd);
    }
    std::string Order() const { return GridOrder(*grid); }
    UI_GridControlInnerView& Inner() { return *grid->GetInnerView(); }
    // The centre of a cell in the inner view's coordinates.
    PointT<float> Centre(int index)
    {
        const std::pair<int, int> cell = Inner().GetCellPosition(index);
        const RectT<float> r = Inner().GetCellRect(cell.first, cell.second);
        return PointT<float>(r.left + r.width / 2, r.top + r.height / 2);
    }
    void PointAt(int index)
    {
        const PointT<float> p = Centre(index);
        MovePointerTo(Inner(), p.x, p.y);
    }
    bool OrderBecomes(const std::string& order)
    {
        return PumpUntil([&] { return Order() == order; }, 2000);
    }
    // The colour the window shows at the centre of a cell.
    unsigned PixelOfCell(int index)
    {
        return PixelAt(Inner(), Centre(index));
    }
    // The colour the window shows at a point of a node.
    unsigned PixelAt(const zarnui::ui::UI_Node& node, PointT<float> p)
    {
        const PointT<float> client = host->UI_GlobalToLocalF(node.UI_LocalToGlobalF(p));
        return pixels->At(int(client.x), int(client.y));
    }

    intrusive_ptr<PaintedGrid> grid;
};

} // namespace

TEST_F(DesktopGrid, ACellDraggedAcrossThreeCellsMovesLiveAndReportsOnceAtTheRelease)
{
    Fill(7);
    PointAt(1);
    ASSERT_TRUE(PumpUntil([&] { return Inner().UI_IsMouseOver(false); }));
    PressUntilCaptured(manager);
    EXPECT_EQ(Log{"left 1"}, grid->log);

    struct Step {
        int over;
        const char* order;
    } steps[] = {{2, "2 1 3 4 5 6 7"}, {3, "2 3 1 4 5 6 7"}, {4, "2 3 4 1 5 6 7"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.over);
        PointAt(s.over);
        ASSERT_TRUE(OrderBecomes(s.order));
        EXPECT_EQ(0, grid->orderChanges);
        // The window shows the dragged item in the cell it reached.
        Capture();
        EXPECT_EQ(RgbText(RgbOf(1)), RgbText(PixelOfCell(s.over)));
        EXPECT_EQ(RgbText(RgbOf(2)), RgbText(PixelOfCell(1)));
    }
    ReleaseUntilUncaptured(manager);
    PumpFor(50);
    EXPECT_EQ(1, grid->orderChanges);
    EXPECT_EQ("2 3 4 1 5 6 7", Order());

    // Out and back to where it began: the order is as it was, nobody told.
    PointAt(4);
    PumpFor(50);
    PressUntilCaptured(manager);
    PointAt(5);
    ASSERT_TRUE(OrderBecomes("2 3 4 5 1 6 7"));
    PointAt(4);
    ASSERT_TRUE(OrderBecomes("2 3 4 1 5 6 7"));
    ReleaseUntilUncaptured(manager);
    PumpFor(50);
    EXPECT_EQ(1, grid->orderChanges);
}

TEST_F(DesktopGrid, LeftAndRightPressesReachTheHostWithTheCellIndex)
{
    Fill(7);
    struct Case {
        const char* name;
        float x, y;
        bool right;
        const char* logged;
    } cases[] = {
        {"left on the fifth cell", 75, 75, false, "left 5"},
        {"right on the third cell", 125, 25, true, "right 3"},
        {"left below the last item", 75, 125, false, "left 0"},
        {"right right of the last column", 165, 25, true, "right 0"},
        {"left on the last cell", 25, 125, false, "left 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->log.clear();
        MovePointerTo(Inner(), c.x, c.y);
        ASSERT_TRUE(PumpUntil([&] { return Inner().UI_IsMouseOver(false); }));
        InjectMouse(c.right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return !grid->log.empty(); }));
        InjectMouse(c.right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return !IsCapturing(manager); }));
        PumpFor(50);
        EXPECT_EQ(Log{c.logged}, grid->log);
    }
    EXPECT_EQ(0, grid->orderChanges);
    EXPECT_TRUE(host->presses.empty()); // the presses were the grid's
}

TEST_F(DesktopGrid, TheHostsCellsShowWhereTheLayoutPutsThemAlsoAfterScrolling)
{
    Fill(30);
    Capture();
    for (int index : {1, 3, 5, 13, 15}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(RgbText(RgbOf(index)), RgbText(PixelOfCell(index)));
    }
    // Ten rows of 500 do not fit in 260: the last cell scrolls in at the
    // bottom edge.
    ASSERT_TRUE(grid->MakeCellVisible(30, UI_GridControl::DisplayPos::kDisplayPosBottom,
                                      UI_GridControl::DisplayPos::kDisplayPosBottom));
    EXPECT_EQ(240, grid->GetScrollView()->GetViewedContentRectF().top);
    Capture();
    for (int index : {16, 20, 28, 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(RgbText(RgbOf(index)), RgbText(PixelOfCell(index)));
    }
    // Row 1 went out of view: what shows at its old place is row 6's.
    EXPECT_EQ(RgbText(RgbOf(16)), RgbText(PixelAt(*grid, PointT<float>(25, 25))));
}

TEST_F(DesktopGrid, APaintOfTenThousandItemsDrawsOnlyTheCellsInView)
{
    Fill(10000);
    ASSERT_EQ(3, grid->GetNumCols());
    ASSERT_EQ(3334, grid->GetNumRows());
    // At most six rows of three meet the 260-unit view.
    const int inView = 3 * 6;
    grid->drawCalls = 0;
    host->UI_Invalidate(nullptr);
    Capture();
    EXPECT_GT(grid->drawCalls, 0);
    EXPECT_LE(grid->drawCalls, inView);
    EXPECT_EQ(1, grid->firstDrawn);

    ASSERT_TRUE(grid->MakeCellVisible(10000, UI_GridControl::DisplayPos::kDisplayPosNearest,
                                      UI_GridControl::DisplayPos::kDisplayPosNearest));
    grid->drawCalls = 0;
    host->UI_Invalidate(nullptr);
    Capture();
    EXPECT_GT(grid->drawCalls, 0);
    EXPECT_LE(grid->drawCalls, inView);
    EXPECT_GE(grid->firstDrawn, 10000 - inView);
    EXPECT_EQ(10000, grid->lastDrawn);
    EXPECT_EQ(RgbText(RgbOf(GridTagOf(GridItem(10000)))), RgbText(PixelOfCell(10000)));
}

TEST_F(DesktopGrid, WindowsOfGridsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    CloseHost();
    grid.reset();
    const int kRounds = 100;
    const int kEach = 4;
    gRemoved = 0;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int i = 0; i < kEach; ++i) {
            const intrusive_ptr<PaintedGrid> g(new PaintedGrid(true));
            g->RegisterRemoveItemFn(&CountRemoval);
            g->UI_SetLocalRectF(RectT<float>(float(4 + i * 110), 4, 100, 200));
            g->UI_Show(true);
            window->ChildPushBack(g);
            for (int n = 1; n <= 20; ++n)
                g->AddItem(GridItem(n));
            // A drag begun and cancelled: the capture holds its view until it ends.
            if (i == round % kEach) {
                manager.BeginInputCapture(
                    intrusive_ptr<zarnui::ui::InputCapture>(new UI_GridControlInnerView::GridInputCapture(
                        g->GetInnerView(), zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionDown, 1, 1,
                                                                  PointT<float>(20, 20), 0, zarnui::ui::OS_Event(), 0,
                                                                  1))));
                manager.EndInputCapture(true);
            }
        }
        window->UI_Show(true);
        ASSERT_TRUE(EndRound(window, 20, gLiveNodes, rounds)) << "round " << round;
    }
    EXPECT_EQ(kRounds * kEach * 20, gRemoved);
}
