// KeyboardAction: a key going down or up, a key stroke or a typed
// character, recorded from the key events the node tree receives and played
// by injecting the key into the platform's input stream (it goes to whatever
// window has the keyboard focus then). Key codes are the platform's
// virtual-key codes, negated for keys that carry the extended-key flag.
#pragma once

#include "Action.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace ui {
class KeyboardEvent;
}

namespace automateui {

class ZARNUI_API KeyboardAction : public Action {
public:
    // The values are stored in scripts ("KeyboardActionType").
    enum ActionType : std::int32_t {
        kActionNone = 0,
        kActionKeyDown = 1,
        kActionKeyUp = 2,
        kActionTypeChar = 3,  // types the character as on a United States keyboard
        kActionKeyStroke = 4  // key down, then key up
    };

    // Type 0, key code 0, character 0.
    KeyboardAction();
    KeyboardAction(const KeyboardAction& other);
    ~KeyboardAction() override;

    ActionType GetActionType() const { return mActionType; }
    void SetActionType(ActionType type) { mActionType = type; }
    short GetKeyboardCode() const { return mKeyboardCode; }
    void SetKeyboardCode(short code) { mKeyboardCode = code; }
    unsigned short GetKeyboardChar() const { return mKeyboardChar; }
    void SetKeyboardChar(unsigned short character) { mKeyboardChar = character; }

    // Fills the action from a key event at node: timestamp, the node's path,
    // the type (key down and up; anything else gives 0) and the key code;
    // a key that an input-method editor processed (code 229) is recorded as
    // the key its scan code names. The character is left as it is.
    bool RecordInto(double seconds, const ui::UI_Node* node, const ui::KeyboardEvent& event);

    using Action::PlayAgainstNode;
    // Plays by type; false for type 0 or an unknown one.
    bool PlayWithoutNode() override;
    // A null node plays nothing; otherwise as PlayWithoutNode (the node must
    // exist, the key goes where the platform sends keys).
    bool PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node) override;

    // "KeyboardAction" with "KeyboardActionType", "OsKeyboardCode" (the
    // serialisable code) and "KeyboardCharacter".
    bool Serialize(zarncore::PropList& event) const override;
    bool Deserialize(const zarncore::PropList& event) override;

    // Injection, one record each; true when the platform took it.
    static bool PerformKeyDown(short keyCode);
    static bool PerformKeyUp(short keyCode);
    // Key down, and key up when the down was taken; true when both were.
    static bool PerformKeyStroke(short keyCode);
    // Characters 32 to 126, typed as on the United States layout (Shift
    // around the key where that layout needs it); true when every record
    // was taken. Any other character types nothing and answers false.
    static bool TypeChar(unsigned short character);
    // TypeChar for each character until one answers false; empty text
    // answers true.
    static bool TypeText(const UTF16String& text);

    // The scripts' key codes: a number from 1 to 127 that stands for a
    // platform key code, 0 for a key outside the table (and for -1). The
    // reverse gives -1 outside 1 to 127 and for the unused numbers.
    static long GetSerializeableKeyboardCodeFromOSKeyboardCode(short keyCode);
    static short GetOSKeyboardCodeFromSerializeableKeyboardCode(long code);

    // Key down and key up map to themselves, everything else to 0.
    static ActionType ZarnuiKeyActionToAutomationKeyAction(int keyEventAction);
    static int AutomationKeyActionToZarnuiKeyAction(ActionType type);

protected:
    // Rewrites an event whose key code is 229 with the key its scan code
    // (bits 16 to 23 of the native message's second parameter) names.
    static void TranslateKeyboardEventForUnicodeText(ui::KeyboardEvent& event);

private:
    ActionType mActionType;
    short mKeyboardCode;
    unsigned short mKeyboardChar;
};

} // namespace automateui
} // namespace zarnui
