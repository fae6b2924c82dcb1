// UI_Divider: a passive separator line across its rectangle, horizontal when
// the rectangle is wider than high, vertical otherwise. Two units thick at
// unit scale it is an etched line of two crisp one-unit lines (theme colours
// 183 and 184); in any other thickness or when magnified its two halves fade
// from those colours into the dialog background (277) at the long edges.
// Layout definitions, popup lists and arranged groups place it between
// their entries.
#pragma once

#include "UI_ControlView.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_Divider : public UI_ControlView {
public:
    UI_Divider();
    ~UI_Divider() override;

    // Draws a divider into any rectangle, clipped to it. The context is
    // required and the rectangle finite (105/25); an empty one draws nothing.
    static void Draw(const RectT<float>& rect, pinxel::Pinxel* context);

protected:
    void UI_Draw(pinxel::Pinxel* context) const override;
};

} // namespace controls
} // namespace zarnui
