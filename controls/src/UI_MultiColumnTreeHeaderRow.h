// UI_MultiColumnTreeHeaderRow: the strip of column titles on top of a
// UI_MultiColumnTree. It owns the column model the user sees: stable column
// ids (handed out from 1, never reused; 0 is kInvalidColumnID), their titles,
// minimum widths and display order, and which column sorts the rows in which
// direction. The widths live in the tree, by display index; the header reads
// and writes them there and drives the tree's column operations, so that the
// two always agree. The header registers itself with the tree it is made for,
// and the tree holds it.
//
// The user resizes a column by dragging the separator at its right edge
// (ColumnSeparatorCapture; a double click fits the contents), reorders the
// columns by dragging their titles and sorts by clicking a title
// (ColumnCapture).
#pragma once

#include "UI_CoreTypes.h"
#include "UI_InputCapture.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>

namespace zarnui {
namespace controls {

class UI_MultiColumnTree;
class UI_MultiColumnTreeRow;

class ZARNUI_API UI_MultiColumnTreeHeaderRow : public ui::UI_SubView {
public:
    static const unsigned long kInvalidColumnID = 0;

    static constexpr float kDesiredHeight = 20.0f;
    static constexpr float kDefaultColumnWidth = 70.0f;
    static constexpr float kDefaultMinimumWidth = 10.0f;
    // The separator answers from this far left of a column's right edge...
    static constexpr float kSeparatorZoneLeft = 8.0f;
    // ...to this far right of it.
    static constexpr float kSeparatorZoneRight = 2.0f;
    // Travel below which a press and release on a title is a click.
    static constexpr float kDragTolerance = 10.0f;
    static constexpr float kBestFitMargin = 2.0f;
    // Added to the first column's best fit when the open rows need no
    // indentation but the tree allows children (the triangle's room).
    static constexpr float kFirstColumnAllowance = 20.0f;
    // From the column's left edge to its title.
    static constexpr float kTitleInset = 5.0f;
    static constexpr float kTitleFontSize = 9.0f;
    // The library's cursor resources shown over the header.
    static const int kColumnMoveCursor = 14;
    static const int kColumnResizeCursor = 15;

    typedef boost::shared_ptr<boost::function<float(unsigned long)>> BestFitWidthFunctionP;

    // With a tree: registers with it, makes one column per column it has
    // (ids 1, 2, ..., untitled), sorts by the first of them and installs its
    // row sorting function in the tree.
    explicit UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree* tree);
    ~UI_MultiColumnTreeHeaderRow() override;

    // Background, titles, sort arrow and separators; while a title is
    // dragged, its ghost and the mark where it would drop.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // A press gives the tree the keyboard focus; a press on a separator
    // begins its resize (a double click fits the column instead), one on a
    // title begins the title's capture.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // The resize cursor over a separator.
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& point, Flags<unsigned char> modifiers) override;
    virtual void SetColumnMoveCursor() const;
    virtual void SetColumnResizeCursor() const;

    UI_MultiColumnTree* GetParentTree() const { return mTree; }
    float GetDesiredHeight() const { return kDesiredHeight; }
    void SetColumnBestFitWidthCallback(const BestFitWidthFunctionP& callback) { mBestFitWidthCallback = callback; }

    // --- columns -------------------------------------------------------------------------------
    // The new id. A header without a tree breaks the contract (105/25) and
    // records nothing.
    unsigned long AppendColumn(const UTF16String& name);
    // After the given column, leftmost for kInvalidColumnID; 0 (nothing
    // changed) when the reference names no column. The other columns keep
    // their widths. Without a tree as AppendColumn.
    unsigned long InsertColumn(const UTF16String& name, unsigned long afterColumn);
    // Takes the column out of the order and, with its width and cells, out
    // of the tree; a removed sort column hands the sort to the leftmost one.
    void RemoveColumn(unsigned long column);
    // To the display index (-1: the end); the column lands before the one
    // that had that index. A known id and an index below the column count
    // or -1 are required (105/25, nothing changed).
    void MoveColumn(unsigned long column, long index);
    void SetColumnName(unsigned long column, const UTF16String& name);
    UTF16String GetColumnName(unsigned long column) const;
    void SetColumnWidth(unsigned long column, float width);
    float GetColumnWidth(unsigned long column) const;
    void SetColumnAllowedMinimumWidth(unsigned long column, float width);
    // -1 for an id never made; a removed column keeps its old minimum.
    float GetColumnAllowedMinimumWidth(unsigned long column) const;
    void ResizeColumnToFitContents(unsigned long column);
    unsigned long GetCountOfColumns() const { return static_cast<unsigned long>(mDisplayOrder.size()); }
    unsigned long GetColumnAt(unsigned long index) const;
    long GetIndexOfColumn(unsigned long column) const;

    // --- sorting -------------------------------------------------------------------------------
    unsigned long GetSortColumn() const { return mSortColumn; }
    bool IsSortDirectionAscending() const { return mSortAscending; }
    // Re-sorts even when the column already sorts.
    void SetSortColumn(unsigned long column);
    void SetSortDirection(bool ascending);
    void ShowSortIndicator(bool show) { mShowSortIndicator = show; }
    bool GetShowSortIndicator() const { return mShowSortIndicator; }

protected:
    friend class UI_MultiColumnTree;
    friend class ColumnSeparatorCapture;
    friend class ColumnCapture;

    // The row sorting function the header installs: compares the rows' sort
    // texts of the sort column, A to Z folded to lower case. With no sort
    // column no row sorts before another.
    bool OnSortIsRowLess(UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b);

    // Header coordinates; the columns follow the tree's horizontal scroll.
    RectT<float> GetColumnRect(unsigned long column) const;
    unsigned long GetColumnAtPosition(PointT<float> point) const;
    unsigned long GetColumnSeparatorAtPosition(PointT<float> point) const;

    void SetColumnBeingDragged(unsigned long column, float position);
    void SetColumnBeingDraggedOffset(float offset) { mDragOffset = offset; }
    unsigned long GetColumnBeingDragged() const { return mColumnBeingDragged; }
    float GetColumnBeingDraggedPosition() const { return mDragPosition; }
    float GetColumnBeingDraggedOffset() const { return mDragOffset; }

private:
    typedef boost::shared_ptr<boost::function<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)>>
        RowSortingFunctionP;

    bool IsColumn(unsigned long column) const { return mColumnNames.count(column) != 0; }
    // The rows' sort key as OnSortIsRowLess compares it: the sort text of
    // the column at the display index with A to Z folded. The tree reads
    // each row's key once per sort when this header's function sorts.
    UTF16String SortKey(UI_MultiColumnTreeRow* row, long sortIndex) const;
    static void FoldSortText(UTF16String& text);
    bool IsOwnSortFunction(const RowSortingFunctionP& f) const { return f && f == mSortFunction; }
    // The sort column's display index; -1 when there is none.
    long SortColumnIndex() const
    {
        return mSortColumn == kInvalidColumnID ? -1 : GetIndexOfColumn(mSortColumn);
    }
    // The tree's horizontal scroll offset.
    float ScrollOffset() const;
    void ResortTree();
    // Whether the drop mark stands at the right edge of the column at the
    // display index while a column is dragged.
    bool ShowsDropMarkAfter(unsigned long index, unsigned long column) const;

    UI_MultiColumnTree* mTree;
    BestFitWidthFunctionP mBestFitWidthCallback;
    std::map<unsigned long, UTF16String> mColumnNames;
    std::map<unsigned long, float> mColumnMinimumWidths;
    std::list<unsigned long> mDisplayOrder;
    unsigned long mNextColumnID;
    unsigned long mSortColumn;
    bool mSortAscending;
    bool mShowSortIndicator;
    unsigned long mColumnBeingDragged;
    float mDragPosition;
    float mDragOffset;

    // What the installed sorting function calls: this header, or null once
    // it goes, since the tree may keep the function longer.
    boost::shared_ptr<UI_MultiColumnTreeHeaderRow*> mSortTarget;
    RowSortingFunctionP mSortFunction;
};

// The resize of a column by its separator: each move makes the column as
// much wider or narrower as the pointer travelled since the press, never
// narrower than its minimum; a cancelled resize (Escape) gives the column
// its width at the press back.
class ZARNUI_API ColumnSeparatorCapture : public ui::InputCapture {
public:
    // The node must be a header row (105/21).
    ColumnSeparatorCapture(intrusive_ptr<ui::UI_Node> header, const ui::MouseEvent& initial, unsigned long column);
    ~ColumnSeparatorCapture() override;

protected:
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers) override;
    // The capture's node as a header row; another node raises 105/21.
    virtual UI_MultiColumnTreeHeaderRow* GetHeaderRow() const;

private:
    unsigned long mColumn;
    float mMinimumWidth;
    float mStartWidth;
};

// A press on a column's title: released within the drag tolerance over the
// same title it sorts by the column (or flips the direction of the sort
// column); moved further across, it drags the title, showing a ghost and a
// drop mark, and the release moves the column there. However the capture
// ends, the ghost and the mark go with it.
class ZARNUI_API ColumnCapture : public ui::InputCapture {
public:
    // The node must be a header row (105/21).
    ColumnCapture(intrusive_ptr<ui::UI_Node> header, const ui::MouseEvent& initial, unsigned long column);
    ~ColumnCapture() override;

    bool IsDragging() const { return mDragging; }

protected:
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers) override;
    virtual UI_MultiColumnTreeHeaderRow* GetHeaderRow() const;

private:
    void Drop(UI_MultiColumnTreeHeaderRow& header, const PointT<float>& point);

    unsigned long mColumn;
    bool mDragging;
};

} // namespace controls
} // namespace zarnui
