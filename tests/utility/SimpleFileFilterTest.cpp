// The filter the simple file dialog offers: the extension's own pair, then all
// files, each string ended by a zero unit and the whole by one more.
#include "FileUtils.h"

#include <gtest/gtest.h>

#include <string>

using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::utility::FileUtils::BuildSimpleFileFilter;

namespace {

TEST(SimpleFileFilter, PairsForTheExtensionThenAllFiles)
{
    struct Case {
        const char* name;
        std::string extension;
        std::wstring expected;
    };
    const std::wstring all(L"All Files (*.*)\0*.*\0\0", 21);
    const Case cases[] = {
        {"lower case", "xml", std::wstring(L"XML Files (*.xml)\0*.xml\0", 24) + all},
        {"mixed case", "Txt", std::wstring(L"TXT Files (*.txt)\0*.txt\0", 24) + all},
        // Only ASCII letters change; the two bytes of the e with accent stay
        // one character.
        {"non-ASCII letters stay", "d\xc3\xa9Z", std::wstring(L"D\u00e9Z Files (*.d\u00e9z)\0*.d\u00e9z\0", 24) + all},
        {"empty", "", std::wstring(L" Files (*.)\0*.\0", 15) + all},
        {"a zero byte ends the extension", std::string("png\0exe", 7),
         std::wstring(L"PNG Files (*.png)\0*.png\0", 24) + all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, BuildSimpleFileFilter(UTF8String(c.extension)).ToWString());
    }
}

} // namespace
