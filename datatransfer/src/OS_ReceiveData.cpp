#include "OS_ReceiveData.h"

#include "DataTransfer_Private.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <memory>

namespace zarnui {
namespace datatransfer {

namespace {

const DWORD kAllMediumKinds =
    TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;

// A file list comes from another program: before the shell reads it, the
// block must hold the list's header and the whole list after it, each path
// ended by a zero and the list by an empty path. Reading a list that runs
// past the block's end would read whatever memory follows it.
bool IsWholeFileList(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    if (size < sizeof(DROPFILES))
        return false;
    detail::ScLockGlobal lock(block);
    const unsigned char* bytes = static_cast<const unsigned char*>(lock.Get());
    if (!bytes)
        return false;
    DROPFILES header;
    std::memcpy(&header, bytes, sizeof(header));
    if (header.pFiles > size)
        return false;
    const SIZE_T unit = header.fWide ? 2 : 1;
    bool pathStart = true;
    for (SIZE_T at = header.pFiles; at + unit <= size; at += unit) {
        unsigned short value = 0;
        std::memcpy(&value, bytes + at, unit);
        if (value == 0) {
            if (pathStart)
                return true;
            pathStart = true;
        } else {
            pathStart = false;
        }
    }
    return false;
}

} // namespace

OS_ReceiveData::OS_ReceiveData() : mDataObject(nullptr), mHoldsReference(false), mFetchClipboard(true) {}

OS_ReceiveData::OS_ReceiveData(IDataObject* dataObject, bool holdReference)
    : mDataObject(dataObject), mHoldsReference(holdReference && dataObject), mFetchClipboard(false)
{
    if (mHoldsReference)
        mDataObject->AddRef();
}

OS_ReceiveData::~OS_ReceiveData()
{
    if (mHoldsReference && mDataObject)
        mDataObject->Release();
}

IDataObject* OS_ReceiveData::GetDataObject()
{
    if (mFetchClipboard) {
        mFetchClipboard = false;
        IDataObject* clipboard = nullptr;
        if (SUCCEEDED(OleGetClipboard(&clipboard)) && clipboard) {
            mDataObject = clipboard;
            mHoldsReference = true;
        }
    }
    return mDataObject;
}

CLIPFORMAT OS_ReceiveData::FormatOfType(const UTF16String& type)
{
    if (type == kFilesType)
        return CF_HDROP;
    if (type == kUnicodeTextType)
        return CF_UNICODETEXT;
    return CLIPFORMAT(LookupCustomDataType(type));
}

bool OS_ReceiveData::HasType(const UTF16String& type)
{
    const CLIPFORMAT format = FormatOfType(type);
    IDataObject* data = GetDataObject();
    if (!format || !data)
        return false;
    FORMATETC wanted = {format, nullptr, DVASPECT_CONTENT, -1, kAllMediumKinds};
    const HRESULT hr = data->QueryGetData(&wanted);
    if (hr == S_OK)
        return true;
    if (SUCCEEDED(hr))
        return false;
    // Some objects cannot answer the question: look through what they offer.
    IEnumFORMATETC* formats = nullptr;
    if (FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || !formats)
        return false;
    std::unique_ptr<IEnumFORMATETC, detail::ComReleaser> held(formats);
    FORMATETC offered;
    ULONG fetched = 0;
    while (formats->Next(1, &offered, &fetched) == S_OK && fetched == 1) {
        if (offered.ptd)
            CoTaskMemFree(offered.ptd);
        if (offered.cfFormat == format)
            return true;
    }
    return false;
}

HGLOBAL OS_ReceiveData::ReadBlock(CLIPFORMAT format)
{
    IDataObject* data = GetDataObject();
    if (!data || !format)
        return nullptr;
    FORMATETC wanted = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_MFPICT};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&wanted, &medium)))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    if (!medium.pUnkForRelease)
        return medium.hGlobal; // ours now
    // The memory still belongs to the giver: copy it and hand it back.
    HGLOBAL copy = detail::CopyGlobalBlock(medium.hGlobal, GMEM_MOVEABLE | GMEM_SHARE);
    ReleaseStgMedium(&medium);
    return copy;
}

bool OS_ReceiveData::GetAsBytes(const UTF16String& type, std::vector<unsigned char>& bytes)
{
    const CLIPFORMAT format = CLIPFORMAT(LookupCustomDataType(type));
    if (!format)
        return false;
    detail::GlobalBlock block(ReadBlock(format));
    if (!block.Get())
        return false;
    const SIZE_T size = GlobalSize(block.Get());
    detail::ScLockGlobal lock(block.Get());
    if (size > 0 && !lock.Get())
        return false;
    const unsigned char* begin = static_cast<const unsigned char*>(lock.Get());
    if (size > 0)
        bytes.assign(begin, begin + size);
    else
        bytes.clear();
    return true;
}

bool OS_ReceiveData::ReadString(CLIPFORMAT format, UTF16String& text)
{
    detail::GlobalBlock block(ReadBlock(format));
    if (!block.Get())
        return false;
    const SIZE_T units = GlobalSize(block.Get()) / 2;
    detail::ScLockGlobal lock(block.Get());
    if (units > 0 && !lock.Get())
        return false;
    const UTF16Char* begin = static_cast<const UTF16Char*>(lock.Get());
    SIZE_T length = 0;
    while (length < units && begin[length] != 0)
        ++length;
    text.assign(begin, length);
    return true;
}

bool OS_ReceiveData::GetAsString(const UTF16String& type, UTF16String& text)
{
    const CLIPFORMAT format = CLIPFORMAT(LookupCustomDataType(type));
    return format && ReadString(format, text);
}

bool OS_ReceiveData::GetText(UTF16String& text) { return ReadString(CF_UNICODETEXT, text); }

bool OS_ReceiveData::GetFiles(FileList& files, DirList& dirs)
{
    detail::GlobalBlock block(ReadBlock(CF_HDROP));
    if (!block.Get() || !IsWholeFileList(block.Get()))
        return false;
    HDROP drop = static_cast<HDROP>(block.Get());
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<wchar_t> buffer;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        buffer.assign(length + 1, L'\0');
        const UINT copied = DragQueryFileW(drop, i, &buffer[0], length + 1);
        const UTF16String path(&buffer[0], copied);
        const DWORD attributes = GetFileAttributesW(path.w_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            dirs.push_back(Dir(path));
        else
            files.push_back(File(zarncore::filesupport::ResolveIfAliasFileOnly(path)));
    }
    return true;
}

} // namespace datatransfer
} // namespace zarnui
