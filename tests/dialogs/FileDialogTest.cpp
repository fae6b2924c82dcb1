// The file and folder choosers' texts, without showing a dialog: the
// platform's filter list and its room, the name the field starts with, the
// save dialog's extension fix-up, the open dialog's multiple choice, and
// where each text stops fitting its buffer.
#include "OS_FileDialog.h"
#include "OS_FileDialog_Private.h"
#include "OS_FolderChooserDialog.h"
#include "OS_NavigationDialog_Private.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using namespace zarnui::dialogs::filedialog;
using zarnui::UTF16String;
using zarnui::dialogs::FileDialogFilterInfo;
using zarnui::dialogs::FileDialogFilters;
using zarnui::dialogs::OS_NavigationDialog;

namespace {

// Zeros shown as "|", so that a failing list reads as one line.
std::string Shown(const UTF16String& text)
{
    std::wstring w = text.ToWString();
    for (wchar_t& c : w)
        if (c == 0)
            c = L'|';
    return zarncore::utility::UTF16to8(UTF16String(w));
}

std::string Shown(const std::wstring& text) { return Shown(UTF16String(text)); }

UTF16String U(const std::wstring& text) { return UTF16String(text); }

FileDialogFilterInfo Filter(const std::wstring& description, const std::wstring& extensions,
                            const std::wstring& defaultExtension = std::wstring())
{
    return FileDialogFilterInfo{U(description), U(extensions), U(defaultExtension)};
}

} // namespace

TEST(FileDialogText, FilterListPairsEachDescriptionWithItsPatterns)
{
    struct Case {
        const char* name;
        FileDialogFilters filters;
        std::wstring expected;
        unsigned written;
    };
    const Case cases[] = {
        {"one filter", {Filter(L"Text Files", L"txt;log")}, L"Text Files\0*.txt;*.log\0\0"s, 1},
        {"two filters in order",
         {Filter(L"Text Files", L"txt;log", L"txt"), Filter(L"Comma Separated", L"csv", L"csv")},
         L"Text Files\0*.txt;*.log\0Comma Separated\0*.csv\0\0"s, 2},
        {"no filter: the lone final zero", {}, L"\0"s, 0},
        {"an empty description shows the patterns", {Filter(L"", L"png"), Filter(L"All", L"*")},
         L"*.png\0*.png\0All\0*.*\0\0"s, 2},
        {"a zero inside a text ends it", {Filter(L"Pic\0tures"s, L"png\0;jpg"s), Filter(L"All", L"*")},
         L"Pic\0*.png\0All\0*.*\0\0"s, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned written = 99;
        const UTF16String text = BuildFilterText(c.filters, kFilterTextRoom, &written);
        EXPECT_EQ(Shown(c.expected), Shown(text));
        EXPECT_EQ(c.written, written);
    }
}

TEST(FileDialogText, FilterListKeepsItsRoomWritingFiltersWholeOrNotAtAll)
{
    // Entry sizes: description, zero, "*." + extensions, zero.
    const auto sized = [](std::size_t entry, wchar_t letter) {
        return Filter(std::wstring(entry - 5, letter), L"x");
    };
    struct Case {
        const char* name;
        FileDialogFilters filters;
        unsigned room;
        unsigned written;
    };
    const Case cases[] = {
        {"one filter filling the room with the final zero", {sized(4095, L'a')}, kFilterTextRoom, 1},
        {"one character more leaves it out", {sized(4096, L'a')}, kFilterTextRoom, 0},
        {"the second one fits exactly", {sized(2000, L'a'), sized(2095, L'b')}, kFilterTextRoom, 2},
        {"the second one is one too many", {sized(2000, L'a'), sized(2096, L'b')}, kFilterTextRoom, 1},
        // A later small filter would take the type number of the one left
        // out: the list stops at the first that does not fit.
        {"nothing after the first left out", {sized(10, L'a'), sized(5000, L'b'), sized(10, L'c')},
         kFilterTextRoom, 1},
        {"a tiny room", {sized(10, L'a')}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned written = 99;
        const UTF16String text = BuildFilterText(c.filters, c.room, &written);
        EXPECT_EQ(c.written, written);
        ASSERT_LE(text.size(), c.room);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(0, text.back());
        // Whole entries only: two zeros per written filter, one more at the end.
        std::size_t zeros = 0;
        for (auto ch : text)
            zeros += ch == 0;
        EXPECT_EQ(2 * written + 1, zeros);
        if (written > 0) {
            EXPECT_EQ(c.filters[0].description, text.substr(0, text.find(zarnui::UTF16Char(0))));
        }
    }
}

TEST(FileDialogText, DefaultNameTakesTheSelectedFiltersExtension)
{
    const FileDialogFilters filters = {Filter(L"Text", L"txt", L"txt"), Filter(L"Comma Separated", L"csv", L"csv"),
                                       Filter(L"Anything", L"*")};
    struct Case {
        const char* name;
        std::wstring defaultName;
        unsigned index;
        std::wstring expected;
    };
    const Case cases[] = {
        {"report.txt with csv", L"report.txt", 1, L"report.csv"},
        {"a name without extension gets one", L"report", 1, L"report.csv"},
        {"only the last extension goes", L"archive.tar.gz", 0, L"archive.tar.txt"},
        {"a dot in a folder is no extension", L"C:\\my.data\\report", 1, L"C:\\my.data\\report.csv"},
        {"an empty name stays empty", L"", 1, L""},
        {"an index past the list keeps the name", L"report.txt", 3, L"report.txt"},
        {"a filter without default extension keeps the name", L"report.txt", 2, L"report.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.expected), Shown(InitialFileName(U(c.defaultName), filters, c.index)));
    }
}

TEST(FileDialogText, SavedNameEndsWithTheFiltersExtension)
{
    struct Case {
        const char* name;
        std::wstring returned;
        std::size_t extensionOffset;
        std::wstring extension;
        std::wstring expected;
    };
    const Case cases[] = {
        {"no extension found", L"C:\\out\\picture", 0, L"png", L"C:\\out\\picture.png"},
        {"the extension in another case stays", L"C:\\out\\picture.PNG", 15, L"png", L"C:\\out\\picture.PNG"},
        {"another extension gets the filter's after it", L"C:\\out\\picture.jpg", 15, L"png",
         L"C:\\out\\picture.jpg.png"},
        {"offset at the terminating zero", L"C:\\out\\picture.", 15, L"png", L"C:\\out\\picture..png"},
        {"offset past the name", L"C:\\out\\pic", 40, L"png", L"C:\\out\\pic.png"},
        {"no default extension keeps the name as typed", L"C:\\out\\picture", 0, L"", L"C:\\out\\picture"},
        {"no default extension, with an extension", L"C:\\out\\picture.jpg", 15, L"", L"C:\\out\\picture.jpg"},
        {"a dot in a folder is no extension", L"C:\\my.dir\\picture", 4, L"png", L"C:\\my.dir\\picture.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.expected), Shown(FixUpSavedName(U(c.returned), c.extensionOffset, U(c.extension))));
    }
}

TEST(FileDialogText, ChosenFilesAreTheFolderThenEachName)
{
    struct Case {
        const char* name;
        std::wstring buffer;
        std::size_t room; // 0: the buffer's own length
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {"three in one folder", L"C:\\data\0a.txt\0b.txt\0c\0\0"s, 0,
         {L"C:\\data\\a.txt", L"C:\\data\\b.txt", L"C:\\data\\c"}},
        {"a root folder brings its own backslash", L"C:\\\0a.txt\0b.txt\0\0"s, 0, {L"C:\\a.txt", L"C:\\b.txt"}},
        {"one file: the full path", L"C:\\data\\one.txt\0\0"s, 0, {L"C:\\data\\one.txt"}},
        {"one file without extension", L"C:\\data\\README\0\0"s, 0, {L"C:\\data\\README"}},
        {"nothing chosen", L"\0\0"s, 0, {}},
        {"a buffer filled to its end without zero", L"C:\\abc"s, 0, {L"C:\\abc"}},
        {"names are read only within the room", L"C:\\d\0one\0two\0\0"s, 9, {L"C:\\d\\one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t room = c.room ? c.room : c.buffer.size();
        const std::vector<UTF16String> paths =
            SplitChosenFiles(reinterpret_cast<const zarnui::UTF16Char*>(c.buffer.data()), room);
        std::vector<std::string> got;
        for (const UTF16String& p : paths)
            got.push_back(Shown(p));
        std::vector<std::string> want;
        for (const std::wstring& p : c.expected)
            want.push_back(Shown(p));
        EXPECT_EQ(want, got);
    }
}

TEST(FileDialogText, TextsThatDoNotFitAreLeftOut)
{
    const FileDialogFilters filters = {Filter(L"Text", L"txt", L"txt"), Filter(L"Long", L"x", L"abcdefghijk"),
                                       Filter(L"Longer", L"x", L"abcdefghijkl")};
    struct Case {
        const char* name;
        std::wstring defaultName;
        std::wstring directory;
        std::wstring title;
        unsigned index;
        bool nameKept, directoryKept, titleKept;
        std::wstring defaultExtension;
    };
    const std::wstring dir4095 = L"C:\\" + std::wstring(4092, L'd');
    const std::wstring dir4096 = dir4095 + L"d";
    const Case cases[] = {
        {"every text at its last size that fits", std::wstring(32754, L'n') + L".txt", dir4095,
         std::wstring(1023, L't'), 1, true, true, true, L"abcdefghijk"},
        {"every text one character longer", std::wstring(32754, L'n') + L".txt", dir4096, std::wstring(1024, L't'),
         2, false, false, false, L""},
        {"the extension change makes the name too long", std::wstring(32763, L'n') + L".t", L"", L"", 0, false,
         false, false, L"txt"},
        {"no filter selected", L"a.txt", L"", L"", 7, true, false, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlatformSettings s =
            ComposePlatformSettings(filters, c.index, U(c.defaultName), U(c.directory), U(c.title), 0, true);
        EXPECT_EQ(c.nameKept, !s.fileName.empty());
        if (c.nameKept) {
            EXPECT_LT(s.fileName.size(), std::size_t(kFileNameRoom));
        }
        EXPECT_EQ(c.directoryKept, !s.directory.empty());
        EXPECT_EQ(c.titleKept, !s.title.empty());
        EXPECT_EQ(Shown(c.defaultExtension), Shown(s.defaultExtension));
        EXPECT_EQ(c.index + 1, s.filterIndex);
    }
}

TEST(FileDialogText, FolderChooserFallsBackToTheCurrentDirectory)
{
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    const std::wstring fits = L"C:\\" + std::wstring(256, L'f');
    struct Case {
        const char* name;
        std::wstring directory;
        std::wstring expected;
    };
    const Case cases[] = {
        {"a folder that fits, existing or not", fits, fits},
        {"one character more: the current directory", fits + L"f", current},
        {"empty: the current directory", L"", current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.expected), Shown(FolderChooserStartFolder(U(c.directory))));
    }
    EXPECT_EQ(std::wstring(259, L't'), FolderChooserTitle(U(std::wstring(259, L't'))).ToWString());
    EXPECT_TRUE(FolderChooserTitle(U(std::wstring(260, L't'))).empty());
}

TEST(FileDialogText, PlatformFlagsFollowTheDialogAndItsFlags)
{
    const unsigned long common = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    struct Case {
        const char* name;
        unsigned long flags;
        bool save;
        unsigned long expected;
    };
    const Case cases[] = {
        {"open", 0, false, common | OFN_FILEMUSTEXIST},
        {"open, several files", OS_NavigationDialog::kFlagMultipleFiles, false,
         common | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT},
        {"open ignores the replace question", OS_NavigationDialog::kFlagConfirmReplace, false,
         common | OFN_FILEMUSTEXIST},
        {"save", OS_NavigationDialog::kFlagMultipleFiles, true, common | OFN_PATHMUSTEXIST},
        {"save, asking before replacing", OS_NavigationDialog::kFlagConfirmReplace, true,
         common | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, ComposePlatformSettings({}, 0, U(L""), U(L""), U(L""), c.flags, c.save).platformFlags);
    }
}

TEST(FileDialogText, CentringOverTheOwnerOrOnTheScreen)
{
    const zarnui::RectT<long> owner(100, 50, 800, 600);
    const zarnui::PointT<long> screen(1280, 1024);
    struct Case {
        const char* name;
        zarnui::RectT<long> dialog;
        bool hasOwner;
        zarnui::PointT<long> expected;
    };
    const Case cases[] = {
        {"inside the owner", zarnui::RectT<long>(0, 0, 401, 301), true, zarnui::PointT<long>(299, 199)},
        {"as wide as the owner: the screen", zarnui::RectT<long>(0, 0, 800, 300), true,
         zarnui::PointT<long>(240, 362)},
        {"as high as the owner: the screen", zarnui::RectT<long>(0, 0, 300, 600), true,
         zarnui::PointT<long>(490, 212)},
        {"wider than the screen: offsets halved toward zero", zarnui::RectT<long>(0, 0, 1301, 600), true,
         zarnui::PointT<long>(-10, 212)},
        {"no owner: it stays", zarnui::RectT<long>(33, 44, 300, 200), false, zarnui::PointT<long>(33, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zarnui::PointT<long> p =
            zarnui::dialogs::navigation::CenteredOrigin(c.dialog, c.hasOwner ? &owner : nullptr, screen);
        EXPECT_EQ(c.expected.x, p.x);
        EXPECT_EQ(c.expected.y, p.y);
    }
}

// The platform's type number comes back from the user's choice: one that
// names no filter of the list (0 is a custom filter) must neither pick an
// extension nor move the selected index.
TEST(FileDialogText, TypeNumbersNamingNoFilterChangeNothing)
{
    const FileDialogFilters filters = {Filter(L"Text", L"txt", L"txt"), Filter(L"Comma Separated", L"csv", L"csv"),
                                       Filter(L"Long", L"x", L"abcdefghijkl"), Filter(L"Anything", L"*")};
    struct Case {
        const char* name;
        unsigned long platformIndex;
        std::wstring typed;
        bool follows;
        std::wstring defaultExtension;
        std::wstring renamed;
    };
    const Case cases[] = {
        {"notes.txt to csv", 2, L"notes.txt", true, L"csv", L"notes.csv"},
        {"a name without extension gets one", 1, L"notes", true, L"txt", L"notes.txt"},
        {"the same extension leaves the field", 1, L"notes.txt", true, L"txt", L""},
        {"an empty field stays empty", 2, L"", true, L"csv", L""},
        {"an extension too long for the platform", 3, L"notes.txt", true, L"", L"notes.abcdefghijkl"},
        {"a filter without default extension", 4, L"notes.txt", true, L"", L""},
        {"the custom filter", 0, L"notes.txt", false, L"", L""},
        {"one past the list", 5, L"notes.txt", false, L"", L""},
        {"far past the list", 0xFFFFFFFFUL, L"notes.txt", false, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UTF16String extension(L"unchanged");
        UTF16String renamed(L"unchanged");
        EXPECT_EQ(c.follows, FollowTypeChange(filters, c.platformIndex, U(c.typed), &extension, &renamed));
        EXPECT_EQ(c.follows, FilterForPlatformIndex(filters, c.platformIndex) != nullptr);
        if (c.follows) {
            EXPECT_EQ(Shown(c.defaultExtension), Shown(extension));
            EXPECT_EQ(Shown(c.renamed), Shown(renamed));
        } else {
            EXPECT_EQ("unchanged", Shown(extension));
            EXPECT_EQ("unchanged", Shown(renamed));
        }
    }
    EXPECT_EQ(&filters[3], FilterForPlatformIndex(filters, 4));
    EXPECT_EQ(nullptr, FilterForPlatformIndex(FileDialogFilters(), 1));
}
