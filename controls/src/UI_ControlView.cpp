#include "UI_ControlView.h"

#include "UI_InputCapture.h"
#include "UI_NodeManager.h"

#include <exception>

namespace zarnui {
namespace controls {

// --- messages ------------------------------------------------------------------------

UI_ControlMessage::UI_ControlMessage(UI_ControlView& control) : MessageT<ui::UI_Node>(&control) {}

UI_ControlMessage::~UI_ControlMessage() {}

UI_ControlView* UI_ControlMessage::GetControl() const
{
    return CheckedCast<UI_ControlView>(GetSubject(), kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                                       21);
}

UI_ConstControlMessage::UI_ConstControlMessage(const UI_ControlView& control)
    : MessageT<const ui::UI_Node>(&control)
{
}

UI_ConstControlMessage::~UI_ConstControlMessage() {}

const UI_ControlView* UI_ConstControlMessage::GetControl() const
{
    return CheckedCast<const UI_ControlView>(GetSubject(), kInvalidTypeConversionKey,
                                             zarncore::config::kFacilityUtility, 21);
}

UI_ControlChangedMessage::UI_ControlChangedMessage(UI_ControlView& control) : UI_ControlMessage(control) {}

UI_ControlChangedMessage::~UI_ControlChangedMessage() {}

UI_ButtonChangedMessage::UI_ButtonChangedMessage(Flags<unsigned char> modifiers, UI_ControlView& control)
    : UI_ControlChangedMessage(control), mModifiers(modifiers)
{
}

UI_ButtonChangedMessage::~UI_ButtonChangedMessage() {}

UI_InteractiveControlChangedMessage::UI_InteractiveControlChangedMessage(ChangeMessage change,
                                                                         Flags<unsigned char> modifiers,
                                                                         UI_ControlView& control)
    : UI_ControlMessage(control), mChange(change), mModifiers(modifiers)
{
}

UI_InteractiveControlChangedMessage::~UI_InteractiveControlChangedMessage() {}

UI_PictureSupplyMessage::UI_PictureSupplyMessage(Flags<unsigned long> state, const UI_ControlView& control)
    : UI_ConstControlMessage(control), mState(state), mImage(nullptr)
{
}

UI_PictureSupplyMessage::~UI_PictureSupplyMessage() {}

// --- UI_ControlView --------------------------------------------------------------------

UI_ControlView::UI_ControlView()
    : mChangedListeners(false), mValueUnknown(true), mDown(false), mWantsKeyboardFocus(false),
      mSuppressFocusDrawing(false)
{
    UI_SetNodeID("UI_ControlView");
}

UI_ControlView::~UI_ControlView() {}

bool UI_ControlView::UI_WantsKeyboardFocus() const
{
    return mWantsKeyboardFocus && !UI_IsDisabled();
}

bool UI_ControlView::UI_GainKeyboardFocusFromAdvance()
{
    return UI_GainKeyboardFocus();
}

void UI_ControlView::SetValueUnknown()
{
    if (mValueUnknown)
        return;
    mValueUnknown = true;
    UI_Invalidate(nullptr);
    KnownValueStateChanged();
}

void UI_ControlView::SetValueKnown()
{
    if (!mValueUnknown)
        return;
    mValueUnknown = false;
    UI_Invalidate(nullptr);
    KnownValueStateChanged();
}

void UI_ControlView::SetDownState(bool down)
{
    if (down == mDown)
        return;
    mDown = down;
    UI_Invalidate(nullptr);
}

void UI_ControlView::SetWantsKeyboardFocus(bool wants)
{
    if (wants == mWantsKeyboardFocus)
        return;
    mWantsKeyboardFocus = wants;
    UI_Invalidate(nullptr);
}

void UI_ControlView::SetSuppressFocusDrawing(bool suppress)
{
    if (suppress == mSuppressFocusDrawing)
        return;
    mSuppressFocusDrawing = suppress;
    UI_Invalidate(nullptr);
}

bool UI_ControlView::DoDrawRollover(intrusive_ptr<ui::InputCapture> capture) const
{
    if (!capture)
        return false;
    const intrusive_ptr<ui::UI_Node> node = capture->GetNode();
    return node && (node.get() == this || node->UI_IsChildOf(*this));
}

Flags<unsigned long> UI_ControlView::GetControlState(bool forDrawing) const
{
    Flags<unsigned long> state;
    state.Set(kStateDown, mDown);
    state.Set(kStateMouseOver, UI_IsMouseOver(false));
    state.Set(kStateDisabled, UI_IsDisabled());
    state.Set(kStateKeyboardFocus, UI_HasKeyboardFocus(false));
    if (!forDrawing)
        return state;
    if (const ui::UI_NodeManager* m = ui::UI_NodeManager::GetConst()) {
        const intrusive_ptr<ui::InputCapture> capture = m->GetInputCapture();
        if (capture && state.IsSet(kStateMouseOver))
            state.Set(kStateMouseOver, DoDrawRollover(capture));
    }
    if (state.IsSet(kStateKeyboardFocus) && mSuppressFocusDrawing)
        state.Clear(kStateKeyboardFocus);
    return state;
}

void UI_ControlView::NotifyWhenChanged(UI_MessageFunctionP listener)
{
    mChangedListeners.Add(listener);
}

void UI_ControlView::SendValueChangedMessage()
{
    UI_ControlChangedMessage message(*this);
    SendControlMessages(mChangedListeners, &message);
}

void UI_ControlView::SendControlMessage(const UI_MessageFunctionP& listener, MessageT<ui::UI_Node>* message)
{
    if (listener && !listener->empty())
        (*listener)(message);
}

void UI_ControlView::SendControlMessage(const UI_ConstMessageFunctionP& listener,
                                        MessageT<const ui::UI_Node>* message)
{
    if (listener && !listener->empty())
        (*listener)(message);
}

void UI_ControlView::SendControlMessages(const UI_MessageFunctionList& listeners, MessageT<ui::UI_Node>* message)
{
    listeners.Notify(message);
}

void UI_ControlView::SendControlMessages(const UI_ConstMessageFunctionList& listeners,
                                         MessageT<const ui::UI_Node>* message)
{
    listeners.Notify(message);
}

// --- UI_InteractiveControlView -----------------------------------------------------------

UI_InteractiveControlView::UI_InteractiveControlView() : mInteractiveListeners(false), mInteractiveEntries(0)
{
    UI_SetNodeID("UI_InteractiveControlView");
}

UI_InteractiveControlView::~UI_InteractiveControlView() {}

void UI_InteractiveControlView::NotifyWhenChangedInteractively(UI_MessageFunctionP listener)
{
    // Adding drops the emptied entries first: what stays is what size()
    // counts now.
    mInteractiveEntries = int(mInteractiveListeners.size()) + 1;
    mInteractiveListeners.Add(listener);
}

int UI_InteractiveControlView::InteractiveCallbackSize() const
{
    return mInteractiveEntries;
}

void UI_InteractiveControlView::SendInteractiveChange(UI_InteractiveControlChangedMessage::ChangeMessage change,
                                                      Flags<unsigned char> modifiers)
{
    UI_InteractiveControlChangedMessage message(change, modifiers, *this);
    SendControlMessages(mInteractiveListeners, &message);
}

void UI_InteractiveControlView::BeginInteractiveChange()
{
    SendInteractiveChange(UI_InteractiveControlChangedMessage::kBeginChange, 0);
}

void UI_InteractiveControlView::ContinueInteractiveChange(Flags<unsigned char> modifiers)
{
    SendInteractiveChange(UI_InteractiveControlChangedMessage::kContinueChange, modifiers);
}

void UI_InteractiveControlView::FinishInteractiveChange()
{
    SendInteractiveChange(UI_InteractiveControlChangedMessage::kFinishChange, 0);
}

void UI_InteractiveControlView::CancelInteractiveChange()
{
    SendInteractiveChange(UI_InteractiveControlChangedMessage::kCancelChange, 0);
}

UI_InteractiveControlView::ScBeginAndEndInteractiveChange::ScBeginAndEndInteractiveChange(
    UI_InteractiveControlView* control)
    : mFinished(false), mControl(control)
{
    ZARN_REQUIRE(control != nullptr);
    mControl->BeginInteractiveChange();
}

UI_InteractiveControlView::ScBeginAndEndInteractiveChange::~ScBeginAndEndInteractiveChange() noexcept(false)
{
    if (mFinished)
        return;
    // Throwing while another error unwinds would end the process.
    try {
        mControl->CancelInteractiveChange();
    } catch (...) {
        if (!std::uncaught_exceptions())
            throw;
    }
}

void UI_InteractiveControlView::ScBeginAndEndInteractiveChange::Finish()
{
    if (mFinished)
        return;
    mFinished = true;
    mControl->FinishInteractiveChange();
}

} // namespace controls
} // namespace zarnui
