// UI_MultiColumnTreeRow: one row of a UI_MultiColumnTree. It is a plain
// reference-counted record, not a node: the row's child rows (the tree's
// hierarchy), a link to its parent, its open state, an optional custom child
// view shown below it, and per column the cell rectangle of the last drawing
// pass and the cell view the tree put there while the row was in view. Cells
// are keyed by the column's display index. The host makes rows and reads
// them; only the tree changes them.
//
// CellView: the clipped container the tree puts in a visible row's cell.
#pragma once

#include "UI_CoreTypes.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <cstddef>
#include <list>
#include <map>

namespace zarnui {
namespace controls {

class UI_MultiColumnTree;
class UI_MultiColumnTreeInnerView;
class UI_MultiColumnTreeHeaderRow;

class ZARNUI_API UI_MultiColumnTreeRow : public RefCountedObject {
public:
    typedef std::list<intrusive_ptr<UI_MultiColumnTreeRow>> RowList;

    explicit UI_MultiColumnTreeRow(bool open = true);
    // Member-wise: the copy shares the child rows, cell views and custom
    // child of the source, and the children keep the source as their parent.
    UI_MultiColumnTreeRow(const UI_MultiColumnTreeRow& other);
    ~UI_MultiColumnTreeRow() override;

    bool IsOpen() const { return mOpen; }

    const RowList& GetChildRows() const { return mChildRows; }
    unsigned long CountChildRows() const { return static_cast<unsigned long>(mChildRows.size()); }
    // Null past the end.
    intrusive_ptr<UI_MultiColumnTreeRow> GetChildRow(unsigned long index) const;
    // -1 when the row is not a child of this one.
    long GetChildRowIndex(intrusive_ptr<UI_MultiColumnTreeRow> row) const;
    // A custom child flag or at least one child row.
    bool HasChild() const;
    bool HasCustomChild() const { return mHasCustomChild; }
    intrusive_ptr<ui::UI_SubView> GetCustomChild() const { return mCustomChild; }
    intrusive_ptr<UI_MultiColumnTreeRow> GetParentRow() const;

    // True while the view map has an entry, even one holding no view.
    bool HasCellViews() const { return !mCellViews.empty(); }
    intrusive_ptr<ui::UI_SubView> GetCellView(unsigned long column) const;
    // The column whose stored view is this very object; all bits set when
    // none is.
    unsigned long GetCellViewIndex(const ui::UI_SubView& view) const;
    // (0, 0, 0, 0) for a column never stored.
    RectT<float> GetCellRect(unsigned long column) const;

protected:
    friend class UI_MultiColumnTree;
    friend class UI_MultiColumnTreeInnerView;

    void Open() { mOpen = true; }
    void Close() { mOpen = false; }
    void SetHasCustomChild(bool has) { mHasCustomChild = has; }
    void SetCustomChildHeight(float height) { mCustomChildHeight = height; }
    float GetCustomChildHeight() const { return mCustomChildHeight; }
    void SetCustomChild(intrusive_ptr<ui::UI_SubView> view) { mCustomChild = view; }
    void SetParentRow(intrusive_ptr<UI_MultiColumnTreeRow> parent) { mParentRow = parent.get(); }

    // -1 for a null row, else its index among the children.
    long AppendChildRow(intrusive_ptr<UI_MultiColumnTreeRow> row);
    // Behind the reference row, or first for a null reference; -1 (nothing
    // inserted) for a null row or a reference that is not a child.
    long InsertChildRow(intrusive_ptr<UI_MultiColumnTreeRow> row, intrusive_ptr<UI_MultiColumnTreeRow> after);
    bool RemoveChildRow(intrusive_ptr<UI_MultiColumnTreeRow> row);
    // Dismantles the subtree depth first. Only children whose parent is this
    // row are taken apart: a copy shares its source's children, and letting
    // the copy go must leave the source's subtree whole.
    virtual void RemoveAllChildRows();

    // Also moves the column's view, when one is stored there.
    void SetCellRect(unsigned long column, RectT<float> rect);
    void SetCellView(unsigned long column, intrusive_ptr<ui::UI_SubView> view);
    intrusive_ptr<ui::UI_SubView> PopCellView(unsigned long column);
    // Puts the cell at from before the cell at to (all bits set: at the
    // end) and renumbers the cells 0, 1, 2, ... Both maps then hold every
    // index, absent cells as empty rectangles and null views. From must be a
    // present cell and to another one or all bits set (105/25, nothing
    // changed).
    void MoveCell(unsigned long from, unsigned long to);

private:
    // One past the highest column either map holds.
    unsigned long CellCount() const;

    RowList mChildRows;
    UI_MultiColumnTreeRow* mParentRow;
    bool mOpen;
    bool mHasCustomChild;
    float mCustomChildHeight;
    std::map<unsigned long, RectT<float>> mCellRects;
    std::map<unsigned long, intrusive_ptr<ui::UI_SubView>> mCellViews;
    intrusive_ptr<ui::UI_SubView> mCustomChild;
    // Where the last listing of opened rows that held this row put it: the
    // listing's number (numbers grow across all trees) and the position.
    // A tree finds a row's position from these without a map of its own.
    unsigned long long mListing;
    std::size_t mListedAt;
};

typedef intrusive_ptr<UI_MultiColumnTreeRow> UI_MultiColumnTreeRowP;

class ZARNUI_API CellView : public ui::UI_SubView {
public:
    explicit CellView(UI_MultiColumnTreeRow* row = nullptr);
    ~CellView() override;

    // The row is not held: the row holds its cell views.
    void SetTreeRow(intrusive_ptr<UI_MultiColumnTreeRow> row) { mRow = row.get(); }
    intrusive_ptr<UI_MultiColumnTreeRow> GetTreeRow() const;

    // The children, clipped to the cell.
    void UI_Draw(pinxel::Pinxel* context) const override;

private:
    UI_MultiColumnTreeRow* mRow;
};

} // namespace controls
} // namespace zarnui
