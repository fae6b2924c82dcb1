// UI_GridControl shows a host's items as a grid of equal cells that fills
// the control's width row by row and scrolls vertically: a thumbnail or
// swatch grid. The items are opaque pointers the host owns; the grid only
// orders them, lays them out, reports presses by cell index and, when asked
// to, lets the user drag a cell to another place in the order. The class is
// abstract: the host's subclass draws each cell (DrawCell).
//
// Cells are addressed by a 1-based index into the order, or by a 1-based
// (row, column) pair; index 0 means no cell.
//
// Inside, a UI_ScrollView without a horizontal bar holds a
// UI_GridControlInnerView, which keeps the items and does the geometry,
// drawing, hit testing and dragging; a GridInputCapture follows a drag.
#pragma once

#include "UI_ControlView.h"
#include "UI_InputCapture.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace ui {
class MouseEvent;
}

namespace controls {

class UI_ScrollView;
class UI_GridControlInnerView;

// Told of each item the grid lets go of, with the 1-based index it had.
typedef void (*GridRemoveItemFunction)(void* item, int index);

class ZARNUI_API UI_GridControl : public UI_ControlView {
public:
    // Where MakeCellVisible is to put a cell. Accepted and kept for hosts
    // that pass them: the grid always scrolls by the smallest offset.
    struct DisplayPos {
        enum Value : std::int32_t {
            kDisplayPosNearest = 0,
            kDisplayPosTop = 1,
            kDisplayPosCenter = 2,
            kDisplayPosBottom = 3
        };
    };

    // Cell width and height of 1 or more (105/25 otherwise).
    UI_GridControl(int cellWidth, int cellHeight, bool allowReorder);
    ~UI_GridControl() override;

    // Gives the scroll view the new rectangle and lays the grid out again.
    void UI_SizeChanged(const RectT<float>& rect) override;

    // The host draws the item of the index into the cell rectangle, given in
    // the inner view's coordinates.
    virtual void DrawCell(pinxel::Pinxel* context, RectT<float> cellRect, int index) = 0;

    // Appends the item and lays out. A null item would read as "no cell"
    // wherever the grid answers with an item, so it is refused (105/25).
    bool AddItem(void* item);
    // False unless 1 <= index <= the item count. Takes the item out, tells
    // the remove-item function (item, index) and lays out.
    bool RemoveItem(int index);
    // Takes every item out first, then tells the remove-item function of
    // each in order with its 1-based index, and lays out; a function that
    // looks at the grid finds it already empty.
    bool RemoveAllItems();
    // Replaces any earlier function; null tells nobody.
    bool RegisterRemoveItemFn(GridRemoveItemFunction function);

    int GetNumItems() const;
    // Rows and columns of the last layout; removing every item keeps them.
    int GetNumRows() const;
    int GetNumCols() const;

    int GetCellWidth() const;
    int GetCellHeight() const;
    // False for a value below 1 (nothing changes); else stores and lays out.
    bool SetCellWidth(int width);
    bool SetCellHeight(int height);

    // The item of a 1-based index; null for 0, negative or too large ones.
    void* GetCellData(int index) const;
    // The item at (row, column): index (row - 1) * columns + column, so a
    // column past the last reaches into the next row. Null when row or
    // column is 0 and unless the index lies in 1..count.
    void* GetCellData(int row, int column) const;

    // Scrolls the least that shows the cell of the index. False without a
    // scroll view or for an index outside 1..count. The positions do not
    // change the scrolling.
    bool MakeCellVisible(int index, DisplayPos::Value horizontal, DisplayPos::Value vertical);

    UI_GridControlInnerView* GetInnerView() const { return mInnerView; }
    UI_ScrollView* GetScrollView() const;

protected:
    // Lays the grid out again for the viewed width; forwards to the inner
    // view. False while there are no items (nothing is recomputed).
    virtual bool RecalcGridInfo();

    // The index under a point of the inner view's coordinates, 0 when no
    // item lies there; with inVisibleArea the point is taken in the visible
    // area and the scroll offset is added to y first. A point that is not
    // finite breaks the contract (105/25).
    int GetCellIndexFromPoint(PointT<float> point, bool inVisibleArea) const;

private:
    friend class UI_GridControlInnerView;

    // A left or right press: the index (0 off the items) and the point in
    // the visible area's coordinates. Empty by default.
    virtual void OnLButtonDown(int index, const PointT<float>& point);
    virtual void OnRButtonDown(int index, const PointT<float>& point);
    // After a drag moved an item to another place, once, at the release.
    virtual void GridOrderChanged();

    UI_GridControlInnerView* mInnerView;
    intrusive_ptr<UI_ScrollView> mScrollView;
};

// The scroll view's content: the items in display order and the layout of
// their cells. It draws nothing of its own: every cell is the host's.
class ZARNUI_API UI_GridControlInnerView : public UI_ControlView {
public:
    // Follows a reordering drag from the left press to its release: the
    // order changes live while the pointer passes other cells, and one
    // GridOrderChanged reports it at the release. A cancelled drag (Escape,
    // another capture) puts the item back where it started.
    class ZARNUI_API GridInputCapture : public ui::InputCapture {
    public:
        // The inner view is required (105/25).
        GridInputCapture(intrusive_ptr<UI_GridControlInnerView> innerView, const ui::MouseEvent& initial);
        ~GridInputCapture() override;

        int GetStartIndex() const { return mStartIndex; }
        int GetCurrentIndex() const { return mCurrentIndex; }

    protected:
        void End() override;
        bool DoMouseEvent(const ui::MouseEvent& event) override;

    private:
        UI_GridControlInnerView* InnerView() const;

        int mStartIndex;
        int mCurrentIndex;
    };

    // The control may be null (the view then handles no mouse event and
    // draws nothing). Cell sizes of 1 or more (105/25).
    UI_GridControlInnerView(UI_GridControl* control, int cellWidth, int cellHeight, bool allowReorder);
    // Lets go of every item, telling the remove-item function.
    ~UI_GridControlInnerView() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

    // Asks the host to draw the cells that meet the area (inner-view
    // coordinates), rereading the item count before each.
    virtual void DrawCells(pinxel::Pinxel* context, RectT<float> area) const;
    // Columns, rows and the content size for the items; false while there
    // are none (rows and columns keep their last values).
    virtual bool RecalcGridInfo();
    // Columns for an available width (the viewed width when the view is in
    // a scroll view, else the given rectangle's), at least 1.
    virtual void RecalcColumns(RectT<float> available);

    UI_GridControl* GetControl() const { return mControl; }
    UI_ScrollView* GetScrollView() const { return mScrollView; }
    void SetScrollView(UI_ScrollView* scrollView) { mScrollView = scrollView; }
    // The owning control goes before the view when a host holds the view.
    void DetachControl() { mControl = nullptr; }

    const std::vector<void*>& GetItems() const { return mItems; }
    int GetNumItems() const { return int(mItems.size()); }
    int GetNumRows() const { return mRows; }
    int GetNumCols() const { return mColumns; }
    int GetCellWidth() const { return mCellWidth; }
    int GetCellHeight() const { return mCellHeight; }
    bool GetAllowReorder() const { return mAllowReorder; }

    // The pieces of the control's interface that work on the items.
    bool AddItem(void* item);
    bool RemoveItem(int index);
    bool RemoveAllItems();
    void RegisterRemoveItemFn(GridRemoveItemFunction function) { mRemoveItemFunction = function; }
    bool SetCellWidth(int width);
    bool SetCellHeight(int height);
    void* GetCellData(int index) const;
    void* GetCellData(int row, int column) const;

    // (row, column) of an index under the present column count; (0, 0) for
    // an index below 1 or before any layout.
    std::pair<int, int> GetCellPosition(int index) const;
    // The cell of (row, column) in the inner view's coordinates.
    RectT<float> GetCellRect(int row, int column) const;
    // The index under a point of the inner view's coordinates; 0 off the
    // items. The point must be finite (105/25).
    int GetCellIndexFromPoint(PointT<float> point) const;
    // Takes the item at from out and puts it back so that it ends at to;
    // false unless both lie in 1..count.
    bool MoveItem(int from, int to);

private:
    // Lays out again and repaints the cells.
    void Relayout();
    void NotifyOrderChanged();
    // False below 1; else stores and lays out.
    bool SetCellSize(std::int32_t& member, int value);

    UI_GridControl* mControl;
    UI_ScrollView* mScrollView;
    std::vector<void*> mItems;
    GridRemoveItemFunction mRemoveItemFunction;
    std::int32_t mCellWidth;
    std::int32_t mCellHeight;
    std::int32_t mRows;
    std::int32_t mColumns;
    bool mAllowReorder;
};

} // namespace controls
} // namespace zarnui
