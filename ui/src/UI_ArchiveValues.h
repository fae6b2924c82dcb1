// The typed values of layout definitions that need more than one plain entry:
// enumerations (".aptype" 2: "selected", optional "items") and colours
// (".aptype" 3: "red", "green", "blue", "alpha"). Readers fetch the members by
// name and never check ".aptype".
#pragma once

#include "PinxelTypes.h"
#include "PropList.h"
#include "ZarnUIAPI.h"

#include <cstddef>
#include <cstdint>

namespace zarnui {
namespace ui {

// Kinds stored under ".aptype".
enum ArchiveValueType {
    kArchiveRectangle = 1,
    kArchiveEnumeration = 2,
    kArchiveColor = 3,
    kArchiveConstraints = 4
};

// Stores the index of the first entry of `values` equal to `current` (-1 when
// none is) as "selected", and the names (8-bit text) as "items" when given.
ZARNUI_API void WriteEnumProperty(zarncore::PropList& list, long current, std::size_t count,
                                  const UTF8String& key, const long* values, const char* const* names);
// "selected" of the sub-list under the key; -1 when there is none.
ZARNUI_API std::int32_t ReadEnumSelection(const zarncore::PropList& list, const UTF8String& key);

ZARNUI_API void WriteColorProperty(zarncore::PropList& list, const pinxel::ColorRGBA& color, const UTF8String& key);
// Opaque black when the sub-list is absent; a missing component reads 0.
ZARNUI_API pinxel::ColorRGBA ReadColorProperty(const zarncore::PropList& list, const UTF8String& key);

} // namespace ui
} // namespace zarnui
