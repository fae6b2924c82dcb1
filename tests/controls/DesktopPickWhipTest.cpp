// Pick whips dragged with the real pointer: a left press runs the platform's
// drag loop, during which the line read back from the screen follows the
// pointer, a drop on a registered target ends it at once and a cancelled
// drag whips the line back, slowly with Shift held; the screen, the button,
// the captures and the cursor's display count are as before afterwards, and
// many drags give back every object they took. Presses given by code show
// that a press the platform left followed and a listener that takes the pick
// whip out of its tree both end the drag cleanly.
//
// The drag loop runs inside the press's message: a thread timer, which keeps
// firing in that loop, plays each test's script of pointer moves, checks and
// the release or Escape, with a watchdog that ends a stuck drag.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "PickWhipTestSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "OS_DropTarget.h"
#include "OS_ReceiveData.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::datatransfer::OS_DropTarget;
using zarnui::datatransfer::OS_ReceiveData;
namespace pinxel = zarnui::pinxel;

namespace {

// A part of the window that takes drops with the effect it is given, logs
// the text dropped and may act inside each drag-over.
class DropArea : public zarnui::ui::UI_SubView {
public:
    DropArea() { UI_SetNodeID("drop area"); }
    long answer = zarnui::datatransfer::kDropEffectCopy;
    UTF16String dropped;
    int overs = 0;
    std::function<void()> onFirstOver;

    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragEnter(PointT<float>, OS_ReceiveData&, long& effect) override
    {
        effect = answer;
        return true;
    }
    bool UI_HandleDragOver(PointT<float>, OS_ReceiveData&, long& effect) override
    {
        if (++overs == 1 && onFirstOver)
            onFirstOver();
        effect = answer;
        return true;
    }
    bool UI_HandleDrop(PointT<float>, OS_ReceiveData& data, long& effect) override
    {
        data.GetText(dropped);
        effect = answer;
        return true;
    }
};

// Plays steps from a thread timer every 10 ms: the front step runs until it
// answers true. After the watchdog time the button is released and Escape
// pressed, which ends any drag loop, and watchdogFired is set.
class DragScript {
public:
    typedef std::function<bool()> Step;

    explicit DragScript(std::deque<Step> steps, UINT watchdogMs = 6000) : mSteps(std::move(steps))
    {
        Current() = this;
        mTick = SetTimer(nullptr, 0, 10, &Tick);
        mWatchdog = SetTimer(nullptr, 0, watchdogMs, &Watchdog);
    }
    ~DragScript()
    {
        KillTimer(nullptr, mTick);
        KillTimer(nullptr, mWatchdog);
        Current() = nullptr;
    }
    DragScript(const DragScript&) = delete;
    DragScript& operator=(const DragScript&) = delete;

    bool watchdogFired = false;
    bool Finished() const { return mSteps.empty(); }

private:
    static DragScript*& Current()
    {
        static DragScript* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DragScript* s = Current();
        if (!s || s->mSteps.empty() || s->mRunning)
            return;
        s->mRunning = true;
        const bool done = s->mSteps.front()();
        s->mRunning = false;
        if (done && !s->mSteps.empty())
            s->mSteps.pop_front();
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        DragScript* s = Current();
        // A script played to its end with no drag running has nothing to
        // rescue: the timer only came late, after a long whip-back.
        if (!s || (s->Finished() && !UI_PickWhipBase::GetActive()))
            return;
        s->watchdogFired = true;
        s->mSteps.clear();
        InjectMouse(MOUSEEVENTF_LEFTUP);
        TapKey(VK_ESCAPE);
    }

    std::deque<Step> mSteps;
    bool mRunning = false;
    UINT_PTR mTick = 0;
    UINT_PTR mWatchdog = 0;
};

// The cursor's display count: showing and hiding it again reads it.
int CursorDisplayCount()
{
    const int shown = ShowCursor(TRUE);
    ShowCursor(FALSE);
    return shown - 1;
}

// Pens alive in the process. Wine's GDI handle table answers a handle given
// by its index alone, so every live object can be visited; a pen made here
// proves the walk sees pens (else -1).
int LivePens()
{
    auto count = [] {
        int n = 0;
        for (unsigned i = 1; i < 0x10000; ++i)
            if (GetObjectType(HGDIOBJ(ULONG_PTR(i))) == OBJ_PEN)
                ++n;
        return n;
    };
    const int before = count();
    const HPEN probe = CreatePen(PS_SOLID, 1, 0);
    const int with = count();
    DeleteObject(probe);
    return with == before + 1 ? before : -1;
}

// Screen pixels, read straight from the display.
class ScreenPixels {
public:
    ScreenPixels() : mDC(GetDC(nullptr)) {}
    ~ScreenPixels() { ReleaseDC(nullptr, mDC); }
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;
    COLORREF At(POINT p) const { return GetPixel(mDC, p.x, p.y); }

private:
    HDC mDC;
};

// Points well inside the segment from a to b, away from both ends (the
// button's face at one, the pointer at the other).
std::vector<POINT> PointsAlong(const PointT<float>& a, const PointT<float>& b)
{
    std::vector<POINT> out;
    for (float f : {0.35f, 0.5f, 0.65f, 0.8f})
        out.push_back(POINT{long(std::lround(a.x + (b.x - a.x) * f)), long(std::lround(a.y + (b.y - a.y) * f))});
    return out;
}

// OLE runs before the host's window is made and until it is gone.
struct OleRunningFirst {
    ScOleRunning ole;
};

// A 24 x 24 pick whip and a drop area in a window that fills most of the
// frame, the window registered as a drop target.
class DesktopPickWhip : public OleRunningFirst, public DesktopHostFixture {
protected:
    static const int kButtonLeft = 40;
    static const int kButtonTop = 40;

    DesktopPickWhip()
    {
        CreateHost(L"pick whips");
        whip = RecordingPickWhipP(new RecordingPickWhip);
        AddToHost(whip, RectT<float>(kButtonLeft, kButtonTop, 24, 24));
        area = intrusive_ptr<DropArea>(new DropArea);
        AddToHost(area, RectT<float>(330, 60, 120, 120));
        host->UI_Show(true);
        target.reset(new OS_DropTarget);
        attached = target->AttachToWindow(host.get());
        ActivateAndSettle(DesktopFrame());
        SetFocus(hwnd);
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        MoveAway();
    }
    ~DesktopPickWhip() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        if (GetAsyncKeyState(VK_SHIFT) < 0)
            InjectKey(VK_SHIFT, true);
        PumpFor(20);
        manager.EndInputCapture(true);
        target->DetachFromWindow();
        target.reset();
        CloseHost();
    }

    void SetUp() override
    {
        ASSERT_TRUE(ole.IsRunning());
        ASSERT_TRUE(attached);
        ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    }

    PointT<float> Centre() const { return whip->UI_LocalToGlobalF(PointT<float>(12, 12)); }
    // A point of the window in screen coordinates.
    PointT<float> At(float x, float y) const { return host->UI_LocalToGlobalF(PointT<float>(x, y)); }
    PointT<float> AreaCentre() const { return area->UI_LocalToGlobalF(PointT<float>(60, 60)); }

    void MoveAway()
    {
        MovePointerTo(*host, 200, 260);
        ASSERT_TRUE(PumpUntil([this] { return !whip->UI_IsMouseOver(false); }));
    }
    void MoveOnto() { MovePointerOnto(*whip, 12, 12); }

    // Presses the left button on the pick whip, with Shift held when asked,
    // and plays the steps inside the drag; returns once the press's event has
    // come back.
    void Drag(std::deque<DragScript::Step> steps, bool shift = false, UINT watchdogMs = 6000)
    {
        MoveOnto();
        // After the move: moving the pointer by injection takes the X
        // server's modifier keys again.
        if (shift) {
            InjectKey(VK_SHIFT, false);
            PumpFor(30);
        }
        const int events = whip->presses;
        DragScript script(std::move(steps), watchdogMs);
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return whip->presses > events && !whip->calls.empty() &&
                                           whip->calls.back() == "end"; },
                              watchdogMs + 25000));
        EXPECT_FALSE(script.watchdogFired) << "the drag did not end as the script said";
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(whip->lastHandled);
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        if (shift)
            InjectKey(VK_SHIFT, true);
        PumpFor(30);
    }

    // Steps: wait for the drag to run, move the pointer and wait until the
    // line ends there.
    DragScript::Step UntilDragging()
    {
        return [this] { return UI_PickWhipBase::GetActive() == whip.get() && whip->IsFeedbackOn(); };
    }
    DragScript::Step MovePointer(PointT<float> p)
    {
        return [p] {
            SetCursorPos(int(p.x), int(p.y));
            return true;
        };
    }
    DragScript::Step UntilLineEndsAt(PointT<float> p)
    {
        return [this, p] { return whip->GetLineEnd() == PointT<float>(float(long(p.x)), float(long(p.y))); };
    }
    DragScript::Step Do(std::function<void()> f)
    {
        return [f] {
            f();
            return true;
        };
    }
    DragScript::Step Release() { return Do([] { InjectMouse(MOUSEEVENTF_LEFTUP); }); }
    DragScript::Step Escape() { return Do([] { TapKey(VK_ESCAPE); }); }

    // After any drag: the pick whip is idle, up and holds no input.
    void ExpectIdle(int cursorCount)
    {
        EXPECT_EQ(nullptr, UI_PickWhipBase::GetActive());
        EXPECT_FALSE(whip->IsFeedbackOn());
        EXPECT_FALSE(whip->GetDownState());
        EXPECT_FALSE(whip->IsButtonCaptured());
        EXPECT_FALSE(IsCapturing(manager));
        EXPECT_NE(hwnd, GetCapture());
        EXPECT_EQ(0u, whip->InstalledTimerCount());
        EXPECT_EQ(cursorCount, CursorDisplayCount());
    }

    std::vector<COLORREF> Read(const std::vector<POINT>& points) const
    {
        ScreenPixels screen;
        std::vector<COLORREF> out;
        for (POINT p : points)
            out.push_back(screen.At(p));
        return out;
    }

    RecordingPickWhipP whip;
    intrusive_ptr<DropArea> area;
    std::unique_ptr<OS_DropTarget> target;
    bool attached = false;
    std::vector<std::string> puts;
};

std::string Changed(const std::vector<COLORREF>& now, const std::vector<COLORREF>& before)
{
    std::string out;
    for (std::size_t i = 0; i < now.size(); ++i)
        out += now[i] != before[i] ? "x" : ".";
    return out;
}

} // namespace

TEST_F(DesktopPickWhip, TheLineFollowsThePointerOnTheScreenAndIsGoneAfterTheDrag)
{
    const PointT<float> c = Centre();
    const PointT<float> p1 = At(280, 200);
    const PointT<float> p2 = At(150, 270);
    const std::vector<POINT> line1 = PointsAlong(c, p1);
    const std::vector<POINT> line2 = PointsAlong(c, p2);
    const std::vector<COLORREF> before1 = Read(line1);
    const std::vector<COLORREF> before2 = Read(line2);
    std::string shown1, shown2, left1;
    DWORD movedAt = 0;
    DWORD followedIn = 0;
    Drag({UntilDragging(), MovePointer(p1), UntilLineEndsAt(p1),
          Do([&] { shown1 = Changed(Read(line1), before1); }), Do([&] { movedAt = GetTickCount(); }),
          MovePointer(p2), UntilLineEndsAt(p2), Do([&] {
              followedIn = GetTickCount() - movedAt;
              shown2 = Changed(Read(line2), before2);
              left1 = Changed(Read(line1), before1);
          }),
          Escape()});
    EXPECT_TRUE(whip->activeAtBegin) << "the pick whip is the active one while its drag runs";
    EXPECT_EQ(c, whip->GetCurrentStart());
    EXPECT_EQ("xxxx", shown1);
    EXPECT_EQ("xxxx", shown2);
    EXPECT_EQ("....", left1) << "the old line goes when the pointer moved on";
    EXPECT_LT(followedIn, 250u) << "the line follows within a few ticks of 0.03 s";
    EXPECT_EQ("....", Changed(Read(line1), before1));
    EXPECT_EQ("....", Changed(Read(line2), before2));
    EXPECT_EQ(0, whip->GetLastDropEffect());
}

TEST_F(DesktopPickWhip, ADropEndsTheDragAtOnceAndTheTargetGetsWhatTheListenersPutInOrder)
{
    struct Case {
        const char* name;
        long effect;
    };
    const Case cases[] = {{"copy", 1}, {"move", 4}, {"link", 8}};
    whip->NotifyPutSendData(TextPutter(&puts, "first", L"from the first"));
    whip->NotifyPutSendData(UI_PickWhipButton::PutSendDataFunction()); // dropped
    whip->NotifyPutSendData(TextPutter(&puts, "second", L"picked"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cursor = CursorDisplayCount();
        area->answer = c.effect;
        area->dropped.clear();
        area->overs = 0;
        puts.clear();
        Drag({UntilDragging(), MovePointer(AreaCentre()), [this] { return area->overs > 0; }, Release()});
        EXPECT_EQ(c.effect, whip->GetLastDropEffect());
        EXPECT_LT(whip->WhipBackTicks(), 100u) << "no whip-back after a drop";
        EXPECT_EQ((std::vector<std::string>{"first", "second"}), puts);
        // Text put later replaces what came before.
        EXPECT_EQ(UTF16String(L"picked"), area->dropped);
        ExpectIdle(cursor);
        MoveAway();
    }
}

TEST_F(DesktopPickWhip, EscapeWhipsTheLineBackIn12FramesOf16Milliseconds)
{
    const int cursor = CursorDisplayCount();
    const PointT<float> p = At(300, 220);
    const std::vector<POINT> line = PointsAlong(Centre(), p);
    const std::vector<COLORREF> before = Read(line);
    Drag({UntilDragging(), MovePointer(p), UntilLineEndsAt(p), Escape()});
    EXPECT_EQ(0, whip->GetLastDropEffect());
    EXPECT_GE(whip->WhipBackTicks(), 12u * 16u);
    EXPECT_LT(whip->WhipBackTicks(), 2000u);
    EXPECT_EQ("....", Changed(Read(line), before)) << "every frame of the whip-back is removed";
    ExpectIdle(cursor);
}

TEST_F(DesktopPickWhip, ShiftHeldAtThePressWhipsBackSlowlyIn120FramesOf160Milliseconds)
{
    const int cursor = CursorDisplayCount();
    const PointT<float> p = At(200, 200);
    Drag({UntilDragging(), MovePointer(p), UntilLineEndsAt(p), Escape()}, true);
    EXPECT_GE(whip->WhipBackTicks(), 120u * 160u);
    EXPECT_LT(whip->WhipBackTicks(), 25000u);
    ExpectIdle(cursor);
}

TEST_F(DesktopPickWhip, ARightPressOrADisabledPickWhipStartsNoDrag)
{
    struct Case {
        const char* name;
        bool disable;
        DWORD down, up;
    };
    const Case cases[] = {
        {"right press", false, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
        {"disabled", true, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    };
    whip->NotifyPutSendData(TextPutter(&puts, "listener", L"never"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cursor = CursorDisplayCount();
        whip->SetDisabled(c.disable);
        MovePointerTo(*whip, 12, 12);
        PumpFor(50);
        host->presses.clear();
        whip->calls.clear();
        InjectMouse(c.down);
        ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
        InjectMouse(c.up);
        PumpFor(50);
        EXPECT_TRUE(puts.empty());
        EXPECT_TRUE(whip->calls.empty());
        if (!c.disable) {
            EXPECT_FALSE(whip->lastHandled);
        }
        whip->SetDisabled(false);
        ExpectIdle(cursor);
        MoveAway();
    }
}

TEST_F(DesktopPickWhip, TheCursorCountIsTheSameAfterDropsCancelsAndADropTargetsSuspension)
{
    struct Case {
        const char* name;
        bool suspendAndResume;
        bool drop;
    };
    const Case cases[] = {
        {"drop", false, true},
        {"cancel", false, false},
        {"suspended and resumed, then dropped", true, true},
        {"suspended and resumed, then cancelled", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cursor = CursorDisplayCount();
        area->overs = 0;
        std::string duringSuspension;
        int cursorAfterResume = 99;
        const PointT<float> p = AreaCentre();
        const std::vector<POINT> line = PointsAlong(Centre(), p);
        const std::vector<COLORREF> before = Read(line);
        area->onFirstOver = c.suspendAndResume ? std::function<void()>([&] {
            UI_PickWhipBase* active = UI_PickWhipBase::GetActive();
            ASSERT_EQ(whip.get(), active);
            active->SuspendFeedback();
            duringSuspension = Changed(Read(line), before);
            active->ResumeFeedback();
            cursorAfterResume = CursorDisplayCount();
        })
                                               : std::function<void()>();
        Drag({UntilDragging(), MovePointer(p), UntilLineEndsAt(p), [this] { return area->overs > 0; },
              c.drop ? Release() : Escape()});
        EXPECT_EQ(c.drop ? 1 : 0, whip->GetLastDropEffect());
        if (c.suspendAndResume) {
            EXPECT_EQ("....", duringSuspension) << "a suspended pick whip shows no line";
            EXPECT_EQ(cursor - 1, cursorAfterResume) << "the resumed line hides the cursor";
        }
        EXPECT_EQ("....", Changed(Read(line), before));
        ExpectIdle(cursor);
        area->onFirstOver = nullptr;
        MoveAway();
    }
}

TEST_F(DesktopPickWhip, ManyDragsGiveBackEveryPenAndDeviceContext)
{
    RoundsAfterTheFirst rounds;
    const int cursor = CursorDisplayCount();
    int pensAfterFirst = -1;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        Drag({UntilDragging(), MovePointer(At(250, 150)), UntilLineEndsAt(At(250, 150)), MovePointer(AreaCentre()),
              [this] { return area->overs > 0; }, round % 4 == 3 ? Escape() : Release()});
        MoveAway();
        EXPECT_EQ("", rounds.ChangesAfterRound());
        const int pens = LivePens();
        ASSERT_NE(-1, pens) << "the handle walk does not see pens";
        if (round == 0)
            pensAfterFirst = pens;
        EXPECT_EQ(pensAfterFirst, pens);
    }
    ExpectIdle(cursor);
}

namespace {

class LoggingPickWhip : public RecordingPickWhip {
public:
    explicit LoggingPickWhip(std::vector<std::string>* log) : mLog(log) {}
    ~LoggingPickWhip() override { mLog->push_back("destroyed"); }
    void EndFeedback() override
    {
        mLog->push_back("end");
        RecordingPickWhip::EndFeedback();
    }

private:
    std::vector<std::string>* mLog;
};

// Presses given to a pick whip by code, in a tree that no native window
// holds, with no mouse button down: the platform's drag ends at once, over
// nothing that takes drops.
class DesktopPickWhipPressedByCode : public ::testing::Test {
protected:
    DesktopPickWhipPressedByCode() : root(new TimerRoot), whip(new LoggingPickWhip(&log))
    {
        whip->UI_SetLocalRectF(RectT<float>(10, 10, 24, 24));
        whip->UI_Show(true);
        root->ChildPushBack(intrusive_ptr<zarnui::ui::UI_Node>(whip));
    }
    ~DesktopPickWhipPressedByCode() override
    {
        manager.EndInputCapture(true);
        root->DeleteChildren();
        PumpFor(20);
    }
    void SetUp() override
    {
        ASSERT_TRUE(ole.IsRunning());
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        // Away from the frame, whose windows may have taken drops before.
        SetCursorPos(300, 200);
        PumpFor(20);
    }
    bool Press() { return whip->UI_DoMouseEvent(whip, Mouse(MouseEvent::kActionDown, 20, 20)); }
    void ExpectIdle()
    {
        EXPECT_EQ(nullptr, UI_PickWhipBase::GetActive());
        EXPECT_FALSE(whip->IsFeedbackOn());
        EXPECT_FALSE(whip->GetDownState());
        EXPECT_FALSE(manager.GetActiveInputCapture(nullptr)) << "the press is still followed";
        EXPECT_EQ(0u, whip->InstalledTimerCount());
    }

    ScOleRunning ole;
    DialogNodeManager manager;
    std::vector<std::string> log;
    TimerRootP root;
    LoggingPickWhip* whip; // the tree holds it
};

} // namespace

TEST_F(DesktopPickWhipPressedByCode, APressThePlatformLeftFollowedEndsWithTheDrag)
{
    const int cursor = CursorDisplayCount();
    EXPECT_TRUE(Press());
    EXPECT_EQ((std::vector<std::string>{"begin", "suspend", "end"}), whip->calls);
    EXPECT_EQ(0, whip->GetLastDropEffect());
    EXPECT_EQ(PointT<float>(22, 22), whip->GetCurrentStart());
    ExpectIdle();
    EXPECT_EQ(cursor, CursorDisplayCount());
}

TEST_F(DesktopPickWhipPressedByCode, AListenerThatTakesThePickWhipOutOfItsTreeDoesNotFreeItDuringTheDrag)
{
    whip->NotifyPutSendData(boost::make_shared<UI_PickWhipButton::PutSendDataFunction::element_type>(
        [this](intrusive_ptr<UI_PickWhipButton> button, zarnui::datatransfer::OS_SendDataBase*) {
            // As in a window, whose press capture the platform's drag loop
            // ends: the capture's reference goes with it.
            manager.EndInputCapture(true);
            root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(button.get()));
            log.push_back("removed");
        }));
    // The test's own reference goes too: only the press keeps the pick whip.
    intrusive_ptr<LoggingPickWhip> held(whip);
    whip = nullptr;
    bool handled = false;
    {
        LoggingPickWhip* w = held.get();
        held.reset();
        handled = w->UI_DoMouseEvent(w, Mouse(MouseEvent::kActionDown, 20, 20));
    }
    EXPECT_TRUE(handled);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ("removed", log[0]);
    EXPECT_EQ("end", log[1]) << "the drag finished on a live pick whip";
    EXPECT_EQ(nullptr, UI_PickWhipBase::GetActive());
    manager.EndInputCapture(true);
}
