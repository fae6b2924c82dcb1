// What a push button costs to make and destroy: 1,000 push buttons as nodes
// of a window's tree against 1,000 native BUTTON child windows, each set
// made inside a shown window and destroyed again, in one run. Making and
// destroying are timed apart: under Wine most of the native side's cost is
// DestroyWindow, and the line that says so carries the two figures.
#include "ButtonBenchSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "StartupShutdownGdiPlus.h"

#include <ole2.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace zarnbench;

namespace {

const int kButtons = 1000;
const int kRounds = 7;
// The node tree's reason to be: a node button costs less than a native one.
const double kGoal = 1.0;

// Lays buttons out in rows of 40, with a 30-pixel column step and a 32-pixel row step. Button 999
// is in column 39, row 24, so its left is 4 + 1170 = 1174 and its top 4 + 768 = 772. Both kinds of
// button take their places from here, so the two sides are laid out alike.
RectT<long> Cell(int i)
{
    return RectT<long>(4 + (i % 40) * 30, 4 + (i / 40) * 32, 28, 22);
}

struct Times {
    double create = 0; // seconds for the whole set
    double destroy = 0;
    double Total() const { return create + destroy; }
};

// Times construction, placing, showing and insertion together, because a single CreateWindowExW
// does all of that on the native side. The labels are made by the caller, outside the clock, and
// must number at least kButtons.
Times NodeRound(BenchWindow& host, const std::vector<UTF16String>& labels)
{
    Times t;
    double start = Seconds();
    for (int i = 0; i < kButtons; ++i) {
        intrusive_ptr<BenchButton> button(new BenchButton(labels[std::size_t(i)]));
        const RectT<long> r = Cell(i);
        button->UI_SetLocalRectF(RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height)));
        button->UI_Show(true);
        // The local pointer ends with this pass of the loop, so from here on the tree's reference
        // keeps the button alive until DeleteChildren.
        host.ChildPushBack(button);
    }
    t.create = Seconds() - start;
    start = Seconds();
    host.DeleteChildren();
    t.destroy = Seconds() - start;
    return t;
}

// Makes the whole set and then destroys it, keeping the handles in a vector allocated before the
// clock starts.
Times NativeRound(HWND parent, const std::vector<UTF16String>& labels)
{
    std::vector<HWND> buttons(kButtons);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Times t;
    double start = Seconds();
    for (int i = 0; i < kButtons; ++i) {
        const RectT<long> r = Cell(i);
        // For a child window the menu argument is the control's id, here 100 to 1099. The INT_PTR
        // step widens the int to pointer size before the cast.
        buttons[std::size_t(i)] =
            CreateWindowExW(0, L"BUTTON", labels[std::size_t(i)].w_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                            r.left, r.top, r.width, r.height, parent, HMENU(INT_PTR(100 + i)), instance, nullptr);
    }
    t.create = Seconds() - start;
    start = Seconds();
    for (HWND button : buttons)
        DestroyWindow(button);
    t.destroy = Seconds() - start;
    // Looked at after both timings, so the check costs nothing inside them. DestroyWindow merely
    // fails on a null handle, so the buttons that were made are already gone when this throws.
    for (HWND button : buttons)
        if (!button)
            throw std::runtime_error("a native button could not be made");
    return t;
}

// A plain parent for the native buttons.
HWND MakeNativeParent()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"zarnbench native parent";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"native buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 1240,
                           860, nullptr, nullptr, wc.hInstance, nullptr);
}

// RunWithOleAndGdiPlus takes a plain function without arguments or result, so Run leaves its
// verdict here for main.
bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    intrusive_ptr<BenchWindow> host(new BenchWindow(supplier.get()));
    host->UI_CreateWindow(UTF16String(L"node buttons"), nullptr, RectT<long>(20, 20, 1240, 860),
                          WS_OVERLAPPEDWINDOW, 0);
    host->UI_Show(true);
    HWND parent = MakeNativeParent();
    if (!host->GetPlatformWindow() || !parent)
        throw std::runtime_error("the windows could not be made");
    // Handles the messages of showing the two windows before the first round starts.
    Pump();

    std::vector<UTF16String> labels;
    for (int i = 0; i < kButtons; ++i)
        labels.push_back(UTF16String(std::to_wstring(i + 1)));

    // The first round of each warms up; the medians of the others count.
    std::vector<double> nodeCreate, nodeDestroy, nodeTotal, nativeCreate, nativeDestroy, nativeTotal;
    // Runs eight rounds, 0 to 7, and keeps seven. With an odd count Median's index 7 / 2 = 3 is
    // the true middle value.
    for (int round = 0; round <= kRounds; ++round) {
        const Times nodes = NodeRound(*host, labels);
        // What a round left in the queue is handled here, between the clocks, and not during the
        // other side's round.
        Pump();
        const Times natives = NativeRound(parent, labels);
        Pump();
        if (round == 0)
            continue;
        nodeCreate.push_back(nodes.create);
        nodeDestroy.push_back(nodes.destroy);
        nodeTotal.push_back(nodes.Total());
        nativeCreate.push_back(natives.create);
        nativeDestroy.push_back(natives.destroy);
        nativeTotal.push_back(natives.Total());
    }
    DestroyWindow(parent);
    host->DeleteChildren();
    host.reset();

    // Turns seconds for a set into microseconds per button: 0.012 s * 1e6 / 1000 = 12 us.
    const double perButton = 1e6 / kButtons;
    std::printf("Push buttons made and destroyed: %d at a time in a shown window, median of %d rounds\n", kButtons,
                kRounds);
    std::printf("%-22s %12s %12s %12s\n", "", "create (us)", "destroy (us)", "total (us)");
    std::printf("%-22s %12.2f %12.2f %12.2f\n", "node button", Median(nodeCreate) * perButton,
                Median(nodeDestroy) * perButton, Median(nodeTotal) * perButton);
    std::printf("%-22s %12.2f %12.2f %12.2f\n", "native BUTTON window", Median(nativeCreate) * perButton,
                Median(nativeDestroy) * perButton, Median(nativeTotal) * perButton);
    // A quotient of two medians, not a median of per-round quotients. The share below is taken of
    // the sum of the two native medians, which can differ a little from the median total.
    const double ratio = Median(nodeTotal) / Median(nativeTotal);
    const double destroyShare = Median(nativeDestroy) / (Median(nativeCreate) + Median(nativeDestroy));
    std::printf("native side: CreateWindowEx %.2f us, DestroyWindow %.2f us per button; DestroyWindow is %.0f%% of "
                "it, %s\n",
                Median(nativeCreate) * perButton, Median(nativeDestroy) * perButton, destroyShare * 100,
                destroyShare > 0.5 ? "so under Wine the native side's cost is mostly DestroyWindow"
                                   : "so in this run the native side's cost is NOT mostly DestroyWindow");
    gGoalMet = ratio < kGoal;
    std::printf("node / native: create %.3f, destroy %.3f, total %.3f (goal: below %.1f) %s\n",
                Median(nodeCreate) / Median(nativeCreate), Median(nodeDestroy) / Median(nativeDestroy), ratio, kGoal,
                gGoalMet ? "met" : "NOT MET");
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    // Exits with 0 when the run succeeded and the goal was met, and with 1 when either failed.
    return failed ? failed : (gGoalMet ? 0 : 1);
}
