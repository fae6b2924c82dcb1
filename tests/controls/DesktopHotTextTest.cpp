// Hot text in a native window: the pixels each state leaves (the value, its
// label, the dotted underline one pixel on and one off, the focus fill, also
// behind a disabled value), what a colour map changes, clicks with the real
// pointer beside the text reaching the window while those on the text and
// its label reach the hot text, the hot-text cursor only over them, a
// hot-text button clicked like any button, and windows of hot texts made and
// destroyed many times giving back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "DesktopFrame.h"
#include "DrawingUtils.h"
#include "HotTextDrawing.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_HotText.h"
#include "UI_Theme.h"

#include "MessagePump.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::ControlAlignment;
using zarnui::controls::UI_HotText;
using zarnui::controls::UI_HotTextButton;
namespace pinxel = zarnui::pinxel;

namespace {

const unsigned short* U(const wchar_t* text) { return reinterpret_cast<const unsigned short*>(text); }

// Opaque colours of their own for the ids hot text paints with, so that a
// pixel names the id that painted it; the theme is restored afterwards.
const std::map<unsigned, unsigned> kTestColours = {
    {220, 0x2040A0}, {221, 0x20A040}, {222, 0xA04020}, {223, 0x602080}, {224, 0x0000C0},
    {225, 0x00C000}, {226, 0xC00000}, {227, 0x800080}, {228, 0xF0E070}, {250, 0x008080},
    {282, 0x404040}, {283, 0x909000},
};

class ScHotTextTestTheme : public ScThemeColours {
public:
    ScHotTextTestTheme()
    {
        for (const auto& entry : kTestColours)
            SetRgb(entry.first, entry.second);
    }
};

const float kSize = 20; // stems of whole pixels in the colour itself

int gLiveControls = 0;

template <class Base>
using Counted = LiveCounted<Base, &gLiveControls>;

// Paints a hot text in a state of the test's choosing, as the hot text's
// own drawing would with that state.
class StatePainter : public zarnui::ui::UI_SubView {
public:
    unsigned state = 0;
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        UI_HotText::Draw(RectT<float>(0, 0, UI_GetLocalRectF(false).width, UI_GetLocalRectF(false).height),
                         zarnui::controls::kControlAlignLeftTop, state, U(L"40"), U(L"px"), kSize, context, false,
                         nullptr, pinxel::kTruncateNone, nullptr);
    }
};

class DesktopHotText : public DesktopHostFixture {
protected:
    ~DesktopHotText() override
    {
        CloseHost();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }

    void Show(const std::vector<std::pair<intrusive_ptr<zarnui::ui::UI_Node>, RectT<float>>>& nodes)
    {
        CreateHost(L"hot text");
        for (const auto& entry : nodes)
            AddToHost(entry.first, entry.second);
        ShowHost();
        // The pointer away from the controls: a test before may have left it
        // over one, which would then draw hovered.
        MovePointerTo(*host, 470, 290);
        PumpFor(50);
    }
    // The text and label rectangles of "40" and "px" laid out in the
    // window's rectangle, and the row of the underline.
    void Layout(const RectT<float>& rect, ControlAlignment align, RectT<float>* text, RectT<float>* label,
                int* underline)
    {
        UI_HotText::UI_TextRectStatic(rect, align, U(L"40"), U(L"px"), kSize, supplier.get(), text, label, nullptr);
        const pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText6).c_str(), nullptr,
                                 kSize);
        *underline = int(zarnui::GetFontBaseline(font, *text)) + 2;
    }
    static RectT<long> Whole(const RectT<float>& r)
    {
        return RectT<long>(long(r.left + 0.5f), long(r.top), long(r.width), long(r.height));
    }

    ScHotTextTestTheme theme;
};

} // namespace

TEST_F(DesktopHotText, EachStateLeavesItsColoursTheFocusFillAndDotsOneOnOneOff)
{
    intrusive_ptr<StatePainter> painter(new StatePainter);
    const RectT<float> place(20, 20, 200, 40);
    Show({{painter, place}});
    RectT<float> text, label;
    int underline = 0;
    Layout(place, zarnui::controls::kControlAlignLeftTop, &text, &label, &underline);
    ASSERT_EQ(22.0f, text.left); // whole pixels: the dots can be counted
    ASSERT_GT(text.width, 10.0f);
    ASSERT_GT(label.width, 10.0f);

    const unsigned kFill = kTestColours.at(228);
    struct Case {
        const char* name;
        unsigned state;
        unsigned textId, underlineId, labelId;
        bool fill;
    } const cases[] = {
        {"plain", 0, 220, 224, 282, false},
        {"mouse over", UI_ControlView::kStateMouseOver, 221, 225, 282, false},
        {"focused", UI_ControlView::kStateKeyboardFocus, 223, 227, 282, true},
        {"disabled", UI_ControlView::kStateDisabled, 222, 226, 283, false},
        {"disabled and focused", UI_ControlView::kStateDisabled | UI_ControlView::kStateKeyboardFocus, 222, 226,
         283, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter->state = c.state;
        painter->UI_Invalidate(nullptr);
        Capture();
        EXPECT_TRUE(Has(Whole(text), kTestColours.at(c.textId)));
        EXPECT_FALSE(Has(Whole(text), kTestColours.at(c.labelId)));
        EXPECT_TRUE(Has(Whole(label), kTestColours.at(c.labelId)));
        EXPECT_FALSE(Has(Whole(label), kTestColours.at(c.textId)));
        // The dots under the value: on at the left end, then every other
        // pixel; none under the label.
        const unsigned dot = kTestColours.at(c.underlineId);
        int on = 0;
        for (int x = 22; x + 1 < int(text.left + text.width); x += 2) {
            EXPECT_EQ(RgbText(dot), RgbText(pixels->At(x, underline))) << "x " << x;
            EXPECT_NE(RgbText(dot), RgbText(pixels->At(x + 1, underline))) << "x " << x + 1;
            ++on;
        }
        EXPECT_GE(on, 5);
        EXPECT_FALSE(Has(RectT<long>(long(label.left) + 1, underline, long(label.width) - 1, 1), dot));
        // The fill reaches 2 pixels left of the value, over its full height.
        EXPECT_EQ(c.fill, pixels->At(20, 21) == kFill);
        EXPECT_EQ(c.fill, pixels->At(21, int(text.top + text.height) - 1) == kFill);
        EXPECT_NE(RgbText(kFill), RgbText(pixels->At(19, 30))); // outside the control
        EXPECT_NE(RgbText(kFill), RgbText(pixels->At(int(label.left + label.width) - 2, 22))); // not the label's
    }
}

TEST_F(DesktopHotText, FocusColourMapAndDisabledStateOfARealHotText)
{
    intrusive_ptr<UI_HotText> hot(new UI_HotText);
    hot->SetText(U(L"40"));
    hot->SetTextLabel(U(L"px"));
    hot->SetFontSize(kSize);
    hot->SetWantsKeyboardFocus(true);
    intrusive_ptr<UI_HotText> mapped(new UI_HotText);
    mapped->SetText(U(L"40"));
    mapped->SetTextLabel(U(L"px"));
    mapped->SetFontSize(kSize);
    mapped->ReplaceColor(zarnui::ui::UI_Color(220), zarnui::ui::UI_Color(250));
    const RectT<float> first(20, 20, 200, 40), second(20, 100, 200, 40);
    Show({{hot, first}, {mapped, second}});
    RectT<float> text, label, mappedText, mappedLabel;
    int underline = 0, mappedUnderline = 0;
    Layout(first, zarnui::controls::kControlAlignLeftTop, &text, &label, &underline);
    Layout(second, zarnui::controls::kControlAlignLeftTop, &mappedText, &mappedLabel, &mappedUnderline);

    Capture();
    EXPECT_TRUE(Has(Whole(text), kTestColours.at(220)));
    EXPECT_EQ(RgbText(kTestColours.at(224)), RgbText(pixels->At(22, underline)));
    // The map changes the plain value only: its underline and label keep
    // their colours.
    EXPECT_TRUE(Has(Whole(mappedText), kTestColours.at(250)));
    EXPECT_FALSE(Has(Whole(mappedText), kTestColours.at(220)));
    EXPECT_EQ(RgbText(kTestColours.at(224)), RgbText(pixels->At(22, mappedUnderline)));
    EXPECT_TRUE(Has(Whole(mappedLabel), kTestColours.at(282)));

    ASSERT_TRUE(hot->UI_GainKeyboardFocus());
    Capture();
    EXPECT_EQ(RgbText(kTestColours.at(228)), RgbText(pixels->At(20, 21)));
    EXPECT_TRUE(Has(Whole(text), kTestColours.at(223)));
    EXPECT_EQ(RgbText(kTestColours.at(227)), RgbText(pixels->At(22, underline)));

    hot->SetDisabled(true);
    Capture();
    EXPECT_TRUE(Has(Whole(text), kTestColours.at(222)));
    EXPECT_TRUE(Has(Whole(label), kTestColours.at(283)));
    EXPECT_EQ(RgbText(kTestColours.at(226)), RgbText(pixels->At(22, underline)));
}

TEST_F(DesktopHotText, ThePointerBesideTheTextReachesTheWindowAndShowsTheHotTextCursorOnlyOverIt)
{
    intrusive_ptr<UI_HotText> hot(new UI_HotText);
    hot->SetText(U(L"40"));
    hot->SetTextLabel(U(L"px"));
    hot->SetFontSize(kSize);
    hot->SetAlignment(zarnui::controls::kControlAlignCenter);
    const RectT<float> place(20, 20, 300, 40);
    Show({{hot, place}});
    RectT<float> text, label;
    int underline = 0;
    Layout(RectT<float>(0, 0, place.width, place.height), zarnui::controls::kControlAlignCenter, &text, &label,
           &underline);
    const HCURSOR hotCursor = LoadCursorW(zarnui::utility::GetLibraryInstance(), MAKEINTRESOURCEW(18));
    ASSERT_NE(nullptr, hotCursor);

    struct Case {
        const char* name;
        float x;
        bool onText;
    } const cases[] = {
        {"the value", text.left + text.width / 2, true},
        {"the label", label.left + label.width / 2, true},
        {"left of the value", text.left - 20, false},
        {"right of the label", label.left + label.width + 20, false},
        {"the value again", text.left + 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->presses.clear();
        MovePointerTo(*hot, c.x, 20);
        if (c.onText)
            EXPECT_TRUE(PumpUntil([&] { return GetCursor() == hotCursor; }));
        else
            EXPECT_TRUE(PumpUntil([&] { return GetCursor() != hotCursor; }));
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
        EXPECT_EQ(c.onText ? std::string("UI_HotText") : host->UI_GetNodeID(), host->presses.front());
    }
    hot->SetDisabled(true);
    MovePointerTo(*hot, text.left + 5, 20);
    PumpFor(100);
    MovePointerTo(*hot, text.left + 6, 20);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() != hotCursor; }));
}

TEST_F(DesktopHotText, AHotTextButtonClickedWithThePointerTellsItsListeners)
{
    intrusive_ptr<UI_HotTextButton> button(new UI_HotTextButton);
    button->SetText(U(L"Reset"));
    button->SetFontSize(kSize);
    Show({{button, RectT<float>(40, 40, 120, 30)}});
    Log clicks;
    button->NotifyWhenChanged(ChangedLogger(&clicks));
    MovePointerTo(*button, -20, -20);
    PumpFor(50);
    Capture();
    EXPECT_TRUE(Has(RectT<long>(42, 40, 60, 30), kTestColours.at(220)));

    MovePointerTo(*button, 20, 15);
    PumpFor(50);
    PressUntilCaptured(manager);
    ReleaseUntilUncaptured(manager);
    EXPECT_TRUE(PumpUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(Log({"changed 0 0"}), clicks);
}

TEST_F(DesktopHotText, WindowsOfHotTextsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 40;
    const int kEach = 10;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window(new PressLoggingWindow(supplier.get()));
        window->UI_CreateWindow(UTF16String(L"round"), DesktopFrame(), RectT<long>(8, 8, 480, 300), WS_CHILD, 0);
        const HWND handle = window->GetPlatformWindow();
        for (int i = 0; i < kEach; ++i) {
            const float y = float(4 + i * 28);
            intrusive_ptr<UI_HotText> hot(new Counted<UI_HotText>);
            const std::wstring value = std::to_wstring(round * kEach + i);
            hot->SetText(U(value.c_str()));
            hot->SetTextLabel(U(i % 2 ? L"px" : L""));
            hot->SetAlignment(ControlAlignment(i % 3));
            hot->SetWantsKeyboardFocus(true);
            if (i % 4 == 1)
                hot->ReplaceColor(zarnui::ui::UI_Color(220), zarnui::ui::UI_Color(250));
            hot->SetDisabled(i % 5 == 2);
            hot->UI_SetLocalRectF(RectT<float>(4, y, 200, 24));
            intrusive_ptr<UI_HotTextButton> button(new Counted<UI_HotTextButton>);
            button->SetText(U(L"A button far too long for its place"));
            button->UI_SetLocalRectF(RectT<float>(220, y, 80, 24));
            for (intrusive_ptr<zarnui::ui::UI_Node> node : std::vector<intrusive_ptr<zarnui::ui::UI_Node>>{hot, button}) {
                node->UI_Show(true);
                window->ChildPushBack(node);
            }
        }
        window->UI_Show(true);
        window->ChildGet(unsigned(2 * (round % kEach)))->UI_GainKeyboardFocus();
        UpdateWindow(handle);
        PumpFor(0);
        window.reset();
        PumpFor(0);
        ASSERT_FALSE(IsWindow(handle)) << "round " << round;
        ASSERT_EQ(0, gLiveControls) << "round " << round;
        ASSERT_EQ("", rounds.ChangesAfterRound()) << "round " << round;
    }
    const NativeObjectSnapshot atEnd;
    for (zarnui::utility::NativeObjectKind kind : {zarnui::utility::kGdiPlusPen, zarnui::utility::kGdiPlusFont}) {
        SCOPED_TRACE(zarnui::utility::GetNativeObjectKindName(kind));
        EXPECT_GE(atEnd.Created(kind) - rounds.First().Created(kind), unsigned(kRounds - 1));
    }
}
