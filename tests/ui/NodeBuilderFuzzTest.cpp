// The builder over hostile definitions: thousands of mutated copies of one
// dialog definition, as text (bytes flipped, cut, duplicated, markup and
// references inserted) and as property lists (counts of 0, 4294967295 and
// past the entries, values of the wrong kind, entries copied under other
// indices, deep nesting), grids and arrangements among them. Each copy builds
// or raises ZarnError within a time limit, and every node the id map names
// belongs to the tree built.
#include "TestSupport.h"

#include "MutatedInputs.h"
#include "ThreadCpuTime.h"

#include "UI_NodeArchive.h"
#include "UI_SubView.h"
#include "UI_TextButton.h"

#include "PinxelInterfaces.h"
#include "StartupShutdownGdiPlus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;

namespace {

// One node of the definition: the adapter, the id, the children.
struct Part {
    // A name that finds no adapter drops the part together with its whole subtree, because
    // MakeTree returns before it looks at the children.
    const char* adapter;
    // Becomes the node's id, and also the caption where the node is a UI_TextButton.
    const char* id;
    std::vector<Part> children;
};

// A dialog of the library's own classes; names no adapter knows are left
// out, so the definition holds what the library registers.
const Part& Dialog()
{
    static const Part dialog = {
        "zarnui::ui::UI_LayoutView",
        "dialog",
        {{"zarnui::controls::UI_StaticText", "title", {}},
         {"zarnui::ui::UI_SubView",
          "body",
          {{"zarnui::controls::UI_Checkbox", "check", {}},
           {"zarnui::controls::UI_RadioGroup",
            "group",
            {{"zarnui::controls::UI_RadioButton", "one", {}}, {"zarnui::controls::UI_RadioButton", "two", {}}}},
           {"zarnui::controls::UI_OutlineBox", "box", {{"zarnui::controls::UI_StaticText", "inBox", {}}}},
           {"zarnui::controls::UI_SplitterView",
            "split",
            {{"zarnui::ui::UI_SubView", "left", {}}, {"zarnui::ui::UI_SubView", "right", {}}}},
           {"zarnui::controls::UI_ScrollView", "scroll", {{"zarnui::controls::UI_StaticText", "scrolled", {}}}},
           {"zarnui::controls::UI_Slider", "slider", {}},
           {"zarnui::ui::UI_GridView",
            "grid",
            {{"zarnui::controls::UI_StaticText", "cellText", {}}, {"zarnui::controls::UI_Checkbox", "cellCheck", {}}}},
           {"zarnui::ui::UI_ArrangementView",
            "arranged",
            {{"zarnui::controls::UI_TextButton", "arrangedButton", {}},
             {"zarnui::ui::UI_ArrangementView", "nestedArrangement", {{"zarnui::controls::UI_StaticText", "deep", {}}}}}},
           {"zarnui::controls::UI_Popup", "popup", {}}}},
         {"zarnui::controls::UI_TextButton", "OK", {}},
         {"zarnui::controls::UI_TextButton", "Cancel", {}}}};
    return dialog;
}

// Makes the part's nodes through their adapters, keeping every tag.
intrusive_ptr<UI_NodeTag> MakeTree(const Part& part, std::vector<intrusive_ptr<UI_NodeTag>>& tags)
{
    const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16(part.adapter));
    if (!adapter)
        return intrusive_ptr<UI_NodeTag>();
    intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
    // An adapter may answer with a tag that holds no node. Such a tag is dropped before it is
    // stored, so every entry in tags has a node.
    if (!tag->GetNode())
        return intrusive_ptr<UI_NodeTag>();
    // The handle a child's tag has in the loop below ends with that turn. This entry keeps a
    // reference until DialogDefinition has written the archive.
    tags.push_back(tag);
    const intrusive_ptr<UI_Node>& node = tag->GetNode();
    node->UI_SetNodeID(part.id);
    node->UI_SetLocalRectF(RectT<float>(0, 0, 60, 20));
    if (controls::UI_TextButton* button = dynamic_cast<controls::UI_TextButton*>(node.get()))
        button->SetText(AsciiToUTF16(part.id));
    // Null for an adapter whose nodes take no children. The child parts are still made and their
    // tags kept, but they are attached to nothing and so stay out of the tree.
    const UI_NodeAdapterBase* holder = adapter->GetContainerAdapter();
    for (const Part& child : part.children)
        if (intrusive_ptr<UI_NodeTag> childTag = MakeTree(child, tags))
            if (holder)
                holder->ChildPushBack(node, childTag->GetNode());
    return tag;
}

UTF8String DialogDefinition()
{
    // Declared before the archive, so the tags are released only after GetAsXML has produced the
    // text.
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    intrusive_ptr<UI_NodeTag> root = MakeTree(Dialog(), tags);
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    archive->BuildFromRootNode(root, UI_NodeIDNames());
    return archive->GetAsXML();
}

// Every list in the definition, the definition first.
std::vector<PropList*> ListsOf(PropList& definition)
{
    // Walks breadth first over a vector that grows while it is read, hence the index and not an
    // iterator. With two sublists in the definition the size goes from 1 to 3, and turns 1 and 2
    // then look inside them. The result is never empty, and its pointers reach into the
    // definition, so they hold only until a list is replaced or removed.
    std::vector<PropList*> lists(1, &definition);
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (const UTF8String& key : lists[i]->GetKeys())
            if (PropList* sub = lists[i]->GetSubList(key))
                lists.push_back(sub);
    return lists;
}

// Structural mutations of a definition, the same sequence for the same seed.
class MutatedDefinitions {
public:
    MutatedDefinitions(const PropList& base, std::uint32_t seed) : mBase(base), mRandom(seed) {}

    // Applies one to three mutations to a fresh copy of the base, so changes add up within a copy
    // but not from one copy to the next. Description tells of the latest copy only and has to be
    // read before the next call.
    PropList Next()
    {
        PropList copy = mBase;
        mDescription.clear();
        for (int m = 1 + int(Below(3)); m > 0; --m)
            Mutate(copy);
        return copy;
    }
    const std::string& Description() const { return mDescription; }

private:
    // A number from 0 to n - 1, so Below(3) gives 0, 1 or 2. For n of 0 it answers 0 without a
    // draw, which avoids a division by zero.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::size_t(mRandom() % n); }

    void Mutate(PropList& definition)
    {
        // Gathered anew for each mutation, since the one before may have replaced or removed lists
        // that older pointers led to.
        std::vector<PropList*> lists = ListsOf(definition);
        PropList& list = *lists[Below(lists.size())];
        const std::vector<UTF8String> keys = list.GetKeys();
        // A copy, so the name is still good for the description after the entry is gone. An empty
        // list has no key to draw; "count" stands in, and the cases that set a value then add an
        // entry.
        const UTF8String key = keys.empty() ? UTF8String("count") : keys[Below(keys.size())];
        // Cases 0 and 1 share one body, so a changed count comes up in two draws of nine and each
        // other mutation in one.
        switch (Below(9)) {
        case 0:
        case 1: {
            // Only the number changes; the entries beside it stay, so the count may fall short of
            // them or run past them. 4294967295 is the largest 32-bit value, where adding one
            // wraps to 0, and 2147483648 is the first that no signed 32-bit integer holds.
            static const std::uint32_t counts[] = {0, 1, 2, 7, 100, 65536, 2147483648u, 4294967294u, 4294967295u};
            const std::uint32_t count = counts[Below(sizeof counts / sizeof counts[0])];
            list.SetUInt32("count", count);
            mDescription += " count " + std::to_string(count);
            break;
        }
        // The draw does not look at the kind the key holds now, so at times a text merely gives
        // way to another text.
        case 2: { // another kind under the key
            switch (Below(7)) {
            case 0: list.SetInt32(key, -1); break;
            case 1: list.SetString(key, "x"); break;
            case 2: list.SetFloat(key, std::nanf("")); break;
            case 3: list.SetDouble(key, 1e308); break;
            case 4: list.NewSubList(key); break;
            case 5: list.SetUString(key, AsciiToUTF16("zarnui::controls::UI_TextButton")); break;
            default: list.SetBool(key, true); break;
            }
            mDescription += " kind of " + key;
            break;
        }
        case 3: // a value gone
            list.Remove(key);
            mDescription += " removed " + key;
            break;
        case 4: { // an entry copied under another index, or a name that only looks like one
            // A key that holds no list leaves the definition alone and adds nothing to the
            // description. A copy whose only mutation ends here is the base unchanged.
            if (const PropList* sub = list.GetSubList(key)) {
                static const char* const indices[] = {"child-0", "child-1", "child-9", "child-4294967295",
                                                      "section-0", "section-5", "child-01", "section--1"};
                const char* index = indices[Below(sizeof indices / sizeof indices[0])];
                // Copied out first: sub points into the list about to be written, and the drawn
                // index may be the very key it came from.
                const PropList entry = *sub;
                list.SetSubList(index, entry);
                mDescription += std::string(" copied ") + key + " to " + index;
            }
            break;
        }
        case 5: { // a section or node of another adapter
            static const char* const names[] = {"zarnui::ui::UI_Node", "zarnui::ui::UI_SubView",
                                                "zarnui::ui::UI_TransformSubView",
                                                "zarnui::controls::UI_SplitterView",
                                                "zarnui::controls::UI_TextButton", "zarnui::controls::UI_Popup",
                                                "zarnui::controls::UI_ScrollBar", "no::Such", ""};
            const char* name = names[Below(sizeof names / sizeof names[0])];
            // The key is fixed and not drawn from the list, so a name can also turn up in a list
            // that had none, such as a list of children.
            list.SetUString(Below(2) ? "adapter" : "sectionName", AsciiToUTF16(name));
            mDescription += std::string(" adapter ") + name;
            break;
        }
        case 6: { // nested nodes, within the bound or past it
            const int levels = Below(2) ? 30 : 70;
            PropList* at = &list;
            // One level puts four lists inside one another: children, child-0, sections and
            // section-0. 30 levels therefore go 120 lists deep and 70 levels 280.
            for (int i = 0; i < levels; ++i) {
                PropList* children = at->NewSubList("children");
                children->SetUInt32("count", 1);
                PropList* node = children->NewSubList("child-0");
                node->SetUString("adapter", AsciiToUTF16("zarnui::ui::UI_SubView"));
                PropList* sections = node->NewSubList("sections");
                sections->SetUInt32("count", 1);
                // The next turn hangs its children in this section, which is what makes the nodes
                // nest and not stand side by side.
                at = sections->NewSubList("section-0");
                at->SetUString("sectionName", AsciiToUTF16("zarnui::ui::UI_SubView"));
            }
            mDescription += " nested " + std::to_string(levels) + " levels";
            break;
        }
        // The factory in MutatedDefinitionsBuildOrRaise answers "Nothing" with null and the other
        // names with a UI_SubView.
        case 7: { // a class name for the host's factory, which may make no node
            static const char* const classes[] = {"HostPanel", "Nothing", ""};
            const char* name = classes[Below(sizeof classes / sizeof classes[0])];
            list.SetUString("className", AsciiToUTF16(name));
            mDescription += std::string(" class ") + name;
            break;
        }
        default: { // a number out of the usual range
            // Written as a float whatever the key held before, so this can change the kind as well
            // as the value.
            static const float values[] = {-1e30f, -1, 0, 1e30f, INFINITY};
            list.SetFloat(key, values[Below(sizeof values / sizeof values[0])]);
            mDescription += " number at " + key;
            break;
        }
        }
    }

    PropList mBase;
    std::mt19937 mRandom;
    std::string mDescription;
};

// Collects the addresses of the root and all nodes below it; a null root gives an empty set. The
// pending nodes are kept in a vector and not in recursive calls, so deeply nested definitions do
// not deepen the call stack.
std::set<const UI_Node*> NodesOfTree(UI_Node* root)
{
    std::set<const UI_Node*> nodes;
    std::vector<UI_Node*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        UI_Node* node = pending.back();
        pending.pop_back();
        nodes.insert(node);
        for (UI_Container::iterator it = node->ChildBegin(); it != node->ChildEnd(); ++it)
            pending.push_back(it->get());
    }
    return nodes;
}

// Builds or raises ZarnError; what is named belongs to the tree.
::testing::AssertionResult BuildsOrRaises(const std::function<intrusive_ptr<UI_Node>(UI_NodeIDMap&)>& build,
                                          bool& built)
{
    // Turns true only when build returns. A null root counts as built too.
    built = false;
    UI_NodeIDMap ids;
    // Lives outside the try so that the tree is still held while the names are compared. For the
    // archive rounds it is the lambda's result that carries the tree out, as the local archive
    // ends there.
    intrusive_ptr<UI_Node> root;
    try {
        root = build(ids);
        built = true;
    } catch (const zarncore::config::ZarnError&) {
        // A read that raises hands back no root, so there would be no tree to which a name left in
        // the map could belong.
        if (!ids.empty())
            return ::testing::AssertionFailure() << "a read that raised named nodes";
        return ::testing::AssertionSuccess();
    } catch (const std::exception& e) {
        // A std::bad_alloc or std::length_error, as a huge count might cause, is a failure here
        // and does not pass for a refusal.
        return ::testing::AssertionFailure() << "raised a foreign exception: " << e.what();
    }
    // Empty for a null root, so a build without a tree passes only if it named nothing.
    const std::set<const UI_Node*> inTree = NodesOfTree(root.get());
    for (const UI_NodeIDMap::value_type& entry : ids)
        if (!inTree.count(entry.second))
            return ::testing::AssertionFailure() << "\"" << entry.first << "\" names a node outside the tree";
    return ::testing::AssertionSuccess();
}

class NodeBuilderFuzz : public ::testing::Test {
protected:
    NodeBuilderFuzz() : supplier(pinxel::NewOSSupplier()) { MakeLibraryAdapters(); }

    // Declared before the supplier, so it is constructed first and destroyed after the supplier's
    // reference is released.
    utility::StartupShutdownGdiPlus gdiplus;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
};

} // namespace

TEST_F(NodeBuilderFuzz, MutatedTextsBuildOrRaise)
{
    const UTF8String base = DialogDefinition();
    {
        UI_NodeIDMap ids;
        ASSERT_TRUE(UI_NodeBuilder(base).Build(supplier.get(), ids, UI_NodeFactory()));
        // The unchanged definition has to build first, or the mutated copies would prove little.
        // Dialog lists 25 ids; asking for ten leaves room for parts whose adapters are not
        // registered.
        ASSERT_GE(ids.size(), 10u) << base;
    }
    zarntest::MutatedInputs inputs(base, 20);
    zarntest::HangGuard guard(std::chrono::seconds(20));
    int built = 0, raised = 0;
    for (int round = 0; round < 1000; ++round) {
        const std::string text = inputs.Next();
        guard.Start(inputs.Description());
        bool ok = false;
        ASSERT_TRUE(BuildsOrRaises(
            [&](UI_NodeIDMap& ids) { return UI_NodeBuilder(text).Build(supplier.get(), ids, UI_NodeFactory()); }, ok))
            << inputs.Description();
        guard.Done();
        (ok ? built : raised)++;
    }
    // Both outcomes must occur: if every copy raised, the check of names against the tree would
    // never run.
    EXPECT_GT(built, 0);
    EXPECT_GT(raised, 0);
}

TEST_F(NodeBuilderFuzz, MutatedDefinitionsBuildOrRaise)
{
    PropList base;
    zarncore::proplist::utils::ReadPropList(DialogDefinition(), base);
    MutatedDefinitions definitions(base, 21);
    // Makes a plain subview for any class an entry names, whatever its
    // adapter: the adapters must leave nodes of other classes alone.
    const UI_NodeFactory factory = [](const UTF16String& className) -> intrusive_ptr<UI_Node> {
        if (className == AsciiToUTF16("Nothing"))
            return intrusive_ptr<UI_Node>();
        return new UI_SubView;
    };
    zarntest::HangGuard guard(std::chrono::seconds(20));
    // Processor time: a loaded machine stretches the wall time many times.
    const zarntest::ThreadCpuTimer cpu;
    int built = 0, raised = 0;
    for (int round = 0; round < 1000; ++round) {
        const PropList definition = definitions.Next();
        guard.Start(definitions.Description());
        bool ok = false;
        // Half through an archive the host keeps, which must also write the
        // tree it read.
        ASSERT_TRUE(BuildsOrRaises(
            [&](UI_NodeIDMap& ids) {
                // Odd rounds go through text and the builder with the factory. Even rounds use the
                // archive: round 2 with the factory, round 0 without, and so on by fours.
                if (round % 2)
                    return UI_NodeBuilder(definition.GetAsXML()).Build(supplier.get(), ids, factory);
                intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive(supplier.get(), false));
                archive->BuildFromPropList(definition, ids, round % 4 ? factory : UI_NodeFactory());
                if (archive->NodeBegin() == archive->NodeEnd() || !*archive->NodeBegin())
                    return intrusive_ptr<UI_Node>();
                // Writing happens after the read has filled ids, so a ZarnError raised here fails
                // the round whenever the tree named a node. The text itself is not compared.
                archive->BuildFromRootNode(*archive->NodeBegin(), UI_NodeIDNames());
                archive->GetAsXML();
                return (*archive->NodeBegin())->GetNode();
            },
            ok))
            << definitions.Description();
        guard.Done();
        (ok ? built : raised)++;
    }
    EXPECT_GT(built, 0);
    EXPECT_GT(raised, 0);
    // An average of 30 milliseconds a round, with the mutating, the writing and the checks counted
    // in.
    EXPECT_LT(cpu.Seconds(), 30) << "seconds of processor time for 1000 definitions";
}
