// Picture buttons drawn with GDI+ into pixels read back: the picture the
// supply function chooses for each state from the library's images, its
// place, scale and mirroring, the fading while disabled, when the frame
// shows, Return and keypad Enter, and the stroke a focused button takes
// inside a dialog.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "OS_ModifierKeys.h"
#include "UI_Dialog.h"
#include "UI_PictureButton.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_PictureButton;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::ui::UI_ConstMessage;
using zarnui::ui::UI_ConstMessageFunction;
using zarnui::ui::UI_ConstMessageFunctionP;

namespace {

const Argb kNormal = 0xFFC80000;  // JX5_PictureTest_N
const Argb kOver = 0xFF00A000;    // _R
const Argb kPressed = 0xFF0000C8; // _P
const Argb kNormalDark = 0xFFFF8080;
const Argb kStrip = 0xFFFFFFFF;   // the left three columns of every picture
const Argb kClear = 0x00000000;

class CountingPictureButton : public InvalidationCounting<UI_PictureButton> {
public:
    using UI_PictureButton::GetImage;
};

class PictureButtonTest : public GdiDrawingTest {
protected:
    PictureButtonTest() : root(new TimerRoot), button(new CountingPictureButton)
    {
        Place(RectT<float>(0, 0, 40, 30));
        button->UI_Show(true);
        root->ChildPushBack(button);
        button->SetImageSupplyFunction(supply);
    }
    ~PictureButtonTest() override
    {
        manager.EndInputCapture(true);
        root->DeleteChildren();
    }

    void Place(const RectT<float>& r) { button->UI_SetLocalRectF(r); }
    // The pointer over the button's middle, or away from it.
    void Hover(bool over)
    {
        const float x = over ? 20.0f : 300.0f;
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, 15, 0, 0));
    }
    void Draw(Canvas& canvas)
    {
        Pinxel context(Supplier(), canvas.Surface());
        button->UI_Draw(&context);
    }

    // Composes the picture's name from the state as the library's buttons
    // do, and answers with the image cache's picture.
    UI_ConstMessageFunctionP supply = boost::make_shared<UI_ConstMessageFunction>([this](UI_ConstMessage* m) {
        UI_PictureSupplyMessage* s = dynamic_cast<UI_PictureSupplyMessage*>(m);
        ASSERT_TRUE(s);
        const zarnui::Flags<unsigned long> state = s->GetStateFlags();
        states.push_back(state.Get());
        std::string name = "JX5_PictureTest_";
        name += state.IsSet(UI_ControlView::kStateDown) ? "P"
                : state.IsSet(UI_ControlView::kStateMouseOver) ? "R"
                                                               : "N";
        if (zarnui::ui::GetIconType() == zarnui::ui::kIconTypeDark)
            name += "_D";
        s->SetImage(manager.GetImage(Supplier(), name, kImageFilePNG));
    });

    TestNodeManager manager;
    TimerRootP root;
    intrusive_ptr<CountingPictureButton> button;
    std::vector<unsigned long> states;
};

} // namespace

TEST_F(PictureButtonTest, ThePictureFollowsTheState)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        unsigned long state;
        Argb centre;
    };
    const Case cases[] = {
        {"normal", [] {}, 0, kNormal},
        {"mouse over", [this] { Hover(true); }, 2, kOver},
        {"pressed", [this] { button->SetDownState(true); }, 1, kPressed},
        {"pressed, mouse over",
         [this] {
             Hover(true);
             button->SetDownState(true);
         },
         3, kPressed},
        {"dark theme", [this] { mTheme.Get().SetColor(282, ColorRGBA(1, 1, 1, 1)); }, 0, kNormalDark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        states.clear();
        Canvas canvas(Supplier(), 40, 30);
        Draw(canvas);
        EXPECT_EQ(ArgbText(c.centre), ArgbText(canvas.Pixel(20, 15)));
        ASSERT_EQ(1u, states.size()) << "the picture is asked for once per draw";
        EXPECT_EQ(c.state, states[0]);
        Hover(false);
        button->SetDownState(false);
        mTheme.Get().SetColor(282, TestColour(282));
    }
}

TEST_F(PictureButtonTest, ThePictureIsCentredOnWholePixelsScaledAndOffset)
{
    struct Case {
        const char* name;
        PointT<float> scale;
        std::function<void()> enter;
        std::vector<std::pair<int, Argb>> row; // x along row 10 -> pixel
    };
    const Case cases[] = {
        // 15 x 15 in 20 x 20: from 2.5, floored to 2.
        {"unscaled", PointT<float>(1, 1), [] {},
         {{1, kClear}, {2, kStrip}, {4, kStrip}, {5, kNormal}, {16, kNormal}, {17, kClear}}},
        // The platform may shift a mirrored picture's edges by a pixel.
        {"mirrored", PointT<float>(-1, 1), [] {}, {{0, kClear}, {5, kNormal}, {12, kNormal}, {15, kStrip}, {19, kClear}}},
        {"too small to draw", PointT<float>(0.005f, 1), [] {}, {{2, kClear}, {10, kClear}}},
        {"content offset", PointT<float>(1, 1), [this] { button->SetContentOffset(PointT<float>(2.6f, 0)); },
         {{4, kClear}, {5, kStrip}, {8, kNormal}, {19, kNormal}}},
        {"down offset while down", PointT<float>(1, 1),
         [this] {
             button->SetDownOffset(PointT<float>(1, 0));
             button->SetDisplayBorderNever(true);
             button->SetDownState(true);
         },
         {{2, kClear}, {3, kStrip}, {6, kPressed}, {17, kPressed}, {18, kClear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(RectT<float>(0, 0, 20, 20));
        button->SetScale(c.scale);
        c.enter();
        Canvas canvas(Supplier(), 20, 20);
        Draw(canvas);
        for (const auto& expected : c.row)
            EXPECT_EQ(ArgbText(expected.second), ArgbText(canvas.Pixel(expected.first, 10))) << "x " << expected.first;
        button->SetContentOffset(PointT<float>(0, 0));
        button->SetDownOffset(PointT<float>(0, 0));
        button->SetDisplayBorderNever(false);
        button->SetDownState(false);
    }
}

TEST_F(PictureButtonTest, ADisabledButtonFadesItsPictureByTheThemesOpacity)
{
    mTheme.Get().SetColor(306, ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    button->SetDisabled(true);
    Hover(true); // disabled and not down: still plain, so no frame either
    Canvas canvas(Supplier(), 40, 30);
    Draw(canvas);
    // The mouse-over picture, at half opacity.
    const Argb p = canvas.Pixel(20, 15);
    EXPECT_NEAR(0x80, int(p >> 24), 1) << ArgbText(p);
    EXPECT_NEAR(0xA0, int(p >> 8 & 0xFF), 2) << ArgbText(p);
    EXPECT_EQ(0u, p & 0xFF00FF) << ArgbText(p);
    EXPECT_EQ(ArgbText(kClear), ArgbText(canvas.Pixel(3, 15)));

    // Enabled again, the picture is opaque.
    button->SetDisabled(false);
    Hover(false);
    Canvas again(Supplier(), 40, 30);
    Draw(again);
    EXPECT_EQ(ArgbText(kNormal), ArgbText(again.Pixel(20, 15)));
}

TEST_F(PictureButtonTest, TheFrameShowsOnlyForAHoveredPressedOrFocusedButtonUnlessTold)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        bool frame;
    };
    const Case cases[] = {
        {"idle", [] {}, false},
        {"mouse over", [this] { Hover(true); }, true},
        {"pressed", [this] { button->SetDownState(true); }, true},
        {"focused",
         [this] {
             button->SetWantsKeyboardFocus(true);
             button->UI_GainKeyboardFocus();
         },
         true},
        {"mouse over, border never",
         [this] {
             button->SetDisplayBorderNever(true);
             Hover(true);
         },
         false},
        {"idle, border always", [this] { button->SetDisplayBorderAlways(true); }, true},
        {"always wins over never",
         [this] {
             button->SetDisplayBorderAlways(true);
             button->SetDisplayBorderNever(true);
         },
         true},
        {"disabled, mouse over",
         [this] {
             button->SetDisabled(true);
             Hover(true);
         },
         false},
        {"disabled, border always",
         [this] {
             button->SetDisabled(true);
             button->SetDisplayBorderAlways(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        Canvas canvas(Supplier(), 40, 30);
        Draw(canvas);
        // Beside the picture, inside the button.
        const Argb beside = canvas.Pixel(5, 15);
        EXPECT_EQ(c.frame, (beside >> 24) == 0xFF) << ArgbText(beside);
        Hover(false);
        button->SetDownState(false);
        button->SetDisabled(false);
        button->SetDisplayBorderAlways(false);
        button->SetDisplayBorderNever(false);
        button->UI_LoseKeyboardFocus();
        button->SetWantsKeyboardFocus(false);
    }
}

TEST_F(PictureButtonTest, ReturnAndKeypadEnterClickTheFocusedButtonAtOnce)
{
    Log log;
    button->NotifyWhenChanged(ChangedLogger(&log));
    button->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    auto key = [this](const KeyboardEvent& e) { return zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(button.get(), e); };

    // Not focused: nothing.
    key(KeyDown(VK_RETURN));
    EXPECT_TRUE(log.empty());

    button->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(button->UI_GainKeyboardFocus());
    EXPECT_TRUE(key(KeyDown(VK_RETURN)));
    EXPECT_EQ(Log{"changed 0 0"}, log);
    EXPECT_TRUE(key(KeyDown(-VK_RETURN)));
    EXPECT_EQ((Log{"changed 0 0", "changed 0 0"}), log);
    // With Control held the key goes on to Space's handling, which ignores it.
    EXPECT_FALSE(key(KeyDown(VK_RETURN, zarnui::utility::kModKeyControl)));
    EXPECT_FALSE(key(KeyUp(VK_RETURN)));
    EXPECT_EQ(2u, log.size());
}

TEST_F(PictureButtonTest, TheSupplyFunctionAndTheImageRectangle)
{
    EXPECT_TRUE(button->HasImageSupplyFunction());
    EXPECT_EQ(RectT<long>(0, 0, 15, 15), button->GetImageRect());

    // The same function again is no change.
    button->invalidations = 0;
    button->SetImageSupplyFunction(supply);
    EXPECT_EQ(0, button->invalidations);
    button->SetImageBaseName("JX5_PictureTest");
    EXPECT_EQ("JX5_PictureTest", button->GetImageBaseName());
    EXPECT_EQ(0, button->invalidations);

    // A handler that answers nothing gives no image; so does none.
    button->SetImageSupplyFunction(boost::make_shared<UI_ConstMessageFunction>([](UI_ConstMessage*) {}));
    EXPECT_EQ(1, button->invalidations);
    EXPECT_EQ(nullptr, button->GetImage());
    EXPECT_EQ(RectT<long>(), button->GetImageRect());
    button->SetImageSupplyFunction(UI_ConstMessageFunctionP());
    EXPECT_FALSE(button->HasImageSupplyFunction());
    EXPECT_EQ(RectT<long>(), button->GetImageRect());
    // Without a picture only the frame the rule asks for is drawn.
    Hover(true);
    Canvas canvas(Supplier(), 40, 30);
    Draw(canvas);
    EXPECT_EQ(0xFFu, canvas.Pixel(20, 15) >> 24);
}

TEST_F(PictureButtonTest, AFocusedButtonInADialogDrawsWithTheDefaultStroke)
{
    // The stroke shows where a button is no higher than it: a 2-pixel strip
    // is drawn with the normal stroke of 1 and skipped with the default
    // stroke of 2.
    zarnui::ui::OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
    intrusive_ptr<zarnui::ui::UI_Dialog> dialog(new zarnui::ui::UI_Dialog(
        Supplier(), zarnui::UTF16String(L"picture"), PointT<float>(0, 0), PointT<float>(200, 100), false, nullptr,
        false, false, true, false, 0));
    intrusive_ptr<UI_PictureButton> inDialog(new UI_PictureButton);
    inDialog->UI_SetLocalRectF(RectT<float>(0, 0, 40, 2));
    inDialog->UI_Show(true);
    inDialog->SetDisplayBorderAlways(true);
    dialog->GetDialogViewContainer()->ChildPushBack(inDialog);
    Place(RectT<float>(0, 0, 40, 2));
    button->SetDisplayBorderAlways(true);

    auto drawn = [this](UI_PictureButton& b) {
        Canvas canvas(Supplier(), 40, 2);
        Pinxel context(Supplier(), canvas.Surface());
        b.UI_Draw(&context);
        return (canvas.Pixel(20, 0) >> 24) != 0;
    };
    EXPECT_TRUE(drawn(*inDialog)) << "unfocused, the button's own stroke";
    inDialog->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(inDialog->UI_GainKeyboardFocus());
    EXPECT_FALSE(drawn(*inDialog)) << "focused in a dialog, the default stroke";
    button->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(button->UI_GainKeyboardFocus());
    EXPECT_TRUE(drawn(*button)) << "focused outside a dialog, its own stroke";
    dialog->DeleteChildren();
}
