// UI_ContainerControlView is a control that owns an inner controls container
// as its only child: the host puts its controls into the container's content
// view, and the container always covers the control, (0, 0) to its width and
// height, whatever the control's position.
#pragma once

#include "UI_ControlView.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class UI_ControlsContainer;

class ZARNUI_API UI_ContainerControlView : public UI_ControlView {
public:
    UI_ContainerControlView();
    ~UI_ContainerControlView() override;

    // Child 0; "Invalid type conversion." (105/21) when a host took it away
    // or put another node first.
    UI_ControlsContainer* GetControlsContainer();
    const UI_ControlsContainer* GetControlsContainer() const;

    // The container gets (0, 0, width, height); without one in place the
    // control's own size handling still runs.
    void UI_SizeChanged(const RectT<float>& rect) override;
};

} // namespace controls
} // namespace zarnui
