// Smart layouts for single nodes: a node that fills its rectangle
// (UI_NodeLayout and the measuring kinds beside it) and node decorators that
// measure a static text, a check box or a text button with a drawing
// supplier. Texts and check boxes are measured once, at construction; text
// buttons again whenever their text has changed by the time they are asked
// for their size.
#pragma once

#include "SmartLayout.h"

namespace zarnui {
namespace pinxel {
class SupplierInterface;
} // namespace pinxel
namespace controls {
class UI_Checkbox;
class UI_StaticText;
class UI_TextButton;
} // namespace controls

namespace layout {

// A node that takes the whole rectangle; its size is the one given.
class ZARNUI_API UI_NodeLayout : public SmartLayout {
public:
    // The node must be set by the time the layout is placed (105/25).
    UI_NodeLayout(const intrusive_ptr<ui::UI_Node>& node, const PointT<float>& initialSize);
    UI_NodeLayout(const UI_NodeLayout& other);
    ~UI_NodeLayout() override;

    void SetLocation(const RectT<float>& rect) override;
    virtual intrusive_ptr<ui::UI_Node> GetNode();
    virtual void SetNode(const intrusive_ptr<ui::UI_Node>& node);

protected:
    intrusive_ptr<ui::UI_Node> mNode;

private:
    const std::type_info& LibraryType() const override;
};

// The constructors of the measuring layouts below break the input contract
// (105/25) for a missing node or supplier, or a size that is negative or not
// finite. The supplier of a text button layout is kept, not owned: it must
// outlive the layout.

// A static text: one line unless wrapping at the given width makes it more
// than one and a half lines high; its size is what it measures plus 1,
// rounded up. The choice of lines stays on the text.
class ZARNUI_API UI_TextLayout : public UI_NodeLayout {
public:
    UI_TextLayout(const intrusive_ptr<controls::UI_StaticText>& text, const PointT<float>& size,
                  const pinxel::SupplierInterface* supplier);
    UI_TextLayout(const UI_TextLayout& other);
    ~UI_TextLayout() override;

private:
    const std::type_info& LibraryType() const override;
};

// A check box at its recommended size for the given rectangle, rounded up.
class ZARNUI_API UI_CheckboxLayout : public UI_NodeLayout {
public:
    UI_CheckboxLayout(const intrusive_ptr<controls::UI_Checkbox>& checkbox, const PointT<float>& size,
                      const pinxel::SupplierInterface* supplier);
    UI_CheckboxLayout(const UI_CheckboxLayout& other);
    ~UI_CheckboxLayout() override;

private:
    const std::type_info& LibraryType() const override;
};

// A text button at its recommended size plus 5 units of width, never
// smaller than the minimum size.
class ZARNUI_API UI_TextButtonLayout : public UI_NodeLayout {
public:
    UI_TextButtonLayout(const intrusive_ptr<controls::UI_TextButton>& button, const PointT<float>& minimumSize,
                        const pinxel::SupplierInterface* supplier);
    UI_TextButtonLayout(const UI_TextButtonLayout& other);
    ~UI_TextButtonLayout() override;

    PointT<float> GetInitialSize() override;

protected:
    // The minimum size, grown to the measured text button; the minimum size
    // as it is when the node is no text button.
    PointT<float> GetButtonSize() const;

    PointT<float> mMinimumSize;
    UTF16String mCachedText;
    const pinxel::SupplierInterface* mSupplier; // not owned

private:
    const std::type_info& LibraryType() const override;
};

// The decorator forms: the measured node fills the own box beside the DO.
class ZARNUI_API TextLayout : public NodeLayoutDecorator {
public:
    TextLayout(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
               const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
               const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace, const intrusive_ptr<controls::UI_StaticText>& text,
               const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement,
               const pinxel::SupplierInterface* supplier);
    TextLayout(const TextLayout& other);
    ~TextLayout() override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API CheckboxLayout : public NodeLayoutDecorator {
public:
    CheckboxLayout(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                   const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                   const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace,
                   const intrusive_ptr<controls::UI_Checkbox>& checkbox,
                   const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement,
                   const pinxel::SupplierInterface* supplier);
    CheckboxLayout(const CheckboxLayout& other);
    ~CheckboxLayout() override;

private:
    const std::type_info& LibraryType() const override;
};

class ZARNUI_API TextButtonLayout : public NodeLayoutDecorator {
public:
    TextButtonLayout(const PointT<float>& minimumSize, const intrusive_ptr<SmartLayout>& decoratedObject,
                     const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                     const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace,
                     const intrusive_ptr<controls::UI_TextButton>& button,
                     const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement,
                     const pinxel::SupplierInterface* supplier);
    TextButtonLayout(const TextButtonLayout& other);
    ~TextButtonLayout() override;

    PointT<float> GetInitialSize() override;

protected:
    PointT<float> GetButtonSize() const;

    PointT<float> mMinimumSize;
    UTF16String mCachedText;
    const pinxel::SupplierInterface* mSupplier; // not owned

private:
    const std::type_info& LibraryType() const override;
};

} // namespace layout
} // namespace zarnui
