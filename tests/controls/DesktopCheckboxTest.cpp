// Check boxes in a native window, used with injected input: a new box shows
// the mixed mark, clicks and Space flip it with one message each, a click
// beyond the label's end reaches the window instead, and the box's layers,
// mark and label, read back from the window's pixels, show every state in
// the theme's colours, also under the real pointer. Windows of check boxes
// made and destroyed many times give back every object they took.
//
// Every test works in a child window of the program's one frame.
#include "CheckboxTestSupport.h"
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "UI_Checkbox.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::CheckboxValue;
using zarnui::controls::UI_Checkbox;
namespace pinxel = zarnui::pinxel;

namespace {

int gLiveCheckboxes = 0;
typedef LiveCounted<UI_Checkbox, &gLiveCheckboxes> CountedCheckbox;

// One check box labelled "Check me" at (kLeft, kTop) in a window that fills
// most of the frame.
class DesktopCheckbox : public DesktopHostFixture {
protected:
    static const int kLeft = 30;
    static const int kTop = 30;
    static const int kWidth = 160;
    static const int kHeight = 16;

    DesktopCheckbox()
    {
        CreateHost(L"check boxes");
        box = intrusive_ptr<UI_Checkbox>(new UI_Checkbox);
        box->SetText(UTF16String(L"Check me"));
        box->SetWantsKeyboardFocus(true);
        AddToHost(box, RectT<float>(kLeft, kTop, kWidth, kHeight));
        box->NotifyWhenChanged(CheckboxLogger(&log));
        ShowHost();
        SetFocus(hwnd);
        MoveAway();
    }
    ~DesktopCheckbox() override { CloseHost(); }

    // The pointer at a point of the check box.
    void MoveTo(float x, float y) { MovePointerTo(*box, x, y); }
    void MoveOnto(float x = 7, float y = 7) { MovePointerOnto(*box, x, y); }
    void MoveAway() { MovePointerOff(*box, kWidth + 60, kHeight + 120); }
    bool Captured() const { return IsCapturing(manager); }
    void Press() { PressUntilCaptured(manager); }
    void Release() { ReleaseUntilUncaptured(manager); }
    // A click on the box; waits for its message.
    void Click()
    {
        const std::size_t before = log.size();
        MoveOnto();
        Press();
        Release();
        ASSERT_TRUE(PumpUntil([&] { return log.size() > before; }));
    }
    void Space()
    {
        const std::size_t before = log.size();
        TapKey(VK_SPACE);
        ASSERT_TRUE(PumpUntil([&] { return log.size() > before; }));
    }

    // The theme id whose colour a pixel of the check box has (-1: the
    // background or a colour of no id).
    int IdAt(BoxPixel p) const
    {
        const unsigned rgb = pixels->At(kLeft + p.x, kTop + p.y);
        return rgb == kBackground ? -1 : TestColourID(rgb);
    }
    // Whether some pixel right of the box has the colour of the id.
    bool LabelHas(int id) const
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 17; x < kWidth; ++x)
                if (IdAt(BoxPixel{x, y}) == id)
                    return true;
        return false;
    }
    // Waits until the box's mark pixel shows the id.
    int MarkBecomes(int id)
    {
        int seen = -2;
        PumpUntil(
            [&] {
                Capture();
                seen = IdAt(kBoxMark);
                return seen == id;
            },
            2000);
        return seen;
    }

    ScCheckboxTestTheme theme;
    intrusive_ptr<UI_Checkbox> box;
    Log log;
};

} // namespace

TEST_F(DesktopCheckbox, ClicksAndSpaceFlipTheMarkAndAClickBeyondTheLabelReachesTheWindow)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    // New: the mixed mark.
    EXPECT_EQ(109, MarkBecomes(109));

    Click();
    EXPECT_TRUE(box->UI_HasKeyboardFocus(false)); // a click takes the focus, so Space works below
    MoveAway();
    EXPECT_EQ(113, MarkBecomes(113));
    Click();
    MoveAway();
    EXPECT_EQ(77, MarkBecomes(77)); // the box's centre: no mark
    Space();
    EXPECT_EQ(113, MarkBecomes(113));
    EXPECT_EQ((Log{"changed 1 0", "changed 0 0", "changed 1 0"}), log);

    // A value only code gives shows no mark; the next click clears it.
    box->SetValue(CheckboxValue(2));
    EXPECT_EQ(77, MarkBecomes(77));
    Click();
    EXPECT_EQ(zarnui::controls::kCheckboxValueOff, box->GetValue());
    EXPECT_EQ("changed 0 0", log.back());

    // Beyond the label's end the window takes the press.
    const pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText0).c_str(), nullptr, 11);
    const float labelEnd = 17 + font->MeasureString(box->GetText().c_str(), -1);
    ASSERT_LT(labelEnd + 12, float(kWidth));
    log.clear();
    ASSERT_NO_FATAL_FAILURE(ClickHostBeside(*box, labelEnd + 8, 8));
    EXPECT_EQ((std::vector<std::string>{host->UI_GetNodeID()}), host->presses);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(zarnui::controls::kCheckboxValueOff, box->GetValue());

    // On the label itself the box takes it.
    MoveOnto(labelEnd - 3, 8);
    Press();
    Release();
    ASSERT_TRUE(PumpUntil([this] { return !log.empty(); }));
    EXPECT_EQ((Log{"changed 1 0"}), log);
}

TEST_F(DesktopCheckbox, TheBoxShowsEveryStateInTheThemesColoursUnderTheRealPointer)
{
    box->SetValue(CheckboxValue(0));
    struct Case {
        const char* name;
        std::function<void()> enter;
        int label, c1, c3, c5, c7;
    };
    const Case cases[] = {
        {"normal", [] {}, 49, 77, 79, 81, 83},
        {"pointer over", [this] { MoveOnto(); }, 51, 85, 87, 89, 91},
        {"pressed",
         [this] {
             MoveOnto();
             Press();
         },
         52, 93, 95, 97, 161}, // a press takes the focus
        {"disabled", [this] { box->SetDisabled(true); }, 53, 101, 103, 105, 107},
        {"disabled, pointer over",
         [this] {
             box->SetDisabled(true);
             MoveOnto();
         },
         53, 101, 103, 105, 107},
        {"focused", [this] { box->UI_GainKeyboardFocus(); }, 49, 77, 79, 81, 161},
        {"focused, pointer over",
         [this] {
             box->UI_GainKeyboardFocus();
             MoveOnto();
         },
         51, 85, 87, 89, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        Capture();
        EXPECT_EQ(c.c1, IdAt(kBoxCentre));
        EXPECT_EQ(c.c3, IdAt(kBoxThird));
        EXPECT_EQ(c.c5, IdAt(kBoxSecond));
        EXPECT_EQ(c.c7, IdAt(kBoxOuter));
        EXPECT_EQ(c.c1, IdAt(kBoxMark)); // no mark at 0
        EXPECT_TRUE(LabelHas(c.label)) << "label colour " << c.label;
        EXPECT_EQ(-1, IdAt(BoxPixel{-1, 7}));
        EXPECT_EQ(-1, IdAt(BoxPixel{7, kHeight}));
        // Back to a plain box, pointer away.
        if (Captured()) {
            MoveAway();
            Release();
        }
        MoveAway();
        box->SetDisabled(false);
        box->UI_LoseKeyboardFocus();
    }
    EXPECT_TRUE(log.empty());

    // A checked disabled box under the pointer: the disabled mark.
    box->SetValue(CheckboxValue(1));
    box->SetDisabled(true);
    MoveOnto();
    EXPECT_EQ(115, MarkBecomes(115));
    box->SetValueUnknown();
    EXPECT_EQ(111, MarkBecomes(111));
}

TEST_F(DesktopCheckbox, WindowsOfCheckBoxesMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 20;
    const int kBoxes = 40;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        AddRoundOfBoxes<CountedCheckbox>(*window, round, kBoxes,
                                         [](CountedCheckbox& b, int) { b.SetWantsKeyboardFocus(true); });
        window->UI_Show(true);
        window->ChildGet(unsigned((round * 7) % kBoxes))->UI_GainKeyboardFocus();
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveCheckboxes, rounds)) << "round " << round;
    }
    // The rounds did paint: fonts and paths were made and released.
    const NativeObjectSnapshot atEnd;
    EXPECT_GE(atEnd.Created(zarnui::utility::kGdiPlusPath) - rounds.First().Created(zarnui::utility::kGdiPlusPath),
              unsigned(kRounds - 1));
}
