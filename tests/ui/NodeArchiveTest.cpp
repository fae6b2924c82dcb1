// The node archive and builder: reading layout definitions into trees (node
// tags, id map, sections, children, auto layout, finalising), writing trees
// back, the builder's resource path and errors, and the bounds that keep
// hostile definitions cheap: counts, nesting, ids of nodes read into no tree.
//
// A small adapter family of the test's own keeps the archive's rules apart
// from any library adapter's keys.
#include "TestSupport.h"
#include "ThreadCpuTime.h"

#include "UI_NodeArchive.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"
#include "UI_TextButton.h"

#include "PinxelInterfaces.h"
#include "ResourceManager.h"
#include "StartupShutdownGdiPlus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;

namespace {

// What the family's hooks saw, in order: "finalize <id>", "layout <id>".
std::vector<std::string>& Log()
{
    // One log serves the whole test process, since the adapters are statics with no fixture to
    // write to. SetUp empties it, and a test that reads it more than once empties it again between
    // reads; otherwise lines of an earlier read would stay in front of the expected ones.
    static std::vector<std::string> log;
    return log;
}

// The node level: "id" as the node id, written always; absent empties it.
class NodeLevel : public UI_NodeAdapterBase {
public:
    // The root of the level chain: no level below it (nullptr) and no children held. It overrides
    // no CreateNode either, so an entry that names this adapter directly yields an empty tag.
    NodeLevel() : UI_NodeAdapterBase(AsciiToUTF16("archivetest::Node"), nullptr, false, false) {}
    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override
    {
        // The result of Get is not looked at. With no "id" key the local string stays empty and
        // still goes to the node, replacing whatever id the node was constructed with. The cases
        // with only a listed id depend on that empty start.
        UTF8String id;
        list.Get("id", id);
        node->UI_SetNodeID(id);
    }

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override
    {
        list.SetString("id", node->UI_GetNodeID());
    }
};

const NodeLevel& Node()
{
    // A function-local static is constructed on the first call, so an adapter exists only once
    // something has asked for it. The levels above take &Node() in their constructors, which makes
    // this one complete before them and destroyed after them.
    static const NodeLevel adapter;
    return adapter;
}

// The test levels make views of their own class, so that lookups of the
// library's classes in the same process never find them.
class ArchiveTestView : public UI_SubView {};

// A subview level that holds children: "auto" turns its auto layout on (which
// then needs a drawing context, as the library's does), "raise" makes
// applying the section fail.
class ViewLevel : public UI_NodeAdapterBase {
public:
    ViewLevel() : ViewLevel("archivetest::View", true) {}
    // The name is a parameter so that Single and Drop can reuse these hooks under names of their
    // own. They too sit directly on the Node level rather than on View. The last argument decides
    // whether the level's "children" list is read and written.
    ViewLevel(const char* name, bool holds) : UI_NodeAdapterBase(AsciiToUTF16(name), &Node(), true, holds) {}

    void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const override
    {
        bool raise = false;
        // Raises only when the key is present and true, and does so before the node's flags are
        // touched. Callers of this path expect the error pair 105, 25, the same pair as for a
        // layout without a drawing context.
        if (list.Get("raise", raise) && raise)
            zarncore::debug::ContractViolation("section", "archivetest", 1);
        bool on = false;
        // As with the id, an absent "auto" leaves the local false, so applying the section
        // switches the flag off instead of keeping the node's earlier setting.
        list.Get("auto", on);
        // The cast is unchecked: a node given to this level must be a UI_SubView. ArchiveTestView
        // derives from it, and the factory used in these tests returns plain UI_SubView objects.
        UI_SubView* view = static_cast<UI_SubView*>(node.get());
        Flags<unsigned char> flags = view->UI_GetSubViewLayoutFlags();
        // Only bit 0x01 changes. The flags are read from the view, altered and stored back so that
        // the other layout bits survive.
        flags.Set(0x01, on);
        view->UI_SetSubViewLayoutFlags(flags);
    }
    bool AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node>) const override
    {
        // The flag is tested before the context. A view with auto layout off therefore passes with
        // a null context and leaves no line in the log, which lets most tests here use an archive
        // without a supplier.
        if (!static_cast<UI_SubView*>(node.get())->UI_GetSubViewLayoutFlags().IsSet(0x01))
            return true;
        if (!context)
            zarncore::debug::ContractViolation("inPinxel != 0", "ui/src/UI_LayoutView", 267);
        // Logged only after both checks, so a "layout" line means that auto layout was on and a
        // context was at hand.
        Log().push_back("layout " + node->UI_GetNodeID());
        return true;
    }
    void Finalize(intrusive_ptr<UI_Node> node) const override { Log().push_back("finalize " + node->UI_GetNodeID()); }

protected:
    void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const override
    {
        // Written even when false, just as WriteEntry does. The round-trip tests compare whole
        // lists, so leaving out a false value would make them differ.
        list.SetBool("auto", static_cast<UI_SubView*>(node.get())->UI_GetSubViewLayoutFlags().IsSet(0x01));
    }
    intrusive_ptr<UI_Node> CreateNode() const override { return new ArchiveTestView; }
};

const ViewLevel& View()
{
    static const ViewLevel adapter;
    return adapter;
}

// A leaf over the view level: its own level holds no children, so the writer
// puts none out, while the reader still reads a "children" list from the
// view section.
class LeafLevel : public UI_NodeAdapterBase {
public:
    // The false at the end marks this level as holding no children, while the View level it is
    // chained to still holds them. The chain comes from the &View() argument, not from C++
    // inheritance.
    LeafLevel() : UI_NodeAdapterBase(AsciiToUTF16("archivetest::Leaf"), &View(), true, false) {}
    // This class derives from the adapter base, not from ViewLevel, so it needs its own hook to
    // show up in the log. The expected logs have one line per node: a leaf does not also produce
    // the line of its view level.
    void Finalize(intrusive_ptr<UI_Node> node) const override { Log().push_back("finalize " + node->UI_GetNodeID()); }

protected:
    intrusive_ptr<UI_Node> CreateNode() const override { return new ArchiveTestView; }
};

const LeafLevel& Leaf()
{
    static const LeafLevel adapter;
    return adapter;
}

// Holds one child at a time, as a splitter's pane: a later child replaces the
// earlier one, which then belongs to no tree.
class SingleLevel : public ViewLevel {
public:
    SingleLevel() : ViewLevel("archivetest::Single", true) {}
    void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const override
    {
        // ChildBegin is asked for again on each pass because the removal changes the list being
        // walked. The old child goes before the new one is added, so with children "first" and
        // "second" only "second" is left in the pane.
        while (parent->ChildBegin() != parent->ChildEnd())
            parent->ChildRemove(*parent->ChildBegin());
        parent->ChildPushBack(child);
    }
};

const SingleLevel& Single()
{
    static const SingleLevel adapter;
    return adapter;
}

// Reads its children and attaches none.
class DropLevel : public ViewLevel {
public:
    DropLevel() : ViewLevel("archivetest::Drop", true) {}
    // The empty body is the point: the child entries are still read and their ids collected, but
    // the nodes get no parent. This yields named nodes outside the tree, which the id map has to
    // leave out.
    void ChildPushBack(intrusive_ptr<UI_Node>, intrusive_ptr<UI_Node>) const override {}
};

const DropLevel& Drop()
{
    static const DropLevel adapter;
    return adapter;
}

// ---- definitions written by hand

// A node entry of the given adapter with one section per level of the test
// chain; extra keys go into section 0.
struct Entry {
    std::string adapter;
    std::string id;
    std::vector<Entry> children;
    // Ends up as "auto" in the View section, whatever the entry's adapter is.
    bool autoLayout = false;
    // Written beside "adapter" on the entry itself, not in a section. Empty means that the key is
    // left out.
    std::string listedID; // "UI_Node_ID"
};

Entry E(const std::string& adapter, const std::string& id, std::vector<Entry> children = {})
{
    // Auto layout and the listed id keep their defaults here; a test that needs them sets the
    // fields on the returned entry.
    Entry e;
    e.adapter = adapter;
    e.id = id;
    e.children = std::move(children);
    return e;
}

// The output must match what the archive's writer produces key for key, because the round-trip
// tests compare Definition(tree) with the parsed text. A leaf "x" becomes section-0 Leaf,
// section-1 View with auto false, section-2 Node with id "x", and count 3.
void WriteEntry(const Entry& e, PropList& list)
{
    list.SetUString("adapter", zarncore::utility::UTF8to16(e.adapter));
    if (!e.listedID.empty())
        list.SetString("UI_Node_ID", e.listedID);
    PropList* sections = list.NewSubList("sections");
    std::vector<std::string> names;
    // Sections run from the entry's own level down to Node. A View entry has two, so its id is in
    // section-1; a Leaf, Single, Drop or unknown adapter has three, so its id is in section-2.
    // Tests that reach into a definition by section number rely on this.
    if (e.adapter != "archivetest::View" && e.adapter != "archivetest::Node")
        names.push_back(e.adapter);
    names.push_back("archivetest::View");
    names.push_back("archivetest::Node");
    for (std::size_t i = 0; i < names.size(); ++i) {
        PropList* section = sections->NewSubList("section-" + std::to_string(i));
        section->SetUString("sectionName", zarncore::utility::UTF8to16(names[i]));
        // An empty id leaves the key out instead of writing an empty string, so an entry can carry
        // a listed id alone.
        if (names[i] == "archivetest::Node" && !e.id.empty())
            section->SetString("id", e.id);
        if (names[i] == "archivetest::View")
            section->SetBool("auto", e.autoLayout);
        // As the writer does: a holding level lists its children, if none.
        const bool holds = e.adapter == "archivetest::View" || e.adapter == "archivetest::Single" ||
                           e.adapter == "archivetest::Drop";
        // Section 0 belongs to the entry's own level, so that is where its children go. An empty
        // holding view still gets a list with count 0, while a leaf gets none. An unknown adapter
        // with children gets one too, to show that they are not read.
        if (i == 0 && (holds || !e.children.empty())) {
            PropList* children = section->NewSubList("children");
            for (std::size_t c = 0; c < e.children.size(); ++c)
                WriteEntry(e.children[c], *children->NewSubList("child-" + std::to_string(c)));
            children->SetUInt32("count", std::uint32_t(e.children.size()));
        }
    }
    sections->SetUInt32("count", std::uint32_t(names.size()));
}

PropList Definition(const Entry& root)
{
    PropList definition;
    definition.SetUInt32("UINodeArchive", 1);
    WriteEntry(root, *definition.NewSubList("root"));
    return definition;
}

// The children list in section 0 of the root entry.
PropList& RootChildren(PropList& definition)
{
    // Returns a reference into the definition, so changes made through it alter the caller's list.
    // No step is checked for null: the definition must have a root whose section 0 carries a
    // children list, as a View entry's does.
    return *definition.GetSubList("root")->GetSubList("sections")->GetSubList("section-0")->GetSubList("children");
}

// The node ids of the archive's tags, "-" for an empty tag.
std::vector<std::string> TagIDs(const UI_NodeArchive& archive)
{
    std::vector<std::string> ids;
    for (UI_NodeArchive::NodeIterator it = archive.NodeBegin(); it != archive.NodeEnd(); ++it)
        ids.push_back(*it ? (*it)->GetNode()->UI_GetNodeID() : std::string("-"));
    return ids;
}

std::vector<std::string> ChildIDs(const UI_Node& node)
{
    std::vector<std::string> ids;
    for (UI_Container::const_iterator it = node.ChildBegin(); it != node.ChildEnd(); ++it)
        ids.push_back((*it)->UI_GetNodeID());
    return ids;
}

std::vector<std::string> MapIDs(const UI_NodeIDMap& map)
{
    std::vector<std::string> ids;
    // Each string pairs the key with the id of the node it points at, since the two can differ:
    // "Listed=OKButton" is a node found under its listed id that kept its own. The map does not
    // own its nodes, so they must still be alive here.
    for (const UI_NodeIDMap::value_type& entry : map)
        ids.push_back(entry.first + "=" + entry.second->UI_GetNodeID());
    return ids;
}

intrusive_ptr<UI_Node> RootOf(const UI_NodeArchive& archive)
{
    // Null both for an archive with no tags and for one whose first tag is empty, so callers can
    // test a single pointer for "no root was made".
    return archive.NodeBegin() == archive.NodeEnd() || !*archive.NodeBegin() ? intrusive_ptr<UI_Node>()
                                                                              : (*archive.NodeBegin())->GetNode();
}

// Resources held in memory; a missing one raises as the library's own do.
class MemoryResources : public utility::ResourceManager {
public:
    std::map<std::wstring, std::string> xml;
    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override
    {
        auto found = xml.find(name.w_str());
        // The type has to match as well as the name; asking for "Dialog" under a type other than
        // "xml" raises just as an unknown name does.
        if (type != AsciiToUTF16("xml") || found == xml.end())
            utility::ThrowUnableToAccessResource();
        // The bytes are handed over as they are, with no terminating zero, so the reader has to go
        // by the vector's size.
        out->assign(found->second.begin(), found->second.end());
    }
    bool HasBinary(const UTF16String& name, const UTF16String&) const override { return xml.count(name.w_str()) != 0; }
    void DisplayCursor(int) const override {}
};

class NodeArchiveTest : public ::testing::Test {
protected:
    // Definitions refer to adapters by name, and the static adapters do not exist before their
    // first call. Calling Leaf() also constructs View() and Node() through its chain.
    // "archivetest::Missing" has no class here, which is what makes it unknown.
    void SetUp() override
    {
        Leaf();
        Single();
        Drop();
        Log().clear();
    }
};

} // namespace

TEST_F(NodeArchiveTest, TagsComeRootFirstThenInPostOrderWithEmptyEntriesForChildrenNotMade)
{
    struct Case {
        const char* name;
        Entry root;
        std::vector<std::string> tags;
        std::vector<std::string> rootChildren;
    };
    // In the first case the root's tag comes at once, A1 and A2 close before A, and B follows:
    // root, A1, A2, A, B. A child that cannot be made leaves an empty tag but no gap among the
    // root's children. An unknown root leaves a single empty tag, and its child is not read.
    const Case cases[] = {
        {"root, A (A1, A2), B",
         E("archivetest::View", "root",
           {E("archivetest::View", "A", {E("archivetest::Leaf", "A1"), E("archivetest::Leaf", "A2")}),
            E("archivetest::Leaf", "B")}),
         {"root", "A1", "A2", "A", "B"},
         {"A", "B"}},
        {"an unknown middle child",
         E("archivetest::View", "root",
           {E("archivetest::Leaf", "first"), E("archivetest::Missing", "middle"), E("archivetest::Leaf", "third")}),
         {"root", "first", "-", "third"},
         {"first", "third"}},
        {"a child of an adapter that makes no node",
         E("archivetest::View", "root", {E("archivetest::Node", "bare"), E("archivetest::Leaf", "made")}),
         {"root", "-", "made"},
         {"made"}},
        {"an unknown root", E("archivetest::Missing", "root", {E("archivetest::Leaf", "child")}), {"-"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new archive and a new map for each case, so that no tag or id of the case before can
        // satisfy an expectation.
        intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
        UI_NodeIDMap ids;
        archive->BuildFromPropList(Definition(c.root), ids, UI_NodeFactory());
        EXPECT_EQ(c.tags, TagIDs(*archive));
        if (intrusive_ptr<UI_Node> root = RootOf(*archive))
            EXPECT_EQ(c.rootChildren, ChildIDs(*root));
        else
            EXPECT_TRUE(ids.empty());
    }
}

TEST_F(NodeArchiveTest, TheTopLevelKeysAndIndexedEntriesFollowTheFormatsReadingRules)
{
    struct Case {
        const char* name;
        void (*change)(PropList& definition);
        // An empty list is a different result from "none": it means that a root was made and has
        // no children.
        std::vector<std::string> rootChildren; // "none" when no root is made
    };
    const Case cases[] = {
        {"as written", [](PropList&) {}, {"c0", "c1", "c2"}},
        {"no format marker", [](PropList& d) { d.Remove("UINodeArchive"); }, {"c0", "c1", "c2"}},
        {"format marker 7", [](PropList& d) { d.SetUInt32("UINodeArchive", 7); }, {"c0", "c1", "c2"}},
        {"no root", [](PropList& d) { d.Remove("root"); }, {"none"}},
        {"root of the wrong kind", [](PropList& d) { d.SetInt32("root", 1); }, {"none"}},
        {"child-1 missing below count 3", [](PropList& d) { RootChildren(d).Remove("child-1"); }, {"c0", "c2"}},
        {"count 0", [](PropList& d) { RootChildren(d).SetUInt32("count", 0); }, {}},
        {"count of the wrong kind", [](PropList& d) { RootChildren(d).SetInt32("count", 3); }, {}},
        {"count 2 leaves child-2 unread", [](PropList& d) { RootChildren(d).SetUInt32("count", 2); }, {"c0", "c1"}},
        {"count 4294967295",
         [](PropList& d) { RootChildren(d).SetUInt32("count", 4294967295u); },
         {"c0", "c1", "c2"}},
        {"keys that only look like indices",
         [](PropList& d) {
             // The keys put in below include a leading zero, a sign, a space, trailing text, no
             // digits, a capital letter and numbers beyond 32 bits. 4294967296 is 2^32, which
             // would wrap to 0 in a 32-bit index. Each carries a valid child, so a key wrongly
             // accepted would show up as an extra c0.
             PropList& children = RootChildren(d);
             const PropList copy = *children.GetSubList("child-0");
             for (const char* key : {"child-00", "child-+1", "child- 1", "child-1x", "child-", "child-4294967296",
                                     "Child-1", "child-99999999999"})
                 children.SetSubList(key, copy);
             // The largest count, so that no key is turned away merely for lying at or above the
             // count.
             children.SetUInt32("count", 4294967295u);
         },
         {"c0", "c1", "c2"}},
        {"indices in number order, not key order",
         [](PropList& d) {
             PropList& children = RootChildren(d);
             // A copy of child-0 with its own id. In key order "child-10" would come between
             // "child-1" and "child-2"; in number order it comes last. The count of 11 just admits
             // index 10, and the unused indices 3 to 9 are skipped.
             PropList late = *children.GetSubList("child-0");
             // The entry is a leaf, so its Node section, which carries the id, is section-2.
             late.GetSubList("sections")->GetSubList("section-2")->SetString("id", "c10");
             children.SetSubList("child-10", late);
             children.SetUInt32("count", 11);
         },
         {"c0", "c1", "c2", "c10"}},
        {"a child entry of the wrong kind", [](PropList& d) { RootChildren(d).SetInt32("child-1", 5); }, {"c0", "c2"}},
        {"sections given in another order",
         [](PropList& d) {
             PropList& sections = *d.GetSubList("root")->GetSubList("sections");
             // The first section is copied by value because the next statement overwrites it.
             // After the swap the View section with the children is at section-1 and is still
             // applied, so sections are matched by name and not by position.
             const PropList first = *sections.GetSubList("section-0");
             sections.SetSubList("section-0", *sections.GetSubList("section-1"));
             sections.SetSubList("section-1", first);
         },
         {"c0", "c1", "c2"}},
        {"an unknown section is skipped",
         [](PropList& d) {
             // For a View root section-1 is the Node section. Renaming it costs the root its id
             // only; the children are in section-0 and are still read.
             d.GetSubList("root")->GetSubList("sections")->GetSubList("section-1")->SetUString(
                 "sectionName", AsciiToUTF16("archivetest::Unknown"));
         },
         {"c0", "c1", "c2"}},
    };
    const Entry tree = E("archivetest::View", "root",
                         {E("archivetest::Leaf", "c0"), E("archivetest::Leaf", "c1"), E("archivetest::Leaf", "c2")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList definition = Definition(tree);
        c.change(definition);
        intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
        UI_NodeIDMap ids;
        // Started after the definition is built, so that only the read is measured. The limit is
        // aimed at the cases with count 4294967295: trying every index below it would take over
        // four billion lookups, while reading the entries that are present takes next to no time.
        const zarntest::ThreadCpuTimer cpu;
        archive->BuildFromPropList(definition, ids, UI_NodeFactory());
        EXPECT_LT(cpu.Seconds(), 1);
        intrusive_ptr<UI_Node> root = RootOf(*archive);
        // No root means no children to compare, so the case ends here, before the assertion that
        // needs one.
        if (c.rootChildren == std::vector<std::string>{"none"}) {
            EXPECT_FALSE(root);
            continue;
        }
        ASSERT_TRUE(root);
        EXPECT_EQ(c.rootChildren, ChildIDs(*root));
    }
}

TEST_F(NodeArchiveTest, ChildrenAreReadFromEverySectionWhoseLevelHoldsThem)
{
    // The leaf's own level holds none; its view section does.
    PropList definition = Definition(E("archivetest::Leaf", "leaf"));
    // For a leaf section-1 is the View section and section-2 the Node section. WriteEntry puts
    // children in section-0 only, so the list is added by hand.
    PropList* view = definition.GetSubList("root")->GetSubList("sections")->GetSubList("section-1");
    PropList* children = view->NewSubList("children");
    WriteEntry(E("archivetest::Leaf", "inner"), *children->NewSubList("child-0"));
    children->SetUInt32("count", 1);
    // A "children" list in a section whose level holds none is not read.
    PropList* node = definition.GetSubList("root")->GetSubList("sections")->GetSubList("section-2");
    // The same list under the Node level. Were it read as well, "inner" would appear twice among
    // the children and the tags.
    node->SetSubList("children", *children);

    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    UI_NodeIDMap ids;
    archive->BuildFromPropList(definition, ids, UI_NodeFactory());
    ASSERT_TRUE(RootOf(*archive));
    EXPECT_EQ(std::vector<std::string>{"inner"}, ChildIDs(*RootOf(*archive)));
    EXPECT_EQ((std::vector<std::string>{"leaf", "inner"}), TagIDs(*archive));
}

TEST_F(NodeArchiveTest, IdsComeFromTheNodeSectionOrTheListedIdAndNameOnlyNodesOfTheTree)
{
    struct Case {
        const char* name;
        Entry root;
        std::vector<std::string> map;       // id=node id of the entry's node
        std::vector<std::string> rootChildren;
    };
    // With its own id empty, WriteEntry leaves "id" out, and the listed id is the only name the
    // node can get.
    Entry listed = E("archivetest::Leaf", "");
    listed.listedID = "Listed";
    Entry both = E("archivetest::Leaf", "OKButton");
    both.listedID = "Listed";
    Entry single = E("archivetest::Single", "pane", {E("archivetest::Leaf", "first"), E("archivetest::Leaf", "second")});
    Entry superseded = E("archivetest::Leaf", "first");
    superseded.listedID = "FirstPane";
    // The pane's first child now has an id and a listed id. Neither "first" nor "FirstPane" may
    // appear in the map once the second child has taken its place.
    single.children[0] = superseded;
    const Case cases[] = {
        {"an id in the node section", E("archivetest::View", "root", {E("archivetest::Leaf", "OKButton")}),
         {"OKButton=OKButton", "root=root"}, {"OKButton"}},
        {"only a listed id", E("archivetest::View", "root", {listed}), {"Listed=Listed", "root=root"}, {"Listed"}},
        {"both: the node keeps its own and is named under both", E("archivetest::View", "root", {both}),
         {"Listed=OKButton", "OKButton=OKButton", "root=root"}, {"OKButton"}},
        {"a later entry replaces an earlier one",
         E("archivetest::View", "root", {E("archivetest::Leaf", "twin"), E("archivetest::View", "twin")}),
         {"root=root", "twin=twin"}, {"twin", "twin"}},
        {"a superseded pane is not named", E("archivetest::View", "root", {single}),
         {"pane=pane", "root=root", "second=second"}, {"pane"}},
        {"children left unattached are not named",
         E("archivetest::View", "root", {E("archivetest::Drop", "drop", {E("archivetest::Leaf", "lost")})}),
         {"drop=drop", "root=root"}, {"drop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
        UI_NodeIDMap ids;
        archive->BuildFromPropList(Definition(c.root), ids, UI_NodeFactory());
        EXPECT_EQ(c.map, MapIDs(ids));
        ASSERT_TRUE(RootOf(*archive));
        EXPECT_EQ(c.rootChildren, ChildIDs(*RootOf(*archive)));
        // Every entry names a node the caller's tree still holds.
        intrusive_ptr<UI_Node> root = RootOf(*archive);
        // The archive goes first because its tags hold nodes too. From here on the root alone
        // keeps the tree alive, so an entry for a node outside the tree could no longer be hidden
        // by a tag.
        archive.reset();
        for (const UI_NodeIDMap::value_type& entry : ids) {
            const UI_Node* node = entry.second;
            // Climbs from the named node through its parents. The walk ends at the root for a node
            // of the tree and at null for one that is not attached, which the check below then
            // reports with the id.
            while (node && node != root.get())
                node = node->UI_GetParentNode();
            EXPECT_EQ(root.get(), node) << entry.first;
        }
    }

    // An id's last entry wins while reading; when it names a node of no
    // tree, the id is left out rather than naming the earlier node.
    Entry lost = E("archivetest::View", "root",
                   {E("archivetest::Leaf", "twin"), E("archivetest::Drop", "drop", {E("archivetest::Leaf", "twin")})});
    // The attached "twin" is read first and the one inside the drop second, so the second holds
    // the name while reading. Since it has no parent, the expected map has no "twin" at all.
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    UI_NodeIDMap ids;
    archive->BuildFromPropList(Definition(lost), ids, UI_NodeFactory());
    EXPECT_EQ((std::vector<std::string>{"drop=drop", "root=root"}), MapIDs(ids));
}

TEST_F(NodeArchiveTest, TheCallersMapIsAddedToOnSuccessAndLeftAsItWasWhenAReadRaises)
{
    intrusive_ptr<UI_Node> kept(new UI_SubView);
    UI_NodeIDMap ids;
    // "old" matches nothing in the definition and has to stay; "root" does and has to move to the
    // new node. The node was given no id, which is why its entry prints as old=UI_SubView, the id
    // it starts with.
    ids["old"] = kept.get();
    ids["root"] = kept.get();

    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    archive->BuildFromPropList(Definition(E("archivetest::View", "root", {E("archivetest::Leaf", "a")})), ids,
                               UI_NodeFactory());
    EXPECT_EQ((std::vector<std::string>{"a=a", "old=UI_SubView", "root=root"}), MapIDs(ids)) << "filled, never cleared";

    // The failing section comes after the first child was read and named.
    PropList failing = Definition(E("archivetest::View", "other", {E("archivetest::Leaf", "b"), E("archivetest::Leaf", "c")}));
    // child-1 is the leaf "c" and its section-1 the View section, where "raise" is looked at. By
    // then "b" has been read, so a reader that wrote straight into the caller's map would leave
    // "b" behind.
    RootChildren(failing).GetSubList("child-1")->GetSubList("sections")->GetSubList("section-1")->SetBool("raise", true);
    const UI_NodeIDMap before = ids;
    EXPECT_TRUE(zarntest::RaisesError([&] { archive->BuildFromPropList(failing, ids, UI_NodeFactory()); }, 105, 25));
    // The comparison covers keys and pointers, so "root" must still point at the node of the
    // earlier read and not at one from the failed read.
    EXPECT_EQ(before, ids);
}

TEST_F(NodeArchiveTest, TheRootIsLaidOutOnlyWithADrawingContextAndThenFinalisedAfterItsChildren)
{
    Entry root = E("archivetest::View", "root",
                   {E("archivetest::View", "A", {E("archivetest::Leaf", "A1")}), E("archivetest::Leaf", "B")});
    // Only the root has auto layout on. The other views return from AutoLayout before they log or
    // need a context.
    root.autoLayout = true;

    // No supplier, so no drawing context: the auto layout's contract stops
    // the read.
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    UI_NodeIDMap ids;
    EXPECT_TRUE(zarntest::RaisesError([&] { archive->BuildFromPropList(Definition(root), ids, UI_NodeFactory()); },
                                      105, 25));
    EXPECT_TRUE(ids.empty());
    // Layout comes before finalising, so a layout that raises leaves the log without a single
    // "finalize" line.
    EXPECT_TRUE(Log().empty()) << "nothing finalised";

    struct Case {
        const char* name;
        bool autoLayout;
        bool skip;
        bool supplier;
        std::vector<std::string> log;
    };
    // The skipped case has auto layout on and no supplier, the very combination that raised above.
    // It passes only because the archive's second argument leaves the layout step out.
    const Case cases[] = {
        {"auto layout off", false, false, false, {"finalize A1", "finalize A", "finalize B", "finalize root"}},
        {"skipped", true, true, false, {"finalize A1", "finalize A", "finalize B", "finalize root"}},
        {"with a supplier", true, false, true,
         {"layout root", "finalize A1", "finalize A", "finalize B", "finalize root"}},
    };
    // Declared before the supplier so that it is destroyed after it: locals go in reverse order,
    // and GDI+ has to stay started while objects built on it exist.
    utility::StartupShutdownGdiPlus gdiplus;
    intrusive_ptr<pinxel::SupplierInterface> supplier(pinxel::NewOSSupplier());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        root.autoLayout = c.autoLayout;
        archive = new UI_NodeArchive(c.supplier ? supplier.get() : nullptr, c.skip);
        archive->BuildFromPropList(Definition(root), ids, UI_NodeFactory());
        EXPECT_EQ(c.log, Log());
    }

    // The leaf's level holds no children: finalising does not go below it.
    Log().clear();
    PropList definition = Definition(E("archivetest::Leaf", "leaf"));
    PropList* children =
        definition.GetSubList("root")->GetSubList("sections")->GetSubList("section-1")->NewSubList("children");
    WriteEntry(E("archivetest::Leaf", "inner"), *children->NewSubList("child-0"));
    children->SetUInt32("count", 1);
    archive = new UI_NodeArchive;
    archive->BuildFromPropList(definition, ids, UI_NodeFactory());
    EXPECT_EQ(std::vector<std::string>{"finalize leaf"}, Log());
}

TEST_F(NodeArchiveTest, TheFactoryMakesNodesOfNamedClassesAndTheirTagsKeepTheClassName)
{
    std::vector<std::string> asked;
    // Records each request before answering. "Nothing" gets a null node, to show that a refusal is
    // final and that the adapter is not asked for a node instead.
    UI_NodeFactory factory = [&](const UTF16String& className) -> intrusive_ptr<UI_Node> {
        asked.push_back(zarncore::utility::UTF16to8(className));
        if (className == AsciiToUTF16("Nothing"))
            return intrusive_ptr<UI_Node>();
        return new UI_SubView;
    };
    PropList definition = Definition(
        E("archivetest::View", "root", {E("archivetest::Leaf", "made"), E("archivetest::Leaf", "none"),
                                        E("archivetest::Leaf", "plain")}));
    // The class name is on the child entry, beside "adapter". The root and "plain" have none, so
    // the factory is not asked about them.
    RootChildren(definition).GetSubList("child-0")->SetUString("className", AsciiToUTF16("HostPanel"));
    RootChildren(definition).GetSubList("child-1")->SetUString("className", AsciiToUTF16("Nothing"));

    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    UI_NodeIDMap ids;
    archive->BuildFromPropList(definition, ids, factory);
    EXPECT_EQ((std::vector<std::string>{"HostPanel", "Nothing"}), asked);
    // The refused child keeps its place as an empty tag, as a child of an unknown adapter does.
    EXPECT_EQ((std::vector<std::string>{"root", "made", "-", "plain"}), TagIDs(*archive));
    const UI_Node* made = ids["made"];
    // The node came from the factory but is still registered with the adapter its entry names, and
    // that adapter applies its sections.
    EXPECT_EQ(&Leaf(), UI_NodeAdapterBase::GetAdapterForNode(made));
    EXPECT_EQ(AsciiToUTF16("HostPanel"), UI_NodeAdapterBase::GetClassNameForNode(made));

    // Without a factory the adapter makes the node and the class name stays.
    archive = new UI_NodeArchive;
    archive->BuildFromPropList(definition, ids, UI_NodeFactory());
    EXPECT_EQ((std::vector<std::string>{"root", "made", "none", "plain"}), TagIDs(*archive));
    EXPECT_EQ(AsciiToUTF16("Nothing"), UI_NodeAdapterBase::GetClassNameForNode(ids["none"]));

    // The tags keep the nodes registered only while the archive lives.
    intrusive_ptr<UI_Node> root = RootOf(*archive);
    archive.reset();
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForNode(root.get()));
}

TEST_F(NodeArchiveTest, WritingThenReadingKeepsAdaptersSectionsAndChildOrder)
{
    Entry tree = E("archivetest::View", "root",
                   {E("archivetest::Leaf", "x"), E("archivetest::View", "y", {E("archivetest::Leaf", "y1")}),
                    E("archivetest::Leaf", "z")});
    tree.autoLayout = true;
    utility::StartupShutdownGdiPlus gdiplus;
    intrusive_ptr<pinxel::SupplierInterface> supplier(pinxel::NewOSSupplier());
    intrusive_ptr<UI_NodeArchive> first(new UI_NodeArchive(supplier.get(), false));
    UI_NodeIDMap ids;
    first->BuildFromPropList(Definition(tree), ids, UI_NodeFactory());
    // Added straight to the node, past the archive. The comparison with the definition further
    // down would show an extra child if the writer put it out.
    RootOf(*first)->ChildPushBack(new UI_SubView); // registered by no tag: left out
    // The first tag is the root's because the root's tag is placed before those of its children.
    first->BuildFromRootNode(*first->NodeBegin(), UI_NodeIDNames());
    const UTF8String written = first->GetAsXML();

    PropList parsed;
    zarncore::proplist::utils::ReadPropList(written, parsed);
    // The whole list is compared, so a lost section, a changed key or a moved child anywhere in
    // the tree shows up.
    EXPECT_EQ(Definition(tree), parsed) << written;

    intrusive_ptr<UI_NodeArchive> second(new UI_NodeArchive(supplier.get(), false));
    UI_NodeIDMap secondIDs;
    second->BuildFromXML(written, secondIDs, UI_NodeFactory());
    EXPECT_EQ(TagIDs(*first), TagIDs(*second));
    for (auto a = first->NodeBegin(), b = second->NodeBegin(); a != first->NodeEnd(); ++a, ++b)
        EXPECT_EQ((*a)->GetAdapter(), (*b)->GetAdapter());
    second->BuildFromRootNode(*second->NodeBegin(), UI_NodeIDNames());
    // A second pass over the same tree must give identical text, so reading and writing again
    // neither adds nor drops anything.
    EXPECT_EQ(written, second->GetAsXML());

    // The class name of a node made for one is written with it.
    PropList named = Definition(E("archivetest::Leaf", "n"));
    // No factory is given, so the adapter makes the node. The class name must be written back even
    // though no class of that name was used.
    named.GetSubList("root")->SetUString("className", AsciiToUTF16("HostPanel"));
    second->BuildFromPropList(named, secondIDs, UI_NodeFactory());
    second->BuildFromRootNode(*second->NodeBegin(), UI_NodeIDNames());
    PropList back;
    zarncore::proplist::utils::ReadPropList(second->GetAsXML(), back);
    EXPECT_EQ(named, back);
}

TEST_F(NodeArchiveTest, TheWriterListsOnlyRegisteredChildrenIndexedFromZero)
{
    intrusive_ptr<UI_NodeTag> root(new UI_NodeTag(new UI_SubView, &View(), UTF16String()));
    // Keeps the tags alive until the writing is done. A node counts as registered only while its
    // tag exists, so a tag dropped in the loop would make its child vanish from the output.
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    for (const char* id : {"a", "unregistered", "b", "c"}) {
        intrusive_ptr<UI_Node> child(new UI_SubView);
        child->UI_SetNodeID(id);
        root->GetNode()->ChildPushBack(child);
        // The child without a tag is the second of four. Numbering by position would give child-0,
        // child-2 and child-3; the expected keys run without a gap.
        if (std::string(id) != "unregistered")
            tags.push_back(new UI_NodeTag(child, &Leaf(), UTF16String()));
    }
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    archive->BuildFromRootNode(root, UI_NodeIDNames());
    PropList written;
    zarncore::proplist::utils::ReadPropList(archive->GetAsXML(), written);
    const PropList& children = RootChildren(written);
    EXPECT_EQ((std::vector<UTF8String>{"child-0", "child-1", "child-2", "count"}), children.GetKeys());
    std::uint32_t count = 0;
    EXPECT_TRUE(children.Get("count", count));
    EXPECT_EQ(3u, count);
    UTF8String id;
    // "b" is the third child of the node but the second one written, so it is found at child-1.
    children.GetSubList("child-1")->GetSubList("sections")->GetSubList("section-2")->Get("id", id);
    EXPECT_EQ("b", id);

    // A leaf's level holds no children: none are written below it.
    archive->BuildFromRootNode(tags[0], UI_NodeIDNames());
    // The list still holds the result of the earlier read, so the comparison passes only if
    // reading replaces the contents instead of merging into them.
    zarncore::proplist::utils::ReadPropList(archive->GetAsXML(), written);
    EXPECT_EQ(Definition(E("archivetest::Leaf", "a")), written);

    // Two separate preconditions are checked: the tag must not be null, and the tag must have a
    // node. Both failures have to come before the archive's written list is replaced.
    EXPECT_TRUE(zarntest::RaisesError([&] { archive->BuildFromRootNode(nullptr, UI_NodeIDNames()); }, 105, 25));
    intrusive_ptr<UI_NodeTag> empty(new UI_NodeTag(nullptr, &View(), UTF16String()));
    EXPECT_TRUE(zarntest::RaisesError([&] { archive->BuildFromRootNode(empty, UI_NodeIDNames()); }, 105, 25));
    zarncore::proplist::utils::ReadPropList(archive->GetAsXML(), written);
    EXPECT_EQ(Definition(E("archivetest::Leaf", "a")), written) << "the written list stays";
}

TEST_F(NodeArchiveTest, DefinitionsFortyLevelsDeepReadAndWriteAndDeeperListsAreRefusedFirst)
{
    // Forty nested levels, each with a sibling leaf.
    auto chain = [](int levels) {
        Entry root = E("archivetest::View", "level0");
        // Points at the view that receives the next pair. Its address is taken after both children
        // are pushed, because the second push may move the first. A view's own vector is not
        // touched again once the pointer has moved below it.
        Entry* at = &root;
        for (int i = 1; i < levels; ++i) {
            at->children.push_back(E("archivetest::Leaf", "leaf" + std::to_string(i)));
            at->children.push_back(E("archivetest::View", "level" + std::to_string(i)));
            at = &at->children.back();
        }
        return Definition(root);
    };
    const PropList deep = chain(40);
    const UTF8String text = deep.GetAsXML();
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    UI_NodeIDMap ids;
    archive->BuildFromXML(text, ids, UI_NodeFactory());
    // Forty views and thirty-nine leaves, as the outermost level has no sibling leaf. All ids
    // differ, so the map and the tags have the same size.
    EXPECT_EQ(79u, ids.size());
    const std::vector<std::string> tags = TagIDs(*archive);
    ASSERT_EQ(79u, tags.size());
    EXPECT_EQ("level0", tags[0]);
    // Each leaf is read before its sibling view and closes at once, so leaf1 to leaf39 take tags 1
    // to 39. The views close from the inside out: level39 is tag 40 and level1 is tag 78.
    EXPECT_EQ("leaf1", tags[1]);
    EXPECT_EQ("leaf39", tags[39]);
    EXPECT_EQ("level39", tags[40]) << "the deepest view closes first";
    EXPECT_EQ("level1", tags[78]);
    archive->BuildFromRootNode(*archive->NodeBegin(), UI_NodeIDNames());
    EXPECT_EQ(text, archive->GetAsXML());

    // Four lists a level: seventy levels pass the core's bound. Built in
    // code, such a list is refused before anything changes.
    const PropList deeper = chain(70);
    // Writing such a list raises 41, while the read below raises 40.
    EXPECT_TRUE(zarntest::RaisesError([&] { deeper.GetAsXML(); }, 105, 41));
    const std::vector<std::string> before = TagIDs(*archive);
    UI_NodeIDMap untouched;
    EXPECT_TRUE(zarntest::RaisesError([&] { archive->BuildFromPropList(deeper, untouched, UI_NodeFactory()); },
                                      105, 40));
    EXPECT_TRUE(untouched.empty());
    EXPECT_EQ(before, TagIDs(*archive)) << "the tags of the earlier read stay";
    // Half of the text is not well formed. The constructor parses it, so the error comes when the
    // builder is made and not at the first Build.
    EXPECT_TRUE(zarntest::RaisesError([&] { UI_NodeBuilder builder(text.substr(0, text.size() / 2)); }, 105, 40));
}

TEST_F(NodeArchiveTest, TheBuilderBuildsAFreshTreeEachTimeAndLoadsFromResources)
{
    const UTF8String text =
        Definition(E("archivetest::View", "root", {E("archivetest::Leaf", "OK"), E("archivetest::Leaf", "Cancel")}))
            .GetAsXML();
    intrusive_ptr<UI_NodeBuilder> builder(new UI_NodeBuilder(text));
    UI_NodeIDMap ids;
    // The text is parsed once in the constructor, and each Build makes new nodes from it. The
    // caller's pointer is the owner of the tree; the map holds plain pointers into it.
    intrusive_ptr<UI_Node> one = builder->Build(nullptr, ids, UI_NodeFactory());
    intrusive_ptr<UI_Node> two = builder->Build(nullptr, ids, UI_NodeFactory());
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(two.get(), ids["root"]) << "the later build's entries replace";
    EXPECT_EQ(nullptr, UI_NodeAdapterBase::GetAdapterForNode(two.get())) << "the temporary archive is gone";
    // The one reference is the local pointer. A higher count would mean that the archive or the
    // map still held the root.
    EXPECT_EQ(1, two->GetReferenceCount());

    // An unknown root adapter, and below it a definition with no root at all, give a null result
    // and not an error.
    EXPECT_FALSE(UI_NodeBuilder(Definition(E("archivetest::Missing", "root")).GetAsXML())
                     .Build(nullptr, ids, UI_NodeFactory()));
    EXPECT_FALSE(UI_NodeBuilder(PropList().GetAsXML()).Build(nullptr, ids, UI_NodeFactory()));

    MemoryResources resources;
    resources.xml[L"Dialog"] = text;
    intrusive_ptr<UI_Node> stale(new UI_SubView);
    ids.clear();
    // An entry that no loaded node matches. Build only adds to the map, whereas LoadViewFromXML
    // replaces what it holds, so this entry must be gone afterwards.
    ids["stale"] = stale.get();
    intrusive_ptr<UI_Node> loaded =
        UI_NodeBuilder::LoadViewFromXML(resources, nullptr, AsciiToUTF16("Dialog"), ids, UI_NodeFactory());
    ASSERT_TRUE(loaded);
    EXPECT_EQ((std::vector<std::string>{"Cancel=Cancel", "OK=OK", "root=root"}), MapIDs(ids)) << "replaced";

    struct Case {
        const char* name;
        const char* resource;
        // Empty means that nothing is stored under the resource name, which makes it the absent
        // resource.
        std::string text;
        long code;
    };
    // Cutting twenty characters off the end breaks the closing markup. The third text drops
    // everything before the first "<prop.map" and puts a new prolog with a document type in front;
    // its body is intact, so the document type alone is what gets it refused.
    const Case cases[] = {
        {"a missing resource", "Other", "", 20},
        {"malformed text", "Bad", text.substr(0, text.size() - 20), 40},
        {"a document type", "Typed",
         "<?xml version=\"1.0\"?><!DOCTYPE prop.map [<!ENTITY e 'x'>]>" + text.substr(text.find("<prop.map")), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty())
            resources.xml[zarncore::utility::UTF8to16(c.resource).w_str()] = c.text;
        const UI_NodeIDMap before = ids;
        EXPECT_TRUE(zarntest::RaisesError(
            [&] { UI_NodeBuilder::LoadViewFromXML(resources, nullptr, AsciiToUTF16(c.resource), ids, UI_NodeFactory()); },
            105, c.code));
        // The map is replaced only once a load has succeeded. After a failure it still has the
        // entries of the last view that did load.
        EXPECT_EQ(before, ids);
        // Code 40 marks the cases whose text itself is refused. The archive's own XML entry must
        // refuse them too; the absent resource has no text to try.
        if (c.code == 40) {
            intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
            EXPECT_TRUE(zarntest::RaisesError([&] { archive->BuildFromXML(c.text, ids, UI_NodeFactory()); }, 105, 40));
        }
    }
    // WriteEntry spells this key as a literal, so this check ties the definitions written by hand
    // to the name the archive uses.
    EXPECT_EQ("UI_Node_ID", UI_NodeArchive::GetIDPropertyName());
}

TEST_F(NodeArchiveTest, LibraryAdaptersBuildAndWriteByTheSameRules)
{
    // The lookups by name below find an adapter only if it already exists, so this has to come
    // first.
    MakeLibraryAdapters();
    const UI_NodeAdapterBase* transform =
        UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("zarnui::ui::UI_TransformSubView"));
    const UI_NodeAdapterBase* textButton =
        UI_NodeAdapterBase::GetAdapterForName(AsciiToUTF16("zarnui::controls::UI_TextButton"));
    ASSERT_TRUE(transform && textButton);

    // A transform subview of a subview, a text button and another subview.
    std::vector<intrusive_ptr<UI_NodeTag>> tags(1, transform->CreateObject());
    tags[0]->GetNode()->UI_SetNodeID("root");
    for (const char* id : {"first", "OK", "third"}) {
        tags.push_back(std::string(id) == "OK" ? textButton->CreateObject() : GetUI_SubViewAdapter()->CreateObject());
        tags.back()->GetNode()->UI_SetNodeID(id);
        tags[0]->GetNode()->ChildPushBack(tags.back()->GetNode());
    }
    // Index 2 is the "OK" child, the only one made by the text button's adapter, so the cast fits
    // it and no other.
    static_cast<controls::UI_TextButton*>(tags[2]->GetNode().get())->SetText(AsciiToUTF16("OK"));
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive);
    archive->BuildFromRootNode(tags[0], UI_NodeIDNames());
    const UTF8String written = archive->GetAsXML();
    PropList definition;
    zarncore::proplist::utils::ReadPropList(written, definition);

    const PropList& buttonSections = *RootChildren(definition).GetSubList("child-1")->GetSubList("sections");
    std::vector<std::string> names;
    // GetSubList gives null for the first number not present, and that ends the loop. It therefore
    // also relies on the sections being numbered from 0 without a gap.
    for (std::uint32_t i = 0; const PropList* section = buttonSections.GetSubList("section-" + std::to_string(i)); ++i) {
        UTF16String name;
        section->Get("sectionName", name);
        names.push_back(zarncore::utility::UTF16to8(name));
    }
    // One section for each level, from the button's own class down to the node: the order that
    // WriteEntry imitates for the test adapters.
    EXPECT_EQ((std::vector<std::string>{"zarnui::controls::UI_TextButton", "zarnui::controls::UI_Button",
                                        "zarnui::controls::UI_InteractiveControlView",
                                        "zarnui::controls::UI_ControlView", "zarnui::ui::UI_SubView",
                                        "zarnui::ui::UI_Node"}),
              names);

    // Read back by an archive of the host's: the same tree, the same text.
    intrusive_ptr<UI_NodeArchive> reread(new UI_NodeArchive);
    UI_NodeIDMap ids;
    reread->BuildFromXML(written, ids, UI_NodeFactory());
    EXPECT_EQ((std::vector<std::string>{"root", "first", "OK", "third"}), TagIDs(*reread));
    // The three children have no children of their own, so reading order equals attaching order
    // and the same index fits both lists.
    for (std::size_t i = 0; i < tags.size(); ++i)
        EXPECT_EQ(tags[i]->GetAdapter(), (*(reread->NodeBegin() + i))->GetAdapter());
    reread->BuildFromRootNode(*reread->NodeBegin(), UI_NodeIDNames());
    EXPECT_EQ(written, reread->GetAsXML());

    struct Case {
        const char* name;
        void (*change)(PropList& definition);
        bool withSupplier;
        // A value other than 0 is the second number of the expected error, and the two lists after
        // it are then not used.
        long raises; // 0: reads
        std::vector<std::string> tags;
        std::vector<std::string> map;
    };
    const Case cases[] = {
        {"an unknown middle child", [](PropList& d) {
             // child-1 is the text button. Its sections stay as they were, but with an unknown
             // adapter name the node is not made, and "OK" appears neither among the tags nor in
             // the map.
             RootChildren(d).GetSubList("child-1")->SetUString("adapter", AsciiToUTF16("no::Such"));
         }, false, 0, {"root", "first", "-", "third"}, {"first=first", "root=root", "third=third"}},
        {"an id in the node section and a listed one", [](PropList& d) {
             // A plain subview has two sections, so its node section with the id is section-1.
             // Without that id the third child takes its name from the listed one.
             PropList& third = *RootChildren(d).GetSubList("child-2");
             third.GetSubList("sections")->GetSubList("section-1")->Remove("id");
             third.SetString("UI_Node_ID", "Listed");
             RootChildren(d).GetSubList("child-0")->GetSubList("sections")->GetSubList("section-1")->SetString(
                 "id", "OKButton");
         }, false, 0, {"root", "OKButton", "OK", "Listed"},
         {"Listed=Listed", "OK=OK", "OKButton=OKButton", "root=root"}},
        {"auto layout on without a drawing context", [](PropList& d) {
             // The root is a transform subview: section-0 is its own level and section-1 the
             // UI_SubView level, where "AutoLayout" is read.
             d.GetSubList("root")->GetSubList("sections")->GetSubList("section-1")->SetBool("AutoLayout", true);
         }, false, 25, {}, {}},
        {"auto layout on with a supplier", [](PropList& d) {
             d.GetSubList("root")->GetSubList("sections")->GetSubList("section-1")->SetBool("AutoLayout", true);
         }, true, 0, {"root", "first", "OK", "third"}, {"OK=OK", "first=first", "root=root", "third=third"}},
    };
    utility::StartupShutdownGdiPlus gdiplus;
    intrusive_ptr<pinxel::SupplierInterface> supplier(pinxel::NewOSSupplier());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a copy, so the definition written above serves all of them unaltered.
        PropList changed = definition;
        c.change(changed);
        intrusive_ptr<UI_NodeArchive> reader(c.withSupplier ? new UI_NodeArchive(supplier.get(), false)
                                                            : new UI_NodeArchive);
        UI_NodeIDMap map;
        if (c.raises) {
            EXPECT_TRUE(zarntest::RaisesError([&] { reader->BuildFromPropList(changed, map, UI_NodeFactory()); },
                                              105, c.raises));
            // The children were read before the root's layout raised, so their ids must not have
            // reached the caller's map.
            EXPECT_TRUE(map.empty());
            continue;
        }
        reader->BuildFromPropList(changed, map, UI_NodeFactory());
        EXPECT_EQ(c.tags, TagIDs(*reader));
        EXPECT_EQ(c.map, MapIDs(map));
    }
}
