// The library's input events: the key-code tables, key codes and shortcut
// comparison, shortcut characters through the keyboard layout, mouse-event
// predicates and the native event record.
#include "OS_Event.h"
#include "OS_ModifierKeys.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

using namespace zarnui::ui;
using zarntest::RaisesError;
namespace zu = zarnui::utility;
using zarnui::Flags;
using zarnui::PointT;

namespace {

const unsigned char kShift = zu::kModKeyShift;
const unsigned char kControl = zu::kModKeyControl;
const unsigned char kCapsLock = zu::kModKeyCapsLock;
const unsigned char kAlt = zu::kModKeyAlt;

KeyboardEvent KeyDown(short osCode, unsigned short ch = 0, unsigned char mods = 0)
{
    return KeyboardEvent(KeyboardEvent::kActionKeyDown, ch, osCode, mods, false, OS_Event());
}

TEST(KeyboardControlCode, Table)
{
    struct Case {
        const char* name;
        short osCode;
        unsigned short code;
    };
    const Case cases[] = {
        {"Space", 32, kKeySpace},
        {"Space extended", -32, kKeySpace},
        {"Backspace", 8, kKeyBackspace},
        {"Tab", 9, kKeyTab},
        {"Tab extended", -9, kKeyTab},
        {"Return", 13, kKeyReturn},
        {"keypad Enter", -13, kKeyEnter},
        {"Escape", 27, kKeyEscape},
        {"F1", 112, kKeyF1},
        {"F12", 123, 18},
        {"F24", 135, kKeyF24},
        {"F24 extended", -135, kKeyF24},
        {"past F24", 136, kKeyNone},
        {"Print Screen", -44, kKeyPrintScreen},
        {"Print Screen not plain", 44, kKeyNone},
        {"Scroll Lock", 145, kKeyScrollLock},
        {"Pause", 19, kKeyPause},
        {"Insert", 45, kKeyInsert},
        {"Insert extended", -45, kKeyInsert},
        {"Delete", 46, kKeyDelete},
        {"Delete extended", -46, kKeyDelete},
        {"Home", 36, kKeyHome},
        {"Home extended", -36, kKeyHome},
        {"End", 35, kKeyEnd},
        {"Page Up", 33, kKeyPageUp},
        {"Page Up extended", -33, kKeyPageUp},
        {"Page Down", -34, kKeyPageDown},
        {"Help", 47, kKeyHelp},
        {"Clear", 12, kKeyClear},
        {"made from characters", -1, kKeyClear},
        {"no twin of the characters mark", 1, kKeyNone},
        {"Left", 37, kKeyLeft},
        {"Right", -39, kKeyRight},
        {"Up", 38, kKeyUp},
        {"Down", -40, kKeyDown},
        {"Num Lock", -144, kKeyNumLock},
        {"Num Lock not plain", 144, kKeyNone},
        {"Control", 17, kKeyControl},
        {"Alt", 18, kKeyAlt},
        {"Shift", 16, kKeyShift},
        {"Caps Lock", 20, kKeyCapsLock},
        {"Application", -93, kKeyApplication},
        {"Application not plain", 93, kKeyNone},
        {"letter", 65, kKeyNone},
        {"keypad digit", 97, kKeyNone},
        {"zero", 0, kKeyNone},
        {"most negative", -32768, kKeyNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code, KeyboardEvent::GetControlCode(c.osCode));
    }
}

TEST(KeyboardControlCode, EveryCodeMapsIntoTheTableAndNeverTo49)
{
    std::vector<int> hits(53, 0);
    for (int os = -32768; os <= 32767; ++os) {
        const unsigned short code = KeyboardEvent::GetControlCode(static_cast<short>(os));
        if (code == kKeyNone)
            continue;
        ASSERT_GE(code, 1) << os;
        ASSERT_LE(code, 52) << os;
        ++hits[code];
    }
    EXPECT_EQ(0, hits[49]);
    for (int code = 1; code <= 52; ++code) {
        if (code != 49) {
            EXPECT_GT(hits[code], 0) << code;
        }
    }
}

TEST(KeyboardExtendedOSCode, Table)
{
    struct Case {
        const char* name;
        short osCode;
        bool extended;
    };
    const Case cases[] = {
        {"keypad Page Up", 33, true},
        {"keypad Down", 40, true},
        {"keypad Insert", 45, true},
        {"keypad Delete", 46, true},
        {"dedicated Page Up", -33, false},
        {"dedicated Down", -40, false},
        {"dedicated Insert", -45, false},
        {"keypad 0", 96, true},
        {"keypad plus", 107, true},
        {"separator", 108, false},
        {"keypad minus", 109, true},
        {"keypad point", 110, true},
        {"keypad divide", -111, true},
        {"divide not plain", 111, false},
        {"Num Lock", -144, true},
        {"Num Lock not plain", 144, false},
        {"Help", 47, false},
        {"keypad Enter", -13, false},
        {"Return", 13, false},
        {"Clear", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.extended, KeyboardEvent::IsExtendedOSCode(c.osCode));
    }
    int count = 0;
    for (int os = -32768; os <= 32767; ++os)
        count += KeyboardEvent::IsExtendedOSCode(static_cast<short>(os)) ? 1 : 0;
    EXPECT_EQ(26, count);
}

TEST(KeyboardEventCode, ControlCodesCarryTheKeypadMark)
{
    EXPECT_EQ(KeyboardCode(kKeyTab), KeyDown(9).GetCode());
    EXPECT_EQ(KeyboardCode(kKeyReturn), KeyDown(13).GetCode());
    EXPECT_EQ(KeyboardCode(kKeyEnter), KeyDown(-13).GetCode());

    const KeyboardCode keypad = KeyDown(33).GetCode();
    const KeyboardCode dedicated = KeyDown(-33).GetCode();
    EXPECT_EQ(kKeyPageUp | KeyboardCode::kExtended, keypad.GetValue(true));
    EXPECT_TRUE(keypad.IsExtended());
    EXPECT_FALSE(keypad.IsPrintable());
    EXPECT_EQ(KeyboardCode(kKeyPageUp), dedicated);
    EXPECT_NE(keypad, dedicated);
    EXPECT_EQ(38u, keypad.GetValue(false));
    EXPECT_EQ(38u, dedicated.GetValue(false));
    EXPECT_FALSE(KeyDown(33).CompareCode(KeyboardCode(kKeyPageUp)));
    EXPECT_TRUE(KeyDown(-33).CompareCode(KeyboardCode(kKeyPageUp)));
}

TEST(KeyboardEventCode, PrintableKeysUseTheShortcutCharacter)
{
    const KeyboardCode b = KeyDown('B', 'B').GetCode();
    EXPECT_EQ(KeyboardCode::CreateFromKeyboardChar('B', false), b);
    EXPECT_TRUE(b.IsPrintable());
    EXPECT_EQ('B', b.GetCharacter());
    // A keypad digit is marked as coming from the keypad.
    const KeyboardCode one = KeyDown(VK_NUMPAD1, '1').GetCode();
    EXPECT_EQ('1' | KeyboardCode::kPrintable | KeyboardCode::kExtended, one.GetValue(true));
    // A control character turned into 0 leaves nothing to fall back on.
    EXPECT_EQ(KeyboardCode(), KeyDown(0, 5).GetCode());
}

TEST(KeyboardEventCode, EventsWithoutAKeyReportClear)
{
    const KeyboardEvent typed(std::vector<unsigned short>{'h', 'i'}, 0, false, OS_Event());
    EXPECT_TRUE(typed.IsActionKeyChar());
    EXPECT_EQ(-1, typed.GetOSCode());
    EXPECT_EQ(KeyboardCode(kKeyClear), typed.GetCode());

    const KeyboardEvent bare{OS_Event()};
    EXPECT_EQ(KeyboardEvent::kActionNone, bare.GetAction());
    ASSERT_EQ(1, bare.GetNumCharacters());
    EXPECT_EQ(0, bare.GetCharacter(0));
    EXPECT_EQ(-1, bare.GetOSCode());
    EXPECT_EQ(0, bare.GetModKey().Get());
    EXPECT_FALSE(bare.IsRepeat());
    EXPECT_EQ(KeyboardCode(kKeyClear), bare.GetCode());
}

TEST(KeyboardEventShortcut, ModifiersMustMatchExactlyButCapsLock)
{
    struct Case {
        const char* name;
        unsigned char eventMods;
        unsigned char wanted;
        bool matches;
    };
    const Case cases[] = {
        {"Shift", kShift, kShift, true},
        {"Shift with Caps Lock on", kShift | kCapsLock, kShift, true},
        {"Caps Lock alone is no modifier", kCapsLock, 0, true},
        {"Shift+Control is not Control", kShift | kControl, kControl, false},
        {"Control is not Shift+Control", kControl, kShift | kControl, false},
        {"none is not Shift", 0, kShift, false},
        {"Alt", kAlt, kAlt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyboardEvent tab = KeyDown(9, 9, c.eventMods);
        EXPECT_EQ(c.matches, tab.CompareShortcut(KeyboardCode(kKeyTab), c.wanted));
        EXPECT_FALSE(tab.CompareShortcut(KeyboardCode(kKeyReturn), c.wanted));
    }
}

TEST(KeyboardCodeValue, ConstructionAndReversedOrdering)
{
    EXPECT_EQ(0xFFFFu, KeyboardCode().GetValue(true));
    EXPECT_EQ(KeyboardCode(), KeyboardCode::CreateFromKeyboardChar(0, true));
    EXPECT_EQ(0xC0000041u, KeyboardCode::CreateFromKeyboardChar('A', true).GetValue(true));
    EXPECT_EQ(0x80000041u, KeyboardCode::CreateFromKeyboardChar('A', true).GetValue(false));
    EXPECT_EQ(0x40000026u, KeyboardCode::CreateFromControlCode(kKeyPageUp, true).GetValue(true));
    EXPECT_EQ(kKeyPageUp, KeyboardCode::CreateFromControlCode(kKeyPageUp, true).GetControlCode());

    const KeyboardCode five(5), three(3);
    EXPECT_TRUE(five < three);
    EXPECT_FALSE(three < five);
    EXPECT_TRUE(three > five);
    EXPECT_TRUE(five <= three);
    EXPECT_TRUE(five <= KeyboardCode(5));
    EXPECT_FALSE(three <= five);
    EXPECT_TRUE(three >= five);
    EXPECT_TRUE(three >= KeyboardCode(3));
    EXPECT_FALSE(five >= three);

    // Compared as unsigned: printable codes (bit 31) come first.
    std::vector<KeyboardCode> codes = {three, KeyboardCode::CreateFromKeyboardChar('A', false), five};
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(KeyboardCode::CreateFromKeyboardChar('A', false), codes[0]);
    EXPECT_EQ(five, codes[1]);
    EXPECT_EQ(three, codes[2]);
}

TEST(KeyboardEventCharacters, ControlCharactersBecomeZero)
{
    const KeyboardEvent tab = KeyDown(9, 9);
    ASSERT_EQ(1, tab.GetNumCharacters());
    EXPECT_EQ(0, tab.GetCharacter(0));

    const KeyboardEvent typed(std::vector<unsigned short>{'a', 0x1F, 0x20, 0x7F, 0x01}, kShift, true, OS_Event());
    const unsigned short expected[] = {'a', 0, 0x20, 0x7F, 0};
    ASSERT_EQ(5, typed.GetNumCharacters());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], typed.GetCharacter(i)) << i;
    EXPECT_EQ(kShift, typed.GetModKey().Get());
    EXPECT_TRUE(typed.IsRepeat());
    EXPECT_TRUE(RaisesError([&] { typed.GetCharacter(5); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { typed.GetCharacter(-1); }, 105, 25));

    const KeyboardEvent none(std::vector<unsigned short>{}, 0, false, OS_Event());
    EXPECT_EQ(0, none.GetNumCharacters());
    EXPECT_EQ(0, none.GetShortcutCharacter());
}

TEST(KeyboardEventShortcutCharacter, MapsThroughTheLayout)
{
    struct Case {
        const char* name;
        unsigned short ch;
        short osCode;
        unsigned char mods;
        unsigned short expected;
    };
    const Case cases[] = {
        {"letter key with Control", 'B', 'B', kControl, 'B'},
        {"lower-case character of a letter key", 'b', 'B', 0, 'B'},
        {"shifted digit key gives the digit", '!', '1', kShift, '1'},
        {"keys taken as they came", 'a', 'A', 0, 'a'},
        {"Delete character kept", 0x7F, 0, 0, 0x7F},
        {"no key: through the character's key", 'q', 0, 0, 'Q'},
        {"no key and not on the keyboard", 0x4E2D, 0, 0, 0x4E2D},
        {"key without a character", 'x', VK_F5, 0, 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyboardEvent e(KeyboardEvent::kActionKeyDown, c.ch, c.osCode, c.mods, false, OS_Event());
        EXPECT_EQ(c.expected, e.GetShortcutCharacter());
        EXPECT_EQ(c.expected, e.GetShortcutCharacter());   // cached
        const KeyboardEvent copy(e);
        EXPECT_EQ(c.expected, copy.GetShortcutCharacter());
    }
    // Control+B matches its shortcut whatever character the key produced.
    const KeyboardEvent ctrlB(KeyboardEvent::kActionKeyChar, 'b', 'B', kControl, false, OS_Event());
    EXPECT_TRUE(ctrlB.CompareShortcut(KeyboardCode::CreateFromKeyboardChar('B', false), kControl));
}

MouseEvent Mouse(MouseEvent::Action action, int button, int clicks, unsigned char mods = 0, int axis = 1)
{
    return MouseEvent(action, button, clicks, PointT<float>(3.5f, 4.0f), mods, OS_Event(), 0, axis);
}

TEST(MouseEventPredicates, Clicks)
{
    struct Case {
        const char* name;
        MouseEvent event;
        bool leftSingleDown;
        bool leftDoubleClick;
        bool rightSingleDown;
        bool contextMenu;
    };
    const Case cases[] = {
        {"left press", Mouse(MouseEvent::kActionDown, MouseEvent::kLeftButton, 1), true, false, false, false},
        {"left press of a double click", Mouse(MouseEvent::kActionDown, MouseEvent::kLeftButton, 2), false, false,
         false, false},
        {"left release of a double click", Mouse(MouseEvent::kActionUp, MouseEvent::kLeftButton, 2), false, true,
         false, false},
        {"left release", Mouse(MouseEvent::kActionUp, MouseEvent::kLeftButton, 1), false, false, false, false},
        {"right press", Mouse(MouseEvent::kActionDown, MouseEvent::kRightButton, 1), false, false, true, true},
        {"right press of a double click", Mouse(MouseEvent::kActionDown, MouseEvent::kRightButton, 2), false, false,
         false, false},
        {"move with left held", Mouse(MouseEvent::kActionMove, MouseEvent::kLeftButton, 1), false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.leftSingleDown, c.event.IsLeftButtonSingleDown());
        EXPECT_EQ(c.leftDoubleClick, c.event.IsLeftButtonDoubleClick());
        EXPECT_EQ(c.rightSingleDown, c.event.IsRightButtonSingleDown());
        EXPECT_EQ(c.contextMenu, c.event.IsContextMenuClick());
        EXPECT_FALSE(c.event.IsMiddleButtonSingleDown());
        EXPECT_FALSE(c.event.IsMiddleButtonDoubleClick());
    }
    const MouseEvent middle = Mouse(MouseEvent::kActionUp, MouseEvent::kMiddleButton, 2);
    EXPECT_TRUE(middle.IsMiddleButtonDoubleClick());
    EXPECT_FALSE(middle.IsRightButtonDoubleClick());

    const MouseEvent held = Mouse(MouseEvent::kActionMove, MouseEvent::kLeftButton | MouseEvent::kRightButton, 0);
    EXPECT_TRUE(held.IsButton(MouseEvent::kRightButton));
    EXPECT_FALSE(held.IsButton(MouseEvent::kMiddleButton));
    EXPECT_TRUE(held.IsAction(MouseEvent::kActionMove));
}

TEST(MouseEventPredicates, EndDragFollowsThePhysicalButtonOnly)
{
    const MouseEvent start = Mouse(MouseEvent::kActionDown, MouseEvent::kLeftButton, 1);
    // Right still held: the mask differs, the physical button is the same.
    MouseEvent release = Mouse(MouseEvent::kActionUp, MouseEvent::kLeftButton | MouseEvent::kRightButton, 1);
    release.SetPhysicalButton(MouseEvent::kLeftButton);
    EXPECT_TRUE(release.IsEndDragEvent(start));

    EXPECT_FALSE(Mouse(MouseEvent::kActionUp, MouseEvent::kRightButton, 1).IsEndDragEvent(start));
    EXPECT_FALSE(Mouse(MouseEvent::kActionMove, MouseEvent::kLeftButton, 1).IsEndDragEvent(start));

    // A remapped logical button still ends the drag of its physical one.
    MouseEvent remapped = Mouse(MouseEvent::kActionUp, MouseEvent::kRightButton, 1);
    remapped.SetPhysicalButton(MouseEvent::kLeftButton);
    EXPECT_EQ(MouseEvent::kRightButton, remapped.GetButton());
    EXPECT_TRUE(remapped.IsEndDragEvent(start));
}

TEST(MouseEventPredicates, HorizontalScroll)
{
    EXPECT_TRUE(Mouse(MouseEvent::kActionWheel, 0, 0, 0, 0).IsHorizontalScroll());
    EXPECT_FALSE(Mouse(MouseEvent::kActionWheel, 0, 0, 0, 1).IsHorizontalScroll());
    EXPECT_TRUE(Mouse(MouseEvent::kActionWheel, 0, 0, kShift, 1).IsHorizontalScroll());
    EXPECT_FALSE(Mouse(MouseEvent::kActionWheel, 0, 0, kControl | kCapsLock, 1).IsHorizontalScroll());
}

TEST(MouseEventFields, ConstructorAndCopy)
{
    const OS_Event native(nullptr, WM_MOUSEWHEEL, 0x00780000u, 0x00140010L);
    MouseEvent e(MouseEvent::kActionWheel, MouseEvent::kMiddleButton, 0, PointT<float>(1.5f, -2.0f), kAlt, native,
                 -2, 1);
    EXPECT_EQ(MouseEvent::kMiddleButton, e.GetPhysicalButton());
    e.SetPhysicalButton(MouseEvent::kRightButton);
    e.SetPosition(PointT<float>(7.0f, 8.0f));

    MouseEvent copy = Mouse(MouseEvent::kActionDown, 1, 1);
    copy = e;
    for (const MouseEvent* m : {&e, &copy}) {
        EXPECT_EQ(MouseEvent::kActionWheel, m->GetAction());
        EXPECT_EQ(MouseEvent::kMiddleButton, m->GetButton());
        EXPECT_EQ(MouseEvent::kRightButton, m->GetPhysicalButton());
        EXPECT_EQ(0, m->GetClickCount());
        EXPECT_EQ(PointT<float>(7.0f, 8.0f), m->GetPosition());
        EXPECT_EQ(kAlt, m->GetModKey().Get());
        EXPECT_EQ(unsigned(WM_MOUSEWHEEL), m->GetOSEvent().GetMsg());
        EXPECT_EQ(0x00140010L, m->GetOSEvent().GetLParam());
        EXPECT_EQ(-2, m->GetMouseWheelDelta());
        EXPECT_EQ(1, m->GetMouseWheelAxis());
    }
}

// Retrieves a message posted now, so that it becomes the last message time.
DWORD RetrieveMessage()
{
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 3, 0, 0);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_APP + 3, WM_APP + 3, PM_REMOVE);
    return msg.time;
}

TEST(OSEventRecord, DefaultIsAllZero)
{
    const OS_Event e;
    EXPECT_EQ(nullptr, e.GetHWnd());
    EXPECT_EQ(0u, e.GetMsg());
    EXPECT_EQ(0u, e.GetWParam());
    EXPECT_EQ(0, e.GetLParam());
    EXPECT_EQ(0, e.GetResult());
    EXPECT_FALSE(e.GetTime().IsValid());
}

TEST(OSEventRecord, StampedWithTheLastMessageAndCopiesKeepTheStamp)
{
    const HWND window = GetDesktopWindow();
    const DWORD first = RetrieveMessage();
    OS_Event e(window, WM_KEYDOWN, VK_TAB, 0x000F0001L);
    e.SetResult(42);
    EXPECT_EQ(window, e.GetHWnd());
    EXPECT_EQ(unsigned(WM_KEYDOWN), e.GetMsg());
    EXPECT_EQ(unsigned(VK_TAB), e.GetWParam());
    EXPECT_EQ(0x000F0001L, e.GetLParam());
    EXPECT_EQ(42, e.GetResult());
    ASSERT_TRUE(e.GetTime().IsValid());
    EXPECT_EQ(first, e.GetTime().GetTick());

    Sleep(30);
    const DWORD second = RetrieveMessage();
    ASSERT_NE(first, second);
    const OS_Event copy(e);
    OS_Event assigned;
    assigned = e;
    const OS_EventBase& base = copy;
    for (const OS_Event* c : {&copy, static_cast<const OS_Event*>(&assigned)}) {
        EXPECT_EQ(first, c->GetTime().GetTick());
        EXPECT_EQ(42, c->GetResult());
        EXPECT_EQ(0x000F0001L, c->GetLParam());
    }
    EXPECT_EQ(first, base.GetTime().GetTick());
    EXPECT_EQ(second, OS_Event(window, WM_KEYUP, VK_TAB, 0).GetTime().GetTick());

    // Events carry their native record along.
    const KeyboardEvent key(KeyboardEvent::kActionKeyDown, 0, VK_TAB, 0, false, e);
    EXPECT_EQ(first, KeyboardEvent(key).GetOSEvent().GetTime().GetTick());
}

} // namespace
