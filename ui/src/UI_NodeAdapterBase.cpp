/*
 * Keeps two registries, adapters by name and nodes by address, and gives each adapter level
 * default behaviour that derived levels override. An adapter enters itself while it is
 * constructed; CreateObject then wraps a new node in a tag, and the tag enters the node under its
 * adapter until the tag is destroyed. Lookups by name or by node type, and iteration, first make
 * sure the library's adapters exist, while lookups by node address need only the node registry.
 * The free functions at the end convert localised texts, enumerations and colours to and from
 * property lists for the adapters.
 */
#include "UI_NodeAdapterBase.h"

#include "UI_ArchiveValues.h"

#include "Localizer.h"

#include <typeinfo>

namespace zarnui {
namespace ui {

namespace {

// Contract reports name the adapter base's source and the lines hosts may
// know from earlier releases.
const char kBaseSource[] = "ui/src/UI_NodeAdapterBase";

// Both registries are made on first use, so adapters constructed while the
// library loads can register in any order.
UI_NodeAdapterBase::AdapterMap& GetAdapterMap()
{
    // An adapter's constructor calls this function, so the map is complete before a static adapter
    // is. Statics are destroyed in reverse order, so the map still exists when that adapter's
    // destructor looks itself up.
    static UI_NodeAdapterBase::AdapterMap map;
    return map;
}

typedef std::map<const UI_Node*, NodeAdapterEntry> NodeAdapterMap;

NodeAdapterMap& GetNodeAdapterMap()
{
    static NodeAdapterMap map;
    return map;
}

// Runs parallel to the bit table below: the same index must mean the same format in both. Index 0
// has no bit, so the loops over the bits start at 1.
const char* const kNumberFormatKeys[] = {"formatNormal",          "formatNoLocalization", "formatLeadingSpaces",
                                         "formatNoTrailingZeros", "formatUseSeparator",   "formatAlwaysSign",
                                         "formatPadSign"};
const unsigned short kNumberFormatBits[] = {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20};

} // namespace

// ---- UI_NodeTag

UI_NodeTag::UI_NodeTag(intrusive_ptr<UI_Node> node, const UI_NodeAdapterBase* adapter, const UTF16String& className)
    : mNode(std::move(node)), mAdapter(adapter), mClassName(className)
{
    // The tag of a class that made no node registers nothing.
    if (mNode)
        UI_NodeAdapterBase::RegisterNode(mNode.get(), mAdapter, mClassName);
}

UI_NodeTag::~UI_NodeTag()
{
    // The node reference is released only after this body, so the address cannot pass to a new
    // node while its old entry is still there.
    if (mNode)
        UI_NodeAdapterBase::UnregisterNode(mNode.get());
}

void UI_NodeTag::SetClassName(const UTF16String& className)
{
    mClassName = className;
    if (mNode)
        UI_NodeAdapterBase::RegisterNode(mNode.get(), mAdapter, mClassName);
}

// ---- UI_NodeAdapterBase

UI_NodeAdapterBase::UI_NodeAdapterBase(const UTF16String& name, const UI_NodeAdapterBase* baseAdapter,
                                       bool canCreateObject, bool canHaveChildren)
    : mName(name), mBaseAdapter(baseAdapter), mCanCreateObject(canCreateObject), mCanHaveChildren(canHaveChildren)
{
    // This runs before any derived constructor body, so the entry is visible while virtual calls
    // on the adapter still reach only the base versions.
    GetAdapterMap()[mName] = this;
}

UI_NodeAdapterBase::UI_NodeAdapterBase(const UI_NodeAdapterBase& other)
    : mName(other.mName), mBaseAdapter(other.mBaseAdapter), mCanCreateObject(other.mCanCreateObject),
      mCanHaveChildren(other.mCanHaveChildren)
{
}

UI_NodeAdapterBase& UI_NodeAdapterBase::operator=(const UI_NodeAdapterBase& other)
{
    mName = other.mName;
    mBaseAdapter = other.mBaseAdapter;
    mCanCreateObject = other.mCanCreateObject;
    mCanHaveChildren = other.mCanHaveChildren;
    return *this;
}

// An adapter that goes leaves no dangling entry behind: a host's short-lived
// adapter, or one replaced and then destroyed, is no longer found by name.
UI_NodeAdapterBase::~UI_NodeAdapterBase()
{
    AdapterMap& map = GetAdapterMap();
    AdapterMap::iterator found = map.find(mName);
    // The pointer comparison protects a successor. If A and then B register under one name, the
    // entry holds B, and destroying A must leave it. An unregistered copy likewise leaves its
    // original's entry alone.
    if (found != map.end() && found->second == this)
        map.erase(found);
}

void UI_NodeAdapterBase::GetPropertyNames(intrusive_ptr<UI_Node>, std::vector<UTF16String>&) const {}

// Drops the flag and forwards to the protected overload, so a level that doesn't need the flag
// overrides only the two-argument form.
void UI_NodeAdapterBase::GetProperties(intrusive_ptr<UI_Node> node, PropList& list, bool) const
{
    GetProperties(std::move(node), list);
}

void UI_NodeAdapterBase::GetProperties(intrusive_ptr<UI_Node>, PropList&) const {}

void UI_NodeAdapterBase::SetProperties(intrusive_ptr<UI_Node>, const PropList&) const {}

void UI_NodeAdapterBase::Localize(intrusive_ptr<UI_Node>) const {}

bool UI_NodeAdapterBase::AutoLayout(Pinxel*, intrusive_ptr<UI_Node>, intrusive_ptr<UI_Node>) const
{
    return false;
}

bool UI_NodeAdapterBase::CanHaveChildren() const
{
    return mCanHaveChildren;
}

void UI_NodeAdapterBase::ChildPushBack(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    if (!(parent && child))
        zarncore::debug::ContractViolation("parent != 0 && child != 0", kBaseSource, 67);
    // Asks the virtual method, not the stored flag, so a level that overrides the answer is also
    // obeyed here.
    if (!CanHaveChildren())
        zarncore::debug::ContractViolation("CanHaveChildren()", kBaseSource, 68);
    parent->ChildPushBack(child);
}

void UI_NodeAdapterBase::ChildRemove(intrusive_ptr<UI_Node> parent, intrusive_ptr<UI_Node> child) const
{
    if (!(parent && child))
        zarncore::debug::ContractViolation("parent != 0 && child != 0", kBaseSource, 74);
    if (!CanHaveChildren())
        zarncore::debug::ContractViolation("CanHaveChildren()", kBaseSource, 75);
    parent->ChildRemove(child);
}

UI_NodeAdapterBase::ChildIterator UI_NodeAdapterBase::ChildBegin(intrusive_ptr<UI_Node> node) const
{
    if (!node)
        zarncore::debug::ContractViolation("node != 0", kBaseSource, 80);
    return node->ChildBegin();
}

UI_NodeAdapterBase::ChildIterator UI_NodeAdapterBase::ChildEnd(intrusive_ptr<UI_Node> node) const
{
    if (!node)
        zarncore::debug::ContractViolation("node != 0", kBaseSource, 85);
    return node->ChildEnd();
}

PointT<float> UI_NodeAdapterBase::GetDefaultSize() const
{
    return PointT<float>(80, 19);
}

void UI_NodeAdapterBase::Finalize(intrusive_ptr<UI_Node>) const {}

void UI_NodeAdapterBase::ChildPlacementChanged(intrusive_ptr<UI_Node>, intrusive_ptr<UI_Node>) const {}

// A level without its own version makes no node; CreateObject then returns a tag that holds null
// and registers nothing.
intrusive_ptr<UI_Node> UI_NodeAdapterBase::CreateNode() const
{
    return intrusive_ptr<UI_Node>();
}

const UI_NodeAdapterBase* UI_NodeAdapterBase::GetContainerAdapter() const
{
    for (const UI_NodeAdapterBase* adapter = this; adapter; adapter = adapter->GetBaseAdapter())
        if (adapter->CanHaveChildren())
            return adapter;
    return nullptr;
}

// The node is entered with an empty class name, which SetClassName can fill in later. Keep the tag
// as long as lookups must find the node: dropping it removes the entry even if others still hold
// the node.
intrusive_ptr<UI_NodeTag> UI_NodeAdapterBase::CreateObject() const
{
    return intrusive_ptr<UI_NodeTag>(new UI_NodeTag(CreateNode(), this, UTF16String()));
}

const UI_NodeAdapterBase* UI_NodeAdapterBase::GetAdapterForName(const UTF16String& name)
{
    MakeLibraryAdapters();
    const AdapterMap& map = GetAdapterMap();
    AdapterMap::const_iterator found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

const UI_NodeAdapterBase* UI_NodeAdapterBase::GetAdapterForNodeType(const UI_Node* node)
{
    if (!node)
        zarncore::debug::ContractViolation("inNode != 0", kBaseSource, 190);
    MakeLibraryAdapters();
    // Types are compared for equality, so a node of a class derived from an adapter's class does
    // not match that adapter.
    const std::type_info& wanted = typeid(*node);
    for (const AdapterMap::value_type& entry : GetAdapterMap()) {
        const UI_NodeAdapterBase* adapter = entry.second;
        if (!adapter->CanCreateObject())
            continue;
        // A class that cannot be made here (a text edit before the library's
        // window class exists) cannot be the node's class either.
        intrusive_ptr<UI_NodeTag> sample;
        try {
            // Each sample is entered in the node registry too, and its tag removes it again at the
            // end of the pass, on a match as well. Only a ZarnError skips the candidate; any other
            // exception reaches the caller.
            sample = adapter->CreateObject();
        } catch (const zarncore::config::ZarnError&) {
            continue;
        }
        const UI_Node* made = sample->GetNode().get();
        if (made && typeid(*made) == wanted)
            return adapter;
    }
    return nullptr;
}

// The pointer serves only as a key and is not dereferenced; an address that was never entered
// gives null.
const UI_NodeAdapterBase* UI_NodeAdapterBase::GetAdapterForNode(const UI_Node* node)
{
    const NodeAdapterMap& map = GetNodeAdapterMap();
    NodeAdapterMap::const_iterator found = map.find(node);
    return found == map.end() ? nullptr : found->second.adapter;
}

UTF16String UI_NodeAdapterBase::GetClassNameForNode(const UI_Node* node)
{
    const NodeAdapterMap& map = GetNodeAdapterMap();
    NodeAdapterMap::const_iterator found = map.find(node);
    return found == map.end() ? UTF16String() : found->second.className;
}

void UI_NodeAdapterBase::RegisterNode(const UI_Node* node, const UI_NodeAdapterBase* adapter,
                                      const UTF16String& className)
{
    // Finds or creates the entry, so entering a node again overwrites its adapter and class name:
    // the latest registration wins.
    NodeAdapterEntry& entry = GetNodeAdapterMap()[node];
    entry.adapter = adapter;
    entry.className = className;
}

void UI_NodeAdapterBase::UnregisterNode(const UI_Node* node)
{
    GetNodeAdapterMap().erase(node);
}

// Iteration runs in name order. Destroying the registered adapter an iterator stands on
// invalidates that iterator.
UI_NodeAdapterBase::AdapterIterator UI_NodeAdapterBase::AdapterBegin()
{
    MakeLibraryAdapters();
    return GetAdapterMap().begin();
}

UI_NodeAdapterBase::AdapterIterator UI_NodeAdapterBase::AdapterEnd()
{
    MakeLibraryAdapters();
    return GetAdapterMap().end();
}

void UI_NodeAdapterBase::AddNumberFormatPropertyNames(std::vector<UTF16String>& names)
{
    for (const char* key : kNumberFormatKeys)
        names.push_back(zarncore::utility::AsciiToUTF16(key));
}

void UI_NodeAdapterBase::NumberFormatFlagsToPropList(Flags<unsigned short> flags, PropList& list)
{
    // Flags of 0x05, for example, write true for "formatNoLocalization" (0x01) and
    // "formatNoTrailingZeros" (0x04) and false for the other five keys. Bits above 0x20 are not
    // written.
    list.SetBool(kNumberFormatKeys[0], false);
    for (std::size_t i = 1; i < sizeof kNumberFormatBits / sizeof kNumberFormatBits[0]; ++i)
        list.SetBool(kNumberFormatKeys[i], (flags.Get() & kNumberFormatBits[i]) != 0);
}

void UI_NodeAdapterBase::NumberFormatFlagsFromPropList(Flags<unsigned short>& flags, const PropList& list)
{
    // Builds the value from zero and replaces the caller's flags instead of merging, so bits
    // outside the six are cleared. "formatNormal" is not read. With only "formatAlwaysSign" on,
    // the result is 0x10.
    unsigned short bits = 0;
    for (std::size_t i = 1; i < sizeof kNumberFormatBits / sizeof kNumberFormatBits[0]; ++i) {
        bool on = false;
        list.Get(kNumberFormatKeys[i], on);
        if (on)
            bits |= kNumberFormatBits[i];
    }
    flags = Flags<unsigned short>(bits);
}

bool LocalizeStringInPlace(UTF16String& text)
{
    if (text.empty())
        return false;
    // The size counts UTF-16 units, so a single character stored as a surrogate pair has size 2
    // and does go to the localizer.
    if (text.size() == 1)
        return true;
    UTF16String localized = zarncore::config::Localizer::Get().Localize(zarncore::utility::UTF16to8(text));
    if (localized.empty())
        return false;
    text = localized;
    return true;
}

// ---- typed values

void WriteEnumProperty(PropList& list, long current, std::size_t count, const UTF8String& key, const long* values,
                       const char* const* names)
{
    PropList* sub = list.NewSubList(key);
    sub->SetInt32(".aptype", kArchiveEnumeration);
    // What is stored is the position in the value table, not the value. With values 10, 20, 40 and
    // a current value of 20, "selected" is 1. The first of equal values wins, and -1 stands for no
    // match or no table.
    std::int32_t selected = -1;
    for (std::size_t i = 0; values && i < count; ++i)
        if (values[i] == current) {
            selected = std::int32_t(i);
            break;
        }
    sub->SetInt32("selected", selected);
    // Without names no "items" key is written. A null name becomes an empty item, which keeps the
    // items aligned with the "selected" index. Both tables, where given, must hold at least count
    // elements.
    if (names) {
        std::vector<UTF16String> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            items.push_back(zarncore::utility::UTF8to16(names[i] ? names[i] : ""));
        sub->SetUStringArray("items", items);
    }
}

// Returns the index as stored, or -1 without the sub-list. It is not checked against any table, so
// callers must test its range before indexing with it.
std::int32_t ReadEnumSelection(const PropList& list, const UTF8String& key)
{
    std::int32_t selected = -1;
    if (const PropList* sub = list.GetSubList(key))
        sub->Get("selected", selected);
    return selected;
}

void WriteColorProperty(PropList& list, const pinxel::ColorRGBA& color, const UTF8String& key)
{
    PropList* sub = list.NewSubList(key);
    sub->SetInt32(".aptype", kArchiveColor);
    sub->SetFloat("red", color.red);
    sub->SetFloat("green", color.green);
    sub->SetFloat("blue", color.blue);
    sub->SetFloat("alpha", color.alpha);
}

pinxel::ColorRGBA ReadColorProperty(const PropList& list, const UTF8String& key)
{
    const PropList* sub = list.GetSubList(key);
    // A missing sub-list gives opaque black, whereas a present one is read into a colour that
    // starts with all components, alpha included, at zero.
    if (!sub)
        return pinxel::ColorRGBA(0, 0, 0, 1);
    pinxel::ColorRGBA color(0, 0, 0, 0);
    sub->Get("red", color.red);
    sub->Get("green", color.green);
    sub->Get("blue", color.blue);
    sub->Get("alpha", color.alpha);
    return color;
}

} // namespace ui
} // namespace zarnui
