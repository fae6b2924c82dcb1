// What a marker move costs the colour picker's square against a change
// that refills its picture: the square repainted 300 times after its ring
// moved (the two components on its axes changed) and 300 times after the
// component it holds fixed changed, which refills all 65,536 pixels. The
// square keeps its filled picture while only the marker moves, so in hue
// mode (HSB pixels, the costly fill) a move should cost at most a fifth of
// a refill. Measured with the square alone in a controls container, as the
// picker places it, and then inside a whole picker, whose native hex field
// makes every repaint of the window dearer; red mode's integer fill is
// shown beside for comparison. Totals of one run, with their medians.
#include "ButtonBenchSupport.h"

#include "ColorPickerViews.h"
#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_ColorPickerControlsContainer.h"
#include "UI_ControlsContainer.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace zarnbench;
using zarnui::pinxel::ColorRGBA;
using zarnui::sharedui::ColorPickerSquareView;
using zarnui::sharedui::KavroColorPickerMode;
using zarnui::sharedui::UI_ColorPickerControlsContainer;

namespace {

const int kSteps = 300;
const double kGoal = 0.2; // a marker move at most a fifth of a refill
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

double Total(const std::vector<double>& times)
{
    double total = 0;
    for (double t : times)
        total += t;
    return total;
}

// Each step changes the square's colour and repaints what that invalidated.
std::vector<double> Steps(HWND hwnd, const std::function<void(int)>& change)
{
    std::vector<double> times;
    for (int i = 0; i < kSteps; ++i) {
        const double start = Seconds();
        change(i);
        UpdateWindow(hwnd);
        GdiFlush();
        times.push_back(Seconds() - start);
        Pump();
    }
    return times;
}

// Steps of distinct values, so that every refill really refills.
double Unit(int i) { return 0.1 + 0.8 * double(i) / kSteps; }

// Moves against refills of one mode; the ratio of their totals.
double Measure(HWND hwnd, ColorPickerSquareView& square, int mode, const char* what)
{
    std::function<void(int)> move, refill;
    square.SetMode(KavroColorPickerMode(mode));
    if (mode == 0) {
        move = [&](int i) { square.SetColorHSB(200, Unit(i), 1 - Unit(i)); };
        refill = [&](int i) { square.SetColorHSB(360 * Unit(i), 0.5, 0.5); };
    } else {
        move = [&](int i) { square.SetColor(ColorRGBA(0.5f, float(Unit(i)), float(1 - Unit(i)), 1)); };
        refill = [&](int i) { square.SetColor(ColorRGBA(float(i % 256) / 255.0f, 0.5f, 0.5f, 1)); };
    }
    // Warm-up: the fill the moves keep and the drawing layer's caches.
    move(kSteps - 1);
    UpdateWindow(hwnd);
    Pump();
    int fills = 0;
    square.InstallColorManageFunction(boost::make_shared<zarnui::sharedui::ColorPickerPixelsFunction>(
        [&fills](zarnui::sharedui::PinxelPixel8*, long, long, long) { ++fills; }));
    // The function's first fill, made under it, before anything is counted.
    UpdateWindow(hwnd);
    Pump();
    fills = 0;
    const std::vector<double> moves = Steps(hwnd, move);
    const int fillsOnMoves = fills;
    const std::vector<double> refills = Steps(hwnd, refill);
    square.InstallColorManageFunction(zarnui::sharedui::ColorPickerPixelsFunctionP());
    if (fillsOnMoves != 0 || fills != kSteps)
        throw std::runtime_error("the moves refilled the picture or the refills did not");
    const double ratio = Total(moves) / Total(refills);
    std::printf("  %s\n", what);
    std::printf("    %d marker moves %8.1f ms  (median %.3f ms)\n", kSteps, Total(moves) * 1e3, Median(moves) * 1e3);
    std::printf("    %d refills      %8.1f ms  (median %.3f ms)\n", kSteps, Total(refills) * 1e3,
                Median(refills) * 1e3);
    std::printf("    moves / refills %.1f%%\n", ratio * 100);
    return ratio;
}

ColorPickerSquareView* FindSquare(zarnui::controls::UI_ControlsContainer& container)
{
    for (std::size_t i = 0; i < container.GetContentView()->ChildSize(); ++i)
        if (auto* square = dynamic_cast<ColorPickerSquareView*>(container.GetContentView()->ChildGet(i).get()))
            return square;
    throw std::runtime_error("no square");
}

bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    RECT frame = {20, 20, 20 + 420, 20 + 300};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    intrusive_ptr<BenchWindow> host = NewBenchWindow(supplier.get(), L"colour picker", frame, kStyle);
    const HWND hwnd = host->GetPlatformWindow();
    PointerToCorner();
    host->UI_Show(true);
    zarntest::ActivateAndSettle(hwnd);
    BringToTop(hwnd);
    const RectT<float> place(0, 0, 400, 285);

    std::printf("The colour picker's square (256 x 256 pixels) repainted, one run\n");
    // The square alone in a controls container, where the picker puts it.
    intrusive_ptr<zarnui::controls::UI_ControlsContainer> alone(
        new zarnui::controls::UI_ControlsContainer(zarnui::Flags<unsigned long>(0)));
    alone->UI_SetLocalRectF(place);
    alone->UI_Show(true);
    host->ChildPushBack(alone);
    intrusive_ptr<ColorPickerSquareView> square(new ColorPickerSquareView);
    square->UI_SetLocalRectF(RectT<float>(4, 4, 260, 260));
    square->UI_Show(true);
    alone->GetContentView()->ChildPushBack(square);
    zarntest::PumpFor(200);
    const double hue = Measure(hwnd, *square, 0, "alone, hue mode: saturation across, brightness up");
    Measure(hwnd, *square, 3, "alone, red mode: blue across, green up (an integer fill; no goal)");
    host->DeleteChildren();
    square.reset();
    alone.reset();

    // The same inside a whole picker.
    intrusive_ptr<UI_ColorPickerControlsContainer> picker(
        new UI_ColorPickerControlsContainer(ColorRGBA(0.5f, 0.4f, 0.3f, 1), KavroColorPickerMode(0), 255.0, false));
    picker->UI_SetLocalRectF(place);
    picker->UI_Show(true);
    host->ChildPushBack(picker);
    zarntest::PumpFor(200);
    Measure(hwnd, *FindSquare(*picker), 0, "in a whole picker, hue mode (no goal)");
    host->DeleteChildren();
    picker.reset();
    host.reset();

    gGoalMet = hue <= kGoal;
    std::printf("  hue mode alone: moves / refills %.1f%% (goal: at most %.0f%%) %s\n", hue * 100, kGoal * 100,
                gGoalMet ? "met" : "NOT MET");
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
