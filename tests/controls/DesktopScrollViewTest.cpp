// Scroll views in a native window under injected input: which bars a content
// of each size gets and what the window shows there, a content that shrinks
// while scrolled to its right end staying flush with the viewport's edge, a
// wheel notch that moves the content on screen, middle-button pans (Shift
// stops them, Caps Lock does not), the hand cursors of pan mode, pans
// cancelled by Escape or by a lost native capture putting both bars back,
// thumb drags that leave whole-number ranges at unit scale only, and
// windows of scroll views made and destroyed many times that give back
// every node and object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_ScrollBar.h"
#include "UI_ScrollView.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_ScrollBar;
using zarnui::controls::UI_ScrollView;
using zarnui::ui::UI_SubView;
typedef std::pair<float, float> Range;

namespace {

// PixelAt results are compared with these two values for exact equality, so both are filled opaque
// and nothing may blend over the sampled points.
const std::uint32_t kContentRgb = 0x2060A0;
const std::uint32_t kMarkRgb = 0xC02020;

// Counts marked contents and counted scroll views together: constructors add one, destructors take
// one off, so a scroll view with its content counts for two. The last test needs it at 0 before
// its rounds start.
int gLiveNodes = 0;

std::string Text(const Range& r) { return "(" + Fmt(r.first) + ", " + Fmt(r.second) + ")"; }
// The last two numbers are width and height, not the right and bottom edges: "(0, 87, 88, 13)" is
// a bar 88 wide and 13 high whose top is at 87.
std::string Text(const RectT<float>& r)
{
    return "(" + Fmt(r.left) + ", " + Fmt(r.top) + ", " + Fmt(r.width) + ", " + Fmt(r.height) + ")";
}

// A content that fills its whole rectangle in one colour and a 10 x 10 mark
// in another, so that the window shows where it was scrolled to.
class MarkedContent : public UI_SubView {
public:
    explicit MarkedContent(PointT<float> mark) : mMark(mark) { ++gLiveNodes; }
    ~MarkedContent() override { --gLiveNodes; }
    // Draws in the content's own coordinates, so of its rectangle only the size matters and
    // scrolling never changes the calls. The mark must come after the fill, or the fill would
    // cover it.
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        const RectT<float> r = UI_GetLocalRectF(false);
        context->GetSurface()->FillRect(OpaqueRgb(kContentRgb), RectT<float>(0, 0, r.width, r.height));
        context->GetSurface()->FillRect(OpaqueRgb(kMarkRgb), RectT<float>(mMark.x, mMark.y, 10, 10));
        UI_SubView::UI_Draw(context);
    }

private:
    PointT<float> mMark;
};

class CountedScrollView : public UI_ScrollView {
public:
    CountedScrollView(unsigned long flags, intrusive_ptr<UI_SubView> content) : UI_ScrollView(flags, content)
    {
        ++gLiveNodes;
    }
    ~CountedScrollView() override { --gLiveNodes; }
};

// LoadCursorW hands back the same shared handle each time it is asked for the same resource, which
// is what lets the tests compare this result with GetCursor().
HCURSOR LibraryCursor(int id)
{
    return LoadCursorW(zarnui::utility::GetLibraryInstance(), MAKEINTRESOURCEW(id));
}

// Make builds a fresh view with empty logs for each case; the helpers then inject input and pump
// messages until its effect shows. Tests read the outcome from the bars' ranges, from captured
// pixels and from three logs that tell apart interactive steps, the view's value changes and the
// bars' value changes.
class DesktopScrollView : public DesktopHostFixture {
protected:
    DesktopScrollView()
    {
        // The low bit of GetKeyState is the toggle, not whether the key is down. It is read before
        // any test taps Caps Lock, so that the destructor can restore it.
        mCapsWasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
        CreateHost(L"scroll views");
        ShowHost();
        SetFocus(hwnd);
    }
    // Injected keys and buttons change the state of the whole desktop, and a failed ASSERT can
    // leave a test with one still held. Whatever is down is released here, so that the next test
    // starts with nothing pressed.
    ~DesktopScrollView() override
    {
        if (GetAsyncKeyState(VK_MBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_MIDDLEUP);
        if (GetAsyncKeyState(VK_SHIFT) < 0)
            InjectKey(VK_SHIFT, true);
        // GetKeyState follows the messages this thread has taken from its queue, so they are
        // pumped before the Caps Lock toggle is compared.
        PumpFor(20);
        if (((GetKeyState(VK_CAPITAL) & 1) != 0) != mCapsWasOn)
            TapKey(VK_CAPITAL);
        PumpFor(20);
        CloseHost();
        view.reset();
    }

    // A scroll view at (kLeft, kTop) of the host over a marked content.
    void Make(unsigned long flags, RectT<float> size, RectT<float> content, PointT<float> mark = PointT<float>(20, 20))
    {
        // A case may end with a capture still running, so it is ended while the old view is still
        // in the host, before that view is removed.
        manager.EndInputCapture(true);
        if (view)
            host->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(view));
        view = intrusive_ptr<UI_ScrollView>(new CountedScrollView(flags, new MarkedContent(mark)));
        AddToHost(view, RectT<float>(kLeft, kTop, size.width, size.height));
        view->SetContentRectF(content);
        view->Update();
        // The logs are emptied and the listeners attached only after the first layout, so that a
        // test sees nothing of what setting the content told.
        log.clear();
        changed.clear();
        barChanged.clear();
        view->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        view->NotifyWhenChanged(ChangedLogger(&changed));
        // Both bars write to one log: a single "changed" in it means that just one of them told of
        // a change, but not which.
        X().NotifyWhenChanged(ChangedLogger(&barChanged));
        Y().NotifyWhenChanged(ChangedLogger(&barChanged));
        host->UI_Invalidate(nullptr);
        UpdateWindow(hwnd);
    }
    UI_ScrollBar& X() { return *view->GetScrollBarX(); }
    UI_ScrollBar& Y() { return *view->GetScrollBarY(); }
    // The horizontal bar's range, then the vertical one's, each from the first visible place to
    // the last: "(0, 187) (14, 151)" is a viewport of 187 by 137 scrolled down by 14.
    std::string Position() { return Text(X().GetValue()) + " " + Text(Y().GetValue()); }
    // The window's colour at a point of the view.
    std::uint32_t PixelAt(float x, float y)
    {
        // Captures anew on every call, so a polling caller sees each new paint. The view lies at
        // (20, 20) of the host, so its point (45, 45) is read at (65, 65).
        Capture();
        return pixels->At(int(kLeft + x), int(kTop + y));
    }
    bool PixelBecomes(float x, float y, std::uint32_t rgb)
    {
        return PumpUntil([&] { return PixelAt(x, y) == rgb; }, 2000);
    }
    // A pointer already on the point moves nowhere and tells a new view
    // nothing: it comes from off the view.
    void MoveOnto(float x, float y)
    {
        // This point lies outside the views made here: the largest, 200 by 150 at (20, 20), ends
        // at (220, 170). The wait makes sure the view has seen the pointer gone before it comes
        // back.
        MovePointerTo(*host, 460, 280);
        ASSERT_TRUE(PumpUntil([this] { return !view->UI_IsMouseOver(false); }));
        ASSERT_NO_FATAL_FAILURE(MovePointerOnto(*view, x, y));
    }
    // The caller must read the old position before it injects the move; read afterwards, it could
    // already be the new one and the wait would run out.
    bool PositionLeaves(const std::string& from)
    {
        return PumpUntil([&] { return Position() != from; }, 2000);
    }
    // A middle-button drag from one point of the view to another that waits
    // until the move has come; steps run while the button is held.
    void MiddleDrag(PointT<float> from, PointT<float> to, std::function<void()> whileHeld = nullptr)
    {
        MoveOnto(from.x, from.y);
        InjectMouse(MOUSEEVENTF_MIDDLEDOWN);
        PumpFor(50);
        // Read after the press and before the move, so the wait below ends on the pan itself.
        const std::string before = Position();
        MovePointerTo(*view, to.x, to.y);
        PositionLeaves(before);
        // The position may change on an early move message; pumping on lets the rest arrive before
        // whileHeld looks at it.
        PumpFor(30);
        // Runs before the release, so a callback that cancels the pan is followed by a button
        // release that finds no pan to finish.
        if (whileHeld)
            whileHeld();
        InjectMouse(MOUSEEVENTF_MIDDLEUP);
        PumpFor(50);
    }
    bool CapsLockOn() const { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

    static const int kLeft = 20;
    static const int kTop = 20;

    intrusive_ptr<UI_ScrollView> view;
    Log log;
    Log changed;
    Log barChanged;

private:
    bool mCapsWasOn = false;
};

} // namespace

TEST_F(DesktopScrollView, EachContentGetsTheBarsItNeedsAndTheWindowShowsThemWhereTheLayoutPutThem)
{
    const RectT<float> square(0, 0, 100, 100);
    struct Case {
        const char* name;
        unsigned long flags;
        RectT<float> content;
        // An optional step after the first layout. Its presence also chooses where the mark lies
        // in the content, x 140 instead of 20, and where it is looked for, x 95 instead of 25.
        std::function<void(UI_ScrollView&)> then;
        bool xShown, yShown, xEnabled, yEnabled;
        // The texts are for a view 100 by 100 with bars 13 thick: two bars leave 100 - 13 = 87
        // each way, and each bar is then 88 long, one pixel into the corner. A hidden bar's text
        // is empty and is not compared.
        const char* viewport;
        const char* xBar;
        const char* yBar;
        const char* position;
    } cases[] = {
        {"a content smaller both ways is pulled to the top left and covered", 0, RectT<float>(0, 0, 50, 50), nullptr,
         false, false, false, false, "(0, 0, 100, 100)", "", "", "(0, 100) (0, 100)"},
        {"5 narrower and 5 shorter: no bar, though either bar would leave too little room", 0,
         RectT<float>(0, 0, 95, 95), nullptr, false, false, false, false, "(0, 0, 100, 100)", "", "",
         "(0, 100) (0, 100)"},
        {"5 narrower and 5 taller: both, since the vertical bar takes 13 of the width", 0,
         RectT<float>(0, 0, 95, 105), nullptr, true, true, true, true, "(0, 0, 87, 87)", "(0, 87, 88, 13)",
         "(87, 0, 13, 88)", "(0, 87) (0, 87)"},
        {"bars always shown over a content that fits: both, disabled", 2, RectT<float>(0, 0, 50, 50), nullptr, true,
         true, false, false, "(0, 0, 87, 87)", "(0, 87, 88, 13)", "(87, 0, 13, 88)", "(0, 87) (0, 87)"},
        {"always shown and no horizontal bar: the vertical one, to the bottom", 2 | 8, RectT<float>(0, 0, 50, 50),
         nullptr, false, true, false, false, "(0, 0, 87, 100)", "", "(87, 0, 13, 100)", "(0, 87) (0, 100)"},
        {"a wide content shrinking while scrolled to its right end stays flush with the viewport's edge", 0,
         RectT<float>(0, 0, 200, 50),
         [](UI_ScrollView& v) {
             // Far more than there is to scroll, so the view stops at the right end, (100, 200).
             // Shrinking the content to 150 must then pull the range back to (50, 150), not leave
             // it past the content.
             v.OffsetScroll(PointT<float>(-1000, 0), nullptr, nullptr, false);
             v.SetContentRectF(RectT<float>(0, 0, 150, 50));
             v.Update();
         },
         true, false, true, false, "(0, 0, 100, 87)", "(0, 87, 100, 13)", "", "(50, 150) (0, 87)"},
        {"a view growing while scrolled to the content's right end stays flush with it", 0,
         RectT<float>(0, 0, 200, 50),
         [](UI_ScrollView& v) {
             v.OffsetScroll(PointT<float>(-1000, 0), nullptr, nullptr, false);
             // No Update follows: the new size alone must lay the view out again. At 150 wide, the
             // end of the 200 wide content puts the range at (50, 200).
             v.UI_SetLocalRectF(RectT<float>(kLeft, kTop, 150, 100));
         },
         true, false, true, false, "(0, 0, 150, 87)", "(0, 87, 150, 13)", "", "(50, 200) (0, 87)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last cases' mark lies at the content's right end.
        Make(c.flags, square, c.content, c.then ? PointT<float>(140, 20) : PointT<float>(20, 20));
        if (c.then)
            c.then(*view);
        EXPECT_EQ(c.xShown, X().UI_IsShown());
        EXPECT_EQ(c.yShown, Y().UI_IsShown());
        EXPECT_EQ(c.xEnabled, !X().IsDisabled());
        EXPECT_EQ(c.yEnabled, !Y().IsDisabled());
        EXPECT_EQ(c.viewport, Text(view->GetViewableRectF()));
        if (c.xShown) {
            EXPECT_EQ(c.xBar, Text(X().UI_GetLocalRectF(true)));
        }
        if (c.yShown) {
            EXPECT_EQ(c.yBar, Text(Y().UI_GetLocalRectF(true)));
        }
        EXPECT_EQ(c.position, Position());

        // The content covers the viewport to its far corner; a bar shows
        // where it lies, the content where it does not.
        const RectT<float> vp = view->GetViewableRectF();
        // For the contents smaller than the viewport this holds only because the content is
        // stretched to cover it; a 50 by 50 content left at its size would not reach (84, 84).
        EXPECT_EQ(RgbText(kContentRgb), RgbText(PixelAt(vp.width - 3, vp.height - 3)));
        // A horizontal bar takes the rows from 87 to 100, so (50, 93) is on the bar when it shows
        // and on the content when it does not. The next check does the same with (93, 50) for the
        // vertical bar.
        EXPECT_EQ(!c.xShown, PixelAt(50, 93) == kContentRgb) << RgbText(PixelAt(50, 93));
        EXPECT_EQ(!c.yShown, PixelAt(93, 50) == kContentRgb) << RgbText(PixelAt(93, 50));
        // In both scrolled cases the range starts at 50, so the mark at 140 to 150 of the content
        // shows at 90 to 100 of the view, and 95 is its middle.
        const float markX = c.then ? 95.0f : 25.0f;
        EXPECT_EQ(RgbText(kMarkRgb), RgbText(PixelAt(markX, 25)));
    }
}

TEST_F(DesktopScrollView, AWheelNotchTowardTheUserMovesTheContentUpALineOnScreen)
{
    Make(0, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 400, 600), PointT<float>(40, 40));
    ASSERT_EQ(RgbText(kMarkRgb), RgbText(PixelAt(45, 45)));
    MoveOnto(100, 80);
    // Zeroed, so the event carries no movement: the wheel turns where MoveOnto left the pointer.
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // mouseData is unsigned, so the negative delta is passed as its wrapped bit pattern. Negative
    // is toward the user.
    in.mi.mouseData = DWORD(-WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
    // A page is the viewport's 137, a line a tenth of it, whole at unit scale.
    ASSERT_TRUE(PumpUntil([this] { return Y().GetValue().first != 0; }, 2000));
    EXPECT_EQ("(0, 187) (14, 151)", Position());
    // The mark at 40 to 50 has gone up by 14 to 26 to 36, so (45, 30) now lies on it and (45, 45),
    // which did before, shows the plain content.
    EXPECT_TRUE(PixelBecomes(45, 30, kMarkRgb)) << RgbText(PixelAt(45, 30));
    EXPECT_EQ(RgbText(kContentRgb), RgbText(PixelAt(45, 45)));
    // One notch is a whole interactive change of its own. It is told to the vertical bar's value
    // listeners and not to the view's, the reverse of a middle-button pan.
    EXPECT_EQ((Log{"begin", "continue 0", "finish"}), log);
    EXPECT_EQ(Log{}, changed);
    EXPECT_EQ(Log{"changed"}, barChanged);
}

TEST_F(DesktopScrollView, AMiddleButtonDragPansAndItsReleaseTellsTheViewsValueListenersOnce)
{
    Make(0, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 400, 600), PointT<float>(40, 40));
    MiddleDrag(PointT<float>(100, 80), PointT<float>(70, 60));
    // The content follows the pointer, which went 30 left and 20 up, so both ranges grow by that
    // much: 187 + 30 = 217 and 137 + 20 = 157. The mark moves from (40, 40) to (10, 20).
    EXPECT_EQ("(30, 217) (20, 157)", Position());
    EXPECT_TRUE(PixelBecomes(15, 25, kMarkRgb)) << RgbText(PixelAt(15, 25));
    EXPECT_EQ((Log{"begin", "continue 0", "finish"}), SqueezedContinues(log));
    EXPECT_EQ(Log{"changed"}, changed);
    EXPECT_EQ(Log{}, barChanged);
}

TEST_F(DesktopScrollView, ShiftStopsAMiddleButtonPanAndCapsLockDoesNot)
{
    Make(0, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 400, 600));
    MoveOnto(100, 80);
    // Shift goes down and is pumped before the press, because it is the press that must not start
    // a pan; the missing capture shows that it did not.
    InjectKey(VK_SHIFT, false);
    PumpFor(30);
    InjectMouse(MOUSEEVENTF_MIDDLEDOWN);
    PumpFor(50);
    EXPECT_FALSE(IsCapturing(manager));
    InjectMouse(MOUSEEVENTF_MIDDLEUP);
    InjectKey(VK_SHIFT, true);
    PumpFor(30);
    EXPECT_EQ("(0, 187) (0, 137)", Position());
    EXPECT_EQ(Log{}, log);

    // A tap only toggles, so Caps Lock is first brought to off, and each tap is waited for;
    // otherwise the next one could leave it in the wrong state.
    if (CapsLockOn()) {
        TapKey(VK_CAPITAL);
        ASSERT_TRUE(PumpUntil([this] { return !CapsLockOn(); }, 5000));
    }
    TapKey(VK_CAPITAL);
    ASSERT_TRUE(PumpUntil([this] { return CapsLockOn(); }, 5000));
    MiddleDrag(PointT<float>(100, 80), PointT<float>(90, 75));
    EXPECT_EQ("(10, 197) (5, 142)", Position());
    // With Caps Lock on, the continue step carries 8 where the other pans of these tests carry 0,
    // yet the pan runs through to its finish.
    EXPECT_EQ((Log{"begin", "continue 8", "finish"}), SqueezedContinues(log));
    TapKey(VK_CAPITAL);
    EXPECT_TRUE(PumpUntil([this] { return !CapsLockOn(); }, 5000));
}

TEST_F(DesktopScrollView, PanModeShowsTheOpenHandOverTheViewAndTheClosedHandWhileTheLeftButtonPans)
{
    // LoadCursorW gives null for a resource it can't find. Without these two checks, missing or
    // identical cursors could let the comparisons below hold without showing anything.
    ASSERT_NE(nullptr, LibraryCursor(13));
    ASSERT_NE(LibraryCursor(13), LibraryCursor(14));
    // In this mode no bar shows even though the content is larger both ways, so the ranges span
    // the view's full 200 by 150 and start as "(0, 200) (0, 150)".
    Make(0x10, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 400, 600));
    EXPECT_FALSE(X().UI_IsShown());
    EXPECT_FALSE(Y().UI_IsShown());
    MoveOnto(100, 80);
    EXPECT_TRUE(PumpUntil([] { return GetCursor() == LibraryCursor(13); }, 2000));
    PressUntilCaptured(manager);
    MovePointerTo(*view, 80, 70);
    ASSERT_TRUE(PositionLeaves("(0, 200) (0, 150)"));
    EXPECT_EQ(LibraryCursor(14), GetCursor());
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(LibraryCursor(13), GetCursor());
    // The pointer went from (100, 80) to (80, 70), so the ranges move on by 20 and 10.
    EXPECT_EQ("(20, 220) (10, 160)", Position());
    EXPECT_EQ((Log{"begin", "continue 0", "finish"}), SqueezedContinues(log));
    EXPECT_EQ(Log{"changed"}, changed);

    // A content that fits gives nothing to pan: the arrow comes back.
    Make(0x10, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 100, 100));
    MovePointerTo(*view, 60, 60);
    EXPECT_TRUE(PumpUntil([] { return GetCursor() != LibraryCursor(13); }, 2000));
}

TEST_F(DesktopScrollView, APanCancelledByEscapeOrALostNativeCapturePutsBothBarsBack)
{
    // The presses lie apart, or the second would be a double click.
    struct Case {
        const char* name;
        // The press is at this x and the drag goes 40 left and 30 up from it.
        float x;
        std::function<void()> cancel;
    } cases[] = {
        {"Escape", 100, [] { TapKey(VK_ESCAPE); }},
        {"the native capture taken away", 120, [] { ReleaseCapture(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 400, 600), PointT<float>(40, 40));
        // Starts the pan away from the top left, so that going back to where it began, 30 and 30,
        // can't be mistaken for a reset to 0.
        view->OffsetScroll(PointT<float>(-30, -30), nullptr, nullptr, true);
        // Escape is a key press and goes to the window with the focus, so the host must have it
        // before the drag.
        SetFocus(hwnd);
        PumpFor(20);
        std::string during;
        MiddleDrag(PointT<float>(c.x, 80), PointT<float>(c.x - 40, 50), [&] {
            // Taken before the cancel to prove that the pan had moved both bars: 30 + 40 = 70 and
            // 30 + 30 = 60. The position after the drag must be the starting one again.
            during = Position();
            c.cancel();
            PumpUntil([this] { return !IsCapturing(manager); }, 2000);
        });
        EXPECT_EQ("(70, 257) (60, 197)", during);
        EXPECT_FALSE(IsCapturing(manager));
        EXPECT_EQ("(30, 217) (30, 167)", Position());
        EXPECT_TRUE(PixelBecomes(15, 15, kMarkRgb)) << RgbText(PixelAt(15, 15));
        const Log squeezed = SqueezedContinues(log);
        EXPECT_EQ((Log{"begin", "continue 0", "cancel"}), squeezed);
        // Neither the owner's scroll above nor a cancelled pan tells the view's value listeners; a
        // pan that finishes tells them once.
        EXPECT_EQ(Log{}, changed);
    }
}

TEST_F(DesktopScrollView, AThumbDragLeavesWholeNumbersAtUnitScaleOnlyAndTellsTheViewsListenersOfEachStep)
{
    struct Case {
        const char* name;
        float scale;
        bool whole;
    } cases[] = {
        {"unit scale", 1, true},
        {"scale 2", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0, RectT<float>(0, 0, 200, 150), RectT<float>(0, 0, 1000, 600));
        view->SetScale(PointT<float>(c.scale, c.scale));
        // Only the interactive log is emptied after the scaling. The two value logs keep all they
        // have heard since Make, so the counts checked at the end also require that setting the
        // scale tells them nothing.
        log.clear();
        UpdateWindow(hwnd);
        // Read after the scale is set, since a larger scaled content leaves a shorter thumb in the
        // bar.
        const RectT<float> thumb = X().GetScrollThumbRect();
        const float y = thumb.top + thumb.height / 2;
        ASSERT_NO_FATAL_FAILURE(MovePointerOnto(X(), thumb.left + 5, y));
        PressUntilCaptured(manager);
        bool allWhole = true;
        for (int step = 1; step <= 3; ++step) {
            const std::string before = Position();
            // Steps of 7 pixels from the point that was pressed, in the bar's own coordinates: 12,
            // 19 and 26 from the thumb's old left edge.
            MovePointerTo(X(), thumb.left + 5 + 7 * step, y);
            ASSERT_TRUE(PositionLeaves(before));
            // The bars count in scaled units, so dividing by the scale gives the place in the
            // content: at scale 2, a value of 50 shows the content from 25 on.
            const Range v = X().GetValue(), e = X().GetExtent();
            allWhole = allWhole && v.first == std::floor(v.first) && v.second == std::floor(v.second) &&
                       e.second == std::floor(e.second);
            // The content follows the thumb at once.
            EXPECT_FLOAT_EQ(v.first / c.scale, view->GetViewedContentRectF().left);
        }
        ReleaseUntilUncaptured(manager);
        // At unit scale every step must give whole numbers; at scale 2 a single fraction among the
        // three steps is enough.
        EXPECT_EQ(c.whole, allWhole) << Position();
        EXPECT_EQ((Log{"begin", "continue 0", "finish"}), SqueezedContinues(log));
        EXPECT_EQ(Log{}, changed);
        // Three steps of the thumb make one value change for the bar's listeners, while the view's
        // own value listeners hear nothing.
        EXPECT_EQ(Log{"changed"}, barChanged);
    }
}

TEST_F(DesktopScrollView, WindowsOfScrollViewsGiveBackEveryNodeAndObject)
{
    const int kRounds = 12;
    const int kViews = 12;
    // The live count must start from zero, so the host is emptied first; this test never calls
    // Make, so the fixture's view holds nothing either.
    host->DeleteChildren();
    ShowWindow(hwnd, SW_HIDE); // the rounds' windows take its place
    ASSERT_EQ(0, gLiveNodes);
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        std::vector<intrusive_ptr<UI_ScrollView>> views;
        for (int i = 0; i < kViews; ++i) {
            // Every third view always shows its bars, and the contents run from 60 by 300 to 500
            // by 80 over views of 100 by 80, so a round covers different layouts.
            intrusive_ptr<UI_ScrollView> v(new CountedScrollView(i % 3 == 0 ? 2 : 0,
                                                                 new MarkedContent(PointT<float>(float(i), 5))));
            v->UI_SetLocalRectF(RectT<float>(float(4 + (i % 4) * 110), float(4 + (i / 4) * 90), 100, 80));
            v->UI_Show(true);
            window->ChildPushBack(v);
            v->SetContentRectF(RectT<float>(0, 0, float(60 + 40 * i), float(300 - 20 * i)));
            v->Update();
            v->NotifyWhenChangedInteractively(InteractiveLogger(&log));
            // Every other view also gets an inline view, one more child whose release the round
            // then covers.
            if (i % 2 == 0) {
                intrusive_ptr<UI_SubView> inlineView(new UI_SubView);
                inlineView->UI_SetLocalRectF(RectT<float>(0, 0, 20, 13));
                inlineView->UI_Show(true);
                v->SetHorizInlineView(inlineView);
            }
            views.push_back(v);
        }
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        // A wheel step, and a pan left running until the round ends it.
        views[round % kViews]->UI_DoMouseEvent(
            views[round % kViews].get(),
            zarnui::ui::MouseEvent(zarnui::ui::MouseEvent::kActionWheel, 0, 0, PointT<float>(20, 20), 0,
                                   zarnui::ui::OS_Event(), -1, 1));
        // Pressed and never released, so the pan is still running at the end of the round. With as
        // many rounds as views, each place in the grid gets the wheel step once and the pan once.
        views[(round + 1) % kViews]->UI_DoMouseEvent(views[(round + 1) % kViews].get(),
                                                     Mouse(zarnui::ui::MouseEvent::kActionDown, 20, 20, 2, 1));
        // The order matters: the test's own references go first, then the capture with its running
        // pan, then the children, so that nothing here still holds a view when EndRound looks at
        // the live count.
        views.clear();
        manager.EndInputCapture(true);
        window->DeleteChildren();
        ASSERT_TRUE(EndRound(window, 20, gLiveNodes, rounds)) << "round " << round;
    }
    // Shows that the injected events reached the views; had they done nothing, the rounds would
    // prove little about giving back a view that was in use.
    EXPECT_FALSE(log.empty());
}
