// Hot-text numbers in a native window, driven with the real pointer and
// keyboard: a press moved down and to the right never scrubs while a move
// along the scrub direction does, Escape during a scrub puts the value
// back, a click opens the number edit in place after the finish and the
// value change, typing and Return there set the value, and the editor goes
// a second after its session ends; windows of hot-text numbers with their
// editors made and destroyed many times give back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"
#include "ThemeColoursSupport.h"

#include "UI_HotTextNumber.h"
#include "UI_NumberEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_HotTextNumber;
using zarnui::controls::UI_NumberEdit;

namespace {

int gLiveControls = 0;

class HostedHotTextNumber : public UI_HotTextNumber {
public:
    HostedHotTextNumber() { ++gLiveControls; }
    ~HostedHotTextNumber() override { --gLiveControls; }
    std::string Shown() const { return Text(GetText()); }
};

class DesktopHotTextNumberTest : public DesktopHostFixture {
protected:
    ~DesktopHotTextNumberTest() override { CloseHost(); }

    intrusive_ptr<HostedHotTextNumber> AddControl(double value)
    {
        intrusive_ptr<HostedHotTextNumber> control(new HostedHotTextNumber);
        control->SetValue(value);
        control->NotifyWhenChanged(ChangedLogger(&log));
        control->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        AddToHost(control, RectT<float>(10, 10, 120, 20));
        ShowHost();
        // The keys go to the host, as to a window the user works in.
        SetFocus(hwnd);
        PumpFor(20);
        return control;
    }

    // Each move pumped on its own, so that none is folded into the next.
    void MoveBy(const HostedHotTextNumber& control, float dx, float dy)
    {
        MovePointerTo(control, kPressX + dx, kPressY + dy);
        PumpFor(30);
    }

    void PressOnText(HostedHotTextNumber& control)
    {
        MovePointerOnto(control, kPressX, kPressY);
        PumpFor(30);
        PressUntilCaptured(manager);
    }

    static constexpr float kPressX = 6;
    static constexpr float kPressY = 10;
    Log log;
};

} // namespace

TEST_F(DesktopHotTextNumberTest, APressMovedDownAndRightNeverScrubsWhileAMoveRightDoes)
{
    CreateHost(L"hot-text number dead zone");
    intrusive_ptr<HostedHotTextNumber> control = AddControl(20);
    PressOnText(*control);
    for (int i = 1; i <= 10; ++i)
        MoveBy(*control, float(i), float(i));
    EXPECT_DOUBLE_EQ(control->GetValue(), 20);
    EXPECT_EQ(log, (Log{"begin"}));
    // Five along the scrub direction from the press: this move alone counts.
    MoveBy(*control, 15, 10);
    ASSERT_TRUE(PumpUntil([&] { return control->GetValue() == 25; }));
    EXPECT_EQ(control->Shown(), "25");
    ReleaseUntilUncaptured(manager);
    PumpFor(30);
    EXPECT_EQ(log, (Log{"begin", "continue 0", "finish", "changed"}));
    // A drag opens no editor.
    EXPECT_EQ(control->ChildSize(), 0u);
}

TEST_F(DesktopHotTextNumberTest, EscapeDuringAScrubPutsTheStartValueBack)
{
    CreateHost(L"hot-text number escape");
    intrusive_ptr<HostedHotTextNumber> control = AddControl(20);
    PressOnText(*control);
    MoveBy(*control, 8, 0);
    ASSERT_TRUE(PumpUntil([&] { return control->GetValue() == 28; }));
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !IsCapturing(manager); }));
    EXPECT_DOUBLE_EQ(control->GetValue(), 20);
    EXPECT_EQ(control->Shown(), "20");
    EXPECT_EQ(log, (Log{"begin", "continue 0", "continue 0", "cancel"}));
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(log.back(), "cancel");
    EXPECT_EQ(control->ChildSize(), 0u);
}

TEST_F(DesktopHotTextNumberTest, AClickOpensTheEditorWhichGoesASecondAfterItsSessionEnds)
{
    CreateHost(L"hot-text number editor");
    intrusive_ptr<HostedHotTextNumber> control = AddControl(3);
    PressOnText(*control);
    ReleaseUntilUncaptured(manager);
    ASSERT_TRUE(PumpUntil([&] { return control->IsEditingInPlace(); }));
    UI_NumberEdit* editor = dynamic_cast<UI_NumberEdit*>(control->ChildGet(0).get());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return editor->UI_HasKeyboardFocus(false); }));
    // The click finished and changed before the editor's session began.
    EXPECT_EQ(log, (Log{"begin", "finish", "changed", "begin"}));

    log.clear();
    SelectAllKeys();
    TapKey('7');
    ASSERT_TRUE(PumpUntil([&] { return control->GetValue() == 7; }));
    EXPECT_EQ(control->Shown(), "7");
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !control->IsEditingInPlace(); }));
    const DWORD ended = GetTickCount();
    EXPECT_EQ(log.back(), "changed");
    EXPECT_NE(std::find(log.begin(), log.end(), "finish"), log.end());
    EXPECT_DOUBLE_EQ(control->GetValue(), 7);

    // Hidden at once, deleted by the timer a second later.
    PumpFor(500);
    EXPECT_EQ(control->ChildSize(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return control->ChildSize() == 0; }, 2000));
    EXPECT_GE(GetTickCount() - ended, 900u);
}

// The real wheel over the text and Up on the focused control: each step is
// one complete change after the value change.
TEST_F(DesktopHotTextNumberTest, TheWheelAndUpStepTheValueAsOneCompleteChangeEach)
{
    CreateHost(L"hot-text number wheel and keys");
    intrusive_ptr<HostedHotTextNumber> control = AddControl(10);
    MovePointerOnto(*control, kPressX, kPressY);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(2 * WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
    ASSERT_TRUE(PumpUntil([&] { return control->GetValue() == 12; }));
    PumpFor(30);
    EXPECT_EQ(log, (Log{"changed", "begin", "continue 0", "finish"}));

    log.clear();
    control->SetDecimalPlaces(1);
    control->SetValue(1.26);
    EXPECT_EQ(control->Shown(), "1.3");
    // Keys reach a control that wants the focus (a hot text wants none
    // unless its host says so).
    control->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(control->UI_GainKeyboardFocus());
    TapKey(VK_UP, true);
    ASSERT_TRUE(PumpUntil([&] { return control->GetValue() == 2; }));
    EXPECT_EQ(control->Shown(), "2");
    PumpFor(30);
    EXPECT_EQ(log, (Log{"changed", "begin", "continue 0", "finish"}));
}

// The pixels: "-" for a new control in the hot text's colour; while
// editing with the label kept, the label in its own colour beside the
// editor and no hot text drawn.
TEST_F(DesktopHotTextNumberTest, ANewControlDrawsADashAndAKeptLabelIsDrawnBesideTheEditor)
{
    ScThemeColours theme;
    theme.SetRgb(220, 0xC00000);
    theme.SetRgb(230, 0x0000C0);
    theme.SetRgb(231, 0x00A000);
    CreateHost(L"hot-text number pixels");
    intrusive_ptr<HostedHotTextNumber> control(new HostedHotTextNumber);
    AddToHost(control, RectT<float>(10, 10, 160, 20));
    ShowHost();
    MovePointerTo(*host, 400, 250);
    PumpFor(30);
    EXPECT_EQ(control->Shown(), "-");
    Capture();
    EXPECT_TRUE(Has(RectT<long>(10, 10, 20, 20), 0xC00000));
    EXPECT_FALSE(Has(RectT<long>(30, 10, 140, 20), 0xC00000));

    control->SetTextLabel(reinterpret_cast<const unsigned short*>(L"mm"));
    control->SetOverwritePostLabel(false);
    control->SetMinValue(0);
    control->SetMaxValue(99);
    control->SetValue(5);
    control->BeginInPlaceEdit();
    ASSERT_TRUE(control->IsEditingInPlace());
    const RectT<float> editor = control->GetTextEditRectF();
    // From the text's left edge, the widest limit ("99") plus 6.
    EXPECT_EQ(editor.left, 2);
    EXPECT_GT(editor.width, 6);
    EXPECT_LT(editor.width, 40);
    PumpFor(30);
    Capture();
    const long labelLeft = long(10 + editor.left + editor.width + 4);
    EXPECT_TRUE(Has(RectT<long>(labelLeft, 10, 30, 20), 0x00A000));
    EXPECT_FALSE(Has(RectT<long>(10, 10, labelLeft - 10, 20), 0x00A000));
    EXPECT_FALSE(Has(RectT<long>(10, 10, 160, 20), 0xC00000));
}

TEST_F(DesktopHotTextNumberTest, WindowsOfHotTextNumbersWithTheirEditorsGiveBackWhatTheyTook)
{
    RunEditRounds<HostedHotTextNumber>(
        supplier.get(), 6, gLiveControls,
        [](int round, int i) {
            intrusive_ptr<HostedHotTextNumber> control(new HostedHotTextNumber);
            control->SetValue(round * 6 + i);
            control->SetOverwritePostLabel(i % 2 == 0);
            control->SetTextLabel(reinterpret_cast<const unsigned short*>(L"px"));
            return control;
        },
        // Editors opened, one left open, one hidden awaiting its timer.
        [](std::vector<intrusive_ptr<HostedHotTextNumber>>& controls) {
            for (int i = 0; i < 3; ++i)
                controls[i]->BeginInPlaceEdit();
        });
}
