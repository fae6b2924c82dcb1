#include "OS_Dialog.h"

#include "NativeObjectCounts_Private.h"
#include "OS_Event.h"
#include "OS_ModifierKeys.h"
#include "OS_MonitorInfo.h"
#include "PinxelInterfaces.h"
#include "UI_KeyboardEvent.h"
#include "UI_Theme.h"

#include <windows.h>

#include <cmath>
#include <cstring>

namespace zarnui {
namespace ui {

namespace {

const unsigned long kBorderlessStyle = WS_POPUP | WS_CLIPSIBLINGS;
const unsigned long kBorderlessExStyle = WS_EX_CONTROLPARENT;
const unsigned long kFramedStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const unsigned long kFramedExStyle = WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

void Put16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void Put32(unsigned char* p, unsigned long v)
{
    Put16(p, unsigned(v & 0xFFFF));
    Put16(p + 2, unsigned((v >> 16) & 0xFFFF));
}

// An extended dialog template without items and without font; position and
// size are placeholders, the real ones are set once the window exists. Null
// when there is no memory for it.
HGLOBAL MakeDialogTemplate(const UTF16String& title, unsigned long style, unsigned long exStyle)
{
    const SIZE_T size = 32 + 2 * title.size();
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, size);
    if (!block)
        return nullptr;
    unsigned char* p = static_cast<unsigned char*>(GlobalLock(block));
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    Put16(p + 0, 1);      // version
    Put16(p + 2, 0xFFFF); // signature
    Put32(p + 4, 0);      // help id
    Put32(p + 8, exStyle);
    Put32(p + 12, style);
    Put16(p + 16, 0); // no items
    Put16(p + 18, 100);
    Put16(p + 20, 101);
    Put16(p + 22, 102);
    Put16(p + 24, 103);
    Put16(p + 26, 0); // no menu
    Put16(p + 28, 0); // the predefined dialog class
    for (std::size_t i = 0; i < title.size(); ++i)
        Put16(p + 30 + 2 * i, title[i]);
    // The terminating 0 is left from the zeroed block.
    GlobalUnlock(block);
    return block;
}

void DialogProcImpl(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // From here on the window's messages take the path of every library
        // window.
        if (OS_Dialog* dialog = reinterpret_cast<OS_Dialog*>(lParam))
            dialog->UI_AttachWindow(hwnd);
        return;
    }
    OS_Window* window = OS_Window::UI_GetWindow(hwnd);
    if (!window)
        return;
    intrusive_ptr<OS_Window> hold;
    if (window->GetReferenceCount() > 0)
        hold.reset(window);
    OS_Event event(hwnd, message, wParam, lParam);
    window->UI_DeliverOSEvent(&event);
}

// Until the window is attached, the platform's dialog manager calls this;
// its answer is always 0, and nothing unwinds into the platform.
INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        zarncore::config::ErrorManager::Get().GuardedCall(
            [&]() { DialogProcImpl(hwnd, message, wParam, lParam); });
    } catch (...) {
    }
    return 0;
}

bool IsLibraryWindow(HWND hwnd) { return OS_Window::UI_GetWindow(hwnd) != nullptr; }

bool IsEnabledWindow(HWND hwnd)
{
    if (OS_Window* w = OS_Window::UI_GetWindow(hwnd))
        return !w->UI_IsDisabled();
    return IsWindowEnabled(hwnd) != FALSE;
}

bool Listed(const std::vector<std::pair<HWND__*, bool>>& list, HWND hwnd)
{
    for (const auto& entry : list)
        if (entry.first == hwnd)
            return true;
    return false;
}

// Floor division of a possibly negative value by a positive one.
long HalfDown(long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// Positions and sizes become whole pixels of the platform's 32-bit
// coordinates: they must be numbers well inside that range.
bool IsPixelCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= 1.0e9f; }
bool IsPixelPoint(const PointT<float>& p) { return IsPixelCoordinate(p.x) && IsPixelCoordinate(p.y); }
bool IsPixelSize(const PointT<float>& s) { return IsPixelPoint(s) && s.x >= 0 && s.y >= 0; }

// Keeps a dialog that is counted alive while its loop runs: a handler may
// let go of the last other reference.
class ScHoldDialog {
public:
    explicit ScHoldDialog(OS_Dialog* dialog)
    {
        if (dialog->GetReferenceCount() > 0)
            mHeld.reset(dialog);
    }

private:
    intrusive_ptr<OS_Dialog> mHeld;
};

} // namespace

// --- OS_DialogViewContainer ----------------------------------------------------------------

OS_DialogViewContainer::OS_DialogViewContainer(bool noBackground, bool doubleBuffered)
    : OS_ViewContainer(doubleBuffered), mNoBackground(noBackground)
{
    UI_SetNodeID("OS_DialogViewContainer");
}

OS_DialogViewContainer::~OS_DialogViewContainer() {}

void OS_DialogViewContainer::UI_Draw(Pinxel* pinxel) const
{
    const pinxel::ColorRGBA background =
        mNoBackground ? pinxel::ColorRGBA(0, 0, 0, 0) : ui::GetColor(kUIColorDialogBackground);
    UI_DispatchDrawFromRoot(background, pinxel, UI_GetDoubleBuffered());
}

bool OS_DialogViewContainer::UI_DoKeyboardEvent(UI_Node* node, const KeyboardEvent& event)
{
    if (!node || !event.IsActionKeyDown())
        return false;
    const bool forward = event.CompareShortcut(KeyboardCode(kKeyTab), 0);
    const bool backward = !forward && event.CompareShortcut(KeyboardCode(kKeyTab), utility::kModKeyShift);
    if (!forward && !backward)
        return false;
    UI_Container* parent = node->UI_GetParentContainer();
    if (!parent)
        return false;
    UI_AdvanceFocus(forward, node->UI_GetIndex(), parent);
    return true;
}

// --- OS_Dialog: construction ------------------------------------------------------------------

OS_Dialog::OS_Dialog(const UTF16String& title, PointT<float> position, const PointT<float>& size, bool resizable,
                     UI_Node* dialogParent, bool center, bool borderless, bool drawBackground,
                     bool doubleBuffered, unsigned long style)
    : mDialogParent(dialogParent), mEnded(false), mPreviousActive(nullptr), mModal(false),
      mMinTrack(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)),
      mMaxTrack(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)), mParentHandle(nullptr)
{
    ZARN_REQUIRE(IsPixelPoint(position) && IsPixelSize(size));
    UI_SetNodeID("OS_Dialog");

    unsigned long exStyle;
    if (borderless) {
        if (style == 0)
            style = kBorderlessStyle;
        exStyle = kBorderlessExStyle;
    } else {
        if (style == 0)
            style = kFramedStyle | (resizable ? WS_THICKFRAME : 0);
        exStyle = kFramedExStyle;
    }

    HWND owner = nullptr;
    if (const OS_Window* parentWindow = dynamic_cast<const OS_Window*>(dialogParent))
        owner = parentWindow->GetPlatformWindow(false);
    mParentHandle = owner;

    HGLOBAL block = MakeDialogTemplate(title, style, exStyle);
    if (block) {
        const DLGTEMPLATE* dialogTemplate = static_cast<const DLGTEMPLATE*>(GlobalLock(block));
        HWND hwnd = CreateDialogIndirectParamW(nullptr, dialogTemplate, owner, &DialogProc,
                                               reinterpret_cast<LPARAM>(this));
        GlobalUnlock(block);
        GlobalFree(block);
        if (hwnd) {
            utility::CountWindowCreated(hwnd);
            // Attached in WM_INITDIALOG; a window that somehow was not is
            // attached now, so that it is never lost.
            if (GetPlatformWindow(false) != hwnd)
                UI_AttachWindow(hwnd);
            SetWindowPos(hwnd, nullptr, int(position.x), int(position.y), int(size.x), int(size.y),
                         SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    if (!GetPlatformWindow(false))
        return;

    if (center)
        Center();
    mContainer.reset(new OS_DialogViewContainer(borderless || !drawBackground, doubleBuffered));
    // Added first: shown before it is a child, the container would appear on
    // its own as a popup for a moment.
    ChildPushBack(mContainer);
    mContainer->UI_SetLocalRectF(UI_GetLocalRectF(false));
    mContainer->UI_Show(true);
}

OS_Dialog::~OS_Dialog()
{
    // A dialog that goes while modal must not leave its owner disabled.
    if (mModal)
        OS_Dialog::EndModal();
    mModalScope.reset();
    mBlocked.clear();
    mContainer.reset();
    DeleteChildren();
    if (HWND hwnd = UI_DetachOSWindow()) {
        // The platform's dialog procedure gets the window back for its
        // destruction, so that it frees what it keeps for every dialog.
        SetWindowLongPtrW(hwnd, DWLP_DLGPROC, 0);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, GetClassLongPtrW(hwnd, GCLP_WNDPROC));
        // Its last message no longer reaches the library.
        utility::CountWindowReleased(hwnd);
        DestroyWindow(hwnd);
    }
}

// --- messages ------------------------------------------------------------------------------------

void OS_Dialog::UI_HandleOSEvent(OS_Event* event)
{
    switch (event->GetMsg()) {
    case WM_CLOSE:
        // The platform does not destroy the dialog: its owner ends it.
        event->SetResult(0);
        OnCloseButton();
        return;
    case WM_NCDESTROY:
        // Destroyed from outside while attached: the platform's dialog
        // procedure frees what it keeps for the dialog.
        SetWindowLongPtrW(event->GetHWnd(), DWLP_DLGPROC, 0);
        event->SetResult(DefDlgProcW(event->GetHWnd(), event->GetMsg(), event->GetWParam(), event->GetLParam()));
        return;
    case WM_GETMINMAXINFO:
        if (MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(event->GetLParam())) {
            info->ptMinTrackSize.x = mMinTrack.x;
            info->ptMinTrackSize.y = mMinTrack.y;
            info->ptMaxTrackSize.x = mMaxTrack.x;
            info->ptMaxTrackSize.y = mMaxTrack.y;
        }
        event->SetResult(0);
        return;
    default:
        OS_Window::UI_HandleOSEvent(event);
        return;
    }
}

// --- modal run -----------------------------------------------------------------------------------

void OS_Dialog::PostClose() { mEnded = true; }

void OS_Dialog::ClearEnded()
{
    if (!mModal)
        mEnded = false;
}

void OS_Dialog::RunModal()
{
    // A dialog whose native window could not be made (a style the platform
    // refuses) can never be answered: its loop would wait for ever.
    if (!GetPlatformWindow(false))
        return;
    ScHoldDialog hold(this);
    BeginModal();
    ModalLoop();
    EndModal();
}

void OS_Dialog::ModalLoop()
{
    while (!mEnded) {
        MSG msg;
        // 0 is WM_QUIT, taken off the queue here; -1 is a failure that
        // would repeat for ever.
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void OS_Dialog::ModalDuring()
{
    ScHoldDialog hold(this);
    MSG msg;
    while (!mEnded && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void OS_Dialog::BeginModal()
{
    if (mModal)
        return;
    mModalScope.reset(new UI_NodeManager::SetModalWindow(UI_NodeManager::Get(), this));
    UI_Show(true);
    mPreviousActive = GetActiveWindow();

    HWND hwnd = GetPlatformWindow(false);
    HWND owner = hwnd ? GetParent(hwnd) : nullptr;
    HWND desktop = GetDesktopWindow();
    if (owner && owner != desktop) {
        mBlocked.clear();
        mBlocked.emplace_back(owner, IsEnabledWindow(owner));
        for (HWND w = GetWindow(desktop, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w != hwnd && GetParent(w) == owner)
                mBlocked.emplace_back(w, IsWindowEnabled(w) != FALSE);
        for (HWND a = GetParent(owner); a && a != desktop; a = GetParent(a))
            if (!Listed(mBlocked, a))
                mBlocked.emplace_back(a, IsWindowEnabled(a) != FALSE);
        for (const auto& entry : mBlocked) {
            if (OS_Window* w = OS_Window::UI_GetWindow(entry.first)) {
                intrusive_ptr<OS_Window> hold;
                if (w->GetReferenceCount() > 0)
                    hold.reset(w);
                w->UI_SetDisabled(true);
            } else {
                EnableWindow(entry.first, FALSE);
            }
        }
    }
    SetActiveWindow(hwnd);
    mModal = true;
}

void OS_Dialog::EndModal()
{
    if (!mModal)
        return;
    HWND hwnd = GetPlatformWindow(false);
    HWND owner = hwnd ? GetParent(hwnd) : nullptr;
    if (owner && owner != GetDesktopWindow()) {
        for (const auto& entry : mBlocked) {
            if (!IsWindow(entry.first))
                continue;
            if (IsLibraryWindow(entry.first)) {
                OS_Window* w = OS_Window::UI_GetWindow(entry.first);
                intrusive_ptr<OS_Window> hold;
                if (w->GetReferenceCount() > 0)
                    hold.reset(w);
                w->UI_SetDisabled(!entry.second);
            } else {
                EnableWindow(entry.first, entry.second ? TRUE : FALSE);
            }
        }
    }
    SetActiveWindow(mPreviousActive && IsWindow(mPreviousActive) ? mPreviousActive : nullptr);
    mPreviousActive = nullptr;
    UI_Show(false);
    mModalScope.reset();
    mBlocked.clear();
    mModal = false;
}

// --- geometry ------------------------------------------------------------------------------------

void OS_Dialog::SetContentSize(PointT<float> size)
{
    ZARN_REQUIRE(IsPixelSize(size));
    if (!GetPlatformWindow(false))
        return;
    RectT<long> outer = UI_GetGlobalStructureRect();
    const RectT<long> client = UI_GetLocalRect(false);
    outer.width += long(size.x - float(client.width));
    outer.height += long(size.y - float(client.height));
    UI_SetGlobalStructureRect(outer);
    if (mContainer)
        mContainer->UI_SetLocalRectF(UI_GetLocalRectF(false));
}

PointT<long> OS_Dialog::FrameSizeFor(PointT<float> size) const
{
    const RectT<long> outer = UI_GetGlobalStructureRect();
    const RectT<long> client = UI_GetLocalRect(false);
    return PointT<long>(outer.width + long(size.x) - client.width, outer.height + long(size.y) - client.height);
}

void OS_Dialog::SetMinimumSize(PointT<float> size)
{
    ZARN_REQUIRE(IsPixelSize(size));
    mMinTrack = FrameSizeFor(size);
}

void OS_Dialog::SetMaximumSize(PointT<float> size)
{
    ZARN_REQUIRE(IsPixelSize(size));
    mMaxTrack = FrameSizeFor(size);
}

void OS_Dialog::Center()
{
    if (!GetPlatformWindow(false))
        return;
    RectT<long> r = UI_GetGlobalStructureRect();
    // The parent window is found again through its native window, never
    // through the parent node, which the dialog does not hold and which may
    // be gone.
    HWND parentHandle = mParentHandle && IsWindow(mParentHandle) ? mParentHandle : nullptr;
    const OS_Window* parent = parentHandle ? OS_Window::UI_GetWindow(parentHandle) : nullptr;
    if (parent && !IsIconic(parentHandle)) {
        const RectT<long> p = parent->UI_GetGlobalStructureRect();
        r.left = p.left + (p.width - r.width) / 2;
        r.top = p.top + (p.height - r.height) / 2;
        utility::OS_MonitorInfo monitors;
        monitors.EnsureRectIsVisible(&r, false);
        UI_SetGlobalStructureRect(r);
        return;
    }
    utility::OS_MonitorInfo monitors;
    RectT<long> m;
    if (!monitors.GetMonitorRect(0, m))
        return;
    r.left = m.left + HalfDown(m.width) - HalfDown(r.width);
    r.top = m.top + HalfDown(m.height) - HalfDown(r.height);
    UI_SetGlobalStructureRect(r);
}

} // namespace ui
} // namespace zarnui
