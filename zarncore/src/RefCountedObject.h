// RefCountedObject: base of every reference-counted object of the zarn family,
// held through boost::intrusive_ptr. A new object has count 0; the first
// intrusive pointer takes the first reference.
#pragma once

#include "ZarnCoreAPI.h"

#include <boost/intrusive_ptr.hpp>

namespace zarncore {

class ZARNCORE_API RefCountedObject {
public:
    RefCountedObject() : mCount(0), mBeingDeleted(false), mKeepAlive(false) {}
    // Copying an object never copies its references.
    RefCountedObject(const RefCountedObject&) : mCount(0), mBeingDeleted(false), mKeepAlive(false) {}
    RefCountedObject& operator=(const RefCountedObject&) { return *this; }
    virtual ~RefCountedObject();

    void AddReference() const;
    // Drops one reference; the last one deletes the object unless it is being
    // deleted already (a destructor that takes and drops references to its
    // own object) or is kept alive.
    void ReleaseReference() const;

    long GetReferenceCount() const { return mCount; }
    bool IsBeingDeleted() const { return mBeingDeleted; }
    void SetKeepAlive(bool keep) { mKeepAlive = keep; }
    bool IsKeptAlive() const { return mKeepAlive; }

private:
    mutable volatile long mCount;
    mutable bool mBeingDeleted;
    bool mKeepAlive;
};

inline void intrusive_ptr_add_ref(const RefCountedObject* p) { p->AddReference(); }
inline void intrusive_ptr_release(const RefCountedObject* p) { p->ReleaseReference(); }

} // namespace zarncore
