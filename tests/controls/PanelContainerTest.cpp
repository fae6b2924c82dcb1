// The panel container: its size from its pages and the list column, the list
// naming the pages in order, the selection choosing the one page shown (and
// keeping it while the selection names none), a derived container hearing
// the selection, and the calls a host can get wrong.
#include "ControlTestSupport.h"

#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_StaticText.h"
#include "UI_PanelContainer.h"
#include "UI_TabContainer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ListBox;
using zarnui::controls::UI_ListBoxItem;
using zarnui::controls::UI_PanelContainer;
using zarnui::controls::UI_TabView;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

// Both helpers copy unit by unit without converting an encoding, so they give the right text only
// for ASCII names, which is what the tests here use.
UTF16String U(const std::string& s) { return UTF16String(s.begin(), s.end()); }
std::string Narrow(const UTF16String& s) { return std::string(s.begin(), s.end()); }

// The rectangle matters before the page is added: the container takes its own size from the sizes
// its pages arrive with.
intrusive_ptr<UI_TabView> Page(const std::string& name, float w = 100, float h = 100)
{
    intrusive_ptr<UI_TabView> page(new UI_TabView);
    page->SetName(U(name));
    page->UI_SetLocalRectF(RectT<float>(0, 0, w, h));
    return page;
}

// The override does not call the base method, so a selection is counted here but not turned into a
// change of page by HandleListSelection.
class CountingPanel : public UI_PanelContainer {
public:
    void HandleListSelection() override { ++reports; }
    int reports = 0;
};

class PanelContainerTest : public ::testing::Test {
protected:
    PanelContainerTest() : root(new TimerRoot), panel(new UI_PanelContainer)
    {
        panel->UI_Show(true);
        root->ChildPushBack(panel);
    }

    // The container's children are found by position: 0 is the list, 1 the node that holds the
    // pages. The casts to references throw std::bad_cast if a child has another type, so a changed
    // layout fails the test at once.
    UI_ListBox& List() const { return dynamic_cast<UI_ListBox&>(*panel->ChildGet(0)); }
    UI_Node& Pages() const { return *panel->ChildGet(1); }
    UI_TabView& PageAt(unsigned i) const { return dynamic_cast<UI_TabView&>(*Pages().ChildGet(i)); }
    // The list's names in order, then "|" and the shown pages' names.
    std::string State() const
    {
        std::string out;
        // The list gives only the count, while the names are read from the pages. This works only
        // while there is a page for each list item, so a test that adds a stray item has to look
        // at the pages directly.
        for (unsigned long i = 0; i < List().CountItems(); ++i) {
            out += (i ? " " : "") + Narrow(PageAt(unsigned(i)).GetName());
        }
        out += " |";
        for (unsigned i = 0; i < Pages().ChildSize(); ++i)
            if (PageAt(i).UI_IsShown())
                out += " " + Narrow(PageAt(i).GetName());
        return out;
    }

    // Members are destroyed in reverse order, so the manager, declared first, is there before the
    // nodes are made and until the fixture has let go of them.
    TestNodeManager manager;
    TimerRootP root;
    intrusive_ptr<UI_PanelContainer> panel;
};

} // namespace

TEST_F(PanelContainerTest, TheContainerTakesTheLargestPageBesideTheListColumn)
{
    panel->AddTab(Page("Small", 300, 200));
    panel->AddTab(Page("Tall", 250, 260));
    // Width 450 is the list column of 150 plus the widest page, max(300, 250) = 300; height 260 is
    // max(200, 260). Width and height may come from different pages, and both pages are then
    // stretched to 300 by 260.
    EXPECT_EQ(RectT<float>(0, 0, 450, 260), panel->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(0, 0, 150, 260), List().UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(150, 0, 300, 260), Pages().UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(0, 0, 300, 260), PageAt(0).UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(0, 0, 300, 260), PageAt(1).UI_GetLocalRectF(true));

    // A new column width takes effect at the next size change; its y is only kept.
    panel->SetSelectionControlSize(PointT<float>(200, 40));
    EXPECT_EQ(150.0f, List().UI_GetLocalRectF(true).width);
    panel->UI_SetLocalRectF(RectT<float>(0, 0, 500, 300));
    // Of the 500 now available the new column takes 200 and leaves 300 for the pages. Both parts
    // get the full height of 300, not the 40 passed as y.
    EXPECT_EQ(RectT<float>(0, 0, 200, 300), List().UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(200, 0, 300, 300), Pages().UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(0, 0, 300, 300), PageAt(1).UI_GetLocalRectF(true));
}

TEST_F(PanelContainerTest, EachAddedPageIsSelectedAndShownAloneWhereverItGoes)
{
    panel->AddTab(Page("A"));
    EXPECT_EQ("A | A", State());
    panel->AddTab(Page("B"));
    EXPECT_EQ("A B | B", State());
    panel->AddTab(Page("Zero"), 0);
    EXPECT_EQ("Zero A B | Zero", State());
    EXPECT_EQ(0u, panel->GetSelectedListItemIndex());
    // Index 2 counts in the order before the insertion: in Zero, A, B it is the place of B, which
    // moves to 3.
    panel->AddTab(Page("Mid"), 2);
    EXPECT_EQ("Zero A Mid B | Mid", State());
    for (unsigned long i = 0; i < List().CountItems(); ++i) {
        SCOPED_TRACE(i);
        // State() reads its names from the pages, so the labels need this check of their own to
        // show that insertion keeps list and pages in step.
        EXPECT_EQ(PageAt(unsigned(i)).GetName(), List().GetItem(i)->GetItemLabel()->GetValue()) << "list item i names page i";
    }

    panel->DisplayTab(1);
    EXPECT_EQ("Zero A Mid B | A", State());
    EXPECT_EQ(1u, panel->GetSelectedListItemIndex());
    // A click on a name, through the list's own selection.
    List().SelectItem(3, true);
    EXPECT_EQ("Zero A Mid B | B", State());
}

TEST_F(PanelContainerTest, ASelectionThatNamesNoPageKeepsThePageShown)
{
    EXPECT_EQ(ULONG_MAX, panel->GetSelectedListItemIndex()) << "nothing selected before the first page";
    // With no page and no selection the handler has nothing to show and must return without an
    // error.
    panel->HandleListSelection();
    panel->AddTab(Page("A"));
    panel->AddTab(Page("B"));

    List().SetSupportNoneSelected(true);
    List().DeselectAllItems();
    EXPECT_TRUE(List().GetSelectedItems().empty());
    EXPECT_EQ(ULONG_MAX, panel->GetSelectedListItemIndex());
    // B, selected when it was added, stays shown although the list now has no selection.
    EXPECT_EQ("A B | B", State());

    // A name the host added to the list without a page.
    List().AppendItem(U("Stray"));
    List().SelectItem(2, true);
    // The index is that of the list item, even where no page matches it: three names, two pages,
    // index 2. A caller must compare it with the page count before using it on the pages.
    EXPECT_EQ(2u, panel->GetSelectedListItemIndex());
    EXPECT_EQ(2u, Pages().ChildSize());
    EXPECT_TRUE(PageAt(1).UI_IsShown());
    EXPECT_FALSE(PageAt(0).UI_IsShown());
}

TEST_F(PanelContainerTest, ADerivedContainerHearsTheSelectionInstead)
{
    intrusive_ptr<CountingPanel> counting(new CountingPanel);
    counting->AddTab(Page("A"));
    counting->AddTab(Page("B"));
    // One report for each AddTab, since adding selects the new page; DisplayTab(0) then moves the
    // selection from 1 to 0 and adds the third.
    EXPECT_EQ(2, counting->reports);
    counting->DisplayTab(0);
    EXPECT_EQ(3, counting->reports);
}

TEST_F(PanelContainerTest, MisuseIsRefusedAndChangesNothing)
{
    panel->AddTab(Page("A", 300, 200));
    panel->AddTab(Page("B", 250, 260));
    intrusive_ptr<UI_PanelContainer> other(new UI_PanelContainer);
    // The test keeps its own reference so that it can ask the page for its parents after the
    // refused calls.
    const intrusive_ptr<UI_TabView> held = Page("Held");
    other->AddTab(held);
    const RectT<float> rect = panel->UI_GetLocalRectF(true);
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"null page", [&] { panel->AddTab(intrusive_ptr<UI_TabView>()); }},
        {"null page at an index", [&] { panel->AddTab(intrusive_ptr<UI_TabView>(), 1); }},
        {"index past the count", [&] { panel->AddTab(Page("X"), 3); }},
        {"index far past the count", [&] { panel->AddTab(Page("X"), ULONG_MAX); }},
        {"a page another container holds", [&] { panel->AddTab(held, 0); }},
        {"a page of its own again", [&] { panel->AddTab(intrusive_ptr<UI_TabView>(&PageAt(0)), 0); }},
        {"display past the end", [&] { panel->DisplayTab(2); }},
        {"display -1 converted", [&] { panel->DisplayTab(ULONG_MAX); }},
        {"a column width not finite", [&] { panel->SetSelectionControlSize(PointT<float>(NAN, 0)); }},
        {"a negative column width", [&] { panel->SetSelectionControlSize(PointT<float>(-1, 0)); }},
        {"a size not finite", [&] { panel->SetSelectionControlSize(PointT<float>(100, INFINITY)); }},
    };
    // All cases run on the same panel, so anything a refused call left behind would also show in
    // the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ("A B | B", State());
        EXPECT_EQ(rect, panel->UI_GetLocalRectF(true));
        EXPECT_EQ(150.0f, panel->GetSelectionControlSize().x);
    }
    // The page's parent is the node holding the pages, and that node's parent is the container. A
    // refused AddTab must not have taken the page away from its first owner.
    EXPECT_EQ(other.get(), held->UI_GetParentNode()->UI_GetParentNode());

    // Children replaced by a host: the container's calls name the class error.
    intrusive_ptr<UI_PanelContainer> broken(new UI_PanelContainer);
    broken->ChildRemove(broken->ChildBegin() + 1);
    broken->ChildPushBack(intrusive_ptr<UI_Node>(new UI_SubView));
    EXPECT_TRUE(RaisesError([&] { broken->AddTab(Page("X")); }, 105, 21));
    // The list is intact here and could have taken the name, so the page holder has to be checked
    // before the list is changed; otherwise a name without a page would remain.
    EXPECT_EQ(0ul, dynamic_cast<UI_ListBox&>(*broken->ChildGet(0)).CountItems());
    intrusive_ptr<UI_PanelContainer> broken2(new UI_PanelContainer);
    broken2->ChildRemove(broken2->ChildBegin());
    broken2->ChildInsert(0u, intrusive_ptr<UI_Node>(new UI_SubView));
    EXPECT_TRUE(RaisesError([&] { broken2->GetSelectedListItemIndex(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { broken2->AddTab(Page("X")); }, 105, 21));
    // The mirror case: the page holder is intact, yet it must not receive a page that no list item
    // can name.
    EXPECT_EQ(0u, broken2->ChildGet(1)->ChildSize());
}

TEST_F(PanelContainerTest, AListKeptByAHostOutlivesItsContainerQuietly)
{
    panel->AddTab(Page("A"));
    panel->AddTab(Page("B"));
    const intrusive_ptr<UI_Node> list = panel->ChildGet(0);
    // The root and the fixture each hold a reference to the container, so both are dropped to
    // destroy it while the list lives on.
    root->ChildRemove(panel);
    panel.reset();
    // B was selected last, so choosing item 0 is a real change and would be reported. The list
    // must no longer reach for the destroyed container, and must still record the selection.
    dynamic_cast<UI_ListBox&>(*list).SelectItem(0, true);
    EXPECT_EQ(1u, dynamic_cast<UI_ListBox&>(*list).GetSelectedItems().count(0));
}
