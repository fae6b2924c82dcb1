// Nodes that log the events routed to them and answer as told, a root that
// owns a timer manager like a window does, and event makers.
#pragma once

#include "NodeTestSupport.h"
#include "OS_Event.h"
#include "UI_InputCapture.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeTimer.h"

#include <functional>
#include <sstream>

namespace zarntest {

using zarnui::ui::KeyboardEvent;
using zarnui::ui::MouseEvent;

inline MouseEvent Mouse(MouseEvent::Action action, float x, float y, int button = 1, int clicks = 1,
                        unsigned char mods = 0)
{
    return MouseEvent(action, button, clicks, PointT<float>(x, y), mods, zarnui::ui::OS_Event(), 0, 1);
}

inline KeyboardEvent KeyDown(short osCode, unsigned char mods = 0, unsigned short ch = 0)
{
    return KeyboardEvent(KeyboardEvent::kActionKeyDown, ch, osCode, mods, false, zarnui::ui::OS_Event());
}

inline KeyboardEvent Char(unsigned short ch)
{
    return KeyboardEvent(std::vector<unsigned short>{ch}, 0, false, zarnui::ui::OS_Event());
}

inline std::string Fmt(float v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// Logs "<id>:<kind> <target> <x>,<y>" for every event it is offered and
// answers with its handles flags; an optional hook runs inside the handler.
class EventNode : public TestNode {
public:
    using TestNode::TestNode;

    bool handlesMouse = false;
    bool handlesPreMouse = false;
    bool handlesKeys = false;
    bool handlesPreKeys = false;
    bool handlesCursor = false;
    bool charsToParent = true;
    bool timerResult = true;
    std::function<void()> onMouse;
    std::function<void()> onKey;

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& e) override
    {
        Log("mouse " + Name(target) + " " + Fmt(e.GetPosition().x) + "," + Fmt(e.GetPosition().y) +
            (e.GetAction() == MouseEvent::kActionMouseOver ? " over" : ""));
        if (onMouse)
            onMouse();
        return handlesMouse;
    }
    bool UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& e) override
    {
        Log("pre " + Name(target) + " " + Fmt(e.GetPosition().x) + "," + Fmt(e.GetPosition().y));
        return handlesPreMouse;
    }
    bool UI_DoCursor(UI_Node* target, const PointT<float>& p, zarnui::Flags<unsigned char>) override
    {
        Log("cursor " + Name(target) + " " + Fmt(p.x) + "," + Fmt(p.y));
        return handlesCursor;
    }
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent&) override
    {
        Log("key " + Name(target));
        if (onKey)
            onKey();
        return handlesKeys;
    }
    bool UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent&) override
    {
        Log("prekey " + Name(target));
        return handlesPreKeys;
    }
    bool UI_DispatchKeyboardCharEventToParent() override { return charsToParent; }
    bool UI_DoTimerNotify(long id) override
    {
        Log("timer " + std::to_string(id));
        return timerResult;
    }
    void UI_MouseOverChanged() override { Log("overChanged"); }
    bool UI_GainKeyboardFocusFromAdvance() override
    {
        return UI_WantsKeyboardFocus() && UI_GainKeyboardFocus();
    }

    static std::string Name(const UI_Node* n) { return n ? n->UI_GetNodeID() : std::string("null"); }

    using UI_Node::UI_DispatchPossibleTimer;
    const zarnui::ui::NodeTimerList& InstalledTimers() const { return mTimers; }
};

typedef intrusive_ptr<EventNode> EventNodeP;

inline EventNodeP MakeEventNode(const char* name, RectT<float> rect = RectT<float>(0, 0, 100, 100),
                                ScaleMatrixT<float> matrix = ScaleMatrixT<float>())
{
    return EventNodeP(new EventNode(name, rect, matrix));
}

// The root of a tree, owning the timer manager as a window does.
class TimerRoot : public EventNode {
public:
    explicit TimerRoot(const char* name = "root", RectT<float> rect = RectT<float>(0, 0, 400, 400))
        : EventNode(name, rect), mTimers(this, nullptr)
    {
    }
    // Like a window, the root answers for its own visibility.
    bool UI_AreAllParentsVisible() const override { return UI_IsShown(); }
    zarnui::ui::UI_NodeTimerManager* UI_GetTimerManager(bool) override { return &mTimers; }
    const zarnui::ui::UI_NodeTimerManager* UI_GetTimerManager(bool) const override { return &mTimers; }
    zarnui::ui::UI_NodeTimerManager& Timers() { return mTimers; }

    // Fires the node's live timer with the id, as the native timer would.
    bool Fire(EventNode* node, long id)
    {
        zarnui::ui::UI_NodeTimerData* record = Find(node, id);
        return record && UI_DispatchPossibleTimer(record);
    }
    // The node's live timer with the id, or null.
    zarnui::ui::UI_NodeTimerData* Find(EventNode* node, long id)
    {
        for (zarnui::ui::UI_NodeTimerData* record : node->InstalledTimers())
            if (mTimers.GetTimerData(record) && record->GetID() == id)
                return record;
        return nullptr;
    }

private:
    zarnui::ui::UI_NodeTimerManager mTimers;
};

typedef intrusive_ptr<TimerRoot> TimerRootP;

} // namespace zarntest
