// Splitter views in a native window under injected input: the bar painted
// between the panes as a gradient of theme colours 29 and 30 across its
// thickness, read back from the window; the bar shows the up-down or the
// left-right splitter cursor and drags the split with the pointer, every
// move telling the listeners (also one that leaves the split where it was),
// stopping one bar thickness from either end; Escape gives the starting
// split back and tells the listeners again. A single pane leaves no bar
// painted behind it. Windows of splitters made and
// destroyed repeatedly give back every node and native object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "UI_SplitterView.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::SplitChangedFunction;
using zarnui::controls::UI_SplitterView;
using zarnui::ui::UI_Node;
namespace pinxel = zarnui::pinxel;
typedef intrusive_ptr<UI_SplitterView> SplitterP;

namespace {

const unsigned kBarStart = 0x203040, kBarEnd = 0xC0D0E0; // theme colours 29 and 30 here
const unsigned kRed = 0xE03020, kBlue = 0x2040E0, kGreen = 0x30B040, kYellow = 0xE0D020;

int gLiveNodes = 0;

// A pane that covers itself with one colour.
class Filler : public zarnui::ui::UI_SubView {
public:
    Filler(const char* id, unsigned rgb) : mColour(OpaqueRgb(rgb)) { UI_SetNodeID(id); }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(mColour, UI_GetLocalRectF(false));
    }

private:
    pinxel::ColorRGBA mColour;
};

class CountedFiller : public Filler {
public:
    CountedFiller(const char* id, unsigned rgb) : Filler(id, rgb) { ++gLiveNodes; }
    ~CountedFiller() override { --gLiveNodes; }
};

class CountedSplitter : public UI_SplitterView {
public:
    explicit CountedSplitter(SplitDirection direction) : UI_SplitterView(direction, 0.3f, 4) { ++gLiveNodes; }
    ~CountedSplitter() override { --gLiveNodes; }
};

// The library's splitter cursor shown for a splitter in that direction: 11
// up-down, 10 left-right.
HCURSOR SplitterCursor(bool across)
{
    return LoadCursorW(zarnui::utility::GetLibraryInstance(), MAKEINTRESOURCEW(across ? 11 : 10));
}

bool Near(unsigned a, unsigned b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Each channel of b above that of a.
bool Above(unsigned a, unsigned b)
{
    for (int shift : {0, 8, 16})
        if (((b >> shift) & 0xFF) <= ((a >> shift) & 0xFF))
            return false;
    return true;
}

std::string Text(const RectT<float>& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
    return out.str();
}

// A splitter across (panes above and below the bar) at (10, 10) and one
// down (panes side by side) at (240, 10), each 200 x 200 with a bar 6
// thick at the middle; both log the fractions they tell into one list.
class DesktopSplitter : public DesktopHostFixture {
protected:
    DesktopSplitter()
    {
        colours.SetRgb(29, kBarStart);
        colours.SetRgb(30, kBarEnd);
        CreateHost(L"splitter");
        across = Make(UI_SplitterView::kSplitHorizontal, "across", 10, kRed, kBlue);
        down = Make(UI_SplitterView::kSplitVertical, "down", 240, kGreen, kYellow);
        ShowHost();
        SetFocus(hwnd);
        MovePointerTo(*host, 470, 290);
        PumpFor(50);
    }
    ~DesktopSplitter() override
    {
        CloseHost();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }

    SplitterP Make(UI_SplitterView::SplitDirection direction, const char* name, float left, unsigned first,
                   unsigned second)
    {
        const SplitterP s(new UI_SplitterView(direction, 0.5f, 6));
        s->SetTopLeftView(intrusive_ptr<UI_Node>(new Filler("first", first)));
        s->SetBottomRightView(intrusive_ptr<UI_Node>(new Filler("second", second)));
        s->NotifyWhenSplitChanged(boost::make_shared<SplitChangedFunction>([this, name](float f) {
            std::ostringstream out;
            out << name << " " << f;
            log.push_back(out.str());
        }));
        AddToHost(s, RectT<float>(left, 10, 200, 200));
        return s;
    }
    bool Across(const SplitterP& s) const { return s == across; }
    // The point of the splitter at a distance along its drag axis, 100 across it.
    PointT<float> Along(const SplitterP& s, float d) const
    {
        return Across(s) ? PointT<float>(100, d) : PointT<float>(d, 100);
    }
    void PointAt(const SplitterP& s, float d)
    {
        const PointT<float> p = Along(s, d);
        MovePointerTo(*s, p.x, p.y);
    }
    // The pointer on the middle of the bar, once the bar's cursor is shown;
    // then the press that begins the drag.
    void PressOnBar(const SplitterP& s)
    {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        const PointT<float> p = Along(s, 100);
        MovePointerOnto(*s, p.x, p.y);
        const HCURSOR cursor = SplitterCursor(Across(s));
        ASSERT_NE(nullptr, cursor);
        ASSERT_TRUE(PumpUntil([&] { return GetCursor() == cursor; }));
        PressUntilCaptured(manager);
    }
    bool FractionBecomes(const SplitterP& s, float f)
    {
        return PumpUntil([&] { return s->GetSplitPercentage() == f; }, 2000);
    }
    std::string Layout(const SplitterP& s) const
    {
        return Text(s->GetTopLeftView()->UI_GetLocalRectF(true)) + " " + Text(s->GetBarRect()) + " " +
               Text(s->GetBottomRightView()->UI_GetLocalRectF(true));
    }
    // The window's pixel at a point of the splitter.
    unsigned PixelOf(const SplitterP& s, float x, float y) const
    {
        const RectT<float> r = s->UI_GetLocalRectF(true);
        return pixels->At(int(r.left + x), int(r.top + y));
    }
    // The pixels across the splitter's bar, from where it begins, along the
    // drag axis at a distance 'at' along the bar.
    std::vector<unsigned> AcrossBar(const SplitterP& s, int at) const
    {
        // The bar of 0.65 begins a hair above 127, where the first pane ends.
        const RectT<float> bar = s->GetBarRect();
        const float start = std::round(Across(s) ? bar.top : bar.left);
        std::vector<unsigned> out;
        for (int i = 0; i < 6; ++i)
            out.push_back(Across(s) ? PixelOf(s, float(at), start + float(i)) : PixelOf(s, start + float(i), float(at)));
        return out;
    }
    // The bar's gradient: from near colour 29 to near colour 30, each pixel
    // lighter than the one before it, the same all along the bar.
    void ExpectBar(const SplitterP& s)
    {
        const std::vector<unsigned> at20 = AcrossBar(s, 20), at180 = AcrossBar(s, 180);
        EXPECT_EQ(at20, at180);
        EXPECT_TRUE(Near(kBarStart, at20.front(), 0x18)) << RgbText(at20.front());
        EXPECT_TRUE(Near(kBarEnd, at20.back(), 0x18)) << RgbText(at20.back());
        for (std::size_t i = 1; i < at20.size(); ++i)
            EXPECT_TRUE(Above(at20[i - 1], at20[i])) << i << ": " << RgbText(at20[i - 1]) << " " << RgbText(at20[i]);
    }

    ScThemeColours colours;
    SplitterP across, down;
    Log log;
};

} // namespace

TEST_F(DesktopSplitter, ThePanesArePaintedWithTheBarBetweenThemInTheThemesGradient)
{
    Capture();
    struct Case {
        const char* name;
        SplitterP splitter;
        unsigned first, second;
    } cases[] = {
        {"across", across, kRed, kBlue},
        {"down", down, kGreen, kYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitterP& s = c.splitter;
        ASSERT_EQ(Text(Across(s) ? RectT<float>(0, 97, 200, 6) : RectT<float>(97, 0, 6, 200)), Text(s->GetBarRect()));
        ExpectBar(s);
        for (float along : {0.0f, 50.0f, 96.0f}) {
            const PointT<float> p = Along(s, along);
            EXPECT_EQ(RgbText(c.first), RgbText(PixelOf(s, p.x, p.y))) << along;
        }
        for (float along : {103.0f, 150.0f, 199.0f}) {
            const PointT<float> p = Along(s, along);
            EXPECT_EQ(RgbText(c.second), RgbText(PixelOf(s, p.x, p.y))) << along;
        }
    }
    // Nothing beside the splitters.
    EXPECT_EQ(RgbText(0xFFFFFF), RgbText(pixels->At(225, 107)));
    EXPECT_EQ(RgbText(0xFFFFFF), RgbText(pixels->At(110, 215)));
}

TEST_F(DesktopSplitter, DraggingTheBarMovesTheSplitWithThePointerAndTellsEveryMove)
{
    struct Case {
        const char* name;
        SplitterP splitter;
        const char* moved;
        const char* entry;
    } cases[] = {
        {"across", across, "(0, 0, 200, 127) (0, 127, 200, 6) (0, 133, 200, 67)", "across 0.65"},
        {"down", down, "(0, 0, 127, 200) (127, 0, 6, 200) (133, 0, 67, 200)", "down 0.65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitterP& s = c.splitter;
        s->SetSplitPercentage(0.5f);
        PressOnBar(s);
        log.clear();
        PointAt(s, 130);
        ASSERT_TRUE(FractionBecomes(s, 0.65f));
        EXPECT_EQ(c.moved, Layout(s));
        EXPECT_EQ(c.entry, log.back());
        // A move across the drag axis leaves the split, and tells it again.
        const std::size_t told = log.size();
        const PointT<float> side = Across(s) ? PointT<float>(150, 130) : PointT<float>(130, 150);
        MovePointerTo(*s, side.x, side.y);
        ASSERT_TRUE(PumpUntil([&] { return log.size() > told; }));
        EXPECT_EQ(c.entry, log.back());
        EXPECT_EQ(0.65f, s->GetSplitPercentage());
        // What the window shows: the bar where it went, the first pane where it was.
        Capture();
        ExpectBar(s);
        const PointT<float> old = Along(s, 100);
        EXPECT_EQ(RgbText(Across(s) ? kRed : kGreen), RgbText(PixelOf(s, old.x, old.y)));
        ReleaseUntilUncaptured(manager);
        EXPECT_EQ(0.65f, s->GetSplitPercentage());
        EXPECT_EQ(c.moved, Layout(s));
    }
    EXPECT_TRUE(host->presses.empty()); // the presses were the splitters'
}

TEST_F(DesktopSplitter, ADragBeyondEitherEndStopsTheBarsCentreOneThicknessFromIt)
{
    struct Case {
        const char* name;
        SplitterP splitter;
        float to;
        float fraction;
        const char* layout;
    } cases[] = {
        {"across, past the top", across, -8, 6.0f / 200, "(0, 0, 200, 3) (0, 3, 200, 6) (0, 9, 200, 191)"},
        {"across, past the bottom", across, 280, 194.0f / 200,
         "(0, 0, 200, 191) (0, 191, 200, 6) (0, 197, 200, 3)"},
        {"down, past the left", down, -20, 6.0f / 200, "(0, 0, 3, 200) (3, 0, 6, 200) (9, 0, 191, 200)"},
        {"down, past the right", down, 230, 194.0f / 200, "(0, 0, 191, 200) (191, 0, 6, 200) (197, 0, 3, 200)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitterP& s = c.splitter;
        s->SetSplitPercentage(0.5f);
        PressOnBar(s);
        PointAt(s, c.to);
        ASSERT_TRUE(FractionBecomes(s, c.fraction)) << s->GetSplitPercentage();
        EXPECT_EQ(c.layout, Layout(s));
        // Off the bar, off the splitter even, the drag keeps the splitter cursor.
        PumpFor(50);
        EXPECT_EQ(SplitterCursor(Across(s)), GetCursor());
        ReleaseUntilUncaptured(manager);
        EXPECT_EQ(c.fraction, s->GetSplitPercentage());
    }
}

TEST_F(DesktopSplitter, EscapeGivesTheStartingSplitBackAndTellsTheListenersAgain)
{
    struct Case {
        const char* name;
        SplitterP splitter;
        const char* restored;
    } cases[] = {
        {"across", across, "across 0.5"},
        {"down", down, "down 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitterP& s = c.splitter;
        const std::string before = Layout(s);
        PressOnBar(s);
        PointAt(s, 60);
        ASSERT_TRUE(FractionBecomes(s, 0.3f));
        log.clear();
        TapKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([this] { return !IsCapturing(manager); }));
        EXPECT_EQ(0.5f, s->GetSplitPercentage());
        EXPECT_EQ((Log{c.restored}), log);
        EXPECT_EQ(before, Layout(s));
        // Moves after the cancel, with the button still held, drag nothing.
        PointAt(s, 150);
        PumpFor(100);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(50);
        EXPECT_EQ(0.5f, s->GetSplitPercentage());
        Capture();
        ExpectBar(s);
    }
}

TEST_F(DesktopSplitter, ASinglePaneThatPaintsNothingShowsNoOldBarBehindIt)
{
    across->SetTopLeftView(intrusive_ptr<UI_Node>(new zarnui::ui::UI_SubView));
    across->SetBottomRightView(nullptr);
    Capture();
    EXPECT_EQ(RectT<float>(), across->GetBarRect());
    for (float y : {97.0f, 100.0f, 102.0f})
        EXPECT_EQ(RgbText(0xFFFFFF), RgbText(PixelOf(across, 100, y))) << y;
    // No bar to press either: the press reaches the window.
    MovePointerOnto(*across->GetTopLeftView(), 100, 100);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
    InjectMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(IsCapturing(manager));
}

TEST_F(DesktopSplitter, APressOnAPaneBeginsNoDrag)
{
    MovePointerOnto(*across->GetTopLeftView(), 50, 50);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
    EXPECT_FALSE(IsCapturing(manager));
    EXPECT_EQ("first", host->presses.front());
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(0.5f, across->GetSplitPercentage());
}

TEST_F(DesktopSplitter, WindowsOfSplittersMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    CloseHost();
    const int kRounds = 200;
    const int kEach = 8;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        SplitterP dragged;
        for (int i = 0; i < kEach; ++i) {
            const SplitterP s(new CountedSplitter(UI_SplitterView::SplitDirection(i % 2)));
            s->SetTopLeftView(intrusive_ptr<UI_Node>(new CountedFiller("first", kRed)));
            s->SetBottomRightView(intrusive_ptr<UI_Node>(new CountedFiller("second", kBlue)));
            // A replaced pane must go as well.
            s->SetTopLeftView(intrusive_ptr<UI_Node>(new CountedFiller("third", kGreen)));
            s->NotifyWhenSplitChanged(boost::make_shared<SplitChangedFunction>([](float) {}));
            s->UI_SetLocalRectF(RectT<float>(float(4 + (i % 4) * 110), float(4 + (i / 4) * 140), 100, 130));
            s->UI_Show(true);
            window->ChildPushBack(s);
            s->SetSplitPercentage(float(round % 10) / 10);
            if (i == round % kEach)
                dragged = s;
        }
        // A drag begun and cancelled: the capture holds its splitter until it ends.
        manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(new zarnui::controls::SplitViewCapture(
            dragged, zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionDown, 1, 1, PointT<float>(50, 40), 0,
                                            zarnui::ui::OS_Event(), 0, 1),
            true, 4)));
        manager.EndInputCapture(true);
        dragged.reset();
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveNodes, rounds)) << "round " << round;
    }
}
