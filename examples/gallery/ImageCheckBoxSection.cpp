// The image check boxes of the gallery: off, on, mixed and disabled ones
// showing the library's small lock in their well, which the user can click;
// each click shows the box's new value in the status line.
#include "Gallery.h"

#include "UI_ControlMessages.h"
#include "UI_ImageCheckbox.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::CheckboxValue;
using zarnui::controls::UI_ImageCheckbox;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;

namespace {

typedef intrusive_ptr<UI_ImageCheckbox> ImageCheckboxP;

const PointT<float> kBoxSize(110, 16);

// The lock of the library's resources, its "_D" variant on a dark theme.
void SupplyLock(zarnui::ui::UI_ConstMessage* message)
{
    UI_PictureSupplyMessage* request = dynamic_cast<UI_PictureSupplyMessage*>(message);
    zarnui::ui::UI_NodeManager* manager = zarnui::ui::UI_NodeManager::Get();
    if (!request || !manager)
        return;
    const zarnui::pinxel::SupplierInterface* supplier = request->GetControl()->UI_GetDrawSupplier();
    if (!supplier)
        return;
    const bool dark = zarnui::ui::GetIconType() == zarnui::ui::kIconTypeDark;
    request->SetImage(
        manager->GetImage(supplier, dark ? "JX5_Locked_Sm_N_D" : "JX5_Locked_Sm_N", zarnui::pinxel::kImageFilePNG));
}

const wchar_t* ValueName(const UI_ImageCheckbox& box)
{
    return box.GetValue() == zarnui::controls::kCheckboxValueOn ? L"on" : L"off";
}

// Adds a box labelled "Lock layer"; without a value it stays mixed.
ImageCheckboxP AddBox(SectionGrid& grid, const wchar_t* caption, const CheckboxValue* value)
{
    ImageCheckboxP box(new UI_ImageCheckbox);
    box->SetText(UTF16String(L"Lock layer"));
    box->SetImageBaseName("JX5_Locked_Sm");
    box->SetImageSupplyFunction(boost::make_shared<zarnui::ui::UI_ConstMessageFunction>(&SupplyLock));
    box->SetWantsKeyboardFocus(true);
    box->UI_Show(true);
    if (value)
        box->SetValue(*value);
    grid.Add(box, kBoxSize, caption);
    SectionGrid* g = &grid;
    UI_ImageCheckbox* b = box.get();
    const UTF16String name(caption);
    box->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([g, b, name](UI_Message*) {
        g->Report(UTF16String(L"\u201C") + name + UTF16String(L"\u201D image check box is now ") +
                  UTF16String(ValueName(*b)));
    }));
    return box;
}

} // namespace

void FillImageCheckBoxes(SectionGrid& grid)
{
    const CheckboxValue off = zarnui::controls::kCheckboxValueOff;
    const CheckboxValue on = zarnui::controls::kCheckboxValueOn;
    AddBox(grid, L"Off", &off);
    AddBox(grid, L"On", &on);
    AddBox(grid, L"Mixed", nullptr);
    AddBox(grid, L"Disabled, on", &on)->SetDisabled(true);
}

} // namespace gallery
