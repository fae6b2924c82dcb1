/*
 * Builds, draws and drives a row of path buttons that scrolls sideways between two "..." buttons.
 * A fill empties the strip, appends atoms and arrows one by one, and then lays out the bar and
 * sets the dimming once the update scope ends. A left click on an atom runs from its mouse handler
 * through the host's action function and back into the bar, which records the depressed atom and
 * the atom whose popup is open. Atoms consult that shared record when they draw, so a change of
 * either must reach the bar and not just the button. Copies of atoms forward clicks to their
 * source, and raw back pointers to the bar are cleared when the bar is destroyed.
 */
#include "UI_PathBar.h"

#include "ArrowButtonFace.h"
#include "ControlCursor_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "PinxelHandles.h"
#include "UI_GeometryUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_PictureButton.h"
#include "UI_PlacardView.h"
#include "UI_ScrollBar.h"
#include "UI_ScrollView.h"
#include "UI_Theme.h"
#include "UTFStrings.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_Node;

namespace {

// The strip keeps this height even while it is empty. UI_PathBar::Layout takes 4 off the bar's
// height, so a bar 22 high gives its scroll view exactly this row.
const float kRowHeight = 18.0f;
const float kArrowLength = 12.0f;
// A popup part adds this to the atom's text-button width.
const float kPopupPartExtra = 12.0f;
// Layout reserves this width at both ends whether or not the ellipses show, so the strip does not
// shift when one of them appears or hides.
const float kEllipsesWidth = 18.0f;
const int kPathCursor = 17;

// Label colours of a dimmed atom at rest: the disabled label in place of the
// normal one, and its shadow likewise.
const unsigned kLabelColour = 49;
const unsigned kDimmedLabelColour = 53;
const unsigned kLabelShadowColour = 55;
const unsigned kDimmedLabelShadowColour = 56;
const unsigned kDividerDark = 183;
const unsigned kDividerLight = 184;

const char kDefaultToolTip[] = "tool tips are provided by UI_PathBar client - override virtual GetAtomToolTip()";

// A 12 x 10 arrow centred in the rectangle.
RectT<float> ArrowRect(const RectT<float>& r, float nudge)
{
    // The halves are those of the 12 x 10 arrow. For a 13 x 18 popup strip at left 87, top 0, the
    // arrow starts at 87 + 6.5 - 6 = 87.5 and 0 + 9 - 5 = 4; a nudge of 1 moves it left to 86.5.
    return RectT<float>(r.left + r.width / 2 - 6 - nudge, r.top + r.height / 2 - 5, 12, 10);
}

void FillLine(pinxel::Pinxel* context, const RectT<float>& r, unsigned colour)
{
    FillRectColor(context, r, ui::GetColor(colour));
}

} // namespace

// --- UI_PathBarAction ----------------------------------------------------------------------

UI_PathBarAction::UI_PathBarAction(PathBarAction action, const UI_PathBar* container, unsigned long pathAtomIndex,
                                   void* data, const RectT<float>* popupRect)
    : mAction(action), mContainer(container), mPathAtomIndex(pathAtomIndex), mData(data), mPopupRect(popupRect)
{
}

// A copy shares the borrowed popup rectangle. UI_PathAtomButton passes the address of a local
// variable, so a host that keeps a copy after its action function returns must not read
// GetPopupRect() from it.
UI_PathBarAction::UI_PathBarAction(const UI_PathBarAction& other) = default;

UI_PathBarAction& UI_PathBarAction::operator=(const UI_PathBarAction& other) = default;

UI_PathBarAction::~UI_PathBarAction() {}

// --- UI_PathAtomButton ---------------------------------------------------------------------

UI_PathAtomButton::UI_PathAtomButton(const PathBarActionFunction& action, UI_PathBar* bar, unsigned long index,
                                     const UTF16String& name, void* data, bool hasPopupPart, bool downstreamOnLeft)
    : mBar(bar), mAction(action), mDimmed(false), mHasPopupPart(hasPopupPart), mLast(false), mOverPopupPart(false),
      mDownstreamOnLeft(downstreamOnLeft), mData(data), mIndex(index)
{
    ZARN_REQUIRE(bar != nullptr);
    UI_SetNodeID("UI_PathAtomButton");
    SetText(name);
    SetDisplayBorderNever(true);
    // Half the popup strip, so that the label centres on the text part.
    if (hasPopupPart)
        SetContentOffset(PointT<float>(-6.5f, 0));
}

// The members start with neutral values because the source may be read only after the check in the
// body; the real values are assigned from there on.
UI_PathAtomButton::UI_PathAtomButton(UI_PathAtomButton* source)
    : mBar(nullptr), mDimmed(false), mHasPopupPart(false), mLast(false), mOverPopupPart(false),
      mDownstreamOnLeft(false), mData(nullptr), mIndex(0)
{
    ZARN_REQUIRE(source != nullptr);
    UI_SetNodeID("UI_PathAtomButton");
    mBar = source->mBar;
    mAction = source->mAction;
    mDimmed = source->mDimmed;
    mHasPopupPart = source->mHasPopupPart;
    mLast = source->mLast;
    mOverPopupPart = source->mOverPopupPart;
    mDownstreamOnLeft = source->mDownstreamOnLeft;
    mData = source->mData;
    mIndex = source->mIndex;
    // A copy of a copy still acts on the bar's own atom.
    mSourceAtom.reset(source->mSourceAtom ? source->mSourceAtom.get() : source);
    SetText(source->GetText());
    SetDisplayBorderNever(true);
    if (mHasPopupPart)
        SetContentOffset(PointT<float>(-6.5f, 0));
    // An atom held down through SetDepressed is down and not spring-loaded, and its copy has to
    // take over both settings to look and behave as held too.
    SetSpringLoaded(source->IsSpringLoaded());
    SetValue(source->GetValue());
    SetDownState(source->GetDownState());
}

UI_PathAtomButton::~UI_PathAtomButton() {}

void UI_PathAtomButton::SetDimmed(bool dimmed) { SetAndInvalidate(*this, dimmed, mDimmed); }

RectT<float> UI_PathAtomButton::GetPopupPartRect() const
{
    const RectT<float> r = UI_GetLocalRectF(false);
    // Measured from the right edge, so the strip keeps its width however long the label is: an
    // atom 100 wide at left 0 has its popup part from 87 to 100.
    return RectT<float>(r.left + r.width - kPopupPartWidth, r.top, float(kPopupPartWidth), r.height);
}

void UI_PathAtomButton::DrawFace(pinxel::Pinxel* context, const RectT<float>& rect, const RectT<float>* clip,
                                 Flags<unsigned long> state, bool drawFrame,
                                 const std::map<unsigned, unsigned>& colours) const
{
    // Restores the surface on return. UI_Draw calls this method twice with different clips, and
    // the clip of the first call must not cut the second.
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    if (clip)
        ClipToRectAsNodesDo(*clip, context);
    const bool down = state.IsSet(kStateDown);
    // The layout follows the state passed in, not the button's real one, so one atom can be drawn
    // with a pressed half and a raised half.
    const ButtonFaceLayout layout = GetButtonFaceLayout(*this, down);
    const UTF16String text = GetText();
    UI_TextButton::Draw(state, layout.defaultAppearance, drawFrame, layout.stroke, GetCornerRadius(),
                        text.empty() ? nullptr : text.c_str(), GetFontSize(), GetTextAlignment(), GetTextIndent(),
                        rect, layout.offset, context, &colours);
}

void UI_PathAtomButton::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const RectT<float> r = UI_GetLocalRectF(false);
    const RectT<float> p = GetPopupPartRect();
    // The default IsPopupUp compares pointers, and the mouse handler registers the source atom. A
    // copy in the whole-path popup therefore does not count as popped up here, even when its click
    // opened the host's popup.
    const bool poppedUp = mBar && mBar->IsPopupUp(this);
    const bool hot = UI_IsMouseOver(true) || poppedUp;
    const Flags<unsigned long> state = GetControlState(true);
    const bool down = state.IsSet(kStateDown);
    const Flags<unsigned long> pressed = state | kStateDown;
    // Clears just the down bit; the other state bits, such as disabled, still reach the face.
    const Flags<unsigned long> raised = state & ~Flags<unsigned long>(kStateDown);

    std::map<unsigned, unsigned> colours = GetColorChangeMap();
    // insert() leaves an existing key alone, so a colour change already in the button's own map
    // wins over the dimmed colour. Pointing at a dimmed atom, or opening its popup, gives it the
    // normal label colours.
    if (mDimmed && !hot) {
        colours.insert(std::make_pair(kLabelColour, kDimmedLabelColour));
        colours.insert(std::make_pair(kLabelShadowColour, kDimmedLabelShadowColour));
    }

    // The plain case: one face over the whole atom. It covers atoms without a popup part in any
    // state, and atoms with one while they are neither down nor popped up.
    if (!mHasPopupPart || (!down && !poppedUp)) {
        // The constructors switch the border off, so at rest there is a label and no frame. The
        // frame appears while the atom is hot or down, unless it is disabled.
        const bool drawFrame = !ShouldDisplayBorderNever() || (!state.IsSet(kStateDisabled) && (hot || down));
        DrawFace(context, r, nullptr, state, drawFrame, colours);
    } else if (!hot) {
        // Held down at rest: the popup strip stays flat.
        DrawFace(context, InsetRectByEdges(r, 0, 0, float(kPopupPartWidth), 0), nullptr, pressed, true, colours);
    } else {
        const bool depressed = mBar && mBar->IsDepressed(this);
        RectT<float> textPart, popupPart;
        // The split lies one pixel left of the popup part, where the dark divider line goes: with
        // an atom 100 wide the text half ends at 86, the dark line fills 86 to 87 and the light
        // one 87 to 88.
        SplitRectAtX(r, p.left - 1, &textPart, &popupPart);
        // Here the atom is down or popped up, so "not down" means that its popup is open, and the
        // text half is then drawn pressed. When the atom is down, the text half is pressed if the
        // bar holds this atom as the depressed one.
        const bool textPressed = !down || depressed;
        // Both calls get the full rectangle and differ in clip and state. The label and the outer
        // edge are thus placed as for one button, and the two halves join without inner borders.
        DrawFace(context, r, &textPart, textPressed ? pressed : raised, true, colours);
        DrawFace(context, r, &popupPart, poppedUp ? pressed : raised, true, colours);
    }

    if (mHasPopupPart) {
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        if (hot) {
            // The divider lines are one pixel wide; without this, smoothing could blur them. The
            // arrow below switches smoothing on again.
            context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAliasNone);
            FillLine(context, RectT<float>(p.left - 1, r.top + 1, 1, r.height - 2), kDividerDark);
            FillLine(context, RectT<float>(p.left, r.top + 1, 1, r.height - 2), kDividerLight);
        }
        // The last atom has nothing after it, so its arrow is left out at rest and shown once the
        // atom is hot. While hot, the arrow no longer takes its direction from the downstream side
        // and moves one pixel left.
        if (!mLast || hot) {
            context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
            DrawArrowButtonFace(mDimmed && !hot, hot, !hot && mDownstreamOnLeft, ArrowRect(p, hot ? 1.0f : 0.0f),
                                context);
        }
    }
    ui::UI_Node::UI_Draw(context);
}

bool UI_PathAtomButton::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    // The result is kept for later: the click below uses it to choose the action, and
    // UI_GetToolTip passes it to the bar. Other kinds of event leave the last value in place.
    if (mHasPopupPart && (event.IsAction(MouseEvent::kActionMove) || event.IsAction(MouseEvent::kActionDown)))
        mOverPopupPart = RectContainsPoint(GetPopupPartRect(), event.GetPosition());
    if (event.IsLeftButtonSingleDown() && !IsDisabled()) {
        // The host's function may refill the bar or close the popup that shows this atom. The
        // extra reference keeps the object alive until the handler returns.
        intrusive_ptr<UI_PathAtomButton> self(this);
        // From here on, whatever the bar records refers to its own atom. For a copy that is the
        // source; for an atom on the strip it is the atom itself.
        UI_PathAtomButton* n = mSourceAtom ? mSourceAtom.get() : this;
        UI_PathBar* bar = n->mBar;
        bool handled = false;
        const PathBarActionFunction action = mAction;
        if (bar && action && !action->empty()) {
            const bool overPopup = mHasPopupPart && mOverPopupPart;
            // Converted from this object and not from the source: when a copy is clicked, the
            // host's popup has to be placed at the copy the user sees.
            const RectT<float> popupRect = overPopup ? UI_LocalToGlobalF(GetPopupPartRect()) : RectT<float>();
            // The atom becomes the current one before the host is called, so the host already
            // finds the new depressed atom in the bar. The bar does so whether or not the host
            // then reports the click as handled.
            if (!overPopup)
                bar->SetDepressed(intrusive_ptr<UI_Node>(n));
            const UI_PathBarAction message(overPopup ? kPathBarAtomPopupClicked : kPathBarAtomClicked, bar, mIndex,
                                           mData, overPopup ? &popupRect : nullptr);
            handled = (*action)(message);
            // The host may have let the bar go meanwhile.
            bar = n->mBar;
            // Set after the call, because the result tells whether the host opened a popup. The
            // host ends this state through PopupWindowClosing().
            if (bar && overPopup && handled)
                bar->SetPoppedUpControl(intrusive_ptr<UI_Node>(n));
        }
        // A click made while the bar's own popup is open also closes that popup, and it counts as
        // handled whatever the host returned.
        if (bar && bar->IsPoppedUp()) {
            bar->ClosePopup();
            return true;
        }
        if (handled)
            return true;
    }
    // A held atom gives no further events to the text button, whose usual tracking could change
    // the value set by SetDepressed. After an unhandled click on the text part this already
    // applies to the strip's own atom.
    if (GetValue() == kButtonValueDown)
        return false;
    return UI_TextButton::UI_DoMouseEvent(target, event);
}

bool UI_PathAtomButton::UI_DoCursor(ui::UI_Node*, const PointT<float>&, Flags<unsigned char>)
{
    ShowControlCursor(kPathCursor);
    return true;
}

bool UI_PathAtomButton::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    if (!event.IsActionKeyDown() || event.IsRepeat())
        return false;
    UI_PathAtomButton* n = mSourceAtom ? mSourceAtom.get() : this;
    // For a copy this closes the popup the copy is shown in. The key press is consumed even when
    // the bar has gone and nothing can be closed.
    if (n->mBar)
        n->mBar->ClosePopup();
    return true;
}

UTF16String UI_PathAtomButton::UI_GetToolTip()
{
    const UI_PathAtomButton* n = mSourceAtom ? mSourceAtom.get() : this;
    // The bar comes from the source, but the index and the pointer position are this object's own,
    // since the pointer is over the copy and not over the source. Without a bar the tooltip is
    // empty.
    return n->mBar ? n->mBar->GetAtomToolTip(mIndex, mOverPopupPart) : UTF16String();
}

PointT<float> UI_PathAtomButton::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    return UI_TextButton::UI_GetRecommendedSize(context);
}

// --- UI_PathAtomArrow ----------------------------------------------------------------------

UI_PathAtomArrow::UI_PathAtomArrow(bool pointsLeft) : mPointsLeft(pointsLeft)
{
    UI_SetNodeID("UI_PathAtomArrow");
}

UI_PathAtomArrow::UI_PathAtomArrow(const UI_PathAtomArrow* source) : mPointsLeft(false)
{
    ZARN_REQUIRE(source != nullptr);
    UI_SetNodeID("UI_PathAtomArrow");
    mPointsLeft = source->mPointsLeft;
    // Takes over the arrow's own disabled flag, which is how the bar dims arrows; UI_Draw shows it
    // as a disabled arrow face.
    UI_SetDisabled(source->UI_GetStateFlags().IsSet(kStateSelfDisabled));
}

UI_PathAtomArrow::~UI_PathAtomArrow() {}

void UI_PathAtomArrow::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    {
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
        DrawArrowButtonFace(UI_IsDisabled(), false, mPointsLeft, ArrowRect(UI_GetLocalRectF(false), 0), context);
    }
    ui::UI_Node::UI_Draw(context);
}

// --- UI_PathEllipses -----------------------------------------------------------------------

UI_PathEllipses::UI_PathEllipses(UI_PathBar* bar) : mBar(bar)
{
    UI_SetNodeID("UI_PathEllipses");
    SetText(UTF16String(L"..."));
    SetDisplayBorderNever(true);
}

UI_PathEllipses::~UI_PathEllipses() {}

bool UI_PathEllipses::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    // Holds the button through both the base handler and the opening of the popup, either of which
    // could release it.
    intrusive_ptr<UI_PathEllipses> self(this);
    const bool handled = UI_TextButton::UI_DoMouseEvent(target, event);
    // mBar is tested after the base handler has run, because the bar's destructor may have cleared
    // it by then.
    if (!event.IsLeftButtonSingleDown() || !mBar)
        return handled;
    mBar->OpenWholePathPopup();
    return true;
}

// --- UI_PathBar ----------------------------------------------------------------------------

UI_PathBar::UI_PathBar()
    : mLeftEllipses(new UI_PathEllipses(this)), mRightEllipses(new UI_PathEllipses(this)), mAddingDepth(0),
      mAtomToolTips(true), mBottomDivider(true), mDownstreamOnLeft(true), mDownstreamDimmed(true),
      mPlacard(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0, ui::kUIColorDialogBackground, kRowHeight)),
      mListenerTarget(boost::make_shared<UI_PathBar*>(this))
{
    UI_SetNodeID("UI_PathBar");
    mPlacard->UI_Show(true);
    mScrollView.reset(new UI_ScrollView(UI_ScrollView::kScrollViewNoVerticalBar | UI_ScrollView::kScrollViewPanMode,
                                        mPlacard));
    // The scroll view gives its content its own (empty) rectangle and lays
    // it out from the content rectangle: the strip keeps its thickness.
    mPlacard->UI_SetLocalRectF(RectT<float>(0, 0, 0, kRowHeight));
    mScrollView->SetContentRectF(mPlacard->UI_GetLocalRectF(true));
    mScrollView->UI_Show(true);
    ChildPushBack(mScrollView);
    ChildPushBack(mLeftEllipses);
    ChildPushBack(mRightEllipses);
    mLeftEllipses->UI_Show(true);
    mRightEllipses->UI_Show(true);

    const boost::shared_ptr<UI_PathBar*> target = mListenerTarget;
    // The callback captures the shared cell and not this. The destructor sets the cell to null, so
    // a message that arrives later finds no bar and does nothing.
    mScrollView->NotifyWhenChangedInteractively(
        boost::make_shared<ui::UI_MessageFunction>([target](ui::UI_Message* m) {
            if (UI_PathBar* bar = *target)
                bar->ScrollBarChanged(dynamic_cast<UI_InteractiveControlChangedMessage*>(m));
        }));
}

UI_PathBar::~UI_PathBar()
{
    *mListenerTarget = nullptr;
    // Atoms and ellipses may outlive the bar in a host's or a popup's hands.
    for (const intrusive_ptr<UI_ControlView>& element : mElements)
        if (UI_PathAtomButton* atom = dynamic_cast<UI_PathAtomButton*>(element.get()))
            atom->mBar = nullptr;
    // The ellipses are not in mElements, so the loop above does not reach them. Their mouse
    // handler tests mBar and then does nothing beyond the base behaviour.
    mLeftEllipses->mBar = nullptr;
    mRightEllipses->mBar = nullptr;
}

void UI_PathBar::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    const RectT<float> r = UI_GetLocalRectF(false);
    const pinxel::ColorRGBA& background = ui::GetColor(ui::kUIColorDialogBackground);
    // A fully transparent background colour is skipped, which leaves what lies behind the bar
    // visible.
    if (background.alpha > 0)
        FillRectColor(context, r, background);
    if (mBottomDivider) {
        // The bar's two lowest rows, which its children leave free.
        surface->SetAntiAliasPolicy(pinxel::kAntiAliasNone);
        const float bottom = r.top + r.height;
        FillLine(context, RectT<float>(r.left - 1, bottom - 2, r.width + 2, 1), kDividerDark);
        FillLine(context, RectT<float>(r.left - 1, bottom - 1, r.width + 2, 1), kDividerLight);
    }
    ui::UI_Node::UI_Draw(context);
}

PointT<float> UI_PathBar::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    // A throwaway atom that never joins mElements or the placard. It is measured by the same code
    // as real atoms, so the height follows the button's font and margins.
    intrusive_ptr<UI_PathAtomButton> sample(
        new UI_PathAtomButton(mAction, this, 0, UTF16String(L"M"), nullptr, false, mDownstreamOnLeft));
    PointT<float> size = sample->UI_GetRecommendedSize(context);
    // These are the 4 pixels that Layout takes off again: 2 above the scroll view and 2 below it
    // for the divider.
    size.y += 4;
    return size;
}

void UI_PathBar::UI_SizeChanged(const RectT<float>& rect)
{
    // The children are placed before the base class hears of the new size, using the rectangle
    // passed in.
    Layout(rect);
    ui::UI_SubView::UI_SizeChanged(rect);
}

void UI_PathBar::PopupWindowClosing()
{
    intrusive_ptr<UI_Node> control;
    // The member is emptied before the invalidation, so a redraw finds IsPopupUp() false and draws
    // the atom without its popup look.
    control.swap(mPoppedUpControl);
    if (control)
        control->UI_Invalidate(nullptr);
}

bool UI_PathBar::IsPopupUp(const UI_ControlView* control) const
{
    return control && mPoppedUpControl.get() == control;
}

UTF16String UI_PathBar::GetAtomToolTip(unsigned long, bool) const
{
    return mAtomToolTips ? zarncore::utility::AsciiToUTF16(kDefaultToolTip) : UTF16String();
}

void UI_PathBar::SetActionFunc(const PathBarActionFunction& action) { mAction = action; }

void UI_PathBar::StartAdding()
{
    // The depth counts open update scopes. While it is above zero, SetDepressed leaves the dimming
    // alone, since the row is still incomplete.
    ++mAddingDepth;
    mPlacard->DeleteChildren();
    // The old atoms leave the bar here, so the depressed node is dropped directly;
    // SetDepressed(nullptr) would first change the value of a button that is going away. A nested
    // StartAdding empties the bar as well.
    mElements.clear();
    mDepressed.reset();
    RectT<float> strip = mPlacard->UI_GetLocalRectF(true);
    strip.width = 0;
    mPlacard->UI_SetLocalRectF(strip);
    // An empty fill leaves nothing of the old path to scroll to.
    mScrollView->SetContentRectF(mPlacard->UI_GetLocalRectF(true));
}

void UI_PathBar::FinishAdding()
{
    if (mAddingDepth > 0)
        --mAddingDepth;
    // An arrow is added just before the atom that follows it, so a filled row ends with an atom
    // and the cast finds it.
    if (!mElements.empty())
        if (UI_PathAtomButton* atom = dynamic_cast<UI_PathAtomButton*>(mElements.back().get()))
            atom->SetLast(true);
    // Layout comes after the last atom is in place because the width of the view depends on the
    // finished strip. It also brings the depressed atom into view, which AddPathAtom may have
    // tried while the strip was still growing.
    Layout(UI_GetLocalRectF(false));
    ResetDownstreamDimming();
}

intrusive_ptr<UI_TextButton> UI_PathBar::AddPathAtom(const pinxel::SupplierInterface* supplier,
                                                     const UTF16String& name, void* data,
                                                     intrusive_ptr<pinxel::ImageInterface>, bool hasPopup,
                                                     bool depressed)
{
    ZARN_REQUIRE(supplier != nullptr);
    // Nothing is drawn on this 1 x 1 surface; it merely gives the text measurement a context, so
    // the bar can be filled before it has a window.
    const pinxel::SurfaceP surface(supplier->NewBitmapSurface(1, 1));
    pinxel::Pinxel measuring(const_cast<pinxel::SupplierInterface*>(supplier), surface.get());

    // Taken before an arrow is inserted below, so it counts the elements present at the call.
    // Three atoms without popup parts get 0, 1 and 3 but stand at positions 0, 2 and 4 in
    // mElements; with popup parts both series are 0, 1, 2. A host should treat the index as an
    // identifier and not look up GetElements() with it.
    const unsigned long index = static_cast<unsigned long>(mElements.size());
    intrusive_ptr<UI_PathAtomButton> atom(
        new UI_PathAtomButton(mAction, this, index, name, data, hasPopup, mDownstreamOnLeft));
    const float width = atom->UI_GetRecommendedSize(&measuring).x + (hasPopup ? kPopupPartExtra : 0);

    // An atom with a popup part shows its own arrow there.
    if (!mElements.empty()) {
        const UI_PathAtomButton* last = dynamic_cast<const UI_PathAtomButton*>(mElements.back().get());
        // The previous atom decides, not the new one: an arrow stands between A and B when A has
        // no popup part, whatever B has.
        if (last && !last->HasPopupPart()) {
            intrusive_ptr<UI_PathAtomArrow> arrow(new UI_PathAtomArrow(mDownstreamOnLeft));
            mPlacard->AddChildToPlacard(arrow, kArrowLength);
            mElements.push_back(arrow);
        }
    }
    mElements.push_back(atom);
    mPlacard->AddChildToPlacard(atom, width);
    if (depressed)
        SetDepressed(atom);
    mScrollView->SetContentRectF(mPlacard->UI_GetLocalRectF(true));
    return atom;
}

void UI_PathBar::SetDepressed(intrusive_ptr<UI_Node> node)
{
    // The old button is released before the new one is held, so at most one is down through the
    // bar, and passing the same node again leaves it held. Nodes that are not buttons are stored
    // without any change to them.
    if (UI_Button* old = dynamic_cast<UI_Button*>(mDepressed.get())) {
        old->SetValue(kButtonValueUp);
        old->SetSpringLoaded(true);
    }
    mDepressed = node;
    if (UI_Button* now = dynamic_cast<UI_Button*>(mDepressed.get())) {
        now->SetValue(kButtonValueDown);
        // A held atom must not spring back when the mouse button is released; the branch above
        // restores the springy behaviour once another node takes over.
        now->SetSpringLoaded(false);
    }
    // Dimming depends on where the depressed element stands in the row, so it is recomputed on
    // every change outside a fill. During a fill, FinishAdding does it once for the whole row.
    if (mAddingDepth == 0)
        ResetDownstreamDimming();
    if (mDepressed)
        ScrollDepressedIntoView();
}

bool UI_PathBar::IsDepressed(const UI_TextButton* atom) const { return atom && mDepressed.get() == atom; }

void UI_PathBar::ScrollDepressedIntoView()
{
    // Only an atom of this bar has a place on the strip.
    if (!mDepressed || mDepressed->UI_GetParentNode() != mPlacard.get())
        return;
    // The strip may have scrolled without the user touching the scroll bar, so the ellipses are
    // brought up to date here as well.
    mScrollView->ScrollIntoView(mDepressed->UI_GetLocalRectF(true), true);
    SyncEllipsesVisibility();
}

void UI_PathBar::SetPoppedUpControl(intrusive_ptr<UI_Node> node)
{
    if (node == mPoppedUpControl)
        return;
    intrusive_ptr<UI_Node> old = mPoppedUpControl;
    // Stored before either control is invalidated, so both redraw from the new state. The local
    // reference keeps the old control alive until it has been invalidated.
    mPoppedUpControl = node;
    if (old)
        old->UI_Invalidate(nullptr);
    if (node)
        node->UI_Invalidate(nullptr);
}

void UI_PathBar::OpenWholePathPopup()
{
    if (IsPoppedUp())
        return;
    // Without a draw supplier the popup cannot be built, and the request is dropped silently.
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        return;
    OpenPopup(intrusive_ptr<UI_PopupWindow>(new UI_WholePathPopup(supplier, this)));
}

void UI_PathBar::Layout(const RectT<float>& r)
{
    ZARN_REQUIRE(IsFiniteRect(r));
    // The bar's own rectangle stays where its parent put it.
    const float viewWidth = std::max(0.0f, std::min(r.width - 2 * kEllipsesWidth,
                                                    mPlacard->UI_GetLocalRectF(false).width));
    const float height = std::max(0.0f, r.height - 4);
    // The view is as wide as the strip, up to what the ellipses leave free. In a bar 300 wide, a
    // strip of 120 gets 120 and a strip of 400 gets 300 - 36 = 264; a bar 30 wide would give -6,
    // which is raised to 0.
    mScrollView->UI_SetLocalRectF(RectT<float>(r.left + kEllipsesWidth, r.top + 2, viewWidth, height));
    // The bars follow a new content rectangle also when the view kept its size.
    mScrollView->Update();
    // A new width can push the current atom out of sight, so it is scrolled back after the view
    // has its new rectangle.
    if (mDepressed)
        ScrollDepressedIntoView();
    mRightEllipses->UI_SetLocalRectF(RectT<float>(r.left + r.width - kEllipsesWidth, r.top, kEllipsesWidth, height));
    mLeftEllipses->UI_SetLocalRectF(RectT<float>(r.left, r.top, kEllipsesWidth, height));
    // Needed even after the scroll above, which is skipped when nothing is depressed.
    SyncEllipsesVisibility();
}

void UI_PathBar::SyncEllipsesVisibility()
{
    // With no room for the strip there is no scroll range worth asking about, and both ellipses
    // hide.
    if (!(mScrollView->UI_GetLocalRectF(false).width > 0)) {
        mLeftEllipses->UI_Show(false);
        mRightEllipses->UI_Show(false);
        return;
    }
    const UI_ScrollBar* bar = mScrollView->GetScrollBarX();
    const std::pair<float, float> visible = bar->GetValue();
    const std::pair<float, float> extent = bar->GetExtent();
    // Each ellipsis shows when part of the strip lies beyond its end. With an extent of 0 to 400,
    // a visible range of 0 to 264 shows the right one, 100 to 364 shows both, and 136 to 400 shows
    // the left one.
    mLeftEllipses->UI_Show(extent.first < visible.first);
    mRightEllipses->UI_Show(extent.second > visible.second);
}

void UI_PathBar::ScrollBarChanged(UI_InteractiveControlChangedMessage* message)
{
    // A null message, which is what the listener's cast yields for another message type, is
    // ignored, as are other phases of the change.
    if (message && message->GetChangeMessage() == UI_InteractiveControlChangedMessage::kContinueChange)
        SyncEllipsesVisibility();
}

void UI_PathBar::ResetDownstreamDimming()
{
    // With dimming switched off the elements keep the state they have; this does not brighten
    // atoms dimmed earlier.
    if (!mDownstreamDimmed || mElements.empty())
        return;
    // One pass with a flag that flips at the depressed element, before that element is set. With
    // downstream on the left and the third of five elements depressed, the values are true, true,
    // false, false, false.
    bool dimmed = mDownstreamOnLeft;
    for (const intrusive_ptr<UI_ControlView>& element : mElements) {
        if (element == mDepressed)
            dimmed = !dimmed;
        // Atoms have a dimmed state of their own and stay clickable; arrows have none and are
        // disabled instead.
        if (UI_PathAtomButton* atom = dynamic_cast<UI_PathAtomButton*>(element.get()))
            atom->SetDimmed(dimmed);
        else
            element->UI_SetDisabled(dimmed);
    }
}

// --- UI_ScUpdatePathBar --------------------------------------------------------------------

UI_ScUpdatePathBar::UI_ScUpdatePathBar(UI_PathBar* bar) : mBar(bar)
{
    ZARN_REQUIRE(bar != nullptr);
    // The bar is emptied at once, so anything needed from the old path must be read before the
    // scope is created.
    mBar->StartAdding();
}

// The copy closes one more level of the same fill, so that every scope
// finishes exactly the level it opened.
UI_ScUpdatePathBar::UI_ScUpdatePathBar(const UI_ScUpdatePathBar& other) : mBar(other.mBar) { ++mBar->mAddingDepth; }

// The scope holds a plain pointer, so the bar must outlive it: layout and dimming run here, at the
// end of the scope.
UI_ScUpdatePathBar::~UI_ScUpdatePathBar() { mBar->FinishAdding(); }

} // namespace controls
} // namespace zarnui
