#include "PinxelImageResourceCache.h"

#include "GdiPlusSupport.h"
#include "PinxelHandles.h"

#include <climits>
#include <vector>

namespace zarnui {
namespace utility {

namespace {

const char* ResourceType(pinxel::ImageFileType kind)
{
    switch (kind) {
    case pinxel::kImageFileJPEG: return "jpg";
    case pinxel::kImageFilePNG: return "png";
    }
    return "";
}

[[noreturn]] void ThrowUnreadableImage()
{
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError, pinxel::errors::kUnableToReadImageFileKey,
                                 zarncore::config::kFacilityDrawing, pinxel::errors::kUnableToReadImageFile);
}

} // namespace

// --- PinxelImageResourceCacheKey ---------------------------------------------------

PinxelImageResourceCacheKey::PinxelImageResourceCacheKey(const std::type_info& supplierType, const UTF8String& name,
                                                         pinxel::ImageFileType kind)
    : mSupplierType(&supplierType), mName(name), mKind(kind)
{
}

PinxelImageResourceCacheKey::~PinxelImageResourceCacheKey() {}

bool PinxelImageResourceCacheKey::operator<(const PinxelImageResourceCacheKey& other) const
{
    if (*mSupplierType != *other.mSupplierType)
        return mSupplierType->before(*other.mSupplierType);
    const int byName = mName.compare(other.mName);
    if (byName != 0)
        return byName < 0;
    return mKind < other.mKind;
}

// --- PinxelImageResourceCache ------------------------------------------------------

PinxelImageResourceCache::PinxelImageResourceCache() {}

PinxelImageResourceCache::~PinxelImageResourceCache() {}

intrusive_ptr<pinxel::ImageInterface> PinxelImageResourceCache::Decode(const pinxel::SupplierInterface* supplier,
                                                                       pinxel::ImageFileType kind, const void* data,
                                                                       long size) const
{
    // A resource without bytes has nothing to decode, and bytes of another
    // format never reach a decoder: neither is an image the cache keeps.
    if (!pinxel::IsImageFileData(data, size))
        ThrowUnreadableImage();
    const pinxel::FileImageP image(supplier, kind, data, size);
    if (!image)
        ThrowUnreadableImage();
    return intrusive_ptr<pinxel::ImageInterface>(image.get());
}

intrusive_ptr<pinxel::ImageInterface> PinxelImageResourceCache::GetImage(const ResourceManager* resources,
                                                                         const pinxel::SupplierInterface* supplier,
                                                                         const UTF8String& name,
                                                                         pinxel::ImageFileType kind) const
{
    ZARN_REQUIRE(supplier != nullptr);
    const PinxelImageResourceCacheKey key(typeid(*supplier), name, kind);
    const ImageMap::const_iterator found = mImages.find(key);
    if (found != mImages.end())
        return found->second;

    if (!resources)
        ThrowUnableToAccessResource();
    std::vector<char> bytes;
    resources->GetBinary(zarncore::utility::UTF8to16(name), zarncore::utility::UTF8to16(ResourceType(kind)), &bytes);
    if (bytes.size() > std::size_t(LONG_MAX))
        ThrowUnreadableImage();
    const intrusive_ptr<pinxel::ImageInterface> image =
        Decode(supplier, kind, bytes.data(), long(bytes.size()));
    mImages.insert(ImageMap::value_type(key, image));
    return image;
}

intrusive_ptr<pinxel::ImageInterface> PinxelImageResourceCache::GetImage(const void* data, long size,
                                                                         const pinxel::SupplierInterface* supplier,
                                                                         const UTF8String& name,
                                                                         pinxel::ImageFileType kind) const
{
    ZARN_REQUIRE(supplier != nullptr);
    const PinxelImageResourceCacheKey key(typeid(*supplier), name, kind);
    const ImageMap::const_iterator found = mImages.find(key);
    if (found != mImages.end())
        return found->second;
    if (!data || size <= 0)
        return intrusive_ptr<pinxel::ImageInterface>();
    const intrusive_ptr<pinxel::ImageInterface> image = Decode(supplier, kind, data, size);
    mImages.insert(ImageMap::value_type(key, image));
    return image;
}

} // namespace utility
} // namespace zarnui
