/*
 * Paints a push button from an image it asks for again at every draw, and lets the activation keys
 * press it. UI_Draw collects the image, the control state and the face layout and passes them to
 * the static Draw, which wraps the image in a DrawButtonPicture and leaves the painting to
 * UI_Button::Draw. The free functions for layout, dialog focus and keys take a plain button or
 * node, so other button classes can share them.
 */
#include "UI_PictureButton.h"

#include "PictureSupply_Private.h"
#include "PinxelInterfaces.h"
#include "UI_Dialog.h"
#include "UI_KeyboardEvent.h"
#include "UI_Theme.h"

#include <cmath>

namespace zarnui {
namespace controls {

namespace {

// The 0 asks for no modifiers, so Shift+Return is no activation key. Enter is compared both as a
// key and as a control code.
bool IsActivationKey(const ui::KeyboardEvent& event)
{
    using ui::KeyboardCode;
    return event.CompareShortcut(KeyboardCode(ui::kKeyReturn), 0) ||
           event.CompareShortcut(KeyboardCode(ui::kKeyEnter), 0) ||
           event.CompareShortcut(KeyboardCode::CreateFromControlCode(ui::kKeyEnter, true), 0);
}

} // namespace

// With a content offset of (1, 1) and a down offset of (0, 1), a pressed button's face lands at
// (1, 2).
ButtonFaceLayout GetButtonFaceLayout(const UI_Button& button, bool down)
{
    ButtonFaceLayout layout;
    layout.offset = button.GetContentOffset();
    if (down) {
        layout.offset.x += button.GetDownOffset().x;
        layout.offset.y += button.GetDownOffset().y;
    }
    const std::pair<float, float> strokes = button.GetStrokeSizes();
    // Settled before the stroke, which depends on it: focus in a dialog alone is enough for the
    // second stroke size.
    layout.defaultAppearance = button.GetDefaultAppearance() || IsFocusedInDialog(button);
    layout.stroke = layout.defaultAppearance ? strokes.second : strokes.first;
    return layout;
}

// The walk starts at the parent and ends at the nearest dialog. Outside a dialog the answer is
// false even for a focused button.
bool IsFocusedInDialog(const ui::UI_Node& button)
{
    for (const ui::UI_Node* n = button.UI_GetParentNode(); n; n = n->UI_GetParentNode())
        if (dynamic_cast<const ui::UI_Dialog*>(n))
            return button.UI_HasKeyboardFocus(true);
    return false;
}

bool PerformOnActivationKey(UI_Button& button, const ui::KeyboardEvent& event)
{
    if (!event.IsActionKeyDown() || !IsActivationKey(event) || !button.UI_HasKeyboardFocus(true))
        return false;
    button.PerformAction(true, event.GetModKey());
    return true;
}

// --- DrawButtonPicture ------------------------------------------------------------------------

DrawButtonPicture::DrawButtonPicture(const PointT<float>& scale, const pinxel::ImageInterface* image)
    : mScale(scale), mImage(image)
{
}

DrawButtonPicture::~DrawButtonPicture() {}

// The size tests use the absolute value, so a negative scale passes and mirrors the image.
void DrawButtonPicture::operator()(Flags<unsigned long> state, const RectT<float>& rect,
                                   const PointT<float>& contentOffset, pinxel::Pinxel* context,
                                   const std::map<unsigned, unsigned>*) const
{
    // A scale that is not a number cannot place the image either.
    if (!mImage || !(std::fabs(mScale.x) > 0.01f) || !(std::fabs(mScale.y) > 0.01f) || !std::isfinite(mScale.x) ||
        !std::isfinite(mScale.y))
        return;
    const float opacity =
        state.IsSet(UI_ControlView::kStateDisabled) ? ui::GetColor(306).alpha : 1.0f;
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetInterpolationPolicy(pinxel::kInterpolationLowQuality);
    const float w = float(mImage->GetWidth());
    const float h = float(mImage->GetHeight());
    // Rounding down puts the corner on a whole unit: a 16 wide image at scale 1 in a rect from 0
    // to 25 starts at 12.5 - 8 = 4.5, so at 4. With scale -1 the origin is 20 and the image runs
    // back to 4.
    const int x = int(zarncore::detail::Floor(rect.left + rect.width * 0.5f - mScale.x * w * 0.5f + contentOffset.x));
    const int y = int(zarncore::detail::Floor(rect.top + rect.height * 0.5f - mScale.y * h * 0.5f + contentOffset.y));
    surface->Transform(MatrixT<float>(mScale.x, 0, 0, mScale.y, float(x), float(y)));
    surface->DrawImageAt(*mImage, PointT<float>(0, 0), opacity);
}

// --- UI_PictureButton ---------------------------------------------------------------------------

UI_PictureButton::UI_PictureButton() : mBorderAlways(false), mBorderNever(false), mScale(1.0f, 1.0f)
{
    UI_SetNodeID("UI_PictureButton");
}

UI_PictureButton::~UI_PictureButton() {}

void UI_PictureButton::SetDisplayBorderAlways(bool always) { SetAndInvalidate(*this, always, mBorderAlways); }

void UI_PictureButton::SetDisplayBorderNever(bool never) { SetAndInvalidate(*this, never, mBorderNever); }

void UI_PictureButton::SetScale(const PointT<float>& scale)
{
    // Zero is accepted: the button then draws without its image.
    ZARN_REQUIRE(std::isfinite(scale.x) && std::isfinite(scale.y));
    SetAndInvalidate(*this, scale, mScale);
}

void UI_PictureButton::SetImageSupplyFunction(UI_ConstMessageFunctionP function)
{
    SetAndInvalidate(*this, function, mSupplyFunction);
}

const pinxel::ImageInterface* UI_PictureButton::GetImage() const { return AskForPicture(mSupplyFunction, *this); }

RectT<long> UI_PictureButton::GetImageRect() const { return PictureRect(mSupplyFunction, *this); }

void UI_PictureButton::Draw(Flags<unsigned long> state, bool defaultAppearance, bool drawFrame, float strokeSize,
                            float cornerRadius, const PointT<float>& scale, const RectT<float>& rect,
                            const PointT<float>& contentOffset, const pinxel::ImageInterface* image,
                            pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap)
{
    const DrawButtonPicture face(scale, image);
    // UI_Button::Draw takes the frame flag before the default look, the reverse of this function's
    // own order. Both are bool, so the compiler does not notice a swap.
    UI_Button::Draw(state, drawFrame, defaultAppearance, false, strokeSize, cornerRadius, rect, contentOffset, face,
                    colourMap, context, false);
}

void UI_PictureButton::UI_Draw(pinxel::Pinxel* context) const
{
    const pinxel::ImageInterface* image = GetImage();
    const Flags<unsigned long> state = GetControlState(true);

    const bool disabled = state.IsSet(kStateDisabled);
    const bool down = state.IsSet(kStateDown);
    // Hovering a disabled button leaves it plain; a state with both disabled and down does not.
    const bool plain = state.Get() == 0 || (disabled && !down);
    const bool drawFrame = mBorderAlways || (!plain && !mBorderNever);

    const ButtonFaceLayout layout = GetButtonFaceLayout(*this, down);

    Draw(state, layout.defaultAppearance, drawFrame, layout.stroke, GetCornerRadius(), mScale, UI_GetLocalRectF(false),
         layout.offset, image, context, &GetColorChangeMap());
    ui::UI_Node::UI_Draw(context);
}

bool UI_PictureButton::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    // Tried first, so that a key press that performed the action does not reach UI_Button as well.
    if (PerformOnActivationKey(*this, event))
        return true;
    return UI_Button::UI_DoKeyboardEvent(target, event);
}

} // namespace controls
} // namespace zarnui
