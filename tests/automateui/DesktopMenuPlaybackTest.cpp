// Menu choices played back as keystrokes: the steps that reach an item of a
// menu bar, a context menu or a popup control by its texts; a menu-bar
// command and a context-menu item played into a real window reach their
// commands; a context-menu action with no menu open plays only its
// button releases.
#include "AutomationKeyWatch.h"
#include "AutomationTestSupport.h"

#include "ActionPlayer.h"
#include "ActionRecorder.h"
#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MenuPlayback.h"
#include "MouseAction.h"
#include "OS_Event.h"
#include "OS_Menu_WIN.h"
#include "OS_NodeManager.h"
#include "UI_MouseEvent.h"
#include "UI_Popup.h"

#include "MessagePump.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::PointT;
using zarnui::UTF16String;
using namespace zarnui::automateui;
using zarnui::ui::MouseEvent;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_Node;

namespace {

class HostNodeManager : public zarnui::ui::OS_NodeManager {};

// A native menu from a compact description: one entry per item, "-" a
// separator, "" an item without text, a name with children a sub-menu.
struct Item {
    const wchar_t* text;
    unsigned id;
    std::vector<Item> children;
};

HMENU Build(const std::vector<Item>& items, bool bar = false)
{
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    for (const Item& i : items) {
        if (std::wstring(i.text) == L"-")
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else if (!i.children.empty())
            AppendMenuW(menu, MF_STRING | MF_POPUP, UINT_PTR(Build(i.children)), i.text);
        else if (!*i.text)
            AppendMenuW(menu, MF_OWNERDRAW, i.id, nullptr);
        else
            AppendMenuW(menu, MF_STRING, i.id, i.text);
    }
    return menu;
}

std::vector<Item> Bar(bool fileOpensASubMenuFirst)
{
    std::vector<Item> file = {{L"New", 101, {}}, {L"Open", 102, {}}};
    if (fileOpensASubMenuFirst)
        file.insert(file.begin(), Item{L"Recent", 0, {{L"One", 111, {}}, {L"Two", 112, {}}}});
    return {{L"File", 0, file},
            {L"Edit", 0, {{L"Cut", 201, {}}, {L"-", 0, {}}, {L"Copy", 202, {}}, {L"Paste", 203, {}}}},
            {L"View", 0, {{L"Zoom", 301, {}}}}};
}

MenuItemIdentifier Texts(std::vector<const wchar_t*> texts)
{
    MenuItemIdentifier id;
    MenuItemIdentifier::SubMenuList list;
    for (const wchar_t* t : texts)
        list.push_back(UTF16String(t));
    id.SetSubMenuList(list);
    return id;
}

// The steps the queued keystrokes stand for ("0 1 2 3"), read back from the
// player's queue.
std::string StepsOfQueue(const ActionList& queue)
{
    std::string steps;
    for (std::size_t i = 0; i < queue.size();) {
        const KeyboardAction* k = dynamic_cast<const KeyboardAction*>(queue[i].get());
        if (!k)
            return steps + "?";
        switch (k->GetKeyboardCode()) {
        case 18: steps += "0 "; i += 4; break;
        case -39: steps += "1 "; i += 2; break;
        case -40: steps += "2 "; i += 2; break;
        case 13: steps += "3 "; i += 2; break;
        default: return steps + "?";
        }
    }
    return steps;
}

std::string Join(const MenuStepList& steps)
{
    std::string out;
    for (int s : steps)
        out += std::to_string(s) + " ";
    return out;
}

bool AllowEverything(const Action&) { return true; }

// The menu choices the recorder holds: "id: text/text".
template <class Kind>
std::vector<std::string> RecordedChoices()
{
    std::vector<std::string> out;
    for (const intrusive_ptr<Action>& a : ActionRecorder::GetInstance().GetRecordedActions())
        if (const Kind* m = dynamic_cast<const Kind*>(a.get())) {
            std::string line = std::to_string(m->GetMenuIdentifier().GetMenuItemID()) + ":";
            for (const UTF16String& t : m->GetMenuIdentifier().GetSubMenuList())
                line += " " + std::string(t.begin(), t.end());
            out.push_back(line);
        }
    return out;
}

// A top-level window with a menu bar that logs the commands it gets.
class CommandWindow : public OS_Window {
public:
    std::vector<unsigned> commands;
    void UI_HandleOSEvent(zarnui::ui::OS_Event* event) override
    {
        if (event->GetMsg() == WM_COMMAND && HIWORD(event->GetWParam()) == 0)
            commands.push_back(LOWORD(event->GetWParam()));
        OS_Window::UI_HandleOSEvent(event);
    }
};

// Opens its context menu, away from the pointer, when the right button
// goes up over it.
class ContextNode : public zarnui::ui::UI_SubView {
public:
    intrusive_ptr<zarnui::utility::OS_Menu> menu;
    std::vector<unsigned long> chosen;
    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& e) override
    {
        if (e.GetAction() == MouseEvent::kActionUp && e.GetButton() == MouseEvent::kRightButton) {
            const PointT<float> at = e.GetPosition();
            chosen.push_back(zarnui::ui::UI_DoOSContextMenu(*menu, *this, PointT<float>(at.x + 60, at.y)));
        }
        return true;
    }
};

// Ends any menu still open after five seconds, so that a menu the keys
// missed cannot hang the test.
class MenuWatchdog {
public:
    MenuWatchdog() : mTimer(SetTimer(nullptr, 0, 5000, &Fire)) {}
    ~MenuWatchdog() { KillTimer(nullptr, mTimer); }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }
    UINT_PTR mTimer;
};

} // namespace

TEST(MenuSteps, TheStepsReachTheItemByItsTexts)
{
    struct Case {
        const char* name;
        std::vector<Item> menu;
        bool bar;
        std::vector<const wchar_t*> texts;
        MenuStepList start;
        bool found;
        const char* steps;
    };
    const Case cases[] = {
        {"Paste, the third text item of Edit", Bar(false), true, {L"Edit", L"Paste"}, {0, 1}, true, "0 1 1 2 2 3 "},
        {"the same with File's first item opening a sub-menu", Bar(true), true, {L"Edit", L"Paste"}, {0, 1}, true,
         "0 1 1 1 2 2 3 "},
        {"an item of the first menu", Bar(false), true, {L"File", L"Open"}, {0, 1}, true, "0 1 2 3 "},
        {"an item of a sub-menu of the first menu", Bar(true), true, {L"File", L"Recent", L"Two"}, {0, 1}, true,
         "0 1 1 2 3 "},
        {"a third item opening the sub-menu of the wanted second",
         {{L"A", 1, {}}, {L"B", 2, {}}, {L"C", 0, {{L"C1", 31, {}}, {L"C2", 32, {}}}}}, false, {L"C", L"C2"}, {2}, true,
         "2 2 2 1 2 3 "},
        {"separators and items without text take no step",
         {{L"-", 0, {}}, {L"", 5, {}}, {L"A", 1, {}}, {L"-", 0, {}}, {L"B", 2, {}}}, false, {L"B"}, {2}, true,
         "2 2 3 "},
        // The steps of the branch that found nothing stay in the list.
        {"of two menus of one text the first is searched first",
         {{L"Same", 0, {{L"X", 1, {}}}}, {L"Same", 0, {{L"Y", 2, {}}}}}, false, {L"Same", L"Y"}, {2}, true,
         "2 1 2 1 3 "},
        {"a changed text fails", Bar(false), true, {L"Edit", L"Paste Special"}, {0, 1}, false, "0 1 1 2 2 2 1 "},
        {"a name that opens a sub-menu is no item", Bar(false), true, {L"Edit"}, {0, 1}, false, "0 1 1 1 "},
        {"no texts", Bar(false), true, {}, {0, 1}, false, "0 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU menu = Build(c.menu, c.bar);
        MenuStepList steps = c.start;
        EXPECT_EQ(c.found, FindMenuItemPath(menu, Texts(c.texts), steps, c.bar));
        EXPECT_EQ(c.steps, Join(steps));
        DestroyMenu(menu);
    }
    MenuStepList steps;
    EXPECT_FALSE(FindMenuItemPath(nullptr, Texts({L"File"}), steps, true));
    EXPECT_TRUE(steps.empty());
}

TEST(MenuSteps, AnItemIsFoundDepthFirstByItsId)
{
    HMENU bar = Build(Bar(true), true);
    struct Case {
        unsigned id;
        bool found;
        std::vector<const wchar_t*> texts;
    };
    const Case cases[] = {
        {112, true, {L"File", L"Recent", L"Two"}},
        {203, true, {L"Edit", L"Paste"}},
        {301, true, {L"View", L"Zoom"}},
        {999, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MenuItemIdentifier id;
        EXPECT_EQ(c.found, id.Initialize(bar, c.id));
        EXPECT_EQ(c.id, id.GetMenuItemID());
        EXPECT_EQ(Texts(c.texts).GetSubMenuList(), id.GetSubMenuList());
    }
    DestroyMenu(bar);
}

TEST(MenuSteps, APopupControlsItemIsReachedByDownArrowsPastItsSeparators)
{
    EnsureLibraryWindowClass();
    InjectorSpy spy;
    const ActionPlayer::PlayPermission previous = ActionPlayer::SetPlayPermission(&AllowEverything);
    intrusive_ptr<zarnui::controls::UI_Popup> popup(new zarnui::controls::UI_Popup(zarnui::controls::kPopupTypePlain));
    for (const wchar_t* text : {L"One", L"", L"Two", L"Three"})
        popup->AddItem(UTF16String(text));
    struct Case {
        const wchar_t* text;
        bool played;
        const char* steps;
    };
    const Case cases[] = {{L"Three", true, "2 2 2 3 "}, {L"One", true, "2 3 "}, {L"Four", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps));
        EXPECT_EQ(c.played, PlayPopupMenuItem(*popup, UTF16String(c.text)));
        ActionPlayer* player = ActionPlayer::GetExistingInstance();
        EXPECT_EQ(c.steps, player ? StepsOfQueue(player->GetQueuedActions()) : std::string());
        EXPECT_EQ(c.played, ActionPlayer::IsPlaying());
        if (player)
            player->EndPlaying();
    }
    // Steps outside 0 to 3 end the building: the answer is false.
    EXPECT_FALSE(BuildMenuKeystrokeActions({2, 7, 3}));
    ActionPlayer* player = ActionPlayer::GetExistingInstance();
    ASSERT_TRUE(player);
    EXPECT_EQ("2 ", StepsOfQueue(player->GetQueuedActions()));
    player->EndPlaying();
    EXPECT_TRUE(spy.sent.empty()) << "nothing plays before the player's timer";
    ActionPlayer::SetPlayPermission(previous);
}

class DesktopMenuPlayback : public ::testing::Test {
protected:
    DesktopMenuPlayback()
    {
        EnsureLibraryWindowClass();
        window = new CommandWindow;
        window->UI_SetNodeID("MenuHost");
        window->UI_CreateWindow(UTF16String(L"menu playback"), nullptr, zarnui::RectT<long>(100, 100, 400, 300),
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
        hwnd = window->GetPlatformWindow();
        bar = Build(Bar(false), true);
        SetMenu(hwnd, bar);
        node = new ContextNode;
        node->UI_SetNodeID("ContextNode");
        node->UI_SetLocalRectF(zarnui::RectT<float>(20, 20, 150, 100));
        node->UI_Show(true);
        node->menu = zarnui::utility::CreateOSMenu();
        node->menu->AppendItemID(UTF16String(L"Alpha"), 11);
        node->menu->AppendSeparator();
        node->menu->AppendItemID(UTF16String(L"Beta"), 12);
        node->menu->AppendItemID(UTF16String(L"Gamma"), 13);
        window->ChildPushBack(node);
        ActivateAndSettle(hwnd);
        SetFocus(hwnd);
        PumpFor(50);
    }
    ~DesktopMenuPlayback() override
    {
        if (ActionPlayer* player = ActionPlayer::GetExistingInstance())
            player->EndPlaying();
        PumpFor(30);
        if (GetAsyncKeyState(VK_MENU) < 0)
            KeyboardAction::PerformKeyUp(VK_MENU);
        window->DeleteChildren();
        window.reset();
    }

    HostNodeManager manager;
    intrusive_ptr<CommandWindow> window;
    HWND hwnd = nullptr;
    HMENU bar = nullptr;
    intrusive_ptr<ContextNode> node;
};

TEST_F(DesktopMenuPlayback, AMenuBarItemPlayedByKeysReachesItsCommand)
{
    ASSERT_EQ(hwnd, GetForegroundWindow());
    MenuItemIdentifier paste;
    ASSERT_TRUE(paste.Initialize(bar, 203));
    intrusive_ptr<MenuItemAction> action(new MenuItemAction);
    action->RecordInto(0.0, window.get(), paste);

    KeyWatch watch;
    MenuWatchdog watchdog;
    // The choice the keys make is recorded as a menu choice again.
    TempDir dir;
    ActionRecorder::GetInstance().StartRecording(dir.File(L"menu.xml"));
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({action});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return !window->commands.empty(); }, 8000)) << "no command arrived";
    EXPECT_EQ(std::vector<unsigned>{203}, window->commands);
    EXPECT_EQ(std::vector<std::string>{"203: Edit Paste"}, RecordedChoices<MenuItemAction>());
    ActionRecorder::GetInstance().EndRecording(true);
    PumpUntil([&] { return watch.Keys().size() >= 15; }, 2000);

    // The keys as the desktop saw them: Alt up first, then Alt+Space,
    // Right twice (into the bar, past File), Down twice (past Cut and
    // Copy), Return.
    std::string seen;
    for (const KeyWatch::Key& k : watch.Keys())
        seen += std::to_string(k.vk) + (k.up ? "u" : "d") + (k.extended ? "x " : " ");
    EXPECT_EQ("18u 18d 32d 32u 18u 39dx 39ux 39dx 39ux 40dx 40ux 40dx 40ux 13d 13u ", seen);
}

TEST_F(DesktopMenuPlayback, AContextMenuItemPlayedInsideTheMenuLoopReachesItsCommand)
{
    ASSERT_EQ(hwnd, GetForegroundWindow());
    MenuItemIdentifier gamma;
    ASSERT_TRUE(gamma.Initialize(*node->menu, 13));
    intrusive_ptr<MouseAction> click(new MouseAction);
    click->SetActionType(MouseAction::kActionClick);
    click->SetButton(MouseAction::kButtonRight);
    click->SetNumClicks(1);
    click->SetLocation(PointT<float>(30, 30));
    click->SetNodeIdentifier(ParentToChildIdContainer(node.get(), nullptr));
    intrusive_ptr<ContextMenuItemAction> choose(new ContextMenuItemAction);
    choose->RecordInto(0.4, node.get(), gamma);

    MenuWatchdog watchdog;
    TempDir dir;
    ActionRecorder::GetInstance().StartRecording(dir.File(L"menu.xml"));
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({click, choose});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return !node->chosen.empty(); }, 8000));
    EXPECT_EQ(std::vector<unsigned long>{13}, node->chosen);
    EXPECT_EQ(std::vector<std::string>{"13: Gamma"}, RecordedChoices<ContextMenuItemAction>());
    ActionRecorder::GetInstance().EndRecording(true);
    EXPECT_EQ(nullptr, ActionPlayer::GetCurrentContextMenu());
}

TEST_F(DesktopMenuPlayback, AContextMenuActionWithNoMenuOpenPlaysOnlyItsButtonReleases)
{
    MenuItemIdentifier gamma;
    ASSERT_TRUE(gamma.Initialize(*node->menu, 13));
    ContextMenuItemAction choose;
    choose.RecordInto(0.0, node.get(), gamma);
    InjectorSpy spy;
    EXPECT_FALSE(choose.PlayAgainstNode(intrusive_ptr<UI_Node>(node.get())));
    EXPECT_EQ((std::vector<std::string>{Describe({MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_MIDDLEUP),
                                                  MouseInput(MOUSEEVENTF_RIGHTUP)})}),
              std::vector<std::string>{Describe(spy.sent)});
    EXPECT_EQ(nullptr, ActionPlayer::GetExistingInstance()) << "nothing handed to a player";

    // A menu-bar action at a window without a menu bar: the releases only.
    spy.sent.clear();
    SetMenu(hwnd, nullptr);
    MenuItemAction paste;
    MenuItemIdentifier id = Texts({L"Edit", L"Paste"});
    paste.SetMenuIdentifier(id);
    EXPECT_FALSE(paste.PlayAgainstNode(intrusive_ptr<UI_Node>(window.get())));
    ASSERT_EQ(2u, spy.sent.size());
    EXPECT_EQ(KeyUp(VK_MENU).Describe(), spy.sent[1].Describe());
    SetMenu(hwnd, bar);
}
