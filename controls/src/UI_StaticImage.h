// UI_StaticImage: shows one image at its own size at the control's top-left
// corner, with an opacity. It loads nothing itself: at every draw it asks its
// picture-supply function, with a UI_PictureSupplyMessage carrying the
// control state, for the image to show, so the owner can follow the theme
// or the state. The image name is only kept, for layout definitions.
#pragma once

#include "UI_ControlView.h"
#include "UI_MessageHandler.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_StaticImage : public UI_ControlView {
public:
    UI_StaticImage();
    ~UI_StaticImage() override;

    // The handler answers each UI_PictureSupplyMessage with SetImage; the
    // image must stay alive until the control has drawn it (the image
    // cache's images do). Invalidates when another function is set.
    void SetImageSupplyFunction(UI_ConstMessageFunctionP function);
    bool HasImageSupplyFunction() const { return mSupplyFunction && !mSupplyFunction->empty(); }

    // Not drawn: the name a layout definition gave the image.
    void SetImageName(const UTF8String& name) { mImageName = name; }
    UTF8String GetImageName() const { return mImageName; }

    // From 0 (nothing shows) to 1 (105/25 otherwise).
    void SetAlpha(float alpha);
    float GetAlpha() const { return mAlpha; }

    // (0, 0, width, height) of the image for the present state; all zero
    // without one.
    RectT<long> GetImageRect() const;

    // The image at (0, 0) at its own size, at the opacity, sampled at low
    // quality. The context is required (105/25).
    static void Draw(const pinxel::ImageInterface& image, float alpha, pinxel::Pinxel* context);

    void UI_Draw(pinxel::Pinxel* context) const override;

protected:
    // The supply function's answer for the present state; null without a
    // function or an answer.
    const pinxel::ImageInterface* GetImage() const;

private:
    UI_ConstMessageFunctionP mSupplyFunction;
    UTF8String mImageName;
    float mAlpha;
};

} // namespace controls
} // namespace zarnui
