// The process-wide string-width cache: surfaces store the width of every
// label they measure, keyed by text and font, because measuring through GDI+
// (with the ink overhang search) costs far more than a map look-up. Every
// access holds the recursive mutex "MSCMutex".
#pragma once

#include "PinxelTypes.h"
#include "ZarnUIAPI.h"

#include <cstddef>
#include <map>

namespace zarnui {
namespace pinxel {

// What a cached width depends on.
struct ZARNUI_API MSCKey {
    UTF16String text;
    UTF16String family;
    float size;  // em size in pixels
    int style;   // GDI+ font style bits

    MSCKey() : size(0), style(0) {}
    MSCKey(const UTF16String& text_, const UTF16String& family_, float size_, int style_)
        : text(text_), family(family_), size(size_), style(style_)
    {
    }

    // By text (a shorter prefix first), then style, then size, then family.
    bool operator<(const MSCKey& other) const;
};

// The cache itself; one instance per process, made on first use and freed
// by Dispose (every GDI+ supplier's destruction disposes it).
class ZARNUI_API MSC {
public:
    typedef std::map<MSCKey, float> Map;

    // Above this many entries an insertion first thins the cache.
    static const std::size_t kThinningThreshold = 128;

    // The cache, made empty when there is none.
    static Map* Get();
    // True and the stored width when the key is cached.
    static bool Find(const MSCKey& key, float* width);
    // An equal key already present keeps its width. A cache of more than
    // kThinningThreshold entries loses every third entry first (the 1st, 4th,
    // 7th, ... in key order), so two thirds survive instead of all going.
    static void Insert(const MSCKey& key, float width);
    // Frees the cache; the next access makes a new, empty one.
    static void Dispose();
    // Entries held; 0 when there is no cache.
    static std::size_t GetSize();
};

} // namespace pinxel
} // namespace zarnui
