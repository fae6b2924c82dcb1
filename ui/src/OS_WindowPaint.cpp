// Painting of a library window: its tree draws itself through the drawing
// supplier onto the part of the window that needs it.
#include "OS_Window.h"

#include "NativeObjectCounts.h"
#include "OSImage.h"
#include "OSSupplier.h"
#include "PinxelDrawingCache.h"
#include "UI_GeometryUtils.h"
#include "UI_NodeInternals_Private.h"
#include "UI_OSControlHoles_Private.h"

#include <windows.h>

namespace zarnui {
namespace ui {

namespace {

// Counted while it lives.
class ScDeleteRegion {
public:
    explicit ScDeleteRegion(HRGN region) : mRegion(region)
    {
        if (mRegion)
            utility::CountNativeObjectCreated(utility::kGdiRegion);
    }
    ~ScDeleteRegion()
    {
        if (mRegion) {
            DeleteObject(mRegion);
            utility::CountNativeObjectReleased(utility::kGdiRegion);
        }
    }
    ScDeleteRegion(const ScDeleteRegion&) = delete;
    ScDeleteRegion& operator=(const ScDeleteRegion&) = delete;

private:
    HRGN mRegion;
};

class ScNativePaint {
public:
    explicit ScNativePaint(HWND hwnd) : mWindow(hwnd), mDC(BeginPaint(hwnd, &mPaint))
    {
        if (mDC)
            utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
    }
    ~ScNativePaint()
    {
        EndPaint(mWindow, &mPaint);
        if (mDC)
            utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
    }
    ScNativePaint(const ScNativePaint&) = delete;
    ScNativePaint& operator=(const ScNativePaint&) = delete;
    HDC GetDC() const { return mDC; }

private:
    HWND mWindow;
    PAINTSTRUCT mPaint;
    HDC mDC;
};

// The core library's paint bracket, closed also when an error passes.
class ScPaintBracket {
public:
    ScPaintBracket() { zarncore::config::ErrorManager::Get().BeginPaint(); }
    ~ScPaintBracket() { zarncore::config::ErrorManager::Get().EndPaint(); }
    ScPaintBracket(const ScPaintBracket&) = delete;
    ScPaintBracket& operator=(const ScPaintBracket&) = delete;
};

// The part of the client area the paint's device context shows (its system
// region: the update region less what covers it), in client coordinates.
// It is read off the device context, where asking the window for its update
// region before BeginPaint would ask the window server (under Wine about
// 30 µs a paint). The whole client when the context tells nothing.
void PaintRegionOf(HDC dc, HWND hwnd, HRGN region)
{
    POINT origin = {0, 0};
    if (dc && GetRandomRgn(dc, region, SYSRGN) == 1 && GetDCOrgEx(dc, &origin)) {
        OffsetRgn(region, -origin.x, -origin.y);
        return;
    }
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    SetRectRgn(region, client.left, client.top, client.right, client.bottom);
}

// Takes the native child windows of the window's tree out of the paint's
// region, as WS_CLIPCHILDREN would: the device context then clips them out
// of every drawing call for nothing, and the tree has no holes left to clip
// (UI_Node::UI_ClipOSControls). Only whole pixels inside a hole go: the
// tree clips what a hole's fractional edge leaves as it always did.
void ExcludeNativeChildren(const OS_Window* window, HRGN region)
{
    const std::vector<RectT<float>> holes = OSControlHolesOf(*window);
    for (const RectT<float>& hole : holes) {
        RectT<long> pixels;
        RoundRectToLong(pixels, hole, kRoundInward);
        if (pixels.width <= 0 || pixels.height <= 0)
            continue;
        HRGN cut = CreateRectRgn(pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height);
        ScDeleteRegion deleteCut(cut);
        if (cut)
            CombineRgn(region, region, cut, RGN_DIFF);
    }
}

// Draws the part of the window its paint shows with the draw operation.
void PaintUpdateRegion(const OS_Window* window, void (OS_Window::*draw)(Pinxel*) const,
                       const SupplierInterface* supplier, HWND hwnd)
{
    ScNativePaint paint(hwnd);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    ScDeleteRegion deleteRegion(region);
    PaintRegionOf(paint.GetDC(), hwnd, region);
    ExcludeNativeChildren(window, region);
    pinxel::OSSurfaceP surface(supplier, paint.GetDC(), region);
    // What nodes draw onto the window may be kept and put back next time
    // (PinxelDrawingCache.h).
    pinxel::SetKeepsDrawings(surface.get(), true);
    Pinxel context(const_cast<SupplierInterface*>(supplier), surface.get());
    if (const unsigned long delay = pinxel::GetRedrawDebugFlashDelay()) {
        const RectT<long> bounds = surface->GetClipBounds();
        surface->FillRect(pinxel::ColorRGBA(0, 1, 0, 1),
                          RectT<float>(float(bounds.left), float(bounds.top), float(bounds.width),
                                       float(bounds.height)));
        // On screen before the sleep, or the flash would never be seen.
        surface->Flush();
        Sleep(delay);
    }
    (window->*draw)(&context);
}

} // namespace

bool OS_Window::UI_Paint() const
{
    ForgetInvalidatedAreas(); // painting validates what sub-views passed on
    if (!UI_SupportsPinxel())
        return false;
    const RectT<long> client = UI_GetLocalRect(false);
    if (client.width <= 0 || client.height <= 0)
        return false; // the default procedure validates the empty area
    HWND hwnd = GetPlatformWindow(false);
    const SupplierInterface* supplier = UI_GetDrawSupplier();
    ScPaintBracket bracket;
    if (supplier)
        PaintUpdateRegion(this, &OS_Window::UI_Draw, supplier, hwnd);
    else
        ValidateRect(hwnd, nullptr); // nothing can draw it: no paint message again for it
    return true;
}

} // namespace ui
} // namespace zarnui
