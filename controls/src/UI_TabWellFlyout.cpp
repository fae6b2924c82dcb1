#include "UI_TabWellFlyout.h"

#include "LibraryImages_Private.h"
#include "UI_GeometryUtils.h"
#include "UI_MessageHandler.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_StaticImage.h"
#include "UI_TabItem.h"

#include <cmath>

namespace zarnui {
namespace controls {

using pinxel::Pinxel;
using ui::MouseEvent;

namespace {

enum { kDrawInDialog = 0x1, kDrawFocused = 0x2, kDrawJoinsEmptySpace = 0x4 };

// The button's tab shape: 23 for the button and 4 around it.
const float kButtonPartWidth = 27.0f;

template <class To, class From>
To* ParentAs(From* node)
{
    return CheckedCast<To>(node->UI_GetParentNode(), kInvalidTypeConversionKey,
                               zarncore::config::kFacilityUtility, 21);
}

} // namespace

// --- UI_TabWellFlyout ----------------------------------------------------------------------------

UI_TabWellFlyout::UI_TabWellFlyout(TabItemActionFunctionP callback) : mCallback(callback)
{
    const intrusive_ptr<UI_TabWellFlyoutButton> button(new UI_TabWellFlyoutButton);
    ChildPushBack(button);
    const intrusive_ptr<UI_StaticImage> gripper(new UI_StaticImage);
    gripper->SetImageSupplyFunction(ui::MakeMessageHandler(&UI_TabWellFlyout::GetGripperImage, this));
    gripper->SetAlpha(1.0f);
    ChildPushBack(gripper);
    button->UI_Show(true);
    gripper->UI_Show(true);
}

UI_TabWellFlyout::~UI_TabWellFlyout() {}

UI_TabWell* UI_TabWellFlyout::GetTabWell() { return ParentAs<UI_TabWell>(this); }
const UI_TabWell* UI_TabWellFlyout::GetTabWell() const { return ParentAs<const UI_TabWell>(this); }

UI_TabWellFlyoutButton* UI_TabWellFlyout::GetTabWellFlyoutButton()
{
    return ui::GetChildAs<UI_TabWellFlyoutButton>(this, 0);
}
const UI_TabWellFlyoutButton* UI_TabWellFlyout::GetTabWellFlyoutButton() const
{
    return ui::GetChildAs<const UI_TabWellFlyoutButton>(this, 0);
}
UI_StaticImage* UI_TabWellFlyout::GetTabWellGripper() { return ui::GetChildAs<UI_StaticImage>(this, 1); }
const UI_StaticImage* UI_TabWellFlyout::GetTabWellGripper() const
{
    return ui::GetChildAs<const UI_StaticImage>(this, 1);
}

RectT<long> UI_TabWellFlyout::GetGlobalGripperRect() const
{
    const UI_StaticImage* gripper = GetTabWellGripper();
    return RectT<long>(gripper->UI_LocalToGlobalF(gripper->UI_GetLocalRectF(false)), kRoundNearest);
}

void UI_TabWellFlyout::GetGripperImage(UI_PictureSupplyMessage* message)
{
    message->SetImage(GetTabWell()->GetImage(HostDrawSupplier(*this), WithIconTypeSuffix("JX5_gripper")));
}

bool UI_TabWellFlyout::UI_HitTest(const PointT<float>& localPoint) const
{
    return ui::UI_SubView::UI_HitTest(localPoint);
}

bool UI_TabWellFlyout::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    if (!event.IsLeftButtonSingleDown())
        return false;
    if (mCallback && !mCallback->empty()) {
        const PointT<long> p = RoundPointToLong(UI_LocalToGlobalF(event.GetPosition()), 2);
        const RectT<long> point(p.x, p.y, 0, 0);
        (*mCallback)(kTabItemActionFlyoutGripper, 0, &point);
    }
    return true;
}

void UI_TabWellFlyout::Layout(const RectT<float>& rect)
{
    GetTabWellGripper()->UI_SetLocalRectF(RectT<float>(32.0f, 5.0f, 5.0f, 6.0f));
    GetTabWellFlyoutButton()->UI_SetLocalRectF(
        RectT<float>(2.0f, std::floor(rect.height / 2 - 7.5f), 23.0f, 14.0f));
}

void UI_TabWellFlyout::UI_SizeChanged(const RectT<float>& rect)
{
    Layout(rect);
    ui::UI_SubView::UI_SizeChanged(rect);
}

void UI_TabWellFlyout::Draw(const RectT<float>& rect, Flags<unsigned long> flags, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    // The well's base line shows under the bottom unit; where empty space
    // comes before the flyout, its tab's edge shows in the leftmost one.
    RectT<float> clip(rect.left, rect.top, rect.width, rect.height - 1.0f);
    if (flags.IsSet(kDrawJoinsEmptySpace)) {
        clip.left += 1.0f;
        clip.width -= 1.0f;
    }
    UI_ClipToRect(clip, context);
    const RectT<float> left(rect.left, rect.top, kButtonPartWidth, rect.height);
    const RectT<float> right(rect.left + kButtonPartWidth + 1.0f, rect.top, rect.width - kButtonPartWidth - 1.0f,
                             rect.height);
    UI_TabWell::DrawBackground(rect, Flags<unsigned long>(flags & (kDrawInDialog | kDrawFocused)), context);
    const bool inDialog = flags.IsSet(kDrawInDialog);
    const bool focused = flags.IsSet(kDrawFocused) && !inDialog;
    UI_TabItem::Draw(false, false, focused, inDialog, left, context);
    UI_TabItem::Draw(false, false, focused, inDialog, right, context);
}

void UI_TabWellFlyout::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const UI_TabWell* well = GetTabWell();
    Flags<unsigned long> flags(0);
    flags.Set(kDrawInDialog, well->IsChildOfDialog());
    flags.Set(kDrawFocused, well->IsFrontmostFocused());
    flags.Set(kDrawJoinsEmptySpace, well->DoesFlyoutEdgeJoinsEmptySpace());
    Draw(UI_GetLocalRectF(false), flags, context);
    UI_DispatchDrawToChildren(context);
}

// --- UI_TabWellFlyoutButton ----------------------------------------------------------------------

UI_TabWellFlyoutButton::UI_TabWellFlyoutButton()
{
    SetStrokeSizes(std::make_pair(1.0f, 1.0f));
    SetDownOffset(PointT<float>(0, 0));
    SetDisplayBorderNever(true);
    SetImageSupplyFunction(ui::MakeMessageHandler(&UI_TabWellFlyoutButton::GetFlyoutImage, this));
}

UI_TabWellFlyoutButton::~UI_TabWellFlyoutButton() {}

void UI_TabWellFlyoutButton::GetFlyoutImage(UI_PictureSupplyMessage* message)
{
    const UI_TabWellFlyout* flyout = ParentAs<const UI_TabWellFlyout>(this);
    const UI_TabWell* well = ParentAs<const UI_TabWell>(flyout);
    const char* name = message->GetStateFlags().IsSet(kStateMouseOver) ? "JX5_flyout_over" : "JX5_flyout";
    message->SetImage(well->GetImage(HostDrawSupplier(*this), WithIconTypeSuffix(name)));
}

bool UI_TabWellFlyoutButton::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled())
        return false;
    if (!event.IsAction(MouseEvent::kActionDown) || !event.IsButton(MouseEvent::kLeftButton))
        return false;
    if (mPopupToggler.DoPopup()) {
        const intrusive_ptr<UI_TabWellFlyoutButton> keep(this);
        // Drawn pressed while the owner's menu is up; put back afterwards,
        // also when the owner's callback raises.
        struct ScRestoreValue {
            UI_TabWellFlyoutButton& button;
            ButtonValue value;
            ~ScRestoreValue() { button.SetValue(value); }
        } restore{*this, GetValue()};
        SetValue(kButtonValueDown);
        SendValueChangedMessage();
        mPopupToggler.EndPopup();
    }
    return true;
}

} // namespace controls
} // namespace zarnui
