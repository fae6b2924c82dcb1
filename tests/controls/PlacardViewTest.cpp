// Placards on a plain node tree: where each child goes and how far the strip
// grows, across and along either axis, with and without a gap; children
// that are never moved afterwards and a strip that does not shrink when
// they go; the container's and the strip's fills on a GDI+ surface; and
// what a host may not hand them, refused with nothing changed.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "UI_PlacardView.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_PlacardContainer;
using zarnui::controls::UI_PlacardView;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

typedef intrusive_ptr<UI_PlacardView> PlacardP;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

std::string Str(const RectT<float>& r)
{
    return std::to_string(int(r.left)) + "," + std::to_string(int(r.top)) + "," + std::to_string(int(r.width)) + "," +
           std::to_string(int(r.height));
}

// The strip's rectangle, then each child's.
std::vector<std::string> Layout(const UI_PlacardView& p)
{
    std::vector<std::string> out{Str(p.UI_GetLocalRectF(true))};
    for (auto it = p.ChildBegin(); it != p.ChildEnd(); ++it)
        out.push_back(Str((*it)->UI_GetLocalRectF(true)));
    return out;
}

intrusive_ptr<UI_SubView> NewChild(const RectT<float>& r = RectT<float>(0, 0, 0, 0))
{
    intrusive_ptr<UI_SubView> child(new UI_SubView);
    child->UI_SetLocalRectF(r);
    return child;
}

} // namespace

TEST(PlacardViewTest, ChildrenLineUpAlongTheAxisAndTheStripEndsAfterTheLastOne)
{
    struct Case {
        const char* name;
        UI_PlacardView::PlacardOrientation orientation;
        float gap;
        float thickness;
        std::vector<float> lengths;
        std::vector<std::string> layout; // the strip, then the children
    } const cases[] = {
        {"horizontal, no gap", UI_PlacardView::kPlacardHorizontal, 0, 18, {40, 12, 60},
         {"0,0,112,18", "0,0,40,18", "40,0,12,18", "52,0,60,18"}},
        {"horizontal, gap 4", UI_PlacardView::kPlacardHorizontal, 4, 18, {40, 12},
         {"0,0,64,18", "4,0,40,18", "48,0,12,18"}},
        {"horizontal, gap 4, no child yet", UI_PlacardView::kPlacardHorizontal, 4, 18, {}, {"0,0,4,18"}},
        {"vertical", UI_PlacardView::kPlacardVertical, 0, 30, {40, 12, 60},
         {"0,0,30,112", "0,0,30,40", "0,40,30,12", "0,52,30,60"}},
        {"vertical, gap 2", UI_PlacardView::kPlacardVertical, 2, 30, {10, 0, 5},
         {"0,0,30,23", "0,2,30,10", "0,14,30,0", "0,16,30,5"}},
        {"any orientation but 0 is vertical", UI_PlacardView::PlacardOrientation(7), 0, 10, {20},
         {"0,0,10,20", "0,0,10,20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacardP placard(new UI_PlacardView(c.orientation, c.gap, zarnui::ui::kUIColorDialogBackground, c.thickness));
        EXPECT_EQ(placard->UI_GetNodeID(), "UI_PlacardView");
        // A rectangle the child had before is replaced.
        for (float length : c.lengths)
            placard->AddChildToPlacard(NewChild(RectT<float>(5, 6, 7, 8)), length);
        EXPECT_EQ(Layout(*placard), c.layout);
    }
}

TEST(PlacardViewTest, TheStripKeepsItsPlaceAndItsChildrenStayWhereTheyWereAdded)
{
    PlacardP placard(new UI_PlacardView);
    EXPECT_EQ(Layout(*placard), std::vector<std::string>{"0,0,0,17"});
    placard->UI_SetLocalRectF(RectT<float>(30, 10, 0, 17));
    placard->AddChildToPlacard(NewChild(), 40);
    placard->AddGapToPlacard(6);
    placard->AddChildToPlacard(NewChild(), 10);
    EXPECT_EQ(Layout(*placard), (std::vector<std::string>{"30,10,56,17", "0,0,40,17", "46,0,10,17"}));
    // The first child is shown, whatever it was.
    EXPECT_TRUE(placard->ChildGet(0)->UI_IsShown());

    placard->DeleteChildren();
    EXPECT_EQ(Layout(*placard), std::vector<std::string>{"30,10,56,17"});
    placard->AddChildToPlacard(NewChild(), 4);
    EXPECT_EQ(Layout(*placard), (std::vector<std::string>{"30,10,60,17", "56,0,4,17"}));
}

TEST(PlacardViewTest, WhatAHostMayNotHandAPlacardIsRefusedAndChangesNothing)
{
    PlacardP placard(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 2));
    placard->AddChildToPlacard(NewChild(), 10);
    intrusive_ptr<UI_SubView> held = NewChild(RectT<float>(1, 2, 3, 4));
    intrusive_ptr<UI_SubView> holder(new UI_SubView);
    holder->ChildPushBack(held);
    intrusive_ptr<UI_SubView> above(new UI_SubView);
    above->ChildPushBack(placard);
    intrusive_ptr<UI_SubView> fresh = NewChild(RectT<float>(1, 2, 3, 4));
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"no child", [&] { placard->AddChildToPlacard(intrusive_ptr<UI_Node>(), 10); }},
        {"a child another view holds", [&] { placard->AddChildToPlacard(held, 10); }},
        {"the placard itself", [&] { placard->AddChildToPlacard(placard, 10); }},
        {"the placard's parent", [&] { placard->AddChildToPlacard(above, 10); }},
        {"a negative length", [&] { placard->AddChildToPlacard(fresh, -1); }},
        {"a length of NaN", [&] { placard->AddChildToPlacard(fresh, kNaN); }},
        {"an infinite length", [&] { placard->AddChildToPlacard(fresh, kInf); }},
        {"a negative gap", [&] { placard->AddGapToPlacard(-3); }},
        {"a gap of NaN", [&] { placard->AddGapToPlacard(kNaN); }},
        {"a new placard with a gap of NaN",
         [] { PlacardP p(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, kNaN)); }},
        {"a new placard with a negative gap",
         [] { PlacardP p(new UI_PlacardView(UI_PlacardView::kPlacardVertical, -1)); }},
        {"a new placard with a negative thickness",
         [] { PlacardP p(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0, zarnui::ui::kUIColorNone, -1)); }},
        {"a new placard with an infinite thickness",
         [] { PlacardP p(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0, zarnui::ui::kUIColorNone, kInf)); }},
    };
    const std::vector<std::string> before = Layout(*placard);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(Layout(*placard), before);
        EXPECT_EQ(Str(held->UI_GetLocalRectF(true)), "1,2,3,4");
        EXPECT_EQ(held->UI_GetParentNode(), holder.get());
        EXPECT_EQ(Str(fresh->UI_GetLocalRectF(true)), "1,2,3,4");
        EXPECT_EQ(fresh->UI_GetParentNode(), nullptr);
        EXPECT_EQ(above->ChildSize(), 1u);
    }
}

// --- fills ---------------------------------------------------------------------------------

class PlacardDrawingTest : public GdiDrawingTest {
protected:
    PlacardDrawingTest() : canvas(Supplier(), 60, 30), context(Supplier(), canvas.Surface()) {}
    Canvas canvas;
    Pinxel context;
};

TEST_F(PlacardDrawingTest, AStripFillsWithItsColourUnlessItHasNoneAndItsChildrenDrawOnTop)
{
    struct Case {
        const char* name;
        zarnui::ui::UI_Color colour;
        Argb background; // at (2, 5), where no child lies
    } const cases[] = {
        {"the dialog background", zarnui::ui::kUIColorDialogBackground, ToArgb(TestColour(277))},
        {"another theme colour", zarnui::ui::UI_Color(234), ToArgb(TestColour(234))},
        {"no colour", zarnui::ui::kUIColorNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas target(Supplier(), 60, 30);
        Pinxel drawing(Supplier(), target.Surface());
        PlacardP placard(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 10, c.colour, 20));
        // A child that paints: a placard of another colour.
        placard->AddChildToPlacard(PlacardP(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0,
                                                               zarnui::ui::UI_Color(301), 20)),
                                   0);
        placard->ChildGet(0)->UI_SetLocalRectF(RectT<float>(10, 0, 20, 20));
        placard->UI_Draw(&drawing);
        EXPECT_EQ(ArgbText(target.Pixel(2, 5)), ArgbText(c.background));
        EXPECT_EQ(ArgbText(target.Pixel(20, 5)), ArgbText(ToArgb(TestColour(301))));
        // Nothing outside the strip, which is 20 high.
        EXPECT_EQ(ArgbText(target.Pixel(2, 25)), ArgbText(0));
    }
}

TEST_F(PlacardDrawingTest, AContainerFillsItselfWithTheDialogBackgroundBehindItsChildren)
{
    intrusive_ptr<UI_PlacardContainer> container(new UI_PlacardContainer);
    container->UI_SetLocalRectF(RectT<float>(0, 0, 40, 20));
    PlacardP row(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0, zarnui::ui::UI_Color(301), 10));
    row->UI_Show(true);
    container->ChildPushBack(row);
    row->AddChildToPlacard(NewChild(), 30);
    container->UI_Draw(&context);
    EXPECT_EQ(ArgbText(canvas.Pixel(35, 15)), ArgbText(ToArgb(TestColour(277))));
    EXPECT_EQ(ArgbText(canvas.Pixel(5, 5)), ArgbText(ToArgb(TestColour(301))));
    EXPECT_EQ(ArgbText(canvas.Pixel(45, 5)), ArgbText(0));
}
