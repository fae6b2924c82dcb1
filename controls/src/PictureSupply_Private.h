// Not part of the API: how the controls that show a host's picture ask for
// it. The host's supply function answers a UI_PictureSupplyMessage that
// carries the control's drawn state.
#pragma once

#include "UI_ControlView.h"

namespace zarnui {
namespace controls {

// The supply function's image for the control's present drawn state; null
// without a function or an answer.
const pinxel::ImageInterface* AskForPicture(const UI_ConstMessageFunctionP& supply, const UI_ControlView& control);

// (0, 0, width, height) of that image; all zero without one.
RectT<long> PictureRect(const UI_ConstMessageFunctionP& supply, const UI_ControlView& control);

} // namespace controls
} // namespace zarnui
