#include "UI_ScrollBar.h"

#include "ArrowButtonFace.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "UI_GeometryUtils.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include "ErrorSupport.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;

const float kDefaultThickness = 13.0f;

// Track colours: outer fill, inner fill, each with its dimmed form next.
const unsigned kTrackOuter = 131;
const unsigned kTrackInner = 125;
const unsigned kTrackRightLine = 130;
const unsigned kTrackLeftLine = 129;
const unsigned kTrackBottomLine = 128;
const unsigned kTrackTopLine = 127;
// The shadow the start button and the thumb cast past their far edge.
const unsigned kShadowLine = 129;

// A 1.0 wide line in a theme colour.
void StrokeLine(Pinxel* context, unsigned colourId, const Pt& from, const Pt& to)
{
    const SupplierInterface* supplier = context->GetSupplier();
    PenP pen(supplier, ui::GetColor(colourId), 1.0f);
    PathP path(supplier);
    path->MoveTo(from);
    path->LineTo(to);
    context->GetSurface()->StrokePath(*pen, *path);
}

// A line of the track, left out where the clip shows none of it: the
// track is drawn whole for a repaint of only its thumb.
void StrokeShownLine(Pinxel* context, bool cull, unsigned colourId, const Pt& from, const Pt& to)
{
    if (cull) {
        const RectT<float> box(std::min(from.x, to.x) - 0.5f, std::min(from.y, to.y) - 0.5f,
                               std::fabs(to.x - from.x) + 1, std::fabs(to.y - from.y) + 1);
        RectT<long> pixels;
        RoundRectToLong(pixels, box, kRoundOutward);
        if (!context->GetSurface()->IsWithinClipBounds(pixels))
            return;
    }
    StrokeLine(context, colourId, from, to);
}

void FillRectWith(Pinxel* context, unsigned colourId, const RectT<float>& r)
{
    // The surface fills a rectangle without a path of its own.
    context->GetSurface()->FillRect(ui::GetColor(colourId), r);
}

// The bar's message to its buttons and the callable they hold: it reaches the
// bar through the target cell, never holding the bar.
UI_MessageFunctionP MakeButtonListener(const boost::shared_ptr<UI_ScrollBar*>& target,
                                       void (*deliver)(UI_ScrollBar*, UI_InteractiveControlChangedMessage*))
{
    return boost::make_shared<ui::UI_MessageFunction>([target, deliver](ui::UI_Message* message) {
        UI_ScrollBar* bar = *target;
        if (!bar)
            return;
        deliver(bar, CheckedCast<UI_InteractiveControlChangedMessage>(message, kInvalidTypeConversionKey,
                                                                      zarncore::config::kFacilityUtility, 21));
    });
}

} // namespace

// --- UI_ScrollBar -----------------------------------------------------------------------------

UI_ScrollBar::UI_ScrollBar(Flags<unsigned long> flags)
    : UI_SliderT<float>(flags.IsSet(kScrollBarHorizontal)), mFlags(flags)
{
    UI_SetNodeID("UI_ScrollBar");
    InstallSliderThumb(new UI_ScrollThumb(flags.IsSet(kScrollBarVertical)));
    if (HasButtons()) {
        const bool vertical = flags.IsSet(kScrollBarVertical);
        InstallScrollButtons(new UI_ScrollButton(true, vertical), new UI_ScrollButton(false, vertical));
    } else {
        // A new bar is not scrollable: its thumb starts hidden.
        UpdateThumb();
    }
    SetBackgroundClickBehavior(kSliderBackgroundClickPages);
}

UI_ScrollBar::~UI_ScrollBar()
{
    if (mListenerTarget)
        *mListenerTarget = nullptr;
}

float UI_ScrollBar::GetDefaultSize()
{
    return kDefaultThickness;
}

std::pair<float, float> UI_ScrollBar::GetValue() const
{
    return GetValueRange();
}

void UI_ScrollBar::SetValue(std::pair<float, float> value)
{
    SetValueRange(value);
}

bool UI_ScrollBar::IsScrollable() const
{
    return IsSlideable();
}

Flags<unsigned long> UI_ScrollBar::GetFlags() const
{
    return mFlags;
}

RectT<float> UI_ScrollBar::GetScrollThumbRect() const
{
    return GetThumbRect();
}

bool UI_ScrollBar::HasButtons() const
{
    return !mFlags.IsSet(kScrollBarNoButtons);
}

void UI_ScrollBar::InstallScrollButtons(UI_Button* upLeft, UI_Button* downRight)
{
    ZARN_REQUIRE(upLeft != nullptr && downRight != nullptr && upLeft != downRight);
    const intrusive_ptr<ui::UI_Node> first(upLeft);
    const intrusive_ptr<ui::UI_Node> second(downRight);
    // A button may already be one of this bar's (a swap of the two), but
    // never its thumb, another container's child or a node the bar lies in:
    // refused before the first button goes in.
    for (const intrusive_ptr<ui::UI_Node>& button : {first, second}) {
        const ui::UI_Node* parent = button->UI_GetParentNode();
        ZARN_REQUIRE(parent == nullptr || (parent == this && button->UI_GetIndex() != 0));
        ZARN_REQUIRE(!UI_IsChildOf(*button));
    }
    if (first->UI_GetParentNode() == this)
        ChildRemove(first);
    if (second->UI_GetParentNode() == this)
        ChildRemove(second);
    ChildInsert(std::min(1u, unsigned(ChildSize())), first);
    ChildInsert(std::min(2u, unsigned(ChildSize())), second);
    // The buttons there before go.
    for (int i = 0; i < 2 && ChildSize() > 3; ++i)
        ChildRemove(ChildGet(3));

    // Buttons that were replaced, or installed before, call nothing any more:
    // each button hears the bar through the new listener alone.
    if (mListenerTarget)
        *mListenerTarget = nullptr;
    mListenerTarget = boost::make_shared<UI_ScrollBar*>(this);
    const UI_MessageFunctionP listener =
        MakeButtonListener(mListenerTarget, [](UI_ScrollBar* bar, UI_InteractiveControlChangedMessage* message) {
            bar->ScrollButtonChanged(message);
        });
    upLeft->NotifyWhenChangedInteractively(listener);
    downRight->NotifyWhenChangedInteractively(listener);
    upLeft->UI_Show(true);
    downRight->UI_Show(true);
    // Placed and enabled at once, not at the next size or value change.
    PlaceButtons(UI_GetLocalRectF(false));
    UpdateThumb();
}

void UI_ScrollBar::PlaceButtons(const RectT<float>& rect)
{
    if (!HasButtons())
        return;
    const bool horizontal = IsHorizontal();
    const float thickness = horizontal ? rect.height : rect.width;
    const float length = horizontal ? rect.width : rect.height;
    float b = float(RoundToInt((thickness - 2) * 15 / 11));
    if (length < 2 * b)
        b = length * 0.5f;
    UI_Button* start = GetScrollButton(true);
    UI_Button* end = GetScrollButton(false);
    if (horizontal) {
        start->UI_SetLocalRectF(RectT<float>(rect.left, rect.top, b, rect.height));
        end->UI_SetLocalRectF(RectT<float>(rect.left + rect.width - b, rect.top, b, rect.height));
    } else {
        start->UI_SetLocalRectF(RectT<float>(rect.left, rect.top, rect.width, b));
        end->UI_SetLocalRectF(RectT<float>(rect.left, rect.top + rect.height - b, rect.width, b));
    }
}

void UI_ScrollBar::UI_SizeChanged(const RectT<float>& rect)
{
    PlaceButtons(rect);
    UI_SliderT<float>::UI_SizeChanged(rect);
}

RectT<float> UI_ScrollBar::GetSlideableRect() const
{
    RectT<float> r = UI_GetLocalRectF(false);
    if (!HasButtons())
        return r;
    const RectT<float> start = GetScrollButton(true)->UI_GetLocalRectF(true);
    const RectT<float> end = GetScrollButton(false)->UI_GetLocalRectF(true);
    if (IsHorizontal()) {
        r.left = start.Right();
        r.width = end.left - r.left;
    } else {
        r.top = start.Bottom();
        r.height = end.top - r.top;
    }
    return r;
}

void UI_ScrollBar::UpdateThumb()
{
    if (HasButtons()) {
        const bool disabled = !IsSlideable();
        GetScrollButton(true)->SetDisabled(disabled);
        GetScrollButton(false)->SetDisabled(disabled);
    }
    const ui::UI_Node* thumb = GetSliderThumb();
    const RectT<float> before = thumb->UI_GetLocalRectF(true);
    const bool shown = thumb->UI_IsShown();
    UI_SliderT<float>::UpdateThumb();
    mThumbStayed = shown && thumb->UI_IsShown() && thumb->UI_GetLocalRectF(true) == before;
}

void UI_ScrollBar::UI_Invalidate(const RectT<long>* rect)
{
    if (mThumbStayed && rect) {
        // The area the slider repaints around a moved thumb.
        const RectT<float> r = GetSliderThumb()->UI_GetLocalRectF(true);
        const float m = GetThumbPaintMargin();
        if (*rect == RectT<long>(RectT<float>(r.left - m, r.top - m, r.width + 2 * m, r.height + 2 * m),
                                 zarncore::kRoundOutward))
            return;
    }
    // Anything else to repaint ends the wait.
    mThumbStayed = false;
    UI_SliderT<float>::UI_Invalidate(rect);
}

bool UI_ScrollBar::RepaintsOnlyThumbOnValueChange() const
{
    // The track and the buttons look the same at every value of a bar that
    // stays scrollable (or not).
    return true;
}

float UI_ScrollBar::GetThumbPaintMargin() const
{
    // The thumb's shadow falls one pixel past its far edge.
    return 1;
}

UI_Button* UI_ScrollBar::GetScrollButton(bool upLeft)
{
    const unsigned index = upLeft ? 1 : 2;
    return CheckedCast<UI_Button>(ChildSize() > index ? ChildGet(index).get() : nullptr, kInvalidTypeConversionKey,
                                  zarncore::config::kFacilityUtility, 21);
}

const UI_Button* UI_ScrollBar::GetScrollButton(bool upLeft) const
{
    const unsigned index = upLeft ? 1 : 2;
    return CheckedCast<const UI_Button>(ChildSize() > index ? ChildGet(index).get() : nullptr,
                                        kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

UI_ScrollThumb* UI_ScrollBar::GetScrollThumb()
{
    return CheckedCast<UI_ScrollThumb>(GetSliderThumb(), kInvalidTypeConversionKey,
                                       zarncore::config::kFacilityUtility, 21);
}

const UI_ScrollThumb* UI_ScrollBar::GetScrollThumb() const
{
    return CheckedCast<const UI_ScrollThumb>(GetSliderThumb(), kInvalidTypeConversionKey,
                                             zarncore::config::kFacilityUtility, 21);
}

void UI_ScrollBar::ScrollButtonChanged(UI_InteractiveControlChangedMessage* message)
{
    ZARN_REQUIRE(message != nullptr);
    const ui::UI_Node* button = message->GetSubject();
    // A button the bar gave up, pressed where a host put it, is not the
    // bar's to follow.
    if (!button || button->UI_GetParentNode() != this || (button->UI_GetIndex() != 1 && button->UI_GetIndex() != 2))
        return;
    // Held: a listener told of the change may let go of the bar.
    const intrusive_ptr<UI_ScrollBar> self(this);
    const bool towardStart = button->UI_GetIndex() == 1;
    const auto lineStep = [&] {
        const Range before = GetValueRange();
        Scroll(towardStart, false, 1);
        if (GetValueRange() != before)
            ContinueInteractiveChange(message->GetModKeys());
    };
    switch (message->GetChangeMessage()) {
    case UI_InteractiveControlChangedMessage::kBeginChange:
        BeginInteractiveChange();
        lineStep();
        break;
    case UI_InteractiveControlChangedMessage::kContinueChange:
        lineStep();
        break;
    case UI_InteractiveControlChangedMessage::kFinishChange:
        FinishInteractiveChange();
        FinishedUserChange();
        break;
    case UI_InteractiveControlChangedMessage::kCancelChange:
        // The lines scrolled so far stay.
        CancelInteractiveChange();
        break;
    }
}

bool UI_ScrollBar::UI_InvalidateOnMouseOverChange(bool) const
{
    return !IsDisabled();
}

void UI_ScrollBar::Draw(Flags<unsigned long> controlState, Flags<unsigned long> barFlags, bool valueUnknown,
                        const RectT<float>&, const RectT<float>&, const RectT<float>& barRect, Pinxel* context)
{
    DrawTrack(controlState, barFlags, valueUnknown, barRect, context, false);
}

void UI_ScrollBar::DrawTrack(Flags<unsigned long> controlState, Flags<unsigned long> barFlags, bool valueUnknown,
                             const RectT<float>& barRect, Pinxel* context, bool cull)
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    ZARN_REQUIRE(IsFiniteRect(barRect));
    const bool dimmed = controlState.IsSet(kStateDisabled) || valueUnknown;
    const float x = barRect.left, y = barRect.top, w = barRect.width, h = barRect.height;
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    // Lines are kept only inside a clip the drawing sets; one to the bar
    // leaves every pixel as it is.
    if (!cull)
        UI_ClipToRect(barRect, context);
    surface->SetAntiAliasPolicy(kAntiAlias);
    FillRectWith(context, dimmed ? kTrackOuter + 1 : kTrackOuter, barRect);
    FillRectWith(context, dimmed ? kTrackInner + 1 : kTrackInner, InsetRectByEdges(barRect, 1, 1, 1, 1));
    StrokeShownLine(context, cull, kTrackRightLine, Pt(x + w - 1, y + 1), Pt(x + w - 1, y + h - 1));
    StrokeShownLine(context, cull, kTrackLeftLine, Pt(x + 1, y + 1), Pt(x + 1, y + h - 1));
    if (!dimmed || barFlags.IsSet(kScrollBarHorizontal)) {
        StrokeShownLine(context, cull, kTrackBottomLine, Pt(x + w - 1, y + h - 1), Pt(x + 1, y + h - 1));
        StrokeShownLine(context, cull, kTrackTopLine, Pt(x + 1, y + 1), Pt(x + w - 1, y + 1));
    }
}

void UI_ScrollBar::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const RectT<float> r = UI_GetLocalRectF(false);
    RectT<long> bounds;
    RoundRectToLong(bounds, r, kRoundOutward);
    const Flags<unsigned long> state = GetControlState(true);
    const bool unknown = IsValueUnknown();
    // The track looks the same at every value: kept whole, it goes back
    // under any clip. One too large to keep is drawn as the clip shows it.
    if (double(bounds.width) * double(bounds.height) <= double(kMaxKeptPixels))
        DrawThroughCache(context, bounds, &mTrackLooks, [&] { DrawTrack(state, mFlags, unknown, r, context, false); });
    else
        DrawTrack(state, mFlags, unknown, r, context, true);
    DrawThumbShadow(context);
    ui::UI_Node::UI_Draw(context);
}

void UI_ScrollBar::DrawThumbShadow(Pinxel* context) const
{
    // The bar draws it, not the thumb: what the thumb draws stays inside its
    // rectangle, where it can be kept. It never falls past the bar's end,
    // where no repaint of the bar would take it away.
    const UI_ScrollThumb* thumb = GetScrollThumb();
    if (!thumb->UI_IsShown())
        return;
    const RectT<float> r = thumb->UI_GetLocalRectF(false);
    const RectT<float> place = thumb->UI_GetLocalRectF(true);
    const RectT<float> track = UI_GetLocalRectF(false);
    const bool vertical = mFlags.IsSet(kScrollBarVertical);
    if (vertical ? !(place.Bottom() < track.Bottom()) : !(place.Right() < track.Right()))
        return;
    // From the corner past the thumb's far edge: the line and the two pixels
    // wide strip it can touch.
    const Pt corner = thumb->UI_GetSelfToParentMatrix().Transform(vertical ? Pt(r.left, r.Bottom())
                                                                            : Pt(r.Right(), r.top));
    const Pt from = vertical ? Pt(1.5f, 0.5f) : Pt(0.5f, 1.5f);
    const Pt to = vertical ? Pt(r.width - 1.5f, 0.5f) : Pt(0.5f, r.height - 1.5f);
    const RectT<float> strip(0, 0, vertical ? r.width : 2, vertical ? 2 : r.height);
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    MatrixT<float> toCorner(true);
    toCorner.Translate(corner);
    surface->Transform(toCorner);
    RectT<long> bounds;
    RoundRectToLong(bounds, strip, kRoundOutward);
    // Moved by whole pixels, the same line over the same track is the same
    // pixels wherever the thumb is: one kept look serves every place.
    DrawThroughCache(context, bounds, &mShadowLooks, [&] {
        UI_ClipToRect(strip, context);
        StrokeShownLine(context, true, kShadowLine, from, to);
    });
}

// --- UI_ScrollButton --------------------------------------------------------------------------

UI_ScrollButton::UI_ScrollButton(bool upLeft, bool vertical) : mUpLeft(upLeft), mVertical(vertical)
{
    UI_SetNodeID("UI_ScrollButton");
}

UI_ScrollButton::~UI_ScrollButton() {}

void UI_ScrollButton::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr);
    const Flags<unsigned long> state = GetControlState(true);
    const RectT<float> r1 = InsetRectByEdges(UI_GetLocalRectF(false), 1, 1, 1, 1);
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    const bool down = state.IsSet(kStateDown);
    if (!state.IsSet(kStateDisabled) && (down || state.IsSet(kStateMouseOver))) {
        // Down: 135, 136, 139, 140, 142; hovered: 133, 134, 137, 138, 141.
        const unsigned c1 = down ? 135 : 133, c2 = c1 + 1, c3 = down ? 139 : 137, c4 = c3 + 1;
        const unsigned c5 = down ? 142 : 141;
        const float middle = down ? 0.63f : 0.4f;
        if (mUpLeft) {
            if (mVertical)
                StrokeLine(context, kShadowLine, Pt(r1.left, r1.Bottom() + 1.5f), Pt(r1.Right(), r1.Bottom() + 1.5f));
            else
                StrokeLine(context, kShadowLine, Pt(r1.Right() + 1.5f, r1.top), Pt(r1.Right() + 1.5f, r1.Bottom()));
        }
        if (mVertical) {
            const float sy = mUpLeft ? r1.Bottom() + 0.5f : r1.top - 0.5f;
            StrokeLine(context, c5, Pt(r1.left, sy), Pt(r1.Right(), sy));
        } else {
            const float sx = mUpLeft ? r1.Right() + 0.5f : r1.left - 0.5f;
            StrokeLine(context, c5, Pt(sx, r1.top), Pt(sx, r1.Bottom()));
        }
        utils::DrawGradient(context, r1, ui::GetColor(c3), ui::GetColor(c4), 0.39f, 90);
        utils::DrawGradient(context, InsetRectByEdges(r1, 1, 1, 1, 1), ui::GetColor(c1), ui::GetColor(c2), middle, 90);
    }
    DrawScrollButton(mUpLeft, mVertical)(state, r1, PointT<float>(0, 0), context, nullptr);
}

// --- UI_ScrollThumb ---------------------------------------------------------------------------

UI_ScrollThumb::UI_ScrollThumb(bool vertical) : mVertical(vertical)
{
    UI_SetNodeID("UI_ScrollThumb");
}

UI_ScrollThumb::~UI_ScrollThumb() {}

bool UI_ScrollThumb::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent&)
{
    return false;
}

void UI_ScrollThumb::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr);
    Flags<unsigned long> state = GetControlState(true);
    // The bar holds the drag, so the thumb's own state shows no press.
    const UI_SliderT<float>* bar = dynamic_cast<const UI_SliderT<float>*>(UI_GetParentNode());
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    if (bar && manager && bar->IsSliderThumbCaptured(manager->GetInputCapture()))
        state |= kStateDown;
    // (a, b, c, d): down 145, 150, 151, 154; hovered 144, 148, 149, 153;
    // else 143, 146, 147, 152.
    unsigned a = 143, b = 146, c = 147, d = 152;
    if (state.IsSet(kStateDown)) {
        a = 145, b = 150, c = 151, d = 154;
    } else if (state.IsSet(kStateMouseOver)) {
        a = 144, b = 148, c = 149, d = 153;
    }
    const RectT<float> r = UI_GetLocalRectF(false);
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    // Its shadow is the bar's to draw (UI_ScrollBar::DrawThumbShadow); all
    // it draws lies inside its rectangle, and the clip to it lets it be kept.
    UI_ClipToSelf(context);
    FillRectWith(context, d, r);
    utils::DrawGradient(context, InsetRectByEdges(r, 1, 1, 1, 1), ui::GetColor(b), ui::GetColor(c), 0.39f, 90);
    FillRectWith(context, a, InsetRectByEdges(r, 2, 2, 2, 2));
    DrawScrollThumbButton()(state, r, PointT<float>(0, 0), context, nullptr);
}

// --- Face painters ----------------------------------------------------------------------------

DrawScrollButton::DrawScrollButton(bool upLeft, bool vertical) : mUpLeft(upLeft), mVertical(vertical) {}

DrawScrollButton::~DrawScrollButton() {}

void DrawScrollButton::operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>&,
                                  Pinxel* context, const std::map<unsigned, unsigned>*) const
{
    DrawArrowButtonFace(state.IsSet(UI_ControlView::kStateDisabled), mVertical, mUpLeft, rect, context);
}

DrawScrollThumbButton::DrawScrollThumbButton() {}

DrawScrollThumbButton::~DrawScrollThumbButton() {}

void DrawScrollThumbButton::operator()(Flags<unsigned long>, const RectT<float>&, const PointT<float>&, Pinxel*,
                                       const std::map<unsigned, unsigned>*) const
{
}

} // namespace controls
} // namespace zarnui
