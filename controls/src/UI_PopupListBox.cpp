/*
 * Drops a list box in its own window below or above a popup's face, in place of the native menu,
 * and turns what happens there into an accepted or a cancelled choice. DoPopupMenu measures the
 * list, places the window and marks the popup as open. While it is open, the list's callbacks
 * report selections and handled clicks, and the window turns outside presses, wheel turns, keys
 * and deactivation into AcceptAndHide or CancelAndHide. Both run PopupWindowClosing before the
 * window is hidden, and the open flag keeps a second closing from doing anything. The collapsed
 * face is then rebuilt from the list's selection.
 */
#include "UI_PopupListBox.h"

#include "OS_MonitorInfo.h"
#include "OS_ViewContainer.h"
#include "UI_Divider.h"
#include "UI_GeometryUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_StaticText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using ui::KeyboardCode;
using ui::MouseEvent;

namespace {

// Borrowed and shared by all popup list boxes, so the source must outlive its use here. While
// null, monitors are looked up through a default OS_MonitorInfo.
const utility::MonitorLayoutSource* gMonitorSource = nullptr;

// The collapsed copy of a row's label on the face. It takes no clicks: a
// press on the face opens the list whether or not it lands on the copy.
class CollapsedLabel : public UI_StaticText {
public:
    bool UI_HitTest(const PointT<float>&) const override { return false; }
};

// A separator row of a list built from the popup's items.
const RectT<float> kSeparatorRow(0, 0, 1000, 10);
// Centred in the row: 4 units above, 2 for the line and 4 below make the row's 10.
const RectT<float> kSeparatorLine(0, 4, 1000, 2);

} // namespace

// --- UI_ListBoxPopupWindow --------------------------------------------------------------

UI_ListBoxPopupWindow::UI_ListBoxPopupWindow(const pinxel::SupplierInterface* supplier, UI_PopupListBox* popup)
    : OS_PopupWindow(supplier), mPopup(popup)
{
    UI_SetNodeID("UI_ListBoxPopupWindow");
    // Registers the window to see mouse events before their targets do, which is how presses
    // outside it reach UI_DoPreMouseEvent. The registration lasts until the destructor resets it.
    mFilter.reset(new ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode(ui::UI_NodeManager::Get(), this));
    // The container must stay the first child, because GetViewContainer looks nowhere else.
    const intrusive_ptr<ui::OS_ViewContainer> container(new ui::OS_ViewContainer(true));
    ChildPushBack(container);
    container->UI_SetLocalRectF(UI_GetLocalRectF(false));
    container->UI_Show(true);
}

UI_ListBoxPopupWindow::~UI_ListBoxPopupWindow() { mFilter.reset(); }

// Null when the window has no children, as after the popup's destructor has emptied it, or when
// the first child is no container.
intrusive_ptr<ui::OS_ViewContainer> UI_ListBoxPopupWindow::GetViewContainer() const
{
    if (ChildSize() == 0)
        return intrusive_ptr<ui::OS_ViewContainer>();
    return intrusive_ptr<ui::OS_ViewContainer>(
        dynamic_cast<ui::OS_ViewContainer*>(const_cast<UI_ListBoxPopupWindow*>(this)->ChildGet(0).get()));
}

// Goes through the popup so that the interactive change is finished too; with no popup attached
// there is only the window to hide.
void UI_ListBoxPopupWindow::Accept()
{
    if (mPopup)
        mPopup->AcceptAndHide();
    else
        UI_Show(false);
}

bool UI_ListBoxPopupWindow::UI_DoPreMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    if (!UI_IsShown() || !(event.IsAction(MouseEvent::kActionDown) || event.IsAction(MouseEvent::kActionWheel)))
        return false;
    // A press or wheel on this window's own nodes is the list's business.
    for (ui::UI_Node* n = target; n; n = n->UI_GetParentNode()) {
        // The nearest pop-up window above the target decides. If it is another popup's window, the
        // press counts as outside and closes this one.
        if (UI_ListBoxPopupWindow* window = dynamic_cast<UI_ListBoxPopupWindow*>(n)) {
            if (window == this)
                return false;
            break;
        }
    }
    // Accepting runs change handlers that may release the popup, and with it the window; this
    // reference keeps the object alive until the method returns.
    const intrusive_ptr<UI_ListBoxPopupWindow> keep(this);
    Accept();
    // Not consumed: the press still acts on what it landed on.
    return false;
}

bool UI_ListBoxPopupWindow::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    if (!(event.IsAction(MouseEvent::kActionDown) || event.IsAction(MouseEvent::kActionUp)))
        return false;
    // What the list left unhandled stays the list's: only the window's own
    // area outside it ends the pop-up.
    if (mPopup)
        for (const ui::UI_Node* n = target; n; n = n->UI_GetParentNode())
            if (n == mPopup->GetPopupList().get())
                return false;
    const intrusive_ptr<UI_ListBoxPopupWindow> keep(this);
    Accept();
    return true;
}

bool UI_ListBoxPopupWindow::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    // Key repeats are left alone, so a key held down accepts or cancels at most once.
    if (!event.IsActionKeyDown() || event.IsRepeat())
        return false;
    const Flags<unsigned char> none(0);
    const intrusive_ptr<UI_ListBoxPopupWindow> keep(this);
    if (event.CompareShortcut(KeyboardCode(ui::kKeyReturn), none) ||
        event.CompareShortcut(KeyboardCode(ui::kKeyEnter), none)) {
        Accept();
        return true;
    }
    if (event.CompareShortcut(KeyboardCode(ui::kKeyEscape), none)) {
        if (mPopup)
            mPopup->CancelAndHide();
        else
            UI_Show(false);
        return true;
    }
    return false;
}

// Losing activation accepts the choice, as an outside press does. Hiding the window can itself
// deactivate it, but by then PopupWindowClosing has lowered the open flag, so the choice is not
// accepted twice.
void UI_ListBoxPopupWindow::UI_ActivationChanged(WindowActivation activation)
{
    OS_PopupWindow::UI_ActivationChanged(activation);
    if (activation != kDeactivated)
        return;
    const intrusive_ptr<UI_ListBoxPopupWindow> keep(this);
    if (mPopup && mPopup->IsPoppedUp())
        mPopup->AcceptAndHide();
}

// --- UI_PopupListBox ----------------------------------------------------------------------

UI_PopupListBox::UI_PopupListBox(int popupWidth, int maximumHeight)
    : UI_Popup(kPopupTypePlain), mPopupWidth(popupWidth), mMaximumHeight(maximumHeight), mPoppedUp(false)
{
    ZARN_REQUIRE(popupWidth >= 0 && maximumHeight >= 0);
    UI_SetNodeID("UI_PopupListBox");
    mList.reset(new UI_ListBox(false, false, true));
    mList->Init();
    mList->SetSupportNoneSelected(true);
    mList->SetSupportDeselectAllOnEmptyListClick(true);
    mList->SetSupportMultipleSelections(false);
    mList->SetDisplaysDivider(false);
    mList->SetSelectableOnMouseUp(true);
    // The list outlives no popup: the window and the list go with it.
    UI_PopupListBox* self = this;
    // The callbacks capture a plain pointer: a counted one would make a cycle from popup to list
    // to callback and back. The destructor therefore has to empty the function objects.
    mSelectedCallback = boost::make_shared<boost::function<void()>>([self] { self->PopupSelChanged(); });
    mHandledCallback = boost::make_shared<boost::function<void(const MouseEvent&)>>(
        [self](const MouseEvent& event) { self->ItemHandledMouseEventFunction(event); });
    mList->SetItemSelectedCallback(mSelectedCallback);
    mList->SetItemHandledMouseEventCallback(mHandledCallback);
}

UI_PopupListBox::~UI_PopupListBox()
{
    // Whoever still holds the list or the window hears nothing more from
    // this popup.
    if (mSelectedCallback)
        *mSelectedCallback = boost::function<void()>();
    if (mHandledCallback)
        *mHandledCallback = boost::function<void(const MouseEvent&)>();
    if (mWindow) {
        // Detaching comes before hiding, since hiding can trigger UI_ActivationChanged, which must
        // not call back into a popup being destroyed.
        mWindow->Detach();
        mWindow->UI_Show(false);
        mWindow->DeleteChildren();
        mWindow.reset();
    }
}

// Prefers the space below the control, then the space above, and otherwise shortens the list to
// what is left below. With a monitor from 0 to 1000, a control at 900 of height 20 and a list of
// 200, the bottom would be 1120, so the list goes to 700. On a monitor 300 high with the control
// at 150, above would start at -50, so it stays at 170 with height 130. The left edge and width
// are not fitted to the monitor.
RectT<long> UI_PopupListBox::PlacePopupRect(const RectT<long>& control, long width, long height,
                                            const RectT<long>& monitor)
{
    const long controlBottom = control.top + control.height;
    RectT<long> placed(control.left, controlBottom, width, height);
    if (monitor.top + monitor.height < controlBottom + height) {
        // Compared with the monitor's own top: a monitor above or below the
        // primary one does not start at 0.
        if (control.top - height > monitor.top)
            placed.top = control.top - height;
        else
            placed.height = std::max(0L, monitor.top + monitor.height - controlBottom);
    }
    return placed;
}

void UI_PopupListBox::SetMonitorLayoutSource(const utility::MonitorLayoutSource* source) { gMonitorSource = source; }

void UI_PopupListBox::DoPopupMenu(Flags<unsigned char>)
{
    if (mPoppedUp)
        return;
    const intrusive_ptr<UI_PopupListBox> keep(this);
    // Checked before the down state is set, so that a popup that cannot open is not left looking
    // pressed.
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
    // Outside a window there is nothing to drop down from.
    if (!supplier)
        return;
    SetDownState(true);
    // Type-ahead popups rebuild the rows from the items at each opening; for the other types the
    // list keeps the rows it has.
    if (GetPopupType() == kPopupTypeTypeAhead)
        SyncListBoxFromPopup();

    RectT<long> control;
    RoundRectToLong(control, UI_LocalToGlobalF(UI_GetLocalRectF(false)), kRoundNearest);
    const RectT<float> full = mList->GetMaxSize();
    // Converting a float that is not finite to long is undefined, so such a height counts as 0.
    const long fullHeight = std::isfinite(full.height) ? long(full.height) : 0;
    const long height = std::max(0L, std::min(long(mMaximumHeight), fullHeight));
    const RectT<long> monitor = gMonitorSource
                                    ? utility::OS_MonitorInfo(*gMonitorSource).GetMonitorRectFromRect(control)
                                    : utility::OS_MonitorInfo().GetMonitorRectFromRect(control);
    const RectT<long> placed = PlacePopupRect(control, mPopupWidth, height, monitor);

    // The window is created at the first opening and kept; later openings only resize and show it
    // again, with the list still in its container.
    if (!mWindow) {
        mWindow.reset(new UI_ListBoxPopupWindow(supplier, this));
        mWindow->GetViewContainer()->ChildPushBack(mList);
        mWindow->UI_SetGlobalStructureRect(placed);
    }
    const intrusive_ptr<ui::OS_ViewContainer> container = mWindow->GetViewContainer();
    container->UI_SetLocalRect(RectT<long>(0, 0, placed.width, placed.height));
    mWindow->UI_SetGlobalStructureRect(placed);
    mList->UI_SetLocalRectF(container->UI_GetLocalRectF(false));
    mList->UI_Show(true);
    mWindow->UI_Show(true);
    mWindow->UI_Activate();
    // Raised only after the window is shown and activated, so selection callbacks and
    // deactivations during the opening are ignored.
    mPoppedUp = true;
    mList->UI_GainKeyboardFocus();
    BeginInteractiveChange();
}

// Makes one row per item, separators included, so that row i is always item i. Selecting the row
// of the value and storing a selected row as the value both depend on this.
void UI_PopupListBox::SyncListBoxFromPopup()
{
    mList->ClearItems();
    for (const UTF16String& item : GetItems()) {
        if (!item.empty()) {
            mList->AppendItem(item);
            continue;
        }
        const intrusive_ptr<UI_ListBoxItem> separator(new UI_ListBoxItem(false));
        separator->UI_SetLocalRectF(kSeparatorRow);
        separator->UI_Show(true);
        separator->SetSelectable(false);
        const intrusive_ptr<UI_Divider> line(new UI_Divider);
        line->UI_SetLocalRectF(kSeparatorLine);
        line->UI_Show(true);
        separator->ChildPushBack(line);
        mList->AppendItem(separator);
    }
    // A value of -1 selects nothing. The open flag is still down here, so a callback from this
    // selection does not reach the value.
    if (GetValue() >= 0)
        mList->SelectItem((unsigned long)(GetValue()), true);
}

void UI_PopupListBox::PopupSelChanged()
{
    if (!mPoppedUp)
        return;
    const auto selection = mList->GetSelectedItems();
    if (selection.empty())
        return;
    // Type-ahead popups take the row as the value at once and report a change in progress. The
    // other types just redraw the collapsed label, and the change is reported at closing.
    if (GetPopupType() == kPopupTypeTypeAhead) {
        SetValue(int(*selection.begin()));
        ContinueInteractiveChange(Flags<unsigned char>(0));
    } else {
        RefreshCollapsedItem();
    }
}

void UI_PopupListBox::PopupWindowClosing(bool cancelled)
{
    if (!mPoppedUp)
        return;
    const intrusive_ptr<UI_PopupListBox> keep(this);
    // Lowered before any notification, so that a handler or a deactivation that tries to close the
    // list again returns at the guard above.
    mPoppedUp = false;
    if (cancelled) {
        CancelInteractiveChange();
    } else {
        FinishedUserChange();
        FinishInteractiveChange();
    }
    RefreshCollapsedItem();
    UI_Invalidate(nullptr);
    UI_Node::UI_GainKeyboardFocus();
    SetDownState(false);
}

// The closing work comes first, while the window is still shown; the hide that follows finds the
// popup already closed. The window is null until the list has first been opened.
void UI_PopupListBox::AcceptAndHide()
{
    const intrusive_ptr<UI_PopupListBox> keep(this);
    PopupWindowClosing(false);
    if (mWindow)
        mWindow->UI_Show(false);
}

void UI_PopupListBox::CancelAndHide()
{
    const intrusive_ptr<UI_PopupListBox> keep(this);
    PopupWindowClosing(true);
    if (mWindow)
        mWindow->UI_Show(false);
}

// Whichever of press and release arrives first closes the list; the other then finds the flag down
// and does nothing.
void UI_PopupListBox::ItemHandledMouseEventFunction(const MouseEvent& event)
{
    if (!mPoppedUp)
        return;
    if (event.IsAction(MouseEvent::kActionDown) || event.IsAction(MouseEvent::kActionUp))
        AcceptAndHide();
}

// A fill function that is set and not empty replaces the default entirely and must add its own
// children to the face.
void UI_PopupListBox::FillCollapsedItemSpace(const RectT<float>& space, intrusive_ptr<UI_ListBoxItem> row)
{
    if (mFillFunction && !mFillFunction->empty())
        (*mFillFunction)(space, row);
    else
        DefaultFillCollapsedItemSpaceBehaviour(space, row);
}

void UI_PopupListBox::DefaultFillCollapsedItemSpaceBehaviour(const RectT<float>& space,
                                                            intrusive_ptr<UI_ListBoxItem> row)
{
    // A type-ahead popup shows its value as the face's text, so a copied label would be drawn over
    // it.
    if (GetPopupType() == kPopupTypeTypeAhead || !row || !row->GetItemLabel())
        return;
    const intrusive_ptr<UI_StaticText> copy(new CollapsedLabel);
    copy->SetValue(row->GetItemLabel()->GetValue());
    copy->UI_SetLocalRectF(space);
    ChildPushBack(copy);
    copy->UI_Show(true);
    copy->UI_Invalidate(nullptr);
}

void UI_PopupListBox::RefreshCollapsedItem()
{
    const intrusive_ptr<UI_PopupListBox> keep(this);
    // Drops the previous copy first, so labels do not pile up and an empty selection leaves none
    // on the face.
    DeleteChildren();
    const auto selection = mList->GetSelectedItems();
    if (selection.empty())
        return;
    // Multiple selection is switched off in the constructor, so the first entry is the chosen row.
    const unsigned long first = *selection.begin();
    const intrusive_ptr<UI_ListBoxItem> row = mList->GetItem(first);
    // Leaves out the arrow part: a face 120 wide gives a text part of 100 before the inset.
    const RectT<float> space = InsetRectByEdges(GetPopupRectPair(UI_GetLocalRectF(false)).first, 4, 2, 0, 2);
    FillCollapsedItemSpace(space, row);
    // SetValue sends no notification, so this aligns the value with the selected row silently.
    if (GetPopupType() == kPopupTypeTypeAhead)
        SetValue(int(first));
}

} // namespace controls
} // namespace zarnui
