// A library window as a host makes one: it paints its node tree through a
// drawing supplier on a white background. Tests and benchmarks share it.
#pragma once

#include "OS_Window.h"
#include "PinxelInterfaces.h"

namespace zarntest {

class PaintingWindow : public zarnui::ui::OS_Window {
public:
    explicit PaintingWindow(const zarnui::pinxel::SupplierInterface* supplier) : mSupplier(supplier) {}
    bool UI_SupportsPinxel() const override { return true; }
    const zarnui::pinxel::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        UI_DispatchDrawFromRoot(zarnui::pinxel::ColorRGBA(1, 1, 1, 1), context, false);
    }

private:
    const zarnui::pinxel::SupplierInterface* mSupplier;
};

} // namespace zarntest
