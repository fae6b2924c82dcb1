#include "UI_HotTextNumber.h"

#include "ControlCursor_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "NumberText.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "ResourceManager.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_NodeManager.h"
#include "UI_NumberEdit.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_NodeManager;

namespace {

// Theme colours of the label drawn beside the editor.
const unsigned kLabelDisabledColour = 229;
const unsigned kLabelMouseOverColour = 230;
const unsigned kLabelColour = 231;
// Units between the editor's right edge and the label.
const float kLabelGap = 4;
// Pixels along the scrub direction before a press becomes a drag.
const float kDeadZone = 4;
// Added to the widest limit's text for the editor's frame and caret.
const float kEditorSlack = 6;

const unsigned short kUnknownText[] = {'-', 0};

const unsigned short* NullWhenEmpty(const UTF16String& s) { return s.empty() ? nullptr : s.c_str(); }

RectT<float> AtOrigin(const RectT<float>& r) { return RectT<float>(0, 0, r.width, r.height); }

bool IsUpOrDown(const ui::KeyboardEvent& event, bool& up)
{
    up = event.CompareCode(ui::KeyboardCode(ui::kKeyUp));
    return up || event.CompareCode(ui::KeyboardCode(ui::kKeyDown));
}

} // namespace

UI_HotTextNumber::UI_HotTextNumber()
    : mEditReentryCount(0), mCornerRadius(0),
      mTimerID(UI_NodeManager::Get() ? UI_NodeManager::Get()->GetUniqueTimerID() : 0), mOverwritePostLabel(true),
      mHorizontalScalar(1), mVerticalScalar(1), mInPlaceEditDecimalPlaces(4), mEditorSessionOpen(false), mEditorListenerHolder(true)
{
    UI_SetNodeID("UI_HotTextNumber");
    mModel.SetFormatFlags(Flags<unsigned short>(zarncore::utility::kNumberFormatNoTrailingZeros));
    UpdateStringFromValue();
}

UI_HotTextNumber::~UI_HotTextNumber() {}

// --- value ----------------------------------------------------------------------------------

void UI_HotTextNumber::SetValue(double value)
{
    const bool wasUnknown = IsValueUnknown();
    if (wasUnknown)
        SetValueKnown();
    const double before = mModel.GetValue();
    mModel.SetValue(value);
    if (wasUnknown || mModel.GetValue() != before)
        UpdateStringFromValue();
}

void UI_HotTextNumber::SetMinValue(double minimum)
{
    const double before = mModel.GetValue();
    mModel.SetMinValue(minimum);
    if (IsValueKnown() && mModel.GetValue() != before)
        UpdateStringFromValue();
}

void UI_HotTextNumber::SetMaxValue(double maximum)
{
    const double before = mModel.GetValue();
    mModel.SetMaxValue(maximum);
    if (IsValueKnown() && mModel.GetValue() != before)
        UpdateStringFromValue();
}

void UI_HotTextNumber::SetDecimalPlaces(int places)
{
    const int before = mModel.GetDecimalPlaces();
    mModel.SetDecimalPlaces(places);
    if (mModel.GetDecimalPlaces() != before)
        UpdateStringFromValue();
}

void UI_HotTextNumber::SetFormatFlags(Flags<unsigned short> flags)
{
    const unsigned short before = mModel.GetFormatFlags().Get();
    mModel.SetFormatFlags(flags);
    if (mModel.GetFormatFlags().Get() != before)
        UpdateStringFromValue();
}

void UI_HotTextNumber::SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus)
{
    mModel.SetCustomSignStrings(plus, minus);
}

void UI_HotTextNumber::SetHorizontalIncrementScalar(float scalar)
{
    ZARN_REQUIRE(std::isfinite(scalar));
    mHorizontalScalar = scalar;
}

void UI_HotTextNumber::SetVerticalIncrementScalar(float scalar)
{
    ZARN_REQUIRE(std::isfinite(scalar));
    mVerticalScalar = scalar;
}

void UI_HotTextNumber::SetInPlaceEditDecimalPlaces(int places)
{
    // Checked here: the editor is built long after, inside a click.
    ZARN_REQUIRE(places >= 0);
    mInPlaceEditDecimalPlaces = places;
}

void UI_HotTextNumber::SetCornerRadius(float radius)
{
    ZARN_REQUIRE(IsLength(radius));
    SetAndInvalidate(*this, radius, mCornerRadius);
}

void UI_HotTextNumber::IncrementValue(double count, Flags<unsigned char> modifiers, bool adjustDecimalPlaces)
{
    const double before = mModel.GetValue();
    // The step starts from the number the user sees.
    mModel.SetText(mModel.GetText());
    mModel.IncrementValue(count, modifiers, adjustDecimalPlaces);
    if (IsValueUnknown() || mModel.GetValue() != before) {
        SetValueKnown();
        UpdateStringFromValue();
    }
}

void UI_HotTextNumber::SetValueUnknown()
{
    UI_HotText::SetValueUnknown();
    SetText(kUnknownText);
}

void UI_HotTextNumber::UpdateStringFromValue()
{
    if (IsValueUnknown()) {
        SetValueUnknown();
        return;
    }
    const UTF16String text = mModel.GetText();
    if (text != GetText())
        SetText(text.c_str());
}

// --- the in-place editor --------------------------------------------------------------------

UI_NumberEdit* UI_HotTextNumber::GetEditor()
{
    return ui::GetChildAs<UI_NumberEdit>(this, 0);
}

bool UI_HotTextNumber::IsEditingInPlace() const
{
    return ChildSize() > 0 && ChildGet(0)->UI_IsShown();
}

RectT<float> UI_HotTextNumber::GetTextEditRectF() const
{
    // The editor's frame in this control, not its own rectangle at (0, 0):
    // the label is placed after its right edge.
    if (IsEditingInPlace())
        return ChildGet(0)->UI_GetLocalRectF(true);
    const RectT<float> local = AtOrigin(UI_GetLocalRectF(false));
    RectT<float> text;
    UI_TextRect(&text, nullptr);
    float w = 0;
    if (const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier()) {
        const UTF16String style = GetFontStyle();
        if (GetFontSize() > 0) {
            const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), NullWhenEmpty(style),
                                     GetFontSize());
            const int places = mModel.GetDecimalPlaces();
            const Flags<unsigned short> flags = mModel.GetFormatFlags();
            const UTF16String high = zarncore::utility::NumberToString(mModel.GetMaxValue(), 0, places, flags);
            const UTF16String low = zarncore::utility::NumberToString(mModel.GetMinValue(), 0, places, flags);
            w = std::max(font->MeasureString(high.c_str(), -1), font->MeasureString(low.c_str(), -1));
        }
    }
    w = std::min(w, local.width);
    return RectT<float>(text.left, text.top, w + kEditorSlack, text.height);
}

void UI_HotTextNumber::RemovePreviousInPlaceEdit()
{
    if (ChildSize() == 0)
        return;
    UI_RemoveTimer(mTimerID);
    // An editor taken away in the middle of its session ends no session of
    // its own: the control's change, begun with it, is finished here, as a
    // focus loss would have finished it, with the value it followed.
    const bool open = mEditorSessionOpen;
    mEditorSessionOpen = false;
    DeleteChildren();
    if (open) {
        FinishInteractiveChange();
        FinishedUserChange();
    }
}

void UI_HotTextNumber::BeginInPlaceEdit()
{
    RemovePreviousInPlaceEdit();
    intrusive_ptr<UI_NumberEdit> editor;
    {
        // The editor's start-up tells this control nothing.
        ScIncDec<long> guard(&mEditReentryCount);
        editor.reset(new UI_NumberEdit(mModel));
        editor->SetFormatFlags(Flags<unsigned short>(editor->GetFormatFlags().Get() |
                                                     zarncore::utility::kNumberFormatNoTrailingZeros));
        editor->SetDecimalPlaces(mInPlaceEditDecimalPlaces);
        editor->SetCornerRadius(mCornerRadius);
        editor->SetMargins(0, 0);
        editor->UI_Show(false);
        ChildPushBack(editor);
        editor->UI_SetLocalRectF(mOverwritePostLabel ? AtOrigin(UI_GetLocalRectF(false)) : GetTextEditRectF());
        UpdateEditFromValue();
        const UI_MessageFunctionP listener = ui::MakeMessageHandler(&UI_HotTextNumber::TextEditChanged, this);
        mEditorListenerHolder.Add(listener);
        editor->NotifyWhenChangedInteractively(listener);
    }
    editor->UI_Show(true);
    editor->UI_GainKeyboardFocus();
    ShowControlCursor(kTextEditCursor);
}

void UI_HotTextNumber::UpdateValueFromEdit()
{
    const double value = GetEditor()->GetValue();
    const bool wasUnknown = IsValueUnknown();
    const double before = mModel.GetValue();
    mModel.SetValue(value);
    if (wasUnknown || mModel.GetValue() != before) {
        SetValueKnown();
        UpdateStringFromValue();
    }
}

void UI_HotTextNumber::UpdateEditFromValue()
{
    GetEditor()->SetValue(mModel.GetValue());
}

void UI_HotTextNumber::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    if (mEditReentryCount > 0)
        return;
    // A removed editor that still reports (its native window going) is
    // not the control's any more.
    if (ChildSize() == 0 || message->GetControl() != ChildGet(0).get())
        return;
    const intrusive_ptr<UI_HotTextNumber> keep(this);
    const UI_InteractiveControlChangedMessage::ChangeMessage change = message->GetChangeMessage();
    switch (change) {
    case UI_InteractiveControlChangedMessage::kBeginChange:
        mEditorSessionOpen = true;
        BeginInteractiveChange();
        return;
    case UI_InteractiveControlChangedMessage::kContinueChange:
        // The hot text follows the editor while the user types.
        UpdateValueFromEdit();
        ContinueInteractiveChange(Flags<unsigned char>(0));
        return;
    case UI_InteractiveControlChangedMessage::kFinishChange:
        mEditorSessionOpen = false;
        FinishInteractiveChange();
        FinishedUserChange();
        break;
    case UI_InteractiveControlChangedMessage::kCancelChange:
        mEditorSessionOpen = false;
        CancelInteractiveChange();
        break;
    }
    // Deleting the editor inside its own notification would pull it from
    // under its caller: it is hidden now and goes with the timer.
    UI_NumberEdit* editor = CheckedCast<UI_NumberEdit>(message->GetControl(), kInvalidTypeConversionKey,
                                                       zarncore::config::kFacilityUtility, 21);
    editor->UI_Show(false);
    UI_InstallTimer(1.0f, mTimerID);
    UI_Invalidate(nullptr);
}

bool UI_HotTextNumber::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return false;
    if (ChildSize() > 0) {
        UI_RemoveTimer(mTimerID);
        DeleteChildren();
    }
    return true;
}

// --- node -----------------------------------------------------------------------------------

bool UI_HotTextNumber::UI_HitTest(const PointT<float>& localPoint) const
{
    if (IsEditingInPlace())
        return UI_InteractiveControlView::UI_HitTest(localPoint);
    return UI_HotText::UI_HitTest(localPoint);
}

void UI_HotTextNumber::UI_Draw(pinxel::Pinxel* context) const
{
    if (!IsEditingInPlace()) {
        UI_HotText::UI_Draw(context);
        return;
    }
    const UTF16String label = GetTextLabel();
    if (!mOverwritePostLabel && !label.empty() && GetFontSize() > 0 && context) {
        const pinxel::SupplierInterface* supplier = context->GetSupplier();
        const UTF16String style = GetFontStyle();
        const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), NullWhenEmpty(style),
                                 GetFontSize());
        const RectT<float> editor = GetTextEditRectF();
        const unsigned colour = IsDisabled() ? kLabelDisabledColour
                                             : UI_IsMouseOver(false) ? kLabelMouseOverColour : kLabelColour;
        const pinxel::BrushP brush(supplier, ui::GetColor(colour));
        context->GetSurface()->DrawString(*brush, *font, label.c_str(),
                                          PointT<float>(editor.left + editor.width + kLabelGap,
                                                        GetFontBaseline(font, editor)),
                                          pinxel::kTextAlignLeft, pinxel::kTruncateNone, 0);
    }
    ui::UI_Node::UI_Draw(context);
}

void UI_HotTextNumber::SendCompleteInteractiveChange(Flags<unsigned char> modifiers)
{
    BeginInteractiveChange();
    ContinueInteractiveChange(modifiers);
    FinishInteractiveChange();
}

bool UI_HotTextNumber::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled())
        return false;
    if (event.IsAction(MouseEvent::kActionDown) && event.IsButton(MouseEvent::kLeftButton)) {
        {
            zarncore::ScIncDec<int> taking(&mTakingFocusOnPress);
            UI_Node::UI_GainKeyboardFocus();
        }
        if (UI_NodeManager* m = UI_NodeManager::Get())
            m->BeginInputCapture(
                intrusive_ptr<ui::InputCapture>(new HotTextNumberCapture(intrusive_ptr<UI_HotTextNumber>(this),
                                                                         event)));
        return true;
    }
    if (event.IsAction(MouseEvent::kActionWheel) && event.GetMouseWheelDelta() != 0) {
        ShowControlCursor(kWheelCursor);
        IncrementValue(double(event.GetMouseWheelDelta()) * mVerticalScalar, event.GetModKey(), false);
        FinishedUserChange();
        SendCompleteInteractiveChange(event.GetModKey());
        return true;
    }
    return false;
}

bool UI_HotTextNumber::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    bool up = false;
    if (target != this || IsDisabled() || !event.IsActionKeyDown() || !IsUpOrDown(event, up))
        return false;
    IncrementValue(up ? 1 : -1, event.GetModKey(), true);
    FinishedUserChange();
    SendCompleteInteractiveChange(event.GetModKey());
    return true;
}

bool UI_HotTextNumber::UI_WantsKeyboardFocus() const
{
    return mTakingFocusOnPress > 0 || UI_HotText::UI_WantsKeyboardFocus();
}

bool UI_HotTextNumber::UI_GainKeyboardFocusFromAdvance()
{
    if (!UI_WantsKeyboardFocus())
        return false;
    BeginInPlaceEdit();
    return true;
}

// --- HotTextNumberCapture -------------------------------------------------------------------

HotTextNumberCapture::HotTextNumberCapture(intrusive_ptr<UI_HotTextNumber> control, const MouseEvent& initial)
    : InputCapture(control, initial), mStartValue(0), mSavedDecimalPlaces(0), mDragged(false)
{
    ZARN_REQUIRE(control);
}

HotTextNumberCapture::~HotTextNumberCapture() {}

intrusive_ptr<UI_HotTextNumber> HotTextNumberCapture::GetHotTextNumber() const
{
    return intrusive_ptr<UI_HotTextNumber>(CheckedCast<UI_HotTextNumber>(
        GetNode().get(), kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21));
}

void HotTextNumberCapture::Begin()
{
    const intrusive_ptr<UI_HotTextNumber> control = GetHotTextNumber();
    mStartValue = control->mModel.GetValue();
    mSavedDecimalPlaces = control->mModel.GetDecimalPlaces();
    control->BeginInteractiveChange();
}

bool HotTextNumberCapture::DoMouseEvent(const MouseEvent& event)
{
    const intrusive_ptr<UI_HotTextNumber> control = GetHotTextNumber();
    if (event.IsAction(MouseEvent::kActionMove)) {
        const PointT<float> p = event.GetPosition();
        const PointT<float> previous = GetPreviousMouseEvent().GetPosition();
        const double count = double(p.x - previous.x) * control->mHorizontalScalar -
                             double(p.y - previous.y) * control->mVerticalScalar;
        if (!mDragged) {
            // Along the scrub direction (right and up), unscaled: a move
            // down and to the right stays inside.
            const PointT<float> start = GetInitialMouseEvent().GetPosition();
            mDragged = std::fabs((p.x - start.x) - (p.y - start.y)) >= kDeadZone;
        }
        if (count != 0 && mDragged && std::isfinite(count)) {
            control->IncrementValue(count, event.GetModKey(), true);
            control->ContinueInteractiveChange(event.GetModKey());
        }
        return true;
    }
    if (event.IsAction(MouseEvent::kActionWheel) && event.GetMouseWheelDelta() != 0) {
        mDragged = true;
        control->IncrementValue(double(event.GetMouseWheelDelta()) * control->mVerticalScalar, event.GetModKey(),
                                true);
        control->ContinueInteractiveChange(event.GetModKey());
        return true;
    }
    return false;
}

bool HotTextNumberCapture::DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers)
{
    const intrusive_ptr<UI_HotTextNumber> control = GetHotTextNumber();
    if (!control->UI_DoCursor(control.get(), point, modifiers))
        ShowControlCursor(UI_HotTextNumber::kScrubCursor);
    return true;
}

void HotTextNumberCapture::End()
{
    const intrusive_ptr<UI_HotTextNumber> control = GetHotTextNumber();
    if (HasBeenCancelled()) {
        control->SetValue(mStartValue);
        control->ContinueInteractiveChange(Flags<unsigned char>(0));
        control->CancelInteractiveChange();
    } else {
        control->FinishInteractiveChange();
        control->FinishedUserChange();
        if (!mDragged)
            control->BeginInPlaceEdit();
    }
    control->SetDecimalPlaces(mSavedDecimalPlaces);
}

} // namespace controls
} // namespace zarnui
