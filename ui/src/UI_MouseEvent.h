// One mouse action at a point, as the node tree receives it: made by the
// window layer from a native message, its position rewritten into each
// handling node's coordinates by the dispatch.
#pragma once

#include "OS_Event.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace ui {

class ZARNUI_API MouseEvent {
public:
    enum Action {
        kActionDown = 1,
        kActionUp = 2,
        kActionMove = 3,
        kActionWheel = 4,
        // Updates the mouse-over state before a move is dispatched.
        kActionMouseOver = 5
    };

    // Bits of the button mask.
    enum Button { kLeftButton = 1, kMiddleButton = 2, kRightButton = 4 };

    // clickCount: 1 single, 2 double, 3 triple... wheelAxis 0 is horizontal.
    MouseEvent(Action action, int button, int clickCount, const PointT<float>& position,
               Flags<unsigned char> modifiers, const OS_Event& osEvent, int wheelDelta, int wheelAxis);
    MouseEvent(const MouseEvent& other);
    MouseEvent& operator=(const MouseEvent& other);
    virtual ~MouseEvent();

    Action GetAction() const { return mAction; }
    int GetButton() const { return mButton; }
    // The button as pressed; the dispatch may remap the logical button.
    int GetPhysicalButton() const { return mPhysicalButton; }
    void SetPhysicalButton(int button) { mPhysicalButton = button; }
    int GetClickCount() const { return mClickCount; }
    const PointT<float>& GetPosition() const { return mPosition; }
    void SetPosition(PointT<float> position) { mPosition = position; }
    Flags<unsigned char> GetModKey() const { return mModifiers; }
    const OS_Event& GetOSEvent() const { return mOSEvent; }
    int GetMouseWheelDelta() const { return mWheelDelta; }
    int GetMouseWheelAxis() const { return mWheelAxis; }

    bool IsAction(Action action) const { return mAction == action; }
    bool IsButton(int button) const { return (mButton & button) != 0; }

    // A first press (not the press of a double click).
    bool IsButtonSingleDown(int button) const;
    bool IsLeftButtonSingleDown() const { return IsButtonSingleDown(kLeftButton); }
    bool IsMiddleButtonSingleDown() const { return IsButtonSingleDown(kMiddleButton); }
    bool IsRightButtonSingleDown() const { return IsButtonSingleDown(kRightButton); }

    // A double click is reported on the release that ends it.
    bool IsButtonDoubleClick(int button) const;
    bool IsLeftButtonDoubleClick() const { return IsButtonDoubleClick(kLeftButton); }
    bool IsMiddleButtonDoubleClick() const { return IsButtonDoubleClick(kMiddleButton); }
    bool IsRightButtonDoubleClick() const { return IsButtonDoubleClick(kRightButton); }

    bool IsContextMenuClick() const;
    // The release of the physical button that started the drag, whatever
    // other buttons are still held.
    bool IsEndDragEvent(const MouseEvent& initial) const;
    // A horizontal wheel, or a vertical one turned with Shift held.
    bool IsHorizontalScroll() const;

private:
    Action mAction;
    int mButton;
    int mPhysicalButton;
    int mClickCount;
    PointT<float> mPosition;
    Flags<unsigned char> mModifiers;
    OS_Event mOSEvent;
    int mWheelDelta;
    int mWheelAxis;
};

} // namespace ui
} // namespace zarnui
