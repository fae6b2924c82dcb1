// OS_DataObject: the platform's data object over the blocks a send-data
// object collected, one entry per format. It is reference counted the COM
// way and deletes itself with its last reference, so the clipboard, a drag
// and the send-data object that made it may each hold it for as long as they
// need it.
#pragma once

#include "ZarnUIAPI.h"

#include <windows.h>

#include <ole2.h>

#include <vector>

namespace zarnui {
namespace datatransfer {

class ZARNUI_API OS_DataObject : public IDataObject {
public:
    // One reference, the creator's.
    OS_DataObject();

    OS_DataObject(const OS_DataObject&) = delete;
    OS_DataObject& operator=(const OS_DataObject&) = delete;

    // --- IUnknown ----------------------------------------------------------------
    // The data-object and base interfaces; anything else is refused with
    // E_NOINTERFACE and a null out pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // --- IDataObject -------------------------------------------------------------
    // A copy the receiver owns: global memory, or a stream over a copy when
    // only a stream is asked for and the entry offers one.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    // Only with the release flag: the object then owns the medium (global
    // memory only).
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    // The reading direction only, entries in the order they were made.
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;

    // Takes the block of global memory under the format (content aspect,
    // index -1), replacing the block stored under it before.
    void StoreBlock(CLIPFORMAT format, HGLOBAL block);
    unsigned GetEntryCount() const { return unsigned(mEntries.size()); }

protected:
    // Only the last Release deletes.
    virtual ~OS_DataObject();

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium;
    };

    // Same format, a medium kind in common and the same aspect.
    Entry* FindEntry(const FORMATETC& wanted);
    // The entry for the description, emptied, or a new one at the end.
    Entry& PrepareEntry(const FORMATETC& format);
    static void ClearEntry(Entry& entry);

    volatile LONG mRefCount;
    std::vector<Entry> mEntries;
};

} // namespace datatransfer
} // namespace zarnui
