#include "OS_SendData.h"

#include "DataTransfer_Private.h"
#include "GdiPlusSupport.h"
#include "NativeObjectCounts.h"
#include "OSImage.h"
#include "OS_DataObject.h"
#include "OS_DropSource.h"

#include <shlobj.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace zarnui {
namespace datatransfer {

namespace {

// The file-list block starts with this header: the offset of the list, the
// drop point, the non-client flag and the wide-character flag.
const DWORD kFileListHeaderSize = 20;

// Owns a native bitmap until it is handed on; counted from Made() until it
// is deleted or handed on.
class ScBitmap {
public:
    ScBitmap() : mBitmap(nullptr) {}
    ~ScBitmap()
    {
        if (mBitmap) {
            DeleteObject(mBitmap);
            utility::CountNativeObjectReleased(utility::kGdiBitmap);
        }
    }
    ScBitmap(const ScBitmap&) = delete;
    ScBitmap& operator=(const ScBitmap&) = delete;

    HBITMAP* Out() { return &mBitmap; }
    HBITMAP Get() const { return mBitmap; }
    void Made() { utility::CountNativeObjectCreated(utility::kGdiBitmap); }
    void Release()
    {
        if (mBitmap)
            utility::CountNativeObjectReleased(utility::kGdiBitmap);
        mBitmap = nullptr;
    }

private:
    HBITMAP mBitmap;
};

} // namespace

OS_SendData::OS_SendData() : mDataObject(new OS_DataObject), mDragSourceHelper(nullptr) {}

OS_SendData::OS_SendData(const ui::OS_Event&) : mDataObject(new OS_DataObject), mDragSourceHelper(nullptr)
{
    void* helper = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDragSourceHelper,
                                   &helper)))
        mDragSourceHelper = static_cast<IDragSourceHelper*>(helper);
}

OS_SendData::~OS_SendData()
{
    if (mDragSourceHelper)
        mDragSourceHelper->Release();
    if (mDataObject)
        mDataObject->Release();
}

bool OS_SendData::PutAsBytes(const UTF16String& type, const void* bytes, unsigned long length)
{
    const unsigned long format = LookupCustomDataType(type);
    if (!format || !mDataObject || (length > 0 && !bytes))
        return false;
    HGLOBAL block = detail::NewGlobalBlock(bytes, length, GMEM_FIXED);
    if (!block)
        return false;
    mDataObject->StoreBlock(CLIPFORMAT(format), block);
    return true;
}

bool OS_SendData::PutAsString(const UTF16String& type, const UTF16String& text)
{
    const unsigned long format = LookupCustomDataType(type);
    if (!format || !mDataObject)
        return false;
    // c_str() brings the terminating zero unit.
    HGLOBAL block = detail::NewGlobalBlock(text.c_str(), 2 * (text.size() + 1), GMEM_FIXED);
    if (!block)
        return false;
    mDataObject->StoreBlock(CLIPFORMAT(format), block);
    return true;
}

bool OS_SendData::PutText(const UTF16String& text)
{
    if (!mDataObject)
        return false;
    HGLOBAL block = detail::NewGlobalBlock(text.c_str(), 2 * (text.size() + 1), GMEM_FIXED);
    if (!block)
        return false;
    mDataObject->StoreBlock(CF_UNICODETEXT, block);
    return true;
}

bool OS_SendData::PutFiles(const FileList& files, const DirList& dirs)
{
    if (!mDataObject)
        return false;
    std::vector<UTF16String> paths;
    paths.reserve(files.size() + dirs.size());
    for (const File& file : files)
        paths.push_back(file.FullPath());
    for (const Dir& dir : dirs)
        paths.push_back(dir.FullPath());

    SIZE_T size = kFileListHeaderSize + 2;
    for (const UTF16String& path : paths)
        size += 2 * (path.size() + 1);
    detail::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size));
    if (!block.Get())
        return false;
    {
        detail::ScLockGlobal lock(block.Get());
        if (!lock.Get())
            return false;
        unsigned char* bytes = static_cast<unsigned char*>(lock.Get());
        const DWORD header[5] = {kFileListHeaderSize, 0, 0, 0, 1};
        std::memcpy(bytes, header, sizeof(header));
        SIZE_T at = kFileListHeaderSize;
        for (const UTF16String& path : paths) {
            std::memcpy(bytes + at, path.c_str(), 2 * (path.size() + 1));
            at += 2 * (path.size() + 1);
        }
        // The closing zero unit is already there: the block was zero-filled.
    }
    mDataObject->StoreBlock(CF_HDROP, block.Release());
    return true;
}

void OS_SendData::SetDragImage(const pinxel::ImageP& image, const PointT<float>& offset)
{
    // The offset becomes whole pixels of the drag image.
    ZARN_REQUIRE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::fabs(offset.x) <= 1.0e9f &&
                 std::fabs(offset.y) <= 1.0e9f);
    mDragImage = image;
    mDragImageOffset = offset;
}

bool OS_SendData::DoDragAndDrop(long allowedEffects, long* result)
{
    if (!mDataObject)
        return false;
    std::unique_ptr<OS_DropSource, detail::ComReleaser> source(new OS_DropSource(GetDefaultCursorSupport()));

    ScBitmap bitmap;
    if (mDragImage && mDragSourceHelper) {
        pinxel::OSImageInterface* image = CheckedCast<pinxel::OSImageInterface>(
            mDragImage.get(), pinxel::errors::kForeignObjectKey, pinxel::errors::kUnspecified);
        Gdiplus::GpBitmap* gdiplusBitmap = image->GetGdiplusBitmap();
        if (!gdiplusBitmap)
            zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kInvalidTypeConversionKey,
                                         zarncore::config::kFacilityUtility, 21);
        // Transparent black behind the image.
        if (Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(gdiplusBitmap, bitmap.Out(), 0x00000000) ==
                Gdiplus::Ok &&
            bitmap.Get()) {
            bitmap.Made();
            SHDRAGIMAGE dragImage = {};
            dragImage.sizeDragImage.cx = image->GetWidth();
            dragImage.sizeDragImage.cy = image->GetHeight();
            dragImage.ptOffset.x = -long(mDragImageOffset.x);
            dragImage.ptOffset.y = -long(mDragImageOffset.y);
            dragImage.hbmpDragImage = bitmap.Get();
            dragImage.crColorKey = 0;
            // On success the helper owns the bitmap and deletes it itself.
            if (SUCCEEDED(mDragSourceHelper->InitializeFromBitmap(&dragImage, mDataObject)))
                bitmap.Release();
        }
    }

    DWORD nativeEffect = DROPEFFECT_NONE;
    const HRESULT hr = DoDragDrop(mDataObject, source.get(), ToNativeAllowedEffects(allowedEffects), &nativeEffect);
    // A drop the receiver refused moved nothing: reporting it as a drop would
    // let a sender act on an effect nobody chose.
    const long effect = FromNativeDropEffect(nativeEffect);
    if (hr != DRAGDROP_S_DROP || effect == kDropEffectNone)
        return false;
    if (result)
        *result = effect;
    return true;
}

bool OS_SendData::PutOnClipboard()
{
    if (!mDataObject)
        return false;
    if (FAILED(OleSetClipboard(mDataObject)))
        return false;
    // The clipboard renders every format now and then lets go of the data
    // object; with our own reference given up, it is gone when nobody else
    // holds it.
    OleFlushClipboard();
    OS_DataObject* dataObject = mDataObject;
    mDataObject = nullptr;
    dataObject->Release();
    return true;
}

} // namespace datatransfer
} // namespace zarnui
