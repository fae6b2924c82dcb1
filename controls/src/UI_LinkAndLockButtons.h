// Two small frameless toggle picture buttons that name the library's images
// from their down state: UI_LinkButton, the chain link between two number
// fields (down: their proportions are kept), and UI_LockButton, a padlock
// (down: locked) that also shows when the pointer is over it.
#pragma once

#include "UI_PictureButton.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace pinxel {
class SupplierInterface;
}
namespace controls {

class UI_PictureSupplyMessage;

class ZARNUI_API UI_LinkButton : public UI_PictureButton {
public:
    UI_LinkButton();
    ~UI_LinkButton() override;

private:
    void GetLinkImage(UI_PictureSupplyMessage* message);
    const pinxel::ImageInterface* GetImage(const pinxel::SupplierInterface* supplier, const UTF8String& name) const;
};

class ZARNUI_API UI_LockButton : public UI_PictureButton {
public:
    UI_LockButton();
    ~UI_LockButton() override;

private:
    void GetLockImage(UI_PictureSupplyMessage* message);
    const pinxel::ImageInterface* GetImage(const pinxel::SupplierInterface* supplier, const UTF8String& name) const;
};

} // namespace controls
} // namespace zarnui
