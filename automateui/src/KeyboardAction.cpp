/*
 * Turns key events into actions, stores them in scripts and plays them as injected key records.
 * Recording first gives a key processed by an input-method editor its real key code, then keeps
 * type and code. Saving swaps the code for a number from a fixed table, and loading swaps it back.
 * Playing branches on the type; key down, key up, strokes and typed characters all end in SendKey,
 * which refuses codes that are no keyboard key. Characters are looked up as keys of the United
 * States layout first.
 */
#include "KeyboardAction.h"

#include "InputInjection.h"
#include "PropList.h"
#include "UI_KeyboardEvent.h"
#include "UI_Node.h"

#include <windows.h>

#include <cstdlib>

namespace zarnui {
namespace automateui {

namespace {

// Serialize and Deserialize share these names; a changed name no longer matches the scripts
// already written.
const char kKindKey[] = "KeyboardAction";
const char kTypeKey[] = "KeyboardActionType";
const char kCodeKey[] = "OsKeyboardCode";
const char kCharacterKey[] = "KeyboardCharacter";

// What input-method editors deliver for keys they process.
const short kProcessedByIME = 229;
const short kShift = VK_SHIFT;

// The scripts' key numbers 1 to 127 and the platform key codes they stand
// for (index 0 stands for no key); -1 marks numbers that stand for nothing.
// The table fixes the number of every key in every script ever written:
// never reorder it.
const short kSerializableKeys[128] = {
    -1,
    32, 8, 9, 13, -13, 27,                                                   // 1 to 6
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,              // 7 to 18: F1 to F12
    124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135,              // 19 to 30: F13 to F24
    -44, 145, 19,                                                            // 31 to 33
    -45, -46, -36, -35, -33, -34,                                            // 34 to 39: the separate block
    45, 46, 36, 35, 33, 34,                                                  // 40 to 45: the numeric pad
    47, 12,                                                                  // 46, 47
    -37, -39, -38, -40,                                                      // 48 to 51: the arrow block
    37, 39, 38, 40,                                                          // 52 to 55: the numeric pad
    110, 107, 109, 106, -111,                                                // 56 to 60
    -1, -1, -144,                                                            // 61 to 63
    17, 18, 18, -1, 16, 20, -93,                                             // 64 to 70
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,                      // 71 to 83: A to M
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,                      // 84 to 96: N to Z
    49, 50, 51, 52, 53, 54, 55, 56, 57, 48,                                  // 97 to 106: 1 to 9, 0
    97, 98, 99, 100, 101, 102, 103, 104, 105, 96,                            // 107 to 116: pad 1 to 9, 0
    192, 189, 187, 219, 221, 220,                                            // 117 to 122
    186, 222, 188, 190, 191                                                  // 123 to 127
};
static_assert(sizeof kSerializableKeys / sizeof kSerializableKeys[0] == 128, "one entry per key number");

// How a character is typed on the United States layout.
struct TypedKey {
    unsigned short character;
    unsigned char key;
    // True when Shift must be held while the key is struck.
    bool shift;
};

// Holds only the characters that KeyForCharacter cannot compute. Two characters can share a key
// and differ in Shift alone: ';' and ':' are both key 186.
const TypedKey kPunctuation[] = {
    {'!', 49, true},   {'"', 222, true},  {'#', 51, true},   {'$', 52, true},  {'%', 53, true},
    {'&', 55, true},   {'\'', 222, false}, {'(', 57, true},  {')', 48, true},  {'*', 56, true},
    {'+', 187, true},  {',', 188, false}, {'-', 189, false}, {'.', 190, false}, {'/', 191, false},
    {':', 186, true},  {';', 186, false}, {'<', 188, true},  {'=', 187, false}, {'>', 190, true},
    {'?', 191, true},  {'@', 50, true},   {'[', 219, false}, {'\\', 220, false}, {']', 221, false},
    {'^', 54, true},   {'_', 189, true},  {'`', 192, false}, {'{', 219, true},  {'|', 220, true},
    {'}', 221, true},  {'~', 192, true},
};

// Answers the key and Shift state for a character. When it answers false, typed.key has not been
// set, so the answer must be checked before the key is used.
bool KeyForCharacter(unsigned short c, TypedKey& typed)
{
    typed.character = c;
    typed.shift = false;
    // The space and the digits have virtual-key codes equal to their character codes.
    if (c == ' ' || (c >= '0' && c <= '9')) {
        typed.key = static_cast<unsigned char>(c);
        return true;
    }
    if (c >= 'a' && c <= 'z') {
        // Letter keys carry the code of the capital letter: 'q' is 113 - 97 + 65 = 81, the same
        // key as 'Q', which differs only by Shift.
        typed.key = static_cast<unsigned char>(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        typed.key = static_cast<unsigned char>(c);
        typed.shift = true;
        return true;
    }
    for (const TypedKey& p : kPunctuation)
        if (p.character == c) {
            typed = p;
            return true;
        }
    return false;
}

// Virtual keys 1, 2 and 4 to 7 are mouse buttons or unassigned, 0 and
// codes past 254 no key at all: a key a script could not name (-1) would
// otherwise go out as the left mouse button's code.
bool IsKeyboardKey(unsigned virtualKey) { return virtualKey == 3 || (virtualKey >= 8 && virtualKey <= 254); }

// Builds and injects one key record. The sign of keyCode carries the extended-key flag: 13 is the
// main Enter key, while -13 sends virtual key 13 with KEYEVENTF_EXTENDEDKEY, the Enter key of the
// numeric pad.
bool SendKey(short keyCode, bool up)
{
    // Widening to int before abs keeps even the lowest short, -32768, from overflowing.
    const unsigned virtualKey = unsigned(std::abs(int(keyCode))) & 0xFFFF;
    if (!IsKeyboardKey(virtualKey))
        return false;
    // The scan code depends on the keyboard layout; 0 as the thread means the calling thread's
    // layout.
    const unsigned scan = MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(virtualKey);
    input.ki.wScan = WORD(scan);
    // With KEYEVENTF_SCANCODE the system goes by wScan and ignores wVk. A key without a scan code
    // must therefore go out without that flag, so that wVk names it.
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (keyCode < 0 ? KEYEVENTF_EXTENDEDKEY : 0) |
                       (scan != 0 ? KEYEVENTF_SCANCODE : 0);
    return InjectInput(input);
}

} // namespace

KeyboardAction::KeyboardAction() : mActionType(kActionNone), mKeyboardCode(0), mKeyboardChar(0) {}

// The members are copied by hand: a new field has to be added here as well, or copies of an action
// lose it.
KeyboardAction::KeyboardAction(const KeyboardAction& other)
    : Action(other), mActionType(other.mActionType), mKeyboardCode(other.mKeyboardCode),
      mKeyboardChar(other.mKeyboardChar)
{
}

KeyboardAction::~KeyboardAction() {}

bool KeyboardAction::RecordInto(double seconds, const ui::UI_Node* node, const ui::KeyboardEvent& event)
{
    SetTimestamp(seconds);
    SetNodeIdentifier(ParentToChildIdContainer(node, nullptr));
    // The event is const, so the translation rewrites a copy; type and code below must be read
    // from that copy, or such a key would be recorded as 229.
    ui::KeyboardEvent translated(event);
    TranslateKeyboardEventForUnicodeText(translated);
    mActionType = ZarnuiKeyActionToAutomationKeyAction(translated.GetAction());
    mKeyboardCode = translated.GetOSCode();
    return true;
}

void KeyboardAction::TranslateKeyboardEventForUnicodeText(ui::KeyboardEvent& event)
{
    if (event.GetOSCode() != kProcessedByIME)
        return;
    // A second parameter of 0x001E0001 gives scan code 0x1E, which on the United States layout is
    // the A key, 65.
    const unsigned scan = (unsigned(event.GetOSEvent().GetLParam()) >> 16) & 0xFF;
    const short key = short(MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX));
    // An event may carry no characters; then the character is 0.
    const unsigned short character = event.GetNumCharacters() > 0 ? event.GetCharacter(0) : 0;
    event = ui::KeyboardEvent(event.GetAction(), character, key, event.GetModKey(), event.IsRepeat(),
                              event.GetOSEvent());
}

bool KeyboardAction::PlayWithoutNode()
{
    // The type decides which field is used: kActionTypeChar plays the character, the other types
    // play the key code.
    switch (mActionType) {
    case kActionKeyDown: return PerformKeyDown(mKeyboardCode);
    case kActionKeyUp: return PerformKeyUp(mKeyboardCode);
    case kActionTypeChar: return TypeChar(mKeyboardChar);
    case kActionKeyStroke: return PerformKeyStroke(mKeyboardCode);
    default: return false;
    }
}

bool KeyboardAction::PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node)
{
    if (!node)
        return false;
    return PlayWithoutNode();
}

bool KeyboardAction::Serialize(zarncore::PropList& event) const
{
    zarncore::PropList* kind = SerializeCommon(event, kKindKey);
    if (!kind)
        return false;
    kind->SetInt32(kTypeKey, std::int32_t(mActionType));
    // A key outside the table is stored as 0. It loads back as -1, which SendKey refuses, so such
    // an action plays nothing after a reload.
    kind->SetInt32(kCodeKey, std::int32_t(GetSerializeableKeyboardCodeFromOSKeyboardCode(mKeyboardCode)));
    kind->SetUInt16(kCharacterKey, mKeyboardChar);
    return true;
}

bool KeyboardAction::Deserialize(const zarncore::PropList& event)
{
    const zarncore::PropList* kind = DeserializeCommon(event, kKindKey);
    if (!kind)
        return false;
    unsigned short character = 0;
    // The character is optional: a script without it still loads, and the field keeps its value.
    if (kind->Get(kCharacterKey, character))
        mKeyboardChar = character;
    int type = 0;
    long code = 0;
    // Type and code are both required. When either is missing, the character may already have been
    // replaced.
    if (!kind->Get(kTypeKey, type) || !kind->Get(kCodeKey, code))
        return false;
    // The number is not checked against the enumeration; for one that has no case, PlayWithoutNode
    // answers false.
    mActionType = ActionType(type);
    mKeyboardCode = GetOSKeyboardCodeFromSerializeableKeyboardCode(code);
    return true;
}

bool KeyboardAction::PerformKeyDown(short keyCode)
{
    return SendKey(keyCode, false);
}

bool KeyboardAction::PerformKeyUp(short keyCode)
{
    return SendKey(keyCode, true);
}

bool KeyboardAction::PerformKeyStroke(short keyCode)
{
    return PerformKeyDown(keyCode) && PerformKeyUp(keyCode);
}

// '!' gives key 49 with Shift, so four records go out: 16 down, 49 down, 49 up, 16 up. 'a' needs
// just 65 down and 65 up.
bool KeyboardAction::TypeChar(unsigned short character)
{
    TypedKey typed;
    if (!KeyForCharacter(character, typed))
        return false;
    if (!typed.shift)
        return PerformKeyStroke(typed.key);
    // Shift goes up again whatever else was refused: a Shift left down
    // would change every key the user presses afterwards.
    const bool down = PerformKeyDown(kShift);
    // The key is not struck when Shift was refused, since it would then type a different
    // character, 1 in place of '!'.
    const bool stroke = down && PerformKeyStroke(typed.key);
    const bool up = PerformKeyUp(kShift);
    return down && stroke && up;
}

// Works on UTF-16 units, so half of a surrogate pair or a line break stops it. Characters before
// the refused one have already been typed.
bool KeyboardAction::TypeText(const UTF16String& text)
{
    for (UTF16Char c : text)
        if (!TypeChar(c))
            return false;
    return true;
}

long KeyboardAction::GetSerializeableKeyboardCodeFromOSKeyboardCode(short keyCode)
{
    // Without this test, -1 would match the first unused entry and be stored as 61.
    if (keyCode == -1)
        return 0;
    // The lowest number wins where a code appears twice: 18 stands at 65 and 66 and is written as
    // 65, while both numbers load as 18.
    for (long n = 1; n < 128; ++n)
        if (kSerializableKeys[n] == keyCode)
            return n;
    return 0;
}

short KeyboardAction::GetOSKeyboardCodeFromSerializeableKeyboardCode(long code)
{
    return code >= 1 && code <= 127 ? kSerializableKeys[code] : -1;
}

// Mapping by name keeps the numbers stored in scripts independent of the event class's own values.
KeyboardAction::ActionType KeyboardAction::ZarnuiKeyActionToAutomationKeyAction(int keyEventAction)
{
    switch (keyEventAction) {
    case ui::KeyboardEvent::kActionKeyDown: return kActionKeyDown;
    case ui::KeyboardEvent::kActionKeyUp: return kActionKeyUp;
    default: return kActionNone;
    }
}

// Typed characters and strokes have no single key event to match, so they give kActionNone.
int KeyboardAction::AutomationKeyActionToZarnuiKeyAction(ActionType type)
{
    switch (type) {
    case kActionKeyDown: return ui::KeyboardEvent::kActionKeyDown;
    case kActionKeyUp: return ui::KeyboardEvent::kActionKeyUp;
    default: return ui::KeyboardEvent::kActionNone;
    }
}

} // namespace automateui
} // namespace zarnui
