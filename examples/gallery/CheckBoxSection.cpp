// The check boxes of the gallery: unchecked, checked and mixed ones, which
// the user can click, disabled ones, the look of a focused box, and a label
// too long for its box, cut short with an ellipsis.
#include "Gallery.h"

#include "UI_Checkbox.h"
#include "UI_ControlMessages.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::CheckboxValue;
using zarnui::controls::UI_Checkbox;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;

namespace {

typedef intrusive_ptr<UI_Checkbox> CheckboxP;

const PointT<float> kBoxSize(120, 16);

// The window has one keyboard focus, and the push buttons' row holds it: this
// box always draws as a focused one does, so the look is seen beside the
// others.
class FocusLookCheckbox : public UI_Checkbox {
public:
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        zarnui::Flags<unsigned long> state = GetControlState(true);
        state.Set(kStateKeyboardFocus, true);
        Draw(state, IsValueUnknown(), GetValue(), false, 1, 0,
             GetText().c_str(), GetFontSize(), GetCheckSize(), UI_GetLocalRectF(false), PointT<float>(0, 0), context);
        UI_DispatchDrawToChildren(context);
    }
};

const wchar_t* ValueName(const UI_Checkbox& box)
{
    return box.GetValue() == zarnui::controls::kCheckboxValueOn ? L"checked" : L"unchecked";
}

// Adds a check box labelled "Option"; a click shows its new value in the
// status line. Without a value the box stays mixed.
CheckboxP AddBox(SectionGrid& grid, CheckboxP box, const wchar_t* caption, const CheckboxValue* value)
{
    box->SetText(UTF16String(L"Option"));
    box->SetWantsKeyboardFocus(true);
    box->UI_Show(true);
    if (value)
        box->SetValue(*value);
    grid.Add(box, kBoxSize, caption);
    SectionGrid* g = &grid;
    UI_Checkbox* b = box.get();
    const UTF16String name(caption);
    box->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([g, b, name](UI_Message*) {
        g->Report(UTF16String(L"\u201C") + name + UTF16String(L"\u201D is now ") + UTF16String(ValueName(*b)));
    }));
    return box;
}

} // namespace

void FillCheckBoxes(SectionGrid& grid)
{
    const CheckboxValue off = zarnui::controls::kCheckboxValueOff;
    const CheckboxValue on = zarnui::controls::kCheckboxValueOn;
    AddBox(grid, CheckboxP(new UI_Checkbox), L"Unchecked", &off);
    AddBox(grid, CheckboxP(new UI_Checkbox), L"Checked", &on);
    AddBox(grid, CheckboxP(new UI_Checkbox), L"Mixed", nullptr);
    AddBox(grid, CheckboxP(new UI_Checkbox), L"Disabled, checked", &on)->SetDisabled(true);
    AddBox(grid, CheckboxP(new UI_Checkbox), L"Disabled, mixed", nullptr)->SetDisabled(true);
    AddBox(grid, CheckboxP(new FocusLookCheckbox), L"Focused look", &on);
    CheckboxP longLabel = AddBox(grid, CheckboxP(new UI_Checkbox), L"Long label, cut short", &off);
    longLabel->SetText(UTF16String(L"Remember this choice for every file"));
}

} // namespace gallery
