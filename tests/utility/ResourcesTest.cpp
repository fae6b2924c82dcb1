// The library's own resources: named binary data found by name and type in
// any letter case, the error for what is missing, and the twelve cursor
// groups with their sizes, depths and hot spots.
#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using zarnui::UTF16String;
using zarnui::utility::GetLibraryInstance;
using zarnui::utility::OS_ResourceManager;

namespace {

const std::wstring kTestImageFile = ZARN_TEST_DATA_DIR L"/../../../resources/images/JX5_ResourceTest.png";

std::string Bytes(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

class Resources : public ::testing::Test {
protected:
    Resources() : mResources(GetLibraryInstance()) {}
    OS_ResourceManager mResources;
};

TEST_F(Resources, LibraryInstanceIsTheLibrarysModule)
{
    ASSERT_NE(nullptr, GetLibraryInstance());
    EXPECT_EQ(GetModuleHandleW(L"zarnui.dll"), GetLibraryInstance());
    EXPECT_NE(GetModuleHandleW(nullptr), GetLibraryInstance());
}

TEST_F(Resources, FoundByNameAndTypeInAnyCase)
{
    const std::string expected = zarntest::ReadFileBytes(kTestImageFile);
    ASSERT_GT(expected.size(), 8u) << "the committed test image is missing";

    struct Case {
        const wchar_t* name;
        const wchar_t* type;
    };
    const Case cases[] = {
        {L"JX5_ResourceTest", L"PNG"},
        {L"jx5_resourcetest", L"png"},
        {L"JX5_RESOURCETEST", L"Png"},
        {L"jX5_rEsOuRcEtEsT", L"pNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        EXPECT_TRUE(mResources.HasBinary(c.name, c.type));
        std::vector<char> out;
        mResources.GetBinary(c.name, c.type, &out);
        EXPECT_EQ(expected, Bytes(out));
    }
}

TEST_F(Resources, GetBinaryReplacesWhatOutHeld)
{
    const std::string expected = zarntest::ReadFileBytes(kTestImageFile);
    std::vector<char> out(5000, 'x');
    mResources.GetBinary(L"JX5_ResourceTest", L"png", &out);
    EXPECT_EQ(expected, Bytes(out));
}

TEST_F(Resources, MissingResourceRaisesAndLeavesOutAlone)
{
    struct Case {
        const char* what;
        const wchar_t* name;
        const wchar_t* type;
    };
    const Case cases[] = {
        {"unknown name", L"JX5_NoSuchImage", L"png"},
        {"wrong type", L"JX5_ResourceTest", L"jpg"},
        {"empty name", L"", L"png"},
        {"empty type", L"JX5_ResourceTest", L""},
        {"integer name of no resource", L"#4711", L"png"},
        {"cursor asked for as data", L"#13", L"png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(mResources.HasBinary(c.name, c.type));
        std::vector<char> out(3, 'k');
        EXPECT_TRUE(zarntest::RaisesError([&] { mResources.GetBinary(c.name, c.type, &out); }, 105, 20));
        EXPECT_EQ("kkk", Bytes(out));
    }

    try {
        std::vector<char> out;
        mResources.GetBinary(L"JX5_NoSuchImage", L"png", &out);
        FAIL() << "raised nothing";
    } catch (const zarncore::config::ZarnError& e) {
        EXPECT_EQ(zarncore::config::kErrorLevelError, e.GetLevel());
        EXPECT_EQ(std::string(zarnui::utility::kUnableToAccessResourceKey), e.GetKey());
    }
}

TEST_F(Resources, ComeFromTheModuleGiven)
{
    // The executable holds none of the library's resources.
    const OS_ResourceManager executable(GetModuleHandleW(nullptr));
    EXPECT_FALSE(executable.HasBinary(L"JX5_ResourceTest", L"png"));
    std::vector<char> out;
    EXPECT_TRUE(zarntest::RaisesError([&] { executable.GetBinary(L"JX5_ResourceTest", L"png", &out); }, 105, 20));

    // A copy reads the same module.
    OS_ResourceManager copy(executable);
    copy = mResources;
    EXPECT_EQ(GetLibraryInstance(), copy.GetInstance());
    EXPECT_TRUE(copy.HasBinary(L"JX5_ResourceTest", L"png"));
}

// --- cursors ---------------------------------------------------------------------

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::set<int>*>(param)->insert(int(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

#pragma pack(push, 2)
// A cursor group's directory as the resource compiler stores it.
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupEntry {
    WORD width;
    WORD height; // the XOR and AND planes together
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

struct CursorFacts {
    bool found = false;
    long width = 0;
    long height = 0;
    int bitCount = 0;
    DWORD hotX = 0;
    DWORD hotY = 0;
};

CursorFacts ReadCursor(int id)
{
    CursorFacts facts;
    const HMODULE module = GetLibraryInstance();
    const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(12) /* RT_GROUP_CURSOR */);
    if (!group || SizeofResource(module, group) < sizeof(GroupHeader) + sizeof(GroupEntry))
        return facts;
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, group)));
    const GroupHeader* header = reinterpret_cast<const GroupHeader*>(bytes);
    const GroupEntry* entry = reinterpret_cast<const GroupEntry*>(bytes + sizeof(GroupHeader));
    if (header->type != 2 || header->count != 1)
        return facts;
    // The depth is the image's own: windres writes 1 into every group entry.
    const HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry->id), MAKEINTRESOURCEW(1) /* RT_CURSOR */);
    if (!image || SizeofResource(module, image) < 2 * sizeof(WORD) + sizeof(BITMAPINFOHEADER))
        return facts;
    const char* imageBytes = static_cast<const char*>(LockResource(LoadResource(module, image)));
    BITMAPINFOHEADER bitmapHeader;
    std::memcpy(&bitmapHeader, imageBytes + 2 * sizeof(WORD), sizeof bitmapHeader); // after the hot spot
    facts.bitCount = bitmapHeader.biBitCount;
    if (entry->width != 32 || entry->height != 64 || bitmapHeader.biWidth != 32 || bitmapHeader.biHeight != 64)
        return facts;

    const HCURSOR cursor = LoadCursorW(module, MAKEINTRESOURCEW(id));
    ICONINFO info = {};
    if (!cursor || !GetIconInfo(cursor, &info))
        return facts;
    facts.found = true;
    facts.hotX = info.xHotspot;
    facts.hotY = info.yHotspot;
    BITMAP bitmap = {};
    if (info.hbmColor) {
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        facts.width = bitmap.bmWidth;
        facts.height = bitmap.bmHeight;
    } else {
        // A monochrome cursor's mask holds both planes, one above the other.
        GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
        facts.width = bitmap.bmWidth;
        facts.height = bitmap.bmHeight / 2;
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return facts;
}

TEST(Cursors, TwelveGroupsWithTheirDepthsSizesAndHotSpots)
{
    std::set<int> ids;
    EnumResourceNamesW(GetLibraryInstance(), MAKEINTRESOURCEW(12), CollectId, reinterpret_cast<LONG_PTR>(&ids));
    EXPECT_EQ(std::set<int>({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}), ids);

    struct Case {
        int id;
        int bitCount;
        DWORD hotX;
        DWORD hotY;
    };
    const Case cases[] = {
        {10, 1, 15, 15}, {11, 1, 15, 15}, {12, 1, 15, 15}, {13, 1, 15, 15}, {14, 1, 15, 15}, {15, 1, 15, 15},
        {16, 1, 15, 15}, {17, 1, 8, 3},   {18, 1, 8, 3},   {19, 8, 1, 1},   {20, 8, 1, 1},   {21, 1, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CursorFacts facts = ReadCursor(c.id);
        ASSERT_TRUE(facts.found);
        EXPECT_EQ(c.bitCount, facts.bitCount);
        EXPECT_EQ(32, facts.width);
        EXPECT_EQ(32, facts.height);
        EXPECT_EQ(c.hotX, facts.hotX);
        EXPECT_EQ(c.hotY, facts.hotY);
    }
}

// The cursor drawn over grey, as the system draws it: shows that the masks
// put transparency, black, white and colour where the artwork has them.
std::vector<COLORREF> DrawCursor(int id)
{
    std::vector<COLORREF> pixels;
    const HCURSOR cursor = LoadCursorW(GetLibraryInstance(), MAKEINTRESOURCEW(id));
    if (!cursor)
        return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -32; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    DWORD* p = static_cast<DWORD*>(bits);
    std::fill(p, p + 32 * 32, 0x808080u);
    if (DrawIconEx(dc, 0, 0, cursor, 32, 32, 0, nullptr, DI_NORMAL)) {
        GdiFlush();
        for (int i = 0; i < 32 * 32; ++i) // 0x00RRGGBB to COLORREF
            pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST(Cursors, DrawTheirArtwork)
{
    const COLORREF grey = RGB(128, 128, 128), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    struct Case {
        const char* what;
        int id;
        int x;
        int y;
        COLORREF colour;
    };
    const Case cases[] = {
        {"splitter: corner shows through", 10, 0, 0, grey},
        {"splitter: arrow tip", 10, 2, 15, black},
        {"splitter: gap between the bars", 10, 15, 15, white},
        {"open hand: palm", 13, 15, 15, white},
        {"open hand: rim", 13, 8, 10, black},
        {"open hand: corner", 13, 0, 0, grey},
        {"pointing hand: finger tip", 17, 8, 3, white},
        {"pointing hand: rim above the tip", 17, 8, 2, black},
        {"pointing hand: corner", 17, 30, 30, grey},
        {"ring: hollow centre", 21, 7, 7, grey},
        {"ring: the ring", 21, 7, 3, black},
        {"ring: its white rim", 21, 7, 1, white},
        {"copy pointer: tip", 19, 1, 1, black},
        {"copy pointer: inside the arrow", 19, 3, 5, white},
        {"copy pointer: corner", 19, 0, 0, grey},
        {"copy pointer: green badge", 19, 20, 27, RGB(46, 160, 67)},
        {"link pointer: blue badge", 20, 18, 25, RGB(38, 110, 205)},
        {"link pointer: its arrow", 20, 22, 23, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<COLORREF> pixels = DrawCursor(c.id);
        ASSERT_EQ(32u * 32u, pixels.size());
        EXPECT_EQ(c.colour, pixels[c.y * 32 + c.x]) << std::hex << pixels[c.y * 32 + c.x];
    }
}

class DisplayCursor : public Resources {
protected:
    void TearDown() override { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }
    static HCURSOR Library(int id) { return LoadCursorW(GetLibraryInstance(), MAKEINTRESOURCEW(id)); }
};

TEST_F(DisplayCursor, StandardIdsShowTheSystemCursors)
{
    struct Case {
        int id;
        const wchar_t* system;
    };
    const Case cases[] = {{0, IDC_ARROW}, {1, IDC_IBEAM}, {2, IDC_WAIT}, {3, IDC_CROSS}, {4, IDC_NO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetCursor(Library(21));
        mResources.DisplayCursor(c.id);
        EXPECT_EQ(LoadCursorW(nullptr, c.system), GetCursor());
    }
}

TEST_F(DisplayCursor, OtherIdsShowTheLibrarysCursors)
{
    for (int id = 10; id <= 21; ++id) {
        SCOPED_TRACE(id);
        mResources.DisplayCursor(0);
        mResources.DisplayCursor(id);
        ASSERT_NE(nullptr, Library(id));
        EXPECT_EQ(Library(id), GetCursor());
    }
    // Only the low 16 bits name the cursor.
    mResources.DisplayCursor(0);
    mResources.DisplayCursor(13 - 0x10000);
    EXPECT_EQ(Library(13), GetCursor());
}

TEST_F(DisplayCursor, IdWithoutCursorLeavesTheCursor)
{
    mResources.DisplayCursor(13);
    ASSERT_EQ(Library(13), GetCursor());
    for (int id : {5, 9, 22, -1, 0x10000, 32512 /* a system cursor's id, not ours */}) {
        SCOPED_TRACE(id);
        mResources.DisplayCursor(id);
        EXPECT_EQ(Library(13), GetCursor());
    }

    // A manager over a module without cursors changes nothing either.
    const OS_ResourceManager executable(GetModuleHandleW(nullptr));
    executable.DisplayCursor(13);
    EXPECT_EQ(Library(13), GetCursor());
}

} // namespace
