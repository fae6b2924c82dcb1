// Localizer: turns a localisation key ("$$$/path=default text") into the text
// to show: the host's translation of the path when it has one, else the
// default text after "=". A key may come wrapped in one pair of parentheses.
// Text that is no key comes back unchanged.
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

#include <map>

namespace zarncore {
namespace config {

class ZARNCORE_API Localizer {
public:
    static Localizer& Get();

    UTF16String Localize(const char* key) const;
    UTF16String Localize(const UTF8String& key) const { return Localize(key.c_str()); }

    // Translations by path (the part between "$$$/" and "=").
    void SetTranslation(const UTF8String& path, const UTF16String& text);
    void RemoveTranslation(const UTF8String& path);
    void ClearTranslations();

    // The path and the default text of a key, also of one wrapped in a pair
    // of parentheses ("($$$/path=text)"); false when the text is no key.
    static bool SplitKey(const char* key, UTF8String* path, UTF8String* defaultText);

private:
    Localizer() {}
    std::map<UTF8String, UTF16String> mTranslations;
};

} // namespace config
} // namespace zarncore
