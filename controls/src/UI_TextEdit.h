// UI_TextEdit: the library's text field. It draws its own rounded frame and
// carries the native edit window inside it (child 0, an OS sub-view
// adapter); child 1 is an add-on area at its right end for extra sub-views
// such as a clear button. The native edit's actions become the control
// protocol: an edit session is one interactive change (begin, continue per
// change, finish or cancel) followed by one value-changed message, and a
// commit or cancel is also told to the edit-end listeners. An unknown value
// shows a placeholder text ("?"), and the native font follows the zoom of
// the control's ancestors. The control owns its native edit; listeners are
// shared, not owned.
#pragma once

#include "OS_EditText.h"
#include "UI_ControlView.h"
#include "UI_NodeManager.h"
#include "UI_TextControlBase.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>

namespace zarnui {

namespace ui {
class UI_OSSubViewAdapter;
}

namespace controls {

// How an edit session ended, as the edit-end listeners hear it.
enum TextEditSessionEnd { kTextEditSessionCommitted = 0, kTextEditSessionCancelled = 1 };

class UI_TextEdit;
typedef boost::function<void(TextEditSessionEnd, UI_TextEdit*)> TextEditEndFunction;
typedef boost::shared_ptr<TextEditEndFunction> TextEditEndFunctionP;

class ZARNUI_API UI_TextEdit : public UI_InteractiveControlView, public UI_TextControlBase {
public:
    // The edit flags and the alignment are the native edit's, fixed for the
    // control's life. A native edit that cannot be made raises its error
    // (103/4) out of the constructor.
    UI_TextEdit(Flags<unsigned long> flags, EditTextAlignment alignment);
    ~UI_TextEdit() override;

    // --- text ------------------------------------------------------------------------------
    // Every forwarding call raises "Invalid type conversion." (105/21) when
    // child 0 is not the adapter of a native edit.
    UTF16String GetValue() const;
    // Sets the native text without an edit action; a multi-line edit gets
    // the platform's line endings. Zero characters are dropped first: the
    // native edit would cut the text at the first one.
    void SetValue(const UTF16String& text);
    void AppendText(const UTF16String& text);
    // A null text inserts nothing.
    void ReplaceSelection(const unsigned short* text);
    void SetSelection(std::pair<int, int> selection);
    std::pair<int, int> GetSelection() const;
    void SelectAll();
    void ScrollToEnd();

    bool CanUndo() const;
    void Undo();
    bool CanRedo() const;
    void Redo();
    bool CanPaste() const;
    void Paste();
    bool CanCopy() const;
    void Copy();
    bool CanCut() const;
    void Cut();
    bool CanDelete() const;
    void Delete();

    void SetPasswordMode(bool on, unsigned short mask);
    // The native edit hides what is typed (it has a mask character).
    bool IsPasswordMode() const;
    void SetReadOnlyMode(bool readOnly);
    void SetMargins(long left, long right);

    // --- looks -----------------------------------------------------------------------------
    // The name is required and the size finite and not negative (105/25); a
    // null style keeps the stored one. The native edit hears of it only
    // when something differs or the zoom changed the size it was sent.
    void SetFont(const unsigned short* name, float size, const UTF16String* style);
    void GetFont(UTF16String& name, UTF16String& style, float& size) const;

    void SetDisplayBorder(bool display);
    bool ShouldDisplayBorder() const { return mDisplayBorder; }
    // Finite and not negative (105/25); the native edit moves clear of the
    // new corners at once.
    void SetCornerRadius(float radius);
    float GetCornerRadius() const { return mCornerRadius; }
    // Stored only: the next time the value becomes unknown shows it.
    void SetUnknownStateText(const UTF16String& text) { mUnknownStateText = text; }
    const UTF16String& GetUnknownStateText() const { return mUnknownStateText; }

    Flags<unsigned long> GetFlags() const;
    bool IsMultiline() const;

    // Edit-end listeners are told of every commit (Return, keypad Enter)
    // and cancel (Esc), in the order they were added.
    void NotifyWhenEditEnds(const TextEditEndFunctionP& listener);

    // The frame painter: nothing with the border off; the add-on width is
    // not used. The context is required and the rect finite (105/25).
    static void Draw(Flags<unsigned long> state, bool border, float cornerRadius, float addonWidth,
                     const RectT<float>& rect, pinxel::Pinxel* context);

    // --- UI_TextControlBase ----------------------------------------------------------------
    void SetLabelText(const UTF16String& text) override;
    UTF16String GetLabelText() const override { return GetValue(); }
    RectT<float> GetLabelTextRect() const override;
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    void SetFontName(const UTF16String& name) override;
    UTF16String GetFontName() const override { return mFontName; }
    void SetFontStyleName(const UTF16String& style) override;
    UTF16String GetFontStyleName() const override { return mFontStyleName; }

    // --- UI_Node ---------------------------------------------------------------------------
    void UI_Draw(pinxel::Pinxel* context) const override;
    // A mouse-down on anything but a text edit's own tree ends the session
    // of this control; never consumed.
    bool UI_DoPreMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool leaf) const override;
    // A multi-line edit keeps Return and keypad Enter from its ancestors.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return true; }
    bool UI_GainKeyboardFocus() override;
    void UI_SizeChanged(const RectT<float>& rect) override;
    void UI_DisabledStateChanged() override;
    void UI_NodeChanged(NodeChange change) override;
    bool UI_DisplaysToolTipForChild(const ui::UI_Node*) const override { return true; }

protected:
    void KnownValueStateChanged() override;
    // Called after every SetValue with the text as given.
    virtual void SetValueOverride(const UTF16String&) {}

    // A plain store: the next size change lays the add-on area out.
    void SetAddonSubviewWidth(float width) { mAddonWidth = width; }
    float GetAddonSubviewWidth() const { return mAddonWidth; }
    ui::UI_SubView* GetAddonSubView() const { return mAddonSubView.get(); }
    OS_EditText* GetTextEdit();
    const OS_EditText* GetTextEdit() const;
    ui::UI_OSSubViewAdapter* GetTextEditContainer();
    const ui::UI_OSSubViewAdapter* GetTextEditContainer() const;

    // Turns one action of the native edit into the control protocol.
    void TextMessageNotify(TextEditAction action, OS_EditText* edit);
    void SendTextEditSessionEnd(TextEditSessionEnd end);
    void UpdateColors();

private:
    void ThemeChanged() { UpdateColors(); }
    void EndSession(TextEditAction action);
    void ReleaseNativeFocus();

    float mFontSize;
    float mSentFontSize;
    bool mDisplayBorder;
    UTF16String mFontName;
    long mReentryCount;
    UTF16String mFontStyleName;
    ScopedPtr<ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> mMouseFilter;
    intrusive_ptr<ui::UI_SubView> mAddonSubView;
    float mAddonWidth;
    float mCornerRadius;
    bool mWasUnknown;
    bool mUntouched;
    UTF16String mUnknownStateText;
    SharedFunctions<TextEditEndFunctionP> mEditEndListeners;
    SharedFunctions<ui::ThemeChangedFunctionP> mThemeChangedFunctions;
    // Holds the native edit's listener and empties it with the control: the
    // native edit may outlive the control while it notifies.
    SharedFunctions<OS_EditText::ChangeFunctionP> mEditListenerHolder;
};

} // namespace controls
} // namespace zarnui
