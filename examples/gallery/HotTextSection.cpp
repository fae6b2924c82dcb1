// The gallery row of hot text: a value with its unit label, one that takes
// the keyboard focus when the window shows, a disabled one, and a hot-text
// button whose clicks the status line reports.
#include "Gallery.h"

#include "UI_HotText.h"
#include "UI_MessageHandler.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::UI_HotText;
using zarnui::controls::UI_HotTextButton;

namespace {

const PointT<float> kHotTextSize(70, 18);

const unsigned short* Text(const wchar_t* text) { return reinterpret_cast<const unsigned short*>(text); }

intrusive_ptr<UI_HotText> AddHotText(SectionGrid& grid, const wchar_t* value, const wchar_t* label,
                                     const wchar_t* caption)
{
    intrusive_ptr<UI_HotText> hot(new UI_HotText);
    hot->SetText(Text(value));
    hot->SetTextLabel(Text(label));
    hot->SetAlignment(zarnui::controls::kControlAlignCenter);
    hot->UI_Show(true);
    grid.Add(hot, kHotTextSize, caption);
    return hot;
}

} // namespace

void FillHotTexts(SectionGrid& grid)
{
    AddHotText(grid, L"40", L"px", L"Value and label");

    intrusive_ptr<UI_HotText> focused = AddHotText(grid, L"75", L"%", L"Focused");
    focused->SetWantsKeyboardFocus(true);
    grid.FocusWhenShown(focused);

    AddHotText(grid, L"12", L"pt", L"Disabled")->SetDisabled(true);

    intrusive_ptr<UI_HotTextButton> button(new UI_HotTextButton);
    button->SetText(Text(L"Reset"));
    SectionGrid* status = &grid;
    const boost::shared_ptr<int> clicks = boost::make_shared<int>(0);
    button->NotifyWhenChanged(
        boost::make_shared<zarnui::ui::UI_MessageFunction>([status, clicks](zarnui::ui::UI_Message*) {
            ++*clicks;
            status->Report(UTF16String(L"The hot-text button was clicked " + std::to_wstring(*clicks) +
                                       (*clicks == 1 ? L" time" : L" times")));
        }));
    button->UI_Show(true);
    grid.Add(button, kHotTextSize, L"Hot-text button");
}

} // namespace gallery
