// UI_PopupListBox: a popup whose choice is made in a list box that drops
// down in a window of its own below the control (or above it when there is
// no room below). The host fills the list with any rows, or, with popup
// type 2, lets the popup build it from its own items. The face then shows
// the chosen row in collapsed form: a copy of the row's label by default,
// or whatever a host function puts into the space. The popup owns the
// list and the window; the window is made on the first opening and kept
// for the later ones.
#pragma once

#include "OS_PopupWindow.h"
#include "UI_ListBox.h"
#include "UI_ListBoxItem.h"
#include "UI_NodeManager.h"
#include "UI_Popup.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace zarnui {

namespace ui {
class OS_ViewContainer;
}

namespace utility {
class MonitorLayoutSource;
}

namespace controls {

class UI_PopupListBox;

// The drop-down window of a popup list box. While it lives it sees every
// mouse event of the application first, so that a press anywhere else
// closes it (and still reaches its target).
class ZARNUI_API UI_ListBoxPopupWindow : public ui::OS_PopupWindow {
public:
    // The supplier must outlive the window; the popup owns the window.
    UI_ListBoxPopupWindow(const pinxel::SupplierInterface* supplier, UI_PopupListBox* popup);
    ~UI_ListBoxPopupWindow() override;

    bool UI_DoPreMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_ActivationChanged(WindowActivation activation) override;

    // The double-buffered container the list lives in.
    intrusive_ptr<ui::OS_ViewContainer> GetViewContainer() const;

private:
    friend class UI_PopupListBox;
    // The popup going first tells the window it has no owner any more.
    void Detach() { mPopup = nullptr; }
    void Accept();

    UI_PopupListBox* mPopup;
    std::unique_ptr<ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> mFilter;
};

class ZARNUI_API UI_PopupListBox : public UI_Popup {
public:
    typedef boost::shared_ptr<boost::function<void(const RectT<float>&, intrusive_ptr<UI_ListBoxItem>)>>
        FillFunction;

    // The pop-up's width and its maximum height, units; negative ones are a
    // contract violation (105/25).
    UI_PopupListBox(int popupWidth, int maximumHeight);
    ~UI_PopupListBox() override;

    // The list, for the host to fill and to read the choice from.
    intrusive_ptr<UI_ListBox> GetPopupList() const { return mList; }
    // Empty restores the default collapsed row.
    void SetFillCollapsedItemSpaceFunction(FillFunction function) { mFillFunction = function; }
    virtual void FillCollapsedItemSpace(const RectT<float>& space, intrusive_ptr<UI_ListBoxItem> row);
    // A copy of the row's label as the popup's child, except for type 2,
    // whose face shows the value text itself.
    void DefaultFillCollapsedItemSpaceBehaviour(const RectT<float>& space, intrusive_ptr<UI_ListBoxItem> row);
    // The face shows the list's first selected row, or nothing.
    void RefreshCollapsedItem();

    // From the showing of the window until the choice is accepted or
    // cancelled.
    bool IsPoppedUp() const { return mPoppedUp; }
    // The window, null before the first opening.
    intrusive_ptr<UI_ListBoxPopupWindow> GetPopupWindow() const { return mWindow; }

    // Where the pop-up goes, in screen pixels: below the control, or above
    // it when it would run off the monitor's bottom and fits above the
    // monitor's top, else below cut to the monitor's bottom (never to a
    // negative height).
    static RectT<long> PlacePopupRect(const RectT<long>& control, long width, long height,
                                      const RectT<long>& monitor);
    // The monitors placement looks at; null is the platform's. The source
    // must outlive its use.
    static void SetMonitorLayoutSource(const utility::MonitorLayoutSource* source);

protected:
    void DoPopupMenu(Flags<unsigned char> modifiers) override;
    void PopupSelChanged();
    // Ends the pop-up's change: cancelled, or accepted with the
    // value-changed message.
    void PopupWindowClosing(bool cancelled);
    void ItemHandledMouseEventFunction(const ui::MouseEvent& event);

private:
    friend class UI_ListBoxPopupWindow;
    virtual void SyncListBoxFromPopup();
    void AcceptAndHide();
    void CancelAndHide();

    intrusive_ptr<UI_ListBox> mList;
    int mPopupWidth;
    int mMaximumHeight;
    intrusive_ptr<UI_ListBoxPopupWindow> mWindow;
    bool mPoppedUp;
    FillFunction mFillFunction;
    // The list's callbacks die with the popup.
    boost::shared_ptr<boost::function<void()>> mSelectedCallback;
    boost::shared_ptr<boost::function<void(const ui::MouseEvent&)>> mHandledCallback;
};

} // namespace controls
} // namespace zarnui
