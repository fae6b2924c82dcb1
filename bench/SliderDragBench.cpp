// What dragging a slider's thumb costs to paint in a crowded window: a
// window of 1,000 push buttons with a slider below them whose thumb is
// dragged over 1,000 positions, one pixel each, each step a mouse move
// message and UpdateWindow; against 1,000 repaints of the whole window. A
// step should repaint only where the thumb was and where it went, so the
// drag should cost a small part of the repaints. Totals of one run, with
// their medians beside them.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_Slider.h"
#include "WindowPixels.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_Slider;
using zarnui::controls::UI_SliderThumb;

namespace {

const int kColumns = 40;
const int kRows = 25;
const int kButtons = kColumns * kRows;
const int kSteps = 1000;
const double kGoal = 0.05; // the drag at most 5 per cent of the repaints
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

// The slider under the buttons: 1,013 long with a thumb of 13, so that the
// extent (0, 1000) moves one unit per pixel.
const float kSliderLeft = 4;
const float kSliderTop = float(4 + kRows * 32 + 4);
const float kSliderLength = 1013;

LPARAM At(float x, float y)
{
    return MAKELPARAM(int(x), int(y));
}

// Draw as the library's, or skip the track, the thumb or both.
bool gDrawTrack = true;
bool gDrawThumb = true;

class BenchSlider : public UI_Slider {
public:
    BenchSlider() : UI_Slider(zarnui::controls::kSliderXPointerUp, false) {}
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        if (gDrawTrack)
            UI_Slider::UI_Draw(context);
        else
            UI_Node::UI_Draw(context);
    }
};

class BenchThumb : public UI_SliderThumb {
public:
    BenchThumb() : UI_SliderThumb(zarnui::controls::kSliderXPointerUp, false) {}
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        if (gDrawThumb)
            UI_SliderThumb::UI_Draw(context);
    }
};

double TimeWhole(HWND hwnd)
{
    const double start = Seconds();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    GdiFlush();
    return Seconds() - start;
}

double Total(const std::vector<double>& times)
{
    double total = 0;
    for (double t : times)
        total += t;
    return total;
}

// How a step's move reaches the slider: as the node tree's move event,
// which the window dispatches once it has done its own bookkeeping of the
// pointer (the roll-over state of the tree under it and the request to hear
// when it leaves), or as a native move message, bookkeeping included.
enum StepKind { kTreeMoves, kMoveMessages };

// A press on the thumb's centre at the value from, then one pixel a step to
// the value to (one unit per pixel), each step a move and UpdateWindow; then
// the release. The time of each step, and of each move alone when asked.
std::vector<double> Drag(zarnui::ui::OS_Window& window, UI_Slider& slider, const BenchNodeManager& manager,
                         StepKind kind, int from, int to, std::vector<double>* moves)
{
    const HWND hwnd = window.GetPlatformWindow();
    const float y = kSliderTop + 9;
    const float x0 = kSliderLeft + 6; // a whole pixel, as a native message carries it
    slider.SetValue(from);
    UpdateWindow(hwnd);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(x0 + float(from), y));
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x0 + float(from), y));
    UpdateWindow(hwnd);
    Pump();
    if (!slider.IsSliderThumbCaptured(manager.GetInputCapture()))
        throw std::runtime_error("the press did not begin a thumb drag");
    std::vector<double> steps;
    const int direction = to > from ? 1 : -1;
    for (int i = from + direction; i != to + direction; i += direction) {
        const double start = Seconds();
        if (kind == kMoveMessages) {
            SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(x0 + float(i), y));
        } else {
            const zarnui::ui::MouseEvent move(zarnui::ui::MouseEvent::kActionMove, zarnui::ui::MouseEvent::kLeftButton,
                                              0, PointT<float>(x0 + float(i), y), 0, zarnui::ui::OS_Event(), 0, 1);
            window.UI_DispatchMouseEvent(move, true);
        }
        const double moved = Seconds();
        UpdateWindow(hwnd);
        GdiFlush();
        steps.push_back(Seconds() - start);
        if (moves)
            moves->push_back(moved - start);
    }
    const double reached = slider.GetValue();
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(x0 + float(to), y));
    UpdateWindow(hwnd);
    Pump();
    if (reached != double(to))
        throw std::runtime_error("the drag ended at " + std::to_string(reached) + ", not at " + std::to_string(to));
    return steps;
}

bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    intrusive_ptr<BenchWindow> host(new BenchWindow(supplier.get()));
    RECT frame = {20, 20, 20 + kColumns * 30 + 4, 20 + int(kSliderTop) + 18 + 4};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    host->UI_CreateWindow(UTF16String(L"1,000 buttons and a slider"), nullptr,
                          RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                          kStyle, 0);
    const HWND hwnd = host->GetPlatformWindow();
    if (!hwnd)
        throw std::runtime_error("the window could not be made");
    for (int i = 0; i < kButtons; ++i) {
        intrusive_ptr<BenchButton> button(new BenchButton(UTF16String(std::to_wstring(i + 1))));
        button->UI_SetLocalRectF(RectT<float>(float(4 + (i % kColumns) * 30), float(4 + (i / kColumns) * 32), 28, 22));
        button->UI_Show(true);
        host->ChildPushBack(button);
    }
    intrusive_ptr<UI_Slider> slider(new BenchSlider);
    slider->InstallSliderThumb(new BenchThumb);
    slider->UI_SetLocalRectF(RectT<float>(kSliderLeft, kSliderTop, kSliderLength, 18));
    slider->UI_Show(true);
    host->ChildPushBack(slider);
    slider->SetExtent(std::make_pair(0.0, double(kSteps)));
    slider->SetValue(0);
    // No button shows the pointer over it.
    PointerToCorner();
    host->UI_Show(true);
    zarntest::ActivateAndSettle(hwnd);
    zarntest::PumpFor(300);

    std::vector<double> whole;
    TimeWhole(hwnd); // warm-up
    Pump();
    for (int i = 0; i < kSteps; ++i) {
        whole.push_back(TimeWhole(hwnd));
        Pump();
    }

    // What the steps left on screen is what a whole repaint shows.
    std::vector<double> moves, messages;
    const std::vector<double> steps = Drag(*host, *slider, manager, kTreeMoves, 0, kSteps, &moves);
    const std::vector<unsigned> dragged = zarntest::WindowPixels(hwnd).All();
    TimeWhole(hwnd);
    Pump();
    if (zarntest::WindowPixels(hwnd).All() != dragged)
        throw std::runtime_error("the drag left the window unlike a whole repaint");
    // The same drags back and forth with parts of the slider not drawn:
    // where the time of a step goes.
    gDrawTrack = false;
    const std::vector<double> thumbOnly = Drag(*host, *slider, manager, kTreeMoves, kSteps, 0, nullptr);
    gDrawThumb = false;
    const std::vector<double> nothing = Drag(*host, *slider, manager, kTreeMoves, 0, kSteps, nullptr);
    gDrawTrack = gDrawThumb = true;
    // The same drag by native move messages, with the window's bookkeeping.
    const std::vector<double> native = Drag(*host, *slider, manager, kMoveMessages, kSteps, 0, &messages);

    host->DeleteChildren();
    slider.reset();
    host.reset();

    const double wholeTotal = Total(whole);
    const double stepsTotal = Total(steps);
    const double ratio = stepsTotal / wholeTotal;
    gGoalMet = ratio <= kGoal;
    std::printf("A slider's thumb dragged in a window of %d push buttons (%d x %d, 28 x 22 each) and one slider "
                "(%.0f x 18), one run\n",
                kButtons, kColumns, kRows, double(kSliderLength));
    std::printf("  %d whole repaints            %10.1f ms  (median %.3f ms)\n", kSteps, wholeTotal * 1e3,
                Median(whole) * 1e3);
    std::printf("  %d drag steps of 1 pixel     %10.1f ms  (median %.3f ms, its move %.3f ms)\n", kSteps,
                stepsTotal * 1e3, Median(steps) * 1e3, Median(moves) * 1e3);
    std::printf("  drag / repaints %.2f%% (goal: at most %.0f%%) %s\n", ratio * 100, kGoal * 100,
                gGoalMet ? "met" : "NOT MET");
    std::printf("  the same steps, track not drawn %7.1f ms  ratio %.2f%%\n", Total(thumbOnly) * 1e3,
                Total(thumbOnly) / wholeTotal * 100);
    std::printf("  the same steps, nothing drawn   %7.1f ms  ratio %.2f%%\n", Total(nothing) * 1e3,
                Total(nothing) / wholeTotal * 100);
    std::printf("  the steps as native move messages %5.1f ms  ratio %.2f%%  (median %.3f ms, the message %.3f ms)\n",
                Total(native) * 1e3, Total(native) / wholeTotal * 100, Median(native) * 1e3,
                Median(messages) * 1e3);
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
