// The strategies of the smart layouts: where a decorator's own box lies
// beside the object it decorates, who of the two receives surplus space, and
// how a node sits inside its box. The field-less ones are stateless, so each
// has one shared instance per process (GetSharedPtr) that layouts use unless
// they need a particular one.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace ui {
class UI_Node;
} // namespace ui

namespace layout {

class ExtraSpaceAlgorithm;

// Splits a rectangle between a decorator's own box and its decorated object
// (the "DO"). GetRects always writes both output rectangles completely.
class ZARNUI_API LayoutPlacementAlgorithm : public RefCountedObject {
public:
    LayoutPlacementAlgorithm() {}
    LayoutPlacementAlgorithm(const LayoutPlacementAlgorithm&) = default;
    ~LayoutPlacementAlgorithm() override;

    // A rectangle too small for the own box gives the own box all of it and
    // the DO an all-zero box, without asking the extra-space algorithm.
    virtual void GetRects(const RectT<float>& rect, const PointT<float>& ownSize, const PointT<float>& doSize,
                          RectT<float>& ownRect, RectT<float>& doRect,
                          const ExtraSpaceAlgorithm* extraSpace) const = 0;
    virtual PointT<float> GetCombinedSize(const PointT<float>& ownSize, const PointT<float>& doSize) const = 0;
};

class ZARNUI_API LayoutPlacement_LeftOfDO : public LayoutPlacementAlgorithm {
public:
    void GetRects(const RectT<float>& rect, const PointT<float>& ownSize, const PointT<float>& doSize,
                  RectT<float>& ownRect, RectT<float>& doRect, const ExtraSpaceAlgorithm* extraSpace) const override;
    PointT<float> GetCombinedSize(const PointT<float>& ownSize, const PointT<float>& doSize) const override;
    static intrusive_ptr<LayoutPlacementAlgorithm> GetSharedPtr();
};

class ZARNUI_API LayoutPlacement_RightOfDO : public LayoutPlacementAlgorithm {
public:
    void GetRects(const RectT<float>& rect, const PointT<float>& ownSize, const PointT<float>& doSize,
                  RectT<float>& ownRect, RectT<float>& doRect, const ExtraSpaceAlgorithm* extraSpace) const override;
    PointT<float> GetCombinedSize(const PointT<float>& ownSize, const PointT<float>& doSize) const override;
    static intrusive_ptr<LayoutPlacementAlgorithm> GetSharedPtr();
};

class ZARNUI_API LayoutPlacement_BelowDO : public LayoutPlacementAlgorithm {
public:
    void GetRects(const RectT<float>& rect, const PointT<float>& ownSize, const PointT<float>& doSize,
                  RectT<float>& ownRect, RectT<float>& doRect, const ExtraSpaceAlgorithm* extraSpace) const override;
    PointT<float> GetCombinedSize(const PointT<float>& ownSize, const PointT<float>& doSize) const override;
    static intrusive_ptr<LayoutPlacementAlgorithm> GetSharedPtr();
};

class ZARNUI_API LayoutPlacement_AboveDO : public LayoutPlacementAlgorithm {
public:
    void GetRects(const RectT<float>& rect, const PointT<float>& ownSize, const PointT<float>& doSize,
                  RectT<float>& ownRect, RectT<float>& doRect, const ExtraSpaceAlgorithm* extraSpace) const override;
    PointT<float> GetCombinedSize(const PointT<float>& ownSize, const PointT<float>& doSize) const override;
    static intrusive_ptr<LayoutPlacementAlgorithm> GetSharedPtr();
};

// Shares the surplus between the own box and the DO, both changed in place.
// The DO counts as lying after the own box when its left (or top) is
// strictly greater. Horizontally one unit stays free between the boxes so
// that neighbouring controls never touch; vertically they do.
class ZARNUI_API ExtraSpaceAlgorithm : public RefCountedObject {
public:
    ExtraSpaceAlgorithm() {}
    ExtraSpaceAlgorithm(const ExtraSpaceAlgorithm&) = default;
    ~ExtraSpaceAlgorithm() override;

    virtual void AdjustRectsVertically(RectT<float>& ownRect, RectT<float>& doRect) const = 0;
    virtual void AdjustRectsHorizontally(RectT<float>& ownRect, RectT<float>& doRect) const = 0;
};

// The DO grows into the surplus.
class ZARNUI_API ExtraSpace_Pass : public ExtraSpaceAlgorithm {
public:
    void AdjustRectsVertically(RectT<float>& ownRect, RectT<float>& doRect) const override;
    void AdjustRectsHorizontally(RectT<float>& ownRect, RectT<float>& doRect) const override;
    static intrusive_ptr<ExtraSpaceAlgorithm> GetSharedPtr();
};

// The own box grows into the surplus; the DO keeps its preferred size.
class ZARNUI_API ExtraSpace_Keep : public ExtraSpaceAlgorithm {
public:
    void AdjustRectsVertically(RectT<float>& ownRect, RectT<float>& doRect) const override;
    void AdjustRectsHorizontally(RectT<float>& ownRect, RectT<float>& doRect) const override;
    static intrusive_ptr<ExtraSpaceAlgorithm> GetSharedPtr();
};

// Sets a node's local rectangle from a box and the node's preferred size.
// A null node breaks the input contract (105/25).
class ZARNUI_API NodeSizePlacementAlgorithm : public RefCountedObject {
public:
    NodeSizePlacementAlgorithm() {}
    NodeSizePlacementAlgorithm(const NodeSizePlacementAlgorithm&) = default;
    ~NodeSizePlacementAlgorithm() override;

    virtual void PlaceNodeInRect(ui::UI_Node* node, const PointT<float>& size, const RectT<float>& rect) const = 0;
};

// The node fills the box.
class ZARNUI_API NodeSizePlacement_Stretch : public NodeSizePlacementAlgorithm {
public:
    void PlaceNodeInRect(ui::UI_Node* node, const PointT<float>& size, const RectT<float>& rect) const override;
    static intrusive_ptr<NodeSizePlacementAlgorithm> GetSharedPtr();
};

// The node keeps its size on each axis where it fits, centred on whole
// units; where it does not fit it takes the box's extent.
class ZARNUI_API NodeSizePlacement_Center : public NodeSizePlacementAlgorithm {
public:
    void PlaceNodeInRect(ui::UI_Node* node, const PointT<float>& size, const RectT<float>& rect) const override;
    static intrusive_ptr<NodeSizePlacementAlgorithm> GetSharedPtr();
};

// Runs the first algorithm, then the second; the second one's placement stays.
class ZARNUI_API NodeSizePlacementCombinedAlgorithm : public NodeSizePlacementAlgorithm {
public:
    // Both must be given (105/25).
    NodeSizePlacementCombinedAlgorithm(const intrusive_ptr<NodeSizePlacementAlgorithm>& first,
                                       const intrusive_ptr<NodeSizePlacementAlgorithm>& second);
    NodeSizePlacementCombinedAlgorithm(const NodeSizePlacementCombinedAlgorithm&) = default;
    ~NodeSizePlacementCombinedAlgorithm() override;

    void PlaceNodeInRect(ui::UI_Node* node, const PointT<float>& size, const RectT<float>& rect) const override;

private:
    intrusive_ptr<NodeSizePlacementAlgorithm> mFirst;
    intrusive_ptr<NodeSizePlacementAlgorithm> mSecond;
};

} // namespace layout
} // namespace zarnui
