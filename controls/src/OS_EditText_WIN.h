// The Windows native edit window. OS_EditText_WIN is a borderless popup
// without activation (the "OS_EditTextContainer") that becomes a child window
// of the host once it has a parent; it answers the edit's colour messages and
// its change notifications, and holds exactly one child node,
// OS_EditTextItem_WIN: the native "EDIT" control, subclassed so that its
// messages pass through the node tree before they reach the control's own
// procedure. CreateOSEditText makes them; the owner holds the container.
#pragma once

#include "OS_EditText.h"

struct HFONT__;
struct HBRUSH__;

namespace zarnui {
namespace controls {

class OS_EditTextItem_WIN;

class ZARNUI_API OS_EditText_WIN : public OS_EditText {
public:
    // Raises 103/4 when the native edit cannot be made; nothing is left.
    OS_EditText_WIN(Flags<unsigned long> flags, EditTextAlignment alignment);
    // Hides the edit and deletes the background brush.
    ~OS_EditText_WIN() override;

    // --- UI_Node --------------------------------------------------------------------------
    void UI_SetParent(ui::UI_Container* container) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    // The edit takes the focus with all its text selected; false without it.
    bool UI_GainKeyboardFocus() override;
    void UI_SizeChanged(const RectT<float>& rect) override;
    void UI_HandleOSEvent(ui::OS_Event* event) override;
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override;
    void UI_SynchronizeParent() override;
    void UI_SetLocalRect(const RectT<long>& rect) override;
    // Edges rounded to the nearest pixel, halves away from zero; the float
    // rectangle is kept and applied again after a change of parent.
    void UI_SetLocalRectF(const RectT<float>& rect) override;

    // --- OS_EditText ----------------------------------------------------------------------
    UTF16String GetText() const override;
    void SetText(const UTF16String& text) override;
    void AppendText(const UTF16String& text) override;
    void SetFont(const unsigned short* family, float size, const UTF16String* style) override;
    bool CanUndo() const override;
    void Undo() override;
    bool CanRedo() const override;
    void Redo() override;
    bool CanPaste() const override;
    void Paste() override;
    bool CanCopy() const override;
    void Copy() override;
    bool CanCut() const override;
    void Cut() override;
    bool CanDelete() const override;
    void Delete() override;
    void SelectAll() override;
    void ReplaceSelection(const unsigned short* text) override;
    void SetSelection(const Selection& selection) override;
    Selection GetSelection() const override;
    void SetColors(const pinxel::ColorRGBA& text, const pinxel::ColorRGBA& background) override;
    void SetPasswordMode(bool on, unsigned short mask) override;
    void SetReadOnlyMode(bool readOnly) override;
    void ScrollToEnd() override;
    void SetMargins(long left, long right) override;

    // Child 0; a missing child or one of another class raises 105/21.
    OS_EditTextItem_WIN* GetItem();
    const OS_EditTextItem_WIN* GetItem() const;

protected:
    // Nothing is sent while text is set by program or the parent is
    // synchronised.
    void SendTextEditAction(TextEditAction action) override;

private:
    friend class OS_EditTextItem_WIN;

    long RespondToColorMessage(void* dc);

    RectT<float> mLocalRect;
    HBRUSH__* mBackgroundBrush;
    long mReentryCount;
};

// The native "EDIT" control of an OS_EditText_WIN, its only child.
class ZARNUI_API OS_EditTextItem_WIN : public ui::OS_Window {
public:
    // Raises 103/4 without a container or when the control cannot be made.
    OS_EditTextItem_WIN(OS_EditText_WIN* container, Flags<unsigned long> flags, EditTextAlignment alignment);
    // Deletes the font and destroys the control through its own procedure,
    // which frees what the control keeps.
    ~OS_EditTextItem_WIN() override;

    // --- UI_Node --------------------------------------------------------------------------
    // A left-button press goes to the control at once, which places the
    // caret and starts a selection.
    bool UI_DoMouseEvent(ui::UI_Node* node, const ui::MouseEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    // The tree first; what it leaves goes to the control's own procedure.
    void UI_HandleOSEvent(ui::OS_Event* event) override;
    // Character events climb to the edit window, where the keyboard rules are.
    bool UI_DispatchKeyboardCharEventToParent() override { return true; }
    // Tells the edit window that a session begins or ends.
    void UI_FocusChanged() override;

    virtual void SetPasswordMode(bool on, unsigned short mask);
    virtual void SetReadOnlyMode(bool readOnly);
    virtual long GetLineCount() const;
    virtual void ScrollToLine(long line);

    UTF16String GetText() const;
    void SetText(const UTF16String& text);
    void AppendText(const UTF16String& text);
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
    void SelectAll();
    void ReplaceSelection(const unsigned short* text);
    void SetSelection(const OS_EditText::Selection& selection);
    OS_EditText::Selection GetSelection() const;
    void SetMargins(long left, long right);
    // Sends the stored margins again (a font change resets them).
    void UpdateMargins();
    // Nothing once the control is gone.
    void SetFont(const unsigned short* family, float size, const UTF16String* style);
    void SetOSFont(const unsigned short* family, long size, const UTF16String* style);
    // Keeps the control's own procedure, then routes its messages here.
    void AttachWindow(HWND__* hwnd);
    // Sets the control's alignment style; the control may go on painting by
    // the alignment it was made with (Wine's does), which is why edits take
    // theirs at construction.
    void SetAlignment(EditTextAlignment alignment);
    // The parent node as the edit window; another or none raises 105/21.
    OS_EditText_WIN* GetEditParent();
    const OS_EditText_WIN* GetEditParent() const;

    // The control's font, for reading back what was set.
    HFONT__* GetFontHandle() const { return mFont; }

private:
    long CallSavedProc(unsigned message, unsigned wParam, long lParam) const;

    long mSavedWindowProc; // as GetWindowLongW gave it: a function or a handle
    HFONT__* mFont;
    long mLeftMargin;
    long mRightMargin;
};

} // namespace controls
} // namespace zarnui
