// The tree's header row as a column model: ids from 1 that are never
// reused, titles and minimum widths, the display order after inserts, moves
// and removals (with the tree's widths and cells following by display
// index), the title and separator zones, the sort column and direction and
// the order they give (only A to Z folded, equal texts kept in order, each
// row's text read once), and best-fit widths. The header's drawing as a
// recording reads it (ground, titles, separators, drop mark and ghost), its
// presses, captures and cursors.
#include "ControlTestSupport.h"
#include "CursorLogSupport.h"
#include "RecordingDrawing.h"
#include "ThemeColoursSupport.h"
#include "TreeHeaderTestSupport.h"

#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeHeaderRow.h"
#include "UI_MultiColumnTreeRow.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeHeaderRow;
using zarnui::controls::UI_MultiColumnTreeRow;
typedef UI_MultiColumnTree::RowP RowP;

namespace {

class OpenHeader : public UI_MultiColumnTreeHeaderRow {
public:
    explicit OpenHeader(UI_MultiColumnTree* tree) : UI_MultiColumnTreeHeaderRow(tree) {}
    using UI_MultiColumnTreeHeaderRow::GetColumnAtPosition;
    using UI_MultiColumnTreeHeaderRow::GetColumnRect;
    using UI_MultiColumnTreeHeaderRow::GetColumnSeparatorAtPosition;
    using UI_MultiColumnTreeHeaderRow::OnSortIsRowLess;
    using UI_MultiColumnTreeHeaderRow::GetColumnBeingDragged;
    using UI_MultiColumnTreeHeaderRow::SetColumnBeingDragged;
    using UI_MultiColumnTreeHeaderRow::SetColumnBeingDraggedOffset;
};

// The bounds of a recorded fill's or stroke's path.
RectT<float> Bounds(const SurfaceCall& call)
{
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (const PathOp& op : call.path) {
        if (op.kind == PathOp::kRect) {
            l = std::min(l, op.v[0]);
            t = std::min(t, op.v[1]);
            r = std::max(r, op.v[0] + op.v[2]);
            b = std::max(b, op.v[1] + op.v[3]);
            continue;
        }
        for (std::size_t i = 0; i + 1 < op.v.size(); i += 2) {
            l = std::min(l, op.v[i]);
            t = std::min(t, op.v[i + 1]);
            r = std::max(r, op.v[i]);
            b = std::max(b, op.v[i + 1]);
        }
    }
    return RectT<float>(l, t, r - l, b - t);
}

// The fills of a colour, each as its bounds "(l t w h)", in drawing order.
std::string FillsOf(const RecSurface& surface, const zarnui::pinxel::ColorRGBA& colour)
{
    std::string out;
    for (const SurfaceCall* c : surface.Of(SurfaceCall::kFill)) {
        if (!(c->colour == colour))
            continue;
        const RectT<float> r = Bounds(*c);
        out += (out.empty() ? "(" : " (") + Fmt(r.left) + " " + Fmt(r.top) + " " + Fmt(r.width) + " " + Fmt(r.height) + ")";
    }
    return out;
}

// A tree of three columns with its header, 300 wide; each row's sort text
// is kept by the test and every read of one is counted.
class MultiColumnTreeHeaderTest : public ::testing::Test {
public:
    MultiColumnTreeHeaderTest()
    {
        tree->UI_SetLocalRectF(RectT<float>(0, 0, 300, 120));
        tree->UI_Show(true);
        root->ChildPushBack(tree);
        tree->Init(0);
        header = new OpenHeader(tree.get());
        InstallTexts();
    }
    void InstallTexts()
    {
        tree->SetCellSortDataFunction(boost::make_shared<UI_MultiColumnTree::CellSortDataFunctionP::element_type>(
            [this](RowP row, unsigned long column) {
                ++reads;
                columnsAsked.push_back(long(column));
                return texts[row.get()];
            }));
    }
    ~MultiColumnTreeHeaderTest() override { manager.EndInputCapture(true); }

    RowP Add(const std::wstring& text)
    {
        const RowP row = tree->CreateAndAppendRow(nullptr, true);
        texts[row.get()] = UTF16String(text.begin(), text.end());
        return row;
    }
    std::string Order() const { return ColumnOrder(*header); }
    std::string Widths() const { return ColumnWidths(*tree); }
    // The rows' texts in display order, "|" between them.
    std::string Rows() const
    {
        std::string out;
        bool first = true;
        for (const RowP& row : tree->GetOpenedRows()) {
            const UTF16String& t = texts.at(row.get());
            std::string s;
            for (zarnui::UTF16Char ch : t)
                s += ch < 128 ? std::string(1, char(ch)) : "<" + std::to_string(ch) + ">";
            out += (first ? "" : "|") + s;
            first = false;
        }
        return out;
    }
    // Widths 10, 20, 30 for the columns 1, 2, 3.
    void NumberWidths()
    {
        header->SetColumnWidth(1, 10);
        header->SetColumnWidth(2, 20);
        header->SetColumnWidth(3, 30);
    }

    TestNodeManager manager;
    TimerRootP root{new TimerRoot};
    intrusive_ptr<UI_MultiColumnTree> tree{new UI_MultiColumnTree(3, 18)};
    intrusive_ptr<OpenHeader> header;
    std::map<const UI_MultiColumnTreeRow*, UTF16String> texts;
    int reads = 0;
    std::vector<long> columnsAsked;
};

} // namespace

TEST_F(MultiColumnTreeHeaderTest, AHeaderTakesTheTreesColumnsAndHandsOutNewIdsAfterThem)
{
    EXPECT_EQ(tree->GetHeaderRow(), header);
    EXPECT_EQ(header->GetParentTree(), tree.get());
    EXPECT_EQ(Order(), "1 2 3");
    for (unsigned long id = 1; id <= 3; ++id) {
        EXPECT_EQ(header->GetColumnName(id), UTF16String());
        EXPECT_EQ(header->GetColumnAllowedMinimumWidth(id), 10);
    }
    EXPECT_EQ(header->GetSortColumn(), 1u);
    EXPECT_TRUE(header->IsSortDirectionAscending());
    EXPECT_EQ(header->AppendColumn(UTF16String(L"Size")), 4u);
    EXPECT_EQ(Widths(), "70 70 70 70");
    EXPECT_EQ(header->GetColumnName(4), UTF16String(L"Size"));
    // The header sits on top, the scroll view below it.
    EXPECT_EQ(header->UI_GetLocalRectF(true), RectT<float>(0, 0, 300, 20));
    EXPECT_EQ(tree->GetScrollView()->UI_GetLocalRectF(true), RectT<float>(0, 20, 300, 100));
    // Ids that name no column: the getters' answers, the setters ignored.
    header->SetColumnName(9, UTF16String(L"x"));
    header->SetColumnWidth(9, 5);
    header->SetColumnAllowedMinimumWidth(9, 5);
    EXPECT_EQ(header->GetColumnName(9), UTF16String());
    EXPECT_EQ(header->GetColumnWidth(9), 0);
    EXPECT_EQ(header->GetColumnAllowedMinimumWidth(9), -1);
    EXPECT_EQ(header->GetIndexOfColumn(9), -1);
    EXPECT_EQ(header->GetColumnAt(4), 0u);
    EXPECT_TRUE(RaisesError([&] { header->SetColumnAllowedMinimumWidth(1, -1); }, 105, 25));
}

TEST_F(MultiColumnTreeHeaderTest, ColumnsInsertedMovedAndRemovedKeepTheWidthsOfTheOthers)
{
    struct Case {
        const char* name;
        std::function<void(MultiColumnTreeHeaderTest&)> act;
        const char* order;
        const char* widths;
    } cases[] = {
        {"insert leftmost", [](MultiColumnTreeHeaderTest& t) { t.header->InsertColumn(UTF16String(), 0); }, "4 1 2 3",
         "70 10 20 30"},
        {"insert after column 2", [](MultiColumnTreeHeaderTest& t) { t.header->InsertColumn(UTF16String(), 2); }, "1 2 4 3",
         "10 20 70 30"},
        {"insert after no column",
         [](MultiColumnTreeHeaderTest& t) { EXPECT_EQ(t.header->InsertColumn(UTF16String(), 99), 0u); }, "1 2 3", "10 20 30"},
        {"move 1 to index 2", [](MultiColumnTreeHeaderTest& t) { t.header->MoveColumn(1, 2); }, "2 1 3", "20 10 30"},
        {"move 3 to index 0", [](MultiColumnTreeHeaderTest& t) { t.header->MoveColumn(3, 0); }, "3 1 2", "30 10 20"},
        {"move 1 to the end", [](MultiColumnTreeHeaderTest& t) { t.header->MoveColumn(1, -1); }, "2 3 1", "20 30 10"},
        {"move 1 onto its own index", [](MultiColumnTreeHeaderTest& t) { t.header->MoveColumn(1, 0); }, "1 2 3", "10 20 30"},
        {"move 1 before its right neighbour", [](MultiColumnTreeHeaderTest& t) { t.header->MoveColumn(1, 1); }, "1 2 3",
         "10 20 30"},
        {"remove the middle column", [](MultiColumnTreeHeaderTest& t) { t.header->RemoveColumn(2); }, "1 3", "10 30"},
        {"remove no column", [](MultiColumnTreeHeaderTest& t) { t.header->RemoveColumn(0); }, "1 2 3", "10 20 30"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        tree.reset(new UI_MultiColumnTree(3, 18));
        tree->Init(0);
        header = new OpenHeader(tree.get());
        NumberWidths();
        cs.act(*this);
        EXPECT_EQ(Order(), cs.order);
        EXPECT_EQ(Widths(), cs.widths);
    }
}

TEST_F(MultiColumnTreeHeaderTest, MovesOfColumnsThatAreNotThereAndColumnsWithoutATreeAreRefused)
{
    NumberWidths();
    for (std::pair<unsigned long, long> bad : {std::make_pair(9ul, 0l), std::make_pair(1ul, 3l),
                                               std::make_pair(1ul, -2l), std::make_pair(0ul, -1l)}) {
        SCOPED_TRACE(std::to_string(bad.first) + " to " + std::to_string(bad.second));
        EXPECT_TRUE(RaisesError([&] { header->MoveColumn(bad.first, bad.second); }, 105, 25));
        EXPECT_EQ(Order(), "1 2 3");
        EXPECT_EQ(Widths(), "10 20 30");
    }
    // Without a tree nothing is recorded: the next id is still the first.
    intrusive_ptr<UI_MultiColumnTreeHeaderRow> lone(new UI_MultiColumnTreeHeaderRow(nullptr));
    EXPECT_TRUE(RaisesError([&] { lone->AppendColumn(UTF16String(L"a")); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { lone->InsertColumn(UTF16String(L"a"), 0); }, 105, 25));
    EXPECT_EQ(lone->GetCountOfColumns(), 0u);
    EXPECT_EQ(lone->GetColumnName(1), UTF16String());
    EXPECT_EQ(lone->GetSortColumn(), 0u);
}

TEST_F(MultiColumnTreeHeaderTest, AHeaderThatOutlivesItsTreeOrIsReplacedDrivesNoTree)
{
    root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(tree));
    tree.reset();
    EXPECT_EQ(header->GetParentTree(), nullptr);
    EXPECT_EQ(header->GetColumnWidth(1), 0);
    EXPECT_TRUE(RaisesError([&] { header->AppendColumn(UTF16String()); }, 105, 25));
    // A replaced header leaves the tree its own sorting, not the old one's.
    tree.reset(new UI_MultiColumnTree(2, 18));
    tree->Init(0);
    InstallTexts();
    intrusive_ptr<OpenHeader> first(new OpenHeader(tree.get()));
    header = new OpenHeader(tree.get());
    EXPECT_EQ(tree->GetHeaderRow(), header);
    EXPECT_EQ(first->GetParentTree(), nullptr);
    EXPECT_EQ(first->UI_GetParentContainer(), nullptr);
    EXPECT_EQ(Order(), "1 2");
    first.reset();
    Add(L"b");
    Add(L"a");
    tree->SortTree();
    EXPECT_EQ(Rows(), "a|b");
}

TEST(MultiColumnTreeLifetimeTest, TreesWithHeadersAndRowsGoWhenTheirLastHolderLetsGo)
{
    static int trees = 0, headers = 0;
    struct CountedTree : UI_MultiColumnTree {
        CountedTree() : UI_MultiColumnTree(2, 18) { ++trees; }
        ~CountedTree() override { --trees; }
    };
    struct CountedHeader : UI_MultiColumnTreeHeaderRow {
        explicit CountedHeader(UI_MultiColumnTree* t) : UI_MultiColumnTreeHeaderRow(t) { ++headers; }
        ~CountedHeader() override { --headers; }
    };
    TestNodeManager manager;
    for (int round = 0; round < 50; ++round) {
        TimerRootP root(new TimerRoot);
        intrusive_ptr<UI_MultiColumnTree> tree(new CountedTree);
        tree->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));
        root->ChildPushBack(tree);
        // Before and after Init, the header's place is the same.
        if (round % 2)
            tree->Init(0);
        new CountedHeader(tree.get());
        if (round % 2 == 0)
            tree->Init(0);
        EXPECT_EQ(tree->GetScrollView()->UI_GetLocalRectF(true), RectT<float>(0, 20, 200, 80));
        const RowP parent = tree->CreateAndAppendRow(nullptr, true);
        tree->CreateAndAppendRow(parent, true);
        tree->ComputeOpenedRowsList();
        tree->SelectAllRows(true);
    }
    EXPECT_EQ(trees, 0);
    EXPECT_EQ(headers, 0);
}

TEST_F(MultiColumnTreeHeaderTest, RemovingTheSortColumnHandsTheSortToTheLeftmostAndTheLastLeavesNone)
{
    header->MoveColumn(3, 0); // 3 1 2
    header->RemoveColumn(1);
    EXPECT_EQ(header->GetSortColumn(), 3u);
    EXPECT_EQ(header->GetColumnAllowedMinimumWidth(1), 10) << "a removed id keeps its minimum";
    EXPECT_EQ(header->GetColumnName(1), UTF16String());
    header->RemoveColumn(3);
    header->RemoveColumn(2);
    EXPECT_EQ(header->GetSortColumn(), 0u);
    EXPECT_EQ(tree->GetNumberOfColumns(), 0u);
    EXPECT_EQ(header->AppendColumn(UTF16String()), 4u) << "ids are never reused";
    EXPECT_EQ(header->GetSortColumn(), 4u);
}

TEST_F(MultiColumnTreeHeaderTest, TitlesOwnTheirWidthAndOnePixelAndSeparatorsAnswerFromEightLeftToTwoRight)
{
    header->RemoveColumn(3);
    header->SetColumnWidth(1, 100);
    header->SetColumnWidth(2, 50);
    struct Case {
        float x;
        unsigned long column, separator;
    } cases[] = {
        {-0.5f, 0, 0}, {0, 1, 0},      {92.5f, 1, 0}, {93, 1, 1},     {100.5f, 1, 1}, {101, 2, 1},
        {103, 2, 1},   {103.5f, 2, 0}, {143.5f, 2, 0}, {144, 2, 2},   {151.5f, 2, 2}, {152, 0, 2},
        {154, 0, 2},   {154.5f, 0, 0},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(Fmt(cs.x));
        EXPECT_EQ(header->GetColumnAtPosition(PointT<float>(cs.x, 5)), cs.column);
        EXPECT_EQ(header->GetColumnSeparatorAtPosition(PointT<float>(cs.x, 5)), cs.separator);
    }
    EXPECT_EQ(header->GetColumnRect(1), RectT<float>(0, 0, 101, 20));
    EXPECT_EQ(header->GetColumnRect(2), RectT<float>(101, 0, 51, 20));
    EXPECT_EQ(header->GetColumnRect(7), RectT<float>(152, 0, 0, 20));
}

TEST_F(MultiColumnTreeHeaderTest, TheSortFoldsOnlyAToZKeepsEqualTextsInOrderAndReadsEachTextOnce)
{
    for (const wchar_t* text : {L"b", L"B", L"a", L"_", L"Z", L"\u00e4", L"\u00c4", L"ab", L"A", L""})
        Add(text);
    tree->ComputeOpenedRowsList();
    reads = 0;
    header->SetSortColumn(1);
    EXPECT_EQ(Rows(), "|_|a|A|ab|b|B|Z|<196>|<228>");
    EXPECT_EQ(reads, 10);
    header->SetSortDirection(false);
    EXPECT_EQ(Rows(), "<228>|<196>|Z|b|B|ab|a|A|_|");
    EXPECT_EQ(header->IsSortDirectionAscending(), false);
    // The sort text is asked for the sort column's display index.
    header->MoveColumn(1, -1);
    columnsAsked.clear();
    header->SetSortColumn(1);
    EXPECT_EQ(columnsAsked.front(), 2);
    // The installed comparison itself agrees.
    const RowP lower = tree->GetOpenedRows().back(), upper = tree->GetOpenedRows().front();
    header->SetSortDirection(true);
    EXPECT_TRUE(header->OnSortIsRowLess(tree->GetOpenedRows().front().get(), tree->GetOpenedRows().back().get()));
    EXPECT_FALSE(header->OnSortIsRowLess(lower.get(), lower.get()));
    (void)upper;
}

TEST_F(MultiColumnTreeHeaderTest, ListsOfEverySizeSortAsTheFoldedUnitsCompareAndKeepEqualTextsInOrder)
{
    // Texts that tie in their first eight units and differ after them, by
    // trailing zero units or only in case; units whose high byte differs;
    // and many rows of each text, so that ties are everywhere.
    const std::vector<std::wstring> samples = {
        L"", L"a", L"A", L"ab", std::wstring(L"ab\0", 3), std::wstring(L"ab\0\0", 4), L"abcdefgh", L"abcdefghi",
        L"ABCDEFGHi", L"abcdefgH", L"abcdefgh\u0100", L"abcdefghij", L"\u00ff", L"\u0100", L"\uffff", L"Z", L"_",
        L"zzzzzzzzzzzz", L"0001234", L"K0001234", L"k0001235", L"\u00c4b", L"\u00e4B"};
    std::map<const UI_MultiColumnTreeRow*, UTF16String> shuffle;
    // Column 0 reads the texts; column 1 a key that puts the rows in an
    // order unrelated to them, from which each checked sort starts.
    tree->SetCellSortDataFunction(boost::make_shared<UI_MultiColumnTree::CellSortDataFunctionP::element_type>(
        [&](RowP row, unsigned long column) { return column == 0 ? texts[row.get()] : shuffle[row.get()]; }));
    const auto folded = [&](const RowP& row) {
        UTF16String t = texts[row.get()];
        for (zarnui::UTF16Char& ch : t)
            if (ch >= 'A' && ch <= 'Z')
                ch = zarnui::UTF16Char(ch + ('a' - 'A'));
        return t;
    };
    struct Case {
        const char* name;
        std::size_t rows;
    } cases[] = {{"a few rows", 40}, {"many rows", 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree->RemoveAllRows();
        texts.clear();
        shuffle.clear();
        unsigned seed = 2027;
        for (std::size_t i = 0; i < c.rows; ++i) {
            seed = seed * 1103515245u + 12345u;
            const RowP row = Add(samples[(seed >> 16) % samples.size()]);
            shuffle[row.get()] = UTF16String(1, zarnui::UTF16Char(seed >> 20));
        }
        tree->ComputeOpenedRowsList();
        for (bool ascending : {true, false}) {
            SCOPED_TRACE(ascending ? "ascending" : "descending");
            header->SetSortDirection(ascending);
            header->SetSortColumn(2);
            std::vector<RowP> expected(tree->GetOpenedRows().begin(), tree->GetOpenedRows().end());
            std::stable_sort(expected.begin(), expected.end(), [&](const RowP& x, const RowP& y) {
                return ascending ? folded(x) < folded(y) : folded(y) < folded(x);
            });
            header->SetSortColumn(1);
            const std::vector<RowP> sorted(tree->GetOpenedRows().begin(), tree->GetOpenedRows().end());
            ASSERT_EQ(sorted.size(), c.rows);
            EXPECT_TRUE(sorted == expected) << Rows();
        }
    }
}

TEST_F(MultiColumnTreeHeaderTest, WithoutASortColumnTheOrderStaysAndNoColumnIsAskedFor)
{
    Add(L"c");
    Add(L"a");
    Add(L"b");
    header->RemoveColumn(1);
    header->RemoveColumn(2);
    header->RemoveColumn(3);
    columnsAsked.clear();
    tree->SortTree();
    EXPECT_EQ(Rows(), "c|a|b");
    EXPECT_TRUE(columnsAsked.empty());
    EXPECT_FALSE(header->OnSortIsRowLess(tree->GetRow(0).get(), tree->GetRow(1).get()));
    EXPECT_TRUE(columnsAsked.empty());
    // An unknown id is not a sort column.
    header->SetSortColumn(2);
    EXPECT_EQ(header->GetSortColumn(), 0u);
}

TEST_F(MultiColumnTreeHeaderTest, BestFitAddsTheMarginAndForTheFirstColumnTheRoomOfTheTriangles)
{
    float fit = 80;
    header->SetColumnBestFitWidthCallback(boost::make_shared<UI_MultiColumnTreeHeaderRow::BestFitWidthFunctionP::element_type>(
        [&](unsigned long) { return fit; }));
    Add(L"x");
    tree->ComputeOpenedRowsList();
    header->ResizeColumnToFitContents(1);
    EXPECT_EQ(header->GetColumnWidth(1), 102);
    header->ResizeColumnToFitContents(2);
    EXPECT_EQ(header->GetColumnWidth(2), 82);
    tree->SetAllowChildren(false);
    header->ResizeColumnToFitContents(1);
    EXPECT_EQ(header->GetColumnWidth(1), 82);
    fit = -1;
    header->ResizeColumnToFitContents(2);
    EXPECT_EQ(header->GetColumnWidth(2), 82);
    // Nested rows: the indentation of the deepest level.
    tree->SetAllowChildren(true);
    const RowP parent = tree->GetRow(0);
    const RowP child = tree->CreateAndAppendRow(parent, true);
    tree->CreateAndAppendRow(child, true);
    tree->ComputeOpenedRowsList();
    EXPECT_EQ(tree->GetOpenedRowsFirstColumnMinWidth(), 40);
    fit = 80;
    header->ResizeColumnToFitContents(1);
    EXPECT_EQ(header->GetColumnWidth(1), 122);
}

// --- drawing, presses and captures ---------------------------------------------------------------

namespace {

// Columns 1 and 2, "Name" 100 and "Size" 50 wide (right edges 101 and
// 152), or with a third, 60 wide (213); the sort arrow is left out where
// the recording supplier could not decode it.
class HeaderDrawingTest : public MultiColumnTreeHeaderTest {
public:
    HeaderDrawingTest()
    {
        // Each colour of the header its own, so that a fill names its part.
        for (unsigned id : {232u, 251u, 252u, 253u, 254u, 255u, 256u})
            colours.SetRgb(id, 0x100000u * (id - 230) + 0x40u);
        header->SetColumnName(1, UTF16String(L"Name"));
        header->SetColumnName(2, UTF16String(L"Size"));
        NumberWidthsOf(100, 50, 60);
        header->ShowSortIndicator(false);
    }
    void NumberWidthsOf(float a, float b, float c)
    {
        header->SetColumnWidth(1, a);
        header->SetColumnWidth(2, b);
        header->SetColumnWidth(3, c);
    }
    static zarnui::pinxel::ColorRGBA Theme(unsigned id) { return zarnui::ui::GetColor(id); }

    ScThemeColours colours;
};

} // namespace

TEST_F(HeaderDrawingTest, TheGroundTitlesAndSeparatorsAreDrawnInTheThemesColours)
{
    header->RemoveColumn(3);
    Recording rec;
    header->UI_Draw(&rec.context);
    EXPECT_EQ(rec.surface.Depth(), 0);
    EXPECT_EQ(rec.surface.Of(SurfaceCall::kShade).size(), 2u) << "the two gradients of the ground";
    EXPECT_EQ(FillsOf(rec.surface, Theme(232)), "(0 19 300 1)");
    // Three lines at each right edge from 5 below the top to 4 above the
    // bottom: light, shadow, light.
    EXPECT_EQ(FillsOf(rec.surface, Theme(252)), "(100 5 1 11) (102 5 1 11) (151 5 1 11) (153 5 1 11)");
    EXPECT_EQ(FillsOf(rec.surface, Theme(251)), "(101 5 1 11) (152 5 1 11)");
    // Each title clipped to its column, its shadow first, inset by 5.
    const std::vector<const SurfaceCall*> clips = rec.surface.Of(SurfaceCall::kClip);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(Bounds(*clips[0]), RectT<float>(0, 0, 101, 20));
    EXPECT_EQ(Bounds(*clips[1]), RectT<float>(101, 0, 51, 20));
    const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->colour, Theme(254));
    EXPECT_EQ(texts[1]->colour, Theme(253));
    EXPECT_EQ(texts[1]->text, u"Name");
    EXPECT_EQ(texts[1]->point.x, 5);
    EXPECT_EQ(texts[1]->width, 96) << "the title gets the column but the inset when no arrow is shown";
    EXPECT_EQ(texts[0]->point.y, texts[1]->point.y + 1) << "the shadow below on a light theme";
    EXPECT_EQ(texts[1]->fontSize, 9);
    EXPECT_EQ(texts[1]->truncation, zarnui::pinxel::kTruncateEndEllipsis);
    EXPECT_EQ(texts[1]->depth, 2);
    EXPECT_EQ(texts[3]->text, u"Size");
    EXPECT_EQ(texts[3]->point.x, 106);
    // Without a tree only the ground is drawn.
    intrusive_ptr<UI_MultiColumnTreeHeaderRow> lone(new UI_MultiColumnTreeHeaderRow(nullptr));
    lone->UI_SetLocalRectF(RectT<float>(0, 0, 50, 20));
    Recording alone;
    lone->UI_Draw(&alone.context);
    EXPECT_TRUE(alone.surface.Of(SurfaceCall::kText).empty());
    EXPECT_EQ(alone.surface.Depth(), 0);
}

TEST_F(HeaderDrawingTest, TheDropMarkStandsWhereTheDropWouldPutTheColumnAndTheGhostFollowsThePointer)
{
    const zarnui::pinxel::ColorRGBA black(0, 0, 0, 1);
    struct Case {
        const char* name;
        unsigned long dragged;
        float position;
        const char* mark; // the black fill's bounds, none when empty
    } cases[] = {
        {"over the right neighbour: no move, no mark", 1, 120, ""},
        {"over the column after it: before that one", 1, 180, "(151 5 3 11)"},
        {"past the last column: at the end", 1, 250, "(212 5 3 11)"},
        {"left of the first column (goes first): none at the end", 1, -5, ""},
        {"over its left neighbour: before it", 3, 120, "(100 5 3 11)"},
        {"over the first column: nothing to mark before it", 3, 50, ""},
        {"the last column past the end: it stays", 3, 250, ""},
        {"the middle column past the end", 2, 250, "(212 5 3 11)"},
        {"over itself", 2, 120, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        header->SetColumnBeingDraggedOffset(30);
        header->SetColumnBeingDragged(c.dragged, c.position);
        Recording rec;
        header->UI_Draw(&rec.context);
        EXPECT_EQ(FillsOf(rec.surface, black), c.mark);
        // The marked edge loses its three lines.
        const std::string lines = FillsOf(rec.surface, Theme(251));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '('), *c.mark ? 2 : 3);
        // The ghost comes last: the dragged column's width, 30 left of the
        // pointer, filled and framed 3 wide.
        const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0]->colour, Theme(256));
        EXPECT_EQ(strokes[0]->width, 3);
        const RectT<float> ghost(c.position - 30, 0, header->GetColumnWidth(c.dragged), 20);
        EXPECT_EQ(Bounds(*strokes[0]), ghost);
        EXPECT_EQ(FillsOf(rec.surface, Theme(255)),
                  "(" + Fmt(ghost.left) + " 0 " + Fmt(ghost.width) + " 20)");
        EXPECT_EQ(&rec.surface.calls[rec.surface.calls.size() - 2], strokes[0]);
    }
    header->SetColumnBeingDragged(0, 0);
    Recording idle;
    header->UI_Draw(&idle.context);
    EXPECT_TRUE(idle.surface.Of(SurfaceCall::kStroke).empty());
}

TEST_F(HeaderDrawingTest, PressesBeginTheirCapturesAndAnyEndOfADragClearsItsGhost)
{
    // A title press captures; a drag shows its ghost; cancelled, the ghost
    // and the mark go, and the columns stay.
    EXPECT_TRUE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 40, 5), false));
    ASSERT_TRUE(manager.GetActiveInputCapture(header.get()));
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 200, 5, 1, 0), false);
    EXPECT_EQ(header->GetColumnBeingDragged(), 1u);
    manager.EndInputCapture(true);
    EXPECT_EQ(header->GetColumnBeingDragged(), 0u);
    EXPECT_EQ(Order(), "1 2 3");
    // Ended normally over the same column, likewise.
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 40, 5), false);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 60, 5, 1, 0), false);
    EXPECT_EQ(header->GetColumnBeingDragged(), 1u);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 60, 5), false);
    EXPECT_FALSE(manager.HasInputCapture());
    EXPECT_EQ(header->GetColumnBeingDragged(), 0u);
    EXPECT_EQ(header->GetSortColumn(), 1u);
    EXPECT_TRUE(header->IsSortDirectionAscending()) << "a drag is no click";

    // A double click on the first separator fits the column: 80 from the
    // callback, 20 for the triangles of a tree that allows children, 2 of
    // margin; on a title it does nothing.
    header->SetColumnBestFitWidthCallback(boost::make_shared<UI_MultiColumnTreeHeaderRow::BestFitWidthFunctionP::element_type>(
        [](unsigned long) { return 80.0f; }));
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 40, 5, 1, 2), false);
    EXPECT_EQ(Widths(), "100 50 60");
    EXPECT_FALSE(manager.HasInputCapture());
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 99, 5, 1, 2), false);
    EXPECT_EQ(Widths(), "102 50 60");

    // A separator press resizes from the width at the press, never below
    // the minimum, and a cancel puts that width back.
    header->SetColumnAllowedMinimumWidth(2, 20);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 150, 5), false);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 170, 5, 1, 0), false);
    EXPECT_EQ(Widths(), "102 70 60");
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 100, 5, 1, 0), false);
    EXPECT_EQ(Widths(), "102 20 60");
    manager.EndInputCapture(true);
    EXPECT_EQ(Widths(), "102 50 60");

    // A press right of the last column begins nothing; the right button
    // only focuses the tree.
    EXPECT_TRUE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 290, 5), false));
    EXPECT_FALSE(manager.HasInputCapture());
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 40, 5, MouseEvent::kRightButton), false);
    EXPECT_FALSE(manager.HasInputCapture());
    // Disabled, the header takes no press.
    header->UI_SetDisabled(true);
    EXPECT_FALSE(header->UI_DoMouseEvent(header.get(), Mouse(MouseEvent::kActionDown, 40, 5)));
}

TEST_F(HeaderDrawingTest, CapturesTakeOnlyHeaderRows)
{
    intrusive_ptr<zarnui::ui::UI_Node> stranger(new TimerRoot);
    EXPECT_TRUE(RaisesError([&] { zarnui::controls::ColumnCapture c(stranger, Mouse(MouseEvent::kActionDown, 0, 0), 1); },
                            105, 21));
    EXPECT_TRUE(RaisesError(
        [&] { zarnui::controls::ColumnSeparatorCapture c(stranger, Mouse(MouseEvent::kActionDown, 0, 0), 1); }, 105, 21));
}

TEST(MultiColumnTreeHeaderCursorTest, SeparatorsShowTheResizeCursorAndATitleCaptureTheMoveCursor)
{
    CursorLoggingNodeManager manager;
    TimerRootP root(new TimerRoot);
    intrusive_ptr<UI_MultiColumnTree> tree(new UI_MultiColumnTree(2, 18));
    tree->UI_SetLocalRectF(RectT<float>(0, 0, 300, 120));
    tree->UI_Show(true);
    root->ChildPushBack(tree);
    tree->Init(0);
    intrusive_ptr<UI_MultiColumnTreeHeaderRow> header(new UI_MultiColumnTreeHeaderRow(tree.get()));
    EXPECT_TRUE(header->UI_DoCursor(header.get(), PointT<float>(70, 5), 0));
    EXPECT_FALSE(header->UI_DoCursor(header.get(), PointT<float>(30, 5), 0));
    EXPECT_EQ(manager.cursors, std::vector<int>({15}));
    manager.cursors.clear();
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 30, 5), false);
    root->UI_DispatchCursor(PointT<float>(30, 5), 0, false);
    EXPECT_EQ(manager.cursors, std::vector<int>({14}));
    manager.EndInputCapture(true);
}
