#include "DataTransfer.h"

#include "DataTransfer_Private.h"
#include "OS_ReceiveData.h"
#include "OS_SendData.h"

#include <cstring>
#include <map>

namespace zarnui {
namespace datatransfer {

const UTF16String kFilesType(L"ZARNUI/FileDrop");
const UTF16String kUnicodeTextType(L"ZARNUI/UnicodeText");

namespace {

typedef std::map<UTF16String, unsigned long> TypeRegistry;

TypeRegistry& Registry()
{
    static TypeRegistry registry;
    return registry;
}

bool gUseDefaultCursors = false;

} // namespace

unsigned long ToNativeDropEffect(long effect)
{
    switch (effect) {
    case kDropEffectCopy:
        return DROPEFFECT_COPY;
    case kDropEffectMove:
        return DROPEFFECT_MOVE;
    case kDropEffectLink:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

unsigned long ToNativeAllowedEffects(long effects)
{
    unsigned long native = DROPEFFECT_NONE;
    if (effects & kDropEffectCopy)
        native |= DROPEFFECT_COPY;
    if (effects & kDropEffectMove)
        native |= DROPEFFECT_MOVE;
    if (effects & kDropEffectLink)
        native |= DROPEFFECT_LINK;
    return native;
}

long FromNativeDropEffect(unsigned long nativeEffect)
{
    if (nativeEffect & DROPEFFECT_COPY)
        return kDropEffectCopy;
    if (nativeEffect & DROPEFFECT_LINK)
        return kDropEffectLink;
    if (nativeEffect & DROPEFFECT_MOVE)
        return kDropEffectMove;
    return kDropEffectNone;
}

bool RegisterCustomDataType(const UTF16String& name)
{
    const UINT format = RegisterClipboardFormatW(name.w_str());
    if (format == 0)
        return false;
    Registry()[name] = format;
    return true;
}

unsigned long LookupCustomDataType(const UTF16String& name)
{
    const TypeRegistry& registry = Registry();
    TypeRegistry::const_iterator it = registry.find(name);
    return it == registry.end() ? 0 : it->second;
}

void SetDefaultCursorSupport(bool useDefaultCursors) { gUseDefaultCursors = useDefaultCursors; }

bool GetDefaultCursorSupport() { return gUseDefaultCursors; }

OS_SendDataBase::~OS_SendDataBase() {}

OS_ReceiveDataBase::~OS_ReceiveDataBase() {}

std::unique_ptr<OS_SendDataBase> NewClipboardSendData()
{
    return std::unique_ptr<OS_SendDataBase>(new OS_SendData());
}

std::unique_ptr<OS_ReceiveDataBase> NewClipboardReceiveData()
{
    return std::unique_ptr<OS_ReceiveDataBase>(new OS_ReceiveData());
}

namespace detail {

HGLOBAL NewGlobalBlock(const void* bytes, SIZE_T length, UINT flags)
{
    HGLOBAL block = GlobalAlloc(flags, length);
    if (!block)
        return nullptr;
    if (length > 0) {
        ScLockGlobal lock(block);
        if (!lock.Get()) {
            GlobalFree(block);
            return nullptr;
        }
        std::memcpy(lock.Get(), bytes, length);
    }
    return block;
}

HGLOBAL CopyGlobalBlock(HGLOBAL block, UINT flags)
{
    if (!block)
        return nullptr;
    const SIZE_T size = GlobalSize(block);
    ScLockGlobal source(block);
    if (size > 0 && !source.Get())
        return nullptr;
    return NewGlobalBlock(source.Get(), size, flags);
}

} // namespace detail

} // namespace datatransfer
} // namespace zarnui
