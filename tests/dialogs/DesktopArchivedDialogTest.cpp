// An archived dialog run modally on the desktop: the OK and Cancel buttons
// the definition brings answer the dialog when the host hands them to it,
// under a click as under the keys, driven from inside the modal loop with a
// watchdog.
#include "../ui/DialogTestSupport.h"
#include "ArchivedDefinitionSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "UI_ArchivedDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::controls::UI_Button;
using zarnui::dialogs::UI_ArchivedDialog;
using zarnui::ui::UI_Dialog;

namespace {

// Each case builds a dialog of its own, hands its two buttons to SetButtons and runs it modally,
// with one real click or key press as the only thing meant to answer it. RunModal blocks, so the
// driver with its steps has to be set up first; the input is sent by a step while the loop runs.
// What the dialog then reports is compared with the expected response.
typedef DialogDriver::Step Step;

class DesktopArchivedDialogTest : public ::testing::Test {
protected:
    DesktopArchivedDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }
    // GetAsyncKeyState is negative while the button is down. Injected input is system-wide, so a
    // test that stopped between press and release would leave the button held for whatever runs
    // next; it is released and its messages are pumped before the capture is ended.
    ~DesktopArchivedDialogTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
    }

    // Declared first, so it is made before the other members and destroyed after them.
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestResources resources;
};

} // namespace

TEST_F(DesktopArchivedDialogTest, TheDefinitionsButtonsAnswerTheDialogUnderClicksAndKeys)
{
    struct Case {
        const char* name;
        std::function<void(const UI_ArchivedDialog&, UI_Button* ok, UI_Button* cancel)> act;
        UI_Dialog::Response expected;
    };
    const auto click = [](const UI_ArchivedDialog& d, UI_Button* b) { ClickAt(MiddleInDialog(d, *b)); };
    const Case cases[] = {
        {"click on Cancel", [&](const UI_ArchivedDialog& d, UI_Button*, UI_Button* c) { click(d, c); },
         UI_Dialog::kResponseCancel},
        {"click on OK", [&](const UI_ArchivedDialog& d, UI_Button* o, UI_Button*) { click(d, o); },
         UI_Dialog::kResponseOK},
        {"Return", [](const UI_ArchivedDialog&, UI_Button*, UI_Button*) { TapKey(VK_RETURN); },
         UI_Dialog::kResponseOK},
        {"Escape", [](const UI_ArchivedDialog&, UI_Button*, UI_Button*) { TapKey(VK_ESCAPE); },
         UI_Dialog::kResponseCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_ArchivedDialog> dialog(new UI_ArchivedDialog(
            supplier.get(), &resources, "ButtonsDialog", UTF16String(L"archived"), nullptr, true, false,
            PointT<float>(0, 0), zarnui::ui::UI_NodeFactory(), false));
        // Plain pointers are enough, since the dialog holds the nodes until the round ends; a
        // button missing from the definition raises here instead of giving null.
        UI_Button* ok = dialog->GetNodeForIDAs<UI_Button>("ok");
        UI_Button* cancel = dialog->GetNodeForIDAs<UI_Button>("cancel");
        dialog->SetButtons(ok, cancel);
        // Answered the other way unless the action answers.
        dialog->SetResponse(c.expected == UI_Dialog::kResponseOK ? UI_Dialog::kResponseCancel
                                                                 : UI_Dialog::kResponseOK);
        const HWND hwnd = dialog->GetPlatformWindow(false);
        // Tells a dialog that ended before the input was sent from one that gave the wrong answer.
        bool acted = false;
        DialogDriver driver(dialog.get(),
                            {InFront(hwnd),
                             [&] {
                                 c.act(*dialog, ok, cancel);
                                 acted = true;
                                 return true;
                             },
                             [] { return false; }});
        dialog->RunModal();
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_TRUE(acted);
        EXPECT_EQ(dialog->GetResponse(), c.expected);
    }
}
