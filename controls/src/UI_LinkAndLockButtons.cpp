#include "UI_LinkAndLockButtons.h"

#include "LibraryImages_Private.h"
#include "UI_ControlMessages.h"
#include "UI_MessageHandler.h"

namespace zarnui {
namespace controls {

namespace {

// Both toggle on each click, draw no frame and keep their picture in place
// while pressed.
void MakeFramelessToggle(UI_PictureButton& button)
{
    button.SetDownOffset(PointT<float>(0, 0));
    button.SetDisplayBorderNever(true);
    button.SetSpringLoaded(false);
}

} // namespace

// --- UI_LinkButton ------------------------------------------------------------------------------

UI_LinkButton::UI_LinkButton()
{
    UI_SetNodeID("LinkButton");
    SetImageSupplyFunction(ui::MakeMessageHandler(&UI_LinkButton::GetLinkImage, this));
    MakeFramelessToggle(*this);
}

UI_LinkButton::~UI_LinkButton() {}

void UI_LinkButton::GetLinkImage(UI_PictureSupplyMessage* message)
{
    const UTF8String name = GetDownState() ? "JX5_ConstrainedProportions" : "JX5_UnconstrainedProportions";
    message->SetImage(GetImage(HostDrawSupplier(*this), WithIconTypeSuffix(name)));
}

const pinxel::ImageInterface* UI_LinkButton::GetImage(const pinxel::SupplierInterface* supplier,
                                                      const UTF8String& name) const
{
    return GetLibraryImage(supplier, name);
}

// --- UI_LockButton ------------------------------------------------------------------------------

UI_LockButton::UI_LockButton()
{
    UI_SetNodeID("LockButton");
    SetImageSupplyFunction(ui::MakeMessageHandler(&UI_LockButton::GetLockImage, this));
    MakeFramelessToggle(*this);
}

UI_LockButton::~UI_LockButton() {}

void UI_LockButton::GetLockImage(UI_PictureSupplyMessage* message)
{
    UTF8String name = GetDownState() ? "JX5_Locked" : "JX5_Unlocked";
    name += message->GetStateFlags().IsSet(kStateMouseOver) ? "_Sm_R" : "_Sm_N";
    message->SetImage(GetImage(HostDrawSupplier(*this), WithIconTypeSuffix(name)));
}

const pinxel::ImageInterface* UI_LockButton::GetImage(const pinxel::SupplierInterface* supplier,
                                                      const UTF8String& name) const
{
    return GetLibraryImage(supplier, name);
}

} // namespace controls
} // namespace zarnui
