#include "RefCountedObject.h"

#include <windows.h>

namespace zarncore {

RefCountedObject::~RefCountedObject() {}

void RefCountedObject::AddReference() const
{
    InterlockedIncrement(&mCount);
}

void RefCountedObject::ReleaseReference() const
{
    const long after = InterlockedDecrement(&mCount);
    if (after == 0 && !mBeingDeleted && !mKeepAlive) {
        mBeingDeleted = true;
        delete this;
    }
}

} // namespace zarncore
