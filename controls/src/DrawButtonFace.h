// The painter of a button face's content (a label, a picture, a check mark):
// the shared push-button routine paints the frame and background and calls
// it, clipped to the face, for what lies inside. Buttons make one on the
// stack in their draw function, holding what it draws.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {
namespace controls {

class ZARNUI_API DrawButtonFace {
public:
    DrawButtonFace();
    virtual ~DrawButtonFace();

    // Paints the content for the control state (1 down, 2 mouse over,
    // 4 disabled, 8 keyboard focus) into the button rectangle, shifted by
    // the content offset, with theme colour ids passed through the colour
    // map (which may be null).
    virtual void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                            pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const = 0;

protected:
    DrawButtonFace(const DrawButtonFace&) = default;
    DrawButtonFace& operator=(const DrawButtonFace&) = default;
};

} // namespace controls
} // namespace zarnui
