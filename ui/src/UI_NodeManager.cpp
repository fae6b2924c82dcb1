/*
 * Holds the state that node trees share: the nodes under the mouse and with the focus, the event
 * filters, the running input capture, the modal windows and counters for nested operations. Many
 * nodes are remembered as plain pointers, so ReplaceInAllCachedNodes has to be told when one is
 * going away, and calls that may run handlers first take a hold on the node. The scope classes at
 * the end change a counter or a list when made and undo it when destroyed, after finding their
 * manager again by address and serial. Focus changes can be grouped, so that the focus is settled
 * once when the group ends.
 */
#include "UI_NodeManager.h"

#include "UI_KeyboardEvent.h"
#include "UI_Node.h"
#include "UI_NodeInternals_Private.h"

#include <windows.h>

#include <algorithm>

namespace zarnui {
namespace ui {

namespace {

// Takes out one occurrence, so a node added twice as a filter stays listed until it has been
// removed twice.
void EraseFirst(std::vector<UI_Node*>& list, UI_Node* node)
{
    auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end())
        list.erase(it);
}

bool IsListed(const std::vector<UI_Node*>& list, const UI_Node* node)
{
    return std::find(list.begin(), list.end(), node) != list.end();
}

// The managers alive now, in the order they were made. Never destroyed:
// scopes may end after the library's statics.
std::vector<UI_NodeManager*>& LiveManagers()
{
    static std::vector<UI_NodeManager*>* live = new std::vector<UI_NodeManager*>;
    return *live;
}

// A new manager may be made at the address of a deleted one; the serial tells them apart for
// scopes that outlived the first.
unsigned long gNextSerial = 1;


} // namespace

UI_NodeManager* UI_NodeManager::S_NodeManagerP = nullptr;

UI_NodeManager::UI_NodeManager()
    : mMouseOverLeaf(nullptr), mMouseOverRoot(nullptr), mFocusLeaf(nullptr), mPreviousFocusLeaf(nullptr),
      mUpdatingFocus(0), mSuspendOSFocus(0), mSuspendMouseOver(0), mFocusGrouping(0), mUserResizing(0),
      mApplicationFrontmost(true), mPopupMenuDepth(0), mToolTipManager(new UI_ToolTipManager), mNextTimerID(-2),
      mActivationFunctions(false), mTextEditFocusFunctions(false), mUserResizeFunctions(false),
      mSerial(gNextSerial++)
{
    LiveManagers().push_back(this);
    // The newest manager becomes the current one, even while older ones live.
    S_NodeManagerP = this;
}

UI_NodeManager::~UI_NodeManager()
{
    // Comes first because ending a capture runs its end handler, which may still use this manager
    // and look it up.
    EndInputCapture(true);
    // From here on scopes made with this manager leave it alone: its
    // members are about to go.
    std::vector<UI_NodeManager*>& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // With A made before B, deleting A leaves B current.
    if (S_NodeManagerP == this)
        S_NodeManagerP = nullptr;
}

UI_NodeManager* UI_NodeManager::FindLive(const UI_NodeManager* manager, unsigned long serial)
{
    if (!manager)
        return nullptr;
    // The pointer passed in may be dangling, so it is compared and never followed; the serial is
    // read through the live list's own entry.
    for (UI_NodeManager* m : LiveManagers())
        if (m == manager && m->mSerial == serial)
            return m;
    return nullptr;
}

// --- remembered nodes ------------------------------------------------------------

void UI_NodeManager::ReplaceInAllCachedNodes(const UI_Node* node, UI_Node* replacement)
{
    if (!node)
        return;
    // Nobody holds a node any more while it is destroyed (a node made on the
    // stack never had a holder). A filter that was not removed first must
    // not be called after it is gone.
    if (node->GetReferenceCount() == 0) {
        // Takes out every occurrence, unlike RemoveMouseEventFilterNode. A scope that removes the
        // same node later finds nothing and does no harm.
        mMouseFilters.erase(std::remove(mMouseFilters.begin(), mMouseFilters.end(), node), mMouseFilters.end());
        mKeyboardFilters.erase(std::remove(mKeyboardFilters.begin(), mKeyboardFilters.end(), node),
                               mKeyboardFilters.end());
    }
    if (mMouseOverLeaf == node) {
        mMouseOverLeaf = replacement;
        if (mToolTipManager && mToolTipManager->OwnerOfDisplayedTip(node))
            mToolTipManager->DisposeTip();
    }
    if (mMouseOverRoot == node)
        mMouseOverRoot = replacement;
    {
        zarncore::ScIncDec<int> updating(&mUpdatingFocus);
        // If the node has the focus it becomes the previous leaf for a moment, and the next test
        // replaces it there too: with focus N, previous P and replacement R, both end as R and P
        // is forgotten.
        if (mFocusLeaf == node) {
            mPreviousFocusLeaf = mFocusLeaf;
            mFocusLeaf = replacement;
        }
        if (mPreviousFocusLeaf == node)
            mPreviousFocusLeaf = replacement;
    }
    ReplaceWindowFocusNode(node, replacement);
}

void UI_NodeManager::ReplaceWindowFocusNode(const UI_Node* node, UI_Node* replacement)
{
    for (auto& entry : mModalStack) {
        if (entry.second == node) {
            entry.second = replacement;
            break;
        }
    }
}

// --- services -------------------------------------------------------------------------

const utility::ResourceManager* UI_NodeManager::GetResourceManager() const
{
    // Callers such as ShowStandardCursor use the result without testing it, so a missing resource
    // manager must not come back as null.
    if (!mResourceManager)
        utility::ThrowUnableToAccessResource();
    return mResourceManager.get();
}

const pinxel::ImageInterface* UI_NodeManager::GetImage(const pinxel::SupplierInterface* supplier,
                                                       const UTF8String& name, pinxel::ImageFileType kind) const
{
    return mImageCache.GetImage(GetResourceManager(), supplier, name, kind).get();
}

// --- filters -------------------------------------------------------------------------

void UI_NodeManager::AddMouseEventFilterNode(UI_Node* node)
{
    if (node)
        mMouseFilters.push_back(node);
}

void UI_NodeManager::RemoveMouseEventFilterNode(UI_Node* node)
{
    EraseFirst(mMouseFilters, node);
}

void UI_NodeManager::AddKeyboardEventFilterNode(UI_Node* node)
{
    if (node)
        mKeyboardFilters.push_back(node);
}

void UI_NodeManager::RemoveKeyboardEventFilterNode(UI_Node* node)
{
    EraseFirst(mKeyboardFilters, node);
}

bool UI_NodeManager::DispatchPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    // Done before the filters, so a filter that swallows the key cannot keep the cursor from
    // following a changed modifier.
    if (event.GetModKey() != mLastKeyModifiers) {
        DispatchCursorToMouseOverRootNode(event.GetModKey());
        mLastKeyModifiers = event.GetModKey();
    }
    if (mKeyboardFilters.empty())
        return false;
    // A copy, because a filter may add or remove filters while it runs and upset a walk over the
    // member. One added meanwhile is first asked at the next event.
    const std::vector<UI_Node*> filters = mKeyboardFilters;
    for (UI_Node* filter : filters) {
        // An earlier filter may have removed or destroyed this one.
        if (!IsListed(mKeyboardFilters, filter))
            continue;
        // Filters are asked in the order they were added, and the first to return true ends the
        // dispatch.
        ScHoldNode hold(filter);
        if (filter->UI_DoPreKeyboardEvent(target, event))
            return true;
    }
    return false;
}

bool UI_NodeManager::DispatchCursorToMouseOverRootNode(const Flags<unsigned char>& modifiers)
{
    if (!mMouseOverRoot)
        return false;
    // Kept in a local because the handlers reached below may change mMouseOverRoot.
    UI_Node* root = mMouseOverRoot;
    ScHoldNode hold(root);
    POINT screen = {0, 0};
    // The caller passes modifiers but no position, so the pointer's place is asked of Windows and
    // converted from screen to root coordinates.
    GetCursorPos(&screen);
    const PointT<long> local = root->UI_GlobalToLocal(PointT<long>(screen.x, screen.y));
    return root->UI_DispatchCursor(PointT<float>(float(local.x), float(local.y)), modifiers, false);
}

// --- capture ---------------------------------------------------------------------------

void UI_NodeManager::BeginInputCapture(intrusive_ptr<InputCapture> capture)
{
    // A capture is begun and ended once: beginning the running one again
    // would end it and then begin it after its end.
    ZARN_REQUIRE(capture && !capture->mBegun);
    // The capture still running is ended as cancelled before the new one is stored, as storing
    // first would end the new one.
    EndInputCapture(true);
    // Stored before it begins, so its begin handler already finds it active. The parameter keeps
    // it alive should that handler end the capture.
    mCapture = capture;
    capture->InvokeBegin();
}

void UI_NodeManager::EndInputCapture(bool cancel)
{
    if (!mCapture)
        return;
    intrusive_ptr<InputCapture> capture;
    // Emptied before the end handler runs: a nested call then returns at once, so a capture ends
    // once, and a capture begun by the handler is not overwritten. The local reference keeps the
    // ending one alive.
    capture.swap(mCapture);
    capture->InvokeEnd(cancel);
    UI_Node::UI_InvalidateMouseOverNodes();
}

intrusive_ptr<InputCapture> UI_NodeManager::GetActiveInputCapture(const UI_Node* node) const
{
    // A cancelled capture counts as none even while mCapture still holds it. A null node asks for
    // the capture of whichever node has it.
    if (!mCapture || mCapture->HasBeenCancelled())
        return intrusive_ptr<InputCapture>();
    if (node && mCapture->GetNode().get() != node)
        return intrusive_ptr<InputCapture>();
    return mCapture;
}

// --- modal windows ----------------------------------------------------------------------

void UI_NodeManager::PushModalWindow(OS_Window* window)
{
    // Pushing the top window again keeps its entry and the focus leaf saved with it.
    if (!mModalStack.empty() && mModalStack.back().first == window)
        return;
    mModalStack.emplace_back(window, mFocusLeaf);
}

void UI_NodeManager::PopModalWindow(OS_Window* window)
{
    // Just the top window can be popped; a call for one further down changes nothing.
    if (mModalStack.empty() || mModalStack.back().first != window)
        return;
    UI_Node* saved = mModalStack.back().second;
    // Popped before the focus moves, so focus handlers that ask for the modal window get the one
    // beneath.
    mModalStack.pop_back();
    // While this count is raised, SetApplicationFrontmost records the new state and notifies, but
    // leaves the focus alone.
    zarncore::ScIncDec<int> updating(&mUpdatingFocus);
    if (saved) {
        ScHoldNode hold(saved);
        saved->UI_GainKeyboardFocus();
    } else {
        // Nothing had the focus when the window was pushed, so the pointers are simply cleared,
        // with the old leaf kept as the previous one.
        mPreviousFocusLeaf = mFocusLeaf;
        mFocusLeaf = nullptr;
    }
}

OS_Window* UI_NodeManager::GetModalWindow() const
{
    return mModalStack.empty() ? nullptr : mModalStack.back().first;
}

// --- application activation and callbacks ---------------------------------------------------

void UI_NodeManager::SetApplicationFrontmost(bool frontmost)
{
    mApplicationFrontmost = frontmost;
    if (!IsUpdatingFocus()) {
        if (frontmost) {
            // Coming to the front gives the focus back to the leaf that had it before; going to
            // the back takes it away through the root of the focused tree.
            if (mPreviousFocusLeaf) {
                ScHoldNode hold(mPreviousFocusLeaf);
                mPreviousFocusLeaf->UI_GainKeyboardFocus();
            }
        } else if (mFocusLeaf) {
            UI_Node* root = mFocusLeaf->UI_GetRootNode();
            ScHoldNode hold(root);
            root->UI_UpdateKeyboardFocusStateDueToLoss();
        }
    }
    // Sent after the focus has moved, so the callbacks see the new focus state.
    NotifyApplicationActivationChanged(frontmost);
}

void UI_NodeManager::InstallApplicationActivationChangedFunction(const ActivationFunction& f)
{
    mActivationFunctions.Add(f);
}

void UI_NodeManager::InstallTextEditFocusChangedFunction(const TextEditFocusFunction& f)
{
    mTextEditFocusFunctions.Add(f);
}

void UI_NodeManager::InstallUserResizeFunction(const UserResizeFunction& f)
{
    mUserResizeFunctions.Add(f);
}

void UI_NodeManager::UnregisterFunctions()
{
    mActivationFunctions.RemoveEmpty();
    mTextEditFocusFunctions.RemoveEmpty();
    mUserResizeFunctions.RemoveEmpty();
}

void UI_NodeManager::NotifyApplicationActivationChanged(bool active)
{
    mActivationFunctions.Notify(active);
}

void UI_NodeManager::NotifyTextEditFocusChanged(bool focused)
{
    mTextEditFocusFunctions.Notify(focused);
}

void UI_NodeManager::NotifyUserResize(bool begin, UI_Node* node, bool flag)
{
    mUserResizeFunctions.Notify(begin, node, flag);
}

// --- user resizing --------------------------------------------------------------------------

void UI_NodeManager::BeginUserResizing(UI_Node* node, bool flag)
{
    ++mUserResizing;
    NotifyUserResize(true, node, flag);
}

void UI_NodeManager::EndUserResizing(UI_Node* node, bool flag)
{
    --mUserResizing;
    // Every begin is announced, but the end just once, when the count is back to 0: two nested
    // begins give two begin notices and one end notice.
    if (mUserResizing > 0)
        return;
    InvalidateResizedNodes();
    NotifyUserResize(false, node, flag);
}

bool UI_NodeManager::InvalidateNodeAfterUserResize(const UI_Node* node)
{
    // False tells the caller to invalidate now. True means the node is queued until the resize
    // ends; the set keeps it once however often it is queued, and holds a reference meanwhile.
    if (mUserResizing <= 0)
        return false;
    mResizedNodes.insert(intrusive_ptr<UI_Node>(const_cast<UI_Node*>(node)));
    return true;
}

void UI_NodeManager::InvalidateResizedNodes()
{
    std::set<intrusive_ptr<UI_Node>> nodes;
    // Swapped out first, so a node queued during the walk goes into the emptied member and does
    // not disturb the loop.
    nodes.swap(mResizedNodes);
    for (const intrusive_ptr<UI_Node>& node : nodes)
        node->UI_Invalidate(nullptr);
}

// --- focus grouping ----------------------------------------------------------------------------

void UI_NodeManager::LoseKeyboardFocus()
{
    if (!mFocusLeaf)
        return;
    UI_Node* root = mFocusLeaf->UI_GetRootNode();
    // The root is held because losing the focus runs handlers that may let go of the tree.
    ScHoldNode hold(root);
    root->UI_LoseKeyboardFocus();
}

// --- scopes -----------------------------------------------------------------------------------

// Each scope undoes its change on the manager it was made with, and only
// while that manager lives: a host may delete the manager first.

UI_NodeManager::AddAndRemoveMouseEventFilterNode::AddAndRemoveMouseEventFilterNode(UI_NodeManager* manager,
                                                                                   UI_Node* node)
    : mManager(manager), mSerial(SerialOf(manager)), mNode(node)
{
    // A null manager makes a scope that does nothing, here and in the other scopes; FindLive
    // returns null for it at the end.
    if (mManager)
        mManager->AddMouseEventFilterNode(node);
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::~AddAndRemoveMouseEventFilterNode()
{
    if (UI_NodeManager* m = FindLive(mManager, mSerial))
        m->RemoveMouseEventFilterNode(mNode);
}

UI_NodeManager::AddAndRemoveKeyboardEventFilterNode::AddAndRemoveKeyboardEventFilterNode(UI_NodeManager* manager,
                                                                                         UI_Node* node)
    : mManager(manager), mSerial(SerialOf(manager)), mNode(node)
{
    if (mManager)
        mManager->AddKeyboardEventFilterNode(node);
}

UI_NodeManager::AddAndRemoveKeyboardEventFilterNode::~AddAndRemoveKeyboardEventFilterNode()
{
    if (UI_NodeManager* m = FindLive(mManager, mSerial))
        m->RemoveKeyboardEventFilterNode(mNode);
}

UI_NodeManager::SetModalWindow::SetModalWindow(UI_NodeManager* manager, OS_Window* window)
    : mManager(manager), mSerial(SerialOf(manager)), mWindow(window)
{
    if (mManager)
        mManager->PushModalWindow(window);
}

UI_NodeManager::SetModalWindow::~SetModalWindow()
{
    if (UI_NodeManager* m = FindLive(mManager, mSerial))
        m->PopModalWindow(mWindow);
}

UI_NodeManager::SuspendMouseOverUpdates::SuspendMouseOverUpdates(UI_NodeManager* manager)
    : mManager(manager), mSerial(SerialOf(manager))
{
    // A counter rather than a flag, so an inner scope that ends does not lift the suspension of an
    // outer one.
    if (mManager)
        ++mManager->mSuspendMouseOver;
}

UI_NodeManager::SuspendMouseOverUpdates::~SuspendMouseOverUpdates()
{
    if (UI_NodeManager* m = FindLive(mManager, mSerial))
        --m->mSuspendMouseOver;
}

UI_NodeManager::NotifyUserResizing::NotifyUserResizing(UI_NodeManager* manager, UI_Node* node)
    : mManager(manager), mSerial(SerialOf(manager)), mNode(node)
{
    if (!mManager)
        return;
    ++mManager->mUserResizing;
    mManager->NotifyUserResize(true, node, false);
}

UI_NodeManager::NotifyUserResizing::~NotifyUserResizing()
{
    UI_NodeManager* m = FindLive(mManager, mSerial);
    if (!m)
        return;
    --m->mUserResizing;
    if (m->mUserResizing > 0)
        return;
    // The queued nodes are invalidated before the end is announced.
    m->InvalidateResizedNodes();
    m->NotifyUserResize(false, mNode, false);
}

UI_NodeManager::SuspendOSMouseActivates::SuspendOSMouseActivates(UI_NodeManager* manager, HWND__* window)
    : mManager(manager), mSerial(SerialOf(manager))
{
    if (mManager)
        mManager->mMouseActivateStack.push_back(window);
}

UI_NodeManager::SuspendOSMouseActivates::~SuspendOSMouseActivates()
{
    UI_NodeManager* m = FindLive(mManager, mSerial);
    // Takes the last entry without comparing windows, so these scopes must end in the reverse
    // order of their making.
    if (m && !m->mMouseActivateStack.empty())
        m->mMouseActivateStack.pop_back();
}

UI_NodeManager::SuspendOSFocusChanges::SuspendOSFocusChanges(UI_NodeManager* manager)
    : mManager(manager), mSerial(SerialOf(manager))
{
    if (mManager)
        ++mManager->mSuspendOSFocus;
}

UI_NodeManager::SuspendOSFocusChanges::~SuspendOSFocusChanges()
{
    if (UI_NodeManager* m = FindLive(mManager, mSerial))
        --m->mSuspendOSFocus;
}

UI_NodeManager::GroupingFocusChanges::GroupingFocusChanges(UI_NodeManager* manager, bool restoreFocus)
    : mManager(manager), mSerial(SerialOf(manager)), mRaised(false)
{
    // A scope made inside a group stays inert: mRaised remains false and its destructor leaves the
    // focus alone.
    if (!mManager || mManager->IsGroupingFocusChanges())
        return;
    // Read before the focus is dropped, since the leaf may be gone from mFocusLeaf afterwards.
    if (restoreFocus)
        mRemembered = mManager->mFocusLeaf;
    // Dropped before the count is raised, so this loss is handled as an ungrouped one.
    mManager->LoseKeyboardFocus();
    ++mManager->mFocusGrouping;
    mRaised = true;
}

UI_NodeManager::GroupingFocusChanges::~GroupingFocusChanges()
{
    UI_NodeManager* m = mRaised ? FindLive(mManager, mSerial) : nullptr;
    if (!m)
        return;
    if (m->mFocusGrouping != 1) {
        --m->mFocusGrouping;
        return;
    }
    // The leaf that took the focus during the group, read before the loss below can clear it.
    UI_Node* leaf = m->mFocusLeaf;
    UI_HeldNodes hold; // the final leaf stays alive while it takes the focus
    if (leaf)
        hold.push_back(leaf);
    // Still grouped: this only moves the focus pointers.
    m->LoseKeyboardFocus();
    // Lowered before the focus is given, so that the gain below is no longer treated as grouped.
    --m->mFocusGrouping;
    // If A had the focus at the start and B took it during the group, A gets it back when it was
    // remembered and is still shown, otherwise B.
    if (mRemembered && mRemembered->UI_IsShown())
        leaf = mRemembered.get();
    if (leaf)
        leaf->UI_GainKeyboardFocus();
}

} // namespace ui
} // namespace zarnui
