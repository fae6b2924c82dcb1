// Text buttons: the text-control flags and setters, the size they recommend
// for their label (measured by a recording back end, and with GDI+ so that
// the label really fits), when the frame shows, and Return, keypad Enter
// and Space.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "OS_ModifierKeys.h"
#include "UI_GeometryUtils.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_TextButton;
using zarnui::controls::UI_TextControlBase;

namespace {

typedef InvalidationCounting<UI_TextButton> CountingTextButton;
typedef intrusive_ptr<CountingTextButton> CountingTextButtonP;

// The button is returned shown but without a parent, so a test that needs timers, hovering or
// keyboard focus must still put it into a root.
CountingTextButtonP MakeButton(const wchar_t* label, RectT<float> rect)
{
    CountingTextButtonP b(new CountingTextButton);
    b->SetText(UTF16String(label));
    b->UI_SetLocalRectF(rect);
    b->UI_Show(true);
    return b;
}

} // namespace

TEST(TextButtonTest, FlagsDefaultsAndSetters)
{
    CountingTextButtonP b = MakeButton(L"", RectT<float>(5, 6, 80, 24));
    EXPECT_EQ(0x23, b->GetTextControlFlags().Get());
    EXPECT_EQ("UI_TextButton", b->UI_GetNodeID());
    EXPECT_EQ(11.0f, b->GetFontSize());
    EXPECT_EQ(kTextAlignCenter, b->GetTextAlignment());
    EXPECT_EQ(2.0f, b->GetTextIndent());
    // The label's rectangle is in the button's own coordinates: it starts at (0, 0) although the
    // button was placed at (5, 6).
    EXPECT_EQ(RectT<float>(0, 0, 80, 24), b->GetLabelTextRect());
    // What the button leaves to the mixin.
    UI_TextControlBase& text = *b;
    EXPECT_EQ(zarnui::ui::GetFontName(zarnui::ui::kUIText0), text.GetFontName());
    EXPECT_TRUE(text.GetFontStyleName().empty());
    EXPECT_EQ(kTruncateNone, text.GetTextTruncation());

    struct Case {
        const char* name;
        std::function<void()> set;
        int invalidations;
    };
    // The cases run in order on one button, and each builds on the state left by those before it.
    // "same label" costs no invalidation because "label" has just set "Apply", and "null label"
    // costs one because that text is still there.
    const Case cases[] = {
        {"label", [&] { text.SetLabelText(UTF16String(L"Apply")); }, 1},
        {"same label", [&] { b->SetText(UTF16String(L"Apply")); }, 0},
        {"null label", [&] { b->SetText(static_cast<const unsigned short*>(nullptr)); }, 1},
        {"same alignment", [&] { b->SetTextAlignment(kTextAlignCenter); }, 0},
        {"alignment", [&] { text.SetTextAlignment(kTextAlignRight); }, 1},
        {"font size", [&] { text.SetFontSize(13); }, 1},
        {"same indent", [&] { b->SetTextIndent(2); }, 0},
        {"border never", [&] { b->SetDisplayBorderNever(true); }, 1},
        {"font name (not supported)", [&] { text.SetFontName(UTF16String(L"Arial")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b->invalidations = 0;
        c.set();
        EXPECT_EQ(c.invalidations, b->invalidations);
    }
    // A null label has the effect of an empty one. The font name is compared with the default
    // again, because the setter took L"Arial" without an error and without an effect.
    EXPECT_TRUE(b->GetText().empty());
    EXPECT_EQ(kTextAlignRight, b->GetTextAlignment());
    EXPECT_EQ(13.0f, b->GetFontSize());
    EXPECT_TRUE(b->ShouldDisplayBorderNever());
    EXPECT_EQ(zarnui::ui::GetFontName(zarnui::ui::kUIText0), text.GetFontName());
}

TEST(TextButtonTest, TheRecommendedSizeFitsTheLabel)
{
    // The recording fonts measure 10 units a character.
    struct Case {
        const char* name;
        const wchar_t* label;
        float fontSize;
        float height; // the button's present height
        PointT<float> recommended;
        PointT<float> fromText;
    };
    // The static function gives 10 units a character plus 20 by the font size plus 9: "Cancel" at
    // 14.5 is 80 by 23.5. The member rounds that to 80 by 24 and keeps the present height if that
    // is greater, so "OK" in a button 30 high gives 40 by 30. With no label or a font size of 0
    // the member returns (0, 0), while the static function still returns its margins.
    const Case cases[] = {
        {"two letters", L"OK", 11, 0, PointT<float>(40, 20), PointT<float>(40, 20)},
        {"taller than the text needs", L"OK", 11, 30, PointT<float>(40, 30), PointT<float>(40, 20)},
        {"larger font", L"Cancel", 14.5f, 10, PointT<float>(80, 24), PointT<float>(80, 23.5f)},
        {"no label", L"", 11, 30, PointT<float>(0, 0), PointT<float>(20, 20)},
        {"font size 0", L"OK", 0, 30, PointT<float>(0, 0), PointT<float>(20, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        CountingTextButtonP b = MakeButton(c.label, RectT<float>(0, 0, 50, c.height));
        b->SetFontSize(c.fontSize);
        EXPECT_EQ(c.recommended, b->UI_GetRecommendedSize(&rec.context));
        // Measuring may save and restore the surface's state, but it has to leave the two
        // balanced.
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(rec.surface.Of(SurfaceCall::kPush).size(), rec.surface.Of(SurfaceCall::kPop).size());
        EXPECT_EQ(c.fromText, UI_TextButton::UI_GetRecommendedSize(&rec.supplier, UTF16String(c.label), c.fontSize));
    }
    // Without a supplier there is nothing to measure with, so the result is that of an empty
    // label: 20 wide, and 11 + 9 = 20 high.
    EXPECT_EQ(PointT<float>(20, 20), UI_TextButton::UI_GetRecommendedSize(nullptr, UTF16String(L"OK"), 11));
}

TEST(TextButtonTest, ReturnAndKeypadEnterClickOnlyTheFocusedButton)
{
    TestNodeManager manager;
    TimerRootP root(new TimerRoot);
    CountingTextButtonP b = MakeButton(L"OK", RectT<float>(10, 10, 80, 24));
    root->ChildPushBack(b);
    Log log;
    b->NotifyWhenChanged(ChangedLogger(&log));
    b->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    auto key = [&](const KeyboardEvent& e) { return zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(b.get(), e); };

    // The button has no focus yet, so it leaves the key unhandled and notifies nobody.
    EXPECT_FALSE(key(KeyDown(VK_RETURN)));
    EXPECT_TRUE(log.empty());

    b->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(b->UI_GainKeyboardFocus());
    EXPECT_TRUE(key(KeyDown(VK_RETURN)));
    // The key gives a single plain change, without the begin, continue and finish that Space
    // brings further down.
    EXPECT_EQ(Log{"changed 0 0"}, log);
    // Keypad Enter arrives as the negated key code, and the log grows from one entry to two.
    EXPECT_TRUE(key(KeyDown(-VK_RETURN)));
    EXPECT_EQ(2u, log.size());
    // With Shift held the key is not taken even though the button has the focus, and the log stays
    // at two entries.
    EXPECT_FALSE(key(KeyDown(VK_RETURN, zarnui::utility::kModKeyShift)));
    EXPECT_EQ(2u, log.size());

    // Space is still the push button's, with its interactive change.
    log.clear();
    key(KeyDown(VK_SPACE));
    key(KeyUp(VK_SPACE));
    EXPECT_EQ((Log{"changed 0 0", "begin", "continue 0", "finish"}), log);
    // The loggers were given the address of log, which is destroyed before b and root, so the tree
    // is emptied while log still exists.
    root->DeleteChildren();
}

namespace {

class TextButtonDrawTest : public GdiDrawingTest {
protected:
    TextButtonDrawTest() : root(new TimerRoot), button(MakeButton(L"Apply", RectT<float>(0, 0, 80, 30)))
    {
        root->ChildPushBack(button);
    }
    ~TextButtonDrawTest() override
    {
        // Capture is ended first, while the button that may hold it is still in the tree.
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }
    void Hover(bool over)
    {
        // The move goes through the root, as hovering is worked out over the tree. The point (40,
        // 15) is the middle of the 80 by 30 button, and x = 300 lies well outside it.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, over ? 40.0f : 300.0f, 15, 0, 0));
    }
    void Draw(Canvas& canvas)
    {
        Pinxel context(Supplier(), canvas.Surface());
        button->UI_Draw(&context);
    }

    // Members are built in this order and destroyed in reverse, so the manager exists before the
    // first node and outlives the last.
    TestNodeManager manager;
    TimerRootP root;
    CountingTextButtonP button;
};

} // namespace

TEST_F(TextButtonDrawTest, WithBorderNeverTheFrameShowsOnlyWhileHoveredOrDown)
{
    struct Case {
        const char* name;
        bool borderNever;
        std::function<void()> enter;
        bool frame;
    };
    // With the border set to never, the frame needs an enabled button that is hovered or down, and
    // focus alone does not bring it. With the flag off, the frame shows even when the button is
    // disabled.
    const Case cases[] = {
        {"idle", true, [] {}, false},
        {"hovered", true, [this] { Hover(true); }, true},
        {"down", true, [this] { button->SetDownState(true); }, true},
        {"disabled and hovered", true,
         [this] {
             button->SetDisabled(true);
             Hover(true);
         },
         false},
        {"focused", true,
         [this] {
             button->SetWantsKeyboardFocus(true);
             button->UI_GainKeyboardFocus();
         },
         false},
        {"idle, frame always", false, [] {}, true},
        {"disabled, frame always", false, [this] { button->SetDisabled(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetDisplayBorderNever(c.borderNever);
        c.enter();
        // A new canvas for each case keeps the pixels of an earlier frame from being read as this
        // one's.
        Canvas canvas(Supplier(), 80, 30);
        Draw(canvas);
        // Left of the label, inside the button.
        const Argb p = canvas.Pixel(4, 15);
        // The top byte of the pixel is its alpha. A fully opaque pixel counts as frame, and
        // anything less counts as none.
        EXPECT_EQ(c.frame, (p >> 24) == 0xFF) << ArgbText(p);
        // One button serves the whole table, so each state a case can enter is undone here; a
        // hover left on would make the "focused" case show a frame.
        Hover(false);
        button->SetDownState(false);
        button->SetDisabled(false);
        button->UI_LoseKeyboardFocus();
        button->SetWantsKeyboardFocus(false);
    }
}

TEST_F(TextButtonDrawTest, ASizedButtonHoldsItsLabelCentred)
{
    button->SetText(UTF16String(L"Cancel all"));
    button->SetDisplayBorderNever(true); // idle: the label alone is drawn
    // This canvas only supplies a surface to measure on. Nothing is drawn to it, so its size does
    // not matter.
    Canvas measure(Supplier(), 10, 10);
    Pinxel measuring(Supplier(), measure.Surface());
    const PointT<float> size = button->UI_GetRecommendedSize(&measuring);
    // The width is measured in the font of kUIText6, not in that of kUIText0, which GetFontName
    // reports.
    const FontP font(Supplier(), zarnui::ui::GetFontName(zarnui::ui::kUIText6).c_str(), nullptr, 11);
    EXPECT_EQ(float(zarnui::RoundToInt(font->MeasureString(button->GetText().c_str(), -1) + 20)), size.x);
    EXPECT_EQ(30.0f, size.y); // the present height is kept
    ASSERT_GT(size.x, 40.0f);

    button->UI_SetLocalRectF(RectT<float>(0, 0, size.x, size.y));
    const int w = int(size.x);
    // The canvas is 40 wider than the button, so that a label running past the right edge leaves
    // pixels that the scan finds.
    Canvas canvas(Supplier(), w + 40, int(size.y));
    Draw(canvas);
    // The scan goes column by column from the left: first keeps the first column with any ink,
    // last the latest one, and -1 means that no ink was found.
    int first = -1, last = -1;
    for (int x = 0; x < w + 40; ++x)
        for (int y = 0; y < int(size.y); ++y)
            if ((canvas.Pixel(x, y) >> 24) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
    ASSERT_GE(first, 0) << "no label drawn";
    // The recommended 20 extra units leave about 10 on either side. The checks ask for roughly
    // half of that, since glyphs do not fill their measured width exactly.
    EXPECT_GE(first, 5);
    EXPECT_LE(last, w - 5);
    EXPECT_NEAR(w / 2.0, (first + last) / 2.0, 3.0);
}
