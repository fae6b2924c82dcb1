// Whether walks over the tree stay linear in its depth: disabling the root of
// a chain of nested sub-views in a window (every node is told and repaints)
// and destroying the chain, at depth 10,000 against depth 1,000. Linear cost
// gives a ratio of 10; the goal allows 15.
#include "ButtonBenchSupport.h"

#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "UI_SubView.h"

#include <stdexcept>

namespace {

using namespace zarnbench;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

const double kGoal = 15;

struct Times {
    double disable; // seconds
    double destroy;
};

class ChainView : public UI_SubView {
public:
    ChainView()
    {
        UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
        UI_Show(true);
    }
};

Times RunOnce(BenchWindow& window, int depth)
{
    intrusive_ptr<UI_SubView> root(new ChainView);
    UI_SubView* leaf = root.get();
    for (int i = 1; i < depth; ++i) {
        intrusive_ptr<UI_SubView> child(new ChainView);
        leaf->ChildPushBack(child);
        leaf = child.get();
    }
    window.ChildPushBack(root);
    Times t;
    double start = Seconds();
    root->UI_SetDisabled(true);
    t.disable = Seconds() - start;
    window.ChildRemove(intrusive_ptr<UI_Node>(root));
    start = Seconds();
    root.reset();
    t.destroy = Seconds() - start;
    Pump();
    return t;
}

Times MedianTimes(BenchWindow& window, int depth, int runs)
{
    std::vector<double> disable, destroy;
    for (int i = 0; i < runs; ++i) {
        const Times t = RunOnce(window, depth);
        disable.push_back(t.disable);
        destroy.push_back(t.destroy);
    }
    return Times{zarnbench::Median(disable), zarnbench::Median(destroy)};
}

bool gGoalMet = false;

void Run()
{
    zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
    BenchNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    intrusive_ptr<BenchWindow> window(new BenchWindow(supplier.get()));
    // Hidden: nothing is painted, the invalidations still reach the window.
    window->UI_CreateWindow(UTF16String(L"deep chain"), nullptr, RectT<long>(20, 20, 200, 200), WS_POPUP, 0);
    if (!window->GetPlatformWindow())
        throw std::runtime_error("the window could not be made");

    RunOnce(*window, 1000); // warm-up
    const Times small = MedianTimes(*window, 1000, 7);
    const Times large = MedianTimes(*window, 10000, 5);
    const double disableRatio = large.disable / small.disable;
    const double destroyRatio = large.destroy / small.destroy;
    std::printf("Chain of nested sub-views in a window at depth 1,000 and 10,000, medians\n");
    std::printf("%-22s %10.3f ms %10.3f ms   ratio %5.1f (goal: at most %.0f)\n", "disable the root",
                small.disable * 1e3, large.disable * 1e3, disableRatio, kGoal);
    std::printf("%-22s %10.3f ms %10.3f ms   ratio %5.1f (goal: at most %.0f)\n", "destroy the chain",
                small.destroy * 1e3, large.destroy * 1e3, destroyRatio, kGoal);
    gGoalMet = disableRatio <= kGoal && destroyRatio <= kGoal;
    std::printf("%s\n", gGoalMet ? "met" : "NOT MET");
}

} // namespace

int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
