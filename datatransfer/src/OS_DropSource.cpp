#include "OS_DropSource.h"

#include "DataTransfer_Private.h"

namespace zarnui {
namespace datatransfer {

using detail::GuardedHResult;

OS_DropSource::OS_DropSource(bool useDefaultCursors) : mRefCount(1), mUseDefaultCursors(useDefaultCursors) {}

OS_DropSource::~OS_DropSource() {}

HRESULT OS_DropSource::QueryInterface(REFIID iid, void** out)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IDropSource && iid != IID_IUnknown)
            return E_NOINTERFACE;
        *out = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    });
}

// Reference counting runs nothing that can raise.
ULONG OS_DropSource::AddRef() { return ULONG(InterlockedIncrement(&mRefCount)); }

ULONG OS_DropSource::Release()
{
    const LONG count = InterlockedDecrement(&mRefCount);
    if (count == 0)
        delete this;
    return ULONG(count);
}

HRESULT OS_DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    return GuardedHResult([&]() -> HRESULT {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        if (!(keyState & MK_LBUTTON))
            return DRAGDROP_S_DROP;
        return S_OK;
    });
}

HRESULT OS_DropSource::GiveFeedback(DWORD)
{
    return GuardedHResult([&]() -> HRESULT { return mUseDefaultCursors ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK; });
}

} // namespace datatransfer
} // namespace zarnui
