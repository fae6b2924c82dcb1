// Picture popups drawn with GDI+ into pixels read back: where the picture
// goes with and without the divider and the arrow, its scale and
// mirroring, the fading while disabled, the arrow's colours and shadow,
// when the frame shows, the supply function asked per state, the
// recommended size, and the calls a host can get wrong.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "UI_PicturePopup.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_PicturePopup;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::ui::UI_ConstMessage;
using zarnui::ui::UI_ConstMessageFunction;
using zarnui::ui::UI_ConstMessageFunctionP;

namespace {

const Argb kNormal = 0xFFC80000; // JX5_PictureTest_N, 15 x 15
const Argb kOver = 0xFF00A000;   // _R
const Argb kStrip = 0xFFFFFFFF;  // the left three columns of every picture
const Argb kClear = 0x00000000;

class PicturePopupTest : public GdiDrawingTest {
protected:
    PicturePopupTest() : root(new TimerRoot), popup(new UI_PicturePopup)
    {
        popup->UI_SetLocalRectF(RectT<float>(0, 0, 60, 30));
        popup->UI_Show(true);
        root->ChildPushBack(popup);
        popup->SetImageSupplyFunction(supply);
    }
    ~PicturePopupTest() override
    {
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }

    void Hover(bool over)
    {
        const float x = over ? 20.0f : 300.0f;
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, 15, 0, 0));
    }
    // The popup drawn alone onto a transparent canvas of its size.
    std::vector<Argb> Row(int y)
    {
        Canvas canvas(Supplier(), 60, 30);
        Pinxel context(Supplier(), canvas.Surface());
        popup->UI_Draw(&context);
        last = std::vector<Argb>();
        for (int yy = 0; yy < 30; ++yy)
            for (int x = 0; x < 60; ++x)
                last.push_back(canvas.Pixel(x, yy));
        std::vector<Argb> row(last.begin() + y * 60, last.begin() + (y + 1) * 60);
        return row;
    }
    Argb At(int x, int y) const { return last[std::size_t(y * 60 + x)]; }
    // The first column of the row in the picture's strip colour: where the
    // picture's left edge landed.
    int StripLeft(const std::vector<Argb>& row) const
    {
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] == kStrip)
                return int(x);
        return -1;
    }

    UI_ConstMessageFunctionP supply = boost::make_shared<UI_ConstMessageFunction>([this](UI_ConstMessage* m) {
        UI_PictureSupplyMessage* s = dynamic_cast<UI_PictureSupplyMessage*>(m);
        ASSERT_TRUE(s);
        states.push_back(s->GetStateFlags().Get());
        const char* name = s->GetStateFlags().IsSet(UI_ControlView::kStateMouseOver) ? "JX5_PictureTest_R"
                                                                                     : "JX5_PictureTest_N";
        s->SetImage(manager.GetImage(Supplier(), name, kImageFilePNG));
    });

    TestNodeManager manager;
    TimerRootP root;
    intrusive_ptr<UI_PicturePopup> popup;
    std::vector<unsigned long> states;
    std::vector<Argb> last;
};

} // namespace

TEST_F(PicturePopupTest, ANewPicturePopupIsAPlainPopupWithNeitherDividerNorArrow)
{
    EXPECT_EQ("UI_PicturePopup", popup->UI_GetNodeID());
    EXPECT_EQ(zarnui::controls::kPopupTypePlain, popup->GetPopupType());
    EXPECT_FALSE(popup->GetDrawDivider());
    EXPECT_FALSE(popup->ShouldDrawPopupArrow());
    EXPECT_FALSE(popup->ShouldDisplayBorderAlways());
    EXPECT_EQ(PointT<float>(1, 1), popup->GetScale());
    EXPECT_FALSE(popup->IsEditable());
    // The recommended size is the host's business, items or not.
    popup->AddItem(zarnui::UTF16String(L"A rather long item"));
    EXPECT_EQ(PointT<float>(0, 0), popup->UI_GetRecommendedSize(nullptr));
}

TEST_F(PicturePopupTest, ThePictureIsCentredInWhatTheDividerAndTheArrowLeaveIt)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        bool divider;
        bool arrow;
        int left; // the picture's first column in a 60-wide popup
        int arrowX; // a column inside the arrow at row 14, or -1
    };
    const Case cases[] = {
        // The whole face: 30 - 7.5, floored.
        {"neither", [] {}, false, false, 22, -1},
        // The divider also turns the arrow on: the picture keeps the 40
        // left of the arrow part, the arrow's right corner 7 inside the edge.
        {"divider", [this] { popup->SetDrawDivider(true); }, true, true, 12, 49},
        {"divider without arrow",
         [this] {
             popup->SetDrawDivider(true);
             popup->SetDrawPopupArrow(false);
         },
         true, false, 12, -1},
        // Without the divider the picture area grows by 8 and the arrow part
        // starts 3 later: 48 wide, the arrow centred in the last 17.
        {"arrow alone", [this] { popup->SetDrawPopupArrow(true); }, false, true, 16, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(c.divider, popup->GetDrawDivider());
        EXPECT_EQ(c.arrow, popup->ShouldDrawPopupArrow());
        const std::vector<Argb> row = Row(14);
        EXPECT_EQ(c.left, StripLeft(row));
        EXPECT_EQ(ArgbText(kNormal), ArgbText(row[std::size_t(c.left + 5)]));
        // The divider's three lines stand at 39.5, 40.5 and 41.5.
        for (int x = 39; x <= 41; ++x)
            EXPECT_EQ(c.divider, (row[std::size_t(x)] >> 24) == 0xFF) << "x " << x;
        if (c.arrowX >= 0)
            EXPECT_EQ(0xFFu, row[std::size_t(c.arrowX)] >> 24) << ArgbText(row[std::size_t(c.arrowX)]);
        else
            EXPECT_EQ(ArgbText(kClear), ArgbText(row[50]));
        popup->SetDrawDivider(false);
        popup->SetDrawPopupArrow(false);
    }
}

TEST_F(PicturePopupTest, TheArrowsShadowTakesTheColourOfTheState)
{
    popup->SetDrawDivider(true);
    // The arrow is (53, 13), (46, 13), (49.5, 18); its shadow 2 lower, so
    // (49, 19) is shadow alone.
    struct Case {
        const char* name;
        std::function<void()> enter;
        unsigned colour;
    };
    const Case cases[] = {
        {"normal", [] {}, 73},
        {"mouse over", [this] { Hover(true); }, 74},
        {"down", [this] { popup->SetDownState(true); }, 75},
        {"disabled", [this] { popup->SetDisabled(true); }, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        Row(0);
        EXPECT_EQ(ArgbText(ToArgb(zarnui::ui::GetColor(c.colour))), ArgbText(At(49, 19)));
        Hover(false);
        popup->SetDownState(false);
        popup->SetDisabled(false);
    }
    // Dark icons put the shadow 1 above instead: (49, 19) is then clear and
    // the row above the arrow is shadow.
    mTheme.Get().SetColor(282, ColorRGBA(1, 1, 1, 1));
    Row(0);
    EXPECT_EQ(ArgbText(kClear), ArgbText(At(49, 19)));
    EXPECT_EQ(ArgbText(ToArgb(zarnui::ui::GetColor(73))), ArgbText(At(49, 12)));
}

TEST_F(PicturePopupTest, TinyScalesDrawNoPictureAndNegativeOnesMirrorIt)
{
    struct Case {
        const char* name;
        PointT<float> scale;
        int strip;   // a column of the white strip, or -1 for none
        int colour;  // a column of the picture's colour, or -1
    };
    const Case cases[] = {
        {"unscaled", PointT<float>(1, 1), 22, 30},
        // Mirrored about the centre: the strip on the right.
        {"mirrored", PointT<float>(-1, 1), 36, 27},
        {"upside down", PointT<float>(1, -1), 22, 30},
        {"0.005 across", PointT<float>(0.005f, 1), -1, -1},
        {"-0.005 down", PointT<float>(1, -0.005f), -1, -1},
        // From 15 on, 30 wide; the smoothing softens only the outer edges.
        {"doubled", PointT<float>(2, 2), 17, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup->SetScale(c.scale);
        const std::vector<Argb> row = Row(15);
        if (c.strip < 0) {
            for (Argb p : last)
                ASSERT_EQ(ArgbText(kClear), ArgbText(p));
            continue;
        }
        EXPECT_EQ(ArgbText(kStrip), ArgbText(row[std::size_t(c.strip)]));
        EXPECT_EQ(ArgbText(kNormal), ArgbText(row[std::size_t(c.colour)]));
    }
}

TEST_F(PicturePopupTest, ADisabledPopupFadesItsPictureByTheAlphaOfColour306)
{
    mTheme.Get().SetColor(306, ColorRGBA(0.5f, 0.5f, 0.5f, 0.25f));
    popup->SetDisabled(true);
    Hover(true);
    const std::vector<Argb> row = Row(15);
    const Argb p = row[30];
    // The mouse-over picture at a quarter opacity, and no frame.
    EXPECT_NEAR(0x40, int(p >> 24), 1) << ArgbText(p);
    EXPECT_EQ(0u, p & 0xFF00FF) << ArgbText(p);
    EXPECT_EQ(ArgbText(kClear), ArgbText(row[5]));

    popup->SetDisabled(false);
    Hover(false);
    EXPECT_EQ(ArgbText(kNormal), ArgbText(Row(15)[30]));
}

TEST_F(PicturePopupTest, TheFrameShowsWhenTheControlIsNotQuietUnlessTold)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        bool frame;
    };
    const Case cases[] = {
        {"idle", [] {}, false},
        {"mouse over", [this] { Hover(true); }, true},
        {"down", [this] { popup->SetDownState(true); }, true},
        {"mouse over, border never",
         [this] {
             popup->SetDisplayBorderNever(true);
             Hover(true);
         },
         false},
        {"idle, border always", [this] { popup->SetDisplayBorderAlways(true); }, true},
        {"disabled, mouse over",
         [this] {
             popup->SetDisabled(true);
             Hover(true);
         },
         false},
        {"disabled and down", [this] {
             popup->SetDisabled(true);
             popup->SetDownState(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        const Argb beside = Row(15)[5];
        EXPECT_EQ(c.frame, (beside >> 24) == 0xFF) << ArgbText(beside);
        Hover(false);
        popup->SetDownState(false);
        popup->SetDisabled(false);
        popup->SetDisplayBorderAlways(false);
        popup->SetDisplayBorderNever(false);
    }
}

TEST_F(PicturePopupTest, ThePictureIsAskedForAtEveryDrawWithTheStateOfTheMoment)
{
    states.clear();
    Row(0);
    Hover(true);
    Row(0);
    EXPECT_EQ((std::vector<unsigned long>{0, 2}), states);
    EXPECT_EQ(RectT<long>(0, 0, 15, 15), popup->GetImageRect());

    // A function that answers nothing, and no function: no picture, all
    // zero, and the arrow part still drawn.
    popup->SetDrawDivider(true);
    popup->SetImageSupplyFunction(boost::make_shared<UI_ConstMessageFunction>([](UI_ConstMessage*) {}));
    EXPECT_EQ(nullptr, popup->GetImage());
    EXPECT_EQ(RectT<long>(0, 0, 0, 0), popup->GetImageRect());
    popup->SetImageSupplyFunction(UI_ConstMessageFunctionP());
    EXPECT_EQ(nullptr, popup->GetImage());
    EXPECT_EQ(RectT<long>(0, 0, 0, 0), popup->GetImageRect());
    Hover(false);
    const std::vector<Argb> row = Row(14);
    EXPECT_EQ(-1, StripLeft(row));
    EXPECT_EQ(ArgbText(kClear), ArgbText(row[20]));
    EXPECT_EQ(0xFFu, row[49] >> 24);
}

TEST_F(PicturePopupTest, ScalesAndDrawingArgumentsThatAreNotFiniteAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    popup->SetScale(PointT<float>(2, 3));
    EXPECT_TRUE(RaisesError([&] { popup->SetScale(PointT<float>(nan, 1)); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { popup->SetScale(PointT<float>(1, inf)); }, 105, 25));
    EXPECT_EQ(PointT<float>(2, 3), popup->GetScale());

    Canvas canvas(Supplier(), 60, 30);
    Pinxel context(Supplier(), canvas.Surface());
    const ImageInterface* image = manager.GetImage(Supplier(), "JX5_PictureTest_N", kImageFilePNG);
    const RectT<float> r(0, 0, 60, 30);
    const PointT<float> none(0, 0);
    const PointT<float> one(1, 1);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"no context", [&] { UI_PicturePopup::Draw(0, false, false, true, true, 1, 2, one, r, none, image, nullptr); }},
        {"a rect not finite",
         [&] {
             UI_PicturePopup::Draw(0, false, false, true, true, 1, 2, one, RectT<float>(0, 0, nan, 30), none, image,
                                   &context);
         }},
        {"an offset not finite",
         [&] {
             UI_PicturePopup::Draw(0, false, false, true, true, 1, 2, one, r, PointT<float>(inf, 0), image, &context);
         }},
        {"a scale not finite",
         [&] {
             UI_PicturePopup::Draw(0, false, false, true, true, 1, 2, PointT<float>(1, nan), r, none, image,
                                   &context);
         }},
        {"a negative stroke",
         [&] { UI_PicturePopup::Draw(0, false, false, true, true, -1, 2, one, r, none, image, &context); }},
        {"a radius not finite",
         [&] { UI_PicturePopup::Draw(0, false, false, true, true, 1, inf, one, r, none, image, &context); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(ArgbText(kClear), ArgbText(canvas.Pixel(x, y))) << x << ", " << y;

    // The same call with sound arguments draws the frame and the picture.
    UI_PicturePopup::Draw(0, false, false, true, true, 1, 2, one, r, none, image, &context);
    EXPECT_EQ(ArgbText(kNormal), ArgbText(canvas.Pixel(20, 15)));
}
