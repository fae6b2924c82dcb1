// The paged dialog run modally on the desktop, driven as a user would from
// inside its loop by a thread timer with a watchdog: a click on an entry
// shows that page's colour in the page view, every way of answering tells
// every page once in the order added, the same dialog runs again and tells
// them again, and dialogs made, run and destroyed give back every native
// object and page root.
#include "../ui/DialogTestSupport.h"
#include "PagedDialogSupport.h"

#include "MessagePump.h"
#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_PagedDialog.h"
#include "UI_TextButton.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::controls::UI_ListBox;
using zarnui::dialogs::UI_PagedDialog;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;
typedef DialogDriver::Step Step;
typedef intrusive_ptr<UI_PagedDialog> PagedP;

namespace {

const unsigned kColours[] = {0xC03020, 0x20A040, 0x3050D0};

// The middle of the area where the window answers that its close box lies,
// asked along its title bar; false when it shows none.
bool CloseBoxOf(HWND hwnd, POINT* out)
{
    RECT w = {};
    GetWindowRect(hwnd, &w);
    long sumX = 0, sumY = 0, hits = 0;
    for (LONG y = w.top; y < w.top + 40; ++y)
        for (LONG x = w.right - 80; x < w.right; ++x)
            if (SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                sumX += x;
                sumY += y;
                ++hits;
            }
    if (hits == 0)
        return false;
    out->x = sumX / hits;
    out->y = sumY / hits;
    return true;
}

// The dialog is shown, in front and holds the keyboard focus.
Step ShownInFront(HWND hwnd)
{
    return [hwnd] { return IsWindowVisible(hwnd) && InFrontWithFocus(hwnd); };
}

class DesktopPagedDialogTest : public ::testing::Test {
protected:
    DesktopPagedDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }
    ~DesktopPagedDialogTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
    }

    // "A", "B" and "C" with ids 1 to 3, in three colours; B is shown.
    PagedP Make(std::vector<HostPageP>* pages)
    {
        const PagedP dialog(new UI_PagedDialog(supplier.get(), UTF16String(L"Paged"), nullptr));
        const wchar_t* const names[] = {L"A", L"B", L"C"};
        for (unsigned i = 0; i < 3; ++i) {
            const HostPageP page(new HostPage(i + 1, names[i], &log, true, kColours[i]));
            dialog->AddPage(page);
            pages->push_back(page);
        }
        dialog->SetActivePage(2ul);
        return dialog;
    }
    static UI_ListBox* ListOf(UI_PagedDialog& dialog) { return dialog.GetNodeForIDAs<UI_ListBox>("PageChooserList"); }
    // The colour at the middle of the pages' roots (the page view's top
    // left 200 x 150), as the window shows it.
    static unsigned PageViewColour(UI_PagedDialog& dialog)
    {
        const HWND hwnd = dialog.GetPlatformWindow(false);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const PointT<float> middle =
            dialog.GetNodeForIDAs<UI_SubView>("PageSubView")->UI_LocalToGlobalF(PointT<float>(100, 75));
        POINT p = {LONG(middle.x), LONG(middle.y)};
        ScreenToClient(hwnd, &p);
        return WindowPixels(hwnd).At(p.x, p.y);
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    PageLog log;
};

} // namespace

TEST_F(DesktopPagedDialogTest, EveryWayOfAnsweringTellsEveryPageOnceInTheOrderAdded)
{
    struct Case {
        const char* name;
        std::function<void(UI_PagedDialog&)> act;
        const char* told;
    };
    const Case cases[] = {
        {"a click on OK", [](UI_PagedDialog& d) { ClickAt(MiddleOf(*d.GetOkButton())); }, "ok"},
        {"Return", [](UI_PagedDialog&) { TapKey(VK_RETURN); }, "ok"},
        {"a click on Cancel", [](UI_PagedDialog& d) { ClickAt(MiddleOf(*d.GetCancelButton())); }, "cancel"},
        {"Escape", [](UI_PagedDialog&) { TapKey(VK_ESCAPE); }, "cancel"},
        {"the close box",
         [](UI_PagedDialog& d) {
             const HWND hwnd = d.GetPlatformWindow(false);
             POINT box = {};
             // Under Wine without a window manager the title bar answers
             // HTCLOSE but takes no clicks (the point belongs to the
             // desktop): the close box's command stands in for the click.
             if (CloseBoxOf(hwnd, &box) && WindowFromPoint(box) == hwnd)
                 ClickAt(box);
             else
                 PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
         },
         "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::vector<HostPageP> pages;
        const PagedP dialog = Make(&pages);
        DialogDriver driver(dialog.get(), {ShownInFront(dialog->GetPlatformWindow(false)), Do([&] { c.act(*dialog); }),
                                           [] { return false; }});
        dialog->RunModalAndProcessResponse();
        EXPECT_FALSE(driver.watchdogFired);
        const std::string t = c.told;
        EXPECT_EQ(PageLog({"A " + t, "B " + t, "C " + t}), log);
    }
}

TEST_F(DesktopPagedDialogTest, AClickOnAnEntryShowsItsPageAndASecondRunShowsTheDialogAgain)
{
    std::vector<HostPageP> pages;
    const PagedP dialog = Make(&pages);
    UI_ListBox* list = ListOf(*dialog);
    const auto shown = [&] {
        std::string s;
        for (const HostPageP& p : pages)
            s += p->Shown() ? "x" : ".";
        return s;
    };
    struct Run {
        unsigned long entry;
        std::function<void()> answer;
        const char* told;
    };
    const Run runs[] = {{2, [] { TapKey(VK_RETURN); }, "ok"}, {0, [] { TapKey(VK_ESCAPE); }, "cancel"}};
    for (const Run& r : runs) {
        SCOPED_TRACE("entry " + std::to_string(r.entry));
        log.clear();
        std::string before, after;
        unsigned colourBefore = 0, colourAfter = 0;
        bool visible = false;
        bool answered = false;
        DialogDriver driver(dialog.get(),
                            {ShownInFront(dialog->GetPlatformWindow(false)), Do([&] {
                                 visible = IsWindowVisible(dialog->GetPlatformWindow(false)) != FALSE;
                                 before = shown();
                                 colourBefore = PageViewColour(*dialog);
                                 ClickAt(MiddleOf(*list->GetItem(r.entry)));
                             }),
                             [&] { return list->GetSelectedItems().count(r.entry) == 1; },
                             Do([&] {
                                 after = shown();
                                 colourAfter = PageViewColour(*dialog);
                                 r.answer();
                                 answered = true;
                             }),
                             [] { return false; }});
        dialog->RunModalAndProcessResponse();
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_TRUE(answered);
        // Shown again on the second run, not ended at once by the first.
        EXPECT_TRUE(visible);
        std::string expected = "...";
        expected[r.entry] = 'x';
        EXPECT_EQ(expected, after);
        EXPECT_NE(before, after);
        EXPECT_EQ(pages[r.entry].get(), dialog->GetActivePage().get());
        EXPECT_EQ(kColours[r.entry], colourAfter);
        EXPECT_NE(colourBefore, colourAfter);
        const std::string t = r.told;
        EXPECT_EQ(PageLog({"A " + t, "B " + t, "C " + t}), log);
    }
}

// The host ends the second run without an answer (PostClose, as a quit
// would): the pages are told Cancel, not the OK of the run before.
TEST_F(DesktopPagedDialogTest, ARunEndedWithoutAnAnswerTellsCancelWhateverTheRunBeforeWasTold)
{
    std::vector<HostPageP> pages;
    const PagedP dialog = Make(&pages);
    const HWND hwnd = dialog->GetPlatformWindow(false);
    struct Run {
        const char* name;
        std::function<void()> end;
        const char* told;
    };
    const Run runs[] = {{"Return", [] { TapKey(VK_RETURN); }, "ok"},
                        {"ended by the host", [&] { dialog->PostClose(); }, "cancel"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        log.clear();
        DialogDriver driver(dialog.get(), {ShownInFront(hwnd), Do(r.end), [] { return false; }});
        dialog->RunModalAndProcessResponse();
        EXPECT_FALSE(driver.watchdogFired);
        const std::string t = r.told;
        EXPECT_EQ(PageLog({"A " + t, "B " + t, "C " + t}), log);
    }
}

// Only the paged dialog forgets its end as a run begins: a plain dialog run
// a second time returns at once, its loop never entered.
TEST_F(DesktopPagedDialogTest, AnotherDialogRunASecondTimeReturnsAtOnce)
{
    const TestDialogP dialog(new TestDialog(supplier.get()));
    {
        DialogDriver driver(dialog.get(), {ShownInFront(dialog->Handle()), Do([&] { dialog->DefaultCloseOk(); })});
        dialog->RunModal();
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_TRUE(dialog->HasEnded());
    int ticks = 0;
    DialogDriver driver(dialog.get(), {[&] {
                            ++ticks;
                            return false;
                        }});
    dialog->RunModal();
    EXPECT_EQ(0, ticks);
    EXPECT_FALSE(driver.watchdogFired);
}

TEST_F(DesktopPagedDialogTest, DialogsMadeRunAndDestroyedGiveBackEveryNativeObjectAndPageRoot)
{
    const auto round = [this](bool run) {
        std::vector<HostPageP> pages;
        const PagedP dialog = Make(&pages);
        dialog->AddPage(HostPageP(new HostPage(9, L"A name long enough to widen the list of pages", &log)));
        dialog->SetPageSize(PointT<float>(420, 380));
        if (!run)
            return;
        DialogDriver driver(dialog.get(), {ShownInFront(dialog->GetPlatformWindow(false)), Do([&] {
                                               ClickAt(MiddleOf(*ListOf(*dialog)->GetItem(0)));
                                               PumpFor(30);
                                               dialog->DefaultCloseOk();
                                           })});
        dialog->RunModalAndProcessResponse();
        EXPECT_FALSE(driver.watchdogFired);
    };
    // Warm-up: fonts and caches the library keeps for good.
    round(true);
    const NativeObjectSnapshot before;
    for (int i = 0; i < 16; ++i)
        round(i % 4 == 0);
    PumpFor(50);
    EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
    EXPECT_EQ(0, LivePageRoots());
}
