/*
 * Lets the user edit a host's tab stops with the mouse on a horizontal ruler, while the stops
 * themselves stay with the host behind a client interface. A press starts an input capture that
 * feeds the moves and the release back to the ruler; without a press, moves just track the stop
 * under the pointer. A drag writes to the selected stop, while the current stop is the one lit and
 * the one the popup edits. Both indices are checked against the client's count before a stop is
 * read, moved or removed through them. The popup's view holds a plain pointer to the ruler, which
 * the ruler's destructor clears.
 */
#include "UI_TabStopRuler.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "OS_ViewContainer.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_GeometryUtils.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"
#include "UI_ToolTip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using ui::MouseEvent;
typedef TabStopInfo::JustificationType Justification;

namespace {

const float kCell = 16.0f;
// 3.5 x 16 makes the popup 56 pixels wide. ShowJustificationPopup centres the window by half of
// this, and the inner view divides it by three for the lit cell.
const float kPopupWidth = 3.5f * kCell;
const float kPopupHeight = kCell;
// Ticks are this many host units apart.
const int kTickUnits = 5;

const unsigned kBackgroundColour = 304;
const unsigned kNumberColour = 305;
const unsigned kHotCellColour = 234;

bool IsJustification(Justification type)
{
    // The enum has a fixed 32-bit base, so a host can hand over a value that names none of the
    // three. Drawing skips such a stop, the popup falls back to left, and the setters refuse it.
    return type == TabStopInfo::kJustifyLeft || type == TabStopInfo::kJustifyCenter ||
           type == TabStopInfo::kJustifyRight;
}

} // namespace

// --- client ------------------------------------------------------------------------------

TabStopClientInterface::~TabStopClientInterface() {}

float TabStopClientInterface::GetZoom() { return 1.0f; }

// --- marker ------------------------------------------------------------------------------

void DrawTabStopMarker(pinxel::Pinxel* pinxel, Justification type, float position, float zoom, float top, bool,
                       bool highlighted)
{
    ZARN_REQUIRE(pinxel != nullptr && IsJustification(type));
    ZARN_REQUIRE(std::isfinite(position) && std::isfinite(zoom) && std::isfinite(top));
    const float x = position * zoom;
    // Two finite factors can still overflow a float when multiplied, so the product is checked on
    // its own before any point is built from it.
    ZARN_REQUIRE(std::isfinite(x));
    const pinxel::SupplierInterface* supplier = pinxel->GetSupplier();
    const pinxel::PenP pen(supplier, highlighted ? ColorRGBA(1, 1, 1, 1) : ColorRGBA(0, 0, 0, 1), 1.0f);
    typedef PointT<float> Pt;
    pinxel::PathP path(supplier);
    // The first path runs from the foot down the stem and into the left barb. For a left stop at
    // position 100, zoom 1 and top 0 it goes (105,1), (103,1), (103,9), (101,7); a centre stop has
    // no foot and starts at (103,2).
    switch (type) {
    case TabStopInfo::kJustifyLeft:
        path->MoveTo(Pt(x + 5, top + 1));
        path->LineTo(Pt(x + 3, top + 1));
        break;
    case TabStopInfo::kJustifyCenter:
        path->MoveTo(Pt(x + 3, top + 2));
        break;
    default:
        path->MoveTo(Pt(x + 1, top + 1));
        path->LineTo(Pt(x + 3, top + 1));
        break;
    }
    path->LineTo(Pt(x + 3, top + 9));
    path->LineTo(Pt(x + 1, top + 7));
    pinxel->GetSurface()->StrokePath(*pen, *path);
    // The first path has already turned into the left barb, so the right one starts again at the
    // stem's tip: (103,9) to (105,7) in the same example.
    pinxel::PathP head(supplier);
    head->MoveTo(Pt(x + 3, top + 9));
    head->LineTo(Pt(x + 5, top + 7));
    pinxel->GetSurface()->StrokePath(*pen, *head);
}

// --- capture -----------------------------------------------------------------------------

UI_TabStop::TabInputCapture::TabInputCapture(UI_TabStop* ruler, const MouseEvent& initial)
    : InputCapture(intrusive_ptr<ui::UI_Node>(ruler), initial), mRuler(ruler)
{
    ZARN_REQUIRE(ruler != nullptr);
}

UI_TabStop::TabInputCapture::~TabInputCapture() {}

bool UI_TabStop::TabInputCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.IsEndDragEvent(GetInitialMouseEvent())) {
        // The release calls into the host through the ruler and then ends the capture, which holds
        // a reference of its own. The local reference keeps the ruler alive until both calls are
        // done.
        const intrusive_ptr<UI_TabStop> keep(mRuler);
        mRuler->MouseButtonUp(event);
        if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get())
            manager->EndInputCapture(false);
        return true;
    }
    if (event.IsAction(MouseEvent::kActionMove) || event.IsAction(MouseEvent::kActionMouseOver)) {
        mRuler->MouseMove(event);
        return true;
    }
    // Another button's release is part of the gesture too.
    return event.IsAction(MouseEvent::kActionUp);
}

// --- popup -------------------------------------------------------------------------------

UI_TabStop::UI_JustifySelectionPopup::UI_JustifySelectionPopup(const pinxel::SupplierInterface* supplier,
                                                                UI_TabStop* ruler)
    : OS_PopupWindow(supplier)
{
    ZARN_REQUIRE(supplier != nullptr);
    UI_SetNodeID("UI_JustifySelectionPopup");
    const RectT<float> whole(0, 0, kPopupWidth, kPopupHeight);
    UI_SetGlobalStructureRect(RectT<long>(whole, kRoundOutward));
    const intrusive_ptr<ui::OS_ViewContainer> container(new ui::OS_ViewContainer(false));
    container->UI_SetLocalRectF(UI_GetLocalRectF(false));
    ChildPushBack(container);
    mInner.reset(new UI_InnerJustifySelectionView(ruler, this));
    container->UI_SetLocalRectF(whole);
    mInner->UI_SetLocalRectF(whole);
    container->UI_Show(true);
    mInner->UI_Show(true);
    // The view is both a child, which puts it in the window, and a member, which lets the ruler
    // reach it through GetInnerView to set the lit cell or cut its link.
    container->ChildPushBack(mInner);
}

UI_TabStop::UI_JustifySelectionPopup::~UI_JustifySelectionPopup() {}

UI_TabStop::UI_InnerJustifySelectionView::UI_InnerJustifySelectionView(UI_TabStop* ruler,
                                                                        UI_JustifySelectionPopup* popup)
    : mRuler(ruler), mPopup(popup),
      mChoices{{TabStopInfo::kJustifyLeft, 0.5f * kCell},
               {TabStopInfo::kJustifyCenter, 1.5f * kCell},
               {TabStopInfo::kJustifyRight, 2.5f * kCell}},
      mHot(TabStopInfo::kJustifyLeft)
{
    UI_SetNodeID("UI_InnerJustifySelectionView");
}

UI_TabStop::UI_InnerJustifySelectionView::~UI_InnerJustifySelectionView() {}

void UI_TabStop::UI_InnerJustifySelectionView::SetHotJustification(Justification type)
{
    // UI_Draw multiplies this value by the cell width to place the highlight, so a value outside 0
    // to 2 would light a place outside the three cells.
    ZARN_REQUIRE(IsJustification(type));
    mHot = type;
}

Justification UI_TabStop::UI_InnerJustifySelectionView::ChoiceAt(float x)
{
    // The borders lie halfway between the markers' stems.
    if (x < 1.5f * kCell)
        return TabStopInfo::kJustifyLeft;
    if (x < 2.5f * kCell)
        return TabStopInfo::kJustifyCenter;
    return TabStopInfo::kJustifyRight;
}

bool UI_TabStop::UI_InnerJustifySelectionView::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    const Justification choice = ChoiceAt(event.GetPosition().x);
    // Just a left press with a click count of 1 makes a choice. Other presses have no effect here,
    // but they are still consumed by the return at the end.
    if (event.IsAction(MouseEvent::kActionDown) && event.IsButton(MouseEvent::kLeftButton) &&
        event.GetClickCount() == 1) {
        if (mRuler) {
            // The choice makes the ruler call the host's client, which may release the ruler. The
            // extra reference keeps it valid until ChooseJustification has also hidden the popup.
            const intrusive_ptr<UI_TabStop> keep(mRuler);
            mRuler->ChooseJustification(choice);
        } else if (mPopup) {
            mPopup->UI_Show(false);
        }
    } else if (event.IsAction(MouseEvent::kActionMove) && choice != mHot) {
        mHot = choice;
        UI_Invalidate(nullptr);
    }
    return true;
}

void UI_TabStop::UI_InnerJustifySelectionView::UI_Draw(pinxel::Pinxel* context) const
{
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    const RectT<float> r = UI_GetLocalRectF(false);
    FillRectColor(context, r, ui::GetColor(kBackgroundColour));
    const float cell = kPopupWidth / 3.0f;
    FillRectColor(context, RectT<float>(float(mHot) * cell, 0, cell, r.height), ui::GetColor(kHotCellColour));
    // The markers are drawn at zoom 1 from x 8, 24 and 40, so their stems stand at 11, 27 and 43.
    // With a top of 3 the arrow tips end at 12, inside the popup's 16.
    for (const Choice& c : mChoices)
        DrawTabStopMarker(context, c.justification, c.x, 1.0f, 3.0f, false, c.justification == mHot);
}

// --- ruler -------------------------------------------------------------------------------

UI_TabStop::UI_TabStop(intrusive_ptr<TabStopClientInterface> client)
    : mClient(client), mDraggedOut(false), mDraggedOutJustification(TabStopInfo::kJustifyLeft), mButtonDown(false),
      mDownPoint(0, 0), mMoved(false), mSelectedIndex(-1), mCurrentIndex(-1),
      mJustificationTool(TabStopInfo::kJustifyLeft)
{
    UI_SetNodeID("UI_TabStop");
}

UI_TabStop::~UI_TabStop()
{
    if (mPopup) {
        // Whoever still holds the window must not reach a ruler that is gone.
        mPopup->GetInnerView()->mRuler = nullptr;
        // Releasing the reference alone would leave the window on screen if something else still
        // holds it, so it is hidden first.
        mPopup->UI_Show(false);
        mPopup.reset();
    }
    mClient.reset();
}

// The selected and current index may name no stop of the new client. ValidIndex catches that at
// the next use, as it asks the client of that moment for its count.
void UI_TabStop::SetClientInterface(intrusive_ptr<TabStopClientInterface> client) { mClient = client; }

void UI_TabStop::SetJustificationTool(Justification type)
{
    ZARN_REQUIRE(IsJustification(type));
    mJustificationTool = type;
}

float UI_TabStop::Zoom() const
{
    const float zoom = mClient ? mClient->GetZoom() : 1.0f;
    // ToPosition and UI_Draw divide by this value, so zero, a negative, an infinity or NaN is
    // replaced by 1 here once for all callers.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f;
}

float UI_TabStop::ToPosition(float x) const { return x / Zoom(); }

int UI_TabStop::StopCount() const
{
    const int count = mClient ? mClient->GetTabStopCount() : 0;
    return count > 0 ? count : 0;
}

bool UI_TabStop::ValidIndex(int index) const { return index >= 0 && index < StopCount(); }

bool UI_TabStop::WithinHitDistance(int index, float x) const
{
    // The distance is measured in ruler pixels and cut toward zero. With zoom 2 a stop at 50 lies
    // at 100: a pointer at 107.9 gives -7.9, cut to -7, and hits; one at 108 gives -8 and misses.
    // The index must be valid, since it goes straight to the client.
    const double d = double(Zoom()) * double(mClient->GetTabStop(index).position) - double(x);
    return std::isfinite(d) && std::trunc(d) >= -(kHitDistance - 1) && std::trunc(d) <= kHitDistance - 1;
}

RectT<float> UI_TabStop::GetRulerTopBounds() const
{
    RectT<float> r = UI_GetLocalRectF(false);
    r.height = float(kTopBandHeight);
    return r;
}

int UI_TabStop::IndexNearestPosition(float position) const
{
    int nearest = -1;
    float best = 0;
    const int count = StopCount();
    for (int i = 0; i < count; ++i) {
        const float d = std::fabs(mClient->GetTabStop(i).position - position);
        // The first stop is taken whatever its distance, and later ones must be strictly nearer,
        // so of two stops equally far the lower index wins. With no stops the result stays -1.
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

void UI_TabStop::AddATabStop(float position, Justification type)
{
    const int count = StopCount();
    // The count is the index the new stop will get: with three stops it becomes number 3.
    // Selecting it at once lets the same press go on to drag it. Callers must have checked that
    // there is a client.
    mSelectedIndex = mCurrentIndex = count;
    mClient->SetTabStop(count, type, position);
}

bool UI_TabStop::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    // The handlers below call the host's client, which could drop the last outside reference to
    // the ruler while they are still running.
    const intrusive_ptr<UI_TabStop> keep(this);
    if (event.IsAction(MouseEvent::kActionDown)) {
        if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get())
            manager->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new TabInputCapture(this, event)));
        MouseButtonDown(event);
        return true;
    }
    if (event.IsAction(MouseEvent::kActionMove)) {
        MouseMove(event);
        return true;
    }
    return false;
}

void UI_TabStop::MouseButtonDown(const MouseEvent& event)
{
    // A press ends the resting that was to open the popup: left to run, the
    // timer would open it over a stop just dragged, once the drag is over.
    UI_RemoveTimer(kPopupTimerID);
    // A drag released outside the ruler leaves this flag set. Were it kept, the first move of the
    // next drag would add the removed stop again.
    mDraggedOut = false;
    if (!mClient)
        return;
    const PointT<float>& at = event.GetPosition();
    if (!RectContainsPoint(GetRulerTopBounds(), at))
        return;
    // Set after the band test, so a press lower down starts a capture but no drag, and the moves
    // that follow are treated as hovering.
    mButtonDown = true;
    mDownPoint = at;
    mMoved = false;
    HideJustificationPopup();
    const float p = ToPosition(at.x);
    const int i = IndexNearestPosition(p);
    // The nearest stop is sought in host units but the hit is tested in pixels, so the tolerance
    // under the pointer is the same at every zoom.
    if (i >= 0 && WithinHitDistance(i, at.x)) {
        mSelectedIndex = mCurrentIndex = i;
        UI_Invalidate(nullptr);
        return;
    }
    if (!std::isfinite(p))
        return;
    AddATabStop(p, mJustificationTool);
    UI_Invalidate(nullptr);
}

void UI_TabStop::MouseMove(const MouseEvent& event)
{
    if (!mClient)
        return;
    const PointT<float>& at = event.GetPosition();
    // Once set, the flag stays until the next press in the band, even if the pointer returns to
    // where it began. That is how the release tells a drag from a click.
    if (at.x != mDownPoint.x)
        mMoved = true;
    const float p = ToPosition(at.x);

    if (!mButtonDown) {
        if (!RectContainsPoint(GetRulerTopBounds(), at))
            return;
        const int i = IndexNearestPosition(p);
        if (i >= 0 && WithinHitDistance(i, at.x)) {
            if (i != mCurrentIndex) {
                mCurrentIndex = i;
                // ShowJustificationPopup refuses while the popup is up, so it is hidden first and
                // then opened again over the new stop.
                if (JustificationPopupIsShown()) {
                    HideJustificationPopup();
                    ShowJustificationPopup();
                }
                UI_Invalidate(nullptr);
            }
            if (!JustificationPopupIsShown())
                StartJustificationPopupTimer();
        } else if (mCurrentIndex >= 0) {
            // A popup timer may still be running here. It does no harm once it fires, because
            // ShowJustificationPopup returns at an invalid current index.
            mCurrentIndex = -1;
            HideJustificationPopup();
            UI_Invalidate(nullptr);
        }
        return;
    }
    if (!mMoved || !std::isfinite(p))
        return;

    const bool inside = RectContainsPoint(UI_GetLocalRectF(false), at);
    // Coming back in appends the stop again with the justification saved when it left, so it may
    // have another index than before. AddATabStop selects it and the drag goes on.
    if (mDraggedOut && inside) {
        mDraggedOut = false;
        AddATabStop(p, mDraggedOutJustification);
    } else {
        mDraggedOut = !inside;
        if (!inside && ValidIndex(mSelectedIndex)) {
            // The justification must be read before the removal, as afterwards the index names
            // another stop or none.
            mDraggedOutJustification = mClient->GetTabStop(mSelectedIndex).justification;
            mClient->RemoveTabStop(mSelectedIndex);
            // Without this reset the next move would drag whichever stop had slid into the freed
            // index.
            mSelectedIndex = mCurrentIndex = -1;
            UI_Invalidate(nullptr);
        }
    }
    // After a removal the index is -1 and nothing is written. Otherwise the stop keeps its
    // justification and takes the pointer's position.
    if (ValidIndex(mSelectedIndex)) {
        mClient->SetTabStop(mSelectedIndex, mClient->GetTabStop(mSelectedIndex).justification, p);
        UI_Invalidate(nullptr);
    }
}

void UI_TabStop::MouseButtonUp(const MouseEvent& event)
{
    if (!mClient)
        return;
    // ShowJustificationPopup refuses while the button counts as down, so the flag must be cleared
    // before the call at the end.
    mButtonDown = false;
    const PointT<float>& at = event.GetPosition();
    const float p = ToPosition(at.x);
    // The release can lie inside the ruler although the last move reported was outside, so the
    // removed stop is restored here as well.
    if (mDraggedOut && RectContainsPoint(UI_GetLocalRectF(false), at) && std::isfinite(p)) {
        AddATabStop(p, mDraggedOutJustification);
        mDraggedOut = false;
    }
    // A press that has just added a stop also ends here, so a plain click on empty ruler adds a
    // stop and opens its popup.
    if (mSelectedIndex >= 0 && !mMoved)
        ShowJustificationPopup();
}

// --- justification popup -----------------------------------------------------------------

void UI_TabStop::StartJustificationPopupTimer()
{
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    const ui::UI_ToolTipManager* tips = manager ? manager->GetToolTipManager() : nullptr;
    // Without a manager there is no tooltip setting to read, so the class-wide initial delay is
    // used.
    const double delay = tips ? tips->GetDisplayDelay() : ui::UI_ToolTipManager::GetInitialDisplayDelay();
    UI_InstallTimer(float(delay), kPopupTimerID);
}

bool UI_TabStop::UI_DoTimerNotify(long id)
{
    if (id == kPopupTimerID) {
        const intrusive_ptr<UI_TabStop> keep(this);
        ShowJustificationPopup();
    }
    return false;
}

ui::UI_Window* UI_TabStop::GetJustificationPopupWindow()
{
    // The popup is made once and then kept, hidden between uses. A failed attempt stores nothing,
    // so a later call tries again once there is a supplier.
    if (!mPopup) {
        const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
        if (!supplier)
            return nullptr;
        mPopup.reset(new UI_JustifySelectionPopup(supplier, this));
    }
    return mPopup.get();
}

bool UI_TabStop::ShowJustificationPopup()
{
    if (mButtonDown || !ValidIndex(mCurrentIndex) || JustificationPopupIsShown())
        return false;
    if (!GetJustificationPopupWindow())
        return false;
    const TabStopInfo stop = mClient->GetTabStop(mCurrentIndex);
    // The popup is centred on the stop and ends one pixel above the ruler. A stop at 100 with zoom
    // 1 and a ruler top of 0 gives x 72 and y -17, so the 16-pixel window ends at -1.
    const float x = stop.position * Zoom() - kPopupWidth / 2;
    const float y = UI_GetLocalRectF(false).top - kPopupHeight - 1;
    const RectT<float> global = UI_LocalToGlobalF(RectT<float>(x, y, kPopupWidth, kPopupHeight));
    if (!IsFiniteRect(global))
        return false;
    // The stop's justification may be an unknown value from the host, which SetHotJustification
    // would reject, so left stands in for it.
    mPopup->GetInnerView()->SetHotJustification(IsJustification(stop.justification) ? stop.justification
                                                                                     : TabStopInfo::kJustifyLeft);
    mPopup->UI_SetGlobalStructureRect(RectT<long>(global, kRoundOutward));
    mPopup->UI_Show(true);
    UI_Invalidate(nullptr);
    return true;
}

void UI_TabStop::HideJustificationPopup()
{
    if (!JustificationPopupIsShown())
        return;
    mPopup->UI_Show(false);
    UI_Invalidate(nullptr);
}

bool UI_TabStop::JustificationPopupIsShown() const { return mPopup && mPopup->UI_IsShown(); }

void UI_TabStop::ChooseJustification(Justification type)
{
    if (mClient && ValidIndex(mCurrentIndex)) {
        // SetTabStop writes both values at once, so the position is read first and handed back
        // unchanged. An equal justification causes no call to the client.
        const TabStopInfo stop = mClient->GetTabStop(mCurrentIndex);
        if (stop.justification != type) {
            mClient->SetTabStop(mCurrentIndex, type, stop.position);
            UI_Invalidate(nullptr);
        }
    }
    HideJustificationPopup();
}

// --- drawing -----------------------------------------------------------------------------

void UI_TabStop::UI_Draw(pinxel::Pinxel* context) const
{
    const RectT<float> r = UI_GetLocalRectF(false);
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::SurfaceInterface* surface = context->GetSurface();
    FillRectColor(context, r, ui::GetColor(kBackgroundColour));

    pinxel::PathP lines(supplier);
    lines->MoveTo(PointT<float>(r.left, r.top + kTopBandHeight));
    lines->LineTo(PointT<float>(r.left + r.width, r.top + kTopBandHeight));

    // The scale fills what is left below the band. A ruler 30 high gives d = 18 and tick lengths
    // of 18, 5 and 3 in whole-number division.
    const long d = long(std::trunc(r.height)) - kTopBandHeight;
    const long lengths[3] = {d, (3 * d) / 10, d / 5};
    const float zoom = Zoom();
    // Above zoom 1 the truncated factor would be 0; below, a factor too big
    // for any integer is still a whole number of units in a double.
    const double g = std::max(1.0, std::trunc(1.0 / double(zoom)));
    const float bottom = r.top + r.height;
    const pinxel::BrushP brush(supplier, ui::GetColor(kNumberColour));
    const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText1).c_str(), nullptr,
                             ui::GetFontSize(ui::kUIText1));
    // Only every g-th tick position carries a tick, so the loop steps over
    // those alone: k counts them, and the tick lies at k x g x 5 units.
    const double step = double(kTickUnits) * g;
    // The factor times the zoom stays above one half, so ticks are more than 2.5 pixels apart and
    // the width limits their number. At zoom 0.3, g is 3, the step 15 units and the spacing 4.5
    // pixels.
    for (long long k = 0; double(r.width) > double(k) * step * double(zoom); ++k) {
        // Every tenth tick is long and numbered, the other even ones are middle and the odd ones
        // short. At zoom 1 the numbers therefore come every 50 units.
        const int level = k % 10 == 0 ? 0 : (k % 2 == 0 ? 1 : 2);
        const double units = double(k) * step;
        const long x = long(std::trunc(units * double(zoom)));
        // The tick at 0 is left out because it would lie on the ruler's edge, but its number is
        // still drawn below.
        if (x > 0) {
            lines->MoveTo(PointT<float>(float(x), bottom));
            lines->LineTo(PointT<float>(float(x), bottom - float(lengths[level])));
        }
        if (level != 0)
            continue;
        char digits[48];
        // At a tiny zoom the number can have more digits than the buffer holds. The call then cuts
        // it and still ends it with a zero, so the copy below stays within its 48 elements.
        std::snprintf(digits, sizeof digits, "%.0f", units);
        unsigned short text[48];
        int n = 0;
        for (; digits[n]; ++n)
            text[n] = (unsigned short)(digits[n]);
        text[n] = 0;
        const RectT<float> box(float(x + 2), bottom - float(d) + 1, float(50.0 * g + 1), float(d - (3 * d) / 10 + 1));
        surface->DrawString(*brush, *font, text, PointT<float>(box.left, GetFontBaseline(font, box)),
                            pinxel::kTextAlignLeft, pinxel::kTruncateNone, box.width);
    }
    const pinxel::PenP pen(supplier, ColorRGBA(0, 0, 0, 1), 1.0f);
    surface->StrokePath(*pen, *lines);

    const int count = StopCount();
    for (int i = 0; i < count; ++i) {
        // The negated comparison also skips a NaN position. These tests must cover what
        // DrawTabStopMarker requires, or one bad stop from the host would make the whole drawing
        // fail.
        const TabStopInfo stop = mClient->GetTabStop(i);
        // Stops off the scale, or too far for the zoom, are not drawn.
        if (!(stop.position >= 0) || !IsJustification(stop.justification) ||
            !std::isfinite(stop.position * zoom))
            continue;
        DrawTabStopMarker(context, stop.justification, stop.position, zoom, 0.0f, i == mSelectedIndex,
                          i == mCurrentIndex);
    }
}

} // namespace controls
} // namespace zarnui
