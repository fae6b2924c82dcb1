#include "Localizer.h"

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
    if (!key || std::strncmp(key, "$$$/", 4) != 0)
        return false;
    const char* body = key + 4;
    const char* eq = std::strchr(body, '=');
    if (path)
        *path = eq ? UTF8String(body, eq - body) : UTF8String(body);
    if (defaultText)
        *defaultText = eq ? UTF8String(eq + 1) : UTF8String();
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
