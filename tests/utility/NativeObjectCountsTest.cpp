// The library's counts of native objects: kinds kept apart, and the menus,
// windows, dialogs, tooltips, paints and menu measuring of the library each
// counted made and released exactly once, whichever way a window goes.
#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "OS_Dialog.h"
#include "OS_Event.h"
#include "OS_Menu_WIN.h"
#include "OS_NodeManager.h"
#include "OS_ToolTip_WIN.h"
#include "OS_Window.h"
#include "PinxelHandles.h"
#include "StartupShutdownGdiPlus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <set>
#include <string>

using namespace zarnui::utility;
using zarnui::intrusive_ptr;
using zarnui::RectT;
using zarnui::UTF16String;
using zarnui::ui::OS_Window;
using zarntest::NativeObjectSnapshot;

namespace {

long LiveSince(const NativeObjectSnapshot& before, NativeObjectKind kind)
{
    return NativeObjectSnapshot().Live(kind) - before.Live(kind);
}

TEST(NativeObjectCounts, KindsAreCountedApartAndUnknownKindsAreRefused)
{
    const NativeObjectSnapshot before;
    CountNativeObjectCreated(kGdiRegion);
    CountNativeObjectCreated(kGdiRegion);
    CountNativeObjectReleased(kGdiRegion);
    CountNativeObjectReleased(kUserMenu);
    EXPECT_EQ("GDI region +1 (2 made since); menu -1 (0 made since)", NativeObjectSnapshot().ChangesSince(before));
    EXPECT_EQ(before.Created(kGdiRegion) + 2, GetNativeObjectsCreated(kGdiRegion));
    CountNativeObjectReleased(kGdiRegion);
    CountNativeObjectCreated(kUserMenu);
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));

    // Counting never raises, not even for a kind that does not exist;
    // reading one is a caller's mistake.
    for (int bad : {-1, int(kNativeObjectKindCount), 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_NO_THROW(CountNativeObjectCreated(NativeObjectKind(bad)));
        EXPECT_NO_THROW(CountNativeObjectReleased(NativeObjectKind(bad)));
        EXPECT_TRUE(zarntest::RaisesError([&] { GetLiveNativeObjects(NativeObjectKind(bad)); }, 105, 25));
        EXPECT_TRUE(zarntest::RaisesError([&] { GetNativeObjectKindName(NativeObjectKind(bad)); }, 105, 25));
    }
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));

    std::set<std::string> names;
    for (int k = 0; k < kNativeObjectKindCount; ++k)
        names.insert(GetNativeObjectKindName(NativeObjectKind(k)));
    EXPECT_EQ(std::size_t(kNativeObjectKindCount), names.size());
}

TEST(NativeObjectCounts, MenusAndTheirSubMenusAreCountedUntilDestroyed)
{
    const NativeObjectSnapshot before;
    intrusive_ptr<OS_Menu> sub = CreateOSMenu();
    {
        intrusive_ptr<OS_Menu> menu = CreateOSMenu();
        menu->AppendItemID(UTF16String(L"Open"), 1);
        menu->AppendItem(nullptr, sub);
        EXPECT_EQ(2, LiveSince(before, kUserMenu));
    }
    // The parent's going leaves the sub-menu to the reference still held.
    EXPECT_EQ(1, LiveSince(before, kUserMenu));
    EXPECT_TRUE(IsMenu(static_cast<OS_Menu_WIN*>(sub.get())->GetHMenu()));
    sub.reset();
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

TEST(NativeObjectCounts, MeasuringMenuTextGivesBackItsDeviceContextAndFont)
{
    intrusive_ptr<OS_Menu> menu = CreateOSMenu();
    menu->AppendItemID(UTF16String(L"A longer item"), 1);
    const NativeObjectSnapshot before;
    EXPECT_GT(zarnui::ui::UI_EstimateOSMenuWidth(static_cast<OS_Menu_WIN*>(menu.get())->GetHMenu(), *menu, nullptr),
              0);
    const NativeObjectSnapshot after;
    EXPECT_EQ("", after.ChangesSince(before));
    EXPECT_EQ(before.Created(kGdiBorrowedDC) + 1, after.Created(kGdiBorrowedDC));
    EXPECT_EQ(before.Created(kGdiFont) + 1, after.Created(kGdiFont));
}

// --- Windows ----------------------------------------------------------------------------

class NodeManager : public zarnui::ui::OS_NodeManager {};

// A library window that can refuse its creation and paint through GDI+,
// looking at the counts while it draws.
class CountedWindow : public OS_Window {
public:
    bool refuseCreation = false;
    const zarnui::pinxel::SupplierInterface* supplier = nullptr;
    std::function<void()> whileDrawing;

    void Create(HWND parent = nullptr, unsigned long style = WS_POPUP)
    {
        UI_CreateWindow(UTF16String(L"counted"), parent, RectT<long>(10, 10, 60, 40), style, 0);
    }
    HWND Handle() const { return GetPlatformWindow(false); }

    void UI_HandleOSEvent(zarnui::ui::OS_Event* event) override
    {
        if (refuseCreation && event->GetMsg() == WM_CREATE) {
            event->SetResult(-1);
            return;
        }
        OS_Window::UI_HandleOSEvent(event);
    }
    bool UI_SupportsPinxel() const override { return supplier != nullptr; }
    const zarnui::pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
    void UI_Draw(zarnui::pinxel::Pinxel*) const override
    {
        if (whileDrawing)
            whileDrawing();
    }
};
typedef intrusive_ptr<CountedWindow> CountedWindowP;

class NativeWindowCounts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OS_Window::UI_Initialize(GetModuleHandleW(nullptr)); }

    NodeManager mManager;
};

TEST_F(NativeWindowCounts, AWindowIsCountedOnceWhicheverWayItGoes)
{
    struct Case {
        const char* name;
        long heldWhenNodesGo; // windows still counted after the nodes are gone
        std::function<void(CountedWindowP& parent, CountedWindowP& child)> end;
    };
    const Case cases[] = {
        {"the nodes destroy their windows", 0,
         [](CountedWindowP& parent, CountedWindowP& child) {
             child.reset();
             parent.reset();
         }},
        {"the host destroys the parent, and the child goes with it", 0,
         [](CountedWindowP& parent, CountedWindowP&) {
             EXPECT_TRUE(DestroyWindow(parent->Handle()));
             EXPECT_EQ(nullptr, parent->Handle());
         }},
        {"the parent's node goes first and takes the child window with it", 0,
         [](CountedWindowP& parent, CountedWindowP&) { parent.reset(); }},
        {"the nodes let go of the windows, which the host destroys later", 2,
         [](CountedWindowP& parent, CountedWindowP& child) {
             child->DetachPlatformWindowPreDelete();
             parent->DetachPlatformWindowPreDelete();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NativeObjectSnapshot before;
        CountedWindowP parent(new CountedWindow);
        parent->Create();
        CountedWindowP child(new CountedWindow);
        child->Create(parent->Handle(), WS_CHILD);
        const HWND parentWindow = parent->Handle();
        ASSERT_TRUE(parentWindow && child->Handle());
        EXPECT_EQ(2, LiveSince(before, kUserWindow));
        c.end(parent, child);
        child.reset();
        parent.reset();
        EXPECT_EQ(c.heldWhenNodesGo, LiveSince(before, kUserWindow));
        if (IsWindow(parentWindow))
            DestroyWindow(parentWindow);
        EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
    }
}

TEST_F(NativeWindowCounts, WindowsTheLibraryDidNotMakeAreNotCounted)
{
    const NativeObjectSnapshot before;
    // A window that refuses its creation never becomes one.
    CountedWindowP refused(new CountedWindow);
    refused->refuseCreation = true;
    refused->Create();
    EXPECT_EQ(nullptr, refused->Handle());
    refused.reset();

    // A host's window that a node takes over and destroys.
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    CountedWindowP host(new CountedWindow);
    host->UI_AttachWindow(edit);
    host.reset();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

TEST_F(NativeWindowCounts, DialogsAndTooltipsAreCountedWithTheirWindows)
{
    struct Case {
        const char* name;
        bool hostDestroys; // else the node goes first
    };
    const Case cases[] = {{"the dialog's node destroys it", false}, {"the host destroys the dialog", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NativeObjectSnapshot before;
        intrusive_ptr<zarnui::ui::OS_Dialog> dialog(
            new zarnui::ui::OS_Dialog(UTF16String(L"counted"), zarnui::PointT<float>(10, 10),
                                      zarnui::PointT<float>(200, 100), false, nullptr, false, false, true, false, 0));
        const HWND hwnd = dialog->GetPlatformWindow(false);
        ASSERT_TRUE(hwnd);
        // The dialog and its content container.
        EXPECT_EQ(2, LiveSince(before, kUserWindow));
        if (c.hostDestroys) {
            DestroyWindow(hwnd);
            EXPECT_EQ(0, LiveSince(before, kUserWindow));
        }
        dialog.reset();
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
    }

    CountedWindowP owner(new CountedWindow);
    owner->Create();
    const NativeObjectSnapshot before;
    {
        zarnui::ui::OS_ToolTip_WIN tip(UTF16String(L"tip"), owner.get());
        EXPECT_EQ(1, LiveSince(before, kUserWindow));
    }
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

// A paint holds the update region, the paint's device context and a graphics
// over it while the tree draws, and nothing once it is over.
TEST_F(NativeWindowCounts, APaintGivesBackItsRegionDeviceContextAndGraphics)
{
    StartupShutdownGdiPlus gdiplus;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    CountedWindowP window(new CountedWindow);
    window->supplier = supplier.get();
    std::string duringPaint;
    int paints = 0;
    const NativeObjectSnapshot before;
    window->whileDrawing = [&] {
        ++paints;
        duringPaint = NativeObjectSnapshot().ChangesSince(before);
    };
    window->Create(nullptr, WS_POPUP | WS_VISIBLE);
    InvalidateRect(window->Handle(), nullptr, FALSE);
    UpdateWindow(window->Handle());
    EXPECT_EQ(1, paints);
    EXPECT_EQ("GDI region +1 (1 made since); borrowed DC +1 (1 made since); GDI+ graphics +1 (1 made since); "
              "window +1 (1 made since)",
              duringPaint);
    window.reset();
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

} // namespace
