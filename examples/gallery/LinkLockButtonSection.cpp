// The link and lock buttons of the gallery: a link that keeps proportions
// and one that does not, an unlocked and a locked padlock, which the user
// can click.
#include "Gallery.h"

#include "UI_ControlMessages.h"
#include "UI_LinkAndLockButtons.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::UI_Button;
using zarnui::controls::UI_LinkButton;
using zarnui::controls::UI_LockButton;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;

namespace {

typedef intrusive_ptr<UI_Button> ButtonP;

const PointT<float> kLinkSize(10, 20);
const PointT<float> kLockSize(16, 16);

bool IsDown(const UI_Button& button) { return button.GetValue() == zarnui::controls::kButtonValueDown; }

// Adds the button, down when asked; each click tells the status line what
// it shows now.
ButtonP AddButton(SectionGrid& grid, ButtonP button, const PointT<float>& size, const wchar_t* caption, bool down,
                  const wchar_t* whenDown, const wchar_t* whenUp)
{
    button->SetValue(down ? zarnui::controls::kButtonValueDown : zarnui::controls::kButtonValueUp);
    button->UI_Show(true);
    grid.Add(button, size, caption);
    SectionGrid* g = &grid;
    UI_Button* b = button.get();
    const UTF16String downText(whenDown);
    const UTF16String upText(whenUp);
    button->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>(
        [g, b, downText, upText](UI_Message*) { g->Report(IsDown(*b) ? downText : upText); }));
    return button;
}

ButtonP AddLink(SectionGrid& grid, const wchar_t* caption, bool constrained)
{
    return AddButton(grid, ButtonP(new UI_LinkButton), kLinkSize, caption, constrained, L"Proportions constrained",
                     L"Proportions unconstrained");
}

ButtonP AddLock(SectionGrid& grid, const wchar_t* caption, bool locked)
{
    return AddButton(grid, ButtonP(new UI_LockButton), kLockSize, caption, locked, L"Locked", L"Unlocked");
}

} // namespace

void FillLinkAndLockButtons(SectionGrid& grid)
{
    AddLink(grid, L"Link, unconstrained", false);
    AddLink(grid, L"Link, constrained", true);
    AddLock(grid, L"Lock, unlocked", false);
    AddLock(grid, L"Lock, locked", true);
}

} // namespace gallery
