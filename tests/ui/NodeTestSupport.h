// Plain nodes for tree tests: a rectangle, a scale-and-offset matrix, a shown
// flag and a log of the notifications the node received.
#pragma once

#include "OS_LibraryInstance.h"
#include "OS_ResourceManager.h"
#include "UI_Node.h"
#include "UI_NodeManager.h"

#include <string>
#include <vector>

namespace zarntest {

using zarnui::PointT;
using zarnui::RectT;
using zarnui::ScaleMatrixT;
using zarnui::intrusive_ptr;

// The host's node manager: the library's constructor is protected.
class TestNodeManager : public zarnui::ui::UI_NodeManager {
public:
    // Resources come from the library's own module, as in a host.
    TestNodeManager() { SetResourceManager(new zarnui::utility::OS_ResourceManager(zarnui::utility::GetLibraryInstance())); }
    using UI_NodeManager::GetKeyboardFocusLeafNode;
    using UI_NodeManager::GetMouseOverLeafNode;
    using UI_NodeManager::GetMouseOverRootNode;
    using UI_NodeManager::GetPreviousKeyboardFocusLeafNode;
    using UI_NodeManager::SetKeyboardFocusLeafNode;
    using UI_NodeManager::SetMouseOverLeafNode;
    using UI_NodeManager::SetMouseOverRootNode;
};

class TestNode : public zarnui::ui::UI_Node {
public:
    explicit TestNode(const char* name, RectT<float> rect = RectT<float>(0, 0, 100, 100),
                      ScaleMatrixT<float> matrix = ScaleMatrixT<float>())
        : mRect(rect), mMatrix(matrix), mShown(true), mLog(nullptr)
    {
        UI_SetNodeID(name);
    }
    ~TestNode() override
    {
        if (mDestroyed)
            mDestroyed->push_back(UI_GetNodeID());
    }

    // Every notification is logged as "<id>:<what>" when a log is attached.
    void AttachLog(std::vector<std::string>* log) { mLog = log; }
    void AttachDestroyedLog(std::vector<std::string>* log) { mDestroyed = log; }
    void SetMatrix(ScaleMatrixT<float> m) { mMatrix = m; }
    void SetReceivesEventsFromOS(bool b) { mOSReceiver = b; }
    void SetWantsFocus(bool b) { mWantsFocus = b; }
    using UI_Node::UI_SetStateFlags;

    ScaleMatrixT<float> UI_GetSelfToParentMatrix() const override { return mMatrix; }
    RectT<long> UI_GetLocalRect(bool) const override
    {
        return RectT<long>(long(mRect.left), long(mRect.top), long(mRect.width), long(mRect.height));
    }
    RectT<float> UI_GetLocalRectF(bool) const override { return mRect; }
    void UI_SetLocalRect(const RectT<long>& r) override
    {
        mRect = RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height));
    }
    void UI_SetLocalRectF(const RectT<float>& r) override { mRect = r; }
    void UI_Show(bool show) override { mShown = show; }
    bool UI_IsShown() const override { return mShown; }
    void UI_Invalidate(const RectT<long>*) override { Log("invalidate"); }
    void UI_UpdateNow(zarnui::Flags<unsigned long>) override {}
    void UI_SetOpacity(float) override {}
    void UI_SetCapture() override {}
    void UI_ReleaseCapture() override {}
    bool UI_ReceivesEventsFromOS() const override { return mOSReceiver; }
    void UI_HandleOSEvent(zarnui::ui::OS_Event*) override {}
    bool UI_DispatchEvent(zarnui::ui::OS_Event*) override { return true; }
    void UI_SetKeyboardFocusWithOS() override { Log("setOSFocus"); }
    void UI_ClearKeyboardFocusWithOS() override { Log("clearOSFocus"); }
    bool UI_WantsKeyboardFocus() const override { return mWantsFocus; }
    void UI_FocusChanged() override { Log("focusChanged"); }

    void ChildAdded(intrusive_ptr<zarnui::ui::UI_Node> c) override { Log("added " + c->UI_GetNodeID()); }
    void ChildRemoved(intrusive_ptr<zarnui::ui::UI_Node> c) override { Log("removed " + c->UI_GetNodeID()); }
    void ChildOrderChanged() override { Log("order"); }
    void UI_DisabledStateChanged() override { Log("disabled"); }
    void UI_NodeChanged(NodeChange c) override { Log("change " + std::to_string(int(c))); }

    void Log(const std::string& what) const
    {
        if (mLog)
            mLog->push_back(UI_GetNodeID() + ":" + what);
    }

private:
    RectT<float> mRect;
    ScaleMatrixT<float> mMatrix;
    bool mShown;
    bool mOSReceiver = false;
    bool mWantsFocus = false;
    std::vector<std::string>* mLog;
    std::vector<std::string>* mDestroyed = nullptr;
};

typedef intrusive_ptr<TestNode> TestNodeP;

inline TestNodeP MakeNode(const char* name, RectT<float> rect = RectT<float>(0, 0, 100, 100),
                          ScaleMatrixT<float> matrix = ScaleMatrixT<float>())
{
    return TestNodeP(new TestNode(name, rect, matrix));
}

// The ids of a container's children in list order, joined by blanks.
inline std::string ChildIDs(const zarnui::ui::UI_Container& c)
{
    std::string out;
    for (auto it = c.ChildBegin(); it != c.ChildEnd(); ++it)
        out += (out.empty() ? "" : " ") + (*it)->UI_GetNodeID();
    return out;
}

} // namespace zarntest
