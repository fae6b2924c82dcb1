#include "UI_StaticImage.h"

#include "PinxelInterfaces.h"
#include "UI_ControlMessages.h"

#include <cmath>

namespace zarnui {
namespace controls {

UI_StaticImage::UI_StaticImage() : mAlpha(1.0f) { UI_SetNodeID("UI_StaticImage"); }

UI_StaticImage::~UI_StaticImage() {}

void UI_StaticImage::SetImageSupplyFunction(UI_ConstMessageFunctionP function)
{
    SetAndInvalidate(*this, function, mSupplyFunction);
}

void UI_StaticImage::SetAlpha(float alpha)
{
    ZARN_REQUIRE(alpha >= 0 && alpha <= 1); // NaN fails both
    SetAndInvalidate(*this, alpha, mAlpha);
}

const pinxel::ImageInterface* UI_StaticImage::GetImage() const
{
    if (!HasImageSupplyFunction())
        return nullptr;
    UI_PictureSupplyMessage message(GetControlState(true), *this);
    SendControlMessage(mSupplyFunction, &message);
    return message.GetImage();
}

RectT<long> UI_StaticImage::GetImageRect() const
{
    const pinxel::ImageInterface* image = GetImage();
    if (!image)
        return RectT<long>();
    return RectT<long>(0, 0, image->GetWidth(), image->GetHeight());
}

void UI_StaticImage::Draw(const pinxel::ImageInterface& image, float alpha, pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetInterpolationPolicy(pinxel::kInterpolationLowQuality);
    surface->DrawImageAt(image, PointT<float>(0, 0), alpha);
}

void UI_StaticImage::UI_Draw(pinxel::Pinxel* context) const
{
    if (const pinxel::ImageInterface* image = GetImage())
        Draw(*image, mAlpha, context);
    ui::UI_Node::UI_Draw(context);
}

} // namespace controls
} // namespace zarnui
