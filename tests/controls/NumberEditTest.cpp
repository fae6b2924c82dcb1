// The number edit on plain node trees: the text rules of a session (typing,
// "=" evaluating at once, the whole text evaluated on finish, clamping, text
// that is no number), the order in which listeners hear of it, the Up and
// Down keys and the wheel stepping the value, and the program's setters,
// which rewrite the text without telling anyone.
#include "../ui/WindowTestSupport.h"
#include "ControlTestSupport.h"
#include "TextEntryTestSupport.h"

#include "OS_EditText.h"
#include "UI_NumberEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::TextEditAction;
using zarnui::controls::UI_NumberData;
using zarnui::controls::UI_NumberEdit;

namespace {

// A number edit whose native edit's actions a test sends itself, as the
// native edit would: typing sets the native text and reports a change.
class TestNumberEdit : public UI_NumberEdit {
public:
    TestNumberEdit() {}
    explicit TestNumberEdit(const UI_NumberData& model) : UI_NumberEdit(model) {}
    void Act(int action) { TextMessageNotify(TextEditAction(action), GetTextEdit()); }
    // Each character typed at the end of the text, one change each.
    void Type(const std::string& keys)
    {
        for (char k : keys) {
            GetTextEdit()->SetText(UI_TextEdit::GetValue() + UTF16String(1, zarnui::UTF16Char(k)));
            Act(1);
        }
    }
    void Paste(const std::string& text) { PasteUnits(UTF16String(text.begin(), text.end())); }
    void PasteUnits(const UTF16String& text)
    {
        GetTextEdit()->SetText(text);
        Act(1);
    }
    std::string Shown() const { return Text(UI_TextEdit::GetValue()); }
};

typedef intrusive_ptr<TestNumberEdit> TestNumberEditP;

UI_NumberData Model(double value, int places, double increment = 1, unsigned short flags = 0)
{
    UI_NumberData m;
    m.SetDecimalPlaces(places);
    m.SetFormatFlags(flags);
    m.SetIncrement(increment);
    m.SetValue(value);
    return m;
}

zarnui::ui::MouseEvent Wheel(int notches, unsigned char mods = 0)
{
    return zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionWheel, 0, 0, PointT<float>(5, 5), mods,
                                  zarnui::ui::OS_Event(), notches, 1);
}

class NumberEditTest : public ::testing::Test {
protected:
    NumberEditTest() { EnsureWindowClass(); }

    // Listeners added after the control's own handler: the interactive
    // steps by name, and each value change with the value it reads.
    void Listen(TestNumberEdit& edit)
    {
        edit.NotifyWhenChangedInteractively(InteractiveLogger(&log));
        TestNumberEdit* e = &edit;
        edit.NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>(
            [this, e](zarnui::ui::UI_Message*) { log.push_back("changed " + e->Shown()); }));
    }

    TestNodeManager manager;
    Log log;
};

} // namespace

TEST_F(NumberEditTest, ANewEditIsUnknownAndEmptyAndOneFromAModelShowsItsValue)
{
    TestNumberEditP blank(new TestNumberEdit);
    EXPECT_EQ(blank->UI_GetNodeID(), "UI_NumberEdit");
    EXPECT_TRUE(blank->IsValueUnknown());
    EXPECT_EQ(blank->Shown(), "");
    EXPECT_FALSE(blank->IsMultiline());

    TestNumberEditP fromModel(new TestNumberEdit(Model(3.25, 2)));
    EXPECT_EQ(fromModel->Shown(), "3.25");
    EXPECT_DOUBLE_EQ(fromModel->GetValue(), 3.25);
    EXPECT_EQ(fromModel->GetDecimalPlaces(), 2);
}

// What a session leaves in the model and the text. Typing goes into the
// model as it happens; "=" evaluates at once; the end of the session
// evaluates whatever the text holds and writes the value back in the
// model's format.
TEST_F(NumberEditTest, ASessionTurnsTheTypedTextIntoTheClampedValueAndWritesItBack)
{
    struct Case {
        const char* name;
        int places;
        unsigned short flags;
        double maximum;
        std::function<void(TestNumberEdit&)> typing;
        int end; // 2 focus lost, 3 Return, 4 Esc, -1 the session goes on
        const char* shown;
        double value;
    } cases[] = {
        {"an expression with = is evaluated as = is typed", 2, 4, 1e9,
         [](TestNumberEdit& e) { e.Type("2*3="); }, -1, "6", 6},
        {"a plain number goes into the model while typing", 2, 0, 1e9,
         [](TestNumberEdit& e) { e.Type("7.5"); }, -1, "7.5", 7.5},
        {"Return writes the typed number back in the model's format", 2, 0, 1e9,
         [](TestNumberEdit& e) { e.Type("12.5"); }, 3, "12.50", 12.5},
        {"without trailing zeros", 2, 4, 1e9, [](TestNumberEdit& e) { e.Type("12.5"); }, 3, "12.5", 12.5},
        {"an expression without = is evaluated at the end", 0, 0, 1e9,
         [](TestNumberEdit& e) { e.Type("(1+2)*4"); }, 2, "12", 12},
        {"a value above the maximum shows the maximum", 1, 0, 100,
         [](TestNumberEdit& e) { e.Type("250"); }, 3, "100.0", 100},
        {"an expression above the maximum at =", 0, 0, 100,
         [](TestNumberEdit& e) { e.Type("60*2="); }, -1, "100", 100},
        {"pasted text that is no number reads as 0", 1, 0, 1e9,
         [](TestNumberEdit& e) { e.Paste("twelve apples"); }, 3, "0.0", 0},
        {"no number and an = reads as 0 at once", 0, 0, 1e9,
         [](TestNumberEdit& e) { e.Paste("abc="); }, -1, "0", 0},
        {"an = alone", 0, 0, 1e9, [](TestNumberEdit& e) { e.Type("="); }, -1, "0", 0},
        {"division by zero gives 0, never infinity", 0, 0, 1e9,
         [](TestNumberEdit& e) { e.Type("1/0="); }, -1, "0", 0},
        {"an emptied text commits 0", 0, 0, 1e9, [](TestNumberEdit& e) { e.Paste(""); }, 3, "0", 0},
        {"a lone surrogate is no number", 0, 0, 1e9,
         [](TestNumberEdit& e) {
             UTF16String odd(L"4");
             odd.push_back(0xD800);
             odd.push_back('=');
             e.PasteUnits(odd);
         },
         -1, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_NumberData model = Model(1, c.places, 1, c.flags);
        model.SetMaxValue(c.maximum);
        TestNumberEditP edit(new TestNumberEdit(model));
        edit->Act(0);
        edit->Paste("");
        c.typing(*edit);
        if (c.end >= 0)
            edit->Act(c.end);
        EXPECT_EQ(edit->Shown(), c.shown);
        EXPECT_DOUBLE_EQ(edit->GetValue(), c.value);
        EXPECT_TRUE(edit->IsValueKnown());
    }
}

// Listeners added after the control hear the final text as a continue
// before the finish, and the one value-changed message comes after the
// finish: by then the text has been evaluated.
TEST_F(NumberEditTest, LaterListenersHearTheEvaluatedValueBeforeTheSessionEnds)
{
    TestNumberEditP edit(new TestNumberEdit(Model(1, 0)));
    Listen(*edit);
    edit->Act(0);
    edit->Paste("");
    edit->Type("4*5");
    edit->Act(3);
    EXPECT_EQ(log, (Log{"begin", "continue 0", "continue 0", "continue 0", "continue 0", "continue 0",
                        "finish", "changed 20"}));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 20);

    // "=" rewrites the text while typing: the rewrite is one more continue.
    log.clear();
    edit->Act(0);
    edit->Paste("");
    edit->Type("3=");
    EXPECT_EQ(edit->Shown(), "3");
    edit->Act(2);
    EXPECT_EQ(log, (Log{"begin", "continue 0", "continue 0", "continue 0", "continue 0", "finish", "changed 3"}));

    // Esc: the text comes back through the native edit; nothing is evaluated.
    log.clear();
    edit->Act(0);
    edit->Type("9");
    edit->Act(4);
    EXPECT_EQ(log, (Log{"begin", "continue 0", "cancel"}));
}

// Up and Down snap the value to its text first, then step on the grid; the
// text is selected afterwards so that typing replaces it.
TEST_F(NumberEditTest, UpAndDownStepFromTheShownValueAndSelectTheText)
{
    struct Case {
        const char* name;
        double value;
        int places;
        double increment;
        short key;
        unsigned char mods;
        double expected;
        const char* shown;
    } cases[] = {
        {"Up on 4.7, one place", 4.7, 1, 1, -VK_UP, 0, 6, "6.0"},
        {"Up on 4.7, no places: 5 first", 4.7, 0, 1, -VK_UP, 0, 6, "6"},
        {"Down on 4.7", 4.7, 1, 1, -VK_DOWN, 0, 4, "4.0"},
        {"Down below the minimum clamps", 0.5, 1, 1, -VK_DOWN, 0, 0, "0.0"},
        {"Shift takes the coarse step, on its grid", 2, 0, 1, -VK_UP, 2, 10, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_NumberData model = Model(c.value, c.places, c.increment);
        model.SetMinValue(0);
        model.SetShiftModifierIncrement(10);
        model.SetIsShiftModifierAFactor(true);
        TestNumberEditP edit(new TestNumberEdit(model));
        log.clear();
        Listen(*edit);
        EXPECT_TRUE(edit->UI_DoKeyboardEvent(edit.get(), KeyDown(c.key, c.mods)));
        EXPECT_DOUBLE_EQ(edit->GetValue(), c.expected);
        EXPECT_EQ(edit->Shown(), c.shown);
        const std::pair<int, int> all(0, int(std::string(c.shown).size()));
        EXPECT_EQ(edit->GetSelection(), all);
        // The rewrite reached the listeners as a continue change.
        EXPECT_EQ(log, (Log{"continue 0"}));
    }

    // Other keys and key-ups go to the text edit; a disabled edit steps
    // nothing.
    TestNumberEditP edit(new TestNumberEdit(Model(3, 0)));
    EXPECT_FALSE(edit->UI_DoKeyboardEvent(edit.get(), KeyUp(-VK_UP)));
    EXPECT_FALSE(edit->UI_DoKeyboardEvent(edit.get(), KeyDown('A')));
    edit->SetDisabled(true);
    EXPECT_FALSE(edit->UI_DoKeyboardEvent(edit.get(), KeyDown(-VK_UP)));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 3);
}

TEST_F(NumberEditTest, TheWheelStepsByNotchesAndRaisesTheDecimalPlacesForAFineStep)
{
    TestNumberEditP edit(new TestNumberEdit(Model(1, 0, 0.1)));
    Listen(*edit);
    EXPECT_TRUE(edit->UI_DoMouseEvent(edit.get(), Wheel(3)));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1.3);
    EXPECT_EQ(edit->GetDecimalPlaces(), 1);
    EXPECT_EQ(edit->Shown(), "1.3");
    EXPECT_EQ(edit->GetSelection(), std::make_pair(0, 3));
    EXPECT_TRUE(edit->UI_DoMouseEvent(edit.get(), Wheel(-1)));
    EXPECT_EQ(edit->Shown(), "1.2");
    EXPECT_EQ(log, (Log{"continue 0", "continue 0"}));

    EXPECT_FALSE(edit->UI_DoMouseEvent(edit.get(), Wheel(0)));
    EXPECT_FALSE(edit->UI_DoMouseEvent(
        edit.get(), zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionDown, 1, 1, PointT<float>(5, 5), 0,
                                           zarnui::ui::OS_Event(), 0, 1)));
    edit->SetDisabled(true);
    EXPECT_FALSE(edit->UI_DoMouseEvent(edit.get(), Wheel(1)));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1.2);
}

// The program's setters rewrite the text, never through the control's own
// handler and never to the listeners.
TEST_F(NumberEditTest, TheProgramsSettersRewriteTheTextSilently)
{
    TestNumberEditP edit(new TestNumberEdit);
    Listen(*edit);

    // An unknown value keeps its empty text through a limit.
    edit->SetMaxValue(50);
    EXPECT_TRUE(edit->IsValueUnknown());
    EXPECT_EQ(edit->Shown(), "");

    edit->SetValue(80);
    EXPECT_TRUE(edit->IsValueKnown());
    EXPECT_EQ(edit->Shown(), "50");
    edit->SetDecimalPlaces(2);
    EXPECT_EQ(edit->Shown(), "50.00");
    edit->SetFormatFlags(4);
    EXPECT_EQ(edit->Shown(), "50");
    edit->SetMaxValue(20);
    EXPECT_EQ(edit->Shown(), "20");
    edit->SetMinValue(30);
    EXPECT_EQ(edit->Shown(), "30");
    edit->SetIntValue(-7);
    EXPECT_EQ(edit->GetIntValue(), 30);
    edit->SetIncrement(5);
    EXPECT_DOUBLE_EQ(edit->GetIncrement(), 5);

    // Text set by the program in a session is no typing.
    edit->SetValueUnknown();
    EXPECT_EQ(edit->Shown(), "");
    EXPECT_TRUE(edit->IsValueUnknown());
    EXPECT_TRUE(log.empty());

    // A bad setting is refused and changes nothing.
    EXPECT_TRUE(RaisesError([&] { edit->SetDecimalPlaces(-1); }, 105, 25));
    EXPECT_EQ(edit->GetDecimalPlaces(), 2);

    // An int reading of a value beyond an int gives the int's end.
    TestNumberEditP huge(new TestNumberEdit(Model(1e300, 0)));
    EXPECT_EQ(huge->GetIntValue(), std::numeric_limits<int>::max());
    huge->SetValue(-1e300);
    EXPECT_EQ(huge->GetIntValue(), std::numeric_limits<int>::min());
    huge->SetValue(2.5);
    EXPECT_EQ(huge->GetIntValue(), 3);
}

// A session that begins on an unknown value and ends untouched leaves it
// unknown, with its empty text.
TEST_F(NumberEditTest, AnUnknownValueLeftUntouchedStaysUnknownAndEmpty)
{
    TestNumberEditP edit(new TestNumberEdit);
    Listen(*edit);
    edit->Act(0);
    edit->Act(2);
    EXPECT_TRUE(edit->IsValueUnknown());
    EXPECT_EQ(edit->Shown(), "");
    EXPECT_EQ(log, (Log{"begin", "cancel"}));

    // Typed into, it becomes known.
    log.clear();
    edit->Act(0);
    edit->Type("8");
    edit->Act(3);
    EXPECT_TRUE(edit->IsValueKnown());
    EXPECT_EQ(edit->Shown(), "8");
    EXPECT_EQ(log, (Log{"begin", "continue 0", "finish", "changed 8"}));
}
