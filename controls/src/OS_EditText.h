// OS_EditText: the platform-neutral face of the native edit window that every
// text field of the library types into. It is a native window node with the
// edit flags, the text and background colours, the keyboard rules that turn
// Return, keypad Enter, Esc, Tab and the Ctrl shortcuts into edit actions,
// and a list of listeners told of every edit action. Its owner (the text
// edit) holds it through an intrusive pointer; CreateOSEditText makes the
// platform's implementation.
#pragma once

#include "OS_Window.h"
#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>

namespace zarnui {
namespace controls {

// Edit flags, fixed when the edit is made.
enum EditTextFlag : unsigned long {
    kEditTextMultiline = 1,   // Return inserts a line ending
    kEditTextHScroll = 2,     // scrolls sideways; a scroll bar only when multi-line
    kEditTextVScroll = 4,     // scrolls up and down; a scroll bar only when multi-line
    kEditTextTabInserts = 8,  // Tab inserts a tab character instead of moving the focus
    kEditTextIgnoreTab = 16   // Tab is left to the ancestors
};

enum EditTextAlignment {
    kEditTextAlignLeft = 0,
    kEditTextAlignCenter = 1,
    kEditTextAlignRight = 2
};

// What an edit tells its listeners.
enum TextEditAction {
    kTextEditFocusGained = 0, // an edit session begins; the text is saved for Esc
    kTextEditChanged = 1,     // typing, Cut, Paste, Esc restoring the saved text
    kTextEditFocusLost = 2,   // the session ends
    kTextEditCommit = 3,      // Return in a single-line edit, or keypad Enter
    kTextEditCancel = 4       // Esc
};

class UI_NumberEdit;

class ZARNUI_API OS_EditText : public ui::OS_Window {
public:
    typedef boost::function<void(TextEditAction, OS_EditText*)> ChangeFunction;
    typedef boost::shared_ptr<ChangeFunction> ChangeFunctionP;
    typedef std::pair<int, int> Selection; // (start, end) in UTF-16 units

    // Node id "OS_EditText"; black text on white.
    explicit OS_EditText(Flags<unsigned long> flags);
    ~OS_EditText() override;

    // --- UI_Node ------------------------------------------------------------------------
    // Return, keypad Enter, Esc, Tab and Ctrl+A/C/X/V; what is not taken
    // goes on to the ancestors and then to the native edit.
    bool UI_DoKeyboardEvent(ui::UI_Node* node, const ui::KeyboardEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_GainKeyboardFocus() override = 0;

    // --- text -----------------------------------------------------------------------------
    virtual UTF16String GetText() const = 0;
    // Text set by program sends no edit action. Zero characters are dropped:
    // a native edit cannot hold them and would cut the text there.
    virtual void SetText(const UTF16String& text) = 0;
    // The caret goes to the end and the text is inserted there.
    virtual void AppendText(const UTF16String& text) = 0;
    // A family (required, 105/25) and a size in pixels (finite, not negative,
    // 105/25), rounded to whole pixels; style "Bold", "Italic",
    // "Bold Italic" or none (null), compared exactly.
    virtual void SetFont(const unsigned short* family, float size, const UTF16String* style) = 0;

    // --- editing --------------------------------------------------------------------------
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
    virtual bool CanPaste() const = 0;
    virtual void Paste() = 0;
    virtual bool CanCopy() const = 0;
    virtual void Copy() = 0;
    virtual bool CanCut() const = 0;
    virtual void Cut() = 0;
    virtual bool CanDelete() const = 0;
    virtual void Delete() = 0;
    virtual void SelectAll() = 0;
    // Replaces the selection by a zero-terminated text; null inserts nothing.
    virtual void ReplaceSelection(const unsigned short* text);
    virtual void SetSelection(const Selection& selection) = 0;
    virtual Selection GetSelection() const = 0;

    // --- looks ----------------------------------------------------------------------------
    // Channels finite (105/25); alpha is ignored on screen.
    virtual void SetColors(const pinxel::ColorRGBA& text, const pinxel::ColorRGBA& background);
    virtual void GetColors(pinxel::ColorRGBA& text, pinxel::ColorRGBA& background) const;
    // On with a mask character; off shows the text again.
    virtual void SetPasswordMode(bool on, unsigned short mask) = 0;
    virtual void SetReadOnlyMode(bool readOnly) = 0;
    virtual void ScrollToEnd() = 0;
    // Inner margins in pixels, each in [0, 65535] (105/25).
    virtual void SetMargins(long left, long right) = 0;

    // 11 pixels.
    static float GetDefaultFontSize();
    // The theme's text-edit font.
    static UTF16String GetDefaultFontName();

    Flags<unsigned long> GetEditTextFlags() const { return mFlags; }
    // Tells the listeners the text changed (action 1).
    void SendChangeNotification();
    // The list is not owned: a listener whose callable is emptied drops out.
    // Null is refused (105/25).
    void NotifyWhenChanged(const ChangeFunctionP& listener);

protected:
    // Action 0 saves the text first; the node stays alive while the listeners
    // run, so one may drop the last outside reference.
    virtual void SendTextEditAction(TextEditAction action);

    // The text the current session began with.
    const UTF16String& GetSavedText() const { return mSavedText; }

    // The number edit reports the actions of its own keys.
    friend class UI_NumberEdit;

private:
    Flags<unsigned long> mFlags;
    pinxel::ColorRGBA mTextColor;
    pinxel::ColorRGBA mBackgroundColor;
    SharedFunctions<ChangeFunctionP> mChangeFunctions;
    UTF16String mSavedText;
};

// The platform's native edit window: a borderless popup until it has a parent,
// then a child window of the host holding the native edit control. Raises
// 103/4 when the native edit cannot be made. The alignment is one of the
// three (105/25).
ZARNUI_API intrusive_ptr<OS_EditText> CreateOSEditText(Flags<unsigned long> flags, EditTextAlignment alignment);

} // namespace controls
} // namespace zarnui
