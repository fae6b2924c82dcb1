#include "UI_TextEdit.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "TextUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_OSSubViewAdapter.h"

#include <boost/make_shared.hpp>

#include <windows.h>

#include <algorithm>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using pinxel::Pinxel;
using pinxel::ScSaveSurfaceState;
using ui::UI_Node;
using ui::UI_OSSubViewAdapter;

namespace {

// Theme colours of the frame, enabled and disabled.
struct FrameColours {
    unsigned outerA, outerB, border, innerA, innerB, field;
};
const FrameColours kEnabledFrame = {210, 211, 212, 213, 214, 278};
const FrameColours kDisabledFrame = {215, 216, 217, 218, 219, 279};
const unsigned kFocusRingColour = 161;
const unsigned kTextColour = 280;
const unsigned kDisabledTextColour = 281;

// The platform's line endings for a multi-line edit; the native edit holds
// no zero characters (it would end the text at the first one).
UTF16String PrepareText(const UTF16String& text, bool multiline)
{
    UTF16String copy(text);
    copy.erase(std::remove(copy.begin(), copy.end(), UTF16Char(0)), copy.end());
    if (multiline)
        zarncore::utility::ConvertLineEndings(zarncore::utility::kLineEndingPlatform, copy);
    return copy;
}

bool IsReturnKey(const ui::KeyboardEvent& event, unsigned short code)
{
    return event.CompareShortcut(ui::KeyboardCode(code), 0) ||
           event.CompareShortcut(ui::KeyboardCode::CreateFromControlCode(code, true), 0);
}

} // namespace

UI_TextEdit::UI_TextEdit(Flags<unsigned long> flags, EditTextAlignment alignment)
    : UI_TextControlBase(Flags<unsigned char>(15)), mFontSize(OS_EditText::GetDefaultFontSize()),
      mSentFontSize(0), mDisplayBorder(true), mFontName(OS_EditText::GetDefaultFontName()), mReentryCount(0),
      mAddonWidth(0), mCornerRadius(0), mWasUnknown(false), mUntouched(true), mEditEndListeners(false),
      mThemeChangedFunctions(true), mEditListenerHolder(true)
{
    UI_SetNodeID("UI_TextEdit");
    SetValueKnown();
    mUnknownStateText = UTF16String(1, UTF16Char('?'));

    // The native edit is made before anything joins the tree: when it
    // cannot be, nothing is half-built.
    const intrusive_ptr<OS_EditText> edit = CreateOSEditText(flags, alignment);
    intrusive_ptr<UI_OSSubViewAdapter> adapter(new UI_OSSubViewAdapter);
    adapter->UI_Show(true);
    ChildPushBack(adapter);
    adapter->GetOSViewContainer()->ChildPushBack(edit);
    edit->SetMargins(2, 0);
    edit->UI_Show(true);

    SetWantsKeyboardFocus(true);
    SetFont(mFontName.c_str(), mFontSize, nullptr);

    mAddonSubView = new ui::UI_SubView;
    mAddonSubView->UI_Show(false);
    mAddonSubView->UI_SetLocalRectF(RectT<float>(0, 0, 0, 0));
    ChildPushBack(mAddonSubView);

    UpdateColors();

    const OS_EditText::ChangeFunctionP editListener = boost::make_shared<OS_EditText::ChangeFunction>(
        [this](TextEditAction action, OS_EditText* source) { TextMessageNotify(action, source); });
    mEditListenerHolder.Add(editListener);
    edit->NotifyWhenChanged(editListener);

    const ui::ThemeChangedFunctionP listener =
        boost::make_shared<ui::ThemeChangedFunction>([this]() { ThemeChanged(); });
    mThemeChangedFunctions.Add(listener);
    ui::InstallThemeChangedFunction(listener);
}

UI_TextEdit::~UI_TextEdit()
{
    mMouseFilter.reset();
}

// --- parts ----------------------------------------------------------------------------------

UI_OSSubViewAdapter* UI_TextEdit::GetTextEditContainer()
{
    return ui::GetChildAs<UI_OSSubViewAdapter>(this, 0);
}

const UI_OSSubViewAdapter* UI_TextEdit::GetTextEditContainer() const
{
    return ui::GetChildAs<const UI_OSSubViewAdapter>(this, 0);
}

OS_EditText* UI_TextEdit::GetTextEdit()
{
    return CheckedCast<OS_EditText>(GetTextEditContainer()->GetOSView(), kInvalidTypeConversionKey,
                                    zarncore::config::kFacilityUtility, 21);
}

const OS_EditText* UI_TextEdit::GetTextEdit() const
{
    return CheckedCast<const OS_EditText>(GetTextEditContainer()->GetOSView(), kInvalidTypeConversionKey,
                                          zarncore::config::kFacilityUtility, 21);
}

// --- text -----------------------------------------------------------------------------------

UTF16String UI_TextEdit::GetValue() const
{
    return GetTextEdit()->GetText();
}

void UI_TextEdit::SetValue(const UTF16String& text)
{
    GetTextEdit()->SetText(PrepareText(text, IsMultiline()));
    SetValueOverride(text);
}

void UI_TextEdit::AppendText(const UTF16String& text)
{
    GetTextEdit()->AppendText(PrepareText(text, IsMultiline()));
}

void UI_TextEdit::ReplaceSelection(const unsigned short* text)
{
    OS_EditText* edit = GetTextEdit();
    if (!text || !IsMultiline()) {
        edit->ReplaceSelection(text);
        return;
    }
    const UTF16String converted = PrepareText(UTF16String(text), true);
    edit->ReplaceSelection(converted.c_str());
}

void UI_TextEdit::SetSelection(std::pair<int, int> selection) { GetTextEdit()->SetSelection(selection); }
std::pair<int, int> UI_TextEdit::GetSelection() const { return GetTextEdit()->GetSelection(); }
void UI_TextEdit::SelectAll() { GetTextEdit()->SelectAll(); }
void UI_TextEdit::ScrollToEnd() { GetTextEdit()->ScrollToEnd(); }
bool UI_TextEdit::CanUndo() const { return GetTextEdit()->CanUndo(); }
void UI_TextEdit::Undo() { GetTextEdit()->Undo(); }
bool UI_TextEdit::CanRedo() const { return GetTextEdit()->CanRedo(); }
void UI_TextEdit::Redo() { GetTextEdit()->Redo(); }
bool UI_TextEdit::CanPaste() const { return GetTextEdit()->CanPaste(); }
void UI_TextEdit::Paste() { GetTextEdit()->Paste(); }
bool UI_TextEdit::CanCopy() const { return GetTextEdit()->CanCopy(); }
void UI_TextEdit::Copy() { GetTextEdit()->Copy(); }
bool UI_TextEdit::CanCut() const { return GetTextEdit()->CanCut(); }
void UI_TextEdit::Cut() { GetTextEdit()->Cut(); }
bool UI_TextEdit::CanDelete() const { return GetTextEdit()->CanDelete(); }
void UI_TextEdit::Delete() { GetTextEdit()->Delete(); }
void UI_TextEdit::SetPasswordMode(bool on, unsigned short mask) { GetTextEdit()->SetPasswordMode(on, mask); }

bool UI_TextEdit::IsPasswordMode() const
{
    // The native edit is the text edit's window or the one inside it; it
    // alone knows its mask, whoever set it.
    const OS_EditText* edit = GetTextEdit();
    HWND outer = edit ? edit->GetPlatformWindow(false) : nullptr;
    if (!outer)
        return false;
    wchar_t className[16] = {};
    GetClassNameW(outer, className, 16);
    HWND native = lstrcmpiW(className, L"Edit") == 0 ? outer : FindWindowExW(outer, nullptr, L"Edit", nullptr);
    return native && SendMessageW(native, EM_GETPASSWORDCHAR, 0, 0) != 0;
}
void UI_TextEdit::SetReadOnlyMode(bool readOnly) { GetTextEdit()->SetReadOnlyMode(readOnly); }
void UI_TextEdit::SetMargins(long left, long right) { GetTextEdit()->SetMargins(left, right); }

Flags<unsigned long> UI_TextEdit::GetFlags() const
{
    return GetTextEdit()->GetEditTextFlags();
}

bool UI_TextEdit::IsMultiline() const
{
    return (GetFlags().Get() & kEditTextMultiline) != 0;
}

void UI_TextEdit::SetLabelText(const UTF16String& text)
{
    SetValueKnown();
    SetValue(text);
}

RectT<float> UI_TextEdit::GetLabelTextRect() const
{
    const RectT<float> local = UI_GetLocalRectF(false);
    return RectT<float>(0, 0, local.width, local.height);
}

// --- looks ----------------------------------------------------------------------------------

void UI_TextEdit::SetFont(const unsigned short* name, float size, const UTF16String* style)
{
    ZARN_REQUIRE(name != nullptr);
    ZARN_REQUIRE(IsLength(size));
    bool changed = false;
    const UTF16String newName(name);
    if (newName != mFontName) {
        mFontName = newName;
        changed = true;
    }
    mFontSize = size;
    if (style && *style != mFontStyleName) {
        mFontStyleName = *style;
        changed = true;
    }
    // The native edit draws in pixels: the size follows the zoom of the
    // ancestors, as the mean of the two scale factors.
    const ScaleMatrixT<float> m = UI_Node::UI_GetSelfToRootMatrix(*this);
    const float sent = size * (m.xScale + m.yScale) * 0.5f;
    if (sent != mSentFontSize)
        mSentFontSize = sent;
    else if (!changed)
        return;
    GetTextEdit()->SetFont(mFontName.c_str(), mSentFontSize, &mFontStyleName);
}

void UI_TextEdit::GetFont(UTF16String& name, UTF16String& style, float& size) const
{
    name = mFontName;
    style = mFontStyleName;
    size = mFontSize;
}

void UI_TextEdit::SetFontSize(float size)
{
    SetFont(mFontName.c_str(), size, &mFontStyleName);
}

void UI_TextEdit::SetFontName(const UTF16String& name)
{
    SetFont(name.c_str(), mFontSize, &mFontStyleName);
}

void UI_TextEdit::SetFontStyleName(const UTF16String& style)
{
    SetFont(mFontName.c_str(), mFontSize, &style);
}

void UI_TextEdit::SetDisplayBorder(bool display)
{
    SetAndInvalidate(*this, display, mDisplayBorder);
}

void UI_TextEdit::SetCornerRadius(float radius)
{
    ZARN_REQUIRE(IsLength(radius));
    // The native edit keeps clear of the corners: it moves with the radius.
    if (SetAndInvalidate(*this, radius, mCornerRadius))
        UI_SizeChanged(UI_GetLocalRectF(false));
}

void UI_TextEdit::UpdateColors()
{
    if (ChildSize() == 0)
        return;
    const bool disabled = (GetControlState(false).Get() & kStateDisabled) != 0;
    GetTextEdit()->SetColors(ui::GetColor(disabled ? kDisabledTextColour : kTextColour),
                             ui::GetColor(disabled ? kDisabledFrame.field : kEnabledFrame.field));
}

void UI_TextEdit::Draw(Flags<unsigned long> state, bool border, float cornerRadius, float, const RectT<float>& rect,
                       Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect) && IsLength(cornerRadius));
    if (!border)
        return;
    const FrameColours& c = (state.Get() & kStateDisabled) ? kDisabledFrame : kEnabledFrame;
    const float r = cornerRadius;
    ScSaveSurfaceState saved(context->GetSurface());
    context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
    ClipToRectAsNodesDo(rect, context);
    if (state.Get() & kStateKeyboardFocus)
        utils::DrawRoundedFill(context, rect, ui::GetColor(kFocusRingColour), r, utils::AllEdges());
    else
        utils::DrawRoundedGradient(context, InsetRectByEdges(rect, 0, 1, 0, 0), r, ui::GetColor(c.outerA),
                                   ui::GetColor(c.outerB), 0.41f, 90);
    utils::DrawRoundedFill(context, InsetRectByEdges(rect, 1, 1, 1, 1), ui::GetColor(c.border), r, utils::AllEdges());
    const RectT<float> inner = InsetRectByEdges(rect, 2, 2, 2, 2);
    utils::DrawRoundedGradient(context, inner, r, ui::GetColor(c.innerA), ui::GetColor(c.innerB), 0.39f, -90);
    utils::DrawRoundedFill(context, inner, ui::GetColor(c.field), r, utils::AllEdges());
}

// --- node -----------------------------------------------------------------------------------

void UI_TextEdit::UI_Draw(Pinxel* context) const
{
    Draw(GetControlState(true), mDisplayBorder, mCornerRadius, mAddonWidth, GetLabelTextRect(), context);
    UI_InteractiveControlView::UI_Draw(context);
}

bool UI_TextEdit::UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event)
{
    if (!target || target == this || !event.IsAction(ui::MouseEvent::kActionDown))
        return false;
    // A click into another text edit, or onto anything that is no text
    // edit's, ends this control's session; a click into its own native
    // edit places the caret.
    if (ui::FindAncestorOfType<UI_TextEdit>(target, true) != this && UI_HasKeyboardFocus(false)) {
        UI_LoseKeyboardFocus();
        ReleaseNativeFocus();
    }
    return false;
}

bool UI_TextEdit::UI_InvalidateOnMouseOverChange(bool) const
{
    return !UI_IsDisabled();
}

bool UI_TextEdit::UI_DoKeyboardEvent(UI_Node*, const ui::KeyboardEvent& event)
{
    if (!event.IsActionKeyDown() || ChildSize() == 0 || !IsMultiline())
        return false;
    return IsReturnKey(event, ui::kKeyReturn) || IsReturnKey(event, ui::kKeyEnter);
}

bool UI_TextEdit::UI_GainKeyboardFocus()
{
    if (ChildSize() == 0 || UI_IsDisabled())
        return false;
    GetTextEdit()->UI_GainKeyboardFocus();
    return true;
}

void UI_TextEdit::UI_SizeChanged(const RectT<float>& rect)
{
    const float w = rect.width;
    const float h = rect.height;
    const float r = mCornerRadius;
    RectT<float> edit(2 + r, 2, w - 4 - 2 * r, h - 4);
    RectT<float> addon(0, 0, 0, 0);
    if (mAddonWidth != 0 && UI_GetLocalRectF(false).width - mAddonWidth > 30) {
        edit.width -= mAddonWidth;
        addon = RectT<float>(edit.left + edit.width, 2, mAddonWidth, h - 4);
    }
    if (!HasArea(edit))
        edit = RectT<float>(0, 0, 0, 0);
    const bool showAddon = HasArea(addon);
    if (!showAddon)
        addon = RectT<float>(0, 0, 0, 0);
    if (mAddonSubView) {
        mAddonSubView->UI_Show(showAddon);
        mAddonSubView->UI_SetLocalRectF(addon);
    }
    if (ChildSize() > 0)
        GetTextEditContainer()->UI_SetLocalRectF(edit);
    UI_InteractiveControlView::UI_SizeChanged(rect);
}

void UI_TextEdit::UI_DisabledStateChanged()
{
    UpdateColors();
    UI_InteractiveControlView::UI_DisabledStateChanged();
}

void UI_TextEdit::UI_NodeChanged(NodeChange change)
{
    UI_InteractiveControlView::UI_NodeChanged(change);
    if ((change == kParentChanged || change == kGeometryChanged) && ChildSize() > 0)
        SetFont(mFontName.c_str(), mFontSize, nullptr);
}

void UI_TextEdit::KnownValueStateChanged()
{
    if (IsValueUnknown() && ChildSize() > 0)
        SetValue(mUnknownStateText);
}

// When no ancestor took the focus, the node tree has no focus leaf, but the
// native edit would keep the platform's focus: keys would still reach it, and
// a click into it would begin no new session, since it has the focus already.
// The platform's focus goes too, as the tree's did. (Handing it to the
// window the edit is in gives it straight back to the edit.)
void UI_TextEdit::ReleaseNativeFocus()
{
    if (ChildSize() == 0)
        return;
    const HWND container = GetTextEdit()->GetPlatformWindow();
    const HWND focus = GetFocus();
    if (!container || !focus || (focus != container && !IsChild(container, focus)))
        return;
    SetFocus(nullptr);
}

// --- the edit session -----------------------------------------------------------------------

void UI_TextEdit::NotifyWhenEditEnds(const TextEditEndFunctionP& listener)
{
    mEditEndListeners.Add(listener);
}

void UI_TextEdit::SendTextEditSessionEnd(TextEditSessionEnd end)
{
    const intrusive_ptr<UI_TextEdit> keep(this);
    UI_TextEdit* self = this;
    mEditEndListeners.Notify(end, self);
}

void UI_TextEdit::TextMessageNotify(TextEditAction action, OS_EditText*)
{
    if (mReentryCount > 0)
        return;
    const intrusive_ptr<UI_TextEdit> keep(this);
    switch (action) {
    case kTextEditFocusGained:
        if (IsValueUnknown()) {
            mWasUnknown = true;
            SetValueKnown();
            SetValue(UTF16String());
        }
        BeginInteractiveChange();
        mUntouched = true;
        mMouseFilter.reset();
        mMouseFilter.reset(new ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode(ui::UI_NodeManager::Get(), this));
        break;
    case kTextEditChanged:
        mUntouched = false;
        ContinueInteractiveChange(Flags<unsigned char>(0));
        break;
    case kTextEditFocusLost:
    case kTextEditCommit:
    case kTextEditCancel:
        EndSession(action);
        break;
    }
}

void UI_TextEdit::EndSession(TextEditAction action)
{
    // A session ends once: the focus loss that follows a commit or cancel,
    // or an end that no focus gain began, sends nothing.
    if (!mMouseFilter)
        return;
    mMouseFilter.reset();
    const bool wasUnknown = mWasUnknown;
    const bool untouched = mUntouched;
    mWasUnknown = false;
    mUntouched = true;
    const bool cancelled = action == kTextEditCancel ||
                           (action == kTextEditFocusLost && wasUnknown && untouched && GetValue().empty());
    if (cancelled) {
        CancelInteractiveChange();
        if (action == kTextEditCancel)
            SendTextEditSessionEnd(kTextEditSessionCancelled);
        if (wasUnknown)
            SetValueUnknown();
    } else {
        // One value-changed message, after the finish: a subclass that
        // evaluates its text when the change finishes has done so by then.
        FinishInteractiveChange();
        FinishedUserChange();
        if (action == kTextEditCommit)
            SendTextEditSessionEnd(kTextEditSessionCommitted);
    }
    if ((action == kTextEditCommit || action == kTextEditCancel) && UI_HasKeyboardFocus(false)) {
        ScIncDec<long> guard(&mReentryCount);
        UI_LoseKeyboardFocus();
        ReleaseNativeFocus();
    }
}

} // namespace controls
} // namespace zarnui
