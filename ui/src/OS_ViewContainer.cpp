#include "OS_ViewContainer.h"

#include "PinxelInterfaces.h"
#include "UI_GeometryUtils.h"

#include <windows.h>

#include <cmath>

namespace zarnui {
namespace ui {

OS_ViewContainer::OS_ViewContainer(bool doubleBuffered) : mDoubleBuffered(doubleBuffered)
{
    UI_SetNodeID("OS_ViewContainer");
    UI_CreateWindow(UTF16String(L"OS_ViewContainer"), nullptr, RectT<long>(0, 0, 0, 0), WS_POPUP | WS_CLIPCHILDREN,
                    WS_EX_NOACTIVATE);
}

OS_ViewContainer::~OS_ViewContainer()
{
    UI_Show(false);
}

void OS_ViewContainer::UI_Draw(Pinxel* pinxel) const
{
    if (!mDoubleBuffered) {
        UI_Node::UI_Draw(pinxel);
        return;
    }
    SupplierInterface* supplier = pinxel->GetSupplier();
    intrusive_ptr<pinxel::SurfaceInterface> layer(supplier->NewLayerSurface(pinxel->GetSurface(), 1, nullptr));
    Pinxel layerContext(supplier, layer.get());
    UI_Node::UI_Draw(&layerContext);
    // Releasing the layer puts what was drawn onto the window's surface.
    layer.reset();
}

const SupplierInterface* OS_ViewContainer::UI_GetDrawSupplier() const
{
    const UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetDrawSupplier() : nullptr;
}

void OS_ViewContainer::UI_SetLocalRect(const RectT<long>& rect)
{
    mRequestedRect = RectT<float>(float(rect.left), float(rect.top), float(rect.width), float(rect.height));
    OS_Window::UI_SetLocalRect(rect);
}

void OS_ViewContainer::UI_SetLocalRectF(const RectT<float>& rect)
{
    // Kept to be applied again later, so it must be a rectangle at all.
    ZARN_REQUIRE(std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.width) &&
                 std::isfinite(rect.height));
    mRequestedRect = rect;
    OS_Window::UI_SetLocalRect(RectT<long>(rect, kRoundNearest));
}

void OS_ViewContainer::UI_SynchronizeParent()
{
    UI_SynchronizeParentForPopupBornWindow();
    OS_Window::UI_SynchronizeParent();
    if (UI_GetParentOSNode()) {
        // Placing it again must not lose the fractions of the kept rectangle.
        const RectT<float> kept = mRequestedRect;
        UI_SetLocalRect(RectT<long>(kept, kRoundNearest));
        mRequestedRect = kept;
    }
}

} // namespace ui
} // namespace zarnui
