// Smart layouts: a small layout tree for dialogs built in code. Each node of
// a dialog is wrapped in a layout object; decorators stack the objects and
// say on which side of the rest each box lies and who receives surplus
// space. The user asks the outermost object for its preferred size
// (GetInitialSize, bottom-up) and then hands it the rectangle to fill
// (SetLocation, top-down). Objects are reference counted and keep what they
// decorate, their strategies and their nodes alive.
//
// One call on an outermost object is one layout pass: within it every
// object's size is worked out once and reused by whoever asks again, and the
// next pass measures afresh (a host's GetInitialSize override is called once
// per pass). Chains of decorators are walked in loops, so a chain of any
// length fits on the stack.
#pragma once

#include "LayoutStrategies.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <typeinfo>

namespace zarnui {
namespace ui {
class UI_Node;
} // namespace ui

namespace layout {

class LayoutDecorator;

class ZARNUI_API SmartLayout : public RefCountedObject {
public:
    // The size must be finite and not negative (105/25).
    explicit SmartLayout(const PointT<float>& initialSize);
    SmartLayout(const SmartLayout& other) = default;
    ~SmartLayout() override;

    // Places the contents in the rectangle, which must be finite (105/25).
    virtual void SetLocation(const RectT<float>& rect) = 0;
    virtual PointT<float> GetInitialSize();

    // The box the last SetLocation gave this object's own contents (all
    // zero before the first).
    RectT<float> GetOwnRect() const { return mOwnRect; }

protected:
    // Another layout's size as this pass knows it: asked once per pass, the
    // chain below it measured bottom-up in a loop. An answer that is not a
    // finite size breaks the input contract (105/25).
    static PointT<float> InitialSizeOf(SmartLayout* layout);
    // Sizes measured before this call are measured again when next asked:
    // every setter that changes what a size depends on calls it.
    static void ForgetMeasuredSizes();
    static void RequireFinite(const RectT<float>& rect);
    static void RequireSize(const PointT<float>& size);

    PointT<float> mInitialSize;
    RectT<float> mOwnRect;

private:
    friend class LayoutDecorator;
    friend class ScLayoutPass;

    // The class this object's library code was written for: the loops step
    // through an object themselves only when its class is exactly that, and
    // call a host's subclass through its virtual operations.
    virtual const std::type_info& LibraryType() const;
    virtual LayoutDecorator* AsDecorator() { return nullptr; }
    bool IsLibraryObject() const;

    unsigned long long mMeasuredPass;
    PointT<float> mMeasuredSize;
};

// Places nothing and measures (0, 0); the stand-in for a missing DO.
class ZARNUI_API EmptyLayout : public SmartLayout {
public:
    EmptyLayout();
    EmptyLayout(const EmptyLayout& other) = default;
    ~EmptyLayout() override;

    void SetLocation(const RectT<float>& rect) override;
    PointT<float> GetInitialSize() override;

    static intrusive_ptr<SmartLayout> GetSharedPtr();

private:
    const std::type_info& LibraryType() const override;
};

// Wraps one layout, the decorated object ("DO"), which is never null. By
// itself it hands its whole rectangle to the DO and reports the DO's size.
class ZARNUI_API LayoutDecorator : public SmartLayout {
public:
    // A null DO stands for the shared empty layout.
    LayoutDecorator(const PointT<float>& initialSize, const intrusive_ptr<SmartLayout>& decoratedObject);
    LayoutDecorator(const LayoutDecorator& other) = default;
    ~LayoutDecorator() override;

    void SetLocation(const RectT<float>& rect) override;
    PointT<float> GetInitialSize() override;

    virtual intrusive_ptr<SmartLayout> GetDecoratedObject();
    // Null stores the shared empty layout. A layout whose chain leads back
    // to this decorator breaks the input contract (105/25).
    virtual void SetDecoratedObject(const intrusive_ptr<SmartLayout>& decoratedObject);
    // Puts the decorator between this one and its DO; what the decorator
    // decorated before is dropped. A null decorator, this one, or one from
    // further down this chain breaks the input contract (105/25).
    virtual void InsertLayoutDecorator(const intrusive_ptr<LayoutDecorator>& decorator);

protected:
    // Breaks the input contract (105/25) when a strategy or node this
    // decorator needs is missing; checked before anything is placed.
    virtual void RequireComplete() const;
    // One step of placement down the chain: takes this decorator's
    // rectangle and returns the DO's.
    virtual RectT<float> PlaceOwnBox(const RectT<float>& rect);
    // Runs after the whole DO chain below has been placed.
    virtual void FinishPlacement();

    intrusive_ptr<SmartLayout> mDecoratedObject;

private:
    friend class SmartLayout;

    const std::type_info& LibraryType() const override;
    LayoutDecorator* AsDecorator() override { return this; }
    // Places the chain from this decorator down, bottom-up finishing steps
    // included, in two loops.
    void PlaceChain(const RectT<float>& rect);
};

// A decorator with an own box of fixed preferred size (its initial size) on
// one side of the DO, placed by its placement algorithm; the extra-space
// algorithm says which of the two takes surplus space.
class ZARNUI_API StrategicLayoutDecorator : public LayoutDecorator {
public:
    // The strategies are stored as given; they must be set by the time the
    // layout is measured or placed (105/25).
    StrategicLayoutDecorator(const PointT<float>& ownSize, const intrusive_ptr<SmartLayout>& decoratedObject,
                             const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                             const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace);
    StrategicLayoutDecorator(const StrategicLayoutDecorator& other) = default;
    ~StrategicLayoutDecorator() override;

    PointT<float> GetInitialSize() override;

    virtual intrusive_ptr<LayoutPlacementAlgorithm> GetLayoutPlacementAlgorithm();
    virtual void SetLayoutPlacementAlgorithm(const intrusive_ptr<LayoutPlacementAlgorithm>& placement);
    virtual intrusive_ptr<ExtraSpaceAlgorithm> GetExtraSpaceAlgorithm();
    virtual void SetExtraSpaceAlgorithm(const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace);

protected:
    void RequireComplete() const override;
    // Leaves the own box in the own rectangle.
    RectT<float> PlaceOwnBox(const RectT<float>& rect) override;

    intrusive_ptr<LayoutPlacementAlgorithm> mPlacement;
    intrusive_ptr<ExtraSpaceAlgorithm> mExtraSpace;

private:
    const std::type_info& LibraryType() const override;
};

// A strategic decorator whose own box holds a node, sized in the box by the
// node-size placement once the DO chain is placed. Adding the node to a view
// is the user's job.
class ZARNUI_API NodeLayoutDecorator : public StrategicLayoutDecorator {
public:
    // Construction does not touch the node; it and the node placement must
    // be set by the time the layout is measured or placed (105/25).
    NodeLayoutDecorator(const PointT<float>& ownSize, const intrusive_ptr<SmartLayout>& decoratedObject,
                        const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                        const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace, const intrusive_ptr<ui::UI_Node>& node,
                        const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement);
    NodeLayoutDecorator(const NodeLayoutDecorator& other);
    ~NodeLayoutDecorator() override;

    virtual intrusive_ptr<ui::UI_Node> GetNode();
    virtual void SetNode(const intrusive_ptr<ui::UI_Node>& node);
    virtual intrusive_ptr<NodeSizePlacementAlgorithm> GetNodeSizePlacementAlgorithm();
    virtual void SetNodeSizePlacementAlgorithm(const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement);

protected:
    void RequireComplete() const override;
    void FinishPlacement() override;

    intrusive_ptr<ui::UI_Node> mNode;
    intrusive_ptr<NodeSizePlacementAlgorithm> mNodePlacement;

private:
    const std::type_info& LibraryType() const override;
};

} // namespace layout
} // namespace zarnui
