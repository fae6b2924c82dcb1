// What repainting one button costs in a crowded window: in a window of 1,000
// push buttons, the time UpdateWindow takes after one button's rectangle was
// invalidated, against the time it takes after the whole client area was.
// Only what was invalidated should be drawn, so the one button should cost a
// small part of the whole.
#include "ButtonBenchSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "StartupShutdownGdiPlus.h"

#include <ole2.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarnbench;

namespace {

const int kColumns = 40;
const int kRows = 25;
const int kButtons = kColumns * kRows;
const int kRounds = 20;
const double kGoal = 0.05; // one button at most 5 per cent of the full repaint

double TimeUpdate(HWND hwnd, const RECT* invalid)
{
    InvalidateRect(hwnd, invalid, FALSE);
    const double start = Seconds();
    UpdateWindow(hwnd);
    GdiFlush();
    return Seconds() - start;
}

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    intrusive_ptr<BenchWindow> host(new BenchWindow(supplier.get()));

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame = {20, 20, 20 + kColumns * 30 + 4, 20 + kRows * 32 + 4};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    host->UI_CreateWindow(UTF16String(L"1,000 buttons"), nullptr,
                          RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top), style,
                          0);
    HWND hwnd = host->GetPlatformWindow();
    if (!hwnd)
        throw std::runtime_error("the window could not be made");
    std::vector<intrusive_ptr<BenchButton>> buttons;
    for (int i = 0; i < kButtons; ++i) {
        intrusive_ptr<BenchButton> button(new BenchButton(UTF16String(std::to_wstring(i + 1))));
        button->UI_SetLocalRectF(RectT<float>(float(4 + (i % kColumns) * 30), float(4 + (i / kColumns) * 32), 28, 22));
        button->UI_Show(true);
        host->ChildPushBack(button);
        buttons.push_back(button);
    }
    // No button shows the pointer over it.
    PointerToCorner();
    host->UI_Show(true);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    Pump();

    // Buttons spread over the window, each repaint after a full one so both
    // start from the same state.
    std::vector<double> one, full, gap;
    TimeUpdate(hwnd, nullptr); // warm-up
    for (int round = 0; round < kRounds; ++round) {
        full.push_back(TimeUpdate(hwnd, nullptr));
        Pump();
        const BenchButton& button = *buttons[std::size_t((round * 397) % kButtons)];
        const RectT<float> r = button.UI_GetLocalRectF(true);
        RECT invalid = {LONG(std::floor(r.left)), LONG(std::floor(r.top)), LONG(std::ceil(r.left + r.width)),
                        LONG(std::ceil(r.top + r.height))};
        one.push_back(TimeUpdate(hwnd, &invalid));
        Pump();
        // A pixel between two buttons: what the walk over the tree costs
        // when it draws no button.
        RECT between = {invalid.right, invalid.top, invalid.right + 1, invalid.top + 1};
        gap.push_back(TimeUpdate(hwnd, &between));
        Pump();
    }
    buttons.clear();
    host->DeleteChildren();
    host.reset();

    const double oneTime = Median(one);
    const double fullTime = Median(full);
    const double ratio = oneTime / fullTime;
    std::printf("Repaint in a window of %d push buttons (%d x %d, 28 x 22 each), median of %d rounds\n", kButtons,
                kColumns, kRows, kRounds);
    std::printf("%-34s %10.3f ms\n", "one button invalidated", oneTime * 1e3);
    std::printf("%-34s %10.3f ms\n", "whole client area invalidated", fullTime * 1e3);
    std::printf("%-34s %10.3f ms\n", "one pixel between buttons", Median(gap) * 1e3);
    std::printf("one / full %.2f%% (goal: at most %.0f%%) %s\n", ratio * 100, kGoal * 100,
                ratio <= kGoal ? "met" : "NOT MET");
}

} // namespace

int main()
{
    return zarnbench::RunWithOleAndGdiPlus(&Run);
}
