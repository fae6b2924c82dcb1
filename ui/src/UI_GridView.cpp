/*
 * Turns a view's size into row and column counts, lays children out in the resulting cells, and
 * converts row and column sizes to and from text. A layout runs in a fixed order: measure the
 * nodes and widen the grid, give the cells their rectangles and move their nodes, then enlarge the
 * view if occupied cells reach past it. That last step climbs the parent chain, so one layout can
 * set off layouts in enclosing grid views, and the formatter's in-progress flag stops the climb
 * from coming back into itself. The view holds the grid and the formatter; the formatter keeps no
 * layout data besides its flag and works on the grid through the view. The remaining code draws
 * cell borders, finds the row or column edge under a point and moves nodes between cells.
 */
#include "UI_GridView.h"

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"

#include "ErrorSupport.h"
#include "UTFStrings.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace zarnui {

using pinxel::ColorRGBA;
using pinxel::PathP;
using pinxel::PenP;
using pinxel::SupplierInterface;
using pinxel::SurfaceInterface;
using pinxel::SurfaceP;
using ui::UI_CellP;
using ui::UI_Grid;
using ui::UI_GridView;

namespace {

// Every growth of a row or column leaves this much beyond what its nodes
// measured.
const float kCellSlack = 4.0f;
// Where a node added to or moved into a cell lands inside its corner.
const float kNodeInset = 4.0f;
// Thickness of the hit band for row edges and for column edges alike.
const float kRowGuideBand = 4.0f;
// Half the band. Subtracted from x, it centres a column's band on the column's edge; for rows it
// moves the horizontal span of the band 2 units left.
const float kGuideShift = 2.0f;

// The grid count for an extent: one per step, plus one. The sum is stored as
// a float first (as it would be on any other compiler), and clamped before
// it becomes unsigned: a huge or non-finite extent must not ask for billions
// of rows, and a negative one none.
unsigned CountForExtent(float extent, float perStep, unsigned most)
{
    volatile float sum = extent * perStep + 1.0f;
    const float stored = sum;
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too.
    // The 0 is no row count in the end: SetGridSize turns it into 1.
    if (!(stored >= 1.0f))
        return 0;
    // Compared as floats, because converting a float beyond the unsigned range is undefined. After
    // both tests the cast just drops the fraction.
    if (stored >= float(most))
        return most;
    return unsigned(stored);
}

// 0.03125 is 1/32, which a float holds exactly, so a height of 100 gives 4.125 and thus 4 rows,
// and a height of 64 gives exactly 3.
unsigned RowsForHeight(float height)
{
    return CountForExtent(height, 0.03125f, UI_Grid::kMaxRows);
}

// One column per 90 units plus one: a width of 200 gives about 3.22, so 3 columns.
unsigned ColumnsForWidth(float width)
{
    return CountForExtent(width, 1.0f / 90.0f, UI_Grid::kMaxColumns);
}

// The view's lays-out-children setting off for the scope, put back as it was
// also when an error passes.
class ScNoChildLayout {
public:
    // The old setting is read in the initialiser list, before the body switches it off. Scopes may
    // nest on one view: the inner one saves and restores false, and the outer one brings back the
    // first value.
    explicit ScNoChildLayout(UI_GridView& view) : mView(view), mWas(view.UI_GetLayoutsChildren())
    {
        mView.UI_SetLayoutsChildren(false);
    }
    ~ScNoChildLayout() { mView.UI_SetLayoutsChildren(mWas); }
    ScNoChildLayout(const ScNoChildLayout&) = delete;
    ScNoChildLayout& operator=(const ScNoChildLayout&) = delete;

private:
    UI_GridView& mView;
    bool mWas;
};

class ScFormatterProgress {
public:
    // The destructor clears the flag instead of restoring an earlier value, so two of these must
    // not nest on one flag. RecalcLayout keeps to this by returning early while the flag is set.
    // The formatter that owns the flag must outlive the scope.
    ScFormatterProgress(bool& flag) : mFlag(flag) { mFlag = true; }
    ~ScFormatterProgress() { mFlag = false; }
    ScFormatterProgress(const ScFormatterProgress&) = delete;
    ScFormatterProgress& operator=(const ScFormatterProgress&) = delete;

private:
    bool& mFlag;
};

std::string Narrow(const UTF16String& text)
{
    std::string out;
    out.reserve(text.size());
    // Anything beyond ASCII cannot be part of a number: '?' ends it alike.
    for (UTF16Char c : text)
        out.push_back(c < 0x80 ? char(c) : '?');
    return out;
}

template <class Get>
UTF16String SizesAsString(unsigned count, Get get)
{
    std::ostringstream out;
    // The classic locale writes '.' for the decimal point and groups no digits; a locale with a
    // decimal comma would collide with the separator. Heights 32 and 40.5 become "32,40.5". The
    // stream's default precision keeps six significant digits, so a longer fraction is rounded.
    out.imbue(std::locale::classic());
    for (unsigned i = 0; i < count; ++i) {
        if (i > 0)
            out << ',';
        out << get(i);
    }
    return zarncore::utility::AsciiToUTF16(out.str().c_str());
}

// One value per comma-separated text, for the first count indices. An
// unreadable text (no number, negative or not finite) repeats the value
// before it; before the first readable one there is none, and the index is
// left alone.
template <class Set>
void SizesFromString(const UTF16String& text, unsigned count, Set set)
{
    // Traced for five rows, "40,,x,50" sets rows 0 to 2 to 40, row 3 to 50, and leaves row 4
    // alone.
    const std::string narrow = Narrow(text);
    bool haveValue = false;
    float value = 0;
    std::size_t position = 0;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t comma = narrow.find(',', position);
        // A number never holds a comma, so reading the text up to it reads
        // what reading the rest would.
        std::istringstream in(narrow.substr(position, comma == std::string::npos ? std::string::npos
                                                                                   : comma - position));
        in.imbue(std::locale::classic());
        float read = 0;
        // A number too large for a float fails the extraction, as text without a number does.
        // Since a failed read can overwrite its target with 0, the last good size lives in a
        // separate variable. The range tests also keep the grid's setters from refusing the value.
        if ((in >> read) && std::isfinite(read) && read >= 0) {
            value = read;
            haveValue = true;
        }
        if (haveValue)
            set(i, value);
        // Checked after the value is set, so the last text counts. A trailing comma leaves one
        // more, empty text: "40," sets the first two indices to 40.
        if (comma == std::string::npos)
            break;
        position = comma + 1;
    }
}

void StrokeRect(pinxel::Pinxel* pinxel, const RectT<float>& rect, const ColorRGBA& colour, float width)
{
    PathP path(pinxel->GetSupplier());
    path->AddRect(rect);
    PenP pen(pinxel->GetSupplier(), colour, width);
    pinxel->GetSurface()->StrokePath(*pen, *path);
}

// Halves go up for negative values too: 2.5 gives 3 and -1.5 gives -1. An edge shared by two cells
// therefore snaps to the same unit from both sides.
float Snapped(float v)
{
    return std::floor(v + 0.5f);
}

// Nodes measuring past every float grow nothing: the grid keeps sizes it
// can place.
bool IsGrowable(const PointT<float>& s)
{
    // The sums are tested because they are what gets stored as the new size. One unusable
    // dimension discards the whole measurement, the other dimension included.
    return std::isfinite(s.x + kCellSlack) && std::isfinite(s.y + kCellSlack);
}

bool IsFiniteRect(const RectT<float>& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

// ---- formatters

namespace layout {

UI_LayoutFormatter::UI_LayoutFormatter() : mInProgress(false) {}

UI_LayoutFormatter::UI_LayoutFormatter(const UI_LayoutFormatter& other) : mInProgress(other.mInProgress) {}

UI_LayoutFormatter& UI_LayoutFormatter::operator=(const UI_LayoutFormatter& other)
{
    mInProgress = other.mInProgress;
    return *this;
}

UI_LayoutFormatter::~UI_LayoutFormatter() {}

void UI_LayoutFormatter::RecalcLayout(const SupplierInterface* supplier, UI_GridView& view)
{
    if (mInProgress)
        return;
    const RectT<float> own = view.UI_GetLocalRectF(false);
    // Starting from the view's own rectangle means the union can only enlarge it, so a layout does
    // not shrink the view. Empty cells are passed over and may hang over the edge without making
    // it grow.
    RectT<float> used = own;
    const UI_Grid& grid = view.GetGrid();
    for (unsigned r = 0; r < grid.GetNumberOfRows(); ++r)
        for (unsigned c = 0; c < grid.GetNumberOfColumns(); ++c) {
            const UI_CellP cell = grid.GetCell(r, c);
            if (cell && !cell->IsEmpty())
                used.Union(cell->GetLocalRectF());
        }
    if (own.width < used.width || own.height < used.height) {
        // Covers the view's own size change and the layouts of the enclosing views, any of which
        // may call back into this formatter.
        ScFormatterProgress progress(mInProgress);
        ResizeGridView(supplier, used, view);
    }
}

void UI_LayoutFormatter::ResizeGridView(const SupplierInterface* supplier, const RectT<float>& u, UI_GridView& view)
{
    long horizontal = 0;
    long vertical = 0;
    view.GetMargins(horizontal, vertical);
    RectT<float> r = view.UI_GetLocalRectF(true);
    // Used cells spanning 250 by 120 with margins of 4 give a view of 258 by 128.
    r.width = u.width + 2.0f * float(horizontal);
    r.height = u.height + 2.0f * float(vertical);
    // Cells that measured past every float leave the view as it is rather
    // than half laid out.
    if (!IsFiniteRect(r))
        return;
    {
        // The inner block ends before the climb below, so the view has its child layout setting
        // back by the time enclosing views are laid out.
        ScNoChildLayout noLayout(view);
        view.UI_SetLocalRectF(r);
    }
    // Held while laid out: an enclosing formatter may change the tree.
    for (intrusive_ptr<ui::UI_Node> ancestor(view.UI_GetParentNode()); ancestor;
         ancestor = ancestor->UI_GetParentNode()) {
        UI_GridView* outer = dynamic_cast<UI_GridView*>(ancestor.get());
        // A view without a formatter is skipped, but the climb goes on past it. One whose
        // formatter is already resizing returns at once.
        if (outer && outer->GetLayoutFormatter())
            outer->GetLayoutFormatter()->RecalcLayout(supplier, *outer);
    }
}

// Measuring may resize nodes and move them to their parent's origin, so a caller has to place the
// cells' nodes afterwards, as UI_SimpleLayoutFormatter does. Sizes only grow here.
void UI_LayoutFormatter::CalculateCellSizes(const SupplierInterface* supplier, UI_GridView& view)
{
    if (!supplier)
        return;
    SurfaceInterface* made = supplier->NewBitmapSurface(1, 1);
    if (!made)
        return;
    // Declared before the context that draws on it, so it is destroyed after the context.
    const SurfaceP surface(made);
    // The context only measures; the supplier is never changed through it.
    pinxel::Pinxel context(const_cast<SupplierInterface*>(supplier), made);
    UI_Grid& grid = view.GetGrid();
    const unsigned rows = grid.GetNumberOfRows();
    const unsigned columns = grid.GetNumberOfColumns();
    // What the cell's nodes need; false for a missing cell and for nodes
    // that measured past every float (they grow nothing).
    auto measure = [&](unsigned r, unsigned c, PointT<float>& s) {
        const UI_CellP cell = grid.GetCell(r, c);
        if (!cell)
            return false;
        s = cell->RecalcCellSize(&context);
        return IsGrowable(s);
    };
    PointT<float> s;
    for (unsigned r = 0; r < rows; ++r) {
        const float h0 = grid.GetRowHeight(r);
        float maxH = h0;
        for (unsigned c = 0; c < columns; ++c) {
            if (!measure(r, c, s))
                continue;
            if (s.y > maxH)
                maxH = s.y;
            // Columns widen at once, while the row waits for its tallest cell. In a 90-wide
            // column, cells needing 100 and then 120 widen it to 104 and then 124.
            if (s.x > grid.GetColumnWidth(c))
                grid.SetColumnWidth(c, s.x + kCellSlack);
        }
        // A 32-high row whose nodes need 50 becomes 54. On the next layout 50 fits into 54, so
        // repeated layouts do not keep growing it.
        if (maxH != h0)
            grid.SetRowHeight(r, maxH + kCellSlack);
    }
    // Measures the widths again once the first pass has settled them. A column grows here only if
    // a cell now measures wider than it did before; equal measurements change nothing.
    for (unsigned c = 0; c < columns; ++c) {
        const float w0 = grid.GetColumnWidth(c);
        float maxW = w0;
        for (unsigned r = 0; r < rows; ++r)
            if (measure(r, c, s) && s.x > maxW)
                maxW = s.x;
        if (maxW != w0)
            grid.SetColumnWidth(c, maxW + kCellSlack);
    }
}

void UI_SimpleLayoutFormatter::RecalcLayout(const SupplierInterface* supplier, UI_GridView& view)
{
    if (IsFormatterInProgress())
        return;
    const RectT<float> g = view.GetGridRectF();
    // Has to come before the loops, which add up the final sizes. With the grid's left edge at 4
    // and columns 90 and 120 wide, the cells start at 4 and 94.
    CalculateCellSizes(supplier, view);
    const UI_Grid& grid = view.GetGrid();
    float y = g.top;
    for (unsigned r = 0; r < grid.GetNumberOfRows(); ++r) {
        const float h = grid.GetRowHeight(r);
        float x = g.left;
        for (unsigned c = 0; c < grid.GetNumberOfColumns(); ++c) {
            const float w = grid.GetColumnWidth(c);
            const UI_CellP cell = grid.GetCell(r, c);
            const RectT<float> place(x, y, w, h);
            if (cell && !IsFiniteRect(place)) {
                // Past every float: nothing there can be shown or placed.
                cell->SetVisible(false);
            } else if (cell) {
                cell->SetLocalRectF(place);
                // Needs the new rectangle set just before, since nodes are placed from the cell's
                // corner.
                cell->UpdateNodesPosition();
                RectT<float> shown = g;
                shown.Intersect(place);
                cell->SetVisible(shown.width > 0 && shown.height > 0);
            }
            x += w;
        }
        y += h;
    }
    // Comes last because the base class compares the rectangles just assigned with the view's
    // size.
    UI_LayoutFormatter::RecalcLayout(supplier, view);
}

// Does not call the base class either, so the view is not enlarged.
void UI_FlowLayoutFormatter::RecalcLayout(const SupplierInterface*, UI_GridView&) {}

} // namespace layout

// ---- the view

namespace ui {

bool UI_GridView::sDrawCellBorders = false;

UI_GridView::UI_GridView(const PointT<float>& size)
    : mAddNodeToSelectedCell(false), mInitialized(false), mEditMode(false), mHorizontalMargin(4),
      mVerticalMargin(4), mFormatter(new layout::UI_SimpleLayoutFormatter)
{
    UI_SetNodeID("UI_GridView");
    // A size of 200 by 100 gives 4 rows and 3 columns. Because the view starts uninitialized, the
    // first size change replaces these counts unless the host calls SetIsInitialzed first.
    mGrid.SetGridSize(RowsForHeight(size.y), ColumnsForWidth(size.x));
}

UI_GridView::~UI_GridView()
{
    delete mFormatter;
}

void UI_GridView::UI_SetLocalRectF(const RectT<float>& rect)
{
    if (!mEditMode) {
        UI_SubView::UI_SetLocalRectF(rect);
        return;
    }
    ScNoChildLayout noLayout(*this);
    UI_SubView::UI_SetLocalRectF(rect);
}

void UI_GridView::UI_Draw(Pinxel* pinxel) const
{
    if (sDrawCellBorders && pinxel) {
        const RectT<float> g = GetGridRectF();
        // One unit of room on each side keeps the outer half of the grid's 1-unit outline from
        // being cut off.
        UI_ClipToRect(RectT<float>(g.left - 1, g.top - 1, g.width + 2, g.height + 2), pinxel);
        Draw(g, mGrid, pinxel);
    }
    UI_SubView::UI_Draw(pinxel);
}

void UI_GridView::UI_SizeChanged(const RectT<float>& rect)
{
    UI_SubView::UI_SizeChanged(rect);
    if (mInitialized && !mEditMode)
        return;
    const RectT<float> r = UI_GetLocalRectF(true);
    // Resizing the grid also drops its selected cell, so in edit mode a size change ends the
    // selection.
    mGrid.SetGridSize(RowsForHeight(r.height), ColumnsForWidth(r.width));
    RecalcLayout(UI_GetDrawSupplier());
    mInitialized = true;
}

// Nodes are collected by the rectangles the cells have now, before the layout moves them. A child
// whose corner lies in no cell is not collected, and the layout leaves it where it is.
void UI_GridView::UpdateGrid(const SupplierInterface* supplier)
{
    for (unsigned r = 0; r < mGrid.GetNumberOfRows(); ++r)
        for (unsigned c = 0; c < mGrid.GetNumberOfColumns(); ++c)
            if (const UI_CellP cell = mGrid.GetCell(r, c))
                cell->FetchNodes(*this);
    RecalcLayout(supplier);
}

void UI_GridView::RecalcLayout(const SupplierInterface* supplier)
{
    if (mFormatter)
        mFormatter->RecalcLayout(supplier, *this);
}

void UI_GridView::SetLayoutFormatter(layout::UI_LayoutFormatter* formatter)
{
    // Without this test, handing in the current formatter would delete it and keep a dangling
    // pointer. A formatter must come from new, belong to one view, and not be replaced while its
    // own layout is running.
    if (formatter == mFormatter)
        return;
    delete mFormatter;
    mFormatter = formatter;
}

void UI_GridView::GetMargins(long& horizontal, long& vertical) const
{
    horizontal = mHorizontalMargin;
    vertical = mVerticalMargin;
}

void UI_GridView::SetMargins(long horizontal, long vertical)
{
    ZARN_REQUIRE(horizontal >= 0 && vertical >= 0);
    mHorizontalMargin = horizontal;
    mVerticalMargin = vertical;
}

// With margins of 4, a 200 by 100 view gives a 192 by 92 rectangle. A view smaller than twice a
// margin gives a negative extent, in which no guide is hit.
RectT<float> UI_GridView::GetGridRectF() const
{
    const RectT<float> own = UI_GetLocalRectF(false);
    const float h = float(mHorizontalMargin);
    const float v = float(mVerticalMargin);
    return RectT<float>(own.left + h, own.top + v, own.width - 2 * h, own.height - 2 * v);
}

void UI_GridView::AddNodeToSelectedCell(intrusive_ptr<UI_Node> node)
{
    ZARN_REQUIRE(node != nullptr);
    const UI_CellP cell = mGrid.GetSelectedCell();
    if (!cell)
        return;
    const RectT<float> r = node->UI_GetLocalRectF(true);
    const RectT<float> c = cell->GetLocalRectF();
    // Moved before AddNode, which records the node's offset from the cell's corner; in this order
    // the recorded offset is 4 by 4.
    node->UI_SetLocalRectF(RectT<float>(c.left + kNodeInset, c.top + kNodeInset, r.width, r.height));
    cell->AddNode(node);
}

void UI_GridView::MoveNode(UI_CellP from, UI_CellP to, intrusive_ptr<UI_Node> node)
{
    ZARN_REQUIRE(to != nullptr && node != nullptr);
    if (from && from != to)
        from->RemoveNode(node);
    const RectT<float> r = node->UI_GetLocalRectF(true);
    const RectT<float> c = to->GetLocalRectF();
    float dx = r.left - c.left;
    float dy = r.top - c.top;
    // Each axis is judged alone. For a cell at (94, 36), a node at (100, 20) has dx 6, which
    // stays, and dy -16, which becomes 4, so it lands at (100, 40). There is no upper limit: a
    // node far to the right keeps its large offset.
    if (dx < 0)
        dx = kNodeInset;
    if (dy < 0)
        dy = kNodeInset;
    node->UI_SetLocalRectF(RectT<float>(c.left + dx, c.top + dy, r.width, r.height));
    // The same cell keeps the offset it recorded: the next placing puts the
    // node back there.
    if (from != to)
        to->AddNode(node);
}

int UI_GridView::GetRowGuideForPosition(PointT<float> p) const
{
    const RectT<float> g = GetGridRectF();
    const float x0 = g.left - kGuideShift;
    float y = g.top;
    for (unsigned i = 0; i < mGrid.GetNumberOfRows(); ++i) {
        y += mGrid.GetRowHeight(i);
        // Half-open: with the grid's top at 4 and a first row 32 high, y from 36 up to but not
        // including 40 hits row 0. Where rows are thinner than the band, bands overlap and the
        // upper row wins.
        if (x0 <= p.x && p.x < x0 + g.width && y <= p.y && p.y < y + kRowGuideBand)
            return int(i);
    }
    return -1;
}

int UI_GridView::GetColumnGuideForPosition(PointT<float> p) const
{
    const RectT<float> g = GetGridRectF();
    float x = g.left - kGuideShift;
    const float y0 = g.top;
    for (unsigned j = 0; j < mGrid.GetNumberOfColumns(); ++j) {
        x += mGrid.GetColumnWidth(j);
        // With the grid's left edge at 4 and a first column 90 wide, the edge is at 94 and the
        // band runs from 92 up to but not including 96.
        if (x <= p.x && p.x < x + kRowGuideBand && y0 <= p.y && p.y < y0 + g.height)
            return int(j);
    }
    return -1;
}

UTF16String UI_GridView::GetRowHeightsAsString() const
{
    return SizesAsString(mGrid.GetNumberOfRows(), [this](unsigned i) { return mGrid.GetRowHeight(i); });
}

UTF16String UI_GridView::GetColumnWidthsAsString() const
{
    return SizesAsString(mGrid.GetNumberOfColumns(), [this](unsigned i) { return mGrid.GetColumnWidth(i); });
}

// Leaves the text unchanged and lays nothing out. The next layout applies the heights and may
// raise one again if its nodes need more.
void UI_GridView::SetRowHeightsFromString(UTF16String& text)
{
    SizesFromString(text, mGrid.GetNumberOfRows(), [this](unsigned i, float v) { mGrid.SetRowHeight(i, v); });
}

void UI_GridView::SetColumnWidthsFromString(UTF16String& text)
{
    SizesFromString(text, mGrid.GetNumberOfColumns(),
                    [this](unsigned i, float v) { mGrid.SetColumnWidth(i, v); });
}

void UI_GridView::Draw(const RectT<float>& rect, const UI_Grid& grid, Pinxel* pinxel)
{
    ZARN_REQUIRE(pinxel != nullptr && pinxel->GetSupplier() != nullptr && pinxel->GetSurface() != nullptr);
    SurfaceInterface* surface = pinxel->GetSurface();
    // Taken before the anti-aliasing policy changes, so that the change falls within the saved
    // scope.
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAliasNone);
    const ColorRGBA colour(0.2f, 0.2f, 0.5f, 1.0f);
    for (unsigned r = 0; r < grid.GetNumberOfRows(); ++r)
        for (unsigned c = 0; c < grid.GetNumberOfColumns(); ++c) {
            const UI_CellP cell = grid.GetCell(r, c);
            if (!cell || !cell->IsVisible())
                continue;
            // Whole units, so that a 1-unit border covers one pixel row
            // rather than two half-lit ones.
            const RectT<float> f = cell->GetLocalRectF();
            const float left = Snapped(f.left);
            const float top = Snapped(f.top);
            const float right = Snapped(f.left + f.width);
            const float bottom = Snapped(f.top + f.height);
            // The width is the difference of snapped edges, not a rounded width. A cell from 10.4
            // with width 20.4 runs from 10 to 31, meeting its neighbour; rounding the width to 20
            // would leave a gap.
            StrokeRect(pinxel, RectT<float>(left, top, right - left, bottom - top), colour,
                       cell->IsSelected() ? 3.0f : 1.0f);
        }
    // Stroked last, so the grid's outline lies over the cell borders.
    StrokeRect(pinxel, rect, colour, 1.0f);
}

void UI_GridView::SetDrawCellBordersState(bool state)
{
    sDrawCellBorders = state;
}

bool UI_GridView::CanDrawCellBorders()
{
    return sDrawCellBorders;
}

} // namespace ui
} // namespace zarnui
