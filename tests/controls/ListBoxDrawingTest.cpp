// The list box's painters drawn with GDI+ into pixels read back, sampled
// inside each shape: the background, the frame with and without focus, and
// an item's row in each of its states with the colour it hands its label,
// with and without separators.
#include "DrawingTestSupport.h"

#include "ListBoxDrawing.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace zarntest;
using zarnui::controls::UI_StaticText;

namespace {

const Argb kClear = 0;

Argb Colour(unsigned id) { return ToArgb(TestColour(id)); }

class ListBoxDrawingTest : public GdiDrawingTest {
protected:
    // The context draws into canvas.Surface(), so the canvas must exist first. Members are
    // initialised in declaration order, which means canvas has to stay declared ahead of context.
    ListBoxDrawingTest() : canvas(Supplier(), 60, 40), context(Supplier(), canvas.Surface()) {}

    std::string At(int x, int y) { return ArgbText(canvas.Pixel(x, y)); }

    Canvas canvas;
    Pinxel context;
};

} // namespace

TEST_F(ListBoxDrawingTest, TheBackgroundFillsTheRectangle)
{
    // The rectangle is left, top, width, height: (5, 6, 40, 20) covers columns 5 to 44 and rows 6
    // to 25. So (44, 25) is the last painted pixel, while column 45 and row 26 are the first ones
    // outside.
    zarnui::controls::DrawListBoxBackground(&context, RectT<float>(5, 6, 40, 20));
    EXPECT_EQ(ArgbText(Colour(233)), At(5, 6));
    EXPECT_EQ(ArgbText(Colour(233)), At(44, 25));
    EXPECT_EQ(ArgbText(kClear), At(45, 15));
    EXPECT_EQ(ArgbText(kClear), At(20, 26));
}

TEST_F(ListBoxDrawingTest, TheFrameIsASquareOutlineJustInsideTheRectangle)
{
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        // A new canvas for each state keeps the pixels of the unfocused frame from being taken for
        // those of the focused one.
        Canvas frame(Supplier(), 60, 40);
        Pinxel c(Supplier(), frame.Surface());
        zarnui::controls::DrawListBoxFrame(&c, RectT<float>(5, 6, 40, 20), focused);
        // Focus changes the colour and nothing else: the same points are sampled in both passes.
        const std::string edge = ArgbText(Colour(focused ? 267 : 232));
        // Each edge's own row or column, the corners included (square), and
        // nothing inside or outside.
        for (const PointT<long>& p : {PointT<long>(20, 6), PointT<long>(20, 25), PointT<long>(5, 15),
                                      PointT<long>(44, 15), PointT<long>(5, 6), PointT<long>(44, 25)})
            EXPECT_EQ(edge, ArgbText(frame.Pixel(int(p.x), int(p.y)))) << p.x << "," << p.y;
        // One pixel inside the top and left edges, then one pixel outside the top and right edges.
        // A line two pixels thick, or one centred on the rectangle's border, would colour at least
        // one of these.
        for (const PointT<long>& p : {PointT<long>(20, 7), PointT<long>(6, 15), PointT<long>(20, 5),
                                      PointT<long>(45, 15)})
            EXPECT_EQ(ArgbText(kClear), ArgbText(frame.Pixel(int(p.x), int(p.y)))) << p.x << "," << p.y;
    }
}

TEST_F(ListBoxDrawingTest, AnItemPaintsItsStateAndGivesItsLabelTheMatchingColour)
{
    // Red and blue are passed in by the caller, so a sampled pixel shows which of the two colours
    // the painter chose when both states are on.
    const ColorRGBA highlight(1, 0, 0, 1);
    const ColorRGBA selection(0, 0, 1, 1);
    // labelColour is a colour id looked up through TestColour. The case without a label leaves it
    // at 0, and it is not read there.
    struct Case {
        const char* name;
        bool highlighted, selected, separators, withLabel;
        Argb background;
        unsigned labelColour;
    } const cases[] = {
        {"plain", false, false, true, true, Colour(233), 241},
        {"selected", false, true, true, true, ToArgb(selection), 242},
        {"highlighted", true, false, false, true, ToArgb(highlight), 243},
        {"highlight wins over selection", true, true, true, true, ToArgb(highlight), 243},
        {"no label", false, true, true, false, ToArgb(selection), 0},
        {"no separators", false, false, false, true, Colour(233), 241},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas row(Supplier(), 60, 40);
        Pinxel rowContext(Supplier(), row.Surface());
        intrusive_ptr<UI_StaticText> label(new UI_StaticText);
        // The row covers columns 0 to 49 and rows 10 to 27. Row 10 is therefore where the upper
        // separator belongs, row 27 the lower one, and row 19 shows the plain background between
        // them.
        zarnui::controls::DrawListBoxItem(&rowContext, RectT<float>(0, 10, 50, 18), c.withLabel ? label.get() : nullptr,
                                          c.highlighted, c.selected, highlight, selection, c.separators);
        EXPECT_EQ(ArgbText(c.background), ArgbText(row.Pixel(25, 19)));
        // Without separators the background must reach the first and last pixel rows too, so those
        // rows are compared with the background colour instead.
        EXPECT_EQ(ArgbText(c.separators ? Colour(240) : c.background), ArgbText(row.Pixel(25, 10)));
        EXPECT_EQ(ArgbText(c.separators ? Colour(236) : c.background), ArgbText(row.Pixel(25, 27)));
        // The separators run the whole width, inside the row only.
        EXPECT_EQ(ArgbText(c.separators ? Colour(240) : c.background), ArgbText(row.Pixel(1, 10)));
        EXPECT_EQ(ArgbText(c.separators ? Colour(236) : c.background), ArgbText(row.Pixel(49, 27)));
        // One pixel above the row, one below it and one to its right stay unpainted, so
        // neighbouring rows are not overdrawn.
        EXPECT_EQ(ArgbText(kClear), ArgbText(row.Pixel(25, 9)));
        EXPECT_EQ(ArgbText(kClear), ArgbText(row.Pixel(25, 28)));
        EXPECT_EQ(ArgbText(kClear), ArgbText(row.Pixel(50, 19)));
        // The label object is made in both cases, but the painter gets null when withLabel is
        // false. The row must still be painted, and the label keeps the colour it was created
        // with.
        if (c.withLabel)
            EXPECT_EQ(TestColour(c.labelColour), label->GetTextColor());
        else
            EXPECT_EQ(TestColour(282), label->GetTextColor()); // untouched
    }
}

TEST_F(ListBoxDrawingTest, EveryPainterRequiresAContextAndFiniteNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RectT<float> r(0, 0, 20, 10);
    const ColorRGBA c(0, 0, 0, 1);
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    using namespace zarnui::controls;
    // Each call is wrapped so that RaisesError can run it. The bad highlight comes with
    // highlighted on, and the bad selection colour with selected on and highlighted off, so in
    // both cases the bad colour is the one the item's state picks.
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"a background without a context", [&] { DrawListBoxBackground(nullptr, r); }},
        {"a background of NaN", [&] { DrawListBoxBackground(&context, RectT<float>(0, nan, 20, 10)); }},
        {"a frame without a context", [&] { DrawListBoxFrame(nullptr, r, true); }},
        {"an infinite frame", [&] { DrawListBoxFrame(&context, RectT<float>(0, 0, inf, 10), false); }},
        {"an item without a context", [&] { DrawListBoxItem(nullptr, r, label.get(), true, false, c, c, true); }},
        {"an item of NaN", [&] { DrawListBoxItem(&context, RectT<float>(nan, 0, 1, 1), label.get(), true, false, c, c, true); }},
        {"a highlight of NaN",
         [&] { DrawListBoxItem(&context, r, label.get(), true, false, ColorRGBA(nan, 0, 0, 1), c, true); }},
        {"an infinite selection colour",
         [&] { DrawListBoxItem(&context, r, label.get(), false, true, c, ColorRGBA(0, 0, 0, inf), true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One pair of numbers is expected for a missing context and for a number that is not
        // finite alike.
        EXPECT_TRUE(RaisesError(k.call, 105, 25));
        // Refused before the label or the surface was touched.
        EXPECT_EQ(TestColour(282), label->GetTextColor());
        // The pixel (5, 5) lies within r, which covers columns 0 to 19 and rows 0 to 9, so a
        // painter that filled its background before checking its arguments would show here. The
        // canvas is shared by the cases, and a stray paint would stay visible in later ones.
        EXPECT_EQ(0u, canvas.Pixel(5, 5));
    }
}
