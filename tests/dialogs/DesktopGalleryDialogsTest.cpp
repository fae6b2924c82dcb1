// The gallery's row of dialogs, clicked as a user clicks it: each button
// runs its dialog modally over the window, a thread timer answers the dialog
// from inside its loop once it is in front, and the status line reports the
// answer. A watchdog ends a dialog that stays up and fails the test.
#include "../../examples/gallery/DialogsSection.cpp"

#include "../ui/DialogTestSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "PaintingWindow.h"
#include "UI_NodeManager.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;

namespace {

// Lays the row's buttons out left to right and keeps the last report.
class RowGrid : public gallery::SectionGrid {
public:
    explicit RowGrid(zarnui::ui::UI_Node& parent) : mParent(parent) {}
    gallery::GalleryLabelP Add(intrusive_ptr<zarnui::ui::UI_Node> control, const PointT<float>& size,
                               const UTF16String&) override
    {
        control->UI_SetLocalRectF(RectT<float>(mNextLeft, 10, size.x, size.y));
        mNextLeft += size.x + 10;
        mParent.ChildPushBack(control);
        controls.push_back(control);
        return gallery::GalleryLabelP();
    }
    void Report(const UTF16String& text) override { report = std::wstring(text.begin(), text.end()); }
    void FocusWhenShown(intrusive_ptr<zarnui::ui::UI_Node>) override {}

    std::vector<intrusive_ptr<zarnui::ui::UI_Node>> controls;
    std::wstring report;

private:
    zarnui::ui::UI_Node& mParent;
    float mNextLeft = 10;
};

class GalleryDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureWindowClass();
        gdiplus = new GdiPlusRunning;
        manager = new DialogNodeManager;
        supplier = new zarnui::pinxel::OSSupplier;
        intrusive_ptr_add_ref(supplier);
        window = new PaintingWindow(supplier);
        intrusive_ptr_add_ref(window);
        window->UI_CreateWindow(UTF16String(L"zarnui gallery dialogs test"), nullptr,
                                RectT<long>(60, 60, 700, 120), WS_OVERLAPPEDWINDOW, 0);
        grid = new RowGrid(*window);
        gallery::FillDialogs(*grid);
        window->UI_Show(true);
    }
    static void TearDownTestSuite()
    {
        delete grid;
        window->DeleteChildren();
        intrusive_ptr_release(window);
        intrusive_ptr_release(supplier);
        delete manager;
        delete gdiplus;
    }

    // Clicks the row's button at the index and answers its dialog with the
    // steps; the report the click left.
    std::wstring ClickAndAnswer(std::size_t index, std::deque<std::function<bool()>> answer)
    {
        EXPECT_TRUE(ActivateAndSettle(window->GetPlatformWindow(false)));
        grid->report.clear();
        std::deque<std::function<bool()>> steps;
        // The dialog is in front and takes input.
        steps.push_back([] {
            OS_Dialog* d = dynamic_cast<OS_Dialog*>(manager->GetModalWindow());
            return d && GetForegroundWindow() == d->GetPlatformWindow(false);
        });
        steps.push_back(Pause(150));
        for (auto& s : answer)
            steps.push_back(s);
        // The dialog is made by the button's handler: the watchdog ends the
        // modal window of the moment.
        DialogDriver driver(*manager, std::move(steps), 12000);
        ClickAt(MiddleOf(window->GetPlatformWindow(false), *grid->controls.at(index)));
        EXPECT_TRUE(PumpUntil([&] { return !grid->report.empty(); }, 15000));
        EXPECT_FALSE(driver.watchdogFired);
        return grid->report;
    }

    static std::function<bool()> Key(WORD vk)
    {
        return [vk] {
            TapKey(vk);
            return true;
        };
    }

    static GdiPlusRunning* gdiplus;
    static DialogNodeManager* manager;
    static zarnui::pinxel::OSSupplier* supplier;
    static PaintingWindow* window;
    static RowGrid* grid;
};

GdiPlusRunning* GalleryDialogsTest::gdiplus = nullptr;
DialogNodeManager* GalleryDialogsTest::manager = nullptr;
zarnui::pinxel::OSSupplier* GalleryDialogsTest::supplier = nullptr;
PaintingWindow* GalleryDialogsTest::window = nullptr;
RowGrid* GalleryDialogsTest::grid = nullptr;

TEST_F(GalleryDialogsTest, EachButtonRunsItsDialogAndReportsTheAnswer)
{
    ASSERT_EQ(grid->controls.size(), 5u);
    struct Case {
        std::size_t button;
        WORD key;
        const wchar_t* report;
    } cases[] = {
        {0, 'N', L"Message box: No"},
        {1, VK_RETURN, L"Input box: OK, \"Untitled\""},
        {2, VK_ESCAPE, L"Paged dialog: Cancel, rulers shown"},
        {2, VK_RETURN, L"Paged dialog: OK, rulers shown"},
        {4, VK_ESCAPE, L"Tab stops: Cancel, 2 stops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report, c.report + wcslen(c.report)));
        EXPECT_EQ(ClickAndAnswer(c.button, {Key(c.key)}), std::wstring(c.report));
    }
}

TEST_F(GalleryDialogsTest, TheProgressDialogRunsToItsEndOrIsCancelled)
{
    // Left alone it counts to its end and closes itself.
    EXPECT_EQ(ClickAndAnswer(3, {}), L"Progress dialog: done");
    const std::wstring cancelled = ClickAndAnswer(3, {Key(VK_ESCAPE)});
    EXPECT_EQ(cancelled.rfind(L"Progress dialog: cancelled at ", 0), 0u) << std::string(cancelled.begin(), cancelled.end());
}

} // namespace
