// The multi-column tree's rows and model on a plain node tree: a row's child
// list and cell maps (cells moved between columns, a copied row that lets go
// of shared children), the opened rows in display order, every selection
// rule with the notification it sends and the selection it reports as the
// previous one, arrow keys and typed letters, sorting that keeps equal rows
// in order, the column widths that move and go with their cells, the
// content's size, and listeners that take rows away while the tree is
// calling them: rows that mark their own destruction show that no call ever
// reaches a destroyed row.
#include "ControlTestSupport.h"

#include "OS_ReceiveData.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeRow.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::CellView;
using zarnui::controls::UI_MultiColumnTree;
using zarnui::controls::UI_MultiColumnTreeRow;
using zarnui::ui::UI_SubView;
typedef UI_MultiColumnTree::RowP RowP;
typedef UI_MultiColumnTree::RowList RowList;

namespace {

// Used in two roles: as a move target it means "behind the last one", and as an answer from
// GetCellViewIndex it means "not found". It is written as a 32-bit value because unsigned long may
// be 64 bits wide, where a converted -1 would be a different number.
const unsigned long kEnd = 0xFFFFFFFFul;
const short kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27;
// Each modifier is a single bit, so several can be held in the one byte that Key and Click pass
// on.
const unsigned char kShift = 2, kCtrl = 4, kCaps = 8;

// The rows alive now: a row that is called after it went is not in it.
std::set<const UI_MultiColumnTreeRow*>& LiveRows()
{
    // The set stores base class pointers and compares addresses only, so a lookup can ask about a
    // destroyed row without touching its memory.
    static std::set<const UI_MultiColumnTreeRow*> live;
    return live;
}

// A row with a name that opens its protected parts and marks its own
// destruction.
class NamedRow : public UI_MultiColumnTreeRow {
public:
    explicit NamedRow(const std::string& n = "", bool open = true) : UI_MultiColumnTreeRow(open), name(n)
    {
        LiveRows().insert(this);
    }
    // Without this constructor the compiler's own copy would not register itself, and NameOf would
    // call a living copy DESTROYED. The added quote mark tells the copy from its source: "P"
    // becomes "P'".
    NamedRow(const NamedRow& other) : UI_MultiColumnTreeRow(other), name(other.name + "'")
    {
        LiveRows().insert(this);
    }
    // This body runs before the base class destructor, so a row already counts as gone while its
    // base part is being taken down.
    ~NamedRow() override { LiveRows().erase(this); }

    using UI_MultiColumnTreeRow::AppendChildRow;
    using UI_MultiColumnTreeRow::InsertChildRow;
    using UI_MultiColumnTreeRow::MoveCell;
    using UI_MultiColumnTreeRow::RemoveChildRow;
    using UI_MultiColumnTreeRow::SetCellRect;
    using UI_MultiColumnTreeRow::SetCellView;

    std::string name;
};
typedef intrusive_ptr<NamedRow> NamedRowP;

// The order of the checks matters. Null is answered first, then the address is looked up in
// LiveRows, and only a living row reaches dynamic_cast, which would be undefined behaviour on a
// destroyed object. A living row of another type gives "?".
std::string NameOf(const UI_MultiColumnTreeRow* row)
{
    if (!row)
        return "null";
    if (!LiveRows().count(row))
        return "DESTROYED";
    const NamedRow* named = dynamic_cast<const NamedRow*>(row);
    return named ? named->name : "?";
}

// Works for lists of RowP as well as NamedRowP, since it needs no more than get(). An empty list
// gives an empty string, which is why the expected notes contain texts such as "was  now A" with
// two spaces.
template <class List>
std::string Names(const List& rows)
{
    std::string out;
    for (const auto& row : rows)
        out += (out.empty() ? "" : " ") + NameOf(row.get());
    return out;
}

// Turns each char into one UTF-16 unit, which is correct for the plain ASCII names used in these
// tests.
zarnui::UTF16String Wide(const std::string& s) { return zarnui::UTF16String(s.begin(), s.end()); }

// Rows A B C D E; B open with B1 B2, D closed with D1. The opened rows are
// A B B1 B2 C D E. Every selection notification is logged as the previous
// selection and the new one; the sort text of a row is its name.
class MultiColumnTreeTest : public ::testing::Test {
public:
    // Puts a sized and shown tree under the root, initialises it, installs both callbacks and then
    // adds the rows. The rows go in without a layout, so a single Refresh at the end lists and
    // lays out the whole set.
    MultiColumnTreeTest()
    {
        tree->UI_SetLocalRectF(RectT<float>(0, 0, 300, 100));
        tree->UI_Show(true);
        root->ChildPushBack(tree);
        tree->Init(0);
        tree->SetRowsSelectionChangedCallback(
            boost::make_shared<UI_MultiColumnTree::RowsSelectionChangedFunctionP::element_type>(
                [this](const RowList& previous) {
                    // The tree hands over the previous selection, while Selected() asks it for the
                    // current one. The note therefore also proves that the change is complete by
                    // the time listeners are called.
                    notes.push_back("was " + Names(previous) + " now " + Selected());
                    // The note is written before the hook runs, so a hook that empties the tree
                    // cannot alter it. The test for a set hook is needed because calling an empty
                    // std::function throws.
                    if (onSelection)
                        onSelection();
                }));
        tree->SetCellSortDataFunction(boost::make_shared<UI_MultiColumnTree::CellSortDataFunctionP::element_type>(
            [this](RowP row, unsigned long) {
                // The finding is kept in a flag, which a test reads at its end. NameOf below is
                // still harmless for such a row, because it looks the address up before using it.
                if (!LiveRows().count(row.get()))
                    reachedDestroyed = true;
                ++sortReads;
                return Wide(NameOf(row.get()));
            }));
        a = Add("A");
        b = Add("B");
        b1 = Add("B1", b);
        b2 = Add("B2", b);
        c = Add("C");
        d = Add("D", nullptr, false);
        d1 = Add("D1", d);
        e = Add("E");
        Refresh();
    }
    // The body runs while the members still exist, so the capture has ended before the tree and
    // its rows are released.
    ~MultiColumnTreeTest() override { manager.EndInputCapture(true); }

    // Creates a row, appends it under the parent (null means top level) and returns it for the
    // fixture to hold. The layout is put off, so a test that adds rows calls Refresh before it
    // expects them in Opened(); CountRows sees them at once.
    NamedRowP Add(const std::string& name, RowP parent = nullptr, bool open = true)
    {
        NamedRowP row(new NamedRow(name, open));
        // A refused row answers -1. Checking it here makes a broken setup show up where it happens
        // and not in a later comparison.
        EXPECT_NE(tree->AppendRow(row, parent, true), -1);
        return row;
    }
    void Refresh()
    {
        tree->ComputeOpenedRowsList();
        tree->LayoutRows();
    }
    // Gives the rows in the order the tree keeps its selection, which is the order of selecting
    // and not of display. A Shift-click from C up to B reads "C B2 B1 B".
    std::string Selected() const
    {
        RowList rows;
        tree->GetSelectedRows(rows);
        return Names(rows);
    }
    std::string Opened() const { return Names(tree->GetOpenedRows()); }
    // Walks the top level by index, so it exercises CountRows(false) and GetRow together and shows
    // the stored order, whether or not the opened rows have been listed again.
    std::string TopLevel() const
    {
        std::string out;
        for (unsigned long i = 0; i < tree->CountRows(false); ++i)
            out += (i ? " " : "") + NameOf(tree->GetRow(i).get());
        return out;
    }
    // Reads the row's own child list, so it also shows children that a closed row hides.
    std::string Children(const RowP& row) const { return Names(row->GetChildRows()); }
    // Selects silently, in this order, so that the setup sends nothing.
    void Preselect(std::initializer_list<RowP> rows)
    {
        // The second argument, false, adds to the selection instead of replacing it, and the third
        // keeps it silent. The last row given becomes the most recent one, from which the arrow
        // keys start.
        for (const RowP& row : rows)
            tree->SelectRow(row, false, true);
    }
    // Hands the event straight to the tree, so no focus is needed. The answer tells whether the
    // tree took the key for itself.
    bool Key(short osCode, unsigned char mods = 0) { return tree->UI_DoKeyboardEvent(tree.get(), KeyDown(osCode, mods)); }
    bool Type(char ch) { return tree->UI_DoKeyboardEvent(tree.get(), Char(static_cast<unsigned short>(ch))); }
    // Both halves are needed: with multiple selections, a press on a row that is already selected
    // changes nothing until the release, so a press alone would leave such a click unfinished.
    void Click(const RowP& row, unsigned char mods = 0)
    {
        tree->SelectRowsLogicallyOnMouseDown(row, mods);
        tree->SelectRowsLogicallyOnMouseUp(row, mods);
    }
    // Lets the case tables name rows by text. It looks at the handles the fixture holds now; a
    // handle that was reset reads as "null" and so matches none of the names. An unknown name
    // gives a null row.
    RowP Row(const char* name) const
    {
        for (const NamedRowP& row : {a, b, b1, b2, c, d, d1, e})
            if (NameOf(row.get()) == name)
                return row;
        return RowP();
    }

    // Members are destroyed in reverse order of declaration, so the row handles and the tree go
    // before the root, and the manager goes last.
    TestNodeManager manager;
    TimerRootP root{new TimerRoot};
    // Three columns and rows 18 high; the expected content sizes and widths below are worked out
    // from these numbers.
    intrusive_ptr<UI_MultiColumnTree> tree{new UI_MultiColumnTree(3, 18)};
    NamedRowP a, b, b1, b2, c, d, d1, e;
    Log notes;
    std::function<void()> onSelection;
    int sortReads = 0;
    // Set by the sort text function above and by the checks in the last test. Nothing sets it
    // back, so one bad call at any point of a test stays visible to its end.
    bool reachedDestroyed = false;
};

// Gives the widths from left to right with spaces between, for example "10 20 30", so that a whole
// row of columns compares as one string.
std::string Widths(const UI_MultiColumnTree& tree)
{
    std::string out;
    for (unsigned long i = 0; i < tree.GetNumberOfColumns(); ++i)
        out += (i ? " " : "") + Fmt(tree.GetColumnWidth(i));
    return out;
}

} // namespace

// --- rows ------------------------------------------------------------------------------------------

TEST(MultiColumnTreeRowTest, MovingACellRenumbersBothMapsWithTheCellBeforeTheTarget)
{
    // Cells K L M N are told apart by their rectangles' left edges.
    struct Case {
        // The target is counted before the move, and the cell lands in front of the cell that
        // stood there. From 0 to 2 takes K out and puts it before M, giving L K M N; from 1 to 3
        // puts L before N, giving K M L N.
        const char* name;
        unsigned long from, to;
        const char* order;
    } cases[] = {
        {"first before the third", 0, 2, "K L M N -> L K M N"},
        {"first to the end", 0, kEnd, "K L M N -> L M N K"},
        {"last before the first", 3, 0, "K L M N -> N K L M"},
        {"second before the last", 1, 3, "K L M N -> K M L N"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        NamedRowP row(new NamedRow);
        std::vector<intrusive_ptr<UI_SubView>> views;
        for (unsigned long i = 0; i < 4; ++i) {
            views.push_back(new CellView(row.get()));
            row->SetCellView(i, views.back());
            // The left edge equals the cell's starting index, which makes the rectangle a name
            // tag: left 2 is cell M, whose view is views[2].
            row->SetCellRect(i, RectT<float>(float(i), 0, 10, 18));
        }
        row->MoveCell(cs.from, cs.to);
        std::string order = "K L M N ->";
        for (unsigned long i = 0; i < 4; ++i) {
            // The letter is recovered from the rectangle alone. The two checks below then ask for
            // the view by index and for the index by view, so a move that renumbered one map and
            // not the other would fail.
            const char cell = char('K' + int(row->GetCellRect(i).left));
            order += std::string(" ") + cell;
            // The view goes with its rectangle.
            EXPECT_EQ(row->GetCellView(i), views[cell - 'K']);
            EXPECT_EQ(row->GetCellViewIndex(*views[cell - 'K']), i);
        }
        EXPECT_EQ(order, cs.order);
    }
}

TEST(MultiColumnTreeRowTest, MovingCellsOfARowWithoutViewsLeavesNullViewsAndBadMovesAreRefused)
{
    NamedRowP row(new NamedRow);
    // The left edges start at 1 and not at 0, so a stored rectangle cannot be mistaken for the
    // empty one that a missing cell answers with.
    row->SetCellRect(0, RectT<float>(1, 0, 5, 5));
    row->SetCellRect(1, RectT<float>(2, 0, 5, 5));
    row->SetCellRect(2, RectT<float>(3, 0, 5, 5));
    EXPECT_FALSE(row->HasCellViews());
    // The third cell goes to the front, so the left edges now read 3, 1, 2. The row had no views
    // before, and the move leaves it with entries that hold null.
    row->MoveCell(2, 0);
    EXPECT_TRUE(row->HasCellViews());
    EXPECT_EQ(row->GetCellView(0), nullptr);
    EXPECT_EQ(row->GetCellRect(0).left, 3);
    // A cell that is not there, a target past the cells, and a cell onto
    // itself.
    for (std::pair<unsigned long, unsigned long> bad : {std::make_pair(3ul, 0ul), std::make_pair(0ul, 3ul),
                                                        std::make_pair(1ul, 1ul), std::make_pair(kEnd, 0ul)}) {
        SCOPED_TRACE(std::to_string(bad.first) + " to " + std::to_string(bad.second));
        // After each refused move the three edges must still read 3, 1, 2, which shows that the
        // arguments are checked before anything is changed. The last pair shows that kEnd is a
        // target only and not a source.
        EXPECT_TRUE(RaisesError([&] { row->MoveCell(bad.first, bad.second); }, 105, 25));
        EXPECT_EQ(row->GetCellRect(0).left, 3);
        EXPECT_EQ(row->GetCellRect(1).left, 1);
        EXPECT_EQ(row->GetCellRect(2).left, 2);
    }
    // Nothing stored answers with an empty rectangle and no view.
    EXPECT_EQ(row->GetCellRect(7), RectT<float>(0, 0, 0, 0));
    intrusive_ptr<UI_SubView> stranger(new CellView);
    EXPECT_EQ(row->GetCellViewIndex(*stranger), kEnd);
}

TEST(MultiColumnTreeRowTest, ChildOperationsAnswerWithTheChildsIndexOrMinusOne)
{
    NamedRowP parent(new NamedRow("P")), x(new NamedRow("X")), y(new NamedRow("Y")), z(new NamedRow("Z")),
        w(new NamedRow("W")), stranger(new NamedRow("S"));
    // The child list grows step by step: X, then X Y, then Z X Y once Z goes in front, then Z X Y
    // W. W lands at index 3, the number of children before it came.
    EXPECT_EQ(parent->AppendChildRow(nullptr), -1);
    EXPECT_EQ(parent->AppendChildRow(x), 0);
    EXPECT_EQ(parent->AppendChildRow(y), 1);
    EXPECT_EQ(parent->InsertChildRow(z, nullptr), 0) << "a null reference puts the row first";
    EXPECT_EQ(parent->InsertChildRow(w, y), 3) << "after the last child: the old count";
    // The reference row is no child of the parent, so the insertion is refused. The null parent
    // checked further down shows that a refused row is not adopted halfway.
    EXPECT_EQ(parent->InsertChildRow(stranger, stranger), -1);
    EXPECT_EQ(parent->InsertChildRow(nullptr, x), -1);
    EXPECT_EQ(Names(parent->GetChildRows()), "Z X Y W");
    EXPECT_EQ(stranger->GetParentRow(), nullptr);
    EXPECT_EQ(w->GetParentRow(), parent);
    EXPECT_EQ(parent->GetChildRowIndex(stranger), -1);
    EXPECT_EQ(parent->GetChildRowIndex(y), 2);
    // Four children have the indices 0 to 3, so 4 is the first one past the end and answers null
    // instead of raising an error.
    EXPECT_EQ(parent->GetChildRow(4), nullptr);
    EXPECT_EQ(NameOf(parent->GetChildRow(3).get()), "W");
    EXPECT_FALSE(parent->RemoveChildRow(stranger));
    EXPECT_TRUE(parent->RemoveChildRow(x));
    EXPECT_EQ(x->GetParentRow(), nullptr);
    EXPECT_EQ(Names(parent->GetChildRows()), "Z Y W");
}

TEST(MultiColumnTreeRowTest, DestroyingARowFreesItsDescendantsButACopyLeavesTheSourceWhole)
{
    // These two handles outlive the parent in the block below, so the rows can still be asked
    // about their links after it is gone.
    NamedRowP child(new NamedRow("C")), grandchild(new NamedRow("G"));
    child->AppendChildRow(grandchild);
    {
        NamedRowP parent(new NamedRow("P"));
        parent->AppendChildRow(child);
        {
            // The copy shares the children, which keep the source as parent.
            NamedRowP copy(new NamedRow(*parent));
            EXPECT_EQ(Names(copy->GetChildRows()), "C");
            // The count belongs to the object and is not copied along with its contents: the new
            // row is held by this one handle only.
            EXPECT_EQ(copy->GetReferenceCount(), 1);
        }
        // The copy has just been destroyed. Its end must not clear the parent of a child it merely
        // shared, nor take that child's own subtree apart.
        EXPECT_EQ(child->GetParentRow(), parent);
        EXPECT_EQ(Names(child->GetChildRows()), "G");
        EXPECT_EQ(grandchild->GetParentRow(), child);
    }
    // With the real parent gone the subtree is taken apart all the way down: the child loses its
    // parent and its own child list, even though the handles here keep both rows alive.
    EXPECT_EQ(child->GetParentRow(), nullptr);
    EXPECT_TRUE(child->GetChildRows().empty());
    EXPECT_EQ(grandchild->GetParentRow(), nullptr);
}

// --- opened rows and structure -----------------------------------------------------------------

TEST_F(MultiColumnTreeTest, OpenedRowsListEveryShownRowDepthFirstAndFollowOpeningAndClosing)
{
    EXPECT_EQ(Opened(), "A B B1 B2 C D E");
    EXPECT_EQ(tree->CountRows(false), 5u);
    EXPECT_EQ(tree->CountRows(true), 8u);
    // Grandchildren are descendants too.
    Add("B11", b1);
    EXPECT_EQ(tree->CountRows(true), 9u);
    // B11 is taken out again so that the lists below deal with the original rows only.
    tree->RemoveChildRows(b1, true);
    // Opening and closing list the rows again by themselves; no Refresh is needed between these
    // calls and the checks.
    tree->OpenRow(d);
    EXPECT_EQ(Opened(), "A B B1 B2 C D D1 E");
    tree->CloseRow(b);
    EXPECT_EQ(Opened(), "A B C D D1 E");
    // The children of a row with a custom child stand behind the child.
    tree->OpenRow(b);
    // B is open here, and its children are hidden all the same. A walk over the shown rows
    // therefore has to ask both for the open state and for a custom child.
    tree->SetRowHasCustomChild(b, true, 40);
    EXPECT_EQ(Opened(), "A B C D D1 E");
    EXPECT_EQ(NameOf(tree->GetNextOpenedRow(b).get()), "C");
    EXPECT_EQ(NameOf(tree->GetPreviousOpenedRow(a).get()), "null");
    EXPECT_EQ(NameOf(tree->GetNextOpenedRow(e).get()), "null");
    EXPECT_EQ(NameOf(tree->GetNextOpenedRow(b1).get()), "null") << "not shown";
    EXPECT_EQ(NameOf(tree->GetNextOpenedRow(nullptr).get()), "null");
    // Out of range: null and -1.
    EXPECT_EQ(tree->GetRow(5), nullptr);
    // Indices count the top level only: B1 is a child and has none, while E is 4 even though three
    // more rows belong to B and D before it.
    EXPECT_EQ(tree->GetRowIndex(b1), -1);
    EXPECT_EQ(tree->GetRowIndex(nullptr), -1);
    EXPECT_EQ(tree->GetRowIndex(e), 4);
    EXPECT_FALSE(tree->IsRowOpen(nullptr));
    EXPECT_FALSE(tree->IsRowVisible(a)) << "nothing drawn yet";
}

TEST_F(MultiColumnTreeTest, TheContentIsAsHighAsTheOpenedRowsWithOnePixelEachAndBothAroundAnOpenCustomChild)
{
    // A lambda and not a stored value, because the rectangle is read again after each change to
    // the tree.
    const auto content = [&] { return tree->GetScrollView()->GetContentRectF(); };
    // Three columns of 70, one pixel each, and 10 to spare.
    EXPECT_EQ(content(), RectT<float>(0, 0, 10 + 3 * 71, 7 * 19));
    tree->SetRowHasCustomChild(c, true, 30);
    // The custom child adds its own height and one pixel: 133 for the seven rows plus 30 plus 1
    // gives 164.
    EXPECT_EQ(content().height, 7 * 19 + 30 + 1);
    bool custom = false;
    // This height leaves the separating pixels out: 7 rows of 18 make 126, and the child of 30
    // brings it to 156. The argument is an output that tells whether an open custom child was met.
    EXPECT_EQ(tree->GetOpenedRowsHeight(custom), 7 * 18 + 30);
    EXPECT_TRUE(custom);
    tree->RemoveAllRows();
    // With no rows left the height does not drop to 0 but stays at 10, and the width still follows
    // from the columns.
    EXPECT_EQ(content(), RectT<float>(0, 0, 10 + 3 * 71, 10));
    EXPECT_EQ(Opened(), "");
}

TEST_F(MultiColumnTreeTest, RowsAreAddedOnlyAfterInitAndNeverTwice)
{
    intrusive_ptr<UI_MultiColumnTree> fresh(new UI_MultiColumnTree(2, 18));
    // Before Init an addition is refused by its return value, -1 or null, and raises no error. The
    // misuses in the table below do raise one.
    EXPECT_EQ(fresh->AppendRow(NamedRowP(new NamedRow("X")), nullptr, false), -1);
    EXPECT_EQ(fresh->CreateAndAppendRow(nullptr, false), nullptr);
    EXPECT_EQ(tree->AppendRow(nullptr, nullptr, false), -1);
    EXPECT_EQ(tree->InsertRow(NamedRowP(new NamedRow("X")), nullptr, b1, false), -1) << "after a row not top-level";
    // Listed twice or under its own child, a row would make the walks loop.
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a top-level row again", [&] { tree->AppendRow(a, nullptr, false); }},
        {"a child at the top level", [&] { tree->InsertRow(b1, nullptr, nullptr, false); }},
        {"a row under its own child", [&] { tree->AppendRow(b, b1, false); }},
        {"a row under itself", [&] { tree->AppendRow(NamedRowP(new NamedRow), nullptr, false); }},
    };
    // Here the same new row has to be both the child and the parent, so it needs a named local;
    // this call takes the place of the one in the table's fourth entry.
    cases[3].call = [&] {
        NamedRowP lone(new NamedRow("L"));
        tree->AppendRow(lone, lone, false);
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_TRUE(RaisesError(cs.call, 105, 25));
        // The list is compared after each refusal, since a row linked in before the error was
        // raised would show up here.
        EXPECT_EQ(Opened(), "A B B1 B2 C D E");
    }
    EXPECT_TRUE(RaisesError([&] { tree->SetRowHasCustomChild(nullptr, true, 10); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { tree->Init(0); }, 105, 25)) << "a second Init";
    EXPECT_TRUE(RaisesError([&] { tree->SetRowHasCustomChild(c, true, -1); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { tree->SetRowHeight(-1); }, 105, 25));
    EXPECT_EQ(tree->GetRowHeight(), 18);
    // The row goes in behind C, whose index is 2, so it gets 3, and D and E move up by one.
    EXPECT_EQ(tree->InsertRow(NamedRowP(new NamedRow("X")), nullptr, c, false), 3);
    EXPECT_EQ(TopLevel(), "A B C X D E");
}

TEST_F(MultiColumnTreeTest, RemovingRowsDeselectsThemWithTheirDescendantsAndSelectsTheFirstWhenNoneMayBeSelected)
{
    Preselect({b1, b2, c});
    // The second argument of RemoveRow asks for top-level rows only; it does not make the call
    // silent. B itself was not selected, yet B1 and B2 leave the selection with it, in one
    // notification.
    tree->RemoveRow(b, false);
    EXPECT_EQ(Selected(), "C");
    EXPECT_EQ(notes, Log({"was B1 B2 C now C"}));
    EXPECT_EQ(Opened(), "A C D E");
    notes.clear();
    // A child row (not top-level only) leaves with its subtree.
    tree->OpenRow(d);
    Preselect({d1});
    // D1 is a child of D, so a call limited to the top level leaves the tree as it is. The same
    // call with false then finds the row at its depth.
    tree->RemoveRow(d1, true);
    EXPECT_EQ(Opened(), "A C D D1 E") << "top level only";
    tree->RemoveRow(d1, false);
    EXPECT_EQ(Opened(), "A C D E");
    EXPECT_EQ(Selected(), "C");
    notes.clear();
    // RemoveChildRows: one notification per direct child whose subtree was
    // selected; silent sends none.
    NamedRowP x = Add("X", a), y = Add("Y", a), y1 = Add("Y1", y);
    Refresh();
    Preselect({x, y1});
    tree->RemoveChildRows(a, false);
    // C is still selected from before. Removing X gives the first note, and removing Y takes its
    // child Y1 out of the selection and gives the second.
    EXPECT_EQ(notes, Log({"was C X Y1 now C Y1", "was C Y1 now C"}));
    EXPECT_EQ(Children(a), "");
    // The removed subtree is taken apart, so Y1 has no parent any more although both rows are
    // still held here.
    EXPECT_EQ(y1->GetParentRow(), nullptr);
    notes.clear();
    NamedRowP z = Add("Z", e);
    Refresh();
    Preselect({z});
    tree->RemoveChildRows(e, true);
    EXPECT_EQ(Selected(), "C");
    EXPECT_TRUE(notes.empty()) << "silent";
    // With "none selected" off, emptying the selection selects the first row.
    tree->SetSupportNoneSelected(false);
    tree->RemoveRow(c, false);
    EXPECT_EQ(Selected(), "A");
    // Two notifications are sent, one for the selection that became empty and one for the first
    // row that took its place, so a listener does see the empty state in between.
    EXPECT_EQ(notes, Log({"was C now ", "was  now A"}));
    // A new tree with "none selected" off selects its first appended row.
    intrusive_ptr<UI_MultiColumnTree> fresh(new UI_MultiColumnTree(1, 18));
    fresh->Init(0);
    fresh->SetSupportNoneSelected(false);
    // The first row is selected as it arrives. The second one appended after it must leave that
    // selection alone.
    const RowP first = fresh->CreateAndAppendRow(nullptr, false);
    fresh->CreateAndAppendRow(nullptr, false);
    RowList selected;
    fresh->GetSelectedRows(selected);
    EXPECT_EQ(selected, RowList({first}));
}

TEST_F(MultiColumnTreeTest, ATreeLetsGoOfEveryRowAndAHeaderOrContentViewThatOutlivesItNoLongerReachesIt)
{
    // Held on purpose past the end of the tree, so that its link back can be read at the bottom of
    // the test.
    intrusive_ptr<zarnui::ui::UI_SubView> content = tree->GetContentView();
    tree->SetSupportMultipleSelections(true);
    // With the rows selected, the selection holds on to them as well as the row lists do, so the
    // tree has to let go of both.
    tree->SelectAllRows(true);
    a.reset(), b.reset(), b1.reset(), b2.reset(), c.reset(), d.reset(), d1.reset(), e.reset();
    // The fixture's handles are gone, so the rows still alive are kept by the tree. Without this
    // check the empty set at the end would prove little.
    EXPECT_FALSE(LiveRows().empty());
    // The root holds the tree too. Both this reference and the fixture's have to go before the
    // tree is destroyed.
    root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(tree));
    tree.reset();
    EXPECT_TRUE(LiveRows().empty());
    EXPECT_EQ(static_cast<zarnui::controls::UI_MultiColumnTreeInnerView*>(content.get())->GetTree(), nullptr);
}

// --- selection -----------------------------------------------------------------------------------

TEST_F(MultiColumnTreeTest, SelectionRulesSendOneNotificationWithThePreviousSelection)
{
    struct Case {
        // The order of the names in both the starting and the expected selection counts, as it is
        // the order of selecting. The expected notes are compared as a whole list, so a
        // notification too many fails as well as a missing one.
        const char* name;
        bool multiple;
        std::vector<const char*> before;
        std::function<void(MultiColumnTreeTest&)> act;
        const char* after;
        Log notes;
    } cases[] = {
        {"the only selected row again, exclusively", false, {"C"},
         [](MultiColumnTreeTest& t) { t.tree->SelectRow(t.c, true, false); }, "C", {}},
        {"one of two rows, exclusively", true, {"A", "C"},
         [](MultiColumnTreeTest& t) { t.tree->SelectRow(t.c, true, false); }, "C", {"was A C now C"}},
        {"a selected row, adding", true, {"A", "C"},
         [](MultiColumnTreeTest& t) { t.tree->SelectRow(t.a, false, false); }, "A C", {}},
        {"a new row, adding", true, {"A"}, [](MultiColumnTreeTest& t) { t.tree->SelectRow(t.e, false, false); }, "A E",
         {"was A now A E"}},
        {"a silent change", true, {"A"}, [](MultiColumnTreeTest& t) { t.tree->SelectRow(t.e, true, true); }, "E", {}},
        {"deselecting all through a row not selected", true, {"A", "C"},
         [](MultiColumnTreeTest& t) { t.tree->DeselectRow(t.e, true, false); }, "", {"was A C now "}},
        {"deselecting a row not selected", true, {"A"},
         [](MultiColumnTreeTest& t) { t.tree->DeselectRow(t.e, false, false); }, "A", {}},
        {"deselecting one row", true, {"A", "C"}, [](MultiColumnTreeTest& t) { t.tree->DeselectRow(t.a, false, false); },
         "C", {"was A C now C"}},
        {"deselecting all of nothing", true, {}, [](MultiColumnTreeTest& t) { t.tree->DeselectAllRows(false); }, "", {}},
        {"selecting all: opened rows only, most recent last", true, {"C"},
         [](MultiColumnTreeTest& t) { t.tree->SelectAllRows(false); }, "A B B1 B2 C D E", {"was C now A B B1 B2 C D E"}},
        {"selecting all again still tells", true, {},
         [](MultiColumnTreeTest& t) {
             // The silent call prepares the full selection, so the second call changes nothing and
             // still has to notify, with the same rows before and after.
             t.tree->SelectAllRows(true);
             t.tree->SelectAllRows(false);
         },
         "A B B1 B2 C D E", {"was A B B1 B2 C D E now A B B1 B2 C D E"}},
        {"a press, single selection", false, {"A"}, [](MultiColumnTreeTest& t) { t.Click(t.c); }, "C", {"was A now C"}},
        {"a press with Ctrl, single selection", false, {"A"}, [](MultiColumnTreeTest& t) { t.Click(t.c, kCtrl); }, "C",
         {"was A now C"}},
        {"a press on a selected row keeps the selection until the release", true, {"A", "C"},
         [](MultiColumnTreeTest& t) {
             // The selection between press and release goes into the log, so the expected notes
             // prove that the change came with the release and not before it.
             t.tree->SelectRowsLogicallyOnMouseDown(t.a, 0);
             t.notes.push_back("down: " + t.Selected());
             t.tree->SelectRowsLogicallyOnMouseUp(t.a, 0);
         },
         "A", {"down: A C", "was A C now A"}},
        {"Ctrl adds", true, {"A"}, [](MultiColumnTreeTest& t) { t.Click(t.c, kCtrl); }, "A C", {"was A now A C"}},
        {"Ctrl takes away", true, {"A", "C"}, [](MultiColumnTreeTest& t) { t.Click(t.a, kCtrl); }, "C", {"was A C now C"}},
        {"Shift below the anchor adds the rows between", true, {"B"}, [](MultiColumnTreeTest& t) { t.Click(t.c, kShift); },
         "B B1 B2 C", {"was B now B B1 B2 C"}},
        {"Shift above the anchor adds upwards", true, {"C"}, [](MultiColumnTreeTest& t) { t.Click(t.b, kShift); },
         "C B2 B1 B", {"was C now C B2 B1 B"}},
        {"Shift on a selected row trims the far end", true, {"B"},
         [](MultiColumnTreeTest& t) {
             // From B down to D the first click adds B1, B2, C and D. The second click lands on
             // B2, which is already selected, and drops C and D beyond it, so B remains as the
             // start.
             t.Click(t.d, kShift);
             t.Click(t.b2, kShift);
         },
         "B B1 B2", {"was B now B B1 B2 C D", "was B B1 B2 C D now B B1 B2"}},
        {"Shift with nothing selected selects the row", true, {}, [](MultiColumnTreeTest& t) { t.Click(t.c, kShift); }, "C",
         {"was  now C"}},
        {"Shift from an anchor that is not shown does nothing", true, {"D1"},
         [](MultiColumnTreeTest& t) { t.Click(t.a, kShift); }, "D1", {}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // The cases share one tree, so each starts from an empty selection and sets its own mode.
        // The log is cleared after the setup, which leaves in it only what the tested action
        // sends.
        tree->DeselectAllRows(true);
        tree->SetSupportMultipleSelections(cs.multiple);
        for (const char* name : cs.before)
            tree->SelectRow(Row(name), false, true);
        notes.clear();
        cs.act(*this);
        EXPECT_EQ(Selected(), cs.after);
        EXPECT_EQ(notes, cs.notes);
    }
}

TEST_F(MultiColumnTreeTest, ArrowKeysMoveExtendAndStepBackTheSelection)
{
    struct Case {
        // The opened rows are checked along with the selection, because Left and Right may open or
        // close a row instead of moving. In the last case C is the most recent row; Down heads for
        // D, which is already selected, and without Shift the selection ends up empty.
        const char* name;
        bool multiple;
        std::vector<const char*> before;
        std::vector<std::pair<short, unsigned char>> keys;
        const char* after;
        const char* opened;
    } cases[] = {
        {"Up with nothing selected takes the first row", false, {}, {{kUp, 0}}, "A", "A B B1 B2 C D E"},
        {"Down with nothing selected takes the first row", false, {}, {{kDown, 0}}, "A", "A B B1 B2 C D E"},
        {"Left with nothing selected takes the first row", false, {}, {{kLeft, 0}}, "A", "A B B1 B2 C D E"},
        {"Right with nothing selected takes the first row", false, {}, {{kRight, 0}}, "A", "A B B1 B2 C D E"},
        {"a row under a closed parent has no neighbours", false, {"D1"}, {{kDown, 0}}, "D1", "A B B1 B2 C D E"},
        {"Up on the first row stays", false, {"A"}, {{kUp, 0}}, "A", "A B B1 B2 C D E"},
        {"Down on the last row stays", false, {"E"}, {{kDown, 0}}, "E", "A B B1 B2 C D E"},
        {"Down walks into open children", false, {"B"}, {{kDown, 0}, {kDown, 0}}, "B2", "A B B1 B2 C D E"},
        {"Left closes an open parent and keeps it selected", false, {"B"}, {{kLeft, 0}}, "B", "A B C D E"},
        {"Right opens a closed parent and keeps it selected", false, {"D"}, {{kRight, 0}}, "D",
         "A B B1 B2 C D D1 E"},
        {"Left on a leaf goes up", false, {"C"}, {{kLeft, 0}}, "B2", "A B B1 B2 C D E"},
        {"Right on a leaf goes down", false, {"C"}, {{kRight, 0}}, "D", "A B B1 B2 C D E"},
        {"Caps Lock does not count as a modifier", false, {"C"}, {{kDown, kCaps}}, "D", "A B B1 B2 C D E"},
        {"Shift extends", true, {"C"}, {{kDown, kShift}, {kDown, kShift}}, "C D E", "A B B1 B2 C D E"},
        {"Shift steps back over the rows passed", true, {"C"}, {{kDown, kShift}, {kDown, kShift}, {kUp, kShift}},
         "C D", "A B B1 B2 C D E"},
        {"Shift without multiple selections moves", false, {"C"}, {{kDown, kShift}}, "D", "A B B1 B2 C D E"},
        {"stepping back without Shift clears", true, {"D", "C"}, {{kDown, 0}}, "", "A B B1 B2 C D E"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        tree->DeselectAllRows(true);
        // The cases for Left and Right leave B closed or D open, so both are put back before each
        // case.
        tree->OpenRow(b);
        tree->CloseRow(d);
        tree->SetSupportMultipleSelections(cs.multiple);
        for (const char* name : cs.before)
            tree->SelectRow(Row(name), false, true);
        // The keys are taken in each of these cases, even where the selection cannot move, such as
        // Up on the first row.
        for (const auto& key : cs.keys)
            EXPECT_TRUE(Key(key.first, key.second));
        EXPECT_EQ(Selected(), cs.after);
        EXPECT_EQ(Opened(), cs.opened);
    }
    // Other keys and modifiers are not the tree's.
    EXPECT_FALSE(Key(kDown, kCtrl));
    // This code lies just below the four arrow codes, so it checks the lower edge of the range the
    // tree accepts.
    EXPECT_FALSE(Key(0x24));
    EXPECT_FALSE(tree->UI_DoKeyboardEvent(tree.get(), zarnui::ui::KeyboardEvent(
                                                          zarnui::ui::KeyboardEvent::kActionKeyUp, 0, kDown, 0,
                                                          false, zarnui::ui::OS_Event())));
}

TEST_F(MultiColumnTreeTest, ARowNeverDrawnScrollsTheViewToItsTop)
{
    // 7 rows of 19 in a view about 100 high: there is room to scroll.
    const auto top = [&] { return tree->GetScrollView()->GetViewedContentRectF().top; };
    // The content is 133 high and the view about 100, so roughly 33 can be scrolled and a shift of
    // 30 fits. The negative offset moves the viewed part down.
    tree->GetScrollView()->OffsetScroll(PointT<float>(0, -30), nullptr, nullptr, true);
    // An ASSERT, because the checks for 0 below would pass without any scrolling by the tree if
    // the view had never left the top.
    ASSERT_GT(top(), 0);
    EXPECT_TRUE(Key(kDown));
    EXPECT_EQ(Selected(), "A");
    EXPECT_EQ(top(), 0);
    tree->GetScrollView()->OffsetScroll(PointT<float>(0, -30), nullptr, nullptr, true);
    tree->CreateAndAppendRow(nullptr, false);
    EXPECT_EQ(top(), 0) << "a new row";
}

TEST_F(MultiColumnTreeTest, ShiftArrowAfterACtrlClickFirstCollapsesToTheMostRecentRow)
{
    tree->SetSupportMultipleSelections(true);
    Click(a);
    Click(c, kCtrl);
    Click(e, kCtrl);
    EXPECT_EQ(Selected(), "A C E");
    notes.clear();
    EXPECT_TRUE(Key(kUp, kShift));
    // One key sends two notifications here: first the selection shrinks to E, the row clicked
    // last, then it grows by D above it. C, although it was selected, is not kept through the
    // first step.
    EXPECT_EQ(notes, Log({"was A C E now E", "was E now E D"}));
    // The flag went with the key: the next one extends.
    EXPECT_TRUE(Key(kUp, kShift));
    EXPECT_EQ(Selected(), "E D C");
}

TEST_F(MultiColumnTreeTest, ATypedLetterSelectsTheNextRowStartingWithItAndWrapsOnce)
{
    NamedRowP bb(new NamedRow("bx"));
    // D is closed, so the new row is shown directly between D and E. Its lower case name makes the
    // matches below prove that case is ignored in both the typed letter and the text.
    tree->InsertRow(bb, nullptr, d, true);
    Refresh();
    // Opened: A B B1 B2 C D bx E
    EXPECT_TRUE(Type('b'));
    EXPECT_EQ(Selected(), "B");
    EXPECT_TRUE(Type('B'));
    EXPECT_EQ(Selected(), "B1");
    EXPECT_TRUE(Type('b'));
    EXPECT_TRUE(Type('b'));
    EXPECT_EQ(Selected(), "bx");
    EXPECT_TRUE(Type('b'));
    EXPECT_EQ(Selected(), "B") << "wrapped to the top";
    // A letter without a match is not taken, and the selection stays where it was.
    EXPECT_FALSE(Type('q'));
    EXPECT_EQ(Selected(), "B");
    tree->SetSupportNonArrowKeysToSelectRow(false);
    EXPECT_FALSE(Type('c'));
    tree->SetSupportNonArrowKeysToSelectRow(true);
    tree->SetCellSortDataFunction(nullptr);
    EXPECT_FALSE(Type('c')) << "without sort texts nothing matches";
}

// --- sorting -------------------------------------------------------------------------------------

TEST_F(MultiColumnTreeTest, SortingIsStableSortsOpenSubtreesAndLeavesClosedOnesForTheirOpening)
{
    // D0 and B0 are appended behind their higher siblings, so both child lists start out of order
    // and a sort that reaches them can be seen.
    Add("D0", d);
    Add("B0", b);
    Refresh();
    tree->SortTree();
    EXPECT_EQ(TopLevel(), "A B C D E") << "no sorting function, no change";
    // Wraps a comparison of names as the tree's sorting function. The comparison has to be strict,
    // so equal names give false both ways round.
    const auto by = [&](std::function<bool(const std::string&, const std::string&)> less) {
        tree->SetRowSortingFunction(boost::make_shared<UI_MultiColumnTree::RowSortingFunctionP::element_type>(
            [less](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) { return less(NameOf(x), NameOf(y)); }));
    };
    // Descending by the first letter only: B's children all tie.
    by([](const std::string& x, const std::string& y) { return x[0] > y[0]; });
    tree->SortTree();
    EXPECT_EQ(TopLevel(), "E D C B A");
    // B1, B2 and B0 share their first letter and so count as equal. They keep the order in which
    // they were added.
    EXPECT_EQ(Children(b), "B1 B2 B0");
    EXPECT_EQ(Opened(), "E D C B B1 B2 B0 A");
    // By the whole name: the closed row's children wait for its opening.
    by([](const std::string& x, const std::string& y) { return x < y; });
    tree->SortTree();
    EXPECT_EQ(Opened(), "A B B0 B1 B2 C D E");
    // D is closed while the tree is sorted, so its children still stand as they were added.
    // Opening D below brings them into order.
    EXPECT_EQ(Children(d), "D1 D0");
    tree->OpenRow(d);
    EXPECT_EQ(Children(d), "D0 D1");
    // A sorting function that sorts again from inside the sort changes
    // nothing under it.
    int nested = 0;
    by([&](const std::string& x, const std::string& y) {
        // Only the first comparison starts the inner sort. Without the counter, an inner sort that
        // did run would call back into this function and start yet another one.
        if (nested++ == 0)
            tree->SortTreeOnly();
        return x > y;
    });
    tree->SortTree();
    EXPECT_EQ(TopLevel(), "E D C B A");
    by([](const std::string& x, const std::string& y) { return x < y; });
    tree->SortTree();
    // An insertion sorts; an append does not.
    tree->InsertRow(NamedRowP(new NamedRow("AA")), nullptr, e, false);
    // The row was inserted behind E, but the sorting function is applied at once and moves it
    // between A and B.
    EXPECT_EQ(TopLevel(), "A AA B C D E");
    tree->AppendRow(NamedRowP(new NamedRow("0")), nullptr, false);
    // By name "0" would come before A; it stays last because appending does not sort.
    EXPECT_EQ(TopLevel(), "A AA B C D E 0");
}

// The rows a tree shows, found from its rows as a host reads them: depth
// first, under open rows without a custom child.
std::string ShownRows(const UI_MultiColumnTree& tree)
{
    // This walk uses only the rows and their child lists, never the tree's own opened list, so it
    // can serve as an independent check of that list.
    std::string out;
    // A std::function, since the lambda has to call itself by name; it captures itself by
    // reference and is used only while this function runs.
    std::function<void(const RowP&)> walk = [&](const RowP& row) {
        out += (out.empty() ? "" : " ") + NameOf(row.get());
        if (row->IsOpen() && !row->HasCustomChild())
            for (const RowP& child : row->GetChildRows())
                walk(child);
    };
    for (unsigned long i = 0; i < tree.CountRows(false); ++i)
        walk(tree.GetRow(i));
    return out;
}

TEST_F(MultiColumnTreeTest, AfterASortTheOpenedRowsAndTheirNeighboursAreThoseOfTheSortedTree)
{
    // Rows added without a layout are not listed yet when the sort comes;
    // C's children stand behind its custom child, D's under a closed row.
    tree->SetRowHasCustomChild(c, true, 30);
    // The third character decides whether the new row starts open: B11 does and B12 does not.
    // Neither has children, so the difference must not show in the lists.
    for (const char* name : {"B11", "B12"})
        Add(name, b1, name[2] == '1');
    Add("B0", b);
    Add("AA");
    Add("C1", c);
    Add("D0", d);
    const auto by = [&](bool ascending) {
        tree->SetRowSortingFunction(boost::make_shared<UI_MultiColumnTree::RowSortingFunctionP::element_type>(
            [ascending](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) {
                return ascending ? NameOf(x) < NameOf(y) : NameOf(y) < NameOf(x);
            }));
    };
    struct Case {
        // The cases build on each other and must stay in this order: each one starts from the open
        // states and custom child the case before it left behind.
        const char* name;
        std::function<void()> before;
        bool ascending;
        const char* opened;
    } cases[] = {
        {"descending", [] {}, false, "E D C B B2 B1 B12 B11 B0 AA A"},
        {"ascending with B closed", [&] { tree->CloseRow(b); }, true, "A AA B C D E"},
        {"ascending with B and D open", [&] { tree->OpenRow(b), tree->OpenRow(d); }, true,
         "A AA B B0 B1 B11 B12 B2 C D D0 D1 E"},
        {"descending without C's custom child", [&] { tree->SetRowHasCustomChild(c, false, 0); }, false,
         "E D D1 D0 C C1 B B2 B1 B12 B11 B0 AA A"},
        {"ascending with D closed", [&] { tree->CloseRow(d); }, true, "A AA B B0 B1 B11 B12 B2 C C1 D E"},
        // As many rows as listed, but one of them another: a row that
        // changed its children itself.
        {"ascending after B traded a child",
         [&] {
             // These calls go to the row itself, so the tree is not told. The number of rows stays
             // at 12, so comparing counts would miss that B3 now stands where B2 was.
             b->RemoveChildRow(b2);
             b->AppendChildRow(NamedRowP(new NamedRow("B3")));
         },
         true, "A AA B B0 B1 B11 B12 B3 C C1 D E"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        cs.before();
        by(cs.ascending);
        // The rows listed keep their reference counts through the sort.
        const std::vector<RowP> listed(tree->GetOpenedRows().begin(), tree->GetOpenedRows().end());
        std::vector<long> counts;
        for (const RowP& row : listed)
            counts.push_back(row->GetReferenceCount());
        tree->SortTree();
        const RowList& now = tree->GetOpenedRows();
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // A row that dropped out of the opened list, such as B2 in the last case, loses
            // exactly the one reference that list held. The others must come back to the same
            // count, so the sort neither leaks nor drops a reference.
            const bool left = std::find(now.begin(), now.end(), listed[i]) == now.end();
            EXPECT_EQ(listed[i]->GetReferenceCount(), counts[i] - (left ? 1 : 0)) << NameOf(listed[i].get());
        }
        EXPECT_EQ(Opened(), cs.opened);
        EXPECT_EQ(Opened(), ShownRows(*tree));
        const RowList& opened = tree->GetOpenedRows();
        // Checks the links both ways along the list: the next row of each one, null behind the
        // last, and from that next row back again.
        for (RowList::const_iterator it = opened.begin(); it != opened.end(); ++it) {
            const RowList::const_iterator next = std::next(it);
            EXPECT_EQ(tree->GetNextOpenedRow(*it), next == opened.end() ? RowP() : *next) << NameOf(it->get());
            if (next != opened.end()) {
                EXPECT_EQ(tree->GetPreviousOpenedRow(*next), *it) << NameOf(next->get());
            }
        }
        bool custom = false;
        // The expected height is built from the tree's own sum without pixels, plus one pixel for
        // each opened row and one more if a custom child is open.
        EXPECT_EQ(tree->GetScrollView()->GetContentRectF().height,
                  tree->GetOpenedRowsHeight(custom) + float(opened.size()) + (custom ? 1 : 0));
    }
    // D1 was listed while D was open in earlier cases, so this also shows that neighbours from an
    // old listing are not handed out.
    EXPECT_EQ(tree->GetNextOpenedRow(d1), RowP()) << "under a closed row";
}

TEST_F(MultiColumnTreeTest, ARowThatTwoTreesShowHasItsOwnNeighboursInEach)
{
    intrusive_ptr<UI_MultiColumnTree> other(new UI_MultiColumnTree(1, 18));
    other->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
    root->ChildPushBack(other);
    other->Init(0);
    const NamedRowP p(new NamedRow("P")), q(new NamedRow("Q"));
    other->AppendRow(p, nullptr, true);
    // C now stands at the top level of both trees. In the first its neighbours are B2 and D, in
    // the second P and Q.
    other->AppendRow(c, nullptr, true);
    other->AppendRow(q, nullptr, true);
    // Each listing after the other's: both still find C in their own.
    for (int round = 0; round < 2; ++round) {
        // The second tree is listed in the first round and the first tree in the second, so each
        // gets a turn at being the one whose listing came first.
        SCOPED_TRACE(round ? "the first tree listed last" : "the other tree listed last");
        (round ? *tree : *other).ComputeOpenedRowsList();
        EXPECT_EQ(NameOf(tree->GetPreviousOpenedRow(c).get()), "B2");
        EXPECT_EQ(NameOf(tree->GetNextOpenedRow(c).get()), "D");
        EXPECT_EQ(NameOf(other->GetPreviousOpenedRow(c).get()), "P");
        EXPECT_EQ(NameOf(other->GetNextOpenedRow(c).get()), "Q");
        // Rows that only one of them shows are not in the other's.
        EXPECT_EQ(other->GetNextOpenedRow(a), RowP());
        EXPECT_EQ(tree->GetNextOpenedRow(p), RowP());
    }
    // The second tree gives up its rows, C among them, before it leaves the root.
    other->RemoveAllRows();
    root->ChildRemove(other);
}

// --- columns -------------------------------------------------------------------------------------

TEST_F(MultiColumnTreeTest, ColumnWidthsMoveByTheCellRuleAndRefuseColumnsThatAreNotThere)
{
    struct Case {
        // Columns follow the same target rule as cells: 0 to 1 means "before the column on its
        // right", where it already is. Moving a column onto itself is accepted here, while a row's
        // MoveCell refuses such a move.
        const char* name;
        unsigned long from, to;
        const char* widths;
    } cases[] = {
        {"last before the first", 2, 0, "30 10 20"},
        {"first to the end", 0, kEnd, "20 30 10"},
        {"onto itself", 1, 1, "10 20 30"},
        {"before its right neighbour", 0, 1, "10 20 30"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // The widths are set anew for each case, since the moves change them in place.
        tree->SetColumnWidth(0, 10);
        tree->SetColumnWidth(1, 20);
        tree->SetColumnWidth(2, 30);
        tree->MoveColumn(cs.from, cs.to);
        EXPECT_EQ(Widths(*tree), cs.widths);
    }
    tree->MoveColumn(0, 1);
    for (std::pair<unsigned long, unsigned long> bad :
         {std::make_pair(3ul, 0ul), std::make_pair(0ul, 3ul), std::make_pair(kEnd, kEnd)}) {
        // In the last pair the target is valid and the source is not, so the refusal comes from
        // the source.
        EXPECT_TRUE(RaisesError([&] { tree->MoveColumn(bad.first, bad.second); }, 105, 25));
        EXPECT_EQ(Widths(*tree), "10 20 30");
    }
    // Out of range reads 0; a negative width or a missing column stores
    // nothing; a width that is not a number is refused.
    EXPECT_EQ(tree->GetColumnWidth(3), 0);
    // These two calls are ignored without an error, unlike the one below with a value that is not
    // a number. The three of them are checked together by the widths after it.
    tree->SetColumnWidth(1, -5);
    tree->SetColumnWidth(7, 5);
    EXPECT_TRUE(RaisesError([&] { tree->SetColumnWidth(1, std::numeric_limits<float>::quiet_NaN()); }, 105, 25));
    EXPECT_EQ(Widths(*tree), "10 20 30");
    // Shrinking to one column forgets the widths 20 and 30. Growing again gives the new columns
    // the default of 70 and does not bring the old widths back.
    tree->SetNumberOfColumns(1);
    tree->SetNumberOfColumns(3);
    EXPECT_EQ(Widths(*tree), "10 70 70");
    tree->RemoveColumn(1);
    EXPECT_EQ(Widths(*tree), "10 70");
    // Two columns are left at this point, so index 2 is the first one that does not exist.
    EXPECT_TRUE(RaisesError([&] { tree->RemoveColumn(2); }, 105, 25));
}

TEST_F(MultiColumnTreeTest, ColumnsMovedOrRemovedTakeTheCellsAndCellViewsOfVisibleRowsAlong)
{
    struct OpenTree : UI_MultiColumnTree {
        using UI_MultiColumnTree::ReplaceVisibleRows;
    };
    // Row A as a drawing pass leaves it: cells K L M with views in the
    // content view. Row C was never drawn.
    std::vector<intrusive_ptr<UI_SubView>> views;
    for (unsigned long i = 0; i < 3; ++i) {
        views.push_back(new CellView(a.get()));
        a->SetCellView(i, views.back());
        a->SetCellRect(i, RectT<float>(float(i), 0, 10, 18));
        // The views have to be children of the content view, so that the end of the test can tell
        // a view that was taken out from one that was kept.
        tree->GetContentView()->ChildPushBack(views.back());
    }
    // The member named through the derived class is the tree's own.
    void (UI_MultiColumnTree::*replace)(const RowList&) = &OpenTree::ReplaceVisibleRows;
    (tree.get()->*replace)(RowList({a}));
    EXPECT_TRUE(tree->IsRowVisible(a));
    // Names the view behind each column by its place in the views list, with "-" for a cell
    // without one. It runs over the tree's current number of columns, so its text grows and
    // shrinks with them.
    const auto cells = [&](const RowP& row) {
        std::string out;
        for (unsigned long i = 0; i < tree->GetNumberOfColumns(); ++i) {
            const intrusive_ptr<UI_SubView> view = row->GetCellView(i);
            const auto at = std::find(views.begin(), views.end(), view);
            out += (i ? " " : "") + (at == views.end() ? std::string("-") : std::string(1, char('K' + (at - views.begin()))));
        }
        return out;
    };
    tree->MoveColumn(2, 0);
    EXPECT_EQ(cells(a), "M K L");
    // The rectangle of M came along: its left edge is 2, the index it was made with.
    EXPECT_EQ(a->GetCellRect(0).left, 2);
    EXPECT_EQ(cells(c), "- - -");
    // A column added after the row was drawn moves too: its cell is empty.
    tree->SetNumberOfColumns(4);
    tree->MoveColumn(3, 0);
    EXPECT_EQ(cells(a), "- M K L");
    // Column 2 is where K stands after the two moves, so K goes and L closes the gap.
    tree->RemoveColumn(2);
    EXPECT_EQ(cells(a), "- M L");
    // L keeps its own left edge of 1 at its new index, so the rectangles were renumbered together
    // with the views.
    EXPECT_EQ(a->GetCellRect(2).left, 1);
    EXPECT_EQ(views[2]->UI_GetParentContainer(), tree->GetContentView().get());
    EXPECT_EQ(views[0]->UI_GetParentContainer(), nullptr) << "K's view left the content view";
    EXPECT_EQ(tree->GetNumberOfColumns(), 3u);
}

TEST_F(MultiColumnTreeTest, DragsReachTheDropSupportCallbackWithTheirPointAndEffect)
{
    zarnui::datatransfer::OS_ReceiveData data(nullptr, false);
    long effect = 0;
    // Without a callback the tree asks for no drag events and turns a drop down; both answers
    // change once the callback is set.
    EXPECT_FALSE(tree->UI_WantsDragDropEvents());
    EXPECT_FALSE(tree->UI_HandleDrop(PointT<float>(1, 2), data, effect)) << "nobody to ask";
    Log drops;
    tree->SetDropSupportCallback(boost::make_shared<UI_MultiColumnTree::DropSupportFunctionP::element_type>(
        [&](UI_MultiColumnTree::DropAction action, UI_MultiColumnTree::DropSupportData* d) {
            // Leaving brings no data, so the pointer has to be checked before anything is read
            // through it.
            if (!d) {
                drops.push_back(std::to_string(int(action)) + " without data");
                return false;
            }
            // The action goes into the log as a number: 0 for entering, 1 for moving over, 2 for
            // leaving, 3 for the drop. Comparing addresses shows that the callback gets the drag's
            // own data object and no copy.
            drops.push_back(std::to_string(int(action)) + " at " + Fmt(d->point.x) + "," + Fmt(d->point.y) +
                            (&d->receiveData == &data ? " with the drag's data" : " with other data"));
            // Each action sets a different effect, 1, 2 and 4 for the three calls that carry data,
            // so a value left over from an earlier call would be noticed. Refusing only the move
            // over shows that the answer is passed on and that the effect arrives even with a
            // refusal.
            d->effect = 1 + int(action);
            return action != UI_MultiColumnTree::kDragOver;
        }));
    EXPECT_TRUE(tree->UI_WantsDragDropEvents());
    EXPECT_TRUE(tree->UI_HandleDragEnter(PointT<float>(5, 6), data, effect));
    EXPECT_EQ(effect, 1);
    EXPECT_FALSE(tree->UI_HandleDragOver(PointT<float>(7, 8), data, effect));
    EXPECT_EQ(effect, 2);
    tree->UI_HandleDragLeave();
    EXPECT_TRUE(tree->UI_HandleDrop(PointT<float>(9, 10), data, effect));
    EXPECT_EQ(effect, 4);
    EXPECT_EQ(drops, Log({"0 at 5,6 with the drag's data", "1 at 7,8 with the drag's data", "2 without data",
                          "3 at 9,10 with the drag's data"}));
}

// --- listeners that take rows away -------------------------------------------------------------

TEST_F(MultiColumnTreeTest, ListenersThatRemoveRowsNeverLeadTheTreeToADestroyedRow)
{
    tree->SetSupportMultipleSelections(true);
    // Takes the rows from the tree and also clears the fixture's handles. After that, a row lives
    // on only if the call in progress still holds it, which is the situation under test.
    const auto dropAll = [this] {
        tree->RemoveAllRows();
        a.reset(), b.reset(), b1.reset(), b2.reset(), c.reset(), d.reset(), d1.reset(), e.reset();
    };
    struct Case {
        const char* name;
        std::function<void(MultiColumnTreeTest&)> act;
    } cases[] = {
        {"an arrow key", [](MultiColumnTreeTest& t) { t.Key(kDown); }},
        {"a Shift-click range", [](MultiColumnTreeTest& t) { t.Click(t.e, kShift); }},
        {"a Ctrl-click", [](MultiColumnTreeTest& t) { t.Click(t.e, kCtrl); }},
        {"a typed letter", [](MultiColumnTreeTest& t) { t.Type('e'); }},
        {"removing child rows", [](MultiColumnTreeTest& t) { t.tree->RemoveChildRows(t.b, false); }},
        {"removing a row", [](MultiColumnTreeTest& t) { t.tree->RemoveRow(t.b, false); }},
        {"selecting all", [](MultiColumnTreeTest& t) { t.tree->SelectAllRows(false); }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // A fresh set of rows for each case, the selection on A, B1, C.
        tree->RemoveAllRows();
        a = Add("A"), b = Add("B"), b1 = Add("B1", b), b2 = Add("B2", b), c = Add("C");
        d = Add("D", nullptr, false), d1 = Add("D1", d), e = Add("E");
        Refresh();
        // Both rows are selected silently and before the hook is set, so the setup cannot empty
        // the tree. B1 is the most recent row when the action starts.
        tree->SelectRow(c, false, true);
        tree->SelectRow(b1, false, true);
        onSelection = dropAll;
        cs.act(*this);
        // Cleared again so that adding and selecting the rows of the next case does not set it
        // off.
        onSelection = nullptr;
        EXPECT_EQ(Opened(), "");
        EXPECT_EQ(tree->CountRows(true), 0u);
        // Checked after the call has returned: whatever references it took to keep rows alive must
        // be gone by now.
        EXPECT_TRUE(LiveRows().empty()) << Names(tree->GetOpenedRows());
    }
    // A sorting function and a sort-text function that empty the tree stop
    // the sort: the rows they were handed stay alive while they are asked.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind ? "sort texts" : "sorting function");
        a = Add("A"), b = Add("B"), c = Add("C");
        Refresh();
        // The tree is emptied on the first call only; later calls still check that the row they
        // get is alive.
        bool dropped = false;
        const auto check = [&](UI_MultiColumnTreeRow* x) {
            if (!LiveRows().count(x))
                reachedDestroyed = true;
            if (!dropped) {
                dropped = true;
                dropAll();
            }
        };
        if (kind == 0)
            tree->SetRowSortingFunction(boost::make_shared<UI_MultiColumnTree::RowSortingFunctionP::element_type>(
                [&](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) {
                    check(x);
                    // The check of x may just have emptied the tree, so y is looked up after the
                    // removal. It has to be alive still, as the comparison below reads both names.
                    check(y);
                    return NameOf(x) > NameOf(y);
                }));
        else
            tree->SetCellSortDataFunction(boost::make_shared<UI_MultiColumnTree::CellSortDataFunctionP::element_type>(
                [&](RowP row, unsigned long) {
                    check(row.get());
                    return Wide(NameOf(row.get()));
                }));
        if (kind == 0)
            tree->SortTree();
        else
            Type('c');
        // The flag also covers the cases above, including the typed letter, which used the
        // fixture's own sort text function.
        EXPECT_FALSE(reachedDestroyed);
        EXPECT_EQ(Opened(), "");
        EXPECT_TRUE(LiveRows().empty());
        // Both functions capture locals of this loop by reference, so they have to be taken out of
        // the tree before those locals go out of scope.
        tree->SetRowSortingFunction(nullptr);
        tree->SetCellSortDataFunction(nullptr);
    }
}
