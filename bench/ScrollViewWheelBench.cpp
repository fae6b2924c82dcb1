// What one wheel step costs in a scroll view of many push buttons: a
// WM_MOUSEWHEEL sent to the window over the view's 400 x 400 viewport, timed
// until the window has painted what the step left to paint, against a
// repaint of the whole viewport. The content is a list of push buttons
// (UI_TextButton, 76 x 24, five to a row) of 10,000 buttons and of 100; the
// viewport shows the same buttons in both, so the step's painting is the same
// and what differs is what the number of buttons costs. Goals, on medians
// measured in one run, round after round in turn (each round scrolls down
// and back up):
//   (a) a step at 10,000 buttons at most 30 per cent of the viewport's repaint;
//   (b) a step at 10,000 buttons at most 1.2 times a step at 100.
// A step moves the viewport's pixels and paints the strip, the bar and the
// hover before its message returns, with no paint message; the repaint goes
// through the platform's update region and a paint message.
// Beside them, the platform's own list box stepped and repainted the same way:
// what a step costs against a repaint when the platform scrolls; and a
// window that paints only a fill, its viewport moved by a step's pixels with
// ScrollWindowEx and the strip painted through a paint message: the
// platform's usual way of scrolling, set against the scroll view's repaint.
// tools/bench.sh runs it on one processor with the Wine server.
// After the steps the window's pixels must equal a whole repaint's. Then,
// for where the time goes, the parts of a step alone: the bar's thumb, the
// content's move, the hover's move and a paint that draws next to nothing.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_ScrollBar.h"
#include "UI_MouseEvent.h"
#include "UI_ScrollView.h"
#include "UI_TextButton.h"
#include "WindowPixels.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_ScrollView;
using zarnui::controls::UI_TextButton;

namespace {

const int kColumnsOfButtons = 5;
const float kPitchX = 80;
const float kPitchY = 28;
const float kButtonWidth = 76;
const float kButtonHeight = 24;
const float kViewport = 400;
const float kBarSize = 13;
const float kViewLeft = 8;
const float kViewTop = 8;
const int kRounds = 12;
const int kNotchesOneWay = 4;
const int kStepsPerRound = 6 * kNotchesOneWay;
const double kStepGoal = 0.30;   // a step at most this part of the viewport's repaint
const double kGrowthGoal = 1.2;  // a step at 10,000 buttons at most this many steps at 100
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

// Every window has this frame, so the one on top covers the others exactly.
RECT Frame()
{
    RECT frame = {20, 20, 20 + LONG(kViewLeft + kViewport + kBarSize + 8), 20 + LONG(kViewTop + kViewport + 8)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return frame;
}

// A window with a scroll view of count push buttons.
class Subject {
public:
    Subject(const pinxel::SupplierInterface* supplier, int count) : mCount(count), mHost(new BenchWindow(supplier))
    {
        const RECT frame = Frame();
        const std::wstring title = std::to_wstring(count) + L" buttons in a scroll view";
        mHost->UI_CreateWindow(UTF16String(title.c_str()), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                               kStyle, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("a window could not be made");
        intrusive_ptr<zarnui::ui::UI_SubView> content(new zarnui::ui::UI_SubView);
        for (int i = 0; i < count; ++i) {
            intrusive_ptr<UI_TextButton> button(new UI_TextButton);
            button->SetText(UTF16String(std::to_wstring(i + 1)));
            button->UI_SetLocalRectF(RectT<float>(float(i % kColumnsOfButtons) * kPitchX,
                                                  float(i / kColumnsOfButtons) * kPitchY, kButtonWidth,
                                                  kButtonHeight));
            button->UI_Show(true);
            content->ChildPushBack(button);
        }
        mView.reset(new UI_ScrollView(0, content));
        mView->SetScrollBarSize(kBarSize);
        mView->UI_SetLocalRectF(RectT<float>(kViewLeft, kViewTop, kViewport + kBarSize, kViewport));
        mView->UI_Show(true);
        mHost->ChildPushBack(mView);
        const int rows = (count + kColumnsOfButtons - 1) / kColumnsOfButtons;
        mView->SetContentRectF(RectT<float>(0, 0, kColumnsOfButtons * kPitchX, float(rows) * kPitchY));
        mView->Update();
        const RectT<float> viewable = mView->GetViewableRectF();
        if (viewable.width != kViewport || viewable.height != kViewport)
            throw std::runtime_error("the viewport is " + std::to_string(viewable.width) + " x " +
                                     std::to_string(viewable.height) + ", not 400 x 400");
        mViewport = RECT{LONG(kViewLeft + viewable.left), LONG(kViewTop + viewable.top),
                         LONG(kViewLeft + viewable.left + viewable.width),
                         LONG(kViewTop + viewable.top + viewable.height)};
        mHost->UI_Show(true);
    }
    ~Subject()
    {
        mView.reset();
        mHost->DeleteChildren();
        mHost.reset();
    }

    int Count() const { return mCount; }
    HWND Window() const { return mHost->GetPlatformWindow(); }
    float ScrollPosition() const { return float(mView->GetScrollBarY()->GetValue().first); }

    // One notch of the wheel over the viewport's centre: down, or up.
    double Step(bool down)
    {
        POINT p = {(mViewport.left + mViewport.right) / 2, (mViewport.top + mViewport.bottom) / 2};
        ClientToScreen(Window(), &p);
        const WPARAM wParam = MAKEWPARAM(0, WORD(short(down ? -WHEEL_DELTA : WHEEL_DELTA)));
        const LPARAM lParam = MAKELPARAM(WORD(short(p.x)), WORD(short(p.y)));
        return Timed([&] {
            SendMessageW(Window(), WM_MOUSEWHEEL, wParam, lParam);
            UpdateWindow(Window());
        });
    }
    double RepaintViewport()
    {
        return Timed([&] {
            InvalidateRect(Window(), &mViewport, FALSE);
            UpdateWindow(Window());
        });
    }
    // Where a step's time goes, each part alone and painted at once; each
    // pair of calls (down, up) leaves the view where it was.
    double BarAlone(bool down)
    {
        zarnui::controls::UI_ScrollBar* bar = mView->GetScrollBarY();
        const std::pair<float, float> v = bar->GetValue();
        const float d = down ? mStep : -mStep;
        return Timed([&] {
            bar->SetValue(std::make_pair(v.first + d, v.second + d));
            UpdateWindow(Window());
        });
    }
    double ContentAlone(bool down)
    {
        zarnui::ui::UI_SubView* transform = static_cast<zarnui::ui::UI_SubView*>(mView->ChildGet(0).get());
        zarnui::ScaleMatrixT<float> m = transform->UI_GetMatrix();
        m.yOffset += down ? -mStep : mStep;
        return Timed([&] {
            transform->UI_ScrollToMatrix(m);
            UpdateWindow(Window());
        });
    }
    double HoverAlone(bool down)
    {
        const PointT<float> at(float(mViewport.left + mViewport.right) / 2,
                               float(mViewport.top + mViewport.bottom) / 2 + (down ? mStep : 0));
        const zarnui::ui::MouseEvent over(zarnui::ui::MouseEvent::kActionMouseOver, 0, 0, at, 0,
                                          zarnui::ui::OS_Event(), 0, 0);
        return Timed([&] {
            mHost->UI_UpdateMouseOverState(over);
            UpdateWindow(Window());
        });
    }
    double RepaintPixel()
    {
        const RECT r = {mViewport.left + 30, mViewport.top + 10, mViewport.left + 31, mViewport.top + 11};
        return Timed([&] {
            InvalidateRect(Window(), &r, FALSE);
            UpdateWindow(Window());
        });
    }
    void SetStep(float pixels) { mStep = pixels; }

    void RepaintWindow()
    {
        InvalidateRect(Window(), nullptr, FALSE);
        UpdateWindow(Window());
        GdiFlush();
    }

    std::vector<double> steps;
    std::vector<double> repaints;
    float stepPixels = 0;

private:
    int mCount;
    intrusive_ptr<BenchWindow> mHost;
    intrusive_ptr<UI_ScrollView> mView;
    RECT mViewport;
    float mStep = 0;
};

// The platform's own list box doing the same job beside it: 10,000 rows of
// kPitchY pixels in a 400 x 400 list, stepped by the same wheel message and
// repainted whole. Its ratio is what scrolling costs here against a repaint
// when the platform does all of it.
class NativeListPeer {
public:
    NativeListPeer()
    {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = L"ZarnBenchListHost";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&wc);
        const RECT frame = Frame();
        mHost = CreateWindowExW(0, wc.lpszClassName, L"10000 rows in the platform's list box", kStyle | WS_VISIBLE,
                                frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance, nullptr);
        mList = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                                int(kViewLeft), int(kViewTop), int(kViewport) + GetSystemMetrics(SM_CXVSCROLL),
                                int(kViewport), mHost, nullptr, instance, nullptr);
        if (!mHost || !mList)
            throw std::runtime_error("the list box could not be made");
        SendMessageW(mList, LB_INITSTORAGE, kRows, kRows * 16);
        SendMessageW(mList, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < kRows; ++i)
            SendMessageW(mList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"Row " + std::to_wstring(i + 1)).c_str()));
        SendMessageW(mList, LB_SETITEMHEIGHT, 0, LPARAM(kPitchY));
        SendMessageW(mList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(mList, nullptr, TRUE);
    }
    ~NativeListPeer() { DestroyWindow(mHost); }

    HWND Window() const { return mHost; }
    long TopRow() const { return long(SendMessageW(mList, LB_GETTOPINDEX, 0, 0)); }
    double Step(bool down)
    {
        RECT r;
        GetWindowRect(mList, &r);
        const WPARAM wParam = MAKEWPARAM(0, WORD(short(down ? -WHEEL_DELTA : WHEEL_DELTA)));
        const LPARAM lParam = MAKELPARAM(WORD(short((r.left + r.right) / 2)), WORD(short((r.top + r.bottom) / 2)));
        return Timed([&] {
            SendMessageW(mList, WM_MOUSEWHEEL, wParam, lParam);
            UpdateWindow(mList);
        });
    }
    double Repaint()
    {
        return Timed([&] {
            InvalidateRect(mList, nullptr, FALSE);
            UpdateWindow(mList);
        });
    }

    std::vector<double> steps;
    std::vector<double> repaints;

private:
    static const int kRows = 10000;
    HWND mHost = nullptr;
    HWND mList = nullptr;
};

// The platform's part of any step, beside it: in a window that paints only
// a solid fill, the viewport's pixels moved by a step's pixels with
// ScrollWindowEx and the strip painted, against the viewport invalidated and
// painted whole. What a step must cost at least, whatever draws the content.
class PlatformFloor {
public:
    PlatformFloor()
    {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Procedure;
        wc.hInstance = instance;
        wc.lpszClassName = L"ZarnBenchFloorHost";
        RegisterClassW(&wc);
        const RECT frame = Frame();
        mHost = CreateWindowExW(0, wc.lpszClassName, L"a window that paints a fill", kStyle | WS_VISIBLE, frame.left,
                                frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, nullptr);
        if (!mHost)
            throw std::runtime_error("the window could not be made");
        mViewport = RECT{LONG(kViewLeft), LONG(kViewTop), LONG(kViewLeft + kViewport), LONG(kViewTop + kViewport)};
    }
    ~PlatformFloor() { DestroyWindow(mHost); }

    HWND Window() const { return mHost; }
    double Step(bool down, int pixels)
    {
        return Timed([&] {
            ScrollWindowEx(mHost, 0, down ? -pixels : pixels, &mViewport, &mViewport, nullptr, nullptr,
                           SW_INVALIDATE);
            UpdateWindow(mHost);
        });
    }
    double Repaint()
    {
        return Timed([&] {
            InvalidateRect(mHost, &mViewport, FALSE);
            UpdateWindow(mHost);
        });
    }

    std::vector<double> steps;
    std::vector<double> repaints;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            EndPaint(hwnd, &ps);
            return 0;
        }
        if (message == WM_ERASEBKGND)
            return 1;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND mHost = nullptr;
    RECT mViewport;
};

void RunFloorRound(PlatformFloor& floor, int pixels, bool measured)
{
    BringToTop(floor.Window());
    for (int i = 0; i < kStepsPerRound; ++i) {
        const double t = floor.Step((i / kNotchesOneWay) % 2 == 0, pixels);
        if (measured)
            floor.steps.push_back(t);
        Pump();
    }
    for (int i = 0; i < kStepsPerRound; ++i) {
        const double t = floor.Repaint();
        if (measured)
            floor.repaints.push_back(t);
        Pump();
    }
}

// A round of the list box, as RunRound's.
void RunNativeRound(NativeListPeer& peer, bool measured)
{
    BringToTop(peer.Window());
    for (int i = 0; i < kStepsPerRound; ++i) {
        const long before = peer.TopRow();
        const double t = peer.Step((i / kNotchesOneWay) % 2 == 0);
        if (peer.TopRow() == before)
            throw std::runtime_error("a wheel step did not scroll the list box");
        if (measured)
            peer.steps.push_back(t);
        Pump();
    }
    for (int i = 0; i < kStepsPerRound; ++i) {
        const double t = peer.Repaint();
        if (measured)
            peer.repaints.push_back(t);
        Pump();
    }
}

// The median of a part measured down and up in turn, as often as a round's
// steps.
template <class F>
double MedianOfPart(Subject& s, F part)
{
    BringToTop(s.Window());
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round)
        for (int i = 0; i < kStepsPerRound; ++i) {
            times.push_back(part(s, i % 2 == 0));
            Pump();
        }
    return Median(times);
}

void PrintParts(Subject& s)
{
    s.SetStep(s.stepPixels);
    const double bar = MedianOfPart(s, [](Subject& t, bool down) { return t.BarAlone(down); });
    const double content = MedianOfPart(s, [](Subject& t, bool down) { return t.ContentAlone(down); });
    const double hover = MedianOfPart(s, [](Subject& t, bool down) { return t.HoverAlone(down); });
    const double pixel = MedianOfPart(s, [](Subject& t, bool) { return t.RepaintPixel(); });
    std::printf("  %6d buttons, each part alone and painted: the bar's thumb %.3f ms, the content moved %.3f ms, "
                "the hover moved %.3f ms, one pixel of the viewport repainted %.3f ms\n",
                s.Count(), bar * 1e3, content * 1e3, hover * 1e3, pixel * 1e3);
}

// A round: the subject raised, its steps (four notches down, then four up,
// three times: as a user scrolls, and as far as 100 buttons go; at 10,000
// buttons the thumb moves every few notches, at 100 on each) and as many
// repaints of its viewport, kept when measured. What the steps left must be
// what a whole repaint shows.
void RunRound(Subject& s, bool measured)
{
    BringToTop(s.Window());
    for (int i = 0; i < kStepsPerRound; ++i) {
        const float before = s.ScrollPosition();
        const double t = s.Step((i / kNotchesOneWay) % 2 == 0);
        if (s.ScrollPosition() == before)
            throw std::runtime_error("a wheel step did not scroll");
        if (measured)
            s.steps.push_back(t);
        Pump();
    }
    const std::vector<unsigned> stepped = zarntest::WindowPixels(s.Window()).All();
    s.RepaintWindow();
    if (zarntest::WindowPixels(s.Window()).All() != stepped)
        throw std::runtime_error("the wheel steps left the window of " + std::to_string(s.Count()) +
                                 " buttons unlike a whole repaint");
    for (int i = 0; i < kStepsPerRound; ++i) {
        const double t = s.RepaintViewport();
        if (measured)
            s.repaints.push_back(t);
        Pump();
    }
}

bool gGoalsMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    // The pointer rests outside every window.
    PointerToCorner();
    std::unique_ptr<Subject> many(new Subject(supplier.get(), 10000));
    std::unique_ptr<Subject> few(new Subject(supplier.get(), 100));
    std::unique_ptr<NativeListPeer> native(new NativeListPeer);
    std::unique_ptr<PlatformFloor> floor(new PlatformFloor);
    zarntest::ActivateAndSettle(many->Window());
    zarntest::PumpFor(300);

    float stepPixels = 0;
    {
        const float before = many->ScrollPosition();
        RunRound(*many, false);
        RunRound(*few, false);
        RunNativeRound(*native, false);
        BringToTop(many->Window());
        many->Step(true);
        stepPixels = many->ScrollPosition() - before;
        many->Step(false);
        RunFloorRound(*floor, int(stepPixels), false);
    }
    for (int round = 0; round < kRounds; ++round) {
        RunRound(*many, true);
        RunRound(*few, true);
        RunNativeRound(*native, true);
        RunFloorRound(*floor, int(stepPixels), true);
    }

    const double manyStep = Median(many->steps);
    const double manyRepaint = Median(many->repaints);
    const double fewStep = Median(few->steps);
    const double fewRepaint = Median(few->repaints);
    const double stepRatio = manyStep / manyRepaint;
    const double growth = manyStep / fewStep;
    const bool stepMet = stepRatio <= kStepGoal;
    const bool growthMet = growth <= kGrowthGoal;
    gGoalsMet = stepMet && growthMet;

    std::printf("One wheel step in a scroll view of push buttons (76 x 24, %d to a row, viewport %.0f x %.0f, a "
                "step scrolls %.0f pixels), one run, %d rounds of %d steps and %d repaints, medians\n",
                kColumnsOfButtons, double(kViewport), double(kViewport), double(stepPixels), kRounds,
                kStepsPerRound, kStepsPerRound);
    std::printf("  %6d buttons: wheel step %8.3f ms, viewport repaint %8.3f ms, step / repaint %6.1f%% "
                "(goal: at most %.0f%%) %s\n",
                many->Count(), manyStep * 1e3, manyRepaint * 1e3, stepRatio * 100, kStepGoal * 100,
                stepMet ? "met" : "NOT MET");
    std::printf("  %6d buttons: wheel step %8.3f ms, viewport repaint %8.3f ms, step / repaint %6.1f%%\n",
                few->Count(), fewStep * 1e3, fewRepaint * 1e3, fewStep / fewRepaint * 100);
    std::printf("  step at %d / step at %d: %.2f (goal: at most %.1f) %s\n", many->Count(), few->Count(), growth,
                kGrowthGoal, growthMet ? "met" : "NOT MET");
    std::printf("  the platform's list box beside them (10000 rows of %.0f pixels, 400 x 400): wheel step %8.3f ms, "
                "repaint %8.3f ms, step / repaint %6.1f%%\n",
                double(kPitchY), Median(native->steps) * 1e3, Median(native->repaints) * 1e3,
                Median(native->steps) / Median(native->repaints) * 100);
    const double floorStep = Median(floor->steps);
    std::printf("  the platform alone (a window painting a fill): pixels moved and the strip painted %8.3f ms, "
                "the viewport painted %8.3f ms; the move alone is %.1f%% of the scroll view's viewport repaint\n",
                floorStep * 1e3, Median(floor->repaints) * 1e3, floorStep / manyRepaint * 100);
    std::printf("  where a step's time goes (medians of each part alone, not summed):\n");
    many->stepPixels = few->stepPixels = stepPixels;
    PrintParts(*many);
    PrintParts(*few);
    many.reset();
    few.reset();
    native.reset();
    floor.reset();
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalsMet ? 0 : 1);
}
