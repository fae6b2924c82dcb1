// What the push-button benchmarks share: a clock, a message pump, a window
// node that paints its tree on white, a push button with a label and the
// host's node manager.
#pragma once

#include "MessagePump.h"
#include "PaintingWindow.h"

#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "StartupShutdownGdiPlus.h"
#include "PushButtonDrawing.h"
#include "UI_Button.h"

#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarnbench {

using zarnui::intrusive_ptr;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::UTF16String;
namespace pinxel = zarnui::pinxel;

inline double Seconds()
{
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// How long f takes, the drawing it queued included.
template <class F>
double Timed(F f)
{
    const double start = Seconds();
    f();
    GdiFlush();
    return Seconds() - start;
}

// Top-level windows take about 2 s to hide, move off the screen or destroy
// under Xvfb, and windows over a measured one would clip or re-expose it.
// All windows therefore share one frame and stay shown: raised to the top
// (a few ms), the measured one covers the others exactly and nothing covers
// it, which its corners and centre confirm; its messages are pumped before
// it is measured, so the raise costs nothing inside a measurement. The
// pointer rests in the screen's bottom-right corner, outside every window.
// BringToTop raises the measured one and checks all that.
inline void BringToTop(HWND hwnd)
{
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    zarntest::PumpFor(30);
    RECT client;
    GetClientRect(hwnd, &client);
    const POINT probes[] = {{1, 1}, {client.right - 2, 1}, {1, client.bottom - 2},
                            {client.right - 2, client.bottom - 2}, {client.right / 2, client.bottom / 2}};
    for (POINT p : probes) {
        ClientToScreen(hwnd, &p);
        if (GetAncestor(WindowFromPoint(p), GA_ROOT) != hwnd)
            throw std::runtime_error("the measured window is not on top");
    }
    POINT cursor;
    GetCursorPos(&cursor);
    if (GetAncestor(WindowFromPoint(cursor), GA_ROOT) == hwnd)
        throw std::runtime_error("the pointer is over the measured window");
}

// How long a repaint of r (the whole client area when null) takes, painted
// at once rather than when the queue gets to it.
inline double TimedRepaint(HWND hwnd, const RECT* r)
{
    return Timed([&] {
        InvalidateRect(hwnd, r, FALSE);
        UpdateWindow(hwnd);
    });
}

// The pointer rests where no measured window is (see BringToTop).
inline void PointerToCorner()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

// The font the native controls compared with the library's are given: the
// library's own labels are Tahoma 11.
inline HFONT CreateTahoma11()
{
    return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

// A window class painting its background white, for the parents of native
// controls.
inline void RegisterWhiteWindowClass(const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

inline void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

typedef zarntest::PaintingWindow BenchWindow;

// A node window of the given style over the frame rectangle, made where the
// bench's native peer will stand.
inline intrusive_ptr<BenchWindow> NewBenchWindow(const pinxel::SupplierInterface* supplier, const std::wstring& title,
                                                 const RECT& frame, DWORD style)
{
    intrusive_ptr<BenchWindow> window(new BenchWindow(supplier));
    window->UI_CreateWindow(UTF16String(title.c_str()), nullptr,
                            RectT<long>(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top),
                            style, 0);
    if (!window->GetPlatformWindow())
        throw std::runtime_error("a window could not be made");
    return window;
}

class LabelFace : public zarnui::controls::DrawButtonFace {
public:
    explicit LabelFace(const UTF16String& text) : mText(text) {}
    void operator()(zarnui::Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& offset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override
    {
        zarnui::controls::DrawButtonLabel(context, state, rect, offset, mText.c_str(), 11.0f, 0,
                                          pinxel::kTextAlignCenter, 1.0f, colourMap);
    }

private:
    const UTF16String& mText;
};

class BenchButton : public zarnui::controls::UI_Button {
public:
    explicit BenchButton(const UTF16String& label) : mLabel(label) {}
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        Draw(GetControlState(true), true, GetDefaultAppearance(), false, GetStrokeSizes().first, GetCornerRadius(),
             UI_GetLocalRectF(false), GetContentOffset(), LabelFace(mLabel), &GetColorChangeMap(), context, false);
    }

private:
    UTF16String mLabel;
};

class BenchNodeManager : public zarnui::ui::OS_NodeManager {
public:
    BenchNodeManager() {}
};

// Runs a benchmark with OLE and GDI+ started; 1 when it fails.
inline int RunWithOleAndGdiPlus(void (*run)())
{
    if (FAILED(OleInitialize(nullptr))) {
        std::fprintf(stderr, "OLE did not start\n");
        return 1;
    }
    int exitCode = 0;
    try {
        zarnui::utility::StartupShutdownGdiPlus gdiplus;
        run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        exitCode = 1;
    }
    OleUninitialize();
    return exitCode;
}

} // namespace zarnbench
