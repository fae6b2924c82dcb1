// Joiners combine two layouts. A LayoutJoiner puts a whole layout into the
// own box of a strategic decorator, beside its DO (a row beside the rest of
// a column, say). A ParentChildLayoutJoiner places a parent layout and then
// a child layout over the same area in the parent's own coordinates, for
// nodes that are children of the parent's node.
#pragma once

#include "SmartLayout.h"

namespace zarnui {
namespace layout {

class ZARNUI_API LayoutJoiner : public StrategicLayoutDecorator {
public:
    // The joined layout fills the own box; it must be given (105/25).
    LayoutJoiner(const intrusive_ptr<SmartLayout>& joined, const intrusive_ptr<SmartLayout>& decoratedObject,
                 const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                 const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace);
    LayoutJoiner(const LayoutJoiner& other) = default;
    ~LayoutJoiner() override;

    // The own size follows the joined layout's.
    PointT<float> GetInitialSize() override;

protected:
    void FinishPlacement() override;

    intrusive_ptr<SmartLayout> mJoined;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API ParentChildLayoutJoiner : public SmartLayout {
public:
    // Both must be given (105/25).
    ParentChildLayoutJoiner(const intrusive_ptr<SmartLayout>& parent, const intrusive_ptr<SmartLayout>& child);
    ParentChildLayoutJoiner(const ParentChildLayoutJoiner& other) = default;
    ~ParentChildLayoutJoiner() override;

    void SetLocation(const RectT<float>& rect) override;
    // The larger width and the larger height of the two.
    PointT<float> GetInitialSize() override;

protected:
    intrusive_ptr<SmartLayout> mParent;
    intrusive_ptr<SmartLayout> mChild;

private:
    const std::type_info& LibraryType() const override;
};

} // namespace layout
} // namespace zarnui
