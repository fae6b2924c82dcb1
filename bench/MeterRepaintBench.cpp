// What a round of level and progress updates costs to paint: a window of 64
// level meters (20 x 100, vertical) and 64 progress bars (160 x 12). One
// round gives each a value a few pixels from its last and paints the strips
// that changed (UpdateWindow, then GdiFlush), against a repaint of the whole
// window (InvalidateRect of the client, UpdateWindow, GdiFlush). Medians of
// one run; the goal is a round at most a tenth of the whole window. Printed
// beside it: what the setters took (each control invalidates its strip), and
// the same round's paint when the controls draw nothing, which is what the
// walk and the paint itself cost.
#include "ButtonBenchSupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_LevelMeter.h"
#include "UI_ProgressBar.h"
#include "WindowPixels.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace zarnbench;
using zarnui::controls::UI_LevelMeter;
using zarnui::controls::UI_ProgressBar;

namespace {

const int kMeters = 64; // 16 columns of 4 rows
const int kBars = 64;   // 4 columns of 16 rows
const int kRounds = 31;
const double kGoal = 0.10; // a round of updates / the whole window
const unsigned long kTotal = 1000;
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

RectT<float> MeterRect(int i)
{
    return RectT<float>(float(8 + (i % 16) * 26), float(8 + (i / 16) * 108), 20, 100);
}

RectT<float> BarRect(int i)
{
    return RectT<float>(float(8 + (i % 4) * 168), float(448 + (i / 4) * 16), 160, 12);
}

// The amplitude whose meter position is p.
float AmplitudeAt(float position)
{
    return std::pow(10.0f, (position * 48.0f - 48.0f) / 20.0f);
}

// Meter i in round r: its bar end moves three pixels each round.
float MeterPosition(int i, int round)
{
    return 0.2f + 0.01f * float(i % 40) + ((round + i) % 2 ? 0.031f : 0.0f);
}

// Bar i in round r: its bar end moves three pixels each round.
unsigned long BarAmount(int i, int round)
{
    return 100 + 10 * unsigned(i % 50) + ((round + i) % 2 ? 20 : 0);
}

// Draw as the library's, or nothing while gDrawNothing is set.
bool gDrawNothing = false;

class BenchMeter : public UI_LevelMeter {
public:
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        if (!gDrawNothing)
            UI_LevelMeter::UI_Draw(context);
    }
};

class BenchBar : public UI_ProgressBar {
public:
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        if (!gDrawNothing)
            UI_ProgressBar::UI_Draw(context);
    }
};

class MeterWindow {
public:
    explicit MeterWindow(const pinxel::SupplierInterface* supplier) : mHost(new BenchWindow(supplier))
    {
        RECT frame = {20, 20, 20 + 688, 20 + 708};
        AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
        mHost->UI_CreateWindow(UTF16String(L"64 level meters and 64 progress bars"), nullptr,
                               RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                               kStyle, 0);
        if (!mHost->GetPlatformWindow())
            throw std::runtime_error("the window could not be made");
        for (int i = 0; i < kMeters; ++i) {
            intrusive_ptr<UI_LevelMeter> meter(new BenchMeter);
            meter->UI_SetLocalRectF(MeterRect(i));
            // Each update shows its value at once, falling or rising.
            meter->SetFallbackAndUpdateRate(20.0f, 0.0f);
            meter->UI_Show(true);
            mHost->ChildPushBack(meter);
            mMeters.push_back(meter);
        }
        for (int i = 0; i < kBars; ++i) {
            intrusive_ptr<UI_ProgressBar> bar(new BenchBar);
            bar->UI_SetLocalRectF(BarRect(i));
            bar->UI_Show(true);
            mHost->ChildPushBack(bar);
            mBars.push_back(bar);
        }
        mHost->UI_Show(true);
    }
    ~MeterWindow()
    {
        mHost->DeleteChildren();
        mHost.reset();
    }

    HWND Window() const { return mHost->GetPlatformWindow(); }

    double Set(int round)
    {
        const double start = Seconds();
        for (int i = 0; i < kMeters; ++i)
            mMeters[std::size_t(i)]->SetLevel(AmplitudeAt(MeterPosition(i, round)));
        for (int i = 0; i < kBars; ++i)
            mBars[std::size_t(i)]->SetProgress(BarAmount(i, round), kTotal);
        return Seconds() - start;
    }
    double Paint()
    {
        const double start = Seconds();
        UpdateWindow(Window());
        GdiFlush();
        return Seconds() - start;
    }
    double Whole()
    {
        const double start = Seconds();
        InvalidateRect(Window(), nullptr, FALSE);
        UpdateWindow(Window());
        GdiFlush();
        return Seconds() - start;
    }
    // Whether a round leaves the window as a whole repaint would.
    bool RoundShowsWhatAWholeRepaintShows(int round)
    {
        Set(round);
        Paint();
        Pump();
        const std::vector<unsigned> updated = zarntest::WindowPixels(Window()).All();
        Whole();
        Pump();
        return zarntest::WindowPixels(Window()).All() == updated;
    }

private:
    intrusive_ptr<BenchWindow> mHost;
    std::vector<intrusive_ptr<UI_LevelMeter>> mMeters;
    std::vector<intrusive_ptr<UI_ProgressBar>> mBars;
};

// The platform's own share: a plain window of the same size whose paint
// fills what it is asked to paint with one GDI brush, alternating between
// two colours so that every paint changes its pixels. The same number of
// strips of about the same size are invalidated as a round of the
// library's controls invalidates.
class PlainStripsWindow {
public:
    PlainStripsWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"zarnbench-plain-strips";
        RegisterClassW(&wc);
        RECT frame = {40, 40, 40 + 688, 40 + 708};
        AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
        mWindow = CreateWindowExW(0, wc.lpszClassName, L"plain strips", kStyle | WS_VISIBLE, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        if (!mWindow)
            throw std::runtime_error("the plain window could not be made");
    }
    ~PlainStripsWindow() { DestroyWindow(mWindow); }

    HWND Window() const { return mWindow; }

    double Round()
    {
        for (int i = 0; i < kMeters; ++i) {
            const RectT<float> r = MeterRect(i);
            const RECT strip = {long(r.left), long(r.top) + 50, long(r.left + r.width), long(r.top) + 54};
            InvalidateRect(mWindow, &strip, FALSE);
        }
        for (int i = 0; i < kBars; ++i) {
            const RectT<float> r = BarRect(i);
            const RECT strip = {long(r.left) + 80, long(r.top), long(r.left) + 84, long(r.top + r.height)};
            InvalidateRect(mWindow, &strip, FALSE);
        }
        const double start = Seconds();
        UpdateWindow(mWindow);
        GdiFlush();
        return Seconds() - start;
    }
    double Whole()
    {
        const double start = Seconds();
        InvalidateRect(mWindow, nullptr, FALSE);
        UpdateWindow(mWindow);
        GdiFlush();
        return Seconds() - start;
    }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l)
    {
        if (message != WM_PAINT)
            return DefWindowProcW(hwnd, message, w, l);
        static bool dark = false;
        dark = !dark;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(dark ? RGB(40, 90, 40) : RGB(200, 220, 200));
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }

    HWND mWindow;
};

struct Samples {
    std::vector<double> whole, set, round, floor, plainWhole, plainRound;
};

// Whole, then two rounds, each paint timed the second time in a row: the
// first repaint after a whole window's waits while the display still takes
// in that window.
void Measure(MeterWindow& window, int round, Samples* samples)
{
    const double whole = window.Whole();
    Pump();
    window.Set(4 * round);
    window.Paint();
    Pump();
    const double set = window.Set(4 * round + 1);
    const double paint = window.Paint();
    Pump();
    gDrawNothing = true;
    window.Set(4 * round + 2);
    window.Paint();
    Pump();
    window.Set(4 * round + 3);
    const double floor = window.Paint();
    Pump();
    gDrawNothing = false;
    if (round < 0)
        return; // warm-up
    samples->whole.push_back(whole);
    samples->set.push_back(set);
    samples->round.push_back(paint);
    samples->floor.push_back(floor);
}

void MeasurePlain(PlainStripsWindow& plain, int round, Samples* samples)
{
    const double whole = plain.Whole();
    Pump();
    plain.Round();
    Pump();
    const double strips = plain.Round();
    Pump();
    if (round < 0)
        return;
    samples->plainWhole.push_back(whole);
    samples->plainRound.push_back(strips);
}

bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    PointerToCorner();

    MeterWindow window(supplier.get());
    window.Set(0);
    zarntest::ActivateAndSettle(window.Window());
    zarntest::PumpFor(300);
    if (!window.RoundShowsWhatAWholeRepaintShows(1))
        throw std::runtime_error("a round of updates left the window unlike a whole repaint");

    Samples samples;
    for (int round = -1; round < kRounds; ++round)
        Measure(window, round, &samples);
    {
        PlainStripsWindow plain;
        zarntest::ActivateAndSettle(plain.Window());
        zarntest::PumpFor(300);
        for (int round = -1; round < kRounds; ++round)
            MeasurePlain(plain, round, &samples);
    }
    const double whole = Median(samples.whole);
    const double paint = Median(samples.round);
    const double ratio = paint / whole;
    gGoalMet = ratio <= kGoal;
    std::printf("Paint of a window of %d level meters (20 x 100) and %d progress bars (160 x 12), each update "
                "moving a bar end 3 pixels, median of %d rounds\n",
                kMeters, kBars, kRounds);
    std::printf("  whole window repainted            %9.3f ms\n", whole * 1e3);
    std::printf("  a round of updates painted        %9.3f ms  ratio %5.3f  (goal: at most %.2f)  %s\n", paint * 1e3,
                ratio, kGoal, gGoalMet ? "met" : "NOT MET");
    std::printf("  the round's setters               %9.3f ms  (%d strips invalidated)\n", Median(samples.set) * 1e3,
                kMeters + kBars);
    std::printf("  the round painted, nothing drawn  %9.3f ms  ratio %5.3f\n", Median(samples.floor) * 1e3,
                Median(samples.floor) / whole);
    // Under Wine what a paint draws reaches the display as one copy of the
    // bounds of all it drew: strips across the window cost most of a whole
    // window even when drawing them costs nothing.
    const double plainWhole = Median(samples.plainWhole);
    const double plainRound = Median(samples.plainRound);
    std::printf("  plain window of GDI fills: whole  %9.3f ms, the same number of strips %.3f ms  ratio %5.3f\n",
                plainWhole * 1e3, plainRound * 1e3, plainRound / plainWhole);
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
