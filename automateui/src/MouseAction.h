// MouseAction: a mouse button going down or up, a click of one or more
// clicks, a pointer move or a wheel turn, recorded against the deepest node
// under the pointer with the location in that node's coordinates, and played
// by moving the pointer to the same place of the node (wherever the node is
// now) and injecting the button or wheel input there.
#pragma once

#include "Action.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace ui {
class MouseEvent;
}

namespace automateui {

class ZARNUI_API MouseAction : public Action {
public:
    // The values of these three are stored in scripts.
    enum ActionType : std::int32_t {
        kActionNone = 0,
        kActionButtonDown = 1,
        kActionButtonUp = 2,
        kActionMove = 3,
        kActionWheel = 4,
        kActionClick = 5 // the number of clicks says how many
    };
    enum Button : std::int32_t { kButtonNone = 0, kButtonLeft = 1, kButtonMiddle = 2, kButtonRight = 4 };
    enum WheelAxis : std::int32_t { kWheelAxisHorizontal = 0, kWheelAxisVertical = 1 };

    // Bounds the reader keeps script numbers in: what a hand could do, so a
    // crafted script cannot make the player send millions of inputs.
    static constexpr unsigned long kMaxNumClicks = 10;
    static constexpr int kMaxWheelSteps = 1000;
    static constexpr float kMaxLocation = 32767.0f;

    // Everything 0.
    MouseAction();
    MouseAction(const MouseAction& other);
    ~MouseAction() override;

    ActionType GetActionType() const { return mActionType; }
    void SetActionType(ActionType type) { mActionType = type; }
    Button GetButton() const { return mButton; }
    void SetButton(Button button) { mButton = button; }
    unsigned long GetNumClicks() const { return mNumClicks; }
    // More than kMaxNumClicks raises the input contract error (105/25) and
    // changes nothing.
    void SetNumClicks(unsigned long clicks);
    // In the target node's coordinates; on the screen when the path is empty.
    PointT<float> GetLocation() const { return mLocation; }
    void SetLocation(const PointT<float>& location) { mLocation = location; }
    // Wheel steps; one step is 120 units of the platform.
    int GetWheelDelta() const { return mWheelDelta; }
    void SetWheelDelta(int steps) { mWheelDelta = steps; }

    // Fills the action from a mouse event at node, then moves it to the
    // deepest shown node under the event's position (path and location in
    // that node's coordinates).
    bool RecordInto(double seconds, const ui::UI_Node* node, const ui::MouseEvent& event);

    using Action::PlayAgainstNode;
    // Moves the pointer to the location (rounded, halves upward), then
    // sends the button, click or wheel input of the type.
    bool PlayWithoutNode() override;
    // As PlayWithoutNode with the location mapped from the node to the
    // screen; a null node plays nothing.
    bool PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node) override;

    // "MouseAction" with "MouseActionType", "MouseButton", "NumClicks",
    // "LocationX", "LocationY" and "MouseWheelDelta". Reading clamps the
    // clicks to 10, the wheel to +/-1000 steps and the location to +/-32767;
    // a location that is not a finite number fails the event.
    bool Serialize(zarncore::PropList& event) const override;
    bool Deserialize(const zarncore::PropList& event) override;

    // Injection. The pointer jumps (no moves in between); a point it is at
    // already answers true without moving it.
    static bool PerformMouseMove(const PointT<long>& screenPoint);
    // Buttons other than 1, 2, 4 send a record without flags.
    static bool PerformMouseButtonDown(Button button);
    static bool PerformMouseButtonUp(Button button);
    // count times down then up, stopping at the first refusal; 0 sends
    // nothing and answers true. More than kMaxNumClicks raises the input
    // contract error (105/25) and sends nothing: a host's slip must not
    // bury the desktop in clicks.
    static bool PerformMouseButtonClick(Button button, unsigned long count);
    static bool PerformMouseWheel(long steps);
    // To the centre of the node, or to its origin plus offset; the point is
    // mapped to the screen as playing does. The path forms answer false
    // when the path resolves to no single node.
    static bool PerformMouseMoveToNode(const intrusive_ptr<ui::UI_Node>& node);
    static bool PerformMouseMoveToNode(const intrusive_ptr<ui::UI_Node>& node, const PointT<long>& offset);
    static bool PerformMouseMoveToNode(const ParentToChildIdContainer& path);
    static bool PerformMouseMoveToNode(const ParentToChildIdContainer& path, const PointT<long>& offset);

    // Between the mouse events' values and the scripts': the listed values
    // map to themselves, everything else to 0 (the mouse-over event too).
    static ActionType ZarnuiMouseActionToAutomationMouseAction(int eventAction);
    static int AutomationMouseActionToZarnuiMouseAction(ActionType type);
    static Button ZarnuiMouseButtonToAutomationMouseButton(int eventButton);
    static int AutomationMouseButtonToZarnuiMouseButton(Button button);
    static WheelAxis ZarnuiWheelAxisToAutomationWheelAxis(int eventAxis);
    static int AutomationWheelAxisToZarnuiWheelAxis(WheelAxis axis);

private:
    ActionType mActionType;
    Button mButton;
    unsigned long mNumClicks;
    PointT<float> mLocation;
    int mWheelDelta;
};

} // namespace automateui
} // namespace zarnui
