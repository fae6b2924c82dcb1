// UI_PictureButton: a push button whose content is an image chosen for the
// control state of the moment. It loads no image itself: at every draw it
// asks its picture-supply function, with a UI_PictureSupplyMessage carrying
// the state, for the image to show, and draws it centred, scaled and faded
// while disabled. The frame shows only while the button is hovered, pressed
// or focused, unless the host asks for it always or never. Buttons that name
// their images from their state derive from it.
#pragma once

#include "DrawButtonFace.h"
#include "UI_Button.h"
#include "UI_MessageHandler.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {
namespace controls {

using ui::UI_ConstMessageFunctionP;

// Paints one image centred in the button, scaled, and with the theme's
// disabled opacity (the alpha of colour 306) while disabled.
class ZARNUI_API DrawButtonPicture : public DrawButtonFace {
public:
    // The image is borrowed.
    DrawButtonPicture(const PointT<float>& scale, const pinxel::ImageInterface* image);
    ~DrawButtonPicture() override;

    // Nothing without an image or when a scale is 0.01 or less in size.
    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;

private:
    PointT<float> mScale;
    const pinxel::ImageInterface* mImage;
};

class ZARNUI_API UI_PictureButton : public UI_Button {
public:
    UI_PictureButton();
    ~UI_PictureButton() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    // Return and keypad Enter on the focused button act at once; the rest is
    // the push button's.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

    bool ShouldDisplayBorderAlways() const { return mBorderAlways; }
    void SetDisplayBorderAlways(bool always);
    // The hover, press and focus frame is not drawn (unless always is set).
    bool ShouldDisplayBorderNever() const { return mBorderNever; }
    void SetDisplayBorderNever(bool never);
    PointT<float> GetScale() const { return mScale; }
    // Finite factors (105/25).
    void SetScale(const PointT<float>& scale);

    // A resource base name for subclasses and layout definitions; nothing
    // here reads it.
    UTF8String GetImageBaseName() const { return mImageBaseName; }
    virtual void SetImageBaseName(const UTF8String& name) { mImageBaseName = name; }

    // The handler answers each UI_PictureSupplyMessage with SetImage; the
    // image must stay alive until the button has drawn it (the image cache's
    // images do).
    void SetImageSupplyFunction(UI_ConstMessageFunctionP function);
    bool HasImageSupplyFunction() const { return bool(mSupplyFunction); }

    // (0, 0, width, height) of the image for the present state; all zero
    // without one.
    RectT<long> GetImageRect() const;

    // The frame (when drawFrame) and the picture face through the shared
    // push-button drawing.
    static void Draw(Flags<unsigned long> state, bool defaultAppearance, bool drawFrame, float strokeSize,
                     float cornerRadius, const PointT<float>& scale, const RectT<float>& rect,
                     const PointT<float>& contentOffset, const pinxel::ImageInterface* image,
                     pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap);

protected:
    // The supply function's answer for the present state; null without a
    // function or an answer.
    const pinxel::ImageInterface* GetImage() const;

private:
    bool mBorderAlways;
    bool mBorderNever;
    PointT<float> mScale;
    UI_ConstMessageFunctionP mSupplyFunction;
    UTF8String mImageBaseName;
};

// True when the button is the keyboard-focus leaf inside a UI_Dialog: such a
// button draws with the default look, as the button Return presses.
ZARNUI_API bool IsFocusedInDialog(const ui::UI_Node& button);

// How a framed button that may sit in a dialog places its face: the content
// offset, moved by the down offset while pressed, and the stroke, the
// default one for a default button or for one focused in a dialog (which
// then draws with the default look too).
struct ButtonFaceLayout {
    PointT<float> offset;
    float stroke;
    bool defaultAppearance;
};
ZARNUI_API ButtonFaceLayout GetButtonFaceLayout(const UI_Button& button, bool down);

// A key-down of Return or keypad Enter without modifier keys on the focused
// button performs its action at once (no interactive change): true then.
ZARNUI_API bool PerformOnActivationKey(UI_Button& button, const ui::KeyboardEvent& event);

} // namespace controls
} // namespace zarnui
