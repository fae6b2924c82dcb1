// Link and lock buttons on a plain node tree: the picture each down state
// and hover asks for, in both icon types; a click toggles the button and
// its value with one message; the buttons keep their pictures in place and
// draw no frame. Every picture name loads from the library's resources.
#include "DrawingTestSupport.h"
#include "LibraryPictureNamesSupport.h"

#include "UI_LinkAndLockButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zarntest;
using zarnui::controls::UI_LinkButton;
using zarnui::controls::UI_LockButton;
using zarnui::controls::kButtonValueDown;
using zarnui::controls::kButtonValueUp;

namespace {

// Both suites run on the same fixture template, which puts the button at (50, 50, 20, 20) and
// records each picture name the resources are asked for. The typedefs give TEST_F plain names to
// use as suite names.
typedef PictureNameFixture<UI_LinkButton> LinkButtonTest;
typedef PictureNameFixture<UI_LockButton> LockButtonTest;

} // namespace

// In a logged message the first number is the new value and the second the modifier keys of the
// click, so Click(2) on a button that is up logs "changed 1 2". The exact log also shows that a
// click sends one message, not one for the press and another for the release.
TEST_F(LinkButtonTest, ANewLinkIsUnconstrainedAndOneClickConstrainsIt)
{
    EXPECT_EQ("LinkButton", button->UI_GetNodeID());
    EXPECT_EQ("JX5_UnconstrainedProportions", Picture());
    Click(2);
    EXPECT_EQ(Log({"changed 1 2"}), log);
    EXPECT_EQ(kButtonValueDown, button->GetValue());
    EXPECT_EQ("JX5_ConstrainedProportions", Picture());
    Click();
    EXPECT_EQ(Log({"changed 1 2", "changed 0 0"}), log);
    EXPECT_EQ("JX5_UnconstrainedProportions", Picture());
}

TEST_F(LinkButtonTest, HoveringOrHoldingALinkChangesNothingButTheDarkIconsDo)
{
    struct Case {
        const char* name;
        bool down;
        std::function<void()> enter;
        const char* picture;
    };
    // The functions in enter use the fixture through this and run inside the loop, after the value
    // has been set.
    const Case cases[] = {
        {"unconstrained, hovered", false, [this] { Hover(true); }, "JX5_UnconstrainedProportions"},
        {"constrained, hovered", true, [this] { Hover(true); }, "JX5_ConstrainedProportions"},
        // Held, the button shows the state a release would give it.
        {"unconstrained, held", false, [this] { Press(); }, "JX5_ConstrainedProportions"},
    };
    for (bool dark : {false, true}) {
        SetDarkIcons(dark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? ", dark icons" : ""));
            button->SetValue(c.down ? kButtonValueDown : kButtonValueUp);
            c.enter();
            EXPECT_EQ(std::string(c.picture) + (dark ? "_D" : ""), Picture());
            // Ending the capture abandons the press without a release, so the held case must fall
            // back to its starting picture instead of toggling. For the hovered cases there is no
            // press to abandon.
            manager.EndInputCapture(true);
            Hover(false);
            EXPECT_EQ(std::string(c.down ? "JX5_ConstrainedProportions" : "JX5_UnconstrainedProportions") +
                          (dark ? "_D" : ""),
                      Picture());
        }
    }
}

// Unlike the link, the lock has a separate picture for hovering. The empty log at the end shows
// that neither SetValue nor hovering sends a change message.
TEST_F(LockButtonTest, ALockShowsItsStateAndTheHover)
{
    EXPECT_EQ("LockButton", button->UI_GetNodeID());
    struct Case {
        bool locked;
        bool hovered;
        const char* picture;
    };
    const Case cases[] = {
        {false, false, "JX5_Unlocked_Sm_N"},
        {false, true, "JX5_Unlocked_Sm_R"},
        {true, false, "JX5_Locked_Sm_N"},
        {true, true, "JX5_Locked_Sm_R"},
    };
    for (bool dark : {false, true}) {
        SetDarkIcons(dark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.picture) + (dark ? ", dark icons" : ""));
            button->SetValue(c.locked ? kButtonValueDown : kButtonValueUp);
            Hover(c.hovered);
            EXPECT_EQ(std::string(c.picture) + (dark ? "_D" : ""), Picture());
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(LockButtonTest, AClickLocksAndTheNextUnlocks)
{
    Click();
    EXPECT_EQ(Log({"changed 1 0"}), log);
    // The pointer is still over the button after a click, hence the hover picture; the plain one
    // appears once the pointer has moved away.
    EXPECT_EQ("JX5_Locked_Sm_R", Picture());
    Click(4);
    EXPECT_EQ(Log({"changed 1 0", "changed 0 4"}), log);
    EXPECT_EQ(kButtonValueUp, button->GetValue());
    Hover(false);
    EXPECT_EQ("JX5_Unlocked_Sm_N", Picture());
}

TEST_F(LockButtonTest, HeldAndHoveredALockDrawsNoFrameAndKeepsItsPictureInPlace)
{
    // Each call draws on a new canvas of the button's own size and stores the pixels row by row,
    // so pixel (x, y) is at index y * 20 + x and the last corner at 19 * 20 + 19.
    auto draw = [this](std::vector<Argb>* pixels) {
        Canvas canvas(supplier.get(), 20, 20);
        zarnui::pinxel::Pinxel context(supplier.get(), canvas.Surface());
        button->UI_Draw(&context);
        pixels->clear();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                pixels->push_back(canvas.Pixel(x, y));
    };
    std::vector<Argb> still, held;
    Hover(true);
    draw(&still);
    Press();
    // Without the capture the second drawing would show the hovered state again, and the
    // comparison would pass without testing anything.
    ASSERT_TRUE(button->IsButtonCaptured());
    draw(&held);
    // The same picture serves both states here: any pixel that differs is a
    // frame or a shifted picture.
    EXPECT_EQ(still, held);
    // Equal drawings could both contain a frame, so two opposite corners are also checked to be
    // fully transparent.
    EXPECT_EQ(ArgbText(0), ArgbText(held[0])) << "a corner of the button";
    EXPECT_EQ(ArgbText(0), ArgbText(held[19 * 20 + 19]));
}

TEST_F(LockButtonTest, OutsideAnyWindowThereIsNoPictureToAskFor)
{
    // No window means no drawing supplier to decode a picture with.
    intrusive_ptr<PictureProbe<UI_LockButton>> loose(new PictureProbe<UI_LockButton>);
    EXPECT_EQ(nullptr, loose->GetImage());
    EXPECT_EQ(0, loose->GetImageRect().width);
    // The lack of a supplier has to be noticed before the resources are asked, not after a picture
    // has been fetched.
    EXPECT_TRUE(asked.empty());
}

// The recording resources above answer any name with the same image, so a name missing from the
// library would go unnoticed there. This test uses the ordinary node manager and loads the 6 names
// with and without "_D", 12 in all. A picture added to these buttons has to be added to the list
// by hand.
TEST(LinkAndLockResources, EveryPictureOfTheLinkAndTheLockLoads)
{
    TestNodeManager manager;
    const intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    for (const char* base : {"ConstrainedProportions", "UnconstrainedProportions", "Locked_Sm_N", "Locked_Sm_R",
                             "Unlocked_Sm_N", "Unlocked_Sm_R"}) {
        for (const char* suffix : {"", "_D"}) {
            const std::string name = std::string("JX5_") + base + suffix;
            SCOPED_TRACE(name);
            // Stays null if loading throws, so that the failure is reported once and the size
            // check is skipped.
            const zarnui::pinxel::ImageInterface* image = nullptr;
            EXPECT_NO_THROW(image = manager.GetImage(supplier.get(), name, zarnui::pinxel::kImageFilePNG));
            if (image) {
                EXPECT_GT(image->GetWidth(), 0);
            }
        }
    }
}
