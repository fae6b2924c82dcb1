// The model behind a grid view: UI_Grid holds the row heights, the column
// widths, the matrix of cells and the selected cell; UI_Cell holds one cell's
// rectangle, its visible and selected flags and the nodes that lie in it,
// each with its offset from the cell's top-left corner. Cell and node
// rectangles are in the coordinates of the view that holds the nodes as
// children. The model only measures and moves; the grid view decides when.
#pragma once

#include "UI_Node.h"

#include <vector>

namespace zarnui {
namespace ui {

class UI_SubView;

// Reference counted; a cell keeps its nodes alive until it forgets them.
// Copies share the nodes.
class ZARNUI_API UI_Cell : public RefCountedObject {
public:
    UI_Cell();
    // The reference count is never copied (RefCountedObject sees to it).
    UI_Cell(const UI_Cell& other) = default;
    UI_Cell& operator=(const UI_Cell& other) = default;
    ~UI_Cell() override;

    RectT<float> GetLocalRectF() const { return mRect; }
    // Does not move the nodes (UpdateNodesPosition does). The rectangle
    // must be finite.
    void SetLocalRectF(const RectT<float>& rect);
    // Set by the formatter: whether the cell lies in the view's grid
    // rectangle. Only visible cells are drawn.
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }

    bool IsEmpty() const { return mNodes.empty(); }
    long GetNodeCount() const { return long(mNodes.size()); }
    // The index must be below GetNodeCount (105/25 otherwise).
    intrusive_ptr<UI_Node> GetNode(long index) const;
    PointT<float> GetNodeOffset(long index) const;

    // Appends the node with its offset from the cell's corner; a node the
    // cell holds already keeps its first offset. The node is not moved.
    void AddNode(intrusive_ptr<UI_Node> node);
    // Forgets the first occurrence; the node keeps its place and parent.
    void RemoveNode(intrusive_ptr<UI_Node> node);

    // Replaces the nodes by the view's children whose top-left corner lies
    // in the cell (half-open: a corner on a shared edge belongs to the right
    // or lower cell).
    virtual void FetchNodes(UI_SubView& view);
    // Puts every node at the cell's corner plus its offset, size unchanged.
    virtual void UpdateNodesPosition();

    // The room the nodes need from the cell's corner (x the width, y the
    // height). A node smaller than its recommended size is resized to it,
    // both dimensions at once, and moved to its parent's origin until
    // UpdateNodesPosition places it again.
    PointT<float> RecalcCellSize(Pinxel* pinxel);

private:
    bool mVisible;
    bool mSelected;
    RectT<float> mRect;
    std::vector<intrusive_ptr<UI_Node>> mNodes;
    std::vector<PointT<float>> mOffsets; // one per node, at the same index
};

typedef intrusive_ptr<UI_Cell> UI_CellP;

// Reference counted. A copy shares its cells and selected cell with the
// original.
class ZARNUI_API UI_Grid : public RefCountedObject {
public:
    // The most rows and the most columns a grid holds. Counts come from
    // definitions and from view sizes, both of which a host cannot always
    // vouch for; a larger count is clamped to these.
    static const unsigned kMaxRows = 256;
    static const unsigned kMaxColumns = 256;
    // What new rows and columns measure.
    static const float kNewRowHeight;
    static const float kNewColumnWidth;

    UI_Grid();
    // The counts have no effect: sizes come from SetGridSize.
    UI_Grid(unsigned rows, unsigned columns);
    UI_Grid(const UI_Grid& other) = default;
    UI_Grid& operator=(const UI_Grid& other) = default;
    ~UI_Grid() override;

    // A count of 0 becomes 1, a count above the bound the bound. Rows and
    // columns that stay keep their sizes and cells; new rows are 32 high
    // and new columns 90 wide. Always forgets the selected cell (the cell's
    // own flag stays as it is).
    void SetGridSize(unsigned rows, unsigned columns);
    void GetGridSize(unsigned& rows, unsigned& columns) const;
    unsigned GetNumberOfRows() const { return unsigned(mRowHeights.size()); }
    unsigned GetNumberOfColumns() const { return unsigned(mColumnWidths.size()); }

    // 0 for an index beyond the grid; the setters ignore such an index and
    // refuse (105/25) a size that is negative or not finite.
    float GetRowHeight(unsigned row) const;
    float GetColumnWidth(unsigned column) const;
    void SetRowHeight(unsigned row, float height);
    void SetColumnWidth(unsigned column, float width);

    // Empty beyond the grid.
    UI_CellP GetCell(unsigned row, unsigned column) const;
    // The point is relative to the first cell's corner. A negative
    // coordinate gives an empty pointer and leaves row and column alone;
    // otherwise they get the row and column under the point, the count
    // itself past the last one (and then the answer is empty).
    UI_CellP GetCellForPoint(const PointT<float>& point, unsigned& row, unsigned& column) const;
    // Selects the cell under the point (none when there is none); the flag
    // has no effect.
    void SelectCell(const PointT<float>& point, bool flag);
    UI_CellP GetSelectedCell() const { return mSelectedCell; }

private:
    std::vector<float> mRowHeights;
    std::vector<float> mColumnWidths;
    UI_CellP mSelectedCell;
    std::vector<std::vector<UI_CellP>> mCells; // one vector per row
};

} // namespace ui
} // namespace zarnui
