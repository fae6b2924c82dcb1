#include "UI_PopupWindow.h"

#include "ErrorSupport.h"
#include "OS_MonitorInfo.h"
#include "OS_ViewContainer.h"
#include "UI_GeometryUtils.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_PathBar.h"
#include "UI_PlacardView.h"
#include "UI_ScrollView.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_Node;

namespace {

// The node the focus would go back to is still shown in a window of its own.
bool IsInAWindow(const UI_Node& node)
{
    const ui::OS_Window* window = dynamic_cast<const ui::OS_Window*>(node.UI_GetRootNode());
    return window && window->GetPlatformWindow(false) != nullptr;
}

UI_WholePathPopup::MonitorRectFunction& MonitorSource()
{
    static UI_WholePathPopup::MonitorRectFunction source;
    return source;
}

RectT<long> MonitorHolding(const RectT<long>& rect)
{
    if (MonitorSource())
        return MonitorSource()(rect);
    utility::OS_MonitorInfo monitors;
    return monitors.GetMonitorRectFromRect(rect);
}

const float kRowHeight = 18.0f;

} // namespace

// --- UI_PopupParent ------------------------------------------------------------------------

UI_PopupParent::UI_PopupParent() : mFocusOnSelf(false) {}

UI_PopupParent::UI_PopupParent(const UI_PopupParent& other)
    : mFocusNode(other.mFocusNode), mFocusOnSelf(false), mPopup(other.mPopup)
{
}

UI_PopupParent& UI_PopupParent::operator=(const UI_PopupParent& other)
{
    if (this != &other) {
        mFocusNode = other.mFocusNode;
        mFocusOnSelf = false;
        mPopup = other.mPopup;
    }
    return *this;
}

UI_PopupParent::~UI_PopupParent()
{
    // The focus is not handed on from here: the control around this part is
    // already half gone, and so may be the node that had the focus.
    mFocusNode.reset();
    intrusive_ptr<UI_PopupWindow> popup;
    popup.swap(mPopup);
    LetGo(popup);
}

void UI_PopupParent::LetGo(intrusive_ptr<UI_PopupWindow>& popup)
{
    // A popup that a host still holds must not stay on the screen with no
    // parent to close it.
    if (popup && popup->mParent == this) {
        popup->mParent = nullptr;
        popup->UI_Show(false);
    }
    popup.reset();
}

void UI_PopupParent::OpenPopup(intrusive_ptr<UI_PopupWindow> popup)
{
    ZARN_REQUIRE(popup != nullptr);
    // A popup this parent let go of and opens again must be able to ask
    // for its closing once more.
    if (!popup->mParent)
        popup->mParent = this;
    // A popup that replaces an open one hands the focus back to where it was
    // before the first: the leaf now is the popup that goes.
    if (!mPopup) {
        UI_Node* leaf = UI_Node::UI_GetKeyboardFocusLeafNode();
        mFocusOnSelf = leaf && leaf == dynamic_cast<UI_Node*>(this);
        mFocusNode.reset(mFocusOnSelf ? nullptr : leaf);
    }

    // Stored before it is shown: the one it replaces, deactivated by the
    // showing, must not close it.
    intrusive_ptr<UI_PopupWindow> previous;
    previous.swap(mPopup);
    mPopup = popup;
    if (previous == popup)
        previous.reset();

    popup->UI_Show(true);
    popup->UI_Activate();
    popup->UI_GainKeyboardFocus();
    LetGo(previous);
}

void UI_PopupParent::ClosePopup()
{
    // Taken out first: the window's deactivation on its way out asks to
    // close it again.
    intrusive_ptr<UI_PopupWindow> popup;
    popup.swap(mPopup);
    intrusive_ptr<UI_Node> focus;
    focus.swap(mFocusNode);
    const bool focusOnSelf = mFocusOnSelf;
    mFocusOnSelf = false;
    UI_Node* self = focusOnSelf ? dynamic_cast<UI_Node*>(this) : nullptr;
    LetGo(popup);
    // The parent may go with the focus reference; nothing of it is touched
    // after that.
    if (self) {
        if (IsInAWindow(*self))
            self->UI_GainKeyboardFocus();
    } else if (focus && IsInAWindow(*focus)) {
        focus->UI_GainKeyboardFocus();
    }
}

bool UI_PopupParent::IsPoppedUp() const { return mPopup != nullptr; }

UI_PopupWindow* UI_PopupParent::GetPopup() const { return mPopup.get(); }

// --- UI_PopupWindow -------------------------------------------------------------------------

UI_PopupWindow::UI_PopupWindow(const pinxel::SupplierInterface* supplier, UI_PopupParent* parent)
    : ui::OS_PopupWindow(supplier), mParent(parent)
{
    ZARN_REQUIRE(supplier != nullptr && parent != nullptr);
    mFilter = boost::make_shared<ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode>(ui::UI_NodeManager::Get(),
                                                                                     this);
}

UI_PopupWindow::~UI_PopupWindow() { mFilter.reset(); }

void UI_PopupWindow::RequestClose()
{
    if (mParent && mParent->GetPopup() == this)
        mParent->ClosePopup();
}

bool UI_PopupWindow::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::kActionDown) && !event.IsAction(MouseEvent::kActionWheel))
        return false;
    const UI_PopupWindow* owner = nullptr;
    for (UI_Node* n = target ? target->UI_GetParentNode() : nullptr; n && !owner; n = n->UI_GetParentNode())
        owner = dynamic_cast<const UI_PopupWindow*>(n);
    if (owner != this)
        RequestClose();
    return false;
}

bool UI_PopupWindow::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::kActionDown))
        return false;
    RequestClose();
    return true;
}

bool UI_PopupWindow::UI_DoKeyboardEvent(UI_Node*, const ui::KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    RequestClose();
    return true;
}

void UI_PopupWindow::UI_ActivationChanged(WindowActivation activation)
{
    if (activation == kDeactivated)
        RequestClose();
}

// --- UI_WholePathPopup ----------------------------------------------------------------------

namespace {

UI_PopupParent* PopupParentOf(UI_PathBar* bar)
{
    ZARN_REQUIRE(bar != nullptr);
    return bar;
}

// A copy of an atom or an arrow of the bar's placard, or null for anything
// else.
intrusive_ptr<UI_Node> CopyOfElement(UI_Node* child)
{
    if (UI_PathAtomButton* atom = dynamic_cast<UI_PathAtomButton*>(child))
        return intrusive_ptr<UI_Node>(new UI_PathAtomButton(atom));
    if (UI_PathAtomArrow* arrow = dynamic_cast<UI_PathAtomArrow*>(child))
        return intrusive_ptr<UI_Node>(new UI_PathAtomArrow(static_cast<const UI_PathAtomArrow*>(arrow)));
    return intrusive_ptr<UI_Node>();
}

} // namespace

UI_WholePathPopup::UI_WholePathPopup(const pinxel::SupplierInterface* supplier, UI_PathBar* bar)
    : UI_PopupWindow(supplier, PopupParentOf(bar)), mBar(bar)
{
    intrusive_ptr<UI_PlacardContainer> content(new UI_PlacardContainer);
    const RectT<float> barRect = bar->UI_GetLocalRectF(false);
    // Whole pixels wide, as the window will be.
    RectT<float> contentRect(barRect.left, barRect.top, float(long(barRect.width)), 0);

    // Rows stack 18 apart from the top; an element wider than the popup
    // stands alone on its row.
    intrusive_ptr<UI_PlacardView> row;
    auto closeRow = [&] {
        RectT<float> r = row->UI_GetLocalRectF(true);
        r.top = contentRect.top + contentRect.height - kRowHeight;
        row->UI_SetLocalRectF(r);
        row.reset();
    };
    UI_PlacardView* placard = bar->GetPlacard();
    const unsigned count = placard ? placard->ChildSize() : 0;
    for (unsigned i = 0; i < count;) {
        if (!row) {
            row.reset(new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 0, ui::kUIColorDialogBackground,
                                         kRowHeight));
            row->UI_Show(true);
            content->ChildPushBack(row);
            contentRect.height += kRowHeight;
        }
        UI_Node* child = placard->ChildGet(i).get();
        const intrusive_ptr<UI_Node> copy = CopyOfElement(child);
        if (!copy) {
            ++i;
            continue;
        }
        const float w = child->UI_GetLocalRectF(false).width;
        const float rw = row->UI_GetLocalRectF(false).width;
        if (contentRect.width > rw + w) {
            row->AddChildToPlacard(copy, w);
            ++i;
            continue;
        }
        if (row->ChildSize() == 0) {
            row->AddChildToPlacard(copy, w);
            ++i;
        }
        closeRow();
    }
    if (row)
        closeRow();

    content->UI_SetLocalRectF(contentRect);
    content->UI_Show(true);
    intrusive_ptr<UI_ScrollView> scroll(new UI_ScrollView(UI_ScrollView::kScrollViewNoHorizontalBar, content));
    scroll->SetContentRectF(contentRect);
    scroll->UI_SetLocalRectF(contentRect);
    scroll->UI_Show(true);

    UI_SetNodeID("UI_WholePathPopup");
    intrusive_ptr<ui::OS_ViewContainer> container(new ui::OS_ViewContainer(true));
    container->UI_SetLocalRectF(contentRect);
    container->UI_Show(true);
    container->ChildPushBack(scroll);
    ChildPushBack(container);

    // Over the bar and as wide as it, kept on the bar's monitor: moved up
    // when it would reach below it, cut to its height when it is taller. The
    // cut popup keeps the whole content to scroll through, so that its lower
    // rows stay within reach.
    const RectT<long> barOnScreen(bar->UI_LocalToGlobalF(barRect), kRoundNearest);
    RectT<long> place(barOnScreen.left, barOnScreen.top, long(contentRect.width), long(contentRect.height));
    const RectT<long> monitor = MonitorHolding(barOnScreen);
    if (place.Bottom() > monitor.Bottom()) {
        if (monitor.height >= place.height) {
            place.top = monitor.Bottom() - place.height;
        } else {
            place.top = monitor.top;
            place.height = monitor.height;
            const RectT<float> cut(0, 0, contentRect.width, float(monitor.height));
            container->UI_SetLocalRectF(cut);
            scroll->UI_SetLocalRectF(cut);
        }
    }
    UI_SetGlobalStructureRect(place);
}

UI_WholePathPopup::~UI_WholePathPopup() {}

// The same rule as any popup window's: a key-down closes it.
bool UI_WholePathPopup::UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event)
{
    return UI_PopupWindow::UI_DoKeyboardEvent(target, event);
}

void UI_WholePathPopup::SetMonitorRectFunction(const MonitorRectFunction& function) { MonitorSource() = function; }

} // namespace controls
} // namespace zarnui
