// Text crawls on a plain node tree with the recording back end (ten units
// a character, ascent 9, descent 3) and their timers fired by hand: how
// the markup wraps into lines, how lines fade at the edges, how the crawl
// starts, pauses, comes to rest or starts over, and that thousands of
// hostile texts lay out quickly on the recording and on the GDI+ back end.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "MutatedInputs.h"
#include "ThreadCpuTime.h"

#include "UI_NodeTimer.h"
#include "UI_TextCrawl.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::TextCrawlLine;
using zarnui::controls::UI_TextCrawl;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each UTF-16 unit is cut to one char, which keeps ASCII test texts intact and would garble
// others. Two overloads are needed because the recorder and the control use different string
// types.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
std::string Narrow(const UTF16String& s) { return std::string(s.begin(), s.end()); }

// A font of the recording back end that keeps the style it was asked for.
class StyledFont : public RecFont {
public:
    // The style may be null, which leaves the string empty; the loop tests the pointer before it
    // reads through it.
    StyledFont(float a, float d, const unsigned short* s) : RecFont(a, d)
    {
        for (const unsigned short* p = s; p && *p; ++p)
            style.push_back(char(*p));
    }
    std::string style;
};

class StyledSupplier : public RecSupplier {
public:
    // This makes a StyledFont, so that Describe can show the style, and fills in the family, size
    // and styled fields for checks that read them from the font.
    FontInterface* NewFont(const unsigned short* family, const unsigned short* style, float size) const override
    {
        ++fontsMade;
        StyledFont* f = new StyledFont(ascent, descent, style);
        for (const unsigned short* p = family; p && *p; ++p)
            f->family.push_back(char16_t(*p));
        // This records whether a style was passed at all, so a pointer to an empty string counts
        // as styled too.
        f->styled = style != nullptr;
        f->size = size;
        return f;
    }
};

struct StyledRecording {
    StyledSupplier supplier;
    RecSurface surface;
    // The context is given the addresses of the two members above, so they must stay declared
    // before it.
    Pinxel context{&supplier, &surface};
    StyledRecording()
    {
        // Supplier and surface are members and not heap objects, so the release of a last
        // reference must not delete them.
        supplier.SetKeepAlive(true);
        surface.SetKeepAlive(true);
    }
};

// The using declarations make inherited members callable from the tests, which lets them wrap text
// without painting and read the lines, the height and the offset.
class Crawl : public InvalidationCounting<UI_TextCrawl> {
public:
    using UI_TextCrawl::GetLines;
    using UI_TextCrawl::GetOffset;
    using UI_TextCrawl::GetTextHeight;
    using UI_TextCrawl::ReflowText;
    const zarnui::ui::NodeTimerList& InstalledTimers() const { return mTimers; }
};
typedef intrusive_ptr<Crawl> CrawlP;

// "text@baseline size style" for each line.
std::vector<std::string> Describe(const std::vector<TextCrawlLine>& lines)
{
    std::vector<std::string> out;
    for (const TextCrawlLine& line : lines) {
        // A line whose font is missing or comes from another supplier gives a null pointer here
        // and is shown with "?" in place of its size.
        const StyledFont* font = dynamic_cast<const StyledFont*>(line.font.get());
        out.push_back(Narrow(line.text) + "@" + Fmt(line.baseline) + " " + (font ? Fmt(font->size) : "?") +
                      (font && !font->style.empty() ? " " + font->style : ""));
    }
    return out;
}

// A crawl of 100 x 50 at (10, 20) in a root that keeps timers like a window.
class TextCrawlFixture : public ::testing::Test {
protected:
    TextCrawlFixture()
    {
        root = TimerRootP(new TimerRoot);
        // Timer ids are handed out counting down, and the crawl draws its two when it is
        // constructed: first the delay timer's, then the frame timer's. With a probe of 100 they
        // are 99 and 98. Taking another id between the probe and the crawl, or swapping the order
        // in the crawl, would make Live look for the wrong timers.
        const long probe = manager.GetUniqueTimerID();
        crawl = CrawlP(new Crawl);
        delayTimer = probe - 1;
        frameTimer = probe - 2;
        crawl->UI_SetLocalRectF(RectT<float>(10, 20, 100, 50));
        crawl->UI_Show(true);
        root->ChildPushBack(crawl);
    }

    void SetText(const wchar_t* text) { crawl->SetCrawlText(UTF16String(text).c_str()); }
    // Wraps the text directly, without a paint, so neither the crawl's start nor its offset plays
    // a part in the result.
    std::vector<std::string> Reflow(const wchar_t* text, float width)
    {
        crawl->UI_SetLocalRectF(RectT<float>(0, 0, width, 50));
        SetText(text);
        crawl->ReflowText(&rec.context);
        return Describe(crawl->GetLines());
    }
    void Paint()
    {
        // Clearing the record first means that whatever a test reads afterwards comes from the
        // latest paint alone.
        rec.surface.calls.clear();
        crawl->UI_Draw(&rec.context);
    }
    std::vector<std::string> DrawnTexts() const
    {
        std::vector<std::string> out;
        for (const SurfaceCall* c : rec.surface.Of(SurfaceCall::kText))
            out.push_back(Narrow(c->text));
        return out;
    }
    // The crawl's timer of the id that the root still runs, or null.
    zarnui::ui::UI_NodeTimerData* Live(long id)
    {
        // The crawl's own list is not proof that a timer runs, so a record counts only if the
        // root's timers know it as well.
        for (zarnui::ui::UI_NodeTimerData* record : crawl->InstalledTimers())
            if (root->Timers().GetTimerData(record) && record->GetID() == id)
                return record;
        return nullptr;
    }
    // Sends the timer through the root, as a window would. The result is false both when the timer
    // is not running and when nobody handles it.
    bool Fire(long id)
    {
        zarnui::ui::UI_NodeTimerData* record = Live(id);
        return record && root->UI_DispatchPossibleTimer(record);
    }

    TestNodeManager manager;
    StyledRecording rec;
    TimerRootP root;
    CrawlP crawl;
    long delayTimer = 0;
    long frameTimer = 0;
};

} // namespace

TEST(TextCrawlConstants, TheExportedDefaultsAreThoseOfANewCrawl)
{
    // Taking the addresses links against the library's exported constants.
    const int* rate = &UI_TextCrawl::DEFAULT_CRAWL_RATE;
    const int* spacing = &UI_TextCrawl::DEFAULT_LINE_SPACING;
    EXPECT_EQ(15, *rate);
    EXPECT_EQ(13, *spacing);
    TestNodeManager manager;
    intrusive_ptr<UI_TextCrawl> crawl(new UI_TextCrawl);
    EXPECT_EQ(15.0f, crawl->GetCrawlRate());
    EXPECT_EQ(13.0f, crawl->GetLineSpacing());
    EXPECT_EQ(11.0f, crawl->GetFontSize());
    // A negative initial offset is not a position. It makes the first paint begin at the view's
    // height less the fade distance, for example 50 - 10 = 40.
    EXPECT_EQ(-1.0f, crawl->GetInitialOffset());
    EXPECT_EQ("UI_TextCrawl", crawl->UI_GetNodeID());
    EXPECT_FALSE(crawl->UI_IsPlaying());
}

TEST_F(TextCrawlFixture, TheMarkupWrapsIntoLinesOfTheirParagraphsFonts)
{
    // The table below keeps a pointer into this string, so it has to be a named variable that
    // outlives the cases.
    const std::wstring longWord = L"ab " + std::wstring(3000, L'w');
    struct Case {
        const char* name;
        // Tags count only at the start of a paragraph, and the first unknown one ends them: in
        // "<B><X><S4>t" the bold applies, while "<X><S4>t" is text. Sizes are added to the crawl's
        // 11, so S4 gives 15 and S-2 gives 9, held within 1 to 256.
        const wchar_t* text;
        // At ten units a character, "aaa bbb" is 70 wide: it fits a view of 75 but wraps at
        // exactly 70. A word too wide for the view is cut: at width 50, five characters reach the
        // edge and a sixth is kept; at 95 it is ten and an eleventh.
        float width;
        // Baselines go up by the line spacing of 13. P adds space once, above its paragraph: 13 +
        // 13 + 7 = 33. L widens each line of its paragraph: 18, 36, and then 36 + 13 = 49 for the
        // plain one after it.
        std::vector<std::string> lines;
    } const cases[] = {
        {"bold and four larger, then a plain paragraph", L"<B><S4>Title\rplain", 200,
         {"Title@13 15 Bold", "plain@26 11"}},
        {"an unknown tag stays as text", L"<X>hello", 200, {"<X>hello@13 11"}},
        {"a space after the angle bracket stays as text", L"< B>hi", 200, {"< B>hi@13 11"}},
        {"an unknown tag ends the run", L"<B><X><S4>t", 200, {"<X><S4>t@13 11 Bold"}},
        {"an angle bracket never closed stays as text", L"<S4", 200, {"<S4@13 11"}},
        {"a line break inside a tag ends it as text", L"<S4\r>x", 200, {"<S4@13 11", ">x@26 11"}},
        {"italic and bold", L"<I><B>x", 200, {"x@13 11 Bold Italic"}},
        {"italic", L"<I>x", 200, {"x@13 11 Italic"}},
        {"a fractional size and a signed one", L"<S4.5>a\r<S-2>b", 200, {"a@13 15.5", "b@26 9"}},
        {"a size that cannot be read adds nothing", L"<Sbig>a\r<S>b", 200, {"a@13 11", "b@26 11"}},
        {"a size below 1 gives 1", L"<S-20>small", 200, {"small@13 1"}},
        {"a huge size gives the largest", L"<S1e30>big", 20000, {"big@13 256"}},
        {"extra space above a paragraph", L"a\r<P7>b", 200, {"a@13 11", "b@33 11"}},
        {"more line spacing for one paragraph", L"<L5>a b\rc", 15, {"a@18 11", "b@36 11", "c@49 11"}},
        {"settings start again at each paragraph", L"<B>a\rb", 200, {"a@13 11 Bold", "b@26 11"}},
        {"an empty paragraph is an empty line", L"a\r\rb", 200, {"a@13 11", "@26 11", "b@39 11"}},
        {"a paragraph of tags only is an empty line", L"<P5>\rb", 200, {"@18 11", "b@31 11"}},
        {"a final break adds no line", L"a\r", 200, {"a@13 11"}},
        {"words wrap where the next would not fit", L"aaa bbb ccc", 75, {"aaa bbb@13 11", "ccc@26 11"}},
        {"a line exactly as wide as the view wraps", L"aaa bbb ccc", 70, {"aaa@13 11", "bbb@26 11", "ccc@39 11"}},
        {"spaces between words stay inside a line", L"aa   bb", 200, {"aa   bb@13 11"}},
        {"spaces at the break are dropped", L"aaa   bbb", 45, {"aaa@13 11", "bbb@26 11"}},
        {"trailing spaces still give the last line", L"one two   ", 200, {"one two@13 11"}},
        {"trailing spaces after a wrap", L"aaa bbb   ", 45, {"aaa@13 11", "bbb@26 11"}},
        // It keeps what reaches the right edge and one character more.
        {"a word wider than the view is a line of its own", L"ab abcdefghijkl cd", 50,
         {"ab@13 11", "abcdef@26 11", "cd@39 11"}},
        {"a very long word keeps what can show", longWord.c_str(), 95,
         {"ab@13 11", "wwwwwwwwwww@26 11"}},
        {"a break after a wide word keeps the paragraph's font", L"<S4>abcdefghij\rxy", 50,
         {"abcdef@13 15", "xy@26 15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One crawl wraps the whole table, so a font or spacing that survived from the previous
        // text would show up here as well.
        EXPECT_EQ(c.lines, Reflow(c.text, c.width));
    }
}

TEST_F(TextCrawlFixture, LineBreaksOfEveryKindBecomeCarriageReturns)
{
    // A carriage return followed by a line feed is one break, not two, so there is no empty line
    // between a and b.
    EXPECT_EQ((std::vector<std::string>{"a@13 11", "b@26 11", "c@39 11"}), Reflow(L"a\r\nb\nc", 200));
    // The breaks are converted in the stored text itself, so the getter does not return the string
    // that was passed in.
    EXPECT_EQ("a\rb\rc", Narrow(crawl->GetCrawlText()));
    // The height of the wrapped text ends at the last line's descent.
    EXPECT_EQ(39.0f + 3.0f, crawl->GetTextHeight());
    // An empty text has no lines at all, unlike an empty paragraph, and the height of 42 from the
    // text before it is dropped.
    EXPECT_EQ(std::vector<std::string>{}, Reflow(L"", 200));
    EXPECT_EQ(0.0f, crawl->GetTextHeight());
}

TEST_F(TextCrawlFixture, TextSizeSpacingAndWidthChangesRewrapAtTheNextPaint)
{
    crawl->UI_SetLocalRectF(RectT<float>(0, 0, 200, 50));
    crawl->SetInitialOffset(0);
    SetText(L"aaa bbb");
    // The first paint both wraps the text and starts the crawl, so the offset is already moving
    // while the cases below run.
    Paint();
    EXPECT_EQ(std::vector<std::string>{"aaa bbb@13 11"}, Describe(crawl->GetLines()));
    // The changes add up: the font size of 12 and the spacing of 20 still hold in the last case.
    // There a view of 25 takes "aa" at 20 wide but not "aa bb" at 50, which puts the second line
    // at 40.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> lines;
    } const cases[] = {
        {"font size", [&] { crawl->SetFontSize(12); }, {"aaa bbb@13 12"}},
        {"line spacing", [&] { crawl->SetLineSpacing(20); }, {"aaa bbb@20 12"}},
        {"text", [&] { SetText(L"aa bb"); }, {"aa bb@20 12"}},
        {"width", [&] { crawl->UI_SetLocalRectF(RectT<float>(0, 0, 25, 50)); }, {"aa@20 12", "bb@40 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset is read just before the change. At the default 15 units a second, the
        // tolerance of 2 allows for about 130 ms until the paint.
        const float offset = crawl->GetOffset();
        c.change();
        Paint();
        EXPECT_EQ(c.lines, Describe(crawl->GetLines()));
        EXPECT_NEAR(offset, crawl->GetOffset(), 2.0f) << "a new text does not restart the crawl";
    }
}

TEST_F(TextCrawlFixture, TheRecommendedSizeIsTheOneLinesWidthOrTheViewsAndTheTextsHeight)
{
    crawl->UI_SetLocalRectF(RectT<float>(0, 0, 200, 50));
    SetText(L"<B>Title");
    // One line is measured by its text: five characters make 50, not the view's 200. The height is
    // the baseline of 13 plus the descent of 3.
    const PointT<float> one = crawl->UI_GetRecommendedSize(&rec.context);
    EXPECT_EQ(50.0f, one.x) << "the line's text, its tag left out";
    EXPECT_EQ(16.0f, one.y);
    SetText(L"a\rb");
    const PointT<float> two = crawl->UI_GetRecommendedSize(&rec.context);
    // With more than one line the width is the view's, however short the lines are. The height is
    // 26 + 3 = 29.
    EXPECT_EQ(200.0f, two.x);
    EXPECT_EQ(29.0f, two.y);
    EXPECT_TRUE(RaisesError([&] { crawl->UI_GetRecommendedSize(nullptr); }, 105, 25));
}

TEST(TextCrawlDraw, LinesFadeWithinTheFadeDistanceOfEitherEdge)
{
    // View (0, 0, 100, 50), offset 0: a line of baseline b lies at y = b + 50,
    // its glyphs from y - 9 to y + 3.
    struct Case {
        const char* name;
        // The share of the colour's alpha of 0.8 is the distance from the glyphs' bottom to the
        // view's bottom, divided by the fade: (50 - 45) / 10 gives half, so 0.4. At the top it is
        // the glyphs' top, 12 above their bottom: (16 - 12) / 10 gives 0.32. In the view of 15 the
        // bottom's tenth is used, not the top's two tenths.
        float view, glyphBottom, fade;
        float alpha; // negative: not drawn
    } const cases[] = {
        {"5 above the bottom with a fade of 10: half", 50, 45, 10, 0.4f},
        {"below the bottom by 2: none", 50, 52, 10, -1},
        {"clear of both edges: whole", 50, 30, 10, 0.8f},
        {"its top 4 below the top: four tenths", 50, 16, 10, 0.32f},
        {"its top above the top: none", 50, 10, 10, -1},
        {"wholly above the view: not drawn", 50, 0, 10, -1},
        {"wholly below the view: not drawn", 50, 62, 10, -1},
        {"no fade: whole at the bottom edge", 50, 52, 0, 0.8f},
        {"both edges near: the bottom's rule wins", 15, 14, 10, 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        // Works back from the wanted glyph bottom to a baseline. For 45 in a view of 50 it is 45 -
        // 3 - 50 = -8, which Draw places at -8 + 50 = 42, with the descent ending at 45.
        TextCrawlLine line{UTF16String(L"Line"), c.glyphBottom - 3 - c.view, FontP(&rec.supplier, nullptr, nullptr, 11)};
        UI_TextCrawl::Draw(RectT<float>(0, 0, 100, c.view), {line}, 11, ColorRGBA(0.2f, 0.4f, 0.6f, 0.8f),
                           &rec.context, 0, c.fade);
        const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
        // A line that has faded out or lies outside the view must cause no text call at all, not
        // one with an alpha of 0.
        if (c.alpha < 0) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(1u, texts.size());
        EXPECT_NEAR(c.alpha, texts[0]->colour.alpha, 1e-5);
        EXPECT_EQ(0.2f, texts[0]->colour.red);
        EXPECT_EQ(c.glyphBottom - 3, texts[0]->point.y);
        EXPECT_EQ(0.0f, texts[0]->point.x);
        EXPECT_EQ(kTextAlignLeft, texts[0]->align);
        EXPECT_EQ(kTruncateNone, texts[0]->truncation);
        EXPECT_EQ(1, texts[0]->depth) << "inside the saved state";
    }
}

TEST(TextCrawlDraw, TheViewClipsAndTheStateIsRestoredAlsoWhenDrawingFails)
{
    Recording rec;
    FontP font(&rec.supplier, nullptr, nullptr, 11);
    const std::vector<TextCrawlLine> lines = {{UTF16String(L"one"), 13, font}, {UTF16String(L"two"), 26, font}};
    UI_TextCrawl::Draw(RectT<float>(5, 6, 100, 50), lines, 11, ColorRGBA(0, 0, 0, 1), &rec.context, 40, 0);
    const std::vector<const SurfaceCall*> clips = rec.surface.Of(SurfaceCall::kClip);
    ASSERT_EQ(1u, clips.size());
    // The clip is the view itself at (5, 6), so lines partly scrolled out cannot paint over what
    // lies around the crawl.
    EXPECT_EQ(std::vector<PathOp>{Rect(5, 6, 100, 50)}, clips[0]->path);
    const std::vector<const SurfaceCall*> texts = rec.surface.Of(SurfaceCall::kText);
    ASSERT_EQ(2u, texts.size());
    // The line's y is its baseline plus the view's bottom less the offset. The bottom is 6 + 50 =
    // 56, so the first line lies at 29.
    EXPECT_EQ(13 + 56 - 40.0f, texts[0]->point.y);
    EXPECT_EQ(5.0f, texts[0]->point.x);
    EXPECT_EQ(1.0f, rec.surface.Of(SurfaceCall::kAntiAlias)[0]->width);
    EXPECT_EQ(0, rec.surface.Depth());

    // From here the recording surface throws at the first text call, which comes after the state
    // has been saved and the clip set.
    rec.surface.failing = true;
    rec.surface.failKind = SurfaceCall::kText;
    // The count is taken once the font and the lines exist, so a difference afterwards can only
    // come from something Draw made and did not release.
    const int liveBefore = LiveObject::Count();
    EXPECT_THROW(UI_TextCrawl::Draw(RectT<float>(5, 6, 100, 50), lines, 11, ColorRGBA(0, 0, 0, 1), &rec.context, 40, 0),
                 std::runtime_error);
    // The saved state has to be restored while the exception passes through, or the host's later
    // drawing would inherit the crawl's clip.
    EXPECT_EQ(0, rec.surface.Depth());
    EXPECT_EQ(liveBefore, LiveObject::Count()) << "the brush went with the error";
}

TEST(TextCrawlDraw, WhatAHostMayNotHandItIsRefused)
{
    Recording rec;
    const std::vector<TextCrawlLine> lines = {{UTF16String(L"x"), 13, FontP(&rec.supplier, nullptr, nullptr, 11)}};
    const RectT<float> view(0, 0, 100, 50);
    const ColorRGBA black(0, 0, 0, 1);
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"no context", [&] { UI_TextCrawl::Draw(view, lines, 11, black, nullptr, 0, 0); }},
        {"view not finite", [&] { UI_TextCrawl::Draw(RectT<float>(0, kNaN, 1, 1), lines, 11, black, &rec.context, 0, 0); }},
        {"colour not finite", [&] { UI_TextCrawl::Draw(view, lines, 11, ColorRGBA(0, 0, kInf, 1), &rec.context, 0, 0); }},
        {"offset not finite", [&] { UI_TextCrawl::Draw(view, lines, 11, black, &rec.context, kInf, 0); }},
        {"fade not a number", [&] { UI_TextCrawl::Draw(view, lines, 11, black, &rec.context, 0, kNaN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
    }
    // The arguments are checked before the surface is touched: a refused call has not even saved
    // the state.
    EXPECT_TRUE(rec.surface.calls.empty());
    // Lines without a font, as a host might build them, are passed over.
    UI_TextCrawl::Draw(view, {TextCrawlLine{UTF16String(L"x"), 40, FontP()}}, 11, black, &rec.context, 0, 0);
    EXPECT_TRUE(rec.surface.Of(SurfaceCall::kText).empty());
}

TEST_F(TextCrawlFixture, SettersRefuseWhatIsNotFiniteOrANegativeSizeAndChangeNothing)
{
    // A negative crawl rate is missing from this table because it is accepted; it merely keeps the
    // crawl from playing.
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"null text", [&] { crawl->SetCrawlText(nullptr); }},
        {"font size NaN", [&] { crawl->SetFontSize(kNaN); }},
        {"font size negative", [&] { crawl->SetFontSize(-1); }},
        {"line spacing infinite", [&] { crawl->SetLineSpacing(kInf); }},
        {"line spacing negative", [&] { crawl->SetLineSpacing(-2); }},
        {"colour NaN", [&] { crawl->SetTextColor(ColorRGBA(kNaN, 0, 0, 1)); }},
        {"rate infinite", [&] { crawl->SetCrawlRate(-kInf); }},
        {"start pause NaN", [&] { crawl->SetPauseBeforeStart(kNaN); }},
        {"restart pause infinite", [&] { crawl->SetPauseBeforeRestart(kInf); }},
        {"initial offset NaN", [&] { crawl->SetInitialOffset(kNaN); }},
        {"fade negative", [&] { crawl->SetFadeInOutDistance(-1); }},
        {"fade infinite", [&] { crawl->SetFadeInOutDistance(kInf); }},
        {"reflow without context", [&] { crawl->ReflowText(nullptr); }},
    };
    SetText(L"kept");
    // The value 7 differs from the default, so a refused call that fell back to the default would
    // be noticed. Before the start it also moves the current offset, which the last check in the
    // loop reads.
    crawl->SetInitialOffset(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks follow every call on the same crawl, so a setter that stored its value before
        // raising the error fails in its own case.
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ("kept", Narrow(crawl->GetCrawlText()));
        EXPECT_EQ(11.0f, crawl->GetFontSize());
        EXPECT_EQ(13.0f, crawl->GetLineSpacing());
        EXPECT_TRUE(crawl->GetTextColor() == ColorRGBA(0, 0, 0, 1));
        EXPECT_EQ(15.0f, crawl->GetCrawlRate());
        EXPECT_EQ(0.0f, crawl->GetPauseBeforeStart());
        EXPECT_EQ(0.0f, crawl->GetPauseBeforeRestart());
        EXPECT_EQ(7.0f, crawl->GetInitialOffset());
        EXPECT_EQ(0.0f, crawl->GetFadeInOutDistance());
        EXPECT_EQ(7.0f, crawl->GetOffset());
    }
}

TEST_F(TextCrawlFixture, AnEmptyTextDrawsNothingAndNeverStarts)
{
    // With text set, a first paint would start the crawl. The second paint shows that the start
    // has not just been put off.
    Paint();
    Paint();
    EXPECT_TRUE(rec.surface.calls.empty());
    EXPECT_FALSE(crawl->UI_IsPlaying());
    EXPECT_EQ(nullptr, Live(frameTimer));
    EXPECT_EQ(nullptr, Live(delayTimer));
}

TEST_F(TextCrawlFixture, TheFirstPaintStartsTheCrawlFromTheViewHeightLessTheFade)
{
    SetText(L"Credits");
    crawl->SetFadeInOutDistance(10);
    Paint();
    // The paint that starts the crawl draws it too: at an offset of 40 the baseline lies at 13 +
    // 50 - 40 = 23, already inside the view.
    EXPECT_EQ(std::vector<std::string>{"Credits"}, DrawnTexts());
    EXPECT_TRUE(crawl->UI_IsPlaying());
    ASSERT_NE(nullptr, Live(frameTimer));
    // The frame timer's period comes to about 30 paints a second.
    EXPECT_EQ(0.0333f, Live(frameTimer)->GetPeriod());
    EXPECT_EQ(nullptr, Live(delayTimer));
    // The tolerance covers the time between start and check: half a unit is about 33 ms at 15
    // units a second.
    EXPECT_NEAR(40.0f, crawl->GetOffset(), 0.5f);

    // Each frame asks for a paint; other timers are not the crawl's.
    const int before = crawl->invalidations;
    // The timer only asks for a paint. The offset moves with the time that has passed when the
    // crawl is painted, so a late frame does not slow it down.
    EXPECT_TRUE(Fire(frameTimer));
    EXPECT_EQ(before + 1, crawl->invalidations);
    EXPECT_FALSE(crawl->UI_DoTimerNotify(12345));
}

TEST_F(TextCrawlFixture, OutsideATreeStartingDoesNothingAndARateOfZeroDoesNotPlay)
{
    intrusive_ptr<UI_TextCrawl> loose(new UI_TextCrawl);
    // This crawl has no root to run timers in, so the call is ignored without an error.
    loose->StartCrawl();
    EXPECT_FALSE(loose->UI_IsPlaying());

    SetText(L"x");
    crawl->SetCrawlRate(0);
    crawl->StartCrawl();
    EXPECT_FALSE(crawl->UI_IsPlaying());
    EXPECT_EQ(nullptr, Live(frameTimer));
    // With a negative rate the start pause is not waited out either: no delay timer is set for a
    // crawl that could not play afterwards.
    crawl->SetCrawlRate(-5);
    crawl->SetPauseBeforeStart(1);
    crawl->StartCrawl();
    EXPECT_EQ(nullptr, Live(delayTimer));
}

TEST_F(TextCrawlFixture, AStartPauseKeepsTheOffsetAndTheDelayTimerThenPlays)
{
    // The pause before the start has to work alike whether the crawl will later repeat at once (0)
    // or stop at its end (-1).
    for (float restart : {0.0f, -1.0f}) {
        SCOPED_TRACE(restart);
        crawl->SetPauseBeforeRestart(restart);
        crawl->SetPauseBeforeStart(0.5f);
        crawl->SetInitialOffset(0);
        SetText(L"Credits");
        crawl->StartCrawl();
        EXPECT_FALSE(crawl->UI_IsPlaying());
        ASSERT_NE(nullptr, Live(delayTimer));
        EXPECT_EQ(0.5f, Live(delayTimer)->GetPeriod());
        // A paint starts a crawl that has not been started, but it must not cut short the wait of
        // one that has.
        Paint();
        Paint();
        EXPECT_EQ(0.0f, crawl->GetOffset()) << "waiting, it stays where it begins";
        EXPECT_TRUE(Fire(delayTimer));
        // The delay timer serves once. If it kept running, it would start the crawl again while it
        // plays.
        EXPECT_EQ(nullptr, Live(delayTimer));
        EXPECT_TRUE(crawl->UI_IsPlaying());
        ASSERT_NE(nullptr, Live(frameTimer));
        // Stops the frame timer so that the next round begins from a crawl at rest.
        crawl->UI_Pause();
    }
}

TEST_F(TextCrawlFixture, WithoutARestartItRisesFromBelowAndRestsAtTheViewHeight)
{
    // Pauses below 0 all stop at the end.
    for (float restart : {-1.0f, -0.25f}) {
        SCOPED_TRACE(restart);
        crawl->SetPauseBeforeRestart(restart);
        // At offset 0 the first baseline is 13 below the view's bottom, so the text has the whole
        // height of 50 to rise.
        crawl->SetInitialOffset(0);
        crawl->SetCrawlRate(1000);
        SetText(L"Credits");
        crawl->StartCrawl();
        Paint();
        EXPECT_TRUE(crawl->UI_IsPlaying()) << "the first frame does not stop it";
        const float first = crawl->GetOffset();
        EXPECT_LT(first, 50.0f);
        // At 1000 units a second a millisecond is one unit, so this wait raises the text by about
        // 20.
        Sleep(20);
        Paint();
        EXPECT_GT(crawl->GetOffset(), first) << "it rises";
        // Together with the earlier wait at least 80 units have gone by, more than the 50 at which
        // the crawl has to stop.
        Sleep(60);
        Paint();
        EXPECT_FALSE(crawl->UI_IsPlaying());
        EXPECT_EQ(nullptr, Live(frameTimer));
        EXPECT_EQ(nullptr, Live(delayTimer));
        // The comparison is exact because the offset is set to the view's height at the end,
        // however far the last frame would have carried it.
        EXPECT_EQ(50.0f, crawl->GetOffset());
        EXPECT_EQ(std::vector<std::string>{"Credits"}, DrawnTexts());
        // The baseline is 13 + 50 - 50 = 13. It is measured in the crawl's own coordinates, not
        // from its place at (10, 20) in the root.
        EXPECT_EQ(13.0f, rec.surface.Of(SurfaceCall::kText)[0]->point.y) << "its first line near the top";
        // Neither more time nor another paint may move a crawl at rest, or start it anew as a
        // first paint would.
        Sleep(20);
        Paint();
        EXPECT_EQ(50.0f, crawl->GetOffset());
    }
}

TEST_F(TextCrawlFixture, APausedCrawlWithoutRestartKeepsItsPlace)
{
    crawl->SetPauseBeforeRestart(-1);
    crawl->SetInitialOffset(5);
    crawl->SetCrawlRate(100);
    SetText(L"Credits");
    crawl->StartCrawl();
    // The pause comes before any paint, so no time has been turned into movement yet and the
    // offset must be exactly 5 later on.
    crawl->UI_Pause();
    Sleep(20);
    Paint();
    Paint();
    EXPECT_EQ(5.0f, crawl->GetOffset());
    EXPECT_FALSE(crawl->UI_IsPlaying());
}

TEST_F(TextCrawlFixture, PauseThenPlayResumesWithoutAJump)
{
    crawl->SetInitialOffset(0);
    crawl->SetCrawlRate(500);
    // Twelve lines are 12 * 13 + 3 = 159 high, so the text leaves the view only above an offset of
    // 209. It cannot start over during this test and make the offset fall.
    SetText(L"a\rb\rc\rd\re\rf\rg\rh\ri\rj\rk\rl");
    Paint();
    Sleep(20);
    Paint();
    // After 20 ms at 500 units a second the text has risen about 10. The check for more than 5
    // only makes sure that it was moving before the pause.
    const float risen = crawl->GetOffset();
    EXPECT_GT(risen, 5.0f);
    crawl->UI_Pause();
    EXPECT_EQ(nullptr, Live(frameTimer));
    Sleep(100);
    Paint();
    EXPECT_EQ(risen, crawl->GetOffset()) << "paused, it does not move";
    // Playing again has to take the present moment as its new starting time, so that the pause is
    // not counted as movement.
    crawl->UI_Play();
    EXPECT_NE(nullptr, Live(frameTimer));
    Paint();
    // A jump would add the 100 ms of the pause: 50 units.
    EXPECT_LT(crawl->GetOffset() - risen, 10.0f);
    EXPECT_GE(crawl->GetOffset(), risen);
}

TEST_F(TextCrawlFixture, OnceTheTextHasLeftItWaitsThePauseAndComesBackFromBelow)
{
    crawl->SetPauseBeforeRestart(0.75f);
    crawl->SetCrawlRate(1000);
    SetText(L"a\rb"); // 29 high: gone at an offset above 79
    Paint();
    ASSERT_TRUE(crawl->UI_IsPlaying());
    // The initial offset is left at its default and there is no fade, so the crawl begins at 50.
    // After 80 ms it has passed 79 by a wide margin.
    Sleep(80);
    Paint();
    EXPECT_TRUE(rec.surface.Of(SurfaceCall::kText).empty()) << "nothing is drawn at the restart";
    // A repeat begins at 0, with the whole text below the view, while the very first run began at
    // 50.
    EXPECT_EQ(0.0f, crawl->GetOffset());
    EXPECT_FALSE(crawl->UI_IsPlaying());
    // The two timers take turns: while the crawl waits, the delay timer runs and the frame timer
    // is gone.
    EXPECT_EQ(nullptr, Live(frameTimer));
    ASSERT_NE(nullptr, Live(delayTimer));
    EXPECT_EQ(0.75f, Live(delayTimer)->GetPeriod());
    Paint();
    EXPECT_EQ(0.0f, crawl->GetOffset()) << "the restart begins below the view, not at the initial offset";
    EXPECT_TRUE(Fire(delayTimer));
    EXPECT_TRUE(crawl->UI_IsPlaying());
}

TEST_F(TextCrawlFixture, ACrawlBackInATreeRunsTheTimersItsStateWants)
{
    SetText(L"Credits");
    Paint();
    ASSERT_NE(nullptr, Live(frameTimer));
    root->ChildRemove(crawl);
    // Taking the crawl out of the tree also takes its timers from the root, so none can fire for a
    // node that is no longer there.
    EXPECT_EQ(0u, root->Timers().GetTimerCount());
    root->ChildPushBack(crawl);
    // The timers are checked after a paint, which gives the crawl the chance to set up what its
    // state calls for.
    Paint();
    EXPECT_NE(nullptr, Live(frameTimer));
    EXPECT_TRUE(crawl->UI_IsPlaying());

    crawl->SetPauseBeforeStart(2);
    // Starting a crawl that already plays sends it back to waiting, so this time the delay timer
    // has to return, with its full period of 2.
    crawl->StartCrawl();
    root->ChildRemove(crawl);
    root->ChildPushBack(crawl);
    Paint();
    ASSERT_NE(nullptr, Live(delayTimer));
    EXPECT_EQ(2.0f, Live(delayTimer)->GetPeriod());
}

namespace {

// Hostile markup: tags cut, nested, repeated by the thousand, huge and odd
// numbers, long words, breaks of every kind, in a few thousand copies.
class MutatedMarkup {
public:
    // A fixed seed gives the same texts on every run, so a failure can be repeated from the copy's
    // number.
    explicit MutatedMarkup(std::uint32_t seed) : mRandom(seed) {}

    // Each text starts again from the same sample and gets one to four changes, so damage does not
    // pile up from copy to copy. The description is rebuilt along with it and names the changes in
    // order.
    std::u16string Next()
    {
        ++mCount;
        std::u16string text = u"<B><S4>Zarn Studio\r<P6>Director\r<I>A. Person\r\r<L3>Music\rB. Person and C. Person";
        mDescription = "copy " + std::to_string(mCount) + ":";
        for (int m = 1 + int(Below(4)); m > 0; --m)
            Mutate(text);
        return text;
    }
    const std::string& Description() const { return mDescription; }

private:
    // The remainder is used instead of a standard distribution, whose results may differ between
    // libraries. The test for 0 avoids a division by zero.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::size_t(mRandom() % n); }

    void Mutate(std::u16string& text)
    {
        static const char16_t* const pieces[] = {
            u"<",      u">",          u"<B",       u"<S",        u"<S1e38>",     u"<S-1e38>",   u"<P3e38>",
            u"<P-3e38>", u"<L1e30>",  u"<L-99>",   u"<S1e999>",  u"<Snan>",      u"<Sinf>",     u"<S99999999999999999999>",
            u"<<B>>",  u"<B<S4>>",    u"< ",       u"<\r>",      u"\r\n",        u"\n",         u"   ",
            u"<S.>",   u"<S-.e>",     u"<Se5>",    u"<S1e>",     u"<S+>",        u"\xFFFF",     u"\xD800"};
        // The position may equal the length, so a piece can also land at the very end, and the cut
        // below can shorten the text but not lengthen it.
        const std::size_t at = Below(text.size() + 1);
        switch (Below(6)) {
        case 0:
            text.resize(at);
            mDescription += " cut at " + std::to_string(at);
            break;
        case 1: {
            const char16_t* piece = pieces[Below(sizeof pieces / sizeof pieces[0])];
            text.insert(at, piece);
            mDescription += " piece at " + std::to_string(at);
            break;
        }
        case 2: { // many tags
            std::u16string run;
            const std::size_t count = 1 + Below(3000);
            const char16_t* tag = Below(2) ? u"<S1e5>" : u"<P1e6>";
            for (std::size_t i = 0; i < count; ++i)
                run += tag;
            // The tags go to the very start, where they are read as tags. Thousands of large sizes
            // and spacings then add up before a single letter comes.
            text.insert(0, run);
            mDescription += " " + std::to_string(count) + " tags at the start";
            break;
        }
        case 3: { // a long word
            // Up to 5000 letters without a space give the wrapping no place to break, so a cost
            // growing with the square of the length would show in the timing.
            text.insert(at, std::u16string(1 + Below(5000), u'W'));
            mDescription += " long word at " + std::to_string(at);
            break;
        }
        case 4: { // nesting of unclosed brackets
            // A search for the closing bracket that started over from each of these would also
            // take time with the square of their number.
            text.insert(at, std::u16string(1 + Below(5000), u'<'));
            mDescription += " open brackets at " + std::to_string(at);
            break;
        }
        default: { // many short paragraphs with tags
            std::u16string run;
            // The count may be 0; then an empty run is inserted and the text stays as it was,
            // though the description still mentions it.
            for (std::size_t i = Below(500); i > 0; --i)
                run += u"<B><I><S3>x y\r";
            text.insert(at, run);
            mDescription += " paragraphs at " + std::to_string(at);
            break;
        }
        }
    }

    std::mt19937 mRandom;
    unsigned mCount = 0;
    std::string mDescription;
};

// Every line has a font the surfaces can make, a finite baseline, and the
// text's height is finite.
::testing::AssertionResult SaneLayout(const std::vector<TextCrawlLine>& lines, float height)
{
    if (!std::isfinite(height))
        return ::testing::AssertionFailure() << "text height " << height;
    for (const TextCrawlLine& line : lines) {
        if (!line.font)
            return ::testing::AssertionFailure() << "a line without font";
        if (!std::isfinite(line.baseline))
            return ::testing::AssertionFailure() << "baseline " << line.baseline;
        // Fonts of the GDI+ back end are not RecFonts, so the cast gives null and their size goes
        // unchecked.
        if (const RecFont* f = dynamic_cast<const RecFont*>(line.font.get()))
            if (!(f->size >= 1 && f->size <= 256))
                return ::testing::AssertionFailure() << "font size " << f->size;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(TextCrawlFixture, ThousandsOfHostileTextsLayOutQuicklyAndSanely)
{
    HangGuard guard(std::chrono::seconds(20));
    MutatedMarkup inputs(14);
    crawl->UI_SetLocalRectF(RectT<float>(0, 0, 240, 90));
    double slowest = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::u16string text = inputs.Next();
        SCOPED_TRACE(inputs.Description());
        // The guard is armed anew for each text with its description, so that a layout that hangs
        // can be traced to the text that caused it.
        guard.Start(inputs.Description());
        const ThreadCpuTimer cpu;
        // The cast relies on char16_t and unsigned short having the same width, as they do on
        // Windows. The control reads up to the terminating zero.
        crawl->SetCrawlText(reinterpret_cast<const unsigned short*>(text.c_str()));
        crawl->ReflowText(&rec.context);
        Paint();
        // Wrapping and painting are timed together, and the sanity check stays outside the
        // measurement.
        slowest = std::max(slowest, cpu.Seconds());
        guard.Done();
        ASSERT_TRUE(SaneLayout(crawl->GetLines(), crawl->GetTextHeight()));
    }
    // The limit is on the thread's processor time, so a busy machine that keeps the thread waiting
    // does not fail the test.
    EXPECT_LT(slowest, 0.5) << "the slowest text's layout, in seconds of processor time";
}

class TextCrawlGdiTest : public GdiDrawingTest {
protected:
    // As a fixture member the manager is there before a test makes its nodes and outlives them.
    TestNodeManager manager;
};

TEST_F(TextCrawlGdiTest, HostileTextsLayOutAndDrawOnGdiPlus)
{
    HangGuard guard(std::chrono::seconds(20));
    MutatedMarkup inputs(41);
    TimerRootP root(new TimerRoot);
    CrawlP crawl(new Crawl);
    crawl->UI_SetLocalRectF(RectT<float>(0, 0, 240, 90));
    crawl->UI_Show(true);
    // At an offset of 40 in a view of 90 the first baseline lies at 13 + 90 - 40 = 63, so lines
    // are really drawn from the first paint on.
    crawl->SetInitialOffset(40);
    root->ChildPushBack(crawl);
    Canvas canvas(Supplier(), 240, 90);
    Pinxel context(Supplier(), canvas.Surface());
    double slowest = 0;
    for (int i = 0; i < 300; ++i) {
        const std::u16string text = inputs.Next();
        SCOPED_TRACE(inputs.Description());
        guard.Start(inputs.Description());
        const ThreadCpuTimer cpu;
        crawl->SetCrawlText(reinterpret_cast<const unsigned short*>(text.c_str()));
        // There is no separate call to wrap here: the paint has to notice the new text and lay it
        // out with real GDI+ fonts.
        crawl->UI_Draw(&context);
        slowest = std::max(slowest, cpu.Seconds());
        guard.Done();
        ASSERT_TRUE(SaneLayout(crawl->GetLines(), crawl->GetTextHeight()));
    }
    EXPECT_LT(slowest, 2.0) << "the slowest text's layout and paint, in seconds of processor time";
}

TEST_F(TextCrawlGdiTest, AFadeOf10HalvesTheAlphaOfALine5AboveTheBottom)
{
    // Bold strokes wide enough that pixels inside them show the alpha whole.
    Canvas canvas(Supplier(), 100, 60);
    Pinxel context(Supplier(), canvas.Surface());
    FontP font(Supplier(), UTF16String(L"Tahoma").c_str(), UTF16String(L"Bold").c_str(), 30);
    const float descent = font->GetDescent();
    const RectT<float> view(0, 0, 100, 60);
    // Glyph bottom at 55: baseline + 60 - 0 + descent = 55.
    const std::vector<TextCrawlLine> lines = {{UTF16String(L"HW"), 55 - descent - 60, font}};
    // The glyphs' bottom is 5 above the view's bottom of 60 and the fade is 10, so black at full
    // alpha is drawn at half, about 128 of 255.
    UI_TextCrawl::Draw(view, lines, 30, ColorRGBA(0, 0, 0, 1), &context, 0, 10);
    // The most opaque pixel of the text: half the colour's alpha.
    int most = 0;
    // The largest alpha is taken because pixels on the glyphs' smoothed edges are fainter than the
    // strokes' insides.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            most = std::max(most, int(canvas.Pixel(x, y) >> 24));
    EXPECT_NEAR(128, most, 2);
}
