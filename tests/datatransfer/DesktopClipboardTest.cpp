// The clipboard round trip by type name: Unicode text, file lists and custom
// registered formats put on it and read back, also the way another program
// reads them (the native formats by number); the data object is let go once
// the clipboard holds the data. The clipboard belongs to the display, so
// these tests run one at a time.
#include "DataTransferTestSupport.h"

#include "OS_SendData.h"

#include <gtest/gtest.h>

using namespace zarntest;
using namespace zarnui::datatransfer;
using zarncore::filesupport::Dir;
using zarncore::filesupport::File;

namespace {

class DesktopClipboardTest : public OleTest {
protected:
    void SetUp() override
    {
        OleTest::SetUp();
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        OleTest::TearDown();
    }

    // A format's bytes as any program reads them from the clipboard.
    static std::string NativeClipboardBytes(UINT format)
    {
        std::string out = "<none>";
        if (!OpenClipboard(nullptr))
            return "<cannot open>";
        if (HANDLE h = GetClipboardData(format)) {
            const SIZE_T size = GlobalSize(h);
            out.assign(static_cast<const char*>(GlobalLock(h)), size);
            GlobalUnlock(h);
        }
        CloseClipboard();
        return out;
    }
};

TEST_F(DesktopClipboardTest, TextGoesOnTheClipboardAsUnicodeText)
{
    std::unique_ptr<OS_SendDataBase> send = NewClipboardSendData();
    ASSERT_TRUE(send->PutText(UTF16String(L"clip \u00e9t\u00e9")));
    ASSERT_TRUE(send->PutOnClipboard());
    // Emptied: nothing more can be put in.
    EXPECT_FALSE(send->PutText(UTF16String(L"late")));
    EXPECT_FALSE(send->PutOnClipboard());

    EXPECT_EQ(NativeClipboardBytes(CF_UNICODETEXT).substr(0, 18), Utf16Bytes(L"clip \u00e9t\u00e9", true));
    std::unique_ptr<OS_ReceiveDataBase> receive = NewClipboardReceiveData();
    EXPECT_TRUE(receive->HasType(kUnicodeTextType));
    EXPECT_FALSE(receive->HasType(kFilesType));
    UTF16String text;
    ASSERT_TRUE(receive->GetText(text));
    EXPECT_EQ(text, UTF16String(L"clip \u00e9t\u00e9"));
}

TEST_F(DesktopClipboardTest, FileListsComeBackSortedIntoFilesAndFolders)
{
    TempDir temp;
    const std::wstring file = temp.File(L"copied.txt");
    const std::wstring folder = temp.File(L"copied folder");
    WriteFileBytes(file, "c");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));

    std::unique_ptr<OS_SendDataBase> send = NewClipboardSendData();
    ASSERT_TRUE(send->PutFiles({File(UTF16String(file))}, {Dir(UTF16String(folder))}));
    ASSERT_TRUE(send->PutOnClipboard());

    std::unique_ptr<OS_ReceiveDataBase> receive = NewClipboardReceiveData();
    EXPECT_TRUE(receive->HasType(kFilesType));
    FileList files;
    DirList dirs;
    ASSERT_TRUE(receive->GetFiles(files, dirs));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].GetPath(), UTF16String(file));
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(dirs[0].GetPath(), UTF16String(folder));
}

TEST_F(DesktopClipboardTest, CustomTypesAreReadBackByNameAndByOtherProgramsByFormat)
{
    const UTF16String bytesType(L"ZarnTest/Clipboard bytes");
    const UTF16String stringType(L"ZarnTest/Clipboard string");
    ASSERT_TRUE(RegisterCustomDataType(bytesType));
    ASSERT_TRUE(RegisterCustomDataType(stringType));
    const std::string block("\x10\0\x20\0\x30\0\x40", 7);

    std::unique_ptr<OS_SendDataBase> send = NewClipboardSendData();
    ASSERT_TRUE(send->PutAsBytes(bytesType, block.data(), (unsigned long)block.size()));
    ASSERT_TRUE(send->PutAsString(stringType, UTF16String(L"custom text")));
    ASSERT_TRUE(send->PutText(UTF16String(L"plain")));
    ASSERT_TRUE(send->PutOnClipboard());

    // Another program registering the same name reads the same bytes.
    EXPECT_EQ(NativeClipboardBytes(RegisterClipboardFormatW(L"ZarnTest/Clipboard bytes")), block);
    EXPECT_EQ(NativeClipboardBytes(RegisterClipboardFormatW(L"ZarnTest/Clipboard string")),
              Utf16Bytes(L"custom text", true));

    std::unique_ptr<OS_ReceiveDataBase> receive = NewClipboardReceiveData();
    EXPECT_TRUE(receive->HasType(bytesType));
    EXPECT_TRUE(receive->HasType(stringType));
    EXPECT_FALSE(receive->HasType(UTF16String(L"ZarnTest/Clipboard never registered")));
    std::vector<unsigned char> bytes(64, 0xEE);
    ASSERT_TRUE(receive->GetAsBytes(bytesType, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), block);
    UTF16String text;
    ASSERT_TRUE(receive->GetAsString(stringType, text));
    EXPECT_EQ(text, UTF16String(L"custom text"));
    ASSERT_TRUE(receive->GetText(text));
    EXPECT_EQ(text, UTF16String(L"plain"));
}

TEST_F(DesktopClipboardTest, TheDataObjectIsLetGoOnceTheClipboardHoldsTheData)
{
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        OS_SendData send;
        ASSERT_TRUE(send.PutText(UTF16String(L"copy ") + UTF16String(std::to_wstring(copy))));
        OS_DataObject* data = send.GetDataObject();
        data->AddRef(); // the test's own reference keeps it countable
        ASSERT_TRUE(send.PutOnClipboard());
        EXPECT_EQ(send.GetDataObject(), nullptr);
        // Neither the clipboard nor the send-data object holds it any more.
        EXPECT_EQ(data->Release(), 0u);
        UTF16String text;
        ASSERT_TRUE(NewClipboardReceiveData()->GetText(text));
        EXPECT_EQ(text, UTF16String(L"copy ") + UTF16String(std::to_wstring(copy)));
    }
}

TEST_F(DesktopClipboardTest, AClipboardThatCannotBeOpenedKeepsTheDataForLater)
{
    OS_SendData send;
    ASSERT_TRUE(send.PutText(UTF16String(L"later")));
    // Another window holds the clipboard open.
    HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(OpenClipboard(holder));
    const bool put = send.PutOnClipboard();
    CloseClipboard();
    DestroyWindow(holder);
    if (put)
        GTEST_SKIP() << "the platform put the data on a clipboard held open by another window";
    EXPECT_NE(send.GetDataObject(), nullptr);
    ASSERT_TRUE(send.PutOnClipboard());
    UTF16String text;
    ASSERT_TRUE(NewClipboardReceiveData()->GetText(text));
    EXPECT_EQ(text, UTF16String(L"later"));
}

TEST_F(DesktopClipboardTest, AnEmptyClipboardOffersNothing)
{
    std::unique_ptr<OS_ReceiveDataBase> receive = NewClipboardReceiveData();
    UTF16String text(L"kept");
    FileList files;
    DirList dirs;
    EXPECT_FALSE(receive->HasType(kUnicodeTextType));
    EXPECT_FALSE(receive->GetText(text));
    EXPECT_FALSE(receive->GetFiles(files, dirs));
    EXPECT_EQ(text, UTF16String(L"kept"));
}

} // namespace
