// Layout adapters: one process-wide object per node class that can appear in
// a layout definition. An adapter knows its class's registered name, makes
// new nodes of the class, and lists, writes, reads and localises the
// properties of exactly its own class level; the levels below are handled by
// its base adapter, so adapters form chains that mirror the node classes
// (text button, button, interactive control, control, subview, node).
//
// Two registries live here: adapters by name (every adapter enters itself
// when constructed) and nodes by address (a UI_NodeTag keeps a node entered
// while it lives). Both hold plain pointers and are used from the host's
// user-interface thread only.
#pragma once

#include "UI_Node.h"

#include "PropList.h"

#include <map>
#include <vector>

namespace zarnui {
namespace ui {

using zarncore::PropList;

class UI_NodeAdapterBase;

// What the node registry knows of one node.
struct NodeAdapterEntry {
    const UI_NodeAdapterBase* adapter;
    UTF16String className;
};

// A node made or written by the layout archive, tied to its adapter. While
// the tag lives the node is entered in the node registry; destroying any tag
// of a node removes the node's entry.
class ZARNUI_API UI_NodeTag : public RefCountedObject {
public:
    UI_NodeTag(intrusive_ptr<UI_Node> node, const UI_NodeAdapterBase* adapter, const UTF16String& className);
    ~UI_NodeTag() override;
    UI_NodeTag(const UI_NodeTag&) = delete;
    UI_NodeTag& operator=(const UI_NodeTag&) = delete;

    const intrusive_ptr<UI_Node>& GetNode() const { return mNode; }
    const UI_NodeAdapterBase* GetAdapter() const { return mAdapter; }
    const UTF16String& GetClassName() const { return mClassName; }
    // Stores the class name and enters the node again under it.
    void SetClassName(const UTF16String& className);

private:
    intrusive_ptr<UI_Node> mNode;
    const UI_NodeAdapterBase* mAdapter;
    UTF16String mClassName;
};

class ZARNUI_API UI_NodeAdapterBase {
public:
    typedef UI_Container::iterator ChildIterator;
    typedef std::map<UTF16String, const UI_NodeAdapterBase*> AdapterMap;
    typedef AdapterMap::const_iterator AdapterIterator;

    // Enters the adapter in the name registry under its name; a later adapter
    // of the same name replaces it there. The destructor removes the entry
    // when it still names this adapter.
    UI_NodeAdapterBase(const UTF16String& name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                       bool canHaveChildren);
    // A copy is not registered.
    UI_NodeAdapterBase(const UI_NodeAdapterBase& other);
    UI_NodeAdapterBase& operator=(const UI_NodeAdapterBase& other);
    virtual ~UI_NodeAdapterBase();

    // The keys of this class level, appended in the order the level writes
    // them.
    virtual void GetPropertyNames(intrusive_ptr<UI_Node> node, std::vector<UTF16String>& names) const;
    // Writes the keys of this class level; the flag is passed on by the
    // archive writer and not read by the levels themselves.
    virtual void GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool forArchive) const;
    // Reads the keys of this class level. Nearly every level starts from fixed
    // defaults, so an absent key resets its property.
    virtual void SetProperties(intrusive_ptr<UI_Node> node, const PropList& list) const;
    virtual void Localize(intrusive_ptr<UI_Node> node) const;
    // Lays a freshly built tree out; true when this level did it.
    virtual bool AutoLayout(Pinxel* context, intrusive_ptr<UI_Node> node, intrusive_ptr<UI_Node> other) const;
    virtual bool CanHaveChildren() const;
    // Raise 105/25 unless both nodes are given and the level holds children.
    virtual void ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const;
    virtual void ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const;
    // The children as this level holds them (a scroll view's are those of its
    // content view).
    virtual ChildIterator ChildBegin(intrusive_ptr<UI_Node> node) const;
    virtual ChildIterator ChildEnd(intrusive_ptr<UI_Node> node) const;
    virtual PointT<float> GetDefaultSize() const;
    virtual void Finalize(intrusive_ptr<UI_Node> node) const;
    virtual void ChildPlacementChanged(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const;

    const UTF16String& GetName() const { return mName; }
    const UI_NodeAdapterBase* GetBaseAdapter() const { return mBaseAdapter; }
    bool CanCreateObject() const { return mCanCreateObject; }
    // The first adapter of the chain, starting here, that holds children.
    const UI_NodeAdapterBase* GetContainerAdapter() const;
    // A new node of the class with its tag (the tag is made even when the
    // class makes no node).
    intrusive_ptr<UI_NodeTag> CreateObject() const;

    static const UI_NodeAdapterBase* GetAdapterForName(const UTF16String& name);
    // The first creating adapter, in name order, whose nodes are of exactly
    // the node's class; null when none is. Makes one sample node per
    // candidate (skipping classes that cannot be made now): meant for rare
    // calls.
    static const UI_NodeAdapterBase* GetAdapterForNodeType(const UI_Node* node);
    static const UI_NodeAdapterBase* GetAdapterForNode(const UI_Node* node);
    static UTF16String GetClassNameForNode(const UI_Node* node);
    static void RegisterNode(const UI_Node* node, const UI_NodeAdapterBase* adapter, const UTF16String& className);
    static void UnregisterNode(const UI_Node* node);
    static AdapterIterator AdapterBegin();
    static AdapterIterator AdapterEnd();

protected:
    virtual void GetProperties(intrusive_ptr<UI_Node> node, PropList& list) const;
    virtual intrusive_ptr<UI_Node> CreateNode() const;

    // The number-format keys of the numeric controls: "formatNormal" (always
    // written false, no bit) and one key for each of the six format bits.
    static void AddNumberFormatPropertyNames(std::vector<UTF16String>& names);
    static void NumberFormatFlagsToPropList(Flags<unsigned short> flags, PropList& list);
    static void NumberFormatFlagsFromPropList(Flags<unsigned short>& flags, const PropList& list);

private:
    UTF16String mName;
    const UI_NodeAdapterBase* mBaseAdapter;
    bool mCanCreateObject;
    bool mCanHaveChildren;
};

// The adapters' rule for a text a node shows: an empty text stays and gives
// false; a one-unit text stays and gives true; any other text goes through
// the core library's localizer and is replaced when the answer is not empty
// (true), else left (false).
ZARNUI_API bool LocalizeStringInPlace(UTF16String& text);

// Makes every adapter singleton of the library, base adapters before derived
// ones, in the order of the adapter table. Runs when the library is loaded;
// the registry lookups call it too, so calling it again costs nothing.
ZARNUI_API void MakeLibraryAdapters();

} // namespace ui
} // namespace zarnui
