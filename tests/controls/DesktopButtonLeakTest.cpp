// Reliability: a window of 100 push buttons, made, shown, painted and
// destroyed a hundred times, gives back what it took. Every button and
// window node is destroyed, every native window is gone, every GDI, GDI+ and
// USER object the library made is released again (by the library's own
// counts, kind by kind, and on Windows by the platform's GUI-object counts,
// which Wine leaves at 0), and after a warm-up neither the bytes in use in
// the heaps nor the process's private memory grow.
#include "ButtonLookSupport.h"

#include "NativeObjectCountsSupport.h"
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"
#include "PaintingWindow.h"
#include "ProcessMemorySupport.h"
#include "StartupShutdownGdiPlus.h"

#include <gtest/gtest.h>

#include <windows.h>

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

TEST_F(DesktopButtonLeak, AWindowOfButtonsMadeAndDestroyedRepeatedlyGivesBackWhatItTook)
{
    // Caches fill during the warm-up. The heaps' bytes in use are exact (a
    // sound tree leaves them as they were to the byte): the bound is what
    // 360 bytes kept a round add, a few bytes a button. The committed pages
    // absorb a leak in the heaps' free space (2.6 KB kept a round showed as
    // a third of it over 200 rounds) and catch what bypasses the heaps:
    // one round's bitmap of the window is past their bound.
    // A round paints for about a tenth of a second; a loaded machine takes
    // several times as long, well within the test runner's time limit.
    const int kWarmUp = 10;
    const int kMeasured = 90;
    const SIZE_T kHeapBound = 32 * 1024;
    const SIZE_T kBound = 512 * 1024;
    // The platform's counts also hold objects of GDI+ and of the system's
    // own, which may settle a little later than the library's.
    const DWORD kGuiSlack = 8;
    SIZE_T afterWarmUp = 0, heapAfterWarmUp = 0;
    DWORD gdiAfterWarmUp = 0, userAfterWarmUp = 0;
    // No cache of the library keeps a native object across rounds (the
    // string-width cache keeps numbers, the image cache is not asked for
    // here), so every count is back to where it was before the first round
    // after each round, warm-up included; the frame counts as held all along.
    const NativeObjectSnapshot atStart;
    for (int round = 0; round < kWarmUp + kMeasured; ++round) {
        const HWND hwnd = Round(round);
        ASSERT_TRUE(hwnd) << "round " << round;
        ASSERT_FALSE(IsWindow(hwnd)) << "round " << round;
        ASSERT_EQ(gLiveButtons, 0) << "round " << round;
        ASSERT_EQ(gLiveWindows, 1) << "round " << round; // the frame
        ASSERT_EQ("", NativeObjectSnapshot().ChangesSince(atStart)) << "round " << round;
        if (round == kWarmUp - 1) {
            gdiAfterWarmUp = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
            userAfterWarmUp = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
            afterWarmUp = PrivateBytes();
            heapAfterWarmUp = HeapBytesInUse();
        }
    }
    // Measured before anything else runs: the checks below allocate too.
    const SIZE_T heapAtEnd = HeapBytesInUse();
    const SIZE_T memoryAtEnd = PrivateBytes();

    // The rounds did make and release what the counts watch: one window and
    // at least one paint (a region, a device context, a graphics) each.
    using namespace zarnui::utility;
    const NativeObjectSnapshot atEnd;
    const unsigned long rounds = kWarmUp + kMeasured;
    EXPECT_EQ(rounds, atEnd.Created(kUserWindow) - atStart.Created(kUserWindow));
    for (NativeObjectKind kind : {kGdiRegion, kGdiBorrowedDC, kGdiPlusGraphics, kGdiPlusPath, kGdiPlusFont}) {
        SCOPED_TRACE(GetNativeObjectKindName(kind));
        EXPECT_GE(atEnd.Created(kind) - atStart.Created(kind), rounds);
    }

    const DWORD gdiAtEnd = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userAtEnd = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    std::printf("GUI objects after the warm-up: %lu GDI, %lu USER; at the end %lu, %lu\n",
                (unsigned long)gdiAfterWarmUp, (unsigned long)userAfterWarmUp, (unsigned long)gdiAtEnd,
                (unsigned long)userAtEnd);
    if (gdiAfterWarmUp != 0 && gdiAtEnd != 0) {
        EXPECT_LE(gdiAtEnd, gdiAfterWarmUp + kGuiSlack) << "GDI objects kept over " << kMeasured << " rounds";
    }
    if (userAfterWarmUp != 0 && userAtEnd != 0) {
        EXPECT_LE(userAtEnd, userAfterWarmUp + kGuiSlack) << "USER objects kept over " << kMeasured << " rounds";
    }

    ASSERT_GT(heapAfterWarmUp, 0u) << "the heaps cannot be walked";
    const double heapGrowth = double(heapAtEnd) - double(heapAfterWarmUp);
    std::printf("heap bytes in use %lu after %d rounds, %+.0f over the next %d\n", (unsigned long)heapAfterWarmUp,
                kWarmUp, heapGrowth, kMeasured);
    EXPECT_LE(heapGrowth, double(kHeapBound)) << "heap bytes kept over " << kMeasured << " rounds";

    ASSERT_GT(afterWarmUp, 0u) << "the private memory cannot be read";
    const double growth = double(memoryAtEnd) - double(afterWarmUp);
    std::printf("private memory %lu bytes after %d rounds, %+.0f bytes over the next %d\n",
                (unsigned long)afterWarmUp, kWarmUp, growth, kMeasured);
    EXPECT_LE(growth, double(kBound)) << "bytes kept over " << kMeasured << " rounds";
}
