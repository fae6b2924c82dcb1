// UI_TabContainer: the classic tabbed pane. A UI_TabWell runs along the top
// and below it a UI_TabViewContainer stacks the pages (UI_TabView), of which
// only the page of the front tab is shown. The container frames the page
// area in the focus colour while the keyboard focus is inside it, brings a
// pressed tab to the front and moves the focus into its page; it follows the
// well's became-front and left-front reports to show and hide the pages.
//
// Everything else the well reports (close boxes, the flyout, multi-pane
// menus, locks, context clicks, the wheel) is left alone: a host that wants
// those wraps the well itself. A host moving a page elsewhere takes it out
// of the page container and its tab out of the well (RemoveTab) itself.
#pragma once

#include "UI_SubView.h"
#include "UI_TabWell.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace pinxel {
class Pinxel;
}
namespace controls {

// One page: a plain view that carries the title of its tab.
class ZARNUI_API UI_TabView : public ui::UI_SubView {
public:
    UI_TabView();
    ~UI_TabView() override;

    // The tab's title as the page was added; a later change does not reach
    // the tab (UI_TabWell::UpdateTabName does).
    UTF16String GetName() const { return mName; }
    void SetName(const UTF16String& name) { mName = name; }

    bool UI_WantsKeyboardFocus() const override { return true; }

    // Asked once, when the page is added: whether its tab shows a close box
    // and a gripper. Hosts derive to say yes.
    virtual bool ShowClose() const { return false; }
    virtual bool ShowGripper() const { return false; }

private:
    UTF16String mName;
};

// The pages of a tab or panel container: child i is the page of tab (or
// list item) i.
class ZARNUI_API UI_TabViewContainer : public ui::UI_SubView {
public:
    UI_TabViewContainer();
    ~UI_TabViewContainer() override;

    bool UI_WantsKeyboardFocus() const override { return true; }
    // Child index as a page; null past the end or for a child of another
    // class.
    UI_TabView* GetPage(unsigned long index) const;
    // Takes the rectangle (a negative size as none) and gives every page
    // its size at the origin.
    void PlacePages(const RectT<float>& rect);
    // A host takes pages out directly (to move them elsewhere): what they
    // showed goes with them.
    void ChildRemoved(intrusive_ptr<ui::UI_Node> child) override;
};

class ZARNUI_API UI_TabContainer : public ui::UI_SubView {
public:
    // Child 0 is the well (without a flyout), child 1 the page container;
    // neither changes.
    UI_TabContainer();
    ~UI_TabContainer() override;

    // --- node ---------------------------------------------------------------------------
    bool UI_SupportsPinxel() const override { return true; }
    // The borders, then the well and the pages clipped to the area inside
    // them.
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return UI_IsEnabled(); }
    bool UI_WantsKeyboardFocus() const override { return true; }
    // Keeps a free strip of the border's width on the left, the right and at
    // the bottom, and lays the well and the pages out inside it.
    void UI_SizeChanged(const RectT<float>& rect) override;

    // --- pages --------------------------------------------------------------------------
    // Inserts the page and its tab at index (the count appends), brings it
    // to the front and moves the focus into it. A null page, an index past
    // the count, a page some container holds or a well whose tabs no longer
    // match the pages break the contract (105/25) and change nothing.
    virtual void AddTab(intrusive_ptr<UI_TabView> page, unsigned long index);
    virtual void AddTab(intrusive_ptr<UI_TabView> page);
    // A valid index (105/25): the well's front tab, whose reports swap the
    // shown page.
    virtual void BringTabToFront(unsigned long index);
    // In the container's coordinates: the well's strip and the page area
    // below it, inside the borders.
    virtual RectT<float> GetTabWellRect() const;
    virtual RectT<float> GetTabViewRect() const;
    virtual unsigned long GetTabCount() const;
    // The well's front tab; -1 converted while there is none.
    unsigned long GetFrontTabIndex() const;
    // Null past the end or for a child that is not a page.
    UI_TabView* GetTabView(unsigned long index) const;
    // The fixed children; another class raises "Invalid type conversion."
    // (105/21).
    UI_TabWell* GetTabWell();
    const UI_TabWell* GetTabWell() const;
    UI_TabViewContainer* GetTabViewContainer();
    const UI_TabViewContainer* GetTabViewContainer() const;

    // --- focus --------------------------------------------------------------------------
    // The nearest page above the keyboard focus leaf (of any container);
    // null without one.
    UI_TabView* GetFocusedTabView() const;
    // Moves the keyboard focus into the page unless it already is inside it;
    // null only repaints.
    void SetFocusedTabView(UI_TabView* page);

    // The well's callback: a press brings its tab to the front and moves the
    // focus into its page; became-front and left-front show and hide pages.
    void HandleTabItemAction(TabItemAction action, unsigned long index, const RectT<long>* rect);

    // --- geometry (the container's coordinates) -----------------------------------------
    // The well's strip at the top of the rectangle, and the rest below it.
    RectT<float> LocalRectToTabWellRect(const RectT<float>& r) const;
    RectT<float> LocalRectToTabViewRect(const RectT<float>& r) const;
    void UpdateForTabContainerChanges();
    void DrawBorders(pinxel::Pinxel* context) const;

private:
    // The page size at the page container's origin.
    RectT<float> PageRect() const;

    RectT<float> mBounds;
    RectT<float> mContentRect;
    // The well's callback, emptied when the container goes: a host that
    // still holds the well then hears nothing instead of a dead container.
    TabItemActionFunctionP mCallback;
};

} // namespace controls
} // namespace zarnui
