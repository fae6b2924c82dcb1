// The gallery row of the pick whips: one to drag out of, whose listener
// puts a text into the drag that any program taking text can receive, and a
// disabled one. The status line tells how each drag ended.
#include "Gallery.h"

#include "DataTransfer.h"
#include "UI_MouseEvent.h"
#include "UI_PickWhip.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::UI_PickWhipButton;

namespace {

const PointT<float> kWhipSize(24, 24);

const wchar_t* EffectText(long effect)
{
    switch (effect) {
    case zarnui::datatransfer::kDropEffectCopy:
        return L"The text was dropped as a copy";
    case zarnui::datatransfer::kDropEffectMove:
        return L"The text was moved";
    case zarnui::datatransfer::kDropEffectLink:
        return L"The text was linked";
    default:
        return L"Nothing took the text: the line whipped back";
    }
}

// Tells the status line how each of its drags ended.
class ReportingPickWhip : public UI_PickWhipButton {
public:
    explicit ReportingPickWhip(SectionGrid& grid) : mGrid(grid) {}

    bool UI_DoMouseEvent(zarnui::ui::UI_Node* target, const zarnui::ui::MouseEvent& event) override
    {
        const bool dragged = UI_PickWhipButton::UI_DoMouseEvent(target, event);
        if (dragged)
            mGrid.Report(UTF16String(EffectText(GetLastDropEffect())));
        return dragged;
    }

private:
    SectionGrid& mGrid;
};

intrusive_ptr<UI_PickWhipButton> AddWhip(SectionGrid& grid, const wchar_t* caption)
{
    intrusive_ptr<UI_PickWhipButton> whip(new ReportingPickWhip(grid));
    whip->UI_Show(true);
    whip->NotifyPutSendData(boost::make_shared<UI_PickWhipButton::PutSendDataFunction::element_type>(
        [](intrusive_ptr<UI_PickWhipButton>, zarnui::datatransfer::OS_SendDataBase* data) {
            data->PutText(UTF16String(L"Picked from the gallery"));
        }));
    grid.Add(whip, kWhipSize, caption);
    return whip;
}

} // namespace

void FillPickWhips(SectionGrid& grid)
{
    AddWhip(grid, L"Drag onto a text field");
    AddWhip(grid, L"Disabled")->SetDisabled(true);
}

} // namespace gallery
