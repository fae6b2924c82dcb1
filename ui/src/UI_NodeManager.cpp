#include "UI_NodeManager.h"

#include "UI_Node.h"

namespace zarnui {
namespace ui {

UI_NodeManager* UI_NodeManager::S_NodeManagerP = nullptr;

UI_NodeManager::UI_NodeManager()
    : mMouseOverLeaf(nullptr), mMouseOverRoot(nullptr), mFocusLeaf(nullptr), mPreviousFocusLeaf(nullptr),
      mUpdatingFocus(0), mSuspendOSFocus(0), mFocusGrouping(0), mApplicationFrontmost(true)
{
    S_NodeManagerP = this;
}

UI_NodeManager::~UI_NodeManager()
{
    if (S_NodeManagerP == this)
        S_NodeManagerP = nullptr;
}

void UI_NodeManager::ReplaceInAllCachedNodes(const UI_Node* node, UI_Node* replacement)
{
    if (!node)
        return;
    if (mMouseOverLeaf == node)
        mMouseOverLeaf = replacement;
    if (mMouseOverRoot == node)
        mMouseOverRoot = replacement;
    ++mUpdatingFocus;
    if (mFocusLeaf == node) {
        mPreviousFocusLeaf = mFocusLeaf;
        mFocusLeaf = replacement;
    }
    if (mPreviousFocusLeaf == node)
        mPreviousFocusLeaf = replacement;
    --mUpdatingFocus;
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

void UI_NodeManager::PushModalWindow(OS_Window* window)
{
    if (!mModalStack.empty() && mModalStack.back().first == window)
        return;
    mModalStack.emplace_back(window, mFocusLeaf);
}

void UI_NodeManager::PopModalWindow(OS_Window* window)
{
    if (mModalStack.empty() || mModalStack.back().first != window)
        return;
    UI_Node* saved = mModalStack.back().second;
    mModalStack.pop_back();
    ++mUpdatingFocus;
    if (saved) {
        saved->UI_GainKeyboardFocus();
    } else {
        mPreviousFocusLeaf = mFocusLeaf;
        mFocusLeaf = nullptr;
    }
    --mUpdatingFocus;
}

OS_Window* UI_NodeManager::GetModalWindow() const
{
    return mModalStack.empty() ? nullptr : mModalStack.back().first;
}

} // namespace ui
} // namespace zarnui
