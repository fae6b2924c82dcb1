// What the size of a dialog built in code costs its smart layout. A column
// of rows, each row a chain of 10 node decorators over plain nodes, the rows
// joined one above the other, is measured (GetInitialSize) and placed
// (SetLocation) at 100, 1,000 and 10,000 nodes; each pass moves every node by
// one unit so that none of them is skipped as unchanged. Goal, on medians
// measured in one run: the time a node takes at 10,000 nodes at most 2 times
// the time at 100 (a layout that asked sizes again down the chain at every
// level would grow with the number of rows).
#include "ButtonBenchSupport.h"

#include "LayoutJoiners.h"
#include "SmartLayout.h"
#include "UI_SubView.h"

#include <cstdio>
#include <vector>

using namespace zarnbench;
using namespace zarnui::layout;
using zarnui::ui::UI_SubView;

namespace {

const int kRowLength = 10;
const int kSizes[] = {100, 1000, 10000};
const int kSamples = 15;
// Nodes laid out per sample, so that small layouts are timed over enough
// passes for the clock.
const int kNodesPerSample = 200000;
const float kNodeWidth = 20;
const float kNodeHeight = 10;
const double kGoal = 2.0;
bool gGoalMet = false;

class Column {
public:
    explicit Column(int nodes)
    {
        intrusive_ptr<SmartLayout> column = EmptyLayout::GetSharedPtr();
        for (int r = 0; r < nodes / kRowLength; ++r) {
            intrusive_ptr<SmartLayout> row = EmptyLayout::GetSharedPtr();
            for (int i = 0; i < kRowLength; ++i) {
                intrusive_ptr<UI_SubView> node(new UI_SubView);
                mNodes.push_back(node);
                row = new NodeLayoutDecorator(PointT<float>(kNodeWidth, kNodeHeight), row,
                                              LayoutPlacement_RightOfDO::GetSharedPtr(),
                                              ExtraSpace_Pass::GetSharedPtr(), node,
                                              NodeSizePlacement_Stretch::GetSharedPtr());
            }
            column = new LayoutJoiner(row, column, LayoutPlacement_AboveDO::GetSharedPtr(),
                                      ExtraSpace_Pass::GetSharedPtr());
        }
        mRoot = column;
    }

    // One pass: measured, then placed one unit to the right of the last one.
    void Layout()
    {
        const PointT<float> size = mRoot->GetInitialSize();
        mShift = 1 - mShift;
        mRoot->SetLocation(RectT<float>(mShift, 0, size.x + 100, size.y + 100));
    }

    // The first node made lies in the bottom row, leftmost: the surplus
    // goes to the far left, and one unit stays between neighbours.
    bool PlacedAsExpected() const
    {
        const float rows = float(mNodes.size() / kRowLength);
        const float rowRight = mShift + kRowLength * kNodeWidth + 100;
        const RectT<float> expected(rowRight - kRowLength * (kNodeWidth + 1) + 1, (rows - 1) * kNodeHeight,
                                    kNodeWidth, kNodeHeight);
        return mNodes.front()->UI_GetLocalRectF(true) == expected;
    }

    int Nodes() const { return int(mNodes.size()); }

private:
    std::vector<intrusive_ptr<UI_SubView> > mNodes;
    intrusive_ptr<SmartLayout> mRoot;
    float mShift = 0;
};

// Seconds a node takes, one sample.
double TimePerNode(Column& column)
{
    const int passes = kNodesPerSample / column.Nodes();
    const double start = Seconds();
    for (int i = 0; i < passes; ++i)
        column.Layout();
    return (Seconds() - start) / (double(passes) * column.Nodes());
}

void Run()
{
    std::vector<double> perNode;
    bool placed = true;
    for (int nodes : kSizes) {
        Column column(nodes);
        column.Layout(); // warm-up
        std::vector<double> samples;
        for (int s = 0; s < kSamples; ++s)
            samples.push_back(TimePerNode(column));
        placed = placed && column.PlacedAsExpected();
        perNode.push_back(Median(samples));
    }
    const double growth = perNode.back() / perNode.front();
    gGoalMet = placed && growth <= kGoal;

    std::printf("Smart layout of a column of rows of %d node decorators over plain nodes, one run,\n"
                "medians of %d samples of %d nodes laid out (measured and placed):\n",
                kRowLength, kSamples, kNodesPerSample);
    for (size_t i = 0; i < perNode.size(); ++i)
        std::printf("  %6d nodes: %8.1f ns a node\n", kSizes[i], perNode[i] * 1e9);
    std::printf("  %d / %d: %.2f (goal: at most %.1f) %s%s\n", kSizes[2], kSizes[0], growth, kGoal,
                gGoalMet ? "met" : "NOT MET", placed ? "" : " (nodes were not where expected)");
}

} // namespace

int main()
{
    const int failed = RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
