// The gallery row of arrangement views: buttons that the core's arrangement
// engine places, not the host. A wrapping view breaks its buttons into
// lines with divider lines in the gaps; a column centres its buttons with
// dividers between them; a row gives its surplus width to the one button
// that stretches. Clicking a button of the wrapping view hides it, so the
// others move up; the last button shows them all again.
#include "Gallery.h"

#include "UI_ArrangementView.h"
#include "UI_ControlMessages.h"
#include "UI_TextButton.h"

#include <boost/make_shared.hpp>

#include <cwchar>
#include <vector>

namespace gallery {

using namespace zarncore::arrange;
using zarnui::Flags;
using zarnui::controls::UI_TextButton;
using zarnui::ui::UI_ArrangementView;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;
using zarnui::ui::UI_SubView;

namespace {

typedef intrusive_ptr<UI_ArrangementView> ArrangementViewP;
typedef intrusive_ptr<UI_TextButton> TextButtonP;

const PointT<float> kViewSize(230, 76);

TextButtonP AddButton(UI_ArrangementView& view, const wchar_t* text, float width)
{
    TextButtonP button(new UI_TextButton);
    button->SetText(UTF16String(text));
    button->UI_SetLocalRectF(RectT<float>(0, 0, width, 20));
    button->UI_Show(true);
    view.ChildPushBack(button);
    return button;
}

ArrangementViewP NewView(GroupArrangementType type, float spacing)
{
    ArrangementViewP view(new UI_ArrangementView);
    view->SetArrangementType(type, nullptr);
    view->SetHorizontalSpacing(spacing);
    view->SetVerticalSpacing(spacing);
    view->SetLeftMargin(4);
    view->SetTopMargin(4);
    view->SetRightMargin(4);
    view->SetBottomMargin(4);
    view->UI_SetLocalRectF(RectT<float>(0, 0, kViewSize.x, kViewSize.y));
    view->UI_Show(true);
    return view;
}

void AddWrapping(SectionGrid& grid)
{
    ArrangementViewP view = NewView(kHorizontalWrapping, 8);
    view->EnableSeparators(true);
    const wchar_t* const names[] = {L"Red", L"Orange", L"Yellow", L"Green", L"Blue", L"Violet"};
    std::vector<TextButtonP> buttons;
    for (const wchar_t* name : names)
        buttons.push_back(AddButton(*view, name, 38 + 4 * float(wcslen(name))));
    TextButtonP all = AddButton(*view, L"Show all", 64);
    SectionGrid* status = &grid;
    UI_ArrangementView* v = view.get();
    for (const TextButtonP& button : buttons) {
        UI_TextButton* b = button.get();
        button->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([status, v, b](UI_Message*) {
            b->UI_Show(false);
            // The view learns of a child's visibility from its host.
            v->Invalidate();
            status->Report(UTF16String(L"Arrangement view: a button hidden, the others moved up"));
        }));
    }
    all->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([status, v, buttons](UI_Message*) {
        for (const TextButtonP& button : buttons)
            button->UI_Show(true);
        v->Invalidate();
        status->Report(UTF16String(L"Arrangement view: every button shown"));
    }));
    grid.Add(view, kViewSize, L"Wrapping, separators (click to hide)");
}

void AddColumn(SectionGrid& grid)
{
    ArrangementViewP view = NewView(kColumn, 4);
    view->EnableSeparators(true);
    view->SetHorizontalAlignment(kAlignHorizontalCenter);
    view->SetVerticalAlignment(kAlignVerticalCenter);
    AddButton(*view, L"Narrow", 60);
    AddButton(*view, L"Wider button", 100);
    grid.Add(view, kViewSize, L"Column, centred, separators");
}

void AddStretchingRow(SectionGrid& grid)
{
    ArrangementViewP view = NewView(kRow, 6);
    view->SetVerticalAlignment(kAlignVerticalCenter);
    AddButton(*view, L"Fixed", 50);
    TextButtonP stretching = AddButton(*view, L"Stretches", 60);
    stretching->UI_SetLayoutBinding(Flags<unsigned char>(UI_SubView::kBindRightToRight));
    AddButton(*view, L"Fixed", 50);
    grid.Add(view, kViewSize, L"Row, a stretching button");
}

} // namespace

void FillArrangementViews(SectionGrid& grid)
{
    AddWrapping(grid);
    AddColumn(grid);
    AddStretchingRow(grid);
}

} // namespace gallery
