// Painting of a library window: its tree draws itself through the drawing
// supplier onto the part of the window that needs it.
#include "OS_Window.h"

#include "NativeObjectCounts.h"
#include "OSImage.h"
#include "OSSupplier.h"
#include "OS_WindowDirectPaint_Private.h"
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

// The part of the client area a device context of the window shows (its
// system region: a paint's is the update region less what covers it), in
// client coordinates.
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

// Draws the window's tree with the draw operation onto the device context,
// clipped to the region (client coordinates).
void DrawRegion(const OS_Window* window, void (OS_Window::*draw)(Pinxel*) const, const SupplierInterface* supplier,
                HDC dc, HRGN region)
{
    pinxel::OSSurfaceP surface(supplier, dc, region);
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

// Draws the part of the window its paint shows with the draw operation.
void PaintUpdateRegion(const OS_Window* window, void (OS_Window::*draw)(Pinxel*) const,
                       const SupplierInterface* supplier, HWND hwnd)
{
    ScNativePaint paint(hwnd);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    ScDeleteRegion deleteRegion(region);
    PaintRegionOf(paint.GetDC(), hwnd, region);
    ExcludeNativeChildren(window, region);
    DrawRegion(window, draw, supplier, paint.GetDC(), region);
}

// A device context of the window's, lent for one direct paint or move. It
// leaves out the window's child windows and the siblings over it whatever
// its style: a move then neither reads nor writes their pixels, and what
// would have come from under them counts as uncovered.
class ScWindowDC {
public:
    explicit ScWindowDC(HWND hwnd)
        : mWindow(hwnd), mDC(GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS))
    {
        if (mDC)
            utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
    }
    ~ScWindowDC()
    {
        if (mDC) {
            ReleaseDC(mWindow, mDC);
            utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
        }
    }
    ScWindowDC(const ScWindowDC&) = delete;
    ScWindowDC& operator=(const ScWindowDC&) = delete;
    HDC Get() const { return mDC; }

private:
    HWND mWindow;
    HDC mDC;
};

// --- painting before the message returns (OS_WindowDirectPaint_Private.h) ----------------------

// The open scope's state: the window it collects for and what it collected.
struct DirectPaintState {
    const OS_Window* window = nullptr;
    HWND hwnd = nullptr;
    HRGN area = nullptr; // client coordinates
    bool collecting = false;
    DirectPaintState* outer = nullptr;
};

// Each thread's own: a window's messages run on the thread that made it.
thread_local DirectPaintState* gDirectPaint = nullptr;

DirectPaintState* CollectingFor(const OS_Window* window)
{
    DirectPaintState* s = gDirectPaint;
    return s && s->collecting && s->window == window ? s : nullptr;
}

bool IsEmptyRegion(HRGN region)
{
    RECT box;
    return GetRgnBox(region, &box) == NULLREGION;
}

// Gives what the scope collected to the platform's update region and stops
// it collecting.
void HandOver(DirectPaintState& s)
{
    if (!s.collecting)
        return;
    s.collecting = false;
    if (!IsEmptyRegion(s.area) && IsWindow(s.hwnd))
        InvalidateRgn(s.hwnd, s.area, FALSE);
    SetRectRgn(s.area, 0, 0, 0, 0);
}

} // namespace

namespace detail {

ScDirectPaint::ScDirectPaint(OS_Window* window)
{
    // An outer scope's area could lie where this one moves pixels.
    if (gDirectPaint)
        HandOver(*gDirectPaint);
    DirectPaintState* s = new DirectPaintState;
    s->outer = gDirectPaint;
    gDirectPaint = s;
    if (!window)
        return;
    HWND hwnd = window->GetPlatformWindow(false);
    if (!hwnd || !IsWindowVisible(hwnd) || IsIconic(GetAncestor(hwnd, GA_ROOT)) || !window->UI_SupportsPinxel() ||
        !window->UI_GetDrawSupplier())
        return;
    s->area = CreateRectRgn(0, 0, 0, 0);
    if (!s->area)
        return;
    utility::CountNativeObjectCreated(utility::kGdiRegion);
    s->window = window;
    s->hwnd = hwnd;
    s->collecting = true;
}

ScDirectPaint::~ScDirectPaint()
{
    DirectPaintState* s = gDirectPaint;
    HandOver(*s);
    if (s->area) {
        DeleteObject(s->area);
        utility::CountNativeObjectReleased(utility::kGdiRegion);
    }
    gDirectPaint = s->outer;
    delete s;
}

void ScDirectPaint::Finish()
{
    if (gDirectPaint)
        DirectPaintNow(gDirectPaint->window);
}

bool DirectPaintCollects(const OS_Window* window, const RectT<long>* rect)
{
    DirectPaintState* s = CollectingFor(window);
    if (!s)
        return false;
    RECT client = {0, 0, 0, 0};
    GetClientRect(s->hwnd, &client);
    RECT r = client;
    if (rect) {
        const RECT wanted = {rect->left, rect->top, rect->Right(), rect->Bottom()};
        if (!IntersectRect(&r, &wanted, &client))
            return true; // nothing of it shows
    }
    HRGN add = CreateRectRgnIndirect(&r);
    ScDeleteRegion deleteAdd(add);
    if (!add || CombineRgn(s->area, s->area, add, RGN_OR) == ERROR) {
        HandOver(*s);
        return false;
    }
    return true;
}

bool DirectPaintScrolls(const OS_Window* window, const RectT<long>& area, long dx, long dy)
{
    DirectPaintState* s = CollectingFor(window);
    if (!s)
        return false;
    const RECT r = {area.left, area.top, area.Right(), area.Bottom()};
    // Pixels the platform still has to paint would move stale: it moves them
    // and its update region together.
    RECT pending;
    RECT overlap;
    if (GetUpdateRect(s->hwnd, &pending, FALSE) && IntersectRect(&overlap, &pending, &r)) {
        HandOver(*s);
        return false;
    }
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    ScDeleteRegion deleteUncovered(uncovered);
    HRGN moved = CreateRectRgnIndirect(&r);
    ScDeleteRegion deleteMoved(moved);
    HRGN outside = CreateRectRgn(0, 0, 0, 0);
    ScDeleteRegion deleteOutside(outside);
    if (!uncovered || !moved || !outside) {
        HandOver(*s);
        return false;
    }
    {
        ScWindowDC dc(s->hwnd);
        if (!dc.Get() || !ScrollDC(dc.Get(), int(dx), int(dy), &r, &r, uncovered, nullptr)) {
            HandOver(*s);
            return false; // nothing moved: the platform moves it
        }
    }
    // What was collected inside the area moves with its pixels and stays
    // inside it; the rest stays where it is.
    CombineRgn(outside, s->area, moved, RGN_DIFF);
    CombineRgn(s->area, s->area, moved, RGN_AND);
    OffsetRgn(s->area, int(dx), int(dy));
    CombineRgn(s->area, s->area, moved, RGN_AND);
    CombineRgn(s->area, s->area, outside, RGN_OR);
    CombineRgn(s->area, s->area, uncovered, RGN_OR);
    return true;
}

bool DirectPaintNow(const OS_Window* window)
{
    DirectPaintState* s = CollectingFor(window);
    if (!s)
        return false;
    if (IsEmptyRegion(s->area))
        return true;
    const SupplierInterface* supplier = window->UI_GetDrawSupplier();
    if (window->GetPlatformWindow(false) != s->hwnd || !supplier) {
        HandOver(*s);
        return false;
    }
    // Taken first: what the drawing invalidates is collected anew.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ScDeleteRegion deleteRegion(region);
    if (!region || CombineRgn(region, s->area, nullptr, RGN_COPY) == ERROR) {
        HandOver(*s);
        return false;
    }
    SetRectRgn(s->area, 0, 0, 0, 0);
    ForgetInvalidatedAreas(); // painting validates what sub-views passed on
    ScPaintBracket bracket;
    ScWindowDC dc(s->hwnd);
    if (!dc.Get()) {
        InvalidateRgn(s->hwnd, region, FALSE);
        return true;
    }
    // Only what the context shows: the rest of the window is covered, and
    // the platform asks for it when it comes back into sight.
    HRGN shown = CreateRectRgn(0, 0, 0, 0);
    ScDeleteRegion deleteShown(shown);
    if (shown) {
        PaintRegionOf(dc.Get(), s->hwnd, shown);
        CombineRgn(region, region, shown, RGN_AND);
    }
    ExcludeNativeChildren(window, region);
    try {
        DrawRegion(window, &OS_Window::UI_Draw, supplier, dc.Get(), region);
    } catch (...) {
        // Painted again the usual way, where the failure is reported as any
        // paint's is.
        InvalidateRgn(s->hwnd, region, FALSE);
        throw;
    }
    return true;
}

void DirectPaintHandOver()
{
    if (gDirectPaint)
        HandOver(*gDirectPaint);
}

void DirectPaintForget(const OS_Window* window)
{
    for (DirectPaintState* s = gDirectPaint; s; s = s->outer)
        if (s->window == window) {
            s->collecting = false;
            s->window = nullptr;
            s->hwnd = nullptr;
        }
}

} // namespace detail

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
