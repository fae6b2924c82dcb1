// The send-data object's blocks as the platform reads them from the data
// object, the receive-data object's reading of them and of other programs'
// data objects, the drop source's answers, the effect tables and the
// registry of custom types.
#include "DataTransferTestSupport.h"

#include "OSImage.h"
#include "OS_DropSource.h"
#include "OS_DropTarget.h"
#include "OS_Event.h"
#include "OS_SendData.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zarntest;
using namespace zarnui::datatransfer;
using zarncore::filesupport::Dir;
using zarncore::filesupport::File;

namespace {

class DataObjectTest : public OleTest {
protected:
    OS_SendData send;
    OS_DataObject* Data() const { return send.GetDataObject(); }
};

// A drawing back end's image that is no GDI+ image.
class ForeignImage : public zarnui::pinxel::ImageInterface {
public:
    long GetWidth() const override { return 4; }
    long GetHeight() const override { return 4; }
};

UTF16String W(const wchar_t* s) { return UTF16String(s); }

TEST_F(DataObjectTest, TextIsStoredWithItsZeroUnitAndReadBackWithoutIt)
{
    ASSERT_TRUE(send.PutText(W(L"abc")));
    EXPECT_EQ(BlockOf(Data(), CF_UNICODETEXT), Utf16Bytes(L"abc", true)); // 8 bytes

    OS_ReceiveData receive(Data(), false);
    EXPECT_TRUE(receive.HasType(kUnicodeTextType));
    EXPECT_FALSE(receive.HasType(kFilesType));
    UTF16String text(W(L"old"));
    ASSERT_TRUE(receive.GetText(text));
    EXPECT_EQ(text, W(L"abc"));
}

TEST_F(DataObjectTest, CustomTypesMustBeRegisteredAndAreNativeFormats)
{
    const UTF16String type(W(L"ZarnTest/DataObject string"));
    EXPECT_EQ(LookupCustomDataType(type), 0u);
    EXPECT_FALSE(send.PutAsString(type, W(L"hello")));
    EXPECT_FALSE(send.PutAsBytes(type, "xy", 2));
    EXPECT_EQ(Data()->GetEntryCount(), 0u);

    ASSERT_TRUE(RegisterCustomDataType(type));
    // Every program that registers the name gets the same format.
    const UINT format = RegisterClipboardFormatW(L"ZarnTest/DataObject string");
    EXPECT_EQ(LookupCustomDataType(type), format);
    ASSERT_TRUE(send.PutAsString(type, W(L"hello")));
    EXPECT_EQ(BlockOf(Data(), CLIPFORMAT(format)), Utf16Bytes(L"hello", true));

    OS_ReceiveData receive(Data(), false);
    EXPECT_TRUE(receive.HasType(type));
    UTF16String text;
    ASSERT_TRUE(receive.GetAsString(type, text));
    EXPECT_EQ(text, W(L"hello"));
    // Unregistered names are never offered, whatever the data holds.
    EXPECT_FALSE(receive.HasType(W(L"ZarnTest/never registered")));
    EXPECT_FALSE(receive.GetAsString(W(L"ZarnTest/never registered"), text));
    // The built-in names are no registered custom types.
    EXPECT_EQ(LookupCustomDataType(kFilesType), 0u);
    EXPECT_EQ(LookupCustomDataType(kUnicodeTextType), 0u);
}

TEST_F(DataObjectTest, GetAsBytesGivesExactlyTheBlock)
{
    const UTF16String type(W(L"ZarnTest/DataObject bytes"));
    ASSERT_TRUE(RegisterCustomDataType(type));
    struct Case {
        const char* name;
        std::string block;
        size_t vectorSize; // of the vector before the call
    };
    const Case cases[] = {
        {"larger vector", std::string("\x01\x02\0\x04\x05", 5), 100},
        {"smaller vector", std::string("\x01\x02\0\x04\x05", 5), 2},
        {"empty vector", std::string("abcdefgh", 8), 0},
        {"equal vector", std::string("abcdefgh", 8), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(send.PutAsBytes(type, c.block.data(), (unsigned long)c.block.size()));
        OS_ReceiveData receive(Data(), false);
        std::vector<unsigned char> bytes(c.vectorSize, 0xEE);
        ASSERT_TRUE(receive.GetAsBytes(type, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.block);
    }
    // The built-in names are no custom types: their data is not read as bytes.
    ASSERT_TRUE(send.PutText(W(L"text")));
    OS_ReceiveData receive(Data(), false);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(receive.GetAsBytes(kUnicodeTextType, bytes));
}

TEST_F(DataObjectTest, ASecondPutOfATypeReplacesTheFirst)
{
    ASSERT_TRUE(send.PutText(W(L"first")));
    ASSERT_TRUE(send.PutText(W(L"second, longer")));
    EXPECT_EQ(Data()->GetEntryCount(), 1u);
    EXPECT_EQ(BlockOf(Data(), CF_UNICODETEXT), Utf16Bytes(L"second, longer", true));

    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(Data()->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC f[3];
    ULONG fetched = 0;
    formats->Next(3, f, &fetched);
    formats->Release();
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(f[0].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(f[0].tymed, DWORD(TYMED_HGLOBAL));
    EXPECT_EQ(f[0].dwAspect, DWORD(DVASPECT_CONTENT));
    EXPECT_EQ(f[0].lindex, -1);
}

TEST_F(DataObjectTest, FileListsPutFilesFirstThenFoldersAndReadBackIntoTheirLists)
{
    TempDir temp;
    const std::wstring first = temp.File(L"first.txt");
    const std::wstring second = temp.File(L"second file.txt");
    const std::wstring folder = temp.File(L"folder");
    WriteFileBytes(first, "1");
    WriteFileBytes(second, "2");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));

    ASSERT_TRUE(send.PutFiles({File(UTF16String(first)), File(UTF16String(second))}, {Dir(UTF16String(folder))}));
    std::string expected;
    const DWORD header[5] = {20, 0, 0, 0, 1};
    expected.append(reinterpret_cast<const char*>(header), sizeof(header));
    for (const std::wstring& path : {first, second, folder})
        expected += Utf16Bytes(path, true);
    expected.append(2, '\0');
    EXPECT_EQ(BlockOf(Data(), CF_HDROP), expected);

    OS_ReceiveData receive(Data(), false);
    // The file list is offered under its built-in name without registering it.
    EXPECT_TRUE(receive.HasType(kFilesType));
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(receive.GetAsBytes(kFilesType, bytes));
    // Read lists are appended to.
    FileList files{File(UTF16String(L"C:\\earlier"))};
    DirList dirs;
    ASSERT_TRUE(receive.GetFiles(files, dirs));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[1].GetPath(), UTF16String(first));
    EXPECT_EQ(files[2].GetPath(), UTF16String(second));
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(dirs[0].GetPath(), UTF16String(folder));

    // Nothing offered: false, the lists untouched.
    OS_SendData empty;
    OS_ReceiveData none(empty.GetDataObject(), false);
    EXPECT_FALSE(none.GetFiles(files, dirs));
    EXPECT_EQ(files.size(), 3u);
}

TEST_F(DataObjectTest, DroppedReadOnlyFoldersAreFoldersAndShortcutsTheirTargets)
{
    TempDir temp;
    const std::wstring target = temp.File(L"target.txt");
    const std::wstring link = temp.File(L"to target.lnk");
    const std::wstring folder = temp.File(L"read only");
    WriteFileBytes(target, "t");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_READONLY));

    const CLSID shellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    IShellLinkW* shell = nullptr;
    ASSERT_EQ(CoCreateInstance(shellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                               reinterpret_cast<void**>(&shell)),
              S_OK);
    shell->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    ASSERT_EQ(shell->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)), S_OK);
    EXPECT_EQ(file->Save(link.c_str(), TRUE), S_OK);
    file->Release();
    shell->Release();

    // Both given as files: the receiver sorts them by what they are.
    ASSERT_TRUE(send.PutFiles({File(UTF16String(link)), File(UTF16String(folder))}, {}));
    OS_ReceiveData receive(Data(), false);
    FileList files;
    DirList dirs;
    ASSERT_TRUE(receive.GetFiles(files, dirs));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].GetPath(), UTF16String(target));
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(dirs[0].GetPath(), UTF16String(folder));
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DataObjectTest, RefusedCallsAnswerWithThePlatformsCodes)
{
    ASSERT_TRUE(send.PutText(W(L"x")));
    OS_DataObject* data = Data();
    FORMATETC text = {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC missing = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC otherAspect = {CF_UNICODETEXT, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL};
    FORMATETC storageOnly = {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE};
    STGMEDIUM medium = {};
    IEnumFORMATETC* formats = reinterpret_cast<IEnumFORMATETC*>(1);
    DWORD connection = 0;

    EXPECT_EQ(data->QueryGetData(&text), S_OK);
    EXPECT_EQ(data->QueryGetData(&missing), DV_E_FORMATETC);
    EXPECT_EQ(data->QueryGetData(&otherAspect), DV_E_FORMATETC);
    EXPECT_EQ(data->QueryGetData(&storageOnly), DV_E_FORMATETC);
    EXPECT_EQ(data->GetData(&missing, &medium), DV_E_FORMATETC);
    EXPECT_EQ(data->GetData(&storageOnly, &medium), DV_E_FORMATETC);
    EXPECT_EQ(data->GetDataHere(&text, &medium), DV_E_FORMATETC);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
    EXPECT_EQ(data->DAdvise(&text, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(data->DUnadvise(0), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(data->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED);
    FORMATETC canonical = text;
    canonical.ptd = reinterpret_cast<DVTARGETDEVICE*>(1);
    EXPECT_EQ(data->GetCanonicalFormatEtc(&text, &canonical), E_NOTIMPL);
    EXPECT_EQ(canonical.ptd, nullptr);

    // With no entries the enumeration is empty.
    OS_SendData empty;
    ASSERT_EQ(empty.GetDataObject()->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC f;
    ULONG fetched = 7;
    EXPECT_EQ(formats->Next(1, &f, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    formats->Release();
}

TEST_F(DataObjectTest, SetDataTakesOverOnlyMemoryItMayKeep)
{
    OS_DataObject* data = Data();
    const UINT format = RegisterClipboardFormatW(L"ZarnTest/SetData");
    FORMATETC description = {CLIPFORMAT(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};
    auto makeMedium = [] {
        STGMEDIUM m = {};
        m.tymed = TYMED_HGLOBAL;
        m.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 3);
        memcpy(GlobalLock(m.hGlobal), "set", 3);
        GlobalUnlock(m.hGlobal);
        return m;
    };

    // Without the release flag the caller keeps the memory: refused, nothing stored.
    STGMEDIUM kept = makeMedium();
    EXPECT_EQ(data->SetData(&description, &kept, FALSE), E_NOTIMPL);
    EXPECT_EQ(data->GetEntryCount(), 0u);
    ReleaseStgMedium(&kept);

    STGMEDIUM given = makeMedium();
    ASSERT_EQ(data->SetData(&description, &given, TRUE), S_OK);
    EXPECT_EQ(data->GetEntryCount(), 1u);
    EXPECT_EQ(BlockOf(data, CLIPFORMAT(format)), "set");

    // A reader that takes only streams gets one over a copy.
    FORMATETC asStream = description;
    asStream.tymed = TYMED_ISTREAM;
    STGMEDIUM medium = {};
    ASSERT_EQ(data->GetData(&asStream, &medium), S_OK);
    ASSERT_EQ(medium.tymed, DWORD(TYMED_ISTREAM));
    char buffer[8] = {};
    ULONG read = 0;
    medium.pstm->Read(buffer, sizeof(buffer), &read);
    EXPECT_EQ(std::string(buffer, read), "set");
    ReleaseStgMedium(&medium);
}

TEST_F(DataObjectTest, QueryInterfaceGivesOnlyItsInterfacesAndNullsTheOutPointerOtherwise)
{
    OS_DropTarget target;
    OS_DropSource* source = new OS_DropSource(false);
    struct Case {
        const char* name;
        IUnknown* object;
        REFIID own;
        REFIID foreign;
    };
    const Case cases[] = {
        {"data object", Data(), IID_IDataObject, IID_IDropTarget},
        {"drop target", static_cast<IDropTarget*>(&target), IID_IDropTarget, IID_IDataObject},
        {"drop source", source, IID_IDropSource, IID_IStream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* out = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(c.object->QueryInterface(c.foreign, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(c.object->QueryInterface(c.foreign, nullptr), E_POINTER);
        for (REFIID iid : {c.own, IID_IUnknown}) {
            out = nullptr;
            ASSERT_EQ(c.object->QueryInterface(iid, &out), S_OK);
            EXPECT_NE(out, nullptr);
            static_cast<IUnknown*>(out)->Release();
        }
    }
    EXPECT_EQ(source->Release(), 0u);
}

TEST_F(DataObjectTest, ReceiveDataReadsOtherProgramsObjects)
{
    const UINT format = RegisterClipboardFormatW(L"ZarnTest/Foreign");
    ASSERT_TRUE(RegisterCustomDataType(W(L"ZarnTest/Foreign")));
    ForeignDataObject foreign;
    foreign.format = CLIPFORMAT(format);
    foreign.bytes = std::string("ab\0cd", 5);

    struct Case {
        const char* name;
        HRESULT queryAnswer;
        bool offered;
    };
    const Case cases[] = {
        {"answers yes", S_OK, true},
        {"answers no", S_FALSE, false},
        // An object that cannot answer is asked for its list instead.
        {"cannot answer", E_NOTIMPL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        foreign.queryAnswer = c.queryAnswer;
        OS_ReceiveData receive(&foreign, false);
        EXPECT_EQ(receive.HasType(W(L"ZarnTest/Foreign")), c.offered);
        EXPECT_FALSE(receive.HasType(kUnicodeTextType));
    }

    // Memory with a release owner is copied and handed back to its owner.
    CountingUnknown owner;
    foreign.releaseOwner = &owner;
    {
        OS_ReceiveData receive(&foreign, true);
        EXPECT_EQ(foreign.count, 2);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(receive.GetAsBytes(W(L"ZarnTest/Foreign"), bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), foreign.bytes);
        EXPECT_EQ(owner.count, 1);
        // A string stops at its first zero unit.
        foreign.bytes = Utf16Bytes(L"one", true) + Utf16Bytes(L"two", false);
        UTF16String text;
        ASSERT_TRUE(receive.GetAsString(W(L"ZarnTest/Foreign"), text));
        EXPECT_EQ(text, W(L"one"));
        // Without a zero unit the whole block is the text.
        foreign.bytes = Utf16Bytes(L"whole", false);
        ASSERT_TRUE(receive.GetAsString(W(L"ZarnTest/Foreign"), text));
        EXPECT_EQ(text, W(L"whole"));
        // Anything but global memory gives nothing.
        foreign.answerKind = TYMED_ISTREAM;
        EXPECT_FALSE(receive.GetAsString(W(L"ZarnTest/Foreign"), text));
    }
    EXPECT_EQ(foreign.count, 1);
    EXPECT_EQ(owner.count, 1);
    {
        OS_ReceiveData receive(&foreign, false);
        EXPECT_EQ(foreign.count, 1);
    }
    EXPECT_EQ(foreign.count, 1);
}

TEST(DropSourceTest, OnlyTheLeftButtonKeepsTheDragGoingAndEscapeCancels)
{
    struct Case {
        const char* name;
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    };
    const Case cases[] = {
        {"left held", FALSE, MK_LBUTTON, S_OK},
        {"left held with shift", FALSE, MK_LBUTTON | MK_SHIFT, S_OK},
        {"left released", FALSE, 0, DRAGDROP_S_DROP},
        {"right held only", FALSE, MK_RBUTTON, DRAGDROP_S_DROP},
        {"escape", TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"escape after release", TRUE, 0, DRAGDROP_S_CANCEL},
    };
    OS_DropSource* source = new OS_DropSource(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected);
    }
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), S_OK);
    EXPECT_EQ(source->Release(), 0u);

    source = new OS_DropSource(true);
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(source->Release(), 0u);

    EXPECT_FALSE(GetDefaultCursorSupport());
    SetDefaultCursorSupport(true);
    EXPECT_TRUE(GetDefaultCursorSupport());
    SetDefaultCursorSupport(false);
}

TEST(DropEffectTest, LibraryAndNativeEffectsMap)
{
    struct Answer {
        long effect;
        unsigned long native;
    };
    for (const Answer& a : std::initializer_list<Answer>{{0, DROPEFFECT_NONE},
                                                         {1, DROPEFFECT_COPY},
                                                         {2, DROPEFFECT_NONE},
                                                         {4, DROPEFFECT_MOVE},
                                                         {8, DROPEFFECT_LINK},
                                                         {5, DROPEFFECT_NONE},
                                                         {-1, DROPEFFECT_NONE}}) {
        SCOPED_TRACE(a.effect);
        EXPECT_EQ(ToNativeDropEffect(a.effect), a.native);
    }
    struct Allowed {
        long effects;
        unsigned long native;
    };
    for (const Allowed& a : std::initializer_list<Allowed>{{1 | 4 | 8, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK},
                                                           {2, DROPEFFECT_NONE},
                                                           {1 | 2, DROPEFFECT_COPY},
                                                           {4 | 16, DROPEFFECT_MOVE},
                                                           {8, DROPEFFECT_LINK}}) {
        SCOPED_TRACE(a.effects);
        EXPECT_EQ(ToNativeAllowedEffects(a.effects), a.native);
    }
    struct Chosen {
        unsigned long native;
        long effect;
    };
    for (const Chosen& c : std::initializer_list<Chosen>{{DROPEFFECT_COPY | DROPEFFECT_MOVE, 1},
                                                         {DROPEFFECT_LINK | DROPEFFECT_MOVE, 8},
                                                         {DROPEFFECT_COPY | DROPEFFECT_LINK, 1},
                                                         {DROPEFFECT_MOVE, 4},
                                                         {DROPEFFECT_NONE, 0}}) {
        SCOPED_TRACE(c.native);
        EXPECT_EQ(FromNativeDropEffect(c.native), c.effect);
    }
}

TEST_F(DataObjectTest, DragImagesMustComeFromTheGdiPlusSupplier)
{
    OS_SendData drag{zarnui::ui::OS_Event()};
    if (!drag.HasDragImageHelper())
        GTEST_SKIP() << "no drag-image helper on this system";
    ASSERT_TRUE(drag.PutText(W(L"dragged")));
    long result = 99;
    drag.SetDragImage(zarnui::pinxel::ImageP(new ForeignImage), PointT<float>(-2, -3));
    EXPECT_TRUE(RaisesError([&] { drag.DoDragAndDrop(1, &result); }, 101, 30));
    drag.SetDragImage(zarnui::pinxel::ImageP(new zarnui::pinxel::OSImageInterface(nullptr)), PointT<float>());
    EXPECT_TRUE(RaisesError([&] { drag.DoDragAndDrop(1, &result); }, 105, 21));
    EXPECT_EQ(result, 99);
}

} // namespace
