// The progress dialog on the desktop, used as a user and a host would: keys,
// clicks on the Cancel button and the title bar's close command given from
// inside its modal loop (with a watchdog), the disabled Cancel button read
// back from the screen, and a host that runs the dialog with BeginModal,
// reports its steps and pumps it with ModalDuring until it ends it or the
// user cancels.
#include "../ui/DialogTestSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "UI_ProgressDialog.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarncore::utility::UTF16to8;
using zarnui::UTF16String;
using zarnui::controls::UI_TextButton;
using zarnui::dialogs::UI_ProgressDialog;
using zarnui::ui::UI_Node;

namespace {

typedef DialogDriver::Step Step;
typedef intrusive_ptr<UI_ProgressDialog> DialogP;

HWND Handle(const UI_ProgressDialog& d) { return d.GetPlatformWindow(false); }

void ClickCancel(const UI_ProgressDialog& dialog)
{
    ClickAt(MiddleInDialog(dialog, *dialog.GetNodeForID("CancelButton")));
}

// Under Wine without a window manager the title bar belongs to no window
// as far as injected input goes (WindowFromPoint answers the desktop there),
// so the close box's click is given as the command it sends.
void ClickCloseBox(const UI_ProgressDialog& dialog)
{
    PostMessageW(Handle(dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The darkest pixel of the Cancel button, as a sum of its channels: its
// label.
int DarkestOfCancel(const UI_ProgressDialog& dialog)
{
    const WindowPixels pixels(Handle(dialog));
    const RECT r = RectInDialog(dialog, *dialog.GetNodeForID("CancelButton"));
    int darkest = 3 * 255;
    for (LONG y = r.top + 2; y < r.bottom - 2; ++y)
        for (LONG x = r.left + 2; x < r.right - 2; ++x) {
            const unsigned p = pixels.At(x, y);
            const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
            darkest = sum < darkest ? sum : darkest;
        }
    return darkest;
}

std::string Text(UI_ProgressDialog& dialog, const char* id)
{
    return UTF16to8(dialog.GetNodeForIDAs<zarnui::controls::UI_StaticText>(id)->GetValue());
}

class DesktopProgressDialogTest : public ::testing::Test {
protected:
    DesktopProgressDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }
    ~DesktopProgressDialogTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
    }

    DialogP Make(bool cancellable)
    {
        return DialogP(new UI_ProgressDialog(supplier.get(), UTF16String(L"zarnui progress"),
                                             UTF16String(L"Copying files"), nullptr, false, cancellable));
    }

    // Runs the dialog modally while the steps act, after it came to the
    // front with the focus; true when every step was done and the watchdog
    // did not have to end it.
    ::testing::AssertionResult Run(UI_ProgressDialog& dialog, std::deque<Step> steps)
    {
        steps.push_front(InFront(Handle(dialog)));
        return RunDriven(dialog, std::move(steps), 20000);
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
};

} // namespace

TEST_F(DesktopProgressDialogTest, WithoutCancellingTheUsersKeysClicksAndCloseBoxLeaveItUp)
{
    const DialogP dialog = Make(false);
    // Answered OK unless something answers it.
    dialog->SetResponse(UI_ProgressDialog::kResponseOK);
    std::vector<std::string> stillUp;
    int disabledDarkest = 0;
    auto check = [&](const char* after) {
        return Do([&, after] {
            if (!dialog->HasEnded() && IsWindowVisible(Handle(*dialog)))
                stillUp.push_back(after);
        });
    };
    std::string eta;
    ASSERT_TRUE(Run(*dialog, {Pause(200), Do([&] { disabledDarkest = DarkestOfCancel(*dialog); }),
                              // The run started the clock: a tenth after a
                              // fifth of a second or more leaves seconds.
                              Do([&] {
                                  dialog->SetProgress(10, 100);
                                  eta = Text(*dialog, "EstimatedTimeField");
                              }),
                              Do([] { TapKey(VK_ESCAPE); }), Pause(200), check("Escape"),
                              Do([] { TapKey(VK_RETURN); }), Pause(200), check("Return"),
                              Do([&] { ClickCloseBox(*dialog); }), Pause(300), check("close box"),
                              Do([&] { ClickCancel(*dialog); }), Pause(300), check("Cancel"),
                              Do([&] { dialog->PostClose(); })}));
    EXPECT_EQ(stillUp, (std::vector<std::string>{"Escape", "Return", "close box", "Cancel"}));
    EXPECT_EQ(dialog->GetResponse(), UI_ProgressDialog::kResponseOK);
    EXPECT_EQ(eta.find("Estimated Time Remaining: "), 0u) << eta;
    EXPECT_NE(eta.find(" Second"), std::string::npos) << eta;

    // The same button live, for its label's colour: the disabled one's is
    // paler.
    const DialogP live = Make(true);
    int liveDarkest = 0;
    ASSERT_TRUE(Run(*live, {Pause(200), Do([&] { liveDarkest = DarkestOfCancel(*live); }),
                            Do([&] { live->PostClose(); })}));
    EXPECT_LT(liveDarkest + 60, disabledDarkest) << liveDarkest << " vs " << disabledDarkest;
}

TEST_F(DesktopProgressDialogTest, ACancellableOneEndsWithCancelUnderTheButtonEscapeAndTheCloseBoxButNeverReturn)
{
    struct Case {
        const char* name;
        std::function<void(const UI_ProgressDialog&)> act;
    };
    const Case cases[] = {
        {"Cancel button", &ClickCancel},
        {"Escape", [](const UI_ProgressDialog&) { TapKey(VK_ESCAPE); }},
        {"close box", &ClickCloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogP dialog = Make(true);
        dialog->SetResponse(UI_ProgressDialog::kResponseOK);
        bool upAfterReturn = false;
        ASSERT_TRUE(Run(*dialog, {Do([] { TapKey(VK_RETURN); }), Pause(250),
                                  Do([&] { upAfterReturn = !dialog->HasEnded(); }),
                                  Do([&] { c.act(*dialog); })}));
        EXPECT_TRUE(upAfterReturn);
        EXPECT_TRUE(dialog->HasEnded());
        EXPECT_EQ(dialog->GetResponse(), UI_ProgressDialog::kResponseCancel);
        EXPECT_FALSE(IsWindowVisible(Handle(*dialog)));
    }
}

TEST_F(DesktopProgressDialogTest, AHostRunsItBetweenBeginModalAndEndModalOrUntilTheUserCancels)
{
    {
        SCOPED_TRACE("ended by the host");
        const DialogP dialog = Make(false);
        dialog->BeginModal();
        ASSERT_TRUE(dialog->IsModal());
        ASSERT_TRUE(ActivateAndSettle(Handle(*dialog)));
        const RECT bar = RectInDialog(*dialog, *dialog->GetNodeForID("ProgressBar"));
        const int y = (bar.top + bar.bottom) / 2;
        const auto barPixels = [&] {
            PumpFor(100);
            const WindowPixels pixels(Handle(*dialog));
            return std::make_pair(pixels.At(bar.left + 10, y), pixels.At(bar.right - 10, y));
        };
        const std::pair<unsigned, unsigned> empty = barPixels();
        EXPECT_EQ(empty.first, empty.second);
        // Steps of the host's work, the dialog kept responsive in between.
        const DWORD start = GetTickCount();
        for (unsigned long done = 0; done <= 25; done += 5) {
            dialog->SetProgress(done, 100);
            const DWORD until = start + 120 * (done / 5 + 1);
            while (GetTickCount() < until) {
                dialog->ModalDuring();
                Sleep(5);
            }
        }
        EXPECT_FALSE(dialog->HasEnded());
        EXPECT_EQ(Text(*dialog, "PercentageField"), "25%");
        // 0.6 s or so for a quarter: a second or two to go.
        const std::string eta = Text(*dialog, "EstimatedTimeField");
        EXPECT_EQ(eta.find("Estimated Time Remaining: "), 0u) << eta;
        EXPECT_NE(eta.find(" Second"), std::string::npos) << eta;

        dialog->SetProgress(50, 100);
        const std::pair<unsigned, unsigned> half = barPixels();
        EXPECT_NE(half.first, half.second);
        EXPECT_EQ(half.second, empty.second);
        dialog->EndModal();
        EXPECT_FALSE(dialog->IsModal());
        EXPECT_FALSE(IsWindowVisible(Handle(*dialog)));
    }
    {
        SCOPED_TRACE("cancelled by the user");
        const DialogP dialog = Make(true);
        dialog->SetResponse(UI_ProgressDialog::kResponseOK);
        dialog->BeginModal();
        ASSERT_TRUE(ActivateAndSettle(Handle(*dialog)));
        bool pressed = false;
        unsigned long done = 0;
        const DWORD start = GetTickCount();
        while (!dialog->HasEnded() && GetTickCount() - start < 8000) {
            dialog->SetProgress(++done % 100, 100);
            if (!pressed && done == 10) {
                TapKey(VK_ESCAPE);
                pressed = true;
            }
            dialog->ModalDuring();
            Sleep(10);
        }
        EXPECT_TRUE(dialog->HasEnded());
        EXPECT_EQ(dialog->GetResponse(), UI_ProgressDialog::kResponseCancel);
        dialog->EndModal();
        EXPECT_FALSE(dialog->IsModal());
    }
}
