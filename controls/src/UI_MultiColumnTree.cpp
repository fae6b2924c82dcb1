/*
 * Shows nested rows in columns inside a scroll view and lets the user select them by click,
 * marquee and keyboard. The open part of the tree is flattened into a listing, and painting, hit
 * testing and key steps work from positions in it. A change of rows raises a stamp, rebuilds the
 * listing and lays out the content; the next paint walks the rows in view, stores their cell
 * rectangles and makes or drops their views. Host callbacks run in the middle of this and may
 * change the rows, so the walks compare the stamp and give up when it has moved.
 */
#include "UI_MultiColumnTree.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "OS_Event.h"
#include "OS_ModifierKeys.h"
#include "OS_Window.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "TextUtils.h"
#include "UI_ControlMessages.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_MultiColumnTreeHeaderRow.h"
#include "UI_NodeCasts.h"
#include "UI_NodeManager.h"
#include "UI_TextEdit.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zarnui {
namespace controls {

namespace {

typedef UI_MultiColumnTree::RowP RowP;
typedef UI_MultiColumnTree::RowList RowList;

// As the target of MoveColumn this means behind the last column.
const unsigned long kEnd = 0xFFFFFFFFul;
const float kDefaultWidth = 70.0f;
// The content keeps this size when it has nothing else to show.
const float kEmptyContentSize = 10.0f;
// Each nesting level moves column 0's cells this far right; top-level rows
// of a tree that allows children start there too, leaving the triangle room.
const float kIndentStep = 20.0f;

// Theme colours of the content.
enum : unsigned {
    kFrameColour = 232,
    kBackgroundColour = 233,
    kSelectionColour = 234,
    kGridColour = 236,
    kRowHighlightColour = 240,
    kFocusFrameColour = 161,
    kDragFrameColour = 244,
    kDragInnerFrameColour = 245,
    kChildRowColour = 246
};

// With 0.5 the rectangle (0, 0, 100, 50) becomes (0.5, 0.5, 99, 49), so a stroke one unit wide
// covers exactly the outermost pixels inside the old rectangle.
RectT<float> InsetBy(const RectT<float>& r, float by)
{
    return RectT<float>(r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by);
}

void StrokeRect(pinxel::Pinxel* context, const RectT<float>& r, unsigned colour)
{
    pinxel::PathP path(context->GetSupplier());
    path->AddRect(r);
    pinxel::PenP pen(context->GetSupplier(), ui::GetColor(colour), 1.0f);
    context->GetSurface()->StrokePath(*pen, *path);
}

// Starts at the node itself and climbs its parents; null answers false. The mouse and keyboard
// handlers ask this first, so that an editor inside a cell keeps its own clicks and keys.
bool IsInsideTextEdit(const ui::UI_Node* node)
{
    for (; node; node = node->UI_GetParentNode())
        if (dynamic_cast<const UI_TextEdit*>(node))
            return true;
    return false;
}

} // namespace

// --- TreeScrollView -------------------------------------------------------------------------------

TreeScrollView::TreeScrollView(Flags<unsigned long> flags, intrusive_ptr<ui::UI_SubView> content)
    : UI_ScrollView(flags, content)
{
}

TreeScrollView::~TreeScrollView() {}

// The header is a child of the tree, not of the scrolled content, so it needs a repaint of its own
// whenever the scroll moves. The base runs first, so that the new transform is in place by then.
void TreeScrollView::SetTransformMatrixFromScroll()
{
    UI_ScrollView::SetTransformMatrixFromScroll();
    if (mHeaderView)
        mHeaderView->UI_Invalidate(nullptr);
}

// With a view from 100 to 150, a rectangle starting at 80 gives dy = 20 and one from 140 to 160
// gives -10: a positive offset moves the content down. A rectangle wholly in view gives 0. The
// horizontal scroll stays as it is.
void TreeScrollView::ScrollIntoViewVertically(const RectT<float>& rect, bool updateNow)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    const RectT<float> v = GetViewedContentRectF();
    float dy = 0;
    if (rect.top < v.top)
        dy = v.top - rect.top;
    else if (rect.top + rect.height > v.top + v.height)
        dy = (v.top + v.height) - (rect.top + rect.height);
    OffsetScroll(PointT<float>(0, dy), nullptr, nullptr, updateNow);
}

// --- UI_MultiColumnTreeInnerView -------------------------------------------------------------------

UI_MultiColumnTreeInnerView::UI_MultiColumnTreeInnerView(UI_MultiColumnTree* tree)
    : mTree(tree), mScrollView(nullptr), mTriangleHidden(false), mDragArmed(false), mMarqueeShown(false),
      mMarqueeRect(0, 0, 0, 0),
      mTriangleHandler(ui::MakeMessageHandler(&UI_MultiColumnTreeInnerView::DisclosureTriangleChanged, this))
{
}

UI_MultiColumnTreeInnerView::~UI_MultiColumnTreeInnerView() {}

// --- IterateOpenedRows ----------------------------------------------------------------------------

// One pass over the opened rows in view: it paints them (draw), finds the
// row under a point (hit test) and places cells and views as it goes. Rows
// above the view are skipped by arithmetic, and the pass ends below it, so
// its cost follows the rows on screen, not the rows in the tree.
class IterateOpenedRows {
public:
    // Only kDraw has a drawing context, stores cell rectangles and updates the visible rows. The
    // other two modes ask the host which area of a cell counts and leave the tree's state alone.
    enum Mode { kDraw = 0, kHitTest = 1, kMarquee = 2 };

    // Each constructor makes the whole pass before it returns, and the object then only holds the
    // results. Since Run is called during construction, an override in a derived class would not
    // be reached.
    IterateOpenedRows(UI_MultiColumnTreeInnerView* view, pinxel::Pinxel* context)
        : mMode(kDraw), mView(view), mContext(context)
    {
        Run();
    }
    IterateOpenedRows(UI_MultiColumnTreeInnerView* view, const PointT<float>& point)
        : mMode(kHitTest), mView(view), mContext(nullptr), mPoint(point)
    {
        Run();
    }
    IterateOpenedRows(UI_MultiColumnTreeInnerView* view, const RectT<float>& marquee)
        : mMode(kMarquee), mView(view), mContext(nullptr), mMarqueeRect(marquee)
    {
        Run();
    }
    virtual ~IterateOpenedRows() {}

    RowP GetFoundRow() const { return mFoundRow; }
    // The rows under the marquee and the selected rows out of view, in
    // display order; false when a callback changed the rows meanwhile.
    bool GetRowsInRect(RowList& out) const
    {
        out = mRowsInMarquee;
        return !mAborted;
    }

protected:
    virtual void Run();
    virtual void UpdateIndent(const std::vector<UI_MultiColumnTreeRow*>& opened, std::size_t position);
    virtual void DrawSelectedRowBackground();
    virtual void DrawVerticalGridLine(bool atCellLeft);
    virtual void DrawRowLines();
    virtual void DrawLastRowLine(float total);
    virtual void ProcessCell(unsigned long column);
    virtual void UpdateVisibleRows(const RowList& rows);
    virtual void DrawChildRowBackground();

private:
    // Compares with the stamp taken at the start of the pass. It is asked after each call that can
    // reach the host, because the listing and the positions in it may be different afterwards.
    bool Changed() const { return mTree->GetStructureStamp() != mStamp; }
    void FillRowBackground(const pinxel::ColorRGBA& colour);
    void AddLine(pinxel::PathP& path, float x0, float y0, float x1, float y1);
    void MakeTriangle();

    RowP mFoundRow;
    Mode mMode;
    UI_MultiColumnTreeInnerView* mView;
    pinxel::Pinxel* mContext;
    PointT<float> mPoint;
    // mStop ends the walk because the answer is known, as on a hit. mAborted says that the rows
    // changed underneath and that what was gathered is incomplete.
    bool mStop = false;
    bool mAborted = false;
    RectT<float> mViewRect;
    RectT<float> mVisibleRect;
    // The grid lines of the pass go into these and are filled at its end,
    // in one call each.
    pinxel::PathP mGridPath;
    pinxel::PathP mHighlightPath;
    bool mGridLines = false;
    bool mHighlightLines = false;
    // The rows above the current one, outermost first. Its size and mIndent change together, 20
    // units for each entry.
    std::vector<UI_MultiColumnTreeRow*> mAncestors;
    float mIndent = 0;
    UI_MultiColumnTree* mTree = nullptr;
    unsigned long mStamp = 0;
    float mCellX = 0;
    float mRowY = 0;
    bool mRowVisible = false;
    bool mRowSelected = false;
    bool mChildRow = false;
    RowP mCurrentRow;
    RectT<float> mCellRect;
    bool mAnyRowVisible = false;
    RectT<float> mMarqueeRect;
    RowList mRowsInMarquee;
    // A row meets the marquee once for each of its cells; this set lets it into the result a
    // single time.
    std::unordered_set<const UI_MultiColumnTreeRow*> mInMarquee;
    // The rows the marquee pass saw in view. A selected row missing here is scrolled out, not left
    // out by the band.
    std::unordered_set<const UI_MultiColumnTreeRow*> mWalkedVisible;
};

// Starts at the first row that reaches the view and carries the row's top, the cell's left and the
// indent along from row to row. Cells in view go to ProcessCell, whatever the mode. Afterwards a
// marquee pass puts its rows in display order, while a draw pass fills the collected lines and
// brings the views up to date.
void IterateOpenedRows::Run()
{
    mTree = mView->mTree;
    if (!mTree)
        return;
    mStamp = mTree->GetStructureStamp();
    mViewRect = mView->UI_GetLocalRectF(false);
    // Without a scroll view the whole content counts as visible.
    mVisibleRect = mView->mScrollView ? mView->mScrollView->GetViewedContentRectF() : mViewRect;
    if (mMode == kDraw) {
        mGridPath = pinxel::PathP(mContext->GetSupplier());
        mHighlightPath = pinxel::PathP(mContext->GetSupplier());
    }
    const float rowHeight = mTree->GetRowHeight();
    const float baseIndent = mTree->GetAllowChildren() ? kIndentStep : 0.0f;
    const unsigned long columns = mTree->GetNumberOfColumns();
    const std::vector<UI_MultiColumnTreeRow*>& opened = mTree->OpenedVector();

    // With rows 18 high, each takes 19 units. For a view starting at 100, row 4 ends at 94 and row
    // 5 at 113, so the walk begins at position 5 with a top of 95. A view below the last row gives
    // the size of the listing and the loop does not run.
    std::size_t position = mTree->FirstOpenedRowReaching(mVisibleRect.top);
    mRowY = mTree->OpenedRowTop(position);
    // The walk joins the rows where the view begins: the open rows above
    // the first one make its indent.
    if (position < opened.size()) {
        UI_MultiColumnTreeRow* p = UI_MultiColumnTreeInnerView::ParentOf(opened[position]);
        for (; p; p = UI_MultiColumnTreeInnerView::ParentOf(p))
            mAncestors.push_back(p);
        std::reverse(mAncestors.begin(), mAncestors.end());
    }
    // In a tree that allows children, a row with two rows above it in the hierarchy gets 20 + 2 *
    // 20 = 60, and its first cell starts at 61.
    mIndent = baseIndent + kIndentStep * float(mAncestors.size());
    mCellX = mIndent + 1;
    RowList visibleRows;
    // The size is read at every step: a listener may rebuild the list, which
    // the structure stamp does not always show.
    for (; position < opened.size() && !mStop; ++position) {
        if (mRowY > mVisibleRect.top + mVisibleRect.height)
            break;
        // Held for this step, since a callback may take the row out of the tree while its cells
        // are still being handled.
        mCurrentRow = RowP(opened[position]);
        UI_MultiColumnTreeRow& row = *mCurrentRow;
        mRowVisible = false;
        mRowSelected = mMode == kDraw && mTree->IsRowSelected(mCurrentRow);
        mChildRow = mMode == kDraw && UI_MultiColumnTreeInnerView::ParentOf(&row) != nullptr;
        const bool openCustomChild = row.HasCustomChild() && row.IsOpen();
        const float bottom = mRowY + rowHeight + (openCustomChild ? UI_MultiColumnTreeInnerView::CustomChildHeightOf(row) : 0.0f);
        // A layout changes only the width of these views, so their place below the row is set
        // again at each paint.
        if (mMode == kDraw && row.GetCustomChild())
            row.GetCustomChild()->UI_SetLocalRectF(
                RectT<float>(0, mRowY + rowHeight, mViewRect.width, UI_MultiColumnTreeInnerView::CustomChildHeightOf(row)));
        bool backgroundDone = false;
        for (unsigned long c = 0; c < columns && !mStop && !mAborted; ++c) {
            // The indent is taken out of column 0 and does not push the others. At a width of 70,
            // an indent of 20 gives a cell from 21, 50 wide, and one of 40 a cell from 41, 30
            // wide; both end at 71 and column 1 starts at 72 in every row.
            const float start = c == 0 ? mIndent : 0.0f;
            const float width = mTree->GetColumnWidth(c);
            if (width - start > 0) {
                mCellRect = RectT<float>(mCellX, mRowY, width - start, rowHeight);
                if (mMode == kDraw)
                    UI_MultiColumnTreeInnerView::StoreCellRect(row, c, mCellRect);
                // The bottom includes an open custom child, so a row whose own cells have scrolled
                // off the top still counts as visible, and keeps its views, while its child is on
                // screen.
                if (mVisibleRect.top <= bottom && mVisibleRect.top + mVisibleRect.height >= mRowY) {
                    mRowVisible = mAnyRowVisible = true;
                    if (mMode == kMarquee)
                        mWalkedVisible.insert(&row);
                    // Painted once for each row, at its first cell in view, and before any cell so
                    // that it lies under them. Selection wins over the colour of nested rows.
                    if (!backgroundDone) {
                        backgroundDone = true;
                        if (mRowSelected)
                            DrawSelectedRowBackground();
                        else if (mChildRow)
                            DrawChildRowBackground();
                    }
                    // A column scrolled off to the side costs no callback, though its row has
                    // already been counted as visible.
                    if (mVisibleRect.left < mCellRect.left + mCellRect.width &&
                        mCellRect.left < mVisibleRect.left + mVisibleRect.width)
                        ProcessCell(c);
                }
            } else {
                DrawVerticalGridLine(true);
            }
            // This also runs for a first cell too narrow to show. With a width of 10 and an indent
            // of 20 the sum is 21 - 10 + 1 = 12, which is where column 1 begins in the other rows
            // too.
            mCellX += width - start + 1;
        }
        // A callback changed the rows: the list walked is gone. The next
        // pass starts over.
        if (mAborted || Changed()) {
            mAborted = true;
            break;
        }
        // Has to follow the cells, which decide whether the row is visible at all.
        DrawRowLines();
        UpdateIndent(opened, position);
        mCellX = mIndent + 1;
        // With rows of 18, a row advances by 19, or with an open custom child of 50 by 70.
        // OpenedRowTop must give the same distances, because the walk starts from its answer and
        // hit tests start at other positions than paints.
        mRowY += openCustomChild ? UI_MultiColumnTreeInnerView::CustomChildHeightOf(row) + rowHeight + 2 : rowHeight + 1;
        if (mMode == kDraw && mRowVisible)
            visibleRows.push_back(mCurrentRow);
    }
    if (mMode == kMarquee && !mAborted) {
        // Selected rows the walk did not see in view stay selected: a band
        // that scrolled past them must not drop them.
        RowList selected;
        mTree->GetSelectedRows(selected);
        for (const RowP& row : selected)
            if (!mWalkedVisible.count(row.get()) && mInMarquee.insert(row.get()).second)
                mRowsInMarquee.push_back(row);
        // Display order matters because SetMarquee selects in this order and the row selected last
        // is the one that the arrow keys and Shift start from. A selected row inside a closed
        // parent has position -1 and comes first; the stable sort keeps such rows in the order
        // they had.
        std::vector<std::pair<long, RowP>> ordered;
        for (const RowP& row : mRowsInMarquee)
            ordered.emplace_back(mTree->OpenedPosition(row.get()), row);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const std::pair<long, RowP>& x, const std::pair<long, RowP>& y) { return x.first < y.first; });
        mRowsInMarquee.clear();
        for (const auto& e : ordered)
            mRowsInMarquee.push_back(e.second);
    }
    if (mMode != kDraw)
        return;
    // A pass cut short cannot tell what lies on screen, so it asks for another paint. The lines
    // gathered so far are still filled below.
    if (mAborted) {
        mView->UI_Invalidate(nullptr);
    } else {
        // The position one past the end gives the place where the next row would start, hence the
        // line under the last row.
        DrawLastRowLine(mTree->OpenedRowTop(opened.size()));
    }
    pinxel::SurfaceInterface* surface = mContext->GetSurface();
    if (mGridLines) {
        pinxel::BrushP brush(mContext->GetSupplier(), ui::GetColor(kGridColour));
        surface->FillPath(*brush, *mGridPath, pinxel::kFillWinding);
    }
    if (mHighlightLines) {
        pinxel::BrushP brush(mContext->GetSupplier(), ui::GetColor(kRowHighlightColour));
        surface->FillPath(*brush, *mHighlightPath, pinxel::kFillWinding);
    }
    // A partial list would make UpdateVisibleRows hide rows that are still on screen.
    if (!mAborted)
        UpdateVisibleRows(visibleRows);
}

// Looks one row ahead and knows three cases. A child of the current row adds a level, a sibling
// changes nothing, and any other row drops levels until its parent is on top. Going from a row
// under A and B to a top-level row finds a null parent, so both levels go and the indent falls
// from 60 to 20.
void IterateOpenedRows::UpdateIndent(const std::vector<UI_MultiColumnTreeRow*>& opened, std::size_t position)
{
    if (position + 1 >= opened.size())
        return;
    const UI_MultiColumnTreeRow* next = opened[position + 1];
    UI_MultiColumnTreeRow* current = opened[position];
    const UI_MultiColumnTreeRow* nextParent = UI_MultiColumnTreeInnerView::ParentOf(next);
    if (nextParent == current) {
        mIndent += kIndentStep;
        mAncestors.push_back(current);
    } else if (nextParent != UI_MultiColumnTreeInnerView::ParentOf(current)) {
        while (!mAncestors.empty() && mAncestors.back() != nextParent) {
            mAncestors.pop_back();
            mIndent -= kIndentStep;
        }
    }
}

// Covers the width of the view, not of the columns, and only the row's own height: an open custom
// child below keeps the tree's background.
void IterateOpenedRows::FillRowBackground(const pinxel::ColorRGBA& colour)
{
    mContext->GetSurface()->FillRect(colour, RectT<float>(mVisibleRect.left, mRowY, mVisibleRect.width,
                                                          mTree->GetRowHeight()));
}

// A colour callback of the host takes the place of the theme colour and is asked anew for every
// selected row.
void IterateOpenedRows::DrawSelectedRowBackground()
{
    if (mMode != kDraw)
        return;
    const UI_MultiColumnTree::RowSelectionColorFunctionP colour = mTree->GetRowSelectionColorCallback();
    FillRowBackground(ui::GetColor(colour ? (*colour)() : ui::UI_Color(kSelectionColour)));
}

void IterateOpenedRows::DrawChildRowBackground()
{
    if (mMode == kDraw)
        FillRowBackground(ui::GetColor(kChildRowColour));
}

void IterateOpenedRows::AddLine(pinxel::PathP& path, float x0, float y0, float x1, float y1)
{
    // A line one unit wide along an axis, from the centre of a pixel to the
    // centre of another, covers both and every pixel between: as the
    // rectangle of those pixels it is filled, not stroked, which spares
    // widening the path (a stroke round every row of a screen costs
    // milliseconds), and the rectangles of one path are filled as their
    // union, each pixel once where lines cross.
    const float left = std::min(x0, x1), top = std::min(y0, y1);
    // A line from (10.5, 5.5) to (10.5, 8.5) becomes the rectangle at (10, 5), 1 wide and 4 high:
    // the pixels 5 to 8 of column 10.
    path->AddRect(RectT<float>(left - 0.5f, top - 0.5f, std::max(x0, x1) - left + 1, std::max(y0, y1) - top + 1));
}

// Usually called for the right side of a cell. One that starts at 21 and is 50 wide gets its line
// at 71.5, which fills pixel 71, the gap left before the next cell at 72.
void IterateOpenedRows::DrawVerticalGridLine(bool atCellLeft)
{
    if (mMode != kDraw || !mTree->GetDrawVerticalGridLines())
        return;
    const float x = mCellRect.left + (atCellLeft ? 0.0f : mCellRect.width) + 0.5f;
    AddLine(mGridPath, x, mCellRect.top - 0.5f, x, mCellRect.top + mCellRect.height - 0.5f);
    mGridLines = true;
}

// For a row at 19 the grid line takes pixel 18, in the gap above the row, and the highlight line
// takes pixel 19, the row's first. Each row draws the line above itself, so the one below the last
// row needs DrawLastRowLine.
void IterateOpenedRows::DrawRowLines()
{
    if (mMode != kDraw || !mRowVisible)
        return;
    const float left = mViewRect.left + 0.5f, right = mViewRect.left + mViewRect.width - 0.5f;
    if (mTree->GetDrawHorizontalGridLines()) {
        AddLine(mGridPath, left, mRowY - 0.5f, right, mRowY - 0.5f);
        mGridLines = true;
    }
    AddLine(mHighlightPath, left, mRowY + 0.5f, right, mRowY + 0.5f);
    mHighlightLines = true;
}

// Three rows of 18 give a total of 57 and a line on pixel 56, right under the last row's end.
// Nothing is drawn while that place is out of view.
void IterateOpenedRows::DrawLastRowLine(float total)
{
    if (mMode != kDraw || !mTree->GetDrawHorizontalGridLines())
        return;
    if (mVisibleRect.top < total && total <= mVisibleRect.top + mVisibleRect.height) {
        AddLine(mGridPath, mViewRect.left + 0.5f, total - 0.5f, mViewRect.left + mViewRect.width - 0.5f,
                total - 0.5f);
        mGridLines = true;
    }
}

// Makes the button when the row is painted for the first time after a layout. One that is already
// there is left alone, neither moved nor set again: LayoutRows removes the triangles whenever rows
// move, and the next paint creates them at their new places.
void IterateOpenedRows::MakeTriangle()
{
    UI_MultiColumnTreeInnerView::TriangleMap& triangles = mView->mTriangles;
    UI_MultiColumnTreeInnerView::TriangleMap::iterator it = triangles.find(mCurrentRow.get());
    // A triangle kept hidden while it handled its own change is replaced.
    if (it != triangles.end() && !it->second.second->UI_IsShown()) {
        mView->RemoveTriangleOf(mCurrentRow.get());
        it = triangles.end();
    }
    if (it != triangles.end())
        return;
    intrusive_ptr<UI_DisclosureTriangleButton> triangle(new UI_DisclosureTriangleButton);
    // The entry holds the row as well as the button, so the raw pointer used as the key stays
    // valid for as long as the entry exists.
    triangles[mCurrentRow.get()] = std::make_pair(mCurrentRow, triangle);
    mView->ChildPushBack(triangle);
    const RectT<long> image = triangle->GetImageRect();
    // The button sits in the indent left of the cell: for a top-level cell at 21 it starts at 3.
    triangle->UI_SetLocalRectF(
        RectT<float>(mCellRect.left - 18.0f, mCellRect.top + 2.0f, float(image.width), float(image.height)));
    triangle->SetValue(mCurrentRow->IsOpen() ? kButtonValueDown : kButtonValueUp);
    triangle->UI_Show(true);
    // Connected only after the value is set, so that the initial state does not arrive as a click
    // that opens or closes the row.
    triangle->NotifyWhenChanged(mView->mTriangleHandler);
    // A triangle made under the pointer (the one just clicked, after the
    // re-layout) shows its hover look at once, not at the next move.
    const PointT<long> global = ui::GetGlobalMousePosition();
    const PointT<float> p = triangle->UI_GlobalToLocalF(PointT<float>(float(global.x), float(global.y)));
    const RectT<float> bounds = triangle->UI_GetLocalRectF(false);
    if (p.x >= bounds.left && p.x < bounds.left + bounds.width && p.y >= bounds.top &&
        p.y < bounds.top + bounds.height)
        triangle->UI_UpdateMouseOverState(ui::MouseEvent(ui::MouseEvent::kActionMove, 0, 0, p,
                                                         Flags<unsigned char>(0), ui::OS_Event(), 0, 1));
}

// The one place where a pass meets the host for each cell, through the cell painting or through
// the hit area. Either call may change the rows, so the stamp is compared right after it and
// before the row is used any further.
void IterateOpenedRows::ProcessCell(unsigned long column)
{
    if (mMode == kDraw) {
        // Made before the cell is drawn and only in column 0, the one that is indented for it.
        if (column == 0 && mCurrentRow->CountChildRows() > 0)
            MakeTriangle();
        mView->DrawCell(mContext, *mCurrentRow, column, mCellRect);
        if (Changed()) {
            mAborted = true;
            return;
        }
        DrawVerticalGridLine(false);
        return;
    }
    // Starts as the whole cell; the host may replace it, and without a callback the whole cell
    // counts.
    RectT<float> area = mCellRect;
    mTree->RequestConstrainedHitDetectAreaOfCell(mCurrentRow, column, area);
    if (Changed()) {
        mAborted = mStop = true;
        return;
    }
    if (mMode == kMarquee) {
        // The overlap needs a real width and height, so a marquee that has not been drawn out yet,
        // with no area, catches no row.
        const float left = std::max(area.left, mMarqueeRect.left);
        const float right = std::min(area.left + area.width, mMarqueeRect.left + mMarqueeRect.width);
        const float top = std::max(area.top, mMarqueeRect.top);
        const float bottom = std::min(area.top + area.height, mMarqueeRect.top + mMarqueeRect.height);
        if (right - left > 0 && bottom - top > 0 && mInMarquee.insert(mCurrentRow.get()).second)
            mRowsInMarquee.push_back(mCurrentRow);
        return;
    }
    // The left and top edges belong to the area, the right and bottom ones do not. For a cell from
    // 21 to 71, a point at x = 71 lies in the gap and finds nothing.
    if (mPoint.x >= area.left && mPoint.x < area.left + area.width && mPoint.y >= area.top &&
        mPoint.y < area.top + area.height) {
        mFoundRow = mCurrentRow;
        mStop = true;
    }
}

// Compares the rows of this paint with those of the last one. Rows that left lose their views, new
// rows get theirs, and rows in both keep what they have, so that scrolling by one row touches only
// the rows at the edges.
void IterateOpenedRows::UpdateVisibleRows(const RowList& rows)
{
    // A copy, because the list is replaced next and the listeners called below may cause further
    // changes.
    const RowList before = mTree->GetVisibleRows();
    std::unordered_set<const UI_MultiColumnTreeRow*> was, now;
    for (const RowP& row : before)
        was.insert(row.get());
    for (const RowP& row : rows)
        now.insert(row.get());
    // Replaced before any listener runs, so that IsRowVisible already gives the new answer inside
    // a visibility callback.
    mTree->ReplaceVisibleRows(rows);
    for (const RowP& row : before)
        if (!now.count(row.get()))
            mView->HideRow(row, true);
    // Looks of rows out of view go, also those of rows removed meanwhile.
    for (auto it = mView->mCellLooks.begin(); it != mView->mCellLooks.end();)
        it = now.count(it->first) ? std::next(it) : mView->mCellLooks.erase(it);
    // A listener that changes the rows ends the showing: the rows not yet
    // shown leave the visible list, so that the next pass (which the change
    // asked for) shows them if they are still there.
    const unsigned long stamp = mTree->GetStructureStamp();
    // Rows are hidden before others are shown, and the loop runs over the pass's own list, which a
    // listener cannot reach.
    for (RowList::const_iterator it = rows.begin(); it != rows.end(); ++it) {
        if (was.count(it->get()))
            continue;
        if (mTree->GetStructureStamp() != stamp) {
            RowList kept;
            std::unordered_set<const UI_MultiColumnTreeRow*> dropped;
            for (RowList::const_iterator rest = it; rest != rows.end(); ++rest)
                if (!was.count(rest->get()))
                    dropped.insert(rest->get());
            for (const RowP& row : mTree->GetVisibleRows())
                if (!dropped.count(row.get()))
                    kept.push_back(row);
            mTree->ReplaceVisibleRows(kept);
            mView->UI_Invalidate(nullptr);
            return;
        }
        mView->ShowRow(*it);
    }
}

// --- UI_MultiColumnTreeInnerView: drawing and views ------------------------------------------------

void UI_MultiColumnTreeInnerView::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    UI_ClipToRect(UI_GetLocalRectF(false), context);
    // The pass places the views it draws over: it changes the view, though
    // drawing does not change what the view shows.
    UI_MultiColumnTreeInnerView* self = const_cast<UI_MultiColumnTreeInnerView*>(this);
    // The painting and visibility callbacks may let go of the tree; this keeps the view alive
    // until the paint is over.
    const intrusive_ptr<UI_MultiColumnTreeInnerView> keep(self);
    { IterateOpenedRows pass(self, context); }
    // Drawn after the pass, so that triangles and cell views it has just made or moved are part of
    // this paint. The marquee comes last and covers them.
    ui::UI_SubView::UI_Draw(context);
    if (mMarqueeShown)
        DrawMarquee(context);
}

// Paints one cell through the look kept for it. The host's painting is passed along as a callable,
// with a clip to the cell, so it runs when DrawThroughCache asks for it.
void UI_MultiColumnTreeInnerView::DrawCell(pinxel::Pinxel* context, UI_MultiColumnTreeRow& row,
                                           unsigned long column, const RectT<float>& cell)
{
    std::vector<pinxel::DrawingCacheP>& looks = mCellLooks[&row];
    if (looks.size() <= column)
        looks.resize(column + 1);
    // A pixel of room around the cell: its clip may reach the pixels its
    // edges cross.
    const long left = long(std::floor(cell.left)) - 1, top = long(std::floor(cell.top)) - 1;
    // A cell from 21 to 71 gives bounds from 20 to 72, which is 52 pixels wide.
    const RectT<long> bounds(left, top, long(std::ceil(cell.left + cell.width)) + 1 - left,
                             long(std::ceil(cell.top + cell.height)) + 1 - top);
    // The looks are reached again only through the map, which the host's
    // painting may change (a row scrolled out and its looks dropped).
    pinxel::DrawingCacheP kept = std::move(looks[column]);
    pinxel::DrawThroughCache(context, bounds, &kept, [&] {
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        UI_ClipToRect(cell, context);
        mTree->DoRequestDrawCellOfRow(context, &row, column, cell);
    });
    // Searched again instead of using the reference from above, which would dangle if the entry
    // went during the painting. If it did, the look is simply let go.
    const auto it = mCellLooks.find(&row);
    if (it != mCellLooks.end() && it->second.size() > column)
        it->second[column] = std::move(kept);
}

void UI_MultiColumnTreeInnerView::DrawMarquee(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::PathP path(context->GetSupplier());
    zarnui::GetRoundedRectPath(context->GetSupplier(), mMarqueeRect, 3.0f, &path);
    pinxel::BrushP brush(context->GetSupplier(), pinxel::ColorRGBA(0.52f, 0.52f, 0.52f, 0.5f));
    context->GetSurface()->FillPath(*brush, *path, pinxel::kFillWinding);
    pinxel::PenP pen(context->GetSupplier(), pinxel::ColorRGBA(0.84f, 0.84f, 0.84f, 0.5f), 3.0f);
    context->GetSurface()->StrokePath(*pen, *path);
}

// Runs for each move of the band. The selection is rebuilt from the rows under it without telling
// anyone, then compared with what it was, so listeners hear at most once for each move and only
// about a real change. Hiding the band leaves the selection as it stands.
void UI_MultiColumnTreeInnerView::SetMarquee(bool shown, const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    mMarqueeShown = shown;
    mMarqueeRect = rect;
    if (shown && mTree) {
        const intrusive_ptr<UI_MultiColumnTreeInnerView> keep(this);
        // Held through the hit area callbacks and the notification, either of which may drop the
        // last other reference to the tree.
        const intrusive_ptr<UI_MultiColumnTree> tree(mTree);
        RowList rows;
        bool whole;
        {
            IterateOpenedRows pass(this, rect);
            whole = pass.GetRowsInRect(rows);
        }
        // When a callback changed the rows during the pass, its result is useless and the
        // selection stays until the next move.
        if (whole) {
            RowList before;
            tree->GetSelectedRows(before);
            tree->DeselectAllRows(true);
            // In a tree with single selection each call replaces the one before, so the last row
            // in display order remains.
            const bool exclusive = !tree->GetSupportMultipleSelections();
            for (const RowP& row : rows)
                tree->SelectRow(row, exclusive, true);
            RowList after;
            tree->GetSelectedRows(after);
            std::unordered_set<const UI_MultiColumnTreeRow*> was;
            for (const RowP& row : before)
                was.insert(row.get());
            // Equal counts, and every row of the new selection found in the old one, make the two
            // sets equal, since a row is selected at most once. A different order alone is not
            // reported.
            bool same = before.size() == after.size();
            for (RowList::const_iterator it = after.begin(); same && it != after.end(); ++it)
                same = was.count(it->get()) != 0;
            if (!same)
                tree->NotifyOfSelectionChanged(std::move(before));
        }
    }
    // Needed even when the selection stayed the same, because the band itself moved or vanished.
    UI_Invalidate(nullptr);
}

// --- MarqueeSelectCapture ------------------------------------------------------------------------------

MarqueeSelectCapture::MarqueeSelectCapture(intrusive_ptr<ui::UI_Node> view, const ui::MouseEvent& initial)
    : ui::InputCapture(view, initial), mScrolledUpLast(false), mScrolledLeftLast(false)
{
}

MarqueeSelectCapture::~MarqueeSelectCapture() {}

UI_MultiColumnTreeInnerView* MarqueeSelectCapture::GetInnerView() const
{
    return CheckedCast<UI_MultiColumnTreeInnerView>(GetNode().get(), kInvalidTypeConversionKey,
                                                    zarncore::config::kFacilityUtility, 21);
}

void MarqueeSelectCapture::Begin()
{
    mScrolledUpLast = false;
    mScrolledLeftLast = false;
}

// Only the band goes; the rows selected during the drag stay selected.
void MarqueeSelectCapture::End() { GetInnerView()->SetMarquee(false, RectT<float>(0, 0, 0, 0)); }

// Scrolls the view after the pointer, then hands the new band to SetMarquee. The answer is false
// in every case, also for a move that was used.
bool MarqueeSelectCapture::DoMouseEvent(const ui::MouseEvent& event)
{
    if (event.GetAction() != ui::MouseEvent::kActionMove)
        return false;
    UI_MultiColumnTreeInnerView* view = GetInnerView();
    const intrusive_ptr<UI_MultiColumnTreeInnerView> keep(view);
    const PointT<float>& start = GetInitialMouseEvent().GetPosition();
    const PointT<float>& at = event.GetPosition();
    // SetMarquee requires a finite rectangle, so such a point is dropped here before it can break
    // that contract.
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
        return false;
    // Puts the corners in order whichever way the drag goes: a start at (50, 80) and a pointer at
    // (20, 100) give (20, 80) and (50, 100).
    const PointT<float> p0(std::min(start.x, at.x), std::min(start.y, at.y));
    const PointT<float> p1(std::max(start.x, at.x), std::max(start.y, at.y));
    if (TreeScrollView* scroll = view->GetScrollView()) {
        // Within 2 units of an edge or past it, the view follows the band.
        RectT<float> r = scroll->GetViewedContentRectF();
        const float below = p1.y - (r.top + r.height) - 2;
        // The flag matters once the band is taller than the view. Take a start at 250 and a view
        // from 200 to 300: a pointer at 100 scrolls the view to 100 to 200 and sets it. The band's
        // lower end is now 48 units beyond the limit, but the next move up still scrolls up and
        // does not jump back to the start.
        if (below > 0 && !mScrolledUpLast) {
            r.top += below;
            scroll->ScrollIntoView(r, true);
            mScrolledUpLast = false;
        } else if (r.top - p0.y > -2) {
            // Keeps a pointer above the content from asking for a place before its beginning.
            r.top = std::max(0.0f, p0.y);
            scroll->ScrollIntoView(r, true);
            mScrolledUpLast = true;
        } else {
            mScrolledUpLast = false;
        }
        // Read again, because the vertical step above may have moved the view. The horizontal part
        // then follows the same rules with its own flag.
        r = scroll->GetViewedContentRectF();
        const float right = p1.x - (r.left + r.width) - 2;
        if (right > 0 && !mScrolledLeftLast) {
            r.left += right;
            scroll->ScrollIntoView(r, true);
            mScrolledLeftLast = false;
        } else if (r.left - p0.x > -2) {
            r.left = std::max(0.0f, p0.x);
            scroll->ScrollIntoView(r, true);
            mScrolledLeftLast = true;
        } else {
            mScrolledLeftLast = false;
        }
    }
    // Comes after the scrolling, since the marquee pass looks at the rows in view and should meet
    // the ones just uncovered.
    view->SetMarquee(true, RectT<float>(p0.x, p0.y, p1.x - p0.x, p1.y - p0.y));
    return false;
}

// Gives a row that came into view one cell view for each column, at the rectangles the paint has
// stored, and a view for its custom child. The listener is told last and finds them all in place.
void UI_MultiColumnTreeInnerView::ShowRow(const RowP& row)
{
    const unsigned long columns = mTree ? mTree->GetNumberOfColumns() : 0;
    for (unsigned long i = 0; i < columns; ++i) {
        intrusive_ptr<CellView> cell(new CellView(row.get()));
        row->SetCellView(i, cell);
        ChildPushBack(cell);
        cell->UI_SetLocalRectF(row->GetCellRect(i));
        cell->UI_Show(true);
    }
    // Made for a closed row too, but not shown; OpenRow and CloseRow then only switch it.
    if (row->HasCustomChild()) {
        intrusive_ptr<ui::UI_SubView> custom(new ui::UI_SubView);
        row->SetCustomChild(custom);
        ChildPushBack(custom);
        const float top = row->GetCellRect(0).top + (mTree ? mTree->GetRowHeight() : 0.0f);
        custom->UI_SetLocalRectF(RectT<float>(0, top, UI_GetLocalRectF(false).width, row->GetCustomChildHeight()));
        custom->UI_Show(row->IsOpen());
    }
    if (mTree)
        mTree->NotifyOfRowVisibilityChanged(row);
}

// Undoes ShowRow and also removes the row's triangle. The listener hears of it after the views are
// gone, and IsRowVisible tells it which of the two changes happened.
void UI_MultiColumnTreeInnerView::HideRow(const RowP& row, bool notify)
{
    RemoveTriangleOf(row.get());
    // The column numbers are gathered first, so that the loop below does not walk the map while
    // PopCellView works on it.
    std::vector<unsigned long> columns;
    for (const auto& e : row->mCellViews)
        columns.push_back(e.first);
    for (unsigned long column : columns) {
        // A host may have moved the view to another container by now, so it is taken out only
        // where it is still a child here.
        const intrusive_ptr<ui::UI_SubView> view = row->PopCellView(column);
        if (view && view->UI_GetParentContainer() == this)
            ChildRemove(view);
    }
    if (const intrusive_ptr<ui::UI_SubView> custom = row->GetCustomChild()) {
        row->SetCustomChild(nullptr);
        if (custom->UI_GetParentContainer() == this)
            ChildRemove(custom);
    }
    if (notify && mTree)
        mTree->NotifyOfRowVisibilityChanged(row);
}

// Null, among others, for a row that has not been painted since the last layout.
intrusive_ptr<UI_DisclosureTriangleButton>
UI_MultiColumnTreeInnerView::GetDisclosureTriangle(const UI_MultiColumnTreeRow* row) const
{
    TriangleMap::const_iterator it = mTriangles.find(row);
    return it == mTriangles.end() ? intrusive_ptr<UI_DisclosureTriangleButton>() : it->second.second;
}

// The local pointer keeps the button alive between leaving the map and leaving the children.
void UI_MultiColumnTreeInnerView::RemoveTriangleOf(const UI_MultiColumnTreeRow* row)
{
    TriangleMap::iterator it = mTriangles.find(row);
    if (it == mTriangles.end())
        return;
    const intrusive_ptr<UI_DisclosureTriangleButton> triangle = it->second.second;
    mTriangles.erase(it);
    if (triangle->UI_GetParentContainer() == this)
        ChildRemove(triangle);
}

// Called by each layout. A click on a triangle leads here too, by way of
// DisclosureTriangleChanged, OpenRow or CloseRow, and LayoutRows, while that same button is still
// at work. This one is only hidden, and MakeTriangle replaces it at the next paint.
void UI_MultiColumnTreeInnerView::RemoveDisclosureTriangles()
{
    for (TriangleMap::iterator it = mTriangles.begin(); it != mTriangles.end();) {
        const intrusive_ptr<UI_DisclosureTriangleButton> triangle = it->second.second;
        if (triangle == mCurrentTriangle) {
            // Still sending its change: it stays until the next pass.
            triangle->UI_Show(false);
            mTriangleHidden = true;
            ++it;
            continue;
        }
        it = mTriangles.erase(it);
        if (triangle->UI_GetParentContainer() == this)
            ChildRemove(triangle);
    }
}

// Opens or closes the row to match the button, then tells the host, which therefore finds the rows
// already listed and laid out.
void UI_MultiColumnTreeInnerView::DisclosureTriangleChanged(UI_ButtonChangedMessage* message)
{
    if (!mTree || !message)
        return;
    const UI_ControlView* sender = message->GetControl();
    // One handler serves all the triangles, so the sender is looked for among them; a message from
    // a button no longer in the map is ignored.
    TriangleMap::iterator it = mTriangles.begin();
    while (it != mTriangles.end() && it->second.second.get() != sender)
        ++it;
    if (it == mTriangles.end())
        return;
    const intrusive_ptr<UI_MultiColumnTreeInnerView> keep(this);
    // Row and button are copied out here, because the layout that follows may erase entries and
    // the iterator is not used again.
    const RowP row = it->second.first;
    mCurrentTriangle = it->second.second;
    const bool open = mCurrentTriangle->GetValue() == kButtonValueDown;
    if (open)
        mTree->OpenRow(row);
    else
        mTree->CloseRow(row);
    // Asked again, since the tree's destructor clears this pointer and a listener may have let the
    // tree go.
    if (mTree) {
        const UI_MultiColumnTree::RowDisclosureChangedFunctionP callback = mTree->GetRowDisclosureChangedCallback();
        if (callback)
            (*callback)(row, open);
    }
    // From here on the button counts as any other, and the next layout removes it in the normal
    // way.
    mCurrentTriangle.reset();
}

// --- UI_MultiColumnTreeInnerView: hit testing and the mouse ----------------------------------------

RowP UI_MultiColumnTreeInnerView::FindRowAt(const PointT<float>& point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return RowP();
    const intrusive_ptr<UI_MultiColumnTreeInnerView> keep(this);
    // The pass covers only rows in view, so a point in a row that is scrolled out finds nothing.
    IterateOpenedRows pass(this, point);
    return pass.GetFoundRow();
}

// The row may be null, for a click on empty space, and the host is asked all the same.
bool UI_MultiColumnTreeInnerView::ShowRowContextMenu(const PointT<float>& point, ui::UI_Node& node)
{
    if (!mTree)
        return false;
    const RowP row = FindRowAt(point);
    // FindRowAt may call the host, so both pointers are looked at again.
    if (!mTree || !mScrollView)
        return false;
    // Turns a point of the content into one of the tree. At y = 250, with a view from 200 and a
    // scroll view placed at 20, the menu belongs at 250 - 200 + 20 = 70.
    const RectT<float> v = mScrollView->GetViewedContentRectF();
    const RectT<float> s = mScrollView->UI_GetLocalRectF(true);
    return mTree->NotifyOfRowContextMenu(row, PointT<float>(point.x - v.left + s.left, point.y - v.top + s.top),
                                         node);
}

// Decides in a fixed order: the focus, then a tree without selectable rows, then press, release,
// double click and drag, and last the context menu. The view and the tree are held throughout,
// since nearly every branch calls the host.
bool UI_MultiColumnTreeInnerView::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (IsInsideTextEdit(target) || !mTree)
        return false;
    const intrusive_ptr<UI_MultiColumnTreeInnerView> keep(this);
    const intrusive_ptr<UI_MultiColumnTree> tree(mTree);
    bool handled = false;
    // A press that only brings the focus still counts as handled, even if no branch below has a
    // use for it.
    if (event.GetAction() == ui::MouseEvent::kActionDown && !UI_HasKeyboardFocus(true)) {
        tree->UI_GainKeyboardFocus();
        handled = true;
    }
    const PointT<float>& point = event.GetPosition();
    if (!tree->GetSupportUserSelectableRows())
        return event.IsContextMenuClick() ? ShowRowContextMenu(point, *this) : handled;
    const bool left = event.GetButton() == ui::MouseEvent::kLeftButton;
    if (event.GetAction() == ui::MouseEvent::kActionDown && left && event.GetClickCount() == 1) {
        if (const RowP row = FindRowAt(point)) {
            // Selection comes with the press, before a drag can begin, so that the rows dragged
            // include the one under the pointer. Arming only prepares: the next move starts the
            // drag.
            tree->SelectRowsLogicallyOnMouseDown(row, event.GetModKey());
            mDragArmed = true;
        } else {
            // A press on empty space first drops the selection, where the options allow that, and
            // then starts a marquee if several rows may be selected.
            if (tree->GetSupportNoneSelected() && tree->GetSupportDeselectAllOnEmptyTreeClick())
                tree->DeselectAllRows(false);
            ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
            if (tree->GetSupportMultipleSelections() && manager)
                manager->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new MarqueeSelectCapture(this, event)));
        }
        return true;
    }
    if (event.GetAction() == ui::MouseEvent::kActionUp && left && event.GetClickCount() == 1) {
        mDragArmed = false;
        if (const RowP row = FindRowAt(point)) {
            tree->SelectRowsLogicallyOnMouseUp(row, event.GetModKey());
            return true;
        }
        return handled;
    }
    if (event.GetAction() == ui::MouseEvent::kActionUp && left && event.GetClickCount() == 2) {
        mDragArmed = false;
        // A double click on empty space is passed on as well, with a null row. The point is in the
        // content's coordinates.
        tree->NotifyOfRowDoubleClicked(FindRowAt(point), point, event.GetModKey());
        return true;
    }
    if (event.GetAction() == ui::MouseEvent::kActionMove && mDragArmed) {
        // Disarmed before the callback, so that one press starts at most one drag.
        mDragArmed = false;
        if (tree->mSelectedRowsBeingDraggedCallback) {
            tree->NotifySelectedRowsBeingDragged(event);
            return true;
        }
        return handled;
    }
    // Any other event, such as a press of another button, ends the chance of a drag.
    mDragArmed = false;
    if (event.IsContextMenuClick())
        return ShowRowContextMenu(point, *this);
    return handled;
}

// --- UI_MultiColumnTree: construction ------------------------------------------------------------

UI_MultiColumnTree::UI_MultiColumnTree() : UI_MultiColumnTree(1, 18.0f) {}

// The tree works only after Init, which makes the scroll view and the content. Until then
// AppendRow and InsertRow answer -1. The listing starts out invalid, so its first use builds it.
UI_MultiColumnTree::UI_MultiColumnTree(unsigned long numberOfColumns, float rowHeight)
    : mSupportUserSelectableRows(true), mSupportMultipleSelections(false), mSupportNoneSelected(true),
      mSupportDeselectAllOnEmptyTreeClick(true), mSupportNonArrowKeysToSelectRow(true), mShowDragFeedback(false),
      mIndicateFocus(true), mWantsKeyboardFocus(false), mAllowChildren(true), mNumberOfColumns(numberOfColumns),
      mRowHeight(rowHeight), mColumnWidths(numberOfColumns, kDefaultWidth), mDrawHorizontalGridLines(true),
      mDrawVerticalGridLines(false), mToggledOnMouseDown(false), mOpenedListing(0), mOpenedRepeats(false), mOpenedIndexValid(false),
      mStructureStamp(0), mSortDepth(0)
{
    ZARN_REQUIRE(IsLength(rowHeight));
    UI_SetNodeID("UI_MultiColumnTree");
}

UI_MultiColumnTree::~UI_MultiColumnTree()
{
    mTopLevelRows.clear();
    mSelectedRows.clear();
    mSelectedPlaces.clear();
    mVisibleRows.clear();
    mOpenedRows.clear();
    // The header and the content view may outlive the tree in a host's
    // hands: they must not reach back into it.
    if (mHeaderRow && mHeaderRow->mTree == this)
        mHeaderRow->mTree = nullptr;
    mHeaderRow.reset();
    // A pass or a click that still reaches the content view finds a null tree and returns.
    if (mContentView)
        mContentView->mTree = nullptr;
}

void UI_MultiColumnTree::Init(Flags<unsigned long> scrollViewFlags)
{
    ZARN_REQUIRE(!mContentView);
    intrusive_ptr<UI_MultiColumnTreeInnerView> content(new UI_MultiColumnTreeInnerView(this));
    intrusive_ptr<TreeScrollView> scroll(new TreeScrollView(scrollViewFlags, content));
    // The scroll view gave the content its own (empty) rect.
    content->UI_SetLocalRectF(RectT<float>(0, 0, kEmptyContentSize, kEmptyContentSize));
    mContentView = content;
    mScrollView = scroll;
    ChildPushBack(mScrollView);
    // A header set before Init is handed over here; one set later goes through SetHeaderRow.
    if (mHeaderRow)
        mScrollView->SetHeaderView(mHeaderRow);
    const RectT<float> local = UI_GetLocalRectF(false);
    mScrollView->SetContentRectF(RectT<float>(local.left, local.top, std::max(0.0f, local.width),
                                              std::max(0.0f, local.height)));
    mScrollView->UI_Show(true);
    // Until the content knows its scroll view, a pass takes the entire content for visible.
    mContentView->SetScrollView(mScrollView.get());
    UpdateSize(local);
    UI_Invalidate(nullptr);
}

void UI_MultiColumnTree::SetHeaderRow(intrusive_ptr<UI_MultiColumnTreeHeaderRow> header)
{
    if (header == mHeaderRow)
        return;
    // A header that still sits in some container is refused, because it is about to become a child
    // here.
    ZARN_REQUIRE(!header || header->UI_GetParentContainer() == nullptr);
    if (mHeaderRow) {
        ChildRemove(mHeaderRow);
        // A sorting function that belongs to the old header goes with it, while one that the host
        // installed stays in force.
        if (mHeaderRow->IsOwnSortFunction(mRowSortingFunction))
            mRowSortingFunction.reset();
        if (mHeaderRow->mTree == this)
            mHeaderRow->mTree = nullptr;
    }
    mHeaderRow = header;
    const RectT<float> local = UI_GetLocalRectF(false);
    if (mHeaderRow) {
        mHeaderRow->UI_SetLocalRectF(RectT<float>(0, 0, local.width, mHeaderRow->GetDesiredHeight()));
        mHeaderRow->UI_Show(true);
        ChildPushBack(mHeaderRow);
    }
    UI_LayoutChildren(PointT<float>(local.width, local.height), PointT<float>(local.width, local.height));
    if (mScrollView)
        mScrollView->SetHeaderView(mHeaderRow);
    // Moves the scroll view below the new header, or up to the top when there is none.
    UpdateSize(local);
    UI_Invalidate(nullptr);
}

intrusive_ptr<UI_MultiColumnTreeHeaderRow> UI_MultiColumnTree::GetHeaderRow() const { return mHeaderRow; }

intrusive_ptr<UI_ScrollView> UI_MultiColumnTree::GetScrollView() const
{
    return intrusive_ptr<UI_ScrollView>(mScrollView.get());
}

intrusive_ptr<ui::UI_SubView> UI_MultiColumnTree::GetContentView() const
{
    return intrusive_ptr<ui::UI_SubView>(mContentView.get());
}

// --- node ----------------------------------------------------------------------------------------

bool UI_MultiColumnTree::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (IsInsideTextEdit(target))
        return false;
    // Claims the press only when it takes the focus; a tree that already has it lets the event
    // pass.
    if (event.GetAction() == ui::MouseEvent::kActionDown && !UI_HasKeyboardFocus(true)) {
        UI_GainKeyboardFocus();
        return true;
    }
    return false;
}

// Characters search by first letter and key presses are tried as arrow keys. An empty or disabled
// tree claims neither, so its keys stay free for others.
bool UI_MultiColumnTree::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (IsInsideTextEdit(target) || UI_IsDisabled() || mTopLevelRows.empty())
        return false;
    if (event.GetAction() == ui::KeyboardEvent::kActionKeyChar)
        return mSupportNonArrowKeysToSelectRow && HandleNonArrowKeysToSelectRow(event);
    if (event.GetAction() == ui::KeyboardEvent::kActionKeyDown)
        return HandleArrowKeysToSelectRow(event);
    return false;
}

bool UI_MultiColumnTree::UI_WantsKeyboardFocus() const { return mWantsKeyboardFocus && !UI_IsDisabled(); }

bool UI_MultiColumnTree::UI_GainKeyboardFocusFromAdvance() { return UI_GainKeyboardFocus(); }

// Drag and drop is offered exactly while a callback for it is installed.
bool UI_MultiColumnTree::UI_WantsDragDropEvents() const { return mDropSupportCallback != nullptr; }

bool UI_MultiColumnTree::UI_HandleDragEnter(PointT<float> point, ui::OS_ReceiveData& data, long& effect)
{
    DropSupportData d = {point, data, effect};
    return NotifyDropSupport(kDragEnter, &d);
}

bool UI_MultiColumnTree::UI_HandleDragOver(PointT<float> point, ui::OS_ReceiveData& data, long& effect)
{
    DropSupportData d = {point, data, effect};
    return NotifyDropSupport(kDragOver, &d);
}

// A leave has no data: this is the one action for which the callback gets a null pointer.
void UI_MultiColumnTree::UI_HandleDragLeave() { NotifyDropSupport(kDragLeave, nullptr); }

bool UI_MultiColumnTree::UI_HandleDrop(PointT<float> point, ui::OS_ReceiveData& data, long& effect)
{
    DropSupportData d = {point, data, effect};
    return NotifyDropSupport(kDrop, &d);
}

void UI_MultiColumnTree::UI_SizeChanged(const RectT<float>& rect)
{
    UI_SubView::UI_SizeChanged(rect);
    UpdateSize(rect);
}

// --- options -------------------------------------------------------------------------------------

void UI_MultiColumnTree::SetRowHeight(float height)
{
    ZARN_REQUIRE(IsLength(height));
    if (height == mRowHeight)
        return;
    // The listing stays valid, since row tops are computed from this value when they are needed;
    // only the layout has to follow.
    mRowHeight = height;
    LayoutRows();
}

void UI_MultiColumnTree::SetDrawGridLines(bool horizontal, bool vertical)
{
    // No layout is needed, because the gap of one unit between rows and between columns is there
    // whether or not a line is drawn in it.
    mDrawHorizontalGridLines = horizontal;
    mDrawVerticalGridLines = vertical;
    UI_Invalidate(nullptr);
}

void UI_MultiColumnTree::ShowDragFeedback(bool show)
{
    mShowDragFeedback = show;
    UI_Invalidate(nullptr);
}

void UI_MultiColumnTree::SetIndicateFocus(bool indicate)
{
    mIndicateFocus = indicate;
    if (!mTopLevelRows.empty())
        UI_Invalidate(nullptr);
}

// --- rows ----------------------------------------------------------------------------------------

RowP UI_MultiColumnTree::CreateAndAppendRow(RowP parent, bool deferLayout)
{
    RowP row(new UI_MultiColumnTreeRow(true));
    // Null means that the row was not taken up, for instance before Init.
    return AppendRow(row, parent, deferLayout) == -1 ? RowP() : row;
}

RowP UI_MultiColumnTree::CreateAndInsertRow(RowP parent, RowP after, bool deferLayout)
{
    RowP row(new UI_MultiColumnTreeRow(true));
    return InsertRow(row, parent, after, deferLayout) == -1 ? RowP() : row;
}

// A null row answers false, so a new top-level row, which has no parent, passes the checks in
// AppendRow and InsertRow.
bool UI_MultiColumnTree::IsAncestorOrSelf(const UI_MultiColumnTreeRow* ancestor, const UI_MultiColumnTreeRow* row)
{
    for (; row; row = row->mParentRow)
        if (row == ancestor)
            return true;
    return false;
}

// Top-level rows have no parent to show that they are held; the set kept beside their list answers
// for them without a walk.
bool UI_MultiColumnTree::HeldByTree(const UI_MultiColumnTreeRow* row) const
{
    return row->mParentRow != nullptr || mTopLevelSet.count(row) != 0;
}

// With deferLayout the row is stored but not yet listed, laid out, scrolled to or selected. This
// saves a relisting for each of many rows; the next call that does the layout takes in all that
// were deferred.
long UI_MultiColumnTree::AppendRow(RowP row, RowP parent, bool deferLayout)
{
    if (!row || !mContentView)
        return -1;
    // A row listed twice, or put under its own descendant, would make the
    // walks over the rows repeat or never end.
    ZARN_REQUIRE(!HeldByTree(row.get()) && !IsAncestorOrSelf(row.get(), parent.get()));
    long result;
    if (parent) {
        result = parent->AppendChildRow(row);
    } else {
        mTopLevelRows.push_back(row);
        mTopLevelSet.insert(row.get());
        result = static_cast<long>(mTopLevelRows.size()) - 1;
    }
    // Raised for a deferred layout too, so that a walk in progress notices the new row.
    ++mStructureStamp;
    if (!deferLayout) {
        RefreshBelow();
        ScrollRowIntoView(row);
        SelectWhenNoneSelected(row);
    }
    return result;
}

// A null place to insert after means the very front at the top level. A row that is not a
// top-level row of this tree is no valid place there: nothing is inserted and the answer is -1.
long UI_MultiColumnTree::InsertRow(RowP row, RowP parent, RowP after, bool deferLayout)
{
    if (!row || !mContentView)
        return -1;
    ZARN_REQUIRE(!HeldByTree(row.get()) && !IsAncestorOrSelf(row.get(), parent.get()));
    long result = -1;
    if (parent) {
        result = parent->InsertChildRow(row, after);
    } else if (!after) {
        mTopLevelRows.push_front(row);
        mTopLevelSet.insert(row.get());
        result = 0;
    } else {
        // The set is asked first, which spares a search through the list for a row that is not in
        // it.
        const RowList::iterator place =
            mTopLevelSet.count(after.get()) ? std::find(mTopLevelRows.begin(), mTopLevelRows.end(), after)
                                            : mTopLevelRows.end();
        if (place != mTopLevelRows.end()) {
            // Counted before the insertion: after the row at index 2 the new one stands at 3.
            result = static_cast<long>(std::distance(mTopLevelRows.begin(), place)) + 1;
            mTopLevelRows.insert(std::next(place), row);
            mTopLevelSet.insert(row.get());
            row->SetParentRow(RowP());
        }
    }
    if (result != -1)
        ++mStructureStamp;
    if (!deferLayout) {
        // Runs before the relisting, which takes the rows in the order in which they stand.
        SortTreeOnly();
        RefreshBelow();
        ScrollRowIntoView(row);
        if (result != -1)
            SelectWhenNoneSelected(row);
    }
    return result;
}

// Takes the row out wherever it hangs, or only from the top level when asked. Its whole subtree
// leaves the selection, and the rows are relisted and laid out before anyone is told.
void UI_MultiColumnTree::RemoveRow(RowP row, bool topLevelOnly)
{
    bool removed = false;
    if (row) {
        if (mTopLevelSet.erase(row.get())) {
            mTopLevelRows.erase(std::find(mTopLevelRows.begin(), mTopLevelRows.end(), row));
            removed = true;
        } else if (!topLevelOnly) {
            if (RowP parent = row->GetParentRow())
                removed = parent->RemoveChildRow(row);
        }
    }
    if (removed) {
        ++mStructureStamp;
        // Copied before the erasing, because listeners are given the selection as it was.
        RowList previous = mSelectedRows;
        const bool deselected = EraseSubtreeFromSelection(row.get());
        ComputeOpenedRowsList();
        LayoutRows();
        // Last, so that a listener finds the tree whole.
        if (deselected) {
            InvalidateContent();
            NotifyOfSelectionChanged(std::move(previous));
        }
    }
    // Where a selection is required, the first row takes over if the removal emptied it. In other
    // cases the call does nothing.
    if (!mTopLevelRows.empty())
        SelectWhenNoneSelected(mTopLevelRows.front());
}

// Clears the selection child by child before the rows go, with one notification for each child
// whose subtree held selected rows. The children leave the tree together at the end.
void UI_MultiColumnTree::RemoveChildRows(RowP row, bool silent)
{
    if (!row || row->CountChildRows() == 0)
        return;
    // Held in a copy of their own, since a listener may change the child list during the loop.
    const std::vector<RowP> children(row->GetChildRows().begin(), row->GetChildRows().end());
    for (const RowP& child : children) {
        // A listener may have taken it away already.
        if (child->GetParentRow() != row)
            continue;
        RowList previous;
        if (!silent)
            previous = mSelectedRows;
        if (EraseSubtreeFromSelection(child.get())) {
            InvalidateContent();
            if (!silent)
                NotifyOfSelectionChanged(std::move(previous));
        }
    }
    row->RemoveAllChildRows();
    ++mStructureStamp;
    ComputeOpenedRowsList();
    LayoutRows();
    if (!mTopLevelRows.empty())
        SelectWhenNoneSelected(mTopLevelRows.front());
}

void UI_MultiColumnTree::RemoveAllRows()
{
    mTopLevelRows.clear();
    mTopLevelSet.clear();
    // Emptied directly instead of relisting an empty tree. The vector beside it still holds old
    // pointers, so the index has to be marked invalid with it.
    mOpenedRows.clear();
    mOpenedIndexValid = false;
    ++mStructureStamp;
    DeselectAllRows(false);
    // The content shrinks with the rows, not only at the next change.
    LayoutRows();
    UpdateSize(UI_GetLocalRectF(false));
    UI_Invalidate(nullptr);
}

// Counts rows inside closed parents too. The rows still to visit wait in a vector, so the depth of
// the tree does not weigh on the call stack.
unsigned long UI_MultiColumnTree::CountRows(bool includeDescendants) const
{
    if (!includeDescendants)
        return static_cast<unsigned long>(mTopLevelRows.size());
    unsigned long count = 0;
    std::vector<const UI_MultiColumnTreeRow*> pending;
    for (const RowP& row : mTopLevelRows)
        pending.push_back(row.get());
    while (!pending.empty()) {
        const UI_MultiColumnTreeRow* row = pending.back();
        pending.pop_back();
        ++count;
        for (const RowP& child : row->GetChildRows())
            pending.push_back(child.get());
    }
    return count;
}

RowP UI_MultiColumnTree::GetRow(unsigned long index) const
{
    if (index >= mTopLevelRows.size())
        return RowP();
    RowList::const_iterator it = mTopLevelRows.begin();
    std::advance(it, index);
    return *it;
}

long UI_MultiColumnTree::GetRowIndex(RowP row) const
{
    // The set turns away nested and foreign rows before the search through the list.
    if (!row || !mTopLevelSet.count(row.get()))
        return -1;
    return static_cast<long>(std::distance(mTopLevelRows.begin(),
                                           std::find(mTopLevelRows.begin(), mTopLevelRows.end(), row)));
}

// Children are sorted before the listing takes them up, so that they appear in their final order
// at once.
void UI_MultiColumnTree::OpenRow(RowP row)
{
    if (!row)
        return;
    row->Open();
    SortOpenedRows(row);
    ComputeOpenedRowsList();
    LayoutRows();
    // The view exists only while the row is visible. For a row out of view nothing happens here,
    // and ShowRow reads the open state later.
    if (row->GetCustomChild())
        row->GetCustomChild()->UI_Show(true);
}

void UI_MultiColumnTree::CloseRow(RowP row)
{
    if (!row)
        return;
    row->Close();
    ComputeOpenedRowsList();
    LayoutRows();
    if (row->GetCustomChild())
        row->GetCustomChild()->UI_Show(false);
}

bool UI_MultiColumnTree::IsRowOpen(RowP row) const { return row && row->IsOpen(); }

void UI_MultiColumnTree::SetRowHasCustomChild(RowP row, bool hasCustomChild, float height)
{
    ZARN_REQUIRE(row);
    ZARN_REQUIRE(!hasCustomChild || IsLength(height));
    row->SetHasCustomChild(hasCustomChild);
    if (hasCustomChild)
        row->SetCustomChildHeight(height);
    // Being listed depends on this setting: an open row with a custom child shows that child and
    // not its child rows.
    ComputeOpenedRowsList();
    LayoutRows();
}

// --- opened rows ---------------------------------------------------------------------------------

void UI_MultiColumnTree::ComputeOpenedRowsList()
{
    // Raised for opening, closing and sorting as well: no row is added or removed then, but
    // positions change, and a walk in progress must not go on with the old ones.
    ++mStructureStamp;
    // What the rows were listed as, before the vector is refilled.
    const bool wasIndexed = mOpenedIndexValid && !mOpenedRepeats;
    const unsigned long long wasListing = mOpenedListing;
    mOpenedIndexValid = false;
    // One walk lists the rows by position into the vector, whose capacity
    // stays from the last listing; the list then takes the same order in
    // the nodes it has: after a sort or an opened row most of them hold
    // the same rows, and none is freed and allocated again.
    std::vector<UI_MultiColumnTreeRow*>& order = mOpenedVector;
    order.clear();
    order.reserve(mOpenedRows.size());
    mOpenCustomChildren.clear();
    // Depth first without recursion: a deep chain of rows must not exhaust
    // the stack.
    std::vector<std::pair<const UI_MultiColumnTreeRow*, RowList::const_iterator>> stack;
    stack.emplace_back(nullptr, mTopLevelRows.begin());
    while (!stack.empty()) {
        const RowList& siblings = stack.back().first ? stack.back().first->mChildRows : mTopLevelRows;
        // Refers into the stack, so it is advanced before emplace_back below, which may move the
        // entries to new memory.
        RowList::const_iterator& next = stack.back().second;
        if (next == siblings.end()) {
            stack.pop_back();
            continue;
        }
        UI_MultiColumnTreeRow* row = (next++)->get();
        // Stores the position and the extra space: a child of 50 at position 3 is kept as (3, 51),
        // the 1 being the second gap beside it. OpenedRowTop relies on the ascending positions.
        if (row->HasCustomChild() && row->IsOpen())
            mOpenCustomChildren.emplace_back(order.size(), row->GetCustomChildHeight() + 1);
        order.push_back(row);
        if (row->IsOpen() && !row->HasCustomChild() && !row->mChildRows.empty())
            stack.emplace_back(row, row->mChildRows.begin());
    }
    // A sort leaves the same rows in another order: when every row of the
    // walk was in the last listing, once each, and as many of them, the
    // nodes trade rows without a reference count changing.
    bool sameRows = wasIndexed && order.size() == mOpenedRows.size();
    const unsigned long long listing = NewListing();
    // Each row must carry the number of the last listing and takes the new one at once. A row met
    // twice therefore fails the second time. If the loop breaks off, the marks made so far do no
    // harm, as StampOpenedRows at the end gives every listed row a newer number.
    for (std::size_t i = 0; i < order.size() && sameRows; ++i) {
        UI_MultiColumnTreeRow* row = order[i];
        sameRows = row->mListing == wasListing;
        row->mListing = listing;
        row->mListedAt = i;
    }
    if (sameRows) {
        std::vector<UI_MultiColumnTreeRow*>::const_iterator row = order.begin();
        for (RowP& node : mOpenedRows) {
            // detach lets go of the old row without lowering its count, and reset with false takes
            // the new one without raising it. Both orders hold the same rows once each, so every
            // count comes out right.
            node.detach();
            node.reset(*row++, false);
        }
        mOpenedListing = listing;
        mOpenedRepeats = false;
        mOpenedIndexValid = true;
        return;
    }
    // A row that only the old list held dies once the list is whole again:
    // its destructor finds no half-made list.
    std::vector<RowP> dropped;
    RowList::iterator node = mOpenedRows.begin();
    for (UI_MultiColumnTreeRow* row : order) {
        if (node == mOpenedRows.end()) {
            mOpenedRows.emplace_back(row);
            continue;
        }
        if (node->get() != row) {
            // A count of 1 means that this node is the row's last holder, and overwriting it would
            // destroy the row in the middle of the loop.
            if ((*node)->GetReferenceCount() == 1)
                dropped.push_back(std::move(*node));
            *node = row;
        }
        ++node;
    }
    // Nodes left over come from a listing that was longer than the new one.
    while (node != mOpenedRows.end()) {
        dropped.push_back(std::move(*node));
        node = mOpenedRows.erase(node);
    }
    StampOpenedRows();
}

// Appends the row and its open descendants to the listing as it is, without clearing it or looking
// for repeats. The vector and the stored positions follow at the next use, since the index is
// marked invalid.
void UI_MultiColumnTree::FillOpenedRows(RowP row)
{
    if (!row)
        return;
    mOpenedIndexValid = false;
    // Depth first without recursion: a deep chain of rows must not exhaust
    // the stack.
    std::vector<std::pair<UI_MultiColumnTreeRow*, RowList::const_iterator>> stack;
    mOpenedRows.push_back(row);
    if (row->IsOpen() && !row->HasCustomChild())
        stack.emplace_back(row.get(), row->GetChildRows().begin());
    while (!stack.empty()) {
        UI_MultiColumnTreeRow* parent = stack.back().first;
        RowList::const_iterator& next = stack.back().second;
        if (next == parent->GetChildRows().end()) {
            stack.pop_back();
            continue;
        }
        const RowP& child = *next++;
        mOpenedRows.push_back(child);
        if (child->IsOpen() && !child->HasCustomChild())
            stack.emplace_back(child.get(), child->GetChildRows().begin());
    }
}

// Rebuilds the vector and the table of open custom children from the list when they are out of
// date. The reference is to a member that is refilled in place, so a caller sees other contents
// after a relisting and must check the size again.
const std::vector<UI_MultiColumnTreeRow*>& UI_MultiColumnTree::OpenedVector() const
{
    if (!mOpenedIndexValid) {
        mOpenedVector.clear();
        mOpenCustomChildren.clear();
        mOpenedVector.reserve(mOpenedRows.size());
        for (const RowP& row : mOpenedRows) {
            if (row->HasCustomChild() && row->IsOpen())
                mOpenCustomChildren.emplace_back(mOpenedVector.size(), row->GetCustomChildHeight() + 1);
            mOpenedVector.push_back(row.get());
        }
        StampOpenedRows();
    }
    return mOpenedVector;
}

unsigned long long UI_MultiColumnTree::NewListing()
{
    // Numbers only grow, across all trees: a row whose number is below
    // a tree's is not in its listing, one whose number is above it was
    // listed by another tree since.
    static unsigned long long lastListing = 0;
    return ++lastListing;
}

void UI_MultiColumnTree::StampOpenedRows() const
{
    const unsigned long long listing = NewListing();
    mOpenedRepeats = false;
    for (std::size_t i = 0; i < mOpenedVector.size(); ++i) {
        UI_MultiColumnTreeRow* row = mOpenedVector[i];
        // A row listed twice (a host's FillOpenedRows, or children that a
        // copied row shares with its source) is found at its first place.
        if (row->mListing == listing) {
            mOpenedRepeats = true;
            continue;
        }
        row->mListing = listing;
        row->mListedAt = i;
    }
    mOpenedListing = listing;
    mOpenedIndexValid = true;
}

// A row with the current number knows its place, and a lower number means it is not listed. A
// higher one comes from another tree that listed the row later and overwrote its mark, so only
// then is the vector searched. The row must not be null.
long UI_MultiColumnTree::OpenedPosition(const UI_MultiColumnTreeRow* row) const
{
    const std::vector<UI_MultiColumnTreeRow*>& opened = OpenedVector();
    if (row->mListing == mOpenedListing)
        return static_cast<long>(row->mListedAt);
    if (row->mListing < mOpenedListing)
        return -1;
    // A row that another tree also lists.
    const std::vector<UI_MultiColumnTreeRow*>::const_iterator it = std::find(opened.begin(), opened.end(), row);
    return it == opened.end() ? -1 : static_cast<long>(it - opened.begin());
}

// Rows of 18 with an open custom child of 50 at position 3 give 3 * 19 = 57 for that row and 4 *
// 19 + 51 = 127 for the next. The position may be one past the end, which gives the height of all
// rows.
float UI_MultiColumnTree::OpenedRowTop(std::size_t position) const
{
    // Called for its effect: it brings the table of open custom children up to date.
    OpenedVector();
    float top = float(position) * (mRowHeight + 1);
    for (const std::pair<std::size_t, float>& custom : mOpenCustomChildren) {
        if (custom.first >= position)
            break;
        top += custom.second;
    }
    return top;
}

// A y inside an open custom child finds the row that owns it: with the child of 50 under a row at
// 57, the bottom is 57 + 18 + 50 = 125, so y = 100 answers that row. When every row ends above y,
// the answer is the size of the listing.
std::size_t UI_MultiColumnTree::FirstOpenedRowReaching(float y) const
{
    const std::vector<UI_MultiColumnTreeRow*>& opened = OpenedVector();
    // The rows' bottoms (with an open custom child, the child's) only grow
    // down the list: a binary search finds the first at y or below.
    std::size_t lo = 0, hi = opened.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const UI_MultiColumnTreeRow* row = opened[mid];
        float bottom = OpenedRowTop(mid) + mRowHeight;
        if (row->HasCustomChild() && row->IsOpen())
            bottom += row->GetCustomChildHeight();
        if (bottom >= y)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

RowP UI_MultiColumnTree::GetPreviousOpenedRow(RowP row) const
{
    const long pos = row ? OpenedPosition(row.get()) : -1;
    // Leaves out both the first row and a row that is not listed, whose position is -1.
    return pos > 0 ? RowP(OpenedVector()[pos - 1]) : RowP();
}

RowP UI_MultiColumnTree::GetNextOpenedRow(RowP row) const
{
    const long pos = row ? OpenedPosition(row.get()) : -1;
    const std::vector<UI_MultiColumnTreeRow*>& opened = OpenedVector();
    return pos >= 0 && std::size_t(pos) + 1 < opened.size() ? RowP(opened[pos + 1]) : RowP();
}

bool UI_MultiColumnTree::IsRowVisible(RowP row) const
{
    // Answers from the last paint: a row just scrolled into view is not in this list before it has
    // been drawn.
    return row && std::find(mVisibleRows.begin(), mVisibleRows.end(), row) != mVisibleRows.end();
}

// Adds up rows and open custom children without the gaps between them; LayoutRows adds those.
float UI_MultiColumnTree::GetOpenedRowsHeight(bool& hasOpenCustomChild) const
{
    hasOpenCustomChild = false;
    float height = 0;
    for (const RowP& row : mOpenedRows) {
        height += mRowHeight;
        if (row->HasCustomChild() && row->IsOpen()) {
            height += row->GetCustomChildHeight();
            hasOpenCustomChild = true;
        }
    }
    return height;
}

float UI_MultiColumnTree::GetOpenedRowsFirstColumnMinWidth() const
{
    std::vector<const UI_MultiColumnTreeRow*> ancestors;
    int depth = 1;
    int deepest = 1;
    bool deepestHasChildren = false;
    for (RowList::const_iterator it = mOpenedRows.begin(); it != mOpenedRows.end(); ++it) {
        RowList::const_iterator next = std::next(it);
        if (next == mOpenedRows.end())
            break;
        const UI_MultiColumnTreeRow* r = it->get();
        const UI_MultiColumnTreeRow* s = next->get();
        const UI_MultiColumnTreeRow* sParent = s->GetParentRow().get();
        if (sParent == r) {
            ++depth;
            deepest = std::max(depth, deepest);
            ancestors.push_back(r);
            deepestHasChildren = false;
            if (depth == deepest)
                deepestHasChildren = s->CountChildRows() > 0;
        } else if (sParent == r->GetParentRow().get()) {
            if (depth == deepest && r->CountChildRows() > 0)
                deepestHasChildren = true;
        } else {
            while (!ancestors.empty() && ancestors.back() != sParent) {
                ancestors.pop_back();
                --depth;
            }
        }
    }
    return 20.0f * deepest - (deepestHasChildren ? 0.0f : 20.0f);
}

void UI_MultiColumnTree::SetRowCustomChildWidths(float width)
{
    for (const RowP& row : mOpenedRows) {
        // Rows out of view have no custom view, so the loop passes over them; ShowRow gives them
        // the content's width later.
        if (const intrusive_ptr<ui::UI_SubView> view = row->GetCustomChild()) {
            RectT<float> r = view->UI_GetLocalRectF(true);
            r.width = width;
            view->UI_SetLocalRectF(r);
        }
    }
}

void UI_MultiColumnTree::DrawCellString(pinxel::Pinxel* context, const RectT<float>& cell, const UTF16String& text)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(cell));
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    UI_ClipToRect(cell, context);
    // The text starts 5 units inside the cell and its width shrinks by the same amount, so that
    // the ellipsis falls within the right edge.
    utils::DrawTextW(context, ui::GetFontName(ui::kUIText7).c_str(), ui::GetColor(241), text.c_str(),
                     RectT<float>(cell.left + 5, cell.top, cell.width - 5, cell.height), 11.0f, pinxel::kTextAlignLeft,
                     pinxel::kTruncateEndEllipsis);
}

void UI_MultiColumnTree::ScrollRowIntoView(RowP row)
{
    if (!row || !mScrollView)
        return;
    // Moves vertically only, so that following a row never shifts the columns.
    mScrollView->ScrollIntoViewVertically(row->GetCellRect(0), true);
}

void UI_MultiColumnTree::RefreshBelow()
{
    ComputeOpenedRowsList();
    LayoutRows();
}

// --- selection -----------------------------------------------------------------------------------

void UI_MultiColumnTree::InvalidateContent()
{
    if (mContentView)
        mContentView->UI_Invalidate(nullptr);
}

// The list keeps the order of selection and the map finds a row's node in it without a search.
// Both must hold the same rows, so changes go through these helpers or treat the two together. The
// last row has a role of its own: the arrow keys and Shift start from it.
void UI_MultiColumnTree::AppendToSelection(const RowP& row)
{
    mSelectedRows.push_back(row);
    mSelectedPlaces[row.get()] = std::prev(mSelectedRows.end());
}

void UI_MultiColumnTree::EraseFromSelection(RowPlaces::iterator place)
{
    mSelectedRows.erase(place->second);
    mSelectedPlaces.erase(place);
}

void UI_MultiColumnTree::ClearSelection()
{
    mSelectedRows.clear();
    mSelectedPlaces.clear();
}

// Walks the selected rows and climbs from each, so the cost follows the selection and not the size
// of the subtree. It works after the row has left its parent too, since the links below it are
// intact.
bool UI_MultiColumnTree::EraseSubtreeFromSelection(UI_MultiColumnTreeRow* row)
{
    bool erased = false;
    for (RowList::iterator it = mSelectedRows.begin(); it != mSelectedRows.end();) {
        // Steps on before the erasing, which makes the iterator to the erased node invalid.
        RowList::iterator here = it++;
        if (IsAncestorOrSelf(row, here->get())) {
            mSelectedPlaces.erase(here->get());
            mSelectedRows.erase(here);
            erased = true;
        }
    }
    return erased;
}

void UI_MultiColumnTree::SelectWhenNoneSelected(RowP row)
{
    if (!mSupportNoneSelected && mSelectedRows.empty())
        SelectRow(row, true, false);
}

bool UI_MultiColumnTree::IsRowSelected(RowP row) const { return row && mSelectedPlaces.count(row.get()) != 0; }

// With A, B and C selected, an exclusive call for B leaves B alone. Repeating it changes nothing
// and tells nobody, because B is then the only one. A call that is not exclusive adds the row at
// the end of the order.
void UI_MultiColumnTree::SelectRow(RowP row, bool exclusive, bool silent)
{
    if (!row)
        return;
    const bool selected = IsRowSelected(row);
    if (selected && !(exclusive && mSelectedRows.size() != 1))
        return;
    RowList previous;
    // The copy is made only when a listener will get it.
    if (!silent)
        previous = mSelectedRows;
    if (exclusive)
        ClearSelection();
    else if (selected)
        return;
    AppendToSelection(row);
    InvalidateContent();
    if (!silent)
        NotifyOfSelectionChanged(std::move(previous));
}

// With all set, the whole selection goes and the row only has to be non-null. Otherwise a row that
// is not selected leaves everything as it was and no notification is sent.
void UI_MultiColumnTree::DeselectRow(RowP row, bool all, bool silent)
{
    if (!row || mSelectedRows.empty())
        return;
    RowList previous;
    if (!silent)
        previous = mSelectedRows;
    bool changed = true;
    if (all) {
        ClearSelection();
    } else {
        RowPlaces::iterator place = mSelectedPlaces.find(row.get());
        changed = place != mSelectedPlaces.end();
        if (changed)
            EraseFromSelection(place);
    }
    InvalidateContent();
    if (changed && !silent)
        NotifyOfSelectionChanged(std::move(previous));
}

void UI_MultiColumnTree::DeselectAllRows(bool silent)
{
    if (mSelectedRows.empty())
        return;
    RowList previous;
    // The swap empties the selection and keeps the old one for the listener without copying it.
    previous.swap(mSelectedRows);
    mSelectedPlaces.clear();
    InvalidateContent();
    if (!silent)
        NotifyOfSelectionChanged(std::move(previous));
}

// Takes the rows of the listing, so rows inside closed parents are not selected, and lose their
// selection if they had one.
void UI_MultiColumnTree::SelectAllRows(bool silent)
{
    RowList previous;
    previous.swap(mSelectedRows);
    mSelectedPlaces.clear();
    for (const RowP& row : mOpenedRows)
        AppendToSelection(row);
    InvalidateContent();
    if (!silent)
        NotifyOfSelectionChanged(std::move(previous));
}

// The cases are tried in order: single selection, a Shift range, a Ctrl toggle and the plain
// press. A plain press on a row that is already selected changes nothing here, so that several
// selected rows can be dragged together; SelectRowsLogicallyOnMouseUp narrows the selection if no
// key is held.
void UI_MultiColumnTree::SelectRowsLogicallyOnMouseDown(RowP row, Flags<unsigned char> modifiers)
{
    if (!row)
        return;
    const bool wasSelected = IsRowSelected(row);
    mToggledOnMouseDown = false;
    if (!mSupportMultipleSelections) {
        if (!wasSelected)
            SelectRow(row, true, false);
    } else if (modifiers.IsSet(utility::kModKeyShift) && IsAnyRowSelected()) {
        ShiftRange(row);
    } else if (modifiers.IsSet(utility::kModKeyControl)) {
        if (wasSelected)
            DeselectRow(row, false, false);
        else
            SelectRow(row, false, false);
        // Remembered for the arrow keys, where Shift then starts a new range from the last row.
        mToggledOnMouseDown = true;
    } else if (!wasSelected) {
        SelectRow(row, true, false);
    }
}

void UI_MultiColumnTree::SelectRowsLogicallyOnMouseUp(RowP row, Flags<unsigned char> modifiers)
{
    if (!row)
        return;
    const bool range = modifiers.IsSet(utility::kModKeyShift) && IsAnyRowSelected();
    const bool toggle = modifiers.IsSet(utility::kModKeyControl);
    // Completes a plain click on one of several selected rows: only that row remains. For a row
    // that is already the only one, SelectRow does nothing.
    if ((!mSupportMultipleSelections || !(range || toggle)) && IsRowSelected(row))
        SelectRow(row, true, false);
}

// Extends or shortens the selection between the row selected last and the clicked one. The
// notification is sent once, at the end, so that nothing can change the rows while positions are
// in use.
void UI_MultiColumnTree::ShiftRange(const RowP& clicked)
{
    const RowP anchor = mSelectedRows.back();
    const long anchorPos = OpenedPosition(anchor.get());
    const long clickedPos = OpenedPosition(clicked.get());
    // Either row may have left the listing, as when its parent was closed; then no range exists.
    if (anchorPos < 0 || clickedPos < 0)
        return;
    const std::vector<UI_MultiColumnTreeRow*>& opened = OpenedVector();
    RowList previous = mSelectedRows;
    bool changed = false;
    if (!IsRowSelected(clicked)) {
        // From an anchor at 2, a click on 5 adds 3, 4 and 5 in this order, and upwards from 5 a
        // click on 2 adds 4, 3 and 2. Either way the clicked row is added last and becomes the
        // next anchor.
        const auto add = [&](long i) {
            if (!mSelectedPlaces.count(opened[i])) {
                AppendToSelection(RowP(opened[i]));
                changed = true;
            }
        };
        if (clickedPos > anchorPos)
            for (long i = anchorPos + 1; i <= clickedPos; ++i)
                add(i);
        else
            for (long i = anchorPos - 1; i >= clickedPos; --i)
                add(i);
    } else {
        // The clicked row is already selected, so the range shrinks to it. With 2 to 6 selected
        // downwards the first row is 2 and the anchor 6, and a click on 4 drops everything below
        // it, leaving 2, 3 and 4. Selected upwards, the first row is 6, and the same click drops
        // everything above 4.
        const long first = OpenedPosition(mSelectedRows.front().get());
        if (first < 0)
            return;
        const auto drop = [&](long i) {
            RowPlaces::iterator place = mSelectedPlaces.find(opened[i]);
            if (place != mSelectedPlaces.end()) {
                EraseFromSelection(place);
                changed = true;
            }
        };
        if (first > anchorPos)
            for (long i = std::min(clickedPos, first) - 1; i >= 0; --i)
                drop(i);
        else
            for (long i = long(opened.size()) - 1; i > std::max(clickedPos, first); --i)
                drop(i);
    }
    if (changed) {
        InvalidateContent();
        NotifyOfSelectionChanged(std::move(previous));
    }
}

// Tries in turn to close or open the current row, to start a new Shift range and to move the
// selection. Once the key is accepted the answer is true, even at the end of the list, so the key
// does not travel on.
bool UI_MultiColumnTree::HandleArrowKeysToSelectRow(const ui::KeyboardEvent& event)
{
    const ui::KeyboardCode code = event.GetCode();
    if (code.IsPrintable())
        return false;
    const unsigned short key = code.GetControlCode();
    if (key != ui::kKeyUp && key != ui::kKeyDown && key != ui::kKeyLeft && key != ui::kKeyRight)
        return false;
    Flags<unsigned char> modifiers = event.GetModKey();
    // Caps Lock does not count as a modifier; apart from that only Shift is accepted, and other
    // combinations are left to others.
    modifiers.Clear(utility::kModKeyCapsLock);
    if (modifiers.Get() != 0 && modifiers.Get() != utility::kModKeyShift)
        return false;
    const bool shift = modifiers.Get() == utility::kModKeyShift;
    const bool extend = shift && mSupportMultipleSelections;
    // The row selected last is the one the keys move from.
    const RowP current = mSelectedRows.empty() ? RowP() : mSelectedRows.back();
    const unsigned long stamp = mStructureStamp;
    // A listener that changes the rows ends the key's work: the rows it
    // was about are no longer where they were.
    const auto changed = [&] { return stamp != mStructureStamp; };
    const auto finish = [&] {
        mToggledOnMouseDown = false;
        return true;
    };

    // Left on an open row and Right on a closed one change the row and keep the selection. In the
    // other cases Left moves like Up and Right like Down.
    if (current && current->CountChildRows() > 0) {
        if (key == ui::kKeyLeft && current->IsOpen()) {
            CloseRow(current);
            return finish();
        }
        if (key == ui::kKeyRight && !current->IsOpen()) {
            OpenRow(current);
            return finish();
        }
    }
    // After rows were picked with Ctrl, Shift with an arrow does not join them all into its range:
    // the selection first falls back to the current row.
    if (current && shift && mSelectedRows.size() >= 2 && mToggledOnMouseDown) {
        SelectRow(current, true, false);
        if (changed())
            return finish();
        if (key != ui::kKeyRight)
            ScrollRowIntoView(current);
    }
    const bool backwards = key == ui::kKeyUp || key == ui::kKeyLeft;
    RowP target;
    // Without a selection, any of the four keys goes to the first row.
    if (current)
        target = backwards ? GetPreviousOpenedRow(current) : GetNextOpenedRow(current);
    else if (!mOpenedRows.empty())
        target = mOpenedRows.front();
    if (!target)
        return finish();
    if (current && IsRowSelected(target)) {
        // Stepping back over the row just passed.
        DeselectRow(backwards ? GetNextOpenedRow(target) : GetPreviousOpenedRow(target), !extend, false);
        return finish();
    }
    SelectRow(target, !extend, false);
    if (changed())
        return finish();
    // Left onto a row and Right with nothing selected keep the scroll.
    const bool scroll = current ? key != ui::kKeyLeft : key != ui::kKeyRight;
    if (scroll)
        ScrollRowIntoView(target);
    return finish();
}

// Looks for a row whose sort text in column 0 starts with the typed character, ignoring case. Each
// key starts a search of its own; characters typed one after another are not joined.
bool UI_MultiColumnTree::HandleNonArrowKeysToSelectRow(const ui::KeyboardEvent& event)
{
    if (event.GetNumCharacters() < 1)
        return false;
    const UTF16String typed = zarncore::utility::FoldCase(UTF16String(1, event.GetCharacter(0)));
    if (typed.empty())
        return false;
    const UTF16Char wanted = typed[0];
    // Held, since the sort-data function may change the rows.
    const std::vector<RowP> rows(mOpenedRows.begin(), mOpenedRows.end());
    long start = 0;
    // Starts behind the first selected row, so that the same letter typed again goes on to the
    // next match. With that row at 4, the search runs from 5 to the end, then from 0 to 4, and
    // comes back to the row itself last. Without a position for it the search starts at 0.
    if (!mSelectedRows.empty())
        start = std::max(0L, OpenedPosition(mSelectedRows.front().get()) + 1);
    const unsigned long stamp = mStructureStamp;
    const auto matches = [&](const RowP& row) {
        const UTF16String text = zarncore::utility::FoldCase(GetCellSortData(row, 0));
        return !text.empty() && text[0] == wanted;
    };
    const auto choose = [&](const RowP& row) {
        SelectRow(row, true, false);
        // A listener that changed the rows has made the stored place of this one doubtful, so the
        // scroll is left out.
        if (stamp == mStructureStamp)
            ScrollRowIntoView(row);
        return true;
    };
    for (std::size_t i = std::size_t(start); i < rows.size(); ++i) {
        const bool found = matches(rows[i]);
        // Compared after each call of the sort-data function; the copied rows no longer match the
        // tree once it changes them.
        if (stamp != mStructureStamp)
            return false;
        if (found)
            return choose(rows[i]);
    }
    for (std::size_t i = 0; start > 0 && i < std::size_t(start) && i < rows.size(); ++i) {
        const bool found = matches(rows[i]);
        if (stamp != mStructureStamp)
            return false;
        if (found)
            return choose(rows[i]);
    }
    return false;
}

// --- columns -------------------------------------------------------------------------------------

float UI_MultiColumnTree::GetColumnWidth(unsigned long column) const
{
    return column < mNumberOfColumns ? mColumnWidths[column] : 0.0f;
}

void UI_MultiColumnTree::SetColumnWidth(unsigned long column, float width)
{
    ZARN_REQUIRE(std::isfinite(width));
    // A width below 0 or a column out of range leaves the widths as they are.
    if (column < mNumberOfColumns && width >= 0)
        mColumnWidths[column] = width;
    // The stored rectangles take the width over at once, for use before the next paint places the
    // cells anew.
    for (const RowP& row : mVisibleRows) {
        if (!row->HasCellViews())
            continue;
        RectT<float> r = row->GetCellRect(column);
        r.width = GetColumnWidth(column);
        row->SetCellRect(column, r);
    }
    LayoutRows();
}

void UI_MultiColumnTree::SetNumberOfColumns(unsigned long count)
{
    if (count == mNumberOfColumns)
        return;
    // Added columns start at 70; when the count falls, the widths of the columns cut off are lost.
    mColumnWidths.resize(count, kDefaultWidth);
    mNumberOfColumns = count;
    LayoutRows();
}

// The column lands in front of the one that has the target index before the move. Widths of 10,
// 20, 30 and 40 with a move from 0 to 2 become 20, 10, 30 and 40, and kEnd makes them 20, 30, 40
// and 10.
void UI_MultiColumnTree::MoveColumn(unsigned long from, unsigned long to)
{
    ZARN_REQUIRE(from < mNumberOfColumns && (to == kEnd || to < mNumberOfColumns));
    if (from == to)
        return;
    std::vector<float> widths;
    widths.reserve(mColumnWidths.size());
    for (unsigned long i = 0; i < mColumnWidths.size(); ++i) {
        if (i == from)
            continue;
        if (i == to)
            widths.push_back(mColumnWidths[from]);
        widths.push_back(mColumnWidths[i]);
    }
    if (to == kEnd)
        widths.push_back(mColumnWidths[from]);
    mColumnWidths.swap(widths);
    for (const RowP& row : mVisibleRows) {
        if (!row->HasCellViews())
            continue;
        // A row drawn before columns were added lacks their cells.
        for (unsigned long i = 0; i < mNumberOfColumns; ++i)
            row->mCellRects.emplace(i, RectT<float>(0, 0, 0, 0));
        row->MoveCell(from, to);
    }
    LayoutRows();
}

void UI_MultiColumnTree::RemoveCellViewsOf(UI_MultiColumnTreeRow& row, unsigned long column)
{
    const intrusive_ptr<ui::UI_SubView> view = row.PopCellView(column);
    if (view && mContentView && view->UI_GetParentContainer() == mContentView.get())
        mContentView->ChildRemove(view);
}

// The index is out of the count before the rows are touched, and each visible row then closes the
// gap in its stored rectangles and views.
void UI_MultiColumnTree::RemoveColumn(unsigned long index)
{
    ZARN_REQUIRE(index < mNumberOfColumns);
    mColumnWidths.erase(mColumnWidths.begin() + index);
    --mNumberOfColumns;
    for (const RowP& row : mVisibleRows) {
        RemoveCellViewsOf(*row, index);
        row->mCellRects.erase(index);
        // The cells right of it move one column to the left.
        std::map<unsigned long, RectT<float>> rects;
        // Without column 1, the cells 2 and 3 become 1 and 2. Keys of a map cannot be changed in
        // place, hence the second map. The removed column's own entry has to be gone by now, or it
        // would claim the same key as its neighbour.
        for (const auto& e : row->mCellRects)
            rects[e.first > index ? e.first - 1 : e.first] = e.second;
        row->mCellRects.swap(rects);
        std::map<unsigned long, intrusive_ptr<ui::UI_SubView>> views;
        for (const auto& e : row->mCellViews)
            views[e.first > index ? e.first - 1 : e.first] = e.second;
        row->mCellViews.swap(views);
    }
    LayoutRows();
}

// --- layout --------------------------------------------------------------------------------------

void UI_MultiColumnTree::UpdateSize(const RectT<float>& rect)
{
    float top = rect.top;
    if (mHeaderRow) {
        const float height = mHeaderRow->GetDesiredHeight();
        mHeaderRow->UI_SetLocalRectF(RectT<float>(rect.left, rect.top, rect.width, height));
        top = height;
    }
    if (!mScrollView)
        return;
    const float bottom = rect.top + rect.height;
    // A header taller than the tree leaves the scroll view a height of 0, not a negative one.
    mScrollView->UI_SetLocalRectF(RectT<float>(rect.left, top, rect.width, std::max(0.0f, bottom - top)));
    mScrollView->Update();
}

// Gives the content the size of the listed rows and has the scroll view follow. It uses the
// listing as it stands, so a change of rows needs ComputeOpenedRowsList first.
void UI_MultiColumnTree::LayoutRows()
{
    if (!mScrollView)
        return;
    // The buttons stand at the old places; the paint asked for below makes them again.
    mContentView->RemoveDisclosureTriangles();
    bool hasOpenCustomChild = false;
    // One unit for the gap of each row: three rows of 18 give 54 + 3 = 57, and an open custom
    // child of 50 adds 51, which makes 108. OpenedRowTop for the position past the end gives the
    // same sum, and the two must stay in step.
    float height = GetOpenedRowsHeight(hasOpenCustomChild) + float(mOpenedRows.size());
    if (hasOpenCustomChild) {
        // The rows below an open custom child start two pixels further down
        // (one above the child, one below it): the content counts both.
        for (const RowP& row : mOpenedRows)
            if (row->HasCustomChild() && row->IsOpen())
                height += 1;
    }
    if (height == 0)
        height = kEmptyContentSize;
    float width = kEmptyContentSize;
    // Each column takes its width and a gap of one: two columns of 70 give 10 + 71 + 71 = 152.
    for (float w : mColumnWidths)
        width += w + 1;
    if (hasOpenCustomChild)
        SetRowCustomChildWidths(width);
    mContentView->UI_SetLocalRectF(RectT<float>(0, 0, width, height));
    mScrollView->SetContentRectF(RectT<float>(0, 0, width, height));
    UpdateSize(UI_GetLocalRectF(false));
    mScrollView->Update();
    mScrollView->UI_Invalidate(nullptr);
    mContentView->UI_Invalidate(nullptr);
}

void UI_MultiColumnTree::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    DrawBackground(context);
    {
        pinxel::ScSaveSurfaceState clipped(context->GetSurface());
        // The pixels a clip inset by half a pixel lets through (from the
        // first inside the frame's top left to the tree's last), as a
        // rectangle on whole pixels: GDI+ then clips the content cheaply,
        // and what the cells draw can be kept.
        const RectT<float> local = UI_GetLocalRectF(false);
        UI_ClipToRect(RectT<float>(local.left + 1, local.top + 1, local.width - 1, local.height - 1), context);
        ui::UI_SubView::UI_Draw(context);
    }
    // Drawn after the inner scope has put the clip back, since the clip leaves out the pixels at
    // the left and top where the frame runs.
    DrawFrame(context);
}

void UI_MultiColumnTree::DrawBackground(pinxel::Pinxel* context) const
{
    const RectT<float> local = UI_GetLocalRectF(false);
    // A host that paints the background replaces the fill completely.
    if (!DoRequestDrawTreeBackground(context, local))
        FillRectColor(context, local, ui::GetColor(kBackgroundColour));
}

void UI_MultiColumnTree::DrawFrame(pinxel::Pinxel* context) const
{
    const RectT<float> local = UI_GetLocalRectF(false);
    unsigned colour = kFrameColour;
    // Drag feedback wins over the focus colour and adds a second frame one pixel further in, from
    // the inset of 1.5.
    if (mShowDragFeedback)
        colour = kDragFrameColour;
    else if (mIndicateFocus && UI_HasKeyboardFocus(false))
        colour = kFocusFrameColour;
    StrokeRect(context, InsetBy(local, 0.5f), colour);
    if (mShowDragFeedback)
        StrokeRect(context, InsetBy(local, 1.5f), kDragInnerFrameColour);
}

// --- notifications -------------------------------------------------------------------------------

void UI_MultiColumnTree::DoRequestDrawCellOfRow(pinxel::Pinxel* context, UI_MultiColumnTreeRow* row,
                                                unsigned long column, RectT<float> rect) const
{
    if (mDrawCellOfRowCallback)
        (*mDrawCellOfRowCallback)(context, RowP(row), column, rect);
}

bool UI_MultiColumnTree::DoRequestDrawTreeBackground(pinxel::Pinxel* context, RectT<float> rect) const
{
    if (!mDrawTreeBackgroundCallback)
        return false;
    (*mDrawTreeBackgroundCallback)(context, rect);
    // Says that the host was asked, whatever it drew, and this keeps DrawBackground from filling
    // over it.
    return true;
}

void UI_MultiColumnTree::NotifyOfRowVisibilityChanged(RowP row) { mRowVisibilityChanged.Notify(row); }

// The old selection is a list of its own, so a listener may change the selection while it reads
// it.
void UI_MultiColumnTree::NotifyOfSelectionChanged(RowList previousSelection)
{
    mRowsSelectionChanged.Notify(previousSelection);
}

void UI_MultiColumnTree::NotifyOfRowDoubleClicked(RowP row, const PointT<float>& position,
                                                  Flags<unsigned char> modifiers)
{
    mRowDoubleClicked.Notify(row, position, modifiers);
}

bool UI_MultiColumnTree::NotifyOfRowContextMenu(RowP row, const PointT<float>& position, ui::UI_Node& node)
{
    // Without a callback the click counts as not handled.
    return mRowContextMenuCallback && (*mRowContextMenuCallback)(row, position, node);
}

void UI_MultiColumnTree::NotifySelectedRowsBeingDragged(const ui::MouseEvent& event)
{
    if (mSelectedRowsBeingDraggedCallback)
        (*mSelectedRowsBeingDraggedCallback)(event);
}

bool UI_MultiColumnTree::NotifyDropSupport(DropAction action, DropSupportData* data)
{
    return mDropSupportCallback && (*mDropSupportCallback)(action, data);
}

void UI_MultiColumnTree::RequestConstrainedHitDetectAreaOfCell(RowP row, unsigned long column, RectT<float>& area)
{
    // With no callback the area stays as it came in, and ProcessCell uses the whole cell.
    if (mConstrainHitDetectAreaOfCellCallback)
        (*mConstrainHitDetectAreaOfCellCallback)(row, column, area);
}

} // namespace controls
} // namespace zarnui
