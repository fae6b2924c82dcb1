// The multi-column tree's header row in a native window under injected
// input: a title released 9 pixels from its press sorts (or flips the sort),
// 10 pixels away it does not, and 11 pixels of travel drag the title with a
// ghost and a drop mark; the drop moves the column with its width and the
// cells of the visible rows, and a cancelled drag leaves no ghost or mark
// painted. A separator drag stops at the column's minimum and Escape gives
// the old width back. The header's pixels show the titles, the separators
// and the sort arrow. Windows of trees with headers made and destroyed
// repeatedly give back every node and native object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"
#include "TreeHeaderTestSupport.h"

#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeHeaderRow.h"
#include "UI_MultiColumnTreeRow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::CellView;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeHeaderRow;
using zarnui::controls::UI_MultiColumnTreeRow;
using zarnui::ui::UI_SubView;

namespace {

// Opaque theme colours, so that pixels read back exactly: the header's
// gradients all one grey, the separator's shadow and light lines, the
// titles, the ghost's fill and frame.
const unsigned kGround = 0xC8C8C8, kShadowLine = 0x102030, kLightLine = 0xF0E0D0, kTitle = 0x000080,
               kTitleShadow = 0xA0A0A0, kGhostFill = 0x30C030, kGhostFrame = 0xC03030, kBottom = 0x404040;
// The arrow glyphs of the light set and of the dark one.
const unsigned kArrowGlyph = 0x484848, kDarkArrowGlyph = 0xD6D6D6;
// Where the tree stands in the host window.
const float kTreeLeft = 10, kTreeTop = 10;

int gLiveNodes = 0;

class OpenHeader : public UI_MultiColumnTreeHeaderRow {
public:
    explicit OpenHeader(UI_MultiColumnTree* tree) : UI_MultiColumnTreeHeaderRow(tree) {}
    using UI_MultiColumnTreeHeaderRow::GetColumnBeingDragged;
};

struct OpenTree : UI_MultiColumnTree {
    using UI_MultiColumnTree::ReplaceVisibleRows;
};

class CellRow : public UI_MultiColumnTreeRow {
public:
    using UI_MultiColumnTreeRow::SetCellView;
};

class CountedTree : public UI_MultiColumnTree {
public:
    CountedTree() : UI_MultiColumnTree(3, 18) { ++gLiveNodes; }
    ~CountedTree() override { --gLiveNodes; }
};

class CountedHeader : public UI_MultiColumnTreeHeaderRow {
public:
    explicit CountedHeader(UI_MultiColumnTree* tree) : UI_MultiColumnTreeHeaderRow(tree) { ++gLiveNodes; }
    ~CountedHeader() override { --gLiveNodes; }
};

void SetHeaderColours(ScThemeColours& colours)
{
    for (unsigned id : {247u, 248u, 249u, 250u})
        colours.SetRgb(id, kGround);
    colours.SetRgb(251, kShadowLine);
    colours.SetRgb(252, kLightLine);
    colours.SetRgb(253, kTitle);
    colours.SetRgb(254, kTitleShadow);
    colours.SetRgb(255, kGhostFill);
    colours.SetRgb(256, kGhostFrame);
    colours.SetRgb(232, kBottom);
    // A dark icon reference: the light set's arrows.
    colours.SetRgb(282, 0x000000);
}

// A tree of three columns "Name" 100, "Size" 50 and "Kind" 60 wide at
// (10, 10) of the host; its one row has a cell view in each column, as a
// drawing pass leaves a visible row. Column right edges: 101, 152, 213.
class DesktopTreeHeader : public DesktopHostFixture {
protected:
    DesktopTreeHeader()
    {
        SetHeaderColours(colours);
        CreateHost(L"tree header");
        tree = new UI_MultiColumnTree(3, 18);
        AddToHost(tree, RectT<float>(kTreeLeft, kTreeTop, 300, 150));
        tree->Init(0);
        tree->SetWantsKeyboardFocus(true);
        header = new OpenHeader(tree.get());
        const wchar_t* names[] = {L"Name", L"Size", L"Kind"};
        const float widths[] = {100, 50, 60};
        for (unsigned long id = 1; id <= 3; ++id) {
            header->SetColumnName(id, UTF16String(names[id - 1]));
            header->SetColumnWidth(id, widths[id - 1]);
        }
        row = new CellRow;
        tree->AppendRow(row, nullptr, false);
        for (unsigned long i = 0; i < 3; ++i) {
            cells.push_back(new CellView(row.get()));
            row->SetCellView(i, cells.back());
            tree->GetContentView()->ChildPushBack(cells.back());
        }
        // The member named through the derived class is the tree's own.
        void (UI_MultiColumnTree::*replace)(const UI_MultiColumnTree::RowList&) = &OpenTree::ReplaceVisibleRows;
        (tree.get()->*replace)(UI_MultiColumnTree::RowList({row}));
        ShowHost();
        SetFocus(hwnd);
        MovePointerTo(*host, 470, 290);
        PumpFor(50);
    }
    ~DesktopTreeHeader() override { CloseHost(); }

    std::string Order() const { return ColumnOrder(*header); }
    std::string Widths() const { return ColumnWidths(*tree); }
    // The row's cell views by display index, K L M as they were made.
    std::string Cells() const
    {
        std::string out;
        for (unsigned long i = 0; i < tree->GetNumberOfColumns(); ++i) {
            const auto at = std::find(cells.begin(), cells.end(), row->GetCellView(i));
            out += (i ? " " : "") + (at == cells.end() ? std::string("-") : std::string(1, char('K' + (at - cells.begin()))));
        }
        return out;
    }
    // The pointer at a point of the header, checked to have landed there:
    // the gestures count pixels of travel.
    void PointAt(float x, float y)
    {
        MovePointerTo(*header, x, y);
        const PointT<float> g = header->UI_LocalToGlobalF(PointT<float>(x, y));
        ASSERT_TRUE(PumpUntil([&] {
            POINT p;
            return GetCursorPos(&p) && p.x == long(g.x) && p.y == long(g.y);
        }));
        PumpFor(30);
    }
    void PressAt(float x, float y)
    {
        MovePointerOnto(*header, x, y);
        PressUntilCaptured(manager);
    }
    // The window's pixel at a point of the header.
    unsigned HeaderPixel(float x, float y) const { return pixels->At(int(kTreeLeft + x), int(kTreeTop + y)); }
    // How many pixels of the header's rectangle are not the ground.
    int Marked(float left, float top, float width, float height) const
    {
        int n = 0;
        for (float y = top; y < top + height; ++y)
            for (float x = left; x < left + width; ++x)
                n += HeaderPixel(x, y) != kGround;
        return n;
    }
    // The header's pixels, row by row.
    std::vector<unsigned> HeaderPixels() const
    {
        std::vector<unsigned> out;
        for (float y = 0; y < 20; ++y)
            for (float x = 0; x < 300; ++x)
                out.push_back(HeaderPixel(x, y));
        return out;
    }
    bool HeaderHas(float left, float top, float width, float height, unsigned rgb) const
    {
        return Has(RectT<long>(long(kTreeLeft + left), long(kTreeTop + top), long(width), long(height)), rgb);
    }

    ScThemeColours colours;
    intrusive_ptr<UI_MultiColumnTree> tree;
    intrusive_ptr<OpenHeader> header;
    intrusive_ptr<CellRow> row;
    std::vector<intrusive_ptr<UI_SubView>> cells;
};

} // namespace

TEST_F(DesktopTreeHeader, ATitleReleasedNinePixelsAwaySortsTenDoNotAndElevenDragIt)
{
    struct Case {
        const char* name;
        float press, release;
        unsigned long sortColumn;
        bool ascending, dragged;
    } cases[] = {
        {"9 px on the sort column flips the direction", 40, 49, 1, false, false},
        {"9 px back on another column makes it the sort column", 130, 121, 2, true, false},
        {"10 px is no click", 40, 50, 1, true, false},
        {"11 px drags; released over itself nothing changes", 20, 31, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        header->SetSortColumn(1);
        header->SetSortDirection(true);
        PressAt(c.press, 10);
        PointAt(c.release, 10);
        EXPECT_EQ(header->GetColumnBeingDragged(), c.dragged ? 1u : 0u);
        ReleaseUntilUncaptured(manager);
        PumpFor(30);
        EXPECT_EQ(header->GetSortColumn(), c.sortColumn);
        EXPECT_EQ(header->IsSortDirectionAscending(), c.ascending);
        EXPECT_EQ(header->GetColumnBeingDragged(), 0u);
        EXPECT_EQ(Order(), "1 2 3");
        EXPECT_TRUE(tree->UI_HasKeyboardFocus(false)) << "a press on the header is a press on the tree";
    }
}

TEST_F(DesktopTreeHeader, ADroppedTitleMovesItsColumnWithTheWidthAndTheCells)
{
    // Column 1 taken near its left edge (the drag begins at x 14, so the
    // ghost keeps 14 units left of the pointer), shown on its way with its
    // ghost and the drop mark after column 2, dropped on column 3: it lands
    // before it.
    PressAt(3, 10);
    PointAt(14, 10);
    PointAt(180, 10);
    ASSERT_TRUE(PumpUntil([&] { return header->GetColumnBeingDragged() == 1; }));
    Capture();
    // The ghost: the grabbed column's width from 166, framed.
    EXPECT_EQ(HeaderPixel(200, 10), kGhostFill);
    EXPECT_EQ(HeaderPixel(260, 10), kGhostFill);
    EXPECT_TRUE(HeaderHas(165, 0, 3, 20, kGhostFrame));
    EXPECT_TRUE(HeaderHas(265, 0, 3, 20, kGhostFrame));
    for (float x : {151.0f, 152.0f, 153.0f})
        EXPECT_EQ(HeaderPixel(x, 10), 0x000000u) << "the drop mark after column 2 at " << x;
    EXPECT_EQ(HeaderPixel(101, 10), kShadowLine) << "no mark after column 1";
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(Order(), "2 1 3");
    EXPECT_EQ(Widths(), "50 100 60");
    EXPECT_EQ(Cells(), "L K M");
    EXPECT_EQ(header->GetColumnBeingDragged(), 0u);
    Capture();
    EXPECT_FALSE(HeaderHas(0, 0, 300, 20, kGhostFill));
    EXPECT_EQ(HeaderPixel(51, 10), kShadowLine) << "the separators follow the new widths";
    EXPECT_EQ(HeaderPixel(152, 10), kShadowLine);

    // Dropped past the last column it goes to the end; dropped on the right
    // neighbour nothing moves.
    PressAt(20, 10); // column 2, leftmost now
    PointAt(250, 10);
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(Order(), "1 3 2");
    EXPECT_EQ(Cells(), "K M L");
    PressAt(40, 10);
    PointAt(120, 10);
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(Order(), "1 3 2");
}

TEST_F(DesktopTreeHeader, ACancelledDragLeavesNoGhostOrDropMark)
{
    // The press gives the tree the focus: its frame, which the header's top
    // rows cross, keeps one colour all along.
    tree->SetIndicateFocus(false);
    Capture();
    const std::vector<unsigned> before = HeaderPixels();
    PressAt(40, 10);
    PointAt(60, 10);
    PointAt(180, 10);
    ASSERT_TRUE(PumpUntil([&] { return header->GetColumnBeingDragged() == 1; }));
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([this] { return !IsCapturing(manager); }));
    EXPECT_EQ(header->GetColumnBeingDragged(), 0u);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(Order(), "1 2 3");
    Capture();
    EXPECT_TRUE(HeaderPixels() == before) << "the header painted as before the drag";
}

TEST_F(DesktopTreeHeader, ASeparatorDragStopsAtTheMinimumAndEscapeGivesTheWidthBack)
{
    header->SetColumnAllowedMinimumWidth(1, 30);
    // The separator's zone begins 8 left of the right edge.
    PressAt(95, 10);
    PointAt(115, 10);
    ASSERT_TRUE(PumpUntil([&] { return header->GetColumnWidth(1) == 120; }));
    PointAt(5, 10);
    ASSERT_TRUE(PumpUntil([&] { return header->GetColumnWidth(1) == 30; })) << header->GetColumnWidth(1);
    EXPECT_EQ(Widths(), "30 50 60") << "the other columns keep their widths";
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([this] { return !IsCapturing(manager); }));
    EXPECT_EQ(Widths(), "100 50 60");
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    // A drag released keeps its width, and the separator moves with it.
    PressAt(101, 10);
    PointAt(141, 10);
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(Widths(), "140 50 60");
    Capture();
    EXPECT_EQ(HeaderPixel(141, 10), kShadowLine);
    EXPECT_EQ(HeaderPixel(101, 10), kGround);
}

TEST_F(DesktopTreeHeader, TheHeaderShowsTitlesSeparatorsAndTheArrowOfTheSortColumn)
{
    header->SetColumnName(3, UTF16String());
    Capture();
    // Titles from 5 units in; the untitled column shows none.
    EXPECT_GT(Marked(5, 3, 40, 14), 20);
    EXPECT_TRUE(HeaderHas(5, 3, 40, 14, kTitle));
    EXPECT_GT(Marked(107, 3, 30, 14), 10);
    EXPECT_EQ(Marked(158, 3, 40, 14), 0);
    // Three lines at each right edge, from 5 below the top to 4 above the
    // bottom: light, shadow, light.
    for (float edge : {101.0f, 152.0f, 213.0f}) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(HeaderPixel(edge - 1, 10), kLightLine);
        EXPECT_EQ(HeaderPixel(edge, 10), kShadowLine);
        EXPECT_EQ(HeaderPixel(edge + 1, 10), kLightLine);
        EXPECT_EQ(HeaderPixel(edge, 5), kShadowLine);
        EXPECT_EQ(HeaderPixel(edge, 4), kGround);
        EXPECT_EQ(HeaderPixel(edge, 15), kShadowLine);
        EXPECT_EQ(HeaderPixel(edge, 16), kGround);
    }
    EXPECT_EQ(HeaderPixel(250, 19), kBottom);
    // The ascending arrow, 9 x 6, ends 2 inside the sort column's edge.
    EXPECT_EQ(HeaderPixel(94, 9), kArrowGlyph);
    EXPECT_EQ(HeaderPixel(94, 10), kArrowGlyph);
    EXPECT_NE(HeaderPixel(94, 8), kArrowGlyph) << "the up arrow's tip row is its narrow one";
    EXPECT_FALSE(HeaderHas(110, 0, 100, 20, kArrowGlyph));
    // Descending, the arrow points down: its wide row on top.
    header->SetSortDirection(false);
    Capture();
    EXPECT_EQ(HeaderPixel(93, 8), kArrowGlyph);
    EXPECT_NE(HeaderPixel(93, 11), kArrowGlyph);
    // A dark theme takes the light glyphs of the "_D" arrows.
    colours.SetRgb(282, 0xFFFFFF);
    header->UI_Invalidate(nullptr);
    Capture();
    EXPECT_EQ(HeaderPixel(93, 8), kDarkArrowGlyph);
    header->ShowSortIndicator(false);
    header->UI_Invalidate(nullptr);
    Capture();
    EXPECT_FALSE(HeaderHas(85, 0, 15, 20, kArrowGlyph));
    EXPECT_FALSE(HeaderHas(85, 0, 15, 20, kDarkArrowGlyph));
}

TEST(DesktopTreeHeaderLeakTest, TreesWithHeadersMadeDraggedAndDestroyedGiveEverythingBack)
{
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    ScThemeColours colours;
    SetHeaderColours(colours);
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
            intrusive_ptr<UI_MultiColumnTreeHeaderRow> header(new CountedHeader(tree.get()));
            header->SetColumnName(1, UTF16String(L"Name"));
            header->SetSortDirection(round % 2 == 0);
            tree->CreateAndAppendRow(nullptr, false);
            window->UI_Show(true);
            UpdateWindow(window->GetPlatformWindow());
            // A drag under way when the window goes.
            const PointT<float> at(40, 10);
            manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(new zarnui::controls::ColumnCapture(
                header, Mouse(zarnui::ui::MouseEvent::kActionDown, at.x, at.y), 1)));
        }
        manager.EndInputCapture(true);
        ASSERT_TRUE(EndRound(window, 50, gLiveNodes, rounds));
    }
}
