// Spacers: strategic decorators with an empty own box that put a margin on
// one side of what they decorate, or on all four. Without the keep flag the
// DO takes any surplus; with it (and for GrowingSpacer) the empty box
// swallows the surplus and pushes the DO, at its preferred size, to the far
// side. Extents and margins must be finite and not negative (105/25).
#pragma once

#include "SmartLayout.h"

namespace zarnui {
namespace layout {

class ZARNUI_API SpacerOnTheLeft : public StrategicLayoutDecorator {
public:
    SpacerOnTheLeft(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep);
    SpacerOnTheLeft(const SpacerOnTheLeft& other) = default;
    ~SpacerOnTheLeft() override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API SpacerOnTheRight : public StrategicLayoutDecorator {
public:
    SpacerOnTheRight(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep);
    SpacerOnTheRight(const SpacerOnTheRight& other) = default;
    ~SpacerOnTheRight() override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API SpacerOnTheTop : public StrategicLayoutDecorator {
public:
    SpacerOnTheTop(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep);
    SpacerOnTheTop(const SpacerOnTheTop& other) = default;
    ~SpacerOnTheTop() override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API SpacerOnTheBottom : public StrategicLayoutDecorator {
public:
    SpacerOnTheBottom(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep);
    SpacerOnTheBottom(const SpacerOnTheBottom& other) = default;
    ~SpacerOnTheBottom() override;

private:
    const std::type_info& LibraryType() const override;
};

// The margin on all four sides, the DO receiving the surplus. The chain
// below it: bottom, top and right spacers, then the DO given. Horizontally
// the DO also keeps the one-unit gap beside each side margin.
class ZARNUI_API SpacerOnAllSides : public SpacerOnTheLeft {
public:
    SpacerOnAllSides(const intrusive_ptr<SmartLayout>& decoratedObject, float margin);
    SpacerOnAllSides(const SpacerOnAllSides& other) = default;
    ~SpacerOnAllSides() override;

private:
    const std::type_info& LibraryType() const override;
};

// An empty box of the given size on the placement's side; the DO takes the
// surplus.
class ZARNUI_API StaticSpacer : public StrategicLayoutDecorator {
public:
    StaticSpacer(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                 const intrusive_ptr<LayoutPlacementAlgorithm>& placement);
    StaticSpacer(const StaticSpacer& other) = default;
    ~StaticSpacer() override;

private:
    const std::type_info& LibraryType() const override;
};

// An empty box of the given size on the placement's side that takes the
// surplus itself.
class ZARNUI_API GrowingSpacer : public StrategicLayoutDecorator {
public:
    GrowingSpacer(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                  const intrusive_ptr<LayoutPlacementAlgorithm>& placement);
    GrowingSpacer(const GrowingSpacer& other) = default;
    ~GrowingSpacer() override;

private:
    const std::type_info& LibraryType() const override;
};

// The margin on all four sides from static spacers. The chain below it:
// right, left and top spacers, then the DO given.
class ZARNUI_API StaticSpacerOnAllSides : public StrategicLayoutDecorator {
public:
    StaticSpacerOnAllSides(float margin, const intrusive_ptr<SmartLayout>& decoratedObject);
    StaticSpacerOnAllSides(const StaticSpacerOnAllSides& other) = default;
    ~StaticSpacerOnAllSides() override;

private:
    const std::type_info& LibraryType() const override;
};

} // namespace layout
} // namespace zarnui
