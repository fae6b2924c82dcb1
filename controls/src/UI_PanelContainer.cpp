/*
 * Pairs a list of names with a container of pages, where the same index means the same entry in
 * both. Selection drives what is visible: AddTab and DisplayTab only select a list item, and the
 * list's callback reaches HandleListSelection, which shows the matching page. The width in
 * mSelectionControlSize.x splits the area between the two children.
 */
#include "UI_PanelContainer.h"

#include "ErrorSupport.h"
#include "UI_ListBox.h"
#include "UI_NodeCasts.h"
#include "UI_TabContainer.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

namespace {

const float kListWidth = 150.0f;

} // namespace

UI_PanelContainer::UI_PanelContainer() : mSelectionControlSize(kListWidth, 0.0f)
{
    UI_SetNodeID("UI_PanelContainer");
    const intrusive_ptr<UI_ListBox> list(new UI_ListBox(false, false, false));
    // Through the virtual slot, so that a derived container hears the list.
    UI_PanelContainer* self = this;
    mSelectionCallback = boost::make_shared<boost::function<void()>>([self] { self->HandleListSelection(); });
    list->SetItemSelectedCallback(mSelectionCallback);
    list->Init();
    const intrusive_ptr<UI_TabViewContainer> pages(new UI_TabViewContainer);
    // The order fixes the child indices: GetList reads child 0 and GetTabViewContainer child 1.
    ChildPushBack(list);
    ChildPushBack(pages);
    list->UI_Show(true);
    pages->UI_Show(true);
}

// The list calls whatever function it holds, so it keeps one that does
// nothing.
UI_PanelContainer::~UI_PanelContainer() { *mSelectionCallback = [] {}; }

UI_ListBox* UI_PanelContainer::GetList() { return ui::GetChildAs<UI_ListBox>(this, 0); }

const UI_ListBox* UI_PanelContainer::GetList() const { return ui::GetChildAs<const UI_ListBox>(this, 0); }

UI_TabViewContainer* UI_PanelContainer::GetTabViewContainer() { return ui::GetChildAs<UI_TabViewContainer>(this, 1); }

const UI_TabViewContainer* UI_PanelContainer::GetTabViewContainer() const
{
    return ui::GetChildAs<const UI_TabViewContainer>(this, 1);
}

unsigned long UI_PanelContainer::GetTabCount() const { return GetTabViewContainer()->ChildSize(); }

UI_TabView* UI_PanelContainer::GetTabView(unsigned long index) const { return GetTabViewContainer()->GetPage(index); }

RectT<float> UI_PanelContainer::GetListRect() const { return GetList()->UI_GetLocalRectF(false); }

RectT<float> UI_PanelContainer::GetTabViewRect() const { return GetTabViewContainer()->UI_GetLocalRectF(false); }

RectT<float> UI_PanelContainer::LocalRectToListRect(const RectT<float>& r) const
{
    return RectT<float>(r.left, r.top, mSelectionControlSize.x, r.height);
}

RectT<float> UI_PanelContainer::LocalRectToTabViewRect(const RectT<float>& r) const
{
    const float w = mSelectionControlSize.x;
    // The right edge stays where it was and the left edge moves by the column: a 500 wide area at
    // left 0 with a 150 column gives pages at 150, 350 wide.
    return RectT<float>(r.left + w, r.top, (r.left + r.width) - (r.left + w), r.height);
}

void UI_PanelContainer::SetSelectionControlSize(const PointT<float>& size)
{
    ZARN_REQUIRE(std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0);
    mSelectionControlSize = size;
}

void UI_PanelContainer::UI_SizeChanged(const RectT<float>& r)
{
    RectT<float> list = LocalRectToListRect(r);
    list.height = std::max(list.height, 0.0f);
    GetList()->UI_SetLocalRectF(list);
    GetTabViewContainer()->PlacePages(LocalRectToTabViewRect(r));
}

void UI_PanelContainer::AddTab(intrusive_ptr<UI_TabView> page) { AddTab(page, GetTabCount()); }

void UI_PanelContainer::AddTab(intrusive_ptr<UI_TabView> page, unsigned long index)
{
    ZARN_REQUIRE(page);
    UI_ListBox* list = GetList();
    UI_TabViewContainer* pages = GetTabViewContainer();
    // Both counts are checked before either child changes, so a bad index cannot leave a page
    // without its name.
    ZARN_REQUIRE(index <= pages->ChildSize());
    ZARN_REQUIRE(index <= list->CountItems());
    // The page goes in before its name is selected, because the selection callback looks the page
    // up by that index.
    pages->ChildInsert(unsigned(index), page);
    list->InsertItem(index, page->GetName());
    list->SelectItem(index, true);
    UI_SetLocalRectF(RecalculateSize());
    UI_Invalidate(nullptr);
}

void UI_PanelContainer::DisplayTab(unsigned long index)
{
    ZARN_REQUIRE(index < GetTabCount());
    GetList()->SelectItem(index, true);
}

unsigned long UI_PanelContainer::GetSelectedListItemIndex() const
{
    const UI_ListBox::SelectionSet selected = GetList()->GetSelectedItems();
    // The converted -1 is the largest unsigned long, past the end of the pages, so GetTabView
    // answers null for it and HandleListSelection leaves the view alone.
    return selected.empty() ? static_cast<unsigned long>(-1) : *selected.begin();
}

void UI_PanelContainer::HandleListSelection()
{
    UI_TabView* page = GetTabView(GetSelectedListItemIndex());
    // Tested before the loop hides anything, so a selection without a page does not blank the
    // area.
    if (!page)
        return;
    UI_TabViewContainer* pages = GetTabViewContainer();
    // Every page is hidden, the selected one included, and then that one is shown, so no record of
    // the previous page is needed.
    for (unsigned i = 0; i < pages->ChildSize(); ++i)
        pages->ChildGet(i)->UI_Show(false);
    page->UI_Show(true);
}

RectT<float> UI_PanelContainer::RecalculateSize() const
{
    RectT<float> size;
    const UI_TabViewContainer* pages = GetTabViewContainer();
    for (unsigned i = 0; i < pages->ChildSize(); ++i)
        size.Union(pages->ChildGet(i)->UI_GetLocalRectF(false));
    // The list column is added once, after the union of the pages: pages of 300 by 200 and 250 by
    // 400 at the same origin, with a column of 150, give 450 by 400.
    size.width += mSelectionControlSize.x;
    return size;
}

} // namespace controls
} // namespace zarnui
