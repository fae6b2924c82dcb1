// One key action with its characters, and the identity of a key as shortcuts
// compare it.
#pragma once

#include "OS_Event.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <vector>

namespace zarnui {
namespace ui {

// The library's control codes: keys that have no printable character.
enum KeyboardCodeValue : std::uint32_t {
    kKeySpace = 1,
    kKeyBackspace = 2,
    kKeyTab = 3,
    kKeyReturn = 4,
    kKeyEnter = 5,   // Enter of the numeric keypad
    kKeyEscape = 6,
    kKeyF1 = 7,
    kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11, kKeyF12,
    kKeyF13, kKeyF14, kKeyF15, kKeyF16, kKeyF17, kKeyF18, kKeyF19, kKeyF20, kKeyF21, kKeyF22,
    kKeyF23,
    kKeyF24 = 30,
    kKeyPrintScreen = 31,
    kKeyScrollLock = 32,
    kKeyPause = 33,
    kKeyInsert = 34,
    kKeyDelete = 35,
    kKeyHome = 36,
    kKeyEnd = 37,
    kKeyPageUp = 38,
    kKeyPageDown = 39,
    kKeyHelp = 40,
    kKeyClear = 41,
    kKeyLeft = 42,
    kKeyRight = 43,
    kKeyUp = 44,
    kKeyDown = 45,
    kKeyNumLock = 46,
    kKeyControl = 47,
    kKeyAlt = 48,
    // 49 is not used.
    kKeyShift = 50,
    kKeyCapsLock = 51,
    kKeyApplication = 52,   // the context-menu key
    kKeyNone = 0xFFFF
};

// A key for shortcut comparison: a printable character or a control code,
// possibly marked as coming from the numeric keypad.
class KeyboardCode {
public:
    static constexpr std::uint32_t kPrintable = 0x80000000u;
    static constexpr std::uint32_t kExtended = 0x40000000u;

    KeyboardCode() : mValue(kKeyNone) {}
    KeyboardCode(std::uint32_t value) : mValue(value) {}

    // A character 0 gives no key.
    static KeyboardCode CreateFromKeyboardChar(unsigned short ch, bool extended)
    {
        if (ch == 0)
            return KeyboardCode();
        return KeyboardCode(ch | kPrintable | (extended ? kExtended : 0u));
    }
    static KeyboardCode CreateFromControlCode(unsigned short code, bool extended)
    {
        return KeyboardCode(code | (extended ? kExtended : 0u));
    }

    bool IsPrintable() const { return (mValue & kPrintable) != 0; }
    bool IsExtended() const { return (mValue & kExtended) != 0; }
    unsigned short GetCharacter() const { return static_cast<unsigned short>(mValue & 0xFFFF); }
    unsigned short GetControlCode() const { return static_cast<unsigned short>(mValue & 0xFFFF); }
    std::uint32_t GetValue(bool withExtended) const { return withExtended ? mValue : (mValue & ~kExtended); }

    bool operator==(const KeyboardCode& o) const { return mValue == o.mValue; }
    bool operator!=(const KeyboardCode& o) const { return mValue != o.mValue; }
    // Codes sort in descending order of value.
    bool operator<(const KeyboardCode& o) const { return mValue > o.mValue; }
    bool operator>(const KeyboardCode& o) const { return mValue < o.mValue; }
    bool operator<=(const KeyboardCode& o) const { return mValue >= o.mValue; }
    bool operator>=(const KeyboardCode& o) const { return mValue <= o.mValue; }

private:
    std::uint32_t mValue;
};

class ZARNUI_API KeyboardEvent {
public:
    enum Action {
        kActionNone = 0,   // made from a bare native event
        kActionKeyDown = 1,
        kActionKeyUp = 2,
        kActionKeyChar = 3,
        kActionKeyDeadChar = 4
    };

    // osCode: the platform's virtual-key code, negated for extended keys.
    // Characters below 32 become 0: the control code identifies those keys.
    KeyboardEvent(Action action, unsigned short character, short osCode, Flags<unsigned char> modifiers,
                  bool repeat, const OS_Event& osEvent);
    // A character event without a key (OS code -1).
    KeyboardEvent(const std::vector<unsigned short>& characters, Flags<unsigned char> modifiers, bool repeat,
                  const OS_Event& osEvent);
    explicit KeyboardEvent(const OS_Event& osEvent);
    KeyboardEvent(const KeyboardEvent& other);
    KeyboardEvent& operator=(const KeyboardEvent& other);
    virtual ~KeyboardEvent();

    Action GetAction() const { return mAction; }
    bool IsActionKeyDown() const { return mAction == kActionKeyDown; }
    bool IsActionKeyUp() const { return mAction == kActionKeyUp; }
    bool IsActionKeyChar() const { return mAction == kActionKeyChar; }
    bool IsActionKeyDeadChar() const { return mAction == kActionKeyDeadChar; }
    // An index outside [0, count) is a contract violation (105/25).
    unsigned short GetCharacter(int index) const;
    int GetNumCharacters() const { return static_cast<int>(mCharacters.size()); }
    short GetOSCode() const { return mOSCode; }
    Flags<unsigned char> GetModKey() const { return mModifiers; }
    bool IsRepeat() const { return mRepeat; }
    const OS_Event& GetOSEvent() const { return mOSEvent; }

    // The control code of the key, else its shortcut character; computed
    // once.
    KeyboardCode GetCode() const;
    // All 32 bits, the keypad mark included.
    bool CompareCode(const KeyboardCode& code) const;
    // The key and exactly these modifiers; Caps Lock is ignored.
    bool CompareShortcut(const KeyboardCode& code, Flags<unsigned char> modifiers) const;
    // The upper-case unshifted character of the key in a layout with a Latin
    // shortcut alphabet, so shortcuts match whatever the layout's language.
    unsigned short GetShortcutCharacter() const;

    // kKeyNone when the key has no control code.
    static unsigned short GetControlCode(short osCode);
    // Keys of the numeric keypad (navigation keys with Num Lock off, digits,
    // operators, Num Lock itself).
    static bool IsExtendedOSCode(short osCode);

protected:
    void ValidateKeyChars();

private:
    Action mAction;
    std::vector<unsigned short> mCharacters;
    short mOSCode;
    Flags<unsigned char> mModifiers;
    bool mRepeat;
    OS_Event mOSEvent;
    mutable unsigned short mShortcutCharacter;   // 0: not computed
    mutable std::uint32_t mCode;                 // kKeyNone: not computed
};

} // namespace ui
} // namespace zarnui
