// The notifications controls send. Each is built on the sender's stack and
// lives only while the listeners run; a listener casts the message to the
// class it expects (MakeMessageHandler does it for the listener).
#pragma once

#include "UI_CoreTypes.h"
#include "UI_MessageHandler.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {

namespace pinxel {
class ImageInterface;
}

namespace controls {

class UI_ControlView;

// A message about a control; the control is its subject.
class ZARNUI_API UI_ControlMessage : public MessageT<ui::UI_Node> {
public:
    explicit UI_ControlMessage(UI_ControlView& control);
    ~UI_ControlMessage() override;

    // Raises "Invalid type conversion." (105/21) when the subject is not a
    // control.
    UI_ControlView* GetControl() const;
};

// A message about a control that its receivers must not change.
class ZARNUI_API UI_ConstControlMessage : public MessageT<const ui::UI_Node> {
public:
    explicit UI_ConstControlMessage(const UI_ControlView& control);
    ~UI_ConstControlMessage() override;

    const UI_ControlView* GetControl() const;
};

// The control's value changed.
class ZARNUI_API UI_ControlChangedMessage : public UI_ControlMessage {
public:
    explicit UI_ControlChangedMessage(UI_ControlView& control);
    ~UI_ControlChangedMessage() override;
};

// A button performed its action; the modifier keys are those of the gesture
// (2 Shift, 4 Ctrl, 8 Caps Lock, 0x10 Alt).
class ZARNUI_API UI_ButtonChangedMessage : public UI_ControlChangedMessage {
public:
    UI_ButtonChangedMessage(Flags<unsigned char> modifiers, UI_ControlView& control);
    ~UI_ButtonChangedMessage() override;

    Flags<unsigned char> GetModKeys() const { return mModifiers; }

private:
    Flags<unsigned char> mModifiers;
};

// One step of a gesture that is changing the control while it lasts: begin,
// any number of continues, then one finish or cancel.
class ZARNUI_API UI_InteractiveControlChangedMessage : public UI_ControlMessage {
public:
    enum ChangeMessage : std::int32_t {
        kBeginChange = 0,
        kContinueChange = 1,
        kFinishChange = 2,
        kCancelChange = 3
    };

    UI_InteractiveControlChangedMessage(ChangeMessage change, Flags<unsigned char> modifiers,
                                        UI_ControlView& control);
    ~UI_InteractiveControlChangedMessage() override;

    ChangeMessage GetChangeMessage() const { return mChange; }
    Flags<unsigned char> GetModKeys() const { return mModifiers; }

private:
    ChangeMessage mChange;
    Flags<unsigned char> mModifiers;
};

// Asks the host for the image a control shows in the given state; the host
// answers with SetImage. The image stays the host's.
class ZARNUI_API UI_PictureSupplyMessage : public UI_ConstControlMessage {
public:
    UI_PictureSupplyMessage(Flags<unsigned long> state, const UI_ControlView& control);
    ~UI_PictureSupplyMessage() override;

    Flags<unsigned long> GetStateFlags() const { return mState; }
    void SetImage(const pinxel::ImageInterface* image) { mImage = image; }
    const pinxel::ImageInterface* GetImage() const { return mImage; }

private:
    Flags<unsigned long> mState;
    const pinxel::ImageInterface* mImage;
};

} // namespace controls
} // namespace zarnui
