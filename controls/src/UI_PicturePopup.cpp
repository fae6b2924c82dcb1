/*
 * Paints a popup button whose content is an image, with an optional divider and arrow beside it.
 * UI_Draw gathers state, image, offset and stroke for the static Draw, which checks them, wraps
 * the content in a DrawPicturePopup and hands it to UI_Button::Draw. That face splits the button's
 * rect into a picture part and an arrow part and paints them one after the other. The image is not
 * kept: the supply function is asked at each draw.
 */
#include "UI_PicturePopup.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PictureSupply_Private.h"
#include "PinxelHandles.h"
#include "UI_Theme.h"

#include <cmath>

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

// Theme colours of the arrow part by state: normal, mouse over, down,
// disabled.
struct ArrowPartColours {
    // Numbers to pass to ui::GetColor, not colours. The order of the fields is the order of the
    // columns in the table below.
    unsigned dividerOuter, dividerMiddle, arrowBottom, arrowTop, arrowShadow;
};
// ColoursFor picks a row by its position, so the rows must keep this order. Within a column the
// number rises by one per row, as in 61 to 64 for the divider's outer lines.
const ArrowPartColours kArrowPartColours[] = {
    {61, 57, 65, 69, 73},
    {62, 58, 66, 70, 74},
    {63, 59, 67, 71, 75},
    {64, 60, 68, 72, 76},
};

// Several flags can be set at once and the first match wins: a button both pressed and hovered
// gets the down row, with 63 for the outer lines.
const ArrowPartColours& ColoursFor(Flags<unsigned long> state)
{
    if (state.IsSet(UI_ControlView::kStateDisabled))
        return kArrowPartColours[3];
    if (state.IsSet(UI_ControlView::kStateDown))
        return kArrowPartColours[2];
    if (state.IsSet(UI_ControlView::kStateMouseOver))
        return kArrowPartColours[1];
    return kArrowPartColours[0];
}

// Negative scales count by their size, and a scale that is not a number fails the comparison.
// Infinity would pass; SetScale and the static Draw require finite values.
bool ShowsPicture(const PointT<float>& scale)
{
    return std::fabs(scale.x) >= 0.01f && std::fabs(scale.y) >= 0.01f;
}

// The pen is one unit wide and centred on x, so an x halfway between two whole units fills exactly
// one column.
void VerticalLine(Pinxel* context, float x, float top, float bottom, const ColorRGBA& colour)
{
    PathP path(context->GetSupplier());
    path->MoveTo(PointT<float>(x, top));
    path->LineTo(PointT<float>(x, bottom));
    PenP pen(context->GetSupplier(), colour, 1.0f);
    context->GetSurface()->StrokePath(*pen, *path);
}

// (x, y) is the right end of the top edge; the arrow is 7 wide, 5 high and points down. For (20,
// 8) the corners are (20, 8), (13, 8) and (16.5, 13).
PathP ArrowTriangle(const SupplierInterface* supplier, float x, float y)
{
    PathP path(supplier);
    path->MoveTo(PointT<float>(x, y));
    path->LineTo(PointT<float>(x - 7, y));
    path->LineTo(PointT<float>(x - 3.5f, y + 5));
    path->Close();
    return path;
}

void DrawArrowPart(Pinxel* context, const RectT<float>& face, const RectT<float>& part, bool divider, bool arrow,
                   const ArrowPartColours& c)
{
    // Without area the divider is left out too, not just the arrow.
    if (!HasArea(part))
        return;
    // The three lines stand side by side: with the part starting at 80 they are centred on 79.5,
    // 80.5 and 81.5 and cover 79 to 82. Their height comes from the whole face: one 22 high from 0
    // gives 4 to 17.
    if (divider) {
        const ColorRGBA& outer = ui::GetColor(c.dividerOuter);
        const float top = face.top + 4;
        const float bottom = face.top + face.height - 5;
        VerticalLine(context, part.left - 0.5f, top, bottom, outer);
        VerticalLine(context, part.left + 0.5f, top, bottom, ui::GetColor(c.dividerMiddle));
        VerticalLine(context, part.left + 1.5f, top, bottom, outer);
    }
    if (!arrow)
        return;
    // Both quotients land on whole units first, so the arrow's corners sit
    // on the pixel grid whatever the part's size.
    const float y0 = part.top + std::round((part.height - 5) / 2);
    // The arrow's right corner. In a part 16 wide, 4.5 rounds to 5, so the arrow spans 4 to 11
    // from the part's left edge.
    const float x = part.left + part.width - std::round((part.width - 7) / 2);
    // Dark icons stand on light faces, where a shadow above reads better.
    const float shadowShift = ui::GetIconType() == ui::kIconTypeDark ? -1.0f : 2.0f;
    const SupplierInterface* supplier = context->GetSupplier();
    {
        // Filled before the arrow, which then covers all but what the shift lets stick out.
        const PathP shadow = ArrowTriangle(supplier, x, y0 + shadowShift);
        BrushP brush(supplier, ui::GetColor(c.arrowShadow));
        context->GetSurface()->FillPath(*brush, *shadow, kFillWinding);
    }
    // The first point and colour belong to the tip, the second to the top edge; points and colours
    // must be swapped together.
    FillPathGradient(context, ArrowTriangle(supplier, x, y0), PointT<float>(x - 3.5f, y0 + 5),
                     PointT<float>(x - 3.5f, y0), ui::GetColor(c.arrowBottom), ui::GetColor(c.arrowTop));
}

} // namespace

// --- DrawPicturePopup --------------------------------------------------------------------------

DrawPicturePopup::DrawPicturePopup(bool drawDivider, bool drawArrow, const PointT<float>& scale,
                                   const ImageInterface* image)
    : mDrawDivider(drawDivider), mDrawArrow(drawArrow), mScale(scale), mImage(image)
{
}

DrawPicturePopup::~DrawPicturePopup() {}

void DrawPicturePopup::operator()(Flags<unsigned long> state, const RectT<float>& rect,
                                  const PointT<float>& contentOffset, Pinxel* context,
                                  const std::map<unsigned, unsigned>*) const
{
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);

    std::pair<RectT<float>, RectT<float>> parts = UI_Popup::GetPopupRectPair(rect);
    // References into the local pair: the adjustments below change the parts and leave rect as it
    // was.
    RectT<float>& picture = parts.first;
    RectT<float>& arrowPart = parts.second;
    if (!mDrawDivider && mDrawArrow) {
        // Without the divider the picture may reach closer to the arrow.
        picture.width += 8;
        // The right edge stays put. With the picture at 0 to 80 and the arrow part at 80 to 96,
        // the picture now ends at 88 and the arrow part starts at 83. The picture's centre moves
        // from 40 to 44 and the arrow's right corner from 91 to 93.
        arrowPart.left += 3;
        arrowPart.width -= 3;
    } else if (!mDrawDivider && !mDrawArrow) {
        picture = rect;
    }

    if (mImage && ShowsPicture(mScale)) {
        const float opacity = state.IsSet(UI_ControlView::kStateDisabled) ? ui::GetColor(306).alpha : 1.0f;
        const float w = float(mImage->GetWidth());
        const float h = float(mImage->GetHeight());
        const float x = std::floor(picture.left + picture.width / 2 - mScale.x * w / 2 + contentOffset.x);
        const float y = std::floor(picture.top + picture.height / 2 - mScale.y * h / 2 + contentOffset.y);
        // A second save, just for this block: the picture's scale and shift must be gone again
        // before the divider and arrow are drawn.
        ScSaveSurfaceState placed(surface);
        surface->SetInterpolationPolicy(kInterpolationLowQuality);
        surface->Transform(MatrixT<float>(mScale.x, 0, 0, mScale.y, x, y));
        surface->DrawImageAt(*mImage, PointT<float>(0, 0), opacity);
    }

    // The content offset is not passed on, so a press moves the picture while divider and arrow
    // stay in place.
    if (mDrawDivider || mDrawArrow)
        DrawArrowPart(context, rect, arrowPart, mDrawDivider, mDrawArrow, ColoursFor(state));
}

// --- UI_PicturePopup ---------------------------------------------------------------------------

UI_PicturePopup::UI_PicturePopup()
    : UI_Popup(kPopupTypePlain), mDisplayBorderAlways(false), mPopupArrow(false), mScale(1.0f, 1.0f)
{
    UI_SetNodeID("UI_PicturePopup");
    // The base's setter is enough here, as mPopupArrow already starts out false.
    UI_Popup::SetDrawDivider(false);
}

UI_PicturePopup::~UI_PicturePopup() {}

// Switches the arrow along with the divider. For an arrow without a divider, call
// SetDrawPopupArrow(true) after this, since a later call here overwrites it.
void UI_PicturePopup::SetDrawDivider(bool draw)
{
    SetDrawPopupArrow(draw);
    UI_Popup::SetDrawDivider(draw);
}

void UI_PicturePopup::SetImageSupplyFunction(UI_ConstMessageFunctionP function)
{
    SetAndInvalidate(*this, function, mSupplyFunction);
}

const ImageInterface* UI_PicturePopup::GetImage() const { return AskForPicture(mSupplyFunction, *this); }

RectT<long> UI_PicturePopup::GetImageRect() const { return PictureRect(mSupplyFunction, *this); }

void UI_PicturePopup::SetScale(const PointT<float>& scale)
{
    ZARN_REQUIRE(std::isfinite(scale.x) && std::isfinite(scale.y));
    SetAndInvalidate(*this, scale, mScale);
}

void UI_PicturePopup::SetDrawPopupArrow(bool draw) { SetAndInvalidate(*this, draw, mPopupArrow); }

void UI_PicturePopup::SetDisplayBorderAlways(bool always) { SetAndInvalidate(*this, always, mDisplayBorderAlways); }

// Neither image nor scale enters into this; the image's own size comes from GetImageRect.
PointT<float> UI_PicturePopup::UI_GetRecommendedSize(Pinxel*) { return PointT<float>(0, 0); }

void UI_PicturePopup::Draw(Flags<unsigned long> state, bool, bool defaultAppearance, bool drawBorder,
                           bool drawDivider, bool drawArrow, float strokeSize, float cornerRadius,
                           const PointT<float>& scale, const RectT<float>& rect, const PointT<float>& contentOffset,
                           const ImageInterface* image, Pinxel* context)
{
    // The checks stand ahead of all painting. A null image is allowed and leaves the frame,
    // divider and arrow.
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect) && std::isfinite(contentOffset.x) && std::isfinite(contentOffset.y));
    ZARN_REQUIRE(std::isfinite(scale.x) && std::isfinite(scale.y));
    ZARN_REQUIRE(IsLength(strokeSize) && IsLength(cornerRadius));
    const DrawPicturePopup face(drawDivider, drawArrow, scale, image);
    UI_Button::Draw(state, drawBorder, defaultAppearance, false, strokeSize, cornerRadius, rect, contentOffset, face,
                    nullptr, context, false);
}

// One flag for both divider and arrow. The overloads differ by that one argument, so leaving out
// drawArrow in a call to the longer one still compiles and ends up here.
void UI_PicturePopup::Draw(Flags<unsigned long> state, bool unused, bool defaultAppearance, bool drawBorder,
                           bool dividerAndArrow, float strokeSize, float cornerRadius, const PointT<float>& scale,
                           const RectT<float>& rect, const PointT<float>& contentOffset, const ImageInterface* image,
                           Pinxel* context)
{
    Draw(state, unused, defaultAppearance, drawBorder, dividerAndArrow, dividerAndArrow, strokeSize, cornerRadius,
         scale, rect, contentOffset, image, context);
}

void UI_PicturePopup::UI_Draw(Pinxel* context) const
{
    const std::pair<float, float> strokes = GetStrokeSizes();
    // Only the popup's own default flag counts here; keyboard focus in a dialog does not change
    // the stroke.
    const float stroke = GetDefaultAppearance() ? strokes.second : strokes.first;
    const ImageInterface* image = GetImage();
    const Flags<unsigned long> state = GetControlState(true);

    const bool down = state.IsSet(kStateDown);
    const bool quiet = state.Get() == 0 || (state.IsSet(kStateDisabled) && !down);
    // The always flag wins over never. Without either, a hovered popup has a border, while an idle
    // one or one that is disabled and not pressed has none.
    const bool border = mDisplayBorderAlways || (!quiet && !ShouldDisplayBorderNever());
    PointT<float> offset = GetContentOffset();
    if (down) {
        offset.x += GetDownOffset().x;
        offset.y += GetDownOffset().y;
    }
    // Divider and arrow go in separately, so the arrow can show alone.
    Draw(state, false, GetDefaultAppearance(), border, GetDrawDivider(), mPopupArrow, stroke, GetCornerRadius(),
         mScale, UI_GetLocalRectF(false), offset, image, context);
    ui::UI_Node::UI_Draw(context);
}

} // namespace controls
} // namespace zarnui
