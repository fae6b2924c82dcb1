#include "UI_Checkbox.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "UI_Theme.h"

#include <cmath>

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;

const unsigned char kCheckboxTextFlags =
    UI_TextControlBase::kTextControlLabelText | UI_TextControlBase::kTextControlFontSize;

// Between the box and the label.
const float kLabelGap = 3.0f;

// Labels are measured in theme font slot 0 and drawn in slot 7, both in the
// regular style.
FontP MeasuringFont(const SupplierInterface* supplier, float fontSize)
{
    return FontP(supplier, ui::GetFontName(ui::kUIText0).c_str(), nullptr, fontSize);
}

// The box's eight colours run from the inside out: c1 and c2 paint the
// centre, c7 and c8 the outer ring.
struct BoxLook {
    unsigned label;
    unsigned first; // c1; c2 to c8 follow it
    int angle;      // of the two inner layers
};

BoxLook BoxLookFor(Flags<unsigned long> state)
{
    if (state.IsSet(UI_ControlView::kStateDisabled))
        return BoxLook{53, 101, -90};
    if (state.IsSet(UI_ControlView::kStateDown))
        return BoxLook{52, 93, 90};
    if (state.IsSet(UI_ControlView::kStateMouseOver))
        return BoxLook{51, 85, 90};
    return BoxLook{49, 77, -90};
}

const unsigned kFocusRingColour = 161;

// A layer that a small box leaves without room is not painted: its path
// would turn inside out and cover pixels outside the layer beneath.
void DrawBoxLayer(Pinxel* context, const RectT<float>& r, float radius, unsigned firstId, unsigned secondId,
                  float middle, int angle)
{
    if (!HasArea(r))
        return;
    utils::DrawRoundedGradient(context, r, radius, ui::GetColor(firstId), ui::GetColor(secondId), middle, angle);
}

// The marks in unit coordinates.
const Pt kMixedOuter[] = {Pt(0.2858f, 0.2142f), Pt(0.7143f, 0.2142f), Pt(0.7143f, 0.7856f), Pt(0.2858f, 0.7856f)};
const Pt kMixedInner[] = {Pt(0.2858f, 0.2858f), Pt(0.7143f, 0.2858f), Pt(0.7143f, 0.7143f), Pt(0.2858f, 0.7143f)};
const Pt kCheckOuter[] = {Pt(0.1429f, 0.3571f), Pt(0.4286f, 0.3571f), Pt(0.5f, 0.4286f),    Pt(0.7381f, 0.0714f),
                          Pt(0.9286f, 0.0714f), Pt(0.9286f, 0.2939f), Pt(0.5f, 0.8169f)};
const Pt kCheckInner[] = {Pt(0.2143f, 0.3571f), Pt(0.3571f, 0.3571f), Pt(0.5f, 0.5226f),
                          Pt(0.8266f, 0.0714f), Pt(1.0f, 0.0714f),    Pt(0.5f, 0.7143f)};

struct Mark {
    const Pt* outer;
    int outerCount;
    const Pt* inner;
    int innerCount;
    Pt gradientStart;
    Pt gradientEnd;
};

const Mark kMixedMark = {kMixedOuter, 4, kMixedInner, 4, Pt(0.2858f, 0.2858f), Pt(0.2858f, 0.7143f)};
const Mark kCheckMark = {kCheckOuter, 7, kCheckInner, 6, Pt(0.5f, 0.0714f), Pt(0.5f, 0.8169f)};

void FormPolygon(PathP& path, const Pt* points, int count)
{
    path->MoveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path->LineTo(points[i]);
    path->Close();
}

struct MarkColours {
    unsigned top;
    unsigned bottom;
    unsigned outline;
};

MarkColours MarkColoursFor(Flags<unsigned long> state, bool mixed)
{
    const unsigned shift = mixed ? 0 : 4;
    if (state.IsSet(UI_ControlView::kStateDisabled))
        return MarkColours{111 + shift, 112 + shift, 120 + shift};
    const unsigned outline = state.IsSet(UI_ControlView::kStateDown)        ? 119
                             : state.IsSet(UI_ControlView::kStateMouseOver) ? 118
                                                                            : 117;
    return MarkColours{109 + shift, 110 + shift, outline + shift};
}

} // namespace

// --- DrawCheckbox ---------------------------------------------------------------------------

DrawCheckbox::DrawCheckbox(bool valueUnknown, CheckboxValue value) : mValueUnknown(valueUnknown), mValue(value) {}

DrawCheckbox::~DrawCheckbox() {}

void DrawCheckbox::operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>&,
                              Pinxel* context, const std::map<unsigned, unsigned>*) const
{
    ZARN_REQUIRE(context != nullptr);
    if (!(rect.width > 0) || !(rect.height > 0))
        return;
    if (!mValueUnknown && mValue != kCheckboxValueOn)
        return;
    ZARN_REQUIRE(IsFiniteRect(rect));

    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    surface->Transform(MatrixT<float>(rect.width, 0, 0, rect.height, rect.left, rect.top));

    const Mark& mark = mValueUnknown ? kMixedMark : kCheckMark;
    const SupplierInterface* supplier = context->GetSupplier();
    PathP outer(supplier);
    FormPolygon(outer, mark.outer, mark.outerCount);
    PathP inner(supplier);
    FormPolygon(inner, mark.inner, mark.innerCount);

    const MarkColours ids = MarkColoursFor(state, mValueUnknown);
    {
        BrushP outline(supplier, ui::GetColor(ids.outline));
        surface->FillPath(*outline, *outer, kFillWinding);
    }
    const ColorRGBA top = ui::GetColor(ids.top);
    const ColorRGBA bottom = ui::GetColor(ids.bottom);
    const ColorRGBA colours[3] = {top, MidpointColor(top, bottom), bottom};
    const float positions[3] = {0.0f, 0.5374f, 1.0f};
    FillPathMultiGradient(context, inner, mark.gradientStart, mark.gradientEnd, colours, positions, 3);
}

// --- UI_Checkbox ----------------------------------------------------------------------------

UI_Checkbox::UI_Checkbox()
    : UI_TextControlBase(kCheckboxTextFlags), mFontSize(float(DEFAULT_TEXT_SIZE)),
      mCheckSize(GetDefaultCheckSize()), mValue(kCheckboxValueOff)
{
    UI_SetNodeID("UI_Checkbox");
    // The push button made its value known; a check box shows the mixed
    // mark until someone gives it a value.
    SetValueUnknown();
    SetCornerRadius(0.0f);
    SetStrokeSizes(std::make_pair(1.0f, 1.0f));
}

UI_Checkbox::~UI_Checkbox() {}

void UI_Checkbox::SetText(const unsigned short* text)
{
    SetText(text ? UTF16String(text) : UTF16String());
}

void UI_Checkbox::SetText(const UTF16String& text) { SetAndInvalidate(*this, text, mLabel); }

RectT<float> UI_Checkbox::GetLabelTextRect() const { return UI_GetLocalRectF(false); }

void UI_Checkbox::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_Checkbox::SetCheckSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mCheckSize);
}

void UI_Checkbox::SetValue(CheckboxValue value) { SetValueAndInvalidate(*this, value, mValue); }

void UI_Checkbox::SendButtonChangedMessage(Flags<unsigned char> modifiers)
{
    const CheckboxValue flipped = mValue == kCheckboxValueOff ? kCheckboxValueOn : kCheckboxValueOff;
    SetValueAndInvalidate(*this, flipped, mValue);
    UI_Button::SendButtonChangedMessage(modifiers);
}

std::pair<RectT<float>, RectT<float>> UI_Checkbox::GetButtonTextRects(float checkSize, const RectT<float>& rect)
{
    return MarkAndLabelRects(checkSize, kLabelGap, rect);
}

bool UI_Checkbox::UI_HitTest(const PointT<float>& p) const
{
    if (!ui::UI_Node::UI_HitTest(p))
        return false;
    const SupplierInterface* supplier = UI_GetDrawSupplier();
    if (mLabel.empty() || !supplier)
        return true;
    // A label of font size 0 is not drawn: nothing of it can be hit, and
    // GDI+ makes no font of that size.
    float labelWidth = 0;
    if (mFontSize != 0)
        labelWidth = MeasuringFont(supplier, mFontSize)->MeasureString(mLabel.c_str(), -1);
    const RectT<float> r = UI_GetLocalRectF(false);
    const float right = r.left + GetButtonTextRects(mCheckSize, r).second.left + labelWidth;
    return r.left <= p.x && p.x < right && r.top <= p.y && p.y < r.top + r.height;
}

PointT<float> UI_Checkbox::UI_GetRecommendedSize(Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    if (mLabel.empty() || mFontSize == 0)
        return PointT<float>(0, 0);
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    const FontP font = MeasuringFont(context->GetSupplier(), mFontSize);
    const float width = surface->MeasureString(*font, mLabel.c_str(), -1) + mCheckSize + kLabelGap;
    return PointT<float>(width, UI_GetLocalRectF(false).height);
}

void UI_Checkbox::UI_Draw(Pinxel* context) const
{
    const Flags<unsigned long> state = GetControlState(true);
    const bool defaultAppearance = GetDefaultAppearance();
    const std::pair<float, float> strokes = GetStrokeSizes();
    PointT<float> offset = GetContentOffset();
    if (state.IsSet(kStateDown)) {
        offset.x += GetDownOffset().x;
        offset.y += GetDownOffset().y;
    }
    Draw(state, IsValueUnknown(), mValue, defaultAppearance, defaultAppearance ? strokes.second : strokes.first,
         GetCornerRadius(), mLabel.empty() ? nullptr : mLabel.c_str(), mFontSize, mCheckSize,
         UI_GetLocalRectF(false), offset, context);
    ui::UI_Node::UI_Draw(context);
}

void UI_Checkbox::Draw(Flags<unsigned long> state, bool valueUnknown, CheckboxValue value, bool, float, float,
                       const unsigned short* label, float fontSize, float checkSize, const RectT<float>& rect,
                       const PointT<float>&, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsLength(fontSize) && IsLength(checkSize) && IsFiniteRect(rect));
    const BoxLook look = BoxLookFor(state);
    unsigned c[9]; // c[1] to c[8]
    for (unsigned i = 1; i <= 8; ++i)
        c[i] = look.first + i - 1;
    if (state.IsSet(kStateKeyboardFocus))
        c[7] = c[8] = kFocusRingColour;

    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    UI_ClipToRect(rect, context);

    const std::pair<RectT<float>, RectT<float>> rects = GetButtonTextRects(checkSize, rect);
    const RectT<float>& box = rects.first;
    const RectT<float>& text = rects.second;
    DrawBoxLayer(context, box, 1.0f, c[7], c[8], 0.4121f, -90);
    DrawBoxLayer(context, InsetRectByEdges(box, 1, 1, 1, 1), 1.5f, c[5], c[6], 0.5374f, -90);
    DrawBoxLayer(context, InsetRectByEdges(box, 2, 2, 2, 2), 1.0f, c[3], c[4], 0.3901f, look.angle);
    DrawBoxLayer(context, InsetRectByEdges(box, 2, 3, 2, 3), 1.0f, c[1], c[2], 0.4011f, look.angle);

    DrawCheckbox(valueUnknown, value)(state, box, PointT<float>(0, 0), context, nullptr);

    utils::DrawTextW(context, ui::GetFontName(ui::kUIText7).c_str(), ui::GetColor(look.label), label,
                     RectT<float>(text.left, text.top, text.width, checkSize), fontSize, kTextAlignLeft,
                     kTruncateEndEllipsis);
}

} // namespace controls
} // namespace zarnui
