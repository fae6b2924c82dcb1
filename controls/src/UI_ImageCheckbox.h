// UI_ImageCheckbox: a check box that shows an icon in a sunken well instead
// of a check mark. The well, one of the library's images, is always drawn at
// the left; the icon, which the host's picture-supply function answers as it
// does for picture buttons, shows inside it only while the box is on or its
// value is mixed; the label follows to the right. Clicks, keys, the value,
// its messages and the recommended size are the check box's, but the whole
// control takes clicks, not only the well and the label.
#pragma once

#include "UI_Checkbox.h"
#include "UI_MessageHandler.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_ImageCheckbox : public UI_Checkbox {
public:
    UI_ImageCheckbox();
    ~UI_ImageCheckbox() override;

    // The handler answers each UI_PictureSupplyMessage with SetImage; the
    // image must stay alive until the box has drawn it (the image cache's
    // images do). Repaints only when the function held changes.
    void SetImageSupplyFunction(UI_ConstMessageFunctionP function);
    bool HasImageSupplyFunction() const { return bool(mSupplyFunction); }

    // A resource base name for layout definitions; drawing does not read it.
    UTF8String GetImageBaseName() const { return mImageBaseName; }
    void SetImageBaseName(const UTF8String& name) { mImageBaseName = name; }

    // The library image the icon sits in: "JX5_P_IconWell_N", with "_D" for
    // the dark icon set.
    static UTF8String GetWellImageName();

    // The well, the icon and the label, then the children. The well comes
    // from the library's resources: a missing one raises "Unable to access
    // resource." (105/20), and without a node manager no well is drawn.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // The whole local rectangle.
    bool UI_HitTest(const PointT<float>& localPoint) const override;

    // Paints the well (null for none) at the rectangle's top-left corner,
    // the icon (null for none) centred in the well's visible part while the
    // value is not 0 or is unknown, and the label (null for none) 3 units
    // right of the well, all clipped to the rectangle. Without a well
    // neither image is drawn and the label starts at the rectangle's left.
    // The content offset is accepted and not used. The context is required,
    // the rectangle finite and the font size finite and not negative
    // (105/25).
    static void Draw(Flags<unsigned long> state, bool valueUnknown, CheckboxValue value, const unsigned short* label,
                     float fontSize, const RectT<float>& rect, const PointT<float>& contentOffset,
                     const pinxel::ImageInterface* well, const pinxel::ImageInterface* icon,
                     pinxel::Pinxel* context);

protected:
    // The supply function's answer for the present state; null without a
    // function or an answer.
    const pinxel::ImageInterface* GetImage() const;

private:
    UI_ConstMessageFunctionP mSupplyFunction;
    UTF8String mImageBaseName;
};

} // namespace controls
} // namespace zarnui
