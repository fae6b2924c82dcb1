// The static texts of the gallery: one line aligned left, centred and right,
// with a shadow, disabled, several lines, one cut short with an ellipsis,
// and a static image whose picture comes from the library's resources.
#include "Gallery.h"

#include "UI_ControlMessages.h"
#include "UI_NodeManager.h"
#include "UI_StaticImage.h"
#include "UI_StaticText.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

namespace gallery {

using zarnui::controls::ControlAlignment;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::controls::UI_StaticImage;
using zarnui::controls::UI_StaticText;

namespace {

typedef intrusive_ptr<UI_StaticText> StaticTextP;

const PointT<float> kLineSize(120, 16);

// The label is returned after it has joined the grid, so a caller can chain one more setting onto
// it, as the shadowed and disabled rows do. Leaving out the size gives a single-line box of 120 by
// 16.
StaticTextP AddText(SectionGrid& grid, const wchar_t* text, ControlAlignment alignment, const wchar_t* caption,
                    const PointT<float>& size = kLineSize)
{
    StaticTextP label(new UI_StaticText);
    label->SetValue(UTF16String(text));
    label->SetAlignment(alignment);
    label->UI_Show(true);
    grid.Add(label, size, caption);
    return label;
}

// The resource picture for the theme: its "_D" variant on a dark theme.
void SupplyPicture(zarnui::ui::UI_ConstMessage* message)
{
    // The callback receives the general message type, so the cast gives null for any other kind of
    // message. Each early return leaves the request without an image set here.
    UI_PictureSupplyMessage* request = dynamic_cast<UI_PictureSupplyMessage*>(message);
    zarnui::ui::UI_NodeManager* manager = zarnui::ui::UI_NodeManager::Get();
    if (!request || !manager)
        return;
    const zarnui::pinxel::SupplierInterface* supplier = request->GetControl()->UI_GetDrawSupplier();
    if (!supplier)
        return;
    // The theme is read on each call rather than kept, so a later request follows the theme of
    // that moment. Any icon type other than dark takes the plain name.
    const bool dark = zarnui::ui::GetIconType() == zarnui::ui::kIconTypeDark;
    request->SetImage(manager->GetImage(supplier, dark ? "JX5_PictureTest_N_D" : "JX5_PictureTest_N",
                                        zarnui::pinxel::kImageFilePNG));
}

} // namespace

void FillStaticTexts(SectionGrid& grid)
{
    using namespace zarnui::controls;
    AddText(grid, L"Left", kControlAlignLeftTop, L"Left");
    AddText(grid, L"Centre", kControlAlignCenter, L"Centred");
    AddText(grid, L"Right", kControlAlignRightBottom, L"Right");
    AddText(grid, L"Shadowed", kControlAlignCenter, L"Shadow")->SetTextHasShadow(true);

    AddText(grid, L"Not available", kControlAlignCenter, L"Disabled")->SetDisabled(true);

    // Built without AddText, which has no multi-line step and would set the value first.
    StaticTextP lines(new UI_StaticText);
    lines->SetIsMultiline(true);
    lines->SetAlignment(kControlAlignCenter);
    lines->SetValue(UTF16String(L"Several lines\nof text, wrapped at the width"));
    lines->UI_Show(true);
    grid.Add(lines, PointT<float>(120, 44), L"Multi-line");

    // Nothing here asks for the ellipsis; the text simply gets the default 120 by 16 box.
    AddText(grid, L"A label far too long for its place", kControlAlignLeftTop, L"Truncated");

    intrusive_ptr<UI_StaticImage> image(new UI_StaticImage);
    // SupplyPicture never reads this name but chooses its own, so a change of picture has to be
    // made there as well.
    image->SetImageName("JX5_PictureTest_N");
    image->SetImageSupplyFunction(boost::make_shared<zarnui::ui::UI_ConstMessageFunction>(&SupplyPicture));
    image->UI_Show(true);
    grid.Add(image, PointT<float>(15, 15), L"Static image");
}

} // namespace gallery
