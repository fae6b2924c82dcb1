#include "Localizer.h"

#include <algorithm>
#include <cstring>

namespace zarncore {
namespace config {

Localizer& Localizer::Get()
{
    static Localizer instance;
    return instance;
}

bool Localizer::SplitKey(const char* key, UTF8String* path, UTF8String* defaultText)
{
    if (!key)
        return false;
    const char* end = key + std::strlen(key);
    // Definitions written by other tools wrap a key in one pair of
    // parentheses; the closing one belongs to the wrapping, not to the
    // default text.
    if (key[0] == '(' && end - key >= 2 && end[-1] == ')') {
        ++key;
        --end;
    }
    if (end - key < 4 || std::strncmp(key, "$$$/", 4) != 0)
        return false;
    const char* body = key + 4;
    const char* eq = std::find(body, end, '=');
    if (path)
        *path = UTF8String(body, eq);
    if (defaultText)
        *defaultText = eq == end ? UTF8String() : UTF8String(eq + 1, end);
    return true;
}

UTF16String Localizer::Localize(const char* key) const
{
    if (!key)
        return UTF16String();
    UTF8String path, text;
    if (!SplitKey(key, &path, &text))
        return utility::UTF8to16(key);
    auto it = mTranslations.find(path);
    if (it != mTranslations.end())
        return it->second;
    return utility::UTF8to16(text);
}

void Localizer::SetTranslation(const UTF8String& path, const UTF16String& text)
{
    mTranslations[path] = text;
}

void Localizer::RemoveTranslation(const UTF8String& path)
{
    mTranslations.erase(path);
}

void Localizer::ClearTranslations()
{
    mTranslations.clear();
}

} // namespace config
} // namespace zarncore
