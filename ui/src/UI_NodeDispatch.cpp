// Routing of mouse, cursor and keyboard events through the tree, and the
// dispatch of node timers. Every node being called is held by a reference
// and lists are copied before they are walked, so handlers may change the
// tree while an event is routed.
#include "UI_Node.h"

#include "ActionRecorder.h"
#include "UI_InputCapture.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_NodeTimer.h"
#include "UI_NodeInternals_Private.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarnui {
namespace ui {

namespace {

bool IsDisabledNode(const UI_Node& node)
{
    return node.UI_IsDisabled();
}

// Offers the event to one node, the point in its coordinates.
bool DispatchMouseEventToNode(const MouseEvent& event, UI_Node* node, UI_Node* target, const PointT<float>& point)
{
    MouseEvent copy(event);
    copy.SetPosition(point);
    if (node == target && UI_Node::UI_DispatchPreMouseEvent(target, copy))
        return true;
    if (IsDisabledNode(*node))
        return false;
    return node->UI_DoMouseEvent(target, copy);
}

// True while the node still hangs below top (or is top): nodes a handler took
// out of the tree are not called again.
bool IsConnected(const UI_Node* node, const UI_Node* top)
{
    for (const UI_Node* p = node; p; p = p->UI_GetParentNode())
        if (p == top)
            return true;
    return false;
}

// The result's target is held, so the ancestors may be told about a target
// that a handler removed and released meanwhile.
typedef std::pair<bool, intrusive_ptr<UI_Node>> RouteResult;

// Whether the nodes of a route still hang below its top, asked from one node
// to the next along the route (down while it is found, up on the way back).
// While no parent changed since the last answer, the link between the two
// neighbours decides; after a change the node climbs to the top once.
class RouteConnection {
public:
    explicit RouteConnection(const UI_Node* top) : mTop(top), mKnown(nullptr), mKnownConnected(false), mStamp(0) {}

    bool IsBelowTop(const UI_Node* node)
    {
        const bool unchanged = mKnown && mStamp == GetParentChangeCount();
        if (unchanged && node == mKnown)
            return mKnownConnected;
        bool connected;
        if (unchanged && mKnownConnected &&
            (node->UI_GetParentNode() == mKnown || mKnown->UI_GetParentNode() == node))
            connected = true;
        else
            connected = IsConnected(node, mTop);
        mKnown = node;
        mKnownConnected = connected;
        mStamp = GetParentChangeCount();
        return connected;
    }

private:
    const UI_Node* mTop;
    const UI_Node* mKnown;
    bool mKnownConnected;
    unsigned long mStamp;
};

// Towards the leaf: a node flagged to preview its children's events is
// offered the event first with no target, then the front-most child hit at
// the point takes the route on, and on the way back each node is offered the
// event with the target found. offer(node, target, point) answers handled.
// The route is kept in a list, not on the stack, so a deep tree costs no
// stack; every node on it stays held until the route ends.
template <class Offer>
RouteResult RouteTowardsLeaf(UI_Node* start, UI_Node* top, PointT<float> point, bool skipOSReceivers,
                             const Offer& offer)
{
    struct Step {
        UI_Node* node;
        PointT<float> point;
    };
    std::vector<Step> route;
    UI_HeldNodes held;
    RouteConnection connection(top);
    UI_Node* node = start;
    // A node already out of the tree when the route reaches it ends the
    // route there and is not offered the event on the way back.
    bool bottomOffered = true;
    for (;;) {
        held.push_back(node);
        if (node->UI_GetStateFlags().IsSet(UI_Node::kStatePreviewChildEvents) && offer(node, nullptr, point))
            return RouteResult(true, intrusive_ptr<UI_Node>(node));
        route.push_back(Step{node, point});
        if (!connection.IsBelowTop(node)) {
            bottomOffered = false;
            break;
        }
        PointT<float> childPoint = point;
        auto hit = node->GetChildHit(false, skipOSReceivers, &childPoint);
        if (!hit.first)
            break;
        node = hit.second->get();
        point = childPoint;
    }
    RouteResult result(false, intrusive_ptr<UI_Node>(route.back().node));
    for (std::size_t i = route.size(); i-- > 0;) {
        if (i + 1 == route.size() && !bottomOffered)
            continue;
        const Step& step = route[i];
        // Nodes a handler took out of the tree are not called again.
        if (!connection.IsBelowTop(step.node))
            continue;
        if (offer(step.node, result.second.get(), step.point))
            return RouteResult(true, result.second);
    }
    return result;
}

// Towards the root: the ancestors above the dispatching node (a window
// hosted inside another tree), each with the point mapped into it.
template <class Offer>
bool RouteTowardsRoot(UI_Node* node, UI_Node* target, PointT<float> point, const Offer& offer)
{
    UI_HeldNodes held; // every node of the climb stays alive until it ends
    held.push_back(node);
    UI_Node* current = node;
    while (UI_Node* parent = current->UI_GetParentNode()) {
        point = current->UI_GetSelfToParentMatrix().Transform(point);
        held.push_back(parent);
        if (offer(parent, target, point))
            return true;
        current = parent;
    }
    return false;
}

RouteResult DispatchMouseEventTowardsLeafFrom(UI_Node* node, const MouseEvent& event, bool skipOSReceivers)
{
    return RouteTowardsLeaf(node, node, event.GetPosition(), skipOSReceivers,
                            [&event](UI_Node* n, UI_Node* target, const PointT<float>& p) {
                                return DispatchMouseEventToNode(event, n, target, p);
                            });
}

RouteResult DispatchCursorTowardsLeafFrom(UI_Node* node, const PointT<float>& point, Flags<unsigned char> modifiers,
                                          bool skipOSReceivers)
{
    return RouteTowardsLeaf(node, node, point, skipOSReceivers,
                            [modifiers](UI_Node* n, UI_Node* target, const PointT<float>& p) {
                                return n->UI_DoCursor(target, p, modifiers);
                            });
}

// A point of this node in the coordinates of the capture's node.
PointT<float> ToCaptureNode(const UI_Node& from, const UI_Node* captureNode, const PointT<float>& point)
{
    if (!captureNode || captureNode == &from)
        return point;
    return captureNode->UI_GlobalToLocalF(from.UI_LocalToGlobalF(point));
}

} // namespace

// --- mouse ---------------------------------------------------------------------------

bool UI_Node::UI_DispatchPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->mMouseFilters.empty())
        return false;
    const std::vector<UI_Node*> filters = m->mMouseFilters;
    for (UI_Node* filter : filters) {
        // An earlier filter may have removed or destroyed this one.
        if (std::find(m->mMouseFilters.begin(), m->mMouseFilters.end(), filter) == m->mMouseFilters.end())
            continue;
        ScHoldNode hold(filter);
        if (filter->UI_DoPreMouseEvent(target, event))
            return true;
    }
    return false;
}

bool UI_Node::UI_DispatchMouseEvent(const MouseEvent& event, bool skipOSReceivers)
{
    ScHoldNode hold(this);
    automateui::ActionRecorder::GetInstance().RecordMouseEvent(intrusive_ptr<UI_Node>(this), event);
    if (event.GetAction() == MouseEvent::kActionMove)
        if (UI_NodeManager* m = UI_NodeManager::Get())
            m->SetMouseOverRootNode(this);
    if (UI_DispatchCapturedMouseEvent(event))
        return true;
    const RouteResult result = DispatchMouseEventTowardsLeafFrom(this, event, skipOSReceivers);
    if (result.first)
        return true;
    return UI_DispatchMouseEventTowardsRoot(result.second.get(), event);
}

std::pair<bool, UI_Node*> UI_Node::UI_DispatchMouseEventTowardsLeaf(const MouseEvent& event, bool skipOSReceivers)
{
    ScHoldNode hold(this);
    const RouteResult result = DispatchMouseEventTowardsLeafFrom(this, event, skipOSReceivers);
    return std::make_pair(result.first, result.second.get());
}

bool UI_Node::UI_DispatchMouseEventTowardsRoot(UI_Node* target, const MouseEvent& event)
{
    if (!UI_GetParentNode())
        return false;
    return RouteTowardsRoot(this, target, event.GetPosition(),
                            [&event](UI_Node* n, UI_Node* t, const PointT<float>& p) {
                                return DispatchMouseEventToNode(event, n, t, p);
                            });
}

bool UI_Node::UI_DispatchCapturedMouseEvent(const MouseEvent& event)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return false;
    intrusive_ptr<InputCapture> capture = m->GetActiveInputCapture(nullptr);
    if (!capture)
        return false;
    MouseEvent copy(event);
    UI_DispatchCapturedCursor(event.GetPosition(), event.GetModKey());
    const intrusive_ptr<UI_Node> captureNode = capture->GetNode();
    copy.SetPosition(ToCaptureNode(*this, captureNode.get(), event.GetPosition()));
    if (!capture->DoMouseEvent(copy) && copy.IsEndDragEvent(capture->mInitialEvent))
        m->EndInputCapture(false);
    if (copy.GetAction() != MouseEvent::kActionMouseOver)
        capture->mPreviousEvent = copy;
    return true;
}

// --- cursor ----------------------------------------------------------------------------

bool UI_Node::UI_DispatchCursor(const PointT<float>& point, Flags<unsigned char> modifiers, bool skipOSReceivers)
{
    ScHoldNode hold(this);
    if (UI_DispatchCapturedCursor(point, modifiers))
        return true;
    const RouteResult result = DispatchCursorTowardsLeafFrom(this, point, modifiers, skipOSReceivers);
    if (result.first)
        return true;
    return UI_DispatchCursorTowardsRoot(result.second.get(), point, modifiers);
}

std::pair<bool, UI_Node*> UI_Node::UI_DispatchCursorTowardsLeaf(const PointT<float>& point,
                                                                Flags<unsigned char> modifiers, bool skipOSReceivers)
{
    ScHoldNode hold(this);
    const RouteResult result = DispatchCursorTowardsLeafFrom(this, point, modifiers, skipOSReceivers);
    return std::make_pair(result.first, result.second.get());
}

bool UI_Node::UI_DispatchCursorTowardsRoot(UI_Node* target, const PointT<float>& point,
                                           Flags<unsigned char> modifiers)
{
    if (!UI_GetParentNode())
        return false;
    return RouteTowardsRoot(this, target, point, [modifiers](UI_Node* n, UI_Node* t, const PointT<float>& p) {
        return n->UI_DoCursor(t, p, modifiers);
    });
}

bool UI_Node::UI_DispatchCapturedCursor(const PointT<float>& point, Flags<unsigned char> modifiers)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return false;
    intrusive_ptr<InputCapture> capture = m->GetActiveInputCapture(nullptr);
    if (!capture)
        return m->IsSuspendingMouseOverUpdates();
    const intrusive_ptr<UI_Node> captureNode = capture->GetNode();
    if (!capture->DoCursor(ToCaptureNode(*this, captureNode.get(), point), modifiers))
        ShowStandardCursor();
    return true;
}

// --- keyboard --------------------------------------------------------------------------

bool UI_Node::UI_DispatchKeyboardEvent(UI_Node* node, const KeyboardEvent& event)
{
    ScHoldNode hold(node);
    automateui::ActionRecorder::GetInstance().RecordKeyboardEvent(intrusive_ptr<UI_Node>(node), event);
    if (UI_DispatchCapturedKeyboardEvent(node, event))
        return true;
    UI_NodeManager* m = UI_NodeManager::Get();
    if (m && m->DispatchPreKeyboardEvent(node, event))
        return true;
    // The chain is fixed before the first handler runs; a node a handler
    // takes out of it is passed over.
    std::vector<UI_Node*> chain;
    UI_HeldNodes holds;
    for (UI_Node* n = node; n; n = n->UI_GetParentNode()) {
        chain.push_back(n);
        holds.push_back(n);
    }
    const UI_Node* top = chain.empty() ? nullptr : chain.back();
    RouteConnection connection(top);
    for (UI_Node* current : chain) {
        if (!connection.IsBelowTop(current))
            continue;
        if (!current->UI_IsDisabled() && current->UI_DoKeyboardEvent(node, event))
            return true;
        if (event.GetAction() == KeyboardEvent::kActionKeyChar && !current->UI_DispatchKeyboardCharEventToParent())
            return false;
    }
    return false;
}

bool UI_Node::UI_DispatchCapturedKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return false;
    intrusive_ptr<InputCapture> capture = m->GetActiveInputCapture(nullptr);
    if (!capture)
        return false;
    if (intrusive_ptr<UI_Node> captureNode = capture->GetNode())
        captureNode->UI_DispatchCapturedCursor(capture->mPreviousEvent.GetPosition(), event.GetModKey());
    if (!capture->DoKeyboardEvent(event) && event.IsActionKeyDown() &&
        event.CompareShortcut(KeyboardCode(kKeyEscape), 0))
        m->EndInputCapture(true);
    return true;
}

// --- timers ------------------------------------------------------------------------------

void UI_Node::UI_InstallTimer(float seconds, long id)
{
    ZARN_REQUIRE(std::isfinite(seconds) && seconds >= 0);
    UI_NodeTimerManager* tm = UI_GetTimerManager(false);
    if (!tm)
        return;
    tm->RemoveTimer(this, id, &mTimers);
    mTimers.push_back(tm->CreateTimer(this, id, seconds));
}

bool UI_Node::UI_RemoveTimer(long id)
{
    UI_NodeTimerManager* tm = UI_GetTimerManager(false);
    return tm && tm->RemoveTimer(this, id, &mTimers);
}

void UI_Node::UI_RemoveTimersLeavingManager()
{
    UI_Node* parent = UI_GetParentNode();
    if (!parent)
        return;
    if (UI_NodeTimerManager* tm = parent->UI_GetTimerManager(false))
        tm->RemoveSubtreeTimers(this);
}

bool UI_Node::UI_DispatchPossibleTimer(UI_NodeTimerData* record)
{
    UI_NodeTimerManager* tm = UI_GetTimerManager(false);
    if (!tm || !tm->GetTimerData(record))
        return false;
    intrusive_ptr<UI_NodeTimerData> keep(record);
    UI_Node* n = record->GetNode();
    if (!n || (n != this && !n->UI_IsChildOf(*this)))
        return false;
    ScHoldNode hold(n);
    const long id = record->GetID();
    UI_NodeManager* m = UI_NodeManager::Get();
    if (m) {
        intrusive_ptr<InputCapture> capture = m->GetActiveInputCapture(n);
        if (capture && capture->DoTimerNotify(id))
            return true;
    }
    if (id == -1) {
        n->UI_RemoveTimer(-1);
        UI_ToolTipManager* tips = m ? m->GetToolTipManager() : nullptr;
        UI_Node* leaf = UI_GetMouseOverLeafNode();
        if (tips && leaf && leaf->UI_GetToolTipForDisplay(leaf) == n) {
            if (tips->OwnerOfDisplayedTip(n))
                tips->DisposeTip(); // the display time is over
            else
                n->UI_DisplayToolTip(true); // the delay is over
        }
        return true;
    }
    if (!n->UI_DoTimerNotify(id)) {
        n->UI_RemoveTimer(id);
        return false;
    }
    return true;
}

bool UI_Node::UI_PerformUserResizingDraw()
{
    UI_NodeManager* m = UI_NodeManager::Get();
    return m && m->InvalidateNodeAfterUserResize(this);
}

} // namespace ui
} // namespace zarnui
