// Disclosure triangles in a native window, clicked with the injected
// pointer: the window shows the twirl's frames in order, each read back from
// its pixels against the library's picture, and then the still picture of
// the new value; the value stays until the one button-changed message, which
// comes once the twirl is over, also after two clicks within it; without a
// duration the first tick sends it; no timer stays behind, also when the
// triangle leaves mid-twirl; windows of twirling triangles made and
// destroyed many times give back every object they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "DrawingUtils.h"
#include "OS_Time.h"
#include "PinxelHandles.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_NodeTimer.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_DisclosureTriangleButton;
using zarnui::utility::CurrentTime;
using zarnui::utility::OS_Time;

namespace {

int gLiveTriangles = 0;
typedef LiveCounted<UI_DisclosureTriangleButton, &gLiveTriangles> CountedTriangle;

// Each message's value and when it came.
struct Arrival {
    int value;
    OS_Time when;
};

// A triangle that notes when its timer ticks: a loaded machine's ticks come
// late and the frames are shown by the time elapsed, so a late tick skips a
// frame, which timely ticks never may.
class TickLoggingTriangle : public UI_DisclosureTriangleButton {
public:
    bool UI_DoTimerNotify(long id) override
    {
        ticks.push_back(CurrentTime());
        return UI_DisclosureTriangleButton::UI_DoTimerNotify(id);
    }
    std::vector<OS_Time> ticks;
};

// One 16 x 16 triangle at (kLeft, kTop) in a white window.
class DesktopDisclosureTriangle : public DesktopHostFixture {
protected:
    static const int kLeft = 30;
    static const int kTop = 30;
    static const int kSize = 16;
    static const RectT<long> kHostRect;

    DesktopDisclosureTriangle()
    {
        CreateHost(L"triangles", kHostRect);
        triangle = intrusive_ptr<TickLoggingTriangle>(new TickLoggingTriangle);
        AddToHost(triangle, RectT<float>(kLeft, kTop, kSize, kSize));
        triangle->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>([this](zarnui::ui::UI_Message*) {
            arrivals.push_back(Arrival{int(triangle->GetValue()), CurrentTime()});
        }));
        ShowHost();
        MovePointerTo(*triangle, kSize + 80, kSize + 80);
        PumpUntil([this] { return !triangle->UI_IsMouseOver(false); });
    }
    ~DesktopDisclosureTriangle() override { CloseHost(); }

    void MoveOnto() { MovePointerOnto(*triangle, 8, 8); }
    // A click on the triangle; answers when the release was injected, which
    // is before the twirl begins.
    OS_Time Click()
    {
        MoveOnto();
        PressUntilCaptured(manager);
        const OS_Time released = CurrentTime();
        ReleaseUntilUncaptured(manager);
        return released;
    }
    std::size_t TimerCount() const { return host->UI_GetTimerManager(false)->GetTimerCount(); }

    // The triangle's pixels in the window now, 0x00RRGGBB.
    std::vector<unsigned> Shown() const
    {
        const WindowPixels pixels(hwnd);
        std::vector<unsigned> block;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                block.push_back(pixels.At(kLeft + x, kTop + y));
        return block;
    }
    // The library's picture of that name drawn over white, as the window
    // should show it.
    std::vector<unsigned> Expected(const std::string& name)
    {
        const zarnui::pinxel::ImageInterface* image =
            manager.GetImage(supplier.get(), name, zarnui::pinxel::kImageFilePNG);
        std::vector<unsigned> block(kSize * kSize, 0);
        zarnui::pinxel::SurfaceP surface;
        surface.SetImpl(supplier->NewImageSurface(kSize, kSize, kSize * 4, zarnui::pinxel::kPixelFormatARGB32,
                                                  block.data()));
        zarnui::pinxel::Pinxel context(supplier.get(), surface.get());
        zarnui::controls::FillRectColor(&context, RectT<float>(0, 0, kSize, kSize),
                                        zarnui::pinxel::ColorRGBA(1, 1, 1, 1));
        surface->DrawImageAt(*image, PointT<float>(0, 0), 1.0f);
        surface->Flush();
        for (unsigned& pixel : block)
            pixel &= 0xFFFFFF;
        return block;
    }
    static bool Alike(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift : {16, 8, 0})
                if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 3)
                    return false;
        return true;
    }

    intrusive_ptr<TickLoggingTriangle> triangle;
    std::vector<Arrival> arrivals;
};

const RectT<long> DesktopDisclosureTriangle::kHostRect(8, 8, 300, 200);

} // namespace

TEST_F(DesktopDisclosureTriangle, AClickPaintsTheFramesInOrderThenTheOpenTriangle)
{
    const char* const kCandidates[] = {"JX5_DisclosureTriangle_00", "JX5_DisclosureTriangle_01",
                                       "JX5_DisclosureTriangle_02", "JX5_DisclosureTriangle_03",
                                       "JX5_DisclosureTriangle_04", "JX5_P_DisclosureTriangle_Sm_R",
                                       "JX5_P_DisclosureTriangle_Sm_P", "JX5_P_DisclosureTriangleSelected_Sm_R"};
    std::map<std::string, std::vector<unsigned>> expected;
    for (const char* name : kCandidates)
        expected[name] = Expected(name);
    const std::vector<std::string> order = {"JX5_DisclosureTriangle_00", "JX5_DisclosureTriangle_01",
                                            "JX5_DisclosureTriangle_02", "JX5_DisclosureTriangle_03",
                                            "JX5_DisclosureTriangle_04", "JX5_P_DisclosureTriangleSelected_Sm_R"};

    // Each frame stays a tenth of a second at first, long enough to be read
    // back however the timer's ticks fall. A twirl whose ticks came late may
    // skip frames; it is run again, slower, and only an order broken or a
    // frame skipped while every tick came in time fails.
    double duration = 0.5;
    for (int attempt = 0;; ++attempt, duration *= 2) {
        SCOPED_TRACE("twirl of " + std::to_string(duration) + " s");
        triangle->SetValue(zarnui::controls::kButtonValueUp);
        triangle->SetTwirlDuration(duration);
        triangle->ticks.clear();
        arrivals.clear();
        const OS_Time released = Click();
        std::vector<std::string> seen;
        bool valueKept = true;
        PumpUntil(
            [&] {
                if (arrivals.empty() && triangle->GetValue() != zarnui::controls::kButtonValueUp)
                    valueKept = false;
                const std::vector<unsigned> shown = Shown();
                std::string match = "(no picture)";
                for (const char* name : kCandidates)
                    if (Alike(shown, expected[name])) {
                        match = name;
                        break;
                    }
                if (seen.empty() || seen.back() != match)
                    seen.push_back(match);
                return !arrivals.empty() && match == "JX5_P_DisclosureTriangleSelected_Sm_R";
            },
            DWORD(duration * 1000) + 3000);
        // What the press and release left on screen may come first.
        while (!seen.empty() && seen.front().find("_Sm_") != std::string::npos)
            seen.erase(seen.begin());
        EXPECT_TRUE(valueKept) << "the value changed before the message";
        ASSERT_EQ(1u, arrivals.size());
        EXPECT_EQ(1, arrivals[0].value);
        ASSERT_FALSE(seen.empty());
        ASSERT_EQ(order.back(), seen.back());
        // In order, whatever was skipped.
        std::size_t next = 0;
        for (const std::string& picture : seen) {
            while (next < order.size() && order[next] != picture)
                ++next;
            ASSERT_LT(next, order.size()) << picture << " out of order in " << ::testing::PrintToString(seen);
        }
        if (seen == order)
            break;
        // A tick is late when it comes half a frame after its frame began,
        // counted from the release, which is before the twirl's start.
        const double frame = duration / 5;
        bool late = triangle->ticks.empty();
        for (std::size_t i = 0; i < triangle->ticks.size(); ++i)
            if (triangle->ticks[i] - released > double(i + 1) * frame + frame / 2)
                late = true;
        ASSERT_TRUE(late) << "frames skipped while every tick came in time: " << ::testing::PrintToString(seen);
        ASSERT_LT(attempt, 3) << "every twirl's ticks came late";
    }
}

TEST_F(DesktopDisclosureTriangle, OneMessageComesOnceTheTwirlIsOverAlsoAfterTwoClicksWithinIt)
{
    // The default twirl: 0.075 s.
    const OS_Time clicked = Click();
    EXPECT_EQ(zarnui::controls::kButtonValueUp, triangle->GetValue());
    ASSERT_TRUE(PumpUntil([this] { return !arrivals.empty(); }, 2000));
    PumpFor(150);
    ASSERT_EQ(1u, arrivals.size());
    EXPECT_EQ(1, arrivals[0].value);
    EXPECT_GE(arrivals[0].when - clicked, 0.075);
    EXPECT_EQ(0u, TimerCount());

    // Two clicks within a longer twirl: the second restarts it, and its end
    // brings one message with the value back where it was. Long enough that
    // a loaded machine gets both clicks in.
    arrivals.clear();
    triangle->SetTwirlDuration(2);
    Click();
    const OS_Time second = Click();
    ASSERT_TRUE(PumpUntil([this] { return !arrivals.empty(); }, 5000));
    PumpFor(150);
    ASSERT_EQ(1u, arrivals.size());
    EXPECT_EQ(1, arrivals[0].value);
    EXPECT_GE(arrivals[0].when - second, 2.0);
    EXPECT_EQ(0u, TimerCount());
}

TEST_F(DesktopDisclosureTriangle, WithoutADurationTheFirstTickSendsTheMessage)
{
    triangle->SetTwirlDuration(0);
    Click();
    ASSERT_TRUE(PumpUntil([this] { return !arrivals.empty(); }, 2000));
    PumpFor(100);
    ASSERT_EQ(1u, arrivals.size());
    EXPECT_EQ(1, arrivals[0].value);
    EXPECT_EQ(0u, TimerCount());
}

TEST_F(DesktopDisclosureTriangle, ATriangleTakenOutMidTwirlLeavesNoTimerAndSendsNothing)
{
    // Still twirling once a loaded machine has got the click in; the pump
    // goes on past the twirl's end.
    const double kDuration = 1;
    triangle->SetTwirlDuration(kDuration);
    const OS_Time released = Click();
    ASSERT_EQ(1u, TimerCount());
    host->ChildRemove(triangle);
    EXPECT_EQ(0u, TimerCount());
    PumpUntil([&] { return CurrentTime() - released > kDuration + 0.3; }, 5000);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(DesktopDisclosureTriangle, WindowsOfTwirlingTrianglesMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 20;
    const int kTriangles = 40;
    RoundsAfterTheFirst rounds;
    int messages = 0;
    const zarnui::ui::UI_MessageFunctionP count =
        boost::make_shared<zarnui::ui::UI_MessageFunction>([&messages](zarnui::ui::UI_Message*) { ++messages; });
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get(), kHostRect);
        const HWND handle = window->GetPlatformWindow();
        for (int i = 0; i < kTriangles; ++i) {
            intrusive_ptr<UI_DisclosureTriangleButton> t(new CountedTriangle);
            t->UI_SetLocalRectF(RectT<float>(float(4 + (i % 10) * 20), float(4 + (i / 10) * 20), 16, 16));
            t->UI_Show(true);
            // Every twirl is still running when its window goes, however
            // slowly a loaded machine gets through a round.
            t->SetTwirlDuration(30);
            if (i % 2 == 1)
                t->SetValue(zarnui::controls::kButtonValueDown);
            window->ChildPushBack(t);
            t->NotifyWhenChanged(count);
            t->PerformAction(i % 2 == 0, 0);
        }
        window->UI_Show(true);
        UpdateWindow(handle);
        ASSERT_EQ(std::size_t(kTriangles), window->UI_GetTimerManager(false)->GetTimerCount());
        ASSERT_TRUE(EndRound(window, 50, gLiveTriangles, rounds)) << "round " << round;
    }
    EXPECT_EQ(0, messages) << "no twirl ended";
}
