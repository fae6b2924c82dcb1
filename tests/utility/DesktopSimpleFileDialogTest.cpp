// The simple file dialog driven as a user would: a thread timer waits
// inside its modal loop until the dialog shows, looks at it, fills in a
// name and confirms or cancels. A watchdog cancels a dialog that is still
// open after 20 s and fails the test.
#include "FileUtils.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "UI_Node.h"
#include "UI_NodeManager.h"

#include "../ui/NodeTestSupport.h"
#include "FileDialogDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_NodeManager;
using zarnui::utility::FileUtils::DoSimpleFileDialog;
using namespace zarntest;

namespace {

class HostNodeManager : public zarnui::ui::OS_NodeManager {};

class HostWindow : public OS_Window {
public:
    explicit HostWindow(RectT<long> rect)
    {
        static bool registered = false;
        if (!registered) {
            OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
            registered = true;
        }
        UI_CreateWindow(UTF16String(L"file dialog owner"), nullptr, rect, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    }
    HWND Handle() const { return GetPlatformWindow(false); }
};

void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

class DesktopSimpleFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        window.reset(new HostWindow(RectT<long>(100, 100, 400, 300)));
        SetForegroundWindow(window->Handle());
        SetActiveWindow(window->Handle());
        Pump(50);
    }
    void TearDown() override
    {
        window.reset();
        OleUninitialize();
    }

    HostNodeManager manager;
    intrusive_ptr<HostWindow> window;
    TempDir temp;
};

TEST_F(DesktopSimpleFileDialog, ConfirmedNameComesBackAsTyped)
{
    WriteFileBytes(temp.File(L"existing.xml"), "<x/>");
    WriteFileBytes(temp.File(L"notes.txt"), "notes");
    struct Case {
        const char* name;
        const char* extension;
        bool open;
        const wchar_t* file;
        const wchar_t* firstType;
    };
    const Case cases[] = {
        {"save without extension: none is added", "xml", false, L"layout", L"XML Files (*.xml)"},
        {"save with the extension", "xml", false, L"layout.xml", L"XML Files (*.xml)"},
        {"save over an existing file: no prompt", "xml", false, L"existing.xml", L"XML Files (*.xml)"},
        {"open an existing file", "xml", true, L"existing.xml", L"XML Files (*.xml)"},
        {"mixed-case extension", "Txt", true, L"notes.txt", L"TXT Files (*.txt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = temp.File(c.file);
        bool modalInside = false;
        bool modalWindowNull = false;
        bool ownerEnabledInside = true;
        HWND dialogOwner = nullptr;
        FileDialogDriver driver(IDOK, path, [&](HWND dialog) {
            modalInside = manager.HasModalWindow();
            modalWindowNull = manager.GetModalWindow() == nullptr;
            ownerEnabledInside = IsWindowEnabled(window->Handle()) != FALSE;
            dialogOwner = GetWindow(dialog, GW_OWNER);
        });
        const UTF16String result = DoSimpleFileDialog(UTF8String(c.extension), c.open, window.get());
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_EQ(path, driver.typedName);
        EXPECT_EQ(path, result.ToWString());
        ASSERT_EQ(2u, driver.fileTypes.size());
        EXPECT_EQ(c.firstType, driver.fileTypes[0]);
        EXPECT_EQ(L"All Files (*.*)", driver.fileTypes[1]);
        EXPECT_TRUE(modalInside);
        EXPECT_TRUE(modalWindowNull);
        EXPECT_FALSE(ownerEnabledInside);
        EXPECT_EQ(window->Handle(), dialogOwner);
        EXPECT_FALSE(manager.HasModalWindow());
        EXPECT_TRUE(IsWindowEnabled(window->Handle()));
        EXPECT_EQ(window->Handle(), GetActiveWindow());
    }
}

TEST_F(DesktopSimpleFileDialog, CancelledDialogReturnsNothing)
{
    WriteFileBytes(temp.File(L"existing.xml"), "<x/>");
    struct Case {
        const char* name;
        bool open;
        bool owned;
    };
    const Case cases[] = {
        {"save, owned by the window", false, true},
        {"open, owned by the window", true, true},
        {"save without a node", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialogOwner = reinterpret_cast<HWND>(1);
        FileDialogDriver driver(IDCANCEL, temp.File(L"existing.xml"),
                            [&](HWND dialog) { dialogOwner = GetWindow(dialog, GW_OWNER); });
        const UTF16String result = DoSimpleFileDialog(UTF8String("xml"), c.open, c.owned ? window.get() : nullptr);
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_TRUE(result.empty());
        EXPECT_EQ(c.owned ? window->Handle() : nullptr, dialogOwner);
        EXPECT_FALSE(manager.HasModalWindow());
        EXPECT_TRUE(IsWindowEnabled(window->Handle()));
        EXPECT_EQ(window->Handle(), GetActiveWindow());
    }
}

// The owner's tool windows are disabled with it while the dialog runs and come
// back in their earlier states; one destroyed meanwhile is passed over. A node
// deep inside the window names the window as owner.
TEST_F(DesktopSimpleFileDialog, OwnedWindowsAreDisabledMeanwhileAndRestored)
{
    auto makeTopLevel = [](DWORD style, HWND owner, int x) {
        return CreateWindowExW(0, L"STATIC", L"tool", style | WS_VISIBLE, x, 500, 80, 60, owner, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    };
    const HWND owner = window->Handle();
    const HWND tool = makeTopLevel(WS_POPUP, owner, 520);
    const HWND disabledTool = makeTopLevel(WS_POPUP | WS_DISABLED, owner, 620);
    const HWND overlappedOwned = makeTopLevel(WS_OVERLAPPED, owner, 720);
    const HWND doomed = makeTopLevel(WS_POPUP, owner, 820);
    const HWND stranger = makeTopLevel(WS_POPUP, nullptr, 920);
    ASSERT_TRUE(tool && disabledTool && overlappedOwned && doomed && stranger);
    SetActiveWindow(owner);
    Pump(50);

    TestNodeP middle = MakeNode("middle");
    TestNodeP leaf = MakeNode("leaf");
    window->ChildPushBack(middle);
    middle->ChildPushBack(leaf);

    struct Seen {
        bool owner, tool, disabledTool, overlappedOwned, stranger;
    } inside = {true, true, true, true, false};
    FileDialogDriver driver(IDCANCEL, std::wstring(), [&](HWND) {
        inside = Seen{IsWindowEnabled(owner) != FALSE, IsWindowEnabled(tool) != FALSE,
                      IsWindowEnabled(disabledTool) != FALSE, IsWindowEnabled(overlappedOwned) != FALSE,
                      IsWindowEnabled(stranger) != FALSE};
        DestroyWindow(doomed);
    });
    EXPECT_TRUE(DoSimpleFileDialog(UTF8String("xml"), false, leaf.get()).empty());
    ASSERT_TRUE(driver.opened);
    EXPECT_FALSE(driver.watchdogFired);

    EXPECT_FALSE(inside.owner);
    EXPECT_FALSE(inside.tool);
    EXPECT_FALSE(inside.disabledTool);
    EXPECT_FALSE(inside.overlappedOwned);
    EXPECT_TRUE(inside.stranger);

    EXPECT_FALSE(IsWindow(doomed));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(tool));
    EXPECT_FALSE(IsWindowEnabled(disabledTool));
    EXPECT_TRUE(IsWindowEnabled(overlappedOwned));
    EXPECT_TRUE(IsWindowEnabled(stranger));
    EXPECT_EQ(owner, GetActiveWindow());

    for (HWND w : {tool, disabledTool, overlappedOwned, stranger})
        DestroyWindow(w);
}

} // namespace
