// What building a dialog from its layout definition costs against making the
// same tree in code. The dialog: a column of 20 rows, each a row of a title,
// three check boxes, three text buttons and two more static texts, 201 nodes
// in all, laid out automatically in both cases (text measured through a
// 1 x 1 surface of the GDI+ supplier). The definition is parsed once; the
// parse is timed on its own. Goal, on medians measured in one run:
//   UI_NodeBuilder::Build at most 3 times the tree made in code.
#include "ButtonBenchSupport.h"

#include "OSSupplier.h"
#include "UI_ButtonAdapters.h"
#include "UI_Checkbox.h"
#include "UI_LayoutView.h"
#include "UI_NodeArchive.h"
#include "UI_StaticText.h"
#include "UI_StructuralAdapters.h"
#include "UI_TextButton.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace zarnbench;
using zarnui::UTF8String;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_StaticText;
using zarnui::controls::UI_TextButton;
using zarnui::ui::UI_LayoutView;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeAdapterBase;
using zarnui::ui::UI_NodeTag;

namespace {

const int kRows = 20;
const int kRounds = 15;
const double kGoal = 3;

// Auto layout on, in a row (horizontal) or a column.
const unsigned char kAutoLayout = 0x01;
const unsigned char kHorizontal = 0x02;

// Widens each char on its own, so what has to be plain ASCII. Row and i are zero-based and shown
// one-based: Text("Option", 0, 2) gives "Option 1.3".
UTF16String Text(const char* what, int row, int i)
{
    return UTF16String(std::wstring(what, what + std::strlen(what)) + L" " + std::to_wstring(row + 1) + L"." +
                       std::to_wstring(i + 1));
}

// Every node made, with the adapter that writes it.
struct Made {
    // Counted, so the node lives as long as its entry; the adapter beside it is a plain pointer
    // that this struct neither frees nor keeps alive.
    intrusive_ptr<UI_Node> node;
    const UI_NodeAdapterBase* adapter;
};

// Puts a freshly made node under parent and returns it with its own type, so that callers can
// chain SetText or SetLabelText, which UI_Node need not have.
template <class T>
intrusive_ptr<T> Add(UI_Node& parent, T* node, const std::string& id, const UI_NodeAdapterBase* adapter,
                     std::vector<Made>* made)
{
    // Takes hold of the raw pointer before anything that could throw.
    intrusive_ptr<T> held(node);
    held->UI_SetNodeID(id);
    held->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    parent.ChildPushBack(held);
    // The timed rounds pass null, which keeps this bookkeeping out of the cost of the tree made in
    // code.
    if (made)
        made->push_back(Made{held, adapter});
    return held;
}

// The dialog as a host writes it; made lists every node but the root.
intrusive_ptr<UI_LayoutView> MakeDialog(std::vector<Made>* made)
{
    intrusive_ptr<UI_LayoutView> root(new UI_LayoutView);
    root->UI_SetNodeID("dialog");
    root->UI_SetSubViewLayoutFlags(zarnui::Flags<unsigned char>(kAutoLayout));
    // Each pass adds ten nodes, the row itself and nine controls, so the whole is 1 + 20 * 10 =
    // 201.
    for (int r = 0; r < kRows; ++r) {
        // The row joins the root before it gets its own children, so made lists a parent ahead of
        // what it contains.
        intrusive_ptr<UI_LayoutView> row = Add(*root, new UI_LayoutView, "row" + std::to_string(r),
                                               zarnui::ui::GetUI_LayoutViewAdapter(), made);
        row->UI_SetSubViewLayoutFlags(zarnui::Flags<unsigned char>(kAutoLayout | kHorizontal));
        Add(*row, new UI_StaticText, "title" + std::to_string(r), zarnui::ui::GetUI_StaticTextAdapter(), made)
            ->SetLabelText(Text("Settings of row", r, 0));
        for (int i = 0; i < 3; ++i)
            Add(*row, new UI_Checkbox, "check" + std::to_string(r) + "_" + std::to_string(i),
                zarnui::ui::GetUI_CheckboxAdapter(), made)
                ->SetText(Text("Option", r, i));
        for (int i = 0; i < 3; ++i)
            Add(*row, new UI_TextButton, "button" + std::to_string(r) + "_" + std::to_string(i),
                zarnui::ui::GetUI_TextButtonAdapter(), made)
                ->SetText(Text("Button", r, i));
        for (int i = 0; i < 2; ++i)
            Add(*row, new UI_StaticText, "note" + std::to_string(r) + "_" + std::to_string(i),
                zarnui::ui::GetUI_StaticTextAdapter(), made)
                ->SetLabelText(Text("Note", r, i));
    }
    return root;
}

// Counts the node itself and everything below it: a leaf gives 1, a row here 10.
std::size_t CountNodes(const UI_Node& node)
{
    std::size_t count = 1;
    for (auto it = node.ChildBegin(); it != node.ChildEnd(); ++it)
        count += CountNodes(**it);
    return count;
}

// Writes the definition from the very tree MakeDialog makes, so the two sides of the comparison
// cannot drift apart. No layout is run here: the archive is given nodes with the 10 x 10
// rectangles Add set.
UTF8String DialogDefinition()
{
    std::vector<Made> made;
    intrusive_ptr<UI_LayoutView> root = MakeDialog(&made);
    // Only rootTag is handed to the archive. This vector holds the other tags until the XML has
    // been made.
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    // MakeDialog leaves the root out of made, so it gets its tag separately.
    intrusive_ptr<UI_NodeTag> rootTag(new UI_NodeTag(root, zarnui::ui::GetUI_LayoutViewAdapter(), UTF16String()));
    for (const Made& m : made)
        tags.push_back(new UI_NodeTag(m.node, m.adapter, UTF16String()));
    intrusive_ptr<zarnui::ui::UI_NodeArchive> archive(new zarnui::ui::UI_NodeArchive);
    archive->BuildFromRootNode(rootTag, zarnui::ui::UI_NodeIDNames());
    return archive->GetAsXML();
}

// Set by Run once the medians are known and read by main for the exit code.
bool gGoalMet = false;

void Run()
{
    zarnui::ui::MakeLibraryAdapters();
    intrusive_ptr<pinxel::SupplierInterface> supplier(new pinxel::OSSupplier);
    intrusive_ptr<pinxel::SurfaceInterface> surface(supplier->NewBitmapSurface(1, 1));
    // The context is given plain pointers. Being declared last of the three, it is destroyed
    // before the surface and the supplier.
    pinxel::Pinxel context(supplier.get(), surface.get());

    const UTF8String text = DialogDefinition();
    // Made once, outside the rounds, so that the time of Build holds no parsing.
    intrusive_ptr<zarnui::ui::UI_NodeBuilder> builder(new zarnui::ui::UI_NodeBuilder(text));

    std::vector<double> inCode, built, parsed;
    RectT<float> codeRect, builtRect;
    std::size_t codeNodes = 0, builtNodes = 0, ids = 0;
    // Runs kRounds + 1 passes, 16 here, of which 15 are kept.
    for (int round = 0; round <= kRounds; ++round) {
        const bool measured = round > 0; // the first warms caches up
        // Declared outside the timed lambdas so that both trees are still held when the clock
        // stops; releasing them at the end of the round counts for neither side.
        intrusive_ptr<UI_Node> fromCode, fromDefinition;
        // Layout belongs inside the timing, because Build's time includes it too.
        const double code = Timed([&] {
            intrusive_ptr<UI_LayoutView> root = MakeDialog(nullptr);
            zarnui::ui::AutoLayoutSubView(root, &context);
            fromCode = root;
        });
        // A new map each round, so ids ends up as the count from one build and not a sum over
        // rounds.
        zarnui::ui::UI_NodeIDMap map;
        const double build = Timed([&] { fromDefinition = builder->Build(supplier.get(), map, zarnui::ui::UI_NodeFactory()); });
        // The builder is local to the lambda, so this time includes destroying it as well as
        // parsing.
        const double parse = Timed([&] { zarnui::ui::UI_NodeBuilder again(text); });
        if (!fromDefinition)
            throw std::runtime_error("the definition built no tree");
        if (measured) {
            inCode.push_back(code);
            built.push_back(build);
            parsed.push_back(parse);
        }
        // Overwritten each round: the sizes and counts printed are the last round's, there to show
        // whether both ways gave the same dialog.
        codeRect = fromCode->UI_GetLocalRectF(false);
        builtRect = fromDefinition->UI_GetLocalRectF(false);
        codeNodes = CountNodes(*fromCode);
        builtNodes = CountNodes(*fromDefinition);
        ids = map.size();
    }

    const double code = Median(inCode);
    const double build = Median(built);
    // A ratio of two medians, not a median of per-round ratios: 6 ms against 2 ms gives 3.00,
    // which still meets the goal.
    const double ratio = build / code;
    gGoalMet = ratio <= kGoal;
    std::printf("Dialog of %zu nodes (%d rows of 10), auto layout in both, one run, medians of %d\n", codeNodes,
                kRows, kRounds);
    std::printf("  made in code and laid out:      %8.3f ms (%.0f x %.0f)\n", code * 1e3, double(codeRect.width),
                double(codeRect.height));
    std::printf("  UI_NodeBuilder::Build:          %8.3f ms (%.0f x %.0f, %zu nodes, %zu ids)\n", build * 1e3,
                double(builtRect.width), double(builtRect.height), builtNodes, ids);
    std::printf("  Build / in code: %.2f (goal: at most %.0f) %s\n", ratio, kGoal, gGoalMet ? "met" : "NOT MET");
    std::printf("  parsing the definition alone (%zu bytes of XML): %8.3f ms\n", text.size(), Median(parsed) * 1e3);
}

} // namespace

// A failure code from the support wrapper goes out unchanged; otherwise 0 means the goal was met
// and 1 that it was missed.
int main()
{
    const int failed = zarnbench::RunWithOleAndGdiPlus(&Run);
    return failed ? failed : (gGoalMet ? 0 : 1);
}
