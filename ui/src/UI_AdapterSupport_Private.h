// Not part of the API: the small steps every family of layout adapters takes
// when it names its keys and reaches the control behind a node.
#pragma once

#include "UI_Node.h"

#include "PropList.h"

#include "UTFStrings.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace zarnui {
namespace ui {
namespace adapter_support {

// Contract reports of every adapter family name this one source, the name
// hosts know them by.
const char kAdapterSource[] = "ui/src/UI_ZARNControlAdapters";

// Key and adapter names are plain ASCII in the sources.
inline UTF16String Name(const char* name)
{
    return zarncore::utility::AsciiToUTF16(name);
}

inline void AppendNames(std::vector<UTF16String>& names, const char* const* keys, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(Name(keys[i]));
}

template <std::size_t N>
void AppendNames(std::vector<UTF16String>& names, const char* const (&keys)[N])
{
    AppendNames(names, keys, N);
}

inline void AppendNames(std::vector<UTF16String>& names, std::initializer_list<const char*> keys)
{
    AppendNames(names, keys.begin(), keys.size());
}

// The node as the control class an adapter serves; null for a missing node
// or one of another class, which the adapters leave alone.
template <class Control>
Control* As(const intrusive_ptr<UI_Node>& node)
{
    return dynamic_cast<Control*>(node.get());
}

// The value under the key when present, of the key's kind and acceptable to
// the control, else the fallback: a definition's value a control would
// refuse counts as absent.
template <typename T, typename Accept>
T ReadOr(const zarncore::PropList& list, const char* key, T fallback, Accept accept)
{
    T value = fallback;
    if (list.Get(key, value) && accept(value))
        return value;
    return fallback;
}

template <typename T>
T ReadOr(const zarncore::PropList& list, const char* key, T fallback)
{
    list.Get(key, fallback);
    return fallback;
}

} // namespace adapter_support
} // namespace ui
} // namespace zarnui
