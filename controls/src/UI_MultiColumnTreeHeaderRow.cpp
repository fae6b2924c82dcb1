/*
 * Keeps a list of column ids in display order beside a tree that stores widths by position, so an
 * operation on a column first turns its id into an index and then tells the tree. Drawing and hit
 * testing walk that list alike, starting at minus the scroll offset and adding each width plus
 * one, and so agree on where the edges are. A left press is hit tested and starts one of two
 * capture objects, which call back into the header's setters and its drag fields; the next draw
 * reads those fields. Sorting runs the other way: the tree calls the installed function, which
 * asks the tree for the cell texts to compare.
 */
#include "UI_MultiColumnTreeHeaderRow.h"

#include "ControlCursor_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "LibraryImages_Private.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_MouseEvent.h"
#include "UI_MultiColumnTree.h"
#include "UI_MultiColumnTreeRow.h"
#include "UI_NodeCasts.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace zarnui {
namespace controls {

namespace {

using pinxel::ColorRGBA;
using ui::MouseEvent;

// Theme colours of the header.
enum : unsigned {
    // The values go to ui::GetColor as they stand, so renumbering one changes the colour that is
    // drawn.
    kOuterGradientStart = 247,
    kOuterGradientEnd = 248,
    kInnerGradientStart = 249,
    kInnerGradientEnd = 250,
    kSeparatorShadow = 251,
    kSeparatorLight = 252,
    kTitleText = 253,
    kTitleShadow = 254,
    kGhostFill = 255,
    kGhostFrame = 256,
    kBottomLine = 232
};

// In a header 20 units high the separators run from 5 to 16.
const float kSeparatorTopInset = 5.0f;
const float kSeparatorBottomInset = 4.0f;
const float kArrowMargin = 2.0f;
const float kDropMarkWidth = 3.0f;
const float kGhostFrameWidth = 3.0f;

// UI_Draw uses this to nest two gradients, inset by 1 and by 2, so the outer one shows as a frame
// one unit wide. A 100 by 20 rectangle inset by 2 becomes 96 by 16.
RectT<float> InsetRectByEdges(const RectT<float>& r, float by)
{
    return RectT<float>(r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by);
}

// A vertical line one unit wide centred on x: filled as the pixel column
// left of x + 0.5, which is what a stroke of that width covers.
void VerticalLine(pinxel::Pinxel* context, float x, float top, float bottom, float width, const ColorRGBA& colour)
{
    FillRectColor(context, RectT<float>(x - width / 2, top, width, bottom - top), colour);
}

} // namespace

// The constants initialised in the class are defined here as well, since before C++17 a static
// member bound to a reference needs a definition to link. InsertColumn does that when it passes
// kDefaultColumnWidth to vector::insert.
const unsigned long UI_MultiColumnTreeHeaderRow::kInvalidColumnID;
constexpr float UI_MultiColumnTreeHeaderRow::kDesiredHeight;
constexpr float UI_MultiColumnTreeHeaderRow::kDefaultColumnWidth;
constexpr float UI_MultiColumnTreeHeaderRow::kDefaultMinimumWidth;
constexpr float UI_MultiColumnTreeHeaderRow::kSeparatorZoneLeft;
constexpr float UI_MultiColumnTreeHeaderRow::kSeparatorZoneRight;
constexpr float UI_MultiColumnTreeHeaderRow::kDragTolerance;
constexpr float UI_MultiColumnTreeHeaderRow::kBestFitMargin;
constexpr float UI_MultiColumnTreeHeaderRow::kFirstColumnAllowance;
constexpr float UI_MultiColumnTreeHeaderRow::kTitleInset;
constexpr float UI_MultiColumnTreeHeaderRow::kTitleFontSize;
const int UI_MultiColumnTreeHeaderRow::kColumnMoveCursor;
const int UI_MultiColumnTreeHeaderRow::kColumnResizeCursor;

UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree* tree)
    : mTree(tree), mNextColumnID(1), mSortColumn(kInvalidColumnID), mSortAscending(true), mShowSortIndicator(true),
      mColumnBeingDragged(kInvalidColumnID), mDragPosition(0), mDragOffset(0),
      mSortTarget(boost::make_shared<UI_MultiColumnTreeHeaderRow*>(this))
{
    UI_SetLayoutBinding(kBindRightToRight);
    // The lambda copies the shared pointer, not this, so the slot it reads lives as long as the
    // function does, even when the tree keeps the function after the header is gone.
    const boost::shared_ptr<UI_MultiColumnTreeHeaderRow*> target = mSortTarget;
    mSortFunction = boost::make_shared<RowSortingFunctionP::element_type>(
        [target](UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b) {
            // A null slot makes the function answer false for any pair, so the rows tie instead of
            // reaching a destroyed header.
            UI_MultiColumnTreeHeaderRow* header = *target;
            return header && header->OnSortIsRowLess(a, b);
        });
    if (!mTree)
        return;
    mTree->SetHeaderRow(intrusive_ptr<UI_MultiColumnTreeHeaderRow>(this));
    // Columns the tree already has get ids here. Ids start at 1 and indices at 0, so the two
    // differ from the outset and must not be exchanged.
    for (unsigned long i = 0; i < mTree->GetNumberOfColumns(); ++i) {
        const unsigned long id = mNextColumnID++;
        mColumnNames[id] = UTF16String();
        mColumnMinimumWidths[id] = kDefaultMinimumWidth;
        mDisplayOrder.push_back(id);
    }
    if (!mDisplayOrder.empty())
        mSortColumn = mDisplayOrder.front();
    // Installed even when there are no columns yet; until AppendColumn or InsertColumn makes the
    // first one, the function reports ties.
    mTree->SetRowSortingFunction(mSortFunction);
}

// Clears the slot shared with the sorting function, which the tree may still hold and call.
UI_MultiColumnTreeHeaderRow::~UI_MultiColumnTreeHeaderRow() { *mSortTarget = nullptr; }

// --- columns -------------------------------------------------------------------------------------

unsigned long UI_MultiColumnTreeHeaderRow::AppendColumn(const UTF16String& name)
{
    // Checked first: a column recorded here but unknown to the tree would
    // leave the two disagreeing for good.
    ZARN_REQUIRE(mTree);
    const unsigned long id = mNextColumnID++;
    // The id joins the order before the tree is told, because GetCountOfColumns reads the size of
    // this list and must already include the new column.
    mDisplayOrder.push_back(id);
    mColumnNames[id] = name;
    mTree->SetNumberOfColumns(GetCountOfColumns());
    // The first column of an empty header becomes the sort column, so there is a sort column
    // whenever there are columns.
    if (mDisplayOrder.size() == 1)
        mSortColumn = id;
    mColumnMinimumWidths[id] = kDefaultMinimumWidth;
    return id;
}

// Reads the widths by position, splices the new one in, and writes them all back once the tree has
// the larger count. With widths 50 and 80 and an insertion after the first column, the tree ends
// up with 50, 70 and 80.
unsigned long UI_MultiColumnTreeHeaderRow::InsertColumn(const UTF16String& name, unsigned long afterColumn)
{
    ZARN_REQUIRE(mTree);
    // Stays at the beginning when afterColumn is kInvalidColumnID, which makes the new column the
    // leftmost.
    std::list<unsigned long>::iterator place = mDisplayOrder.begin();
    if (afterColumn != kInvalidColumnID) {
        place = std::find(mDisplayOrder.begin(), mDisplayOrder.end(), afterColumn);
        // Returns before anything is changed or an id is used up.
        if (place == mDisplayOrder.end())
            return kInvalidColumnID;
        ++place;
    }
    // The tree stores widths by index, so without this copy the columns right of the new one would
    // take over their neighbours' widths.
    std::vector<float> widths;
    for (unsigned long i = 0; i < mDisplayOrder.size(); ++i)
        widths.push_back(mTree->GetColumnWidth(i));
    // Taken before the list insertion, while the position still counts only the old columns and so
    // matches the widths vector.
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
    // Read before the id leaves the list, because the tree needs the position the column had.
    const long index = GetIndexOfColumn(column);
    mColumnNames.erase(column);
    if (index < 0)
        return;
    mDisplayOrder.remove(column);
    // The sort must not stay on an id that has left the order, or SortColumnIndex would give -1
    // and the rows would no longer be compared.
    if (mSortColumn == column)
        mSortColumn = mDisplayOrder.empty() ? kInvalidColumnID : mDisplayOrder.front();
    // The tree's widths and cells are by display index: the column's must
    // go too, or every column right of it would show its neighbour's.
    if (mTree && static_cast<unsigned long>(index) < mTree->GetNumberOfColumns())
        mTree->RemoveColumn(static_cast<unsigned long>(index));
    UI_Invalidate(nullptr);
}

// The index counts positions before the move, and the column lands in front of whatever stood
// there. With A B C D, moving A to index 2 gives B A C D, since C had index 2.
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
        // Taking the column out shifts the later ones left by one, so a target to its right is one
        // place nearer. Moving A from 0 to 2 in A B C D advances by 1 in B C D and inserts before
        // C.
        std::advance(before, std::min<long>(index > n ? index - 1 : index, long(mDisplayOrder.size())));
        mDisplayOrder.insert(before, column);
    }
    // The -1 is tested on its own because as an unsigned long it becomes the largest value and
    // would fail the range check. The tree receives the old index and the requested one, not the
    // shortened one used for the list.
    if (mTree && static_cast<unsigned long>(n) < mTree->GetNumberOfColumns() &&
        (index == -1 || static_cast<unsigned long>(index) < mTree->GetNumberOfColumns()))
        mTree->MoveColumn(static_cast<unsigned long>(n), static_cast<unsigned long>(index));
    UI_Invalidate(nullptr);
}

// An unknown or removed id is ignored, so no title is stored for a column that does not exist.
void UI_MultiColumnTreeHeaderRow::SetColumnName(unsigned long column, const UTF16String& name)
{
    std::map<unsigned long, UTF16String>::iterator it = mColumnNames.find(column);
    if (it == mColumnNames.end())
        return;
    it->second = name;
    UI_Invalidate(nullptr);
}

// An unknown id gives an empty string, the same answer as an untitled column.
UTF16String UI_MultiColumnTreeHeaderRow::GetColumnName(unsigned long column) const
{
    std::map<unsigned long, UTF16String>::const_iterator it = mColumnNames.find(column);
    return it == mColumnNames.end() ? UTF16String() : it->second;
}

// Stores the width as given: the allowed minimum is not applied here but by ColumnSeparatorCapture
// while the user drags.
void UI_MultiColumnTreeHeaderRow::SetColumnWidth(unsigned long column, float width)
{
    const long index = GetIndexOfColumn(column);
    if (index < 0 || !mTree)
        return;
    mTree->SetColumnWidth(static_cast<unsigned long>(index), width);
    // The separators right of the column move with it.
    UI_Invalidate(nullptr);
}

// Gives 0 for an unknown id and for a header without a tree.
float UI_MultiColumnTreeHeaderRow::GetColumnWidth(unsigned long column) const
{
    const long index = GetIndexOfColumn(column);
    return index >= 0 && mTree ? mTree->GetColumnWidth(static_cast<unsigned long>(index)) : 0.0f;
}

void UI_MultiColumnTreeHeaderRow::SetColumnAllowedMinimumWidth(unsigned long column, float width)
{
    ZARN_REQUIRE(IsLength(width));
    // IsColumn looks at the titles, which RemoveColumn erases, so a removed column's minimum can
    // no longer be changed.
    if (IsColumn(column))
        mColumnMinimumWidths[column] = width;
}

float UI_MultiColumnTreeHeaderRow::GetColumnAllowedMinimumWidth(unsigned long column) const
{
    std::map<unsigned long, float>::const_iterator it = mColumnMinimumWidths.find(column);
    return it == mColumnMinimumWidths.end() ? -1.0f : it->second;
}

// Needs both the callback and a tree, and does nothing otherwise. If the callback answers 50, a
// column other than the first becomes 52 wide; the first becomes 72 when the open rows need no
// indentation but the tree allows children.
void UI_MultiColumnTreeHeaderRow::ResizeColumnToFitContents(unsigned long column)
{
    if (!mBestFitWidthCallback || !mTree)
        return;
    float width = (*mBestFitWidthCallback)(column);
    // An infinite or NaN answer leaves the column as it is, so it never reaches the tree's widths.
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

// An index past the end gives kInvalidColumnID. ShowsDropMarkAfter relies on this when it asks for
// the column after the last one.
unsigned long UI_MultiColumnTreeHeaderRow::GetColumnAt(unsigned long index) const
{
    if (index >= mDisplayOrder.size())
        return kInvalidColumnID;
    std::list<unsigned long>::const_iterator it = mDisplayOrder.begin();
    std::advance(it, index);
    return *it;
}

// Walks the list, so the cost grows with the number of columns. Callers test for -1 before they
// turn the result into an unsigned index.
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
    // The same direction again costs no sort, unlike SetSortColumn, which sorts each time it is
    // given a known column.
    if (ascending == mSortAscending)
        return;
    mSortAscending = ascending;
    ResortTree();
}

// Folds in place. Unfolded, "Zebra" would sort before "apple", because the code of Z is below that
// of a; a letter such as É keeps its own code.
void UI_MultiColumnTreeHeaderRow::FoldSortText(UTF16String& text)
{
    // Only A to Z: the runtime's one-character lower-case mapping in the
    // default locale changes nothing else.
    for (UTF16Char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = UTF16Char(c + ('a' - 'A'));
}

// Without a tree or a sort index the key is empty, so such rows compare equal.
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
    // Descending order swaps the operands instead of negating the result. Equal keys then give
    // false in both directions, as a sort's comparison must; a negation would put each of two
    // equal rows before the other.
    return mSortAscending ? ka < kb : kb < ka;
}

// --- geometry ------------------------------------------------------------------------------------

float UI_MultiColumnTreeHeaderRow::ScrollOffset() const
{
    if (!mTree || !mTree->GetScrollView())
        return 0.0f;
    return mTree->GetScrollView()->GetViewedContentRectF().left;
}

// Each column takes its width plus one unit for the separator. With widths 70 and 70 and no
// scrolling, the first covers 0 to 71 and the second 71 to 142; scrolled by 30, the first starts
// at -30. An unknown id gives an empty rectangle at the right end.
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
        // The right edge is excluded, so a point on a boundary belongs to the column on its right
        // and never to two. Only x is looked at.
        if (left <= point.x && point.x < right)
            return id;
        left = right;
        ++i;
    }
    return kInvalidColumnID;
}

// The zone around a right edge at 71 runs from 63 to 73, both ends included, and so covers part of
// the next column. Where the zones of narrow columns overlap, the leftmost one wins because the
// walk goes from left to right.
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

// kInvalidColumnID as the column ends the drag display. The offset has a setter of its own that
// does not redraw, so callers set the offset first and let this call repaint with both.
void UI_MultiColumnTreeHeaderRow::SetColumnBeingDragged(unsigned long column, float position)
{
    mColumnBeingDragged = column;
    mDragPosition = position;
    UI_Invalidate(nullptr);
}

// --- drawing -------------------------------------------------------------------------------------

bool UI_MultiColumnTreeHeaderRow::ShowsDropMarkAfter(unsigned long index, unsigned long column) const
{
    if (mColumnBeingDragged == kInvalidColumnID || column == mColumnBeingDragged)
        return false;
    // The lookup ignores y, so the 1.0 has no effect on the result.
    const unsigned long under = GetColumnAtPosition(PointT<float>(mDragPosition, 1.0f));
    const unsigned long next = GetColumnAt(index + 1);
    if (next != kInvalidColumnID) {
        // Dropped on the next column, the dragged one lands right here;
        // directly right of the dragged column it would not move.
        return under == next && under != mColumnBeingDragged &&
               GetIndexOfColumn(under) != GetIndexOfColumn(mColumnBeingDragged) + 1;
    }
    // Past the last column: the drop puts the column at the end. Left of
    // the first it puts it at the front, so no mark is shown here then.
    return under == kInvalidColumnID && mDragPosition >= GetColumnRect(column).left;
}

void UI_MultiColumnTreeHeaderRow::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    const RectT<float> local = UI_GetLocalRectF(false);
    const float top = local.top, bottom = local.top + local.height;
    utils::DrawGradient(context, InsetRectByEdges(local, 1.0f), ui::GetColor(kOuterGradientStart), ui::GetColor(kOuterGradientEnd),
                        0.39f, 90);
    utils::DrawGradient(context, InsetRectByEdges(local, 2.0f), ui::GetColor(kInnerGradientStart), ui::GetColor(kInnerGradientEnd),
                        0.41f, 90);
    // Fills the bottom unit, which the gradients leave free because the outer one is inset by 1.
    FillRectColor(context, RectT<float>(local.left, bottom - 1.0f, local.width, 1.0f), ui::GetColor(kBottomLine));
    if (!mTree)
        return;

    const bool dark = ui::GetIconType() == ui::kIconTypeDark;
    const UTF16String& fontName = ui::GetFontName(ui::kUIText7);
    float left = -ScrollOffset();
    unsigned long i = 0;
    for (unsigned long id : mDisplayOrder) {
        const float right = left + mTree->GetColumnWidth(i) + 1.0f;
        float arrowWidth = 0.0f;
        if (mShowSortIndicator && id == mSortColumn) {
            const UTF8String name = WithIconTypeSuffix(mSortAscending ? "JX5_P_SortArrow_Up_N" : "JX5_P_SortArrow_N");
            if (const pinxel::ImageInterface* arrow = GetLibraryImage(context->GetSupplier(), name)) {
                const float w = float(arrow->GetWidth()), h = float(arrow->GetHeight());
                // Centres the arrow vertically; one at least as high as the header starts at the
                // top instead of above it.
                const float y = local.height > h ? (local.height - h) / 2 : 0.0f;
                surface->DrawImageAt(*arrow, PointT<float>(right - w - kArrowMargin, top + y), 1.0f);
                arrowWidth = w;
            }
        }
        {
            // The clip belongs to this block alone: it holds the title inside its column, while
            // the separator drawn afterwards reaches two units past the right edge and would be
            // cut off.
            pinxel::ScSaveSurfaceState clipped(surface);
            pinxel::PathP clip(context->GetSupplier());
            utils::FormRect(clip, RectT<float>(left, top, right - left, local.height));
            surface->ClipToPath(*clip, pinxel::kFillWinding);
            // The result is used without a check because an id in mDisplayOrder also has an entry
            // in mColumnNames. Code that adds or removes columns must keep the two in step.
            const std::map<unsigned long, UTF16String>::const_iterator name = mColumnNames.find(id);
            utils::DrawTextWithShadow(context, fontName.c_str(), ui::GetColor(kTitleText), ui::GetColor(kTitleShadow),
                                      name->second.c_str(),
                                      RectT<float>(left + kTitleInset, top, right - left - arrowWidth - kTitleInset,
                                                   local.height),
                                      kTitleFontSize, dark ? -1.0f : 1.0f, pinxel::kTextAlignLeft,
                                      pinxel::kTruncateEndEllipsis);
        }
        const float lineTop = top + kSeparatorTopInset, lineBottom = bottom - kSeparatorBottomInset;
        // The mark takes the place of the separator's three lines and covers the same span: with
        // the right edge at 71, both run from 70 to 73.
        if (ShowsDropMarkAfter(i, id)) {
            VerticalLine(context, right + 0.5f, lineTop, lineBottom, kDropMarkWidth, ColorRGBA(0, 0, 0, 1));
        } else {
            VerticalLine(context, right - 0.5f, lineTop, lineBottom, 1.0f, ui::GetColor(kSeparatorLight));
            VerticalLine(context, right + 0.5f, lineTop, lineBottom, 1.0f, ui::GetColor(kSeparatorShadow));
            VerticalLine(context, right + 1.5f, lineTop, lineBottom, 1.0f, ui::GetColor(kSeparatorLight));
        }
        left = right;
        ++i;
    }

    // Drawn after the columns so that the ghost lies over their titles. With an offset of 29 and
    // the pointer at 150, its left edge is at 121.
    if (mColumnBeingDragged != kInvalidColumnID) {
        const RectT<float> ghost(mDragPosition - mDragOffset, top, GetColumnWidth(mColumnBeingDragged), local.height);
        FillRectColor(context, ghost, ui::GetColor(kGhostFill));
        pinxel::PathP frame(context->GetSupplier());
        utils::FormRect(frame, ghost);
        pinxel::PenP pen(context->GetSupplier(), ui::GetColor(kGhostFrame), kGhostFrameWidth);
        surface->StrokePath(*pen, *frame);
    }
}

// --- input ---------------------------------------------------------------------------------------

void UI_MultiColumnTreeHeaderRow::SetColumnMoveCursor() const { ShowControlCursor(kColumnMoveCursor); }

void UI_MultiColumnTreeHeaderRow::SetColumnResizeCursor() const { ShowControlCursor(kColumnResizeCursor); }

// Uses the same zone test as a press, so the resize cursor appears where a press would start a
// resize.
bool UI_MultiColumnTreeHeaderRow::UI_DoCursor(ui::UI_Node*, const PointT<float>& point, Flags<unsigned char>)
{
    if (UI_IsDisabled() || GetColumnSeparatorAtPosition(point) == kInvalidColumnID)
        return false;
    SetColumnResizeCursor();
    return true;
}

// Returns true when the press moved the focus or began a capture. A press with another button can
// still give the tree the focus but goes no further.
bool UI_MultiColumnTreeHeaderRow::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    if (UI_IsDisabled() || event.GetAction() != MouseEvent::kActionDown)
        return false;
    // The header takes no focus of its own: a press on it is a press on the
    // tree, whose keys then work.
    bool handled = false;
    if (mTree && !UI_HasKeyboardFocus(true)) {
        mTree->UI_GainKeyboardFocus();
        handled = true;
    }
    if (!event.IsButton(MouseEvent::kLeftButton))
        return handled;
    const PointT<float>& p = event.GetPosition();
    const unsigned long separator = GetColumnSeparatorAtPosition(p);
    // The second press of a double click starts no capture, so a double click on a title changes
    // the sort once, through its first press.
    if (event.GetClickCount() == 2) {
        if (separator != kInvalidColumnID)
            ResizeColumnToFitContents(separator);
        return handled;
    }
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    if (!manager)
        return handled;
    const intrusive_ptr<ui::UI_Node> self(this);
    // The separator is tested before the title because its zone lies over the titles on both
    // sides; the other way round, the title would take nearly all of those presses.
    if (separator != kInvalidColumnID) {
        manager->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new ColumnSeparatorCapture(self, event, separator)));
        return true;
    }
    const unsigned long column = GetColumnAtPosition(p);
    if (column != kInvalidColumnID) {
        manager->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new ColumnCapture(self, event, column)));
        return true;
    }
    return handled;
}

// --- ColumnSeparatorCapture ----------------------------------------------------------------------

namespace {

// Both captures reach the header through this checked cast instead of storing a header pointer of
// their own.
UI_MultiColumnTreeHeaderRow* HeaderOf(const intrusive_ptr<ui::UI_Node>& node)
{
    return CheckedCast<UI_MultiColumnTreeHeaderRow>(node.get(), kInvalidTypeConversionKey,
                                                    zarncore::config::kFacilityUtility, 21);
}

} // namespace

ColumnSeparatorCapture::ColumnSeparatorCapture(intrusive_ptr<ui::UI_Node> header, const MouseEvent& initial,
                                               unsigned long column)
    : InputCapture(header, initial), mColumn(column), mMinimumWidth(0), mStartWidth(0)
{
    const UI_MultiColumnTreeHeaderRow* row = HeaderOf(header);
    // An id without a stored minimum gives -1, which becomes 0 here, so a drag cannot make the
    // width negative.
    mMinimumWidth = std::max(0.0f, row->GetColumnAllowedMinimumWidth(column));
    mStartWidth = row->GetColumnWidth(column);
}

ColumnSeparatorCapture::~ColumnSeparatorCapture() {}

UI_MultiColumnTreeHeaderRow* ColumnSeparatorCapture::GetHeaderRow() const { return HeaderOf(GetNode()); }

// An ordinary end needs no work, since the last move already set the width.
void ColumnSeparatorCapture::End()
{
    if (HasBeenCancelled())
        GetHeaderRow()->SetColumnWidth(mColumn, mStartWidth);
}

bool ColumnSeparatorCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.GetAction() != MouseEvent::kActionMove)
        return false;
    const float travel = event.GetPosition().x - GetInitialMouseEvent().GetPosition().x;
    // Computed from the width at the press and the whole travel, not added up move by move, so the
    // edge stays with the pointer after it has gone past the minimum. From 70 with a minimum of
    // 10, a travel of -80 gives 10, and coming back to -50 gives 20.
    GetHeaderRow()->SetColumnWidth(mColumn, std::max(mMinimumWidth, mStartWidth + travel));
    return true;
}

bool ColumnSeparatorCapture::DoCursor(const PointT<float>&, Flags<unsigned char>)
{
    GetHeaderRow()->SetColumnResizeCursor();
    return true;
}

// --- ColumnCapture -------------------------------------------------------------------------------

ColumnCapture::ColumnCapture(intrusive_ptr<ui::UI_Node> header, const MouseEvent& initial, unsigned long column)
    : InputCapture(header, initial), mColumn(column), mDragging(false)
{
    // Called only for its check: a node of another type is caught when the capture is made, not at
    // a later event.
    HeaderOf(header);
}

ColumnCapture::~ColumnCapture() {}

UI_MultiColumnTreeHeaderRow* ColumnCapture::GetHeaderRow() const { return HeaderOf(GetNode()); }

void ColumnCapture::End()
{
    // A cancelled drag clears its ghost and drop mark too: nothing else
    // would, and the header would keep drawing them.
    if (mDragging) {
        UI_MultiColumnTreeHeaderRow* header = GetHeaderRow();
        header->SetColumnBeingDraggedOffset(0);
        header->SetColumnBeingDragged(UI_MultiColumnTreeHeaderRow::kInvalidColumnID, 0);
    }
    mDragging = false;
}

// Tells a click from a drag by the travel since the press. A drag needs more than 10 units
// sideways and a click less than 10 in both directions, so a release after exactly 10, or after a
// purely vertical 15, does neither.
bool ColumnCapture::DoMouseEvent(const MouseEvent& event)
{
    UI_MultiColumnTreeHeaderRow* header = GetHeaderRow();
    const PointT<float>& p = event.GetPosition();
    const PointT<float>& start = GetInitialMouseEvent().GetPosition();
    if (event.GetAction() == MouseEvent::kActionMove) {
        // Once set, mDragging stays set until End, so bringing the pointer back to the start does
        // not turn a drag into a click.
        if (!mDragging && std::fabs(p.x - start.x) > UI_MultiColumnTreeHeaderRow::kDragTolerance) {
            mDragging = true;
            // Taken where the drag is recognised, not where the button went down, so the ghost
            // first appears exactly over its column.
            header->SetColumnBeingDraggedOffset(p.x - header->GetColumnRect(mColumn).left);
        }
        if (mDragging)
            header->SetColumnBeingDragged(mColumn, p.x);
    } else if (event.GetAction() == MouseEvent::kActionUp) {
        if (mDragging) {
            Drop(*header, p);
        } else if (std::fabs(p.x - start.x) < UI_MultiColumnTreeHeaderRow::kDragTolerance &&
                   std::fabs(p.y - start.y) < UI_MultiColumnTreeHeaderRow::kDragTolerance &&
                   header->GetColumnAtPosition(p) == mColumn) {
            // The sort column flips its direction; another column takes over the sort and keeps
            // the current direction.
            if (header->GetSortColumn() == mColumn)
                header->SetSortDirection(!header->IsSortDirectionAscending());
            else
                header->SetSortColumn(mColumn);
        }
    }
    return false;
}

void ColumnCapture::Drop(UI_MultiColumnTreeHeaderRow& header, const PointT<float>& point)
{
    // A column the host removed meanwhile has nowhere to go.
    const long ci = header.GetIndexOfColumn(mColumn);
    if (ci < 0)
        return;
    // Must come before the lookup: with no scrolling no column lies left of 0, and the
    // kInvalidColumnID branch below would send the column to the end instead of the front.
    if (point.x < 0) {
        header.MoveColumn(mColumn, 0);
        return;
    }
    const unsigned long target = header.GetColumnAtPosition(point);
    if (target == mColumn)
        return;
    if (target == UI_MultiColumnTreeHeaderRow::kInvalidColumnID) {
        header.MoveColumn(mColumn, -1);
        return;
    }
    const long ti = header.GetIndexOfColumn(target);
    // MoveColumn puts the column before the target, so a drop on its right neighbour would change
    // nothing and is skipped. In A B C D, dropping B on C leaves the order alone, on D gives A C B
    // D, and on A gives B A C D.
    if (ti < ci || ti > ci + 1)
        header.MoveColumn(mColumn, ti);
}

// The move cursor shows for the whole press, also before the travel is long enough to count as a
// drag.
bool ColumnCapture::DoCursor(const PointT<float>&, Flags<unsigned char>)
{
    GetHeaderRow()->SetColumnMoveCursor();
    return true;
}

} // namespace controls
} // namespace zarnui
