#include "UI_SearchBox.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "LibraryImages_Private.h"
#include "OS_ModifierKeys.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_OSSubViewAdapter.h"
#include "UI_Theme.h"

#include <windows.h>

namespace zarnui {
namespace controls {

namespace {

const RectT<float> kPopupRect(4, 2, 19, 15);
const float kAddonWidth = 15.0f;
const float kCornerRadius = 2.0f;
// The native edit's own left margin: the ghost text starts where typed text
// would.
const float kNativeLeftMargin = 2.0f;
// Text, field and the share of the way from the one to the other that the
// ghost text takes.
const unsigned kTextColour = 280;
const unsigned kFieldColour = 278;
const float kGhostDimming = 0.55f;

bool IsLeavingTab(const ui::KeyboardEvent& event)
{
    const ui::KeyboardCode tab(ui::kKeyTab);
    return event.CompareShortcut(tab, 0) || event.CompareShortcut(tab, utility::kModKeyShift);
}

} // namespace

UI_SearchBox::UI_SearchBox()
    : UI_ClearButtonTextEdit(kEditTextIgnoreTab, kEditTextAlignLeft), mGhostShown(false), mImageSupplyHolder(true)
{
    UI_SetNodeID("UI_SearchBox");
    SetAddonSubviewWidth(kAddonWidth);
    SetCornerRadius(kCornerRadius);
    SetClearButtonDownOffset(PointT<float>(0, 0));

    intrusive_ptr<UI_PicturePopup> popup(new UI_PicturePopup);
    const UI_ConstMessageFunctionP supply = ui::MakeMessageHandler(&UI_SearchBox::GetMagnifyingGlassImage, this);
    mImageSupplyHolder.Add(supply);
    popup->SetImageSupplyFunction(supply);
    popup->SetDisplayBorderNever(true);
    popup->SetDisplayBorderAlways(false);
    ChildPushBack(popup);
    popup->UI_Show(true);
    mPopup = popup;
}

UI_SearchBox::~UI_SearchBox() {}

void UI_SearchBox::SetGhostText(const UTF16String& text)
{
    mGhostText = text;
    UpdateGhostText();
    UI_Invalidate(nullptr);
}

void UI_SearchBox::UI_SetLocalRectF(const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    // Through a different rect first: the sub-view lays out only on a
    // change, and the popup and the native edit must be put back in place
    // even when the rect stays.
    UI_ClearButtonTextEdit::UI_SetLocalRectF(RectT<float>(rect.left, rect.top, rect.width - 1, rect.height));
    UI_ClearButtonTextEdit::UI_SetLocalRectF(rect);
}

void UI_SearchBox::UI_SizeChanged(const RectT<float>& rect)
{
    // The text edit's own construction lays out before the popup exists.
    if (!mPopup)
        return UI_ClearButtonTextEdit::UI_SizeChanged(rect);
    mPopup->UI_SetLocalRectF(kPopupRect);
    UI_ClearButtonTextEdit::UI_SizeChanged(rect);
    if (ui::UI_SubView* addon = GetAddonSubView())
        if (addon->ChildSize() > 0)
            addon->ChildGet(0)->UI_SetLocalRectF(
                RectT<float>(2, 1, GetClearButtonSize(), GetClearButtonSize()));
    if (ChildSize() == 0)
        return;
    // The native edit starts after the magnifier and keeps its right edge.
    ui::UI_OSSubViewAdapter* container = GetTextEditContainer();
    RectT<float> edit = container->UI_GetLocalRectF(true);
    const float shift = mPopup->UI_GetLocalRectF(false).width - 1;
    edit.left += shift;
    edit.width -= shift;
    if (!HasArea(edit))
        edit = RectT<float>(0, 0, 0, 0);
    container->UI_SetLocalRectF(edit);
}

void UI_SearchBox::Draw(Flags<unsigned long> state, bool border, float cornerRadius, const RectT<float>& rect,
                        pinxel::Pinxel* context)
{
    UI_TextEdit::Draw(state, border, cornerRadius, 0, rect, context);
}

void UI_SearchBox::UI_Draw(pinxel::Pinxel* context) const
{
    Draw(GetControlState(true), ShouldDisplayBorder(), GetCornerRadius(), UI_GetLocalRectF(false), context);
    if (ShowsGhostText() && ChildSize() > 0) {
        const RectT<float> edit = GetTextEditContainer()->UI_GetLocalRectF(true);
        const RectT<float> text = InsetRectByEdges(edit, kNativeLeftMargin, 0, 0, 0);
        if (HasArea(text)) {
            const pinxel::ColorRGBA colour =
                BlendColors(ui::GetColor(kTextColour), ui::GetColor(kFieldColour), kGhostDimming);
            const UTF16String font = GetFontName();
            pinxel::ScSaveSurfaceState saved(context->GetSurface());
            ClipToRectAsNodesDo(text, context);
            utils::DrawTextW(context, font.c_str(), colour, mGhostText.c_str(), text, GetFontSize(),
                             pinxel::kTextAlignLeft, pinxel::kTruncateEndEllipsis);
        }
    }
    // The children, not the text edit's frame a second time.
    UI_InteractiveControlView::UI_Draw(context);
}

bool UI_SearchBox::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (IsLeavingTab(event)) {
        if (event.IsActionKeyDown() && UI_HasKeyboardFocus(false)) {
            UI_LoseKeyboardFocus();
            ReleaseNativeFocus();
        }
        return true;
    }
    return UI_ClearButtonTextEdit::UI_DoKeyboardEvent(target, event);
}

bool UI_SearchBox::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (target == this && event.IsAction(ui::MouseEvent::kActionDown) && event.IsButton(ui::MouseEvent::kLeftButton) &&
        !UI_IsDisabled()) {
        UI_GainKeyboardFocus();
        return true;
    }
    return UI_ClearButtonTextEdit::UI_DoMouseEvent(target, event);
}

bool UI_SearchBox::UI_GainKeyboardFocus()
{
    // The native edit takes the focus: it must be shown before it can.
    if (ChildSize() > 0 && !UI_IsDisabled())
        GetTextEditContainer()->UI_Show(true);
    const bool gained = UI_ClearButtonTextEdit::UI_GainKeyboardFocus();
    // When the focus went elsewhere after all, the ghost comes back.
    UpdateGhostText();
    return gained;
}

void UI_SearchBox::UI_FocusChanged()
{
    UI_ClearButtonTextEdit::UI_FocusChanged();
    UpdateGhostText();
}

void UI_SearchBox::SetValueOverride(const UTF16String& text)
{
    UI_ClearButtonTextEdit::SetValueOverride(text);
    UpdateGhostText();
}

void UI_SearchBox::KnownValueStateChanged()
{
    UI_ClearButtonTextEdit::KnownValueStateChanged();
    UpdateGhostText();
}

// The tree's focus is gone, but the native edit would keep the platform's:
// keys would still reach it, and the next click into it would begin no
// session, since it has the focus already.
void UI_SearchBox::ReleaseNativeFocus()
{
    if (ChildSize() == 0)
        return;
    const HWND container = GetTextEdit()->GetPlatformWindow();
    const HWND focus = GetFocus();
    if (container && focus && (focus == container || IsChild(container, focus)))
        SetFocus(nullptr);
}

bool UI_SearchBox::ShowsGhostText() const
{
    return !mGhostText.empty() && ChildSize() > 0 && IsValueKnown() && !UI_HasKeyboardFocus(false) &&
           GetValue().empty();
}

void UI_SearchBox::UpdateGhostText()
{
    // Called from SetValue, which the text edit's construction runs before
    // this box is made.
    if (!mPopup || ChildSize() == 0)
        return;
    const bool ghost = ShowsGhostText();
    // Told every time: a sub-view of no size reports itself hidden whatever
    // it was told, so its answer says nothing about the next size.
    GetTextEditContainer()->UI_Show(!ghost);
    if (ghost != mGhostShown) {
        mGhostShown = ghost;
        UI_Invalidate(nullptr);
    }
}

void UI_SearchBox::GetSearchImage(const UTF8String& base, UI_PictureSupplyMessage* message)
{
    const bool over = message->GetStateFlags().IsSet(kStateMouseOver);
    const UTF8String name = base + (over ? "Down" : "Normal");
    message->SetImage(GetLibraryImage(HostDrawSupplier(*this), WithIconTypeSuffix(name)));
}

void UI_SearchBox::GetMagnifyingGlassImage(UI_PictureSupplyMessage* message)
{
    const bool menu = mPopup && mPopup->Size() > 0;
    GetSearchImage(menu ? "Search_Magnify_WithMenu_" : "Search_Magnify_NoMenu_", message);
}

void UI_SearchBox::GetClearButtonImage(UI_PictureSupplyMessage* message)
{
    GetSearchImage("Search_Stop_", message);
}

} // namespace controls
} // namespace zarnui
