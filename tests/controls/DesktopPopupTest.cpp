// Popups in a native window, driven with the real pointer and keyboard: the
// native menu looked at from inside its modal loop (ids over separators,
// separators and disabled items disabled, the marks, the value marked) and
// chosen by keys; the click that follows the menu's closing within 0.1 s
// opens no second menu; typing into the editable kinds, with type-ahead
// completing from the items; and the editor going a second after its
// session ends.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"
#include "OpenMenuWindow.h"

#include "ActionPlayer.h"
#include "UI_Popup.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::PopupType;
using zarnui::controls::UI_Popup;
using zarnui::controls::UI_TextEdit;

namespace {

class HostedPopup : public UI_Popup {
public:
    explicit HostedPopup(PopupType type) : UI_Popup(type) {}
    UI_TextEdit* Editor() { return ChildSize() ? dynamic_cast<UI_TextEdit*>(ChildGet(0).get()) : nullptr; }
};

typedef intrusive_ptr<HostedPopup> HostedPopupP;

// One item of an open native menu as the platform shows it.
struct MenuItem {
    UINT id;
    bool separator;
    bool enabled;
    bool checked;
    bool radio;
    bool operator==(const MenuItem& o) const
    {
        return id == o.id && separator == o.separator && enabled == o.enabled && checked == o.checked &&
               radio == o.radio;
    }
};

std::ostream& operator<<(std::ostream& out, const MenuItem& m)
{
    return out << "{" << m.id << (m.separator ? " sep" : "") << (m.enabled ? " on" : " off")
               << (m.checked ? (m.radio ? " radio" : " check") : "") << "}";
}

// Watches from a thread timer, which keeps running inside the menu's modal
// loop: each time a menu shows it reads the menu's items and the popup's
// down state and then runs the step (pressing keys, say). A watchdog ends
// any menu that stays open for 5 s.
class MenuWatcher {
public:
    MenuWatcher(const UI_Popup* popup, std::function<void()> step) : mPopup(popup), mStep(std::move(step))
    {
        sCurrent = this;
        mTick = SetTimer(nullptr, 0, 30, &Tick);
        mWatchdog = SetTimer(nullptr, 0, 5000, &Watchdog);
    }
    ~MenuWatcher()
    {
        KillTimer(nullptr, mTick);
        KillTimer(nullptr, mWatchdog);
        sCurrent = nullptr;
    }

    int opened = 0;
    bool watchdogFired = false;
    bool downInside = false;
    std::vector<MenuItem> items;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        MenuWatcher* w = sCurrent;
        if (!w)
            return;
        const bool showing = FindOpenMenuWindow() != nullptr;
        if (!showing) {
            w->mHandled = false;
            return;
        }
        if (w->mHandled)
            return;
        w->mHandled = true;
        ++w->opened;
        w->downInside = w->mPopup->GetDownState();
        w->items.clear();
        HMENU menu = zarnui::automateui::ActionPlayer::GetCurrentContextMenu();
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE;
            GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
            w->items.push_back(MenuItem{info.wID, (info.fType & MFT_SEPARATOR) != 0,
                                        (info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0,
                                        (info.fState & MFS_CHECKED) != 0, (info.fType & MFT_RADIOCHECK) != 0});
        }
        if (w->mStep)
            w->mStep();
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        if (sCurrent)
            sCurrent->watchdogFired = true;
        EndMenu();
    }

    static MenuWatcher* sCurrent;
    const UI_Popup* mPopup;
    std::function<void()> mStep;
    bool mHandled = false;
    UINT_PTR mTick = 0;
    UINT_PTR mWatchdog = 0;
};

MenuWatcher* MenuWatcher::sCurrent = nullptr;

std::vector<UTF16String> Items(std::initializer_list<const wchar_t*> texts)
{
    std::vector<UTF16String> out;
    for (const wchar_t* t : texts)
        out.push_back(UTF16String(t));
    return out;
}

class DesktopPopupTest : public DesktopHostFixture {
protected:
    ~DesktopPopupTest() override { CloseHost(); }

    HostedPopupP AddPopup(PopupType type, std::initializer_list<const wchar_t*> items)
    {
        HostedPopupP popup(new HostedPopup(type));
        popup->SetItems(Items(items));
        popup->NotifyWhenChanged(ChangedLogger(&log));
        popup->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        AddToHost(popup, RectT<float>(20, 20, 150, 22));
        ShowHost();
        SetFocus(hwnd);
        PumpFor(20);
        return popup;
    }

    // A click of the real pointer on a point of the popup.
    void ClickAt(const UI_Popup& popup, float x, float y = 11)
    {
        MovePointerTo(popup, x, y);
        PumpFor(30);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
    }

    Log log;
};

} // namespace

TEST_F(DesktopPopupTest, TheMenuShowsItemsWithIdsOverSeparatorsAndMarksAndKeysChooseFromIt)
{
    CreateHost(L"popup menu");
    HostedPopupP popup = AddPopup(zarnui::controls::kPopupTypePlain, {L"One", L"Two", L"", L"Four", L"Five"});
    popup->DisableItem(1, true);
    popup->CheckItem(4, true);
    popup->SetValue(0);
    const std::vector<MenuItem> checkMarks = {
        {1, false, true, true, false}, {2, false, false, false, false}, {3, true, false, false, false},
        {4, false, true, false, false}, {5, false, true, true, false}};

    // Down to "One", to the disabled "Two" (menus highlight disabled items
    // too), over the separator to "Four" (id 4), Return.
    MenuWatcher watcher(popup.get(), [] {
        TapKey(VK_DOWN);
        TapKey(VK_DOWN);
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    ClickAt(*popup, 140);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 4; }, 6000));
    PumpFor(50);
    EXPECT_FALSE(watcher.watchdogFired);
    EXPECT_EQ(1, watcher.opened);
    EXPECT_TRUE(watcher.downInside);
    EXPECT_EQ(checkMarks, watcher.items);
    EXPECT_EQ(3, popup->GetValue());
    EXPECT_EQ(UTF16String(L"Four"), popup->GetValueString());
    EXPECT_EQ((Log{"begin", "changed", "continue 0", "finish"}), log);
    EXPECT_FALSE(popup->GetDownState());

    // Radio marks, the new value marked; Escape closes with a cancel only.
    popup->SetItemCheckStyle(true);
    log.clear();
    MenuWatcher radio(popup.get(), [] { TapKey(VK_ESCAPE); });
    PumpFor(150);
    ClickAt(*popup, 60);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 2; }, 6000));
    PumpFor(50);
    EXPECT_EQ(1, radio.opened);
    const std::vector<MenuItem> radioMarks = {
        {1, false, true, false, false}, {2, false, false, false, false}, {3, true, false, false, false},
        {4, false, true, true, true}, {5, false, true, true, true}};
    EXPECT_EQ(radioMarks, radio.items);
    EXPECT_EQ((Log{"begin", "cancel"}), log);
    EXPECT_EQ(3, popup->GetValue());
}

TEST_F(DesktopPopupTest, ChoosingTheCurrentItemNotifiesOnlyWithAlwaysNotify)
{
    CreateHost(L"popup same item");
    HostedPopupP popup = AddPopup(zarnui::controls::kPopupTypePlain, {L"One", L"Two"});
    popup->SetValue(0);
    for (bool always : {false, true}) {
        SCOPED_TRACE(always ? "always notify" : "plain");
        popup->SetAlwaysNotify(always);
        log.clear();
        MenuWatcher watcher(popup.get(), [] {
            TapKey(VK_DOWN);
            TapKey(VK_RETURN);
        });
        PumpFor(150);
        ClickAt(*popup, 140);
        const size_t expected = always ? 4 : 2;
        ASSERT_TRUE(PumpUntil([&] { return log.size() >= expected; }, 6000));
        PumpFor(50);
        EXPECT_EQ(always ? (Log{"begin", "changed", "continue 0", "finish"}) : (Log{"begin", "cancel"}), log);
        EXPECT_EQ(0, popup->GetValue());
    }
}

// A host that shortens the list while the menu is open: the id of an item
// that is gone chooses nothing.
TEST_F(DesktopPopupTest, AnIdBeyondTheItemsLeftChoosesNothing)
{
    CreateHost(L"popup shrinking");
    HostedPopupP popup = AddPopup(zarnui::controls::kPopupTypePlain, {L"One", L"Two", L"Three"});
    popup->SetValue(0);
    MenuWatcher watcher(popup.get(), [&] {
        popup->RemoveItem(2);
        TapKey(VK_UP); // the last item, id 3
        TapKey(VK_RETURN);
    });
    ClickAt(*popup, 140);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 2; }, 6000));
    PumpFor(50);
    EXPECT_EQ(1, watcher.opened);
    EXPECT_EQ((Log{"begin", "cancel"}), log);
    EXPECT_EQ(0, popup->GetValue());
}

// The press that closes a menu reaches the face just after it: within
// 0.1 s of the closing it opens nothing; later it opens the menu again.
TEST_F(DesktopPopupTest, APressWithinATenthOfASecondOfTheClosingOpensNoMenu)
{
    CreateHost(L"popup toggler");
    HostedPopupP popup = AddPopup(zarnui::controls::kPopupTypePlain, {L"One", L"Two"});
    bool clickedAfterClose = false;
    popup->NotifyWhenChangedInteractively(
        boost::make_shared<zarnui::ui::UI_MessageFunction>([&](zarnui::ui::UI_Message* m) {
            auto* i = dynamic_cast<zarnui::controls::UI_InteractiveControlChangedMessage*>(m);
            // The close has been noted when the cancel comes.
            if (i && i->GetChangeMessage() == zarnui::controls::UI_InteractiveControlChangedMessage::kCancelChange &&
                !clickedAfterClose) {
                clickedAfterClose = true;
                InjectMouse(MOUSEEVENTF_LEFTDOWN);
                InjectMouse(MOUSEEVENTF_LEFTUP);
            }
        }));
    MenuWatcher watcher(popup.get(), [] { TapKey(VK_ESCAPE); });
    ClickAt(*popup, 140);
    ASSERT_TRUE(PumpUntil([&] { return clickedAfterClose; }, 6000));
    PumpFor(300);
    EXPECT_EQ(1, watcher.opened);
    EXPECT_EQ((Log{"begin", "cancel"}), log);
    EXPECT_FALSE(popup->GetDownState());

    ClickAt(*popup, 140);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 4; }, 6000));
    EXPECT_EQ(2, watcher.opened);
    EXPECT_EQ((Log{"begin", "cancel", "begin", "cancel"}), log);
}

TEST_F(DesktopPopupTest, TheEditorTakesExactTextOfEnabledItemsAndGoesASecondAfterItsSessionEnds)
{
    CreateHost(L"popup editor");
    HostedPopupP popup = AddPopup(zarnui::controls::kPopupTypeEditable, {L"alpha", L"beta", L"gamma"});
    popup->DisableItem(2, true);
    popup->SetValue(0);
    ClickAt(*popup, 30);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsEditingInPlace(); }));
    UI_TextEdit* editor = popup->Editor();
    ASSERT_NE(nullptr, editor);
    ASSERT_TRUE(PumpUntil([&] { return editor->UI_HasKeyboardFocus(false); }));
    EXPECT_EQ(UTF16String(L"alpha"), editor->GetValue());
    EXPECT_EQ((Log{"begin"}), log);

    // The field sits in the text part, the arrow part stays the popup's.
    const RectT<float> field = editor->UI_GetLocalRectF(true);
    EXPECT_EQ(2, field.left);
    EXPECT_LE(field.left + field.width, 130.0f);

    SelectAllKeys();
    TypeAndSettle("gamma");
    // A disabled item's text stays free text.
    EXPECT_EQ(-1, popup->GetValue());
    EXPECT_EQ(UTF16String(L"gamma"), popup->GetValueString());
    SelectAllKeys();
    TypeAndSettle("beta");
    EXPECT_EQ(1, popup->GetValue());
    log.clear();
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsEditingInPlace(); }));
    const DWORD ended = GetTickCount();
    EXPECT_EQ((Log{"finish", "changed"}), log);
    EXPECT_EQ(1, popup->GetValue());

    // Hidden at once, deleted by the node timer a second later.
    PumpFor(500);
    EXPECT_EQ(1u, popup->ChildSize());
    ASSERT_TRUE(PumpUntil([&] { return popup->ChildSize() == 0; }, 2000));
    EXPECT_GE(GetTickCount() - ended, 900u);
    // A click on the arrow part of an editable popup opens the menu.
    MenuWatcher watcher(popup.get(), [] { TapKey(VK_ESCAPE); });
    ClickAt(*popup, 140);
    ASSERT_TRUE(PumpUntil([&] { return watcher.opened == 1 && !popup->GetDownState(); }, 6000));
}

// Type-ahead over "apple", "apricot", "banana": what the field shows and
// where the caret stands after each key.
TEST_F(DesktopPopupTest, TypeAheadCompletesFromTheItemsAndDropsKeysThatContinueNone)
{
    CreateHost(L"popup type-ahead");
    HostedPopupP popup = AddPopup(zarnui::controls::kPopupTypeTypeAhead, {L"apple", L"apricot", L"banana"});
    popup->SetValue(2);
    ClickAt(*popup, 30);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsEditingInPlace(); }));
    UI_TextEdit* editor = popup->Editor();
    ASSERT_NE(nullptr, editor);
    ASSERT_TRUE(PumpUntil([&] { return editor->UI_HasKeyboardFocus(false); }));

    struct Case {
        const char* name;
        std::function<void()> keys;
        int value;
        const wchar_t* shown;
        int caret;
    };
    const Case cases[] = {
        {"a", [] { SelectAllKeys(); TypeAndSettle("a"); }, 0, L"apple", 1},
        {"ap", [] { TypeAndSettle("p"); }, 0, L"apple", 2},
        {"apr: the third letter decides", [] { TypeAndSettle("r"); }, 1, L"apricot", 3},
        {"aprx: no item goes on, the key is dropped", [] { TypeAndSettle("x"); }, 1, L"apricot", 3},
        {"z: no item begins so, the value stays", [] { SelectAllKeys(); TypeAndSettle("z"); }, 1, L"apricot", 0},
        {"all text deleted: the first item",
         [] {
             SelectAllKeys();
             TapKey(VK_BACK);
             PumpFor(60);
         },
         0, L"apple", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.keys();
        EXPECT_EQ(c.value, popup->GetValue());
        EXPECT_EQ(UTF16String(c.shown), editor->GetValue());
        EXPECT_EQ(std::make_pair(c.caret, c.caret), editor->GetSelection());
    }
    // The arrow keys step while the field is open and put the caret first.
    TapKey(VK_DOWN, true);
    ASSERT_TRUE(PumpUntil([&] { return popup->GetValue() == 1; }));
    EXPECT_EQ(UTF16String(L"apricot"), editor->GetValue());
    EXPECT_EQ(std::make_pair(0, 0), editor->GetSelection());
    log.clear();
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsEditingInPlace(); }));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("cancel", log.back());
    EXPECT_EQ(log.end(), std::find(log.begin(), log.end(), "changed"));
}

// The keyboard: Space opens the menu of a focused popup on its release; the
// Tab key into an editable popup opens its field.
TEST_F(DesktopPopupTest, SpaceOpensTheMenuAndTabIntoAnEditablePopupOpensItsField)
{
    CreateHost(L"popup keys");
    HostedPopupP plain = AddPopup(zarnui::controls::kPopupTypePlain, {L"One", L"Two"});
    plain->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(plain->UI_GainKeyboardFocus());
    MenuWatcher watcher(plain.get(), [] {
        TapKey(VK_DOWN);
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    TapKey(VK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 4; }, 6000));
    EXPECT_EQ(1, watcher.opened);
    EXPECT_EQ(1, plain->GetValue());

    HostedPopupP editable(new HostedPopup(zarnui::controls::kPopupTypeEditable));
    editable->SetItems(Items({L"alpha"}));
    editable->SetValue(0);
    AddToHost(editable, RectT<float>(20, 60, 150, 22));
    // Without the wish for the focus the Tab key passes it by.
    EXPECT_FALSE(editable->UI_GainKeyboardFocusFromAdvance());
    EXPECT_EQ(0u, editable->ChildSize());
    editable->SetWantsKeyboardFocus(true);
    EXPECT_TRUE(editable->UI_GainKeyboardFocusFromAdvance());
    ASSERT_TRUE(editable->IsEditingInPlace());
    ASSERT_TRUE(PumpUntil([&] { return editable->Editor()->UI_HasKeyboardFocus(false); }));
    EXPECT_EQ(UTF16String(L"alpha"), editable->Editor()->GetValue());
}
