#include "OS_DataObject.h"

#include "DataTransfer_Private.h"

#include <shlobj.h>

namespace zarnui {
namespace datatransfer {

using detail::GuardedHResult;

OS_DataObject::OS_DataObject() : mRefCount(1) {}

OS_DataObject::~OS_DataObject()
{
    for (Entry& entry : mEntries)
        ClearEntry(entry);
}

HRESULT OS_DataObject::QueryInterface(REFIID iid, void** out)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IDataObject && iid != IID_IUnknown)
            return E_NOINTERFACE;
        *out = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    });
}

// Reference counting runs nothing that can raise.
ULONG OS_DataObject::AddRef() { return ULONG(InterlockedIncrement(&mRefCount)); }

ULONG OS_DataObject::Release()
{
    const LONG count = InterlockedDecrement(&mRefCount);
    if (count == 0)
        delete this;
    return ULONG(count);
}

HRESULT OS_DataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!format || !medium)
            return E_INVALIDARG;
        Entry* entry = FindEntry(*format);
        if (!entry)
            return DV_E_FORMATETC;
        const DWORD kinds = entry->format.tymed & format->tymed;
        if ((kinds & TYMED_HGLOBAL) && entry->medium.tymed == TYMED_HGLOBAL) {
            HGLOBAL copy = detail::CopyGlobalBlock(entry->medium.hGlobal, GMEM_FIXED);
            if (!copy)
                return DV_E_FORMATETC;
            medium->tymed = TYMED_HGLOBAL;
            medium->hGlobal = copy;
            medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        if ((kinds & TYMED_ISTREAM) && entry->medium.tymed == TYMED_HGLOBAL) {
            detail::GlobalBlock copy(detail::CopyGlobalBlock(entry->medium.hGlobal, GMEM_MOVEABLE | GMEM_SHARE));
            if (!copy.Get())
                return DV_E_FORMATETC;
            IStream* stream = nullptr;
            if (FAILED(CreateStreamOnHGlobal(copy.Get(), TRUE, &stream)) || !stream)
                return DV_E_FORMATETC;
            copy.Release(); // the stream frees it
            medium->tymed = TYMED_ISTREAM;
            medium->pstm = stream;
            medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        return DV_E_FORMATETC;
    });
}

HRESULT OS_DataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return GuardedHResult([]() -> HRESULT { return DV_E_FORMATETC; });
}

HRESULT OS_DataObject::QueryGetData(FORMATETC* format)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!format)
            return E_INVALIDARG;
        return FindEntry(*format) ? S_OK : DV_E_FORMATETC;
    });
}

HRESULT OS_DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    return GuardedHResult([&]() -> HRESULT {
        if (out)
            out->ptd = nullptr;
        return E_NOTIMPL;
    });
}

HRESULT OS_DataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!format || !medium)
            return E_INVALIDARG;
        // Without the release flag the caller keeps the medium and this
        // object could only point at memory it does not own.
        if (!release)
            return E_NOTIMPL;
        if (medium->tymed != TYMED_HGLOBAL)
            return DV_E_TYMED;
        detail::GlobalBlock copy(static_cast<HGLOBAL>(OleDuplicateData(medium->hGlobal, format->cfFormat, GMEM_FIXED)));
        if (!copy.Get())
            return E_OUTOFMEMORY;
        FORMATETC description = *format;
        description.ptd = nullptr;
        description.tymed = format->tymed | TYMED_HGLOBAL;
        Entry& entry = PrepareEntry(description);
        entry.medium.tymed = TYMED_HGLOBAL;
        entry.medium.hGlobal = copy.Release();
        entry.medium.pUnkForRelease = nullptr;
        // The medium was handed over: it is this object's to release.
        ReleaseStgMedium(medium);
        return S_OK;
    });
}

HRESULT OS_DataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        formats.reserve(mEntries.size());
        for (const Entry& entry : mEntries)
            formats.push_back(entry.format);
        return SHCreateStdEnumFmtEtc(UINT(formats.size()), formats.empty() ? nullptr : &formats[0], out);
    });
}

HRESULT OS_DataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return GuardedHResult([]() -> HRESULT { return OLE_E_ADVISENOTSUPPORTED; });
}

HRESULT OS_DataObject::DUnadvise(DWORD)
{
    return GuardedHResult([]() -> HRESULT { return OLE_E_ADVISENOTSUPPORTED; });
}

HRESULT OS_DataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return GuardedHResult([]() -> HRESULT { return OLE_E_ADVISENOTSUPPORTED; });
}

void OS_DataObject::StoreBlock(CLIPFORMAT format, HGLOBAL block)
{
    detail::GlobalBlock owned(block);
    FORMATETC description = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    Entry& entry = PrepareEntry(description);
    entry.medium.tymed = TYMED_HGLOBAL;
    entry.medium.hGlobal = owned.Release();
    entry.medium.pUnkForRelease = nullptr;
}

OS_DataObject::Entry* OS_DataObject::FindEntry(const FORMATETC& wanted)
{
    for (Entry& entry : mEntries)
        if (entry.format.cfFormat == wanted.cfFormat && (entry.format.tymed & wanted.tymed) != 0 &&
            entry.format.dwAspect == wanted.dwAspect)
            return &entry;
    return nullptr;
}

OS_DataObject::Entry& OS_DataObject::PrepareEntry(const FORMATETC& format)
{
    if (Entry* found = FindEntry(format)) {
        ClearEntry(*found);
        found->format = format;
        return *found;
    }
    Entry entry;
    entry.format = format;
    entry.medium.tymed = TYMED_NULL;
    entry.medium.hGlobal = nullptr;
    entry.medium.pUnkForRelease = nullptr;
    // The list grows in steps of ten entries.
    if (mEntries.size() == mEntries.capacity())
        mEntries.reserve(mEntries.size() + 10);
    mEntries.push_back(entry);
    return mEntries.back();
}

void OS_DataObject::ClearEntry(Entry& entry)
{
    if (entry.format.ptd) {
        CoTaskMemFree(entry.format.ptd);
        entry.format.ptd = nullptr;
    }
    if (entry.medium.tymed != TYMED_NULL)
        ReleaseStgMedium(&entry.medium);
    entry.medium.tymed = TYMED_NULL;
    entry.medium.hGlobal = nullptr;
    entry.medium.pUnkForRelease = nullptr;
}

} // namespace datatransfer
} // namespace zarnui
