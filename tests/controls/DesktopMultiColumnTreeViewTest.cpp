// The multi-column tree's rows in a native window under injected input: a
// click selects a row, a click on a disclosure triangle opens its row after
// the twirl, calls the disclosure callback with true and leaves the new
// triangle in its hover look, double clicks and context clicks reach their
// callbacks with the row or null, and the pixels read back show the frame,
// the selection, the grid lines and column 0's cells at x 21, 20 further
// right per level. A rubber band dragged above the tree scrolls it, and
// drags through the window's drop target reach the drop callback.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "DrawingUtils.h"
#include "OS_DataObject.h"
#include "OS_DropTarget.h"
#include "OS_SendData.h"
#include "PickWhipTestSupport.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeRow.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeInnerView;
using zarnui::controls::UI_MultiColumnTreeRow;
typedef UI_MultiColumnTree::RowP RowP;
typedef UI_MultiColumnTree::RowList RowList;

namespace {

// Opaque theme colours, so that pixels read back exactly.
const unsigned kFrame = 0x404040, kGround = 0xF8F8F8, kSelection = 0x3050C0, kGrid = 0xB0B0B0,
               kHighlight = 0xE8E8E8, kChildGround = 0xF0F8F0, kFocusFrame = 0x2080F0, kCell = 0x00A000;
// Where the tree stands in the host window.
const int kTreeLeft = 10, kTreeTop = 10;

class NamedRow : public UI_MultiColumnTreeRow {
public:
    explicit NamedRow(const std::string& n, bool open) : UI_MultiColumnTreeRow(open), name(n) {}
    std::string name;
};

std::string NameOf(const RowP& row)
{
    const NamedRow* named = dynamic_cast<const NamedRow*>(row.get());
    return row ? (named ? named->name : "?") : "null";
}

// A tree of columns 100, 50 and 60 wide, rows 18 high (19 apart): A with
// A1 under it and A11 under that, then B, and C closed with C1 under it.
// Column 0's cells are painted in one colour 4 to 14 below their top.
class DesktopTreeView : public DesktopHostFixture {
protected:
    DesktopTreeView()
    {
        colours.SetRgb(232, kFrame);
        colours.SetRgb(233, kGround);
        colours.SetRgb(234, kSelection);
        colours.SetRgb(236, kGrid);
        colours.SetRgb(240, kHighlight);
        colours.SetRgb(246, kChildGround);
        colours.SetRgb(161, kFocusFrame);
        CreateHost(L"tree view");
        tree = new UI_MultiColumnTree(3, 18);
        AddToHost(tree, RectT<float>(float(kTreeLeft), float(kTreeTop), 300, 150));
        tree->Init(0);
        tree->SetWantsKeyboardFocus(true);
        tree->SetColumnWidth(0, 100);
        tree->SetColumnWidth(1, 50);
        tree->SetColumnWidth(2, 60);
        tree->SetDrawGridLines(true, true);
        a = Add("A", nullptr, true);
        a1 = Add("A1", a, true);
        a11 = Add("A11", a1, true);
        b = Add("B", nullptr, true);
        c = Add("C", nullptr, false);
        c1 = Add("C1", c, true);
        tree->ComputeOpenedRowsList();
        tree->LayoutRows();
        tree->SetDrawCellOfRowCallback(boost::make_shared<UI_MultiColumnTree::DrawCellOfRowFunctionP::element_type>(
            [](zarnui::pinxel::Pinxel* context, RowP, unsigned long column, RectT<float> r) {
                if (column == 0)
                    zarnui::controls::FillRectColor(context, RectT<float>(r.left, r.top + 4, r.width, 10),
                                                    OpaqueRgb(kCell));
            }));
        tree->SetRowDoubleClickedCallback(
            boost::make_shared<UI_MultiColumnTree::RowDoubleClickedFunctionP::element_type>(
                [this](RowP row, const PointT<float>&, zarnui::Flags<unsigned char>) {
                    log.push_back("double " + NameOf(row));
                }));
        tree->SetRowContextMenuCallback(boost::make_shared<UI_MultiColumnTree::RowContextMenuFunctionP::element_type>(
            [this](RowP row, const PointT<float>&, zarnui::ui::UI_Node&) {
                log.push_back("context " + NameOf(row));
                return true;
            }));
        tree->SetRowDisclosureChangedCallback(
            boost::make_shared<UI_MultiColumnTree::RowDisclosureChangedFunctionP::element_type>(
                [this](RowP row, bool open) {
                    log.push_back("disclosure " + NameOf(row) + (open ? " true" : " false"));
                }));
        view = static_cast<UI_MultiColumnTreeInnerView*>(tree->GetContentView().get());
        ShowHost();
        SetFocus(hwnd);
        MovePointerTo(*host, 470, 290);
        PumpFor(50);
    }
    ~DesktopTreeView() override { CloseHost(); }

    RowP Add(const std::string& name, RowP parent, bool open)
    {
        RowP row(new NamedRow(name, open));
        EXPECT_NE(tree->AppendRow(row, parent, true), -1);
        return row;
    }
    // The window's pixel at a point of the tree.
    unsigned Pixel(int x, int y) const { return pixels->At(kTreeLeft + x, kTreeTop + y); }
    void ClickAt(float x, float y, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP)
    {
        MovePointerOnto(*view, x, y);
        InjectMouse(down);
        InjectMouse(up);
        PumpFor(60);
    }
    std::string Selected() const
    {
        RowList rows;
        tree->GetSelectedRows(rows);
        std::string out;
        for (const RowP& row : rows)
            out += (out.empty() ? "" : " ") + NameOf(row);
        return out;
    }

    Log log;
    ScThemeColours colours;
    intrusive_ptr<UI_MultiColumnTree> tree;
    UI_MultiColumnTreeInnerView* view = nullptr;
    RowP a, a1, a11, b, c, c1;
};

} // namespace

TEST_F(DesktopTreeView, TheFrameGridLinesSelectionAndIndentedCellsReadBackInTheirColours)
{
    Capture();
    EXPECT_EQ(Pixel(0, 100), kFrame);
    EXPECT_EQ(Pixel(299, 100), kFrame);
    EXPECT_EQ(Pixel(150, 149), kFrame);
    EXPECT_EQ(Pixel(250, 120), kGround) << "below the rows";
    // Column 0's cells start at 21, 41 and 61 for the three levels.
    const int tops[] = {0, 19, 38};
    const int lefts[] = {21, 41, 61};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int y = tops[level] + 8;
        EXPECT_EQ(Pixel(lefts[level], y), kCell);
        EXPECT_NE(Pixel(lefts[level] - 1, y), kCell);
        EXPECT_EQ(Pixel(100, y), kCell) << "every level ends at the column's width";
        EXPECT_EQ(Pixel(101, y), kGrid) << "the vertical grid line after column 0";
        if (tops[level] > 0) {
            EXPECT_EQ(Pixel(250, tops[level]), kHighlight) << "the row's top line (the first row's is under the frame)";
        }
    }
    EXPECT_EQ(Pixel(250, 18), kGrid) << "the horizontal grid line between rows";
    EXPECT_EQ(Pixel(250, 19 + 8), kChildGround) << "a child row's ground";
    EXPECT_EQ(Pixel(250, 57 + 8), kGround) << "a top-level row's ground";

    // A click selects B and gives the tree the focus: the selection colour
    // across the row, the frame in the focus colour.
    ClickAt(50, 57 + 8);
    EXPECT_EQ(Selected(), "B");
    EXPECT_TRUE(tree->UI_HasKeyboardFocus(false));
    Capture();
    EXPECT_EQ(Pixel(250, 57 + 8), kSelection);
    EXPECT_EQ(Pixel(10, 57 + 8), kSelection);
    EXPECT_EQ(Pixel(0, 100), kFocusFrame);
}

TEST_F(DesktopTreeView, ATriangleClickOpensTheRowAfterTheTwirlAndCallsBackWithTrue)
{
    Capture();
    // C is the fourth opened row (A A1 A11 B C): top 76.
    const intrusive_ptr<zarnui::controls::UI_DisclosureTriangleButton> triangle = view->GetDisclosureTriangle(c.get());
    ASSERT_TRUE(triangle);
    const RectT<float> t = triangle->UI_GetLocalRectF(true);
    EXPECT_EQ(t.left, 21 - 18);
    EXPECT_EQ(t.top, 76 + 2);
    ASSERT_FALSE(c->IsOpen());
    ClickAt(t.left + t.width / 2, t.top + t.height / 2);
    ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, Log({"disclosure C true"}));
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(tree->GetOpenedRows().size(), 6u);
    // The next pass makes C's triangle again, under the pointer: it shows
    // its hover look at once.
    Capture();
    const intrusive_ptr<zarnui::controls::UI_DisclosureTriangleButton> again = view->GetDisclosureTriangle(c.get());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->UI_IsShown());
    EXPECT_EQ(again->GetValue(), zarnui::controls::kButtonValueDown);
    EXPECT_TRUE(again->UI_IsMouseOver(false));
    EXPECT_TRUE(view->GetDisclosureTriangle(c1.get()) == nullptr) << "C1 has no children";
    EXPECT_EQ(Selected(), "") << "the triangle's click selects nothing";
}

TEST_F(DesktopTreeView, DoubleClicksAndContextClicksReportTheRowOrNull)
{
    ClickAt(50, 19 + 8);
    EXPECT_EQ(Selected(), "A1");
    log.clear();
    // A double click: the second press and release of a quick pair.
    MovePointerOnto(*view, 150, 57 + 8);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, Log({"double B"}));
    EXPECT_EQ(Selected(), "B") << "the first click selected it";
    PumpFor(600);
    log.clear();
    MovePointerOnto(*view, 150, 130);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, Log({"double null"}));
    PumpFor(600);

    log.clear();
    ClickAt(150, 38 + 8, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ClickAt(150, 130, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(log, Log({"context A11", "context null"}));
}

TEST_F(DesktopTreeView, TheMarqueeScrollsPastTheTopAndKeepsSelectedRowsOutOfView)
{
    tree->SetSupportMultipleSelections(true);
    std::vector<RowP> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(Add("R" + std::to_string(i), nullptr, true));
    tree->ComputeOpenedRowsList();
    tree->LayoutRows();
    // The opened rows are A A1 A11 B C R0 ... R29, 19 apart: with the view
    // from 190 (R5's top), R29 is far below it.
    const RectT<float> v = tree->GetScrollView()->GetViewedContentRectF();
    tree->GetScrollView()->OffsetScroll(PointT<float>(0, v.top - 190), nullptr, nullptr, true);
    ASSERT_EQ(tree->GetScrollView()->GetViewedContentRectF().top, 190);
    tree->SelectRow(rows[29], false, true);
    Capture();
    ASSERT_FALSE(tree->IsRowVisible(rows[29]));

    // Pressed right of the columns, dragged above the tree's top edge.
    MovePointerOnto(*tree, 250, 100);
    PressUntilCaptured(manager);
    EXPECT_FALSE(tree->IsRowSelected(rows[29])) << "the press on empty space cleared the selection";
    tree->SelectRow(rows[29], false, true);
    for (int step = 0; step < 8; ++step) {
        MovePointerTo(*tree, 120.0f + float(step % 2), -20);
        PumpFor(40);
    }
    const float top = tree->GetScrollView()->GetViewedContentRectF().top;
    EXPECT_LT(top, 190) << "the view followed the band up";
    EXPECT_TRUE(view->IsMarqueeShown());
    EXPECT_LE(view->GetMarqueeRect().top, top + 2) << "the band's top stays in view";
    ReleaseUntilUncaptured(manager);
    PumpFor(30);
    EXPECT_FALSE(view->IsMarqueeShown());
    EXPECT_TRUE(tree->IsRowSelected(rows[29])) << "kept though out of view";
    // The row under the press (content y 290: R10 from 285) is in the band.
    EXPECT_TRUE(tree->IsRowSelected(rows[5]));
    EXPECT_TRUE(tree->IsRowSelected(rows[10]));
}


TEST_F(DesktopTreeView, EnterOverLeaveAndDropThroughTheWindowsDropTargetReachTheDropCallback)
{
    ScOleRunning ole;
    zarnui::datatransfer::OS_SendData send;
    ASSERT_TRUE(send.PutText(zarnui::UTF16String(L"rows")));
    IDataObject* data = send.GetDataObject();
    Log drops;
    tree->SetDropSupportCallback(boost::make_shared<UI_MultiColumnTree::DropSupportFunctionP::element_type>(
        [&](UI_MultiColumnTree::DropAction action, UI_MultiColumnTree::DropSupportData* d) {
            const char* names[] = {"enter", "over", "leave", "drop"};
            std::string text = names[action];
            if (d) {
                text += " " + std::to_string(int(d->point.x)) + "," + std::to_string(int(d->point.y));
                d->effect = zarnui::datatransfer::kDropEffectCopy;
            }
            drops.push_back(text);
            return true;
        }));
    std::unique_ptr<zarnui::datatransfer::OS_DropTarget> target(new zarnui::datatransfer::OS_DropTarget);
    ASSERT_TRUE(target->AttachToWindow(host.get()));
    const auto screen = [&](float x, float y) {
        const PointT<float> g = tree->UI_LocalToGlobalF(PointT<float>(x, y));
        return POINTL{long(g.x), long(g.y)};
    };
    DWORD effect = 0;
    EXPECT_EQ(target->DragEnter(data, MK_LBUTTON, screen(50, 30), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(target->DragOver(MK_LBUTTON, screen(60, 40), &effect), S_OK);
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(target->DragEnter(data, MK_LBUTTON, screen(70, 50), &effect), S_OK);
    EXPECT_EQ(target->Drop(data, 0, screen(80, 60), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(drops, Log({"enter 50,30", "over 60,40", "leave", "enter 70,50", "drop 80,60"}));
    EXPECT_FALSE(tree->GetShowDragFeedback()) << "only the host switches the feedback";
    target.reset();
}

namespace {

int gLiveObjects = 0;

class CountedTree : public UI_MultiColumnTree {
public:
    CountedTree() : UI_MultiColumnTree(3, 18) { ++gLiveObjects; }
    ~CountedTree() override { --gLiveObjects; }
};

class CountedRow : public UI_MultiColumnTreeRow {
public:
    CountedRow() { ++gLiveObjects; }
    ~CountedRow() override { --gLiveObjects; }
};

} // namespace

TEST(DesktopTreeViewLeakTest, TreesDrawnWithTrianglesAndAMarqueeUnderWayGiveEverythingBack)
{
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    const intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(new zarnui::pinxel::OSSupplier);
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        {
            intrusive_ptr<UI_MultiColumnTree> tree(new CountedTree);
            tree->UI_SetLocalRectF(RectT<float>(10, 10, 300, 150));
            tree->UI_Show(true);
            window->ChildPushBack(tree);
            tree->Init(0);
            tree->SetSupportMultipleSelections(true);
            for (int i = 0; i < 12; ++i) {
                RowP row(new CountedRow);
                tree->AppendRow(row, nullptr, true);
                tree->AppendRow(RowP(new CountedRow), row, true);
            }
            tree->ComputeOpenedRowsList();
            tree->LayoutRows();
            tree->SetRowHasCustomChild(tree->GetRow(0), true, 30);
            window->UI_Show(true);
            UpdateWindow(window->GetPlatformWindow());
            tree->GetScrollView()->OffsetScroll(PointT<float>(0, -60), nullptr, nullptr, true);
            UpdateWindow(window->GetPlatformWindow());
            manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(new zarnui::controls::MarqueeSelectCapture(
                tree->GetContentView(), zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionDown, 1, 1,
                                                               PointT<float>(250, 80), zarnui::Flags<unsigned char>(0),
                                                               zarnui::ui::OS_Event(), 0, 1))));
        }
        manager.EndInputCapture(true);
        ASSERT_TRUE(EndRound(window, 50, gLiveObjects, rounds));
    }
}
