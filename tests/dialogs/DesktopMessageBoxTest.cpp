// Message boxes and the ready-made boxes run modally on the desktop, driven
// as a user would from inside their loop: a thread timer waits until the box
// is in front, then types, clicks or closes it. A watchdog ends a box that
// stays open and fails the test.
#include "../ui/DialogTestSupport.h"

#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "UI_Checkbox.h"
#include "TextUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_NodeCasts.h"
#include "UI_MessageBox.h"
#include "UI_MessageBoxes.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"
#include "UI_TextEdit.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::UTF16String;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_TextButton;
using zarnui::controls::UI_TextEdit;
using zarnui::dialogs::UI_MessageBox;
// Checks blocking dialog calls by queueing steps before the call and reading the results after it
// returns. A test hands Drive a callable that opens a box and a list of steps. The steps run from
// inside the box's own loop and write what they see into locals of the test, which are compared
// once Drive is back. Boxes built by the fixture are held by the test, while those made inside a
// library call are reached through the node manager as the modal window. Steps therefore have to
// read rectangles, styles and pixels while the box is still up.
typedef DialogDriver::Step Step;
typedef UI_MessageBox MB;
typedef intrusive_ptr<UI_MessageBox> BoxP;

namespace {

HWND Handle(const MB& box) { return box.GetPlatformWindow(false); }

// A click at the centre of a control of the box.
void Click(const MB& box, const zarnui::ui::UI_Node& control) { ClickAt(MiddleOf(Handle(box), control)); }

// GoogleTest builds a new fixture for each test, so no owner window, node manager or supplier
// carries over from one test to the next.
class DesktopMessageBoxTest : public ::testing::Test {
protected:
    DesktopMessageBoxTest() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        owner = TestWindowP(new TestWindow);
        owner->Create(RectT<long>(100, 100, 700, 500), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        BringToFront(owner->Handle());
        // Activation arrives through messages, so the constructor pumps until the owner is in
        // front, for a limited time. The outcome is not asserted here.
        PumpUntil([this] { return GetForegroundWindow() == owner->Handle(); }, 2000);
    }
    ~DesktopMessageBoxTest() override
    {
        // The button state belongs to the whole desktop, not to this fixture. A negative value
        // means the left button is still down, and it is let go so that the next test does not
        // start in the middle of a press.
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        // The release is pumped while the owner still exists, then the owner goes, then what its
        // end left in the queue is pumped.
        PumpFor(20);
        owner.reset();
        PumpFor(0);
    }

    // Builds a box without showing it. The caller keeps the reference, so the box can be prepared
    // before RunModal and asked for its response afterwards.
    BoxP Make(int buttons, MB::Button defaultButton, MB::Icon icon = MB::kIconNone)
    {
        return BoxP(new UI_MessageBox(supplier.get(), UTF16String(L"zarnui test box"),
                                      UTF16String(L"Replace the file?"), buttons, defaultButton, icon,
                                      intrusive_ptr<zarnui::ui::UI_Node>(owner.get()), 0, 0, 0));
    }

    // The modal box of the moment: the ready-made ones make their own.
    MB* Box() const { return dynamic_cast<MB*>(manager.GetModalWindow()); }

    // Looks the box up anew at each call, because a ready-made box does not exist yet when the
    // steps are queued. The step stays unfinished while there is no modal box, or while the box
    // lacks the foreground or the focus.
    Step InFront() const
    {
        return [this] {
            MB* box = Box();
            return box && InFrontWithFocus(Handle(*box));
        };
    }

    // Runs the steps while `run` runs its modal box; true when every step
    // was done and no watchdog had to end the box.
    ::testing::AssertionResult Drive(std::function<void()> run, std::deque<Step> steps)
    {
        // Goes ahead of the caller's steps: injected keys reach whatever window has the focus, and
        // later steps use Box() without testing it for null.
        steps.push_front(InFront());
        // The ready-made boxes are made inside the call: the watchdog ends
        // whichever box is modal then.
        DialogDriver driver(manager, std::move(steps), 9000);
        // Blocks until the box has closed. The driver has to exist before this call and outlive
        // it, since its flags are read below.
        run();
        // Asked first, because a box ended by the watchdog usually leaves steps undone as well,
        // and the message should name the cause.
        if (driver.watchdogFired)
            return ::testing::AssertionFailure() << "the watchdog ended the box";
        // This is what gives a trailing Escape its meaning in the tests: if an earlier key had
        // already closed the box, the Escape step would remain and the drive would fail.
        if (!driver.Finished())
            return ::testing::AssertionFailure() << "the box ended before the last step";
        return ::testing::AssertionSuccess();
    }

    // A null button counts as not focused, so callers may pass the result for a button that the
    // mask left out.
    static bool Focused(const intrusive_ptr<UI_TextButton>& b)
    {
        return b && zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode() == b.get();
    }

    // Members are destroyed in reverse order, so GDI+ is declared first to outlast the others. The
    // owner is already released in the destructor's body.
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestWindowP owner;
};

// A key-down carrying the character, as a layout that types it would.
zarnui::ui::KeyboardEvent KeyDown(unsigned short ch)
{
    return zarnui::ui::KeyboardEvent(zarnui::ui::KeyboardEvent::kActionKeyDown, ch, short('Y'), 0, false,
                                     zarnui::ui::OS_Event());
}

} // namespace

// Each row opens a box of its own and compares two things: the button that had the focus when the
// box was shown, and the response after the acts.
TEST_F(DesktopMessageBoxTest, KeysButtonsAndTheCloseBoxAnswer)
{
    struct Case {
        const char* name;
        int mask;
        MB::Button defaultButton;
        std::function<void(MB&)> prepare;  // before the run
        const char* focused;               // the button with the focus when shown; null: none
        // Each entry becomes one step. Where an Escape follows another act and the response is
        // Cancel, the row shows that the first act left the box open.
        std::vector<std::function<void(MB&)>> act;
        MB::Button response;
    };
    // The key code is captured by value, because the step runs long after this lambda has
    // returned. The box argument is ignored: the key goes through the system's input to the
    // focused window.
    auto key = [](WORD vk) { return [vk](MB&) { TapKey(vk); }; };
    // Hands the event straight to the box, aimed at the node focused at that moment, so neither
    // the keyboard layout nor Shift decides which character arrives.
    auto lowerY = [](MB& b) { b.UI_DoKeyboardEvent(zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode(), KeyDown('y')); };
    const Case cases[] = {
        {"mask 257: Return", 257, MB::kButtonOK, nullptr, "OK", {key(VK_RETURN)}, MB::kButtonOK},
        {"mask 257: Escape", 257, MB::kButtonOK, nullptr, "OK", {key(VK_ESCAPE)}, MB::kButtonCancel},
        // With a button focused, Return presses that button; the box's own
        // Return answers the default value, although no button shows it.
        {"default outside the mask", 257, MB::kButtonNo, nullptr, "OK",
         {[](MB& b) { b.GetDialogViewContainer()->UI_GainKeyboardFocus(); }, key(VK_RETURN)}, MB::kButtonNo},
        {"Y on the focused Yes", 2 | 8 | 256, MB::kButtonYes, nullptr, "Yes", {key('Y')}, MB::kButtonYes},
        {"y while No has the focus", 2 | 8 | 256, MB::kButtonNo, nullptr, "No", {lowerY}, MB::kButtonYes},
        {"N", 2 | 8 | 256, MB::kButtonYes, nullptr, "Yes", {key('N')}, MB::kButtonNo},
        {"Y without a button focused", 2 | 8 | 256, MB::kButtonYes, nullptr, "Yes",
         {[](MB& b) { b.GetDialogViewContainer()->UI_GainKeyboardFocus(); }, key('Y'), key(VK_ESCAPE)},
         MB::kButtonCancel},
        {"Yes text changed", 2 | 8 | 256, MB::kButtonNo,
         [](MB& b) { b.GetSpecificButton(MB::kButtonYes)->SetText(UTF16String(L"Yes, replace")); }, "No",
         {key('Y'), key(VK_ESCAPE)}, MB::kButtonCancel},
        {"Yes disabled", 2 | 8 | 256, MB::kButtonNo,
         [](MB& b) { b.GetSpecificButton(MB::kButtonYes)->SetDisabled(true); }, "No", {lowerY, key(VK_ESCAPE)},
         MB::kButtonCancel},
        {"close box without a Cancel button", 1, MB::kButtonOK, nullptr, "OK",
         {[](MB& b) { PostMessageW(Handle(b), WM_CLOSE, 0, 0); }}, MB::kButtonCancel},
        {"no button: Return answers the default", 0, MB::kButtonRetry, nullptr, nullptr, {key(VK_RETURN)},
         MB::kButtonRetry},
        {"no button: Escape", 0, MB::kButtonRetry, nullptr, nullptr, {key(VK_ESCAPE)}, MB::kButtonCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the previous box moves the activation about, so each row puts the owner back in
        // front and pumps before the next box opens.
        BringToFront(owner->Handle());
        PumpFor(300);
        BoxP box = Make(c.mask, c.defaultButton);
        // A row with nullptr here holds an empty std::function, and calling that would throw.
        if (c.prepare)
            c.prepare(*box);
        std::string focused = "(none)";
        // The focus follows the activation: waited for, a while at most.
        const DWORD shown = GetTickCount();
        // Records the label of the focused button, looking at four candidates. A row without
        // buttons finds none, waits out the 1500 ms and goes on with "(none)", which is what it
        // expects. The unsigned subtraction stays right when the tick count wraps.
        std::deque<Step> steps = {Until([&] {
            for (MB::Button b : {MB::kButtonOK, MB::kButtonYes, MB::kButtonNo, MB::kButtonCancel})
                if (Focused(box->GetSpecificButton(b)))
                    focused = zarncore::utility::UTF16to8(box->GetSpecificButton(b)->GetText());
            return focused != "(none)" || GetTickCount() - shown > 1500;
        })};
        for (size_t i = 0; i < c.act.size(); ++i) {
            // The pause gives the previous act time to take effect. A box that answers to it is
            // then gone before the next step could hide the fact.
            if (i > 0)
                steps.push_back(Pause(100));
            // Copied, because the step runs after the loop has moved on. The box may be captured
            // by reference, since Drive returns before it goes out of scope.
            const auto a = c.act[i];
            steps.push_back(Do([&box, a] { a(*box); }));
        }
        // A failed drive is only noted here, so the remaining rows still run.
        EXPECT_TRUE(Drive([&] { box->RunModal(); }, std::move(steps)));
        EXPECT_EQ(c.focused ? c.focused : "(none)", focused);
        EXPECT_EQ(c.response, box->GetResponse());
    }
}

// Samples one pixel inside each picture and compares it with the expected colour. For the stop
// icon at (15, 15) the sample (16, 8) is the window pixel (31, 23), expected near 0xD62626.
TEST_F(DesktopMessageBoxTest, IconsShowTheirPicturesLeftOfTheMessage)
{
    struct Case {
        MB::Icon icon;
        int x, y; // a pixel of the face, in the icon
        unsigned r, g, b;
    };
    const Case cases[] = {
        {MB::kIconStop, 16, 8, 214, 38, 38},
        {MB::kIconCaution, 8, 26, 250, 200, 36},
        {MB::kIconNote, 8, 16, 36, 110, 214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        BoxP box = Make(257, MB::kButtonOK, c.icon);
        unsigned face = 0, corner = 0, ground = 0;
        RectT<float> icon, text;
        // The pause lets the box paint before its pixels are read. Rectangles and pixels are taken
        // in one step while the window exists, and Escape closes it only after that.
        ASSERT_TRUE(Drive([&] { box->RunModal(); }, {Pause(300), Do([&] {
                                                            icon = box->GetIconImage()->UI_GetLocalRectF(true);
                                                            text = box->GetMessageStaticText()->UI_GetLocalRectF(true);
                                                            const WindowPixels pixels(Handle(*box));
                                                            face = pixels.At(int(icon.left) + c.x, int(icon.top) + c.y);
                                                            corner = pixels.At(int(icon.left), int(icon.top));
                                                            // The icon starts at (15, 15), so (5, 5) lies
                                                            // outside it and gives the plain face for the
                                                            // comparison with the icon's corner.
                                                            ground = pixels.At(5, 5);
                                                        }),
                                                        Do([] { TapKey(VK_ESCAPE); })}));
        // Left, top, width and height: the icon ends at 15 + 32 = 47, and 20 more gives the 67
        // expected for the text.
        EXPECT_EQ(RectT<float>(15, 15, 32, 32), icon);
        // 20 units after the icon, and a unit for each layout that handed
        // on the room the button row left.
        EXPECT_NEAR(67.0f, text.left, 2.0f);
        EXPECT_TRUE(NearColour(face, (c.r << 16) | (c.g << 8) | c.b, 12)) << std::hex << face;
        // The corners are transparent: the dialog's face shows through.
        EXPECT_EQ(ground, corner) << std::hex << corner;
    }
}

TEST_F(DesktopMessageBoxTest, ReadyMadeBoxesHaveNoCloseBoxAndCopyTheCheckBoxBack)
{
    DWORD style = 0;
    // Starts as a value other than the expected Cancel, so a call that did not deliver its answer
    // cannot pass.
    MB::Button response = MB::kButtonOK;
    ASSERT_TRUE(Drive(
        [&] {
            response = zarnui::dialogs::messagebox::Messagebox(supplier.get(), UTF16String(L"Title"),
                                                               UTF16String(L"Message"), 257, MB::kButtonOK,
                                                               MB::kIconStop, owner.get());
        },
        {Do([&] { style = DWORD(GetWindowLongW(Handle(*Box()), GWL_STYLE)); }), Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_EQ(0u, style & WS_SYSMENU);
    EXPECT_NE(0u, style & WS_CAPTION);
    EXPECT_EQ(MB::kButtonCancel, response);

    struct Case {
        const char* name;
        bool before;
        WORD answerKey;
        bool after;
        MB::Button response;
    };
    // One click flips the box in both rows. The second row shows that the new state is copied back
    // even when the answer is Cancel.
    const Case cases[] = {
        {"ticked, unticked, OK", true, VK_RETURN, false, MB::kButtonOK},
        {"unticked, ticked, Escape", false, VK_ESCAPE, true, MB::kButtonCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool state = c.before;
        // Set to the opposite of what is expected, so the comparison holds only if the step really
        // read the check box.
        bool shownTicked = !c.before;
        float checkTop = 0, messageBottom = 0, buttonTop = 0;
        // No row expects this value, so the previous row's answer cannot be taken for this one's.
        response = MB::kButtonIgnore;
        ASSERT_TRUE(Drive(
            [&] {
                response = zarnui::dialogs::messagebox::ShowNoteWithCheckbox(
                    supplier.get(), UTF16String(L"Title"), UTF16String(L"Message"), UTF16String(L"Do not ask again"),
                    state, owner.get(), 257, MB::kButtonOK, MB::kIconNote);
            },
            {Do([&] {
                 MB& box = *Box();
                 auto container = box.GetDialogViewContainer();
                 // The call hands out no control, so the check box is found by its node ID in the
                 // box's container.
                 auto* check = dynamic_cast<UI_Checkbox*>(container->UI_ChildFindFromID("CheckBox")->get());
                 shownTicked = check->GetValue() == zarnui::controls::kCheckboxValueOn;
                 checkTop = check->UI_GetLocalRectF(true).top;
                 const RectT<float> m = box.GetMessageStaticText()->UI_GetLocalRectF(true);
                 messageBottom = m.top + m.height;
                 buttonTop = box.GetSpecificButton(MB::kButtonOK)->UI_GetLocalRectF(true).top;
                 // Clicked last, after the first state and the layout have been read. The pause
                 // that follows lets the click be handled before the answering key closes the box.
                 Click(box, *check);
             }),
             Pause(150), Do([&] { TapKey(c.answerKey); })}));
        EXPECT_EQ(c.before, shownTicked);
        EXPECT_EQ(c.after, state);
        EXPECT_EQ(c.response, response);
        EXPECT_GE(checkTop, messageBottom + 15.0f);
        // Measured from top to top, so the 15 units include the height of the check box itself.
        EXPECT_GE(buttonTop, checkTop + 15.0f);
    }
}

// The field goes from empty to "a", to empty again and then to "b", and the OK button is noted
// after the first three states. The second half opens the box with text already in it.
TEST_F(DesktopMessageBoxTest, InputBoxKeepsOKOffWhileEmptyAndCopiesTheTextBack)
{
    UTF16String value;
    // Starts as true, so the false expected after Cancel has to come from the call.
    bool answer = true;
    std::vector<std::string> seen;
    // Returns a step that notes the state of OK when it runs, not when it is queued. The label is
    // captured by value because the parameter is gone by then.
    auto note = [&](const char* what) {
        return Do([&, what] {
            const bool disabled = Box()->GetSpecificButton(MB::kButtonOK)->IsDisabled();
            seen.push_back(std::string(what) + (disabled ? ": OK off" : ": OK on"));
        });
    };
    // A tapped key is only injected, and the button changes once the box has handled it. Waiting
    // here keeps the next note from reading the old state; if the change never comes, the watchdog
    // fails the drive.
    auto okIs = [this](bool on) {
        return Until([this, on] { return Box()->GetSpecificButton(MB::kButtonOK)->IsDisabled() != on; });
    };
    bool fieldFocused = false, stillOpen = false;
    ASSERT_TRUE(Drive(
        [&] {
            answer = zarnui::dialogs::SimpleInputBox(supplier.get(), UTF16String(L"Rename"), UTF16String(L"Name:"),
                                                     value, false, owner.get(), false, 0, 0);
        },
        {Do([&] {
             // Accepts the focus on the text field itself or on a node inside it.
             fieldFocused = zarnui::ui::FindAncestorOfType<UI_TextEdit>(
                                zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode(), true) != nullptr ||
                            dynamic_cast<UI_TextEdit*>(zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode());
         }),
         note("empty"), Do([] { TapKey('A'); }), okIs(true), note("typed"), Do([] { TapKey(VK_BACK); }), okIs(false),
         note("deleted"), Do([] { TapKey(VK_RETURN); }), Pause(300), Do([&] { stillOpen = Box() != nullptr; }),
         Do([] { TapKey('B'); }), okIs(true),
         Do([&] { Click(*Box(), *Box()->GetSpecificButton(MB::kButtonCancel)); })}));
    EXPECT_TRUE(fieldFocused);
    const std::vector<std::string> expected = {"empty: OK off", "typed: OK on", "deleted: OK off"};
    EXPECT_EQ(expected, seen);
    // Return was pressed while OK was off, and after the pause the box was still modal, so an
    // empty name cannot be confirmed by key.
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(answer);
    // The text is copied back although the answer was Cancel. Case is folded because Caps Lock may
    // decide which letter the tapped key types.
    EXPECT_EQ(UTF16String(L"b"), zarncore::utility::FoldCase(value));

    // Beside the prompt: 15 units right of it; OK answers true.
    value = UTF16String(L"draft");
    RectT<float> prompt, field;
    DWORD style = 0;
    ASSERT_TRUE(Drive(
        [&] {
            answer = zarnui::dialogs::SimpleInputBox(supplier.get(), UTF16String(L"Rename"), UTF16String(L"Name:"),
                                                     value, true, owner.get(), false, 0, 0);
        },
        {Do([&] {
             MB& box = *Box();
             style = DWORD(GetWindowLongW(Handle(box), GWL_STYLE));
             prompt = box.GetMessageStaticText()->UI_GetLocalRectF(true);
             field = box.GetDialogViewContainer()->UI_ChildFindFromID("InputBox")->get()->UI_GetLocalRectF(true);
         }),
         Do([] { TapKey(VK_RETURN); })}));
    // Unlike the ready-made message box above, the input box keeps its system menu.
    EXPECT_NE(0u, style & WS_SYSMENU);
    EXPECT_FLOAT_EQ(prompt.left + prompt.width + 15.0f, field.left);
    EXPECT_FLOAT_EQ(200.0f, field.width);
    EXPECT_TRUE(answer);
    EXPECT_EQ(UTF16String(L"draft"), value);
}

TEST_F(DesktopMessageBoxTest, ConfirmationAndNoticesAnswer)
{
    // The parameter takes zero-terminated unsigned short text, a type that a wide literal does not
    // have, so the label is spelled out with its closing 0.
    const unsigned short replace[] = {'R', 'e', 'p', 'l', 'a', 'c', 'e', 0};
    struct Case {
        const char* name;
        const unsigned short* okText;
        std::function<void(MB&)> act;
        std::vector<std::string> row;
        bool result;
    };
    // A null text gives the box's own label. The Cancel text is null in all three rows, so that
    // label stays "Cancel".
    const Case cases[] = {
        {"own labels, Return", nullptr, [](MB&) { TapKey(VK_RETURN); }, {"OK", "Cancel"}, true},
        {"host's OK text clicked", replace,
         [](MB& b) { Click(b, *b.GetSpecificButton(MB::kButtonOK)); }, {"Replace", "Cancel"}, true},
        {"Escape", replace, [](MB&) { TapKey(VK_ESCAPE); }, {"Replace", "Cancel"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BringToFront(owner->Handle());
        PumpFor(300);
        std::vector<std::string> row, ids;
        // Begins as the opposite of the row's result, so an answer that was never assigned fails.
        bool iconShown = false, result = !c.result;
        ASSERT_TRUE(Drive(
            [&] {
                result = zarnui::dialogs::SimpleConfirmationBox(supplier.get(), UTF16String(L"Replace"),
                                                                UTF16String(L"Replace the file?"), owner.get(),
                                                                c.okText, nullptr);
            },
            {Do([&] {
                 MB& box = *Box();
                 iconShown = bool(box.GetIconImage());
                 for (MB::Button b : {MB::kButtonOK, MB::kButtonCancel}) {
                     row.push_back(zarncore::utility::UTF16to8(box.GetSpecificButton(b)->GetText()));
                     ids.push_back(box.GetSpecificButton(b)->UI_GetNodeID());
                 }
             }),
             Do([&] { c.act(*Box()); })}));
        EXPECT_EQ(c.row, row);
        // The node IDs stay "OK" and "Cancel" even where the label reads "Replace", so a lookup by
        // ID does not depend on the host's wording.
        EXPECT_EQ((std::vector<std::string>{"OK", "Cancel"}), ids);
        EXPECT_TRUE(iconShown);
        EXPECT_EQ(c.result, result);
    }

    // A notice: one "OK" and its icon; Escape ends the call normally.
    BringToFront(owner->Handle());
    PumpFor(300);
    std::vector<std::string> row;
    ASSERT_TRUE(Drive(
        [&] {
            zarnui::dialogs::messagebox::ShowStop(supplier.get(), UTF16String(L"Stop"), UTF16String(L"Disk full."),
                                                 owner.get());
        },
        {Do([&] {
             auto container = Box()->GetDialogViewContainer();
             // Walks the container's children instead of asking for known buttons, so an
             // unexpected extra button would show up in the row.
             for (unsigned i = 0; i < container->ChildSize(); ++i)
                 if (auto* b = dynamic_cast<UI_TextButton*>(container->ChildGet(i).get()))
                     row.push_back(zarncore::utility::UTF16to8(b->GetText()));
             // A missing or wrongly sized picture is added to the same list, and the single
             // comparison below then fails with readable text. The null test has to come first.
             if (!Box()->GetIconImage() || Box()->GetIconImage()->GetImageRect().width != 32)
                 row.push_back("no stop icon");
         }),
         Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_EQ(std::vector<std::string>{"OK"}, row);
}

// Compares counts of native objects before and after several boxes, so an object left behind by
// each box would show as growth.
TEST_F(DesktopMessageBoxTest, ShownBoxesGiveBackTheirObjects)
{
    auto round = [this] {
        BringToFront(owner->Handle());
        PumpFor(300);
        bool state = false;
        // The result is returned instead of asserted, so that the test body can stop at the round
        // that failed. The pause lets the box paint, so that what drawing creates is counted too.
        return Drive(
            [&] {
                zarnui::dialogs::messagebox::ShowNoteWithCheckbox(
                    supplier.get(), UTF16String(L"Title"), UTF16String(L"Painted, then gone."),
                    UTF16String(L"Remember"), state, owner.get(), 511, MB::kButtonOK, MB::kIconCaution);
            },
            {Pause(200), Do([] { TapKey(VK_ESCAPE); })});
    };
    ASSERT_TRUE(round()); // fonts and the image cache settle once
    PumpFor(100);
    // Taken after the warm-up round and a further pump, so objects created once and kept are
    // already part of the baseline.
    const NativeObjectSnapshot before;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(round());
    PumpFor(100);
    // An empty string means that no count differs from the baseline after three more rounds.
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}
