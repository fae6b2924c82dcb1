// The radio buttons of the gallery: a group of three in its outline with the
// second on, a group without an outline, a disabled button that is on, the
// look of a focused button, and a larger round button. Choosing a button
// names it in the status line.
#include "Gallery.h"

#include "UI_ControlMessages.h"
#include "UI_RadioButton.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::kRadioValueOff;
using zarnui::controls::kRadioValueOn;
using zarnui::controls::RadioValue;
using zarnui::controls::UI_RadioButton;
using zarnui::controls::UI_RadioGroup;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;

namespace {

typedef intrusive_ptr<UI_RadioButton> RadioP;
typedef intrusive_ptr<UI_RadioGroup> GroupP;

const float kRadioWidth = 104;
const float kRadioHeight = 14;
const float kRadioPitch = 20;

// The window has one keyboard focus, and the push buttons' row holds it: this
// button always draws as a focused one does, so the look is seen beside the
// others.
class FocusLookRadio : public UI_RadioButton {
public:
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        zarnui::Flags<unsigned long> state = GetControlState(true);
        state.Set(kStateKeyboardFocus, true);
        Draw(state, false, GetValue(), false, 0, 0, GetText().c_str(), GetButtonSize(), GetFontSize(),
             UI_GetLocalRectF(false), PointT<float>(0, 0), context);
        UI_DispatchDrawToChildren(context);
    }
};

RadioP MakeRadio(RadioP radio, const wchar_t* label, RadioValue value)
{
    radio->SetText(UTF16String(label));
    radio->SetValue(value);
    radio->SetWantsKeyboardFocus(true);
    radio->UI_Show(true);
    return radio;
}

// The status line names the button the user chose.
void ReportChoice(SectionGrid& grid, UI_RadioButton& radio)
{
    SectionGrid* g = &grid;
    const UTF16String text = UTF16String(L"\u201C") + radio.GetText() + UTF16String(L"\u201D chosen");
    radio.NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([g, text](UI_Message*) { g->Report(text); }));
}

// A group of radio buttons one under the other, the one at the index on.
GroupP AddGroup(SectionGrid& grid, bool outline, std::initializer_list<const wchar_t*> labels, int on,
                const wchar_t* caption)
{
    GroupP group(new UI_RadioGroup(outline));
    const float inset = outline ? 8.0f : 0.0f;
    float top = inset;
    for (const wchar_t* label : labels) {
        RadioP radio = MakeRadio(RadioP(new UI_RadioButton), label, kRadioValueOff);
        radio->UI_SetLocalRectF(RectT<float>(inset + 2, top, kRadioWidth, kRadioHeight));
        group->AddRadio(radio);
        ReportChoice(grid, *radio);
        top += kRadioPitch;
    }
    group->SetIndex(on);
    group->UI_Show(true);
    const float height = top - kRadioPitch + kRadioHeight + inset;
    grid.Add(group, PointT<float>(kRadioWidth + 2 * inset + 4, height), caption);
    return group;
}

} // namespace

void FillRadioButtons(SectionGrid& grid)
{
    AddGroup(grid, true, {L"Small", L"Medium", L"Large"}, 1, L"Group, second on");
    AddGroup(grid, false, {L"Left", L"Right"}, 0, L"Group without outline");

    RadioP disabled = MakeRadio(RadioP(new UI_RadioButton), L"Option", kRadioValueOn);
    disabled->SetDisabled(true);
    grid.Add(disabled, PointT<float>(kRadioWidth, kRadioHeight), L"Disabled, on");

    RadioP disabledOff = MakeRadio(RadioP(new UI_RadioButton), L"Option", kRadioValueOff);
    disabledOff->SetDisabled(true);
    grid.Add(disabledOff, PointT<float>(kRadioWidth, kRadioHeight), L"Disabled, off");

    RadioP focused = MakeRadio(RadioP(new FocusLookRadio), L"Option", kRadioValueOn);
    grid.Add(focused, PointT<float>(kRadioWidth, kRadioHeight), L"Focused look");

    RadioP large = MakeRadio(RadioP(new UI_RadioButton), L"Larger", kRadioValueOn);
    large->SetButtonSize(22);
    large->SetFontSize(14);
    grid.Add(large, PointT<float>(kRadioWidth, 22), L"Button size 22");
}

} // namespace gallery
