#include "OS_ToolTip_WIN.h"

#include "NativeObjectCounts.h"
#include "OS_Window.h"

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstring>

namespace zarnui {
namespace ui {

namespace {

// The tool description without the reserved pointer that newer controls
// append: the size every version of the control accepts.
const UINT kToolInfoSize = 44;
static_assert(offsetof(TOOLINFOW, lParam) + sizeof(LPARAM) == kToolInfoSize, "tool description layout");

void DescribeTool(HWND control, const RectT<long>& rect, const UTF16String& text, TOOLINFOW& info)
{
    std::memset(&info, 0, sizeof(info));
    info.cbSize = kToolInfoSize;
    info.uFlags = TTF_TRANSPARENT;
    info.hwnd = GetParent(control);
    info.uId = 0;
    info.rect.left = rect.left;
    info.rect.top = rect.top;
    info.rect.right = rect.left + rect.width;
    info.rect.bottom = rect.top + rect.height;
    info.hinst = nullptr;
    // The control copies the text when it takes the description.
    info.lpszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(text.c_str()));
    info.lParam = 0;
}

// The control's class lives in comctl32, which registers it once asked.
void RegisterToolTipClass()
{
    static const bool registered = [] {
        INITCOMMONCONTROLSEX init;
        init.dwSize = sizeof(init);
        init.dwICC = ICC_BAR_CLASSES;
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)registered;
}

} // namespace

OS_ToolTip_WIN::OS_ToolTip_WIN(const UTF16String& text, const UI_Node* owner)
    : UI_ToolTip(text, owner), mControl(nullptr)
{
    const UI_Node* host = owner && !owner->UI_ReceivesEventsFromOS() ? owner->UI_GetParentEventRecipientNode() : owner;
    const OS_Window* window = CheckedCast<const OS_Window>(host, kInvalidTypeConversionKey,
                                                           zarncore::config::kFacilityUtility, 21);
    RegisterToolTipClass();
    HWND control = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   window->GetPlatformWindow(true), nullptr, nullptr, nullptr);
    if (!control)
        ThrowGenericToolTipError();
    // The control's messages never pass the library: it is counted from
    // here to the tooltip's DestroyWindow (its owner's going takes it too,
    // and the tooltip still counts it held then).
    utility::CountNativeObjectCreated(utility::kUserWindow);
    TOOLINFOW info;
    DescribeTool(control, mToolRect, mText, info);
    if (!SendMessageW(control, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
        // The constructor does not finish, so no destructor would take it.
        DestroyWindow(control);
        utility::CountNativeObjectReleased(utility::kUserWindow);
        ThrowGenericToolTipError();
    }
    mControl = control;
    SendMessageW(control, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

OS_ToolTip_WIN::~OS_ToolTip_WIN()
{
    if (mControl) {
        DestroyWindow(mControl);
        utility::CountNativeObjectReleased(utility::kUserWindow);
    }
}

void OS_ToolTip_WIN::UpdateTooltipText(const UTF16String& text)
{
    if (!mControl)
        ThrowGenericToolTipError();
    if (text == mText)
        return;
    mText = text;
    TOOLINFOW info;
    DescribeTool(mControl, mToolRect, mText, info);
    SendMessageW(mControl, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

} // namespace ui
} // namespace zarnui
