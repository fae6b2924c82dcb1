// What the data-transfer classes share inside the library: the guard every
// COM method body runs in, and global-memory blocks.
#pragma once

#include "ErrorSupport.h"

#include <windows.h>

#include <ole2.h>

namespace zarnui {
namespace datatransfer {
namespace detail {

// Runs a COM method's body inside the error manager's guard. An exception
// unwinding into the platform's frames would end the process (they carry no
// unwind information), so it is reported here and the platform gets
// E_UNEXPECTED instead.
template <class Body>
HRESULT GuardedHResult(Body body) noexcept
{
    HRESULT result = E_UNEXPECTED;
    try {
        if (!zarncore::config::ErrorManager::Get().GuardedCall([&result, &body] { result = body(); }))
            result = E_UNEXPECTED;
    } catch (...) {
        // Only setting up the guarded call itself can get here.
        result = E_UNEXPECTED;
    }
    return result;
}

// Gives up a COM reference (for std::unique_ptr).
struct ComReleaser {
    void operator()(IUnknown* object) const
    {
        if (object)
            object->Release();
    }
};

// A global-memory block owned until it is released or handed on.
class GlobalBlock {
public:
    explicit GlobalBlock(HGLOBAL block = nullptr) : mBlock(block) {}
    ~GlobalBlock()
    {
        if (mBlock)
            GlobalFree(mBlock);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL Get() const { return mBlock; }
    HGLOBAL Release()
    {
        HGLOBAL block = mBlock;
        mBlock = nullptr;
        return block;
    }
    void Reset(HGLOBAL block)
    {
        if (mBlock)
            GlobalFree(mBlock);
        mBlock = block;
    }

private:
    HGLOBAL mBlock;
};

// Locks a block for as long as it lives.
class ScLockGlobal {
public:
    explicit ScLockGlobal(HGLOBAL block) : mBlock(block), mData(block ? GlobalLock(block) : nullptr) {}
    ~ScLockGlobal()
    {
        if (mData)
            GlobalUnlock(mBlock);
    }
    ScLockGlobal(const ScLockGlobal&) = delete;
    ScLockGlobal& operator=(const ScLockGlobal&) = delete;

    void* Get() const { return mData; }

private:
    HGLOBAL mBlock;
    void* mData;
};

// A copy of the whole block in new memory of the given kind (GMEM_FIXED,
// GMEM_MOVEABLE | GMEM_SHARE, ...); null when memory runs out.
HGLOBAL CopyGlobalBlock(HGLOBAL block, UINT flags);

// A new block with the bytes; null when memory runs out.
HGLOBAL NewGlobalBlock(const void* bytes, SIZE_T length, UINT flags);

} // namespace detail
} // namespace datatransfer
} // namespace zarnui
