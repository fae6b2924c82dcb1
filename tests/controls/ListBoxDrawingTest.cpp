// The list box's painters drawn with GDI+ into pixels read back, sampled
// inside each shape: the background, the frame with and without focus, and
// an item's row in each of its states with the colour it hands its label,
// with and without separators.
#include "DrawingTestSupport.h"

#include "ListBoxDrawing.h"
#include "UI_StaticText.h"

#include <gtest/gtest.h>

using namespace zarntest;
using zarnui::controls::UI_StaticText;

namespace {

const Argb kClear = 0;

Argb Colour(unsigned id) { return ToArgb(TestColour(id)); }

class ListBoxDrawingTest : public GdiDrawingTest {
protected:
    ListBoxDrawingTest() : canvas(Supplier(), 60, 40), context(Supplier(), canvas.Surface()) {}

    std::string At(int x, int y) { return ArgbText(canvas.Pixel(x, y)); }

    Canvas canvas;
    Pinxel context;
};

} // namespace

TEST_F(ListBoxDrawingTest, TheBackgroundFillsTheRectangle)
{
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
        Canvas frame(Supplier(), 60, 40);
        Pinxel c(Supplier(), frame.Surface());
        zarnui::controls::DrawListBoxFrame(&c, RectT<float>(5, 6, 40, 20), focused);
        const std::string edge = ArgbText(Colour(focused ? 267 : 232));
        // Each edge's own row or column, the corners included (square), and
        // nothing inside or outside.
        for (const PointT<long>& p : {PointT<long>(20, 6), PointT<long>(20, 25), PointT<long>(5, 15),
                                      PointT<long>(44, 15), PointT<long>(5, 6), PointT<long>(44, 25)})
            EXPECT_EQ(edge, ArgbText(frame.Pixel(int(p.x), int(p.y)))) << p.x << "," << p.y;
        for (const PointT<long>& p : {PointT<long>(20, 7), PointT<long>(6, 15), PointT<long>(20, 5),
                                      PointT<long>(45, 15)})
            EXPECT_EQ(ArgbText(kClear), ArgbText(frame.Pixel(int(p.x), int(p.y)))) << p.x << "," << p.y;
    }
}

TEST_F(ListBoxDrawingTest, AnItemPaintsItsStateAndGivesItsLabelTheMatchingColour)
{
    const ColorRGBA highlight(1, 0, 0, 1);
    const ColorRGBA selection(0, 0, 1, 1);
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
        zarnui::controls::DrawListBoxItem(&rowContext, RectT<float>(0, 10, 50, 18), c.withLabel ? label.get() : nullptr,
                                          c.highlighted, c.selected, highlight, selection, c.separators);
        EXPECT_EQ(ArgbText(c.background), ArgbText(row.Pixel(25, 19)));
        EXPECT_EQ(ArgbText(c.separators ? Colour(240) : c.background), ArgbText(row.Pixel(25, 10)));
        EXPECT_EQ(ArgbText(c.separators ? Colour(236) : c.background), ArgbText(row.Pixel(25, 27)));
        // The separators run the whole width, inside the row only.
        EXPECT_EQ(ArgbText(c.separators ? Colour(240) : c.background), ArgbText(row.Pixel(1, 10)));
        EXPECT_EQ(ArgbText(c.separators ? Colour(236) : c.background), ArgbText(row.Pixel(49, 27)));
        EXPECT_EQ(ArgbText(kClear), ArgbText(row.Pixel(25, 9)));
        EXPECT_EQ(ArgbText(kClear), ArgbText(row.Pixel(25, 28)));
        EXPECT_EQ(ArgbText(kClear), ArgbText(row.Pixel(50, 19)));
        if (c.withLabel)
            EXPECT_EQ(TestColour(c.labelColour), label->GetTextColor());
        else
            EXPECT_EQ(TestColour(282), label->GetTextColor()); // untouched
    }
}

TEST(ListBoxDrawingMisuseTest, EveryPainterRequiresAContext)
{
    ScTestTheme theme;
    const RectT<float> r(0, 0, 20, 10);
    const ColorRGBA c(0, 0, 0, 1);
    EXPECT_TRUE(RaisesError([&] { zarnui::controls::DrawListBoxBackground(nullptr, r); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { zarnui::controls::DrawListBoxFrame(nullptr, r, true); }, 105, 25));
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    EXPECT_TRUE(RaisesError(
        [&] { zarnui::controls::DrawListBoxItem(nullptr, r, label.get(), true, false, c, c, true); }, 105, 25));
    // Refused before the label was touched.
    EXPECT_EQ(TestColour(282), label->GetTextColor());
}
