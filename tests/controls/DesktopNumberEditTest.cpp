// Number edits in a native window, driven with the real pointer and
// keyboard: an expression with "=" shown evaluated as "=" is typed, a typed
// number committed by Return, a value above the maximum, Up stepping from
// the shown value with the text selected, the wheel over the edit, pasted
// text that is no number, and windows of number edits made and destroyed
// many times giving back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"

#include "OS_EditText.h"
#include "UI_NumberEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_NumberData;
using zarnui::controls::UI_NumberEdit;

namespace {

int gLiveEdits = 0;

class HostedNumberEdit : public UI_NumberEdit {
public:
    explicit HostedNumberEdit(const UI_NumberData& model) : UI_NumberEdit(model) { ++gLiveEdits; }
    ~HostedNumberEdit() override { --gLiveEdits; }
    std::string Shown() const { return Text(UI_TextEdit::GetValue()); }
};

UI_NumberData Model(double value, int places, double maximum = 1e6)
{
    UI_NumberData m;
    m.SetDecimalPlaces(places);
    m.SetMaxValue(maximum);
    m.SetValue(value);
    return m;
}

class DesktopNumberEditTest : public DesktopHostFixture {
protected:
    ~DesktopNumberEditTest() override { CloseHost(); }

    intrusive_ptr<HostedNumberEdit> AddEdit(const UI_NumberData& model)
    {
        intrusive_ptr<HostedNumberEdit> edit(new HostedNumberEdit(model));
        edit->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        HostedNumberEdit* e = edit.get();
        edit->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>(
            [this, e](zarnui::ui::UI_Message*) { log.push_back("changed " + e->Shown()); }));
        AddToHost(edit, RectT<float>(10, 10, 160, 22));
        ShowHost();
        return edit;
    }

    // A click into the edit, then its whole text selected so that typing
    // replaces it. A second click elsewhere than the first: a double click
    // would select a word without taking the focus.
    void ClickIntoAndSelectAll(HostedNumberEdit& edit, float x = 30)
    {
        ASSERT_NO_FATAL_FAILURE(ClickIntoEdit(edit, x));
        SelectAllKeys();
        PumpFor(30);
    }

    Log log;
};

} // namespace

TEST_F(DesktopNumberEditTest, AnExpressionIsShownEvaluatedAsEqualsIsTyped)
{
    CreateHost(L"number edit equals");
    intrusive_ptr<HostedNumberEdit> edit = AddEdit(Model(1, 0));
    ClickIntoAndSelectAll(*edit);
    TypeAndSettle("2");
    TapKey(VK_MULTIPLY);
    TypeAndSettle("3");
    EXPECT_EQ(edit->Shown(), "2*3");
    TapKey(VK_OEM_PLUS); // "=" on the keyboard's own key
    ASSERT_TRUE(PumpUntil([&] { return edit->Shown() == "6"; }));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 6);
    // Still the same session: nothing has finished.
    EXPECT_TRUE(edit->UI_HasKeyboardFocus(false));
    EXPECT_EQ(std::count(log.begin(), log.end(), "finish"), 0);
}

TEST_F(DesktopNumberEditTest, ReturnCommitsTheTypedNumberAndAValueAboveTheMaximumShowsTheMaximum)
{
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"12.5", "12.50", 12.5},
        {"250", "100.00", 100},
    };
    CreateHost(L"number edit return");
    intrusive_ptr<HostedNumberEdit> edit = AddEdit(Model(1, 2, 100));
    float x = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        log.clear();
        ClickIntoAndSelectAll(*edit, x);
        x += 60;
        for (const char* k = c.typed; *k; ++k)
            TapKey(*k == '.' ? WORD(VK_OEM_PERIOD) : WORD(*k));
        PumpFor(60);
        TapKey(VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return !edit->UI_HasKeyboardFocus(false); }));
        PumpFor(30);
        EXPECT_EQ(edit->Shown(), c.shown);
        EXPECT_DOUBLE_EQ(edit->GetValue(), c.value);
        // One value change, after the finish, reading the evaluated text.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], "finish");
        EXPECT_EQ(log.back(), std::string("changed ") + c.shown);
    }
}

TEST_F(DesktopNumberEditTest, UpStepsFromTheShownValueAndSelectsTheText)
{
    CreateHost(L"number edit up");
    UI_NumberData model = Model(4.7, 1);
    model.SetIncrement(1);
    intrusive_ptr<HostedNumberEdit> edit = AddEdit(model);
    ClickIntoAndSelectAll(*edit);
    TapKey(VK_HOME, true); // the caret at the start, nothing selected
    PumpFor(30);
    TapKey(VK_UP, true);
    ASSERT_TRUE(PumpUntil([&] { return edit->Shown() == "6.0"; }));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 6);
    EXPECT_EQ(edit->GetSelection(), std::make_pair(0, 3));
    // Typing replaces the selected text.
    TypeAndSettle("9");
    EXPECT_EQ(edit->Shown(), "9");
    TapKey(VK_DOWN, true);
    ASSERT_TRUE(PumpUntil([&] { return edit->Shown() == "8.0"; }));
}

TEST_F(DesktopNumberEditTest, TheWheelOverTheEditStepsTheValue)
{
    CreateHost(L"number edit wheel");
    intrusive_ptr<HostedNumberEdit> edit = AddEdit(Model(10, 0));
    ClickIntoAndSelectAll(*edit);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(2 * WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
    ASSERT_TRUE(PumpUntil([&] { return edit->Shown() == "12"; }));
    in.mi.mouseData = DWORD(-3 * WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
    ASSERT_TRUE(PumpUntil([&] { return edit->Shown() == "9"; }));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 9);
}

TEST_F(DesktopNumberEditTest, PastedTextThatIsNoNumberCommitsZero)
{
    CreateHost(L"number edit paste");
    intrusive_ptr<HostedNumberEdit> edit = AddEdit(Model(5, 1));
    ClickIntoAndSelectAll(*edit);
    PutTextOnClipboard(L"seven \xD800 (");
    WithModifier(VK_CONTROL, 'V');
    ASSERT_TRUE(PumpUntil([&] { return edit->Shown() != "5.0"; }));
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !edit->UI_HasKeyboardFocus(false); }));
    EXPECT_EQ(edit->Shown(), "0.0");
    EXPECT_DOUBLE_EQ(edit->GetValue(), 0);
}

TEST_F(DesktopNumberEditTest, WindowsOfNumberEditsGiveBackWhatTheyTook)
{
    RunEditRounds<HostedNumberEdit>(
        supplier.get(), 6, gLiveEdits,
        [](int round, int i) {
            return intrusive_ptr<HostedNumberEdit>(new HostedNumberEdit(Model(round * 6 + i, i % 3)));
        },
        [](std::vector<intrusive_ptr<HostedNumberEdit>>& edits) {
            for (int i = 0; i < 3; ++i) {
                edits[i]->UI_GainKeyboardFocus();
                edits[i]->IncrementValue(1, 0, false, true);
            }
        });
}
