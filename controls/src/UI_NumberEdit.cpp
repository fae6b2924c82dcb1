/*
 * Keeps a text field and a number model in step, in both directions. Setters and step gestures
 * change the model first and then write the text through UpdateStringFromValue; typing comes in
 * through TextEditChanged, which reads or evaluates the text into the model. The two paths could
 * feed each other, so the setters raise mReentryCount while they work, and the handler ignores
 * messages during that time. An unknown value shows as empty text, although the model still holds
 * a number.
 */
#include "UI_NumberEdit.h"

#include "NumberText.h"
#include "UI_GeometryUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"

#include <cmath>
#include <limits>

namespace zarnui {
namespace controls {

namespace {

bool HasEqualsSign(const UTF16String& text)
{
    // An equals sign at any position counts, not just one at the end.
    return text.find(UTF16Char('=')) != UTF16String::npos;
}

} // namespace

UI_NumberEdit::UI_NumberEdit() : UI_TextEdit(0, kEditTextAlignLeft), mReentryCount(0)
{
    UI_SetNodeID("UI_NumberEdit");
    InstallSelfNotification();
    // The text edit starts known; a number edit with no model has no value
    // to show yet.
    SetValueUnknown();
}

UI_NumberEdit::UI_NumberEdit(const UI_NumberData& model)
    : UI_TextEdit(0, kEditTextAlignLeft), mModel(model), mReentryCount(0)
{
    UI_SetNodeID("UI_NumberEdit");
    InstallSelfNotification();
    // Qualified because SetValue(double) of this class hides the text edit's SetValue, which takes
    // a string.
    UI_TextEdit::SetValue(mModel.GetText());
}

UI_NumberEdit::~UI_NumberEdit() {}

// Installed first, so the model holds the typed or evaluated value before
// any listener added later hears of the change.
void UI_NumberEdit::InstallSelfNotification()
{
    NotifyWhenChangedInteractively(ui::MakeMessageHandler(&UI_NumberEdit::TextEditChanged, this));
}

// --- value ----------------------------------------------------------------------------------

void UI_NumberEdit::SetValue(double value)
{
    // Should writing the text raise a change message, TextEditChanged must not read it back: with
    // two decimals 1.234 shows as 1.23, and reading that would cost the model its last digit.
    ScIncDec<long> guard(&mReentryCount);
    const bool wasUnknown = IsValueUnknown();
    if (wasUnknown)
        SetValueKnown();
    const double before = mModel.GetValue();
    mModel.SetValue(value);
    // The comparison is with the clamped result: at a maximum of 10, setting 50 while the value is
    // 10 rewrites nothing. A value that was unknown has empty text, so it is written even when the
    // number is the same.
    if (wasUnknown || mModel.GetValue() != before)
        UpdateStringFromValue(false);
}

int UI_NumberEdit::GetIntValue() const
{
    // The default limits reach far beyond an int: the far ends give its ends.
    const double v = mModel.GetValue();
    // The range is tested as a double, since converting a double such as 1e12 to int is undefined
    // in C++.
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return RoundToInt(v);
}

void UI_NumberEdit::SetMinValue(double minimum)
{
    ScIncDec<long> guard(&mReentryCount);
    const double before = mModel.GetValue();
    mModel.SetMinValue(minimum);
    // An unknown value keeps its empty text even if the limit moved the model's number. A known
    // value of 3 with a new minimum of 5 becomes 5 and is shown.
    if (IsValueKnown() && mModel.GetValue() != before)
        UpdateStringFromValue(false);
}

void UI_NumberEdit::SetMaxValue(double maximum)
{
    ScIncDec<long> guard(&mReentryCount);
    const double before = mModel.GetValue();
    mModel.SetMaxValue(maximum);
    if (IsValueKnown() && mModel.GetValue() != before)
        UpdateStringFromValue(false);
}

void UI_NumberEdit::SetDecimalPlaces(int places)
{
    ScIncDec<long> guard(&mReentryCount);
    const int before = mModel.GetDecimalPlaces();
    mModel.SetDecimalPlaces(places);
    if (mModel.GetDecimalPlaces() != before)
        UpdateStringFromValue(false);
}

void UI_NumberEdit::SetFormatFlags(Flags<unsigned short> flags)
{
    ScIncDec<long> guard(&mReentryCount);
    const Flags<unsigned short> before = mModel.GetFormatFlags();
    mModel.SetFormatFlags(flags);
    if (mModel.GetFormatFlags().Get() != before.Get())
        UpdateStringFromValue(false);
}

void UI_NumberEdit::SetIncrement(double increment)
{
    ScIncDec<long> guard(&mReentryCount);
    mModel.SetIncrement(increment);
}

void UI_NumberEdit::IncrementValue(double count, Flags<unsigned char> modifiers, bool adjustDecimalPlaces,
                                   bool notify)
{
    // Taken before the text round trip, so that dropping hidden digits also counts as a change.
    // Example with one decimal and a step of 1: 1.46 shows as 1.5, and one step up gives 2.5,
    // which snaps to 3; starting from 1.46 it would have ended at 2.
    const double before = mModel.GetValue();
    // Precision beyond what the text shows goes first: the step starts
    // from the number the user sees.
    mModel.SetText(mModel.GetText());
    mModel.IncrementValue(count, modifiers, adjustDecimalPlaces);
    if (IsValueUnknown() || mModel.GetValue() != before) {
        // Must come before the update, which empties the text of an unknown value instead of
        // writing the number.
        SetValueKnown();
        UpdateStringFromValue(notify);
    }
}

void UI_NumberEdit::SetValueUnknown()
{
    ScIncDec<long> guard(&mReentryCount);
    UI_TextEdit::SetValueUnknown();
    UI_TextEdit::SetValue(UTF16String());
}

void UI_NumberEdit::UpdateStringFromValue(bool notify)
{
    // Here the unknown state wins over the model's number, so callers that want the number shown
    // mark the value known first.
    if (IsValueUnknown()) {
        SetValueUnknown();
        return;
    }
    const UTF16String text = mModel.GetText();
    // Equal text also ends the call without a notification, even when notify is set.
    if (text == UI_TextEdit::GetValue())
        return;
    UI_TextEdit::SetValue(text);
    if (notify)
        GetTextEdit()->SendTextEditAction(kTextEditChanged);
}

// --- the session ----------------------------------------------------------------------------

void UI_NumberEdit::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    if (mReentryCount > 0)
        return;
    // Listeners run inside the updates below and may drop the last outside reference; this one
    // keeps the control alive until the handler returns.
    const intrusive_ptr<UI_NumberEdit> keep(this);
    switch (message->GetChangeMessage()) {
    case UI_InteractiveControlChangedMessage::kContinueChange: {
        UTF16String text = GetTextEdit()->GetText();
        if (HasEqualsSign(text)) {
            UTF16String expression = text;
            mModel.ReplaceCustomSignStrings(expression);
            mModel.SetValue(zarncore::utility::Calculate(expression));
            // Sent with the count at 0, so the resulting message can enter this handler again and
            // store the shown result before the code below continues.
            UpdateStringFromValue(true);
            // The expression is replaced by its result, so that SetText below reads a number. With
            // two decimals "10/3=" leaves 3.33 in the model, not the full quotient.
            text = zarncore::utility::NumberToString(mModel.GetValue(), 1, mModel.GetDecimalPlaces(),
                                                     mModel.GetFormatFlags());
        }
        mModel.SetText(text);
        break;
    }
    case UI_InteractiveControlChangedMessage::kFinishChange: {
        const double before = mModel.GetValue();
        UTF16String text = GetTextEdit()->GetText();
        mModel.ReplaceCustomSignStrings(text);
        // Evaluated whether or not the text has an equals sign. The guard below stops the shown
        // text from being read back, so "10/3" keeps its full quotient in the model while the text
        // shows the rounded one.
        mModel.SetValue(zarncore::utility::Calculate(text));
        {
            // Listeners added after this handler see the final value as a
            // continue change.
            ScIncDec<long> guard(&mReentryCount);
            UpdateStringFromValue(true);
        }
        if (IsValueUnknown() || mModel.GetValue() != before) {
            // For an unknown value the update above wrote empty text; once it is known, the second
            // update writes the number, this time without notifying.
            SetValueKnown();
            UpdateStringFromValue(false);
        }
        break;
    }
    case UI_InteractiveControlChangedMessage::kBeginChange:
    case UI_InteractiveControlChangedMessage::kCancelChange:
        break;
    }
}

// --- events ---------------------------------------------------------------------------------

bool UI_NumberEdit::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (UI_IsDisabled())
        return false;
    if (event.IsActionKeyDown()) {
        const bool up = event.CompareCode(ui::KeyboardCode(ui::kKeyUp));
        if (up || event.CompareCode(ui::KeyboardCode(ui::kKeyDown))) {
            IncrementValue(up ? 1 : -1, event.GetModKey(), false, true);
            // With the whole text selected, the next typed character replaces the number.
            SelectAll();
            return true;
        }
    }
    return UI_TextEdit::UI_DoKeyboardEvent(target, event);
}

bool UI_NumberEdit::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event)
{
    if (UI_IsDisabled() || !event.IsAction(ui::MouseEvent::kActionWheel) || event.GetMouseWheelDelta() == 0)
        return false;
    // The wheel delta is the step count: with a step of 5 and no modifier, a delta of -2 takes 20
    // to 10.
    IncrementValue(event.GetMouseWheelDelta(), event.GetModKey(), true, true);
    SelectAll();
    return true;
}

} // namespace controls
} // namespace zarnui
