#include "UI_MouseEvent.h"

#include "OS_ModifierKeys.h"

namespace zarnui {
namespace ui {

MouseEvent::MouseEvent(Action action, int button, int clickCount, const PointT<float>& position,
                       Flags<unsigned char> modifiers, const OS_Event& osEvent, int wheelDelta,
                       int wheelAxis)
    : mAction(action), mButton(button), mPhysicalButton(button), mClickCount(clickCount),
      mPosition(position), mModifiers(modifiers), mOSEvent(osEvent), mWheelDelta(wheelDelta),
      mWheelAxis(wheelAxis)
{
}

MouseEvent::MouseEvent(const MouseEvent& other) = default;
MouseEvent& MouseEvent::operator=(const MouseEvent& other) = default;
MouseEvent::~MouseEvent() = default;

bool MouseEvent::IsButtonSingleDown(int button) const
{
    return mAction == kActionDown && IsButton(button) && mClickCount == 1;
}

bool MouseEvent::IsButtonDoubleClick(int button) const
{
    return mAction == kActionUp && IsButton(button) && mClickCount == 2;
}

bool MouseEvent::IsContextMenuClick() const
{
    return IsButtonSingleDown(kRightButton);
}

bool MouseEvent::IsEndDragEvent(const MouseEvent& initial) const
{
    return mAction == kActionUp && mPhysicalButton == initial.mPhysicalButton;
}

bool MouseEvent::IsHorizontalScroll() const
{
    return mWheelAxis == 0 || mModifiers.IsSet(utility::kModKeyShift);
}

} // namespace ui
} // namespace zarnui
