// UI_Button is the base of every clickable control: it turns a left-button
// press, or the Space key, into a change of its down look and, when the
// gesture completes on the button, into its action, after which the value
// equals the down state and the change listeners hear of it. The press is
// followed by a ButtonInputCapture, which also repeats continue messages to
// the interactive listeners while the button is held. Concrete buttons draw
// themselves, usually through UI_Button::Draw with a face painter.
#pragma once

#include "DrawButtonFace.h"
#include "OS_Time.h"
#include "UI_ColorChangeSupport.h"
#include "UI_ControlView.h"
#include "UI_InputCapture.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <utility>

namespace zarnui {
namespace controls {

enum ButtonValue : std::int32_t {
    kButtonValueUp = 0,
    kButtonValueDown = 1
};

class ButtonInputCapture;

class ZARNUI_API UI_Button : public UI_InteractiveControlView, public UI_ColorChangeSupport {
public:
    UI_Button();
    ~UI_Button() override;

    // Seconds.
    static float GetDefaultButtonRepeatDelay() { return 0.25f; }
    static float GetDefaultButtonRepeatInterval() { return 0.05f; }
    static float GetDefaultCornerRadius() { return 3.0f; }

    void UI_Draw(pinxel::Pinxel* context) const override = 0;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool leaf) const override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_InvalidateOnKeyboardFocusChange(bool leaf) const override;

    ButtonValue GetValue() const { return mValue; }
    void SetValue(ButtonValue value);

    // A spring-loaded button pops up after its action; otherwise it toggles.
    bool IsSpringLoaded() const { return mSpringLoaded; }
    void SetSpringLoaded(bool springLoaded);
    bool GetDefaultAppearance() const { return mDefaultAppearance; }
    void SetDefaultAppearance(bool defaultAppearance);
    // Radii and strokes are finite lengths of 0 or more, offsets finite
    // points; anything else is a contract violation (105/25).
    float GetCornerRadius() const { return mCornerRadius; }
    void SetCornerRadius(float radius);
    // Frame strokes: the first normally, the second with the default
    // appearance.
    std::pair<float, float> GetStrokeSizes() const { return mStrokeSizes; }
    void SetStrokeSizes(std::pair<float, float> sizes);
    // Added to the content offset while the button is down.
    PointT<float> GetDownOffset() const { return mDownOffset; }
    void SetDownOffset(const PointT<float>& offset);
    PointT<float> GetContentOffset() const { return mContentOffset; }
    void SetContentOffset(const PointT<float>& offset);

    // Act at once on the mouse press, without a capture.
    bool GetNotificationOnMouseDown() const { return mNotificationOnMouseDown; }
    void SetNotificationOnMouseDown(bool notify) { mNotificationOnMouseDown = notify; }
    // A press takes the keyboard focus.
    bool GetChangeFocusOnClick() const { return mChangeFocusOnClick; }
    void SetChangeFocusOnClick(bool change) { mChangeFocusOnClick = change; }

    // Clicks the button from code: takes the down state (a spring-loaded
    // button pops up), settles the value and tells the change listeners.
    // A disabled button does nothing.
    void PerformAction(bool down, Flags<unsigned char> modifiers);

    // A press of this button is being followed.
    bool IsButtonCaptured() const;

    // Paints a button frame through the shared push-button routine and the
    // face for its content, clipped to the rectangle. Nothing is drawn when
    // the rectangle is no wider or higher than the stroke. The third flag and
    // the corner radius are not used by the drawing.
    static void Draw(Flags<unsigned long> state, bool drawFrame, bool defaultAppearance, bool unused,
                     float strokeSize, float cornerRadius, const RectT<float>& rect,
                     const PointT<float>& contentOffset, const DrawButtonFace& face,
                     const std::map<unsigned, unsigned>* colourMap, pinxel::Pinxel* context, bool squareLeftCorners);

protected:
    // Makes the value follow the down state and sends the button-changed
    // message with the modifier keys. Check boxes and radio buttons add to it.
    virtual void SendButtonChangedMessage(Flags<unsigned char> modifiers);

private:
    friend class ButtonInputCapture;

    ButtonValue mValue;
    bool mSpringLoaded;
    bool mNotificationOnMouseDown;
    bool mDefaultAppearance;
    bool mChangeFocusOnClick;
    float mCornerRadius;
    std::pair<float, float> mStrokeSizes;
    PointT<float> mDownOffset;
    PointT<float> mContentOffset;
    // A Space key-down of this button awaits its key-up.
    bool mSpacePressed;
};

// Follows one mouse press of a button: the button shows the opposite of its
// state while the pointer is over it, the release over it performs the
// action, a release elsewhere (or a capture ended by the system) restores
// the state. With a repeat interval the button's node timer sends continue
// messages while it is held down.
class ZARNUI_API ButtonInputCapture : public ui::InputCapture {
public:
    // The button and a finite interval of 0 or more are required (105/25).
    ButtonInputCapture(intrusive_ptr<UI_Button> button, const ui::MouseEvent& initial, float repeatInterval);
    ~ButtonInputCapture() override;

    // Raises "Invalid type conversion." (105/21) when the node is no button.
    virtual UI_Button* GetButton() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent&) override { return false; }
    bool DoTimerNotify(long id) override;

private:
    bool mSavedDownState;
    float mRepeatInterval;
    Flags<unsigned char> mModifiers;
    utility::OS_Time mStartTime;
    long mTimerID;
};

// A button the host paints with a function of its own.
class ZARNUI_API UI_OwnerDrawButton : public UI_Button {
public:
    typedef boost::shared_ptr<boost::function<void(intrusive_ptr<UI_OwnerDrawButton>, pinxel::Pinxel*)>>
        OwnerDrawFunction;

    UI_OwnerDrawButton();
    ~UI_OwnerDrawButton() override;

    void SetOwnerDrawFunction(OwnerDrawFunction& function) { mOwnerDraw = function; }

    // Only the function paints: neither a frame nor the children. A set
    // pointer holding an empty function raises boost::bad_function_call.
    void UI_Draw(pinxel::Pinxel* context) const override;

private:
    OwnerDrawFunction mOwnerDraw;
};

} // namespace controls
} // namespace zarnui
