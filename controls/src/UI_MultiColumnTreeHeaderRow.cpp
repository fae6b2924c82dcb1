#include "UI_MultiColumnTreeHeaderRow.h"

#include "ControlGeometry_Private.h"
#include "ErrorSupport.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeRow.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace zarnui {
namespace controls {

namespace {

} // namespace

const unsigned long UI_MultiColumnTreeHeaderRow::kInvalidColumnID;
constexpr float UI_MultiColumnTreeHeaderRow::kDesiredHeight;
constexpr float UI_MultiColumnTreeHeaderRow::kDefaultColumnWidth;
constexpr float UI_MultiColumnTreeHeaderRow::kDefaultMinimumWidth;
constexpr float UI_MultiColumnTreeHeaderRow::kSeparatorZoneLeft;
constexpr float UI_MultiColumnTreeHeaderRow::kSeparatorZoneRight;
constexpr float UI_MultiColumnTreeHeaderRow::kDragTolerance;
constexpr float UI_MultiColumnTreeHeaderRow::kBestFitMargin;
constexpr float UI_MultiColumnTreeHeaderRow::kFirstColumnAllowance;

UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree* tree)
    : mTree(tree), mNextColumnID(1), mSortColumn(kInvalidColumnID), mSortAscending(true), mShowSortIndicator(true),
      mColumnBeingDragged(kInvalidColumnID), mDragPosition(0), mDragOffset(0),
      mSortTarget(boost::make_shared<UI_MultiColumnTreeHeaderRow*>(this))
{
    UI_SetLayoutBinding(kBindRightToRight);
    const boost::shared_ptr<UI_MultiColumnTreeHeaderRow*> target = mSortTarget;
    mSortFunction = boost::make_shared<RowSortingFunctionP::element_type>(
        [target](UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b) {
            UI_MultiColumnTreeHeaderRow* header = *target;
            return header && header->OnSortIsRowLess(a, b);
        });
    if (!mTree)
        return;
    mTree->SetHeaderRow(intrusive_ptr<UI_MultiColumnTreeHeaderRow>(this));
    for (unsigned long i = 0; i < mTree->GetNumberOfColumns(); ++i) {
        const unsigned long id = mNextColumnID++;
        mColumnNames[id] = UTF16String();
        mColumnMinimumWidths[id] = kDefaultMinimumWidth;
        mDisplayOrder.push_back(id);
    }
    if (!mDisplayOrder.empty())
        mSortColumn = mDisplayOrder.front();
    mTree->SetRowSortingFunction(mSortFunction);
}

UI_MultiColumnTreeHeaderRow::~UI_MultiColumnTreeHeaderRow() { *mSortTarget = nullptr; }

// --- columns -------------------------------------------------------------------------------------

unsigned long UI_MultiColumnTreeHeaderRow::AppendColumn(const UTF16String& name)
{
    // Checked first: a column recorded here but unknown to the tree would
    // leave the two disagreeing for good.
    ZARN_REQUIRE(mTree);
    const unsigned long id = mNextColumnID++;
    mDisplayOrder.push_back(id);
    mColumnNames[id] = name;
    mTree->SetNumberOfColumns(GetCountOfColumns());
    if (mDisplayOrder.size() == 1)
        mSortColumn = id;
    mColumnMinimumWidths[id] = kDefaultMinimumWidth;
    return id;
}

unsigned long UI_MultiColumnTreeHeaderRow::InsertColumn(const UTF16String& name, unsigned long afterColumn)
{
    ZARN_REQUIRE(mTree);
    std::list<unsigned long>::iterator place = mDisplayOrder.begin();
    if (afterColumn != kInvalidColumnID) {
        place = std::find(mDisplayOrder.begin(), mDisplayOrder.end(), afterColumn);
        if (place == mDisplayOrder.end())
            return kInvalidColumnID;
        ++place;
    }
    std::vector<float> widths;
    for (unsigned long i = 0; i < mDisplayOrder.size(); ++i)
        widths.push_back(mTree->GetColumnWidth(i));
    const std::size_t at = static_cast<std::size_t>(std::distance(mDisplayOrder.begin(), place));
    widths.insert(widths.begin() + at, kDefaultColumnWidth);
    const unsigned long id = mNextColumnID++;
    mDisplayOrder.insert(place, id);
    mColumnNames[id] = name;
    mTree->SetNumberOfColumns(GetCountOfColumns());
    for (unsigned long i = 0; i < widths.size(); ++i)
        mTree->SetColumnWidth(i, widths[i]);
    if (mDisplayOrder.size() == 1)
        mSortColumn = id;
    mColumnMinimumWidths[id] = kDefaultMinimumWidth;
    return id;
}

void UI_MultiColumnTreeHeaderRow::RemoveColumn(unsigned long column)
{
    if (column == kInvalidColumnID)
        return;
    const long index = GetIndexOfColumn(column);
    mColumnNames.erase(column);
    if (index < 0)
        return;
    mDisplayOrder.remove(column);
    if (mSortColumn == column)
        mSortColumn = mDisplayOrder.empty() ? kInvalidColumnID : mDisplayOrder.front();
    // The tree's widths and cells are by display index: the column's must
    // go too, or every column right of it would show its neighbour's.
    if (mTree && static_cast<unsigned long>(index) < mTree->GetNumberOfColumns())
        mTree->RemoveColumn(static_cast<unsigned long>(index));
    UI_Invalidate(nullptr);
}

void UI_MultiColumnTreeHeaderRow::MoveColumn(unsigned long column, long index)
{
    const long n = GetIndexOfColumn(column);
    ZARN_REQUIRE(n >= 0 && (index == -1 || (index >= 0 && index < long(GetCountOfColumns()))));
    if (index == n)
        return;
    mDisplayOrder.remove(column);
    if (index == -1) {
        mDisplayOrder.push_back(column);
    } else {
        std::list<unsigned long>::iterator before = mDisplayOrder.begin();
        std::advance(before, std::min<long>(index > n ? index - 1 : index, long(mDisplayOrder.size())));
        mDisplayOrder.insert(before, column);
    }
    if (mTree && static_cast<unsigned long>(n) < mTree->GetNumberOfColumns() &&
        (index == -1 || static_cast<unsigned long>(index) < mTree->GetNumberOfColumns()))
        mTree->MoveColumn(static_cast<unsigned long>(n), static_cast<unsigned long>(index));
    UI_Invalidate(nullptr);
}

void UI_MultiColumnTreeHeaderRow::SetColumnName(unsigned long column, const UTF16String& name)
{
    std::map<unsigned long, UTF16String>::iterator it = mColumnNames.find(column);
    if (it != mColumnNames.end())
        it->second = name;
}

UTF16String UI_MultiColumnTreeHeaderRow::GetColumnName(unsigned long column) const
{
    std::map<unsigned long, UTF16String>::const_iterator it = mColumnNames.find(column);
    return it == mColumnNames.end() ? UTF16String() : it->second;
}

void UI_MultiColumnTreeHeaderRow::SetColumnWidth(unsigned long column, float width)
{
    const long index = GetIndexOfColumn(column);
    if (index >= 0 && mTree)
        mTree->SetColumnWidth(static_cast<unsigned long>(index), width);
}

float UI_MultiColumnTreeHeaderRow::GetColumnWidth(unsigned long column) const
{
    const long index = GetIndexOfColumn(column);
    return index >= 0 && mTree ? mTree->GetColumnWidth(static_cast<unsigned long>(index)) : 0.0f;
}

void UI_MultiColumnTreeHeaderRow::SetColumnAllowedMinimumWidth(unsigned long column, float width)
{
    ZARN_REQUIRE(IsLength(width));
    if (IsColumn(column))
        mColumnMinimumWidths[column] = width;
}

float UI_MultiColumnTreeHeaderRow::GetColumnAllowedMinimumWidth(unsigned long column) const
{
    std::map<unsigned long, float>::const_iterator it = mColumnMinimumWidths.find(column);
    return it == mColumnMinimumWidths.end() ? -1.0f : it->second;
}

void UI_MultiColumnTreeHeaderRow::ResizeColumnToFitContents(unsigned long column)
{
    if (!mBestFitWidthCallback || !mTree)
        return;
    float width = (*mBestFitWidthCallback)(column);
    if (!std::isfinite(width))
        return;
    if (GetIndexOfColumn(column) == 0) {
        const float indent = mTree->GetOpenedRowsFirstColumnMinWidth();
        if (indent == 0.0f && mTree->GetAllowChildren())
            width += kFirstColumnAllowance;
        else
            width += indent;
    }
    if (width >= 0.0f)
        SetColumnWidth(column, width + kBestFitMargin);
}

unsigned long UI_MultiColumnTreeHeaderRow::GetColumnAt(unsigned long index) const
{
    if (index >= mDisplayOrder.size())
        return kInvalidColumnID;
    std::list<unsigned long>::const_iterator it = mDisplayOrder.begin();
    std::advance(it, index);
    return *it;
}

long UI_MultiColumnTreeHeaderRow::GetIndexOfColumn(unsigned long column) const
{
    long index = 0;
    for (unsigned long id : mDisplayOrder) {
        if (id == column)
            return index;
        ++index;
    }
    return -1;
}

// --- sorting -------------------------------------------------------------------------------------

void UI_MultiColumnTreeHeaderRow::ResortTree()
{
    if (mTree)
        mTree->SortTree();
    UI_Invalidate(nullptr);
}

void UI_MultiColumnTreeHeaderRow::SetSortColumn(unsigned long column)
{
    if (GetIndexOfColumn(column) < 0)
        return;
    mSortColumn = column;
    ResortTree();
}

void UI_MultiColumnTreeHeaderRow::SetSortDirection(bool ascending)
{
    if (ascending == mSortAscending)
        return;
    mSortAscending = ascending;
    ResortTree();
}

void UI_MultiColumnTreeHeaderRow::FoldSortText(UTF16String& text)
{
    // Only A to Z: the runtime's one-character lower-case mapping in the
    // default locale changes nothing else.
    for (UTF16Char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = UTF16Char(c + ('a' - 'A'));
}

UTF16String UI_MultiColumnTreeHeaderRow::SortKey(UI_MultiColumnTreeRow* row, long sortIndex) const
{
    if (!mTree || sortIndex < 0)
        return UTF16String();
    UTF16String key = mTree->GetCellSortData(intrusive_ptr<UI_MultiColumnTreeRow>(row),
                                             static_cast<unsigned long>(sortIndex));
    FoldSortText(key);
    return key;
}

bool UI_MultiColumnTreeHeaderRow::OnSortIsRowLess(UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b)
{
    // With no sort column every row ties, and the stable sort keeps the
    // order: no sort text is asked for a column that does not exist.
    const long k = SortColumnIndex();
    if (k < 0)
        return false;
    const UTF16String ka = SortKey(a, k);
    const UTF16String kb = SortKey(b, k);
    return mSortAscending ? ka < kb : kb < ka;
}

// --- geometry ------------------------------------------------------------------------------------

float UI_MultiColumnTreeHeaderRow::ScrollOffset() const
{
    if (!mTree || !mTree->GetScrollView())
        return 0.0f;
    return mTree->GetScrollView()->GetViewedContentRectF().left;
}

RectT<float> UI_MultiColumnTreeHeaderRow::GetColumnRect(unsigned long column) const
{
    const RectT<float> local = UI_GetLocalRectF(false);
    float left = -ScrollOffset();
    unsigned long i = 0;
    for (unsigned long id : mDisplayOrder) {
        const float right = left + (mTree ? mTree->GetColumnWidth(i) : 0.0f) + 1.0f;
        if (id == column)
            return RectT<float>(left, local.top, right - left, local.height);
        left = right;
        ++i;
    }
    return RectT<float>(left, local.top, 0, local.height);
}

unsigned long UI_MultiColumnTreeHeaderRow::GetColumnAtPosition(PointT<float> point) const
{
    float left = -ScrollOffset();
    unsigned long i = 0;
    for (unsigned long id : mDisplayOrder) {
        const float right = left + (mTree ? mTree->GetColumnWidth(i) : 0.0f) + 1.0f;
        if (left <= point.x && point.x < right)
            return id;
        left = right;
        ++i;
    }
    return kInvalidColumnID;
}

unsigned long UI_MultiColumnTreeHeaderRow::GetColumnSeparatorAtPosition(PointT<float> point) const
{
    float left = -ScrollOffset();
    unsigned long i = 0;
    for (unsigned long id : mDisplayOrder) {
        const float right = left + (mTree ? mTree->GetColumnWidth(i) : 0.0f) + 1.0f;
        if (right - kSeparatorZoneLeft <= point.x && point.x <= right + kSeparatorZoneRight)
            return id;
        left = right;
        ++i;
    }
    return kInvalidColumnID;
}

void UI_MultiColumnTreeHeaderRow::SetColumnBeingDragged(unsigned long column, float position)
{
    mColumnBeingDragged = column;
    mDragPosition = position;
    UI_Invalidate(nullptr);
}

} // namespace controls
} // namespace zarnui
