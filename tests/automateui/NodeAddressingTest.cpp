// Node paths: the rank of namesakes in reading order, the paths built from
// live nodes (windows, children, dialogs), and resolving them again after
// the tree changed: fallbacks when a rank is gone, namesakes that make a
// path ambiguous, several windows of one id, and crafted paths that must
// give up quickly instead of walking the tree for ever.
#include "AutomationTestSupport.h"
#include "ThreadCpuTime.h"

#include "ChildIdentifier.h"
#include "OS_Dialog.h"
#include "ParentToChildIdContainer.h"
#include "PropList.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace zarntest;
using zarnui::PointT;
using zarnui::automateui::ChildIdentifier;
using zarnui::automateui::ParentToChildIdContainer;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

typedef intrusive_ptr<UI_SubView> ViewP;
typedef ParentToChildIdContainer::IdList IdList;

ParentToChildIdContainer PathOf(const IdList& steps)
{
    ParentToChildIdContainer path;
    path.SetIdList(steps);
    return path;
}

ChildIdentifier Step(ChildIdentifier::ChildType type, const char* id, long index = -1)
{
    return ChildIdentifier(type, id, index);
}

} // namespace

TEST(IdIndex, RanksNamesakesInReadingOrder)
{
    struct Sibling {
        const char* id;
        RectT<float> rect;
        long expected;
    };
    struct Case {
        const char* name;
        std::vector<Sibling> siblings;
    };
    const Case cases[] = {
        {"an id no sibling shares", {{"OKButton", {0, 10, 50, 20}, 0}, {"Cancel", {0, 40, 50, 20}, 0}}},
        {"tops 10 and 40, the lower first in the list",
         {{"OKButton", {0, 40, 50, 20}, 2}, {"OKButton", {0, 10, 50, 20}, 1}}},
        {"equal tops: the smaller left first", {{"OKButton", {70, 10, 50, 20}, 2}, {"OKButton", {5, 10, 50, 20}, 1}}},
        {"the very same place: the same rank", {{"OKButton", {5, 10, 50, 20}, 1}, {"OKButton", {5, 10, 50, 20}, 1}}},
        {"three in two rows, others between",
         {{"Row", {90, 30, 10, 10}, 3}, {"Other", {0, 0, 10, 10}, 0}, {"Row", {0, 30, 10, 10}, 2},
          {"Row", {200, 0, 10, 10}, 1}}},
        {"ids compare byte for byte", {{"ok", {0, 40, 10, 10}, 0}, {"OK", {0, 10, 10, 10}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewP parent = MakeNode("Parent", {0, 0, 400, 300});
        std::vector<ViewP> nodes;
        for (const Sibling& s : c.siblings)
            nodes.push_back(MakeNode(s.id, s.rect, parent.get()));
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(c.siblings[i].expected, ChildIdentifier::DetermineIdIndexForNode(nodes[i].get())) << i;
    }
    EXPECT_EQ(0, ChildIdentifier::DetermineIdIndexForNode(MakeNode("Alone", {0, 0, 1, 1}).get()));
    EXPECT_EQ(0, ChildIdentifier::DetermineIdIndexForNode(nullptr));
}

TEST(NodePath, BuiltFromWindowsChildrenAndDialogs)
{
    intrusive_ptr<zarnui::ui::OS_Window> window = MakeHiddenWindow("MainWindow");
    ViewP panel = MakeNode("Panel", {10, 10, 200, 100}, window.get());
    ViewP first = MakeNode("OKButton", {0, 40, 50, 20}, panel.get());
    ViewP second = MakeNode("OKButton", {0, 10, 50, 20}, panel.get());

    EXPECT_EQ(PathOf({Step(ChildIdentifier::kTopLevelWindow, "MainWindow")}),
              ParentToChildIdContainer(window.get(), nullptr));
    EXPECT_EQ(PathOf({Step(ChildIdentifier::kTopLevelWindow, "MainWindow"), Step(ChildIdentifier::kChild, "Panel", 0),
                      Step(ChildIdentifier::kChild, "OKButton", 2)}),
              ParentToChildIdContainer(first.get(), nullptr));
    EXPECT_EQ(PathOf({Step(ChildIdentifier::kChild, "OKButton", 1)}), ParentToChildIdContainer(second.get(), panel.get()))
        << "up to, not including, the stop node";
    EXPECT_TRUE(ParentToChildIdContainer(panel.get(), panel.get()).IsEmpty());
    EXPECT_TRUE(ParentToChildIdContainer(nullptr, nullptr).IsEmpty());

    // A dialog continues at its dialog parent.
    intrusive_ptr<zarnui::ui::OS_Dialog> dialog(new zarnui::ui::OS_Dialog(
        zarnui::UTF16String(L"dialog"), PointT<float>(0, 0), PointT<float>(200, 120), false, panel.get(), false, false,
        true, false, 0));
    dialog->UI_SetNodeID("FindDialog");
    ViewP field = MakeNode("Field", {5, 5, 100, 20}, dialog.get());
    const ParentToChildIdContainer throughDialog(field.get(), nullptr);
    EXPECT_EQ(PathOf({Step(ChildIdentifier::kTopLevelWindow, "MainWindow"), Step(ChildIdentifier::kChild, "Panel", 0),
                      Step(ChildIdentifier::kDialog, "FindDialog"), Step(ChildIdentifier::kChild, "Field", 0)}),
              throughDialog);
    EXPECT_EQ(field, throughDialog.GetNode(nullptr)) << "the dialog is looked up among the top-level windows";

    for (const ViewP& n : {panel, first, second})
        EXPECT_EQ(n, ParentToChildIdContainer(n.get(), nullptr).GetNode(nullptr));
    EXPECT_EQ(window, ParentToChildIdContainer(window.get(), nullptr).GetNode(nullptr));
    dialog->DeleteChildren();

    // A dialog whose dialog parent was moved into the dialog: the walk goes
    // round, and ends with a path too long to resolve.
    ViewP inside = MakeNode("Inside", {0, 0, 10, 10});
    intrusive_ptr<zarnui::ui::OS_Dialog> loop(new zarnui::ui::OS_Dialog(
        zarnui::UTF16String(L"loop"), PointT<float>(0, 0), PointT<float>(100, 100), false, inside.get(), false, false,
        true, false, 0));
    loop->ChildPushBack(inside);
    const ParentToChildIdContainer round(inside.get(), nullptr);
    EXPECT_EQ(ParentToChildIdContainer::kMaxSteps + 1, round.GetSize());
    EXPECT_EQ(nullptr, round.GetNode(nullptr));
    loop->DeleteChildren();
}

// The tree changes between recording and playing.
TEST(NodePath, ResolvesAfterTheTreeChanged)
{
    ViewP root = MakeNode("Root", {0, 0, 400, 300});
    ViewP upper = MakeNode("OKButton", {0, 10, 50, 20}, root.get());
    ViewP lower = MakeNode("OKButton", {0, 40, 50, 20}, root.get());
    const ParentToChildIdContainer toLower(lower.get(), root.get());
    const ParentToChildIdContainer toUpper(upper.get(), root.get());
    ASSERT_EQ(2, toLower.GetIdList().back().GetIdIndex());
    EXPECT_EQ(lower, toLower.GetNode(root));
    EXPECT_EQ(upper, toUpper.GetNode(root));

    // Swapped places: the rank picks whichever node holds it now.
    upper->UI_SetLocalRectF(RectT<float>(0, 40, 50, 20));
    lower->UI_SetLocalRectF(RectT<float>(0, 10, 50, 20));
    EXPECT_EQ(upper, toLower.GetNode(root));
    EXPECT_EQ(lower, toUpper.GetNode(root));

    // One namesake gone: the other's rank is 0 now, no child holds 2, and the
    // id alone finds the one left.
    root->ChildRemove(intrusive_ptr<UI_Node>(upper));
    EXPECT_EQ(lower, toLower.GetNode(root));
    EXPECT_EQ(lower, toUpper.GetNode(root));

    // Two namesakes at the same place both hold rank 1: ambiguous, unless
    // only one of them leads on to the rest of the path.
    ViewP twin = MakeNode("OKButton", {0, 10, 50, 20}, root.get());
    EXPECT_EQ(nullptr, toUpper.GetNode(root));
    ViewP label = MakeNode("Label", {1, 1, 10, 10}, twin.get());
    const ParentToChildIdContainer toLabel(label.get(), root.get());
    ASSERT_EQ(2u, toLabel.GetSize());
    EXPECT_EQ(label, toLabel.GetNode(root));

    // A step without an index matches by id alone.
    EXPECT_EQ(nullptr, PathOf({Step(ChildIdentifier::kChild, "OKButton")}).GetNode(root));
    EXPECT_EQ(twin, PathOf({Step(ChildIdentifier::kChild, "Label"), Step(ChildIdentifier::kParent, "")}).GetNode(twin))
        << "a parent step climbs";
}

TEST(NodePath, EmptyPathsAndStartNodes)
{
    ViewP root = MakeNode("Root", {0, 0, 400, 300});
    ViewP child = MakeNode("Child", {0, 0, 10, 10}, root.get());
    EXPECT_EQ(root, ParentToChildIdContainer().GetNode(root));
    EXPECT_EQ(nullptr, ParentToChildIdContainer().GetNode(nullptr));
    // Built with a stop node, the path starts with a child step: from the
    // windows it finds nothing, as no window carries the child's id.
    const ParentToChildIdContainer relative(child.get(), root.get());
    EXPECT_EQ(child, relative.GetNode(root));
    EXPECT_EQ(nullptr, relative.GetNode(nullptr));
    // Steps of the top-level kind beyond the first, or of no kind, match nothing.
    EXPECT_EQ(nullptr, PathOf({Step(ChildIdentifier::kTopLevelWindow, "Child")}).GetNode(root));
    EXPECT_EQ(nullptr, PathOf({Step(ChildIdentifier::ChildType(7), "Child")}).GetNode(root));
}

TEST(NodePath, TwoWindowsOfOneIdAreBothSearched)
{
    intrusive_ptr<zarnui::ui::OS_Window> a = MakeHiddenWindow("Twin");
    intrusive_ptr<zarnui::ui::OS_Window> b = MakeHiddenWindow("Twin");
    ViewP inA = MakeNode("Shared", {0, 0, 10, 10}, a.get());
    ViewP inB = MakeNode("Shared", {0, 0, 10, 10}, b.get());
    ViewP onlyB = MakeNode("OnlyInB", {0, 20, 10, 10}, b.get());

    EXPECT_EQ(onlyB, ParentToChildIdContainer(onlyB.get(), nullptr).GetNode(nullptr));
    EXPECT_EQ(nullptr, ParentToChildIdContainer(inA.get(), nullptr).GetNode(nullptr)) << "a match in each window";
    EXPECT_EQ(nullptr, ParentToChildIdContainer(a.get(), nullptr).GetNode(nullptr));
    b->DeleteChildren();
    EXPECT_EQ(inA, ParentToChildIdContainer(inA.get(), nullptr).GetNode(nullptr));
}

TEST(NodePath, StoredAsNumberedNodeLists)
{
    ParentToChildIdContainer path;
    IdList steps;
    for (int i = 0; i < 12; ++i)
        steps.push_back(Step(ChildIdentifier::ChildType(i % 4), ("n" + std::to_string(i)).c_str(), i - 1));
    path.SetIdList(steps);
    zarncore::PropList list;
    list.SetInt32("stale", 1);
    ASSERT_TRUE(path.Serialize(list));
    EXPECT_FALSE(list.Has("stale"));
    ASSERT_NE(nullptr, list.GetSubList("Node-01"));
    ASSERT_NE(nullptr, list.GetSubList("Node-09"));
    ASSERT_NE(nullptr, list.GetSubList("Node-10"));
    EXPECT_EQ(zarncore::PropList::kInt32Value, list.GetSubList("Node-01")->GetKind("Relationship"));
    EXPECT_EQ(zarncore::PropList::kStringValue, list.GetSubList("Node-01")->GetKind("ID"));
    EXPECT_EQ(zarncore::PropList::kInt32Value, list.GetSubList("Node-01")->GetKind("IdIndex"));
    ParentToChildIdContainer back;
    ASSERT_TRUE(back.Deserialize(list));
    EXPECT_EQ(path, back);

    // No "IdIndex" reads as -1; no "ID" fails with the steps before kept.
    list.GetSubList("Node-02")->Remove("IdIndex");
    list.GetSubList("Node-04")->Remove("ID");
    EXPECT_FALSE(back.Deserialize(list));
    ASSERT_EQ(3u, back.GetSize());
    EXPECT_EQ(-1, back.GetIdList()[1].GetIdIndex());
}

// A crafted script: child and parent steps in turn over 2,000 namesakes
// would branch 2,000 ways at every child step.
TEST(NodePath, CraftedPathsGiveUpQuickly)
{
    ViewP root = MakeNode("Root", {0, 0, 400, 300});
    for (int i = 0; i < 2000; ++i)
        MakeNode("Same", {float(i % 40), float(i / 40), 1, 1}, root.get());

    struct Case {
        const char* name;
        IdList steps;
    };
    IdList zigzag, zigzagRanked;
    for (int i = 0; i < 120; ++i) {
        zigzag.push_back(Step(ChildIdentifier::kChild, "Same"));
        zigzag.push_back(Step(ChildIdentifier::kParent, ""));
        zigzagRanked.push_back(Step(ChildIdentifier::kChild, "Same", 5000));
        zigzagRanked.push_back(Step(ChildIdentifier::kParent, ""));
    }
    zigzag.push_back(Step(ChildIdentifier::kChild, "Missing"));
    zigzagRanked.push_back(Step(ChildIdentifier::kChild, "Missing"));
    const Case cases[] = {{"child and parent steps by id", zigzag},
                          {"the same with a rank no namesake has", zigzagRanked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThreadCpuTimer cpu;
        EXPECT_EQ(nullptr, PathOf(c.steps).GetNode(root));
        EXPECT_LT(cpu.Seconds(), 1);
    }

    // A chain of 257 nodes: 256 steps resolve, 257 do not.
    ViewP chain = MakeNode("Chain", {0, 0, 10, 10});
    std::vector<ViewP> links{chain};
    for (int i = 0; i < 257; ++i)
        links.push_back(MakeNode("Link", {0, 0, 10, 10}, links.back().get()));
    EXPECT_EQ(links[256], ParentToChildIdContainer(links[256].get(), chain.get()).GetNode(chain));
    EXPECT_EQ(nullptr, ParentToChildIdContainer(links[257].get(), chain.get()).GetNode(chain));

    // A real path among the namesakes resolves, by its rank, in one sort.
    ViewP target = MakeNode("Same", {500, 500, 1, 1}, root.get());
    const ThreadCpuTimer cpu;
    EXPECT_EQ(target, ParentToChildIdContainer(target.get(), root.get()).GetNode(root));
    EXPECT_LT(cpu.Seconds(), 1);
}

// Resolving ranks all namesakes of a step at once; recording ranks one node
// among its siblings. Both must agree, ties included.
TEST(NodePath, ResolvingRanksNamesakesAsRecordingDoes)
{
    ViewP root = MakeNode("Root", {0, 0, 400, 300});
    std::mt19937 random(7);
    std::vector<ViewP> nodes;
    for (int i = 0; i < 300; ++i) {
        const float left = float(random() % 20), top = float(random() % 20);
        nodes.push_back(MakeNode(i % 3 ? "Same" : "Other", {left * 10, top * 10, 5, 5}, root.get()));
    }
    std::map<std::pair<std::string, long>, int> holders;
    for (const ViewP& n : nodes)
        ++holders[{n->UI_GetNodeID(), ChildIdentifier::DetermineIdIndexForNode(n.get())}];
    int resolved = 0;
    for (const ViewP& n : nodes) {
        const ParentToChildIdContainer path(n.get(), root.get());
        const intrusive_ptr<UI_Node> found = path.GetNode(root);
        const long rank = path.GetIdList().back().GetIdIndex();
        if (holders[{n->UI_GetNodeID(), rank}] == 1) {
            EXPECT_EQ(n, found) << n->UI_GetNodeID() << " " << rank;
            ++resolved;
        } else {
            EXPECT_EQ(nullptr, found) << "shares rank " << rank << " with a namesake at its place";
        }
    }
    EXPECT_GT(resolved, 20);
}
