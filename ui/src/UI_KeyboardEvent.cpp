#include "UI_KeyboardEvent.h"

#include "OS_ModifierKeys.h"

#include <windows.h>

#include <cstdio>

namespace zarnui {
namespace ui {

namespace {

// The ANSI code page of a language, 0 when the system does not know it.
int GetLocaleAnsiCodePage(WORD language)
{
    char text[10] = {};
    int codePage = 0;
    if (GetLocaleInfoA(language, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof(text)) == 0 || text[0] == 0)
        return 0;
    if (std::sscanf(text, "%d", &codePage) != 1)
        return 0;
    return codePage;
}

// The thread's layout when its language writes shortcuts with Latin letters
// (or is an East Asian layout whose keys carry them), else US English.
HKL GetShortcutKeyboardLayout()
{
    HKL layout = GetKeyboardLayout(0);
    switch (GetLocaleAnsiCodePage(LOWORD(reinterpret_cast<ULONG_PTR>(layout)))) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1200:
    case 1250:
    case 1252:
    case 1254:
    case 1257:
        return layout;
    default:
        return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(1033));
    }
}

// Characters whose own value is their shortcut, and keys whose character is
// taken as it came.
bool KeepsItsCharacter(unsigned short ch, short osCode)
{
    switch (ch) {
    case 0:
    case 1:
    case 4:
    case 8:
    case 9:
    case 11:
    case 12:
    case 28:
    case 29:
    case 30:
    case 31:
    case 127:
        return true;
    default:
        break;
    }
    switch (osCode) {
    case 65:   // A
    case 67:   // C
    case 69:   // E
    case 75:   // K
    case 78:   // N
    case 82:   // R to Y
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89:
    case 91:   // the Windows keys
    case 92:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyboardEvent::KeyboardEvent(Action action, unsigned short character, short osCode,
                             Flags<unsigned char> modifiers, bool repeat, const OS_Event& osEvent)
    : mAction(action), mCharacters(1, character), mOSCode(osCode), mModifiers(modifiers), mRepeat(repeat),
      mOSEvent(osEvent), mShortcutCharacter(0), mCode(kKeyNone)
{
    ValidateKeyChars();
}

KeyboardEvent::KeyboardEvent(const std::vector<unsigned short>& characters, Flags<unsigned char> modifiers,
                             bool repeat, const OS_Event& osEvent)
    : mAction(kActionKeyChar), mCharacters(characters), mOSCode(-1), mModifiers(modifiers), mRepeat(repeat),
      mOSEvent(osEvent), mShortcutCharacter(0), mCode(kKeyNone)
{
    ValidateKeyChars();
}

KeyboardEvent::KeyboardEvent(const OS_Event& osEvent)
    : mAction(kActionNone), mCharacters(1, 0), mOSCode(-1), mRepeat(false), mOSEvent(osEvent),
      mShortcutCharacter(0), mCode(kKeyNone)
{
}

KeyboardEvent::KeyboardEvent(const KeyboardEvent& other) = default;
KeyboardEvent& KeyboardEvent::operator=(const KeyboardEvent& other) = default;
KeyboardEvent::~KeyboardEvent() = default;

unsigned short KeyboardEvent::GetCharacter(int index) const
{
    ZARN_REQUIRE(index >= 0 && index < GetNumCharacters());
    return mCharacters[index];
}

void KeyboardEvent::ValidateKeyChars()
{
    for (unsigned short& ch : mCharacters) {
        if (ch < 0x20)
            ch = 0;
    }
}

KeyboardCode KeyboardEvent::GetCode() const
{
    if (mCode != kKeyNone)
        return KeyboardCode(mCode);
    const bool extended = IsExtendedOSCode(mOSCode);
    const unsigned short control = GetControlCode(mOSCode);
    if (control != kKeyNone) {
        mCode = KeyboardCode::CreateFromControlCode(control, extended).GetValue(true);
    } else {
        // Creating from character 0 gives no key.
        mCode = KeyboardCode::CreateFromKeyboardChar(GetShortcutCharacter(), extended).GetValue(true);
    }
    return KeyboardCode(mCode);
}

bool KeyboardEvent::CompareCode(const KeyboardCode& code) const
{
    return GetCode() == code;
}

bool KeyboardEvent::CompareShortcut(const KeyboardCode& code, Flags<unsigned char> modifiers) const
{
    Flags<unsigned char> own = mModifiers;
    own.Clear(utility::kModKeyCapsLock);
    return GetCode() == code && modifiers.Get() == own.Get();
}

unsigned short KeyboardEvent::GetShortcutCharacter() const
{
    if (mShortcutCharacter != 0)
        return mShortcutCharacter;
    const unsigned short ch = mCharacters.empty() ? 0 : mCharacters[0];
    unsigned short result = ch;
    if (!KeepsItsCharacter(ch, mOSCode)) {
        const HKL layout = GetShortcutKeyboardLayout();
        UINT mapped = 0;
        bool haveKey = true;
        if (mOSCode != 0) {
            // The code is negated for extended keys; the layout knows the key
            // by its virtual-key code.
            const int vk = mOSCode < 0 ? -int(mOSCode) : int(mOSCode);
            mapped = MapVirtualKeyExW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR, layout);
        } else {
            const SHORT scan = VkKeyScanExW(static_cast<WCHAR>(ch), layout);
            if ((scan & 0xFFFF) == 0xFFFF)
                haveKey = false;
            else
                mapped = MapVirtualKeyExW(LOBYTE(scan), MAPVK_VK_TO_CHAR, layout);
        }
        if (haveKey && mapped != 0) {
            const ULONG_PTR single = mapped & 0xFFFF;
            result = static_cast<unsigned short>(
                reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(single))) & 0xFFFF);
        }
    }
    mShortcutCharacter = result;
    return result;
}

unsigned short KeyboardEvent::GetControlCode(short osCode)
{
    // Keys whose extended form means another key than the plain one.
    switch (osCode) {
    case -1: return kKeyClear;   // made from characters: no key
    case -13: return kKeyEnter;
    case -44: return kKeyPrintScreen;
    case -93: return kKeyApplication;
    case -144: return kKeyNumLock;
    default: break;
    }
    // Every other key maps alike with and without the extended flag.
    switch (osCode < 0 ? -int(osCode) : int(osCode)) {
    case VK_SPACE: return kKeySpace;
    case VK_BACK: return kKeyBackspace;
    case VK_TAB: return kKeyTab;
    case VK_RETURN: return kKeyReturn;
    case VK_ESCAPE: return kKeyEscape;
    case VK_F1: return kKeyF1;
    case VK_F2: return kKeyF2;
    case VK_F3: return kKeyF3;
    case VK_F4: return kKeyF4;
    case VK_F5: return kKeyF5;
    case VK_F6: return kKeyF6;
    case VK_F7: return kKeyF7;
    case VK_F8: return kKeyF8;
    case VK_F9: return kKeyF9;
    case VK_F10: return kKeyF10;
    case VK_F11: return kKeyF11;
    case VK_F12: return kKeyF12;
    case VK_F13: return kKeyF13;
    case VK_F14: return kKeyF14;
    case VK_F15: return kKeyF15;
    case VK_F16: return kKeyF16;
    case VK_F17: return kKeyF17;
    case VK_F18: return kKeyF18;
    case VK_F19: return kKeyF19;
    case VK_F20: return kKeyF20;
    case VK_F21: return kKeyF21;
    case VK_F22: return kKeyF22;
    case VK_F23: return kKeyF23;
    case VK_F24: return kKeyF24;
    case VK_SCROLL: return kKeyScrollLock;
    case VK_PAUSE: return kKeyPause;
    case VK_INSERT: return kKeyInsert;
    case VK_DELETE: return kKeyDelete;
    case VK_HOME: return kKeyHome;
    case VK_END: return kKeyEnd;
    case VK_PRIOR: return kKeyPageUp;
    case VK_NEXT: return kKeyPageDown;
    case VK_HELP: return kKeyHelp;
    case VK_CLEAR: return kKeyClear;
    case VK_LEFT: return kKeyLeft;
    case VK_RIGHT: return kKeyRight;
    case VK_UP: return kKeyUp;
    case VK_DOWN: return kKeyDown;
    case VK_CONTROL: return kKeyControl;
    case VK_MENU: return kKeyAlt;
    case VK_SHIFT: return kKeyShift;
    case VK_CAPITAL: return kKeyCapsLock;
    default: return kKeyNone;
    }
}

bool KeyboardEvent::IsExtendedOSCode(short osCode)
{
    switch (osCode) {
    // Keypad navigation with Num Lock off: these come without the extended
    // flag, unlike the dedicated block.
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    // Keypad digits and operators.
    case VK_NUMPAD0:
    case VK_NUMPAD1:
    case VK_NUMPAD2:
    case VK_NUMPAD3:
    case VK_NUMPAD4:
    case VK_NUMPAD5:
    case VK_NUMPAD6:
    case VK_NUMPAD7:
    case VK_NUMPAD8:
    case VK_NUMPAD9:
    case VK_MULTIPLY:
    case VK_ADD:
    case VK_SUBTRACT:
    case VK_DECIMAL:
    case -VK_DIVIDE:
    case -VK_NUMLOCK:
        return true;
    default:
        return false;
    }
}

} // namespace ui
} // namespace zarnui
