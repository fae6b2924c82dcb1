// The multi-column tree's content view drawn with the recording back end:
// the cell rectangles each drawing pass writes into the rows (column 0
// indented 20 per level), cell views, custom child views and triangles for
// the rows in view only, one visibility notification per row that scrolls
// out or back, the row backgrounds, grid lines and frame in the theme's
// colours, and the hit test and mouse handling that find rows from the same
// geometry.
#include "ControlTestSupport.h"
#include "RecordingDrawing.h"
#include "ThemeColoursSupport.h"

#include "UI_DisclosureTriangleButton.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeRow.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeInnerView;
using zarnui::controls::UI_MultiColumnTreeRow;
using zarnui::pinxel::ColorRGBA;
using zarnui::ui::MouseEvent;
typedef UI_MultiColumnTree::RowP RowP;
typedef UI_MultiColumnTree::RowList RowList;

namespace {

// A row that carries a name, so the tests can compare rows as readable text instead of as
// pointers.
class NamedRow : public UI_MultiColumnTreeRow {
public:
    // Rows are open unless told otherwise, so a child added under a default parent counts among
    // the opened rows without a further call.
    explicit NamedRow(const std::string& n, bool open = true) : UI_MultiColumnTreeRow(open), name(n) {}
    std::string name;
};

// Gives "null" for no row and "?" for a row that is not a NamedRow, so a hit test that misses and
// a row of a foreign type both show up as text in a failed comparison rather than as a crash.
std::string NameOf(const RowP& row)
{
    if (!row)
        return "null";
    const NamedRow* named = dynamic_cast<const NamedRow*>(row.get());
    return named ? named->name : "?";
}

std::string Joined(const Log& log)
{
    std::string out;
    for (const std::string& s : log)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// The order is left, top, width, height. The last two are sizes, not the right and bottom edges:
// "21 0 80 18" covers x from 21 to 101.
std::string RectText(const RectT<float>& r)
{
    return Fmt(r.left) + " " + Fmt(r.top) + " " + Fmt(r.width) + " " + Fmt(r.height);
}

// Takes the position before the button and the clicks, while the MouseEvent constructor wants
// button, clicks and then the point. The flags are zero in each event built here.
MouseEvent MouseAt(MouseEvent::Action action, float x, float y, int button, int clicks)
{
    return MouseEvent(action, button, clicks, PointT<float>(x, y), zarnui::Flags<unsigned char>(0),
                      zarnui::ui::OS_Event(), 0, 1);
}

// A tree 300 x 100 with columns 100, 50 and 60 wide and rows 18 high: rows
// stand 19 apart, so rows 0 to 5 (tops 0 to 95) are in view. Each row's
// visibility change is logged by name.
class MultiColumnTreeViewTest : public ::testing::Test {
public:
    // The tree gets its rectangle and its parent before Init, and the column widths and the
    // callback come after it. The fixture members are already built when this body runs.
    MultiColumnTreeViewTest()
    {
        tree->UI_SetLocalRectF(RectT<float>(0, 0, 300, 100));
        tree->UI_Show(true);
        root->ChildPushBack(tree);
        tree->Init(0);
        tree->SetColumnWidth(0, 100);
        tree->SetColumnWidth(1, 50);
        tree->SetColumnWidth(2, 60);
        // The row's state is asked from the tree inside the callback, so the log also proves that
        // IsRowVisible already gives the new answer when the listener is told.
        tree->SetRowVisibilityChangedCallback(
            boost::make_shared<UI_MultiColumnTree::RowVisibilityChangedFunctionP::element_type>(
                [this](RowP row) { seen.push_back(NameOf(row) + (tree->IsRowVisible(row) ? " in" : " out")); }));
        view = static_cast<UI_MultiColumnTreeInnerView*>(tree->GetContentView().get());
    }

    // Only appends: a test that calls this directly has to call Refresh before it draws. AppendRow
    // answers -1 when it fails, which is reported here without ending the test.
    RowP Add(const std::string& name, RowP parent = nullptr, bool open = true)
    {
        RowP row(new NamedRow(name, open));
        EXPECT_NE(tree->AppendRow(row, parent, true), -1);
        return row;
    }
    // Adds top-level rows R0 to R(n-1) and refreshes once at the end, so the index in the returned
    // vector matches the number in the name. Row i then has its top at 19 * i.
    std::vector<RowP> AddMany(int n)
    {
        std::vector<RowP> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(Add("R" + std::to_string(i)));
        Refresh();
        return rows;
    }
    // The list of opened rows is rebuilt first and the rows are laid out after it.
    void Refresh()
    {
        tree->ComputeOpenedRowsList();
        tree->LayoutRows();
    }
    // The recording is thrown away. Tests call this for what a pass leaves behind: cell
    // rectangles, cell views, triangles and visibility notes. Those that look at the drawing calls
    // make their own Recording.
    void Draw()
    {
        Recording rec;
        view->UI_Draw(&rec.context);
    }
    // Takes the wanted top of the view, but OffsetScroll takes a distance whose sign is the
    // opposite of the move: going from 0 down to 38 passes -38.
    void ScrollTo(float top)
    {
        const RectT<float> v = tree->GetScrollView()->GetViewedContentRectF();
        tree->GetScrollView()->OffsetScroll(PointT<float>(0, v.top - top), nullptr, nullptr, true);
        // Catches a scroll that stopped short, for instance at the end of the content. Being a
        // fatal assertion in a helper, it leaves only this function; the calling test runs on.
        ASSERT_EQ(tree->GetScrollView()->GetViewedContentRectF().top, top);
    }
    // Walks the opened rows in their order and asks the tree about each, so the text is in row
    // order whatever the order in which the rows came into view.
    std::string Visible() const
    {
        std::string out;
        for (const RowP& row : tree->GetOpenedRows())
            if (tree->IsRowVisible(row))
                out += (out.empty() ? "" : " ") + NameOf(row);
        return out;
    }
    std::string At(float x, float y) { return NameOf(view->FindRowAt(PointT<float>(x, y))); }

    // Members are built in this order and destroyed in reverse, so the manager exists before the
    // root and the tree and goes after the fixture has let go of both.
    TestNodeManager manager;
    TimerRootP root{new TimerRoot};
    intrusive_ptr<UI_MultiColumnTree> tree{new UI_MultiColumnTree(3, 18)};
    // Not owned: it points at the tree's content view and is good for as long as the tree keeps
    // that view.
    UI_MultiColumnTreeInnerView* view = nullptr;
    Log seen;
};

} // namespace

// Each level takes 20 from the width of column 0 as well as moving its left edge, so the right
// edge stays at 101. A11 at level 2 starts at 1 + 3 * 20 = 61 and is 100 - 60 = 40 wide. Column 1
// starts one unit further at 102, and column 2 at 102 + 50 + 1 = 153.
TEST_F(MultiColumnTreeViewTest, CellsOfColumnZeroMoveTwentyRightPerLevelAndEndAtTheColumnsWidthPlusOne)
{
    const RowP a = Add("A"), a1 = Add("A1", a), a11 = Add("A11", a1), b = Add("B");
    Refresh();
    Draw();
    struct Case {
        RowP row;
        unsigned long column;
        const char* rect;
    } cases[] = {
        {a, 0, "21 0 80 18"},   {a1, 0, "41 19 60 18"},  {a11, 0, "61 38 40 18"}, {b, 0, "21 57 80 18"},
        {a, 1, "102 0 50 18"},  {a11, 1, "102 38 50 18"}, {a, 2, "153 0 60 18"},  {b, 2, "153 57 60 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.row) + " column " + std::to_string(c.column));
        EXPECT_EQ(RectText(c.row->GetCellRect(c.column)), c.rect);
        ASSERT_TRUE(c.row->GetCellView(c.column));
        EXPECT_EQ(RectText(c.row->GetCellView(c.column)->UI_GetLocalRectF(true)), c.rect) << "the cell view sits on it";
    }
    // Parent rows get their triangle left of column 0's cell.
    ASSERT_TRUE(view->GetDisclosureTriangle(a.get()));
    ASSERT_TRUE(view->GetDisclosureTriangle(a1.get()));
    EXPECT_FALSE(view->GetDisclosureTriangle(a11.get()));
    EXPECT_FALSE(view->GetDisclosureTriangle(b.get()));
    // A1's cell starts at 41 and its row at 19, so the triangle stands at 23, 21: inside the 20
    // units of indent that belong to A1's own level. A1 was added open, and its triangle has the
    // down value.
    const RectT<float> t = view->GetDisclosureTriangle(a1.get())->UI_GetLocalRectF(true);
    EXPECT_EQ(t.left, 41 - 18);
    EXPECT_EQ(t.top, 19 + 2);
    EXPECT_EQ(view->GetDisclosureTriangle(a1.get())->GetValue(), zarnui::controls::kButtonValueDown);

    // Without children allowed there is no indent; a column 0 no wider than
    // the indent has no cell, and the next column still starts after it.
    tree->SetAllowChildren(false);
    tree->SetColumnWidth(0, 100);
    Draw();
    EXPECT_EQ(RectText(b->GetCellRect(0)), "1 57 100 18");
    tree->SetAllowChildren(true);
    // A11's indent of 60 is more than the 50 units of the column, so nothing is left for its cell.
    // Column 1 still starts at 1 + 50 + 1 = 52, which is why x 55 finds the row and x 10 does not.
    tree->SetColumnWidth(0, 50);
    Draw();
    EXPECT_EQ(RectText(a11->GetCellRect(1)), "52 38 50 18");
    EXPECT_EQ(At(55, 45), "A11");
    EXPECT_EQ(At(10, 45), "null") << "no column-0 cell, no row";
}

TEST_F(MultiColumnTreeViewTest, OnlyRowsInViewHaveCellViewsAndEachScrollOutOrBackNotifiesOnce)
{
    const std::vector<RowP> rows = AddMany(20);
    Draw();
    EXPECT_EQ(Visible(), "R0 R1 R2 R3 R4 R5");
    EXPECT_EQ(Joined(seen), "R0 in, R1 in, R2 in, R3 in, R4 in, R5 in");
    EXPECT_TRUE(rows[5]->HasCellViews());
    EXPECT_FALSE(rows[6]->HasCellViews());
    EXPECT_EQ(RectText(rows[6]->GetCellRect(0)), "0 0 0 0") << "rows below the view are not walked";
    // No row here is a parent, so there are no triangles and the view's children are the cell
    // views alone: six rows of three columns.
    EXPECT_EQ(std::size_t(std::distance(view->ChildBegin(), view->ChildEnd())), 6u * 3u);
    seen.clear();
    Draw();
    EXPECT_TRUE(seen.empty()) << "a pass that changes nothing tells nothing";

    // Row 1 ends at 37: at 38 it is out; row 2, from 38, still in at the top.
    ScrollTo(38);
    // The view now covers 38 to 138. Row 7 starts at 133 and is in, row 8 at 152 is not. The log
    // also fixes the order: rows that leave are reported before rows that arrive.
    Draw();
    EXPECT_EQ(Visible(), "R2 R3 R4 R5 R6 R7");
    EXPECT_EQ(Joined(seen), "R0 out, R1 out, R6 in, R7 in");
    EXPECT_FALSE(rows[0]->HasCellViews());
    EXPECT_FALSE(rows[0]->GetCellView(0));
    EXPECT_EQ(std::size_t(std::distance(view->ChildBegin(), view->ChildEnd())), 6u * 3u);
    seen.clear();
    // Row 1 ends at 19 + 18 = 37, the top of the view, and that still counts as in. Row 7 at 133
    // stays in as well, so just one note is expected.
    ScrollTo(37);
    Draw();
    EXPECT_EQ(Joined(seen), "R1 in") << "a row one pixel in counts";
    seen.clear();
    ScrollTo(0);
    Draw();
    EXPECT_EQ(Joined(seen), "R6 out, R7 out, R0 in");

    // The last rows, far down: only they are walked and shown.
    seen.clear();
    // The content height less the 100 of the view is the furthest scroll. Row 13 ends at 247 + 18
    // = 265, above the view by then, while row 14 reaches down to 284.
    ScrollTo(tree->GetContentView()->UI_GetLocalRectF(false).height - 100);
    Draw();
    EXPECT_EQ(Visible(), "R14 R15 R16 R17 R18 R19");
    EXPECT_EQ(RectText(rows[19]->GetCellRect(0)), "21 361 80 18");
}

TEST_F(MultiColumnTreeViewTest, OpenCustomChildrenPushTheRowsBelowAndAreShownOnlyInView)
{
    const std::vector<RowP> rows = AddMany(10);
    tree->SetRowHasCustomChild(rows[0], true, 40);
    Draw();
    // Row 0 takes 18 + 1 + 40 + 1: row 1 starts at 60.
    EXPECT_EQ(rows[1]->GetCellRect(0).top, 60);
    EXPECT_EQ(Visible(), "R0 R1 R2 R3");
    ASSERT_TRUE(rows[0]->GetCustomChild());
    // The custom child starts right at the bottom of the row's cells and spans the whole content
    // view, not just the columns.
    EXPECT_EQ(RectText(rows[0]->GetCustomChild()->UI_GetLocalRectF(true)), "0 18 " +
                                                                               Fmt(view->UI_GetLocalRectF(false).width) +
                                                                               " 40");
    // Scrolled past the custom child, the walk starts at the row under it.
    ScrollTo(100);
    Draw();
    // With row 1 at 60, row 3 stands at 60 + 2 * 19 = 98 and ends at 116, so it reaches into a
    // view of 100 to 200. Row 2 ends at 97 and is out; row 8 starts at 193 and is the last one in.
    EXPECT_EQ(Visible(), "R3 R4 R5 R6 R7 R8");
    EXPECT_EQ(rows[3]->GetCellRect(0).top, 98);
    EXPECT_FALSE(rows[0]->GetCustomChild()) << "its view went with the row";
}

TEST_F(MultiColumnTreeViewTest, TheBackgroundsAndLinesOfAPassTakeTheThemesColours)
{
    ScThemeColours colours;
    const unsigned ids[] = {234, 236, 240, 246};
    // The id goes into bits 16 to 23, so 234 becomes 0xEA0020 and each id has a colour of its own.
    // A recorded fill can then be traced back to the theme entry it came from.
    for (unsigned id : ids)
        colours.SetRgb(id, 0x010000u * id + 0x20u);
    const RowP a = Add("A"), a1 = Add("A1", a);
    Add("B");
    Refresh();
    tree->SelectRow(a, true, true);
    tree->SetDrawGridLines(true, true);
    Recording rec;
    view->UI_Draw(&rec.context);
    EXPECT_EQ(rec.surface.Depth(), 0);
    // The grid and highlight lines are filled as the rectangles of their
    // pixels, one fill for each kind.
    std::vector<std::string> fills;
    int grid = 0, highlight = 0;
    // Lines are counted by colour. Any other fill with a path is noted by the y of its first point
    // and by its colour, so a background in an unexpected colour appears as "other" and fails the
    // comparison. B is neither selected nor a child and adds no entry.
    for (const auto* call : rec.surface.Of(SurfaceCall::kFill)) {
        if (call->colour == zarnui::ui::GetColor(236)) {
            ++grid;
        } else if (call->colour == zarnui::ui::GetColor(240)) {
            ++highlight;
        } else if (!call->path.empty() && call->path[0].v.size() >= 2) {
            fills.push_back(Fmt(call->path[0].v[1]) + (call->colour == zarnui::ui::GetColor(234) ? " selected"
                                                       : call->colour == zarnui::ui::GetColor(246) ? " child"
                                                                                                   : " other"));
        }
    }
    EXPECT_EQ(Joined(fills), "0 selected, 19 child") << "the selected row and the child row, 18 high each";
    EXPECT_EQ(1, grid);
    EXPECT_EQ(1, highlight);

    // A host's selection colour wins over the theme's.
    tree->SetRowSelectionColorCallback(boost::make_shared<UI_MultiColumnTree::RowSelectionColorFunctionP::element_type>(
        [] { return zarnui::ui::UI_Color(240); }));
    Recording again;
    view->UI_Draw(&again.context);
    bool hostColour = false;
    for (const auto* call : again.surface.Of(SurfaceCall::kFill))
        hostColour |= call->colour == zarnui::ui::GetColor(240);
    EXPECT_TRUE(hostColour);
    (void)a1;
}

// The cases run on one tree and nothing takes the focus away between them, so the case without
// focus has to stay first. The last case has both focus and feedback, and shows that the feedback
// frame replaces the focus frame.
TEST_F(MultiColumnTreeViewTest, TheTreesFrameShowsFocusAndDragFeedback)
{
    ScThemeColours colours;
    for (unsigned id : {161u, 232u, 233u, 244u, 245u})
        colours.SetRgb(id, 0x010000u * id + 0x30u);
    struct Case {
        const char* name;
        bool feedback, focus;
        std::vector<unsigned> strokes;
    } cases[] = {
        {"plain", false, false, {232}},
        {"focused", false, true, {161}},
        {"drag feedback", true, true, {244, 245}},
    };
    tree->SetWantsKeyboardFocus(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each case, also to false, so no case depends on the feedback state of the one
        // before.
        tree->ShowDragFeedback(c.feedback);
        if (c.focus)
            tree->UI_GainKeyboardFocus();
        Recording rec;
        tree->UI_Draw(&rec.context);
        EXPECT_EQ(rec.surface.Depth(), 0);
        const auto fills = rec.surface.Of(SurfaceCall::kFill);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.front()->colour, zarnui::ui::GetColor(233)) << "the background first";
        std::vector<unsigned> frame;
        // Only strokes of a single path element with four values are taken as the frame. The ids
        // are gathered in drawing order, so the drag feedback case also demands 244 before 245.
        for (const auto* call : rec.surface.Of(SurfaceCall::kStroke))
            for (unsigned id : {161u, 232u, 244u, 245u})
                if (call->colour == zarnui::ui::GetColor(id) && call->path.size() == 1 && call->path[0].v.size() == 4)
                    frame.push_back(id);
        EXPECT_EQ(frame, c.strokes);
    }
}

// The points sit close to the edges: A's first cell covers x 21 to 101, the last column ends at
// 213, and B, the last row, covers y 38 to 56. A hit needs a cell, so gaps, indents and the space
// around the rows give null.
TEST_F(MultiColumnTreeViewTest, HitTestsFindTheRowWhoseCellHoldsThePoint)
{
    const RowP a = Add("A"), a1 = Add("A1", a);
    Add("B");
    Refresh();
    Draw();
    struct Case {
        float x, y;
        const char* row;
    } cases[] = {
        {21, 0, "A"},       {100.9f, 17.9f, "A"}, {101.5f, 5, "null"}, // between the cells
        {30, 18.5f, "null"},                                         // the line between rows
        {30, 20, "null"},                                            // A1's indent
        {41, 20, "A1"},     {120, 20, "A1"},      {212, 45, "B"},    {213.5f, 45, "null"},
        {50, 57, "null"}, // below the last row
        {-5, 5, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Fmt(c.x) + ", " + Fmt(c.y));
        EXPECT_EQ(At(c.x, c.y), c.row);
    }
    // A host may shrink the area that counts: only the first 10 units.
    tree->SetConstrainHitDetectAreaOfCellCallback(
        boost::make_shared<UI_MultiColumnTree::ConstrainHitDetectAreaOfCellFunctionP::element_type>(
            [](RowP, unsigned long, RectT<float>& area) { area.width = 10; }));
    EXPECT_EQ(At(25, 5), "A");
    EXPECT_EQ(At(35, 5), "null");
    EXPECT_EQ(At(105, 5), "A");
    // A callback that takes the rows away ends the pass without a row.
    tree->SetConstrainHitDetectAreaOfCellCallback(
        boost::make_shared<UI_MultiColumnTree::ConstrainHitDetectAreaOfCellFunctionP::element_type>(
            [this](RowP, unsigned long, RectT<float>&) { tree->RemoveAllRows(); }));
    EXPECT_EQ(At(25, 5), "null");
    EXPECT_EQ(At(std::numeric_limits<float>::quiet_NaN(), 5), "null");
    (void)a1;
}

// The four rows end at 57 + 18 = 75, so y 90 and 95 are empty space. Button 1 selects and
// double-clicks, button 4 asks for the context menu.
TEST_F(MultiColumnTreeViewTest, PressesSelectAndDoubleClicksAndContextClicksReportTheRowOrNull)
{
    const std::vector<RowP> rows = AddMany(4);
    Draw();
    Log clicks;
    tree->SetRowDoubleClickedCallback(boost::make_shared<UI_MultiColumnTree::RowDoubleClickedFunctionP::element_type>(
        [&](RowP row, const PointT<float>& p, zarnui::Flags<unsigned char>) {
            clicks.push_back("double " + NameOf(row) + " at " + Fmt(p.x) + "," + Fmt(p.y));
        }));
    tree->SetRowContextMenuCallback(boost::make_shared<UI_MultiColumnTree::RowContextMenuFunctionP::element_type>(
        [&](RowP row, const PointT<float>& p, zarnui::ui::UI_Node&) {
            clicks.push_back("context " + NameOf(row) + " at " + Fmt(p.x) + "," + Fmt(p.y));
            return true;
        }));
    const auto send = [&](MouseEvent::Action action, float x, float y, int button, int count) {
        return view->UI_DoMouseEvent(view, MouseAt(action, x, y, button, count));
    };
    EXPECT_TRUE(send(MouseEvent::kActionDown, 50, 25, 1, 1));
    EXPECT_TRUE(send(MouseEvent::kActionUp, 50, 25, 1, 1));
    RowList selected;
    tree->GetSelectedRows(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(NameOf(selected.front()), "R1");
    EXPECT_TRUE(send(MouseEvent::kActionDown, 50, 44, 1, 2));
    EXPECT_TRUE(send(MouseEvent::kActionUp, 50, 44, 1, 2));
    // Only the release is sent here, yet a double click is expected: the report comes with the
    // button going up and a click count of 2. The context menu below is reported on the press.
    EXPECT_TRUE(send(MouseEvent::kActionUp, 50, 90, 1, 2));
    EXPECT_TRUE(send(MouseEvent::kActionDown, 120, 60, 4, 1));
    EXPECT_TRUE(send(MouseEvent::kActionDown, 120, 95, 4, 1));
    EXPECT_EQ(Joined(clicks), "double R2 at 50,44, double null at 50,90, context R3 at 120,60, context null at 120,95");

    // A press on empty space clears the selection (none selected allowed).
    EXPECT_TRUE(send(MouseEvent::kActionDown, 50, 90, 1, 1));
    EXPECT_FALSE(tree->IsAnyRowSelected());

    // The first move after a press on a row reports the drag, once.
    int drags = 0;
    tree->SetSelectedRowsBeingDraggedCallback(
        boost::make_shared<UI_MultiColumnTree::SelectedRowsBeingDraggedFunctionP::element_type>(
            [&](const MouseEvent&) { ++drags; }));
    // Row 0 is pressed, then two moves follow without a new press. Only the first may report, so
    // the count stays at 1.
    send(MouseEvent::kActionDown, 50, 5, 1, 1);
    send(MouseEvent::kActionMove, 55, 8, 1, 0);
    send(MouseEvent::kActionMove, 60, 9, 1, 0);
    EXPECT_EQ(drags, 1);
}

TEST_F(MultiColumnTreeViewTest, ListenersThatRemoveRowsDuringAPassEndItAndRemovedRowsGetNoViews)
{
    std::vector<RowP> rows = AddMany(10);
    // A cell painter that takes row 3 away while row 1 is drawn: the pass
    // stops, hands over no visible rows, and the next one draws the rest.
    bool removed = false;
    tree->SetDrawCellOfRowCallback(boost::make_shared<UI_MultiColumnTree::DrawCellOfRowFunctionP::element_type>(
        [&](zarnui::pinxel::Pinxel*, RowP row, unsigned long, RectT<float>) {
            // The painter is called for each cell, so row 1 comes by once per column; the flag
            // lets the removal happen a single time.
            if (!removed && row == rows[1]) {
                removed = true;
                tree->RemoveRow(rows[3], true);
            }
        }));
    Draw();
    // Rows 0 and 1 had already been reached when the pass stopped, yet none counts as visible: the
    // visible rows are handed over only by a pass that runs to its end.
    EXPECT_EQ(Visible(), "");
    Draw();
    EXPECT_EQ(Visible(), "R0 R1 R2 R4 R5 R6");
    EXPECT_FALSE(rows[3]->HasCellViews());

    // A visibility listener that takes a row away while rows are being
    // shown: the rows not yet shown wait for the next pass; the removed one
    // never gets views.
    tree->SetDrawCellOfRowCallback(UI_MultiColumnTree::DrawCellOfRowFunctionP());
    tree->RemoveAllRows();
    // One pass over the empty tree before the log is cleared, so that notes about the old rows
    // cannot be taken for notes about the new ones, which have the same names.
    Draw();
    seen.clear();
    rows = AddMany(10);
    bool gone = false;
    tree->SetRowVisibilityChangedCallback(
        boost::make_shared<UI_MultiColumnTree::RowVisibilityChangedFunctionP::element_type>([&](RowP row) {
            if (!gone && row == rows[1]) {
                gone = true;
                tree->RemoveRow(rows[4], true);
            }
        }));
    Draw();
    EXPECT_EQ(Visible(), "R0 R1");
    EXPECT_EQ(Joined(seen), "R0 in, R1 in");
    Draw();
    EXPECT_EQ(Visible(), "R0 R1 R2 R3 R5 R6");
    EXPECT_FALSE(rows[4]->HasCellViews());
    EXPECT_TRUE(rows[6]->HasCellViews());
    // Six rows of three cells again: neither the broken-off pass nor the removed row has left a
    // view behind.
    EXPECT_EQ(std::size_t(std::distance(view->ChildBegin(), view->ChildEnd())), 6u * 3u);
}

namespace {

// Opens the capture's parts to a test.
class OpenMarquee : public zarnui::controls::MarqueeSelectCapture {
public:
    using MarqueeSelectCapture::MarqueeSelectCapture;
    using MarqueeSelectCapture::Begin;
    using MarqueeSelectCapture::DoMouseEvent;
    using MarqueeSelectCapture::End;
    using MarqueeSelectCapture::GetInnerView;
};

} // namespace

// The marquee replaces the selection among the rows in view only. Row 9 starts at 171, below the
// view's 100, so it stays selected through each band drawn here.
TEST_F(MultiColumnTreeViewTest, TheMarqueeSelectsTheRowsItTouchesAndKeepsSelectedRowsOutOfView)
{
    const std::vector<RowP> rows = AddMany(20);
    tree->SetSupportMultipleSelections(true);
    Log notes;
    tree->SetRowsSelectionChangedCallback(
        boost::make_shared<UI_MultiColumnTree::RowsSelectionChangedFunctionP::element_type>([&](const RowList& was) {
            std::string text;
            for (const RowP& row : was)
                text += (text.empty() ? "" : " ") + NameOf(row);
            notes.push_back("was " + text);
        }));
    // The selection callback is already set at this point, and the single "was R9" expected
    // further down shows that this call adds no note of its own.
    tree->SelectRow(rows[9], false, true);
    Draw();
    // Rows 2 to 4 stand at 38 to 94: a band from 45 to 80 in column 1.
    view->SetMarquee(true, RectT<float>(110, 45, 20, 35));
    RowList selected;
    tree->GetSelectedRows(selected);
    std::string names;
    for (const RowP& row : selected)
        names += (names.empty() ? "" : " ") + NameOf(row);
    EXPECT_EQ(names, "R2 R3 R4 R9");
    // The callback gets the selection as it was before the change, and gets it once although three
    // rows were added.
    EXPECT_EQ(Joined(notes), "was R9");
    notes.clear();
    // One unit taller, the band ends at 81 instead of 80. Row 4 covers 76 to 94, so the touched
    // rows are the same.
    view->SetMarquee(true, RectT<float>(110, 45, 20, 36));
    EXPECT_TRUE(notes.empty()) << "the same rows again: no notification";
    EXPECT_TRUE(view->IsMarqueeShown());
    // Between the cells (x 101.5) the band touches no row.
    view->SetMarquee(true, RectT<float>(101.2f, 45, 0.6f, 35));
    // The list still holds the four rows from before, so the size of 1 also relies on
    // GetSelectedRows replacing its contents rather than appending.
    tree->GetSelectedRows(selected);
    EXPECT_EQ(selected.size(), 1u) << "only R9, out of view";
    EXPECT_THROW(view->SetMarquee(true, RectT<float>(0, std::numeric_limits<float>::quiet_NaN(), 1, 1)),
                 std::exception);

    // Through the capture: a band dragged from (120, 50) to (130, 70); the
    // release leaves the selection and takes the band away.
    {
        // The press given to the constructor fixes one corner of the band and the move sets the
        // other: 120, 50 to 130, 70 makes a rectangle 10 by 20. From y 50 to 70 it touches row 2
        // (38 to 56) and row 3 (57 to 75) but not row 4.
        intrusive_ptr<OpenMarquee> capture(new OpenMarquee(view, MouseAt(MouseEvent::kActionDown, 120, 50, 1, 1)));
        capture->Begin();
        EXPECT_FALSE(capture->DoMouseEvent(MouseAt(MouseEvent::kActionMove, 130, 70, 1, 0)));
        EXPECT_EQ(RectText(view->GetMarqueeRect()), "120 50 10 20");
        capture->End();
    }
    EXPECT_FALSE(view->IsMarqueeShown());
    tree->GetSelectedRows(selected);
    names.clear();
    for (const RowP& row : selected)
        names += (names.empty() ? "" : " ") + NameOf(row);
    EXPECT_EQ(names, "R2 R3 R9");

    intrusive_ptr<zarnui::ui::UI_Node> stranger(new TimerRoot);
    // A capture can be built on a node that is not the tree's inner view; the error is raised only
    // when GetInnerView is asked for it.
    intrusive_ptr<OpenMarquee> wrong(new OpenMarquee(stranger, MouseAt(MouseEvent::kActionDown, 0, 0, 1, 1)));
    EXPECT_TRUE(RaisesError([&] { wrong->GetInnerView(); }, 105, 21));
}

// The same press at y 90, below the last row's end at 56, is sent in both selection modes. It
// clears the selection each time, but only with multiple selections does it leave a marquee
// capture active.
TEST_F(MultiColumnTreeViewTest, APressOnEmptySpaceClearsTheSelectionAndStartsTheMarqueeWithMultipleSelections)
{
    const std::vector<RowP> rows = AddMany(3);
    Draw();
    tree->SelectRow(rows[1], false, true);
    view->UI_DoMouseEvent(view, MouseAt(MouseEvent::kActionDown, 50, 90, 1, 1));
    EXPECT_FALSE(tree->IsAnyRowSelected());
    EXPECT_FALSE(manager.GetActiveInputCapture(nullptr)) << "single selection: no marquee";
    tree->SetSupportMultipleSelections(true);
    // The first press emptied the selection, so a row is selected again; otherwise the second
    // check for an empty selection would prove nothing.
    tree->SelectRow(rows[1], false, true);
    view->UI_DoMouseEvent(view, MouseAt(MouseEvent::kActionDown, 50, 90, 1, 1));
    EXPECT_FALSE(tree->IsAnyRowSelected());
    EXPECT_TRUE(dynamic_cast<zarnui::controls::MarqueeSelectCapture*>(manager.GetActiveInputCapture(nullptr).get()));
    manager.EndInputCapture(true);
    EXPECT_FALSE(view->IsMarqueeShown());
}
