// UI_HotTextNumber: a number shown as hot text that the user changes by
// scrubbing (pressing on it and dragging), by the wheel, by Up and Down, or
// by a click without a drag, which opens a number edit in its place. The
// number model supplies clamping, the step grid, the modifier steps and the
// text. A new control's value is unknown and shows "-".
//
// HotTextNumberCapture is the scrub: it runs while the button is held, one
// interactive change from press to release, put back on Escape.
#pragma once

#include "UI_HotText.h"
#include "UI_InputCapture.h"
#include "UI_NumberData.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class HotTextNumberCapture;
class UI_NumberEdit;

class ZARNUI_API UI_HotTextNumber : public UI_HotText {
public:
    // The library's cursors the control shows.
    enum { kTextEditCursor = 1, kScrubCursor = 15, kWheelCursor = 16 };

    UI_HotTextNumber();
    ~UI_HotTextNumber() override;

    // Clamped by the model; a changed (or unknown) value is shown.
    void SetValue(double value);
    double GetValue() const { return mModel.GetValue(); }
    // While the value is unknown only the limit is stored; otherwise a
    // value the limit moved becomes known and is shown.
    void SetMinValue(double minimum);
    void SetMaxValue(double maximum);
    double GetMinValue() const { return mModel.GetMinValue(); }
    double GetMaxValue() const { return mModel.GetMaxValue(); }
    // 0 or more (105/25). A changed setting refreshes the text.
    void SetDecimalPlaces(int places);
    int GetDecimalPlaces() const { return mModel.GetDecimalPlaces(); }
    void SetFormatFlags(Flags<unsigned short> flags);
    Flags<unsigned short> GetFormatFlags() const { return mModel.GetFormatFlags(); }

    // Stored in the model only: the shown text follows at the next value
    // change (set them before the value).
    void SetIncrement(double increment) { mModel.SetIncrement(increment); }
    double GetIncrement() const { return mModel.GetIncrement(); }
    void SetShiftModifierIncrement(double increment) { mModel.SetShiftModifierIncrement(increment); }
    double GetShiftModifierIncrement() const { return mModel.GetShiftModifierIncrement(); }
    void SetCmdModifierIncrement(double increment) { mModel.SetCmdModifierIncrement(increment); }
    double GetCmdModifierIncrement() const { return mModel.GetCmdModifierIncrement(); }
    void SetIsShiftModifierAFactor(bool factor) { mModel.SetIsShiftModifierAFactor(factor); }
    bool GetIsShiftModifierAFactor() const { return mModel.GetIsShiftModifierAFactor(); }
    void SetIsCmdModifierAFactor(bool factor) { mModel.SetIsCmdModifierAFactor(factor); }
    bool GetIsCmdModifierAFactor() const { return mModel.GetIsCmdModifierAFactor(); }
    const UI_NumberData& GetNumberData() const { return mModel; }

    // Steps per pixel of drag (right and up count up) and, vertically, per
    // wheel notch. Finite (105/25); a negative scalar turns the direction.
    void SetHorizontalIncrementScalar(float scalar);
    float GetHorizontalIncrementScalar() const { return mHorizontalScalar; }
    void SetVerticalIncrementScalar(float scalar);
    float GetVerticalIncrementScalar() const { return mVerticalScalar; }
    // 0 or more (105/25): the decimal places of the in-place editor.
    void SetInPlaceEditDecimalPlaces(int places);
    int GetInPlaceEditDecimalPlaces() const { return mInPlaceEditDecimalPlaces; }
    // True: the editor covers the whole control, label included; false:
    // only the number, the label stays drawn beside it.
    void SetOverwritePostLabel(bool overwrite) { mOverwritePostLabel = overwrite; }
    bool GetOverwritePostLabel() const { return mOverwritePostLabel; }
    // Finite and not negative (105/25); passed to the in-place editor.
    void SetCornerRadius(float radius);
    float GetCornerRadius() const { return mCornerRadius; }

    // One step gesture: the value is first snapped to what it shows, then
    // moved by count steps; a moved or unknown value is shown. Sends nothing.
    void IncrementValue(double count, Flags<unsigned char> modifiers, bool adjustDecimalPlaces);

    bool IsEditingInPlace() const;
    // Where the in-place editor goes (in the control's coordinates): while
    // editing its frame; otherwise from the text's left edge, as wide as the
    // wider of the limits' texts plus 6, never wider than the control.
    RectT<float> GetTextEditRectF() const;

    // A present editor goes first; the new one shows the value and takes
    // the keyboard focus.
    virtual void BeginInPlaceEdit();
    // Stored in the model only, as the increments.
    virtual void SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus);

    // Shows "-".
    void SetValueUnknown() override;

    // --- UI_Node -----------------------------------------------------------------------------
    bool UI_HitTest(const PointT<float>& localPoint) const override;
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    // Tab into a control that wants the focus opens the editor.
    bool UI_GainKeyboardFocusFromAdvance() override;
    // A press takes the focus whether or not the control wants it otherwise,
    // so that Up and Down reach it after a click.
    bool UI_WantsKeyboardFocus() const override;
    bool UI_DoTimerNotify(long id) override;

protected:
    virtual void TextEditChanged(UI_InteractiveControlChangedMessage* message);
    virtual void UpdateStringFromValue();
    virtual void UpdateValueFromEdit();
    virtual void UpdateEditFromValue();
    void RemovePreviousInPlaceEdit();

private:
    friend class HotTextNumberCapture;

    UI_NumberEdit* GetEditor();
    void SendCompleteInteractiveChange(Flags<unsigned char> modifiers);

    UI_NumberData mModel;
    long mEditReentryCount;
    float mCornerRadius;
    long mTimerID;
    bool mOverwritePostLabel;
    float mHorizontalScalar;
    float mVerticalScalar;
    int mInPlaceEditDecimalPlaces;
    // Raised while a press takes the focus.
    int mTakingFocusOnPress = 0;
    // The editor's session has begun and not ended.
    bool mEditorSessionOpen;
    // Empties the editor's listener with the control: the editor may be
    // held elsewhere a little longer.
    SharedFunctions<UI_MessageFunctionP> mEditorListenerHolder;
};

class ZARNUI_API HotTextNumberCapture : public ui::InputCapture {
public:
    // The control is required (105/25).
    HotTextNumberCapture(intrusive_ptr<UI_HotTextNumber> control, const ui::MouseEvent& initial);
    ~HotTextNumberCapture() override;

    // Raises "Invalid type conversion." (105/21) when the bound node is no
    // hot-text number.
    virtual intrusive_ptr<UI_HotTextNumber> GetHotTextNumber() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent&) override { return false; }
    bool DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers) override;

private:
    double mStartValue;
    int mSavedDecimalPlaces;
    bool mDragged;
};

} // namespace controls
} // namespace zarnui
