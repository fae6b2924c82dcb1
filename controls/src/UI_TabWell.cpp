/*
 * Shows a row of tabs with a flyout button at its right end and a thin slider that appears when
 * the tabs do not fit. The tabs live in a container that is shifted sideways to scroll, and its
 * left edge and the slider's range express the same offset. A change to a tab's place or width
 * runs through one layout path: tab positions, container and slider, flyout, then the front tab is
 * brought into view. Inserting, removing and moving tabs must also correct the stored front index.
 * The well's height sets a scale, so layout is done in unscaled tab units.
 */
#include "UI_TabWell.h"

#include "DrawingUtils.h"
#include "LibraryImages_Private.h"
#include "PinxelHandles.h"
#include "UI_Dialog.h"
#include "UI_GeometryUtils.h"
#include "UI_MessageHandler.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_TabItem.h"
#include "UI_TabWellFlyout.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using pinxel::Pinxel;
using ui::MouseEvent;

namespace {

const short kTabHeight = 21;
const short kScrollerHeight = 6;
const float kLineWidth = 2.0f;

enum { kDrawInDialog = 0x1, kDrawFocused = 0x2 };

// The range moved, keeping its length, to end at the extent's end when it
// passes it, else to start at the extent's start when it begins before it.
std::pair<float, float> ClampWindow(std::pair<float, float> window, std::pair<float, float> extent)
{
    // At most one of the two shifts is made. In an extent of 0 to 300, a window of 250 to 350
    // becomes 200 to 300, and one of -20 to 80 becomes 0 to 100.
    if (window.second > extent.second) {
        const float shift = window.second - extent.second;
        window.first -= shift;
        window.second -= shift;
    } else if (window.first < extent.first) {
        const float shift = extent.first - window.first;
        window.first += shift;
        window.second += shift;
    }
    return window;
}

// Colour to the same colour fading out, across the square from start to end.
void ShadeFade(Pinxel* context, const RectT<float>& square, PointT<float> start, PointT<float> end,
               const ColorRGBA& colour)
{
    // The far end keeps the colour and loses just its alpha, so the blend fades out without
    // passing through another tint.
    ColorRGBA clear = colour;
    clear.alpha = 0;
    pinxel::PathP path(context->GetSupplier());
    utils::FormRect(path, square);
    FillPathGradient(context, path, start, end, colour, clear);
}

} // namespace

// 21 for the tabs plus 6 for the slider gives 27, so the height has room for the slider whether it
// shows or not.
long GetTabWellMinHeight() { return kTabHeight + kScrollerHeight; }

// --- UI_TabWell ----------------------------------------------------------------------------------

UI_TabWell::UI_TabWell(TabItemActionFunctionP callback, bool withFlyout)
    : mCallback(callback), mMargin(0.0f), mFrontmost(-1), mWithFlyout(withFlyout), mShowTabsOnly(false)
{
    UI_SetNodeID("UI_TabWell");

    // The order of the three insertions matters: the getters find container, flyout and slider as
    // children 0, 1 and 2. The layout call at the end needs all three in place.
    const intrusive_ptr<UI_TabsContainer> tabs(new UI_TabsContainer);
    tabs->UI_Show(true);
    tabs->UI_SetLocalRectF(UI_GetLocalRectF(false));
    ChildPushBack(tabs);

    const intrusive_ptr<UI_TabWellFlyout> flyout(new UI_TabWellFlyout(callback));
    ChildPushBack(flyout);
    flyout->UI_Show(withFlyout);
    flyout->GetTabWellFlyoutButton()->NotifyWhenChanged(ui::MakeMessageHandler(&UI_TabWell::DoFlyoutMenu, this));

    const intrusive_ptr<UI_TabSlider> slider(new UI_TabSlider);
    slider->NotifyWhenChangedInteractively(ui::MakeMessageHandler(&UI_TabWell::ScrollBarChanged, this));
    slider->UI_Show(false);
    ChildPushBack(slider);

    UpdateTabContainerSize();
}

UI_TabWell::~UI_TabWell() {}

// The layout adds this width to the tabs' own, shown flyout or not, so that the last tab can be
// scrolled clear of the flyout.
float UI_TabWell::GetFlyoutWidth() { return 39.0f; }
float UI_TabWell::GetDefaultMargin() { return 0.0f; }
float UI_TabWell::GetStrokeSize() { return 1.0f; }
float UI_TabWell::GetFrontmostFocusedStrokeSize() { return 1.0f; }
short UI_TabWell::GetTabWellItemHeight() { return kTabHeight; }

UI_TabsContainer* UI_TabWell::GetTabsContainer() { return ui::GetChildAs<UI_TabsContainer>(this, 0); }
const UI_TabsContainer* UI_TabWell::GetTabsContainer() const
{
    return ui::GetChildAs<const UI_TabsContainer>(this, 0);
}
UI_TabWellFlyout* UI_TabWell::GetFlyout() { return ui::GetChildAs<UI_TabWellFlyout>(this, 1); }
const UI_TabWellFlyout* UI_TabWell::GetFlyout() const { return ui::GetChildAs<const UI_TabWellFlyout>(this, 1); }
UI_TabSlider* UI_TabWell::GetTabSlider() { return ui::GetChildAs<UI_TabSlider>(this, 2); }
const UI_TabSlider* UI_TabWell::GetTabSlider() const { return ui::GetChildAs<const UI_TabSlider>(this, 2); }

int UI_TabWell::GetTabCount() const { return int(GetTabsContainer()->ChildSize()); }

// Callers with an unsigned index convert it to int first, so a value too large for int normally
// arrives negative and is refused here as well.
void UI_TabWell::RequireTabIndex(long index) const { ZARN_REQUIRE(index >= 0 && index < GetTabCount()); }

UI_TabItem* UI_TabWell::GetTabItem(int index)
{
    RequireTabIndex(index);
    return ui::GetChildAs<UI_TabItem>(GetTabsContainer(), unsigned(index));
}

const UI_TabItem* UI_TabWell::GetTabItem(int index) const
{
    RequireTabIndex(index);
    return ui::GetChildAs<const UI_TabItem>(GetTabsContainer(), unsigned(index));
}

RectT<float> UI_TabWell::GetLastTabRect() const
{
    const int count = GetTabCount();
    // With no tabs the rectangle is empty and its right edge is 0, so callers can add to it
    // without a case of their own.
    if (count == 0)
        return RectT<float>();
    return GetTabItem(count - 1)->UI_GetLocalRectF(true);
}

RectT<float> UI_TabWell::GetContentBounds() const
{
    // The tabs live in the children's units, which the well's scale maps to
    // its own: the well's rectangle is compared with them in those units.
    const ScaleMatrixT<float> m = UI_GetMatrix();
    const RectT<float> own = UI_GetLocalRectF(false);
    // A zero scale would divide by zero, so it counts as 1. A well of 600 x 42 at scale 2 gives
    // bounds of 300 x 21, which is one tab height.
    const float sx = m.xScale != 0 ? m.xScale : 1.0f;
    const float sy = m.yScale != 0 ? m.yScale : 1.0f;
    return RectT<float>((own.left - m.xOffset) / sx, (own.top - m.yOffset) / sy, own.width / sx, own.height / sy);
}

void UI_TabWell::Report(TabItemAction action, int index, const RectT<long>* rect) const
{
    // The rectangle is passed by pointer and may be a local of the caller, so the callback can use
    // it just while it runs.
    if (mCallback && !mCallback->empty())
        (*mCallback)(action, index, rect);
}

// --- tabs ----------------------------------------------------------------------------------------

intrusive_ptr<UI_TabItem> UI_TabWell::AddTab(unsigned index, const unsigned short* text, bool showClose,
                                             bool showGripper)
{
    UI_TabsContainer* tabs = GetTabsContainer();
    ZARN_REQUIRE(index <= tabs->ChildSize());
    const intrusive_ptr<UI_TabItem> tab(new UI_TabItem(mCallback, *this, text, showClose, showGripper));
    int moved = -1;
    // A tab put at or before the front one pushes it up by one. With tab 0 in front and an
    // insertion at 0, the host is told that 1 left the front, and after the insertion that 1
    // became frontmost: the index is already the later one.
    if (FrontmostIsValid() && unsigned(mFrontmost) >= index) {
        moved = mFrontmost;
        Report(kTabItemActionLeftFrontmost, moved + 1, nullptr);
        GetTabItem(moved)->SetFrontmost(false);
        // Clearing the index makes SetFrontmostAndBroadcast below skip its own leaving report,
        // which has already been sent.
        mFrontmost = -1;
    }
    tabs->ChildInsert(index, tab);
    if (moved >= 0)
        SetFrontmostAndBroadcast(moved + 1, true, 0);
    UpdateTabPositions(int(index), -1);
    // The first tab of an empty well comes to the front by itself. Tabs added later leave the
    // choice of the front tab as it was.
    if (tabs->ChildSize() == 1) {
        if (mFrontmost != 0)
            SetFrontmostAndBroadcast(0, true, 0);
        ScrollFrontmostToView();
    }
    tab->UI_Show(true);
    return tab;
}

intrusive_ptr<UI_TabItem> UI_TabWell::RemoveTab(unsigned index)
{
    UI_TabsContainer* tabs = GetTabsContainer();
    ZARN_REQUIRE(index < tabs->ChildSize());
    // This reference keeps the tab alive once the container lets go of it, as it is used for the
    // removal and then returned to the caller.
    const intrusive_ptr<UI_TabItem> removed(GetTabItem(int(index)));
    const bool wasFrontmost = mFrontmost == int(index);
    if (wasFrontmost) {
        removed->SetFrontmost(false);
        // With the index cleared, the host hears which tab became frontmost but gets no report
        // that the removed one left.
        mFrontmost = -1;
    }
    tabs->ChildRemove(intrusive_ptr<ui::UI_Node>(removed));
    const int count = GetTabCount();
    // The tab that slides into the freed index takes over, or the new last one if the end was
    // removed: out of three tabs, removing index 2 brings 1 to the front. An emptied well keeps
    // -1.
    if (wasFrontmost) {
        if (count > 0)
            SetFrontmostAndBroadcast(int(index) < count ? int(index) : count - 1, true, 0);
    } else if (mFrontmost > int(index)) {
        // The front tab itself stays in front; only its index follows it.
        --mFrontmost;
    }
    UpdateTabPositions(int(index), -1);
    return removed;
}

void UI_TabWell::MoveTab(unsigned from, unsigned to)
{
    UI_TabsContainer* tabs = GetTabsContainer();
    ZARN_REQUIRE(from < tabs->ChildSize() && to < tabs->ChildSize());
    // The front tab is remembered as an object because its index may change with the move. It is
    // looked up again afterwards, and the host gets no report since the same tab stays in front.
    const intrusive_ptr<UI_TabItem> front(FrontmostIsValid() ? GetTabItem(mFrontmost) : nullptr);
    tabs->ChildMove(from, to);
    if (front) {
        // The same tab stays in front wherever the move put it.
        const int now = front->UI_GetIndex();
        if (now != mFrontmost) {
            mFrontmost = now;
            ScrollFrontmostToView();
        }
    }
    // Tabs outside the two indices keep their order, so the layout starts at the lower index and
    // stops at the higher one.
    UpdateTabPositions(int(std::min(from, to)), int(std::max(from, to)));
}

void UI_TabWell::UpdateTabName(unsigned index, const unsigned short* text)
{
    ZARN_REQUIRE(text != nullptr);
    UI_TabItem* tab = GetTabItem(int(index));
    // An equal text returns early, as a new layout would also bring the front tab back into view
    // and so undo the user's scrolling.
    if (tab->GetText() == UTF16String(text))
        return;
    tab->SetText(text);
    UpdateTabPositions(int(index), -1);
}

void UI_TabWell::SetMultitab(unsigned index, bool multitab)
{
    UI_TabItem* tab = GetTabItem(int(index));
    if (tab->IsMultitab() == multitab)
        return;
    tab->SetMultitab(multitab);
    // The layout runs from this tab to the last one, because each tab's place depends on where the
    // one before it ends.
    UpdateTabPositions(int(index), -1);
}

void UI_TabWell::SetLockable(unsigned index, bool lockable)
{
    UI_TabItem* tab = GetTabItem(int(index));
    if (tab->IsLockable() == lockable)
        return;
    tab->SetLockable(lockable);
    UpdateTabPositions(int(index), -1);
}

bool UI_TabWell::GetLocked(int index) const { return GetTabItem(index)->GetLocked(); }

void UI_TabWell::SetLocked(int index, bool locked) { GetTabItem(index)->SetLocked(locked); }

// --- frontmost tab -------------------------------------------------------------------------------

bool UI_TabWell::FrontmostIsValid() const { return mFrontmost >= 0 && mFrontmost < GetTabCount(); }

void UI_TabWell::SetFrontmost(int index) { SetFrontmostAndBroadcast(index, true, 0); }

void UI_TabWell::SetFrontmostAndBroadcast(int index, bool broadcast, int offset)
{
    // -1 is allowed and means that no tab is in front. The same index again does nothing, so
    // repeated calls do not send repeated reports.
    ZARN_REQUIRE(index >= -1 && index < GetTabCount());
    if (index == mFrontmost)
        return;
    if (FrontmostIsValid()) {
        // The old tab is reported while the stored index still names it, so the host hears of the
        // leaving before the arrival. The offset changes just the reported numbers, not the tab
        // that is switched.
        if (broadcast)
            Report(kTabItemActionLeftFrontmost, mFrontmost + offset, nullptr);
        GetTabItem(mFrontmost)->SetFrontmost(false);
    }
    mFrontmost = index;
    if (index >= 0) {
        GetTabItem(index)->SetFrontmost(true);
        if (broadcast)
            Report(kTabItemActionBecameFrontmost, index + offset, nullptr);
        ScrollFrontmostToView();
    }
}

bool UI_TabWell::IsFrontmostFocused() const
{
    // The focus asked about is that of the well's parent, not of the well or a tab. A well without
    // a parent counts as unfocused.
    const ui::UI_Node* parent = UI_GetParentNode();
    return parent && parent->UI_HasKeyboardFocus(false);
}

// --- margins and look ----------------------------------------------------------------------------

void UI_TabWell::SetTabMargin(float margin)
{
    ZARN_REQUIRE(std::isfinite(margin));
    // The scale the well last took from its height: the scroller showing
    // since then has not changed it. A well of no height keeps scale 1, so
    // the margin is taken as it is.
    const double scale = UI_GetMatrix().yScale;
    // The stored margin is in tab units. A well 42 high without a slider has scale 2, so a margin
    // of 10 is stored as 5 and covers 10 again when drawn.
    SetMargin(scale > 0 ? float(margin / scale) : margin);
}

void UI_TabWell::SetMargin(float margin)
{
    ZARN_REQUIRE(std::isfinite(margin));
    mMargin = margin;
    // The margin is where the first tab starts, so the tabs are laid out again from index 0.
    UpdateTabPositions(0, -1);
}

void UI_TabWell::RestoreDefaultMargin() { SetMargin(GetDefaultMargin()); }

bool UI_TabWell::IsChildOfDialog() const
{
    if (mShowTabsOnly)
        return true;
    // The climb ends at the topmost node, so a dialog counts at any depth as long as it is the
    // root.
    const ui::UI_Node* root = this;
    while (root->UI_GetParentNode())
        root = root->UI_GetParentNode();
    return dynamic_cast<const ui::UI_Dialog*>(root) != nullptr;
}

short UI_TabWell::GetTabScrollbarHeight(long width) const
{
    ZARN_REQUIRE(width >= 0);
    // A width of 0 asks about the well as it is now; another width lets a host ask before
    // resizing. With the last tab ending at 280, 319 is needed, so 300 calls for the slider's 6
    // units and 319 does not.
    const float available = width == 0 ? GetContentBounds().width : float(width);
    const float needed = GetTabCount() > 0 ? GetLastTabRect().Right() + GetFlyoutWidth() : 0.0f;
    return available < needed ? kScrollerHeight : 0;
}

// A host that sizes the well by this gets 21 while the tabs fit and 27 once the slider is needed.
short UI_TabWell::GetTabWellHeight(long width) const { return short(GetTabScrollbarHeight(width) + kTabHeight); }

bool UI_TabWell::DoesFlyoutEdgeJoinsEmptySpace() const
{
    const float left = GetLastTabRect().Right() + UI_TabItem::GetTabSpacing();
    const float flyoutLeft = GetFlyout()->UI_GetLocalRectF(true).left;
    return flyoutLeft - left > 0 && UI_GetLocalRectF(false).height > 0;
}

const pinxel::ImageInterface* UI_TabWell::GetImage(const pinxel::SupplierInterface* supplier,
                                                   const UTF8String& name) const
{
    return GetLibraryImage(supplier, name);
}

// --- layout --------------------------------------------------------------------------------------

void UI_TabWell::PlaceTab(intrusive_ptr<UI_TabItem> tab)
{
    ZARN_REQUIRE(tab != nullptr);
    // The tab gets its height with no width here, and UpdateRect then places it at x. The tab
    // before it must already be in place, as its right edge is read for x.
    tab->UI_SetLocalRectF(RectT<float>(0, 0, 0, kTabHeight));
    const int index = tab->UI_GetIndex();
    const float x =
        index == 0 ? mMargin : GetTabItem(index - 1)->UI_GetLocalRectF(true).Right() + UI_TabItem::GetTabSpacing();
    tab->UpdateRect(x);
}

void UI_TabWell::UpdateTabPositions(int first, int last)
{
    const int count = GetTabCount();
    // A negative or too large end means the last tab. In an empty well it becomes -1, so the loop
    // is skipped, yet the container is still brought up to date.
    if (last < 0 || last >= count)
        last = count - 1;
    // The order must be left to right: each tab reads the rectangle its neighbour has just been
    // given.
    for (int i = std::max(first, 0); i <= last; ++i)
        PlaceTab(GetTabItem(i));
    UpdateTabContainerSize();
}

void UI_TabWell::UpdateTabContainerSize()
{
    UI_TabsContainer* tabs = GetTabsContainer();
    UI_TabSlider* slider = GetTabSlider();
    RectT<float> content;
    if (GetTabCount() > 0) {
        const RectT<float> last = GetLastTabRect();
        content.width = last.Right() + GetFlyoutWidth();
        content.height = last.Bottom();
    }
    const RectT<float> w = GetContentBounds();
    // The same comparison as in GetTabScrollbarHeight for width 0, so the height it reports and
    // the slider's showing agree. The tabs move down by the slider's height.
    if (w.width < content.width) {
        content.top = kScrollerHeight;
        const bool wasShown = slider->UI_IsShown();
        slider->UI_SetLocalRectF(RectT<float>(w.left, w.top, w.width, kScrollerHeight));
        const std::pair<float, float> extent(0.0f, content.width);
        // A slider that has just appeared starts at the well's left edge, and the container's left
        // stays 0. One that was showing goes on from the offset in use.
        if (!wasShown) {
            slider->UI_Show(true);
            slider->SetExtent(extent);
            slider->SetValueRange(std::make_pair(w.left, w.left + w.width));
        } else {
            const RectT<float> t = tabs->UI_GetLocalRectF(true);
            // The offset is recovered from the container's place. With a well of 300, content of
            // 400 and the container at -150, the window is 150 to 450; it is moved back to 100 to
            // 400, and the container goes to -100.
            const float start = w.left - t.left;
            std::pair<float, float> window(start, start + w.width);
            if (window.second > content.width) {
                const float shift = window.second - content.width;
                window.first -= shift;
                window.second -= shift;
            } else if (window.first < 0) {
                // The end must be moved before the start is set to 0, as the shift is read from
                // the start.
                window.second -= window.first;
                window.first = 0;
            }
            slider->SetExtent(extent);
            slider->SetValueRange(window);
            content.left = -window.first;
        }
        slider->UI_Invalidate(nullptr);
    } else {
        slider->UI_Show(false);
    }
    tabs->UI_SetLocalRectF(content);
    // The flyout takes its top from the container, so this must follow the container's new
    // rectangle. Scrolling to the front tab comes last because it reads the slider's new range.
    UpdateTabFlyoutPosition();
    ScrollFrontmostToView();
    UI_Invalidate(nullptr);
}

void UI_TabWell::UpdateTabFlyoutPosition()
{
    const RectT<float> w = GetContentBounds();
    const RectT<float> t = GetTabsContainer()->UI_GetLocalRectF(true);
    const float width = GetFlyoutWidth();
    GetFlyout()->UI_SetLocalRectF(RectT<float>(w.Right() - width, t.top, width, w.Bottom() - t.top));
}

// --- scrolling -----------------------------------------------------------------------------------

void UI_TabWell::ScrollBarChanged(UI_InteractiveControlChangedMessage* message)
{
    ZARN_REQUIRE(message != nullptr);
    // Other kinds of slider message leave the container alone. ScrollFrontmostToView has to send
    // this kind for the same reason.
    if (message->GetChangeMessage() != UI_InteractiveControlChangedMessage::kContinueChange)
        return;
    UI_TabsContainer* tabs = GetTabsContainer();
    RectT<float> t = tabs->UI_GetLocalRectF(true);
    // The container moves opposite to the slider: a range starting at 80 puts its left edge at -80
    // when the well's left is 0.
    t.left = GetContentBounds().left - GetTabSlider()->GetValueRange().first;
    tabs->UI_SetLocalRectF(t);
}

void UI_TabWell::ScrollTabWell(float dx)
{
    ZARN_REQUIRE(std::isfinite(dx));
    UI_TabsContainer* tabs = GetTabsContainer();
    const RectT<float> w = GetContentBounds();
    RectT<float> t = tabs->UI_GetLocalRectF(true);
    t.left += dx;
    // When all of it fits, the container goes back to the corner. Otherwise it may leave no gap at
    // either end: 400 wide in a well of 300, at -80 and moved by -50, it would end at 270, so it
    // is pushed back by 30 to -100.
    if (w.width > t.width) {
        t.left = 0;
        t.top = 0;
    } else if (t.left > w.left) {
        t.left = 0;
    } else if (t.Right() < w.Right()) {
        t.left += w.Right() - t.Right();
    }
    tabs->UI_SetLocalRectF(t);
    UI_TabSlider* slider = GetTabSlider();
    slider->SetExtent(std::make_pair(0.0f, t.width));
    // The tabs were moved directly here, so the slider is set to match: a container at -100 in a
    // well of 300 gives a range of 100 to 400.
    slider->SetValueRange(std::make_pair(w.left - t.left, w.left - t.left + w.width));
    slider->UI_Invalidate(nullptr);
}

void UI_TabWell::ScrollFrontmostToView()
{
    UI_TabSlider* slider = GetTabSlider();
    // With the slider hidden everything fits and its range may be out of date, so there is nothing
    // to scroll.
    if (!FrontmostIsValid() || !slider->UI_IsShown())
        return;
    const RectT<float> r = GetTabItem(mFrontmost)->UI_GetLocalRectF(true);
    const std::pair<float, float> v = slider->GetValueRange();
    const std::pair<float, float> e = slider->GetExtent();
    const float length = v.second - v.first;
    std::pair<float, float> window;
    bool changed = false;
    // The window is ended one flyout width past the tab so that the flyout does not cover it. For
    // a range of 0 to 300 and a tab from 280 to 340 it becomes 79 to 379.
    if (r.Right() > v.second) {
        window.second = r.Right() + GetFlyoutWidth();
        window.first = window.second - length;
        // A tab too wide to fit beside the flyout would lose its beginning, so the window starts
        // at the tab's left edge instead.
        if (window.first > r.left)
            window = std::make_pair(r.left, r.left + length);
        changed = true;
    }
    // This test comes second, so it wins when a tab sticks out on both sides. A range of 100 to
    // 400 and a tab starting at 60 give 61 to 361.
    if (v.first > r.left) {
        // One unit in: the tab's first column is the gap before it.
        window = std::make_pair(r.left + 1.0f, r.left + 1.0f + length);
        changed = true;
    }
    if (!changed)
        return;
    slider->SetValueRange(ClampWindow(window, e));
    slider->UI_Invalidate(nullptr);
    // Setting the range moves the slider; the container follows through the same handler that a
    // user's drag reaches, called here with a message made for it.
    UI_InteractiveControlChangedMessage message(UI_InteractiveControlChangedMessage::kContinueChange,
                                                Flags<unsigned char>(0), *slider);
    ScrollBarChanged(&message);
}

// --- events --------------------------------------------------------------------------------------

void UI_TabWell::DoFlyoutMenu(UI_ControlChangedMessage*)
{
    // The report carries the front tab's index, so without a front tab there is nothing to send,
    // and without a callback no one to send it to.
    if (!FrontmostIsValid() || !mCallback || mCallback->empty())
        return;
    const UI_TabWellFlyoutButton* button = GetFlyout()->GetTabWellFlyoutButton();
    const RectT<long> rect(button->UI_LocalToGlobalF(button->UI_GetLocalRectF(false)), kRoundNearest);
    Report(kTabItemActionFlyoutMenu, mFrontmost, &rect);
}

bool UI_TabWell::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    // An event without wheel movement is left to others by returning false. A wheel event is
    // consumed even when no tab is in front.
    const int delta = event.GetMouseWheelDelta();
    if (delta == 0)
        return false;
    if (!FrontmostIsValid())
        return true;
    // In 64 bits: a delta near the int limits must not wrap past the clamp.
    long long target = (long long)mFrontmost + delta;
    // The upper limit comes before the lower. With five tabs and tab 3 in front, a delta of 4
    // gives 7 and then 4; a delta of -5 gives -2 and then 0.
    target = std::min<long long>(target, GetTabCount() - 1);
    target = std::max<long long>(target, 0);
    const PointT<long> p = RoundPointToLong(UI_LocalToGlobalF(event.GetPosition()), 2);
    const RectT<long> rect(p.x, p.y, 0, 0);
    // The well just reports the target with the pointer's place on screen and leaves its own front
    // tab unchanged; switching is up to the host.
    Report(kTabItemActionWheel, int(target), &rect);
    return true;
}

void UI_TabWell::UI_SizeChanged(const RectT<float>& rect)
{
    const double height = rect.height;
    // The height is spread over the tab row and, when needed, the slider: 54 gives scale 2 with
    // the slider, since 54 / 27 = 2, and 42 gives 2 without it.
    double scale = height / (GetTabScrollbarHeight(0) + kTabHeight);
    // A well of no height keeps scale 1, so that its matrix stays invertible.
    if (!(height > 0) || !std::isfinite(scale) || scale <= 0)
        scale = 1.0;
    UI_SetMatrix(ScaleMatrixT<float>(0, 0, float(scale), float(scale)));
    // The new matrix must be set before this, as the content bounds are computed from it. A
    // movement of 0 just pulls the tabs back within the limits of the new size.
    ScrollTabWell(0);
    UpdateTabContainerSize();
    UI_SubView::UI_SizeChanged(rect);
}

void UI_TabWell::UI_NodeChanged(NodeChange change)
{
    UI_SubView::UI_NodeChanged(change);
    // A new parent without a drawing supplier causes no layout; the tabs are placed again when a
    // parent change leaves the well with one.
    if (change == kParentChanged && UI_GetDrawSupplier())
        UpdateTabPositions(0, -1);
}

// --- drawing -------------------------------------------------------------------------------------

void UI_TabWell::DrawTabWellLine(const RectT<float>& rect, bool focused, float width, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    pinxel::PathP path(context->GetSupplier());
    path->MoveTo(PointT<float>(rect.left, rect.Bottom()));
    path->LineTo(PointT<float>(rect.Right(), rect.Bottom()));
    pinxel::PenP pen(context->GetSupplier(), ui::GetColor(focused ? 290 : 284), width);
    surface->StrokePath(*pen, *path);
}

void UI_TabWell::DrawBackground(const RectT<float>& rect, Flags<unsigned long> flags, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    RectT<long> visible = surface->GetClipBounds();
    visible.Intersect(RectT<long>(rect, kRoundOutward));
    // Nothing of the area is within the clip, so the gradients and the line are skipped. The
    // rounding outward keeps a partly covered pixel in the test.
    if (visible.width <= 0 || visible.height <= 0)
        return;
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAliasNone);
    UI_ClipToRect(rect, context);
    const bool inDialog = flags.IsSet(kDrawInDialog);
    const ColorRGBA top = ui::GetColor(inDialog ? 277 : 292);
    const ColorRGBA bottom = ui::GetColor(inDialog ? 277 : 291);
    // In a dialog both ends use the same colour entry, so the flat fill below is taken there, as
    // it is on a supplier without linear shaders.
    if (context->GetSupplier()->SupportsLinearShaders() && !(top == bottom)) {
        pinxel::PathP path(context->GetSupplier());
        utils::FormRect(path, rect);
        FillPathGradient(context, path, rect.TopLeft(), PointT<float>(rect.left, rect.Bottom()), top, bottom);
        // Both ends fade in from the top colour over a square as wide as the
        // well is high.
        const float h = rect.height;
        const RectT<float> left(rect.left, rect.top, h, h);
        const RectT<float> right(rect.Right() - h, rect.top, h, h);
        ShadeFade(context, left, left.TopLeft(), PointT<float>(left.Right(), left.Bottom()), top);
        ShadeFade(context, left, left.TopLeft(), PointT<float>(left.Right(), left.top), top);
        ShadeFade(context, right, PointT<float>(right.Right(), right.top), PointT<float>(right.left, right.Bottom()),
                  top);
        ShadeFade(context, right, PointT<float>(right.Right(), right.top), right.TopLeft(), top);
    } else {
        FillRectColor(context, rect, top);
    }
    RectT<float> line = rect;
    if (inDialog) {
        line.left -= 1;
        line.width += 2;
    }
    DrawTabWellLine(line, flags.IsSet(kDrawFocused) && !inDialog, kLineWidth, context);
}

void UI_TabWell::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const bool inDialog = IsChildOfDialog();
    const bool focused = IsFrontmostFocused();
    Flags<unsigned long> flags(0);
    // Both answers are found once here and passed on as flags, because DrawBackground cannot ask
    // the well for them itself.
    flags.Set(kDrawInDialog, inDialog);
    flags.Set(kDrawFocused, focused);
    {
        // Drawn in the children's units, so that the empty space lines up
        // with the tabs at any scale; the bounds are the whole well there.
        pinxel::ScSaveSurfaceState scaled(context->GetSurface());
        const ScaleMatrixT<float> m = UI_GetMatrix();
        context->GetSurface()->Transform(MatrixT<float>(m.xScale, 0, 0, m.yScale, m.xOffset, m.yOffset));
        DrawWellContent(context, flags);
    }
    // The children are drawn after the block has ended, so the transform set for the well's own
    // content is no longer in force for them.
    UI_DispatchDrawToChildren(context);
}

void UI_TabWell::DrawWellContent(Pinxel* context, Flags<unsigned long> flags) const
{
    const bool inDialog = flags.IsSet(kDrawInDialog);
    const bool focused = flags.IsSet(kDrawFocused);
    const RectT<float> bounds = GetContentBounds();
    DrawBackground(bounds, flags, context);
    if (!inDialog) {
        // The empty space after the last tab is a background tab up to the
        // flyout, whether the flyout shows or not.
        const RectT<float> t = GetTabsContainer()->UI_GetLocalRectF(true);
        // The last tab's rectangle is relative to the container, so the container's left, negative
        // when scrolled, is added to compare it with the flyout in the well's units.
        const float left = t.left + GetLastTabRect().Right() + UI_TabItem::GetTabSpacing();
        const RectT<float> flyout = GetFlyout()->UI_GetLocalRectF(true);
        const float width = flyout.left - left;
        const float top = t.top;
        const float height = bounds.Bottom() - top;
        if (width > 0 && height > 0) {
            pinxel::ScSaveSurfaceState saved(context->GetSurface());
            // The tab is drawn 4 units wider than the gap but cut at 2, which hides its right
            // edge. The clip also ends one unit above the bottom, so this tab does not paint over
            // the line there.
            UI_ClipToRect(RectT<float>(left, top, width + 2, height - 1), context);
            UI_TabItem::Draw(false, false, focused, false, RectT<float>(left, top, width + 4, height), context);
        }
    }
}

// --- UI_TabsContainer ----------------------------------------------------------------------------

UI_TabsContainer::UI_TabsContainer() { UI_SetNodeID("UI_TabsContainer"); }

UI_TabsContainer::~UI_TabsContainer() {}

void UI_TabsContainer::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    // The container can be drawn just as a child of a tab well, since it asks the well for the
    // front tab, the focus and the dialog state.
    const UI_TabWell* well = CheckedCast<const UI_TabWell>(UI_GetParentNode(), kInvalidTypeConversionKey,
                                                               zarncore::config::kFacilityUtility, 21);
    const int front = well->FrontmostIsValid() ? well->GetFrontmost() : -1;
    // Drawing order is what puts the front tab in front: the others first, then the line over
    // their lower edge, then the front tab over the line. Drawing in child order would let the
    // line cross it.
    for (unsigned i = 0; i < ChildSize(); ++i) {
        if (int(i) != front)
            UI_DispatchDrawToChild(ChildGet(i).get(), context);
    }
    {
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        UI_ClipToSelf(context);
        UI_TabWell::DrawTabWellLine(UI_GetLocalRectF(false), well->IsFrontmostFocused() && !well->IsChildOfDialog(),
                                    kLineWidth, context);
    }
    if (front >= 0)
        UI_DispatchDrawToChild(ChildGet(unsigned(front)).get(), context);
}

// --- UI_TabSlider --------------------------------------------------------------------------------

UI_TabSlider::UI_TabSlider() : UI_ScrollBar(Flags<unsigned long>(kScrollBarHorizontal | kScrollBarNoButtons)) {}

UI_TabSlider::~UI_TabSlider() {}

void UI_TabSlider::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    {
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
        UI_ClipToSelf(context);
        // The slider paints its own background and then hands over to its children, so the scroll
        // bar's usual drawing is replaced. The clip is lifted before the children draw.
        FillRectColor(context, UI_GetLocalRectF(false), ui::GetColor(293));
    }
    UI_DispatchDrawToChildren(context);
}

} // namespace controls
} // namespace zarnui
