// Decorators that centre their DO, at its preferred size rounded up, in the
// rectangle they are given, on whole units: on both axes, or on one while
// the other keeps the rectangle's extent. On an axis where the DO does not
// fit it takes the rectangle's extent.
#pragma once

#include "SmartLayout.h"

namespace zarnui {
namespace layout {

class ZARNUI_API CenteringLayout : public LayoutDecorator {
public:
    explicit CenteringLayout(const intrusive_ptr<SmartLayout>& decoratedObject);
    CenteringLayout(const CenteringLayout& other) = default;
    ~CenteringLayout() override;

protected:
    RectT<float> PlaceOwnBox(const RectT<float>& rect) override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API AlignHorizontallyCentered : public LayoutDecorator {
public:
    explicit AlignHorizontallyCentered(const intrusive_ptr<SmartLayout>& decoratedObject);
    AlignHorizontallyCentered(const AlignHorizontallyCentered& other) = default;
    ~AlignHorizontallyCentered() override;

protected:
    RectT<float> PlaceOwnBox(const RectT<float>& rect) override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API AlignVerticallyCentered : public LayoutDecorator {
public:
    explicit AlignVerticallyCentered(const intrusive_ptr<SmartLayout>& decoratedObject);
    AlignVerticallyCentered(const AlignVerticallyCentered& other) = default;
    ~AlignVerticallyCentered() override;

protected:
    RectT<float> PlaceOwnBox(const RectT<float>& rect) override;

private:
    const std::type_info& LibraryType() const override;
};

} // namespace layout
} // namespace zarnui
