// UI_GridView is a subview that arranges its children in the cells of a
// grid. A child belongs to the cell under its top-left corner and keeps its
// offset from that corner; the grid grows rows and columns until every
// cell's nodes fit, places the cells row by row inside a margin, moves each
// cell's nodes with it and enlarges the view (and every enclosing grid view)
// when the cells no longer fit. The layout itself is done by a formatter the
// view owns and a host may replace. In edit mode every size change of the
// view resizes the grid to fit; otherwise only the first one does.
#pragma once

#include "UI_Grid.h"
#include "UI_SubView.h"

namespace zarnui {

namespace ui {
class UI_GridView;
}

namespace layout {

using pinxel::SupplierInterface;

// A grid view's layout strategy. Copyable; the in-progress flag is copied
// with it.
class ZARNUI_API UI_LayoutFormatter {
public:
    UI_LayoutFormatter();
    UI_LayoutFormatter(const UI_LayoutFormatter& other);
    UI_LayoutFormatter& operator=(const UI_LayoutFormatter& other);
    virtual ~UI_LayoutFormatter();

    // Grows the view (through ResizeGridView) when the cells that hold
    // nodes reach past it. Places nothing: subclasses do, then call this.
    virtual void RecalcLayout(const SupplierInterface* supplier, ui::UI_GridView& view);

protected:
    // Gives the view the size u plus its margins, its position kept, then
    // lays every enclosing grid view out with its own formatter.
    virtual void ResizeGridView(const SupplierInterface* supplier, const RectT<float>& u, ui::UI_GridView& view);
    // Grows rows and columns until every cell's nodes fit, each growth 4
    // beyond the measured extent. Nothing without a supplier.
    virtual void CalculateCellSizes(const SupplierInterface* supplier, ui::UI_GridView& view);

    // Set while ResizeGridView runs, so that the view's own size change does
    // not re-enter the formatter that is resizing it.
    void SetFormatterProgressState(bool inProgress) { mInProgress = inProgress; }
    bool IsFormatterInProgress() const { return mInProgress; }

private:
    bool mInProgress;
};

// The default: measures, places the cells row by row in the grid rectangle
// and moves their nodes, then grows the view.
class ZARNUI_API UI_SimpleLayoutFormatter : public UI_LayoutFormatter {
public:
    void RecalcLayout(const SupplierInterface* supplier, ui::UI_GridView& view) override;
};

// Lays nothing out: cells keep their last rectangles.
class ZARNUI_API UI_FlowLayoutFormatter : public UI_LayoutFormatter {
public:
    void RecalcLayout(const SupplierInterface* supplier, ui::UI_GridView& view) override;
};

} // namespace layout

namespace ui {

class ZARNUI_API UI_GridView : public UI_SubView {
public:
    // Sizes the grid for the size (one row per 32 units and one column per
    // 90, plus one each) but does not set the view's rectangle.
    explicit UI_GridView(const PointT<float>& size);
    ~UI_GridView() override;
    UI_GridView(const UI_GridView&) = delete;
    UI_GridView& operator=(const UI_GridView&) = delete;

    // In edit mode the children are not laid out by their bindings.
    void UI_SetLocalRectF(const RectT<float>& rect) override;
    // The cell borders (when the process-wide switch is on), then the
    // children.
    void UI_Draw(Pinxel* pinxel) const override;
    // The first size change sizes the grid for the new size and lays it
    // out; in edit mode every one does.
    void UI_SizeChanged(const RectT<float>& rect) override;

    // Every cell collects its nodes from the children, then RecalcLayout.
    virtual void UpdateGrid(const SupplierInterface* supplier);
    // The formatter's layout; nothing without a formatter.
    virtual void RecalcLayout(const SupplierInterface* supplier);

    UI_Grid& GetGrid() { return mGrid; }
    const UI_Grid& GetGrid() const { return mGrid; }

    layout::UI_LayoutFormatter* GetLayoutFormatter() const { return mFormatter; }
    // Destroys the current formatter and owns the given one; null disables
    // layout. Handing in the current one changes nothing.
    void SetLayoutFormatter(layout::UI_LayoutFormatter* formatter);

    // Horizontal, then vertical; neither negative. Setting does not lay out.
    void GetMargins(long& horizontal, long& vertical) const;
    void SetMargins(long horizontal, long vertical);
    // Set once the first size change has sized the grid; a host sets it to
    // keep the counts it gave from being replaced by that change.
    bool IsInitialized() const { return mInitialized; }
    void SetIsInitialzed(bool initialized) { mInitialized = initialized; }
    bool IsEditMode() const { return mEditMode; }
    void SetEditMode(bool editMode) { mEditMode = editMode; }
    // When set, the layout adapter puts each child it adds into the selected
    // cell.
    bool GetAddNodeToSelectedCell() const { return mAddNodeToSelectedCell; }
    void SetAddNodeToSelectedCellState(bool state) { mAddNodeToSelectedCell = state; }

    // The view's own rectangle inset by the margins: where the cells lie.
    RectT<float> GetGridRectF() const;

    // Puts the node 4 units right of and below the selected cell's corner
    // and into that cell; nothing without a selected cell.
    void AddNodeToSelectedCell(intrusive_ptr<UI_Node> node);
    // Moves the node into the to cell (which must be given): a node left of
    // or above its corner goes 4 units inside, one already right of and
    // below it stays. From may be empty.
    void MoveNode(UI_CellP from, UI_CellP to, intrusive_ptr<UI_Node> node);

    // The row (column) whose 4-unit hit band, on and below the row's lower
    // edge (centred on the column's right edge), holds the point; -1 for
    // none.
    int GetRowGuideForPosition(PointT<float> point) const;
    int GetColumnGuideForPosition(PointT<float> point) const;

    // The sizes as text: each as a stream writes a float, "," between.
    UTF16String GetRowHeightsAsString() const;
    UTF16String GetColumnWidthsAsString() const;
    // Reads one size per row (column) from the texts between the commas. A
    // text that is no number, a negative or a non-finite one repeats the
    // value before it; the first such text leaves its row as it is. Texts
    // beyond the grid are ignored, rows beyond the texts keep their sizes.
    void SetRowHeightsFromString(UTF16String& text);
    void SetColumnWidthsFromString(UTF16String& text);

    // Strokes every visible cell (the selected one 3 units wide, edges
    // snapped to whole units) and the rectangle itself.
    static void Draw(const RectT<float>& rect, const UI_Grid& grid, Pinxel* pinxel);
    static void SetDrawCellBordersState(bool state);
    static bool CanDrawCellBorders();

    static bool sDrawCellBorders;

private:
    bool mAddNodeToSelectedCell;
    bool mInitialized;
    bool mEditMode;
    long mHorizontalMargin;
    long mVerticalMargin;
    layout::UI_LayoutFormatter* mFormatter;
    UI_Grid mGrid;
};

} // namespace ui
} // namespace zarnui
