// UI_TabWellFlyout: the block at the right end of a tab well, holding the
// flyout button, which asks the owner for its panel menu, and a gripper by
// which the owner lets the user drag the whole well. Every well makes one
// and shows it only when asked for. Neither part acts itself: the button
// makes the well report 4 with the frontmost index, and a press elsewhere on
// the block reports 1 with the point.
#pragma once

#include "UI_ControlMessages.h"
#include "UI_PictureButton.h"
#include "UI_PopupToggler.h"
#include "UI_SubView.h"
#include "UI_TabWell.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class UI_StaticImage;
class UI_TabWellFlyoutButton;

class ZARNUI_API UI_TabWellFlyout : public ui::UI_SubView {
public:
    explicit UI_TabWellFlyout(TabItemActionFunctionP callback);
    ~UI_TabWellFlyout() override;

    // The parent well; outside one "Invalid type conversion." (105/21).
    UI_TabWell* GetTabWell();
    const UI_TabWell* GetTabWell() const;
    UI_TabWellFlyoutButton* GetTabWellFlyoutButton();
    const UI_TabWellFlyoutButton* GetTabWellFlyoutButton() const;
    UI_StaticImage* GetTabWellGripper();
    const UI_StaticImage* GetTabWellGripper() const;
    // The gripper in global coordinates, where an owner's drag of the well
    // starts.
    RectT<long> GetGlobalGripperRect() const;

    bool UI_HitTest(const PointT<float>& localPoint) const override;
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    void Layout(const RectT<float>& rect);
    void GetGripperImage(UI_PictureSupplyMessage* message);
    // Flags 1 in a dialog, 2 the well's parent has the focus, 4 the left edge
    // joins the empty space after the last tab.
    static void Draw(const RectT<float>& rect, Flags<unsigned long> flags, pinxel::Pinxel* context);

private:
    TabItemActionFunctionP mCallback;
};

// The flyout's button: a press notifies its change listeners (the well's
// menu report) with the button drawn down, unless the menu closed less than
// 0.1 s ago, which keeps the closing click from opening it again.
class ZARNUI_API UI_TabWellFlyoutButton : public UI_PictureButton {
public:
    UI_TabWellFlyoutButton();
    ~UI_TabWellFlyoutButton() override;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

protected:
    void GetFlyoutImage(UI_PictureSupplyMessage* message);

private:
    PopupToggler mPopupToggler;
};

} // namespace controls
} // namespace zarnui
