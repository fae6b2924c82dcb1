// UI_TabItem: one tab of a UI_TabWell, which owns it through its tabs
// container. A tab holds a gripper, a close box, a viewer-lock button and a
// title, and draws as a flat-topped tab whose front one opens into the page
// below. It reports its gestures through the well's action callback (press
// 0, close 2, multi-pane title 3, lock 8, context click 9) and otherwise
// only draws and lays out its children.
//
// UI_TabTextControl is the tab's title: a popup that behaves as one only on
// the frontmost multi-pane tab, where a click asks the owner for the pane
// menu. UI_TablessDragger is the gripper an owner shows in place of a strip
// of tabs; a click on it reports a press like a tab.
#pragma once

#include "UI_ControlMessages.h"
#include "UI_ControlView.h"
#include "UI_Popup.h"
#include "UI_PopupToggler.h"
#include "UI_SubView.h"
#include "UI_TabWell.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace pinxel {
class ImageInterface;
}
namespace controls {

class UI_PictureButton;
class UI_StaticImage;
class UI_TabTextControl;
class UI_TabWell;

class ZARNUI_API UI_TabItem : public UI_ControlView {
public:
    // The well creates its tabs (UI_TabWell::AddTab); a null text gives an
    // empty title. The node id is the title as first given.
    UI_TabItem(TabItemActionFunctionP callback, const UI_TabWell& well, const unsigned short* text, bool showClose,
               bool showGripper);
    ~UI_TabItem() override;

    // --- metrics ------------------------------------------------------------------------
    static float GetTabSpacing();
    static float GetIncomingWidth();
    static float GetOutgoingWidth();
    // Room after the title, for the close box.
    static float GetPostTextWidth();
    static float GetFontSize();
    // Room before the title: 10, and 15 more for the lock button when
    // lockable.
    float GetPreTextWidth() const;
    // The title measured in the tab font, plus 35 for a multi-pane title's
    // arrow or 2.
    float GetTextWidth() const;

    // --- state --------------------------------------------------------------------------
    UTF16String GetText() const;
    // Repaints; the well's UpdateTabName lays the tabs out again. Null counts
    // as empty.
    void SetText(const unsigned short* text);
    bool IsFrontmost() const { return mFrontmost; }
    // Shows the gripper and close box (those the tab has) with the front
    // state, and the lock button while frontmost and lockable.
    void SetFrontmost(bool frontmost);
    bool IsLockable() const { return mLockable; }
    void SetLockable(bool lockable);
    bool GetLocked() const { return mLocked; }
    void SetLocked(bool locked);
    bool IsMultitab() const;
    void SetMultitab(bool multitab);
    bool HasCloseBox() const { return mHasCloseBox; }
    bool HasGripper() const { return mHasGripper; }

    // Places the tab at x with its natural width, rounded outward to whole
    // units; returns the rectangle.
    RectT<float> UpdateRect(float x);
    // The gripper's rectangle in global coordinates, where an owner's drag
    // of the tab starts.
    RectT<long> GetGlobalGripperRect() const;
    // The library's PNG of that name for the tab's window (null outside one).
    const pinxel::ImageInterface* GetImage(const UTF8String& name) const;

    // A tab shape: the front one opens at the bottom, a background one sits
    // on the base line.
    static void Draw(bool frontmost, bool mouseOver, bool focused, bool inDialog, const RectT<float>& rect,
                     pinxel::Pinxel* context);

    // --- node ---------------------------------------------------------------------------
    // The leftmost column belongs to the gap before the tab.
    bool UI_HitTest(const PointT<float>& localPoint) const override;
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool leaf) const override;
    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    friend class UI_TabTextControl;

    // The well the tab sits in; null once it was removed from it.
    const UI_TabWell* GetTabWell() const;
    // The fixed children; another class raises "Invalid type conversion."
    // (105/21).
    UI_StaticImage* GetGripper();
    const UI_StaticImage* GetGripper() const;
    UI_PictureButton* GetClosebox();
    const UI_PictureButton* GetClosebox() const;
    UI_PictureButton* GetLockButton();
    const UI_PictureButton* GetLockButton() const;
    UI_TabTextControl* GetTextControl();
    const UI_TabTextControl* GetTextControl() const;

    void UpdateLockVisibility();
    void DoCloseTab(UI_ControlChangedMessage* message);
    void DoLock(UI_ControlChangedMessage* message);
    void GetGripperImage(UI_PictureSupplyMessage* message);
    void GetCloseboxImage(UI_PictureSupplyMessage* message);
    void GetLockedImage(UI_PictureSupplyMessage* message);
    // Reports 3 for a multi-pane title; the title calls it on a click.
    void DoMultipanedPopup();

private:
    void Report(TabItemAction action, const RectT<long>* rect) const;

    bool mFrontmost;
    bool mLockable;
    bool mLocked;
    const UI_TabWell* mTabWell;
    TabItemActionFunctionP mCallback;
    bool mHasCloseBox;
    bool mHasGripper;
};

// A tab's title. Its tab is the nearest UI_TabItem above it; a title outside
// one raises "Invalid type conversion." (105/21) when it needs its tab.
class ZARNUI_API UI_TabTextControl : public UI_Popup {
public:
    explicit UI_TabTextControl(bool multipane);
    ~UI_TabTextControl() override;

    bool IsMultipane() const { return mMultipane; }
    void SetMultipane(bool multipane);
    // Multi-pane on a frontmost tab: a click asks for the pane menu.
    bool IsActive() const;

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // The title never sets a cursor.
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& point, Flags<unsigned char> modifiers) override;

private:
    // Raised while a pane-menu request runs.
    std::int32_t mPopupDepth;
    bool mMultipane;
    // The click that closes the pane menu must not open it again at once.
    PopupToggler mPopupToggler;
};

// A gripper shown instead of tabs; a left single click reports a press (0)
// with the dragger's index among its parent's children.
class ZARNUI_API UI_TablessDragger : public ui::UI_SubView {
public:
    explicit UI_TablessDragger(TabItemActionFunctionP callback);
    ~UI_TablessDragger() override;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    void GetGripperImage(UI_PictureSupplyMessage* message);

private:
    TabItemActionFunctionP mCallback;
};

} // namespace controls
} // namespace zarnui
