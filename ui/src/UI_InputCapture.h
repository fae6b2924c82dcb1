// InputCapture: takes over all mouse, keyboard, cursor and (for its node)
// timer events while a gesture lasts: a button held down, a drag, a marquee.
// A control makes a subclass for its node and the initial mouse event and
// hands it to the node manager (BeginInputCapture).
#pragma once

#include "UI_CoreTypes.h"
#include "UI_MouseEvent.h"
#include "UI_Node.h"
#include "ZarnUIAPI.h"

#include "CoreTemplates.h"

namespace zarnui {
namespace ui {

class UI_Node;
class UI_NodeManager;
class UI_SuspendToolTips;
class KeyboardEvent;

class ZARNUI_API InputCapture : public RefCountedObject {
public:
    InputCapture(intrusive_ptr<UI_Node> node, const MouseEvent& initial);
    ~InputCapture() override;

    intrusive_ptr<UI_Node> GetNode() const { return mNode; }
    // An ended or cancelled capture is no longer active.
    bool HasBeenCancelled() const { return mCancelled; }
    // The capture stays installed until the manager ends it.
    void Cancel() { mCancelled = true; }

protected:
    virtual void Begin() {}
    virtual void End() {}
    virtual bool DoMouseEvent(const MouseEvent&) { return false; }
    virtual bool DoKeyboardEvent(const KeyboardEvent&) { return false; }
    virtual bool DoCursor(const PointT<float>&, Flags<unsigned char>) { return false; }
    virtual bool DoTimerNotify(long) { return false; }

    const MouseEvent& GetInitialMouseEvent() const { return mInitialEvent; }
    const MouseEvent& GetPreviousMouseEvent() const { return mPreviousEvent; }

private:
    friend class UI_Node;
    friend class UI_NodeManager;

    void InvokeBegin();
    void InvokeEnd(bool cancel);

    bool mCancelled;
    bool mBegun;
    bool mEnded;
    bool mHoldsOSCapture;
    MouseEvent mInitialEvent;
    MouseEvent mPreviousEvent;
    intrusive_ptr<UI_Node> mNode;
    zarncore::ScopedPtr<UI_SuspendToolTips> mToolTipSuspension;
};

} // namespace ui
} // namespace zarnui
