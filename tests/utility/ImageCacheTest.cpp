// The image cache: one decode per back-end class, name and kind; the
// resource types it reads; caller bytes; and failures that cache nothing.
#include "OSSupplier.h"
#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "PinxelImageResourceCache.h"
#include "StartupShutdownGdiPlus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using zarnui::intrusive_ptr;
using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::pinxel::ImageFileType;
using zarnui::pinxel::ImageInterface;
using zarnui::pinxel::kImageFileJPEG;
using zarnui::pinxel::kImageFilePNG;
using zarnui::utility::OS_ResourceManager;
using zarnui::utility::PinxelImageResourceCache;
using zarnui::utility::PinxelImageResourceCacheKey;

namespace {

const std::wstring kTestImageFile = ZARN_TEST_DATA_DIR L"/../../../resources/images/JX5_ResourceTest.png";

// The GDI+ supplier, counting what it decodes.
class CountingSupplier : public zarnui::pinxel::OSSupplier {
public:
    ImageInterface* NewFileImage(ImageFileType kind, const void* data, long size) const override
    {
        ++mDecodes;
        return OSSupplier::NewFileImage(kind, data, size);
    }
    mutable int mDecodes = 0;
};

// A back end of another class.
class OtherSupplier : public CountingSupplier {};

// Resources held in memory, recording every request.
class FakeResources : public zarnui::utility::ResourceManager {
public:
    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override
    {
        mRequests.push_back(std::make_pair(name, type));
        const auto found = mData.find(std::make_pair(name, type));
        if (found == mData.end())
            zarnui::utility::ThrowUnableToAccessResource();
        out->assign(found->second.begin(), found->second.end());
    }
    bool HasBinary(const UTF16String& name, const UTF16String& type) const override
    {
        return mData.count(std::make_pair(name, type)) != 0;
    }
    void DisplayCursor(int) const override {}

    void Put(const wchar_t* name, const wchar_t* type, const std::string& bytes)
    {
        mData[std::make_pair(UTF16String(name), UTF16String(type))] = bytes;
    }

    std::map<std::pair<UTF16String, UTF16String>, std::string> mData;
    mutable std::vector<std::pair<UTF16String, UTF16String>> mRequests;
};

class ImageCache : public ::testing::Test {
protected:
    ImageCache()
        : mPng(zarntest::ReadFileBytes(kTestImageFile)), mLibrary(zarnui::utility::GetLibraryInstance())
    {
    }
    void SetUp() override { ASSERT_GT(mPng.size(), 8u) << "the committed test image is missing"; }

    zarnui::utility::StartupShutdownGdiPlus mGdiplus;
    const std::string mPng;
    const OS_ResourceManager mLibrary;
    CountingSupplier mSupplier;
    PinxelImageResourceCache mCache;
};

TEST_F(ImageCache, SameNameAndKindGiveTheSameImage)
{
    const intrusive_ptr<ImageInterface> first = mCache.GetImage(&mLibrary, &mSupplier, "JX5_ResourceTest", kImageFilePNG);
    ASSERT_TRUE(first);
    EXPECT_EQ(4, first->GetWidth());
    EXPECT_EQ(3, first->GetHeight());
    EXPECT_EQ(2, first->GetReferenceCount()); // ours and the cache's

    const intrusive_ptr<ImageInterface> again = mCache.GetImage(&mLibrary, &mSupplier, "JX5_ResourceTest", kImageFilePNG);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(1, mSupplier.mDecodes);

    // Another supplier of the same class shares the entry.
    CountingSupplier second;
    EXPECT_EQ(first.get(), mCache.GetImage(&mLibrary, &second, "JX5_ResourceTest", kImageFilePNG).get());
    EXPECT_EQ(0, second.mDecodes);
    EXPECT_EQ(1u, mCache.GetImageCount());
}

TEST_F(ImageCache, KeyedByBackEndClassNameAndKind)
{
    FakeResources resources;
    resources.Put(L"Logo", L"png", mPng);
    resources.Put(L"Logo", L"jpg", mPng); // GDI+ tells the format from the bytes
    resources.Put(L"logo", L"png", mPng);

    OtherSupplier other;
    const intrusive_ptr<ImageInterface> png = mCache.GetImage(&resources, &mSupplier, "Logo", kImageFilePNG);
    const intrusive_ptr<ImageInterface> jpg = mCache.GetImage(&resources, &mSupplier, "Logo", kImageFileJPEG);
    const intrusive_ptr<ImageInterface> otherClass = mCache.GetImage(&resources, &other, "Logo", kImageFilePNG);
    // Names are compared byte by byte here, whatever the resources do.
    const intrusive_ptr<ImageInterface> lower = mCache.GetImage(&resources, &mSupplier, "logo", kImageFilePNG);

    EXPECT_NE(png.get(), jpg.get());
    EXPECT_NE(png.get(), otherClass.get());
    EXPECT_NE(png.get(), lower.get());
    EXPECT_EQ(4u, mCache.GetImageCount());
    const std::vector<std::pair<UTF16String, UTF16String>> expected = {
        {L"Logo", L"png"}, {L"Logo", L"jpg"}, {L"Logo", L"png"}, {L"logo", L"png"}};
    EXPECT_EQ(expected, resources.mRequests);

    // Each entry is found again without asking the resources.
    EXPECT_EQ(jpg.get(), mCache.GetImage(&resources, &mSupplier, "Logo", kImageFileJPEG).get());
    EXPECT_EQ(otherClass.get(), mCache.GetImage(&resources, &other, "Logo", kImageFilePNG).get());
    EXPECT_EQ(4u, resources.mRequests.size());
}

TEST_F(ImageCache, CallerBytes)
{
    const std::string junk = "no image at all";

    // A cached resource image wins over the caller's bytes.
    const intrusive_ptr<ImageInterface> resource = mCache.GetImage(&mLibrary, &mSupplier, "JX5_ResourceTest", kImageFilePNG);
    EXPECT_EQ(resource.get(),
              mCache.GetImage(junk.data(), long(junk.size()), &mSupplier, "JX5_ResourceTest", kImageFilePNG).get());

    // No bytes for a new key: nothing, and nothing cached.
    EXPECT_FALSE(mCache.GetImage(nullptr, 10, &mSupplier, "JX5_ResourceTest", kImageFileJPEG));
    EXPECT_FALSE(mCache.GetImage(mPng.data(), 0, &mSupplier, "JX5_ResourceTest", kImageFileJPEG));
    EXPECT_FALSE(mCache.GetImage(mPng.data(), -5, &mSupplier, "JX5_ResourceTest", kImageFileJPEG));
    EXPECT_EQ(1u, mCache.GetImageCount());
    EXPECT_EQ(1, mSupplier.mDecodes);

    // Bytes for a new key are decoded and cached under it.
    const intrusive_ptr<ImageInterface> host = mCache.GetImage(mPng.data(), long(mPng.size()), &mSupplier, "HostImage", kImageFilePNG);
    ASSERT_TRUE(host);
    EXPECT_EQ(4, host->GetWidth());
    FakeResources none;
    EXPECT_EQ(host.get(), mCache.GetImage(&none, &mSupplier, "HostImage", kImageFilePNG).get());
    EXPECT_TRUE(none.mRequests.empty());
}

TEST_F(ImageCache, NullBytesThenTheResourceIsStillRead)
{
    FakeResources resources;
    resources.Put(L"Icon", L"png", mPng);
    EXPECT_FALSE(mCache.GetImage(nullptr, 0, &mSupplier, "Icon", kImageFilePNG));
    EXPECT_TRUE(mCache.GetImage(&resources, &mSupplier, "Icon", kImageFilePNG));
    EXPECT_EQ(1u, resources.mRequests.size());
}

TEST_F(ImageCache, FailuresCacheNothingAndAreTriedAgain)
{
    struct Case {
        const char* name;
        std::string bytes; // what the resource holds at first
        bool present;
        long facility;
        long code;
    };
    const Case cases[] = {
        {"missing resource", "", false, 105, 20},
        {"corrupt image", "\x89PNG\r\n\x1a\n but then nonsense", true, 101, 28},
        {"truncated image", mPng.substr(0, mPng.size() / 2), true, 101, 28},
        {"empty resource", "", true, 101, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeResources resources;
        if (c.present)
            resources.Put(L"Broken", L"png", c.bytes);
        PinxelImageResourceCache cache;
        EXPECT_TRUE(zarntest::RaisesError([&] { cache.GetImage(&resources, &mSupplier, "Broken", kImageFilePNG); },
                                          c.facility, c.code));
        EXPECT_EQ(0u, cache.GetImageCount());

        // Mended, the next lookup reads it again and succeeds.
        resources.Put(L"Broken", L"png", mPng);
        const intrusive_ptr<ImageInterface> image = cache.GetImage(&resources, &mSupplier, "Broken", kImageFilePNG);
        ASSERT_TRUE(image);
        EXPECT_EQ(3, image->GetHeight());
        EXPECT_EQ(2u, resources.mRequests.size());
    }

    // Corrupt caller bytes raise the same way and cache nothing.
    const std::string junk = "junk";
    EXPECT_TRUE(zarntest::RaisesError(
        [&] { mCache.GetImage(junk.data(), long(junk.size()), &mSupplier, "Junk", kImageFilePNG); }, 101, 28));
    EXPECT_EQ(0u, mCache.GetImageCount());
}

// Only PNG and JPEG bytes reach the supplier's decoder, from the resources
// and from the caller alike; the rest raise 101/28 and cache nothing.
TEST_F(ImageCache, BytesOfOtherFormatsNeverReachTheSupplier)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        // A 1 x 1 GIF without any colour table, which GDI+ under Wine
        // cannot read without crashing.
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                            "\x02\x02\x44\x01\x00;",
                            29)},
        {"BMP", "BM" + std::string(60, '\0')},
        {"a PNG behind one byte", " " + mPng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeResources resources;
        resources.Put(L"Foreign", L"png", c.bytes);
        EXPECT_TRUE(zarntest::RaisesError([&] { mCache.GetImage(&resources, &mSupplier, "Foreign", kImageFilePNG); },
                                          101, 28));
        EXPECT_TRUE(zarntest::RaisesError(
            [&] { mCache.GetImage(c.bytes.data(), long(c.bytes.size()), &mSupplier, "Host", kImageFileJPEG); }, 101,
            28));
        EXPECT_EQ(0, mSupplier.mDecodes);
        EXPECT_EQ(0u, mCache.GetImageCount());
    }
}

TEST_F(ImageCache, NoResourceManagerRaises)
{
    EXPECT_TRUE(zarntest::RaisesError([&] { mCache.GetImage(nullptr, &mSupplier, "JX5_ResourceTest", kImageFilePNG); },
                                      105, 20));
}

TEST_F(ImageCache, DestroyingTheCacheReleasesItsImages)
{
    intrusive_ptr<ImageInterface> kept;
    {
        PinxelImageResourceCache cache;
        kept = cache.GetImage(&mLibrary, &mSupplier, "JX5_ResourceTest", kImageFilePNG);
        EXPECT_EQ(2, kept->GetReferenceCount());
    }
    EXPECT_EQ(1, kept->GetReferenceCount());
}

TEST(ImageCacheKey, Order)
{
    const std::type_info& a = typeid(int);
    const std::type_info& b = typeid(double);
    const std::type_info& first = a.before(b) ? a : b;
    const std::type_info& second = a.before(b) ? b : a;
    struct Case {
        const char* name;
        PinxelImageResourceCacheKey smaller;
        PinxelImageResourceCacheKey larger;
    };
    const Case cases[] = {
        {"type first", PinxelImageResourceCacheKey(first, "z", kImageFilePNG),
         PinxelImageResourceCacheKey(second, "a", kImageFileJPEG)},
        {"then name, byte-wise", PinxelImageResourceCacheKey(first, "B", kImageFilePNG),
         PinxelImageResourceCacheKey(first, "a", kImageFileJPEG)},
        {"then name, prefix first", PinxelImageResourceCacheKey(first, "ab", kImageFilePNG),
         PinxelImageResourceCacheKey(first, "abc", kImageFileJPEG)},
        {"then kind", PinxelImageResourceCacheKey(first, "a", kImageFileJPEG),
         PinxelImageResourceCacheKey(first, "a", kImageFilePNG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.smaller < c.larger);
        EXPECT_FALSE(c.larger < c.smaller);
    }
    const PinxelImageResourceCacheKey k(first, "a", kImageFilePNG);
    EXPECT_FALSE(k < k);
}

} // namespace
