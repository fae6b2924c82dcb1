// Text edits in a modal dialog, typed into as a user would from inside the
// dialog's loop: Return in a multi-line edit is a line ending and leaves the
// dialog open; in a single-line edit it presses the dialog's default button
// and ends the edit's session.
#include "../ui/DialogTestSupport.h"
#include "ControlTestSupport.h"
#include "TextEntryTestSupport.h"

#include "OSSupplier.h"
#include "OS_EditText.h"
#include "UI_TextButton.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::controls::UI_TextButton;
using zarnui::controls::UI_TextEdit;
typedef DialogDriver::Step Step;

namespace {

class DesktopTextEditDialogTest : public ::testing::Test {
protected:
    DesktopTextEditDialogTest() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        owner = TestWindowP(new TestWindow);
        owner->Create(RectT<long>(100, 100, 700, 500), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        BringToFront(owner->Handle());
        PumpUntil([this] { return GetForegroundWindow() == owner->Handle(); }, 2000);
    }
    ~DesktopTextEditDialogTest() override
    {
        PumpFor(20);
        owner.reset();
        PumpFor(0);
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestWindowP owner;
};

} // namespace

TEST_F(DesktopTextEditDialogTest, ReturnIsALineEndingInAMultiLineEditAndPressesTheDefaultButtonElsewhere)
{
    struct Case {
        const char* name;
        unsigned long flags;
        const char* keys; // typed after Return
        const char* text;
        Log pressed, edit;
    } cases[] = {
        {"multi-line", 1, "B", "a\r\nb", {}, {"continue 0", "continue 0", "continue 0"}},
        {"single-line", 0, "", "a", {"Apply pressed"}, {"continue 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<TestDialog> d(new TestDialog(supplier.get(), owner.get()));
        Log pressed, edits;
        intrusive_ptr<UI_TextButton> apply(new UI_TextButton);
        apply->SetText(UTF16String(L"Apply"));
        apply->SetDefaultAppearance(true);
        apply->UI_SetLocalRectF(RectT<float>(20, 120, 80, 26));
        apply->UI_Show(true);
        apply->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>(
            [&pressed](zarnui::ui::UI_Message*) { pressed.push_back("Apply pressed"); }));
        d->GetDialogViewContainer()->ChildPushBack(apply);
        intrusive_ptr<UI_TextEdit> edit(new UI_TextEdit(c.flags, zarnui::controls::kEditTextAlignLeft));
        edit->UI_SetLocalRectF(RectT<float>(20, 20, 200, 60));
        edit->UI_Show(true);
        edit->NotifyWhenChanged(ChangedLogger(&edits));
        edit->NotifyWhenChangedInteractively(InteractiveLogger(&edits));
        d->GetDialogViewContainer()->ChildPushBack(edit);

        bool openAfterReturn = false;
        UTF16String text;
        EXPECT_TRUE(RunDriven(
            *d, {InFront(d->Handle()), Pause(100), Do([&] { edit->UI_GainKeyboardFocus(); }),
                 [&] { return edit->UI_HasKeyboardFocus(false); }, Pause(100),
                 // The session the keys go into, once the dialog's activation
                 // has settled.
                 Do([&] {
                     edits.clear();
                     TapKey('A');
                 }),
                 Pause(100),
                 Do([] { TapKey(VK_RETURN); }), Pause(150), Do([&] {
                     for (const char* k = c.keys; *k; ++k)
                         TapKey(WORD(*k));
                 }),
                 Pause(150), Do([&] {
                     openAfterReturn = !d->HasEnded();
                     text = edit->GetValue();
                     d->PostClose();
                 })}));
        EXPECT_TRUE(openAfterReturn);
        EXPECT_EQ(Text(text), c.text);
        EXPECT_EQ(pressed, c.pressed);
        // The session as far as the keys took it; closing the dialog ends it.
        EXPECT_EQ(Log(edits.begin(), edits.begin() + std::min(edits.size(), c.edit.size())), c.edit);
        d->DeleteChildren();
    }
}
