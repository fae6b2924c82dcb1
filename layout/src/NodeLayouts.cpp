/*
 * Turns a control's text and font measurements into layout sizes. Constructors call the file-local
 * measuring functions in their base initialisers, so the node is checked, resized and measured
 * before the base class stores a size. For the plain node layouts that size is the whole answer;
 * for the decorators it is only the own box, which the base class combines with the decorated
 * object's size. Text buttons also keep their minimum size, last measured text and supplier, and
 * compare texts when asked for a size. Measuring changes the control itself: its local rectangle
 * and, for static texts, its line mode.
 */
#include "NodeLayouts.h"

#include "PinxelInterfaces.h"
#include "UI_Checkbox.h"
#include "UI_StaticText.h"
#include "UI_TextButton.h"

#include <cmath>

namespace zarnui {
namespace layout {

namespace {

// A drawing context over a 1 x 1 surface of the supplier: enough to measure
// with the supplier's fonts. The surface goes when the context does.
class MeasuringContext {
public:
    explicit MeasuringContext(const pinxel::SupplierInterface* supplier)
        : mSurface(supplier->NewBitmapSurface(1, 1)),
          mContext(const_cast<pinxel::SupplierInterface*>(supplier), mSurface.get())
    {
        ZARN_REQUIRE(mSurface);
    }
    pinxel::Pinxel* Get() { return &mContext; }

private:
    // Must stay declared before mContext: members are initialised in declaration order and
    // mContext takes the raw surface pointer. Destruction runs in reverse, so the surface outlasts
    // the context drawing on it.
    intrusive_ptr<pinxel::SurfaceInterface> mSurface;
    pinxel::Pinxel mContext;
};

// Runs before a measuring function touches the node. Zero extents pass; NaN fails the isfinite
// test.
void RequireMeasurable(const ui::UI_Node* node, const PointT<float>& size, const pinxel::SupplierInterface* supplier)
{
    ZARN_REQUIRE(node != nullptr && supplier != nullptr);
    ZARN_REQUIRE(std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0 && size.y >= 0);
}

// Adds the unit before rounding, so 40.2 x 12 becomes 42 x 13: a whole extent still gains exactly
// one.
PointT<float> Plus1RoundedUp(const PointT<float>& size)
{
    const float w = size.x + 1;
    const float h = size.y + 1;
    return PointT<float>(std::ceil(w), std::ceil(h));
}

PointT<float> MeasureText(controls::UI_StaticText* text, const PointT<float>& size,
                          const pinxel::SupplierInterface* supplier)
{
    RequireMeasurable(text, size, supplier);
    // Only the width matters here, as the limit to wrap at; the height is what gets measured.
    text->UI_SetLocalRectF(RectT<float>(0, 0, size.x, 0));
    MeasuringContext context(supplier);
    text->SetIsMultiline(true);
    const PointT<float> multiLine = text->UI_GetMinimumRecommendedSize(context.Get());
    // The single-line measurement comes last, so the text is already in the right mode if one line
    // wins. Only the multi-line branch has to switch it back.
    text->SetIsMultiline(false);
    const PointT<float> singleLine = text->UI_GetMinimumRecommendedSize(context.Get());
    const float oneAndAHalf = singleLine.y * 1.5f;
    if (oneAndAHalf < multiLine.y) {
        text->SetIsMultiline(true);
        return Plus1RoundedUp(multiLine);
    }
    return Plus1RoundedUp(singleLine);
}

// The given size reaches the result only through the local rectangle; the measured size is not
// clamped to it.
PointT<float> MeasureCheckbox(controls::UI_Checkbox* checkbox, const PointT<float>& size,
                              const pinxel::SupplierInterface* supplier)
{
    RequireMeasurable(checkbox, size, supplier);
    checkbox->UI_SetLocalRectF(RectT<float>(0, 0, size.x, size.y));
    MeasuringContext context(supplier);
    const PointT<float> measured = checkbox->UI_GetRecommendedSize(context.Get());
    return PointT<float>(std::ceil(measured.x), std::ceil(measured.y));
}

// The label margin is added before comparing with the minimum, each axis on its own. A minimum of
// 60 x 20 and a measured 58.3 x 17 give 64 x 20: 63.3 wins the width and is rounded up, the
// minimum wins the height. A null node fails the cast and returns the minimum unrounded.
PointT<float> ButtonSize(ui::UI_Node* node, const PointT<float>& minimumSize, const pinxel::SupplierInterface* supplier)
{
    controls::UI_TextButton* button = dynamic_cast<controls::UI_TextButton*>(node);
    if (!button)
        return minimumSize;
    MeasuringContext context(supplier);
    const PointT<float> measured = button->UI_GetRecommendedSize(context.Get());
    // Five units beside the label keep its ends clear of the frame.
    const float width = measured.x + 5;
    return PointT<float>(std::ceil(width > minimumSize.x ? width : minimumSize.x),
                         std::ceil(measured.y > minimumSize.y ? measured.y : minimumSize.y));
}

PointT<float> MeasureButton(controls::UI_TextButton* button, const PointT<float>& minimumSize,
                            const pinxel::SupplierInterface* supplier)
{
    RequireMeasurable(button, minimumSize, supplier);
    // Done for the first measurement only; later ones go straight to ButtonSize and leave the
    // button's current rectangle alone.
    button->UI_SetLocalRectF(RectT<float>(0, 0, minimumSize.x, minimumSize.y));
    return ButtonSize(button, minimumSize, supplier);
}

// Whether the node is a text button whose text is no longer the cached one;
// the cached text then becomes the new one.
bool TextChanged(ui::UI_Node* node, UTF16String& cached)
{
    controls::UI_TextButton* button = dynamic_cast<controls::UI_TextButton*>(node);
    if (!button)
        return false;
    UTF16String text = button->GetText();
    if (text == cached)
        return false;
    cached.swap(text);
    return true;
}

} // namespace

UI_NodeLayout::UI_NodeLayout(const intrusive_ptr<ui::UI_Node>& node, const PointT<float>& initialSize)
    : SmartLayout(initialSize), mNode(node)
{
}

UI_NodeLayout::UI_NodeLayout(const UI_NodeLayout& other) = default;
UI_NodeLayout::~UI_NodeLayout() {}

// IsLibraryObject compares this with the object's dynamic type, so each concrete class needs its
// own override. A host's subclass inherits this one, no longer matches, and is then handled
// through its virtual methods instead of the flattened chain walks.
const std::type_info& UI_NodeLayout::LibraryType() const
{
    return typeid(UI_NodeLayout);
}

void UI_NodeLayout::SetLocation(const RectT<float>& rect)
{
    RequireFinite(rect);
    ZARN_REQUIRE(mNode);
    mNode->UI_SetLocalRectF(rect);
}

intrusive_ptr<ui::UI_Node> UI_NodeLayout::GetNode()
{
    return mNode;
}

// mInitialSize stays as it was. Advancing the pass number matters when a layout pass is running:
// sizes already remembered in it become stale and are asked for again.
void UI_NodeLayout::SetNode(const intrusive_ptr<ui::UI_Node>& node)
{
    mNode = node;
    ForgetMeasuredSizes();
}

UI_TextLayout::UI_TextLayout(const intrusive_ptr<controls::UI_StaticText>& text, const PointT<float>& size,
                             const pinxel::SupplierInterface* supplier)
    : UI_NodeLayout(text, MeasureText(text.get(), size, supplier))
{
}

UI_TextLayout::UI_TextLayout(const UI_TextLayout& other) = default;
UI_TextLayout::~UI_TextLayout() {}

const std::type_info& UI_TextLayout::LibraryType() const
{
    return typeid(UI_TextLayout);
}

UI_CheckboxLayout::UI_CheckboxLayout(const intrusive_ptr<controls::UI_Checkbox>& checkbox, const PointT<float>& size,
                                     const pinxel::SupplierInterface* supplier)
    : UI_NodeLayout(checkbox, MeasureCheckbox(checkbox.get(), size, supplier))
{
}

UI_CheckboxLayout::UI_CheckboxLayout(const UI_CheckboxLayout& other) = default;
UI_CheckboxLayout::~UI_CheckboxLayout() {}

const std::type_info& UI_CheckboxLayout::LibraryType() const
{
    return typeid(UI_CheckboxLayout);
}

// The base is initialised first, so MeasureButton checks the button before GetText is called on
// it. The cache starts with the text just measured, which spares the first size request a second
// measurement.
UI_TextButtonLayout::UI_TextButtonLayout(const intrusive_ptr<controls::UI_TextButton>& button,
                                         const PointT<float>& minimumSize, const pinxel::SupplierInterface* supplier)
    : UI_NodeLayout(button, MeasureButton(button.get(), minimumSize, supplier)), mMinimumSize(minimumSize),
      mCachedText(button->GetText()), mSupplier(supplier)
{
}

// The copy has its own cached text, so it notices a text change independently of the original,
// though both refer to the same button and supplier.
UI_TextButtonLayout::UI_TextButtonLayout(const UI_TextButtonLayout& other) = default;
UI_TextButtonLayout::~UI_TextButtonLayout() {}

const std::type_info& UI_TextButtonLayout::LibraryType() const
{
    return typeid(UI_TextButtonLayout);
}

PointT<float> UI_TextButtonLayout::GetInitialSize()
{
    if (TextChanged(mNode.get(), mCachedText))
        mInitialSize = GetButtonSize();
    return mInitialSize;
}

// Starts from mMinimumSize, not from the last result, so the size can shrink again when the text
// gets shorter.
PointT<float> UI_TextButtonLayout::GetButtonSize() const
{
    return ButtonSize(mNode.get(), mMinimumSize, mSupplier);
}

TextLayout::TextLayout(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                       const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                       const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace,
                       const intrusive_ptr<controls::UI_StaticText>& text,
                       const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement,
                       const pinxel::SupplierInterface* supplier)
    : NodeLayoutDecorator(MeasureText(text.get(), size, supplier), decoratedObject, placement, extraSpace, text,
                          nodePlacement)
{
}

TextLayout::TextLayout(const TextLayout& other) = default;
TextLayout::~TextLayout() {}

const std::type_info& TextLayout::LibraryType() const
{
    return typeid(TextLayout);
}

CheckboxLayout::CheckboxLayout(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                               const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                               const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace,
                               const intrusive_ptr<controls::UI_Checkbox>& checkbox,
                               const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement,
                               const pinxel::SupplierInterface* supplier)
    : NodeLayoutDecorator(MeasureCheckbox(checkbox.get(), size, supplier), decoratedObject, placement, extraSpace,
                          checkbox, nodePlacement)
{
}

CheckboxLayout::CheckboxLayout(const CheckboxLayout& other) = default;
CheckboxLayout::~CheckboxLayout() {}

const std::type_info& CheckboxLayout::LibraryType() const
{
    return typeid(CheckboxLayout);
}

TextButtonLayout::TextButtonLayout(const PointT<float>& minimumSize, const intrusive_ptr<SmartLayout>& decoratedObject,
                                   const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                                   const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace,
                                   const intrusive_ptr<controls::UI_TextButton>& button,
                                   const intrusive_ptr<NodeSizePlacementAlgorithm>& nodePlacement,
                                   const pinxel::SupplierInterface* supplier)
    : NodeLayoutDecorator(MeasureButton(button.get(), minimumSize, supplier), decoratedObject, placement,
                          extraSpace, button, nodePlacement),
      mMinimumSize(minimumSize), mCachedText(button->GetText()), mSupplier(supplier)
{
}

TextButtonLayout::TextButtonLayout(const TextButtonLayout& other) = default;
TextButtonLayout::~TextButtonLayout() {}

const std::type_info& TextButtonLayout::LibraryType() const
{
    return typeid(TextButtonLayout);
}

// mInitialSize must be refreshed before the base call, which reads it as the own box's size and
// adds the decorated object through the placement algorithm. PlaceOwnBox reads the same field
// without calling this method, so a size request is what brings a new text into the placement.
PointT<float> TextButtonLayout::GetInitialSize()
{
    if (TextChanged(mNode.get(), mCachedText))
        mInitialSize = GetButtonSize();
    return NodeLayoutDecorator::GetInitialSize();
}

PointT<float> TextButtonLayout::GetButtonSize() const
{
    return ButtonSize(mNode.get(), mMinimumSize, mSupplier);
}

} // namespace layout
} // namespace zarnui
