// UI_NumberEdit: a single-line text edit bound to a number model. The user
// types a number or an arithmetic expression: the text goes into the model
// as it changes, an expression containing "=" is evaluated at once, and the
// whole text is evaluated when the edit session finishes. Up and Down and
// the mouse wheel step the value; a value set by the program rewrites the
// text without telling anyone. The hot-text number uses it as its in-place
// editor.
#pragma once

#include "UI_NumberData.h"
#include "UI_TextEdit.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_NumberEdit : public UI_TextEdit {
public:
    // A new control's value is unknown: its text stays empty.
    UI_NumberEdit();
    // Takes a copy of the model and shows its value.
    explicit UI_NumberEdit(const UI_NumberData& model);
    ~UI_NumberEdit() override;

    // Clamped by the model; a changed (or unknown) value rewrites the text,
    // with no notification.
    void SetValue(double value);
    double GetValue() const { return mModel.GetValue(); }
    void SetIntValue(int value) { SetValue(double(value)); }
    int GetIntValue() const;

    // While the value is unknown only the limit is stored; otherwise a value
    // the limit moved becomes known and is shown.
    void SetMinValue(double minimum);
    void SetMaxValue(double maximum);
    double GetMinValue() const { return mModel.GetMinValue(); }
    double GetMaxValue() const { return mModel.GetMaxValue(); }

    // 0 or more (105/25). A changed setting rewrites the text.
    void SetDecimalPlaces(int places);
    int GetDecimalPlaces() const { return mModel.GetDecimalPlaces(); }
    void SetFormatFlags(Flags<unsigned short> flags);
    Flags<unsigned short> GetFormatFlags() const { return mModel.GetFormatFlags(); }
    void SetIncrement(double increment);
    double GetIncrement() const { return mModel.GetIncrement(); }

    // The model, for the settings that have no setter of their own here.
    const UI_NumberData& GetNumberData() const { return mModel; }

    // One step gesture: the value is first snapped to what the text shows,
    // then moved by count steps (the model's modifier steps, snapping and
    // clamping). A moved or unknown value is shown; with notify the text
    // change reaches the interactive listeners as a continue change.
    void IncrementValue(double count, Flags<unsigned char> modifiers, bool adjustDecimalPlaces, bool notify);

    // Empties the text.
    void SetValueUnknown() override;

    // Up and Down step the value and select the text.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    // The wheel steps the value, adjusting the decimal places, and selects
    // the text.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    void UpdateStringFromValue(bool notify);
    void TextEditChanged(UI_InteractiveControlChangedMessage* message);
    void InstallSelfNotification();

    UI_NumberData mModel;
    long mReentryCount;
};

} // namespace controls
} // namespace zarnui
