// Hot text on the tests' recording drawing back end, whose fonts measure
// every character 10 units wide (ascent 9, descent 3): where the text and
// its label go, the colours each state paints with (and what a colour map
// changes), the focus fill, the dotted underline, hits and the cursor only
// over the text and its label, the recommended sizes, and the hot-text
// button acting as a button. Inputs outside the contract are refused with
// 105/25 and change nothing.
#include "ControlTestSupport.h"
#include "RecordingDrawing.h"
#include "ThemeColoursSupport.h"

#include "HotTextDrawing.h"
#include "ResourceManager.h"
#include "UI_HotText.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::ControlAlignment;
using zarnui::controls::DrawHotText;
using zarnui::controls::UI_HotText;
using zarnui::controls::UI_HotTextButton;
using zarnui::controls::kControlAlignCenter;
using zarnui::controls::kControlAlignLeftTop;
using zarnui::controls::kControlAlignRightBottom;

namespace {

// NaN compares false with every number, so a range check such as size < 0 lets it through, and
// positive infinity is not negative either. That is why the refusal tests pass both of them beside
// a plain negative size.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const unsigned kStateMouseOver = UI_ControlView::kStateMouseOver;
const unsigned kStateDisabled = UI_ControlView::kStateDisabled;
const unsigned kStateFocus = UI_ControlView::kStateKeyboardFocus;

// Rereads the literal as 16-bit units, which works only where wchar_t is 16 bits wide, as on
// Windows. With a 32-bit little-endian wchar_t, L"abcd" would read as "a" followed by a
// terminating zero. Nothing is copied, so the result points into the literal itself.
const unsigned short* U(const wchar_t* text) { return reinterpret_cast<const unsigned short*>(text); }

// Gives the form "left,top widthxheight", for example "23.625,0 52.75x20", so a failed comparison
// shows the whole rectangle and not just one of its numbers.
std::string RectText(const RectT<float>& r)
{
    return Fmt(r.left) + "," + Fmt(r.top) + " " + Fmt(r.width) + "x" + Fmt(r.height);
}

// The hot-text ids, and one a map may send 220 to, each an opaque colour of
// its own so that a recorded colour names its id.
const unsigned kIds[] = {220, 221, 222, 223, 224, 225, 226, 227, 228, 250, 282, 283};

class ScHotTextColours : public ScThemeColours {
public:
    ScHotTextColours()
    {
        // The two low hexadecimal digits of the id become two digits of the colour: 220 is 0xDC
        // and gets 0xC0D003, 282 is 0x11A and gets 0xA01002. An id added to kIds must differ from
        // the others in those digits or in its remainder by 7, or two ids would share a colour.
        for (unsigned id : kIds)
            SetRgb(id, 0x100000 * (id % 16) + 0x001000 * (id / 16 % 16) + id % 7);
    }
};

// The id whose colour this is; 0 for none of them.
unsigned IdOf(const ColorRGBA& colour)
{
    // Looks the colours up in the theme as it stands now, so it has to run while the theme still
    // holds the colours that were painted with. The tests therefore declare their ScHotTextColours
    // before drawing and keep it until the last check. The first match wins, which is why the
    // colours must be distinct.
    for (unsigned id : kIds)
        if (zarnui::ui::GetColor(id) == colour)
            return id;
    return 0;
}

// A pen that keeps the dashes it is given.
class DashPen : public RecPen {
public:
    using RecPen::RecPen;
    std::vector<float> dashes;
    // Copies the dashes, so the caller's array may go away after the call; a second call replaces
    // the first pattern instead of adding to it.
    void SetDashArray(const float* d, long count) override { dashes.assign(d, d + count); }
};

// Makes pens that keep their dashes.
class DashSupplier : public RecSupplier {
public:
    // Every pen made here is a DashPen, which StrokeDashSurface::StrokePath relies on when it
    // casts the pen it is given.
    PenInterface* NewPen(const ColorRGBA& c, float w) const override { return new DashPen(c, w); }
};

// Keeps one dash pattern for each stroke, in stroke order, next to the calls the base class
// records. Emptying surface.calls does not empty strokeDashes, so the two line up by index only in
// a Painting whose log has not been cleared between strokes.
class StrokeDashSurface : public RecSurface {
public:
    std::vector<std::vector<float>> strokeDashes;
    void StrokePath(const PenInterface& pen, const PathInterface& path) override
    {
        RecSurface::StrokePath(pen, path);
        // The cast to a reference throws std::bad_cast for a pen that is not a DashPen, so this
        // surface must be paired with a DashSupplier. The dashes are copied at once because the
        // pen need not exist any more when the test looks at them.
        strokeDashes.push_back(dynamic_cast<const DashPen&>(pen).dashes);
    }
};

// One self-contained place to draw: supplier, surface and the context that joins them. The context
// takes the addresses of the other two, so it must stay declared after them; it is then built last
// and destroyed first. Tests use a fresh Painting per case so that calls of one case cannot be
// counted in the next.
struct Painting {
    DashSupplier supplier;
    StrokeDashSurface surface;
    Pinxel context{&supplier, &surface};
    Painting()
    {
        supplier.SetKeepAlive(true);
        surface.SetKeepAlive(true);
    }
    // Null means either no such call or more than one. A check that the result is not null
    // therefore proves that there was exactly one.
    const SurfaceCall* Only(SurfaceCall::Kind kind) const
    {
        const std::vector<const SurfaceCall*> found = surface.Of(kind);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The anti-alias policy in force at the n-th call.
    int AntiAliasAt(std::size_t n) const
    {
        // Stays -1 when no policy was set before call n. Otherwise the last setting before n wins,
        // and the call itself is not looked at. The recorder keeps the policy in the call's width
        // field. Saves and restores are not followed, so a policy undone by a restore would still
        // be reported.
        int policy = -1;
        for (std::size_t i = 0; i < n && i < surface.calls.size(); ++i)
            if (surface.calls[i].kind == SurfaceCall::kAntiAlias)
                policy = int(surface.calls[i].width);
        return policy;
    }
    std::size_t IndexOf(SurfaceCall::Kind kind) const
    {
        for (std::size_t i = 0; i < surface.calls.size(); ++i)
            if (surface.calls[i].kind == kind)
                return i;
        // A missing kind gives the number of calls, which is greater than any real index. "A comes
        // before B" would then also hold when B never happened, so callers first assert that the
        // later kind is present.
        return surface.calls.size();
    }
};

void Paint(Painting& p, const RectT<float>& rect, ControlAlignment align, unsigned state, const wchar_t* text,
           const wchar_t* label, const std::map<unsigned, unsigned>* map = nullptr,
           zarnui::pinxel::TextTruncation truncation = zarnui::pinxel::kTruncateNone)
{
    // A null text or label is passed on as null and not turned into an empty string, since the two
    // are drawn differently: null text leaves no call at all, while empty text still makes a text
    // call. The size is fixed at 11, for which the widths in the tests are worked out.
    DrawHotText(rect, align, state, text ? U(text) : nullptr, label ? U(label) : nullptr, 11, &p.context, false,
                nullptr, truncation, map);
}

// Resources that log the cursors shown.
class CursorResources : public zarnui::utility::ResourceManager {
public:
    explicit CursorResources(std::vector<int>* shown) : mShown(shown) {}
    void GetBinary(const UTF16String&, const UTF16String&, std::vector<char>*) const override
    {
        // The two functions agree: HasBinary says there is no resource, and code that fetches one
        // regardless gets the exception instead of an untouched vector.
        zarnui::utility::ThrowUnableToAccessResource();
    }
    bool HasBinary(const UTF16String&, const UTF16String&) const override { return false; }
    // The function is const, so the log is reached through a pointer. The vector belongs to
    // someone else and must outlive the last cursor shown.
    void DisplayCursor(int id) const override { mShown->push_back(id); }

private:
    std::vector<int>* mShown;
};

class CursorNodeManager : public TestNodeManager {
public:
    std::vector<int> cursors;
    // The vector is a member and so already exists when the body of the constructor runs; the
    // resource manager made here keeps its address. Moving or copying this object would leave that
    // address pointing at the old vector.
    CursorNodeManager() { SetResourceManager(new CursorResources(&cursors)); }
};

class SupplierRoot : public TimerRoot {
public:
    // Null stands for a tree that cannot measure text. The fixture points it at the recording
    // supplier, and one hit test sets it back to null to see what a hot text does when it has no
    // layout.
    const SupplierInterface* supplier = nullptr;
    const SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
};

// Counts the invalidations and still passes each one on, so the control behaves as it would
// without the probe. The using-declarations below give the named members public access for the
// tests.
class ProbeHotText : public UI_HotText {
public:
    int invalidations = 0;
    void UI_Invalidate(const RectT<long>* rect) override
    {
        ++invalidations;
        UI_HotText::UI_Invalidate(rect);
    }
    using UI_HotText::GetFontStyle;
    using UI_HotText::GetText;
    using UI_HotText::GetTextLabel;
    using UI_HotText::UI_TextRect;
};

// A hot text "abcd" with the label "u" (widths 40 and 10 at size 11),
// centred at (50, 50, 100, 20) in a 400 x 400 root that draws with the
// recording supplier; the root logs the events it is offered.
class HotTextFixture : public ::testing::Test {
protected:
    // The text, label, alignment and rectangle are set before the node joins the root, and all of
    // that may invalidate. The counter is therefore put back to 0 as the last step, so a test
    // starts counting from a settled control.
    HotTextFixture() : root(new SupplierRoot), hot(new ProbeHotText)
    {
        root->supplier = &drawing.supplier;
        root->AttachLog(&rootLog);
        hot->SetText(U(L"abcd"));
        hot->SetTextLabel(U(L"u"));
        hot->SetAlignment(kControlAlignCenter);
        hot->UI_SetLocalRectF(RectT<float>(50, 50, 100, 20));
        hot->UI_Show(true);
        root->ChildPushBack(hot);
        hot->invalidations = 0;
    }
    // The target of a press at the root's point.
    std::string PressTarget(float x, float y)
    {
        // The log is emptied first so that the entry found below belongs to this press and not to
        // an earlier one. The press is followed by a release at the same point, so no button is
        // left held down for the next call.
        rootLog.clear();
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, x, y), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, x, y), false);
        // The prefix "root:mouse " is 11 characters long, and the word after it, up to the next
        // space, is the target. An entry that goes on "UI_HotText ..." gives "UI_HotText". The
        // first match is taken, which is the press, as it was dispatched before the release. If
        // the root logged no mouse event the answer is "none".
        for (const std::string& entry : rootLog)
            if (entry.find("root:mouse ") == 0)
                return entry.substr(11, entry.find(' ', 11) - 11);
        return "none";
    }
    // Dispatches the pointer position without a press and returns the ids shown for that one
    // position, in order. An empty result means that no cursor was shown at all.
    std::vector<int> CursorsAt(float x, float y)
    {
        manager.cursors.clear();
        root->UI_DispatchCursor(PointT<float>(x, y), 0, false);
        return manager.cursors;
    }

    // The order of these members matters. Root and hot text are declared last and so are released
    // first, while the node manager, the supplier and the log still exist; the root holds plain
    // pointers to the supplier and the log.
    CursorNodeManager manager;
    Painting drawing;
    Log rootLog;
    intrusive_ptr<SupplierRoot> root;
    intrusive_ptr<ProbeHotText> hot;
};

} // namespace

// The rectangle loses 2 on each side, leaving 96. Text, gap and label together are 40 + 2.75 + 10
// = 52.75 wide and are aligned as one block. Centred, the block starts at 2 + (96 - 52.75) / 2 =
// 23.625 and the label at 23.625 + 40 + 2.75 = 66.375. Right-aligned, it starts at 98 - 52.75 =
// 45.25.
TEST(HotTextLayout, TextGapAndLabelArePlacedTogetherInsideTheInsetRectangle)
{
    RecSupplier supplier;
    struct Case {
        const char* name;
        ControlAlignment align;
        const wchar_t* label;
        const char* both;
        const char* text;
        const char* labelRect;
    } const cases[] = {
        {"centred, 40 + 10 + 2.75 in (2, 0, 96, 20)", kControlAlignCenter, L"u", "23.625,0 52.75x20",
         "23.625,0 40x20", "66.375,0 10x20"},
        {"centred without a label: no gap", kControlAlignCenter, nullptr, "30,0 40x20", "30,0 40x20", "70,0 0x20"},
        {"an empty label has no width and no gap", kControlAlignCenter, L"", "30,0 40x20", "30,0 40x20",
         "70,0 0x20"},
        {"left", kControlAlignLeftTop, L"u", "2,0 52.75x20", "2,0 40x20", "44.75,0 10x20"},
        {"right", kControlAlignRightBottom, L"u", "45.25,0 52.75x20", "45.25,0 40x20", "88,0 10x20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectT<float> text, label;
        const RectT<float> both = UI_HotText::UI_TextRectStatic(RectT<float>(0, 0, 100, 20), c.align, U(L"abcd"),
                                                                c.label ? U(c.label) : nullptr, 11, &supplier,
                                                                &text, &label, nullptr);
        EXPECT_EQ(c.both, RectText(both));
        EXPECT_EQ(c.text, RectText(text));
        EXPECT_EQ(c.labelRect, RectText(label));
    }
    // The two rectangles are optional.
    EXPECT_EQ("23.625,0 52.75x20",
              RectText(UI_HotText::UI_TextRectStatic(RectT<float>(0, 0, 100, 20), kControlAlignCenter, U(L"abcd"),
                                                     U(L"u"), 11, &supplier, nullptr, nullptr, nullptr)));
}

TEST(HotTextLayout, NoTextNoSupplierOrNoSizeGivesEmptyRectangles)
{
    RecSupplier supplier;
    struct Case {
        const char* name;
        const unsigned short* text;
        const SupplierInterface* supplier;
        float size;
    } const cases[] = {
        {"null text", nullptr, &supplier, 11},
        {"no supplier", U(L"abcd"), nullptr, 11},
        {"font size 0", U(L"abcd"), &supplier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with values of their own, and the layout rectangle starts at (10,
        // 10). Zeros afterwards therefore show that the function wrote them, and that it neither
        // skipped the outputs nor returned an empty rectangle at the layout's origin.
        RectT<float> text(1, 2, 3, 4), label(5, 6, 7, 8);
        const RectT<float> both = UI_HotText::UI_TextRectStatic(RectT<float>(10, 10, 100, 20), kControlAlignCenter,
                                                                c.text, U(L"u"), c.size, c.supplier, &text, &label,
                                                                nullptr);
        EXPECT_EQ("0,0 0x0", RectText(both));
        EXPECT_EQ("0,0 0x0", RectText(text));
        EXPECT_EQ("0,0 0x0", RectText(label));
    }
}

// The table encodes a precedence. Disabled beats focus, and focus beats mouse over, for the text
// and its underline. The label knows only enabled (282) and disabled (283). The fill follows the
// focus bit alone, so a disabled hot text that has the focus is still filled.
TEST(HotTextDrawing, EachStatePaintsItsColoursAndTheFocusFillShowsWheneverFocused)
{
    ScHotTextColours colours;
    struct Case {
        const char* name;
        unsigned state;
        unsigned text, underline, label;
        bool fill;
    } const cases[] = {
        {"plain", 0, 220, 224, 282, false},
        {"mouse over", kStateMouseOver, 221, 225, 282, false},
        {"focused", kStateFocus, 223, 227, 282, true},
        {"focused and over", kStateFocus | kStateMouseOver, 223, 227, 282, true},
        {"disabled", kStateDisabled, 222, 226, 283, false},
        {"disabled and over", kStateDisabled | kStateMouseOver, 222, 226, 283, false},
        {"disabled and focused", kStateDisabled | kStateFocus, 222, 226, 283, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Painting p;
        Paint(p, RectT<float>(0, 0, 100, 20), kControlAlignCenter, c.state, L"abcd", L"u");
        const std::vector<const SurfaceCall*> texts = p.surface.Of(SurfaceCall::kText);
        // The text is drawn first and the label second, and the indices below depend on it. The
        // assertion stops the test before a missing call could be indexed.
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(c.text, IdOf(texts[0]->colour));
        EXPECT_EQ(c.label, IdOf(texts[1]->colour));
        const SurfaceCall* stroke = p.Only(SurfaceCall::kStroke);
        ASSERT_NE(nullptr, stroke);
        EXPECT_EQ(c.underline, IdOf(stroke->colour));
        const std::vector<const SurfaceCall*> fills = p.surface.Of(SurfaceCall::kFill);
        // Checks the count in both directions, so a fill in an unfocused state fails too. With the
        // text at 23.625 and 40 wide, the fill runs from 21.625 to 64.625 and ends before the
        // label, which starts at 66.375.
        ASSERT_EQ(c.fill ? 1u : 0u, fills.size());
        if (c.fill) {
            EXPECT_EQ(228u, IdOf(fills[0]->colour));
            // The text rectangle widened by 2 on the left and 1 on the right,
            // painted before the text.
            EXPECT_EQ(std::vector<PathOp>({Move(21.625f, 0), Line(64.625f, 0), Line(64.625f, 20),
                                           Line(21.625f, 20), Close()}),
                      fills[0]->path);
            EXPECT_LT(p.IndexOf(SurfaceCall::kFill), p.IndexOf(SurfaceCall::kText));
        }
        // Depth 0 means that each state saved on the surface was restored, whichever path the
        // drawing took.
        EXPECT_EQ(0, p.surface.Depth());
    }
}

TEST(HotTextDrawing, TextLabelAndDottedUnderlineSitOnTheBaselineOfTheTextRectangle)
{
    ScHotTextColours colours;
    Painting p;
    Paint(p, RectT<float>(0, 0, 100, 20), kControlAlignCenter, 0, L"abcd", L"u", nullptr,
          zarnui::pinxel::kTruncateEndEllipsis);
    ASSERT_FALSE(p.surface.calls.empty());
    // Saved first, smoothed and clipped to the rectangle; restored at the end.
    EXPECT_EQ(SurfaceCall::kPush, p.surface.calls.front().kind);
    EXPECT_EQ(SurfaceCall::kPop, p.surface.calls.back().kind);
    const SurfaceCall* clip = p.Only(SurfaceCall::kClip);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(std::vector<PathOp>({Rect(0, 0, 100, 20)}), clip->path);

    // Baseline: round(0 + (20 - 12) / 2 + 9) = 13.
    const std::vector<const SurfaceCall*> texts = p.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(u"abcd", texts[0]->text);
    EXPECT_EQ(PointT<float>(23.625f, 13), texts[0]->point);
    EXPECT_EQ(kTextAlignLeft, texts[0]->align);
    EXPECT_EQ(kTruncateEndEllipsis, texts[0]->truncation);
    // 100 - 10 = 90. Neither the gap nor the insets are taken off, so this width for truncation is
    // larger than the 40 of the text rectangle.
    EXPECT_EQ(90.0f, texts[0]->width); // the rectangle's width less the label's
    const UTF16String& family = zarnui::ui::GetFontName(zarnui::ui::kUIText6);
    EXPECT_EQ(std::u16string(family.begin(), family.end()), texts[0]->fontFamily);
    EXPECT_EQ(11.0f, texts[0]->fontSize);
    // The label ends at its rectangle's right edge.
    EXPECT_EQ(u"u", texts[1]->text);
    // The label's rectangle starts at 66.375 and is 10 wide, so a right-aligned label is anchored
    // at 76.375. Text and label share the baseline at 13.
    EXPECT_EQ(PointT<float>(76.375f, 13), texts[1]->point);
    EXPECT_EQ(kTextAlignRight, texts[1]->align);
    EXPECT_EQ(kTruncateNone, texts[1]->truncation);

    // Two units under the baseline, from the text's left, one pixel on, one
    // off, drawn unsmoothed at unit scale.
    const SurfaceCall* stroke = p.Only(SurfaceCall::kStroke);
    ASSERT_NE(nullptr, stroke);
    // The line is 40.5 long for a text 40 wide: it goes half a unit past the text's right edge at
    // 63.625. With dashes of one on and one off, 40 units hold 20 dots and gaps, and the extra
    // half begins another dot.
    EXPECT_EQ(std::vector<PathOp>({Move(23.625f, 15), Line(64.125f, 15)}), stroke->path);
    EXPECT_EQ(1.0f, stroke->width);
    ASSERT_EQ(1u, p.surface.strokeDashes.size());
    EXPECT_EQ(std::vector<float>({1, 1}), p.surface.strokeDashes[0]);
    // Smoothing is switched between the two: the text is drawn with policy 1 and the underline
    // with policy 0. Both positions exist here, as the calls were asserted above.
    EXPECT_EQ(0, p.AntiAliasAt(p.IndexOf(SurfaceCall::kStroke)));
    EXPECT_EQ(1, p.AntiAliasAt(p.IndexOf(SurfaceCall::kText)));
}

TEST(HotTextDrawing, RightAlignedDotsStartAtTheRightEndAndMagnifiedOnesStaySmooth)
{
    {
        SCOPED_TRACE("right-aligned");
        Painting p;
        Paint(p, RectT<float>(0, 0, 100, 20), kControlAlignRightBottom, 0, L"abcd", nullptr);
        const SurfaceCall* stroke = p.Only(SurfaceCall::kStroke);
        ASSERT_NE(nullptr, stroke);
        // The line is drawn backwards, from the right inset edge at 98 to 98 - 40.5 = 57.5. The
        // dash pattern starts where the line starts, so the direction decides which end of the
        // text is sure to begin with a dot.
        EXPECT_EQ(std::vector<PathOp>({Move(98, 15), Line(57.5f, 15)}), stroke->path);
    }
    {
        SCOPED_TRACE("magnified by 2");
        Painting p;
        p.surface.Transform(MatrixT<float>(2, 0, 0, 2, 0, 0));
        // Empties only the log, so that what is left comes from DrawHotText. The scale has to stay
        // in force on the surface; at unit scale the policy found at the stroke would be 0, as in
        // the baseline test, and not 1.
        p.surface.calls.clear();
        Paint(p, RectT<float>(0, 0, 100, 20), kControlAlignLeftTop, 0, L"abcd", nullptr);
        ASSERT_NE(nullptr, p.Only(SurfaceCall::kStroke));
        EXPECT_EQ(1, p.AntiAliasAt(p.IndexOf(SurfaceCall::kStroke)));
    }
}

TEST(HotTextDrawing, NothingWithoutTextAndNoUnderlineUnderAnEmptyOne)
{
    {
        SCOPED_TRACE("null text, focused: not even the focus fill");
        Painting p;
        // The focus state is passed on purpose: it would paint a fill if there were a text. An
        // empty log also shows that the drawing stops before it saves the surface's state.
        Paint(p, RectT<float>(0, 0, 100, 20), kControlAlignCenter, kStateFocus, nullptr, L"u");
        EXPECT_TRUE(p.surface.calls.empty());
    }
    {
        SCOPED_TRACE("font size 0");
        Painting p;
        DrawHotText(RectT<float>(0, 0, 100, 20), kControlAlignCenter, kStateFocus, U(L"abcd"), nullptr, 0,
                    &p.context, false, nullptr, kTruncateNone, nullptr);
        EXPECT_TRUE(p.surface.calls.empty());
    }
    {
        SCOPED_TRACE("empty text: the text call, no underline");
        Painting p;
        // Empty is not the same as null here: the text call is still made, and only the underline,
        // which would have no width to cover, is left out.
        Paint(p, RectT<float>(0, 0, 100, 20), kControlAlignCenter, 0, L"", nullptr);
        EXPECT_EQ(1u, p.surface.Of(SurfaceCall::kText).size());
        EXPECT_TRUE(p.surface.Of(SurfaceCall::kStroke).empty());
        EXPECT_EQ(0, p.surface.Depth());
    }
}

// Draws each state twice, with and without the map, and compares call by call. Only state 0 paints
// with 220, so its text turns to 250; the other states use 221, 223 or 222, which the map does not
// list, and must come out unchanged.
TEST(HotTextDrawing, AColourMapSendingTheValueColourElsewhereChangesOnlyThePlainValue)
{
    ScHotTextColours colours;
    const std::map<unsigned, unsigned> map = {{220, 250}};
    for (unsigned state : {0u, kStateMouseOver, kStateFocus, kStateDisabled, kStateDisabled | kStateFocus}) {
        SCOPED_TRACE("state " + std::to_string(state));
        Painting plain, mapped;
        Paint(plain, RectT<float>(0, 0, 100, 20), kControlAlignLeftTop, state, L"abcd", L"u");
        Paint(mapped, RectT<float>(0, 0, 100, 20), kControlAlignLeftTop, state, L"abcd", L"u", &map);
        // Asserted before the loop because the same index is used in both logs; a map may change
        // colours but not the number of calls.
        ASSERT_EQ(plain.surface.calls.size(), mapped.surface.calls.size());
        for (std::size_t i = 0; i < plain.surface.calls.size(); ++i) {
            const unsigned before = IdOf(plain.surface.calls[i].colour);
            const unsigned after = IdOf(mapped.surface.calls[i].colour);
            EXPECT_EQ(before == 220 ? 250u : before, after) << "call " << i;
        }
    }
}

TEST(HotTextDrawing, InputsOutsideTheContractAreRefusedBeforeAnythingIsDrawn)
{
    Painting p;
    // A typed null pointer selects the same constructor as a real surface would, so the context
    // has a supplier and lacks only the surface.
    RecSurface* noSurface = nullptr;
    Pinxel halfContext(&p.supplier, noSurface);
    const RectT<float> r(0, 0, 100, 20);
    // The lambdas capture by reference, so p, r and halfContext must live until the loop below has
    // run them. Each case has one bad argument and is otherwise valid, which ties the refusal to
    // that argument.
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"no context",
         [&] { DrawHotText(r, kControlAlignLeftTop, 0, U(L"a"), nullptr, 11, nullptr, false, nullptr,
                           kTruncateNone, nullptr); }},
        {"a context without a surface",
         [&] { DrawHotText(r, kControlAlignLeftTop, 0, U(L"a"), nullptr, 11, &halfContext, false, nullptr,
                           kTruncateNone, nullptr); }},
        {"a rectangle of NaN",
         [&] { DrawHotText(RectT<float>(0, kNaN, 10, 10), kControlAlignLeftTop, 0, U(L"a"), nullptr, 11,
                           &p.context, false, nullptr, kTruncateNone, nullptr); }},
        {"an infinite size",
         [&] { DrawHotText(r, kControlAlignLeftTop, 0, U(L"a"), nullptr, kInf, &p.context, false, nullptr,
                           kTruncateNone, nullptr); }},
        {"a negative size",
         [&] { DrawHotText(r, kControlAlignLeftTop, 0, U(L"a"), nullptr, -1, &p.context, false, nullptr,
                           kTruncateNone, nullptr); }},
        {"an alignment outside the list",
         [&] { DrawHotText(r, ControlAlignment(3), 0, U(L"a"), nullptr, 11, &p.context, false, nullptr,
                           kTruncateNone, nullptr); }},
        {"a truncation outside the list",
         [&] { DrawHotText(r, kControlAlignLeftTop, 0, U(L"a"), nullptr, 11, &p.context, false, nullptr,
                           TextTruncation(4), nullptr); }},
        {"the static draw with a size of NaN",
         [&] { UI_HotText::Draw(r, kControlAlignLeftTop, 0, U(L"a"), nullptr, kNaN, &p.context, false, nullptr,
                                kTruncateNone, nullptr); }},
        {"a layout in a rectangle of infinite width",
         [&] { UI_HotText::UI_TextRectStatic(RectT<float>(0, 0, kInf, 10), kControlAlignLeftTop, U(L"a"),
                                             nullptr, 11, &p.supplier, nullptr, nullptr, nullptr); }},
        {"a layout at a size of NaN",
         [&] { UI_HotText::UI_TextRectStatic(r, kControlAlignLeftTop, U(L"a"), nullptr, kNaN, &p.supplier,
                                             nullptr, nullptr, nullptr); }},
        {"a layout with an alignment outside the list",
         [&] { UI_HotText::UI_TextRectStatic(r, ControlAlignment(-1), U(L"a"), nullptr, 11, &p.supplier,
                                             nullptr, nullptr, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_TRUE(p.surface.calls.empty());
    }
    // p is still in scope here, so the count of 0 concerns what the refused calls made: a refusal
    // must not leave a pen, path or other counted object behind.
    EXPECT_EQ(0, LiveObject::Count());
}

TEST_F(HotTextFixture, ClicksBesideTheTextFallThroughToTheParent)
{
    // The text and label take (73.625, 50) to (126.375, 70) of the root.
    struct Case {
        const char* name;
        float x, y;
        const char* target;
    } const cases[] = {
        {"the text", 80, 60, "UI_HotText"},
        {"the gap before the label", 115, 60, "UI_HotText"},
        {"the label", 120, 60, "UI_HotText"},
        {"left of the text", 70, 60, "root"},
        {"right of the label", 130, 60, "root"},
        {"outside the control", 80, 75, "root"},
    };
    // The control covers x from 50 to 150, so 70 and 130 are inside it but outside the text block.
    // The text ends at 113.625 and the label starts at 116.375, which puts 115 in the gap; the gap
    // still counts as a hit. At y 75 the point is below the control, which ends at 70.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.target, PressTarget(c.x, c.y));
    }

    // Without a laid-out text the whole control takes hits.
    hot->SetText(U(L""));
    // The point (55, 60) is in the control but left of the centred text, where a press normally
    // goes to the root. The text is put back before the supplier is taken away, so each of the two
    // causes is tested alone.
    EXPECT_EQ("UI_HotText", PressTarget(55, 60));
    hot->SetText(U(L"abcd"));
    root->supplier = nullptr;
    EXPECT_EQ("UI_HotText", PressTarget(55, 60));
}

TEST_F(HotTextFixture, TheHotTextCursorShowsOnlyOverTheTextAndItsLabelWhileEnabled)
{
    // The list must hold exactly one id, so showing the cursor twice for one dispatch would fail
    // as well.
    EXPECT_EQ(std::vector<int>({18}), CursorsAt(80, 60));
    EXPECT_EQ(std::vector<int>({18}), CursorsAt(120, 60));
    EXPECT_EQ(std::vector<int>(), CursorsAt(70, 60));
    EXPECT_EQ(std::vector<int>(), CursorsAt(130, 60));
    // The root is offered the cursor only when the hot text leaves it.
    rootLog.clear();
    CursorsAt(80, 60);
    for (const std::string& entry : rootLog)
        EXPECT_EQ(std::string::npos, entry.find("cursor")) << entry;

    hot->SetDisabled(true);
    EXPECT_EQ(std::vector<int>(), CursorsAt(80, 60));
    hot->SetDisabled(false);

    // A child of the hot text under the pointer keeps its own cursor.
    EventNodeP child = MakeEventNode("child", RectT<float>(20, 0, 20, 20));
    hot->ChildPushBack(child);
    EXPECT_EQ(std::vector<int>(), CursorsAt(80, 60));
}

TEST_F(HotTextFixture, DrawsTheStateOfTheControlAndNothingWithoutText)
{
    ScHotTextColours colours;
    hot->ReplaceColor(zarnui::ui::UI_Color(220), zarnui::ui::UI_Color(250));
    hot->UI_Draw(&drawing.context);
    std::vector<const SurfaceCall*> texts = drawing.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(250u, IdOf(texts[0]->colour));
    EXPECT_EQ(PointT<float>(23.625f, 13), texts[0]->point); // local coordinates
    EXPECT_EQ(kTruncateNone, texts[0]->truncation);

    drawing.surface.calls.clear();
    hot->SetDisabled(true);
    hot->UI_Draw(&drawing.context);
    texts = drawing.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(222u, IdOf(texts[0]->colour));
    EXPECT_EQ(283u, IdOf(texts[1]->colour));
    // Agrees with the colour table: a disabled hot text looks the same with and without the
    // pointer over it, so there is nothing to repaint. The focus fill still comes and goes while
    // disabled, so a focus change must repaint.
    EXPECT_FALSE(hot->UI_InvalidateOnMouseOverChange(true));
    EXPECT_TRUE(hot->UI_InvalidateOnKeyboardFocusChange(true));
    hot->SetDisabled(false);
    EXPECT_TRUE(hot->UI_InvalidateOnMouseOverChange(true));

    // An empty text draws nothing, also with a label.
    drawing.surface.calls.clear();
    // The control is stricter than DrawHotText, which still makes a text call for an empty string:
    // here neither the text nor the label "u" leaves a single call.
    hot->SetText(U(L""));
    hot->UI_Draw(&drawing.context);
    EXPECT_TRUE(drawing.surface.calls.empty());
}

TEST_F(HotTextFixture, SettersInvalidateOnlyOnChangeAndRefuseWhatIsOutsideTheContract)
{
    // The rows run in order and build on each other: "px" counts as unchanged in the mixin row
    // only because the row before has just set it, and "Bold" likewise. This also shows that both
    // setters of a pair change the same value. Reordering the rows breaks the test.
    struct Change {
        const char* name;
        std::function<void()> same, different;
    } const changes[] = {
        {"text", [&] { hot->SetText(U(L"abcd")); }, [&] { hot->SetText(U(L"abc")); }},
        {"label", [&] { hot->SetTextLabel(U(L"u")); }, [&] { hot->SetTextLabel(U(L"px")); }},
        {"label by the mixin", [&] { hot->SetLabelText(UTF16String(L"px")); },
         [&] { hot->SetLabelText(UTF16String(L"pt")); }},
        {"style", [&] { hot->SetFontStyle(UTF16String()); }, [&] { hot->SetFontStyle(UTF16String(L"Bold")); }},
        {"style by the mixin", [&] { hot->SetFontStyleName(UTF16String(L"Bold")); },
         [&] { hot->SetFontStyleName(UTF16String(L"Italic")); }},
        {"size", [&] { hot->SetFontSize(11); }, [&] { hot->SetFontSize(12); }},
        {"alignment", [&] { hot->SetAlignment(kControlAlignCenter); },
         [&] { hot->SetAlignment(kControlAlignRightBottom); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        hot->invalidations = 0;
        c.same();
        EXPECT_EQ(0, hot->invalidations);
        c.different();
        // Exactly one invalidation per change, so a setter that goes through another setter must
        // not report the change twice.
        EXPECT_EQ(1, hot->invalidations);
    }
    EXPECT_EQ(UTF16String(L"abc"), hot->GetText());
    EXPECT_EQ(UTF16String(L"pt"), hot->GetLabelText());
    EXPECT_EQ(UTF16String(L"Italic"), hot->GetFontStyleName());

    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"a null text", [&] { hot->SetText(nullptr); }},
        {"a null label", [&] { hot->SetTextLabel(nullptr); }},
        {"a size of NaN", [&] { hot->SetFontSize(kNaN); }},
        {"an infinite size", [&] { hot->SetFontSize(kInf); }},
        {"a negative size", [&] { hot->SetFontSize(-3); }},
        {"an alignment outside the list", [&] { hot->SetAlignment(ControlAlignment(7)); }},
        {"a recommended size without a context",
         [&] { hot->UI_GetRecommendedSize(static_cast<Pinxel*>(nullptr)); }},
    };
    // The values checked after this loop are the ones the last change of each kind left behind.
    // They show that a refused setter neither stores its argument nor asks for a repaint.
    hot->invalidations = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(0, hot->invalidations);
    }
    EXPECT_EQ(UTF16String(L"abc"), hot->GetText());
    EXPECT_EQ(UTF16String(L"pt"), hot->GetTextLabel());
    EXPECT_EQ(12.0f, hot->GetFontSize());
    EXPECT_EQ(kControlAlignRightBottom, hot->GetAlignment());
}

TEST_F(HotTextFixture, RecommendsTheWidthOfTextGapAndLabelAfterTheLeftInsetWhateverItsAlignment)
{
    for (ControlAlignment align : {kControlAlignLeftTop, kControlAlignCenter, kControlAlignRightBottom}) {
        SCOPED_TRACE(int(align));
        hot->SetAlignment(align);
        // 2 + 40 + 2.75 + 10 = 54.75; the inset is counted on the left side only. The height of 20
        // is that of the control and not of the line, which is 12. The alignment moves the block
        // but does not change its width, so all three give the same size.
        EXPECT_EQ(PointT<float>(54.75f, 20), hot->UI_GetRecommendedSize(&drawing.context));
    }
    hot->SetTextLabel(U(L""));
    EXPECT_EQ(PointT<float>(42, 20), hot->UI_GetRecommendedSize(&drawing.context));
    // With an empty label this rectangle is the whole control in local coordinates, not the
    // zero-width rectangle that the static layout gives for an empty label.
    EXPECT_EQ("0,0 100x20", RectText(hot->GetLabelTextRect()));
}

TEST(HotTextButton, DrawsItsTextAsLeftAlignedHotTextWithItsTruncationAndNoLabel)
{
    ScHotTextColours colours;
    TestNodeManager manager;
    intrusive_ptr<UI_HotTextButton> button(new UI_HotTextButton);
    EXPECT_EQ("UI_HotTextButton", button->UI_GetNodeID());
    EXPECT_EQ(kTruncateEndEllipsis, button->GetTextTruncation());
    button->UI_SetLocalRectF(RectT<float>(30, 30, 100, 20));
    Painting p;
    button->UI_Draw(&p.context);
    // A new button has no text yet, so the first draw must leave the log empty. This also means
    // that the calls found below all come from the second draw.
    EXPECT_TRUE(p.surface.calls.empty());

    button->SetText(U(L"abcd"));
    button->ReplaceColor(zarnui::ui::UI_Color(220), zarnui::ui::UI_Color(250));
    button->UI_Draw(&p.context);
    // Exactly one text call proves that no label is drawn. With no label to take off, the width
    // for truncation is the full 100 of the button, and the text starts at the left inset of 2.
    const SurfaceCall* text = p.Only(SurfaceCall::kText);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(250u, IdOf(text->colour));
    EXPECT_EQ(PointT<float>(2, 13), text->point);
    EXPECT_EQ(kTruncateEndEllipsis, text->truncation);
    EXPECT_EQ(100.0f, text->width);
    const SurfaceCall* stroke = p.Only(SurfaceCall::kStroke);
    ASSERT_NE(nullptr, stroke);
    // The map sends only 220 elsewhere, so the underline keeps its own plain colour.
    EXPECT_EQ(224u, IdOf(stroke->colour));
}

// The width is 40 + 2 = 42. The height is 14 until the button itself is higher: at 20 it stays 20.
// Laying the button out at the recommended size and asking again gives the same answer, whereas
// adding 2 to the current height each time would turn 14 into 16 and grow with every layout.
TEST(HotTextButton, RecommendsItsTextWidthPlusTwoAndAHeightThatSettles)
{
    TestNodeManager manager;
    RecSupplier supplier;
    intrusive_ptr<UI_HotTextButton> button(new UI_HotTextButton);
    Recording r;
    EXPECT_EQ(PointT<float>(0, 0), button->UI_GetRecommendedSize(&supplier));
    button->SetText(U(L"abcd"));
    // The line is 12 high: 14 with the 2 added.
    EXPECT_EQ(PointT<float>(42, 14), button->UI_GetRecommendedSize(&supplier));
    button->UI_SetLocalRectF(RectT<float>(0, 0, 42, 14));
    EXPECT_EQ(PointT<float>(42, 14), button->UI_GetRecommendedSize(&r.context));
    button->UI_SetLocalRectF(RectT<float>(0, 0, 42, 20));
    EXPECT_EQ(PointT<float>(42, 20), button->UI_GetRecommendedSize(&supplier));
    // Size 0 is accepted, unlike a negative one, and means no size at all even though the text is
    // set. It also stays in place for the refusals below, which must leave it at 0.
    button->SetFontSize(0);
    EXPECT_EQ(PointT<float>(0, 0), button->UI_GetRecommendedSize(&supplier));

    // The casts on the null pointers choose between the overload that takes a supplier and the one
    // that takes a context, so each is refused on its own account.
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"a null text", [&] { button->SetText(nullptr); }},
        {"a size of NaN", [&] { button->SetFontSize(kNaN); }},
        {"a truncation outside the list", [&] { button->SetTextTruncation(TextTruncation(9)); }},
        {"no supplier", [&] { button->UI_GetRecommendedSize(static_cast<const SupplierInterface*>(nullptr)); }},
        {"no context", [&] { button->UI_GetRecommendedSize(static_cast<Pinxel*>(nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
    }
    EXPECT_EQ(UTF16String(L"abcd"), button->GetText());
    // For the button the mixin's label text is the button's own text. This differs from the hot
    // text, where GetLabelText gives the short label beside the text.
    EXPECT_EQ(UTF16String(L"abcd"), button->GetLabelText());
    EXPECT_EQ(0.0f, button->GetFontSize());
    EXPECT_EQ(kTruncateEndEllipsis, button->GetTextTruncation());
}

// The first press and release are both inside the button, at (200, 200) to (260, 220), and give
// one notification. The second press leaves it before the release. The log is not cleared in
// between, so finding the same single entry shows that the second release added nothing.
TEST_F(ButtonFixture, AHotTextButtonClickActsAsAButtonClick)
{
    intrusive_ptr<UI_HotTextButton> hotButton(new UI_HotTextButton);
    hotButton->SetText(U(L"Reset"));
    hotButton->UI_SetLocalRectF(RectT<float>(200, 200, 60, 20));
    hotButton->UI_Show(true);
    root->ChildPushBack(hotButton);
    Log clicks;
    hotButton->NotifyWhenChanged(ChangedLogger(&clicks));
    Press(220, 210);
    Release(220, 210);
    EXPECT_EQ(Log({"changed 0 0"}), clicks);
    Press(220, 210);
    Move(300, 300);
    Release(300, 300); // released elsewhere: no action
    EXPECT_EQ(Log({"changed 0 0"}), clicks);
}
