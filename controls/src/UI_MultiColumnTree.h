// UI_MultiColumnTree: rows of cells in columns, with rows nested under open
// parent rows, a header row of column titles on top and a scrolling content
// area below it. The tree owns its rows (UI_MultiColumnTreeRow) through four
// lists: the top-level rows, the selected rows in the order they were
// selected, the opened rows (every row shown, in display order, rebuilt after
// each change of structure) and the visible rows (those that had cell views
// at the last drawing pass). It keeps the column widths by display index; the
// header row (UI_MultiColumnTreeHeaderRow) keeps the column ids and titles and
// drives the column operations. The host draws the cells through a callback
// and hears of selection, visibility, double clicks, context menus, drags and
// drops through the callbacks below.
//
// Two-phase: the constructor sets data only; Init makes the scroll view
// (TreeScrollView) and the content view (UI_MultiColumnTreeInnerView).
#pragma once

#include "PinxelDrawingCache.h"
#include "UI_CoreTypes.h"
#include "UI_InputCapture.h"
#include "UI_MessageHandler.h"
#include "UI_MultiColumnTreeRow.h"
#include "UI_ScrollView.h"
#include "UI_SubView.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zarnui {

namespace ui {
class KeyboardEvent;
class MouseEvent;
} // namespace ui

namespace controls {

class IterateOpenedRows;
class UI_ButtonChangedMessage;
class UI_DisclosureTriangleButton;
class UI_MultiColumnTree;
class UI_MultiColumnTreeHeaderRow;

// The scroll view below the header row. The header row follows every scroll
// step, so that its titles stay over their columns.
class ZARNUI_API TreeScrollView : public UI_ScrollView {
public:
    TreeScrollView(Flags<unsigned long> flags, intrusive_ptr<ui::UI_SubView> content);
    ~TreeScrollView() override;

    void SetHeaderView(intrusive_ptr<ui::UI_SubView> header) { mHeaderView = header; }
    intrusive_ptr<ui::UI_SubView> GetHeaderView() const { return mHeaderView; }

    // Scrolls vertically the least that shows the rect; the horizontal
    // position never changes. A rect that is not finite breaks the contract
    // (105/25).
    virtual void ScrollIntoViewVertically(const RectT<float>& rect, bool updateNow);

protected:
    void SetTransformMatrixFromScroll() override;

private:
    intrusive_ptr<ui::UI_SubView> mHeaderView;
};

// The content view of the tree's scroll view: the rows are laid out in it.
class ZARNUI_API UI_MultiColumnTreeInnerView : public ui::UI_SubView {
public:
    // The tree owns the view; the view does not hold it.
    explicit UI_MultiColumnTreeInnerView(UI_MultiColumnTree* tree);
    ~UI_MultiColumnTreeInnerView() override;

    UI_MultiColumnTree* GetTree() const { return mTree; }
    void SetScrollView(TreeScrollView* scrollView) { mScrollView = scrollView; }
    TreeScrollView* GetScrollView() const { return mScrollView; }

    // Paints the rows in view and gives them (and only them) cell views and
    // disclosure triangles.
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // Asks the tree's context callback with the row under the point (in
    // this view's coordinates), or null.
    virtual bool ShowRowContextMenu(const PointT<float>& point, ui::UI_Node& node);

    // The opened row one of whose cells in view holds the point (this
    // view's coordinates); null over empty space.
    intrusive_ptr<UI_MultiColumnTreeRow> FindRowAt(const PointT<float>& point);
    // The triangle the last drawing pass gave the row; null when it has none.
    intrusive_ptr<UI_DisclosureTriangleButton> GetDisclosureTriangle(const UI_MultiColumnTreeRow* row) const;
    void RemoveDisclosureTriangles();

    // The rubber band (content coordinates): while shown, the rows it
    // touches (and the selected rows out of view) become the selection.
    void SetMarquee(bool shown, const RectT<float>& rect);
    bool IsMarqueeShown() const { return mMarqueeShown; }
    RectT<float> GetMarqueeRect() const { return mMarqueeRect; }
    void DrawMarquee(pinxel::Pinxel* context) const;

private:
    friend class IterateOpenedRows;
    friend class UI_MultiColumnTree;

    // The row is held with its triangle: a listener of the triangle may let
    // the row go while the change is being handled.
    typedef std::map<const UI_MultiColumnTreeRow*,
                     std::pair<intrusive_ptr<UI_MultiColumnTreeRow>, intrusive_ptr<UI_DisclosureTriangleButton>>>
        TriangleMap;

    // The walk over the rows reaches their protected parts through these.
    static UI_MultiColumnTreeRow* ParentOf(const UI_MultiColumnTreeRow* row) { return row->mParentRow; }
    static float CustomChildHeightOf(const UI_MultiColumnTreeRow& row) { return row.GetCustomChildHeight(); }
    static void StoreCellRect(UI_MultiColumnTreeRow& row, unsigned long column, const RectT<float>& rect)
    {
        row.SetCellRect(column, rect);
    }

    // Has the host paint one cell (clipped to it) through the looks the
    // cell keeps while its row is in view: an unchanged cell is recorded,
    // not drawn, and its kept pixels go back (PinxelDrawingCache.h).
    void DrawCell(pinxel::Pinxel* context, UI_MultiColumnTreeRow& row, unsigned long column,
                  const RectT<float>& cell);
    void DisclosureTriangleChanged(UI_ButtonChangedMessage* message);
    void RemoveTriangleOf(const UI_MultiColumnTreeRow* row);
    // Gives the row in view a cell view per column (and its custom child
    // view), or takes them back; the row is told either way.
    void ShowRow(const intrusive_ptr<UI_MultiColumnTreeRow>& row);
    void HideRow(const intrusive_ptr<UI_MultiColumnTreeRow>& row, bool notify);

    UI_MultiColumnTree* mTree;
    TreeScrollView* mScrollView;
    // Set while a triangle whose change is being handled was only hidden.
    bool mTriangleHidden;
    TriangleMap mTriangles;
    intrusive_ptr<UI_DisclosureTriangleButton> mCurrentTriangle;
    // From a left press on a row to the next pointer event.
    bool mDragArmed;
    bool mMarqueeShown;
    RectT<float> mMarqueeRect;
    ui::UI_MessageFunctionP mTriangleHandler;
    // The kept looks of the cells of the rows in view, by column; a row
    // that leaves the view takes its looks with it.
    std::unordered_map<const UI_MultiColumnTreeRow*, std::vector<pinxel::DrawingCacheP>> mCellLooks;
};

// A press on empty space of a tree with multiple selections: every move
// selects the rows under the rubber band between the press and the pointer,
// scrolling the view when the band reaches its edges; the release ends it
// and the selection stays.
class ZARNUI_API MarqueeSelectCapture : public ui::InputCapture {
public:
    MarqueeSelectCapture(intrusive_ptr<ui::UI_Node> view, const ui::MouseEvent& initial);
    ~MarqueeSelectCapture() override;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoCursor(const PointT<float>&, Flags<unsigned char>) override { return true; }
    // The capture's node as a tree's content view; another node raises
    // 105/21.
    virtual UI_MultiColumnTreeInnerView* GetInnerView() const;

private:
    bool mScrolledUpLast;
    bool mScrolledLeftLast;
};

class ZARNUI_API UI_MultiColumnTree : public ui::UI_SubView {
public:
    typedef UI_MultiColumnTreeRowP RowP;
    typedef std::list<RowP> RowList;

    enum DropAction : std::int32_t { kDragEnter = 0, kDragOver = 1, kDragLeave = 2, kDrop = 3 };

    struct DropSupportData {
        PointT<float> point; // in the tree's coordinates
        ui::OS_ReceiveData& receiveData;
        long& effect; // the drop effect the handler may set
    };

    // Whether the first row sorts before the second.
    typedef boost::shared_ptr<boost::function<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)>>
        RowSortingFunctionP;
    typedef boost::shared_ptr<boost::function<UTF16String(RowP, unsigned long)>> CellSortDataFunctionP;
    // Called with the selection before the change.
    typedef boost::shared_ptr<boost::function<void(const RowList&)>> RowsSelectionChangedFunctionP;
    typedef boost::shared_ptr<boost::function<void(RowP, const PointT<float>&, Flags<unsigned char>)>>
        RowDoubleClickedFunctionP;
    typedef boost::shared_ptr<boost::function<bool(RowP, const PointT<float>&, ui::UI_Node&)>>
        RowContextMenuFunctionP;
    typedef boost::shared_ptr<boost::function<void(pinxel::Pinxel*, RowP, unsigned long, RectT<float>)>>
        DrawCellOfRowFunctionP;
    typedef boost::shared_ptr<boost::function<void(pinxel::Pinxel*, RectT<float>)>> DrawTreeBackgroundFunctionP;
    typedef boost::shared_ptr<boost::function<void(RowP)>> RowVisibilityChangedFunctionP;
    typedef boost::shared_ptr<boost::function<void(const ui::MouseEvent&)>> SelectedRowsBeingDraggedFunctionP;
    typedef boost::shared_ptr<boost::function<bool(DropAction, DropSupportData*)>> DropSupportFunctionP;
    typedef boost::shared_ptr<boost::function<void(RowP, unsigned long, RectT<float>&)>>
        ConstrainHitDetectAreaOfCellFunctionP;
    typedef boost::shared_ptr<boost::function<void(RowP, bool)>> RowDisclosureChangedFunctionP;
    typedef boost::shared_ptr<boost::function<ui::UI_Color()>> RowSelectionColorFunctionP;

    // One column, rows 18 high.
    UI_MultiColumnTree();
    // A row height that is negative or not finite breaks the contract
    // (105/25).
    UI_MultiColumnTree(unsigned long numberOfColumns, float rowHeight);
    ~UI_MultiColumnTree() override;

    // --- node ----------------------------------------------------------------------------------
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return true; }
    bool UI_WantsKeyboardFocus() const override;
    bool UI_GainKeyboardFocusFromAdvance() override;
    bool UI_WantsDragDropEvents() const override;
    bool UI_HandleDragEnter(PointT<float> point, ui::OS_ReceiveData& data, long& effect) override;
    bool UI_HandleDragOver(PointT<float> point, ui::OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave() override;
    bool UI_HandleDrop(PointT<float> point, ui::OS_ReceiveData& data, long& effect) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

    // --- set-up --------------------------------------------------------------------------------
    // Makes the content view and the scroll view (built with the flags);
    // rows can be added from then on. A second call is refused (105/25).
    virtual void Init(Flags<unsigned long> scrollViewFlags);
    // The header row's constructor calls this. A header that another
    // container holds breaks the contract (105/25).
    void SetHeaderRow(intrusive_ptr<UI_MultiColumnTreeHeaderRow> header);
    intrusive_ptr<UI_MultiColumnTreeHeaderRow> GetHeaderRow() const;
    intrusive_ptr<UI_ScrollView> GetScrollView() const;
    intrusive_ptr<ui::UI_SubView> GetContentView() const;

    // --- options -------------------------------------------------------------------------------
    // Finite and not negative (105/25).
    void SetRowHeight(float height);
    float GetRowHeight() const { return mRowHeight; }
    unsigned long GetNumberOfColumns() const { return mNumberOfColumns; }
    void SetDrawGridLines(bool horizontal, bool vertical);
    bool GetDrawHorizontalGridLines() const { return mDrawHorizontalGridLines; }
    bool GetDrawVerticalGridLines() const { return mDrawVerticalGridLines; }
    void SetSupportUserSelectableRows(bool support) { mSupportUserSelectableRows = support; }
    bool GetSupportUserSelectableRows() const { return mSupportUserSelectableRows; }
    void SetSupportNoneSelected(bool support) { mSupportNoneSelected = support; }
    bool GetSupportNoneSelected() const { return mSupportNoneSelected; }
    void SetSupportDeselectAllOnEmptyTreeClick(bool support) { mSupportDeselectAllOnEmptyTreeClick = support; }
    bool GetSupportDeselectAllOnEmptyTreeClick() const { return mSupportDeselectAllOnEmptyTreeClick; }
    void SetSupportMultipleSelections(bool support) { mSupportMultipleSelections = support; }
    bool GetSupportMultipleSelections() const { return mSupportMultipleSelections; }
    void SetSupportNonArrowKeysToSelectRow(bool support) { mSupportNonArrowKeysToSelectRow = support; }
    bool GetSupportNonArrowKeysToSelectRow() const { return mSupportNonArrowKeysToSelectRow; }
    void ShowDragFeedback(bool show);
    bool GetShowDragFeedback() const { return mShowDragFeedback; }
    void SetIndicateFocus(bool indicate);
    bool GetIndicateFocus() const { return mIndicateFocus; }
    virtual void SetWantsKeyboardFocus(bool wants) { mWantsKeyboardFocus = wants; }
    bool GetWantsKeyboardFocus() const { return mWantsKeyboardFocus; }
    void SetAllowChildren(bool allow) { mAllowChildren = allow; }
    bool GetAllowChildren() const { return mAllowChildren; }

    // --- callbacks (each setter replaces; the list setters add) --------------------------------
    void SetRowSortingFunction(const RowSortingFunctionP& f) { mRowSortingFunction = f; }
    void SetCellSortDataFunction(const CellSortDataFunctionP& f) { mCellSortDataFunction = f; }
    void SetRowContextMenuCallback(const RowContextMenuFunctionP& f) { mRowContextMenuCallback = f; }
    void SetDrawCellOfRowCallback(const DrawCellOfRowFunctionP& f) { mDrawCellOfRowCallback = f; }
    void SetDrawTreeBackgroundCallback(const DrawTreeBackgroundFunctionP& f) { mDrawTreeBackgroundCallback = f; }
    void SetSelectedRowsBeingDraggedCallback(const SelectedRowsBeingDraggedFunctionP& f)
    {
        mSelectedRowsBeingDraggedCallback = f;
    }
    void SetDropSupportCallback(const DropSupportFunctionP& f) { mDropSupportCallback = f; }
    void SetConstrainHitDetectAreaOfCellCallback(const ConstrainHitDetectAreaOfCellFunctionP& f)
    {
        mConstrainHitDetectAreaOfCellCallback = f;
    }
    void SetRowDisclosureChangedCallback(const RowDisclosureChangedFunctionP& f) { mRowDisclosureChangedCallback = f; }
    void SetRowSelectionColorCallback(const RowSelectionColorFunctionP& f) { mRowSelectionColorCallback = f; }
    void SetRowsSelectionChangedCallback(const RowsSelectionChangedFunctionP& f) { mRowsSelectionChanged.Add(f); }
    void SetRowDoubleClickedCallback(const RowDoubleClickedFunctionP& f) { mRowDoubleClicked.Add(f); }
    void SetRowVisibilityChangedCallback(const RowVisibilityChangedFunctionP& f) { mRowVisibilityChanged.Add(f); }
    RowDisclosureChangedFunctionP GetRowDisclosureChangedCallback() const { return mRowDisclosureChangedCallback; }
    RowSelectionColorFunctionP GetRowSelectionColorCallback() const { return mRowSelectionColorCallback; }

    // --- rows ----------------------------------------------------------------------------------
    // Null when the row could not be added (before Init).
    RowP CreateAndAppendRow(RowP parent, bool deferLayout);
    RowP CreateAndInsertRow(RowP parent, RowP after, bool deferLayout);
    // The index among the parent's children (or the top-level rows); -1 for
    // a null row, before Init, or (inserting) an after row that is not
    // there. A row that the tree already holds, or one of the parent's
    // ancestors, breaks the contract (105/25): it would be listed twice or
    // make a loop.
    long AppendRow(RowP row, RowP parent, bool deferLayout);
    long InsertRow(RowP row, RowP parent, RowP after, bool deferLayout);
    // The removed row and its descendants leave the selection.
    void RemoveRow(RowP row, bool topLevelOnly);
    // Each direct child with its descendants leaves the selection (one
    // notification per child that was selected or had selected rows, unless
    // silent); then the row's subtree is taken apart.
    void RemoveChildRows(RowP row, bool silent);
    virtual void RemoveAllRows();
    // With descendants, every row under the top-level rows counts too.
    unsigned long CountRows(bool includeDescendants) const;
    RowP GetRow(unsigned long index) const;
    long GetRowIndex(RowP row) const;

    void OpenRow(RowP row);
    void CloseRow(RowP row);
    bool IsRowOpen(RowP row) const;
    // A null row breaks the contract (105/25).
    void SetRowHasCustomChild(RowP row, bool hasCustomChild, float height);

    const RowList& GetOpenedRows() const { return mOpenedRows; }
    bool IsRowVisible(RowP row) const;
    float GetOpenedRowsHeight(bool& hasOpenCustomChild) const;
    float GetOpenedRowsFirstColumnMinWidth() const;
    void ComputeOpenedRowsList();
    void FillOpenedRows(RowP row);
    RowP GetPreviousOpenedRow(RowP row) const;
    RowP GetNextOpenedRow(RowP row) const;
    void SetRowCustomChildWidths(float width);
    // Scrolls to the row's column-0 cell as the last drawing pass placed it
    // (the top, for a row never drawn).
    void ScrollRowIntoView(RowP row);
    // A ready-made painter for the draw-cell callback: the text in the tree
    // cells' font and colour, 11 units, left-aligned 5 units in, cut with an
    // ellipsis, clipped to the cell. The context's state is left as it was.
    static void DrawCellString(pinxel::Pinxel* context, const RectT<float>& cell, const UTF16String& text);

    // --- selection -----------------------------------------------------------------------------
    void SelectRow(RowP row, bool exclusive, bool silent);
    void DeselectRow(RowP row, bool all, bool silent);
    void SelectAllRows(bool silent);
    void DeselectAllRows(bool silent);
    void GetSelectedRows(RowList& out) const { out = mSelectedRows; }
    bool IsRowSelected(RowP row) const;
    bool IsAnyRowSelected() const { return !mSelectedRows.empty(); }
    void SelectRowsLogicallyOnMouseDown(RowP row, Flags<unsigned char> modifiers);
    void SelectRowsLogicallyOnMouseUp(RowP row, Flags<unsigned char> modifiers);
    bool HandleArrowKeysToSelectRow(const ui::KeyboardEvent& event);
    bool HandleNonArrowKeysToSelectRow(const ui::KeyboardEvent& event);

    // --- sorting -------------------------------------------------------------------------------
    void SortTree();
    void SortTreeOnly();
    void SortOpenedRows(RowP row);
    UTF16String GetCellSortData(RowP row, unsigned long column) const;

    // --- columns (the header row drives these) -------------------------------------------------
    // 0 for a column out of range.
    float GetColumnWidth(unsigned long column) const;
    void SetColumnWidth(unsigned long column, float width);
    void SetNumberOfColumns(unsigned long count);
    // Puts the column at from before the one at to (all bits set: at the
    // end), with its width and every visible row's cells. From and to must
    // be columns (or to all bits set; 105/25, nothing changed); from equal to
    // to changes nothing.
    void MoveColumn(unsigned long from, unsigned long to);
    // Takes the column at the display index out with its width and every
    // visible row's cell and cell view; the columns right of it move one to
    // the left. An index out of range breaks the contract (105/25).
    void RemoveColumn(unsigned long index);

    // --- layout and drawing --------------------------------------------------------------------
    virtual void UpdateSize(const RectT<float>& rect);
    virtual void LayoutRows();
    void UI_Draw(pinxel::Pinxel* context) const override;
    virtual void DrawBackground(pinxel::Pinxel* context) const;
    virtual void DrawFrame(pinxel::Pinxel* context) const;

    // --- notifications (a derived tree may intercept them) -------------------------------------
    virtual void DoRequestDrawCellOfRow(pinxel::Pinxel* context, UI_MultiColumnTreeRow* row, unsigned long column,
                                        RectT<float> rect) const;
    virtual bool DoRequestDrawTreeBackground(pinxel::Pinxel* context, RectT<float> rect) const;
    virtual void NotifyOfRowVisibilityChanged(RowP row);
    virtual void NotifyOfSelectionChanged(RowList previousSelection);
    virtual void NotifyOfRowDoubleClicked(RowP row, const PointT<float>& position, Flags<unsigned char> modifiers);
    virtual bool NotifyOfRowContextMenu(RowP row, const PointT<float>& position, ui::UI_Node& node);
    virtual void NotifySelectedRowsBeingDragged(const ui::MouseEvent& event);
    virtual bool NotifyDropSupport(DropAction action, DropSupportData* data);
    virtual void RequestConstrainedHitDetectAreaOfCell(RowP row, unsigned long column, RectT<float>& area);

    // Counts every change of the rows' structure; a pass that calls out
    // compares it before and after, and stops when a listener changed the
    // tree.
    unsigned long GetStructureStamp() const { return mStructureStamp; }

protected:
    friend class IterateOpenedRows;
    friend class UI_MultiColumnTreeHeaderRow;
    friend class UI_MultiColumnTreeInnerView;

    bool GetToggledOnMouseDown() const { return mToggledOnMouseDown; }
    const RowList& GetVisibleRows() const { return mVisibleRows; }
    // A drawing pass hands over the rows it found in view, in display order;
    // IsRowVisible answers from this list.
    void ReplaceVisibleRows(const RowList& rows) { mVisibleRows = rows; }

private:
    typedef std::unordered_map<const UI_MultiColumnTreeRow*, RowList::iterator> RowPlaces;

    void InvalidateContent();
    void RefreshBelow();
    // The none-selected rule: with "none selected" off and nothing selected,
    // the row becomes the selection.
    void SelectWhenNoneSelected(RowP row);
    // Takes the row and every row under it out of the selection, silently;
    // true when any was selected.
    bool EraseSubtreeFromSelection(UI_MultiColumnTreeRow* row);
    void EraseFromSelection(RowPlaces::iterator place);
    void AppendToSelection(const RowP& row);
    void ClearSelection();
    // The opened rows by position, with each row's position, built when
    // first asked for after a change of that list.
    const std::vector<UI_MultiColumnTreeRow*>& OpenedVector() const;
    // Gives each row of the opened vector its position and a new listing
    // number.
    void StampOpenedRows() const;
    static unsigned long long NewListing();
    long OpenedPosition(const UI_MultiColumnTreeRow* row) const;
    // Where the opened row at the position starts in the content: every row
    // above takes its height and one pixel, an open custom child its height
    // and one more.
    float OpenedRowTop(std::size_t position) const;
    // The position of the first opened row that reaches down to y or below
    // (the count of opened rows when none does).
    std::size_t FirstOpenedRowReaching(float y) const;
    void ShiftRange(const RowP& clicked);
    // Sorts one list of siblings in place, stably; false when a listener
    // changed the tree meanwhile (the list is then left as it is).
    bool SortSiblings(RowList& rows);
    // Sorts the children of every open row under these rows.
    void SortOpenSubtrees(const RowList& rows);
    void RemoveCellViewsOf(UI_MultiColumnTreeRow& row, unsigned long column);
    bool HeldByTree(const UI_MultiColumnTreeRow* row) const;
    // True when row is the ancestor or one of its descendants.
    static bool IsAncestorOrSelf(const UI_MultiColumnTreeRow* ancestor, const UI_MultiColumnTreeRow* row);

    intrusive_ptr<TreeScrollView> mScrollView;
    intrusive_ptr<UI_MultiColumnTreeInnerView> mContentView;
    RowSortingFunctionP mRowSortingFunction;
    CellSortDataFunctionP mCellSortDataFunction;
    SharedFunctions<RowsSelectionChangedFunctionP> mRowsSelectionChanged;
    SharedFunctions<RowDoubleClickedFunctionP> mRowDoubleClicked;
    RowContextMenuFunctionP mRowContextMenuCallback;
    DrawCellOfRowFunctionP mDrawCellOfRowCallback;
    DrawTreeBackgroundFunctionP mDrawTreeBackgroundCallback;
    SharedFunctions<RowVisibilityChangedFunctionP> mRowVisibilityChanged;
    SelectedRowsBeingDraggedFunctionP mSelectedRowsBeingDraggedCallback;
    DropSupportFunctionP mDropSupportCallback;
    ConstrainHitDetectAreaOfCellFunctionP mConstrainHitDetectAreaOfCellCallback;
    RowDisclosureChangedFunctionP mRowDisclosureChangedCallback;
    RowSelectionColorFunctionP mRowSelectionColorCallback;
    bool mSupportUserSelectableRows;
    bool mSupportMultipleSelections;
    bool mSupportNoneSelected;
    bool mSupportDeselectAllOnEmptyTreeClick;
    bool mSupportNonArrowKeysToSelectRow;
    bool mShowDragFeedback;
    bool mIndicateFocus;
    bool mWantsKeyboardFocus;
    bool mAllowChildren;
    unsigned long mNumberOfColumns;
    float mRowHeight;
    std::vector<float> mColumnWidths;
    bool mDrawHorizontalGridLines;
    bool mDrawVerticalGridLines;
    bool mToggledOnMouseDown;
    RowList mTopLevelRows;
    RowList mSelectedRows;
    RowList mOpenedRows;
    RowList mVisibleRows;
    intrusive_ptr<UI_MultiColumnTreeHeaderRow> mHeaderRow;

    // Where each selected row stands in the selected list: membership and
    // removal without walking the list.
    RowPlaces mSelectedPlaces;
    // The top-level rows as a set: whether the tree holds a row, without a
    // walk of the list.
    std::unordered_set<const UI_MultiColumnTreeRow*> mTopLevelSet;
    mutable std::vector<UI_MultiColumnTreeRow*> mOpenedVector;
    // The number the rows of the opened vector were stamped with (each
    // row's position is kept in the row).
    mutable unsigned long long mOpenedListing;
    // Set when a row stands twice in the opened vector.
    mutable bool mOpenedRepeats;
    mutable bool mOpenedIndexValid;
    // The opened rows with an open custom child, by position, with the
    // extra height each adds: rows in view are found without a walk.
    mutable std::vector<std::pair<std::size_t, float>> mOpenCustomChildren;
    unsigned long mStructureStamp;
    // Above 0 while a list of rows is being sorted.
    int mSortDepth;
};

typedef intrusive_ptr<UI_MultiColumnTree> UI_MultiColumnTreeP;

} // namespace controls
} // namespace zarnui
