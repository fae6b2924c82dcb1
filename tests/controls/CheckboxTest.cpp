// Check boxes: what a new one shows and which setters repaint it, how clicks,
// Space and code flip the value with one message each, where the hit area
// ends, the size it recommends, the layers and label it asks of a recording
// back end, the colours each state paints read back from GDI+ bitmaps, and
// the values a careless host can hand it.
#include "CheckboxTestSupport.h"
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "OS_ModifierKeys.h"
#include "UI_Checkbox.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace zarntest;
using zarnui::controls::CheckboxValue;
using zarnui::controls::DrawCheckbox;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_TextControlBase;

namespace {

// Bits of the state word handed straight to UI_Checkbox::Draw and DrawCheckbox. Rows join them
// with |, so kDown | kOver passes 3, and the tables below fix which bit wins when several are set.
const unsigned long kDown = 1, kOver = 2, kDisabled = 4, kFocus = 8;

// The wrapper counts repaint requests in invalidations. Creating and filling a box may already
// have raised the count, so a test sets it to 0 before the step it measures.
typedef InvalidationCounting<UI_Checkbox> CountingCheckbox;
typedef intrusive_ptr<CountingCheckbox> CountingCheckboxP;

// The value is left as the constructor set it, so the box comes back mixed over a stored 0, and a
// test that needs a known value must set one. The box has no parent yet either; tests that send
// mouse events through a root add it themselves.
CountingCheckboxP MakeCheckbox(const wchar_t* label, const RectT<float>& rect)
{
    CountingCheckboxP box(new CountingCheckbox);
    box->SetText(UTF16String(label));
    box->UI_SetLocalRectF(rect);
    box->UI_Show(true);
    return box;
}

// A root that hands its nodes a drawing supplier, as a window does.
class SupplierRoot : public TimerRoot {
public:
    // Not owned: whoever sets it must keep the supplier alive while nodes can still ask for it.
    // Null is a legal state, which the hit-area test uses to see how the box behaves when it
    // cannot measure its label.
    const zarnui::pinxel::SupplierInterface* supplier = nullptr;
    const zarnui::pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
};
typedef intrusive_ptr<SupplierRoot> SupplierRootP;

// A check box labelled "Abc" at (50, 50, 120, 20) in a root whose supplier
// measures 10 units a character: the label ends 14 + 3 + 30 = 47 units in.
class CheckboxFixture : public ::testing::Test {
protected:
    CheckboxFixture() : root(new SupplierRoot), box(MakeCheckbox(L"Abc", RectT<float>(50, 50, 120, 20)))
    {
        root->supplier = &recording.supplier;
        root->ChildPushBack(box);
        root->AttachLog(&rootLog);
        // The listener stores the address of log rather than a copy, so a test can clear log
        // between steps and go on reading the same object.
        box->NotifyWhenChanged(CheckboxLogger(&log));
    }
    ~CheckboxFixture() override
    {
        // A test that stops between Press and Release leaves the mouse captured. The capture is
        // ended first, while the box is still in the tree, and only then are the children removed.
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }

    // Positions in the check box's own coordinates.
    void Move(float x, float y)
    {
        // The box sits at (50, 50) of the root, so Move(7, 80) sends (57, 130). The mouse-over
        // state is updated before the move is dispatched, because the dispatch alone is not relied
        // on to refresh it.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 50 + x, 50 + y, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 50 + x, 50 + y, 0, 0), false);
    }
    void Press(float x, float y)
    {
        // Moving first puts the pointer over the pressed spot before the button goes down. Release
        // has no such step, so a test that lets go somewhere else must call Move itself before it.
        Move(x, y);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 50 + x, 50 + y), false);
    }
    void Release(float x, float y)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 50 + x, 50 + y), false);
    }
    // The default spot (7, 7) is the middle of the 14-unit box.
    void Click(float x = 7, float y = 7)
    {
        Press(x, y);
        Release(x, y);
    }
    void Space()
    {
        // The box is named as the target of both keys, so the fixture's tests need not give it the
        // keyboard focus. The key-up belongs to the gesture: a press of Space is the pair.
        zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(box.get(), KeyDown(VK_SPACE));
        zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(box.get(), KeyUp(VK_SPACE));
    }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }

    // Members are destroyed in reverse order, so the declaration order matters: the manager
    // outlives the nodes, and the recording outlives the root that points at its supplier.
    TestNodeManager manager;
    Recording recording;
    SupplierRootP root;
    CountingCheckboxP box;
    Log log;
    Log rootLog;
};

} // namespace

TEST(CheckboxTest, ANewCheckBoxIsMixedAndSettersRepaintOnlyWhatChanged)
{
    CountingCheckboxP box = MakeCheckbox(L"", RectT<float>(5, 6, 120, 20));
    EXPECT_EQ("UI_Checkbox", box->UI_GetNodeID());
    EXPECT_EQ(0x03, box->GetTextControlFlags().Get());
    EXPECT_TRUE(box->IsValueUnknown());
    // Unknown is a flag beside the stored value, not a third value: a new box is unknown and yet
    // already stores Off.
    EXPECT_EQ(zarnui::controls::kCheckboxValueOff, box->GetValue());
    EXPECT_EQ(11.0f, box->GetFontSize());
    EXPECT_EQ(14.0f, box->GetCheckSize());
    EXPECT_EQ(14.0f, UI_Checkbox::GetDefaultCheckSize());
    EXPECT_EQ(0.0f, box->GetCornerRadius());
    EXPECT_EQ(std::make_pair(1.0f, 1.0f), box->GetStrokeSizes());
    EXPECT_TRUE(box->IsSpringLoaded());
    // The rectangle is in the box's own coordinates: the position (5, 6) is gone and the size 120
    // by 20 remains.
    EXPECT_EQ(RectT<float>(0, 0, 120, 20), box->GetLabelTextRect());

    // The same object seen through its base class. The label set through this reference is the one
    // that SetText then finds unchanged, and the font size set through it is read back from the
    // box at the end.
    UI_TextControlBase& text = *box;
    struct Case {
        const char* name;
        std::function<void()> set;
        bool repaints;
        bool unknownAfter;
    };
    // The rows run in order on one box and each starts from what the row before left, so moving a
    // row changes what the later ones must expect. The first sets 0 over a stored 0 and still
    // repaints, since the value turns from unknown to known; the second finds nothing left to
    // change. From the fourth row on the box stays unknown, as neither label, sizes nor font touch
    // that flag.
    const Case cases[] = {
        {"the stored value while unknown", [&] { box->SetValue(CheckboxValue(0)); }, true, false},
        {"the same value", [&] { box->SetValue(CheckboxValue(0)); }, false, false},
        {"a value that shows no mark", [&] { box->SetValue(CheckboxValue(2)); }, true, false},
        {"unknown again", [&] { box->SetValueUnknown(); }, true, true},
        {"label", [&] { text.SetLabelText(UTF16String(L"Abc")); }, true, true},
        {"the same label", [&] { box->SetText(UTF16String(L"Abc")); }, false, true},
        {"null label", [&] { box->SetText(static_cast<const unsigned short*>(nullptr)); }, true, true},
        {"check size", [&] { box->SetCheckSize(18); }, true, true},
        {"the same check size", [&] { box->SetCheckSize(18); }, false, true},
        {"font size", [&] { text.SetFontSize(13); }, true, true},
        {"font name (not supported)", [&] { text.SetFontName(UTF16String(L"Arial")); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->invalidations = 0;
        c.set();
        // Compares whether a repaint was asked for, not how many times, so a setter may invalidate
        // more than once.
        EXPECT_EQ(c.repaints, box->invalidations > 0);
        EXPECT_EQ(c.unknownAfter, box->IsValueUnknown());
    }
    // Marking the value unknown keeps the stored one.
    EXPECT_EQ(CheckboxValue(2), box->GetValue());
    // The null label of the table was taken as an empty one, not refused.
    EXPECT_TRUE(box->GetText().empty());
    EXPECT_EQ(13.0f, box->GetFontSize());
}

TEST_F(CheckboxFixture, ClicksSpaceAndCodeFlipTheValueWithOneMessageEach)
{
    Click();
    // The new box was mixed over a stored 0, so the first click gives 1. The second number is the
    // modifier keys, here none.
    EXPECT_EQ(Log{"changed 1 0"}, log);
    EXPECT_TRUE(box->IsValueKnown());
    // Spring loaded: drawn up again, whatever the value.
    EXPECT_FALSE(box->GetDownState());
    // The qualified call reads the value of the button underneath, which is separate from the
    // check value: the check is now 1 while the button is back up.
    EXPECT_EQ(zarnui::controls::kButtonValueUp, box->UI_Button::GetValue());

    Click();
    Space();
    box->PerformAction(true, zarnui::utility::kModKeyShift);
    // From 1 the second click gives 0, Space gives 1 and PerformAction gives 0 again, this time
    // reporting Shift as 2. The extra parentheses keep the preprocessor from splitting the braced
    // list at its commas.
    EXPECT_EQ((Log{"changed 1 0", "changed 0 0", "changed 1 0", "changed 0 2"}), log);

    // Values set by code are no user's change.
    log.clear();
    box->SetValue(zarnui::controls::kCheckboxValueOn);
    box->SetValueUnknown();
    EXPECT_TRUE(log.empty());
}

TEST_F(CheckboxFixture, AClickTurnsEveryValueButZeroIntoZero)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        CheckboxValue after;
    };
    // The first two rows show that a click goes by the stored value and ignores the unknown flag:
    // mixed over 0 becomes 1, mixed over 1 becomes 0. The values 2 and -1 show that the flip is a
    // test for zero, not a subtraction or a bit toggle, either of which would give something other
    // than 0.
    const Case cases[] = {
        {"new, mixed", [] {}, CheckboxValue(1)},
        {"mixed over a stored 1",
         [this] {
             box->SetValue(CheckboxValue(1));
             box->SetValueUnknown();
         },
         CheckboxValue(0)},
        {"0", [this] { box->SetValue(CheckboxValue(0)); }, CheckboxValue(1)},
        {"1", [this] { box->SetValue(CheckboxValue(1)); }, CheckboxValue(0)},
        {"2", [this] { box->SetValue(CheckboxValue(2)); }, CheckboxValue(0)},
        {"-1", [this] { box->SetValue(CheckboxValue(-1)); }, CheckboxValue(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetValue makes the value known, so SetValueUnknown has to come second to bring back the
        // state of a new box.
        box->SetValue(CheckboxValue(0));
        box->SetValueUnknown();
        c.enter();
        // Cleared after the row has set its state, so that the count below covers the click alone.
        log.clear();
        Click();
        EXPECT_EQ(c.after, box->GetValue());
        EXPECT_TRUE(box->IsValueKnown());
        EXPECT_EQ(1u, log.size());
    }
}

TEST_F(CheckboxFixture, APressEndedOffTheBoxOrOnADisabledBoxChangesNothing)
{
    Press(7, 7);
    ASSERT_TRUE(Captured());
    // With the control 20 high, y = 80 is well below it, and x stays within its width. The move
    // has to come before the release, as the button must see the pointer leave while it holds the
    // capture.
    Move(7, 80);
    Release(7, 80);
    EXPECT_FALSE(Captured());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(box->IsValueUnknown());
    // The press drew the button down, and letting go outside must raise it again even though no
    // value changed.
    EXPECT_FALSE(box->GetDownState());

    // Being disabled stops the mouse, the keyboard and a call from code alike. The box is still
    // mixed here, so even a lost unknown flag would show below.
    box->SetDisabled(true);
    Click();
    Space();
    box->PerformAction(true, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(box->IsValueUnknown());
}

TEST_F(CheckboxFixture, TheHitAreaEndsWhereTheLabelEnds)
{
    struct Case {
        const char* name;
        const wchar_t* label;
        bool supplier;
        float fontSize;
        float x, y;
        bool hit;
    };
    // The right edge itself is outside. "Abc" ends at 47, so 46.9 hits and 47 misses; "Abcdefgh"
    // ends at 14 + 3 + 80 = 97, so 96.9 hits. At font size 0 the label adds no width but the gap
    // still counts, which puts the end at 17. With an empty label or without a supplier the limit
    // falls back to the control's own 120 by 20.
    const Case cases[] = {
        {"top-left corner", L"Abc", true, 11, 0, 0, true},
        {"on the box", L"Abc", true, 11, 7, 7, true},
        {"in the gap", L"Abc", true, 11, 15.5f, 7, true},
        {"the label's last unit", L"Abc", true, 11, 46.9f, 10, true},
        {"the label's end", L"Abc", true, 11, 47, 10, false},
        {"far right", L"Abc", true, 11, 110, 10, false},
        {"below the control", L"Abc", true, 11, 7, 20, false},
        {"left of the control", L"Abc", true, 11, -0.1f, 7, false},
        {"a longer label", L"Abcdefgh", true, 11, 96.9f, 10, true},
        {"empty label: the whole control", L"", true, 11, 110, 10, true},
        {"no supplier: the whole control", L"Abc", false, 11, 110, 10, true},
        {"no supplier, still inside only", L"Abc", false, 11, 120, 10, false},
        {"font size 0: the label takes nothing", L"Abc", true, 0, 17, 10, false},
        {"font size 0, the gap", L"Abc", true, 0, 16.9f, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetText(UTF16String(c.label));
        box->SetFontSize(c.fontSize);
        root->supplier = c.supplier ? &recording.supplier : nullptr;
        // UI_HitTest takes the box's own coordinates, so the 50 that Move and Press add is not
        // added here.
        EXPECT_EQ(c.hit, box->UI_HitTest(PointT<float>(c.x, c.y)));
    }

    // A press right of the label falls through to the parent.
    box->SetText(UTF16String(L"Abc"));
    // The last row left font size 0. At 11 the label ends at 47 again, so the press at x = 80 is
    // right of the label but still inside the 120-wide control.
    box->SetFontSize(11);
    root->supplier = &recording.supplier;
    root->handlesMouse = true;
    rootLog.clear();
    Press(80, 10);
    EXPECT_FALSE(Captured());
    Release(80, 10);
    EXPECT_TRUE(log.empty());
    int toRoot = 0;
    for (const std::string& entry : rootLog) {
        // No entry may name the check box: it must not have been picked as the target, rather than
        // picked and then declined.
        EXPECT_EQ(std::string::npos, entry.find("UI_Checkbox")) << entry;
        // The comparison yields 0 or 1, so the sum counts the entries that reached the root.
        toRoot += entry.find("mouse root") != std::string::npos;
    }
    // A lower bound, because Press also sends a move, which the root may log as well.
    EXPECT_GE(toRoot, 2); // the press and the release at least
}

TEST(CheckboxTest, TheRecommendedSizeHoldsTheBoxTheGapAndTheLabel)
{
    // The recording fonts measure 10 units a character.
    struct Case {
        const char* name;
        const wchar_t* label;
        float fontSize;
        float checkSize;
        PointT<float> recommended;
    };
    // The width is box + 3 + text: 14 + 3 + 30 = 47, and 20 + 3 + 30 = 53 with the larger box. It
    // is not held to the control's present width of 10, while the height equals its present 26.
    // Without a label, or with font size 0, the answer is (0, 0) and not the size of the bare box.
    const Case cases[] = {
        {"three letters", L"Abc", 11, 14, PointT<float>(47, 26)},
        {"a larger box", L"Abc", 11, 20, PointT<float>(53, 26)},
        {"no label", L"", 11, 14, PointT<float>(0, 0)},
        {"font size 0", L"Abc", 0, 14, PointT<float>(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        CountingCheckboxP box = MakeCheckbox(c.label, RectT<float>(0, 0, 10, 26));
        box->SetFontSize(c.fontSize);
        box->SetCheckSize(c.checkSize);
        EXPECT_EQ(c.recommended, box->UI_GetRecommendedSize(&rec.context));
        EXPECT_EQ(0, rec.surface.Depth());
        // Measuring may change the surface's state but has to undo each push, since the caller
        // goes on using the same context.
        EXPECT_EQ(rec.surface.Of(SurfaceCall::kPush).size(), rec.surface.Of(SurfaceCall::kPop).size());
    }
}

TEST(CheckboxTest, ButtonTextRectsSetTheLabelThreeUnitsRightOfTheBox)
{
    struct Case {
        const char* name;
        float checkSize;
        RectT<float> rect;
        RectT<float> box;
        RectT<float> text;
    };
    // In the first row the text starts at 5 + 14 + 3 = 22 and keeps 100 - 17 = 83. The text width
    // is not clamped at 0: a rectangle as wide as the box leaves 0 - 3 = -3. A box of 20 in a
    // width of 14 keeps its full 20, but the text then starts at 2 + 3 = 5 instead of past the
    // box, and its width is again -3, not 14 - 23 = -9.
    const Case cases[] = {
        {"room to spare", 14, RectT<float>(5, 6, 100, 20), RectT<float>(5, 6, 14, 14), RectT<float>(22, 6, 83, 20)},
        {"just the box", 14, RectT<float>(0, 0, 14, 20), RectT<float>(0, 0, 14, 14), RectT<float>(17, 0, -3, 20)},
        {"box wider than the rectangle", 20, RectT<float>(2, 0, 14, 20), RectT<float>(2, 0, 20, 20),
         RectT<float>(5, 0, -3, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<RectT<float>, RectT<float>> rects = UI_Checkbox::GetButtonTextRects(c.checkSize, c.rect);
        EXPECT_EQ(c.box, rects.first);
        EXPECT_EQ(c.text, rects.second);
    }
}

TEST(CheckboxTest, TheBoxIsFourGradientLayersUnderTheMarkAndTheLabelSitsBesideIt)
{
    ScTestTheme theme;
    // Two different names in slots 0 and 7 let the check of fontFamily below tell which slot the
    // label is drawn with: it is 7.
    theme.Get().SetFontName(0, UTF16String(L"Measured"));
    theme.Get().SetFontName(7, UTF16String(L"Drawn"));
    const UTF16String label(L"Abc");
    struct Case {
        const char* name;
        unsigned long state;
        unsigned label;
        unsigned first; // c1
        bool innerUpwards;
    };
    // Each state owns eight colour ids in a row, two for each layer: 77 to 84, 85 to 92, 93 to 100
    // and 101 to 108. The last row sets all three bits and still expects the disabled colours and
    // downward gradients, so disabled outranks down and mouse over.
    const Case cases[] = {
        {"normal", 0, 49, 77, false},
        {"mouse over", kOver, 51, 85, true},
        {"down", kDown | kOver, 52, 93, true},
        {"disabled", kDisabled | kDown | kOver, 53, 101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        // The value is passed as unknown, so the mixed mark is drawn and adds one shade and one
        // fill to what the layers ask for.
        UI_Checkbox::Draw(c.state, true, CheckboxValue(0), false, 1, 0, label.c_str(), 11, 14,
                          RectT<float>(0, 0, 120, 20), PointT<float>(0, 0), &rec.context);
        EXPECT_EQ(0, rec.surface.Depth());
        ASSERT_EQ(1u, rec.surface.Of(SurfaceCall::kClip).size());

        // Outer ring to centre; the mixed mark's inner figure last.
        const std::vector<const SurfaceCall*> shades = rec.surface.Of(SurfaceCall::kShade);
        // Must stop the test on failure, as the code below indexes shades up to 4.
        ASSERT_EQ(5u, shades.size());
        const float middles[] = {0.4121f, 0.5374f, 0.3901f, 0.4011f};
        // The layers are painted from the outside in but their ids count from the inside out. In
        // the normal state the shades therefore start with ids 83, 81, 79 and 77, each ending with
        // the id after it.
        const unsigned firstIds[] = {c.first + 6, c.first + 4, c.first + 2, c.first};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("layer " + std::to_string(i + 1));
            const GradientData& g = shades[std::size_t(i)]->shader;
            ASSERT_EQ(3u, g.positions.size());
            EXPECT_EQ(middles[i], g.positions[1]);
            EXPECT_EQ(ToArgb(TestColour(firstIds[i])), ToArgb(g.colours[0]));
            EXPECT_EQ(ToArgb(TestColour(firstIds[i] + 1)), ToArgb(g.colours[2]));
            const bool upwards = g.start.y > g.end.y;
            // y grows downwards, so a start below the end means the gradient runs up. Of the four
            // layers just the two innermost, i = 2 and 3, turn round, and only when the row says
            // so.
            EXPECT_EQ(i >= 2 && c.innerUpwards, upwards);
        }
        // The mark in unit coordinates mapped onto the box: an outline fill,
        // then the inner figure in three stops.
        const std::vector<const SurfaceCall*> fills = rec.surface.Of(SurfaceCall::kFill);
        ASSERT_EQ(1u, fills.size());
        EXPECT_EQ(MatrixT<float>(14, 0, 0, 14, 0, 0), fills[0]->matrix);
        const GradientData& mark = shades[4]->shader;
        ASSERT_EQ(3u, mark.positions.size());
        EXPECT_EQ(0.5374f, mark.positions[1]);
        // The middle stop is computed from the two ends, not read from the theme, so a theme that
        // changes either end moves it as well.
        EXPECT_EQ(ToArgb(controls::MidpointColor(mark.colours[0], mark.colours[2])), ToArgb(mark.colours[1]));

        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(1u, texts.size());
        const SurfaceCall& t = *texts[0];
        EXPECT_EQ(u"Abc", t.text);
        EXPECT_EQ(u"Drawn", t.fontFamily);
        EXPECT_EQ(11.0f, t.fontSize);
        EXPECT_FALSE(t.fontStyled);
        EXPECT_EQ(ToArgb(TestColour(c.label)), ToArgb(t.colour));
        // The label starts at 14 + 3 = 17 and gets what is left of the width, 120 - 17 = 103, in
        // which a longer text is cut with an ellipsis.
        EXPECT_EQ(17.0f, t.point.x);
        EXPECT_EQ(103.0f, t.width);
        EXPECT_EQ(kTextAlignLeft, t.align);
        EXPECT_EQ(kTruncateEndEllipsis, t.truncation);
    }
}

TEST(CheckboxTest, ABoxTooSmallForItsInnerLayersPaintsOnlyTheLayersThatFit)
{
    ScTestTheme theme;
    Recording rec;
    UI_Checkbox::Draw(0, false, CheckboxValue(0), false, 1, 0, nullptr, 11, 3, RectT<float>(0, 0, 120, 20),
                      PointT<float>(0, 0), &rec.context);
    // 3 units: the outer ring and the ring inside it; nothing turned inside out.
    EXPECT_EQ(2u, rec.surface.Of(SurfaceCall::kShade).size());
    // A null label is allowed and draws no text.
    EXPECT_TRUE(rec.surface.Of(SurfaceCall::kText).empty());
    EXPECT_EQ(0, rec.surface.Depth());
}

namespace {

// Pixels read back from GDI+ bitmaps in the flat check-box theme.
class CheckboxPixels : public GdiDrawingTest {
protected:
    // The theme id of the pixel's colour; -1 for a transparent pixel or a
    // colour of no id.
    static int IdAt(Canvas& canvas, BoxPixel p)
    {
        const Argb c = canvas.Pixel(p.x, p.y);
        // A pixel must be fully opaque to count. One that is only partly covered over the empty
        // bitmap gives -1 too, so samples have to lie clear of smoothed edges. The alpha byte is
        // stripped because TestColourID looks up plain RGB.
        return (c >> 24) == 0xFF ? TestColourID(c & 0xFFFFFF) : -1;
    }
    // Whether some pixel of the label's area has the colour of the id.
    static bool LabelHas(Canvas& canvas, int id)
    {
        // The scan starts at x = 17, just past the box and the gap, so a box pixel cannot pass for
        // the label. One pixel of the exact colour is enough, as many glyph pixels are blended at
        // the edges.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 17; x < canvas.Width(); ++x)
                if (IdAt(canvas, BoxPixel{x, y}) == id)
                    return true;
        return false;
    }

    // As a member of the fixture it is in force for the whole of each test and puts the theme back
    // afterwards. Tests here can thus expect the odd id of a gradient pair wherever they sample a
    // layer.
    ScCheckboxTestTheme flat;
};

} // namespace

TEST_F(CheckboxPixels, EachStatePaintsItsLabelAndBoxColours)
{
    const UTF16String label(L"Label");
    struct Case {
        const char* name;
        unsigned long state;
        int label;
        int c1, c3, c5, c7;
    };
    // Disabled outranks down, and down outranks mouse over. Focus changes the outer ring alone, to
    // 161, whatever the other bits are; the inner layers and the label keep the colours of the
    // remaining state.
    const Case cases[] = {
        {"normal", 0, 49, 77, 79, 81, 83},
        {"mouse over", kOver, 51, 85, 87, 89, 91},
        {"down", kDown, 52, 93, 95, 97, 99},
        {"down, pointer over", kDown | kOver, 52, 93, 95, 97, 99},
        {"disabled", kDisabled, 53, 101, 103, 105, 107},
        {"disabled, pointer over", kDisabled | kOver, 53, 101, 103, 105, 107},
        {"disabled, pressed", kDisabled | kDown | kOver, 53, 101, 103, 105, 107},
        {"focused", kFocus, 49, 77, 79, 81, 161},
        {"focused, pointer over", kFocus | kOver, 51, 85, 87, 89, 161},
        {"focused, disabled", kFocus | kDisabled, 53, 101, 103, 105, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(Supplier(), 90, 16);
        Pinxel context(Supplier(), canvas.Surface());
        // The known value 0 draws no mark, which leaves the centre of the box free to be sampled.
        UI_Checkbox::Draw(c.state, false, CheckboxValue(0), false, 1, 0, label.c_str(), 11, 14,
                          RectT<float>(0, 0, 90, 16), PointT<float>(0, 0), &context);
        EXPECT_EQ(c.c1, IdAt(canvas, kBoxCentre));
        EXPECT_EQ(c.c3, IdAt(canvas, kBoxThird));
        EXPECT_EQ(c.c5, IdAt(canvas, kBoxSecond));
        EXPECT_EQ(c.c7, IdAt(canvas, kBoxOuter));
        // The ring outside the box is the outer one's: the box is 14 square.
        EXPECT_EQ(c.c7, IdAt(canvas, BoxPixel{13, 7}));
        // The 14-unit box covers pixels 0 to 13, so 14 is the first one outside, to the right here
        // and below it in the next check.
        EXPECT_EQ(-1, IdAt(canvas, BoxPixel{14, 7}));
        EXPECT_EQ(-1, IdAt(canvas, BoxPixel{7, 14}));
        EXPECT_TRUE(LabelHas(canvas, c.label)) << "label colour " << c.label;
    }
}

TEST_F(CheckboxPixels, TheMarkShowsTheValueInTheColoursOfTheState)
{
    struct Case {
        const char* name;
        unsigned long state;
        bool unknown;
        int value;
        int inside, outline; // -1: no mark
    };
    // The inner figure has one colour for enabled states and one for disabled, 109 or 111 when
    // mixed and 113 or 115 when checked, while the outline changes with each of normal, over, down
    // and disabled. The focus bit of the "checked" row changes nothing. Unknown wins over the
    // value, so the second row draws the mixed mark although the value is 1.
    const Case cases[] = {
        {"mixed", 0, true, 0, 109, 117},
        {"mixed, pointer over", kOver, true, 1, 109, 118},
        {"mixed, down", kDown | kOver, true, 0, 109, 119},
        {"mixed, disabled", kDisabled | kDown | kOver, true, 0, 111, 120},
        {"checked", kFocus, false, 1, 113, 121},
        {"checked, pointer over", kOver, false, 1, 113, 122},
        {"checked, down", kDown | kOver, false, 1, 113, 123},
        {"checked, disabled", kDisabled | kOver, false, 1, 115, 124},
        {"not checked", 0, false, 0, -1, -1},
        {"a value of 2", 0, false, 2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(Supplier(), 70, 70);
        Pinxel context(Supplier(), canvas.Surface());
        // The point (5, 5) does not shift the mark: the samples below are still those of a box at
        // (0, 0).
        DrawCheckbox(c.unknown, CheckboxValue(c.value))(c.state, RectT<float>(0, 0, 70, 70), PointT<float>(5, 5),
                                                        &context, nullptr);
        const bool mixed = c.unknown;
        const bool checked = !c.unknown && c.value == 1;
        // Rows without a mark are sampled where the check mark would be, and there must find
        // nothing.
        EXPECT_EQ(c.inside, IdAt(canvas, mixed ? kMixedInside : kCheckInside));
        EXPECT_EQ(c.outline, IdAt(canvas, mixed ? kMixedOutline : kCheckOutline));
        // The right colour alone does not prove the right figure. This pixel and the next are each
        // covered by one of the two marks only, so they tell the shapes apart.
        EXPECT_EQ(checked ? c.inside : -1, IdAt(canvas, kOnlyCheck));
        EXPECT_EQ(mixed ? c.inside : -1, IdAt(canvas, kOnlyMixed));
    }

    // An empty rectangle is nothing to draw into, with or without a value.
    Canvas canvas(Supplier(), 10, 10);
    Pinxel context(Supplier(), canvas.Surface());
    // A width of 0 and, in the next call, a height of -1 return quietly with nothing painted. A
    // rectangle with NaN or infinity is treated differently: it raises an error.
    DrawCheckbox(true, CheckboxValue(0))(0, RectT<float>(0, 0, 0, 10), PointT<float>(0, 0), &context, nullptr);
    DrawCheckbox(false, CheckboxValue(1))(0, RectT<float>(0, 0, 10, -1), PointT<float>(0, 0), &context, nullptr);
    EXPECT_EQ(-1, IdAt(canvas, BoxPixel{5, 5}));
}

TEST_F(CheckboxPixels, AControlDrawsItsOwnStateAndValue)
{
    TestNodeManager manager;
    TimerRootP root(new TimerRoot);
    CountingCheckboxP box = MakeCheckbox(L"Label", RectT<float>(0, 0, 90, 16));
    root->ChildPushBack(box);
    auto hover = [&](bool over) {
        // The hover state is set by way of the root, as a real pointer would set it. x = 300 is
        // far outside the 90-wide box and so clears it.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, over ? 7.0f : 300.0f, 7, 0, 0));
    };
    struct Case {
        const char* name;
        std::function<void()> enter;
        int mark, outer, label;
    };
    // The mark column is sampled in the middle of the box, so where no mark is drawn it shows the
    // centre's 77, as with 0 and 2.
    const Case cases[] = {
        {"new: mixed", [] {}, 109, 83, 49},
        {"not checked", [&] { box->SetValue(CheckboxValue(0)); }, 77, 83, 49},
        {"checked", [&] { box->SetValue(CheckboxValue(1)); }, 113, 83, 49},
        {"a value of 2", [&] { box->SetValue(CheckboxValue(2)); }, 77, 83, 49},
        {"checked, pointer over",
         [&] {
             box->SetValue(CheckboxValue(1));
             hover(true);
         },
         113, 91, 51},
        {"checked, disabled, pointer over",
         [&] {
             box->SetValue(CheckboxValue(1));
             box->SetDisabled(true);
             hover(true);
             // A disabled box still counts as under the pointer. This keeps the row meaningful:
             // the disabled colours win over a hover that is really there.
             EXPECT_TRUE(box->UI_IsMouseOver(false));
         },
         115, 107, 53},
        {"mixed, disabled", [&] { box->SetDisabled(true); }, 111, 107, 53},
        {"focused",
         [&] {
             box->SetValue(CheckboxValue(0));
             // The box must want the focus before it is given it.
             box->SetWantsKeyboardFocus(true);
             box->UI_GainKeyboardFocus();
         },
         77, 161, 49},
        {"focus not drawn",
         [&] {
             box->SetValue(CheckboxValue(0));
             box->SetWantsKeyboardFocus(true);
             box->SetSuppressFocusDrawing(true);
             box->UI_GainKeyboardFocus();
         },
         77, 83, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetValue(CheckboxValue(0));
        box->SetValueUnknown();
        c.enter();
        Canvas canvas(Supplier(), 90, 16);
        Pinxel context(Supplier(), canvas.Surface());
        box->UI_Draw(&context);
        EXPECT_EQ(c.mark, IdAt(canvas, kBoxMark));
        EXPECT_EQ(c.outer, IdAt(canvas, kBoxOuter));
        EXPECT_TRUE(LabelHas(canvas, c.label)) << "label colour " << c.label;
        // Undo whatever the row did, in the same way for all rows, so that the next one starts
        // enabled, unfocused and without the pointer. The value is put back at the top of the loop
        // instead.
        hover(false);
        box->SetDisabled(false);
        box->UI_LoseKeyboardFocus();
        box->SetWantsKeyboardFocus(false);
        box->SetSuppressFocusDrawing(false);
    }
    root->DeleteChildren();
}

TEST_F(CheckboxPixels, ALongLabelStaysInsideTheControl)
{
    CountingCheckboxP box = MakeCheckbox(L"A label far too long for its check box", RectT<float>(0, 0, 60, 16));
    box->SetValue(CheckboxValue(1));
    // The bitmap is 40 units wider than the control, so text running past x = 60 would land on it
    // and be seen.
    Canvas canvas(Supplier(), 100, 16);
    Pinxel context(Supplier(), canvas.Surface());
    box->UI_Draw(&context);
    bool inside = false, beyond = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 17; x < 100; ++x) {
            // Here a pixel counts with the slightest alpha, unlike in IdAt, so even the faint edge
            // of a glyph beyond the control is caught.
            if ((canvas.Pixel(x, y) >> 24) == 0)
                continue;
            (x < 60 ? inside : beyond) = true;
        }
    }
    // Without this a control that drew no label at all would pass.
    EXPECT_TRUE(inside);
    EXPECT_FALSE(beyond);
}

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST_F(CheckboxPixels, SizesThatAreNoLengthsAndMissingContextsAreRefused)
{
    CountingCheckboxP box = MakeCheckbox(L"Label", RectT<float>(0, 0, 90, 16));
    box->SetValue(CheckboxValue(1));
    const UTF16String label(L"Label");
    Canvas canvas(Supplier(), 20, 20);
    Pinxel context(Supplier(), canvas.Surface());
    const RectT<float> r(0, 0, 90, 16);
    const PointT<float> origin(0, 0);
    // Puts font size, check size, value and repaint count into one string, so a single comparison
    // shows that a refused call neither stored anything nor asked for a repaint.
    auto shape = [&] {
        return std::to_string(box->GetFontSize()) + " " + std::to_string(box->GetCheckSize()) + " " +
               std::to_string(int(box->GetValue())) + " " + std::to_string(box->invalidations);
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"a font size of NaN", [&] { box->SetFontSize(kNaN); }},
        {"a negative font size", [&] { box->SetFontSize(-1); }},
        {"an infinite font size", [&] { box->SetFontSize(kInf); }},
        {"a check size of NaN", [&] { box->SetCheckSize(kNaN); }},
        {"a negative check size", [&] { box->SetCheckSize(-14); }},
        {"an infinite check size", [&] { box->SetCheckSize(kInf); }},
        {"a recommended size without a context", [&] { box->UI_GetRecommendedSize(nullptr); }},
        {"drawing without a context",
         [&] { UI_Checkbox::Draw(0, false, CheckboxValue(1), false, 1, 0, label.c_str(), 11, 14, r, origin, nullptr); }},
        {"drawing at a font size of NaN",
         [&] { UI_Checkbox::Draw(0, false, CheckboxValue(1), false, 1, 0, label.c_str(), kNaN, 14, r, origin, &context); }},
        {"drawing a negative box",
         [&] { UI_Checkbox::Draw(0, false, CheckboxValue(1), false, 1, 0, label.c_str(), 11, -3, r, origin, &context); }},
        {"drawing into an infinite rectangle",
         [&] {
             UI_Checkbox::Draw(0, false, CheckboxValue(1), false, 1, 0, label.c_str(), 11, 14,
                               RectT<float>(0, 0, kInf, 16), origin, &context);
         }},
        {"a mark without a context",
         [&] { DrawCheckbox(true, CheckboxValue(0))(0, RectT<float>(0, 0, 14, 14), origin, nullptr, nullptr); }},
        {"a mark in an infinite rectangle",
         [&] { DrawCheckbox(true, CheckboxValue(0))(0, RectT<float>(kNaN, 0, 14, kInf), origin, &context, nullptr); }},
    };
    // Creating the box and setting its value may have counted repaints, so the count is cleared
    // before the snapshot is taken.
    box->invalidations = 0;
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad setters, the missing contexts and the bad drawing sizes must all raise the same
        // error, and the box must be unchanged after each, not just at the end.
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, shape());
    }
    // Nothing was left on the surface's state stack by a refused drawing.
    box->UI_Draw(&context);
    // The same context is used again after the refused calls, and 113 is the top colour of an
    // enabled check mark, so the box still draws in its proper place with the value 1 it had
    // before them.
    EXPECT_EQ(113, TestColourID(canvas.Pixel(kBoxMark.x, kBoxMark.y) & 0xFFFFFF));
}
