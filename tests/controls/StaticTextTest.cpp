// Static texts and static images: which setters repaint, the line endings a
// multi-line label keeps, the colour of each state, the strip of the
// rectangle that is hit, the recommended sizes, the drawing calls (recorded)
// and what reaches pixels on a GDI+ surface (disabled colours, the shadow's
// side, several lines, the supplied image and its opacity), and what a host
// may not hand them.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "UI_GeometryUtils.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::ControlAlignment;
using zarnui::controls::kControlAlignCenter;
using zarnui::controls::kControlAlignLeftTop;
using zarnui::controls::kControlAlignRightBottom;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::controls::UI_StaticImage;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextControlBase;
using zarnui::ui::UI_ConstMessage;
using zarnui::ui::UI_ConstMessageFunction;
using zarnui::ui::UI_ConstMessageFunctionP;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

UTF16String U(const wchar_t* s) { return UTF16String(s); }

typedef InvalidationCounting<UI_StaticText> CountingStaticText;
typedef intrusive_ptr<CountingStaticText> CountingStaticTextP;

// Makes GetImage callable from the tests, which need to see that no image was supplied.
class CountingStaticImage : public InvalidationCounting<UI_StaticImage> {
public:
    using UI_StaticImage::GetImage;
};
typedef intrusive_ptr<CountingStaticImage> CountingStaticImageP;

// A root that draws with the supplier it is given, as a window does.
class DrawingRoot : public TestNode {
public:
    explicit DrawingRoot(const SupplierInterface* s) : TestNode("root", RectT<float>(0, 0, 400, 400)), supplier(s) {}
    const SupplierInterface* UI_GetDrawSupplier() const override { return supplier; }
    // Not owned, and open so that a test can set it to null and back while controls hang below the
    // root.
    const SupplierInterface* supplier;
};

CountingStaticTextP MakeText(const wchar_t* text, const RectT<float>& rect)
{
    CountingStaticTextP t(new CountingStaticText);
    // Even an empty text turns the unknown value into a known one, so setting the same text again
    // no longer counts as a change.
    t->SetValue(U(text));
    t->UI_SetLocalRectF(rect);
    t->UI_Show(true);
    // Reset last, so a test counts its own repaints and not those of the set-up.
    t->invalidations = 0;
    return t;
}

class OnePixelImage : public ImageInterface {
public:
    OnePixelImage() { SetKeepAlive(true); }
    long GetWidth() const override { return 1; }
    long GetHeight() const override { return 1; }
};

// Recorded text arrives as char16_t, so expected literals are converted unit by unit. This holds
// where wchar_t is 16 bits wide.
std::u16string U16(const wchar_t* s)
{
    std::u16string out;
    for (; *s; ++s)
        out.push_back(char16_t(*s));
    return out;
}

} // namespace

// --- Static text: state ------------------------------------------------------------------

TEST(StaticTextTest, SettersRepaintOnlyWhenTheyChangeWhatShows)
{
    ScTestTheme theme;
    // Built by hand because MakeText sets a value, and this test needs one that is still unknown.
    CountingStaticTextP t(new CountingStaticText);
    t->UI_SetLocalRectF(RectT<float>(0, 0, 100, 20));
    t->UI_Show(true);
    EXPECT_EQ("UI_StaticText", t->UI_GetNodeID());
    EXPECT_EQ(0x3B, t->GetTextControlFlags().Get());
    EXPECT_TRUE(t->IsValueUnknown());
    EXPECT_EQ(kControlAlignLeftTop, t->GetAlignment());
    EXPECT_EQ(11.0f, t->GetFontSize());
    EXPECT_EQ(kTruncateEndEllipsis, t->GetTextTruncation());
    EXPECT_FALSE(t->GetIsMultiline());
    EXPECT_FALSE(t->GetTextHasShadow());
    EXPECT_EQ(RectT<float>(0, 0, 100, 20), t->GetLabelTextRect());
    // Some cases call through this base reference, so the base class's interface must reach the
    // label's own behaviour.
    UI_TextControlBase& text = *t;

    struct Case {
        const char* name;
        std::function<void()> set;
        // The cases build on each other and must stay in order: "the same alignment" changes
        // nothing just because the case before it set that alignment.
        bool repaints;
    } const cases[] = {
        {"the first value, empty as it was", [&] { t->SetValue(UTF16String()); }, true},
        {"the same value", [&] { t->SetValue(UTF16String()); }, false},
        {"a value", [&] { text.SetLabelText(U(L"Name")); }, true},
        {"the same value by pointer", [&] { t->SetValue(U(L"Name").c_str()); }, false},
        {"alignment", [&] { t->SetAlignment(kControlAlignCenter); }, true},
        {"the same alignment", [&] { t->SetAlignment(kControlAlignCenter); }, false},
        {"shadow", [&] { t->SetTextHasShadow(true); }, true},
        {"multi-line", [&] { t->SetIsMultiline(true); }, true},
        {"multi-line again", [&] { t->SetIsMultiline(true); }, false},
        {"font size", [&] { text.SetFontSize(13); }, true},
        {"the same font size", [&] { text.SetFontSize(13); }, false},
        {"truncation", [&] { text.SetTextTruncation(kTruncatePathEllipsis); }, true},
        {"style", [&] { text.SetFontStyleName(U(L"Bold")); }, true},
        {"the same style by pointer", [&] { t->SetFontStyleName(U(L"Bold").c_str()); }, false},
        {"a custom colour waits for the next paint", [&] { t->SetCustomTextColor(ColorRGBA(1, 0, 0, 1), false); }, false},
        {"so does clearing it", [&] { t->ClearCustomTextColor(false); }, false},
        {"font name (not the label's)", [&] { text.SetFontName(U(L"Arial")); }, false},
    };
    // Resetting the count makes each case answer for its own call. Whether a repaint happened is
    // compared, not how often.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->invalidations = 0;
        c.set();
        EXPECT_EQ(c.repaints, t->invalidations > 0) << t->invalidations;
    }
    EXPECT_EQ(U(L"Name"), t->GetValue());
    EXPECT_EQ(U(L"Name"), text.GetLabelText());
    EXPECT_EQ(kControlAlignCenter, t->GetAlignment());
    EXPECT_EQ(13.0f, text.GetFontSize());
    EXPECT_EQ(kTruncatePathEllipsis, text.GetTextTruncation());
    EXPECT_EQ(U(L"Bold"), text.GetFontStyleName());
    // SetFontName above was accepted without effect: the label draws in the theme's family for its
    // slot, whatever name it was given.
    EXPECT_EQ(zarnui::ui::GetFontName(zarnui::ui::kUIText7), UTF16String(UI_StaticText::GetDefaultFontName()));

    // A style alone makes an unknown value known, and repaints.
    CountingStaticTextP styled(new CountingStaticText);
    styled->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    styled->UI_Show(true);
    styled->invalidations = 0;
    // An empty style equals the present one, yet the call still marks the value as known and
    // repaints. The first value behaves the same way, even when it is empty.
    styled->SetFontStyleName(UTF16String());
    EXPECT_TRUE(styled->IsValueKnown());
    EXPECT_GT(styled->invalidations, 0);
}

TEST(StaticTextTest, AMultiLineLabelKeepsThePlatformLineEndings)
{
    // Holds the three kinds of break. The pair \r\n has to stay one break; converting its two
    // characters one by one would double the line.
    const UTF16String mixed(L"one\ntwo\rthree\r\nfour");
    const UTF16String platform(L"one\r\ntwo\r\nthree\r\nfour");
    struct Case {
        const char* name;
        std::function<void(UI_StaticText&)> steps;
        UTF16String value;
        // Counts calls that changed something. Switching to multi-line and setting a text give 1
        // each, and the conversion of line endings adds none of its own.
        int invalidations; // after the control was made with a known value
    } const cases[] = {
        {"single line keeps its breaks", [&](UI_StaticText& t) { t.SetValue(mixed); }, mixed, 1},
        {"switching on converts the present text",
         [&](UI_StaticText& t) {
             t.SetValue(mixed);
             // The text is converted as part of the switch, so the total is 1 for the value and 1
             // for the switch.
             t.SetIsMultiline(true);
         },
         platform, 2},
        {"a new text while multi-line is converted",
         [&](UI_StaticText& t) {
             t.SetIsMultiline(true);
             t.SetValue(mixed);
         },
         platform, 2},
        {"the shown text in other line endings changes nothing",
         [&](UI_StaticText& t) {
             t.SetIsMultiline(true);
             t.SetValue(mixed);
             // The new text is converted before it is compared. It then equals the stored one, so
             // this third call adds nothing to the count of 2.
             t.SetValue(UTF16String(L"one\ntwo\nthree\nfour"));
         },
         platform, 2},
        {"converting twice changes nothing more",
         [&](UI_StaticText& t) {
             t.SetValue(mixed);
             t.SetIsMultiline(true);
             t.SetIsMultiline(false);
             // The text already has platform endings, so a second conversion must not turn \r\n
             // into something longer. The four calls count 1 each: the value, on, off, on.
             t.SetIsMultiline(true);
         },
         platform, 4},
        {"switching off keeps the text",
         [&](UI_StaticText& t) {
             t.SetIsMultiline(true);
             t.SetValue(mixed);
             // Switching off repaints, the third count, but does not bring the original breaks
             // back.
             t.SetIsMultiline(false);
         },
         platform, 3},
        {"the label slot converts too",
         [&](UI_StaticText& t) {
             t.SetIsMultiline(true);
             // Goes in through the base class, where the text is called a label, and must take the
             // same converting path as SetValue.
             static_cast<UI_TextControlBase&>(t).SetLabelText(UTF16String(L"a\nb"));
         },
         UTF16String(L"a\r\nb"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingStaticTextP t = MakeText(L"", RectT<float>(0, 0, 50, 50));
        c.steps(*t);
        EXPECT_EQ(c.value, t->GetValue());
        EXPECT_EQ(c.invalidations, t->invalidations);
    }
}

TEST(StaticTextTest, TheTextColourFollowsTheStateAndTheCustomColours)
{
    ScTestTheme theme;
    const ColorRGBA red(1, 0, 0, 1), blue(0, 0, 1, 0.5f), white(1, 1, 1, 1);
    struct Case {
        const char* name;
        std::function<void(UI_StaticText&)> steps;
        // The colours expected of one control, first enabled and then disabled. Without a custom
        // colour these are theme slots 282 and 283.
        ColorRGBA enabled, disabled;
    } const cases[] = {
        {"theme", [](UI_StaticText&) {}, TestColour(282), TestColour(283)},
        {"custom", [&](UI_StaticText& t) { t.SetCustomTextColor(red, false); }, red, TestColour(283)},
        {"custom disabled", [&](UI_StaticText& t) { t.SetCustomTextColor(blue, true); }, TestColour(282), blue},
        {"both",
         [&](UI_StaticText& t) {
             t.SetCustomTextColor(red, false);
             t.SetCustomTextColor(blue, true);
         },
         red, blue},
        {"cleared",
         [&](UI_StaticText& t) {
             t.SetCustomTextColor(red, false);
             t.SetCustomTextColor(blue, true);
             // The flag picks which of the two custom colours is cleared: the enabled one falls
             // back to the theme while the disabled one stays blue.
             t.ClearCustomTextColor(false);
         },
         TestColour(282), blue},
        {"a custom colour of white is still custom", [&](UI_StaticText& t) { t.SetCustomTextColor(white, true); },
         TestColour(282), white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingStaticTextP t = MakeText(L"x", RectT<float>(0, 0, 10, 10));
        c.steps(*t);
        EXPECT_EQ(c.enabled, t->GetTextColor());
        // The control is disabled and enabled again, so the colour has to be worked out from the
        // present state and not fixed when it was set.
        t->SetDisabled(true);
        EXPECT_EQ(c.disabled, t->GetTextColor());
        t->SetDisabled(false);
        EXPECT_EQ(c.enabled, t->GetTextColor());
    }
}

TEST(StaticTextTest, OnlyTheStripUnderTheTextIsHit)
{
    // Recording fonts measure 10 units a character: "abcd" is 40 wide.
    Recording rec;
    // No context is passed to a hit test. The control can measure its text just because the root
    // above it offers a drawing supplier.
    intrusive_ptr<DrawingRoot> root(new DrawingRoot(&rec.supplier));
    CountingStaticTextP t = MakeText(L"abcd", RectT<float>(0, 0, 100, 20));
    root->ChildPushBack(t);
    EXPECT_EQ(40.0f, t->GetTextWidth());
    struct Case {
        const char* name;
        ControlAlignment alignment;
        // The strip is as wide as the text and placed by the alignment. In a width of 100 a text
        // of 40 covers 0 to 40, 30 to 70 or 60 to 100; the left edge belongs to it, the right one
        // does not.
        float x;
        bool hit;
    } const cases[] = {
        {"centred, left of the text", kControlAlignCenter, 29.9f, false},
        {"centred, the text's left edge", kControlAlignCenter, 30, true},
        {"centred, inside", kControlAlignCenter, 69.9f, true},
        {"centred, the text's right edge", kControlAlignCenter, 70, false},
        {"left, the rectangle's edge", kControlAlignLeftTop, 0, true},
        {"left, the text's right edge", kControlAlignLeftTop, 40, false},
        {"right, short of the text", kControlAlignRightBottom, 59.9f, false},
        {"right, the text's left edge", kControlAlignRightBottom, 60, true},
        {"right, the rectangle's right edge", kControlAlignRightBottom, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetAlignment(c.alignment);
        EXPECT_EQ(c.hit, t->UI_HitTest(PointT<float>(c.x, 10)));
    }
    // Full height, and never outside the rectangle.
    t->SetAlignment(kControlAlignCenter);
    // Vertically the strip spans the whole rectangle, from 0 up to but not including 20, although
    // the text itself is lower than that.
    EXPECT_TRUE(t->UI_HitTest(PointT<float>(50, 0)));
    EXPECT_FALSE(t->UI_HitTest(PointT<float>(50, 20)));
    EXPECT_FALSE(t->UI_HitTest(PointT<float>(50, -0.1f)));

    // Without a width the whole rectangle is hit: no drawing supplier, an
    // empty text, a font size of 0.
    for (const char* how : {"no supplier", "empty", "size 0"}) {
        SCOPED_TRACE(how);
        // A new control each round, so an emptied text or a size of 0 does not carry over. Older
        // ones stay under the root but do not matter, since the hit test is asked of this control
        // directly.
        CountingStaticTextP w = MakeText(L"abcd", RectT<float>(0, 0, 100, 20));
        w->SetAlignment(kControlAlignCenter);
        root->ChildPushBack(w);
        if (std::string(how) == "no supplier")
            root->supplier = nullptr;
        else if (std::string(how) == "empty")
            w->SetValue(UTF16String());
        else
            w->SetFontSize(0);
        // A width of 0 must mean "not measurable" and not a strip of no width; otherwise such a
        // label could not be hit at all.
        EXPECT_EQ(0.0f, w->GetTextWidth());
        EXPECT_TRUE(w->UI_HitTest(PointT<float>(1, 1)));
        EXPECT_TRUE(w->UI_HitTest(PointT<float>(99.9f, 19.9f)));
        EXPECT_FALSE(w->UI_HitTest(PointT<float>(100, 10)));
        // Puts the supplier back for the next round, which has to fail to measure for its own
        // reason.
        root->supplier = &rec.supplier;
    }
    root->DeleteChildren();
}

TEST(StaticTextTest, TheRecommendedSizeFitsTheText)
{
    // Recording fonts: 10 units a character, ascent 9 and descent 3; a
    // wrapped text measures its height as its width.
    struct Case {
        const char* name;
        const wchar_t* text;
        bool multiline;
        float width;
        // One line ignores the control's width: 4 characters give 40 wide and 9 + 3 = 12 high.
        // Wrapped text takes the control's width and asks for a height: "ab\ncdef" becomes 8
        // characters with its \r\n, hence 80. A width of zero or less gives no size.
        PointT<float> recommended, minimum;
    } const cases[] = {
        {"one line", L"abcd", false, 5, PointT<float>(40, 12), PointT<float>(40, 12)},
        {"empty", L"", false, 50, PointT<float>(0, 0), PointT<float>(0, 0)},
        {"lines", L"ab\ncdef", true, 100, PointT<float>(100, 80), PointT<float>(51, 80)},
        {"lines wider than the control", L"abcdefghij\nk", true, 60, PointT<float>(60, 130), PointT<float>(60, 130)},
        {"lines without width", L"ab\ncd", true, 0, PointT<float>(0, 0), PointT<float>(0, 0)},
        {"lines in a control that is not shown", L"ab\ncd", true, -4, PointT<float>(0, 0), PointT<float>(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        CountingStaticTextP t = MakeText(L"", RectT<float>(0, 0, c.width, 20));
        // Multi-line goes first so that the text set next is converted; the extra \r counts in the
        // measured length, as in 13 characters and 130 for "abcdefghij\nk".
        t->SetIsMultiline(c.multiline);
        t->SetValue(U(c.text));
        EXPECT_EQ(c.recommended, t->UI_GetRecommendedSize(&rec.context));
        EXPECT_EQ(c.minimum, t->UI_GetMinimumRecommendedSize(&rec.context));
        // Measuring may save the surface's state but has to give it back. The two counts are
        // compared as well, so an extra pop cannot hide.
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(rec.surface.Of(SurfaceCall::kPush).size(), rec.surface.Of(SurfaceCall::kPop).size());
    }
    // Measured in the label's font: the family of slot 7, the style, the size.
    Recording rec;
    CountingStaticTextP t = MakeText(L"abcd", RectT<float>(0, 0, 10, 20));
    t->SetFontStyleName(U(L"Italic"));
    // A font size of 0 has no size to recommend, even though the text has four characters.
    t->SetFontSize(0);
    EXPECT_EQ(PointT<float>(0, 0), t->UI_GetRecommendedSize(&rec.context));
    // The size is checked before a font is asked for, so the supplier has made none.
    EXPECT_EQ(0, rec.supplier.fontsMade);
}

// --- Static text: drawing calls ---------------------------------------------------------------

TEST(StaticTextDrawTest, OneLineSitsOnTheCentredBaselineAtTheAlignmentsAnchor)
{
    ScTestTheme theme;
    // Placed away from the origin, so that an anchor or baseline that left out the rectangle's own
    // position would show.
    const RectT<float> r(10, 20, 100, 30);
    const ColorRGBA colour(0.25f, 0.5f, 0.75f, 1);
    const UTF16String text(L"Label");
    struct Case {
        const char* name;
        ControlAlignment alignment;
        // The anchor is the left edge, the middle or the right edge of the rectangle: 10, 10 + 100
        // / 2 = 60, or 10 + 100 = 110. The text alignment then tells to which side of that point
        // the text runs.
        float x;
        TextAlignment textAlignment;
    } const cases[] = {
        {"left", kControlAlignLeftTop, 10, kTextAlignLeft},
        {"centre", kControlAlignCenter, 60, kTextAlignCenter},
        {"right", kControlAlignRightBottom, 110, kTextAlignRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        UI_StaticText::Draw(r, c.alignment, kTruncatePathEllipsis, text.c_str(), 14, colour, &rec.context, false,
                            U(L"Bold").c_str(), false, false);
        EXPECT_EQ(0, rec.surface.Depth());
        ASSERT_EQ(1u, rec.surface.Of(SurfaceCall::kClip).size());
        EXPECT_EQ(std::vector<PathOp>{Rect(10, 20, 100, 30)}, rec.surface.Of(SurfaceCall::kClip)[0]->path);
        ASSERT_EQ(1u, rec.surface.Of(SurfaceCall::kAntiAlias).size());
        // The recorder keeps the smoothing mode in the call's width field, hence the cast to
        // float.
        EXPECT_EQ(float(kAntiAlias), rec.surface.Of(SurfaceCall::kAntiAlias)[0]->width);
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(1u, texts.size());
        const SurfaceCall& call = *texts[0];
        EXPECT_EQ(U16(L"Label"), call.text);
        EXPECT_EQ(colour, call.colour);
        // Ascent 9 and descent 3 centred in 30: the baseline 20 + 9 + 9.
        EXPECT_EQ(PointT<float>(c.x, 38), call.point);
        EXPECT_EQ(c.textAlignment, call.align);
        EXPECT_EQ(kTruncatePathEllipsis, call.truncation);
        // The full width of the rectangle goes along with the text, as the room that truncation
        // has to fit it into.
        EXPECT_EQ(100.0f, call.width);
        EXPECT_EQ(U16(L"Tahoma"), call.fontFamily);
        EXPECT_EQ(14.0f, call.fontSize);
        EXPECT_TRUE(call.fontStyled);
        // The text is drawn inside one saved state, so neither the clip nor the smoothing mode
        // outlasts the call.
        EXPECT_EQ(1, call.depth);
    }
}

TEST(StaticTextDrawTest, TheShadowGoesFirstBelowTheTextOrAboveOnADarkTheme)
{
    struct Case {
        const char* name;
        bool dark, disabled;
        // Added to the shadow's y. On a light theme the shadow lies one unit below the text, on a
        // dark one it lies one unit above.
        float offset;
        unsigned shadowColour;
    } const cases[] = {
        {"light", false, false, 1, 307},
        {"light, disabled", false, true, 1, 308},
        {"dark", true, false, -1, 307},
        {"dark, disabled", true, true, -1, 308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new theme for each case, so that the white set for a dark one does not reach the next.
        // The white icon reference colour is what makes the theme count as dark.
        ScTestTheme theme;
        if (c.dark)
            theme.Get().SetColor(zarnui::ui::kUIColorIconReference, ColorRGBA(1, 1, 1, 1));
        Recording rec;
        const UTF16String text(L"OK");
        // The height of 12 equals ascent plus descent, so nothing is left to centre and the
        // baseline falls on the ascent, 9. The shadow is then at 10 or at 8.
        UI_StaticText::Draw(RectT<float>(0, 0, 50, 12), kControlAlignLeftTop, kTruncateEnd, text.c_str(), 11,
                            ColorRGBA(0, 0, 0, 1), &rec.context, false, nullptr, true, c.disabled);
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(TestColour(c.shadowColour), texts[0]->colour);
        EXPECT_EQ(PointT<float>(0, 9 + c.offset), texts[0]->point);
        EXPECT_EQ(kTruncateEnd, texts[0]->truncation);
        // The text comes second and so lies over its shadow. The disabled flag picks the shadow's
        // colour alone; the text keeps the colour passed in.
        EXPECT_EQ(ColorRGBA(0, 0, 0, 1), texts[1]->colour);
        EXPECT_EQ(PointT<float>(0, 9), texts[1]->point);
        // A null style asks for no styling.
        EXPECT_FALSE(texts[1]->fontStyled);
    }
}

TEST(StaticTextDrawTest, TheControlDrawsItsValueInItsStateAndNothingWithoutOne)
{
    ScTestTheme theme;
    CountingStaticTextP t = MakeText(L"", RectT<float>(0, 0, 80, 16));
    // These differ from the defaults, so the checks below prove that the control hands its own
    // settings to the drawing and not fixed ones.
    t->SetTextHasShadow(true);
    t->SetTextTruncation(kTruncateNone);
    t->SetAlignment(kControlAlignRightBottom);
    {
        Recording rec;
        t->UI_Draw(&rec.context);
        // An empty value leaves no trace, not even a saved state, although a shadow is switched
        // on.
        EXPECT_TRUE(rec.surface.calls.empty());
        EXPECT_EQ(0, rec.supplier.fontsMade);
    }
    t->SetValue(U(L"Name"));
    t->SetDisabled(true);
    Recording rec;
    t->UI_Draw(&rec.context);
    std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(TestColour(308), texts[0]->colour);
    EXPECT_EQ(TestColour(283), texts[1]->colour);
    // The right edge is the anchor, 80, and the baseline is (16 - 12) / 2 + 9 = 11.
    EXPECT_EQ(PointT<float>(80, 11), texts[1]->point);
    EXPECT_EQ(kTextAlignRight, texts[1]->align);
    EXPECT_EQ(kTruncateNone, texts[1]->truncation);
    EXPECT_FALSE(texts[1]->fontStyled); // an empty style is none

    // A custom colour set after the last paint shows at the next one.
    t->SetDisabled(false);
    t->SetCustomTextColor(ColorRGBA(1, 0, 0, 1), false);
    Recording next;
    t->UI_Draw(&next.context);
    // The pointers belong to the recording they were taken from, so the list is filled anew from
    // this one.
    texts = next.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(TestColour(307), texts[0]->colour);
    EXPECT_EQ(ColorRGBA(1, 0, 0, 1), texts[1]->colour);
}

TEST(StaticTextDrawTest, NothingToShowDrawsNothing)
{
    ScTestTheme theme;
    const UTF16String text(L"abc");
    struct Case {
        const char* name;
        // Null is allowed here and means nothing to draw, whereas SetValue refuses a null pointer.
        const unsigned short* text;
        float size;
        RectT<float> rect;
    } const cases[] = {
        {"null text", nullptr, 11, RectT<float>(0, 0, 50, 20)},
        {"font size 0", text.c_str(), 0, RectT<float>(0, 0, 50, 20)},
        {"no width", text.c_str(), 11, RectT<float>(0, 0, 0, 20)},
        {"negative height", text.c_str(), 11, RectT<float>(0, 0, 50, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        // The shadow is asked for too, so neither of the two texts may slip through.
        UI_StaticText::Draw(c.rect, kControlAlignCenter, kTruncateEnd, c.text, c.size, ColorRGBA(0, 0, 0, 1),
                            &rec.context, false, nullptr, true, false);
        EXPECT_TRUE(rec.surface.calls.empty());
        EXPECT_EQ(0, rec.supplier.fontsMade);
    }
}

TEST(StaticTextDrawTest, AFailingDrawingCallLeavesTheSurfaceStateAsItWas)
{
    ScTestTheme theme;
    const UTF16String text(L"abc");
    // Fails the drawing at three different steps, since each leaves something different to be
    // undone.
    for (SurfaceCall::Kind kind : {SurfaceCall::kText, SurfaceCall::kClip, SurfaceCall::kAntiAlias}) {
        SCOPED_TRACE(int(kind));
        Recording rec;
        rec.surface.failing = true;
        rec.surface.failKind = kind;
        // The error passes through Draw to the caller; it is not swallowed on the way.
        EXPECT_THROW(UI_StaticText::Draw(RectT<float>(0, 0, 50, 20), kControlAlignCenter, kTruncateEnd, text.c_str(),
                                         11, ColorRGBA(0, 0, 0, 1), &rec.context, false, nullptr, true, false),
                     std::runtime_error);
        // The saved state has to be given back while the exception unwinds, and the objects made
        // for the drawing let go. That calls for owners on the stack and not for clean-up lines at
        // the end of Draw.
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(0, LiveObject::Count());
    }
}

// --- Static text: pixels -------------------------------------------------------------------------

namespace {

class StaticTextPixelsTest : public GdiDrawingTest {
protected:
    // The first and last rows holding a pixel of exactly the colour.
    struct Rows {
        // Both rows stay at -1 when the colour is not found, so a test checks the count before it
        // relies on them.
        int top = -1, bottom = -1, count = 0;
    };
    // Counts exact matches alone: the blended pixels at a glyph's smoothed edges are left out,
    // which keeps text and shadow apart.
    static Rows RowsOf(Canvas& canvas, Argb colour)
    {
        Rows rows;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (canvas.Pixel(x, y) == colour) {
                    rows.top = rows.top < 0 ? y : rows.top;
                    rows.bottom = y;
                    ++rows.count;
                }
        return rows;
    }
    // The rows holding any ink, in runs: [first, last] of each run.
    static std::vector<std::pair<int, int>> InkBands(Canvas& canvas)
    {
        // A row holding ink joins the last band if it follows directly and otherwise opens a new
        // one. Ink in rows 2 to 5 and 8 gives [2, 5] and [8, 8].
        std::vector<std::pair<int, int>> bands;
        for (int y = 0; y < canvas.Height(); ++y) {
            bool ink = false;
            // Stops at the first pixel with a non-zero alpha; one is enough to mark the row.
            for (int x = 0; x < canvas.Width() && !ink; ++x)
                ink = (canvas.Pixel(x, y) >> 24) != 0;
            if (!ink)
                continue;
            if (!bands.empty() && bands.back().second == y - 1)
                bands.back().second = y;
            else
                bands.push_back(std::make_pair(y, y));
        }
        return bands;
    }
};

} // namespace

TEST_F(StaticTextPixelsTest, ADisabledLabelAndItsShadowShowInTheThemesDisabledColours)
{
    struct Case {
        const char* name;
        bool dark, disabled;
        unsigned text, shadow;
    } const cases[] = {
        {"enabled, light theme: shadow below", false, false, 282, 307},
        {"disabled, dark theme: shadow above", true, true, 283, 308},
        {"disabled, light theme", false, true, 283, 308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScTestTheme theme;
        // Two colours a glyph's edges cannot blend into each other.
        theme.Get().SetColor(c.text, c.dark ? ColorRGBA(1, 1, 0.9f, 1) : ColorRGBA(0, 0, 0.6f, 1));
        theme.Get().SetColor(c.shadow, ColorRGBA(0.9f, 0, 0, 1));
        if (c.dark)
            theme.Get().SetColor(zarnui::ui::kUIColorIconReference, ColorRGBA(1, 1, 1, 1));
        // Makes sure the colour set above really switched the theme; otherwise the test would look
        // for the shadow on the wrong side.
        ASSERT_EQ(c.dark ? zarnui::ui::kIconTypeDark : zarnui::ui::kIconTypeNormal, zarnui::ui::GetIconType());

        intrusive_ptr<UI_StaticText> label(new UI_StaticText);
        label->UI_SetLocalRectF(RectT<float>(0, 0, 100, 40));
        label->UI_Show(true);
        // The flat tops and feet of an H fill whole rows with the pure colour, so its first and
        // last rows can be found exactly.
        label->SetValue(U(L"HHH"));
        label->SetFontSize(20);
        label->SetTextHasShadow(true);
        label->SetDisabled(c.disabled);
        Canvas canvas(Supplier(), 100, 40);
        Pinxel context(Supplier(), canvas.Surface());
        label->UI_Draw(&context);

        const Rows text = RowsOf(canvas, ToArgb(theme.Get().GetColor(c.text)));
        const Rows shadow = RowsOf(canvas, ToArgb(theme.Get().GetColor(c.shadow)));
        // Enough pixels of both colours must be there. Without this, rows left at -1 would be
        // compared as if they were positions.
        ASSERT_GT(text.count, 20);
        ASSERT_GT(shadow.count, 3);
        // The text covers most of its shadow, so what shows is the row that sticks out: one above
        // the text's top on a dark theme, one below its bottom on a light one.
        if (c.dark)
            EXPECT_EQ(text.top - 1, shadow.top);
        else
            EXPECT_EQ(text.bottom + 1, shadow.bottom);
    }
}

TEST_F(StaticTextPixelsTest, MultiLineTextWrapsIntoSeparateLinesOneLineDoesNot)
{
    ScTestTheme theme;
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    label->UI_SetLocalRectF(RectT<float>(0, 0, 120, 60));
    label->UI_Show(true);
    label->SetTextTruncation(kTruncateNone);
    // Set before the switch to multi-line, so the three lines also depend on the conversion of
    // text already present.
    label->SetValue(U(L"HH\nHH\nHH"));
    label->SetIsMultiline(true);
    {
        Canvas canvas(Supplier(), 120, 60);
        Pinxel context(Supplier(), canvas.Surface());
        label->UI_Draw(&context);
        const std::vector<std::pair<int, int>> bands = InkBands(canvas);
        // Three lines give three runs of inked rows with blank rows between them; drawn as a
        // single line they would share one run.
        ASSERT_EQ(3u, bands.size());
        EXPECT_LT(bands[0].first, 4); // from the top, not centred
    }
    // Wrapped at the width: one long line of words becomes several.
    label->SetValue(U(L"Wrapping words across lines"));
    // The label is now half as wide as the canvas, and this text has no break of its own, so a
    // second band can come from wrapping alone.
    label->UI_SetLocalRectF(RectT<float>(0, 0, 60, 60));
    {
        Canvas canvas(Supplier(), 120, 60);
        Pinxel context(Supplier(), canvas.Surface());
        label->UI_Draw(&context);
        // The exact number of lines depends on the font's metrics, so at least two are asked for.
        EXPECT_GE(InkBands(canvas).size(), 2u);
    }
}

// --- Static image ---------------------------------------------------------------------------------

namespace {

const Argb kPictureRed = 0xFFC80000; // the middle of JX5_PictureTest_N

class StaticImageTest : public GdiDrawingTest {
protected:
    StaticImageTest() : image(new CountingStaticImage)
    {
        // Larger than the 15 x 15 picture, which leaves room beside and below it that has to stay
        // clear.
        image->UI_SetLocalRectF(RectT<float>(0, 0, 40, 30));
        image->UI_Show(true);
    }
    Canvas& Draw()
    {
        // A new canvas for each drawing, so no pixel of an earlier one is left. It is kept in a
        // member, and the reference returned is good until the next call.
        mCanvas.reset(new Canvas(Supplier(), 40, 30));
        Pinxel context(Supplier(), mCanvas->Surface());
        image->UI_Draw(&context);
        return *mCanvas;
    }
    // Answers every request with the image cache's picture, noting the state.
    UI_ConstMessageFunctionP supply = boost::make_shared<UI_ConstMessageFunction>([this](UI_ConstMessage* m) {
        UI_PictureSupplyMessage* s = dynamic_cast<UI_PictureSupplyMessage*>(m);
        // A failed ASSERT returns from the lambda alone. The request then stays without an answer
        // and the test goes on.
        ASSERT_TRUE(s);
        ASSERT_EQ(image.get(), s->GetControl());
        states.push_back(s->GetStateFlags().Get());
        s->SetImage(manager.GetImage(Supplier(), "JX5_PictureTest_N", kImageFilePNG));
    });

    TestNodeManager manager;
    CountingStaticImageP image;
    std::vector<unsigned long> states;
    std::unique_ptr<Canvas> mCanvas;
};

} // namespace

TEST_F(StaticImageTest, WithoutASupplyFunctionNothingIsDrawnWhateverTheName)
{
    EXPECT_EQ("UI_StaticImage", image->UI_GetNodeID());
    EXPECT_EQ(1.0f, image->GetAlpha());
    image->SetImageName("JX5_PictureTest_N");
    struct Case {
        const char* name;
        // Three ways to end up without an image: no function, one without a target that must not
        // be called, and one that leaves the message unanswered.
        UI_ConstMessageFunctionP function;
    } const cases[] = {
        {"none", UI_ConstMessageFunctionP()},
        {"an empty function", boost::make_shared<UI_ConstMessageFunction>()},
        {"a function that answers nothing", boost::make_shared<UI_ConstMessageFunction>([](UI_ConstMessage*) {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetImageSupplyFunction(c.function);
        EXPECT_EQ(RectT<long>(0, 0, 0, 0), image->GetImageRect());
        EXPECT_EQ(nullptr, image->GetImage());
        Canvas& canvas = Draw();
        // A grid of every third pixel is enough to catch a picture, and the first failure ends the
        // test.
        for (int y = 0; y < 30; y += 3)
            for (int x = 0; x < 40; x += 3)
                ASSERT_EQ(0u, canvas.Pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ("JX5_PictureTest_N", image->GetImageName());
}

TEST_F(StaticImageTest, TheSuppliedImageShowsAtTheTopLeftAtItsSizeWithTheAlpha)
{
    image->SetImageSupplyFunction(supply);
    // The size comes from the supplied picture and not from the control's 40 x 30 rectangle: the
    // image is not stretched.
    EXPECT_EQ(RectT<long>(0, 0, 15, 15), image->GetImageRect());
    {
        Canvas& canvas = Draw();
        EXPECT_EQ(ArgbText(kPictureRed), ArgbText(canvas.Pixel(8, 8)));
        // 14 is the last row and column of a picture 15 wide and high; 15 is the first one
        // outside.
        EXPECT_EQ(ArgbText(kPictureRed), ArgbText(canvas.Pixel(14, 14)));
        EXPECT_EQ(ArgbText(0), ArgbText(canvas.Pixel(15, 8)));
        EXPECT_EQ(ArgbText(0), ArgbText(canvas.Pixel(8, 15)));
    }
    image->SetAlpha(0.5f);
    {
        Canvas& canvas = Draw();
        const Argb p = canvas.Pixel(8, 8);
        // Half of 255 is 127.5, so about 0x80, with 2 to spare for rounding. The colour below is
        // unchanged, as opacity touches the alpha alone.
        EXPECT_NEAR(0x80, int(p >> 24), 2) << ArgbText(p);
        EXPECT_EQ(0xC80000u, p & 0xFFFFFF) << ArgbText(p);
    }
    image->SetAlpha(0);
    EXPECT_EQ(0u, Draw().Pixel(8, 8));

    // The supply function hears the control's state.
    states.clear();
    image->SetDisabled(true);
    Draw();
    // The control may ask more than once for one drawing, so the last state noted is the one
    // compared.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(unsigned(UI_StaticImage::kStateDisabled), states.back());
}

TEST_F(StaticImageTest, SettersRepaintOnlyWhenTheyChangeWhatShows)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        // Exact counts here. The cases run in order on one control, and "the same one" relies on
        // the function set just before it.
        int invalidations;
    } const cases[] = {
        {"a supply function", [&] { image->SetImageSupplyFunction(supply); }, 1},
        {"the same one", [&] { image->SetImageSupplyFunction(supply); }, 0},
        {"another one", [&] { image->SetImageSupplyFunction(boost::make_shared<UI_ConstMessageFunction>(*supply)); }, 1},
        {"alpha", [&] { image->SetAlpha(0.25f); }, 1},
        {"the same alpha", [&] { image->SetAlpha(0.25f); }, 0},
        {"an image name is only kept", [&] { image->SetImageName("JX5_ResourceTest"); }, 0},
        {"no supply function", [&] { image->SetImageSupplyFunction(UI_ConstMessageFunctionP()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The functions are told apart by pointer: a copy that does the same thing still counts as
        // another one and repaints.
        image->invalidations = 0;
        c.set();
        EXPECT_EQ(c.invalidations, image->invalidations);
    }
    EXPECT_EQ(0.25f, image->GetAlpha());
}

// --- What a host may not hand them ------------------------------------------------------------------

TEST(StaticControlsMisuseTest, ValuesOutsideTheContractAreRefusedAndChangeNothing)
{
    ScTestTheme theme;
    Recording rec;
    CountingStaticTextP t = MakeText(L"Label", RectT<float>(0, 0, 50, 20));
    intrusive_ptr<UI_StaticImage> image(new UI_StaticImage);
    OnePixelImage picture;
    const UTF16String text(L"abc");
    const ColorRGBA black(0, 0, 0, 1);
    // Supplies good values for what a case does not vary, so a refusal can be traced to the one
    // argument that is wrong.
    auto draw = [&](const RectT<float>& r, ControlAlignment a, TextTruncation tr, Pinxel* context) {
        UI_StaticText::Draw(r, a, tr, text.c_str(), 11, black, context, false, nullptr, false, false);
    };
    const RectT<float> r(0, 0, 50, 20);
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"a null text", [&] { t->SetValue(static_cast<const unsigned short*>(nullptr)); }},
        {"a null style", [&] { t->SetFontStyleName(static_cast<const unsigned short*>(nullptr)); }},
        {"a font size of NaN", [&] { t->SetFontSize(kNaN); }},
        {"a negative font size", [&] { t->SetFontSize(-1); }},
        {"an infinite font size", [&] { t->SetFontSize(kInf); }},
        {"an alignment outside the list", [&] { t->SetAlignment(ControlAlignment(3)); }},
        {"a negative alignment", [&] { t->SetAlignment(ControlAlignment(-1)); }},
        {"a truncation outside the list", [&] { t->SetTextTruncation(TextTruncation(4)); }},
        {"a custom colour of NaN", [&] { t->SetCustomTextColor(ColorRGBA(kNaN, 0, 0, 1), false); }},
        {"an infinite custom disabled colour", [&] { t->SetCustomTextColor(ColorRGBA(0, 0, 0, kInf), true); }},
        {"a recommended size without a context", [&] { t->UI_GetRecommendedSize(nullptr); }},
        {"a minimum size without a context", [&] { t->UI_GetMinimumRecommendedSize(nullptr); }},
        {"text drawn without a context", [&] { draw(r, kControlAlignLeftTop, kTruncateEnd, nullptr); }},
        {"text drawn into NaN", [&] { draw(RectT<float>(kNaN, 0, 50, 20), kControlAlignLeftTop, kTruncateEnd, &rec.context); }},
        {"text drawn infinitely wide",
         [&] { draw(RectT<float>(0, 0, kInf, 20), kControlAlignLeftTop, kTruncateEnd, &rec.context); }},
        {"text drawn with an alignment outside the list",
         [&] { draw(r, ControlAlignment(7), kTruncateEnd, &rec.context); }},
        {"text drawn in a colour of NaN",
         [&] {
             UI_StaticText::Draw(r, kControlAlignLeftTop, kTruncateEnd, text.c_str(), 11, ColorRGBA(0, kNaN, 0, 1),
                                 &rec.context, false, nullptr, false, false);
         }},
        {"text drawn at a size of NaN",
         [&] {
             UI_StaticText::Draw(r, kControlAlignLeftTop, kTruncateEnd, text.c_str(), kNaN, black, &rec.context, false,
                                 nullptr, false, false);
         }},
        {"text drawn at a negative size",
         [&] {
             UI_StaticText::Draw(r, kControlAlignLeftTop, kTruncateEnd, text.c_str(), -3, black, &rec.context, true,
                                 nullptr, false, false);
         }},
        {"text drawn with a truncation outside the list",
         [&] { draw(r, kControlAlignCenter, TextTruncation(-2), &rec.context); }},
        {"an alpha of NaN", [&] { image->SetAlpha(kNaN); }},
        {"a negative alpha", [&] { image->SetAlpha(-0.1f); }},
        {"an alpha above 1", [&] { image->SetAlpha(1.5f); }},
        {"an image drawn without a context", [&] { UI_StaticImage::Draw(picture, 1, nullptr); }},
    };
    // Sums up both controls in one string. The repaint count is part of it, so a refused setter
    // may not even invalidate, and the colour, the sizes and the two text lengths show a value
    // taken over too early.
    const auto shape = [&] {
        return std::to_string(t->invalidations) + " " + std::to_string(t->GetFontSize()) + " " +
               std::to_string(int(t->GetAlignment())) + " " + std::to_string(int(t->GetTextTruncation())) + " " +
               std::to_string(t->GetTextColor().red) + " " + std::to_string(image->GetAlpha()) + " " +
               std::to_string(t->GetValue().size()) + " " + std::to_string(t->GetFontStyleName().size());
    };
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check has to precede the change, as the state is compared right after the error.
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, shape());
        // One recording serves the whole table, so a drawing refused late would leave calls behind
        // for this and the later cases.
        EXPECT_TRUE(rec.surface.calls.empty());
    }
    // The values beside the refused ones are taken.
    t->SetFontSize(0);
    image->SetAlpha(0);
    t->SetAlignment(kControlAlignRightBottom);
    EXPECT_EQ(0.0f, t->GetFontSize());
    EXPECT_EQ(0.0f, image->GetAlpha());
    EXPECT_EQ(kControlAlignRightBottom, t->GetAlignment());
}
