// Disclosure triangles on a plain node tree, their timer fired by hand: the
// still picture each value, hover and press asks for, in both icon types;
// the twirl's frames forwards from a closed triangle and backwards from an
// open one; the value and the one button-changed message held back until
// the first tick after the twirl; the twirl's timer gone with the button;
// durations outside the contract refused. Every picture name loads from
// the library's resources.
#include "LibraryPictureNamesSupport.h"

#include "UI_DisclosureTriangleButton.h"
#include "UI_NodeTimer.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_DisclosureTriangleButton;
using zarnui::controls::kButtonValueDown;
using zarnui::controls::kButtonValueUp;

namespace {

class TriangleButton : public UI_DisclosureTriangleButton {
public:
    using UI_DisclosureTriangleButton::GetAnimationTime;
    // The button's timers that the root's manager still holds.
    std::vector<zarnui::ui::UI_NodeTimerData*> LiveTimers(const zarnui::ui::UI_NodeTimerManager& timers) const
    {
        std::vector<zarnui::ui::UI_NodeTimerData*> live;
        for (zarnui::ui::UI_NodeTimerData* record : mTimers)
            if (timers.GetTimerData(record))
                live.push_back(record);
        return live;
    }
};

const double kDefaultDuration = double(0.075f);

class DisclosureTriangleTest : public PictureNameFixture<TriangleButton> {
protected:
    std::vector<zarnui::ui::UI_NodeTimerData*> Timers() const { return button->LiveTimers(root->Timers()); }
    // One tick of each live timer of the button, as the window would give.
    void Tick()
    {
        for (zarnui::ui::UI_NodeTimerData* record : Timers())
            root->UI_DispatchPossibleTimer(record);
    }
    void WaitUntilTheTwirlIsOver()
    {
        while (button->GetAnimationTime() >= 0)
            Sleep(2);
    }
    // The picture of frame k of the twirl running now: the duration is set
    // so that the time elapsed lies in the middle of that frame; the
    // elapsed time is read before and after, and the picture is taken again
    // when the two fall in different frames. The twirl is first given a
    // long duration again: the one set for the frame before may have run
    // out while the test waited for the processor.
    std::string PictureOfFrame(int k)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            button->SetTwirlDuration(1000);
            const double t = button->GetAnimationTime();
            if (t <= 0)
                return "no twirl";
            const double duration = 5 * t / (k + 0.5);
            button->SetTwirlDuration(duration);
            const double before = button->GetAnimationTime();
            const std::string picture = Picture();
            const double after = button->GetAnimationTime();
            if (std::floor(before / duration * 5) == k && std::floor(after / duration * 5) == k)
                return picture;
        }
        return "the time ran between frames";
    }
};

} // namespace

TEST_F(DisclosureTriangleTest, TheStillPictureFollowsValueHoverAndPress)
{
    struct Case {
        const char* name;
        int value;
        std::function<void()> enter;
        const char* picture;
    };
    const Case cases[] = {
        {"closed", 0, [] {}, "JX5_P_DisclosureTriangle_Sm_N"},
        {"closed, hovered", 0, [this] { Hover(true); }, "JX5_P_DisclosureTriangle_Sm_R"},
        {"closed, pressed", 0, [this] { Press(); }, "JX5_P_DisclosureTriangle_Sm_P"},
        {"closed, pressed and dragged off",
         0,
         [this] {
             Press();
             Move(300, 300);
         },
         "JX5_P_DisclosureTriangle_Sm_N"},
        {"open", 1, [] {}, "JX5_P_DisclosureTriangleSelected_Sm_N"},
        {"open, hovered", 1, [this] { Hover(true); }, "JX5_P_DisclosureTriangleSelected_Sm_R"},
        {"open, pressed", 1, [this] { Press(); }, "JX5_P_DisclosureTriangleSelected_Sm_P"},
    };
    for (bool dark : {false, true}) {
        SetDarkIcons(dark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? ", dark icons" : ""));
            button->SetValue(ButtonValue(c.value));
            c.enter();
            EXPECT_EQ(std::string(c.picture) + (dark ? "_D" : ""), Picture());
            manager.EndInputCapture(true);
            Hover(false);
        }
    }
    EXPECT_TRUE(log.empty()) << "nothing here completed a click";
}

TEST_F(DisclosureTriangleTest, TheTwirlTurnsForwardsFromClosedAndBackwardsFromOpen)
{
    for (int from : {0, 1}) {
        button->SetValue(ButtonValue(from));
        for (bool dark : {false, true}) {
            SetDarkIcons(dark);
            button->SetTwirlDuration(10);
            Click();
            // Far enough in that each frame's share of the time outlasts
            // the questions asked about it.
            Sleep(40);
            for (int k = 0; k < 5; ++k) {
                SCOPED_TRACE("from " + std::to_string(from) + ", frame " + std::to_string(k) +
                             (dark ? ", dark icons" : ""));
                const int shown = from == 1 ? 4 - k : k;
                EXPECT_EQ("JX5_DisclosureTriangle_0" + std::to_string(shown) + (dark ? "_D" : ""),
                          PictureOfFrame(k));
            }
            // Two clicks: the value is back where it started.
            Click();
            button->SetTwirlDuration(0);
            Tick();
        }
    }
}

TEST_F(DisclosureTriangleTest, TwoHundredthsOfASecondIntoTheDefaultTwirlShowTheSecondFrame)
{
    // The frame is worked out from the time measured around the question:
    // a slow machine may be past 0.03 s, where the third frame begins.
    for (int from : {0, 1}) {
        SCOPED_TRACE("from " + std::to_string(from));
        button->SetValue(ButtonValue(from));
        Click();
        ASSERT_EQ(kDefaultDuration, button->GetTwirlDuration());
        while (button->GetAnimationTime() >= 0 && button->GetAnimationTime() < 0.02)
            Sleep(1);
        const double before = button->GetAnimationTime();
        const std::string picture = Picture();
        const double after = button->GetAnimationTime();
        const int frame = int(std::floor(before / kDefaultDuration * 5));
        if (before >= 0 && frame == int(std::floor(after / kDefaultDuration * 5))) {
            const int shown = from == 1 ? 4 - frame : frame;
            EXPECT_EQ("JX5_DisclosureTriangle_0" + std::to_string(shown), picture) << before << " s";
            if (frame == 1) {
                EXPECT_EQ(from == 0 ? "JX5_DisclosureTriangle_01" : "JX5_DisclosureTriangle_03", picture);
            }
        }
        WaitUntilTheTwirlIsOver();
        Tick();
    }
}

TEST_F(DisclosureTriangleTest, TheValueAndOneMessageWaitForTheFirstTickAfterTheTwirl)
{
    Click(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(kButtonValueUp, button->GetValue());
    EXPECT_TRUE(button->GetDownState());
    ASSERT_EQ(1u, Timers().size());
    EXPECT_EQ(float(kDefaultDuration / 5.0), Timers()[0]->GetPeriod());

    // A tick during the twirl repaints the button and nothing else.
    ASSERT_GE(button->GetAnimationTime(), 0);
    Tick();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(kButtonValueUp, button->GetValue());

    WaitUntilTheTwirlIsOver();
    EXPECT_EQ(kButtonValueUp, button->GetValue()) << "the twirl's end alone sends nothing";
    Tick();
    EXPECT_EQ(Log({"changed 1 2"}), log);
    EXPECT_TRUE(Timers().empty());
    Move(60, 60);
    EXPECT_EQ("JX5_P_DisclosureTriangleSelected_Sm_R", Picture());

    // Another id is not the twirl's.
    EXPECT_FALSE(button->UI_DoTimerNotify(12345));
}

TEST_F(DisclosureTriangleTest, ASecondClickDuringTheTwirlRestartsItAndOneMessageCarriesItsKeys)
{
    Click(0);
    Sleep(30);
    Click(4);
    EXPECT_GE(button->GetAnimationTime(), 0);
    EXPECT_LT(button->GetAnimationTime(), 0.03) << "the twirl begins again";
    ASSERT_EQ(1u, Timers().size());
    WaitUntilTheTwirlIsOver();
    Tick();
    Tick();
    EXPECT_EQ(Log({"changed 0 4"}), log);
    EXPECT_TRUE(Timers().empty());
}

TEST_F(DisclosureTriangleTest, AListenerThatTogglesAgainGetsATwirlThatEnds)
{
    // A section that refuses to close opens itself again when told.
    int heard = 0;
    button->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>([this, &heard](zarnui::ui::UI_Message*) {
        if (++heard == 1)
            button->PerformAction(true, 0);
    }));
    button->SetValue(kButtonValueDown);
    button->SetTwirlDuration(0);
    Click();
    Tick();
    EXPECT_EQ(Log({"changed 0 0"}), log);
    ASSERT_EQ(1u, Timers().size()) << "the listener's twirl keeps its timer";
    Tick();
    EXPECT_EQ(Log({"changed 0 0", "changed 1 0"}), log);
    EXPECT_TRUE(Timers().empty());
}

TEST_F(DisclosureTriangleTest, WithoutADurationTheFirstTickSendsTheMessageAndNoFrameShows)
{
    button->SetTwirlDuration(0);
    Click();
    ASSERT_EQ(1u, Timers().size());
    EXPECT_EQ(0.0f, Timers()[0]->GetPeriod());
    EXPECT_EQ("JX5_P_DisclosureTriangle_Sm_R", Picture()) << "the value is still the old one";
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(Log({"changed 1 0"}), log);
    EXPECT_EQ("JX5_P_DisclosureTriangleSelected_Sm_R", Picture());
}

TEST_F(DisclosureTriangleTest, ATriangleLeavingItsTreeMidTwirlTakesItsTimerAlong)
{
    Click();
    ASSERT_EQ(1u, Timers().size());
    zarnui::ui::UI_NodeTimerData* record = Timers()[0];
    root->DeleteChildren();
    EXPECT_EQ(0u, root->Timers().GetTimerCount());
    EXPECT_FALSE(root->UI_DispatchPossibleTimer(record)) << "a stale record reaches nobody";
    EXPECT_TRUE(log.empty());

    // Destroyed mid-twirl: nothing of it stays with the manager.
    int alive = 0;
    struct Counted : TriangleButton {
        explicit Counted(int* alive) : mAlive(alive) { ++*mAlive; }
        ~Counted() override { --*mAlive; }
        int* mAlive;
    };
    intrusive_ptr<Counted> doomed(new Counted(&alive));
    doomed->UI_SetLocalRectF(RectT<float>(50, 50, 20, 20));
    doomed->UI_Show(true);
    root->ChildPushBack(doomed);
    doomed.reset();
    Click();
    EXPECT_EQ(1u, root->Timers().GetTimerCount());
    root->DeleteChildren();
    EXPECT_EQ(0, alive);
    EXPECT_EQ(0u, root->Timers().GetTimerCount());
}

TEST_F(DisclosureTriangleTest, OutsideAnyWindowAToggleCompletesAtOnce)
{
    // No timer could end a twirl there, and nothing would show it.
    intrusive_ptr<TriangleButton> loose(new TriangleButton);
    Log looseLog;
    loose->NotifyWhenChanged(ChangedLogger(&looseLog));
    loose->PerformAction(true, 2);
    EXPECT_EQ(Log({"changed 1 2"}), looseLog);
    EXPECT_EQ(kButtonValueDown, loose->GetValue());
    EXPECT_LT(loose->GetAnimationTime(), 0);
}

TEST_F(DisclosureTriangleTest, DurationsOutsideTheContractAreRefusedAndChangeNothing)
{
    button->SetTwirlDuration(0.5);
    for (double bad : {-0.001, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(RaisesError([&] { button->SetTwirlDuration(bad); }, 105, 25));
        EXPECT_EQ(0.5, button->GetTwirlDuration());
    }
}

TEST(DisclosureTriangleResources, EveryPictureOfTheTriangleLoads)
{
    TestNodeManager manager;
    const intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier(zarnui::pinxel::NewOSSupplier());
    std::vector<std::string> names;
    for (int f = 0; f < 5; ++f)
        names.push_back("JX5_DisclosureTriangle_0" + std::to_string(f));
    for (const char* value : {"", "Selected"})
        for (const char* state : {"_Sm_N", "_Sm_R", "_Sm_P"})
            names.push_back(std::string("JX5_P_DisclosureTriangle") + value + state);
    for (const std::string& name : std::vector<std::string>(names))
        names.push_back(name + "_D");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const zarnui::pinxel::ImageInterface* image = nullptr;
        EXPECT_NO_THROW(image = manager.GetImage(supplier.get(), name, zarnui::pinxel::kImageFilePNG));
        if (image) {
            EXPECT_GT(image->GetWidth(), 0);
        }
    }
}
