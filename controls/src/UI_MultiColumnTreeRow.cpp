#include "UI_MultiColumnTreeRow.h"

#include "ErrorSupport.h"
#include "PinxelInterfaces.h"

#include <algorithm>

namespace zarnui {
namespace controls {

namespace {
const unsigned long kNoColumn = static_cast<unsigned long>(-1);
}

// --- UI_MultiColumnTreeRow ------------------------------------------------------------------------

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(bool open)
    : mParentRow(nullptr), mOpen(open), mHasCustomChild(false), mCustomChildHeight(0), mListing(0), mListedAt(0)
{
}

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(const UI_MultiColumnTreeRow& other)
    : RefCountedObject(other), mChildRows(other.mChildRows), mParentRow(other.mParentRow), mOpen(other.mOpen),
      mHasCustomChild(other.mHasCustomChild), mCustomChildHeight(other.mCustomChildHeight),
      mCellRects(other.mCellRects), mCellViews(other.mCellViews), mCustomChild(other.mCustomChild),
      mListing(0), mListedAt(0)
{
}

UI_MultiColumnTreeRow::~UI_MultiColumnTreeRow()
{
    // Not virtual dispatch: a derived class is gone by now, and only this
    // row's own children are to be taken apart.
    UI_MultiColumnTreeRow::RemoveAllChildRows();
    mParentRow = nullptr;
    mCellViews.clear();
    mCustomChild.reset();
}

intrusive_ptr<UI_MultiColumnTreeRow> UI_MultiColumnTreeRow::GetChildRow(unsigned long index) const
{
    if (index >= mChildRows.size())
        return intrusive_ptr<UI_MultiColumnTreeRow>();
    RowList::const_iterator it = mChildRows.begin();
    std::advance(it, index);
    return *it;
}

long UI_MultiColumnTreeRow::GetChildRowIndex(intrusive_ptr<UI_MultiColumnTreeRow> row) const
{
    if (!row)
        return -1;
    long index = 0;
    for (const intrusive_ptr<UI_MultiColumnTreeRow>& child : mChildRows) {
        if (child == row)
            return index;
        ++index;
    }
    return -1;
}

bool UI_MultiColumnTreeRow::HasChild() const { return mHasCustomChild || !mChildRows.empty(); }

intrusive_ptr<UI_MultiColumnTreeRow> UI_MultiColumnTreeRow::GetParentRow() const
{
    return intrusive_ptr<UI_MultiColumnTreeRow>(mParentRow);
}

intrusive_ptr<ui::UI_SubView> UI_MultiColumnTreeRow::GetCellView(unsigned long column) const
{
    std::map<unsigned long, intrusive_ptr<ui::UI_SubView>>::const_iterator it = mCellViews.find(column);
    return it == mCellViews.end() ? intrusive_ptr<ui::UI_SubView>() : it->second;
}

unsigned long UI_MultiColumnTreeRow::GetCellViewIndex(const ui::UI_SubView& view) const
{
    for (const auto& entry : mCellViews)
        if (entry.second.get() == &view)
            return entry.first;
    return kNoColumn;
}

RectT<float> UI_MultiColumnTreeRow::GetCellRect(unsigned long column) const
{
    std::map<unsigned long, RectT<float>>::const_iterator it = mCellRects.find(column);
    return it == mCellRects.end() ? RectT<float>(0, 0, 0, 0) : it->second;
}

long UI_MultiColumnTreeRow::AppendChildRow(intrusive_ptr<UI_MultiColumnTreeRow> row)
{
    if (!row)
        return -1;
    mChildRows.push_back(row);
    row->mParentRow = this;
    return static_cast<long>(mChildRows.size()) - 1;
}

long UI_MultiColumnTreeRow::InsertChildRow(intrusive_ptr<UI_MultiColumnTreeRow> row,
                                           intrusive_ptr<UI_MultiColumnTreeRow> after)
{
    if (!row)
        return -1;
    if (!after) {
        mChildRows.push_front(row);
        row->mParentRow = this;
        return 0;
    }
    long index = 0;
    for (RowList::iterator it = mChildRows.begin(); it != mChildRows.end(); ++it, ++index) {
        if (*it == after) {
            mChildRows.insert(std::next(it), row);
            row->mParentRow = this;
            return index + 1;
        }
    }
    return -1;
}

bool UI_MultiColumnTreeRow::RemoveChildRow(intrusive_ptr<UI_MultiColumnTreeRow> row)
{
    if (!row)
        return false;
    RowList::iterator it = std::find(mChildRows.begin(), mChildRows.end(), row);
    if (it == mChildRows.end())
        return false;
    if (row->mParentRow == this)
        row->mParentRow = nullptr;
    mChildRows.erase(it);
    return true;
}

void UI_MultiColumnTreeRow::RemoveAllChildRows()
{
    // The list goes first, so that a child released here that dies does not
    // find itself still listed.
    RowList children;
    children.swap(mChildRows);
    for (const intrusive_ptr<UI_MultiColumnTreeRow>& child : children) {
        if (child->mParentRow != this)
            continue;
        child->RemoveAllChildRows();
        child->mParentRow = nullptr;
    }
}

void UI_MultiColumnTreeRow::SetCellRect(unsigned long column, RectT<float> rect)
{
    mCellRects[column] = rect;
    if (!mCellViews.empty()) {
        std::map<unsigned long, intrusive_ptr<ui::UI_SubView>>::iterator it = mCellViews.find(column);
        if (it != mCellViews.end() && it->second)
            it->second->UI_SetLocalRectF(rect);
    }
}

void UI_MultiColumnTreeRow::SetCellView(unsigned long column, intrusive_ptr<ui::UI_SubView> view)
{
    mCellViews[column] = view;
}

intrusive_ptr<ui::UI_SubView> UI_MultiColumnTreeRow::PopCellView(unsigned long column)
{
    std::map<unsigned long, intrusive_ptr<ui::UI_SubView>>::iterator it = mCellViews.find(column);
    if (it == mCellViews.end())
        return intrusive_ptr<ui::UI_SubView>();
    intrusive_ptr<ui::UI_SubView> view = it->second;
    mCellViews.erase(it);
    return view;
}

unsigned long UI_MultiColumnTreeRow::CellCount() const
{
    unsigned long n = 0;
    if (!mCellRects.empty())
        n = mCellRects.rbegin()->first + 1;
    if (!mCellViews.empty())
        n = std::max(n, mCellViews.rbegin()->first + 1);
    return n;
}

void UI_MultiColumnTreeRow::MoveCell(unsigned long from, unsigned long to)
{
    const unsigned long n = CellCount();
    ZARN_REQUIRE(from < n && (to == kNoColumn || (to < n && to != from)));
    std::map<unsigned long, RectT<float>> rects;
    std::map<unsigned long, intrusive_ptr<ui::UI_SubView>> views;
    unsigned long k = 0;
    const auto copy = [&](unsigned long i) {
        rects[k] = GetCellRect(i);
        views[k] = GetCellView(i);
        ++k;
    };
    for (unsigned long i = 0; i < n; ++i) {
        if (i == from)
            continue;
        if (i == to)
            copy(from);
        copy(i);
    }
    if (to == kNoColumn)
        copy(from);
    mCellRects.swap(rects);
    mCellViews.swap(views);
}

// --- CellView -------------------------------------------------------------------------------------

CellView::CellView(UI_MultiColumnTreeRow* row) : mRow(row) {}

CellView::~CellView() {}

intrusive_ptr<UI_MultiColumnTreeRow> CellView::GetTreeRow() const
{
    return intrusive_ptr<UI_MultiColumnTreeRow>(mRow);
}

void CellView::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    UI_ClipToSelf(context);
    UI_DispatchDrawToChildren(context);
}

} // namespace controls
} // namespace zarnui
