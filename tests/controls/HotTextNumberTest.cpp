// The hot-text number on a plain node tree: the text of an unknown and a
// known value, scrubbing through the node manager (the dead zone along the
// scrub direction, the scalars, each move snapped on its own, Escape
// putting the start value back, the decimal places a fine step raised
// coming back), the wheel and the keys stepping from the shown value, a
// click without a drag opening the number edit in its place and the
// editor's session becoming the control's, and the hosts' mistakes refused.
#include "../ui/WindowTestSupport.h"
#include "ControlTestSupport.h"
#include "CursorLogSupport.h"
#include "TextEntryTestSupport.h"

#include "OS_EditText.h"
#include "UI_HotTextNumber.h"
#include "UI_NumberEdit.h"
#include "UI_OSSubViewAdapter.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::HotTextNumberCapture;
using zarnui::controls::OS_EditText;
using zarnui::controls::UI_HotTextNumber;
using zarnui::controls::UI_NumberEdit;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class TestHotTextNumber : public UI_HotTextNumber {
public:
    using UI_HotTextNumber::UpdateEditFromValue;
    using UI_HotTextNumber::UpdateValueFromEdit;
    std::string Shown() const { return Text(GetText()); }
    UI_NumberEdit* Editor() const
    {
        return ChildSize() ? dynamic_cast<UI_NumberEdit*>(const_cast<UI_Node*>(ChildGet(0).get())) : nullptr;
    }
    // The editor's native edit, which the tests make report as a user's
    // typing would.
    OS_EditText* NativeOf(UI_NumberEdit& editor) const
    {
        zarnui::ui::UI_OSSubViewAdapter* adapter =
            dynamic_cast<zarnui::ui::UI_OSSubViewAdapter*>(editor.ChildGet(0).get());
        return adapter ? dynamic_cast<OS_EditText*>(adapter->GetOSView()) : nullptr;
    }
};

typedef intrusive_ptr<TestHotTextNumber> TestHotTextNumberP;

// A hot-text number at (50, 50, 100, 20) of a 400 x 400 root, logging
// value changes and interactive steps into one list.
class HotTextNumberTest : public ::testing::Test {
public:
    HotTextNumberTest()
    {
        EnsureWindowClass();
        control = new TestHotTextNumber;
        control->UI_SetLocalRectF(RectT<float>(50, 50, 100, 20));
        control->UI_Show(true);
        root->ChildPushBack(control);
        control->NotifyWhenChanged(ChangedLogger(&log));
        control->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    }
    ~HotTextNumberTest() override { manager.EndInputCapture(true); }

    void Press(float x = 60, float y = 60, unsigned char mods = 0)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, x, y, 1, 1, mods), false);
    }
    void MoveTo(float x, float y, unsigned char mods = 0)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, 1, 0, mods), false);
    }
    void Release(float x, float y) { root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, x, y, 1, 1), false); }
    bool Wheel(int notches, unsigned char mods = 0)
    {
        return root->UI_DispatchMouseEvent(MouseEvent(MouseEvent::kActionWheel, 0, 0, PointT<float>(60, 60), mods,
                                                      zarnui::ui::OS_Event(), notches, 1),
                                           false);
    }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }

    CursorLoggingNodeManager manager;
    TimerRootP root{new TimerRoot};
    TestHotTextNumberP control;
    Log log;
};

} // namespace

TEST_F(HotTextNumberTest, ANewControlShowsADashUntilAValueIsSet)
{
    EXPECT_EQ(control->UI_GetNodeID(), "UI_HotTextNumber");
    EXPECT_TRUE(control->IsValueUnknown());
    EXPECT_EQ(control->Shown(), "-");
    EXPECT_EQ(int(control->GetFormatFlags().Get()), 4);
    EXPECT_EQ(control->GetInPlaceEditDecimalPlaces(), 4);
    EXPECT_TRUE(control->GetOverwritePostLabel());
    EXPECT_FALSE(control->IsEditingInPlace());

    // A limit leaves the unknown value alone.
    control->SetMinValue(10);
    EXPECT_EQ(control->Shown(), "-");
    EXPECT_TRUE(control->IsValueUnknown());

    control->SetDecimalPlaces(2);
    control->SetValue(12.5);
    EXPECT_EQ(control->Shown(), "12.5"); // no trailing zeros
    control->SetMaxValue(11);
    EXPECT_EQ(control->Shown(), "11");
    control->SetFormatFlags(0);
    EXPECT_EQ(control->Shown(), "11.00");

    // Sign strings are stored only: the text changes with the next value.
    control->SetCustomSignStrings(UTF16String(L"plus "), UTF16String(L"minus "));
    EXPECT_EQ(control->Shown(), "11.00");
    control->SetMinValue(-20);
    control->SetValue(-3);
    EXPECT_EQ(control->Shown(), "minus 3.00");

    control->SetValueUnknown();
    EXPECT_EQ(control->Shown(), "-");
    EXPECT_TRUE(log.empty());
}

// Each case presses at (60, 60), moves through the points and releases at
// the last one (or presses Escape).
TEST_F(HotTextNumberTest, ScrubbingCountsOnlyOutsideTheDeadZoneAndSnapsEachMoveOnItsOwn)
{
    struct Case {
        const char* name;
        float horizontal, vertical;
        std::vector<std::pair<float, float>> moves; // relative to the press
        bool escape;
        double value;
        Log log;
    } cases[] = {
        // A press that never left the dead zone is a click: the editor
        // opens, and its session begins with the focus it takes.
        {"10 down and 10 right never scrubs", 1, 1,
         {{1, 1}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}}, false, 20,
         {"begin", "finish", "changed", "begin"}},
        {"3 right and back never scrubs", 1, 1, {{1, 0}, {2, 0}, {3, 0}, {2, 0}, {0, 0}}, false, 20,
         {"begin", "finish", "changed", "begin"}},
        {"5 right at once applies all 5", 1, 1, {{5, 0}}, false, 25, {"begin", "continue 0", "finish", "changed"}},
        {"the move that leaves the zone applies only its own", 1, 1, {{3, 0}, {5, 0}}, false, 22,
         {"begin", "continue 0", "finish", "changed"}},
        {"up counts up", 1, 1, {{0, -6}}, false, 26, {"begin", "continue 0", "finish", "changed"}},
        {"down and to the left counts down", 1, 1, {{-3, 3}}, false, 14,
         {"begin", "continue 0", "finish", "changed"}},
        {"scalar 0.25: one-pixel moves change nothing", 0.25f, 1, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}, false, 21,
         {"begin", "continue 0", "continue 0", "continue 0", "continue 0", "finish", "changed"}},
        {"scalar 0.25: two pixels right raise by 1 each", 0.25f, 1, {{4, 0}, {6, 0}, {8, 0}}, false, 23,
         {"begin", "continue 0", "continue 0", "continue 0", "finish", "changed"}},
        {"scalar 0.25: two pixels left change nothing", 0.25f, 1, {{4, 0}, {2, 0}, {0, 0}}, false, 21,
         {"begin", "continue 0", "continue 0", "continue 0", "finish", "changed"}},
        {"Escape puts the start value back", 1, 1, {{8, 0}}, true, 20,
         {"begin", "continue 0", "continue 0", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.EndInputCapture(true);
        control->DeleteChildren();
        control->SetValue(20);
        control->SetHorizontalIncrementScalar(c.horizontal);
        control->SetVerticalIncrementScalar(c.vertical);
        log.clear();
        manager.cursors.clear();
        Press();
        ASSERT_TRUE(Captured());
        for (const auto& m : c.moves)
            MoveTo(60 + m.first, 60 + m.second);
        if (c.escape)
            zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(root.get(), KeyDown(VK_ESCAPE));
        else
            Release(60 + c.moves.back().first, 60 + c.moves.back().second);
        EXPECT_FALSE(Captured());
        EXPECT_DOUBLE_EQ(control->GetValue(), c.value);
        EXPECT_EQ(log, c.log);
        // Off the text (no text is laid out here) the scrub cursor shows.
        EXPECT_NE(std::find(manager.cursors.begin(), manager.cursors.end(), 15), manager.cursors.end());
    }
}

TEST_F(HotTextNumberTest, AFineStepShowsMoreDecimalsWhileDraggingAndTheyComeBackAfter)
{
    control->SetDecimalPlaces(0);
    control->SetValue(5);
    Press(60, 60, 4);
    MoveTo(66, 60, 4);
    EXPECT_EQ(control->GetDecimalPlaces(), 1);
    EXPECT_DOUBLE_EQ(control->GetValue(), 5.6);
    EXPECT_EQ(control->Shown(), "5.6");
    Release(66, 60);
    EXPECT_EQ(control->GetDecimalPlaces(), 0);
    EXPECT_EQ(control->Shown(), "6");
}

TEST_F(HotTextNumberTest, KeysAndTheWheelStepFromTheShownValueAsOneCompleteChange)
{
    struct Case {
        const char* name;
        double value;
        int places;
        std::function<bool(HotTextNumberTest&)> step;
        bool handled;
        double expected;
        const char* shown;
    } cases[] = {
        {"Up on 1.26 with one place: 1.3 first, then 2", 1.26, 1,
         [](HotTextNumberTest& t) { return t.control->UI_DoKeyboardEvent(t.control.get(), KeyDown(-VK_UP)); },
         true, 2, "2"},
        {"Down on 1.26", 1.26, 1,
         [](HotTextNumberTest& t) { return t.control->UI_DoKeyboardEvent(t.control.get(), KeyDown(-VK_DOWN)); },
         true, 0, "0"},
        {"two notches", 3, 0, [](HotTextNumberTest& t) { return t.Wheel(2); }, true, 5, "5"},
        {"a notch toward the user", 3, 0, [](HotTextNumberTest& t) { return t.Wheel(-1); }, true, 2, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetDecimalPlaces(c.places);
        control->SetValue(c.value);
        log.clear();
        EXPECT_EQ(c.step(*this), c.handled);
        EXPECT_DOUBLE_EQ(control->GetValue(), c.expected);
        EXPECT_EQ(control->Shown(), c.shown);
        EXPECT_EQ(log, (Log{"changed", "begin", "continue 0", "finish"}));
    }
    EXPECT_EQ(manager.cursors, (std::vector<int>{16, 16}));

    // At a limit the gesture still tells its listeners.
    control->SetMaxValue(2);
    log.clear();
    EXPECT_TRUE(control->UI_DoKeyboardEvent(control.get(), KeyDown(-VK_UP)));
    EXPECT_EQ(log, (Log{"changed", "begin", "continue 0", "finish"}));

    // Keys aimed at another node, key-ups, other keys and a disabled
    // control step nothing.
    log.clear();
    EXPECT_FALSE(control->UI_DoKeyboardEvent(root.get(), KeyDown(-VK_UP)));
    EXPECT_FALSE(control->UI_DoKeyboardEvent(control.get(), KeyUp(-VK_UP)));
    EXPECT_FALSE(control->UI_DoKeyboardEvent(control.get(), KeyDown(-VK_LEFT)));
    EXPECT_FALSE(Wheel(0));
    control->SetDisabled(true);
    EXPECT_FALSE(control->UI_DoKeyboardEvent(control.get(), KeyDown(-VK_DOWN)));
    Press();
    EXPECT_FALSE(Captured());
    EXPECT_TRUE(log.empty());
}

// A click without a drag opens the editor after the finish and the value
// change; the editor's session is the control's, and at its end the editor
// is hidden (a timer deletes it).
TEST_F(HotTextNumberTest, AClickOpensTheEditorWhoseSessionBecomesTheControls)
{
    control->SetDecimalPlaces(2);
    control->SetValue(2.5);
    control->SetCornerRadius(3);
    Press();
    Release(60, 60);
    // The editor's session begins as it takes the focus.
    EXPECT_EQ(log, (Log{"begin", "finish", "changed", "begin"}));
    ASSERT_NE(control->Editor(), nullptr);
    const intrusive_ptr<UI_NumberEdit> first(control->Editor());
    UI_NumberEdit& editor = *first;
    EXPECT_TRUE(control->IsEditingInPlace());
    EXPECT_EQ(control->ChildSize(), 1u);
    EXPECT_EQ(editor.GetDecimalPlaces(), 4);
    EXPECT_EQ(int(editor.GetFormatFlags().Get()), 4);
    EXPECT_EQ(editor.GetCornerRadius(), 3);
    const UTF16String text = editor.UI_TextEdit::GetValue();
    EXPECT_EQ(std::string(text.begin(), text.end()), "2.5");
    EXPECT_TRUE(editor.UI_HasKeyboardFocus(false));
    const RectT<float> frame = editor.UI_GetLocalRectF(false);
    EXPECT_EQ(frame.width, 100);
    EXPECT_EQ(frame.height, 20);
    EXPECT_EQ(control->GetTextEditRectF().width, 100);
    // While editing, the whole control takes hits.
    EXPECT_TRUE(control->UI_HitTest(PointT<float>(95, 15)));

    // The user types 7.25 and presses Return.
    OS_EditText* native = control->NativeOf(editor);
    ASSERT_NE(native, nullptr);
    log.clear();
    native->SetText(UTF16String(L"7.25"));
    native->SendChangeNotification();
    EXPECT_DOUBLE_EQ(control->GetValue(), 7.25);
    EXPECT_EQ(control->Shown(), "7.25");
    native->UI_DoKeyboardEvent(native, KeyDown(VK_RETURN));
    EXPECT_EQ(log, (Log{"continue 0", "finish", "changed"}));
    EXPECT_FALSE(control->IsEditingInPlace());
    EXPECT_EQ(control->ChildSize(), 1u); // until the timer
    // A new click before the timer replaces the old editor at once.
    log.clear();
    Press();
    Release(60, 60);
    EXPECT_EQ(control->ChildSize(), 1u);
    EXPECT_NE(control->Editor(), &editor);
    EXPECT_EQ(editor.UI_GetParentNode(), nullptr);
    EXPECT_TRUE(control->IsEditingInPlace());

    // Esc in the editor cancels the control's change.
    EXPECT_EQ(log, (Log{"begin", "finish", "changed", "begin"}));
    log.clear();
    OS_EditText* second = control->NativeOf(*control->Editor());
    second->UI_DoKeyboardEvent(second, KeyDown(VK_ESCAPE));
    EXPECT_EQ(log, (Log{"cancel"}));
    EXPECT_FALSE(control->IsEditingInPlace());
    EXPECT_DOUBLE_EQ(control->GetValue(), 7.25);
}

TEST_F(HotTextNumberTest, HostsMistakesAreRefusedAndChangeNothing)
{
    control->SetValue(1);
    EXPECT_TRUE(RaisesError([&] { control->SetHorizontalIncrementScalar(kNaN); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { control->SetVerticalIncrementScalar(-kNaN); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { control->SetInPlaceEditDecimalPlaces(-1); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { control->SetCornerRadius(-1); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { control->SetDecimalPlaces(-2); }, 105, 25));
    EXPECT_EQ(control->GetHorizontalIncrementScalar(), 1);
    EXPECT_EQ(control->GetVerticalIncrementScalar(), 1);
    EXPECT_EQ(control->GetInPlaceEditDecimalPlaces(), 4);
    EXPECT_EQ(control->GetCornerRadius(), 0);
    EXPECT_EQ(control->Shown(), "1");

    // A foreign child in the editor's place.
    intrusive_ptr<zarnui::ui::UI_SubView> foreign(new zarnui::ui::UI_SubView);
    control->ChildPushBack(foreign);
    EXPECT_TRUE(RaisesError([&] { control->UpdateEditFromValue(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { control->UpdateValueFromEdit(); }, 105, 21));
    EXPECT_DOUBLE_EQ(control->GetValue(), 1);
    EXPECT_TRUE(RaisesError([] { HotTextNumberCapture capture(nullptr, Mouse(MouseEvent::kActionDown, 0, 0)); },
                            105, 25));
}

// The wheel during a press counts as a drag: no editor at the release.
TEST_F(HotTextNumberTest, TheWheelDuringAPressStepsAndMakesItADrag)
{
    control->SetValue(10);
    control->SetVerticalIncrementScalar(2);
    Press();
    EXPECT_TRUE(Wheel(1));
    EXPECT_DOUBLE_EQ(control->GetValue(), 12);
    Release(60, 60);
    EXPECT_EQ(log, (Log{"begin", "continue 0", "finish", "changed"}));
    EXPECT_EQ(control->ChildSize(), 0u);
}

// Tab into a control that wants the focus opens the editor; a second
// opening while the first editor has the focus leaves the focus with the
// new one, never with the deleted one.
TEST_F(HotTextNumberTest, TabOpensTheEditorAndANewEditorTakesTheFocusFromTheOld)
{
    control->SetValue(4);
    EXPECT_FALSE(control->UI_GainKeyboardFocusFromAdvance());
    EXPECT_EQ(control->ChildSize(), 0u);
    control->SetWantsKeyboardFocus(true);
    EXPECT_TRUE(control->UI_GainKeyboardFocusFromAdvance());
    ASSERT_TRUE(control->IsEditingInPlace());
    UI_NumberEdit* first = control->Editor();
    EXPECT_TRUE(first->UI_HasKeyboardFocus(false));

    control->BeginInPlaceEdit();
    ASSERT_EQ(control->ChildSize(), 1u);
    UI_NumberEdit* second = control->Editor();
    EXPECT_TRUE(second->UI_HasKeyboardFocus(false));
    zarnui::ui::UI_Node* leaf = zarnui::ui::UI_Node::UI_GetKeyboardFocusLeafNode();
    EXPECT_TRUE(leaf == nullptr || leaf == second || leaf->UI_GetParentNode() != nullptr);
    // The first editor's session, begun on the control, ends with it.
    EXPECT_EQ(log, (Log{"begin", "finish", "changed", "begin"}));

    // The timer takes the editor a second after its session ended.
    OS_EditText* native = control->NativeOf(*second);
    native->UI_DoKeyboardEvent(native, KeyDown(VK_ESCAPE));
    EXPECT_EQ(log.back(), "cancel");
    EXPECT_FALSE(control->UI_DoTimerNotify(12345));
    EXPECT_EQ(control->ChildSize(), 1u);
}

// A press takes the keyboard focus whether or not the control wants it, so
// that Up and Down reach it after a click; outside the press it still
// answers as set, and Tab passes it by.
TEST_F(HotTextNumberTest, APressTakesTheFocusAlsoWhenTheControlWantsNone)
{
    control->SetValue(3);
    ASSERT_FALSE(control->UI_WantsKeyboardFocus());
    Press();
    EXPECT_TRUE(control->UI_HasKeyboardFocus(false));
    MoveTo(90, 60); // a drag: no editor at the release
    Release(90, 60);
    EXPECT_FALSE(control->IsEditingInPlace());
    EXPECT_TRUE(control->UI_HasKeyboardFocus(false));
    EXPECT_FALSE(control->UI_WantsKeyboardFocus());
    EXPECT_FALSE(control->UI_GainKeyboardFocusFromAdvance());
}
