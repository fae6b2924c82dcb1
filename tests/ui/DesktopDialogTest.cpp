// Dialogs run modally on the desktop, driven as a user would from inside
// their loop: a thread timer waits until the dialog is in front, then
// injects keys and pointer input or posts messages. Every run has a
// watchdog that ends the dialog and fails the test.
#include "DialogTestSupport.h"

#include "OSSupplier.h"
#include "UI_InputCapture.h"
#include "UI_TextButton.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::controls::UI_TextButton;
// The four numbers of a rectangle are left, top, width and height, not right and bottom: R(100,
// 100, 700, 500) below reaches from 100 to 800 across and from 100 to 600 down.
typedef RectT<long> R;
typedef DialogDriver::Step Step;

namespace {

typedef intrusive_ptr<UI_TextButton> TextButtonP;

// Builds a shown, focusable button in the parent and has each press append its label plus "
// pressed" to log, so "OK" writes "OK pressed". The callback keeps the bare log pointer, so the
// log must exist for as long as the button can be pressed.
TextButtonP AddTextButton(zarnui::ui::UI_Container* parent, const wchar_t* label, RectT<float> rect,
                          std::vector<std::string>* log)
{
    TextButtonP b(new UI_TextButton);
    b->SetText(UTF16String(label));
    b->UI_SetLocalRectF(rect);
    b->UI_Show(true);
    b->SetWantsKeyboardFocus(true);
    const std::string name = zarncore::utility::UTF16to8(UTF16String(label));
    b->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>(
        [log, name](zarnui::ui::UI_Message*) { log->push_back(name + " pressed"); }));
    parent->ChildPushBack(b);
    return b;
}

class DesktopDialogTest : public ::testing::Test {
protected:
    // Injected input goes to whatever window is in front, so every test starts from a visible
    // owner that was brought forward, with a bounded wait for the system to say so.
    DesktopDialogTest() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        owner = TestWindowP(new TestWindow);
        owner->Create(R(100, 100, 700, 500), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        BringToFront(owner->Handle());
        PumpUntil([this] { return GetForegroundWindow() == owner->Handle(); }, 2000);
    }
    ~DesktopDialogTest() override
    {
        // Injected keys change the state of the whole desktop. A test that stopped between a press
        // and its release would leave Shift or Control down for the next one, so whatever still
        // reads as down (a negative GetAsyncKeyState) is released here.
        for (WORD vk : {VK_SHIFT, VK_CONTROL})
            if (GetAsyncKeyState(vk) < 0)
                InjectKey(vk, true);
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        // The capture is ended while the owner still exists. The owner then goes before the
        // members, and the last pump handles messages its end left behind.
        manager.EndInputCapture(true);
        owner.reset();
        PumpFor(0);
    }

    // Each run needs a new dialog, because one that has ended does not loop again.
    TestDialogP MakeDialog() { return TestDialogP(new TestDialog(supplier.get(), owner.get())); }

    // Runs the dialog modally while the driver works through the steps; true
    // when the dialog ended with every step done and without the watchdog.
    static ::testing::AssertionResult Run(TestDialog& dialog, std::deque<Step> steps)
    {
        return RunDriven(dialog, std::move(steps));
    }

    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up, so GDI+ is running before the supplier is made and until after this reference to
    // it is released.
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestWindowP owner;
};

} // namespace

TEST_F(DesktopDialogTest, RunModalBlocksTheOwnersWindowsUntilAnswered)
{
    // An owned popup is a top-level window of its own, not a child, so disabling the owner does
    // not disable it. The dialog has to block it separately.
    HWND sibling = CreateWindowExW(0, L"STATIC", L"sibling", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, owner->Handle(),
                                   nullptr, nullptr, nullptr);
    // Disabled before the dialog begins and expected to be disabled after it: the dialog may
    // enable again only what it blocked itself.
    HWND alreadyDisabled = CreateWindowExW(0, L"STATIC", L"disabled", WS_POPUP | WS_VISIBLE | WS_DISABLED, 80, 20,
                                           50, 50, owner->Handle(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(sibling && alreadyDisabled);
    BringToFront(owner->Handle());

    TestDialogP d = MakeDialog();
    // Ending a dialog that never began changes nothing.
    d->EndModal();
    EXPECT_FALSE(IsWindowVisible(d->Handle()));

    struct Seen {
        bool modal = false, shown = false, isModalWindow = false, ownerBlocked = false, siblingBlocked = false;
    } seen;
    // The modal state is gone once Run returns, so it is copied into seen from inside the loop and
    // checked afterwards. The step must also close the dialog, or only the watchdog would end the
    // loop.
    ASSERT_TRUE(Run(*d, {InFront(d->Handle()), Do([&] {
                             seen.modal = d->IsModal();
                             seen.shown = IsWindowVisible(d->Handle()) != FALSE;
                             seen.isModalWindow = manager.GetModalWindow() == d.get();
                             seen.ownerBlocked = owner->UI_IsDisabled() && !IsWindowEnabled(owner->Handle());
                             seen.siblingBlocked = !IsWindowEnabled(sibling);
                             d->BeginModal(); // a second time: nothing
                             d->DefaultCloseOk();
                         })}));
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.isModalWindow);
    EXPECT_TRUE(seen.ownerBlocked);
    EXPECT_TRUE(seen.siblingBlocked);

    EXPECT_EQ(UI_Dialog::kResponseOK, d->GetResponse());
    EXPECT_FALSE(d->IsModal());
    EXPECT_FALSE(IsWindowVisible(d->Handle()));
    EXPECT_FALSE(manager.HasModalWindow());
    EXPECT_FALSE(owner->UI_IsDisabled());
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_TRUE(IsWindowEnabled(sibling));
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled));
    // GetActiveWindow answers for the calling thread, so activation has to be back at the owner by
    // the time the modal run returns.
    EXPECT_EQ(owner->Handle(), GetActiveWindow());

    // Ended once, it never runs its loop again.
    {
        bool looped = false;
        // The step could only run if RunModal pumped messages for the driver. An untouched flag
        // therefore shows that the call returned at once.
        DialogDriver driver(d.get(), {Do([&] { looped = true; })});
        d->RunModal();
        EXPECT_FALSE(looped);
        EXPECT_FALSE(driver.watchdogFired);
    }

    DestroyWindow(sibling);
    DestroyWindow(alreadyDisabled);

    // Without an owner nothing is blocked, yet the dialog is the modal window.
    TestDialogP alone(new TestDialog(supplier.get()));
    alone->BeginModal();
    EXPECT_EQ(alone.get(), manager.GetModalWindow());
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    alone->EndModal();
    EXPECT_FALSE(manager.HasModalWindow());
}

TEST_F(DesktopDialogTest, KeysAndTheCloseBoxAnswerTheDialog)
{
    // act is performed from inside the modal loop; log is the exact order of the dialog's own
    // notes, so the close box must be noted before the cancel it leads to.
    struct Case {
        const char* name;
        std::function<void(TestDialog&)> act;
        std::vector<std::string> log;
        UI_Dialog::Response response;
    };
    // Windows gives both Enter keys the code VK_RETURN and tells them apart by the extended-key
    // flag, hence two rows with the same code.
    const Case cases[] = {
        {"Return", [](TestDialog&) { TapKey(VK_RETURN); }, {"ok"}, UI_Dialog::kResponseOK},
        {"keypad Enter", [](TestDialog&) { TapKey(VK_RETURN, true); }, {"ok"}, UI_Dialog::kResponseOK},
        {"Escape", [](TestDialog&) { TapKey(VK_ESCAPE); }, {"cancel"}, UI_Dialog::kResponseCancel},
        {"close box", [](TestDialog& d) { PostMessageW(d.Handle(), WM_CLOSE, 0, 0); }, {"close box", "cancel"},
         UI_Dialog::kResponseCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialogP d = MakeDialog();
        // Starts from the opposite answer, so that a dialog which ended without setting one would
        // fail: the Return case expects OK and begins with Cancel.
        d->SetResponse(c.response == UI_Dialog::kResponseOK ? UI_Dialog::kResponseCancel : UI_Dialog::kResponseOK);
        ASSERT_TRUE(Run(*d, {InFront(d->Handle()), Do([&] { c.act(*d); })}));
        EXPECT_EQ(c.log, d->log);
        EXPECT_EQ(c.response, d->GetResponse());
    }

    // Control+Return is not Return: the dialog stays until Return comes.
    TestDialogP d = MakeDialog();
    bool openAfterControlReturn = false;
    // In InjectKey false presses and true releases, so Return is tapped while Control is held. The
    // pause gives a dialog that wrongly took the chord time to end before HasEnded is read; the
    // plain Return then closes it, leaving a single "ok" in the log.
    ASSERT_TRUE(Run(*d, {InFront(d->Handle()), Do([] {
                             InjectKey(VK_CONTROL, false);
                             TapKey(VK_RETURN);
                             InjectKey(VK_CONTROL, true);
                         }),
                         Pause(300), Do([&] {
                             openAfterControlReturn = !d->HasEnded();
                             TapKey(VK_RETURN);
                         })}));
    EXPECT_TRUE(openAfterControlReturn);
    EXPECT_EQ(std::vector<std::string>{"ok"}, d->log);
}

TEST_F(DesktopDialogTest, EscapeDuringAPressEndsThePressAndTheNextEscapeTheDialog)
{
    TestDialogP d = MakeDialog();
    std::vector<std::string> log;
    TextButtonP hold = AddTextButton(d->GetDialogViewContainer().get(), L"Hold", RectT<float>(20, 20, 100, 26), &log);
    // Polled both ways: true shows that the press has begun, false that Escape has ended it.
    auto captured = [this] { return bool(manager.GetActiveInputCapture(nullptr)); };
    bool openAfterFirstEscape = false;
    // Each step waits for the effect of the one before. Without the wait for the capture, the
    // first Escape could arrive before the press and cancel the dialog itself. The button is
    // released only after the state is noted, and that late release must not count as a click.
    ASSERT_TRUE(Run(*d, {InFront(d->Handle()), Do([&] {
                             // The middle of the 100 by 26 button, turned into screen coordinates
                             // for the injected mouse.
                             const PointT<float> p = hold->UI_LocalToGlobalF(PointT<float>(50, 13));
                             InjectMouse(MOUSEEVENTF_MOVE, int(p.x), int(p.y));
                         }),
                         Until([&] { return hold->UI_IsMouseOver(false); }),
                         Do([] { InjectMouse(MOUSEEVENTF_LEFTDOWN); }), Until(captured),
                         Do([] { TapKey(VK_ESCAPE); }), Until([&] { return !captured(); }), Pause(200), Do([&] {
                             openAfterFirstEscape = !d->HasEnded();
                             InjectMouse(MOUSEEVENTF_LEFTUP);
                         }),
                         Pause(100), Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_TRUE(openAfterFirstEscape);
    EXPECT_TRUE(log.empty()) << "the cancelled press acted";
    EXPECT_EQ(std::vector<std::string>{"cancel"}, d->log);
    EXPECT_EQ(UI_Dialog::kResponseCancel, d->GetResponse());
    // The button's callback points at log, which is declared after the dialog and so is destroyed
    // before it. The children are removed while the log still exists.
    d->DeleteChildren();
}

TEST_F(DesktopDialogTest, ReturnPressesTheDefaultButtonAndTabMovesTheFocus)
{
    // OK and Cancel: Tab and Shift+Tab move between them, Control+Tab does
    // not, and Return on the focused Cancel button presses it.
    TestDialogP d = MakeDialog();
    std::vector<std::string> log;
    TextButtonP ok = AddTextButton(d->GetDialogViewContainer().get(), L"OK", RectT<float>(20, 120, 80, 26), &log);
    TextButtonP cancel =
        AddTextButton(d->GetDialogViewContainer().get(), L"Cancel", RectT<float>(110, 120, 80, 26), &log);
    d->SetButtons(ok, cancel);
    std::vector<std::string> focus;
    // Notes "none" when neither button has the focus, so a lost focus does not pass for a move.
    auto noteFocus = [&] { focus.push_back(ok->UI_HasKeyboardFocus(true) ? "OK" : cancel->UI_HasKeyboardFocus(true) ? "Cancel" : "none"); };
    // Key messages go to the window holding the system focus, so the first Tab waits until that is
    // the dialog's container, not just until Cancel has been given the focus.
    ASSERT_TRUE(Run(*d, {InFront(d->Handle()), Do([&] { cancel->UI_GainKeyboardFocus(); }),
                         Until([&] { return GetFocus() == d->ContainerHandle(); }), Do([&] {
                             noteFocus();
                             TapKey(VK_TAB);
                         }),
                         Until([&] { return ok->UI_HasKeyboardFocus(true); }), Do([&] {
                             noteFocus();
                             InjectKey(VK_SHIFT, false);
                             TapKey(VK_TAB);
                             InjectKey(VK_SHIFT, true);
                         }),
                         Until([&] { return cancel->UI_HasKeyboardFocus(true); }), Do([&] {
                             noteFocus();
                             // Control+Tab should change nothing, so there is no state to wait
                             // for; a fixed pause stands in before the focus is noted again.
                             InjectKey(VK_CONTROL, false);
                             TapKey(VK_TAB);
                             InjectKey(VK_CONTROL, true);
                         }),
                         Pause(200), Do([&] {
                             noteFocus();
                             TapKey(VK_RETURN);
                         })}));
    // Starts on Cancel, Tab goes to OK, Shift+Tab returns to Cancel and Control+Tab leaves it
    // there.
    EXPECT_EQ((std::vector<std::string>{"Cancel", "OK", "Cancel", "Cancel"}), focus);
    // log holds what the buttons sent and d->log what the dialog answered: one Return must show up
    // once in each.
    EXPECT_EQ(std::vector<std::string>{"Cancel pressed"}, log);
    EXPECT_EQ(std::vector<std::string>{"cancel"}, d->log);
    d->DeleteChildren();

    // Without an OK button, Return presses the default button of a visible
    // panel, and the dialog stays open.
    TestDialogP e = MakeDialog();
    // Emptied because the next run waits for the log to fill; the old entry would end that wait at
    // once.
    log.clear();
    intrusive_ptr<TestNode> panel(new TestNode("panel", RectT<float>(0, 0, 300, 100)));
    e->GetDialogViewContainer()->ChildPushBack(panel);
    TextButtonP apply = AddTextButton(panel.get(), L"Apply", RectT<float>(20, 20, 80, 26), &log);
    // This button is never given to SetButtons; its default look is what marks it as the one for
    // Return.
    apply->SetDefaultAppearance(true);
    bool openAfterReturn = false;
    ASSERT_TRUE(Run(*e, {InFront(e->Handle()), Do([] { TapKey(VK_RETURN); }), Until([&] { return !log.empty(); }),
                         Pause(100), Do([&] {
                             openAfterReturn = !e->HasEnded();
                             TapKey(VK_ESCAPE);
                         })}));
    EXPECT_TRUE(openAfterReturn);
    EXPECT_EQ(std::vector<std::string>{"Apply pressed"}, log);
    EXPECT_EQ(std::vector<std::string>{"cancel"}, e->log);
    e->DeleteChildren();
}

TEST_F(DesktopDialogTest, ThePumpRunsADialogWithoutALoopOfItsOwn)
{
    TestDialogP d = MakeDialog();
    d->BeginModal();
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(owner->UI_IsDisabled());
    PostMessageW(d->Handle(), WM_CLOSE, 0, 0);
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the limit right when the tick count wraps: from 0xFFFFFFF0 to
    // 0x10 is 0x20, or 32 ms. The short sleep keeps the loop from spinning while the queue is
    // empty.
    while (!d->HasEnded() && GetTickCount() - start < 5000) {
        d->ModalDuring();
        Sleep(5);
    }
    ASSERT_TRUE(d->HasEnded()) << "the posted close never arrived";
    EXPECT_EQ(UI_Dialog::kResponseCancel, d->GetResponse());

    // Once ended, the pump leaves the queue alone.
    PostMessageW(owner->Handle(), WM_APP + 5, 0, 0);
    d->ModalDuring();
    MSG msg;
    // The filter admits only the message just posted, and PM_REMOVE takes it out of the queue
    // again.
    EXPECT_TRUE(PeekMessageW(&msg, owner->Handle(), WM_APP + 5, WM_APP + 5, PM_REMOVE));

    // No RunModal surrounds this dialog, so the test itself pairs BeginModal with EndModal.
    d->EndModal();
    EXPECT_FALSE(owner->UI_IsDisabled());
    EXPECT_FALSE(manager.HasModalWindow());
}

TEST_F(DesktopDialogTest, QuittingEndsTheModalLoopAndTakesTheQuitMessage)
{
    TestDialogP d = MakeDialog();
    ASSERT_TRUE(Run(*d, {InFront(d->Handle()), Do([] { PostQuitMessage(3); })}));
    // Quitting leaves the loop without an answer: the dialog is no longer modal, yet it has not
    // ended and has noted nothing.
    EXPECT_FALSE(d->HasEnded());
    EXPECT_FALSE(d->IsModal());
    EXPECT_FALSE(owner->UI_IsDisabled());
    EXPECT_TRUE(d->log.empty());
    MSG msg;
    // A quit message left in the thread's queue would stop the next loop that reads it.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(DesktopDialogTest, ADialogDestroyedWhileModalGivesItsOwnerBack)
{
    TestDialogP d = MakeDialog();
    d->BeginModal();
    ASSERT_TRUE(owner->UI_IsDisabled());
    // Neither EndModal nor an answer comes first, so destruction alone must enable the owner and
    // clear the manager's modal window.
    d.reset();
    EXPECT_FALSE(owner->UI_IsDisabled());
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_FALSE(manager.HasModalWindow());
}

TEST_F(DesktopDialogTest, ThemeChangesRepaintTheContentAndOutliveTheDialog)
{
    TestDialogP d = MakeDialog();
    d->UI_Show(true);
    HWND container = d->ContainerHandle();
    // Waits until the first paint is done; an update region still pending from showing the dialog
    // would pass for the theme's repaint.
    ASSERT_TRUE(PumpUntil([&] {
        RECT r;
        return !GetUpdateRect(container, &r, FALSE);
    }));
    zarnui::ui::Theme::Get().NotifyThemeChanged();
    RECT update = {};
    // No messages are pumped after the notification, so the region it invalidated is still there
    // to read. Its width must be the dialog's whole width, not that of a single control.
    EXPECT_TRUE(GetUpdateRect(container, &update, FALSE));
    EXPECT_EQ(d->UI_GetLocalRect(false).width, update.right - update.left);
    d.reset();
    // The dialog's listener went with it.
    zarnui::ui::Theme::Get().NotifyThemeChanged();
}
