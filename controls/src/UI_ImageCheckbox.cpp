#include "UI_ImageCheckbox.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PictureSupply_Private.h"
#include "PinxelHandles.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include <algorithm>

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

// Between the well and the label.
const float kLabelGap = 3.0f;

const char kWellImageName[] = "JX5_P_IconWell_N";

unsigned LabelColourFor(Flags<unsigned long> state)
{
    if (state.IsSet(UI_ControlView::kStateDisabled))
        return 53;
    if (state.IsSet(UI_ControlView::kStateMouseOver))
        return 51;
    return 49;
}

// Centred on an axis where the icon is the smaller, else at the start: a
// large icon is cut on the right and at the bottom, never on both sides.
float CentredStart(float room, float size) { return room > size ? (room - size) * 0.5f : 0.0f; }

} // namespace

UI_ImageCheckbox::UI_ImageCheckbox() {}

UI_ImageCheckbox::~UI_ImageCheckbox() {}

void UI_ImageCheckbox::SetImageSupplyFunction(UI_ConstMessageFunctionP function)
{
    SetAndInvalidate(*this, function, mSupplyFunction);
}

const ImageInterface* UI_ImageCheckbox::GetImage() const { return AskForPicture(mSupplyFunction, *this); }

UTF8String UI_ImageCheckbox::GetWellImageName()
{
    UTF8String name(kWellImageName);
    if (ui::GetIconType() == ui::kIconTypeDark)
        name += "_D";
    return name;
}

// Whatever the check box's own test answers lies inside the local rectangle,
// so asking it first, which measures the label, would change nothing.
bool UI_ImageCheckbox::UI_HitTest(const PointT<float>& p) const { return ui::UI_Node::UI_HitTest(p); }

void UI_ImageCheckbox::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const UTF16String label = GetText();
    const Flags<unsigned long> state = GetControlState(true);
    PointT<float> offset = GetContentOffset();
    if (state.IsSet(kStateDown)) {
        offset.x += GetDownOffset().x;
        offset.y += GetDownOffset().y;
    }
    const ImageInterface* icon = GetImage();

    // A node outside a window has no supplier of its own yet; the context's
    // decodes the well as well.
    const SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        supplier = context->GetSupplier();
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    const ImageInterface* well =
        manager && supplier ? manager->GetImage(supplier, GetWellImageName(), kImageFilePNG) : nullptr;

    Draw(state, IsValueUnknown(), GetValue(), label.empty() ? nullptr : label.c_str(), GetFontSize(),
         UI_GetLocalRectF(false), offset, well, icon, context);
    ui::UI_Node::UI_Draw(context);
}

void UI_ImageCheckbox::Draw(Flags<unsigned long> state, bool valueUnknown, CheckboxValue value,
                            const unsigned short* label, float fontSize, const RectT<float>& rect,
                            const PointT<float>&, const ImageInterface* well, const ImageInterface* icon,
                            Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsLength(fontSize) && IsFiniteRect(rect));

    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    UI_ClipToRect(rect, context);

    RectT<float> text = rect;
    if (well) {
        const float ww = float(well->GetWidth());
        const float wh = float(well->GetHeight());
        // The label shares the well's line; a control lower than the well
        // shows only the well's top, and the icon centres in what shows.
        const float h = std::min(rect.height, wh);
        text.height = h;
        text.left = rect.left + ww + kLabelGap;
        text.width = rect.width - (ww + kLabelGap);
        surface->DrawImageAt(*well, PointT<float>(rect.left, rect.top), 1.0f);
        if (icon && (valueUnknown || value != kCheckboxValueOff)) {
            const float x = CentredStart(ww, float(icon->GetWidth()));
            const float y = CentredStart(h, float(icon->GetHeight()));
            surface->DrawImageAt(*icon, PointT<float>(rect.left + x, rect.top + y), 1.0f);
        }
    }

    if (!label || fontSize == 0)
        return;
    const SupplierInterface* supplier = context->GetSupplier();
    ScSaveSurfaceState textState(surface);
    const FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), nullptr, fontSize);
    const BrushP brush(supplier, ui::GetColor(LabelColourFor(state)));
    surface->DrawString(*brush, *font, label, PointT<float>(text.left, GetFontBaseline(font, text)), kTextAlignLeft,
                        kTruncateNone, 0);
}

} // namespace controls
} // namespace zarnui
