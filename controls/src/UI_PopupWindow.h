// Transient popup windows that close themselves. UI_PopupParent is the side
// of the control that opens one: it owns at most one open popup and gives
// the keyboard focus back to where it was when the popup goes. UI_PopupWindow
// is the popup's side: a borderless native popup that watches every mouse
// event of the application while it exists and asks its parent to close it
// on a press or a wheel turn outside it, a key pressed in it, or the
// activation of another window. UI_WholePathPopup shows every atom of a path
// bar wrapped into rows over the bar.
#pragma once

#include "OS_PopupWindow.h"
#include "UI_CoreTypes.h"
#include "UI_NodeManager.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {
namespace controls {

class UI_PathBar;
class UI_PopupWindow;

// Mixed into a control that opens popups (the path bar). Not a node.
class ZARNUI_API UI_PopupParent {
public:
    UI_PopupParent();
    // The copy shares the open popup (which still closes through the
    // original) and the remembered focus.
    UI_PopupParent(const UI_PopupParent& other);
    UI_PopupParent& operator=(const UI_PopupParent& other);
    // Closes the open popup first, so that the popup never calls back into a
    // parent that is gone.
    virtual ~UI_PopupParent();

    // Remembers the keyboard-focus leaf (unless a popup is open already: the
    // focus it took goes back where it was before), shows and activates the
    // popup, gives it the keyboard focus and keeps it, releasing one kept
    // before. A popup let go of before (closed or replaced) asks this
    // parent for its closing from then on. The popup is required (105/25,
    // nothing changed).
    virtual void OpenPopup(intrusive_ptr<UI_PopupWindow> popup);
    // Hides and releases the popup (its native window goes with its last
    // reference), then gives the focus back to the node remembered at opening, when that
    // node is still in a window. Without a popup only the focus is given
    // back.
    virtual void ClosePopup();

    bool IsPoppedUp() const;
    // The open popup or null.
    UI_PopupWindow* GetPopup() const;

private:
    // Hides a popup this parent opened and releases it.
    void LetGo(intrusive_ptr<UI_PopupWindow>& popup);

    // Held, so that a node removed and released meanwhile is never called;
    // null when the focus leaf was this parent's own node, which a reference
    // would keep alive for as long as the popup lasts.
    intrusive_ptr<ui::UI_Node> mFocusNode;
    // The focus leaf was this parent's own node.
    bool mFocusOnSelf;
    intrusive_ptr<UI_PopupWindow> mPopup;
};

// A borderless popup window that closes on a click or wheel turn outside it,
// a key, or the activation of another window. While it exists it is one of
// the node manager's mouse-event filter nodes.
class ZARNUI_API UI_PopupWindow : public ui::OS_PopupWindow {
public:
    // The supplier and the parent are required (105/25); the parent must
    // outlive the popup or close it before it goes (its destructor does).
    UI_PopupWindow(const pinxel::SupplierInterface* supplier, UI_PopupParent* parent);
    ~UI_PopupWindow() override;

    // A press or a wheel turn whose target lies in no popup or in another
    // popup closes this one; the event still goes on to its target.
    bool UI_DoPreMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // A press that no child took closes the popup and is consumed.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // A key-down closes the popup and is consumed.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    // Deactivation closes the popup.
    void UI_ActivationChanged(WindowActivation activation) override;

    // Null once the parent went or let this popup go.
    UI_PopupParent* GetPopupParent() const { return mParent; }

protected:
    // Asks the parent to close this popup, when the parent still holds it: a
    // popup that was replaced, or is finishing an event after it closed,
    // leaves its parent's next popup alone.
    void RequestClose();

private:
    friend class UI_PopupParent;

    UI_PopupParent* mParent; // not owned
    boost::shared_ptr<ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> mFilter;
};

// The path bar's popup: every atom and arrow of the bar's placard, copied
// into rows of the bar's width, over the bar (moved up, or cut to the
// monitor's height, so that it stays on the bar's monitor). A click on a
// copied atom acts on the atom it was copied from.
class ZARNUI_API UI_WholePathPopup : public UI_PopupWindow {
public:
    // The rectangle of the monitor that holds a screen rectangle.
    typedef boost::function<RectT<long>(const RectT<long>&)> MonitorRectFunction;

    // The supplier and the bar are required (105/25). The rows are built and
    // the window placed at once; it stays hidden until it is opened.
    UI_WholePathPopup(const pinxel::SupplierInterface* supplier, UI_PathBar* bar);
    ~UI_WholePathPopup() override;

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }

    UI_PathBar* GetPathBar() const { return mBar; }

    // Where placements learn the monitor: the platform's layout by default.
    // An empty function restores the default. Tests feed their own monitors
    // here.
    static void SetMonitorRectFunction(const MonitorRectFunction& function);

private:
    UI_PathBar* mBar; // not owned
};

} // namespace controls
} // namespace zarnui
