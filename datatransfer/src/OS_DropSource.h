// OS_DropSource: the platform's drop source for drags started here. The left
// mouse button keeps the drag going, its release drops, Escape cancels.
// Reference counted the COM way: the last Release deletes it.
#pragma once

#include "ZarnUIAPI.h"

#include <windows.h>

#include <ole2.h>

namespace zarnui {
namespace datatransfer {

class ZARNUI_API OS_DropSource : public IDropSource {
public:
    // One reference, the creator's.
    explicit OS_DropSource(bool useDefaultCursors);

    OS_DropSource(const OS_DropSource&) = delete;
    OS_DropSource& operator=(const OS_DropSource&) = delete;

    // The drop-source and base interfaces; anything else is E_NOINTERFACE
    // with a null out pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Escape cancels; without the left button the data drops; else the drag
    // goes on.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    // The platform's cursors when asked for at construction, else the cursor
    // is left as it is.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

protected:
    virtual ~OS_DropSource();

private:
    volatile LONG mRefCount;
    bool mUseDefaultCursors;
};

} // namespace datatransfer
} // namespace zarnui
