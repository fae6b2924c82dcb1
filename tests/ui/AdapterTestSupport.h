// What the tests of the control adapters ask of an adapter and of a written
// definition: names in readable form, a section as one adapter writes it,
// and the section names a node's entry lists.
#pragma once

#include "NativeObjectCountsSupport.h"

#include "UI_Node.h"
#include "UI_NodeAdapterBase.h"

#include "PropList.h"
#include "UTFStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarntest {

using zarncore::UTF16String;

inline UTF16String U(const char* text)
{
    return zarncore::utility::AsciiToUTF16(text);
}

inline const zarnui::ui::UI_NodeAdapterBase* Named(const char* name)
{
    return zarnui::ui::UI_NodeAdapterBase::GetAdapterForName(U(name));
}

// The key names the adapter announces, in its order.
inline std::vector<std::string> NamesOf(const zarnui::ui::UI_NodeAdapterBase& adapter)
{
    std::vector<UTF16String> names;
    adapter.GetPropertyNames(zarnui::intrusive_ptr<zarnui::ui::UI_Node>(), names);
    std::vector<std::string> out;
    for (const UTF16String& n : names)
        out.push_back(zarncore::utility::UTF16to8(n));
    return out;
}

inline zarncore::PropList Written(const zarnui::ui::UI_NodeAdapterBase& adapter,
                                  const zarnui::intrusive_ptr<zarnui::ui::UI_Node>& node, bool forArchive = true)
{
    zarncore::PropList list;
    adapter.GetProperties(node, list, forArchive);
    return list;
}

// The "sectionName" of each entry under a written node's "sections", in
// order; an entry without one gives an empty name.
inline std::vector<UTF16String> SectionNamesOf(const zarncore::PropList& node)
{
    std::vector<UTF16String> names;
    const zarncore::PropList* sections = node.GetSubList("sections");
    unsigned int count = 0;
    if (!sections || !sections->Get("count", count))
        return names;
    for (unsigned int i = 0; i < count; ++i) {
        UTF16String name;
        if (const zarncore::PropList* section = sections->GetSubList("section-" + std::to_string(i)))
            section->Get("sectionName", name);
        names.push_back(name);
    }
    return names;
}

// Makes a node through each adapter, writes every section of its chain and
// reads it back into the node, localises it and drops the tag; after a first
// round (first-use caches such as the theme and fonts stay), twenty more must
// give back every native object, and no adapter may keep a node registered.
inline void ExpectCyclesGiveBackWhatTheyTook(const std::vector<const zarnui::ui::UI_NodeAdapterBase*>& adapters)
{
    auto round = [&adapters] {
        for (const zarnui::ui::UI_NodeAdapterBase* adapter : adapters) {
            zarnui::intrusive_ptr<zarnui::ui::UI_NodeTag> tag = adapter->CreateObject();
            const zarnui::ui::UI_Node* made = tag->GetNode().get();
            for (const zarnui::ui::UI_NodeAdapterBase* level = adapter; level; level = level->GetBaseAdapter()) {
                zarncore::PropList section = Written(*level, tag->GetNode(), false);
                level->SetProperties(tag->GetNode(), section);
                level->Localize(tag->GetNode());
            }
            tag.reset();
            EXPECT_EQ(nullptr, zarnui::ui::UI_NodeAdapterBase::GetAdapterForNode(made));
        }
    };
    round();
    const NativeObjectSnapshot before;
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}

} // namespace zarntest
