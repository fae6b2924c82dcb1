/*
 * Joins a row of tabs to a stack of pages, where tab and page belong together by having the same
 * index. Presses and changes of the front tab reach HandleTabItemAction through a callback shared
 * with the well; it shows or hides pages and moves the focus. BringTabToFront speaks to the well
 * only, and the pages follow from the actions the well reports. A resize stores the bounds and the
 * content rectangle, from which layout and painting both work, so UI_SizeChanged has to run before
 * either gives a useful result.
 */
#include "UI_TabContainer.h"

#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "UI_NodeCasts.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace zarnui {
namespace controls {

using pinxel::Pinxel;

namespace {

const unsigned kFocusedBorderColour = 290;
const unsigned kBorderColour = 284;

// A layout rectangle with its size kept from going negative: a container
// smaller than its borders gives its children nothing, not less.
RectT<float> NotNegative(RectT<float> r)
{
    r.width = std::max(r.width, 0.0f);
    r.height = std::max(r.height, 0.0f);
    return r;
}

} // namespace

// --- UI_TabView ----------------------------------------------------------------------------------

UI_TabView::UI_TabView() { UI_SetNodeID("UI_TabView"); }

UI_TabView::~UI_TabView() {}

// --- UI_TabViewContainer -------------------------------------------------------------------------

UI_TabViewContainer::UI_TabViewContainer() { UI_SetNodeID("UI_TabViewContainer"); }

UI_TabViewContainer::~UI_TabViewContainer() {}

void UI_TabViewContainer::ChildRemoved(intrusive_ptr<ui::UI_Node>) { UI_Invalidate(nullptr); }

// Null has two causes: an index past the end, or a child that is not a UI_TabView.
UI_TabView* UI_TabViewContainer::GetPage(unsigned long index) const
{
    if (index >= ChildSize())
        return nullptr;
    // The children are handed out as they are; the page is the host's to
    // change.
    return dynamic_cast<UI_TabView*>(const_cast<ui::UI_Node*>(ChildGet(unsigned(index)).get()));
}

void UI_TabViewContainer::PlacePages(const RectT<float>& rect)
{
    UI_SetLocalRectF(NotNegative(rect));
    // Read back after the container has its new rectangle. Hidden pages are placed as well, so a
    // page has the right size when its tab comes to the front.
    const RectT<float> page = UI_GetLocalRectF(false);
    for (unsigned i = 0; i < ChildSize(); ++i)
        ChildGet(i)->UI_SetLocalRectF(page);
}

// --- UI_TabContainer -----------------------------------------------------------------------------

UI_TabContainer::UI_TabContainer()
{
    UI_SetNodeID("UI_TabContainer");
    // A plain pointer, because the container holds the well and the well is given the callback: an
    // owning pointer here would close a circle and keep all of them alive.
    UI_TabContainer* self = this;
    mCallback = boost::make_shared<TabItemActionFunction>(
        [self](TabItemAction action, int index, const RectT<long>* rect) {
            // A negative index turns into a huge unsigned one, so the handler's test against the
            // tab count drops it.
            self->HandleTabItemAction(action, static_cast<unsigned long>(static_cast<long>(index)), rect);
        });
    const intrusive_ptr<UI_TabViewContainer> pages(new UI_TabViewContainer);
    const intrusive_ptr<UI_TabWell> well(new UI_TabWell(mCallback, false));
    // The order is fixed: the getters fetch the well as child 0 and the pages as child 1.
    ChildPushBack(well);
    ChildPushBack(pages);
    well->UI_Show(true);
    pages->UI_Show(true);
}

// Empties the function object itself, not just this pointer to it. A well that someone still holds
// shares that object and would otherwise call into a destroyed container.
UI_TabContainer::~UI_TabContainer() { *mCallback = TabItemActionFunction(); }

UI_TabWell* UI_TabContainer::GetTabWell() { return ui::GetChildAs<UI_TabWell>(this, 0); }

const UI_TabWell* UI_TabContainer::GetTabWell() const { return ui::GetChildAs<const UI_TabWell>(this, 0); }

UI_TabViewContainer* UI_TabContainer::GetTabViewContainer() { return ui::GetChildAs<UI_TabViewContainer>(this, 1); }

const UI_TabViewContainer* UI_TabContainer::GetTabViewContainer() const
{
    return ui::GetChildAs<const UI_TabViewContainer>(this, 1);
}

unsigned long UI_TabContainer::GetTabCount() const { return GetTabViewContainer()->ChildSize(); }

unsigned long UI_TabContainer::GetFrontTabIndex() const
{
    return static_cast<unsigned long>(static_cast<long>(GetTabWell()->GetFrontmost()));
}

UI_TabView* UI_TabContainer::GetTabView(unsigned long index) const { return GetTabViewContainer()->GetPage(index); }

RectT<float> UI_TabContainer::PageRect() const
{
    const RectT<float> area = NotNegative(GetTabViewRect());
    return RectT<float>(0, 0, area.width, area.height);
}

void UI_TabContainer::AddTab(intrusive_ptr<UI_TabView> page) { AddTab(page, GetTabCount()); }

void UI_TabContainer::AddTab(intrusive_ptr<UI_TabView> page, unsigned long index)
{
    ZARN_REQUIRE(page);
    UI_TabWell* well = GetTabWell();
    UI_TabViewContainer* pages = GetTabViewContainer();
    ZARN_REQUIRE(index <= pages->ChildSize());
    ZARN_REQUIRE(index <= static_cast<unsigned long>(well->GetTabCount()));
    // The page goes in before its tab, because HandleTabItemAction ignores an index that has no
    // page. With two pages, an action for new tab 2 would be dropped if the page were not there
    // yet.
    pages->ChildInsert(unsigned(index), page);
    const UTF16String name = page->GetName();
    try {
        well->AddTab(unsigned(index), name.c_str(), page->ShowClose(), page->ShowGripper());
    } catch (...) {
        // Takes the page out again, so that tabs and pages keep matching by index when the well
        // fails.
        pages->ChildRemove(page);
        throw;
    }
    page->UI_SetLocalRectF(PageRect());
    BringTabToFront(index);
    SetFocusedTabView(page.get());
    UI_Invalidate(nullptr);
}

void UI_TabContainer::BringTabToFront(unsigned long index)
{
    ZARN_REQUIRE(index < GetTabCount());
    GetTabWell()->SetFrontmost(int(index));
}

UI_TabView* UI_TabContainer::GetFocusedTabView() const
{
    // Climbs from the focused node towards the root and stops at the first page, so the innermost
    // one wins where pages are nested.
    for (ui::UI_Node* node = UI_GetKeyboardFocusLeafNode(); node; node = node->UI_GetParentNode()) {
        if (UI_TabView* page = dynamic_cast<UI_TabView*>(node))
            return page;
    }
    return nullptr;
}

void UI_TabContainer::SetFocusedTabView(UI_TabView* page)
{
    // Focus already on a control within the page stays there, so pressing the tab of the page in
    // use does not pull it out of a field. A null page only repaints.
    if (page) {
        bool inside = false;
        if (ui::UI_Node* leaf = UI_GetKeyboardFocusLeafNode()) {
            const std::vector<ui::UI_Node*> chain = leaf->UI_GetNodeParents();
            inside = std::find(chain.begin(), chain.end(), page) != chain.end();
        }
        // The chain holds the leaf itself, so a page that has the focus is
        // inside too.
        if (!inside)
            page->UI_GainKeyboardFocus();
    }
    UI_Invalidate(nullptr);
}

void UI_TabContainer::HandleTabItemAction(TabItemAction action, unsigned long index, const RectT<long>*)
{
    switch (action) {
    case kTabItemActionPress: {
        // Only the well's own tabs come here; any other index leaves the
        // pages as they are rather than raise inside the well's event.
        if (index >= GetTabCount()) {
            UI_Invalidate(nullptr);
            return;
        }
        UI_TabView* page = GetTabView(index);
        // Fronting comes first, so that the page has had its chance to be shown before it is given
        // the focus.
        BringTabToFront(index);
        SetFocusedTabView(page);
        break;
    }
    case kTabItemActionBecameFrontmost:
    case kTabItemActionLeftFrontmost:
        if (index < GetTabCount())
            GetTabViewContainer()->ChildGet(unsigned(index))->UI_Show(action == kTabItemActionBecameFrontmost);
        break;
    default:
        break;
    }
}

RectT<float> UI_TabContainer::LocalRectToTabWellRect(const RectT<float>& r) const
{
    return RectT<float>(r.left, r.top, r.width, float(UI_TabWell::GetTabWellItemHeight()));
}

RectT<float> UI_TabContainer::LocalRectToTabViewRect(const RectT<float>& r) const
{
    const float h = float(UI_TabWell::GetTabWellItemHeight());
    // For a rectangle at top 0 of height 300 and a well 20 high, the pages get top 20 and height
    // 280. A height of 15 gives -5, which the callers turn into 0 through NotNegative.
    return RectT<float>(r.left, r.top + h, r.width, (r.top + r.height) - (r.top + h));
}

RectT<float> UI_TabContainer::GetTabWellRect() const { return LocalRectToTabWellRect(mContentRect); }

RectT<float> UI_TabContainer::GetTabViewRect() const { return LocalRectToTabViewRect(mContentRect); }

void UI_TabContainer::UI_SizeChanged(const RectT<float>& r)
{
    const float s = UI_TabWell::GetFrontmostFocusedStrokeSize();
    mBounds = r;
    // Room for the border at the sides and bottom; the top has none, as the well sits there. With
    // a stroke of 2, 400 by 300 at the origin becomes left 2, width 396, height 298. The focused
    // stroke is used even without focus, so gaining focus does not move the pages.
    mContentRect = RectT<float>(r.left + s, r.top, r.width - 2 * s, r.height - s);
    UpdateForTabContainerChanges();
}

void UI_TabContainer::UpdateForTabContainerChanges()
{
    GetTabWell()->UI_SetLocalRectF(NotNegative(GetTabWellRect()));
    GetTabViewContainer()->PlacePages(GetTabViewRect());
}

void UI_TabContainer::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    // Drawn before the clip is set, since the border lies outside the content rectangle and would
    // be cut away.
    DrawBorders(context);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    UI_ClipToRect(mContentRect, context);
    UI_Node::UI_Draw(context);
}

void UI_TabContainer::DrawBorders(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    const UI_TabWell* well = GetTabWell();
    const bool focused = UI_HasKeyboardFocus(false) && !well->IsChildOfDialog();
    const float s = focused ? UI_TabWell::GetFrontmostFocusedStrokeSize() : UI_TabWell::GetStrokeSize();
    const pinxel::ColorRGBA colour = ui::GetColor(focused ? kFocusedBorderColour : kBorderColour);
    if (!(mBounds.width > 0) || !(mBounds.height > 0))
        return;
    // The sides start s above the well's bottom edge, where its base line
    // ends, and run to the bottom, which the bottom border closes.
    const float wb = well->UI_GetLocalRectF(false).height;
    // With bounds of height 300 at top 0, a well 20 high and a stroke of 2, the sides start at 18
    // and are 282 high, ending exactly at 300.
    const float sideHeight = mBounds.Bottom() - (wb - s);
    FillRectColor(context, RectT<float>(mBounds.left, wb - s, s, sideHeight), colour);
    FillRectColor(context, RectT<float>(mBounds.Right() - s, wb - s, s, sideHeight), colour);
    FillRectColor(context, RectT<float>(mBounds.left, mBounds.Bottom() - s, mBounds.width, s), colour);
}

} // namespace controls
} // namespace zarnui
