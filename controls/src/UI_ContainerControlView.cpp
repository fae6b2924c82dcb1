#include "UI_ContainerControlView.h"

#include "UI_ControlsContainer.h"

namespace zarnui {
namespace controls {

UI_ContainerControlView::UI_ContainerControlView()
{
    UI_SetNodeID(UTF8String("UI_ContainerControlView"));
    intrusive_ptr<UI_ControlsContainer> container(new UI_ControlsContainer);
    container->UI_SetLocalRectF(UI_GetLocalRectF(false));
    container->UI_Show(true);
    ChildPushBack(container);
}

UI_ContainerControlView::~UI_ContainerControlView() {}

UI_ControlsContainer* UI_ContainerControlView::GetControlsContainer()
{
    return CheckedCast<UI_ControlsContainer>(ChildSize() > 0 ? ChildGet(0).get() : nullptr,
                                             kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

const UI_ControlsContainer* UI_ContainerControlView::GetControlsContainer() const
{
    return CheckedCast<const UI_ControlsContainer>(ChildSize() > 0 ? ChildGet(0).get() : nullptr,
                                                   kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                                                   21);
}

void UI_ContainerControlView::UI_SizeChanged(const RectT<float>& rect)
{
    // A size change runs inside UI_SetLocalRectF after the rectangle is
    // stored: raising here would leave the control half resized.
    UI_ControlsContainer* container =
        ChildSize() > 0 ? dynamic_cast<UI_ControlsContainer*>(ChildGet(0).get()) : nullptr;
    if (container)
        container->UI_SetLocalRectF(RectT<float>(0, 0, rect.width, rect.height));
    UI_SubView::UI_SizeChanged(rect);
}

} // namespace controls
} // namespace zarnui
