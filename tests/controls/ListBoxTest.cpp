// List boxes and their items on a plain node tree: the selection rules of
// clicks with Shift and Ctrl in single and multiple selection, the anchor,
// deselection by Ctrl-click and by a click on empty space, the arrows and
// type-to-select, the highlight, the item's own fitting of its label and
// check box, selections that follow their items through insertions and
// removals, positions that stay the running sums of the extents, appends
// that move no other row and paints that visit only the rows they show, and
// hosts' mistakes refused with nothing changed.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "ListBoxTestSupport.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_ScrollView.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::CheckboxValue;
using zarnui::controls::UI_ListBox;
using zarnui::controls::UI_ListBoxItem;

namespace {

// Modifier bits as mouse and key events carry them. An item hands them on unchanged, which is why
// a Ctrl-click is logged further down as "deselect 4" or "select 4".
const unsigned char kShift = 2;
const unsigned char kCtrl = 4;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An item that counts its rectangle changes and its paints.
class CountingItem : public UI_ListBoxItem {
public:
    explicit CountingItem(bool box = false) : UI_ListBoxItem(box) {}
    int sizeChanges = 0;
    // Mutable because UI_Draw is const and still has to count.
    mutable int draws = 0;
    void UI_SizeChanged(const RectT<float>& r) override
    {
        // The call goes on to the base class, so a counted item behaves like an ordinary one.
        ++sizeChanges;
        UI_ListBoxItem::UI_SizeChanged(r);
    }
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        ++draws;
        UI_ListBoxItem::UI_Draw(context);
    }
};

// Takes over the constructors and makes LayoutItems public, so that a test can force a full layout
// and compare the result with the positions reached step by step.
class OpenListBox : public UI_ListBox {
public:
    using UI_ListBox::UI_ListBox;
    using UI_ListBox::LayoutItems;
};

// A list of 200 x 150 at (10, 10) of a 400 x 400 root, with a log of its
// selection and highlight callbacks.
class ListBoxTest : public GdiDrawingTest {
protected:
    ListBoxTest() : canvas(Supplier(), 220, 170), context(Supplier(), canvas.Surface()) { root = new TimerRoot; }
    // This body runs before any member is destroyed, so input capture ends while the list and the
    // root still exist.
    ~ListBoxTest() override { manager.EndInputCapture(true); }

    // Builds a list under the root and fills it with rows labelled "item 0", "item 1" and so on.
    // It may be called again within a test: the list member then names the new list, while the old
    // one stays under the root unless the test has called DeleteChildren.
    void Make(int items, bool multiple = true, bool noneSelected = false, bool trackHighlight = false,
              bool horizontal = false)
    {
        // The second argument gives rows made from text a check box; it is off here and on in the
        // check box test.
        list = new OpenListBox(horizontal, false, trackHighlight);
        list->UI_SetLocalRectF(RectT<float>(10, 10, 200, 150));
        list->UI_Show(true);
        root->ChildPushBack(list);
        // Init has to come before the appends, because an item appended earlier is dropped.
        list->Init();
        list->SetSupportMultipleSelections(multiple);
        list->SetSupportNoneSelected(noneSelected);
        list->SetItemSelectedCallback(boost::make_shared<boost::function<void()>>([this] { log.push_back("selected"); }));
        list->SetItemHighlightedCallback(
            boost::make_shared<boost::function<void()>>([this] { log.push_back("highlighted"); }));
        for (int i = 0; i < items; ++i)
            list->AppendItem(U("item " + std::to_string(i)));
    }

    // A left press on the item as the pointer gives it.
    bool Click(unsigned long index, unsigned char mods = 0)
    {
        // Calls the item's handler directly, without a hit test, so the row need not be scrolled
        // into view. The local reference keeps the item alive for the whole call.
        const intrusive_ptr<UI_ListBoxItem> item = list->GetItem(index);
        return item->UI_DoMouseEvent(item.get(), Mouse(MouseEvent::kActionDown, 5, 5, 1, 1, mods));
    }
    // Reads the list's set of indices, whereas Shown reads each item's own flag. The two are kept
    // apart because they can differ: an item that is not selectable may be in the set without
    // showing as selected.
    std::string Selection() const { return Text(list->GetSelectedItems()); }
    std::string Shown() const
    {
        std::string out;
        for (unsigned long i = 0; i < list->CountItems(); ++i)
            out += list->GetItem(i)->IsSelected() ? "x" : ".";
        return out;
    }

    // Declared ahead of root and list and therefore destroyed after them.
    TestNodeManager manager;
    TimerRootP root;
    // Holds a reference of its own, so the list stays valid after root->DeleteChildren() until
    // Make replaces it.
    intrusive_ptr<OpenListBox> list;
    Log log;
    Canvas canvas;
    Pinxel context;
};

} // namespace

TEST_F(ListBoxTest, ClicksWithShiftAndCtrlFollowTheAnchor)
{
    // One click and the state expected right after it. An anchor of -1 means that there is none.
    struct Step {
        unsigned long index;
        unsigned char mods;
        const char* selection;
        long anchor;
    };
    struct Case {
        const char* name;
        bool multiple;
        bool noneSelected;
        std::vector<Step> steps;
        // A Shift-click on the anchor changes nothing and tells nobody.
        size_t notifications;
    };
    // A Shift range is added to the selection and leaves the anchor alone; a Ctrl-click that adds
    // an item moves the anchor to it. In the first case 2 then Shift-5 gives 2 to 5 with the
    // anchor at 2, Ctrl-8 adds 8 and makes it the anchor, and Shift-6 adds 6 and 7, the rows from
    // 6 up to the anchor, while 2 to 5 stay.
    const Case cases[] = {
        {"a Shift range, a Ctrl addition and a Shift range from the new anchor",
         true,
         false,
         {{2, 0, "{2}", 2}, {5, kShift, "{2,3,4,5}", 2}, {8, kCtrl, "{2,3,4,5,8}", 8}, {6, kShift, "{2,3,4,5,6,7,8}", 8}}, 4},
        {"a Shift range upwards stops before the anchor",
         true,
         false,
         {{6, 0, "{6}", 6}, {3, kShift, "{3,4,5,6}", 6}, {6, kShift, "{3,4,5,6}", 6}}, 2},
        {"Shift without an anchor is a plain click", true, true, {{4, kShift, "{4}", 4}}, 1},
        {"a plain click keeps only itself", true, false, {{1, 0, "{1}", 1}, {4, kCtrl, "{1,4}", 4}, {7, 0, "{7}", 7}}, 3},
        {"single selection: Ctrl and Shift clicks are plain clicks",
         false,
         false,
         {{3, 0, "{3}", 3}, {5, kCtrl, "{5}", 5}, {8, kShift, "{8}", 8}}, 3},
        {"single selection: a Ctrl-click on the selected item selects item 0",
         false,
         false,
         {{5, 0, "{5}", 5}, {5, kCtrl, "{0}", 0}}, 2},
        {"Ctrl-click on the last selected item selects item 0 when none selected is not supported",
         true,
         false,
         {{4, kCtrl, "{4}", 4}, {4, kCtrl, "{0}", 0}}, 2},
        {"Ctrl-click on the last selected item leaves none when that is supported",
         true,
         true,
         {{4, 0, "{4}", 4}, {4, kCtrl, "{}", -1}}, 2},
        {"Ctrl-click on a selected item that is not the anchor keeps the anchor",
         true,
         false,
         {{2, 0, "{2}", 2}, {4, kShift, "{2,3,4}", 2}, {3, kCtrl, "{2,4}", 2}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous case's list out of the tree before Make adds the next one.
        root->DeleteChildren();
        log.clear();
        Make(10, c.multiple, c.noneSelected);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::to_string(s.index) + " with " + std::to_string(s.mods));
            EXPECT_TRUE(Click(s.index, s.mods));
            EXPECT_EQ(s.selection, Selection());
            EXPECT_EQ(s.anchor, list->GetAnchor());
            // What shows is what the set holds.
            std::string expected(10, '.');
            // Turns the set into the string Shown gives: {2,4} of ten items becomes "..x.x.....".
            for (unsigned long i : list->GetSelectedItems())
                expected[i] = 'x';
            EXPECT_EQ(expected, Shown());
        }
        // Highlight tracking is off in these lists, so the entries are selection calls: one for
        // each click that changed something. The upward range has three clicks but two calls.
        EXPECT_EQ(c.notifications, log.size());
    }
}

TEST_F(ListBoxTest, ClicksOnEmptySpaceClearTheSelectionOnlyWhenBothFlagsAreOn)
{
    struct Case {
        bool noneSelected;
        bool deselectOnEmpty;
        const char* after;
    };
    // With both flags on the selection goes. The other two rows turn off one flag each, which
    // shows that neither is enough alone.
    const Case cases[] = {{true, true, "{}"}, {true, false, "{1,3}"}, {false, true, "{1,3}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.noneSelected) + " " + std::to_string(c.deselectOnEmpty));
        root->DeleteChildren();
        Make(4, true, c.noneSelected);
        list->SetSupportDeselectAllOnEmptyListClick(c.deselectOnEmpty);
        Click(1);
        Click(3, kCtrl);
        // Drops the calls made by the two clicks above, so the check below sees just what the
        // click on empty space causes.
        log.clear();
        // Four rows end well above the list's bottom.
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 100, 140), false);
        // The events go through the root in its own coordinates. The list covers y from 10 to 159
        // there, so 140 is inside the list but below its last row.
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 100, 140), false);
        EXPECT_EQ(c.after, Selection());
        EXPECT_EQ(std::string(c.after) == "{}" ? "...." : ".x.x", Shown());
        // Clearing the selection also clears the anchor. Otherwise it stays at 3, where the
        // Ctrl-click put it.
        EXPECT_EQ(std::string(c.after) == "{}" ? -1 : 3, list->GetAnchor());
        EXPECT_TRUE(log.empty()) << "no selection callback";
        // The press gives the list the keyboard focus in each case, including those where the
        // selection is kept.
        EXPECT_EQ(list.get(), zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode());
    }
}

TEST_F(ListBoxTest, DeselectAllAsksEveryItemOnlyWhenNoneSelectedIsSupported)
{
    Make(3, true, false);
    Click(0);
    Click(2, kShift);
    log.clear();
    // Refused without a call, since the list may not be left without a selection.
    list->DeselectAllItems();
    EXPECT_EQ("{0,1,2}", Selection());
    EXPECT_TRUE(log.empty());

    list->SetSupportNoneSelected(true);
    list->DeselectAllItems();
    EXPECT_EQ("{}", Selection());
    EXPECT_EQ("...", Shown());
    // One call for each item deselected, three in all. A click on empty space, by contrast, clears
    // the selection without calling back.
    EXPECT_EQ(3u, log.size());
}

TEST_F(ListBoxTest, ItemsThatAreNotSelectableStayUnselectedButEnterTheSet)
{
    Make(3);
    list->GetItem(1)->SetSelectable(false);
    // The index enters the set and becomes the anchor even though the item refuses to show itself
    // as selected. Code that reads the set must not take it as proof that the item's own flag is
    // on.
    list->SelectItem(1, true);
    EXPECT_EQ("{1}", Selection());
    EXPECT_EQ("...", Shown());
    EXPECT_EQ(1, list->GetAnchor());
}

TEST_F(ListBoxTest, ArrowsStepToTheNearestSelectableItemFromTheAnchor)
{
    Make(5);
    // Puts a gap in the middle, so that steps in both directions have to pass over it.
    list->GetItem(2)->SetSelectable(false);
    // Without an anchor the first item stands as one.
    EXPECT_FALSE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_UP)));
    EXPECT_EQ("{}", Selection());
    // With item 0 standing in for the missing anchor, Down goes to 1. Up had nowhere to go from
    // there and was left unhandled.
    EXPECT_TRUE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_DOWN)));
    EXPECT_EQ("{1}", Selection());
    // Right steps forward like Down even though the list is vertical, and Left steps back like Up.
    EXPECT_TRUE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_RIGHT)));
    EXPECT_EQ("{3}", Selection()) << "skips the item that cannot be selected";
    EXPECT_TRUE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_DOWN)));
    // The step before reached item 4. There is no wrapping at the end: the key is reported as not
    // handled and the selection stays.
    EXPECT_FALSE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_DOWN))) << "the last item";
    EXPECT_TRUE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_LEFT)));
    EXPECT_EQ("{3}", Selection());
    EXPECT_FALSE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_UP, kShift))) << "modifiers";
    // Bit 8 is ignored, whereas Shift made the same key go unhandled. The step goes from 3 to 1,
    // over item 2 again.
    EXPECT_TRUE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_UP, 8))) << "Caps Lock does not count";
    EXPECT_EQ("{1}", Selection());

    list->UI_SetDisabled(true);
    EXPECT_FALSE(list->UI_DoKeyboardEvent(list.get(), KeyDown(VK_DOWN)));
}

TEST_F(ListBoxTest, ATypedLetterSelectsTheNextItemBeginningWithIt)
{
    Make(0);
    // The labels mix upper and lower case and include an empty one, which must match no letter and
    // must not stop the search.
    for (const char* label : {"apple", "Banana", "cherry", "berry", "", "avocado"})
        list->AppendItem(U(label));
    struct Step {
        unsigned short typed;
        bool handled;
        const char* selection;
    };
    list->SelectItem(0, true);
    // The search starts after the current item, ignores case and wraps round. From 1, 'b' finds
    // "berry" at 3, and 'B' then wraps to "Banana" at 1. The second 'c' finds no match other than
    // the current item, so it counts as not handled, as does 'z', which begins no label.
    const Step steps[] = {{'b', true, "{1}"}, {'b', true, "{3}"}, {'B', true, "{1}"}, {'a', true, "{5}"},
                          {'a', true, "{0}"}, {'c', true, "{2}"}, {'c', false, "{2}"}, {'z', false, "{2}"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, char(s.typed)));
        EXPECT_EQ(s.handled, list->UI_DoKeyboardEvent(list.get(), Char(s.typed)));
        EXPECT_EQ(s.selection, Selection());
    }
    list->SetSelectWithKeyboard(false);
    EXPECT_FALSE(list->UI_DoKeyboardEvent(list.get(), Char('a')));
}

TEST_F(ListBoxTest, TheHighlightFollowsThePointerAndCallsBackWhenItDiffersFromTheSelection)
{
    Make(4, true, false, true);
    // Selects item 2, so that a highlight can be tried both on an item that differs from the
    // selection and on the selected one.
    Click(2);
    log.clear();
    auto move = [this](unsigned long i) {
        const intrusive_ptr<UI_ListBoxItem> item = list->GetItem(i);
        return item->UI_DoMouseEvent(item.get(), Mouse(MouseEvent::kActionMove, 5, 5, 0, 0));
    };
    EXPECT_TRUE(move(1));
    EXPECT_TRUE(list->GetItem(1)->IsHighlighted());
    EXPECT_EQ(Log{"highlighted"}, log);
    // At most one item is highlighted by the pointer: entering 2 takes the highlight from 1.
    EXPECT_TRUE(move(2));
    EXPECT_FALSE(list->GetItem(1)->IsHighlighted());
    EXPECT_TRUE(list->GetItem(2)->IsHighlighted());
    EXPECT_EQ(Log{"highlighted"}, log) << "the selected item highlighted: no call";
    // Leaving the item drops the highlight.
    const intrusive_ptr<UI_ListBoxItem> item = list->GetItem(2);
    EXPECT_TRUE(item->UI_DoMouseEvent(item.get(), Mouse(MouseEvent::kActionMouseOver, 5, 5, 0, 0)));
    EXPECT_FALSE(item->IsHighlighted());
    // With no highlight left, the highlight differs from the selected item 2 again, so the
    // callback runs a second time.
    EXPECT_EQ((Log{"highlighted", "highlighted"}), log);

    // The highlight can also be set from code, without a pointer move.
    list->HighlightItem(3);
    EXPECT_TRUE(list->GetItem(3)->IsHighlighted());
    // A move over the list where no item is clears every highlight.
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 100, 140, 0, 0), false);
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_FALSE(list->GetItem(i)->IsHighlighted()) << i;
}

TEST_F(ListBoxTest, AnItemAsksItsListAndNeverDecidesItself)
{
    // The item belongs to no list. Its two callbacks stand in for one, so what it asks for can be
    // seen without anything acting on it.
    const intrusive_ptr<UI_ListBoxItem> item(new UI_ListBoxItem);
    item->UI_SetLocalRectF(RectT<float>(0, 0, 100, 16));
    item->Init(U("row"));
    Log asked;
    item->SetRequestSelectionChangeNotify(boost::make_shared<
                                          boost::function<void(intrusive_ptr<UI_ListBoxItem>, Flags<unsigned char>, bool)>>(
        [&](intrusive_ptr<UI_ListBoxItem>, Flags<unsigned char> m, bool select) {
            asked.push_back(std::string(select ? "select " : "deselect ") + std::to_string(int(m.Get())));
        }));
    // Writes to the same log as the request above, so the expected entries also fix the order: the
    // request comes first, then the report that the event was handled.
    item->SetHandledMouseEventNotify(boost::make_shared<boost::function<void(const MouseEvent&)>>(
        [&](const MouseEvent& e) { asked.push_back("handled " + std::to_string(int(e.GetAction()))); }));
    struct Case {
        const char* name;
        bool selected;
        MouseEvent event;
        bool handled;
        Log expected;
    };
    // The flag in the request depends on Ctrl and on the item's present state: Ctrl on a selected
    // item asks for deselection, while a plain click asks for selection even when the item is
    // already selected. Events that are not handled leave the log empty.
    const Case cases[] = {
        {"a Ctrl-click on a selected item asks for deselection", true, Mouse(MouseEvent::kActionDown, 5, 5, 1, 1, kCtrl),
         true, {"deselect 4", "handled 1"}},
        {"a plain click on a selected item asks for selection again", true, Mouse(MouseEvent::kActionDown, 5, 5),
         true, {"select 0", "handled 1"}},
        {"a Ctrl-click on an unselected item asks for selection", false,
         Mouse(MouseEvent::kActionDown, 5, 5, 1, 1, kCtrl), true, {"select 4", "handled 1"}},
        {"a right press is not for the item", false, Mouse(MouseEvent::kActionDown, 5, 5, 4), false, {}},
        {"a move without a highlight callback is still handled", false, Mouse(MouseEvent::kActionMove, 5, 5, 0, 0),
         true, {"handled 3"}},
        {"the release of a double click reaches no callback", false, Mouse(MouseEvent::kActionUp, 5, 5, 1, 2), false,
         {}},
        {"a plain release is not for the item", false, Mouse(MouseEvent::kActionUp, 5, 5), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        // Set afresh for each case because nothing else changes the state here: clicks lead to
        // requests alone.
        item->SetSelected(c.selected);
        EXPECT_EQ(c.handled, item->UI_DoMouseEvent(item.get(), c.event));
        EXPECT_EQ(c.expected, asked);
        EXPECT_EQ(c.selected, item->IsSelected()) << "the item does not change itself";
    }
}

TEST_F(ListBoxTest, AListThatSelectsOnReleaseTakesTheReleaseOfADoubleClick)
{
    Make(3, false, true);
    // Set after the rows were added, so it has to take effect on items that are already in the
    // list.
    list->SetSelectableOnMouseUp(true);
    const intrusive_ptr<UI_ListBoxItem> item = list->GetItem(1);
    // The same event goes unhandled on an item without a list in the test above; here it selects.
    EXPECT_TRUE(item->UI_DoMouseEvent(item.get(), Mouse(MouseEvent::kActionUp, 5, 5, 1, 2)));
    EXPECT_EQ("{1}", Selection());
}

TEST_F(ListBoxTest, AnItemFitsItsLabelAndCheckBoxToItsWidth)
{
    struct Case {
        bool box;
        float width;
        bool labelShown;
        float labelWidth;
        bool boxShown;
    };
    // The label starts at 24 with a check box and at 4 without, and shows if at least 10 remain:
    // 34 - 24 = 10 shows, 25 - 24 = 1 does not. Without a box 14 - 4 = 10 shows and 13 - 4 = 9
    // does not. A hidden label still has the width 10. The box needs 4 + 14 = 18, so it goes at
    // 17.
    const Case cases[] = {
        {true, 100, true, 76, true}, {true, 34, true, 10, true},   {true, 25, false, 10, true},
        {true, 18, false, 10, true}, {true, 17, false, 10, false}, {false, 14, true, 10, false},
        {false, 13, false, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + Fmt(c.width));
        const intrusive_ptr<UI_ListBoxItem> item(new UI_ListBoxItem(c.box));
        // Init runs at a width of 10, too narrow for any label, so the sizes checked below come
        // from the later change of width.
        item->UI_SetLocalRectF(RectT<float>(0, 0, 10, 16));
        item->Init(U("label"));
        item->UI_SetLocalRectF(RectT<float>(0, 0, c.width, 16));
        const intrusive_ptr<zarnui::controls::UI_StaticText> label = item->GetItemLabel();
        EXPECT_EQ(c.labelShown, label->UI_IsShown());
        const RectT<float> r = label->UI_GetLocalRectF(true);
        EXPECT_EQ(c.box ? 24.0f : 4.0f, r.left);
        EXPECT_EQ(c.labelWidth, r.width);
        EXPECT_EQ(16.0f, r.height);
        // An item made without a check box returns null here, which counts as not shown.
        EXPECT_EQ(c.boxShown, item->GetCheckbox() && item->GetCheckbox()->UI_IsShown());
        if (c.box) {
            // The box is 14 wide and high and starts 4 from the left. One pixel from the top
            // centres it in a row of 16.
            EXPECT_EQ("4 1 14 14", Fmt(item->GetCheckbox()->UI_GetLocalRectF(true).left) + " " +
                                       Fmt(item->GetCheckbox()->UI_GetLocalRectF(true).top) + " " +
                                       Fmt(item->GetCheckbox()->UI_GetLocalRectF(true).width) + " " +
                                       Fmt(item->GetCheckbox()->UI_GetLocalRectF(true).height));
        }
        // A label that was hidden comes back when the item grows.
        item->UI_SetLocalRectF(RectT<float>(0, 0, 200, 16));
        EXPECT_TRUE(label->UI_IsShown());
    }
}

TEST_F(ListBoxTest, CheckBoxStatesPassThroughItemsAndTheirList)
{
    list = new OpenListBox(false, true, false);
    list->UI_SetLocalRectF(RectT<float>(10, 10, 200, 150));
    list->UI_Show(true);
    root->ChildPushBack(list);
    list->Init();
    list->AppendItem(U("a"));
    // An item made by the host keeps its own choice: this one has no check box although the list
    // gives one to rows made from text.
    list->AppendItem(intrusive_ptr<UI_ListBoxItem>(new UI_ListBoxItem(false)));
    std::vector<int> told;
    list->GetItem(0)->SetRequestCheckboxNotify(boost::make_shared<boost::function<void(CheckboxValue)>>(
        [&](CheckboxValue v) { told.push_back(int(v)); }));
    // Setting a state from code changes the box without calling the item's host, so a host can set
    // states without being called back.
    list->SetCheckboxState(0, zarnui::controls::kCheckboxValueOff);
    EXPECT_EQ(0, int(list->GetCheckboxState(0)));
    EXPECT_EQ(1, int(list->GetCheckboxState(1))) << "no check box counts as ticked";
    EXPECT_EQ(1, int(list->GetCheckboxState(7))) << "out of range";
    // Has no effect on an item without a check box, which goes on reading as ticked.
    list->SetCheckboxState(1, zarnui::controls::kCheckboxValueOff);
    EXPECT_EQ(1, int(list->GetCheckboxState(1)));
    EXPECT_TRUE(told.empty()) << "set from code";
    // A click on the box flips it and tells the item's host.
    const intrusive_ptr<zarnui::controls::UI_Checkbox> box = list->GetItem(0)->GetCheckbox();
    // The middle of the 14 by 14 box, turned into root coordinates because the events below are
    // dispatched from the root.
    const PointT<float> p = box->UI_LocalToGlobalF(PointT<float>(7, 7));
    // The same sequence a real pointer gives: the mouse-over state is brought up to date first,
    // then come the move, the press and the release.
    root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, p.x, p.y, 0, 0));
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, p.x, p.y, 0, 0), false);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, p.x, p.y), false);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, p.x, p.y), false);
    EXPECT_EQ(std::vector<int>{1}, told);
    EXPECT_EQ(1, int(list->GetCheckboxState(0)));
}

TEST_F(ListBoxTest, TheSelectionAndTheAnchorFollowTheirItemsThroughInsertionsAndRemovals)
{
    Make(6);
    Click(1);
    Click(3, kCtrl);
    log.clear();
    // Kept to check that the anchor's index still names the same item after the insertions, and to
    // hold the item alive once it has been removed.
    const intrusive_ptr<UI_ListBoxItem> third = list->GetItem(3);
    // Indices at or after the insertion point go up by one: 3 becomes 4 and 1 stays. The insertion
    // at 0 further down moves both, to 2 and 5, and removing item 0 takes them back to 1 and 4.
    list->InsertItem(2, U("new"));
    EXPECT_EQ("{1,4}", Selection());
    EXPECT_EQ(4, list->GetAnchor());
    EXPECT_EQ(third, list->GetItem(4));
    list->InsertItem(0, intrusive_ptr<UI_ListBoxItem>(new UI_ListBoxItem));
    EXPECT_EQ("{2,5}", Selection());
    EXPECT_EQ(5, list->GetAnchor());
    list->AppendItem(U("last"));
    EXPECT_EQ("{2,5}", Selection());
    list->RemoveItem(0);
    EXPECT_EQ("{1,4}", Selection());
    EXPECT_EQ(4, list->GetAnchor());
    list->RemoveItem(4);
    EXPECT_EQ("{1}", Selection()) << "the removed index leaves the set";
    // The anchor's own item was removed, so there is no anchor now; it does not pass to a
    // neighbour.
    EXPECT_EQ(-1, list->GetAnchor());
    EXPECT_TRUE(log.empty()) << "no notification";
    // Every selected index names a selected item.
    EXPECT_EQ(".x.....", Shown());
    // A removed item no longer reaches the list.
    EXPECT_TRUE(third->UI_DoMouseEvent(third.get(), Mouse(MouseEvent::kActionDown, 5, 5)));
    EXPECT_EQ("{1}", Selection());
    EXPECT_TRUE(log.empty());

    // Clearing drops the items, the selection and the anchor together, and like a removal it makes
    // no selection call.
    list->ClearItems();
    EXPECT_EQ(0u, list->CountItems());
    EXPECT_EQ("{}", Selection());
    EXPECT_EQ(-1, list->GetAnchor());
    EXPECT_EQ(0.0f, list->GetScrollView()->GetContentRectF().height) << "no scroll range over nothing";
    EXPECT_TRUE(log.empty());
}

TEST_F(ListBoxTest, PositionsAreTheRunningSumsOfTheExtents)
{
    Make(0);
    // Most of these heights have no exact float value and the checks below compare exactly, so the
    // list must reach each position by adding the extents in row order, as the test does.
    const float heights[] = {13.3f, 7.1f, 20.05f, 0.3f, 16.7f, 9.9f};
    auto add = [this](unsigned long at, float h) {
        const intrusive_ptr<UI_ListBoxItem> item(new UI_ListBoxItem);
        item->UI_SetLocalRectF(RectT<float>(0, 0, 50, h));
        list->InsertItem(at, item);
    };
    for (float h : heights)
        add(list->CountItems(), h);
    // The next lines go through each way a position can change: an insertion in the middle, one at
    // the front, a row that changes its height and a removal.
    add(2, 3.7f);
    add(0, 11.1f);
    // Item 4 is the row of 20.05 by now and shrinks to 5.55, so the rows below it have to move up.
    // The width of 30 does not last: the list makes the row as wide as its view again.
    list->GetItem(4)->UI_SetLocalRectF(RectT<float>(0, list->GetItem(4)->UI_GetLocalRectF(true).top, 30, 5.55f));
    list->RemoveItem(6);
    std::vector<RectT<float>> before;
    for (unsigned long i = 0; i < list->CountItems(); ++i)
        before.push_back(list->GetItem(i)->UI_GetLocalRectF(true));
    // Seven rows remain: 11.1, 13.3, 7.1, 3.7, 5.55, 0.3 and 9.9. Their tops run 0, 11.1, 24.4 and
    // so on, up to a total of about 50.95.
    float position = 0;
    for (unsigned long i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(position, before[i].top);
        EXPECT_EQ(0.0f, before[i].left);
        EXPECT_EQ(list->GetScrollView()->GetViewableRectF().width, before[i].width) << "as wide as the view";
        position += before[i].height;
    }
    EXPECT_EQ(position, list->GetScrollView()->GetContentRectF().height);
    EXPECT_EQ(position, list->GetMaxSize().height);
    // A full layout finds nothing to move.
    list->LayoutItems();
    for (unsigned long i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i] == list->GetItem(i)->UI_GetLocalRectF(true)) << i;
}

TEST_F(ListBoxTest, AHorizontalListMakesItsItemsAsTallAsItsView)
{
    Make(0, true, false, false, true);
    list->AppendItem(U("one"));
    list->AppendItem(U("two"));
    const RectT<float> v = list->GetScrollView()->GetViewableRectF();
    for (unsigned long i = 0; i < 2; ++i) {
        const RectT<float> r = list->GetItem(i)->UI_GetLocalRectF(true);
        // Rows made from text are 200 wide here, so the second starts at 200 and the two together
        // give the maximum width of 400.
        EXPECT_EQ(200.0f * i, r.left);
        EXPECT_EQ(200.0f, r.width);
        EXPECT_EQ(v.height, r.height);
    }
    EXPECT_FALSE(list->GetDisplaysDivider());
    EXPECT_EQ(400.0f, list->GetMaxSize().width);
    // Taller, and the items follow.
    list->UI_SetLocalRectF(RectT<float>(10, 10, 200, 120));
    EXPECT_EQ(list->GetScrollView()->GetViewableRectF().height, list->GetItem(1)->UI_GetLocalRectF(true).height);
}

TEST_F(ListBoxTest, AppendingMovesNoOtherRowAndAPaintVisitsOnlyTheRowsItShows)
{
    Make(0);
    std::vector<intrusive_ptr<CountingItem>> items;
    for (int i = 0; i < 2000; ++i) {
        intrusive_ptr<CountingItem> item(new CountingItem);
        item->UI_SetLocalRectF(RectT<float>(0, 0, 10, 16));
        item->Init(U("row"));
        list->AppendItem(item);
        items.push_back(item);
    }
    int changes = 0;
    // The limit is 4020. If each append placed the earlier rows again, the sum would come to
    // nearly two million.
    for (const auto& item : items)
        changes += item->sizeChanges;
    // Placed once and sized once across: nothing else.
    EXPECT_LE(changes, 2 * 2000 + 20);
    // The cheap append must not be bought by leaving rows behind: a new list width still has to
    // reach a row in the middle.
    list->UI_SetLocalRectF(RectT<float>(10, 10, 180, 150));
    EXPECT_EQ(list->GetScrollView()->GetViewableRectF().width, items[1000]->UI_GetLocalRectF(true).width)
        << "resizing the list still reaches every row";

    // Scrolls to the middle of the list, where a paint that started from the first row would visit
    // about a thousand rows too many.
    list->GetScrollView()->ScrollIntoView(items[1000]->UI_GetLocalRectF(true), false);
    list->UI_Draw(&context);
    int drawn = 0;
    for (const auto& item : items)
        drawn += item->draws;
    // 150 / 16 is a little over 9, and rows cut off at the top and bottom may be visited as well,
    // hence a range rather than one number.
    EXPECT_GE(drawn, 9);
    EXPECT_LE(drawn, 12);
    EXPECT_EQ(1, items[1000]->draws);
}

TEST_F(ListBoxTest, AppendsLeaveTheViewAsIfEachHadScrolledItsRowIntoView)
{
    // Appends bring the scroll view up to date only when something looks:
    // a hit test (the pointer), a paint, a host's read, another change.
    struct Case {
        const char* name;
        std::function<void(OpenListBox&)> look;
    };
    const Case cases[] = {
        {"hit test", [](OpenListBox& l) { l.UI_HitTest(PointT<float>(5, 5)); }},
        {"paint", [this](OpenListBox& l) { l.UI_Draw(&context); }},
        {"resize", [](OpenListBox& l) { l.UI_SetLocalRectF(RectT<float>(10, 10, 200, 160)); }},
        {"removal of the first row", [](OpenListBox& l) { l.RemoveItem(0); }},
    };
    // Lists from earlier cases stay under the root. That does no harm, because each look calls its
    // own list directly and dispatches nothing from the root.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0);
        // Read without GetScrollView, which finishes the appends itself.
        const auto* view = static_cast<const zarnui::controls::UI_ScrollView*>(list->ChildGet(0).get());
        for (int i = 0; i < 60; ++i)
            list->AppendItem(U("item " + std::to_string(i)));
        // The one call between the appends and the checks. The view must be up to date once it
        // returns.
        c.look(*list);
        // Counted after the look, because the removal case leaves 59 of the 60 rows.
        const unsigned long n = list->CountItems();
        const RectT<float> last = list->GetItem(n - 1)->UI_GetLocalRectF(true);
        EXPECT_EQ(last.top + last.height, view->GetContentRectF().height);
        const RectT<float> v = view->GetViewedContentRectF();
        EXPECT_EQ(last.top + last.height, v.top + v.height) << "the last row shows at the bottom";
        for (unsigned long i = 0; i < n; ++i)
            ASSERT_EQ(view->GetViewableRectF().width, list->GetItem(i)->UI_GetLocalRectF(true).width) << i;
        EXPECT_EQ(list->GetRowHeight() * float(n), last.top + last.height);
    }
    // A selection made after the appends scrolls after them.
    Make(40);
    // The forty appends still owe a scroll to the bottom. It has to be settled before the
    // selection scrolls to the top, otherwise the view would end at the last row instead of 0.
    list->SelectItem(0, true);
    EXPECT_EQ(0.0f, list->GetScrollView()->GetViewedContentRectF().top);
    list->AppendItem(U("one more"));
    const RectT<float> v = list->GetScrollView()->GetViewedContentRectF();
    EXPECT_EQ(list->GetItem(40)->UI_GetLocalRectF(true).Bottom(), v.Bottom());
}

TEST_F(ListBoxTest, InsertionsBeforeInitAndIndicesOutOfRangeAreIgnored)
{
    // This list never gets Init, so the append is dropped and there is no scroll view. Make then
    // replaces it with a complete list.
    list = new OpenListBox;
    list->AppendItem(U("early"));
    EXPECT_EQ(0u, list->CountItems());
    EXPECT_FALSE(list->GetScrollView());

    Make(3);
    // The exception among the indices out of range: an insertion past the end is not ignored but
    // appended, so index 5 in a list of three becomes item 3.
    list->InsertItem(5, U("appended"));
    EXPECT_EQ(U("appended"), list->GetItem(3)->GetItemLabel()->GetValue());
    Click(1);
    log.clear();
    // With four items, index 4 is the first one out of range. Removing, selecting and setting a
    // state there do nothing, and GetItem returns null.
    list->RemoveItem(4);
    list->SelectItem(4, true);
    list->HighlightItem(9);
    list->SetCheckboxState(4, zarnui::controls::kCheckboxValueOff);
    EXPECT_FALSE(list->GetItem(4));
    EXPECT_EQ(4u, list->CountItems());
    EXPECT_EQ("{1}", Selection());
    EXPECT_TRUE(log.empty());
}

// A list completed by its layout adapter may be completed again by the
// dialog that takes it over: the items, the selection and the one scroll
// view stay as they were, and the list keeps answering clicks.
TEST_F(ListBoxTest, ASecondInitKeepsTheScrollViewItemsAndSelection)
{
    Make(3);
    Click(1);
    const intrusive_ptr<zarnui::controls::UI_ScrollView> scrollView = list->GetScrollView();
    ASSERT_TRUE(scrollView);
    // The number of direct children would rise if the second Init added another scroll view.
    const unsigned children = list->ChildSize();
    log.clear();
    list->Init();
    EXPECT_EQ(scrollView, list->GetScrollView());
    EXPECT_EQ(children, list->ChildSize());
    EXPECT_EQ(3u, list->CountItems());
    EXPECT_EQ("{1}", Selection());
    EXPECT_TRUE(log.empty());
    list->AppendItem(U("after"));
    EXPECT_EQ(4u, list->CountItems());
    // New rows must go into the scroll view that was there before, or they would be counted by the
    // list without showing up in it.
    EXPECT_TRUE(list->GetItem(3)->UI_IsChildOf(*scrollView));
    EXPECT_TRUE(Click(3));
    EXPECT_EQ("{3}", Selection());
}

TEST_F(ListBoxTest, HostsMistakesAreRefusedAndChangeNothing)
{
    Make(3);
    Click(1);
    // A second list holding an item, and an item holding this list.
    const intrusive_ptr<UI_ListBox> other(new UI_ListBox);
    other->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
    // Without Init the lists here would ignore an append instead of refusing or taking the item,
    // so other and inner are both completed first.
    other->Init();
    other->AppendItem(U("theirs"));
    const intrusive_ptr<UI_ListBoxItem> container(new UI_ListBoxItem);
    const intrusive_ptr<UI_ListBox> inner(new UI_ListBox);
    // The inner list now sits below container. Appending container to it would make each an
    // ancestor of the other, which the list has to refuse.
    container->ChildPushBack(inner);
    inner->Init();
    const intrusive_ptr<UI_ListBoxItem> held(new UI_ListBoxItem);
    root->ChildPushBack(held);

    // Sums up the state a refused call might have disturbed in one string: the count, the
    // selection, the anchor, both colours and the width. A mismatch then shows which part moved.
    auto shape = [this] {
        std::string s = std::to_string(list->CountItems()) + " " + Selection() + " " +
                        std::to_string(list->GetAnchor()) + " " + std::to_string(list->GetSelectionColor()) + " " +
                        std::to_string(list->GetItem(0)->GetHighlightColor()) + " " +
                        Fmt(list->UI_GetLocalRectF(true).width);
        return s;
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"a null item", [&] { list->AppendItem(intrusive_ptr<UI_ListBoxItem>()); }},
        {"a null item inserted", [&] { list->InsertItem(0, intrusive_ptr<UI_ListBoxItem>()); }},
        {"an item of another list", [&] { list->AppendItem(other->GetItem(0)); }},
        {"an item of this list again", [&] { list->InsertItem(0, list->GetItem(2)); }},
        {"an item some node holds", [&] { list->AppendItem(held); }},
        {"an item above the list", [&] { inner->AppendItem(container); }},
        {"a second Init of an item", [&] { list->GetItem(0)->Init(U("again")); }},
        {"an unknown selection colour", [&] { list->SetSelectionColor(0xFFFFFFu); }},
        {"an unknown highlight colour", [&] { list->GetItem(0)->SetHighlightColor(0xFFFFFFu); }},
        {"a rectangle that is not a number", [&] { list->UI_SetLocalRectF(RectT<float>(0, 0, kNaN, 10)); }},
        {"an item rectangle that is not a number",
         [&] { list->GetItem(0)->UI_SetLocalRectF(RectT<float>(kNaN, 0, 10, 10)); }},
    };
    // Taken once and compared after each case, since none of the calls may leave a trace.
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, shape());
    }
    // The refused items also stay where they were: the other list keeps its own, inner stays empty
    // and held is still a child of the root.
    EXPECT_EQ(1u, other->CountItems());
    EXPECT_EQ(0u, inner->CountItems());
    EXPECT_EQ(root.get(), held->UI_GetParentNode());
}
