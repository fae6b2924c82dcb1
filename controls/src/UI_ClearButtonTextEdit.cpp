#include "UI_ClearButtonTextEdit.h"

#include "ControlGeometry_Private.h"
#include "LibraryImages_Private.h"
#include "UI_MessageHandler.h"
#include "UI_SubView.h"

#include <algorithm>

namespace zarnui {
namespace controls {

UI_ClearButtonTextEdit::UI_ClearButtonTextEdit(Flags<unsigned long> flags, EditTextAlignment alignment)
    : UI_TextEdit(flags, alignment), mClearButtonSize(GetDefaultClearButtonSize()), mButtonHandlers(true),
      mImageSupplyHolder(true)
{
    UI_SetNodeID("UI_ClearButtonTextEdit");
    SetAddonSubviewWidth(GetDefaultClearButtonSize());

    intrusive_ptr<UI_PictureButton> button(new UI_PictureButton);
    button->UI_Show(false);
    const UI_ConstMessageFunctionP supply = ui::MakeMessageHandler(&UI_ClearButtonTextEdit::GetClearButtonImage, this);
    mImageSupplyHolder.Add(supply);
    button->SetImageSupplyFunction(supply);
    button->SetDisplayBorderNever(true);
    button->SetDisplayBorderAlways(false);
    // The text being cleared is the one the user is typing into.
    button->SetChangeFocusOnClick(false);
    button->SetDownOffset(GetDefaultClearButtonDownOffset());
    GetAddonSubView()->ChildPushBack(button);
    mClearButton = button;

    const UI_MessageFunctionP clicked = ui::MakeMessageHandler(&UI_ClearButtonTextEdit::ButtonChanged, this);
    mButtonHandlers.Add(clicked);
    mClearButton->NotifyWhenChanged(clicked);
    // Both lists are this control's own: their handlers go with it.
    NotifyWhenChangedInteractively(
        ui::MakeMessageHandler(&UI_ClearButtonTextEdit::EditTextChangedInteractively, this));
    NotifyWhenChanged(ui::MakeMessageHandler(&UI_ClearButtonTextEdit::EditTextChanged, this));
}

UI_ClearButtonTextEdit::~UI_ClearButtonTextEdit() {}

void UI_ClearButtonTextEdit::SetClearButtonSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    mClearButtonSize = size;
}

void UI_ClearButtonTextEdit::SetClearButtonDownOffset(const PointT<float>& offset)
{
    mClearButton->SetDownOffset(offset);
}

void UI_ClearButtonTextEdit::UI_SizeChanged(const RectT<float>& rect)
{
    // A size under the 2.5 the width gives up leaves the button no width,
    // not a negative one.
    mClearButton->UI_SetLocalRectF(
        RectT<float>(0, 0, std::max(0.0f, mClearButtonSize - 2.5f), mClearButtonSize));
    UI_TextEdit::UI_SizeChanged(rect);
}

void UI_ClearButtonTextEdit::SetValueOverride(const UTF16String&)
{
    ShowHideButton();
}

void UI_ClearButtonTextEdit::ButtonChanged(UI_ButtonChangedMessage*)
{
    const intrusive_ptr<UI_ClearButtonTextEdit> keep(this);
    SetValue(UTF16String());
    SendValueChangedMessage();
    mClearButton->UI_Show(false);
}

void UI_ClearButtonTextEdit::GetClearButtonImage(UI_PictureSupplyMessage* message)
{
    // The mouse-over bit, not the down bit, picks the darker picture.
    const bool over = message->GetStateFlags().IsSet(kStateMouseOver);
    const UTF8String name = over ? "JX5_ClearEditControlDown" : "JX5_ClearEditControlNormal";
    message->SetImage(GetLibraryImage(HostDrawSupplier(*this), WithIconTypeSuffix(name)));
}

void UI_ClearButtonTextEdit::ShowHideButton()
{
    // Called from SetValue, which the text edit's own construction runs
    // before the button exists.
    if (!mClearButton || ChildSize() == 0)
        return;
    const bool show = IsValueKnown() && !GetValue().empty();
    if (mClearButton->UI_IsShown() != show)
        mClearButton->UI_Show(show);
}

void UI_ClearButtonTextEdit::EditTextChanged(UI_ControlChangedMessage*)
{
    ShowHideButton();
}

void UI_ClearButtonTextEdit::EditTextChangedInteractively(UI_InteractiveControlChangedMessage*)
{
    ShowHideButton();
}

} // namespace controls
} // namespace zarnui
