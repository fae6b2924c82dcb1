// UI_DisclosureTriangleButton: the expand/collapse triangle of collapsible
// sections and tree rows. It is a frameless toggle picture button that names
// its images from its value and hover state; when toggled it plays a short
// twirl of five frames before its value follows the new down state and the
// change listeners hear of it. The twirl runs on a node timer of the window
// that hosts the button.
#pragma once

#include "OS_Time.h"
#include "UI_PictureButton.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class UI_PictureSupplyMessage;

class ZARNUI_API UI_DisclosureTriangleButton : public UI_PictureButton {
public:
    UI_DisclosureTriangleButton();
    ~UI_DisclosureTriangleButton() override;

    // Seconds, finite and 0 or more (105/25); a twirl already running keeps
    // the period of its timer.
    void SetTwirlDuration(double seconds);
    double GetTwirlDuration() const { return mTwirlDuration; }

    bool UI_DoTimerNotify(long id) override;

protected:
    // Seconds since the present twirl began; -1 when no twirl runs.
    double GetAnimationTime() const;

    // Holds the message back: the twirl starts, and the value and the
    // message follow on the first timer tick after it is over.
    void SendButtonChangedMessage(Flags<unsigned char> modifiers) override;

private:
    void GetPictureButtonImage(UI_PictureSupplyMessage* message);

    // Modifier keys of the toggle whose message waits for the twirl's end.
    Flags<unsigned char> mPendingModifiers;
    utility::OS_Time mTwirlStart;
    long mTimerID;
    double mTwirlDuration;
};

} // namespace controls
} // namespace zarnui
