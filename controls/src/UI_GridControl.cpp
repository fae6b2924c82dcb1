#include "UI_GridControl.h"

#include "ControlGeometry_Private.h"
#include "PinxelInterfaces.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_ScrollView.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_Node;
using ui::UI_NodeManager;

namespace {

// Whole units from a double, kept inside the range of an int: hostile
// sizes and points must not make a conversion undefined.
int ClampToInt(double v)
{
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

} // namespace

// --- UI_GridControl ------------------------------------------------------------------------------

UI_GridControl::UI_GridControl(int cellWidth, int cellHeight, bool allowReorder) : mInnerView(nullptr)
{
    ZARN_REQUIRE(cellWidth >= 1 && cellHeight >= 1);
    UI_SetNodeID("UI_GridControl");
    const intrusive_ptr<UI_GridControlInnerView> inner(
        new UI_GridControlInnerView(this, cellWidth, cellHeight, allowReorder));
    mInnerView = inner.get();
    mScrollView = new UI_ScrollView(Flags<unsigned long>(UI_ScrollView::kScrollViewNoHorizontalBar), inner);
    ChildPushBack(mScrollView);
    const RectT<float> local = UI_GetLocalRectF(false);
    mScrollView->SetContentRectF(local);
    mScrollView->UI_SetLocalRectF(local);
    mScrollView->UI_Show(true);
    inner->SetScrollView(mScrollView.get());
}

UI_GridControl::~UI_GridControl()
{
    // A host may still hold the inner view or the scroll view; neither may
    // reach this control or each other through it afterwards. The inner view
    // lets go of the items when it goes.
    mInnerView->DetachControl();
    mInnerView->SetScrollView(nullptr);
}

void UI_GridControl::UI_SizeChanged(const RectT<float>& rect)
{
    mScrollView->UI_SetLocalRectF(rect);
    RecalcGridInfo();
    UI_ControlView::UI_SizeChanged(rect);
}

bool UI_GridControl::RecalcGridInfo() { return mInnerView->RecalcGridInfo(); }

bool UI_GridControl::AddItem(void* item) { return mInnerView->AddItem(item); }

bool UI_GridControl::RemoveItem(int index) { return mInnerView->RemoveItem(index); }

bool UI_GridControl::RemoveAllItems() { return mInnerView->RemoveAllItems(); }

bool UI_GridControl::RegisterRemoveItemFn(GridRemoveItemFunction function)
{
    mInnerView->RegisterRemoveItemFn(function);
    return true;
}

int UI_GridControl::GetNumItems() const { return mInnerView->GetNumItems(); }

int UI_GridControl::GetNumRows() const { return mInnerView->GetNumRows(); }

int UI_GridControl::GetNumCols() const { return mInnerView->GetNumCols(); }

int UI_GridControl::GetCellWidth() const { return mInnerView->GetCellWidth(); }

int UI_GridControl::GetCellHeight() const { return mInnerView->GetCellHeight(); }

bool UI_GridControl::SetCellWidth(int width) { return mInnerView->SetCellWidth(width); }

bool UI_GridControl::SetCellHeight(int height) { return mInnerView->SetCellHeight(height); }

void* UI_GridControl::GetCellData(int index) const { return mInnerView->GetCellData(index); }

void* UI_GridControl::GetCellData(int row, int column) const { return mInnerView->GetCellData(row, column); }

bool UI_GridControl::MakeCellVisible(int index, DisplayPos::Value, DisplayPos::Value)
{
    UI_ScrollView* scrollView = mInnerView->GetScrollView();
    if (!scrollView || index < 1 || index > mInnerView->GetNumItems())
        return false;
    const std::pair<int, int> cell = mInnerView->GetCellPosition(index);
    if (cell.first < 1)
        return false;
    scrollView->ScrollIntoView(mInnerView->GetCellRect(cell.first, cell.second), true);
    return true;
}

UI_ScrollView* UI_GridControl::GetScrollView() const { return mScrollView.get(); }

int UI_GridControl::GetCellIndexFromPoint(PointT<float> point, bool inVisibleArea) const
{
    ZARN_REQUIRE(IsFinitePoint(point));
    if (inVisibleArea && mInnerView->GetScrollView())
        point.y += mInnerView->GetScrollView()->GetViewedContentRectF().top;
    return mInnerView->GetCellIndexFromPoint(point);
}

void UI_GridControl::OnLButtonDown(int, const PointT<float>&) {}

void UI_GridControl::OnRButtonDown(int, const PointT<float>&) {}

void UI_GridControl::GridOrderChanged() {}

// --- UI_GridControlInnerView ---------------------------------------------------------------------

UI_GridControlInnerView::UI_GridControlInnerView(UI_GridControl* control, int cellWidth, int cellHeight,
                                                 bool allowReorder)
    : mControl(control), mScrollView(nullptr), mRemoveItemFunction(nullptr), mCellWidth(cellWidth),
      mCellHeight(cellHeight), mRows(0), mColumns(0), mAllowReorder(allowReorder)
{
    ZARN_REQUIRE(cellWidth >= 1 && cellHeight >= 1);
    UI_SetNodeID("UI_GridControlInnerView");
}

UI_GridControlInnerView::~UI_GridControlInnerView()
{
    // The host learns of every item it gave; nothing may leave a destructor.
    std::vector<void*> items;
    items.swap(mItems);
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            if (mRemoveItemFunction)
                mRemoveItemFunction(items[i], int(i + 1));
        } catch (...) {
        }
    }
}

void UI_GridControlInnerView::Relayout()
{
    // Through the control, whose RecalcGridInfo a host may override.
    if (mControl)
        mControl->RecalcGridInfo();
    else
        RecalcGridInfo();
    UI_Invalidate(nullptr);
}

void UI_GridControlInnerView::NotifyOrderChanged()
{
    if (mControl)
        mControl->GridOrderChanged();
}

bool UI_GridControlInnerView::AddItem(void* item)
{
    ZARN_REQUIRE(item != nullptr);
    mItems.push_back(item);
    Relayout();
    return true;
}

bool UI_GridControlInnerView::RemoveItem(int index)
{
    if (index < 1 || index > GetNumItems())
        return false;
    // Out before the host hears of it: a remove-item function that removes
    // or adds items itself must find the list already without this one.
    void* const item = mItems[std::size_t(index - 1)];
    mItems.erase(mItems.begin() + (index - 1));
    try {
        if (mRemoveItemFunction)
            mRemoveItemFunction(item, index);
    } catch (...) {
        Relayout();
        throw;
    }
    Relayout();
    return true;
}

bool UI_GridControlInnerView::RemoveAllItems()
{
    // Detached first: a remove-item function that looks at the grid (or
    // removes items itself) sees it already empty.
    std::vector<void*> items;
    items.swap(mItems);
    try {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (mRemoveItemFunction)
                mRemoveItemFunction(items[i], int(i + 1));
    } catch (...) {
        Relayout();
        throw;
    }
    Relayout();
    return true;
}

bool UI_GridControlInnerView::SetCellSize(std::int32_t& member, int value)
{
    if (value < 1)
        return false;
    member = value;
    Relayout();
    return true;
}

bool UI_GridControlInnerView::SetCellWidth(int width) { return SetCellSize(mCellWidth, width); }

bool UI_GridControlInnerView::SetCellHeight(int height) { return SetCellSize(mCellHeight, height); }

void* UI_GridControlInnerView::GetCellData(int index) const
{
    if (index < 1 || index > GetNumItems())
        return nullptr;
    return mItems[std::size_t(index - 1)];
}

void* UI_GridControlInnerView::GetCellData(int row, int column) const
{
    if (row == 0 || column == 0)
        return nullptr;
    // Wide enough that no pair a host passes can overflow; a negative pair
    // that lands outside 1..count reaches no item.
    const std::int64_t index = std::int64_t(row - std::int64_t(1)) * mColumns + column;
    if (index < 1 || index > GetNumItems())
        return nullptr;
    return mItems[std::size_t(index - 1)];
}

std::pair<int, int> UI_GridControlInnerView::GetCellPosition(int index) const
{
    if (index < 1 || mColumns < 1)
        return std::make_pair(0, 0);
    const int rest = index % mColumns;
    return std::make_pair(index / mColumns + (rest ? 1 : 0), rest ? rest : int(mColumns));
}

RectT<float> UI_GridControlInnerView::GetCellRect(int row, int column) const
{
    return RectT<float>(float((double(column) - 1) * mCellWidth), float((double(row) - 1) * mCellHeight),
                        float(mCellWidth), float(mCellHeight));
}

int UI_GridControlInnerView::GetCellIndexFromPoint(PointT<float> point) const
{
    ZARN_REQUIRE(IsFinitePoint(point));
    // Left of or above the first cell is no cell, also within a unit of it,
    // which truncating toward zero would put in the first column or row.
    if (mColumns < 1 || point.x < 0 || point.y < 0)
        return 0;
    const double column = std::floor(std::trunc(double(point.x)) / mCellWidth) + 1;
    const double row = std::floor(std::trunc(double(point.y)) / mCellHeight) + 1;
    if (column > mColumns || row > mRows)
        return 0;
    const double index = (row - 1) * mColumns + column;
    if (index > GetNumItems())
        return 0;
    return int(index);
}

bool UI_GridControlInnerView::MoveItem(int from, int to)
{
    const int count = GetNumItems();
    if (from < 1 || from > count || to < 1 || to > count)
        return false;
    if (from == to)
        return true;
    void* const item = mItems[std::size_t(from - 1)];
    mItems.erase(mItems.begin() + (from - 1));
    mItems.insert(mItems.begin() + (to - 1), item);
    return true;
}

void UI_GridControlInnerView::RecalcColumns(RectT<float> available)
{
    const float width = mScrollView ? mScrollView->GetViewedContentRectF().width : available.width;
    const double columns = std::isfinite(width) && width > 0 ? std::floor(std::trunc(double(width)) / mCellWidth) : 0;
    mColumns = std::max(1, ClampToInt(columns));
}

bool UI_GridControlInnerView::RecalcGridInfo()
{
    if (mItems.empty())
        return false;
    const int count = GetNumItems();
    // A layout can show or hide the vertical bar, which changes the viewed
    // width: the columns are worked out once more for the width it left.
    for (int pass = 0; pass < 2; ++pass) {
        const int columnsBefore = mColumns;
        RecalcColumns(UI_GetLocalRectF(false));
        if (pass > 0 && mColumns == columnsBefore)
            break;
        mRows = count / mColumns + (count % mColumns ? 1 : 0);
        const float width = float(double(mColumns) * mCellWidth);
        const float height = float(double(mRows) * mCellHeight);
        const RectT<float> here = UI_GetLocalRectF(true);
        if (!mScrollView || !mControl) {
            if (here.width != width || here.height != height)
                UI_SetLocalRectF(RectT<float>(here.left, here.top, width, height));
            break;
        }
        // The scroll view stretches the view to fill its viewport, so what
        // it was last given, not the view's own size, tells whether the
        // content changed.
        const RectT<float> given = mScrollView->GetContentRectF();
        if (given.width == width && given.height == height)
            continue;
        UI_SetLocalRectF(RectT<float>(here.left, here.top, width, height));
        mScrollView->UI_SetLocalRectF(mControl->UI_GetLocalRectF(false));
        mScrollView->SetContentRectF(UI_GetLocalRectF(true));
        mScrollView->Update();
    }
    return true;
}

void UI_GridControlInnerView::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    UI_ClipToSelf(context);
    const RectT<float> local = UI_GetLocalRectF(false);
    const RectT<long> clip = context->GetSurface()->GetClipBounds();
    const float left = std::max(local.left, float(clip.left));
    const float top = std::max(local.top, float(clip.top));
    const float right = std::min(local.left + local.width, float(clip.left + clip.width));
    const float bottom = std::min(local.top + local.height, float(clip.top + clip.height));
    if (right > left && bottom > top)
        DrawCells(context, RectT<float>(left, top, right - left, bottom - top));
}

void UI_GridControlInnerView::DrawCells(pinxel::Pinxel* context, RectT<float> area) const
{
    if (!mControl || mColumns < 1 || !IsFiniteRect(area))
        return;
    // The host's drawing may remove items or the control itself: both stay
    // alive for the pass, and the count is read again before every cell.
    const intrusive_ptr<UI_GridControl> control(mControl);
    const intrusive_ptr<const UI_GridControlInnerView> self(this);
    const int columns = mColumns;
    // Only the rows and columns that meet the area: a paint costs what is in
    // view, not what the grid holds.
    const int firstRow = std::max(1, ClampToInt(std::floor(double(area.top) / mCellHeight) + 1));
    const int firstColumn = std::max(1, ClampToInt(std::floor(double(area.left) / mCellWidth) + 1));
    const int lastColumn = std::min(columns, ClampToInt(std::ceil(double(area.left + area.width) / mCellWidth)));
    // No row past the one of the last item, also for an area that meets no
    // column (the strip right of the last one).
    const int count = GetNumItems();
    const int lastRow = std::min(count / columns + (count % columns ? 1 : 0),
                                 ClampToInt(std::ceil(double(area.top + area.height) / mCellHeight)));
    if (firstColumn > lastColumn)
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::int64_t index = std::int64_t(row - 1) * columns + column;
            if (index > GetNumItems() || !mControl)
                return;
            control->DrawCell(context, GetCellRect(row, column), int(index));
        }
    }
}

bool UI_GridControlInnerView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!mControl)
        return false;
    const intrusive_ptr<UI_GridControl> control(mControl);
    const intrusive_ptr<UI_GridControlInnerView> self(this);
    if (event.IsAction(MouseEvent::kActionMove)) {
        // The host's subclass may answer a tooltip per cell.
        const UTF16String tip = control->UI_GetToolTip();
        const UTF16String shown = UI_GetToolTip();
        if (tip != shown) {
            if (!shown.empty())
                UI_DisplayToolTip(true);
            UI_SetToolTip(tip);
        }
        return false;
    }
    if (target != this || !event.IsAction(MouseEvent::kActionDown))
        return false;
    const bool left = event.IsButton(MouseEvent::kLeftButton);
    // The middle button is left to the scroll view, which pans with it.
    if (!left && !event.IsButton(MouseEvent::kRightButton))
        return false;
    const int index = GetCellIndexFromPoint(event.GetPosition());
    PointT<float> shown = event.GetPosition();
    if (mScrollView)
        shown.y -= mScrollView->GetViewedContentRectF().top;
    if (left) {
        control->OnLButtonDown(index, shown);
        UI_NodeManager* manager = UI_NodeManager::Get();
        if (mAllowReorder && mControl && manager)
            manager->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new GridInputCapture(self, event)));
    } else {
        control->OnRButtonDown(index, shown);
    }
    return true;
}

// --- GridInputCapture ----------------------------------------------------------------------------

UI_GridControlInnerView::GridInputCapture::GridInputCapture(intrusive_ptr<UI_GridControlInnerView> innerView,
                                                            const MouseEvent& initial)
    : InputCapture(innerView, initial), mStartIndex(0), mCurrentIndex(0)
{
    ZARN_REQUIRE(innerView);
    mStartIndex = mCurrentIndex = innerView->GetCellIndexFromPoint(initial.GetPosition());
}

UI_GridControlInnerView::GridInputCapture::~GridInputCapture() {}

UI_GridControlInnerView* UI_GridControlInnerView::GridInputCapture::InnerView() const
{
    return static_cast<UI_GridControlInnerView*>(GetNode().get());
}

namespace {

void ShowMovedCell(UI_GridControlInnerView& view, int index)
{
    if (UI_GridControl* control = view.GetControl())
        control->MakeCellVisible(index, UI_GridControl::DisplayPos::kDisplayPosNearest,
                                 UI_GridControl::DisplayPos::kDisplayPosNearest);
    view.UI_Invalidate(nullptr);
}

} // namespace

void UI_GridControlInnerView::GridInputCapture::End()
{
    // A cancelled drag would leave the order changed with nobody told: the
    // item goes back where it started.
    if (!HasBeenCancelled() || mCurrentIndex == mStartIndex)
        return;
    UI_GridControlInnerView* view = InnerView();
    if (view->MoveItem(mCurrentIndex, mStartIndex)) {
        mCurrentIndex = mStartIndex;
        ShowMovedCell(*view, mStartIndex);
    }
}

bool UI_GridControlInnerView::GridInputCapture::DoMouseEvent(const MouseEvent& event)
{
    const intrusive_ptr<UI_GridControlInnerView> view(InnerView());
    if (event.IsAction(MouseEvent::kActionMove)) {
        const int index = view->GetCellIndexFromPoint(event.GetPosition());
        if (index != mCurrentIndex && index > 0 && mCurrentIndex != 0 && view->MoveItem(mCurrentIndex, index)) {
            mCurrentIndex = index;
            ShowMovedCell(*view, index);
        }
        return true;
    }
    if (!event.IsEndDragEvent(GetInitialMouseEvent()))
        return false;
    const bool moved = mCurrentIndex != mStartIndex;
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        manager->EndInputCapture(false);
    if (moved)
        view->NotifyOrderChanged();
    view->UI_DoMouseEvent(view.get(), event);
    return true;
}

} // namespace controls
} // namespace zarnui
