// The outline boxes and dividers of the gallery: a plain group frame, one
// whose frame leaves a gap under its group label, the etched two-unit
// divider across and along, and a thicker one whose halves fade out.
#include "Gallery.h"

#include "UI_Divider.h"
#include "UI_OutlineBox.h"
#include "UI_StaticText.h"

namespace gallery {

using zarnui::controls::UI_Divider;
using zarnui::controls::UI_OutlineBox;
using zarnui::controls::UI_StaticText;

namespace {

const PointT<float> kBoxSize(120, 60);

void AddDivider(SectionGrid& grid, const PointT<float>& size, const wchar_t* caption)
{
    intrusive_ptr<UI_Divider> divider(new UI_Divider);
    divider->UI_Show(true);
    grid.Add(divider, size, caption);
}

} // namespace

void FillOutlineBoxesAndDividers(SectionGrid& grid)
{
    intrusive_ptr<UI_OutlineBox> plain(new UI_OutlineBox);
    plain->UI_Show(true);
    grid.Add(plain, kBoxSize, L"Outline box");

    // The label sits on the frame's top line, which the cut-out leaves out
    // behind it.
    intrusive_ptr<UI_OutlineBox> labelled(new UI_OutlineBox);
    labelled->SetInset(0, 7, 0, 0);
    const RectT<float> labelRect(8, 0, 44, 14);
    intrusive_ptr<UI_StaticText> label(new UI_StaticText);
    label->SetValue(UTF16String(L"Group"));
    label->SetAlignment(zarnui::controls::kControlAlignCenter);
    label->UI_SetLocalRectF(labelRect);
    label->UI_Show(true);
    labelled->ChildPushBack(label);
    labelled->SetLocalClipRect(labelRect);
    labelled->UI_Show(true);
    grid.Add(labelled, kBoxSize, L"With a group label");

    AddDivider(grid, PointT<float>(120, 2), L"Divider");
    AddDivider(grid, PointT<float>(2, 60), L"Vertical divider");
    AddDivider(grid, PointT<float>(120, 10), L"Thick divider");
}

} // namespace gallery
