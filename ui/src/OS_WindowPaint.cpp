// Painting of a library window: its tree draws itself through the drawing
// supplier onto the part of the window that needs it.
#include "OS_Window.h"

#include "NativeObjectCounts.h"
#include "OSImage.h"
#include "OSSupplier.h"
#include "PinxelDrawingCache.h"
#include "UI_NodeInternals_Private.h"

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

// Draws the update region of the window with the draw operation. The region
// is taken before BeginPaint validates it.
void PaintUpdateRegion(const OS_Window* window, void (OS_Window::*draw)(Pinxel*) const,
                       const SupplierInterface* supplier, HWND hwnd)
{
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    ScDeleteRegion deleteRegion(region);
    GetUpdateRgn(hwnd, region, FALSE);
    ScNativePaint paint(hwnd);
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
