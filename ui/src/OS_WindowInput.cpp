// Translation of native mouse and keyboard messages into the library's input
// events: actions, buttons and click counts, the wheel routed to the window
// under the pointer, coalesced moves and leave tracking, key codes with the
// extended-key sign and the numeric-keypad correction.
#include "OS_Window.h"

#include "OS_Event.h"
#include "OS_ModifierKeys.h"
#include "OS_WindowDirectPaint_Private.h"

#include <windows.h>

#include <cstdlib>

namespace zarnui {
namespace ui {

namespace {

// Only the three button flags are read, so Shift or Control in the same word leave no trace. The
// result is a mask: left and right held together give both bits, while a press or release names
// one button.
int HeldButtons(unsigned wParam)
{
    int mask = 0;
    if (wParam & MK_LBUTTON)
        mask |= MouseEvent::kLeftButton;
    if (wParam & MK_MBUTTON)
        mask |= MouseEvent::kMiddleButton;
    if (wParam & MK_RBUTTON)
        mask |= MouseEvent::kRightButton;
    return mask;
}

// With Num Lock on, a keypad key pressed with Shift arrives as the navigation
// key of its face: the digit it stands for.
struct KeypadKey {
    // Compared with the key after the extended-key sign is applied, so a row matches only the
    // positive, non-extended code.
    unsigned short navigation;
    unsigned short keypad;
    unsigned short character;
};

// VK_CLEAR is what the keypad's 5 sends as a navigation key. The decimal key yields '.' whatever
// the keyboard layout prints there.
const KeypadKey kKeypadKeys[] = {
    {VK_CLEAR, VK_NUMPAD5, '5'}, {VK_PRIOR, VK_NUMPAD9, '9'}, {VK_NEXT, VK_NUMPAD3, '3'},
    {VK_END, VK_NUMPAD1, '1'},   {VK_HOME, VK_NUMPAD7, '7'},  {VK_LEFT, VK_NUMPAD4, '4'},
    {VK_UP, VK_NUMPAD8, '8'},    {VK_RIGHT, VK_NUMPAD6, '6'}, {VK_DOWN, VK_NUMPAD2, '2'},
    {VK_INSERT, VK_NUMPAD0, '0'}, {VK_DELETE, VK_DECIMAL, '.'},
};

} // namespace

// Works in three stages: the message picks action, button and click seed; moves and wheel steps
// then adjust position or target; the finished event goes to the target's node tree. A leave
// message ends early, since it only changes the mouse-over state.
bool OS_Window::UI_DispatchMouseEventFromOS(OS_Event* event)
{
    const unsigned message = event->GetMsg();
    const unsigned wParam = event->GetWParam();
    const long lParam = event->GetLParam();
    // The halves are signed: while the mouse is captured it can be left of or above the client
    // area. 0xFFFB has to read as -5, not 65531.
    const PointT<long> position(short(LOWORD(lParam)), short(HIWORD(lParam)));
    PointT<float> positionF(float(position.x), float(position.y));
    int wheelDelta = 0;
    int seed = 0;
    int action = 0;
    int button = 0;
    bool skipOSReceivers = true;
    intrusive_ptr<OS_Window> hold;
    OS_Window* target = this;
    // A handler may drop the last reference to the window while the event is under way, so one is
    // held until return. With a count of zero nobody shares ownership, and a temporary reference
    // would bring the count back to zero on release.
    if (GetReferenceCount() > 0)
        hold.reset(this);
    const Flags<unsigned char> modifiers = utility::GetRecentEventModKeys();

    // These two messages carry the held buttons in wParam; for presses and releases the message
    // itself names the button.
    if (message == WM_MOUSEMOVE || message == WM_MOUSEWHEEL)
        button = HeldButtons(wParam);

    switch (message) {
    case WM_LBUTTONDOWN: action = MouseEvent::kActionDown; button = MouseEvent::kLeftButton; seed = 1; break;
    case WM_LBUTTONUP: action = MouseEvent::kActionUp; button = MouseEvent::kLeftButton; seed = 1; break;
    case WM_LBUTTONDBLCLK: action = MouseEvent::kActionDown; button = MouseEvent::kLeftButton; seed = 2; break;
    case WM_RBUTTONDOWN: action = MouseEvent::kActionDown; button = MouseEvent::kRightButton; seed = 1; break;
    case WM_RBUTTONUP: action = MouseEvent::kActionUp; button = MouseEvent::kRightButton; seed = 1; break;
    case WM_RBUTTONDBLCLK: action = MouseEvent::kActionDown; button = MouseEvent::kRightButton; seed = 2; break;
    case WM_MBUTTONDOWN: action = MouseEvent::kActionDown; button = MouseEvent::kMiddleButton; seed = 1; break;
    case WM_MBUTTONUP: action = MouseEvent::kActionUp; button = MouseEvent::kMiddleButton; seed = 1; break;
    case WM_MBUTTONDBLCLK: action = MouseEvent::kActionDown; button = MouseEvent::kMiddleButton; seed = 2; break;
    case WM_MOUSEMOVE: action = MouseEvent::kActionMove; break;
    case WM_MOUSEWHEEL: action = MouseEvent::kActionWheel; break;
    // The message has no position, so the pointer is asked for. If it is now over a library
    // window, that window takes over the mouse-over state, with the point in its own coordinates;
    // otherwise the exit is reported for this window.
    case WM_MOUSELEAVE: {
        PointT<long> cursor = GetGlobalMousePosition();
        OS_Window* under = GetWindowFromMouse(cursor);
        const OS_Window* frame = under ? under : this;
        const PointT<float> local = frame->UI_GlobalToLocalF(PointT<float>(float(cursor.x), float(cursor.y)));
        const MouseEvent over(MouseEvent::kActionMouseOver, 0, 0, local, modifiers, *event, 0, 1);
        if (under) {
            intrusive_ptr<OS_Window> holdUnder;
            if (under->GetReferenceCount() > 0)
                holdUnder.reset(under);
            under->UI_UpdateMouseOverState(over);
        } else {
            UI_Node::UI_MouseExited(&over, this);
        }
        return true;
    }
    default:
        return false;
    }

    if (message == WM_MOUSEMOVE) {
        // The mouse-over state and the leave request follow every move, even
        // one that is dropped below.
        const MouseEvent over(MouseEvent::kActionMouseOver, button, 0, positionF, modifiers, *event, 0, 1);
        UI_InstallMouseLeavingMessage(over);
        UI_UpdateMouseOverState(over);
        MSG queued;
        // The waiting move is only looked at and stays queued, to arrive as a message of its own.
        // The dropped one returns before the click count, so it leaves the click history alone.
        if (PeekMessageW(&queued, GetPlatformWindow(false), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE))
            return false; // a newer move waits: only the last of a burst reaches the tree
    } else if (message == WM_MOUSEWHEEL) {
        // The wheel scrolls the window under the pointer, not the focused one.
        skipOSReceivers = false;
        // Unlike the other mouse messages, the wheel gives screen coordinates, so positionF is
        // computed again below for whichever window becomes the target.
        PointT<long> screen = position;
        OS_Window* under = GetWindowFromMouse(screen);
        // Over a disabled window, or none of the library's, the wheel stays with the window that
        // received it.
        if (under && IsWindowEnabled(under->GetPlatformWindow(false))) {
            target = under;
            if (under->GetReferenceCount() > 0)
                hold.reset(under);
        }
        positionF = target->UI_GlobalToLocalF(PointT<float>(float(screen.x), float(screen.y)));
        // The high word is signed: 0xFF10 is -240, which gives -2 steps.
        wheelDelta = short(HIWORD(wParam)) / WHEEL_DELTA;
    }

    // The click history is the target's own. Moves and wheel steps come with seed 0.
    const int clicks = target->UI_GetClickCount(seed, MouseEvent::Action(action), button, position);
    const MouseEvent mouse(MouseEvent::Action(action), button, clicks, positionF, modifiers, *event, wheelDelta, 1);
    if (message != WM_MOUSEWHEEL)
        return target->UI_DispatchMouseEvent(mouse, skipOSReceivers);
    // A wheel step is painted before its message returns: the uncovered
    // strip, the moved hover and the bar together, without a paint message.
    detail::ScDirectPaint paint(target);
    const bool handled = target->UI_DispatchMouseEvent(mouse, skipOSReceivers);
    // If the dispatch raises, this is skipped and the scope's destructor passes the collected area
    // to the platform.
    paint.Finish();
    return handled;
}

// The seed is 1 for a plain press or release, 2 for the platform's double click. The platform
// counts no further, so longer runs are built here: down 1, up 1, double click 2, up 2, and the
// next down of the same button in time gives 3.
int OS_Window::UI_GetClickCount(int seedCount, MouseEvent::Action action, int button, const PointT<long>& position)
{
    const utility::OS_Time now = utility::CurrentTime();
    const bool isPress = action == MouseEvent::kActionDown || action == MouseEvent::kActionUp;
    int count = seedCount;
    // The time runs from the last recorded event, releases included, and is converted from
    // milliseconds to seconds.
    if (mLastMouseTime.IsValid() && (now - mLastMouseTime) < GetDoubleClickTime() * 0.001 &&
        (mLastMouseAction == MouseEvent::kActionDown || mLastMouseAction == MouseEvent::kActionUp)) {
        // A move inside the run returns without recording anything, so it neither ends the run nor
        // extends its time. From a count of 3 on, a move beyond half the double-click box falls
        // through, is recorded, and so ends the run.
        if (action == MouseEvent::kActionMove) {
            if (mLastClickCount <= 2)
                return mLastClickCount;
            if (std::labs(position.x - mLastDownPosition.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::labs(position.y - mLastDownPosition.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2)
                return mLastClickCount;
        } else if (isPress && button == mLastButton && mLastClickCount != 1) {
            count = action == MouseEvent::kActionDown ? mLastClickCount + 1 : mLastClickCount;
        }
    }
    // Recording a move or wheel step ends the run, because the test above wants a press or release
    // as the last action.
    mLastMouseTime = now;
    mLastMouseAction = action;
    mLastButton = button;
    if (action == MouseEvent::kActionDown) {
        mLastDownPosition = position;
        mLastClickCount = count;
    }
    return count;
}

void OS_Window::UI_InstallMouseLeavingMessage(const MouseEvent&)
{
    TRACKMOUSEEVENT track = {};
    track.cbSize = 16;
    // A leave request is used up once its message is sent, hence the new one with each move.
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetPlatformWindow(false);
    track.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&track);
}

// Keys go to the focused leaf node, or to the window node itself when nothing has the focus.
bool OS_Window::UI_DispatchKeyboardEventFromOS(OS_Event* event)
{
    UI_Node* target = UI_GetKeyboardFocusLeafNode();
    if (!target)
        target = this;
    return UI_Node::UI_DispatchKeyboardEvent(target, UI_GetKeyboardEventFromOSEvent(event));
}

KeyboardEvent UI_GetKeyboardEventFromOSEvent(const OS_Event* event)
{
    const unsigned message = event->GetMsg();
    const unsigned wParam = event->GetWParam();
    const long lParam = event->GetLParam();
    Flags<unsigned char> modifiers = utility::GetRecentEventModKeys();
    unsigned short key = 0;
    unsigned short character = 0;
    // Set when the key was already down. That is true of every key-up as well, so the second
    // switch takes it only for downs and characters.
    const bool repeatBit = (lParam & (1L << 30)) != 0;
    KeyboardEvent::Action action = KeyboardEvent::kActionNone;
    bool repeat = false;

    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        key = LOWORD(wParam);
        character = LOWORD(MapVirtualKeyW(wParam, MAPVK_VK_TO_CHAR));
        break;
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
        character = LOWORD(wParam);
        // A character message has no key code, so the key is recovered from the scan code in bits
        // 16 to 23; the mask keeps the extended flag in bit 24 out.
        key = LOWORD(MapVirtualKeyW((lParam >> 16) & 0xFF, MAPVK_VSC_TO_VK));
        // Alt Gr characters are not Control characters.
        if (GetKeyState(VK_RMENU) < 0)
            modifiers.Clear(utility::kModKeyControl);
        // Control+A gives 'A', not 1.
        if (modifiers.IsSet(utility::kModKeyControl) && character != key && (character < 0x20 || character == 0x7F))
            character = key;
        break;
    default:
        break;
    }

    // The dedicated Left arrow becomes -37, the keypad's stays 37. Shift, Control and Alt are
    // exempt, so the right-hand Control and Alt keep the same code as the left ones.
    if ((lParam & (1L << 24)) && key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
        key = static_cast<unsigned short>(-static_cast<short>(key));

    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        action = KeyboardEvent::kActionKeyDown;
        repeat = repeatBit;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        action = KeyboardEvent::kActionKeyUp;
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        action = KeyboardEvent::kActionKeyChar;
        repeat = repeatBit;
        break;
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        action = KeyboardEvent::kActionKeyDeadChar;
        repeat = repeatBit;
        break;
    default:
        break;
    }

    // Must follow the sign step, or the dedicated arrows would turn into digits. The low bit of
    // the state is the Num Lock toggle. Shift+keypad 4 arrives as VK_LEFT and leaves as VK_NUMPAD4
    // with '4', on the way down and up alike.
    if ((action == KeyboardEvent::kActionKeyDown || action == KeyboardEvent::kActionKeyUp) &&
        (GetKeyState(VK_NUMLOCK) & 1)) {
        // Extended (dedicated) navigation keys are negative by now and stay.
        for (const KeypadKey& k : kKeypadKeys) {
            if (key == k.navigation) {
                key = k.keypad;
                character = k.character;
                // The platform reports Shift as released around such a key, so it is put back.
                modifiers.Set(utility::kModKeyShift);
                break;
            }
        }
    }

    // The cast restores the sign: 0xFFDB in the unsigned variable is -37 again.
    return KeyboardEvent(action, character, static_cast<short>(key), modifiers, repeat, *event);
}

} // namespace ui
} // namespace zarnui
