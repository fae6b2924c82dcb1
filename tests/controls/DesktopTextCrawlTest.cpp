// Text crawls in a native window, moved by their own frame timer: the ink
// on the window's pixels rises at the crawl's rate and stays inside the
// control, a pause holds it still and playing again goes on from where it
// stood, and windows of playing crawls made and destroyed repeatedly give
// back every node and native object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "MessagePump.h"
#include "OSSupplier.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_TextCrawl.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_TextCrawl;
namespace pinxel = zarnui::pinxel;

namespace {

int gLiveCrawls = 0;

class Crawl : public LiveCounted<UI_TextCrawl, &gLiveCrawls> {
public:
    mutable int paints = 0;
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        ++paints;
        UI_TextCrawl::UI_Draw(context);
    }
    using UI_TextCrawl::GetOffset;
};
typedef intrusive_ptr<Crawl> CrawlP;

// The crawl's place in the window.
const RectT<long> kCrawlRect(20, 30, 240, 90);

class DesktopTextCrawl : public DesktopHostFixture {
protected:
    CrawlP Show(const wchar_t* text)
    {
        CreateHost(L"text crawl", RectT<long>(8, 8, 300, 160));
        CrawlP crawl(new Crawl);
        crawl->SetCrawlText(UTF16String(text).c_str());
        crawl->UI_SetLocalRect(kCrawlRect);
        crawl->UI_Show(true);
        host->ChildPushBack(crawl);
        host->UI_Show(true);
        UpdateWindow(hwnd);
        return crawl;
    }
    // A crawl of 60 units a second started with its first line in view.
    CrawlP ShowRunning(const wchar_t* text)
    {
        CrawlP crawl = Show(text);
        crawl->SetCrawlRate(60);
        crawl->SetInitialOffset(30);
        crawl->StartCrawl();
        return crawl;
    }
    // The topmost row of the window with dark ink, or -1; dark ink
    // outside the crawl's rectangle counts in `outside`.
    int TopInkRow(int* outside = nullptr) const
    {
        const WindowPixels pixels(hwnd);
        int top = -1;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) {
                if ((pixels.At(x, y) & 0xFF) >= 0x80)
                    continue;
                const bool inside = x >= kCrawlRect.left && x < kCrawlRect.left + kCrawlRect.width &&
                                    y >= kCrawlRect.top && y < kCrawlRect.top + kCrawlRect.height;
                if (!inside && outside)
                    ++*outside;
                if (top < 0)
                    top = y;
            }
        return top;
    }
    // Pumps until the crawl has painted once more; answers its offset then,
    // with the pixels of that paint read before anything else can paint.
    float NextFrame(Crawl& crawl, int* inkTop)
    {
        const int before = crawl.paints;
        EXPECT_TRUE(PumpUntil([&] { return crawl.paints > before; }, 1000));
        const float offset = crawl.GetOffset();
        *inkTop = TopInkRow();
        return offset;
    }
};

} // namespace

TEST_F(DesktopTextCrawl, ItRisesThroughTheWindowAtItsRateAndStaysInsideTheControl)
{
    CrawlP crawl = ShowRunning(L"<S10><L10>HHHH\rWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\rcredits\rmore credits");
    int top0 = -1;
    const float offset0 = NextFrame(*crawl, &top0);
    const DWORD start = GetTickCount();
    ASSERT_GE(top0, kCrawlRect.top);
    const int paints0 = crawl->paints;

    PumpFor(600);
    int top1 = -1;
    const float offset1 = NextFrame(*crawl, &top1);
    const double seconds = (GetTickCount() - start) / 1000.0;
    ASSERT_GE(top1, kCrawlRect.top);
    EXPECT_NEAR(60.0 * seconds, offset1 - offset0, 8.0) << "over " << seconds << " s";
    // The ink follows the offset, row for row.
    EXPECT_NEAR(offset1 - offset0, float(top0 - top1), 1.5f);
    // About thirty frames a second.
    EXPECT_GE(crawl->paints - paints0, 8);

    int outside = 0;
    TopInkRow(&outside);
    EXPECT_EQ(0, outside) << "the long word and the fading lines are clipped to the control";
}

TEST_F(DesktopTextCrawl, APausedCrawlHoldsStillAndPlaysOnFromWhereItStood)
{
    CrawlP crawl = ShowRunning(L"<S10><L10>HHHH\rcredits\rmore credits\rand more");
    int top = -1;
    NextFrame(*crawl, &top);
    PumpFor(200);
    NextFrame(*crawl, &top);

    crawl->UI_Pause();
    const float held = crawl->GetOffset();
    const int heldTop = TopInkRow();
    const int paints = crawl->paints;
    PumpFor(400);
    EXPECT_EQ(paints, crawl->paints) << "no frames while paused";
    EXPECT_EQ(held, crawl->GetOffset());
    EXPECT_EQ(heldTop, TopInkRow());

    crawl->UI_Play();
    int resumedTop = -1;
    const float resumed = NextFrame(*crawl, &resumedTop);
    // The 0.4 s paused would be a jump of 24.
    EXPECT_LT(resumed - held, 5.0f);
    EXPECT_LE(heldTop - resumedTop, 5);
    PumpFor(300);
    int laterTop = -1;
    EXPECT_GT(NextFrame(*crawl, &laterTop) - held, 10.0f) << "and it rises on";
}

TEST_F(DesktopTextCrawl, WindowsOfPlayingCrawlsMadeAndDestroyedGiveBackWhatTheyTook)
{
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        CrawlP first = Show(L"<B><S4>Title\rcredits\rmore credits");
        first->SetFadeInOutDistance(10);
        for (int i = 0; i < 9; ++i) {
            CrawlP crawl(new Crawl);
            crawl->SetCrawlText(UTF16String(L"<I>line\rline " + std::to_wstring(i)).c_str());
            crawl->UI_SetLocalRect(RectT<long>(20 + 25 * i, 125, 24, 30));
            crawl->SetPauseBeforeRestart(i % 2 ? -1.0f : 0.0f);
            crawl->SetCrawlRate(200);
            crawl->UI_Show(true);
            host->ChildPushBack(crawl);
        }
        first.reset();
        UpdateWindow(hwnd);
        PumpFor(60);
        host->DeleteChildren();
        host.reset();
        PumpFor(10);
        EXPECT_EQ(0, gLiveCrawls);
        EXPECT_EQ("", rounds.ChangesAfterRound());
    }
}
