// The arrangement engine end to end through the arrangement view, in a real
// window that lies far from the screen's origin, so that a rectangle left in
// root coordinates would put a node hundreds of units off: the six
// arrangement types with spacing and margins, the alignments, stretching
// nodes, a nested view arranged as one item, divider lines in the gaps, a
// new arrangement when the view's size changes, when a node is hidden and
// shown, and rounds of windows that give back what they took.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "UI_ArrangementView.h"
#include "UI_Divider.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarncore::arrange;
using zarnui::ui::UI_ArrangementView;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;
using zarnui::Flags;
namespace pinxel = zarnui::pinxel;

namespace {

int gLiveNodes = 0;

// A node that covers itself with one colour.
class Filler : public LiveCounted<UI_SubView, &gLiveNodes> {
public:
    explicit Filler(unsigned rgb) : mColour(OpaqueRgb(rgb)) {}
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(mColour, UI_GetLocalRectF(false));
    }

private:
    pinxel::ColorRGBA mColour;
};

typedef LiveCounted<UI_ArrangementView, &gLiveNodes> CountedView;

std::string Text(const RectT<float>& r)
{
    std::ostringstream out;
    out << r.left << "," << r.top << " " << r.width << "x" << r.height;
    return out.str();
}

intrusive_ptr<Filler> NewItem(float width, float height, unsigned rgb = 0x3060C0, unsigned char binding = 0)
{
    intrusive_ptr<Filler> item(new Filler(rgb));
    item->UI_SetLocalRectF(RectT<float>(0, 0, width, height));
    item->UI_SetLayoutBinding(Flags<unsigned char>(binding));
    item->UI_Show(true);
    return item;
}

// The host window in the frame (itself far from the screen's origin), a
// root arrangement view in it at (13, 17) and the items' places read in the
// view's coordinates.
class DesktopArrangementView : public DesktopHostFixture {
protected:
    DesktopArrangementView()
    {
        CreateHost(L"arrangement view");
        view = intrusive_ptr<UI_ArrangementView>(new CountedView);
    }
    ~DesktopArrangementView() override { CloseHost(); }

    void Show(const RectT<float>& rect)
    {
        AddToHost(view, rect);
        ShowHost();
    }
    std::vector<intrusive_ptr<Filler>> AddItems(const std::vector<PointT<float>>& sizes)
    {
        std::vector<intrusive_ptr<Filler>> items;
        for (const PointT<float>& s : sizes) {
            items.push_back(NewItem(s.x, s.y));
            view->ChildPushBack(items.back());
        }
        return items;
    }
    static std::vector<std::string> Places(const std::vector<intrusive_ptr<Filler>>& items)
    {
        std::vector<std::string> places;
        for (const intrusive_ptr<Filler>& item : items)
            places.push_back(Text(item->UI_GetLocalRectF(true)));
        return places;
    }
    std::vector<intrusive_ptr<UI_Node>> Separators() const
    {
        std::vector<intrusive_ptr<UI_Node>> found;
        for (auto it = view->ChildBegin(); it != view->ChildEnd(); ++it)
            if (dynamic_cast<zarnui::controls::UI_Divider*>(it->get()))
                found.push_back(*it);
        return found;
    }

    intrusive_ptr<UI_ArrangementView> view;
};

} // namespace

// Items 40 x 20, 30 x 30 and 50 x 10; spacing 4 across and 6 down; group
// margins 5 left, 3 top, 2 right, 1 bottom. The narrow view (100 x 60)
// makes flipping a column and breaks the wrapping lines.
TEST_F(DesktopArrangementView, EachTypePlacesItsItemsWithSpacingAndMargins)
{
    struct Case {
        GroupArrangementType type;
        bool narrow;
        std::vector<std::string> places;
    };
    const std::vector<std::string> row = {"5,3 40x20", "49,3 30x30", "83,3 50x10"};
    const std::vector<std::string> column = {"5,3 40x20", "5,29 30x30", "5,65 50x10"};
    const Case cases[] = {
        {kRow, false, row},
        {kColumn, false, column},
        {kFlipping, false, row},
        {kFlipping, true, column},
        {kHorizontalWrapping, true, {"5,3 40x20", "49,3 30x30", "5,39 50x10"}},
        {kVerticalWrapping, true, {"5,3 40x20", "5,29 30x30", "49,3 50x10"}},
        {kAutoLayout, false, row},
        {kAutoLayout, true, row}, // 100 x 60 is wider than high
    };
    view->SetHorizontalSpacing(4);
    view->SetVerticalSpacing(6);
    view->SetLeftMargin(5);
    view->SetTopMargin(3);
    view->SetRightMargin(2);
    view->SetBottomMargin(1);
    const std::vector<intrusive_ptr<Filler>> items = AddItems({{40, 20}, {30, 30}, {50, 10}});
    Show(RectT<float>(13, 17, 300, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << (c.narrow ? " narrow" : " wide"));
        view->SetArrangementType(c.type, nullptr);
        view->UI_SetLocalRectF(RectT<float>(13, 17, c.narrow ? 100.0f : 300.0f, c.narrow ? 60.0f : 200.0f));
        view->UI_LayoutChildren(PointT<float>(), PointT<float>());
        EXPECT_EQ(c.places, Places(items));
    }
    // A tall rectangle makes auto layout a column.
    view->SetArrangementType(kAutoLayout, nullptr);
    view->UI_SetLocalRectF(RectT<float>(13, 17, 100, 200));
    EXPECT_EQ(column, Places(items));

    // The items paint where they were put.
    const WindowPixels& pixels = Capture();
    EXPECT_EQ(0x3060C0u, pixels.At(13 + 5 + 20, 17 + 29 + 15));
}

// A row of 40 x 20 and 30 x 30 in 300 x 200, no margins or spacing.
TEST_F(DesktopArrangementView, AlignmentsPlaceTheRunAndStretchingItemsTakeTheSurplus)
{
    struct Case {
        AlignmentHorizontal horizontal;
        AlignmentVertical vertical;
        unsigned char firstBinding;
        std::vector<std::string> places;
    };
    const unsigned char wide = UI_SubView::kBindRightToRight;
    const unsigned char tall = UI_SubView::kBindBottomToBottom;
    const Case cases[] = {
        {kAlignLeft, kAlignTop, 0, {"0,0 40x20", "40,0 30x30"}},
        {kAlignHorizontalCenter, kAlignVerticalCenter, 0, {"115,90 40x20", "155,85 30x30"}},
        {kAlignRight, kAlignBottom, 0, {"230,180 40x20", "270,170 30x30"}},
        // Surplus width goes to the stretching item; alignment has none left.
        {kAlignRight, kAlignTop, wide, {"0,0 270x20", "270,0 30x30"}},
        {kAlignLeft, kAlignBottom, tall, {"0,0 40x200", "40,170 30x30"}},
    };
    view->SetArrangementType(kRow, nullptr);
    const std::vector<intrusive_ptr<Filler>> items = AddItems({{40, 20}, {30, 30}});
    Show(RectT<float>(13, 17, 300, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.horizontal) << "/" << int(c.vertical) << "/" << int(c.firstBinding));
        items[0]->UI_SetLayoutBinding(Flags<unsigned char>(c.firstBinding));
        items[0]->UI_SetLocalRectF(RectT<float>(0, 0, 40, 20));
        view->SetHorizontalAlignment(c.horizontal);
        view->SetVerticalAlignment(c.vertical);
        view->Invalidate();
        view->UI_LayoutChildren(PointT<float>(), PointT<float>());
        EXPECT_EQ(c.places, Places(items));
    }
}

// A column of a 40 x 20 item, a nested row (margins 2, spacing 5) of
// 30 x 10 and 20 x 15, and a 50 x 10 item, spacing 4. The nested view takes
// its natural size, 59 x 19, and places its own items inside it.
TEST_F(DesktopArrangementView, ANestedViewIsPlacedAsOneItemAndArrangesItsOwn)
{
    view->SetArrangementType(kColumn, nullptr);
    view->SetVerticalSpacing(4);
    intrusive_ptr<UI_ArrangementView> nested(new CountedView);
    nested->SetArrangementType(kRow, nullptr);
    nested->SetHorizontalSpacing(5);
    nested->SetLeftMargin(2);
    nested->SetTopMargin(2);
    nested->SetRightMargin(2);
    nested->SetBottomMargin(2);
    nested->UI_Show(true);
    const intrusive_ptr<Filler> first = NewItem(40, 20), last = NewItem(50, 10);
    const intrusive_ptr<Filler> b = NewItem(30, 10, 0xC03030), c = NewItem(20, 15, 0x30A030);
    nested->ChildPushBack(b);
    nested->ChildPushBack(c);
    view->ChildPushBack(first);
    view->ChildPushBack(nested);
    view->ChildPushBack(last);
    Show(RectT<float>(13, 17, 300, 200));

    EXPECT_EQ("0,24 59x19", Text(nested->UI_GetLocalRectF(true)));
    EXPECT_EQ((std::vector<std::string>{"2,2 30x10", "37,2 20x15"}), Places({b, c}));
    EXPECT_EQ("0,47 50x10", Text(last->UI_GetLocalRectF(true)));
    const WindowPixels& pixels = Capture();
    EXPECT_EQ(0xC03030u, pixels.At(13 + 0 + 2 + 15, 17 + 24 + 2 + 5));
    EXPECT_EQ(0x30A030u, pixels.At(13 + 0 + 37 + 10, 17 + 24 + 2 + 7));

    // The nested view's own changes rearrange the whole nesting.
    nested->SetHorizontalSpacing(9);
    EXPECT_EQ("0,24 63x19", Text(nested->UI_GetLocalRectF(true)));
    EXPECT_EQ("41,2 20x15", Text(c->UI_GetLocalRectF(true)));
}

// Three 20 x 20 items in a row with spacing 10: a two-unit vertical line in
// the middle of each gap, across the line's height; a column gets
// horizontal ones. Hiding an item removes its gap, switching separators off
// removes them all.
TEST_F(DesktopArrangementView, SeparatorsLieInTheGapsAndFollowTheItems)
{
    view->SetArrangementType(kRow, nullptr);
    view->SetHorizontalSpacing(10);
    view->SetVerticalSpacing(10);
    const std::vector<intrusive_ptr<Filler>> items = AddItems({{20, 20}, {20, 20}, {20, 20}});
    Show(RectT<float>(13, 17, 300, 200));
    EXPECT_TRUE(Separators().empty());
    view->EnableSeparators(true);
    std::vector<intrusive_ptr<UI_Node>> lines = Separators();
    ASSERT_EQ(2u, lines.size());
    std::vector<std::string> places;
    for (const intrusive_ptr<UI_Node>& line : lines)
        places.push_back(Text(line->UI_GetLocalRectF(true)));
    std::sort(places.begin(), places.end());
    EXPECT_EQ((std::vector<std::string>{"24,0 2x200", "54,0 2x200"}), places);

    view->SetArrangementType(kColumn, nullptr);
    lines = Separators();
    ASSERT_EQ(2u, lines.size());
    places.clear();
    for (const intrusive_ptr<UI_Node>& line : lines)
        places.push_back(Text(line->UI_GetLocalRectF(true)));
    std::sort(places.begin(), places.end());
    EXPECT_EQ((std::vector<std::string>{"0,24 300x2", "0,54 300x2"}), places);

    items[1]->UI_Show(false);
    view->Invalidate();
    EXPECT_EQ(1u, Separators().size());
    EXPECT_EQ("0,30 20x20", Text(items[2]->UI_GetLocalRectF(true)));

    view->EnableSeparators(false);
    EXPECT_TRUE(Separators().empty());
    EXPECT_EQ(3u, view->ChildSize());

    // Emptying a view arranges it while its children go: no separator made
    // on the way stays behind.
    items[1]->UI_Show(true);
    view->EnableSeparators(true);
    ASSERT_EQ(2u, Separators().size());
    view->DeleteChildren();
    EXPECT_EQ(0u, view->ChildSize());
}

// The view follows a panel's size through its binding, as the panel's first
// child, and arranges again each time; moving the panel or the view moves
// the items with it; a hidden item gives up its place until shown again;
// children added, removed or moved are arranged at once.
TEST_F(DesktopArrangementView, ArrangesAgainWhenResizedMovedOrAnItemIsHidden)
{
    intrusive_ptr<UI_SubView> panel(new UI_SubView);
    panel->UI_SetLocalRectF(RectT<float>(31, 23, 300, 100));
    panel->UI_Show(true);
    host->ChildPushBack(panel);
    view->UI_SetLocalRectF(RectT<float>(0, 0, 300, 100));
    view->UI_Show(true);
    view->SetArrangementType(kRow, nullptr);
    view->SetHorizontalAlignment(kAlignRight);
    view->SetHorizontalSpacing(4);
    panel->ChildPushBack(view);
    const std::vector<intrusive_ptr<Filler>> items = AddItems({{40, 20}, {30, 30}, {50, 10}});
    ShowHost();
    EXPECT_TRUE(panel->UI_GetLayoutsChildren());
    EXPECT_EQ((std::vector<std::string>{"172,0 40x20", "216,0 30x30", "250,0 50x10"}), Places(items));

    // A panel's first layout only marks it as laid out at its size.
    panel->UI_SetLocalRectF(RectT<float>(31, 23, 300, 120));
    panel->UI_SetLocalRectF(RectT<float>(31, 23, 200, 120));
    EXPECT_EQ("0,0 200x100", Text(view->UI_GetLocalRectF(true)));
    EXPECT_EQ((std::vector<std::string>{"72,0 40x20", "116,0 30x30", "150,0 50x10"}), Places(items));

    panel->UI_SetLocalRectF(RectT<float>(61, 40, 200, 120));
    EXPECT_EQ((std::vector<std::string>{"72,0 40x20", "116,0 30x30", "150,0 50x10"}), Places(items));

    items[2]->UI_Show(false);
    view->Invalidate();
    EXPECT_EQ("126,0 40x20", Text(items[0]->UI_GetLocalRectF(true)));
    EXPECT_EQ("170,0 30x30", Text(items[1]->UI_GetLocalRectF(true)));
    items[2]->UI_Show(true);
    view->Invalidate();
    EXPECT_EQ((std::vector<std::string>{"72,0 40x20", "116,0 30x30", "150,0 50x10"}), Places(items));

    // A node resized from outside keeps its new size from the next pass on.
    items[0]->UI_SetLocalRectF(RectT<float>(0, 0, 60, 20));
    view->Invalidate();
    view->UI_LayoutChildren(PointT<float>(), PointT<float>());
    EXPECT_EQ((std::vector<std::string>{"52,0 60x20", "116,0 30x30", "150,0 50x10"}), Places(items));

    const WindowPixels& pixels = Capture();
    EXPECT_EQ(0x3060C0u, pixels.At(61 + 52 + 30, 40 + 10));

    // Adding, removing and reordering children arrange at once.
    const intrusive_ptr<Filler> added = NewItem(20, 20);
    view->ChildPushBack(added);
    EXPECT_EQ("180,0 20x20", Text(added->UI_GetLocalRectF(true)));
    EXPECT_EQ("28,0 60x20", Text(items[0]->UI_GetLocalRectF(true)));
    view->ChildRemove(items[1]);
    EXPECT_EQ("62,0 60x20", Text(items[0]->UI_GetLocalRectF(true)));
    view->ChildMove(2, 0);
    EXPECT_EQ("62,0 20x20", Text(added->UI_GetLocalRectF(true)));
    EXPECT_EQ("86,0 60x20", Text(items[0]->UI_GetLocalRectF(true)));
}

TEST_F(DesktopArrangementView, WindowsOfArrangedViewsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    CloseHost();
    view.reset();
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        {
            intrusive_ptr<UI_ArrangementView> outer(new CountedView);
            outer->SetArrangementType(kHorizontalWrapping, nullptr);
            outer->SetHorizontalSpacing(6);
            outer->SetVerticalSpacing(6);
            outer->EnableSeparators(true);
            outer->UI_SetLocalRectF(RectT<float>(10, 10, 200, 150));
            outer->UI_Show(true);
            intrusive_ptr<UI_ArrangementView> inner(new CountedView);
            inner->SetArrangementType(kColumn, nullptr);
            inner->EnableSeparators(true);
            inner->UI_Show(true);
            for (int i = 0; i < 3; ++i)
                inner->ChildPushBack(NewItem(20, 12));
            for (int i = 0; i < 8; ++i)
                outer->ChildPushBack(NewItem(30 + float(i), 20));
            outer->ChildPushBack(inner);
            window->ChildPushBack(outer);
            window->UI_Show(true);
            outer->UI_SetLocalRectF(RectT<float>(10, 10, 120, 150));
        }
        EXPECT_TRUE(EndRound(window, 60, gLiveNodes, rounds));
    }
}
