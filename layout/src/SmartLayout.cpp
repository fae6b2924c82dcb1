#include "SmartLayout.h"

#include "UI_Node.h"

#include <cmath>
#include <vector>

namespace zarnui {
namespace layout {

namespace {

// Layouts live on the user-interface thread only, so one pass counter serves
// every tree. A pass starts when the outermost call begins; a new number
// makes every size measured before it stale.
unsigned long long gPassNumber = 1;
int gPassDepth = 0;

} // namespace

// Marks the extent of one layout pass.
class ScLayoutPass {
public:
    ScLayoutPass()
    {
        if (gPassDepth++ == 0)
            ++gPassNumber;
    }
    ~ScLayoutPass() { --gPassDepth; }
    ScLayoutPass(const ScLayoutPass&) = delete;
    ScLayoutPass& operator=(const ScLayoutPass&) = delete;

    static bool IsCurrent(const SmartLayout& layout) { return layout.mMeasuredPass == gPassNumber; }
    static void Remember(SmartLayout& layout, const PointT<float>& size)
    {
        layout.mMeasuredSize = size;
        layout.mMeasuredPass = gPassNumber;
    }
};

SmartLayout::SmartLayout(const PointT<float>& initialSize)
    : mInitialSize(initialSize), mMeasuredPass(0)
{
    RequireSize(initialSize);
}

SmartLayout::~SmartLayout() {}

PointT<float> SmartLayout::GetInitialSize()
{
    return mInitialSize;
}

const std::type_info& SmartLayout::LibraryType() const
{
    return typeid(SmartLayout);
}

bool SmartLayout::IsLibraryObject() const
{
    return typeid(*this) == LibraryType();
}

void SmartLayout::RequireFinite(const RectT<float>& r)
{
    ZARN_REQUIRE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) &&
                 std::isfinite(r.height));
}

void SmartLayout::RequireSize(const PointT<float>& size)
{
    ZARN_REQUIRE(std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0 && size.y >= 0);
}

void SmartLayout::ForgetMeasuredSizes()
{
    ++gPassNumber;
}

PointT<float> SmartLayout::InitialSizeOf(SmartLayout* layout)
{
    ZARN_REQUIRE(layout != nullptr);
    ScLayoutPass pass;
    if (ScLayoutPass::IsCurrent(*layout))
        return layout->mMeasuredSize;
    // Measure the library decorators below first, deepest first: each then
    // finds its DO's size known and asks nothing further down, so the stack
    // stays flat however long the chain is. A host's subclass ends the walk;
    // it is asked like any other, and whatever it asks in turn starts a walk
    // of its own.
    std::vector<intrusive_ptr<SmartLayout> > below;
    SmartLayout* step = layout;
    while (step->IsLibraryObject()) {
        LayoutDecorator* decorator = step->AsDecorator();
        if (!decorator)
            break;
        SmartLayout* next = decorator->mDecoratedObject.get();
        if (ScLayoutPass::IsCurrent(*next))
            break;
        below.push_back(next);
        step = next;
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        if (ScLayoutPass::IsCurrent(**it))
            continue;
        const PointT<float> size = (*it)->GetInitialSize();
        ZARN_REQUIRE(std::isfinite(size.x) && std::isfinite(size.y));
        ScLayoutPass::Remember(**it, size);
    }
    const PointT<float> size = layout->GetInitialSize();
    ZARN_REQUIRE(std::isfinite(size.x) && std::isfinite(size.y));
    ScLayoutPass::Remember(*layout, size);
    return size;
}

EmptyLayout::EmptyLayout() : SmartLayout(PointT<float>(0, 0)) {}

EmptyLayout::~EmptyLayout() {}

void EmptyLayout::SetLocation(const RectT<float>& rect)
{
    RequireFinite(rect);
}

PointT<float> EmptyLayout::GetInitialSize()
{
    return PointT<float>(0, 0);
}

intrusive_ptr<SmartLayout> EmptyLayout::GetSharedPtr()
{
    static const intrusive_ptr<SmartLayout> instance(new EmptyLayout);
    return instance;
}

const std::type_info& EmptyLayout::LibraryType() const
{
    return typeid(EmptyLayout);
}

LayoutDecorator::LayoutDecorator(const PointT<float>& initialSize, const intrusive_ptr<SmartLayout>& decoratedObject)
    : SmartLayout(initialSize)
{
    LayoutDecorator::SetDecoratedObject(decoratedObject);
}

LayoutDecorator::~LayoutDecorator()
{
    // Releasing the DO would release its DO in turn, one stack frame per
    // level: unlink the library decorators that only this one holds first,
    // so that each goes with an empty DO.
    intrusive_ptr<SmartLayout> next;
    next.swap(mDecoratedObject);
    while (next && next->GetReferenceCount() == 1 && next->IsLibraryObject()) {
        LayoutDecorator* decorator = next->AsDecorator();
        if (!decorator)
            break;
        intrusive_ptr<SmartLayout> after;
        after.swap(decorator->mDecoratedObject);
        next.swap(after);
    }
}

const std::type_info& LayoutDecorator::LibraryType() const
{
    return typeid(LayoutDecorator);
}

void LayoutDecorator::SetLocation(const RectT<float>& rect)
{
    RequireFinite(rect);
    PlaceChain(rect);
}

PointT<float> LayoutDecorator::GetInitialSize()
{
    ScLayoutPass pass;
    RequireComplete();
    return InitialSizeOf(mDecoratedObject.get());
}

intrusive_ptr<SmartLayout> LayoutDecorator::GetDecoratedObject()
{
    return mDecoratedObject;
}

void LayoutDecorator::SetDecoratedObject(const intrusive_ptr<SmartLayout>& decoratedObject)
{
    // A chain through this decorator back to itself would never end. Only a
    // decorator that something holds can be down there, so a new one (in
    // its constructor) needs no walk.
    if (GetReferenceCount() > 0) {
        for (SmartLayout* step = decoratedObject.get(); step;) {
            ZARN_REQUIRE(step != this);
            LayoutDecorator* decorator = step->AsDecorator();
            step = decorator ? decorator->mDecoratedObject.get() : nullptr;
        }
    }
    mDecoratedObject = decoratedObject ? decoratedObject : EmptyLayout::GetSharedPtr();
    ForgetMeasuredSizes();
}

void LayoutDecorator::InsertLayoutDecorator(const intrusive_ptr<LayoutDecorator>& decorator)
{
    ZARN_REQUIRE(decorator && decorator.get() != this);
    // Held here: the decorator may be this one's DO already.
    const intrusive_ptr<SmartLayout> oldDO = mDecoratedObject;
    decorator->SetDecoratedObject(oldDO);
    SetDecoratedObject(decorator);
}

void LayoutDecorator::RequireComplete() const {}

RectT<float> LayoutDecorator::PlaceOwnBox(const RectT<float>& rect)
{
    return rect;
}

void LayoutDecorator::FinishPlacement() {}

void LayoutDecorator::PlaceChain(const RectT<float>& rect)
{
    ScLayoutPass pass;
    // Down the chain: each library decorator takes its box and passes the
    // rest on; a host's subclass or the end of the chain is placed through
    // its own SetLocation. Then back up: each decorator finishes once its
    // whole DO chain is placed, as a recursive walk would.
    std::vector<intrusive_ptr<LayoutDecorator> > placed;
    LayoutDecorator* step = this;
    RectT<float> r = rect;
    for (;;) {
        r = step->PlaceOwnBox(r);
        placed.push_back(step);
        SmartLayout* next = step->mDecoratedObject.get();
        LayoutDecorator* nextDecorator = next->IsLibraryObject() ? next->AsDecorator() : nullptr;
        if (!nextDecorator) {
            const intrusive_ptr<SmartLayout> held(next);
            next->SetLocation(r);
            break;
        }
        step = nextDecorator;
    }
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        (*it)->FinishPlacement();
}

StrategicLayoutDecorator::StrategicLayoutDecorator(const PointT<float>& ownSize,
                                                   const intrusive_ptr<SmartLayout>& decoratedObject,
                                                   const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                                                   const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace)
    : LayoutDecorator(ownSize, decoratedObject), mPlacement(placement), mExtraSpace(extraSpace)
{
}

StrategicLayoutDecorator::~StrategicLayoutDecorator() {}

const std::type_info& StrategicLayoutDecorator::LibraryType() const
{
    return typeid(StrategicLayoutDecorator);
}

PointT<float> StrategicLayoutDecorator::GetInitialSize()
{
    ScLayoutPass pass;
    RequireComplete();
    const PointT<float> doSize = InitialSizeOf(mDecoratedObject.get());
    return mPlacement->GetCombinedSize(mInitialSize, doSize);
}

intrusive_ptr<LayoutPlacementAlgorithm> StrategicLayoutDecorator::GetLayoutPlacementAlgorithm()
{
    return mPlacement;
}

void StrategicLayoutDecorator::SetLayoutPlacementAlgorithm(const intrusive_ptr<LayoutPlacementAlgorithm>& placement)
{
    mPlacement = placement;
    ForgetMeasuredSizes();
}

intrusive_ptr<ExtraSpaceAlgorithm> StrategicLayoutDecorator::GetExtraSpaceAlgorithm()
{
    return mExtraSpace;
}

void StrategicLayoutDecorator::SetExtraSpaceAlgorithm(const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace)
{
    mExtraSpace = extraSpace;
}

void StrategicLayoutDecorator::RequireComplete() const
{
    ZARN_REQUIRE(mPlacement && mExtraSpace);
}

RectT<float> StrategicLayoutDecorator::PlaceOwnBox(const RectT<float>& rect)
{
    RequireComplete();
    const PointT<float> doSize = InitialSizeOf(mDecoratedObject.get());
    RectT<float> doRect;
    mPlacement->GetRects(rect, mInitialSize, doSize, mOwnRect, doRect, mExtraSpace.get());
    return doRect;
}

NodeLayoutDecorator::NodeLayoutDecorator(const PointT<float>& ownSize,
                                         const intrusive_ptr<SmartLayout>& decoratedObject,
                                         const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                                         const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace,
                                         const intrusive_ptr<ui::UI_Node>& node,
                                         const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement)
    : StrategicLayoutDecorator(ownSize, decoratedObject, placement, extraSpace), mNode(node),
      mNodePlacement(nodePlacement)
{
}

NodeLayoutDecorator::NodeLayoutDecorator(const NodeLayoutDecorator& other) = default;

NodeLayoutDecorator::~NodeLayoutDecorator() {}

const std::type_info& NodeLayoutDecorator::LibraryType() const
{
    return typeid(NodeLayoutDecorator);
}

intrusive_ptr<ui::UI_Node> NodeLayoutDecorator::GetNode()
{
    return mNode;
}

void NodeLayoutDecorator::SetNode(const intrusive_ptr<ui::UI_Node>& node)
{
    mNode = node;
    ForgetMeasuredSizes();
}

intrusive_ptr<NodeSizePlacementAlgorithm> NodeLayoutDecorator::GetNodeSizePlacementAlgorithm()
{
    return mNodePlacement;
}

void NodeLayoutDecorator::SetNodeSizePlacementAlgorithm(const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement)
{
    mNodePlacement = nodePlacement;
}

void NodeLayoutDecorator::RequireComplete() const
{
    StrategicLayoutDecorator::RequireComplete();
    ZARN_REQUIRE(mNode && mNodePlacement);
}

void NodeLayoutDecorator::FinishPlacement()
{
    mNodePlacement->PlaceNodeInRect(mNode.get(), mInitialSize, mOwnRect);
}

} // namespace layout
} // namespace zarnui
