#include "MouseAction.h"

#include "InputInjection.h"
#include "PropList.h"
#include "UI_MouseEvent.h"
#include "UI_Node.h"

#include <windows.h>

#include <cmath>

namespace zarnui {
namespace automateui {

namespace {

const char kKindKey[] = "MouseAction";
const char kTypeKey[] = "MouseActionType";
const char kButtonKey[] = "MouseButton";
const char kClicksKey[] = "NumClicks";
const char kXKey[] = "LocationX";
const char kYKey[] = "LocationY";
const char kWheelKey[] = "MouseWheelDelta";

template <class T>
T Clamped(T v, T low, T high)
{
    return v < low ? low : v > high ? high : v;
}

// The nearest whole pixel, halves upward (2.5 gives 3, -2.5 gives -2);
// false for a coordinate no screen has.
bool ToPixel(float v, long& pixel)
{
    const double rounded = std::floor(double(v) + 0.5);
    if (!std::isfinite(rounded) || rounded < -2147483647.0 || rounded > 2147483647.0)
        return false;
    pixel = long(rounded);
    return true;
}

bool SendMouse(DWORD flags, DWORD data)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    return InjectInput(input);
}

DWORD ButtonFlags(MouseAction::Button button, bool up)
{
    switch (button) {
    case MouseAction::kButtonLeft: return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    case MouseAction::kButtonRight: return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    case MouseAction::kButtonMiddle: return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    default: return 0;
    }
}

bool MoveToNodePoint(const intrusive_ptr<ui::UI_Node>& node, const PointT<float>& local)
{
    if (!node)
        return false;
    const PointT<float> screen = node->UI_LocalToGlobalF(local);
    PointT<long> pixel;
    if (!ToPixel(screen.x, pixel.x) || !ToPixel(screen.y, pixel.y))
        return false;
    return MouseAction::PerformMouseMove(pixel);
}

} // namespace

MouseAction::MouseAction() : mActionType(kActionNone), mButton(kButtonNone), mNumClicks(0), mWheelDelta(0) {}

MouseAction::MouseAction(const MouseAction& other)
    : Action(other), mActionType(other.mActionType), mButton(other.mButton), mNumClicks(other.mNumClicks),
      mLocation(other.mLocation), mWheelDelta(other.mWheelDelta)
{
}

MouseAction::~MouseAction() {}

void MouseAction::SetNumClicks(unsigned long clicks)
{
    ZARN_REQUIRE(clicks <= kMaxNumClicks);
    mNumClicks = clicks;
}

bool MouseAction::RecordInto(double seconds, const ui::UI_Node* node, const ui::MouseEvent& event)
{
    if (!node)
        return false;
    SetTimestamp(seconds);
    mActionType = ZarnuiMouseActionToAutomationMouseAction(event.GetAction());
    mButton = ZarnuiMouseButtonToAutomationMouseButton(event.GetButton());
    mLocation = event.GetPosition();
    mWheelDelta = event.GetMouseWheelDelta();
    // The window (or whichever node the dispatch starts at) is too coarse a
    // target: the deepest node under the pointer is what a replay must find
    // again, wherever the layout has put it by then.
    const ui::UI_Node* target = node;
    PointT<float> point = mLocation;
    const std::pair<bool, ui::UI_Container::const_reverse_iterator> hit = node->GetChildHit(true, false, &point);
    if (hit.first) {
        target = hit.second->get();
        mLocation = point;
    }
    SetNodeIdentifier(ParentToChildIdContainer(target, nullptr));
    return true;
}

bool MouseAction::PlayWithoutNode()
{
    PointT<long> pixel;
    if (!ToPixel(mLocation.x, pixel.x) || !ToPixel(mLocation.y, pixel.y))
        return false;
    if (!PerformMouseMove(pixel))
        return false;
    switch (mActionType) {
    case kActionButtonDown: return PerformMouseButtonDown(mButton);
    case kActionButtonUp: return PerformMouseButtonUp(mButton);
    case kActionMove: return true;
    case kActionWheel: return PerformMouseWheel(mWheelDelta);
    case kActionClick: return PerformMouseButtonClick(mButton, mNumClicks);
    default: return false;
    }
}

bool MouseAction::PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node)
{
    if (!node)
        return false;
    const PointT<float> stored = mLocation;
    mLocation = node->UI_LocalToGlobalF(stored);
    const bool played = PlayWithoutNode();
    mLocation = stored;
    return played;
}

bool MouseAction::Serialize(zarncore::PropList& event) const
{
    zarncore::PropList* kind = SerializeCommon(event, kKindKey);
    if (!kind)
        return false;
    kind->SetInt32(kTypeKey, std::int32_t(mActionType));
    kind->SetInt32(kButtonKey, std::int32_t(mButton));
    kind->SetUInt32(kClicksKey, std::uint32_t(mNumClicks));
    kind->SetFloat(kXKey, mLocation.x);
    kind->SetFloat(kYKey, mLocation.y);
    kind->SetInt32(kWheelKey, std::int32_t(mWheelDelta));
    return true;
}

bool MouseAction::Deserialize(const zarncore::PropList& event)
{
    const zarncore::PropList* kind = DeserializeCommon(event, kKindKey);
    if (!kind)
        return false;
    int type = 0, button = 0, wheel = 0;
    unsigned long clicks = 0;
    float x = 0, y = 0;
    if (!kind->Get(kTypeKey, type) || !kind->Get(kButtonKey, button) || !kind->Get(kClicksKey, clicks) ||
        !kind->Get(kXKey, x) || !kind->Get(kYKey, y) || !kind->Get(kWheelKey, wheel))
        return false;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    mActionType = ActionType(type);
    mButton = Button(button);
    mNumClicks = clicks > kMaxNumClicks ? kMaxNumClicks : clicks;
    mLocation = PointT<float>(Clamped(x, -kMaxLocation, kMaxLocation), Clamped(y, -kMaxLocation, kMaxLocation));
    mWheelDelta = Clamped(wheel, -kMaxWheelSteps, kMaxWheelSteps);
    return true;
}

bool MouseAction::PerformMouseMove(const PointT<long>& screenPoint)
{
    POINT now;
    if (!GetCursorPos(&now))
        return false;
    if (now.x == screenPoint.x && now.y == screenPoint.y)
        return true;
    return SetCursorPos(int(screenPoint.x), int(screenPoint.y)) != 0;
}

bool MouseAction::PerformMouseButtonDown(Button button)
{
    return SendMouse(ButtonFlags(button, false), 0);
}

bool MouseAction::PerformMouseButtonUp(Button button)
{
    return SendMouse(ButtonFlags(button, true), 0);
}

bool MouseAction::PerformMouseButtonClick(Button button, unsigned long count)
{
    ZARN_REQUIRE(count <= kMaxNumClicks);
    for (unsigned long i = 0; i < count; ++i)
        if (!PerformMouseButtonDown(button) || !PerformMouseButtonUp(button))
            return false;
    return true;
}

bool MouseAction::PerformMouseWheel(long steps)
{
    // The record carries 32 signed bits of wheel units.
    const long long units = Clamped<long long>((long long)steps * WHEEL_DELTA, -2147483647LL - 1, 2147483647LL);
    return SendMouse(MOUSEEVENTF_WHEEL, DWORD(std::int32_t(units)));
}

bool MouseAction::PerformMouseMoveToNode(const intrusive_ptr<ui::UI_Node>& node)
{
    if (!node)
        return false;
    const RectT<long> r = node->UI_GetLocalRect(false);
    return MoveToNodePoint(node, PointT<float>(float(r.left + r.width / 2), float(r.top + r.height / 2)));
}

bool MouseAction::PerformMouseMoveToNode(const intrusive_ptr<ui::UI_Node>& node, const PointT<long>& offset)
{
    if (!node)
        return false;
    const RectT<long> r = node->UI_GetLocalRect(false);
    return MoveToNodePoint(node, PointT<float>(float(r.left + offset.x), float(r.top + offset.y)));
}

bool MouseAction::PerformMouseMoveToNode(const ParentToChildIdContainer& path)
{
    return PerformMouseMoveToNode(path.GetNode(intrusive_ptr<ui::UI_Node>()));
}

bool MouseAction::PerformMouseMoveToNode(const ParentToChildIdContainer& path, const PointT<long>& offset)
{
    return PerformMouseMoveToNode(path.GetNode(intrusive_ptr<ui::UI_Node>()), offset);
}

MouseAction::ActionType MouseAction::ZarnuiMouseActionToAutomationMouseAction(int eventAction)
{
    switch (eventAction) {
    case ui::MouseEvent::kActionDown: return kActionButtonDown;
    case ui::MouseEvent::kActionUp: return kActionButtonUp;
    case ui::MouseEvent::kActionMove: return kActionMove;
    case ui::MouseEvent::kActionWheel: return kActionWheel;
    default: return kActionNone;
    }
}

int MouseAction::AutomationMouseActionToZarnuiMouseAction(ActionType type)
{
    switch (type) {
    case kActionButtonDown: return ui::MouseEvent::kActionDown;
    case kActionButtonUp: return ui::MouseEvent::kActionUp;
    case kActionMove: return ui::MouseEvent::kActionMove;
    case kActionWheel: return ui::MouseEvent::kActionWheel;
    default: return 0;
    }
}

MouseAction::Button MouseAction::ZarnuiMouseButtonToAutomationMouseButton(int eventButton)
{
    switch (eventButton) {
    case ui::MouseEvent::kLeftButton: return kButtonLeft;
    case ui::MouseEvent::kMiddleButton: return kButtonMiddle;
    case ui::MouseEvent::kRightButton: return kButtonRight;
    default: return kButtonNone;
    }
}

int MouseAction::AutomationMouseButtonToZarnuiMouseButton(Button button)
{
    switch (button) {
    case kButtonLeft: return ui::MouseEvent::kLeftButton;
    case kButtonMiddle: return ui::MouseEvent::kMiddleButton;
    case kButtonRight: return ui::MouseEvent::kRightButton;
    default: return 0;
    }
}

MouseAction::WheelAxis MouseAction::ZarnuiWheelAxisToAutomationWheelAxis(int eventAxis)
{
    return eventAxis == kWheelAxisVertical ? kWheelAxisVertical : kWheelAxisHorizontal;
}

int MouseAction::AutomationWheelAxisToZarnuiWheelAxis(WheelAxis axis)
{
    return axis == kWheelAxisVertical ? 1 : 0;
}

} // namespace automateui
} // namespace zarnui
