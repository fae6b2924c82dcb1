// The arrangement engine: places items (leaves and nested groups) in rows,
// columns and wrapping lines inside a rectangle. A host describes each item
// through IArrangeable (a leaf derives from Single, a group from
// DynamicGroup or DefaultGroup<DynamicGroup>); the engine measures, places
// and calls back, and owns none of the host's objects.
//
// Sizes and rules
// - Every item has a natural size (NaturalWidth, NaturalHeight; negative or
//   non-finite answers count as 0, lengths beyond 10^9 as 10^9, so that no
//   sum overflows) and four margins. Its footprint is the
//   natural size plus the margins, or, on an axis where it stretches, the
//   whole extent the line offers there.
// - An item whose natural width and height are both 0 (a hidden node) takes
//   no place: no space, no spacing, no separator, and it is not placed.
// - A leaf is handed the rectangle inside its margins (ArrangeInto). A group
//   is handed its whole footprint (Position, SetDimensions) and keeps its own
//   margins free inside it, around its items; the rectangle given to Arrange
//   is the root's footprint.
// - A group's natural size is the extent of its items as it arranges them
//   without limits: a row for Row, Flipping, HorizontalWrapping and
//   AutoLayout, a column for Column and VerticalWrapping. It stretches on an
//   axis when one of its items does.
//
// The six arrangement types
// - Row (0): left to right, the horizontal spacing between items. Surplus
//   width goes in equal parts to the items that stretch horizontally; when
//   none does, the run is placed by the horizontal alignment (left, centre,
//   right). Each item is placed in the row's height by the vertical
//   alignment, or takes the whole height when it stretches vertically.
// - Column (1): the row turned: top to bottom, the vertical spacing between
//   items, surplus to the vertically stretching items, else the vertical
//   alignment; across, the horizontal alignment or the whole width.
// - Flipping (2): a row when the row fits in the width, else a column.
// - HorizontalWrapping (3): rows; an item that would pass the right edge
//   starts a new line (the first item of a line always stays). Lines are
//   as high as their highest footprint, stacked with the vertical spacing;
//   each line follows the row's rules inside its height, and the block of
//   lines is placed by the vertical alignment.
// - VerticalWrapping (4): the same turned: columns that break at the bottom
//   edge, side by side with the horizontal spacing.
// - AutoLayout (5): a row when the rectangle is at least as wide as it is
//   high, else a column.
// Items never shrink below their natural size: what does not fit overflows
// at the far edge; alignment offsets are never negative. Flipping, wrapping
// and AutoLayout decide on the rectangle a group is given; nested, a group
// is given at least its natural size (one line), so these types do their
// work in the root group.
//
// Separators
// A group that answers BuildSeparator with separators gets one for each gap
// between two consecutive items that take place. Each is centred in its gap:
// a vertical line (horizontal flag false) in the spacing between two items
// of a line, across the line's height; a horizontal line across the inner
// width where a line breaks or between two items of a column. The engine
// makes them again (ClearSeparators, then BuildSeparator per gap) when the
// number of gaps changed, and once at a group's first pass; a group that
// answered null stays without separators until BuildSeparators is called.
// A separator destroyed by its host leaves the engine's list by itself.
//
// When arrangement runs
// - Arrange(rectangle) on the root item runs a pass at once; on an item that
//   is arranged inside a group it does the same for that item alone.
// - Invalidate marks an item and its groups out of date: items out of date
//   get RebuildSelf at the start of the next pass. Outside a pass, when the
//   root has been arranged before and its arrangement is on, the root runs
//   a pass again in its last rectangle at once. A host that adds many items
//   to an arranged group switches its arrangement off meanwhile.
// - Rearrange runs the root's pass again in its last rectangle (nothing
//   when it was never arranged).
// - A group whose arrangement is off (EnableArrangement(false)) still takes
//   its place in an outer group but places none of its items; as a root it
//   only remembers the rectangle. Switching it on runs the pending pass.
// - Every pass visits the items afresh (VisitChildren) and walks the tree
//   with work lists: nesting depth is bounded only by memory. An item met a
//   second time in one pass (an item in two groups, a cycle) is skipped.
// - Parent answers the group that visited the item last (in a pass, or
//   when Parent runs: groups marked out of date visit their items again
//   first) or was given at construction, as long as that group still lists
//   the item; it asks the group. A group that no longer lists an item
//   releases it; a destroyed group releases all; a destroyed DynamicGroup's
//   engine object stays valid for its other holders and calls nothing back.
//
// Threads: the host's user-interface thread only.
#pragma once

#include "ErrorSupport.h"
#include "Geometry.h"
#include "ZarnCoreAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <vector>

namespace zarncore {
namespace arrange {

// How a group places its items (see the rules above). The enumerations
// have int as their type so that any number a definition brings can be
// passed and refused.
enum GroupArrangementType : int {
    kRow = 0,
    kColumn = 1,
    kFlipping = 2,           // a row when it fits, else a column
    kHorizontalWrapping = 3, // rows that break at the right edge
    kVerticalWrapping = 4,   // columns that break at the bottom edge
    kAutoLayout = 5          // a row in a rectangle at least as wide as high
};

enum AlignmentHorizontal : int {
    kAlignLeft = 0,
    kAlignHorizontalCenter = 1,
    kAlignRight = 2
};

enum AlignmentVertical : int {
    kAlignTop = 0,
    kAlignVerticalCenter = 1,
    kAlignBottom = 2
};

class AbstractArrangeableGroup;
class IArrangeable;

// Visitors over a group's items: answer false to stop the walk.
typedef boost::function<bool(const boost::shared_ptr<const IArrangeable>&)> ConstItemVisitor;
typedef boost::function<bool(const boost::shared_ptr<IArrangeable>&)> ItemVisitor;

// A divider line the engine places between two items; the host makes it in
// BuildSeparator and destroys it in ClearSeparators.
class ZARNCORE_API ISeparator {
public:
    ISeparator();
    ISeparator(const ISeparator&) = delete;
    ISeparator& operator=(const ISeparator&) = delete;

    // horizontal: a horizontal line; between: the gap in root coordinates.
    virtual void Place(bool horizontal, const RectT<float>& between) = 0;
    virtual ~ISeparator();

private:
    friend struct EngineAccess;
    AbstractArrangeableGroup* mBuiltBy; // the group whose list holds it
};

// What the engine knows of an item. Leaves derive from Single, groups from
// AbstractArrangeableGroup; a DynamicGroup holds one of the latter.
class ZARNCORE_API IArrangeable {
public:
    IArrangeable(const IArrangeable&) = delete;
    IArrangeable& operator=(const IArrangeable&) = delete;
    virtual ~IArrangeable();

    // Marks the item and its groups out of date (see "When arrangement runs").
    void Invalidate();
    // The root's pass again in its last rectangle.
    void Rearrange();
    // A pass with this item as the root in the rectangle (root coordinates):
    // 105/25 for a component that is not finite or a negative width or
    // height. Answers the footprint the item takes (0, 0 when it takes no
    // place).
    PointT<float> Arrange(const RectT<float>& rect);
    // True until the item's next pass once Invalidate marked it.
    bool IsOutOfDate() const { return mOutOfDate; }

    // Called at the start of a pass while the item is out of date; the
    // override refreshes what it reports and then calls its base's.
    virtual void RebuildSelf();

    virtual float MinWidth() const = 0;
    virtual float MinHeight() const = 0;
    // The width the item takes when offered the extent.
    virtual float ExpandedWidth(float available) const = 0;
    virtual float ExpandedHeight(float available) const = 0;
    virtual bool StretchesHorizontally() const = 0;
    virtual bool StretchesVertically() const = 0;
    virtual float LeftMargin() const = 0;
    virtual float RightMargin() const = 0;
    virtual float TopMargin() const = 0;
    virtual float BottomMargin() const = 0;
    virtual float NaturalWidth() const = 0;
    virtual float NaturalHeight() const = 0;
    // Whether the item takes place in its group's arrangement.
    virtual bool ArrangementsSelf() const = 0;
    // Places the item in the rectangle (root coordinates) and answers the
    // size it took.
    virtual PointT<float> ArrangeInto(const RectT<float>& rect) = 0;

protected:
    IArrangeable();
    // Links the item under the group (null: no group) as a visit would.
    void SetParentLink(IArrangeable* parent);

private:
    friend class AbstractArrangeableGroup;
    friend struct EngineAccess;

    IArrangeable* mParent;              // the group that arranges it, or null
    std::size_t mIndexInParent;         // its place in the parent's link list
    std::vector<IArrangeable*> mLinked; // items linked under this one
    RectT<float> mLastRect;             // the last rectangle of a root pass
    bool mHasLastRect;
    bool mOutOfDate;
    bool mInPass;    // a pass with this item as the root runs
    bool mPassAgain; // Arrange was asked for again during that pass
};

// The group that arranges the item, or null when it is a root (105/25 for
// a null item).
ZARNCORE_API IArrangeable* Parent(const IArrangeable* item);
inline IArrangeable* Parent(const IArrangeable& item) { return Parent(&item); }
template <class T>
inline IArrangeable* Parent(const boost::shared_ptr<T>& item)
{
    return Parent(static_cast<const IArrangeable*>(item.get()));
}

// A leaf item. Derived classes supply the stretch answers, the natural size
// and ArrangeInto; Single supplies the rest.
class ZARNCORE_API Single : public virtual IArrangeable {
public:
    explicit Single(IArrangeable* parent = nullptr);
    ~Single() override;

    // The natural size (never below 0).
    float MinWidth() const override;
    float MinHeight() const override;
    // The extent (at least the minimum) where the item stretches, else its
    // natural size.
    float ExpandedWidth(float available) const override;
    float ExpandedHeight(float available) const override;
    float LeftMargin() const override { return mMargins.left; }
    float RightMargin() const override { return mMargins.width; }
    float TopMargin() const override { return mMargins.top; }
    float BottomMargin() const override { return mMargins.height; }
    // False for an item whose natural width and height are both 0.
    bool ArrangementsSelf() const override;
    void RebuildSelf() override;

    // 105/25 for a negative or non-finite margin; invalidates on a change.
    void SetMargins(float left, float top, float right, float bottom);

private:
    RectT<float> mMargins; // left, top, right (width), bottom (height)
};

// A group as the engine sees it: the engine measures and places its items;
// a concrete group answers the visits, the settings and the call-backs.
class ZARNCORE_API AbstractArrangeableGroup : public IArrangeable {
public:
    explicit AbstractArrangeableGroup(GroupArrangementType type = kAutoLayout, IArrangeable* parent = nullptr);
    ~AbstractArrangeableGroup() override;

    GroupArrangementType ArrangementType() const { return mType; }
    // 105/25 outside 0 to 5; a change invalidates.
    void SetArrangementType(GroupArrangementType type);
    void EnableArrangement(bool enabled);
    bool IsArrangementEnabled() const { return mEnabled; }
    // Clears the separators (ClearSeparators) and has the next pass ask for
    // one per gap again (BuildSeparator).
    void BuildSeparators();
    std::size_t SeparatorCount() const { return mSeparators.size(); }

    virtual bool VisitChildren(const ConstItemVisitor& visitor) const = 0;
    virtual bool VisitChildren(const ItemVisitor& visitor) = 0;
    virtual float HorizontalSpacing() const = 0;
    virtual float VerticalSpacing() const = 0;
    virtual AlignmentHorizontal HorizontalAlignment() const = 0;
    virtual AlignmentVertical VerticalAlignment() const = 0;
    // Null: no separators.
    virtual ISeparator* BuildSeparator();
    virtual void ClearSeparators();
    // The group's footprint in root coordinates.
    virtual void Position(PointT<float> topLeft);
    virtual void SetDimensions(PointT<float> size);

    // Measured from the items.
    float MinWidth() const override;
    float MinHeight() const override;
    float ExpandedWidth(float available) const override;
    float ExpandedHeight(float available) const override;
    bool StretchesHorizontally() const override;
    bool StretchesVertically() const override;
    float NaturalWidth() const override;
    float NaturalHeight() const override;
    bool ArrangementsSelf() const override;
    // A pass in the rectangle, as Arrange, for this group alone.
    PointT<float> ArrangeInto(const RectT<float>& rect) override;
    void RebuildSelf() override;

private:
    friend struct EngineAccess;

    GroupArrangementType mType;
    bool mEnabled;
    bool mSeparatorsWanted; // false once BuildSeparator answered null
    bool mSeparatorsBuilt;  // the separators match a pass's gaps
    std::vector<ISeparator*> mSeparators;
    std::size_t mPendingIndex; // place in the list of links to refresh
    // Set by the holder that owns the group through a shared pointer, so
    // that a pass keeps the root alive while it calls back.
    boost::weak_ptr<AbstractArrangeableGroup> mSelf;
};

class DynamicGroupEngine;

// A group whose settings and items a derived class answers; it holds the
// engine object (shared: copies of the group share it) that stands for it
// in other groups.
class ZARNCORE_API DynamicGroup {
public:
    explicit DynamicGroup(IArrangeable* parent = nullptr, GroupArrangementType type = kAutoLayout);
    DynamicGroup(const DynamicGroup& other);
    DynamicGroup& operator=(const DynamicGroup& other);
    virtual ~DynamicGroup();

    virtual bool VisitChildren(const ConstItemVisitor& visitor) const = 0;
    virtual bool VisitChildren(const ItemVisitor& visitor) = 0;
    virtual float HorizontalSpacing() const = 0;
    virtual float VerticalSpacing() const = 0;
    virtual AlignmentHorizontal HorizontalAlignment() const = 0;
    virtual AlignmentVertical VerticalAlignment() const = 0;
    virtual float LeftMargin() const = 0;
    virtual float RightMargin() const = 0;
    virtual float TopMargin() const = 0;
    virtual float BottomMargin() const = 0;
    // Null: no separators (the default).
    virtual ISeparator* BuildSeparator();
    virtual void ClearSeparators();
    // The group's footprint in root coordinates; nothing by default.
    virtual void Position(PointT<float> topLeft);
    virtual void SetDimensions(PointT<float> size);

    // 105/25 outside 0 to 5. A change invalidates; when rearrangeFrom is not
    // null, that item's root then arranges again at once.
    void SetArrangementType(GroupArrangementType type, IArrangeable* rearrangeFrom);
    GroupArrangementType ArrangementType() const;
    void EnableArrangement(bool enabled);
    bool IsArrangementEnabled() const;
    void Invalidate();
    void Rearrange();

    // The engine object: the item that stands for this group.
    const boost::shared_ptr<AbstractArrangeableGroup>& GetArrangeable() const { return mEngine; }

private:
    void Attach(const boost::shared_ptr<AbstractArrangeableGroup>& engine);
    void Detach();

    boost::shared_ptr<AbstractArrangeableGroup> mEngine;
};

// Checks of the setters below, out of line so that the template stays small.
ZARNCORE_API void RequireLength(float value);
ZARNCORE_API void RequireAlignment(int value);

// The stored settings of a group: margins, spacings and alignments, all 0
// at construction. Base is DynamicGroup (or a class derived from it); the
// members are compiled into the library that instantiates the template.
template <class Base>
class DefaultGroup : public Base {
public:
    DefaultGroup() : Base(nullptr, kAutoLayout) {}
    explicit DefaultGroup(IArrangeable* parent) : Base(parent, kAutoLayout) {}
    DefaultGroup(const DefaultGroup&) = default;
    DefaultGroup& operator=(const DefaultGroup&) = default;

    float HorizontalSpacing() const override { return mHorizontalSpacing; }
    float VerticalSpacing() const override { return mVerticalSpacing; }
    AlignmentHorizontal HorizontalAlignment() const override { return mHorizontalAlignment; }
    AlignmentVertical VerticalAlignment() const override { return mVerticalAlignment; }
    float LeftMargin() const override { return mLeftMargin; }
    float RightMargin() const override { return mRightMargin; }
    float TopMargin() const override { return mTopMargin; }
    float BottomMargin() const override { return mBottomMargin; }

    // Lengths: 105/25 when negative or not finite. A change invalidates.
    void SetLeftMargin(float value) { SetLength(mLeftMargin, value); }
    void SetRightMargin(float value) { SetLength(mRightMargin, value); }
    void SetTopMargin(float value) { SetLength(mTopMargin, value); }
    void SetBottomMargin(float value) { SetLength(mBottomMargin, value); }
    void SetHorizontalSpacing(float value) { SetLength(mHorizontalSpacing, value); }
    void SetVerticalSpacing(float value) { SetLength(mVerticalSpacing, value); }
    // Alignments: 105/25 outside 0 to 2. A change rearranges.
    void SetHorizontalAlignment(AlignmentHorizontal value)
    {
        RequireAlignment(int(value));
        if (value == mHorizontalAlignment)
            return;
        mHorizontalAlignment = value;
        Base::Rearrange();
    }
    void SetVerticalAlignment(AlignmentVertical value)
    {
        RequireAlignment(int(value));
        if (value == mVerticalAlignment)
            return;
        mVerticalAlignment = value;
        Base::Rearrange();
    }

private:
    void SetLength(float& field, float value)
    {
        RequireLength(value);
        if (value == field)
            return;
        field = value;
        Base::Invalidate();
    }

    float mLeftMargin = 0;
    float mRightMargin = 0;
    float mTopMargin = 0;
    float mBottomMargin = 0;
    float mHorizontalSpacing = 0;
    float mVerticalSpacing = 0;
    AlignmentHorizontal mHorizontalAlignment = kAlignLeft;
    AlignmentVertical mVerticalAlignment = kAlignTop;
};

} // namespace arrange
} // namespace zarncore
