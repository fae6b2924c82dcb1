// Files and folders: existence, creating nested folders, deleting folders
// with their content, joining paths and shell links.
#include "FileSupport.h"
#include "TestSupport.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

using namespace zarncore;
using namespace zarncore::filesupport;

namespace {

class FileSupport : public ::testing::Test {
protected:
    zarntest::TempDir temp;
    UTF16String Path(const wchar_t* name) const { return UTF16String(temp.File(name)); }
};

} // namespace

TEST_F(FileSupport, DirCreatesMissingParentsAndDeletesWithContent)
{
    Dir top(Path(L"top"));
    Dir nested(Dir(Dir(top, UTF16String(L"a")), UTF16String(L"b\\")), UTF16String(L"c"));
    EXPECT_EQ(nested.FullPath(), Path(L"top\\a\\b\\c"));
    EXPECT_FALSE(nested.Exists());
    nested.Create();
    EXPECT_TRUE(nested.Exists());
    nested.Create(); // already there: nothing to do

    // Content: files (one read-only), a read-only folder, an empty folder.
    zarntest::WriteFileBytes(temp.File(L"top\\a\\one.txt"), "1");
    zarntest::WriteFileBytes(temp.File(L"top\\a\\b\\c\\two.txt"), "2");
    SetFileAttributesW(temp.File(L"top\\a\\one.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(temp.File(L"top\\a\\b").c_str(), FILE_ATTRIBUTE_READONLY);
    Dir(top, UTF16String(L"empty")).Create();
    File one(Path(L"top\\a\\one.txt"));
    EXPECT_TRUE(one.Exists());
    EXPECT_FALSE(Dir(one.GetPath()).Exists());
    EXPECT_FALSE(File(top.GetPath()).Exists());

    // A sibling whose name starts like the folder stays.
    zarntest::WriteFileBytes(temp.File(L"top2.txt"), "keep");
    top.Delete();
    EXPECT_FALSE(top.Exists());
    EXPECT_TRUE(FileUtils::FileExists(Path(L"top2.txt")));
    top.Delete(); // gone already: nothing to do
}

TEST_F(FileSupport, CreateAndDeleteRaiseWhenTheyCannot)
{
    zarntest::WriteFileBytes(temp.File(L"file"), "x");
    // A file in the way of the folder or of one of its parents.
    EXPECT_TRUE(zarntest::RaisesError([&] { Dir(Path(L"file")).Create(); }, 105, kErrorUnableToCreateFolder));
    EXPECT_TRUE(
        zarntest::RaisesError([&] { Dir(Path(L"file\\sub")).Create(); }, 105, kErrorUnableToCreateFolder));
    // A file is no folder to delete.
    EXPECT_TRUE(zarntest::RaisesError([&] { Dir(Path(L"file")).Delete(); }, 105, kErrorUnableToDeleteFolder));
    EXPECT_TRUE(FileUtils::FileExists(Path(L"file")));
    EXPECT_TRUE(
        zarntest::RaisesError([&] { Dir(UTF16String(L"Q:\\no\\drive")).Create(); }, 105, kErrorUnableToCreateFolder));
}

TEST_F(FileSupport, FileDeleteAndExists)
{
    zarntest::WriteFileBytes(temp.File(L"f.txt"), "x");
    SetFileAttributesW(temp.File(L"f.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    File f(Path(L"f.txt"));
    EXPECT_TRUE(f.Exists());
    EXPECT_TRUE(FileUtils::FileExists(f.GetPath()));
    EXPECT_FALSE(FileUtils::FileExists(UTF16String(temp.Path())));
    EXPECT_TRUE(FileUtils::FolderExists(UTF16String(temp.Path())));
    f.Delete();
    EXPECT_FALSE(f.Exists());
    f.Delete();
    FileUtils::RemoveFile(f.GetPath());
    // A folder is not removed as a file.
    Dir(Path(L"d")).Create();
    File(Path(L"d")).Delete();
    EXPECT_TRUE(Dir(Path(L"d")).Exists());
    EXPECT_FALSE(FileUtils::FileExists(UTF16String()));
}

TEST_F(FileSupport, FullPathsAreAbsolute)
{
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    SetCurrentDirectoryW(temp.Path().c_str());
    EXPECT_EQ(File(UTF16String(L"x.txt")).FullPath(), Path(L"x.txt"));
    EXPECT_EQ(Dir(UTF16String(L"sub\\\\")).FullPath(), Path(L"sub"));
    SetCurrentDirectoryW(cwd);
    EXPECT_EQ(Dir(UTF16String(L"C:\\")).FullPath(), UTF16String(L"C:\\"));
}

TEST(FileUtils, BuildPathSpecJoinsWithOneBackslash)
{
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"C:\\base", L"file.xml", L"C:\\base\\file.xml"},
        {L"C:\\base\\", L"file.xml", L"C:\\base\\file.xml"},
        {L"C:\\base\\\\", L"\\file.xml", L"C:\\base\\file.xml"},
        {L"C:\\base/", L"/sub\\file.xml", L"C:\\base\\sub\\file.xml"},
        {L"C:\\", L"file.xml", L"C:\\file.xml"},
        {L"relative", L"file.xml", L"relative\\file.xml"},
        {L"", L"file.xml", L"file.xml"},
        {L"C:\\base", L"", L"C:\\base\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utility::UTF16to8(UTF16String(c.folder)) + " + " + utility::UTF16to8(UTF16String(c.name)));
        EXPECT_EQ(FileUtils::BuildPathSpec(UTF16String(c.folder), UTF16String(c.name)), UTF16String(c.expected));
    }
}

TEST_F(FileSupport, ShellLinksResolveOtherPathsComeBackUnchanged)
{
    const UTF16String plain = Path(L"plain.txt");
    zarntest::WriteFileBytes(plain.ToWString(), "x");
    EXPECT_EQ(ResolveIfAliasFileOnly(plain), plain);
    EXPECT_EQ(ResolveIfAliasFileOnly(Path(L"absent.lnk")), Path(L"absent.lnk"));
    // A file named like a link that is none.
    zarntest::WriteFileBytes(temp.File(L"fake.LNK"), "not a link");
    EXPECT_EQ(ResolveIfAliasFileOnly(Path(L"fake.LNK")), Path(L"fake.LNK"));

    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const CLSID shellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    IShellLinkW* link = nullptr;
    ASSERT_EQ(CoCreateInstance(shellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                               reinterpret_cast<void**>(&link)),
              S_OK);
    link->SetPath(plain.w_str());
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)), S_OK);
    const UTF16String lnk = Path(L"to plain.lnk");
    EXPECT_EQ(file->Save(lnk.w_str(), TRUE), S_OK);
    file->Release();
    link->Release();
    EXPECT_EQ(ResolveIfAliasFileOnly(lnk), plain);
    CoUninitialize();
    // Without COM on the thread the link is left as it is.
    EXPECT_EQ(ResolveIfAliasFileOnly(lnk), lnk);
}

TEST_F(FileSupport, DeleteRemovesLinksWithoutEnteringThem)
{
    Dir outside(Path(L"outside"));
    outside.Create();
    zarntest::WriteFileBytes(temp.File(L"outside\\keep.txt"), "keep");
    Dir tree(Path(L"tree"));
    tree.Create();
    const std::wstring link = temp.File(L"tree\\link");
    CreateSymbolicLinkW(link.c_str(), temp.File(L"outside").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
    if (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "folder links cannot be made here";
    tree.Delete();
    EXPECT_FALSE(tree.Exists());
    EXPECT_TRUE(FileUtils::FileExists(Path(L"outside\\keep.txt")));
}
