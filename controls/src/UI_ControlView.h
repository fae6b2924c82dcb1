// The bases of every control. UI_ControlView is a sub-view with a value that
// may be unknown (mixed), a down look, focus wishes, roll-over rules and the
// list of listeners told when the value changed. UI_InteractiveControlView
// adds the listeners that follow a user's gesture while it lasts.
#pragma once

#include "UI_ControlMessages.h"
#include "UI_MessageHandler.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

namespace zarnui {

namespace ui {
class InputCapture;
}

namespace controls {

using ui::UI_MessageFunctionP;
using ui::UI_ConstMessageFunctionP;

// The notification lists of the controls.
typedef SharedFunctions<UI_MessageFunctionP> UI_MessageFunctionList;
typedef SharedFunctions<UI_ConstMessageFunctionP> UI_ConstMessageFunctionList;

class UI_ControlView;

template <class T, class V>
bool SetValueAndInvalidate(UI_ControlView& control, const V& value, T& member);

class ZARNUI_API UI_ControlView : public ui::UI_SubView {
public:
    // Bits of the control state handed to the draw routines.
    enum {
        kStateDown = 0x1,
        kStateMouseOver = 0x2,
        kStateDisabled = 0x4,
        kStateKeyboardFocus = 0x8
    };

    // Points: the font size text controls start with.
    static const int DEFAULT_TEXT_SIZE = 11;

    UI_ControlView();
    ~UI_ControlView() override;

    bool UI_WantsKeyboardFocus() const override;
    bool UI_GainKeyboardFocusFromAdvance() override;

    // Marks the value unknown (a mixed or not yet set value).
    virtual void SetValueUnknown();
    virtual void SetDownState(bool down);
    virtual void SetWantsKeyboardFocus(bool wants);
    virtual void SetSuppressFocusDrawing(bool suppress);
    // Whether the roll-over look survives the running capture: only the
    // control's own capture, or a descendant's, keeps it.
    virtual bool DoDrawRollover(intrusive_ptr<ui::InputCapture> capture) const;

    bool IsValueUnknown() const { return mValueUnknown; }
    bool IsValueKnown() const { return !mValueUnknown; }
    bool IsDisabled() const { return UI_IsDisabled(); }
    void SetDisabled(bool disabled) { UI_SetDisabled(disabled); }
    bool GetDownState() const { return mDown; }
    void ToggleDownState() { SetDownState(!mDown); }
    bool GetWantsKeyboardFocus() const { return mWantsKeyboardFocus; }
    bool GetSuppressFocusDrawing() const { return mSuppressFocusDrawing; }

    // The kState* bits; forDrawing gives them as drawing shows them: no
    // roll-over while another node's capture runs, no focus when focus
    // drawing is suppressed.
    Flags<unsigned long> GetControlState(bool forDrawing) const;

    void NotifyWhenChanged(UI_MessageFunctionP listener);

protected:
    virtual void SetValueKnown();
    // Subclasses react here to the value becoming known or unknown.
    virtual void KnownValueStateChanged() {}
    // Tells the changed listeners that the value changed.
    virtual void SendValueChangedMessage();

    static void SendControlMessage(const UI_MessageFunctionP& listener, MessageT<ui::UI_Node>* message);
    static void SendControlMessage(const UI_ConstMessageFunctionP& listener, MessageT<const ui::UI_Node>* message);
    static void SendControlMessages(const UI_MessageFunctionList& listeners, MessageT<ui::UI_Node>* message);
    static void SendControlMessages(const UI_ConstMessageFunctionList& listeners,
                                    MessageT<const ui::UI_Node>* message);

    const UI_MessageFunctionList& GetChangedListeners() const { return mChangedListeners; }

private:
    template <class T, class V>
    friend bool SetValueAndInvalidate(UI_ControlView& control, const V& value, T& member);

    UI_MessageFunctionList mChangedListeners;
    bool mValueUnknown;
    bool mDown;
    bool mWantsKeyboardFocus;
    bool mSuppressFocusDrawing;
};

class ZARNUI_API UI_InteractiveControlView : public UI_ControlView {
public:
    // Sends begin now and, when left without Finish (an early return or an
    // error passing), cancel: every begun change is closed exactly once.
    class ZARNUI_API ScBeginAndEndInteractiveChange {
    public:
        // The control is required (105/25).
        explicit ScBeginAndEndInteractiveChange(UI_InteractiveControlView* control);
        // An error of a cancel listener passes out, unless another error is
        // already passing.
        ~ScBeginAndEndInteractiveChange() noexcept(false);
        ScBeginAndEndInteractiveChange(const ScBeginAndEndInteractiveChange&) = delete;
        ScBeginAndEndInteractiveChange& operator=(const ScBeginAndEndInteractiveChange&) = default;

        // The first call sends finish; later calls do nothing.
        void Finish();

    private:
        bool mFinished;
        UI_InteractiveControlView* mControl;
    };

    UI_InteractiveControlView();
    ~UI_InteractiveControlView() override;

    void NotifyWhenChangedInteractively(UI_MessageFunctionP listener);

protected:
    // Entries of the interactive list, emptied ones included.
    int InteractiveCallbackSize() const;

    void BeginInteractiveChange();
    void ContinueInteractiveChange(Flags<unsigned char> modifiers);
    void FinishInteractiveChange();
    void CancelInteractiveChange();
    // The user's gesture changed the value.
    void FinishedUserChange() { SendValueChangedMessage(); }

private:
    void SendInteractiveChange(UI_InteractiveControlChangedMessage::ChangeMessage change,
                               Flags<unsigned char> modifiers);

    UI_MessageFunctionList mInteractiveListeners;
    // The entries the list holds, emptied ones included: the list drops
    // emptied entries only when the next one is added, and controls never
    // remove one.
    int mInteractiveEntries;
};

// Setters of controls. A value setter first makes an unknown value known;
// both store a differing value and invalidate the control when anything
// changed, and answer whether it did.
template <class T, class V>
bool SetValueAndInvalidate(UI_ControlView& control, const V& value, T& member)
{
    const bool wasUnknown = control.IsValueUnknown();
    if (wasUnknown)
        control.SetValueKnown();
    bool changed = false;
    if (!(member == value)) {
        member = value;
        changed = true;
    }
    if (!wasUnknown && !changed)
        return false;
    control.UI_Invalidate(nullptr);
    return true;
}

template <class T, class V>
bool SetAndInvalidate(UI_ControlView& control, const V& value, T& member)
{
    if (member == value)
        return false;
    member = value;
    control.UI_Invalidate(nullptr);
    return true;
}

} // namespace controls
} // namespace zarnui
