#include "ZARNAboutDlog.h"

#include "ZARNAboutDlog_Private.h"

#include "GdiPlusSupport.h"
#include "NativeObjectCounts.h"
#include "OSImage.h"
#include "OS_MonitorInfo.h"
#include "PinxelImageResourceCache.h"
#include "ResourceManager.h"
#include "UI_MouseEvent.h"

#include <windows.h>

#include <cmath>
#include <vector>

namespace zarnui {
namespace sharedui {

namespace {

// The box starts at this size; the picture gives it its own.
const PointT<float> kInitialSize(800, 800);

AboutPictureSupplierMaker gPictureSupplierMaker = nullptr;
AboutBitmapMaker gBitmapMaker = nullptr;

pinxel::SupplierInterface* NewPictureSupplier()
{
    return gPictureSupplierMaker ? gPictureSupplierMaker() : pinxel::NewOSSupplier();
}

AboutBitmapMaker BitmapMaker()
{
    return gBitmapMaker ? gBitmapMaker : &Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap;
}

// The About box's own image cache: each box starts a new one and deletes it
// as it goes; whatever a box that was never destroyed left goes when the
// library is unloaded.
class AboutImageCache {
public:
    ~AboutImageCache() { delete mCache; }
    void Renew()
    {
        Drop();
        mCache = new utility::PinxelImageResourceCache;
    }
    void Drop()
    {
        delete mCache;
        mCache = nullptr;
    }
    // A PNGBackground made outside a box's construction finds no cache: it
    // gets one of its own, which the next box replaces.
    utility::PinxelImageResourceCache& Get()
    {
        if (!mCache)
            mCache = new utility::PinxelImageResourceCache;
        return *mCache;
    }

private:
    utility::PinxelImageResourceCache* mCache = nullptr;
};

AboutImageCache& ImageCache()
{
    static AboutImageCache cache;
    return cache;
}

intrusive_ptr<pinxel::ImageInterface> GetPicture(const utility::ResourceManager* resources,
                                                 const pinxel::SupplierInterface* supplier,
                                                 const UTF16String& name)
{
    return ImageCache().Get().GetImage(resources, supplier, zarncore::utility::UTF16to8(name),
                                       pinxel::kImageFilePNG);
}

[[noreturn]] void ThrowInvalidTypeConversion()
{
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                         21);
}

bool IsFinitePoint(const PointT<float>& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Checked before the window is made, so that a refused call leaves nothing.
const pinxel::SupplierInterface* RequireUsableArguments(const utility::ResourceManager* resources,
                                                        const PointT<float>& offset,
                                                        const pinxel::SupplierInterface* supplier)
{
    ZARN_REQUIRE(resources != nullptr);
    ZARN_REQUIRE(IsFinitePoint(offset));
    return supplier;
}

// Scope holders of the GDI objects the box borrows or makes while it hands
// its picture to the layered window; each counts what it takes and gives
// back, so leak tests see them.
class ScGetDC {
public:
    explicit ScGetDC(HWND hwnd) : mWindow(hwnd), mDC(GetDC(hwnd))
    {
        if (mDC)
            utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
    }
    ~ScGetDC()
    {
        if (mDC) {
            ReleaseDC(mWindow, mDC);
            utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
        }
    }
    ScGetDC(const ScGetDC&) = delete;
    ScGetDC& operator=(const ScGetDC&) = delete;
    HDC Get() const { return mDC; }

private:
    HWND mWindow;
    HDC mDC;
};

class ScMemoryDC {
public:
    explicit ScMemoryDC(HDC compatibleWith) : mDC(CreateCompatibleDC(compatibleWith))
    {
        if (mDC)
            utility::CountNativeObjectCreated(utility::kGdiMemoryDC);
    }
    ~ScMemoryDC()
    {
        if (mDC) {
            DeleteDC(mDC);
            utility::CountNativeObjectReleased(utility::kGdiMemoryDC);
        }
    }
    ScMemoryDC(const ScMemoryDC&) = delete;
    ScMemoryDC& operator=(const ScMemoryDC&) = delete;
    HDC Get() const { return mDC; }

private:
    HDC mDC;
};

class ScSelectObject {
public:
    ScSelectObject(HDC dc, HGDIOBJ object) : mDC(dc), mPrevious(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~ScSelectObject()
    {
        if (mPrevious)
            SelectObject(mDC, mPrevious);
    }
    ScSelectObject(const ScSelectObject&) = delete;
    ScSelectObject& operator=(const ScSelectObject&) = delete;

private:
    HDC mDC;
    HGDIOBJ mPrevious;
};

// A bitmap made from a GDI+ bitmap.
class ScDeleteObject {
public:
    explicit ScDeleteObject(HBITMAP bitmap) : mBitmap(bitmap)
    {
        if (mBitmap)
            utility::CountNativeObjectCreated(utility::kGdiBitmap);
    }
    ~ScDeleteObject()
    {
        if (mBitmap) {
            DeleteObject(mBitmap);
            utility::CountNativeObjectReleased(utility::kGdiBitmap);
        }
    }
    ScDeleteObject(const ScDeleteObject&) = delete;
    ScDeleteObject& operator=(const ScDeleteObject&) = delete;

private:
    HBITMAP mBitmap;
};

// The GDI+ bitmap inside a decoded picture: a picture of another drawing
// back end, or one that holds no bitmap, raises "Invalid type conversion.".
Gdiplus::GpBitmap* GdiplusBitmapOf(const pinxel::ImageInterface* image)
{
    const pinxel::OSImageInterface* os = CheckedCast<const pinxel::OSImageInterface>(
        image, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
    Gdiplus::GpImage* gdiplus = os->GetGdiplusImage();
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    if (!gdiplus || Gdiplus::DllExports::GdipGetImageType(gdiplus, &type) != Gdiplus::Ok ||
        type != Gdiplus::ImageTypeBitmap)
        ThrowInvalidTypeConversion();
    return os->GetGdiplusBitmap();
}

// Keeps an object alive for the life of the scope whatever references are
// taken and dropped meanwhile, restoring the flag it had.
class ScKeepAlive {
public:
    explicit ScKeepAlive(RefCountedObject* object) : mObject(object), mWas(object->IsKeptAlive())
    {
        mObject->SetKeepAlive(true);
    }
    ~ScKeepAlive() { mObject->SetKeepAlive(mWas); }
    ScKeepAlive(const ScKeepAlive&) = delete;
    ScKeepAlive& operator=(const ScKeepAlive&) = delete;

private:
    RefCountedObject* mObject;
    bool mWas;
};

} // namespace

AboutPictureSupplierMaker SetAboutPictureSupplierMaker(AboutPictureSupplierMaker maker)
{
    const AboutPictureSupplierMaker previous = gPictureSupplierMaker;
    gPictureSupplierMaker = maker;
    return previous;
}

AboutBitmapMaker SetAboutBitmapMaker(AboutBitmapMaker maker)
{
    const AboutBitmapMaker previous = gBitmapMaker;
    gBitmapMaker = maker;
    return previous;
}

// --- ZARNAboutDlog ---------------------------------------------------------------------------

ZARNAboutDlog::ZARNAboutDlog(const utility::ResourceManager* resources, const UTF16String& imageName,
                             PointT<float> contentOffset, const UTF16String& definitionName,
                             const pinxel::SupplierInterface* supplier, ui::UI_Node* parent,
                             const ui::UI_NodeFactory& factory)
    : UI_Dialog(RequireUsableArguments(resources, contentOffset, supplier), UTF16String(), PointT<float>(0, 0),
                kInitialSize, false, parent, false, true, true, true, 0)
{
    // References to the box are taken and dropped while its tree is built;
    // the last of them must not delete a box still under construction.
    ScKeepAlive keepAlive(this);
    ImageCache().Renew();
    try {
        UI_SetNodeID("ZARNAboutDlog");
        RectT<long> monitor(0, 0, 0, 0);
        utility::OS_MonitorInfo().GetMonitorRect(0, monitor);

        // Released in the reverse order of their making on every way out:
        // the screen's context, the selection, the memory context, the
        // window's context, the bitmap, the picture, the supplier.
        const intrusive_ptr<pinxel::SupplierInterface> pictureSupplier(NewPictureSupplier());
        const intrusive_ptr<pinxel::ImageInterface> picture =
            GetPicture(resources, pictureSupplier.get(), imageName);
        Gdiplus::GpBitmap* bitmap = GdiplusBitmapOf(picture.get());
        HBITMAP gdiBitmap = nullptr;
        // Fully transparent background: the picture's alpha is what shows.
        const Gdiplus::GpStatus status = BitmapMaker()(bitmap, &gdiBitmap, 0);
        const ScDeleteObject ownBitmap(status == Gdiplus::Ok ? gdiBitmap : nullptr);
        // A box without its picture would be an invisible window that only
        // Return or Escape could end.
        pinxel::CheckGdiplusStatus(status);
        const HWND hwnd = GetPlatformWindow(false);
        const ScGetDC windowDC(hwnd);
        const ScMemoryDC memoryDC(windowDC.Get());
        const ScSelectObject selection(memoryDC.Get(), gdiBitmap);

        const long width = picture->GetWidth();
        const long height = picture->GetHeight();
        const PointT<long> position(monitor.left + (monitor.width >> 1) - (width >> 1),
                                    monitor.top + (monitor.height >> 1) - (height >> 1));
        UI_SetWindowExStyleFlags(Flags<long>(UI_GetWindowExStyleFlags().Get() | WS_EX_LAYERED));
        const ScGetDC screenDC(nullptr);
        POINT destination = {position.x, position.y};
        SIZE size = {width, height};
        POINT source = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        if (hwnd)
            UpdateLayeredWindow(hwnd, screenDC.Get(), &destination, &size, memoryDC.Get(), &source, 0, &blend,
                                ULW_ALPHA);

        if (!definitionName.empty())
            BuildInnerDialog(*resources, imageName, contentOffset, definitionName, supplier, factory, position);
    } catch (...) {
        // The destructor does not run for a box that was never made.
        if (mInner)
            mInner->mOwner = nullptr;
        mInner.reset();
        mIDs.clear();
        ImageCache().Drop();
        throw;
    }
}

void ZARNAboutDlog::BuildInnerDialog(const utility::ResourceManager& resources, const UTF16String& imageName,
                                     PointT<float> contentOffset, const UTF16String& definitionName,
                                     const pinxel::SupplierInterface* supplier, const ui::UI_NodeFactory& factory,
                                     PointT<long> position)
{
    std::vector<char> bytes;
    resources.GetBinary(definitionName, UTF16String(L"xml"), &bytes);
    const intrusive_ptr<ui::UI_NodeBuilder> builder(new ui::UI_NodeBuilder(UTF8String(bytes.begin(), bytes.end())));
    const intrusive_ptr<ui::UI_Node> root = builder->Build(supplier, mIDs, factory);
    // A definition without a root has no controls to carry.
    if (!root)
        return;
    const RectT<float> r = root->UI_GetLocalRectF(false);
    const intrusive_ptr<InnerDialog> inner(
        new InnerDialog(supplier, PointT<float>(float(position.x) + contentOffset.x, float(position.y) + contentOffset.y),
                        PointT<float>(r.width, r.height), this));
    mInner = inner;
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = inner->GetDialogViewContainer()) {
        // Drawn from minus the offset, its pixels meet the layered window's.
        const intrusive_ptr<PNGBackground> background(new PNGBackground(imageName, &resources));
        background->UI_Show(true);
        RectT<float> placed = background->UI_GetLocalRectF(false);
        placed.left -= contentOffset.x;
        placed.top -= contentOffset.y;
        background->UI_SetLocalRectF(placed);
        container->ChildPushBack(background);
        container->ChildPushBack(root);
        root->UI_Show(true);
    }
    inner->UI_Show(true);
}

ZARNAboutDlog::~ZARNAboutDlog()
{
    ImageCache().Drop();
    if (mInner)
        mInner->mOwner = nullptr;
    mInner.reset();
    mIDs.clear();
}

intrusive_ptr<ui::UI_Node> ZARNAboutDlog::GetNodeForID(const UTF8String& id) const
{
    const ui::UI_NodeIDMap::const_iterator found = mIDs.find(id);
    return found == mIDs.end() ? intrusive_ptr<ui::UI_Node>() : intrusive_ptr<ui::UI_Node>(found->second);
}

InnerDialog* ZARNAboutDlog::GetInnerDialog() const { return mInner.get(); }

void ZARNAboutDlog::UI_Show(bool show)
{
    UI_Dialog::UI_Show(show);
    if (!mInner)
        return;
    // An owned window stays on screen when its owner hides: the controls
    // would float alone over the desktop once the box has ended.
    mInner->UI_Show(show);
    if (show)
        mInner->UI_UpdateNow(Flags<unsigned long>(~0UL));
}

void ZARNAboutDlog::UI_UpdateNow(Flags<unsigned long> flags)
{
    if (mInner)
        mInner->UI_UpdateNow(flags);
}

bool ZARNAboutDlog::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event)
{
    if (event.GetAction() != ui::MouseEvent::kActionDown)
        return false;
    PostClose();
    return true;
}

// --- InnerDialog ------------------------------------------------------------------------------

InnerDialog::InnerDialog(const pinxel::SupplierInterface* supplier, PointT<float> position, PointT<float> size,
                         ZARNAboutDlog* owner)
    : UI_Dialog(supplier, UTF16String(), position, size, false, owner, false, true, true, true, 0), mOwner(owner)
{
    // A click on the controls must leave the box the active window.
    UI_SetWindowExStyleFlags(Flags<long>(UI_GetWindowExStyleFlags().Get() | WS_EX_NOACTIVATE));
}

InnerDialog::~InnerDialog() {}

bool InnerDialog::UI_DoMouseEvent(ui::UI_Node* node, const ui::MouseEvent& event)
{
    return mOwner ? mOwner->UI_DoMouseEvent(node, event) : false;
}

// --- views ------------------------------------------------------------------------------------

AboutBaseView::AboutBaseView() {}

AboutBaseView::~AboutBaseView() {}

const pinxel::SupplierInterface* AboutBaseView::UI_GetDrawSupplier() const
{
    static const intrusive_ptr<pinxel::SupplierInterface> supplier(pinxel::NewOSSupplier());
    return supplier.get();
}

PNGBackground::PNGBackground(const UTF16String& imageName, const utility::ResourceManager* resources)
    : mImage(GetPicture(resources, AboutBaseView::UI_GetDrawSupplier(), imageName))
{
    UI_SetLocalRectF(RectT<float>(0, 0, float(mImage->GetWidth()), float(mImage->GetHeight())));
}

PNGBackground::~PNGBackground() {}

void PNGBackground::UI_Draw(pinxel::Pinxel* pinxel) const
{
    if (mImage && pinxel && pinxel->GetSurface())
        pinxel->GetSurface()->DrawImageAt(*mImage, PointT<float>(0, 0), 1.0f);
    UI_SubView::UI_Draw(pinxel);
}

} // namespace sharedui
} // namespace zarnui
