#include "UI_NodeArchive.h"

#include "PinxelInterfaces.h"
#include "ResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace zarnui {
namespace ui {

using zarncore::utility::AsciiToUTF16;

namespace {

const char kArchiveSource[] = "ui/src/UI_NodeArchive";

const char kSectionPrefix[] = "section-";
const char kChildPrefix[] = "child-";

// The index an indexed key names: the prefix, then decimal digits without
// leading zeros or sign. False for any other key.
bool IndexOfKey(const UTF8String& key, const char* prefix, std::size_t prefixLength, std::uint32_t& index)
{
    if (key.size() <= prefixLength || key.compare(0, prefixLength, prefix) != 0)
        return false;
    const std::size_t digits = key.size() - prefixLength;
    if (digits > 10 || (digits > 1 && key[prefixLength] == '0'))
        return false;
    std::uint64_t value = 0;
    for (std::size_t i = prefixLength; i < key.size(); ++i) {
        const char c = key[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value > 0xFFFFFFFFull)
        return false;
    index = std::uint32_t(value);
    return true;
}

// The entries "prefix<index>" of the list for every index below its "count",
// in index order, skipping missing and non-list entries. Walks the keys the
// list holds, so a huge count in a small list costs nothing.
template <std::size_t N>
void IndexedSubLists(const PropList& list, const char (&prefix)[N], std::vector<const PropList*>& out)
{
    out.clear();
    std::uint32_t count = 0;
    list.Get("count", count);
    if (count == 0)
        return;
    std::vector<std::pair<std::uint32_t, const PropList*>> found;
    for (const UTF8String& key : list.GetKeys()) {
        std::uint32_t index;
        if (!IndexOfKey(key, prefix, N - 1, index) || index >= count)
            continue;
        if (const PropList* sub = list.GetSubList(key))
            found.push_back(std::make_pair(index, sub));
    }
    std::sort(found.begin(), found.end(),
              [](const std::pair<std::uint32_t, const PropList*>& a,
                 const std::pair<std::uint32_t, const PropList*>& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (const auto& entry : found)
        out.push_back(entry.second);
}

UTF8String IndexedKey(const char* prefix, std::uint32_t index)
{
    UTF8String key(prefix);
    key += std::to_string(index);
    return key;
}

// Every node of the tree below the root, the root included.
std::set<const UI_Node*> NodesOfTree(UI_Node* root)
{
    std::set<const UI_Node*> nodes;
    std::vector<UI_Node*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        UI_Node* node = pending.back();
        pending.pop_back();
        if (!nodes.insert(node).second)
            continue;
        for (UI_Container::iterator it = node->ChildBegin(); it != node->ChildEnd(); ++it)
            pending.push_back(it->get());
    }
    return nodes;
}

// Holds the caller's map in the archive for the length of one read.
class ScHoldIDMap {
public:
    ScHoldIDMap(UI_NodeIDMap*& slot, UI_NodeIDMap& map) : mSlot(slot) { mSlot = &map; }
    ~ScHoldIDMap() { mSlot = nullptr; }
    ScHoldIDMap(const ScHoldIDMap&) = delete;
    ScHoldIDMap& operator=(const ScHoldIDMap&) = delete;

private:
    UI_NodeIDMap*& mSlot;
};

} // namespace

// ---- reading

// Reads one definition. How deep nodes nest comes from the input, so the
// nodes under way are kept on a work list rather than the call stack; each
// entry remembers which section it applies next and which children of that
// section are still to be read.
class UI_NodeArchive::Reader {
public:
    Reader(UI_NodeArchive& archive, const UI_NodeFactory& factory) : mArchive(archive), mFactory(factory) {}

    // The ids found, in the order they were entered; applied to the caller's
    // map only once the read has succeeded.
    UI_NodeIDMap mIDs;

    intrusive_ptr<UI_NodeTag> ReadRoot(const PropList& rootList)
    {
        intrusive_ptr<UI_NodeTag> rootTag = StartNode(rootList);
        if (!rootTag)
            return rootTag;
        while (!mOpen.empty()) {
            NodeFrame& frame = mOpen.back();
            if (frame.nextChild < frame.children.size()) {
                const PropList* childList = frame.children[frame.nextChild++];
                if (!StartNode(*childList))
                    mArchive.mNodeTags.push_back(intrusive_ptr<UI_NodeTag>());
                continue;
            }
            if (frame.nextSection < frame.sections.size()) {
                ApplySection(frame, *frame.sections[frame.nextSection++]);
                continue;
            }
            FinishNode(frame);
            intrusive_ptr<UI_NodeTag> done = std::move(frame.tag);
            mOpen.pop_back();
            if (mOpen.empty())
                break;
            // A child joins its parent only once it is read whole.
            mArchive.mNodeTags.push_back(done);
            NodeFrame& parent = mOpen.back();
            parent.childAdapter->ChildPushBack(parent.tag->GetNode(), done->GetNode());
        }
        return rootTag;
    }

private:
    struct NodeFrame {
        intrusive_ptr<UI_NodeTag> tag;
        UTF8String listedID; // the entry's "UI_Node_ID"
        std::vector<const PropList*> sections;
        std::size_t nextSection = 0;
        // The children of the section applied last, and its adapter.
        const UI_NodeAdapterBase* childAdapter = nullptr;
        std::vector<const PropList*> children;
        std::size_t nextChild = 0;
    };

    // Makes the entry's node and opens it for its sections; an empty tag
    // when the entry names no usable adapter or no node could be made.
    intrusive_ptr<UI_NodeTag> StartNode(const PropList& nodeList)
    {
        UTF16String adapterName;
        nodeList.Get("adapter", adapterName);
        const UI_NodeAdapterBase* adapter =
            adapterName.empty() ? nullptr : UI_NodeAdapterBase::GetAdapterForName(adapterName);
        if (!adapter)
            return intrusive_ptr<UI_NodeTag>();
        UTF16String className;
        nodeList.Get("className", className);

        intrusive_ptr<UI_NodeTag> tag;
        if (!className.empty() && mFactory) {
            intrusive_ptr<UI_Node> node = mFactory(className);
            if (!node)
                return intrusive_ptr<UI_NodeTag>();
            tag = new UI_NodeTag(node, adapter, className);
        } else {
            tag = adapter->CreateObject();
            if (!tag || !tag->GetNode())
                return intrusive_ptr<UI_NodeTag>();
            if (!className.empty())
                tag->SetClassName(className);
        }

        NodeFrame frame;
        frame.tag = tag;
        nodeList.Get(UI_NodeArchive::GetIDPropertyName(), frame.listedID);
        if (!frame.listedID.empty())
            mIDs[frame.listedID] = tag->GetNode().get();
        if (const PropList* sections = nodeList.GetSubList("sections"))
            IndexedSubLists(*sections, kSectionPrefix, frame.sections);
        mOpen.push_back(std::move(frame));
        return tag;
    }

    void ApplySection(NodeFrame& frame, const PropList& section)
    {
        UTF16String sectionName;
        section.Get("sectionName", sectionName);
        const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForName(sectionName);
        if (!adapter)
            return;
        const intrusive_ptr<UI_Node>& node = frame.tag->GetNode();
        adapter->SetProperties(node, section);
        adapter->Localize(node);
        frame.childAdapter = nullptr;
        frame.children.clear();
        frame.nextChild = 0;
        if (!adapter->CanHaveChildren())
            return;
        if (const PropList* children = section.GetSubList("children")) {
            IndexedSubLists(*children, kChildPrefix, frame.children);
            frame.childAdapter = adapter;
        }
    }

    void FinishNode(NodeFrame& frame)
    {
        UI_Node* node = frame.tag->GetNode().get();
        const UTF8String nodeID = node->UI_GetNodeID();
        if (!nodeID.empty())
            mIDs[nodeID] = node;
        else if (!frame.listedID.empty())
            node->UI_SetNodeID(frame.listedID);
    }

    UI_NodeArchive& mArchive;
    const UI_NodeFactory& mFactory;
    std::vector<NodeFrame> mOpen;
};

namespace {

// Each node's adapter finalises it after its children. The walk stops below
// a node that has no registry entry or whose adapter holds no children.
void FinalizeNodeTree(const intrusive_ptr<UI_Node>& root)
{
    struct Pending {
        intrusive_ptr<UI_Node> node;
        const UI_NodeAdapterBase* adapter;
    };
    std::vector<Pending> open;
    open.push_back(Pending{root, nullptr});
    while (!open.empty()) {
        if (const UI_NodeAdapterBase* adapter = open.back().adapter) {
            intrusive_ptr<UI_Node> node = std::move(open.back().node);
            open.pop_back();
            adapter->Finalize(node);
            continue;
        }
        const intrusive_ptr<UI_Node> node = open.back().node;
        const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForNode(node.get());
        if (!adapter) {
            open.pop_back();
            continue;
        }
        open.back().adapter = adapter;
        if (!adapter->CanHaveChildren())
            continue;
        std::vector<intrusive_ptr<UI_Node>> children(adapter->ChildBegin(node), adapter->ChildEnd(node));
        for (std::size_t i = children.size(); i > 0; --i)
            open.push_back(Pending{children[i - 1], nullptr});
    }
}

} // namespace

// ---- writing

// Writes one tree; the nodes under way are kept on a work list, as in the
// reader.
class UI_NodeArchive::Writer {
public:
    void WriteRoot(const intrusive_ptr<UI_Node>& node, const UI_NodeAdapterBase* adapter, PropList& rootList)
    {
        StartNode(node, adapter, rootList);
        while (!mOpen.empty()) {
            NodeFrame& frame = mOpen.back();
            if (frame.children) {
                if (frame.nextChild < frame.childNodes.size()) {
                    const intrusive_ptr<UI_Node> child = frame.childNodes[frame.nextChild++];
                    const UI_NodeAdapterBase* childAdapter = UI_NodeAdapterBase::GetAdapterForNode(child.get());
                    if (!childAdapter)
                        continue;
                    PropList* childList = frame.children->NewSubList(IndexedKey(kChildPrefix, frame.childrenWritten++));
                    StartNode(child, childAdapter, *childList);
                    continue;
                }
                frame.children->SetUInt32("count", frame.childrenWritten);
                frame.children = nullptr;
                frame.childNodes.clear();
                continue;
            }
            if (frame.nextAdapter) {
                WriteSection(frame);
                continue;
            }
            frame.sections->SetUInt32("count", frame.sectionsWritten);
            mOpen.pop_back();
        }
    }

private:
    struct NodeFrame {
        intrusive_ptr<UI_Node> node;
        PropList* sections = nullptr;
        const UI_NodeAdapterBase* nextAdapter = nullptr; // of the chain
        std::uint32_t sectionsWritten = 0;
        bool holdsChildren = false;
        // Children go into the first section whose level holds them; while
        // they are written, the list they go into.
        PropList* children = nullptr;
        std::vector<intrusive_ptr<UI_Node>> childNodes;
        std::size_t nextChild = 0;
        std::uint32_t childrenWritten = 0;
    };

    void StartNode(const intrusive_ptr<UI_Node>& node, const UI_NodeAdapterBase* adapter, PropList& nodeList)
    {
        const UTF16String className = UI_NodeAdapterBase::GetClassNameForNode(node.get());
        if (!className.empty())
            nodeList.SetUString("className", className);
        nodeList.SetUString("adapter", adapter->GetName());
        NodeFrame frame;
        frame.node = node;
        frame.sections = nodeList.NewSubList("sections");
        frame.nextAdapter = adapter;
        frame.holdsChildren = adapter->CanHaveChildren();
        mOpen.push_back(std::move(frame));
    }

    void WriteSection(NodeFrame& frame)
    {
        const UI_NodeAdapterBase* adapter = frame.nextAdapter;
        frame.nextAdapter = adapter->GetBaseAdapter();
        PropList* section = frame.sections->NewSubList(IndexedKey(kSectionPrefix, frame.sectionsWritten++));
        section->SetUString("sectionName", adapter->GetName());
        adapter->GetProperties(frame.node, *section, true);
        if (frame.holdsChildren && adapter->CanHaveChildren()) {
            frame.holdsChildren = false; // written once, into this section
            frame.children = section->NewSubList("children");
            frame.childNodes.assign(adapter->ChildBegin(frame.node), adapter->ChildEnd(frame.node));
            frame.nextChild = 0;
        }
    }

    std::vector<NodeFrame> mOpen;
};

// ---- UI_NodeArchive

UI_NodeArchive::UI_NodeArchive()
    : mIDMap(nullptr), mSurface(nullptr), mPinxel(nullptr), mSkipAutoLayout(false)
{
}

UI_NodeArchive::UI_NodeArchive(const pinxel::SupplierInterface* supplier, bool skipAutoLayout)
    : mIDMap(nullptr), mSurface(nullptr), mPinxel(nullptr), mSkipAutoLayout(skipAutoLayout)
{
    if (!supplier)
        return;
    pinxel::SurfaceInterface* surface = supplier->NewBitmapSurface(1, 1);
    if (!surface)
        return;
    surface->AddReference();
    mSurface = surface;
    try {
        // The context only measures; drawing objects are asked of the
        // supplier through it, which it never changes.
        mPinxel = new pinxel::Pinxel(const_cast<pinxel::SupplierInterface*>(supplier), mSurface);
    } catch (...) {
        mSurface->ReleaseReference();
        throw;
    }
}

UI_NodeArchive::~UI_NodeArchive()
{
    delete mPinxel;
    if (mSurface)
        mSurface->ReleaseReference();
}

const UTF8String& UI_NodeArchive::GetIDPropertyName()
{
    static const UTF8String name("UI_Node_ID");
    return name;
}

void UI_NodeArchive::BuildFromPropList(const PropList& definition, UI_NodeIDMap& ids, const UI_NodeFactory& factory)
{
    // The same bound as for text, checked before anything changes.
    zarncore::proplist::utils::RequireReadableNesting(definition);

    ScHoldIDMap hold(mIDMap, ids);
    mNodeTags.clear();
    std::uint32_t format = 0;
    definition.Get("UINodeArchive", format);
    const PropList* rootList = definition.GetSubList("root");
    if (!rootList)
        return;

    Reader reader(*this, factory);
    intrusive_ptr<UI_NodeTag> rootTag = reader.ReadRoot(*rootList);
    mNodeTags.insert(mNodeTags.begin(), rootTag);
    if (rootTag) {
        const intrusive_ptr<UI_Node> root = rootTag->GetNode();
        if (!mSkipAutoLayout) {
            for (const UI_NodeAdapterBase* adapter = rootTag->GetAdapter(); adapter;
                 adapter = adapter->GetBaseAdapter())
                if (adapter->AutoLayout(mPinxel, root, intrusive_ptr<UI_Node>()))
                    break;
        }
        FinalizeNodeTree(root);
    }

    // Nodes an adapter did not attach, or replaced, die with this archive:
    // only the returned tree's nodes may be named.
    const std::set<const UI_Node*> inTree = NodesOfTree(rootTag ? rootTag->GetNode().get() : nullptr);
    for (const UI_NodeIDMap::value_type& entry : reader.mIDs)
        if (inTree.count(entry.second))
            (*mIDMap)[entry.first] = entry.second;
}

void UI_NodeArchive::BuildFromXML(const UTF8String& text, UI_NodeIDMap& ids, const UI_NodeFactory& factory)
{
    PropList definition;
    zarncore::proplist::utils::ReadPropList(text, definition);
    BuildFromPropList(definition, ids, factory);
}

void UI_NodeArchive::BuildFromRootNode(intrusive_ptr<UI_NodeTag> rootTag, const UI_NodeIDNames&)
{
    if (!(rootTag && rootTag->GetNode() && rootTag->GetAdapter()))
        zarncore::debug::ContractViolation("inRootTag != 0 && inRootTag->GetNode() != 0", kArchiveSource, 231);
    mPropList.clear();
    mPropList.SetUInt32("UINodeArchive", 1);
    PropList* rootList = mPropList.NewSubList("root");
    Writer().WriteRoot(rootTag->GetNode(), rootTag->GetAdapter(), *rootList);
}

UTF8String UI_NodeArchive::GetAsXML() const
{
    return zarncore::proplist::utils::WritePropList(mPropList);
}

// ---- UI_NodeBuilder

UI_NodeBuilder::UI_NodeBuilder(const UTF8String& text)
{
    zarncore::proplist::utils::ReadPropList(text, mDefinition);
}

UI_NodeBuilder::~UI_NodeBuilder() {}

intrusive_ptr<UI_Node> UI_NodeBuilder::Build(const pinxel::SupplierInterface* supplier, UI_NodeIDMap& ids,
                                             const UI_NodeFactory& factory) const
{
    intrusive_ptr<UI_NodeArchive> archive(new UI_NodeArchive(supplier, false));
    archive->BuildFromPropList(mDefinition, ids, factory);
    if (archive->NodeBegin() == archive->NodeEnd() || !*archive->NodeBegin())
        return intrusive_ptr<UI_Node>();
    return (*archive->NodeBegin())->GetNode();
}

intrusive_ptr<UI_Node> UI_NodeBuilder::LoadViewFromXML(const utility::ResourceManager& resources,
                                                       const pinxel::SupplierInterface* supplier,
                                                       const UTF16String& name, UI_NodeIDMap& ids,
                                                       const UI_NodeFactory& factory)
{
    std::vector<char> bytes;
    resources.GetBinary(name, AsciiToUTF16("xml"), &bytes);
    const intrusive_ptr<UI_NodeBuilder> builder(new UI_NodeBuilder(UTF8String(bytes.begin(), bytes.end())));
    UI_NodeIDMap fresh;
    intrusive_ptr<UI_Node> root = builder->Build(supplier, fresh, factory);
    ids.swap(fresh);
    return root;
}

} // namespace ui
} // namespace zarnui
