#include "UI_Grid.h"

#include "UI_SubView.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace ui {

const unsigned UI_Grid::kMaxRows;
const unsigned UI_Grid::kMaxColumns;
const float UI_Grid::kNewRowHeight = 32.0f;
const float UI_Grid::kNewColumnWidth = 90.0f;

namespace {

std::vector<UI_CellP> NewCells(std::size_t count)
{
    std::vector<UI_CellP> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cells.push_back(UI_CellP(new UI_Cell));
    return cells;
}

// A recommendation a node can act on: a size, not a poison.
bool IsUsableSize(const PointT<float>& size)
{
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0 && size.y >= 0;
}

bool IsLength(float v)
{
    return std::isfinite(v) && v >= 0;
}

} // namespace

// ---- cell

UI_Cell::UI_Cell() : mVisible(true), mSelected(false) {}

UI_Cell::~UI_Cell() {}

void UI_Cell::SetLocalRectF(const RectT<float>& rect)
{
    ZARN_REQUIRE(std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.width) &&
                 std::isfinite(rect.height));
    mRect = rect;
}

intrusive_ptr<UI_Node> UI_Cell::GetNode(long index) const
{
    ZARN_REQUIRE(index >= 0 && std::size_t(index) < mNodes.size());
    return mNodes[std::size_t(index)];
}

PointT<float> UI_Cell::GetNodeOffset(long index) const
{
    ZARN_REQUIRE(index >= 0 && std::size_t(index) < mOffsets.size());
    return mOffsets[std::size_t(index)];
}

void UI_Cell::AddNode(intrusive_ptr<UI_Node> node)
{
    ZARN_REQUIRE(node != nullptr);
    if (std::find(mNodes.begin(), mNodes.end(), node) != mNodes.end())
        return;
    const RectT<float> r = node->UI_GetLocalRectF(true);
    mOffsets.reserve(mOffsets.size() + 1);
    mNodes.push_back(node);
    mOffsets.push_back(PointT<float>(r.left - mRect.left, r.top - mRect.top));
}

void UI_Cell::RemoveNode(intrusive_ptr<UI_Node> node)
{
    ZARN_REQUIRE(node != nullptr);
    const std::vector<intrusive_ptr<UI_Node>>::iterator found = std::find(mNodes.begin(), mNodes.end(), node);
    if (found == mNodes.end())
        return;
    mOffsets.erase(mOffsets.begin() + (found - mNodes.begin()));
    mNodes.erase(found);
}

void UI_Cell::FetchNodes(UI_SubView& view)
{
    std::vector<intrusive_ptr<UI_Node>> nodes;
    std::vector<PointT<float>> offsets;
    for (UI_Container::iterator it = view.ChildBegin(); it != view.ChildEnd(); ++it) {
        if (!*it)
            continue;
        const RectT<float> r = (*it)->UI_GetLocalRectF(true);
        if (mRect.left <= r.left && r.left < mRect.left + mRect.width && mRect.top <= r.top &&
            r.top < mRect.top + mRect.height) {
            nodes.push_back(*it);
            offsets.push_back(PointT<float>(r.left - mRect.left, r.top - mRect.top));
        }
    }
    mNodes.swap(nodes);
    mOffsets.swap(offsets);
}

void UI_Cell::UpdateNodesPosition()
{
    // A node's size change may lay out a view that changes this cell: walk
    // a copy.
    const std::vector<intrusive_ptr<UI_Node>> nodes = mNodes;
    const std::vector<PointT<float>> offsets = mOffsets;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RectT<float> r = nodes[i]->UI_GetLocalRectF(true);
        const float left = mRect.left + offsets[i].x;
        const float top = mRect.top + offsets[i].y;
        // Cells pushed past every float by a node that measured so leave
        // their nodes where they are.
        if (!std::isfinite(left) || !std::isfinite(top))
            continue;
        nodes[i]->UI_SetLocalRectF(RectT<float>(left, top, r.width, r.height));
    }
}

PointT<float> UI_Cell::RecalcCellSize(Pinxel* pinxel)
{
    ZARN_REQUIRE(pinxel != nullptr);
    PointT<float> size(0, 0);
    const std::vector<intrusive_ptr<UI_Node>> nodes = mNodes;
    const std::vector<PointT<float>> offsets = mOffsets;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        UI_Node& node = *nodes[i];
        RectT<float> r = node.UI_GetLocalRectF(false);
        const PointT<float> wanted = node.UI_GetRecommendedSize(pinxel);
        if (IsUsableSize(wanted) && (wanted.x > r.width || wanted.y > r.height)) {
            node.UI_SetLocalRectF(RectT<float>(0, 0, wanted.x, wanted.y));
            r = node.UI_GetLocalRectF(false);
        }
        size.x = std::max(size.x, offsets[i].x + r.width);
        size.y = std::max(size.y, offsets[i].y + r.height);
    }
    return size;
}

// ---- grid

UI_Grid::UI_Grid() {}

UI_Grid::UI_Grid(unsigned, unsigned) {}

UI_Grid::~UI_Grid() {}

void UI_Grid::SetGridSize(unsigned rows, unsigned columns)
{
    rows = std::min(std::max(rows, 1u), kMaxRows);
    columns = std::min(std::max(columns, 1u), kMaxColumns);
    // Built aside and swapped in, so that running out of memory half way
    // leaves the grid as it was.
    std::vector<float> heights = mRowHeights;
    std::vector<float> widths = mColumnWidths;
    std::vector<std::vector<UI_CellP>> cells = mCells;
    if (heights.empty() && widths.empty()) {
        cells.clear();
        for (unsigned r = 0; r < rows; ++r)
            cells.push_back(NewCells(columns));
        heights.assign(rows, kNewRowHeight);
        widths.assign(columns, kNewColumnWidth);
    } else {
        if (rows != heights.size()) {
            const std::size_t oldColumns = widths.size();
            if (rows < cells.size())
                cells.resize(rows);
            while (cells.size() < rows)
                cells.push_back(NewCells(oldColumns));
            heights.resize(rows, kNewRowHeight);
        }
        if (columns != widths.size()) {
            widths.resize(columns, kNewColumnWidth);
            for (std::vector<UI_CellP>& row : cells) {
                if (columns < row.size()) {
                    row.resize(columns);
                } else {
                    const std::vector<UI_CellP> added = NewCells(columns - row.size());
                    row.insert(row.end(), added.begin(), added.end());
                }
            }
        }
    }
    mRowHeights.swap(heights);
    mColumnWidths.swap(widths);
    mCells.swap(cells);
    mSelectedCell.reset();
}

void UI_Grid::GetGridSize(unsigned& rows, unsigned& columns) const
{
    rows = GetNumberOfRows();
    columns = GetNumberOfColumns();
}

float UI_Grid::GetRowHeight(unsigned row) const
{
    return row < mRowHeights.size() ? mRowHeights[row] : 0.0f;
}

float UI_Grid::GetColumnWidth(unsigned column) const
{
    return column < mColumnWidths.size() ? mColumnWidths[column] : 0.0f;
}

void UI_Grid::SetRowHeight(unsigned row, float height)
{
    ZARN_REQUIRE(IsLength(height));
    if (row < mRowHeights.size())
        mRowHeights[row] = height;
}

void UI_Grid::SetColumnWidth(unsigned column, float width)
{
    ZARN_REQUIRE(IsLength(width));
    if (column < mColumnWidths.size())
        mColumnWidths[column] = width;
}

UI_CellP UI_Grid::GetCell(unsigned row, unsigned column) const
{
    if (row >= mCells.size() || column >= mCells[row].size())
        return UI_CellP();
    return mCells[row][column];
}

UI_CellP UI_Grid::GetCellForPoint(const PointT<float>& point, unsigned& row, unsigned& column) const
{
    // Not-a-number compares false: it finds no cell either.
    if (!(point.x >= 0) || !(point.y >= 0))
        return UI_CellP();
    unsigned r = 0;
    float sum = 0;
    for (; r < mRowHeights.size(); ++r) {
        sum += mRowHeights[r];
        if (point.y < sum)
            break;
    }
    unsigned c = 0;
    sum = 0;
    for (; c < mColumnWidths.size(); ++c) {
        sum += mColumnWidths[c];
        if (point.x < sum)
            break;
    }
    row = r;
    column = c;
    return GetCell(r, c);
}

void UI_Grid::SelectCell(const PointT<float>& point, bool)
{
    unsigned row = 0;
    unsigned column = 0;
    const UI_CellP cell = GetCellForPoint(point, row, column);
    if (mSelectedCell && mSelectedCell != cell)
        mSelectedCell->SetSelected(false);
    mSelectedCell = cell;
    if (cell)
        cell->SetSelected(true);
}

} // namespace ui
} // namespace zarnui
