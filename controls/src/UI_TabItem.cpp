/*
 * Builds a tab from four fixed children, sizes it to its title, draws it, and turns clicks into
 * reports through a callback shared with the owner. A click reaches the tab directly or through a
 * child's handler, and Report adds the tab's current index before ReportTo makes the call. The tab
 * does not act on its own reports: front, lock and multi-pane state change through the setters,
 * which repaint but do not lay out. UpdateRect derives the tab's width from the same width methods
 * that UI_SizeChanged uses to place the children, so the two must agree. The title takes a click
 * first and either asks for the pane menu or lets it fall through as a press. The dragger at the
 * end reports its press the same way without a tab.
 */
#include "UI_TabItem.h"

#include "DrawingUtils.h"
#include "LibraryImages_Private.h"
#include "Localizer.h"
#include "PinxelHandles.h"
#include "PushButtonDrawing.h"
#include "UI_GeometryUtils.h"
#include "UI_MessageHandler.h"
#include "UI_MouseEvent.h"
#include "UI_NodeCasts.h"
#include "UI_PictureButton.h"
#include "UI_StaticImage.h"
#include "UI_Theme.h"
#include "UTFStrings.h"

#include <cmath>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using pinxel::Pinxel;
using ui::MouseEvent;

namespace {

const float kTabHeight = 21.0f;
const float kLockableWidth = 15.0f;
const float kPlainPreTextWidth = 10.0f;
// A multi-pane title leaves room for its popup arrow.
const float kMultipaneExtraWidth = 35.0f;
const float kPlainExtraWidth = 2.0f;

const char kCloseTooltipKey[] = "$$$/zarnui/controls/UI_TabWell/CloseIcon/TooltipString=Close";
const char kLockTooltipKey[] = "$$$/zarnui/controls/UI_TabWell/LockViewerIcon/TooltipString=Toggle Viewer Lock";

// These are positions in the constructor's ChildPushBack order, and the getters look children up
// by them. The close box and the lock button share a class, so swapping those two would pass the
// type check and quietly exchange their roles.
enum { kChildGripper = 0, kChildClosebox = 1, kChildLockButton = 2, kChildTitle = 3 };

// The event's point in global coordinates, rounded, as an empty rectangle.
RectT<long> GlobalPoint(const ui::UI_Node& node, const PointT<float>& local)
{
    const PointT<long> p = RoundPointToLong(node.UI_LocalToGlobalF(local), 2);
    return RectT<long>(p.x, p.y, 0, 0);
}

// The callback object is shared, and its owner can empty it while tabs still hold the pointer.
// Both the pointer and the function inside it are therefore tested at each report, not once at
// construction.
void ReportTo(const TabItemActionFunctionP& callback, TabItemAction action, int index, const RectT<long>* rect)
{
    if (callback && !callback->empty())
        (*callback)(action, index, rect);
}

} // namespace

// --- UI_TabItem ----------------------------------------------------------------------------------

UI_TabItem::UI_TabItem(TabItemActionFunctionP callback, const UI_TabWell& well, const unsigned short* text,
                       bool showClose, bool showGripper)
    : mFrontmost(false), mLockable(false), mLocked(false), mTabWell(&well), mCallback(callback),
      mHasCloseBox(showClose), mHasGripper(showGripper)
{
    UI_SetNodeID(text ? zarncore::utility::UTF16to8(text) : UTF8String());
    const zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();

    const intrusive_ptr<UI_StaticImage> gripper(new UI_StaticImage);
    // The pictures come from methods of this tab, so they can follow its state, as the lock's
    // picture follows mLocked.
    gripper->SetImageSupplyFunction(ui::MakeMessageHandler(&UI_TabItem::GetGripperImage, this));
    gripper->SetAlpha(1.0f);
    ChildPushBack(gripper);

    const intrusive_ptr<UI_PictureButton> close(new UI_PictureButton);
    close->SetDisplayBorderNever(true);
    // A click on the close box leaves the keyboard focus where it was, instead of moving it to a
    // button that may go away with its tab.
    close->SetChangeFocusOnClick(false);
    close->SetImageSupplyFunction(ui::MakeMessageHandler(&UI_TabItem::GetCloseboxImage, this));
    close->UI_SetToolTip(localizer.Localize(kCloseTooltipKey));
    close->NotifyWhenChanged(ui::MakeMessageHandler(&UI_TabItem::DoCloseTab, this));
    ChildPushBack(close);
    // UI_SizeChanged counts these strokes as a fixed 2 units added to the image's width and
    // height, whereas it reads the lock's strokes back from the button. A new stroke size here
    // needs the same change there.
    close->SetStrokeSizes(std::make_pair(1.0f, 1.0f));
    close->SetDownOffset(PointT<float>(0, 0));
    close->SetCornerRadius(0.0f);

    const intrusive_ptr<UI_PictureButton> lock(new UI_PictureButton);
    lock->SetImageSupplyFunction(ui::MakeMessageHandler(&UI_TabItem::GetLockedImage, this));
    lock->UI_SetToolTip(localizer.Localize(kLockTooltipKey));
    lock->SetDisplayBorderNever(true);
    lock->NotifyWhenChanged(ui::MakeMessageHandler(&UI_TabItem::DoLock, this));
    ChildPushBack(lock);
    lock->SetDownOffset(PointT<float>(0, 0));
    lock->SetCornerRadius(0.0f);

    const intrusive_ptr<UI_TabTextControl> title(new UI_TabTextControl(false));
    title->SetCornerRadius(2.0f);
    title->SetStrokeSizes(std::make_pair(1.0f, 1.0f));
    if (text)
        title->SetValueString(UTF16String(text), true);
    // GetTextWidth measures with this same size; a different size here would make the title's
    // rectangle too narrow or too wide for its text.
    title->SetFontSize(GetFontSize());
    ChildPushBack(title);

    gripper->UI_Show(mHasGripper);
    close->UI_Show(mHasCloseBox);
    // The lock starts hidden because a new tab is neither frontmost nor lockable;
    // UpdateLockVisibility shows it once both hold.
    lock->UI_Show(false);
    title->UI_Show(true);
}

UI_TabItem::~UI_TabItem() {}

float UI_TabItem::GetTabSpacing() { return 1.0f; }
float UI_TabItem::GetIncomingWidth() { return 0.0f; }
float UI_TabItem::GetOutgoingWidth() { return 0.0f; }
float UI_TabItem::GetPostTextWidth() { return 13.0f; }
float UI_TabItem::GetFontSize() { return 11.0f; }

float UI_TabItem::GetPreTextWidth() const { return kPlainPreTextWidth + (mLockable ? kLockableWidth : 0.0f); }

float UI_TabItem::GetTextWidth() const
{
    const UTF16String text = GetText();
    // Stays 0 for an empty title, and also when no supplier or font can be had. The tab then gets
    // only the extra room, 2 units or 35.
    float width = 0;
    if (!text.empty()) {
        // A well lays its tabs out before it joins a window too: they are
        // measured as that window's GDI+ supplier would measure them.
        const pinxel::SupplierInterface* supplier = HostDrawSupplier(*this);
        // Declared outside the branch so that a supplier made here lives until the font has
        // finished measuring. It is made anew on each call for a tab that has no window supplier.
        intrusive_ptr<pinxel::SupplierInterface> own;
        if (!supplier) {
            own.reset(pinxel::NewOSSupplier());
            supplier = own.get();
        }
        if (supplier) {
            const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText0).c_str(), nullptr, GetFontSize());
            if (font)
                width = font->MeasureString(text.c_str(), long(text.size()));
        }
    }
    return width + (IsMultitab() ? kMultipaneExtraWidth : kPlainExtraWidth);
}

UTF16String UI_TabItem::GetText() const { return GetTextControl()->GetValueString(); }

void UI_TabItem::SetText(const unsigned short* text)
{
    const UTF16String value = text ? UTF16String(text) : UTF16String();
    UI_TabTextControl* title = GetTextControl();
    if (title->GetValueString() == value)
        return;
    title->SetValueString(value, true);
    UI_Invalidate(nullptr);
}

// The new state is stored before the children are updated, since UpdateLockVisibility reads it. A
// gripper or close box the tab was made without stays hidden on the front tab too.
void UI_TabItem::SetFrontmost(bool frontmost)
{
    if (mFrontmost == frontmost)
        return;
    mFrontmost = frontmost;
    if (mHasGripper)
        GetGripper()->UI_Show(frontmost);
    if (mHasCloseBox)
        GetClosebox()->UI_Show(frontmost);
    UpdateLockVisibility();
    UI_Invalidate(nullptr);
}

// GetPreTextWidth changes by 15 at once, from 10 to 25 or back, but nothing moves here. The tab's
// width follows in UpdateRect and the places of the lock and title in UI_SizeChanged.
void UI_TabItem::SetLockable(bool lockable)
{
    if (mLockable == lockable)
        return;
    mLockable = lockable;
    UpdateLockVisibility();
    UI_Invalidate(nullptr);
}

void UI_TabItem::UpdateLockVisibility() { GetLockButton()->UI_Show(mFrontmost && mLockable); }

void UI_TabItem::SetLocked(bool locked)
{
    if (mLocked == locked)
        return;
    mLocked = locked;
    UI_Invalidate(nullptr);
    // The lock button is a child with its own picture, chosen from mLocked in GetLockedImage, so
    // it is invalidated along with the tab.
    GetLockButton()->UI_Invalidate(nullptr);
}

bool UI_TabItem::IsMultitab() const { return GetTextControl()->IsMultipane(); }

// The flag lives in the title, not in the tab. Switching it changes GetTextWidth by 33 units (35
// against 2), which takes effect when UpdateRect next runs.
void UI_TabItem::SetMultitab(bool multitab)
{
    UI_TabTextControl* title = GetTextControl();
    if (title->IsMultipane() == multitab)
        return;
    title->SetMultipane(multitab);
    UI_Invalidate(nullptr);
}

RectT<float> UI_TabItem::UpdateRect(float x)
{
    // A NaN or infinite x has no whole-number counterpart, so it must be stopped before the
    // rounding below.
    ZARN_REQUIRE(std::isfinite(x));
    RectT<float> r = UI_GetLocalRectF(true);
    r.left = x;
    // For a plain tab at x 0 whose text measures 40.3, this is 10 + 42.3 + 13 = 65.3, and rounding
    // outward makes it 66. The left edge and width are replaced; top and height are kept apart
    // from the rounding.
    r.width = GetPreTextWidth() + GetTextWidth() + GetPostTextWidth();
    const RectT<long> whole(r, kRoundOutward);
    r = RectT<float>(float(whole.left), float(whole.top), float(whole.width), float(whole.height));
    UI_SetLocalRectF(r);
    return r;
}

RectT<long> UI_TabItem::GetGlobalGripperRect() const
{
    // Starts from the picture's rectangle rather than the child's bounds, and converts it through
    // the gripper, because the picture's rectangle is in the gripper's coordinates.
    const UI_StaticImage* gripper = GetGripper();
    const RectT<long> image = gripper->GetImageRect();
    return gripper->UI_LocalToGlobal(image);
}

const pinxel::ImageInterface* UI_TabItem::GetImage(const UTF8String& name) const
{
    return GetLibraryImage(HostDrawSupplier(*this), name);
}

UI_StaticImage* UI_TabItem::GetGripper() { return ui::GetChildAs<UI_StaticImage>(this, kChildGripper); }
const UI_StaticImage* UI_TabItem::GetGripper() const
{
    return ui::GetChildAs<const UI_StaticImage>(this, kChildGripper);
}
UI_PictureButton* UI_TabItem::GetClosebox() { return ui::GetChildAs<UI_PictureButton>(this, kChildClosebox); }
const UI_PictureButton* UI_TabItem::GetClosebox() const
{
    return ui::GetChildAs<const UI_PictureButton>(this, kChildClosebox);
}
UI_PictureButton* UI_TabItem::GetLockButton() { return ui::GetChildAs<UI_PictureButton>(this, kChildLockButton); }
const UI_PictureButton* UI_TabItem::GetLockButton() const
{
    return ui::GetChildAs<const UI_PictureButton>(this, kChildLockButton);
}
UI_TabTextControl* UI_TabItem::GetTextControl() { return ui::GetChildAs<UI_TabTextControl>(this, kChildTitle); }
const UI_TabTextControl* UI_TabItem::GetTextControl() const
{
    return ui::GetChildAs<const UI_TabTextControl>(this, kChildTitle);
}

void UI_TabItem::Report(TabItemAction action, const RectT<long>* rect) const
{
    // The index is looked up at the moment of the report, so it stays right after tabs before this
    // one were inserted or removed.
    ReportTo(mCallback, action, UI_GetIndex(), rect);
}

void UI_TabItem::DoCloseTab(UI_ControlChangedMessage*) { Report(kTabItemActionClose, nullptr); }

// Only asks for the change: mLocked and the picture stay as they are until the owner calls
// SetLocked.
void UI_TabItem::DoLock(UI_ControlChangedMessage*) { Report(kTabItemActionLock, nullptr); }

void UI_TabItem::DoMultipanedPopup()
{
    const UI_TabTextControl* title = GetTextControl();
    if (!title->IsMultipane() || !mCallback || mCallback->empty())
        return;
    // Unlike a press, which sends an empty rectangle at the mouse, this sends the title's whole
    // area in global coordinates, so the receiver can place a menu against it.
    const RectT<long> rect(title->UI_LocalToGlobalF(title->UI_GetLocalRectF(false)), kRoundNearest);
    Report(kTabItemActionMultipaneMenu, &rect);
}

void UI_TabItem::GetGripperImage(UI_PictureSupplyMessage* message)
{
    message->SetImage(GetImage(WithIconTypeSuffix("JX5_gripper")));
}

void UI_TabItem::GetCloseboxImage(UI_PictureSupplyMessage* message)
{
    const Flags<unsigned long> state = message->GetStateFlags();
    // The down state is tested first because a pressed box usually has the mouse over it as well;
    // in the other order the down picture would hardly show.
    const char* name = state.IsSet(kStateDown)        ? "JX5_close_down"
                       : state.IsSet(kStateMouseOver) ? "JX5_close_over"
                                                      : "JX5_close_normal";
    message->SetImage(GetImage(WithIconTypeSuffix(name)));
}

void UI_TabItem::GetLockedImage(UI_PictureSupplyMessage* message)
{
    // A locked tab keeps one picture whether or not the mouse is over it; only the unlocked one
    // reacts to the mouse.
    const char* name = mLocked                                              ? "JX5_Locked_Sm_R"
                       : message->GetStateFlags().IsSet(kStateMouseOver) ? "JX5_Unlocked_Sm_R"
                                                                            : "JX5_Unlocked_Sm_N";
    message->SetImage(GetImage(WithIconTypeSuffix(name)));
}

bool UI_TabItem::UI_HitTest(const PointT<float>& localPoint) const
{
    // The comparison is strict: a point at x 0 misses the tab, one at 0.5 hits it.
    return UI_ControlView::UI_HitTest(localPoint) && localPoint.x > 0;
}

// Draw brightens the tab under the mouse, so an enabled tab must repaint when the mouse enters or
// leaves.
bool UI_TabItem::UI_InvalidateOnMouseOverChange(bool) const { return !IsDisabled(); }

bool UI_TabItem::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    // The press is reported when the button goes down, not on release, so an owner can bring the
    // tab forward or begin a drag while the button is still held.
    if (event.IsAction(MouseEvent::kActionDown) && event.IsButton(MouseEvent::kLeftButton)) {
        const RectT<long> point = GlobalPoint(*this, event.GetPosition());
        Report(kTabItemActionPress, &point);
        return true;
    }
    if (event.IsContextMenuClick()) {
        const RectT<long> point = GlobalPoint(*this, event.GetPosition());
        Report(kTabItemActionContextMenu, &point);
        return true;
    }
    return false;
}

void UI_TabItem::UI_SizeChanged(const RectT<float>& rect)
{
    UI_StaticImage* gripper = GetGripper();
    // Measured even when the tab has no gripper, because the lock's position below is derived from
    // this width.
    const RectT<long> gripperImage = gripper->GetImageRect();
    if (mHasGripper)
        gripper->UI_SetLocalRectF(RectT<float>(4.0f, 5.0f, float(gripperImage.width), float(gripperImage.height)));
    if (mLockable) {
        // The lock keeps its place after the gripper also on a tab without one.
        UI_PictureButton* lock = GetLockButton();
        const RectT<long> image = lock->GetImageRect();
        const std::pair<float, float> strokes = lock->GetStrokeSizes();
        lock->UI_SetLocalRectF(RectT<float>(4.0f + float(gripperImage.width) + 3.0f, 3.0f,
                                            float(image.width) + 2 * strokes.first,
                                            float(image.height) + 2 * strokes.second));
    }
    UI_TabTextControl* title = GetTextControl();
    // The left edge is 10, or 25 on a lockable tab. Starting at 2 with a height 2 less than the
    // tab's puts the title's bottom on the tab's bottom: in a tab 21 high it runs from 2 to 21.
    const RectT<float> titleRect(std::floor(GetPreTextWidth()), 2.0f, std::ceil(GetTextWidth()),
                                 rect.height - 2.0f);
    title->UI_SetLocalRectF(titleRect);
    if (mHasCloseBox) {
        UI_PictureButton* close = GetClosebox();
        const RectT<long> image = close->GetImageRect();
        // Placed from the title's right edge, so the title must be laid out first. Of the 13 units
        // that GetPostTextWidth reserves, 3 go to this gap and 2 to the strokes, which leaves 8
        // for the picture.
        close->UI_SetLocalRectF(RectT<float>(std::ceil(titleRect.Right()) + 3.0f, 6.0f, float(image.width) + 2.0f,
                                             float(image.height) + 2.0f));
    }
    UI_ControlView::UI_SizeChanged(rect);
}

// Takes its whole state as arguments and needs no tab object. The surface's state is saved on
// entry, so the clip and anti-alias policy set here do not leak to later drawing.
void UI_TabItem::Draw(bool frontmost, bool mouseOver, bool focused, bool inDialog, const RectT<float>& rect,
                      Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);

    // A rectangle 21 high at top 0 becomes 1 to 21, leaving a free row above the tab. A background
    // tab in a focused well ends at 20 instead.
    RectT<float> r(rect.left, rect.top + 1.0f, rect.width, rect.height - 1.0f);
    // A background tab of a focused well stops above the wider focus line.
    if (!frontmost && focused)
        r.height -= 1.0f;
    UI_ClipToRect(r, context);

    // Open at the bottom; the foot runs 2 units right over the gap to the
    // next tab.
    const float bottom = r.Bottom();
    const float right = r.Right();
    // The half-unit offsets centre the 1-unit pen within whole units: a line at left + 0.5 covers
    // left to left + 1 and stays sharp. The path is left unclosed so that the stroke draws no
    // bottom edge.
    pinxel::PathP outline(supplier);
    outline->MoveTo(PointT<float>(r.left + 0.5f, bottom));
    outline->LineTo(PointT<float>(r.left + 0.5f, bottom - 0.5f));
    outline->LineTo(PointT<float>(r.left + 0.5f, r.top + 0.5f));
    outline->LineTo(PointT<float>(right - 0.5f, r.top + 0.5f));
    outline->LineTo(PointT<float>(right - 0.5f, bottom - 0.5f));
    outline->LineTo(PointT<float>(right + 1.5f, bottom - 0.5f));
    outline->LineTo(PointT<float>(right + 1.5f, bottom));

    ColorRGBA top = ui::GetColor(frontmost ? 285 : 288);
    const ColorRGBA bottomColour = ui::GetColor(frontmost ? 286 : 289);
    if (mouseOver)
        top.ScaleRGB(1.3f);
    // The mouse-over brightening touches only the gradient's top colour. Without linear shaders
    // the fill is flat in the bottom colour and looks the same with or without the mouse.
    if (supplier->SupportsLinearShaders()) {
        FillPathGradient(context, outline, r.TopLeft(), PointT<float>(r.left, bottom), top, bottomColour);
    } else {
        pinxel::BrushP brush(supplier, bottomColour);
        surface->FillPath(*brush, *outline, pinxel::kFillWinding);
    }

    // In a dialog the outline is 284 for front and background tabs alike. Elsewhere the focus
    // changes only the front tab's outline, from 284 to 290; a background tab keeps 287.
    const unsigned outlineColour = inDialog ? 284 : frontmost ? (focused ? 290 : 284) : 287;
    pinxel::PenP pen(supplier, ui::GetColor(outlineColour), 1.0f);
    surface->StrokePath(*pen, *outline);

    if (!frontmost) {
        // The base line runs under a background tab at the same height in
        // both focus states; the front tab has none and opens into the page.
        if (!focused)
            r.height -= 1.0f;
        pinxel::PathP line(supplier);
        // For a rectangle 21 high at top 0, r ends at 20 here in both focus states, shortened
        // either above or just now, so the line lies at 19.5 each time.
        line->MoveTo(PointT<float>(r.left - 2.0f, r.Bottom() - 0.5f));
        line->LineTo(PointT<float>(r.Right() + 2.0f, r.Bottom() - 0.5f));
        pinxel::PenP linePen(supplier, ui::GetColor(291), 1.0f);
        surface->StrokePath(*linePen, *line);
    }
}

const UI_TabWell* UI_TabItem::GetTabWell() const
{
    // Asked of the tree: a tab the owner removed and kept may outlive the
    // well it was made for.
    const UI_TabWell* well = ui::FindAncestorOfType<const UI_TabWell>(this, true);
    // The stored pointer is only compared, never followed, as the well may already be gone. A tab
    // that sits in another well gets null as well.
    return well == mTabWell ? well : nullptr;
}

void UI_TabItem::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const bool mouseOver = GetControlState(true).IsSet(kStateMouseOver);
    // Null for a tab outside its well, which is then drawn as unfocused and not in a dialog.
    const UI_TabWell* well = GetTabWell();
    {
        // This inner block ends before the children are drawn, so the tab's own clip is undone and
        // does not carry over to them.
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        UI_ClipToSelf(context);
        Draw(mFrontmost, mouseOver, well && well->IsFrontmostFocused(), well && well->IsChildOfDialog(),
             UI_GetLocalRectF(false), context);
    }
    UI_DispatchDrawToChildren(context);
}

// --- UI_TabTextControl ---------------------------------------------------------------------------

UI_TabTextControl::UI_TabTextControl(bool multipane)
    : UI_Popup(kPopupTypePlain), mPopupDepth(0), mMultipane(multipane)
{
    UI_SetNodeID("UI_TabTextControl");
    SetNotificationOnMouseDown(true);
}

UI_TabTextControl::~UI_TabTextControl() {}

// Switching on looks up the tab first and drops the result: the lookup is there to raise outside a
// tab, before the flag has changed. Switching off needs no tab.
void UI_TabTextControl::SetMultipane(bool multipane)
{
    if (multipane)
        ui::FindAncestorOfType<UI_TabItem>(this);
    if (mMultipane == multipane)
        return;
    mMultipane = multipane;
    UI_Invalidate(nullptr);
}

bool UI_TabTextControl::IsActive() const
{
    // The flag is tested first, so a plain title answers false without needing a tab above it.
    return mMultipane && ui::FindAncestorOfType<const UI_TabItem>(this)->IsFrontmost();
}

bool UI_TabTextControl::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    // The wheel belongs to the well: it turns the tabs, not the title's items.
    if (event.GetMouseWheelDelta() != 0)
        return false;
    if (event.IsAction(MouseEvent::kActionDown) && event.IsButton(MouseEvent::kLeftButton)) {
        UI_TabItem* tab = ui::FindAncestorOfType<UI_TabItem>(this);
        if (!mMultipane || !tab->IsFrontmost())
            return false; // the tab takes it as a press
        // Holds the title alive while the owner's callback runs, since that may remove the tab,
        // and the toggler and depth counter are used afterwards. It is declared before the
        // counter's guard so that it is released after it.
        const intrusive_ptr<UI_TabTextControl> keep(this);
        struct ScDepth {
            std::int32_t& depth;
            explicit ScDepth(std::int32_t& d) : depth(d) { ++depth; }
            ~ScDepth() { --depth; }
        } depth(mPopupDepth);
        // A click that only closes the open menu gets false here. It is still consumed below, so
        // it neither reopens the menu nor reaches the tab as a press.
        if (mPopupToggler.DoPopup()) {
            tab->DoMultipanedPopup();
            mPopupToggler.EndPopup();
            UI_Invalidate(nullptr);
        }
        return true;
    }
    return UI_Popup::UI_DoMouseEvent(target, event);
}

bool UI_TabTextControl::UI_DoCursor(ui::UI_Node*, const PointT<float>&, Flags<unsigned char>) { return false; }

void UI_TabTextControl::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    const UI_TabItem* tab = ui::FindAncestorOfType<const UI_TabItem>(this);
    // Only the front multi-pane title looks like a popup. On a background tab it is plain text,
    // matching the mouse handling, where a click there is just a press.
    if (mMultipane && tab->IsFrontmost()) {
        UI_Popup::UI_Draw(context);
        return;
    }
    const UTF16String text = GetValueString();
    if (text.empty())
        return;
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    UI_ClipToSelf(context);
    const RectT<float> r = UI_GetLocalRectF(false);
    // A multi-pane title on a background tab starts 8 units in, a plain one 1 unit in.
    const PointT<float> origin(r.left + (mMultipane ? 8.0f : 1.0f), r.top - 1.0f);
    // Only the alpha of colour 294 is used, to fade the titles of background tabs.
    const float opacity = tab->IsFrontmost() ? 1.0f : ui::GetColor(294).alpha;
    DrawButtonLabel(context, GetControlState(true), r, origin, text.c_str(), GetFontSize(), 0.0f,
                    pinxel::kTextAlignLeft, opacity, nullptr);
}

// --- UI_TablessDragger ---------------------------------------------------------------------------

UI_TablessDragger::UI_TablessDragger(TabItemActionFunctionP callback) : mCallback(callback)
{
    const intrusive_ptr<UI_StaticImage> gripper(new UI_StaticImage);
    gripper->SetImageSupplyFunction(ui::MakeMessageHandler(&UI_TablessDragger::GetGripperImage, this));
    ChildPushBack(gripper);
    gripper->UI_Show(true);
}

UI_TablessDragger::~UI_TablessDragger() {}

void UI_TablessDragger::GetGripperImage(UI_PictureSupplyMessage* message)
{
    message->SetImage(GetLibraryImage(HostDrawSupplier(*this), WithIconTypeSuffix("JX5_HorizToolbar-gripper")));
}

void UI_TablessDragger::UI_SizeChanged(const RectT<float>& rect)
{
    // Centres the 20-unit gripper and rounds its top up to a whole unit: at height 25, (25 - 20) /
    // 2 = 2.5 gives 3. Below height 19 the top turns negative and the gripper overhangs at both
    // ends.
    ui::GetChildAs<UI_StaticImage>(this, 0)->UI_SetLocalRectF(
        RectT<float>(5.0f, std::ceil((rect.height - 20.0f) / 2), 2.0f, 20.0f));
    ui::UI_SubView::UI_SizeChanged(rect);
}

bool UI_TablessDragger::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    if (!event.IsLeftButtonSingleDown())
        return false;
    const RectT<long> point = GlobalPoint(*this, event.GetPosition());
    ReportTo(mCallback, kTabItemActionPress, UI_GetIndex(), &point);
    return true;
}

} // namespace controls
} // namespace zarnui
