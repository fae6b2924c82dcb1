// Images decoded from the library's resources (or from bytes the host
// supplies), kept for the life of the cache so that each is decoded once per
// drawing back end. The node manager owns the process's cache.
#pragma once

#include "PinxelInterfaces.h"
#include "ResourceManager.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <map>
#include <typeinfo>

namespace zarnui {
namespace utility {

// One cached image: the back end's class (suppliers of one class share
// images), the resource name and the kind of image file.
class ZARNUI_API PinxelImageResourceCacheKey {
public:
    PinxelImageResourceCacheKey(const std::type_info& supplierType, const UTF8String& name,
                                pinxel::ImageFileType kind);
    virtual ~PinxelImageResourceCacheKey();

    // By the back end's type order, then the name byte by byte, then the kind.
    bool operator<(const PinxelImageResourceCacheKey& other) const;

    const std::type_info& GetSupplierType() const { return *mSupplierType; }
    const UTF8String& GetName() const { return mName; }
    pinxel::ImageFileType GetKind() const { return mKind; }

private:
    const std::type_info* mSupplierType;
    UTF8String mName;
    pinxel::ImageFileType mKind;
};

class ZARNUI_API PinxelImageResourceCache {
public:
    PinxelImageResourceCache();
    virtual ~PinxelImageResourceCache();

    PinxelImageResourceCache(const PinxelImageResourceCache&) = delete;
    PinxelImageResourceCache& operator=(const PinxelImageResourceCache&) = delete;

    // The image of the resource name, decoded by the supplier on the first
    // request: a JPEG is read from the type "jpg", a PNG from "png". A missing
    // resource raises "Unable to access resource." (105/20); bytes that are
    // neither PNG nor JPEG, or do not decode, raise "Unable to read image
    // file." (101/28) without reaching the supplier's decoder for another
    // format. Nothing is cached then.
    intrusive_ptr<pinxel::ImageInterface> GetImage(const ResourceManager* resources,
                                                   const pinxel::SupplierInterface* supplier,
                                                   const UTF8String& name, pinxel::ImageFileType kind) const;
    // The cached image of the key; otherwise the caller's bytes decoded and
    // cached under it. Null, and nothing cached, without bytes; bytes that
    // are no PNG or JPEG raise 101/28 as above.
    intrusive_ptr<pinxel::ImageInterface> GetImage(const void* data, long size,
                                                   const pinxel::SupplierInterface* supplier,
                                                   const UTF8String& name, pinxel::ImageFileType kind) const;

    std::size_t GetImageCount() const { return mImages.size(); }

private:
    typedef std::map<PinxelImageResourceCacheKey, intrusive_ptr<pinxel::ImageInterface>> ImageMap;

    intrusive_ptr<pinxel::ImageInterface> Decode(const pinxel::SupplierInterface* supplier,
                                                 pinxel::ImageFileType kind, const void* data, long size) const;

    mutable ImageMap mImages;
};

} // namespace utility
} // namespace zarnui
