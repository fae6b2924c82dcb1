// ZARNWelcomeDlog: the host's start screen. A picture strip at the top holds
// a heading and the recently used items, a white band below it the large
// action buttons, a second picture strip at the bottom an optional exit
// button; the host may add keyboard commands. The host fills it, runs it
// once with ExecDlog and gets back the action id of what the user chose;
// for a recent item it then asks for the item's value with
// GetSelectedMRUItem. Code elsewhere in the host can ask whether a welcome
// screen runs and end it (TerminateRunningWelcomeScreen), from a timer or a
// button's handler.
//
// The pictures and button images are PNG resources of the host's resource
// manager, which must outlive the screen. The screen owns its dialog; once
// ExecDlog has returned the dialog is gone: adding buttons, items or keys
// then does nothing and a second ExecDlog answers 0 at once.
#pragma once

#include "PinxelTypes.h"
#include "ResourceManager.h"
#include "UI_CoreTypes.h"
#include "UI_KeyboardEvent.h"
#include "UI_MessageHandler.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <utility>
#include <vector>

namespace zarnui {

namespace ui {
class OS_Window;
}

namespace sharedui {

class ZARNWelcomeDlogImpl;

class ZARNUI_API ZARNWelcomeDlog {
public:
    // One keyboard command: the key, how it acts and exactly these modifier
    // keys (2 Shift, 4 Ctrl, 0x10 Alt; Caps Lock does not count) end the
    // screen with the action id. The first command added that matches wins.
    struct KeyCommand {
        long actionId;
        ui::KeyboardCode key;
        ui::KeyboardEvent::Action action;
        Flags<unsigned char> modifiers;
    };

    // The resources are borrowed; they and the parent window are required
    // (105/25). The screen draws with the parent's supplier, is owned by the
    // parent and is centred over it. A picture the resources lack leaves
    // its strip empty; one that does not decode raises the drawing layer's
    // error. The exit label shows only with an exit action id other than 0.
    ZARNWelcomeDlog(const utility::ResourceManager* resources, ui::OS_Window* parent, const UTF16String& title,
                    const UTF16String& topImage, const UTF16String& bottomImage, const UTF16String& exitLabel,
                    const UTF16String& heading);
    ~ZARNWelcomeDlog();

    ZARNWelcomeDlog(const ZARNWelcomeDlog&) = delete;
    ZARNWelcomeDlog& operator=(const ZARNWelcomeDlog&) = delete;

    // A button, right of those added before, that ends the screen with the
    // action id.
    void AddActionBtn(const UTF16String& text, const UTF16String& image, long actionId);
    // A button whose click only calls the handler; the screen stays open
    // unless the handler ends it (TerminateRunningWelcomeScreen).
    void AddActionBtn(const UTF16String& text, const UTF16String& image, const ui::UI_MessageFunctionP& handler);
    void AddKeyCommand(long actionId, ui::KeyboardCodeValue key, ui::KeyboardEvent::Action action,
                       Flags<unsigned char> modifiers);
    // One recent item per pair, one below the other: first = the value and
    // the tooltip, second = the text shown. Choosing one ends the screen
    // with the action id. A second list is placed from the top again, over
    // the first; nothing is removed. The truncation is one of the four
    // (105/25).
    void SetMRUList(const std::list<std::pair<UTF16String, UTF16String>>& items, long actionId,
                    pinxel::TextTruncation truncation);
    // The same with first = the tooltip, second.first = the value and
    // second.second = the text shown.
    void SetMRUList(const std::list<std::pair<UTF16String, std::pair<UTF16String, UTF16String>>>& items,
                    long actionId, pinxel::TextTruncation truncation);
    // 0 (the default) shows no exit button.
    void SetExitActionId(long actionId);

    // Lays the screen out, runs it modally and answers the action id of the
    // user's choice: 0 when the close box ended it and nothing set an id.
    long ExecDlog();
    // The value of the recent item chosen, when ExecDlog answered the recent
    // items' action id; otherwise item is left as it was. Before any
    // SetMRUList there is no such id, so that a close box answering 0 keeps
    // the host's string.
    void GetSelectedMRUItem(UTF16String& item) const;

    // True while an ExecDlog runs.
    static bool WelcomeScreenIsRunning();
    // Ends the running screen; its ExecDlog answers the action id. Nothing
    // when none runs.
    static void TerminateRunningWelcomeScreen(long actionId);

private:
    typedef boost::shared_ptr<boost::function<bool(const ui::KeyboardEvent&)>> KeyHandlerP;

    bool HandleKeyCommand(const ui::KeyboardEvent& event);
    void ActionButtonChanged(ui::UI_Message* message);
    void MRUItemChanged(ui::UI_Message* message);
    void ExitButtonChanged(ui::UI_Message* message);
    struct RecentItem {
        UTF16String tooltip;
        UTF16String value;
        UTF16String text;
    };
    void SetRecentItems(const std::vector<RecentItem>& items, long actionId, pinxel::TextTruncation truncation);
    void AddRecentItem(const RecentItem& item, float top, pinxel::TextTruncation truncation);
    void Listen(const ui::UI_MessageFunctionP& listener);

    intrusive_ptr<ZARNWelcomeDlogImpl> mDialog;
    intrusive_ptr<ui::OS_Window> mParent;
    long mExitActionId;
    long mMRUActionId;
    // The id's default 0 is also what the close box answers: only an id the
    // host gave can match an answer.
    bool mHasMRUActionId;
    long mResultActionId;
    UTF16String mSelectedMRUItem;
    const utility::ResourceManager* mResources; // borrowed
    std::vector<KeyCommand> mKeyCommands;
    bool mRan;
    // The listeners this screen gave its buttons and dialog, emptied when it
    // goes: a button kept by someone else never calls a screen that is gone.
    SharedFunctions<ui::UI_MessageFunctionP> mListeners;
    SharedFunctions<KeyHandlerP> mKeyHandlers;
};

} // namespace sharedui
} // namespace zarnui
