/*
 * Draws a collapsible section: a rounded header strip with a triangle and a label, and, while
 * open, a framed body around a content view. One flag holds the open state, and the content's
 * visibility, the header's shape and the body's frame follow it. Changes come from the owner or
 * from the triangle's two listeners, and both paths end in the same setter, where a request for
 * the current state does nothing. Layout runs on a size or parent change and waits until the view
 * has a draw supplier.
 */
#include "UI_SectionView.h"

#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_ControlMessages.h"
#include "UI_DisclosureTriangleButton.h"
#include "UI_StaticText.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;

namespace {

// Layout and drawing both derive the body's position from this height. The 20 in
// GetSizeForContentSize is this value plus 2, so the two must change together.
const float kHeaderHeight = 18.0f;
const float kHeaderCornerRadius = 3.0f;
const float kLabelPadding = 4.0f;
// Indexes for ui::GetColor, looked up at each draw. The header's colour also strokes the body's
// frame.
const unsigned kHeaderColour = 301;
const unsigned kBodyColour = 234;

const RectT<float> kTriangleRect(0, 0, 20, 20);
// The left edge clears the 20-wide triangle. The width only holds until UpdateLabelWidth replaces
// it with the measured one.
const RectT<float> kLabelRect(24, 0, 100, 18);
const ColorRGBA kLabelColour(0.85f, 0.85f, 0.9f, 1.0f);

} // namespace

UI_SectionView::UI_SectionView(const UTF16String& label, bool opened)
    : mContentView(new ui::UI_SubView), mDisclosureButton(new UI_DisclosureTriangleButton), mOpened(opened),
      mLabel(new UI_StaticText)
{
    // Shown whatever the state: the section hides it only on the first
    // change of state.
    ChildPushBack(mContentView);
    mContentView->UI_Show(true);

    mDisclosureButton->UI_SetLocalRectF(kTriangleRect);
    // Set before the listeners are attached, so this first value does not call back into the
    // section.
    mDisclosureButton->SetValue(opened ? kButtonValueDown : kButtonValueUp);
    mTriangleListener = ui::MakeMessageHandler(&UI_SectionView::DisclosureButtonChanged, this);
    mDisclosureButton->NotifyWhenChangedInteractively(mTriangleListener);
    mTriangleValueListener = ui::MakeMessageHandler(&UI_SectionView::DisclosureButtonValueChanged, this);
    mDisclosureButton->NotifyWhenChanged(mTriangleValueListener);
    mDisclosureButton->UI_Show(true);
    ChildPushBack(mDisclosureButton);

    mLabel->UI_SetLocalRectF(kLabelRect);
    mLabel->SetValue(label);
    mLabel->SetCustomTextColor(kLabelColour, false);
    mLabel->UI_Show(true);
    ChildPushBack(mLabel);
}

UI_SectionView::~UI_SectionView()
{
    // Both handlers are bound to this object by plain pointer. They are emptied here because the
    // button may still hold them, and it can outlive the section if someone else keeps a reference
    // to it.
    for (const ui::UI_MessageFunctionP& listener : {mTriangleListener, mTriangleValueListener})
        if (listener)
            listener->clear();
}

float UI_SectionView::GetCollapsedHeight() { return kHeaderHeight; }

PointT<float> UI_SectionView::GetSizeForContentSize(PointT<float> contentSize)
{
    ZARN_REQUIRE(std::isfinite(contentSize.x) && std::isfinite(contentSize.y));
    // The inverse of the content rect in UpdateSize: content of 100 by 50 gives a section of 102
    // by 70, which lays its content out at (1, 19) with 100 by 50 again.
    return PointT<float>(contentSize.x + 2, contentSize.y + 20);
}

intrusive_ptr<ui::UI_SubView> UI_SectionView::GetContentView() const { return mContentView; }

void UI_SectionView::SetLabel(const UTF16String& label)
{
    mLabel->SetValue(label);
    UpdateLabelWidth();
}

void UI_SectionView::GetLabel(UTF16String& label) const { label = mLabel->GetValue(); }

void UI_SectionView::SetOpened(bool opened)
{
    if (opened == mOpened)
        return;
    // The state changes before the triangle does, so a value notification from the triangle finds
    // the section already in that state and stops.
    DoSetOpened(opened);
    mDisclosureButton->SetValue(opened ? kButtonValueDown : kButtonValueUp);
}

void UI_SectionView::SetOpenedFromUserChange(bool opened)
{
    if (opened == mOpened)
        return;
    // Leaves the triangle alone, unlike SetOpened: here the triangle is the source of the change
    // and sets its own value.
    DoSetOpened(opened);
}

void UI_SectionView::DoSetOpened(bool opened)
{
    mOpened = opened;
    mContentView->UI_Show(opened);
    // The header's corners and the body's frame change too, and they lie
    // outside the content view, whose own change repaints only itself.
    UI_Invalidate(nullptr);
}

void UI_SectionView::DisclosureButtonChanged(UI_InteractiveControlChangedMessage* message)
{
    switch (message->GetChangeMessage()) {
    // The section toggles as soon as the click begins. When the triangle later takes its new
    // value, DisclosureButtonValueChanged finds nothing left to do.
    case UI_InteractiveControlChangedMessage::kBeginChange:
        // The triangle still shows the state before the click.
        SetOpenedFromUserChange(mDisclosureButton->GetValue() != kButtonValueDown);
        break;
    case UI_InteractiveControlChangedMessage::kCancelChange:
        // The triangle is brought in line with the section's current state, not the other way
        // round.
        mDisclosureButton->SetValue(mOpened ? kButtonValueDown : kButtonValueUp);
        break;
    default:
        // The triangle's own action finishes its toggle.
        break;
    }
}

void UI_SectionView::DisclosureButtonValueChanged(ui::UI_Message*)
{
    // Catches value changes made without a click, such as a host setting the button directly.
    SetOpenedFromUserChange(mDisclosureButton->GetValue() == kButtonValueDown);
}

void UI_SectionView::UpdateLabelWidth()
{
    RectT<float> r = mLabel->UI_GetLocalRectF(true);
    // Only the width changes; a text 60 wide gives a label 64 wide.
    r.width = mLabel->GetTextWidth() + kLabelPadding;
    mLabel->UI_SetLocalRectF(r);
}

void UI_SectionView::UpdateSize(const RectT<float>& rect)
{
    // A size that arrives before there is a draw supplier is not lost: UI_NodeChanged lays out
    // again with the current rectangle when the parent changes.
    if (!UI_GetDrawSupplier())
        return;
    UpdateLabelWidth();
    mContentView->UI_SetLocalRectF(
        RectT<float>(rect.left + 1, rect.top + kHeaderHeight + 1, rect.width - 2, rect.height - kHeaderHeight - 2));
}

void UI_SectionView::UI_SizeChanged(const RectT<float>& rect)
{
    ui::UI_SubView::UI_SizeChanged(rect);
    UpdateSize(rect);
}

void UI_SectionView::UI_NodeChanged(NodeChange change)
{
    ui::UI_SubView::UI_NodeChanged(change);
    if (change == kParentChanged)
        UpdateSize(UI_GetLocalRectF(false));
}

void UI_SectionView::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    {
        const RectT<float> r = UI_GetLocalRectF(false);
        const RectT<float> header(r.left, r.top + 1, r.width, kHeaderHeight);
        pinxel::PathP path;
        if (mOpened) {
            // Square bottom corners: the body joins there.
            path = pinxel::PathP(supplier);
            // The radius never exceeds half a side: a header 4 wide gets 2 instead of 3, and a
            // negative width gives 0.
            const float radius = std::max(0.0f, std::min({kHeaderCornerRadius, header.width / 2, header.height / 2}));
            FormRoundedRect(path, header, radius, utils::FourEdgeTupleT<bool>(true, true, true, false));
        } else {
            GetRoundedRectPath(supplier, header, kHeaderCornerRadius, &path);
        }
        const pinxel::BrushP headerBrush(supplier, ui::GetColor(kHeaderColour));
        surface->FillPath(*headerBrush, *path, pinxel::kFillWinding);

        if (mOpened) {
            surface->SetAntiAliasPolicy(pinxel::kAntiAliasNone);
            const RectT<float> body(r.left, r.top + kHeaderHeight + 1, r.width, r.height - kHeaderHeight - 1);
            FillRectColor(context, body, ui::GetColor(kBodyColour));
            // Left, bottom and right edges: open at the top, where the header joins.
            const float left = body.left + 0.5f;
            // Half-pixel centres make the one-wide pen cover exactly the edge pixels: a body from
            // 0 with width 100 is stroked at 0.5 and 99.5.
            const float right = body.left + body.width - 1 + 0.5f;
            const float top = body.top + 0.5f;
            const float bottom = body.top + body.height - 1 + 0.5f;
            pinxel::PathP outline(supplier);
            outline->MoveTo(PointT<float>(left, top));
            outline->LineTo(PointT<float>(left, bottom));
            outline->LineTo(PointT<float>(right, bottom));
            outline->LineTo(PointT<float>(right, top));
            const pinxel::PenP pen(supplier, ui::GetColor(kHeaderColour), 1.0f);
            surface->StrokePath(*pen, *outline);
        }
    }
    // Still inside the saved state, as the body's frame left it: children
    // that care about smoothing set their own.
    ui::UI_Node::UI_Draw(context);
}

} // namespace controls
} // namespace zarnui
