#include "PictureSupply_Private.h"

#include "PinxelInterfaces.h"
#include "UI_ControlMessages.h"

namespace zarnui {
namespace controls {

const pinxel::ImageInterface* AskForPicture(const UI_ConstMessageFunctionP& supply, const UI_ControlView& control)
{
    UI_PictureSupplyMessage message(control.GetControlState(true), control);
    if (supply && !supply->empty())
        (*supply)(&message);
    return message.GetImage();
}

RectT<long> PictureRect(const UI_ConstMessageFunctionP& supply, const UI_ControlView& control)
{
    const pinxel::ImageInterface* image = AskForPicture(supply, control);
    if (!image)
        return RectT<long>();
    return RectT<long>(0, 0, image->GetWidth(), image->GetHeight());
}

} // namespace controls
} // namespace zarnui
