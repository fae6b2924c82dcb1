// UI_NodeManager: the process-wide state the node trees of all windows share:
// the remembered nodes (mouse-over leaf and root, keyboard-focus leaf and the
// previous one) and the modal windows with the focus each one saved. The host
// makes exactly one, as its own subclass of the native node manager, before
// the first node and deletes it after the last.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/noncopyable.hpp>

#include <utility>
#include <vector>

namespace zarnui {
namespace ui {

class UI_Node;
class OS_Window;

class ZARNUI_API UI_NodeManager : private boost::noncopyable {
public:
    virtual ~UI_NodeManager();

    static UI_NodeManager* Get() { return S_NodeManagerP; }
    static const UI_NodeManager* GetConst() { return S_NodeManagerP; }
    static void Set(UI_NodeManager* manager) { S_NodeManagerP = manager; }

    // Called when a node goes away or its container deletes it: every
    // remembered pointer to node now names replacement (null allowed).
    void ReplaceInAllCachedNodes(const UI_Node* node, UI_Node* replacement);
    void ReplaceWindowFocusNode(const UI_Node* node, UI_Node* replacement);

    // Modal windows, each with the focus leaf at the time it was pushed.
    void PushModalWindow(OS_Window* window);
    void PopModalWindow(OS_Window* window);
    OS_Window* GetModalWindow() const;
    bool HasModalWindow() const { return !mModalStack.empty(); }

    bool IsUpdatingFocus() const { return mUpdatingFocus > 0; }
    bool IsSuspendingOSFocusChanges() const { return mSuspendOSFocus > 0; }
    bool IsGroupingFocusChanges() const { return mFocusGrouping > 0; }
    bool IsApplicationFrontmost() const { return mApplicationFrontmost; }

    static UI_NodeManager* S_NodeManagerP;

protected:
    UI_NodeManager();

    UI_Node* GetMouseOverLeafNode() const { return mMouseOverLeaf; }
    void SetMouseOverLeafNode(UI_Node* node) { mMouseOverLeaf = node; }
    UI_Node* GetMouseOverRootNode() const { return mMouseOverRoot; }
    void SetMouseOverRootNode(UI_Node* node) { mMouseOverRoot = node; }
    UI_Node* GetKeyboardFocusLeafNode() const { return mFocusLeaf; }
    // The previous leaf becomes the current one, then the current one node.
    void SetKeyboardFocusLeafNode(UI_Node* node)
    {
        mPreviousFocusLeaf = mFocusLeaf;
        mFocusLeaf = node;
    }
    UI_Node* GetPreviousKeyboardFocusLeafNode() const { return mPreviousFocusLeaf; }
    void SetPreviousKeyboardFocusLeafNode(UI_Node* node) { mPreviousFocusLeaf = node; }

private:
    friend class UI_Node;

    UI_Node* mMouseOverLeaf;
    UI_Node* mMouseOverRoot;
    UI_Node* mFocusLeaf;
    UI_Node* mPreviousFocusLeaf;
    std::vector<std::pair<OS_Window*, UI_Node*>> mModalStack;
    int mUpdatingFocus;
    int mSuspendOSFocus;
    int mFocusGrouping;
    bool mApplicationFrontmost;
};

} // namespace ui
} // namespace zarnui
