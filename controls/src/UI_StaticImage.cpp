/*
 * Paints one picture that it never keeps: GetImage and GetImageRect each ask the supply function
 * afresh, passing the control itself. UI_Draw hands a non-null answer to the static Draw at the
 * control's opacity, and the node base draws afterwards either way.
 */
#include "UI_StaticImage.h"

#include "PictureSupply_Private.h"
#include "PinxelInterfaces.h"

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

const pinxel::ImageInterface* UI_StaticImage::GetImage() const { return AskForPicture(mSupplyFunction, *this); }

RectT<long> UI_StaticImage::GetImageRect() const { return PictureRect(mSupplyFunction, *this); }

void UI_StaticImage::Draw(const pinxel::ImageInterface& image, float alpha, pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    // Taken before the policy changes, so that the low-quality sampling lasts for this image only
    // and what the node base draws next keeps its own.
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
