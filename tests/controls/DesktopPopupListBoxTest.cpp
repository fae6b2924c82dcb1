// Popup list boxes in a native window: where the list drops down for
// monitors the test lays out (below, above near a monitor's bottom, cut
// when neither fits), its height from its rows and the maximum, the keys
// and presses that accept or cancel the choice (a press elsewhere still
// reaching what it landed on), the face's collapsed copy of the chosen
// row, and windows of popups that opened their lists made and destroyed
// many times giving back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "OS_MonitorInfo.h"
#include "UI_GeometryUtils.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_PopupListBox.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ListBox;
using zarnui::controls::UI_ListBoxItem;
using zarnui::controls::UI_PopupListBox;
using zarnui::utility::FixedMonitorLayout;
using zarnui::utility::MonitorLayoutEntry;

namespace {

int gLivePopups = 0;

class HostedPopupListBox : public UI_PopupListBox {
public:
    HostedPopupListBox(int width, int maximum) : UI_PopupListBox(width, maximum) { ++gLivePopups; }
    ~HostedPopupListBox() override { --gLivePopups; }
    using UI_PopupListBox::DoPopupMenu;
};

typedef intrusive_ptr<HostedPopupListBox> HostedPopupListBoxP;

std::string Str(const RectT<long>& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The monitors placement sees for the life of the object.
class ScMonitors {
public:
    explicit ScMonitors(const std::vector<RectT<long>>& rects)
    {
        std::vector<MonitorLayoutEntry> entries;
        for (const RectT<long>& r : rects)
            entries.push_back(MonitorLayoutEntry{r, r, entries.empty()});
        mLayout.reset(new FixedMonitorLayout(entries));
        UI_PopupListBox::SetMonitorLayoutSource(mLayout.get());
    }
    ~ScMonitors() { UI_PopupListBox::SetMonitorLayoutSource(nullptr); }

private:
    std::unique_ptr<FixedMonitorLayout> mLayout;
};

class DesktopPopupListBoxTest : public DesktopHostFixture {
protected:
    ~DesktopPopupListBoxTest() override { CloseHost(); }

    // A popup at (20, 20, 150, 22) of the host with rows of the heights.
    HostedPopupListBoxP AddPopup(int width, int maximum, const std::vector<float>& rows)
    {
        HostedPopupListBoxP popup(new HostedPopupListBox(width, maximum));
        for (size_t i = 0; i < rows.size(); ++i) {
            intrusive_ptr<UI_ListBoxItem> row(new UI_ListBoxItem(false));
            row->UI_SetLocalRectF(RectT<float>(0, 0, float(width), rows[i]));
            row->Init(UTF16String(L"row ") + UTF16String(std::to_wstring(i)));
            row->UI_Show(true);
            popup->GetPopupList()->AppendItem(row);
        }
        popup->NotifyWhenChanged(ChangedLogger(&log));
        popup->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        AddToHost(popup, RectT<float>(20, 20, 150, 22));
        ShowHost();
        SetFocus(hwnd);
        PumpFor(20);
        return popup;
    }

    // The control's rectangle on the screen.
    static RectT<long> ScreenRect(const UI_PopupListBox& popup)
    {
        RectT<long> r;
        zarnui::RoundRectToLong(r, popup.UI_LocalToGlobalF(popup.UI_GetLocalRectF(false)), zarnui::kRoundNearest);
        return r;
    }
    // Where the list's window is on the screen.
    static RectT<long> WindowRect(const UI_PopupListBox& popup)
    {
        RECT r = {};
        GetWindowRect(popup.GetPopupWindow()->GetPlatformWindow(), &r);
        return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // As a user's click would, with the frame in front.
    void Open(HostedPopupListBox& popup)
    {
        ActivateAndSettle(DesktopFrame());
        popup.DoPopupMenu(zarnui::Flags<unsigned char>(0));
        ASSERT_TRUE(popup.IsPoppedUp());
        PumpFor(50);
    }
    void Close(HostedPopupListBox& popup)
    {
        TapKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return !popup.IsPoppedUp(); }));
    }

    Log log;
};

} // namespace

TEST(PopupListBoxPlacement, BelowAboveOrCutByTheMonitorsOwnEdges)
{
    // The control (100, 500) 150 x 22, its bottom 522; the pop-up 120 wide.
    const RectT<long> control(100, 500, 150, 22);
    struct Case {
        const char* name;
        long height;
        RectT<long> monitor;
        RectT<long> expected;
    };
    const Case cases[] = {
        {"room below", 200, RectT<long>(0, 0, 1280, 1024), RectT<long>(100, 522, 120, 200)},
        {"just fits below", 200, RectT<long>(0, 0, 1280, 722), RectT<long>(100, 522, 120, 200)},
        {"near the bottom: above", 200, RectT<long>(0, 0, 1280, 600), RectT<long>(100, 300, 120, 200)},
        {"above on a lower monitor", 200, RectT<long>(0, 250, 1280, 350), RectT<long>(100, 300, 120, 200)},
        {"no room above on a lower monitor: cut below", 200, RectT<long>(0, 320, 1280, 280),
         RectT<long>(100, 522, 120, 78)},
        {"exactly the monitor's top above: cut below", 200, RectT<long>(0, 300, 1280, 300),
         RectT<long>(100, 522, 120, 78)},
        {"a control below the monitor's bottom: no negative height", 200, RectT<long>(0, 400, 1280, 110),
         RectT<long>(100, 522, 120, 0)},
        {"nothing to show", 0, RectT<long>(0, 0, 1280, 1024), RectT<long>(100, 522, 120, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(c.expected), Str(UI_PopupListBox::PlacePopupRect(control, 120, c.height, c.monitor)));
    }
}

// Monitors laid out around the control: the list below it, above it near a
// monitor's bottom, cut when neither fits.
TEST_F(DesktopPopupListBoxTest, TheListDropsBelowOrAboveOrIsCutAsTheMonitorsAllow)
{
    CreateHost(L"popup list box placement");
    HostedPopupListBoxP popup = AddPopup(130, 1000, std::vector<float>(8, 20));
    const RectT<long> k = ScreenRect(*popup);
    const long h = 160;
    const long bottom = k.top + k.height;
    struct Case {
        const char* name;
        RectT<long> monitor;
        RectT<long> expected;
    };
    const Case cases[] = {
        {"below", RectT<long>(0, 0, 1280, 1024), RectT<long>(k.left, bottom, 130, h)},
        {"above, near the monitor's bottom", RectT<long>(0, k.top - h - 5, 1280, h + 5 + k.height + 40),
         RectT<long>(k.left, k.top - h, 130, h)},
        {"cut below when neither fits", RectT<long>(0, k.top - 40, 1280, k.height + 80),
         RectT<long>(k.left, bottom, 130, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScMonitors monitors({c.monitor});
        Open(*popup);
        EXPECT_EQ(Str(c.expected), Str(WindowRect(*popup)));
        EXPECT_EQ(c.expected.height, long(popup->GetPopupList()->UI_GetLocalRectF(false).height));
        Close(*popup);
    }
}

TEST_F(DesktopPopupListBoxTest, TheHeightIsTheRowsUpToTheMaximum)
{
    CreateHost(L"popup list box height");
    HostedPopupListBoxP shortList = AddPopup(120, 100, {20, 20, 20});
    Open(*shortList);
    EXPECT_EQ(60, WindowRect(*shortList).height);
    Close(*shortList);

    HostedPopupListBoxP longList(new HostedPopupListBox(120, 100));
    for (int i = 0; i < 3; ++i) {
        intrusive_ptr<UI_ListBoxItem> row(new UI_ListBoxItem(false));
        row->UI_SetLocalRectF(RectT<float>(0, 0, 120, 100));
        row->Init(UTF16String(L"tall"));
        row->UI_Show(true);
        longList->GetPopupList()->AppendItem(row);
    }
    AddToHost(longList, RectT<float>(200, 20, 150, 22));
    Open(*longList);
    EXPECT_EQ(100, WindowRect(*longList).height);
    // A second opening while open does nothing.
    longList->DoPopupMenu(zarnui::Flags<unsigned char>(0));
    EXPECT_TRUE(longList->IsPoppedUp());
    Close(*longList);
}

TEST_F(DesktopPopupListBoxTest, ReturnEnterAndAPressElsewhereAcceptWhileEscapeCancels)
{
    CreateHost(L"popup list box keys");
    HostedPopupListBoxP popup = AddPopup(120, 200, {20, 20, 20});
    struct Case {
        const char* name;
        std::function<void()> end;
        bool accepted;
    };
    const Case cases[] = {
        {"Return", [] { TapKey(VK_RETURN); }, true},
        {"keypad Enter", [] { TapKey(VK_RETURN, true); }, true},
        {"Escape", [] { TapKey(VK_ESCAPE); }, false},
        {"a press on the host",
         [this, &popup] {
             host->presses.clear();
             MovePointerTo(*host, 400, 250);
             PumpFor(30);
             InjectMouse(MOUSEEVENTF_LEFTDOWN);
             InjectMouse(MOUSEEVENTF_LEFTUP);
             ASSERT_TRUE(PumpUntil([&] { return !popup->IsPoppedUp(); }));
         },
         true},
    };
    unsigned long row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Open(*popup);
        EXPECT_EQ((Log{"begin"}), log);
        // The list has the keyboard: Down moves its selection.
        TapKey(VK_DOWN, true);
        ASSERT_TRUE(PumpUntil([&] { return !popup->GetPopupList()->GetSelectedItems().empty(); }));
        row = *popup->GetPopupList()->GetSelectedItems().begin();
        c.end();
        ASSERT_TRUE(PumpUntil([&] { return !popup->IsPoppedUp(); }));
        PumpFor(30);
        EXPECT_EQ(c.accepted ? (Log{"begin", "changed", "finish"}) : (Log{"begin", "cancel"}), log);
        EXPECT_FALSE(popup->GetPopupWindow()->UI_IsShown());
        EXPECT_FALSE(popup->GetDownState());
        // The face shows a copy of the chosen row's label.
        ASSERT_EQ(1u, popup->ChildSize());
        const auto* copy = dynamic_cast<const zarnui::controls::UI_StaticText*>(popup->ChildGet(0).get());
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(UTF16String(L"row ") + UTF16String(std::to_wstring(row)), copy->GetValue());
    }
    // The press on the host reached it.
    EXPECT_EQ(1u, host->presses.size());
}

// A press on a row chooses it at once; with the selection cleared the
// face keeps no collapsed row.
TEST_F(DesktopPopupListBoxTest, APressOnARowChoosesItAndNoSelectionLeavesTheFaceEmpty)
{
    CreateHost(L"popup list box rows");
    HostedPopupListBoxP popup = AddPopup(120, 200, {20, 20, 20});
    Open(*popup);
    const intrusive_ptr<UI_ListBoxItem> row = popup->GetPopupList()->GetItem(1);
    MovePointerTo(*row, 30, 10);
    PumpFor(30);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsPoppedUp(); }));
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(UI_ListBox::SelectionSet({1}), popup->GetPopupList()->GetSelectedItems());
    EXPECT_EQ((Log{"begin", "changed", "finish"}), log);
    ASSERT_EQ(1u, popup->ChildSize());
    // The copy takes no clicks: a press on it opens the list again.
    PumpFor(150);
    MovePointerTo(*popup, 20, 11);
    PumpFor(30);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsPoppedUp(); }));
    popup->GetPopupList()->DeselectAllItems();
    log.clear();
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsPoppedUp(); }));
    EXPECT_EQ((Log{"changed", "finish"}), log);
    EXPECT_EQ(0u, popup->ChildSize());
}

TEST(PopupListBoxMisuse, NegativeSizesAreRefused)
{
    TestNodeManager manager;
    EXPECT_TRUE(RaisesError([] { intrusive_ptr<UI_PopupListBox> p(new UI_PopupListBox(-1, 100)); }, 105, 25));
    EXPECT_TRUE(RaisesError([] { intrusive_ptr<UI_PopupListBox> p(new UI_PopupListBox(100, -5)); }, 105, 25));
    // Outside a window there is nothing to drop down from: the popup stays
    // closed.
    intrusive_ptr<HostedPopupListBox> loose(new HostedPopupListBox(100, 100));
    loose->GetPopupList()->AppendItem(UTF16String(L"a"));
    loose->DoPopupMenu(zarnui::Flags<unsigned char>(0));
    EXPECT_FALSE(loose->IsPoppedUp());
    EXPECT_FALSE(loose->GetDownState());
    EXPECT_FALSE(loose->GetPopupWindow());
    // A missing row fills nothing.
    loose->FillCollapsedItemSpace(RectT<float>(0, 0, 10, 10), intrusive_ptr<UI_ListBoxItem>());
    EXPECT_EQ(0u, loose->ChildSize());
}

// Type 2 builds the list from the popup's items: a separator row that
// cannot be chosen, the value's row selected on opening, and the value
// following the selection.
TEST_F(DesktopPopupListBoxTest, TypeTwoBuildsTheListFromTheItemsAndFollowsTheSelection)
{
    CreateHost(L"popup list box items");
    HostedPopupListBoxP popup = AddPopup(120, 200, {});
    popup->SetPopupType(zarnui::controls::kPopupTypeTypeAhead);
    popup->SetItems({UTF16String(L"one"), UTF16String(), UTF16String(L"three")});
    popup->SetValue(0);
    Open(*popup);
    const intrusive_ptr<UI_ListBox> list = popup->GetPopupList();
    ASSERT_EQ(3u, list->CountItems());
    EXPECT_FALSE(list->GetItem(1)->IsSelectable());
    EXPECT_EQ(1u, list->GetItem(1)->ChildSize() - (list->GetItem(1)->GetItemLabel() ? 1u : 0u));
    EXPECT_EQ(UI_ListBox::SelectionSet({0}), list->GetSelectedItems());
    log.clear();
    TapKey(VK_DOWN, true); // over the separator
    ASSERT_TRUE(PumpUntil([&] { return popup->GetValue() == 2; }));
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsPoppedUp(); }));
    EXPECT_EQ((Log{"continue 0", "changed", "finish"}), log);
    EXPECT_EQ(UTF16String(L"three"), popup->GetValueString());
    // No collapsed copy: the face shows the value text itself.
    EXPECT_EQ(0u, popup->ChildSize());
}

TEST_F(DesktopPopupListBoxTest, PopupsThatOpenedTheirListsGiveBackWhatTheyTook)
{
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int i = 0; i < 3; ++i) {
            HostedPopupListBoxP popup(new HostedPopupListBox(120, 100));
            for (int r = 0; r < 5; ++r)
                popup->GetPopupList()->AppendItem(UTF16String(L"item ") + UTF16String(std::to_wstring(r)));
            popup->UI_SetLocalRectF(RectT<float>(10 + 160.0f * float(i), 10, 150, 22));
            popup->UI_Show(true);
            window->ChildPushBack(popup);
        }
        window->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
        for (unsigned i = 0; i < window->ChildSize(); ++i) {
            HostedPopupListBox* popup = dynamic_cast<HostedPopupListBox*>(window->ChildGet(i).get());
            popup->DoPopupMenu(zarnui::Flags<unsigned char>(0));
            PumpFor(20);
            popup->GetPopupList()->SelectItem((unsigned long)(i + 1), true);
            // The last one is still open when its window goes.
            if (i + 1 == window->ChildSize())
                break;
            TapKey(VK_RETURN);
            ASSERT_TRUE(PumpUntil([&] { return !popup->IsPoppedUp(); }));
        }
        ASSERT_TRUE(EndRound(window, 30, gLivePopups, rounds));
    }
}
