// Layout definitions in and out: UI_NodeArchive reads a definition (a
// property list naming an adapter and its sections for every node) into a
// fresh node tree, and writes a tree of registered nodes back into that form;
// UI_NodeBuilder holds one parsed definition and builds a new tree from it on
// every call.
//
// The archive keeps a tag for every node it read, and the node registry knows
// a node's adapter only while its tag lives: a tree built by UI_NodeBuilder is
// no longer registered once Build returns. A host that wants to write a tree
// back keeps an archive of its own.
#pragma once

#include "UI_NodeAdapterBase.h"

#include <functional>
#include <map>
#include <vector>

namespace zarnui {
namespace pinxel {
class Pinxel;
class SupplierInterface;
class SurfaceInterface;
} // namespace pinxel
namespace utility {
class ResourceManager;
} // namespace utility

namespace ui {

// Node ids to nodes. Plain pointers: the map keeps no node alive, and after a
// read it names only nodes of the tree that read returned.
typedef std::map<const UTF8String, UI_Node*> UI_NodeIDMap;
// Makes the host's node for an entry's class name; may be empty.
typedef std::function<intrusive_ptr<UI_Node>(const UTF16String&)> UI_NodeFactory;
// Accepted by the writer for hosts that keep ids beside their nodes; not read.
typedef std::map<const UI_Node*, UTF8String*> UI_NodeIDNames;

class ZARNUI_API UI_NodeArchive : public RefCountedObject {
public:
    typedef std::vector<intrusive_ptr<UI_NodeTag>> NodeTagList;
    typedef NodeTagList::const_iterator NodeIterator;

    // No drawing context: a tree whose root lays itself out cannot be read.
    UI_NodeArchive();
    // Measures text through a 1 x 1 surface of the supplier, when it gives one.
    UI_NodeArchive(const pinxel::SupplierInterface* supplier, bool skipAutoLayout);
    ~UI_NodeArchive() override;
    UI_NodeArchive(const UI_NodeArchive&) = delete;
    UI_NodeArchive& operator=(const UI_NodeArchive&) = delete;

    // Reads a definition into a new tree; NodeBegin then gives the root's tag
    // (empty when no root could be made) and the tags of the other nodes,
    // each after its descendants. The ids the read finds are added to the map
    // (later entries replace earlier ones). A read that raises leaves the map
    // as it was; a definition nested deeper than the core's kMaxNesting
    // raises 105/40 before any node is made.
    void BuildFromPropList(const PropList& definition, UI_NodeIDMap& ids, const UI_NodeFactory& factory);
    // Parses the text first; malformed text raises the core's 105/40.
    void BuildFromXML(const UTF8String& text, UI_NodeIDMap& ids, const UI_NodeFactory& factory);
    // Writes the tree below the tag's node into the archive's own list,
    // replacing what it held; children without a registry entry are left out.
    void BuildFromRootNode(intrusive_ptr<UI_NodeTag> rootTag, const UI_NodeIDNames& ids);
    // The written definition as XML text (105/41 when it nests too deep).
    UTF8String GetAsXML() const;

    NodeIterator NodeBegin() const { return mNodeTags.begin(); }
    NodeIterator NodeEnd() const { return mNodeTags.end(); }

    // "UI_Node_ID", the optional key of a node entry naming its id.
    static const UTF8String& GetIDPropertyName();

private:
    class Reader;
    class Writer;

    // Destroyed in reverse: the drawing context, the surface, the tags
    // (which unregister their nodes), the list.
    PropList mPropList;
    NodeTagList mNodeTags;
    UI_NodeIDMap* mIDMap;
    pinxel::SurfaceInterface* mSurface;
    pinxel::Pinxel* mPinxel;
    bool mSkipAutoLayout;
};

class ZARNUI_API UI_NodeBuilder : public RefCountedObject {
public:
    // Parses the text; malformed text (a document type included) raises the
    // core's 105/40.
    explicit UI_NodeBuilder(const UTF8String& text);
    ~UI_NodeBuilder() override;
    UI_NodeBuilder(const UI_NodeBuilder&) = delete;
    UI_NodeBuilder& operator=(const UI_NodeBuilder&) = delete;

    // A new tree laid out with the supplier's text metrics; empty when the
    // definition has no root or its root could not be made.
    intrusive_ptr<UI_Node> Build(const pinxel::SupplierInterface* supplier, UI_NodeIDMap& ids,
                                 const UI_NodeFactory& factory) const;

    // Builds the resource of that name and of type "xml"; on success the map
    // holds exactly the ids of the new tree. A missing resource raises
    // 105/20 and leaves the map as it was.
    static intrusive_ptr<UI_Node> LoadViewFromXML(const utility::ResourceManager& resources,
                                                  const pinxel::SupplierInterface* supplier,
                                                  const UTF16String& name, UI_NodeIDMap& ids,
                                                  const UI_NodeFactory& factory);

private:
    PropList mDefinition;
};

} // namespace ui
} // namespace zarnui
