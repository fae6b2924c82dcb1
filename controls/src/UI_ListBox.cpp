#include "UI_ListBox.h"

#include "ListBoxDrawing.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_KeyboardEvent.h"
#include "UI_ListBoxItem.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_ScrollView.h"
#include "UI_StaticText.h"
#include "UI_TextEdit.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace zarnui {
namespace controls {

namespace {

const unsigned kDefaultSelectionColour = 234;
const unsigned kDefaultHighlightColour = 235;
const float kDefaultRowHeight = 14.0f;
const float kTextItemFontSize = 11.0f;
// Narrower than this the list leaves its items' extent alone.
const float kSmallestAcrossExtent = 10.0f;
const float kVerticalTextItemWidth = 10.0f;
const float kHorizontalTextItemWidth = 200.0f;

bool IsInsideTextEdit(ui::UI_Node* target)
{
    return target && ui::FindAncestorOfType<UI_TextEdit>(target, true) != nullptr;
}

// Counts a scope in which the list itself moves or sizes items.
class ScCount {
public:
    explicit ScCount(int& count) : mCount(count) { ++mCount; }
    ~ScCount() { --mCount; }
    ScCount(const ScCount&) = delete;
    ScCount& operator=(const ScCount&) = delete;

private:
    int& mCount;
};

unsigned short FoldLatin(unsigned short c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned short>(c + 32) : c; }

} // namespace

// The scroll view's content: the items. It draws only the items that meet
// the paint and asks only the visible ones for native windows, found by a
// search over the list's positions, so one screen of a long list costs what
// it costs in a short one.
class ListBoxContentView : public ui::UI_SubView {
public:
    explicit ListBoxContentView(UI_ListBox* list) : mList(list) {}

    void Forget() { mList = nullptr; }

    void UI_Draw(pinxel::Pinxel* context) const override
    {
        if (!CanSearch()) {
            ui::UI_SubView::UI_Draw(context);
            return;
        }
        const RectT<long> clip = context->GetSurface()->GetClipBounds();
        if (clip.width <= 0 || clip.height <= 0)
            return;
        // A unit beyond the clip on each side: a row edge between pixels
        // still draws in the pixel it touches.
        const bool horizontal = !mList->IsVertical();
        const float from = float(horizontal ? clip.left : clip.top) - 1;
        const float to = float(horizontal ? clip.left + clip.width : clip.top + clip.height) + 1;
        DrawRange(from, to, context);
    }

    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override
    {
        if (mList)
            mList->FinishPendingAppends();
        if (!CanSearch() || !mList->mScrollView) {
            ui::UI_SubView::UI_GetOSControlClipRects(rects);
            return;
        }
        // Rows scrolled out of the view show nothing, their native windows
        // included.
        const RectT<float> v = mList->mScrollView->GetViewedContentRectF();
        const bool horizontal = !mList->IsVertical();
        const float from = (horizontal ? v.left : v.top) - 1;
        const float to = (horizontal ? v.left + v.width : v.top + v.height) + 1;
        for (unsigned long i = mList->FirstItemReaching(from); i < mList->mItems.size(); ++i) {
            const intrusive_ptr<UI_ListBoxItem> item = mList->mItems[i];
            if (!(mList->AlongStart(item->UI_GetLocalRectF(true)) < to))
                break;
            item->UI_GetOSControlClipRects(rects);
        }
    }

private:
    // The items are this view's only children and lie in order.
    bool CanSearch() const { return mList && !mList->mUnordered && mList->mItems.size() == ChildSize(); }

    void DrawRange(float from, float to, pinxel::Pinxel* context) const
    {
        const std::vector<intrusive_ptr<UI_ListBoxItem>>& items = mList->mItems;
        std::vector<intrusive_ptr<UI_ListBoxItem>> drawn;
        for (unsigned long i = mList->FirstItemReaching(from); i < items.size(); ++i) {
            if (!(mList->AlongStart(items[i]->UI_GetLocalRectF(true)) < to))
                break;
            drawn.push_back(items[i]);
        }
        for (const intrusive_ptr<UI_ListBoxItem>& item : drawn)
            UI_DispatchDrawToChild(item.get(), context);
    }

    UI_ListBox* mList;
};

UI_ListBox::UI_ListBox(bool horizontal, bool itemsHaveCheckboxes, bool itemsTrackHighlight)
    : mSelectionColour(kDefaultSelectionColour),
      mHighlightColour(kDefaultHighlightColour),
      mAnchor(-1),
      mSupportMultipleSelections(false),
      mSupportNoneSelected(false),
      mSupportDeselectAllOnEmptyListClick(false),
      mHorizontal(horizontal),
      mItemsHaveCheckboxes(itemsHaveCheckboxes),
      mItemsTrackHighlight(itemsTrackHighlight),
      mRowHeight(kDefaultRowHeight),
      mIndicateFocus(true),
      mSelectWithKeyboard(true),
      mDisplaysDivider(true),
      mSelectableOnMouseUp(false),
      mCallbackTarget(boost::make_shared<UI_ListBox*>(this)),
      mContentView(nullptr),
      mItemsEnd(0),
      mAcrossExtent(-1),
      mUnordered(false),
      mLayingOut(0),
      mAppendsPending(false)
{
    UI_SetNodeID("UI_ListBox");
}

UI_ListBox::~UI_ListBox()
{
    *mCallbackTarget = nullptr;
    for (const intrusive_ptr<UI_ListBoxItem>& item : mItems)
        item->mList = nullptr;
    if (ListBoxContentView* content = dynamic_cast<ListBoxContentView*>(mContentView))
        content->Forget();
}

// --- set-up --------------------------------------------------------------------------------------

void UI_ListBox::Init()
{
    // A second scroll view would hide the items of the first.
    if (mScrollView)
        return;
    const intrusive_ptr<pinxel::SupplierInterface> supplier(pinxel::NewOSSupplier());
    if (supplier) {
        const pinxel::FontP font(supplier.get(), ui::GetFontName(ui::kUIText0).c_str(), nullptr, kTextItemFontSize);
        if (font)
            mRowHeight = float(int(font->GetAscent() + font->GetDescent() + 1)) + 1;
    }
    const Flags<unsigned long> flags(mHorizontal ? UI_ScrollView::kScrollViewNoVerticalBar
                                                 : UI_ScrollView::kScrollViewNoHorizontalBar);
    const intrusive_ptr<ListBoxContentView> content(new ListBoxContentView(this));
    const intrusive_ptr<UI_ScrollView> scrollView(new UI_ScrollView(flags, content));
    scrollView->UI_Show(true);
    ChildPushBack(scrollView);
    mScrollView = scrollView;
    mContentView = content.get();
    UpdateSize(UI_GetLocalRectF(false));
    mScrollView->SetContentRectF(RectT<float>(0, 0, 10, 10));
    UI_Invalidate(nullptr);
}

void UI_ListBox::SetIndicateFocus(bool indicate)
{
    mIndicateFocus = indicate;
    if (!mItems.empty())
        UI_Invalidate(nullptr);
}

void UI_ListBox::SetSelectionColor(unsigned colourId)
{
    ZARN_REQUIRE(ui::Theme::Get().HasColor(colourId));
    mSelectionColour = colourId;
    for (const intrusive_ptr<UI_ListBoxItem>& item : mItems)
        item->SetSelectionColor(colourId);
    if (!mItems.empty())
        mScrollView->UI_Invalidate(nullptr);
}

void UI_ListBox::SetHighlightColor(unsigned colourId)
{
    ZARN_REQUIRE(ui::Theme::Get().HasColor(colourId));
    mHighlightColour = colourId;
    for (const intrusive_ptr<UI_ListBoxItem>& item : mItems)
        item->SetHighlightColor(colourId);
    if (!mItems.empty())
        mScrollView->UI_Invalidate(nullptr);
}

intrusive_ptr<UI_ScrollView> UI_ListBox::GetScrollView() const
{
    // A host that reads or moves the view sees every append finished.
    FinishPendingAppends();
    return mScrollView;
}

// --- items ---------------------------------------------------------------------------------------

void UI_ListBox::InsertItem(unsigned long index, intrusive_ptr<UI_ListBoxItem> item)
{
    ZARN_REQUIRE(item);
    // A held item belongs to a list or to some node already; an ancestor
    // of the list would become its own descendant.
    ZARN_REQUIRE(item->UI_GetParentContainer() == nullptr && item->mList == nullptr);
    ZARN_REQUIRE(item.get() != static_cast<ui::UI_Node*>(this) && !UI_IsChildOf(*item));
    if (!mScrollView)
        return;
    InsertItemAt(std::min<unsigned long>(index, CountItems()), item);
}

void UI_ListBox::AppendItem(intrusive_ptr<UI_ListBoxItem> item) { InsertItem(CountItems(), item); }

void UI_ListBox::InsertItem(unsigned long index, const UTF16String& text)
{
    if (!mScrollView)
        return;
    InsertItemAt(std::min<unsigned long>(index, CountItems()), MakeTextItem(text));
}

void UI_ListBox::AppendItem(const UTF16String& text) { InsertItem(CountItems(), text); }

intrusive_ptr<UI_ListBoxItem> UI_ListBox::MakeTextItem(const UTF16String& text) const
{
    const intrusive_ptr<UI_ListBoxItem> item(new UI_ListBoxItem(mItemsHaveCheckboxes));
    const float width = mHorizontal ? kHorizontalTextItemWidth : kVerticalTextItemWidth;
    item->UI_SetLocalRectF(RectT<float>(0, 0, width, mRowHeight));
    item->Init(text);
    return item;
}

void UI_ListBox::InsertItemAt(unsigned long index, intrusive_ptr<UI_ListBoxItem> item)
{
    const bool atEnd = index == mItems.size();
    if (!atEnd)
        FinishPendingAppends();
    mItems.insert(mItems.begin() + long(index), item);
    for (unsigned long i = index; i < mItems.size(); ++i)
        mItems[i]->mListIndex = i;
    item->mList = this;
    if (!atEnd) {
        // The selection names items, not places: the indices from here on
        // move with their items.
        SelectionSet moved;
        for (unsigned long i : mSelection)
            moved.insert(i >= index ? i + 1 : i);
        mSelection.swap(moved);
        if (mAnchor >= long(index))
            ++mAnchor;
    }
    ItemStateChanged(item.get());
    InitializeItem(item);
}

void UI_ListBox::RemoveItem(unsigned long index)
{
    if (index >= mItems.size())
        return;
    const intrusive_ptr<UI_ListBoxItem> item = mItems[index];
    ForgetItem(item.get());
    mItems.erase(mItems.begin() + long(index));
    for (unsigned long i = index; i < mItems.size(); ++i)
        mItems[i]->mListIndex = i;
    mContentView->ChildRemove(item);
    SelectionSet moved;
    for (unsigned long i : mSelection)
        if (i != index)
            moved.insert(i > index ? i - 1 : i);
    mSelection.swap(moved);
    if (mAnchor == long(index))
        mAnchor = -1;
    else if (mAnchor > long(index))
        --mAnchor;
    LayoutFrom(index);
}

void UI_ListBox::ClearItems()
{
    // Nothing is left to show.
    mAppendsPending = false;
    mPendingShown.reset();
    for (const intrusive_ptr<UI_ListBoxItem>& item : mItems)
        ForgetItem(item.get());
    if (mContentView)
        mContentView->DeleteChildren();
    mItems.clear();
    mSelection.clear();
    mAnchor = -1;
    mShownSelected.clear();
    mShownHighlighted.clear();
    mItemsEnd = 0;
    mUnordered = false;
    if (mScrollView)
        FinishLayout();
    UI_Invalidate(nullptr);
}

void UI_ListBox::ForgetItem(UI_ListBoxItem* item)
{
    item->mList = nullptr;
    mShownSelected.erase(item);
    mShownHighlighted.erase(item);
}

intrusive_ptr<UI_ListBoxItem> UI_ListBox::GetItem(unsigned long index) const
{
    return index < mItems.size() ? mItems[index] : intrusive_ptr<UI_ListBoxItem>();
}

CheckboxValue UI_ListBox::GetCheckboxState(unsigned long index) const
{
    return index < mItems.size() ? mItems[index]->GetCheckboxState() : kCheckboxValueOn;
}

void UI_ListBox::SetCheckboxState(unsigned long index, CheckboxValue value)
{
    if (index < mItems.size())
        mItems[index]->SetCheckboxState(value);
}

RectT<float> UI_ListBox::GetMaxSize() const
{
    float along = 0, across = 0;
    for (const intrusive_ptr<UI_ListBoxItem>& item : mItems) {
        const RectT<float> r = item->UI_GetLocalRectF(true);
        along += AlongExtent(r);
        across = std::max(across, AcrossExtent(r));
    }
    return mHorizontal ? RectT<float>(0, 0, along, across) : RectT<float>(0, 0, across, along);
}

long UI_ListBox::IndexOf(const UI_ListBoxItem* item) const
{
    return item && item->mList == this ? long(item->mListIndex) : -1;
}

// --- layout --------------------------------------------------------------------------------------

void UI_ListBox::InitializeItem(intrusive_ptr<UI_ListBoxItem> item)
{
    ZARN_REQUIRE(item);
    if (!mScrollView)
        return;
    const boost::shared_ptr<UI_ListBox*> target = mCallbackTarget;
    item->SetRequestSelectionChangeNotify(
        boost::make_shared<boost::function<void(intrusive_ptr<UI_ListBoxItem>, Flags<unsigned char>, bool)>>(
            [target](intrusive_ptr<UI_ListBoxItem> it, Flags<unsigned char> modifiers, bool select) {
                if (*target)
                    (*target)->ItemRequestsSelectionChange(it, modifiers, select);
            }));
    if (mItemsTrackHighlight)
        item->SetRequestHighlightChangeNotify(
            boost::make_shared<boost::function<void(intrusive_ptr<UI_ListBoxItem>, bool)>>(
                [target](intrusive_ptr<UI_ListBoxItem> it, bool highlight) {
                    if (*target)
                        (*target)->ItemRequestsHighlightChange(it, highlight);
                }));
    item->SetSizeChangeNotify(
        boost::make_shared<boost::function<void(intrusive_ptr<UI_ListBoxItem>, const RectT<float>&)>>(
            [target](intrusive_ptr<UI_ListBoxItem> it, const RectT<float>&) {
                if (*target)
                    (*target)->ItemRectChanged(it.get());
            }));
    item->SetHandledMouseEventNotify(boost::make_shared<boost::function<void(const ui::MouseEvent&)>>(
        [target](const ui::MouseEvent& event) {
            if (*target)
                (*target)->HandledMouseEventChanged(event);
        }));
    item->SetSelectionColor(mSelectionColour);
    item->SetHighlightColor(mHighlightColour);
    item->UI_Show(true);

    const long index = IndexOf(item.get());
    if (index < 0 || static_cast<unsigned long>(index) + 1 != mItems.size()) {
        mContentView->ChildPushBack(item);
        if (index < 0)
            LayoutItems();
        else
            LayoutFrom(static_cast<unsigned long>(index));
        mScrollView->ScrollIntoView(item->UI_GetLocalRectF(true), false);
        UI_Invalidate(nullptr);
        return;
    }
    // A new last item goes where the others end: nothing else moves. It is
    // placed before it joins the view, where moving it repaints nothing.
    // Its position is final at once; the scroll view's content, bars and
    // scroll follow once for a whole run of appends, so that filling a list
    // costs no layout of the view per row. While the rows still fit, an
    // append may bring the bar in and so narrow every row: that is done at
    // once, while there are few.
    const bool barSettled = mItemsEnd > AlongExtent(mScrollView->UI_GetLocalRectF(false));
    {
        ScCount placing(mLayingOut);
        const float extent = PlaceItem(item.get(), mItemsEnd);
        mItemsEnd += extent;
    }
    mContentView->ChildPushBack(item);
    if (!barSettled && !mAppendsPending) {
        FinishLayout();
        mScrollView->ScrollIntoView(item->UI_GetLocalRectF(true), false);
        UI_Invalidate(nullptr);
        return;
    }
    mPendingShown = item;
    if (!mAppendsPending) {
        mAppendsPending = true;
        UI_Invalidate(nullptr);
    }
}

void UI_ListBox::FinishPendingAppends() const
{
    if (!mAppendsPending)
        return;
    // Every caller holds the list itself, never a copy: the work is the
    // list's own, only late.
    UI_ListBox* self = const_cast<UI_ListBox*>(this);
    self->mAppendsPending = false;
    const intrusive_ptr<UI_ListBoxItem> shown = self->mPendingShown;
    self->mPendingShown.reset();
    if (!mScrollView)
        return;
    self->FinishLayout();
    // The appends scrolled each new last item into view in turn: the last
    // one decides where the view ends up.
    if (shown && IndexOf(shown.get()) >= 0)
        mScrollView->ScrollIntoView(shown->UI_GetLocalRectF(true), false);
}

void UI_ListBox::LayoutItems() { LayoutFrom(0); }

void UI_ListBox::LayoutFrom(unsigned long first)
{
    if (!mScrollView)
        return;
    FinishPendingAppends();
    first = std::min<unsigned long>(first, CountItems());
    // The positions are the running sum of the extents from the first
    // item, so starting after an unchanged item gives the very same floats.
    float position = 0;
    if (first > 0) {
        const RectT<float> before = mItems[first - 1]->UI_GetLocalRectF(true);
        position = AlongStart(before) + AlongExtent(before);
    }
    if (first == 0)
        mUnordered = false;
    {
        ScCount placing(mLayingOut);
        for (unsigned long i = first; i < mItems.size(); ++i) {
            const float extent = PlaceItem(mItems[i].get(), position);
            position += extent;
        }
    }
    mItemsEnd = position;
    FinishLayout();
}

float UI_ListBox::PlaceItem(UI_ListBoxItem* item, float position)
{
    RectT<float> r = item->UI_GetLocalRectF(true);
    if (mHorizontal) {
        r.left = position;
        r.top = 0;
        if (mAcrossExtent >= 0)
            r.height = mAcrossExtent;
    } else {
        r.left = 0;
        r.top = position;
        if (mAcrossExtent >= 0)
            r.width = mAcrossExtent;
    }
    item->UI_SetLocalRectF(r);
    if (AlongExtent(r) < 0)
        mUnordered = true;
    return AlongExtent(r);
}

void UI_ListBox::FinishLayout()
{
    // Rows of negative extent may sum below zero, which no scroll range
    // spans.
    const float end = std::max(mItemsEnd, 0.0f);
    mScrollView->SetContentRectF(mHorizontal ? RectT<float>(0, 0, end, 10) : RectT<float>(0, 0, 10, end));
    UpdateSize(UI_GetLocalRectF(false));
    mScrollView->UI_Invalidate(nullptr);
}

void UI_ListBox::UpdateSize(const RectT<float>& rect)
{
    if (!mScrollView)
        return;
    FinishPendingAppends();
    mScrollView->UI_SetLocalRectF(rect);
    mScrollView->Update();
    const RectT<float> v = mScrollView->GetViewableRectF();
    const float across = AcrossExtent(v);
    if (!(across > kSmallestAcrossExtent))
        return;
    RectT<float> c = mContentView->UI_GetLocalRectF(true);
    (mHorizontal ? c.height : c.width) = across;
    mContentView->UI_SetLocalRectF(c);
    // Every item already has the extent last given: only a new one walks
    // them all.
    if (across != mAcrossExtent) {
        mAcrossExtent = across;
        ScCount sizing(mLayingOut);
        for (const intrusive_ptr<UI_ListBoxItem>& item : std::vector<intrusive_ptr<UI_ListBoxItem>>(mItems)) {
            RectT<float> r = item->UI_GetLocalRectF(true);
            (mHorizontal ? r.height : r.width) = across;
            item->UI_SetLocalRectF(r);
        }
    }
    mScrollView->Update();
}

void UI_ListBox::ItemSizeChanged() { LayoutItems(); }

void UI_ListBox::ItemRectChanged(UI_ListBoxItem* item)
{
    const long index = IndexOf(item);
    if (mLayingOut > 0 || index < 0)
        return;
    const unsigned long i = static_cast<unsigned long>(index);
    RectT<float> r = item->UI_GetLocalRectF(true);
    // The list keeps every item as wide (or, horizontally, as tall) as its
    // view.
    if (mAcrossExtent >= 0 && AcrossExtent(r) != mAcrossExtent) {
        (mHorizontal ? r.height : r.width) = mAcrossExtent;
        ScCount sizing(mLayingOut);
        item->UI_SetLocalRectF(r);
    }
    // Still where the items before it end, and still ending where the next
    // begins: nothing moves.
    float expected = 0;
    if (i > 0) {
        const RectT<float> before = mItems[i - 1]->UI_GetLocalRectF(true);
        expected = AlongStart(before) + AlongExtent(before);
    }
    const float end = AlongStart(r) + AlongExtent(r);
    const float next = i + 1 < mItems.size() ? AlongStart(mItems[i + 1]->UI_GetLocalRectF(true)) : mItemsEnd;
    const float acrossStart = mHorizontal ? r.top : r.left;
    if (AlongStart(r) == expected && end == next && acrossStart == 0 && AlongExtent(r) >= 0)
        return;
    LayoutFrom(i);
}

unsigned long UI_ListBox::FirstItemReaching(float position) const
{
    unsigned long lo = 0, hi = CountItems();
    while (lo < hi) {
        const unsigned long mid = lo + (hi - lo) / 2;
        const RectT<float> r = mItems[mid]->UI_GetLocalRectF(true);
        if (AlongStart(r) + AlongExtent(r) > position)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// --- selection and highlight ----------------------------------------------------------------------

void UI_ListBox::SelectItem(unsigned long index, bool plainClick)
{
    if (index >= mItems.size())
        return;
    ItemRequestsSelectionChange(mItems[index], Flags<unsigned char>(plainClick ? 0 : kModifierControl), true);
}

void UI_ListBox::DeselectAllItems()
{
    if (!mSupportNoneSelected)
        return;
    const std::vector<intrusive_ptr<UI_ListBoxItem>> items = mItems;
    for (const intrusive_ptr<UI_ListBoxItem>& item : items)
        ItemRequestsSelectionChange(item, Flags<unsigned char>(0), false);
}

void UI_ListBox::HighlightItem(unsigned long index)
{
    if (index >= mItems.size())
        return;
    const intrusive_ptr<UI_ListBoxItem> item = mItems[index];
    item->SetHighlighted(true);
    ItemRequestsHighlightChange(item, true);
}

void UI_ListBox::SelectIndex(unsigned long index, bool* changed)
{
    const intrusive_ptr<UI_ListBoxItem> item = mItems[index];
    item->SetSelected(true);
    mScrollView->ScrollIntoView(item->UI_GetLocalRectF(true), true);
    mSelection.insert(index);
    *changed = true;
}

void UI_ListBox::DeselectAllShown(bool keepShown, const UI_ListBoxItem* keep)
{
    const std::vector<UI_ListBoxItem*> shown(mShownSelected.begin(), mShownSelected.end());
    for (UI_ListBoxItem* item : shown) {
        if (keepShown && item == keep)
            continue;
        const intrusive_ptr<UI_ListBoxItem> held(item);
        item->SetSelected(false);
    }
}

void UI_ListBox::UnhighlightAllBut(const UI_ListBoxItem* keep)
{
    const std::vector<UI_ListBoxItem*> shown(mShownHighlighted.begin(), mShownHighlighted.end());
    for (UI_ListBoxItem* item : shown) {
        if (item == keep)
            continue;
        const intrusive_ptr<UI_ListBoxItem> held(item);
        item->SetHighlighted(false);
    }
}

void UI_ListBox::ItemStateChanged(UI_ListBoxItem* item)
{
    if (item->mList != this)
        return;
    if (item->IsSelected())
        mShownSelected.insert(item);
    else
        mShownSelected.erase(item);
    if (item->IsHighlighted())
        mShownHighlighted.insert(item);
    else
        mShownHighlighted.erase(item);
}

void UI_ListBox::ItemRequestsSelectionChange(intrusive_ptr<UI_ListBoxItem> item, Flags<unsigned char> modifiers,
                                             bool select)
{
    const long n = IndexOf(item.get());
    if (n < 0)
        return;
    FinishPendingAppends();
    bool changed = false;
    if (select && mSupportMultipleSelections && modifiers.IsSet(kModifierShift) && mAnchor >= 0) {
        // The anchor stays: the next Shift-click spans from it again.
        if (mAnchor < n) {
            for (long i = mAnchor + 1; i <= n; ++i)
                SelectIndex(static_cast<unsigned long>(i), &changed);
        } else {
            for (long i = n; i < mAnchor; ++i)
                SelectIndex(static_cast<unsigned long>(i), &changed);
        }
    } else if (select && mSupportMultipleSelections && modifiers.IsSet(kModifierControl)) {
        SelectIndex(static_cast<unsigned long>(n), &changed);
        mAnchor = n;
    } else if (select) {
        DeselectAllShown(true, item.get());
        mSelection.clear();
        SelectIndex(static_cast<unsigned long>(n), &changed);
        mAnchor = n;
    } else {
        item->SetSelected(false);
        mSelection.erase(static_cast<unsigned long>(n));
        if (mAnchor == n)
            mAnchor = -1;
        if (!mSupportNoneSelected && mSelection.empty() && !mItems.empty()) {
            SelectIndex(0, &changed);
            mAnchor = 0;
        }
        SelectionChanged();
        return;
    }
    if (changed)
        SelectionChanged();
}

void UI_ListBox::ItemRequestsHighlightChange(intrusive_ptr<UI_ListBoxItem> item, bool highlight)
{
    if (IndexOf(item.get()) < 0)
        return;
    UnhighlightAllBut(item.get());
    item->SetHighlighted(highlight);
    if (highlight != item->IsSelected())
        HighlightChanged();
}

void UI_ListBox::SelectionChanged()
{
    if (mItemSelected)
        (*ItemSelectedFunctionP(mItemSelected))();
}

void UI_ListBox::HighlightChanged()
{
    if (mItemHighlighted)
        (*ItemHighlightedFunctionP(mItemHighlighted))();
}

void UI_ListBox::HandledMouseEventChanged(const ui::MouseEvent& event)
{
    if (mItemHandledMouseEvent)
        (*ItemHandledMouseEventFunctionP(mItemHandledMouseEvent))(event);
}

// --- events --------------------------------------------------------------------------------------

bool UI_ListBox::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    FinishPendingAppends();
    if (IsInsideTextEdit(target))
        return false;
    if (event.IsLeftButtonSingleDown() && mSupportNoneSelected && mSupportDeselectAllOnEmptyListClick) {
        DeselectAllShown(false, nullptr);
        mSelection.clear();
        mAnchor = -1;
    }
    if (event.GetAction() == ui::MouseEvent::kActionMove)
        UnhighlightAllBut(nullptr);
    if (event.GetAction() == ui::MouseEvent::kActionDown && UI_GetKeyboardFocusLeafNode() != this) {
        UI_GainKeyboardFocus();
        return true;
    }
    return false;
}

bool UI_ListBox::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    FinishPendingAppends();
    if (IsInsideTextEdit(target) || UI_IsDisabled() || mItems.empty())
        return false;
    if (mAnchor >= long(mItems.size()))
        return false;
    const unsigned long count = CountItems();
    const unsigned long start = mAnchor < 0 ? 0 : static_cast<unsigned long>(mAnchor);
    if (event.IsActionKeyDown()) {
        Flags<unsigned char> modifiers = event.GetModKey();
        modifiers.Set(kModifierCapsLock, false);
        if (!modifiers.IsClear())
            return false;
        // The arrows of the keypad count as well.
        const unsigned code = event.GetCode().GetValue(false);
        if (code == ui::kKeyUp || code == ui::kKeyLeft) {
            for (unsigned long i = start; i-- > 0;) {
                if (mItems[i]->IsSelectable()) {
                    SelectItem(i, true);
                    return true;
                }
            }
            return false;
        }
        if (code == ui::kKeyDown || code == ui::kKeyRight) {
            for (unsigned long i = start + 1; i < count; ++i) {
                if (mItems[i]->IsSelectable()) {
                    SelectItem(i, true);
                    return true;
                }
            }
            return false;
        }
        return false;
    }
    if (event.IsActionKeyChar() && mSelectWithKeyboard && event.GetNumCharacters() > 0) {
        const unsigned short typed = FoldLatin(event.GetCharacter(0));
        for (unsigned long k = 1; k < count; ++k) {
            const unsigned long i = (start + k) % count;
            const UI_ListBoxItem* item = mItems[i].get();
            const intrusive_ptr<UI_StaticText> label = item->GetItemLabel();
            if (!label || !item->IsSelectable())
                continue;
            const UTF16String text = label->GetValue();
            if (!text.empty() && FoldLatin(text[0]) == typed) {
                SelectItem(i, true);
                return true;
            }
        }
        return false;
    }
    return false;
}

bool UI_ListBox::UI_GainKeyboardFocusFromAdvance() { return UI_GainKeyboardFocus(); }

bool UI_ListBox::UI_HitTest(const PointT<float>& localPoint) const
{
    FinishPendingAppends();
    return ui::UI_SubView::UI_HitTest(localPoint);
}

void UI_ListBox::UI_SizeChanged(const RectT<float>& rect)
{
    ui::UI_SubView::UI_SizeChanged(rect);
    UpdateSize(rect);
}

// --- drawing -------------------------------------------------------------------------------------

void UI_ListBox::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    FinishPendingAppends();
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    DrawBackground(context);
    {
        pinxel::ScSaveSurfaceState clipped(context->GetSurface());
        UI_ClipToSelf(context);
        UI_DispatchDrawToChildren(context);
    }
    DrawFrame(context);
}

void UI_ListBox::DrawBackground(pinxel::Pinxel* context) const
{
    DrawListBoxBackground(context, UI_GetLocalRectF(false));
}

void UI_ListBox::DrawFrame(pinxel::Pinxel* context) const
{
    DrawListBoxFrame(context, UI_GetLocalRectF(false), mIndicateFocus && UI_HasKeyboardFocus(false));
}

} // namespace controls
} // namespace zarnui
