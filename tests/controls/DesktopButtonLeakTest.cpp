// Reliability: a window of 100 push buttons, made, shown, painted and
// destroyed a few hundred times, gives back what it took. Every button and
// window node is destroyed, every native window is gone, and the process's
// private memory settles after a warm-up (the platform's GUI-object counts
// are not available here, so memory is the measure).
#include "ButtonLookSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "PaintingWindow.h"
#include "StartupShutdownGdiPlus.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>

using namespace zarntest;
using zarnui::RectT;
using zarnui::UTF16String;
using zarnui::intrusive_ptr;
using zarnui::ui::OS_Window;
namespace pinxel = zarnui::pinxel;

namespace {

int gLiveButtons = 0;
int gLiveWindows = 0;

class CountedButton : public LabelButton {
public:
    explicit CountedButton(const UTF16String& label) : LabelButton(label) { ++gLiveButtons; }
    ~CountedButton() override { --gLiveButtons; }
};

class CountedWindow : public zarntest::PaintingWindow {
public:
    explicit CountedWindow(const pinxel::SupplierInterface* supplier) : PaintingWindow(supplier) { ++gLiveWindows; }
    ~CountedWindow() override { --gLiveWindows; }
};

class LeakNodeManager : public zarnui::ui::OS_NodeManager {
public:
    LeakNodeManager() {}
};

struct ScRegisterWindowClass {
    ScRegisterWindowClass() { OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance()); }
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Bytes of memory the process holds privately: the platform's private usage,
// or where the platform leaves it 0 (Wine does), the committed private pages
// of the address space, which is what that count measures.
SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof(counters)) &&
        counters.PrivateUsage != 0)
        return counters.PrivateUsage;
    SIZE_T total = 0;
    const char* address = nullptr;
    MEMORY_BASIC_INFORMATION region;
    while (VirtualQuery(address, &region, sizeof(region)) == sizeof(region)) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return total;
}

// A shown frame that lives through the test; each round makes a native
// window of the library inside it. (Hiding or destroying a top-level window
// waits two seconds for a window manager under Xvfb; a child window goes at
// once.)
class DesktopButtonLeak : public ::testing::Test {
protected:
    static const int kButtons = 100; // 10 rows of 10

    DesktopButtonLeak() : supplier(new pinxel::OSSupplier)
    {
        frame = intrusive_ptr<CountedWindow>(new CountedWindow(supplier.get()));
        frame->UI_CreateWindow(UTF16String(L"leak"), nullptr, RectT<long>(60, 60, 680, 400), WS_OVERLAPPEDWINDOW, 0);
        frame->UI_Show(true);
        Pump();
    }
    ~DesktopButtonLeak() override
    {
        frame->DeleteChildren();
        frame.reset();
    }

    // A window with its buttons, shown and painted, one button clicked from
    // code and another given the focus; then the frame lets it go. Answers
    // the native window it had.
    HWND Round(int round)
    {
        intrusive_ptr<CountedWindow> window(new CountedWindow(supplier.get()));
        window->UI_CreateWindow(UTF16String(L"buttons"), frame->GetPlatformWindow(), RectT<long>(4, 4, 608, 308),
                                WS_CHILD, 0);
        const HWND hwnd = window->GetPlatformWindow();
        frame->ChildPushBack(window);
        for (int i = 0; i < kButtons; ++i) {
            intrusive_ptr<CountedButton> button(new CountedButton(UTF16String(std::to_wstring(round * kButtons + i))));
            button->UI_SetLocalRectF(RectT<float>(float(4 + (i % 10) * 60), float(4 + (i / 10) * 30), 56, 24));
            button->UI_Show(true);
            button->SetWantsKeyboardFocus(true);
            window->ChildPushBack(button);
            if (i == round % kButtons)
                button->PerformAction(true, zarnui::Flags<unsigned char>());
        }
        window->UI_Show(true);
        window->ChildGet(unsigned((round * 7) % kButtons))->UI_GainKeyboardFocus();
        UpdateWindow(hwnd);
        Pump();
        window.reset();
        frame->DeleteChildren();
        Pump();
        return hwnd;
    }

    ScRegisterWindowClass windowClass;
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    LeakNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
    intrusive_ptr<CountedWindow> frame;
};

} // namespace

TEST_F(DesktopButtonLeak, AWindowOfButtonsMadeAndDestroyedRepeatedlyGivesBackItsMemory)
{
    // Caches and heaps fill during the warm-up. Keeping the buttons of each
    // round would add some 8 MB over the measured rounds; the bound is what
    // 2.6 KB kept a round adds. A sound tree adds nothing measurable here.
    const int kWarmUp = 50;
    const int kMeasured = 200;
    const SIZE_T kBound = 512 * 1024;
    SIZE_T afterWarmUp = 0;
    for (int round = 0; round < kWarmUp + kMeasured; ++round) {
        const HWND hwnd = Round(round);
        ASSERT_TRUE(hwnd) << "round " << round;
        ASSERT_FALSE(IsWindow(hwnd)) << "round " << round;
        ASSERT_EQ(gLiveButtons, 0) << "round " << round;
        ASSERT_EQ(gLiveWindows, 1) << "round " << round; // the frame
        if (round == kWarmUp - 1)
            afterWarmUp = PrivateBytes();
    }
    const SIZE_T atEnd = PrivateBytes();
    ASSERT_GT(afterWarmUp, 0u) << "the private memory cannot be read";
    const double growth = double(atEnd) - double(afterWarmUp);
    std::printf("private memory %lu bytes after %d rounds, %+.0f bytes over the next %d\n",
                (unsigned long)afterWarmUp, kWarmUp, growth, kMeasured);
    EXPECT_LE(growth, double(kBound)) << "bytes kept over " << kMeasured << " rounds";
}
