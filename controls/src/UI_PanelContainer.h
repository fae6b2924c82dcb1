// UI_PanelContainer: the pages of a tab container chosen from a list. A
// vertical UI_ListBox of the page names runs down the left side and the page
// of the selected name fills the rest; the pages (UI_TabView) live in list
// order in a UI_TabViewContainer. Adding a page selects and shows it and
// sizes the container to its widest and tallest page plus the list column.
#pragma once

#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {
namespace controls {

class UI_ListBox;
class UI_TabView;
class UI_TabViewContainer;

class ZARNUI_API UI_PanelContainer : public ui::UI_SubView {
public:
    // Child 0 is the list, child 1 the page container; neither changes.
    UI_PanelContainer();
    ~UI_PanelContainer() override;

    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return UI_IsEnabled(); }
    bool UI_WantsKeyboardFocus() const override { return true; }
    // The list column on the left, the pages beside it, every page the page
    // area's size.
    void UI_SizeChanged(const RectT<float>& rect) override;

    // Inserts the page and its name at index (the count appends), selects
    // and shows it, and sets the container's rectangle to the pages' size
    // plus the list column at its parent's origin. A null page, an index
    // past the count or a page some container holds break the contract
    // (105/25) and change nothing.
    virtual void AddTab(intrusive_ptr<UI_TabView> page);
    void AddTab(intrusive_ptr<UI_TabView> page, unsigned long index);
    // Selects the page's name, which shows the page; a valid index (105/25).
    void DisplayTab(unsigned long index);
    // The first selected name; -1 converted while none is.
    unsigned long GetSelectedListItemIndex() const;
    // Its x is the list column's width from the next size change on; finite
    // and not negative (105/25).
    void SetSelectionControlSize(const PointT<float>& size);
    PointT<float> GetSelectionControlSize() const { return mSelectionControlSize; }
    // The list's selection report: shows the selected page alone. While the
    // selection is empty or names no page the shown page stays.
    virtual void HandleListSelection();

private:
    virtual RectT<float> RecalculateSize() const;
    virtual unsigned long GetTabCount() const;
    virtual RectT<float> GetListRect() const;
    virtual RectT<float> GetTabViewRect() const;

    // The fixed children; another class raises "Invalid type conversion."
    // (105/21).
    UI_ListBox* GetList();
    const UI_ListBox* GetList() const;
    UI_TabViewContainer* GetTabViewContainer();
    const UI_TabViewContainer* GetTabViewContainer() const;
    // Null past the end or for a child that is not a page.
    UI_TabView* GetTabView(unsigned long index) const;
    RectT<float> LocalRectToListRect(const RectT<float>& r) const;
    RectT<float> LocalRectToTabViewRect(const RectT<float>& r) const;

    PointT<float> mSelectionControlSize;
    // The list's selection callback, emptied when the container goes: a
    // host that still holds the list then reaches no dead container.
    boost::shared_ptr<boost::function<void()>> mSelectionCallback;
};

} // namespace controls
} // namespace zarnui
