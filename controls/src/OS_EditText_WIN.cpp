#include "OS_EditText_WIN.h"

#include "ControlGeometry_Private.h"
#include "NativeObjectCounts.h"
#include "NativeObjectCounts_Private.h"
#include "OS_ColorConversions.h"
#include "OS_Event.h"
#include "UI_MouseEvent.h"
#include "UI_SubView.h"

#include "ErrorSupport.h"

#include <windows.h>

#include <cmath>
#include <limits>

namespace zarnui {
namespace controls {

namespace {

const char kUnableToCreateTextEditKey[] = "$$$/zarn/ui/Error/UnableToCreateTextEdit=Unable to create edit text.";

// Zero characters end a native edit's text: what followed one would be lost.
UTF16String WithoutZeroCharacters(const UTF16String& text)
{
    if (text.find(UTF16Char(0)) == UTF16String::npos)
        return text;
    UTF16String kept;
    kept.reserve(text.size());
    for (UTF16Char c : text)
        if (c != 0)
            kept.push_back(c);
    return kept;
}

// Halves away from zero, as the platform's own rounding of sizes does;
// a value beyond a pixel coordinate's range is held at its end.
long RoundAwayFromZero(float value)
{
    const double limit = double(std::numeric_limits<int>::max());
    double v = double(value);
    if (v > limit)
        v = limit;
    if (v < -limit)
        v = -limit;
    return long(std::lround(v));
}

RectT<long> RoundEdges(const RectT<float>& rect)
{
    const long left = RoundAwayFromZero(rect.left);
    const long top = RoundAwayFromZero(rect.top);
    const long right = RoundAwayFromZero(rect.left + rect.width);
    const long bottom = RoundAwayFromZero(rect.top + rect.height);
    return RectT<long>(left, top, right - left, bottom - top);
}

unsigned long EditStyle(Flags<unsigned long> flags, EditTextAlignment alignment)
{
    const bool multiline = flags.IsSet(kEditTextMultiline);
    unsigned long style = WS_CHILD | WS_VISIBLE;
    style |= multiline ? ES_MULTILINE : ES_WANTRETURN;
    if (multiline && flags.IsSet(kEditTextHScroll))
        style |= WS_HSCROLL;
    if (multiline && flags.IsSet(kEditTextVScroll))
        style |= WS_VSCROLL;
    if (flags.IsSet(kEditTextVScroll) || multiline)
        style |= ES_AUTOVSCROLL;
    // A multi-line edit without sideways scrolling wraps its lines.
    if (flags.IsSet(kEditTextHScroll) || !multiline)
        style |= ES_AUTOHSCROLL;
    if (alignment == kEditTextAlignCenter)
        style |= ES_CENTER;
    else if (alignment == kEditTextAlignRight)
        style |= ES_RIGHT;
    return style;
}

} // namespace

// --- the container ------------------------------------------------------------------------------

OS_EditText_WIN::OS_EditText_WIN(Flags<unsigned long> flags, EditTextAlignment alignment)
    : OS_EditText(flags), mBackgroundBrush(nullptr), mReentryCount(0)
{
    UI_CreateWindow(UTF16String(L"OS_EditTextContainer"), nullptr, RectT<long>(0, 0, 0, 0),
                    WS_POPUP | WS_CLIPCHILDREN, WS_EX_NOACTIVATE);
    // Should the item fail, the base destroys the container's window.
    ChildPushBack(intrusive_ptr<ui::UI_Node>(new OS_EditTextItem_WIN(this, flags, alignment)));
}

OS_EditText_WIN::~OS_EditText_WIN()
{
    // A dying edit reports nothing, not even the focus loss of its hiding.
    ++mReentryCount;
    if (ChildSize() > 0)
        if (OS_EditTextItem_WIN* item = dynamic_cast<OS_EditTextItem_WIN*>(ChildGet(0).get()))
            item->UI_Show(false);
    if (mBackgroundBrush)
        DeleteObject(mBackgroundBrush);
}

OS_EditTextItem_WIN* OS_EditText_WIN::GetItem()
{
    ui::UI_Node* child = ChildSize() > 0 ? ChildGet(0).get() : nullptr;
    return CheckedCast<OS_EditTextItem_WIN>(child, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                                            21);
}

const OS_EditTextItem_WIN* OS_EditText_WIN::GetItem() const
{
    return const_cast<OS_EditText_WIN*>(this)->GetItem();
}

void OS_EditText_WIN::SendTextEditAction(TextEditAction action)
{
    if (mReentryCount > 0)
        return;
    OS_EditText::SendTextEditAction(action);
}

// --- geometry and parent ----------------------------------------------------------------------

void OS_EditText_WIN::UI_SetLocalRectF(const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    mLocalRect = rect;
    OS_Window::UI_SetLocalRect(RoundEdges(rect));
}

void OS_EditText_WIN::UI_SetLocalRect(const RectT<long>& rect)
{
    mLocalRect = RectT<float>(float(rect.left), float(rect.top), float(rect.width), float(rect.height));
    OS_Window::UI_SetLocalRect(rect);
}

void OS_EditText_WIN::UI_SizeChanged(const RectT<float>& rect)
{
    if (ChildSize() > 0)
        if (OS_EditTextItem_WIN* item = dynamic_cast<OS_EditTextItem_WIN*>(ChildGet(0).get()))
            item->UI_SetLocalRect(RectT<long>(0, 0, RoundAwayFromZero(rect.width), RoundAwayFromZero(rect.height)));
    OS_EditText::UI_SizeChanged(rect);
}

void OS_EditText_WIN::UI_SetParent(ui::UI_Container* container)
{
    // The window's parent follows; the base then synchronises the native
    // parent through UI_SynchronizeParent below.
    OS_EditText::UI_SetParent(container);
}

void OS_EditText_WIN::UI_SynchronizeParent()
{
    ScIncDec<long> quiet(mReentryCount);
    UI_SynchronizeParentForPopupBornWindow();
    OS_EditText::UI_SynchronizeParent();
    // The native rect is relative to the parent window: placed again under
    // a new one, from the float rect so nothing drifts by rounding.
    if (UI_GetParentOSNode())
        OS_Window::UI_SetLocalRect(RoundEdges(mLocalRect));
}

void OS_EditText_WIN::UI_GetOSControlClipRects(OSControlClipRects* rects) const
{
    if (!rects || !UI_GetParentOSNode() || !UI_AreAllParentsVisible())
        return;
    const RectT<long> visible = ui::UI_GetGlobalVisibleRect(this);
    rects->push_back(std::make_pair(static_cast<const ui::UI_Node*>(this),
                                    RectT<float>(float(visible.left), float(visible.top), float(visible.width),
                                                 float(visible.height))));
}

bool OS_EditText_WIN::UI_GainKeyboardFocus()
{
    if (ChildSize() == 0)
        return false;
    OS_EditTextItem_WIN* item = dynamic_cast<OS_EditTextItem_WIN*>(ChildGet(0).get());
    if (!item)
        return false;
    item->UI_GainKeyboardFocus();
    item->SelectAll();
    return true;
}

// --- messages ---------------------------------------------------------------------------------------

long OS_EditText_WIN::RespondToColorMessage(void* dc)
{
    pinxel::ColorRGBA text;
    pinxel::ColorRGBA background;
    GetColors(text, background);
    const COLORREF textColor = utility::ZARNtoWIN(text);
    const COLORREF backgroundColor = utility::ZARNtoWIN(background);
    HBRUSH brush = CreateSolidBrush(backgroundColor);
    if (brush) {
        if (mBackgroundBrush)
            DeleteObject(mBackgroundBrush);
        mBackgroundBrush = brush;
    }
    HDC hdc = static_cast<HDC>(dc);
    SetTextColor(hdc, textColor);
    SetBkColor(hdc, backgroundColor);
    return long(reinterpret_cast<LONG_PTR>(mBackgroundBrush));
}

void OS_EditText_WIN::UI_HandleOSEvent(ui::OS_Event* event)
{
    const unsigned message = event->GetMsg();
    // A read-only edit asks for the static colours: both are answered so it
    // looks like an editable one.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        event->SetResult(RespondToColorMessage(reinterpret_cast<void*>(event->GetWParam())));
        return;
    }
    if (message == WM_COMMAND && HIWORD(event->GetWParam()) == EN_CHANGE && UI_GetParentNode())
        SendTextEditAction(kTextEditChanged);
    OS_EditText::UI_HandleOSEvent(event);
}

// --- operations, forwarded to the item ----------------------------------------------------------

UTF16String OS_EditText_WIN::GetText() const { return GetItem()->GetText(); }

void OS_EditText_WIN::SetText(const UTF16String& text)
{
    OS_EditTextItem_WIN* item = GetItem();
    ScIncDec<long> quiet(mReentryCount);
    item->SetText(text);
}

void OS_EditText_WIN::AppendText(const UTF16String& text)
{
    OS_EditTextItem_WIN* item = GetItem();
    ScIncDec<long> quiet(mReentryCount);
    item->AppendText(text);
}

void OS_EditText_WIN::SetFont(const unsigned short* family, float size, const UTF16String* style)
{
    GetItem()->SetFont(family, size, style);
}

bool OS_EditText_WIN::CanUndo() const { return GetItem()->CanUndo(); }
void OS_EditText_WIN::Undo() { GetItem()->Undo(); }
bool OS_EditText_WIN::CanRedo() const { return GetItem()->CanRedo(); }
void OS_EditText_WIN::Redo() { GetItem()->Redo(); }
bool OS_EditText_WIN::CanPaste() const { return GetItem()->CanPaste(); }
void OS_EditText_WIN::Paste() { GetItem()->Paste(); }
bool OS_EditText_WIN::CanCopy() const { return GetItem()->CanCopy(); }
void OS_EditText_WIN::Copy() { GetItem()->Copy(); }
bool OS_EditText_WIN::CanCut() const { return GetItem()->CanCut(); }
void OS_EditText_WIN::Cut() { GetItem()->Cut(); }
bool OS_EditText_WIN::CanDelete() const { return GetItem()->CanDelete(); }
void OS_EditText_WIN::Delete() { GetItem()->Delete(); }
void OS_EditText_WIN::SelectAll() { GetItem()->SelectAll(); }
void OS_EditText_WIN::ReplaceSelection(const unsigned short* text) { GetItem()->ReplaceSelection(text); }
void OS_EditText_WIN::SetSelection(const Selection& selection) { GetItem()->SetSelection(selection); }
OS_EditText::Selection OS_EditText_WIN::GetSelection() const { return GetItem()->GetSelection(); }
void OS_EditText_WIN::SetPasswordMode(bool on, unsigned short mask) { GetItem()->SetPasswordMode(on, mask); }
void OS_EditText_WIN::SetReadOnlyMode(bool readOnly) { GetItem()->SetReadOnlyMode(readOnly); }
void OS_EditText_WIN::ScrollToEnd() { GetItem()->ScrollToLine(GetItem()->GetLineCount()); }
void OS_EditText_WIN::SetMargins(long left, long right) { GetItem()->SetMargins(left, right); }

void OS_EditText_WIN::SetColors(const pinxel::ColorRGBA& text, const pinxel::ColorRGBA& background)
{
    OS_EditTextItem_WIN* item = GetItem();
    OS_EditText::SetColors(text, background);
    if (HWND hwnd = item->GetPlatformWindow(false)) {
        // The control forgets what it drew with and asks for the colours again.
        SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    }
    item->UI_Invalidate(nullptr);
}

// --- the item -----------------------------------------------------------------------------------------

OS_EditTextItem_WIN::OS_EditTextItem_WIN(OS_EditText_WIN* container, Flags<unsigned long> flags,
                                         EditTextAlignment alignment)
    : mSavedWindowProc(0), mFont(nullptr), mLeftMargin(1), mRightMargin(0)
{
    UI_SetNodeID("OS_EditTextItem");
    HWND parent = container ? container->GetPlatformWindow(false) : nullptr;
    HWND hwnd = nullptr;
    if (parent) {
        const RectT<long> size = container->UI_GetLocalRect(false);
        hwnd = CreateWindowExW(0, L"EDIT", L"", EditStyle(flags, alignment), 0, 0, size.width, size.height,
                               parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    }
    if (!hwnd)
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kUnableToCreateTextEditKey,
                                     zarncore::config::kFacilityUI, 4);
    utility::CountWindowCreated(hwnd);
    try {
        // Set by program, appended or pasted, a long text is kept whole: the
        // control's default limit would cut it without a word.
        SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
        AttachWindow(hwnd);
        SetFont(OS_EditText::GetDefaultFontName().c_str(), OS_EditText::GetDefaultFontSize(), nullptr);
    } catch (...) {
        if (mFont) {
            DeleteObject(mFont);
            utility::CountNativeObjectReleased(utility::kGdiFont);
        }
        if (GetPlatformWindow(false) == hwnd)
            UI_DetachOSWindow();
        if (mSavedWindowProc)
            SetWindowLongW(hwnd, GWL_WNDPROC, mSavedWindowProc);
        utility::CountWindowReleased(hwnd);
        DestroyWindow(hwnd);
        throw;
    }
}

OS_EditTextItem_WIN::~OS_EditTextItem_WIN()
{
    if (HWND hwnd = UI_DetachOSWindow()) {
        // The control's own procedure gets its last messages, so it frees
        // what it keeps; the library's procedure no longer sees them.
        SetWindowLongW(hwnd, GWL_WNDPROC, mSavedWindowProc);
        utility::CountWindowReleased(hwnd);
        DestroyWindow(hwnd);
    }
    if (mFont) {
        DeleteObject(mFont);
        utility::CountNativeObjectReleased(utility::kGdiFont);
    }
}

void OS_EditTextItem_WIN::AttachWindow(HWND__* hwnd)
{
    mSavedWindowProc = GetWindowLongW(hwnd, GWL_WNDPROC);
    UI_AttachWindow(hwnd);
}

long OS_EditTextItem_WIN::CallSavedProc(unsigned message, unsigned wParam, long lParam) const
{
    HWND hwnd = GetPlatformWindow(false);
    if (!hwnd || !mSavedWindowProc)
        return 0;
    // The saved value may be a handle that only CallWindowProcW resolves.
    return CallWindowProcW(reinterpret_cast<WNDPROC>(mSavedWindowProc), hwnd, message, wParam, lParam);
}

OS_EditText_WIN* OS_EditTextItem_WIN::GetEditParent()
{
    return CheckedCast<OS_EditText_WIN>(UI_GetParentNode(), kInvalidTypeConversionKey,
                                        zarncore::config::kFacilityUtility, 21);
}

const OS_EditText_WIN* OS_EditTextItem_WIN::GetEditParent() const
{
    return const_cast<OS_EditTextItem_WIN*>(this)->GetEditParent();
}

void OS_EditTextItem_WIN::UI_HandleOSEvent(ui::OS_Event* event)
{
    if (!UI_DispatchEvent(event))
        return; // the tree consumed it
    const unsigned message = event->GetMsg();
    if (message == WM_CHAR && !UI_HasKeyboardFocus(true)) {
        event->SetResult(0);
        return;
    }
    // The message as it came, not a copy the tree may have read.
    event->SetResult(CallWindowProcW(reinterpret_cast<WNDPROC>(mSavedWindowProc), event->GetHWnd(), message,
                                     event->GetWParam(), event->GetLParam()));
}

bool OS_EditTextItem_WIN::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event)
{
    if (event.GetAction() != ui::MouseEvent::kActionDown || event.GetButton() != ui::MouseEvent::kLeftButton)
        return false;
    const ui::OS_Event& native = event.GetOSEvent();
    CallSavedProc(native.GetMsg(), native.GetWParam(), native.GetLParam());
    return true;
}

void OS_EditTextItem_WIN::UI_FocusChanged()
{
    // Called amid a change of focus, which an error must not cut short: a
    // control a host moved under a node of its own tells nobody.
    OS_EditText_WIN* edit = dynamic_cast<OS_EditText_WIN*>(UI_GetParentNode());
    if (!edit)
        return;
    edit->SendTextEditAction(UI_HasKeyboardFocus(true) ? kTextEditFocusGained : kTextEditFocusLost);
}

// --- text and editing --------------------------------------------------------------------------------

UTF16String OS_EditTextItem_WIN::GetText() const
{
    HWND hwnd = GetPlatformWindow(false);
    if (!hwnd)
        return UTF16String();
    const long length = long(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    if (length <= 0)
        return UTF16String();
    UTF16String text(std::size_t(length) + 1, UTF16Char(0));
    const long copied = long(SendMessageW(hwnd, WM_GETTEXT, WPARAM(length + 1), LPARAM(&text[0])));
    // The count the control reports, which may be less than it announced.
    text.resize(std::size_t(copied < 0 ? 0 : copied > length ? length : copied));
    return text;
}

void OS_EditTextItem_WIN::SetText(const UTF16String& text)
{
    if (HWND hwnd = GetPlatformWindow(false)) {
        const UTF16String kept = WithoutZeroCharacters(text);
        SendMessageW(hwnd, WM_SETTEXT, 0, LPARAM(kept.c_str()));
    }
}

void OS_EditTextItem_WIN::AppendText(const UTF16String& text)
{
    HWND hwnd = GetPlatformWindow(false);
    if (!hwnd)
        return;
    const UTF16String kept = WithoutZeroCharacters(text);
    const long length = long(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    SendMessageW(hwnd, EM_SETSEL, WPARAM(length), LPARAM(length));
    SendMessageW(hwnd, EM_REPLACESEL, TRUE, LPARAM(kept.c_str()));
}

void OS_EditTextItem_WIN::ReplaceSelection(const unsigned short* text)
{
    static const unsigned short kNothing[] = {0};
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_REPLACESEL, TRUE, LPARAM(text ? text : kNothing));
}

void OS_EditTextItem_WIN::SetSelection(const OS_EditText::Selection& selection)
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_SETSEL, WPARAM(selection.first), LPARAM(selection.second));
}

OS_EditText::Selection OS_EditTextItem_WIN::GetSelection() const
{
    DWORD start = 0;
    DWORD end = 0;
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return OS_EditText::Selection(int(start), int(end));
}

void OS_EditTextItem_WIN::SelectAll() { SetSelection(OS_EditText::Selection(0, -1)); }

bool OS_EditTextItem_WIN::CanUndo() const
{
    HWND hwnd = GetPlatformWindow(false);
    return hwnd && SendMessageW(hwnd, EM_CANUNDO, 0, 0) != 0;
}

void OS_EditTextItem_WIN::Undo()
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_UNDO, 0, 0);
}

bool OS_EditTextItem_WIN::CanRedo() const { return false; }

void OS_EditTextItem_WIN::Redo() {}

bool OS_EditTextItem_WIN::CanPaste() const
{
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT);
}

void OS_EditTextItem_WIN::Paste()
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, WM_PASTE, 0, 0);
}

bool OS_EditTextItem_WIN::CanCopy() const
{
    const OS_EditText::Selection selection = GetSelection();
    return selection.first != selection.second;
}

void OS_EditTextItem_WIN::Copy()
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, WM_COPY, 0, 0);
}

bool OS_EditTextItem_WIN::CanCut() const { return CanCopy(); }

void OS_EditTextItem_WIN::Cut()
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, WM_CUT, 0, 0);
}

bool OS_EditTextItem_WIN::CanDelete() const
{
    HWND hwnd = GetPlatformWindow(false);
    return hwnd && SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0) > 0;
}

void OS_EditTextItem_WIN::Delete()
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, WM_CLEAR, 0, 0);
}

long OS_EditTextItem_WIN::GetLineCount() const
{
    HWND hwnd = GetPlatformWindow(false);
    return hwnd ? long(SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0)) : 0;
}

void OS_EditTextItem_WIN::ScrollToLine(long line)
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_LINESCROLL, 0, LPARAM(line));
}

// --- looks -----------------------------------------------------------------------------------------------

void OS_EditTextItem_WIN::SetPasswordMode(bool on, unsigned short mask)
{
    if (HWND hwnd = GetPlatformWindow(false)) {
        SendMessageW(hwnd, EM_SETPASSWORDCHAR, WPARAM(on ? mask : 0), 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void OS_EditTextItem_WIN::SetReadOnlyMode(bool readOnly)
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void OS_EditTextItem_WIN::SetMargins(long left, long right)
{
    ZARN_REQUIRE(left >= 0 && left <= 0xFFFF && right >= 0 && right <= 0xFFFF);
    mLeftMargin = left;
    mRightMargin = right;
    UpdateMargins();
}

void OS_EditTextItem_WIN::UpdateMargins()
{
    if (HWND hwnd = GetPlatformWindow(false))
        SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(mLeftMargin, mRightMargin));
}

void OS_EditTextItem_WIN::SetAlignment(EditTextAlignment alignment)
{
    ZARN_REQUIRE(alignment == kEditTextAlignLeft || alignment == kEditTextAlignCenter ||
                 alignment == kEditTextAlignRight);
    HWND hwnd = GetPlatformWindow(false);
    if (!hwnd)
        return;
    LONG style = GetWindowLongW(hwnd, GWL_STYLE) & ~LONG(ES_CENTER | ES_RIGHT);
    if (alignment == kEditTextAlignCenter)
        style |= ES_CENTER;
    else if (alignment == kEditTextAlignRight)
        style |= ES_RIGHT;
    SetWindowLongW(hwnd, GWL_STYLE, style);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OS_EditTextItem_WIN::SetFont(const unsigned short* family, float size, const UTF16String* style)
{
    ZARN_REQUIRE(family != nullptr);
    ZARN_REQUIRE(IsLength(size));
    if (!GetPlatformWindow(false))
        return;
    SetOSFont(family, RoundAwayFromZero(size), style);
    UpdateMargins(); // a font change resets them
}

void OS_EditTextItem_WIN::SetOSFont(const unsigned short* family, long size, const UTF16String* style)
{
    ZARN_REQUIRE(family != nullptr);
    HWND hwnd = GetPlatformWindow(false);
    if (!hwnd)
        return;
    ENUMLOGFONTEXDVW description;
    ZeroMemory(&description, sizeof(description));
    LOGFONTW& font = description.elfEnumLogfontEx.elfLogFont;
    font.lfHeight = -size; // a character height, not a cell height
    font.lfWeight = FW_NORMAL;
    // The style names are compared exactly: "bold" is no bold.
    if (style) {
        if (*style == UTF16String(L"Bold")) {
            font.lfWeight = FW_BOLD;
        } else if (*style == UTF16String(L"Italic")) {
            font.lfItalic = TRUE;
        } else if (*style == UTF16String(L"Bold Italic")) {
            font.lfWeight = FW_BOLD;
            font.lfItalic = TRUE;
        }
    }
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A name too long for a field is left out of it rather than cut.
    const std::size_t length = UTF16String(family).size();
    if (length < LF_FULLFACESIZE)
        memcpy(description.elfEnumLogfontEx.elfFullName, family, length * sizeof(wchar_t));
    if (length < LF_FACESIZE)
        memcpy(font.lfFaceName, family, length * sizeof(wchar_t));
    HFONT made = CreateFontIndirectExW(&description);
    if (!made)
        return; // the control keeps the font it has
    utility::CountNativeObjectCreated(utility::kGdiFont);
    SendMessageW(hwnd, WM_SETFONT, WPARAM(made), FALSE);
    if (mFont) {
        DeleteObject(mFont);
        utility::CountNativeObjectReleased(utility::kGdiFont);
    }
    mFont = made;
}

} // namespace controls
} // namespace zarnui
